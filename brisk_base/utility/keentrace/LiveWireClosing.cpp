// Closing a traced contour onto its start, and reopening a saved one.
#include "LiveWireEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
int64_t Dist2(const Point& a, const Point& b)
{
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

std::vector<Point> LiveWireEngine::CloseContour(const Point& c, keenTraceStruct& saved)
{
    std::vector<Point> longAxis;
    std::vector<Point> shortAxis;
    JoinToStart(c, longAxis, shortAxis);
    std::vector<Point> closed = m_output;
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
    ResetTracing(true);
    m_liveTail.clear();
    g_movesBlocked = true;
    return closed;
}

void LiveWireEngine::JoinToStart(const Point& c, std::vector<Point>& longAxis, std::vector<Point>& shortAxis)
{
    const keenTracePodParams& p = m_params;
    const int32_t h = std::max(0, p.nSmoothHalfWidth);
    if (!Inside(c) || m_closed || static_cast<int32_t>(m_output.size()) <= h)
        return;
    const Point s = m_output.front();
    const int64_t window = p.nSearchWindow;
    if (Dist2(s, c) <= window * window)
    {
        const std::vector<Point> path = TracePathBack(s, p.nPointStep, m_direction);
        if (!path.empty())
        {
            std::vector<Point> work(m_output.end() - h, m_output.end());
            work.insert(work.end(), m_smoothTail.begin(), m_smoothTail.end());
            work.insert(work.end(), path.begin(), path.end());
            m_rawContour.insert(m_rawContour.end(), path.begin(), path.end());
            work.insert(work.end(), m_output.begin(), m_output.begin() + h);
            std::vector<Point> smoothed;
            const int32_t count = static_cast<int32_t>(m_smoothTail.size() + path.size());
            if (h > 0)
                SmoothPointSequence(work, smoothed, count, 2 * h + 1, static_cast<double>(h));
            else
                smoothed.assign(work.begin(), work.end());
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
    m_closed = true;

    if (!m_trail.empty() && !m_seeds.empty())
    {
        // The start seed again, so the per-seed values close the loop too.
        m_trail.push_back(m_trail.front());
        m_seedTime.push_back(0.0f);
        m_seeds.push_back(m_seeds.front());
        m_anchors.push_back(m_seeds.front());
        m_seedTrailIndex.push_back(static_cast<int32_t>(m_trail.size()) - 1);
        m_seedContourIndex.push_back(static_cast<int32_t>(m_rawContour.size()) - 1);
        m_seedStrength.push_back(0.0f);
        m_seedScore.push_back(0.0f);
        m_seedTurnCos.push_back(1.0f);
        m_seedGradStrength.push_back(p.fScoreThreshold);
    }
    if (m_output.empty())
        return;
    const Point f = m_output.front();
    if (m_rasterAxes)
        RegionOutlineAndAxes(longAxis, shortAxis);
    RotateToStart(f);
    m_output.push_back(m_output.front());
}

void LiveWireEngine::ReopenContour(const keenTraceStruct& saved, float x, Point& last)
{
    const std::vector<Point>& contour = saved.contour;
    if (contour.empty())
        return;
    const keenTracePodParams& p = m_params;
    const double reach2 = 4.0 * x;
    const Point end = contour.back();
    size_t k = 0;
    for (size_t i = contour.size(); i-- > 0;)
        if (static_cast<double>(Dist2(contour[i], end)) >= reach2)
        {
            k = i;
            break;
        }
    ResetTracing(true);
    m_liveTail.clear();
    m_output.assign(contour.begin(), contour.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    m_rawContour = m_output;
    m_trail = m_output;

    const size_t spacing = static_cast<size_t>(std::max(1, p.nEditSeedSpacing));
    std::vector<int32_t> indexes;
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
