/*
 * Lists the arm lengths and at most one angle from the first shape record. The first arm is added
 * before the second is examined, so a ruler with one arm placed still lists a length. An angle
 * needs both arms to be non-empty.
 */
#include "UAngleNewResultCalculator.h"

#include "AngleDrawerShapeInfo.h"

#include <cmath>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitDegree = 12000;

constexpr int32_t kFirstArm = 0;
constexpr int32_t kSecondArm = 1;
constexpr int32_t kAngle = 4;
constexpr int32_t kClockwiseAngle = 143;

// Halves go up: 44.5 gives 45 and -44.5 gives -44.
float NearestDegree(float degrees) { return std::floor(degrees + 0.5F); }
} // namespace

UAngleNewResultCalculator::UAngleNewResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UAngleNewResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_record = dynamic_cast<AngleDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr || p_record->m_pLineA == nullptr)
        return;
    const ULine& arm_a = *p_record->m_pLineA;
    const float scale = GetDistanceScale();
    if (!arm_a.IsEmpty())
        AddFloatResult(arm_a.Length() * scale, kFirstArm, kUnitMm);

    const ULine* p_arm_b = p_record->m_pLineB;
    if (p_arm_b == nullptr || p_arm_b->IsEmpty())
        return;
    AddFloatResult(p_arm_b->Length() * scale, kSecondArm, kUnitMm);

    // The plain angle wins over the clockwise one when both are listed.
    if (CheckResultType(kAngle))
    {
        if (arm_a.IsEmpty())
            return;
        // Only the plain angle swaps the first arm's ends; the clockwise one takes the arm as
        // stored.
        const ULine reversed(arm_a.GetEnd(), arm_a.GetStart());
        AddFloatResult(NearestDegree(p_arm_b->GetAngle(reversed)), kAngle, kUnitDegree);
        return;
    }
    if (CheckResultType(kClockwiseAngle) && !arm_a.IsEmpty())
    {
        const float clockwise = p_arm_b->GetClockWiseAngle(arm_a, false);
        // Without the direction flag the rest of the full turn is listed: 90 becomes 270. Rounding
        // comes after the subtraction.
        AddFloatResult(NearestDegree(p_record->m_bDirection ? clockwise : 360.0F - clockwise), kClockwiseAngle,
                       kUnitDegree);
    }
}
