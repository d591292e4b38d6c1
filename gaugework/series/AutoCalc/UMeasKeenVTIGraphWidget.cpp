/*
 * Gathers the stored results of several measurements and shows them as stacked plots with heart
 * rate and date captions and a legend. LoadTrendData fills the lists, either from the parameter
 * manager's ready list or from the current measurement database, and the values are copied into
 * the plots; Paint only reads the lists. Entry i of each list stands for the same record and
 * column, so a result missing from a record still gets an entry. The constructor loads once, and
 * the reload message loads again and asks for a repaint.
 */
#include "UMeasKeenVTIGraphWidget.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasKeenVTIGraph.h"
#include "UMeasOuterObjects.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMessage.h"
#include "UPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace
{
constexpr const char* kSourceFile = "series/src/AutoCalc/UMeasKeenVTIGraphWidget";
constexpr int kTextBuffer = 16;
constexpr int kTextMax = 15;
// Just under the plots: offsets 0, 100 and 200 with a height of 100 each end at 300.
constexpr int kLabelRowY = 300;

void Report(const char* sz_condition)
{
    UException::Assert(sz_condition, "", kSourceFile, 0);
}

// The decimal number a stored value text starts with; -1 for a text that
// is none.
float StoredFloat(bool b_found, const UMeasDBData& data)
{
    if (!b_found)
        return -1.0F;
    const std::string& str = data.GetValueStr();
    char* p_end = nullptr;
    const float f = std::strtof(str.c_str(), &p_end);
    return p_end == str.c_str() ? -1.0F : f;
}

// A missing record and a text that starts with no number both give 0; there is no -1 mark as in
// StoredFloat.
int32_t StoredInt(bool b_found, const UMeasDBData& data)
{
    if (!b_found)
        return 0;
    return static_cast<int32_t>(std::strtol(data.GetValueStr().c_str(), nullptr, 10));
}

std::string Translated(const char* sz_key)
{
    std::string str_key(sz_key);
    const char* sz = NLSTranslate(str_key.data());
    return sz != nullptr ? sz : sz_key;
}
} // namespace

// Returns the pointer's address, so callers can set it as well as read it; the widget's destructor
// resets it.
UMeasKeenVTIGraphWidget** KeenVTIGraphWidgetSlot()
{
    // Made once, by whichever thread asks first; it owns nothing.
    static UMeasKeenVTIGraphWidget* s_pWidget = nullptr;
    return &s_pWidget;
}

UMeasKeenVTIGraphWidget::UMeasKeenVTIGraphWidget(UObject* p_parent)
    : UColorChangableWidget(p_parent, -1, s_nX, s_nY, s_nWidth, s_nHeight)
{
    for (int n_msg : {s_nMsgReload, s_nMsgTaken2, s_nMsgTaken1})
        SubscribeMessage(n_msg);
    SetCanBeVisible(false);
    Hide();
    const short ay_offsets[s_nGraphs] = {0, 100, 200};
    for (int i = 0; i < s_nGraphs; ++i)
    {
        m_apGraphs[size_t(i)] = new UMeasKeenVTIGraph(this, ay_offsets[i]);
        // Only the VTI plot carries the x axis; the plots share the same columns, so its ticks
        // serve the others too.
        m_apGraphs[size_t(i)]->SetDrawXAxis(i == s_nVTI);
        m_apGraphs[size_t(i)]->SetColour(s_aColours[i]);
        m_apGraphs[size_t(i)]->SetCanBeVisible(false);
        m_apGraphs[size_t(i)]->Hide();
    }
    // Comes last because it copies values into the plots, and a plot not yet made would be
    // skipped.
    LoadTrendData(this);
}

UMeasKeenVTIGraphWidget::~UMeasKeenVTIGraphWidget()
{
    // Comes first, so that no subscribed message reaches a widget whose plots are going.
    UnSubscribeAll();
    if (UMeasAutoCalcMng::GetInstance()->GetIsKeenVTIGraphOn())
    {
        // The state message goes out through a temporary sender while the plots still exist, and
        // only when the registry's flag says the graph is on.
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(meas_outer::s_nMeasCommandId, meas_outer::s_nMsgKeenVTIGraphState,
                               meas_outer::s_nKeenVTISource, 0);
    }
    for (UMeasKeenVTIGraph*& p_graph : m_apGraphs)
    {
        delete p_graph;
        p_graph = nullptr;
    }
    // The slot may already hold another widget, whose entry has to stay.
    if (*KeenVTIGraphWidgetSlot() == this)
        *KeenVTIGraphWidgetSlot() = nullptr;
}

void UMeasKeenVTIGraphWidget::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    switch (p_msg->Message)
    {
    case s_nMsgReload:
        LoadTrendData(this);
        InvalidateRegion(nullptr);
        break;
    // Taken without any action and not passed on to the base class.
    case s_nMsgTaken1:
    case s_nMsgTaken2:
        break;
    default:
        UWidget::HandleSyncMessage(p_msg);
        break;
    }
}

UMeasKeenVTIGraph* UMeasKeenVTIGraphWidget::GetGraph(int n_index) const
{
    return m_apGraphs[size_t(std::clamp(n_index, 0, s_nGraphs - 1))];
}

const std::vector<float>& UMeasKeenVTIGraphWidget::GetValues(int n_index) const
{
    static const std::vector<float> s_none;
    const auto& p_values = m_apValues[size_t(std::clamp(n_index, 0, s_nGraphs - 1))];
    return p_values != nullptr ? *p_values : s_none;
}

// Heart rates and dates don't count: with every result at -1, Paint writes the no-data text even
// if there are captions.
bool UMeasKeenVTIGraphWidget::HasTrendData() const
{
    return std::any_of(m_apValues.begin(), m_apValues.end(), [](const auto& p_values) {
        return p_values != nullptr &&
               std::any_of(p_values->begin(), p_values->end(), [](float f) { return f > -1.0F; });
    });
}

// Also makes the value lists on first use, which is why both ways of loading can push into them
// without a null test; it has to run before any push.
void UMeasKeenVTIGraphWidget::ClearLists()
{
    for (auto& p_values : m_apValues)
    {
        if (p_values == nullptr)
            p_values = std::make_unique<std::vector<float>>();
        p_values->clear();
    }
    m_vecHRTexts.clear();
    m_vecDateTimeTexts.clear();
}

void UMeasKeenVTIGraphWidget::GiveValuesToGraphs()
{
    for (int i = 0; i < s_nGraphs; ++i)
    {
        if (m_apGraphs[size_t(i)] != nullptr && m_apValues[size_t(i)] != nullptr)
            m_apGraphs[size_t(i)]->SetValues(*m_apValues[size_t(i)]);
    }
}

// Adds one text per record, a blank for a missing rate, to keep the captions in step with the
// columns.
void UMeasKeenVTIGraphWidget::AppendHeartRate(bool b_found, float f_rate)
{
    if (!b_found)
    {
        m_vecHRTexts.emplace_back(" ");
        return;
    }
    // Adding 0.5 and cutting off turns 71.5 into 72, written as HR72. The 1e9 bound keeps the
    // conversion to long in range; a larger rate, an infinity or a NaN is written as HR0.
    const double f = std::trunc(double(f_rate) + 0.5);
    m_vecHRTexts.push_back("HR" + std::to_string(std::fabs(f) < 1e9 ? long(f) : 0L));
}

// Without an accessor the zeroed buffers leave an empty text, which is still added to hold the
// column. Only the second of the two texts is kept.
void UMeasKeenVTIGraphWidget::AppendDateTime(int32_t n_date, int32_t n_time)
{
    char sz_first[kTextBuffer] = {};
    char sz_second[kTextBuffer] = {};
    if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_preset->ConstructDataTimeStrForVTIGraph(sz_first, sz_second, kTextMax, n_date, n_time);
    // A host that writes all 16 bytes leaves no end: the text is cut.
    sz_second[kTextBuffer - 1] = '\0';
    m_vecDateTimeTexts.emplace_back(sz_second);
}

void UMeasKeenVTIGraphWidget::FillFromGraphData(const std::vector<UVTIGraphData>& vec_list)
{
    ClearLists();
    for (const UVTIGraphData& data : vec_list)
    {
        m_apValues[s_nSV]->push_back(data.SV);
        m_apValues[s_nCO]->push_back(data.CO);
        m_apValues[s_nVTI]->push_back(data.VTI);
        AppendHeartRate(data.HR != -1, float(data.HR));
        AppendDateTime(data.Date, data.Time);
    }
    GiveValuesToGraphs();
}

void UMeasKeenVTIGraphWidget::LoadTrendData(UMeasKeenVTIGraphWidget* p_widget)
{
    if (p_widget == nullptr)
        return;
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // In any of these three states the database isn't read; the parameter manager's ready list is
    // shown instead.
    if (p_params->IsCinOpen() || UMeasAutoCalcMng::GetInstance()->GetVistelleStat() ||
        UMeasConfig::Instance()->IsBackApp())
    {
        p_widget->FillFromGraphData(p_params->GetVTIGraphData());
        return;
    }
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    // Returning here, or below without the time item, leaves the former lists and plots in place,
    // because ClearLists comes later.
    if (p_db == nullptr)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_time_item = p_defs->GetItemByUniqueName("CAR.KeenVTI.LVOT.Time.Date");
    if (p_time_item == nullptr)
    {
        Report("p_time_item");
        return;
    }
    const UMeasQualifier qualifier;
    std::vector<UMeasDBData> records;
    // The records of the date item decide the columns, and each item is then looked up by their
    // indexes. With indexes 3, 5 and 9 and no SV at 5, the SV list is its value at 3, then -1,
    // then its value at 9.
    p_db->GetDataList(records, p_time_item->GetNodeId(), &qualifier);
    std::vector<int32_t> indexes;
    for (const UMeasDBData& record : records)
        indexes.push_back(record.GetIndex());
    p_widget->ClearLists();
    auto& values = p_widget->m_apValues;
    for (const char* sz_name : {"CAR.KeenVTI.LVOT.VTI", "CAR.KeenVTI.LVOT.SV", "CAR.KeenVTI.LVOT.CO",
                                "CAR.KeenVTI.LVOT.HR", "CAR.KeenVTI.LVOT.Time.Date"})
    {
        UBaseMeasItemDefEx* p_item = p_defs->GetItemByUniqueName(sz_name);
        if (p_item == nullptr)
        {
            Report("p_meas_item");
            continue;
        }
        // Checked after the item, so a missing definition is reported even without records. The
        // plots then keep their old copies, but the empty lists make Paint hide them.
        if (indexes.empty())
            continue;
        const std::string str_name(sz_name);
        // Set for the date item only; the loop below uses it to tell dates from heart rates, as
        // both have n_graph -1.
        UBaseMeasItemDefEx* p_time = nullptr;
        if (str_name == "CAR.KeenVTI.LVOT.Time.Date")
        {
            p_time = p_defs->GetItemByUniqueName("CAR.KeenVTI.LVOT.Time.Time");
            if (p_time == nullptr)
            {
                Report("p_meas_time");
                continue;
            }
        }
        int n_graph = -1;
        if (str_name == "CAR.KeenVTI.LVOT.VTI")
            n_graph = s_nVTI;
        else if (str_name == "CAR.KeenVTI.LVOT.SV")
            n_graph = s_nSV;
        else if (str_name == "CAR.KeenVTI.LVOT.CO")
            n_graph = s_nCO;
        for (int32_t n_index : indexes)
        {
            UMeasDBData data;
            const bool b_found = p_db->GetDataByIndex(data, p_item->GetNodeId(), &qualifier, n_index);
            if (n_graph >= 0)
                values[size_t(n_graph)]->push_back(StoredFloat(b_found, data));
            else if (p_time == nullptr)
            {
                const float f_rate = StoredFloat(b_found, data);
                // A rate text that holds no number is read as -1 and treated like a missing
                // record.
                p_widget->AppendHeartRate(b_found && f_rate != -1.0F, f_rate);
            }
            else
            {
                UMeasDBData time;
                const bool b_time = p_db->GetDataByIndex(time, p_time->GetNodeId(), &qualifier, n_index);
                p_widget->AppendDateTime(StoredInt(b_found, data), StoredInt(b_time, time));
            }
        }
        if (n_graph >= 0 && p_widget->m_apGraphs[size_t(n_graph)] != nullptr)
            p_widget->m_apGraphs[size_t(n_graph)]->SetValues(*values[size_t(n_graph)]);
    }
}

void UMeasKeenVTIGraphWidget::DrawLabelRow(UPainter* p_painter, int y, const std::vector<std::string>& vec_texts)
{
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    for (size_t i = 0; i < vec_texts.size(); ++i)
    {
        const int n_width = trend_text::Measure(p_font, vec_texts[i]).width;
        // Centres text i on column i. The 55 and 65 repeat the plots' first column and their step
        // at width 420, so they have to change together. A third text 40 wide starts at 55 + 130 -
        // 20 = 165.
        const int x = int(std::lround(55.0 + 65.0 * double(i))) - n_width / 2;
        p_painter->WriteString(x, y, vec_texts[i].c_str(), int(vec_texts[i].size()));
    }
}

void UMeasKeenVTIGraphWidget::DrawLegendDot(UPainter* p_painter, int x, int y, unsigned n_colour)
{
    const URect& r = GetBoundRect();
    p_painter->SetPenColor(n_colour);
    UMeasKeenVTIGraph::DrawDot(p_painter, x - r.Left(), y - r.Top(), UMeasKeenVTIGraph::s_nDotRadius);
    p_painter->SetPenColor(UMeasKeenVTIGraph::s_nAxisColour);
}

void UMeasKeenVTIGraphWidget::Paint(UPainter* p_painter)
{
    if (p_painter == nullptr)
        return;
    const URect& r = GetBoundRect();
    p_painter->FillRectangle(0, 0, r.Width(), r.Height(), GetBgColor());
    p_painter->SetPenColor(UMeasKeenVTIGraph::s_nAxisColour);
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    trend_text::Fonts fonts;
    p_painter->SetFont(p_font);
    if (HasTrendData())
    {
        for (UMeasKeenVTIGraph* p_graph : m_apGraphs)
        {
            // Every plot is shown here; one whose own values are all missing hides itself again in
            // its Paint.
            p_graph->SetCanBeVisible(true);
            p_graph->Show();
            p_graph->InvalidateRegion(nullptr);
        }
        p_painter->SetFont(fonts.At(trend_text::s_nSmallFont));
        DrawLabelRow(p_painter, kLabelRowY, m_vecHRTexts);
        // The first date text gives the height of the caption rows. With 16, the dates lie at 316
        // and the legend at 2 * 16 + 310 = 342.
        const int h = m_vecDateTimeTexts.empty() ? 10 : trend_text::Measure(p_font, m_vecDateTimeTexts.front()).height;
        DrawLabelRow(p_painter, kLabelRowY + h, m_vecDateTimeTexts);
        p_painter->SetFont(fonts.At(trend_text::s_nLegendFont));
        const int e = 2 * h + 310;
        const std::string str_vti = Translated("VTI");
        const std::string str_sv = Translated("SV");
        const std::string str_co = Translated("CO");
        const UFontGlyphDim vti_dim = trend_text::Measure(p_font, str_vti);
        const int w_vti = vti_dim.width;
        const int w_sv = trend_text::Measure(p_font, str_sv).width;
        p_painter->WriteString(151, e, str_vti.c_str(), int(str_vti.size()));
        p_painter->WriteString(w_vti + 182, e, str_sv.c_str(), int(str_sv.size()));
        p_painter->WriteString(w_vti + w_sv + 213, e, str_co.c_str(), int(str_co.size()));
        const int n_dot_y = e + vti_dim.height / 2 + 113;
        // DrawLegendDot subtracts the widget's corner. With the widget at 260, 110 the first dot
        // lands at x 140, 11 pixels left of its text at 151; the other two keep the same distance.
        DrawLegendDot(p_painter, 400, n_dot_y, s_aColours[s_nVTI]);
        DrawLegendDot(p_painter, w_vti + 431, n_dot_y, s_aColours[s_nSV]);
        DrawLegendDot(p_painter, w_vti + w_sv + 462, n_dot_y, s_aColours[s_nCO]);
        // The painter outlives these fonts.
        p_painter->SetFont(p_font);
        return;
    }
    for (UMeasKeenVTIGraph* p_graph : m_apGraphs)
    {
        p_graph->SetCanBeVisible(false);
        p_graph->Hide();
    }
    const std::string str_none = Translated(s_szNoData);
    const UFontGlyphDim dim = trend_text::Measure(p_font, str_none);
    p_painter->WriteString(210 - dim.width / 2, 180 - dim.height / 2, str_none.c_str(), int(str_none.size()));
}
