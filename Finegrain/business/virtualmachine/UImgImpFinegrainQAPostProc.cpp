/*
 * Measures vessel density, the density ratio of two regions and vessel distance on one frame of
 * the super-resolution image. A measurement loads its frame into mResult, lets Bind ready the
 * plug-in and send it the current parameters, turns the drawn points into a list of float values,
 * and has the plug-in compute from them. The resulting record goes into mpMiddleResult under the
 * frame and kRoiName, where the getters find it. The helpers that read values work on whichever
 * frame mResult holds, so a frame must be loaded before them.
 */
#include "UImgImpFinegrainQAPostProc.h"

#include "UEllipse.h"
#include "UErose.h"
#include "UException.h"
#include "UFillLines.h"
#include "UFinegrainAnalysisDll.h"
#include "UFinegrainQAMiddleResultMem.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"
#include "ULine.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {
constexpr const char* kLogger = "Finegrain.qa";

using zuf_fill::FillLines;
using zuf_fill::WalkFillLines;

// The ellipse of four sorted points: one axis from the leftmost to the
// rightmost point, the other between the two middle ones.
void SetEllipseOf(UEllipse& ellipse, const std::vector<UPoint>& p)
{
    ellipse.SetEllipse(p[0], p[3], p[1], p[2]);
}

// Its pixels: those whose centres lie in it.
FillLines EllipseLinesOf(const std::vector<UPoint>& p)
{
    // Takes the points in the same order as SetEllipseOf, so the pixels and the area describe one
    // ellipse. Callers must have checked that there are at least four points.
    return zuf_fill::EllipseCentreLines(p[0], p[3], p[1], p[2]);
}

// A trace's pixels: those whose centres lie in the polygon of its points,
// in the order they were drawn (sorted, a hand's outline would fold into a
// zigzag).
FillLines TraceLinesOf(const std::vector<UPoint>& points)
{
    return zuf_fill::PolygonCentreLines(points.data(), points.size());
}

// The rasterised points of a line as (x, y) pairs.
std::vector<UPoint> LinePoints(const UPoint& from, const UPoint& to)
{
    ULine line(from, to);
    std::int16_t* xy = nullptr;
    int count = 0;
    line.GetPoints(xy, count);
    std::vector<UPoint> out;
    // A negative count cast to size_t would ask for a huge reserve, so it is raised to 0 first;
    // the loop below then does not run.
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
    // Copies the bits, not the number: 1.0f becomes 1065353216 (0x3F800000), not 1. A reader has
    // to copy the bits back into a float to get the area with its fraction.
    std::memcpy(&word, &value, sizeof(word));
    return word;
}
} // namespace

// Both pointers are kept without ownership and read again by later calls, so they must outlive
// this object. The plug-in is not created here but by the first Bind.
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
    // Four bytes per value, multiplied in 64 bits so that large images do not overflow. The size
    // checks above keep this divisor from being zero.
    const std::uint64_t frameBytes = std::uint64_t(mpVMInfo->SRCDSCWidth) * std::uint64_t(mpVMInfo->SRCDSCHeight) * 4u;
    const std::uint64_t held = mpVMInfo->SRCDSCResultSize / frameBytes;
    // The division drops a frame that is not complete: with 1024 x 1024 values a frame takes
    // 4194304 bytes, so a buffer of 10000000 bytes holds 2 frames, even if nTotalImageFrames says
    // 5.
    return std::int32_t(std::min<std::uint64_t>(held, mpVMInfo->nTotalImageFrames));
}

bool UImgImpFinegrainQAPostProc::LoadFrame(std::int32_t frame)
{
    // FrameCount is 0 without an image, so this check also refuses every frame then, and mpVMInfo
    // can be used below without a null test.
    if (frame < 0 || frame >= FrameCount()) {
        USysLog::Instance()->Warn(kLogger, UStrLogItem("UImgImpFinegrainQAPostProc, frame %d is outside the loop of %d "
                                                       "frames",
                                                       frame, FrameCount()));
        return false;
    }
    const std::int32_t w = mpVMInfo->SRCDSCWidth, h = mpVMInfo->SRCDSCHeight;
    const std::size_t values = std::size_t(w) * std::size_t(h);
    if (!mResult.LoadFrame(w, h, mpVMInfo->pSRCDSCResult + std::size_t(frame) * values))
        return false;
    // The frame number changes after the plane has been loaded, so a failed load leaves the old
    // number in place.
    mnCurFrame = frame;
    return true;
}

bool UImgImpFinegrainQAPostProc::SetCurFrame(std::int32_t frame)
{
    // True means that the plane was replaced. False covers both a frame that is already current
    // and one that cannot be loaded. The measurements call LoadFrame directly, so they reload even
    // the current frame.
    if (frame == mnCurFrame)
        return false;
    return LoadFrame(frame);
}

float UImgImpFinegrainQAPostProc::GetMMPerPixel() const
{
    if (mpVMInfo == nullptr || mpVMInfo->ZoomScaleAfterDSC == 0.0f)
        return 0.0f;
    // A sample gap of 0.012 mm at zoom 2 gives 0.006 mm per pixel. The 0 returned above for an
    // unknown scale makes every line length 0 as well.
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
    // The sign is tested before the cast, because -1 as a size_t would be a huge index. With three
    // levels, 0 to 2 are valid; another level falls back to a smoothing value of 0 and a warning.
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

// Creates the plug-in wrapper on first use and keeps it afterwards. The parameters are sent on
// every call, so a change in the pack reaches the next measurement without a call to
// UpdateAlgmParams. The answer tells whether the plug-in has an algorithm object to work with.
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
    // Unlike Bind, this creates nothing: before the first measurement there is no plug-in to
    // update, and Bind will send the parameters when it makes one.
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
        // Left to right, with ties broken by the smaller y, so the order does not depend on how
        // the points were drawn. The circle points (10,5), (5,10), (0,5), (5,0) become (0,5),
        // (5,0), (5,10), (10,5): first and last span the horizontal axis, the middle two the
        // vertical one.
        return a.GetX() != b.GetX() ? a.GetX() < b.GetX() : a.GetY() < b.GetY();
    });
    return sorted;
}

// Image coordinates are shifted by the plane's origin and then looked up row by row: with origin
// (100,50) and width 200, the point (103,52) reads index 3 + 200 * 2 = 403. Outside the plane the
// value is 0, so a line that leaves the image keeps its number of samples.
float UImgImpFinegrainQAPostProc::ValueAt(std::int16_t x, std::int16_t y) const
{
    const std::int16_t dx = std::int16_t(x - mResult.Origin().GetX());
    const std::int16_t dy = std::int16_t(y - mResult.Origin().GetY());
    const float* plane = mResult.Plane0();
    if (plane == nullptr || dx < 0 || dy < 0 || dx >= mResult.Width() || dy >= mResult.Height())
        return 0.0f;
    return plane[std::size_t(dx) + std::size_t(mResult.Width()) * std::size_t(dy)];
}

std::vector<float> UImgImpFinegrainQAPostProc::ValuesAt(const std::vector<UPoint>& pixels) const
{
    std::vector<float> values;
    values.reserve(pixels.size());
    for (const UPoint& p : pixels)
        values.push_back(ValueAt(p.GetX(), p.GetY()));
    return values;
}

void UImgImpFinegrainQAPostProc::RegionFillLines(std::int32_t kind, const std::vector<UPoint>& given,
                                                 const std::vector<UPoint>& givenExclusion,
                                                 std::vector<std::int16_t>& lines, std::vector<std::int16_t>& excluded,
                                                 float& area) const
{
    // The outputs are emptied first, so too few points leave no lines and an area of 0. The
    // exclusion is merely turned into lines here; leaving its pixels out is up to WalkFillLines in
    // the callers. The area is that of the whole region, without the exclusion taken off.
    lines.clear();
    excluded.clear();
    area = 0.0f;
    if (kind == kEllipse || kind == kCircle) {
        if (given.size() < 4)
            return;
        // The sorting matters: SetEllipseOf and EllipseLinesOf take the axis ends by index. A
        // circle needs no case of its own, being the ellipse of its four points.
        const std::vector<UPoint> region = Sorted(given.data(), std::int32_t(given.size()));
        UEllipse ellipse;
        SetEllipseOf(ellipse, region);
        if (givenExclusion.size() >= 4)
            excluded = EllipseLinesOf(Sorted(givenExclusion.data(), std::int32_t(givenExclusion.size())));
        lines = EllipseLinesOf(region);
        area = float(ellipse.Area());
        return;
    }
    if (kind == kTrace) {
        // The package lists a trace's area as its outline's, measured over
        // the same pixels.
        if (given.size() < 3)
            return;
        if (givenExclusion.size() >= 3)
            excluded = TraceLinesOf(givenExclusion);
        lines = TraceLinesOf(given);
        area = float(zuf_fill::PolygonArea(given.data(), given.size()));
        return;
    }
    UException::Assert("false", "\xb2\xbb\xd6\xa7\xb3\xd6\xb5\xc4ROI\xc0\xe0\xd0\xcd", __FILE__, __LINE__);
}

void UImgImpFinegrainQAPostProc::CollectRegionPixels(std::int32_t kind, const std::vector<UPoint>& region,
                                                     const std::vector<UPoint>& exclusion, std::vector<UPoint>& pixels,
                                                     float& area) const
{
    FillLines lines, excluded;
    RegionFillLines(kind, region, exclusion, lines, excluded, area);
    pixels.clear();
    // Room for the whole region; excluded pixels just leave some of it unused.
    pixels.reserve(std::size_t(zuf_fill::LinePixelCount(lines)));
    WalkFillLines(lines, excluded, [&](int from, int to, std::int16_t y) {
        // Both ends of a run belong to it. The plane is not consulted, so pixels outside the image
        // are listed too, unlike in CollectRegionValues.
        for (int x = from; x <= to; ++x)
            pixels.emplace_back(std::int16_t(x), y);
    });
}

// Gathers the region's values and, through `all`, the number of its pixels inside and outside the
// plane. Callers compare that number with the size of the returned list to scale the area: 250
// values out of 1000 pixels mean that a quarter of the region lies in the image.
std::vector<float> UImgImpFinegrainQAPostProc::CollectRegionValues(std::int32_t kind, const std::vector<UPoint>& region,
                                                                   const std::vector<UPoint>& exclusion, float& area,
                                                                   std::uint64_t* all) const
{
    FillLines lines, excluded;
    RegionFillLines(kind, region, exclusion, lines, excluded, area);
    std::vector<float> values;
    values.reserve(std::size_t(zuf_fill::LinePixelCount(lines)));
    // Whole runs of a row at a time. A pixel outside the plane has no value
    // to count: a region reaching past the image is measured over its
    // pixels inside it.
    const float* plane = mResult.Plane0();
    const int ox = mResult.Origin().GetX(), oy = mResult.Origin().GetY();
    std::uint64_t pixels = 0;
    WalkFillLines(lines, excluded, [&](int from, int to, std::int16_t y) {
        // Counted before the plane is looked at, so rows outside it are included. A run from 3 to
        // 7 counts as 5 pixels.
        pixels += std::uint64_t(to - from + 1);
        // Row and column are 16-bit differences as in ValueAt, so both methods agree on which
        // pixels lie inside.
        const int row = std::int16_t(y - oy);
        if (plane == nullptr || row < 0 || row >= mResult.Height())
            return;
        for (int x = from; x <= to;) {
            const int column = std::int16_t(x - ox);
            if (column < 0 || column >= mResult.Width()) {
                ++x;
                continue;
            }
            // The run inside the plane from here on, as long as the 16-bit
            // column keeps counting up with x.
            const int last = std::min({to, x + (mResult.Width() - 1 - column), x + (INT16_MAX - column)});
            // Example with origin 0 and width 200, for a run from -3 to 250: x steps over -3 to -1
            // one by one, then last is 199 and 200 values are copied at once; from 200 on, x again
            // steps to the end and adds nothing.
            const float* at = plane + std::size_t(row) * std::size_t(mResult.Width()) + std::size_t(column);
            values.insert(values.end(), at, at + (last - x + 1));
            x = last + 1;
        }
    });
    if (all != nullptr)
        *all = pixels;
    return values;
}

// The path's length in whole pixels, as UErose measures it. It serves twice, as the number of
// sampling steps in SampleLineProfile and as the length in LineLengthMm, so the spacing of the
// samples and the length given to the plug-in stay in agreement.
std::uint16_t UImgImpFinegrainQAPostProc::PathWholePixels(const std::vector<UPoint>& path)
{
    // At least 1, so an empty path still gives a valid capacity, and at most what UErose can hold.
    const std::size_t capacity = std::clamp<std::size_t>(path.size(), 1, UErose::kMaxPoints);
    UErose trace(std::int16_t(capacity), 100);
    for (const UPoint& q : path)
        trace.AddPoint(nullptr, q.GetX(), q.GetY());
    return trace.Perimeter();
}

// Returns steps + 1 points at equal distances along the path, both ends included. For (0,0),
// (3,4), (3,10) the distances are 0, 5 and 11; with 11 steps, sample 8 lies at distance 8, halfway
// through the second segment, which gives (3,7).
std::vector<UPoint> UImgImpFinegrainQAPostProc::PathSamples(const std::vector<UPoint>& path, int steps)
{
    std::vector<UPoint> samples;
    if (path.empty())
        return samples;
    // Where each point lies along the path.
    std::vector<double> along(path.size(), 0.0);
    for (std::size_t i = 1; i < path.size(); ++i)
        along[i] = along[i - 1] + std::hypot(double(path[i].GetX() - path[i - 1].GetX()),
                                             double(path[i].GetY() - path[i - 1].GetY()));
    const double total = along.back();
    // A path whose points all coincide has no length to divide, and without steps there is no
    // spacing; either way the first point is the single sample.
    if (steps <= 0 || !(total > 0.0))
        return {path.front()};
    samples.reserve(std::size_t(steps) + 1);
    std::size_t segment = 1;
    for (int k = 0; k <= steps; ++k) {
        const double at = total * double(k) / double(steps);
        // The distance grows with k, so the segment index moves forward and never has to start
        // over. The size test stops it at the last segment, even if rounding puts the distance
        // slightly past the end.
        while (segment + 1 < path.size() && along[segment] < at)
            ++segment;
        const double length = along[segment] - along[segment - 1];
        // Two equal neighbouring points make a segment of length 0; taking its end avoids a
        // division by zero.
        const double t = length > 0.0 ? std::clamp((at - along[segment - 1]) / length, 0.0, 1.0) : 1.0;
        const UPoint& a = path[segment - 1];
        const UPoint& b = path[segment];
        samples.emplace_back(std::int16_t(std::lround(a.GetX() + t * (b.GetX() - a.GetX()))),
                             std::int16_t(std::lround(a.GetY() + t * (b.GetY() - a.GetY()))));
    }
    return samples;
}

// The number of points selects the shape: two are a straight line, four a band averaged across its
// width, more a traced path. The first two use the sorted points `p`, the path uses `given` in
// drawing order.
std::vector<float> UImgImpFinegrainQAPostProc::SampleLineProfile(const std::vector<UPoint>& given,
                                                                 const std::vector<UPoint>& p) const
{
    if (p.size() < 2)
        UException::Assert("inputPt.size() >= 2", "", __FILE__, __LINE__);
    std::vector<float> profile;
    if (p.size() == 2) {
        profile = ValuesAt(LinePoints(p[0], p[1]));
    } else if (p.size() == 4) {
        // Sorted, p[0] and p[1] are the left end of the band and p[2] and p[3] the right end, so
        // the long sides run from p[0] to p[2] and from p[1] to p[3]. For (0,0), (0,4), (10,0),
        // (10,4) these are the rows y = 0 and y = 4.
        const std::vector<UPoint> a = LinePoints(p[0], p[2]), b = LinePoints(p[1], p[3]);
        // The two sides can rasterise to different numbers of points; the shorter one sets the
        // length, so that a[i] and b[i] both exist.
        const std::size_t n = std::min(a.size(), b.size());
        profile.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            // One profile value is the mean along the line joining the two sides. Pixels outside
            // the image enter that mean as 0.
            const std::vector<float> across = ValuesAt(LinePoints(a[i], b[i]));
            float sum = 0.0f;
            for (float v : across)
                sum += v;
            profile.push_back(across.empty() ? 0.0f : sum / float(across.size()));
        }
    } else {
        // A traced path: the plug-in takes its samples as equal steps along
        // the length it is given, so the path is sampled at one-pixel steps
        // of its own length, in the order it was drawn (the points of a
        // hand's trace lie pixels apart, a diagonal step is longer than a
        // straight one, and sorting would fold a path that turns back).
        profile = ValuesAt(PathSamples(given, PathWholePixels(given)));
    }
    return profile;
}

std::pair<float, float> UImgImpFinegrainQAPostProc::ToMillimetres(const UPoint& p) const
{
    const float s = GetMMPerPixel();
    // Measured from the image centre: at 0.01 mm per pixel and width 200, x = 150 gives 1.5 - 1.0
    // = 0.5 mm. The shift cancels out in a length.
    return {float(p.GetX()) * s - float(mResult.Width()) * s / 2.0f,
            float(p.GetY()) * s - float(mResult.Height()) * s / 2.0f};
}

float UImgImpFinegrainQAPostProc::LineLengthMm(const std::vector<UPoint>& given, const std::vector<UPoint>& p) const
{
    std::vector<UPoint> ends;
    if (p.size() == 2) {
        ends = p;
    } else if (p.size() == 4) {
        // A band is as long as the line between the middles of its two ends, the direction its
        // profile runs in. For (0,0), (0,4), (10,0), (10,4) that is (0,2) to (10,2), 10 pixels.
        // The middles are whole pixels, as the halves are cut off.
        ends = {UPoint(std::int16_t((p[0].GetX() + p[1].GetX()) / 2), std::int16_t((p[0].GetY() + p[1].GetY()) / 2)),
                UPoint(std::int16_t((p[2].GetX() + p[3].GetX()) / 2), std::int16_t((p[2].GetY() + p[3].GetY()) / 2))};
    } else {
        return float(PathWholePixels(given)) * GetMMPerPixel();
    }
    const auto [x0, y0] = ToMillimetres(ends.front());
    const auto [x1, y1] = ToMillimetres(ends.back());
    return (std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)));
}

// A deep copy, because the plug-in keeps its own record while the result memory frees the one it
// is given; sharing arrays would free them twice. A missing or empty array stays null with count 0
// in the copy, thanks to the zero initialisation.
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
            // Each slot gets an object even where the source has none, so the curve indexes keep
            // their meaning and fitCurves[j] can be dereferenced. A reader must still test
            // fitCurve itself for null.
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
    // The frame is checked before Bind, so a request without a usable image does not create the
    // plug-in.
    if (points == nullptr || !LoadFrame(frame) || !Bind())
        return false;
    float area = 0.0f;
    std::uint64_t all = 0;
    const std::vector<float> values =
        CollectRegionValues(kind, std::vector<UPoint>(points, points + std::max(count, 0)), {}, area, &all);
    auto* record = new VesselDensityResult{};
    record->nReserved = FloatWord(zuf_fill::ShareOfArea(area, values.size(), all));
    // A region entirely outside the image has no values; the plug-in is then not asked, and a
    // record with zero results is stored all the same. True therefore means that a record was
    // stored.
    if (!values.empty())
        mpAlgm->CalcVesselDensity(record, values);
    // Ownership passes to the memory here. The record of an earlier measurement on this frame is
    // freed, so pointers to it must not be kept.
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
    const std::vector<UPoint> r1(first, first + std::max(firstCount, 0));
    const std::vector<UPoint> r2(second, second + std::max(secondCount, 0));
    std::vector<float> valuesA, valuesB;
    if (method == kNested || method == kNestedToo) {
        // The outer region reaches further left and further right.
        const std::vector<UPoint> s1 = Sorted(first, firstCount), s2 = Sorted(second, secondCount);
        // The comparison is strict on both sides: a first region from x = 10 to 80 is outer to a
        // second from 20 to 60. If they share a left or right edge, the second is taken as the
        // outer one.
        const bool firstOuter = !s1.empty() && !s2.empty() && s1.front().GetX() < s2.front().GetX() &&
                                s1.back().GetX() > s2.back().GetX();
        const std::vector<UPoint>& outer = firstOuter ? r1 : r2;
        const std::vector<UPoint>& inner = firstOuter ? r2 : r1;
        float outerArea = 0.0f, innerArea = 0.0f;
        std::uint64_t ringAll = 0, innerAll = 0;
        // The A values come from the ring, the outer region with the inner one left out, and the B
        // values from the inner region, whichever was drawn first.
        valuesA = CollectRegionValues(kind, outer, inner, outerArea, &ringAll);
        valuesB = CollectRegionValues(kind, inner, {}, innerArea, &innerAll);
        // A region reaching past the image has its area times the share of
        // its pixels inside; the ring, the two areas' difference times the
        // share of its own pixels inside.
        result.nReservedA = FloatWord(zuf_fill::ShareOfArea(outerArea - innerArea, valuesA.size(), ringAll));
        result.nReservedB = FloatWord(zuf_fill::ShareOfArea(innerArea, valuesB.size(), innerAll));
    } else if (method == kSeparate) {
        float areaA = 0.0f, areaB = 0.0f;
        std::uint64_t allA = 0, allB = 0;
        // Separate regions keep the order in which they were given: A is the first, B the second.
        valuesA = CollectRegionValues(kind, r1, {}, areaA, &allA);
        valuesB = CollectRegionValues(kind, r2, {}, areaB, &allB);
        result.nReservedA = FloatWord(zuf_fill::ShareOfArea(areaA, valuesA.size(), allA));
        result.nReservedB = FloatWord(zuf_fill::ShareOfArea(areaB, valuesB.size(), allB));
    } else {
        UException::Assert("false", "\xb2\xbb\xd6\xa7\xb3\xd6\xb5\xc4\xc4\xa3\xca\xbd", __FILE__, __LINE__);
    }
    // One region with values is enough to ask the plug-in, so either list may be empty there. With
    // both empty, the ratio fields stay zero.
    if (!valuesA.empty() || !valuesB.empty())
        mpAlgm->CalcVesselDensityRatio(&result, valuesA, valuesB);
    mpMiddleResult->SetVesselDensityRatioResult(frame, kRoiName, new VesselDensityRatioResult(result));
    return true;
}

bool UImgImpFinegrainQAPostProc::InPlane(const UPoint& p) const
{
    return p.GetX() >= 0 && p.GetY() >= 0 && p.GetX() < mResult.Width() && p.GetY() < mResult.Height();
}

void UImgImpFinegrainQAPostProc::NoteDistanceOutcome(const std::string& problem)
{
    mstrDistanceProblem = problem;
    // Counts successes as well as failures, so two measurements in a row with the same text can
    // still be told apart. An empty text means that the distance was measured.
    ++mnDistanceSerial;
    if (!problem.empty())
        USysLog::Instance()->Warn(kLogger, UStrLogItem("UImgImpFinegrainQAPostProc, vessel distance not measured: %s",
                                                       problem.c_str()));
}

// Finds the reason for a failed measurement; the first test that matches wins, so the order runs
// from the position of the line through its values to the plug-in's own error. A fit with a
// positive maximum width has no problem and gives an empty text.
std::string UImgImpFinegrainQAPostProc::DistanceProblem(const std::vector<UPoint>& given,
                                                        const std::vector<float>& profile, float lengthMm, bool fitted,
                                                        const FinegrainVesselDistanceResult& record) const
{
    if (fitted && record.nMaxFwh > 0)
        return std::string();
    // Both conditions are needed: a line can have all its points outside and still cross the
    // image, and then its profile holds values other than 0.
    if (std::none_of(given.begin(), given.end(), [&](const UPoint& p) { return InPlane(p); }) &&
        std::all_of(profile.begin(), profile.end(), [](float v) { return v == 0.0f; }))
        return "The line lies outside the super-resolution image.";
    // This also protects the code below, since minmax_element on an empty profile would give
    // iterators that must not be dereferenced.
    if (profile.size() < 2 || !(lengthMm > 0.0f))
        return "The line is too short to measure.";
    // The plug-in reads the values below the intensity threshold as 0.
    const float floor = mpParamPack != nullptr ? mpParamPack->ThreforIntensityDis : 0.0f;
    const auto [low, high] = std::minmax_element(profile.begin(), profile.end());
    // An all-zero profile is let through here and reported as all alike further down. With a
    // threshold of 10, a highest value of 8 ends here.
    if (*high > 0.0f && *high < floor)
        return "The values along the line all lie below the analysis's intensity threshold.";
    // The comparison uses the values as the plug-in sees them: with a threshold of 10, a range
    // from 4 to 12 becomes 0 to 12 and still has contrast, while 12 to 12 has none.
    const float lowest = *low < floor ? 0.0f : *low, highest = *high < floor ? 0.0f : *high;
    if (highest - lowest <= 0.0f)
        return "The values along the line are all alike: there is no vessel to measure.";
    const std::string error = mpAlgm != nullptr ? mpAlgm->GetLastErrorInfo() : std::string();
    const auto endsWith = [&](const char* tail) {
        // The length is tested first, because size() - n would wrap around for a shorter text.
        // These checks depend on the exact ending of the plug-in's messages; with other wording
        // the general answer at the end is given.
        const std::size_t n = std::strlen(tail);
        return error.size() >= n && error.compare(error.size() - n, n, tail) == 0;
    };
    if (endsWith(": Moving Average fail."))
        return "The line is too short for the smoothing level.";
    if (endsWith(": line length is too long."))
        return "The line is too long to measure.";
    return "No vessel was found along the line.";
}

bool UImgImpFinegrainQAPostProc::ProcessForVessleDistance(std::int32_t frame, const UPoint* points, std::int32_t count)
{
    if (points == nullptr)
        return false;
    if (!LoadFrame(frame)) {
        NoteDistanceOutcome("The frame shown lies outside the frames of the analysis.");
        return false;
    }
    if (!Bind()) {
        NoteDistanceOutcome("The vessel analysis plug-in is not loaded.");
        return false;
    }
    const std::vector<UPoint> given(points, points + std::max(count, 0));
    // Both orders are kept: lines and bands need the sorted points, a traced path the drawn ones.
    const std::vector<UPoint> sorted = Sorted(points, count);
    const std::vector<float> profile = SampleLineProfile(given, sorted);
    const float length = LineLengthMm(given, sorted);
    FinegrainVesselDistanceResult* owned = nullptr;
    const bool fitted = mpAlgm->CalcVesselDistance(&owned, length, profile);
    if (owned == nullptr) {
        NoteDistanceOutcome("The vessel analysis plug-in gave no result.");
        return false;
    }
    // Stored even when the fit failed, and the method still returns true; whether the widths can
    // be used is told by the outcome noted next.
    mpMiddleResult->SetVesselDistanceResult(frame, kRoiName, CopyVesselDistanceResult(*owned));
    NoteDistanceOutcome(DistanceProblem(given, profile, length, fitted, *owned));
    return true;
}

// Asks the plug-in whether the profile is long enough to smooth, with the same length and samples
// as a measurement. It loads no frame, stores no record and notes no outcome. The values come from
// the plane loaded last, and without a plane they all read as 0.
bool UImgImpFinegrainQAPostProc::ProcessForVessleDistanceSmooth(const UPoint* points, std::int32_t count)
{
    if (points == nullptr || !Bind())
        return false;
    const std::vector<UPoint> given(points, points + std::max(count, 0));
    const std::vector<UPoint> sorted = Sorted(points, count);
    return mpAlgm->CheckSmoothable(LineLengthMm(given, sorted), SampleLineProfile(given, sorted));
}

VesselDensityResult* UImgImpFinegrainQAPostProc::GetVesselDensityResult(std::int32_t frame) const
{
    // The record stays owned by the memory, and the result is null for a frame not yet measured.
    // Measuring the frame again replaces the record, so fetch it anew afterwards.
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
