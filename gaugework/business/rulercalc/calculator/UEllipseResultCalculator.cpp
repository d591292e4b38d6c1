#include "UEllipseResultCalculator.h"

#include "EllipseDrawerShapeInfo.h"
#include "UBasicControllerInterface.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerInfo.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitNone = 13000;
constexpr UnitType kUnitPercent = 14000;

// Quality-analysis operations: the density of one region, and the
// two-region analyses by their method.
constexpr int32_t kOpDensity = 132925;
constexpr int32_t kOpRingPair = 132926;
constexpr int32_t kOpRingOrCopy = 132927;
constexpr int32_t kOpWhole1 = 132921;
constexpr int32_t kOpWhole2 = 132922;

constexpr int32_t kDensity = 5;
constexpr int32_t kInnerArea = 223;
constexpr int32_t kRingArea = 219;
constexpr int32_t kFirstDensity = 217;
constexpr int32_t kSecondDensity = 221;
constexpr int32_t kFirstBySecond = 220;
constexpr int32_t kSecondByFirst = 224;

constexpr float kNearZero = 1e-6F;

std::vector<UPoint> AxisPoints(const UEllipse& ellipse)
{
    const ULine a = ellipse.GetA();
    const ULine b = ellipse.GetB();
    return {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()};
}

float AxisProduct(const UEllipse& ellipse)
{
    return ellipse.ALength() * ellipse.BLength();
}

float Quotient(float numerator, float denominator)
{
    return std::fabs(denominator) <= kNearZero ? -1.0F : numerator / denominator;
}
} // namespace

UEllipseResultCalculator::UEllipseResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void UEllipseResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void UEllipseResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
    if (pp_shapes == nullptr || count < 1)
        return;
    auto* p_record = dynamic_cast<EllipseDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record != nullptr && p_record->m_pEllipse != nullptr && !p_record->m_pEllipse->IsEmpty())
        CheckCalcAurelMSCQAResult(*p_record);
}

void UEllipseResultCalculator::CheckCalcAurelMSCQAResult(EllipseDrawerShapeInfo& shape)
{
    URulerInfo* p_info = GetRulerInfo();
    if (p_info == nullptr || p_info->m_pOwner == nullptr || shape.m_pEllipse == nullptr)
        return;
    const int32_t op = p_info->m_pOwner->GetMeasOpId();
    UMeasAurelMSCQAImgInterface* p_qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    const auto ruler = static_cast<UAurelMSCQARulerTypeIndex_e>(0);
    if (op == kOpDensity)
    {
        if (!CheckResultType(kDensity))
            return;
        float density = 0.0F;
        if (p_qa == nullptr || !p_qa->GetVesselDensity(density, AxisPoints(*shape.m_pEllipse), ruler, GetImgId(), -1))
            density = 0.0F;
        AddFloatResult(density, kDensity, kUnitPercent);
        return;
    }
    if (op != kOpRingPair && op != kOpRingOrCopy && op != kOpWhole1 && op != kOpWhole2)
        return;

    std::vector<UPoint> outer_points = AxisPoints(*shape.m_pEllipse);
    std::vector<UPoint> inner_points;
    if (shape.m_pSecondEllipse != nullptr)
        inner_points = AxisPoints(*shape.m_pSecondEllipse);
    int32_t method = 0;
    if (op == kOpRingOrCopy)
    {
        method = 1;
        if (!shape.m_bSecondRegion)
            inner_points = outer_points;
    }
    else if (op == kOpWhole1 || op == kOpWhole2)
    {
        method = 2;
        inner_points = outer_points;
    }

    const UEllipse* p_outer = shape.m_pEllipse;
    const UEllipse* p_inner = shape.m_pSecondEllipse;
    bool b_differ = false;
    if (p_inner != nullptr && shape.m_bSecondRegion)
    {
        const float first = AxisProduct(*p_outer);
        const float second = AxisProduct(*p_inner);
        b_differ = std::fabs(first - second) > kNearZero;
        if (second - first >= kNearZero)
        {
            std::swap(p_outer, p_inner);
            std::swap(outer_points, inner_points);
        }
    }
    const float scale = GetDistanceScale();
    const auto area = [scale](const UEllipse& e) {
        return (e.ALength() * scale) * 3.14159265F * (e.BLength() * scale) * 0.25F;
    };
    const float outer_area = area(*p_outer);
    const float inner_area = b_differ ? area(*p_inner) : outer_area;
    AddFloatResult(inner_area, kInnerArea, kUnitMm2);
    AddFloatResult(method == 2 ? outer_area : std::fabs(outer_area - inner_area), kRingArea, kUnitMm2);

    float first = 0.0F;
    float second = 0.0F;
    if (p_qa == nullptr ||
        !p_qa->GetVesselDensityRatio(first, second, outer_points, inner_points, ruler,
                                     static_cast<UAurelMSCQAMeasMethodIndex_e>(method), GetImgId(), -1))
        return;
    AddFloatResult(first, kFirstDensity, kUnitPercent);
    AddFloatResult(second, kSecondDensity, kUnitPercent);
    AddFloatResult(Quotient(first, second), kFirstBySecond, kUnitNone);
    AddFloatResult(Quotient(second, first), kSecondByFirst, kUnitNone);
}
