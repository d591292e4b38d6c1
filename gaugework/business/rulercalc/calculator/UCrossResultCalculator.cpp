#include "UCrossResultCalculator.h"

#include "CrossDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;

constexpr int32_t kFirstAxis = 0;
constexpr int32_t kSecondAxis = 1;
constexpr int32_t kCircumference = 9;
constexpr int32_t kArea = 10;
constexpr int32_t kHistogram = 12;

CrossDrawerShapeInfo* CrossOf(DrawerShapeInfo** pp_shapes, int count)
{
    return pp_shapes != nullptr && count >= 1 ? dynamic_cast<CrossDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
}
} // namespace

UCrossResultCalculator::UCrossResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UCrossResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const CrossDrawerShapeInfo* p_record = CrossOf(pp_shapes, count);
    if (p_record == nullptr)
        return;
    const float scale = GetDistanceScale();
    if (p_record->m_pLine1 != nullptr && !p_record->m_pLine1->IsEmpty())
        AddFloatResult(p_record->m_pLine1->Length() * scale, kFirstAxis, kUnitMm);
    if (p_record->m_pLine2 != nullptr && !p_record->m_pLine2->IsEmpty())
        AddFloatResult(p_record->m_pLine2->Length() * scale, kSecondAxis, kUnitMm);
    const UEllipse* p_ellipse = p_record->m_pEllipse;
    if (p_ellipse == nullptr || p_ellipse->IsEmpty())
        return;
    AddFloatResult(float(p_ellipse->Perimeter()) * scale, kCircumference, kUnitMm);
    AddFloatResult(float(p_ellipse->UBaseEllipse::Area()) * scale * scale, kArea, kUnitMm2);
}

void UCrossResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
    CrossDrawerShapeInfo* p_record = CrossOf(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pEllipse == nullptr || p_record->m_pEllipse->IsEmpty())
        return;
    if (CheckResultType(kHistogram) && ResultSet().FindResult(kHistogram) == nullptr)
        UAreaCalcSteps::AddHistogram(ResultSet(), GetImgId(), *p_record->m_pEllipse);
}
