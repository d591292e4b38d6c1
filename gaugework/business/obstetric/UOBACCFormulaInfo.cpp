#include "UOBACCFormulaInfo.h"

const UOBACCFormulaInfo::SHCCACCName UOBACCFormulaInfo::m_accNamePairs[m_naccSize] = {
    {"OB.ACc_Chitty", "ACc_Chitty", "Chitty"},
    {"OB.ACc_Hadlock", "ACc_Hadlock", "Hadlock"},
    {"OB.ACc_Nicolaides", "ACc_Nicolaides", "Nicolaides"},
    {"OB.ACc_CFEF_2006", "ACc_CFEF_2006", "CFEF_2006"},
};

namespace
{
constexpr UOBAuthorFormulaTranslator kTable{UOBACCFormulaInfo::m_accNamePairs, UOBACCFormulaInfo::m_naccSize};
} // namespace

const char* UOBACCFormulaInfo::GetParamName(const char* sz_name) { return kTable.ParamName(sz_name); }
const char* UOBACCFormulaInfo::GetACCName(const char* sz_author) { return kTable.NameOfAuthor(sz_author); }
const char* UOBACCFormulaInfo::GetNameById(const char* sz_id) { return kTable.NameById(sz_id); }
const char* UOBACCFormulaInfo::GetIdByName(const char* sz_name) { return kTable.IdByName(sz_name); }
