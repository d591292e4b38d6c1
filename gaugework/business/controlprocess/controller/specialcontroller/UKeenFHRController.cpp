/*
 * Supplies a ruler command built from the line that the image interface reports, both through the
 * CreateRulerCmd override and in answer to a child's ruler request. Other child requests go to
 * UMeasStepController.
 */
#include "UKeenFHRController.h"

#include "UChildMessage.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerController.h"
#include "URulerLineLocate.h"

UKeenFHRController::UKeenFHRController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                       int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                       bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
    // The channel passed to the constructor reaches the base first and is then replaced by 0. The
    // ruler controller, if there is one, is reset to the same channel so that the two agree.
    SetChannel(0);
    if (URulerController* p_ruler = GetRulerController())
        p_ruler->ResetChannel(0);
}

UKeenFHRController::~UKeenFHRController() = default;

const char* UKeenFHRController::GetClassName() const
{
    return "UKeenFHRController";
}

void UKeenFHRController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == s_nReqRulerCmd)
    {
        // Every start of the heart-rate line asks the image side afresh.
        const auto* p_image = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(p_request->LParam));
        // The command's address travels back as an integer, with 0 for no command. Nothing here
        // deletes it, so it is left to the receiver.
        p_request->Result = reinterpret_cast<intptr_t>(
            CreateRulerCmd(static_cast<RULER_TYPE>(p_request->WParam), p_image != nullptr ? *p_image : UGUID(0)));
        return;
    }
    UMeasStepController::HandleChildRequest(p_request);
}

void UKeenFHRController::SaveResult(bool) {}

URulerCmd* UKeenFHRController::CreateRulerCmd(RULER_TYPE, const UGUID&)
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    if (p_img == nullptr)
        return nullptr;
    uint16_t n_first = 65535;
    uint16_t n_second = 65535;
    int n_third = 0;
    int n_fourth = 1;
    // If the image side has no data, no ruler is created and the starting values above are not
    // used.
    if (!p_img->GetAutoFHRData(n_first, n_second, n_third, n_fourth))
        return nullptr;
    // The four numbers pair up in order: 10, 20, 110, 25 give the points (10, 20) and (110, 25).
    return new URulerLineLocate(UPoint(static_cast<int16_t>(n_first), static_cast<int16_t>(n_second)),
                                UPoint(static_cast<int16_t>(n_third), static_cast<int16_t>(n_fourth)));
}
