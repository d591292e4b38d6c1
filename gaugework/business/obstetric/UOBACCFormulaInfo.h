#pragma once

#include "GaugeworkExport.h"
#include "UOBFormulaNameTable.h"

#include <cstdint>

// The names of the built-in corrected abdominal circumference formulas: id,
// name and author. Every row is offered; translations compare exactly and
// give null when nothing matches.
class GAUGEWORK_EXPORT UOBACCFormulaInfo
{
public:
    using SHCCACCName = UOBAuthorFormulaName;

    static constexpr int32_t m_naccSize = 4;
    static const SHCCACCName m_accNamePairs[m_naccSize];

    static const char* GetParamName(const char* sz_name); // name -> author
    static const char* GetACCName(const char* sz_author); // author -> name
    static const char* GetHCCACCName(const char* sz_author) { return GetACCName(sz_author); }
    static const char* GetNameById(const char* sz_id);
    static const char* GetIdByName(const char* sz_name);
};
