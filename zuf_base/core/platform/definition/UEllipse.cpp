#include "UEllipse.h"

#include "UEllipseAntialiasScanConvertStrategy.h"
#include "UEllipseUnAntialiasScanConvertStrategy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// The geometry's pi: the double value of the float the formulas were tuned
// with.
constexpr double kPi = double(3.1415925f);

// The pixel whose centre is nearest the coordinate (halves go up, so that
// the rule is the same wherever the shape lies), kept on the 16-bit grid.
int16_t NearestPixel(double v)
{
    const double pixel = std::floor(v + 0.5);
    if (!(pixel >= double(INT16_MIN)))
        return INT16_MIN;
    if (pixel > double(INT16_MAX))
        return INT16_MAX;
    return int16_t(pixel);
}
} // namespace

// The second axis's ends are the pixels nearest its exact ends. The first
// axis's midpoint is kept as it is (half a pixel where the axis spans an
// odd number of pixels) and the offsets are rounded alike on either side of
// zero: an offset cut toward zero, or a midpoint cut short, made the axis up
// to a pixel short depending on the way the first axis was drawn (rising,
// or right to left), and the ellipse's area with it. A step's sign changes
// no size in this arithmetic, so an ellipse drawn in any of the eight
// directions of the pixel grid gets the same second axis, turned with it.
ULine UEllipse::GetOtherAxis(const ULine& axis, float half)
{
    const UPoint s = axis.GetStart();
    const UPoint e = axis.GetEnd();
    const double cx = (double(s.GetX()) + double(e.GetX())) / 2.0;
    const double cy = (double(s.GetY()) + double(e.GetY())) / 2.0;
    const double dx = double(e.GetX()) - double(s.GetX());
    const double dy = double(e.GetY()) - double(s.GetY());
    // A horizontal axis (or none) has the second one straight down through
    // it, from below to above.
    double gx = 0.0;
    double gy = double(half);
    if (dy != 0.0)
    {
        const double length = std::sqrt(dx * dx + dy * dy);
        gx = dy / length * double(half);
        gy = dx / length * double(half);
    }
    return ULine(NearestPixel(cx - gx), NearestPixel(cy + gy), NearestPixel(cx + gx), NearestPixel(cy - gy));
}

void UEllipse::CreateEllipse(const ULine& axisA, float halfB)
{
    const ULine b = GetOtherAxis(axisA, std::max(3.0f, halfB));
    SetEllipse(axisA.GetStart(), axisA.GetEnd(), b.GetStart(), b.GetEnd());
}

void UEllipse::ChangeA(int16_t delta)
{
    const float length = m_lineA.Length();
    if (delta >= 3 - int16_t(int(length * 0.5f)))
    {
        const UPoint s = m_lineA.GetStart();
        const UPoint e = m_lineA.GetEnd();
        const int ey = int(float(e.GetY() - s.GetY()) * delta / length);
        const int ex = int(float(e.GetX() - s.GetX()) * delta / length);
        m_lineA = ULine(int16_t(s.GetX() - ex), int16_t(s.GetY() - ey), int16_t(e.GetX() + ex), int16_t(e.GetY() + ey));
    }
    else
    {
        m_lineA = GetOtherAxis(m_lineB, 3.0f);
    }
}

void UEllipse::ChangeB(int16_t delta)
{
    const float half = m_lineB.Length() / 2;
    const float h = delta < 3 - int(half) ? 3.0f : half + float(delta);
    m_lineB = GetOtherAxis(m_lineA, h);
}

double UEllipse::CircleLength() const
{
    return CircleLengthOfAxes(m_lineA.Length(), m_lineB.Length());
}

double UEllipse::CircleLengthOfAxes(double la, double lb)
{
    const double longer = std::max(la, lb);
    const double shorter = std::min(la, lb);
    if (longer == 0)
        return 0; // no axis: no outline, and no ratio to decide the formula by
    const double a = longer / 2;
    const double b = shorter / 2;
    if (shorter / longer > 0.3)
        return kPi * (1.5 * (a + b) - std::sqrt(a * b));
    return 4 * (kPi * a * b + (a - b) * (a - b)) / (a + b);
}

uint32_t UEllipse::Perimeter() const
{
    return static_cast<uint32_t>(CircleLength());
}

void UEllipse::GetPointInfo(UPoint* points, int capacity, int& count)
{
    const int rx = RoundedHalf(ALength());
    const int ry = RoundedHalf(BLength());
    const int k = ScatterEllipse(rx, ry, QUADRANT_FIRST, points, capacity / 4);
    const std::vector<UPoint> first(points, points + k);
    const int16_t ha = int16_t(int(ALength() / 2));
    const int16_t hb = int16_t(int(BLength() / 2));
    std::vector<UPoint> ring;
    ring.reserve(4 * k + 4);
    ring.insert(ring.end(), first.begin(), first.end());
    ring.emplace_back(ha, 0);
    for (int i = k - 1; i >= 0; --i)
        ring.emplace_back(first[i].GetX(), int16_t(-first[i].GetY()));
    ring.emplace_back(0, int16_t(-hb));
    for (int i = 0; i < k; ++i)
        ring.emplace_back(int16_t(-first[i].GetX()), int16_t(-first[i].GetY()));
    ring.emplace_back(int16_t(-ha), 0);
    for (int i = k - 1; i >= 0; --i)
        ring.emplace_back(int16_t(-first[i].GetX()), first[i].GetY());
    ring.emplace_back(0, hb);
    const UPoint centre = GetCenter();
    const int n = std::min<int>(int(ring.size()), capacity);
    for (int i = 0; i < n; ++i)
        points[i] = Place(ring[i].GetX(), ring[i].GetY(), centre);
    count = int(ring.size());
}

void UEllipse::ScanConvert()
{
    if (m_bAntialias)
    {
        UEllipseAntialiasScanConvertStrategy strategy(this);
        strategy.DoScanConvert();
        return;
    }
    UEllipseUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}
