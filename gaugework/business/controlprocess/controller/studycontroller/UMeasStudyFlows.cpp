// The special flows of a study: automatic EF, CPP regions and copies, the
// ruler switch of the Procedo workflow, the default measurement of the
// dual-image mode, fetus count changes, the Keen follicle result text and
// the IMT angle.

#include "UMeasStudy.h"

#include "UAutoEFController.h"
#include "UBaseMeasOpDef.h"
#include "UCPPController.h"
#include "UClearControllersOfStudy.h"
#include "UCommonTimer.h"
#include "UCompleteDeletor.h"
#include "UException.h"
#include "UFindControlByControlName.h"
#include "UFindUnFinishedControllerFunctor.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDualImageModeDefStudy.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasKeenFLCController.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasStartInfo.h"
#include "UMeasStudyDesc.h"
#include "UMeasStudyDescTool.h"
#include "URulerInfo.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>

namespace
{
constexpr const char* s_szFlowAutoEFLogger = "Meas.AutoEF";
constexpr int s_nFlowLayerId = 2469;
constexpr int s_nFlowManagerId = 2471;
constexpr int s_nFlowMenuManagerId = 2474;
constexpr int s_nFlowMsgMenuRefresh = 26191;
constexpr int s_nFlowMsgLayerAutoEF = 26347;
constexpr int s_nFlowMsgLayerNoController = 26176;
constexpr int s_nFlowMsgLayerNoAutoEF = 26190;
constexpr int s_nFlowMsgLayerAutoEFLeft = 5364;
constexpr int s_nFlowMsgLayerFetus = 26268;
constexpr int s_nFlowMsgLayerFetusCleared = 26346;
constexpr int s_nFlowMsgRestart = 26136;
constexpr int s_nFlowMsgWalkTree = 26157;
constexpr int s_nFlowReqDeleteAll = 26554;
constexpr int s_nFlowReqTopStudy = 26581;
constexpr int32_t s_nFlowDualStudyId = 11000;
constexpr int32_t s_nFlowAutoEFRuler = 130;
constexpr int32_t s_nFlowECGRuler = 127;
constexpr int32_t s_nFlowCPPCopyDefault = 120229;
constexpr const char* s_szFlowIMT = "B.MOPID.GEN.IMT";

// The CPP region sizes (width, height in mm), by index.
constexpr std::array<std::pair<int16_t, int16_t>, 8> s_aFlowROISizes = {
    {{5, 5}, {10, 10}, {15, 15}, {10, 5}, {20, 5}, {5, 10}, {5, 20}, {-1, -1}}};

// Carries an address in a message parameter. The receiver gets the bare pointer, so the object
// must outlive the handling; the callers here pass locals and therefore use it with synchronous
// sends only.
long long FlowToParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

// A missing controller or a controller without a name matches nothing, so callers need no null
// test of their own.
bool FlowNameIs(const UStepController* p_controller, const char* sz_name)
{
    const char* sz_own = p_controller != nullptr ? p_controller->GetControllerName() : nullptr;
    return sz_own != nullptr && std::strcmp(sz_own, sz_name) == 0;
}

bool FlowIsCPPOp(int32_t n_item_id)
{
    return UMeasDefFacade::IsCppEllipseOp(n_item_id) || UMeasDefFacade::IsCppTraceOp(n_item_id) ||
           UMeasDefFacade::IsCppRectangleOp(n_item_id) || UMeasDefFacade::IsCppCopyOp(n_item_id);
}

int FlowElapsedMs(UCommonTimer& timer) { return static_cast<int>(timer.Now().ToMillisecond()); }
} // namespace

// --- automatic EF ------------------------------------------------------------------

bool UMeasStudy::IsAutoEFController(const UStepController* p_controller)
{
    return FlowNameIs(p_controller, "AutoEFController");
}

bool UMeasStudy::IsCPPController(const UStepController* p_controller) { return FlowNameIs(p_controller, "CPPController"); }

// The ruler type goes in as a request and comes out as the automatic EF ruler. A negative value
// marks a restart: -1 comes back as 130, but EnterAutoEF and both menu refreshes are skipped. When
// the image does not support automatic EF, the result is false and the ruler type stays as it was
// given.
bool UMeasStudy::ProcessStartInfoForAutoEF(int32_t, int16_t& n_ruler_type)
{
    USysLog* p_log = USysLog::Instance();
    UCommonTimer timer;
    timer.StartT();
    p_log->Info(s_szFlowAutoEFLogger, UStrLogItem("%s", "IsSupportAutoEFCheckStart"));
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    std::string str_reason;
    const bool b_supported = p_img != nullptr && p_img->IsSupportAutoEF(&str_reason);
    // Has to be read before the ruler type is overwritten further down, since the sign of the
    // given value is the only mark of a restart.
    const bool b_restart = n_ruler_type < 0;
    if (!b_supported)
    {
        p_log->Info(s_szFlowAutoEFLogger,
                    UStrLogItem("IsSupportAutoEFCheckEnd Used Time %d ms", FlowElapsedMs(timer)));
        timer.StopT();
        SendSyncMessage(s_nFlowLayerId, s_nFlowMsgLayerNoAutoEF, 0, FlowToParam(str_reason.c_str()));
        if (m_pMenuDesc != nullptr)
        {
            if (m_pMenuDesc->GetStrategy() == nullptr)
                UException::Assert("m_pDefaultStrategy", "", __FILE__, __LINE__);
            // With both indexes at -1 the menu points at no current and no next item, so it does
            // not go on from the item that was refused.
            m_pMenuDesc->SetCurrentIndex(-1);
            m_pMenuDesc->SetNextItemIndex(-1);
        }
        return false;
    }
    p_log->Info(s_szFlowAutoEFLogger, UStrLogItem("IsSupportAutoEFCheckEnd, Used Time %d ms", FlowElapsedMs(timer)));
    timer.StopT();
    if (!b_restart)
        SendSyncMessage(s_nFlowMenuManagerId, s_nFlowMsgMenuRefresh, 0, 0);
    timer.StartT();
    p_log->Info(s_szFlowAutoEFLogger, UStrLogItem("%s", "CallBackEndEnterAutoEF Start"));
    if (!b_restart)
        p_img->EnterAutoEF();
    p_log->Info(s_szFlowAutoEFLogger,
                UStrLogItem("CallBackEndEnterAutoEF End, Used Time %d ms", FlowElapsedMs(timer)));
    timer.StopT();
    n_ruler_type = s_nFlowAutoEFRuler;
    RequestToParent(s_nFlowReqDeleteAll, 0, 0);
    // The request above may take controllers away, this study's current one among them, so the
    // pointer is dropped at once and not used again.
    m_pCurController = nullptr;
    SendSyncMessage(s_nFlowLayerId, s_nFlowMsgLayerAutoEF, 0, 0);
    SendSyncMessage(s_nFlowLayerId, s_nFlowMsgLayerNoController, 0, 1);
    if (!b_restart)
        PostMessage(s_nFlowMenuManagerId, s_nFlowMsgMenuRefresh, 0, 1);
    return true;
}

void UMeasStudy::ExitAutoEF()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    // Leaves everything untouched unless automatic EF is entered, supported and not loaded from a
    // file. The null argument means that the reason for missing support is not wanted here.
    if (p_img == nullptr || !p_img->IsEnterAutoEF() || p_img->IsAutoEFFrmFile() || !p_img->IsSupportAutoEF(nullptr))
        return;
    if (m_pCurController != nullptr)
    {
        // The end is announced first because the item id is read from the controller that the next
        // call deletes.
        NotifyMeasBeginEnd(m_pCurController->GetMeasId(), false);
        DeleteAssignController(m_pCurController);
    }
    // For a cine file only the ExitAutoEF call is left out; the controller, the help line and the
    // messages are handled the same way.
    if (!p_img->IsAutoEFFromCineFile())
        p_img->ExitAutoEF();
    ClearHelpLine();
    SendSyncMessage(s_nFlowLayerId, s_nFlowMsgLayerAutoEFLeft, 0, 0);
    SendSyncMessage(s_nFlowMenuManagerId, s_nFlowMsgMenuRefresh, 0, 0);
}

void UMeasStudy::ProcessStartInfoWhenExitAutoEF(int32_t n_item_id)
{
    // Acts only on the change from an automatic EF item to another kind of item. It relies on
    // m_nLastItemId still holding the previous item, so it must run before that field is updated
    // for the new one.
    if (!UMeasDefFacade::IsLVAutoEFOp(n_item_id) && UMeasDefFacade::IsLVAutoEFOp(m_nLastItemId))
        ExitAutoEF();
}

// False tells the caller not to go on: the id is below 1 or automatic EF is not supported.
// b_restart becomes true only for an automatic EF item given with a negative ruler type, so -1
// turns into 130 with b_restart true, while 0 turns into 130 with b_restart false. For an id below
// 1, b_restart is not written.
bool UMeasStudy::ProcessAutoEFMeasItem(int32_t n_item_id, int16_t& n_ruler_type, bool& b_restart)
{
    if (n_item_id < 1)
        return false;
    b_restart = false;
    if (UMeasDefFacade::IsLVAutoEFOp(n_item_id))
    {
        const int16_t n_given = n_ruler_type;
        if (!ProcessStartInfoForAutoEF(n_item_id, n_ruler_type))
            return false;
        b_restart = n_given < 0 && n_ruler_type != n_given;
    }
    else
    {
        ProcessStartInfoWhenExitAutoEF(n_item_id);
    }
    return true;
}

// --- CPP -----------------------------------------------------------------------------

bool UMeasStudy::ProcessCPPCopyMeasItem(int32_t& n_item_id)
{
    // True means that a copy op was replaced by the op it repeats. False is no failure: it covers
    // ops outside CPP as well as the ellipse, trace and rectangle ops, which are remembered here
    // for a later copy.
    if (!FlowIsCPPOp(n_item_id))
        return false;
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    if (UMeasDefFacade::IsCppCopyOp(n_item_id))
    {
        // A copy with nothing to repeat falls back to op 120229 with no points. Otherwise the
        // remembered points are kept, as the copy needs them.
        if (p_param->GetLastCPPOpId() < 0)
        {
            p_param->SetLastCPPOpId(s_nFlowCPPCopyDefault);
            p_param->SetLastCPPOpPoints({});
        }
        n_item_id = p_param->GetLastCPPOpId();
        return true;
    }
    p_param->SetLastCPPOpId(n_item_id);
    // The remembered points belong to the previous op, so they are emptied together with the
    // change of id.
    p_param->SetLastCPPOpPoints({});
    return false;
}

void UMeasStudy::OnSwitchCPPROISize(int32_t n_index)
{
    if (m_pCurController == nullptr)
        return;
    const int32_t n_item = m_pCurController->GetMeasId();
    if (!FlowIsCPPOp(n_item))
        return;
    // Valid indexes run from 0 to 7. Index 3, for example, stores a width of 10 and a height of 5,
    // and index 7 stores -1 for both.
    if (n_index < 0 || n_index >= static_cast<int32_t>(s_aFlowROISizes.size()))
    {
        UException::Assert("nROISizeIndex >= 0 && nROISizeIndex < vROISize.size()", "", __FILE__, __LINE__);
        return;
    }
    if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
    {
        const auto& size = s_aFlowROISizes[static_cast<size_t>(n_index)];
        p_preset->SetCPPROISize(n_item, size.first, size.second);
    }
    // The size is stored before the item is posted again, so the new start can read it. The posted
    // -1 stands where the Procedo switch passes a ruler type, so no particular ruler is asked for.
    m_pCurController->DeleteStartedRuler();
    PostMessage(s_nFlowManagerId, s_nFlowMsgRestart, -1, n_item);
}

// --- Procedo ruler switch ----------------------------------------------------------

void UMeasStudy::OnProcedoSwitchCurrControllerRulerType(int32_t n_ruler_type)
{
    // Searches this study and what lies below it for an unfinished controller, which need not be
    // m_pCurController. Without one the switch has no effect.
    UFindUnFinishedControllerFunctor finder;
    Travel(this, finder);
    UStepController* p_controller = finder.GetCurrStepController();
    if (p_controller == nullptr)
        return;
    const int32_t n_item = p_controller->GetMeasId();
    p_controller->DeleteStartedRuler();
    if (m_pMenuDesc != nullptr)
    {
        // The menu entry and the ruler kept for the op are both changed before the message is
        // posted, so the item comes back with the new ruler and later starts agree with it.
        m_pMenuDesc->ModifyRulerType(n_item, static_cast<RULER_TYPE>(n_ruler_type));
        m_pMenuDesc->RememberItem(n_item);
    }
    KeepSwitchedRuler(n_item, n_ruler_type);
    PostMessage(s_nFlowManagerId, s_nFlowMsgRestart, static_cast<short>(n_ruler_type), n_item);
}

// --- dual-image default measurement ----------------------------------------------

bool UMeasStudy::StartDualImageModeDefMeas(int32_t n_mode)
{
    if (n_mode != 0 && n_mode != 2)
        return false;
    if (m_eViewType == MEAS_VIEW_B || m_eViewType == MEAS_VIEW_C)
        return false;
    if (m_pCurController != nullptr)
    {
        // A half finished measurement is not pushed aside by the default one, and neither is an
        // ECG ruler while the ECG image overlaps the B image.
        if (m_pCurController->IsCurMeasHalfFinished())
            return false;
        URulerInfo info;
        m_pCurController->GetRulerInfo(info);
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        if (info.m_eRulerType == s_nFlowECGRuler && p_img != nullptr && p_img->IsECGImgLapWithBImg())
            return false;
        m_pCurController->ResetChannel(-1);
    }
    // The answer to the request is a pointer carried as an integer, and 0 means that no top study
    // was found. The answering side must return the address of a UMeasStudy, because the cast
    // checks nothing.
    auto* p_top = reinterpret_cast<UMeasStudy*>(
        static_cast<intptr_t>(RequestToParent(s_nFlowReqTopStudy, 0, m_eViewType)));
    if (p_top == nullptr)
        return false;
    UMeasDualImageModeDefStudy* p_default = nullptr;
    if (p_top->HasChildren())
    {
        // Looks for a default study already hanging under the top study, so that repeated calls
        // reuse it and do not add another. The loop ends at the first match.
        for (Level_Iterator it = p_top->LBegin(); it != p_top->LEnd() && p_default == nullptr; ++it)
        {
            auto* p_child = dynamic_cast<UMeasDualImageModeDefStudy*>(*it);
            if (p_child != nullptr && p_child->GetMeasId() == s_nFlowDualStudyId)
                p_default = p_child;
        }
    }
    if (p_default == nullptr)
        p_default = new UMeasDualImageModeDefStudy(p_top, s_nFlowDualStudyId, m_eViewType);
    // A controller is created only when the default study has none, and n_mode matters only then.
    // Creation must also make the controller current, because the last line starts whatever
    // GetCurController() returns.
    if (p_default->GetCurController() == nullptr && p_default->CreateDualImageModeDefaultController(n_mode) == nullptr)
        return false;
    return p_default->GetCurController()->Start();
}

// --- fetus count, Keen follicles, IMT angle ----------------------------------------

void UMeasStudy::OnFetusNumChanged(int32_t, int16_t n_count)
{
    // Measuring stops for every count. A positive count then only informs the layer, a negative
    // one deletes the controllers before informing it, and zero does neither.
    Stop();
    if (n_count > 0)
    {
        SendSyncMessage(s_nFlowLayerId, s_nFlowMsgLayerFetus, 1, 1);
    }
    else if (n_count < 0)
    {
        UCompleteDeletor deletor(true);
        deletor.Delete(this, nullptr);
        UClearControllersOfStudy clear(true);
        Travel(this, clear);
        SendSyncMessage(s_nFlowLayerId, s_nFlowMsgLayerFetusCleared, 0, 0);
    }
    // The next item is set back to the current one, so with current index 4 the next start offers
    // item 4 again and not item 5.
    if (m_pMenuDesc != nullptr && m_pMenuDesc->IsNextStrategy())
        m_pMenuDesc->SetNextItemIndex(m_pMenuDesc->GetCurrentIndex());
}

void UMeasStudy::OnMenuCmdFetus(int32_t)
{
    if (m_pMenuDesc != nullptr)
        UMeasStudyDescTool::RefreshMeasuredFlag(m_pMenuDesc, GetMeasId());
}

const char* UMeasStudy::OnKeenFLCResult(const char* sz_text)
{
    // The answer of message 5471 stays readable until the next one.
    static std::string s_strAnswer;
    UFindControlByControlName finder("UMeasKeenFLCController");
    // The send is synchronous, so the finder is filled before the loop reads it. The cast to
    // UTravelFunctor comes before the address loses its type, because the receiver can only turn
    // it back into that base class.
    SendSyncMessage(s_nFlowManagerId, s_nFlowMsgWalkTree, 0, FlowToParam(static_cast<UTravelFunctor*>(&finder)));
    const char* sz_answer = nullptr;
    for (UStepController* p_controller : finder.m_vecFound)
    {
        // Each Keen controller found saves the text, and with several of them the answer of the
        // last one is returned.
        if (auto* p_keen = dynamic_cast<UMeasKeenFLCController*>(p_controller))
        {
            s_strAnswer = p_keen->SaveResult(sz_text);
            sz_answer = s_strAnswer.c_str();
        }
    }
    return sz_answer;
}

void UMeasStudy::OnIMTAngleChanged()
{
    const int32_t n_imt = m_pMeasDefMng->GetIdByUniqueName(s_szFlowIMT);
    if (n_imt > 0)
    {
        // The start info serves only as a carrier here: a chain of one item plus the angle, handed
        // to the menu description without starting a measurement. If the IMT op is not defined,
        // only the refresh below takes place.
        UMeasStartInfo info(false);
        info.m_lstItemChain.push_back(n_imt);
        info.AddParam("Angle", UMeasParamMng::GetInstance()->GetMeasAngleQualifier());
        UpdateMenuDesc(&info);
    }
    NotifyRefresh();
}
