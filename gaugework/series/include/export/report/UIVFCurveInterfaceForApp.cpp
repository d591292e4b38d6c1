/*
 * Turns the follicle, uterus and endometrium measurements of one exam into positioned report
 * graphs. The constructor picks the exam's store, reads the LMP and builds the graph list once
 * through the data provider. GetIVFCurveInfo then takes the graphs one by one: it measures the
 * extent, asks the layout callback for the rectangle, chooses axis steps and pixel scales, and
 * writes axes and curves as text into a new item. Extent, plot corners and scales are members
 * overwritten for each graph, so these steps must run in this order and finish for one graph
 * before the next begins.
 */
#include "UIVFCurveInterfaceForApp.h"

#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UIVFGraphDataProvider.h"
#include "UIVFGraphLists.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UReportDataManagerV2.h"
#include "UStrConvertor.h"
#include "UTrendAxisTools.h"
#include "UTrendText.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
// The axes share the item's elements with the curves, which take the keys from 0 upwards. Both
// axis keys must stay above the highest curve index; a follicle graph has at most four curves,
// keys 0 to 3.
constexpr int32_t kXAxisKey = 5;
constexpr int32_t kYAxisKey = 6;
// Upper limit for the steps drawn along the x axis, applied after two spare steps are added to the
// computed count.
constexpr int32_t kMaxXTicks = 7;

bool NearZero(double d_value) { return std::fabs(d_value) <= 1e-6; }

} // namespace

UIVFCurveInterfaceForApp::UIVFCurveInterfaceForApp(UReportDataManagerV2* p_manager) : m_pManager(p_manager)
{
    // The order matters: the indexes are needed to find the exam, the exam's store to read the
    // LMP, and both the provider and the LMP to build the graphs. With a null manager only the
    // default x range is set and the graph list stays empty.
    InitIVFCurveItem();
    if (p_manager == nullptr)
        return;
    InitBasicPatInfo();
    InitExamData();
    InitRptDataProvider();
    InitLMPValue();
    GetSourceTrendData();
}

UIVFCurveInterfaceForApp::~UIVFCurveInterfaceForApp() = default;

void UIVFCurveInterfaceForApp::InitIVFCurveItem()
{
    // Days 0 to 31 after the LMP. As the range is fixed, the x extent of the measured points does
    // not affect the axis.
    m_bXRangeFixed = true;
    m_nXRangeMin = 0;
    m_nXRangeMax = 31;
}

void UIVFCurveInterfaceForApp::InitBasicPatInfo()
{
    // This method is public and can be called again; it refreshes only the indexes and reloads
    // neither the store nor the graphs.
    if (m_pManager == nullptr)
        return;
    m_nFetus = m_pManager->GetCurFetus();
    m_nPatientIndex = m_pManager->GetPatientIndex();
    m_nStudyIndex = m_pManager->GetStudyIndex();
    m_nSeriesIndex = m_pManager->GetSeriesIndex();
    m_nCurExamIndex = m_pManager->GetCurExamIndex();
}

void UIVFCurveInterfaceForApp::InitExamData()
{
    // Must come before the branch below, because the history path finds its file through the exam
    // index in m_PatientInfo.
    if (UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_host->GetPatientInfo(m_nPatientIndex, m_nStudyIndex, m_nSeriesIndex, &m_PatientInfo);
    // Equal indexes mean the report shows the exam now being measured, whose data are in the live
    // store; another exam is loaded from its file.
    if (m_pManager->GetCurExamIndex() == m_pManager->GetSeriesIndex())
        InitCurrentDB();
    else
        InitHistoryExamData();
}

void UIVFCurveInterfaceForApp::InitCurrentDB()
{
    // The live store is borrowed from the data manager and not owned here.
    m_pCurrentStore = UMeasDataManager::Instance()->GetCurMeasDB();
    m_pDBInterface = std::make_shared<UDBInterface>(m_pCurrentStore);
}

void UIVFCurveInterfaceForApp::InitHistoryExamData()
{
    // Dropped first, so that the early return below leaves no interface; InitLMPValue then finds
    // none and the LMP stays at -1.
    m_pDBInterface.reset();
    m_pHistoryStore = std::make_shared<UDBMeasManage>(m_PatientInfo);
    std::string str_path;
    if (UMeasReportAccessor* p_host = UMeasReportAccessorMng::Instance()->GetAccessor())
        p_host->GetSeriesMeasFilePath(str_path, m_PatientInfo.m_nExamIndex,
                                      static_cast<UPatientArchives*>(m_pManager->GetPatientArchives()));
    // Loading a missing file would make it: an exam without its file has no
    // store, as one without a path.
    std::error_code error;
    // The overload with an error code does not throw: a path that cannot be examined counts as a
    // missing file.
    if (str_path.empty() || !std::filesystem::is_regular_file(str_path, error))
        return;
    UMeasDBTransfer::LoadMeasData(m_pHistoryStore.get(), str_path.c_str(), true);
    // The interface gets a bare pointer; m_pHistoryStore is the member that keeps the loaded store
    // alive.
    m_pDBInterface = std::make_shared<UDBInterface>(m_pHistoryStore.get());
}

void UIVFCurveInterfaceForApp::InitRptDataProvider()
{
    // The test is on the live store, also when the report shows a history exam.
    if (UMeasDataManager::Instance()->GetCurMeasDB() != nullptr)
        m_pProvider = std::make_shared<UIVFGraphDataProvider>(m_pManager, false);
}

void UIVFCurveInterfaceForApp::InitLMPValue()
{
    if (!m_pDBInterface)
        return;
    UMeasPatientInfoDataDef info;
    m_pDBInterface->GetPatientBasicData(info);
    // -1 stands for no recorded date; m_LMP then keeps its initial -1, which GetPatientLMPValue
    // reports.
    if (info.m_nGenLMPDate != -1)
        m_LMP = UDateConvertor::int_to_date(info.m_nGenLMPDate);
}

void UIVFCurveInterfaceForApp::GetPatientLMPValue(int& n_day) const
{
    n_day = m_LMP.GetJulian() == -1 ? -1 : m_LMP.GetJulian();
}

void UIVFCurveInterfaceForApp::SetXAxisRange(int n_min, int n_max)
{
    // Takes effect at the next GetIVFCurveInfo, as the graph lists do not depend on the axis
    // range.
    m_nXRangeMin = n_min;
    m_nXRangeMax = n_max;
    m_bXRangeFixed = true;
}

void UIVFCurveInterfaceForApp::SetYAxisRange(int n_min, int n_max)
{
    // Replaces the measured y extent for every graph alike, whatever its unit. No method of this
    // class returns to the measured extent.
    m_nYRangeMin = n_min;
    m_nYRangeMax = n_max;
    m_bYRangeFixed = true;
}

void UIVFCurveInterfaceForApp::ClearDataVector()
{
    m_Lists.Clear();
    m_vecAllGraphs.clear();
}

void UIVFCurveInterfaceForApp::GetSourceTrendData()
{
    // Clearing comes before the provider test, so a rebuild without a provider ends with empty
    // lists and not with the former graphs.
    ClearDataVector();
    // Without an open store there is no provider and nothing to show.
    if (!m_pProvider)
        return;
    m_Lists.Build(*m_pProvider, m_LMP);
    // The order of this list is the order of the report: uterus, endometrium, right ovary, left
    // ovary, with manual before automatic graphs on each side. A graph's position here is the
    // number handed to the layout callback, so a change of order moves graphs to other rectangles.
    m_vecAllGraphs = m_Lists.uterus;
    m_vecAllGraphs.insert(m_vecAllGraphs.end(), m_Lists.endometrium.begin(), m_Lists.endometrium.end());
    LayoutIVFCurveData(m_Lists.rightDiameter, m_Lists.rightVolume);
    LayoutIVFCurveData(m_Lists.rightAutoDiameter, m_Lists.rightAutoVolume);
    LayoutIVFCurveData(m_Lists.leftDiameter, m_Lists.leftVolume);
    LayoutIVFCurveData(m_Lists.leftAutoDiameter, m_Lists.leftAutoVolume);
}

void UIVFCurveInterfaceForApp::LayoutIVFCurveData(const GraphList& vec_diameters, const GraphList& vec_volumes)
{
    // Diameter and volume graphs belong together by position, so lists of different length add
    // nothing at all.
    if (vec_diameters.empty() || vec_diameters.size() != vec_volumes.size())
        return;
    for (size_t i = 0; i < vec_diameters.size(); ++i)
    {
        // Each diameter graph is followed by the volume graph of the same follicles: D1, D2 with
        // V1, V2 gives D1, V1, D2, V2.
        m_vecAllGraphs.push_back(vec_diameters[i]);
        m_vecAllGraphs.push_back(vec_volumes[i]);
    }
}

void UIVFCurveInterfaceForApp::GetAllFollicleData(int n_side, GraphList& vec_diameters, GraphList& vec_volumes,
                                                  bool b_automatic)
{
    // Reads the provider anew and appends to the caller's lists without clearing them; the lists
    // kept in m_Lists do not change. Side 1 is left, 2 is right.
    if (m_pProvider)
        UIVFGraphLists::CollectFollicleGraphs(*m_pProvider, m_LMP, n_side, vec_diameters, vec_volumes, b_automatic);
}

UIVFCurveInterfaceForApp::GraphList UIVFCurveInterfaceForApp::Pagination(int n_page, int n_page_size,
                                                                        const GraphList& vec_graphs)
{
    // A page size of 0 would divide by zero, a page below 1 or past the end
    // would start outside the list: such pages are empty.
    if (n_page < 1 || n_page_size < 1)
        return {};
    const size_t n_size = static_cast<size_t>(n_page_size);
    // When one page can hold the whole list, the page number no longer matters.
    if (n_size >= vec_graphs.size())
        return vec_graphs;
    // With 10 graphs and 4 a page, page 3 starts at index 8 and its end is cut from 12 to 10,
    // which gives two graphs.
    const size_t n_first = (static_cast<size_t>(n_page) - 1) * n_size;
    if (n_first >= vec_graphs.size())
        return {};
    const size_t n_last = std::min(vec_graphs.size(), n_first + n_size);
    return GraphList(vec_graphs.begin() + static_cast<std::ptrdiff_t>(n_first),
                     vec_graphs.begin() + static_cast<std::ptrdiff_t>(n_last));
}

std::unique_ptr<UMeasQualifier> UIVFCurveInterfaceForApp::ConvertToRealId(int& n_id)
{
    auto p_qualifier = std::make_unique<UMeasQualifier>();
    if (n_id < 0)
    {
        // For example -1502 becomes 1502, so n_id is set to 15 and the location to 2. An id of 0
        // or more stays as it is and the qualifier gets no location.
        const int n_code = -n_id;
        n_id = n_code / 100;
        p_qualifier->SetValueByCategory(QUAL_LOC, n_code % 100);
    }
    return p_qualifier;
}

void UIVFCurveInterfaceForApp::GetMaxMinData(const std::vector<std::vector<FloatPoint>>& vec_curves)
{
    // Overwrites the four extent members, which PrepareAxisData then replaces or widens to whole
    // steps.
    UTrendAxisTools::CurveExtent(vec_curves, m_dXMax, m_dXMin, m_dYMax, m_dYMin);
}

void UIVFCurveInterfaceForApp::GetIVFCurveInfo(std::vector<IVF_CURVE_ITEM_INFO*>& vec_out, int, int)
{
    // Items are appended to vec_out, and what it already holds is kept.
    for (size_t i = 0; i < m_vecAllGraphs.size(); ++i)
    {
        const UIVFGraphInfo& graph = m_vecAllGraphs[i];
        if (graph.curves.empty())
            continue;
        GetMaxMinData(graph.curves);
        auto p_info = std::make_unique<IVF_CURVE_ITEM_INFO>();
        // This is the position in m_vecAllGraphs, not in vec_out; the two differ when vec_out was
        // not empty or a graph was skipped.
        p_info->graphIndex = static_cast<int32_t>(i);
        p_info->flag = 1;
        InitIVFOrigCoordinate(static_cast<int>(i), m_fnLayout, p_info.get());
        p_info->caption = graph.caption;
        p_info->name = graph.name;
        p_info->unit = graph.unit;
        // Needs the plot corners from the layout, the extent of this graph and the unit set just
        // above for the axis title. It produces the scales that CurveDataProcess uses, so the two
        // calls cannot be swapped.
        PrepareAxisData(p_info.get());
        CurveDataProcess(graph.curves, p_info.get());
        // Ownership passes to the caller, who has to delete the item.
        vec_out.push_back(p_info.release());
    }
}

void UIVFCurveInterfaceForApp::InitIVFOrigCoordinate(int n_graph, const TrendLayoutFunction& fn_layout,
                                                     IVF_CURVE_ITEM_INFO* p_info)
{
    // Without a layout function the graph takes the all-zero layout, as the
    // intima-media graphs do.
    TREND_LAYOUT_STYLE style;
    if (fn_layout)
        fn_layout(n_graph, &style);
    // Kept as members because PrepareAxisData and Frame read them later; the item itself receives
    // only its position, its size and the values derived below.
    m_PlotTopLeft = style.plotTopLeft;
    m_PlotBottomRight = style.plotBottomRight;
    m_OriginOffset = style.originOffset;
    p_info->x = style.itemPos.GetX();
    p_info->y = style.itemPos.GetY();
    p_info->width = style.itemWidth;
    p_info->height = style.itemHeight;
    p_info->halfPlotWidth = (m_PlotBottomRight.GetX() - m_PlotTopLeft.GetX()) / 2;
    p_info->halfPlotHeight = (m_PlotTopLeft.GetY() - m_OriginOffset.GetY()) / 2;
    p_info->anchorX = p_info->halfPlotWidth + 210;
    p_info->anchorY = p_info->halfPlotHeight + 15;
}

void UIVFCurveInterfaceForApp::CalcAxisInfo(double d_span, float& f_step, int32_t& n_power, int32_t& n_count)
{
    // A fixed range with equal ends has no span to take the logarithm of.
    if (!(d_span > 0.0) || !std::isfinite(d_span))
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    // Tries steps of 1, 2 and 5 times a power of ten, beginning one power below that of the span,
    // and takes the first that needs no more than seven steps. For a span of 31 the exponent is 1
    // and the candidates start at 1: step 1 needs 31 steps, step 2 needs 16, step 5 needs 7 and is
    // taken, with power 0. For a span of 50, step 5 still needs 10, so step 10 with 5 steps is
    // taken.
    const int32_t n_exponent = static_cast<int32_t>(std::floor(std::log10(d_span)));
    for (int32_t n_candidate = n_exponent - 1; n_candidate <= n_exponent; ++n_candidate)
    {
        for (const double d_multiplier : {1.0, 2.0, 5.0})
        {
            const double d_step = d_multiplier * std::pow(10.0, n_candidate);
            const int32_t n_steps = static_cast<int32_t>(std::ceil(d_span / d_step));
            if (n_steps < 3)
            {
                UException::Assert("yStepNum >= 3", "", __FILE__, __LINE__);
                continue;
            }
            if (n_steps <= 7)
            {
                // Only this branch writes the results; on the other ways out they keep the values
                // the caller gave them, which is why PrepareAxisData starts them at zero.
                f_step = static_cast<float>(d_step);
                n_power = n_candidate;
                n_count = n_steps;
                return;
            }
        }
    }
    UException::Assert("false", "", __FILE__, __LINE__);
}

void UIVFCurveInterfaceForApp::PrepareAxisData(IVF_CURVE_ITEM_INFO* p_info)
{
    if (m_bXRangeFixed)
    {
        // The constructor and SetXAxisRange both set the flag, so the extent measured from the
        // points is normally replaced here.
        m_dXMax = m_nXRangeMax;
        m_dXMin = m_nXRangeMin;
    }
    else if (std::fabs(m_dXMax - m_dXMin) <= 1e-10)
    {
        m_dXMin = static_cast<int>(m_dXMin) - 1;
        m_dXMax = static_cast<int>(m_dXMax) + 1;
    }
    float f_x_step = 0.0f;
    int32_t n_x_power = 0;
    int32_t n_x_count = 0;
    CalcAxisInfo(m_dXMax - m_dXMin, f_x_step, n_x_power, n_x_count);
    // Also catches the zero step left when no step was chosen. The axis then has a single step
    // from the whole part of the minimum to one past the whole part of the maximum: a fixed range
    // of 5 to 5 becomes 5 to 6.
    if (f_x_step < 0.1f)
    {
        m_dXMin = static_cast<int>(m_dXMin);
        n_x_count = 1;
        f_x_step = static_cast<float>(static_cast<int>(m_dXMax) + 1 - m_dXMin);
    }
    // Moves the end out to a whole number of steps: 0 to 31 with seven steps of 5 ends at 35.
    m_dXMax = n_x_count * f_x_step + m_dXMin;

    if (m_bYRangeFixed)
    {
        m_dYMax = m_nYRangeMax;
        m_dYMin = m_nYRangeMin;
    }
    else if (std::fabs(m_dYMax - m_dYMin) <= 1e-10)
    {
        // One point, or points of equal value, give no span to divide. A lone value of 2.5 is
        // widened to the range 1 to 3.
        m_dYMin = static_cast<int>(m_dYMin) - 1;
        m_dYMax = static_cast<int>(m_dYMax) + 1;
    }
    float f_y_step = 0.0f;
    int32_t n_y_power = 0;
    int32_t n_y_count = 0;
    CalcAxisInfo(m_dYMax - m_dYMin, f_y_step, n_y_power, n_y_count);
    // The ends are rounded outwards to the power of ten found for the step. Values from 1.23 to
    // 3.38 give step 0.5 and power -1, so the range becomes 1.2 to 3.4.
    const double d_power = std::pow(10.0, n_y_power);
    m_dYMax = static_cast<int>(std::ceil(m_dYMax / d_power)) * d_power;
    m_dYMin = static_cast<int>(std::floor(m_dYMin / d_power)) * d_power;
    // Rounding can widen the span, so step and count are chosen again for the new ends. In the
    // example the span of 2.2 again needs five steps of 0.5, and the next line moves the maximum
    // to 3.7.
    CalcAxisInfo(m_dYMax - m_dYMin, f_y_step, n_y_power, n_y_count);
    m_dYMax = n_y_count * f_y_step + m_dYMin;
    // The axis starts one step below the minimum but not below zero: 0.7 in the example, and 0 for
    // a minimum of 0.2 with the same step.
    m_dYBase = std::max(0.0, m_dYMin - f_y_step);

    // Only nine tenths of the plot rectangle are used for the scale, which keeps a margin at the
    // end of both axes.
    m_fPlotWidth = static_cast<float>((m_PlotBottomRight.GetX() - m_PlotTopLeft.GetX()) * 0.9);
    m_fPlotHeight = static_cast<float>((m_PlotBottomRight.GetY() - m_PlotTopLeft.GetY()) * 0.9);
    // Two steps more than the data need leave room below and above the curve: seven steps of 0.5
    // from 0.7 reach 4.2, while the data range ends at 3.7.
    const float f_y_span = static_cast<float>(n_y_count + 2) * f_y_step;
    if (!NearZero(f_y_span))
        m_fPixelsPerY = m_fPlotHeight / f_y_span;
    // For the default range the count of 7 plus 2 is cut back to 7, so the axis covers 35 days; a
    // plot 400 wide then gets 360 / 35, about 10.3 pixels a day.
    const int32_t n_x_ticks = std::min(n_x_count + 2, kMaxXTicks);
    const float f_x_span = static_cast<float>(n_x_ticks) * f_x_step;
    if (!NearZero(f_x_span))
        m_fPixelsPerX = m_fPlotWidth / f_x_span;
    GetYAxisData(p_info, f_y_step, n_y_power, n_y_count + 2);
    GetXAxisData(p_info, f_x_step, n_x_power, n_x_ticks);
}

void UIVFCurveInterfaceForApp::GetYAxisData(IVF_CURVE_ITEM_INFO* p_info, float f_step, int32_t n_power, int32_t n_count)
{
    // Without a usable step there are no ticks to compute, and the item gets no y axis element.
    if (std::fabs(f_step) <= 1e-6f)
        return;
    TREND_CURVE_ELEMENT& axis = p_info->elements[kYAxisKey];
    UTrendAxisTools::FertilityValueTicks(f_step, n_power, n_count, m_dYBase, m_fPixelsPerY, Frame(),
                                         m_PlotTopLeft.GetX(), axis.points, axis.labels);
    // The converter's unit names are UTF-8 already (a conversion from the
    // process code page would encode "cm³" twice).
    axis.title = UUnitConverter::GetUnitName(static_cast<UnitType>(p_info->unit));
    axis.kind = "line curve";
    axis.series = 0;
}

std::string UIVFCurveInterfaceForApp::GetXAxisCalibrationLabel() const
{
    std::vector<std::string> vec_labels;
    // Seven dates, five days apart, from the LMP itself to day 30, matching the step of 5 chosen
    // for the default range. An LMP of 28 January gives 1/28, 2/2, 2/7 and so on.
    for (int n_day = 0; n_day <= 30; n_day += 5)
    {
        const UDate date = m_LMP.AddDays(n_day);
        vec_labels.push_back(std::to_string(date.Month()) + "/" + std::to_string(date.Day()));
    }
    return UTrendText::JoinEntries(vec_labels);
}

void UIVFCurveInterfaceForApp::GetXAxisData(IVF_CURVE_ITEM_INFO* p_info, float f_step, int32_t, int32_t n_count)
{
    std::vector<std::string> vec_points;
    for (int32_t i = 0; i <= n_count; ++i)
    {
        // Tick positions are relative to the origin offset, not to the item. With 10 pixels a day,
        // a step of 5, the plot's left edge at 40 and an offset of 10, tick 2 lies at 100 + 40 -
        // 10 = 130. The loop includes both ends, so n_count steps give n_count + 1 points.
        const int16_t n_x = static_cast<int16_t>(static_cast<int>(std::trunc(static_cast<float>(i) * f_step * m_fPixelsPerX)) +
                                                 m_PlotTopLeft.GetX() - m_OriginOffset.GetX());
        vec_points.push_back(UTrendText::PointEntry(n_x, m_PlotBottomRight.GetY() - m_OriginOffset.GetY()));
    }
    p_info->elements[kXAxisKey] = UTrendAxisTools::XAxisElement(UTrendText::JoinEntries(vec_points), UTrendText::Translate("Date(mm/dd)"), GetXAxisCalibrationLabel());
}

UTrendAxisTools::Frame UIVFCurveInterfaceForApp::Frame() const
{
    // Left edge, bottom edge and origin offset of the current graph; the y ticks and the curve
    // points both use it, so they line up.
    return {m_PlotTopLeft.GetX(), m_PlotBottomRight.GetY(), m_OriginOffset.GetX(), m_OriginOffset.GetY()};
}

void UIVFCurveInterfaceForApp::CurveDataProcess(const std::vector<std::vector<FloatPoint>>& vec_curves,
                                                IVF_CURVE_ITEM_INFO* p_info) const
{
    for (size_t n = 0; n < vec_curves.size(); ++n)
    {
        // The key is the curve's index even when the curve has no points, so the keys keep the
        // order of the follicles in the caption.
        TREND_CURVE_ELEMENT& curve = p_info->elements[static_cast<int32_t>(n)];
        curve.points = UTrendAxisTools::PixelPoints(vec_curves[n], m_dXMin, m_fPixelsPerX, m_dYBase, m_fPixelsPerY, Frame());
        curve.colour = "000000";
        // A line needs two points; a curve with fewer is marked as scatter.
        curve.kind = vec_curves[n].size() >= 2 ? "trend point" : "scatter point";
        curve.series = static_cast<int32_t>(n);
    }
}
