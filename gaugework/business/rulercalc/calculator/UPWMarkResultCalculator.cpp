/*
 * Derives velocities, pressures, indices, times and the heart rate from a traced Doppler spectrum.
 * CalculateResult picks the path: a record with cycles is measured cycle by cycle and averaged,
 * one without is measured as a single sweep by oldcalculateresult. Both paths copy the samples,
 * let UCommonAlgm fill a GeometryParam_Struct for the maximum trace and one for the mean trace,
 * and turn these into the same numbered meanings. FilterResult later marks some of them invalid,
 * so it must run after the calculation.
 */
#include "UPWMarkResultCalculator.h"

#include "PWMarkDrawerShapeInfo.h"
#include "UCommonAlgm.h"
#include "UException.h"
#include "UMeasResult.h"
#include "URulerCalcValues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
constexpr UnitType kUnitVelocity = 5002;
constexpr UnitType kUnitPressure = 4002;
constexpr UnitType kUnitCm = 19000;
constexpr UnitType kUnitRatio = 13000;
constexpr UnitType kUnitMs = 10002;
constexpr UnitType kUnitBpm = 11000;
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kHeartRate = 21;
// The least magnitude a velocity must exceed before it may serve as a divisor.
constexpr float kIndexDivisor = 0.01F;
// In milliseconds, as 60000 divided by a period gives beats per minute.
constexpr double kLeastPeriod = 1e-5;

bool Valid(float v)
{
    // Rejects values from 1e15 up, and also NaN, for which the comparison is false. Negative
    // values pass, since velocities may lie below the base line.
    return v < 1e15F;
}

// Any value above 0: the drawer held a mean trace.
bool HasMeanTrace(const std::vector<int16_t>& mean, int n)
{
    for (int i = 0; i < n && i < int(mean.size()); ++i)
    {
        if (mean[size_t(i)] > 0)
            return true;
    }
    return false;
}

// The mean trace, as long as the samples (zeros where the record has none).
std::vector<int16_t> MeanOf(const PWMarkDrawerShapeInfo& shape, int n)
{
    std::vector<int16_t> mean(size_t(n), 0);
    std::copy_n(shape.m_vecMean.begin(), std::min<size_t>(size_t(n), shape.m_vecMean.size()), mean.begin());
    return mean;
}
} // namespace

UPWMarkResultCalculator::UPWMarkResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

GeometryParam_Struct UPWMarkResultCalculator::FreshGeometryParam()
{
    GeometryParam_Struct param;
    param.fReserved = rulercalc::kInvalidFloat;
    const float f_invalid = rulercalc::kInvalidFloat;
    // Copies the bit pattern of one float, so reserved must not be larger than a float.
    std::memcpy(param.reserved, &f_invalid, sizeof(param.reserved));
    return param;
}

void UPWMarkResultCalculator::CalcGeometryParam(const int16_t* x, int16_t* y, int count, GeometryParam_Struct& param,
                                                int base_line, float value_scale, float time_scale, bool reverse)
{
    UCommonAlgm::CalcGeometryParam(x, y, count, param, base_line, value_scale, time_scale, reverse);
}

void UPWMarkResultCalculator::ConvertToScreenPoint(PWMarkDrawerShapeInfo*, int16_t*, int) {}

void UPWMarkResultCalculator::OutPutZeroValue(PWMarkDrawerShapeInfo*) {}

void UPWMarkResultCalculator::AddIndices(float ps, float ed, float tamax)
{
    if (std::fabs(ed) > kIndexDivisor)
        AddFloatResult(std::fabs(ps / ed), 50, kUnitRatio);
    if (std::fabs(ps) > kIndexDivisor)
        AddFloatResult(std::fabs(ed / ps), 51, kUnitRatio);
    if (std::fabs(tamax) > kIndexDivisor && Valid(tamax))
        AddFloatResult(std::fabs((ps - ed) / tamax), 52, kUnitRatio);
    if (std::fabs(ps) > kIndexDivisor)
        AddFloatResult(std::fabs((ps - ed) / ps), 53, kUnitRatio);
}

void UPWMarkResultCalculator::AddHeartRate(double rate, int16_t n_cycles)
{
    // This adds to the set directly, so the check for a wanted meaning is made here, and a heart
    // rate already present is kept.
    if (!CheckResultType(kHeartRate) || ResultSet().FindResult(kHeartRate) != nullptr)
        return;
    // The callers add 0.5 beforehand, so cutting off the fraction rounds a positive rate: 72.6
    // arrives as 73.1 and becomes 73. The range is tested before the cast because converting a
    // double that does not fit is undefined.
    const double whole = std::trunc(rate);
    // A rate no 16-bit count holds cannot be measured.
    const int32_t n_rate = whole >= double(std::numeric_limits<int16_t>::min()) &&
                                   whole <= double(std::numeric_limits<int16_t>::max())
                               ? static_cast<int16_t>(whole)
                               : rulercalc::kInvalidInt;
    ResultSet().AddResult(new UMeasResultHR(n_rate, n_cycles, kHeartRate, kUnitBpm));
}

void UPWMarkResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    auto* p_shape =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<PWMarkDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_shape == nullptr)
        return;
    if (!p_shape->m_bTrace)
    {
        OutPutZeroValue(p_shape);
        return;
    }
    // The cycle path divides by the number of cycles, so a record without any must not reach it.
    if (p_shape->GetCycleCount() == 0)
    {
        oldcalculateresult(pp_shapes, count);
        return;
    }
    CalculateCycles(*p_shape);
}

void UPWMarkResultCalculator::CalculateCycles(PWMarkDrawerShapeInfo& shape)
{
    const int n = shape.GetSampleCount();
    const int n_cycles = shape.GetCycleCount();
    if (n < 1)
        return;
    // These are working copies: the conversion and the geometry step take writable samples, and
    // the record should keep its own. Both source vectors must hold at least n entries.
    std::vector<int16_t> x(shape.m_vecX.begin(), shape.m_vecX.begin() + n);
    std::vector<int16_t> max(shape.m_vecMax.begin(), shape.m_vecMax.begin() + n);
    std::vector<int16_t> mean = MeanOf(shape, n);
    const bool b_mean = HasMeanTrace(mean, n);
    ConvertToScreenPoint(&shape, max.data(), n);
    if (b_mean)
        ConvertToScreenPoint(&shape, mean.data(), n);

    // Finds the first sample that is not negative. If there is none, j ends at n, the loop below
    // stops at once and the method returns without results.
    int j = 0;
    while (j < n && max[size_t(j)] < 0)
        ++j;

    const int base = GetVelocityBase();
    const float w = GetVelocityScale();
    const float t = GetTimeScale();
    const bool r = IsVRev();
    std::vector<GeometryParam_Struct> g1(size_t(n_cycles), FreshGeometryParam());
    std::vector<GeometryParam_Struct> g2(size_t(n_cycles), FreshGeometryParam());
    int f = 0;
    for (int k = 0; k < n_cycles; ++k)
    {
        // Neither j nor x changes in the loop, so this lets all cycles through or stops at the
        // first.
        if (!(j < n && x[size_t(j)] < x[size_t(n - 1)]))
            break;
        const int start = shape.m_vecCycleStart[size_t(k)];
        const int end = shape.m_vecCycleEnd[size_t(k)];
        // Cycle bounds are x positions, and subtracting the first x makes them indices. This
        // relies on one sample per column without gaps.
        const int offset = start - int(x[0]);
        if (offset + 1 < 0)
            UException::Assert("n_cycle_start_offset >= 0", "", __FILE__, __LINE__);
        // Neighbouring cycles share their boundary column, which counts for the earlier one only.
        // With x starting at 100, a first cycle from 100 to 150 takes indices 0 to 50, which is 51
        // samples, and a second from 150 to 200 takes 51 to 100, which is 50.
        const int m = offset + (k > 0 ? 1 : 0);
        const int n_samples = end - start + (k == 0 ? 1 : 0);
        // A cycle that reaches past the samples has nothing to measure.
        if (m < 0 || n_samples < 1 || m + n_samples > n)
        {
            UException::Assert("cycle inside the samples", "", __FILE__, __LINE__);
            continue;
        }
        CalcGeometryParam(&x[size_t(m)], &max[size_t(m)], n_samples, g1[size_t(k)], base, w, t, r);
        CalcGeometryParam(&x[size_t(m)], &mean[size_t(m)], n_samples, g2[size_t(k)], base, w, t, r);
        // Counts the samples measured over all cycles, as the divisor for the mean pressures.
        f = std::min(n, f + n_samples);
    }
    if (j >= n)
        return;

    double ps = 0, ed = 0, md = 0, tamax = 0, squares = 0, area = 0, tamean = 0, mean_squares = 0, at = 0, dt = 0;
    for (int k = 0; k < n_cycles; ++k)
    {
        const GeometryParam_Struct& a = g1[size_t(k)];
        const GeometryParam_Struct& b = g2[size_t(k)];
        ps += a.fPeakValue;
        ed += a.fEndValue;
        md += a.fSecondValue;
        tamax += a.fMeanValue;
        squares += a.fSquareSum;
        area += a.fArea;
        tamean += b.fMeanValue;
        mean_squares += b.fSquareSum;
        at += a.fTimeToPeak;
        dt += a.fTimePeakToEnd;
    }
    // Velocities, times and the area are averaged over the cycles, whereas the square sums are
    // divided by the samples in f.
    const double c = n_cycles;
    const float f_ps = float(ps / c);
    const float f_ed = float(ed / c);
    const float f_tamax = float(tamax / c);
    const double w2 = double(w) * double(w);
    AddFloatResult(f_ps, 41, kUnitVelocity);
    AddFloatResult(f_ed, 42, kUnitVelocity);
    AddFloatResult(float(md / c), 43, kUnitVelocity);
    if (Valid(f_tamax))
        AddFloatResult(f_tamax, 44, kUnitVelocity);
    // The square sum is still in sample units, so it takes the velocity scale squared. The peak
    // velocity below is already scaled and does not.
    if (f > 0)
        AddFloatResult(float(squares * 4.0 * w2 / f / 10000.0), 46, kUnitPressure);
    // The simplified Bernoulli form 4v², where 10000 takes the square from cm/s to m/s: a peak of
    // 200 gives 4 * 40000 / 10000 = 16.
    AddFloatResult(float(4.0 * double(f_ps) * double(f_ps) / 10000.0), 45, kUnitPressure);
    // The area is in sample units times columns, so it needs both scales, and 1000 turns
    // milliseconds into seconds. An average area of 2000 at scales 0.5 and 4 gives 2000 * 0.5 * 4
    // / 1000 = 4.
    AddFloatResult(float(area / c * double(w) * double(t) / 1000.0), 47, kUnitCm);
    if (b_mean)
    {
        const float f_tamean = float(tamean / c);
        if (Valid(f_tamean))
            AddFloatResult(f_tamean, 54, kUnitVelocity);
        if (f > 0)
            AddFloatResult(float(mean_squares * 4.0 * w2 / f / 10000.0), 55, kUnitPressure);
    }
    AddIndices(f_ps, f_ed, f_tamax);
    AddFloatResult(float(at / c), 48, kUnitMs);
    AddFloatResult(float(dt / c), 49, kUnitMs);

    int n_counted = 0;
    double rates = 0.0;
    for (int k = 0; k < n_cycles; ++k)
    {
        // Counts columns as the measuring loop does, with the shared boundary only in the earlier
        // cycle.
        const int span = shape.m_vecCycleEnd[size_t(k)] - shape.m_vecCycleStart[size_t(k)] + (k == 0 ? 1 : 0);
        const double period = double(span) * double(t);
        // A cycle without a positive length is neither summed nor counted, which also prevents a
        // division by zero. The rates are averaged, not the periods: 51 and 50 columns at 16 ms
        // give 73.5 and 75, on average 74.3, reported as 74.
        if (period > kLeastPeriod)
        {
            ++n_counted;
            rates += 60000.0 / period;
        }
    }
    if (n_counted >= 1)
        AddHeartRate(rates / n_counted + 0.5, int16_t(n_counted));
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
}

// Treats the whole sweep as one cycle, after reducing it to one sample per column. From there on
// the sample count is kept, not n.
void UPWMarkResultCalculator::oldcalculateresult(DrawerShapeInfo** pp_shapes, int count)
{
    auto* p_shape =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<PWMarkDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_shape == nullptr)
        return;
    const int n = p_shape->GetSampleCount();
    if (n < 1)
        return;
    const int base = GetVelocityBase();
    const std::vector<int16_t> raw_mean = MeanOf(*p_shape, n);
    const bool b_mean = HasMeanTrace(raw_mean, n);

    // One entry per column: of two samples the velocity farther from the
    // base line (the later one when equally far) and the larger mean.
    std::vector<int16_t> x;
    std::vector<int16_t> max;
    std::vector<int16_t> mean;
    for (int i = 0; i < n; ++i)
    {
        const int16_t xi = p_shape->m_vecX[size_t(i)];
        const int16_t vi = p_shape->m_vecMax[size_t(i)];
        const int16_t mi = raw_mean[size_t(i)];
        // Only the previous sample is compared, so samples of one column must be adjacent. With
        // the base line at 100, values 120 and then 70 in one column lie 20 and 30 away, and 70 is
        // kept.
        if (i > 0 && xi == p_shape->m_vecX[size_t(i - 1)])
        {
            if (std::abs(int(vi) - base) >= std::abs(int(max.back()) - base))
                max.back() = vi;
            mean.back() = std::max(mean.back(), mi);
            continue;
        }
        x.push_back(xi);
        max.push_back(vi);
        mean.push_back(mi);
    }
    const int kept = int(x.size());
    ConvertToScreenPoint(p_shape, max.data(), kept);
    if (b_mean)
        ConvertToScreenPoint(p_shape, mean.data(), kept);

    int j = 0;
    while (j < kept && max[size_t(j)] < 0)
        ++j;
    // Unlike a short sweep, a trace with only negative samples ends here without any result.
    if (j >= kept)
        return;
    const float w = GetVelocityScale();
    const float t = GetTimeScale();
    const bool r = IsVRev();
    GeometryParam_Struct g1 = FreshGeometryParam();
    GeometryParam_Struct g2 = FreshGeometryParam();
    if (x[size_t(j)] < x[size_t(kept - 1)])
    {
        CalcGeometryParam(x.data(), max.data(), kept, g1, base, w, t, r);
        if (b_mean)
            CalcGeometryParam(x.data(), mean.data(), kept, g2, base, w, t, r);
    }
    const float ps = g1.fPeakValue;
    const float ed = g1.fEndValue;
    const float tamax = g1.fMeanValue;
    const double w2 = double(w) * double(w);
    AddFloatResult(ps, 41, kUnitVelocity);
    AddFloatResult(ed, 42, kUnitVelocity);
    AddFloatResult(g1.fSecondValue, 43, kUnitVelocity);
    if (Valid(tamax))
        AddFloatResult(tamax, 44, kUnitVelocity);
    if (b_mean)
    {
        if (Valid(tamax))
            AddFloatResult(g2.fMeanValue, 54, kUnitVelocity);
        AddFloatResult(float(double(g2.fSquareSum) * 4.0 * w2 / kept / 10000.0), 55, kUnitPressure);
    }
    AddFloatResult(float(4.0 * double(ps) * double(ps) / 10000.0), 45, kUnitPressure);
    AddFloatResult(float(double(g1.fSquareSum) * 4.0 * w2 / kept / 10000.0), 46, kUnitPressure);
    AddFloatResult(float(double(g1.fArea) * double(w) * double(t) / 1000.0), 47, kUnitCm);
    AddFloatResult(g1.fTimeToPeak, 48, kUnitMs);
    AddFloatResult(g1.fTimePeakToEnd, 49, kUnitMs);
    AddIndices(ps, ed, tamax);
    // The time from the first to the last column, without an extra one: columns 0 to 200 at 4 ms
    // are 800 ms, a rate of 75. A sweep of one column has no duration and gets no heart rate.
    const double d = double(int(x[size_t(kept - 1)]) - int(x[0])) * double(t);
    if (d > kLeastPeriod)
        AddHeartRate(60000.0 / d + 0.5, 1);
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
}

void UPWMarkResultCalculator::InvalidateResults(const std::vector<int32_t>& meanings)
{
    for (int32_t meaning : meanings)
    {
        // Only a result that is present gets replaced, so a meaning that was never calculated does
        // not appear as invalid.
        UMeasResult* p_result = ResultSet().FindResult(meaning);
        if (p_result == nullptr)
            continue;
        // The old result goes first, so the set does not hold the meaning twice.
        ResultSet().EraseResult(p_result);
        // Meaning 45 is the one pressure handled here and any other is given the velocity unit, so
        // a meaning with another unit needs its own case.
        ResultSet().AddResult(
            new UMeasResultFloat(rulercalc::kInvalidFloat, meaning, meaning == 45 ? kUnitPressure : kUnitVelocity));
    }
}

void UPWMarkResultCalculator::FilterResult()
{
    // The end velocity, the second velocity and the peak pressure become invalid, while the peak
    // velocity, the indices and the other results keep their values.
    InvalidateResults({42, 43, 45});
}
