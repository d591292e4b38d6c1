#include "UOBFWFormulaInfo.h"

#include "UMeasConfig.h"
#include "UOBFormulaNameTable.h"

#include <cstring>

const UOBFWFormulaInfo::SEFWName UOBFWFormulaInfo::m_efwNamePairs[m_nSize] = {
    {"OB.EFW_Hadlock1", "Hadlock1", "Hadlock(AC,FL)"},
    {"OB.EFW_Hadlock2", "Hadlock2", "Hadlock(AC,FL,BPD)"},
    {"OB.EFW_Hadlock3", "Hadlock3", "Hadlock(AC,FL,HC)"},
    {"OB.EFW_Hadlock4", "Hadlock4", "Hadlock(AC,FL,HC,BPD)"},
    {"OB.EFW_Hadlock5", "Hadlock5", "Hadlock(AC,BPD)"},
    {"OB.EFW_Shepard", "Shepard", "Shepard(AC,BPD)"},
    {"OB.EFW_Merz1", "Merz1", "Merz1(AC,BPD)"},
    {"OB.EFW_Merz2", "Merz2", "Merz2(AC)"},
    {"OB.EFW_Hansmann", "Hansmann", "Hansmann(BPD,THD)"},
    {"OB.EFW_Tokyo", "Tokyo", "Tokyo(BPD,APTD,TTD,FL)"},
    {"OB.EFW_Osaka", "Osaka", "Osaka(FL,BPD,FTA)"},
    {"OB.EFW_Campbell", "Campbell", "Campbell(AC)"},
    {"OB.EFW_Schild", "Schild", "Schild(HC,AC,FL)"},
    {"OB.EFW_Persson", "Persson", "Persson(BPD,FL,MAD)"},
};

namespace
{
const char* Translate(const char* UOBFWFormulaInfo::SEFWName::*from, const char* UOBFWFormulaInfo::SEFWName::*to,
                      const char* sz_text)
{
    return TranslateFormulaName(UOBFWFormulaInfo::m_efwNamePairs, UOBFWFormulaInfo::m_nSize, from, to, sz_text,
                                [](int32_t n_index) { return !UOBFWFormulaInfo::IsNeedHide(n_index); });
}
} // namespace

bool UOBFWFormulaInfo::IsNeedHide(int32_t n_index)
{
    if (n_index < 0 || n_index >= m_nSize)
        return true;
    return std::strcmp(m_efwNamePairs[n_index].szId, "OB.EFW_Hadlock5") == 0 &&
           std::strcmp(UMeasConfig::Instance()->GetLawType(), "CE") != 0;
}

bool UOBFWFormulaInfo::Iterator::Next()
{
    if (m_nIndex >= m_nSize)
        return false;
    do
        ++m_nIndex;
    while (m_nIndex < m_nSize && IsNeedHide(m_nIndex));
    return m_nIndex < m_nSize;
}

const char* UOBFWFormulaInfo::GetParamName(const char* sz_name)
{
    return Translate(&SEFWName::szName, &SEFWName::szNameWithParam, sz_name);
}

const char* UOBFWFormulaInfo::GetEFWName(const char* sz_name_with_param)
{
    return Translate(&SEFWName::szNameWithParam, &SEFWName::szName, sz_name_with_param);
}

const char* UOBFWFormulaInfo::GetNameById(const char* sz_id)
{
    return Translate(&SEFWName::szId, &SEFWName::szName, sz_id);
}

const char* UOBFWFormulaInfo::GetIdByName(const char* sz_name)
{
    return Translate(&SEFWName::szName, &SEFWName::szId, sz_name);
}
