/*
 * Resamples a curve at whole-number x through a cubic spline. ResampleCubicSpline sets up a
 * tridiagonal system whose unknowns are the slopes at the points, SolveTridiagonal solves it, and
 * EvalHermiteSpline draws each cubic piece from its two end points and their slopes. The x values
 * must strictly increase, because the interval lengths are divisors.
 */
#include "UCubicSpline.h"

#include <cmath>

namespace finegrain
{
std::vector<double> SolveTridiagonal(const std::vector<double>& lambda, const std::vector<double>& mu,
                                     const std::vector<double>& r)
{
    const size_t n = r.size();
    std::vector<double> c(n), e(n), m(n);
    if (n == 0)
        return m;
    c[0] = mu[0] / 2.0;
    e[0] = r[0] / 2.0;
    for (size_t i = 1; i < n; ++i)
    {
        // As long as lambda and mu of a row are non-negative and add up to at most 1, c stays at
        // or below 0.5 and q at or above 1.5, so no pivot comes near zero.
        const double q = 2.0 - lambda[i] * c[i - 1];
        c[i] = mu[i] / q;
        e[i] = (r[i] - lambda[i] * e[i - 1]) / q;
    }
    m[n - 1] = e[n - 1];
    for (size_t i = n - 1; i-- > 0;)
        m[i] = e[i] - c[i] * m[i + 1];
    return m;
}

std::vector<CurvePoint> EvalHermiteSpline(const std::vector<CurvePoint>& points, const std::vector<double>& slopes)
{
    std::vector<CurvePoint> out;
    const size_t n = points.size();
    if (n < 2)
        return out;
    for (size_t i = 0; i + 1 < n; ++i)
    {
        const CurvePoint& p0 = points[i];
        const CurvePoint& p1 = points[i + 1];
        const double h = p1.x - p0.x;
        const double first = std::round(p0.x);
        // Stopping one short keeps a shared point from appearing twice: x = 0, 2.4, 5 gives 0..1
        // and then 2..5, where 2 lies slightly before its own piece.
        const double last = i + 2 == n ? std::round(p1.x) : std::round(p1.x) - 1.0;
        for (double j = first; j <= last; j += 1.0)
        {
            const double t0 = (j - p0.x) / h;
            const double t1 = (p1.x - j) / h;
            const double y = (1.0 + 2.0 * t0) * t1 * t1 * p0.y + (1.0 + 2.0 * t1) * t0 * t0 * p1.y +
                             (j - p0.x) * t1 * t1 * slopes[i] + (j - p1.x) * t0 * t0 * slopes[i + 1];
            out.push_back({j, y});
        }
    }
    return out;
}

std::vector<CurvePoint> ResampleCubicSpline(const std::vector<CurvePoint>& points, const SplineBoundary& boundary)
{
    const size_t n = points.size();
    if (n < 2 || (boundary.type != 1 && boundary.type != 2))
        return {};
    std::vector<double> h(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        h[i] = points[i + 1].x - points[i].x;

    std::vector<double> lambda(n, 0.0), mu(n, 0.0), r(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i)
    {
        // The shorter interval weighs more: lengths 1 and 3 give mu 0.25 and lambda 0.75.
        mu[i] = h[i - 1] / (h[i - 1] + h[i]);
        lambda[i] = 1.0 - mu[i];
        r[i] = 3.0 * (lambda[i] * (points[i].y - points[i - 1].y) / h[i - 1] +
                      mu[i] * (points[i + 1].y - points[i].y) / h[i]);
    }
    if (boundary.type == 1)
    {
        mu[0] = 0.0;
        r[0] = 2.0 * boundary.d0;
        lambda[n - 1] = 0.0;
        r[n - 1] = 2.0 * boundary.d1;
    }
    else
    {
        mu[0] = 1.0;
        r[0] = 3.0 * (points[1].y - points[0].y) / h[0];
        lambda[n - 1] = 1.0;
        r[n - 1] = 3.0 * (points[n - 1].y - points[n - 2].y) / h[n - 2];
    }
    return EvalHermiteSpline(points, SolveTridiagonal(lambda, mu, r));
}
} // namespace finegrain
