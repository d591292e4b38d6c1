/*
 * Turns a drawn region into vessel width figures and a curve, and keeps the channel, line width,
 * shell thickness and extra data that are stored with a frame. The constructor asks the processor
 * for a channel and the destructor gives it back; its number decides the marker, the colour and
 * the chart slot. A completed region passes through NotifyResult to ComputeDistance, which queries
 * the image interface, publishes the curve and writes the figures before the results are listed.
 * Save and Load exchange numbered float segments with the frame, and Load passes valid extra data
 * on to the processor.
 */
#include "UMeasAurelMSCQAController.h"

#include "UOwnerOnlyFiles.h"

#include "UBaseMeasItemDefEx.h"
#include "UChildMessage.h"
#include "UEnvironmentConfig.h"
#include "UErose.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UMeasAurelMSCQAChanRequest.h"
#include "UMeasAurelMSCQACurveNotice.h"
#include "UMeasAurelMSCQAExtraFrameData.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UPartContainer.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerController.h"
#include "UStepControllerCreateArgs.h"
#include "USysTimer.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace
{
// Measurement ids that change the behaviour here: kAutoDistance has the curve reset, the colour
// and the stored line width, kRatioShell the stored shell thickness; the other three differ in
// their ruler settings alone.
constexpr int32_t kAutoDistance = 132923;
constexpr int32_t kRatioFixedShell = 132926;
constexpr int32_t kRatioShell = 132927;
constexpr int32_t kFreeRegion1 = 132921;
constexpr int32_t kFreeRegion2 = 132922;

constexpr int32_t kReqRulerCmd = 26517;
constexpr int32_t kReqRulerReset = 26525;
constexpr int32_t kReqRulerFinish = 26532;
constexpr int32_t kReqRulerRemoved = 26534;
constexpr int32_t kReqApplyChannel = 26558;
constexpr int32_t kReqMarkerNumber = 26572;
constexpr int32_t kReqRulerSettings = 26586;
constexpr int32_t kReqMarkerText = 26587;
// This request and the next two are sent up to the parent, while the ones above arrive from a
// child.
constexpr int32_t kReqCurrentGroup = 26568;
constexpr int32_t kReqRefresh = 26557;
constexpr int32_t kReqRulerRemovedUp = 26526;
constexpr int32_t kMsgResultGroup = 5421;
constexpr int32_t kMsgRecalculate = 5435;

// Output types that MatchOpResultWithRulerOutput turns into result items: the region is read as
// text, and the mean, maximum and minimum are written back as figures.
constexpr int32_t kOutputRegion = 0;
constexpr int32_t kOutputMean = 213;
constexpr int32_t kOutputMax = 214;
constexpr int32_t kOutputMin = 215;
constexpr int32_t kOutputRoundDiam = 141;
constexpr int32_t kRoundRuler = 188;
constexpr int32_t kUnitMillimetre = 3002;
constexpr int32_t kShellPathOfLoad = 6;
constexpr int32_t kCalcItemBit = 4;
constexpr float kAutoDistanceLineWidth = 0.1F;
// Used for two tests: a shell thickness within this distance of zero counts as no shell, and a
// ratio at or below its negative counts as empty.
constexpr float kNearZero = 0.000001F;

// Segment keys in stored frames. Renumbering one would make Load miss or misread the values of
// frames already saved.
constexpr int32_t kSaveChannel = 0;
constexpr int32_t kSaveLineWidth = 1;
constexpr int32_t kSaveMode = 2;
constexpr int32_t kSaveSecond = 3;
constexpr int32_t kSaveRects = 4;
constexpr int32_t kSaveVisibility = 5;
constexpr int32_t kSaveFirstSwitch = 6;
constexpr int32_t kSaveSecondSwitch = 7;
constexpr int32_t kSaveHiddenSwitch = 8;
constexpr int32_t kSaveShell = 9;
constexpr int32_t kSavePairs = 10;
// A rectangle entry: its key, then four coordinates.
constexpr size_t kRectStep = 5;
constexpr size_t kRectCoords = 4;

constexpr const char* kDebugKey = "ExportAurelMSCQACurveAlgorithmDataForDebug";
constexpr const char* kTempReportKey = "TEMP_REPORT_PATH";
constexpr const char* kDebugFolder = "aurel_msc_qa/";
constexpr const char* kLineEnd = "\r\n";

// Indexed by channel minus one, so channel 1 takes the first colour and channel 8 the last.
constexpr std::array<int32_t, 8> kChanColors{0xFFFF00, 0xAE84FE, 0x0EF000, 0x00A7FF,
                                             0xE358FF, 0xFF9D00, 0x00CF86, 0xFF8080};

// -1 until the key has been read; then 1 on, 0 off.
std::atomic<int> g_nDebugExport{-1};

template <class T>
long long QAParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// The cast checks nothing: T has to be the type that the sender puts into that parameter for the
// message at hand.
template <class T>
T* QAFromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

// An absent segment and an empty one both give null, so a caller with a non-null result may read
// front() without a further test.
const std::vector<float>* SegmentOf(const UFrmControllerData& data, int32_t n_key)
{
    const auto it = data.m_mapFloatSeg.find(n_key);
    return it != data.m_mapFloatSeg.end() && !it->second.empty() ? &it->second : nullptr;
}

// A stored float as a whole number: its integer part, 0 for a value that is
// not a number and the nearest end for one beyond the int range, so that a
// damaged frame never converts out of range.
int32_t WholeOf(float f_value)
{
    // Tested first because comparisons with a value that is not a number are false, and it would
    // otherwise fall through to the cast.
    if (std::isnan(f_value))
    {
        return 0;
    }
    // As a float, 2147483647 rounds up to 2147483648, the first value that no longer fits; the
    // next smaller float, 2147483520, still converts.
    if (f_value >= 2147483647.0F)
    {
        return INT32_MAX;
    }
    if (f_value <= -2147483648.0F)
    {
        return INT32_MIN;
    }
    return static_cast<int32_t>(f_value);
}

// A ratio whose denominator was empty comes back negative: it has no value
// to list.
bool IsEmptyRatio(int32_t n_item_id, float f_value)
{
    // The comparison is negated so that a value that is not a number counts as empty too. For
    // these four items -1 is empty, while 0 is a real ratio.
    return (n_item_id == 132940 || n_item_id == 132941 || n_item_id == 132944 || n_item_id == 132945) &&
           !(f_value > -kNearZero);
}

std::string FormatFixed(double d_value, int n_decimals)
{
    // The largest float with six decimals needs 47 characters with its sign, so it fits; snprintf
    // would cut anything longer than 63.
    char sz_text[64];
    std::snprintf(sz_text, sizeof(sz_text), "%.*f", n_decimals, d_value);
    return sz_text;
}
} // namespace

UMeasAurelMSCQAController::UMeasAurelMSCQAController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                     const char* sz_name, int16_t n_channel,
                                                     UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
    // The request goes out with -1 and the processor writes the channel into it. If it writes
    // none, the channel stays -1, which has no colour.
    SetChanIndex(SendChanRequest(UMeasAurelMSCQAChanRequest::kAlloc, -1));
    SetCanBeDeletedDirectly(true);
}

UMeasAurelMSCQAController::~UMeasAurelMSCQAController()
{
    // Raised before the messages below, since they run other code while this object is being torn
    // down.
    m_bDestroying = true;
    delete m_pExtraFrameData;
    m_pExtraFrameData = nullptr;
    ResetChanCurve();
    if (IsRoot())
    {
        PublishEmptyResultGroup();
    }
    // Released last: the curve reset above still names its chart slot by this channel, and a
    // released number may go to another controller.
    SendChanRequest(UMeasAurelMSCQAChanRequest::kRelease, m_nChanIndex);
}

// The caller takes over the new controller. The help text of the arguments serves as its name.
UStepController* UMeasAurelMSCQAController::Create(const UStepControllerCreateArgs& args)
{
    return new UMeasAurelMSCQAController(args.pParent, args.nGroupId, args.nMeasId, args.szHelpText, args.nChannel,
                                         args.pCandidateStrategy, args.pSaveStrategy, args.bRoot, args.eMethod);
}

// Channels count from 1 and chart slots from 0, so channel 3 draws in slot 2. The subtraction is
// done in 64 bits because the lowest int minus 1 would overflow in 32.
int32_t UMeasAurelMSCQAController::ChartSlot() const
{
    // A channel read from a damaged frame may be the lowest int: it has no
    // slot below it.
    return static_cast<int32_t>(std::max<int64_t>(int64_t(m_nChanIndex) - 1, INT32_MIN));
}

// Number and text have to change together. The marker-text request hands out a pointer into
// m_strChanIndex, which a later call here may invalidate.
void UMeasAurelMSCQAController::SetChanIndex(int32_t n_chan)
{
    m_nChanIndex = n_chan;
    m_strChanIndex = std::to_string(n_chan);
}

// The request lives on the stack, so it is sent synchronously and the answer is read back from it.
// If the receiver leaves chanIndex alone, n_chan comes back.
int32_t UMeasAurelMSCQAController::SendChanRequest(int32_t n_kind, int32_t n_chan)
{
    UMeasAurelMSCQAChanRequest request;
    request.kind = n_kind;
    request.measItemId = GetMeasId();
    request.chanIndex = n_chan;
    request.pController = this;
    SendSyncMessage(s_nProcessorId, s_nMsgChanRequest, 0, QAParam(&request));
    return request.chanIndex;
}

// Leaves n_color untouched when it answers false.
bool UMeasAurelMSCQAController::GetChanColor(int32_t n_chan, int32_t& n_color)
{
    if (n_chan < 1 || n_chan > static_cast<int32_t>(kChanColors.size()))
    {
        return false;
    }
    n_color = kChanColors[static_cast<size_t>(n_chan - 1)];
    return true;
}

// The object is created on first demand and owned by this controller. Load may delete it after
// passing it on, so a pointer from here must not be kept across a Load.
UMeasAurelMSCQAExtraFrameData* UMeasAurelMSCQAController::GetExtraFrameData(bool b_create)
{
    if (m_pExtraFrameData == nullptr && b_create)
    {
        m_pExtraFrameData = new UMeasAurelMSCQAExtraFrameData();
    }
    return m_pExtraFrameData;
}

void UMeasAurelMSCQAController::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == kMsgRecalculate)
    {
        // The QA results are the image side's; a recalculation has nothing
        // to recompute here.
        return;
    }
    // Calls UStepController directly and so passes over the direct base, UMeasStepController.
    UStepController::HandleSyncMessage(p_msg);
}

// Requests that ask for a value are answered here and return. Those that report an event do their
// part and then break, so that the base handler gets them as well.
void UMeasAurelMSCQAController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
    {
        return;
    }
    switch (p_request->Message)
    {
    case kReqRulerCmd:
    {
        const auto* p_image = QAFromParam<const UGUID>(p_request->LParam);
        p_request->Result = QAParam(
            CreateRulerCmd(static_cast<RULER_TYPE>(p_request->WParam), p_image != nullptr ? *p_image : UGUID(0)));
        return;
    }
    case kReqRulerReset:
        ResetChanCurve();
        break;
    case kReqRulerFinish:
        // Raised before the results are listed, because PrepareGroupData marks calculated items
        // invalid while the flag is down. OnMeasFinished lowers it again.
        m_bShowAllResults = true;
        // The base version is named on purpose: this class's own NotifyResult would compute the
        // distance again and publish a second curve.
        UBaseMeasController::NotifyResult();
        RequestToParent(kReqRefresh, 0, 0);
        break;
    case kReqRulerRemoved:
        RequestToParent(kReqRulerRemovedUp, 0, 0);
        break;
    case kReqApplyChannel:
        SendChanRequest(UMeasAurelMSCQAChanRequest::kUse, m_nChanIndex);
        break;
    case kReqMarkerNumber:
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        auto* p_number = QAFromParam<int>(p_request->LParam);
        // Cursor type 0 takes the marker as a number and other types take it as text, so a preset
        // gets an answer to one of the two marker requests, not both.
        if (p_preset != nullptr && p_preset->GetCursorType() == 0 && p_number != nullptr)
        {
            *p_number = m_nChanIndex;
            p_request->Result = 1;
        }
        else
        {
            p_request->Result = 0;
        }
        return;
    }
    case kReqRulerSettings:
        // Fills the caller's command in place, whereas kReqRulerCmd returns a new one.
        if (auto* p_cmd = QAFromParam<URulerAdditionalInfoCmd>(p_request->LParam))
        {
            FillRulerSettings(*p_cmd);
        }
        return;
    case kReqMarkerText:
    {
        UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        p_request->Result = (p_preset != nullptr && p_preset->GetCursorType() != 0) ? QAParam(m_strChanIndex.c_str()) : 0;
        return;
    }
    default:
        break;
    }
    UMeasStepController::HandleChildRequest(p_request);
}

void UMeasAurelMSCQAController::ResetChanCurve()
{
    // The destructor, the ruler reset and ComputeDistance call this for whatever id the controller
    // has, so the test for a curve measurement sits here.
    if (GetMeasId() != kAutoDistance)
    {
        return;
    }
    // Lies on the stack, unlike the curve of a kNewCurve notice, so a receiver of the reset may
    // use it during the call but neither keep nor delete it.
    UMeasAurelMSCQACurveSrcData reset;
    reset.m_nMaxIndex = -1;
    reset.m_nMaxCurve = -1;
    reset.m_nMinIndex = -1;
    reset.m_nMinCurve = -1;
    reset.m_nSampleCount = 0;
    reset.m_nChannel = ChartSlot();
    reset.m_bVisible = true;
    reset.m_nReserved = 0;
    reset.m_bValid = false;
    UMeasAurelMSCQACurveNotice notice{UMeasAurelMSCQACurveNotice::kResetCurve, &reset};
    PublishMessage(s_nMsgCurve, s_nCurveWParam, QAParam(&notice));
}

void UMeasAurelMSCQAController::PublishEmptyResultGroup()
{
    // Carries the two ids but no items, which leaves a listener nothing to show for this
    // measurement.
    UMeasResultGroup group;
    group.m_nGroupId = GetGroupId();
    group.m_nMeasId = GetMeasId();
    group.m_bState = false;
    PublishMessage(kMsgResultGroup, 0, QAParam(&group));
}

void UMeasAurelMSCQAController::ClearResultWindow()
{
    if (IsRoot())
    {
        PublishEmptyResultGroup();
    }
}

// Takes each run of digits as a number and everything else as a separator, then pairs the numbers:
// "(12,30)(45,60)" gives the points (12,30) and (45,60). Signs and decimal points separate too,
// and an odd last number is dropped. Text without digits gives true and no points; a number above
// 32767 gives false, also with no points.
bool UMeasAurelMSCQAController::ParseRegionText(const std::string& str_text, std::vector<UPoint>& vec_points)
{
    vec_points.clear();
    std::vector<int16_t> vec_numbers;
    size_t n_pos = 0;
    while (n_pos < str_text.size())
    {
        if (str_text[n_pos] < '0' || str_text[n_pos] > '9')
        {
            ++n_pos;
            continue;
        }
        int32_t n_value = 0;
        bool b_fits = true;
        for (; n_pos < str_text.size() && str_text[n_pos] >= '0' && str_text[n_pos] <= '9'; ++n_pos)
        {
            // Once a number is too large, its remaining digits are passed over but not added, so
            // n_value stops at 327679 at most and cannot overflow.
            if (b_fits)
            {
                n_value = n_value * 10 + (str_text[n_pos] - '0');
                b_fits = n_value <= INT16_MAX;
            }
        }
        if (!b_fits)
        {
            // A coordinate that wraps would place the region elsewhere.
            return false;
        }
        vec_numbers.push_back(static_cast<int16_t>(n_value));
    }
    for (size_t i = 0; i + 1 < vec_numbers.size(); i += 2)
    {
        vec_points.emplace_back(vec_numbers[i], vec_numbers[i + 1]);
    }
    return true;
}

// While the region is still being drawn, just the round ruler's diameter is updated. Once
// completed, the figures are computed before the results are listed, so the list shows the new
// ones. A completed measurement without a valid region is listed without any computation.
void UMeasAurelMSCQAController::NotifyResult()
{
    const bool b_completed = IsCompleted();
    const UBaseMeasItemDefEx* p_region = MatchOpResultWithRulerOutput(kOutputRegion);
    UUnivMeasData region;
    const bool b_has_region = p_region != nullptr && GetResult(p_region->GetNodeId(), region) && region.m_bValid &&
                              !region.m_vecData.empty();
    if (b_has_region)
    {
        if (!b_completed)
        {
            UpdateRoundRulerDiam();
            return;
        }
        ComputeDistance(region.m_vecData.front().m_strText);
    }
    if (b_completed)
    {
        RequestToParent(kReqCurrentGroup, static_cast<short>(GetGroupId()), 1);
        UBaseMeasController::NotifyResult();
        RequestToParent(kReqRefresh, 0, 0);
    }
    UpdateRoundRulerDiam();
}

// The three figures start at -1 and are replaced when the image side has measured a width. They
// are written back in either case, so a region that could not be measured does not keep the
// figures of the previous one.
void UMeasAurelMSCQAController::ComputeDistance(const std::string& str_region)
{
    std::vector<UPoint> vec_points;
    const bool b_usable = ParseRegionText(str_region, vec_points);
    UErose shape(10000, 500);
    for (const UPoint& point : vec_points)
    {
        shape.AddPoint(nullptr, point.GetX(), point.GetY());
    }
    float f_max = -1.0F;
    float f_min = -1.0F;
    float f_mean = -1.0F;
    bool b_computed = false;
    // Text that did not parse counts as perimeter 0. The image id then stays null and the image
    // interface is not asked for distances.
    const uint16_t n_perimeter = b_usable ? shape.Perimeter() : 0;
    UMeasAurelMSCQAImgInterface* p_qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    const UGUID image = n_perimeter != 0 ? p_qa->GetAurelMSCQAImgId() : UGUID(0);
    if (n_perimeter != 0 && !image.IsNull())
    {
        UMeasAurelMSCQAVesDistImgRetData result;
        b_computed = p_qa->GetVesselDistanceData(result, vec_points, image, -1);
        // A largest width of 0 is a line along which no vessel was measured:
        // its figures stay without a value (the profile is still shown).
        if (b_computed && result.maxValue > 0)
        {
            f_max = static_cast<float>(result.maxValue);
            f_min = static_cast<float>(result.minValue);
            f_mean = static_cast<float>(result.meanValue);
        }
        if (b_computed && !result.profile.empty())
        {
            // The scale is per millimetre, and the factor 1000 makes it micrometres: 0.02 becomes
            // 20 um per pixel.
            const float f_um_per_pixel = p_qa->GetImgDistanceScale(image) * 1000.0F;
            const int32_t n_length = WholeOf(static_cast<float>(n_perimeter) * f_um_per_pixel + 0.5F);
            // Allocated because the curve goes to the receiver of the notice; nothing here deletes
            // it.
            auto* p_curve = new UMeasAurelMSCQACurveSrcData();
            p_curve->m_vecProfile = result.profile;
            p_curve->m_vecFitCurves = result.fitCurves;
            p_curve->m_nMaxIndex = static_cast<int32_t>(result.maxValueIndex);
            p_curve->m_nMaxCurve = result.maxFwhCurveIndex;
            p_curve->m_nMinIndex = static_cast<int32_t>(result.minValueIndex);
            p_curve->m_nMinCurve = result.minFwhCurveIndex;
            const auto n_profile_count = static_cast<int32_t>(result.profile.size());
            p_curve->m_nSampleCount = n_length != n_profile_count ? n_profile_count : n_length;
            p_curve->m_nChannel = ChartSlot();
            // A channel that a loaded frame marked as hidden stays hidden when its curve is
            // computed again.
            p_curve->m_bVisible = m_bChanVisible;
            p_curve->m_nReserved = 0;
            p_curve->m_bValid = true;
            // Copied before publishing: the receiver may already have freed the curve by the time
            // the export below needs the count.
            const int32_t n_sample_count = p_curve->m_nSampleCount;
            UMeasAurelMSCQACurveNotice notice{UMeasAurelMSCQACurveNotice::kNewCurve, p_curve};
            PublishMessage(s_nMsgCurve, s_nCurveWParam, QAParam(&notice));
            if (IsDebugExportOn())
            {
                ExportCurveDataForDebug(vec_points, f_um_per_pixel, n_sample_count, result,
                                        "Curve_" + std::to_string(m_nChanIndex));
            }
        }
    }
    WriteFigure(kOutputMax, f_max);
    WriteFigure(kOutputMin, f_min);
    WriteFigure(kOutputMean, f_mean);
    if (!b_computed)
    {
        // Without a result no new curve was published, so the previous one would stay in the chart
        // slot.
        ResetChanCurve();
    }
}

// Updates a record that already exists; an op without this output or a record without data is
// passed over. The edit is made on a local copy and takes effect through SetResult. The record
// becomes valid whatever the figure, -1 included.
void UMeasAurelMSCQAController::WriteFigure(int32_t n_output, float f_value)
{
    const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(n_output);
    if (p_item == nullptr)
    {
        return;
    }
    UUnivMeasData data;
    if (!GetResult(p_item->GetNodeId(), data) || data.m_vecData.empty())
    {
        return;
    }
    data.m_vecData.front().m_value.fValue = f_value;
    data.m_bValid = true;
    SetResult(data);
}

// Remembers the diameter of the round ruler in the shared parameters, from which FillRulerSettings
// starts the next one: a circle of 8 mm leads to a circle_radius of 4.
void UMeasAurelMSCQAController::UpdateRoundRulerDiam()
{
    if (!HasRulerController() || GetRulerController()->GetRulerType() != static_cast<RULER_TYPE>(kRoundRuler))
    {
        return;
    }
    const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(kOutputRoundDiam);
    if (p_item == nullptr)
    {
        return;
    }
    for (const UUnivMeasData& data : GetResult())
    {
        if (data.m_nItemId != p_item->GetNodeId())
        {
            continue;
        }
        if (!data.m_bValid || data.m_vecData.empty())
        {
            return;
        }
        const UResultDataItem& value = data.m_vecData.front();
        float f_diam = value.m_value.fValue;
        // The shared diameter is kept in millimetres, so a result in another unit is converted
        // before it is compared or stored.
        if (value.m_nUnit != kUnitMillimetre)
        {
            f_diam = UUnitConverter::Convert(value.m_nUnit, f_diam, kUnitMillimetre);
        }
        UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        // This method runs on every result notice, so the parameter is written just when the
        // diameter has changed.
        if (f_diam != p_params->GetRulerRoundDiam())
        {
            p_params->SetRulerRoundDiam(f_diam);
        }
        return;
    }
}

// Adjusts the group that the base has filled: it adds the channel, marks empty ratios as invalid
// and withholds calculated items until the ruler's finish request has raised m_bShowAllResults.
void UMeasAurelMSCQAController::PrepareGroupData(UMeasResultGroup& group)
{
    UBaseMeasController::PrepareGroupData(group);
    group.m_nChannel = m_nChanIndex;
    for (UMeasResultItem& item : group.m_vecItem)
    {
        if (item.m_nValueRangeTag != 0)
        {
            item.m_nValueRangeTag = 4;
        }
        const int32_t n_item_id = item.GetItemId();
        float f_value = 0.0F;
        if (item.m_bValid && item.m_pValue != nullptr && item.m_pValue->GetType() == MEAS_VALUE_FLOAT &&
            item.m_pValue->GetFloatValue(f_value) && IsEmptyRatio(n_item_id, f_value))
        {
            item.m_bValid = false;
        }
        if (!m_bShowAllResults)
        {
            const UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
            if (p_def != nullptr && (p_def->GetType() & kCalcItemBit) != 0)
            {
                item.m_bValid = false;
                // The controller's own records lose their validity too, so that later readers of
                // GetResult() do not find a value that the group withheld. Preparing a group
                // therefore changes the stored results.
                for (UUnivMeasData& data : GetResult())
                {
                    if (data.m_nItemId == n_item_id)
                    {
                        data.m_bValid = false;
                    }
                }
            }
        }
    }
}

// Returns copies of the displayed results. An empty ratio becomes invalid in the copy, while the
// controller's own record keeps its state.
std::vector<UUnivMeasData> UMeasAurelMSCQAController::GetListedResults()
{
    std::vector<UUnivMeasData> vec_listed;
    for (const UUnivMeasData& data : GetResult())
    {
        if (!NeedDispResult(data.m_nItemId))
        {
            continue;
        }
        // The reference holds until the next emplace_back, which may move the elements; it is used
        // within this pass alone.
        UUnivMeasData& listed = vec_listed.emplace_back(data);
        if (listed.m_bValid && !listed.m_vecData.empty() &&
            IsEmptyRatio(listed.m_nItemId, listed.m_vecData.front().m_value.fValue))
        {
            listed.m_bValid = false;
        }
    }
    return vec_listed;
}

// While m_bTakeParamOnFinish is set, the line width and shell thickness in force at the end of the
// drawing are taken over, and Save later writes them into the frame. The flag is lowered
// afterwards, so a second finish does not replace them.
void UMeasAurelMSCQAController::OnMeasFinished(int16_t n_code)
{
    if (m_bTakeParamOnFinish)
    {
        m_fRulerLineWidth = UMeasParamMng::GetInstance()->GetRulerLineWidth();
        m_fShellThickness = UMeasParamMng::GetInstance()->GetStrainShellThick();
    }
    m_bTakeParamOnFinish = false;
    UStepController::OnMeasFinished(n_code);
    // Lowered after the base call, so that results listed during it still include the calculated
    // items.
    m_bShowAllResults = false;
}

// Neither argument is looked at: the settings follow from the measurement id, the channel and the
// current ruler. The command is allocated here and belongs to the caller.
URulerCmd* UMeasAurelMSCQAController::CreateRulerCmd(RULER_TYPE, const UGUID&)
{
    auto* p_cmd = new URulerAdditionalInfoCmd();
    FillRulerSettings(*p_cmd);
    return p_cmd;
}

// Fills both new commands and those a ruler passes in, so the two routes give the same settings.
// An id without a case of its own gets the common entries at the end.
void UMeasAurelMSCQAController::FillRulerSettings(URulerAdditionalInfoCmd& cmd)
{
    cmd.SetCmdName("AurelMSCQA");
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    switch (GetMeasId())
    {
    case kAutoDistance:
    {
        // A channel outside 1 to 8 (none was handed out) has no colour.
        int32_t n_color = 0;
        if (GetChanColor(m_nChanIndex, n_color))
        {
            cmd.SetInt("ruler_color", n_color);
        }
        cmd.SetFloat("ruler_line_width", kAutoDistanceLineWidth);
        break;
    }
    case kRatioFixedShell:
        cmd.SetText("shell_thickness_method", "half_area");
        cmd.SetBool("shell_can_be_selected", true);
        break;
    // This method comes with the current thickness, while "half_area" above is sent without a
    // value.
    case kRatioShell:
        cmd.SetText("shell_thickness_method", "on_doing");
        cmd.SetFloat("shell_thickness_value", p_params->GetStrainShellThick());
        cmd.SetBool("shape_need_close", true);
        cmd.SetBool("shell_can_be_selected", true);
        break;
    case kFreeRegion1:
    case kFreeRegion2:
        cmd.SetBool("shape_need_close", true);
        break;
    default:
        break;
    }
    cmd.SetInt("calc_output_result_on_finish", 1);
    cmd.SetInt("re_activation_mode", 1);
    if (HasRulerController() && GetRulerController()->GetRulerType() == static_cast<RULER_TYPE>(kRoundRuler))
    {
        cmd.SetFloat("circle_radius", p_params->GetRulerRoundDiam() * 0.5F);
    }
}

// Writes each value as floats under its key; whole numbers survive this exactly up to 16777216.
// Keys without data are not written, and Load then leaves the matching member as it was.
void UMeasAurelMSCQAController::Save(UFrmControllerData& data)
{
    auto& segments = data.m_mapFloatSeg;
    segments[kSaveChannel] = {static_cast<float>(m_nChanIndex)};
    if (GetMeasId() == kAutoDistance)
    {
        segments[kSaveLineWidth] = {m_fRulerLineWidth};
        const UMeasAurelMSCQAExtraFrameData* p_extra = GetExtraFrameData(true);
        // Stores the entry of this controller's own slot as a pair of slot and flag: slot 2 shown
        // becomes {2, 1}. Other slots in the map are left out.
        if (const auto it = p_extra->visibleMap.find(ChartSlot()); it != p_extra->visibleMap.end())
        {
            segments[kSaveVisibility] = {static_cast<float>(it->first), it->second ? 1.0F : 0.0F};
        }
    }
    else if (GetMeasId() == kRatioShell)
    {
        segments[kSaveShell] = {m_fShellThickness};
    }
    const UMeasAurelMSCQAExtraFrameData* p_extra = GetExtraFrameData(true);
    // The mode, the switches, the rectangles and the pairs depend on this flag; the visibility
    // above is stored without it.
    if (p_extra->valid)
    {
        segments[kSaveMode] = {p_extra->modeValue};
        segments[kSaveSecond] = {static_cast<float>(p_extra->secondValue)};
        if (!p_extra->rectMap.empty())
        {
            std::vector<float>& vec_rects = segments[kSaveRects];
            // The segment may already hold entries from an earlier save into the same data, and
            // appending to them would double the list.
            vec_rects.clear();
            for (const auto& [n_key, coordSet] : p_extra->rectMap)
            {
                // Each entry takes exactly five floats: key 3 with 10, 20, 30, 40 becomes 3, 10,
                // 20, 30, 40. Coordinates after the fourth are dropped, since Load finds the next
                // key by position.
                const size_t len = kRectCoords;
                ZUF_ASSERT_MSG((coordSet.size() >= len), "The length of coord data should greater 4!!!");
                vec_rects.push_back(static_cast<float>(n_key));
                // A short entry is padded with zeros so that the key stays
                // readable in steps of five.
                for (size_t i = 0; i < len; ++i)
                {
                    vec_rects.push_back(i < coordSet.size() ? coordSet[i] : 0.0F);
                }
            }
        }
        segments[kSaveFirstSwitch] = {p_extra->firstSwitch ? 1.0F : 0.0F};
        segments[kSaveSecondSwitch] = {p_extra->secondSwitch ? 1.0F : 0.0F};
        segments[kSaveHiddenSwitch] = {p_extra->hiddenSwitch ? 1.0F : 0.0F};
        if (!p_extra->pairList.empty())
        {
            std::vector<float>& vec_pairs = segments[kSavePairs];
            vec_pairs.clear();
            // The pairs are written flat: (1,4) and (2,5) become 1, 4, 2, 5, and Load takes them
            // two at a time.
            for (const auto& [n_first, n_second] : p_extra->pairList)
            {
                vec_pairs.push_back(static_cast<float>(n_first));
                vec_pairs.push_back(static_cast<float>(n_second));
            }
        }
    }
    UMeasStepController::Save(data);
}

// The channel, line width and shell parameters are set before the base Load, so that anything the
// base asks of this controller meanwhile is answered with the frame's values. The extra data is
// gathered last and sent on in one message. Each segment is optional.
void UMeasAurelMSCQAController::Load(UFrmControllerData& data)
{
    ZUF_ASSERT_MSG(!data.m_mapFloatSeg.empty(),
                   "Error: No aurel MSC QA's user define existed in the frame. Please check if it is old frame!!!");
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    if (const std::vector<float>* p_chan = SegmentOf(data, kSaveChannel))
    {
        // The frame's channel takes the place of the one from the constructor, and kUse tells the
        // processor about it.
        SetChanIndex(WholeOf(p_chan->front()));
        SendChanRequest(UMeasAurelMSCQAChanRequest::kUse, m_nChanIndex);
    }
    if (GetMeasId() == kAutoDistance)
    {
        if (const std::vector<float>* p_width = SegmentOf(data, kSaveLineWidth))
        {
            m_fRulerLineWidth = p_width->front();
            if (m_fRulerLineWidth != p_params->GetRulerLineWidth())
            {
                p_params->SetRulerLineWidth(m_fRulerLineWidth);
            }
        }
        if (const std::vector<float>* p_visible = SegmentOf(data, kSaveVisibility))
        {
            UMeasAurelMSCQAExtraFrameData* p_extra = GetExtraFrameData(true);
            p_extra->visibleMap.clear();
            // Reads pairs of slot and flag and drops an odd last float. Save writes a single pair;
            // with several, m_bChanVisible follows the last one.
            for (size_t i = 0; i + 1 < p_visible->size(); i += 2)
            {
                const bool b_visible = (*p_visible)[i + 1] != 0.0F;
                p_extra->visibleMap[WholeOf((*p_visible)[i])] = b_visible;
                m_bChanVisible = b_visible;
            }
        }
    }
    else if (GetMeasId() == kRatioShell)
    {
        if (const std::vector<float>* p_shell = SegmentOf(data, kSaveShell))
        {
            m_fShellThickness = p_shell->front();
            // A stored thickness of 0 means no shell: the shared state is switched off here, and
            // the Shell call after the base Load is skipped.
            p_params->SetStrainShellState(std::fabs(m_fShellThickness) > kNearZero);
            p_params->SetStrainShellThick(m_fShellThickness);
        }
    }
    UMeasStepController::Load(data);
    // Comes after the base Load so that the shell is applied to what the base has restored.
    if (GetMeasId() == kRatioShell && std::fabs(m_fShellThickness) > kNearZero)
    {
        Shell(true, m_fShellThickness, static_cast<SpecialPath>(kShellPathOfLoad));
    }
    // Keeps a later finish from replacing the frame's line width and shell thickness with the
    // current shared parameters.
    m_bTakeParamOnFinish = false;

    UMeasAurelMSCQAExtraFrameData* p_extra = GetExtraFrameData(true);
    if (const std::vector<float>* p_mode = SegmentOf(data, kSaveMode))
    {
        // The fraction is dropped, so 2.7 is read as 2, and a value that is not a number as 0.
        p_extra->modeValue = static_cast<float>(WholeOf(p_mode->front()));
        p_extra->valid = true;
    }
    if (const std::vector<float>* p_second = SegmentOf(data, kSaveSecond))
    {
        p_extra->secondValue = WholeOf(p_second->front());
        p_extra->valid = true;
    }
    if (const std::vector<float>* p_rects = SegmentOf(data, kSaveRects))
    {
        p_extra->rectMap.clear();
        // An incomplete trailing entry is skipped, never read past the end.
        for (size_t i = 0; i + kRectStep <= p_rects->size(); i += kRectStep)
        {
            // The key stands at i and its four coordinates at i + 1 to i + 4; the end of the
            // copied range, i + 5, is where the next key stands.
            std::vector<float>& vec_coords = p_extra->rectMap[WholeOf((*p_rects)[i])];
            vec_coords.insert(vec_coords.end(), p_rects->begin() + static_cast<std::ptrdiff_t>(i + 1),
                              p_rects->begin() + static_cast<std::ptrdiff_t>(i + kRectStep));
        }
        p_extra->valid = !p_extra->rectMap.empty();
    }
    // Pairs each key with the member it fills, so that one loop reads all three switches. The
    // whole part decides: 1 is on, 0 is off, and so is 0.5.
    const std::array<std::pair<int32_t, bool UMeasAurelMSCQAExtraFrameData::*>, 3> a_switches{
        {{kSaveFirstSwitch, &UMeasAurelMSCQAExtraFrameData::firstSwitch},
         {kSaveSecondSwitch, &UMeasAurelMSCQAExtraFrameData::secondSwitch},
         {kSaveHiddenSwitch, &UMeasAurelMSCQAExtraFrameData::hiddenSwitch}}};
    for (const auto& [n_key, p_member] : a_switches)
    {
        if (const std::vector<float>* p_switch = SegmentOf(data, n_key))
        {
            p_extra->*p_member = WholeOf(p_switch->front()) != 0;
            p_extra->valid = true;
        }
    }
    if (const std::vector<float>* p_pairs = SegmentOf(data, kSavePairs))
    {
        p_extra->pairList.clear();
        for (size_t i = 0; i + 1 < p_pairs->size(); i += 2)
        {
            p_extra->pairList.emplace_back(WholeOf((*p_pairs)[i]), WholeOf((*p_pairs)[i + 1]));
        }
        p_extra->valid = !p_extra->pairList.empty();
    }
    // The message is synchronous and the object is deleted right after it, so the receiver has to
    // copy what it wants to keep. Data that is not valid is not sent and stays with this
    // controller.
    if (p_extra->valid)
    {
        SendSyncMessage(s_nProcessorId, s_nMsgExtraFrameData, 0, QAParam(p_extra));
        delete m_pExtraFrameData;
        m_pExtraFrameData = nullptr;
    }
}

// The key is read on the first call and remembered for the whole process, so a later change of the
// setting has no effect. Threads that arrive together may each read it and store their answer; no
// lock is needed for that.
bool UMeasAurelMSCQAController::IsDebugExportOn()
{
    int n_state = g_nDebugExport.load();
    if (n_state < 0)
    {
        n_state = UEnvironmentConfig::GetInstance()->GetKeyValue(kDebugKey) != 0 ? 1 : 0;
        g_nDebugExport.store(n_state);
    }
    return n_state == 1;
}

// Back to the unread state, so that the next call of IsDebugExportOn looks the key up again.
void UMeasAurelMSCQAController::ResetDebugExportForTesting() { g_nDebugExport.store(-1); }

// Writes one measured curve with its input as comma-separated text. If there is no profile, no
// report location, or the folder or file cannot be made, it returns without a message and the
// measurement goes on.
void UMeasAurelMSCQAController::ExportCurveDataForDebug(const std::vector<UPoint>& vec_points, float f_um_per_pixel,
                                                        int32_t n_sample_count,
                                                        const UMeasAurelMSCQAVesDistImgRetData& result,
                                                        const std::string& str_name)
{
    if (!result.hasProfile)
    {
        return;
    }
    const char* sz_location = UEnvironmentConfig::GetInstance()->GetLocation(kTempReportKey, true);
    if (sz_location == nullptr || *sz_location == '\0')
    {
        return;
    }
    std::string str_folder = sz_location;
    // The location was found not to be empty above, so back() is valid. Both "/tmp/report" and
    // "/tmp/report/" lead to "/tmp/report/aurel_msc_qa/".
    if (str_folder.back() != '/')
    {
        str_folder += '/';
    }
    str_folder += kDebugFolder;
    // The curves are a patient's measurements: the folder and the files are
    // the owner's alone, as the archive is.
    if (!UOwnerOnlyFiles::MakeFolders(str_folder))
    {
        return;
    }
    const UDateTime now = USysTimer::CurrentDateTime();
    // The name holds the time of day without padding or a date: channel 2 at 09:05:07 gives
    // "9_5_7_Curve_2.csv". Exports of one channel at the same time of day therefore share a name.
    std::string str_path = str_folder + std::to_string(now.Hour()) + "_" + std::to_string(now.Minute()) + "_" +
                           std::to_string(now.Second()) + "_" + str_name + ".csv";
    char* sz_transferred = nullptr;
    // The transferred path comes back in an array that belongs to this method, so it is copied
    // into the string and then freed with delete[].
    if (UPartContainer::instance()->TransferPath(str_path.c_str(), &sz_transferred))
    {
        str_path = sz_transferred;
        delete[] sz_transferred;
    }
    // The file is made with its owner-only rights before the stream opens it; a stream that
    // created the file itself would give it the default rights.
    if (!UOwnerOnlyFiles::MakeFile(str_path))
    {
        return;
    }
    // Binary mode writes the line ends as they stand; in text mode some platforms would turn the
    // "\n" of "\r\n" into a further "\r\n".
    std::ofstream out(str_path, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
    {
        return;
    }
    out << "Meas input data:" << kLineEnd;
    out << ",ROI coords: ";
    for (const UPoint& point : vec_points)
    {
        out << ",(x=" << point.GetX() << " y=" << point.GetY() << ")";
    }
    out << kLineEnd;
    out << ",The physical length of image per pixle(um): " << FormatFixed(f_um_per_pixel, 6) << kLineEnd;
    out << ",The length of ROI(um): " << n_sample_count << kLineEnd;
    out << kLineEnd;
    out << "Image output data:" << kLineEnd;
    out << ",Max value: " << result.maxValue << ",Min value: " << result.minValue << ",Mean value: " << result.meanValue
        << kLineEnd;
    out << ",Max value index: " << result.maxValueIndex << " ,"
        << "Max value in fit curve: " << result.maxFwhCurveIndex << kLineEnd;
    out << ",Min value index: " << result.minValueIndex << " ,"
        << "min value in fit curve: " << result.minFwhCurveIndex << kLineEnd;
    out << kLineEnd;
    // The profile comes first, then the fit curves in their order. The pointers refer into result,
    // which outlives the loop, so no curve is copied.
    std::vector<const std::vector<float>*> vec_columns{&result.profile};
    size_t n_rows = result.profile.size();
    for (const std::vector<float>& curve : result.fitCurves)
    {
        vec_columns.push_back(&curve);
        // The longest column sets the number of rows, so the test of i against each column's size
        // below is needed for the shorter ones.
        n_rows = std::max(n_rows, curve.size());
    }
    for (size_t i = 0; i < n_rows; ++i)
    {
        for (const std::vector<float>* p_column : vec_columns)
        {
            if (i < p_column->size())
            {
                out << "," << i << "," << FormatFixed((*p_column)[i], 6) << ",";
            }
            else
            {
                out << ",,";
            }
        }
        out << kLineEnd;
    }
    out.flush();
    out.close();
}
