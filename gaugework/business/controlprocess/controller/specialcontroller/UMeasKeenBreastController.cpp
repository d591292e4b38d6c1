/*
 * Step controller that leaves two decisions to static helpers of the thyroid controller, passing
 * them the breast module's id: whether results are saved, and which points the caliper command is
 * built from.
 */
#include "UMeasKeenBreastController.h"

#include "UMeasKeenThyroidController.h"

UMeasKeenBreastController::UMeasKeenBreastController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                     const char* sz_name, int16_t n_channel,
                                                     UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UMeasKeenBreastController::~UMeasKeenBreastController() = default;

bool UMeasKeenBreastController::NeedSaveResult(const UUnivMeasData& /*data*/) const
{
    // The record itself is not looked at; the answer comes from the module id alone.
    return UMeasKeenThyroidController::ModuleSavesResults(s_nBreastAnalysisId);
}

const char* UMeasKeenBreastController::GetControllerName() const
{
    return "UMeasKeenBreastController";
}

URulerCmd* UMeasKeenBreastController::CreateRulerCmd(RULER_TYPE /*e_ruler_type*/, const UGUID& /*image*/)
{
    // The points are fetched anew on every call, by module and measurement id; the requested ruler
    // type and image have no influence on the command.
    return UMeasKeenThyroidController::CaliperCommand(
        UMeasKeenThyroidController::FetchCaliperPoints(*this, s_nBreastAnalysisId, GetMeasId()));
}
