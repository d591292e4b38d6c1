/*
 * Computes the tick steps, scales, ranges and labels of trend graph axes. The functions keep no
 * state and hand results back through reference parameters, so values the caller set beforehand
 * survive wherever a function leaves an output alone. The value axis is fitted by searching a
 * step, rounding the ends and searching again. Pixel positions are measured up from the bottom of
 * the axis area.
 */
#include "UTrendAxisTools.h"

#include "UException.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <cmath>

void UTrendAxisTools::SearchStep(double d_range, float& f_step, int32_t& n_power, int32_t& n_count, const char* sz_file)
{
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(d_range > 0.0) || !std::isfinite(d_range))
    {
        UException::Assert("false", "", sz_file, __LINE__);
        return;
    }
    const int32_t n_exponent = static_cast<int32_t>(std::floor(std::log10(d_range)));
    // Steps are tried from small to large, so the finest one that fits wins. A span of 37 has
    // exponent 1: steps 1, 2 and 5 give 37, 19 and 8 counts, then step 10 gives 4 and is taken
    // with power 1.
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

// Ends 23 and 60 give step 10, become 20 and 60, and the second search again finds 4 steps; the
// start is 10 and the count 6.
void UTrendAxisTools::FitValueAxis(double& d_max, double& d_min, float& f_step, int32_t& n_power, int32_t& n_count,
                                   double& d_start, const char* sz_file)
{
    // Equal ends would leave a span of 0, which has no step; two ends of 5 become 4 and 6.
    if (std::fabs(d_max - d_min) <= 1e-10)
    {
        d_min = static_cast<int>(d_min) - 1;
        d_max = static_cast<int>(d_max) + 1;
    }
    SearchStep(d_max - d_min, f_step, n_power, n_count, sz_file);
    const double d_power = std::pow(10.0, n_power);
    // The ends are rounded to the power of ten, not to the step, which may be 2 or 5 times as
    // large.
    d_max = static_cast<int>(std::ceil(d_max / d_power)) * d_power;
    d_min = static_cast<int>(std::floor(d_min / d_power)) * d_power;
    // Rounding may have widened the span, so the earlier step and count may no longer fit.
    SearchStep(d_max - d_min, f_step, n_power, n_count, sz_file);
    // The count was rounded up, so the top may rise: 0 to 13 with step 2 has 7 steps and ends at
    // 14.
    d_max = n_count * f_step + d_min;
    d_start = std::max(0.0, d_min - f_step);
    n_count += 2;
}

void UTrendAxisTools::PlotScales(int n_width, int n_height, int32_t n_x_count, float f_x_step, int32_t n_y_count,
                                 float f_y_step, float& f_plot_width, float& f_plot_height, float& f_x_scale,
                                 float& f_y_scale)
{
    f_plot_width = static_cast<float>(n_width * 0.9);
    f_plot_height = static_cast<float>(n_height * 0.9);
    const float f_y_span = static_cast<float>(n_y_count) * f_y_step;
    // A span near 0 would make the division blow up, so the caller's scale is kept.
    if (std::fabs(f_y_span) > 1e-6f)
        f_y_scale = f_plot_height / f_y_span;
    const float f_x_span = static_cast<float>(n_x_count) * f_x_step;
    if (std::fabs(f_x_span) > 1e-6f)
        f_x_scale = f_plot_width / f_x_span;
}

short UTrendAxisTools::IntegerDigits(double d_value)
{
    short n_digits = 0;
    // 250 goes through 25 and 2.5 to 0.25, which makes 3 digits. The limit just under 1 still
    // counts a 1 that rounding left slightly short; zero and negative values give 0.
    while (d_value > 0.999999)
    {
        d_value /= 10.0;
        ++n_digits;
    }
    return n_digits;
}

void UTrendAxisTools::CurveExtent(const std::vector<std::vector<FloatPoint>>& vec_curves, double& d_x_max,
                                  double& d_x_min, double& d_y_max, double& d_y_min)
{
    if (vec_curves.empty())
    {
        d_x_max = d_x_min = d_y_max = d_y_min = 0.0;
        return;
    }
    // The flag spans all curves, so the first point found seeds the ranges even when the leading
    // curves are empty.
    bool b_first = true;
    for (const std::vector<FloatPoint>& vec_curve : vec_curves)
    {
        for (const FloatPoint& point : vec_curve)
        {
            if (b_first)
            {
                d_x_max = d_x_min = point.x;
                d_y_max = d_y_min = point.y;
                b_first = false;
                continue;
            }
            d_x_max = std::max<double>(d_x_max, point.x);
            d_x_min = std::min<double>(d_x_min, point.x);
            d_y_max = std::max<double>(d_y_max, point.y);
            d_y_min = std::min<double>(d_y_min, point.y);
        }
    }
}

void UTrendAxisTools::FertilityValueTicks(float f_step, int32_t n_power, int32_t n_count, double d_base, float f_per_y,
                                          const Frame& frame, int n_x, std::string& str_points, std::string& str_labels)
{
    std::vector<std::string> vec_points;
    std::vector<std::string> vec_labels;
    // Both ends are included, so a count of 4 gives 5 ticks.
    for (int32_t i = 0; i <= n_count; ++i)
    {
        const float f_value = static_cast<float>(i) * f_step + static_cast<float>(d_base);
        // Rounding can leave a tick slightly off zero; it is labelled plainly as "0".
        if (std::fabs(static_cast<double>(f_value)) <= 1e-6)
            vec_labels.emplace_back("0");
        else if (f_step > 0.999999f)
            vec_labels.push_back(UStrConvertor::fToChar1(f_value, IntegerDigits(f_value)));
        else
            vec_labels.push_back(UStrConvertor::fToChar2(f_value, std::abs(n_power)));
        // The offset is subtracted because pixel rows grow downwards while values grow upwards.
        const int n_y = frame.y1 - static_cast<int>(std::trunc((f_value - d_base) * f_per_y)) - frame.dy;
        vec_points.push_back(UTrendText::PointEntry(n_x - frame.dx, n_y));
    }
    str_points = UTrendText::JoinEntries(vec_points);
    str_labels = UTrendText::JoinEntries(vec_labels);
}

// The strings are taken by value and moved into the record, which saves a second copy.
TREND_CURVE_ELEMENT UTrendAxisTools::XAxisElement(std::string str_points, std::string str_title, std::string str_labels)
{
    TREND_CURVE_ELEMENT axis;
    axis.points = std::move(str_points);
    axis.title = std::move(str_title);
    axis.labels = std::move(str_labels);
    axis.colour = "000000";
    axis.kind = "line curve";
    axis.series = 0;
    return axis;
}
