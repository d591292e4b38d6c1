/*
 * Turns the variables of a calculation item into entries of a variable table. PrepareVarTable
 * hands over to the virtual PrepareValueForAllVar, which tries the variables in turn and stops at
 * the first that stays unbound and may not stay so. A variable is served from the patient data
 * when its id belongs there, otherwise from the default strategy and then the candidate one; a
 * record found has to pass the validity and range check before it is converted and stored. Table,
 * scan modes and sources are filled along the way, so a failed call can leave them partly filled.
 */
#include "UCalcConditionVerifier.h"

#include "UBSACalculator.h"
#include "UDataStrategyBase.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UMeasBasicUtils.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UObFormulaPreSvr.h"
#include "UObject.h"
#include "UUnitConverter.h"

#include <cmath>

namespace
{
constexpr UnitType kPlainNumberUnit = 13000;
constexpr UnitType kDaysUnit = 21000;
constexpr UnitType kSquareMetreUnit = 2000;
constexpr int32_t kArrayValueType = 3;
constexpr int32_t kOutOfRangeFlag = 1;
constexpr float kTolerance = 1e-6f;
// A double, as IsValueInRange compares in double; kTolerance serves the comparisons made in float.
constexpr double kRangeTolerance = 1e-6;

// Patient data a variable may stand for.
constexpr int32_t kPatientFirst = 1024;
constexpr int32_t kPatientLast = 1058;
// Lies between kPatientFirst and kPatientLast, so PrepareValueForPatientVar has to exclude it by
// name.
constexpr int32_t kPatientNeverUsed = 1054;
constexpr int32_t kPatientAge = 1027;
constexpr int32_t kPatientHeartRate = 1033;
constexpr int32_t kPatientHeight = 1034;
constexpr int32_t kPatientWeight = 1036;
constexpr int32_t kPatientHighBPCar = 1038;
constexpr int32_t kPatientLowBPCar = 1039;
constexpr int32_t kPatientBSA = 1047;
constexpr int32_t kPatientPSA = 1049;
constexpr int32_t kPatientPPSA = 1050;
constexpr int32_t kPatientRAP = 1051;
constexpr int32_t kPatientGA = 1053;
constexpr int32_t kPatientHighBPVasLeft = 1055;
constexpr int32_t kPatientLowBPVasLeft = 1056;
constexpr int32_t kPatientHighBPVasRight = 1057;
constexpr int32_t kPatientLowBPVasRight = 1058;
// The measured item that is entered as the patient's right atrial pressure.
constexpr int32_t kRAPMeasItem = 113310;

// The fetal biometry items whose corrected value may stand in.
constexpr int32_t kHCItem = 110515;
constexpr int32_t kACItem = 110516;
constexpr int32_t kHCcItem = 110559;
constexpr int32_t kACcItem = 114884;

// Stored value selectors.
constexpr UDataIndex kIndexLatest = -2;
constexpr UDataIndex kIndexAverage = -1;
constexpr UDataIndex kIndexFinal = -8;

// Accepts the indexes from 0 up and the three negative selectors; -3, for example, is refused
// before a strategy is asked.
bool IsKnownIndex(UDataIndex n_index)
{
    return n_index >= 0 || n_index == kIndexLatest || n_index == kIndexAverage || n_index == kIndexFinal;
}

// A stored patient value that was never entered.
bool IsUnsetMark(float f_value)
{
    // A narrow band instead of an exact comparison with -1, so a rounding error still counts as
    // unset; -1.1 counts as a value.
    return f_value > -1.000001f && f_value < -0.999999f;
}

// A stored patient value and its unit; false for the unset mark.
bool TakeStoredValue(float f_stored, int32_t n_unit, float& f_value, UnitType& e_unit)
{
    // Both outputs are written for the unset mark too, so they may be used only when the result is
    // true.
    f_value = f_stored;
    e_unit = n_unit;
    return !IsUnsetMark(f_stored);
}
} // namespace

UCalcConditionVerifier::UCalcConditionVerifier(UDataStrategyBase* p_default, UDataStrategyBase* p_candidate)
    : m_pDefaultStrategy(p_default), m_pCandidateStrategy(p_candidate)
{
}

UCalcConditionVerifier::~UCalcConditionVerifier() = default;

// The two overloads differ in more than the sources: the walk without a source list refuses the
// manual pelvic URA item, tries no substitute for a circumference and does not test the record's
// text for being empty.
bool UCalcConditionVerifier::PrepareVarTable(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param)
{
    return PrepareValueForAllVar(n_item_id, cond, param);
}

bool UCalcConditionVerifier::PrepareVarTable(int32_t n_item_id, const UCalcDataCond& cond, UCalcDataParam& param,
                                             std::vector<UGUID>& sources)
{
    return PrepareValueForAllVar(n_item_id, cond, param, sources);
}

UCalcItemDefEx* UCalcConditionVerifier::FindCalcItem(int32_t n_item_id)
{
    UBaseMeasItemDefEx* p_node = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    UCalcItemDefEx* p_item = dynamic_cast<UCalcItemDefEx*>(p_node);
    // The test below repeats the asserted condition, so that callers get null wherever the
    // assertion lets execution go on.
    ZUF_ASSERT(p_item && p_item->IsCalcItem());
    if (p_item == nullptr || !p_item->IsCalcItem())
        return nullptr;
    return p_item;
}

bool UCalcConditionVerifier::PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond,
                                                   UCalcDataParam& param, std::vector<UGUID>& sources)
{
    UCalcItemDefEx* p_item = FindCalcItem(n_item_id);
    if (p_item == nullptr)
        return false;
    // The variables listed once: each look-up by index walks the item's
    // edges from the first.
    std::vector<UMeasDefStructApp::FormulaRefItem> vec_refs;
    p_item->GetVariableList(vec_refs);
    for (const UMeasDefStructApp::FormulaRefItem& ref : vec_refs)
    {
        const Variable var(ref);
        // The look-up comes first, so a "#" variable with a usable stored value gets that value;
        // s_fNoValue is written only after the look-up has failed. The first variable that passes
        // neither call ends the walk.
        if (!PrepareValueForOneVar(var, cond, param, sources) && !PrepareValueForNecessaryVar(var, cond, param))
            return false;
    }
    // An item without variables never enters the loop; without this test it would count as
    // computable with nothing bound.
    return !vec_refs.empty();
}

bool UCalcConditionVerifier::PrepareValueForAllVar(int32_t n_item_id, const UCalcDataCond& cond,
                                                   UCalcDataParam& param)
{
    UCalcItemDefEx* p_item = FindCalcItem(n_item_id);
    if (p_item == nullptr)
        return false;
    // The manual pelvic URA item is computed only where its sources are
    // collected.
    if (UMeasDefFacade::IsManualPelvicURAItem(n_item_id))
        return false;
    std::vector<UMeasDefStructApp::FormulaRefItem> vec_refs;
    p_item->GetVariableList(vec_refs);
    for (const UMeasDefStructApp::FormulaRefItem& ref : vec_refs)
    {
        const Variable var(ref);
        if (!PrepareValueForOneVar(var, cond, param) && !PrepareValueForNecessaryVar(var, cond, param))
            return false;
    }
    return !vec_refs.empty();
}

bool UCalcConditionVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond,
                                                   UCalcDataParam& param, std::vector<UGUID>& sources)
{
    // Patient data come first. An id outside them, or a datum never entered, goes on to the stored
    // measurements.
    if (PrepareValueForPatientVar(var, param))
        return true;
    std::vector<UMeasDBData> vec_data(1);
    // A record with empty text counts as no value and opens the way to the substitute. A record
    // with text that the check refuses ends the look-up instead, so no substitute replaces an
    // out-of-range value.
    if (GetMeasValue(vec_data[0], var.GetId(), cond.pQualifier, cond.nIndex) && !vec_data[0].GetValueStr().empty())
    {
        AppendSources(vec_data[0], sources);
        return CheckAndSetVarTable(vec_data, var, param);
    }
    // A fetal head or abdomen circumference without value: its corrected
    // value stands in while the presets show it among the fetal-weight
    // items.
    int32_t n_substitute = -1;
    // Item 110515 is replaced by 110559 and item 110516 by 114884; for other ids n_substitute
    // stays -1 and the look-up ends.
    if (var.GetId() == kHCItem)
        n_substitute = kHCcItem;
    else if (var.GetId() == kACItem)
        n_substitute = kACcItem;
    if (n_substitute < 0)
        return false;
    UObject sender(nullptr, 0);
    // The answer is the return value of the synchronous message; 0 refuses the substitute before
    // its value is looked up.
    if (sender.SendSyncMessage(UObFormulaPreSvr::s_nObjectId, UObFormulaPreSvr::MSG_ASK_FW_ITEM_DISPLAY, 0,
                               n_substitute) == 0)
        return false;
    // The first look-up may have left a record without text here; a fresh one keeps its fields
    // from mixing with the substitute's.
    vec_data[0] = UMeasDBData();
    if (!GetMeasValue(vec_data[0], n_substitute, cond.pQualifier, cond.nIndex) || vec_data[0].GetValueStr().empty())
        return false;
    AppendSources(vec_data[0], sources);
    // The substitute is checked against the limits of the variable it stands for and stored under
    // that variable's name, so the formula needs no second form.
    return CheckAndSetVarTable(vec_data, var, param);
}

bool UCalcConditionVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond,
                                                   UCalcDataParam& param)
{
    if (PrepareValueForPatientVar(var, param))
        return true;
    std::vector<UMeasDBData> vec_data(1);
    if (!GetMeasValue(vec_data[0], var.GetId(), cond.pQualifier, cond.nIndex))
        return false;
    return CheckAndSetVarTable(vec_data, var, param);
}

bool UCalcConditionVerifier::PrepareValueForNecessaryVar(const Variable& var, const UCalcDataCond&,
                                                         UCalcDataParam& param)
{
    if (var.GetVarName()[0] != '#')
        return false;
    // The empty list makes SetVarValue write s_fNoValue under the name, without a scan mode.
    SetVarValue({}, var.GetVarName(), var.GetUnit(), param);
    return true;
}

bool UCalcConditionVerifier::CheckAndSetVarTable(std::vector<UMeasDBData>& vec_data, const Variable& var,
                                                 UCalcDataParam& param)
{
    if (vec_data.empty())
        return false;
    // The first record's text is read as a number once, for the range
    // check and for the table.
    const float f_first = vec_data.front().GetFloatValue();
    // The first record decides for the whole list: its flag and number are checked here, and
    // SetVarValue then goes through all the records.
    if (!CheckVariableValue(vec_data, f_first, var))
        return false;
    SetVarValue(vec_data, var.GetVarName(), var.GetUnit(), param, &f_first);
    return true;
}

// 113310 becomes 1051; patient ids pass unchanged.
int32_t UCalcConditionVerifier::TransPatientInfoId(int32_t n_id)
{
    return n_id == kRAPMeasItem ? kPatientRAP : n_id;
}

bool UCalcConditionVerifier::PrepareValueForPatientVar(const Variable& var, UCalcDataParam& param)
{
    const int32_t n_var_id = var.GetId();
    if (n_var_id == kRAPMeasItem)
    {
        // This id lies outside the patient range, so it is let in by name, and only while the
        // definitions contain the item.
        if (UMeasDefManagerEx::GetInstance()->GetItemById(kRAPMeasItem) == nullptr)
            return false;
    }
    else if (n_var_id < kPatientFirst || n_var_id > kPatientLast || n_var_id == kPatientNeverUsed)
    {
        return false;
    }
    const int32_t n_patient_id = TransPatientInfoId(n_var_id);
    float f_value = 0.0f;
    UnitType e_unit = kPlainNumberUnit;
    // On false the callers look for a stored measurement under the variable's own id, which for
    // 113310 is the measured item itself.
    if (!GetPatientItemData(n_patient_id, f_value, e_unit))
        return false;
    // The GA is a day count whatever unit the variable names.
    if (n_patient_id != kPatientGA)
        f_value = UUnitConverter::Convert(e_unit, f_value, var.GetUnit());
    // Patient values enter the table without a check against the variable's limits, and they add
    // neither a scan mode nor a source.
    param.varTable.SetVarValue(var.GetVarName(), f_value);
    return true;
}

bool UCalcConditionVerifier::GetPatientItemData(int32_t n_id, float& f_value, UnitType& e_unit)
{
    // Patient data are read from the default strategy alone; the candidate one is not asked.
    if (m_pDefaultStrategy == nullptr)
        return false;
    UMeasPatientInfoDataDef info;
    m_pDefaultStrategy->GetPatientInfo(info);
    switch (n_id)
    {
    case kPatientAge:
    {
        int32_t n_days = -1;
        bool b_from_birth = false;
        // An age held in days is used as it stands. With another unit a valid birthday gives the
        // day count, and the stored age is converted only when that fails.
        if (info.m_eAgeUnit != kDaysUnit && UDateConvertor::valid_date(info.m_nBirthday))
            b_from_birth = info.CalcAge(UDateConvertor::int_to_date(info.m_nBirthday), kDaysUnit, &n_days);
        if (!b_from_birth)
            n_days = static_cast<int32_t>(
                UUnitConverter::Convert(info.m_eAgeUnit, static_cast<float>(info.m_nAge), kDaysUnit));
        f_value = static_cast<float>(n_days);
        // An age of 0 days is accepted, while -1 is refused as it lies below -1e-6.
        return f_value > -kTolerance;
    }
    case kPatientHeartRate: return TakeStoredValue(static_cast<float>(info.m_nHR), info.m_eHRUnit, f_value, e_unit);
    case kPatientHeight: return TakeStoredValue(info.m_fHeight, info.m_eHeightUnit, f_value, e_unit);
    case kPatientWeight: return TakeStoredValue(info.m_fWeight, info.m_eWeightUnit, f_value, e_unit);
    case kPatientHighBPCar:
        return TakeStoredValue(static_cast<float>(info.m_nBPHigh), info.m_eBPHighUnit, f_value, e_unit);
    case kPatientLowBPCar:
        return TakeStoredValue(static_cast<float>(info.m_nBPLow), info.m_eBPLowUnit, f_value, e_unit);
    case kPatientBSA:
        // Worked out from weight and species at each request. The value is set even for a weight
        // that is 0 or unset, and the false result then keeps it from being used.
        f_value = UBSACalculator::CalculateVetBSA(info.m_fWeight, info.m_eWeightUnit, info.m_eVetSpecies);
        e_unit = kSquareMetreUnit;
        return info.m_fWeight > 0.0f;
    case kPatientPSA: return TakeStoredValue(info.m_fPSA, info.m_ePSAUnit, f_value, e_unit);
    case kPatientPPSA: return TakeStoredValue(info.m_fPPSA, info.m_ePPSAUnit, f_value, e_unit);
    case kPatientRAP: return TakeStoredValue(static_cast<float>(info.m_nRAP), info.m_eRAPUnit, f_value, e_unit);
    case kPatientGA: f_value = static_cast<float>(info.GetGA()); return true;
    case kPatientHighBPVasLeft:
        return TakeStoredValue(static_cast<float>(info.m_nBPLHigh), info.m_eBPLHighUnit, f_value, e_unit);
    case kPatientLowBPVasLeft:
        return TakeStoredValue(static_cast<float>(info.m_nBPLLow), info.m_eBPLLowUnit, f_value, e_unit);
    case kPatientHighBPVasRight:
        return TakeStoredValue(static_cast<float>(info.m_nBPRHigh), info.m_eBPRHighUnit, f_value, e_unit);
    case kPatientLowBPVasRight:
        return TakeStoredValue(static_cast<float>(info.m_nBPRLow), info.m_eBPRLowUnit, f_value, e_unit);
    // Ids 1024 to 1026, for instance, lie in the patient range but have no case; they end here,
    // and the caller tries the stored measurements.
    default: return false;
    }
}

bool UCalcConditionVerifier::GetMeasValue(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                          UDataIndex n_index)
{
    if (!IsKnownIndex(n_index))
    {
        ZUF_ASSERT(false);
        return false;
    }
    // The order gives the default strategy priority: the candidate one is asked only when the
    // default one is null or answers false.
    return GetMeasValueFrom(m_pDefaultStrategy, data, n_item_id, p_qualifier, n_index) ||
           GetMeasValueFrom(m_pCandidateStrategy, data, n_item_id, p_qualifier, n_index);
}

bool UCalcConditionVerifier::GetMeasValueFrom(UDataStrategyBase* p_strategy, UMeasDBData& data, int32_t n_item_id,
                                              const UMeasQualifier* p_qualifier, UDataIndex n_index)
{
    if (p_strategy == nullptr)
        return false;
    // An index of 3 asks for the stored record 3, while -2, -1 and -8 ask for the latest, average
    // and final value below.
    if (n_index >= 0)
        return p_strategy->GetDataByIndex(data, n_item_id, p_qualifier, n_index);
    switch (n_index)
    {
    case kIndexLatest: return p_strategy->GetDataByMethod(data, n_item_id, p_qualifier, MEAN_USE_LATEST);
    case kIndexAverage: return p_strategy->GetDataByMethod(data, n_item_id, p_qualifier, MEAN_USE_AVERAGE);
    case kIndexFinal: return p_strategy->GetFinalData(data, n_item_id, p_qualifier);
    // GetMeasValue filters such selectors beforehand; this case serves subclasses that call the
    // function directly, for example with -3.
    default: return false;
    }
}

bool UCalcConditionVerifier::GetAllMeasValue(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                             const UMeasQualifier* p_qualifier)
{
    for (UDataStrategyBase* p_strategy : {m_pDefaultStrategy, m_pCandidateStrategy})
    {
        if (p_strategy == nullptr)
            continue;
        // Each strategy fills a list of its own, so the records gathered before stay whatever the
        // strategy does with the list it is given.
        std::vector<UMeasDBData> vec_found;
        if (p_strategy->GetDataList(vec_found, n_item_id, p_qualifier))
            vec_data.insert(vec_data.end(), vec_found.begin(), vec_found.end());
    }
    // The test covers the whole list, so records the caller brought along count too.
    // GetLargestMeasValue, which gathers several qualifiers in one list, ignores the result.
    return !vec_data.empty();
}

bool UCalcConditionVerifier::IsValueInRange(const UValueWithUnit& value, const UValueWithUnit& low,
                                            const UValueWithUnit& high)
{
    // In double: a tolerance of 1e-6 vanishes in single precision for
    // values above 8, which would refuse a value equal to its limit.
    const double d_value = UUnitConverter::Convert(value.eUnit, value.fValue, low.eUnit);
    // The comparison runs in the low limit's unit: value and high limit are converted, the low
    // limit is taken as it is.
    const double d_high = UUnitConverter::Convert(high.eUnit, high.fValue, low.eUnit);
    const double d_low = low.fValue;
    // A negative upper limit, or limits the wrong way round, set no range.
    if (d_high < 0.0 || d_low > d_high)
        return true;
    // Both limits are inclusive. With limits 0 and 10 a value of 10 passes, while 10.00001 exceeds
    // the tolerance and is refused.
    return d_value > d_low - kRangeTolerance && d_high > d_value - kRangeTolerance;
}

bool UCalcConditionVerifier::GetLargestMeasValue(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                                 const std::vector<UMeasQualifier>& vec_qualifiers,
                                                 std::vector<UGUID>& sources)
{
    std::vector<UMeasDBData> vec_all;
    for (const UMeasQualifier& qualifier : vec_qualifiers)
        GetAllMeasValue(vec_all, n_item_id, &qualifier);
    UMeasDBData winner;
    // Set beforehand, so that the empty record appended when nothing is found still names its
    // item.
    winner.SetItemId(n_item_id);
    bool b_found = false;
    float f_best = 0.0f;
    for (const UMeasDBData& data : vec_all)
    {
        if (data.GetIndex() < 0)
            continue;
        // Of -5 and 3 the record with -5 wins; it is copied whole, so its sign is kept.
        const float f_magnitude = std::fabs(data.GetFloatValue());
        if (!b_found || f_magnitude > f_best - kTolerance)
        {
            b_found = true;
            f_best = f_magnitude;
            winner = data;
        }
    }
    // AppendSources passes on only sub-identifiers, so the winner's own identifier has to join
    // them before that call.
    if (b_found)
        winner.AddSubGuid(winner.GetGUID());
    AppendSources(winner, sources);
    // Appended in either case, so callers must go by the return value and not by the length of the
    // list.
    vec_data.push_back(winner);
    return b_found;
}

void UCalcConditionVerifier::AppendSources(const UMeasDBData& data, std::vector<UGUID>& sources)
{
    const std::vector<UGUID>& vec_sub = data.GetSubGUID();
    // Duplicates are kept: a measurement that serves two variables appears twice.
    sources.insert(sources.end(), vec_sub.begin(), vec_sub.end());
}

UMeasQualifier UCalcConditionVerifier::ParseRecordQualifier(const UMeasDBData& data)
{
    UMeasQualifier qualifier(data.GetQualifier());
    // The constructor is given only the text; it has to be parsed before the categories can be
    // read.
    qualifier.ParseQualifierString();
    return qualifier;
}

UMeasQualifier UCalcConditionVerifier::CopyQualifier(const UMeasQualifier* p_qualifier)
{
    if (p_qualifier == nullptr)
        return UMeasQualifier();
    // The changes go into a copy, because the condition and its qualifier serve the item's other
    // variables as well.
    UMeasQualifier qualifier(*p_qualifier);
    // A qualifier known only by its text gets its categories first, so that
    // changing one keeps the others.
    if (!qualifier.IsChanged() && qualifier.GetCategoryMap().empty())
        qualifier.ParseQualifierString();
    return qualifier;
}

bool UCalcConditionVerifier::CheckVariableValue(const std::vector<UMeasDBData>& vec_data, float f_first,
                                                const Variable& var)
{
    // A valid flag of 0 refuses the record whatever its number is.
    if (vec_data.empty() || vec_data.front().GetValidFlag() == 0)
        return false;
    // The number travels with the record's own unit, so that the range check can convert it to the
    // unit of the limits.
    return IsValueInRange(UValueWithUnit(f_first, vec_data.front().GetUnit()), var.GetLowLimit(), var.GetHighLimit());
}

void UCalcConditionVerifier::SetVarValue(const std::vector<UMeasDBData>& vec_data, const char* sz_name,
                                         UnitType e_unit, UCalcDataParam& param, const float* p_first)
{
    if (vec_data.empty())
    {
        param.varTable.SetVarValue(sz_name, s_fNoValue);
        return;
    }
    for (const UMeasDBData& data : vec_data)
    {
        // Added before the type and flag are looked at, so an array record skipped below still
        // leaves its scan mode.
        param.vecScanMode.push_back(data.GetScanMode());
        if (data.GetValueType() != kArrayValueType)
        {
            // The number already read belongs to the first record alone, which is recognised by
            // its address. The loop variable must therefore stay a reference; a copy would never
            // match.
            float f_value = p_first != nullptr && &data == &vec_data.front() ? *p_first : data.GetFloatValue();
            // The range test uses the stored unit and so has to come before the conversion; a
            // number that fails it is replaced by s_fNoValue.
            if (UUnitConverter::InUnitRange(f_value, data.GetUnit()))
                f_value = UUnitConverter::Convert(data.GetUnit(), f_value, e_unit);
            else
                f_value = s_fNoValue;
            param.varTable.SetVarValue(sz_name, f_value);
            continue;
        }
        // An array record with this flag writes nothing to the table, not even s_fNoValue.
        if (data.GetValidFlag() == kOutOfRangeFlag)
            continue;
        std::vector<float> vec_values;
        UMeasBasicUtils::GetFloatArrFromStr(data.GetValueStr(), vec_values);
        const int32_t n_arr_len = static_cast<int32_t>(vec_values.size());
        // The cut starts at 256 numbers: a list of 255 stays whole, and one of 300 keeps its first
        // 255.
        ZUF_ASSERT(n_arr_len < MAX_LEN_OF_FLOAT_ARRAY);
        // Only the values that fit the array of a variable are used.
        if (n_arr_len >= MAX_LEN_OF_FLOAT_ARRAY)
            vec_values.resize(MAX_LEN_OF_FLOAT_ARRAY - 1);
        for (float& f_value : vec_values)
            f_value = UUnitConverter::Convert(data.GetUnit(), f_value, e_unit);
        // The length is taken from the vector again, because n_arr_len still holds the count
        // before the cut and would reach past the end.
        param.varTable.SetVarValue(sz_name, static_cast<int32_t>(vec_values.size()), vec_values.data());
    }
}
