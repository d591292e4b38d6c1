#include "UAreaCalcSteps.h"

#include "UBasicControllerInterface.h"
#include "UErose.h"
#include "UFillLines.h"
#include "UImgParamCalculator.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasResult.h"
#include "UMeasResultSet.h"
#include "URulerCalcValues.h"
#include "URulerInfo.h"
#include "UShape.h"

#include <algorithm>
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

using QARegionLines = zuf_fill::FillLines;

// The fill lines of a region's pixels (those whose centres lie in its
// shape) in the image's pixels (16-bit arithmetic, as the quality-analysis
// interface moves points into the image). An ellipse is built from its axis
// ends as the image back end builds it; fewer than four give none.
QARegionLines QARegionFillLines(int32_t ruler_index, const UAreaCalcSteps::Region& region, const URect& bound)
{
    QARegionLines lines;
    if (region.pOutline != nullptr)
    {
        lines = zuf_fill::PolygonCentreLines(region.pOutline->GetPoints(),
                                             std::size_t(std::max(region.pOutline->GetPointNum(), 0)));
    }
    else if ((ruler_index == 0 || ruler_index == 1) && region.vecPoints.size() >= 4)
    {
        std::vector<UPoint> p(region.vecPoints.begin(), region.vecPoints.begin() + 4);
        std::sort(p.begin(), p.end(), [](const UPoint& a, const UPoint& b) {
            return a.GetX() != b.GetX() ? a.GetX() < b.GetX() : a.GetY() < b.GetY();
        });
        lines = zuf_fill::EllipseCentreLines(p[0], p[3], p[1], p[2]);
    }
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
    {
        lines[i] = int16_t(lines[i] - bound.Left());
        lines[i + 1] = int16_t(lines[i + 1] - bound.Left());
        lines[i + 2] = int16_t(lines[i + 2] - bound.Top());
    }
    return lines;
}

// Whether the middle of the region's points (the bounding box's) lies on a
// pixel of the image: what places a region too small to hold a pixel
// centre. Every place is on an image whose rectangle is not known.
bool MiddleOnImage(const UAreaCalcSteps::Region& region, const URect& bound)
{
    if (bound.IsEmpty())
        return true;
    const UPoint* p_points = region.vecPoints.data();
    std::size_t n = region.vecPoints.size();
    if (region.pOutline != nullptr && region.pOutline->GetPoints() != nullptr)
    {
        p_points = region.pOutline->GetPoints();
        n = std::size_t(std::max(region.pOutline->GetPointNum(), 0));
    }
    if (n == 0)
        return false;
    const auto [left, right] = std::minmax_element(p_points, p_points + n, [](const UPoint& a, const UPoint& b) {
        return a.GetX() < b.GetX();
    });
    const auto [top, bottom] = std::minmax_element(p_points, p_points + n, [](const UPoint& a, const UPoint& b) {
        return a.GetY() < b.GetY();
    });
    // A pixel covers the unit square around its centre.
    const double x = (double(left->GetX()) + right->GetX()) / 2.0 - bound.Left();
    const double y = (double(top->GetY()) + bottom->GetY()) / 2.0 - bound.Top();
    return x >= -0.5 && x < bound.Width() - 0.5 && y >= -0.5 && y < bound.Height() - 0.5;
}

// The area a region of the analysis lists: its shape's, times the share of
// its pixels inside the image. A region whose pixels all lie outside lists
// none; an ellipse or circle too small to hold a pixel centre lists its own
// on the image and none off it, a trace that holds none no area at all.
float ListedArea(const UAreaCalcSteps::Region& region, const UAreaCalcSteps::PixelCount& count, const URect& bound)
{
    if (count.nAll == 0 && region.pOutline != nullptr)
        return rulercalc::kInvalidFloat;
    if (count.nInside == 0 && (count.nAll > 0 || !MiddleOnImage(region, bound)))
        return rulercalc::kInvalidFloat;
    return zuf_fill::ShareOfArea(region.fAreaMm2, count.nInside, count.nAll);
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

float UAreaCalcSteps::OneRegionDensity(const Region& region, int32_t ruler_index, const UGUID& img)
{
    UMeasAurelMSCQAImgInterface* p_qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    float density = 0.0F;
    if (p_qa == nullptr || !p_qa->GetVesselDensity(density, region.vecPoints,
                                                   static_cast<UAurelMSCQARulerTypeIndex_e>(ruler_index), img, -1))
        density = 0.0F;
    // The image's back end answers for a region with no pixel to measure
    // too (a density of 0), which is no density at all.
    if (CountPixels(ruler_index, region, nullptr, ImageBound(img)).nInside == 0)
        return rulercalc::kInvalidFloat;
    return density;
}

double UAreaCalcSteps::OutlinePixels(const UErose& trace)
{
    return zuf_fill::PolygonArea(trace.GetPoints(), std::size_t(std::max(trace.GetPointNum(), 0)));
}

bool UAreaCalcSteps::TraceHoldsAPixel(const UErose& trace)
{
    // A region's pixels are its fill lines' (CountPixels): whether there
    // is one is told without making them all.
    return zuf_fill::PolygonHoldsACentre(trace.GetPoints(), std::size_t(std::max(trace.GetPointNum(), 0)));
}

bool UAreaCalcSteps::MeasuresDensity(const URulerInfo* p_info)
{
    return p_info != nullptr && p_info->m_pOwner != nullptr && p_info->m_pOwner->GetMeasOpId() == kOpDensity;
}

URect UAreaCalcSteps::ImageBound(const UGUID& img)
{
    UMeasImgInterface* p_image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_image != nullptr ? p_image->GetImgBoundRect(img) : URect();
}

UAreaCalcSteps::PixelCount UAreaCalcSteps::CountPixels(int32_t ruler_index, const Region& region,
                                                       const Region* p_excluded, const URect& bound)
{
    const QARegionLines lines = QARegionFillLines(ruler_index, region, bound);
    const QARegionLines exclusion =
        p_excluded != nullptr ? QARegionFillLines(ruler_index, *p_excluded, bound) : QARegionLines();
    const bool b_unbounded = bound.IsEmpty();
    PixelCount count;
    const auto take = [&](int from, int to, int y) {
        count.nAll += uint64_t(to - from + 1);
        const int first = b_unbounded ? from : std::max(from, 0);
        const int last = b_unbounded ? to : std::min(to, bound.Width() - 1);
        if ((b_unbounded || (y >= 0 && y < bound.Height())) && first <= last)
            count.nInside += uint64_t(last - first + 1);
    };
    zuf_fill::WalkFillLines(lines, exclusion, take);
    return count;
}

float UAreaCalcSteps::AreaInImage(int32_t ruler_index, const Region& region, const UGUID& img)
{
    const URect bound = ImageBound(img);
    return ListedArea(region, CountPixels(ruler_index, region, nullptr, bound), bound);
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
    // A region reaching past the image lists its area times the share of
    // its pixels inside; the ring, the difference of the two areas times
    // the share of the outer region's pixels, less the inner one's, inside.
    const URect bound = ImageBound(img);
    const PixelCount outer_count = CountPixels(ruler_index, *p_outer, nullptr, bound);
    const PixelCount inner_count =
        p_inner == p_outer ? outer_count : CountPixels(ruler_index, *p_inner, nullptr, bound);
    const float outer_area = ListedArea(*p_outer, outer_count, bound);
    const float inner_area = ListedArea(*p_inner, inner_count, bound);
    // Without a ring (one region for both) the ring has no area. The first
    // density is the ring's, or that of the one region.
    float ring_area = 0.0F;
    bool b_first_measured = outer_count.nInside > 0;
    if (method == 2)
        ring_area = outer_area;
    else if (p_inner != p_outer)
    {
        const PixelCount ring = CountPixels(ruler_index, *p_outer, p_inner, bound);
        b_first_measured = ring.nInside > 0;
        ring_area = ring.nAll > 0 && ring.nInside == 0
                        ? rulercalc::kInvalidFloat
                        : zuf_fill::ShareOfArea(std::fabs(p_outer->fAreaMm2 - p_inner->fAreaMm2), ring.nInside,
                                                ring.nAll);
    }
    const bool b_second_measured = inner_count.nInside > 0;
    if (b_inner_always || p_second != nullptr)
        add(inner_area, kInnerArea, kUnitMm2);
    add(ring_area, kRingArea, kUnitMm2);

    UMeasAurelMSCQAImgInterface* p_qa = UMeasImgInterfaceMng::GetInstance()->GetAurelMSCQAImgInterface();
    float first_density = 0.0F;
    float second_density = 0.0F;
    if (p_qa == nullptr ||
        !p_qa->GetVesselDensityRatio(first_density, second_density, outer_points, inner_points,
                                     static_cast<UAurelMSCQARulerTypeIndex_e>(ruler_index),
                                     static_cast<UAurelMSCQAMeasMethodIndex_e>(method), img, -1))
        return;
    // A region with no pixel in the image has no density, and no ratio
    // goes with it.
    const bool b_both = b_first_measured && b_second_measured;
    add(b_first_measured ? first_density : rulercalc::kInvalidFloat, kFirstDensity, kUnitPercent);
    add(b_second_measured ? second_density : rulercalc::kInvalidFloat, kSecondDensity, kUnitPercent);
    add(b_both ? Quotient(first_density, second_density) : rulercalc::kInvalidFloat, kFirstBySecond, kUnitNone);
    add(b_both ? Quotient(second_density, first_density) : rulercalc::kInvalidFloat, kSecondByFirst, kUnitNone);
}
