/*
 * Reads two joint lines and reports the second one's angle to the first, with the mode choosing
 * the direction.
 */
#include "UHipAngleResultCalculator.h"

#include "UAngleCalcSteps.h"

namespace
{
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kAngle = 22;
constexpr int32_t kOppositeMode = 1;
} // namespace

UHipAngleResultCalculator::UHipAngleResultCalculator(URulerInfo* p_ruler_info, int n_mode)
    : URulerResultCalculator(p_ruler_info), m_nMode(n_mode)
{
}

void UHipAngleResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    UAngleCalcSteps::JointLine lines[2];
    if (!UAngleCalcSteps::ReadJointLines(pp_shapes, count, 2, "n_info_num == 2", lines))
        return;
    // An invalid baseline counts as direction 0 and does not suppress the result; an invalid
    // measured line does.
    const int32_t x = lines[0].bValid ? lines[0].nAngle : 0;
    if (lines[1].bValid)
        AddFloatResult(float(UAngleCalcSteps::AngleToBase(lines[1].nAngle, x, m_nMode == kOppositeMode)), kAngle,
                       kUnitDegree);
}
