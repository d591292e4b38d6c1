/*
 * Turns samples along a line into vessel widths, and sets of values into density percentages. A
 * distance call checks its input, preprocesses, optionally smooths, selects peaks, fits a Gaussian
 * to each and summarises the widths, filling one record as it goes. The object owns that record
 * and replaces it on the next distance call. The error text is not cleared on success, so the
 * returned bool, not the text, tells whether a call worked.
 */
#include "UFinegrainAnalysis.h"

#include "UVesselProfile.h"

#include <cfloat>
#include <cmath>
#include <cstring>

using namespace finegrain;

namespace
{
constexpr char kErrorSource[] = "UFinegrainAnalysis";
constexpr char kMovingAverageFail[] = ": Moving Average fail.";
constexpr char kNoPeakNoValley[] = ": peak and vall is empty.";
constexpr char kNoPeakKept[] = ": leftVall and rightVall is empty.";
constexpr char kFlatProfile[] = ": min_maxVal == 0";
constexpr char kTooFewSamples[] = ": sample count < 2.";
constexpr char kNoSamples[] = ": samples is null.";
constexpr char kBadLineLength[] = ": line length is not positive.";
constexpr char kLineTooLong[] = ": line length is too long.";
constexpr char kNoResultAddress[] = ": result is null.";

// Values this small are shown as 0 in the curves handed to the caller.
constexpr float kShownAsZero = 1e-6f;

// Packs the curve as (x, y) pairs, so 3 points give 6 floats. If given, `values` replaces the y
// values and needs one entry per curve point. The array is released with delete[] in FreeResult.
float* CurveToFloats(const Curve& curve, const std::vector<double>* values)
{
    float* out = new float[curve.size() * 2];
    for (size_t i = 0; i < curve.size(); ++i)
    {
        const double y = values ? (*values)[i] : curve[i].y;
        out[2 * i] = static_cast<float>(curve[i].x);
        out[2 * i + 1] = y < kShownAsZero ? 0.0f : static_cast<float>(y);
    }
    return out;
}

// Index -1 means no peak was found. Early failures hand out this record, so each field needs a
// defined value.
FinegrainVesselDistanceResult* NewResult()
{
    auto* r = new FinegrainVesselDistanceResult();
    r->nMaxFwh = 0;
    r->nMaxFwhPeakIndex = -1;
    r->nMaxFwhCurveIndex = -1;
    r->nMinFwh = 0;
    r->nMinFwhPeakIndex = -1;
    r->nMinFwhCurveIndex = -1;
    r->nAvgFwh = 0;
    r->srcOrSmoothCurve = nullptr;
    r->srcOrSmoothCurveNum = 0;
    r->fitCurves = nullptr;
    r->fitCurvesNum = 0;
    return r;
}

} // namespace

UFinegrainAnalysis::~UFinegrainAnalysis()
{
    delete m_params;
    FreeResult(m_result);
}

// Relies on fitCurvesNum matching the pointer array, so the two must be set together. Null entries
// are accepted.
void UFinegrainAnalysis::FreeResult(FinegrainVesselDistanceResult* result)
{
    if (!result)
        return;
    delete[] result->srcOrSmoothCurve;
    for (int32_t i = 0; i < result->fitCurvesNum; ++i)
    {
        if (result->fitCurves[i])
            delete[] result->fitCurves[i]->fitCurve;
        delete result->fitCurves[i];
    }
    delete[] result->fitCurves;
    delete result;
}

// With the zero record nothing is smoothed, and SelectPeaks keeps no peak because its threshold
// less the slack is already below 0.
FinegrainQAParams UFinegrainAnalysis::Params() const
{
    return m_params ? *m_params : FinegrainQAParams{};
}

void UFinegrainAnalysis::SetError(const char* suffix)
{
    m_lastError = kErrorSource;
    m_lastError += suffix;
}

void UFinegrainAnalysis::SetParams(const FinegrainQAParams* params)
{
    delete m_params;
    // The object keeps its own copy, so the caller's record may go away after the call. Null
    // resets to zeros.
    m_params = new FinegrainQAParams(params ? *params : FinegrainQAParams{});
}

bool UFinegrainAnalysis::CheckProfileInput(float lineLengthMm, const float* samples, int32_t count)
{
    // The sample step divides by count - 1, so at least two samples are needed.
    if (count < 2)
        SetError(kTooFewSamples);
    else if (!samples)
        SetError(kNoSamples);
    else if (!std::isfinite(lineLengthMm) || !(lineLengthMm > 0.0f))
        SetError(kBadLineLength);
    else if (lineLengthMm > kMaxLineLengthMm)
        SetError(kLineTooLong);
    else
        return true;
    return false;
}

bool UFinegrainAnalysis::CalcVesselDistance(FinegrainVesselDistanceResult** result, float lineLengthMm,
                                            const float* samples, int32_t count)
{
    // The previous record dies here even if this call then fails, so pointers from an earlier call
    // must not be used afterwards.
    FreeResult(m_result);
    m_result = NewResult();
    if (!result)
    {
        SetError(kNoResultAddress);
        return false;
    }
    *result = m_result;
    if (!CheckProfileInput(lineLengthMm, samples, count))
        return false;

    const FinegrainQAParams params = Params();
    bool flat = false;
    Curve curve = PreprocessProfile({lineLengthMm, samples, count, params.ThreforIntensityDis}, flat);
    // Sets the text without returning: the profile goes on with all sample heights at 0, and a
    // later step may replace the text.
    if (flat)
        SetError(kFlatProfile);
    // SmoothValue counts input samples, but the curve has one point per micrometre. For 5 samples
    // on a 2 mm line with 101 samples the window is 5 * 2000 / 100 = 100 points. Smoothing fails
    // unless the window is shorter than the non-zero span of the curve.
    if (params.SmoothValue > 0 && !SmoothCurve(curve, SmoothingWindow(params.SmoothValue, lineLengthMm, count)))
    {
        SetError(kMovingAverageFail);
        return false;
    }

    // Stored before the peak search, so the caller still gets the working curve when no peak is
    // found.
    m_result->srcOrSmoothCurve = CurveToFloats(curve, nullptr);
    m_result->srcOrSmoothCurveNum = static_cast<int32_t>(curve.size() * 2);

    Curve peaks;
    Curve valleys;
    FindPeaksAndValleys(curve, peaks, valleys);
    if (peaks.empty() && valleys.empty())
    {
        SetError(kNoPeakNoValley);
        return false;
    }
    const SelectedPeaks selected = SelectPeaks(peaks, valleys, curve, params.Threforpks, params.ThreforpksControl);
    if (selected.peaks.empty())
    {
        SetError(kNoPeakKept);
        return false;
    }

    const std::vector<std::vector<double>> fitted = FitPeakGaussians(curve, selected);
    const int32_t fittedCount = static_cast<int32_t>(fitted.size());
    // The trailing () nulls the entries, which FreeResult depends on. The size comes from
    // `fitted`, as FitPeakGaussians may skip a selected peak.
    m_result->fitCurves = new FinegrainQAFitCurve*[fitted.size()]();
    m_result->fitCurvesNum = fittedCount;
    for (size_t k = 0; k < fitted.size(); ++k)
    {
        auto* fit = new FinegrainQAFitCurve();
        fit->fitCurve = CurveToFloats(curve, &fitted[k]);
        fit->fitCurvePointsNum = static_cast<int32_t>(curve.size() * 2);
        m_result->fitCurves[k] = fit;
    }
    // The curve indices in the summary refer to positions in fitCurves, so both must keep the
    // order of `fitted`. If no width can be measured, the initial values stay and the call still
    // succeeds.
    SummariseWidths(*m_result, MeasureFwhm(curve, fitted));
    return true;
}

// Repeats the first steps of CalcVesselDistance on a local curve, leaving m_result and the
// pointers handed out intact.
bool UFinegrainAnalysis::CheckSmoothable(float lineLengthMm, const float* samples, int32_t count)
{
    if (!CheckProfileInput(lineLengthMm, samples, count))
        return false;
    const FinegrainQAParams params = Params();
    bool flat = false;
    Curve curve = PreprocessProfile({lineLengthMm, samples, count, params.ThreforIntensityDis}, flat);
    if (flat)
        SetError(kFlatProfile);
    if (params.SmoothValue <= 0)
        return true;
    return SmoothCurve(curve, SmoothingWindow(params.SmoothValue, lineLengthMm, count));
}

bool UFinegrainAnalysis::CalcVesselDensity(VesselDensityResult* result, const float* values, int32_t count)
{
    if (!result)
        return false;
    const float threshold = Params().ThreforIntensityVD;
    int32_t counted = 0;
    // Counts values that reach the threshold and are not zero: with threshold 10, the values 5,
    // 10, 20 and 0 count as 2 of 4, or 50 percent.
    for (int32_t i = 0; values && i < count; ++i)
    {
        const float v = values[i] < threshold ? 0.0f : values[i];
        if (std::fabs(static_cast<double>(v)) >= DBL_EPSILON)
            ++counted;
    }
    // Rounds to one decimal: 1 of 3 gives 333.3, then 333, then 33.3. Null or empty input gives 0
    // and still returns true.
    result->fDensity = (count > 0 && values)
                           ? std::roundf(static_cast<float>(counted) / static_cast<float>(count) * 100.0f * 10.0f) / 10.0f
                           : 0.0f;
    result->nReserved = 0;
    return true;
}

bool UFinegrainAnalysis::CalcVesselDensityRatio(VesselDensityRatioResult* result, const float* valuesA, int32_t countA,
                                                const float* valuesB, int32_t countB)
{
    if (!result)
        return false;
    VesselDensityResult a{};
    VesselDensityResult b{};
    // Through the object's own slots, as a derived object may refine them.
    CalcVesselDensity(&a, valuesA, countA);
    CalcVesselDensity(&b, valuesB, countB);
    // Divides the already rounded densities, so 33.3 and 50.0 give 0.7. If either is 0 the ratio
    // is 0, which also avoids dividing by zero.
    const float ratio = std::fabs(a.fDensity) > 1e-6f && std::fabs(b.fDensity) > 1e-6f
                            ? std::roundf(a.fDensity / b.fDensity * 10.0f) / 10.0f
                            : 0.0f;
    result->fDensityA = a.fDensity;
    result->nReservedA = 0;
    result->fDensityB = b.fDensity;
    result->nReservedB = 0;
    result->fRatio = ratio;
    return true;
}

const char* UFinegrainAnalysis::GetLastErrorInfo()
{
    // The pointer refers to m_lastError and may dangle after the next error or Release.
    return m_lastError.c_str();
}

void UFinegrainAnalysis::Release()
{
    // Requires an object created with plain new. The destructor also frees the current distance
    // result, so neither may be used afterwards.
    delete this;
}
