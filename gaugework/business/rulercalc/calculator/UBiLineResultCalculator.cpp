#include "UBiLineResultCalculator.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "UException.h"
#include "ULine.h"
#include "URulerCalcValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitDegree = 12000;
constexpr UnitType kUnitNone = 13000;
constexpr UnitType kUnitPercent = 14000;

constexpr int32_t kFirstLength = 0;
constexpr int32_t kSecondLength = 1;
constexpr int32_t kAngle = 4;
constexpr int32_t kRatio = 5;
constexpr int32_t kStenosis = 6;

// Shorter lines than this make a quotient meaningless.
constexpr float kShortest = 0.001F;

const ULine* LineOf(DrawerShapeInfo* p_shape)
{
    const auto* p_record = dynamic_cast<TwoAnchorDrawerShapeInfo*>(p_shape);
    return p_record != nullptr ? p_record->m_pLine : nullptr;
}
} // namespace

UBiLineResultCalculator::UBiLineResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UBiLineResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr)
        return;
    if (count != 2)
        UException::Assert("n_info_num == 2", "", __FILE__, __LINE__);
    // Record B would be read past what the caller passed.
    if (count < 2)
        return;
    const ULine* p_a = LineOf(pp_shapes[0]);
    if (p_a == nullptr)
        return;
    const float scale = GetDistanceScale();
    const float length_a = p_a->Length();
    AddFloatResult(length_a * scale, kFirstLength, kUnitMm);

    const ULine* p_b = LineOf(pp_shapes[1]);
    if (p_b == nullptr)
        return;
    const float length_b = p_b->Length();
    AddFloatResult(length_b * scale, kSecondLength, kUnitMm);

    if (CheckResultType(kAngle))
    {
        const float angle = std::trunc(p_b->GetAngle(*p_a) + 0.5F);
        AddFloatResult(angle, kAngle, kUnitDegree);
        return;
    }
    if (CheckResultType(kRatio))
        AddFloatResult(length_b < kShortest ? rulercalc::kInvalidFloat : length_a / length_b, kRatio, kUnitNone);
    if (CheckResultType(kStenosis))
    {
        const float longest = std::max(length_a, length_b);
        const float stenosis =
            longest < kShortest ? rulercalc::kInvalidFloat : std::fabs(length_a - length_b) / longest * 100.0F;
        AddFloatResult(stenosis, kStenosis, kUnitPercent);
    }
}
