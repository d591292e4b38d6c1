/*
 * Passes its constructor arguments to UMeasStepController unchanged and adds no state or
 * overrides, so only the type sets it apart from its base.
 */
#include "UNTMeasController.h"

UNTMeasController::UNTMeasController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                     int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UNTMeasController::~UNTMeasController() = default;
