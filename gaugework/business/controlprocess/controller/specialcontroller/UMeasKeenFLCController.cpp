#include "UMeasKeenFLCController.h"

#include <utility>

UMeasKeenFLCController::UMeasKeenFLCController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                               const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                               UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UMeasKeenFLCController::~UMeasKeenFLCController() = default;

const char* UMeasKeenFLCController::GetControllerName() const { return "UMeasKeenFLCController"; }

std::string UMeasKeenFLCController::SaveResult(const char* sz_picture_path)
{
    std::string str_previous = std::move(m_strPicturePath);
    m_strPicturePath = sz_picture_path != nullptr ? sz_picture_path : "";
    return str_previous;
}
