#include "UVesselProfile.h"

#include "UNelderMead.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace finegrain
{
namespace
{
// 1 / (2 sqrt(ln 2)): turns a full width at half maximum into the width of
// exp(-(x / s)^2).
constexpr double kFwhmToScale = 0.60056120439323;
// Peak heights within this of a threshold still count as above it.
constexpr double kThresholdSlack = 1e-6;
constexpr double kThresholdStep = 0.1;

bool SameX(double a, double b)
{
    return std::fabs(a - b) < DBL_EPSILON;
}

int SlopeSign(double from, double to)
{
    const double d = to - from;
    return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
}

CurvePoint Midpoint(const CurvePoint& a, const CurvePoint& b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

int32_t RoundToInt(double v)
{
    return static_cast<int32_t>(std::round(v));
}

// Index of the first curve point at x, or -1.
long FindX(const Curve& curve, double x)
{
    for (size_t i = 0; i < curve.size(); ++i)
        if (SameX(curve[i].x, x))
            return static_cast<long>(i);
    return -1;
}
} // namespace

Curve PreprocessProfile(const ProfileInput& input, bool& flat)
{
    const int32_t n = input.count;
    Curve points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        const float v = input.samples[i];
        points[static_cast<size_t>(i)] = {0.0, v < input.intensityThreshold ? 0.0 : static_cast<double>(v)};
    }

    const float lengthUm = input.lineLengthMm * 1000.0f;
    const double step = static_cast<double>(lengthUm) / (n - 1);
    double lo = points[0].y;
    double hi = points[0].y;
    for (const CurvePoint& p : points)
    {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    flat = std::fabs(hi - lo) < DBL_EPSILON;
    for (size_t i = 0; i < points.size(); ++i)
    {
        points[i].y = flat ? 0.0 : (points[i].y - lo) / (hi - lo);
        points[i].x = static_cast<double>(i) * step;
    }

    Curve curve = ResampleCubicSpline(points, SplineBoundary{0.0, 0.0, 2});
    // The spline overshoots between samples; pull the top back to exactly 1.
    double top = 0.0;
    for (const CurvePoint& p : curve)
        top = std::max(top, p.y);
    if (top > 1.0)
    {
        for (CurvePoint& p : curve)
            p.y = std::max(0.0, p.y - (top - 1.0));
    }
    return curve;
}

double SmoothingWindow(int32_t smoothValue, float lineLengthMm, int32_t count)
{
    const float lengthUm = lineLengthMm * 1000.0f;
    return std::round(static_cast<double>(smoothValue) * static_cast<double>(lengthUm) / (count - 1));
}

bool SmoothCurve(Curve& curve, double window)
{
    long first = -1;
    long last = -1;
    for (size_t i = 0; i < curve.size(); ++i)
    {
        if (std::fabs(curve[i].y) >= DBL_EPSILON)
        {
            if (first < 0)
                first = static_cast<long>(i);
            last = static_cast<long>(i);
        }
    }
    if (first < 0)
        return false;
    const long span = last - first + 1;
    if (!(window < static_cast<double>(span)))
        return false;
    const long half = (static_cast<long>(window) - 1) / 2;

    // Prefix sums over the span make every window mean O(1).
    std::vector<double> prefix(static_cast<size_t>(span) + 1, 0.0);
    for (long k = 0; k < span; ++k)
        prefix[static_cast<size_t>(k) + 1] = prefix[static_cast<size_t>(k)] + curve[static_cast<size_t>(first + k)].y;
    std::vector<double> averaged(static_cast<size_t>(span));
    for (long k = 0; k < span; ++k)
    {
        const long r = std::min({k, half, span - 1 - k});
        const double sum = prefix[static_cast<size_t>(k + r + 1)] - prefix[static_cast<size_t>(k - r)];
        averaged[static_cast<size_t>(k)] = sum / static_cast<double>(2 * r + 1);
    }
    for (long k = 0; k < span; ++k)
        curve[static_cast<size_t>(first + k)].y = averaged[static_cast<size_t>(k)];
    return true;
}

void FindPeaksAndValleys(const Curve& curve, Curve& peaks, Curve& valleys)
{
    peaks.clear();
    valleys.clear();
    if (curve.size() < 3)
        return;
    int previous = SlopeSign(curve[0].y, curve[1].y);
    for (size_t i = 1; i + 1 < curve.size(); ++i)
    {
        const int current = SlopeSign(curve[i].y, curve[i + 1].y);
        const int d = current - previous;
        if (d > 0)
            valleys.push_back(curve[i]);
        else if (d < 0)
            peaks.push_back(curve[i]);
        previous = current;
    }
}

SelectedPeaks SelectPeaks(const Curve& allPeaks, Curve valleys, const Curve& curve, float startThreshold,
                          float depthFraction)
{
    SelectedPeaks kept;
    // Lower the height threshold until some peak passes it.
    Curve peaks;
    double t = startThreshold;
    for (;;)
    {
        const double d = t - kThresholdSlack;
        if (d < 0.0)
            break;
        for (const CurvePoint& p : allPeaks)
            if (p.y > d)
                peaks.push_back(p);
        t = d < kThresholdStep ? 0.0 : t - kThresholdStep;
        if (!peaks.empty())
            break;
    }
    if (peaks.empty() || curve.empty())
        return kept;

    // Peaks at the ends of the curve take its end points as their outer
    // valleys; a curve that only rises and falls has no valley at all and
    // takes both.
    if (valleys.empty())
    {
        valleys.push_back(curve.front());
        valleys.push_back(curve.back());
    }
    else
    {
        if (peaks.front().x < valleys.front().x)
            valleys.insert(valleys.begin(), curve.front());
        if (peaks.back().x > valleys.back().x)
            valleys.push_back(curve.back());
    }

    const size_t np = peaks.size();
    Curve left(np, CurvePoint{0.0, 0.0});
    Curve right(np, CurvePoint{0.0, 0.0});
    for (size_t l = 0; l < np; ++l)
    {
        for (const CurvePoint& v : valleys)
        {
            if (v.x < peaks[l].x)
                left[l] = v;
            else if (v.x > peaks[l].x)
            {
                right[l] = v;
                break;
            }
        }
    }

    const double r = depthFraction;
    auto deep = [&](size_t k) {
        const double h = peaks[k].y;
        return h - left[k].y > h * r && h - right[k].y > h * r;
    };
    auto mergeIntoLastKept = [&](size_t l) {
        if (kept.peaks.empty())
            return;
        CurvePoint& last = kept.peaks.back();
        CurvePoint& lastRight = kept.rightValleys.back();
        if (!SameX(left[l].x, lastRight.x) || !(std::fabs(last.y - lastRight.y) < last.y * r))
            return;
        last = Midpoint(last, peaks[l]);
        lastRight = right[l];
    };
    auto keep = [&](const CurvePoint& p, const CurvePoint& lv, const CurvePoint& rv) {
        kept.peaks.push_back(p);
        kept.leftValleys.push_back(lv);
        kept.rightValleys.push_back(rv);
    };

    for (size_t l = 0; l < np; ++l)
    {
        const double h = peaks[l].y;
        if (std::isnan(h))
            continue;
        const double u = h * r;
        const double dL = h - left[l].y;
        const double dR = h - right[l].y;
        const bool isLast = l + 1 == np;
        if (dL > u && dR > u)
        {
            keep(peaks[l], left[l], right[l]);
        }
        else if (dL <= 0.0 || dR <= 0.0)
        {
            // Not a peak of its own.
        }
        else if (dL > u && dR < u)
        {
            // Steep on the left only: the other half of the vessel is the next
            // peak, unless that one stands on its own.
            if (!isLast && !deep(l + 1))
            {
                keep(Midpoint(peaks[l], peaks[l + 1]), left[l], right[l + 1]);
                ++l;
            }
        }
        else if (dL < u && dR > u)
        {
            mergeIntoLastKept(l);
        }
        else if (dL < u && dR < u)
        {
            if (l == 0)
                continue;
            const bool dropped = isLast ? deep(l - 1) : deep(l - 1) && deep(l + 1);
            if (!dropped)
                mergeIntoLastKept(l);
        }
    }
    return kept;
}

double GaussianFitCost(const Curve& segment, double mu, double w)
{
    // The least-squares amplitude is PseudoInverse(G) x Y for the single
    // column G of Gaussian values; the pseudo-inverse of a column is
    // G^T / |G|^2 (the zero row for a zero column), so the fit needs no
    // decomposition per evaluation, which dominates the analysis time.
    const double scale = w * kFwhmToScale;
    std::vector<double> g(segment.size());
    double gg = 0.0;
    double gy = 0.0;
    for (size_t i = 0; i < segment.size(); ++i)
    {
        const double t = (segment[i].x - mu) / scale;
        g[i] = std::exp(-(t * t));
        gg += g[i] * g[i];
        gy += g[i] * segment[i].y;
    }
    const double amplitude = gg > 0.0 ? gy / gg : 0.0;
    double residual = 0.0;
    for (size_t i = 0; i < segment.size(); ++i)
    {
        const double d = g[i] * amplitude - segment[i].y;
        residual += d * d;
    }
    return std::sqrt(residual);
}

std::vector<std::vector<double>> FitPeakGaussians(const Curve& curve, const SelectedPeaks& selected)
{
    std::vector<std::vector<double>> fitted;
    for (size_t l = 0; l < selected.peaks.size(); ++l)
    {
        const long from = FindX(curve, selected.leftValleys[l].x);
        const long to = FindX(curve, selected.rightValleys[l].x);
        // Every kept peak has both valleys on the curve; a segment that is not
        // there cannot be fitted.
        if (from < 0 || to < from + 1)
            continue;
        const Curve segment(curve.begin() + from, curve.begin() + to + 1);

        const double start[2] = {selected.peaks[l].x, static_cast<double>(segment.size()) / 3.0};
        const double step[2] = {0.1, 0.1};
        const NelderMeadResult fit = NelderMeadMinimise(
            [&segment](const double* x) { return GaussianFitCost(segment, x[0], x[1]); }, start, 1e-25, step, 1,
            1000);
        const double mu = fit.x[0];
        double w = fit.x[1];
        const double spacing = segment[1].x - segment[0].x;
        if (!(w >= spacing))
            w = spacing;

        std::vector<double> values(curve.size());
        const double height = selected.peaks[l].y;
        const double scale = w * kFwhmToScale;
        for (size_t i = 0; i < curve.size(); ++i)
        {
            const double t = (curve[i].x - mu) / scale;
            values[i] = height * std::exp(-(t * t));
        }
        fitted.push_back(std::move(values));
    }
    return fitted;
}

std::vector<FwhmRecord> MeasureFwhm(const Curve& curve, const std::vector<std::vector<double>>& fitted)
{
    std::vector<FwhmRecord> records;
    for (size_t k = 0; k < fitted.size(); ++k)
    {
        const std::vector<double>& f = fitted[k];
        double top = 0.0;
        size_t p = 0;
        bool found = false;
        for (size_t i = 0; i < f.size(); ++i)
        {
            if (f[i] > top)
            {
                top = f[i];
                p = i;
                found = true;
            }
        }
        // A fit centred far outside the line has no maximum on it: no width.
        if (!found)
            continue;

        std::vector<double> e(f.size());
        double smallest = INFINITY;
        for (size_t i = 0; i < f.size(); ++i)
        {
            e[i] = std::fabs(f[i] - top / 2.0);
            smallest = std::min(smallest, e[i]);
        }
        std::vector<double> half;
        for (size_t i = 1; i < f.size(); ++i)
            if (std::fabs(e[i] - smallest) < DBL_EPSILON)
                half.push_back(static_cast<double>(i));

        // A sampled Gaussian rarely has two equally close half-height points:
        // the missing side is the mirror image of the found one about the peak.
        if (half.size() == 1)
        {
            const double j = half[0];
            const double mirrored = 2.0 * curve[p].x - j;
            if (j < static_cast<double>(p))
                half.push_back(mirrored);
            else
                half.insert(half.begin(), mirrored);
        }
        if (half.size() >= 2)
            records.push_back({static_cast<int>(k), static_cast<int>(p), half[1] - half[0]});
    }
    return records;
}

void SummariseWidths(FinegrainVesselDistanceResult& r, const std::vector<FwhmRecord>& widths)
{
    if (widths.empty())
        return;
    if (widths.size() == 1)
    {
        r.nMaxFwh = RoundToInt(widths[0].width);
        r.nMaxFwhPeakIndex = widths[0].peakIndex;
        r.nMaxFwhCurveIndex = widths[0].curveIndex;
        r.nMinFwh = 0;
        r.nMinFwhPeakIndex = 0;
        r.nAvgFwh = 0;
        return;
    }
    size_t largest = 0;
    size_t smallest = 0;
    double sum = 0.0;
    for (size_t i = 0; i < widths.size(); ++i)
    {
        if (widths[i].width > widths[largest].width)
            largest = i;
        if (widths[i].width < widths[smallest].width)
            smallest = i;
        sum += widths[i].width;
    }
    r.nMaxFwh = RoundToInt(widths[largest].width);
    r.nMaxFwhPeakIndex = widths[largest].peakIndex;
    r.nMaxFwhCurveIndex = widths[largest].curveIndex;
    r.nMinFwh = RoundToInt(widths[smallest].width);
    r.nMinFwhPeakIndex = widths[smallest].peakIndex;
    r.nMinFwhCurveIndex = widths[smallest].curveIndex;
    // The mean rounded to one decimal, then cut to whole micrometres.
    r.nAvgFwh = RoundToInt(sum / static_cast<double>(widths.size()) * 10.0) / 10;
}
} // namespace finegrain
