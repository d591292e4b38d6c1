#pragma once

#include "GaugeworkExport.h"
#include "UMeasQualifier.h"
#include "UMeasValidRange.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UBaseMeasItemDefEx;
class UDataStrategyBase;
class UMeasDBData;
class UMeasResult;
class UMeasValue;

// Translations between a controller's universal records, the values that
// result items show and the rows of the store, with the range judgement of
// a value and the reference text of calculated values. No state.
class GAUGEWORK_EXPORT UMeasResultConvertor
{
public:
    // Entry kinds of a universal record.
    static constexpr int32_t KIND_VALUE = 0;
    static constexpr int32_t KIND_GA = 2;
    static constexpr int32_t KIND_EDD = 3;
    static constexpr int32_t KIND_SD = 4;
    static constexpr int32_t KIND_HR_SECOND = 5;
    static constexpr int32_t KIND_PERCENTILE = 8;
    static constexpr int32_t KIND_REF_DATA = 13;

    // The first entry of that kind of a valid record; otherwise the out
    // entry's kind becomes "none".
    static bool GetItem(const UUnivMeasData& data, UResultDataItem& item, int32_t n_kind);
    // A new value owned by the caller, or null.
    static UMeasValue* ConvertUnivDataToStructData(const UUnivMeasData& data);
    // One store row per entry, in entry order, appended.
    static void GetRowDataFromUnivData(const UUnivMeasData& data, std::vector<UMeasDBData>& rows);
    static void GetResultDataFromMeasValue(const UMeasValue* p_value, int32_t n_unit, int32_t n_item_id,
                                           std::vector<UResultDataItem>& items);
    static void GetResultDataFromMeasValue(const UMeasValue* p_value, int32_t n_unit, const UBaseMeasItemDefEx* p_item,
                                           std::vector<UResultDataItem>& items);
    static int32_t GetMeasValueUnit(const UUnivMeasData& data);
    // 0 inside the clinical range (or no number), 1 outside it but inside
    // the unit's range, 2 outside the unit's range.
    static int32_t GetValueRangeTag(const UUnivMeasData& data, UDataStrategyBase* p_strategy, UMeasValidRange& range);
    static int32_t GetValueRangeTag(int32_t n_item_id, const UResultDataItem& item, UDataStrategyBase* p_strategy,
                                    UMeasValidRange& range);
    static bool GetClinicRangeFlag(int32_t n_item_id, float f_value, int32_t n_unit, UDataStrategyBase* p_strategy,
                                   UMeasValidRange& range);
    // A new value owned by the caller, or null.
    static UMeasValue* CreateValueFromResult(const UMeasResult* p_result);

    static void SetRefDataInfo(const std::map<int32_t, UMeasQualifier>& refs, UUnivMeasData& data);
    static void GetRefDataInfo(const UUnivMeasData& data, std::map<int32_t, UMeasQualifier>& refs);
    static void GetRefInfoFromStr(const std::string& text, std::map<int32_t, UMeasQualifier>& refs);

private:
    static int32_t DeduceUnivDataType(const UUnivMeasData& data);
    static UMeasValue* CreateMeasValueForData(const UUnivMeasData& data, int32_t n_value_type);
    static UMeasValue* CreateCommMeasValue(const UUnivMeasData& data);
    static UMeasValue* CreateHRMeasValue(const UUnivMeasData& data);
    static UMeasValue* CreateOBMeasValue(const UUnivMeasData& data);
    static int32_t GetRangeFlag(int32_t n_item_id, float f_value, int32_t n_unit, UDataStrategyBase* p_strategy,
                                UMeasValidRange& range);
};
