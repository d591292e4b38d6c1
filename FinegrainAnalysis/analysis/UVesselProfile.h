#pragma once

// The steps of the vessel distance analysis of one line profile, in the order
// the analysis object runs them. Curves are lists of points with increasing
// x; after PreprocessProfile x counts micrometres along the line, so a
// point's index equals its x.

#include "IFinegrainAnalysis.h"
#include "UCubicSpline.h"

#include <cstdint>
#include <vector>

namespace finegrain
{
using Curve = std::vector<CurvePoint>;

struct ProfileInput
{
    float lineLengthMm;
    const float* samples;
    int32_t count;
    float intensityThreshold; // samples below it count as 0
};

// Zeroes samples below the threshold, normalises to [0, 1], spreads them over
// the line length in micrometres and resamples at every micrometre. `flat`
// tells that the profile had no contrast at all (every y is then 0).
Curve PreprocessProfile(const ProfileInput& input, bool& flat);

// The moving-average window in resampled points for `smoothValue` input steps.
double SmoothingWindow(int32_t smoothValue, float lineLengthMm, int32_t count);

// Symmetric moving average over the non-zero span of the curve, the window
// shrinking toward both ends of the span. False (curve untouched) when there
// is no non-zero point or the window is not shorter than the span.
bool SmoothCurve(Curve& curve, double window);

// Local maxima and minima by the change of sign of the slope; a flat top
// gives a peak at both its ends, a flat bottom two valleys.
void FindPeaksAndValleys(const Curve& curve, Curve& peaks, Curve& valleys);

struct SelectedPeaks
{
    Curve peaks;
    Curve leftValleys;
    Curve rightValleys;
};

// Keeps the peaks that stand out of their valleys by `depthFraction` of
// their height, merging shallow neighbours, after lowering the height
// threshold from `startThreshold` in steps of 0.1 until some peak passes.
SelectedPeaks SelectPeaks(const Curve& peaks, Curve valleys, const Curve& curve, float startThreshold,
                          float depthFraction);

// Least-squares misfit of a Gaussian of centre mu and full width at half
// maximum w (amplitude solved for) to the segment.
double GaussianFitCost(const Curve& segment, double mu, double w);

// One fitted Gaussian per selected peak, evaluated at every point of the
// curve, with the peak's own height as amplitude.
std::vector<std::vector<double>> FitPeakGaussians(const Curve& curve, const SelectedPeaks& selected);

struct FwhmRecord
{
    int curveIndex;
    int peakIndex;
    double width;
};

// The full width at half maximum of each fitted curve that has one, read at
// the curve's sample points.
std::vector<FwhmRecord> MeasureFwhm(const Curve& curve, const std::vector<std::vector<double>>& fitted);

// Largest, smallest and mean width into the result record; with a single
// width only the largest is filled (the smallest's width and peak index 0).
void SummariseWidths(FinegrainVesselDistanceResult& result, const std::vector<FwhmRecord>& widths);
} // namespace finegrain
