/*
 * Runs an overlay on one spectrum image: it takes the cycles the image side found, fetches the
 * trace across them, draws trace and cycle borders, and turns the samples into published records.
 * GetDPeakPairValue fills m_vecPeakPairs, newest cycle first, and has to succeed before any trace
 * call, since length, start position and indexes all come from those records. StartAutoPWMark then
 * fetches, draws, calculates and hands the value set to GetResult, which rebuilds m_vecItems
 * before NotifyResult. CalcRsltFromModifiedSpeedEdge takes the same path without drawing. The
 * calculations share one cached geometry pass, and m_bForcedRefresh, raised briefly by the
 * notification handlers, makes a redraw calculate too.
 */
#include "URulerKeenVTI.h"

#include "UAutoCalcModifiedStrategy.h"
#include "UAutoCalcPWMarkDrawer.h"
#include "UAutoCalcPWMarkHandler.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCommonAlgm.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UInGroupPtn.h"
#include "ULayoutInfoFile.h"
#include "ULine.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasCodes.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefStructApp.h"
#include "UMeasImgInterface.h"
#include "UMeasOuterObjects.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasView.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoDataReader.h"
#include "UPWAutoLabelDrawer.h"
#include "UPWAutoTraceParameterData.h"
#include "UPWParameterUnitCaptionMap.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
using Param = UPWAutoTraceParameterData;
constexpr const char* kSourceFile = "series/src/AutoCalc/URulerKeenVTI";
constexpr float kNoValue = UAutoCalcDataSet::s_fNoValue;
// Threshold below which a period, a mean or a diameter counts as zero, so that it is neither
// divided by nor taken as a real value.
constexpr double kLeast = 0.00001;
constexpr int kKeenSwitches = UPWAutoTraceParameterData::s_nKeenNum;
constexpr int kLineKind = 4;

// Reporting does not replace handling: call sites still return or test their index themselves
// afterwards.
void Report(const char* sz_condition)
{
    UException::Assert(sz_condition, "", kSourceFile, 0);
}

bool On(const Param& p, int n_switch)
{
    return p.m_aSwitch[n_switch] != 0;
}

// One published record: its item, unit and the switch that shows it (-1:
// always shown).
struct RecordRow
{
    int32_t nId;
    int32_t nUnit;
    int nSwitch;
};

// The order here is the order of m_vecItems. A new row also needs its case in the switch of
// GetResult; without one the record goes out with kNoValue.
constexpr RecordRow kRecords[URulerKeenVTI::s_nRecordCount] = {
    {URulerKeenVTI::s_nItemVmax, 5002, Param::KeenVmax},
    {URulerKeenVTI::s_nItemVmean, 5002, Param::KeenVmean},
    {URulerKeenVTI::s_nItemPGmean, 4002, Param::KeenPGmean},
    {URulerKeenVTI::s_nItemPGmax, 4002, Param::KeenPGmax},
    {URulerKeenVTI::s_nItemVTI, 19000, Param::KeenVTI},
    {URulerKeenVTI::s_nItemHR, 11000, Param::KeenHR},
    {URulerKeenVTI::s_nItemLVOTDiam, URulerKeenVTI::s_nUnitCm, Param::KeenLVOTDiam},
    {URulerKeenVTI::s_nItemSV, 18000, Param::KeenSV},
    {URulerKeenVTI::s_nItemCO, 7002, Param::KeenCO},
    {URulerKeenVTI::s_nItemSI, 13000, Param::KeenSI},
    {URulerKeenVTI::s_nItemCI, 13000, Param::KeenCI},
    {URulerKeenVTI::s_nItemSVV, 13000, Param::KeenFurther},
    {URulerKeenVTI::s_nItemAngle, 12000, -1},
};

// The result links of the automatic-calculation operation, in order.
struct DefRow
{
    int32_t nId;
    int32_t nOutputType;
    int nSwitch;
};

// Every row needs a real switch: ModifyAutoCalcDef indexes with nSwitch directly, without the test
// for -1 that GetResult makes for kRecords. The angle record therefore has no row here.
constexpr DefRow kDefRows[] = {
    {URulerKeenVTI::s_nItemLVOTDiam, 15, Param::KeenLVOTDiam}, {URulerKeenVTI::s_nItemVmax, 41, Param::KeenVmax},
    {URulerKeenVTI::s_nItemVmean, 44, Param::KeenVmean},       {URulerKeenVTI::s_nItemPGmean, 46, Param::KeenPGmean},
    {URulerKeenVTI::s_nItemPGmax, 255, Param::KeenPGmax},      {URulerKeenVTI::s_nItemVTI, 47, Param::KeenVTI},
    {URulerKeenVTI::s_nItemHR, 21, Param::KeenHR},             {URulerKeenVTI::s_nItemSV, 255, Param::KeenSV},
    {URulerKeenVTI::s_nItemSI, 255, Param::KeenSI},            {URulerKeenVTI::s_nItemCI, 255, Param::KeenCI},
    {URulerKeenVTI::s_nItemCO, 255, Param::KeenCO},            {URulerKeenVTI::s_nItemSVV, 255, Param::KeenFurther},
};

// Exact comparison is enough because kNoValue is only ever assigned, as in PGmean without cycles,
// and handed on unchanged. Arithmetic on the value beforehand would defeat the test.
bool IsNoValue(float f)
{
    return f == kNoValue;
}
} // namespace

// The assign state of the layer is switched off as soon as the overlay exists; the destructor and
// InitAutoCalcPWMark are the places that switch it on again.
URulerKeenVTI::URulerKeenVTI(const UGUID& img, UMeasView* p_view) : URulerAutoCalc(img, p_view)
{
    SendAssignEnabled(false);
    SubscribeMessage(s_nMsgCineRestoredToo);
    // A change of the general PW parameters does not concern the overlay.
    UnSubscribeMessage(s_nMsgCineRestored);
    SubscribeMessage(s_nMsgPowerOff);
}

// Undoes what the overlay announced: the graph state is withdrawn only if the manager still has it
// on, the edit state in any case. Assigning is enabled again unless power-off was seen.
URulerKeenVTI::~URulerKeenVTI()
{
    UnSubscribeMessage(s_nMsgCineRestoredToo);
    if (UMeasAutoCalcMng::GetInstance()->GetIsKeenVTIGraphOn())
        SendToCommandHost(meas_outer::s_nMsgKeenVTIGraphState, 0);
    SendToCommandHost(meas_outer::s_nMsgKeenVTIEditState, 0);
    // At power-off the result window is going too.
    if (!m_bPowerOffSeen)
        SendAssignEnabled(true);
}

void URulerKeenVTI::SendToCommandHost(int n_message, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(meas_outer::s_nMeasCommandId, n_message, meas_outer::s_nKeenVTISource, n_lparam);
}

void URulerKeenVTI::SendAssignEnabled(bool b_enabled)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(s_nLayerId, s_nMsgAssignEnable, b_enabled ? 1 : 0, b_enabled ? 1 : 0);
}

// --------------------------------------------------------------- messages
void URulerKeenVTI::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr || !IsViewImageActive())
        return;
    // Power-off is only remembered for the destructor and is not passed on to the base class. Like
    // every other message it gets this far only while the view image is active.
    if (p_msg->Message == s_nMsgPowerOff)
    {
        m_bPowerOffSeen = true;
        return;
    }
    URulerAutoCalc::HandleSyncMessage(p_msg);
}

void URulerKeenVTI::SaveKeenVTIResult()
{
    UObject sender(nullptr, 0);
    sender.PublishMessage(s_nMsgSaveResults, 0, 0);
}

// Disabling during an edit first simulates a left button press, while the handlers still respond,
// and only then makes them transparent to the mouse. The new state is stored before either step.
void URulerKeenVTI::SetRulerEditAbleMain(bool b_enable)
{
    m_bEditEnabled = b_enable;
    if (!b_enable && m_bEditing)
        FakeMouseLBDown();
    SetReadyToRspMouseEvent(b_enable);
}

void URulerKeenVTI::SetRulerEdit(bool b_edit)
{
    if (!b_edit && m_bEditing)
        FakeMouseLBDown();
}

// Reads the cycles again and notifies with m_vecItems as they stand; no value is recalculated
// here.
void URulerKeenVTI::UpdateRstWin()
{
    if (GetDPeakPairValue() && IsValidDPeakPairValue())
        NotifyResult();
}

// A range is a point used as a pair: X is the first position, Y the last, and both belong to it.
// With the range 100 to 180, positions 100 and 180 are inside and 181 is not.
bool URulerKeenVTI::IsInRange(int16_t x, const std::vector<UPoint>* p_ranges)
{
    if (p_ranges == nullptr)
        return false;
    return std::any_of(p_ranges->begin(), p_ranges->end(),
                       [x](const UPoint& r) { return r.GetX() <= x && x <= r.GetY(); });
}

// ------------------------------------------------------------ the cycles
int URulerKeenVTI::UsedCycles() const
{
    // The image's cycle count may be zero, negative or larger than the vector, so it is clamped to
    // give a usable record number. A count of 0 gives 1, which leads TraceIndexes to record 0.
    return std::clamp(m_nCycleCount, 1, int(std::max<size_t>(m_vecPeakPairs.size(), 1)));
}

// Loads the cycles from the image side and returns true only if at least the first record is valid
// and usable. A missing list or an invalid first record leaves drawing and results untouched,
// while a valid record with unusable contents clears both.
bool URulerKeenVTI::GetDPeakPairValue()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    const UMeasImgDef::DPeakPair* p_list = nullptr;
    // Records the list is known to hold: the image side's capacity (the
    // single-peak list holds one).
    int n_capacity = 1;
    int n_skipped = 0;
    if (On(*m_pParam, Param::PV))
    {
        m_nCycleCount = 1;
        p_list = reinterpret_cast<const UMeasImgDef::DPeakPair*>(p_img->GetDPeakPairPV(m_imgId));
    }
    else
    {
        n_capacity = p_img->GetMaxCycleNum(m_imgId);
        m_nCycleCount = p_img->GetDPeakPairCycleNum(m_imgId);
        // Loop and cycle number are kept as members because SetDPeakPair has to ask for this same
        // list again when a border has been moved.
        m_nLoopNum = p_img->GetAutoCalcLoopNum(m_imgId);
        p_list = reinterpret_cast<const UMeasImgDef::DPeakPair*>(p_img->GetDPeakPair(m_imgId, m_nLoopNum, m_nCycleCount));
        if (p_list != nullptr && n_capacity > 0)
        {
            int n_valid = 0;
            while (n_valid < n_capacity && p_list[n_valid].bValid)
                ++n_valid;
            // The list runs from oldest to newest, so when too many records are valid the surplus
            // is dropped at its front. With s_nMaxKeptCycles + 2 valid records, n_skipped is 2 and
            // reading starts at the third one; the capacity shrinks by the same 2 so that the end
            // of the list stays where it was.
            if (n_valid > s_nMaxKeptCycles)
            {
                n_skipped = n_valid - s_nMaxKeptCycles;
                p_list += n_skipped;
                n_capacity -= n_skipped;
            }
        }
    }
    if (p_list == nullptr || !p_list[0].bValid)
        return false;
    const UMeasImgDef::DPeakPair& first = p_list[0];
    // The record is marked valid but has no usable trace indexes or samples, so whatever is on
    // screen no longer matches the image and is removed.
    if (first.Start().index < 0 || first.End().index < 0 || first.nSampleNum <= 0)
    {
        ClearAutoCalcShape();
        ClearAutoCalcResult();
        return false;
    }
    // The list is read no further than the image side said it holds: past
    // it lies memory that is not the list's. A side that names no capacity
    // is read up to the first invalid record.
    const int n_readable = n_capacity > 0 ? std::min(n_capacity, s_nMaxKeptCycles) : s_nMaxKeptCycles;
    // The vector always gets its full length, with default records behind the kept ones. Its size
    // therefore says nothing about how many cycles there are; m_nKeptCycles does.
    m_vecPeakPairs.assign(size_t(s_nMaxKeptCycles), UMeasImgDef::DPeakPair());
    int n_kept = 0;
    while (n_kept < n_readable && p_list[n_kept].bValid)
        ++n_kept;
    // This count has to be set before CalibratePeakPair runs, which loops over it. The skipped
    // count is kept so that SetDPeakPair can find a cycle's place in the image's list.
    m_nKeptCycles = n_kept;
    m_nListSkipped = n_skipped;
    // Turns the order round: with three records in the list, record 2 becomes element 0. The rest
    // of the class relies on front() being the newest cycle and element m_nKeptCycles - 1 the
    // oldest.
    for (int i = 0; i < n_kept; ++i)
        m_vecPeakPairs[size_t(i)] = p_list[n_kept - 1 - i];
    CalibratePeakPair(m_vecPeakPairs.data());
    return true;
}

// Moves the points from positions relative to the main image to screen positions and rebuilds
// m_vecCycleRanges to match. It adds the offset in place, so it may run only once on freshly
// copied records; a second call would shift them again.
void URulerKeenVTI::CalibratePeakPair(UMeasImgDef::DPeakPair* p_pairs)
{
    if (p_pairs == nullptr)
    {
        Report("NULL != peak_pair");
        return;
    }
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const URect main = p_img->GetImgBoundRect(p_img->GetMainImgid(m_imgId));
    m_vecCycleRanges.clear();
    for (int k = 0; k < m_nKeptCycles; ++k)
    {
        for (UMeasImgDef::DPoint& p : p_pairs[k].points)
        {
            p.x += main.Left();
            p.y += main.Bottom();
        }
        m_vecCycleRanges.emplace_back(static_cast<int16_t>(p_pairs[k].Start().x),
                                      static_cast<int16_t>(p_pairs[k].End().x));
    }
}

// Writes a moved cycle border back to the image side. Border k belongs to cycle k / 2, even
// numbers being starts and odd ones ends, the numbering DrawAutoPWMark uses. An index that names
// no kept cycle is ignored.
void URulerKeenVTI::SetDPeakPair()
{
    UMeasImgInterface* p_img = GetImgInterface();
    const int k = m_nIndex - UAutoCalcPWMarkHandler::s_nFirstAxis;
    if (p_img == nullptr || k < 0 || k >= MAX_AXIS_NUM || k / 2 >= m_nKeptCycles)
        return;
    const auto* p_list =
        reinterpret_cast<const UMeasImgDef::DPeakPair*>(p_img->GetDPeakPair(m_imgId, m_nLoopNum, m_nCycleCount));
    if (p_list == nullptr)
    {
        Report("peak_pair");
        return;
    }
    // The kept cycles are the list's, newest first, past the skipped ones;
    // the list is copied no further than they reach and handed back whole.
    const int n_position = m_nListSkipped + (m_nKeptCycles - 1 - k / 2);
    const int n_capacity = p_img->GetMaxCycleNum(m_imgId);
    const int n_records = std::max(n_capacity, m_nListSkipped + m_nKeptCycles);
    std::vector<UMeasImgDef::DPeakPair> table(p_list, p_list + n_records);
    const URect main = p_img->GetImgBoundRect(p_img->GetMainImgid(m_imgId));
    // Takes off the offset that CalibratePeakPair added, since the image's list holds positions
    // relative to the main image.
    const int rx = AxisX(k) - main.Left();
    UMeasImgDef::DPeakPair& pair = table[size_t(n_position)];
    // The sample count has to follow the moved border, both ends included: a start moved to 100
    // with the end at 180 gives 81 samples.
    if (k % 2 == 0)
    {
        pair.points[UMeasImgDef::s_nPointStart].x = rx;
        pair.nSampleNum = pair.End().x - rx + 1;
    }
    else
    {
        pair.points[UMeasImgDef::s_nPointEnd].x = rx;
        pair.nSampleNum = rx - pair.Start().x + 1;
    }
    p_img->SetDPeakPair(m_imgId, reinterpret_cast<char*>(table.data()));
}

bool URulerKeenVTI::IsValidDPeakPairValue()
{
    for (int k = 0; k < m_nKeptCycles && k < int(m_vecPeakPairs.size()); ++k)
    {
        if (!m_vecPeakPairs[size_t(k)].bValid)
            return false;
    }
    return true;
}

// Number of positions from the start of the oldest kept cycle to the end of the newest, gaps
// between cycles included. An oldest start of 100 and a newest end of 300 give 201. Trace buffers
// are sized with this value and StartTraceRequest asks for it again, so the records must not
// change between the two.
int URulerKeenVTI::GetTotalCycleLength()
{
    if (m_nKeptCycles <= 0 || m_vecPeakPairs.size() < size_t(m_nKeptCycles))
        return 0;
    return m_vecPeakPairs.front().End().x - m_vecPeakPairs[size_t(m_nKeptCycles - 1)].Start().x + 1;
}

// Length of the averaged cycles alone, counted in steps and without gaps: cycles from 100 to 180
// and from 180 to 260 give 80 + 80 = 160. It is 0 when the image's cycle count is 0 or less, which
// CalculatePWParamResult checks before dividing.
int URulerKeenVTI::GetRealTotalCycleLength()
{
    const int m = std::min(m_nKeptCycles, m_nCycleCount);
    int n_total = 0;
    for (int i = 0; i < m; ++i)
        n_total += m_vecPeakPairs[size_t(i)].End().x - m_vecPeakPairs[size_t(i)].Start().x;
    return n_total;
}

// -------------------------------------------------------------- the trace
void URulerKeenVTI::TraceIndexes(int& n_first, int& n_last) const
{
    n_first = m_vecPeakPairs.front().Start().index;
    // An image cycle count of 0 or less names no record: the newest one.
    n_last = m_vecPeakPairs[size_t(UsedCycles() - 1)].End().index;
}

UMeasImgInterface* URulerKeenVTI::StartTraceRequest(int16_t* p_xs, std::initializer_list<const int16_t*> arrays,
                                                     int& n_count, int& n_first, int& n_last)
{
    n_count = GetTotalCycleLength();
    UMeasImgInterface* p_img = TraceSource(n_count, arrays, kSourceFile);
    if (p_img == nullptr)
        return nullptr;
    // The positions begin at the oldest kept start, so sample 0 of each fetched array belongs
    // there. MeasureCycles uses this to find a cycle's samples by subtracting p_xs[0].
    FillTraceXs(p_xs, m_vecPeakPairs[size_t(m_nKeptCycles - 1)].Start().x, n_count);
    TraceIndexes(n_first, n_last);
    return p_img;
}

bool URulerKeenVTI::RequestTrace(int16_t* p_xs, int16_t* p_trace, int& n_count)
{
    int n_first = 0;
    int n_last = 0;
    UMeasImgInterface* p_img = StartTraceRequest(p_xs, {p_xs, p_trace}, n_count, n_first, n_last);
    if (p_img == nullptr)
        return false;
    p_img->GetDImgSpeedEdge(m_imgId, n_first, n_last, p_xs[0], n_count, p_trace);
    return true;
}

// Fetches the trace for drawing and calculating. Both arrays must hold GetTotalCycleLength()
// entries. Missing samples become -1, and a trace made up only of missing samples counts as a
// failure and is not kept by KeepMaxTrace.
bool URulerKeenVTI::GetTracePoints(int16_t* p_xs, int16_t* p_trace)
{
    int n_count = 0;
    if (!RequestTrace(p_xs, p_trace, n_count))
        return false;
    bool b_any = false;
    for (int i = 0; i < n_count; ++i)
    {
        if (p_trace[i] < 0)
            p_trace[i] = -1;
        else
            b_any = true;
    }
    if (!b_any)
        return false;
    KeepMaxTrace(p_xs, p_trace, n_count);
    return true;
}

// The unnamed int only selects this overload. Missing samples become 0 instead of -1 here, so a
// trace without any valid sample still succeeds, and nothing is kept.
bool URulerKeenVTI::GetTracePoints(int16_t* p_xs, int16_t* p_ys, int)
{
    int n_count = 0;
    if (!RequestTrace(p_xs, p_ys, n_count))
        return false;
    for (int i = 0; i < n_count; ++i)
        p_ys[i] = std::max<int16_t>(p_ys[i], 0);
    return true;
}

// Fetches both envelopes, with the trace area type of the newest cycle standing for all. The
// return value is that of KeepChangedMaxTrace, so false does not necessarily mean that the fetch
// failed.
bool URulerKeenVTI::GetTracePoints(int16_t* p_xs, int16_t* p_max, int16_t* p_mean)
{
    int n_count = 0;
    int n_first = 0;
    int n_last = 0;
    UMeasImgInterface* p_img = StartTraceRequest(p_xs, {p_xs, p_max, p_mean}, n_count, n_first, n_last);
    if (p_img == nullptr)
        return false;
    ReadEnvelopes(p_img, n_first, n_last, m_vecPeakPairs.front().nTraceAreaType, p_xs, n_count, p_max, p_mean);
    return KeepChangedMaxTrace(p_xs, p_max, n_count);
}

// --------------------------------------------------------- automatic pass
void URulerKeenVTI::StartAutoPWMark(bool b_calculate, bool)
{
    // One automatic pass over the cycles already loaded. If the trace cannot be fetched it returns
    // before GetResult, so the earlier records stay in place instead of being replaced by empty
    // ones.
    UAutoCalcDataSet set;
    if (m_nKeptCycles >= 1 && m_vecPeakPairs.front().bValid)
    {
        const int n = GetTotalCycleLength();
        if (n < 1)
            return;
        std::vector<int16_t> xs(size_t(n), -1);
        std::vector<int16_t> trace(size_t(n), -1);
        if (!GetTracePoints(xs.data(), trace.data()))
            return;
        UMeasImgInterface* p_img = GetImgInterface();
        if (p_img == nullptr)
            return;
        // On a real-time image the drawing is only cleared, yet the calculation below still runs
        // on the fetched samples.
        if (p_img->IsRealTime())
            ClearAutoCalcShape();
        else
        {
            DrawAutoPWMark(xs.data(), trace.data());
            m_bTraceDrawn = true;
        }
        // Without a request or a forced refresh the pass is a redraw only. CalculateResult and
        // CalcSVVResult fill different values of the same set and find the same geometry, so the
        // second call does not measure again.
        if (m_bForcedRefresh || b_calculate)
        {
            CalculateResult(xs.data(), trace.data(), set);
            CalcSVVResult(xs.data(), trace.data(), set);
        }
    }
    else
    {
        ClearAutoCalcShape();
        ClearAutoCalcResult();
    }
    // This also runs when there was no valid cycle: the untouched set then goes through GetResult,
    // so that listeners hear of the change as well.
    if (b_calculate || m_bForcedRefresh)
    {
        GetResult(set);
        NotifyResult();
    }
}

// Recalculates from the trace as the image side now holds it, after it has been changed by hand.
// Nothing is drawn here.
void URulerKeenVTI::CalcRsltFromModifiedSpeedEdge()
{
    const int n = GetTotalCycleLength();
    if (n < 1)
        return;
    std::vector<int16_t> xs(size_t(n), -1);
    std::vector<int16_t> trace(size_t(n), -1);
    if (!GetTracePoints(xs.data(), trace.data()))
        return;
    // Looks for two neighbours that differ; if there are none, the trace is one constant level and
    // the earlier results stay. Levels 5, 5, 5 end here, while 5, 5, 6 are calculated.
    if (std::adjacent_find(trace.begin(), trace.end(), std::not_equal_to<>()) == trace.end())
        return;
    UAutoCalcDataSet set;
    CalculateResult(xs.data(), trace.data(), set);
    CalcSVVResult(xs.data(), trace.data(), set);
    GetResult(set);
    NotifyResult();
}

// ------------------------------------------------------------ the drawing
void URulerKeenVTI::DrawAutoPWMark(const int16_t* p_xs, const int16_t* p_trace)
{
    ClearAutoCalcShape();
    if (m_vecPeakPairs.empty() || !m_vecPeakPairs.front().bValid || p_xs == nullptr || p_trace == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const URect r = p_img->GetImgBoundRect(m_imgId);
    const int n = GetTotalCycleLength();
    if (n < 1)
        return;
    const bool b_vrev = p_img->GetImgVRevFlag(m_imgId);
    uint32_t n_colour = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("MeasAutoMaxCurveColor"));
    // The trace takes the active ruler colour only while it is itself the part being edited, index
    // 0. Without a preset accessor the layout colour stays.
    if (m_bEditable && m_nIndex == 0)
    {
        if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
            n_colour = p_preset->GetActiveRulerColor();
    }
    if (m_pMaxDrawer != nullptr)
    {
        // Only the kept cycles are traced, upside down on a reversed
        // spectrum as the image shows it.
        m_pMaxDrawer->SetPenStyle(8, 7, 1);
        m_pMaxDrawer->ChangeColor(n_colour, -1);
        m_pMaxDrawer->DrawKeenVTIRealImgAutoTrace(n, p_xs, p_trace, b_vrev, &m_vecCycleRanges);
    }
    InitAxisDrawerProp();
    // Draws border k and stores its position even when no drawer exists for it. The end points are
    // handed to the drawer as well, because CalibrateCursorPos reads the border's position back
    // from GetCoord0.
    auto line = [&](int k, int x) {
        m_vecAxisX[size_t(k)] = x;
        UAutoCalcPWMarkDrawer* p_drawer = m_aAxisDrawer[size_t(k)];
        if (p_drawer == nullptr)
            return;
        const auto x16 = static_cast<int16_t>(x);
        const UPoint top(x16, r.Top());
        const UPoint bottom(x16, r.Bottom());
        p_drawer->DrawLine(kLineKind, ULine(top, bottom), true);
        p_drawer->SetCoord0(top);
        p_drawer->SetCoord1(bottom);
    };
    // Cycle i owns borders 2 * i and 2 * i + 1, so the newest cycle has 0 and 1. Borders appear
    // only for cycles that are averaged, kept and within the drawing limit, although the trace
    // itself covers every kept cycle.
    for (int i = 0; i < m_nCycleCount && i < s_nMaxDrawnCycles && i < m_nKeptCycles; ++i)
    {
        line(2 * i, m_vecPeakPairs[size_t(i)].Start().x);
        line(2 * i + 1, m_vecPeakPairs[size_t(i)].End().x);
    }
}

void URulerKeenVTI::InitAxisDrawerProp()
{
    const auto n_colour = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue("MeasAutoAxis"));
    for (UAutoCalcPWMarkDrawer* p_drawer : m_aAxisDrawer)
    {
        if (p_drawer == nullptr)
            continue;
        p_drawer->ChangeColor(n_colour, -1);
        p_drawer->SetPenStyle(8, 7, 1);
    }
}

void URulerKeenVTI::CreateAutoCalcDrawer()
{
    CreateMissingDrawers(false, kSourceFile);
}

// ----------------------------------------------------------------- editing
void URulerKeenVTI::SetReadyToRspMouseEvent(bool b_ready)
{
    SetEditAble(b_ready);
    for (UAutoCalcPWMarkHandler* p_handler : {m_pMaxHandler, m_pMeanHandler})
    {
        if (p_handler != nullptr)
            p_handler->SetInGroupPtnMouseTransparent(!b_ready);
    }
    // The label stays transparent to the mouse in both states, so it cannot take clicks meant for
    // the trace or the borders beneath it.
    if (m_pLabelHandler != nullptr)
        m_pLabelHandler->SetInGroupPtnMouseTransparent(true);
}

bool URulerKeenVTI::IsMeetedMovingCriterion(int16_t x, int16_t y)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    // The position is tested one to the right, so a cycle range of 100 to 180 accepts x from 99 to
    // 179. The row has to be the base line's or a larger one.
    return IsInRange(static_cast<int16_t>(x + 1), &m_vecCycleRanges) && y >= p_img->GetDImgBaseLinePos(m_imgId);
}

void URulerKeenVTI::CalibrateCursorPos(int16_t x, int16_t y)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    // Indexes other than 0 and 1 stand for cycle borders: the cursor jumps to the border's column
    // and keeps its row. An index outside 3 to 8 is reported, and the test that follows keeps it
    // from reaching GetAxisDrawer.
    if (m_nIndex != 0 && m_nIndex != 1)
    {
        if (m_nIndex < 3 || m_nIndex > 8)
            Report("m_nIndex >= 3 && m_nIndex <= 8");
        if (m_nIndex >= 3 && m_nIndex <= MAX_AXIS_NUM + 2)
        {
            if (UAutoCalcPWMarkDrawer* p_drawer = GetAxisDrawer(m_nIndex - UAutoCalcPWMarkHandler::s_nFirstAxis))
                m_pMouseApplicant->SetCursorPosi(p_drawer->GetCoord0().GetX(), y);
        }
        return;
    }
    // For the trace, a window of N_RETRIEVED_NUM samples is read, converted to screen rows and
    // searched for the point nearest the cursor. If none is found, the cursor stays where it is.
    int n_start = 0;
    GetRetrievedPointNum(x, y, n_start, N_RETRIEVED_NUM);
    std::array<int16_t, N_RETRIEVED_NUM> xs{};
    std::array<int16_t, N_RETRIEVED_NUM> ys{};
    for (int i = 0; i < N_RETRIEVED_NUM; ++i)
        xs[size_t(i)] = static_cast<int16_t>(n_start + i);
    p_img->GetDImgSpeedEdge(m_imgId, 0, 0, n_start, N_RETRIEVED_NUM, ys.data());
    ConvertToScreenPoint(ys.data(), N_RETRIEVED_NUM, false);
    const int i = GetNearestPointIndex(N_RETRIEVED_NUM, xs.data(), ys.data(), x, y);
    if (i >= 0)
        m_pMouseApplicant->SetCursorPosi(xs[size_t(i)], ys[size_t(i)]);
}

// Moves the trace sample at x to row y and returns whether anything was changed, so that callers
// can skip work for a movement without effect.
bool URulerKeenVTI::CalibrateTrace(int16_t x, int16_t y, const UPoint* p_last)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || m_nKeptCycles <= 0)
        return false;
    int n_first = 0;
    int n_last = 0;
    TraceIndexes(n_first, n_last);
    int16_t n_stored = -1;
    p_img->GetDImgSpeedEdge(m_imgId, n_first, n_last, x, 1, &n_stored);
    int16_t n_row = n_stored;
    ConvertToScreenPoint(&n_row, 1, false);
    // Compared twice, as rows and then as levels: a different row may still convert to the level
    // already stored, and writing that would report a change that is none.
    if (y == n_row)
        return false;
    int16_t n_level = y;
    ConvertToSpeedEdgePoint(&n_level, 1, false);
    if (n_level == n_stored)
        return false;
    CalibrateVelValue(&n_level);
    const URect r = p_img->GetImgBoundRect(m_imgId);
    // Reading the trace takes the screen position, but writing takes one relative to the image,
    // hence the subtraction.
    p_img->SetKeenVTIDImgSpeedEdge(m_imgId, x - r.Left(), 1, &n_level);
    // A fast mouse skips columns, so those between the last point and this one get the same level.
    // The upper end is left out: moving from 10 to 14 fills 10 to 13, with 14 already written
    // above; moving from 14 to 10 also fills 10 to 13, and 14 keeps its level.
    if (p_last != nullptr)
    {
        const int n_lo = std::min<int>(p_last->GetX(), x);
        const int n_hi = std::max<int>(p_last->GetX(), x);
        for (int i = n_lo; i < n_hi; ++i)
        {
            int16_t n_same = n_level;
            p_img->SetKeenVTIDImgSpeedEdge(m_imgId, i - r.Left(), 1, &n_same);
        }
    }
    return true;
}

// Leaving the overlay ends an edit as a click would, and only after that does the base class
// handle the event.
void URulerKeenVTI::OnMouseOut()
{
    FakeMouseLBDown();
    FinishEditing();
    UGraphGroup::OnMouseOut();
}

// ----------------------------------------------------------- notifications
void URulerKeenVTI::OnDImgVRevChanged(const UGUID&) {}

void URulerKeenVTI::OnDImgAutoCalcOnOffChanged(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    m_bReady = true;
    m_bKeenVTIOn = p_img->IsKeenVTION(img);
    // The idle tick marks the calculation on while automatic VTI is; left
    // so, the overlay could never stop.
    m_bAutoCalcOn = p_img->IsAutoCalcON(img);
    if (IsReadyToRedraw(img))
        SendSyncMessage(s_nMeasManagerId, s_nMsgMakeController, 0, 0);
    PublishMessage(s_nMsgOnOff, 1, m_bKeenVTIOn ? 1 : 0);
    // Only the overlay whose image the trace belongs to starts a pass; any other one just prepares
    // its drawers. When switched off, InitAutoCalcPWMark is left to clear everything.
    if (m_bKeenVTIOn)
    {
        UGUID trace(0);
        GetTraceRelativeImgId(trace);
        if (trace == m_imgId)
        {
            SendAssignEnabled(false);
            // Raised only around this call, so that the pass calculates and notifies even if no
            // calculation was asked for. Left on, it would make every later redraw calculate as
            // well.
            m_bForcedRefresh = true;
            InitAutoCalcPWMark();
            m_bForcedRefresh = false;
        }
        else
            InitAutoCalcDrawer();
    }
    else
        InitAutoCalcPWMark();
    // Each change leaves the handlers unresponsive to the mouse; SetRulerEditAbleMain makes them
    // respond again.
    SetReadyToRspMouseEvent(false);
}

// Takes the same decision as OnDImgAutoCalcOnOffChanged for an image that was added or shown, but
// leaves m_bAutoCalcOn, the assign state and the on/off message alone, because nothing was
// switched.
void URulerKeenVTI::OnDImgAddedOrShowChanged(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    m_bReady = true;
    m_bKeenVTIOn = p_img->IsKeenVTION(img);
    if (m_bKeenVTIOn)
    {
        UGUID trace(0);
        GetTraceRelativeImgId(trace);
        if (trace == m_imgId)
        {
            m_bForcedRefresh = true;
            InitAutoCalcPWMark();
            m_bForcedRefresh = false;
        }
        else
            InitAutoCalcDrawer();
    }
    else
        InitAutoCalcPWMark();
    SetReadyToRspMouseEvent(false);
}

void URulerKeenVTI::OnDImgFreezeStatusChanged()
{
    m_bFrozen = IsImgFrozen();
    // Freezing or unfreezing gives a forced pass, so the results belong to the picture now
    // standing. The command host learns the edit state whether or not the overlay is on.
    if (IsOnOrKeen())
    {
        m_bForcedRefresh = true;
        Timeout();
        m_bForcedRefresh = false;
    }
    SendToCommandHost(meas_outer::s_nMsgKeenVTIEditState, m_bEditEnabled ? 1 : 0);
}

void URulerKeenVTI::OnDImgAutoCalcCycleChanged()
{
    // A new cycle count is not acted on during an edit, so the pass cannot interfere with a border
    // or trace being moved.
    if (!m_bEditing && IsReadyToRedraw(m_imgId))
        Timeout();
}

// Starts over if the overlay is still on; otherwise this is the switch-off path, which clears
// switches, results and drawing, then withdraws the graph state and enables assigning again.
void URulerKeenVTI::InitAutoCalcPWMark()
{
    if (RestartWhileOn())
        return;
    InitCardicData(m_pParam);
    ClearAutoCalcResult();
    TeardownDrawing();
    SendToCommandHost(meas_outer::s_nMsgKeenVTIGraphState, 0);
    SendAssignEnabled(true);
    m_bTraceDrawn = false;
}

// ------------------------------------------------------------ calculation
namespace
{
// What a trace level measures: its velocity (base line row - screen row, 0
// for a sample off the screen) and whether it is a valid sample (a screen
// row of 0 or more), by the image's level scale; packed as velocity x 2 +
// valid.
struct LevelScale
{
    std::array<int32_t, 256> aPacked{};
    int nBase = 0;
    URect rect;

    // Converts all 256 levels in one call, so that a trace of any length needs only table look-ups
    // for them.
    LevelScale(int n_base, const URect& r) : nBase(n_base), rect(r)
    {
        std::array<int16_t, 256> rows{};
        for (int l = 0; l < 256; ++l)
            rows[size_t(l)] = static_cast<int16_t>(l);
        UCommonAlgm::ConvertToScreenPoint(rows.data(), 256, n_base, false, r);
        for (size_t l = 0; l < 256; ++l)
            aPacked[l] = PackRow(rows[l]);
    }
    int32_t PackRow(int n_row) const
    {
        // A row of 0 or more packs as an odd number: base 200 and row 150 give 50 * 2 + 1 = 101,
        // row 250 gives -99. A row off the screen gives 0, which reads as velocity 0 and not
        // valid, unlike a sample on the base line, which gives 1.
        if (n_row < 0)
            return 0;
        return int32_t(static_cast<int16_t>(nBase - n_row)) * 2 + 1;
    }
    int32_t Of(int16_t n_level) const
    {
        // The cast turns negative levels into large numbers, so one comparison sorts out both
        // those below the scale and those past it.
        if (static_cast<uint16_t>(n_level) < 256U)
            return aPacked[size_t(n_level)];
        return n_level < 0 ? 0 : OfPastScale(n_level);
    }
    // A level past the scale, converted on its own.
    [[gnu::noinline]] int32_t OfPastScale(int16_t n_level) const
    {
        int16_t n_row = n_level;
        UCommonAlgm::ConvertToScreenPoint(&n_row, 1, nBase, false, rect);
        return PackRow(n_row);
    }
    // The shift rounds downwards, which restores negative velocities too: -99 becomes -50. A
    // division by 2 would give -49.
    static int Velocity(int32_t n_packed) { return n_packed >> 1; }
    static bool Valid(int32_t n_packed) { return (n_packed & 1) != 0; }
};

// The four values of UCommonAlgm::CalcGeometryParam that the averaging and
// the SVV read (peak velocity, time-averaged velocity, area, sum of
// squares) for the packed levels of one cycle, into a fresh record, with
// the same results, in passes that change nothing they read.
//
// The common geometry sums in float, sample after sample. Its terms are
// whole numbers (the squares) and halves of whole numbers (the trapezoids
// of whole levels over whole positions). While every partial sum stays
// below 2^24 in those units each float addition is exact, so the exact
// integer sum gives the same float at once; beyond, the float sums are
// formed in the same order.
//
// The whole-number sums run as plain loops over the packed levels, which
// the compiler turns into vector code. Over positions one apart (the
// fetched trace's) twice the area is every velocity twice but the two end
// ones once; other positions take the trapezoids one by one.
void CycleSums(const int16_t* p_xs, const int32_t* p_packed, int count, float f_v, GeometryParam_Struct& g)
{
    // A float holds every whole number up to 2^24 exactly, which sets the limit for taking the
    // integer sums.
    constexpr int64_t kExact = int64_t(1) << 24;
    int64_t n_squares = 0;
    int64_t n_sum = 0;
    int n_best = 0;
    for (int j = 0; j < count; ++j)
    {
        const int v = LevelScale::Velocity(p_packed[j]);
        n_squares += int64_t(v * v);
        n_sum += v;
        n_best = std::max(n_best, std::abs(v));
    }
    // The first sample of the largest magnitude, as the search of the
    // common geometry keeps it.
    int n_peak = 0;
    // Needs at least one sample, which MeasureCycles ensures. The search has no bound of its own
    // because n_best was taken from these same samples, so one of them must match.
    while (std::abs(LevelScale::Velocity(p_packed[n_peak])) != n_best)
        ++n_peak;
    int n_steps_off = 0;
    for (int j = 1; j < count; ++j)
        n_steps_off |= (int(p_xs[j]) - int(p_xs[j - 1])) ^ 1;
    auto velocity = [&](int j) { return LevelScale::Velocity(p_packed[j]); };
    int64_t n_twice_area = 0;
    int64_t n_walked = 0;
    if (n_steps_off == 0)
    {
        // Velocities 10, 20, 30 sum to 60, so twice the area is 120 - 10 - 30 = 80 and the area
        // 40, the same as the trapezoids 15 + 25. A single sample gives 0.
        n_twice_area = 2 * n_sum - velocity(0) - velocity(count - 1);
        n_walked = count - 1;
    }
    else
    {
        for (int j = 1; j < count; ++j)
        {
            const int n_step = int(p_xs[j]) - int(p_xs[j - 1]);
            n_twice_area += int64_t(velocity(j) + velocity(j - 1)) * n_step;
            n_walked += std::abs(n_step);
        }
    }
    // Every partial sum of twice the area is at most twice the largest
    // magnitude times the positions walked.
    const int64_t n_twice_bound = 2 * int64_t(n_best) * n_walked;
    int n_first_valid = 0;
    while (n_first_valid < count && !LevelScale::Valid(p_packed[n_first_valid]))
        ++n_first_valid;
    // The squares never fall, so their final sum bounds every partial one. The area can rise and
    // fall with the sign of the velocity, so it is judged by the bound instead of by its final
    // sum.
    if (n_twice_bound < kExact && n_squares < kExact)
    {
        g.fArea = float(n_twice_area) * 0.5F;
        g.fSquareSum = float(n_squares);
    }
    else
    {
        float f_area = 0.0F;
        float f_squares = 0.0F;
        for (int j = 0; j < count; ++j)
        {
            const int v = velocity(j);
            if (j > 0)
                f_area += static_cast<float>((double(v) + double(velocity(j - 1))) *
                                             (double(p_xs[j]) - double(p_xs[j - 1])) * 0.5);
            f_squares += static_cast<float>(v * v);
        }
        g.fArea = f_area;
        g.fSquareSum = f_squares;
    }
    g.nPeakIndex = n_peak;
    // The peak is found by magnitude but kept with its sign, so flow below the base line gives a
    // negative value; CalculatePWParamResult takes the magnitude later.
    g.fPeakValue = float(velocity(n_peak)) * f_v;
    // The mean is taken from the first valid sample to the last position, so a missing start does
    // not dilute it. An area of 40 over 2 positions at a scale of 0.5 gives 10. If only the last
    // sample is valid, or none, there is no span and no mean.
    const int n_span = n_first_valid < count - 1 ? int(p_xs[count - 1]) - int(p_xs[n_first_valid]) : 0;
    g.fMeanValue = n_span != 0 ? g.fArea / float(n_span) * f_v : kNoValue;
}
} // namespace

bool URulerKeenVTI::GeometryPass::Holds(const GeometryPass& other, const int16_t* p_trace) const
{
    // A pass is reusable only if everything that shapes its numbers is unchanged. The count is
    // compared before the samples, so p_trace is read only when it holds as many as the stored
    // trace, and bDone keeps a pass that was never run from matching.
    return bDone && nCount == other.nCount && nFirstX == other.nFirstX && nBase == other.nBase &&
           fVScale == other.fVScale && rect == other.rect && vecCycles == other.vecCycles &&
           std::equal(vecTrace.begin(), vecTrace.end(), p_trace);
}

std::vector<GeometryParam_Struct> URulerKeenVTI::CycleGeometry(const int16_t* p_xs, const int16_t* p_trace,
                                                               int n_records, int n_fill, bool& b_any_valid)
{
    b_any_valid = false;
    // The caller gets n_records records, of which at most n_fill carry measurements and the rest
    // stay zeroed. Asking for 5 with 3 kept cycles returns 3 measured and 2 zeroed ones.
    std::vector<GeometryParam_Struct> cycles(size_t(std::max(n_records, 0)));
    const int n = GetTotalCycleLength();
    UMeasImgInterface* p_img = GetImgInterface();
    if (n < 1 || p_img == nullptr || p_xs == nullptr || p_trace == nullptr)
        return cycles;
    // One pass measures every kept cycle; the averaging and the SVV of the
    // same trace share it.
    GeometryPass pass;
    pass.nCount = n;
    pass.nFirstX = p_xs[0];
    pass.nBase = p_img->GetDImgBaseLinePos(m_imgId);
    pass.fVScale = p_img->GetDImgVolocityScale(m_imgId);
    pass.rect = p_img->GetImgBoundRect(m_imgId);
    // The start and sample count of each cycle are part of the key, so moving a border leads to a
    // new measurement even if the trace is the same.
    for (int i = 0; i < m_nKeptCycles; ++i)
        pass.vecCycles.emplace_back(m_vecPeakPairs[size_t(i)].Start().x, m_vecPeakPairs[size_t(i)].nSampleNum);
    if (!m_pass.Holds(pass, p_trace))
    {
        pass.vecTrace.assign(p_trace, p_trace + n);
        MeasureCycles(p_xs, pass);
        m_pass = std::move(pass);
    }
    b_any_valid = m_pass.bAnyValid;
    const int n_cycles = std::min({n_fill, n_records, int(m_pass.vecRecords.size())});
    std::copy_n(m_pass.vecRecords.begin(), std::max(n_cycles, 0), cycles.begin());
    return cycles;
}

void URulerKeenVTI::MeasureCycles(const int16_t* p_xs, GeometryPass& pass)
{
    const int n = pass.nCount;
    const std::vector<int16_t>& trace = pass.vecTrace;
    pass.bDone = true;
    // One record per kept cycle in the same newest-first order, zeroed from the start so that a
    // cycle skipped below still has its place.
    pass.vecRecords.assign(pass.vecCycles.size(), GeometryParam_Struct());
    int a = 0;
    while (a < n && trace[size_t(a)] < 0)
        ++a;
    // With only the last sample valid, bAnyValid is true while the records stay zeroed, as a
    // single sample spans no area.
    pass.bAnyValid = a < n;
    if (a >= n - 1)
        return;
    // Every level packed once; the cycles share their boundary samples.
    const LevelScale scale(pass.nBase, pass.rect);
    // The buffer starts uninitialised, which is harmless only because the loop below writes every
    // element before any cycle reads it.
    const std::unique_ptr<int32_t[]> packed = std::make_unique_for_overwrite<int32_t[]>(size_t(n));
    int32_t* const p_packed = packed.get();
    const int16_t* const p_levels = trace.data();
    for (int j = 0; j < n; ++j)
        p_packed[j] = scale.Of(p_levels[j]);
    for (size_t i = 0; i < pass.vecCycles.size(); ++i)
    {
        // Index of the cycle's first sample in the trace: a cycle starting at 140 in a trace
        // starting at 100 begins at 40.
        const int o = pass.vecCycles[i].first - p_xs[0];
        const int n_samples = pass.vecCycles[i].second;
        // A sample count reaching past the fetched trace would read memory
        // that is not the trace's; such a cycle keeps its zeroed record.
        if (o < 0 || n_samples < 1 || o + n_samples > n)
            continue;
        // Cycles share their boundary sample: each reads the levels as they
        // are, none sees another's velocities.
        CycleSums(p_xs + o, p_packed + o, n_samples, pass.fVScale, pass.vecRecords[i]);
    }
}

void URulerKeenVTI::CalculateResult(const int16_t* p_xs, const int16_t* p_trace, UAutoCalcDataSet& set)
{
    // An image cycle count of 0 or less asks for no record.
    const int c = std::max(m_nCycleCount, 0);
    bool b_any_valid = false;
    // Fewer cycles may be kept than the image counts, so only the kept ones are filled.
    // CalculatePWParamResult applies the same limit and does not average the zeroed records.
    std::vector<GeometryParam_Struct> cycles =
        CycleGeometry(p_xs, p_trace, c, std::min(m_nKeptCycles, c), b_any_valid);
    if (!b_any_valid)
        return;
    PublishMessage(s_nMsgCalcState, 1, 1);
    CalculatePWParamResult(cycles.empty() ? nullptr : cycles.data(), set, p_xs, p_trace);
}

void URulerKeenVTI::CalcSVVResult(const int16_t* p_xs, const int16_t* p_trace, UAutoCalcDataSet& set)
{
    bool b_any_valid = false;
    // Takes every kept cycle, not only the averaged ones, because variation needs as many cycles
    // as there are.
    std::vector<GeometryParam_Struct> cycles = CycleGeometry(p_xs, p_trace, m_nKeptCycles, m_nKeptCycles, b_any_valid);
    if (!b_any_valid)
        return;
    PublishMessage(s_nMsgCalcState, 1, 1);
    CalculateSVVResult(cycles.empty() ? nullptr : cycles.data(), set, p_xs, p_trace);
}

void URulerKeenVTI::CalculatePWParamResult(const GeometryParam_Struct* p_cycles, UAutoCalcDataSet& set,
                                           const int16_t*, const int16_t*)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const int n_total = GetRealTotalCycleLength();
    // Everything below is averaged over this number of cycles, counted from the newest. It never
    // exceeds the kept cycles, which keeps the look-ups in m_vecCycleRanges inside the vector.
    const int m = p_cycles != nullptr ? std::max(std::min(m_nKeptCycles, m_nCycleCount), 0) : 0;
    const double v = p_img->GetDImgVolocityScale(m_imgId);
    const double t = p_img->GetDImgTimeScale(m_imgId);
    double f_period = 0.0;
    double peak = 0.0;
    double mean = 0.0;
    double area = 0.0;
    double squares = 0.0;
    double rate = 0.0;
    for (int i = 0; i < m; ++i)
    {
        // The period is the distance from the next older cycle's start to this one's. The oldest
        // kept cycle has no predecessor and reuses the period found before it; with a single kept
        // cycle the period stays 0.
        if (i != m_nKeptCycles - 1)
            f_period = double(m_vecCycleRanges[size_t(i)].GetX() - m_vecCycleRanges[size_t(i + 1)].GetX()) * t;
        auto h = float(p_img->GetECGHR());
        // The ECG rate comes first; 0 or -1 from it leads to the rate of the period instead. A
        // period of 800 gives 60000 / 800 + 0.5 = 75.5. Without a usable period the ECG value
        // stays as it is.
        if ((h == 0.0F || h == -1.0F) && f_period > kLeast)
            h = float(60000.0 / f_period) + 0.5F;
        peak += p_cycles[i].fPeakValue;
        mean += p_cycles[i].fMeanValue;
        area += p_cycles[i].fArea;
        squares += p_cycles[i].fSquareSum;
        rate += h;
    }
    double f_mean_area = 0.0;
    if (m > 0)
    {
        set.fPS = float(peak / m);
        set.fTAMAX = float(mean / m);
        set.fHR = float(rate / m);
        f_mean_area = area / m;
    }
    // GetResult marks the records as calculated by this status alone. CalculateSVVResult does not
    // set it, so that method cannot make the set count as calculated by itself.
    set.nStatus = UAutoCalcDataSet::s_nCalculated;
    Vmax(set) = std::fabs(set.fPS);
    Vmean(set) = std::fabs(set.fTAMAX);
    HR(set) = std::fabs(set.fHR);
    // A Vmax of 200 gives 4 * 2 * 2 = 16.
    PGmax(set) = float(std::fabs(4.0 * (double(Vmax(set)) / 100.0) * (double(Vmax(set)) / 100.0)));
    // Without an averaged cycle there is no length to take the mean over:
    // 0 / 0 is no gradient.
    PGmean(set) = n_total > 0 ? float(std::fabs(squares * 4.0 * v * v / double(n_total) / 10000.0)) : kNoValue;
    // The geometry counts area in rows times positions, and the two scales turn it into a real
    // one: an area of 8000 at v = 0.5 and t = 5 gives 20.
    VTI(set) = float(std::fabs(f_mean_area * v * t / 1000.0));
}

void URulerKeenVTI::CalculateSVVResult(const GeometryParam_Struct* p_cycles, UAutoCalcDataSet& set, const int16_t*,
                                       const int16_t*)
{
    const int k = m_nKeptCycles;
    UMeasImgInterface* p_img = GetImgInterface();
    if (k < 1 || p_cycles == nullptr || p_img == nullptr)
        return;
    const double v = p_img->GetDImgVolocityScale(m_imgId);
    const double t = p_img->GetDImgTimeScale(m_imgId);
    // Same scaling as for VTI, but cycle by cycle, since the spread between cycles is what counts
    // here.
    auto vti = [&](int i) { return std::fabs(v * double(p_cycles[i].fArea) * t / 1000.0); };
    double f_max = vti(0);
    double f_min = f_max;
    double f_sum = 0.0;
    for (int i = 0; i < k; ++i)
    {
        const double f = vti(i);
        if (i > 0 && f - f_max > kLeast)
            f_max = f;
        if (i > 0 && f < f_min + kLeast)
            f_min = f;
        f_sum += f;
    }
    const double f_mean = f_sum / k;
    // The result is a fraction, not a percentage: cycles of 18, 20 and 22 give (22 - 18) / 20 =
    // 0.2. A mean of practically zero gives 0 instead of a division by it.
    SVV(set) = f_mean > kLeast ? float((f_max - f_min) / f_mean) : 0.0F;
}

// Looks up the diameter afresh on each call and converts it to the unit of the measurement item.
// Every way of not finding one ends in kNoValue.
float URulerKeenVTI::LVOTDiameter()
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemByUniqueName(s_szLVOTDiamName);
    if (p_item == nullptr)
    {
        Report("p_meas_item");
        return kNoValue;
    }
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // In these modes the diameter comes from the parameter manager and the database is not asked;
    // a value of practically zero means that none was entered.
    if (UMeasConfig::Instance()->IsBackApp() || p_params->GetVistelleStat())
    {
        const float d = p_params->GetVTICinDiam();
        return d > kLeast ? UUnitConverter::Convert(s_nUnitCm, d, p_item->GetUnit()) : kNoValue;
    }
    UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_db == nullptr)
        return kNoValue;
    UMeasDBData data;
    UMeasQualifier qualifier;
    if (!p_db->GetDataByMethod(data, p_item->GetNodeId(), &qualifier, MEAN_USE_LATEST) || data.GetValidFlag() == 0)
        return kNoValue;
    char* p_end = nullptr;
    // Held in one variable because p_end points into this string's buffer, and the test for "no
    // number" compares it with the start of that same buffer.
    const std::string& str_value = data.GetValueStr();
    const float f_value = std::strtof(str_value.c_str(), &p_end);
    // A stored text that is no number is no diameter.
    if (p_end == str_value.c_str())
        return kNoValue;
    return UUnitConverter::Convert(data.GetUnit(), f_value, p_item->GetUnit());
}

void URulerKeenVTI::GetResult(const UAutoCalcDataSet& set_in)
{
    UAutoCalcDataSet set = set_in;
    // The switches are opened on a copy, so that *m_pParam keeps the user's choice for
    // UpdateAutoCalcItem to compare with.
    UPWAutoTraceParameterData shown = *m_pParam;
    FilterPVData(shown);
    // The records are rebuilt from nothing on each call; every row of kRecords gives one, shown or
    // not.
    m_vecItems.clear();
    const bool b_fresh = set.nStatus == UAutoCalcDataSet::s_nNotCalculated;
    const int32_t n_status = b_fresh ? UAutoCalcDataItemDef::s_nNotCalculated : UAutoCalcDataItemDef::s_nValid;
    const UPWParameterUnitCaptionMap* p_captions = UPWParameterUnitCaptionMap::GetInstance();
    UMeasImgInterface* p_img = GetImgInterface();
    for (const RecordRow& row : kRecords)
    {
        float f_value = kNoValue;
        int32_t n_item_status = n_status;
        switch (row.nId)
        {
        case s_nItemVmax: f_value = Vmax(set); break;
        case s_nItemVmean: f_value = Vmean(set); break;
        case s_nItemPGmean:
            f_value = PGmean(set);
            // A gradient without cycles to average is no value.
            if (IsNoValue(f_value))
                n_item_status = UAutoCalcDataItemDef::s_nNotCalculated;
            break;
        case s_nItemPGmax: f_value = PGmax(set); break;
        case s_nItemVTI: f_value = VTI(set); break;
        case s_nItemHR:
            f_value = HR(set);
            if (!b_fresh)
                // In double: as a float 999.000001 is 999 itself.
                n_item_status = double(set.fHR) > -0.000001 && double(set.fHR) < 999.000001
                                    ? UAutoCalcDataItemDef::s_nValid
                                    : UAutoCalcDataItemDef::s_nHROutOfRange;
            break;
        case s_nItemLVOTDiam: f_value = LVOTDiameter(); break;
        case s_nItemSV: f_value = SV(set); break;
        case s_nItemCO: f_value = CO(set); break;
        case s_nItemSI: f_value = SI(set); break;
        case s_nItemCI: f_value = CI(set); break;
        case s_nItemSVV: f_value = SVV(set); break;
        case s_nItemAngle:
            f_value = p_img != nullptr ? float(p_img->GetDImgCalibrateAngle(m_imgId)) : kNoValue;
            // The angle comes from the image and not from the calculation, so it is valid even
            // when nothing has been calculated.
            n_item_status = UAutoCalcDataItemDef::s_nValid;
            break;
        default: break;
        }
        // The test for -1 has to come first, because On would use the number as an array index.
        const bool b_shown = row.nSwitch < 0 || On(shown, row.nSwitch);
        const char* sz_caption = p_captions != nullptr ? p_captions->GetPWParameterCaption(row.nId) : nullptr;
        // Zero-filled, and the copy stops one character short of its size, so a caption that is
        // too long is cut but still terminated.
        char sz_cut[UAutoCalcDataItemDef::s_nCaptionSize - 1] = {};
        if (sz_caption != nullptr)
            std::strncpy(sz_cut, sz_caption, sizeof(sz_cut) - 1);
        m_vecItems.emplace_back(row.nId, f_value, n_item_status, b_shown, row.nUnit, sz_cut);
    }
}

// ------------------------------------------------------------- switches
void URulerKeenVTI::FilterPVData(UPWAutoTraceParameterData& param)
{
    for (int n : {int(Param::PS), int(Param::TAMAX), int(Param::MPG), int(Param::VTI), int(Param::HR)})
        param.m_aSwitch[n] = 1;
    for (int n = Param::KeenVmax; n <= Param::KeenCO; ++n)
        param.m_aSwitch[n] = 1;
}

void URulerKeenVTI::FilterCardicData(UPWAutoTraceParameterData* p_param)
{
    if (p_param == nullptr)
        return;
    for (int n = 0; n < Param::s_nStoredSwitchNum; ++n)
        p_param->m_aSwitch[n] = 0;
}

void URulerKeenVTI::InitCardicData(UPWAutoTraceParameterData* p_param)
{
    // Without parameters only the clearing is skipped; the command host is still told that graph
    // and editing are off.
    if (p_param != nullptr)
    {
        for (int n = Param::KeenVmax; n <= Param::KeenLVOTDiam; ++n)
            p_param->m_aSwitch[n] = 0;
    }
    SendToCommandHost(meas_outer::s_nMsgKeenVTIGraphState, 0);
    SendToCommandHost(meas_outer::s_nMsgKeenVTIEditState, 0);
}

void URulerKeenVTI::UpdateAutoCalcItem(bool b_publish)
{
    int32_t n_mask = UPWAutoCalcParamMng::Instance()->GetVTIMask();
    // A mask of -1 means that none was set, so the preset decides, and without a preset everything
    // is off. For this reason -1 cannot be used to mean that all switches are on.
    if (n_mask == -1)
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        n_mask = p_preset != nullptr ? p_preset->GetKeenVTIParam() : 0;
    }
    bool b_same = true;
    // Bit i of the mask stands for switch s_nKeenFirst + i: a mask of 5 turns on the first and
    // third and leaves the others off. If nothing differs and no change is pending, the definition
    // is not rebuilt.
    for (int i = 0; i < kKeenSwitches; ++i)
        b_same = b_same && (((n_mask >> i) & 1) != 0) == On(*m_pParam, Param::s_nKeenFirst + i);
    if (b_same && !m_bSwitchesChanged)
        return;
    *m_pParam = UPWAutoTraceParameterData();
    for (int i = 0; i < kKeenSwitches; ++i)
        m_pParam->m_aSwitch[Param::s_nKeenFirst + i] = ((n_mask >> i) & 1) != 0 ? 1 : 0;
    m_bSwitchesChanged = false;
    FilterCardicData(m_pParam);
    ModifyAutoCalcDef(m_pParam);
    if (b_publish)
        PublishMessage(s_nMsgResults, 0, 0);
}

void URulerKeenVTI::ModifyAutoCalcDef(const UPWAutoTraceParameterData* p_param)
{
    UMeasOpDef* p_op = ClearedAutoCalcOp(p_param, kSourceFile);
    if (p_op == nullptr)
        return;
    for (const DefRow& row : kDefRows)
    {
        // Hidden results are inserted as well, with both flags off, so the operation has the same
        // links in the same order whatever is switched on.
        const bool b_shown = On(*p_param, row.nSwitch);
        InsertAutoCalcResult(p_op, row.nId, row.nOutputType, b_shown, b_shown, kSourceFile);
    }
    p_op->SetRulerType(s_nAutoTraceRulerType);
}
