/*
 * Picks the regression for the composite ultrasound age from the names of the parameters that take
 * part. Each name is found in one static table, its row gives a bit, and the sum of the bits is
 * the index of the formula. The same table holds the enable flags, which decide what
 * GetCUAParamList lists, and the item ids, which are looked up on first use and kept until
 * ResetParamMeasId.
 */
#include "UCUACalcMng.h"

#include "CStringFunctions.h"
#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UStringArray.h"

#include <cstring>
#include <string>

// kParamBit is indexed by the row position here, so a row that is moved or added needs the same
// change there.
UCUAParam UCUACalcMng::m_arrParamList[ALL_CUA_PARAM] = {
    {"OB.BPD", 1, -1, "BPD", "OB.BPD_Hadlock"}, {"OB.HC", 1, -1, "HC", "OB.HC_Hadlock"},
    {"OB.AC", 1, -1, "AC", "OB.AC_Hadlock"},    {"OB.FL", 1, -1, "FL", "OB.FL_Hadlock"},
    {"OB.ACc", 1, -1, "AC", "OB.ACc_Hadlock"},  {"OB.HCc", 1, -1, "HC", "OB.HCc_Hadlock"},
};

// The index is a sum of 1 for BPD, 2 for HC, 4 for AC and 8 for FL: row 11 is 1 + 2 + 8 and uses
// BPD, HC and FL. Row 0, no parameter, is empty. The variables must be spelled as szVarName in the
// parameter table.
const char UCUACalcMng::m_arrFormula[CUA_FORMULA_NUM][100] = {
    "",
    "9.54+1.482*BPD+0.1676*POW(BPD,2)",
    "8.96+0.540*HC+0.0003*POW(HC,3)",
    "10.32+0.009*POW(HC,2)+1.3200*BPD+0.00012*POW(HC,3)",
    "8.14+0.753*AC+0.0036*POW(AC,2)",
    "9.57+0.524*AC+0.1220*POW(BPD,2)",
    "10.31+0.012*POW(HC,2)+0.3850*AC",
    "10.58+0.005*POW(HC,2) +0.3635*AC+ 0.02864*BPD*AC",
    "10.35+2.460*FL+0.170*POW(FL,2)",
    "10.50+0.197*BPD*FL+0.9500*FL+0.7300*BPD",
    "11.19+0.070*HC*FL+0.2630*HC",
    "11.38+0.070*HC*FL+0.9800*BPD",
    "10.47+0.442*AC+0.3140*POW(FL,2)-0.0121*POW(FL,3)",
    "10.61+0.175*BPD*FL+0.2970*AC+0.7100*FL",
    "10.33+0.031*HC*FL+0.3610*HC+0.0298*AC*FL",
    "10.85+0.060*HC*FL+0.6700*BPD+0.1680*AC",
};

namespace
{
// The bit number each row of the parameter table counts as: the corrected
// circumferences stand in for the plain ones.
constexpr int32_t kParamBit[UCUACalcMng::ALL_CUA_PARAM] = {0, 1, 2, 3, 2, 1};
} // namespace

// Matches the exact letter case and returns a pointer into the table itself, so callers can change
// the row or subtract the table start to get its position.
UCUAParam* UCUACalcMng::FindParam(const char* sz_name)
{
    if (sz_name == nullptr)
        return nullptr;
    for (UCUAParam& param : m_arrParamList)
    {
        if (std::strcmp(param.szUniqueName, sz_name) == 0)
            return &param;
    }
    return nullptr;
}

int32_t UCUACalcMng::GetParamIndex(const char* sz_name)
{
    const UCUAParam* p_param = FindParam(sz_name);
    return p_param != nullptr ? kParamBit[p_param - m_arrParamList] : -1;
}

int32_t UCUACalcMng::GetCUAFormulaIndex(const UStringArray& arr_names)
{
    int32_t n_index = 0;
    for (int32_t i = 0; i < arr_names.size(); ++i)
    {
        const int32_t n_param_index = GetParamIndex(arr_names[i]);
        // An unknown name is reported and adds no bit, while the other names still count.
        if (n_param_index < 0 || n_param_index >= ALL_CUA_PARAM)
        {
            UException::Assert("n_param_index >=0 && n_param_index < ALL_CUA_PARAM", "", __FILE__, __LINE__);
            continue;
        }
        // BPD and FL give 1 + 8 = 9, the row with the BPD*FL term.
        n_index += 1 << n_param_index;
    }
    // The sum is returned even when it is too large, so a caller must check it before indexing
    // m_arrFormula.
    if (n_index >= CUA_FORMULA_NUM)
        UException::Assert("n_index < CUA_FORMULA_NUM", "", __FILE__, __LINE__);
    return n_index;
}

const char* UCUACalcMng::GetCUAFormual(const UStringArray& arr_names)
{
    const int32_t n_index = GetCUAFormulaIndex(arr_names);
    // A pair named twice adds its bit twice; no regression fits that.
    return n_index < CUA_FORMULA_NUM ? m_arrFormula[n_index] : "";
}

void UCUACalcMng::InitParamMeasId(int32_t n_index)
{
    if (n_index < 0 || n_index >= ALL_CUA_PARAM)
        return;
    UCUAParam& param = m_arrParamList[n_index];
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemByUniqueName(param.szUniqueName);
    // A failed lookup is stored as -100 rather than -1, so GetParamMeasId does not search again on
    // each call.
    param.nMeasId = p_item != nullptr ? p_item->GetNodeId() : s_nMeasIdMissing;
}

int32_t UCUACalcMng::GetParamMeasId(const char* sz_name)
{
    UCUAParam* p_param = FindParam(sz_name);
    if (p_param == nullptr)
        return s_nMeasIdUnknown;
    if (p_param->nMeasId == s_nMeasIdUnknown)
        InitParamMeasId(static_cast<int32_t>(p_param - m_arrParamList));
    return p_param->nMeasId;
}

void UCUACalcMng::GetCUAParamList(UStringArray& arr_names, const std::vector<int32_t>* p_items)
{
    arr_names.clear();
    std::vector<std::string> vec_item_names;
    // A null list means no filter, whereas an empty list lets no parameter through.
    if (p_items != nullptr)
    {
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        for (int32_t n_id : *p_items)
        {
            if (UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_id))
                vec_item_names.emplace_back(p_item->GetUniqueName());
        }
    }
    for (const UCUAParam& param : m_arrParamList)
    {
        if (param.nEnable == 0)
            continue;
        if (p_items != nullptr)
        {
            bool b_listed = false;
            for (const std::string& str_name : vec_item_names)
                b_listed = b_listed || str_name == param.szUniqueName;
            if (!b_listed)
                continue;
        }
        arr_names.insert(UString(param.szUniqueName));
    }
}

const char* UCUACalcMng::GetVarName(const char* sz_name)
{
    const UCUAParam* p_param = FindParam(sz_name);
    return p_param != nullptr ? p_param->szVarName : nullptr;
}

bool UCUACalcMng::IsNeedFormula(const char* sz_name, const char* sz_author_id)
{
    if (sz_name == nullptr || sz_author_id == nullptr)
        return false;
    // Unlike FindParam this ignores letter case, so "ob.bpd" finds the BPD row; the first row with
    // the name decides the answer.
    for (const UCUAParam& param : m_arrParamList)
    {
        if (Strcmpi(param.szUniqueName, sz_name) == 0)
            return Strcmpi(param.szAuthorId, sz_author_id) == 0;
    }
    return false;
}

void UCUACalcMng::SetParamAttr(const char* sz_name, bool b_enable)
{
    if (UCUAParam* p_param = FindParam(sz_name))
        p_param->nEnable = b_enable ? 1 : 0;
}

void UCUACalcMng::ResetParam()
{
    for (UCUAParam& param : m_arrParamList)
        param.nEnable = 1;
}

void UCUACalcMng::ClearAllParam()
{
    for (UCUAParam& param : m_arrParamList)
        param.nEnable = 0;
}

// Clears the -100 marks too, so an item that was missing before is searched for again.
void UCUACalcMng::ResetParamMeasId()
{
    for (UCUAParam& param : m_arrParamList)
        param.nMeasId = s_nMeasIdUnknown;
}
