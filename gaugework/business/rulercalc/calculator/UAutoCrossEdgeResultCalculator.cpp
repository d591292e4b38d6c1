#include "UAutoCrossEdgeResultCalculator.h"

#include "AutoCrossEdgeDrawerShapeInfo.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;

constexpr int32_t kFirstAxis = 0;
constexpr int32_t kSecondAxis = 1;
constexpr int32_t kCircumference = 9;
constexpr int32_t kArea = 10;
} // namespace

UAutoCrossEdgeResultCalculator::UAutoCrossEdgeResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

void UAutoCrossEdgeResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    auto* p_record = dynamic_cast<AutoCrossEdgeDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr)
        return;
    const float scale = GetDistanceScale();
    if (!p_record->m_line1.IsEmpty())
        AddFloatResult(p_record->m_line1.Length() * scale, kFirstAxis, kUnitMm);
    if (!p_record->m_line2.IsEmpty())
        AddFloatResult(p_record->m_line2.Length() * scale, kSecondAxis, kUnitMm);
    UErose* p_outline = p_record->m_pOutline;
    if (p_outline == nullptr || p_outline->IsEmpty())
        return;
    AddFloatResult(float(p_outline->Area()) * scale * scale, kArea, kUnitMm2);
    AddFloatResult(float(p_outline->Perimeter()) * scale, kCircumference, kUnitMm);
}
