#include "UImgImpFinegrainQAPostProc.h"

#include "UEllipse.h"
#include "UErose.h"
#include "UException.h"
#include "UFinegrainAnalysisDll.h"
#include "UFinegrainQAMiddleResultMem.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"
#include "ULine.h"
#include "USpline.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr const char* kLogger = "Finegrain.qa";

// Fill lines as (x begin, x end, y) triples, copied out of a shape.
using FillLines = std::vector<std::int16_t>;

FillLines TakeFillLines(UShape& shape)
{
    std::int16_t* lines = nullptr;
    int count = 0;
    shape.GetFillLine(lines, count);
    FillLines out;
    if (lines != nullptr && count > 0)
        out.assign(lines, lines + (count / 3) * 3);
    shape.ClearFillLine();
    return out;
}

bool InFillLines(const FillLines& lines, std::int16_t x, std::int16_t y)
{
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3)
        if (lines[i + 2] == y && lines[i] <= x && x <= lines[i + 1])
            return true;
    return false;
}

void WalkFillLines(const FillLines& lines, const FillLines& exclusion, std::vector<UPoint>& pixels)
{
    for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
        const std::int16_t y = lines[i + 2];
        for (int x = lines[i]; x <= lines[i + 1]; ++x)
            if (!InFillLines(exclusion, std::int16_t(x), y))
                pixels.emplace_back(std::int16_t(x), y);
    }
}

// The ellipse of four sorted points: one axis from the leftmost to the
// rightmost point, the other between the two middle ones.
void SetEllipseOf(UEllipse& ellipse, const std::vector<UPoint>& p)
{
    ellipse.SetEllipse(p[0], p[3], p[1], p[2]);
}

std::unique_ptr<USpline> SplineOf(const std::vector<UPoint>& points)
{
    auto spline = std::make_unique<USpline>(int(points.size()), true);
    for (const UPoint& p : points)
        spline->AddVetex(p);
    return spline;
}

// The rasterised points of a line as (x, y) pairs.
std::vector<UPoint> LinePoints(const UPoint& from, const UPoint& to)
{
    ULine line(from, to);
    std::int16_t* xy = nullptr;
    int count = 0;
    line.GetPoints(xy, count);
    std::vector<UPoint> out;
    out.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        out.emplace_back(xy[2 * i], xy[2 * i + 1]);
    return out;
}

// The record's second and fourth words are 32-bit integers that carry a
// float32 area.
std::int32_t FloatWord(float value)
{
    std::int32_t word = 0;
    static_assert(sizeof(word) == sizeof(value));
    std::memcpy(&word, &value, sizeof(word));
    return word;
}
} // namespace

UImgImpFinegrainQAPostProc::UImgImpFinegrainQAPostProc(UFinegrainVelmoraParamPack* pack, UFinegrainVMInfo* info)
    : mpParamPack(pack), mpVMInfo(info), mpMiddleResult(std::make_unique<UFinegrainQAMiddleResultMem>())
{
}

UImgImpFinegrainQAPostProc::~UImgImpFinegrainQAPostProc()
{
    // The plug-in goes first (its records die with it), then the stored
    // results, then the planes.
    mpAlgm.reset();
    mpMiddleResult.reset();
    mResult.FreeBuffer();
}

std::int32_t UImgImpFinegrainQAPostProc::FrameCount() const
{
    if (mpVMInfo == nullptr || mpVMInfo->pSRCDSCResult == nullptr || mpVMInfo->SRCDSCWidth <= 0 ||
        mpVMInfo->SRCDSCHeight <= 0)
        return 0;
    const std::uint64_t frameBytes = std::uint64_t(mpVMInfo->SRCDSCWidth) * std::uint64_t(mpVMInfo->SRCDSCHeight) * 4u;
    const std::uint64_t held = mpVMInfo->SRCDSCResultSize / frameBytes;
    return std::int32_t(std::min<std::uint64_t>(held, mpVMInfo->nTotalImageFrames));
}

bool UImgImpFinegrainQAPostProc::LoadFrame(std::int32_t frame)
{
    if (frame < 0 || frame >= FrameCount()) {
        USysLog::Instance()->Warn(kLogger, UStrLogItem("UImgImpFinegrainQAPostProc, frame %d is outside the loop of %d "
                                                       "frames",
                                                       frame, FrameCount()));
        return false;
    }
    const std::int32_t w = mpVMInfo->SRCDSCWidth, h = mpVMInfo->SRCDSCHeight;
    if (!mResult.UpdateBuffer(w, h))
        return false;
    const std::size_t values = std::size_t(w) * std::size_t(h);
    std::memcpy(mResult.channels.Plane0(), mpVMInfo->pSRCDSCResult + std::size_t(frame) * values, values * 4u);
    mnCurFrame = frame;
    return true;
}

bool UImgImpFinegrainQAPostProc::SetCurFrame(std::int32_t frame)
{
    if (frame == mnCurFrame)
        return false;
    return LoadFrame(frame);
}

float UImgImpFinegrainQAPostProc::GetMMPerPixel() const
{
    if (mpVMInfo == nullptr || mpVMInfo->ZoomScaleAfterDSC == 0.0f)
        return 0.0f;
    return mpVMInfo->SampPointGap / mpVMInfo->ZoomScaleAfterDSC;
}

FinegrainQAParams UImgImpFinegrainQAPostProc::AlgmParams() const
{
    FinegrainQAParams params{};
    if (mpParamPack == nullptr)
        return params;
    const UFinegrainVelmoraParamPack& pack = *mpParamPack;
    params.Threforpks = pack.Threforpks;
    params.ThreforpksControl = pack.ThreforpksControl;
    const std::int32_t level = pack.CurSmoothLeve;
    if (level >= 0 && std::size_t(level) < pack.SmoothValueArray.size()) {
        params.SmoothValue = pack.SmoothValueArray[std::size_t(level)];
    } else {
        params.SmoothValue = 0;
        USysLog::Instance()->Warn(kLogger, UStrLogItem("UImgImpFinegrainQAPostProc, smoothing level %d is not one of "
                                                       "the %zu levels: no smoothing",
                                                       level, pack.SmoothValueArray.size()));
    }
    params.ThreforIntensityDis = pack.ThreforIntensityDis;
    params.ThreforIntensityVD = pack.ThreforIntensityVD;
    return params;
}

bool UImgImpFinegrainQAPostProc::Bind()
{
    if (mpAlgm == nullptr)
        mpAlgm = std::make_unique<UFinegrainAnalysisDll>();
    const FinegrainQAParams params = AlgmParams();
    mpAlgm->SetParams(&params);
    return mpAlgm->HasAlgmObj();
}

bool UImgImpFinegrainQAPostProc::UpdateAlgmParams()
{
    if (mpAlgm == nullptr)
        return false;
    const FinegrainQAParams params = AlgmParams();
    mpAlgm->SetParams(&params);
    return mpAlgm->HasAlgmObj();
}

std::vector<UPoint> UImgImpFinegrainQAPostProc::Sorted(const UPoint* points, std::int32_t count)
{
    std::vector<UPoint> sorted;
    if (points != nullptr && count > 0)
        sorted.assign(points, points + count);
    std::sort(sorted.begin(), sorted.end(), [](const UPoint& a, const UPoint& b) {
        return a.GetX() != b.GetX() ? a.GetX() < b.GetX() : a.GetY() < b.GetY();
    });
    return sorted;
}

float UImgImpFinegrainQAPostProc::ValueAt(std::int16_t x, std::int16_t y) const
{
    const std::int16_t dx = std::int16_t(x - mResult.origin.GetX());
    const std::int16_t dy = std::int16_t(y - mResult.origin.GetY());
    const float* plane = mResult.channels.Plane0();
    if (plane == nullptr || dx < 0 || dy < 0 || dx >= mResult.width || dy >= mResult.height)
        return 0.0f;
    return plane[std::size_t(dx) + std::size_t(mResult.width) * std::size_t(dy)];
}

std::vector<float> UImgImpFinegrainQAPostProc::ValuesAt(const std::vector<UPoint>& pixels) const
{
    std::vector<float> values;
    values.reserve(pixels.size());
    for (const UPoint& p : pixels)
        values.push_back(ValueAt(p.GetX(), p.GetY()));
    return values;
}

void UImgImpFinegrainQAPostProc::CollectRegionPixels(std::int32_t kind, const std::vector<UPoint>& region,
                                                     const std::vector<UPoint>& exclusion, std::vector<UPoint>& pixels,
                                                     float& area) const
{
    pixels.clear();
    area = 0.0f;
    if (kind == kEllipse || kind == kCircle) {
        if (region.size() < 4)
            return;
        UEllipse ellipse;
        SetEllipseOf(ellipse, region);
        FillLines excluded;
        if (exclusion.size() >= 4) {
            UEllipse inner;
            SetEllipseOf(inner, exclusion);
            excluded = TakeFillLines(inner);
        }
        WalkFillLines(TakeFillLines(ellipse), excluded, pixels);
        area = float(ellipse.Area());
        return;
    }
    if (kind == kTrace) {
        if (region.size() < 4)
            return;
        std::unique_ptr<USpline> spline = SplineOf(region);
        FillLines excluded;
        if (!exclusion.empty())
            excluded = TakeFillLines(*SplineOf(exclusion));
        WalkFillLines(TakeFillLines(*spline), excluded, pixels);
        area = float(spline->GetArea());
        return;
    }
    UException::Assert("false", "\xb2\xbb\xd6\xa7\xb3\xd6\xb5\xc4ROI\xc0\xe0\xd0\xcd", __FILE__, __LINE__);
}

std::vector<float> UImgImpFinegrainQAPostProc::SampleLineProfile(const std::vector<UPoint>& p) const
{
    if (p.size() < 2)
        UException::Assert("inputPt.size() >= 2", "", __FILE__, __LINE__);
    std::vector<float> profile;
    if (p.size() == 2) {
        profile = ValuesAt(LinePoints(p[0], p[1]));
    } else if (p.size() == 4) {
        const std::vector<UPoint> a = LinePoints(p[0], p[2]), b = LinePoints(p[1], p[3]);
        const std::size_t n = std::min(a.size(), b.size());
        profile.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::vector<float> across = ValuesAt(LinePoints(a[i], b[i]));
            float sum = 0.0f;
            for (float v : across)
                sum += v;
            profile.push_back(across.empty() ? 0.0f : sum / float(across.size()));
        }
    } else {
        profile = ValuesAt(p);
    }
    return profile;
}

std::pair<float, float> UImgImpFinegrainQAPostProc::ToMillimetres(const UPoint& p) const
{
    const float s = GetMMPerPixel();
    return {float(p.GetX()) * s - float(mResult.width) * s / 2.0f,
            float(p.GetY()) * s - float(mResult.height) * s / 2.0f};
}

float UImgImpFinegrainQAPostProc::LineLengthMm(const std::vector<UPoint>& given, const std::vector<UPoint>& p) const
{
    std::vector<UPoint> ends;
    if (p.size() == 2) {
        ends = p;
    } else if (p.size() == 4) {
        ends = {UPoint(std::int16_t((p[0].GetX() + p[1].GetX()) / 2), std::int16_t((p[0].GetY() + p[1].GetY()) / 2)),
                UPoint(std::int16_t((p[2].GetX() + p[3].GetX()) / 2), std::int16_t((p[2].GetY() + p[3].GetY()) / 2))};
    } else {
        const std::size_t capacity = std::clamp<std::size_t>(given.size(), 1, UErose::kMaxPoints);
        UErose trace(std::int16_t(capacity), 100);
        for (const UPoint& q : given)
            trace.AddPoint(nullptr, q.GetX(), q.GetY());
        return float(trace.Perimeter()) * GetMMPerPixel();
    }
    const auto [x0, y0] = ToMillimetres(ends.front());
    const auto [x1, y1] = ToMillimetres(ends.back());
    return (std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
}

FinegrainVesselDistanceResult* UImgImpFinegrainQAPostProc::CopyVesselDistanceResult(
    const FinegrainVesselDistanceResult& source)
{
    auto* copy = new FinegrainVesselDistanceResult{};
    copy->nMaxFwh = source.nMaxFwh;
    copy->nMaxFwhPeakIndex = source.nMaxFwhPeakIndex;
    copy->nMaxFwhCurveIndex = source.nMaxFwhCurveIndex;
    copy->nMinFwh = source.nMinFwh;
    copy->nMinFwhPeakIndex = source.nMinFwhPeakIndex;
    copy->nMinFwhCurveIndex = source.nMinFwhCurveIndex;
    copy->nAvgFwh = source.nAvgFwh;
    if (source.srcOrSmoothCurve != nullptr && source.srcOrSmoothCurveNum > 0) {
        copy->srcOrSmoothCurveNum = source.srcOrSmoothCurveNum;
        copy->srcOrSmoothCurve = new float[std::size_t(source.srcOrSmoothCurveNum)];
        std::copy_n(source.srcOrSmoothCurve, source.srcOrSmoothCurveNum, copy->srcOrSmoothCurve);
    }
    if (source.fitCurves != nullptr && source.fitCurvesNum > 0) {
        copy->fitCurvesNum = source.fitCurvesNum;
        copy->fitCurves = new FinegrainQAFitCurve*[std::size_t(source.fitCurvesNum)];
        for (std::int32_t j = 0; j < source.fitCurvesNum; ++j) {
            auto* curve = new FinegrainQAFitCurve{};
            const FinegrainQAFitCurve* from = source.fitCurves[j];
            if (from != nullptr && from->fitCurve != nullptr && from->fitCurvePointsNum > 0) {
                curve->fitCurvePointsNum = from->fitCurvePointsNum;
                curve->fitCurve = new float[std::size_t(from->fitCurvePointsNum)];
                std::copy_n(from->fitCurve, from->fitCurvePointsNum, curve->fitCurve);
            }
            copy->fitCurves[j] = curve;
        }
    }
    return copy;
}

bool UImgImpFinegrainQAPostProc::ProcessForVessleDensity(std::int32_t frame, std::int32_t kind, const UPoint* points,
                                                        std::int32_t count)
{
    if (points == nullptr || !LoadFrame(frame) || !Bind())
        return false;
    std::vector<UPoint> pixels;
    float area = 0.0f;
    CollectRegionPixels(kind, Sorted(points, count), {}, pixels, area);
    const std::vector<float> values = ValuesAt(pixels);
    auto* record = new VesselDensityResult{};
    record->nReserved = FloatWord(area);
    if (!values.empty())
        mpAlgm->CalcVesselDensity(record, values);
    mpMiddleResult->SetVesselDensityResult(frame, kRoiName, record);
    return true;
}

bool UImgImpFinegrainQAPostProc::ProcessForVessleDensityRatio(std::int32_t frame, std::int32_t method,
                                                             std::int32_t kind, const UPoint* first,
                                                             std::int32_t firstCount, const UPoint* second,
                                                             std::int32_t secondCount)
{
    if (first == nullptr || second == nullptr || !LoadFrame(frame) || !Bind())
        return false;
    VesselDensityRatioResult result{};
    const std::vector<UPoint> r1 = Sorted(first, firstCount), r2 = Sorted(second, secondCount);
    std::vector<UPoint> a, b;
    if (method == kNested || method == kNestedToo) {
        const bool firstOuter = !r1.empty() && !r2.empty() && r1.front().GetX() < r2.front().GetX() &&
                                r1.back().GetX() > r2.back().GetX();
        const std::vector<UPoint>& outer = firstOuter ? r1 : r2;
        const std::vector<UPoint>& inner = firstOuter ? r2 : r1;
        float outerArea = 0.0f, innerArea = 0.0f;
        CollectRegionPixels(kind, outer, inner, a, outerArea);
        CollectRegionPixels(kind, inner, {}, b, innerArea);
        result.nReservedA = FloatWord(outerArea - innerArea);
        result.nReservedB = FloatWord(innerArea);
    } else if (method == kSeparate) {
        float areaA = 0.0f, areaB = 0.0f;
        CollectRegionPixels(kind, r1, {}, a, areaA);
        CollectRegionPixels(kind, r2, {}, b, areaB);
        result.nReservedA = FloatWord(areaA);
        result.nReservedB = FloatWord(areaB);
    } else {
        UException::Assert("false", "\xb2\xbb\xd6\xa7\xb3\xd6\xb5\xc4\xc4\xa3\xca\xbd", __FILE__, __LINE__);
    }
    const std::vector<float> valuesA = ValuesAt(a), valuesB = ValuesAt(b);
    if (!valuesA.empty() || !valuesB.empty())
        mpAlgm->CalcVesselDensityRatio(&result, valuesA, valuesB);
    mpMiddleResult->SetVesselDensityRatioResult(frame, kRoiName, new VesselDensityRatioResult(result));
    return true;
}

bool UImgImpFinegrainQAPostProc::ProcessForVessleDistance(std::int32_t frame, const UPoint* points, std::int32_t count)
{
    if (points == nullptr || !LoadFrame(frame) || !Bind())
        return false;
    const std::vector<UPoint> given(points, points + std::max(count, 0));
    const std::vector<UPoint> sorted = Sorted(points, count);
    const std::vector<float> profile = SampleLineProfile(sorted);
    const float length = LineLengthMm(given, sorted);
    FinegrainVesselDistanceResult* owned = nullptr;
    mpAlgm->CalcVesselDistance(&owned, length, profile);
    if (owned == nullptr)
        return false;
    mpMiddleResult->SetVesselDistanceResult(frame, kRoiName, CopyVesselDistanceResult(*owned));
    return true;
}

bool UImgImpFinegrainQAPostProc::ProcessForVessleDistanceSmooth(const UPoint* points, std::int32_t count)
{
    if (points == nullptr || !Bind())
        return false;
    const std::vector<UPoint> given(points, points + std::max(count, 0));
    const std::vector<UPoint> sorted = Sorted(points, count);
    return mpAlgm->CheckSmoothable(LineLengthMm(given, sorted), SampleLineProfile(sorted));
}

VesselDensityResult* UImgImpFinegrainQAPostProc::GetVesselDensityResult(std::int32_t frame) const
{
    return mpMiddleResult->GetVesselDensityResult(frame, kRoiName);
}

VesselDensityRatioResult* UImgImpFinegrainQAPostProc::GetVesselDensityRatioResult(std::int32_t frame) const
{
    return mpMiddleResult->GetVesselDensityRatioResult(frame, kRoiName);
}

FinegrainVesselDistanceResult* UImgImpFinegrainQAPostProc::GetVesselDistanceResult(std::int32_t frame) const
{
    return mpMiddleResult->GetVesselDistanceResult(frame, kRoiName);
}
