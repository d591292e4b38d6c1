#include "UMeasDBDataParser.h"

#include "UException.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UMeasPresetInfoAccessor.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// Values closer than this count as equal when the extremes are sought.
constexpr double kTolerance = 1e-6;

// The item whose distance is shown without sign whatever the unit.
constexpr std::int32_t kUnsignedDistanceItem = 114859;
constexpr UnitCategoryType kVelocityCategory = 5000;
constexpr UnitCategoryType kSignedCategory = 19000;

bool IsNumericType(std::int32_t n_value_type)
{
    return n_value_type == 0 || n_value_type == 1 || n_value_type == 7 || n_value_type == 13;
}

bool IsArrayOrTextType(std::int32_t n_value_type)
{
    return n_value_type == 2 || n_value_type == 3 || n_value_type == 4 || n_value_type == 15;
}

// Whether the item's values are compared and averaged without their sign:
// always for the pelvic floor bladder distance, and for velocities (and the
// signed category) when the host shows them without sign.
bool UsesAbsoluteValues(std::int32_t n_item_id, std::int32_t n_unit)
{
    if (UMeasDefFacade::IsPelvicBSDResult(n_item_id))
        return true;
    const UnitCategoryType e_category = UUnitConverter::GetUnitCatType(n_unit);
    if (e_category != kVelocityCategory && e_category != kSignedCategory && n_item_id != kUnsignedDistanceItem)
        return false;
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr && p_accessor->IsShowVelocityABS();
}

// A chosen stored row as the final value: the row itself, with its own
// controller among the controllers it was made from.
void TakeRow(UMeasDBData& data, const UMeasDBData& row)
{
    data = row;
    data.AddSubGuid(row.GetGUID());
}
} // namespace

bool UMeasDBDataParser::GetFinalData(UMeasDBData& data, const std::vector<UMeasDBData>& vec_rows,
                                     UMeasMeanMethod e_method)
{
    if (vec_rows.empty())
        return false;
    const std::int32_t n_value_type = vec_rows.front().GetValueType();
    if (IsNumericType(n_value_type))
        return ParseFloatData(data, vec_rows, e_method);
    if (IsArrayOrTextType(n_value_type))
        return ParseArrayData(data, vec_rows, e_method);
    ZUF_ASSERT(false);
    return false;
}

bool UMeasDBDataParser::IsLatestTheLastRow(std::int32_t n_first_value_type)
{
    return IsNumericType(n_first_value_type);
}

bool UMeasDBDataParser::ParseFloatData(UMeasDBData& data, const std::vector<UMeasDBData>& vec_rows,
                                       UMeasMeanMethod e_method)
{
    if (vec_rows.empty())
        return false;
    const UMeasDBData& first = vec_rows.front();
    const std::int32_t n_item_id = first.GetItemId();
    const std::string& str_qualifier = first.GetQualifier();
    const std::int32_t n_unit = first.GetUnit();
    const bool b_absolute = UsesAbsoluteValues(n_item_id, n_unit);

    // The average record: it names no controller of its own, only those of
    // the values it was made from.
    UMeasDBData average;
    average.SetItemId(n_item_id);
    average.SetQualifier(str_qualifier);
    average.SetIndex(-1);
    average.SetValueType(MeasDB_Reset_ValueType);
    average.SetUnit(n_unit);
    average.SetScanMode(first.GetScanMode());
    average.SetEdited(0);

    double d_first = first.GetFloatValue();
    if (b_absolute)
        d_first = std::fabs(d_first);
    // The first value bounds the extremes whatever its valid state; only
    // values in range are averaged or may move an extreme.
    double d_min = d_first;
    double d_max = d_first;
    std::size_t n_min_at = 0;
    std::size_t n_max_at = 0;
    std::size_t n_latest_at = 0;
    double d_sum = 0;
    std::int32_t n_count = 0;
    if (first.ValueInRange())
    {
        d_sum = d_first;
        n_count = 1;
        average.AddSubGuid(first.GetGUID());
    }
    for (auto iter = vec_rows.begin() + 1; iter != vec_rows.end(); ++iter)
    {
        ZUF_ASSERT(n_item_id == iter->GetItemId());
        ZUF_ASSERT(str_qualifier == iter->GetQualifier());
        if (!iter->IsRawData())
            continue;
        const std::size_t n_at = static_cast<std::size_t>(iter - vec_rows.begin());
        n_latest_at = n_at;
        double d_value = UUnitConverter::Convert(iter->GetUnit(), iter->GetFloatValue(), n_unit);
        if (b_absolute)
            d_value = std::fabs(d_value);
        if (!iter->ValueInRange())
            continue;
        average.AddSubGuid(iter->GetGUID());
        d_sum += d_value;
        ++n_count;
        // Equal values move an extreme to the later row.
        if (d_value < d_min + kTolerance)
        {
            d_min = d_value;
            n_min_at = n_at;
        }
        if (d_value > d_max - kTolerance)
        {
            d_max = d_value;
            n_max_at = n_at;
        }
    }
    if (n_count > 0)
    {
        average.SetValidFlag(MEAS_DATA_IN_RANGE);
        average.SetValueStr(UStrConvertor::fToChar2(d_sum / n_count, 7));
    }
    else
    {
        average.SetValidFlag(MEAS_DATA_NO_VALUE);
        average.SetValueStr(std::string());
    }

    switch (e_method)
    {
    case MEAN_USE_LATEST: TakeRow(data, vec_rows[n_latest_at]); break;
    case MEAN_USE_AVERAGE: data = std::move(average); break;
    case MEAN_USE_MAX: TakeRow(data, vec_rows[n_max_at]); break;
    case MEAN_USE_MIN: TakeRow(data, vec_rows[n_min_at]); break;
    default: ZUF_ASSERT(false); break;
    }
    return true;
}

bool UMeasDBDataParser::ParseArrayData(UMeasDBData& data, const std::vector<UMeasDBData>& vec_rows,
                                       UMeasMeanMethod /*e_method*/)
{
    if (vec_rows.empty())
        return false;
    // The row at the position the last row's index names: the last row
    // while the indices run 0, 1, 2 ... in order. An index that names no
    // position of the list (the indices have a gap) takes the last row, the
    // latest value.
    const std::int32_t n_position = vec_rows.back().GetIndex();
    const bool b_in_list = n_position >= 0 && static_cast<std::size_t>(n_position) < vec_rows.size();
    TakeRow(data, b_in_list ? vec_rows[static_cast<std::size_t>(n_position)] : vec_rows.back());
    return true;
}
