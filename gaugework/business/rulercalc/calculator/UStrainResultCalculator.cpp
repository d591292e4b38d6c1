/*
 * Builds the strain result set of a region and, when the record has one, a second region around or
 * beside it. A derived class calls FillResultSet, which goes over to FillElasTextResultSet when
 * the ruler asks for text means. Both store the page number, get sums and counts from the image
 * interface through small wrappers, divide them into means and add the entries the ruler wants.
 * The reliability placeholders come after the computed reliability values. The two CanCalc methods
 * let a derived class switch on the axis lengths or the round diameter.
 */
#include "UStrainResultCalculator.h"

#include "StrainDrawerShapeInfo.h"
#include "UBaseEllipse.h"
#include "UMeasImgInterface.h"
#include "UMeasResult.h"

#include <array>
#include <cmath>
#include <memory>

namespace
{
constexpr UnitType kUnitPercent = 14000;
constexpr UnitType kUnitKPa = 4004;
constexpr UnitType kUnitMPerS = 5000;
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitNone = 13000;

// The number of values AddHistogram reads, so the array passed to it must hold at least this many.
constexpr int kHistSize = 256;

// The result meanings.
constexpr int32_t kAxisA = 0;
constexpr int32_t kAxisB = 1;
constexpr int32_t kHist = 12;
constexpr int32_t kDepth = 31;
constexpr int32_t kMean = 78;
constexpr int32_t kRingMean = 79;
constexpr int32_t kRingRatio = 80;
constexpr int32_t kRingHist = 81;
constexpr int32_t kModulus = 106;
constexpr int32_t kRingModulus = 107;
constexpr int32_t kRingModulusDiff = 108;
constexpr int32_t kValues = 117;
constexpr int32_t kRingValues = 118;
constexpr int32_t kSecondValues = 119;
constexpr int32_t kSpeedMean = 120;
constexpr int32_t kSpeed = 121;
constexpr int32_t kRingSpeed = 122;
constexpr int32_t kRingSpeedDiff = 123;
constexpr int32_t kElasticity = 124;
constexpr int32_t kRingElasticity = 125;
constexpr int32_t kRingElasticityDiff = 126;
constexpr int32_t kRoundDiam = 141;
constexpr int32_t kTextS1 = 151;
constexpr int32_t kTextMean = 152;
constexpr int32_t kTextS2 = 153;
constexpr int32_t kTextS3 = 154;
constexpr int32_t kTextSecondS1 = 155;
constexpr int32_t kTextSecondMean = 156;
constexpr int32_t kTextSecondS2 = 157;
constexpr int32_t kTextSecondS3 = 158;
constexpr int32_t kTextRingS1 = 159;
constexpr int32_t kTextRingMean = 160;
constexpr int32_t kTextRingS2 = 161;
constexpr int32_t kTextRingS3 = 162;
constexpr int32_t kReliable = 164;
constexpr int32_t kRingReliable = 165;
constexpr int32_t kReliableDiff = 166;

// The sum a value type reads: 1 the first, 2 the second, any other the
// third.
double ByValueType(int value_type, double r1, double r2, double r3)
{
    if (value_type == 1)
        return r1;
    if (value_type == 2)
        return r2;
    return r3;
}

// Null and shapes of other kinds also give null, so callers can pass a record's shape unchecked.
const UBaseEllipse* NonEmptyEllipse(const UShape* p_shape)
{
    const auto* p_ellipse = dynamic_cast<const UBaseEllipse*>(p_shape);
    return p_ellipse != nullptr && !p_ellipse->IsEmpty() ? p_ellipse : nullptr;
}
} // namespace

UStrainResultCalculator::UStrainResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

// Adds nothing by itself; a derived class that overrides it also gets its results on finishing, as
// FinishResult makes a virtual call.
void UStrainResultCalculator::CalculateResult(DrawerShapeInfo**, int)
{
}

void UStrainResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
}

// Answering true makes FillResultSet add both axis lengths; the text set does not ask.
bool UStrainResultCalculator::CanCalcAxisLen() const
{
    return false;
}

// Answering true adds the rounded diameter in both sets, and in the text set the depth too.
bool UStrainResultCalculator::CanCalcRoundDiam() const
{
    return false;
}

// The result points into the caller's record, and is null when the first entry is null or of
// another type.
const StrainDrawerShapeInfo* UStrainResultCalculator::StrainRecord(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return nullptr;
    return dynamic_cast<const StrainDrawerShapeInfo*>(pp_shapes[0]);
}

// Unlike AddFloatResult, this does not look for an entry with the same meaning, so a second call
// hands the set a second entry.
void UStrainResultCalculator::AddStrainFloat(double value, int32_t meaning, UnitType unit)
{
    if (CheckResultType(meaning))
        ResultSet().AddResult(new UMeasResultFloat(static_cast<float>(value), meaning, unit));
}

void UStrainResultCalculator::AddFloatArray(float v0, float v1, float v2, float v3, int32_t meaning)
{
    if (!CheckResultType(meaning))
        return;
    // GetValuesForHist allocates with new[], and the array form of unique_ptr frees the buffer
    // when this method ends.
    std::unique_ptr<float[]> values(GetValuesForHist(v0, v1, v2, v3));
    ResultSet().AddResult(new UMeasResultFloatArray(values.get(), 4, meaning, kUnitNone));
}

void UStrainResultCalculator::AddHistogram(const int32_t* p_hist, int32_t meaning)
{
    if (CheckResultType(meaning))
        ResultSet().AddResult(new UMeasResultIntArray(p_hist, kHistSize, meaning, kUnitNone));
}

void UStrainResultCalculator::AddRoundDiam(const UShape* p_shape)
{
    const UBaseEllipse* p_circle = NonEmptyEllipse(p_shape);
    if (p_circle == nullptr)
        return;
    // 0.49: a diameter just above a half millimetre still rounds down.
    const float length = p_circle->ALength() * GetDistanceScale();
    // 12.505 mm becomes 12.995 and goes out as 12, while 12.6 mm becomes 13.09 and goes out as 13.
    AddStrainFloat(std::trunc(double(length) + 0.49), kRoundDiam, kUnitMm);
}

void UStrainResultCalculator::AddRoundDepth(const UShape* p_shape)
{
    const UBaseEllipse* p_circle = NonEmptyEllipse(p_shape);
    if (p_circle == nullptr || !CheckResultType(kDepth))
        return;
    // The depth is taken at the middle of axis A. Without an image interface CalcPointDepth gives
    // the invalid marker, which is added like any other value.
    AddStrainFloat(CalcPointDepth(p_circle->GetA().GetMidpoint()), kDepth, kUnitMm);
}

void UStrainResultCalculator::FillResultSet(const StrainDrawerShapeInfo& info, int)
{
    // The text set replaces the whole set below; the two are never mixed.
    if (IsCalcAppElasTextResult())
    {
        FillElasTextResultSet(info, 0);
        return;
    }
    // Must come before any calculation, because GetPageNoOfRuler reads this member for each call
    // to the image.
    m_nPageNo = info.m_nPageNo;
    const UShape* p_region = info.m_pShape;
    const int value_type = info.m_nValueType;

    Stats region;
    RatioStats region_ratio;
    if (p_region != nullptr)
    {
        if (info.m_bRatio)
        {
            CaculateStrainRatioResult(p_region, region_ratio);
        }
        else
        {
            CaculateStrainResult(p_region, region, value_type);
            // Sum and count move into the ratio form so that one set of formulas below serves both
            // modes. dR2 and dR3 keep their initial values here.
            region_ratio.dR1 = region.dSum;
            region_ratio.nCount = region.nCount;
        }
    }
    if (info.m_bRatio)
        region = Stats{};
    const double r1 = region_ratio.dR1;
    const double r2 = region_ratio.dR2;
    const double r3 = region_ratio.dR3;
    const int n = region_ratio.nCount;
    // An empty region gives a mean of 0 that is still added, whereas the text set leaves its
    // entries out.
    const double mean = n >= 1 ? r1 / n : 0.0;
    const auto per_pixel = [n](double sum) { return n >= 1 ? sum / n : 0.0; };

    AddStrainFloat(mean, kMean, kUnitPercent);
    if (CheckResultType(kModulus))
    {
        // When the ruler also outputs kSpeed, the modulus reads the third sum whatever the value
        // type. With sums 600 and 900 for r2 and r3, a count of 300 and value type 2, the result
        // is 2 without kSpeed and 3 with it.
        const double x = CheckResultType(kSpeed) ? r3 : ByValueType(value_type, r1, r2, r3);
        AddStrainFloat(per_pixel(x), kModulus, kUnitKPa);
    }
    AddStrainFloat(per_pixel(r1), kSpeed, kUnitMPerS);
    AddStrainFloat(per_pixel(r2), kElasticity, kUnitKPa);
    AddStrainFloat(mean, kSpeedMean, kUnitMPerS);
    // The mean leads the array, followed by the three dS values. In ratio mode those three come
    // from a default Stats, as does the histogram.
    AddFloatArray(float(mean), float(region.dS1), float(region.dS2), float(region.dS3), kValues);
    AddHistogram(region.anHist, kHist);

    int reliable = 0;
    int all = 0;
    if (p_region != nullptr)
    {
        CalculateSTERLBIndex(p_region, reliable, all);
        // 150 reliable out of 200 give 75 %; with nothing counted no percentage is computed.
        if (all >= 1)
            AddStrainFloat(double(reliable) * 100.0 / all, kReliable, kUnitPercent);
    }

    if (info.m_bSecondRegion)
    {
        const UShape* p_second = info.m_pSecondShape;
        Stats ring;
        RatioStats ring_ratio;
        Stats second;
        double v = 0.0;
        double u = 0.0;
        if (info.m_bRatio)
        {
            // In ratio mode the ring sums are those of the second shape by itself.
            if (p_second != nullptr)
                CaculateStrainRatioResult(p_second, ring_ratio);
        }
        else
        {
            if (p_region != nullptr && p_second != nullptr)
            {
                // The ring needs both outlines; with one missing its count stays at the initial
                // value and the ring means are left out.
                CalculateShellStrainResult(p_region, p_second, ring, value_type);
                ring_ratio.dR1 = ring.dSum;
                ring_ratio.nCount = ring.nCount;
            }
            // The second shape on its own serves only the kSecondValues array.
            if (p_second != nullptr)
                CaculateStrainResult(p_second, second, value_type);
            v = ring.nCount >= 1 ? ring.dSum / ring.nCount : 0.0;
            u = second.nCount >= 1 ? second.dSum / second.nCount : 0.0;
        }
        const int n2 = ring_ratio.nCount;
        const double q1 = ring_ratio.dR1;
        const double q2 = ring_ratio.dR2;
        const double q3 = ring_ratio.dR3;
        const bool has_ring = n2 >= 1;
        // Guards the divisions by n2 - n. With r1 = 200 over 100 and q1 = 900 over 300, the
        // difference value is 700 / 200 = 3.5; equal counts would divide by zero.
        const bool differs = n2 != n;
        if (has_ring)
            AddStrainFloat(q1 / n2, kRingMean, kUnitPercent);
        if (differs)
            AddStrainFloat(std::fabs((q1 - r1) / (n2 - n)), kRingRatio, kUnitPercent);
        // The value type alone picks the sum here; kSpeed plays no part as it does for kModulus.
        const double y = ByValueType(value_type, q1, q2, q3);
        if (has_ring)
            AddStrainFloat(y / n2, kRingModulus, kUnitKPa);
        // This difference keeps its sign, while the ones that use fabs do not.
        if (differs)
            AddStrainFloat((y - ByValueType(value_type, r1, r2, r3)) / (n2 - n), kRingModulusDiff, kUnitKPa);
        if (has_ring)
            AddStrainFloat(q1 / n2, kRingSpeed, kUnitMPerS);
        if (differs)
            AddStrainFloat(std::fabs((q1 - r1) / (n2 - n)), kRingSpeedDiff, kUnitMPerS);
        if (has_ring)
            AddStrainFloat(q2 / n2, kRingElasticity, kUnitKPa);
        if (differs)
            AddStrainFloat(std::fabs((q2 - r2) / (n2 - n)), kRingElasticityDiff, kUnitKPa);
        AddFloatArray(float(v), float(ring.dS1), float(ring.dS2), float(ring.dS3), kRingValues);
        AddFloatArray(float(u), float(second.dS1), float(second.dS2), float(second.dS3), kSecondValues);
        AddHistogram(ring.anHist, kRingHist);

        if (p_second != nullptr)
        {
            int reliable2 = 0;
            int all2 = 0;
            CalculateSTERLBIndex(p_second, reliable2, all2);
            if (all2 >= 1)
                AddStrainFloat(double(reliable2) * 100.0 / all2, kRingReliable, kUnitPercent);
            // The share among what the second shape counts beyond the first: 240 of 300 against
            // 150 of 200 gives 90 / 100, or 90 %. Equal totals are skipped, as they would divide
            // by zero.
            if (all2 != all)
                AddStrainFloat(double(reliable2 - reliable) * 100.0 / (all2 - all), kReliableDiff, kUnitPercent);
        }
    }

    // Has to stay behind both reliability calculations, since the placeholders must follow the
    // computed values.
    CheckInvalidValueForRLBIndex();

    if (CanCalcAxisLen())
    {
        if (const UBaseEllipse* p_ellipse = NonEmptyEllipse(p_region))
        {
            const float scale = GetDistanceScale();
            AddStrainFloat(p_ellipse->ALength() * scale, kAxisA, kUnitMm);
            AddStrainFloat((info.m_bTwoAxes ? p_ellipse->BLength() : p_ellipse->ALength()) * scale, kAxisB, kUnitMm);
        }
    }
    if (CanCalcRoundDiam())
        AddRoundDiam(p_region);
}

// Like FillResultSet, but each group of text entries is added only when its region counted
// something, and all strain values share one unit.
void UStrainResultCalculator::FillElasTextResultSet(const StrainDrawerShapeInfo& info, int)
{
    m_nPageNo = info.m_nPageNo;
    const UShape* p_region = info.m_pShape;
    const int value_type = info.m_nValueType;
    // The sign of the value type picks the unit: -1 reads as percent, 0 and above as kPa.
    const UnitType unit = value_type < 0 ? kUnitPercent : kUnitKPa;

    Stats region;
    if (p_region != nullptr)
    {
        if (info.m_bRatio)
        {
            RatioStats ratio;
            CaculateStrainRatioResult(p_region, ratio);
            // Only the first sum and the count are taken over, so the mean is real in ratio mode
            // while the three dS entries keep their initial values.
            region.dSum = ratio.dR1;
            region.nCount = ratio.nCount;
        }
        else
        {
            CaculateStrainResult(p_region, region, value_type);
        }
    }
    const int n = region.nCount;
    if (n > 0)
    {
        AddStrainFloat(region.dSum / n, kTextMean, unit);
        AddStrainFloat(region.dS1, kTextS1, unit);
        AddStrainFloat(region.dS2, kTextS2, unit);
        AddStrainFloat(region.dS3, kTextS3, unit);
    }

    int reliable = 0;
    int all = 0;
    if (p_region != nullptr)
        CalculateSTERLBIndex(p_region, reliable, all);
    if (all > 0)
        AddStrainFloat(double(reliable) * 100.0 / all, kReliable, kUnitPercent);

    if (info.m_bSecondRegion)
    {
        const UShape* p_second = info.m_pSecondShape;
        Stats ring;
        Stats second;
        if (info.m_bRatio)
        {
            // Only the ring's count: both means stay 0.
            if (p_second != nullptr)
            {
                RatioStats ratio;
                CaculateStrainRatioResult(p_second, ratio);
                ring.nCount = ratio.nCount;
            }
        }
        else
        {
            if (p_region != nullptr && p_second != nullptr)
                CalculateShellStrainResult(p_region, p_second, ring, value_type);
            if (p_second != nullptr)
                CaculateStrainResult(p_second, second, value_type);
        }
        // The test for ratio mode matters because the ring count can be positive there although no
        // ring sum was read; the mean then goes out as 0.
        const double ring_mean = (!info.m_bRatio && ring.nCount > 0) ? ring.dSum / ring.nCount : 0.0;
        const double second_mean = second.nCount > 0 ? second.dSum / second.nCount : 0.0;
        if (ring.nCount > 0)
        {
            AddStrainFloat(ring_mean, kTextRingMean, unit);
            AddStrainFloat(ring.dS1, kTextRingS1, unit);
            AddStrainFloat(ring.dS2, kTextRingS2, unit);
            AddStrainFloat(ring.dS3, kTextRingS3, unit);
        }
        // In ratio mode nothing fills this count, so the second group is left out.
        if (second.nCount > 0)
        {
            AddStrainFloat(second_mean, kTextSecondMean, unit);
            AddStrainFloat(second.dS1, kTextSecondS1, unit);
            AddStrainFloat(second.dS2, kTextSecondS2, unit);
            AddStrainFloat(second.dS3, kTextSecondS3, unit);
        }
        if (p_second != nullptr)
        {
            int reliable2 = 0;
            int all2 = 0;
            CalculateSTERLBIndex(p_second, reliable2, all2);
            if (all2 > 0)
                AddStrainFloat(double(reliable2) * 100.0 / all2, kRingReliable, kUnitPercent);
            if (all2 != all)
                AddStrainFloat(double(reliable2 - reliable) * 100.0 / (all2 - all), kReliableDiff, kUnitPercent);
        }
    }

    CheckInvalidValueForRLBIndex();

    // Diameter and depth go together, and only for a region that is a non-empty ellipse.
    if (CanCalcRoundDiam() && NonEmptyEllipse(p_region) != nullptr)
    {
        AddRoundDiam(p_region);
        AddRoundDepth(p_region);
    }
}

// Without a shape or an image interface the statistics stay as the caller set them up, which the
// callers see as an empty region. A missing shape is tested first, so the interface is then not
// asked for.
void UStrainResultCalculator::CaculateStrainResult(const UShape* p_shape, Stats& stats, int value_type)
{
    UMeasImgInterface* p_img = p_shape != nullptr ? GetImgInterface() : nullptr;
    if (p_img == nullptr)
        return;
    const int32_t page = GetPageNoOfRuler();
    p_img->CalculateEIResult(p_shape, &GetImgId(), &GetBoundRect(), stats.dSum, stats.nCount, stats.anHist, page,
                             stats.dS1, stats.dS2, stats.dS3, value_type);
}

// Both shapes are required; otherwise the statistics are left untouched.
void UStrainResultCalculator::CalculateShellStrainResult(const UShape* p_inner, const UShape* p_outer, Stats& stats,
                                                         int value_type)
{
    UMeasImgInterface* p_img = p_inner != nullptr && p_outer != nullptr ? GetImgInterface() : nullptr;
    if (p_img == nullptr)
        return;
    const int32_t page = GetPageNoOfRuler();
    p_img->CalculateShellEIResult(p_inner, p_outer, &GetImgId(), &GetBoundRect(), stats.dSum, stats.nCount,
                                  stats.anHist, page, stats.dS1, stats.dS2, stats.dS3, value_type);
}

// The shape is passed on unchecked, so callers test it for null first, as both fill methods do.
void UStrainResultCalculator::CaculateStrainRatioResult(const UShape* p_shape, RatioStats& stats)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const int32_t page = GetPageNoOfRuler();
    p_img->CalculateEIRatioResult(p_shape, &GetImgId(), &GetBoundRect(), page, stats.dR1, stats.dR2, stats.dR3,
                                  stats.nCount);
}

// The same precondition holds here: a non-null shape. Without an interface both counts keep the
// caller's zeros, and no percentage follows.
void UStrainResultCalculator::CalculateSTERLBIndex(const UShape* p_shape, int& n_reliable, int& n_all)
{
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const int32_t page = GetPageNoOfRuler();
    p_img->CalculateSTERLBResult(p_shape, &GetImgId(), &GetBoundRect(), page, n_reliable, n_all);
}

// The image interface turns the record's page number into the one used for the calculations;
// without an interface the stored number is returned as it is.
int32_t UStrainResultCalculator::GetPageNoOfRuler()
{
    UMeasImgInterface* p_img = GetImgInterface();
    return p_img != nullptr ? p_img->GetPageNo(GetImgId(), m_nPageNo) : m_nPageNo;
}

// The caller owns the array and must release it with delete[].
float* UStrainResultCalculator::GetValuesForHist(float v0, float v1, float v2, float v3)
{
    return new float[4]{v0, v1, v2, v3};
}

// Either of these two meanings is enough to switch the whole set; kTextSecondMean alone does not.
bool UStrainResultCalculator::IsCalcAppElasTextResult() const
{
    return CheckResultType(kTextMean) || CheckResultType(kTextRingMean);
}

void UStrainResultCalculator::CheckInvalidValueForRLBIndex()
{
    // A missing interface counts as an image without a quality map, so the placeholders are added
    // in that case too.
    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img != nullptr && p_img->IsSWEIQualityMapImage(GetImgId()))
        return;
    // Outside a quality-map image the reliability index is not available:
    // the placeholder follows any computed value.
    for (int32_t meaning : std::array<int32_t, 3>{kReliable, kRingReliable, kReliableDiff})
        AddStrainFloat(-1.0, meaning, kUnitPercent);
}
