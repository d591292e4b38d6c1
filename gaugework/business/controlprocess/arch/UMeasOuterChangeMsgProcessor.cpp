/*
 * Turns changes from outside measurement into resets and notices. Three of the five handled
 * messages first bring the manager back to a neutral state and only then touch parameters or
 * recalculate, so the later steps work on a measurement that has already been left. Message 26268
 * is the exception in the chain: it is acted on here but not taken.
 */
#include "UMeasOuterChangeMsgProcessor.h"

#include "UDBMeasManage.h"
#include "UMeasControlRootElement.h"
#include "UMeasDBCalcHandler.h"
#include "UMeasDataManager.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasManager.h"
#include "UMeasParamMng.h"
#include "UMessage.h"
#include "UPWAutoCalcParamMng.h"

namespace
{
constexpr int s_nLayerId = 2469;
constexpr int s_nOutsideId = 2486;
// The patient item of the body surface area.
constexpr int32_t s_nBodySurfaceItem = 1047;
} // namespace

bool UMeasOuterChangeMsgProcessor::OnMessage(UMessage* p_msg)
{
    UObject sender;
    switch (p_msg->Message)
    {
    case 26260:
        sender.SendSyncMessage(s_nLayerId, 26322, 0, 0);
        return true;
    case 26268: {
        UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        // The low 16 bits of lParam are the requested count. The setter's answer goes back in
        // wParam, and returning false lets later processors see the message with that changed
        // wParam.
        p_msg->WParam = static_cast<int16_t>(p_params->SetFetusNum(static_cast<short>(p_msg->LParam & 0xFFFF)));
        p_params->ResetOBFetusIndex();
        return false;
    }
    case 26269: {
        ResetManager();
        UGUID exam_mode;
        // Without an image interface the mode stays default-constructed and the sync still runs.
        if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
            exam_mode = p_img->GetCurExamMode();
        UMeasParamMng::GetInstance()->ResetMeasQualifier();
        UPWAutoCalcParamMng::Instance()->SyncPwParam(exam_mode);
        sender.SendSyncMessage(s_nOutsideId, 26220, 0, 0);
        return true;
    }
    case 26270:
        ResetManager();
        ApplySdDisplay();
        UMeasParamMng::GetInstance()->ResetForNewPatient();
        return true;
    case 26271: {
        ResetManager();
        ApplySdDisplay();
        UMeasDBCalcHandler handler(UMeasDataManager::Instance()->GetCurMeasDB());
        // The dependent values are recalculated before the layer is told by 26321.
        handler.HandlePatientItemChanged(s_nBodySurfaceItem);
        sender.SendSyncMessage(s_nLayerId, 26321, 0, 0);
        return true;
    }
    default:
        return false;
    }
}

void UMeasOuterChangeMsgProcessor::ResetManager()
{
    UObject sender;
    sender.PublishMessage(5418, 2, 0);
    m_pMeasManager->ExitMeasMode();
    m_pMeasManager->GetRootController()->Reset(true);
}

void UMeasOuterChangeMsgProcessor::ApplySdDisplay()
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    p_params->SetSDDispFlag();
    p_params->SetSDKeyStatus();
}
