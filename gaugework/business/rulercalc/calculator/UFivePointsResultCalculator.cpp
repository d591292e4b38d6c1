/*
 * Derives slopes, a time and vertical distances from the points of the first record, adding more
 * results as more points are set. CalculateResult picks the point pairs by the number of points
 * and leaves the arithmetic to three helpers, which take columns as time and rows as distance.
 * FinishResult runs the same computation, but on a full set alone.
 */
#include "UFivePointsResultCalculator.h"

#include "DrawerShapeInfo.h"
#include "URulerCalcValues.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMs = 10002;
constexpr UnitType kUnitMmPerMs = 17000;

constexpr int32_t kFirstDistance = 0;
constexpr int32_t kSecondDistance = 1;
constexpr int32_t kThirdDistance = 2;
constexpr int32_t kTime = 19;
constexpr int32_t kSlope = 20;
constexpr int32_t kSecondSlope = 86;

// A shorter time difference makes the slope unmeasurable.
constexpr float kShortestTime = 0.001F;
} // namespace

UFivePointsResultCalculator::UFivePointsResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

void UFivePointsResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1 || pp_shapes[0] == nullptr)
        return;
    const std::vector<UPoint>& p = pp_shapes[0]->m_vecPoints;
    // Other sizes, including an empty list and a single point, add nothing.
    switch (p.size())
    {
    case 2:
        CalculateSlope(p[0], p[1], kSlope);
        CalculateDistance(p[0], p[1], kFirstDistance);
        break;
    // A fourth point changes nothing by itself, since the time and the third distance need the
    // pair of the fourth and fifth.
    case 3:
    case 4:
        CalculateSlope(p[0], p[1], kSlope);
        CalculateSlope(p[1], p[2], kSecondSlope);
        CalculateDistance(p[0], p[1], kFirstDistance);
        break;
    case 5:
        CalculateSlope(p[0], p[1], kSlope);
        CalculateSlope(p[1], p[2], kSecondSlope);
        CalculateDistance(p[0], p[1], kFirstDistance);
        CalculateTime(p[3], p[4]);
        CalculateDistance(p[1], p[4], kSecondDistance);
        CalculateDistance(p[3], p[4], kThirdDistance);
        break;
    default:
        break;
    }
}

void UFivePointsResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    // Only a complete set of five points is a finished measurement.
    if (pp_shapes == nullptr || count < 1 || pp_shapes[0] == nullptr || pp_shapes[0]->m_vecPoints.size() != 5)
        return;
    CalculateResult(pp_shapes, count);
}

void UFivePointsResultCalculator::CalculateSlope(const UPoint& p, const UPoint& q, int32_t meaning)
{
    // Coinciding points have no slope, so no result is added, unlike two points in one column,
    // which deliver the invalid value.
    if (p == q)
        return;
    // With 2 ms per column and 0.2 mm per row, 50 columns and 40 rows make 8 mm in 100 ms, a slope
    // of 0.08. The threshold below also keeps the division away from zero.
    const float time = float(std::abs(p.GetX() - q.GetX())) * GetTimeScale();
    const float slope =
        time < kShortestTime ? rulercalc::kInvalidFloat : float(std::abs(p.GetY() - q.GetY())) * GetDistanceScale() / time;
    AddFloatResult(slope, meaning, kUnitMmPerMs);
}

void UFivePointsResultCalculator::CalculateTime(const UPoint& p, const UPoint& q)
{
    if (p == q)
        return;
    AddFloatResult(float(std::abs(p.GetX() - q.GetX())) * GetTimeScale(), kTime, kUnitMs);
}

// Equal points are not skipped here: they give a distance of 0.
void UFivePointsResultCalculator::CalculateDistance(const UPoint& p, const UPoint& q, int32_t meaning)
{
    AddFloatResult(float(std::abs(p.GetY() - q.GetY())) * GetDistanceScale(), meaning, kUnitMm);
}
