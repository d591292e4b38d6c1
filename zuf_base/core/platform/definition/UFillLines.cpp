#include "UFillLines.h"

#include <limits>
#include <memory>

namespace zuf_fill
{
namespace
{
// ---- The pixels whose centres lie in a polygon ----

// The columns of one row whose nudged centres lie in the polygon, as sorted
// closed runs, for the crossings of the row sorted: between an odd crossing
// and the next even one. On a row whose centres are nudged to the right, a
// centre on a crossing lies past it.
void RowRuns(const std::vector<double>& crossings, bool nudgedRight, std::vector<std::pair<int, int>>& runs)
{
    runs.clear();
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
    {
        const double from = nudgedRight ? std::ceil(crossings[k]) : std::floor(crossings[k]) + 1.0;
        const double to = nudgedRight ? std::ceil(crossings[k + 1]) - 1.0 : std::floor(crossings[k + 1]);
        const double first = std::max(from, double(INT16_MIN));
        const double last = std::min(to, double(INT16_MAX));
        if (last < first)
            continue;
        if (!runs.empty() && runs.back().second + 1 >= int(first))
            runs.back().second = std::max(runs.back().second, int(last));
        else
            runs.emplace_back(int(first), int(last));
    }
}

// Whether column x lies in one of the sorted runs, from run `at` on (moved
// past the runs left of x).
bool InRuns(const std::vector<std::pair<int, int>>& runs, std::size_t& at, int x)
{
    while (at < runs.size() && runs[at].second < x)
        ++at;
    return at < runs.size() && runs[at].first <= x;
}

void AppendRun(FillLines& out, int first, int last, int row)
{
    // Runs of a row come left to right; one that goes on from the last is
    // joined to it.
    const std::size_t n = out.size();
    if (n >= 3 && out[n - 1] == row && int(out[n - 2]) + 1 == first)
    {
        out[n - 2] = std::int16_t(last);
        return;
    }
    out.push_back(std::int16_t(first));
    out.push_back(std::int16_t(last));
    out.push_back(std::int16_t(row));
}

// ---- The area of the even-odd region ----

// An edge of the outline that is not flat, from its upper end (smaller y)
// to its lower end.
struct SlopedEdge
{
    std::int32_t x, y, bottom, dx;
};

// An edge where a scan row crosses it, at x = num / dy exactly; `id` is its
// place in the outline (edge i runs from point i to point i + 1).
struct Crossing
{
    std::int64_t num;
    std::int32_t dy, dx, top, bottom, id;
};

// The sign of a's x less b's on the same row (2 or -2), else of their
// slopes (1, 0 or -1).
int CompareCrossings(const Crossing& a, const Crossing& b)
{
    const std::int64_t l = a.num * b.dy, r = b.num * a.dy;
    if (l != r)
        return l < r ? -2 : 2;
    const std::int64_t sl = std::int64_t(a.dx) * b.dy, sr = std::int64_t(b.dx) * a.dy;
    return sl < sr ? -1 : (sl > sr ? 1 : 0);
}

// A point's two coordinates as one word, to compare.
std::uint32_t Word(const UPoint& p)
{
    return std::uint32_t(std::uint16_t(p.GetX())) | std::uint32_t(std::uint16_t(p.GetY())) << 16;
}

// An outline's points, no point repeated next to itself (nor the last on
// the first): the caller's own when it repeats none, else a copy without
// the repeats.
class Outline
{
public:
    Outline(const UPoint* points, std::size_t count)
    {
        while (count > 1 && points[count - 1] == points[0])
            --count;
        bool repeats = false;
        for (std::size_t i = 1; i < count; ++i)
            repeats |= Word(points[i]) == Word(points[i - 1]);
        if (!repeats)
        {
            m_pPoints = points;
            m_nCount = count;
            return;
        }
        m_Copy.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            if (m_Copy.empty() || m_Copy.back() != points[i])
                m_Copy.push_back(points[i]);
        while (m_Copy.size() > 1 && m_Copy.back() == m_Copy.front())
            m_Copy.pop_back();
        m_pPoints = m_Copy.data();
        m_nCount = m_Copy.size();
    }
    std::size_t size() const { return m_nCount; }
    const UPoint& operator[](std::size_t i) const { return m_pPoints[i]; }

private:
    const UPoint* m_pPoints = nullptr;
    std::size_t m_nCount = 0;
    std::vector<UPoint> m_Copy;
};

// An outline's edges by its rows: the edges that are not flat by the row
// of their upper end, the flat ones by theirs; what both walks down the
// rows take.
struct RowBuckets
{
    std::int32_t top = 0, rows = 0;
    std::vector<SlopedEdge> edges;        // by place in the outline; a flat edge's dx is 0 and bottom its y
    std::vector<std::int32_t> slopedFrom; // rows + 1 entries: those of row r are sloped[from[r]] to sloped[from[r + 1]]
    std::vector<std::int32_t> sloped;
    std::vector<std::int32_t> flatFrom;   // the same for the flat edges
    std::vector<std::int32_t> flat;
    std::vector<std::uint8_t> hasPoint;   // the rows holding a point of the outline
};

RowBuckets Bucket(const Outline& v)
{
    RowBuckets b;
    const std::size_t n = v.size();
    std::int32_t bottom = v[0].GetY();
    b.top = v[0].GetY();
    for (std::size_t i = 0; i < n; ++i)
    {
        b.top = std::min<std::int32_t>(b.top, v[i].GetY());
        bottom = std::max<std::int32_t>(bottom, v[i].GetY());
    }
    b.rows = bottom - b.top + 1;
    b.edges.resize(n);
    b.slopedFrom.assign(std::size_t(b.rows) + 1, 0);
    b.flatFrom.assign(std::size_t(b.rows) + 1, 0);
    b.hasPoint.assign(std::size_t(b.rows), 0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const UPoint& a = v[i];
        const UPoint& c = v[i + 1 == n ? 0 : i + 1];
        b.hasPoint[std::size_t(a.GetY() - b.top)] = 1;
        const bool down = a.GetY() <= c.GetY();
        const UPoint& upper = down ? a : c;
        const UPoint& lower = down ? c : a;
        SlopedEdge& e = b.edges[i];
        e.x = upper.GetX();
        e.y = upper.GetY();
        e.bottom = lower.GetY();
        e.dx = std::int32_t(lower.GetX()) - upper.GetX();
        ++(a.GetY() == c.GetY() ? b.flatFrom : b.slopedFrom)[std::size_t(e.y - b.top) + 1];
    }
    for (std::int32_t r = 0; r < b.rows; ++r)
    {
        b.slopedFrom[std::size_t(r) + 1] += b.slopedFrom[std::size_t(r)];
        b.flatFrom[std::size_t(r) + 1] += b.flatFrom[std::size_t(r)];
    }
    b.sloped.resize(std::size_t(b.slopedFrom.back()));
    b.flat.resize(std::size_t(b.flatFrom.back()));
    std::vector<std::int32_t> slopedAt(b.slopedFrom.begin(), b.slopedFrom.end() - 1);
    std::vector<std::int32_t> flatAt(b.flatFrom.begin(), b.flatFrom.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
    {
        const SlopedEdge& e = b.edges[i];
        std::vector<std::int32_t>& at = e.y == e.bottom ? flatAt : slopedAt;
        (e.y == e.bottom ? b.flat : b.sloped)[std::size_t(at[std::size_t(e.y - b.top)]++)] = std::int32_t(i);
    }
    return b;
}

void SetCrossing(Crossing& c, const SlopedEdge& e, std::int32_t id)
{
    c.dy = e.bottom - e.y;
    c.num = std::int64_t(e.x) * c.dy;
    c.dx = e.dx;
    c.top = e.y;
    c.bottom = e.bottom;
    c.id = id;
}

// Whether the outline neither touches nor crosses itself: no two of its
// edges share a point but the point where one follows the other. A walk
// down the rows of its points with the edges crossing each row in order:
// two edges crossing between rows come out of order on the next, and the
// rows themselves are looked along for edges meeting there. Exact: every
// comparison is of integers.
bool IsSimple(const Outline& v, const RowBuckets& b)
{
    const std::int32_t n = std::int32_t(v.size());
    const auto after = [n](std::int32_t i) { return i + 1 == n ? 0 : i + 1; };
    const auto before = [n](std::int32_t i) { return i == 0 ? n - 1 : i - 1; };
    const auto follow = [&](std::int32_t i, std::int32_t j) { return after(i) == j || after(j) == i; };
    const auto sharedPoint = [&](std::int32_t i, std::int32_t j) { return after(i) == j ? j : i; };
    // Two edges that meet at x on row y may: each other's neighbours at the
    // point they share, not running on along the same line from it.
    const auto mayMeet = [&](const Crossing& a, const Crossing& c, std::int32_t y) {
        if (!follow(a.id, c.id) || v[std::size_t(sharedPoint(a.id, c.id))].GetY() != y)
            return false;
        return (a.top == y) != (c.top == y) || CompareCrossings(a, c) != 0;
    };
    std::vector<Crossing> row(b.sloped.size());
    std::size_t m = 0;
    std::vector<std::uint8_t> begun(std::size_t(n), 0);
    std::int32_t last = b.top;
    for (std::int32_t r = 0; r < b.rows; ++r)
    {
        if (b.hasPoint[std::size_t(r)] == 0)
            continue;
        const std::int32_t y = b.top + r;
        // The edges that went on from the last row, here: in order, or
        // crossed or met on the way. One ending here that the outline goes
        // on from downwards hands its place to the next edge, at the same
        // point: nothing else may be there.
        const std::int64_t step = y - last;
        last = y;
        std::size_t ending = 0;
        for (std::size_t i = 0; i < m; ++i)
        {
            Crossing& c = row[i];
            c.num += step * c.dx;
            if (i > 0)
            {
                const int order = CompareCrossings(row[i - 1], c);
                if (order == 2 || (order > -2 && !mayMeet(row[i - 1], c, y)))
                    return false;
            }
            if (c.bottom != y)
                continue;
            const std::int32_t next = v[std::size_t(after(c.id))].GetY() == y ? after(c.id) : before(c.id);
            const SlopedEdge& e = b.edges[std::size_t(next)];
            if (e.y != y || e.bottom == y)
            {
                ++ending;
                continue;
            }
            SetCrossing(c, e, next);
            begun[std::size_t(next)] = 1;
        }
        // The other edges that begin here, at their place; those they meet
        // here must be their neighbours.
        for (std::int32_t k = b.slopedFrom[std::size_t(r)]; k < b.slopedFrom[std::size_t(r) + 1]; ++k)
        {
            const std::int32_t id = b.sloped[std::size_t(k)];
            if (begun[std::size_t(id)] != 0)
                continue;
            Crossing c;
            SetCrossing(c, b.edges[std::size_t(id)], id);
            std::size_t at = m++;
            while (at > 0 && CompareCrossings(row[at - 1], c) > 0)
            {
                row[at] = row[at - 1];
                --at;
            }
            row[at] = c;
            for (std::size_t j = at; j-- > 0 && CompareCrossings(row[j], c) > -2;)
                if (!mayMeet(row[j], c, y))
                    return false;
            for (std::size_t j = at + 1; j < m && CompareCrossings(row[j], c) < 2; ++j)
                if (!mayMeet(row[j], c, y))
                    return false;
        }
        // The flat edges of the row: nothing on the row meets one but its
        // neighbours at its ends, and none overlaps another.
        const std::int32_t flatBegin = b.flatFrom[std::size_t(r)], flatEnd = b.flatFrom[std::size_t(r) + 1];
        for (std::int32_t k = flatBegin; k < flatEnd; ++k)
        {
            const std::int32_t id = b.flat[std::size_t(k)];
            const SlopedEdge& e = b.edges[std::size_t(id)];
            const std::int64_t from = std::min(e.x, e.x + e.dx), to = std::max(e.x, e.x + e.dx);
            for (std::size_t i = 0; i < m; ++i)
            {
                const Crossing& c = row[i];
                // Its x against the flat edge's ends, times its dy (> 0).
                const std::int64_t pastFrom = c.num - from * c.dy, pastTo = c.num - to * c.dy;
                if (pastFrom < 0 || pastTo > 0)
                    continue;
                // Only a neighbour, at the end where they join.
                if ((pastFrom != 0 && pastTo != 0) || !follow(c.id, id) ||
                    v[std::size_t(sharedPoint(c.id, id))].GetX() * std::int64_t(c.dy) != c.num)
                    return false;
            }
            for (std::int32_t q = k + 1; q < flatEnd; ++q)
            {
                const std::int32_t other = b.flat[std::size_t(q)];
                const SlopedEdge& o = b.edges[std::size_t(other)];
                const std::int64_t oFrom = std::min(o.x, o.x + o.dx), oTo = std::max(o.x, o.x + o.dx);
                if (oTo < from || oFrom > to)
                    continue;
                // End to end only, as neighbours at their shared point.
                if ((oTo > from && oFrom < to) || !follow(id, other) ||
                    v[std::size_t(sharedPoint(id, other))].GetX() != (oTo == from ? from : to))
                    return false;
            }
        }
        // The edges that end here go.
        if (ending > 0)
        {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < m; ++i)
                if (row[i].bottom != y)
                    row[kept++] = row[i];
            m = kept;
        }
    }
    return true;
}

// Two segments' common point, if any (ends included), exactly.
bool SegmentsMeet(const UPoint& p1, const UPoint& p2, const UPoint& q1, const UPoint& q2)
{
    if (std::max(p1.GetX(), p2.GetX()) < std::min(q1.GetX(), q2.GetX()) ||
        std::max(q1.GetX(), q2.GetX()) < std::min(p1.GetX(), p2.GetX()) ||
        std::max(p1.GetY(), p2.GetY()) < std::min(q1.GetY(), q2.GetY()) ||
        std::max(q1.GetY(), q2.GetY()) < std::min(p1.GetY(), p2.GetY()))
        return false;
    const auto side = [](const UPoint& a, const UPoint& b, const UPoint& c) {
        const std::int64_t v = (std::int64_t(b.GetX()) - a.GetX()) * (std::int64_t(c.GetY()) - a.GetY()) -
                               (std::int64_t(b.GetY()) - a.GetY()) * (std::int64_t(c.GetX()) - a.GetX());
        return (v > 0) - (v < 0);
    };
    const int d1 = side(p1, p2, q1), d2 = side(p1, p2, q2), d3 = side(q1, q2, p1), d4 = side(q1, q2, p2);
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    // Otherwise they meet only where an end of one lies on the other (the
    // boxes overlap, so a collinear end within both boxes lies on it).
    const auto within = [](const UPoint& a, const UPoint& b, const UPoint& c) {
        return std::min(a.GetX(), b.GetX()) <= c.GetX() && c.GetX() <= std::max(a.GetX(), b.GetX()) &&
               std::min(a.GetY(), b.GetY()) <= c.GetY() && c.GetY() <= std::max(a.GetY(), b.GetY());
    };
    return (d1 == 0 && within(p1, p2, q1)) || (d2 == 0 && within(p1, p2, q2)) || (d3 == 0 && within(q1, q2, p1)) ||
           (d4 == 0 && within(q1, q2, p2));
}

// The compass directions (of eight) within a right angle of which the
// edge from p to q heads, one bit each.
unsigned Headings(const UPoint& p, const UPoint& q)
{
    const int dx = q.GetX() - p.GetX(), dy = q.GetY() - p.GetY();
    return unsigned(dx > 0) | unsigned(dx < 0) << 1 | unsigned(dy > 0) << 2 | unsigned(dy < 0) << 3 |
           unsigned(dx + dy > 0) << 4 | unsigned(dx + dy < 0) << 5 | unsigned(dx - dy > 0) << 6 |
           unsigned(dx - dy < 0) << 7;
}

// A quick proof that an outline neither touches nor crosses itself, for
// one that goes once round a point c near its middle, as a traced outline
// goes round the region it outlines; and the shoelace sum, twice the signed
// area. Seen from c, each edge turns the one way or the other round it; a
// ray from c meets the outline where the turn passes the ray, once more on
// edges turning forwards than on those turning back: once in all, for an
// outline once round c. Where the outline only turns forwards, then, a ray
// meets it once, and nothing there can meet anything else. The stretches
// where it goes back and forth (a hand's jitter where the outline runs
// towards or away from the middle) are folds: taken from a point on the run
// forwards before one to a point on the run after it, each lies within less
// than half a turn round c that no other fold shares, so the rays across it
// meet only the fold's own edges, and those are looked at directly. False
// when it cannot tell (c on an edge's line, the outline not once round it,
// a fold too long or its runs too short); the walk down the rows decides
// then.
bool IsStarlikeSimple(const Outline& v, std::int64_t& twiceArea)
{
    const std::size_t n = v.size();
    // c is a point near the outline's middle, the mean of four points a
    // quarter of the way round from each other, that no edge of a few
    // pixels passes through: a fifth of a pixel right and two sevenths down
    // from a pixel. Its coordinates times 35 are whole.
    std::int64_t sumX = 0, sumY = 0;
    for (std::size_t q = 0; q < 4; ++q)
    {
        sumX += v[q * n / 4].GetX();
        sumY += v[q * n / 4].GetY();
    }
    const auto quarter = [](std::int64_t sum) { return sum >= 0 ? sum / 4 : -((-sum + 3) / 4); };
    const std::int64_t cx = 35 * quarter(sumX) + 7, cy = 35 * quarter(sumY) + 10;
    // Each point seen from c (its coordinates less c's, times 35), x then y.
    const std::unique_ptr<std::int32_t[]> seen = std::make_unique_for_overwrite<std::int32_t[]>(2 * n);
    // Each edge's turn round c, the sum of which is 35 * 35 times the
    // shoelace sum; the times the outline goes round c (from the edges
    // crossing the line right of c, on which no point lies); the places
    // where the turn changes, written down at every step and kept by moving
    // on past them (from the second place on: the first is kept for a
    // change at the outline's first edge).
    const std::unique_ptr<std::uint32_t[]> changeStore = std::make_unique_for_overwrite<std::uint32_t[]>(n + 2);
    std::size_t changeCount = 1;
    std::int64_t sum = 0, winding = 0;
    bool pointsAtC = false;
    const std::int64_t x00 = 35 * std::int64_t(v[0].GetX()) - cx, y00 = 35 * std::int64_t(v[0].GetY()) - cy;
    std::int64_t x0 = x00, y0 = y00, x1 = 0, y1 = 0;
    seen[0] = std::int32_t(x0);
    seen[1] = std::int32_t(y0);
    const bool firstPositive =
        x0 * (35 * std::int64_t(v[1].GetY()) - cy) - y0 * (35 * std::int64_t(v[1].GetX()) - cx) > 0;
    bool lastPositive = firstPositive;
    const auto step = [&](std::size_t i) {
        const std::int64_t turn = x0 * y1 - y0 * x1;
        sum += turn;
        pointsAtC |= turn == 0;
        const bool positive = turn > 0;
        if ((y0 ^ y1) < 0)
            winding += (y1 > 0) == positive ? (positive ? 1 : -1) : 0;
        changeStore[changeCount] = std::uint32_t(i) | std::uint32_t(positive) << 31;
        changeCount += std::size_t(positive != lastPositive);
        lastPositive = positive;
        x0 = x1;
        y0 = y1;
    };
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        x1 = 35 * std::int64_t(v[i + 1].GetX()) - cx;
        y1 = 35 * std::int64_t(v[i + 1].GetY()) - cy;
        seen[2 * i + 2] = std::int32_t(x1);
        seen[2 * i + 3] = std::int32_t(y1);
        step(i);
    }
    x1 = x00;
    y1 = y00;
    step(n - 1);
    twiceArea = sum / (35 * 35);
    if (pointsAtC)
        return false;
    if (winding != 1 && winding != -1)
        return false;
    if (changeCount == 1)
        return true;
    // A change at the first edge, kept before the others.
    const std::uint32_t* changes = changeStore.get() + 1;
    if (firstPositive != lastPositive)
    {
        changeStore[0] = std::uint32_t(firstPositive) << 31;
        changes = changeStore.get();
    }
    else
    {
        --changeCount;
    }
    // The runs of edges that turn the same way, each from one change to the
    // next. A run forwards of two edges or more parts the outline into
    // stretches where it goes back and forth: each of them is a fold.
    const std::size_t runs = changeCount;
    const auto cross = [&](std::size_t i, std::size_t j) {
        return (std::int64_t(seen[2 * i]) * seen[2 * j + 1] - std::int64_t(seen[2 * i + 1]) * seen[2 * j]) * winding;
    };
    // Each change holds where its run begins and, in its top bit, whether
    // the run turns the positive way.
    const auto runStart = [&](std::size_t k) { return std::size_t(changes[k] & 0x7fffffffu); };
    const auto nextRun = [runs](std::size_t k) { return k + 1 == runs ? 0 : k + 1; };
    const auto length = [&](std::size_t k) {
        const std::size_t from = runStart(k), to = runStart(nextRun(k));
        return to > from ? to - from : to + n - from;
    };
    const auto longForwards = [&](std::size_t k) { return (changes[k] >> 31 != 0) == (winding > 0) && length(k) >= 2; };
    std::size_t first = runs;
    for (std::size_t k = 0; k < runs && first == runs; ++k)
        if (longForwards(k))
            first = k;
    if (first == runs)
        return false;
    // Places counted from the start of that run on, past n where they come
    // round to it again.
    const std::size_t origin = runStart(first);
    // (Places stay below twice n.)
    const auto index = [&](std::size_t place) {
        std::size_t i = place + origin;
        i -= i >= n ? n : 0;
        return i >= n ? i - n : i;
    };
    const auto crossAt = [&](std::size_t p, std::size_t q) { return cross(index(p), index(q)); };
    constexpr std::size_t kFoldEdges = 64;
    // The folds, in order round: the stretch from a to b that goes back and
    // forth, and the points u and z on the runs forwards before and after
    // it that see all of it between them, less than half round. Folds whose
    // stretches u to z overlap are taken as one.
    struct Fold
    {
        std::size_t a, b, u, z, runEnd;
        bool single = false; // one step back, checked as it is found
    };
    std::vector<Fold> folds;
    // Entered from u and left to z, taken far enough along the runs
    // forwards round it that every point of the stretch lies strictly
    // between them, less than half round (so that the turns of c's rays
    // order them).
    const auto reach = [&](Fold& f) {
        f.u = f.a - 1;
        f.z = f.b + 1;
        for (std::size_t q = f.a; q <= f.b;)
        {
            if (crossAt(f.u, q) <= 0)
            {
                if (f.u == 0)
                    return false;
                --f.u;
                q = f.a;
            }
            else if (crossAt(q, f.z) <= 0)
            {
                if (f.z >= f.runEnd)
                    return false;
                ++f.z;
                q = f.a;
            }
            else
            {
                ++q;
            }
        }
        if (f.z - f.u > kFoldEdges || crossAt(f.u, f.z) <= 0)
            return false;
        // The runs' points taken in too: all the fold lies in that half
        // turn, and no ray from c outside it meets the fold.
        const auto nextOutside = [&f](std::size_t q) { return q + 1 == f.a ? f.b + 1 : q + 1; };
        for (std::size_t q = nextOutside(f.u); q < f.z; q = nextOutside(q))
            if (crossAt(f.u, q) <= 0 || crossAt(q, f.z) <= 0)
                return false;
        return true;
    };
    std::size_t place = length(first);
    for (std::size_t k = nextRun(first);;)
    {
        Fold f{place, 0, 0, 0, 0};
        while (!longForwards(k))
        {
            place += length(k);
            k = nextRun(k);
        }
        f.b = place;
        f.runEnd = place + length(k);
        // Most folds are one step back from a to b between two steps
        // forwards, from u and on to z: it lies between u and z when u is
        // behind b and z past a, and the steps in and out cannot cross it;
        // they cross each other only if, seen from c, they change order on
        // the way from b to a (each then lies beyond the other's line at
        // the end of their common turn), and they touch only where a point
        // lies on the other's line.
        f.u = f.a - 1;
        f.z = f.b + 1;
        f.single = f.b == f.a + 1 && crossAt(f.u, f.b) > 0 && crossAt(f.a, f.z) > 0 && crossAt(f.u, f.z) > 0;
        if (f.single)
        {
            const std::int32_t *pu = &seen[2 * index(f.u)], *pa = &seen[2 * index(f.a)];
            const std::int32_t *pb = &seen[2 * index(f.b)], *pz = &seen[2 * index(f.z)];
            const auto side = [](const std::int32_t* from, const std::int32_t* to, const std::int32_t* q) {
                const std::int64_t v = (std::int64_t(to[0]) - from[0]) * (std::int64_t(q[1]) - from[1]) -
                                       (std::int64_t(to[1]) - from[1]) * (std::int64_t(q[0]) - from[0]);
                return (v > 0) - (v < 0);
            };
            const int bSide = side(pu, pa, pb), aSide = side(pb, pz, pa);
            const bool bBeyond = bSide == -winding, aBeyond = aSide == -winding;
            if (bSide == 0 || aSide == 0 || bBeyond == aBeyond)
                return false;
        }
        else if (!reach(f))
        {
            return false;
        }
        while (!folds.empty() && folds.back().z > f.u)
        {
            f.a = folds.back().a;
            f.single = false;
            folds.pop_back();
            if (!reach(f))
                return false;
        }
        folds.push_back(f);
        if (k == first)
            break;
        place = f.runEnd;
        k = nextRun(k);
    }
    // The last fold's exit, round again, before the first one's entry.
    if (folds.back().z > n + folds.front().u)
        return false;
    std::vector<std::size_t> path;
    for (const Fold& f : folds)
    {
        if (f.single)
            continue;
        // Its edges, with those in and out: none meets another but where
        // one follows the next, nor runs back along it. Edges all heading
        // within a right angle of one of the eight compass directions can
        // not (the way they head, every edge is past the one before); a
        // hand's stretch towards or away from the middle does.
        path.clear();
        for (std::size_t q = f.u; q <= f.z; ++q)
            path.push_back(index(q));
        unsigned headings = 0xffu;
        const bool fewPairs = path.size() <= 4;
        for (std::size_t i = 0; i + 2 < path.size(); ++i)
        {
            const UPoint &p = v[path[i]], &q = v[path[i + 1]], &r = v[path[i + 2]];
            // Straight on is no overlap; straight back is.
            const std::int64_t ux = std::int64_t(q.GetX()) - p.GetX(), uy = std::int64_t(q.GetY()) - p.GetY();
            const std::int64_t wx = std::int64_t(r.GetX()) - q.GetX(), wy = std::int64_t(r.GetY()) - q.GetY();
            if (ux * wy == uy * wx && ux * wx + uy * wy < 0)
                return false;
            if (!fewPairs)
                headings &= Headings(p, q);
        }
        // (Three edges or fewer are looked at directly.)
        if (!fewPairs && (headings & Headings(v[path[path.size() - 2]], v[path.back()])) != 0)
            continue;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            for (std::size_t j = i + 2; j + 1 < path.size(); ++j)
                if (SegmentsMeet(v[path[i]], v[path[i + 1]], v[path[j]], v[path[j + 1]]))
                    return false;
    }
    return true;
}

// The even-odd region's area of an outline that touches or crosses itself:
// band by band between the rows of its points, where no edge begins or
// ends, the width the fill covers on a line across the band is a sum of
// the edges' x taken alternately less and plus in their order along the
// line; it changes straight between the heights where two edges cross, so
// the band's area is exact from its widths at its two rows and at those
// heights.
double CrossedArea(const RowBuckets& b)
{
    struct Band
    {
        double upper, lower; // x at the band's upper and lower row
    };
    std::vector<SlopedEdge> open;
    std::vector<Band> band;
    std::vector<double> heights, at;
    const auto width = [&](double t) {
        at.clear();
        for (const Band& e : band)
            at.push_back(e.upper + (e.lower - e.upper) * t);
        std::sort(at.begin(), at.end());
        double w = 0.0;
        for (std::size_t k = 0; k + 1 < at.size(); k += 2)
            w += at[k + 1] - at[k];
        return w;
    };
    const auto xAt = [](const SlopedEdge& e, std::int32_t y) {
        return double(e.x) + double(e.dx) * double(y - e.y) / double(e.bottom - e.y);
    };
    double area = 0.0;
    std::int32_t upper = -1;
    for (std::int32_t r = 0; r < b.rows; ++r)
    {
        if (b.hasPoint[std::size_t(r)] == 0)
            continue;
        const std::int32_t y = b.top + r;
        if (upper >= 0 && !open.empty())
        {
            const std::int32_t y0 = b.top + upper;
            band.clear();
            for (const SlopedEdge& e : open)
                band.push_back(Band{xAt(e, y0), xAt(e, y)});
            heights.assign({0.0, 1.0});
            for (std::size_t i = 0; i < band.size(); ++i)
                for (std::size_t j = i + 1; j < band.size(); ++j)
                {
                    const double apart0 = band[j].upper - band[i].upper, apart1 = band[j].lower - band[i].lower;
                    if ((apart0 < 0.0) != (apart1 < 0.0) && apart0 != 0.0 && apart1 != 0.0)
                        heights.push_back(apart0 / (apart0 - apart1));
                }
            std::sort(heights.begin(), heights.end());
            double w0 = width(heights.front()), sum = 0.0;
            for (std::size_t k = 1; k < heights.size(); ++k)
            {
                const double w1 = width(heights[k]);
                sum += (w0 + w1) * (heights[k] - heights[k - 1]);
                w0 = w1;
            }
            area += sum / 2.0 * double(y - y0);
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < open.size(); ++i)
            if (open[i].bottom != y)
                open[kept++] = open[i];
        open.resize(kept);
        for (std::int32_t k = b.slopedFrom[std::size_t(r)]; k < b.slopedFrom[std::size_t(r) + 1]; ++k)
            open.push_back(b.edges[std::size_t(b.sloped[std::size_t(k)])]);
        upper = r;
    }
    return area;
}

// What the rows of a polygon's pixels are worked out with, kept from row
// to row.
struct CentreRowScratch
{
    std::vector<double> below, above;
    std::vector<std::pair<int, int>> belowRuns, aboveRuns;
    std::vector<int> edges;
};

// The rows that may hold a centre of the polygon through the first n
// points: none (false) for fewer than three points, or when a coordinate
// is not finite or lies past the range of int.
bool CentreRows(const std::vector<double>& xs, const std::vector<double>& ys, std::size_t n, int& top, int& bottom)
{
    if (n < 3)
        return false;
    // Rows and columns are worked out as int: a point that is not a number,
    // or lies past the range of int on either axis, makes the outline one
    // no pixel can be told of. A NaN would not show as the least or the
    // greatest of them, so each point is looked at.
    const auto outOfRange = [](double v) {
        return !std::isfinite(v) || v < double(std::numeric_limits<int>::min()) ||
               v > double(std::numeric_limits<int>::max());
    };
    if (std::any_of(xs.begin(), xs.begin() + std::ptrdiff_t(n), outOfRange) ||
        std::any_of(ys.begin(), ys.begin() + std::ptrdiff_t(n), outOfRange))
        return false;
    const auto [lowest, highest] = std::minmax_element(ys.begin(), ys.begin() + std::ptrdiff_t(n));
    top = int(std::ceil(std::max(*lowest, double(INT16_MIN))));
    bottom = int(std::floor(std::min(*highest, double(INT16_MAX))));
    return true;
}

// The runs of one row's pixels whose nudged centres lie in the polygon,
// appended to out. edges(take) calls take(x0, y0, x1, y1) for each edge of
// the outline that may meet the row (all of them, or fewer known to hold
// every one that meets it), in any order.
template <class Edges>
void AppendCentreRow(Edges edges, int row, CentreRowScratch& s, FillLines& out)
{
    // A centre nudged below its row meets the edges from their upper row to
    // above their lower one; nudged above, from below their upper row down
    // to their lower one. They differ only on a row holding a point.
    s.below.clear();
    s.above.clear();
    bool pointOnRow = false;
    edges([&](double x0, double y0, double x1, double y1) {
        if (y0 == y1)
        {
            pointOnRow = pointOnRow || y0 == row;
            return;
        }
        const double upper = std::min(y0, y1), lower = std::max(y0, y1);
        if (row < upper || row > lower)
            return;
        const double x = x0 + (row - y0) * (x1 - x0) / (y1 - y0);
        if (row < lower)
            s.below.push_back(x);
        if (row > upper)
            s.above.push_back(x);
        pointOnRow = pointOnRow || row == upper || row == lower;
    });
    const bool nudgedRight = (row & 1) == 0;
    std::sort(s.below.begin(), s.below.end());
    RowRuns(s.below, nudgedRight, s.belowRuns);
    if (!pointOnRow)
    {
        for (const auto& [first, last] : s.belowRuns)
            AppendRun(out, first, last, row);
        return;
    }
    std::sort(s.above.begin(), s.above.end());
    RowRuns(s.above, nudgedRight, s.aboveRuns);
    // Even columns take their centres below the row, odd ones above: the
    // columns where both agree in runs, the others one by one.
    s.edges.clear();
    for (const auto& [first, last] : s.belowRuns)
        s.edges.insert(s.edges.end(), {first, last + 1});
    for (const auto& [first, last] : s.aboveRuns)
        s.edges.insert(s.edges.end(), {first, last + 1});
    std::sort(s.edges.begin(), s.edges.end());
    std::size_t inBelow = 0, inAbove = 0;
    for (std::size_t k = 0; k + 1 < s.edges.size(); ++k)
    {
        const int from = s.edges[k], to = s.edges[k + 1] - 1;
        if (to < from)
            continue;
        const bool isBelow = InRuns(s.belowRuns, inBelow, from), isAbove = InRuns(s.aboveRuns, inAbove, from);
        if (isBelow && isAbove)
            AppendRun(out, from, to, row);
        else if (isBelow || isAbove)
            for (int x = from; x <= to; ++x)
                if (((x & 1) == 0) == isBelow)
                    AppendRun(out, x, x, row);
    }
}

// Every edge of the polygon through the first n of xs and ys.
auto AllEdges(const std::vector<double>& xs, const std::vector<double>& ys, std::size_t n)
{
    return [&xs, &ys, n](auto take) {
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::size_t j = i + 1 == n ? 0 : i + 1;
            take(xs[i], ys[i], xs[j], ys[j]);
        }
    };
}

// Whether some row of the polygon other than `skipped` holds a centre.
bool AnyOtherRowHoldsACentre(const std::vector<double>& xs, const std::vector<double>& ys, int skipped)
{
    const std::size_t n = std::min(xs.size(), ys.size());
    int top = 0, bottom = -1;
    if (!CentreRows(xs, ys, n, top, bottom))
        return false;
    CentreRowScratch scratch;
    FillLines row;
    for (int r = top; row.empty() && r <= bottom; ++r)
        if (r != skipped)
            AppendCentreRow(AllEdges(xs, ys, n), r, scratch, row);
    return !row.empty();
}
} // namespace

FillLines PolygonCentreLines(const std::vector<double>& xs, const std::vector<double>& ys)
{
    FillLines out;
    const std::size_t n = std::min(xs.size(), ys.size());
    int top = 0, bottom = -1;
    if (!CentreRows(xs, ys, n, top, bottom))
        return out;
    CentreRowScratch scratch;
    for (int row = top; row <= bottom; ++row)
        AppendCentreRow(AllEdges(xs, ys, n), row, scratch, out);
    return out;
}

bool PolygonHoldsACentre(const UPoint* points, std::size_t count)
{
    if (points == nullptr || count < 3)
        return false;
    // Integer points are always in range. A traced outline is walked round
    // its region: the row halfway between its first point and the one half
    // way along it is most often one across the middle. That row is looked
    // at first, through the edges that reach it, found by their ends' rows,
    // so that an outline of thousands of points is told at the cost of one
    // pass over them; the other rows only when it holds no centre.
    const int middle = (int(points[0].GetY()) + int(points[count / 2].GetY())) / 2;
    // (The order in which edges come does not matter: a row's crossings
    // are sorted.)
    const auto edges = [&](auto take) {
        const auto reach = [&](std::size_t i, std::size_t j) {
            const int a = points[i].GetY() - middle, b = points[j].GetY() - middle;
            if (std::min(a, b) <= 0 && std::max(a, b) >= 0)
                take(double(points[i].GetX()), double(points[i].GetY()), double(points[j].GetX()),
                     double(points[j].GetY()));
        };
        for (std::size_t i = 0; i + 1 < count; ++i)
            reach(i, i + 1);
        reach(count - 1, 0);
    };
    CentreRowScratch scratch;
    FillLines row;
    AppendCentreRow(edges, middle, scratch, row);
    if (!row.empty())
        return true;
    const PolygonCoordinates c(points, count);
    return AnyOtherRowHoldsACentre(c.xs, c.ys, middle);
}

double PolygonArea(const UPoint* points, std::size_t count)
{
    if (points == nullptr)
        return 0.0;
    const Outline v(points, count);
    if (v.size() < 3)
        return 0.0;
    std::int64_t twice = 0;
    if (!IsStarlikeSimple(v, twice))
    {
        const RowBuckets b = Bucket(v);
        if (!IsSimple(v, b))
            return CrossedArea(b);
    }
    return double(twice < 0 ? -twice : twice) / 2.0;
}
} // namespace zuf_fill
