#include "UFacialAngleResultCalculator.h"

#include "FoldLineDrawerShapeInfo.h"
#include "UAngleCalcSteps.h"

namespace
{
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kAngle = 22;
constexpr float kWholeDegreeAllowance = 1e-3F;
} // namespace

UFacialAngleResultCalculator::UFacialAngleResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

void UFacialAngleResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    auto* p_record = dynamic_cast<FoldLineDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr)
        return;
    int16_t angle = 0;
    if (UFoldLine* p_fold = p_record->m_pFoldLine; p_fold != nullptr)
    {
        const ULine* p_first = p_fold->GetLine(0);
        const ULine empty;
        const ULine* p_second = p_fold->GetLineNumber() > 1 ? p_fold->GetLine(1) : &empty;
        if (p_first != nullptr && p_second != nullptr)
            angle = GetAngle(*p_first, *p_second);
    }
    AddFloatResult(float(angle), kAngle, kUnitDegree);
}

int16_t UFacialAngleResultCalculator::GetAngle(const ULine& first, const ULine& second)
{
    if (first.IsEmpty() || second.IsEmpty())
        return 0;
    // Two segments running on in one direction make the straight profile.
    // The whole degrees are truncated; the small allowance keeps a float
    // angle a hair above a whole degree (a right angle computed as
    // 90.000003) from losing that degree.
    const auto turned = static_cast<int16_t>(180.0F - first.GetAngle(second) + kWholeDegreeAllowance);
    return static_cast<int16_t>(UAngleCalcSteps::Fold(turned));
}
