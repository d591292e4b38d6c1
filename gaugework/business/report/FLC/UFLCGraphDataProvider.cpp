/*
 * Builds the follicle size and volume curves of one side from the patient's exams. The constructor
 * fixes the last menstrual period once, and GetItemValues later cuts every value list to the cycle
 * window with it. GetSideFollicleCurves asks GetItemValues for three items at twenty positions,
 * files the answers in a table by exam series and position, then reads the table back position by
 * position. ToDayAveragePoints turns each position's values into one point per day. The number
 * item goes through the table as well but gets no curve of its own.
 */
#include "UFLCGraphDataProvider.h"

#include "UBaseMeasItemDefEx.h"
#include "UDBMeasManage.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UIVFGraphDataProvider.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UPersistDAGData.h"
#include "UReportDataManagerV2.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// PositionQualifier uses this value twice, to ask for the list of position properties and as the
// position category of the qualifier, so both uses have to change together.
constexpr int32_t kFolliclePositions = 32;
constexpr int32_t kMeanMethodAverage = 1;
constexpr const char* kPalette[UFLCGraphDataProvider::s_nPositions] = {
    "#E2246B", "#624101", "#FBCE00", "#EB6100", "#F58181", "#36DD00", "#78AFFF", "#0040FF", "#FF0000", "#7C40FF",
    "#AF7228", "#A7569B", "#67EAFF", "#00C082", "#8D2222", "#B0EE1A", "#F955CF", "#5D7979", "#8C81CA", "#6EFCAB"};

// Accepts node types 20 to 27 and rejects null, so a failed SearchNode can be passed in directly.
// GetSideFollicleCurves asks for the item definition only after this check.
bool IsMeasurementItemNode(const UPersistDAGData* p_node)
{
    return p_node != nullptr && p_node->GetNodeType() >= 20 && p_node->GetNodeType() <= 27;
}

// Marks a place in the table that no value has filled. GetSideFollicleCurves recognises it by the
// series index -1 and leaves it out of the curve.
UReportHistValue Placeholder()
{
    UReportHistValue value;
    value.m_nId = -1;
    value.m_nSeriesIndex = -1;
    return value;
}
} // namespace

void InitCurveColorMap(std::map<int32_t, std::string>& map_colours)
{
    if (!map_colours.empty())
        return;
    for (int32_t n_key = 0; n_key < UFLCGraphDataProvider::s_nPositions; ++n_key)
        map_colours[n_key] = kPalette[n_key];
}

UFLCGraphDataProvider::UFLCGraphDataProvider(UReportDataManagerV2* p_manager) : m_pManager(p_manager)
{
    UDBMeasManage* p_store = p_manager != nullptr ? p_manager->GetDBMeasManage() : nullptr;
    if (p_store == nullptr)
        return;
    // A stored date of -1 means that there is none; m_LMP then stays default constructed, and
    // GetItemValues still hands it to KeepCycleValues.
    const int32_t n_lmp = p_store->GetPatientInfo().m_nGenLMPDate;
    if (n_lmp != -1)
        m_LMP = UDateConvertor::int_to_date(n_lmp);
}

std::string UFLCGraphDataProvider::PositionQualifier(int32_t n_side, int32_t n_position)
{
    std::vector<int> vec_properties;
    UMeasQualInfoWrapper::GetValiablePositionProperties(kFolliclePositions, vec_properties);
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    qualifier.SetValueByCategory(QUAL_POSITION, kFolliclePositions);
    // The remainder keeps the index inside the list when it is shorter than the twenty positions:
    // with 8 properties, position 9 takes entry 9 % 8 = 1. An empty list gives -1 and avoids a
    // division by zero.
    qualifier.SetPositionPropertyQualifier(
        vec_properties.empty() ? -1 : vec_properties[static_cast<size_t>(n_position) % vec_properties.size()]);
    return qualifier.GetQualifier();
}

void UFLCGraphDataProvider::GetItemValues(const std::string& str_qualifier, int32_t n_item_id,
                                          std::vector<UReportHistValue>& vec_values)
{
    // The report's store as it is now: the report may have moved to another
    // exam since the provider was made.
    UDBMeasManage* p_store = m_pManager != nullptr ? m_pManager->GetDBMeasManage() : nullptr;
    vec_values = UIVFGraphDataProvider::HostItemValues(m_pManager, p_store, str_qualifier, n_item_id);
    if (p_store != nullptr)
        AddOpenExamValue(vec_values, n_item_id, str_qualifier);
    // The window is applied last, so the open exam's value has to pass it just like the values
    // from the host.
    KeepCycleValues(vec_values, m_LMP);
}

void UFLCGraphDataProvider::AddOpenExamValue(std::vector<UReportHistValue>& vec_values, int32_t n_item_id,
                                             const std::string& str_qualifier)
{
    UDBMeasManage* p_store = m_pManager->GetDBMeasManage();
    UMeasQualifier qualifier(str_qualifier);
    qualifier.ParseQualifierString();
    UMeasDBData record;
    // A record that is not found or has an empty text adds nothing, so an item not measured in the
    // open exam leaves the list as the host gave it.
    if (!p_store->GetDataByMethod(record, n_item_id, &qualifier, static_cast<UMeasMeanMethod>(kMeanMethodAverage)) ||
        record.GetValueStr().empty())
        return;
    UReportHistValue value = UReportHistValue::FromOpenStore(record, p_store->GetPatientInfo());
    value.m_strText = record.GetValueStr();
    vec_values.insert(vec_values.begin(), value);
}

// Averages in two steps: each value is converted and rounded first, then the rounded values of a
// day are averaged, and the mean is not rounded again. With one decimal, 12.34 and 12.36 become
// 12.3 and 12.4, and the day's point is 12.35.
void UFLCGraphDataProvider::ToDayAveragePoints(const std::vector<UReportHistValue>& vec_values,
                                               std::vector<FloatPoint>& vec_points, int32_t n_unit)
{
    vec_points.clear();
    const double d_scale = std::pow(10.0, UUnitConverter::GetUnitDigits(static_cast<UnitType>(n_unit)));
    // Day -> (sum, count), ascending by day.
    std::map<int32_t, std::pair<double, int>> map_days;
    for (const UReportHistValue& value : vec_values)
    {
        const float f_value = UUnitConverter::Convert(static_cast<UnitType>(value.m_nUnit),
                                                      static_cast<float>(value.m_dValue), static_cast<UnitType>(n_unit));
        // Adding 0.5 before cutting off the fraction rounds a positive value to the nearest step:
        // with a scale of 10, 12.36 gives 123.6 + 0.5 = 124.1, then 124, then 12.4.
        const float f_rounded = static_cast<float>(std::trunc(f_value * d_scale + 0.5) / d_scale);
        // A day seen for the first time starts at sum 0 and count 0, because the map
        // value-initialises a new entry.
        auto& [d_sum, n_count] = map_days[value.ExamDay()];
        d_sum += f_rounded;
        ++n_count;
    }
    // An entry exists only if a value was added to it, so the count is at least 1 and the division
    // holds. The map order also delivers the points by ascending day.
    for (const auto& [n_day, sum_count] : map_days)
        vec_points.push_back({static_cast<float>(n_day), static_cast<float>(sum_count.first / sum_count.second)});
}

void UFLCGraphDataProvider::GetSideFollicleCurves(int32_t n_side, std::map<int32_t, UFLCCurveData>& map_out)
{
    // Series index -> position -> the values of the three items there.
    using Places = std::array<UReportHistValue, 3>;
    std::map<int32_t, std::map<int32_t, Places>> map_table;
    const int32_t n_items[3] = {s_nNumberItem, s_nSizeItem, s_nVolumeItem};
    // Highest position at which any of the three items has a value, the number item included; it
    // bounds the curve loop below.
    int32_t n_max_position = 0;
    for (int32_t i = 0; i < 3; ++i)
    {
        for (int32_t n_position = 0; n_position < s_nPositions; ++n_position)
        {
            std::vector<UReportHistValue> vec_values;
            GetItemValues(PositionQualifier(n_side, n_position), n_items[i], vec_values);
            for (const UReportHistValue& value : vec_values)
            {
                auto& map_positions = map_table[value.m_nSeriesIndex];
                auto it = map_positions.find(n_position);
                if (it == map_positions.end())
                    it = map_positions.emplace(n_position, Places{Placeholder(), Placeholder(), Placeholder()}).first;
                // The item's loop index picks the slot. If one series has several values for the
                // same item and position, the last one in the list stays.
                it->second[static_cast<size_t>(i)] = value;
            }
            if (!vec_values.empty())
                n_max_position = std::max(n_max_position, n_position);
        }
    }
    // Starts at 1 to skip the number item in slot 0.
    for (int32_t i = 1; i < 3; ++i)
    {
        UFLCCurveData curve_data;
        const int32_t n_item_id = n_items[i];
        UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(n_item_id);
        const UBaseMeasItemDefEx* p_item = IsMeasurementItemNode(p_node)
                                               ? UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id)
                                               : nullptr;
        if (p_item == nullptr)
        {
            // Without its definition the item has no unit to draw in: it
            // gets no curves.
            UException::Assert("pItem", "", __FILE__, __LINE__);
            // The empty entry replaces whatever the caller's map held under this id, so no older
            // curves remain there.
            map_out[n_item_id] = curve_data;
            continue;
        }
        for (int32_t n_position = 0; n_position <= n_max_position; ++n_position)
        {
            std::vector<UReportHistValue> vec_values;
            // The table runs by series index, which need not follow the exam dates;
            // ToDayAveragePoints puts the values in day order.
            for (const auto& [n_series, map_positions] : map_table)
            {
                auto it = map_positions.find(n_position);
                // A place of the list that only another item filled holds
                // no value of this one.
                if (it != map_positions.end() && it->second[static_cast<size_t>(i)].m_nSeriesIndex != -1)
                    vec_values.push_back(it->second[static_cast<size_t>(i)]);
            }
            std::vector<FloatPoint> vec_points;
            ToDayAveragePoints(vec_values, vec_points, p_item->GetUserUnit());
            // Skipping before any of the three lists grows keeps them in step. With values at
            // positions 0 and 4 only, the curves have indexes 0 and 4 and captions "1" and "5".
            if (vec_points.empty())
                continue;
            std::stable_sort(vec_points.begin(), vec_points.end(),
                             [](const FloatPoint& a, const FloatPoint& b) { return a.x < b.x; });
            curve_data.curves.push_back(std::move(vec_points));
            curve_data.captions.push_back(std::to_string(n_position + 1));
            curve_data.indexes.push_back(n_position);
        }
        map_out[n_item_id] = curve_data;
    }
}
