// Closing a traced contour onto its start, and reopening a saved one.
#include "LiveWireEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Works in squared pixels, so the limits it is compared with in this part must be squared as well.
int64_t Dist2(const Point& a, const Point& b)
{
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

// Joins the contour, hands out copies, then resets the tracing. The result is returned even if
// JoinToStart declined to close, so it may be open or short.
std::vector<Point> LiveWireEngine::CloseContour(const Point& c, keenTraceStruct& saved)
{
    std::vector<Point> longAxis;
    std::vector<Point> shortAxis;
    JoinToStart(c, longAxis, shortAxis);
    std::vector<Point> closed = m_output;
    // Below 10 points saved is left untouched, so a caller still finds there what it held before.
    if (m_output.size() >= 10)
    {
        saved.contour = m_output;
        saved.seedStrength = m_seedStrength;
        saved.seedScore = m_seedScore;
        saved.seedTurnCos = m_seedTurnCos;
        saved.seedGradStrength = m_seedGradStrength;
        saved.seedTime = m_seedTime;
        saved.polarity = m_polarity;
        saved.longAxis = longAxis;
        saved.shortAxis = shortAxis;
    }
    // The copies above have to be made first, as the engine's own state is given up here.
    ResetTracing(true);
    m_liveTail.clear();
    // Stays set until ReopenContour clears it after a successful reopening.
    g_movesBlocked = true;
    return closed;
}

// Links the end to the first point, adds a closing seed, then corrects weak stretches, computes
// the axes and restores the start, in that order. Both axes stay empty if it returns early or
// m_rasterAxes is off.
void LiveWireEngine::JoinToStart(const Point& c, std::vector<Point>& longAxis, std::vector<Point>& shortAxis)
{
    const keenTracePodParams& p = m_params;
    const int32_t h = std::max(0, p.nSmoothHalfWidth);
    // More than h points are needed because h of them are taken from each end below; as h is at
    // least 0, this also rules out an empty contour. m_closed prevents a second closing.
    if (!Inside(c) || m_closed || static_cast<int32_t>(m_output.size()) <= h)
        return;
    const Point s = m_output.front();
    const int64_t window = p.nSearchWindow;
    if (Dist2(s, c) <= window * window)
    {
        // Follows the directions already in m_direction back from the start point. An empty path
        // adds nothing, yet the contour still counts as closed.
        const std::vector<Point> path = TracePathBack(s, p.nPointStep, m_direction);
        if (!path.empty())
        {
            // The points to smooth are the pending tail and the path; h finished points on either
            // side only serve as neighbours. With h = 2, a tail of 2 and a path of 10, work holds
            // 16 points, count is 12 and the window is 5.
            std::vector<Point> work(m_output.end() - h, m_output.end());
            work.insert(work.end(), m_smoothTail.begin(), m_smoothTail.end());
            work.insert(work.end(), path.begin(), path.end());
            // The raw contour takes the path unsmoothed; CorrectWeakStretches later measures on
            // it.
            m_rawContour.insert(m_rawContour.end(), path.begin(), path.end());
            work.insert(work.end(), m_output.begin(), m_output.begin() + h);
            std::vector<Point> smoothed;
            const int32_t count = static_cast<int32_t>(m_smoothTail.size() + path.size());
            if (h > 0)
                SmoothPointSequence(work, smoothed, count, 2 * h + 1, static_cast<double>(h));
            else
                smoothed.assign(work.begin(), work.end());
            // Without smoothing work has no neighbour points in it, so it can be appended whole.
            m_output.insert(m_output.end(), smoothed.begin(), smoothed.end());
            m_smoothTail.clear();
            m_rawContour.push_back(s);
            m_output.push_back(s);
        }
    }
    else if (!m_seeds.empty())
    {
        // The start is beyond the search: a straight, unsmoothed run.
        std::vector<Point> run;
        StraightSegment(m_seeds.back(), s, static_cast<float>(p.nPointStep), run);
        m_rawContour.insert(m_rawContour.end(), run.begin(), run.end());
        m_output.insert(m_output.end(), run.begin(), run.end());
    }
    // Set whether or not a link was found.
    m_closed = true;

    if (!m_trail.empty() && !m_seeds.empty())
    {
        // The start seed again, so the per-seed values close the loop too.
        m_trail.push_back(m_trail.front());
        // Each per-seed list must grow by exactly one here, since they are read with the same seed
        // index.
        m_seedTime.push_back(0.0f);
        m_seeds.push_back(m_seeds.front());
        m_anchors.push_back(m_seeds.front());
        // Taken after the trail has grown, so it names the point just added; the contour index
        // names the closing end of the raw contour.
        m_seedTrailIndex.push_back(static_cast<int32_t>(m_trail.size()) - 1);
        m_seedContourIndex.push_back(static_cast<int32_t>(m_rawContour.size()) - 1);
        m_seedStrength.push_back(0.0f);
        m_seedScore.push_back(0.0f);
        m_seedTurnCos.push_back(1.0f);
        m_seedGradStrength.push_back(p.fScoreThreshold);
    }
    if (m_output.empty())
        return;
    // Remembered now because the correction and the outline below replace m_output and may begin
    // elsewhere.
    const Point f = m_output.front();
    if (m_correctOnClose && static_cast<int32_t>(m_output.size()) >= p.nMinCorrectPoints && m_polarity != 0)
        CorrectWeakStretches();
    if (m_rasterAxes)
        RegionOutlineAndAxes(longAxis, shortAxis);
    RotateToStart(f);
    // The first point is repeated at the end only after the rotation, which would otherwise carry
    // the copy into the middle.
    m_output.push_back(m_output.front());
}

// Cuts the end off a saved contour and rebuilds seeds and per-seed values from the rest, so that
// tracing can go on from there. An empty contour changes nothing, not even last.
void LiveWireEngine::ReopenContour(const keenTraceStruct& saved, float x, Point& last)
{
    const std::vector<Point>& contour = saved.contour;
    if (contour.empty())
        return;
    const keenTracePodParams& p = m_params;
    // Compared with squared distances, so the reach is twice the root of x: 25 gives 100, a
    // distance of 10.
    const double reach2 = 4.0 * x;
    const Point end = contour.back();
    size_t k = 0;
    // Searches from the end for the nearest index that is far enough away. If no point is, k stays
    // 0 and a single point remains.
    for (size_t i = contour.size(); i-- > 0;)
        if (static_cast<double>(Dist2(contour[i], end)) >= reach2)
        {
            k = i;
            break;
        }
    ResetTracing(true);
    m_liveTail.clear();
    m_output.assign(contour.begin(), contour.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    // Contour, raw contour and trail start out identical, so one index serves as both contour and
    // trail index of a seed.
    m_rawContour = m_output;
    m_trail = m_output;

    const size_t spacing = static_cast<size_t>(std::max(1, p.nEditSeedSpacing));
    std::vector<int32_t> indexes;
    // The last kept point becomes a seed even off the grid: k = 25 with spacing 10 gives 0, 10,
    // 20, 25.
    for (size_t i = 0; i <= k; i += spacing)
        indexes.push_back(static_cast<int32_t>(i));
    if (indexes.back() != static_cast<int32_t>(k))
        indexes.push_back(static_cast<int32_t>(k));
    for (int32_t i : indexes)
    {
        m_seeds.push_back(m_output[i]);
        m_anchors.push_back(m_output[i]);
        m_seedContourIndex.push_back(i);
        m_seedTrailIndex.push_back(i);
    }

    // Each new seed takes the mean of its share of the saved per-seed values.
    const size_t seeds = indexes.size();
    const std::pair<const std::vector<float>*, std::vector<float>*> values[] = {
        {&saved.seedStrength, &m_seedStrength},     {&saved.seedScore, &m_seedScore},
        {&saved.seedTurnCos, &m_seedTurnCos},       {&saved.seedGradStrength, &m_seedGradStrength},
        {&saved.seedTime, &m_seedTime},
    };
    for (const auto& [from, to] : values)
    {
        const size_t v = from->size();
        const double share = static_cast<double>(v) / static_cast<double>(seeds);
        for (size_t i = 0; i < seeds; ++i)
        {
            if (v == 0)
            {
                to->push_back(0.0f);
                continue;
            }
            // With 6 values for 4 seeds the share is 1.5 and the ranges are 0-2, 2-3, 3-5 and 5-5.
            // Both ends are included, so neighbours may share a value, and the cap at v - 1 keeps
            // the last range inside.
            const size_t a = std::min(static_cast<size_t>(std::lround(i * share)), v - 1);
            const size_t b = std::min(static_cast<size_t>(std::lround((i + 1) * share)), v - 1);
            double sum = 0.0;
            for (size_t j = a; j <= std::max(a, b); ++j)
                sum += (*from)[j];
            to->push_back(static_cast<float>(sum / static_cast<double>(std::max(a, b) - a + 1)));
        }
    }
    m_polarity = saved.polarity;
    m_refitFrom = static_cast<int32_t>(seeds) - 1;

    const Point newEnd = m_output.back();
    Point from = m_output.front();
    // The direction is taken over the same reach rather than between the last two points, where
    // one pixel would decide it. A short contour uses its first point.
    for (size_t i = m_output.size(); i-- > 0;)
        if (static_cast<double>(Dist2(m_output[i], newEnd)) >= reach2)
        {
            from = m_output[i];
            break;
        }
    m_refDirection = newEnd - from;
    m_segmentTimer.Start();
    m_pauseTimer.Start();
    last = newEnd;
    g_movesBlocked = false;
}

// Rates each seed by the image around its stretch, searches a new path across each run of weak
// seeds, and smooths the joints. It expects the closing seed in place, so that the last seed
// repeats the first. Most exits leave m_output as it is.
void LiveWireEngine::CorrectWeakStretches()
{
    const keenTracePodParams& p = m_params;
    const int32_t n = static_cast<int32_t>(m_seeds.size());
    if (n <= 3 || m_seedContourIndex.size() < static_cast<size_t>(n) || m_seedTrailIndex.size() < static_cast<size_t>(n) ||
        m_seedTurnCos.size() < static_cast<size_t>(n) || m_output.size() < 4)
        return;
    const int32_t rawSize = static_cast<int32_t>(m_rawContour.size());
    auto ci = [&](int32_t s) { return std::clamp(m_seedContourIndex[s], 0, rawSize - 1); };
    auto trailOf = [&](int32_t s) {
        return m_trail[std::clamp(m_seedTrailIndex[s], 0, static_cast<int32_t>(m_trail.size()) - 1)];
    };

    // The raw contour with the last stretch in front and the first behind,
    // so that the stretches around the first and last seeds are whole.
    std::vector<Point> wrapped(m_rawContour.begin() + ci(n - 2) + 1, m_rawContour.begin() + ci(n - 1) + 1);
    // Added to a raw index, this gives the index in wrapped.
    const int32_t shift = static_cast<int32_t>(wrapped.size());
    wrapped.insert(wrapped.end(), m_rawContour.begin(), m_rawContour.end());
    wrapped.insert(wrapped.end(), m_rawContour.begin() + ci(0) + 1, m_rawContour.begin() + ci(1) + 1);
    const int32_t wSize = static_cast<int32_t>(wrapped.size());

    std::vector<float> quality(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        const int32_t here = ci(i) + shift;
        const int32_t before = i == 0 ? -1 : ci(i - 1) + shift;
        // A stretch runs from halfway to the previous seed to halfway to the next.
        const int32_t from = std::clamp((before + here) / 2, 0, wSize - 1);
        const int32_t to = i == n - 1 ? wSize - 1 : std::clamp((here + ci(i + 1) + shift) / 2, from, wSize - 1);
        const std::vector<Point> stretch(wrapped.begin() + from, wrapped.begin() + to + 1);
        // The first and last seeds are the same point, so the neighbour lookup skips the twin:
        // seed 0 looks back to n - 2, and the last one ahead to 1.
        const Point v = trailOf(i == n - 1 ? 1 : i + 1) - trailOf(i == 0 ? n - 2 : i - 1);
        // At right angles to the run of the trail: (10, 0) becomes (0, -10), and polarity 2
        // reverses it to (0, 10).
        Point direction(v.y, -v.x);
        if (m_polarity == 2)
            direction = Point(-direction.x, -direction.y);
        quality[i] = (1.0f - p.fGradBlend) * SideContrast(direction, stretch) +
                     p.fGradBlend * DirectionalStrength(direction, stretch);
    }
    std::vector<float> sorted(quality);
    std::sort(sorted.begin(), sorted.end());
    // An even count takes the upper of the two middle values: n = 6 gives index 3.
    const float median = sorted[static_cast<size_t>(std::lround((n - 1) * 0.5))];
    std::vector<float> turns(m_seedTurnCos.begin(), m_seedTurnCos.begin() + n);
    std::sort(turns.begin(), turns.end());
    // The fourth-lowest value, so the seeds with the four lowest count as good below. With four
    // seeds it is the highest, all are good and nothing is corrected.
    const float a = n < 5 ? turns.back() : turns[3];
    std::vector<bool> good(static_cast<size_t>(n));
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        const float t = m_seedTurnCos[i];
        // A seed is weak only if all four tests fail: quality at most 70% of the median, a turn
        // value above both a and 0, and no more than 30 pixels from the last good seed. The
        // distance test keeps a run from growing long.
        good[i] = quality[i] > 0.7f * median || a >= t || t <= 0.0f || Dist2(m_seeds[i], m_seeds[k]) > 900;
        if (good[i])
            k = i;
    }
    // Both are the same point, so they need the same verdict for the runs to close over the start.
    good[n - 1] = good[0];
    const int32_t goodCount = static_cast<int32_t>(std::count(good.begin(), good.end(), true));
    if (goodCount <= 1 || goodCount >= n)
        return;

    std::vector<int32_t> starts;
    std::vector<int32_t> ends;
    // A run is bounded by the good seeds around it: good at 0, 1, 4, 5 and weak at 2, 3 gives
    // start 1 and end 4.
    for (int32_t i = 0; i < n; ++i)
    {
        if (good[i] && i + 1 < n && !good[i + 1])
            starts.push_back(i);
        if (good[i] && i > 0 && !good[i - 1])
            ends.push_back(i);
    }
    if (starts.size() != ends.size() || starts.empty())
    {
        std::printf("\nindexNum:%d   endIndex.size():%d", static_cast<int>(starts.size()), static_cast<int>(ends.size()));
        PrintInCodePage("\nThe number of startIndex and endIndex is wrong！");
        return;
    }
    // With a weak first seed the first end found closes the run over the start.
    if (!good[0])
        std::rotate(ends.begin(), ends.begin() + 1, ends.end());

    const size_t runs = starts.size();
    std::vector<std::vector<Point>> stretches(runs);
    std::vector<float> runTurn(runs, 1.0f);
    std::vector<bool> runHasSeeds(runs, false);
    for (size_t r = 0; r < runs; ++r)
    {
        const Point from = m_seeds[starts[r]];
        const Point to = m_seeds[ends[r]];
        const Point v = to - from;
        Point direction(v.y, -v.x);
        if (m_polarity == 2)
            direction = Point(-direction.x, -direction.y);
        // Grids of its own, so the search leaves m_direction untouched.
        LiveWireGrid<int32_t> state;
        LiveWireGrid<float> cost;
        LiveWireGrid<int32_t> codes;
        // The distance to the far seed plus 10, so that the path has room to bend.
        const int32_t window = static_cast<int32_t>(std::sqrt(static_cast<double>(Dist2(from, to)))) + 10;
        SearchPathsDirected(from, window, direction, state, cost, codes);
        stretches[r] = TracePathBack(to, p.nPointStep, codes);
        double sum = 0.0;
        int32_t count = 0;
        // Wraps at n, so a run over the start also takes in the seeds at both ends of the list.
        for (int32_t s = (starts[r] + 1) % n; s != ends[r]; s = (s + 1) % n)
        {
            sum += m_seedTurnCos[s];
            ++count;
        }
        runHasSeeds[r] = count > 0;
        runTurn[r] = count > 0 ? static_cast<float>(sum / count) : 1.0f;
    }

    std::vector<Point> old = m_output;
    const int32_t oldSize = static_cast<int32_t>(old.size());
    {
        // Smooths the two points on each side of the seam: eight go in, and a window of 5 leaves
        // the middle four.
        std::vector<Point> seam(old.end() - 4, old.end());
        seam.insert(seam.end(), old.begin(), old.begin() + 4);
        std::vector<Point> smoothed;
        SmoothPointSequence(seam, smoothed, 4, 5, 2.0);
        if (smoothed.size() == 4)
        {
            old[oldSize - 2] = smoothed[0];
            old[oldSize - 1] = smoothed[1];
            old[0] = smoothed[2];
            old[1] = smoothed[3];
        }
    }
    // Seed positions refer to the raw contour, whose length can differ from that of old, hence the
    // clamp.
    auto at = [&](int32_t s) { return std::clamp(ci(s), 0, oldSize - 1); };
    std::vector<Point> contour;
    std::vector<int32_t> firstPos(runs);
    std::vector<int32_t> lastPos(runs);
    for (size_t r = 0; r < runs; ++r)
    {
        // The positions are counted without the front part, which is put before them later; offset
        // makes up for it.
        firstPos[r] = std::max(0, static_cast<int32_t>(contour.size()) - 1);
        contour.insert(contour.end(), stretches[r].begin(), stretches[r].end());
        lastPos[r] = std::max(0, static_cast<int32_t>(contour.size()) - 1);
        // Old points between two runs are kept, beginning after the end seed and including the
        // next start seed.
        if (r + 1 < runs)
            contour.insert(contour.end(), old.begin() + at(ends[r]) + 1, old.begin() + at(starts[r + 1]) + 1);
    }
    std::vector<Point> front;
    if (!good[0])
    {
        // The last run crosses the start here, so the contour opens with the kept part from its
        // end to the first start, and nothing follows the last stretch.
        front.assign(old.begin() + at(ends[runs - 1]), old.begin() + at(starts[0]) + 1);
    }
    else
    {
        contour.insert(contour.end(), old.begin() + at(ends[runs - 1]) + 1, old.end());
        front.assign(old.begin(), old.begin() + at(starts[0]) + 1);
    }
    contour.insert(contour.begin(), front.begin(), front.end());
    const int32_t offset = static_cast<int32_t>(front.size());

    const int32_t size = static_cast<int32_t>(contour.size());
    if (size >= 10)
    {
        // Ten points from the opposite end are put on each side, so that smoothing near the start
        // or end has true neighbours on the closed contour.
        std::vector<Point> padded(contour.end() - 10, contour.end());
        padded.insert(padded.end(), contour.begin(), contour.end());
        padded.insert(padded.end(), contour.begin(), contour.begin() + 10);
        for (size_t r = 0; r < runs; ++r)
        {
            int32_t g = 5;
            if (runHasSeeds[r])
            {
                const float t = runTurn[r];
                // The half-width of the smoothing: the first threshold reached from fGrade5 down
                // decides, so low turn values get the narrowest window and keep their shape.
                g = t >= p.fGrade5 ? 5 : t >= p.fGrade4 ? 4 : t >= p.fGrade3 ? 3 : t >= p.fGrade2 ? 2 : 1;
            }
            // Reaches g points beyond the stretch on both sides to blend the joints. With
            // positions 0 and 20, offset 30 and g = 5 the range is 35 to 65; 41 points go in and
            // 31 are asked for.
            const int32_t lo = firstPos[r] + offset - g + 10;
            const int32_t hi = lastPos[r] + offset + g + 10;
            if (lo - g < 0 || hi + g >= static_cast<int32_t>(padded.size()) || hi < lo)
                continue;
            const std::vector<Point> in(padded.begin() + (lo - g), padded.begin() + (hi + g) + 1);
            std::vector<Point> out;
            SmoothPointSequence(in, out, hi - lo + 1, 2 * g + 1, static_cast<double>(g));
            // Written back at once, so a later run that overlaps this range works on smoothed
            // points.
            std::copy(out.begin(), out.end(), padded.begin() + lo);
        }
        contour.assign(padded.begin() + 10, padded.begin() + 10 + size);
    }
    if (contour.empty())
        return;
    m_output = contour;
    // Repeats the first point, so the contour stays closed after the replacement.
    m_output.push_back(contour.front());
}
