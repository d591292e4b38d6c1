#pragma once

#include "ZufBaseExport.h"
#include "UString.h"

#include <cstdint>
#include <map>
#include <memory>

// Column identifiers of a CSV file; the caller chooses their values. The
// identifier 0 names the column that GetFuncId compares.
enum UCSVSection : int32_t
{
};

// One line of a CSV file: the text of each column, by column identifier.
// Copies are deep.
class ZUF_BASE_EXPORT UCSVLineContent
{
public:
    UCSVLineContent();
    UCSVLineContent(const UCSVLineContent& other);
    UCSVLineContent& operator=(const UCSVLineContent& other);
    virtual ~UCSVLineContent();

    // Sets the text of a column, replacing an earlier one.
    void Insert(UCSVSection section, const UString& text);
    // The text of a column, or the empty text when the line has none.
    UString GetContent(UCSVSection section) const;
    // 0 when column 0 is present, not empty and equal to `p_str` byte for
    // byte, else -10. A null name is reported and gives -10.
    int32_t GetFuncId(const char* p_str) const;

private:
    std::unique_ptr<std::map<UCSVSection, UString>> m_pColumns;
};
