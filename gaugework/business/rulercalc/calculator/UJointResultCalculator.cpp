/*
 * Leaves reading the lines and forming the angles to the shared angle steps, and passes on what
 * they deliver.
 */
#include "UJointResultCalculator.h"

#include "UAngleCalcSteps.h"

namespace
{
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kAlpha = 22;
constexpr int32_t kBeta = 23;
} // namespace

UJointResultCalculator::UJointResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UJointResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    UAngleCalcSteps::JointAngles angles;
    if (!UAngleCalcSteps::ReadJointAngles(pp_shapes, count, false, angles))
        return;
    // Each angle has its own flag, so one can be reported without the other.
    if (angles.bAlpha)
        AddFloatResult(float(angles.nAlpha), kAlpha, kUnitDegree);
    if (angles.bBeta)
        AddFloatResult(float(angles.nBeta), kBeta, kUnitDegree);
}
