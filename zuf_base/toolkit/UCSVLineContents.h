#pragma once

#include "ZufBaseExport.h"
#include "UCSVLineContent.h"

#include <cstdint>
#include <memory>
#include <vector>

// The lines of CSV files in the order they were read. Copies are deep.
class ZUF_BASE_EXPORT UCSVLineContents
{
public:
    UCSVLineContents();
    UCSVLineContents(const UCSVLineContents& other);
    UCSVLineContents& operator=(const UCSVLineContents& other);
    ~UCSVLineContents();

    uint32_t Size() const;
    // A copy of line `index`; an index out of range is reported and gives an
    // empty line.
    UCSVLineContent At(uint32_t index) const;
    void PushBack(const UCSVLineContent& line);

private:
    std::unique_ptr<std::vector<UCSVLineContent>> m_pLines;
};
