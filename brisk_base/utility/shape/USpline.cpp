/*
 * Turns control points into a smooth cubic spline and derives its outline, fill, area and
 * perimeter. Each added point rebuilds the curve: x and y are splined separately over the chord
 * lengths between points, then sampled into m_curveX and m_curveY. Everything else reads those
 * samples, not the control points. The fill buffer belongs to the spline and is dropped whenever
 * the curve changes.
 */
#include "USpline.h"

#include "UException.h"
#include "UFillLines.h"
#include "UPointExport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Samples per pixel of chord: dense enough that the polygon of samples
// differs from the curve by far less than a pixel.
constexpr double kSamplesPerPixel = 2.0;

// Solves the tridiagonal system a[i] x[i-1] + b[i] x[i] + c[i] x[i+1] = r[i].
std::vector<double> SolveTridiagonal(const std::vector<double>& a, std::vector<double> b, const std::vector<double>& c,
                                     std::vector<double> r)
{
    // Forward elimination, then back substitution; b and r are taken by value because they are
    // overwritten. There is no pivoting, which works here because each diagonal term 2(h0 + h1)
    // outweighs its neighbours. a[0] and c[n-1] are never read, which lets SolveCyclic keep its
    // corner terms there. The system needs at least one row.
    const size_t n = b.size();
    for (size_t i = 1; i < n; ++i)
    {
        const double m = a[i] / b[i - 1];
        b[i] -= m * c[i - 1];
        r[i] -= m * r[i - 1];
    }
    std::vector<double> x(n);
    x[n - 1] = r[n - 1] / b[n - 1];
    for (size_t i = n - 1; i-- > 0;)
        x[i] = (r[i] - c[i] * x[i + 1]) / b[i];
    return x;
}

// The same system with the corner terms a[0] (row 0, last column) and
// c[n-1] (last row, column 0) of a periodic spline, by Sherman-Morrison.
std::vector<double> SolveCyclic(const std::vector<double>& a, const std::vector<double>& b,
                                const std::vector<double>& c, const std::vector<double>& r)
{
    const size_t n = b.size();
    const double alpha = c[n - 1];
    const double beta = a[0];
    // The negative sign makes both changed diagonal terms grow: bb[0] becomes 2 b[0] and bb[n-1]
    // gains alpha * beta / b[0], so no pivot is weakened.
    const double gamma = -b[0];
    std::vector<double> bb(b);
    bb[0] = b[0] - gamma;
    bb[n - 1] = b[n - 1] - alpha * beta / gamma;
    const std::vector<double> x = SolveTridiagonal(a, bb, c, r);
    std::vector<double> u(n, 0.0);
    u[0] = gamma;
    u[n - 1] = alpha;
    const std::vector<double> z = SolveTridiagonal(a, bb, c, u);
    const double fact = (x[0] + beta * x[n - 1] / gamma) / (1.0 + z[0] + beta * z[n - 1] / gamma);
    std::vector<double> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = x[i] - fact * z[i];
    return out;
}

// Second derivatives of the spline of values y over knot gaps h.
std::vector<double> SecondDerivatives(const std::vector<double>& y, const std::vector<double>& h, bool closed)
{
    // A closed curve wraps its neighbours round, while an open one has zero second derivative at
    // both ends, and with fewer than three points is a straight line. Values 0, 1, 0 over gaps of
    // 1 give one equation, 4m = -12, hence 0, -3, 0.
    const size_t n = y.size();
    if (closed)
    {
        std::vector<double> a(n), b(n), c(n), r(n);
        for (size_t i = 0; i < n; ++i)
        {
            const size_t prev = (i + n - 1) % n;
            const size_t next = (i + 1) % n;
            a[i] = h[prev];
            b[i] = 2.0 * (h[prev] + h[i]);
            c[i] = h[i];
            r[i] = 6.0 * ((y[next] - y[i]) / h[i] - (y[i] - y[prev]) / h[prev]);
        }
        return SolveCyclic(a, b, c, r);
    }
    std::vector<double> m(n, 0.0);
    if (n < 3)
        return m;
    const size_t k = n - 2;
    std::vector<double> a(k), b(k), c(k), r(k);
    for (size_t j = 0; j < k; ++j)
    {
        const size_t i = j + 1;
        a[j] = h[i - 1];
        b[j] = 2.0 * (h[i - 1] + h[i]);
        c[j] = h[i];
        r[j] = 6.0 * ((y[i + 1] - y[i]) / h[i] - (y[i] - y[i - 1]) / h[i - 1]);
    }
    const std::vector<double> inner = SolveTridiagonal(a, b, c, r);
    std::copy(inner.begin(), inner.end(), m.begin() + 1);
    return m;
}

// Value of the cubic at distance s into a gap of length h; s = 0 gives y0 and s = h gives y1. With
// y 0 to 1, m 0 to -3 and h = 1, s = 0.5 gives -0.0625 + 0.75 = 0.6875.
double Evaluate(double y0, double y1, double m0, double m1, double h, double s)
{
    const double t = h - s;
    return m0 * t * t * t / (6.0 * h) + m1 * s * s * s / (6.0 * h) + (y0 / h - m0 * h / 6.0) * t +
           (y1 / h - m1 * h / 6.0) * s;
}

int16_t Clamp16(double v)
{
    // Converting a double outside the int16_t range is undefined, so the value is limited first.
    return static_cast<int16_t>(std::clamp(v, double(INT16_MIN), double(INT16_MAX)));
}
} // namespace

USpline::USpline(int n_ctrl_points_limit, bool closed) : m_nCtrlPointsLimits(n_ctrl_points_limit), m_bClosed(closed)
{
    ZUF_ASSERT(n_ctrl_points_limit > 3);
}

USpline::~USpline()
{
    ClearFillLine();
}

// Returns the new number of points, or -1 when the limit is reached. The whole curve is rebuilt,
// since one new point alters the second derivatives everywhere.
int USpline::AddVetex(UPoint point)
{
    ZUF_ASSERT(m_nCtrlPtsNum < m_nCtrlPointsLimits);
    if (m_nCtrlPtsNum >= m_nCtrlPointsLimits)
        return -1;
    m_ctrlPts.push_back(point);
    ++m_nCtrlPtsNum;
    Regenerate();
    return m_nCtrlPtsNum;
}

void USpline::Regenerate()
{
    ClearFillLine();
    m_curveX.clear();
    m_curveY.clear();
    m_bCurveClosed = false;

    // A repeated point would make a knot gap of 0.
    std::vector<double> x, y;
    for (const UPoint& p : m_ctrlPts)
    {
        if (!x.empty() && x.back() == p.GetX() && y.back() == p.GetY())
            continue;
        x.push_back(p.GetX());
        y.push_back(p.GetY());
    }
    // The closing gap must not be 0 either. One removal is enough, because the loop above left no
    // equal neighbours.
    if (m_bClosed && x.size() > 1 && x.front() == x.back() && y.front() == y.back())
    {
        x.pop_back();
        y.pop_back();
    }
    const size_t n = x.size();
    if (n == 1)
    {
        m_curveX = x;
        m_curveY = y;
        return;
    }
    if (n == 0)
        return;
    // A closed curve needs three distinct points to enclose anything.
    const bool closed = m_bClosed && n >= 3;
    // Kept apart from m_bClosed: a spline meant to be closed is treated as open while it has only
    // two distinct points.
    m_bCurveClosed = closed;
    const size_t gaps = closed ? n : n - 1;
    // An open curve has n - 1 gaps; its last entry keeps the filler 1.0 and is not read.
    std::vector<double> h(n, 1.0);
    for (size_t i = 0; i < gaps; ++i)
    {
        const size_t next = (i + 1) % n;
        h[i] = std::hypot(x[next] - x[i], y[next] - y[i]);
    }
    const std::vector<double> mx = SecondDerivatives(x, h, closed);
    const std::vector<double> my = SecondDerivatives(y, h, closed);
    for (size_t i = 0; i < gaps; ++i)
    {
        const size_t next = (i + 1) % n;
        // A gap of 2.6 pixels gives ceil(5.2) = 6 steps. The sample at the gap's end is left out,
        // as the next gap starts with it; an open curve therefore needs its last point added after
        // the loop.
        const int steps = std::max(1, int(std::ceil(h[i] * kSamplesPerPixel)));
        for (int k = 0; k < steps; ++k)
        {
            const double s = h[i] * k / steps;
            m_curveX.push_back(Evaluate(x[i], x[next], mx[i], mx[next], h[i], s));
            m_curveY.push_back(Evaluate(y[i], y[next], my[i], my[next], h[i], s));
        }
    }
    if (!closed)
    {
        m_curveX.push_back(x.back());
        m_curveY.push_back(y.back());
    }
}

void USpline::ScanConvert()
{
    if (!HasExport() || m_curveX.empty())
        return;
    const size_t n = m_curveX.size();
    const bool wrap = m_bCurveClosed;
    int16_t lastX = Clamp16(std::lround(m_curveX[0]));
    int16_t lastY = Clamp16(std::lround(m_curveY[0]));
    const int16_t firstX = lastX;
    const int16_t firstY = lastY;
    Export(lastX, lastY);
    // Bresenham steps between the rounded samples keep the outline
    // 8-connected; the start pixel is not delivered twice when it closes.
    auto stepTo = [&](int16_t tx, int16_t ty, bool closing) {
        // From (0,0) to (3,1) this delivers (1,0), (2,1), (3,1): the starting pixel was already
        // exported by the previous step. Samples that round to the same pixel deliver nothing.
        int dx = std::abs(tx - lastX), dy = -std::abs(ty - lastY);
        const int sx = lastX < tx ? 1 : -1, sy = lastY < ty ? 1 : -1;
        int err = dx + dy;
        int cx = lastX, cy = lastY;
        while (cx != tx || cy != ty)
        {
            const int e2 = 2 * err;
            if (e2 >= dy)
            {
                err += dy;
                cx += sx;
            }
            if (e2 <= dx)
            {
                err += dx;
                cy += sy;
            }
            if (closing && cx == tx && cy == ty)
                break;
            Export(int16_t(cx), int16_t(cy));
        }
        lastX = tx;
        lastY = ty;
    };
    for (size_t i = 1; i < n; ++i)
        stepTo(Clamp16(std::lround(m_curveX[i])), Clamp16(std::lround(m_curveY[i])), false);
    if (wrap)
        stepTo(firstX, firstY, true);
}

// Overwrites m_pFillLine without freeing it, so a caller that stores must call ClearFillLine
// first. With no runs the buffer stays as it was.
void USpline::Fill(bool store, uint64_t& pixels)
{
    const zuf_fill::FillLines runs = zuf_fill::PolygonCentreLines(m_curveX, m_curveY);
    pixels = zuf_fill::LinePixelCount(runs);
    if (store && !runs.empty())
    {
        m_pFillLine = new int16_t[runs.size()];
        std::copy(runs.begin(), runs.end(), m_pFillLine);
        m_nFillCount = int(runs.size());
    }
}

// The returned array still belongs to the spline: it lasts until the next call here, the next
// added point or destruction, and the caller must not delete it. The count is in int16_t elements;
// an empty fill gives null and 0.
void USpline::GetFillLine(int16_t*& lines, int& count)
{
    ClearFillLine();
    uint64_t pixels = 0;
    Fill(true, pixels);
    lines = m_pFillLine;
    count = m_nFillCount;
}

void USpline::ClearFillLine()
{
    delete[] m_pFillLine;
    m_pFillLine = nullptr;
    m_nFillCount = 0;
}

// Counts pixels without storing runs, so an array handed out by GetFillLine stays valid.
unsigned int USpline::GetArea()
{
    uint64_t pixels = 0;
    Fill(false, pixels);
    return unsigned(std::min<uint64_t>(pixels, UINT32_MAX));
}

// Sums the straight pieces between samples. Two points 10 pixels apart give 10 even when the
// spline was asked to be closed, since the way back counts only for a truly closed curve.
unsigned int USpline::GetPerimeter() const
{
    const size_t n = m_curveX.size();
    if (n < 2)
        return 0;
    double length = 0.0;
    for (size_t i = 1; i < n; ++i)
        length += std::hypot(m_curveX[i] - m_curveX[i - 1], m_curveY[i] - m_curveY[i - 1]);
    if (m_bCurveClosed)
        length += std::hypot(m_curveX[0] - m_curveX[n - 1], m_curveY[0] - m_curveY[n - 1]);
    return unsigned(std::lround(std::min(length, double(UINT32_MAX))));
}
