/*
 * Works out a GA for single items and combines them into one, either by a formula (CUA) or by a
 * plain mean (AUA); GetUA picks between them by the configured type. Both ways start at
 * GetGAValueByFinalData, which reads an item's final value and formula through m_pStrategy and
 * passes them to the GA calculator. The CUA way uses that GA only to decide which measurements may
 * enter the formula, while the AUA way averages the GAs themselves. Results come back in a
 * UDBIntData whose flag must be read before its value.
 */
#include "UCuaAuaCalculator.h"

#include "GA_CALC_PARAM.h"
#include "UAvgGACalcManager.h"
#include "UCUACalcMng.h"
#include "UCalculator.h"
#include "UDBData.h"
#include "UDBMeasManage.h"
#include "UDataStrategyBase.h"
#include "UDate.h"
#include "UEFWDefManager.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UOBCalculator.h"
#include "UStringArray.h"
#include "UUnitConverter.h"
#include "UVarTable.h"

#include <cstdlib>

namespace
{
constexpr UnitType kCentimetre = 3001;
// The measured items that take precedence over OB.HCc and OB.ACc in GetGAValueByFinalData.
constexpr int32_t kHCItemId = 110515;
constexpr int32_t kACItemId = 110516;
} // namespace

// -1 is the mark CalcCUAOf returns for no age; it is tested first so that it is not reported as an
// age out of range.
UMeasDataFlag UCuaAuaCalculator::GetGaValueFlag(int32_t n_ga)
{
    if (n_ga == -1)
        return MEAS_DATA_NO_VALUE;
    return UOBCalculator::IsValidGA(n_ga) ? MEAS_DATA_IN_RANGE : MEAS_DATA_OUT_RANGE;
}

// The current exam dates its pregnancy by no reference kind but still holds
// a valid reference date.
bool UCuaAuaCalculator::IsDatingExam()
{
    UDBMeasManage* p_cur = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_cur == nullptr)
        return false;
    UMeasPatientInfoDataDef info;
    p_cur->GetPatientInfo(info);
    const int32_t n_date = info.m_nGAInputDate;
    // The date is packed into one integer: the upper 16 bits, then two single bytes, are handed
    // over as its three parts. Zero and negative numbers are turned away before the split.
    return info.m_eGAInputType == OBEDD_NONE && n_date > 0 &&
           UDate::IsValid(n_date >> 16, (n_date >> 8) & 0xFF, n_date & 0xFF);
}

bool UCuaAuaCalculator::GetGACalcParam(GA_CALC_PARAM& param, int32_t n_item_id, UDBFloatData& value,
                                       const std::string& str_formula)
{
    param.nItemId = n_item_id;
    // Only a pointer into str_formula is stored, so that string must outlive every use of param.
    param.szAuthorId = str_formula.c_str();
    param.fValue = value.GetValue();
    param.eUnit = value.GetUnit();
    param.nGA = 0;
    param.fSD = 0.0f;
    UGACalculator* p_calc = UGACalculatorMng::GetInstance()->GetCalculator();
    if (p_calc == nullptr)
        return false;
    p_calc->CalcGa(param, IsDatingExam());
    // True means only that a calculator was there. Whether the GA is usable is judged afterwards
    // by CalcGAValue.
    return true;
}

void UCuaAuaCalculator::CalcGAValue(UDBIntData& data, int32_t n_item_id, UDBFloatData& value,
                                    const std::string& str_formula, int32_t n_ga_cycle)
{
    GA_CALC_PARAM param;
    if (!GetGACalcParam(param, n_item_id, value, str_formula))
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // The valid range of a GA is the same for every gestation cycle.
    (void)n_ga_cycle;
    // A GA outside the valid range is still stored and only flagged, so the value alone does not
    // show that it is usable.
    data.SetValue(param.nGA);
    data.SetUnit(s_nGAUnit);
    data.SetFlag(UOBCalculator::IsValidGA(param.nGA) ? MEAS_DATA_IN_RANGE : MEAS_DATA_OUT_RANGE);
}

void UCuaAuaCalculator::GetGAValueByFinalData(UDBIntData& data, int32_t n_item_id,
                                              const UMeasQualifier* p_qualifier)
{
    // Set first, so that each early return below leaves the answer as no value.
    data.SetFlag(MEAS_DATA_NO_VALUE);
    if (m_pStrategy == nullptr)
        return;
    const std::string str_name = UMeasDefManagerEx::GetInstance()->GetUniqueNameById(n_item_id);
    const bool b_hcc = str_name == "OB.HCc";
    if (b_hcc || str_name == "OB.ACc")
    {
        const UOBFormulaAuthor* p_author = UHCCACCDefManager::GetInstance()->GetHCCACCAuthor(n_item_id);
        if (p_author == nullptr || !p_author->bDisplay)
            return;
        // The measured circumference, when there is one, is the item's GA.
        UMeasDBData measured;
        // Success ends the work here: a corrected item gives a GA only while its measured item has
        // no final data. Otherwise a list holding both would count the same circumference twice in
        // SumGA.
        if (m_pStrategy->GetFinalData(measured, b_hcc ? kHCItemId : kACItemId, p_qualifier))
            return;
    }
    std::string str_formula;
    UMeasDBData row;
    if (!m_pStrategy->GetFormula(str_formula, n_item_id, p_qualifier, s_nGAFormulaType) ||
        !m_pStrategy->GetFinalData(row, n_item_id, p_qualifier))
        return;
    UDBFloatData value;
    value.SetFlag(MEAS_DATA_HAS_VALUE);
    value.SetUnit(row.GetUnit());
    // The stored value is text; strtod reads text without a leading number as 0.
    value.SetValue(static_cast<float>(std::strtod(row.GetValueStr().c_str(), nullptr)));
    CalcGAValue(data, n_item_id, value, str_formula, UMeasPatientInfoDataDef::CurrentGACycle());
}

// Fills vars and also narrows arr_params to the names that were usable. The caller needs both,
// since the formula is chosen by the names left over.
void UCuaAuaCalculator::FillCUAVarTable(UVarTable& vars, UStringArray& arr_params, const UMeasQualifier* p_qualifier)
{
    UStringArray arr_kept;
    for (int32_t i = 0; i < arr_params.size(); ++i)
    {
        const std::string str_name = arr_params[i];
        const int32_t n_id = UCUACalcMng::GetParamMeasId(str_name.c_str());
        if (n_id <= 0)
            continue;
        UDBIntData ga;
        GetGAValueByFinalData(ga, n_id, p_qualifier);
        // The GA serves only as a filter here. What enters the variable table further down is the
        // measurement itself.
        if (ga.GetFlag() != MEAS_DATA_IN_RANGE)
            continue;
        std::string str_formula;
        UMeasDBData row;
        // The parameter must also have been dated with a formula that the CUA accepts and have a
        // final value that is in range; failing one of these drops it without stopping the others.
        if (m_pStrategy == nullptr || !m_pStrategy->GetFormula(str_formula, n_id, p_qualifier, s_nGAFormulaType) ||
            !UCUACalcMng::IsNeedFormula(str_name.c_str(), str_formula.c_str()) ||
            !m_pStrategy->GetFinalData(row, n_id, p_qualifier) || row.GetValidFlag() != MEAS_DATA_IN_RANGE)
            continue;
        const char* sz_var = UCUACalcMng::GetVarName(str_name.c_str());
        if (sz_var == nullptr)
            continue;
        const float f_value = static_cast<float>(std::strtod(row.GetValueStr().c_str(), nullptr));
        // All variables enter in one unit whatever the row was stored in: 52 millimetres go in as
        // 5.2.
        vars.SetVarValue(sz_var, UUnitConverter::Convert(row.GetUnit(), f_value, kCentimetre));
        arr_kept.insert(UString(str_name.c_str()));
    }
    arr_params = arr_kept;
}

int32_t UCuaAuaCalculator::CalcCUAOf(UStringArray& arr_params, const UMeasQualifier* p_qualifier)
{
    UVarTable vars;
    FillCUAVarTable(vars, arr_params, p_qualifier);
    // The lookup sees only the parameters that passed the filter, so dropping one can select a
    // different formula or none, and none gives -1.
    const char* sz_formula = UCUACalcMng::GetCUAFormual(arr_params);
    if (sz_formula == nullptr || sz_formula[0] == '\0')
        return -1;
    UCalculator calc;
    const float f_weeks = calc.Calc(sz_formula, vars);
    // The formula answers in weeks and the result is in days, rounded by adding a half and cutting
    // off: 20.3 weeks are 142.1 days and give 142, while 20.4 weeks are 142.8 and give 143. The
    // negated range test below also catches NaN, which fails both comparisons.
    const float f_days = f_weeks * 7.0f;
    const double d_days = static_cast<double>(f_days) + 0.5;
    // A failed evaluation answers a huge value: no age, rather than a
    // number that does not fit.
    if (!(d_days > -1e6 && d_days < 1e6))
        return -1;
    return static_cast<int32_t>(d_days);
}

int32_t UCuaAuaCalculator::CalcCUA(const UMeasQualifier* p_qualifier)
{
    UStringArray arr_params;
    UCUACalcMng::GetCUAParamList(arr_params);
    return CalcCUAOf(arr_params, p_qualifier);
}

int32_t UCuaAuaCalculator::CalcCUA(const UMeasQualifier* p_qualifier, const std::vector<int32_t>& vec_items)
{
    UStringArray arr_params;
    UCUACalcMng::GetCUAParamList(arr_params, &vec_items);
    return CalcCUAOf(arr_params, p_qualifier);
}

void UCuaAuaCalculator::WriteCUA(UDBIntData& data, int32_t n_cua)
{
    // A missing CUA is stored as -1 along with the no-value flag.
    data.SetValue(n_cua);
    data.SetUnit(s_nGAUnit);
    data.SetFlag(GetGaValueFlag(n_cua));
}

void UCuaAuaCalculator::GetCUA(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    WriteCUA(data, CalcCUA(p_qualifier));
}

void UCuaAuaCalculator::GetCUA(UDBIntData& data, const UMeasQualifier* p_qualifier,
                               const std::vector<int32_t>& vec_items)
{
    WriteCUA(data, CalcCUA(p_qualifier, vec_items));
}

// Returns how many items counted and puts their total in n_sum, which is reset first. Callers must
// test the count for 0 before dividing.
int32_t UCuaAuaCalculator::SumGA(const std::vector<int32_t>& vec_items, const UMeasQualifier* p_qualifier,
                                 int32_t& n_sum)
{
    int32_t n_count = 0;
    n_sum = 0;
    for (int32_t n_id : vec_items)
    {
        // EFW results are left out of the mean even when the list names them.
        if (UEFWDefManager::IsEFWResult(n_id))
            continue;
        UDBIntData ga;
        GetGAValueByFinalData(ga, n_id, p_qualifier);
        if (ga.GetFlag() == MEAS_DATA_IN_RANGE && ga.GetValue() > 0)
        {
            n_sum += ga.GetValue();
            ++n_count;
        }
    }
    return n_count;
}

void UCuaAuaCalculator::GetAvgGAValue(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    // The list has to be initialised before GetAvgCalcList is read below.
    p_avg->InitAvgCalcList();
    int32_t n_sum = 0;
    const int32_t n_count = SumGA(p_avg->GetAvgCalcList(), p_qualifier, n_sum);
    if (n_count == 0)
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // Integer division drops the fraction, unlike the rounding in the CUA: 140, 141 and 141 add up
    // to 422 and give 140.
    const int32_t n_aua = n_sum / n_count;
    data.SetValue(n_aua);
    data.SetUnit(s_nGAUnit);
    data.SetFlag(GetGaValueFlag(n_aua));
}

void UCuaAuaCalculator::GetAvgGAValue(UDBIntData& data, const UMeasQualifier* p_qualifier,
                                      const std::vector<int32_t>& vec_items)
{
    int32_t n_sum = 0;
    const int32_t n_count = SumGA(vec_items, p_qualifier, n_sum);
    if (n_count == 0)
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    data.SetValue(n_sum / n_count);
    data.SetUnit(s_nGAUnit);
    // No further range check is made: each GA in the sum was in range, and their mean lies between
    // the smallest and the largest of them.
    data.SetFlag(MEAS_DATA_IN_RANGE);
}

void UCuaAuaCalculator::GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier)
{
    switch (UAvgGACalcManager::GetInstance()->GetUAType())
    {
    case UOB_UA_CUA:
        GetCUA(data, p_qualifier);
        break;
    case UOB_UA_AUA:
        GetAvgGAValue(data, p_qualifier);
        break;
    // With another type configured, data is left untouched, so the caller's earlier value and flag
    // remain.
    default:
        break;
    }
}

// Makes the same choice as the overload above, but works from the caller's items instead of the
// configured lists.
void UCuaAuaCalculator::GetUA(UDBIntData& data, const UMeasQualifier* p_qualifier,
                              const std::vector<int32_t>& vec_items)
{
    switch (UAvgGACalcManager::GetInstance()->GetUAType())
    {
    case UOB_UA_CUA:
        GetCUA(data, p_qualifier, vec_items);
        break;
    case UOB_UA_AUA:
        GetAvgGAValue(data, p_qualifier, vec_items);
        break;
    default:
        break;
    }
}
