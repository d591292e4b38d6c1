#pragma once

#include "ZufBaseExport.h"

// A fast sine and cosine for the painters: a parabola through the sine's
// zeros and peaks, good to about 0.06, much cheaper than the library call.
class ZUF_BASE_EXPORT UMath
{
public:
    static constexpr double PI = 3.141592653589793;
    static constexpr double HALF_PI = 1.5707963267948966;
    static constexpr double DOUBLE_PI = 6.283185307179586;

    // x is brought into -PI..PI by one turn at most; a value still outside
    // is reported and used as it is.
    static double Sin(double x);
    static double Cos(double x);

private:
    static double SinHighPrecision(double x);
    static double CosHighPrecision(double x);
    static double Parabola(double x);
};
