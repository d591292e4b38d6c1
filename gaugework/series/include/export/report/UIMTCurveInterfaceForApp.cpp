/*
 * Turns stored IMT exams into laid-out graph items. The provider holds the current side, location,
 * wall and angle; its exams become points of age and thickness, these give the axis range, and the
 * layout turns both into pixel texts. Each step leaves its result in members the next one reads:
 * PrepareAxisInfo the steps and counts, LoadLayout the plot corners, AddAxisData the scales, and
 * then CurveDataProcess draws. The members hold one graph at a time, so a graph must be finished
 * before the next begins. Finished items are handed out as raw pointers.
 */
#include "UIMTCurveInterfaceForApp.h"

#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDateConvertor.h"
#include "UException.h"
#include "UIMTGraphDataProvider.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UReportDataManagerV2.h"
#include "UStrConvertor.h"
#include "UTrendAxisTools.h"
#include "UTrendText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
constexpr int32_t kLeft = 1;
constexpr int32_t kRight = 2;
// Curve element keys 0 to 2; the axes.
constexpr int32_t kXAxisKey = 4;
constexpr int32_t kYAxisKey = 5;
// Indexed by op id minus s_nFirstOp, so the order has to follow the op ids: 113270 gives index 2,
// ICA_IMT.
constexpr const char* kOpTexts[] = {"CCA_IMT", "Bulb_IMT", "ICA_IMT", "ECA_IMT"};

bool Near(double a, double b, double d_tolerance) { return std::fabs(a - b) <= d_tolerance; }

// A zero, negative or impossible stored date becomes a default UDate. GetIMTCurveInfo and its
// print and RIMT counterparts test the birthday with IsValid before they compute ages from it.
UDate BirthdayOf(const UMeasPatientInfoDataDef& info)
{
    if (info.m_nBirthday <= 0)
        return UDate();
    const UDate birthday = UDateConvertor::int_to_date(info.m_nBirthday);
    return birthday.IsValid() ? birthday : UDate();
}

// The flag is 1 for a heading row and 0 for an exam row.
IMT_TABLE_ROW TableRow(int32_t n_header, std::vector<std::string> vec_cells)
{
    IMT_TABLE_ROW row;
    row.headerFlag = n_header;
    row.cells = std::move(vec_cells);
    return row;
}
} // namespace

UIMTCurveInterfaceForApp::UIMTCurveInterfaceForApp(UReportDataManagerV2* p_manager) : m_pManager(p_manager)
{
    if (p_manager != nullptr)
    {
        m_nPatientIndex = p_manager->GetPatientIndex();
        m_nStudyIndex = p_manager->GetStudyIndex();
        m_nSeriesIndex = p_manager->GetSeriesIndex();
    }
    // Runs with a null manager too. In that case the provider and the birthday stay unset, which
    // is what makes the graph methods return early.
    InitCurDBInterface();
    if (p_manager == nullptr)
        return;
    m_pProvider = std::make_shared<UIMTGraphDataProvider>(p_manager);
    // The birthday, like the indices above, is read once here and no method refreshes it, so the
    // object describes the patient who was current at construction.
    if (UDBInterface* p_db = p_manager->GetDBInterface())
    {
        UMeasPatientInfoDataDef info;
        p_db->GetPatientBasicData(info);
        m_Birthday = BirthdayOf(info);
    }
}

UIMTCurveInterfaceForApp::~UIMTCurveInterfaceForApp() = default;

void UIMTCurveInterfaceForApp::InitCurDBInterface()
{
    m_pOwnDB = std::make_shared<UDBInterface>(UMeasDataManager::Instance()->GetCurMeasDB());
    // Points into m_pOwnDB. Copies of this object share that pointer's target, so the raw pointer
    // stays valid as long as one of them keeps it.
    m_pActiveDB = m_pOwnDB.get();
}

std::vector<int> UIMTCurveInterfaceForApp::GetIMTOpIdVector() const
{
    if (!m_pProvider)
        return {};
    return std::vector<int>(m_pProvider->GetOpIds().begin(), m_pProvider->GetOpIds().end());
}

void UIMTCurveInterfaceForApp::SetRealIMTDisOpID(int n_op_id)
{
    m_nDisplayOpId = n_op_id;
    if (!m_pProvider)
        return;
    m_pProvider->SetChildOpIds(n_op_id);
    // The texts of the previous op are dropped first, as the provider's own container is passed
    // back to it to be filled.
    m_pProvider->GetQualifiers().clear();
    m_pProvider->GetOpHistoryData(m_nPatientIndex, m_pProvider->GetQualifiers());
}

bool UIMTCurveInterfaceForApp::IsOpDataEmpty(int n_index)
{
    if (!m_pProvider)
        return false;
    // The probed op stays selected: after a loop over the indices 0 to 3 the display op is 113271,
    // so a caller who wants another one has to set it again.
    SetRealIMTDisOpID(s_nFirstOp + n_index);
    return !m_pProvider->GetQualifiers().empty();
}

void UIMTCurveInterfaceForApp::SetIMTTrendFormat(short n_format)
{
    if (m_pProvider)
        m_pProvider->SetTrendFormat(n_format);
}

// Any other location, such as the -1 used for automatic IMT without a known side, leaves the shown
// sides as they were. The provider is not tested here; the callers have done so.
void UIMTCurveInterfaceForApp::ShowSideOf(int n_location)
{
    if (n_location == kLeft)
        m_pProvider->SetShownSides(true, false);
    else if (n_location == kRight)
        m_pProvider->SetShownSides(false, true);
}

void UIMTCurveInterfaceForApp::GetIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type)
{
    if (m_pManager == nullptr || !m_pProvider || !m_Birthday.IsValid())
        return;
    // SetIMTDisOpID only stores the id, so the provider is brought to the display op here before
    // its sides are asked for.
    SetRealIMTDisOpID(m_nDisplayOpId);
    bool b_right = false, b_left = false, b_right_many = false, b_left_many = false;
    m_pProvider->GetSidePresence(b_right, b_left, b_right_many, b_left_many);
    if (n_layout_type == 1)
    {
        if (b_right || b_left)
            PrepareGraphData(kRight, n_layout_type, vec_out, 0, true);
        return;
    }
    if (n_layout_type != 2 && n_layout_type != 4)
        return;
    // The slot is fixed per side and does not follow the position in vec_out: a patient with left
    // data only gets a single item whose id is 1. Callers should go by the id.
    if (b_right)
        PrepareGraphData(kRight, n_layout_type, vec_out, 0, true);
    if (b_left)
        PrepareGraphData(kLeft, n_layout_type, vec_out, 1, true);
    // Layout 4 adds a second graph for a side with several qualifier texts:
    // its smallest wall and second angle.
    if (n_layout_type == 4 && b_right_many)
        PrepareGraphData(kRight, n_layout_type, vec_out, 2, false);
    if (n_layout_type == 4 && b_left_many)
        PrepareGraphData(kLeft, n_layout_type, vec_out, 3, false);
}

void UIMTCurveInterfaceForApp::PrepareGraphData(int n_location, int n_layout_type,
                                                std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_slot,
                                                bool b_largest_wall)
{
    // Narrows the provider to one side, then to a wall and an angle, both picked by the same flag.
    // The exam query below reads these choices back through the getters, so it has to come after
    // them.
    ShowSideOf(n_location);
    m_pProvider->SetLocation(n_location);
    m_pProvider->SetSideCaption();
    m_pProvider->PickWall(b_largest_wall);
    m_pProvider->PickAngle(b_largest_wall);
    std::vector<UIMTData> vec_exams;
    m_pProvider->PrepareGraphData(m_nPatientIndex, m_pProvider->GetLocation(), m_pProvider->GetWall(),
                                  m_pProvider->GetAngle(), nullptr, vec_exams);
    SIMTGraphInfo graph;
    graph.slot = n_slot;
    // Has to run before the item is built: it also computes the axis members from which the item's
    // ticks and pixels are made.
    GetSourceTrendData(vec_exams, n_layout_type, graph);
    GetIMTGraphDataInfo(n_layout_type, graph, vec_out, vec_exams);
}

void UIMTCurveInterfaceForApp::GetIMTGraphDataInfo(int n_layout_type, const SIMTGraphInfo& graph,
                                                   std::vector<IMT_CURVE_ITEM_INFO*>& vec_out,
                                                   const std::vector<UIMTData>& vec_exams)
{
    auto p_item = std::make_unique<IMT_CURVE_ITEM_INFO>();
    // Set before the layout is loaded, because the layout callback is asked by item id.
    p_item->id = graph.slot;
    // Box -1 matches no selector, so no selected text is put in; this is a fresh graph and not an
    // answer to a changed box.
    InitIMTOrigCoordinate(*p_item, graph, -1, "", "", "");
    // Written after the selectors were filled, since filling replaces the whole region and would
    // wipe the caption.
    if (n_layout_type == 1)
        p_item->selectors[0].caption = UTrendText::Translate("Right");
    // Without exams the item still goes out with its rectangle and selector boxes, but with no
    // axes, curves or table.
    if (!vec_exams.empty())
    {
        AddTagTitleData(*p_item);
        AddAxisData(*p_item);
        CurveDataProcess(graph.curves, *p_item);
        // Layout 4 goes without its table unless the preview is on; the other layouts get it in
        // both cases.
        if (m_bPreview || n_layout_type != 4)
            AddTableData(graph, *p_item);
    }
    // Ownership passes to the caller here: nothing in this class deletes the items in vec_out.
    vec_out.push_back(p_item.release());
}

void UIMTCurveInterfaceForApp::GetIMTPrintCurveInfo(int n_slot, int n_op_id, int n_location, int n_wall, int n_angle,
                                                    std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type)
{
    if (m_pManager == nullptr || !m_pProvider || !m_Birthday.IsValid())
        return;
    // Does the provider part of SetRealIMTDisOpID but leaves m_nDisplayOpId alone, so printing
    // another op does not change the displayed one. The provider itself stays on the printed op
    // until the next op is set.
    m_pProvider->SetChildOpIds(n_op_id);
    m_pProvider->GetQualifiers().clear();
    m_pProvider->GetOpHistoryData(m_nPatientIndex, m_pProvider->GetQualifiers());
    ShowSideOf(n_location);
    m_pProvider->SetLocation(n_location);
    m_pProvider->SetWall(n_wall);
    m_pProvider->SetAngle(n_angle);
    std::vector<UIMTData> vec_exams;
    m_pProvider->PrepareGraphData(m_nPatientIndex, n_location, n_wall, n_angle, nullptr, vec_exams);
    if (vec_exams.empty())
        return;
    SIMTGraphInfo graph;
    graph.slot = n_slot;
    GetSourceTrendData(vec_exams, n_layout_type, graph);
    GetIMTGraphDataInfo(n_layout_type, graph, vec_out, vec_exams);
}

void UIMTCurveInterfaceForApp::GetXHTMLSnippet(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out,
                                               std::tuple<int, int, int> slot_info, std::tuple<int, int, int> qualifier,
                                               int n_layout_type, const std::string& str_caption0,
                                               const std::string& str_caption1, const std::string& str_selected)
{
    if (!m_pProvider)
        return;
    const auto [n_slot, n_box, n_unused] = slot_info;
    (void)n_unused;
    const auto [n_location, n_wall, n_angle] = qualifier;
    // The new choice is written to the provider, from which the refresh reads it back; the order
    // cannot be swapped.
    OnQulierChange(n_box, n_location, n_wall, n_angle);
    RefreshIMTCurveRect(vec_out, n_slot, n_box, n_layout_type, str_caption0, str_caption1, str_selected);
}

// Box 0 is the location, 1 the wall and 2 the angle. A change works downwards: a new location
// ignores the passed wall and angle and runs both collect steps, a new wall ignores the passed
// angle and runs the second one, and a new angle takes both values as passed. Any other box
// changes nothing, and the graph is then redrawn with the current choice.
void UIMTCurveInterfaceForApp::OnQulierChange(int n_box, int n_location, int n_wall, int n_angle)
{
    if (n_box < 0 || n_box > 2)
        return;
    ShowSideOf(n_location);
    m_pProvider->SetLocation(n_location);
    if (n_box == 0)
    {
        m_pProvider->CollectQualifierValues();
        m_pProvider->CollectQualifierValuesEx();
    }
    else if (n_box == 1)
    {
        m_pProvider->SetWall(n_wall);
        m_pProvider->CollectQualifierValuesEx();
    }
    else
    {
        m_pProvider->SetWall(n_wall);
        m_pProvider->SetAngle(n_angle);
    }
}

void UIMTCurveInterfaceForApp::RefreshIMTCurveRect(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_slot, int n_box,
                                                   int n_layout_type, const std::string& str_caption0,
                                                   const std::string& str_caption1, const std::string& str_selected)
{
    if (!m_pProvider)
        return;
    std::vector<UIMTData> vec_exams;
    m_pProvider->PrepareGraphData(m_nPatientIndex, m_pProvider->GetLocation(), m_pProvider->GetWall(),
                                  m_pProvider->GetAngle(), nullptr, vec_exams);
    SIMTGraphInfo graph;
    GetSourceTrendData(vec_exams, n_layout_type, graph);
    // Unlike GetIMTGraphDataInfo, which also hands out an item without curves, a refresh with
    // nothing to plot leaves vec_out untouched.
    if (graph.curves.empty())
        return;
    auto p_item = std::make_unique<IMT_CURVE_ITEM_INFO>();
    p_item->id = n_slot;
    InitIMTOrigCoordinate(*p_item, graph, n_box, str_caption0, str_caption1, str_selected);
    AddTagTitleData(*p_item);
    AddAxisData(*p_item);
    CurveDataProcess(graph.curves, *p_item);
    if (m_bPreview || n_layout_type != 4)
        AddTableData(graph, *p_item);
    vec_out.push_back(p_item.release());
}

// Age in years of 365 days, with leap days counted like any other: 7300 days give 20.0, while
// twenty calendar years of 7305 days give about 20.01.
double UIMTCurveInterfaceForApp::AgeAt(const UDate& date) const { return m_Birthday.DaysTo(date) / 365.0; }

void UIMTCurveInterfaceForApp::GetSourceTrendData(const std::vector<UIMTData>& vec_exams, int n_layout_type,
                                                  SIMTGraphInfo& graph)
{
    std::vector<CurvePoint> vec_lists[3];
    for (const UIMTData& exam : vec_exams)
    {
        const double d_age = AgeAt(exam.date);
        const float f_values[3] = {exam.max, exam.min, exam.mean};
        // Series 0 is the maximum, 1 the minimum and 2 the mean. A value of -1 or less counts as
        // missing and is skipped for that series alone, while a 0 is plotted.
        for (int32_t n_series = 0; n_series < 3; ++n_series)
            if (f_values[n_series] > -1.0f)
                vec_lists[n_series].push_back({d_age, f_values[n_series], n_series});
    }
    // Empty series are left out, so a position in graph.curves does not name the series. If no
    // exam has a maximum, curves[0] is the minimum, and its points still carry series 1.
    for (const auto& vec_list : vec_lists)
        if (!vec_list.empty())
            graph.curves.push_back(vec_list);
    for (std::vector<std::string>& vec_row : FormatIMTTableRows(vec_exams))
    {
        // Adds one blank cell at the end. AddTableData later copies the first five cells, so the
        // formatted row must bring at least four.
        vec_row.emplace_back();
        graph.rows.push_back(std::move(vec_row));
    }
    if (m_pProvider)
    {
        graph.options = {m_pProvider->GetLocationOptions(n_layout_type), m_pProvider->GetWallOptions(),
                         m_pProvider->GetAngleOptions()};
        // Location and wall ids count from 1 and the option lists from 0, so location 2 selects
        // entry 1. The angle index comes ready from the provider.
        graph.selected = {m_pProvider->GetLocation() - 1, m_pProvider->GetWall() - 1,
                          m_pProvider->GetAngleOptionIndex()};
    }
    PrepareAxisInfo(vec_lists[0], vec_lists[1], vec_lists[2]);
}

void UIMTCurveInterfaceForApp::PrepareAxisInfo(const std::vector<CurvePoint>& vec_a, const std::vector<CurvePoint>& vec_b,
                                               const std::vector<CurvePoint>& vec_c)
{
    bool b_first = true;
    for (const std::vector<CurvePoint>* p_list : {&vec_a, &vec_b, &vec_c})
    {
        for (const CurvePoint& point : *p_list)
        {
            // The first point over all three lists sets both ends, because the members still hold
            // the range of the graph built before.
            if (b_first)
            {
                m_dXMax = m_dXMin = point.x;
                m_dYMax = m_dYMin = point.y;
                b_first = false;
                continue;
            }
            m_dXMax = std::max(m_dXMax, point.x);
            m_dXMin = std::min(m_dXMin, point.x);
            m_dYMax = std::max(m_dYMax, point.y);
            m_dYMin = std::min(m_dYMin, point.y);
        }
    }
    // Equal values: a band around them (0 to 1.5 around 0).
    if (Near(m_dYMin, m_dYMax, 1e-6))
    {
        if (std::fabs(m_dYMax) <= 1e-6)
        {
            m_dYMax = 1.5;
            m_dYMin = 0.0;
        }
        else
        {
            // A single thickness of 0.8 gets the range 0.64 to 1.0.
            m_dYMax *= 1.25;
            m_dYMin *= 0.8;
        }
    }
    // Very small values are still too close after the first widening and are spread once more:
    // 0.000002 first gives 0.0000016 to 0.0000025, less than the tolerance apart, and then
    // 0.00000128 to 0.000003125.
    if (Near(m_dYMin, m_dYMax, 1e-6))
    {
        m_dYMin *= 0.8;
        m_dYMax *= 1.25;
    }
    // With one age the step is that age and the axis starts at 0, which puts the point in the
    // middle: age 40 gives ticks at 0, 40 and 80. Maximum and minimum stay equal, and
    // GetXAxisCalibrationLabel recognises the case by that.
    if (Near(m_dXMax, m_dXMin, 1e-10))
    {
        m_fXStep = static_cast<float>(m_dXMax);
        m_nXPower = 0;
        m_nXCount = 2;
        m_dXStart = 0.0;
    }
    else
    {
        // The first search supplies the power of ten to which the ends are rounded outwards: with
        // power 1, ages 43.2 to 57.9 become 40 to 60. The wider range may need another step, hence
        // the second search.
        CalcAxisInfo(m_dXMax - m_dXMin, m_fXStep, m_nXPower, m_nXCount);
        const double d_power = std::pow(10.0, m_nXPower);
        m_dXMax = static_cast<int>(std::ceil(m_dXMax / d_power)) * d_power;
        m_dXMin = static_cast<int>(std::floor(m_dXMin / d_power)) * d_power;
        CalcAxisInfo(m_dXMax - m_dXMin, m_fXStep, m_nXPower, m_nXCount);
        // Whole years, because the age labels are made without decimals.
        m_fXStep = std::ceil(m_fXStep);
        // The axis starts one step before the data, but not below 0. With minimum 40, step 5 and
        // count 4 it starts at 35, and four steps end at 55.
        m_dXStart = std::max(0.0, m_dXMin - m_fXStep);
        m_dXMax = m_nXCount * m_fXStep + m_dXStart;
        // Makes up for the step spent before the data: in that example the fifth step brings the
        // last tick to 60.
        m_nXCount += 1;
    }
    UTrendAxisTools::FitValueAxis(m_dYMax, m_dYMin, m_fYStep, m_nYPower, m_nYCount, m_dYStart, __FILE__);
}

void UIMTCurveInterfaceForApp::CalcAxisInfo(double d_range, float& f_step, int32_t& n_power, int32_t& n_count)
{
    UTrendAxisTools::SearchStep(d_range, f_step, n_power, n_count, __FILE__);
}

TREND_LAYOUT_STYLE UIMTCurveInterfaceForApp::LoadLayout(IMT_CURVE_ITEM_INFO& item)
{
    TREND_LAYOUT_STYLE style;
    // The callback overwrites the default style; without one the default stays. The corners kept
    // below belong to the item laid out last and are what the axis and curve steps use.
    if (m_fnLayout)
        m_fnLayout(item.id, &style);
    m_PlotTopLeft = style.plotTopLeft;
    m_PlotBottomRight = style.plotBottomRight;
    m_OriginOffset = style.originOffset;
    item.x = style.itemPos.GetX();
    item.y = style.itemPos.GetY();
    item.width = style.itemWidth;
    item.height = style.itemHeight;
    // The title box starts half a plot width from 0 and has a fixed size of 200 by 35: a plot from
    // x 50 to 650 gives a left edge of 300 and a right edge of 500.
    item.titleLeft = (m_PlotBottomRight.GetX() - m_PlotTopLeft.GetX()) / 2;
    item.titleTop = (m_PlotTopLeft.GetY() - m_OriginOffset.GetY()) / 2;
    item.titleRight = item.titleLeft + 200;
    item.titleBottom = item.titleTop + 35;
    return style;
}

void UIMTCurveInterfaceForApp::InitIMTOrigCoordinate(IMT_CURVE_ITEM_INFO& item, const SIMTGraphInfo& graph, int n_box,
                                                     const std::string& str_caption0, const std::string& str_caption1,
                                                     const std::string& str_selected)
{
    const TREND_LAYOUT_STYLE style = LoadLayout(item);
    for (size_t i = 0; i < graph.options.size(); ++i)
    {
        const TREND_LAYOUT_BOX box = style.BoxRect(static_cast<int32_t>(i));
        TREND_ITEM_REGION region;
        region.x = box.pos.GetX();
        region.y = box.pos.GetY();
        region.width = box.width;
        region.height = box.height;
        region.options = graph.options[i];
        // The selection list may be shorter than the option lists; such a box keeps its default
        // index.
        if (i < graph.selected.size())
            region.selectedIndex = graph.selected[i];
        region.flag = true;
        if (i == 0 && !str_caption0.empty())
            region.caption = str_caption0;
        if (i == 1 && !str_caption1.empty())
            region.caption = str_caption1;
        // The selected text goes to the box the user changed. Empty texts count as not given, here
        // and for the captions of boxes 0 and 1.
        if (static_cast<int>(i) == n_box && !str_selected.empty())
            region.selectedText = str_selected;
        item.selectors[static_cast<int32_t>(i)] = region;
    }
}

// The titles follow the series numbers 0 to 2. The text is appended, so calling this twice on one
// item would double it.
void UIMTCurveInterfaceForApp::AddTagTitleData(IMT_CURVE_ITEM_INFO& item) { item.tagTitles += "Max;Min;Mean"; }

void UIMTCurveInterfaceForApp::AddAxisData(IMT_CURVE_ITEM_INFO& item)
{
    // Turns the plot size, steps and counts into pixels per unit. It needs the corners from
    // LoadLayout and the axis from PrepareAxisInfo, and the tick and curve positions need its
    // scales.
    UTrendAxisTools::PlotScales(m_PlotBottomRight.GetX() - m_PlotTopLeft.GetX(),
                                m_PlotBottomRight.GetY() - m_PlotTopLeft.GetY(), m_nXCount, m_fXStep, m_nYCount,
                                m_fYStep, m_fPlotWidth, m_fPlotHeight, m_fXScale, m_fYScale);
    GetYAxisData(item);
    GetXAxisData(item);
}

void UIMTCurveInterfaceForApp::GetYAxisData(IMT_CURVE_ITEM_INFO& item)
{
    // Without a step there are no ticks to place, and the item gets no Y axis element at all.
    if (std::fabs(m_fYStep) <= 1e-6f)
        return;
    std::vector<std::string> vec_points;
    std::vector<std::string> vec_labels;
    // A tick at or below 0 keeps the label before it (none for the first).
    std::string str_label;
    // The count is the number of intervals, so there is one tick more: a count of 4 gives five.
    for (int32_t i = 0; i <= m_nYCount; ++i)
    {
        const double d_value = static_cast<float>(i) * m_fYStep + m_dYStart;
        // Steps from 1 up get whole-number labels; the limit just below 1 lets a step of 1 with a
        // float rounding error pass. Smaller steps take their digits from the power, so power -1
        // asks for 1.
        if (m_fYStep > 0.999999f)
        {
            if (d_value > 0.0)
                str_label = UStrConvertor::fToChar1(d_value, UTrendAxisTools::IntegerDigits(d_value));
        }
        else
            str_label = UStrConvertor::fToChar2(d_value, std::abs(m_nYPower));
        // Pushed for each tick, even with an unchanged text, so that labels and points stay paired
        // by position.
        vec_labels.push_back(str_label);
        const int n_x = m_PlotTopLeft.GetX() - m_OriginOffset.GetX();
        // Pixels grow downwards, so the height is taken off the bottom edge: with bottom 400,
        // offset 20 and 200 pixels per mm, a tick 0.5 mm above the start lands at 400 - (20 + 100)
        // = 280.
        const int n_y = m_PlotBottomRight.GetY() -
                        (m_OriginOffset.GetY() + static_cast<int>((d_value - m_dYStart) * m_fYScale));
        vec_points.push_back(UTrendText::PointEntry(n_x, n_y));
    }
    TREND_CURVE_ELEMENT& axis = item.elements[kYAxisKey];
    axis.points = UTrendText::JoinEntries(vec_points);
    axis.title = "mm";
    axis.labels = UTrendText::JoinEntries(vec_labels);
    axis.kind = "line curve";
}

void UIMTCurveInterfaceForApp::GetXAxisData(IMT_CURVE_ITEM_INFO& item)
{
    std::vector<std::string> vec_points;
    for (int32_t i = 0; i <= m_nXCount; ++i)
    {
        const double d_tick = m_dXStart + static_cast<float>(i) * m_fXStep;
        // With start 35, 10 pixels per year, a left edge of 60 and offset 10, the tick for age 45
        // lands at 100 + 60 - 10 = 150. All ticks share the same y, the base line of the plot.
        const int n_x = static_cast<int>((d_tick - m_dXStart) * m_fXScale) + m_PlotTopLeft.GetX() - m_OriginOffset.GetX();
        const int n_y = m_PlotBottomRight.GetY() - m_OriginOffset.GetY();
        vec_points.push_back(UTrendText::PointEntry(n_x, n_y));
    }
    item.elements[kXAxisKey] = UTrendAxisTools::XAxisElement(UTrendText::JoinEntries(vec_points), UTrendText::Translate("AGE(Y)"), GetXAxisCalibrationLabel());
}

std::string UIMTCurveInterfaceForApp::GetXAxisCalibrationLabel() const
{
    std::vector<std::string> vec_labels;
    // Repeats the single-age test of PrepareAxisInfo. The loop has to match the one in
    // GetXAxisData, one label per tick; the single age gets three labels for its three ticks, with
    // the outer two marked null.
    if (!Near(m_dXMax, m_dXMin, 1e-10))
    {
        for (int32_t i = 0; i <= m_nXCount; ++i)
            vec_labels.push_back(UStrConvertor::fToChar2(m_dXStart + static_cast<float>(i) * m_fXStep, 0));
    }
    else
        vec_labels = {"null", UStrConvertor::fToChar2(m_dXMax, 0), "null"};
    return UTrendText::JoinEntries(vec_labels);
}

void UIMTCurveInterfaceForApp::CurveDataProcess(const std::vector<std::vector<CurvePoint>>& vec_curves,
                                                IMT_CURVE_ITEM_INFO& item) const
{
    // The position becomes the element key. GetSourceTrendData yields at most three curves, so the
    // keys stay clear of the axis keys 4 and 5.
    for (size_t i = 0; i < vec_curves.size(); ++i)
    {
        TREND_CURVE_ELEMENT& curve = item.elements[static_cast<int32_t>(i)];
        curve.points = UTrendAxisTools::PixelPoints(
            vec_curves[i], m_dXStart, m_fXScale, m_dYStart, m_fYScale,
            {m_PlotTopLeft.GetX(), m_PlotBottomRight.GetY(), m_OriginOffset.GetX(), m_OriginOffset.GetY()});
        curve.colour = "000000";
        // A lone point has nothing to be joined to and is marked as a scatter point.
        curve.kind = vec_curves[i].size() > 1 ? "trend point" : "scatter point";
        curve.series = vec_curves[i].empty() ? 0 : vec_curves[i].front().series;
    }
}

void UIMTCurveInterfaceForApp::AddTableData(const SIMTGraphInfo& graph, IMT_CURVE_ITEM_INFO& item)
{
    // No exams, no heading row either; the RIMT table differs and keeps its heading.
    if (graph.rows.empty())
        return;
    item.tableRows.push_back(TableRow(1, {UTrendText::Translate("Exam Date"), UTrendText::Translate("Max IMT"),
                                          UTrendText::Translate("Min IMT"), UTrendText::Translate("Mean IMT"), "SD"}));
    // Needs at least five cells in each row; GetSourceTrendData provides for the last one.
    for (const std::vector<std::string>& vec_row : graph.rows)
        item.tableRows.push_back(TableRow(0, std::vector<std::string>(vec_row.begin(), vec_row.begin() + 5)));
}

void UIMTCurveInterfaceForApp::GetRIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out)
{
    if (!m_pProvider || !m_Birthday.IsValid())
        return;
    std::set<std::string> set_texts;
    m_pProvider->GetQIMTMeanData(m_nPatientIndex, set_texts);
    std::vector<SIMTGraphInfo> vec_graphs;
    // Builds one graph completely before the next. The location is set first because
    // GetRIMTTrendData reads it back from the provider.
    const auto add_graph = [&](int32_t n_location, int32_t n_slot)
    {
        ShowSideOf(n_location);
        m_pProvider->SetLocation(n_location);
        SIMTGraphInfo graph;
        graph.slot = n_slot;
        graph.location = n_location;
        GetRIMTTrendData(graph);
        GetRIMTGraphDataInfo(graph, vec_out);
    };
    // Two different texts mean that both sides have data, and each gets its own graph.
    if (set_texts.size() == 2)
    {
        add_graph(kRight, 0);
        add_graph(kLeft, 1);
        return;
    }
    if (set_texts.size() == 1)
    {
        const std::string& str_text = *set_texts.begin();
        // A single text that names neither side gives location -1, which ends up in slot 0.
        const int32_t n_location = str_text == "Loc=Left" ? kLeft : (str_text == "Loc=Right" ? kRight : -1);
        // The left side keeps slot 1 even when it is the only graph, as with the IMT graphs.
        add_graph(n_location, n_location == kLeft ? 1 : 0);
        return;
    }
    // Reached with no text or with more than two: one graph, not tied to a side.
    add_graph(-1, 0);
}

void UIMTCurveInterfaceForApp::GetRIMTTrendData(SIMTGraphInfo& graph)
{
    std::vector<URIMTData> vec_data;
    m_pProvider->GetRIMTHistoryData(m_nPatientIndex, m_pProvider->GetLocation(), vec_data);
    std::vector<CurvePoint> vec_curve;
    for (const URIMTData& data : vec_data)
        vec_curve.push_back({AgeAt(data.date), data.mean, 1});
    if (!vec_curve.empty())
        graph.curves.push_back(vec_curve);
    // Brings the four formatted cells into the column order of the IMT rows, with blanks for
    // maximum and minimum, so the mean sits at index 3 in both. AddRTableData picks its cells by
    // these positions.
    for (const std::vector<std::string>& vec_row : FormatRIMTTableRows(vec_data))
        graph.rows.push_back({vec_row[0], "", "", vec_row[1], vec_row[2], vec_row[3]});
    PrepareAxisInfo(vec_curve, {}, {});
}

void UIMTCurveInterfaceForApp::GetRIMTGraphDataInfo(const SIMTGraphInfo& graph,
                                                    std::vector<IMT_CURVE_ITEM_INFO*>& vec_out)
{
    auto p_item = std::make_unique<IMT_CURVE_ITEM_INFO>();
    p_item->id = graph.slot;
    p_item->location = graph.location;
    // Loads the plot corners, so it has to come before the axes and the curve.
    InitRIMTOrigCoordinate(*p_item);
    AddAxisData(*p_item);
    if (!graph.curves.empty())
        CurveDataProcess(graph.curves, *p_item);
    AddRTableData(graph, *p_item);
    vec_out.push_back(p_item.release());
}

void UIMTCurveInterfaceForApp::InitRIMTOrigCoordinate(IMT_CURVE_ITEM_INFO& item)
{
    // Without a layout function the graph takes the all-zero layout, as the
    // IMT graphs do.
    const TREND_LAYOUT_STYLE style = LoadLayout(item);
    // The graph uses the second layout box, but stores it as the item's first selector, with no
    // options in it.
    const TREND_LAYOUT_BOX box = style.BoxRect(1);
    TREND_ITEM_REGION region;
    region.x = box.pos.GetX();
    region.y = box.pos.GetY();
    region.width = box.width;
    region.height = box.height;
    region.flag = true;
    item.selectors[0] = region;
    std::set<std::string> set_texts;
    m_pProvider->GetQIMTMeanData(m_nPatientIndex, set_texts);
    // With both sides present the slot decides the caption: 0 is right and 1 is left. With one
    // side the provider's location decides, and for location -1 the caption is left as it was.
    if (set_texts.size() == 2)
        item.caption = UTrendText::Translate(item.id != 0 ? "Left" : "Right");
    else if (m_pProvider->GetLocation() == kLeft)
        item.caption = UTrendText::Translate("Left");
    else if (m_pProvider->GetLocation() == kRight)
        item.caption = UTrendText::Translate("Right");
    item.tagTitles += "Mean";
}

void UIMTCurveInterfaceForApp::AddRTableData(const SIMTGraphInfo& graph, IMT_CURVE_ITEM_INFO& item)
{
    item.tableRows.push_back(TableRow(1, {UTrendText::Translate("Exam Date"), UTrendText::Translate("RIMT Mean"),
                                          UTrendText::Translate("SD"), UTrendText::Translate("ROI W")}));
    // Skips the two blank cells at index 1 and 2.
    for (const std::vector<std::string>& vec_row : graph.rows)
        item.tableRows.push_back(TableRow(0, {vec_row[0], vec_row[3], vec_row[4], vec_row[5]}));
}

void UIMTCurveInterfaceForApp::GetVtWallByLoc(int n_location, std::vector<int>& vec_out) const
{
    // Without a provider vec_out stays as it came in, here and in the angle query below.
    if (m_pProvider)
        m_pProvider->GetWallIdsByLoc(n_location, vec_out);
}

void UIMTCurveInterfaceForApp::GetVtAngleByLocWall(int n_location, int n_wall, std::vector<int>& vec_out) const
{
    if (m_pProvider)
        m_pProvider->GetAngleIdsByLocWall(n_location, n_wall, vec_out);
}

std::string UIMTCurveInterfaceForApp::GetCaptionByQualifer(int n_op_id, int n_location, int n_wall, int) const
{
    std::string str_caption;
    // Without a provider or outside the four ops the op text is left out and the caption begins
    // with an underscore.
    if (m_pProvider && n_op_id >= s_nFirstOp && n_op_id < s_nFirstOp + 4)
        str_caption = kOpTexts[n_op_id - s_nFirstOp];
    str_caption += "_" + UTrendText::Translate(n_location == kLeft ? "Left" : "Right");
    // Op 113269 on the left with wall 2 gives Bulb_IMT_Left_Far#2_ before translation. Any wall id
    // other than 2 reads Near, just as any location other than left reads Right.
    str_caption += "_" + UTrendText::Translate(n_wall == 2 ? "Far#2" : "Near") + "_";
    return str_caption;
}
