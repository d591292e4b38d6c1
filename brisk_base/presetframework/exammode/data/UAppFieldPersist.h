#pragma once

#include "BriskBaseExport.h"
#include "UPersistObject.h"
#include "UExamModeTypes.h"

#include <string>

// One row of ApplicationField. The identifier is stored as text; a loaded
// record has only the text, so the text is what GetGUID reads.
class BRISK_BASE_EXPORT UAppFieldPersist : public UPersistObject
{
public:
    struct Data
    {
        std::string strAppFieldId;
        std::string strCaption;
    };
    static const UPersistFieldDef s_FieldDef[2];

    UAppFieldPersist();
    UAppFieldPersist(const UAppFieldPersist& other);
    UAppFieldPersist(const UGUID& guid, const std::string& str_caption);
    UAppFieldPersist& operator=(const UAppFieldPersist& other);
    ~UAppFieldPersist() override;
    UPersistObject* Clone() const override;

    UGUID GetGUID() const;
    std::string GetCaption() const { return m_Data.strCaption; }

private:
    Data m_Data;
    UGUID m_GUID;
};
