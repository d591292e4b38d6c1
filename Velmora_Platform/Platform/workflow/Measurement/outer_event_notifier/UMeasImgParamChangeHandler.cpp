/*
 * Turns one change kind of one image into calls on the measurement layer, the automatic
 * calculation overlays and the result store, and into messages to the manager and the windows
 * around it. HandleKind looks the kind up in s_aKindRows and runs the row's member function; most
 * rows are thin and lean on the shared building blocks and Handle procedures. The layer, the
 * overlay and the image interface are fetched when needed, and a step whose target is missing
 * drops out. What must be remembered within a batch travels in the caller's BatchState. Steps that
 * rely on an earlier one being finished use Send, while Post leaves the work for later.
 */
#include "UMeasImgParamChangeHandler.h"

#include "UDBMeasManage.h"
#include "UElasRptTableData.h"
#include "UElasSpcMeasGroupData.h"
#include "UException.h"
#include "UExamModeDef.h"
#include "UExamModeProvider.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasLayer.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UMeasView.h"
#include "UObject.h"
#include "URect.h"
#include "URulerAutoCalc.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Messages of the layer.
constexpr int kMsgFinishRulers = 26161;
constexpr int kMsgPrepareViews = 26300;
constexpr int kMsgElastoMap = 26303;
constexpr int kMsgPrepareResultView = 26304;
constexpr int kMsgLayerAddress = 26317;
// Messages of the manager.
constexpr int kMsgMeasState = 26120;
constexpr int kMsgStudyMenus = 26183;
constexpr int kMsgClearScreen = 26264;
constexpr int kMsgFLCPFSupport = 26265;
// Goes to three receivers, the manager and two windows; see RowClearScreen.
constexpr int kMsgResetQualifiers = 26269;
constexpr int kMsgElastoStrain = 26281;
constexpr int kMsgManagerNotice = 26353;
constexpr int kMsgAutoFHR = 26354;
// Messages of the receivers around the manager.
constexpr int kMsgSTQStored = 26287;
constexpr int kMsgTypeNotice = 26207;
constexpr int kMsgKeenPFFrameState = 26116;
constexpr int kMsgKeenPFRestValsalva = 26216;
constexpr int kMsgKeenPFFrame = 26217;
constexpr int kMsgKeenPFStart = 26218;
constexpr int kMsgKeenPFReset = 26220;
constexpr int kMsgMassResultView = 26223;
constexpr int kMsgMassResult = 26225;
constexpr int kMsgQACommand = 26135;
// Publications.
constexpr int kPubElastoTypeChanged = 5482;
// Follows kPubElastoTypeChanged directly, with lparam 1, in both places that report a type change.
constexpr int kPubElastoTypeFollow = 5422;
constexpr int kPubImageShown = 5558;
constexpr int kPubImageHidden = 5559;
constexpr int kPubImageBound = 5561;
constexpr int kPubImageFrame = 5562;
constexpr int kPubFrameNotMeasurable = 5460;
constexpr int kPubDistanceScale = 5564;

constexpr int kTypeB = 0;
constexpr int kTypeZuvavir = 2;

// Goes through intptr_t so that a pointer can travel in the integer lparam; GetMeasLayer makes the
// reverse conversion on a reply. Just the address is passed on, so the object must still exist
// when the receiver looks at it.
long long AddressOf(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }
} // namespace

// The rows of the main pass, in the order of the kind table.
const UMeasImgParamChangeHandler::KindRow UMeasImgParamChangeHandler::s_aKindRows[] = {
    {{2}, &UMeasImgParamChangeHandler::RowClearScreen},
    {{5}, &UMeasImgParamChangeHandler::RowImgSwitch},
    {{17}, &UMeasImgParamChangeHandler::RowFrame},
    {{18}, &UMeasImgParamChangeHandler::RowActive},
    {{22, 27, 116, 121}, &UMeasImgParamChangeHandler::RowShow},
    {{23}, &UMeasImgParamChangeHandler::RowBound},
    {{25, 33, 117}, &UMeasImgParamChangeHandler::RowDistanceScale},
    {{26}, &UMeasImgParamChangeHandler::RowContent},
    {{28}, &UMeasImgParamChangeHandler::RowHRev},
    {{29, 122}, &UMeasImgParamChangeHandler::RowVRev},
    {{30}, &UMeasImgParamChangeHandler::RowRotation},
    {{31}, &UMeasImgParamChangeHandler::RowHOffset},
    {{32}, &UMeasImgParamChangeHandler::RowVOffset},
    {{34, 35}, &UMeasImgParamChangeHandler::RowShape},
    {{36}, &UMeasImgParamChangeHandler::RowDepth},
    {{37}, &UMeasImgParamChangeHandler::RowTrapezium},
    {{40}, &UMeasImgParamChangeHandler::RowColourSpeedScope},
    {{41}, &UMeasImgParamChangeHandler::RowPrepareViews},
    {{42, 47}, &UMeasImgParamChangeHandler::RowElastoMap},
    {{43}, &UMeasImgParamChangeHandler::RowElastoFrame},
    {{44}, &UMeasImgParamChangeHandler::RowElastoStrain},
    {{48}, &UMeasImgParamChangeHandler::RowElastoParam},
    {{49}, &UMeasImgParamChangeHandler::RowElastoType},
    {{50}, &UMeasImgParamChangeHandler::RowElastoStrainReset},
    {{52}, &UMeasImgParamChangeHandler::RowSTQNotified},
    {{53}, &UMeasImgParamChangeHandler::RowSTQ},
    {{54}, &UMeasImgParamChangeHandler::RowLST},
    {{55}, &UMeasImgParamChangeHandler::RowLSTClear},
    {{56, 171, 173, 181}, &UMeasImgParamChangeHandler::RowAdjust},
    {{63}, &UMeasImgParamChangeHandler::RowKeenPFStart},
    {{64}, &UMeasImgParamChangeHandler::RowKeenPFRestFrame},
    {{65}, &UMeasImgParamChangeHandler::RowKeenPFValsalvaFrame},
    {{66, 67}, &UMeasImgParamChangeHandler::RowNothing},
    {{69}, &UMeasImgParamChangeHandler::RowKeenPFReset},
    {{88, 90, 91}, &UMeasImgParamChangeHandler::RowVolume},
    {{97}, &UMeasImgParamChangeHandler::RowBreastResult},
    {{98}, &UMeasImgParamChangeHandler::RowBreastResultView},
    {{107}, &UMeasImgParamChangeHandler::RowThyroidResult},
    {{108}, &UMeasImgParamChangeHandler::RowThyroidResultView},
    {{118}, &UMeasImgParamChangeHandler::RowMTimeScale},
    {{119}, &UMeasImgParamChangeHandler::RowMStartDepth},
    {{120}, &UMeasImgParamChangeHandler::RowMDepth},
    {{123}, &UMeasImgParamChangeHandler::RowDCalibrateAngle},
    {{124}, &UMeasImgParamChangeHandler::RowDBaseLine},
    {{125}, &UMeasImgParamChangeHandler::RowDTimeScale},
    {{126}, &UMeasImgParamChangeHandler::RowAutoCalcOnOff},
    {{127}, &UMeasImgParamChangeHandler::RowKeenVTIOnOff},
    {{128}, &UMeasImgParamChangeHandler::RowAutoCalcCycle},
    {{129}, &UMeasImgParamChangeHandler::RowAutoCalcLoop},
    {{130}, &UMeasImgParamChangeHandler::RowDVelocityScale},
    {{131}, &UMeasImgParamChangeHandler::RowDTraceArea},
    {{132, 133, 136, 137}, &UMeasImgParamChangeHandler::RowDTrace},
    {{134}, &UMeasImgParamChangeHandler::RowDSampleGate},
    {{143}, &UMeasImgParamChangeHandler::RowTVITimeScale},
    {{144, 150, 151, 152, 154, 157}, &UMeasImgParamChangeHandler::RowTVIBaseLine},
    {{176}, &UMeasImgParamChangeHandler::RowAdjustWithRelated},
    {{177}, &UMeasImgParamChangeHandler::RowRelatedAdjust},
    {{179}, &UMeasImgParamChangeHandler::RowQIMT},
    {{180}, &UMeasImgParamChangeHandler::RowQAS},
    {{182, 183, 184, 185, 186}, &UMeasImgParamChangeHandler::RowManagerNotice},
    {{188}, &UMeasImgParamChangeHandler::RowAutoFHR},
    {{190}, &UMeasImgParamChangeHandler::RowFinishRuler},
    {{214}, &UMeasImgParamChangeHandler::RowQACommand14},
    {{215}, &UMeasImgParamChangeHandler::RowQACommand13},
};

// Where a shear-wave sample of an exam mode is filed, by the source exam
// mode's name.
const UMeasImgParamChangeHandler::STQCategoryRow UMeasImgParamChangeHandler::s_aSTQCategories[] = {
    {"ADULT_ABD_EXAM", 1},   {"PED_ABD_EXAM", 1},     {"ABD_PENETR_EXAM", 1}, {"EM_FAST_EXAM", 12},
    {"THY_EXAM", 2},         {"BREAST_EXAM", 3},      {"MSK_EXAM", 5},        {"CAROTID_EXAM", 6},
    {"UP_EXT_ART_EXAM", 7},  {"LO_EXT_ART_EXAM", 8},  {"UP_EXT_VEI_EXAM", 9}, {"LO_EXT_VEI_EXAM", 10},
    {"PROSTATE_EXAM", 4},    {"GYN_EXAM", 14},        {"PELVIC_EXAM", 15},    {"SUPER_EXAM", 16},
    {"EM_SUPERFI_EXAM", 17}, {"EM_ABD_EXAM", 18},     {"EM_VASCU_EXAM", 19},  {"TESTICLE_EXAM", 20},
};

// --- messages ------------------------------------------------------------------------------

long long UMeasImgParamChangeHandler::Deliver(Delivery e_how, int n_receiver, int n_message, short n_wparam,
                                              long long n_lparam)
{
    UObject sender(nullptr, 0);
    switch (e_how)
    {
    case Delivery::Send:
        return sender.SendSyncMessage(n_receiver, n_message, n_wparam, n_lparam);
    case Delivery::Post:
        sender.PostMessage(n_receiver, n_message, n_wparam, n_lparam);
        // A posted message has no reply to hand back, so 0 merely fills the return value.
        return 0;
    // The receiver id plays no part in a publication; Publish passes 0 for it.
    case Delivery::Publish:
        return sender.PublishMessage(n_message, n_wparam, n_lparam);
    }
    return 0;
}

// Hands back the receiver's reply, which callers read as an address, a state or a count. The
// wparam is a short, so a wider value such as an address has to go into lparam.
long long UMeasImgParamChangeHandler::Send(int n_receiver, int n_message, short n_wparam, long long n_lparam)
{
    return Deliver(Delivery::Send, n_receiver, n_message, n_wparam, n_lparam);
}

// Do not pass the address of a local variable through lparam here: the message may be handled
// after the local is gone. The callers in this class post plain numbers.
void UMeasImgParamChangeHandler::Post(int n_receiver, int n_message, short n_wparam, long long n_lparam)
{
    Deliver(Delivery::Post, n_receiver, n_message, n_wparam, n_lparam);
}

void UMeasImgParamChangeHandler::Publish(int n_message, short n_wparam, long long n_lparam)
{
    Deliver(Delivery::Publish, 0, n_message, n_wparam, n_lparam);
}

// Passes the address of the caller's id and makes no copy. Because the message is sent and not
// posted, the id has to stay valid just for the length of the call.
long long UMeasImgParamChangeHandler::SendImage(int n_receiver, int n_message, short n_wparam, const UGUID& img)
{
    return Deliver(Delivery::Send, n_receiver, n_message, n_wparam, AddressOf(&img));
}

void UMeasImgParamChangeHandler::PublishImage(int n_message, const UGUID& img)
{
    Deliver(Delivery::Publish, 0, n_message, 0, AddressOf(&img));
}

// --- building blocks ------------------------------------------------------------------------

UMeasImgInterface* UMeasImgParamChangeHandler::ImgInterface()
{
    // May be null, and callers test for that. The pointer is asked for again in each procedure and
    // not stored.
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

// Without an image interface the answer is -1, which equals none of the types compared here, so
// type checks fail and their steps are skipped.
int UMeasImgParamChangeHandler::TypeOf(const UGUID& img)
{
    UMeasImgInterface* p_img = ImgInterface();
    return p_img != nullptr ? static_cast<int>(p_img->GetImgType(img)) : -1;
}

// Asks the layer for its own address by message and turns the integer reply back into a pointer. A
// reply of 0 trips the assertion; where execution goes on after that, the caller gets null, which
// WithLayer and FindMeasView test for.
UMeasLayer* UMeasImgParamChangeHandler::GetMeasLayer() const
{
    auto* p_meas_layer =
        reinterpret_cast<UMeasLayer*>(static_cast<std::intptr_t>(Send(s_nMeasLayerId, kMsgLayerAddress)));
    ZUF_ASSERT(p_meas_layer);
    return p_meas_layer;
}

// Does nothing if there is no layer. The step has run by the time this returns, so the callers'
// lambdas may capture locals by reference; StoreQIMTData gets its results out that way.
template <typename Step> void UMeasImgParamChangeHandler::WithLayer(Step step) const
{
    if (UMeasLayer* p_layer = GetMeasLayer())
        step(p_layer);
}

// With b_zuvavir_only set, an image of another type is turned away before the overlay manager is
// asked. The cycle, loop and velocity scale rows pass false, so there having an overlay is enough.
// An image without one is skipped; this method does not create it.
template <typename Step>
void UMeasImgParamChangeHandler::WithOverlay(const UGUID& img, bool b_zuvavir_only, Step step) const
{
    if (b_zuvavir_only && TypeOf(img) != kTypeZuvavir)
        return;
    if (URulerAutoCalc* p_overlay = UMeasAutoCalcMng::GetInstance()->GetAutoCalcRuler(img))
        step(p_overlay);
}

// Null means either that there is no layer or that the layer has no view for the image; callers
// treat both alike.
UMeasView* UMeasImgParamChangeHandler::FindMeasView(const UGUID& img) const
{
    UMeasLayer* p_layer = GetMeasLayer();
    return p_layer != nullptr ? p_layer->FindMatchedMeasView(img) : nullptr;
}

// If the image has no view, the layer is asked to prepare its views and the search is made once
// more; if that finds nothing, no overlay is added. The request has to be sent, since with a
// posted one the second search would run too early.
void UMeasImgParamChangeHandler::AttachAutoCalcOverlay(const UGUID& img) const
{
    UMeasView* p_view = FindMeasView(img);
    if (p_view == nullptr)
    {
        Send(s_nMeasLayerId, kMsgPrepareViews);
        p_view = FindMeasView(img);
        if (p_view == nullptr)
            return;
    }
    UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(img, p_view);
    // The layer is raised first and the view after it, so the view is the last to be brought to
    // the top.
    WithLayer([](UMeasLayer* p_layer) { p_layer->PopToTop(); });
    p_view->PopToTop();
}

// Key 0 holds the FLC answer and key 1 the PF answer for this one image. SendGlobalSupport uses
// the same message, keys and wparam for its answers, so nothing in the message tells the two
// apart.
void UMeasImgParamChangeHandler::SendFLCPFSupport(const UGUID& img) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    std::map<int, bool> support;
    support[0] = p_img->IsSupportedFLC(img);
    support[1] = p_img->IsSupportedPF(img);
    // The map lives on this stack frame and is passed by address, so it has to be handled before
    // the function returns. Posting it would hand over an address that no longer holds a map.
    Send(s_nMeasManagerId, kMsgFLCPFSupport, 0, AddressOf(&support));
}

// Asks whether supported images exist at all, where SendFLCPFSupport asks about a given one. The
// image switch row and the bound row use it.
void UMeasImgParamChangeHandler::SendGlobalSupport() const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    std::map<int, bool> support;
    support[0] = p_img->HasSupportedFLCImg();
    support[1] = p_img->HasSupportedPFImg();
    Send(s_nMeasManagerId, kMsgFLCPFSupport, 0, AddressOf(&support));
}

// Types 4 and 7 lead to the notice, other types and a missing interface do not. The message
// carries no image id.
void UMeasImgParamChangeHandler::SendTypeNotice(const UGUID& img) const
{
    const int n_type = TypeOf(img);
    if (n_type == 4 || n_type == 7)
        Send(s_nTypeNoticeReceiverId, kMsgTypeNotice);
}

// n_lparam is 1 for kind 50 and 0 for the other strain updates. While elastography is off the
// manager hears nothing.
void UMeasImgParamChangeHandler::UpdateElastoStrain(long long n_lparam) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img != nullptr && p_img->IsElastoOn())
        Send(s_nMeasManagerId, kMsgElastoStrain, 0, n_lparam);
}

// Reaches the related images of type 0 and passes over the others. The image itself gets no call
// unless it is in its own list, which is why RowAdjustWithRelated tells the layer about it
// separately.
void UMeasImgParamChangeHandler::AdjustRelatedBImages(const UGUID& img) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    std::vector<UGUID> vec_related;
    p_img->GetRelativeImgList(img, vec_related);
    for (const UGUID& related : vec_related)
    {
        if (TypeOf(related) == kTypeB)
            WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImgAdjusted(related); });
    }
}

// --- procedures -------------------------------------------------------------------------------

void UMeasImgParamChangeHandler::HandleImageShown(const UGUID& img) const
{
    PublishImage(kPubImageShown, img);
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageShow(img, false); });
    UMeasImgInterface* p_img = ImgInterface();
    // Comes after the layer's OnImageShow, because an overlay needs a view to be attached to, and
    // before WithOverlay, so that an overlay added here gets the same notice as one that existed
    // already.
    if (p_img != nullptr && TypeOf(img) == kTypeZuvavir && (p_img->IsAutoCalcON(img) || p_img->IsKeenVTION(img)))
        AttachAutoCalcOverlay(img);
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgAddedOrShowChanged(); });
    SendFLCPFSupport(img);
}

// Reached from the first pass of a batch, before the rows run, for kinds 20, 21 and 89. Besides
// the layer and the overlay, the mass receiver gets the image with wparam 0, the value the breast
// rows use, and then a KeenPF reset.
void UMeasImgParamChangeHandler::HandleImageHidden(const UGUID& img) const
{
    PublishImage(kPubImageHidden, img);
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageHide(img); });
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgDestroyedOrHideChanged(); });
    SendTypeNotice(img);
    SendImage(s_nMassReceiverId, kMsgMassResult, 0, img);
    Send(s_nMassReceiverId, kMsgKeenPFReset);
}

void UMeasImgParamChangeHandler::HandleBoundChange(const UGUID& img) const
{
    PublishImage(kPubImageBound, img);
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageBoundChanged(img); });
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgBoundRectChanged(); });
    SendTypeNotice(img);
}

void UMeasImgParamChangeHandler::HandleActiveChange(const UGUID& img) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImgActiveChanged(img); });
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgActiveStatusChanged(); });
    // In dual image mode, activating an image can change the elastography type in force. If the
    // image has type 1 and the current type is 2, the same two publications go out as in
    // RowElastoType; equal types stay silent.
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img != nullptr && p_img->IsSWEIDualImageMode() && p_img->IsElastoOn(img) &&
        p_img->GetSWEIElasType(img) != p_img->GetSWEIElasType())
    {
        Publish(kPubElastoTypeChanged);
        Publish(kPubElastoTypeFollow, 0, 1);
    }
}

// The new overlay is told of the frame here because HandleFrameChange looked for existing overlays
// before this one was added.
void UMeasImgParamChangeHandler::AddOverlayForFrame(const UGUID& img, UMeasView* p_view) const
{
    if (URulerAutoCalc* p_added = UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(img, p_view))
        p_added->OnDImgFrameChanged();
}

// Publishes the frame, and stops with a second publication if measurement cannot be entered.
// Otherwise the layer is told and the type decides the rest: type 0 reports its KeenPF frame
// state, type 2 refreshes or gains its overlay, and types 1, 2 and 6 have their view matched to
// the image's bound. Type 2 goes through both of the last steps, in that order.
void UMeasImgParamChangeHandler::HandleFrameChange(const UGUID& img) const
{
    PublishImage(kPubImageFrame, img);
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || !p_img->CanEnterMeas())
    {
        PublishImage(kPubFrameNotMeasurable, img);
        return;
    }
    // The state must be exactly 1 here, while RowElastoType accepts everything but 0. The scope is
    // adjusted before the layer takes up the new frame.
    if (Send(s_nMeasManagerId, kMsgMeasState) == 1)
        UMeasParamMng::GetInstance()->AdjustPWScopeOnEnterMeas();
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageFrameChanged(img); });

    const int n_type = TypeOf(img);
    if (n_type == kTypeB)
    {
        const int n_rest = p_img->GetKeenPFRestFrmNo(img);
        const int n_valsalva = p_img->GetKeenPFValsalvaFrmNo(img);
        // A frame number below 0 counts as none, and one of the two is enough to send the state.
        // With rest frame 12, Valsalva frame -1 and the image in its rest state, the message
        // carries wparam 1 and lparam 0.
        if (n_rest >= 0 || n_valsalva >= 0)
        {
            const bool b_rest = p_img->IsKeenPFRestFrmState(img);
            const bool b_valsalva = p_img->IsKeenPFValsFrmState(img);
            // A background application has no loop turn before the next
            // frame: it is told at once.
            if (UMeasConfig::Instance()->IsBackApp())
                Send(s_nMassReceiverId, kMsgKeenPFFrame, b_rest ? 1 : 0, b_valsalva ? 1 : 0);
            else
                Post(s_nMassReceiverId, kMsgKeenPFFrame, b_rest ? 1 : 0, b_valsalva ? 1 : 0);
        }
    }
    if (n_type == kTypeZuvavir)
    {
        // Fetched before an overlay can be added below: an existing one is told here and a new one
        // in AddOverlayForFrame, so neither hears of the frame twice.
        URulerAutoCalc* p_overlay = UMeasAutoCalcMng::GetInstance()->GetAutoCalcRuler(img);
        if (p_overlay != nullptr)
            p_overlay->OnDImgFrameChanged();
        const URect bound = p_img->GetImgBoundRect(img);
        // An image of no width is not on screen: it gets no overlay.
        if (bound.Right() - bound.Left() > 0 && p_overlay == nullptr &&
            (p_img->IsAutoCalcON(img) || p_img->IsKeenVTION(img)))
        {
            if (UMeasView* p_view = FindMeasView(img))
            {
                AddOverlayForFrame(img, p_view);
            }
            else
            {
                // With no view yet, the layer is made to show the image and the search is
                // repeated. If there is still no view, the overlay is left out.
                WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageShow(img, true); });
                if (UMeasView* p_shown = FindMeasView(img))
                    AddOverlayForFrame(img, p_shown);
            }
        }
    }
    if (n_type == 1 || n_type == kTypeZuvavir || n_type == 6)
    {
        // Brings the view into line with the image. A bound running from 100 to 100 has no width,
        // so the view is hidden. With one from 100 to 500, the layer is told if the view's
        // rectangle differs, or shows the image if it has no view; equal rectangles cause no call.
        const URect bound = p_img->GetImgBoundRect(img);
        if (bound.Right() == bound.Left())
        {
            WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageHide(img); });
        }
        else if (UMeasView* p_view = FindMeasView(img))
        {
            if (p_view->GetBoundRect() != bound)
                WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageBoundChanged(img); });
        }
        else
        {
            WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageShow(img, false); });
        }
    }
}

// Kind 7 refreshes the type 2 images of the global list, not just the image that reported it.
// HandleImageShown publishes the addresses of ids held in vec_images, and these end with this
// function.
void UMeasImgParamChangeHandler::RefreshZuvavirImages() const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    std::vector<UGUID> vec_images;
    p_img->GetGlobalImgList(vec_images);
    for (const UGUID& image : vec_images)
    {
        if (TypeOf(image) == kTypeZuvavir)
            HandleImageShown(image);
    }
}

// Needs an exact, case-sensitive match; an unlisted name gives -1, and StoreSTQGroups then stores
// nothing. Names may share a category: ADULT_ABD_EXAM, PED_ABD_EXAM and ABD_PENETR_EXAM give 1, so
// their samples are filed together.
int32_t UMeasImgParamChangeHandler::STQExamCategory(const std::string& str_source_exam_mode)
{
    for (const STQCategoryRow& row : s_aSTQCategories)
    {
        if (str_source_exam_mode == row.szSourceExamMode)
            return row.nCategory;
    }
    return -1;
}

// Files the groups under the indices 0 to s_nSTQSlots - 1 of the current store. Without an image
// interface, data, a listed exam mode or a store it returns early, and then no notice is posted
// either. The flag is also handed to GetSTQData, so it can bear on which groups come back and not
// just on the notice.
void UMeasImgParamChangeHandler::StoreSTQGroups(const UGUID& img, bool b_with_notice) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    std::vector<UElasSpcMeasGroupData> vec_groups;
    if (!p_img->GetSTQData(img, vec_groups, b_with_notice) || vec_groups.empty())
        return;
    UExamModeProvider provider;
    UExamModeDef exam_mode;
    provider.GetCurExamMode(exam_mode);
    const int32_t n_category = STQExamCategory(exam_mode.GetSourceExamMode());
    if (n_category < 0)
        return;
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return;

    // The kept samples are looked up by the category and lesion of the first group, and the slots
    // found are used for the whole set.
    const UElasSpcMeasGroupData& first = vec_groups.front();
    std::vector<UElasSpcMeasItemData> vec_kept;
    p_store->GetElasSpcRptDataById(static_cast<ElasReportDataType>(first.m_nCategory), 1, n_category,
                                   first.m_nLesion, -1, vec_kept);
    // The same indices are held twice: the vector keeps the store's order for overwriting, the set
    // answers whether an index is taken.
    std::vector<int32_t> vec_used;
    std::set<int32_t> used;
    for (const UElasSpcMeasItemData& item : vec_kept)
    {
        vec_used.push_back(item.DataNo);
        used.insert(item.DataNo);
    }
    // Free indices first; only when they run out are the kept samples
    // overwritten, oldest in the store's order first.
    std::vector<int32_t> vec_free;
    for (int32_t n_index = 0; n_index < s_nSTQSlots; ++n_index)
    {
        if (used.count(n_index) == 0)
            vec_free.push_back(n_index);
    }
    // Suppose there were 5 slots, with 2 and 0 kept in that order, and 4 new groups. The free list
    // is 1, 3, 4, which is too short, so 2 and 0 are appended. The groups then go to 1, 3, 4 and
    // 2, and the sample in slot 0 survives.
    if (vec_free.size() < vec_groups.size())
        vec_free.insert(vec_free.end(), vec_used.begin(), vec_used.end());

    bool b_saved = true;
    // Ends at the smallest of the three limits, so groups beyond the slots are not stored. Each
    // round works on a copy, into which the exam category and the slot number are written.
    for (size_t j = 0; j < static_cast<size_t>(s_nSTQSlots) && j < vec_free.size() && j < vec_groups.size(); ++j)
    {
        UElasSpcMeasGroupData group = vec_groups[j];
        group.m_nModeType = n_category;
        group.m_nDataNo = vec_free[j];
        // The first failure ends the loop. Groups saved before it stay in the store, and the
        // notice carries 0.
        if (!p_store->SaveSTQGroupData(group))
        {
            b_saved = false;
            break;
        }
    }
    if (b_with_notice)
        Post(s_nSTQNoticeReceiverId, kMsgSTQStored, b_saved ? 1 : 0);
}

namespace
{
// The samples the image side says it wrote, as floats: never more than the
// buffer holds, none for a count that is not above 0.
std::vector<float> FirstSamples(const double* p_samples, int n_count)
{
    // A count of -3 becomes 0 and gives an empty vector; one above s_nResultSamples is cut to that
    // size, so the loop stays within the array. The values are narrowed from double to float for
    // the store.
    const int n_taken = std::clamp(n_count, 0, UMeasImgParamChangeHandler::s_nResultSamples);
    std::vector<float> vec_values;
    vec_values.reserve(static_cast<size_t>(n_taken));
    for (int i = 0; i < n_taken; ++i)
        vec_values.push_back(static_cast<float>(p_samples[i]));
    return vec_values;
}
} // namespace

// The two series are fetched and saved independently, so one is stored even if the other has no
// result. If both are missing, the function ends before the store is looked up.
void UMeasImgParamChangeHandler::StoreQASData(const UGUID& img) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    bool b_location = false;
    p_img->GetBImgQASLocation(img, b_location);
    // Each series gets the whole buffer: a short first series must not
    // cut the second.
    double a_disp[s_nResultSamples] = {};
    double a_diam[s_nResultSamples] = {};
    // The counts go in as the room in the buffers and come back as the number of samples reported,
    // which FirstSamples clamps again before reading.
    int n_disp_count = s_nResultSamples;
    int n_diam_count = s_nResultSamples;
    double d_disp_mean = 0.0;
    double d_disp_sd = 0.0;
    double d_diam_mean = 0.0;
    double d_diam_sd = 0.0;
    const bool b_disp = p_img->GetBImgQASDispResult(img, d_disp_mean, d_disp_sd, a_disp, n_disp_count);
    const bool b_diam = p_img->GetBImgQASDiamResult(img, d_diam_mean, d_diam_sd, a_diam, n_diam_count);
    if (!b_disp && !b_diam)
        return;
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return;
    const auto f_length = static_cast<float>(p_img->GetBImgQASROILength(img));
    UMeasQualifier qualifier;
    // True is stored as 1 and false as 2. The flag starts as false, so 2 is also the value when
    // the image side leaves it untouched.
    qualifier.SetValueByCategory(QUAL_LOC, b_location ? 1 : 2);
    if (b_disp)
        p_store->SaveQASDispData(&qualifier, FirstSamples(a_disp, n_disp_count), static_cast<float>(d_disp_mean),
                                 static_cast<float>(d_disp_sd), f_length, 0);
    if (b_diam)
        p_store->SaveQASDiameterData(&qualifier, FirstSamples(a_diam, n_diam_count), static_cast<float>(d_diam_mean),
                                     static_cast<float>(d_diam_sd), f_length, 0);
}

// The result comes from the layer and not from the image interface, through locals the lambda
// captures by reference. If there is no layer, b_found stays false and the function ends as it
// does for a missing result. Side 0 is stored as Loc=Left, other values as Loc=Right.
void UMeasImgParamChangeHandler::StoreQIMTData(const UGUID& img) const
{
    double d_QIMT_array[s_nResultSamples] = {};
    int n_array_num = s_nResultSamples;
    int n_side = -1;
    double d_mean = 0.0;
    double d_sd = 0.0;
    double d_roi_length = 0.0;
    bool b_found = false;
    WithLayer([&](UMeasLayer* p_layer) {
        b_found =
            p_layer->GetBImgQIMTMeasResult(img, d_mean, d_sd, d_QIMT_array, n_array_num, n_side, d_roi_length);
    });
    if (!b_found)
        return;
    if (n_array_num <= 0)
        UException::Assert("d_QIMT_array && n_array_num >0", "", __FILE__, __LINE__);
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return;
    p_store->SaveQIMTData(n_side != 0 ? "Loc=Right" : "Loc=Left", FirstSamples(d_QIMT_array, n_array_num),
                          static_cast<float>(d_mean), static_cast<float>(d_sd), static_cast<float>(d_roi_length));
}

// Saves the result rows one by one and then the attenuation parameter, which is read from
// m_nLesion: 6300 there is stored as 0.63. A table without a value saves neither.
void UMeasImgParamChangeHandler::StoreLSTData(const UGUID& img) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
        return;
    UElasRptTableData table;
    p_img->GetElasLSTData(img, table);
    if (!table.HasValue())
        return;
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return;
    for (const UElasRptResultData& result : table.m_vResults)
        p_store->SaveLSTResultData(&result);
    // The table carries the attenuation parameter in units of 1/10000.
    p_store->SaveLSTTovraParam(table.m_nAttenuationMode, static_cast<float>(table.m_nLesion) / 10000.0f);
}

// Searches the table from the top and runs the first row that lists the kind. Kind 121, for
// example, is the fourth entry of the row that starts with 22 and calls RowShow. Kinds such as 1,
// 10 or 39, which the batch handler deals with itself, have no row and give false.
bool UMeasImgParamChangeHandler::HandleKind(const UGUID& img, AppInterestedImgChange e_kind, BatchState& state) const
{
    for (const KindRow& row : s_aKindRows)
    {
        for (const int32_t n_kind : row.aKinds)
        {
            // Shorter kind lists are filled up with 0, so the first 0 ends the list. It follows
            // that kind 0 cannot be given a row.
            if (n_kind == 0)
                break;
            if (n_kind == static_cast<int32_t>(e_kind))
            {
                (this->*row.pProc)(img, state);
                return true;
            }
        }
    }
    return false;
}

// --- the rows of the main pass ---------------------------------------------------------------

void UMeasImgParamChangeHandler::RowClearScreen(const UGUID&, BatchState&) const
{
    // The qualifiers are held in more than one place, so the same reset goes to the manager and to
    // both windows. Leaving one out would let it keep its old qualifiers.
    Send(s_nMeasManagerId, kMsgClearScreen);
    Send(s_nMeasManagerId, kMsgResetQualifiers);
    Send(s_nBreastMassWindowId, kMsgResetQualifiers);
    Send(s_nThyroidRadarWindowId, kMsgResetQualifiers);
}

void UMeasImgParamChangeHandler::RowImgSwitch(const UGUID& img, BatchState&) const
{
    // Sent before the active change is handled, so the manager has the new support answers by the
    // time the layer reacts.
    SendGlobalSupport();
    HandleActiveChange(img);
    Send(s_nMassReceiverId, kMsgKeenPFReset);
}

void UMeasImgParamChangeHandler::RowFrame(const UGUID& img, BatchState&) const { HandleFrameChange(img); }

void UMeasImgParamChangeHandler::RowActive(const UGUID& img, BatchState&) const { HandleActiveChange(img); }

void UMeasImgParamChangeHandler::RowShow(const UGUID& img, BatchState&) const { HandleImageShown(img); }

void UMeasImgParamChangeHandler::RowBound(const UGUID& img, BatchState&) const
{
    HandleBoundChange(img);
    SendGlobalSupport();
}

void UMeasImgParamChangeHandler::RowDistanceScale(const UGUID& img, BatchState&) const
{
    // For kinds 33 and 117 the batch handler has already sent the message that clears the active
    // ruler; kind 25 by itself does not cause that.
    PublishImage(kPubDistanceScale, img);
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImgDistanceScaleChanged(img); });
    SendTypeNotice(img);
}

void UMeasImgParamChangeHandler::RowContent(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImgContentChanged(img); });
}

void UMeasImgParamChangeHandler::RowHRev(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageHRevChanged(img); });
}

void UMeasImgParamChangeHandler::RowVRev(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImageVRevChanged(img); });
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgVRevChanged(); });
}

void UMeasImgParamChangeHandler::RowRotation(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnBImgRotation(img); });
}

void UMeasImgParamChangeHandler::RowHOffset(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnBImgHOffset(img); });
}

void UMeasImgParamChangeHandler::RowVOffset(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnBImgVOffset(img); });
}

void UMeasImgParamChangeHandler::RowShape(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnBImgShapeChanged(img); });
}

void UMeasImgParamChangeHandler::RowDepth(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnBImgDepthChanged(img); });
}

void UMeasImgParamChangeHandler::RowTrapezium(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnBImgTrapeziumChanged(img); });
}

void UMeasImgParamChangeHandler::RowColourSpeedScope(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnBCImgSpeedScopeChanged(img); });
}

void UMeasImgParamChangeHandler::RowPrepareViews(const UGUID&, BatchState&) const
{
    // The message is the one AttachAutoCalcOverlay sends when an image has no view.
    Send(s_nMeasLayerId, kMsgPrepareViews);
}

void UMeasImgParamChangeHandler::RowElastoMap(const UGUID&, BatchState&) const { Send(s_nMeasLayerId, kMsgElastoMap); }

void UMeasImgParamChangeHandler::RowElastoFrame(const UGUID& img, BatchState& state) const
{
    // Several images can report kind 43 in one batch, but the update names no image, so one is
    // enough. A real-time image returns without setting the flag, which leaves the update open to
    // a later image that is not real-time.
    if (state.bElastoFrameDone)
        return;
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || p_img->IsImgRealTime(img))
        return;
    UpdateElastoStrain(0);
    state.bElastoFrameDone = true;
}

void UMeasImgParamChangeHandler::RowElastoStrain(const UGUID&, BatchState&) const { UpdateElastoStrain(0); }

void UMeasImgParamChangeHandler::RowElastoParam(const UGUID&, BatchState&) const
{
    UpdateElastoStrain(0);
    Send(s_nMeasLayerId, kMsgElastoMap);
}

// The strain and the map are brought up to date before the type change is published, so
// subscribers that read them find current values. The menu message goes out last, and not at all
// if the manager reports state 0.
void UMeasImgParamChangeHandler::RowElastoType(const UGUID&, BatchState&) const
{
    UpdateElastoStrain(0);
    Send(s_nMeasLayerId, kMsgElastoMap);
    Publish(kPubElastoTypeChanged);
    Publish(kPubElastoTypeFollow, 0, 1);
    if (Send(s_nMeasManagerId, kMsgMeasState) != 0)
        Send(s_nMeasManagerId, kMsgStudyMenus);
}

// The lparam of 1 is what sets this apart from the ordinary strain update in RowElastoStrain.
void UMeasImgParamChangeHandler::RowElastoStrainReset(const UGUID&, BatchState&) const { UpdateElastoStrain(1); }

void UMeasImgParamChangeHandler::RowSTQNotified(const UGUID& img, BatchState&) const { StoreSTQGroups(img, true); }

void UMeasImgParamChangeHandler::RowSTQ(const UGUID& img, BatchState&) const { StoreSTQGroups(img, false); }

void UMeasImgParamChangeHandler::RowLST(const UGUID& img, BatchState&) const { StoreLSTData(img); }

// The store is cleared first, so the layer no longer finds the old data there when it hears of the
// adjustment. Without a store the layer is still told.
void UMeasImgParamChangeHandler::RowLSTClear(const UGUID& img, BatchState&) const
{
    if (UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB())
        p_store->ClearAllLSTData();
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImgAdjusted(img); });
}

void UMeasImgParamChangeHandler::RowAdjust(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImgAdjusted(img); });
}

void UMeasImgParamChangeHandler::RowKeenPFStart(const UGUID&, BatchState&) const
{
    Send(s_nMassReceiverId, kMsgKeenPFStart);
}

// An lparam of 0 means the rest frame here, and RowKeenPFValsalvaFrame sends 1 under the same
// message. The second message follows if the image is in its rest state now; it is posted, so the
// receiver has dealt with the sent one first.
void UMeasImgParamChangeHandler::RowKeenPFRestFrame(const UGUID& img, BatchState&) const
{
    Send(s_nMassReceiverId, kMsgKeenPFRestValsalva);
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img != nullptr && p_img->IsKeenPFRestFrmState(img))
        Post(s_nMassReceiverId, kMsgKeenPFFrameState, 4);
}

void UMeasImgParamChangeHandler::RowKeenPFValsalvaFrame(const UGUID& img, BatchState&) const
{
    Send(s_nMassReceiverId, kMsgKeenPFRestValsalva, 0, 1);
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img != nullptr && p_img->IsKeenPFValsFrmState(img))
        Post(s_nMassReceiverId, kMsgKeenPFFrameState, 4);
}

// These kinds are told to measurement for completeness; nothing follows
// from them.
void UMeasImgParamChangeHandler::RowNothing(const UGUID&, BatchState&) const {}

void UMeasImgParamChangeHandler::RowKeenPFReset(const UGUID&, BatchState&) const
{
    Send(s_nMassReceiverId, kMsgKeenPFReset);
}

void UMeasImgParamChangeHandler::RowVolume(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnVolumeImgParamChanged(img); });
    SendTypeNotice(img);
}

// The wparam tells the two result kinds apart: 0 for breast, 1 for thyroid. The two view rows use
// the same values.
void UMeasImgParamChangeHandler::RowBreastResult(const UGUID& img, BatchState&) const
{
    SendImage(s_nMassReceiverId, kMsgMassResult, 0, img);
}

void UMeasImgParamChangeHandler::RowBreastResultView(const UGUID& img, BatchState&) const
{
    // Sent ahead of the image, so the layer has finished with its result view before the mass
    // receiver starts on the result.
    Send(s_nMeasLayerId, kMsgPrepareResultView);
    SendImage(s_nMassReceiverId, kMsgMassResultView, 0, img);
}

void UMeasImgParamChangeHandler::RowThyroidResult(const UGUID& img, BatchState&) const
{
    SendImage(s_nMassReceiverId, kMsgMassResult, 1, img);
}

void UMeasImgParamChangeHandler::RowThyroidResultView(const UGUID& img, BatchState&) const
{
    Send(s_nMeasLayerId, kMsgPrepareResultView);
    SendImage(s_nMassReceiverId, kMsgMassResultView, 1, img);
}

void UMeasImgParamChangeHandler::RowMTimeScale(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnMImgTimeScaleChanged(img); });
}

void UMeasImgParamChangeHandler::RowMStartDepth(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnMImgStartDepthChanged(img); });
}

void UMeasImgParamChangeHandler::RowMDepth(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnMImgDepthChanged(img); });
}

void UMeasImgParamChangeHandler::RowDCalibrateAngle(const UGUID& img, BatchState&) const
{
    // The layer is told before the overlay, as in the other rows that inform both.
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnDImgCalibrateAngleChanged(img); });
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgCalibrateAngleChanged(); });
}

void UMeasImgParamChangeHandler::RowDBaseLine(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnDImgBaseLinePosChanged(img); });
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgBaseLinePosChanged(); });
}

void UMeasImgParamChangeHandler::RowDTimeScale(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnDImgTimeScaleChanged(img); });
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgTimeScaleChanged(); });
}

// Acts if the calculation is now on; when it was switched off, nothing is done here. The VTI
// overlay is cleared before the new one is attached, so that the two do not stand side by side.
// The closing notice is not tied to type 2: an overlay found for the image is enough.
void UMeasImgParamChangeHandler::RowAutoCalcOnOff(const UGUID& img, BatchState&) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || !p_img->IsAutoCalcON(img))
        return;
    UMeasAutoCalcMng* p_overlays = UMeasAutoCalcMng::GetInstance();
    // The automatic VTI overlay gives way to the plain calculation.
    p_overlays->ClearKeenVTIRuler();
    if (TypeOf(img) == kTypeZuvavir)
        AttachAutoCalcOverlay(img);
    if (URulerAutoCalc* p_overlay = p_overlays->GetOnlyAutoCalcRuler(img))
        p_overlay->OnDImgAutoCalcOnOffChanged();
}

// Mirrors RowAutoCalcOnOff with the roles exchanged: the plain overlay is cleared and the lookup
// asks for the VTI one. A change in one of the two usually needs its counterpart in the other.
void UMeasImgParamChangeHandler::RowKeenVTIOnOff(const UGUID& img, BatchState&) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || !p_img->IsKeenVTION(img))
        return;
    UMeasAutoCalcMng* p_overlays = UMeasAutoCalcMng::GetInstance();
    // The plain calculation gives way to the automatic VTI overlay.
    p_overlays->ClearAutoCalcRuler();
    if (TypeOf(img) == kTypeZuvavir)
        AttachAutoCalcOverlay(img);
    if (URulerAutoCalc* p_overlay = p_overlays->GetKeenVTIRuler(img))
        p_overlay->OnDImgAutoCalcOnOffChanged();
}

void UMeasImgParamChangeHandler::RowAutoCalcCycle(const UGUID& img, BatchState&) const
{
    // The false leaves out the type check, so an overlay is told whatever the image's type; the
    // layer is not involved.
    WithOverlay(img, false, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgAutoCalcCycleChanged(); });
}

void UMeasImgParamChangeHandler::RowAutoCalcLoop(const UGUID& img, BatchState&) const
{
    WithOverlay(img, false, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgAutoCalcLoopChanged(); });
}

// Unlike the time scale and base line rows, this one tells the overlay without checking for type
// 2.
void UMeasImgParamChangeHandler::RowDVelocityScale(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnDImgVelocityScaleChanged(img); });
    WithOverlay(img, false, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgVelocityScaleChanged(); });
}

void UMeasImgParamChangeHandler::RowDTraceArea(const UGUID& img, BatchState&) const
{
    // The layer gets no call for a trace area or a trace, just the overlay of a type 2 image.
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgTraceAreaChanged(); });
}

void UMeasImgParamChangeHandler::RowDTrace(const UGUID& img, BatchState&) const
{
    WithOverlay(img, true, [](URulerAutoCalc* p_overlay) { p_overlay->OnDImgTraceChanged(); });
}

void UMeasImgParamChangeHandler::RowDSampleGate(const UGUID& img, BatchState&) const
{
    // Here it is the other way round: the layer is told of the sample gate and the overlay is not.
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnDImgSampleGateChanged(img); });
}

void UMeasImgParamChangeHandler::RowTVITimeScale(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnTVIImgTimeScaleChanged(img); });
}

// Kinds 150, 151, 152, 154 and 157 arrive here as well as 144, so the layer cannot tell them from
// a base line change.
void UMeasImgParamChangeHandler::RowTVIBaseLine(const UGUID& img, BatchState&) const
{
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnTVIImgBaseLinePosChanged(img); });
}

void UMeasImgParamChangeHandler::RowAdjustWithRelated(const UGUID& img, BatchState&) const
{
    // The image needs its own call, because the next step reaches its related type 0 images. Kind
    // 177 runs that next step alone.
    WithLayer([&](UMeasLayer* p_layer) { p_layer->OnImgAdjusted(img); });
    AdjustRelatedBImages(img);
}

void UMeasImgParamChangeHandler::RowRelatedAdjust(const UGUID& img, BatchState&) const { AdjustRelatedBImages(img); }

void UMeasImgParamChangeHandler::RowQIMT(const UGUID& img, BatchState&) const { StoreQIMTData(img); }

void UMeasImgParamChangeHandler::RowQAS(const UGUID& img, BatchState&) const { StoreQASData(img); }

// Kinds 182 to 186 end in the same message without arguments, so the manager cannot tell from it
// which one occurred.
void UMeasImgParamChangeHandler::RowManagerNotice(const UGUID&, BatchState&) const
{
    Send(s_nMeasManagerId, kMsgManagerNotice);
}

// Posts while the image side is frozen and the switch is on. The local starts as false, so a state
// that is not filled in counts as off.
void UMeasImgParamChangeHandler::RowAutoFHR(const UGUID&, BatchState&) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || !p_img->IsImgFrozen())
        return;
    bool b_on = false;
    p_img->GetAutoFHRSwitchState(b_on);
    if (b_on)
        Post(s_nMeasManagerId, kMsgAutoFHR);
}

void UMeasImgParamChangeHandler::RowFinishRuler(const UGUID&, BatchState&) const
{
    // Both messages are sent, so the layer has finished its rulers before the manager turns to the
    // menus.
    Send(s_nMeasLayerId, kMsgFinishRulers);
    Send(s_nMeasManagerId, kMsgStudyMenus);
}

void UMeasImgParamChangeHandler::RowQACommand14(const UGUID&, BatchState&) const
{
    // Kind 214 sends command 14 and kind 215 sends 13. The pairing is fixed by the table and does
    // not rise with the kind, so the two rows must not be merged by arithmetic on it.
    Send(s_nQAProcessorId, kMsgQACommand, 14);
}

void UMeasImgParamChangeHandler::RowQACommand13(const UGUID&, BatchState&) const
{
    Send(s_nQAProcessorId, kMsgQACommand, 13);
}
