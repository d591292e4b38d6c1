#include "UEllipseResultCalculator.h"

#include "EllipseDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "UBasicControllerInterface.h"
#include "URulerInfo.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitCm3 = 6000;
constexpr UnitType kUnitPercent = 14000;

constexpr int32_t kFirstAxis = 0;
constexpr int32_t kSecondAxis = 1;
constexpr int32_t kLongAxis = 7;
constexpr int32_t kShortAxis = 8;
constexpr int32_t kCircumference = 9;
constexpr int32_t kArea = 10;
constexpr int32_t kVolume = 11;
constexpr int32_t kHistogram = 12;
constexpr int32_t kDensity = 5;

std::vector<UPoint> AxisPoints(const UEllipse& ellipse)
{
    const ULine a = ellipse.GetA();
    const ULine b = ellipse.GetB();
    return {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()};
}

EllipseDrawerShapeInfo* EllipseRecord(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return nullptr;
    return dynamic_cast<EllipseDrawerShapeInfo*>(pp_shapes[0]);
}
} // namespace

UEllipseResultCalculator::UEllipseResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void UEllipseResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    EllipseDrawerShapeInfo* p_record = EllipseRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pEllipse == nullptr || p_record->m_pEllipse->IsEmpty())
        return;
    const UEllipse& ellipse = *p_record->m_pEllipse;
    const float scale = GetDistanceScale();
    // A circle is drawn with one axis: the second one is taken equal to it.
    const float d = ellipse.ALength() * scale;
    const float e = (p_record->m_bTwoAxis ? ellipse.BLength() : ellipse.ALength()) * scale;
    const float longer = std::max(d, e);
    const float shorter = std::min(d, e);
    AddFloatResult(d * 3.14159265F * e * 0.25F, kArea, kUnitMm2);
    // The outline as drawn, with both of its axes, also in circle mode.
    AddFloatResult(float(ellipse.CircleLength()) * scale, kCircumference, kUnitMm);
    AddFloatResult(longer, kLongAxis, kUnitMm);
    AddFloatResult(shorter, kShortAxis, kUnitMm);
    AddFloatResult(d, kFirstAxis, kUnitMm);
    AddFloatResult(e, kSecondAxis, kUnitMm);
    // Millimetres cubed into cubic centimetres.
    AddFloatResult(longer * 3.1415926F * shorter * shorter / 6000.0F, kVolume, kUnitCm3);
}

void UEllipseResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
    EllipseDrawerShapeInfo* p_record = EllipseRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pEllipse == nullptr || p_record->m_pEllipse->IsEmpty())
        return;
    if (CheckResultType(kHistogram) && ResultSet().FindResult(kHistogram) == nullptr)
        UAreaCalcSteps::AddHistogram(ResultSet(), GetImgId(), *p_record->m_pEllipse);
    CheckCalcAurelMSCQAResult(*p_record);
}

void UEllipseResultCalculator::CheckCalcAurelMSCQAResult(EllipseDrawerShapeInfo& shape)
{
    URulerInfo* p_info = GetRulerInfo();
    if (p_info == nullptr || p_info->m_pOwner == nullptr || shape.m_pEllipse == nullptr)
        return;
    const int32_t op = p_info->m_pOwner->GetMeasOpId();
    constexpr int32_t kEllipseRuler = 0;
    if (op == UAreaCalcSteps::kOpDensity)
    {
        if (CheckResultType(kDensity))
            AddFloatResult(UAreaCalcSteps::OneRegionDensity(AxisPoints(*shape.m_pEllipse), kEllipseRuler, GetImgId()),
                           kDensity, kUnitPercent);
        return;
    }
    const float scale = GetDistanceScale();
    const auto region = [scale](const UEllipse& e) {
        UAreaCalcSteps::Region r;
        r.vecPoints = AxisPoints(e);
        r.dSize = double(e.ALength() * e.BLength());
        r.fAreaMm2 = (e.ALength() * scale) * 3.14159265F * (e.BLength() * scale) * 0.25F;
        return r;
    };
    const UAreaCalcSteps::Region first = region(*shape.m_pEllipse);
    UAreaCalcSteps::Region second;
    if (shape.m_pSecondEllipse != nullptr)
        second = region(*shape.m_pSecondEllipse);
    UAreaCalcSteps::RunTwoRegions(op, first, shape.m_pSecondEllipse != nullptr ? &second : nullptr,
                                  shape.m_bSecondRegion, kEllipseRuler, GetImgId(), true,
                                  [this](float v, int32_t m, UnitType u) { return AddFloatResult(v, m, u); });
}
