#include "UMath.h"

#include "UException.h"

#include <cmath>

namespace
{
constexpr double kB = 1.27323954;  // 4 / pi
constexpr double kC = 0.405284735; // 4 / pi^2
// The assertion text names the constant as the class spells it.
constexpr double PI = UMath::PI;

double IntoHalfTurn(double radian)
{
    if (radian < -PI)
        radian += UMath::DOUBLE_PI;
    else if (radian > PI)
        radian -= UMath::DOUBLE_PI;
    ZUF_ASSERT(radian >=-PI && radian <= PI);
    return radian;
}
} // namespace

double UMath::Parabola(double x)
{
    return kB * x - kC * x * std::fabs(x);
}

double UMath::Sin(double x)
{
    return Parabola(IntoHalfTurn(x));
}

double UMath::Cos(double x)
{
    return Sin(x + HALF_PI);
}

double UMath::SinHighPrecision(double x)
{
    const double y = Parabola(IntoHalfTurn(x));
    return 0.225 * (y * std::fabs(y) - y) + y;
}

double UMath::CosHighPrecision(double x)
{
    return SinHighPrecision(x + HALF_PI);
}
