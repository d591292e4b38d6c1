#pragma once

#include <cstdint>
#include <vector>

namespace finegrain
{
struct CurvePoint
{
    double x;
    double y;
};

// End conditions of the spline: type 1 fixes the first derivative at the
// ends to d0 and d1; type 2 gives natural ends (no curvature), ignoring them.
struct SplineBoundary
{
    double d0;
    double d1;
    int32_t type;
};

// Solves lambda_i m_(i-1) + 2 m_i + mu_i m_(i+1) = r_i (Thomas algorithm, no
// pivoting; the system is diagonally dominant).
std::vector<double> SolveTridiagonal(const std::vector<double>& lambda, const std::vector<double>& mu,
                                     const std::vector<double>& r);

// Evaluates the cubic Hermite pieces through the points with slopes m at
// every integer abscissa; segment i covers round(x_i) .. round(x_(i+1)) - 1,
// the last one also round(x_last).
std::vector<CurvePoint> EvalHermiteSpline(const std::vector<CurvePoint>& points, const std::vector<double>& slopes);

// Resamples a curve (x increasing) at every integer abscissa through a cubic
// spline. Fewer than two points, or an unknown boundary type, give an empty
// curve.
std::vector<CurvePoint> ResampleCubicSpline(const std::vector<CurvePoint>& points, const SplineBoundary& boundary);
} // namespace finegrain
