/*
 * Turns the follicle curves of each breast-independent side, 1 or 2, into a chart description of
 * control groups and drawable elements. The curves are fetched from the provider at construction;
 * each request then measures their extent, loads the layout, computes the axes and adds the
 * curves. That order matters, because the scales, origin and plot corners are members that each
 * step leaves for the next. Without a provider the chart requests return and leave the output
 * untouched.
 */
#include "UFLCDataHandler.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UFLCGraphDataProvider.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasReportData.h"
#include "UPersistDAGData.h"
#include "UStrConvertor.h"
#include "UTrendAxisTools.h"
#include "UTrendText.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kSideGroup = 0;
constexpr int32_t kItemGroup = 1;
constexpr int32_t kLegendGroup = 2;
constexpr int32_t kButtonGroup = 3;
// Axes and curves share one element map. Curves take the keys from 1 upwards, so the axis keys
// stay free for up to 30 curves.
constexpr int32_t kXAxisKey = 31;
constexpr int32_t kYAxisKey = 32;
constexpr int32_t kDays = 32;
constexpr int32_t kLegendItems = 20;
constexpr const char* kUnknownColour = "#F58181";
constexpr const char* kUnindexedColour = "#aaaaaa";

bool NearZero(double d_value) { return std::fabs(d_value) <= 1e-6; }

FLC_CONTROL_GROUP Group(int32_t x, int32_t y, int32_t w, int32_t h)
{
    FLC_CONTROL_GROUP group;
    group.x = x;
    group.y = y;
    group.w = w;
    group.h = h;
    return group;
}

FLC_CONTROL_ITEM Item(int32_t x, int32_t y, int32_t w, int32_t h, std::string str_text, bool b_enabled)
{
    FLC_CONTROL_ITEM item;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.text = std::move(str_text);
    item.enabled = b_enabled;
    return item;
}

// The item's measurement definition, reported as "pItem" when it has none.
const UBaseMeasItemDefEx* ItemDefinition(int32_t n_item_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UPersistDAGData* p_node = p_defs->SearchNode(n_item_id);
    const UBaseMeasItemDefEx* p_item = nullptr;
    // The node type is checked before the item lookup, so an id of another kind of node is
    // reported and gives null, which the caller has to handle.
    if (p_node != nullptr && p_node->GetNodeType() >= 20 && p_node->GetNodeType() <= 27)
        p_item = p_defs->GetItemById(n_item_id);
    if (p_item == nullptr)
        UException::Assert("pItem", "", __FILE__, __LINE__);
    return p_item;
}
} // namespace

UFLCDataHandler::UFLCDataHandler()
{
    InitCurveColorMap(m_mapColours);
    m_pManager = GetCurrentReportDataManager();
    // The provider reads the report's store: it needs both the open store and
    // the report data manager.
    if (UMeasDataManager::Instance()->GetCurMeasDB() != nullptr && m_pManager != nullptr)
        m_pProvider = std::make_unique<UFLCGraphDataProvider>(m_pManager);
    InitFLCData();
}

UFLCDataHandler::~UFLCDataHandler() = default;

// Takes ownership of both trees and releases the earlier ones, so node pointers handed out by
// GetFLCItemList end here. The two arguments must not be the same tree, as each holder would
// delete it.
void UFLCDataHandler::SetReportTrees(UMeasReportData* p_tree1, UMeasReportData* p_tree2)
{
    m_pReportTree1.reset(p_tree1);
    m_pReportTree2.reset(p_tree2);
}

// Each side is read into a fresh map and moved in, so curves from an earlier load are replaced,
// not merged. Afterwards both sides have an entry, even if it is empty.
void UFLCDataHandler::InitFLCData()
{
    if (!m_pProvider)
        return;
    for (const int32_t n_side : {1, 2})
    {
        std::map<int32_t, UFLCCurveData> map_curves;
        m_pProvider->GetSideFollicleCurves(n_side, map_curves);
        m_mapSideCurves[n_side] = std::move(map_curves);
        m_mapSidePoints[n_side].clear();
    }
}

// Only curves of the size item count; a side with volume curves alone does not make this true. The
// lookups use find so that asking adds no empty entries.
bool UFLCDataHandler::HasFLCData()
{
    for (const int32_t n_side : {1, 2})
    {
        auto it_side = m_mapSideCurves.find(n_side);
        if (it_side == m_mapSideCurves.end())
            continue;
        auto it_item = it_side->second.find(UFLCGraphDataProvider::s_nSizeItem);
        if (it_item != it_side->second.end() && !it_item->second.curves.empty())
            return true;
    }
    return false;
}

// Looks at the direct children only and appends to the list without clearing it. Any side other
// than 2 is taken as left.
void UFLCDataHandler::FilterItemsBySide(const UMeasReportData* p_tree, int n_side, std::vector<UMeasReportData*>& vec_out)
{
    if (p_tree == nullptr)
        return;
    const char* sz_side = n_side == 2 ? "right" : "left";
    for (UMeasReportData* p_node : p_tree->GetSubItemList())
        if (p_node != nullptr && p_node->GetProperty("LeftRightProp") == sz_side)
            vec_out.push_back(p_node);
}

// Entries of the second tree come before those of the first. The pointers still belong to the
// trees.
void UFLCDataHandler::GetFLCItemList(std::vector<UMeasReportData*>& vec_out, int n_side)
{
    vec_out.clear();
    const int n_used = n_side == 2 ? 2 : 1;
    FilterItemsBySide(m_pReportTree2.get(), n_used, vec_out);
    FilterItemsBySide(m_pReportTree1.get(), n_used, vec_out);
}

void UFLCDataHandler::GetFLCCurveInfo(FLC_CURVE_ITEM_INFO* p_out, int n_side, int n_item_id)
{
    // The x axis starts at the LMP day, so without a valid LMP there is nothing to draw against.
    if (p_out == nullptr || !m_pProvider || !m_pProvider->GetLMP().IsValid())
        return;
    std::vector<std::string> vec_names;
    std::vector<int32_t> vec_ids;
    for (const int32_t n_id : {UFLCGraphDataProvider::s_nSizeItem, UFLCGraphDataProvider::s_nVolumeItem})
    {
        if (const UBaseMeasItemDefEx* p_item = ItemDefinition(n_id))
        {
            vec_names.push_back(p_item->GetCaption());
            vec_ids.push_back(n_id);
        }
    }
    if (vec_names.size() != vec_ids.size())
        UException::Assert("yAxisInfo.m_vtItem.size() == yAxisInfo.m_vtItemId.size()", "", __FILE__, __LINE__);
    // An unknown side falls back to 1. Both sides have an entry whenever the provider exists, so
    // the lookup below does not insert one.
    if (m_mapSideCurves.count(n_side) == 0)
        n_side = 1;
    const std::map<int32_t, UFLCCurveData>& map_curves = m_mapSideCurves[n_side];
    // An item without curves data falls back to the size item. If that is missing or empty too,
    // the method returns before it writes to the output.
    if (map_curves.count(n_item_id) == 0)
        n_item_id = UFLCGraphDataProvider::s_nSizeItem;
    auto it_curves = map_curves.find(n_item_id);
    if (it_curves == map_curves.end() || it_curves->second.curves.empty())
        return;
    const UFLCCurveData& curve_data = it_curves->second;
    FLC_CONTROL_GROUP& items = p_out->groups[kItemGroup] = Group(20, 10, 100, 34);
    items.names = vec_names;
    items.ids = vec_ids;
    // Searches with the id after the fallback, so the caption names the item that is really drawn
    // and not the one asked for.
    auto it_name = std::find(vec_ids.begin(), vec_ids.end(), n_item_id);
    if (it_name != vec_ids.end())
        items.caption = vec_names[static_cast<size_t>(it_name - vec_ids.begin())];
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    m_strYAxisTitle = p_item != nullptr ? UUnitConverter::GetUnitName(p_item->GetUserUnit()) : "";
    GetFLCDataExtent(curve_data.curves);
    LoadFLCLayout(p_out);
    CalcFLCAxes(p_out);
    AddFLCCurves(curve_data, p_out);
    AddFLCLegend(curve_data, p_out);
    AddFLCButtons(p_out, n_item_id == UFLCGraphDataProvider::s_nSizeItem);
}

// Draws the single point list of the side, with a side selector but no legend or buttons. The
// curve data carries no indexes, so the curve gets the unindexed colour. The axis title is cleared
// because the member may still hold the unit of an earlier curve request.
void UFLCDataHandler::GetFLCTableInfo(FLC_CURVE_ITEM_INFO* p_out, int n_side)
{
    if (p_out == nullptr || !m_pProvider)
        return;
    const int n_used = n_side == 2 ? 2 : 1;
    FLC_CONTROL_GROUP& sides = p_out->groups[kSideGroup] = Group(500, 0, 120, 34);
    sides.names = {"Left", "Right"};
    sides.ids = {1, 2};
    sides.caption = n_used == 2 ? "Right" : "Left";
    m_strYAxisTitle.clear();
    UFLCCurveData curve_data;
    curve_data.curves.push_back(m_mapSidePoints[n_used]);
    GetFLCDataExtent(curve_data.curves);
    LoadFLCLayout(p_out);
    CalcFLCAxes(p_out);
    AddFLCCurves(curve_data, p_out);
}

// Without a layout callback the plot corners and offsets keep their previous values and the
// output's position and size are not written.
void UFLCDataHandler::LoadFLCLayout(FLC_CURVE_ITEM_INFO* p_out)
{
    if (!m_fnLayout)
        return;
    TREND_LAYOUT_STYLE style;
    m_fnLayout(0, &style);
    m_PlotTopLeft = style.plotTopLeft;
    m_PlotBottomRight = style.plotBottomRight;
    m_OriginOffset = style.originOffset;
    m_AreaBottomRight = style.areaBottomRight;
    p_out->x = style.itemPos.GetX();
    p_out->y = style.itemPos.GetY();
    p_out->width = style.itemWidth;
    p_out->height = style.itemHeight;
}

void UFLCDataHandler::GetFLCDataExtent(const std::vector<std::vector<FloatPoint>>& vec_curves)
{
    UTrendAxisTools::CurveExtent(vec_curves, m_dXMax, m_dXOrigin, m_dYMax, m_dYMin);
}

// Tries 1, 2 and 5 times a power of ten, from the decade below the span upwards, and takes the
// first step that divides it into 3 to 7 parts. For a span of 24, step 1 gives 24 parts, 2 gives
// 12 and 5 gives 5, so the result is step 5, power 0, count 5. On failure the outputs keep the
// caller's values.
void UFLCDataHandler::CalcFLCAxisStep(float f_span, float& f_step, int32_t& n_power, int32_t& n_count)
{
    // A span of equal ends has no logarithm: the axis keeps its step.
    if (!(f_span > 0.0f) || !std::isfinite(f_span))
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    // floor and not a plain cast, because the logarithm is negative below 1. A span of 0.13 gives
    // -1 and finds step 0.02 with 7 parts; a cast would give 0, and the first candidate, 0.1,
    // would already yield only 2.
    const int32_t n_exponent = static_cast<int32_t>(std::floor(std::log10(f_span)));
    for (int32_t n_candidate = n_exponent - 1; n_candidate <= n_exponent; ++n_candidate)
    {
        for (const float f_multiplier : {1.0f, 2.0f, 5.0f})
        {
            const float f_candidate = f_multiplier * std::pow(10.0f, static_cast<float>(n_candidate));
            const int32_t n_steps = static_cast<int32_t>(std::ceil(f_span / f_candidate));
            if (n_steps < 3)
            {
                UException::Assert("yStepNum >= 3", "", __FILE__, __LINE__);
                continue;
            }
            if (n_steps <= 7)
            {
                f_step = f_candidate;
                n_power = n_candidate;
                n_count = n_steps;
                return;
            }
        }
    }
    UException::Assert("false", "", __FILE__, __LINE__);
}

// Example with values from 11.4 to 34.2: the first pass finds step 5 and power 0, the ends are
// rounded to 11 and 35, and the second pass finds 5 steps of 5. The maximum becomes 36, the base
// 6, and the scale covers 7 steps, or 35 units.
void UFLCDataHandler::CalcFLCAxes(FLC_CURVE_ITEM_INFO* p_out)
{
    // Replaces the x origin found by GetFLCDataExtent, so that points, ticks and date labels all
    // count days from the LMP.
    m_dXOrigin = m_pProvider->GetLMP().GetJulian();
    // Equal ends would give a span of zero, which has no step. A single value of 12.3 is widened
    // to the range 11 to 13.
    if (std::fabs(m_dYMax - m_dYMin) <= 1e-10)
    {
        m_dYMin = static_cast<int>(m_dYMin) - 1;
        m_dYMax = static_cast<int>(m_dYMax) + 1;
    }
    float f_step = 0.0f;
    int32_t n_power = 0;
    int32_t n_count = 0;
    CalcFLCAxisStep(static_cast<float>(m_dYMax - m_dYMin), f_step, n_power, n_count);
    const double d_power = std::pow(10.0, n_power);
    m_dYMax = static_cast<int>(std::ceil(m_dYMax / d_power)) * d_power;
    m_dYMin = static_cast<int>(std::floor(m_dYMin / d_power)) * d_power;
    // Rounding the ends outwards may have widened the span, so step and count are computed again
    // before the maximum is set from them.
    CalcFLCAxisStep(static_cast<float>(m_dYMax - m_dYMin), f_step, n_power, n_count);
    m_dYMax = n_count * f_step + m_dYMin;
    // Leaves one step of room below the data but never goes under zero: a minimum of 3 with step 5
    // gives a base of 0.
    m_dYBase = std::max(0.0, m_dYMin - f_step);
    // The two extra steps are the room below and above the data. The curves use the same base and
    // scale as the ticks, so both have to change together.
    const float f_span = static_cast<float>(n_count + 2) * f_step;
    if (!NearZero(f_span))
        m_fPixelsPerY = static_cast<float>((m_PlotBottomRight.GetY() - m_PlotTopLeft.GetY()) * 0.9 / f_span);
    m_fPixelsPerDay = static_cast<float>((m_PlotBottomRight.GetX() - m_PlotTopLeft.GetX()) * 0.9 / kDays);
    AddFLCYAxis(p_out, f_step, n_power, n_count + 2);
    AddFLCXAxis(p_out);
}

UTrendAxisTools::Frame UFLCDataHandler::Frame() const
{
    return {m_PlotTopLeft.GetX(), m_PlotBottomRight.GetY(), m_OriginOffset.GetX(), m_OriginOffset.GetY()};
}

void UFLCDataHandler::AddFLCYAxis(FLC_CURVE_ITEM_INFO* p_out, float f_step, int32_t n_power, int32_t n_count)
{
    // The step is still zero when CalcFLCAxisStep found none; the chart then has no y axis
    // element.
    if (std::fabs(f_step) <= 1e-6f)
        return;
    TREND_CURVE_ELEMENT& axis = p_out->elements[kYAxisKey];
    UTrendAxisTools::FertilityValueTicks(f_step, n_power, n_count, m_dYBase, m_fPixelsPerY, Frame(),
                                         m_PlotTopLeft.GetX(), axis.points, axis.labels);
    // A unit name of the converter, UTF-8 already.
    axis.title = m_strYAxisTitle;
    axis.kind = "line curve";
    axis.series = 0;
}

// Gives one entry per tick, 33 in all, with "null" where no date is shown. Dates appear at days 1,
// 6, 11, 16, 21, 26 and 31 after the LMP; day 0 gives -1 % 5 = -1 and stays unlabelled. The loop
// must cover the same days as AddFLCXAxis, or labels and ticks no longer pair up.
std::string UFLCDataHandler::GetFLCDateLabels() const
{
    std::vector<std::string> vec_labels;
    for (int32_t i = 0; i <= kDays; ++i)
    {
        if ((i - 1) % 5 != 0)
        {
            vec_labels.emplace_back("null");
            continue;
        }
        const UDate date(static_cast<int>(m_dXOrigin) + i);
        vec_labels.push_back(std::to_string(date.Month()) + "/" + std::to_string(date.Day()));
    }
    return UTrendText::JoinEntries(vec_labels);
}

void UFLCDataHandler::AddFLCXAxis(FLC_CURVE_ITEM_INFO* p_out)
{
    std::vector<std::string> vec_points;
    for (int32_t i = 0; i <= kDays; ++i)
    {
        // The day offset is cut to whole pixels before the plot's left edge is added: at 14.4
        // pixels per day, tick 3 lies 43 pixels from the edge.
        const int16_t n_x = static_cast<int16_t>(static_cast<int>(std::trunc(static_cast<float>(i) * m_fPixelsPerDay)) +
                                                 m_PlotTopLeft.GetX() - m_OriginOffset.GetX());
        vec_points.push_back(UTrendText::PointEntry(n_x, m_PlotBottomRight.GetY() - m_OriginOffset.GetY()));
    }
    p_out->elements[kXAxisKey] = UTrendAxisTools::XAxisElement(UTrendText::JoinEntries(vec_points), UTrendText::Translate("Date(mm/dd)"), GetFLCDateLabels());
}

// An empty curve is skipped but keeps its index, so key, colour, caption and series of the later
// curves still match the curve data.
void UFLCDataHandler::AddFLCCurves(const UFLCCurveData& curve_data, FLC_CURVE_ITEM_INFO* p_out)
{
    for (size_t n = 0; n < curve_data.curves.size(); ++n)
    {
        const std::vector<FloatPoint>& vec_curve = curve_data.curves[n];
        if (vec_curve.empty())
            continue;
        TREND_CURVE_ELEMENT& curve = p_out->elements[static_cast<int32_t>(n) + 1];
        curve.points =
            UTrendAxisTools::PixelPoints(vec_curve, m_dXOrigin, m_fPixelsPerDay, m_dYBase, m_fPixelsPerY, Frame());
        // A single point cannot form a line and is drawn as a scatter point.
        curve.kind = vec_curve.size() >= 2 ? "trend point" : "scatter point";
        // A curve with an index missing from the colour map gets a different fallback colour from
        // one that has no index at all.
        if (n < curve_data.indexes.size())
        {
            auto it = m_mapColours.find(curve_data.indexes[n]);
            curve.colour = it != m_mapColours.end() ? it->second : kUnknownColour;
        }
        else
            curve.colour = kUnindexedColour;
        if (n < curve_data.captions.size())
            curve.labels = curve_data.captions[n];
        curve.series = static_cast<int32_t>(n);
    }
}

// Lays out 20 numbered entries in two rows of ten, 52 pixels apart. Entry i = 13 lies at 52 * 13 -
// 520 = 156, directly below i = 3. Only entries with a caption in the curve data are enabled, and
// the rest are still listed.
void UFLCDataHandler::AddFLCLegend(const UFLCCurveData& curve_data, FLC_CURVE_ITEM_INFO* p_out) const
{
    FLC_CONTROL_GROUP& legend = p_out->groups[kLegendGroup] = Group(0, 0, 0, 0);
    for (int32_t i = 0; i < kLegendItems; ++i)
    {
        const bool b_first_row = i < 10;
        const int32_t n_x = m_PlotTopLeft.GetX() + 52 * i - (b_first_row ? 0 : 520);
        const int32_t n_y = m_AreaBottomRight.GetY() - (b_first_row ? 130 : 90);
        legend.items.push_back(
            Item(n_x, n_y, 34, 34, std::to_string(i + 1), static_cast<size_t>(i) < curve_data.captions.size()));
    }
}

// Printing is enabled only while the size item is shown, as decided by the caller after its
// fallback; the reference line button is always added disabled.
void UFLCDataHandler::AddFLCButtons(FLC_CURVE_ITEM_INFO* p_out, bool b_print_enabled)
{
    FLC_CONTROL_GROUP& buttons = p_out->groups[kButtonGroup] = Group(0, 0, 0, 0);
    buttons.items = {Item(200, 10, 120, 34, UTrendText::Translate("Print"), b_print_enabled),
                     Item(300, 10, 200, 34, UTrendText::Translate("Date Ref. Line"), false)};
}
