/*
 * Keeps an ellipse as two axis lines plus the sine and cosine of the first axis, and offers the
 * integer steps for drawing and filling it. ScatterEllipse gives the points of one quadrant of an
 * upright ellipse, and Place turns and shifts a point to its position on the screen. GetFillLine
 * runs ScanConvert into a buffer of its own and reduces the outline to one span per row.
 */
#include "UBaseEllipse.h"

#include "UException.h"
#include "UPtArrayExport.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// Rounded half away from zero; values beyond 32 bits give the smallest
// 32-bit value, as the decision variables have always been kept.
int64_t RoundDecision(double v)
{
    const double r = std::round(v);
    // Written as a negated range test so that a NaN, which fails both comparisons, also gives the
    // smallest value.
    if (!(r >= double(INT32_MIN) && r <= double(INT32_MAX)))
        return INT32_MIN;
    return static_cast<int64_t>(r);
}
} // namespace

UBaseEllipse::UBaseEllipse(const ULine& a, const ULine& b)
{
    SetEllipse(a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd());
}

UBaseEllipse::UBaseEllipse(const UPoint& a1, const UPoint& a2, const UPoint& b1, const UPoint& b2)
{
    SetEllipse(a1, a2, b1, b2);
}

// The span buffer is not copied: each ellipse deletes its own, and a shared pointer would be
// deleted twice.
UBaseEllipse::UBaseEllipse(const UBaseEllipse& other)
    : UShape(other), m_lineA(other.m_lineA), m_lineB(other.m_lineB), m_fSin(other.m_fSin), m_fCos(other.m_fCos)
{
}

UBaseEllipse::~UBaseEllipse()
{
    ClearFillLine();
}

// Takes over the antialias flag and the geometry; filter, receiver and span buffer of the target
// are not touched here.
UBaseEllipse& UBaseEllipse::operator=(const UBaseEllipse& other)
{
    if (this != &other)
    {
        m_bAntialias = other.m_bAntialias;
        m_lineA = other.m_lineA;
        m_lineB = other.m_lineB;
        m_fSin = other.m_fSin;
        m_fCos = other.m_fCos;
    }
    return *this;
}

// Only the first axis sets the direction. From (0,0) to (30,40) k is 4/3, the cosine 0.6 and the
// sine 0.8; to (-30,-40) both turn negative. A vertical axis is handled apart, as k would divide
// by zero.
void UBaseEllipse::SetEllipse(const UPoint& a1, const UPoint& a2, const UPoint& b1, const UPoint& b2)
{
    m_lineA = ULine(a1, a2);
    m_lineB = ULine(b1, b2);
    if (a1.GetX() == a2.GetX())
    {
        m_fCos = 0.0f;
        m_fSin = 1.0f;
        return;
    }
    const int16_t dx = static_cast<int16_t>(a2.GetX() - a1.GetX());
    const float k = float(a2.GetY() - a1.GetY()) / float(a2.GetX() - a1.GetX());
    m_fCos = 1.0f / std::sqrt(k * k + 1.0f);
    if (dx < 0)
        m_fCos = -m_fCos;
    m_fSin = m_fCos * k;
}

void UBaseEllipse::SetA(const ULine& a)
{
    if (a == m_lineA)
        return;
    // With the other axis still empty the line is only stored; setting that axis later goes
    // through SetEllipse, which works out the direction.
    if (m_lineB.IsEmpty())
        m_lineA = a;
    else
        SetEllipse(a.GetStart(), a.GetEnd(), m_lineB.GetStart(), m_lineB.GetEnd());
}

void UBaseEllipse::SetB(const ULine& b)
{
    if (b == m_lineB)
        return;
    if (m_lineA.IsEmpty())
        m_lineB = b;
    else
        SetEllipse(m_lineA.GetStart(), m_lineA.GetEnd(), b.GetStart(), b.GetEnd());
}

uint32_t UBaseEllipse::Area() const
{
    return static_cast<uint32_t>(3.1415925f / 4 * ALength() * BLength());
}

UBaseEllipse& UBaseEllipse::operator+=(const UPoint& offset)
{
    m_lineA += offset;
    m_lineB += offset;
    return *this;
}

void UBaseEllipse::ClearFillLine()
{
    delete[] m_pFillLine;
    m_pFillLine = nullptr;
}

int UBaseEllipse::CompareTwoPts(const void* a, const void* b)
{
    const UPoint& p = *static_cast<const UPoint*>(a);
    const UPoint& q = *static_cast<const UPoint*>(b);
    if (p.GetY() != q.GetY())
        return p.GetY() < q.GetY() ? -1 : 1;
    return p.GetX() < q.GetX() ? -1 : 1;
}

// Returns three values per row: left, right, y. count is the number of values, not rows, so rows
// 10 to 12 give 9. The buffer stays owned by the ellipse and is replaced by a later call. An
// outline without points gives null and 0.
void UBaseEllipse::GetFillLine(int16_t*& lines, int& count)
{
    lines = nullptr;
    count = 0;

    // The outline has 4k + 4 points with 4k at most the perimeter plus 50:
    // room for the four axis ends on top. A pen wider than a pixel
    // multiplies the points; what does not fit is dropped (and reported).
    const int32_t capacity = int32_t(Perimeter()) + 54;
    std::unique_ptr<UPoint[]> points(new UPoint[size_t(capacity)]());
    UPtArrayExport collect(points.get(), capacity);
    // The receiver is swapped so that ScanConvert fills the buffer, and put back afterwards.
    UPointExport* previous = m_pExport;
    m_pExport = &collect;
    collect.Start();
    ScanConvert();
    collect.Finish();
    m_pExport = previous;
    const int32_t n = collect.Count();
    if (n == 0)
        return;

    // CompareTwoPts's row-major order, written out so that the sort (the
    // fill's largest cost) compares inline.
    std::sort(points.get(), points.get() + n, [](const UPoint& a, const UPoint& b) {
        return a.GetY() != b.GetY() ? a.GetY() < b.GetY() : a.GetX() < b.GetX();
    });
    const int minY = points[0].GetY();
    const int maxY = points[n - 1].GetY();
    const int rows = maxY - minY + 1;
    ClearFillLine();
    // Zeroed, so a row without points has width 0 and is filled from above by the last loop.
    m_pFillLine = new int16_t[size_t(3 * rows)]();
    // Sorted row-major, a row's first point is its leftmost and its last
    // its rightmost.
    for (int32_t i = 0; i < n;)
    {
        const int16_t y = points[i].GetY();
        const int16_t left = points[i].GetX();
        while (i + 1 < n && points[i + 1].GetY() == y)
            ++i;
        const int index = 3 * (y - minY);
        m_pFillLine[index] = left;
        m_pFillLine[index + 1] = points[i].GetX();
        m_pFillLine[index + 2] = y;
        ++i;
    }
    // Near the top and bottom of the outline, and where a dash pattern left
    // a row out, the row's own pixels do not span the interior: such a row
    // repeats the span above it.
    if (rows >= 3)
        for (int row = 1; row < rows; ++row)
        {
            int16_t* span = m_pFillLine + 3 * row;
            // Rows go from top to bottom, so a repeated span can be passed on through several
            // narrow rows.
            if (std::abs(span[1] - span[0]) < 10)
            {
                span[0] = span[-3];
                span[1] = span[-2];
                span[2] = int16_t(minY + row);
            }
        }
    lines = m_pFillLine;
    count = 3 * rows;
}

// The inverse of the turn in Place: outB is the part along the direction (c, s), outA the part
// across it. Either output may be null.
void UBaseEllipse::RotateCoordinate(float x, float y, float c, float s, float* outA, float* outB)
{
    if (outA)
        *outA = y * c - x * s;
    if (outB)
        *outB = x * c + y * s;
}

// Rounds once, after the centre is added. With cosine 0.6, sine 0.8 and centre (10,10), the point
// (5,0) lands on (13,14).
UPoint UBaseEllipse::Place(double x, double y, const UPoint& centre) const
{
    const double px = m_fCos * x - m_fSin * y + centre.GetX();
    const double py = m_fSin * x + m_fCos * y + centre.GetY();
    return UPoint(static_cast<int16_t>(std::lround(px)), static_cast<int16_t>(std::lround(py)));
}

// Midpoint steps, first along x while the curve is flat, then along y. The axis ends (0, ry) and
// (rx, 0) are left out. Radii 4 and 3 give (1,3), (2,3), (3,2), (4,1) before the signs of the
// quadrant are applied.
int UBaseEllipse::ScatterEllipse(int rx, int ry, QUADRANT_ENUM quadrant, UPoint* points, int capacity)
{
    const int64_t A = int64_t(rx) * rx;
    const int64_t B = int64_t(ry) * ry;
    int nCountOfPnt = 0;
    const int ncount = capacity;
    const int sx = (quadrant == QUADRANT_SECOND || quadrant == QUADRANT_THIRD) ? -1 : 1;
    const int sy = (quadrant == QUADRANT_THIRD || quadrant == QUADRANT_FOURTH) ? -1 : 1;
    bool full = false;
    auto store = [&](int64_t x, int64_t y) {
        if (nCountOfPnt >= ncount)
        {
            full = true;
            return;
        }
        points[nCountOfPnt++] = UPoint(int16_t(sx * x), int16_t(sy * y));
    };

    int64_t x = 0;
    int64_t y = ry;
    int64_t tx = 0;
    int64_t ty = 2 * A * ry;
    int64_t p = RoundDecision(double(B) - double(A) * ry + double(A) / 4);
    int64_t q = 0;
    for (;;)
    {
        // Worked out before the exit test, so that the second loop starts with the value for the
        // point where the first one stops.
        q = RoundDecision((x + 0.5) * (x + 0.5) * double(B) + double(y - 1) * double(y - 1) * double(A) -
                          double(A) * double(B));
        if (tx >= ty || nCountOfPnt >= ncount)
            break;
        ++x;
        const bool stepY = p >= 0;
        if (stepY)
            --y;
        store(x, y);
        p += 3 * B + tx;
        if (stepY)
        {
            p += 2 * A - ty;
            ty -= 2 * A;
        }
        tx += 2 * B;
    }
    while (y > 1 && !full)
    {
        if (nCountOfPnt >= ncount)
        {
            full = true;
            break;
        }
        const bool stepX = q <= 0;
        if (stepX)
            ++x;
        store(x, y - 1);
        // Uses tx and ty from before this step, so it has to come ahead of their updates.
        int64_t next = q + 3 * A - ty;
        if (stepX)
            next += tx + 2 * B;
        ty -= 2 * A;
        --y;
        if (stepX)
            tx += 2 * B;
        q = next;
    }
    // A buffer filled exactly by a finished walk passes; the assert fails when points were still
    // to come.
    if (full || (nCountOfPnt >= ncount && (tx < ty || y > 1)))
        ZUF_ASSERT(nCountOfPnt < ncount);
    return nCountOfPnt;
}
