#pragma once

#include "GaugeworkExport.h"

#include <cstddef>
#include <map>

// The texts of the add choices of an OB preset page, by choice. The texts
// are not copied: they are the program's translated texts.
class GAUGEWORK_EXPORT UAddFormulaUIDesc
{
public:
    enum UADD_UI_DESC_ENUM : int
    {
        ADD_NEW_TABLE = 0,
        CREATE_EMPTY_TABLE = 1,
        ADD_FORMULA = 2,
        IMPORT_TABLE_OR_FORMULA = 3,
        COPY_TABLE_OR_FORMULA = 4,
        TABLE_CAPTION = 5,
    };

    // The first text given for a choice stays.
    void AddUIDesc(UADD_UI_DESC_ENUM e_key, const char* sz_text);
    // Null for a choice without a text.
    const char* GetUIDescStr(UADD_UI_DESC_ENUM e_key) const;
    std::size_t size() const { return m_mapDesc.size(); }

private:
    std::map<UADD_UI_DESC_ENUM, const char*> m_mapDesc;
};
