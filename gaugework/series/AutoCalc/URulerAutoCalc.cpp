/*
 * Takes the cycles that the image side found in a spectral image, draws the envelope traces, cycle
 * lines and point marks over it, and turns the same traces into published results. Timeout is the
 * centre: it refreshes the parameter switches, fetches the cycles, makes missing drawers and hands
 * over to StartAutoPWMark, which draws, calculates and notifies. Edits go into the image side's
 * data and not into the results, so the next update reads them back. The stored cycles and their
 * count are shared state that GetDPeakPairValue must have filled before traces are read, and
 * m_bTraceDrawn decides whether an unchanged trace is worked through again.
 */
#include "URulerAutoCalc.h"
#include "UMeasResultGroup.h"
#include "UMeasResultItem.h"
#include "UMeasValue.h"

#include "UAutoCalcModifiedStrategy.h"
#include "UAutoCalcPWMarkDrawer.h"
#include "UAutoCalcPWMarkHandler.h"
#include "UBaseMeasOpDef.h"
#include "UCursorInternalStrategy.h"
#include "UInGroupPtn.h"
#include "ULayoutInfoFile.h"
#include "ULine.h"
#include "ULeftLineModifiedStrategy.h"
#include "UMaxTraceModifiedStrategy.h"
#include "UMeanTraceModifiedStrategy.h"
#include "UMiddleLineModifiedStrategy.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UPWAutoDataReader.h"
#include "UPWAutoLabelDrawer.h"
#include "URightLineModifiedStrategy.h"
#include "UCommonAlgm.h"
#include "UException.h"
#include "UMail.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefStructApp.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "UPWParameterUnitCaptionMap.h"
#include "UPersistLine.h"
#include "UPersistPWVelo.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
using Param = UPWAutoTraceParameterData;
constexpr const char* kSourceFile = "series/src/AutoCalc/UMeasAutoCalc";
constexpr float kNoValue = UAutoCalcDataSet::s_fNoValue;
// The trace must last longer than this before a heart rate is worked out from it; otherwise the
// rate is 0 instead of a division by almost nothing.
constexpr double kLeastSpan = 0.00001;
// A velocity must exceed this in absolute value before it may divide an index.
constexpr float kIndexDivisor = 0.01F;
constexpr float kPi = 3.1415925F;
constexpr int kFrameVersionLine = 4;

// Callers go on after a report with a fallback of their own, so it must not be relied on to end
// the method.
void Report(const char* sz_condition, const char* sz_source = kSourceFile)
{
    UException::Assert(sz_condition, "", sz_source, 0);
}

// Switches are stored as numbers; any value but 0 counts as on.
bool On(const Param& p, int n_switch)
{
    return p.m_aSwitch[n_switch] != 0;
}

void SetSwitch(Param& p, int n_switch, bool b_on)
{
    p.m_aSwitch[n_switch] = b_on ? 1 : 0;
}

// The first standard switch and the last, and the ten automatic VTI ones.
constexpr int kStandardFirst = Param::PS;
// The filters step through the switch numbers from the first to this one, so a standard switch
// added outside the range would escape them.
constexpr int kStandardLast = Param::VolFlowTAMEAN;
constexpr int kKeenFirst = Param::KeenVmax;
// Counted from kKeenFirst, so the ten switches have to stay consecutive.
constexpr int kKeenTen = 10;

// Cuts toward zero, so 72.9 becomes 72. The test is a negated less-than on purpose: NaN fails
// every comparison and so takes the early way out too. NaN, infinities and values beyond the range
// give the smallest int32, because casting them would be undefined.
int32_t ToInt(float f_value)
{
    if (!(std::fabs(f_value) < float(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f_value);
}

struct ItemRow
{
    int32_t nId;
    const char* szCaption;
    int32_t nUnit;
};

// One row of the definition tables: the result's id, its output type and the switch that decides
// whether it is shown.
struct DefRow
{
    int32_t nId;
    int32_t nKind;
    int nSwitch; // -1: either volume flow; -2: the angle (not shown, reported)
};

// The screen rows of trace levels, as the common conversion gives them. A
// row depends on the level alone, so a trace longer than the level scale
// goes through a table of the scale's 256 levels; a level past the scale
// is converted on its own, and a negative one stays as it is.
void LevelsToRows(int16_t* p_levels, int count, int n_base, bool b_vrev, const URect& rect)
{
    constexpr int kScale = 256;
    // Below 256 entries a table would cost more than it saves, so short traces are converted
    // directly; a null array is passed on in the same way.
    if (p_levels == nullptr || count < kScale)
    {
        UCommonAlgm::ConvertToScreenPoint(p_levels, count, n_base, b_vrev, rect);
        return;
    }
    std::array<int16_t, kScale> rows{};
    for (int l = 0; l < kScale; ++l)
        rows[size_t(l)] = static_cast<int16_t>(l);
    UCommonAlgm::ConvertToScreenPoint(rows.data(), kScale, n_base, b_vrev, rect);
    for (int i = 0; i < count; ++i)
    {
        const int16_t n_level = p_levels[i];
        // The unsigned cast lets one test reject both ends: -1 becomes 65535 and fails it just as
        // 300 does.
        if (static_cast<uint16_t>(n_level) < uint16_t(kScale))
            p_levels[i] = rows[size_t(n_level)];
        else if (n_level >= 0)
            UCommonAlgm::ConvertToScreenPoint(p_levels + i, 1, n_base, b_vrev, rect);
    }
}
} // namespace

// Covers the whole view with a group of the same size. A null view is accepted and gives a group
// without a parent and of size 0.
URulerAutoCalc::URulerAutoCalc(const UGUID& img, UMeasView* p_view)
    : UGraphGroup(p_view != nullptr ? dynamic_cast<UObject*>(p_view->GetUIProxy()) : nullptr, -1, 0, 0,
                  p_view != nullptr ? p_view->GetBoundRect().Width() : 0,
                  p_view != nullptr ? p_view->GetBoundRect().Height() : 0),
      m_pParam(new UPWAutoTraceParameterData()), m_pView(p_view), m_imgId(img)
{
    m_pMouseApplicant = new UMouseResApplicant(this, s_nMouseResManagerId);
    InitModifiedStrategy();
    SetVisible(true);
    SetMouseTransparent(true);
    InitAxisConcernedInfo();
    if (m_pView != nullptr)
        NewSize(m_pView->GetBoundRect());

    if (UMeasImgInterface* p_img = GetImgInterface())
    {
        m_bAutoCalcOn = p_img->IsAutoCalcON(m_imgId);
        m_bKeenVTIOn = p_img->IsKeenVTION(m_imgId);
        if (IsOnOrKeen())
            SendSyncMessage(s_nMeasManagerId, s_nMsgMakeController, 0, 0);
        // Goes out for off as well as for on, so listeners get the starting state either way.
        PublishMessage(s_nMsgOnOff, 1, IsOnOrKeen() ? 1 : 0);
    }
    // Subscribing comes last, so that no message is handled before the members set up above are in
    // place.
    for (int n_msg : {s_nMsgIdleTick, s_nMsgCineRestored, s_nMsgPersistShape, s_nMsgRestored, s_nMsgRecalculate,
                      s_nMsgPwScope, s_nMsgCineRestoredToo})
        SubscribeMessage(n_msg);
}

// Unsubscribes first, so that no message reaches an object half taken down. TeardownDrawing may
// leave the cycle lines alone while editing is possible, which is why the axis drawers and
// handlers are released again by name. The drawers go before the handlers they were built on.
URulerAutoCalc::~URulerAutoCalc()
{
    UnSubscribeAll();
    TeardownDrawing();
    ReleaseAxisDrawer();
    ReleaseAxisHandler();
    ReleaseModifiedStrategy();
    ClearAutoCalcResult();
    delete m_pMouseApplicant;
    delete m_pParam;
    UMeasAutoCalcMng::GetInstance()->RemoveAutoCalcRuler(m_imgId);
}

// Fetched anew on each call and not kept, so every caller has to test for null itself; the report
// is already made here.
UMeasImgInterface* URulerAutoCalc::GetImgInterface()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
        Report("p_img_interface");
    return p_img;
}

// The PV switch is the point mode. In this mode one cycle is read and neither traces nor cycle
// lines are drawn.
bool URulerAutoCalc::IsPointMode() const
{
    return On(*m_pParam, Param::PV);
}

bool URulerAutoCalc::IsViewImageActive() const
{
    return m_pView != nullptr && m_pView->IsImgActive();
}

// --------------------------------------------------------------- messages
void URulerAutoCalc::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    // An inactive image still answers the shape query, because that query names its image by id.
    // Everything else is dropped, even what the base class would handle.
    if (!IsViewImageActive())
    {
        if (p_msg->Message == s_nMsgPersistShape)
            HandlePersistShapeQuery(p_msg);
        return;
    }
    switch (p_msg->Message)
    {
    case s_nMsgPwScope:
    case s_nMsgCineRestored:
    case s_nMsgCineRestoredToo:
        OnPWParameterChanged();
        break;
    case s_nMsgRecalculate:
        // Asks the image side for the present state instead of trusting m_bAutoCalcOn, which may
        // be older than the message.
        if (UMeasImgInterface* p_img = GetImgInterface(); p_img != nullptr && p_img->IsAutoCalcON(m_imgId))
            Timeout();
        break;
    case s_nMsgRestored:
        // A nonzero WParam withdraws the shapes and results; zero asks for a new update, which
        // runs only while the calculation is on.
        if (p_msg->WParam != 0)
        {
            ClearAutoCalcShape();
            ClearAutoCalcResult();
        }
        else if (UMeasImgInterface* p_img = GetImgInterface(); p_img != nullptr && p_img->IsAutoCalcON(m_imgId))
            Timeout();
        break;
    case s_nMsgPersistShape:
        HandlePersistShapeQuery(p_msg);
        break;
    case s_nMsgIdleTick:
        OnTimeTick(p_msg);
        break;
    default:
        UGraphGroup::HandleSyncMessage(p_msg);
        break;
    }
}

// LParam holds the address of a query that is both question and answer: nImageOrKind arrives as
// the address of an image id and leaves as 1 for a point or 0 for a line, so the id must be read
// before the field is written. A query for another image stays unhandled, so that another ruler
// can take it. The shape is newly allocated and not kept here; it passes to the asker.
void URulerAutoCalc::HandlePersistShapeQuery(UMessage* p_msg)
{
    auto* p_query = reinterpret_cast<PersistShapeQuery*>(static_cast<intptr_t>(p_msg->LParam));
    if (p_query == nullptr)
        return;
    const auto* p_img = reinterpret_cast<const UGUID*>(p_query->nImageOrKind);
    if (p_img == nullptr || *p_img != m_imgId)
        return;
    UShapePersistObject* p_shape = nullptr;
    const bool b_point = GetPersistShape(p_shape);
    if (p_shape == nullptr)
        Report("p_persist_shape");
    p_query->pShape = p_shape;
    p_query->nImageOrKind = b_point ? 1 : 0;
    UMail::MessageBeHandled(p_msg);
}

// Updates once for every s_nTicksPerUpdate units of idle time. The sum restarts at 0, so a surplus
// is dropped, and ticks that arrive while the ruler is not ready are not counted.
void URulerAutoCalc::OnTimeTick(UMessage* p_msg)
{
    if (p_msg == nullptr || !IsReadyToStartAutoCalc())
        return;
    // The loop counts the idle time in units of 10 ms.
    m_nTickSum += static_cast<int32_t>(p_msg->LParam);
    if (m_nTickSum < s_nTicksPerUpdate)
        return;
    m_nTickSum = 0;
    Timeout();
}

// Lets the idle tick drive updates for real-time images only; a frozen one is updated by the
// notifications. Beyond answering, the call refreshes both mode flags from the image side, so it
// is no plain query.
bool URulerAutoCalc::IsReadyToStartAutoCalc()
{
    if (!m_bReady)
        return false;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || !p_img->IsImgRealTime(m_imgId))
        return false;
    // The single equals sign is an assignment: the VTI flag is refreshed inside the condition, but
    // only when the first test is false, because || stops at the first true operand.
    if (p_img->IsAutoCalcON(m_imgId) || (m_bKeenVTIOn = p_img->IsKeenVTION(m_imgId)))
    {
        // Set for the VTI mode too, so after this call the flag means that either mode is running.
        m_bAutoCalcOn = true;
        return true;
    }
    m_bAutoCalcOn = false;
    return false;
}

// A running edit is finished first, so that it is written back before the cycles are read anew.
// Clearing m_bTraceDrawn makes the update run in full even when the levels come back the same,
// since equal levels can stand for other velocities under new parameters.
void URulerAutoCalc::OnPWParameterChanged()
{
    FinishEditing();
    SetReadyToRspMouseEvent(false);
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img != nullptr && p_img->IsAutoCalcON(m_imgId))
    {
        m_bTraceDrawn = false;
        Timeout();
    }
}

// ------------------------------------------------------------ the update
void URulerAutoCalc::Timeout()
{
    // The update has three outcomes. Without an image for the cycles everything is cleared. With
    // another image's cycles this object removes its own shapes but publishes nothing, so the
    // other ruler's results survive. With its own cycles it fetches, draws and calculates. The id
    // must start at zero, because the search leaves it untouched when nothing fits.
    UGUID img(0);
    GetTraceRelativeImgId(img);
    if (img == UGUID(0))
    {
        ClearAutoCalcShape();
        ClearAutoCalcResult();
        UpdateAutoCalcItem(true);
        return;
    }
    if (img != m_imgId)
    {
        // The cycles are another image's: its object shows them.
        ClearAutoCalcShape();
        UpdateAutoCalcItem(false);
        return;
    }
    // The switches come before the fetch: they decide about the point mode, and with it which
    // cycle data GetDPeakPairValue asks for.
    UpdateAutoCalcItem(true);
    // The order of the two calls matters, as the second checks only the copy that the first one
    // stores.
    if (GetDPeakPairValue() && IsValidDPeakPairValue())
    {
        CreateAutoCalcDrawer();
        StartAutoPWMark(true, !m_vecPeakPairs.empty() && m_vecPeakPairs.front().bDraw);
        // In the point mode an x of 0 means that the peak fell outside this image; the image then
        // does not become the current one for the traces.
        if (!(IsPointMode() && m_ptPointMode.GetX() == 0))
            UMeasAutoCalcMng::GetInstance()->SetCurDrawTraceImgId(m_imgId);
        if (!m_bKeenVTIOn)
            SetReadyToRspMouseEvent(m_bFrozen);
        return;
    }
    ClearAutoCalcShape();
    ClearAutoCalcResult();
}

// Copies the image side's cycle records and sets m_nCycleCount on the way, even if false is
// returned afterwards for want of data. After true the list is never empty: a count of 0 still
// reads one record, so callers can take front() without a test.
bool URulerAutoCalc::FetchPeakPairs(std::vector<UMeasImgDef::DPeakPair>& vec_pairs)
{
    vec_pairs.clear();
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    const char* p_bytes = nullptr;
    if (IsPointMode())
    {
        m_nCycleCount = 1;
        p_bytes = p_img->GetDPeakPairPV(m_imgId);
    }
    else
    {
        m_nCycleCount = p_img->GetDPeakPairCycleNum(m_imgId);
        m_nLoopNum = p_img->GetAutoCalcLoopNum(m_imgId);
        p_bytes = p_img->GetDPeakPair(m_imgId, m_nLoopNum, m_nCycleCount);
    }
    if (p_bytes == nullptr)
        return false;
    // More cycles than the image side hands over are not read.
    m_nCycleCount = std::clamp(m_nCycleCount, 0, s_nMaxPeakPairs);
    const int n_read = std::max(m_nCycleCount, 1);
    vec_pairs.resize(size_t(n_read));
    // A raw byte copy: the source has to hold n_read records laid out exactly as DPeakPair.
    std::memcpy(static_cast<void*>(vec_pairs.data()), p_bytes, sizeof(UMeasImgDef::DPeakPair) * size_t(n_read));
    return true;
}

// Finds the image the cycles lie on. The id is left as it was when there are no usable cycles or
// no image fits, so callers pass in a zero id and compare afterwards.
void URulerAutoCalc::GetTraceRelativeImgId(UGUID& out)
{
    std::vector<UMeasImgDef::DPeakPair> pairs;
    if (!FetchPeakPairs(pairs))
        return;
    const UMeasImgDef::DPeakPair& first = pairs.front();
    // A negative index or an empty first cycle counts as no cycles at all.
    if (!first.bValid || first.Start().index < 0 || first.End().index < 0 || first.nSampleNum <= 0)
        return;
    // The point data was asked for by this image's id, so there is nothing to search.
    if (IsPointMode())
    {
        out = m_imgId;
        return;
    }
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const URect main = MainImageRect();
    // The lower bound of 1 keeps the index at 0 when the count is 0, where one record was read all
    // the same.
    const UMeasImgDef::DPeakPair& last = pairs[size_t(std::max(m_nCycleCount, 1) - 1)];
    std::vector<UGUID> ids;
    UMeasAutoCalcMng::GetInstance()->GetAllAutoCalcRulerImgId(ids, m_bKeenVTIOn);
    for (const UGUID& id : ids)
    {
        const URect r = p_img->GetImgBoundRect(id);
        // Cycle columns count from the main image's left edge, so that edge is added before the
        // comparison. The first image that holds both the start of the first cycle and the end of
        // the last one wins; cycles that straddle two images match neither. With the main image's
        // left edge at 100, a start of 20 and an end of 180 need an image reaching from 120 or
        // less to 280 or more.
        if (r.Left() <= first.Start().x + main.Left() && last.End().x + main.Left() <= r.Right() &&
            r.Right() - r.Left() > 0)
        {
            out = id;
            return;
        }
    }
}

// Gives the origin that the cycle coordinates are counted from, or a default rectangle without an
// image side.
URect URulerAutoCalc::MainImageRect()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return URect();
    return p_img->GetImgBoundRect(p_img->GetMainImgid(m_imgId));
}

// Replaces the stored cycles with fresh ones in screen coordinates. Since each call starts from
// newly copied records, the shift by CalibratePeakPair is applied once and does not add up over
// repeated updates.
bool URulerAutoCalc::GetDPeakPairValue()
{
    std::vector<UMeasImgDef::DPeakPair> pairs;
    if (!FetchPeakPairs(pairs) || !pairs.front().bValid)
        return false;
    const UMeasImgDef::DPeakPair& first = pairs.front();
    if (first.Start().index < 0 || first.End().index < 0 || first.nSampleNum <= 0)
    {
        ClearAutoCalcShape();
        ClearAutoCalcResult();
        return false;
    }
    // Sized by the count and not by the records read: a count of 0 leaves the list empty, although
    // one record was fetched, and the method still returns true.
    m_vecPeakPairs.assign(size_t(m_nCycleCount), UMeasImgDef::DPeakPair());
    std::copy_n(pairs.begin(), m_vecPeakPairs.size(), m_vecPeakPairs.begin());
    if (!m_vecPeakPairs.empty())
        CalibratePeakPair(m_vecPeakPairs.data());
    return true;
}

void URulerAutoCalc::CalibratePeakPair(UMeasImgDef::DPeakPair* p_pairs)
{
    if (p_pairs == nullptr)
    {
        Report("NULL != peak_pair");
        return;
    }
    // The image side's cycles are in the main image's coordinates.
    const URect main = MainImageRect();
    for (int k = 0; k < m_nCycleCount; ++k)
    {
        // Every point of the cycle moves, not only its start and end: with the main image's left
        // edge at 100, a stored x of 20 becomes 120.
        for (UMeasImgDef::DPoint& p : p_pairs[k].points)
        {
            p.x += main.Left();
            p.y += main.Bottom();
        }
    }
}

// Wants each counted cycle to be both stored and valid. A count of 0 passes as well;
// StartAutoPWMark then finds no first cycle and clears the display.
bool URulerAutoCalc::IsValidDPeakPairValue()
{
    if (m_nCycleCount <= 0)
        return true;
    for (int k = 0; k < m_nCycleCount && k < int(m_vecPeakPairs.size()); ++k)
    {
        if (!m_vecPeakPairs[size_t(k)].bValid)
            return false;
    }
    return int(m_vecPeakPairs.size()) >= m_nCycleCount;
}

// Counts the columns from the first start to the last end, both included: 100 to 299 gives 200.
// The trace arrays are allocated with this length, so it must be asked for after the cycles were
// fetched and before they change again. A reversed pair can bring it below 1, which callers have
// to test.
int URulerAutoCalc::GetTotalCycleLength()
{
    if (m_vecPeakPairs.empty() || m_nCycleCount < 1)
        return 0;
    const size_t n_last = std::min(size_t(m_nCycleCount), m_vecPeakPairs.size()) - 1;
    return m_vecPeakPairs[n_last].End().x - m_vecPeakPairs.front().Start().x + 1;
}

// False covers two cases that the caller treats alike: the read failed, or the maximum trace
// equals the kept one and the former results have already gone out again. Each array needs
// GetTotalCycleLength() entries.
bool URulerAutoCalc::GetTracePoints(int16_t* p_xs, int16_t* p_max, int16_t* p_mean)
{
    if (!ReadTraces(p_xs, p_max, p_mean))
        return false;
    return KeepChangedMaxTrace(p_xs, p_max, GetTotalCycleLength());
}

// The common guard of the trace reads: a count below 1 or any null array is reported and gives
// null, and so does a missing image side.
UMeasImgInterface* URulerAutoCalc::TraceSource(int n_count, std::initializer_list<const int16_t*> arrays,
                                               const char* sz_source)
{
    if (n_count <= 0 || std::find(arrays.begin(), arrays.end(), nullptr) != arrays.end())
    {
        Report("count > 0", sz_source);
        return nullptr;
    }
    return GetImgInterface();
}

// Entry i stands for one screen column: a first column of 250 and three entries give 250, 251 and
// 252.
void URulerAutoCalc::FillTraceXs(int16_t* p_xs, int n_first_x, int n_count)
{
    for (int i = 0; i < n_count; ++i)
        p_xs[i] = static_cast<int16_t>(n_first_x + i);
}

// Reads both envelopes for the same columns, so that entry i of each belongs to the same x.
// Anything below -1 is raised to -1, which leaves a single mark for a column without a level.
void URulerAutoCalc::ReadEnvelopes(UMeasImgInterface* p_img, int n_first, int n_last, int n_mode, int16_t* p_xs,
                                   int n_count, int16_t* p_max, int16_t* p_mean)
{
    p_img->GetDImgMaxSpeedEdge(m_imgId, n_first, n_last, n_mode, p_xs[0], n_count, p_max);
    p_img->GetDImgMeanSpeedEdge(m_imgId, n_first, n_last, n_mode, p_xs[0], n_count, p_mean);
    for (int i = 0; i < n_count; ++i)
    {
        p_max[i] = std::max<int16_t>(p_max[i], -1);
        p_mean[i] = std::max<int16_t>(p_mean[i], -1);
    }
}

// Stores the length, the first column and the levels, the three things that KeepChangedMaxTrace
// compares at the next update. The arrays must hold at least one entry.
void URulerAutoCalc::KeepMaxTrace(const int16_t* p_xs, const int16_t* p_max, int n_count)
{
    m_nLastTraceLength = n_count;
    m_nLastFirstX = p_xs[0];
    m_vecLastMaxTrace.assign(p_max, p_max + n_count);
}

// Tells whether the trace has to be worked through again, and keeps it if so. m_bTraceDrawn is
// part of the test, so clearing that flag is the way to force a full update of an identical trace.
// A trace that moved sideways differs by its first column even if its levels are the same.
bool URulerAutoCalc::KeepChangedMaxTrace(const int16_t* p_xs, const int16_t* p_max, int n_count)
{
    if (m_bTraceDrawn && n_count == m_nLastTraceLength && p_xs[0] == m_nLastFirstX &&
        std::equal(p_max, p_max + n_count, m_vecLastMaxTrace.begin(), m_vecLastMaxTrace.end()))
    {
        // Nothing changed: the last results go out again.
        NotifyResult();
        return false;
    }
    KeepMaxTrace(p_xs, p_max, n_count);
    return true;
}

// The shared opening of the trace reads: it fills the column numbers and gives the sample range,
// from the first cycle's start index to the last cycle's end index, with the area type of the
// first cycle. After null only n_count has been set.
UMeasImgInterface* URulerAutoCalc::StartCycleTraceRead(int16_t* p_xs, std::initializer_list<const int16_t*> arrays,
                                                       int& n_count, int& n_first, int& n_last, int& n_mode)
{
    n_count = GetTotalCycleLength();
    UMeasImgInterface* p_img = TraceSource(n_count, arrays, kSourceFile);
    if (p_img == nullptr)
        return nullptr;
    const UMeasImgDef::DPeakPair& first = m_vecPeakPairs.front();
    // The count is at least 1 here, because a smaller one makes the length 0, and TraceSource has
    // then already given null.
    const UMeasImgDef::DPeakPair& last = m_vecPeakPairs[size_t(m_nCycleCount - 1)];
    FillTraceXs(p_xs, first.Start().x, n_count);
    n_first = first.Start().index;
    n_last = last.End().index;
    n_mode = first.nTraceAreaType;
    return p_img;
}

// Reads without comparing with the kept trace. CalcRsltFromModifiedSpeedEdge calls it directly, so
// an edited trace is calculated even when the comparison would find nothing new.
bool URulerAutoCalc::ReadTraces(int16_t* p_xs, int16_t* p_max, int16_t* p_mean)
{
    int n_count = 0;
    int n_first = 0;
    int n_last = 0;
    int n_mode = 0;
    UMeasImgInterface* p_img = StartCycleTraceRead(p_xs, {p_xs, p_max, p_mean}, n_count, n_first, n_last, n_mode);
    if (p_img == nullptr)
        return false;
    ReadEnvelopes(p_img, n_first, n_last, n_mode, p_xs, n_count, p_max, p_mean);
    return true;
}

// Reads one envelope, the mean one if n_mean is not 0. Unlike ReadEnvelopes it raises missing
// levels to 0, so the caller cannot tell them from a true level of 0.
bool URulerAutoCalc::GetTracePoints(int16_t* p_xs, int16_t* p_ys, int n_mean)
{
    int n_count = 0;
    int n_first = 0;
    int n_last = 0;
    int n_mode = 0;
    UMeasImgInterface* p_img = StartCycleTraceRead(p_xs, {p_xs, p_ys}, n_count, n_first, n_last, n_mode);
    if (p_img == nullptr)
        return false;
    if (n_mean != 0)
        p_img->GetDImgMeanSpeedEdge(m_imgId, n_first, n_last, n_mode, p_xs[0], n_count, p_ys);
    else
        p_img->GetDImgMaxSpeedEdge(m_imgId, n_first, n_last, n_mode, p_xs[0], n_count, p_ys);
    for (int i = 0; i < n_count; ++i)
        p_ys[i] = std::max<int16_t>(p_ys[i], 0);
    return true;
}

// Reads the traces once and uses them for both drawing and calculating. A forced refresh overrides
// both arguments. The early returns skip GetResult, so m_vecItems then still holds the former
// results.
void URulerAutoCalc::StartAutoPWMark(bool b_calculate, bool b_draw)
{
    UAutoCalcDataSet set;
    if (m_nCycleCount < 1 || m_vecPeakPairs.empty() || !m_vecPeakPairs.front().bValid)
    {
        ClearAutoCalcShape();
        ClearAutoCalcResult();
    }
    else
    {
        const int n = GetTotalCycleLength();
        if (n < 1)
            return;
        std::vector<int16_t> xs(size_t(n), -1);
        std::vector<int16_t> max(size_t(n), -1);
        std::vector<int16_t> mean(size_t(n), -1);
        // An unchanged trace also ends here: its drawing stays on the screen, and its results were
        // sent again during the call.
        if (!GetTracePoints(xs.data(), max.data(), mean.data()))
            return;
        // True when no two neighbouring levels differ. A trace one column wide has no neighbours
        // and therefore counts as flat too.
        auto constant = [](const std::vector<int16_t>& v) {
            return std::adjacent_find(v.begin(), v.end(), std::not_equal_to<>()) == v.end();
        };
        // A flat trace is no spectrum.
        if (constant(max) || constant(mean))
        {
            ClearAutoCalcShape();
            ClearAutoCalcResult();
            return;
        }
        if (m_bForcedRefresh || b_draw)
        {
            DrawAutoPWMark(xs.data(), max.data(), mean.data());
            // Must follow the drawing, because DrawAutoPWMark clears the shapes first and with
            // them this flag. KeepChangedMaxTrace relies on it to mean that the kept trace is on
            // the screen.
            m_bTraceDrawn = true;
        }
        else
            ClearAutoCalcShape();
        if (m_bForcedRefresh || b_calculate)
            CalculateResult(xs.data(), max.data(), mean.data(), set);
    }
    if (b_calculate || m_bForcedRefresh)
    {
        // Also reached without a valid first cycle; the set is then as it was constructed and
        // replaces the former items, so old values do not live on in m_vecItems.
        GetResult(set);
        NotifyResult();
    }
}

// ------------------------------------------------------------ conversions
void URulerAutoCalc::ConvertToScreenPoint(int16_t* p_values, int count)
{
    // Looks up the image's reversal flag itself. The form with three arguments lets a caller use
    // one flag for a whole run of conversions.
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img != nullptr)
        ConvertToScreenPoint(p_values, count, p_img->GetImgVRevFlag(m_imgId));
}

void URulerAutoCalc::ConvertToSpeedEdgePoint(int16_t* p_values, int count)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img != nullptr)
        ConvertToSpeedEdgePoint(p_values, count, p_img->GetImgVRevFlag(m_imgId));
}

void URulerAutoCalc::ConvertToScreenPoint(int16_t* p_values, int count, bool b_vrev)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    LevelsToRows(p_values, count, p_img->GetDImgBaseLinePos(m_imgId), b_vrev, p_img->GetImgBoundRect(m_imgId));
}

// Turns screen rows into levels, in place, the opposite way to ConvertToScreenPoint. An upright
// image counts from its bottom row, a reversed one from its top, and adding 0.5 before the cut
// rounds. With a top of 0 and a bottom of 257 there are 256 steps: row 156 lies 100 above the
// bottom row and gives level 100, while row 0 would give 256 and is held at 255. Only the upper
// end is limited here; CalibrateVelValue takes care of negative levels.
void URulerAutoCalc::ConvertToSpeedEdgePoint(int16_t* p_values, int count, bool b_vrev)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || p_values == nullptr)
        return;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    const int rows = r.Bottom() - r.Top() - 1;
    // An image of a single row would lead to a division by zero below; the values then stay rows.
    if (rows <= 0)
        return;
    for (int i = 0; i < count; ++i)
    {
        const int distance = b_vrev ? p_values[i] - r.Top() : r.Bottom() - p_values[i] - 1;
        const int level = static_cast<int>(std::trunc(double(distance) * (256.0 / rows) + 0.5));
        p_values[i] = static_cast<int16_t>(std::min(level, 255));
    }
}

// Gives 0 without an image side, which OnDImgBaseLinePosChanged takes as nothing to set.
int URulerAutoCalc::GetBaseLineLevel()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return 0;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    return UCommonAlgm::CalcBaseLineLevel(p_img->GetImgVRevFlag(m_imgId), r.Top(), r.Bottom(),
                                          p_img->GetDImgBaseLinePos(m_imgId));
}

// ------------------------------------------------------------- the drawing
void URulerAutoCalc::InitAxisConcernedInfo()
{
    // -1 stands for a line that has no position.
    m_vecAxisX.assign(size_t(MAX_AXIS_NUM), -1);
}

// Traces and label have fixed indices, and the cycle lines follow from s_nFirstAxis on. Null means
// an unknown index or a handler that does not exist at present, so the result needs a test.
UAutoCalcPWMarkHandler* URulerAutoCalc::GetHandler(int n_index) const
{
    switch (n_index)
    {
    case UAutoCalcPWMarkHandler::s_nMaxTrace:
        return m_pMaxHandler;
    case UAutoCalcPWMarkHandler::s_nMeanTrace:
        return m_pMeanHandler;
    case UAutoCalcPWMarkHandler::s_nLabel:
        return m_pLabelHandler;
    default:
        break;
    }
    const int k = n_index - UAutoCalcPWMarkHandler::s_nFirstAxis;
    return k >= 0 && k < MAX_AXIS_NUM ? m_aAxisHandler[size_t(k)] : nullptr;
}

UAutoCalcPWMarkDrawer* URulerAutoCalc::GetAxisDrawer(int k) const
{
    return k >= 0 && k < MAX_AXIS_NUM ? m_aAxisDrawer[size_t(k)] : nullptr;
}

// Reads the coordinate kept by the drawer and not m_vecAxisX, so a line under the mouse reports
// its new place at once; SetDPeakPair depends on this. A missing drawer or an index out of range
// gives -1.
int URulerAutoCalc::AxisX(int k) const
{
    const UAutoCalcPWMarkDrawer* p_drawer = GetAxisDrawer(k);
    return p_drawer != nullptr ? p_drawer->GetCoord0().GetX() : -1;
}

namespace
{
// Connects a drawer with the canvas it paints on. With the factory, the drawer or the canvas
// missing nothing is attached and nothing is reported; CreateMissingDrawers reports a missing
// factory itself.
void AttachObserver(UOutliner* p_drawer, UInGroupPtn* p_canvas)
{
    UObserverFactory* p_factory = UObserverFactoryFetcher::GetInstance()->GetObserverFactory();
    if (p_factory == nullptr || p_drawer == nullptr || p_canvas == nullptr)
        return;
    if (UDrawerObserver* p_observer = p_factory->CreateDrawerObserver(1, nullptr, static_cast<UBitPattern*>(p_canvas), nullptr))
        p_drawer->Attach(p_observer);
}
} // namespace

// Builds the chain for one trace: handler, canvas, reader and drawer. The drawer gets bare
// pointers to the handler and the reader, so both have to outlive it, and TeardownDrawing deletes
// in the order drawer, handler, reader.
void URulerAutoCalc::CreateTraceDrawer(int n_index, bool b_vrev, int n_level, const URect& r)
{
    auto* p_handler = new UAutoCalcPWMarkHandler(this, m_imgId, n_index, r.Width(), r.Height());
    UInGroupPtn* p_canvas = p_handler->AddBitPtn(-1, 0, 0);
    auto p_reader = std::make_unique<UPWAutoDataReader>(m_imgId, b_vrev);
    auto* p_drawer = new UAutoCalcPWMarkDrawer(p_handler, n_level, r, p_reader.get());
    AttachObserver(p_drawer, p_canvas);
    if (n_index == UAutoCalcPWMarkHandler::s_nMaxTrace)
    {
        m_pMaxHandler = p_handler;
        // Kept for the maximum trace alone, as SetCurveMouseTransparent works on this canvas
        // directly.
        m_pMaxCanvas = p_canvas;
        // Moving the owner does not move the reader, so the pointer already given to the drawer
        // stays good.
        m_pMaxReader = std::move(p_reader);
        m_pMaxDrawer = p_drawer;
    }
    else
    {
        m_pMeanHandler = p_handler;
        m_pMeanReader = std::move(p_reader);
        m_pMeanDrawer = p_drawer;
    }
}

void URulerAutoCalc::CreateAutoCalcDrawer()
{
    CreateMissingDrawers(true, kSourceFile);
}

// Makes only what is missing, so it can run before each update. Drawers that exist keep the size
// they were made with; to take over a new one, they have to be torn down first, as
// InitAutoCalcDrawer does.
void URulerAutoCalc::CreateMissingDrawers(bool b_follow_vrev, const char* sz_source)
{
    if (m_vecAxisX.size() != size_t(MAX_AXIS_NUM))
        InitAxisConcernedInfo();
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    const int n_level = GetBaseLineLevel();
    const bool b_vrev = b_follow_vrev && p_img->GetImgVRevFlag(m_imgId);
    if (UObserverFactoryFetcher::GetInstance()->GetObserverFactory() == nullptr)
        Report("p_factory", sz_source);
    if (m_pMaxDrawer == nullptr)
        CreateTraceDrawer(UAutoCalcPWMarkHandler::s_nMaxTrace, b_vrev, n_level, r);
    if (m_pMeanDrawer == nullptr)
        CreateTraceDrawer(UAutoCalcPWMarkHandler::s_nMeanTrace, b_vrev, n_level, r);
    // One gap in either array starts both registrations; they skip the entries that are already
    // there.
    const bool b_axis_missing =
        std::any_of(m_aAxisHandler.begin(), m_aAxisHandler.end(), [](auto* p) { return p == nullptr; }) ||
        std::any_of(m_aAxisDrawer.begin(), m_aAxisDrawer.end(), [](auto* p) { return p == nullptr; });
    if (b_axis_missing)
    {
        // Handlers come first, because the axis drawers are built on them.
        RegisterAxisHandler();
        RegisterAxisDrawer(b_vrev, n_level);
    }
    if (m_pLabelDrawer == nullptr)
    {
        m_pLabelHandler = new UAutoCalcPWMarkHandler(this, m_imgId, UAutoCalcPWMarkHandler::s_nLabel, r.Width(), r.Height());
        UInGroupPtn* p_canvas = m_pLabelHandler->AddBitPtn(-1, 0, 0);
        m_pLabelDrawer = new UPWAutoLabelDrawer(m_pLabelHandler);
        AttachObserver(m_pLabelDrawer, p_canvas);
    }
}

void URulerAutoCalc::RegisterAxisHandler()
{
    UMeasImgInterface* p_img = GetImgInterface();
    const URect r = p_img != nullptr ? p_img->GetImgBoundRect(m_imgId) : URect();
    for (int k = 0; k < MAX_AXIS_NUM; ++k)
    {
        if (m_aAxisHandler[size_t(k)] != nullptr)
            continue;
        m_aAxisHandler[size_t(k)] = new UAutoCalcPWMarkHandler(this, m_imgId, UAutoCalcPWMarkHandler::s_nFirstAxis + k,
                                                              r.Width(), r.Height());
        // The canvas is not remembered here; RegisterAxisDrawer finds it again through the
        // handler.
        m_aAxisHandler[size_t(k)]->AddBitPtn(-1, 0, 0);
    }
}

void URulerAutoCalc::RegisterAxisDrawer(bool b_vrev, int n_level)
{
    UMeasImgInterface* p_img = GetImgInterface();
    const URect r = p_img != nullptr ? p_img->GetImgBoundRect(m_imgId) : URect();
    for (int k = 0; k < MAX_AXIS_NUM; ++k)
    {
        if (m_aAxisDrawer[size_t(k)] != nullptr)
            continue;
        // The array owns the reader, and the drawer made next gets only a pointer to it.
        m_aAxisReader[size_t(k)] = std::make_unique<UPWAutoDataReader>(m_imgId, b_vrev);
        UAutoCalcPWMarkHandler* p_handler = m_aAxisHandler[size_t(k)];
        m_aAxisDrawer[size_t(k)] = new UAutoCalcPWMarkDrawer(p_handler, n_level, r, m_aAxisReader[size_t(k)].get());
        UInGroupPtn* p_canvas = nullptr;
        if (p_handler != nullptr)
        {
            // Looks up the canvas that RegisterAxisHandler added: the callback writes the child it
            // is handed into p_canvas, which stays null if there is none.
            p_handler->TravelInGroup(
                [](UInGroupPtn* p_child, void* p_out) {
                    *static_cast<UInGroupPtn**>(p_out) = p_child;
                    return false;
                },
                &p_canvas);
        }
        AttachObserver(m_aAxisDrawer[size_t(k)], p_canvas);
    }
}

// Setting each pointer to null lets CreateMissingDrawers see the gap and makes a second release
// harmless. The drawers built on these handlers have to be gone before.
void URulerAutoCalc::ReleaseAxisHandler()
{
    for (UAutoCalcPWMarkHandler*& p_handler : m_aAxisHandler)
    {
        delete p_handler;
        p_handler = nullptr;
    }
}

void URulerAutoCalc::ReleaseAxisDrawer()
{
    for (int k = 0; k < MAX_AXIS_NUM; ++k)
    {
        delete m_aAxisDrawer[size_t(k)];
        m_aAxisDrawer[size_t(k)] = nullptr;
        // Freed after its drawer, which holds a bare pointer to it.
        m_aAxisReader[size_t(k)].reset();
    }
}

// Erases and deletes the drawing objects, each drawer before the handler and reader it uses. All
// pointers deleted here become null, so the method can be called twice and the next
// CreateMissingDrawers builds them again. The cycle lines are the exception and may survive.
void URulerAutoCalc::TeardownDrawing()
{
    if (m_pMaxDrawer != nullptr)
        m_pMaxDrawer->EraseAll();
    delete m_pMaxDrawer;
    m_pMaxDrawer = nullptr;
    delete m_pMaxHandler;
    m_pMaxHandler = nullptr;
    m_pMaxCanvas = nullptr;
    m_pMaxReader.reset();
    if (m_pMeanDrawer != nullptr)
        m_pMeanDrawer->EraseAll();
    delete m_pMeanDrawer;
    m_pMeanDrawer = nullptr;
    delete m_pMeanHandler;
    m_pMeanHandler = nullptr;
    m_pMeanReader.reset();
    if (std::any_of(m_aAxisDrawer.begin(), m_aAxisDrawer.end(), [](auto* p) { return p != nullptr; }))
    {
        ClearAxisShape();
        // An edit of a cycle line goes on across a rebuild.
        if (!m_bEditable || m_bRelayout)
        {
            // A new layout releases the lines even then, since their handlers were made for the
            // old size.
            ReleaseAxisDrawer();
            ReleaseAxisHandler();
        }
    }
    if (m_pLabelDrawer != nullptr)
        m_pLabelDrawer->EraseAll();
    delete m_pLabelDrawer;
    m_pLabelDrawer = nullptr;
    delete m_pLabelHandler;
    m_pLabelHandler = nullptr;
    std::fill(m_vecAxisX.begin(), m_vecAxisX.end(), -1);
    m_bTraceDrawn = false;
}

// The teardown must come first: creating alone would leave the existing drawers as they are.
void URulerAutoCalc::InitAutoCalcDrawer()
{
    TeardownDrawing();
    CreateAutoCalcDrawer();
}

void URulerAutoCalc::ClearAxisShape()
{
    for (UAutoCalcPWMarkDrawer* p_drawer : m_aAxisDrawer)
    {
        if (p_drawer != nullptr)
            p_drawer->EraseAll();
    }
}

// Wipes the drawing but keeps the drawers, so the next update can paint without building anything.
// Resetting m_bTraceDrawn is essential: otherwise an unchanged trace would pass for still visible
// and would not be painted again.
void URulerAutoCalc::ClearAutoCalcShape()
{
    if (m_pMaxDrawer != nullptr)
        m_pMaxDrawer->EraseAll();
    SetReadyToRspMouseEvent(false);
    if (m_pMeanDrawer != nullptr)
        m_pMeanDrawer->EraseAll();
    ClearAxisShape();
    if (m_pLabelDrawer != nullptr)
        m_pLabelDrawer->EraseAll();
    std::fill(m_vecAxisX.begin(), m_vecAxisX.end(), -1);
    m_bTraceDrawn = false;
}

uint32_t URulerAutoCalc::GetActiveColor()
{
    return static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("RULER_ACTIVE_RULER_COLOR"));
}

// Any index other than 0 and 1 gets the colour of the cycle lines.
uint32_t URulerAutoCalc::GetRestingRulerColor(int n_index)
{
    const char* sz_key = n_index == 0 ? "MeasAutoMaxCurveColor" : n_index == 1 ? "MeasAutoMeanCurveColor" : "MeasAutoAxis";
    return static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(sz_key));
}

// Recolours a part through its handler, without a new update. The label is left out, because
// DrawPointMark gives the marks a colour of their own.
void URulerAutoCalc::ChangeColor(int n_index, uint32_t n_colour)
{
    if (n_index == 0 || n_index == 1)
    {
        if (UAutoCalcPWMarkHandler* p_handler = GetHandler(n_index))
            p_handler->ChangeColor(n_colour);
        return;
    }
    if (n_index == UAutoCalcPWMarkHandler::s_nLabel)
        return;
    ChangeAxisColor(n_index, n_colour);
}

void URulerAutoCalc::ChangeAxisColor(int n_index, uint32_t n_colour)
{
    if (n_index < UAutoCalcPWMarkHandler::s_nFirstAxis)
        return;
    if (UAutoCalcPWMarkHandler* p_handler = GetHandler(n_index))
        p_handler->ChangeColor(n_colour);
}

// Draws everything anew from the given arrays, which must hold GetTotalCycleLength() entries. The
// first step clears all shapes, so the caller has to set m_bTraceDrawn afterwards.
void URulerAutoCalc::DrawAutoPWMark(const int16_t* p_xs, const int16_t* p_max, const int16_t* p_mean)
{
    ClearAutoCalcShape();
    if (m_vecPeakPairs.empty() || !m_vecPeakPairs.front().bValid)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    if (!IsPointMode())
    {
        const URect r = p_img->GetImgBoundRect(m_imgId);
        const int n = GetTotalCycleLength();
        if (n < 1)
            return;
        const bool b_vrev = p_img->GetImgVRevFlag(m_imgId);
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        // The part being edited gets the active colour, so a repaint in the middle of an edit does
        // not lose the highlight.
        auto colour = [&](int n_index) {
            if (m_bEditable && m_nIndex == n_index && p_preset != nullptr)
                return p_preset->GetActiveRulerColor();
            return GetRestingRulerColor(n_index);
        };
        // The mean trace appears only while a result that rests on it is switched on; the maximum
        // trace needs no switch.
        if (m_pMeanDrawer != nullptr &&
            (On(*m_pParam, Param::TAMEAN) || On(*m_pParam, Param::MMPG) || On(*m_pParam, Param::VolFlowTAMEAN)))
        {
            m_pMeanDrawer->SetPenStyle(8, 7, 1);
            m_pMeanDrawer->ChangeColor(colour(1), -1);
            m_pMeanDrawer->DrawRealImgAutoTrace(n, p_xs, p_mean, b_vrev);
        }
        if (m_pMaxDrawer != nullptr)
        {
            m_pMaxDrawer->SetPenStyle(8, 7, 1);
            m_pMaxDrawer->ChangeColor(colour(0), -1);
            m_pMaxDrawer->DrawRealImgAutoTrace(n, p_xs, p_max, b_vrev);
        }
        // Has to run before the lines are drawn, as it sets their colours and pens.
        InitAxisDrawerProp();
        // Draws cycle line k from the top to the bottom of the image. Setting the coordinate
        // afterwards matters as much as the drawing, because AxisX and the line strategies work
        // with it. Lines beyond MAX_AXIS_NUM are left out.
        auto line = [&](int k, int x) {
            if (k >= MAX_AXIS_NUM)
                return;
            m_vecAxisX[size_t(k)] = x;
            UAutoCalcPWMarkDrawer* p_drawer = m_aAxisDrawer[size_t(k)];
            if (p_drawer == nullptr)
                return;
            const auto x16 = static_cast<int16_t>(x);
            p_drawer->DrawLine(LINE_DASH_DOT, ULine(UPoint(x16, r.Top()), UPoint(x16, r.Bottom())), true);
            p_drawer->SetCoord0(UPoint(x16, r.Top()));
        };
        // Each cycle's end serves as the next one's start, so three cycles take four lines: the
        // first start and three ends.
        line(0, m_vecPeakPairs.front().Start().x);
        for (int k = 0; k < m_nCycleCount && k < int(m_vecPeakPairs.size()); ++k)
            line(k + 1, m_vecPeakPairs[size_t(k)].End().x);
    }
    // The points are looked up in the first cycle only, so they are marked only when it is the
    // sole one.
    if (m_nCycleCount == 1)
        DrawPointMark(p_xs, p_max);
}

void URulerAutoCalc::InitAxisDrawerProp()
{
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    for (int k = 0; k < MAX_AXIS_NUM; ++k)
    {
        UAutoCalcPWMarkDrawer* p_drawer = m_aAxisDrawer[size_t(k)];
        if (p_drawer == nullptr)
            continue;
        const bool b_edited = m_bEditable && m_nIndex == UAutoCalcPWMarkHandler::s_nFirstAxis + k && p_preset != nullptr;
        p_drawer->ChangeColor(b_edited ? p_preset->GetActiveRulerColor() : GetRestingRulerColor(3 + k), -1);
        p_drawer->SetPenStyle(8, 7, 1);
    }
}

void URulerAutoCalc::DrawPointMark(const int16_t* p_xs, const int16_t* p_max)
{
    UPoint peak;
    UPoint trough;
    UPoint end;
    CalPointPos(p_xs, p_max, peak, trough, end);
    if (m_pLabelDrawer != nullptr)
    {
        m_pLabelDrawer->EraseAll();
        m_pLabelDrawer->SetPenStyle(4, 1, 2);
        m_pLabelDrawer->ChangeColor(static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("MeasAutoPointColor")), -1);
    }
    if (IsPointMode())
    {
        // Kept even when its x is 0, since Timeout and NotifyResult test for exactly that to find
        // out that there is no point.
        m_ptPointMode = peak;
        if (peak.GetX() != 0 && m_pLabelDrawer != nullptr)
            m_pLabelDrawer->DrawReticle(peak, 0);
    }
    if (m_pLabelDrawer == nullptr)
        return;
    if (On(*m_pParam, Param::PS))
        m_pLabelDrawer->DrawReticle(peak, 0);
    if (On(*m_pParam, Param::MD))
        m_pLabelDrawer->DrawReticle(trough, 2);
    if (On(*m_pParam, Param::ED))
        m_pLabelDrawer->DrawReticle(end, 4);
}

// Finds the peak, the trough and the end of the first cycle in screen coordinates. The outputs are
// reset first, so after an early return they are default points and nothing left over from an
// earlier call.
void URulerAutoCalc::CalPointPos(const int16_t* p_xs, const int16_t* p_max, UPoint& peak, UPoint& trough, UPoint& end)
{
    peak = trough = end = UPoint();
    const int n_total = GetTotalCycleLength();
    // The sample count comes from the image side and may exceed the columns that were read, so the
    // smaller number bounds the copy below.
    const int n_count = m_vecPeakPairs.empty() ? 0 : std::min(m_vecPeakPairs.front().nSampleNum, n_total);
    UMeasImgInterface* p_img = GetImgInterface();
    if (n_count <= 0 || p_img == nullptr)
    {
        Report("count > 0");
        return;
    }
    if (p_xs == nullptr || p_max == nullptr)
    {
        Report("p_screen_point_y && py_vel");
        return;
    }
    const bool b_vrev = p_img->GetImgVRevFlag(m_imgId);
    std::vector<int16_t> ys(p_max, p_max + n_count);
    ConvertToScreenPoint(ys.data(), n_count, b_vrev);
    // Only finds out whether there is a level at all; the indices used later still count from the
    // start of the cycle.
    int n_first = 0;
    while (n_first < n_count && ys[size_t(n_first)] < 0)
        ++n_first;
    int n_peak = 0;
    int n_trough = 0;
    if (n_first < n_count && p_xs[n_first] < p_xs[n_count - 1])
    {
        GeometryParam_Struct param;
        // The routine takes a writable array, so it gets a copy; the rows in ys are still needed
        // for the results.
        std::vector<int16_t> work = ys;
        UCommonAlgm::CalcGeometryParam(p_xs, work.data(), n_count, param, p_img->GetDImgBaseLinePos(m_imgId),
                                       p_img->GetDImgVolocityScale(m_imgId), p_img->GetDImgTimeScale(m_imgId),
                                       b_vrev);
        // Clamped because both indices address ys below.
        n_peak = std::clamp(int(param.nPeakIndex), 0, n_count - 1);
        n_trough = std::clamp(int(param.nSecondIndex), 0, n_count - 1);
    }
    const URect main = MainImageRect();
    const URect r = p_img->GetImgBoundRect(m_imgId);
    // A column past the main image's right edge continues at its left edge. With edges at 100 and
    // 500, a start of 450 and an offset of 80 give 530, which becomes 450 - 500 + 100 + 80 = 130.
    auto wrapped = [&](int x, int n_offset) {
        const int n_x = x + n_offset;
        return n_x > main.Right() ? x - main.Right() + main.Left() + n_offset : n_x;
    };
    const int n_start = m_vecPeakPairs.front().Start().x;
    int x = wrapped(n_start, n_peak);
    // A peak outside this image gets x = 0, the sign for no point. The trough and the end are not
    // treated this way.
    if (x < r.Left() || x > r.Right())
        x = 0;
    peak = UPoint(static_cast<int16_t>(x), ys[size_t(n_peak)]);
    trough = UPoint(static_cast<int16_t>(wrapped(n_start, n_trough)), ys[size_t(n_trough)]);
    end = UPoint(static_cast<int16_t>(wrapped(m_vecPeakPairs.front().End().x, 0)), ys[size_t(n_count - 1)]);
}

// Sets the reversal flag on all readers or on none: if one is missing, nothing changes, so a
// half-built set does not end up with two directions.
void URulerAutoCalc::CalibrateDataInterfaceVRev(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || !m_pMaxReader || !m_pMeanReader ||
        std::any_of(m_aAxisReader.begin(), m_aAxisReader.end(), [](const auto& p) { return !p; }))
        return;
    const bool b_vrev = p_img->GetImgVRevFlag(img);
    m_pMaxReader->SetTraceFlag(b_vrev);
    m_pMeanReader->SetTraceFlag(b_vrev);
    SetAxisRevertImg(b_vrev);
}

void URulerAutoCalc::SetAxisRevertImg(bool b_vrev)
{
    for (auto& p_reader : m_aAxisReader)
    {
        if (p_reader)
            p_reader->SetTraceFlag(b_vrev);
    }
}

void URulerAutoCalc::SetAxisMouseTransparent(bool b_transparent)
{
    for (UAutoCalcPWMarkHandler* p_handler : m_aAxisHandler)
    {
        if (p_handler != nullptr)
            p_handler->SetInGroupPtnMouseTransparent(b_transparent);
    }
}

// Acts on the maximum trace alone; SetTraceCanvasesMouseTransparent covers both traces and the
// label.
void URulerAutoCalc::SetCurveMouseTransparent(bool b_transparent)
{
    if (m_pMaxCanvas != nullptr)
        m_pMaxCanvas->SetMouseTransparent(b_transparent);
}

void URulerAutoCalc::SetTraceCanvasesMouseTransparent(bool b_transparent)
{
    for (UAutoCalcPWMarkHandler* p_handler : {m_pMaxHandler, m_pMeanHandler, m_pLabelHandler})
    {
        if (p_handler != nullptr)
            p_handler->SetInGroupPtnMouseTransparent(b_transparent);
    }
}

void URulerAutoCalc::CaptureRes()
{
    m_pMouseApplicant->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, true, nullptr, 0, nullptr);
}

// Makes the same request as CaptureRes but reports the outcome; only a return of 1 counts as
// success.
bool URulerAutoCalc::CaptureMouse()
{
    return m_pMouseApplicant->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, true, nullptr, 0, nullptr) == 1;
}

void URulerAutoCalc::ReleaseMouseRes()
{
    m_pMouseApplicant->ReleaseRes();
}

void URulerAutoCalc::SetReadyToRspMouseEvent(bool) {}

// Worked out from the present state on each call. A live image does not qualify: it has to be
// frozen, active and under automatic calculation.
bool URulerAutoCalc::IsReadyToRspMouseEvent()
{
    UMeasImgInterface* p_img = GetImgInterface();
    return m_bFrozen && m_bAutoCalcOn && p_img != nullptr && p_img->IsImgActive(m_imgId);
}

// ----------------------------------------------------------------- editing
void URulerAutoCalc::InitModifiedStrategy()
{
    m_aStrategy.fill(nullptr);
    m_pStrategy = nullptr;
}

void URulerAutoCalc::ReleaseModifiedStrategy()
{
    for (UAutoCalcModifiedStrategy*& p_strategy : m_aStrategy)
    {
        delete p_strategy;
        p_strategy = nullptr;
    }
    // This pointer is borrowed from the table just emptied, so it must not be kept or deleted.
    m_pStrategy = nullptr;
}

// Picks the strategy by the part's index, makes it on first use and keeps it in m_aStrategy, which
// owns it. The last line is the one whose index is the first axis plus the cycle count: with three
// cycles, index 3 is the left line, 4 and 5 are middle ones and 6 is the right one. The same index
// can therefore need another strategy once the count changes.
UAutoCalcModifiedStrategy* URulerAutoCalc::GetModifiedStrategy(unsigned n_index, int n_cycles)
{
    if (n_index > unsigned(MAX_AXIS_NUM + 1))
        Report("index >= 0 && index < URulerAutoCalc::MAX_AXIS_NUM + 2");
    // The slots in table order: max, mean, left, middle, right line. The
    // first line wins over the last when both are index 3 (no cycle).
    enum Slot : size_t { kMax, kMean, kLeft, kMiddle, kRight };
    Slot n_slot = kMiddle;
    if (n_index == 0)
        n_slot = kMax;
    else if (n_index == 1)
        n_slot = kMean;
    else if (n_index == unsigned(UAutoCalcPWMarkHandler::s_nFirstAxis))
        n_slot = kLeft;
    else if (n_index == unsigned(n_cycles + UAutoCalcPWMarkHandler::s_nFirstAxis))
        n_slot = kRight;
    UAutoCalcModifiedStrategy*& p_strategy = m_aStrategy[n_slot];
    if (p_strategy == nullptr)
    {
        switch (n_slot)
        {
        case kMax:
            p_strategy = new UMaxTraceModifiedStrategy();
            break;
        case kMean:
            p_strategy = new UMeanTraceModifiedStrategy();
            break;
        case kLeft:
            p_strategy = new ULeftLineModifiedStrategy();
            break;
        case kRight:
            p_strategy = new URightLineModifiedStrategy();
            break;
        case kMiddle:
            p_strategy = new UMiddleLineModifiedStrategy();
            break;
        }
    }
    return p_strategy;
}

// Starts the edit of one part: the strategy is chosen from its index and the present cycle count,
// the ruler begins to take the mouse, and the part is highlighted. FakeMouseLBDown or
// FinishEditing ends it.
void URulerAutoCalc::Active(int n_index, int16_t x, int16_t y)
{
    m_nIndex = n_index;
    m_pStrategy = GetModifiedStrategy(static_cast<unsigned>(n_index), m_nCycleCount);
    SetReadyToRspMouseEvent(true);
    // At rest the group lets the mouse through; EndEdit restores that.
    SetMouseTransparent(false);
    m_pStrategy->SetStartPoint(x, y);
    m_nLastMouseX = x;
    m_nLastMouseY = y;
    m_bEditing = true;
    if (m_nCursorType != 4)
    {
        // The applicant gets only a bare pointer, so the cursor object has to live on in
        // m_pCursor.
        m_pCursor = std::make_unique<UCursorInternalStrategy>(static_cast<CursorList>(4));
        m_pMouseApplicant->SetCursorStrategy(m_pCursor.get());
        m_nCursorType = 4;
    }
    ChangeColor(n_index, GetActiveColor());
}

// The left and top edges belong to the region, the right and bottom ones do not: an image from 100
// to 500 takes an x of 100 to 499.
bool URulerAutoCalc::IsInAutoCalcRegion(int16_t x, int16_t y)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    return r.Left() <= x && x < r.Right() && r.Top() <= y && y < r.Bottom();
}

// Moves the edited part along with the pointer as long as its strategy agrees. A refused position
// leaves the part at the last accepted one, and the message still counts as handled.
void URulerAutoCalc::MouseMove(UMessage* p_msg)
{
    if (!m_bEditable || p_msg == nullptr)
        return;
    const auto n_pos = static_cast<uint32_t>(p_msg->LParam);
    // The position packs x in the low and y in the high 16 bits; the casts to int16_t bring back
    // negative coordinates.
    const auto x = static_cast<int16_t>(n_pos & 0xFFFF);
    const auto y = static_cast<int16_t>(n_pos >> 16);
    m_nLastMouseX = x;
    m_nLastMouseY = y;
    ChangeColor(m_nIndex, GetActiveColor());
    // The limits are tested here because MoveTo of the line strategies does not check them.
    if (m_pStrategy != nullptr && IsInAutoCalcRegion(x, y) && m_pStrategy->IsMovable(this, x, y))
    {
        m_pMouseApplicant->SetCursorPosi(x, y);
        m_pStrategy->MoveTo(this, x, y);
    }
    UMail::MessageBeHandled(p_msg);
}

void URulerAutoCalc::OnMouseIn(UMessage* p_msg)
{
    UGraphGroup::OnMouseIn(p_msg);
}

// Leaving the ruler finishes a running edit at its last accepted position; it does not cancel it.
void URulerAutoCalc::OnMouseOut()
{
    FinishEditing();
    UGraphGroup::OnMouseOut();
}

// The common end of an edit. FinishMove has to run while m_nIndex still names the part, because
// the line strategies reach their axis through it, and the resting colour needs it too; only then
// is the index reset.
void URulerAutoCalc::EndEdit(bool b_release_mouse)
{
    if (m_pStrategy != nullptr)
        m_pStrategy->FinishMove(this);
    ChangeColor(m_nIndex, GetRestingRulerColor(m_nIndex));
    if (b_release_mouse)
        ReleaseMouseRes();
    SetMouseTransparent(true);
    SetReadyToRspMouseEvent(false);
    m_nIndex = -1;
    // A later press without a new activation finishes nothing again.
    m_pStrategy = nullptr;
}

void URulerAutoCalc::MouseLBDown(UMessage* p_msg)
{
    if (!m_bEditable)
        return;
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
    FakeMouseLBDown();
}

// Finishes the edit without needing a mouse message. It keeps the mouse resource, whereas
// FinishEditing gives it back.
void URulerAutoCalc::FakeMouseLBDown()
{
    if (!m_bEditable)
        return;
    EndEdit(false);
    SetReadyToRspMouseEvent(true);
    m_bEditing = false;
}

// Does nothing without a running edit, so notifications can call it without asking first.
void URulerAutoCalc::FinishEditing()
{
    if (!m_bEditing)
        return;
    EndEdit(true);
    SetReadyToRspMouseEvent(true);
    m_bEditing = false;
}

void URulerAutoCalc::MouseRBDown(UMessage* p_msg)
{
    if (!m_bEditable)
        return;
    if (m_pStrategy != nullptr)
        m_pStrategy->CancelMove(this, m_nLastMouseX, m_nLastMouseY);
    ChangeColor(m_nIndex, GetRestingRulerColor(m_nIndex));
    ReleaseMouseRes();
    SetReadyToRspMouseEvent(false);
    SetMouseTransparent(true);
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
}

// Reads the level of a single column, from the maximum trace for 0 and from the mean trace
// otherwise. It gives -1 without an image side or stored cycles.
int16_t URulerAutoCalc::ReadEditedLevel(int n_trace, int16_t x)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || m_vecPeakPairs.empty())
        return -1;
    const UMeasImgDef::DPeakPair& first = m_vecPeakPairs.front();
    // The clamp keeps the index inside the stored list even if the count and the list differ.
    const UMeasImgDef::DPeakPair& last = m_vecPeakPairs[size_t(std::clamp(m_nCycleCount, 1, int(m_vecPeakPairs.size())) - 1)];
    int16_t n_level = -1;
    if (n_trace == 0)
        p_img->GetDImgMaxSpeedEdge(m_imgId, first.Start().index, last.End().index, first.nTraceAreaType, x, 1, &n_level);
    else
        p_img->GetDImgMeanSpeedEdge(m_imgId, first.Start().index, last.End().index, first.nTraceAreaType, x, 1, &n_level);
    return n_level;
}

// Brings a level into the range that the traces use, with -1 for no level: 300 becomes 255, and -7
// becomes -1.
void URulerAutoCalc::CalibrateVelValue(int16_t* p_value)
{
    if (p_value == nullptr)
    {
        Report("vel_value != NULL");
        return;
    }
    *p_value = static_cast<int16_t>(std::clamp<int>(*p_value, -1, 255));
}

// Keeps the two traces from touching or crossing in an edit. The new row must stay more than
// MAX_MEAN_OFFSET rows from the other trace, on its own side of it, and the mean trace must not
// cross the base line. The position also has to lie within the cycle lines.
bool URulerAutoCalc::IsMeetedMovingCriterion(int16_t x, int16_t y)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    const bool b_vrev = p_img->GetImgVRevFlag(m_imgId);
    int n_area = p_img->GetDImgTraceAreaType(m_imgId);
    // In a reversed image the area types 0 and 1 change places; any other type stays.
    if (b_vrev && (n_area == 0 || n_area == 1))
        n_area = 1 - n_area;
    if (m_nIndex != 0 && m_nIndex != 1)
        Report("m_nIndex == 1");
    const bool b_max = m_nIndex == 0;
    int16_t n_other = -1;
    // The other trace bounds the edited one.
    if (b_max)
        p_img->GetDImgMeanSpeedEdge(m_imgId, 0, 0, n_area, x, 1, &n_other);
    else
        p_img->GetDImgMaxSpeedEdge(m_imgId, 0, 0, n_area, x, 1, &n_other);
    ConvertToScreenPoint(&n_other, 1, b_vrev);
    const int o = n_other;
    const int n_base = p_img->GetDImgBaseLinePos(m_imgId);
    // Rows grow downwards, so in an upright image the maximum trace has the smaller y. With the
    // mean trace at row 200 and an offset of d, the maximum may go to rows below 200 - d in
    // number; a reversed image turns each comparison round.
    bool b_ok = false;
    if (!b_vrev)
        b_ok = b_max ? o - y > MAX_MEAN_OFFSET : (y - o > MAX_MEAN_OFFSET && n_base - y >= 0);
    else
        b_ok = b_max ? y - o > MAX_MEAN_OFFSET : (o - y > MAX_MEAN_OFFSET && y - n_base >= 0);
    const int n_first = AxisX(0);
    const int n_last = AxisX(std::clamp(m_nCycleCount, 0, MAX_AXIS_NUM - 1));
    return b_ok && n_first <= x + 1 && x + 1 <= n_last;
}

// Writes the dragged position into the image side's trace as a level and returns whether that
// changed anything. p_last is the previously accepted point, or null at the first one.
bool URulerAutoCalc::CalibrateTrace(int16_t x, int16_t y, const UPoint* p_last)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || m_vecPeakPairs.empty())
        return false;
    if (m_nIndex != 0 && m_nIndex != 1)
        Report("m_nIndex == 1");
    const int n_trace = m_nIndex == 0 ? 0 : 1;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    const bool b_vrev = p_img->GetImgVRevFlag(m_imgId);
    const int n_area = m_vecPeakPairs.front().nTraceAreaType;
    const int16_t n_present = ReadEditedLevel(n_trace, x);
    int16_t n_row = n_present;
    ConvertToScreenPoint(&n_row, 1, b_vrev);
    // Compared as a row first, which spares the conversion when the pointer is already on the
    // trace.
    if (y == n_row)
        return false;
    // Row to level with the limits applied, so that no value outside -1 to 255 is written.
    auto level_of = [&](int n_y) {
        auto n_level = static_cast<int16_t>(n_y);
        ConvertToSpeedEdgePoint(&n_level, 1, b_vrev);
        CalibrateVelValue(&n_level);
        return n_level;
    };
    const int16_t n_new = level_of(y);
    // In an image taller than the level scale neighbouring rows share a level, so another row need
    // not mean another level.
    if (n_new == n_present)
        return false;
    // Writing takes the column counted from the image's left edge, whereas the reads take screen
    // columns, hence the subtraction.
    p_img->SetDImgSpeedEdge(m_imgId, x - r.Left(), 1, n_area, n_trace, &n_new);
    if (p_last != nullptr)
    {
        // The columns between the last accepted point and this one follow
        // the straight line, so that a fast drag leaves no step behind.
        const bool b_last_first = p_last->GetX() <= x;
        const int n_lo = b_last_first ? p_last->GetX() : x;
        const int n_hi = b_last_first ? x : p_last->GetX();
        const int n_y_lo = b_last_first ? p_last->GetY() : y;
        const int n_y_hi = b_last_first ? y : p_last->GetY();
        if (n_hi > n_lo)
        {
            const int n_slope = (n_y_hi - n_y_lo) / (n_hi - n_lo);
            for (int i = n_lo; i < n_hi; ++i)
            {
                const int16_t n_level = level_of(n_y_lo + n_slope * (i - n_lo));
                p_img->SetDImgSpeedEdge(m_imgId, i - r.Left(), 1, n_area, n_trace, &n_level);
            }
        }
    }
    return true;
}

// Recalculates and publishes from the traces as they are now, without touching the drawing. If
// either trace is flat it returns early, and the former results stay as they are.
void URulerAutoCalc::CalcRsltFromModifiedSpeedEdge()
{
    const int n = GetTotalCycleLength();
    if (n < 1)
        return;
    std::vector<int16_t> xs(size_t(n), -1);
    std::vector<int16_t> max(size_t(n), -1);
    std::vector<int16_t> mean(size_t(n), -1);
    if (!ReadTraces(xs.data(), max.data(), mean.data()))
        return;
    auto varies = [](const std::vector<int16_t>& v) {
        return std::adjacent_find(v.begin(), v.end(), std::not_equal_to<>()) != v.end();
    };
    if (!varies(max) || !varies(mean))
        return;
    UAutoCalcDataSet set;
    CalculateResult(xs.data(), max.data(), mean.data(), set);
    GetResult(set);
    NotifyResult();
}

// Chooses the first of n columns around x and shifts the window at the ends so that it stays
// between the cycle lines. With lines at 100 and 300 and n = 11, x = 200 starts at 195, x = 103 at
// 100 and x = 298 at 290.
void URulerAutoCalc::GetRetrievedPointNum(int16_t x, int16_t, int& n_start, int n)
{
    const int n_first = AxisX(0);
    const int n_last = AxisX(std::clamp(m_nCycleCount, 0, MAX_AXIS_NUM - 1));
    if (x - n_first <= n / 2)
        n_start = n_first;
    else if (n_last - x < n / 2)
        n_start = n_last - (n - 1);
    else
        n_start = x - n / 2;
}

// Returns -1 for an empty or null input. Of several equally near points the first wins, because
// only a strictly shorter distance replaces it.
int URulerAutoCalc::GetNearestPointIndex(int count, const int16_t* p_xs, const int16_t* p_ys, int16_t x, int16_t y)
{
    int n_best = -1;
    double f_best = 0.0;
    for (int i = 0; i < count && p_xs != nullptr && p_ys != nullptr; ++i)
    {
        const double dx = double(p_xs[i] - x);
        const double dy = double(p_ys[i] - y);
        const double f = std::sqrt(dx * dx + dy * dy);
        if (n_best < 0 || f < f_best)
        {
            n_best = i;
            f_best = f;
        }
    }
    return n_best;
}

// Puts the cursor onto the part being edited: for a trace on the nearest of N_RETRIEVED_NUM points
// around x, for a cycle line on its column, with y unchanged.
void URulerAutoCalc::CalibrateCursorPos(int16_t x, int16_t y)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    if (m_nIndex == 0 || m_nIndex == 1)
    {
        int n_start = 0;
        GetRetrievedPointNum(x, y, n_start, N_RETRIEVED_NUM);
        const bool b_vrev = p_img->GetImgVRevFlag(m_imgId);
        int n_area = p_img->GetDImgTraceAreaType(m_imgId);
        if (b_vrev && (n_area == 0 || n_area == 1))
            n_area = 1 - n_area;
        std::array<int16_t, N_RETRIEVED_NUM> xs{};
        std::array<int16_t, N_RETRIEVED_NUM> ys{};
        for (int i = 0; i < N_RETRIEVED_NUM; ++i)
            xs[size_t(i)] = static_cast<int16_t>(n_start + i);
        if (m_nIndex == 0)
            p_img->GetDImgMaxSpeedEdge(m_imgId, 0, 0, n_area, n_start, N_RETRIEVED_NUM, ys.data());
        else
            p_img->GetDImgMeanSpeedEdge(m_imgId, 0, 0, n_area, n_start, N_RETRIEVED_NUM, ys.data());
        ConvertToScreenPoint(ys.data(), N_RETRIEVED_NUM, b_vrev);
        const int i = GetNearestPointIndex(N_RETRIEVED_NUM, xs.data(), ys.data(), x, y);
        if (i >= 0)
            m_pMouseApplicant->SetCursorPosi(xs[size_t(i)], ys[size_t(i)]);
        return;
    }
    if (m_nIndex < 3 || m_nIndex > 8)
        Report("m_nIndex >= 3 && m_nIndex <= 8");
    m_pMouseApplicant->SetCursorPosi(AxisX(std::clamp(m_nIndex - 3, 0, MAX_AXIS_NUM - 1)), y);
}

void URulerAutoCalc::SetDPeakPair()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const int k = m_nIndex - UAutoCalcPWMarkHandler::s_nFirstAxis;
    // A trace has an index below the first axis, which makes k negative; it has no cycle boundary
    // to write.
    if (k < 0 || k >= MAX_AXIS_NUM)
        return;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    const int rx = AxisX(k) - r.Left();
    const char* p_bytes = p_img->GetDPeakPair(m_imgId, 1, 1);
    if (p_bytes == nullptr)
    {
        Report("peak_pair");
        return;
    }
    // A copy of the image side's table of at most five cycles, changed and
    // handed back whole.
    std::array<UMeasImgDef::DPeakPair, s_nMaxPeakPairs> table{};
    // Bounds the copy to the local table, and takes one record even for a count of 0.
    const int n_records = std::clamp(m_nCycleCount, 1, s_nMaxPeakPairs);
    std::memcpy(static_cast<void*>(table.data()), p_bytes, sizeof(UMeasImgDef::DPeakPair) * size_t(n_records));
    if (k == 0)
    {
        table[0].points[UMeasImgDef::s_nPointStart].x = rx;
        // Sample counts include both boundary columns: a start of 20 and an end of 119 make 100.
        table[0].nSampleNum = table[0].End().x - rx + 1;
    }
    else if (k <= n_records)
    {
        UMeasImgDef::DPeakPair& before = table[size_t(k - 1)];
        before.points[UMeasImgDef::s_nPointEnd].x = rx;
        before.nSampleNum = rx - before.Start().x + 1;
        if (k != m_nCycleCount && k < n_records)
        {
            UMeasImgDef::DPeakPair& after = table[size_t(k)];
            after.points[UMeasImgDef::s_nPointStart].x = rx;
            after.nSampleNum = after.End().x - rx + 1;
        }
    }
    p_img->SetDPeakPair(m_imgId, reinterpret_cast<char*>(table.data()));
}

void URulerAutoCalc::SetDPeakPairInfo()
{
    if (!IsPointMode())
        SetDPeakPair();
}

void URulerAutoCalc::InitScaleList(int n)
{
    if (!m_vecScaleList.empty() && n == 2)
        return;
    // The weights fall evenly to 0: n = 4 gives 0.75, 0.5, 0.25 and 0.
    m_vecScaleList.assign(size_t(std::max(n, 0)), 0.0F);
    for (int i = 0; i < n; ++i)
        m_vecScaleList[size_t(i)] = float(n - 1 - i) / float(n);
}

// Pulls the neighbours of an edited trace point along, less and less with distance; column x
// itself is not touched. With count = 4 and dy = 8, the columns at distance 1, 2, 3 and 4 move by
// 6, 4, 2 and 0 levels. The return value tells whether any level really changed.
bool URulerAutoCalc::ModifyLocalPoints(int count, int16_t x, int dy, int n_start_index, int n_end_index, int n_area)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || count <= 0)
        return false;
    InitScaleList(count);
    const int n_trace = m_nIndex == 0 ? 0 : 1;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    const int n_first = AxisX(0);
    const int n_last = AxisX(std::clamp(m_nCycleCount, 0, MAX_AXIS_NUM - 1));
    bool b_changed = false;
    for (int i = 1; i <= count && i - 1 < int(m_vecScaleList.size()); ++i)
    {
        const float f_weight = m_vecScaleList[size_t(i - 1)];
        for (int n_x : {x - i, x + i})
        {
            // Columns outside the first and last cycle line are left as they are, so near an end
            // only one side moves.
            if (n_x < n_first || n_x > n_last)
                continue;
            int16_t n_level = -1;
            if (n_trace == 0)
                p_img->GetDImgMaxSpeedEdge(m_imgId, n_start_index, n_end_index, n_area, n_x, 1, &n_level);
            else
                p_img->GetDImgMeanSpeedEdge(m_imgId, n_start_index, n_end_index, n_area, n_x, 1, &n_level);
            auto n_new = static_cast<int16_t>(n_level + static_cast<int>(float(dy) * f_weight));
            CalibrateVelValue(&n_new);
            // Compared after the limits were applied, so a level already at the bound does not
            // count as changed.
            if (n_new == n_level)
                continue;
            p_img->SetDImgSpeedEdge(m_imgId, n_x - r.Left(), 1, n_area, n_trace, &n_new);
            b_changed = true;
        }
    }
    return b_changed;
}

bool URulerAutoCalc::IsReadyToRedraw(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    return m_bReady && IsOnOrKeen() && p_img != nullptr && p_img->IsImgActive(img);
}

// Frozen means not in real time; without an image side the answer is false.
bool URulerAutoCalc::IsImgFrozen()
{
    UMeasImgInterface* p_img = GetImgInterface();
    return p_img != nullptr && !p_img->IsImgRealTime(m_imgId);
}

// Allocates the shape to be stored with the image: a single point in the point mode, otherwise a
// line from the start of the first cycle to the end of the last. The return value tells the two
// apart, true for the point. p_out is set in either case, and the object belongs to the caller.
bool URulerAutoCalc::GetPersistShape(UShapePersistObject*& p_out)
{
    UMeasImgInterface* p_img = GetImgInterface();
    bool b_point = false;
    if (IsPointMode())
    {
        auto* p_velo = new UPersistPWVelo();
        p_velo->AllocPoints(1);
        p_velo->m_pScreenPoints[0] = {m_ptPointMode.GetX(), m_ptPointMode.GetY()};
        p_out = p_velo;
        b_point = true;
    }
    else
    {
        auto* p_line = new UPersistLine();
        p_line->AllocPoints(2);
        if (!m_vecPeakPairs.empty() && m_nCycleCount >= 1)
        {
            const UMeasImgDef::DPoint& s = m_vecPeakPairs.front().Start();
            const UMeasImgDef::DPoint& e = m_vecPeakPairs[size_t(m_nCycleCount - 1)].End();
            p_line->m_pScreenPoints[0] = {static_cast<int16_t>(s.x), static_cast<int16_t>(s.y)};
            p_line->m_pScreenPoints[1] = {static_cast<int16_t>(e.x), static_cast<int16_t>(e.y)};
        }
        p_line->SetFrmVersion(kFrameVersionLine);
        p_line->m_nTraceAreaType = p_img != nullptr ? p_img->GetDImgTraceAreaType(m_imgId) : 0;
        p_out = p_line;
    }
    if (p_img != nullptr)
        p_out->m_nFrmNo = p_img->GetCurrentFRMNo(m_imgId);
    return b_point;
}

// ------------------------------------------------------- set-up and rebuild
bool URulerAutoCalc::RestartWhileOn()
{
    // Rebuilds everything while a mode is on and returns false otherwise, which leaves the
    // clearing to the caller.
    if (!IsOnOrKeen())
        return false;
    SendSyncMessage(s_nLayerId, s_nLayerPrepareResultView, 0, 0);
    // The old results are withdrawn before Timeout publishes new ones; in the other order the new
    // ones would be wiped.
    ClearAutoCalcResult();
    InitAutoCalcDrawer();
    Timeout();
    return true;
}

void URulerAutoCalc::InitAutoCalcPWMark()
{
    if (RestartWhileOn())
        return;
    ClearAutoCalcResult();
    TeardownDrawing();
}

// The forced flag makes StartAutoPWMark draw even when the first cycle's draw flag is off. It is
// reset at once, so that ordinary updates obey that flag again.
void URulerAutoCalc::Rebuild()
{
    m_bForcedRefresh = true;
    InitAutoCalcPWMark();
    m_bForcedRefresh = false;
}

void URulerAutoCalc::DrawForCurrentTrace()
{
    // The image the traces belong to is built anew; another gets the
    // drawer set up for it.
    UGUID trace(0);
    GetTraceRelativeImgId(trace);
    if (trace == m_imgId)
        Rebuild();
    else
        InitAutoCalcDrawer();
}

// ----------------------------------------------------------- notifications
void URulerAutoCalc::OnDImgAutoCalcOnOffChanged(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    // Both flags come before IsReadyToRedraw, which depends on them.
    m_bReady = true;
    m_bAutoCalcOn = p_img->IsAutoCalcON(img);
    if (IsReadyToRedraw(img))
        SendSyncMessage(s_nMeasManagerId, s_nMsgMakeController, 0, 0);
    PublishMessage(s_nMsgOnOff, 1, m_bAutoCalcOn ? 1 : 0);
    if (m_bAutoCalcOn)
    {
        // The sample gate goes on before the first drawing and, in the other branch, off only
        // after the drawing was taken down.
        p_img->SwitchSampleGateOnOff(true);
        DrawForCurrentTrace();
    }
    else
    {
        InitAutoCalcPWMark();
        p_img->SwitchSampleGateOnOff(false);
    }
    SetReadyToRspMouseEvent(false);
}

void URulerAutoCalc::OnDImgAddedOrShowChanged(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    m_bReady = true;
    m_bAutoCalcOn = p_img->IsAutoCalcON(img);
    if (m_bAutoCalcOn)
    {
        DrawForCurrentTrace();
    }
    else
        InitAutoCalcPWMark();
    SetReadyToRspMouseEvent(false);
}

// The flags are cleared first, so that Rebuild takes down the drawing and the results instead of
// starting a new update.
void URulerAutoCalc::OnDImgDestroyedOrHideChanged(const UGUID&)
{
    m_bAutoCalcOn = false;
    m_bKeenVTIOn = false;
    m_bReady = false;
    Rebuild();
}

void URulerAutoCalc::OnDImgFrameChanged(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const URect rect = p_img->GetImgBoundRect(img);
    // A new rectangle means a new layout: the view is resized and the drawers are rebuilt, with
    // m_bRelayout set so that the cycle lines kept for an edit are replaced too. With the
    // rectangle unchanged an ordinary update is enough.
    if (m_pView != nullptr && rect != m_pView->GetBoundRect())
    {
        m_pView->ChangeSize(img, rect.Left(), rect.Top(), rect.Width(), rect.Height());
        m_bRelayout = true;
        NewSize(m_pView->GetBoundRect());
        m_bForcedRefresh = true;
        InitAutoCalcDrawer();
        Timeout();
        m_bForcedRefresh = false;
        m_bRelayout = false;
        return;
    }
    if (IsOnOrKeen())
        Timeout();
}

void URulerAutoCalc::OnDImgActiveStatusChanged(const UGUID&)
{
    // An image that has just become inactive keeps its drawing; only an active one is built anew.
    if (m_pView != nullptr && !m_pView->IsImgActive())
        return;
    Rebuild();
    SetReadyToRspMouseEvent(m_bFrozen);
}

void URulerAutoCalc::OnDImgFreezeStatusChanged(const UGUID&)
{
    OnDImgFreezeStatusChanged();
}

void URulerAutoCalc::OnDImgFreezeStatusChanged()
{
    // Refreshed even while no mode is on, because IsReadyToRspMouseEvent reads it later.
    m_bFrozen = IsImgFrozen();
    if (!IsOnOrKeen())
        return;
    m_bForcedRefresh = true;
    Timeout();
    m_bForcedRefresh = false;
}

void URulerAutoCalc::OnDImgBoundRectChanged(const UGUID&)
{
    // Must stay set until Rebuild is done, since the teardown inside it decides by this flag
    // whether the cycle lines go.
    m_bRelayout = true;
    if (m_pView != nullptr)
        NewSize(m_pView->GetBoundRect());
    Rebuild();
    SetReadyToRspMouseEvent(false);
    m_bRelayout = false;
}

void URulerAutoCalc::OnDImgTraceAreaChanged(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    int n_area = p_img->GetDImgTraceAreaType(img);
    if (p_img->GetImgVRevFlag(img) && (n_area == 0 || n_area == 1))
        n_area = 1 - n_area;
    // Only the area types 0 to 2 refresh the flags; with any other value the rebuild runs on the
    // flags as they were.
    if (n_area >= 0 && n_area <= 2)
    {
        m_bReady = true;
        m_bAutoCalcOn = p_img->IsAutoCalcON(img);
        m_bKeenVTIOn = p_img->IsKeenVTION(img);
    }
    Rebuild();
    SetReadyToRspMouseEvent(false);
}

void URulerAutoCalc::OnDImgVRevChanged(const UGUID&)
{
    if (!IsOnOrKeen())
        return;
    // Reversing the image changes the rows and not the levels, so the comparison with the kept
    // trace would see nothing new and leave the old drawing.
    m_bTraceDrawn = false;
    Timeout();
}

void URulerAutoCalc::OnDImgBaseLinePosChanged(const UGUID&)
{
    // 255 is the top of the level scale. A level of 0 leaves the drawers as they are.
    const int n_level = std::min(GetBaseLineLevel(), 255);
    if (n_level != 0)
    {
        CreateAutoCalcDrawer();
        // Every drawer of levels keeps the same scale: a mean trace on the
        // old base line's level would be drawn on the new base line's row.
        for (UAutoCalcPWMarkDrawer* p_drawer : {m_pMaxDrawer, m_pMeanDrawer})
        {
            if (p_drawer != nullptr)
                p_drawer->SetBaseLineLevel(n_level);
        }
    }
    if (!IsOnOrKeen())
        return;
    m_bTraceDrawn = false;
    Timeout();
}

void URulerAutoCalc::OnDImgCalibrateAngleChanged(const UGUID&)
{
    if (!IsOnOrKeen())
        return;
    // The angle is not part of the trace: without this an unchanged trace would send out the old
    // items, with the old angle among them.
    m_bTraceDrawn = false;
    Timeout();
}

void URulerAutoCalc::OnDImgTraceChanged(const UGUID&)
{
    if (IsOnOrKeen())
        Timeout();
}

void URulerAutoCalc::OnDImgVelocityScaleChanged(const UGUID&)
{
    if (IsOnOrKeen())
        Timeout();
}

void URulerAutoCalc::OnDImgTimeScaleChanged(const UGUID&) {}

void URulerAutoCalc::OnDImgAutoCalcCycleChanged(const UGUID& img)
{
    if (IsReadyToRedraw(img))
        Timeout();
}

void URulerAutoCalc::OnDImgAutoCalcLoopChanged(const UGUID& img)
{
    // An edit still open is written back before the cycles of the new loop are read.
    FinishEditing();
    if (!m_bEditing && IsReadyToRedraw(img))
        Timeout();
}

void URulerAutoCalc::OnDImgVRevChanged() { OnDImgVRevChanged(m_imgId); }
void URulerAutoCalc::OnDImgBaseLinePosChanged() { OnDImgBaseLinePosChanged(m_imgId); }
void URulerAutoCalc::OnDImgAutoCalcOnOffChanged() { OnDImgAutoCalcOnOffChanged(m_imgId); }
void URulerAutoCalc::OnDImgAutoCalcCycleChanged()
{
    FinishEditing();
    OnDImgAutoCalcCycleChanged(m_imgId);
}
void URulerAutoCalc::OnDImgAutoCalcLoopChanged()
{
    if (!m_bEditing && IsReadyToRedraw(m_imgId))
        Timeout();
}
void URulerAutoCalc::OnDImgFrameChanged() { OnDImgFrameChanged(m_imgId); }
void URulerAutoCalc::OnDImgAddedOrShowChanged() { OnDImgAddedOrShowChanged(m_imgId); }
void URulerAutoCalc::OnDImgTraceAreaChanged()
{
    FinishEditing();
    OnDImgTraceAreaChanged(m_imgId);
}
void URulerAutoCalc::OnDImgActiveStatusChanged() { OnDImgActiveStatusChanged(m_imgId); }
void URulerAutoCalc::OnDImgDestroyedOrHideChanged() { OnDImgDestroyedOrHideChanged(m_imgId); }
void URulerAutoCalc::OnDImgBoundRectChanged() { OnDImgBoundRectChanged(m_imgId); }
void URulerAutoCalc::OnDImgTraceChanged() { OnDImgTraceChanged(m_imgId); }
void URulerAutoCalc::OnDImgCalibrateAngleChanged() { OnDImgCalibrateAngleChanged(m_imgId); }
void URulerAutoCalc::OnDImgVelocityScaleChanged() { OnDImgVelocityScaleChanged(m_imgId); }
void URulerAutoCalc::OnDImgTimeScaleChanged() { OnDImgTimeScaleChanged(m_imgId); }

// ------------------------------------------------------- the parameters
void URulerAutoCalc::CalculateResult(const int16_t* p_xs, const int16_t* p_max, const int16_t* p_mean,
                                     UAutoCalcDataSet& set)
{
    // Splits the traces into cycles, measures each one and hands the measurements on for
    // averaging. The set stays untouched if an input is missing or no column has a level, and
    // GetResult then goes by the status it was constructed with.
    const int n = GetTotalCycleLength();
    UMeasImgInterface* p_img = GetImgInterface();
    if (n < 1 || p_img == nullptr || p_xs == nullptr || p_max == nullptr || p_mean == nullptr)
        return;
    const bool b_vrev = p_img->GetImgVRevFlag(m_imgId);
    // Copies, because the conversion to rows overwrites its array while p_max is still needed as
    // levels.
    std::vector<int16_t> max(p_max, p_max + n);
    std::vector<int16_t> mean(p_mean, p_mean + n);
    ConvertToScreenPoint(max.data(), n, b_vrev);
    ConvertToScreenPoint(mean.data(), n, b_vrev);
    int n_first = 0;
    // Tests the levels and not the rows, as -1 marks a missing column only there.
    while (n_first < n && p_max[n_first] < 0)
        ++n_first;

    const size_t n_cycles = size_t(std::max(m_nCycleCount, 0));
    std::vector<GeometryParam_Struct> g_max(n_cycles);
    std::vector<GeometryParam_Struct> g_mean(n_cycles);
    for (size_t k = 0; k < n_cycles; ++k)
    {
        g_max[k].fReserved = kNoValue;
        g_mean[k].fReserved = kNoValue;
        std::memcpy(g_max[k].reserved, &kNoValue, sizeof(kNoValue));
        std::memcpy(g_mean[k].reserved, &kNoValue, sizeof(kNoValue));
    }
    const int n_base = p_img->GetDImgBaseLinePos(m_imgId);
    const float f_vscale = p_img->GetDImgVolocityScale(m_imgId);
    const float f_tscale = p_img->GetDImgTimeScale(m_imgId);
    // Needs at least two different columns from the first level on; otherwise there is no time
    // span to measure.
    if (n_first < n && p_xs[n_first] < p_xs[n - 1])
    {
        // The cycles one after another from the start: the first holds both
        // its boundaries, every later one its end only.
        int n_pos = 0;
        for (size_t k = 0; k < n_cycles && k < m_vecPeakPairs.size(); ++k)
        {
            const UMeasImgDef::DPeakPair& pair = m_vecPeakPairs[k];
            // Example: cycles from 100 to 199 and from 199 to 298 take 100 and 99 samples,
            // together the 199 columns from 100 to 298. Counting both ends each time would run one
            // entry past the arrays.
            const int n_samples = pair.End().x - pair.Start().x + (k == 0 ? 1 : 0);
            if (n_samples < 1 || n_pos + n_samples > n)
                break;
            UCommonAlgm::CalcGeometryParam(p_xs + n_pos, max.data() + n_pos, n_samples, g_max[k], n_base, f_vscale,
                                           f_tscale, b_vrev);
            UCommonAlgm::CalcGeometryParam(p_xs + n_pos, mean.data() + n_pos, n_samples, g_mean[k], n_base,
                                           f_vscale, f_tscale, b_vrev);
            n_pos += n_samples;
        }
    }
    if (n_first < n && m_pParam != nullptr)
    {
        // Announces that a calculation has taken place; ClearAutoCalcResult sends the same message
        // with 0.
        PublishMessage(s_nMsgCalcState, 1, 1);
        CalculatePWParamResult(g_max.data(), g_mean.data(), set, p_xs, p_max);
    }
}

// Averages the measurements over the cycles and derives the rate, the gradients and the indices
// from the averages. p_max and p_mean hold one record per cycle, p_xs one entry per column.
void URulerAutoCalc::CalculatePWParamResult(const GeometryParam_Struct* p_max, const GeometryParam_Struct* p_mean,
                                            UAutoCalcDataSet& set, const int16_t* p_xs, const int16_t*)
{
    const int m = std::max(m_nCycleCount, 0);
    const int n = GetTotalCycleLength();
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || (m > 0 && (p_max == nullptr || p_mean == nullptr || p_xs == nullptr || n < 1)))
        return;
    const double v = p_img->GetDImgVolocityScale(m_imgId);
    const double t = p_img->GetDImgTimeScale(m_imgId);
    // The time from the first to the last column. The heart rate below treats it as milliseconds:
    // three cycles over 2400 give 3 * 60000 / 2400 = 75.
    const double span = n >= 1 && p_xs != nullptr ? double(p_xs[n - 1] - p_xs[0]) * t : 0.0;

    // Summed in double and narrowed to float only at the end, which keeps the rounding errors of
    // the single steps out of the averages.
    double peak = 0, second = 0, end = 0, tamax = 0, area = 0, squares = 0, to_peak = 0, to_end = 0;
    double tamean = 0, mean_squares = 0;
    for (int k = 0; k < m; ++k)
    {
        peak += p_max[k].fPeakValue;
        second += p_max[k].fSecondValue;
        end += p_max[k].fEndValue;
        tamax += p_max[k].fMeanValue;
        area += p_max[k].fArea;
        squares += p_max[k].fSquareSum;
        to_peak += p_max[k].fTimeToPeak;
        to_end += p_max[k].fTimePeakToEnd;
        tamean += p_mean[k].fMeanValue;
        mean_squares += p_mean[k].fSquareSum;
    }
    if (m > 0)
    {
        set.fPS = float(peak / m);
        set.fPV = set.fPS;
        set.fED = float(end / m);
        set.fMD = float(second / m);
        set.fTAMAX = float(tamax / m);
        set.fTAMEAN = float(tamean / m);
        set.fAT = float(to_peak / m);
        set.fDT = float(to_end / m);
        // The m cycles span the whole trace: rounded once.
        set.fHR = span > kLeastSpan ? float(std::trunc(double(m) * 60000.0 / span + 0.5)) : 0.0F;
        // The average of the cycles and not their sum. The two scales convert the area, and 1000
        // takes milliseconds to seconds, in keeping with the 60000 used for the rate.
        set.fVTI = float(area / m * v * t / 1000.0);
    }
    set.nStatus = UAutoCalcDataSet::s_nCalculated;
    // The simplified Bernoulli equation, four times the squared velocity in m/s; 10000 is 100
    // squared and converts from cm/s. A peak of 200 gives 4 * 40000 / 10000 = 16.
    set.fPPG = float(4.0 * double(set.fPS) * double(set.fPS) / 10000.0);
    // Without samples there is no mean to take.
    if (n >= 1)
    {
        // Averages the squares over all n columns. Squaring the mean velocity instead would give a
        // lower value whenever the velocity varies. The velocity scale enters twice because the
        // sums are of squares.
        set.fMPG = float(4.0 * squares * v * v / n / 10000.0);
        set.fMMPG = float(4.0 * mean_squares * v * v / n / 10000.0);
    }
    set.fCopyPS = set.fPS;
    set.fCopyTAMAX = set.fTAMAX;
    set.fCopyMPG = set.fMPG;
    set.fCopyPPG = float((double(set.fPS) / 100.0) * 4.0 * (double(set.fPS) / 100.0));
    set.fCopyHR = set.fHR;
    set.fCopyVTI = set.fVTI;
    // An index whose divisor is too close to zero keeps the initial value of the set, so no
    // infinity is handed on. With fPS = 100, fED = 20 and fTAMAX = 50 the four are 5, 0.2, 1.6 and
    // 0.8.
    if (std::fabs(set.fED) > kIndexDivisor)
        set.fSD = std::fabs(set.fPS / set.fED);
    if (std::fabs(set.fPS) > kIndexDivisor)
        set.fDS = std::fabs(set.fED / set.fPS);
    if (std::fabs(set.fTAMAX) > kIndexDivisor)
        set.fPI = std::fabs((set.fPS - set.fED) / set.fTAMAX);
    if (std::fabs(set.fPS) > kIndexDivisor)
        set.fRI = std::fabs((set.fPS - set.fED) / set.fPS);
}

bool URulerAutoCalc::IsCardicExamMode()
{
    UMeasImgInterface* p_img = GetImgInterface();
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_img != nullptr && p_preset != nullptr && p_preset->GetAppRegion(p_img->GetCurExamMode()) == s_nCardiacRegion;
}

// Decides which results are shown, working on the copy that GetResult makes, so the stored
// switches stay as set. In the cardiac region five standard switches and the ten VTI ones are
// turned on and the rest keep their state. Elsewhere the ten go off, and the standard ones follow
// the point mode.
void URulerAutoCalc::FilterPVData(UPWAutoTraceParameterData& param)
{
    if (IsCardicExamMode())
    {
        for (int n_switch : {int(Param::PS), int(Param::TAMAX), int(Param::MPG), int(Param::VTI), int(Param::HR)})
            SetSwitch(param, n_switch, true);
        for (int i = 0; i < kKeenTen; ++i)
            SetSwitch(param, kKeenFirst + i, true);
        return;
    }
    // The point mode shows the point alone; without it every parameter.
    const bool b_pv = On(param, Param::PV);
    for (int i = kStandardFirst; i <= kStandardLast; ++i)
    {
        // PV itself is left alone, because the others are set from it.
        if (i != Param::PV)
            SetSwitch(param, i, !b_pv);
    }
    for (int i = 0; i < kKeenTen; ++i)
        SetSwitch(param, kKeenFirst + i, false);
}

// Leaves switches on in one family only. In the VTI mode all standard ones go off, PV among them,
// which also ends the point mode; otherwise the ten VTI switches go off.
void URulerAutoCalc::FilterCardicData(UPWAutoTraceParameterData* p_param)
{
    if (p_param == nullptr)
        return;
    if (m_bKeenVTIOn)
    {
        for (int i = kStandardFirst; i <= kStandardLast; ++i)
            SetSwitch(*p_param, i, false);
        return;
    }
    for (int i = 0; i < kKeenTen; ++i)
        SetSwitch(*p_param, kKeenFirst + i, false);
}

// Turns the data set into the item list that NotifyResult sends. Results that are switched off are
// listed too, with their flag saying so, so the flag and not the presence of an item tells whether
// to show it.
void URulerAutoCalc::GetResult(const UAutoCalcDataSet& set)
{
    UPWAutoTraceParameterData shown = *m_pParam;
    FilterPVData(shown);
    const int32_t n_status =
        set.nStatus == UAutoCalcDataSet::s_nNotCalculated ? UAutoCalcDataItemDef::s_nNotCalculated : UAutoCalcDataItemDef::s_nValid;
    const UPWParameterUnitCaptionMap* p_captions = UPWParameterUnitCaptionMap::GetInstance();
    // An unknown id or an empty caption falls back to the text given in the call.
    auto caption = [p_captions](int32_t n_id, const char* sz_default) {
        const char* sz = p_captions != nullptr ? p_captions->GetPWParameterCaption(n_id) : nullptr;
        return sz != nullptr && sz[0] != '\0' ? sz : sz_default;
    };
    m_vecItems.clear();
    auto add = [&](int32_t n_id, const char* sz_caption, float f_value, int32_t n_unit, bool b_shown) {
        // Only the heart rate has a range of its own. At 999 or more, or below zero by more than
        // rounding explains, it keeps its value but loses the valid status, and OrganizeData then
        // marks it as invalid.
        int32_t n_item_status = n_status;
        if (n_id == s_nHeartRateItem && n_status == UAutoCalcDataItemDef::s_nValid &&
            (f_value <= -0.000001F || f_value >= 999.0F))
            n_item_status = UAutoCalcDataItemDef::s_nHROutOfRange;
        m_vecItems.emplace_back(n_id, f_value, n_item_status, b_shown, n_unit, caption(n_id, sz_caption));
    };
    add(100136, "PS", set.fPS, 5002, On(shown, Param::PS));
    add(100137, "ED", set.fED, 5002, On(shown, Param::ED));
    add(100138, "MD", set.fMD, 5002, On(shown, Param::MD));
    add(100139, "TAMAX", set.fTAMAX, 5002, On(shown, Param::TAMAX));
    add(113790, "TAMEAN", set.fTAMEAN, 5002, On(shown, Param::TAMEAN));
    add(100180, "PPG", set.fPPG, 4002, On(shown, Param::PPG));
    add(100140, "MPG", set.fMPG, 4002, On(shown, Param::MPG));
    add(113794, "MMPG", set.fMMPG, 4002, On(shown, Param::MMPG));
    add(100141, "VTI", set.fVTI, 19000, On(shown, Param::VTI));
    add(100181, "PI", set.fPI, 13000, On(shown, Param::PI));
    add(100182, "RI", set.fRI, 13000, On(shown, Param::RI));
    add(100183, "S/D", set.fSD, 13000, On(shown, Param::SD));
    add(100184, "D/S", set.fDS, 13000, On(shown, Param::DS));
    add(100142, "AT", set.fAT, 10002, On(shown, Param::AT));
    add(100143, "DT", set.fDT, 10002, On(shown, Param::DT));
    add(s_nHeartRateItem, "HR", set.fHR, 11000, On(shown, Param::HR));
    add(112508, "PV#04", set.fPV, 5002, On(shown, Param::PV));
    add(114010, "Vol Flow(TAMAX)", set.fVolFlowTAMAX, 7001, On(shown, Param::VolFlow));
    add(114184, "Vol Flow(TAMEAN)", set.fVolFlowTAMEAN, 7001, On(shown, Param::VolFlowTAMEAN));
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    const float f_gate = p_params->GetSampleGateValue();
    const bool b_gate_shown =
        p_params->IsSampleGateOn() && (On(shown, Param::VolFlow) || On(shown, Param::VolFlowTAMEAN));
    // Without a gate value the diameter and the area are not listed at all. With one they are
    // listed, and shown only while the gate is on and a volume flow is switched on.
    if (f_gate > 0.0F)
    {
        add(114900, "Vas Diam", f_gate, 3001, b_gate_shown);
        if (f_gate * kPi > 0.0F)
            add(114179, "Vas Area", f_gate * kPi, 2002, b_gate_shown);
    }
    UMeasImgInterface* p_img = GetImgInterface();
    const float f_angle = p_img != nullptr ? float(p_img->GetDImgCalibrateAngle(m_imgId)) : kNoValue;
    const char sz_angle[2] = {char(4), '\0'};
    // Added past the helper, as the angle is read from the image and not calculated: it does not
    // take the status of the set, and no switch hides it.
    m_vecItems.emplace_back(100145, f_angle, UAutoCalcDataItemDef::s_nValid, true, 12000, caption(100145, sz_angle));
}

// Converts one item for publishing. The heart rate takes two whole numbers, the rate and the
// number of cycles behind it; any other result takes a single float.
void URulerAutoCalc::OrganizeData(UUnivMeasData& data, const UAutoCalcDataItemDef& item)
{
    data.m_nOpId = s_nAutoCalcOpId;
    data.m_nItemId = item.nItemId;
    data.m_bValid = item.nStatus == UAutoCalcDataItemDef::s_nValid;
    if (item.nItemId == s_nHeartRateItem)
    {
        UResultDataItem rate = UResultDataItem::Make(0, item.nUnit, 7, 2);
        // The cut loses nothing for a normal rate, which CalculatePWParamResult has already
        // rounded to a whole number.
        rate.m_value.nValue = ToInt(item.fValue);
        UResultDataItem cycles = UResultDataItem::Make(5, item.nUnit, 1, 2);
        cycles.m_value.nValue = m_nCycleCount;
        data.m_vecData.push_back(rate);
        data.m_vecData.push_back(cycles);
        return;
    }
    UResultDataItem value = UResultDataItem::Make(0, item.nUnit, 0, 2);
    value.m_value.fValue = item.fValue;
    data.m_vecData.push_back(value);
}

void URulerAutoCalc::OrganizeDatas(UMeasResultGroup& group)
{
    for (const UAutoCalcDataItemDef& item : m_vecItems)
        OrganizeOneData(group, item);
}

// Does for a result group what OrganizeData does for the published list, again with the cycle
// count beside the heart rate.
void URulerAutoCalc::OrganizeOneData(UMeasResultGroup& group, const UAutoCalcDataItemDef& item)
{
    UMeasResultItem result;
    result.SetKey(group.m_nGroupId, item.nItemId);
    // Stricter than the status alone: the value also has to lie within 1e15 either way. NaN fails
    // as well, because each comparison with it is false.
    result.m_bValid = item.nStatus == UAutoCalcDataItemDef::s_nValid && item.fValue >= -1e15F && item.fValue <= 1e15F;
    result.m_nUnit = item.nUnit;
    result.SetName(item.szCaption);
    if (item.nItemId == s_nHeartRateItem)
        result.SetValue(new UHRValueMeasValue(ToInt(item.fValue), static_cast<int16_t>(m_nCycleCount)));
    else
        result.SetValue(new UFloatMeasValue(item.fValue));
    group.m_vecItem.push_back(result);
}

void URulerAutoCalc::NotifyResult()
{
    // A point mode without its point has nothing to hand over.
    if (IsPointMode() && m_ptPointMode.GetX() == 0)
        return;
    std::vector<UUnivMeasData> vec_data;
    vec_data.reserve(m_vecItems.size());
    for (const UAutoCalcDataItemDef& item : m_vecItems)
    {
        UUnivMeasData data;
        OrganizeData(data, item);
        vec_data.push_back(std::move(data));
    }
    // The message carries the address of a local list, which is gone when this method returns; a
    // receiver has to copy what it wants to keep.
    PublishMessage(s_nMsgResults, 1, static_cast<long long>(reinterpret_cast<intptr_t>(&vec_data)));
}

// Withdraws what was published: the results message goes out with 0 and no list, where
// NotifyResult sends 1 and an address. m_vecItems is not emptied here.
void URulerAutoCalc::ClearAutoCalcResult()
{
    PublishMessage(s_nMsgResults, 0, 0);
    PublishMessage(s_nMsgCalcState, 1, 0);
}

void URulerAutoCalc::UpdateAutoCalcItem(bool b_publish)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const UGUID exam_mode = p_img->GetCurExamMode();
    UPWAutoTraceParameterData param;
    UPWAutoCalcParamMng::Instance()->GetPwParam(exam_mode, &param, false);
    if (param == *m_pParam)
        return;
    *m_pParam = param;
    // Filtered before the definitions are made, because these are built from the filtered
    // switches.
    FilterCardicData(m_pParam);
    ModifyAutoCalcDef(m_pParam);
    // Withdraws the results made under the old switches. Timeout passes false when the traces
    // belong to another image, whose results have to stay.
    if (b_publish)
        PublishMessage(s_nMsgResults, 0, 0);
}

// Empties the operation before it is filled again, so that repeated changes do not pile up
// duplicate results. The parameter is only tested for null, and the test comes first: without it
// the old children would be removed and nothing put in their place.
UMeasOpDef* URulerAutoCalc::ClearedAutoCalcOp(const UPWAutoTraceParameterData* p_param, const char* sz_source)
{
    if (p_param == nullptr)
    {
        Report("p_pw_param", sz_source);
        return nullptr;
    }
    auto* p_op = dynamic_cast<UMeasOpDef*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(s_nAutoCalcOpId));
    if (p_op == nullptr)
    {
        Report("p_autocalc_op", sz_source);
        return nullptr;
    }
    p_op->RemoveAllChilds(true);
    return p_op;
}

// Adds one result to the operation. An id without a definition is reported and left out, and the
// rest of the table still goes in.
void URulerAutoCalc::InsertAutoCalcResult(UMeasOpDef* p_op, int32_t n_id, int32_t n_kind, bool b_shown,
                                          bool b_report, const char* sz_source)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_id);
    if (p_item == nullptr)
    {
        // Without its definition the result has nothing to stand on.
        Report("item_def", sz_source);
        return;
    }
    UMeasDefStructApp::MeasResult result;
    result.nItemId = n_id;
    result.nOutputType = n_kind;
    result.bDisplay = b_shown;
    result.bRptDisplay = b_report;
    p_op->InsertResult(p_item, result, -1);
}

// Rebuilds the list of results of the automatic operation from the switches, with one table for
// the standard mode and one for the VTI mode. Results that are switched off are inserted as well,
// only marked as not displayed. The caller has to filter the switches before.
void URulerAutoCalc::ModifyAutoCalcDef(const UPWAutoTraceParameterData* p_param)
{
    UMeasOpDef* p_op = ClearedAutoCalcOp(p_param, kSourceFile);
    if (p_op == nullptr)
        return;
    const bool b_vol_flow = On(*p_param, Param::VolFlow) || On(*p_param, Param::VolFlowTAMEAN);
    auto insert = [&](int32_t n_id, int32_t n_kind, bool b_shown, bool b_report) {
        InsertAutoCalcResult(p_op, n_id, n_kind, b_shown, b_report, kSourceFile);
    };
    if (!m_bKeenVTIOn)
    {
        static const DefRow s_rows[] = {
            {100136, 41, Param::PS},     {100137, 42, Param::ED},     {100138, 43, Param::MD},
            {100139, 44, Param::TAMAX},  {113790, 54, Param::TAMEAN}, {100180, 45, Param::PPG},
            {100140, 46, Param::MPG},    {113794, 55, Param::MMPG},   {100141, 47, Param::VTI},
            {100181, 52, Param::PI},     {100182, 53, Param::RI},     {100183, 50, Param::SD},
            {100184, 51, Param::DS},     {100142, 48, Param::AT},     {100143, 49, Param::DT},
            {100144, 21, Param::HR},     {112508, 70, Param::PV},     {100145, 69, -2},
            {114010, 82, Param::VolFlow}, {114184, 83, Param::VolFlowTAMEAN}, {114900, 15, -1},
            {114179, 10, -1},
        };
        for (const DefRow& row : s_rows)
        {
            // The angle takes this way because its two flags differ; in the other rows display and
            // report go together.
            if (row.nSwitch == -2)
                insert(row.nId, row.nKind, false, true);
            else
            {
                // The diameter and the area have no switch of their own and appear as soon as one
                // of the two volume flows does.
                const bool b_shown = row.nSwitch == -1 ? b_vol_flow : On(*p_param, row.nSwitch);
                insert(row.nId, row.nKind, b_shown, b_shown);
            }
        }
    }
    else
    {
        static const DefRow s_rows[] = {
            {110264, 41, Param::KeenVmax},  {110265, 44, Param::KeenVmean}, {110266, 46, Param::KeenPGmean},
            {110329, 255, Param::KeenPGmax}, {110267, 47, Param::KeenVTI},  {110276, 21, Param::KeenHR},
            {110324, 255, Param::KeenSV},   {110326, 255, Param::KeenSI},  {110328, 255, Param::KeenCI},
            {110327, 255, Param::KeenCO},
        };
        // In this mode each row has a switch of its own, which rules both display and report.
        for (const DefRow& row : s_rows)
            insert(row.nId, row.nKind, On(*p_param, row.nSwitch), On(*p_param, row.nSwitch));
    }
    p_op->SetRulerType(s_nAutoTraceRulerType);
}
