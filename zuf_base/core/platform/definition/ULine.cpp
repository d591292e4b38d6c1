/*
 * Does the arithmetic of a line between two 16-bit points and starts its rasterising. Sums,
 * lengths, angles and crossings are worked out from the two ends alone, in int or floating point,
 * and coordinates go back to 16 bits through Wrap or UPoint. Drawing is left to a strategy chosen
 * by the antialias flag. GetPoints runs that same drawing path with receiver, filter and flag
 * swapped for the call, and keeps the result in a buffer the line owns.
 */
#include "ULine.h"

#include "UException.h"
#include "UIntArrayExport.h"
#include "ULineAntialiasScanConvertStrategy.h"
#include "ULineUnAntialiasScanConvertStrategy.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>

namespace
{
// The geometry's pi is the float value the angle formulas were tuned with.
constexpr float kPi = 3.1415925f;

int16_t Wrap(int v)
{
    return static_cast<int16_t>(v);
}
} // namespace

// m_pPoints stays null in the copy, so two lines never delete the same buffer.
ULine::ULine(const ULine& other) : UShape(other), m_ptStart(other.m_ptStart), m_ptEnd(other.m_ptEnd)
{
}

ULine& ULine::operator=(const ULine& other)
{
    if (this != &other)
    {
        m_bAntialias = other.m_bAntialias;
        m_ptStart = other.m_ptStart;
        m_ptEnd = other.m_ptEnd;
        // The buffer holds pixels of the old ends, so it goes when the ends change here.
        FreePoints();
    }
    return *this;
}

ULine::~ULine()
{
    FreePoints();
}

void ULine::FreePoints()
{
    delete[] m_pPoints;
    m_pPoints = nullptr;
}

ULine& ULine::operator+=(const ULine& other)
{
    // UPoint arithmetic wraps at 16 bits: 32767 + 1 gives -32768.
    m_ptStart += other.m_ptStart;
    m_ptEnd += other.m_ptEnd;
    return *this;
}

ULine& ULine::operator+=(const UPoint& offset)
{
    m_ptStart += offset;
    m_ptEnd += offset;
    return *this;
}

ULine& ULine::operator-=(const UPoint& offset)
{
    m_ptStart -= offset;
    m_ptEnd -= offset;
    return *this;
}

ULine ULine::operator+(const ULine& other) const
{
    // The result carries the ends only; filter, receiver and antialias flag are those of a new
    // shape.
    return ULine(m_ptStart + other.m_ptStart, m_ptEnd + other.m_ptEnd);
}

ULine ULine::operator+(const UPoint& offset) const
{
    return ULine(m_ptStart + offset, m_ptEnd + offset);
}

ULine ULine::operator-(const UPoint& offset) const
{
    return ULine(m_ptStart - offset, m_ptEnd - offset);
}

float ULine::Length() const
{
    const float dx = float(m_ptEnd.GetX() - m_ptStart.GetX());
    const float dy = float(m_ptEnd.GetY() - m_ptStart.GetY());
    return std::sqrt(dx * dx + dy * dy);
}

UPoint ULine::GetMidpoint() const
{
    // The sums are formed in int, so they cannot overflow before halving. The division drops the
    // fraction towards zero: 0 and 3 give 1, 0 and -3 give -1.
    return UPoint(Wrap((m_ptStart.GetX() + m_ptEnd.GetX()) / 2), Wrap((m_ptStart.GetY() + m_ptEnd.GetY()) / 2));
}

float ULine::DistanceTo(const UPoint& p) const
{
    // A line without length has no direction and would divide by zero below, so the distance to
    // its single point is taken.
    const float d = Length();
    if (d == 0.0f)
        return p.DistanceTo(m_ptStart);
    // Heron's formula on the triangle of the point and both ends: the
    // height over the base is the distance to the infinite line.
    const float h = p.DistanceTo(m_ptStart);
    const float m = p.DistanceTo(m_ptEnd);
    const float s = (h + m + d) / 2;
    // A flat triangle means the point lies on the line. Leaving here also keeps rounding from
    // putting a negative product under the root.
    if (s - h < 1e-6f || s - m < 1e-6f || s - d < 1e-6f)
        return 0.0f;
    // Twice the area over the base. For the line (0, 0)-(4, 0) and the point (0, 3) the sides are
    // 3, 5 and 4, s is 6, the area is 6 and the result 3.
    const float result = 2 * std::sqrt(s * (s - h) * (s - m) * (s - d)) / d;
    return result < 1e-6f ? 0.0f : result;
}

float ULine::GetAngle(const ULine& other) const
{
    // An empty line has length 0, which would be a divisor in the cosine.
    if (IsEmpty() || other.IsEmpty())
        return 0.0f;
    // This line is shifted to the other's start, so that both lengths and the gap r between the
    // ends form a triangle for the law of cosines. Two perpendicular lines of length 1 give r * r
    // = 2, cosine 0 and 90 degrees.
    const UPoint movedEnd = m_ptEnd - m_ptStart + other.m_ptStart;
    const float f = other.Length();
    const float m = Length();
    const float r = movedEnd.DistanceTo(other.m_ptEnd);
    float c = (m * m + f * f - r * r) / (2 * f * m);
    // Rounding may carry the cosine of (anti)parallel lines just past 1.
    c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
    return std::acos(c) * 180.0f / kPi;
}

float ULine::GetClockWiseAngle(const ULine& other, const bool& inRadians) const
{
    if (IsEmpty() || other.IsEmpty())
        return 0.0f;
    const double dx1 = m_ptEnd.GetX() - m_ptStart.GetX();
    const double dy1 = m_ptEnd.GetY() - m_ptStart.GetY();
    const double dx2 = other.m_ptEnd.GetX() - other.m_ptStart.GetX();
    const double dy2 = other.m_ptEnd.GetY() - other.m_ptStart.GetY();
    // atan2 takes the cross and dot products and yields -pi to pi; adding pi moves that to 0 to 2
    // pi. This line along (0, 1) and the other along (1, 0) give pi / 2 + pi, or 270 degrees.
    const double angle = std::atan2(dy1 * dx2 - dx1 * dy2, dx2 * dx1 + dy1 * dy2) + double(kPi);
    return static_cast<float>(inRadians ? angle : angle * 180.0 / double(kPi));
}

UPoint ULine::GetVLineCrossPoint(int16_t x, const ULine& line)
{
    const int lx1 = line.m_ptStart.GetX();
    const int ly1 = line.m_ptStart.GetY();
    // Two vertical lines have no single crossing and no slope to divide for, so the point midway
    // between them is returned.
    if (lx1 == line.m_ptEnd.GetX())
        return UPoint(Wrap((lx1 + x) / 2), Wrap((ly1 + line.m_ptEnd.GetY()) / 2));
    const float slope = float(line.m_ptEnd.GetY() - ly1) / float(line.m_ptEnd.GetX() - lx1);
    return UPoint(x, Wrap(int(slope * float(x - lx1) + float(ly1) + 0.5f)));
}

UPoint ULine::GetCrossPoint(const ULine& other)
{
    const int x1 = m_ptStart.GetX(), y1 = m_ptStart.GetY();
    const int x2 = m_ptEnd.GetX(), y2 = m_ptEnd.GetY();
    const int ox1 = other.m_ptStart.GetX(), oy1 = other.m_ptStart.GetY();
    const int ox2 = other.m_ptEnd.GetX(), oy2 = other.m_ptEnd.GetY();
    // Vertical lines are sorted out first because the slopes below divide by the x difference.
    if (x1 == x2)
        return GetVLineCrossPoint(m_ptStart.GetX(), other);
    if (ox1 == ox2)
        return GetVLineCrossPoint(other.m_ptStart.GetX(), *this);
    const float k1 = float(y2 - y1) / float(x2 - x1);
    const float k2 = float(oy2 - oy1) / float(ox2 - ox1);
    // Nearly equal slopes would make the divisor k1 - k2 vanish.
    if (std::fabs(k1 - k2) < 0.001f)
    {
        const UPoint a = other.GetMidpoint();
        const UPoint b = GetMidpoint();
        return UPoint(Wrap((a.GetX() + b.GetX()) / 2), Wrap((a.GetY() + b.GetY()) / 2));
    }
    // Both line equations set equal and solved for x. (0, 0)-(4, 4) and (0, 4)-(4, 0) have slopes
    // 1 and -1, so x = 4 / 2 = 2, and y follows from this line as 2.
    const float x = (float(oy1 - y1) + float(x1) * k1 - float(ox1) * k2) / (k1 - k2);
    return UPoint(Wrap(int(x + 0.5f)), Wrap(int((x - float(x1)) * k1 + float(y1) + 0.5f)));
}

float ULine::ScanRatio()
{
    const int16_t adx = Wrap(std::abs(m_ptEnd.GetX() - m_ptStart.GetX()));
    const int16_t ady = Wrap(std::abs(m_ptEnd.GetY() - m_ptStart.GetY()));
    const float dx = adx;
    const float dy = ady;
    // The longer axis distance over the true length: (0, 0)-(3, 4) gives 4 / 5 = 0.8.
    return float(adx > ady ? adx : ady) / std::sqrt(dx * dx + dy * dy);
}

void ULine::ScanConvert()
{
    if (m_bAntialias)
    {
        ULineAntialiasScanConvertStrategy strategy(this);
        strategy.DoScanConvert();
        return;
    }
    ULineUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}

void ULine::GetPoints(int16_t*& points, int& count)
{
    // The plain walk emits one pixel per step of the longer axis, plus the first one: (0, 0)-(3,
    // 1) gives 4 points.
    const int n = std::max(std::abs(m_ptEnd.GetX() - m_ptStart.GetX()), std::abs(m_ptEnd.GetY() - m_ptStart.GetY())) + 1;
    ZUF_ASSERT(n >= 0);
    count = n;
    // Pointers handed out by an earlier call end here.
    FreePoints();
    m_pPoints = new int16_t[2 * n + 1];
    ZUF_ASSERT(m_pPoints);
    UIntArrayExport out(m_pPoints);
    UPointExport* receiver = m_pExport;
    UPointFilter* filter = m_pFilter;
    const bool antialias = m_bAntialias;
    // The local receiver stands in only for this call. Without a filter and with antialiasing off,
    // the point count matches n, for which the buffer was sized.
    m_pExport = &out;
    m_pFilter = nullptr;
    m_bAntialias = false;
    ScanConvert();
    // The receiver must be put back before returning, since out lives on this stack frame.
    m_pExport = receiver;
    m_pFilter = filter;
    m_bAntialias = antialias;
    points = m_pPoints;
}
