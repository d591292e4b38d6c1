#include "UEllipseResultCalculator.h"

#include "EllipseDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "UBasicControllerInterface.h"
#include "URulerCalcValues.h"
#include "URulerInfo.h"

#include <algorithm>
#include <cmath>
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

// The axis turned a quarter on the pixel grid about its start: the second
// axis of the circle it is the diameter of.
ULine QuarterTurned(const ULine& axis)
{
    const int dx = axis.GetEnd().GetX() - axis.GetStart().GetX();
    const int dy = axis.GetEnd().GetY() - axis.GetStart().GetY();
    return ULine(UPoint(0, 0), UPoint(int16_t(-dy), int16_t(dx)));
}

// The whole lengths of the longer and the shorter axis of an ellipse of
// which two conjugate diameters are d and e long and whose area is
// pi / 4 * product. Pixels that are not square stretch an ellipse drawn on
// the pixel grid: its drawn axes become conjugate diameters, no longer
// perpendicular, with L² + l² = d² + e² and L × l = product.
struct PrincipalAxes
{
    float longer;
    float shorter;
};
PrincipalAxes AxesOfConjugates(double d, double e, double product)
{
    const double sum = d * d + e * e;
    const double root = std::sqrt(std::max(0.0, sum * sum - 4.0 * product * product));
    return {float(std::sqrt((sum + root) / 2.0)), float(std::sqrt(std::max(0.0, (sum - root) / 2.0)))};
}
} // namespace

UEllipseResultCalculator::UEllipseResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
    MeasureWithBothScales();
}

void UEllipseResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    EllipseDrawerShapeInfo* p_record = EllipseRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pEllipse == nullptr || p_record->m_pEllipse->IsEmpty())
        return;
    const UEllipse& ellipse = *p_record->m_pEllipse;
    const float sx = GetDistanceScale();
    const float sy = GetDistanceScaleY();
    // A circle is drawn with one axis: the second one is taken equal to it,
    // a quarter turned on the pixel grid.
    const ULine first = ellipse.GetA();
    const ULine second = p_record->m_bTwoAxis ? ellipse.GetB() : QuarterTurned(first);
    const float a1 = first.Length();
    const float a2 = second.Length();
    // The axes as drawn, each in the scales of its own steps.
    const float d = ScaledLength(first);
    const float e = ScaledLength(second);
    // The pixel area times the area of one pixel.
    float area = (a1 * sx) * 3.14159265F * (a2 * sy) * 0.25F;
    // The region of a vessel density lists the area it is measured over.
    if (UAreaCalcSteps::MeasuresDensity(GetRulerInfo()))
    {
        UAreaCalcSteps::Region region;
        region.vecPoints = AxisPoints(ellipse);
        region.fAreaMm2 = area;
        area = UAreaCalcSteps::AreaInImage(0, region, GetImgId());
    }
    float longer = std::max(d, e);
    float shorter = std::min(d, e);
    // The outline as drawn, with both of its axes, also in circle mode.
    float circumference = float(ellipse.CircleLength()) * sx;
    if (sx != sy)
    {
        const PrincipalAxes measured = AxesOfConjugates(d, e, double(a1) * a2 * sx * sy);
        longer = measured.longer;
        shorter = measured.shorter;
        const PrincipalAxes drawn = AxesOfConjugates(ScaledLength(ellipse.GetA()), ScaledLength(ellipse.GetB()),
                                                     double(ellipse.ALength()) * ellipse.BLength() * sx * sy);
        circumference = float(UEllipse::CircleLengthOfAxes(drawn.longer, drawn.shorter));
    }
    // Millimetres cubed into cubic centimetres.
    const float volume = longer * 3.1415926F * shorter * shorter / 6000.0F;
    const bool usable = HasUsableDistanceScales();
    const auto add = [this, usable](float value, int32_t meaning, UnitType unit) {
        AddFloatResult(usable ? value : rulercalc::kInvalidFloat, meaning, unit);
    };
    add(area, kArea, kUnitMm2);
    add(circumference, kCircumference, kUnitMm);
    add(longer, kLongAxis, kUnitMm);
    add(shorter, kShortAxis, kUnitMm);
    add(d, kFirstAxis, kUnitMm);
    add(e, kSecondAxis, kUnitMm);
    add(volume, kVolume, kUnitCm3);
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
        {
            UAreaCalcSteps::Region region;
            region.vecPoints = AxisPoints(*shape.m_pEllipse);
            AddFloatResult(UAreaCalcSteps::OneRegionDensity(region, kEllipseRuler, GetImgId()), kDensity,
                           kUnitPercent);
        }
        return;
    }
    const float sx = GetDistanceScale();
    const float sy = GetDistanceScaleY();
    const auto region = [sx, sy](const UEllipse& e) {
        UAreaCalcSteps::Region r;
        r.vecPoints = AxisPoints(e);
        r.dSize = double(e.ALength() * e.BLength());
        r.fAreaMm2 = (e.ALength() * sx) * 3.14159265F * (e.BLength() * sy) * 0.25F;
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
