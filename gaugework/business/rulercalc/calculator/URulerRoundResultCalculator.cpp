/*
 * Turns the circle of the first shape record into an area and a diameter, and on finishing adds
 * what the owner's operation calls for. FinishResult repeats CalculateResult, then either adds one
 * density or hands one or two regions to UAreaCalcSteps, which reports back through
 * AddFloatResult. Both methods fetch the circle through CircleRecord, so without a usable circle
 * neither adds anything.
 */
#include "URulerRoundResultCalculator.h"

#include "RoundDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "UBasicControllerInterface.h"
#include "URulerInfo.h"

#include <vector>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitPercent = 14000;

constexpr int32_t kDensity = 5;
constexpr int32_t kArea = 10;
constexpr int32_t kDiameter = 141;

constexpr int32_t kCircleRuler = 1;

// Reads the first entry only. A record of another type, or one with a missing or empty circle,
// gives null; a second circle is not checked here.
RoundDrawerShapeInfo* CircleRecord(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return nullptr;
    auto* p_record = dynamic_cast<RoundDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr || p_record->m_pCircle == nullptr || p_record->m_pCircle->IsEmpty())
        return nullptr;
    return p_record;
}

// The order is both ends of axis A, then both ends of axis B.
std::vector<UPoint> AxisPoints(const UBaseEllipse& circle)
{
    const ULine a = circle.GetA();
    const ULine b = circle.GetB();
    return {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()};
}
} // namespace

URulerRoundResultCalculator::URulerRoundResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void URulerRoundResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const RoundDrawerShapeInfo* p_record = CircleRecord(pp_shapes, count);
    if (p_record == nullptr)
        return;
    const float scale = GetDistanceScale();
    // ALength is the full axis, hence the halving: 100 pixels at 0.1 mm give r = 5 mm, an area of
    // about 78.5 mm² and a diameter of 10 mm.
    const float r = p_record->m_pCircle->ALength() * scale / 2.0F;
    float area = r * 3.14159265F * r;
    // The region of a vessel density lists the area it is measured over.
    if (UAreaCalcSteps::MeasuresDensity(GetRulerInfo()))
    {
        UAreaCalcSteps::Region region;
        region.vecPoints = AxisPoints(*p_record->m_pCircle);
        region.fAreaMm2 = area;
        // Only the area is replaced; the diameter below still comes from the axis.
        area = UAreaCalcSteps::AreaInImage(kCircleRuler, region, GetImgId());
    }
    AddFloatResult(area, kArea, kUnitMm2);
    AddFloatResult(2.0F * r, kDiameter, kUnitMm);
}

void URulerRoundResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
    const RoundDrawerShapeInfo* p_record = CircleRecord(pp_shapes, count);
    URulerInfo* p_info = GetRulerInfo();
    if (p_record == nullptr || p_info == nullptr || p_info->m_pOwner == nullptr)
        return;
    const int32_t op = p_info->m_pOwner->GetMeasOpId();
    // A density needs no second region, so this branch returns before the two-region step.
    if (op == UAreaCalcSteps::kOpDensity)
    {
        if (CheckResultType(kDensity))
        {
            UAreaCalcSteps::Region region;
            region.vecPoints = AxisPoints(*p_record->m_pCircle);
            AddFloatResult(UAreaCalcSteps::OneRegionDensity(region, kCircleRuler, GetImgId()), kDensity,
                           kUnitPercent);
        }
        return;
    }
    const float scale = GetDistanceScale();
    const auto region = [scale](const UBaseEllipse& e) {
        UAreaCalcSteps::Region r;
        r.vecPoints = AxisPoints(e);
        r.dSize = double(e.ALength() * e.BLength());
        // Pi/4 times both axes in millimetres: 100 by 80 pixels at 0.1 mm give about 62.8 mm²,
        // while dSize stays in square pixels, here 8000.
        r.fAreaMm2 = (e.ALength() * scale) * 3.14159265F * (e.BLength() * scale) * 0.25F;
        return r;
    };
    const UAreaCalcSteps::Region first = region(*p_record->m_pCircle);
    UAreaCalcSteps::Region second;
    if (p_record->m_pSecondCircle != nullptr)
        second = region(*p_record->m_pSecondCircle);
    // A null second region tells the step that there is no second circle; the default-built one is
    // never passed.
    UAreaCalcSteps::RunTwoRegions(op, first, p_record->m_pSecondCircle != nullptr ? &second : nullptr,
                                  p_record->m_bShell, kCircleRuler, GetImgId(), true,
                                  [this](float v, int32_t m, UnitType u) { return AddFloatResult(v, m, u); });
}
