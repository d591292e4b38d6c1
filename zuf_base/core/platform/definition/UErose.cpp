#include "UErose.h"

#include "UException.h"
#include "UPerThread.h"
#include "ULine.h"
#include "UPointExport.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

UErose::UErose() : UErose(10000, 500)
{
}

UErose::UErose(int16_t capacity, int16_t growStep) : m_nCapacity(std::max<int32_t>(capacity, 0)), m_nGrowStep(growStep)
{
    m_pPoints = new UPoint[m_nCapacity]();
    SyncHeader();
}

UErose::UErose(const UErose& other)
    : UShape(other), m_nArea(other.m_nArea), m_nHorzLength(other.m_nHorzLength), m_nPointNum(other.m_nPointNum),
      m_nCapacity(other.m_nCapacity), m_nGrowStep(other.m_nGrowStep)
{
    m_pPoints = new UPoint[m_nCapacity]();
    std::copy(other.m_pPoints, other.m_pPoints + m_nPointNum, m_pPoints);
    SyncHeader();
}

UErose& UErose::operator=(const UErose& other)
{
    if (this != &other)
    {
        UPoint* points = new UPoint[other.m_nCapacity]();
        std::copy(other.m_pPoints, other.m_pPoints + other.m_nPointNum, points);
        delete[] m_pPoints;
        m_pPoints = points;
        m_nHorzLength = other.m_nHorzLength;
        m_nPointNum = other.m_nPointNum;
        m_nCapacity = other.m_nCapacity;
        m_nGrowStep = other.m_nGrowStep;
        SyncHeader();

        m_nFillCount = other.m_nFillCount;
        m_nFillCapacity = other.m_nFillCapacity;
        delete[] m_pFillLine;
        m_pFillLine = nullptr;
        if (other.m_pFillLine)
        {
            m_pFillLine = new int16_t[size_t(other.m_nFillCapacity)]();
            std::copy(other.m_pFillLine, other.m_pFillLine + other.m_nFillCount, m_pFillLine);
        }
        Area();
    }
    return *this;
}

UErose::~UErose()
{
    delete[] m_pFillLine;
    delete[] m_pPoints;
}

void UErose::SyncHeader()
{
    m_header.m_nLength = static_cast<int16_t>(m_nPointNum);
    m_header.m_pVertices = m_pPoints;
}

bool UErose::Append(int16_t x, int16_t y)
{
    if (m_nPointNum >= kMaxPoints)
        return false;
    if (m_nPointNum >= m_nCapacity - 1)
    {
        // A grow step of 0 (or less) would never make room.
        const int32_t step = m_nGrowStep > 0 ? m_nGrowStep : 1;
        const int32_t capacity = m_nCapacity + std::max<int32_t>(step, m_nPointNum + 2 - m_nCapacity);
        UPoint* points = new UPoint[capacity]();
        std::copy(m_pPoints, m_pPoints + m_nPointNum, points);
        delete[] m_pPoints;
        m_pPoints = points;
        m_nCapacity = capacity;
    }
    m_pPoints[m_nPointNum++] = UPoint(x, y);
    SyncHeader();
    return true;
}

int UErose::StorePoint(int16_t x, int16_t y)
{
    if (m_nPointNum == 0)
        return Append(x, y) ? 0 : -1;
    const UPoint last = m_pPoints[m_nPointNum - 1];
    if (last.EqualTo(x, y) || m_nPointNum >= kMaxPoints)
        return -1;
    if (!Append(x, y))
        return -1;
    if (last.GetY() == y)
        m_nHorzLength += std::abs(x - last.GetX());
    return 1;
}

bool UErose::AddPoint(UPointExport*, int16_t x, int16_t y)
{
    return StorePoint(x, y) == 1;
}

int16_t UErose::PutPoint(UPointExport* receiver, int16_t x, int16_t y, bool skipNear)
{
    if (skipNear && m_nPointNum > 0 && m_nPointNum < kMaxPoints)
    {
        const UPoint last = m_pPoints[m_nPointNum - 1];
        if (std::abs(x - last.GetX()) < 2 && std::abs(y - last.GetY()) < 2)
            return 1;
    }
    if (StorePoint(x, y) != 1)
        return 0;
    if (receiver)
    {
        const UPoint from = m_pPoints[m_nPointNum - 2];
        receiver->Start();
        Line(receiver, from.GetX(), from.GetY(), x, y);
        receiver->Finish();
    }
    return 1;
}

int16_t UErose::PutPointWithoutFinishExport(UPointExport* receiver, int16_t x, int16_t y, bool raw)
{
    if (raw || m_nPointNum == 0)
    {
        Append(x, y);
        return 0;
    }
    if (StorePoint(x, y) != 1)
        return 0;
    if (receiver)
    {
        const UPoint from = m_pPoints[m_nPointNum - 2];
        Line(receiver, from.GetX(), from.GetY(), x, y);
    }
    return 1;
}

int16_t UErose::RemoveLine(int16_t n)
{
    if (n < 1)
        return 0;
    int removed = 0;
    int sum = 0;
    while (removed < n && m_nPointNum > 1)
    {
        const UPoint last = m_pPoints[m_nPointNum - 1];
        const UPoint before = m_pPoints[m_nPointNum - 2];
        const int dx = std::abs(last.GetX() - before.GetX());
        const int dy = std::abs(last.GetY() - before.GetY());
        if (last.GetY() == before.GetY())
            m_nHorzLength -= dx;
        sum += std::max(dx, dy);
        --m_nPointNum;
        ++removed;
    }
    SyncHeader();
    return static_cast<int16_t>(sum);
}

void UErose::Remove()
{
    m_nPointNum = 0;
    m_nArea = 0;
    m_nHorzLength = 0;
    SyncHeader();
}

void UErose::Reset(UPointExport* receiver)
{
    m_pExport = receiver;
    if (receiver)
        receiver->Clear();
    Remove();
}

UPoint UErose::LastPoint()
{
    if (m_nPointNum < 1)
    {
        ZUF_ASSERT(false);
        return UPoint();
    }
    return m_pPoints[m_nPointNum - 1];
}

UPoint UErose::Last2ndPoint()
{
    if (m_nPointNum < 1)
    {
        ZUF_ASSERT(false);
        return UPoint();
    }
    return m_pPoints[m_nPointNum == 1 ? 0 : m_nPointNum - 2];
}

UErose& UErose::operator+=(const UPoint& offset)
{
    for (int32_t i = 0; i < m_nPointNum; ++i)
        m_pPoints[i] += offset;
    return *this;
}

uint16_t UErose::Perimeter() const
{
    if (m_nPointNum < 2)
        return 0;
    // Jitter of a single pixel is not part of the outline's length: a step
    // counts once it has moved 2 pixels along an axis from the last point
    // that counted. Each length is UPoint::DistanceTo's, in single
    // precision (both squares and their sum rounded to float, then the
    // correctly rounded root), and the lengths are summed in order.
    const UPoint* const points = m_pPoints;
    float sum = 0;
    int ref_x = points[0].GetX();
    int ref_y = points[0].GetY();
    const auto step = [&](int32_t i) {
        const int x = points[i].GetX();
        const int y = points[i].GetY();
        const int dx = ref_x - x;
        const int dy = ref_y - y;
        if (std::abs(dx) >= 2 || std::abs(dy) >= 2)
        {
            const float fx = static_cast<float>(dx);
            const float fy = static_cast<float>(dy);
            sum += std::sqrt(fx * fx + fy * fy);
            ref_x = x;
            ref_y = y;
        }
    };
    int32_t i = 1;
#if defined(__SSE2__)
    // Where the last point counted and the next four steps all count, the
    // four lengths are taken at once from the points' differences; the
    // same float operations, and the same sum in the same order. A trace
    // mostly keeps points that far apart: one by one, the length loop
    // waits on the root and on guessing which axis moved.
    const __m128i one = _mm_set1_epi32(1);
    const __m128i minus_one = _mm_set1_epi32(-1);
    const auto widen_low = [](__m128i v) { return _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16); };
    const auto widen_high = [](__m128i v) { return _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16); };
    // Per point of a pair of (x, y) lanes: either axis moved 2 or more.
    const auto both_count = [&](__m128i d) {
        const __m128i far = _mm_or_si128(_mm_cmpgt_epi32(d, one), _mm_cmplt_epi32(d, minus_one));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(far));
        return ((bits | (bits >> 1)) & 5) == 5;
    };
    while (i + 4 <= m_nPointNum)
    {
        if (ref_x == points[i - 1].GetX() && ref_y == points[i - 1].GetY())
        {
            const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points + i - 1));
            const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points + i));
            // (dx, dy) of steps i, i + 1 and of i + 2, i + 3, in 32 bits.
            const __m128i d_low = _mm_sub_epi32(widen_low(from), widen_low(to));
            const __m128i d_high = _mm_sub_epi32(widen_high(from), widen_high(to));
            if (both_count(d_low) && both_count(d_high))
            {
                const __m128 f_low = _mm_cvtepi32_ps(d_low);
                const __m128 f_high = _mm_cvtepi32_ps(d_high);
                const __m128 sq_low = _mm_mul_ps(f_low, f_low);
                const __m128 sq_high = _mm_mul_ps(f_high, f_high);
                const __m128 sq_x = _mm_shuffle_ps(sq_low, sq_high, _MM_SHUFFLE(2, 0, 2, 0));
                const __m128 sq_y = _mm_shuffle_ps(sq_low, sq_high, _MM_SHUFFLE(3, 1, 3, 1));
                alignas(16) float lengths[4];
                _mm_store_ps(lengths, _mm_sqrt_ps(_mm_add_ps(sq_x, sq_y)));
                sum += lengths[0];
                sum += lengths[1];
                sum += lengths[2];
                sum += lengths[3];
                ref_x = points[i + 3].GetX();
                ref_y = points[i + 3].GetY();
                i += 4;
                continue;
            }
        }
        step(i);
        ++i;
    }
#endif
    for (; i < m_nPointNum; ++i)
        step(i);
    return static_cast<uint16_t>(static_cast<uint32_t>(sum));
}

void UErose::Line(UPointExport* receiver, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    receiver->Accept(x1, y1, true);
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 0 || dy == 0)
    {
        const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
        const int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
        for (int x = x1 + sx, y = y1 + sy; x != x2 || y != y2; x += sx, y += sy)
            receiver->Accept(int16_t(x), int16_t(y), true);
        return;
    }
    const double u = double(dy) / double(dx);
    const double v = y1 - x1 * u;
    if (std::abs(dx) < std::abs(dy))
    {
        const int sy = dy > 0 ? 1 : -1;
        for (int y = y1 + sy; y != y2; y += sy)
            receiver->Accept(int16_t(int((y - v) / u)), int16_t(y), true);
    }
    else
    {
        const int sx = dx > 0 ? 1 : -1;
        for (int x = x1 + sx; x != x2; x += sx)
            receiver->Accept(int16_t(x), int16_t(int(x * u + v)), true);
    }
}

void UErose::ScanConvert()
{
    if (m_nPointNum < 2)
        return;
    if (!HasExport())
        return;
    // A trace is always drawn whole and plain, whatever filter it carries.
    for (int32_t i = 1; i < m_nPointNum; ++i)
    {
        // A solid line has no filter; SetCoordinate calls Start and Finish.
        ULine step(m_pPoints[i - 1], m_pPoints[i]);
        step.SetCoordinate(m_pExport, LINE_SOLID);
    }
}

// ------------------------------------------------------------ fill and area

namespace
{
constexpr int32_t kFirstFillCapacity = 600;
constexpr int32_t kFillGrowth = 100;
} // namespace

void UErose::ClearFillLine()
{
    delete[] m_pFillLine;
    m_pFillLine = nullptr;
}

void UErose::DescribePolygon()
{
    // The last point is the one the user is still moving: the polygon is
    // closed from the point before it back to the first.
    m_header.m_nLength = static_cast<int16_t>(m_nPointNum - 1);
    m_header.m_pVertices = m_pPoints;
}

void UErose::GetFillLine(int16_t*& lines, int& count)
{
    m_nFillCount = 0;
    m_nFillCapacity = kFirstFillCapacity;
    delete[] m_pFillLine;
    m_pFillLine = new int16_t[kFirstFillCapacity];
    DescribePolygon();
    const bool done = PolygonArea(&m_header, false) != 0;
    SyncHeader();
    lines = done ? m_pFillLine : nullptr;
    count = done ? m_nFillCount : 0;
}

namespace
{
// The pixel count of the even-odd scan of PolygonArea without its edge
// lists: each edge writes its x on every row it crosses into that row's
// slot of one buffer, and each row's few values are sorted and paired
// from the left. The x of an edge on its k-th row is the one the scan's
// error term gives: its top x moved by k * |dx| / dy, rounded up for edges
// going right and down for edges going left. False when no edge leaves its
// row (the scan then has nothing to do).
struct PixelCountScratch
{
    std::vector<std::pair<int32_t, int32_t>> turns;
    std::vector<int32_t> run_starts;
    std::vector<int32_t> rows;
    std::vector<int32_t> xs;
};

bool CountPolygonPixels(const UPoint* v, int n, uint64_t& count)
{
    PixelCountScratch& scratch = UPerThread::Get<PixelCountScratch>();
    // The crossings of each row, as a difference table: an edge adds 1 from
    // its top row and takes it away from its bottom one. Along a run of
    // edges going the same way the two cancel at each shared vertex, so a
    // vertex only adds its outgoing edge's direction less its incoming
    // one's, non-zero at the turns alone: those are noted while the rows'
    // span is found, and entered once it is known.
    // A flat edge stays on its row: it goes on the way the edge before it
    // went, so that only the true turns are noted.
    // The way into the first vertex: that of the closing edge, or of the
    // last edge before it that leaves its row.
    int32_t in = 0;
    for (int k = 0; k < n && in == 0; ++k)
    {
        const int i = k == 0 ? 0 : n - k;
        const int32_t y_from = v[i == 0 ? n - 1 : i - 1].GetY();
        in = int32_t(v[i].GetY() > y_from) - int32_t(v[i].GetY() < y_from);
    }
    if (in == 0)
        return false; // no edge leaves its row
    // The rows' span, the crossings' total and the turns in one walk, a few
    // vertices at a time. A traced border turns seldom: the vertices are
    // looked at one by one only where a step goes against the way of the
    // last one that left its row (flat steps come and go at random, and a
    // branch on each vertex would guess wrong often). The running values
    // stay in locals: the scratch is thread-local, and going through it on
    // every vertex would keep them in memory; room for a turn per vertex is
    // made first, so that no call in the walk spills them either.
    std::vector<std::pair<int32_t, int32_t>>& turn_store = scratch.turns;
    if (turn_store.size() < size_t(n))
        turn_store.resize(size_t(n));
    std::pair<int32_t, int32_t>* const turns = turn_store.data();
    // The step each turn leaves on: where a run of the outline begins.
    std::vector<int32_t>& start_store = scratch.run_starts;
    if (start_store.size() < size_t(n))
        start_store.resize(size_t(n));
    int32_t* const run_starts = start_store.data();
    size_t n_turns = 0;
    const auto note_turn = [&](int i) {
        const int32_t y = v[i].GetY();
        const int32_t y_next = v[i + 1 == n ? 0 : i + 1].GetY();
        const int32_t way = int32_t(y_next > y) - int32_t(y_next < y);
        if (way != 0 && way != in)
        {
            run_starts[n_turns] = i;
            turns[n_turns++] = {y, way - in};
            in = way;
        }
    };
    int32_t top = v[0].GetY();
    int32_t bottom = top;
    int32_t total = 0;
    int i_first = 0;
#if defined(__SSE2__)
    {
        // Each point's y is the high half of its 32 bits: shifted down it is
        // the point's y in 32 bits, and a 16-bit minimum or maximum of such
        // lanes is their 32-bit one (the high halves only repeat the sign).
        __m128i low = _mm_set1_epi32(top);
        __m128i high = low;
        __m128i sum = _mm_setzero_si128();
        // All ones while the way is up (-1), so that a step's difference
        // turned by it is negative only against the way.
        __m128i way_sign = _mm_set1_epi32(in < 0 ? -1 : 0);
        for (; i_first + 5 <= n; i_first += 4)
        {
            const __m128i y = _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i_first)), 16);
            const __m128i y_next =
                _mm_srai_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i_first + 1)), 16);
            low = _mm_min_epi16(low, y);
            high = _mm_max_epi16(high, y);
            const __m128i d = _mm_sub_epi32(y_next, y);
            const __m128i sign = _mm_srai_epi32(d, 31);
            sum = _mm_add_epi32(sum, _mm_sub_epi32(_mm_xor_si128(d, sign), sign));
            const __m128i against = _mm_sub_epi32(_mm_xor_si128(d, way_sign), way_sign);
            if (_mm_movemask_ps(_mm_castsi128_ps(against)) != 0)
            {
                for (int k = 0; k < 4; ++k)
                    note_turn(i_first + k);
                way_sign = _mm_set1_epi32(in < 0 ? -1 : 0);
            }
        }
        alignas(16) int32_t lanes[3][4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), low);
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), high);
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), sum);
        for (int k = 0; k < 4; ++k)
        {
            top = std::min(top, lanes[0][k]);
            bottom = std::max(bottom, lanes[1][k]);
            total += lanes[2][k];
        }
    }
#endif
    for (int i = i_first; i < n; ++i)
    {
        const int32_t y = v[i].GetY();
        const int32_t y_next = v[i + 1 == n ? 0 : i + 1].GetY();
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        total += std::abs(y_next - y);
        note_turn(i);
    }
    const size_t n_rows = size_t(bottom - top);
    std::vector<int32_t>& row_store = scratch.rows;
    // Beyond the rows' counters, two spare ones: a run down to the bottom
    // row sets the counter below it aside too (see below).
    row_store.assign(n_rows + 2, 0);
    int32_t* const rows = row_store.data();
    for (size_t k = 0; k < n_turns; ++k)
        rows[size_t(turns[k].first - top)] += turns[k].second;
    // rows[r] becomes the first slot of row r: the crossings of the rows
    // above it.
    int32_t crossings = 0;
    int32_t slot = 0;
    for (size_t r = 0; r < n_rows; ++r)
    {
        crossings += rows[r];
        rows[r] = slot;
        slot += crossings;
    }
    std::vector<int32_t>& x_store = scratch.xs;
    // One slot more: where the short edges' unused values go.
    if (x_store.size() < size_t(total) + 1)
        x_store.resize(size_t(total) + 1);
    int32_t* const xs = x_store.data();
    const int32_t spare = total;
    // rows[r] is the next free slot of row r. Between two turns the outline
    // runs one way and crosses each of its rows once; its steps are walked
    // downwards (a run going up from its last step back), so that every
    // step writes the x of its upper end and of the row below without
    // branching on how many rows it crosses: a value written for a row the
    // step does not cross is written again by the step that does, which
    // comes later. The slots stay put while a run is walked and move on
    // together when it ends; only the run's bottom row and the one below
    // it could keep a stray value, and their slots are the spare one
    // meanwhile.
    const auto walk_run = [&](int32_t s_begin, int32_t s_end) {
        // Rows from the top one of the outline.
        const int32_t r_begin = v[s_begin].GetY() - top;
        const int32_t r_end = v[s_end == n ? 0 : s_end].GetY() - top;
        if (r_begin == r_end)
            return; // flat steps only
        const bool b_down = r_begin < r_end;
        const size_t r_low = size_t(b_down ? r_end : r_begin);
        const int32_t kept[2] = {rows[r_low], rows[r_low + 1]};
        rows[r_low] = spare;
        rows[r_low + 1] = spare;
        // Step s goes from vertex s to the next; walked downwards it is
        // taken from its lower end's vertex back when the run goes up.
        const int32_t s_step = b_down ? 1 : -1;
        int32_t s = b_down ? s_begin : s_end - 1;
        const int32_t s_stop = b_down ? s_end : s_begin - 1;
        int32_t a_index = b_down ? s : (s + 1 == n ? 0 : s + 1);
        int32_t a_x = v[a_index].GetX();
        int32_t a_r = v[a_index].GetY() - top;
        for (; s != s_stop; s += s_step)
        {
            const int32_t b_index = b_down ? (s + 1 == n ? 0 : s + 1) : s;
            const int32_t b_x = v[b_index].GetX();
            const int32_t b_r = v[b_index].GetY() - top;
            const int32_t dy = b_r - a_r;
            const int32_t dx = b_x - a_x;
            int32_t x = a_x;
            const int32_t* slot = rows + a_r;
            a_x = b_x;
            a_r = b_r;
            if (dy <= 2)
            {
                // Most steps of a trace cross no row, one or two. On two
                // rows the second x is the first moved by half of |dx|,
                // rounded as the error term rounds it. (The half, rounded
                // up for dx >= 0 and towards 0 below it, is dx / 2 rounded
                // up either way.)
                xs[size_t(slot[0])] = x;
                xs[size_t(slot[1])] = x + ((dx + 1) >> 1);
                continue;
            }
            const int32_t w = std::abs(dx);
            xs[size_t(*slot)] = x;
            // The scan's error term, stepped as it steps it.
            const int32_t dir = dx > 0 ? 1 : -1;
            int32_t whole = 0;
            int32_t err_up = w;
            if (dy < w)
            {
                whole = dir * (w / dy);
                err_up = w % dy;
            }
            int32_t err = dx >= 0 ? 0 : 1 - dy;
            for (int32_t k = 1; k < dy; ++k)
            {
                x += whole;
                err += err_up;
                if (err > 0)
                {
                    x += dir;
                    err -= dy;
                }
                ++slot;
                xs[size_t(*slot)] = x;
            }
        }
        rows[r_low] = kept[0];
        rows[r_low + 1] = kept[1];
        for (size_t r = size_t(b_down ? r_begin : r_end); r < r_low; ++r)
            ++rows[r];
    };
    int32_t s_begin = 0;
    for (size_t k = 0; k < n_turns; ++k)
    {
        walk_run(s_begin, run_starts[k]);
        s_begin = run_starts[k];
    }
    walk_run(s_begin, n);
    // Row r's values lie between the end of row r - 1 and rows[r].
    uint64_t sum = 0;
    int32_t begin = 0;
    for (size_t r = 0; r < n_rows; ++r)
    {
        const int32_t end = rows[r];
        int32_t* row = xs + begin;
        const int32_t m = end - begin;
        begin = end;
        if (m == 2)
        {
            // The usual row: one span.
            sum += uint64_t(std::abs(row[1] - row[0]) + 1);
            continue;
        }
        if (m == 4)
        {
            // Two spans: a sorting network of five exchanges.
            int32_t p0 = row[0], p1 = row[1], p2 = row[2], p3 = row[3];
            const auto order = [](int32_t& lo, int32_t& hi) {
                const int32_t l = std::min(lo, hi);
                hi = std::max(lo, hi);
                lo = l;
            };
            order(p0, p1);
            order(p2, p3);
            order(p0, p2);
            order(p1, p3);
            order(p1, p2);
            sum += uint64_t(p1 - p0 + 1) + uint64_t(p3 - p2 + 1);
            continue;
        }
        // A row's values come in the order the outline is walked: on the
        // rows where it turns back many times (a lobed border) they mostly
        // run one way, rising on one side of the trace and falling on the
        // other. A falling row is turned round first, so that the insertion
        // sort meets it nearly in order whichever way the user traced.
        if (row[0] > row[m - 1])
            std::reverse(row, row + m);
        for (int32_t i = 1; i < m; ++i)
        {
            const int32_t value = row[i];
            int32_t j = i;
            for (; j > 0 && row[j - 1] > value; --j)
                row[j] = row[j - 1];
            row[j] = value;
        }
        for (int32_t i = 0; i + 1 < m; i += 2)
            sum += uint64_t(row[i + 1] - row[i] + 1);
    }
    count = sum;
    return true;
}
} // namespace

uint32_t UErose::Area()
{
    m_nArea = 0;
    DescribePolygon();
    bool done = true;
    if (m_header.m_nLength >= 3)
    {
        if (!m_header.m_pVertices)
        {
            ZUF_ASSERT(m_header.m_pVertices);
            done = false;
        }
        else
        {
            try
            {
                uint64_t count = 0;
                done = CountPolygonPixels(m_header.m_pVertices, m_header.m_nLength, count);
                m_nArea = done ? count : 0;
            }
            catch (const std::bad_alloc&)
            {
                done = false;
            }
        }
    }
    SyncHeader();
    // The scan leaves out each edge's bottom row; on the flat steps of a
    // trace that is the horizontal length.
    if (!done)
        return 0;
    const uint64_t area = uint64_t(std::max<int32_t>(m_nHorzLength, 0)) + m_nArea;
    return area > UINT32_MAX ? UINT32_MAX : uint32_t(area);
}

int16_t UErose::PolygonArea(const PointListHeader* polygon, bool countOnly)
{
    if (!polygon || polygon->m_nLength < 3)
        return 1;
    if (!polygon->m_pVertices)
    {
        ZUF_ASSERT(polygon->m_pVertices);
        return 0;
    }
    // One block for all edge records of this scan.
    EdgeState* records = new (std::nothrow) EdgeState[size_t(polygon->m_nLength)];
    if (!records)
        return 0;
    BuildGET(polygon, records);
    if (!m_pGET)
    {
        delete[] records;
        return 0;
    }
    m_pAET = nullptr;
    for (int32_t y = m_pGET->m_nStartY; m_pGET || m_pAET; ++y)
    {
        MoveXSortedToAET(y);
        ScanOutAET(y, countOnly);
        AdvanceAET();
        XSortAET();
    }
    delete[] records;
    m_pGET = nullptr;
    m_pAET = nullptr;
    return 1;
}

void UErose::BuildGET(const PointListHeader* polygon, EdgeState* records)
{
    m_pGET = nullptr;
    const int n = polygon->m_nLength;
    const UPoint* v = polygon->m_pVertices;
    EdgeState* next = records;
    for (int i = 0; i < n; ++i)
    {
        const UPoint& a = v[i == 0 ? n - 1 : i - 1];
        const UPoint& b = v[i];
        if (a.GetY() == b.GetY())
            continue;
        const UPoint& top = a.GetY() < b.GetY() ? a : b;
        const UPoint& bottom = a.GetY() < b.GetY() ? b : a;
        EdgeState* e = next++;
        e->m_nX = top.GetX();
        e->m_nStartY = top.GetY();
        const int32_t dy = bottom.GetY() - top.GetY();
        const int32_t dx = bottom.GetX() - top.GetX();
        const int32_t w = std::abs(dx);
        e->m_nRowCount = dy;
        e->m_nErrorDown = dy;
        e->m_nXDirection = dx > 0 ? 1 : -1;
        // Starting at 1 - dy on edges going left rounds their x up, as the
        // edges going right are rounded up by starting at 0.
        e->m_nErrorTerm = dx >= 0 ? 0 : 1 - dy;
        if (dy < w)
        {
            e->m_nWholeMove = e->m_nXDirection * (w / dy);
            e->m_nErrorUp = w % dy;
        }
        else
        {
            e->m_nWholeMove = 0;
            e->m_nErrorUp = w;
        }
    }
    // Sorted by start y, then x; of equal edges the later one comes first.
    // Inserting each edge into the list in turn costs the square of the
    // edge count, which a long trace feels: the edges are bucketed by start
    // row instead (later edges first), and each row's few sorted by x.
    const int32_t count = int32_t(next - records);
    if (count == 0)
        return;
    int32_t top = records[0].m_nStartY;
    int32_t bottom = top;
    for (int32_t i = 1; i < count; ++i)
    {
        top = std::min(top, records[i].m_nStartY);
        bottom = std::max(bottom, records[i].m_nStartY);
    }
    std::vector<int32_t> starts(size_t(bottom - top) + 2, 0);
    for (int32_t i = 0; i < count; ++i)
        ++starts[size_t(records[i].m_nStartY - top) + 1];
    for (size_t r = 1; r < starts.size(); ++r)
        starts[r] += starts[r - 1];
    std::vector<EdgeState*> order(static_cast<size_t>(count));
    std::vector<int32_t> fill(starts.begin(), starts.end() - 1);
    for (int32_t i = count - 1; i >= 0; --i)
        order[size_t(fill[size_t(records[i].m_nStartY - top)]++)] = records + i;
    for (size_t r = 0; r + 1 < starts.size(); ++r)
    {
        // Stable: equal x keep the later edge first.
        for (int32_t i = starts[r] + 1; i < starts[r + 1]; ++i)
        {
            EdgeState* e = order[size_t(i)];
            int32_t j = i;
            for (; j > starts[r] && order[size_t(j - 1)]->m_nX > e->m_nX; --j)
                order[size_t(j)] = order[size_t(j - 1)];
            order[size_t(j)] = e;
        }
    }
    EdgeState** link = &m_pGET;
    for (EdgeState* e : order)
    {
        *link = e;
        link = &e->m_pNextEdge;
    }
    *link = nullptr;
}

void UErose::MoveXSortedToAET(int32_t y)
{
    // The edges starting on this line come x-sorted from the global table,
    // so each search goes on from the edge inserted last.
    EdgeState** link = &m_pAET;
    while (m_pGET && m_pGET->m_nStartY == y)
    {
        EdgeState* e = m_pGET;
        m_pGET = e->m_pNextEdge;
        while (*link && (*link)->m_nX < e->m_nX)
            link = &(*link)->m_pNextEdge;
        e->m_pNextEdge = *link;
        *link = e;
    }
}

void UErose::ScanOutAET(int32_t y, bool countOnly)
{
    // Even-odd: the active edges pair up from the left.
    for (EdgeState* e = m_pAET; e && e->m_pNextEdge; e = e->m_pNextEdge->m_pNextEdge)
    {
        const int32_t x1 = e->m_nX;
        const int32_t x2 = e->m_pNextEdge->m_nX;
        if (countOnly)
        {
            m_nArea += uint64_t(std::abs(x2 - x1) + 1);
            continue;
        }
        if (m_nFillCapacity - m_nFillCount < 3)
        {
            // Steps of 100 values for the usual small trace; a tall one
            // grows by half its size, or copying the buffer again and again
            // would cost the square of its rows.
            const int32_t capacity = m_nFillCapacity + std::max(kFillGrowth, m_nFillCapacity / 2);
            int16_t* grown = new (std::nothrow) int16_t[size_t(capacity)];
            if (!grown)
                return;
            std::copy(m_pFillLine, m_pFillLine + m_nFillCount, grown);
            delete[] m_pFillLine;
            m_pFillLine = grown;
            m_nFillCapacity = capacity;
        }
        m_pFillLine[m_nFillCount++] = int16_t(x1);
        m_pFillLine[m_nFillCount++] = int16_t(x2);
        m_pFillLine[m_nFillCount++] = int16_t(y);
    }
}

void UErose::AdvanceAET()
{
    EdgeState** link = &m_pAET;
    while (EdgeState* e = *link)
    {
        if (--e->m_nRowCount == 0)
        {
            *link = e->m_pNextEdge;
            continue;
        }
        e->m_nX += e->m_nWholeMove;
        e->m_nErrorTerm += e->m_nErrorUp;
        if (e->m_nErrorTerm > 0)
        {
            e->m_nX += e->m_nXDirection;
            e->m_nErrorTerm -= e->m_nErrorDown;
        }
        link = &e->m_pNextEdge;
    }
}

void UErose::XSortAET()
{
    // Edges cross rarely and by little: bubble passes until one swaps
    // nothing; equal x keep their order.
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (EdgeState** link = &m_pAET; *link && (*link)->m_pNextEdge; link = &(*link)->m_pNextEdge)
        {
            EdgeState* a = *link;
            EdgeState* b = a->m_pNextEdge;
            if (a->m_nX > b->m_nX)
            {
                a->m_pNextEdge = b->m_pNextEdge;
                b->m_pNextEdge = a;
                *link = b;
                swapped = true;
            }
        }
    }
}
