/*
 * Measures two lines against a common baseline: the second gives alpha, the third gives beta,
 * which depends on alpha being large enough.
 */
#include "UJointGrafResultCalculator.h"

#include "UAngleCalcSteps.h"

namespace
{
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kAlpha = 22;
constexpr int32_t kBeta = 23;
// Below this alpha the cartilage roof is not judged.
constexpr int32_t kSmallestAlphaForBeta = 43;
} // namespace

UJointGrafResultCalculator::UJointGrafResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UJointGrafResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    UAngleCalcSteps::JointLine lines[3];
    if (!UAngleCalcSteps::ReadJointLines(pp_shapes, count, 3, "n_info_num == 3", lines))
        return;
    const int32_t x = lines[0].bValid ? lines[0].nAngle : 0;
    // Staying at 0 for an invalid second line, alpha then withholds beta as well.
    int32_t alpha = 0;
    if (lines[1].bValid)
    {
        alpha = UAngleCalcSteps::AngleToBase(lines[1].nAngle, x, false);
        AddFloatResult(float(alpha), kAlpha, kUnitDegree);
    }
    // The whole-degree alpha is compared, so 43 admits beta and 42 does not.
    if (lines[2].bValid && alpha >= kSmallestAlphaForBeta)
        AddFloatResult(float(UAngleCalcSteps::AngleToBase(lines[2].nAngle, x, true)), kBeta, kUnitDegree);
}
