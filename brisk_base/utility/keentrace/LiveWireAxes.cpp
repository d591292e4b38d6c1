// Geometry of the long and short axes of a closed contour: a conic fit, the
// ellipse it describes, and chords through candidate centres.
#include "LiveWireEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
// Both constants are cut short, so kHalfPi lies just below the true value. An angle of exactly
// half a turn's half, as atan2 gives for an upright ellipse, therefore counts as greater and is
// folded.
constexpr double kPi = 3.1415926;
constexpr double kHalfPi = 1.5707963;

// The squares are formed in 64 bits: a difference of 50000 squares to 2500000000, too much for 32
// bits. Comparing squares also spares the root.
int64_t Dist2(const Point& a, const Point& b)
{
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

// Least-squares fit of x*x + a*xy + b*y*y + c*x + d*y + e = 0, with the factor of x*x fixed at 1.
// The coefficients come out in the order a, b, c, d, e and are written only on success.
bool LiveWireEngine::FitConic(const std::vector<Point>& points, double coefficients[5])
{
    double m[5][6] = {};
    for (const Point& p : points)
    {
        const double x = p.x;
        const double y = p.y;
        const double row[5] = {x * y, y * y, x, y, 1.0};
        for (int i = 0; i < 5; ++i)
        {
            for (int j = 0; j < 5; ++j)
                m[i][j] += row[i] * row[j];
            // Column 5 is the right-hand side: the x*x term moved across the equation, hence the
            // minus sign.
            m[i][5] += row[i] * -(x * x);
        }
    }
    for (int col = 0; col < 5; ++col)
    {
        // The sums range from a plain point count to fourth powers of coordinates, so the largest
        // remaining entry is taken as pivot to keep rounding errors small.
        int pivot = col;
        for (int r = col + 1; r < 5; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        // Written as a negation so that NaN fails too. No points at all leave every sum zero and
        // end here.
        if (!(std::fabs(m[pivot][col]) > 0.0))
            return false;
        if (pivot != col)
            for (int j = 0; j < 6; ++j)
                std::swap(m[col][j], m[pivot][j]);
        for (int r = col + 1; r < 5; ++r)
        {
            const double f = m[r][col] / m[col][col];
            for (int j = col; j < 6; ++j)
                m[r][j] -= f * m[col][j];
        }
    }
    // Solved from the last row upwards, as each row needs the coefficients after its own.
    for (int i = 4; i >= 0; --i)
    {
        double sum = m[i][5];
        for (int j = i + 1; j < 5; ++j)
            sum -= m[i][j] * coefficients[j];
        coefficients[i] = sum / m[i][i];
    }
    return true;
}

bool LiveWireEngine::EllipseFromConic(const double coefficients[5], Ellipse& ellipse)
{
    const double a = coefficients[0];
    const double b = coefficients[1];
    const double c = coefficients[2];
    const double d = coefficients[3];
    const double e = coefficients[4];
    // Positive for an ellipse. Zero makes the centre infinite or NaN; a negative value gives f and
    // g opposite signs, so one half-axis is no positive number. The test further down rejects both
    // cases.
    const double den = 4.0 * b - a * a;
    // The centre is where both derivatives vanish: 2x + a*y + c = 0 and a*x + 2b*y + d = 0. For a
    // = 0, b = 1, c = d = -20, e = 100 this gives (10, 10).
    const double x0 = (a * d - 2.0 * b * c) / den;
    const double y0 = (a * c - 2.0 * d) / den;
    // Turning the axes by this angle removes the xy term. The directions are (cos, -sin) for f and
    // (sin, cos) for g, which is why theta changes sign before it is stored.
    double theta = 0.5 * std::atan2(a, b - 1.0);
    if (theta > kHalfPi)
        theta -= kPi;
    else if (theta < -kHalfPi)
        theta += kPi;
    const double cs = std::cos(theta);
    const double sn = std::sin(theta);
    const double f = cs * cs - cs * a * sn + sn * b * sn;
    const double g = sn * a * cs + sn * sn + cs * b * cs;
    const double h = cs * c - sn * d;
    const double k = sn * c + cs * d;
    // What remains on the right after completing both squares, so a half-axis is the root of big /
    // f or big / g. In the circle above: 100 - 100 + 100 = 100, and both half-axes are 10.
    const double big = h * h / (4.0 * f) - e + k * k / (4.0 * g);
    double first = std::sqrt(big / f);
    double second = std::sqrt(big / g);
    // A conic that is no ellipse gives half-axes that are not positive
    // numbers; later steps would round centres made from them.
    if (!std::isfinite(first) || !std::isfinite(second) || !(first > 0.0) || !(second > 0.0) ||
        !std::isfinite(x0) || !std::isfinite(y0) || std::fabs(x0) > 1e9 || std::fabs(y0) > 1e9)
        return false;
    theta = -theta;
    // Keeps longHalfAxis the greater one; theta turns a quarter towards zero to follow it.
    if (second > first)
    {
        std::swap(first, second);
        theta += theta > 0.0 ? -kHalfPi : (theta < 0.0 ? kHalfPi : 0.0);
    }
    // The 1e9 limit above keeps the rounded centre within 32 bits.
    ellipse.centre = Point(static_cast<int32_t>(std::lround(x0)), static_cast<int32_t>(std::lround(y0)));
    ellipse.theta = theta;
    ellipse.longHalfAxis = first;
    ellipse.shortHalfAxis = second;
    return true;
}

// Compares each pair, so the time grows with the square of the count. Fewer than two points fall
// back on the front of m_output, given twice; the answer is false only if that is empty too.
bool LiveWireEngine::FarthestPair(const std::vector<Point>& points, std::vector<Point>& pair) const
{
    if (points.size() < 2)
    {
        if (m_output.empty())
            return false;
        pair = {m_output.front(), m_output.front()};
        return true;
    }
    int64_t best = -1;
    size_t bi = 0;
    size_t bj = 1;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
        {
            const int64_t d2 = Dist2(points[i], points[j]);
            // Equality counts, so among equally distant pairs the last one found wins.
            if (d2 >= best)
            {
                best = d2;
                bi = i;
                bj = j;
            }
        }
    pair = {points[bi], points[bj]};
    return true;
}

// Finds where the contour crosses the line through c along v and returns the two crossings
// farthest apart. The result has two points in any case; equal ends mean that no chord was found.
std::vector<Point> LiveWireEngine::ChordThrough(const std::vector<Point>& candidates, const Point& c,
                                                const Point& v) const
{
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    const size_t n = candidates.size();
    if (n == 0 || length <= 0.0)
        return {c, c};
    const double tolerance = static_cast<double>(m_params.nAxisSubsample) * m_params.nPointStep;
    std::vector<double> l(n);
    for (size_t i = 0; i < n; ++i)
    {
        const Point d = candidates[i] - c;
        // Cross product over length is the distance from the line: for v = (1000, 0) and d = (-40,
        // 2) it is 2000 / 1000 = 2.
        l[i] = std::fabs(static_cast<double>(v.x) * d.y - static_cast<double>(v.y) * d.x) / length;
    }
    std::vector<Point> qualifying;
    for (size_t i = 0; i < n; ++i)
    {
        const double before = i == 0 ? 1e12 : l[i - 1];
        const double after = i + 1 == n ? l[0] : l[i + 1];
        // A crossing is a local minimum of the distance, near enough to the line to allow for the
        // gaps between sampled candidates. Equal neighbours both qualify.
        if (l[i] <= tolerance + 1.0 && l[i] <= before && l[i] <= after)
            qualifying.push_back(candidates[i]);
    }
    std::vector<Point> chord;
    if (qualifying.size() < 2 || !FarthestPair(qualifying, chord))
        return {c, c};
    return chord;
}

// Slides the line sideways in search of a longer chord; x is the extent across v that sets how
// far.
std::vector<Point> LiveWireEngine::LongestChord(const std::vector<Point>& candidates, double x, const Point& a,
                                                const Point& v) const
{
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    std::vector<Point> centres;
    if (Inside(a))
        centres.push_back(a);
    if (length > 0.0 && std::isfinite(x))
        for (int32_t i = 1; i <= 19; ++i)
        {
            // Nineteen shifts to each side, up to 0.76 of x: for x = 100 they are 4, 8, ... 76.
            // Dividing by length makes the scale of v irrelevant.
            const double shift = x * 0.8 / 20.0 * i / length;
            for (double sign : {1.0, -1.0})
            {
                const Point t(static_cast<int32_t>(std::lround(a.x + sign * shift * -v.y)),
                              static_cast<int32_t>(std::lround(a.y + sign * shift * v.x)));
                if (Inside(t))
                    centres.push_back(t);
            }
        }
    std::vector<Point> best{a, a};
    int64_t bestLength = -1;
    for (const Point& t : centres)
    {
        const std::vector<Point> chord = ChordThrough(candidates, t, v);
        const int64_t d2 = Dist2(chord[0], chord[1]);
        // Strictly greater, so on a tie the earlier centre stays, and a itself comes first if it
        // is inside. With no chord at all the result is a twice.
        if (chord[0] != chord[1] && d2 > bestLength)
        {
            bestLength = d2;
            best = chord;
        }
    }
    return best;
}

// Makes the point at f the first again without changing the order. The first point within squared
// distance 9 is taken, even if a later one is nearer; only without such a point does the nearest
// count.
void LiveWireEngine::RotateToStart(const Point& f)
{
    if (m_output.empty())
        return;
    size_t k = 0;
    bool close = false;
    for (size_t i = 0; i < m_output.size(); ++i)
        if (Dist2(m_output[i], f) < 10)
        {
            k = i;
            close = true;
            break;
        }
    if (!close)
        for (size_t i = 1; i < m_output.size(); ++i)
            if (Dist2(m_output[i], f) < Dist2(m_output[k], f))
                k = i;
    std::rotate(m_output.begin(), m_output.begin() + static_cast<std::ptrdiff_t>(k), m_output.end());
}

// Walks round the filled region that holds the first filled cell in row order, and lists its
// border cells. Other regions are ignored.
std::vector<Point> LiveWireEngine::TraceOutline(const std::vector<uint8_t>& mask, int32_t width, int32_t height)
{
    static const Point kSteps[8] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    std::vector<Point> outline;
    if (width <= 0 || height <= 0 || mask.size() < static_cast<size_t>(width) * height)
        return outline;
    // Cells beyond the mask count as empty, so a region touching the edge is traced too; the
    // bounds must be tested before the index is used.
    auto filled = [&](const Point& p) {
        return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height && mask[static_cast<size_t>(p.y) * width + p.x] != 0;
    };
    Point start(-1, -1);
    for (int32_t y = 0; y < height && start.x < 0; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (mask[static_cast<size_t>(y) * width + x] != 0)
            {
                start = Point(x, y);
                break;
            }
    if (start.x < 0)
        return outline;
    outline.push_back(start);
    Point current = start;
    int32_t search = 0;
    int32_t firstStep = -1;
    // Each cell is left at most once per direction: a bound on any walk.
    const size_t limit = static_cast<size_t>(width) * height * 8 + 8;
    for (size_t walked = 0; walked < limit; ++walked)
    {
        int32_t moved = -1;
        // From the start, directions 0 to 6 omit only the step up and right, which leads into a
        // row already found empty.
        for (int32_t t = 0; t < 7; ++t)
        {
            const int32_t d = (search + t) % 8;
            if (filled(current + kSteps[d]))
            {
                moved = d;
                break;
            }
        }
        // A lone cell has no neighbour to move to: it is the whole outline.
        if (moved < 0)
            break;
        // Reaching the start is not enough to stop, as a narrow region may pass through it midway;
        // the walk ends when it would repeat its first step.
        if (current == start && moved == firstStep)
            break;
        if (firstStep < 0)
            firstStep = moved;
        current = current + kSteps[moved];
        outline.push_back(current);
        // The next search begins two directions before the last move, so that the walk keeps to
        // the border: after direction 2 it begins at 0.
        search = (moved + 6) % 8;
    }
    // The walk ends back on the start cell, already listed first.
    if (outline.size() > 1 && outline.back() == start)
        outline.pop_back();
    return outline;
}

// Draws the contour as a closed pixel chain, fills it, replaces m_output with the outline of the
// filled area, then derives both axes from the chain. With too few points or seeds all of them
// stay as they were.
void LiveWireEngine::RegionOutlineAndAxes(std::vector<Point>& longAxis, std::vector<Point>& shortAxis)
{
    if (m_output.size() < 2 || m_seeds.size() < 4)
        return;
    std::vector<Point> chain;
    for (size_t i = 0; i < m_output.size(); ++i)
    {
        const Point a = m_output[i];
        const Point b = m_output[(i + 1) % m_output.size()];
        const int32_t dx = b.x - a.x;
        const int32_t dy = b.y - a.y;
        // One step per pixel of the longer side leaves no gaps: (0,0) to (4,2) gives (1,1), (2,1),
        // (3,2), (4,2). Coinciding points give n = 0 and add nothing.
        const int32_t n = std::max(std::abs(dx), std::abs(dy));
        for (int32_t j = 1; j <= n; ++j)
            chain.push_back(Point(static_cast<int32_t>(a.x + static_cast<double>(dx) * j / n + 0.5),
                                  static_cast<int32_t>(a.y + static_cast<double>(dy) * j / n + 0.5)));
    }
    if (chain.empty())
        return;

    int32_t minX = chain[0].x, maxX = chain[0].x, minY = chain[0].y, maxY = chain[0].y;
    for (const Point& p : chain)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The offset of 3 leaves empty cells on each side of the chain, so cell (0,0) is outside and
    // the flood can get all the way round.
    const int32_t w = maxX - minX + 6;
    const int32_t h = maxY - minY + 6;
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    auto cell = [&](int32_t x, int32_t y) -> uint8_t& { return mask[static_cast<size_t>(y) * w + x]; };
    for (const Point& p : chain)
        cell(p.x - minX + 3, p.y - minY + 3) = 2;
    constexpr uint8_t kOutside = 3;
    std::vector<Point> queue{Point(0, 0)};
    cell(0, 0) = kOutside;
    for (size_t q = 0; q < queue.size(); ++q)
    {
        const Point p = queue[q];
        // Only the four straight neighbours: a diagonal step would slip between two chain pixels
        // that touch at a corner.
        for (const Point& d : {Point(1, 0), Point(-1, 0), Point(0, 1), Point(0, -1)})
        {
            const Point n = p + d;
            if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h || cell(n.x, n.y) != 0)
                continue;
            // Marked when queued rather than when taken out, so no cell enters the queue twice.
            cell(n.x, n.y) = kOutside;
            queue.push_back(n);
        }
    }
    // Cells the flood did not reach are enclosed and become 1; chain cells keep 2, and both count
    // as filled for the trace.
    for (uint8_t& m : mask)
        m = m == kOutside ? 0 : (m == 0 ? 1 : m);
    std::vector<Point> outline = TraceOutline(mask, w, h);
    for (Point& p : outline)
        p = p + Point(minX - 3, minY - 3);
    if (!outline.empty())
        m_output = outline;

    const size_t n = chain.size();
    if (n < 6)
        return;
    // Gives 20 to 39 fit points on a chain of 20 or more: 110 pixels give step 5 and 22 points. A
    // shorter chain is used whole.
    const size_t fitStep = n / std::min<size_t>(n, 20);
    const size_t candidateStep = static_cast<size_t>(std::max(1, m_params.nAxisSubsample));
    std::vector<Point> fit;
    std::vector<Point> candidates;
    for (size_t i = 0; i < n; i += fitStep)
        fit.push_back(chain[i]);
    for (size_t i = 0; i < n; i += candidateStep)
        candidates.push_back(chain[i]);

    double k[5] = {};
    Ellipse e;
    // The order matters: k is filled only if the fit succeeds, and e only if the conic is an
    // ellipse.
    if (FitConic(fit, k) && EllipseFromConic(k, e) && Inside(e.centre))
    {
        // Point holds whole numbers, so the direction is scaled by 1000 to keep three decimals.
        const Point v(static_cast<int32_t>(std::cos(e.theta) * 1000.0), static_cast<int32_t>(std::sin(e.theta) * 1000.0));
        // The line along one axis is shifted across it, hence the other half-axis as the extent.
        longAxis = LongestChord(candidates, e.shortHalfAxis, e.centre, v);
        shortAxis = LongestChord(candidates, e.longHalfAxis, e.centre, Point(-v.y, v.x));
    }
    else
    {
        // Without a usable ellipse the farthest pair becomes the long axis, and the short one is
        // sought at right angles through its middle.
        std::vector<Point> pair;
        if (!FarthestPair(candidates, pair))
            return;
        longAxis = pair;
        const Point centre(static_cast<int32_t>(std::lround((pair[0].x + pair[1].x) / 2.0)),
                           static_cast<int32_t>(std::lround((pair[0].y + pair[1].y) / 2.0)));
        const Point v = pair[0] - pair[1];
        const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
        shortAxis = LongestChord(candidates, length, centre, Point(-v.y, v.x));
    }
    // The chords are measured on the real contour, so their lengths can contradict the fitted
    // ellipse; the names follow the lengths.
    if (longAxis.size() == 2 && shortAxis.size() == 2 && Dist2(shortAxis[0], shortAxis[1]) > Dist2(longAxis[0], longAxis[1]))
        std::swap(longAxis, shortAxis);
}
