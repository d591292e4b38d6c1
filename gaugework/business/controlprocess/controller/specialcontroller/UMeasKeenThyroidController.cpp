/*
 * Lets an analysis module place the caliper of a thyroid measurement and decide whether its
 * results are saved. All contact with the module runs through synchronous messages: CreateRulerCmd
 * announces the operation, fetches the points and turns the first two into a ruler command. The
 * static helpers take the module id as a parameter, so they are not tied to the thyroid module.
 */
#include "UMeasKeenThyroidController.h"

#include "UEnvironmentConfig.h"
#include "UKeenThyroidDataHandler.h"
#include "UObject.h"
#include "UPoint.h"
#include "URulerLineLocate.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr int kThyroidAnalysisId = 2493;
constexpr int kThyroidAnnounceOp = 26625;
constexpr int kThyroidCaliperPoints = 26230;
constexpr int kThyroidSaveQuestion = 26661;
constexpr short kThyroidSaveKind = 6;
constexpr int kThyroidManagerId = 2471;
// Whether the manager is in the breast-and-thyroid analysis state.
constexpr int kThyroidAnalysisState = 26672;
constexpr const char* kThyroidHideWindowKey = "HideThyroidResultWindow";
constexpr int16_t kThyroidNoCoordinate = -1;
} // namespace

UMeasKeenThyroidController::UMeasKeenThyroidController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                       const char* sz_name, int16_t n_channel,
                                                       UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                       bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UMeasKeenThyroidController::~UMeasKeenThyroidController() = default;

void UMeasKeenThyroidController::AddExtraResult(UMeasResultGroup& group)
{
    UObject sender(nullptr, 0);
    // A zero answer means the analysis state is off, and the group is left unchanged.
    if (sender.SendSyncMessage(kThyroidManagerId, kThyroidAnalysisState, 0, 0) == 0)
        return;
    // Absent (-1) or any other value shows the analysis.
    if (UEnvironmentConfig::GetInstance()->GetKeyValue(kThyroidHideWindowKey) == 1)
        return;
    UKeenThyroidDataHandler::GetInstance()->AnalysisToResultWindow(group, nullptr);
}

std::vector<UPoint> UMeasKeenThyroidController::FetchCaliperPoints(UObject& sender, int32_t n_module,
                                                                   int32_t n_op_id)
{
    // The announcement comes first, because the module needs to know the operation before it is
    // asked for points.
    sender.SendSyncMessage(n_module, kThyroidAnnounceOp, 0, n_op_id);
    std::vector<UPoint> vec_points;
    // The module fills the local vector through its address. This relies on the message being
    // synchronous; without an answer the vector stays empty.
    sender.SendSyncMessage(n_module, kThyroidCaliperPoints, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(&vec_points)));
    return vec_points;
}

bool UMeasKeenThyroidController::ModuleSavesResults(int32_t n_module)
{
    UObject sender(nullptr, 0);
    // Only the exact answer 1 means yes; 0 or any other value means the results are not saved.
    return sender.SendSyncMessage(n_module, kThyroidSaveQuestion, kThyroidSaveKind, 0) == 1;
}

URulerCmd* UMeasKeenThyroidController::CaliperCommand(const std::vector<UPoint>& vec_points)
{
    // A caliper needs both end points; a lone point gives no command.
    if (vec_points.size() < 2)
        return nullptr;
    // No pointer to the new command is kept here, so the receiver has to take it over.
    return new URulerLineLocate(vec_points[0], vec_points[1]);
}

bool UMeasKeenThyroidController::NeedSaveResult(const UUnivMeasData& /*data*/) const
{
    return ModuleSavesResults(kThyroidAnalysisId);
}

const char* UMeasKeenThyroidController::GetControllerName() const
{
    return "UMeasKeenThyroidController";
}

URulerCmd* UMeasKeenThyroidController::CreateRulerCmd(RULER_TYPE /*e_ruler_type*/, const UGUID& /*image*/)
{
    const std::vector<UPoint> vec_points = FetchCaliperPoints(*this, kThyroidAnalysisId, GetMeasId());
    for (const UPoint& point : vec_points)
    {
        // A point counts as real only if both coordinates differ from -1: (-1, 40) does not set
        // the flag. One real point is enough, and a later call without one does not reset it.
        if (point.GetX() != kThyroidNoCoordinate && point.GetY() != kThyroidNoCoordinate)
            m_bAutoDraw = true;
    }
    return CaliperCommand(vec_points);
}
