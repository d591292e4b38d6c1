#include "UOBHCCFormulaInfo.h"

const UOBHCCFormulaInfo::SHCCACCName UOBHCCFormulaInfo::m_hccNamePairs[m_nhccSize] = {
    {"OB.HCc_Chitty", "HCc_Chitty", "Chitty"},
    {"OB.HCc_Hadlock", "HCc_Hadlock", "Hadlock"},
    {"OB.HCc_Nicolaides", "HCc_Nicolaides", "Nicolaides"},
    {"OB.HCc_Jeanty", "HCc_Jeanty", "Jeanty"},
    {"OB.HCc_Hansmann", "HCc_Hansmann", "Hansmann"},
    {"OB.HCc_CFEF_2006", "HCc_CFEF_2006", "CFEF_2006"},
};

namespace
{
constexpr UOBAuthorFormulaTranslator kTable{UOBHCCFormulaInfo::m_hccNamePairs, UOBHCCFormulaInfo::m_nhccSize};
} // namespace

const char* UOBHCCFormulaInfo::GetParamName(const char* sz_name) { return kTable.ParamName(sz_name); }
const char* UOBHCCFormulaInfo::GetHCCName(const char* sz_author) { return kTable.NameOfAuthor(sz_author); }
const char* UOBHCCFormulaInfo::GetNameById(const char* sz_id) { return kTable.NameById(sz_id); }
const char* UOBHCCFormulaInfo::GetIdByName(const char* sz_name) { return kTable.IdByName(sz_name); }
