/*
 * Builds trend graphs of vessel measurements against the patient's age, ready to draw in pixels.
 * GetCurveInfo drives the work: it reloads the curves from the data source, then for each graph
 * finds the value range, takes the layout, fits both axes and converts the points. These steps
 * hand their results on through members (extents, plot rectangle, steps, scales), so their order
 * matters and the members hold the values of the graph handled last. The data source is created
 * once, in the constructor, and without it there are no graphs.
 */
#include "UQASCurveInterfaceForApp.h"

#include "UDBInterface.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UMeasPatientInfoDataDef.h"
#include "UQASTrendDataSource.h"
#include "UReportDataManagerV2.h"
#include "UStrConvertor.h"
#include "USysTimer.h"
#include "UTrendAxisTools.h"
#include "UTrendText.h"
#include "UUnitConverter.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr int32_t kXAxisKey = 5;
constexpr int32_t kYAxisKey = 6;
constexpr int32_t kDiameterItem = 115998;
constexpr int32_t kDistentionItem = 115994;

// Reads the patient's birthday through the database interface. A missing interface, a packed value
// of 0 or less and an impossible day all give a default UDate, and AgeSpan tests the birthday
// again before it uses it.
UDate BirthdayThrough(UDBInterface* p_db)
{
    if (p_db == nullptr)
        return UDate();
    UMeasPatientInfoDataDef info;
    p_db->GetPatientBasicData(info);
    if (info.m_nBirthday <= 0)
        return UDate();
    const UDate birthday = UDateConvertor::int_to_date(info.m_nBirthday);
    return birthday.IsValid() ? birthday : UDate();
}
} // namespace

UQASCurveInterfaceForApp::UQASCurveInterfaceForApp(UReportDataManagerV2* p_manager) : m_pManager(p_manager)
{
    // This must run before the data source is built, since it fills the patient and series indexes
    // passed to it below.
    InitIMTCurveItem();
    // The indexes come from the manager: without one there is nothing to
    // show, and no data source.
    if (p_manager == nullptr)
    {
        UException::Assert("p_manager", "no report data manager", __FILE__, __LINE__);
        return;
    }
    m_pDataSource = std::make_shared<UQASTrendDataSource>(p_manager->GetDBMeasManage(), p_manager, m_nPatientIndex,
                                                          p_manager->GetDBInterface(), m_nSeriesIndex,
                                                          BirthdayThrough(p_manager->GetDBInterface()));
}

UQASCurveInterfaceForApp::~UQASCurveInterfaceForApp() = default;

void UQASCurveInterfaceForApp::InitIMTCurveItem()
{
    if (m_pManager != nullptr)
    {
        m_nPatientIndex = m_pManager->GetPatientIndex();
        m_nStudyIndex = m_pManager->GetStudyIndex();
        m_nSeriesIndex = m_pManager->GetSeriesIndex();
    }
    // The order is a contract with the data: name 0 belongs to curve 0 and name 1 to curve 1 of
    // each graph in CurveDataProcess.
    m_vecSideNames = {UTrendText::Translate("Right"), UTrendText::Translate("Left")};
}

void UQASCurveInterfaceForApp::SetXAxisRange(int n_low, int n_high)
{
    m_nXRangeLow = n_low;
    m_nXRangeHigh = n_high;
}

void UQASCurveInterfaceForApp::GetSourceTrendData()
{
    m_vecGraphs.clear();
    if (!m_pDataSource)
        return;
    struct Graph
    {
        const char* szCaption;
        int32_t nUnit;
    };
    // Appends one graph if the data source found points for it. The curves are copied, which lets
    // the calls below reuse the same vector. The unit number travels as text, such as "3002", and
    // GetYAxisData turns it back into a number.
    const auto add = [&](const Graph& graph, const std::vector<UQASTrendDataSource::Curve>& vec_curves, bool b_has)
    {
        if (!b_has)
            return;
        SQASGraphInfo info;
        info.curves = vec_curves;
        info.caption = UTrendText::Translate(graph.szCaption);
        info.xTitle = "Age";
        info.unit = std::to_string(graph.nUnit);
        m_vecGraphs.push_back(std::move(info));
    };
    std::vector<UQASTrendDataSource::Curve> vec_curves;
    bool b_has = m_pDataSource->GetItemTrendPoints(kDiameterItem, 3002, vec_curves);
    add({"QAS Diameter", 3002}, vec_curves, b_has);
    b_has = m_pDataSource->GetItemTrendPoints(kDistentionItem, 3005, vec_curves);
    add({"Distention", 3005}, vec_curves, b_has);
    // The two worked-out quantities come from one walk over the exam
    // files: each file is loaded once for both.
    std::vector<UQASTrendDataSource::Curve> vec_pwv;
    bool b_has_pwv = false;
    m_pDataSource->GetHardnessAndPWVTrendPoints(vec_curves, b_has, vec_pwv, b_has_pwv);
    add({"QAS Hardness coefficient", 13000}, vec_curves, b_has);
    add({"QAS PWV", 5000}, vec_pwv, b_has_pwv);
}

// Appends to vec_out without clearing it. The items are released as raw pointers, so the caller
// has to delete them.
void UQASCurveInterfaceForApp::GetCurveInfo(std::vector<CURVE_ITEM_INFO*>& vec_out)
{
    GetSourceTrendData();
    for (size_t n_graph = 0; n_graph < m_vecGraphs.size(); ++n_graph)
    {
        const SQASGraphInfo& graph = m_vecGraphs[n_graph];
        // The value range comes first because PrepareAxisData fits the Y axis to it. The layout
        // must also precede the axes, whose scales depend on the plot rectangle, and the points
        // come last because they need the finished scales.
        GetMaxMinData(graph.curves);
        auto p_item = std::make_unique<CURVE_ITEM_INFO>();
        InitOrigCoordinate(static_cast<int>(n_graph), p_item.get());
        PrepareAxisData(graph, p_item.get());
        CurveDataProcess(graph.curves, p_item.get());
        vec_out.push_back(p_item.release());
    }
}

void UQASCurveInterfaceForApp::GetMaxMinData(const std::vector<std::vector<FloatPoint>>& vec_curves)
{
    // The extents are reset so that a graph never inherits the range of the one before.
    m_dXMax = m_dXMin = m_dYMax = m_dYMin = 0.0;
    UTrendAxisTools::CurveExtent(vec_curves, m_dXMax, m_dXMin, m_dYMax, m_dYMin);
}

void UQASCurveInterfaceForApp::InitOrigCoordinate(int n_graph, CURVE_ITEM_INFO* p_item)
{
    // Without a layout function the graph takes the all-zero layout, as the
    // intima-media graphs do.
    TREND_LAYOUT_STYLE style;
    if (m_fnLayout)
        m_fnLayout(n_graph, &style);
    m_PlotTopLeft = style.plotTopLeft;
    m_PlotBottomRight = style.plotBottomRight;
    m_OriginOffset = style.originOffset;
    p_item->x = style.itemPos.GetX();
    p_item->y = style.itemPos.GetY();
    p_item->width = style.itemWidth;
    p_item->height = style.itemHeight;
    // The title starts at half the plot's width and gets a fixed box of 150 by 15 pixels. A plot
    // from x 40 to x 440 gives a left edge of 200.
    p_item->titleLeft = (m_PlotBottomRight.GetX() - m_PlotTopLeft.GetX()) / 2;
    p_item->titleTop = (m_PlotTopLeft.GetY() - m_OriginOffset.GetY()) / 2;
    p_item->titleRight = p_item->titleLeft + 150;
    p_item->titleBottom = p_item->titleTop + 15;
}

int32_t UQASCurveInterfaceForApp::AgeSpan() const
{
    // This start value remains only when there is no data source, and gives a span of 60.
    int32_t n_years = 30;
    if (m_pDataSource)
    {
        n_years = -1;
        const UDate& birthday = m_pDataSource->GetBirthday();
        const UDate today = USysTimer::CurrentDate();
        if (birthday.IsValid() && today.GetJulian() >= birthday.GetJulian())
        {
            const int32_t n_year_diff = today.Year() - birthday.Year();
            // Completed months, with one taken off while this month's birthday date is still
            // ahead. Born 15 June 1980 and seen on 10 March 2024: 44 x 12 - 3 = 525, less 1 is
            // 524, which makes 43 years and a span of 86.
            int32_t n_months = n_year_diff * 12 + (today.Month() - birthday.Month());
            if (today.Day() < birthday.Day())
                --n_months;
            if (n_year_diff >= 0 && n_months >= 0)
                n_years = n_months / 12;
        }
    }
    // An age below one year counts as 0 and takes the default span too, as an axis of no length
    // could not be scaled.
    return n_years <= 0 ? 100 : 2 * n_years;
}

// Replaces the X range measured from the points with 0 to the age span, fits both axes, and only
// then writes the axis elements.
void UQASCurveInterfaceForApp::PrepareAxisData(const SQASGraphInfo& graph, CURVE_ITEM_INFO* p_item)
{
    const int32_t n_span = AgeSpan();
    m_nXRangeLow = 0;
    m_nXRangeHigh = n_span;
    m_dXMin = 0.0;
    m_dXMax = n_span;
    CalcAxisInfo(n_span, m_fXStep, m_nXPower, m_nXCount);
    // The ends are widened to whole multiples of the power of ten and the step is searched again
    // for the new range. With a power of 1, an upper end of 86 becomes 90.
    const double d_power = std::pow(10.0, m_nXPower);
    m_dXMax = static_cast<int>(std::ceil(m_dXMax / d_power)) * d_power;
    m_dXMin = static_cast<int>(std::floor(m_dXMin / d_power)) * d_power;
    CalcAxisInfo(m_dXMax - m_dXMin, m_fXStep, m_nXPower, m_nXCount);
    // A step this small is replaced by a single step over the whole range: from 0 to 90 it would
    // be one step of 91.
    if (m_fXStep < 0.1f)
    {
        m_dXMin = static_cast<int>(m_dXMin);
        m_fXStep = static_cast<float>(static_cast<int>(m_dXMax) + 1 - m_dXMin);
        m_nXCount = 1;
    }
    // The upper end is taken from the steps, so that the last tick falls exactly on it.
    m_dXMax = m_nXCount * m_fXStep + m_dXMin;
    UTrendAxisTools::FitValueAxis(m_dYMax, m_dYMin, m_fYStep, m_nYPower, m_nYCount, m_dYStart, __FILE__);
    // Needs the final step and count of both axes, and must come before the axis data, which use
    // the scales it sets.
    CalcLenPerValue();
    GetYAxisData(p_item, m_fYStep, m_nYPower, m_nYCount, graph.unit);
    GetXAxisData(p_item, m_fXStep, m_nXPower, m_nXCount, graph.xTitle);
    p_item->caption = graph.caption;
}

void UQASCurveInterfaceForApp::CalcAxisInfo(double d_range, float& f_step, int32_t& n_power, int32_t& n_count)
{
    UTrendAxisTools::SearchStep(d_range, f_step, n_power, n_count, __FILE__);
}

void UQASCurveInterfaceForApp::CalcLenPerValue()
{
    UTrendAxisTools::PlotScales(m_PlotBottomRight.GetX() - m_PlotTopLeft.GetX(),
                                m_PlotBottomRight.GetY() - m_PlotTopLeft.GetY(), m_nXCount, m_fXStep, m_nYCount,
                                m_fYStep, m_fPlotWidth, m_fPlotHeight, m_fXScale, m_fYScale);
}

void UQASCurveInterfaceForApp::GetYAxisData(CURVE_ITEM_INFO* p_item, float f_step, int32_t n_power, int32_t n_count,
                                            const std::string& str_unit)
{
    // With a step of practically zero the item gets no Y axis element at all.
    if (std::fabs(f_step) <= 1e-6f)
        return;
    std::vector<std::string> vec_points;
    std::vector<std::string> vec_labels;
    for (int32_t i = 0; i <= n_count; ++i)
    {
        const double d_value = static_cast<float>(i) * f_step + m_dYStart;
        // Values within rounding error of zero are written as a plain 0. Steps of about 1 or more
        // give labels sized by their integer digits, smaller steps give as many decimals as the
        // power says.
        if (std::fabs(d_value) <= 1e-6)
            vec_labels.emplace_back("0");
        else if (f_step > 0.999999f)
            vec_labels.push_back(UStrConvertor::fToChar1(d_value, UTrendAxisTools::IntegerDigits(d_value)));
        else
            vec_labels.push_back(UStrConvertor::fToChar2(d_value, std::abs(n_power)));
        const int n_x = m_PlotTopLeft.GetX() - m_OriginOffset.GetX();
        // Pixel rows grow downward, so larger values are subtracted from the bottom edge. With
        // bottom 300, offset 20 and 2 pixels per unit, a value 10 above the start lies at 300 -
        // (20 + 20) = 260.
        const int n_y = m_PlotBottomRight.GetY() -
                        (static_cast<int>((d_value - m_dYStart) * m_fYScale) + m_OriginOffset.GetY());
        vec_points.push_back(UTrendText::PointEntry(n_x, n_y));
    }
    TREND_CURVE_ELEMENT& axis = p_item->elements[kYAxisKey];
    axis.points = UTrendText::JoinEntries(vec_points);
    // Text that is no number gives 0, and the axis then keeps an empty title.
    const int n_unit = std::atoi(str_unit.c_str());
    if (n_unit != 0)
    {
        axis.title = UUnitConverter::GetUnitName(static_cast<UnitType>(n_unit));
        }
    axis.labels = UTrendText::JoinEntries(vec_labels);
    axis.kind = "line curve";
}

std::string UQASCurveInterfaceForApp::GetXAxisCalibrationLabel(float f_step, int32_t n_power, int32_t n_count) const
{
    // Age labels have no decimals for a power of 0 and one decimal for any other power, so -3 also
    // gives one.
    const int n_decimals = std::abs(n_power) <= 1 ? std::abs(n_power) : 1;
    std::vector<std::string> vec_labels;
    for (int32_t i = 0; i <= n_count; ++i)
        vec_labels.push_back(UStrConvertor::fToChar2(m_dXMin + static_cast<float>(i) * f_step, n_decimals));
    return UTrendText::JoinEntries(vec_labels);
}

void UQASCurveInterfaceForApp::GetXAxisData(CURVE_ITEM_INFO* p_item, float f_step, int32_t n_power, int32_t n_count,
                                            const std::string& str_title)
{
    std::vector<std::string> vec_points;
    for (int32_t i = 0; i <= n_count; ++i)
    {
        const int n_x = static_cast<int>(static_cast<float>(i) * f_step * m_fXScale) + m_PlotTopLeft.GetX() -
                        m_OriginOffset.GetX();
        vec_points.push_back(UTrendText::PointEntry(n_x, m_PlotBottomRight.GetY() - m_OriginOffset.GetY()));
    }
    p_item->elements[kXAxisKey] = UTrendAxisTools::XAxisElement(UTrendText::JoinEntries(vec_points), str_title, GetXAxisCalibrationLabel(f_step, n_power, n_count));
}

void UQASCurveInterfaceForApp::CurveDataProcess(const std::vector<std::vector<FloatPoint>>& vec_curves,
                                                CURVE_ITEM_INFO* p_item) const
{
    // Counts the curves actually drawn, while the element key stays tied to the side. If only the
    // left side has points, its key is 1, its series is 0 and the legend holds just its name.
    int32_t n_drawn = 0;
    for (size_t i = 0; i < m_vecSideNames.size() && i < vec_curves.size(); ++i)
    {
        if (vec_curves[i].empty())
            continue;
        TREND_CURVE_ELEMENT& curve = p_item->elements[static_cast<int32_t>(i)];
        curve.points = UTrendAxisTools::PixelPoints(
            vec_curves[i], m_dXMin, m_fXScale, m_dYStart, m_fYScale,
            {m_PlotTopLeft.GetX(), m_PlotBottomRight.GetY(), m_OriginOffset.GetX(), m_OriginOffset.GetY()});
        // The choice goes by the number of curves handed in, empty ones included.
        curve.kind = vec_curves.size() > 1 ? "trend point" : "scatter point";
        curve.series = n_drawn++;
        p_item->legend += m_vecSideNames[i] + ";";
    }
}
