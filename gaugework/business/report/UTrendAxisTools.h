#pragma once

#include "FloatPoint.h"
#include "GaugeworkExport.h"
#include "UTrendLayoutRecords.h"
#include "UTrendText.h"

#include <cstdint>
#include <string>
#include <vector>

// The axis and pixel arithmetic that several trend graphs share (each
// graph kind keeps the rules of its own beside these).
class GAUGEWORK_EXPORT UTrendAxisTools
{
public:
    // Where a graph's drawing sits: the left and bottom of the axis area and
    // the origin offset subtracted from every position.
    struct Frame
    {
        int x0 = 0;
        int y1 = 0;
        int dx = 0;
        int dy = 0;
    };

    // The intima-media and vessel graphs' tick step for a span: 1, 2 or 5
    // times 10^p for p = floor(log10 span) - 1, then p + 1, the first that
    // gives 3 to 7 steps (counts below 3 are reported as "yStepNum >= 3"
    // and passed over). When none fits, "false" is reported, the step and
    // power stay and the count holds the last candidate's. A span of 0 or
    // less has no logarithm: "false" is reported and every output stays.
    // Reports name the caller's file.
    static void SearchStep(double d_range, float& f_step, int32_t& n_power, int32_t& n_count, const char* sz_file);
    // Their value axis: a span of equal ends widened to the whole numbers
    // around them, the ends moved out to whole powers of the step, the step
    // searched again, the top at count steps above the bottom, the start one
    // step below the bottom (not below 0) and two steps more to draw.
    static void FitValueAxis(double& d_max, double& d_min, float& f_step, int32_t& n_power, int32_t& n_count,
                             double& d_start, const char* sz_file);
    // Their pixels per unit: 0.9 of the axis area over the steps drawn; a
    // scale whose divisor is within 1e-6 of 0 stays.
    static void PlotScales(int n_width, int n_height, int32_t n_x_count, float f_x_step, int32_t n_y_count,
                           float f_y_step, float& f_plot_width, float& f_plot_height, float& f_x_scale,
                           float& f_y_scale);
    // How often the value can be divided by ten while it stays above
    // 0.999999: its number of integer digits.
    static short IntegerDigits(double d_value);
    // The ranges of the points of the curves: all 0 without curves, left as
    // they are when no curve holds a point.
    static void CurveExtent(const std::vector<std::vector<FloatPoint>>& vec_curves, double& d_x_max, double& d_x_min,
                            double& d_y_max, double& d_y_min);
    // The fertility and follicle value axis: for i = 0 to count the tick
    // value i x step + base (single precision), labelled "0" near 0, with
    // its integer digits as significant digits for a step of 1 or more, else
    // with |power| decimals, at the left of the axis area.
    static void FertilityValueTicks(float f_step, int32_t n_power, int32_t n_count, double d_base, float f_per_y,
                                    const Frame& frame, int n_x, std::string& str_points, std::string& str_labels);

    // An age or date axis: its tick points, title and labels, drawn black as
    // a "line curve" of series 0.
    static TREND_CURVE_ELEMENT XAxisElement(std::string str_points, std::string str_title, std::string str_labels);

    // The pixel positions of curve points: x = int((x - x origin) x x
    // scale) + x0 - dx, y = y1 - int((y - y origin) x y scale) - dy.
    template <typename Point>
    static std::string PixelPoints(const std::vector<Point>& vec_points, double d_x_origin, float f_x_scale,
                                   double d_y_origin, float f_y_scale, const Frame& frame)
    {
        std::vector<std::string> vec_entries;
        for (const Point& point : vec_points)
            vec_entries.push_back(UTrendText::PointEntry(
                static_cast<int>((point.x - d_x_origin) * f_x_scale) + frame.x0 - frame.dx,
                frame.y1 - static_cast<int>((point.y - d_y_origin) * f_y_scale) - frame.dy));
        return UTrendText::JoinEntries(vec_entries);
    }
};
