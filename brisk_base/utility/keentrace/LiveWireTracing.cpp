// Seeds, the live tail and roll-back: what a left click and a cursor move do
// to the contour being traced.
#include "LiveWireEngine.h"

#include "UException.h"

#include <algorithm>
#include <cmath>

namespace
{
// The operands are converted before multiplying, so the products are formed in double and not in
// int32_t.
double Length(const Point& p)
{
    return std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y);
}

// Squared distance, so callers compare with squared limits: 4 stands for 2 pixels, 100 for 10. The
// squares are 64-bit because a difference of 50000 already gives 2500000000, beyond int32_t.
int64_t Dist2(const Point& a, const Point& b)
{
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// A first at or past the end leaves the vector alone, so one call pattern serves per-seed arrays
// of different lengths.
template <typename T>
void EraseFrom(std::vector<T>& v, size_t first)
{
    if (first < v.size())
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(first), v.end());
}
} // namespace

// Lays a seed by click. The trail keeps the raw click while the seed and anchor take the snapped
// place, so trail indices and contour indices are separate numberings. A click outside the image
// or on a closed contour changes nothing, not even g_movesBlocked.
void LiveWireEngine::AddSeed(const Point& click)
{
    if (!Inside(click) || m_closed)
        return;
    const keenTracePodParams& p = m_params;
    g_movesBlocked = false;
    m_trail.push_back(click);
    m_seedTrailIndex.push_back(static_cast<int32_t>(m_trail.size()) - 1);
    const Point seed = SnapToEdge(click, p.nSnapRadius);
    m_seeds.push_back(seed);
    m_anchors.push_back(seed);
    if (m_output.empty())
    {
        m_rawContour.push_back(seed);
        m_output.push_back(seed);
    }
    else
    {
        // m_direction still describes the search from the previous seed here, so the path has to
        // be read before SearchPaths below overwrites it.
        const std::vector<Point> path = TracePathBack(seed, p.nPointStep, m_direction);
        m_rawContour.insert(m_rawContour.end(), path.begin(), path.end());
        CommitOutput(path, 0, p.nSmoothHalfWidth);
        m_pauseTotal = 0.0f;
    }
    m_segmentTimer.Start();
    m_pauseTimer.Start();
    SearchPaths(seed, p.nSearchWindow, m_state, m_pathCost, m_direction);
    // This index is pushed after CommitOutput, which therefore sees one anchor more than it has
    // indices and leaves the clicked seed's anchor where it was snapped.
    m_seedContourIndex.push_back(static_cast<int32_t>(m_rawContour.size()) - 1);
    m_seedStrength.push_back(0.0f);
    // A high score keeps BlendWithTrail away from clicked stretches: one 10 and four zeros still
    // average 2.0, which reaches the default fScoreThreshold.
    m_seedScore.push_back(10.0f);
    m_seedTurnCos.push_back(0.0f);
    m_seedGradStrength.push_back(p.fScoreThreshold);
    m_seedTime.push_back(0.0f);
    // Re-arms the delay before a backward move alone can roll back: with the default 4,
    // FollowCursor must lay four seeds by itself first.
    m_armCount = p.nRollbackArmSeeds;
}

// Handles one cursor move: roll back, else bridge to a cursor the search did not reach, else lay
// an automatic seed, else just redraw the live path. c is also an output, since clamping and
// roll-back move it and the caller keeps the changed position.
float LiveWireEngine::FollowCursor(Point& c, bool rollbackSwitch)
{
    const keenTracePodParams& p = m_params;
    if (!Inside(c) || m_closed || g_movesBlocked || m_trail.empty())
        return m_searchRadius;
    // Comes before the trail grows, because RollBack measures the move from the last trail point
    // to c.
    if (RollBack(c, rollbackSwitch))
        return m_searchRadius;
    c = ClampInside(c);
    if (m_direction.At(c.x, c.y) == kNoDirection)
    {
        OutsideWindowSeed(c);
        return m_searchRadius;
    }
    if (c != m_trail.back())
    {
        // A long pause is no tracing: its time must not shrink the radius.
        const double paused = m_pauseTimer.Elapsed();
        // With the default 300 ms, a halt of 450 ms adds 450 to the total and one of 200 ms adds
        // nothing.
        if (paused > p.fPauseMs)
            m_pauseTotal += static_cast<float>(paused);
        m_pauseTimer.Start();
    }
    const TrailMeasure measure = MeasureTrail(c);
    // With the defaults, a seed falls when the trail since the last one exceeds 10 pixels, say
    // steps of 6 and 5, or when it turns by more than 90 degrees after more than 2 pixels. Without
    // a new trail point no seed is laid, so a resting cursor cannot pile them up.
    if (measure.grew && ((measure.turnCos < p.fTurnCos && measure.length > 2.0) || measure.length > p.fTrailLength))
    {
        m_seedTurnCos.push_back(static_cast<float>(measure.turnCos));
        if (m_armCount > 0)
            --m_armCount;
        if (ReducedCount() > 0)
            --ReducedCount();
        TracePathBackToBuffer(m_trail.back(), p.nPointStep, m_direction);
        const int32_t n = static_cast<int32_t>(m_pathBuffer.size());
        // The trail since the last seed is resampled to as many points as the traced path has, so
        // that both can be compared point by point.
        const std::vector<Point> resampled =
            ResamplePolyline(m_seedTrailIndex.back(), static_cast<int32_t>(m_trail.size()) - 1, m_trail, n);
        const Point seed = EvaluateSeed(resampled);
        CommitToSeed(seed, c, measure.turnCos);
        if (m_refitWhileTracing && static_cast<int32_t>(m_output.size()) > p.nMinCorrectPoints)
            RefitWeakStretch();
        return m_searchRadius;
    }
    const std::vector<Point> path = TracePathBack(c, p.nPointStep, m_direction);
    // The whole path counts as live, so it is shown but neither joins m_output nor m_rawContour,
    // and the next move can replace it.
    CommitOutput(path, static_cast<int32_t>(path.size()), p.nSmoothHalfWidth);
    return m_searchRadius;
}

// Smooths the held-back tail plus the new points and splits the result. The last `live` points are
// provisional; of the settled rest, the newest h stay unsmoothed in m_smoothTail because their
// right-hand neighbours are still to come. With h = 5, a tail of 5 and 8 settled points, 8
// smoothed points go to m_output and 5 raw ones wait. Once settled points are committed,
// m_rawContour is as long as m_output and m_smoothTail together, which RollBack relies on when
// cutting.
void LiveWireEngine::CommitOutput(const std::vector<Point>& points, int32_t live, int32_t h)
{
    const std::vector<Point> tail = m_smoothTail;
    const int32_t a = static_cast<int32_t>(points.size());
    const int32_t t = static_cast<int32_t>(tail.size());
    const int32_t d = t + a;
    if (d < 1)
        return;
    h = std::max(0, h);
    std::vector<Point> raw(tail);
    raw.insert(raw.end(), points.begin(), points.end());
    const Point first = m_output.empty() ? raw.front() : m_output.front();
    std::vector<Point> work;
    work.reserve(static_cast<size_t>(d + 2 * h));
    const int32_t outSize = static_cast<int32_t>(m_output.size());
    // h points of context on each side give the window of 2h + 1 full support at both ends. Before
    // the contour's start its first point is repeated, after the end the last raw one.
    for (int32_t i = outSize - h; i < outSize; ++i)
        work.push_back(i < 0 ? first : m_output[i]);
    work.insert(work.end(), raw.begin(), raw.end());
    work.insert(work.end(), static_cast<size_t>(h), raw.back());

    const int32_t f = std::clamp(a + t - live, 0, d);
    const int32_t keepFrom = std::max(0, f - h);
    // The tail is stored raw, not smoothed, so the next call does not smooth the same points
    // twice.
    m_smoothTail.assign(raw.begin() + keepFrom, raw.begin() + f);

    std::vector<Point> smoothed;
    if (h > 0)
        SmoothPointSequence(work, smoothed, d, 2 * h + 1, static_cast<double>(h));
    else
        smoothed = raw;
    if (static_cast<int32_t>(smoothed.size()) != d)
        return;
    // Smoothing would pull the end off its place; the contour has to end exactly on the seed or
    // cursor.
    if (a > 0)
        smoothed.back() = points.back();

    // Seeds whose smoothed place this call settles follow the smoothing.
    const int32_t rawSize = static_cast<int32_t>(m_rawContour.size());
    const size_t seedsWithIndex = std::min(m_seedContourIndex.size(), m_anchors.size());
    for (size_t s = seedsWithIndex; s-- > 0;)
    {
        const int32_t i = m_seedContourIndex[s];
        // Indices do not decrease from seed to seed, so the first one lying in output that is
        // already final ends the walk.
        if (i < rawSize - f || i < outSize)
            break;
        if (i - outSize < d)
            m_anchors[s] = smoothed[static_cast<size_t>(i - outSize)];
    }

    const Point last = smoothed.back();
    // The reference direction spans nine points so that a jitter of one pixel hardly turns it. A
    // negative value counts back from the end of the earlier output: with d = 5 it is -5, the
    // fifth last point there.
    const int32_t back = d - 1 - 9;
    Point before;
    if (back >= 0)
        before = smoothed[back];
    else if (outSize + back >= 0)
        before = m_output[outSize + back];
    else
        before = m_output.empty() ? smoothed.front() : m_output.front();
    m_refDirection = last - before;

    if (f > h)
        m_output.insert(m_output.end(), smoothed.begin(), smoothed.begin() + (f - h));
    m_liveTail.assign(smoothed.begin() + keepFrom, smoothed.end());
}

// Direction of arrival at trail point k, taken from the nearest earlier point at least 10 pixels
// away. A zero vector means there is no usable direction.
Point LiveWireEngine::TrailDirectionAt(int32_t k) const
{
    if (k <= 0 || k >= static_cast<int32_t>(m_trail.size()))
        return Point();
    int64_t lastDist2 = 0;
    for (int32_t i = k - 1; i >= 0; --i)
    {
        lastDist2 = Dist2(m_trail[k], m_trail[i]);
        if (lastDist2 >= 100)
            return m_trail[k] - m_trail[i];
    }
    // No point was far enough, and lastDist2 now holds the distance to the trail's start. Below a
    // squared distance of 3 that is too short to give a direction.
    return lastDist2 < 3 ? Point() : m_trail[k] - m_trail[0];
}

// Extends the trail by c, then measures its length since the newest seed and the cosine between
// the direction at the seed before that and the direction at the trail's end.
LiveWireEngine::TrailMeasure LiveWireEngine::MeasureTrail(const Point& c)
{
    TrailMeasure m;
    // Points within 2 pixels of the newest seed are not recorded, so grew stays false and
    // FollowCursor lays no seed there.
    if (c != m_trail.back() && !m_seeds.empty() && Dist2(c, m_seeds.back()) > 4)
    {
        m_trail.push_back(c);
        m.grew = true;
    }
    const int32_t from = m_seedTrailIndex.empty() ? 0 : std::max(0, m_seedTrailIndex.back());
    for (size_t i = static_cast<size_t>(from) + 1; i < m_trail.size(); ++i)
        m.length += Length(m_trail[i] - m_trail[i - 1]);
    const size_t seeds = m_seedTrailIndex.size();
    const int32_t previous = seeds >= 2 ? m_seedTrailIndex[seeds - 2] : (seeds == 1 ? m_seedTrailIndex[0] : 0);
    const Point a = TrailDirectionAt(previous);
    const Point b = TrailDirectionAt(static_cast<int32_t>(m_trail.size()) - 1);
    const double la = Length(a);
    const double lb = Length(b);
    // With too short a direction on either side, turnCos keeps its initial value, and the division
    // by zero is avoided.
    if (la > 1.0 && lb > 1.0)
        m.turnCos = (static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y) / (la * lb);
    return m;
}

// Takes back the entries made for a seed before it was known to hold. m_seeds, m_anchors and
// m_seedContourIndex are not touched, as CommitToSeed extends them only once it has points.
void LiveWireEngine::PopNewestSeedEntries()
{
    for (std::vector<float>* v : {&m_seedScore, &m_seedStrength, &m_seedTurnCos, &m_seedGradStrength, &m_seedTime})
        if (!v->empty())
            v->pop_back();
    if (!m_seedTrailIndex.empty())
        m_seedTrailIndex.pop_back();
}

// Turns the proposed seed into contour points, restarts the search there and redraws the path to
// the cursor. The per-seed values and the trail index must already have their entry for this seed.
void LiveWireEngine::CommitToSeed(const Point& proposed, const Point& cursor, double turnCos)
{
    const keenTracePodParams& p = m_params;
    const Point s = ClampInside(proposed);
    const Point lastSeed = m_seeds.back();
    std::vector<Point> points;
    bool newSeed = true;
    if (m_direction.At(s.x, s.y) == kNoDirection)
    {
        if (s != lastSeed)
        {
            StraightSegment(lastSeed, s, static_cast<float>(p.nPointStep) * 0.1f, points);
            SearchPaths(s, p.nSearchWindow, m_state, m_pathCost, m_direction);
        }
        else
        {
            // The proposal fell on the last seed: there is nothing to add, and the current search
            // already starts there.
            PopNewestSeedEntries();
            newSeed = false;
        }
    }
    else
    {
        points = TracePathBack(s, p.nPointStep, m_direction);
        SearchPaths(s, p.nSearchWindow, m_state, m_pathCost, m_direction);
    }
    // Read after the new search, so the live path starts at the new seed and not at the old one.
    const std::vector<Point> toCursor = TracePathBack(cursor, p.nPointStep, m_direction);
    if (newSeed && !points.empty())
    {
        // The seed is not in m_seeds yet, so the present size is its index in the score and trail
        // arrays.
        BlendWithTrail(points, static_cast<int32_t>(m_seeds.size()));
        m_rawContour.insert(m_rawContour.end(), points.begin(), points.end());
        m_seeds.push_back(points.back());
        m_anchors.push_back(points.back());
        m_seedContourIndex.push_back(static_cast<int32_t>(m_rawContour.size()) - 1);
    }
    else if (newSeed)
    {
        // The seed search found no way from the last seed: keep the per-seed
        // entries in step with the seeds.
        PopNewestSeedEntries();
    }
    int32_t grade = 1;
    // The grade is the smoothing half-width: with the defaults, a cosine of 0.9 gives 4, a window
    // of nine points, and a sharp turn gives 1.
    if (turnCos >= p.fGrade5)
        grade = 5;
    else if (turnCos >= p.fGrade4)
        grade = 4;
    else if (turnCos >= p.fGrade3)
        grade = 3;
    else if (turnCos >= p.fGrade2)
        grade = 2;
    std::vector<Point> all(points);
    all.insert(all.end(), toCursor.begin(), toCursor.end());
    // A straight cursor movement smooths more.
    CommitOutput(all, static_cast<int32_t>(toCursor.size()), grade);
}

void LiveWireEngine::BlendWithTrail(std::vector<Point>& points, int32_t seedIndex) const
{
    if (seedIndex < 1 || points.size() < 2 || seedIndex >= static_cast<int32_t>(m_seedTrailIndex.size()) ||
        seedIndex >= static_cast<int32_t>(m_seedScore.size()))
        return;
    // Averages the new seed's score with up to four before it; a mean at or above the threshold
    // leaves the points as traced.
    const int32_t from = std::max(0, seedIndex - 4);
    double sum = 0.0;
    for (int32_t i = from; i <= seedIndex; ++i)
        sum += m_seedScore[i];
    const double mean = sum / (seedIndex - from + 1);
    if (mean >= m_params.fScoreThreshold)
        return;
    // A weak seed leans on where the user actually moved.
    const double w = std::clamp(1.0 - 0.3 * mean, 0.0, 1.0);
    const int32_t s = m_seedTrailIndex[seedIndex - 1];
    const int32_t e = m_seedTrailIndex[seedIndex];
    const std::vector<Point> trail = ResamplePolyline(s, e, m_trail, static_cast<int32_t>(points.size()));
    if (trail.size() != points.size())
        return;
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = Point(static_cast<int32_t>(std::lround(trail[i].x * (1.0 - w) + points[i].x * w)),
                          static_cast<int32_t>(std::lround(trail[i].y * (1.0 - w) + points[i].y * w)));
}

// Bridges to a cursor without a direction code by a straight line and makes the cursor a seed at
// once. All per-seed arrays grow by one entry here, and m_armCount is not lowered.
void LiveWireEngine::OutsideWindowSeed(const Point& c)
{
    const keenTracePodParams& p = m_params;
    m_trail.push_back(c);
    std::vector<Point> points;
    StraightSegment(m_seeds.back(), c, static_cast<float>(p.nPointStep), points);
    m_rawContour.insert(m_rawContour.end(), points.begin(), points.end());
    SearchPaths(c, p.nSearchWindow, m_state, m_pathCost, m_direction);
    m_seeds.push_back(c);
    m_anchors.push_back(c);
    m_seedTrailIndex.push_back(static_cast<int32_t>(m_trail.size()) - 1);
    m_seedContourIndex.push_back(static_cast<int32_t>(m_rawContour.size()) - 1);
    m_seedTurnCos.push_back(1.0f);
    m_seedStrength.push_back(0.0f);
    m_seedScore.push_back(10.0f);
    m_seedGradStrength.push_back(0.0f);
    m_seedTime.push_back(0.0f);
    CommitOutput(points, 0, p.nSmoothHalfWidth);
}

void LiveWireEngine::RemoveSeedsFrom(size_t first)
{
    EraseFrom(m_seeds, first);
    EraseFrom(m_anchors, first);
    EraseFrom(m_seedTrailIndex, first);
    EraseFrom(m_seedContourIndex, first);
    for (std::vector<float>* v : {&m_seedStrength, &m_seedScore, &m_seedTurnCos, &m_seedGradStrength, &m_seedTime})
        EraseFrom(*v, first);
}

// Shortens the contour when the cursor goes back. Returns true when it handled the move, with c
// set to the place reached on the contour; false leaves c and the tracing unchanged.
bool LiveWireEngine::RollBack(Point& c, bool rollbackSwitch)
{
    const keenTracePodParams& p = m_params;
    if (m_trail.empty() || m_output.empty() || m_seeds.empty())
        return false;
    const Point trailEnd = m_trail.back();
    const Point move = c - trailEnd;
    const double moveLength = Length(move);
    const double refLength = Length(m_refDirection);
    if (moveLength == 0.0 || refLength == 0.0)
        return false;
    const double cosine =
        (static_cast<double>(move.x) * m_refDirection.x + static_cast<double>(move.y) * m_refDirection.y) /
        (moveLength * refLength);
    // With the switch set, any real move rolls back. Otherwise the move must point against
    // m_refDirection and the arming count must be used up; a limit of -0.4 would mean a turn of
    // more than about 114 degrees.
    if (!rollbackSwitch && !(cosine < m_rollbackCos && m_armCount <= 0))
        return false;

    const int32_t lastSeed = static_cast<int32_t>(m_seeds.size()) - 1;
    const int32_t last = static_cast<int32_t>(m_output.size()) - 1;
    double sum = 0.0;
    int32_t j = last;
    for (; j >= 0; --j)
    {
        // The sum adds distances to the trail's end, not steps along the contour. With points 3, 6
        // and 9 pixels away, a move of 8 stops at the second (3 + 6 = 9).
        sum += Length(m_output[j] - trailEnd);
        if (sum >= moveLength)
            break;
    }
    j = std::max(j, 0);
    Point target;
    int32_t k = 0;
    if (j == last && moveLength < sum)
    {
        // A move too short to pass even the newest output point goes part of the way towards it: 2
        // pixels of 3 gives two thirds.
        const double f = moveLength / sum;
        target = Point(static_cast<int32_t>(m_output[j].x * f + trailEnd.x * (1.0 - f)),
                       static_cast<int32_t>(m_output[j].y * f + trailEnd.y * (1.0 - f)));
        k = lastSeed;
    }
    else
    {
        target = m_output[j];
        int32_t at = -1;
        for (int32_t s = 0; s <= lastSeed && s < static_cast<int32_t>(m_seedContourIndex.size()); ++s)
            if (m_seedContourIndex[s] <= j)
                at = s;
        // k is the first seed past the target, or the newest if there is none. With seeds at
        // contour indices 0, 4, 8, 12 and 16 and j = 9, k is 3.
        k = at < 0 ? 0 : std::min(at + 1, lastSeed);
    }
    c = target;
    // A seed within 30 pixels of the target by default is dropped as well. For k = 0 this gives
    // -1, which removes all seeds and resets the tracing.
    if (k >= 0 && k < static_cast<int32_t>(m_anchors.size()) && Dist2(c, m_anchors[k]) <= p.fRollbackDrop2)
        --k;

    if (k < lastSeed)
    {
        RemoveSeedsFrom(static_cast<size_t>(k + 1));
        if (m_seeds.empty())
        {
            ResetTracing(true);
            return true;
        }
        SearchPaths(m_anchors.back(), p.nSearchWindow, m_state, m_pathCost, m_direction);
        const size_t keep = static_cast<size_t>(m_seedContourIndex.back()) + 1;
        if (keep < m_rawContour.size())
        {
            size_t drop = m_rawContour.size() - keep;
            m_rawContour.resize(keep);
            // The newest points are the ones held in the smoothing tail, so they go first. Cutting
            // 30 raw points to 22 with a tail of 5 takes 5 there and 3 from m_output.
            const size_t fromTail = std::min(drop, m_smoothTail.size());
            m_smoothTail.resize(m_smoothTail.size() - fromTail);
            drop -= fromTail;
            m_output.resize(m_output.size() - std::min(drop, m_output.size()));
        }
        ReducedCount() = 5;
        if (static_cast<int32_t>(m_seeds.size()) < p.nPolarityHistory)
            m_polarity = 0;
    }
    // The trail is cut back to the last kept seed and continued from the target, so the next move
    // is measured from there and not from the abandoned stretch.
    m_trail.resize(static_cast<size_t>(std::clamp(m_seedTrailIndex.back(), 0, static_cast<int32_t>(m_trail.size()) - 1)) + 1);
    m_trail.push_back(c);

    if (c != m_anchors.back())
    {
        c = ClampInside(c);
        std::vector<Point> live;
        if (m_direction.At(c.x, c.y) == kNoDirection)
            StraightSegment(m_anchors.back(), c, static_cast<float>(p.nPointStep) * 0.1f, live);
        else
            live = TracePathBack(c, p.nPointStep, m_direction);
        CommitOutput(live, static_cast<int32_t>(live.size()), p.nSmoothHalfWidth);
    }
    return true;
}

// Searches again between two seeds that enclose weak ones and swaps in the new path if its
// directional strength passes the threshold. It runs only with a known polarity, a good mean score
// and two good newest seeds.
void LiveWireEngine::RefitWeakStretch()
{
    const keenTracePodParams& p = m_params;
    const float threshold = p.fScoreThreshold;
    const int32_t seeds = static_cast<int32_t>(m_seeds.size());
    if (m_polarity == 0 || seeds < 4 || m_seedScore.size() < static_cast<size_t>(seeds) ||
        m_seedTrailIndex.size() < static_cast<size_t>(seeds) || m_seedContourIndex.size() < static_cast<size_t>(seeds))
        return;
    double mean = 0.0;
    for (float s : m_seedScore)
        mean += s;
    mean /= static_cast<double>(m_seedScore.size());
    if (!(mean > threshold) || m_seedScore[seeds - 1] < threshold || m_seedScore[seeds - 2] < threshold)
        return;
    auto trailOf = [&](int32_t s) {
        return m_trail[std::clamp(m_seedTrailIndex[s], 0, static_cast<int32_t>(m_trail.size()) - 1)];
    };
    int32_t b = m_refitFrom;
    // Looks back for the newest seed more than 100 pixels from the second newest along the trail's
    // places; failing that, the stretch starts at m_refitFrom.
    for (int32_t j = seeds - 3; j >= m_refitFrom && j >= 0; --j)
        if (Dist2(trailOf(j), trailOf(seeds - 2)) > 10000)
        {
            b = j;
            break;
        }
    if (b < 0 || b >= seeds - 3)
        return;
    int32_t d = 0;
    // With threshold 2 and scores 5, 6, 1, 1.5, 4, 5, 4, 5 from b = 0, d becomes 1 and the loop
    // below sets e to 3. Any weak e makes its predecessor qualify as d, so the fallback of 0 for d
    // only meets e = 0, which returns.
    for (int32_t k = b; k < seeds - 3; ++k)
        if (m_seedScore[k + 1] <= threshold || m_seedScore[k] <= mean)
        {
            d = k;
            break;
        }
    int32_t e = 0;
    for (int32_t k = b + 1; k <= seeds - 3; ++k)
        if (m_seedScore[k] <= threshold)
            e = k;
    if (!(e > d))
        return;

    const Point v = trailOf(e) - trailOf(d);
    // Perpendicular to the stretch: (10, 0) gives (0, -10), and (0, 10) for polarity 2.
    Point direction(v.y, -v.x);
    if (m_polarity == 2)
        direction = Point(-direction.x, -direction.y);
    LiveWireGrid<int32_t> state;
    LiveWireGrid<float> cost;
    LiveWireGrid<int32_t> codes;
    const int32_t window = static_cast<int32_t>(Length(m_seeds[e] - m_seeds[d])) + 10;
    SearchPaths(m_seeds[d], window, state, cost, codes);
    const std::vector<Point> path = TracePathBack(m_seeds[e], p.nPointStep, codes);
    if (!path.empty() && DirectionalStrength(direction, path) > threshold)
    {
        const int32_t cd = m_seedContourIndex[d];
        const int32_t ce = m_seedContourIndex[e];
        std::vector<Point> raw(m_rawContour.begin(), m_rawContour.begin() + cd + 1);
        raw.insert(raw.end(), path.begin(), path.end());
        raw.insert(raw.end(), m_rawContour.begin() + ce + 1, m_rawContour.end());
        // The path replaces the points after cd up to and including ce. With cd = 20, ce = 32 and
        // 9 new points the shift is -3, so seed e moves to 29, the path's last point.
        const int32_t shift = static_cast<int32_t>(path.size()) - (ce - cd);
        for (int32_t s = e; s < seeds; ++s)
            m_seedContourIndex[s] += shift;
        m_rawContour.swap(raw);
        // Seeds strictly between d and e no longer lie on the contour. Going downwards keeps the
        // remaining indices valid while erasing.
        for (int32_t s = e - 1; s > d; --s)
        {
            m_seeds.erase(m_seeds.begin() + s);
            m_anchors.erase(m_anchors.begin() + s);
            m_seedTrailIndex.erase(m_seedTrailIndex.begin() + s);
            m_seedContourIndex.erase(m_seedContourIndex.begin() + s);
            for (std::vector<float>* vec :
                 {&m_seedStrength, &m_seedScore, &m_seedTurnCos, &m_seedGradStrength, &m_seedTime})
                if (static_cast<size_t>(s) < vec->size())
                    vec->erase(vec->begin() + s);
        }
        // The committed output from seed d on is smoothed again from the new
        // raw points.
        m_output.resize(std::min(m_output.size(), static_cast<size_t>(cd) + 1));
        m_smoothTail.clear();
        const std::vector<Point> rest(m_rawContour.begin() + static_cast<std::ptrdiff_t>(m_output.size()),
                                      m_rawContour.end());
        CommitOutput(rest, 0, p.nSmoothHalfWidth);
        m_liveTail.clear();
        // Later refits begin after seed d and so do not go over this stretch's start again.
        m_refitFrom = d + 1;
    }
    SearchPaths(m_seeds.back(), p.nSearchWindow, m_state, m_pathCost, m_direction);
}
