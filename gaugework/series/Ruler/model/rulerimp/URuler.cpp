/*
 * Turns mouse, key and encoder messages into calls on the current drawer, m_pOutliner, and the
 * drawer's shape updates into calculator runs. Screen work goes through the port m_pUIProxy,
 * questions about the view and its image go to the parent, and progress is told to the controller.
 * m_bStarted and m_bFinished carry the state of the measurement, and mouse messages are dropped
 * while m_bSelected is false. The geometry is also kept as shape records, which are saved when an
 * image is bound at the end of measuring and loaded back into the drawer when the view changes.
 */
#include "URuler.h"

#include "DrawerShapeInfo.h"
#include "NLSTranslate.h"
#include "UBitPtnGroup.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UGraphObject.h"
#include "ULayoutInfoFile.h"
#include "UMeasCursorShapeMng.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UOutliner.h"
#include "UPointExport.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCmd.h"
#include "URulerResultCalculator.h"
#include "USelectionPromptManager.h"
#include "UFrmRulerData.h"
#include "UShapePersistObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

constexpr int kEncoderBackwards = 3;
constexpr int kRepositStep = 5;
// Scales within this distance of zero are treated as zero before anything is divided by them;
// coordinates within it count as not set.
constexpr float kFloatTolerance = 1e-6F;

constexpr const char* kOutsideSpectrum = "Please place the cursor in the spectral region";

void Report(const char* sz_condition, const char* sz_file, int n_line)
{
    UException::Assert(sz_condition, "", sz_file, n_line);
}
#define RULER_REPORT(text) Report(text, __FILE__, __LINE__)

// Carries a pointer in a message's integer parameter; FromParam undoes it. Addresses of local
// variables travel this way, so the receiver has to answer before the call returns and may not
// keep them.
template <typename T> long long Param(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

template <typename T> T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

// Mouse points travel in the low 32 bits of lParam, x then y, both signed.
int16_t MsgX(const UMessage* p_msg)
{
    // The cast to int16_t restores the sign: a low word of 0xFFFF is x = -1.
    return static_cast<int16_t>(p_msg->LParam & 0xFFFF);
}

int16_t MsgY(const UMessage* p_msg)
{
    return static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF);
}

// Both halves pass through uint16_t, so a negative x does not spill its sign bits into y. For x =
// -1 and y = 2 the result is 0x0002FFFF, which MsgX and MsgY read back as -1 and 2.
long long PackPoint(int x, int y)
{
    return static_cast<long long>(static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16 |
                                  static_cast<uint16_t>(x));
}

const char* Translate(const char* sz_text)
{
    return NLSTranslate(const_cast<char*>(sz_text));
}

UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

// Decides which point list a record is copied by: image points in these views, m_pBCoords in the
// others.
bool IsTimeView(int n_view)
{
    return n_view == URuler::s_nViewM || n_view == URuler::s_nViewD || n_view == URuler::s_nViewTVI ||
           n_view == URuler::s_nViewAnatomyM || n_view == URuler::s_nViewECG;
}

bool IsNearZero(double d_value)
{
    return std::fabs(d_value) < kFloatTolerance;
}

// A shape record the drawers may read: a point count with the screen
// points it promises.
bool HasReadablePoints(const UShapePersistObject& shape)
{
    return shape.m_nPointNum >= 0 && (shape.m_nPointNum == 0 || shape.m_pScreenPoints != nullptr);
}
} // namespace

// A null port is reported but the ruler is built all the same, so code that uses the port has to
// allow for its absence. The record is copied, and ResetRulerInfo may replace the copy later.
URuler::URuler(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : UObject(p_parent, n_id), m_info(info), m_nShapeNumber(info.m_nChannel), m_strHelpInfo(Translate(""))
{
    if (p_port == nullptr)
        RULER_REPORT("p_ui_proxy");
    // The port has to be tied to the ruler first, since the mouse setting and Show go through it.
    SetRulerUIProxy(p_port);
    SetMouseTransparent(true);
    SubscribeMessage(s_nMsgAnchorChange);
    Show();
    PublishRulerMessage(s_nPubRulerConstructed);
}

// Deletes the records, the calculator and the port, which the ruler owns. m_pOutliner is not
// deleted here.
URuler::~URuler()
{
    // Unsubscribed first, so that no published message reaches a ruler that is half taken down.
    UnSubscribeAll();
    // The layer and the controller are not told when a shadow ruler goes, so its removal does not
    // clear a result.
    if (!m_bIsShadowRuler)
    {
        for (int n_label : m_vecShadowLabels)
        {
            if (n_label >= 0)
                PostMessage(s_nLayerId, s_nLayerDeleteShadow, m_bFinished ? 1 : 0, n_label);
        }
        m_vecShadowLabels.clear();
        if (UBasicControllerInterface* p_controller = Controller())
        {
            if (m_bFinished)
            {
                p_controller->OnDoneRulerRemoved();
            }
            else
            {
                // Only an unfinished ruler has its result cleared here; for a finished one the
                // controller is just told.
                p_controller->ClearMeasResult();
                p_controller->OnRulerRemoved();
            }
        }
    }
    FreePersistObjects();
    delete m_pCalculator;
    m_pCalculator = nullptr;
    if (m_bStarted && !m_bFinished && m_pUIProxy != nullptr)
        m_pUIProxy->ReleaseMouseRes();
    if (m_pUIProxy != nullptr)
    {
        // The port must not call back into a ruler that is going away.
        m_pUIProxy->SetRuler(nullptr);
        delete m_pUIProxy;
        m_pUIProxy = nullptr;
    }
}

// --- the framework object ---------------------------------------------------

void URuler::HandleMessage(UMessage* p_msg)
{
    // A true answer means handled or swallowed, and the framework object then does not see the
    // message.
    if (!OnAsynMessage(p_msg))
        UObject::HandleMessage(p_msg);
}

bool URuler::OnAsynMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return false;
    // These messages are swallowed: answering true keeps them from UObject::HandleMessage as well.
    if (UMail::MessageBeenProcessed(p_msg) || !m_bSelected || m_bSuspended)
        return true;
    switch (p_msg->Message)
    {
    case s_nMsgChangeKey:
    case s_nMsgAnchorChange:
        OnChange(p_msg);
        return true;
    case s_nMsgEncoder:
        if (m_pOutliner != nullptr)
            OnRotate(p_msg->WParam == kEncoderBackwards ? -1 : 1, static_cast<int16_t>(p_msg->LParam & 0xFFFF));
        return true;
    default:
        return false;
    }
}

void URuler::HandleSubscribedMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgPwScope:
    case s_nMsgAnchorChange:
        // Sent back through HandleMessage so that the checks for selection and suspension apply.
        HandleMessage(p_msg);
        break;
    case s_nMsgRotate: {
        // Sign and amount share one signed word. A value of -3 becomes direction -1 and amount 3,
        // and OnRotate multiplies them back to -3.
        const auto n_value = static_cast<int16_t>(p_msg->LParam & 0xFFFF);
        OnRotate(n_value < 0 ? -1 : 1, static_cast<int16_t>(std::abs(int(n_value))));
        break;
    }
    default:
        UObject::HandleSubscribedMessage(p_msg);
        break;
    }
}

void URuler::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nReqCanEdit: {
        // Four ruler types are fixed and cannot be edited whatever m_bCanBeEdited says; a shadow
        // ruler cannot be edited either.
        const int n_type = static_cast<int>(m_info.m_eRulerType);
        const bool b_fixed = n_type == 112 || n_type == 113 || n_type == 124 || n_type == 130;
        p_request->Result = (b_fixed || !m_bCanBeEdited || m_bIsShadowRuler) ? 0 : 1;
        return;
    }
    case s_nReqRulerColor: {
        // The colour is written for type 82, and for type 104 when the child's id is 0; otherwise
        // the caller's value stands. Type 104 starts from the preset's active colour, which the
        // layout file overrides when the image's elasto type is 1.
        auto* p_color = FromParam<int>(p_request->LParam);
        const int n_type = static_cast<int>(m_info.m_eRulerType);
        if (p_color != nullptr && n_type == 82)
        {
            *p_color = ULayoutInfoFile::GetInstance()->GetKeyValue("IMT_RULER_FINISHED_COLOR");
        }
        else if (p_color != nullptr && n_type == 104 && p_request->ChildId == 0)
        {
            *p_color = static_cast<int>(GetActiveRulerColor());
            if (UMeasImgInterface* p_img = ImgInterface(); p_img != nullptr && p_img->GetElastoType() == 1)
                *p_color = ULayoutInfoFile::GetInstance()->GetKeyValue("SWEI_IMG_RULER_ACTIVE_COLOR");
        }
        return;
    }
    case s_nReqReActivateAt:
        // The finished rulers are made unclickable before this one is woken. The press point is
        // packed as in a mouse message, x in the low word and y above it.
        ParentRequest(s_nReqFinishedClickable, 0, 0);
        ReActive(static_cast<int16_t>(p_request->LParam & 0xFFFF), static_cast<int16_t>((p_request->LParam >> 16) & 0xFFFF));
        if (m_pUIProxy != nullptr)
            m_pUIProxy->ClearSideLine();
        return;
    case s_nReqForward:
        p_request->Result = ParentRequest(s_nReqForward, 0, p_request->LParam);
        return;
    case s_nReqSideLine:
        if (!m_bReActived && m_pUIProxy != nullptr)
            m_pUIProxy->GenerateSideLine();
        return;
    default:
        UObject::HandleChildRequest(p_request);
        return;
    }
}

void URuler::OnResCapturedBy(UObject*, const UString&)
{
    ParentRequest(s_nReqResCaptured, 0, 0);
}

void URuler::OnResReleasedBy(UObject*, const UString&)
{
    ParentRequest(s_nReqResReleased, 0, 0);
}

// --- the port ------------------------------------------------------------------

void* URuler::GetGuiElement(int n_index, void* p_arg)
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetGuiElement(n_index, p_arg) : nullptr;
}

void* URuler::SetGuiElement(int n_index, void* p_element)
{
    return m_pUIProxy != nullptr ? m_pUIProxy->SetGuiElement(n_index, p_element) : nullptr;
}

bool URuler::CaptureMouse()
{
    return m_pUIProxy != nullptr && m_pUIProxy->CaptureMouse();
}

void URuler::ReleaseMouseRes()
{
    WithPort([](URulerUIProxy& port) { port.ReleaseMouseRes(); });
}

void URuler::DeleteRulerData(int) {}

void URuler::UpdateRuler(int16_t) {}

void URuler::ChangeColor(uint32_t n_rgb)
{
    WithPort([&](URulerUIProxy& port) { port.ChangeColor(n_rgb); });
}

void URuler::ChangeColor(RULER_COLOR_TYPE e_type)
{
    WithPort([&](URulerUIProxy& port) { port.ChangeColor(e_type); });
}

// Ties both ways. The port held before is neither deleted nor told, so whoever replaces one has to
// deal with it.
void URuler::SetRulerUIProxy(URulerUIProxy* p_port)
{
    m_pUIProxy = p_port;
    if (p_port != nullptr)
        p_port->SetRuler(this);
}

void URuler::SetRulerCauculator(URulerResultCalculator* p_calculator)
{
    // Setting the same calculator again has to stop here, or the next line would delete it while
    // it is still wanted.
    if (p_calculator == m_pCalculator)
        return;
    delete m_pCalculator;
    m_pCalculator = p_calculator;
    // The calculator gets the address of m_info, which outlives it because the destructor deletes
    // the calculator first.
    if (m_pCalculator != nullptr)
        m_pCalculator->ResetRulerInfo(&m_info);
}

UPoint URuler::GetCursorPosi()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetCursorPosi() : UPoint();
}

UPoint URuler::GetCursorLastPosi()
{
    UPoint point;
    if (m_pUIProxy != nullptr)
        m_pUIProxy->GetCursorLastPosi(point);
    return point;
}

void URuler::SetCursorLastPosi(const UPoint& point)
{
    WithPort([&](URulerUIProxy& port) { port.SetCursorLastPosi(point); });
}

UPoint URuler::GetRulerPosi()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetRulerPosi() : UPoint();
}

int16_t URuler::GetWidth()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetWidth() : 0;
}

int16_t URuler::GetHeight()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetHeight() : 0;
}

URect URuler::GetBoundRect()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetBoundRect() : URect();
}

void URuler::SetMouseTransparent(bool b_transparent)
{
    WithPort([&](URulerUIProxy& port) { port.SetMouseTransparent(b_transparent); });
}

void URuler::SetAllInGroupPtnMouseTransparent(bool b_transparent)
{
    WithPort([&](URulerUIProxy& port) { port.SetAllInGroupPtnMouseTransparent(b_transparent); });
}

void URuler::SetCanBeVisible(bool b_can)
{
    WithPort([&](URulerUIProxy& port) { port.SetCanBeVisible(b_can); });
}

bool URuler::IsVisible()
{
    return m_pUIProxy != nullptr && m_pUIProxy->IsVisible();
}

void URuler::Hide()
{
    WithPort([](URulerUIProxy& port) { port.Hide(); });
}

void URuler::Show()
{
    WithPort([](URulerUIProxy& port) { port.Show(); });
}

void URuler::SetCanvasTransparent(bool b_transparent)
{
    WithPort([&](URulerUIProxy& port) { port.SetCanvasTransparent(b_transparent); });
}

void URuler::Freeze()
{
    WithPort([](URulerUIProxy& port) { port.Freeze(); });
}

void URuler::Unfreeze()
{
    WithPort([](URulerUIProxy& port) { port.Unfreeze(); });
}

void URuler::SetForbiddenSideLine(bool b_forbidden)
{
    WithPort([&](URulerUIProxy& port) { port.SetForbiddenSideLine(b_forbidden); });
}

void URuler::ResetUIProxyParent(UObject* p_parent)
{
    WithPort([&](URulerUIProxy& port) { port.ResetParent(p_parent); });
}

ResUsingStatus URuler::GetCapturingResStatus()
{
    return m_pUIProxy != nullptr ? m_pUIProxy->GetCapturingResStatus() : RES_NOT_CANDIDATE;
}

void URuler::RequestViewMouseOut()
{
    WithPort([](URulerUIProxy& port) { port.RequestViewMouseOut(); });
}

void URuler::OnTrackBallInfoUpdated(int n_kind, const char* sz_text)
{
    WithPort([&](URulerUIProxy& port) { port.ResetTrackBallInfo(n_kind, sz_text); });
}

void URuler::SetCursorPos(int x, int y)
{
    WithPort([&](URulerUIProxy& port) { port.SetCursorPos(x, y); });
}

// --- the view, the layer and the controller ---------------------------------------

long long URuler::ParentRequest(int n_message, short n_wparam, long long n_lparam)
{
    return RequestToParent(n_message, n_wparam, n_lparam);
}

long long URuler::LayerEditMode()
{
    return SendSyncMessage(s_nLayerId, s_nLayerEditMode, 0, 0);
}

void URuler::SendFinishedClickable()
{
    ParentRequest(s_nReqFinishedClickable, 0, LayerEditMode() != 0 ? 1 : 0);
}

int URuler::GetViewTypeOfView()
{
    return static_cast<int>(ParentRequest(s_nReqViewType, 0, 0));
}

// With pp_second the request also asks for a second image's id. The out value is cleared first, so
// it reads null when the request leaves it alone.
const UGUID* URuler::GetViewImage(const UGUID** pp_second)
{
    if (pp_second == nullptr)
        return FromParam<const UGUID>(ParentRequest(s_nReqImageId, 0, 0));
    *pp_second = nullptr;
    return FromParam<const UGUID>(ParentRequest(s_nReqImageId, 1, Param(pp_second)));
}

URect URuler::GetMeasRegion()
{
    URect region;
    ParentRequest(s_nReqMeasRegion, 0, Param(&region));
    return region;
}

// s_nViewM needs the distance scale, start depth and view top; s_nViewD and s_nViewTVI need the
// velocity scale, base line and flip flag. In any other view para stays as it was. s_nViewAnatomyM
// gets the values of s_nViewM for saving but not for loading.
void URuler::FillImagePara(int n_view_type, UMeasCoordinateConvertor::ImagePara& para, bool b_for_save)
{
    if (n_view_type == s_nViewM || (b_for_save && n_view_type == s_nViewAnatomyM))
    {
        ParentRequest(s_nReqDistanceScale, 0, Param(&para.fScale));
        ParentRequest(s_nReqStartDepth, 0, Param(&para.fStartDepth));
        ParentRequest(s_nReqViewTop, 0, Param(&para.nViewTop));
    }
    else if (n_view_type == s_nViewD || n_view_type == s_nViewTVI)
    {
        ParentRequest(s_nReqVelocityScale, 0, Param(&para.fScale));
        ParentRequest(s_nReqBaseLine, 0, Param(&para.nBaseLine));
        para.bVRev = static_cast<int32_t>(ParentRequest(s_nReqVRevert, 0, 0));
    }
}

int32_t URuler::GetMeasOpId()
{
    return Controller() != nullptr ? Controller()->GetMeasOpId() : 0;
}

int32_t URuler::GetGroupId()
{
    return Controller() != nullptr ? Controller()->GetGroupId() : 0;
}

void URuler::ApplyChannel()
{
    if (Controller() != nullptr)
        Controller()->ApplyChannel();
}

void URuler::SetRemainSerialResult(bool b_remain)
{
    if (Controller() != nullptr)
        Controller()->SetRemainSerialResult(b_remain);
}

void URuler::PreDeleted()
{
    if (Controller() != nullptr)
        Controller()->OnRulerPreDeleted();
}

URulerCmd* URuler::QueryCommand()
{
    if (Controller() == nullptr)
        return nullptr;
    return Controller()->GetCmdParam(GetViewImage());
}

void URuler::ExeCommand()
{
    URulerCmd* p_cmd = QueryCommand();
    if (p_cmd == nullptr)
        return;
    // ParseCommand may not keep the command, which is deleted right after it.
    ParseCommand(p_cmd);
    delete p_cmd;
}

bool URuler::ApplyNamedCommand(URulerCmd* p_cmd)
{
    // The settings a quality-assurance session hands to its rulers.
    constexpr const char* kQACommand = "AurelMSCQA";
    // The answer says whether the command had a name, not whether it was applied: another name
    // also gives true without any effect here.
    if (p_cmd->GetCmdName().empty())
        return false;
    if (p_cmd->GetCmdName() == kQACommand)
    {
        if (const auto* p_settings = dynamic_cast<const URulerAdditionalInfoCmd*>(p_cmd))
            OnApplyUserDefinedSetting(*p_settings);
    }
    return true;
}

void URuler::ApplyShellThicknessSettings(const URulerAdditionalInfoCmd& cmd)
{
    float f_thickness = 0.0F;
    // Each getter answers false when the setting is absent, and the ruler then keeps what it had.
    if (cmd.GetFloat("shell_thickness_value", f_thickness))
        SetShellThickness(f_thickness);
    bool b_selectable = false;
    if (cmd.GetBool("shell_can_be_selected", b_selectable) && GetUIProxy() != nullptr)
        GetUIProxy()->SetSupportEditShell(b_selectable);
}

void URuler::ApplyLineSettings(const URulerAdditionalInfoCmd& cmd, UOutliner* p_drawer)
{
    int32_t n_color = 0;
    if (cmd.GetInt("ruler_color", n_color) && p_drawer != nullptr)
    {
        p_drawer->ChangeColor(uint32_t(n_color), -1);
        // The inactive entry of the port's map gets the colour as well, because
        // SetRulerFinishColor asks for that entry when the ruler is finished or loaded.
        if (GetUIProxy() != nullptr)
            GetUIProxy()->SetRulerColorMap(RulerColorMap{{int32_t(RULER_COLOR_INACTIVE), uint32_t(n_color)}});
    }
    float f_width = 0.0F;
    if (cmd.GetFloat("ruler_line_width", f_width))
        SetDrawerPenLineWidth(f_width);
    int32_t n_mode = 0;
    if (cmd.GetInt("re_activation_mode", n_mode) && m_pOutliner != nullptr)
        m_pOutliner->SetReActivationMode(n_mode);
    int32_t n_output = 0;
    if (cmd.GetInt("calc_output_result_on_finish", n_output))
        SetCalcOutputResultOnFinish(n_output != 0);
}

void URuler::AttachShellObserver(UOutliner* p_drawer, int n_type)
{
    UObserverFactory* p_factory = UObserverFactoryFetcher::GetInstance()->GetObserverFactory();
    if (p_factory == nullptr || GetUIProxy() == nullptr || p_drawer == nullptr)
        return;
    p_drawer->Attach(NewCanvasObserver(n_type, GetUIProxy()->GetShellGraph()));
}

UDrawerObserver* URuler::NewCanvasObserver(int n_type, UGraphObject* p_canvas)
{
    UObserverFactory* p_factory = UObserverFactoryFetcher::GetInstance()->GetObserverFactory();
    // Observers draw into a pattern group, so another kind of canvas gives null, as does a missing
    // factory.
    auto* p_group = dynamic_cast<UBitPtnGroup*>(p_canvas);
    if (p_factory == nullptr || p_group == nullptr)
        return nullptr;
    return p_factory->CreateDrawerObserver(n_type, nullptr, nullptr, p_group);
}

void URuler::CheckToApplyUserDefindSetting()
{
    if (Controller() == nullptr)
        return;
    URulerAdditionalInfoCmd cmd;
    Controller()->GetUserDefindSetting(cmd);
    if (!cmd.IsEmpty())
        OnApplyUserDefinedSetting(cmd);
}

void URuler::PublishRulerMessage(int n_message)
{
    PublishMessage(n_message, 0, static_cast<long long>(m_info.m_eRulerType));
}

void URuler::OutputShadowUnlessShadow()
{
    // Keeps a shadow ruler from putting out shadows of its own.
    if (!m_bIsShadowRuler)
        OutputShadow(m_bStarted);
}

void URuler::OutputShadow(bool b_started)
{
    if (Controller() != nullptr)
        Controller()->OutputShadow(b_started);
}

bool URuler::CheckImageFrozen()
{
    if (ParentRequest(s_nReqFrameBinding, 0, 0) != 0)
        return true;
    ShowFreezeWarning();
    return false;
}

bool URuler::RefuseLiveImage(std::initializer_list<int32_t> meanings, UMessage* p_msg)
{
    bool b_guarded = false;
    // Once one meaning matches, the remaining ones are not looked up. With an empty list nothing
    // is guarded and the press is let through.
    for (int32_t n_meaning : meanings)
        b_guarded = b_guarded || CheckResultType(n_meaning);
    // CheckImageFrozen comes second because it shows the warning, which a ruler outside the guard
    // must not trigger.
    if (!b_guarded || CheckImageFrozen())
        return false;
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
    return true;
}

void URuler::ShowFreezeWarning()
{
    ZufMessageBox(Translate("you should freeze the image"), Translate("Warning"));
}

void URuler::SendMouseMoveMessage()
{
    SendSyncMessage(s_nMouseResManagerId, s_nMouseMoveAgain, 0, 0);
}

const char* URuler::OnQueryName()
{
    if (Controller() != nullptr)
    {
        if (const char* sz_identify = Controller()->GetCurRulerIdentify(); sz_identify != nullptr)
            return sz_identify;
    }
    return m_info.m_szChannelName;
}

void URuler::AutoEFUpdateSoftkeys()
{
    SendSyncMessage(s_nSoftkeysId, s_nSoftkeysUpdate, 0, 0);
}

void URuler::AutoEFInvalid()
{
    PostMessage(s_nLayerId, s_nLayerAutoEFInvalid, 0, 0);
}

void URuler::GetViewType(long long* p_view_type)
{
    SendSyncMessage(s_nLayerId, s_nLayerViewType, 0, Param(p_view_type));
}

uint32_t URuler::GetActiveRulerColor()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor->GetActiveRulerColor() : 0;
}

// --- input ---------------------------------------------------------------------------

void URuler::MouseMove(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    int x = MsgX(p_msg);
    int y = MsgY(p_msg);
    // A point equal to the last one is dropped, so a repeated message costs no new drawing or
    // result.
    if (GetCursorLastPosi().EqualTo(x, y) || !m_bSelected)
        return;
    if (!IsInMeasRegion(static_cast<int16_t>(x), static_cast<int16_t>(y)) || m_pOutliner == nullptr)
        return;
    // The drawer may change x and y. The outcome goes into the message and the cursor before the
    // drawer handles the move, so that all three agree.
    m_pOutliner->CorrectCursorPos(x, y);
    p_msg->LParam = PackPoint(x, y);
    SetCursorPos(x, y);
    m_pOutliner->OnMouseMove(x, y);
    if (IsTemp())
        HandleFirstPointMove(UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    // Read again, because handling the move may have shifted the cursor. This position becomes the
    // last one and also replaces the one in the message.
    const UPoint cursor = GetCursorPosi();
    SetCursorLastPosi(cursor);
    RealTimeShell();
    OutputShadowUnlessShadow();
    p_msg->LParam = PackPoint(cursor.GetX(), cursor.GetY());
}

void URuler::MouseLBDown(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    const UPoint point(MsgX(p_msg), MsgY(p_msg));
    const int n_view = GetViewTypeOfView();
    // In these two views a press outside the spectrum or ECG area is dropped before it can start
    // the ruler.
    if (n_view == s_nViewD || n_view == s_nViewECG)
    {
        UMeasImgInterface* p_img = ImgInterface();
        if (p_img == nullptr)
        {
            RULER_REPORT("img_interface");
            return;
        }
        const UGUID* p_guid = GetViewImage();
        const UGUID img = p_guid != nullptr ? *p_guid : UGUID(0);
        const bool b_inside = n_view == s_nViewD ? p_img->IsInSpectrumRegion(img, point) : p_img->IsInECGRegion(img, point);
        if (!b_inside)
            return;
    }
    if (!m_bSelected)
        return;
    // The name can have changed since the last press, so the drawer's label is renewed before the
    // press is handed on.
    ResetLabelName();
    SimulateOnMouseLBDown(point.GetX(), point.GetY());
}

void URuler::MouseLBUp(UMessage* p_msg)
{
    if (p_msg != nullptr && m_bSelected && m_pOutliner != nullptr)
        m_pOutliner->OnMouseLBUp(MsgX(p_msg), MsgY(p_msg));
}

void URuler::MouseLBDoubleClick(UMessage* p_msg)
{
    if (m_bSelected)
        MouseLBDown(p_msg);
}

void URuler::MouseRBDown(UMessage* p_msg)
{
    MouseLBDown(p_msg);
}

void URuler::MouseRBUp(UMessage* p_msg)
{
    MouseLBUp(p_msg);
}

void URuler::MouseRBDoubleClick(UMessage* p_msg)
{
    MouseLBDoubleClick(p_msg);
}

bool URuler::CanProcessMsgWhenFinished()
{
    return false;
}

void URuler::ChangeEditMode(bool) {}

void URuler::OnMouseIn(UMessage*) {}

void URuler::OnMouseOut() {}

void URuler::SimulateOnMouseMove(int x, int y)
{
    // Goes through MouseMove with a message of its own, so all checks made for a real move apply;
    // the corrected position is dropped with the message.
    UMessage msg = MakeMessage(nullptr, GetId(), 0, 0, PackPoint(x, y));
    MouseMove(&msg);
}

void URuler::SimulateOnMouseLBDown(int x, int y)
{
    // The start has to be prepared before the drawer sees the press. m_bStarted is then set, and
    // OnShapeUpdated no longer ignores the updates the press causes.
    OnRulerStartPreprocess();
    if (m_pOutliner != nullptr)
    {
        m_pOutliner->OnMouseLBDown(x, y);
        OutputShadowUnlessShadow();
    }
    RePositCursor();
}

void URuler::OnRulerStartPreprocess()
{
    ApplyChannel();
    if (!IsTemp())
        return;
    ParentRequest(s_nReqFinishedClickable, 0, 0);
    SetMouseTransparent(false);
    SetCanvasTransparent(true);
    // From here IsTemp answers false. The flag is set before the controller hears of the start and
    // before HandleFirstPointFixed ends the provisional results.
    m_bStarted = true;
    CaptureMouse();
    if (Controller() != nullptr)
        Controller()->OnRulerStart();
    HandleFirstPointFixed();
}

void URuler::OnRulerBack(UMessage* p_msg)
{
    SimulateMouseRBDown(p_msg);
}

void URuler::SimulateMouseRBDown(UMessage* p_msg)
{
    if (!m_bSelected || !m_bStarted)
        return;
    // Asked before the step, because OnMouseRBDown changes the drawer's state and the answer with
    // it.
    if ((m_pOutliner != nullptr && m_pOutliner->IsPrevStateFirstState()) || m_bReActived)
        SendFinishedClickable();
    const int16_t x = p_msg != nullptr ? MsgX(p_msg) : GetCursorPosi().GetX();
    const int16_t y = p_msg != nullptr ? MsgY(p_msg) : GetCursorPosi().GetY();
    OnMouseRBDown(x, y);
    SetCursorLastPosi(GetCursorPosi());
    SendMouseMoveMessage();
    OutputShadowUnlessShadow();
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
}

void URuler::OnMouseRBDown(int16_t x, int16_t y)
{
    if (m_pOutliner == nullptr)
        return;
    // A re-activated joint or hip ruler keeps its drawer's state.
    if (m_bReActived)
    {
        switch (static_cast<int>(m_info.m_eRulerType))
        {
        case 14: case 98: case 100: case 101: case 151:
            return;
        default:
            break;
        }
    }
    m_pOutliner->OnMouseRBDown(x, y);
}

void URuler::RePositCursor()
{
    if (!IsCursorAutoReposit())
        return;
    const URect region = GetMeasRegion();
    UPoint cursor = GetCursorPosi();
    // The upper bound is kept from falling below the lower one, since std::clamp is undefined for
    // such a pair; an empty region would give one.
    const int cx = std::clamp<int>(cursor.GetX(), region.Left(), std::max(region.Left(), region.Right() - 1));
    const int cy = std::clamp<int>(cursor.GetY(), region.Top(), std::max(region.Top(), region.Bottom() - 1));
    // Tries the four diagonals in turn: down right, down left, up left, up right. In a region of 0
    // to 100 both ways, (50, 50) goes to (55, 55), (98, 50) to (93, 55), (98, 98) to (93, 93) and
    // (2, 98) to (7, 93).
    int x = cx + kRepositStep;
    int y = cy + kRepositStep;
    if (x >= region.Right() || y >= region.Bottom())
    {
        x = cx - kRepositStep;
        y = cy + kRepositStep;
        if (x < region.Left() || y >= region.Bottom())
        {
            x = cx - kRepositStep;
            y = cy - kRepositStep;
            if (x < region.Left() || y < region.Top())
            {
                x = cx + kRepositStep;
                y = cy - kRepositStep;
            }
        }
    }
    if (!region.PtInRect(x, y))
        return;
    SetCursorPos(x, y);
    SendMouseMoveMessage();
}

bool URuler::IsCursorAutoReposit()
{
    // Asking uses up the value: m_bAutoReposit holds for one press and then falls back to the
    // default, so a second call can answer differently.
    const bool b_auto = m_bAutoReposit;
    m_bAutoReposit = m_bDefaultAutoReposit;
    return b_auto;
}

void URuler::OnChange(UMessage* p_msg)
{
    if (IsTemp() || m_pOutliner == nullptr)
        return;
    // With the cursor outside the valid region the anchor stays, but the message still counts as
    // handled.
    if (m_bCursorInValidRegion)
    {
        m_pOutliner->OnChangeAnchor();
        OutputShadowUnlessShadow();
        SetCursorLastPosi(GetCursorPosi());
        SendMouseMoveMessage();
    }
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
}

void URuler::OnRotate(int16_t n_direction, int16_t n_amount)
{
    if (m_pOutliner == nullptr)
        return;
    const UPoint before = GetCursorPosi();
    m_pOutliner->OnRotate(n_direction * n_amount);
    // Asked for only when the turn moved the cursor; a turn that changes the shape alone needs no
    // new move.
    if (GetCursorPosi() != before)
        SendMouseMoveMessage();
    OutputShadowUnlessShadow();
    RealTimeShell();
}

UPoint URuler::GetStartPos()
{
    return UPoint(s_nDefaultPosX, s_nDefaultPosY);
}

UPoint URuler::GetEndPos()
{
    return UPoint(s_nDefaultPosX, s_nDefaultPosY);
}

void URuler::ResetShapeNumber(int n_number)
{
    if (m_pOutliner != nullptr && m_pOutliner->GetCursorShapeMng() != nullptr)
        m_pOutliner->GetCursorShapeMng()->ResetShape(n_number);
}

void URuler::ResetLabelName()
{
    if (m_pOutliner != nullptr)
        m_pOutliner->ResetLabelName(OnQueryName());
}

bool URuler::IsTemp() const
{
    // Temporary means that the first point is not fixed. A finished ruler keeps m_bStarted set and
    // so is not temporary; CancelMeasure makes it temporary again.
    return !m_bStarted;
}

bool URuler::IsFinishing()
{
    return !IsTemp();
}

bool URuler::IsOutputResultAtFirstState()
{
    return false;
}

ENUMCURSORSTRATEGYTYPE URuler::CreateCursorStrategyType()
{
    return m_pOutliner != nullptr ? static_cast<ENUMCURSORSTRATEGYTYPE>(m_pOutliner->GetCursorStrategyType())
                                  : CURSOR_STRATEGY_NONE;
}

bool URuler::IsInRect(const URect&)
{
    // As the base answers false, Save and QueryCurrentFrameNo stay with the first image unless a
    // subclass tests its shape here.
    return false;
}

bool URuler::IsInMeasRegion(int16_t x, int16_t y)
{
    return GetMeasRegion().PtInRect(x, y);
}

// The empty bodies here are defaults: a ruler without the feature needs no override, and callers
// need not test for it.
void URuler::Shell(bool, float, bool) {}

void URuler::Shadow(URuler*, UPoint) {}

void URuler::RealTimeShadow(URuler*, UPoint, bool) {}

bool URuler::HasShadowRuler()
{
    return !m_vecShadowLabels.empty();
}

int URuler::GetShadowLabel()
{
    return m_vecShadowLabels.empty() ? -1 : m_vecShadowLabels.front();
}

UOutliner* URuler::GetOutliner(int)
{
    return m_pOutliner;
}

bool URuler::IsKeenPFMeasRuler()
{
    return false;
}

void URuler::PrepareRulerEdit(bool) {}

bool URuler::CanProcessGesture(UGestureInfo*)
{
    return false;
}

void URuler::ProcessGesture(UMessage*) {}

void URuler::SupplyInfoForInit(DrawerShapeInfo*&) {}

void URuler::SupplyInfoForCalculator(DrawerShapeInfo**, int) {}

bool URuler::TempNeedUpdated()
{
    return false;
}

void URuler::CollectMeasCase() {}

void URuler::SetRulerFinishColor()
{
    ChangeColor(RULER_COLOR_INACTIVE);
}

bool URuler::IsFinishingInPW()
{
    // Relies on the flag UpdateInValidHelpInfo keeps, while IsFinishingInECG asks the image
    // itself.
    return m_bCursorInValidRegion && !IsTemp();
}

void URuler::SetToLastState() {}

void URuler::SetConcernedParamInDrawer(_ChangedParam_Type) {}

void URuler::OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd&) {}

void URuler::RealTimeShell() {}

void URuler::ParseCommand(URulerCmd*) {}

// --- results -------------------------------------------------------------------------

void URuler::ClearCalcResult()
{
    if (m_pCalculator != nullptr)
        m_pCalculator->ClearResult();
}

void URuler::SetCalcTempResult(bool b_temp)
{
    if (m_pCalculator != nullptr)
        m_pCalculator->SetTempResult(b_temp);
}

void URuler::RunResultCycle(bool b_finish)
{
    // Cleared before the run so that no earlier result mixes in, and after the output so that
    // nothing is left for the next one.
    ClearCalcResult();
    if (b_finish)
        FinishResult();
    else
        CalculateResult();
    OutputResult();
    ClearCalcResult();
}

void URuler::CalculateResult()
{
    // The info comes from the drawer and is deleted below, so the hook and the calculator may use
    // it during the call only. Without a drawer the calculator gets one null entry.
    DrawerShapeInfo* infos[1] = {m_pOutliner != nullptr ? m_pOutliner->GetDrawerShapeInfo() : nullptr};
    SupplyInfoForCalculator(infos, 1);
    if (m_pCalculator != nullptr)
        m_pCalculator->CalculateResult(infos, 1);
    delete infos[0];
}

void URuler::FinishResult()
{
    DrawerShapeInfo* infos[1] = {m_pOutliner != nullptr ? m_pOutliner->GetDrawerShapeInfo() : nullptr};
    SupplyInfoForCalculator(infos, 1);
    if (m_pCalculator != nullptr)
        m_pCalculator->FinishResult(infos, 1);
    delete infos[0];
}

bool URuler::IsResultInstant()
{
    // Results with one of these meanings, and the ruler types below, are worked out once at the
    // end: OnShapeUpdated skips them and FinishMeasure runs the cycle for them.
    for (int32_t n_meaning : {16, 12, 13, 14, 64, 65})
    {
        if (m_info.CheckResultType(n_meaning))
            return false;
    }
    switch (static_cast<int>(m_info.m_eRulerType))
    {
    case 58:
    case 59:
    case 60:
    case 61:
    case 153:
    case 156:
        return false;
    default:
        return true;
    }
}

void URuler::InitShapeValue()
{
    // The hook may put a new info into the pointer it gets by reference; it is deleted here, and a
    // pointer left null does no harm.
    DrawerShapeInfo* p_info = nullptr;
    SupplyInfoForInit(p_info);
    if (m_pCalculator != nullptr)
        m_pCalculator->InitShapeValue(GetCursorPosi(), p_info);
    delete p_info;
}

void URuler::OutputResult()
{
    // DoImgFollow sets m_bSuppressOutput so that a reload for display does not put out results
    // again.
    if (!m_bSuppressOutput && m_pCalculator != nullptr)
        m_pCalculator->OutputResult();
}

void URuler::HandleFirstPointMove(UPoint)
{
    if (!IsTemp() || m_pCalculator == nullptr)
        return;
    // The value at the cursor's place is put out as temporary and replaced at the next move.
    // InitShapeValue asks the port for the position, so the point passed in is not used.
    ClearCalcResult();
    InitShapeValue();
    SetCalcTempResult(true);
    OutputResult();
    ClearCalcResult();
}

void URuler::HandleFirstPointFixed()
{
    if (m_pCalculator != nullptr)
    {
        ClearCalcResult();
        SetCalcTempResult(false);
    }
    // A cleared and no longer temporary result goes out, in place of the last provisional one.
    OutputResult();
    ClearCalcResult();
}

void URuler::OnShapeUpdated(UOutliner*)
{
    // A temporary ruler has no shape worth a result unless the subclass asks for updates through
    // TempNeedUpdated.
    if ((IsTemp() && !TempNeedUpdated()) || !IsResultInstant())
        return;
    RunResultCycle(false);
}

void URuler::OnShapeUpdatedTempResult(UOutliner*)
{
    if (m_pCalculator == nullptr)
        return;
    // Puts out a provisional value even while measuring. The temporary mark set for it is then put
    // back to what the ruler's state calls for.
    const bool b_temp = IsTemp();
    ClearCalcResult();
    InitShapeValue();
    SetCalcTempResult(true);
    OutputResult();
    ClearCalcResult();
    SetCalcTempResult(b_temp);
}

void URuler::OnRefreshAutoTraceResult(UOutliner*)
{
    if (IsTemp())
        return;
    // A refreshed trace counts as final: the finishing run is used and the result published like
    // that of a stored ruler.
    RunResultCycle(true);
    PublishRulerMessage(s_nPubStoredOutput);
}

// --- labels, help, pen -------------------------------------------------------------------

void URuler::OnHelpInfoUpdated(const char* sz_help)
{
    // With the cursor outside the valid region the hint about the region is shown, but the ruler's
    // own text is still remembered for UpdateInValidHelpInfo to show later.
    if (Controller() != nullptr)
        Controller()->ShowHelpInfo(m_bCursorInValidRegion ? sz_help : Translate(kOutsideSpectrum));
    // ResetRulerInfo and Resume pass this very buffer, and then there is nothing to assign.
    if (sz_help != m_strHelpInfo.c_str())
        m_strHelpInfo = sz_help != nullptr ? sz_help : "";
}

void URuler::UpdateInValidHelpInfo(int n_view_type)
{
    // Stays false for views other than s_nViewD and s_nViewECG, which then count as outside.
    bool b_inside = false;
    if (n_view_type == s_nViewD)
        b_inside = IsInValidPWImageRegion(GetCursorLastPosi());
    else if (n_view_type == s_nViewECG)
        b_inside = IsInValidECGImageRegion(GetCursorLastPosi());
    if (b_inside && !m_bCursorInValidRegion)
    {
        m_bCursorInValidRegion = true;
        if (Controller() != nullptr)
            Controller()->ShowHelpInfo(m_strHelpInfo.c_str());
    }
    else if (!b_inside && m_bCursorInValidRegion)
    {
        m_bCursorInValidRegion = false;
        if (Controller() != nullptr)
            Controller()->ShowHelpInfo(Translate(kOutsideSpectrum));
    }
}

void URuler::SetDrawerPenLineWidth(float f_width)
{
    if (m_pOutliner == nullptr)
        return;
    float f_scale = 0.0F;
    ParentRequest(s_nReqDistanceScale, 0, Param(&f_scale));
    if (std::fabs(f_scale) <= kFloatTolerance)
        return;
    // The width is divided by the scale and rounded to a whole number: 0.7 at a scale of 0.25
    // gives 2.8 and so 3. A width of 0.1 gives 0.4, rounds to 0 and leaves the pen as it is.
    const auto n_width = static_cast<int16_t>(f_width / f_scale + 0.5F);
    if (n_width != 0 && n_width != m_pOutliner->GetWidth())
        m_pOutliner->SetPenStyle(m_pOutliner->GetDotsLen(), m_pOutliner->GetSpaceLen(), n_width);
}

// --- state ---------------------------------------------------------------------------------

bool URuler::ResetRulerInfo()
{
    if (m_bStarted)
    {
        RULER_REPORT("false");
        return false;
    }
    // Hidden while name, number and shape change; every way out from here shows it again.
    Hide();
    UBasicControllerInterface* p_controller = Controller();
    if (p_controller == nullptr)
    {
        RULER_REPORT("p_basic_controller");
        Show();
        return false;
    }
    const char* sz_empty = Translate("");
    // Compared before GetRulerInfo overwrites the record. A ruler whose old name equals the
    // translated text keeps that text, whatever name the new record brings.
    const bool b_no_name = m_info.m_szChannelName != nullptr && std::string(m_info.m_szChannelName) == sz_empty;
    p_controller->GetRulerInfo(m_info);
    if (b_no_name)
        m_info.m_szChannelName = sz_empty;
    m_nShapeNumber = m_info.m_nChannel;
    if (m_pOutliner != nullptr)
    {
        int32_t n_number = 1;
        if (b_no_name)
        {
            int32_t n_current = 0;
            n_number = p_controller->GetCurRulerNum(n_current) ? n_current : m_info.m_nChannel;
        }
        if (m_pOutliner->GetCursorShapeMng() != nullptr)
        {
            // Shape numbers wrap at eight, so number 10 gives shape 2.
            ResetShapeNumber(n_number % 8);
            ResetLabelName();
        }
        m_pOutliner->SetCursorShape(n_number % 8);
    }
    OnHelpInfoUpdated(m_strHelpInfo.c_str());
    if (m_pCalculator != nullptr)
        m_pCalculator->ResetRulerInfo(&m_info);
    Show();
    if (!m_bIsShadowRuler && !m_bFinished)
    {
        // The shadows still show the old record, so they are deleted and put out anew.
        for (int n_label : m_vecShadowLabels)
        {
            if (n_label >= 0)
                PostMessage(s_nLayerId, s_nLayerDeleteShadow, 0, n_label);
        }
        m_vecShadowLabels.clear();
        OutputShadow(m_bStarted);
    }
    return true;
}

void URuler::SetStateType(UBasicControllerInterface::StateType e_state)
{
    // A finished ruler is also a started one. Only the two flags change: mouse, port and
    // controller are not touched, and an unknown state changes nothing.
    switch (e_state)
    {
    case UBasicControllerInterface::STATE_TEMPORARY:
        m_bFinished = false;
        m_bStarted = false;
        break;
    case UBasicControllerInterface::STATE_MEASURING:
        m_bFinished = false;
        m_bStarted = true;
        break;
    case UBasicControllerInterface::STATE_FINISHED:
        m_bFinished = true;
        m_bStarted = true;
        break;
    default:
        break;
    }
}

void URuler::SetMeasure()
{
    if (m_pOutliner == nullptr)
        return;
    m_bStarted = true;
    SetCalcTempResult(false);
    const UPoint last = GetCursorLastPosi();
    // A last position of (0, 0) counts as not known, and the drawer is then not moved there.
    if (!last.EqualTo(0, 0))
        m_pOutliner->Set(last.GetX(), last.GetY());
    SetMouseTransparent(true);
    SetCanvasTransparent(false);
}

void URuler::FinishMeasure()
{
    // The flags change before anything else, so that whatever the calls below set off finds a
    // finished ruler that takes no input.
    m_bSelected = false;
    m_bFinished = true;
    m_bReActived = false;
    SetMouseTransparent(true);
    ReleaseMouseRes();
    // Read once and used twice, so that both requests to the parent rest on the same answer.
    const bool b_edit_mode = LayerEditMode() != 0;
    ParentRequest(s_nReqFinishedClickable, 0, b_edit_mode ? 1 : 0);
    if (SendSyncMessage(s_nFinishQueryId, s_nFinishQuery, 0, 0) != 0)
        SendSyncMessage(s_nLayerId, s_nLayerPtnTransparent, 1, 1);
    // An instant ruler has already put out its value in OnShapeUpdated, so the finishing run is
    // for the others or on demand. A ruler being copied gives no result of its own.
    if ((!IsResultInstant() || m_bOutputOnFinish) && !m_bCopying)
        RunResultCycle(true);
    SetRulerFinishColor();
    Freeze();
    SetForbiddenSideLine(false);
    if (m_pUIProxy != nullptr)
        m_pUIProxy->GenerateSideLine();
    ParentRequest(s_nReqRulerDone, 0, 0);
    if (!b_edit_mode)
        ParentRequest(s_nReqFinishedNotEdit, 0, Param(this));
    // Has to follow the last change of shape, since it saves the drawer into the records.
    BindImage();
    if (Controller() != nullptr)
        Controller()->OnRulerDone();
    PublishRulerMessage(s_nPubRulerFinished);
    SetCanvasTransparent(false);
}

void URuler::CancelMeasure()
{
    SetMouseTransparent(true);
    ReleaseMouseRes();
    if (Controller() != nullptr)
        Controller()->OnRulerBacked();
    // Cleared before the test below: both IsTemp and HandleFirstPointMove look at this flag.
    m_bStarted = false;
    if (m_pOutliner != nullptr && m_pOutliner->GetCurState() == m_pOutliner->GetFirstState() && IsTemp())
    {
        SendFinishedClickable();
        HandleFirstPointMove(GetCursorLastPosi());
    }
}

void URuler::Suspend()
{
    if (m_bSuspended)
        return;
    Freeze();
    // Without a drawer the port is frozen but the ruler does not count as suspended.
    if (m_pOutliner == nullptr)
        return;
    m_bSuspended = true;
    m_bSelected = false;
    m_pOutliner->Suspend();
    SetMouseTransparent(true);
    if (IsTemp())
        Hide();
}

void URuler::Resume()
{
    if (IsVisible())
        Unfreeze();
    if (m_pOutliner == nullptr)
        return;
    m_bSuspended = false;
    m_bSelected = true;
    m_pOutliner->Resume();
    Show();
    OnHelpInfoUpdated(m_strHelpInfo.c_str());
    if (m_bStarted)
    {
        SetMouseTransparent(false);
        if (GetCapturingResStatus() != RES_USING)
            CaptureMouse();
    }
    else
    {
        HandleFirstPointMove(GetCursorLastPosi());
    }
}

void URuler::ReActive(int x, int y)
{
    if (m_pOutliner == nullptr || Controller() == nullptr)
        return;
    Controller()->OnRulerActive();
    // The mark changes how a step back and a side line request are treated until FinishMeasure
    // clears it.
    m_bReActived = true;
    m_bFinished = false;
    if (HasShadowRuler())
        ParentRequest(s_nReqShadowActivate, static_cast<short>(GetShadowLabel()), 0);
    m_bSelected = true;
    // Drops the saved record and its binding, so that BindImage saves the changed shape when the
    // ruler is finished again.
    UnbindImage();
    SetMouseTransparent(false);
    SetCanvasTransparent(true);
    if (IsVisible())
        Unfreeze();
    ParentRequest(s_nReqActivate, 0, Param(this));
    if (m_bStarted && !m_bFinished)
        CaptureRes();
    ChangeColor(RULER_COLOR_INACTIVE);
    OutputShadowUnlessShadow();
    // Comes last, when capture, colour and state are ready for the changes the drawer may cause.
    m_pOutliner->ReActive(x, y);
}

void URuler::CaptureRes()
{
    CaptureMouse();
    // The cursor may have moved while the mouse was elsewhere; it is put back to the last point
    // the ruler handled.
    const UPoint last = GetCursorLastPosi();
    SetCursorPos(last.GetX(), last.GetY());
}

void URuler::ReleaseRes()
{
    ReleaseMouseRes();
}

// --- geometry ---------------------------------------------------------------------------

void URuler::FreePersistObjects()
{
    if (m_pPersistObjects != nullptr)
    {
        // Runs over the slots, not the count: ChangeSize lowers the count to 1 while further
        // records stay in their slots.
        for (int i = 0; i < m_nPersistObjectSlots; ++i)
            delete m_pPersistObjects[i];
        delete[] m_pPersistObjects;
    }
    m_pPersistObjects = nullptr;
    m_nPersistObjectCount = 0;
    m_nPersistObjectSlots = 0;
}

void URuler::AllocPersistObjects(int n_count)
{
    FreePersistObjects();
    if (n_count <= 0)
        return;
    // The closing parentheses zero the array, so each entry starts as null. Count and slots begin
    // equal.
    m_pPersistObjects = new UShapePersistObject*[size_t(n_count)]();
    m_nPersistObjectCount = n_count;
    m_nPersistObjectSlots = n_count;
}

// Decides whether records can be read at all. A negative or too large count is reported, an empty
// or null array is refused silently. Where gaps are allowed, the caller has to test each entry.
bool URuler::CheckRecords(const UShapePersistObject* const* pp_objects, int n_count, bool b_gaps_allowed)
{
    if (n_count < 0)
    {
        RULER_REPORT("n_count >= 0");
        return false;
    }
    if (n_count == 0 || pp_objects == nullptr)
        return false;
    if (n_count > UFrmRulerData::s_nShapeSlotNum)
    {
        RULER_REPORT("n_count <= records present");
        return false;
    }
    if (b_gaps_allowed)
        return true;
    for (int i = 0; i < n_count; ++i)
    {
        if (pp_objects[i] == nullptr)
        {
            RULER_REPORT("n_count <= records present");
            return false;
        }
    }
    return true;
}

void URuler::PrepareCalculatorParam()
{
    if (m_pCalculator != nullptr)
        m_pCalculator->ResetImgParam();
}

void URuler::Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int)
{
    // The ruler's own records may have empty entries (geometry not bound
    // yet); given ones must all be there.
    const bool b_own = pp_objects == const_cast<const UShapePersistObject**>(m_pPersistObjects);
    if (!CheckRecords(pp_objects, n_count, b_own) || pp_objects[0] == nullptr)
        return;
    if (!HasReadablePoints(*pp_objects[0]))
    {
        // Its count promises points it does not hold: nothing of it is read.
        RULER_REPORT("record points match their count");
        return;
    }
    if (m_pOutliner != nullptr)
    {
        const UGUID* p_guid = GetViewImage();
        const int n_view = GetViewTypeOfView();
        UMeasCoordinateConvertor::ImagePara para;
        if (n_view == s_nViewEI)
            ResetLabelName();
        else
            FillImagePara(n_view, para, false);
        // Records from storage are not converted. Others are changed in place despite the const
        // type, and a failed conversion leaves the drawer as it was.
        if (p_guid != nullptr && IsSupportImgFollow(true) && e_from != LOAD_FROM_STORED)
        {
            if (!UMeasCoordinateConvertor::ToGeomInfo(const_cast<UShapePersistObject**>(pp_objects), 1, *p_guid,
                                                      n_view, para))
                return;
        }
        // Settings come before the record, so that the drawer loads it with them in force.
        CheckToApplyUserDefindSetting();
        m_pOutliner->Load(pp_objects[0]);
        SetToLastState();
        // Done at the first load alone; on a reload the ruler's own records are already there.
        if (m_pPersistObjects == nullptr || m_pPersistObjects[0] == nullptr)
            CreatePersistObjs(pp_objects, n_count);
        RealTimeShell();
    }
    // A stored ruler is not finished by a press, so the final result is made here, after the
    // drawer holds the shape.
    if (e_from == LOAD_FROM_STORED)
    {
        RunResultCycle(true);
        PublishRulerMessage(s_nPubStoredOutput);
    }
    SetRulerFinishColor();
    SetCanvasTransparent(false);
    if (HasShadowRuler())
        ParentRequest(s_nReqPlaceShadow, static_cast<short>(GetLabel()), GetShadowLabel());
}

void URuler::CreateObjs(const UShapePersistObject** pp_objects, int n_count)
{
    if (pp_objects == nullptr || n_count == 0)
    {
        RULER_REPORT("p_shapes && n_size != 0");
        return;
    }
    if (n_count < 0 || n_count > UFrmRulerData::s_nShapeSlotNum)
    {
        RULER_REPORT("n_count <= records present");
        return;
    }
    if (m_pOutliner == nullptr)
        return;
    // The array always holds as many entries as the count says, so that
    // every walk over the count stays inside it.
    if (m_nPersistObjectSlots != n_count)
    {
        UShapePersistObject** p_old = m_pPersistObjects;
        const int n_old = m_nPersistObjectSlots;
        m_pPersistObjects = new UShapePersistObject*[size_t(n_count)]();
        // Existing records move over. Going from one slot to three keeps record 0 and leaves two
        // null entries; going from three to one deletes the last two.
        for (int i = 0; i < n_old; ++i)
        {
            if (i < n_count)
                m_pPersistObjects[i] = p_old[i];
            else
                delete p_old[i];
        }
        delete[] p_old;
        m_nPersistObjectSlots = n_count;
    }
    m_nPersistObjectCount = n_count;
    m_pOutliner->Save(m_pPersistObjects[0]);
    // The drawer makes only the first record; the others are the given
    // ones' own copies.
    for (int i = 1; i < n_count; ++i)
    {
        // A record that is already there is kept and gets its points in the copy below. One whose
        // count and screen points disagree is not cloned.
        if (m_pPersistObjects[i] == nullptr && pp_objects[i] != nullptr && HasReadablePoints(*pp_objects[i]))
            m_pPersistObjects[i] = pp_objects[i]->Clone();
    }
    CopyPointInfoFromDataList(m_pPersistObjects, pp_objects, n_count);
}

// Makes the records once. With a frame binding of 0 all of them are marked for all frames, and the
// bound flag set here keeps BindImage from saving over them.
void URuler::CreatePersistObjs(const UShapePersistObject** pp_objects, int n_count)
{
    const long long n_binding = ParentRequest(s_nReqFrameBinding, 0, 0);
    if (m_bPersistObjectsBound)
        return;
    CreateObjs(pp_objects, n_count);
    m_bPersistObjectsBound = true;
    if (m_pPersistObjects != nullptr && m_pPersistObjects[0] != nullptr && n_binding == 0)
    {
        for (int i = 0; i < m_nPersistObjectCount; ++i)
        {
            if (m_pPersistObjects[i] != nullptr)
                m_pPersistObjects[i]->m_nFrmNo = UShapePersistObject::kAllFrames;
        }
    }
}

void URuler::CopyPointInfoFromDataList(UShapePersistObject** pp_dest, const UShapePersistObject* const* pp_source,
                                       int n_count)
{
    if (pp_dest == nullptr || pp_source == nullptr)
        return;
    const int n_view = GetViewTypeOfView();
    if (n_view < s_nViewB || n_view > s_nViewLast)
    {
        RULER_REPORT("false");
        return;
    }
    const bool b_time = IsTimeView(n_view);
    for (int i = 0; i < n_count; ++i)
    {
        UShapePersistObject* p_dest = pp_dest[i];
        const UShapePersistObject* p_source = pp_source[i];
        if (p_dest == nullptr || p_source == nullptr || p_dest == p_source)
            continue;
        const int n_points = p_source->m_nPointNum;
        const bool b_has_list = b_time ? p_source->m_pImagePoints != nullptr : p_source->m_pBCoords != nullptr;
        if (n_points < 0 || (n_points > 0 && !b_has_list))
        {
            // Its count promises points its arrays do not hold.
            RULER_REPORT("record points match their count");
            continue;
        }
        const bool b_dest_has_list = b_time ? p_dest->m_pImagePoints != nullptr : p_dest->m_pBCoords != nullptr;
        // Storage is renewed only when the number of points differs or the needed list is absent.
        if (p_dest->m_nPointNum != n_points || (n_points > 0 && !b_dest_has_list))
            p_dest->AllocPoints(n_points);
        if (n_points > 0)
        {
            // m_pBCoords holds two numbers for each point, so three points copy six values,
            // whereas m_pImagePoints has one entry for each.
            if (b_time)
                std::copy(p_source->m_pImagePoints, p_source->m_pImagePoints + n_points, p_dest->m_pImagePoints);
            else
                std::copy(p_source->m_pBCoords, p_source->m_pBCoords + 2 * n_points, p_dest->m_pBCoords);
        }
        p_dest->m_nPointNum = n_points;
        p_dest->m_nFrmNo = p_source->m_nFrmNo;
        p_dest->m_nFrmNo2 = p_source->m_nFrmNo2;
    }
}

void URuler::Save(UShapePersistObject** pp_out, int& n_count, SaveFor_What e_for)
{
    if (pp_out == nullptr)
    {
        RULER_REPORT("p_shapes");
        return;
    }
    // One record is reported even when there is no drawer; the entry is then left as the caller
    // had it.
    n_count = 1;
    if (m_pOutliner == nullptr)
        return;
    m_pOutliner->Save(pp_out[0]);
    UShapePersistObject* p_out = pp_out[0];
    if (p_out != nullptr && e_for == SAVE_FOR_RECORD)
    {
        const int n_view = GetViewTypeOfView();
        UMeasCoordinateConvertor::ImagePara para;
        FillImagePara(n_view, para, true);
        const UShapePersistObject* p_own = m_pPersistObjects != nullptr ? m_pPersistObjects[0] : nullptr;
        switch (n_view)
        {
        case s_nViewB:
        case s_nViewC:
        case s_nViewWide:
        case s_nViewEI:
            // These views keep the frame the ruler was made on, or the all-frames mark; a record
            // without either takes the frame shown now.
            if (p_own != nullptr && (p_own->m_nFrmNo == UShapePersistObject::kAllFrames || p_own->m_nFrmNo > 0))
                p_out->m_nFrmNo = p_own->m_nFrmNo;
            else
                p_out->m_nFrmNo = QueryCurrentFrameNo();
            break;
        case s_nViewM:
        case s_nViewD:
        case s_nViewTVI:
        case s_nViewAnatomyM:
            // Here an own frame number is not kept: anything but the all-frames mark is replaced
            // by the current frame.
            if (p_own != nullptr && p_own->m_nFrmNo == UShapePersistObject::kAllFrames)
                p_out->m_nFrmNo = UShapePersistObject::kAllFrames;
            else
                p_out->m_nFrmNo = QueryCurrentFrameNo();
            break;
        default:
            break;
        }
        const UGUID* p_second = nullptr;
        const UGUID* p_guid = GetViewImage(&p_second);
        UMeasImgInterface* p_img = ImgInterface();
        if (p_second != nullptr && p_img != nullptr && IsInRect(p_img->GetImgBoundRect(*p_second)))
            p_guid = p_second;
        if (p_guid != nullptr && IsNeedImgFollow() && ParentRequest(s_nReqFollowsImage, 0, 0) != 0)
            UMeasCoordinateConvertor::ToImageInfo(pp_out, 1, *p_guid, n_view, para);
    }
    // A copy takes points and frame numbers from the ruler's own record, so it stays tied to the
    // same frame.
    if (e_for == SAVE_FOR_COPY)
        CopyPointInfoFromDataList(pp_out, m_pPersistObjects, std::min(n_count, m_nPersistObjectCount));
}

int URuler::QueryCurrentFrameNo(int*)
{
    int n_result = -1;
    UMeasImgInterface* p_img = ImgInterface();
    const UGUID* p_second = nullptr;
    const UGUID* p_guid = GetViewImage(&p_second);
    if (p_img == nullptr)
        return n_result;
    if (p_second != nullptr && IsInRect(p_img->GetImgBoundRect(*p_second)))
        n_result = p_img->GetCurrentFRMNo(*p_second);
    if (p_guid == nullptr)
        return n_result;
    const int n_frame = p_img->GetCurrentFRMNo(*p_guid);
    if (n_result <= 0)
        return n_frame;
    // Both images are known here. The first wins if the ruler lies in it and it is active,
    // otherwise the second: a ruler inside the second alone, at frame 7, gives 7 while the first
    // shows frame 3.
    return IsInRect(p_img->GetImgBoundRect(*p_guid)) && p_img->IsImgActive(*p_guid) ? n_frame : n_result;
}

void URuler::BindImage()
{
    const long long n_binding = ParentRequest(s_nReqFrameBinding, 0, 0);
    const UGUID* p_guid = GetViewImage();
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || !p_img->CanBindImg(p_guid != nullptr ? *p_guid : UGUID(0)))
        return;
    if (!m_bPersistObjectsBound && m_pPersistObjects != nullptr)
    {
        // A local count, because Save sets it to 1 and the member has to keep covering all
        // records.
        int n_count = m_nPersistObjectCount;
        Save(m_pPersistObjects, n_count, SAVE_FOR_RECORD);
        m_bPersistObjectsBound = true;
        if (m_pPersistObjects[0] != nullptr && n_binding == 0)
            m_pPersistObjects[0]->m_nFrmNo = UShapePersistObject::kAllFrames;
        return;
    }
    // A later call with a frame binding turns the all-frames mark into the number of the frame
    // shown now.
    if (m_pPersistObjects != nullptr && m_pPersistObjects[0] != nullptr &&
        m_pPersistObjects[0]->m_nFrmNo == UShapePersistObject::kAllFrames && n_binding != 0)
        m_pPersistObjects[0]->m_nFrmNo = QueryCurrentFrameNo();
}

void URuler::UnbindImage()
{
    if (!m_bPersistObjectsBound || m_pPersistObjects == nullptr)
        return;
    // Just the first record goes, the one the drawer saves into; the rest of the array stays for
    // the next save.
    delete m_pPersistObjects[0];
    m_pPersistObjects[0] = nullptr;
    m_bPersistObjectsBound = false;
}

bool URuler::PrepareStoredShapeChange(_ChangedParam_Type e_change)
{
    // Calculator and drawer are told of the change even if there is no record to change. False
    // tells the caller to stop.
    PrepareCalculatorParam();
    SetConcernedParamInDrawer(e_change);
    if (m_pOutliner == nullptr || m_pPersistObjects == nullptr || m_pPersistObjects[0] == nullptr)
        return false;
    m_pPersistObjects[0]->PrepareData();
    return true;
}

void URuler::MoveBy(int dx, int dy)
{
    if (!PrepareStoredShapeChange(CHANGED_MOVE))
        return;
    // The record is changed and the drawer then loaded from it, so the two stay in step. No result
    // is put out.
    UMeasCoordinateConvertor::Moveby(m_pPersistObjects, 1, dx, dy);
    m_pOutliner->Load(m_pPersistObjects[0]);
}

void URuler::MoveByTimeStamp(const UGUID& img)
{
    if (!PrepareStoredShapeChange(CHANGED_MOVE_BY_TIME_STAMP))
        return;
    UMeasCoordinateConvertor::MoveByTimeStamp(m_pPersistObjects, 1, img);
    m_pOutliner->Load(m_pPersistObjects[0]);
}

void URuler::VRevert(int n_axis)
{
    if (!PrepareStoredShapeChange(CHANGED_VERTICAL_FLIP))
        return;
    UMeasCoordinateConvertor::VRevert(m_pPersistObjects, 1, n_axis);
    m_pOutliner->Load(m_pPersistObjects[0]);
}

void URuler::HRevert(int n_axis)
{
    if (!PrepareStoredShapeChange(CHANGED_HORIZONTAL_FLIP))
        return;
    const int n_view = GetViewTypeOfView();
    if (n_view == s_nViewB || n_view == s_nViewC)
    {
        // 2-D views keep image coordinates that do not flip with the screen.
        Load(const_cast<const UShapePersistObject**>(m_pPersistObjects), m_nPersistObjectCount, LOAD_FROM_RELOAD, 0);
        return;
    }
    UMeasCoordinateConvertor::HRevert(m_pPersistObjects, 1, n_axis);
    m_pOutliner->Load(m_pPersistObjects[0]);
}

void URuler::Relocate(int n_value)
{
    PrepareCalculatorParam();
    SetConcernedParamInDrawer(CHANGED_RELOCATE);
    // Load brings the drawer back from the ruler's own records. Without records it returns at
    // once, and this class's Load ignores n_value.
    Load(const_cast<const UShapePersistObject**>(m_pPersistObjects), m_nPersistObjectCount, LOAD_FROM_RELOAD,
         n_value);
}

void URuler::ChangeSize(const URect& rect)
{
    PrepareCalculatorParam();
    SetConcernedParamInDrawer(CHANGED_SIZE);
    if (m_pUIProxy != nullptr)
    {
        m_pUIProxy->SetHeight(rect.Height());
        m_pUIProxy->SetWidth(rect.Width());
        m_pUIProxy->SetCanvasHeight(rect.Height());
        m_pUIProxy->SetCanvasWidth(rect.Width());
    }
    if (m_pOutliner == nullptr)
        return;
    if (m_pPersistObjects == nullptr || m_pPersistObjects[0] == nullptr)
    {
        RULER_REPORT("*m_pPersistObjects");
        return;
    }
    m_pPersistObjects[0]->PrepareData();
    m_pOutliner->ChangeSize(rect);
    // Only the first record follows a size change (the others stay in
    // their slots and go with the array).
    m_nPersistObjectCount = 1;
    Load(const_cast<const UShapePersistObject**>(m_pPersistObjects), 1, LOAD_FROM_RELOAD, 0);
}

// Gives the turn that mirrors an angle; a mode other than 180 or 360 comes back unchanged. Without
// image rotation an angle of 30 gives 120 in mode 360, and 30 + 120 is the mirrored 150. In mode
// 180 it gives 300, and 30 + 300 is 330, the mirror about the other axis.
int URuler::CalcReverseAngle(int n_mode, int n_angle)
{
    if (n_mode != 180 && n_mode != 360)
        return n_mode;
    int n_quadrant = 360;
    for (int q : {90, 180, 270})
    {
        if (n_angle <= q)
        {
            n_quadrant = q;
            break;
        }
    }
    bool b_sideways = false;
    if (UMeasImgInterface* p_img = ImgInterface(); p_img != nullptr)
    {
        if (const UGUID* p_guid = GetViewImage(); p_guid != nullptr)
        {
            // An image turned by 90 or 270 degrees swaps the parts of the two modes.
            const int n_rotation = p_img->GetBImgRoatation(*p_guid);
            b_sideways = n_rotation == 90 || n_rotation == 270;
        }
    }
    const bool b_mode180 = n_mode == 180;
    int n_result = 2 * (n_quadrant - n_angle);
    const bool b_odd = n_quadrant == 90 || n_quadrant == 270;
    if (b_odd ? (b_mode180 != b_sideways) : (b_mode180 == b_sideways))
        n_result += 180;
    return n_result;
}

bool URuler::IsNeedImgFollow()
{
    const int n_type = static_cast<int>(m_info.m_eRulerType);
    if (n_type == 1)
    {
        const int32_t n_op = GetMeasOpId();
        // Type 1 is in the list below, but for these three kinds of operation it does not follow
        // the image.
        if (UMeasDefFacade::IsKeenBreastOp(n_op) || UMeasDefFacade::IsKeenThyroidOp(n_op) ||
            UMeasDefFacade::IsBreastMassNipDistOp(n_op))
            return false;
    }
    switch (n_type)
    {
    case 1: case 5: case 6: case 12: case 14: case 30: case 31: case 39: case 40: case 64: case 75: case 76:
    case 83: case 93: case 98: case 100: case 101: case 105: case 125: case 151: case 156:
        return true;
    default:
        return false;
    }
}

bool URuler::IsHipRuler() const
{
    switch (static_cast<int>(m_info.m_eRulerType))
    {
    case 14: case 98: case 100: case 101: case 105: case 151:
        return true;
    default:
        return false;
    }
}

bool URuler::IsSupportImgFollow(bool b_check_geometry)
{
    if (b_check_geometry)
    {
        const UShapePersistObject* p_first = m_pPersistObjects != nullptr ? m_pPersistObjects[0] : nullptr;
        // Tests the ruler's own first record, not one given to Load.
        if (p_first == nullptr || p_first->m_nPointNum < 1 || p_first->m_pBCoords == nullptr)
            return false;
        // Coordinates near zero count as not set. One point at the origin may be real, so the
        // second is looked at: (0, 0) with (0.2, 0.3) passes, (0, 0) alone does not.
        if (IsNearZero(p_first->m_pBCoords[0]) && IsNearZero(p_first->m_pBCoords[1]))
        {
            if (p_first->m_nPointNum < 2 || (IsNearZero(p_first->m_pBCoords[2]) && IsNearZero(p_first->m_pBCoords[3])))
                return false;
        }
    }
    return ParentRequest(s_nReqFollowsImage, 0, 0) != 0 && IsNeedImgFollow();
}

void URuler::DoImgFollow()
{
    PrepareCalculatorParam();
    SetConcernedParamInDrawer(CHANGED_SIZE);
    // Reloading must not put the same result out again; the flag is lowered right after, or later
    // results would be lost.
    m_bSuppressOutput = true;
    Load(const_cast<const UShapePersistObject**>(m_pPersistObjects), m_nPersistObjectCount, LOAD_FROM_RELOAD, 0);
    m_bSuppressOutput = false;
    if (!IsInImgValidRegion())
    {
        Hide();
        return;
    }
    UMeasImgInterface* p_img = ImgInterface();
    const bool b_on_frame = m_pPersistObjects != nullptr && m_pPersistObjects[0] != nullptr &&
                            ParentRequest(s_nReqShowOnFrame, 0, m_pPersistObjects[0]->m_nFrmNo) != 0;
    // Shown on the frame its record belongs to, or for an image from a file. Otherwise the
    // visibility is left as it is.
    if (b_on_frame || (p_img != nullptr && p_img->IsFromFile()))
        Show();
}

bool URuler::IsInImgValidRegion()
{
    UMeasImgInterface* p_img = ImgInterface();
    const UGUID* p_guid = GetViewImage();
    const UGUID img = p_guid != nullptr ? *p_guid : UGUID(0);
    if (p_img == nullptr || !p_img->IsImgInZoomState(img) || m_pPersistObjects == nullptr)
        return true;
    const int n_type = static_cast<int>(m_info.m_eRulerType);
    for (int i = 0; i < m_nPersistObjectCount; ++i)
    {
        UShapePersistObject* p_shape = m_pPersistObjects[i];
        // A hip ruler's last record is left out when it has two or more, so its place does not
        // hide the ruler.
        if (p_shape == nullptr || (IsHipRuler() && m_nPersistObjectCount >= 2 && i == m_nPersistObjectCount - 1))
            continue;
        if (p_shape->m_pScreenPoints == nullptr || p_shape->m_nPointNum <= 0)
            continue;
        // A first screen point at (0, 0) is taken as not worked out yet.
        if (p_shape->m_pScreenPoints[0].x == 0 && p_shape->m_pScreenPoints[0].y == 0)
            p_shape->PrepareData();
        if (p_shape->m_pScreenPoints == nullptr)
            continue;
        int n_points = p_shape->m_nPointNum;
        // For types 75 and 76 the last two points of the second record are not tested: of six
        // points four remain.
        if ((n_type == 75 || n_type == 76) && i == 1 && n_points > 2)
            n_points -= 2;
        std::vector<UPoint> points;
        for (int p = 0; p < n_points; ++p)
            points.emplace_back(p_shape->m_pScreenPoints[p].x, p_shape->m_pScreenPoints[p].y);
        if (!points.empty() && !p_img->IsPointSetInImgRegion(img, &points))
            return false;
    }
    return true;
}

void URuler::OnRulerVisible(bool b_visible, bool b_check_region)
{
    if (b_visible)
    {
        // A ruler already on show returns without a word to the controller, while a request to
        // hide is passed on in any case.
        if (IsVisible())
            return;
        SetCanBeVisible(true);
        if (b_check_region && !IsInImgValidRegion())
            Hide();
        else
            Show();
        for (int n_label : m_vecShadowLabels)
            ParentRequest(s_nReqShowShadow, 1, n_label);
        if (Controller() != nullptr)
            Controller()->HandleRulerVisible(true);
        return;
    }
    if (IsVisible())
    {
        SetCanBeVisible(false);
        Hide();
        for (int n_label : m_vecShadowLabels)
            ParentRequest(s_nReqShowShadow, 0, n_label);
    }
    if (Controller() != nullptr)
        Controller()->HandleRulerVisible(false);
}

// --- shadow rulers ----------------------------------------------------------------------

void URuler::SetShadowLabel(int n_label)
{
    // Labels pile up: 4 and then 7 gives both, and a later 0 empties the list without deleting the
    // shadows themselves.
    if (n_label > 0)
        m_vecShadowLabels.push_back(n_label);
    else
        m_vecShadowLabels.clear();
}

void URuler::RemoveShadowRuler(bool b_flag)
{
    for (int n_label : m_vecShadowLabels)
    {
        if (n_label > 0)
            SendSyncMessage(s_nLayerId, s_nLayerDeleteShadow, b_flag ? 1 : 0, n_label);
    }
    m_vecShadowLabels.clear();
}

// --- the Zuvavir and ECG regions ------------------------------------------------------------

bool URuler::IsInValidRegionOf(bool b_ecg, const UPoint& point)
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr)
    {
        RULER_REPORT("img_interface");
        return false;
    }
    const UGUID* p_guid = GetViewImage();
    const UGUID img = p_guid != nullptr ? *p_guid : UGUID(0);
    return b_ecg ? p_img->IsInECGRegion(img, point) : p_img->IsInSpectrumRegion(img, point);
}

bool URuler::IsInValidPWImageRegion(const UPoint& point)
{
    return IsInValidRegionOf(false, point);
}

bool URuler::IsInValidECGImageRegion(const UPoint& point)
{
    return IsInValidRegionOf(true, point);
}

void URuler::HandleFirstPointMoveInRegion(bool b_ecg, const UPoint& point)
{
    if (IsInValidRegionOf(b_ecg, point))
    {
        ParentRequest(s_nReqValidRegion, 0, 1);
        // The base's move: rulers whose own move is this one would recurse.
        URuler::HandleFirstPointMove(point);
        return;
    }
    ParentRequest(s_nReqValidRegion, 0, 0);
    // Outside the region a cleared result is put out, so that no provisional value of an earlier
    // place remains.
    ClearCalcResult();
    SetCalcTempResult(false);
    OutputResult();
    ClearCalcResult();
}

void URuler::HandleFirstPointMoveInPW(const UPoint& point)
{
    HandleFirstPointMoveInRegion(false, point);
}

void URuler::HandleFirstPointMoveInECG(const UPoint& point)
{
    HandleFirstPointMoveInRegion(true, point);
}

ENUMCURSORSTRATEGYTYPE URuler::GetCursorStrategyType()
{
    if (m_pOutliner == nullptr || !IsInValidPWImageRegion(GetCursorPosi()))
        return CURSOR_STRATEGY_NONE;
    return static_cast<ENUMCURSORSTRATEGYTYPE>(m_pOutliner->GetCursorStrategyType());
}

ENUMCURSORSTRATEGYTYPE URuler::GetCursorStrategyTypeECG()
{
    if (m_pOutliner == nullptr || !IsInValidECGImageRegion(GetCursorPosi()))
        return CURSOR_STRATEGY_NONE;
    return static_cast<ENUMCURSORSTRATEGYTYPE>(m_pOutliner->GetCursorStrategyType());
}

bool URuler::IsFinishingInECG()
{
    return IsInValidECGImageRegion(GetCursorPosi()) && !IsTemp();
}

// --- construction steps the concrete rulers share ----------------------------------------

void URuler::ApplyCursorShapeMng(UOutliner* p_drawer, const URulerInfo& info)
{
    if (p_drawer == nullptr)
        return;
    int32_t n_number = info.m_nChannel;
    if (info.m_pOwner != nullptr)
    {
        int32_t n_current = 0;
        if (info.m_pOwner->GetCurRulerNum(n_current))
            n_number = n_current;
    }
    const bool b_no_name = info.m_szChannelName != nullptr && std::string(info.m_szChannelName) == Translate("");
    // The number counts only for a ruler whose name equals the translated text, wrapped at eight
    // as in ResetRulerInfo: 10 gives 2. All others use shape 1.
    const int n_shape = b_no_name ? n_number % 8 : 1;
    p_drawer->SetCursorShapeMng(new UMeasCursorShapeMng(n_shape, CursorShapeSize(PresetCursorSize())));
}

int URuler::PresetCursorSize()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor->GetCursorSize() : 0;
}

int URuler::CursorShapeSize(int n_preset_size)
{
    switch (n_preset_size)
    {
    // The order is reversed: preset size 0 gives 2, 1 gives 1 and anything else 0.
    // PresetCursorSize answers 0 without an accessor, so the shape size is then 2.
    case 0: return 2;
    case 1: return 1;
    default: return 0;
    }
}

void URuler::ApplyDistancePenStyle(URuler* p_ruler, UOutliner* p_drawer)
{
    if (p_ruler == nullptr || p_drawer == nullptr)
        return;
    float f_scale = 1.0F;
    p_ruler->RequestToParent(s_nReqDistanceScale, 0, Param(&f_scale));
    // The scale is checked and reported but not used for the pen. It starts at 1, so an unanswered
    // request raises no report.
    if (std::fabs(f_scale) <= kFloatTolerance)
        RULER_REPORT("!FLOAT_EQUAL(0.0, dis_scale)");
    p_drawer->SetPenStyle(8, 8, 1);
}

#undef RULER_REPORT
