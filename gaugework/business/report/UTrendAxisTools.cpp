#include "UTrendAxisTools.h"

#include "UException.h"

#include <algorithm>
#include <cmath>

void UTrendAxisTools::SearchStep(double d_range, float& f_step, int32_t& n_power, int32_t& n_count, const char* sz_file)
{
    if (!(d_range > 0.0) || !std::isfinite(d_range))
    {
        UException::Assert("false", "", sz_file, __LINE__);
        return;
    }
    const int32_t n_exponent = static_cast<int32_t>(std::floor(std::log10(d_range)));
    for (int32_t n_candidate = n_exponent - 1; n_candidate <= n_exponent; ++n_candidate)
    {
        for (const double d_multiplier : {1.0, 2.0, 5.0})
        {
            const double d_step = d_multiplier * std::pow(10.0, n_candidate);
            n_count = static_cast<int32_t>(std::ceil(d_range / d_step));
            if (n_count < 3)
            {
                UException::Assert("yStepNum >= 3", "", sz_file, __LINE__);
                continue;
            }
            if (n_count <= 7)
            {
                f_step = static_cast<float>(d_step);
                n_power = n_candidate;
                return;
            }
        }
    }
    UException::Assert("false", "", sz_file, __LINE__);
}

void UTrendAxisTools::FitValueAxis(double& d_max, double& d_min, float& f_step, int32_t& n_power, int32_t& n_count,
                                   double& d_start, const char* sz_file)
{
    if (std::fabs(d_max - d_min) <= 1e-10)
    {
        d_min = static_cast<int>(d_min) - 1;
        d_max = static_cast<int>(d_max) + 1;
    }
    SearchStep(d_max - d_min, f_step, n_power, n_count, sz_file);
    const double d_power = std::pow(10.0, n_power);
    d_max = static_cast<int>(std::ceil(d_max / d_power)) * d_power;
    d_min = static_cast<int>(std::floor(d_min / d_power)) * d_power;
    SearchStep(d_max - d_min, f_step, n_power, n_count, sz_file);
    d_max = n_count * f_step + d_min;
    d_start = std::max(0.0, d_min - f_step);
    n_count += 2;
}

short UTrendAxisTools::IntegerDigits(double d_value)
{
    short n_digits = 0;
    while (d_value > 0.999999)
    {
        d_value /= 10.0;
        ++n_digits;
    }
    return n_digits;
}
