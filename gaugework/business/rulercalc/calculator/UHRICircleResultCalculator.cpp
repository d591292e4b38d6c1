#include "UHRICircleResultCalculator.h"

#include "RoundDrawerShapeInfo.h"
#include "UImgParamCalculator.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitNone = 13000;

constexpr int32_t kFirstSet = 185;
constexpr int32_t kSecondSet = 191;
} // namespace

UHRICircleResultCalculator::UHRICircleResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UHRICircleResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    auto* p_record = dynamic_cast<RoundDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr || p_record->m_pCircle == nullptr || p_record->m_pCircle->IsEmpty())
        return;
    AddCircleResults(*p_record->m_pCircle, kFirstSet);
    AddCircleResults(*p_record->m_pCircle, kSecondSet);
}

void UHRICircleResultCalculator::AddCircleResults(UBaseEllipse& circle, int32_t first_meaning)
{
    const float scale = GetDistanceScale();
    if (CheckResultType(first_meaning))
    {
        UImgParamCalculator image(GetImgId());
        AddFloatResult(float(image.CalcMeanHist(GetImgId(), &circle)), first_meaning, kUnitNone);
    }
    if (CheckResultType(first_meaning + 1))
        AddFloatResult(CalcPointDepth(circle.GetA().GetMidpoint()), first_meaning + 1, kUnitMm);
    // Whole millimetres, rounded up from .51 on.
    AddFloatResult(float(int(circle.ALength() * scale + 0.49F)), first_meaning + 2, kUnitMm);
    AddFloatResult(float(circle.Area()) * scale * scale, first_meaning + 3, kUnitMm2);
}
