/*
 * Works on traces, angles and outlines in whole-pixel coordinates, keeping no state between calls
 * and writing results into the caller's arrays and records. Trace levels become screen rows
 * through CalcBaseLineLevel and LevelToRow; CalcGeometryParam then measures such rows as heights
 * from the base line. Inclinations come from bringing a cursor angle and a scan line to signed
 * angles and folding their difference into 0 to 90. For outlines, NormalizeCoornidate turns the
 * axis and curve upright, and GetSecantLine needs those turned values to slice the curve into
 * bands and turn the cuts back to the screen.
 */
#include "UCommonAlgm.h"

#include "UException.h"
#include "URulerCalcValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// Truncation towards zero, as the stored results have always been made.
int Trunc(double v)
{
    // The fraction is dropped, so callers that want the nearest whole number add 0.5 first: 2.6
    // becomes 3.1 and then 3.
    return static_cast<int>(v);
}

float Magnitude(int v)
{
    // The argument is an int, so even the lowest 16-bit value, -32768, has a magnitude that fits.
    return static_cast<float>(std::abs(v));
}

// Stable insertion sort of points 1 .. count-1 by the distance of one
// coordinate from that of the first point, which stays in place.
template <typename Key>
void SortFromFirst(UPoint* points, int count, Key key)
{
    // Distances ignore the side of the origin: keys 10, 25, 12, 4 lie 15, 2 and 6 away and end as
    // 10, 12, 4, 25. The scan starts at index 2 because a single point at index 1 is already in
    // order. The strict comparison below keeps points of equal distance in their old order.
    if (points == nullptr || count < 2)
        return;
    const int origin = key(points[0]);
    for (int i = 2; i < count; ++i)
    {
        const UPoint moving = points[i];
        const int distance = std::abs(key(moving) - origin);
        int j = i - 1;
        while (j >= 1 && std::abs(key(points[j]) - origin) > distance)
        {
            points[j + 1] = points[j];
            --j;
        }
        points[j + 1] = moving;
    }
}
} // namespace

// Rewrites y in place: on return it holds signed heights from the base line instead of rows, so a
// second call on the same array would measure something else. The scales apply only to the
// reported values and times; the area and the sum of squares stay in unscaled units.
void UCommonAlgm::CalcGeometryParam(const int16_t* x, int16_t* y, int count, GeometryParam_Struct& param,
                                    int base_line, float value_scale, float time_scale, bool reverse)
{
    ZUF_ASSERT(x != nullptr && y != nullptr && count >= 1);
    if (x == nullptr || y == nullptr || count < 1)
        return;
    // The search starts at the stored index; one from another trace would
    // read outside this one.
    if (param.nPeakIndex < 0 || param.nPeakIndex >= count)
    {
        ZUF_ASSERT(param.nPeakIndex >= 0 && param.nPeakIndex < count);
        param.nPeakIndex = 0;
    }

    // Stays at count when every sample is negative, which later makes the span zero and the mean
    // invalid. It must be found before the loop below overwrites the negative marks.
    int first_valid = count;
    for (int i = 0; i < count; ++i)
    {
        if (y[i] >= 0)
        {
            first_valid = i;
            break;
        }
    }

    // The sums and the peak run in locals, not through the record. The
    // float sums add whole numbers (the squares) and halves of whole
    // numbers (the trapezoids of whole values over whole steps): while
    // every partial sum stays below 2^24 in those units each float addition
    // is exact, so from a record without sums the exact integer sums give
    // the same floats; otherwise the float sums are formed as ever, term by
    // term in the same order.
    int peak_index = param.nPeakIndex;
    int64_t twice_area = 0;
    int64_t squares = 0;
    int64_t walked = 0;
    int largest = 0;
    for (int j = 0; j < count; ++j)
    {
        // A negative row marks a missing sample and becomes height 0 rather than being skipped.
        // With the base line at 100, row 40 gives 60, or -60 when reversed.
        int16_t v = y[j] < 0 ? int16_t(0) : static_cast<int16_t>(base_line - y[j]);
        if (reverse)
            v = static_cast<int16_t>(-v);
        // The height is stored before the comparison, so when j is the peak index itself both
        // sides are the converted value. The strict test keeps the earliest of equally high peaks.
        y[j] = v;
        if (Magnitude(y[peak_index]) < Magnitude(v))
            peak_index = j;
        if (j > 0)
        {
            const int step = int(x[j]) - int(x[j - 1]);
            twice_area += int64_t(int(v) + int(y[j - 1])) * step;
            // Absolute steps are summed so that the bound below also holds if x runs backwards
            // somewhere and partial areas cancel.
            walked += std::abs(step);
        }
        squares += int64_t(int(v) * int(v));
        largest = std::max(largest, std::abs(int(v)));
    }
    constexpr int64_t kExact = int64_t(1) << 24;
    const bool from_zero = param.fArea == 0.0F && !std::signbit(param.fArea) && param.fSquareSum == 0.0F &&
                           !std::signbit(param.fSquareSum);
    float area = param.fArea;
    float square_sum = param.fSquareSum;
    // Twice the largest height times the distance walked bounds each partial sum of the doubled
    // area. The squares never decrease, so their total bounds their own partial sums. Heights 0,
    // 10, 4 at x 0, 1, 2 give a doubled area of 24, hence 12, and squares of 116.
    if (from_zero && 2 * int64_t(largest) * walked < kExact && squares < kExact)
    {
        area = float(twice_area) * 0.5F;
        square_sum = float(squares);
    }
    else
    {
        // This pass relies on the heights already stored in y by the loop above.
        for (int j = 0; j < count; ++j)
        {
            const int16_t v = y[j];
            if (j > 0)
            {
                const double trapezoid = (double(v) + double(y[j - 1])) * (double(x[j]) - double(x[j - 1])) * 0.5;
                area += static_cast<float>(trapezoid);
            }
            square_sum += static_cast<float>(int(v) * int(v));
        }
    }
    param.nPeakIndex = peak_index;
    param.fArea = area;
    param.fSquareSum = square_sum;

    // The second extreme: of the turning points after the peak, and the
    // last point, the first one furthest in value from the peak.
    const int peak = param.nPeakIndex;
    // Falls back to the peak itself when nothing after it differs in value, including when the
    // peak is the last sample.
    param.nSecondIndex = peak;
    int widest = 0;
    auto consider = [&](int e) {
        const int difference = std::abs(int(y[e]) - int(y[peak]));
        if (difference > widest)
        {
            widest = difference;
            param.nSecondIndex = e;
        }
    };
    for (int e = peak + 1; e <= count - 2; ++e)
    {
        // The comparisons admit equality, so points on a plateau count as turning points too.
        // Stopping at count - 2 keeps the neighbour e + 1 inside the trace.
        const bool minimum = y[e - 1] >= y[e] && y[e + 1] >= y[e];
        const bool maximum = y[e] >= y[e - 1] && y[e] >= y[e + 1];
        if (minimum || maximum)
            consider(e);
    }
    consider(count - 1);

    param.fPeakValue = float(y[peak]) * value_scale;
    param.fSecondValue = float(y[param.nSecondIndex]) * value_scale;
    param.fEndValue = float(y[count - 1]) * value_scale;
    // Leading missing samples are left out of the span, though the area runs over the whole trace.
    // Area 12 over x 0 to 2 gives a mean of 6 before scaling; a zero span has no mean and yields
    // the invalid marker.
    const int span = first_valid < count - 1 ? int(x[count - 1]) - int(x[first_valid]) : 0;
    param.fMeanValue = span != 0 ? param.fArea / float(span) * value_scale : rulercalc::kInvalidFloat;
    param.fTimeToPeak = float(int(x[peak]) - int(x[0])) * time_scale;
    param.fTimePeakToEnd = float(int(x[count - 1]) - int(x[peak])) * time_scale;
}

int UCommonAlgm::CalcBaseLineLevel(bool reverse, int top, int bottom, int base_line)
{
    const int rows = bottom - top - 1;
    // A region of two rows or fewer holds no level scale.
    if (rows <= 0)
        return -1;
    const int distance = reverse ? base_line - top : bottom - base_line - 1;
    const float step = static_cast<float>(256.0 / rows);
    const int level = Trunc(float(distance) * step + 0.5F);
    // A base line at the far edge can round up to one past the last level, so the result is
    // capped.
    return level >= MEAS_FFT_POINT ? MEAS_FFT_POINT - 1 : level;
}

int UCommonAlgm::LevelToRow(int level, int base_line_level, int base_line, bool reverse, int top, int bottom)
{
    // Negative levels mark missing samples and pass through unchanged, which lets
    // CalcGeometryParam still recognise them.
    if (level < 0)
        return level;
    const int rows = bottom - top - 1;
    if (rows <= 0)
        return top;
    // The base line's own level is answered directly, so rounding cannot move it off the given
    // row.
    if (level == base_line_level)
        return base_line;
    // The factor is 1/256, the inverse of the scale in CalcBaseLineLevel. With top 0 and bottom
    // 129 there are 128 rows, and level 64 gives 32.
    const int m = Trunc(double(rows) * 0.00390625 * double(level) + 0.5);
    if (reverse)
    {
        const int row = top + m;
        return row > base_line ? row + 1 : row;
    }
    const int row = bottom - m - 1;
    // Rows beyond the base line move one further out. Continuing the example unreversed, 129 - 32
    // - 1 is row 96; with the base line at 100 it becomes 95.
    return row < base_line ? row - 1 : row;
}

int UCommonAlgm::CalYCoordinate(int level, int base_line_level, int base_line, bool reverse, const URect& rect)
{
    return LevelToRow(level, base_line_level, base_line, reverse, rect.Top(), rect.Bottom());
}

void UCommonAlgm::ConvertToScreenPoint(int16_t* levels, int count, int base_line, bool reverse, const URect& rect)
{
    if (levels == nullptr || count <= 0)
        return;
    const int top = rect.Top();
    const int bottom = rect.Bottom();
    // One base line level serves the whole array, which is converted in place; converting it twice
    // would treat rows as levels.
    const int base_line_level = CalcBaseLineLevel(reverse, top, bottom, base_line);
    for (int i = 0; i < count; ++i)
        levels[i] = static_cast<int16_t>(LevelToRow(levels[i], base_line_level, base_line, reverse, top, bottom));
}

float UCommonAlgm::CalcVecAngle(float angle)
{
    // The double remainder brings negative angles into 0 to 359 before folding: -30 becomes 330
    // and then 30, while 135 gives 45 and 200 gives 20.
    int c = ((Trunc(angle) % 360) + 360) % 360;
    if (c >= 90 && c < 180)
        c = 180 - c;
    else if (c >= 180 && c < 270)
        c = c - 180;
    else if (c >= 270)
        c = 360 - c;
    return static_cast<float>(c);
}

int16_t UCommonAlgm::GetSpecilizeCursorAngle(int16_t angle)
{
    // For inputs 0 to 359 the result lies in -89 to 90, opposite directions counting as the same
    // line: 150 gives -30 and 330 also gives -30.
    const uint16_t unsigned_angle = static_cast<uint16_t>(angle);
    if (unsigned_angle <= 90)
        return angle;
    if (unsigned_angle >= 271 && unsigned_angle <= 359)
        return static_cast<int16_t>(angle - 360);
    return static_cast<int16_t>(angle - 180);
}

int16_t UCommonAlgm::GetSpecilizeScanLineAngle(ULine line)
{
    UPoint start = line.GetStart();
    UPoint end = line.GetEnd();
    if (start.GetY() == end.GetY())
        return 90;
    // Makes start the lower end on the screen, where y grows downwards, so the direction in which
    // the line was drawn does not affect the result.
    if (start.GetY() < end.GetY())
        std::swap(start, end);
    const UPoint origin(200, 200);
    const UPoint moved_end(static_cast<int16_t>(end.GetX() - start.GetX() + 200),
                           static_cast<int16_t>(end.GetY() - start.GetY() + 200));
    const ULine turned(origin, moved_end);
    const ULine upwards(origin, UPoint(200, 100));
    int16_t angle = static_cast<int16_t>(Trunc(turned.GetAngle(upwards) + 0.5F));
    // The angle is measured from straight up, and leaning left makes it negative.
    if (moved_end.GetX() < 200)
        angle = static_cast<int16_t>(-angle);
    return angle;
}

int16_t UCommonAlgm::CalculateInclination(int16_t cursor_angle, int16_t scan_line_angle)
{
    // A cursor at 150 becomes -30; against a scan line at 20 the difference is -50, which folds to
    // 50.
    const int difference = GetSpecilizeCursorAngle(cursor_angle) - scan_line_angle;
    return static_cast<int16_t>(CalcVecAngle(float(difference)));
}

int16_t UCommonAlgm::CalcuateInclination(int16_t cursor_angle, const ULine& scan_line)
{
    return CalculateInclination(cursor_angle, GetSpecilizeScanLineAngle(scan_line));
}

void UCommonAlgm::SortPoints(UPoint* points, int count)
{
    if (points == nullptr)
    {
        UException::Assert("NULL != pPoints", "", __FILE__, __LINE__);
        return;
    }
    if (count < 2)
        return;
    // The first two points choose the coordinate: the one in which they lie further apart, with a
    // tie going to y.
    const int dy = std::abs(points[0].GetY() - points[1].GetY());
    const int dx = std::abs(points[0].GetX() - points[1].GetX());
    if (dy < dx)
        SortByX(points, count);
    else
        SortByY(points, count);
}

void UCommonAlgm::SortByX(UPoint* points, int count)
{
    SortFromFirst(points, count, [](const UPoint& p) { return int(p.GetX()); });
}

void UCommonAlgm::SortByY(UPoint* points, int count)
{
    SortFromFirst(points, count, [](const UPoint& p) { return int(p.GetY()); });
}

// Gives the angle in radians by which NormalizeCoornidate must turn the plane so that the axis end
// lies straight along increasing y from its start. Horizontal axes are handled apart because the
// quotient would divide by zero; coinciding ends give 0.
double UCommonAlgm::GetLongAxisAngle(const ULine& axis)
{
    const int sx = axis.GetStart().GetX();
    const int sy = axis.GetStart().GetY();
    const int ex = axis.GetEnd().GetX();
    const int ey = axis.GetEnd().GetY();
    if (sy == ey)
    {
        if (sx > ex)
            return 1.5707963;
        return sx < ex ? -1.5707963 : 0.0;
    }
    double theta = std::atan(-double(sx - ex) / double(sy - ey));
    // The arctangent alone cannot tell an axis from its reverse, so half a turn is added when the
    // end has the smaller y.
    if (sy > ey)
        theta += 3.1415926;
    return theta;
}

float UCommonAlgm::NormalizeCoornidate(const ULine& axis, const UPoint* points, int count, UPointFloat& axis_start,
                                       UPointFloat& axis_end, UPointFloat* normalised)
{
    // The turn is about the coordinate origin, not the axis start, so both axis ends share an x
    // that is generally not zero. An axis from (0,0) to (10,10) turns by -45 degrees and ends near
    // (0,14.14), the returned length.
    const double theta = GetLongAxisAngle(axis);
    const float s = static_cast<float>(std::sin(theta));
    const float c = static_cast<float>(std::cos(theta));
    auto turn = [s, c](const UPoint& p) {
        const float x = p.GetX();
        const float y = p.GetY();
        return UPointFloat(x * c + y * s, y * c - x * s);
    };
    axis_start = turn(axis.GetStart());
    axis_end = turn(axis.GetEnd());
    if (points != nullptr && normalised != nullptr)
    {
        for (int i = 0; i < count; ++i)
            normalised[i] = turn(points[i]);
    }
    const float length = axis_end.m_fy - axis_start.m_fy;
    if (!(length > -1e-6F))
        UException::Assert("FLOAT_LESS_EQUAL(normal_axis_start.m_fy, normal_axis_end.m_fy)", "", __FILE__, __LINE__);
    return length;
}

void UCommonAlgm::GetSecantLine(int n, float* widths, ULine* lines, const UPoint* points, const ULine* axis,
                                const UPointFloat* axis_start, const UPointFloat* axis_end, const UPointFloat* curve,
                                int curve_count)
{
    if (curve == nullptr)
    {
        UException::Assert("p_curve", "", __FILE__, __LINE__);
        return;
    }
    if (axis_start == nullptr || axis_end == nullptr || widths == nullptr || n <= 0)
        return;
    const UPointFloat s = *axis_start;
    const UPointFloat e = *axis_end;
    if (s.m_fy > e.m_fy)
        UException::Assert("p_axis_start->m_fy <= p_axis_end->m_fy", "", __FILE__, __LINE__);
    // An axis without height cannot be divided into bands; widths and lines are then left as they
    // were.
    if (std::fabs(e.m_fy - s.m_fy) <= 1e-6F)
        return;

    const bool want_lines = lines != nullptr && points != nullptr && axis != nullptr;
    float sine = 0.0F;
    float cosine = 1.0F;
    if (want_lines)
    {
        // A full turn less the axis angle undoes the normalising rotation, so the cuts come back
        // in the coordinates of the original axis.
        const double phi = 6.2831852 - GetLongAxisAngle(*axis);
        sine = static_cast<float>(std::sin(phi));
        cosine = static_cast<float>(std::cos(phi));
    }
    const float height = (e.m_fy - s.m_fy) / float(n);

    std::vector<int> left;
    std::vector<int> right;
    std::vector<int> crossing;
    for (int k = 0; k < n; ++k)
    {
        const float low = s.m_fy + float(k) * height;
        const float high = s.m_fy + float(k + 1) * height;
        left.clear();
        right.clear();
        crossing.clear();
        // Stops one short because each step reads the next point; the last point only ends an edge
        // and is not averaged.
        for (int i = 0; i + 1 < curve_count; ++i)
        {
            const UPointFloat& p = curve[i];
            // The half-open band puts a point on a shared boundary in just one band. With the axis
            // from 0 to 10 and five bands, y 2 belongs to the second.
            if (low <= p.m_fy && p.m_fy < high)
            {
                if (p.m_fx < s.m_fx)
                    left.push_back(i);
                if (p.m_fx > s.m_fx)
                    right.push_back(i);
            }
            const float here = p.m_fy - low;
            const float next = curve[i + 1].m_fy - low;
            // Finds edges that leave the band's lower boundary or pass through it, in either
            // direction; an edge lying along it does not count.
            if ((here <= 0.0F && 0.0F < next) || (here >= 0.0F && 0.0F > next))
                crossing.push_back(i);
        }

        auto mean_x = [curve](const std::vector<int>& list) {
            float sum = 0.0F;
            for (int i : list)
                sum += curve[i].m_fx;
            return sum / float(list.size());
        };
        // Left points at -4 and -6 and right points at 3 and 5 average -5 and 4, giving a width of
        // 9. A band with points on one side only gets 0.
        widths[k] = !left.empty() && !right.empty() ? mean_x(right) - mean_x(left) : 0.0F;

        if (!want_lines)
            continue;
        // A line of no length at the axis end stands for a band without a usable cut, so each
        // entry is set even when the checks below skip it.
        lines[k] = ULine(axis->GetEnd(), axis->GetEnd());
        if (left.empty() || right.empty() || crossing.empty())
            continue;
        int smallest = crossing.front();
        int largest = crossing.front();
        for (int i : crossing)
        {
            if (curve[i].m_fx < curve[smallest].m_fx)
                smallest = i;
            if (curve[i].m_fx > curve[largest].m_fx)
                largest = i;
        }
        // The outermost crossings must enclose the axis; otherwise the cut would lie wholly on one
        // side of it.
        if (curve[smallest].m_fx > s.m_fx || curve[largest].m_fx < s.m_fx)
            continue;
        auto turn_back = [&](float x) {
            const float bx = x * cosine + low * sine;
            const float by = low * cosine - x * sine;
            return UPoint(static_cast<int16_t>(Trunc(bx + 0.5F)), static_cast<int16_t>(Trunc(by + 0.5F)));
        };
        lines[k] = ULine(turn_back(curve[smallest].m_fx), turn_back(curve[largest].m_fx));
    }
}

int16_t UCommonAlgm::CalcROILength(float scale, float length)
{
    // Without a positive scale the length is taken as already converted and only truncated.
    return static_cast<int16_t>(scale > 0.0F ? Trunc(length / scale) : Trunc(length));
}

int16_t UCommonAlgm::CalcROISize(float factor, int16_t size)
{
    return static_cast<int16_t>(Trunc(float(size) * factor));
}

int UCommonAlgm::CorrectHeightLineIndex(int index)
{
    return index == 2 || index == 4 ? index : 2;
}

int UCommonAlgm::CorrectWidthLineIndex(int index)
{
    return index == 1 || index == 3 ? index : 1;
}

void UCommonAlgm::RotateCoordinate(float a, float b, float c, float d, float* out1, float* out2)
{
    // If a, b and c, d are the sine and cosine of two angles, the results are the sine and cosine
    // of their sum.
    if (out1 != nullptr)
        *out1 = b * c + a * d;
    if (out2 != nullptr)
        *out2 = b * d - a * c;
}

void UCommonAlgm::ExpandPoint(UPoint& p, const UPoint& q, float distance)
{
    const int dx = std::abs(p.GetX() - q.GetX());
    const int dy = std::abs(p.GetY() - q.GetY());
    const float length = std::sqrt(float(dx * dx + dy * dy));
    // Coinciding points give no direction to move in, and the check also prevents a division by
    // zero.
    if (length <= 0.0F)
        return;
    // Both steps are fixed before p changes. Moving (13,14) away from (10,10) by 5 gives steps 3
    // and 4, so p ends at (16,18).
    const int step_y = Trunc(float(dy) * distance / length + 0.5F);
    const int step_x = Trunc(float(dx) * distance / length + 0.5F);
    if (p.GetY() != q.GetY())
        p.SetY(static_cast<int16_t>(p.GetY() > q.GetY() ? p.GetY() + step_y : p.GetY() - step_y));
    if (p.GetX() != q.GetX())
        p.SetX(static_cast<int16_t>(p.GetX() > q.GetX() ? p.GetX() + step_x : p.GetX() - step_x));
}
