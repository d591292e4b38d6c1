/*
 * Keeps the measurement views in step with the displayed images and routes ruler commands to them.
 * Synchronous messages enter at HandleSyncMessage, which tries its own cases, then the ruler,
 * result view, automatic EF and shadow handlers, and last UObject. Image notifications find their
 * view by image id and pass on values read from the image interface. AdjustMeasView decides
 * whether a merged view and an anatomy M view lie over the plain views. CreateRuler picks a view,
 * raises it, places the cursor and starts the ruler. Slots of m_apMeasView may be null, and rulers
 * are looked up in the list UMeasView shares.
 */
#include "UMeasLayer.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UBasicControllerInterface.h"
#include "UChannelMng.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UCursorToolButtonSpec.h"
#include "UException.h"
#include "UFrmRulerData.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImpBase.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasLayerUIProxy.h"
#include "UMeasParamMng.h"
#include "UMeasStepController.h"
#include "UBMeasView.h"
#include "UDMeasView.h"
#include "UECGMeasView.h"
#include "UKeenBreastMassTouchPanel.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UMMeasView.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTVIMeasView.h"
#include "UVolumeMeasView.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "UOutliner.h"
#include "UShapePersistObject.h"
#include "UMeasView.h"
#include "UMeasViewParser.h"
#include "UMeasViewUIProxy.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "UResultView.h"
#include "URuler.h"
#include "URulerInfo.h"
#include "USelectionPromptManager.h"
#include "UString.h"
#include "UTouchPadClickResApplicant.h"
#include "UTouchPadPanResApplicant.h"
#include "UTouchPadShadowActionManager.h"
#include "UAppLayer.h"
#include "UAutoEFAcceptCtrl.h"
#include "UAutoEFSliceTypeCtrl.h"
#include "UBaseMeasOpDef.h"
#include "UButton.h"
#include "UColorChangableWidget.h"
#include "UCtrlAbstractFactory.h"
#include "UHIPWarningCtrl.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenThyroidDataHandler.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "ULayoutInfoFile.h"
#include "UMeasDefManagerEx.h"
#include "UMeasKeenVTIGraph.h"
#include "UMeasKeenVTIGraphWidget.h"
#include "UMeasPresetInfoAccessor.h"
#include "UKeenCalculateDrawer.h"
#include "URulerAutoEF.h"
#include "URulerCPP.h"
#include "URulerKeenCalculate.h"
#include "URulerWithoutType.h"
#include "USysLayer.h"
#include "UUpdateAutoEFCurveTimer.h"
#include "UContrastShadowParam.h"
#include "UDoShadowParam.h"
#include "UDoShellParam.h"
#include "UDoUpdateParam.h"
#include "UElasShellThickCtrl.h"
#include "UMeasSequenceIdGenerator.h"
#include "URulerStrain.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <vector>

namespace
{
// Message targets: the first two are addressed with SendSyncMessage and PostMessage, the last
// three are handed to the resource applicants that the constructor makes.
constexpr int kManagerId = 2471;
constexpr int kResultViewId = 2476;
constexpr int kMouseManagerId = 16781322;
constexpr int kClickManagerId = 16781383;
constexpr int kPanManagerId = 16781384;
// Ruler kinds the layer treats specially: the follicle kind in the FLC messages, the kind whose
// command message 26354 runs, and the automatic EF kind that FindAutoEFRuler looks for.
constexpr int32_t kTypeFollicle = 182;
constexpr int32_t kTypeAutoFHR = 166;
constexpr int32_t kTypeAutoEF = 130;
// The region rulers of the colour pixel percentage and the Keen calculate
// ruler, which the frame flag reaches.
constexpr int32_t kTypeCPPTrace = 153;
constexpr int32_t kTypeCPPRect = 154;
constexpr int32_t kTypeCPPEllipse = 158;
constexpr int32_t kTypeCPPOther = 159;
constexpr int32_t kTypeKeenCalculate = 179;

// Message parameters carry pointers as integers, and 0 comes back as null. The type is not part of
// the message, so the sender and the handling case have to agree on what the number points to.
template <typename T> T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

// Packs a pointer for a message parameter or result. The object has to live until the receiver has
// used it, which is why the records held in locals here travel with calls that finish before the
// function returns.
template <typename T> long long ToParam(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// The label of a ruler is the ruler id in its information record, so a search by label and a
// search by id look at the same number.
int LabelOf(const URuler* p_ruler)
{
    return p_ruler->GetRulerInfo().m_nRulerId;
}

// The cast is needed because NLSTranslate takes a non-const pointer, while the texts here are
// literals.
const char* Translate(const char* sz_text)
{
    return NLSTranslate(const_cast<char*>(sz_text));
}

void InformationBox(const char* sz_text)
{
    ZufMessageBox(Translate(sz_text), Translate("Information"));
}

// Sends from an object of no place in the tree, as the manager expects
// for these questions.
long long AskManager(int n_msg, short n_wparam, long long n_lparam)
{
    UObject asker(nullptr, 0);
    return asker.SendSyncMessage(kManagerId, n_msg, n_wparam, n_lparam);
}

// Both flags have to hold: a real-time image that is not active counts as not live, and
// OnQueryImageIsFrozen then reports it as frozen.
bool IsLive(UMeasView* p_view)
{
    return p_view->IsRealView() && p_view->IsImgActive();
}

// A color record of message 26185.
struct RulerColorRecord
{
    // FromParam lays this record over the sender's memory, so the order and the size of the fields
    // are part of the message and have to change on both sides together.
    int32_t nLabel;
    RULER_COLOR_TYPE eColor;
};

// The record of message 26297.
struct RulerEndsRecord
{
    // The handler writes into the sender's record through a pointer, so the order of the two
    // points is part of message 26297: start first, then end.
    UPoint start;
    UPoint end;
};

constexpr const char* kLayerLogger = "zuvavir.application.meas.measlayer";
constexpr const char* kQALogger = "zuvavir.application";
constexpr float kParamTolerance = 1e-6f;
// Images this narrow carry nothing to measure on.
constexpr int kNarrowestImage = 10;
// View kinds that are handled by number here. They are compared with TypeOf, which gives a view's
// kind as an int, and cast back to MEAS_VIEW_TYPE where a kind is set.
constexpr int kECGView = 9;
constexpr int kQAView = 10;
constexpr int kWideView = 4;
constexpr int kVolumeView = 5;
constexpr int kElastoView = 7;

// The left and top edges belong to the rectangle, the right and bottom edges do not, so a point on
// the border of two adjoining views falls into one of them. With edges 0 and 100, x = 99 is inside
// and x = 100 is outside.
bool Inside(const URect& bound, int x, int y)
{
    return bound.Left() <= x && x < bound.Right() && bound.Top() <= y && y < bound.Bottom();
}

// A missing view or a view without a port gives a default-built rectangle, so callers can compare
// and sort bounds without testing for null first.
URect BoundOf(UMeasView* p_view)
{
    return p_view != nullptr && p_view->GetUIProxy() != nullptr ? p_view->GetUIProxy()->GetViewBound() : URect();
}

int TypeOf(UMeasView* p_view)
{
    return static_cast<int>(p_view->GetMeasViewType());
}

// Modes 1 and 3 are the ones that turn a 2-D image into a colour view; another mode leaves it
// plain.
bool IsColourMode(int n_mode)
{
    return n_mode == 1 || n_mode == 3;
}

// Decides whether a wide image gets its parameters again, a step that drops its rulers. With a
// tolerance of 1e-6, going from 0.2 to 0.21 is a change, while a difference of 5e-7 is rounding
// and is ignored.
bool Changed(float f_old, float f_new)
{
    return std::fabs(f_new - f_old) > kParamTolerance;
}

void LogInfo(const char* sz_logger, const UStrLogItem& item)
{
    USysLog::Instance()->Info(sz_logger, item);
}
} // namespace

// The applicants live as long as the layer: PrepareRes captures the mouse and touch pad through
// them, ReleaseRes gives them back, and the destructor deletes them. The channel record starts
// without managers, which ChannelMng makes on demand.
UMeasLayer::UMeasLayer(UObject* p_parent, int n_id)
    : UObject(p_parent, n_id),
      m_pMouseApplicant(new UMouseResApplicant(this, kMouseManagerId)),
      m_pClickApplicant(new UTouchPadClickResApplicant(this, kClickManagerId)),
      m_pPanApplicant(new UTouchPadPanResApplicant(this, kPanManagerId)),
      m_pChannels(new ChannelManagers)
{
    // These are the broadcasts that HandleSubscribedMessage acts on: 5372 leaves measuring, 5365
    // releases the mouse and touch pad, and 5570 sets the pen width of rulers in progress.
    SubscribeMessage(5372);
    SubscribeMessage(5365);
    SubscribeMessage(5570);
}

UMeasLayer::~UMeasLayer()
{
    // Unsubscribing comes first, so that no broadcast reaches a layer that is already partly taken
    // down. The analysis windows go next, while the rest of the layer still stands.
    UnSubscribeAll();
    OnKeenBreastExit();
    OnKeenThyroidExit();
    // The port outlives the layer it does not belong to.
    if (m_pUIProxy != nullptr)
        m_pUIProxy->SetMeasLayer(nullptr);
    delete m_pMouseApplicant;
    delete m_pClickApplicant;
    delete m_pPanApplicant;
    // The two channel managers, the timer and the two controls below are made on demand and may
    // never have existed; deleting a null pointer does nothing. The managers go before the record
    // that holds their pointers.
    delete m_pChannels->pComm;
    delete m_pChannels->pHistProf;
    delete m_pChannels;
    delete m_pAutoEFCurveTimer;
    delete m_pHIPWarning;
    delete m_pShellThickCtrl;
}

// Fetched on first use and kept from then on. While the manager has no interface, each call asks
// again and reports it, and the answer is null, so callers test the pointer before using it.
UMeasImgInterface* UMeasLayer::GetImgInterface()
{
    if (m_pMeasImgInterface == nullptr)
        m_pMeasImgInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(m_pMeasImgInterface);
    return m_pMeasImgInterface;
}

// Runs act on the merged view, then the anatomy M view, then the plain views in slot order,
// skipping those that are absent. With the flag true the merged view takes part only while
// m_bMerged is set; with the flag false an existing merged view is reached in either state.
template <typename Act> void UMeasLayer::ForEachView(bool b_merged_only_while_merged, Act act)
{
    if (!b_merged_only_while_merged || m_bMerged)
    {
        if (m_bMerged)
            ZUF_ASSERT(m_pMergedView);
        if (m_pMergedView != nullptr)
            act(m_pMergedView);
    }
    if (m_pAnatomyMView != nullptr)
        act(m_pAnatomyMView);
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr)
            act(p_view);
    }
}

void UMeasLayer::SetUIProxy(UMeasLayerUIProxy* p_port)
{
    // A null port leaves the present one in place. A real one also learns the layer's address,
    // which the destructor clears again so that the port does not call a dead layer.
    if (p_port == nullptr)
        return;
    m_pUIProxy = p_port;
    p_port->SetMeasLayer(this);
}

// The object and its port are raised one after the other; without a port only the object's own
// place changes.
void UMeasLayer::PopToTop()
{
    UObject::PopToTop();
    if (m_pUIProxy != nullptr)
        m_pUIProxy->PopLayerToTop();
}

void UMeasLayer::PushToBottom()
{
    UObject::PushToBottom();
    if (m_pUIProxy != nullptr)
        m_pUIProxy->PushLayerToBottom();
}

void UMeasLayer::ReAllocateMouse()
{
    if (m_pUIProxy != nullptr)
        m_pUIProxy->ReAllocateMouse();
}

bool UMeasLayer::PreprocessMessage(UMessage* /*p_msg*/)
{
    return false;
}

bool UMeasLayer::CanProcessGesture(UMessage* /*p_msg*/)
{
    return false;
}

// --- measuring -----------------------------------------------------------------------

void UMeasLayer::EnterMeasure()
{
    // The state has to be 1 before the views are prepared: UpdateMeasView creates views only in
    // that state or when forced, and CreateMeasView opens a new port to the mouse only then.
    m_nMeasureState = 1;
    PrepareMeasView(false);
    if (m_pMergedView != nullptr)
        m_pMergedView->ResetFinishedRulersParent(m_bRulerEdit);
    PrepareResultView();
    // Switching the result window on tells the manager (5361) itself.
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // Switching on happens only when the window is off, so entering again while it is on sends no
    // second notice to the manager.
    if (!p_params->GetResultWinState())
        p_params->SetResultWinState(true);
    PopToTop();
    // The views start taking the mouse again. Finished rulers take it only in edit mode, so that
    // outside that mode a click on an old ruler goes to the view behind it.
    SetMeasViewTransparent(false);
    SetInGroupPtnTransparent(m_bRulerEdit);
}

void UMeasLayer::ExitMeasure()
{
    m_nMeasureState = 0;
    m_bPanelEncoder = false;
    if (m_pMergedView != nullptr)
    {
        // Each finished ruler that may be edited is passed on with request 26313 through the
        // merged view. Without a merged view nothing is sent, and rulers still in progress are
        // left out.
        for (URuler* p_ruler : UMeasView::GetRulerList())
        {
            if (p_ruler->IsFinished() && p_ruler->IsRulerCanbeEdit())
                m_pMergedView->RequestToParent(26313, 0, ToParam(p_ruler));
        }
    }
    // Views and finished rulers both let the mouse through from here on. The false in the second
    // call turns into a true transparency flag inside SetInGroupPtnTransparent.
    SetMeasViewTransparent(true);
    SetInGroupPtnTransparent(false);
}

void UMeasLayer::PrepareRes()
{
    // Mouse, click and pan are captured together, and 5362 is published only when the captures
    // have been requested, so listeners act after the layer has asked for its input.
    UCursorToolButtonSpec spec(16781342, "MeasStaffGuage", nullptr, -1);
    m_pMouseApplicant->CaptureMouseRes(true, true, PRIORITY_NORMAL, true, &spec, true, nullptr, 0, nullptr);
    m_pClickApplicant->CaptureClickRes(PRIORITY_NORMAL, MSG_DEST_MAIN_SCREEN);
    m_pPanApplicant->CapturePanRes(PRIORITY_NORMAL, MSG_DEST_MAIN_SCREEN, UString(""), true);
    PublishMessage(5362, 0, 0);
}

void UMeasLayer::ReleaseRes()
{
    // Goes the opposite way to PrepareRes: listeners hear 5363 before the resources are given
    // back. The second screen may be absent, and its located widget is hidden last.
    PublishMessage(5363, 0, 0);
    m_pMouseApplicant->ReleaseRes();
    m_pClickApplicant->ReleaseRes();
    m_pPanApplicant->ReleaseRes();
    if (UAbstractScreen* p_second = RudevUrudev::GetSecondScreen())
        p_second->HideLocatedWidget();
}

// Makes each of the two result views once and keeps it; a later call only raises the first. The
// factory answers null without a product factory, so the pointer is tested again after the
// assertion has reported it.
void UMeasLayer::PrepareResultView()
{
    UMeasFactory* p_factory = UMeasFactory::Instance();
    if (m_pResultView == nullptr)
    {
        // The manager's answer becomes the view's flag at creation. An existing view is not asked
        // about again, so a later change of that answer does not reach it here.
        const bool b_flag = AskManager(26622, 0, 0) == 1;
        m_pResultView = p_factory->CreateResultView(this, kResultViewId, 0, 0, b_flag);
        if (m_pResultView != nullptr)
            m_pResultView->CreateResultWindows();
        ZUF_ASSERT(m_pResultView);
    }
    if (m_pResultView != nullptr)
        m_pResultView->PopResultViewToTop();
    if (m_pMeasResultView == nullptr)
    {
        m_pMeasResultView = p_factory->CreateMeasResultViewProcess(this);
        ZUF_ASSERT(m_pMeasResultView);
    }
}

// --- messages ------------------------------------------------------------------------

void UMeasLayer::HandleSubscribedMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 5365:
        ReleaseRes();
        break;
    case 5372:
        ExitMeasure();
        break;
    case 5570:
        // The width is taken only when WParam is negative, LParam points to a float and the
        // manager answers 26120 with something other than 0. The float is read once, before the
        // walk, and goes to rulers in progress; finished rulers keep their width.
        if (p_msg->WParam < 0 && p_msg->LParam != 0 && AskManager(26120, 0, 0) != 0)
        {
            const float f_width = *FromParam<float>(p_msg->LParam);
            ForEachView(true, [&](UMeasView* p_view) {
                if (URuler* p_active = p_view->GetActiveRuler())
                    p_active->SetDrawerPenLineWidth(f_width);
            });
        }
        break;
    default:
        UObject::HandleSubscribedMessage(p_msg);
        break;
    }
}

UChannelMng* UMeasLayer::ChannelMng(int n_index)
{
    // A reference to the slot itself, so the manager made below lands in m_pChannels and is found
    // by the next call and by the destructor. Index 0 selects the first slot, any other index the
    // second.
    UChannelMng*& p_mng = n_index == 0 ? m_pChannels->pComm : m_pChannels->pHistProf;
    if (p_mng == nullptr)
        p_mng = n_index == 0 ? new UChannelMng(16, 1) : new UChannelMng(2, 1);
    return p_mng;
}

void UMeasLayer::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 5364:
        PrepareRes();
        return;
    case 5365:
        ReleaseRes();
        return;
    case 5372:
        ExitMeasure();
        return;
    case 5429:
        EnterMeasure();
        return;
    case 26176:
        m_bAutoStart = p_msg->LParam != 0;
        return;
    case 26177:
        p_msg->Result = m_bAutoStart ? 1 : 0;
        return;
    case 26182:
        OnCursorMemory(p_msg->WParam);
        return;
    case 26254:
        p_msg->Result = 1;
        return;
    case 26317:
        p_msg->Result = ToParam(this);
        return;
    case 26508:
        p_msg->Result = m_bRulerEdit ? 1 : 0;
        return;
    case 26509:
        // With a non-zero LParam only the mouse behaviour of finished rulers changes and
        // m_bRulerEdit keeps its value, so later code can go back to the state that the edit mode
        // calls for.
        if (p_msg->LParam != 0)
        {
            SetInGroupPtnTransparent(p_msg->WParam != 0);
            return;
        }
        // A real change of mode: the flag is stored first, then finished rulers take or refuse the
        // mouse, the merged view's finished rulers are given their parents again, and last the
        // views are told.
        m_bRulerEdit = p_msg->WParam != 0;
        SetInGroupPtnTransparent(m_bRulerEdit);
        if (m_pMergedView != nullptr)
            m_pMergedView->ResetFinishedRulersParent(m_bRulerEdit);
        ChangeEditMode(m_bRulerEdit);
        return;
    case 26513:
        if (p_msg->WParam == 0)
            UTouchPadShadowActionManager::Instance()->PauseShadow();
        else if (p_msg->WParam == 1)
            UTouchPadShadowActionManager::Instance()->ResumeShadow();
        return;
    case 26186:
        p_msg->Result = ToParam(ChannelMng(0));
        return;
    case 26187:
        p_msg->Result = ToParam(ChannelMng(1));
        return;
    case 26190:
        if (p_msg->LParam != 0)
            ZufErrorBox(FromParam<const char>(p_msg->LParam));
        return;
    case 5476:
        InformationBox("No follicle is detected. Please add manually");
        return;
    case 26319:
        InformationBox("Automatic recognition failure.Please using manual method or change image and retry.");
        return;
    case 26320:
        InformationBox("Automatic recognition is not supoort image rotation, flip or zoom state.Please using manual "
                       "method or change image and retry.");
        return;
    case 26132:
        p_msg->Result = OnMsgAskImgTypes();
        return;
    case 26133:
        // Fills the sender's vector from the mask of the views now present. A non-zero WParam asks
        // for the study kinds, 0 for the native kinds; a null vector is ignored but the message
        // still counts as handled.
        if (auto* p_types = FromParam<std::vector<MEAS_VIEW_TYPE>>(p_msg->LParam))
        {
            if (p_msg->WParam != 0)
                UMeasViewParser::GetStudyViewTypesFromMask(OnMsgAskImgTypes(), *p_types);
            else
                UMeasViewParser::GetNativeViewTypesFromMask(OnMsgAskImgTypes(), *p_types);
        }
        return;
    case 26175:
        // The answer points to the id held by the view, so it is good only while that view exists.
        // A label without a ruler, or a ruler outside the layer's views, gives 0.
        if (UMeasView* p_view = GetViewByRulerId(p_msg->WParam))
            p_msg->Result = ToParam(p_view->GetImgIdPtr());
        else
            p_msg->Result = 0;
        return;
    case 26188:
        p_msg->Result = GetVelScope(FromParam<float>(p_msg->LParam)) ? 1 : 0;
        return;
    case 26189:
        if (auto* p_images = FromParam<std::vector<UGUID>>(p_msg->LParam))
        {
            if (UMeasImgInterface* p_img = GetImgInterface())
            {
                for (UMeasView* p_view : m_apMeasView)
                {
                    // Image type 2 is the one GetMeasViewType maps to the spectrum view. Ids are
                    // appended, so what the sender's vector held before stays in front.
                    if (p_view != nullptr && static_cast<int>(p_img->GetImgType(p_view->GetImgId())) == 2)
                        p_images->push_back(p_view->GetImgId());
                }
            }
        }
        return;
    case 26247:
        p_msg->Result = OnQueryImageIsFrozen() ? 1 : 0;
        return;
    case 26304:
        PrepareResultView();
        return;
    case 26300:
        // The true forces creation: views are made even outside measuring, when UpdateMeasView
        // would otherwise only refresh or remove those it already has.
        PrepareMeasView(true);
        PrepareResultView();
        return;
    case 26301:
        PrepareMeasView(true);
        return;
    case 26259:
        if (UAbstractScreen* p_second = RudevUrudev::GetSecondScreen())
        {
            // The located widget on the second screen is first moved to the layer's cursor, then
            // hidden if LParam asks for it, so the next time it is shown it does not start from an
            // old place.
            if (m_pUIProxy != nullptr)
            {
                const UPoint cursor = m_pUIProxy->GetCurCursorPoint();
                p_second->SetLocatedWidgetPos(cursor.GetX(), cursor.GetY());
            }
            if (p_msg->LParam != 0)
                p_second->HideLocatedWidget();
        }
        return;
    case 26174:
        p_msg->Result = OnAskBViews(FromParam<UGUID*>(p_msg->LParam));
        return;
    case 26173:
        // The answer stays 0 unless a merge is on and the first two slots are both filled. The
        // sender's array needs room for two rectangles, written in slot order.
        p_msg->Result = 0;
        if (auto* p_rects = FromParam<URect>(p_msg->LParam); p_rects != nullptr && m_bMerged &&
                                                             m_apMeasView[0] != nullptr && m_apMeasView[1] != nullptr)
        {
            p_rects[0] = BoundOf(m_apMeasView[0]);
            p_rects[1] = BoundOf(m_apMeasView[1]);
            p_msg->Result = 1;
        }
        return;
    case 26357:
        ForEachView(true, [](UMeasView* p_view) {
            if (p_view->IsNeedRulerImgFollowOnFrmChanged())
                p_view->ChangeRulerVisibleOnFrmChanged();
        });
        return;
    default:
        break;
    }
    // Each group handler returns true for a message it owns, even when there was nothing to do,
    // and the chain stops there. UObject sees only the messages that none of the four groups
    // takes.
    if (HandleRulerMessage(p_msg) || HandleResultViewMessage(p_msg) || HandleAutoEFMessage(p_msg) ||
        HandleShadowMessage(p_msg))
        return;
    UObject::HandleSyncMessage(p_msg);
}

// LParam is a label, a flag or a pointer to a record, depending on the message. A label that finds
// no ruler still ends with true, so such a message is not offered to the other handlers.
bool UMeasLayer::HandleRulerMessage(UMessage* p_msg)
{
    const long long n_param = p_msg->LParam;
    switch (p_msg->Message)
    {
    case 26126:
        ChangeAllRulerVisible(n_param != 0);
        return true;
    case 26127:
        ChangeAllRulerChangeAnchor(n_param != 0);
        return true;
    case 26161:
        FinishCurMeas(p_msg->WParam > 0);
        return true;
    case 26170:
        p_msg->Result = IsRulerAllVisible(static_cast<int>(n_param)) ? 1 : 0;
        return true;
    case 26171:
        p_msg->Result = ToParam(OnRecoverRuler(FromParam<UFrmRulerData>(n_param)));
        return true;
    case 26172:
        OnSaveRuler(FromParam<UFrmRulerData>(n_param));
        return true;
    case 26181: {
        // An unknown label answers 0, the same as a ruler that is still in progress; use 26256 to
        // tell the two apart, since it hands out the ruler itself.
        const URuler* p_ruler = OnFindRuler(static_cast<int>(n_param));
        p_msg->Result = (p_ruler != nullptr && p_ruler->IsFinished()) ? 1 : 0;
        return true;
    }
    case 26185:
        if (const auto* p_record = FromParam<RulerColorRecord>(n_param))
        {
            ForEachView(false,
                        [&](UMeasView* p_view) { p_view->ChangeRulerColor(p_record->nLabel, p_record->eColor); });
        }
        return true;
    case 26219:
        if (URuler* p_ruler = OnFindRuler(static_cast<int>(n_param)))
        {
            // The permission to be visible is set together with the visibility, so a ruler hidden
            // here is also marked as not to be shown until the message comes with a non-zero
            // WParam.
            p_ruler->SetCanBeVisible(p_msg->WParam != 0);
            if (p_msg->WParam != 0)
                p_ruler->Show();
            else
                p_ruler->Hide();
        }
        return true;
    case 26246:
        p_msg->Result = UMeasView::GetRulerState(static_cast<int>(n_param));
        return true;
    case 26248:
        DeleteRuler(static_cast<int>(n_param), p_msg->WParam != 0);
        return true;
    case 26256:
        p_msg->Result = ToParam(OnFindRuler(static_cast<int>(n_param)));
        return true;
    case 26257:
        // Here the label comes through a pointer, not as the number itself as in the neighbouring
        // messages. A zero-filled message stands for the right button press, since no real mouse
        // event lies behind it.
        if (const auto* p_label = FromParam<int32_t>(n_param))
        {
            if (URuler* p_ruler = OnFindRuler(*p_label))
            {
                UMessage empty{};
                p_ruler->SimulateMouseRBDown(&empty);
            }
        }
        return true;
    case 26267:
        p_msg->Result = CreateRuler(FromParam<URulerInfo>(n_param)) ? 1 : 0;
        return true;
    case 26162:
        p_msg->Result = ClearActiveRuler() ? 1 : 0;
        return true;
    case 26164:
        SetCursorPos(static_cast<RULER_TYPE>(n_param));
        return true;
    case 26165:
        ResetCursorPos(static_cast<RULER_TYPE>(n_param));
        return true;
    case 26166:
        ResetActiveRuler();
        return true;
    case 26169:
        p_msg->Result = CanStartRuler(static_cast<RULER_TYPE>(n_param)) ? 1 : 0;
        return true;
    case 26258:
        ReActiveRuler(static_cast<int>(n_param));
        return true;
    case 26261:
        p_msg->Result = OnCmdBack(p_msg) ? 1 : 0;
        return true;
    case 26302:
        p_msg->Result = HasActiveRuler() ? 1 : 0;
        return true;
    case 26678:
        // LParam packs the point, x in the low 16 bits and y in the next 16. 0x00640032 gives x =
        // 0x32 = 50 and y = 0x64 = 100; the casts to int16_t bring negative coordinates back as
        // well.
        p_msg->Result = CopyCurRulerFromSpecifyRuler(
                            p_msg->WParam, UPoint(static_cast<int16_t>(n_param & 0xFFFF),
                                                  static_cast<int16_t>((n_param >> 16) & 0xFFFF)))
                            ? 1
                            : 0;
        return true;
    case 26297:
        // The pair holds the labels to look for and a place for the two ends, either of which may
        // be null. The list is searched from its end, so the ruler added last wins. Result is
        // written only on a hit; otherwise it keeps what the sender put there.
        if (const auto* p_query = FromParam<std::pair<std::vector<int32_t>*, RulerEndsRecord*>>(n_param))
        {
            const std::list<URuler*> rulers = UMeasView::GetRulerList();
            for (auto it = rulers.rbegin(); it != rulers.rend() && p_query->first != nullptr; ++it)
            {
                const std::vector<int32_t>& labels = *p_query->first;
                if (std::find(labels.begin(), labels.end(), LabelOf(*it)) == labels.end())
                    continue;
                if (p_query->second != nullptr)
                {
                    p_query->second->start = (*it)->GetStartPos();
                    p_query->second->end = (*it)->GetEndPos();
                }
                p_msg->Result = 1;
                break;
            }
        }
        return true;
    case 26347:
        RemoveAllRuler();
        return true;
    case 26298:
        if (auto* p_controllers = FromParam<std::vector<UMeasStepController*>>(n_param))
        {
            // Held in a local so that rbegin and rend belong to one and the same list object.
            const std::list<URuler*> rulers = UMeasView::GetRulerList();
            for (auto it = rulers.rbegin(); it != rulers.rend(); ++it)
            {
                // The step controller is the parent of the ruler's owner. Owners that are no
                // UObject, have no parent or have another kind of parent are passed over. A
                // controller with several rulers is entered once for each, the latest ruler first.
                auto* p_controller = dynamic_cast<UObject*>((*it)->GetRulerInfo().m_pOwner);
                if (p_controller == nullptr || p_controller->Parent() == nullptr)
                    continue;
                if (auto* p_step = dynamic_cast<UMeasStepController*>(p_controller->Parent()))
                    p_controllers->push_back(p_step);
            }
        }
        return true;
    case 26630:
        // WParam 0 sets the first flag and 1 the second; another value sets neither. LParam 1 sets
        // the third flag, and the option is off on this path.
        CreateSBAutoRuler(p_msg->WParam == 0, p_msg->WParam == 1, n_param == 1, false);
        return true;
    case 26354:
        // Only the first ruler of this kind in the shared list runs its command; the walk ends
        // there, so a second one stays untouched.
        for (URuler* p_ruler : UMeasView::GetRulerList())
        {
            if (static_cast<int32_t>(p_ruler->GetRulerType()) == kTypeAutoFHR)
            {
                p_ruler->ExeCommand();
                break;
            }
        }
        return true;
    case 26356:
    case 26476:
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view == nullptr)
                continue;
            for (URuler* p_ruler : UMeasView::GetRulerList())
            {
                if (p_msg->Message == 26356)
                    p_ruler->UpdateRuler(p_msg->WParam);
                else if (static_cast<int32_t>(p_ruler->GetRulerType()) == kTypeFollicle)
                    p_ruler->DeleteRulerData(static_cast<int>(n_param));
            }
        }
        return true;
    case 26511:
        if (URuler* p_ruler = OnFindRuler(static_cast<int>(n_param)))
        {
            // The two settings are opposites: a non-zero WParam makes the ruler editable and lets
            // it take the mouse, 0 makes it fixed and lets the mouse through.
            p_ruler->SetAllInGroupPtnMouseTransparent(p_msg->WParam == 0);
            p_ruler->setCanbeEdit(p_msg->WParam != 0);
        }
        return true;
    case 26512:
        // WParam 0 sets the mode, with LParam 0 meaning true. WParam 1 only asks, and the answer
        // is inverted: 1 means that no follicle ruler exists, 0 that there is one.
        if (p_msg->WParam == 0)
            ChangeFLCMode(n_param == 0);
        else if (p_msg->WParam == 1)
            p_msg->Result = HasFLCRuler() ? 0 : 1;
        return true;
    case 26623:
        SetRulerFrmFlag();
        return true;
    default:
        return false;
    }
}

// The messages listed here count as handled even when there is no result view. In that case
// nothing happens and, apart from 26340, which reports just this, Result stays as the sender left
// it.
bool UMeasLayer::HandleResultViewMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case 26340:
        p_msg->Result = m_pResultView != nullptr ? 1 : 0;
        return true;
    case 26268:
    case 26272:
    case 26310:
    case 26321:
    case 26323:
    case 26346:
        // Passed on by id with both parameters unchanged, and the result view's answer becomes the
        // answer of the layer.
        if (m_pResultView != nullptr)
            p_msg->Result = SendSyncMessage(kResultViewId, p_msg->Message, p_msg->WParam, p_msg->LParam);
        return true;
    case 26351:
        // Unlike the group above, this message goes on without its WParam; 0 is sent in its place.
        if (m_pResultView != nullptr)
            p_msg->Result = SendSyncMessage(kResultViewId, 26351, 0, p_msg->LParam);
        return true;
    case 26303:
        UpdateGraphWindowElastoMap(p_msg);
        return true;
    case 26322:
        if (m_pResultView != nullptr)
            m_pResultView->SetResultWindowFlag(p_msg->LParam != 0);
        return true;
    case 26334:
        if (m_pResultView != nullptr)
            m_pResultView->PlaceResultWindow(p_msg);
        return true;
    case 26335:
        if (m_pResultView != nullptr)
            m_pResultView->ClearAllResults();
        return true;
    case 26339:
        OnCopyResult(p_msg);
        return true;
    default:
        return false;
    }
}

void UMeasLayer::OnCopyResult(UMessage* p_msg)
{
    if (m_pResultView != nullptr)
        m_pResultView->OnCopyResult(p_msg);
}

void UMeasLayer::UpdateGraphWindowElastoMap(UMessage* p_msg)
{
    if (m_pResultView != nullptr)
        m_pResultView->UpdateGraphWindowElastoMap(p_msg);
}

void UMeasLayer::OnGetImageRegion(UChildMessage* p_request)
{
    UMeasView* p_view = FromParam<UMeasView>(p_request->LParam);
    // The merged view measures on the image that is active in it.
    if (p_view != nullptr && p_view == m_pMergedView)
        p_view = GetActiveView();
    // The address of the port's own rectangle is handed out, not a copy, so the pointer is good
    // only while that port exists. Without a view or a port Result keeps its earlier value.
    if (p_view != nullptr && p_view->GetUIProxy() != nullptr)
        p_request->Result = ToParam(&p_view->GetUIProxy()->GetViewBound());
}

// Value 16 notes whether the cursor is shown and forgets a waiting restore. Value 17 ends that: if
// the cursor was visible and a child had registered through request 26182 with 19, that child gets
// its value back. If the cursor was hidden at 16, the 17 does nothing.
void UMeasLayer::OnCursorMemory(short n_what)
{
    if (n_what == 16)
    {
        m_bRestorePending = false;
        UAbstractScreen* p_screen = RudevUrudev::GetScreen();
        UCursor* p_cursor = p_screen != nullptr ? p_screen->GetCursor() : nullptr;
        m_bCursorWasVisible = p_cursor != nullptr && p_cursor->IsShown();
        return;
    }
    if (n_what != 17 || !m_bCursorWasVisible)
        return;
    // Both flags are cleared before the message goes out, so if the receiver answers with another
    // 17 it finds nothing to restore and the value is not sent twice.
    m_bCursorWasVisible = false;
    if (m_bRestorePending)
    {
        m_bRestorePending = false;
        SendSyncMessage(m_nRestoreRequester, 26182, 17, m_nRestoreValue);
    }
}

void UMeasLayer::ChangeStatus(bool b_restore)
{
    OnCursorMemory(b_restore ? 17 : 16);
}

void UMeasLayer::HandleChildRequest(UChildMessage* p_request)
{
    // The layer answers first, then its port, and UObject gets what neither of them took.
    if (OnChildRequest(p_request))
        return;
    if (m_pUIProxy != nullptr && m_pUIProxy->OnChildRequest(p_request))
        return;
    UObject::HandleChildRequest(p_request);
}

bool UMeasLayer::OnChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case 26182:
        // A child asks with 18 whether the cursor was visible, registers for the restore with 19
        // and withdraws with 20. There is room for one requester: a second 19 replaces the id and
        // value of the first.
        if (p_request->WParam == 18)
            p_request->Result = m_bCursorWasVisible ? 1 : 0;
        else if (p_request->WParam == 19)
        {
            m_bRestorePending = true;
            m_nRestoreRequester = p_request->ChildId;
            m_nRestoreValue = static_cast<int32_t>(p_request->LParam);
        }
        else if (p_request->WParam == 20)
            m_bRestorePending = false;
        return true;
    case 26312: {
        // Finds the image under a point. Views without a port are passed over, and where bounds
        // overlap the lowest slot wins. Result 0 means that the point was missing or lies on no
        // plain view.
        p_request->Result = 0;
        const auto* p_point = FromParam<UPoint>(p_request->LParam);
        if (p_point == nullptr)
            return true;
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view == nullptr || p_view->GetUIProxy() == nullptr)
                continue;
            const URect bound = p_view->GetBoundRect();
            if (p_point->GetX() >= bound.Left() && p_point->GetX() < bound.Right() &&
                p_point->GetY() >= bound.Top() && p_point->GetY() < bound.Bottom())
            {
                p_request->Result = ToParam(p_view->GetImgIdPtr());
                break;
            }
        }
        return true;
    }
    case 26542:
        p_request->Result = HasDoingRuler() ? 1 : 0;
        return true;
    case 26168: {
        // The label travels in a 16-bit parameter, and reading it as unsigned undoes a negative
        // sign: label 40000 arrives as -25536 and becomes 40000 again. Labels above 65535 cannot
        // be carried this way.
        const int n_label = static_cast<uint16_t>(p_request->WParam);
        URuler* p_ruler = GetRelativeStrainRuler(n_label);
        // A strain ruler of this label goes before a ruler of the shadow-taking kinds; the second
        // search runs only when the first finds none.
        if (p_ruler == nullptr)
            p_ruler = GetRelativeShadowRuler(n_label);
        if (p_ruler != nullptr)
            p_ruler->MarkStartedByLayer(p_request->LParam != 0);
        return true;
    }
    case 26550:
        p_request->Result = ToParam(GetNewParent(FromParam<URuler>(p_request->LParam)));
        return true;
    case 27076:
        OnGetImageRegion(p_request);
        return true;
    default:
        return false;
    }
}

// --- views ---------------------------------------------------------------------------

UMeasView* UMeasLayer::GetActiveView()
{
    // Only plain views are asked, so neither the merged nor the anatomy M view is ever the answer.
    // With several active images the lowest slot wins.
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->IsImgActive())
            return p_view;
    }
    return nullptr;
}

UMeasView* UMeasLayer::GetPWActiveView()
{
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->GetMeasViewType() == MEAS_VIEW_D && p_view->IsImgActive())
            return p_view;
    }
    return nullptr;
}

// Finds the plain view that could take over a ruler: the ruler has to be of the mergeable sort,
// and IsInRect has to accept the view's bounds. The ruler's present parent is left out. Null means
// the ruler stays where it is, which is also the answer without a merged view.
UMeasView* UMeasLayer::GetNewParent(URuler* p_ruler)
{
    if (m_pMergedView == nullptr || p_ruler == nullptr || !p_ruler->GetRulerInfo().m_bMerge)
        return nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr || p_view == p_ruler->Parent() || p_view->GetUIProxy() == nullptr)
            continue;
        if (p_ruler->IsInRect(p_view->GetUIProxy()->GetViewBound()))
            return p_view;
    }
    return nullptr;
}

UMeasView* UMeasLayer::FindMatchedMeasView(const UGUID& img)
{
    const int n_index = GetMatchedMeasViewIndex(img);
    return n_index < 0 ? nullptr : m_apMeasView[n_index];
}

// Gives the slot of the image's view or -1. Empty slots are skipped, and if two views carried the
// same id the lower slot would be found. The composite views are not searched, although they carry
// a plain view's id.
int UMeasLayer::GetMatchedMeasViewIndex(const UGUID& img)
{
    for (int i = 0; i < WIN_NUM; ++i)
    {
        if (m_apMeasView[i] != nullptr && m_apMeasView[i]->GetImgId() == img)
            return i;
    }
    return -1;
}

bool UMeasLayer::HasMeasView()
{
    return std::any_of(std::begin(m_apMeasView), std::end(m_apMeasView), [](UMeasView* p) { return p != nullptr; });
}

bool UMeasLayer::HasImgView()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    std::vector<UGUID> images;
    // The returned list is what counts, so it is assigned back to the vector that was passed in.
    images = p_img->GetGlobalImgList(images);
    return !images.empty();
}

// Counts plain and colour 2-D views whose image may be measured. Without an image interface the
// count stays 0 and the answer is false; elastography views are not counted.
bool UMeasLayer::IsSingleBView()
{
    UMeasImgInterface* p_img = GetImgInterface();
    int n_count = 0;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr)
            continue;
        const MEAS_VIEW_TYPE e_type = p_view->GetMeasViewType();
        if ((e_type == MEAS_VIEW_B || e_type == MEAS_VIEW_C) && p_img != nullptr &&
            p_img->IsSupportMeas(p_view->GetImgId()))
            ++n_count;
    }
    return n_count == 1;
}

// Returns true as soon as there is a colour view. With a null range that is all it tells;
// otherwise the first colour view writes its range through request 27062. Without a colour view
// the range stays untouched.
bool UMeasLayer::GetVelScope(float* p_range)
{
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr || p_view->GetMeasViewType() != MEAS_VIEW_C)
            continue;
        // The colour view answers its velocity range as it does for rulers.
        UChildMessage request{0, 27062, 0, ToParam(p_range), 0};
        if (p_range != nullptr)
            p_view->OnChildRequest(&request);
        return true;
    }
    return false;
}

UMeasView* UMeasLayer::GetViewByRulerId(int n_label)
{
    URuler* p_ruler = OnFindRuler(n_label);
    if (p_ruler == nullptr)
        return nullptr;
    // The ruler's parent is compared with the views the layer holds, plain ones first. A ruler
    // that hangs below something else gives null, even though the label was found.
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view == p_ruler->Parent())
            return p_view;
    }
    if (m_pAnatomyMView != nullptr && m_pAnatomyMView == p_ruler->Parent())
        return m_pAnatomyMView;
    if (m_pMergedView != nullptr && m_pMergedView == p_ruler->Parent())
        return m_pMergedView;
    return nullptr;
}

int UMeasLayer::OnMsgAskImgTypes()
{
    int n_mask = 0;
    for (UMeasView* p_view : m_apMeasView)
    {
        // Each kind sets the bit with its own number: kind 4 sets 16, kind 5 sets 32, and both
        // together give 48. Two views of one kind set the same bit, so the mask tells which kinds
        // are present but not how many.
        if (p_view != nullptr && p_view->GetMeasViewType() < UNDEF_MEAS_VIEW)
            n_mask |= 1 << p_view->GetMeasViewType();
    }
    return n_mask;
}

// One view speaks for the whole screen: the merged view while a merge is on, else the anatomy M
// view, else the first filled slot. Without a view the answer is false.
bool UMeasLayer::OnQueryImageIsFrozen()
{
    if (m_bMerged && m_pMergedView != nullptr)
        return !IsLive(m_pMergedView);
    UMeasView* p_reference = m_pAnatomyMView;
    for (int i = 0; p_reference == nullptr && i < WIN_NUM; ++i)
        p_reference = m_apMeasView[i];
    return p_reference != nullptr && !IsLive(p_reference);
}

void UMeasLayer::CreateSBAutoRuler(bool b_breast, bool b_thyroid, bool b_review, bool b_option)
{
    UMeasView* p_target = nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr)
            continue;
        // The current ruler goes from each plain view before the trace begins, also from views
        // behind the chosen one, so the walk must not end at the first active view.
        p_view->RemoveCurRuler();
        if (p_target == nullptr && p_view->IsImgActive())
            p_target = p_view;
    }
    // No active image: the first slot is used, and if it is empty no trace is started.
    if (p_target == nullptr)
        p_target = m_apMeasView[0];
    if (p_target != nullptr)
        p_target->CreateSBRulerTrace(b_breast, b_thyroid, b_review, b_option);
}

void UMeasLayer::ReleaseSBRuler()
{
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr)
            continue;
        // The current ruler is removed before the contour tool is released, in each plain view.
        p_view->RemoveCurRuler();
        p_view->ReleaseSBRuler();
    }
}

void UMeasLayer::ResetRulersParent()
{
    if (m_pMergedView != nullptr)
        m_pMergedView->ResetFinishedRulersParent(m_bRulerEdit);
}

// --- rulers --------------------------------------------------------------------------

URuler* UMeasLayer::OnFindRuler(int n_label)
{
    return UMeasView::GetRuler(n_label);
}

void UMeasLayer::SetMeasViewTransparent(bool b_transparent)
{
    ForEachView(true, [&](UMeasView* p_view) { p_view->SetMouseTransparent(b_transparent); });
}

// The argument means the reverse of what the name suggests: true makes finished rulers take the
// mouse, false lets it through to the view, because the views receive the inverted flag.
void UMeasLayer::SetInGroupPtnTransparent(bool b_transparent)
{
    ForEachView(true, [&](UMeasView* p_view) { p_view->SetFinishedRulerMouseTransparent(!b_transparent); });
}

void UMeasLayer::ChangeEditMode(bool b_edit)
{
    ForEachView(true, [&](UMeasView* p_view) { p_view->ChangeEditMode(b_edit); });
}

bool UMeasLayer::HasFLCRuler()
{
    bool b_view = false;
    ForEachView(true, [&](UMeasView*) { b_view = true; });
    // The ruler list is shared by the views and is not tied to those present, so it is consulted
    // only when the layer has at least one view.
    if (!b_view)
        return false;
    const std::list<URuler*> rulers = UMeasView::GetRulerList();
    return std::any_of(rulers.begin(), rulers.end(), [](const URuler* p) {
        return static_cast<int32_t>(p->GetRulerType()) == kTypeFollicle;
    });
}

bool UMeasLayer::ChangeFLCMode(bool b_mode)
{
    bool b_already = false;
    // The walk goes on after the first true, since each view has to be told of the mode; the
    // result only reports whether one of them answered true.
    ForEachView(true, [&](UMeasView* p_view) {
        if (p_view->ChangeFLCMode(b_mode))
            b_already = true;
    });
    return b_already;
}

void UMeasLayer::SetRulerFrmFlag()
{
    for (UMeasView* p_view : m_apMeasView)
    {
        // Only rulers in progress on plain views are reached. The casts below protect against a
        // ruler whose kind number and class do not agree; such a ruler is left alone.
        URuler* p_ruler = p_view != nullptr ? p_view->GetActiveRuler() : nullptr;
        if (p_ruler == nullptr)
            continue;
        switch (static_cast<int32_t>(p_ruler->GetRulerType()))
        {
        case kTypeCPPTrace:
        case kTypeCPPRect:
        case kTypeCPPEllipse:
        case kTypeCPPOther:
            if (auto* p_cpp = dynamic_cast<URulerCPP*>(p_ruler))
                p_cpp->MarkFinishing();
            break;
        case kTypeKeenCalculate:
            if (auto* p_calc = dynamic_cast<URulerKeenCalculate*>(p_ruler);
                p_calc != nullptr && p_calc->GetCalculateDrawer() != nullptr)
                p_calc->GetCalculateDrawer()->SetFrmFlag(true);
            break;
        default:
            break;
        }
    }
}

void UMeasLayer::FinishCurMeas(bool b_finish)
{
    // The merged view is included only while a merge is on; the anatomy M view and the plain views
    // are told in either case.
    ForEachView(true, [&](UMeasView* p_view) { p_view->FinishDoingRuler(b_finish); });
}

void UMeasLayer::DeleteRuler(int n_label, bool b_finished)
{
    // The merged view is told even when m_bMerged is off, so a ruler in a merged view that still
    // exists is reached too.
    ForEachView(false, [&](UMeasView* p_view) { p_view->DeleteRuler(n_label, b_finished); });
}

void UMeasLayer::RemoveAllRuler()
{
    ForEachView(false, [](UMeasView* p_view) { p_view->RemoveAllRuler(false, true, false); });
}

void UMeasLayer::OnSaveRuler(UFrmRulerData* p_data)
{
    if (p_data == nullptr)
        return;
    // The view that owns the ruler fills the record. A merged view's ruler is stored under
    // MERGE_VIEW_ID, unless it has to follow an image and lies within a plain view; then that
    // view's image id is stored and OnRecoverRuler rebuilds the ruler there.
    if (m_pMergedView != nullptr && m_pMergedView->SaveRuler(*p_data))
    {
        URuler* p_ruler = OnFindRuler(p_data->m_nLabel);
        UMeasView* p_new = p_ruler != nullptr && p_ruler->IsNeedImgFollow() ? GetNewParent(p_ruler) : nullptr;
        p_data->m_imageId = p_new != nullptr ? p_new->GetImgId() : UFrmRulerData::MERGE_VIEW_ID;
    }
    // The anatomy M view carries the image id of its top M view. Stored under that id, the ruler
    // would come back in the plain view, so a special id marks it instead.
    if (m_pAnatomyMView != nullptr && m_pAnatomyMView->SaveRuler(*p_data))
        p_data->m_imageId = UFrmRulerData::ANATOMY_MVIEW_ID;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr)
            p_view->SaveRuler(*p_data);
    }
}

URuler* UMeasLayer::OnRecoverRuler(UFrmRulerData* p_data)
{
    if (p_data == nullptr)
        return nullptr;
    URuler* p_ruler = nullptr;
    // The id that OnSaveRuler wrote decides which view rebuilds the ruler. If that view no longer
    // exists, nothing is rebuilt and null is returned.
    if (p_data->m_imageId == UFrmRulerData::MERGE_VIEW_ID)
    {
        if (m_pMergedView != nullptr)
            p_ruler = m_pMergedView->ReCreateRuler(*p_data);
    }
    else
    {
        if (UMeasView* p_view = FindMatchedMeasView(p_data->m_imageId))
            p_ruler = p_view->ReCreateRuler(*p_data);
        if (m_pAnatomyMView != nullptr && p_data->m_imageId == UFrmRulerData::ANATOMY_MVIEW_ID)
            p_ruler = m_pAnatomyMView->ReCreateRuler(*p_data);
    }
    // Finished rulers let the mouse through after a recovery, whatever the edit mode is and even
    // if no ruler came back.
    SetInGroupPtnTransparent(false);
    return p_ruler;
}

bool UMeasLayer::IsRulerAllVisible(int n_label)
{
    URuler* p_ruler = OnFindRuler(n_label);
    // The ruler itself does not know whether it can be seen whole; its parent does. An unknown
    // label, or a parent that is no view, answers false.
    auto* p_view = p_ruler != nullptr ? dynamic_cast<UMeasView*>(static_cast<UObjectData*>(p_ruler->Parent())) : nullptr;
    return p_view != nullptr && p_view->IsRulerAllVisible(n_label);
}

void UMeasLayer::ChangeAllRulerVisible(bool b_visible)
{
    UMeasView::ChangeAllRulerVisible(b_visible);
}

void UMeasLayer::ChangeAllRulerChangeAnchor(bool b_can)
{
    UMeasView::ChangeAllRulerChangeAnchor(b_can);
}

void UMeasLayer::OnImageHide(const UGUID& img)
{
    const int n_index = GetMatchedMeasViewIndex(img);
    if (n_index < 0)
        return;
    // The slot is cleared right after the delete, because the walks take a non-null slot for a
    // living view. The other views keep their slots.
    delete m_apMeasView[n_index];
    m_apMeasView[n_index] = nullptr;
}

void UMeasLayer::OnClearAllView()
{
    // Only the plain views go here. The composites stay until AdjustMeasView runs: with no plain
    // view left it finds neither of them needed and deletes both.
    for (UMeasView*& p_view : m_apMeasView)
    {
        delete p_view;
        p_view = nullptr;
    }
}

void UMeasLayer::OnImgActiveChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    // The flag is read from the image rather than carried by the notification. Without a view or
    // an interface the old flag stays.
    p_view->SetImgActive(p_img->IsImgActive(img));
}

void UMeasLayer::OnRealTimeChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    const bool b_real = p_img != nullptr && p_img->IsImgRealTime(img);
    // Without an image interface the image counts as not real-time. The composites take over the
    // state of this one image, without looking at the other images they span.
    p_view->SetRealView(b_real);
    if (m_bMerged && m_pMergedView != nullptr)
        m_pMergedView->SetRealView(b_real);
    if (m_pAnatomyMView != nullptr)
        m_pAnatomyMView->SetRealView(b_real);
}

// Returns true when automatic EF has dealt with the frame change itself; OnImageFrameChanged then
// stops, and its usual steps, which drop the merged view's rulers, are not taken. It needs both
// the running mode and an automatic EF ruler.
bool UMeasLayer::OnAutoEFFrameChanged(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || !p_img->IsEnterAutoEF())
        return false;
    const URuler* p_auto_ef = FindAutoEFRuler(true);
    if (p_auto_ef == nullptr)
        return false;
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view != nullptr && p_view->IsNeedRulerImgFollowOnFrmChanged())
        p_view->ChangeRulerVisibleOnFrmChanged();
    // Once the automatic EF ruler is finished, the merged view's rulers are removed on a new
    // frame; while it is in progress they stay.
    if (m_bMerged && m_pMergedView != nullptr && p_auto_ef->IsFinished())
        m_pMergedView->RemoveAllRuler(false, true, true);
    if (p_img->IsImgActive(img))
    {
        // The curve follows the frame at once when the manager asks for it.
        if (AskManager(26622, 0, 0) == 1)
            SendSyncMessage(s_nLayerId, 26202, 0, 1);
        else
            PostMessage(s_nLayerId, 26202, 0, 1);
    }
    return true;
}

void UMeasLayer::OnImageFrameChanged(const UGUID& img)
{
    if (OnAutoEFFrameChanged(img))
        return;
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    // The view handles its own rulers for the new frame before the composites are looked at.
    p_view->OnCineChanged(img);
    // A merged ruler spans images whose frames no longer match.
    if (m_bMerged && m_pMergedView != nullptr)
        m_pMergedView->RemoveAllRuler(false, true, true);
    if (m_pAnatomyMView != nullptr)
        m_pAnatomyMView->OnCineChanged(img);
    // Image type 4 is the volume kind of GetMeasViewType; its rulers are removed with each frame
    // change, after the view has handled the change.
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img != nullptr && p_img->GetImgType(img) == 4)
        p_view->RemoveAllRuler(false, true, false);
}

void UMeasLayer::RemoveMergedViewRulers()
{
    if (m_pMergedView != nullptr)
        m_pMergedView->RemoveAllRuler(false, true, false);
}

// The common path for flips, shifts and rotation. The merged view loses its rulers first, even
// when no plain view shows the image. The function passed in gets the view and the image
// interface, which may be null; the callers then fall back to false or 0.
template <typename Set> void UMeasLayer::OnGeometryChanged(const UGUID& img, Set set)
{
    RemoveMergedViewRulers();
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view != nullptr)
        set(p_view, GetImgInterface());
}

void UMeasLayer::OnImageHRevChanged(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetHRevFlag(p_img != nullptr && p_img->GetImgHRevFlag(img)); });
}

void UMeasLayer::OnImageVRevChanged(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetVRevFlag(p_img != nullptr && p_img->GetImgVRevFlag(img)); });
}

void UMeasLayer::OnBImgHOffset(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetHOffset(p_img != nullptr ? p_img->GetImgHOffset(img) : 0); });
}

void UMeasLayer::OnBImgVOffset(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) { p_view->SetVOffset(p_img != nullptr ? p_img->GetImgVOffset(img) : 0); });
}

void UMeasLayer::OnBImgRotation(const UGUID& img)
{
    OnGeometryChanged(img, [&](UMeasView* p_view, UMeasImgInterface* p_img) {
        // Only views built on UBMeasView have a rotation; for another kind just the merged view's
        // rulers have gone.
        if (auto* p_b = dynamic_cast<UBMeasView*>(p_view))
            p_b->SetRotation(p_img != nullptr ? p_img->GetBImgRoatation(img) : 0);
    });
}

void UMeasLayer::OnBImgDepthChanged(const UGUID& img)
{
    auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img));
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    // Depth and scale belong to the same setting and are renewed together. SetDistanceScale comes
    // second and is virtual, so a wide view drops its rulers when the scale has moved.
    p_view->SetDepth(p_img != nullptr ? p_img->GetBImgDepth(img) : 0.0f);
    p_view->SetDistanceScale(p_img != nullptr ? p_img->GetBImgDistanceScale(img) : 0.0f);
}

void UMeasLayer::OnBCImgSpeedScopeChanged(const UGUID& img)
{
    auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img));
    // A velocity range is kept only for a view that is in the colour kind at this moment. A view
    // that turns to colour later gets its range from SetBCViewPara.
    if (p_view == nullptr || p_view->GetMeasViewType() != MEAS_VIEW_C)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        p_view->SetColorVelScope(0.0f, 0.0f);
    else
        p_view->SetColorVelScope(p_img->GetBCImgLowSpeed(img), p_img->GetBCImgHightSpeed(img));
}

void UMeasLayer::OnImgDistanceScaleChanged(const UGUID& img)
{
    UMeasView* p_found = FindMatchedMeasView(img);
    UMeasImgInterface* p_img = GetImgInterface();
    // M views have their own scale and class and are finished here. What remains has to be built
    // on UBMeasView.
    if (auto* p_m = dynamic_cast<UMMeasView*>(p_found); p_m != nullptr && p_m->GetMeasViewType() == MEAS_VIEW_M)
    {
        p_m->ChangeDistanceScale(p_img != nullptr ? p_img->GetMImgDistanceScale(img) : 0.0f);
        return;
    }
    auto* p_view = dynamic_cast<UBMeasView*>(p_found);
    if (p_view == nullptr)
        return;
    // The source of the scale depends on the kind: 2-D, colour and wide views read the B scale,
    // volume views the volume scale. The other kinds keep the scale they have.
    switch (static_cast<int>(p_view->GetMeasViewType()))
    {
    case MEAS_VIEW_B:
    case MEAS_VIEW_C:
    case 4:
        p_view->SetDistanceScale(p_img != nullptr ? p_img->GetBImgDistanceScale(img) : 0.0f);
        break;
    case 5:
        p_view->SetDistanceScale(p_img != nullptr ? p_img->GetVolumeImgDistanceScale(img) : 0.0f);
        break;
    default:
        break;
    }
}

void UMeasLayer::OnVolumeImgParamChanged(const UGUID& img)
{
    // Rulers in progress are ended before the view hears of the new volume parameters, so none of
    // them goes on across the change.
    FinishCurMeas(false);
    if (auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img)))
        p_view->OnVolumeImgParamChanged();
}

void UMeasLayer::On2DImgTypeChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    const int n_mode = p_img != nullptr ? static_cast<int>(p_img->GetBCImgColorModeType(img)) : 0;
    const bool b_colour = n_mode == 1 || n_mode == 3;
    // The view object stays and only its kind changes. Going to plain also calls
    // Remove2DDependedRulers, while going to colour removes nothing.
    if (b_colour)
    {
        p_view->SetMeasViewType(MEAS_VIEW_C);
    }
    else
    {
        p_view->SetMeasViewType(MEAS_VIEW_B);
        p_view->Remove2DDependedRulers(false);
    }
    // The current study enables the menu items of the new kind.
    SendSyncMessage(kManagerId, 26183, 0, b_colour ? 2 : 0);
}

void UMeasLayer::OnBImgColorChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    // Views of other kinds, such as wide or volume views, keep their kind when the colour setting
    // changes.
    const MEAS_VIEW_TYPE e_type = p_view->GetMeasViewType();
    if (e_type == MEAS_VIEW_B || e_type == MEAS_VIEW_C)
        On2DImgTypeChanged(img);
}

// --- the view set ------------------------------------------------------------------------


void UMeasLayer::PrepareMeasView(bool b_force)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    std::vector<UGUID> images;
    images = p_img->GetGlobalImgList(images);
    if (images.empty())
        return;
    // The plain views are brought up to date first, because AdjustMeasView counts their kinds and
    // measures their bounds to place the composites. With no image at all neither step runs, and
    // the existing views stay.
    UpdateMeasView(b_force);
    AdjustMeasView();
}

// Goes through the displayed images. A view that still fits in kind, size and support gets fresh
// parameters. One that does not is deleted and, while measuring or when forced, made again. Views
// of images that are no longer listed are not touched. The result tells whether a view was made.
bool UMeasLayer::UpdateMeasView(bool b_force)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    std::vector<UGUID> images;
    images = p_img->GetGlobalImgList(images);
    bool b_created = false;
    for (const UGUID& img : images)
    {
        if (UMeasView* p_view = FindMatchedMeasView(img))
        {
            if (IsViewTypeMatched(p_view, img) && IsSameSize(p_view, img) && p_img->IsSupportMeas(img))
            {
                // A wide image's rulers cannot follow a refresh: only a new
                // scale refreshes it.
                auto* p_b = dynamic_cast<UBMeasView*>(p_view);
                const bool b_wide = static_cast<int>(p_img->GetImgType(img)) == 3;
                if (!b_wide || p_b == nullptr || Changed(p_b->GetDistanceScale(), p_img->GetWideImgDistanceScale(img)))
                    SetMeasViewPara(p_view, img);
                continue;
            }
            // The index has to be taken before the delete, since the lookup reads the id from the
            // view itself.
            const int n_index = GetMatchedMeasViewIndex(img);
            ZUF_ASSERT(-1 != n_index);
            const bool b_was_b = p_view->GetMeasViewType() == MEAS_VIEW_B;
            delete p_view;
            if (n_index >= 0)
                m_apMeasView[n_index] = nullptr;
            // A merged view spans two B views, so losing one of them ends the merge.
            // AdjustMeasView builds it again if the new views still call for it.
            if (b_was_b)
            {
                m_bMerged = false;
                DeleteMergedView();
            }
        }
        else if (static_cast<int>(p_img->GetImgType(img)) == 4 && !p_img->IsSupportMeas(img))
        {
            continue;
        }
        // Outside measuring and without force, views are refreshed and removed but none is made.
        // The lookup makes sure that the image has no view at this point.
        if ((m_nMeasureState == 1 || b_force) && FindMatchedMeasView(img) == nullptr)
        {
            if (UMeasView* p_new = CreateMeasView(img))
            {
                AddNewMeasView(p_new);
                SetMeasViewPara(p_new, img);
                b_created = true;
            }
        }
    }
    return b_created;
}

// Maps the image type to a view kind. Type 0 is divided further: quality analysis goes first, then
// colour or plain by the colour mode. Elastography is not decided here but later by SetBCViewPara.
// An unknown type gives UNDEF_MEAS_VIEW, which CreateMeasView refuses.
MEAS_VIEW_TYPE UMeasLayer::GetMeasViewType(const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return UNDEF_MEAS_VIEW;
    switch (static_cast<int>(p_img->GetImgType(img)))
    {
    case 0:
        if (UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface()->IsAurelMSCQAImg(img))
            return static_cast<MEAS_VIEW_TYPE>(kQAView);
        return IsColourMode(static_cast<int>(p_img->GetBCImgColorModeType(img))) ? MEAS_VIEW_C : MEAS_VIEW_B;
    case 1:
        return MEAS_VIEW_M;
    case 2:
        return MEAS_VIEW_D;
    case 3:
        return static_cast<MEAS_VIEW_TYPE>(kWideView);
    case 4:
        return static_cast<MEAS_VIEW_TYPE>(kVolumeView);
    case 5:
        return MEAS_VIEW_TVI;
    case 6:
        return static_cast<MEAS_VIEW_TYPE>(kECGView);
    default:
        return UNDEF_MEAS_VIEW;
    }
}

// Returns the image's view if there is one, otherwise makes it with its parameters set. The new
// view is not yet in a slot: the caller has to hand it to AddNewMeasView.
UMeasView* UMeasLayer::CreateMeasView(const UGUID& img)
{
    if (UMeasView* p_view = FindMatchedMeasView(img))
        return p_view;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || !p_img->IsSupportMeas(img))
        return nullptr;
    const MEAS_VIEW_TYPE e_type = GetMeasViewType(img);
    const URect bound = p_img->GetImgBoundRect(img);
    // The width test refuses 10 pixels and accepts 11. An image without a known kind is refused in
    // the same place.
    if (e_type == UNDEF_MEAS_VIEW || bound.Right() - bound.Left() <= kNarrowestImage)
        return nullptr;
    UMeasView* p_view = UMeasFactory::Instance()->CreateMeasView(this, e_type, img, bound.Left(), bound.Top(),
                                                                 bound.Right() - bound.Left(),
                                                                 bound.Bottom() - bound.Top());
    if (p_view == nullptr)
        return nullptr;
    SetMeasViewPara(p_view, img);
    // Views made while measuring have to take the mouse at once; for views made earlier
    // EnterMeasure switches it on.
    if (m_nMeasureState == 1 && p_view->GetUIProxy() != nullptr)
        p_view->GetUIProxy()->SetViewMouseTransparent(false);
    if (p_view->GetUIProxy() != nullptr)
        p_view->GetUIProxy()->ShowView();
    return p_view;
}

void UMeasLayer::SetMeasViewPara(UMeasView* p_view, const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_view == nullptr || p_img == nullptr)
        return;
    // The image's type picks the setter, not the view's kind. Each setter casts the view to the
    // class it needs and does nothing when the class does not fit.
    switch (static_cast<int>(p_img->GetImgType(img)))
    {
    case 0:
        SetBCViewPara(p_view, img);
        break;
    case 1:
        SetMViewPara(p_view, img);
        break;
    case 2:
        SetDViewPara(p_view, img);
        break;
    case 3:
        SetPanorelViewPara(p_view, img);
        break;
    case 4:
        SetVolumeViewPara(p_view, img);
        break;
    case 5:
        SetTVIViewPara(p_view, img);
        break;
    case 6:
        SetECGViewPara(p_view, img);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

void UMeasLayer::SetBCViewPara(UMeasView* p_view, const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    auto* p_b = dynamic_cast<UBMeasView*>(p_view);
    if (p_b == nullptr)
        return;
    UMeasAurelMSCQAImgInterface* p_qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    const bool b_qa = p_qa->IsAurelMSCQAImg(img);
    // A quality analysis image skips these general B values; its scale, real-time state and active
    // state are set in its own branch below.
    if (!b_qa)
    {
        // Scale, rotation and flips are set before the real-time and active states. The shape
        // comes last and, if it is new, removes the rulers.
        p_b->SetDistanceScale(p_img->GetBImgDistanceScale(img));
        p_b->SetRotation(p_img->GetBImgRoatation(img));
        p_b->SetHOffset(p_img->GetImgHOffset(img));
        p_b->SetVOffset(p_img->GetImgVOffset(img));
        p_b->SetHRevFlag(p_img->GetImgHRevFlag(img));
        p_b->SetVRevFlag(p_img->GetImgVRevFlag(img));
        p_b->SetLeanAngle(p_img->GetBImgSteerAngel(img));
        p_b->SetRealView(p_img->IsImgRealTime(img));
        p_b->SetImgActive(p_img->IsImgActive(img));
        p_b->SetGrayTable(p_img->GetBImgGrayTable(img));
        p_b->SetDepth(p_img->GetBImgDepth(img));
        p_b->ChangeImgShape(static_cast<int>(p_img->GetBImgShape(img)));
    }
    if (IsColourMode(static_cast<int>(p_img->GetBCImgColorModeType(img))))
    {
        p_b->SetMeasViewType(MEAS_VIEW_C);
        p_b->SetColorVelScope(p_img->GetBCImgLowSpeed(img), p_img->GetBCImgHightSpeed(img));
    }
    else if (b_qa)
    {
        // The quality analysis gives millimetres per pixel.
        const float f_ratio = p_qa->GetImgDistanceScale(img);
        p_b->SetMeasViewType(static_cast<MEAS_VIEW_TYPE>(kQAView));
        // The view stores centimetres per pixel, so the ratio is divided by ten: 0.5 mm per pixel
        // becomes 0.05 cm per pixel.
        p_b->SetDistanceScale(f_ratio / 10.0f);
        p_b->SetRealView(p_img->IsImgRealTime(img));
        p_b->SetImgActive(p_img->IsImgActive(img));
        LogInfo(kQALogger,
                UStrLogItem("[Meas][Aurel_MSC_QA] the image's physical pixle ratio is %f(mm/pixle)", f_ratio));
    }
    else
    {
        // Here a plain 2-D view becomes an elastography view or turns back, without a new object.
        p_b->SetMeasViewType(p_img->IsElastoOn() ? static_cast<MEAS_VIEW_TYPE>(kElastoView) : MEAS_VIEW_B);
    }
}

void UMeasLayer::SetMViewPara(UMeasView* p_view, const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    auto* p_m = dynamic_cast<UMMeasView*>(p_view);
    if (p_m == nullptr)
        return;
    // The Change methods remove rulers only when a value really moves, so a refresh with the same
    // scales keeps what has been measured. The same holds for the spectrum setter below.
    p_m->ChangeDistanceScale(p_img->GetMImgDistanceScale(img));
    p_m->ChangeTimeScale(p_img->GetMImgTimeScale(img));
    p_m->ChangeStartDepth(p_img->GetMImgStartDepth(img));
    p_m->SetRealView(p_img->IsImgRealTime(img));
    p_m->SetImgActive(p_img->IsImgActive(img));
}

void UMeasLayer::SetDViewPara(UMeasView* p_view, const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    auto* p_d = dynamic_cast<UDMeasView*>(p_view);
    if (p_d == nullptr)
        return;
    p_d->ChangeVelocityScale(p_img->GetDImgVolocityScale(img));
    p_d->ChangeTimeScale(p_img->GetDImgTimeScale(img));
    p_d->ChangeBaseLinePos(p_img->GetDImgBaseLinePos(img));
    p_d->SetVRevFlag(p_img->GetImgVRevFlag(img));
    p_d->ChangeCalibrateAngle(p_img->GetDImgCalibrateAngle(img));
    // The velocity range and the kind are stored as they come and drop no ruler, unlike the
    // scales, base line and angle above.
    p_d->SetSpeedScope(p_img->GetDImgLowSpeed(img), p_img->GetDImgHighSpeed(img));
    p_d->SetPWCWType(static_cast<int>(p_img->GetDImgPWCWType(img)));
    p_d->SetRealView(p_img->IsImgRealTime(img));
    p_d->SetImgActive(p_img->IsImgActive(img));
}

void UMeasLayer::SetPanorelViewPara(UMeasView* p_view, const UGUID& img)
{
    auto* p_b = dynamic_cast<UBMeasView*>(p_view);
    if (p_b == nullptr)
        return;
    p_b->SetDistanceScale(GetImgInterface()->GetWideImgDistanceScale(img));
    // The rulers go on each call, even when the scale is the same. UpdateMeasView therefore calls
    // this for an existing wide view only when the scale is new.
    p_b->RemoveAllRuler(false, true, false);
}

void UMeasLayer::SetVolumeViewPara(UMeasView* p_view, const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    auto* p_volume = dynamic_cast<UVolumeMeasView*>(p_view);
    if (p_volume == nullptr)
        return;
    p_volume->SetDistanceScale(p_img->GetVolumeImgDistanceScale(img));
    p_volume->SetDepth(p_img->GetVolumeImgDepth(img));
    // The selected volume view is preferred when a ruler starts by itself, so this mark has to be
    // renewed with the other parameters.
    p_volume->SetVolumeImgSelected(p_img->IsVolumeImgSelected(img));
}

void UMeasLayer::SetTVIViewPara(UMeasView* p_view, const UGUID& img)
{
    UMeasImgInterface* p_img = GetImgInterface();
    auto* p_tvi = dynamic_cast<UTVIMeasView*>(p_view);
    if (p_tvi == nullptr)
        return;
    // The time scale, base line and velocity scale go through Change methods, while the velocity
    // range is set as one pair afterwards.
    p_tvi->ChangeTimeScale(p_img->GetTVIImgTimeScale(img));
    p_tvi->ChangeBaseLinePos(p_img->GetTVIImgBaseLinePos(img));
    p_tvi->ChangeVelocityScale(p_img->GetTVIImgVolocityScale(img));
    p_tvi->SetSpeedScope(p_img->GetTVIImgLowSpeed(img), p_img->GetTVIImgHighSpeed(img));
}

void UMeasLayer::SetECGViewPara(UMeasView* p_view, const UGUID& img)
{
    if (auto* p_ecg = dynamic_cast<UECGMeasView*>(p_view))
        p_ecg->ChangeTimeScale(GetImgInterface()->GetECGImgTimeScale(img));
}

bool UMeasLayer::IsViewTypeMatched(UMeasView* p_view, const UGUID& img)
{
    if (p_view == nullptr)
    {
        UException::Assert("p_view", "", __FILE__, __LINE__);
        return false;
    }
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return false;
    const int n_img_type = static_cast<int>(p_img->GetImgType(img));
    const bool b_2d = n_img_type == 0;
    // While the image is live and active, a plain view and a colour view both match whatever the
    // colour mode is, so switching colour does not rebuild the view. Once the image is frozen or
    // inactive, kind and mode have to agree.
    const bool b_live_active = p_img->IsImgActive(img) && p_img->IsImgRealTime(img);
    const bool b_colour = IsColourMode(static_cast<int>(p_img->GetBCImgColorModeType(img)));
    switch (TypeOf(p_view))
    {
    case MEAS_VIEW_B:
        return b_2d && !p_img->IsElastoOn() && (b_live_active || !b_colour);
    case MEAS_VIEW_C:
        return b_2d && (b_live_active || b_colour);
    case MEAS_VIEW_M:
        return n_img_type == 1;
    case MEAS_VIEW_D:
        return n_img_type == 2;
    case kWideView:
        // A wide view also fits a volume image, as long as that image may be measured.
        return n_img_type == 3 || (n_img_type == 4 && p_img->IsSupportMeas(img));
    case kVolumeView:
        return n_img_type == 4 && p_img->IsSupportMeas(img);
    case MEAS_VIEW_TVI:
        return n_img_type == 5;
    case kElastoView:
        return b_2d && p_img->IsElastoOn();
    case kECGView:
        return n_img_type == 6;
    case kQAView:
        return UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface()->IsAurelMSCQAImg(img);
    default:
        return false;
    }
}

bool UMeasLayer::IsSameSize(UMeasView* p_view, const UGUID& img)
{
    if (p_view == nullptr)
    {
        UException::Assert("NULL != p_view", "", __FILE__, __LINE__);
        return false;
    }
    UMeasImgInterface* p_img = GetImgInterface();
    // Any difference in the bounds makes the view unfit, and UpdateMeasView then replaces it
    // instead of resizing it.
    return p_img != nullptr && p_view->GetBoundRect() == p_img->GetImgBoundRect(img);
}

// Takes over the view. It goes into the first free slot and the slots are sorted, so its index may
// differ from the slot it was put in. With no free slot the view is deleted, and the pointer must
// not be used afterwards.
void UMeasLayer::AddNewMeasView(UMeasView* p_meas_view)
{
    if (p_meas_view == nullptr)
    {
        UException::Assert("p_meas_view", "", __FILE__, __LINE__);
        return;
    }
    bool b_add = false;
    for (UMeasView*& p_slot : m_apMeasView)
    {
        if (p_slot == nullptr)
        {
            p_slot = p_meas_view;
            b_add = true;
            break;
        }
    }
    if (!b_add)
    {
        // No slot keeps it: it would be lost to every walk.
        UException::Assert("b_add", "", __FILE__, __LINE__);
        delete p_meas_view;
        return;
    }
    SortMeasView();
}

// Orders the slots by kind and closes the gaps. Kinds 9, empty, 5 become 5, 9, empty. If the kinds
// already rise, nothing moves and gaps stay: 5, empty, 9 is left as it is.
void UMeasLayer::SortMeasView()
{
    bool b_out_of_order = false;
    int n_last_type = -1;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr)
            continue;
        if (TypeOf(p_view) < n_last_type)
            b_out_of_order = true;
        n_last_type = std::max(n_last_type, TypeOf(p_view));
    }
    if (!b_out_of_order)
        return;
    std::vector<UMeasView*> views;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr)
            views.push_back(p_view);
    }
    // The stable sort keeps views of one kind in their earlier order, which matters wherever the
    // first view of a kind is taken.
    std::stable_sort(views.begin(), views.end(),
                     [](UMeasView* p_a, UMeasView* p_b) { return TypeOf(p_a) < TypeOf(p_b); });
    size_t n_view_no = 0;
    // The sorted views fill the slots from the front, and the rest are set to null so that no view
    // appears twice.
    for (UMeasView*& p_slot : m_apMeasView)
        p_slot = n_view_no < views.size() ? views[n_view_no++] : nullptr;
    ZUF_ASSERT(n_view_no == views.size());
}

// Counts the views of one kind and writes their slots in rising order. The array needs room for
// WIN_NUM entries, since each slot may match; a null pointer asks for the count alone.
int UMeasLayer::GetAssignedTypeViewIndex(MEAS_VIEW_TYPE e_type, int* p_out)
{
    int n_count = 0;
    for (int i = 0; i < WIN_NUM; ++i)
    {
        if (m_apMeasView[i] != nullptr && m_apMeasView[i]->GetMeasViewType() == e_type)
        {
            if (p_out != nullptr)
                p_out[n_count] = i;
            ++n_count;
        }
    }
    return n_count;
}

void UMeasLayer::DeleteMergedView()
{
    delete m_pMergedView;
    m_pMergedView = nullptr;
}

void UMeasLayer::DeleteAnatomyMView()
{
    delete m_pAnatomyMView;
    m_pAnatomyMView = nullptr;
}

// Brings the composites in line with the plain views. A merge that is not needed is deleted, one
// whose place still fits is refreshed, another is built anew. The anatomy M view is only made,
// refreshed or deleted, because its refresh also handles a new size.
void UMeasLayer::AdjustMeasView()
{
    UMeasImgInterface* p_img = GetImgInterface();
    std::vector<UGUID> images;
    if (p_img != nullptr)
        images = p_img->GetGlobalImgList(images);
    if (!NeedMergeMeasView(images))
    {
        m_bMerged = false;
        DeleteMergedView();
    }
    else if (m_bMerged)
    {
        ZUF_ASSERT(m_pMergedView);
        if (m_pMergedView != nullptr && IsMergeMeasViewHasSameSize())
            SetMergedViewParam();
        else
            MergeMeasView();
    }
    else
    {
        // The flag is set before the view is built, since GetMeasViewOrder clears it again if
        // there are not exactly two B views.
        m_bMerged = true;
        MergeMeasView();
    }
    if (NeedCreateAnatomyMMeasView(images))
    {
        if (m_pAnatomyMView != nullptr)
            SetAnatomyMViewParam();
        else
            CreateAnatomyMMeasView();
    }
    else
    {
        DeleteAnatomyMView();
    }
}

bool UMeasLayer::NeedMergeMeasView(const std::vector<UGUID>& images)
{
    if (!HasMeasView())
        return false;
    UMeasImgInterface* p_img = GetImgInterface();
    bool b_mergeable = false;
    if (p_img != nullptr)
    {
        // ECG traces beside the images do not stand in the way of a merge: two B images and one
        // trace still count as 2.
        const auto n_not_ecg = std::count_if(images.begin(), images.end(), [&](const UGUID& img) {
            return static_cast<int>(GetMeasViewType(img)) != kECGView;
        });
        if (n_not_ecg == 2)
            b_mergeable = p_img->IsBImageMerged() && GetAssignedTypeViewIndex(MEAS_VIEW_B, nullptr) == 2;
    }
    // The automatic EF layout can ask for the merge by itself; the general rule needs two images
    // without the traces, the interface's merge flag and exactly two B views.
    return IsNeedMergeMeasViewForAutoEF(images) || b_mergeable;
}

bool UMeasLayer::IsNeedMergeMeasViewForAutoEF(const std::vector<UGUID>& /*images*/)
{
    int a_index[WIN_NUM] = {};
    if (GetAssignedTypeViewIndex(MEAS_VIEW_B, a_index) < 2)
        return false;
    UMeasImgInterface* p_img = GetImgInterface();
    // The layout is asked for the image in the first B slot only, and 2 is the value that calls
    // for a merge. The count test above makes sure that this slot exists.
    return p_img != nullptr && p_img->IsEnterAutoEF() && p_img->GetAutoEFLayout(m_apMeasView[a_index[0]]->GetImgId()) == 2;
}

// Finds the left and the right slot of the two B views. It also has a side effect: with another
// number of B views it clears m_bMerged, returns false and leaves the outputs alone. Equal left
// edges make the lower slot the left one.
bool UMeasLayer::GetMeasViewOrder(int& n_left, int& n_right)
{
    int a_index[WIN_NUM] = {};
    if (GetAssignedTypeViewIndex(MEAS_VIEW_B, a_index) != 2)
    {
        m_bMerged = false;
        return false;
    }
    const bool b_first_left = BoundOf(m_apMeasView[a_index[0]]).Left() <= BoundOf(m_apMeasView[a_index[1]]).Left();
    n_left = b_first_left ? a_index[0] : a_index[1];
    n_right = b_first_left ? a_index[1] : a_index[0];
    return true;
}

URect UMeasLayer::MergedRect(int n_left, int n_right)
{
    const URect left = BoundOf(m_apMeasView[n_left]);
    const URect right = BoundOf(m_apMeasView[n_right]);
    // The height is the left view's, the width runs to the right view's far edge. A left view from
    // 0 to 400 and a right one from 400 to 800, with top 50 and bottom 450, give 0, 50, 800, 450.
    return URect(left.Left(), left.Top(), right.Right(), left.Bottom());
}

bool UMeasLayer::IsMergeMeasViewHasSameSize()
{
    int n_left = 0;
    int n_right = 0;
    // Without exactly two B views there is no rectangle to compare. True sends AdjustMeasView to
    // the refresh instead of a rebuild.
    if (!GetMeasViewOrder(n_left, n_right))
        return true;
    return m_pMergedView != nullptr && BoundOf(m_pMergedView) == MergedRect(n_left, n_right);
}

// The steps that both composites share. They start as inactive and not real-time; the callers set
// the true states afterwards from the plain views, so this has to run before them.
void UMeasLayer::SetUpCompositeView(UMeasView* p_view)
{
    if (m_nMeasureState == 1 && p_view->GetUIProxy() != nullptr)
        p_view->GetUIProxy()->SetViewMouseTransparent(false);
    p_view->PopToTop();
    p_view->SetImgActive(false);
    p_view->SetRealView(false);
    // Finished rulers that already hang below the new view are bound to their image now; rulers of
    // other views in the shared list are skipped.
    for (URuler* p_ruler : UMeasView::GetRulerList())
    {
        if (p_ruler->IsFinished() && p_ruler->Parent() == p_view)
            p_ruler->BindImage();
    }
}

void UMeasLayer::MergeMeasView()
{
    int n_left = 0;
    int n_right = 0;
    if (!GetMeasViewOrder(n_left, n_right))
        return;
    const URect rect = MergedRect(n_left, n_right);
    // The old merged view goes before the new one is made. The rectangle and the slots were taken
    // from the plain views, which this does not touch.
    DeleteMergedView();
    m_pMergedView = UMeasFactory::Instance()->CreateMeasView(this, MEAS_VIEW_B, UGUID(0), rect.Left(), rect.Top(),
                                                             rect.Right() - rect.Left(), rect.Bottom() - rect.Top());
    auto* p_merged = dynamic_cast<UBMeasView*>(m_pMergedView);
    if (p_merged == nullptr)
        return;
    // The second image id is set before SetMergedViewParam, which reads it, and is set once more
    // after the parameters have been taken over.
    p_merged->SetMerge(true, m_apMeasView[n_right]->GetImgId());
    SetMergedViewParam();
    p_merged->SetSecondImgId(m_apMeasView[n_right]->GetImgId());
    SetUpCompositeView(p_merged);
    UMeasView* p_left = m_apMeasView[n_left];
    UMeasView* p_right = m_apMeasView[n_right];
    // SetUpCompositeView has just cleared the active and real-time states. The merged view is
    // active or real-time only if both of its images are, and a real-time pair starts without
    // rulers.
    p_merged->SetImgActive(p_left->IsImgActive() && p_right->IsImgActive());
    if (p_left->IsRealView() && p_right->IsRealView())
    {
        p_merged->RemoveAllRuler(false, true, false);
        p_merged->SetRealView(true);
    }
}

UMeasView* UMeasLayer::GetRefViewforMergedView()
{
    int a_index[WIN_NUM] = {};
    const int n_count = GetAssignedTypeViewIndex(MEAS_VIEW_B, a_index);
    if (n_count != 2)
        UException::Assert("2 == n_count", "", __FILE__, __LINE__);
    // A real-time view is preferred as the source of the parameters. If neither is real-time, the
    // first B slot serves, and null is returned only when there is no B view at all.
    for (int i = 0; i < n_count; ++i)
    {
        if (m_apMeasView[a_index[i]]->IsRealView())
            return m_apMeasView[a_index[i]];
    }
    return n_count > 0 ? m_apMeasView[a_index[0]] : nullptr;
}

void UMeasLayer::SetMergedViewParam()
{
    if (m_pMergedView == nullptr)
    {
        UException::Assert("m_pMergedView", "", __FILE__, __LINE__);
        return;
    }
    UMeasView* p_reference = GetRefViewforMergedView();
    if (p_reference == nullptr)
        return;
    // Kept aside because SetViewParam takes over the reference view's parameters; SetMerge below
    // puts the merge flag and this id back.
    const UGUID second = dynamic_cast<UBMeasView*>(m_pMergedView) != nullptr
                             ? static_cast<UBMeasView*>(m_pMergedView)->GetSecondImgId()
                             : UGUID(0);
    m_pMergedView->SetViewParam(p_reference);
    if (auto* p_merged = dynamic_cast<UBMeasView*>(m_pMergedView))
        p_merged->SetMerge(true, second);
    // The merged view carries the id of its left image. If the order cannot be told, it takes the
    // id from the first slot.
    int n_left = 0;
    int n_right = 0;
    if (GetMeasViewOrder(n_left, n_right))
        m_pMergedView->SetImgId(m_apMeasView[n_left]->GetImgId());
    else if (m_apMeasView[0] != nullptr)
        m_pMergedView->SetImgId(m_apMeasView[0]->GetImgId());
    m_pMergedView->SetRealView(p_reference->IsRealView());
}

bool UMeasLayer::NeedCreateAnatomyMMeasView(const std::vector<UGUID>& images)
{
    UMeasImgInterface* p_img = GetImgInterface();
    // Needs two M views or more, not just two images, and the mode reported by IsAMOn.
    return HasMeasView() && images.size() >= 2 && GetAssignedTypeViewIndex(MEAS_VIEW_M, nullptr) >= 2 &&
           p_img != nullptr && p_img->IsAMOn();
}

// Lists the M views from top to bottom. With two of them the third output is -1; from a fourth on
// they are ignored. With fewer than two it returns false and leaves the outputs alone.
bool UMeasLayer::GetAnatomyMViewOrder(int& n_top, int& n_second, int& n_third)
{
    int a_index[WIN_NUM] = {};
    const int n_count = GetAssignedTypeViewIndex(MEAS_VIEW_M, a_index);
    if (n_count < 2)
        return false;
    // A stable selection by the top edges.
    std::vector<int> order(a_index, a_index + n_count);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return BoundOf(m_apMeasView[a]).Top() < BoundOf(m_apMeasView[b]).Top(); });
    n_top = order[0];
    n_second = order[1];
    n_third = n_count > 2 ? order[2] : -1;
    return true;
}

// Runs from the top view's upper edge to the lower edge of the last one, in the width of the top
// view. Views from 0 to 200 and 200 to 400 give a height of 400. A third of -1 makes the second
// view the last.
URect UMeasLayer::AnatomyMRect(int n_top, int n_second, int n_third)
{
    const URect top = BoundOf(m_apMeasView[n_top]);
    const URect bottom = BoundOf(m_apMeasView[n_third >= 0 ? n_third : n_second]);
    return URect(top.Left(), top.Top(), top.Right(), bottom.Bottom());
}

void UMeasLayer::CreateAnatomyMMeasView()
{
    int n_top = -1;
    int n_second = -1;
    int n_third = -1;
    if (!GetAnatomyMViewOrder(n_top, n_second, n_third))
        return;
    const URect rect = AnatomyMRect(n_top, n_second, n_third);
    DeleteAnatomyMView();
    m_pAnatomyMView = UMeasFactory::Instance()->CreateMeasView(this, MEAS_VIEW_ANATOMY_M, UGUID(0), rect.Left(),
                                                               rect.Top(), rect.Right() - rect.Left(),
                                                               rect.Bottom() - rect.Top());
    if (m_pAnatomyMView == nullptr)
        return;
    // The order counts: the parameters copy the reference view's real-time state, the common
    // set-up clears it again, and the lines below set it from the views that are spanned.
    SetAnatomyMViewParam();
    SetUpCompositeView(m_pAnatomyMView);
    m_pAnatomyMView->Show();
    bool b_active = m_apMeasView[n_top]->IsImgActive() && m_apMeasView[n_second]->IsImgActive();
    bool b_live = m_apMeasView[n_top]->IsRealView() && m_apMeasView[n_second]->IsRealView();
    if (n_third >= 0)
    {
        b_active = b_active && m_apMeasView[n_third]->IsImgActive();
        b_live = b_live && m_apMeasView[n_third]->IsRealView();
    }
    m_pAnatomyMView->SetImgActive(b_active);
    // Real-time only when each spanned view is, the third included if there is one. Such a view
    // starts without rulers.
    if (b_live)
    {
        m_pAnatomyMView->RemoveAllRuler(false, true, false);
        m_pAnatomyMView->SetRealView(true);
    }
}

UMeasView* UMeasLayer::GetRefViewforAnatomyMView()
{
    int a_index[WIN_NUM] = {};
    const int n_count = GetAssignedTypeViewIndex(MEAS_VIEW_M, a_index);
    if (n_count < 2)
        UException::Assert("n_count >= 2", "", __FILE__, __LINE__);
    // As for the merged view, a real-time M view goes before the first slot.
    for (int i = 0; i < n_count; ++i)
    {
        if (m_apMeasView[a_index[i]]->IsRealView())
            return m_apMeasView[a_index[i]];
    }
    return n_count > 0 ? m_apMeasView[a_index[0]] : nullptr;
}

void UMeasLayer::SetAnatomyMViewParam()
{
    if (m_pAnatomyMView == nullptr)
    {
        UException::Assert("m_pAnatomyMView", "", __FILE__, __LINE__);
        return;
    }
    UMeasView* p_reference = GetRefViewforAnatomyMView();
    if (p_reference == nullptr)
        return;
    m_pAnatomyMView->SetViewParam(p_reference);
    if (auto* p_m = dynamic_cast<UMMeasView*>(p_reference); p_m != nullptr)
    {
        if (auto* p_anatomy = dynamic_cast<UMMeasView*>(m_pAnatomyMView))
        {
            // The M scales go through the Change methods, so rulers of the anatomy M view are
            // removed if the reference view now has other scales.
            p_anatomy->ChangeDistanceScale(p_m->GetDistanceScale());
            p_anatomy->ChangeTimeScale(p_m->GetTimeScale());
            p_anatomy->ChangeStartDepth(p_m->GetStartDepth());
        }
    }
    int n_top = -1;
    int n_second = -1;
    int n_third = -1;
    if (GetAnatomyMViewOrder(n_top, n_second, n_third))
    {
        const URect rect = AnatomyMRect(n_top, n_second, n_third);
        // A new size is followed in place. The merged view is rebuilt in the same situation.
        if (!(rect == BoundOf(m_pAnatomyMView)))
            m_pAnatomyMView->ChangeSize(m_pAnatomyMView->GetImgId(), rect.Left(), rect.Top(),
                                        rect.Right() - rect.Left(), rect.Bottom() - rect.Top());
        // It carries the id of its top M view, so code that looks for this id among the slots
        // finds the plain view.
        m_pAnatomyMView->SetImgId(m_apMeasView[n_top]->GetImgId());
    }
    m_pAnatomyMView->SetRealView(p_reference->IsRealView());
}

std::vector<UGUID> UMeasLayer::GetBViewsGUID()
{
    std::vector<UGUID> ids;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->GetMeasViewType() == MEAS_VIEW_B)
            ids.push_back(p_view->GetImgId());
    }
    return ids;
}

// --- image changes -----------------------------------------------------------------------

void UMeasLayer::OnImageShow(const UGUID& img, bool b_force)
{
    // Outside measuring a view is made only when forced, and an image that already has one is left
    // alone, without a refresh.
    if ((m_nMeasureState == 0 && !b_force) || FindMatchedMeasView(img) != nullptr)
        return;
    if (UMeasView* p_view = CreateMeasView(img))
    {
        AddNewMeasView(p_view);
        // AddNewMeasView deletes a view that found no free slot, so the lookup has to confirm that
        // the pointer still stands for a living view.
        if (FindMatchedMeasView(img) == p_view)
            SetMeasViewPara(p_view, img);
    }
}

void UMeasLayer::OnImageBoundChanged(const UGUID& img)
{
    // Has to come before ChangeSize, which can remove rulers: OnAutoEFSwitchLayout later needs to
    // know whether automatic EF was finished, at a time when its ruler may be gone.
    RefreshAutoEFFinishedCache();
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    const URect bound = p_img != nullptr ? p_img->GetImgBoundRect(img) : URect(0, 0, 0, 0);
    p_view->ChangeSize(img, bound.Left(), bound.Top(), bound.Right() - bound.Left(), bound.Bottom() - bound.Top());
    // The anatomy M view lies over the M views, so its rulers no longer fit once one of them
    // changes its place.
    if (p_view->GetMeasViewType() == MEAS_VIEW_M && m_pAnatomyMView != nullptr)
        m_pAnatomyMView->RemoveAllRuler(false, false, false);
}

void UMeasLayer::OnAnyImageChanged()
{
    AdjustMeasView();
    // Posted rather than sent, so the result view acts after the current message has been dealt
    // with and the views have their new places.
    if (m_pResultView != nullptr)
        PostMessage(kResultViewId, 26284, 0, 0);
}

void UMeasLayer::OnBImgShapeChanged(const UGUID& img)
{
    // Here the rulers may follow the image; the shape number kept by the view is not changed.
    if (UMeasView* p_view = FindMatchedMeasView(img))
        p_view->DoRulerFollow();
}

void UMeasLayer::OnBImgTrapeziumChanged(const UGUID& img)
{
    auto* p_view = dynamic_cast<UBMeasView*>(FindMatchedMeasView(img));
    if (p_view == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    // Unlike OnBImgShapeChanged, which lets the rulers follow, this stores the new shape number,
    // and ChangeImgShape removes the rulers if it differs. Without an interface the shape becomes
    // 0.
    p_view->ChangeImgShape(p_img != nullptr ? static_cast<int>(p_img->GetBImgShape(img)) : 0);
}

bool UMeasLayer::GetBImgQIMTMeasResult(const UGUID& img, double& d_a, double& d_b, double* p_values, int& n_a,
                                       int& n_b, double& d_c)
{
    UMeasImgInterface* p_img = GetImgInterface();
    return p_img != nullptr && p_img->GetBImgQIMTMeasResult(img, d_a, d_b, p_values, n_a, n_b, d_c);
}

// Applies one change to the image's M view and then to the anatomy M view, so that both keep the
// same scales. An unexpected kind is only reported; whether the change runs depends on the casts.
// Without a matching plain view the anatomy M view is not touched either.
template <typename Change> void UMeasLayer::OnMImgChanged(const UGUID& img, Change change)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    if (p_view->GetDependOnImageType() != MEAS_VIEW_M)
        UException::Assert("meas_view->GetDependOnImageType() == MEAS_VIEW_M", "", __FILE__, __LINE__);
    UMeasImgInterface* p_img = GetImgInterface();
    if (auto* p_m = dynamic_cast<UMMeasView*>(p_view))
        change(p_m, p_img);
    if (m_pAnatomyMView == nullptr)
        return;
    if (m_pAnatomyMView->GetDependOnImageType() != MEAS_VIEW_ANATOMY_M)
        UException::Assert("m_pAnatomyMView->GetDependOnImageType() == MEAS_VIEW_ANATOMY_M", "", __FILE__, __LINE__);
    if (auto* p_anatomy = dynamic_cast<UMMeasView*>(m_pAnatomyMView))
        change(p_anatomy, p_img);
}

void UMeasLayer::OnMImgDepthChanged(const UGUID& img)
{
    OnMImgChanged(img, [&](UMMeasView* p_m, UMeasImgInterface* p_img) {
        p_m->ChangeDistanceScale(p_img != nullptr ? p_img->GetMImgDistanceScale(img) : 0.0f);
    });
}

void UMeasLayer::OnMImgTimeScaleChanged(const UGUID& img)
{
    OnMImgChanged(img, [&](UMMeasView* p_m, UMeasImgInterface* p_img) {
        p_m->ChangeTimeScale(p_img != nullptr ? p_img->GetMImgTimeScale(img) : 0.0f);
    });
}

void UMeasLayer::OnMImgStartDepthChanged(const UGUID& img)
{
    OnMImgChanged(img, [&](UMMeasView* p_m, UMeasImgInterface* p_img) {
        p_m->ChangeStartDepth(p_img != nullptr ? p_img->GetMImgStartDepth(img) : 0.0f);
    });
}

void UMeasLayer::OnDImgTimeScaleChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    if (p_view->GetDependOnImageType() != MEAS_VIEW_D)
        UException::Assert("meas_view->GetDependOnImageType() == MEAS_VIEW_D", "", __FILE__, __LINE__);
    UMeasImgInterface* p_img = GetImgInterface();
    if (auto* p_d = dynamic_cast<UDMeasView*>(p_view))
        p_d->ChangeTimeScale(p_img != nullptr ? p_img->GetDImgTimeScale(img) : 0.0f);
}

void UMeasLayer::OnDImgVelocityScaleChanged(const UGUID& img)
{
    auto* p_d = dynamic_cast<UDMeasView*>(FindMatchedMeasView(img));
    if (p_d == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    p_d->ChangeVelocityScale(p_img != nullptr ? p_img->GetDImgVolocityScale(img) : 0.0f);
}

void UMeasLayer::OnDImgBaseLinePosChanged(const UGUID& img)
{
    auto* p_d = dynamic_cast<UDMeasView*>(FindMatchedMeasView(img));
    if (p_d == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    // The velocity range shifts with the base line, so both are read again. The base line goes
    // through the test that may drop the rulers, while the range is stored as it comes.
    p_d->ChangeBaseLinePos(p_img != nullptr ? p_img->GetDImgBaseLinePos(img) : 0);
    if (p_img != nullptr)
        p_d->SetSpeedScope(p_img->GetDImgLowSpeed(img), p_img->GetDImgHighSpeed(img));
    else
        p_d->SetSpeedScope(0.0f, 0.0f);
}

void UMeasLayer::OnDImgCalibrateAngleChanged(const UGUID& img)
{
    // The manager leaves measuring whatever the new angle is.
    PostMessage(kManagerId, 26118, 0, 0);
    // The message above is posted even if no spectrum view matches; from here on only such a view
    // is concerned.
    auto* p_d = dynamic_cast<UDMeasView*>(FindMatchedMeasView(img));
    if (p_d == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    p_d->ChangeCalibrateAngle(p_img != nullptr ? p_img->GetDImgCalibrateAngle(img) : 0);
    // The velocity scale is read again after the angle, since the image may now answer with
    // another one.
    p_d->ChangeVelocityScale(p_img != nullptr ? p_img->GetDImgVolocityScale(img) : 0.0f);
}

void UMeasLayer::OnDImgSampleGateChanged(const UGUID& img)
{
    // A moved sample gate means the spectrum comes from another place, so its rulers go without a
    // comparison of values.
    if (UMeasView* p_view = FindMatchedMeasView(img))
        p_view->RemoveAllRuler(false, true, false);
}

void UMeasLayer::OnTVIImgTimeScaleChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    if (p_view->GetDependOnImageType() != MEAS_VIEW_TVI)
        UException::Assert("meas_view->GetDependOnImageType() == MEAS_VIEW_TVI", "", __FILE__, __LINE__);
    UMeasImgInterface* p_img = GetImgInterface();
    if (auto* p_tvi = dynamic_cast<UTVIMeasView*>(p_view))
        p_tvi->ChangeTimeScale(p_img != nullptr ? p_img->GetTVIImgTimeScale(img) : 0.0f);
}

void UMeasLayer::OnTVIImgBaseLinePosChanged(const UGUID& img)
{
    UMeasView* p_view = FindMatchedMeasView(img);
    if (p_view == nullptr)
        return;
    if (p_view->GetDependOnImageType() != MEAS_VIEW_TVI)
        UException::Assert("p_meas_view->GetDependOnImageType() == MEAS_VIEW_TVI", "", __FILE__, __LINE__);
    auto* p_tvi = dynamic_cast<UTVIMeasView*>(p_view);
    if (p_tvi == nullptr)
        return;
    UMeasImgInterface* p_img = GetImgInterface();
    // Base line, velocity scale and velocity range are renewed together, as for a spectrum.
    // Without an interface they become 0.
    p_tvi->ChangeBaseLinePos(p_img != nullptr ? p_img->GetTVIImgBaseLinePos(img) : 0);
    p_tvi->ChangeVelocityScale(p_img != nullptr ? p_img->GetTVIImgVolocityScale(img) : 0.0f);
    if (p_img != nullptr)
        p_tvi->SetSpeedScope(p_img->GetTVIImgLowSpeed(img), p_img->GetTVIImgHighSpeed(img));
    else
        p_tvi->SetSpeedScope(0.0f, 0.0f);
}

void UMeasLayer::OnImgContentChanged(const UGUID& img)
{
    if (UMeasView* p_view = FindMatchedMeasView(img))
    {
        // Only the M kinds pass the news on; the kinds in the second group need nothing when the
        // content changes. The anatomy M view hears of it below, whichever image has changed and
        // even if no plain view matches.
        switch (TypeOf(p_view))
        {
        case MEAS_VIEW_M:
        case MEAS_VIEW_ANATOMY_M:
            p_view->OnImgContentChanged();
            break;
        case MEAS_VIEW_B:
        case MEAS_VIEW_C:
        case MEAS_VIEW_D:
        case kWideView:
        case kVolumeView:
            break;
        default:
            ZUF_ASSERT(false);
            break;
        }
    }
    if (m_pAnatomyMView != nullptr)
        m_pAnatomyMView->OnImgContentChanged();
}

// --- ruler placement and routing ---------------------------------------------------------

namespace
{
bool TypeIn(int n_type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), n_type) != types.end();
}

// The automatic PW marks, which may go to the rightmost view.
bool IsPWMark(int n_type)
{
    return TypeIn(n_type, {34, 122, 97});
}

URect CentreRectOf(UMeasView* p_view)
{
    return BoundOf(p_view);
}

UPoint CentreOf(const URect& bound)
{
    // Half the size is added to the near edge: from 100 to 500 this is 100 + 200 = 300. Odd sizes
    // are rounded down.
    return UPoint(static_cast<int16_t>(bound.Left() + (bound.Right() - bound.Left()) / 2),
                  static_cast<int16_t>(bound.Top() + (bound.Bottom() - bound.Top()) / 2));
}

// The framework's mouse-move message to the mouse resource manager.
constexpr int kMouseMoveMsg = 16781364;
} // namespace

bool UMeasLayer::CreateRuler(URulerInfo* p_info)
{
    // Outside measuring the request counts as done although no ruler is made, so true alone does
    // not prove that a ruler exists.
    if (m_nMeasureState == 0)
        return true;
    if (p_info == nullptr)
    {
        UException::Assert("pRulerInfo", "", __FILE__, __LINE__);
        return false;
    }
    int n_type = static_cast<int>(p_info->m_eRulerType);
    // Set anew for each ruler, so a kind that is not listed switches it off again; ExitMeasure
    // clears it too.
    m_bPanelEncoder = TypeIn(n_type, {12, 14, 20, 82, 98, 142, 151});
    // Rulers in progress on the plain views go before the target is chosen, so they cannot be left
    // behind in a view that is not picked.
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr)
            p_view->RemoveCurRuler();
    }
    UMeasView* p_target = SelectPropViewForMeas(p_info, false);
    if (p_target == nullptr)
        return false;
    if (TypeIn(n_type, {138, 139, 140}) && p_target->GetUIProxy() != nullptr && p_target->ContainCursor() &&
        !p_target->IsImgActive())
    {
        // Over an image that is not active the pelvic-floor tools start nothing.
        n_type = 0;
        // The record and the local number are changed together, because the later steps read one
        // or the other. Type 0 skips the raising of views and the cursor placement below.
        p_info->m_eRulerType = static_cast<RULER_TYPE>(0);
    }
    LogInfo(kLayerLogger,
            UStrLogItem("SelectPropViewForMeas returnvalue:RulerType=%d,ViewType=%d", n_type, TypeOf(p_target)));
    const bool b_target_2d = p_target->GetMeasViewType() == MEAS_VIEW_B || p_target->GetMeasViewType() == MEAS_VIEW_C;
    // The merged view lies over its two images. If the ruler goes to a plain 2-D view, the merged
    // view has to move down or it would cover the target.
    if (m_bMerged && m_pMergedView != nullptr && m_pMergedView != p_target && b_target_2d)
        m_pMergedView->PushToBottom();
    // The same for the anatomy M view over an M target. When the ruler starts by itself it is
    // pushed down for a target of another kind too, provided it cannot take the ruler itself.
    if (m_pAnatomyMView != nullptr && !m_pAnatomyMView->IsValidRulerType(static_cast<RULER_TYPE>(n_type)) &&
        (p_target->GetMeasViewType() == MEAS_VIEW_M || m_bAutoStart))
        m_pAnatomyMView->PushToBottom();
    if (n_type != 0)
    {
        // With a merge on and an ECG target, the traces are raised together instead of the target
        // alone. The second call then keeps them on top for an ECG target and pushes them down for
        // another one.
        const bool b_target_ecg = TypeOf(p_target) == kECGView;
        if (m_bMerged && m_pMergedView != nullptr && b_target_ecg)
            PopECGViews(true);
        else
            p_target->PopToTop();
        PopECGViews(b_target_ecg);
    }
    bool b_patterns_opened = false;
    if (m_bAutoStart)
    {
        // Finished rulers let the mouse through while these kinds start, so an old ruler under the
        // placed cursor does not catch the first click. The flag remembers that this may have to
        // be undone.
        if (TypeIn(n_type, {91, 93, 114, 115}) || p_info->m_bPlaceCursor)
        {
            SetInGroupPtnTransparent(false);
            b_patterns_opened = true;
        }
        if (n_type != 0)
        {
            // The merged view has no image centre of its own to go to, so the cursor goes to the
            // plain view that is active. If none is, this is reported and the cursor stays.
            UMeasView* p_cursor_view = p_target;
            if (p_target == m_pMergedView)
                p_cursor_view = GetActiveView();
            if (p_cursor_view == nullptr)
                UException::Assert("cursor_in_view", "", __FILE__, __LINE__);
            else
                SetCursorInView(p_cursor_view, p_info);
        }
        // The start by itself is used up by one ruler. It is cleared only here, because the choice
        // of the view and SetCursorInView both read it.
        m_bAutoStart = false;
    }
    bool b_created = false;
    // A ruler starts only if the cursor is in the target view. Kinds 130 and 182, automatic EF and
    // follicle, start without that test.
    if (p_target->CursorInView() || n_type == 130 || n_type == 182)
        b_created = p_target->CreateRuler(*p_info);
    if (UAbstractScreen* p_second = RudevUrudev::GetSecondScreen())
    {
        if (m_pUIProxy != nullptr)
        {
            const UPoint cursor = m_pUIProxy->GetCurCursorPoint();
            p_second->SetLocatedWidgetPos(cursor.GetX(), cursor.GetY());
        }
        // The second screen shows its located widget only if a ruler was really made; it has been
        // moved to the cursor just before.
        if (b_created)
            p_second->ShowLocatedWidget();
        else
            p_second->HideLocatedWidget();
    }
    // No ruler, or only a temporary one, came of it, so finished rulers go back to what the edit
    // mode calls for. With a real ruler in progress they keep letting the mouse through.
    if (b_patterns_opened && (p_target->GetActiveRuler() == nullptr || p_target->GetActiveRuler()->IsTemp()))
        SetInGroupPtnTransparent(m_bRulerEdit);
    LogInfo(kLayerLogger, UStrLogItem("CreateRuler finished:RulerType=%d", n_type));
    return b_created;
}

void UMeasLayer::PopECGViews(bool b_top)
{
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr || TypeOf(p_view) != kECGView)
            continue;
        // ECG views move together: either all to the top or all to the bottom.
        if (b_top)
            p_view->PopToTop();
        else
            p_view->PushToBottom();
    }
}

UMeasView* UMeasLayer::GetMatchedECGView(URulerInfo* p_info)
{
    for (UMeasView* p_view : m_apMeasView)
    {
        // The trace has to be under the cursor and accept the ruler kind; the first such slot
        // wins.
        if (p_view != nullptr && TypeOf(p_view) == kECGView && p_view->ContainCursor() &&
            p_view->IsValidRulerType(p_info->m_eRulerType))
            return p_view;
    }
    return nullptr;
}

// Picks the view for a ruler. A given cursor point comes first, then the merged view for mergeable
// kinds, then the anatomy M view if it accepts the kind, then the plain views. Among these the
// cursor decides, unless the ruler starts by itself; then a selected volume view goes before an
// active image, and that before the first fitting view. The colour region kinds may override the
// result at the end. Null means that no view fits.
UMeasView* UMeasLayer::SelectPropViewForMeas(URulerInfo* p_info, bool /*b_unused*/)
{
    if (p_info == nullptr)
    {
        UException::Assert("pRulerInfo", "", __FILE__, __LINE__);
        return nullptr;
    }
    const RULER_TYPE e_type = p_info->m_eRulerType;
    const int n_type = static_cast<int>(e_type);
    if (p_info->m_bPlaceCursor)
    {
        // Here the place alone decides and the ruler kind is not asked. If the point lies on no
        // view, the usual choice below takes over.
        if (UMeasView* p_view = GetViewContainPoint(p_info->m_cursorPoint))
            return p_view;
    }
    UMeasView* p_candidate = nullptr;
    std::vector<UMeasView*> accepting;
    if (p_info->m_bMerge && m_bMerged && m_pMergedView != nullptr && m_pMergedView->IsValidRulerType(e_type))
    {
        // A trace under the cursor that accepts the kind goes before the merged view and is raised
        // at once, as the merged view may cover it.
        if (UMeasView* p_ecg = GetMatchedECGView(p_info))
        {
            p_ecg->PopToTop();
            return p_ecg;
        }
        p_candidate = m_pMergedView;
    }
    else if (m_pAnatomyMView != nullptr && m_pAnatomyMView->IsValidRulerType(e_type))
    {
        p_candidate = m_pAnatomyMView;
    }
    else
    {
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view != nullptr)
                p_view->RemoveCurRuler();
        }
        UMeasView* p_first_active = nullptr;
        UMeasView* p_second_active = nullptr;
        UMeasView* p_volume = nullptr;
        UMeasView* p_first_matched = nullptr;
        UMeasView* p_cursor_pick = nullptr;
        for (int i = 0; i < WIN_NUM; ++i)
        {
            UMeasView* p_view = m_apMeasView[i];
            if (p_view == nullptr)
                continue;
            const bool b_accepts = p_view->IsValidRulerType(e_type);
            // Collected for the choice of the rightmost view at the end, which needs the whole set
            // and not just the first match.
            if (IsPWMark(n_type) && b_accepts)
                accepting.push_back(p_view);
            LogInfo(kLayerLogger, UStrLogItem("MeasView NO:%d type:%d", i, TypeOf(p_view)));
            // Ends the walk at the first fitting view under the cursor. A fitting trace under the
            // cursor takes its place, since the two may overlap. When the ruler starts by itself
            // the cursor has no say and this step is left out.
            if (p_view->ContainCursor() && b_accepts && !m_bAutoStart)
            {
                p_cursor_pick = p_view;
                if (UMeasView* p_ecg = GetMatchedECGView(p_info))
                {
                    p_cursor_pick = p_ecg;
                    p_ecg->PopToTop();
                }
                break;
            }
            if (!b_accepts)
                continue;
            if (p_view->IsImgActive())
            {
                // A quality analysis view takes first place whatever came before it, and the
                // active view found earlier moves to second. If there was none, it holds both
                // places.
                if (TypeOf(p_view) == kQAView)
                {
                    p_second_active = p_first_active != nullptr ? p_first_active : p_view;
                    p_first_active = p_view;
                }
                else if (p_first_active == nullptr)
                    p_first_active = p_view;
                else
                    p_second_active = p_view;
            }
            // Only a volume view that is marked as selected counts; with several, the highest slot
            // remains.
            auto* p_vol = dynamic_cast<UVolumeMeasView*>(p_view);
            if (TypeOf(p_view) == kVolumeView && p_vol != nullptr && p_vol->IsVolumeImgSelected() &&
                !(p_view->IsImgActive() && TypeOf(p_view) == kQAView))
                p_volume = p_view;
            // The first fitting view, replaced by a later one under the cursor. The replacement
            // matters only when the ruler starts by itself, because otherwise the walk has already
            // ended above.
            if (p_view->ContainCursor() || p_first_matched == nullptr)
                p_first_matched = p_view;
        }
        if (!m_bAutoStart)
        {
            p_candidate = p_cursor_pick != nullptr ? p_cursor_pick : p_first_matched;
        }
        else
        {
            UMeasImgInterface* p_img = GetImgInterface();
            if (p_volume != nullptr)
                p_candidate = p_volume;
            else if (p_first_active != nullptr)
            {
                p_candidate = p_first_active;
                // With two active images the one further left is taken. This does not apply to a
                // quality analysis view, which keeps its first place.
                if (p_second_active != nullptr && p_second_active != p_first_active && TypeOf(p_first_active) != kQAView)
                    p_candidate = BoundOf(p_first_active).Left() < BoundOf(p_second_active).Left() ? p_first_active
                                                                                                 : p_second_active;
                LogInfo(kLayerLogger,
                        UStrLogItem("p_target_view = p_actived_view.ViewType:%d", TypeOf(p_first_active)));
            }
            else
            {
                p_candidate = p_first_matched;
                if (p_first_matched != nullptr)
                    LogInfo(kLayerLogger, UStrLogItem("p_target_view = p_first_matched_view.ViewType:%d",
                                                      TypeOf(p_first_matched)));
                else
                    LogInfo(kLayerLogger, UStrLogItem("p_first_matched_view is NULL"));
                // No fitting view is active. The images related to the active one are tried, and
                // since the walk goes on to its end, the last related view that accepts the kind
                // is taken.
                UMeasView* p_active = GetActiveView();
                if (p_active != nullptr && p_img != nullptr)
                {
                    std::vector<UGUID> related;
                    p_img->GetRelativeImgList(p_active->GetImgId(), related);
                    for (const UGUID& img : related)
                    {
                        UMeasView* p_related = FindMatchedMeasView(img);
                        if (p_related != nullptr && p_related->IsValidRulerType(e_type))
                        {
                            p_candidate = p_related;
                            LogInfo(kLayerLogger, UStrLogItem("p_target_view = relative measview.ViewType:%d",
                                                              p_first_matched != nullptr ? TypeOf(p_first_matched)
                                                                                         : -1));
                        }
                    }
                }
            }
            if (p_candidate != nullptr)
            {
                LogInfo(kLayerLogger, UStrLogItem("p_target_view MeasView type:%d", TypeOf(p_candidate)));
                if (TypeOf(p_candidate) == kElastoView && p_img != nullptr && p_img->IsElastoOn(p_candidate->GetImgId()))
                {
                    // The plain B image beside the elastography image.
                    std::vector<UGUID> related;
                    p_img->GetRelativeImgList(p_candidate->GetImgId(), related);
                    for (const UGUID& img : related)
                    {
                        UMeasView* p_related = FindMatchedMeasView(img);
                        if (!p_img->IsElastoOn(img) && p_related != nullptr)
                        {
                            p_candidate = p_related;
                            break;
                        }
                    }
                }
            }
            // Overrides the choices above for the automatic PW marks: among several accepting
            // views the one with the furthest right edge gets the ruler. With a single accepting
            // view the earlier choice stands.
            if (IsPWMark(n_type) && p_img != nullptr && p_img->IsNeedSetPWRulerToRight() && accepting.size() > 1)
            {
                UMeasView* p_right = accepting.front();
                for (UMeasView* p_view : accepting)
                {
                    if (BoundOf(p_view).Right() > BoundOf(p_right).Right())
                        p_right = p_view;
                }
                p_candidate = p_right;
            }
        }
    }
    // If exactly one image has one of the two colour modes tested here, its view takes these
    // region rulers, even over the merged view. With none or several of them the choice made above
    // stands.
    if (TypeIn(n_type, {153, 154, 158}))
    {
        UMeasImgInterface* p_img = GetImgInterface();
        UMeasView* p_colour = nullptr;
        int n_colour = 0;
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view == nullptr || p_img == nullptr)
                continue;
            const int n_mode = static_cast<int>(p_img->GetBCImgColorModeType(p_view->GetImgId()));
            if (n_mode == 1 || n_mode == 2)
            {
                p_colour = p_view;
                ++n_colour;
            }
        }
        if (n_colour == 1)
            return p_colour;
    }
    return p_candidate;
}

UMeasView* UMeasLayer::GetViewContainPoint(const UPoint& point)
{
    const int x = point.GetX();
    const int y = point.GetY();
    // While a merge is on, only the merged view is considered, and a point outside it gives null.
    // Otherwise a view that has the cursor in it goes before the lowest slot under the point, and
    // the anatomy M view is tried last.
    if (m_bMerged && m_pMergedView != nullptr)
        return Inside(BoundOf(m_pMergedView), x, y) ? m_pMergedView : nullptr;
    UMeasView* p_first = nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr || !Inside(BoundOf(p_view), x, y))
            continue;
        if (p_view->CursorInView())
            return p_view;
        if (p_first == nullptr)
            p_first = p_view;
    }
    if (p_first != nullptr)
        return p_first;
    if (m_pAnatomyMView != nullptr && Inside(BoundOf(m_pAnatomyMView), x, y))
        return m_pAnatomyMView;
    return nullptr;
}

void UMeasLayer::SetCursorInView(UMeasView* p_view, URulerInfo* p_info)
{
    if (p_view == nullptr || p_info == nullptr)
        return;
    // The mouse is regained and its cursor made visible before the cursor is moved, so the move
    // belongs to this layer.
    m_pMouseApplicant->RegainRes(false);
    m_pMouseApplicant->SetCursorVisible(true);
    if (p_info->m_bPlaceCursor)
    {
        m_pMouseApplicant->SetCursorPosi(p_info->m_cursorPoint.GetX(), p_info->m_cursorPoint.GetY());
        ReAllocateMouse();
    }
    else
    {
        // A cursor that is already over the view stays where the user left it, unless the ruler
        // starts by itself.
        if (p_view->ContainCursor() && !m_bAutoStart)
            return;
        const URect bound = BoundOf(p_view);
        UPoint centre = CentreOf(bound);
        const int n_type = static_cast<int>(p_info->m_eRulerType);
        UMeasImgInterface* p_img = GetImgInterface();
        // The strain kinds begin at the centre of the elastography region, if the image gives one
        // and it lies within the view; otherwise the centre of the view is used.
        if (TypeIn(n_type, {103, 104, 143, 149}) && p_img != nullptr)
        {
            int16_t x = 0;
            int16_t y = 0;
            if (p_img->GetElastoRoiCenterPos(p_view->GetImgId(), x, y) && Inside(bound, x, y))
                centre = UPoint(x, y);
        }
        m_pMouseApplicant->SetCursorPosi(centre.GetX(), centre.GetY());
        ReAllocateMouse();
    }
    // The objects under the cursor learn where it is.
    SendSyncMessage(kMouseManagerId, kMouseMoveMsg, 0, 0);
}

// Prepares the screen for a ruler kind without starting a ruler. The record carries just the kind
// and whether it can be merged, which is enough for the choice of the view. The view is raised in
// any case, but the cursor is not moved while a ruler is active.
void UMeasLayer::SetCursorPos(RULER_TYPE e_type)
{
    URulerInfo info;
    info.m_eRulerType = e_type;
    info.m_bMerge = URulerLib::IsSupportMerge(static_cast<int>(e_type));
    UMeasView* p_target = SelectPropViewForMeas(&info, false);
    if (p_target == nullptr)
        return;
    if (m_bMerged && m_pMergedView != nullptr && m_pMergedView != p_target)
        m_pMergedView->PushToBottom();
    if (m_pAnatomyMView != nullptr && !m_pAnatomyMView->IsValidRulerType(e_type) &&
        (p_target->GetMeasViewType() == MEAS_VIEW_M || m_bAutoStart))
        m_pAnatomyMView->PushToBottom();
    p_target->PopToTop();
    if (HasActiveRuler())
        return;
    UMeasView* p_cursor_view = nullptr;
    if (m_pMergedView != nullptr && info.m_bMerge)
    {
        // If the choice fell on another kind of view, for example an ECG trace under the cursor,
        // the cursor is not drawn away to the merged view.
        if (m_pMergedView->GetMeasViewType() != p_target->GetMeasViewType())
            return;
        p_cursor_view = m_pMergedView;
    }
    else if (m_pAnatomyMView != nullptr && m_pAnatomyMView->IsValidRulerType(e_type))
    {
        if (m_pAnatomyMView->GetMeasViewType() != p_target->GetMeasViewType())
            return;
        p_cursor_view = m_pAnatomyMView;
    }
    else
    {
        UMeasView* p_first = nullptr;
        UMeasView* p_last_active = nullptr;
        // Among the plain views of the target's kind a selected volume view wins at once.
        // Otherwise the last active one is taken, and without an active one the first.
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view == nullptr || p_view->GetMeasViewType() != p_target->GetMeasViewType())
                continue;
            auto* p_vol = dynamic_cast<UVolumeMeasView*>(p_view);
            if (p_vol != nullptr && TypeOf(p_view) == kVolumeView && p_vol->IsVolumeImgSelected())
            {
                p_cursor_view = p_view;
                break;
            }
            if (p_first == nullptr)
                p_first = p_view;
            if (p_view->IsImgActive())
                p_last_active = p_view;
        }
        if (p_cursor_view == nullptr)
            p_cursor_view = p_last_active != nullptr ? p_last_active : p_first;
    }
    if (p_cursor_view == nullptr)
        return;
    // The merged view centres on the active one of its images; with none
    // active there is nothing to centre on and the cursor stays.
    UMeasView* p_centre_view = p_cursor_view == m_pMergedView ? GetActiveView() : p_cursor_view;
    if (p_centre_view == nullptr)
        return;
    m_pMouseApplicant->RegainRes(false);
    m_pMouseApplicant->SetCursorVisible(true);
    const UPoint centre = CentreOf(CentreRectOf(p_centre_view));
    m_pMouseApplicant->SetCursorPosi(centre.GetX(), centre.GetY());
    // The cursor's look is changed only if no ruler is active in that view, since an active ruler
    // sets its own.
    if (p_cursor_view->GetActiveRuler() == nullptr)
        p_cursor_view->SetCursorType(static_cast<CursorList>(15));
    ReAllocateMouse();
}

void UMeasLayer::ResetCursorPos(RULER_TYPE e_type)
{
    if (m_pUIProxy == nullptr)
        return;
    UMeasView* p_view = GetViewContainPoint(m_pUIProxy->GetCurCursorPoint());
    // The cursor moves only if it stands on a view that has no active ruler and cannot take this
    // kind. Over a fitting view or outside the views it stays.
    if (p_view != nullptr && p_view->GetActiveRuler() == nullptr && !p_view->IsValidRulerType(e_type))
        SetCursorPos(e_type);
}

// Tells whether one of the plain views is of a kind the ruler allows. An unknown ruler kind
// answers false, and the composites are not asked.
bool UMeasLayer::CanStartRuler(RULER_TYPE e_type)
{
    const URulerProperty* p_property = URulerLib::GetRulerProperty(static_cast<int>(e_type));
    if (p_property == nullptr)
        return false;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr)
            continue;
        const int n_view = TypeOf(p_view);
        if (!(n_view >= MEAS_VIEW_B && n_view < UNDEF_MEAS_VIEW))
        {
            UException::Assert("e_meas_view_type >= MEAS_VIEW_B && e_meas_view_type < UNDEF_MEAS_VIEW", "", __FILE__,
                               __LINE__);
            continue;
        }
        // Bit n of the mask stands for view kind n: a mask of 48, which is 16 + 32, admits kinds 4
        // and 5. The range test above keeps the shift within the known kinds.
        if ((p_property->GetViewMask() & (1u << n_view)) != 0)
            return true;
    }
    return false;
}

bool UMeasLayer::HasActiveRuler()
{
    // An existing merged view answers alone, even if a plain view below it has an active ruler.
    if (m_pMergedView != nullptr)
        return m_pMergedView->GetActiveRuler() != nullptr;
    if (m_pAnatomyMView != nullptr && m_pAnatomyMView->GetActiveRuler() != nullptr)
        return true;
    return std::any_of(std::begin(m_apMeasView), std::end(m_apMeasView),
                       [](UMeasView* p) { return p != nullptr && p->GetActiveRuler() != nullptr; });
}

bool UMeasLayer::HasDoingRuler()
{
    // Differs from HasActiveRuler in that a temporary ruler does not count as work in progress.
    const auto doing = [](UMeasView* p) {
        return p != nullptr && p->GetActiveRuler() != nullptr && !p->GetActiveRuler()->IsTemp();
    };
    if (m_pMergedView != nullptr)
        return doing(m_pMergedView);
    return doing(m_pAnatomyMView) || std::any_of(std::begin(m_apMeasView), std::end(m_apMeasView), doing);
}

bool UMeasLayer::ClearActiveRuler()
{
    // A ruler can be cleared if it is neither temporary nor finished. One that gives its result in
    // its first state can be cleared in those cases as well.
    const auto clearable = [](UMeasView* p) {
        URuler* p_ruler = p != nullptr ? p->GetActiveRuler() : nullptr;
        return p_ruler != nullptr &&
               ((!p_ruler->IsTemp() && !p_ruler->IsFinished()) || p_ruler->IsOutputResultAtFirstState());
    };
    bool b_merged = false;
    if (clearable(m_pMergedView))
    {
        m_pMergedView->RemoveCurRuler();
        b_merged = true;
    }
    bool b_anatomy = false;
    if (clearable(m_pAnatomyMView))
    {
        m_pAnatomyMView->RemoveCurRuler();
        b_anatomy = true;
    }
    // Only the first plain view with a clearable ruler is cleared, and that alone makes the answer
    // true.
    for (UMeasView* p_view : m_apMeasView)
    {
        if (clearable(p_view))
        {
            p_view->RemoveCurRuler();
            return true;
        }
    }
    // No plain view had anything to clear. The anatomy M view's outcome is the answer if that view
    // exists, otherwise the merged view's.
    if (m_pAnatomyMView != nullptr)
        return b_anatomy;
    return b_merged;
}

void UMeasLayer::ResetActiveRuler()
{
    if (!HasActiveRuler())
        return;
    // The cursor strategy is set after the reset, so that it is taken from the ruler in its new
    // state. True tells the walk over the plain views to stop.
    const auto reset = [](UMeasView* p_view) {
        URuler* p_ruler = p_view != nullptr ? p_view->GetActiveRuler() : nullptr;
        if (p_ruler == nullptr)
            return false;
        p_ruler->ResetRulerInfo();
        p_view->SetCursorStrategy(p_ruler);
        return true;
    };
    // The merged view is reset only while a merge is on; the anatomy M view and the first plain
    // view with an active ruler follow in either case.
    if (m_bMerged)
        reset(m_pMergedView);
    reset(m_pAnatomyMView);
    for (UMeasView* p_view : m_apMeasView)
    {
        if (reset(p_view))
            break;
    }
}

void UMeasLayer::ReActiveRuler(int n_label)
{
    URuler* p_ruler = OnFindRuler(n_label);
    if (p_ruler == nullptr)
        return;
    // Finished rulers let the mouse through before one of them becomes active again, so the others
    // do not catch its clicks. It resumes at the place where its cursor last was.
    SetInGroupPtnTransparent(false);
    const UPoint last = p_ruler->GetCursorLastPosi();
    p_ruler->ReActive(last.GetX(), last.GetY());
}

// Count in the message serves as the mark that somebody has taken it. The steps run only while it
// is 0, and the result tells whether it was taken. A message that arrives already taken is
// answered with true and left alone.
bool UMeasLayer::OnCmdBack(UMessage* p_msg)
{
    if (m_nMeasureState != 1 || p_msg == nullptr || p_msg->Count != 0)
        return p_msg != nullptr && p_msg->Count != 0;
    const auto back = [&](UMeasView* p_view) {
        if (p_view == nullptr)
            return;
        // The active ruler gets the command first unless it is suspended. If it does not take it,
        // the view deletes its latest ruler, so one command does one of the two.
        URuler* p_ruler = p_view->GetActiveRuler();
        if (p_ruler != nullptr && !p_ruler->IsSuspend())
            p_ruler->OnRulerBack(p_msg);
        if (p_msg->Count == 0)
            p_view->DeleteLatestRuler(p_msg);
    };
    if (m_pMergedView != nullptr && m_pMergedView->GetActiveRuler() != nullptr)
        back(m_pMergedView);
    if (m_pAnatomyMView != nullptr && m_pAnatomyMView->GetActiveRuler() != nullptr)
        back(m_pAnatomyMView);
    UMeasView* p_pick = nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->GetActiveRuler() != nullptr)
        {
            p_pick = p_view;
            break;
        }
    }
    // No plain view has an active ruler. The first filled slot is used, so the command can still
    // reach a finished ruler through DeleteLatestRuler.
    if (p_pick == nullptr)
    {
        for (UMeasView* p_view : m_apMeasView)
        {
            if (p_view != nullptr)
            {
                p_pick = p_view;
                break;
            }
        }
    }
    back(p_pick);
    return p_msg->Count != 0;
}

void UMeasLayer::OnRulerChange(UMessage* p_msg)
{
    if (m_nMeasureState != 1 || p_msg == nullptr || p_msg->Count != 0)
        return;
    const auto change = [&](UMeasView* p_view) {
        URuler* p_ruler = p_view != nullptr ? p_view->GetActiveRuler() : nullptr;
        if (p_ruler != nullptr && !p_ruler->IsSuspend())
            p_ruler->OnChange(p_msg);
    };
    change(m_pMergedView);
    change(m_pAnatomyMView);
    // Takes the first plain view and exchanges it for the first one with an active ruler, if there
    // is one. Without such a ruler the last call does nothing.
    UMeasView* p_pick = nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && (p_view->GetActiveRuler() != nullptr || p_pick == nullptr))
        {
            p_pick = p_view;
            if (p_view->GetActiveRuler() != nullptr)
                break;
        }
    }
    change(p_pick);
}

// The array holds two pointers to ids that belong to the sender, and the ids are copied into them.
// A null array asks for the count only. The second id is written only with exactly two B views,
// and null entries are skipped.
long long UMeasLayer::OnAskBViews(UGUID** pp_out)
{
    const std::vector<UGUID> ids = GetBViewsGUID();
    if (pp_out == nullptr)
        return static_cast<long long>(ids.size());
    // The ids stay with the views.
    std::vector<const UGUID*> views;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && p_view->GetMeasViewType() == MEAS_VIEW_B)
            views.push_back(p_view->GetImgIdPtr());
    }
    if (!views.empty() && pp_out[0] != nullptr)
        *pp_out[0] = *views[0];
    if (views.size() == 2 && pp_out[1] != nullptr)
        *pp_out[1] = *views[1];
    return static_cast<long long>(ids.size());
}

// Copies the shapes of an existing ruler into the ruler in progress. The two have to be different
// rulers of the same kind, and the manager has to answer 26120 with something other than 0. False
// means that nothing was changed in the target.
bool UMeasLayer::CopyCurRulerFromSpecifyRuler(int n_label, const UPoint& point)
{
    if (AskManager(26120, 0, 0) == 0)
        return false;
    URuler* p_dest = nullptr;
    bool b_point_in_dest = false;
    URuler* p_source = nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr)
            continue;
        if (URuler* p_active = p_view->GetActiveRuler())
        {
            p_dest = p_active;
            // Remembers whether the wanted point lies in the view of the target ruler; outside it
            // the point is not used.
            b_point_in_dest = Inside(BoundOf(p_view), point.GetX(), point.GetY());
        }
        if (p_source == nullptr)
        {
            p_source = UMeasView::GetRuler(n_label);
            // A source that is this view's ruler in progress stops being it.
            if (p_source != nullptr && p_source == p_view->GetActiveRuler())
                p_view->FindRuler(n_label);
        }
        if (p_dest != nullptr && p_source != nullptr)
            break;
    }
    if (p_dest == nullptr || p_source == nullptr || p_dest == p_source ||
        p_dest->GetRulerType() != p_source->GetRulerType())
        return false;
    constexpr int kMostShapes = 8;
    UShapePersistObject* a_saved[kMostShapes] = {};
    int n_saved = kMostShapes;
    // The count goes in as the room in the array and comes back as the number saved. The clamp
    // keeps it between 0 and 8, so the load below cannot read past the array.
    p_source->Save(a_saved, n_saved, SAVE_FOR_COPY);
    n_saved = std::clamp(n_saved, 0, kMostShapes);
    bool b_copied = false;
    if (n_saved > 0)
    {
        const UPoint last = p_source->GetCursorLastPosi();
        // Without a usable point the copy is set 20 pixels to the right of and below the source,
        // so it does not hide it: a last position of 100, 100 gives 120, 120.
        const UPoint target = b_point_in_dest ? point
                                              : UPoint(static_cast<int16_t>(last.GetX() + 20),
                                                       static_cast<int16_t>(last.GetY() + 20));
        // The copying mark covers the whole sequence. The ruler is prepared and its cursor placed
        // before the shapes are loaded, and the shell thickness follows the load.
        p_dest->SetIsCopying(true);
        p_dest->OnRulerStartPreprocess();
        p_dest->SetCursorPos(target.GetX(), target.GetY());
        p_dest->SetCursorLastPosi(target);
        p_dest->Load(const_cast<const UShapePersistObject**>(a_saved), n_saved, LOAD_FROM_STORED, 0);
        p_dest->SetShellThickness(p_source->GetShellThickness());
        if (UOutliner* p_drawer = p_dest->GetOutliner(0))
        {
            p_drawer->ReActive(target.GetX(), target.GetY());
            p_drawer->OnMouseMove(target.GetX(), target.GetY());
            p_dest->RealTimeShell();
        }
        p_dest->SetIsCopying(false);
        b_copied = true;
    }
    // The saved shapes belong to this function, so they are deleted whether or not a copy was
    // made. Entries that were not filled are null, which delete accepts.
    for (UShapePersistObject*& p_saved : a_saved)
    {
        delete p_saved;
        p_saved = nullptr;
    }
    return b_copied;
}

// --- automatic EF, the analysis windows and the warnings -------------------------------

namespace
{
constexpr int kSoftkeysId = 2474;
constexpr int kBreastAnalysisId = 2489;
constexpr int kThyroidAnalysisId = 2493;
constexpr int kContourRulerId = 2492;
constexpr int kThyroidPanelId = 2494;
constexpr int kMsgAnalysisOwnsSave = 26663;
constexpr int kMsgThyroidPanelRefresh = 26640;
constexpr int kMsgMeasResourcesReleased = 5365;
constexpr const char* kAnalysisLogger = "zuvavir.gaugework";
constexpr int kResultWindowScopeMargin = 60;
constexpr int kSliceButtonId = 16793601;
constexpr const char* kAutoEFOp = "MOPID.CAR.LV.AutoEF";

// Guards the tracking-failure handling against a report made while it runs.
bool g_bAutoEFInvalidRunning = false;

int LayoutValue(const char* sz_key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(sz_key, 0);
}

// The label of the layer's warning and thickness kinds: mouse-transparent,
// transparent to its parent, left and centred text in "ParamInfo", no
// background or border.
void SetUpLayerLabel(UColorChangableWidget* p_label, unsigned n_foreground)
{
    p_label->SetMouseTransparent(true);
    p_label->SetTransparent(true);
    p_label->SetCanBeVisible(true);
    p_label->SetTextAlign(UTextHAlign(0), UTextVAlign(1));
    p_label->SetTextFont("ParamInfo");
    p_label->SetBgColor(0);
    p_label->SetBdColor(0);
    p_label->SetFgColor(n_foreground);
}
} // namespace

UAutoEFSliceTypeCtrl* UMeasLayer::GetAutoEFSliceTypeCtrl()
{
    return UAutoEFSliceTypeCtrl::GetInstance();
}

UAutoEFAcceptCtrl* UMeasLayer::GetAutoEFAcceptCtrl()
{
    return UAutoEFAcceptCtrl::GetInstance();
}

void UMeasLayer::DeleteAutoEFControls()
{
    // Either control may be absent, in which case GetInstance gives null and the delete does
    // nothing.
    delete UAutoEFSliceTypeCtrl::GetInstance();
    delete UAutoEFAcceptCtrl::GetInstance();
}

namespace
{
// An analysis window goes hidden, then deleted, and is forgotten.
template <class Window> void HideAndDelete(Window*& p_window)
{
    if (p_window == nullptr)
        return;
    p_window->Hide();
    delete p_window;
    p_window = nullptr;
}
} // namespace

void UMeasLayer::OnKeenBreastEnter()
{
    // An earlier window is closed first, so there is at most one. Its parent comes with message
    // 26668, which therefore has to arrive before the window is opened.
    OnKeenBreastExit();
    if (m_pKeenBreastAnalysisTouchPadParent == nullptr)
        UException::Assert("m_pKeenBreastAnalysisTouchPadParent", "", __FILE__, __LINE__);
    m_pKeenBreastMassWindow = new UKeenBreastMassWindow(m_pKeenBreastAnalysisTouchPadParent);
    m_pKeenBreastMassWindow->SetVisible(true);
    m_pKeenBreastMassWindow->Show();
    // This is message 5365, which the layer itself subscribes to and answers with ReleaseRes. It
    // goes out when the window is already on show.
    PublishMessage(kMsgMeasResourcesReleased, 0, 0);
}

void UMeasLayer::OnKeenBreastExit()
{
    HideAndDelete(m_pKeenBreastMassWindow);
}

void UMeasLayer::OnKeenThyroidEnter()
{
    // As for the breast window, the old one goes first, so the pointer never stands for two
    // windows. This window is made without a parent.
    OnKeenThyroidExit();
    m_pKeenThyroidRadarWindow = new UKeenThyroidMassRadarWindow();
    m_pKeenThyroidRadarWindow->SetVisible(true);
    m_pKeenThyroidRadarWindow->Show();
    PublishMessage(kMsgMeasResourcesReleased, 0, 0);
}

void UMeasLayer::OnKeenThyroidExit()
{
    HideAndDelete(m_pKeenThyroidRadarWindow);
}

bool UMeasLayer::HandleAutoEFMessage(UMessage* p_msg)
{
    const long long n_param = p_msg->LParam;
    switch (p_msg->Message)
    {
    case 26192:
        OnAutoEFCreateAcceptButton(n_param == 1);
        return true;
    case 26193: {
        // WParam packs two bytes: the low one asks for the button, the high one enables it. 0x0101
        // makes it enabled, 0x0001 makes it disabled, and 0 only removes it.
        const int n_low = p_msg->WParam & 0xFF;
        const int n_high = (p_msg->WParam >> 8) & 0xFF;
        const URect rect = OnAutoEFCreateSliceButton(n_low == 1, n_high == 1);
        if (auto* p_rect = FromParam<URect>(n_param))
            *p_rect = rect;
        return true;
    }
    case 26194:
        OnAutoEFAccept();
        return true;
    case 26195:
        OnAutoEFInvalid();
        return true;
    case 26196:
        p_msg->Result = OnAutoEFExChangeSliceType(p_msg->WParam > 0);
        return true;
    case 26197:
        // WParam 9 only asks whether automatic EF has a finished ruler; another value switches the
        // layout.
        if (p_msg->WParam == 9)
        {
            const URuler* p_ruler = FindAutoEFRuler(true);
            p_msg->Result = p_ruler != nullptr && p_ruler->IsFinished() ? 1 : 0;
        }
        else
            OnAutoEFSwitchLayout();
        return true;
    case 26198:
        ReStartRulerAutoEF();
        return true;
    case 26199:
        OnAutoEFExitCinePlay();
        return true;
    case 26200:
        OnAutoEFCineLoaded();
        return true;
    case 26201:
        OnAutoEFReCalcResults();
        return true;
    case 26202:
        OnAutoEFUpdateCurve(n_param == 1);
        return true;
    case 26203:
        OnAutoEFUpdateResultViewPos();
        return true;
    case 26227:
        switch (p_msg->WParam)
        {
        case 0:
            OnKeenBreastEnter();
            break;
        case 1:
            OnKeenThyroidEnter();
            break;
        case 2:
            // The breast findings are written here only while the breast
            // analysis asks for it and the thyroid analysis does not save
            // them itself.
            if (m_pKeenBreastMassWindow != nullptr && m_pKeenBreastMassWindow->IsVisible() &&
                SendSyncMessage(kBreastAnalysisId, kMsgAnalysisOwnsSave, 0, 0) == 1 &&
                SendSyncMessage(kThyroidAnalysisId, kMsgAnalysisOwnsSave, 0, 0) != 1 &&
                !m_pKeenBreastMassWindow->SaveAllMasses())
                USysLog::Instance()->Error(kAnalysisLogger,
                                           UStrLogItem("breast mass findings: not every finding was stored"));
            break;
        case 3:
            if (m_pKeenBreastMassWindow != nullptr && m_pKeenBreastMassWindow->IsVisible())
            {
                // The records are cleared before the current finding is loaded, so nothing old
                // stays beside it. The touch panel comes last, because it is told the side and the
                // finding that the window shows by then.
                m_pKeenBreastMassWindow->ClearMassRecords();
                m_pKeenBreastMassWindow->LoadCurrentMass();
                if (UKeenBreastMassTouchPanel* p_mirror = m_pKeenBreastMassWindow->GetTouchPanel())
                    p_mirror->RefreshFromStore(m_pKeenBreastMassWindow->GetDisplayedSide(),
                                               m_pKeenBreastMassWindow->GetDisplayedMass());
            }
            break;
        case 4:
            // A window that is closed or hidden is not updated, and the panel is then not asked to
            // refresh either.
            if (m_pKeenThyroidRadarWindow != nullptr && m_pKeenThyroidRadarWindow->IsVisible())
            {
                m_pKeenThyroidRadarWindow->UpdateFromCurrentResult();
                SendSyncMessage(kThyroidPanelId, kMsgThyroidPanelRefresh, 0, 0);
            }
            break;
        default:
            break;
        }
        return true;
    case 26228:
        OnKeenBreastExit();
        return true;
    case 26233:
        OnKeenThyroidEnter();
        return true;
    case 26234:
        OnKeenThyroidExit();
        // Leaving the thyroid analysis also clears the results; leaving the breast analysis with
        // 26228 does not.
        if (m_pResultView != nullptr)
            m_pResultView->ClearAllResults();
        return true;
    case 26318:
        OnHIPWarning(p_msg->WParam > 0);
        return true;
    case 26331:
        OnKeenVTIGraph(p_msg->WParam != 0);
        return true;
    case 26332:
        RefreshKeenVTIGraph();
        return true;
    case 26662:
        p_msg->Result = OnOutlineAnalysis(p_msg->WParam, n_param);
        return true;
    case 26668:
        // Only kept for the next breast window, not owned: the layer does not delete it, so the
        // sender has to keep it alive as long as such a window may be opened.
        m_pKeenBreastAnalysisTouchPadParent = FromParam<UObject>(n_param);
        return true;
    default:
        return false;
    }
}

// A ruler in progress goes first, from the merged view and then the plain views. With the flag
// true the shared list is searched as well, which also finds a ruler that is finished and no
// longer active.
URuler* UMeasLayer::FindAutoEFRuler(bool b_search_list)
{
    const auto is_auto_ef = [](const URuler* p) {
        return p != nullptr && static_cast<int32_t>(p->GetRulerType()) == kTypeAutoEF;
    };
    if (m_pMergedView != nullptr && is_auto_ef(m_pMergedView->GetActiveRuler()))
        return m_pMergedView->GetActiveRuler();
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view != nullptr && is_auto_ef(p_view->GetActiveRuler()))
            return p_view->GetActiveRuler();
    }
    if (!b_search_list)
        return nullptr;
    const std::list<URuler*> rulers = UMeasView::GetRulerList();
    const auto it = std::find_if(rulers.begin(), rulers.end(), is_auto_ef);
    return it != rulers.end() ? *it : nullptr;
}

void UMeasLayer::ResetAutoEFControllerResults(URuler* p_ruler)
{
    // The request goes to the parent of the ruler's owner. A ruler without an owner in the object
    // tree has no results to clear this way.
    if (auto* p_controller = dynamic_cast<UObject*>(p_ruler->GetRulerInfo().m_pOwner))
        p_controller->RequestToParent(URulerAutoEF::s_nReqResults, 0, -1);
}

void UMeasLayer::RefreshAutoEFFinishedCache()
{
    // Taken while the ruler can still be found. OnAutoEFSwitchLayout reads it later, when a change
    // of layout may have removed the ruler; the second flag tells a known false from one that was
    // never asked.
    const URuler* p_ruler = FindAutoEFRuler(true);
    m_bAutoEFFinished = p_ruler != nullptr && p_ruler->IsFinished();
    m_bAutoEFFinishedValid = true;
}

URect UMeasLayer::OnAutoEFCreateSliceButton(bool b_create, bool b_enabled)
{
    // The present control goes in either case, so a call with false only removes it and gives back
    // a default rectangle.
    delete UAutoEFSliceTypeCtrl::GetInstance();
    if (!b_create)
        return URect();
    const int n_width = LayoutValue("AutoEF_SliceType_Button_Width");
    const int n_height = LayoutValue("AutoEF_SliceType_Button_Height");
    auto* p_ctrl = new UAutoEFSliceTypeCtrl(RudevUrudev::GetAppLayer(), 0,
                                            LayoutValue("AutoEF_SliceType_Button_X"),
                                            LayoutValue("AutoEF_SliceType_Button_Y"), n_width, n_height, b_enabled);
    auto* p_button = new UColorChangableWidget(p_ctrl, kSliceButtonId, 0, 0, static_cast<short>(n_width),
                                               static_cast<short>(n_height));
    p_button->SetTipEnable(true);
    p_button->SetTip(Translate("Change AutoEF Slice Type"));
    p_ctrl->SetSliceButton(p_button);
    // The layer asks itself for the slice type; WParam 0 means that the type is read and not
    // changed.
    const int n_type = static_cast<int>(SendSyncMessage(s_nLayerId, 26196, 0, 0));
    p_ctrl->ShowSliceType(n_type, b_enabled);
    p_ctrl->Show();
    // The control becomes the one that GetInstance finds only when it has its button and its text.
    p_ctrl->MakeInstance();
    return p_ctrl->GetBoundRect();
}

void UMeasLayer::OnAutoEFCreateAcceptButton(bool b_create)
{
    delete UAutoEFAcceptCtrl::GetInstance();
    if (!b_create)
        return;
    const int n_width = LayoutValue("AutoEF_Accept_Button_Width");
    const int n_height = LayoutValue("AutoEF_Accept_Button_Height");
    auto* p_ctrl = new UAutoEFAcceptCtrl(RudevUrudev::GetAppLayer(), 0, LayoutValue("AutoEF_Accept_Button_X"),
                                         LayoutValue("AutoEF_Accept_Button_Y"), n_width, n_height);
    UCtrlAbstractFactory* p_factory = RudevUrudev::GetCtrlFactory(UCtrlFactoryType(0));
    // A missing factory or button is reported, but the control is still shown and registered, only
    // without a button in it.
    if (p_factory == nullptr)
        UException::Assert("p_factory != NULL", "", __FILE__, __LINE__);
    UButton* p_button = p_factory != nullptr ? p_factory->CreateButton(p_ctrl, kSliceButtonId, 0, 0,
                                                                        static_cast<short>(n_width),
                                                                        static_cast<short>(n_height))
                                             : nullptr;
    if (p_button == nullptr)
        UException::Assert("m_pAcceptButton != NULL", "", __FILE__, __LINE__);
    else
    {
        p_button->SetTipEnable(true);
        p_button->SetTip(Translate("Accept Results To End AutoEF"));
        p_button->SetCaption(Translate("Accept#01"));
        p_ctrl->SetAcceptButton(p_button);
    }
    p_ctrl->Show();
    p_ctrl->MakeInstance();
}

void UMeasLayer::OnAutoEFAccept()
{
    URuler* p_ruler = FindAutoEFRuler(false);
    if (p_ruler == nullptr)
        return;
    // Accepting is done as a simulated left press. The position -1, -1 stands for no real place on
    // the image. The soft keys are told afterwards.
    p_ruler->SimulateOnMouseLBDown(-1, -1);
    SendSyncMessage(kSoftkeysId, 26191, 0, 0);
}

void UMeasLayer::OnAutoEFInvalid()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || !p_img->IsEnterAutoEF() || g_bAutoEFInvalidRunning)
        return;
    g_bAutoEFInvalidRunning = true;
    // Both buttons are removed before the error box opens: LParam 0 in the first message and
    // WParam 0 in the second ask for no new one. The running flag stays set until the manager has
    // been told as well.
    SendSyncMessage(s_nLayerId, 26192, 0, 0);
    SendSyncMessage(s_nLayerId, 26193, 0, 0);
    ZufErrorBox(Translate("AutoEF Tracking Failed"));
    SendSyncMessage(kManagerId, 26204, 0, 0);
    g_bAutoEFInvalidRunning = false;
}

int UMeasLayer::OnAutoEFExChangeSliceType(bool b_change)
{
    int a_index[WIN_NUM] = {};
    // The slice type belongs to the image in the first B slot; without a B view or an interface
    // the answer is 0.
    if (GetAssignedTypeViewIndex(MEAS_VIEW_B, a_index) < 1)
        return 0;
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return 0;
    const UGUID img = m_apMeasView[a_index[0]]->GetImgId();
    int n_type = p_img->GetAutoEFSliceType(img);
    if (!b_change)
        return n_type;
    // Types 0 and 1 change places, another type is written back as it is. The type is read again
    // afterwards, so the answer is what the image has really taken over.
    p_img->ChangeAutoEFSliceType(img, n_type == 0 ? 1 : (n_type == 1 ? 0 : n_type));
    n_type = p_img->GetAutoEFSliceType(img);
    URuler* p_ruler = FindAutoEFRuler(false);
    // Without a ruler in progress there is nothing to recalculate now. The request is posted, so
    // it runs after this message, when there may be one.
    if (p_ruler == nullptr)
    {
        PostMessage(s_nLayerId, 26201, 0, 0);
        return n_type;
    }
    if (UAutoEFSliceTypeCtrl* p_ctrl = UAutoEFSliceTypeCtrl::GetInstance())
        p_ctrl->ShowSliceType(n_type, p_ctrl->IsEnabled());
    // The old results are cleared before the shape is announced as updated, so that the update
    // fills in values for the new slice type.
    ResetAutoEFControllerResults(p_ruler);
    p_ruler->OnShapeUpdated(p_ruler->GetOutliner(0));
    if (auto* p_auto_ef = dynamic_cast<URulerAutoEF*>(p_ruler))
        p_auto_ef->UpdateEndocardiums();
    return n_type;
}

void UMeasLayer::OnAutoEFReCalcResults()
{
    URuler* p_ruler = FindAutoEFRuler(false);
    if (p_ruler == nullptr)
        return;
    // The same order as after a change of slice type: clear first, then recalculate from the
    // unchanged shape.
    ResetAutoEFControllerResults(p_ruler);
    p_ruler->OnShapeUpdated(p_ruler->GetOutliner(0));
}

void UMeasLayer::OnAutoEFUpdateCurve(bool b_search_list)
{
    if (auto* p_auto_ef = dynamic_cast<URulerAutoEF*>(FindAutoEFRuler(b_search_list)))
        p_auto_ef->UpdateEndocardiums();
}

// Brings automatic EF back after a change of layout. A recording loaded from a file has its own
// path. If the measurement was finished, it is started again from its definition and accepted at
// once; otherwise it starts anew by itself.
void UMeasLayer::OnAutoEFSwitchLayout()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    if (p_img->IsAutoEFFromCineFile())
    {
        OnAutoEFCineLoaded();
        return;
    }
    if (!m_bAutoEFFinishedValid)
        RefreshAutoEFFinishedCache();
    // A ruler that survived the change needs no new start, and outside automatic EF there is
    // nothing to bring back.
    if (FindAutoEFRuler(true) != nullptr || !p_img->IsEnterAutoEF())
        return;
    if (m_bAutoEFFinished)
    {
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        const UBaseMeasOpDef* p_op = p_defs != nullptr ? p_defs->GetOpItemByUniqueName(kAutoEFOp) : nullptr;
        if (p_op != nullptr)
        {
            SendSyncMessage(kManagerId, 26136, -1, p_op->GetNodeId());
            // Posted, so that the acceptance comes after the ruler that the message before it asks
            // for.
            PostMessage(s_nLayerId, 26194, 0, 0);
        }
        return;
    }
    // Has to be set before the manager is asked to start, because CreateRuler reads the flag and
    // clears it again.
    m_bAutoStart = true;
    SendSyncMessage(kManagerId, 26159, 0, 0);
}

void UMeasLayer::ReStartRulerAutoEF()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr || !p_img->IsEnterAutoEF())
        return;
    // The flag first, then the ruler in progress is ended, and only then the manager starts the
    // next one.
    m_bAutoStart = true;
    FinishCurMeas(false);
    SendSyncMessage(kManagerId, 26159, 0, 0);
}

void UMeasLayer::OnAutoEFExitCinePlay()
{
    // Mouse and touch pad are captured again after the playback. Only a ruler that was really in
    // progress resumes; a temporary or finished one is left as it is.
    PrepareRes();
    URuler* p_ruler = FindAutoEFRuler(true);
    if (p_ruler != nullptr && !p_ruler->IsTemp() && !p_ruler->IsFinished())
        p_ruler->Resume();
}

void UMeasLayer::OnAutoEFCineLoaded()
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    int a_index[WIN_NUM] = {};
    const int n_count = GetAssignedTypeViewIndex(MEAS_VIEW_B, a_index);
    bool b_valid = false;
    // One B image with a valid recording is enough, so the search ends at the first.
    for (int i = 0; i < n_count && !b_valid; ++i)
        b_valid = p_img->IsValidAutoEFCine(m_apMeasView[a_index[i]]->GetImgId());
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasOpDef* p_op = b_valid && p_defs != nullptr ? p_defs->GetOpItemByUniqueName(kAutoEFOp) : nullptr;
    if (p_op == nullptr)
        return;
    // The whole measurement runs in one go: enter measuring, let the manager select the operation,
    // accept its ruler with a simulated press and leave again.
    EnterMeasure();
    SendSyncMessage(kManagerId, 26136, -1, p_op->GetNodeId());
    if (URuler* p_ruler = FindAutoEFRuler(false))
        p_ruler->SimulateOnMouseLBDown(-1, -1);
    ExitMeasure();
}

void UMeasLayer::OnAutoEFUpdateResultViewPos()
{
    SendSyncMessage(kResultViewId, 26284, 0, 0);
    URect scope;
    if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_preset->GetResultWindowScope(scope);
    URect bound;
    if (m_pMergedView != nullptr)
        bound = BoundOf(m_pMergedView);
    else
    {
        int a_index[WIN_NUM] = {};
        const int n_count = GetAssignedTypeViewIndex(MEAS_VIEW_B, a_index);
        // Without a merged view exactly one B view is expected. Another number is reported, the
        // first one is used if there is one, and otherwise the rectangle stays as it was built.
        if (n_count != 1)
            UException::Assert("n_count == 1", "", __FILE__, __LINE__);
        if (n_count > 0)
            bound = BoundOf(m_apMeasView[a_index[0]]);
    }
    // The window goes to the right edge of the images, 60 pixels above the lower edge of its
    // permitted area: a right edge of 800 and a lower edge of 900 give 800, 840.
    UPoint place(static_cast<int16_t>(bound.Right()), static_cast<int16_t>(scope.Bottom() - kResultWindowScopeMargin));
    SendSyncMessage(kResultViewId, 26326, 0, ToParam(&place));
    PublishMessage(5422, 0, 1);
    SendSyncMessage(kResultViewId, 26344, 0, 0);
}

void UMeasLayer::OnAutoEFUnSupport(const char* sz_text)
{
    if (sz_text != nullptr)
        ZufErrorBox(sz_text);
}

void UMeasLayer::StartAutoEFCurveUpdateTimer(int n_delay_ms)
{
    // One timer is made on first use and started again with each call; the destructor deletes it.
    if (m_pAutoEFCurveTimer == nullptr)
        m_pAutoEFCurveTimer = new UUpdateAutoEFCurveTimer();
    m_pAutoEFCurveTimer->Start(n_delay_ms);
}

bool UMeasLayer::IsAnyOutlineRuler()
{
    bool b_found = false;
    // The contour tool is a graphic group the view holds, not a member of
    // the shared ruler list.
    ForEachView(false, [&](UMeasView* p_view) { b_found = b_found || p_view->ExistsSBRuler(); });
    return b_found;
}

long long UMeasLayer::OnOutlineAnalysis(short n_what, long long n_param)
{
    // Value 0 warns that nothing was found, 1 announces the end, 2 asks before an outline is lost,
    // 3 clears up for a new analysis and 4 tells whether an outline exists. Only 2 and 4 can
    // answer 1.
    switch (n_what)
    {
    case 0:
        if (n_param == 0)
            ZufMessageBox(Translate("No masses were detected in the current image. Please outline the mass to be "
                                    "analyzed manually."),
                          Translate("Warning"));
        else if (n_param == 1)
            ZufMessageBox(Translate("No nodules were detected in the current image. Please outline the nodule to be "
                                    "analyzed manually."),
                          Translate("Warning"));
        if (n_param == 0 || n_param == 1)
        {
            // After one of the two warnings the cursor is put at a fixed place on the screen;
            // another parameter shows no warning and leaves the cursor alone.
            UAbstractScreen* p_screen = RudevUrudev::GetScreen();
            if (UCursor* p_cursor = p_screen != nullptr ? p_screen->GetCursor() : nullptr)
                p_cursor->SetPosi(960, 515);
        }
        return 0;
    case 1:
        ZufMessageBox(Translate("Analysis is finished."), Translate("Information"));
        return 0;
    case 2:
        // There is no question if the contour object answers with something other than 0 or if no
        // outline exists. That gives 0, the same as Cancel.
        if (SendSyncMessage(kContourRulerId, 26657, 0, 0) != 0 || !IsAnyOutlineRuler())
            return 0;
        return ZufConfirmBox(Translate("Outline will lose if you click OK"), Translate("Confirm"), Translate("OK"),
                             Translate("Cancel"))
                   ? 1
                   : 0;
    case 3: {
        // The states are read before the first message changes something, because releasing the
        // contour tool further down would alter whether an outline exists.
        const bool b_outline = IsAnyOutlineRuler();
        std::vector<int> fresh;
        SendSyncMessage(kBreastAnalysisId, 26649, 0, ToParam(&fresh));
        const bool b_breast = SendSyncMessage(kBreastAnalysisId, 26663, 0, 0) == 1;
        const bool b_thyroid = SendSyncMessage(kThyroidAnalysisId, 26663, 0, 0) == 1;
        const bool b_contour = SendSyncMessage(kContourRulerId, 26657, 0, 0) == 1;
        if (b_breast)
            SendSyncMessage(kBreastAnalysisId, 26627, 0, 1);
        if (b_thyroid)
            SendSyncMessage(kThyroidAnalysisId, 26627, 0, 1);
        // If the contour object answered 1, the tool is only released. If there was merely an
        // outline, it is released and a new trace begins for the analysis that is open.
        if (b_contour)
            ReleaseSBRuler();
        else if (b_outline)
        {
            ReleaseSBRuler();
            PublishMessage(5553, 0, 0);
            CreateSBAutoRuler(b_breast, b_thyroid, false, true);
        }
        else if (b_breast)
        {
            PublishMessage(5553, 0, 0);
            ReleaseSBRuler();
        }
        else
            ReleaseSBRuler();
        return 0;
    }
    case 4:
        return IsAnyOutlineRuler() ? 1 : 0;
    default:
        return 0;
    }
}

void UMeasLayer::OnHIPWarning(bool b_show)
{
    if (!b_show)
    {
        // Hiding deletes the label, so the next call with true builds it again with the colour and
        // the translated text that hold by then.
        delete m_pHIPWarning;
        m_pHIPWarning = nullptr;
        return;
    }
    if (m_pHIPWarning == nullptr)
    {
        m_pHIPWarning = new UHIPWarningCtrl(RudevUrudev::GetSysLayer(), -1, 1070, 925, 500, 40);
        SetUpLayerLabel(m_pHIPWarning, static_cast<unsigned>(LayoutValue("RESULT_ACTIVE_COLOR")));
        m_pHIPWarning->SetCaption(Translate("Please check measure result"));
    }
    m_pHIPWarning->Show();
}

void UMeasLayer::OnKeenVTIGraph(bool b_show)
{
    // The slot may be empty when no such widget has been made; neither showing nor hiding then
    // does anything.
    UMeasKeenVTIGraphWidget* p_widget = *KeenVTIGraphWidgetSlot();
    if (p_widget == nullptr)
        return;
    if (!b_show)
    {
        p_widget->Hide();
        p_widget->SetCanBeVisible(false);
        return;
    }
    // Refreshed before IsKeenVTI is asked, so the answer decides on the graphs from current data.
    p_widget->Refresh();
    const bool b_vti = p_widget->IsKeenVTI();
    for (int i = 0; i < UMeasKeenVTIGraphWidget::s_nGraphs; ++i)
    {
        UMeasKeenVTIGraph* p_graph = p_widget->GetGraph(i);
        if (p_graph == nullptr)
            continue;
        p_graph->SetCanBeVisible(b_vti);
        if (b_vti)
            p_graph->Show();
        else
            p_graph->Hide();
    }
    // Allowed to be visible before it is shown: a widget hidden by 26331
    // with wParam 0 is forbidden to be visible and would not show again.
    p_widget->SetCanBeVisible(true);
    p_widget->Show();
    p_widget->Refresh();
}

void UMeasLayer::RefreshKeenVTIGraph()
{
    if (UMeasKeenVTIGraphWidget* p_widget = *KeenVTIGraphWidgetSlot())
        p_widget->Refresh();
}

// --- shadow rulers and strain coordination ---------------------------------------------

namespace
{
constexpr int kReqViewOrigin = 27056;
constexpr int kReqViewImage = 27077;
constexpr int kContrastMode = 7;
constexpr float kShellTolerance = 1e-6F;

bool IsStrainType(int32_t n_type)
{
    return n_type == 103 || n_type == 104 || n_type == 143 || n_type == 149;
}

bool IsShadowTakingType(int32_t n_type)
{
    return n_type == 1 || n_type == 5 || n_type == 6 || n_type == 16 || n_type == 30 || n_type == 156;
}

// Searches from the end of the list, so among rulers with the same label the latest of the wanted
// kind is found. GetRulerByLabel takes the first one and does not look at the kind.
URuler* LastOfLabel(int n_label, bool (*p_kind)(int32_t))
{
    const std::list<URuler*> rulers = UMeasView::GetRulerList();
    for (auto it = rulers.rbegin(); it != rulers.rend(); ++it)
    {
        if (LabelOf(*it) == n_label && p_kind(static_cast<int32_t>((*it)->GetRulerType())))
            return *it;
    }
    return nullptr;
}

// The left-top of the ruler's view.
UPoint ViewOrigin(URuler* p_ruler)
{
    URect region;
    // The parent fills the rectangle through the pointer. If nobody answers, the corner of the
    // default rectangle is used.
    p_ruler->RequestToParent(kReqViewOrigin, 0, ToParam(&region));
    return UPoint(static_cast<int16_t>(region.Left()), static_cast<int16_t>(region.Top()));
}

// Where the target's view lies from the source's.
UPoint ViewOffset(URuler* p_source, URuler* p_target)
{
    // Added to a point of the source this gives the matching point in the target. With a source
    // view at 0, 50 and a target view at 400, 50 the offset is 400, 0.
    const UPoint source = ViewOrigin(p_source);
    const UPoint target = ViewOrigin(p_target);
    return UPoint(static_cast<int16_t>(target.GetX() - source.GetX()),
                  static_cast<int16_t>(target.GetY() - source.GetY()));
}

// The frame of the strain ruler's current shape: its own shadow frame for
// a shadow, else the frame of its first record, else the image's.
int StrainFrameOf(URulerStrain* p_strain)
{
    int n_frame = -1;
    if (p_strain->IsShadowRuler())
        n_frame = p_strain->GetShadowFrame();
    else if (p_strain->GetPersistObjectCount() > 0 && p_strain->GetPersistObjects() != nullptr &&
             p_strain->GetPersistObjects()[0] != nullptr)
        n_frame = p_strain->GetPersistObjects()[0]->m_nFrmNo;
    if (n_frame < 0)
        n_frame = p_strain->QueryCurrentFrameNo();
    return n_frame;
}
} // namespace

URuler* UMeasLayer::GetRelativeStrainRuler(int n_label)
{
    return LastOfLabel(n_label, &IsStrainType);
}

URuler* UMeasLayer::GetRelativeShadowRuler(int n_label)
{
    return LastOfLabel(n_label, &IsShadowTakingType);
}

URuler* UMeasLayer::GetRulerByLabel(int n_label)
{
    const std::list<URuler*> rulers = UMeasView::GetRulerList();
    const auto it = std::find_if(rulers.begin(), rulers.end(), [&](const URuler* p) { return LabelOf(p) == n_label; });
    return it != rulers.end() ? *it : nullptr;
}

bool UMeasLayer::HandleShadowMessage(UMessage* p_msg)
{
    const long long n_param = p_msg->LParam;
    switch (p_msg->Message)
    {
    case 26283:
        p_msg->Result = ToParam(CreateShadowRuler(p_msg->WParam == 1, FromParam<URulerInfo>(n_param), nullptr));
        return true;
    case 26288:
        // The thickness arrives as a whole number of hundredths: 25 means 0.25.
        OnElasShellDisplayChanged(static_cast<float>(n_param) / 100.0F);
        return true;
    case 26289: {
        // Listeners to the broadcast write into this local. If it is still 0 afterwards nobody
        // needs the display, and a thickness of 0 removes it.
        int32_t n_answer = 0;
        PublishMessage(5491, 0, ToParam(&n_answer));
        if (n_answer == 0)
            OnElasShellDisplayChanged(0.0F);
        return true;
    }
    case 26290: {
        auto* p_strain = dynamic_cast<URulerStrain*>(GetRelativeStrainRuler(static_cast<int>(n_param)));
        p_msg->Result = p_strain != nullptr && p_strain->IsShellEdit() ? 1 : 0;
        return true;
    }
    case 26291:
        StrainDoShadow(FromParam<UDoShadowParam>(n_param));
        return true;
    case 26292:
        DoStrainShell(FromParam<UDoShellParam>(n_param));
        return true;
    case 26293:
        DoUpdate(FromParam<UDoUpdateParam>(n_param));
        return true;
    case 26294:
        SetRulerState(FromParam<UDoShadowParam>(n_param));
        return true;
    case 26295:
        ContrastDoShadow(FromParam<UContrastShadowParam>(n_param));
        return true;
    case 26296:
        // WParam tells which record LParam points to, so it has to be looked at before the pointer
        // is cast.
        if (p_msg->WParam == 0)
        {
            // The contrast record carries one flag: it is the output flag too.
            if (const auto* p_contrast = FromParam<UContrastShadowParam>(n_param))
                OutputShadow(p_contrast->m_nRulerId, p_contrast->m_bShow);
        }
        else if (p_msg->WParam == 1)
        {
            if (const auto* p_shadow = FromParam<UDoShadowParam>(n_param))
                OutputShadow(p_shadow->m_nRulerId, p_shadow->m_bOutput);
        }
        else
        {
            UException::Assert("false", "", __FILE__, __LINE__);
            OutputShadow(-1, false);
        }
        return true;
    case 26677:
        DoShell(FromParam<UDoShellParam>(n_param));
        return true;
    default:
        return false;
    }
}

// Makes a shadow of the ruler in each plain, colour or elastography view whose image is related to
// the source's, the source's own view excepted. The list, if given, collects them all; the return
// value is only the last one. A view that makes no shadow is skipped.
URuler* UMeasLayer::CreateShadowRuler(bool b_visible, const URulerInfo* p_info, std::vector<URuler*>* p_list)
{
    if (p_info == nullptr)
    {
        UException::Assert("p_ruler_info", "", __FILE__, __LINE__);
        return nullptr;
    }
    // The source is found through the id in the record, so the record has to carry the source's id
    // here and not a new one.
    URuler* p_source = OnFindRuler(p_info->m_nRulerId);
    if (p_source == nullptr)
        return nullptr;
    auto* p_source_view = dynamic_cast<UMeasView*>(p_source->Parent());
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_source_view == nullptr || p_img == nullptr)
        return nullptr;
    std::vector<UGUID> related;
    p_img->GetRelativeImgList(p_source_view->GetImgId(), related);
    URuler* p_last = nullptr;
    for (UMeasView* p_view : m_apMeasView)
    {
        if (p_view == nullptr || p_view == p_source_view)
            continue;
        const int n_type = TypeOf(p_view);
        if (n_type != MEAS_VIEW_B && n_type != MEAS_VIEW_C && n_type != kElastoView)
            continue;
        if (std::find(related.begin(), related.end(), p_view->GetImgId()) == related.end())
            continue;
        URuler* p_shadow = p_view->CreateShadowRuler(b_visible, *p_info);
        if (p_shadow == nullptr)
            continue;
        if (p_list != nullptr)
            p_list->push_back(p_shadow);
        p_last = p_shadow;
    }
    return p_last;
}

void UMeasLayer::GetShadowRuler(URuler* p_ruler)
{
    // Shadows are made once; a ruler that already has some keeps them, and callers may ask before
    // each update.
    if (p_ruler == nullptr || p_ruler->HasShadowRuler())
        return;
    const URulerInfo& source = p_ruler->GetRulerInfo();
    // A new record with chosen fields instead of a copy. It keeps the source's id, since
    // CreateShadowRuler looks the source up by it.
    URulerInfo info;
    info.m_nRulerId = source.m_nRulerId;
    info.m_pOwner = source.m_pOwner;
    info.m_eRulerType = source.m_eRulerType;
    info.m_nChannel = source.m_nChannel;
    info.m_szChannelName = source.m_szChannelName;
    info.m_vecOutputItem = source.m_vecOutputItem;
    const bool b_visible = p_ruler->GetUIProxy() != nullptr && p_ruler->GetUIProxy()->IsVisible();
    std::vector<URuler*> shadows;
    CreateShadowRuler(b_visible, &info, &shadows);
    for (URuler* p_shadow : shadows)
    {
        // Each shadow then gets a label of its own and the source notes it. The later steps go
        // from these labels back to the shadows, which would not work while source and shadow
        // shared one.
        const int n_label = UMeasSequenceIdGenerator::Generate();
        p_shadow->SetRulerLabel(n_label);
        p_shadow->SetShadowRuler(true);
        p_ruler->SetShadowLabel(n_label);
    }
}

void UMeasLayer::StrainDoShadow(const UDoShadowParam* p_param)
{
    if (p_param == nullptr)
    {
        UException::Assert("p_src_ruler_info", "", __FILE__, __LINE__);
        return;
    }
    auto* p_strain = dynamic_cast<URulerStrain*>(GetRelativeStrainRuler(p_param->m_nRulerId));
    // Without the keep-output flag a ruler in progress only carries its shadows along through
    // OutputShadow. With the flag set, a ruler in progress is left alone.
    if (!p_param->m_bKeepOutput)
    {
        if (p_strain == nullptr)
            return;
        if (!p_strain->IsFinished())
        {
            OutputShadow(p_param->m_nRulerId, !p_strain->IsTemp());
            return;
        }
    }
    if (p_strain == nullptr || !p_strain->IsFinished())
        return;
    const bool b_contrast = static_cast<int32_t>(p_param->m_ePath) == kContrastMode;
    // Shadows are switched off. If the ruler's own image shows no elastography its result is given
    // out once more, then the histogram is told if asked for, and the shadows are removed last.
    if (!p_param->m_bShadowOn)
    {
        const auto* p_image = FromParam<const UGUID>(p_strain->RequestToParent(kReqViewImage, 0, 0));
        UMeasImgInterface* p_img = GetImgInterface();
        const bool b_elasto = p_image != nullptr && p_img != nullptr && p_img->IsElastoOn(*p_image);
        if (!b_elasto)
            p_strain->OutputStrainResult(p_strain->GetStrainShape(false));
        if (p_param->m_bHistogram)
            PublishMessage(5369, p_param->m_bShellOn ? 1 : 0, ToParam(&p_param->m_nGroupId));
        p_strain->RemoveShadowRuler(true);
        return;
    }
    // The ruler itself is the first choice for the second result below. Only if it cannot give one
    // does the first shadow that can take its place.
    const bool b_can_output = p_strain->CanOutputStrainResult();
    GetShadowRuler(p_strain);
    URulerStrain* p_candidate = b_can_output ? p_strain : nullptr;
    // A copy of the labels, so changes to the ruler's own list during the loop do not disturb it.
    const std::vector<int> labels = p_strain->GetShadowLabelList();
    for (int n_label : labels)
    {
        auto* p_shadow = dynamic_cast<URulerStrain*>(GetRelativeStrainRuler(n_label));
        if (p_shadow == nullptr)
            continue;
        // The shadow takes the frame of the source's shape, so both speak of the same picture.
        p_shadow->SetShadowFrame(StrainFrameOf(p_strain));
        if (!p_shadow->IsShadowRuler())
            UException::Assert("IsShadowRuler()", "", __FILE__, __LINE__);
        p_shadow->MarkStartedByLayer(true);
        if (p_candidate == nullptr && p_shadow->CanOutputStrainResult())
            p_candidate = p_shadow;
        if (p_param->m_bRatioSide)
            p_strain->SetShellShown(false);
        p_shadow->ResetLabelName();
        const UPoint offset = ViewOffset(p_strain, p_shadow);
        // Contrast passes 7, the ratio side 2 and the usual case 1; contrast goes before the ratio
        // side if both hold.
        const int n_reason = b_contrast ? 7 : (p_param->m_bRatioSide ? 2 : 1);
        p_shadow->CopyStrainShadow(p_strain, offset, n_reason, false);
        p_shadow->SetShellShown(p_param->m_bRatioSide ? false : p_param->m_bShellOn);
        if (!p_param->m_bRatioSide)
        {
            // A shell edited by hand cannot be derived from a thickness, so its shape is copied.
            // Otherwise the shadow works out its own shell from the thickness.
            if (p_strain->IsShellEdit())
                p_shadow->CopyStrainShadow(p_strain, offset, n_reason, true);
            else
                p_shadow->ApplyShell(p_param->m_bShellOn, p_param->m_fShellThickness, b_contrast ? 7 : 3);
        }
        // For a shadow on a quality map image the shadow's result is given out first and the
        // candidate's after it.
        if (NeedUpdateBImgElasResult(LabelOf(p_shadow)))
        {
            p_shadow->OutputStrainResult(p_shadow->GetStrainShape(false));
            if (p_candidate != nullptr)
                p_candidate->OutputStrainResult(p_candidate->GetStrainShape(false));
        }
    }
}

void UMeasLayer::OutputShadow(int n_label, bool b_output)
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // Strain rulers have a switch of their own; the other kinds follow the general one for ruler
    // shadows.
    const bool b_state =
        GetRelativeStrainRuler(n_label) != nullptr ? p_params->GetStrainShadowState() : p_params->GetRulerShadowState();
    URuler* p_ruler = OnFindRuler(n_label);
    if (p_ruler == nullptr)
        return;
    // With the switch off, shadows that still exist are removed instead of moved.
    if (!b_state)
    {
        p_ruler->RemoveShadowRuler(false);
        return;
    }
    GetShadowRuler(p_ruler);
    const std::vector<int> labels = p_ruler->GetShadowLabelList();
    for (int n_shadow : labels)
    {
        // A label whose shadow no longer exists is passed over. Each shadow is moved by the offset
        // between the two views, since both use screen coordinates.
        if (URuler* p_shadow = OnFindRuler(n_shadow))
            p_shadow->RealTimeShadow(p_ruler, ViewOffset(p_ruler, p_shadow), b_output);
    }
}

void UMeasLayer::ContrastDoShadow(const UContrastShadowParam* p_param)
{
    if (p_param == nullptr)
    {
        UException::Assert("p_src_ruler_info", "", __FILE__, __LINE__);
        return;
    }
    URuler* p_ruler = GetRelativeShadowRuler(p_param->m_nRulerId);
    // The contrast record has no keep-output flag: unfinished rulers only
    // move their shadows.
    if (p_ruler == nullptr)
        return;
    if (!p_ruler->IsFinished())
    {
        OutputShadow(p_param->m_nRulerId, !p_ruler->IsTemp());
        return;
    }
    // Taking the shadows away needs no new ones, so this comes before GetShadowRuler, which would
    // make them.
    if (!p_param->m_bShow)
    {
        p_ruler->RemoveShadowRuler(true);
        return;
    }
    GetShadowRuler(p_ruler);
    const std::vector<int> labels = p_ruler->GetShadowLabelList();
    for (int n_label : labels)
    {
        URuler* p_shadow = GetRelativeShadowRuler(n_label);
        if (p_shadow == nullptr)
            continue;
        // The shadow is marked as started by the layer before it takes over the shape.
        p_shadow->MarkStartedByLayer(true);
        p_shadow->Shadow(p_ruler, ViewOffset(p_ruler, p_shadow));
    }
}

void UMeasLayer::DoShell(const UDoShellParam* p_param)
{
    if (p_param == nullptr)
        return;
    if (URuler* p_ruler = GetRulerByLabel(p_param->m_nRulerId))
    {
        p_ruler->Shell(p_param->m_bShellOn, p_param->m_fShellThickness, static_cast<int32_t>(p_param->m_ePath) == 6);
        // Finished rulers get the mouse behaviour of the edit mode again after the shell has been
        // changed.
        SetInGroupPtnTransparent(m_bRulerEdit);
    }
}

// Lists the ruler and its shadows in the order they are to be worked on. Those that have to renew
// a result on a quality map image go to the front, and b_front tells whether the first entry is
// one of them.
std::vector<URulerStrain*> UMeasLayer::StrainWorkList(URulerStrain* p_strain, bool& b_front)
{
    std::vector<URulerStrain*> work;
    bool b_shadow_front = false;
    const std::vector<int> labels = p_strain->GetShadowLabelList();
    for (int n_label : labels)
    {
        auto* p_shadow = dynamic_cast<URulerStrain*>(GetRelativeStrainRuler(n_label));
        if (p_shadow == nullptr)
            continue;
        if (NeedUpdateBImgElasResult(n_label))
        {
            // Each such shadow is put at the very front, so several of them end up in reverse:
            // labels 5 and 6, both of this sort, give 6, 5.
            work.insert(work.begin(), p_shadow);
            b_shadow_front = true;
        }
        else
            work.push_back(p_shadow);
    }
    // If a shadow leads the list, the ruler itself goes to the end without being tested. Only
    // without such a shadow can it take the front.
    if (b_shadow_front)
    {
        work.push_back(p_strain);
        b_front = true;
    }
    else if (NeedUpdateBImgElasResult(LabelOf(p_strain)))
    {
        work.insert(work.begin(), p_strain);
        b_front = true;
    }
    else
    {
        work.push_back(p_strain);
        b_front = false;
    }
    return work;
}

void UMeasLayer::DoStrainShell(const UDoShellParam* p_param)
{
    if (p_param == nullptr)
        return;
    auto* p_strain = dynamic_cast<URulerStrain*>(GetRelativeStrainRuler(p_param->m_nRulerId));
    if (p_strain == nullptr)
        return;
    bool b_front = false;
    const std::vector<URulerStrain*> work = StrainWorkList(p_strain, b_front);
    const int n_mode = static_cast<int32_t>(p_param->m_ePath);
    for (size_t i = 0; i < work.size(); ++i)
    {
        URulerStrain* p_ruler = work[i];
        // A ruler still in progress is skipped, unless its automatic trace already has a result.
        if (!p_ruler->IsFinished() && !p_ruler->IsAutoTraceResultReady())
            continue;
        p_ruler->SetShellShown(p_param->m_bRatioSide ? false : p_param->m_bShellOn);
        p_ruler->ApplyShell(p_param->m_bShellOn, p_param->m_fShellThickness, n_mode);
        // Only the first entry gives out its result here, and only if it stands for a quality map
        // image; the others just change their shells.
        if (i == 0 && b_front)
            p_ruler->OutputStrainResult(p_ruler->GetStrainShape(false));
    }
    SetInGroupPtnTransparent(m_bRulerEdit);
    if (p_param->m_bHistogram)
        PublishMessage(5369, p_param->m_bShellOn ? 1 : 0, ToParam(&p_param->m_nGroupId));
}

void UMeasLayer::DoUpdate(const UDoUpdateParam* p_param)
{
    if (p_param == nullptr)
        return;
    auto* p_strain = dynamic_cast<URulerStrain*>(GetRelativeStrainRuler(p_param->m_nRulerId));
    if (p_strain == nullptr)
        return;
    bool b_front = false;
    const std::vector<URulerStrain*> work = StrainWorkList(p_strain, b_front);
    for (size_t i = 0; i < work.size(); ++i)
    {
        // The front entry gives out its result even if CanOutputStrainResult says no; the others
        // need a yes.
        if (work[i]->CanOutputStrainResult() || (i == 0 && b_front))
            work[i]->OutputStrainResult(work[i]->GetStrainShape(false));
    }
}

void UMeasLayer::SetRulerState(const UDoShadowParam* p_param)
{
    if (p_param == nullptr)
        return;
    URuler* p_ruler = OnFindRuler(p_param->m_nRulerId);
    if (p_ruler == nullptr)
        return;
    // Marks the shadows only; the ruler itself is not changed. Labels without a ruler are passed
    // over.
    const std::vector<int> labels = p_ruler->GetShadowLabelList();
    for (int n_label : labels)
    {
        if (URuler* p_shadow = OnFindRuler(n_label))
            p_shadow->MarkStartedByLayer(true);
    }
}

bool UMeasLayer::NeedUpdateBImgElasResult(int n_label)
{
    // The switch for strain shadows is tested first; when it is off, no result is renewed for a
    // quality map and the lists keep their plain order.
    if (!UMeasParamMng::GetInstance()->GetStrainShadowState())
        return false;
    URuler* p_ruler = GetRelativeStrainRuler(n_label);
    if (p_ruler == nullptr || !p_ruler->IsFinished())
        return false;
    UMeasView* p_view = GetViewByRulerId(n_label);
    UMeasImgInterface* p_img = GetImgInterface();
    // The image that counts is the one below the ruler's own view, so a source and its shadow can
    // give different answers.
    return p_view != nullptr && p_img != nullptr && p_img->IsSWEIQualityMapImage(p_view->GetImgId());
}

void UMeasLayer::OnElasShellDisplayChanged(float f_thickness)
{
    // A thickness of 0, within 1e-6, means that the display is not wanted. The control is deleted
    // and made again when a real thickness comes.
    if (std::fabs(f_thickness) <= kShellTolerance)
    {
        delete m_pShellThickCtrl;
        m_pShellThickCtrl = nullptr;
        return;
    }
    if (m_pShellThickCtrl == nullptr)
    {
        const int n_x = LayoutValue("MEAS_ELAS_SHELL_CTRL_XPOS");
        const int n_y = LayoutValue("MEAS_ELAS_SHELL_CTRL_YPOS");
        // A layout position below 1 means the control has no place on this screen, so none is
        // made.
        if (n_x < 1 || n_y < 1)
            return;
        m_pShellThickCtrl = new UElasShellThickCtrl(RudevUrudev::GetSysLayer(), 0, static_cast<short>(n_x),
                                                    static_cast<short>(n_y), 200, 35);
        SetUpLayerLabel(m_pShellThickCtrl, static_cast<unsigned>(LayoutValue("MEAS_ELAS_SHELL_CTRL_COLOR")));
    }
    // An existing control is kept and only shows the new number.
    m_pShellThickCtrl->ShowShellThickness(f_thickness);
}
