/*
 * Turns an 8-bit grey image into per-pixel costs that fall as the gradient grows, spreads a search
 * over them from a seed, and walks stored direction codes back to get a path. LoadImage copies the
 * pixels and calls ResetTracing(false), which has BuildCostImages fill m_localCost, m_gradX and
 * m_gradY; RunSearch reads those and writes the direction grid that TracePathBack follows. So an
 * image must be loaded before a search, and a search run before a walk. The remaining helpers
 * smooth, resample and snap points. Tracing state sits in one LiveWireEngine instance, while the
 * clock and g_movesBlocked are globals beside it.
 */
#include "LiveWireEngine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "UException.h"

// The third number is the code of the opposite step: code 4 goes (-1, -1) and names 7, which goes
// (1, 1). RunSearch stores that opposite code in the cell it reaches, so TracePathBack can apply
// the stored code as it stands. Changing the order of the rows means renumbering the third column
// too.
const LiveWireNeighbour NeighbourOffsets[8] = {
    {-1, 0, 1}, {1, 0, 0}, {0, -1, 3}, {0, 1, 2}, {-1, -1, 7}, {1, -1, 6}, {-1, 1, 5}, {1, 1, 4},
};

bool g_movesBlocked = false;

namespace
{
// Doubles as the ceiling of the search: RunSearch does not go on from a cell whose onward cost is
// not below this value.
constexpr float kUnreachedCost = 1e20f;
constexpr size_t kBufferEntries = 500;
// States of a cell of the search window.
constexpr uint8_t kUnreached = 0;
// Waiting in the heap with cost and direction already fixed; RunSearch prices kUnreached cells
// only, so this state keeps a cell from being pushed twice.
constexpr uint8_t kQueued = 2;
constexpr uint8_t kTaken = 1;

double SteadyNowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

LiveWireClock g_clock = &SteadyNowMs;

// Second-derivative kernel whose non-zero response marks pixels that are not
// on a flat or linear ramp.
constexpr int32_t kLaplaceKernel[5][5] = {
    {-2, -4, -4, -4, -2}, {-4, 0, 8, 0, -4}, {-4, 8, 24, 8, -4}, {-4, 0, 8, 0, -4}, {-2, -4, -4, -4, -2},
};

// Pixels present and a pixel count that an int32 index can reach.
bool UsableImage(const uint8_t* pixels, int32_t width, int32_t height)
{
    ZUF_ASSERT_MSG(pixels != nullptr && width > 0 && height > 0, "no image to load");
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    // Widened before multiplying, because a 32-bit product can wrap: 65536 x 65536 would come out
    // as 0 and pass the limit below.
    const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    ZUF_ASSERT_MSG(count <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()), "image too large");
    return count <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
}

// When the range is empty lo wins: with lo 1 and hi 0, as for an image 2 pixels wide, every v
// gives 1.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi)
{
    return std::max(lo, std::min(v, hi));
}
} // namespace

void LiveWireTimer::Start()
{
    start = LiveWireEngine::NowMs();
    running = true;
}

// Reads 0 until the first Start; a second Start begins again from zero. Both readings go through
// NowMs, so a clock swapped in between them makes the difference meaningless.
double LiveWireTimer::Elapsed() const
{
    return running ? LiveWireEngine::NowMs() - start : 0.0;
}

LiveWireEngine* LiveWireEngine::GetInstance()
{
    // A function-local static is initialised once even when threads race.
    static LiveWireEngine engine;
    return &engine;
}

// Parameters and image are reset before ResetTracing, which copies its working switches from
// m_params and sizes the grids from m_image. The live tail, the path buffer and the candidate
// arrays are cleared here because ResetTracing does not touch them.
void LiveWireEngine::ResetForTesting()
{
    LiveWireEngine* e = GetInstance();
    e->m_params = keenTracePodParams();
    e->m_image.Resize(0, 0);
    e->m_liveTail.clear();
    e->m_pathBuffer.clear();
    e->m_candidateIndex.clear();
    e->m_candidateScore.clear();
    e->m_profile.clear();
    e->ResetTracing(false);
    g_movesBlocked = false;
    g_clock = &SteadyNowMs;
}

void LiveWireEngine::SetClockForTesting(LiveWireClock clock)
{
    g_clock = clock != nullptr ? clock : &SteadyNowMs;
}

double LiveWireEngine::NowMs()
{
    return g_clock();
}

LiveWireEngine::LiveWireEngine()
{
    m_pathBuffer.reserve(kBufferEntries);
    m_candidateIndex.reserve(kBufferEntries);
    m_candidateScore.reserve(kBufferEntries);
    m_profile.reserve(kBufferEntries);
    // No image exists yet, so this only clears the state, takes the working switches from the
    // default parameters and leaves the grids at size 0 x 0.
    ResetTracing(false);
}

// Three fields keep their current values across the assignment; everything else is replaced,
// including the counter behind ReducedCount(), which lives in m_params. Working copies such as
// m_maxRadius and m_rollbackCos do not change here: ResetTracing takes them over.
void LiveWireEngine::SetParams(const keenTracePodParams& params)
{
    const float reserved = m_params.fReservedDistance;
    const int32_t minClose = m_params.nMinClosePoints;
    const float closeDistance = m_params.fCloseDistance2;
    m_params = params;
    m_params.fReservedDistance = reserved;
    m_params.nMinClosePoints = minClose;
    m_params.fCloseDistance2 = closeDistance;
}

bool LiveWireEngine::SmoothImage(const uint8_t* pixels, int32_t width, int32_t height, std::vector<uint8_t>& out)
{
    if (!UsableImage(pixels, width, height))
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The whole image is copied first, so the border keeps its greys and an image under 3 pixels
    // wide or high comes back unchanged. The filter reads from pixels while writing to out, so
    // pixels must not point into out.
    out.assign(pixels, pixels + count);
    std::vector<double> kernel;
    MakeGaussianKernel(kernel, 3, 1.0);
    for (int32_t y = 1; y + 1 < height; ++y)
    {
        for (int32_t x = 1; x + 1 < width; ++x)
        {
            // Each product is cut to an integer before it is added, so a flat area comes out
            // slightly darker: with weights of about 0.204, 0.124 and 0.075, grey 100 gives 20 + 4
            // * 12 + 4 * 7 = 96.
            int32_t sum = 0;
            for (int32_t i = 0; i < 3; ++i)
                for (int32_t j = 0; j < 3; ++j)
                    sum += static_cast<int32_t>(pixels[static_cast<size_t>(y + i - 1) * width + (x + j - 1)] *
                                                kernel[static_cast<size_t>(i) * 3 + j]);
            out[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(std::min(sum, 255));
        }
    }
    return true;
}

bool LiveWireEngine::LoadImage(const uint8_t* pixels, int32_t width, int32_t height)
{
    if (!UsableImage(pixels, width, height))
        return false;
    m_image.Resize(width, height);
    // The input is stored row by row, whereas the grid's cells lie column by column (index x *
    // height + y, which RunSearch relies on), so this loop also changes the layout.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            m_image.At(x, y) = pixels[static_cast<size_t>(y) * width + x];
    // Must come after the copy, since the cost images are computed from m_image. It also discards
    // the contour and seeds, which belonged to the previous image.
    ResetTracing(false);
    return true;
}

// Starts a new contour. The per-seed vectors are cleared together, so that no index or score
// outlives its seed. The switches are copied again from m_params, which is how a SetParams call
// reaches them.
void LiveWireEngine::ResetTracing(bool keepImages)
{
    m_rawContour.clear();
    m_output.clear();
    m_smoothTail.clear();
    m_seeds.clear();
    m_anchors.clear();
    m_seedTrailIndex.clear();
    m_seedContourIndex.clear();
    m_seedStrength.clear();
    m_seedScore.clear();
    m_seedTurnCos.clear();
    m_seedGradStrength.clear();
    m_seedTime.clear();
    m_trail.clear();

    m_searchRadius = 0.0f;
    m_pauseTotal = 0.0f;
    m_polarity = 0;
    m_armCount = 0;
    m_refitFrom = m_params.nRefitFrom;
    m_maxRadius = m_params.fMaxRadius;
    m_correctOnClose = m_params.bCorrectOnClose != 0;
    m_refitWhileTracing = m_params.bRefitWhileTracing != 0;
    m_rasterAxes = m_params.bRasterAxes != 0;
    m_learnPolarity = m_params.bLearnPolarity != 0;
    m_showRadius = m_params.bShowRadius != 0;
    m_rollbackCos = m_params.fRollbackCos;
    m_refDirection = Point();
    m_closed = false;
    // The cost images depend on the image alone, so they can stay for another contour on the same
    // picture. The grids of the last search, m_direction, m_pathCost and m_state, then stay as
    // they were too.
    if (keepImages)
        return;

    const int32_t w = m_image.width;
    const int32_t h = m_image.height;
    for (LiveWireGrid<float>* g : {&m_pathCost, &m_gradMag, &m_gradX, &m_gradY, &m_localCost, &m_laplaceTerm})
        g->Resize(w, h);
    m_direction.Resize(w, h);
    m_state.Resize(w, h);
    m_pathCost.Fill(kUnreachedCost);
    m_direction.Fill(kNoDirection);
    if (HasImage())
        BuildCostImages();
}

// Local cost is 0.99 / (0.1 * gradient + 1), plus 0.01 where the 5 x 5 kernel responds. A flat
// pixel costs 0.99; a gradient of 40 with a response costs 0.99 / 5 + 0.01 = 0.208. The first loop
// assigns m_localCost and the second adds to it, so their order matters.
void LiveWireEngine::BuildCostImages()
{
    const int32_t w = m_image.width;
    const int32_t h = m_image.height;
    for (int32_t x = 0; x < w; ++x)
    {
        for (int32_t y = 0; y < h; ++y)
        {
            float gx = 0.0f;
            float gy = 0.0f;
            // Forward differences need a right and a lower neighbour. The last column and the last
            // row therefore get gradient 0 in both directions, and with it the full cost of 0.99.
            if (x < w - 1 && y < h - 1)
            {
                gx = m_image.At(x + 1, y) - m_image.At(x, y);
                gy = m_image.At(x, y + 1) - m_image.At(x, y);
            }
            m_gradX.At(x, y) = gx;
            m_gradY.At(x, y) = gy;
            m_gradMag.At(x, y) = std::sqrt(gx * gx + gy * gy);
            m_localCost.At(x, y) = 0.99f / (0.1f * m_gradMag.At(x, y) + 1.0f);
        }
    }
    // The kernel reaches two pixels each way, so the two outermost rows and columns get no
    // second-derivative term.
    for (int32_t x = 2; x + 2 < w; ++x)
    {
        for (int32_t y = 2; y + 2 < h; ++y)
        {
            float sum = 0.0f;
            for (int32_t i = 0; i < 5; ++i)
                for (int32_t j = 0; j < 5; ++j)
                    sum += m_image.At(x + j - 2, y + i - 2) * static_cast<float>(kLaplaceKernel[i][j]);
            // The exact comparison with zero works because greys and kernel entries are whole
            // numbers small enough for float sums without rounding.
            const float term = sum != 0.0f || std::isnan(sum) ? 1.0f : 0.0f;
            m_laplaceTerm.At(x, y) = 0.01f * term;
            m_localCost.At(x, y) += m_laplaceTerm.At(x, y);
        }
    }
}

// Keeps a point at least one pixel off the border: in an image 100 wide, x ends up in 1..98. This
// assumes an image at least 3 pixels in each direction.
Point LiveWireEngine::ClampInside(const Point& p) const
{
    return Point(Clamp(p.x, 1, m_image.width - 2), Clamp(p.y, 1, m_image.height - 2));
}

void LiveWireEngine::SearchPaths(const Point& seed, int32_t halfWindow, LiveWireGrid<int32_t>& state,
                                 LiveWireGrid<float>& cost, LiveWireGrid<int32_t>& direction)
{
    RunSearch(seed, halfWindow, nullptr, state, cost, direction);
}

void LiveWireEngine::SearchPathsDirected(const Point& seed, int32_t halfWindow, const Point& v,
                                         LiveWireGrid<int32_t>& state, LiveWireGrid<float>& cost,
                                         LiveWireGrid<int32_t>& direction)
{
    RunSearch(seed, halfWindow, &v, state, cost, direction);
}

// Shared by both public searches; v is null for the undirected one. It spreads outwards from the
// seed and records in each reached cell the code of the step back towards the cell that reached
// it. The caller's grids are resized to the image if needed and wiped completely, also outside the
// window.
void LiveWireEngine::RunSearch(const Point& seed, int32_t halfWindow, const Point* v, LiveWireGrid<int32_t>& state,
                               LiveWireGrid<float>& cost, LiveWireGrid<int32_t>& direction)
{
    // With a seed outside the image the grids are left untouched, so they still hold whatever an
    // earlier search wrote.
    if (!Inside(seed))
        return;
    const int32_t w = m_image.width;
    const int32_t h = m_image.height;
    for (LiveWireGrid<int32_t>* g : {&state, &direction})
        if (g->width != w || g->height != h)
            g->Resize(w, h);
    if (cost.width != w || cost.height != h)
        cost.Resize(w, h);
    state.Fill(0);
    cost.Fill(kUnreachedCost);
    direction.Fill(kNoDirection);
    // The seed is taken even when the window holds nothing around it.
    state.At(seed.x, seed.y) = 1;
    cost.At(seed.x, seed.y) = 0.0f;
    if (halfWindow <= 0)
        return;
    // The window is half open: a seed at x = 50 with halfWindow 10 covers columns 40 to 59.
    // Clipping to the image keeps the copy loops within the grids.
    const int32_t x0 = std::max(0, seed.x - halfWindow);
    const int32_t x1 = std::min(w, seed.x + halfWindow);
    const int32_t y0 = std::max(0, seed.y - halfWindow);
    const int32_t y1 = std::min(h, seed.y + halfWindow);

    // The search runs over a copy of the window framed by one ring of cells
    // marked taken, so that a step needs neither a window test nor the
    // division that finds a cell's column; the copy holds each cell's leaving
    // cost, worked out once. The grids receive the window when it is done.
    const int32_t columns = x1 - x0 + 2;
    const int32_t rows = y1 - y0 + 2;
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    // The work space only grows. Leftovers of a larger earlier search do no harm to the result,
    // because the loop below writes all count cells before they are read. The pointer is taken
    // after the resize, which may move the storage.
    if (m_window.size() < count)
        m_window.resize(count);
    WindowCell* cells = m_window.data();
    const float* localCells = m_localCost.cells.data();
    const float* gxCells = m_gradX.cells.data();
    const float* gyCells = m_gradY.cells.data();
    // A zero vector has no direction and would make vLength the divisor 0, so it falls back to the
    // undirected local cost.
    const bool directed = v != nullptr && (v->x != 0 || v->y != 0);
    const float vx = v != nullptr ? static_cast<float>(v->x) : 0.0f;
    const float vy = v != nullptr ? static_cast<float>(v->y) : 0.0f;
    const float vLength = std::sqrt(vx * vx + vy * vy);
    for (int32_t c = 0; c < columns; ++c)
    {
        WindowCell* column = cells + static_cast<size_t>(c) * rows;
        const bool frame = c == 0 || c == columns - 1;
        column[0] = WindowCell{0.0f, kTaken, 0, 0.0f};
        column[rows - 1] = WindowCell{0.0f, kTaken, 0, 0.0f};
        // Grid index of the column's first window pixel. The frame columns lie outside the window
        // and do not use it; for c = 0 with x0 = 0 the unsigned value merely wraps.
        const size_t from = static_cast<size_t>(x0 + c - 1) * h + y0;
        for (int32_t r = 1; r < rows - 1; ++r)
        {
            if (frame)
            {
                column[r] = WindowCell{0.0f, kTaken, 0, 0.0f};
                continue;
            }
            const size_t at = from + static_cast<size_t>(r - 1);
            float leave = localCells[at];
            if (directed)
            {
                // The offset keeps the directed cost positive for any 8-bit gradient.
                const float projection = (vx * gxCells[at] + vy * gyCells[at]) / vLength;
                // The directed cost replaces the local cost and prefers gradients pointing along
                // v: a projection of 255 costs about 0.016, 0 about 0.027 and -255 about 0.085.
                // Turning v round therefore favours the opposite edge polarity.
                leave = static_cast<float>(1.0 / (0.1 * (static_cast<double>(projection) + 363.0) + 1.0));
            }
            column[r] = WindowCell{leave, kUnreached, 0, 0.0f};
        }
    }
    int32_t step[8];
    uint8_t back[8];
    for (int32_t i = 0; i < 8; ++i)
    {
        // A step becomes one index offset in the column-wise window: with 22 rows, code 0 (left)
        // is -22 and code 7 (right and down) is 23.
        step[i] = NeighbourOffsets[i].dx * rows + NeighbourOffsets[i].dy;
        back[i] = static_cast<uint8_t>(NeighbourOffsets[i].back);
    }

    // Every cell enters the queue once, at the cost it keeps: a queued cell is
    // never priced again, so an untaken one still holds the unreached cost.
    m_heap.Reset(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) + 1);
    // The 1 added to each coordinate skips the frame.
    const int32_t start = (seed.x - x0 + 1) * rows + (seed.y - y0 + 1);
    cells[start].cost = 0.0f;
    m_heap.Push({0.0f, start});
    while (!m_heap.Empty())
    {
        const LiveWireSearchHeap::Entry e = m_heap.Pop();
        WindowCell& taken = cells[e.index];
        taken.state = kTaken;
        // The charge is for leaving the taken cell and is the same in all eight directions,
        // diagonals included. Each unreached neighbour thus gets one price, and it keeps the one
        // from the first taken cell that touches it.
        const float next = taken.leave + e.cost;
        // Written as a negated comparison so that a NaN cost also stops the spread here; the cell
        // itself stays taken.
        if (!(next < kUnreachedCost))
            continue;
        for (int32_t code = 0; code < 8; ++code)
        {
            WindowCell& n = cells[e.index + step[code]];
            if (n.state != kUnreached)
                continue;
            n.cost = next;
            n.direction = back[code];
            n.state = kQueued;
            m_heap.Push({next, e.index + step[code]});
        }
    }

    for (int32_t c = 1; c < columns - 1; ++c)
    {
        const WindowCell* column = cells + static_cast<size_t>(c) * rows + 1;
        const size_t to = static_cast<size_t>(x0 + c - 1) * h + y0;
        int32_t* stateOut = state.cells.data() + to;
        float* costOut = cost.cells.data() + to;
        int32_t* directionOut = direction.cells.data() + to;
        for (int32_t r = 0; r < rows - 2; ++r)
        {
            // Unreached cells keep what the fills above wrote: state 0, kUnreachedCost and
            // kNoDirection. The queue is empty by now, so each other cell has been taken and gets
            // state 1.
            if (column[r].state == kUnreached)
                continue;
            stateOut[r] = 1;
            costOut[r] = column[r].cost;
            directionOut[r] = column[r].direction;
        }
    }
    state.At(seed.x, seed.y) = 1;
    cost.At(seed.x, seed.y) = 0.0f;
    // The seed's window cell holds direction 0, a valid code that the copy has just put into the
    // grid. Without this line TracePathBack would step left from the seed instead of stopping
    // there.
    direction.At(seed.x, seed.y) = kNoDirection;
}

std::vector<Point> LiveWireEngine::TracePathBack(const Point& end, int32_t step,
                                                 const LiveWireGrid<int32_t>& direction) const
{
    std::vector<Point> walk;
    // The grid must have the image's size, because Inside tests the walk against the image and not
    // against the grid.
    if (m_output.empty() || !Inside(end) || direction.width != m_image.width || direction.height != m_image.height)
        return walk;
    const int32_t k = std::max(1, step);
    Point p = end;
    // A walk never visits more pixels than the image has; the bound keeps a
    // corrupt direction grid from looping for ever.
    const size_t limit = direction.cells.size();
    for (size_t i = 0; i <= limit; ++i)
    {
        const int32_t code = direction.At(p.x, p.y);
        // The seed and unreached pixels carry kNoDirection, which ends the walk before the pixel
        // is stored. That leaves the seed out and makes the result empty for an end the search did
        // not reach.
        if (code < 0 || code > 7)
            break;
        // Counting starts at end, so end is kept for any step: with step 3 the pixels 0, 3, 6 and
        // so on from end remain. The gap next to the seed takes up the remainder.
        if (i % static_cast<size_t>(k) == 0)
            walk.push_back(p);
        p = Point(p.x + NeighbourOffsets[code].dx, p.y + NeighbourOffsets[code].dy);
        if (!Inside(p))
            break;
    }
    std::reverse(walk.begin(), walk.end());
    return walk;
}

void LiveWireEngine::TracePathBackToBuffer(const Point& end, int32_t step, const LiveWireGrid<int32_t>& direction)
{
    m_pathBuffer = TracePathBack(end, step, direction);
    // TracePathBack has already turned its walk round; turning it again puts the end pixel first.
    std::reverse(m_pathBuffer.begin(), m_pathBuffer.end());
}

// Appends to out without clearing it, and appends nothing if either point is outside the image.
// From (10, 10) to (20, 10) with spacing 2.5, n is 4 and the loop gives x = 10, 12 and 15 before
// (20, 10) closes the segment. If n is below 2, as for coinciding points, only the target is
// added.
void LiveWireEngine::StraightSegment(const Point& from, const Point& to, float spacing, std::vector<Point>& out) const
{
    if (!Inside(from) || !Inside(to))
        return;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const int32_t n = spacing > 0.0f ? static_cast<int32_t>(length / spacing) : 0;
    for (int32_t i = 0; n >= 2 && i <= n - 2; ++i)
    {
        const double f = i * static_cast<double>(spacing) / length;
        out.push_back(Point(Clamp(static_cast<int32_t>(from.x + dx * f), 1, m_image.width - 2),
                            Clamp(static_cast<int32_t>(from.y + dy * f), 1, m_image.height - 2)));
    }
    out.push_back(to);
}

void LiveWireEngine::StraightSegmentToBuffer(const Point& from, const Point& to, float spacing)
{
    m_pathBuffer.clear();
    StraightSegment(from, to, spacing, m_pathBuffer);
}

// Each result is a weighted mean of n consecutive inputs, rounded and kept off the image border.
// With n = 3 and sigma = 1 the weights are about 0.274, 0.452 and 0.274, so x values 10, 10, 20
// give 12.74 and then 13. The vectors in and out must be different objects, since out is cleared
// first.
void LiveWireEngine::SmoothPointSequence(const std::vector<Point>& in, std::vector<Point>& out, int32_t count,
                                         int32_t n, double sigma) const
{
    out.clear();
    ZUF_ASSERT_MSG(count >= 0 && n > 0 && sigma > 0.0, "bad smoothing request");
    ZUF_ASSERT_MSG(in.size() >= static_cast<size_t>(std::max(0, count + n - 1)), "too few points to smooth");
    if (count <= 0 || n <= 0 || !(sigma > 0.0) || in.size() < static_cast<size_t>(count + n - 1))
        return;
    const double pi = 4.0 * std::atan(1.0);
    std::vector<double> w(static_cast<size_t>(n));
    double total = 0.0;
    for (int32_t j = 0; j < n; ++j)
    {
        const double d = j - n / 2;
        w[j] = std::exp(-0.5 * d * d / (sigma * sigma)) / (std::sqrt(2.0 * pi) * sigma);
        total += w[j];
    }
    // Dividing by the sum makes the weights add up to 1; the cut-off tails of the bell would
    // otherwise pull every point towards the origin.
    for (double& v : w)
        v /= total;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        double sx = 0.0;
        double sy = 0.0;
        for (int32_t j = 0; j < n; ++j)
        {
            sx += w[j] * in[i + j].x;
            sy += w[j] * in[i + j].y;
        }
        out.push_back(Point(Clamp(static_cast<int32_t>(std::lround(sx)), 1, m_image.width - 2),
                            Clamp(static_cast<int32_t>(std::lround(sy)), 1, m_image.height - 2)));
    }
}

// Walks the arc length in n equal parts. For (0, 0), (10, 0), (10, 10) and n = 4 the total is 20,
// the targets are 5, 10 and 15, and the result is (5, 0), (10, 0), (10, 5), (10, 10). An invalid
// range or n of 0 gives an empty vector.
std::vector<Point> LiveWireEngine::ResamplePolyline(int32_t s, int32_t e, const std::vector<Point>& polyline,
                                                    int32_t n)
{
    std::vector<Point> out;
    const int32_t size = static_cast<int32_t>(polyline.size());
    ZUF_ASSERT_MSG(n >= 0 && s >= 0 && e >= s && e < size, "bad resampling range");
    if (n <= 0 || s < 0 || e < s || e >= size)
        return out;
    if (s == e)
    {
        std::fputs("\nerror:mIndex0 == mIndex1", stdout);
        out.assign(static_cast<size_t>(n), polyline[s]);
        return out;
    }
    std::vector<double> lengths;
    std::vector<double> sums;
    double total = 0.0;
    for (int32_t i = s; i < e; ++i)
    {
        const double dx = polyline[i + 1].x - polyline[i].x;
        const double dy = polyline[i + 1].y - polyline[i].y;
        lengths.push_back(std::sqrt(dx * dx + dy * dy));
        total += lengths.back();
        sums.push_back(total);
    }
    out.reserve(static_cast<size_t>(n));
    for (int32_t j = 1; j < n; ++j)
    {
        const double t = total / n * j;
        size_t i = 0;
        // Rounding can leave the last sum a hair below t: the last segment then serves.
        while (i + 1 < sums.size() && sums[i] < t)
            ++i;
        const Point& a = polyline[s + i];
        const Point& b = polyline[s + i + 1];
        // Repeated points make a segment of length 0, which cannot be divided by; its end point
        // stands for it.
        if (lengths[i] <= 0.0)
        {
            out.push_back(b);
            continue;
        }
        // The distance still left from the target to the segment's end, so it weights the start
        // point a. The lower bound of 0 covers the rounding case above, where the last sum falls
        // just short of t.
        const double r = std::max(0.0, sums[i] - t);
        const double fa = r / lengths[i];
        const double fb = (lengths[i] - r) / lengths[i];
        out.push_back(Point(static_cast<int32_t>(std::lround(fa * a.x + fb * b.x)),
                            static_cast<int32_t>(std::lround(fa * a.y + fb * b.y))));
    }
    out.push_back(polyline[e]);
    return out;
}

// Fills out with n * n weights row by row, scaled to add up to 1; for n = 3 and sigma = 1 they are
// about 0.204 in the centre, 0.124 beside it and 0.075 in the corners. Bad arguments leave out
// empty, so a caller must not index it then.
void LiveWireEngine::MakeGaussianKernel(std::vector<double>& out, int32_t n, double sigma)
{
    out.clear();
    if (n <= 0 || !(sigma > 0.0))
        return;
    const double pi = 4.0 * std::atan(1.0);
    double total = 0.0;
    for (int32_t i = -(n / 2), ii = 0; ii < n; ++i, ++ii)
    {
        for (int32_t j = -(n / 2), jj = 0; jj < n; ++j, ++jj)
        {
            out.push_back(std::exp(-(i * i + j * j) / (2.0 * sigma * sigma)) / (2.0 * pi * sigma * sigma));
            total += out.back();
        }
    }
    for (double& v : out)
        v /= total;
}

// Finds the strongest gradient in a half-open window of r pixels around p. A point outside the
// image, or an r of 0, returns p itself.
Point LiveWireEngine::SnapToEdge(const Point& p, int32_t r) const
{
    if (!Inside(p))
        return p;
    Point bestPoint = p;
    float best = m_gradMag.At(p.x, p.y);
    for (int32_t x = std::max(0, p.x - r); x < std::min(m_image.width, p.x + r); ++x)
    {
        for (int32_t y = std::max(0, p.y - r); y < std::min(m_image.height, p.y + r); ++y)
        {
            // A pixel has to beat the best so far by more than 0.001, so on even ground p stays
            // put, and among equal maxima the first one in column order wins.
            if (m_gradMag.At(x, y) - best > 0.001f)
            {
                best = m_gradMag.At(x, y);
                bestPoint = Point(x, y);
            }
        }
    }
    return bestPoint;
}
