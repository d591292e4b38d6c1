// Where an automatic seed goes: candidates along two rays across the cursor's
// path, scored by edge strength, side contrast, the previous seed's strength
// and the match with the edge pattern learnt from recent seeds.
#include "LiveWireEngine.h"

#include "UException.h"
#include "UGlobalCharsetCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr double kPi = 3.1415926;
constexpr double kHalfPi = 1.5707963;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Round(double v)
{
    return static_cast<int32_t>(std::lround(v));
}

double Length(const Point& p)
{
    return std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y);
}

// Squared in 64 bits, since an offset of 50000 already gives 2500000000, beyond a 32-bit int.
int64_t Dist2(const Point& a, const Point& b)
{
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The element at round((count - 1) * 0.3) of the sorted values: a low
// quantile, so that a few strong pixels do not make a weak path look good.
float LowQuantile(std::vector<float> values)
{
    if (values.empty())
        return 0.0f;
    std::sort(values.begin(), values.end());
    // With 5 values, 4 * 0.3 = 1.2 rounds to 1, the second smallest.
    return values[static_cast<size_t>(Round((values.size() - 1) * 0.3))];
}

} // namespace

// The order of steps matters. LearnPolarity runs first because the direction, the pattern and the
// scoring read m_polarity. The new score is stored only after ChooseCandidate, so LearnPattern
// sees the scores of earlier seeds alone. Each call adds one entry to the score, strength, trail
// index and gradient strength lists.
Point LiveWireEngine::EvaluateSeed(const std::vector<Point>& trail)
{
    const keenTracePodParams& p = m_params;
    LearnPolarity();
    const Point direction = SearchDirection();
    const float radius = UpdateSearchRadius();
    std::vector<float> pattern;
    const bool patternAvailable = LearnPattern(pattern);
    const Candidate chosen = ChooseCandidate(trail, direction, radius, patternAvailable, pattern);

    m_seedScore.push_back(chosen.score);
    Point seed;
    if (chosen.score > p.fScoreThreshold)
    {
        seed = chosen.position;
        m_seedStrength.push_back(chosen.strength);
        m_seedTrailIndex.push_back(static_cast<int32_t>(m_trail.size()) - 1);
    }
    else
    {
        // FallbackSeed pushes the trail index itself and relies on this call's score being stored
        // already. The zero strength pushed next counts for neither sign in LearnPolarity.
        seed = FallbackSeed();
        m_seedStrength.push_back(0.0f);
    }
    // The strength along the way back from the new seed becomes the previous-seed term of the next
    // call's scores; without a path the score threshold is stored instead.
    const std::vector<Point> path = TracePathBack(seed, p.nPointStep, m_direction);
    m_seedGradStrength.push_back(path.empty() ? p.fScoreThreshold : DirectionalStrength(direction, path));
    return seed;
}

// A vote over the signs of the last h seed strengths: 1 for mostly positive, 2 for mostly
// negative, 0 while undecided. Once above 0 the result is kept, so later seeds of the other sign
// do not turn it.
void LiveWireEngine::LearnPolarity()
{
    if (m_polarity > 0 || !m_learnPolarity)
        return;
    const int32_t h = m_params.nPolarityHistory;
    if (h <= 0 || static_cast<int32_t>(m_seedStrength.size()) < h)
    {
        m_polarity = 0;
        return;
    }
    int32_t positive = 0;
    int32_t negative = 0;
    for (size_t i = m_seedStrength.size() - h; i < m_seedStrength.size(); ++i)
    {
        positive += m_seedStrength[i] > 0.0f ? 1 : 0;
        negative += m_seedStrength[i] < 0.0f ? 1 : 0;
    }
    // Zero strengths stay in the divisor. With h = 5, four positive and one zero give 0.8 and pass
    // a ratio of 0.7, while three positive and two zeros give 0.6 and leave the polarity at 0.
    const bool decided = static_cast<float>(std::max(positive, negative)) / h >= m_params.fPolarityRatio;
    m_polarity = decided ? (positive > negative ? 1 : 2) : 0;
}

float LiveWireEngine::UpdateSearchRadius()
{
    const keenTracePodParams& p = m_params;
    // Paused time is taken off and then cleared, and the timer restarts, so each entry covers just
    // the stretch since the previous call.
    m_seedTime.push_back(static_cast<float>(m_segmentTimer.Elapsed()) - m_pauseTotal);
    m_pauseTotal = 0.0f;
    m_segmentTimer.Start();

    const size_t count = std::min(m_seedTime.size(), static_cast<size_t>(std::max(1, p.nTimeAverageCount)));
    double sum = 0.0;
    for (size_t i = m_seedTime.size() - count; i < m_seedTime.size(); ++i)
        sum += m_seedTime[i];
    const double mean = sum / static_cast<double>(count);
    const double f = std::clamp(mean * p.fRadiusSlope + p.fRadiusIntercept, 0.0, 1.0);
    const double largest = m_params.nReducedRadiusSeeds < 1 ? m_maxRadius : p.fReducedRadius;
    // For a mean of 0.5, a slope of 1 and an intercept of 0.2, f is 0.7, and a largest radius of
    // 40 gives about 28. The lower bound keeps a ray a few pixels long even when f is 0.
    const float radius = static_cast<float>(std::max(3.3, largest * f));
    // The member holds the radius only while it is to be shown; the search itself uses the
    // returned value.
    m_searchRadius = m_showRadius ? radius : 0.0f;
    return radius;
}

// Starts from the perpendicular to the recent path and may replace it with a blend of the path's
// movement and the offset to the last seed. Only the direction counts for the callers, which
// divide by its length.
Point LiveWireEngine::SearchDirection() const
{
    if (m_trail.empty() || m_seeds.empty() || m_seedTrailIndex.empty())
        return Point();
    const Point end = m_trail.back();
    // An index stored while the trail was empty is -1; the clamp raises it to 0.
    const int32_t j0 = std::clamp(m_seedTrailIndex.back(), 0, static_cast<int32_t>(m_trail.size()) - 1);
    Point v;
    // Walks back from the last seed's trail point until a point lies at least 10 pixels from the
    // end (100 is squared), so that jitter between neighbouring points does not turn the
    // direction. On a shorter trail v ends at the first point.
    for (int32_t i = j0; i >= 0; --i)
    {
        v = end - m_trail[i];
        if (Dist2(end, m_trail[i]) >= 100)
            break;
    }
    const Point n(v.y, -v.x);
    const Point seed = m_seeds.back();
    const Point a = seed - m_trail[j0];
    const Point b = seed - end;
    const Point c = end - m_trail[j0];
    // True when the last seed lies on the side of its trail point that n points away from. The
    // sign then makes the comparison below work as if n pointed towards the seed.
    const bool flip = static_cast<int64_t>(n.x) * a.x + static_cast<int64_t>(n.y) * a.y < 0;
    const double sign = flip ? -1.0 : 1.0;
    // IEEE division: a zero length gives an infinity or a NaN, and a NaN
    // comparison keeps the perpendicular.
    const double lhs = sign * (static_cast<double>(n.x) * c.x + static_cast<double>(n.y) * c.y) / (Length(n) * Length(c));
    const double rhs = (static_cast<double>(b.x) * c.x + static_cast<double>(b.y) * c.y) / (Length(a) * Length(c));
    Point direction = n;
    if (lhs <= rhs)
    {
        const float blend = m_params.fDirBlend;
        direction = c * (1.0f - blend) + b * blend;
        if (flip)
            direction = Point(-direction.x, -direction.y);
    }
    // Polarity 2 means the gradient ran against the direction, so reversing it lets the later
    // steps expect a positive gradient for both polarities.
    if (m_polarity == 2)
        direction = Point(-direction.x, -direction.y);
    return direction;
}

// Builds the 24 values a good edge is expected to show, as the median over recent seeds. It gives
// up while the polarity is unknown, since the two sides of the edge could not be told apart, or
// when the recent scores are poor.
bool LiveWireEngine::LearnPattern(std::vector<float>& pattern) const
{
    pattern.clear();
    const size_t seeds = m_seeds.size();
    const size_t b = std::min(static_cast<size_t>(std::max(0, m_params.nMatchHistory)), seeds);
    if (m_polarity == 0 || b == 0 || m_seedScore.size() < b)
        return false;
    std::vector<float> recent(m_seedScore.end() - static_cast<std::ptrdiff_t>(b), m_seedScore.end());
    std::sort(recent.begin(), recent.end());
    // The median score decides; for an even count it is the upper middle one, as b = 4 gives 1.5,
    // rounded to index 2.
    if (recent[static_cast<size_t>(Round((b - 1) * 0.5))] < m_params.fScoreThreshold)
        return false;

    // Half the history, but at least 3 seeds if there are that many: b = 10 takes 5, b = 4 takes
    // 3.
    const size_t n = std::min(seeds, static_cast<size_t>(std::max(3, Round(b * 0.5))));
    std::vector<std::vector<float>> patterns;
    for (size_t s = seeds - n; s < seeds; ++s)
    {
        if (s >= m_seedTrailIndex.size() || m_trail.empty())
            continue;
        const int32_t k = std::clamp(m_seedTrailIndex[s], 0, static_cast<int32_t>(m_trail.size()) - 1);
        Point v;
        // Each seed gets the perpendicular of the path as it ran at that seed, found with the same
        // 10 pixel rule as in SearchDirection, so patterns from differently turned edges line up.
        for (int32_t i = k - 1; i >= 0; --i)
        {
            v = m_trail[k] - m_trail[i];
            if (Dist2(m_trail[k], m_trail[i]) >= 100)
                break;
        }
        Point direction(v.y, -v.x);
        if (m_polarity == 2)
            direction = Point(-direction.x, -direction.y);
        std::vector<float> values(24, 0.0f);
        EdgePattern(m_seeds[s], direction, values);
        patterns.push_back(values);
    }
    if (patterns.empty())
        return false;
    pattern.assign(24, 0.0f);
    std::vector<float> column(patterns.size());
    for (size_t v = 0; v < 24; ++v)
    {
        for (size_t i = 0; i < patterns.size(); ++i)
            column[i] = patterns[i][v];
        std::sort(column.begin(), column.end());
        const size_t m = column.size();
        // The median keeps one odd seed from spoiling the pattern: 1, 2, 3 and 10 give 2.5.
        pattern[v] = m % 2 == 1 ? column[m / 2] : (column[m / 2 - 1] + column[m / 2]) * 0.5f;
    }
    return true;
}

// Scores the ray along a and the opposite one, then picks between their winners. If neither ray
// has samples, the last trail point is returned.
LiveWireEngine::Candidate LiveWireEngine::ChooseCandidate(const std::vector<Point>& trail, const Point& a, float r,
                                                          bool patternAvailable, const std::vector<float>& pattern)
{
    Candidate result;
    result.position = trail.empty() ? (m_trail.empty() ? Point() : m_trail.back()) : trail.back();
    const std::vector<Point> forwardPositions = SearchProfile(trail, a, r);
    // Copied because the next SearchProfile overwrites m_profile. ScoreCandidates reads that
    // member too, so it must run before the other ray is sampled.
    const std::vector<float> forwardProfile = m_profile;
    const auto [fi, fs] = ScoreCandidates(forwardPositions, a, true, patternAvailable, pattern);
    const Point back(-a.x, -a.y);
    const std::vector<Point> backwardPositions = SearchProfile(trail, back, r);
    const std::vector<float> backwardProfile = m_profile;
    const auto [bi, bs] = ScoreCandidates(backwardPositions, back, false, patternAvailable, pattern);
    if (fi < 0 && bi < 0)
        return result;
    const float q = m_params.fBestRatio;
    // The nearer winner is preferred unless the farther one is clearly better. With q = 0.9,
    // forward index 2 scoring 0.50 beats backward index 5 scoring 0.55, because 0.50 > 0.495.
    bool forward = (bi >= fi && fs > q * bs) || (bi < fi && bs <= q * fs);
    if (bi < 0)
        forward = true;
    if (fi < 0)
        forward = false;
    if (forward)
    {
        result.position = forwardPositions[fi];
        result.score = fs;
        result.strength = forwardProfile[fi];
    }
    else
    {
        result.position = backwardPositions[bi];
        result.score = bs;
        // The backward profile was measured along the reversed ray; negating it gives the gradient
        // along a, so strengths from both rays share one sign convention in LearnPolarity.
        result.strength = -backwardProfile[bi];
    }
    return result;
}

// Sums the gradient along the ray over up to the last 5 trail points, which favours edges running
// beside the path over single spots. The positions come from the last point alone, one for each
// profile entry.
std::vector<Point> LiveWireEngine::SearchProfile(const std::vector<Point>& trail, const Point& a, float r)
{
    std::vector<Point> positions;
    // Samples lie 1.1 pixels apart: r = 12 gives k = 10, at distances 0 to 9.9.
    const int32_t k = r > 0.0f ? static_cast<int32_t>(r / 1.1) : 0;
    m_profile.assign(static_cast<size_t>(std::max(0, k)), 0.0f);
    const double length = Length(a);
    if (k <= 0 || trail.empty() || !HasImage())
        return positions;
    const size_t first = trail.size() - std::min<size_t>(5, trail.size());
    for (size_t t = first; t < trail.size(); ++t)
    {
        const Point p = trail[t];
        const Point end = length > 0.0 ? p + Point(Round(a.x / length * r), Round(a.y / length * r)) : p;
        for (int32_t j = 0; j < k; ++j)
        {
            const double f = j * 1.1 / r;
            const Point sample = ClampInside(Point(Round(p.x * (1.0 - f) + end.x * f), Round(p.y * (1.0 - f) + end.y * f)));
            if (length > 0.0)
                m_profile[j] += static_cast<float>(
                    (a.x * m_gradX.At(sample.x, sample.y) + a.y * m_gradY.At(sample.x, sample.y)) / length);
            if (t + 1 == trail.size())
                positions.push_back(sample);
        }
    }
    return positions;
}

// Returns the index and score of the chosen sample, or -1 when there are none. m_profile must
// still hold the values that belong to positions.
std::pair<int32_t, float> LiveWireEngine::ScoreCandidates(const std::vector<Point>& positions, const Point& a,
                                                          bool forward, bool patternAvailable,
                                                          const std::vector<float>& pattern)
{
    const keenTracePodParams& p = m_params;
    const int32_t count = static_cast<int32_t>(std::min(positions.size(), m_profile.size()));
    if (count <= 0)
        return {-1, 0.0f};
    std::vector<float> value(m_profile.begin(), m_profile.begin() + count);
    // With a known polarity both rays look for the same gradient sign, hence the minus on the
    // backward one; otherwise strength of either sign counts.
    for (float& v : value)
        v = m_polarity != 0 ? (forward ? v : -v) : std::fabs(v);

    m_candidateIndex.clear();
    m_candidateIndex.push_back(0);
    // For count = 12 this is 8: samples 1 to 8 use the plain comparison, 9 and 10 the one with a
    // tolerance. On a flat top the plain one takes the first sample, while the other needs a drop
    // on both sides. Sample 0 is a candidate regardless, the last sample only if it is also the
    // first.
    const int32_t strictEnd = 4 * ((count - 2) / 4);
    for (int32_t k = 1; k <= count - 2; ++k)
    {
        const bool peak = k <= strictEnd ? value[k] > value[k - 1] && value[k] >= value[k + 1]
                                         : value[k] - value[k - 1] > 1e-6f && value[k] - value[k + 1] >= 1e-6f;
        if (peak)
            m_candidateIndex.push_back(k);
    }

    const bool setA = m_polarity != 0 && patternAvailable;
    const float wGrad = setA ? p.fWeightGradA : p.fWeightGradB;
    const float wSide = setA ? p.fWeightSideA : p.fWeightSideB;
    const float wPrev = setA ? p.fWeightPrevA : p.fWeightPrevB;
    const float wMatch = setA ? p.fWeightMatchA : p.fWeightMatchB;
    const float bias = setA ? p.fBiasA : p.fBiasB;
    // The same for every candidate, so it does not change their order, but it does move the scores
    // against the threshold and the ratio tests.
    const float previous = m_seedGradStrength.empty() ? 0.0f : m_seedGradStrength.back();

    m_candidateScore.clear();
    for (int32_t index : m_candidateIndex)
    {
        const Point at = positions[index];
        TracePathBackToBuffer(at, p.nPointStep, m_direction);
        if (m_pathBuffer.empty())
        {
            // No way back to the last seed: this candidate and all after it
            // are out.
            m_candidateScore.push_back(0.0f);
            break;
        }
        const float g = DirectionalStrength(a, m_pathBuffer);
        const float s = SideContrast(a, m_pathBuffer);
        float match = 0.0f;
        if (patternAvailable)
        {
            std::vector<float> here(24, 0.0f);
            EdgePattern(at, a, here);
            match = PatternMatch(here, pattern);
        }
        m_candidateScore.push_back(wGrad * g + wSide * s + wPrev * previous + wMatch * match + bias);
    }

    size_t best = 0;
    for (size_t i = 1; i < m_candidateScore.size(); ++i)
        if (m_candidateScore[i] > m_candidateScore[best])
            best = i;
    // A nearer candidate almost as good as the best one wins; with negative
    // scores no nearer one can reach the ratio, and the best stays.
    size_t chosen = best;
    // Scores of 0.5, 0.8 and 0.85 with a ratio of 0.9 set the bar at 0.765, so the second one is
    // taken.
    for (size_t i = 0; i < m_candidateScore.size(); ++i)
        if (m_candidateScore[i] >= m_candidateScore[best] * p.fBestRatio)
        {
            chosen = i;
            break;
        }
    return {m_candidateIndex[chosen], m_candidateScore[chosen]};
}

float LiveWireEngine::DirectionalStrength(const Point& a, const std::vector<Point>& path) const
{
    const double length = Length(a);
    if (path.empty() || length <= 0.0)
        return 0.0f;
    std::vector<float> values;
    values.reserve(path.size());
    for (const Point& q : path)
    {
        if (!Inside(q))
            continue;
        values.push_back(static_cast<float>((a.x * m_gradX.At(q.x, q.y) + a.y * m_gradY.At(q.x, q.y)) / length));
    }
    const float v = LowQuantile(values);
    // The absolute value is taken after the quantile: -5, -4 and 1 give -4, hence 4. Pixels of
    // mixed sign thus weaken an edge.
    return m_polarity == 0 ? std::fabs(v) : v;
}

// Compares the mean brightness on the side a points to with that on the other side, pixel by pixel
// along the path. Samples past the border are clamped to it rather than skipped.
float LiveWireEngine::SideContrast(const Point& a, const std::vector<Point>& path) const
{
    const double length = Length(a);
    const float sideLength = m_params.fSideLength;
    const int32_t n = m_params.fSideStep > 0.0f ? static_cast<int32_t>(sideLength / m_params.fSideStep) : 0;
    if (path.empty() || length <= 0.0 || n <= 0 || !(sideLength > 0.0f))
        return 0.0f;
    const Point reach(Round(a.x / length * sideLength), Round(a.y / length * sideLength));
    std::vector<float> values;
    values.reserve(path.size());
    for (const Point& q : path)
    {
        const Point plus = q + reach;
        const Point minus = q - reach;
        double sumPlus = 0.0;
        double sumMinus = 0.0;
        for (int32_t j = 0; j < n; ++j)
        {
            // A length of 6 and a step of 1.5 give n = 4 and fractions 0, 0.25, 0.5 and 0.75. The
            // first sample is q on both sides and cancels out.
            const double f = j * m_params.fSideStep / sideLength;
            const Point pp = ClampInside(Point(Round(q.x + (plus.x - q.x) * f), Round(q.y + (plus.y - q.y) * f)));
            const Point pm = ClampInside(Point(Round(q.x + (minus.x - q.x) * f), Round(q.y + (minus.y - q.y) * f)));
            sumPlus += m_image.At(pp.x, pp.y);
            sumMinus += m_image.At(pm.x, pm.y);
        }
        values.push_back(static_cast<float>((sumPlus - sumMinus) / n));
    }
    const float v = LowQuantile(values);
    return m_polarity == 0 ? std::fabs(v) : v;
}

bool LiveWireEngine::EdgePattern(const Point& c, const Point& a, std::vector<float>& values) const
{
    if (!Inside(c))
    {
        LiveWireEngine::PrintInCodePage("\nerror:centerPoint不在image中");
        return false;
    }
    values.resize(24, 0.0f);
    const double theta = std::atan2(static_cast<double>(a.y), static_cast<double>(a.x));
    const double phi = std::atan(3.0);
    // In the frame of a, the angles and reaches describe a box of 1 along a by 3 across it: (1,0),
    // (1,3), (0,3), (-1,3) and their mirror points. It is thus long in the direction of the edge,
    // and ring size 2 doubles it to 2 by 6.
    const double alpha[8] = {0.0, phi, kHalfPi, kHalfPi + (kHalfPi - phi), kPi, kPi + phi, 3.0 * kHalfPi,
                             3.0 * kHalfPi + (kHalfPi - phi)};
    const double reach[8] = {1.0, std::sqrt(10.0), 3.0, std::sqrt(10.0), 1.0, std::sqrt(10.0), 3.0, std::sqrt(10.0)};
    const int32_t rings[3] = {m_params.nRing1, m_params.nRing2, m_params.nRing3};
    const float centre = m_image.At(c.x, c.y);
    for (int32_t ring = 0; ring < 3; ++ring)
        for (int32_t i = 0; i < 8; ++i)
        {
            const double g = rings[ring] * reach[i];
            const double angle = theta - alpha[i];
            const Point q = ClampInside(Point(Round(c.x + g * std::cos(angle)), Round(c.y + g * std::sin(angle))));
            // Subtracting the centre makes the pattern independent of overall brightness. Each
            // ring fills 8 consecutive slots, so point 2 of the second ring is at 10; learnt and
            // fresh patterns must share this layout.
            values[static_cast<size_t>(ring) * 8 + i] = m_image.At(q.x, q.y) - centre;
        }
    return true;
}

// The cosine between two patterns, which ignores their contrast: {1, 2} and {2, 4} give 10 /
// sqrt(5 * 20) = 1. A flat pattern has no direction and counts as 0.
float LiveWireEngine::PatternMatch(const std::vector<float>& x, const std::vector<float>& y)
{
    const size_t n = std::min(x.size(), y.size());
    double xy = 0.0;
    double xx = 0.0;
    double yy = 0.0;
    for (size_t k = 0; k < n; ++k)
    {
        xy += static_cast<double>(x[k]) * y[k];
        xx += static_cast<double>(x[k]) * x[k];
        yy += static_cast<double>(y[k]) * y[k];
    }
    if (xx * yy == 0.0)
        return 0.0f;
    return static_cast<float>(std::clamp(xy / std::sqrt(xx * yy), -1.0, 1.0));
}

// Used when no candidate scored well enough: carries the last seed along with the cursor if the
// seed before was good, else starts from the last trail point, and then snaps to an edge.
Point LiveWireEngine::FallbackSeed()
{
    Point seed = m_trail.empty() ? Point() : m_trail.back();
    const size_t scores = m_seedScore.size();
    // EvaluateSeed has already stored the current score, so the previous seed's is the second from
    // the end.
    if (scores >= 2 && m_seedScore[scores - 2] > m_params.fScoreThreshold && !m_seeds.empty() &&
        !m_seedTrailIndex.empty() && !m_trail.empty())
    {
        const int32_t since = std::clamp(m_seedTrailIndex.back(), 0, static_cast<int32_t>(m_trail.size()) - 1);
        // The last seed moves as far as the trail did since then: seed (50,40) with a trail going
        // from (48,40) to (60,42) predicts (62,42). It counts only where the search recorded a
        // direction.
        const Point predicted = ClampInside(m_seeds.back() + (m_trail.back() - m_trail[since]));
        if (Inside(predicted) && m_direction.At(predicted.x, predicted.y) != kNoDirection)
            seed = predicted;
    }
    seed = SnapToEdge(seed, m_params.nSnapRadius);
    m_seedTrailIndex.push_back(static_cast<int32_t>(m_trail.size()) - 1);
    return seed;
}

void LiveWireEngine::PrintInCodePage(const char* utf8)
{
    const char* code = UGlobalCharsetCodec::Instance()->CurrentCode();
    // Leaves room for four output bytes for each input byte. If no code page is set or the
    // conversion fails, the UTF-8 text is printed as it is.
    std::vector<char> out(std::strlen(utf8) * 4 + 4);
    if (code != nullptr && UGlobalCharsetCodec::Convert("UTF-8", code, out.data(), static_cast<int>(out.size()),
                                                        utf8, static_cast<int>(std::strlen(utf8))))
        std::fputs(out.data(), stdout);
    else
        std::fputs(utf8, stdout);
}
