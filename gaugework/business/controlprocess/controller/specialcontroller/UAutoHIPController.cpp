/*
 * Places the hip ruler on three lines taken from the image side's recognition and keeps the
 * warning on the measurement layer in step with the measured alpha angle. If the recognition
 * cannot deliver the lines, the layer is told why and the manager restarts the measurement. Each
 * ruler request that can change the result is first handled by the base, and the angle is checked
 * afterwards.
 */
#include "UAutoHIPController.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "URulerController.h"
#include "URulerLinesLocate.h"

UAutoHIPController::UAutoHIPController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                       int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                       bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UAutoHIPController::~UAutoHIPController()
{
    // Takes the warning off the layer, so that it does not outlive the measurement it belongs to.
    SendSyncMessage(s_nMeasLayerId, s_nMsgHipWarning, 0, 0);
}

URulerCmd* UAutoHIPController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image)
{
    if (static_cast<int32_t>(e_ruler_type) != s_nHipRuler)
        return nullptr;
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
        return nullptr;
    // The code starts as the unsupported-image message and changes to the recognition failure once
    // the image is accepted but yields no lines. Without an image interface neither message is
    // sent.
    int32_t n_failure = s_nMsgImageStateUnsupported;
    if (p_img->IsSupportAutoHIP(image))
    {
        // On success the array is handed to the ruler command and must not be deleted here; on
        // failure it is still owned here and is freed.
        auto* p_lines = new ULine[3];
        if (p_img->GetAutoHIPLines(GetMeasId(), image, p_lines, 3))
            return new URulerLinesLocate(p_lines, 3);
        delete[] p_lines;
        n_failure = s_nMsgRecognitionFailed;
    }
    PostMessage(s_nMeasLayerId, n_failure, 0, 0);
    PostMessage(s_nMeasManagerId, s_nMsgRestartMeas, -1, 0);
    return nullptr;
}

void UAutoHIPController::HandleChildRequest(UChildMessage* p_request)
{
    const int32_t n_message = p_request->Message;
    // The base must run first, because CheckHipAngle reads the results that this request may have
    // updated.
    UMeasStepController::HandleChildRequest(p_request);
    if (n_message == s_nReqRulerDone || n_message == s_nReqRulerResult)
        CheckHipAngle();
}

void UAutoHIPController::CheckHipAngle()
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(GetMeasId());
    if (p_op == nullptr || !p_op->IsMeasOp() || !HasRulerController() ||
        static_cast<int32_t>(GetRulerType()) != s_nHipRuler)
        return;
    // The item holding the alpha angle is looked up through the operation's output type, so its id
    // is not fixed here.
    const int32_t n_alpha_item = UMeasOpResultTools::GetResultByOutputType(p_op, s_nAlphaOutput);
    for (const UUnivMeasData& data : GetResult())
    {
        if (data.m_nItemId != n_alpha_item)
            continue;
        // An alpha record that is invalid or has no value leaves the warning as it was, neither
        // shown nor removed.
        if (!data.m_bValid || data.m_vecData.empty())
            return;
        const float f_alpha = data.m_vecData.front().m_value.fValue;
        // The warning range excludes both ends: 42.9 shows it, while 43.0 removes it, and so does
        // 0 or a negative angle.
        const bool b_warn = f_alpha > 0.0F && f_alpha < s_fDecentredAlpha;
        SendSyncMessage(s_nMeasLayerId, s_nMsgHipWarning, b_warn ? 1 : 0, 0);
        return;
    }
}
