/*
 * Works on the caller's row list, which it holds by reference, both to answer questions and to
 * store what it derives. The largest and smallest values come from converting the stored rows into
 * one unit, picking a winner and appending a copy of its row under a special index. Growth
 * percentile, gestational age and due date are calculated from one row and appended in the same
 * way. Because appending can move the rows, methods copy the row they work from first. The
 * remaining getters only report that there is no value.
 */
#include "UMeasRowDataAnalyse.h"

#include "GA_CALC_PARAM.h"
#include "UDBData.h"
#include "UDBMeasManage.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGPCalculator.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UOBCalculator.h"
#include "UOBTableManager.h"
#include "UStrConvertor.h"

#include <string>

namespace
{
constexpr UnitType kNoUnit = 13000;
constexpr UnitType kCentimetres = 3001;
constexpr int32_t kGAUnit = 4;
constexpr int32_t kFloatType = 0;
constexpr int32_t kIntType = 1;
constexpr int32_t kCalculated = MEAS_DATA_HAS_VALUE;
// A value has to lie strictly above this start to become the maximum, or strictly below the next
// one to become the minimum.
constexpr float kMaxStart = -99999.99f;
constexpr float kMinStart = 99999.9f;

// The GA is calculated from the growth tables only for an exam whose
// reference is a plain date (no reference kind) that is a real day.
bool IsDatingByDate()
{
    // The dating comes from the exam now in work, not from the rows being analysed; without a
    // registered database the answer is false.
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr)
        return false;
    UMeasPatientInfoDataDef info;
    p_db->GetPatientInfo(info);
    return info.m_eGAInputType == OBEDD_NONE && UDateConvertor::valid_date(info.m_nGAInputDate);
}

// Whole numbers are written from their exact value: a packed date needs
// more digits than a float keeps.
std::string ValueText(double d_value, int32_t n_data_type)
{
    if (n_data_type == kFloatType)
        return UStrConvertor::fToChar2(d_value, 7);
    // Example: 20240115 is above 2^24, so a float would turn it into 20240116; going from the
    // double to an integer keeps every digit.
    return std::to_string(static_cast<long long>(d_value));
}
} // namespace

// The list is not copied, so it has to outlive this object, and rows appended here show up in the
// caller's vector. An empty list breaks the precondition.
UMeasRowDataAnalyse::UMeasRowDataAnalyse(std::vector<UMeasRowData>& vec_rows) : m_RowData(vec_rows), m_nReserved(0)
{
    const size_t n_row_num = m_RowData.size();
    ZUF_ASSERT(n_row_num > 0);
}

UMeasRowDataAnalyse::~UMeasRowDataAnalyse() = default;

bool UMeasRowDataAnalyse::HasValue()
{
    for (size_t i = 0; i < m_RowData.size(); ++i)
    {
        ZUF_ASSERT(TEMP_VALUE_INDEX != m_RowData[i].m_nIndex);
        // Extremes appended under -6 and -7 lie below this limit and do not count as values.
        if (m_RowData[i].m_nIndex >= LATEST_VALUE_INDEX)
            return true;
    }
    return false;
}

bool UMeasRowDataAnalyse::HasValue(int32_t n_index)
{
    // An exact match, so asking for -7 or -6 tells whether an extreme has been appended already.
    for (const UMeasRowData& row : m_RowData)
        if (row.m_nIndex == n_index)
            return true;
    return false;
}

DATA_TYPE UMeasRowDataAnalyse::GetValidField()
{
    for (const UMeasRowData& row : m_RowData)
        if (row.m_nIndex >= LATEST_VALUE_INDEX)
            return static_cast<DATA_TYPE>(row.m_nDataType);
    return DATA_TYPE_NONE;
}

int32_t UMeasRowDataAnalyse::GetMeasLatestIndex()
{
    // The position in the list decides, not the size of the index: rows with indexes 0, 2, 1
    // answer 1. An answer of 0 can also mean that nothing is stored, which HasValue(0) tells
    // apart.
    for (auto it = m_RowData.rbegin(); it != m_RowData.rend(); ++it)
        if (it->m_nIndex >= 0)
            return it->m_nIndex;
    return 0;
}

void UMeasRowDataAnalyse::GetFloatMeasData(UDBFloatData& data, int32_t n_method)
{
    if (n_method == MAX_VALUE_INDEX)
        GetMaxFloatData(data);
    else if (n_method == MIN_VALUE_INDEX)
        GetMinFloatData(data);
    else
        data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetMeasResult(std::vector<VALUE_AND_INDEX>& vec_values, UnitType& e_unit)
{
    // Noted before the loop because e_unit changes inside it. The caller has to pass an empty
    // vector for the first stored row's unit to be taken.
    const bool b_own_unit = e_unit == 0;
    for (size_t i = 0; i < m_RowData.size(); ++i)
    {
        const UMeasRowData& row = m_RowData[i];
        // Negative indexes mark derived rows; skipping them keeps an extreme appended by an
        // earlier call out of the next comparison.
        if (row.m_nIndex < 0)
            continue;
        if (b_own_unit && vec_values.empty())
            e_unit = row.m_nUnit;
        // The index kept here is the row's position in m_RowData, not its ResultNo, so that the
        // whole row can be fetched later.
        vec_values.push_back({UUnitConverter::Convert(row.m_nUnit, row.m_fValue, e_unit), static_cast<int32_t>(i)});
    }
}

void UMeasRowDataAnalyse::GetMaxFloatData(UDBFloatData& data)
{
    GetExtremeFloatData(data, true);
}

void UMeasRowDataAnalyse::GetMinFloatData(UDBFloatData& data)
{
    GetExtremeFloatData(data, false);
}

void UMeasRowDataAnalyse::GetExtremeFloatData(UDBFloatData& data, bool b_max)
{
    std::vector<VALUE_AND_INDEX> vec_values;
    UnitType e_unit = 0;
    GetMeasResult(vec_values, e_unit);
    if (vec_values.empty())
    {
        data.SetFlag(MEAS_DATA_NO_VALUE);
        return;
    }
    // The first stored row stands as the winner until an in-range value passes the start bound, so
    // there is a row to copy even if no value does.
    int32_t n_winner = vec_values.front().index;
    float f_best = b_max ? kMaxStart : kMinStart;
    for (const VALUE_AND_INDEX& candidate : vec_values)
    {
        if (!UUnitConverter::InUnitRange(candidate.value, e_unit))
            continue;
        // The comparison is strict, so of two equal values the earlier row wins.
        if (b_max ? candidate.value > f_best : candidate.value < f_best)
        {
            f_best = candidate.value;
            n_winner = candidate.index;
        }
    }
    // A copy: appending may move the rows.
    UMeasRowData winner = m_RowData[static_cast<size_t>(n_winner)];
    data.SetFlag(winner.m_nValid);
    // Value and unit are the winner's own, not those of the comparison: if 48 mm wins over rows
    // converted to centimetres, the caller gets 48 with millimetres, not 4.8.
    data.SetUnit(winner.m_nUnit);
    data.SetValue(winner.m_fValue);
    winner.m_nIndex = b_max ? MAX_VALUE_INDEX : MIN_VALUE_INDEX;
    // Each call appends another copy, as nothing looks for one from before.
    m_RowData.push_back(winner);
}

void UMeasRowDataAnalyse::AppendDerived(const UMeasRowData& row, double d_value, int32_t n_data_type, int32_t n_unit,
                                        int32_t n_index)
{
    // Starting from a copy carries over the item id, qualifier, category and GUIDs, so the derived
    // row still belongs to the same item.
    UMeasRowData derived = row;
    // The float may round a large whole number; the text on the next line is made from the double
    // and stays exact.
    derived.m_fValue = static_cast<float>(d_value);
    derived.m_strValue = ValueText(d_value, n_data_type);
    derived.m_nDataType = n_data_type;
    derived.m_nValid = kCalculated;
    derived.m_nUnit = n_unit;
    derived.m_nIndex = n_index;
    m_RowData.push_back(derived);
}

void UMeasRowDataAnalyse::FillGrowPercent(const UDBIntData& ga, UDBFloatData& data, int32_t& n_sd_type,
                                          const UMeasRowData& row, int32_t n_index)
{
    // The row may be one of the list's own: keep it before appending.
    const UMeasRowData source = row;
    std::string str_formula;
    // The first table entry for the item decides the formula; later entries for the same item are
    // not looked at.
    for (const UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
    {
        if (entry.nMeasId == source.m_nDataId)
        {
            str_formula = entry.strAuthorId;
            break;
        }
    }
    // Without an in-range GA or a valid formula nothing is appended and data keeps what the caller
    // had in it.
    if (ga.GetFlag() != MEAS_DATA_IN_RANGE || !UGPCalculator::IsValidGP(str_formula.c_str()))
        return;
    // Centimetres are scaled by ten for the percentile calculation, so 12.5 becomes 125; a value
    // in another unit goes in unchanged.
    const float f_value = source.m_nUnit == kCentimetres ? source.m_fValue * 10.0f : source.m_fValue;
    float f_percent = 0.0f;
    if (!UGPCalculator::CalcPercent(ga, str_formula.c_str(), f_value, f_percent, n_sd_type))
        return;
    AppendDerived(source, f_percent, kFloatType, source.m_nUnit, n_index);
    data.SetValue(f_percent);
    data.SetFlag(kCalculated);
}

void UMeasRowDataAnalyse::DeduceRelativeData(const char* sz_ga_formula, UnitType e_unit, const UMeasRowData& row,
                                             int32_t n_date, int32_t n_calc_arg, int32_t n_index)
{
    // Up to three rows are appended below, and the first append could already invalidate a
    // reference into the list.
    const UMeasRowData source = row;
    GA_CALC_PARAM param;
    param.nItemId = source.m_nDataId;
    param.szAuthorId = sz_ga_formula;
    param.fValue = source.m_fValue;
    param.eUnit = e_unit;
    const UOBCalculator ob_calculator(n_calc_arg);
    int32_t n_ga = 0;
    float f_sd = 0.0f;
    // Without a formula the GA and its spread stay 0, and both rows are still appended.
    if (sz_ga_formula != nullptr && sz_ga_formula[0] != '\0')
    {
        int32_t n_calculated = 0;
        if (UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator())
        {
            // The parameter block carries the result back as well: nGA and fSD are read from it
            // after the call.
            p_calculator->CalcGa(param, IsDatingByDate());
            n_calculated = param.nGA;
            f_sd = param.fSD;
        }
        // A calculated GA that fails the validity test is stored as -1, which also covers a
        // missing calculator if 0 is not a valid GA.
        n_ga = UOBCalculator::IsValidGA(n_calculated) ? n_calculated : -1;
    }
    // The rows share one index, so type and order tell them apart: the GA is an integer, its
    // spread a float, and the due date, when there is one, an integer that keeps the source row's
    // unit.
    AppendDerived(source, n_ga, kIntType, kGAUnit, n_index);
    AppendDerived(source, f_sd, kFloatType, kGAUnit, n_index);
    // The due date is counted from the given date, so it needs both a valid GA and a real day;
    // otherwise only two rows are added.
    if (UOBCalculator::IsValidGA(n_ga) && UDateConvertor::valid_date(n_date))
        AppendDerived(source, ob_calculator.CalcEDCfromGA(n_ga, n_date), kIntType,
                      source.m_nUnit, n_index);
}

UnitType UMeasRowDataAnalyse::GetDataUnit()
{
    return kNoUnit;
}

void UMeasRowDataAnalyse::GetScanModeValue(int32_t& n_scan_mode, int32_t)
{
    // The same -1 that a row has by default for its scan mode.
    n_scan_mode = -1;
}

void UMeasRowDataAnalyse::GetCustomFormula(UDBStrData& data)
{
    // Here and in the getters below only the flag is set, so a caller has to test it before
    // reading the value.
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetDisplayValue(UDBStrData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetEDDValue(UDBDateData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetEFWFormula(UDBStrData& data)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetEFWGPFormula(UDBStrData& data)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetGAFormula(UDBStrData& data)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetGAValue(UDBIntData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetHRCycle(UDBIntData& data)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetHRMeasValue(UDBHRData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetSdData(UDBFloatData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetStrData(UDBStrData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetZScore(UDBFloatData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetFloatArrayValue(UDBFloatArray& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

void UMeasRowDataAnalyse::GetIntValue(UDBIntData& data, int32_t)
{
    data.SetFlag(MEAS_DATA_NO_VALUE);
}

// These empty bodies leave their arguments alone, so an output object keeps whatever it held
// before the call.
void UMeasRowDataAnalyse::FillEDDValueByGA(int32_t, int32_t) {}

void UMeasRowDataAnalyse::FillOBRelativeData(int32_t) {}

void UMeasRowDataAnalyse::FillZScoreData(int32_t) {}

void UMeasRowDataAnalyse::GetEDDInputDate(UDBDateData&) {}

void UMeasRowDataAnalyse::GetGrowPercent(UDBFloatData&, int32_t) {}

void UMeasRowDataAnalyse::GetIndexIndicator(UIndexIndicator&) {}

bool UMeasRowDataAnalyse::GetEditField(int32_t&, int32_t)
{
    // n_edit is not written, so the caller may use it only after a true answer.
    return false;
}

bool UMeasRowDataAnalyse::SearchDataIndexAndType(int32_t, int32_t)
{
    return false;
}

bool UMeasRowDataAnalyse::SearchDataItemType(int32_t)
{
    return false;
}
