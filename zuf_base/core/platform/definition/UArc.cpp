/*
 * Draws circular arcs from a table of one octant of the circle. ScanConvert picks a strategy; the
 * plain one calls WalkArcInto, which fetches the table through PrepareStandardArc, cuts the arc at
 * multiples of a quarter pi and has DrawPieceWith mirror the table into the octant of each piece.
 * The table belongs to the radius at the time of PrepareStandardArc, so a new radius needs that
 * call again before pieces are drawn or StandardY is read.
 */
#include "UArc.h"

#include "UArcAntialiasScanConvertStrategy.h"
#include "UArcUnAntialiasScanConvertStrategy.h"
#include "UException.h"
#include "UPerThread.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>

namespace
{
constexpr float kTwoPi = 6.283185f;
constexpr float kQuarterPi = 0.7853981f;
// Odd multiples of a quarter pi, where two octants meet on a diagonal.
constexpr float kDiagonal1 = 0.7853981f;
constexpr float kDiagonal3 = 2.3561945f;
constexpr float kDiagonal5 = 3.9269905f;
constexpr float kDiagonal7 = 5.497787f;

bool Near(float a, float b)
{
    return std::fabs(a - b) < 0.001f;
}
} // namespace

UArc::UArc(const UPoint& center, int16_t radius, float start, float end)
    : m_ptCenter(center), m_nRadius(radius), m_fStartAngle(Normalise(start)), m_fEndAngle(Normalise(end))
{
}

// Moves the angle by one turn at most: -1 becomes 5.283185, but -7 becomes -0.716815 and stays
// negative. kTwoPi itself is kept, so an arc from 0 to kTwoPi spans a whole turn and not nothing.
float UArc::Normalise(float angle)
{
    if (angle < 0)
        return angle + kTwoPi;
    if (angle > kTwoPi)
        return angle - kTwoPi;
    return angle;
}

int16_t UArc::StandardY(int key) const
{
    // A key outside the table (below 0 or past the octant) reads 0.
    if (m_StandardArc == nullptr)
        return 0;
    const std::vector<int16_t>& table = *m_StandardArc;
    return key >= 0 && std::size_t(key) < table.size() ? table[std::size_t(key)] : int16_t(0);
}

namespace
{
// The first octant of the midpoint circle of radius into table, in 16-bit
// steps; false when the values grow somewhere (the steps of a very large
// radius overflow and break the run).
bool BuildCircleTable(int16_t radius, std::vector<int16_t>& table)
{
    // The octant holds about radius / sqrt(2) keys: one allocation, not a
    // growth step every few keys.
    if (radius > 0)
        table.reserve(std::size_t(radius) * 3 / 4 + 2);
    // Radius 5 gives 5, 5, 5, 4, 3 for the keys 0 to 4. A radius of 0 or less leaves this one
    // entry.
    table.push_back(radius);
    int16_t x = 0;
    int16_t y = radius;
    int16_t d = int16_t(1 - radius);
    int16_t s = 3;
    int16_t t = int16_t(2 - 2 * radius);
    while (x < y)
    {
        ++x;
        const bool stepY = d >= 0;
        if (stepY)
            --y;
        // x grows by one from 0, so it is always the next key.
        table.push_back(y);
        d = int16_t(d + s + (stepY ? t : 0));
        if (stepY)
            t = int16_t(t + 2);
        s = int16_t(s + 2);
    }
    int previous = radius;
    for (const int16_t value : table)
    {
        if (value > previous)
            return false;
        previous = value;
    }
    return true;
}

// The circle tables built last on this thread. An outline redrawn after a
// geometry change asks again for the radii it had, and the tables never
// change once built, so arcs share them.
struct RecentCircleTables
{
    struct Entry
    {
        int16_t radius = 0;
        // False when the table failed its check. Such a radius is remembered too, so it is not
        // built again just to fail.
        bool valid = false;
        std::shared_ptr<const std::vector<int16_t>> table;
    };
    static constexpr int kKept = 4;
    std::array<Entry, kKept> entries;
    // The entry to overwrite next. It moves only when a table is built, so the oldest table goes
    // first, even if just used.
    int next = 0;
};

} // namespace

bool UArc::PrepareStandardArc()
{
    RecentCircleTables& recent = UPerThread::Get<RecentCircleTables>();
    for (const RecentCircleTables::Entry& entry : recent.entries)
    {
        // An unfilled entry has radius 0; the null test keeps it from matching an arc of radius 0.
        if (entry.table != nullptr && entry.radius == m_nRadius)
        {
            m_StandardArc = entry.table;
            return entry.valid;
        }
    }
    auto table = std::make_shared<std::vector<int16_t>>();
    const bool valid = BuildCircleTable(m_nRadius, *table);
    // Overwriting an entry drops only its share; arcs that hold the old table keep it alive.
    RecentCircleTables::Entry& entry = recent.entries[std::size_t(recent.next)];
    recent.next = (recent.next + 1) % RecentCircleTables::kKept;
    entry.radius = m_nRadius;
    entry.valid = valid;
    entry.table = table;
    m_StandardArc = std::move(table);
    return valid;
}

template <typename Sink>
void UArc::DrawPieceWith(float from, float to, Sink&& sink)
{
    if (std::fabs(from - to) < 0.001f)
        return;
    if (from > to)
        to += kTwoPi;
    // The middle of the piece names the octant, as its ends may lie on a boundary shared with a
    // neighbour. From 7.0686 to 1 the end becomes 7.2832, the middle falls in raw octant 9, and
    // the modulo makes that octant 1.
    const int octantRaw = int(((from + to) / 2) / kQuarterPi);
    if (octantRaw < 0)
        return;
    const int octant = octantRaw % 8;
    const float r = m_nRadius;
    const int cf = int(r * std::cos(from));
    const int sf = int(r * std::sin(from));
    const int ct = int(r * std::cos(to));
    const int st = int(r * std::sin(to));
    const int cx = m_ptCenter.GetX();
    const int cy = m_ptCenter.GetY();
    // Both ends are included, so pieces that meet on an axis both give its pixel. Counting goes
    // upwards, so octants 1 to 4 give their points from the end of the piece back to its start.
    auto walk = [&](int lo, int hi, auto&& point) {
        for (int i = lo; i <= hi; ++i)
            point(i);
    };
    auto emit = [&](int x, int y) { sink(int16_t(x), int16_t(y)); };
    // StandardY, read in place for every point of the piece.
    const int16_t* table = m_StandardArc != nullptr ? m_StandardArc->data() : nullptr;
    const std::size_t keys = m_StandardArc != nullptr ? m_StandardArc->size() : 0;
    auto standardY = [table, keys](int key) {
        return key >= 0 && std::size_t(key) < keys ? table[std::size_t(key)] : int16_t(0);
    };
    // Near the x axis the walk runs over y and the table gives x; near the y axis it is the other
    // way round. A negative coordinate is negated for the lookup, as keys start at 0. Radius 5
    // from 0 to a quarter pi gives the offsets (5,0), (5,1), (5,2), (4,3), y upwards. Ends in the
    // wrong order for the octant draw nothing and fail the assert.
    switch (octant)
    {
    case 0:
        if (st >= sf)
            walk(sf, st, [&](int i) { emit(cx + standardY(i), cy - i); });
        else
        {
            const int y2 = st, y1 = sf;
            ZUF_ASSERT(y2 >= y1);
        }
        break;
    case 1:
        if (ct <= cf)
            walk(ct, cf, [&](int i) { emit(cx + i, cy - standardY(i)); });
        else
        {
            const int x2 = ct, x1 = cf;
            ZUF_ASSERT(x2 <= x1);
        }
        break;
    case 2:
        if (ct <= cf)
            walk(ct, cf, [&](int i) { emit(cx + i, cy - standardY(-i)); });
        else
        {
            const int x2 = ct, x1 = cf;
            ZUF_ASSERT(x2 <= x1);
        }
        break;
    case 3:
        if (st <= sf)
            walk(st, sf, [&](int i) { emit(cx - standardY(i), cy - i); });
        else
        {
            const int y2 = st, y1 = sf;
            ZUF_ASSERT(y2 <= y1);
        }
        break;
    case 4:
        if (st <= sf)
            walk(st, sf, [&](int i) { emit(cx - standardY(-i), cy - i); });
        else
        {
            const int y2 = st, y1 = sf;
            ZUF_ASSERT(y2 <= y1);
        }
        break;
    case 5:
        if (ct >= cf)
            walk(cf, ct, [&](int i) { emit(cx + i, cy + standardY(-i)); });
        else
        {
            const int x2 = ct, x1 = cf;
            ZUF_ASSERT(x2 >= x1);
        }
        break;
    case 6:
        if (ct >= cf)
            walk(cf, ct, [&](int i) { emit(cx + i, cy + standardY(i)); });
        else
        {
            const int x2 = ct, x1 = cf;
            ZUF_ASSERT(x2 >= x1);
        }
        break;
    default:
        if (st >= sf)
            walk(sf, st, [&](int i) { emit(cx + standardY(-i), cy - i); });
        else
        {
            const int y2 = st, y1 = sf;
            ZUF_ASSERT(y2 >= y1);
        }
        break;
    }

    // The table stops short of the 45 degree point; a piece that ends on a
    // diagonal fills the pixels between.
    const int dc = int(r * std::cos(kQuarterPi));
    const int ds = int(r * std::sin(kQuarterPi));
    // With radius 5, dc and ds are 3 and key 3 holds 4, so first and last are both cy - 3: one
    // pixel. A table value not above ds leaves the loop empty.
    const int first = cy - standardY(dc) + 1;
    const int last = cy - ds;
    auto diagonal = [&](auto&& point) {
        for (int j = first; j <= last; ++j)
            point(j);
    };
    // Row j = cy - k stands for offset k; the four forms mirror it to (k,k), (-k,k), (-k,-k) and
    // (k,-k), y upwards.
    if ((octant == 0 && Near(to, kDiagonal1)) || (octant == 1 && Near(from, kDiagonal1)))
        diagonal([&](int j) { emit(cx + cy - j, j); });
    else if ((octant == 2 && Near(to, kDiagonal3)) || (octant == 3 && Near(from, kDiagonal3)))
        diagonal([&](int j) { emit(j + cx - cy, j); });
    else if ((octant == 4 && Near(to, kDiagonal5)) || (octant == 5 && Near(from, kDiagonal5)))
        diagonal([&](int j) { emit(j + cx - cy, 2 * cy - j); });
    else if ((octant == 6 && Near(to, kDiagonal7)) || (octant == 7 && Near(from, kDiagonal7)))
        diagonal([&](int j) { emit(cx + cy - j, 2 * cy - j); });
}

// Equal angles draw nothing. Start 6 and end 1 have the span 1.283 and give the pieces 6 to
// 6.2832, 6.2832 to 7.0686 and 7.0686 to 1; DrawPieceWith folds those past a full turn.
template <typename Sink>
void UArc::WalkArcWith(Sink&& sink)
{
    float span = m_fEndAngle - m_fStartAngle;
    if (std::fabs(span) < 0.001f)
        return;
    if (span < 0)
        span += kTwoPi;
    if (!PrepareStandardArc())
        return;
    const float start = m_fStartAngle;
    // The next boundary after start: 1 gives 1.5708, and 0 gives 0.7854, not an empty piece.
    float boundary = float(int(start / kQuarterPi) + 1) * kQuarterPi;
    if (span > boundary - start)
    {
        DrawPieceWith(start, boundary, sink);
        float next = boundary + kQuarterPi;
        while (span > next - start)
        {
            DrawPieceWith(boundary, next, sink);
            boundary = next;
            next += kQuarterPi;
        }
        DrawPieceWith(boundary, m_fEndAngle, sink);
    }
    else
    {
        DrawPieceWith(start, m_fEndAngle, sink);
    }
}

// Does not fetch the table: without one the lookups give 0 and the points fall on the axes through
// the centre.
void UArc::DrawPiece(float from, float to, const PointSink& sink)
{
    DrawPieceWith(from, to, sink);
}

void UArc::WalkArc(const PointSink& sink)
{
    WalkArcWith(sink);
}

void UArc::WalkArcInto(PointRun& run)
{
    WalkArcWith([&run](int16_t x, int16_t y) { run.Add(x, y); });
}

void UArc::DrawArc(float from, float to)
{
    DrawPiece(from, to, [this](int16_t x, int16_t y) { Export(x, y); });
}

void UArc::ScanConvert()
{
    if (m_bAntialias)
    {
        UArcAntialiasScanConvertStrategy strategy(this);
        strategy.DoScanConvert();
        return;
    }
    UArcUnAntialiasScanConvertStrategy strategy(this);
    strategy.DoScanConvert();
}

// Looks the pixel up in the table that the drawing uses. Radius 5 at angle 0.5 has c = 2 and b =
// 4; octant 0 reads key 2 and gives (cx + 5, cy - 2).
bool UArc::GetAngleArcPoint(float angle, UPoint& point)
{
    if (!PrepareStandardArc())
        return false;
    if (angle < 0)
        return true;
    const int octant = int(angle / kQuarterPi) % 8;
    const float r = m_nRadius;
    const int c = int(r * std::sin(angle));
    const int b = int(r * std::cos(angle));
    const int cx = m_ptCenter.GetX();
    const int cy = m_ptCenter.GetY();
    int x = 0;
    int y = 0;
    switch (octant)
    {
    case 0: x = cx + StandardY(c); y = cy - c; break;
    case 1: x = cx + b; y = cy - StandardY(b); break;
    case 2: x = cx + b; y = cy - StandardY(-b); break;
    case 3: x = cx - StandardY(c); y = cy - c; break;
    case 4: x = cx - StandardY(-c); y = cy - c; break;
    case 5: x = cx + b; y = cy + StandardY(-b); break;
    case 6: x = cx + b; y = cy + StandardY(b); break;
    default: x = cx + StandardY(-c); y = cy - c; break;
    }
    point = UPoint(int16_t(x), int16_t(y));
    return true;
}
