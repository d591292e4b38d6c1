#include "U2DVectorPolygon.h"

#include "U2DVectorPath.h"
#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderExport.h"

#include <algorithm>
#include <utility>

namespace
{
// trunc(v + 0.5) as an integer, held to +-1e15 (0 for NaN). The conversion
// truncates towards zero itself, as trunc does, inside the bounds.
int64_t PolyRound(double v)
{
    const double t = v + 0.5;
    if (!(t == t))
        return 0;
    if (t >= 1e15)
        return int64_t(1000000000000000);
    if (t <= -1e15)
        return -int64_t(1000000000000000);
    return static_cast<int64_t>(t);
}

// A crossing coordinate as stored: the integer rounded once more, as a
// 16-bit value. n + 0.5 is exact for any n PolyRound gives, so the rounding
// keeps n from 0 up and moves a negative n one towards zero.
int16_t PolyStore(int64_t n)
{
    return static_cast<int16_t>(n >= 0 ? n : n + 1);
}
// Intersect(a, b, c, d) for the row c = (minX, y), d = (maxX, y) with minX <
// maxX, as the scan asks it of every edge on every row, the row's terms
// worked out once. The row's slope is 0 / (minX - maxX), a negative zero,
// so every term holding it is a zero: the parallel test reduces to a.y ==
// b.y, the crossing's y to trunc(fl(fl(y m1) / m1) + 0.5), which is the row
// rounded (the quotient lies within 1e-11 of the integer y, and y + 0.5 is
// half a unit from the next integer), and its x to (y - a.y + m1 a.x) / m1,
// the same operations in the same order on the same values. m1 is the
// edge's slope (a.y - b.y) / (a.x - b.x), worked out once per fill.
bool RowCrossing(const U2DVectorPolygon::Point& a, const U2DVectorPolygon::Point& b, double m1, int y,
                 int64_t rowRounded, U2DVectorPolygon::Point& crossing)
{
    if (a == b)
        return false;
    const int64_t ax = a.x, ay = a.y, bx = b.x, by = b.y;
    if (ay == by)
    {
        if (ay != y)
            return false;
        crossing = b;
        return true;
    }
    const int64_t yi = rowRounded;
    if (ax == bx)
    {
        if ((ay - yi) * (yi - by) < 0)
            return false;
        crossing = U2DVectorPolygon::Point{PolyStore(ax), PolyStore(yi)};
        return true;
    }
    if ((yi - by) * (ay - yi) < 0)
        return false;
    const int64_t xi = PolyRound((double(y - ay) + m1 * double(ax)) / m1);
    if ((xi - bx) * (ax - xi) < 0)
        return false;
    crossing = U2DVectorPolygon::Point{PolyStore(xi), PolyStore(yi)};
    return true;
}
} // namespace

U2DVectorPolygon::U2DVectorPolygon(const U2DVectorPath& path)
{
    m_Points.reserve(path.VertexCount());
    for (size_t i = 0; i < path.VertexCount(); ++i)
    {
        const U2DVectorVertex v = path.VertexAt(i);
        if (v.command != PathMoveTo && v.command != PathLineTo)
            break;
        m_Points.push_back(Point{U2DVectorRoundHalfUp16(v.x), U2DVectorRoundHalfUp16(v.y)});
    }
}

U2DVectorPolygon::U2DVectorPolygon(std::vector<Point> points) : m_Points(std::move(points)) {}

bool U2DVectorPolygon::Intersect(const Point& a, const Point& b, const Point& c, const Point& d, Point& crossing)
{
    if (a == b || c == d)
        return false;
    const int64_t ax = a.x, ay = a.y, bx = b.x, by = b.y, cx = c.x, cy = c.y, dx = d.x, dy = d.y;
    if ((cx - dx) * (ay - by) == (ax - bx) * (cy - dy))
    {
        if ((cx - ax) * (ay - by) == (cy - ay) * (ax - bx))
        {
            crossing = b;
            return true;
        }
        return false;
    }
    if (ax == bx)
    {
        const int64_t yi = PolyRound(double(cy - dy) / double(cx - dx) * double(ax - cx) + double(cy));
        if ((ay - yi) * (yi - by) < 0)
            return false;
        crossing = Point{PolyStore(ax), PolyStore(yi)};
        return true;
    }
    const double m1 = double(ay - by) / double(ax - bx);
    if (cx == dx)
    {
        const int64_t yi = PolyRound(double(cx - ax) * m1 + double(ay));
        if ((yi - by) * (ay - yi) < 0 || (ax - cx) * (cx - bx) < 0)
            return false;
        crossing = Point{PolyStore(cx), PolyStore(yi)};
        return true;
    }
    const double m2 = double(cy - dy) / double(cx - dx);
    const int64_t yi =
        PolyRound((m2 * m1 * double(cx) - m2 * m1 * double(ax) + double(ay) * m2 - double(cy) * m1) / (m2 - m1));
    if ((yi - by) * (ay - yi) < 0)
        return false;
    const int64_t xi = PolyRound((double(cy - ay) - double(cx) * m2 + m1 * double(ax)) / (m1 - m2));
    if ((xi - bx) * (ax - xi) < 0)
        return false;
    crossing = Point{PolyStore(xi), PolyStore(yi)};
    return true;
}

void U2DVectorPolygon::CollectCrossings(int y, int minX, int maxX, const std::vector<int>* edges)
{
    const int n = static_cast<int>(m_Points.size());
    // A row of one point crosses nothing (Intersect's c == d).
    if (static_cast<int16_t>(minX) == static_cast<int16_t>(maxX))
        return;
    // The row as the crossing formulas round it: an edge that does not
    // reach it cannot cross it, so most edges skip the division work.
    const int64_t rowRounded = PolyRound(static_cast<double>(y));
    // The first edge from i on that may meet the row (n past the last).
    size_t listed = 0;
    auto from = [&](int i) {
        if (edges == nullptr)
            return i;
        while (listed < edges->size() && (*edges)[listed] < i)
            ++listed;
        return listed < edges->size() ? (*edges)[listed] : n;
    };
    int i = from(0);
    while (i < n)
    {
        const Point& a = m_Points[i == 0 ? n - 1 : i - 1];
        const Point& b = m_Points[i];
        const bool apart = a.y == b.y ? a.y != y : (rowRounded < std::min(a.y, b.y) || rowRounded > std::max(a.y, b.y));
        Point x{};
        if (apart || !RowCrossing(a, b, m_Slopes[static_cast<size_t>(i)], y, rowRounded, x))
        {
            i = from(i + 1);
            continue;
        }
        if (!(x == b))
        {
            if (!(x == a))
                m_Crossings.push_back(x.x);
            i = from(i + 1);
            continue;
        }
        // The outline touches the row at a vertex: look past the vertex's
        // horizontal run to the first vertex that leaves the row.
        int k = (i + 1) % n;
        int previousY = b.y;
        for (int guard = 0; guard < n && m_Points[k].y == previousY; ++guard)
        {
            previousY = m_Points[k].y;
            k = (k + 1) % n;
        }
        const int64_t yc = x.y, yA = a.y, yK = m_Points[k].y;
        if ((yK - yc) * (yA - yc) < 0)
            m_Crossings.push_back(x.x);
        else if (yA < yc && yK < yc)
        {
            i = from(i + 1);
            continue;
        }
        else if (yA > yc && yK > yc)
        {
            m_Crossings.push_back(x.x);
            m_Crossings.push_back(x.x);
        }
        if (k < i)
            break;
        i = from(k + 1);
    }
}

void U2DVectorPolygon::Fill(U2DVectorRenderBase& pen)
{
    if (m_Points.empty())
        return;
    int minX = m_Points[0].x, maxX = minX, minY = m_Points[0].y, maxY = minY;
    for (const Point& p : m_Points)
    {
        minX = std::min<int>(minX, p.x);
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    // Rows a target of a writable size cannot show are not scanned: a row's
    // crossings come from the edges alone and its runs stay on the row.
    int scanFrom = minY, scanEnd = maxY;
    int width = 0, height = 0;
    if (pen.Target() != nullptr && pen.Target()->WritableSize(width, height))
    {
        if (width <= 0)
            return;
        scanFrom = std::max(minY, 0);
        scanEnd = std::min(maxY, height);
    }
    if (scanFrom >= scanEnd)
        return;
    // An outline of many edges (a flattened curve) meets each row with few
    // of them: the edges that may meet a row are kept in a list, each entered
    // at its first row scanned and dropped after its last (rows a.y and b.y,
    // and the one above the lower, as negative rows round one towards zero;
    // a horizontal edge only its own row). Fewer edges are walked in full.
    constexpr size_t kListedEdges = 16;
    const int n = static_cast<int>(m_Points.size());
    // Each slanted edge's slope, the same division the crossing made on
    // every row.
    m_Slopes.assign(m_Points.size(), 0.0);
    for (int e = 0; e < n; ++e)
    {
        const Point& a = m_Points[e == 0 ? n - 1 : e - 1];
        const Point& b = m_Points[e];
        if (a.y != b.y && a.x != b.x)
            m_Slopes[static_cast<size_t>(e)] = double(int64_t(a.y) - b.y) / double(int64_t(a.x) - b.x);
    }
    const bool listing = m_Points.size() >= kListedEdges;
    // Each edge's first and last row, where each row's new edges start in
    // the edges by first row, those edges, and the next free place of each
    // row while they are placed: one block for all, as a fill runs for
    // every path of a picture.
    const size_t edgeCount = m_Points.size();
    const size_t rows = listing ? static_cast<size_t>(scanEnd - scanFrom) + 1 : 0;
    std::vector<int> block(listing ? 3 * edgeCount + 2 * rows : 0);
    int* const firstRow = block.data();
    int* const lastRow = firstRow + (listing ? edgeCount : 0);
    int* const startsAt = lastRow + (listing ? edgeCount : 0);
    int* const byStart = startsAt + rows;
    int* const next = byStart + (listing ? edgeCount : 0);
    std::vector<int> edges;
    if (listing)
    {
        edges.reserve(edgeCount);
        for (int e = 0; e < n; ++e)
        {
            const Point& a = m_Points[e == 0 ? n - 1 : e - 1];
            const Point& b = m_Points[e];
            const int low = std::min<int>(a.y, b.y), high = std::max<int>(a.y, b.y);
            firstRow[e] = std::max(a.y == b.y ? low : low - 1, scanFrom);
            lastRow[e] = high;
            if (firstRow[e] < scanEnd && firstRow[e] <= lastRow[e])
                ++startsAt[static_cast<size_t>(firstRow[e] - scanFrom) + 1];
        }
        for (size_t r = 1; r < rows; ++r)
            startsAt[r] += startsAt[r - 1];
        std::copy(startsAt, startsAt + rows - 1, next);
        for (int e = 0; e < n; ++e)
            if (firstRow[e] < scanEnd && firstRow[e] <= lastRow[e])
                byStart[next[static_cast<size_t>(firstRow[e] - scanFrom)]++] = e;
    }
    for (int y = scanFrom; y < scanEnd; ++y)
    {
        m_Crossings.clear();
        if (listing)
        {
            // Drop the edges past their last row, then put those that start
            // here in their places.
            edges.erase(std::remove_if(edges.begin(), edges.end(), [&](int e) { return lastRow[e] < y; }),
                        edges.end());
            const int* const begin = byStart + startsAt[static_cast<size_t>(y - scanFrom)];
            const int* const end = byStart + startsAt[static_cast<size_t>(y - scanFrom) + 1];
            for (const int* e = begin; e != end; ++e)
                edges.insert(std::upper_bound(edges.begin(), edges.end(), *e), *e);
        }
        CollectCrossings(y, minX, maxX, listing ? &edges : nullptr);
        // Whole numbers: any sort leaves the same sequence, and the standard
        // one stays quick when a curved outline crosses a row many times.
        std::sort(m_Crossings.begin(), m_Crossings.end());
        for (size_t j = 0; j + 1 < m_Crossings.size(); j += 2)
        {
            const int xa = m_Crossings[j], xb = m_Crossings[j + 1];
            const int start = xa == xb ? xa : xa + 1;
            pen.DrawLine(static_cast<int16_t>(start), static_cast<int16_t>(y), static_cast<int16_t>(xb),
                         static_cast<int16_t>(y));
        }
    }
}
