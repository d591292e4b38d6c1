/*
 * Places two lines at once where automatic detection finds them, and passes on the two circle
 * diameters that children report. The diameters go to the shared UMeasParamMng, not into the ruler
 * command.
 */
#include "UKeenHRIController.h"

#include "UChildMessage.h"
#include "UHRIController.h"
#include "ULine.h"
#include "UMeasParamMng.h"
#include "URulerLinesLocate.h"

UKeenHRIController::UKeenHRIController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                       int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                       bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UKeenHRIController::~UKeenHRIController() = default;

void UKeenHRIController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == s_nReqCircleInfo && (p_request->WParam == 1 || p_request->WParam == 2))
    {
        (p_request->WParam == 1 ? m_fLiverDiameter : m_fKidneyDiameter) = static_cast<float>(p_request->LParam);
        UpdateCircleInfo();
    }
    UMeasStepController::HandleChildRequest(p_request);
}

void UKeenHRIController::UpdateCircleInfo()
{
    UHRICircleInfo info;
    info.fFirst = m_fLiverDiameter;
    info.fSecond = m_fKidneyDiameter;
    UMeasParamMng::GetInstance()->SetHRICircleInfo(info);
}

URulerCmd* UKeenHRIController::CreateRulerCmd(RULER_TYPE, const UGUID& image)
{
    auto* p_lines = new ULine[2];
    if (!UHRIController::AutoLiverDetection(image, p_lines[0], p_lines[1]))
    {
        // On failure the array has no other owner and is freed here; on success it is handed to
        // the ruler command.
        delete[] p_lines;
        return nullptr;
    }
    return new URulerLinesLocate(p_lines, 2);
}
