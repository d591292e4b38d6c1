#include "UAreaCalcSteps.h"

#include "UImgParamCalculator.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasResult.h"
#include "UMeasResultSet.h"
#include "UShape.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitNone = 13000;
constexpr UnitType kUnitPercent = 14000;

constexpr int32_t kHistogram = 12;
constexpr int kHistogramBins = 256;

constexpr int32_t kOpRingPair = 132926;
constexpr int32_t kOpRingOrCopy = 132927;
constexpr int32_t kOpWhole1 = 132921;
constexpr int32_t kOpWhole2 = 132922;

constexpr int32_t kInnerArea = 223;
constexpr int32_t kRingArea = 219;
constexpr int32_t kFirstDensity = 217;
constexpr int32_t kSecondDensity = 221;
constexpr int32_t kFirstBySecond = 220;
constexpr int32_t kSecondByFirst = 224;

constexpr double kNearZero = 1e-6;

float Quotient(float numerator, float denominator)
{
    return std::fabs(denominator) <= kNearZero ? -1.0F : numerator / denominator;
}
} // namespace

void UAreaCalcSteps::AddHistogram(UMeasResultSet& set, const UGUID& img, UShape& shape)
{
    std::array<int, kHistogramBins> bins{};
    UImgParamCalculator image(img);
    image.CalcHistData(img, &shape, bins.data(), kHistogramBins);
    set.AddResult(new UMeasResultIntArray(bins.data(), kHistogramBins, kHistogram, kUnitNone));
}

float UAreaCalcSteps::ColorPixelPercent(UMeasImgInterface* p_image, const UGUID& img, UShape& shape)
{
    int16_t* p_lines = nullptr;
    int count = 0;
    shape.GetFillLine(p_lines, count);
    float percent = 0.0F;
    if (p_lines != nullptr && count > 0 && p_image != nullptr)
        p_image->CalcColorPixelPercentByPoints(img, p_lines, count, percent);
    return percent;
}

bool UAreaCalcSteps::IsTwoRegionOp(int32_t op)
{
    return op == kOpRingPair || op == kOpRingOrCopy || op == kOpWhole1 || op == kOpWhole2;
}

float UAreaCalcSteps::OneRegionDensity(const std::vector<UPoint>& points, int32_t ruler_index, const UGUID& img)
{
    UMeasAurelMSCQAImgInterface* p_qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    float density = 0.0F;
    if (p_qa == nullptr ||
        !p_qa->GetVesselDensity(density, points, static_cast<UAurelMSCQARulerTypeIndex_e>(ruler_index), img, -1))
        density = 0.0F;
    return density;
}

void UAreaCalcSteps::RunTwoRegions(int32_t op, const Region& first, const Region* p_second, bool b_shell,
                                   int32_t ruler_index, const UGUID& img, bool b_inner_always, const AddFloat& add)
{
    if (!IsTwoRegionOp(op))
        return;
    std::vector<UPoint> outer_points = first.vecPoints;
    std::vector<UPoint> inner_points;
    if (p_second != nullptr)
        inner_points = p_second->vecPoints;
    int32_t method = 0;
    if (op == kOpRingOrCopy)
    {
        method = 1;
        if (!b_shell)
            inner_points = outer_points;
    }
    else if (op == kOpWhole1 || op == kOpWhole2)
    {
        method = 2;
        inner_points = outer_points;
    }

    // Without a ring the first region is both the outer and the inner one.
    const Region* p_outer = &first;
    const Region* p_inner = &first;
    if (p_second != nullptr && b_shell && std::fabs(first.dSize - p_second->dSize) > kNearZero)
    {
        p_inner = p_second;
        if (p_second->dSize > first.dSize)
        {
            std::swap(p_outer, p_inner);
            std::swap(outer_points, inner_points);
        }
    }
    const float outer_area = p_outer->fAreaMm2;
    const float inner_area = p_inner->fAreaMm2;
    if (b_inner_always || p_second != nullptr)
        add(inner_area, kInnerArea, kUnitMm2);
    add(method == 2 ? outer_area : std::fabs(outer_area - inner_area), kRingArea, kUnitMm2);

    UMeasAurelMSCQAImgInterface* p_qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    float first_density = 0.0F;
    float second_density = 0.0F;
    if (p_qa == nullptr ||
        !p_qa->GetVesselDensityRatio(first_density, second_density, outer_points, inner_points,
                                     static_cast<UAurelMSCQARulerTypeIndex_e>(ruler_index),
                                     static_cast<UAurelMSCQAMeasMethodIndex_e>(method), img, -1))
        return;
    add(first_density, kFirstDensity, kUnitPercent);
    add(second_density, kSecondDensity, kUnitPercent);
    add(Quotient(first_density, second_density), kFirstBySecond, kUnitNone);
    add(Quotient(second_density, first_density), kSecondByFirst, kUnitNone);
}
