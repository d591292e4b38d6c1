/*
 * Draws an ellipse as four quarter arcs that meet at the crossing point of its axes. ScanConvert
 * first puts axis B in the drawing direction, then measures the four half-axes, scatters each
 * quarter around the origin, and finally rotates, moves and exports the points. Perimeter
 * estimates the outline length from the same four distances and so sizes the point buffer.
 */
#include "UCrossEllipse.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double kPi = double(3.1415925f);

// Sorts a direction into classes 1 to 4 around the circle, each taking in one of its bordering
// half-axes, after treating offsets of -2 to 2 as 0. So (5, 1) is 1, (0, 5) is 2, (-5, 0) is 3 and
// (0, -5) is 4; 0 means too short to tell.
int DirectionClass(int dx, int dy)
{
    if (dx >= -2 && dx <= 2)
        dx = 0;
    if (dy >= -2 && dy <= 2)
        dy = 0;
    if (dx >= 1 && dy >= 0)
        return 1;
    if (dx >= 1 && dy < 0)
        return 4;
    if (dx <= 0 && dy >= 1)
        return 2;
    if (dx < 0 && dy <= 0)
        return 3;
    if (dx == 0 && dy < 0)
        return 4;
    return 0;
}

int Round(double v)
{
    return int(std::lround(v));
}
} // namespace

UCrossEllipse::UCrossEllipse(const ULine& a, const ULine& b) : UBaseEllipse(a, b), m_ptCross(GetCrossPoint(a, b))
{
}

UCrossEllipse::UCrossEllipse(const UPoint& a1, const UPoint& a2, const UPoint& b1, const UPoint& b2)
    : UBaseEllipse(a1, a2, b1, b2), m_ptCross(GetCrossPoint(m_lineA, m_lineB))
{
}

UPoint UCrossEllipse::GetCrossPoint(const ULine& a, const ULine& b)
{
    const double ax = a.GetStart().GetX(), ay = a.GetStart().GetY();
    const double dx = a.GetEnd().GetX() - ax, dy = a.GetEnd().GetY() - ay;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0)
        return a.GetStart();
    // The position of the foot along a, not limited to its ends. For a from (0, 0) to (10, 0) and
    // b starting at (4, -3), t is 40 / 100 = 0.4 and the foot is (4, 0).
    const double t = ((b.GetStart().GetX() - ax) * dx + (b.GetStart().GetY() - ay) * dy) / len2;
    return UPoint(int16_t(Round(ax + t * dx)), int16_t(Round(ay + t * dy)));
}

// Unlike DirectionClass, a nearly flat vector gives 0 whatever its x: (10, 0) is 0 here but 1
// there.
int UCrossEllipse::DecideQuadrant(const UPoint& v)
{
    const int x = v.GetX();
    const int y = v.GetY();
    if (y >= -2 && y <= 2)
        return 0;
    if (x >= 3)
        return y >= 0 ? 1 : 4;
    if (y > 0)
        return 2;
    if (x < -2)
        return 3;
    return y == 0 ? 0 : 4;
}

bool UCrossEllipse::IsExchangeEnd(const ULine& a, const ULine& b)
{
    const int ca = DirectionClass(a.GetEnd().GetX() - a.GetStart().GetX(), a.GetEnd().GetY() - a.GetStart().GetY());
    const int cb = DirectionClass(b.GetEnd().GetX() - b.GetStart().GetX(), b.GetEnd().GetY() - b.GetStart().GetY());
    if (ca == 0 || cb == 0)
        return true;
    // b has to be one class after a, with 4 followed by 1. If a is class 1 and b class 2 the ends
    // stay; any other b is exchanged.
    return cb != ca % 4 + 1;
}

uint32_t UCrossEllipse::Perimeter() const
{
    const double aStartToB = m_lineB.DistanceTo(m_lineA.GetStart());
    const double aEndToB = m_lineB.DistanceTo(m_lineA.GetEnd());
    const double bStartToA = m_lineA.DistanceTo(m_lineB.GetStart());
    const double bEndToA = m_lineA.DistanceTo(m_lineB.GetEnd());
    const double pairs[4][2] = {
        {aStartToB, bStartToA}, {bStartToA, aEndToB}, {bEndToA, aEndToB}, {bEndToA, aStartToB}};
    double sum = 0;
    // A quarter of the usual root-mean-square estimate for each pair. Four half-axes of 10 give
    // about 15.7 per quarter, so 62 after truncation.
    for (const auto& p : pairs)
        sum += kPi * std::sqrt(2 * (p[0] * p[0] + p[1] * p[1])) / 4;
    return static_cast<uint32_t>(sum);
}

void UCrossEllipse::ScanConvert()
{
    const ULine a = m_lineA;
    ULine b = m_lineB;
    if (IsExchangeEnd(a, b))
        b = ULine(b.GetEnd(), b.GetStart());
    const double e = b.DistanceTo(a.GetEnd());
    const double g = b.DistanceTo(a.GetStart());
    const double h = a.DistanceTo(b.GetEnd());
    const double f = a.DistanceTo(b.GetStart());
    // The order follows QUADRANT_ENUM: e lies on positive x, g on negative x, h on positive y and
    // f on negative y.
    const double pairs[4][2] = {{e, h}, {g, h}, {g, f}, {e, f}};
    const UPoint cross = GetCrossPoint(m_lineA, m_lineB);

    const int capacity = int(Perimeter()) + 50;
    std::vector<UPoint> buffer(size_t(capacity > 0 ? capacity : 0));
    int used = 0;
    // Each quarter writes behind the previous one and gets only the room that is left.
    for (int q = 0; q < 4; ++q)
        used += ScatterEllipse(Round(pairs[q][0]), Round(pairs[q][1]), QUADRANT_ENUM(q), buffer.data() + used,
                               capacity - used);
    buffer.resize(size_t(used));
    // ScatterEllipse leaves out the axis ends, so the four are added here.
    buffer.emplace_back(int16_t(Round(e)), 0);
    buffer.emplace_back(int16_t(-Round(g)), 0);
    buffer.emplace_back(0, int16_t(Round(h)));
    buffer.emplace_back(0, int16_t(-Round(f)));
    for (const UPoint& p : buffer)
    {
        const UPoint placed = Place(p.GetX(), p.GetY(), cross);
        Export(placed.GetX(), placed.GetY());
    }
}
