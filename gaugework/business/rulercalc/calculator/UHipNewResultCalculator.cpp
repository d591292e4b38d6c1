/*
 * Reads a baseline and a measured line and reports the angle between them, with the direction flag
 * fixed to false.
 */
#include "UHipNewResultCalculator.h"

#include "UAngleCalcSteps.h"

namespace
{
constexpr UnitType kUnitDegree = 12000;
// Alpha or beta: the controller tells them apart by the ruler type.
constexpr int32_t kAngle = 22;
} // namespace

UHipNewResultCalculator::UHipNewResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UHipNewResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    UAngleCalcSteps::JointLine lines[2];
    if (!UAngleCalcSteps::ReadJointLines(pp_shapes, count, 2, "n_info_num == 2", lines))
        return;
    // Without a valid baseline the angle is taken against direction 0.
    const int32_t x = lines[0].bValid ? lines[0].nAngle : 0;
    if (lines[1].bValid)
        AddFloatResult(float(UAngleCalcSteps::AngleToBase(lines[1].nAngle, x, false)), kAngle, kUnitDegree);
}
