/*
 * Works in image pixels from start to end and goes back to screen points only when a result is
 * written. Find takes a histogram of the disc, splits it with OtsuThreshold, then flood-fills from
 * the seed into a local mask. The rays for the outline and the walk for the short axis both read
 * that mask, so the fill has to be complete before either starts. All results gather in a local
 * Region that is handed over at the very end. FindOnHost only fetches the image and its screen
 * origin and leaves the checks to Find.
 */
#include "UKeenRegionFinder.h"

#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace
{
constexpr int kRays = 72;
constexpr double kPi = 3.14159265358979323846;

// Clamps before rounding, so a point pushed past the 16-bit range stops at its limit instead of
// wrapping to the other side.
int16_t Clamp16(double v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

// Otsu's threshold of the histogram: grey levels up to it form one class.
// -1 when the histogram holds a single level.
int OtsuThreshold(const std::array<int, 256>& histogram)
{
    long long n_total = 0;
    double sum_all = 0.0;
    int n_levels = 0;
    for (int g = 0; g < 256; ++g)
    {
        n_total += histogram[size_t(g)];
        sum_all += double(g) * histogram[size_t(g)];
        n_levels += histogram[size_t(g)] > 0 ? 1 : 0;
    }
    // With a single level there are no two classes to tell apart, and Find gives up on the -1.
    if (n_levels < 2)
        return -1;
    long long n_low = 0;
    double sum_low = 0.0;
    double best = -1.0;
    int threshold = -1;
    // Stops at 254, because a threshold of 255 would leave the upper class empty.
    for (int g = 0; g < 255; ++g)
    {
        n_low += histogram[size_t(g)];
        sum_low += double(g) * histogram[size_t(g)];
        const long long n_high = n_total - n_low;
        if (n_low == 0 || n_high == 0)
            continue;
        const double mean_low = sum_low / double(n_low);
        const double mean_high = (sum_all - sum_low) / double(n_high);
        // The between-class variance without its constant divisor, which does not change where the
        // maximum lies. Ten pixels of grey 20 and ten of grey 200 give 10 * 10 * 180 * 180 =
        // 3240000 at g = 20.
        const double between = double(n_low) * double(n_high) * (mean_low - mean_high) * (mean_low - mean_high);
        // Levels between two peaks score the same, and the strict comparison keeps the lowest: 20
        // in the example, not 199.
        if (between > best)
        {
            best = between;
            threshold = g;
        }
    }
    return threshold;
}
} // namespace

bool UKeenRegionFinder::Find(const uint8_t* p_pixels, int n_width, int n_height, const UPoint& origin,
                             const UPoint& seed, int n_radius, Region& region)
{
    if (p_pixels == nullptr || n_width <= 0 || n_height <= 0 || n_radius < 1)
        return false;
    // Screen to image: with the origin at (100, 50), a seed at (130, 70) is column 30, row 20.
    const int sx = seed.GetX() - origin.GetX();
    const int sy = seed.GetY() - origin.GetY();
    if (sx < 0 || sy < 0 || sx >= n_width || sy >= n_height)
        return false;
    const long long r2 = static_cast<long long>(n_radius) * n_radius;
    auto in_disc = [&](int x, int y) {
        const long long dx = x - sx;
        const long long dy = y - sy;
        return x >= 0 && y >= 0 && x < n_width && y < n_height && dx * dx + dy * dy <= r2;
    };
    // Has no bounds check of its own, so a pixel must pass in_disc before its grey is read. The
    // seed has passed the range test above.
    auto grey = [&](int x, int y) { return p_pixels[size_t(y) * size_t(n_width) + size_t(x)]; };

    std::array<int, 256> histogram{};
    // The square may hang over the image border; in_disc drops those positions as well as the
    // corners outside the circle.
    for (int y = sy - n_radius; y <= sy + n_radius; ++y)
        for (int x = sx - n_radius; x <= sx + n_radius; ++x)
            if (in_disc(x, y))
                ++histogram[grey(x, y)];
    const int threshold = OtsuThreshold(histogram);
    if (threshold < 0)
        return false;
    // The seed decides whether the dark or the bright class is wanted, so both kinds of structure
    // work. With threshold 20, a seed of grey 200 collects levels 21 and up.
    const bool b_low = grey(sx, sy) <= threshold;
    auto same_side = [&](int x, int y) { return (grey(x, y) <= threshold) == b_low; };

    // The disc's bounding square as a local mask.
    const int n_side = 2 * n_radius + 1;
    std::vector<uint8_t> mask(size_t(n_side) * size_t(n_side), 0);
    // The seed sits at (n_radius, n_radius) of the mask. Valid only for pixels within n_radius of
    // the seed on both axes, which in_region and the fill ensure before calling it.
    auto at = [&](int x, int y) -> uint8_t& {
        return mask[size_t(y - sy + n_radius) * size_t(n_side) + size_t(x - sx + n_radius)];
    };
    auto in_region = [&](int x, int y) {
        return std::abs(x - sx) <= n_radius && std::abs(y - sy) <= n_radius && in_disc(x, y) && at(x, y) != 0;
    };
    Region found;
    double cx = 0.0;
    double cy = 0.0;
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    // Pixels are marked when they are queued, not when they are taken out. Otherwise one pixel
    // could be queued by several neighbours and count more than once in the size and the centroid.
    at(sx, sy) = 1;
    while (!queue.empty())
    {
        const auto [x, y] = queue.front();
        queue.pop_front();
        ++found.nPixels;
        cx += x;
        cy += y;
        static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : kSteps)
        {
            const int nx = x + step[0];
            const int ny = y + step[1];
            // This also holds for a neighbour past the image border, so a region cut off by the
            // image's edge is flagged like one that runs out of the disc.
            if (!in_disc(nx, ny))
            {
                found.bTouchesEdge = true;
                continue;
            }
            if (at(nx, ny) != 0 || !same_side(nx, ny))
                continue;
            at(nx, ny) = 1;
            queue.emplace_back(nx, ny);
        }
    }
    if (found.nPixels < s_nMinPixels)
        return false;
    cx /= found.nPixels;
    cy /= found.nPixels;

    // The farthest region pixel along each ray from the centroid.
    for (int k = 0; k < kRays; ++k)
    {
        // One ray every 5 degrees. Rows grow with y, so k = 18 points toward higher rows.
        const double angle = 2.0 * kPi * k / kRays;
        const double dx = std::cos(angle);
        const double dy = std::sin(angle);
        bool b_any = false;
        int bx = 0;
        int by = 0;
        // The centroid lies within the disc, so a reach of one diameter plus a pixel gets to the
        // far side from wherever it is. The walk does not stop at a gap: the last hit wins, and
        // the outline spans holes and notches.
        for (double t = 0.0; t <= 2.0 * n_radius + 1.0; t += 0.5)
        {
            const int x = int(std::lround(cx + t * dx));
            const int y = int(std::lround(cy + t * dy));
            if (in_region(x, y))
            {
                b_any = true;
                bx = x;
                by = y;
            }
        }
        if (!b_any)
            continue;
        const UPoint p(Clamp16(bx + origin.GetX()), Clamp16(by + origin.GetY()));
        // Neighbouring rays often end on the same pixel of a small region. Comparing with the
        // front as well keeps the last rays from repeating the first point where the outline
        // closes.
        if (found.outline.empty() || (found.outline.back() != p && found.outline.front() != p))
            found.outline.push_back(p);
    }
    if (found.outline.size() < 3)
        return false;

    // The long axis: the two outline points farthest apart.
    size_t ia = 0;
    size_t ib = 0;
    long long best = -1;
    // Tries each pair, at most 72 * 71 / 2 = 2556 of them. Since best starts at -1 the first pair
    // is always taken, and of equal distances the earliest stays.
    for (size_t i = 0; i < found.outline.size(); ++i)
        for (size_t j = i + 1; j < found.outline.size(); ++j)
        {
            const long long dx = found.outline[i].GetX() - found.outline[j].GetX();
            const long long dy = found.outline[i].GetY() - found.outline[j].GetY();
            if (dx * dx + dy * dy > best)
            {
                best = dx * dx + dy * dy;
                ia = i;
                ib = j;
            }
        }
    found.longAxis = ULine(found.outline[ia], found.outline[ib]);

    // The short axis: the region's chord through the long axis' middle, at
    // right angles to it.
    const double ax = found.outline[ia].GetX() - origin.GetX();
    const double ay = found.outline[ia].GetY() - origin.GetY();
    const double bxx = found.outline[ib].GetX() - origin.GetX();
    const double byy = found.outline[ib].GetY() - origin.GetY();
    const double mx = (ax + bxx) / 2.0;
    const double my = (ay + byy) / 2.0;
    const double len = std::hypot(bxx - ax, byy - ay);
    // The middle of a crescent's long axis can lie outside the region. The short axis then keeps
    // its default value and Find still succeeds.
    if (len > 0.0 && in_region(int(std::lround(mx)), int(std::lround(my))))
    {
        // The long axis' unit vector turned by 90 degrees: an axis running (6, 8) has length 10
        // and gives (-0.8, 0.6).
        const double px = -(byy - ay) / len;
        const double py = (bxx - ax) / len;
        // Unlike the outline rays, this stops at the first pixel outside the region, so the chord
        // does not jump across a hole.
        auto walk = [&](double sign) {
            double last = 0.0;
            for (double t = 0.0; t <= 2.0 * n_radius + 1.0; t += 0.5)
            {
                if (!in_region(int(std::lround(mx + sign * t * px)), int(std::lround(my + sign * t * py))))
                    break;
                last = t;
            }
            return UPoint(Clamp16(mx + sign * last * px + origin.GetX()),
                          Clamp16(my + sign * last * py + origin.GetY()));
        };
        found.shortAxis = ULine(walk(1.0), walk(-1.0));
    }
    // The only write to the caller's region, which is why each earlier return leaves it as it was.
    region = std::move(found);
    return true;
}

bool UKeenRegionFinder::FindOnHost(const UGUID& img, const URect& canvas, const UPoint& seed, int n_radius,
                                   Region& region)
{
    UOutlinerInterface* p_host = UOutlinerInterfaceMng::GetInstance()->GetInterface();
    if (p_host == nullptr)
        return false;
    int n_width = 0;
    int n_height = 0;
    const uint8_t* p_pixels = p_host->GetGrayImageData(img, n_width, n_height);
    const UPoint origin(int16_t(canvas.IsEmpty() ? 0 : canvas.Left()), int16_t(canvas.IsEmpty() ? 0 : canvas.Top()));
    return Find(p_pixels, n_width, n_height, origin, seed, n_radius, region);
}
