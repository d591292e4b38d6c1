/*
 * Converts measurement results between records of typed entries, value objects, results and
 * database rows. For a record, DeduceUnivDataType settles one type and CreateMeasValueForData
 * picks the OB, HR or plain builder; the OB builder wraps a value made by one of the other two.
 * Further methods turn values back into entries, grade a value against its clinical and unit
 * ranges, and pack the qualifiers of referenced items into a text entry and out again. Value
 * objects are allocated with new and pass to the caller.
 */
#include "UMeasResultConvertor.h"

#include "UBaseMeasItemDefEx.h"
#include "UCheckListValue.h"
#include "UDataStrategyBase.h"
#include "UEFWDefManager.h"
#include "UException.h"
#include "UMeasBasicUtils.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResult.h"
#include "UMeasValue.h"
#include "UOBCalculator.h"
#include "UOBDataGaRange.h"
#include "UOBDataValue.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"

#include <climits>
#include <cstdlib>
#include <utility>

namespace
{
// Stands for a missing number. It lies above s_fValueLimit, so a float entry holding it gets tag 0
// in GetValueRangeTag.
constexpr float s_fNoValue = 1e16f;
constexpr float s_fValueLimit = 1e15f;

// Any entry of the kind, whatever the record's valid flag.
const UResultDataItem* FindLastEntry(const UUnivMeasData& data, int32_t n_kind)
{
    // The search goes on past the first match so that the last one wins: of two entries of a kind
    // with 70 and then 75, this gives the 75 and GetItem the 70. The pointer leads into
    // data.m_vecData and holds only while that vector is unchanged.
    const UResultDataItem* p_found = nullptr;
    for (const UResultDataItem& item : data.m_vecData)
    {
        if (item.m_nKind == n_kind)
            p_found = &item;
    }
    return p_found;
}

bool HasEntry(const UUnivMeasData& data, int32_t n_kind)
{
    return FindLastEntry(data, n_kind) != nullptr;
}

// The integers of the array text form: each number followed by ",".
std::vector<int32_t> ParseIntArray(const std::string& text)
{
    std::vector<int32_t> values;
    const char* p = text.c_str();
    while (*p != '\0')
    {
        char* p_end = nullptr;
        const long n_value = std::strtol(p, &p_end, 10);
        // strtol leaves p_end at p when it finds no number, and the scan ends with what it has:
        // "5,x" gives {5}. Both "1,2," and "1,2" give {1, 2}.
        if (p_end == p)
            break;
        values.push_back(static_cast<int32_t>(n_value));
        p = p_end;
        if (*p != ',')
            break;
        ++p;
    }
    return values;
}

// The comma follows the last number too, so {1, 2} becomes "1,2,", which ParseIntArray reads back.
// An empty array becomes an empty text, for which CreateCommMeasValue gives null.
std::string IntArrayText(const std::vector<int32_t>& values)
{
    std::string text;
    for (int32_t n_value : values)
    {
        text += std::to_string(n_value);
        text += ',';
    }
    return text;
}

UBaseMeasItemDefEx* FindItem(int32_t n_item_id)
{
    return UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
}
} // namespace

// Takes the first entry of the kind, and only from a record marked valid. On failure just the kind
// of item is overwritten and its other fields keep what an earlier call left, so a caller that
// reuses one item must read it only after true.
bool UMeasResultConvertor::GetItem(const UUnivMeasData& data, UResultDataItem& item, int32_t n_kind)
{
    if (data.m_bValid)
    {
        for (const UResultDataItem& entry : data.m_vecData)
        {
            if (entry.m_nKind == n_kind)
            {
                item = entry;
                return true;
            }
        }
    }
    item.m_nKind = UResultDataItem::s_nKindNone;
    return false;
}

// The order of the tests decides where several types fit: a record with KIND_VALUE, KIND_HR_SECOND
// and KIND_GA is OB, and its HR pair goes into the inner value. The valid flag is not consulted,
// so an invalid record still gets a type.
int32_t UMeasResultConvertor::DeduceUnivDataType(const UUnivMeasData& data)
{
    if (data.m_vecData.empty())
        return UResultDataItem::s_nNoValueType;
    if (HasEntry(data, KIND_GA) || HasEntry(data, KIND_PERCENTILE))
        return MEAS_VALUE_OB;
    if (HasEntry(data, KIND_HR_SECOND))
        return MEAS_VALUE_HR;
    const UResultDataItem* p_value = FindLastEntry(data, KIND_VALUE);
    return p_value != nullptr ? p_value->m_nValueType : UResultDataItem::s_nNoValueType;
}

UMeasValue* UMeasResultConvertor::ConvertUnivDataToStructData(const UUnivMeasData& data)
{
    if (data.m_vecData.empty())
        return CreateCommMeasValue(data);
    return CreateMeasValueForData(data, DeduceUnivDataType(data));
}

UMeasValue* UMeasResultConvertor::CreateMeasValueForData(const UUnivMeasData& data, int32_t n_value_type)
{
    if (n_value_type == MEAS_VALUE_HR)
        return CreateHRMeasValue(data);
    if (n_value_type == MEAS_VALUE_OB)
        return CreateOBMeasValue(data);
    // The type passed in has no say from here on; CreateCommMeasValue switches on the type of the
    // first value entry.
    return CreateCommMeasValue(data);
}

UMeasValue* UMeasResultConvertor::CreateCommMeasValue(const UUnivMeasData& data)
{
    UResultDataItem item;
    if (!GetItem(data, item, KIND_VALUE))
        return nullptr;
    switch (item.m_nValueType)
    {
    case MEAS_VALUE_FLOAT:
        return new UFloatMeasValue(item.m_value.fValue);
    case MEAS_VALUE_INT:
        return new UIntMeasValue(item.m_value.nValue);
    case MEAS_VALUE_CHECKLIST:
        return new UCheckListValue(static_cast<uint32_t>(item.m_value.nValue));
    case MEAS_VALUE_DATE:
        return new UDateMeasValue(item.m_date);
    case MEAS_VALUE_STR:
        return new UStrMeasValue(item.m_strText);
    case MEAS_VALUE_MULTI_STR:
        return new UMultiStrMeasValue(std::vector<std::string>{item.m_strText});
    case MEAS_VALUE_FLOAT_ARRAY:
    {
        // An empty text gives no value rather than an array of length 0.
        if (item.m_strText.empty())
            return nullptr;
        std::vector<float> values;
        UMeasBasicUtils::GetFloatArrFromStr(item.m_strText, values);
        return new UFloatArrMeasValue(values.data(), static_cast<int>(values.size()));
    }
    case MEAS_VALUE_INT_ARRAY:
    {
        if (item.m_strText.empty())
            return nullptr;
        const std::vector<int32_t> values = ParseIntArray(item.m_strText);
        return new UIntArrMeasValue(values.data(), static_cast<int>(values.size()));
    }
    default:
        ZUF_ASSERT(false);
        return nullptr;
    }
}

UMeasValue* UMeasResultConvertor::CreateHRMeasValue(const UUnivMeasData& data)
{
    // The result is never null: a missing rate or cycle counts as 0, and the record's valid flag
    // plays no part. A rate of 72 without a KIND_HR_SECOND entry becomes the pair 72 and 0.
    const UResultDataItem* p_rate = FindLastEntry(data, KIND_VALUE);
    const UResultDataItem* p_cycle = FindLastEntry(data, KIND_HR_SECOND);
    return new UHRValueMeasValue(p_rate != nullptr ? p_rate->m_value.nValue : 0,
                                 p_cycle != nullptr ? static_cast<int16_t>(p_cycle->m_value.nValue) : 0);
}

UMeasValue* UMeasResultConvertor::CreateOBMeasValue(const UUnivMeasData& data)
{
    // This may be null, as CreateCommMeasValue gives none for a record not marked valid. Each
    // GetItem below then fails as well, and the parts keep their states for missing data: 3 for
    // GA, 2 for both SDs, 1 for the percentile and absent for the date.
    UMeasValue* p_inner = HasEntry(data, KIND_HR_SECOND) ? CreateHRMeasValue(data) : CreateCommMeasValue(data);

    UOBGaData ga;
    UResultDataItem item;
    if (!GetItem(data, item, KIND_GA))
    {
        ga.nDays = 0;
        ga.nState = 3;
    }
    else
    {
        ga.nDays = item.m_value.nValue;
        // State 0 is an accepted age, 1 one that IsValidGA rejects, 3 no age at all. The SD and
        // the due date below test this state, so it has to be settled first.
        ga.nState = UOBCalculator::IsValidGA(ga.nDays) ? 0 : 1;
    }

    UOBSdData sd;
    sd.fValue = s_fNoValue;
    sd.nType = -1;
    sd.nState = 2;
    if (GetItem(data, item, KIND_SD))
    {
        if (item.m_nValueType == MEAS_VALUE_FLOAT)
            sd.fValue = item.m_value.fValue;
        else if (item.m_nValueType == MEAS_VALUE_INT)
            sd.fValue = static_cast<float>(item.m_value.nValue);
        else
            ZUF_ASSERT(false);
        sd.nType = 4;
        const UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        const double d_sd = sd.fValue;
        // All conditions must hold for state 0; otherwise the SD is still handed on, with state 2.
        // An entry of another type leaves 1e16 in fValue, which fails the upper bound.
        if (ga.nState == 0 && item.m_nDataFlag == 2 && p_params->GetSDDispFlag() && 0.000001 < d_sd &&
            d_sd < 17990.000001)
            sd.nState = 0;
    }

    UOBPercentData percent;
    percent.fValue = s_fNoValue;
    percent.nType = -1;
    percent.nFlag = 1;
    percent.nExtra = 0;
    if (GetItem(data, item, KIND_PERCENTILE))
    {
        percent.fValue = item.m_value.fValue;
        percent.nType = item.m_nUnit;
        percent.nExtra = item.m_nExtra;
        // In double: as floats, 100.000001 is 100 itself.
        const double d_percent = percent.fValue;
        // The strict bounds lie just outside 0.09 and 100 so that both ends pass: 100 gets flag 0,
        // while 100.1 and 0.05 get 1.
        percent.nFlag = (0.089999 < d_percent && d_percent < 100.000001) ? 0 : 1;
    }

    // The due date shows only where the presets ask for it; its state
    // follows the age it was derived from.
    UOBEddData edd;
    edd.bAbsent = true;
    if (GetItem(data, item, KIND_EDD))
    {
        UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        if (p_accessor != nullptr && p_accessor->IsEddDisplay())
        {
            edd.date = item.m_date;
            edd.bAbsent = ga.nState != 0;
        }
    }

    UOBSdData efw_sd;
    efw_sd.fValue = s_fNoValue;
    efw_sd.nType = 4;
    efw_sd.nState = 2;
    if (UEFWDefManager::IsEFWResult(data.m_nItemId) && GetItem(data, item, KIND_VALUE))
    {
        const char* sz_formula = UEFWDefManager::GetInstance()->GetEFWFormula(data.m_nItemId);
        const double d_param = UEFWDefManager::GetSDParamOfFormula(sz_formula);
        if (-1e15 < d_param && d_param < 1e15)
        {
            const float f_weight = item.m_value.fValue;
            // The SD is a share of the weight: a parameter of 0.15 and a weight of 2000 give 300.
            // The state below judges the weight, not this product, against the unit's range.
            efw_sd.fValue = static_cast<float>(d_param * f_weight);
            efw_sd.nState = UUnitConverter::InUnitRange(f_weight, item.m_nUnit) ? 0 : 1;
        }
    }

    UOBDataValue* p_value = new UOBDataValue;
    p_value->SetValue(p_inner, ga, edd, sd, efw_sd, percent);
    // The builders above allocated it and nobody else receives it, so it is freed here; delete
    // accepts null.
    delete p_inner;
    return p_value;
}

void UMeasResultConvertor::GetRowDataFromUnivData(const UUnivMeasData& data, std::vector<UMeasDBData>& rows)
{
    // Each entry becomes a row of its own that repeats the record's id, qualifier, sequence and
    // GUID. Rows are appended to those already there, and the record's valid flag is not
    // consulted.
    for (const UResultDataItem& item : data.m_vecData)
    {
        UMeasDBData row;
        row.SetItemId(data.m_nItemId);
        row.SetQualifier(data.m_strQualifier);
        row.SetIndex(data.m_nMeasSequence);
        row.SetEdited(data.m_nEdited);
        row.SetScanMode(data.m_nScanMode);
        row.SetGUID(data.m_uid);
        row.AddSubGuid(data.m_uid);
        row.SetUnit(item.m_nUnit);
        row.SetValidFlag(item.m_nDataFlag);
        row.SetValueType(item.m_nValueType);
        switch (item.m_nValueType)
        {
        case MEAS_VALUE_FLOAT:
            row.SetValueStr(UStrConvertor::fToChar1(item.m_value.fValue, 7));
            break;
        case MEAS_VALUE_INT:
        case MEAS_VALUE_DATE:
        case MEAS_VALUE_HR:
        case MEAS_VALUE_CHECKLIST:
            row.SetValueStr(UStrConvertor::IToChar(item.m_value.nValue));
            break;
        case MEAS_VALUE_STR:
        case MEAS_VALUE_FLOAT_ARRAY:
        case MEAS_VALUE_INT_ARRAY:
        case MEAS_VALUE_MULTI_STR:
            row.SetValueStr(item.m_strText);
            break;
        default:
            // A type without a case still yields a row, with an empty text, so as many rows are
            // added as there are entries.
            row.SetValueStr(std::string());
            break;
        }
        rows.push_back(std::move(row));
    }
}

void UMeasResultConvertor::GetResultDataFromMeasValue(const UMeasValue* p_value, int32_t n_unit, int32_t n_item_id,
                                                      std::vector<UResultDataItem>& items)
{
    GetResultDataFromMeasValue(p_value, n_unit, FindItem(n_item_id), items);
}

void UMeasResultConvertor::GetResultDataFromMeasValue(const UMeasValue* p_value, int32_t n_unit,
                                                      const UBaseMeasItemDefEx* p_item,
                                                      std::vector<UResultDataItem>& items)
{
    ZUF_ASSERT(p_value);
    if (p_value == nullptr)
        return;
    UResultDataItem entry;
    entry.m_nKind = KIND_VALUE;
    entry.m_nUnit = n_unit;
    entry.m_nValueType = p_value->GetType();
    entry.m_nDataFlag = 2;
    entry.m_value.nValue = 0;
    // Without a definition there is nothing to judge against, and the value gets 2, the flag that
    // GetClinicRangeFlag takes as in range.
    auto valid_flag = [&](float f_value) { return p_item != nullptr ? p_item->GetDataValidFlag(f_value, n_unit) : 2; };
    switch (p_value->GetType())
    {
    case MEAS_VALUE_FLOAT:
    {
        float f_value = 0.0f;
        p_value->GetFloatValue(f_value);
        entry.m_value.fValue = f_value;
        entry.m_nDataFlag = valid_flag(f_value);
        break;
    }
    case MEAS_VALUE_FLOAT_ARRAY:
        UMeasBasicUtils::ConvertFloatArrToString(static_cast<const UFloatArrMeasValue*>(p_value)->GetValues(),
                                                 entry.m_strText);
        break;
    case MEAS_VALUE_INT_ARRAY:
        entry.m_strText = IntArrayText(static_cast<const UIntArrMeasValue*>(p_value)->GetValues());
        break;
    case MEAS_VALUE_HR:
    {
        // An HR value takes two entries, the rate as KIND_VALUE and the cycle as KIND_HR_SECOND,
        // which CreateHRMeasValue reads back as a pair. The return below keeps the push after the
        // switch from adding the rate twice.
        int n_rate = 0;
        int16_t n_cycle = 0;
        p_value->GetHRValue(n_rate, n_cycle);
        entry.m_value.nValue = n_rate;
        // Judged as an integer, not through valid_flag, which would turn the rate into a float.
        entry.m_nDataFlag = p_item != nullptr ? p_item->GetDataValidFlag(static_cast<int32_t>(n_rate), n_unit) : 2;
        items.push_back(entry);
        UResultDataItem cycle;
        cycle.m_nKind = KIND_HR_SECOND;
        cycle.m_nUnit = 13000;
        cycle.m_nValueType = MEAS_VALUE_INT;
        cycle.m_nDataFlag = 2;
        cycle.m_value.nValue = n_cycle;
        items.push_back(cycle);
        return;
    }
    default:
        ZUF_ASSERT(false);
        break;
    }
    items.push_back(entry);
}

int32_t UMeasResultConvertor::GetMeasValueUnit(const UUnivMeasData& data)
{
    UResultDataItem item;
    // The answer 0 also covers a record that is not valid or has no value entry.
    return GetItem(data, item, KIND_VALUE) ? item.m_nUnit : 0;
}

int32_t UMeasResultConvertor::GetValueRangeTag(const UUnivMeasData& data, UDataStrategyBase* p_strategy,
                                               UMeasValidRange& range)
{
    UResultDataItem item;
    // Having no value to judge gives 0, the same answer as a value inside its clinical range.
    if (!GetItem(data, item, KIND_VALUE))
        return 0;
    return GetValueRangeTag(data.m_nItemId, item, p_strategy, range);
}

int32_t UMeasResultConvertor::GetValueRangeTag(int32_t n_item_id, const UResultDataItem& item,
                                               UDataStrategyBase* p_strategy, UMeasValidRange& range)
{
    float f_value = 0.0f;
    switch (item.m_nValueType)
    {
    case MEAS_VALUE_FLOAT:
        f_value = item.m_value.fValue;
        // Written as a negated test so that NaN, for which comparisons are false, also ends with
        // 0.
        if (!(-s_fValueLimit < f_value && f_value < s_fValueLimit))
            return 0;
        break;
    case MEAS_VALUE_INT:
        f_value = static_cast<float>(item.m_value.nValue);
        break;
    case MEAS_VALUE_HR:
        // Tested before the sign, as INT_MIN would otherwise count as a negative rate and give 2.
        if (item.m_value.nValue == INT_MIN)
            return 0;
        if (item.m_value.nValue < 0)
            return 2;
        f_value = static_cast<float>(item.m_value.nValue);
        break;
    default:
        return 0;
    }
    return GetRangeFlag(n_item_id, f_value, item.m_nUnit, p_strategy, range);
}

int32_t UMeasResultConvertor::GetRangeFlag(int32_t n_item_id, float f_value, int32_t n_unit,
                                           UDataStrategyBase* p_strategy, UMeasValidRange& range)
{
    // The clinical range is asked first and the unit range only divides the rest: 0 is inside the
    // clinical range, 1 outside it but within the unit's range, 2 outside both.
    if (GetClinicRangeFlag(n_item_id, f_value, n_unit, p_strategy, range))
        return 0;
    return UUnitConverter::InUnitRange(f_value, n_unit) ? 1 : 2;
}

bool UMeasResultConvertor::GetClinicRangeFlag(int32_t n_item_id, float f_value, int32_t n_unit,
                                              UDataStrategyBase* p_strategy, UMeasValidRange& range)
{
    const UBaseMeasItemDefEx* p_item = FindItem(n_item_id);
    ZUF_ASSERT(p_item);
    if (UOBDataGaRange::IsGARangeItem(n_item_id))
    {
        int32_t n_ga = -1;
        // The age stays -1 when there is no strategy, and INT_MIN from the patient data is turned
        // into the same -1, so GetItemRange sees one mark for an unknown age.
        if (p_strategy != nullptr)
        {
            UMeasPatientInfoDataDef info;
            p_strategy->GetPatientInfo(info);
            n_ga = info.GetGA();
            if (n_ga == INT_MIN)
                n_ga = -1;
        }
        return UOBDataGaRange().GetItemRange(n_item_id, n_ga, f_value, n_unit, range);
    }
    if (p_item == nullptr)
        return false;
    // On this path range is left as the caller passed it; only the GA branch hands it on. An item
    // without a definition counts as out of range.
    return p_item->GetDataValidFlag(f_value, n_unit) == 2;
}

UMeasValue* UMeasResultConvertor::CreateValueFromResult(const UMeasResult* p_result)
{
    if (p_result == nullptr)
        return nullptr;
    // Numbers start at 0 in the cases below, and that is what the new value holds if the getter
    // writes nothing.
    switch (p_result->GetDataType())
    {
    case MEAS_VALUE_FLOAT:
    {
        float f_value = 0.0f;
        p_result->GetFloat(f_value);
        return new UFloatMeasValue(f_value);
    }
    case MEAS_VALUE_INT:
    {
        int n_value = 0;
        p_result->GetInt(n_value);
        return new UIntMeasValue(n_value);
    }
    case MEAS_VALUE_FLOAT_ARRAY:
    {
        std::vector<float> values;
        p_result->GetFloatArray(values);
        return new UFloatArrMeasValue(values.data(), static_cast<int>(values.size()));
    }
    case MEAS_VALUE_INT_ARRAY:
    {
        std::vector<int32_t> values;
        p_result->GetArray(values);
        return new UIntArrMeasValue(values.data(), static_cast<int>(values.size()));
    }
    case MEAS_VALUE_DATE:
    {
        UDate date;
        p_result->GetDate(date);
        return new UDateMeasValue(date);
    }
    case MEAS_VALUE_POINT:
    {
        int16_t n_x = 0;
        int16_t n_y = 0;
        p_result->GetPoint(n_x, n_y);
        return new UPointMeasValue(n_x, n_y);
    }
    case MEAS_VALUE_HR:
    {
        int32_t n_rate = 0;
        int16_t n_cycle = 0;
        p_result->GetHRValue(n_rate, n_cycle);
        return new UHRValueMeasValue(n_rate, n_cycle);
    }
    case MEAS_VALUE_UNSIGNED_INT:
    {
        uint32_t n_value = 0;
        p_result->GetUnSignedInt(n_value);
        return new UUnSignedIntMeasValue(n_value);
    }
    default:
        ZUF_ASSERT(false);
        return nullptr;
    }
}

void UMeasResultConvertor::SetRefDataInfo(const std::map<int32_t, UMeasQualifier>& refs, UUnivMeasData& data)
{
    if (refs.empty())
        return;
    std::string text;
    for (const auto& [n_item_id, qualifier] : refs)
    {
        // The apostrophe goes between terms and not after the last, where GetRefInfoFromStr would
        // find an empty term. Item 12 with qualifier A and item 30 with B give "12:A'30:B", in
        // rising order of id because the map is sorted.
        if (!text.empty())
            text += '\'';
        text += std::to_string(n_item_id);
        text += ':';
        // The text is rebuilt from the categories when they changed.
        text += qualifier.GetQualifier();
    }
    UResultDataItem entry;
    entry.m_nKind = KIND_REF_DATA;
    entry.m_nUnit = 0;
    entry.m_nValueType = MEAS_VALUE_STR;
    entry.m_nDataFlag = 2;
    entry.m_value.nValue = 0;
    entry.m_strText = text;
    // Appended without looking for an earlier KIND_REF_DATA entry. GetRefDataInfo reads them all,
    // and the first to name an id wins.
    data.m_vecData.push_back(entry);
}

void UMeasResultConvertor::GetRefDataInfo(const UUnivMeasData& data, std::map<int32_t, UMeasQualifier>& refs)
{
    for (const UResultDataItem& item : data.m_vecData)
    {
        if (item.m_nKind == KIND_REF_DATA)
            GetRefInfoFromStr(item.m_strText, refs);
    }
}

void UMeasResultConvertor::GetRefInfoFromStr(const std::string& text, std::map<int32_t, UMeasQualifier>& refs)
{
    size_t n_start = 0;
    while (n_start <= text.size())
    {
        size_t n_end = text.find('\'', n_start);
        // The last term runs to the end of the text, and n_start then passes the size, which ends
        // the loop: for "12:A'30:B", 9 characters long, it goes 0, 5, 10.
        if (n_end == std::string::npos)
            n_end = text.size();
        const std::string term = text.substr(n_start, n_end - n_start);
        n_start = n_end + 1;

        std::vector<std::string> id_and_qual;
        size_t n_part = 0;
        while (true)
        {
            const size_t n_colon = term.find(':', n_part);
            id_and_qual.push_back(term.substr(n_part, n_colon == std::string::npos ? std::string::npos : n_colon - n_part));
            if (n_colon == std::string::npos)
                break;
            n_part = n_colon + 1;
        }
        // A term must be exactly an id and a qualifier. An empty term has one part and "12:A:B"
        // has three; both are skipped and the terms after them are still read.
        if (id_and_qual.size() != 2)
        {
            ZUF_ASSERT(false);
            continue;
        }
        if (id_and_qual[0].empty() || id_and_qual[1].empty())
        {
            ZUF_ASSERT(!id_and_qual[0].empty() && !id_and_qual[1].empty());
            continue;
        }
        UMeasQualifier qualifier(id_and_qual[1]);
        // A text that does not parse is kept as it was written.
        if (!qualifier.ParseQualifierString())
            qualifier.SetQualifierString(id_and_qual[1]);
        // emplace does not overwrite, so ids already in refs on entry keep their qualifier. An id
        // text that does not start with a number becomes 0.
        refs.emplace(std::atoi(id_and_qual[0].c_str()), qualifier);
    }
}
