#pragma once

#include "FinegrainQAResult.h"
#include "IFinegrainAnalysis.h"
#include "UPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UFinegrainAnalysisDll;
class UFinegrainQAMiddleResultMem;
class UFinegrainVelmoraParamPack;
struct UFinegrainVMInfo;

// The vessel quality analysis of the loop's frames: loads a frame's plane of
// analysis values, turns the package's lines and regions into the
// plug-in's input (the values along a line with its length in millimetres,
// the values inside a region with its area), calls the plug-in and keeps
// every result per frame in the middle-result memory. Requests for a frame
// outside the loop, with a null point list, or while the plug-in is
// missing answer false and store nothing.
class UImgImpFinegrainQAPostProc {
public:
    static constexpr const char* kRoiName = "roi_name";
    enum RegionKind { kEllipse = 0, kCircle = 1, kTrace = 2 };
    enum RatioMethod { kNested = 0, kNestedToo = 1, kSeparate = 2 };

    UImgImpFinegrainQAPostProc(UFinegrainVelmoraParamPack* pack, UFinegrainVMInfo* info);
    virtual ~UImgImpFinegrainQAPostProc();

    UImgImpFinegrainQAPostProc(const UImgImpFinegrainQAPostProc&) = delete;
    UImgImpFinegrainQAPostProc& operator=(const UImgImpFinegrainQAPostProc&) = delete;

    // True when another frame of the loop was loaded; false for the current
    // frame and for one outside the loop (nothing changes).
    bool SetCurFrame(std::int32_t frame);
    std::int32_t GetCurFrame() const { return mnCurFrame; }
    float GetMMPerPixel() const;
    // Sends the pack's analysis parameters, when the plug-in is bound.
    bool UpdateAlgmParams();

    bool ProcessForVessleDensity(std::int32_t frame, std::int32_t kind, const UPoint* points, std::int32_t count);
    bool ProcessForVessleDensityRatio(std::int32_t frame, std::int32_t method, std::int32_t kind, const UPoint* first,
                                      std::int32_t firstCount, const UPoint* second, std::int32_t secondCount);
    bool ProcessForVessleDistance(std::int32_t frame, const UPoint* points, std::int32_t count);
    // The plug-in's smoothing check on the plane loaded last.
    bool ProcessForVessleDistanceSmooth(const UPoint* points, std::int32_t count);

    // Why the last distance analysis measured no vessel width, in words for
    // the user; empty when it measured one. The serial counts the analyses,
    // so that a reader tells a new outcome from one it has seen.
    const std::string& GetDistanceProblem() const { return mstrDistanceProblem; }
    std::uint32_t GetDistanceSerial() const { return mnDistanceSerial; }

    // The record stored for the frame (owned by the middle-result memory), or
    // null.
    VesselDensityResult* GetVesselDensityResult(std::int32_t frame) const;
    VesselDensityRatioResult* GetVesselDensityRatioResult(std::int32_t frame) const;
    FinegrainVesselDistanceResult* GetVesselDistanceResult(std::int32_t frame) const;

    // The steps, public for the tests that compare them with a reference.
    // Region pixels (those whose centres lie in its shape), without those of
    // the exclusion region; `area` is the region's own area. An ellipse or
    // circle is that of its four points sorted (one axis from the leftmost
    // to the rightmost, the other between the middle two), a trace the
    // polygon of its points in the order given.
    void CollectRegionPixels(std::int32_t kind, const std::vector<UPoint>& region, const std::vector<UPoint>& exclusion,
                             std::vector<UPoint>& pixels, float& area) const;
    // The values at those pixels that lie inside the plane, in the same
    // order, read a row's run at a time; `all` (when given) takes the
    // number of the region's pixels, inside the plane or not.
    std::vector<float> CollectRegionValues(std::int32_t kind, const std::vector<UPoint>& region,
                                           const std::vector<UPoint>& exclusion, float& area,
                                           std::uint64_t* all = nullptr) const;
    // `given` in the request's order, `sorted` its sorted copy. Two points
    // are a line, four the band between two lines; any other number a path
    // in its given order.
    std::vector<float> SampleLineProfile(const std::vector<UPoint>& given, const std::vector<UPoint>& sorted) const;
    float LineLengthMm(const std::vector<UPoint>& given, const std::vector<UPoint>& sorted) const;
    // The length of a path of line segments in whole pixels, as the shape
    // library measures an outline.
    static std::uint16_t PathWholePixels(const std::vector<UPoint>& path);
    // The pixels at `steps` equal steps along the path from its first point
    // to its last (steps + 1 of them), in order.
    static std::vector<UPoint> PathSamples(const std::vector<UPoint>& path, int steps);
    float ValueAt(std::int16_t x, std::int16_t y) const;
    static std::vector<UPoint> Sorted(const UPoint* points, std::int32_t count);
    // The parameters as sent to the plug-in.
    FinegrainQAParams AlgmParams() const;
    const FinegrainQAResult& GetResultImage() const { return mResult; }
    // Deep copy with arrays made by new[]; freed by the middle-result memory.
    static FinegrainVesselDistanceResult* CopyVesselDistanceResult(const FinegrainVesselDistanceResult& source);

private:
    // The number of frames whose analysis values the description holds.
    std::int32_t FrameCount() const;
    bool LoadFrame(std::int32_t frame);
    void RegionFillLines(std::int32_t kind, const std::vector<UPoint>& given, const std::vector<UPoint>& givenExclusion,
                         std::vector<std::int16_t>& lines, std::vector<std::int16_t>& excluded, float& area) const;
    // Binds the plug-in when not yet bound and sends the parameters; false
    // when the plug-in or its object is missing.
    bool Bind();
    std::vector<float> ValuesAt(const std::vector<UPoint>& pixels) const;
    std::pair<float, float> ToMillimetres(const UPoint& p) const;
    bool InPlane(const UPoint& p) const;
    // Notes (and logs) the outcome of a distance analysis.
    void NoteDistanceOutcome(const std::string& problem);
    // The problem of an analysis that reached the plug-in: the line's place,
    // its profile, the plug-in's answer and its record.
    std::string DistanceProblem(const std::vector<UPoint>& given, const std::vector<float>& profile, float lengthMm,
                                bool fitted, const FinegrainVesselDistanceResult& record) const;

    std::unique_ptr<UFinegrainAnalysisDll> mpAlgm;
    UFinegrainVelmoraParamPack* mpParamPack;
    UFinegrainVMInfo* mpVMInfo;
    std::int32_t mnCurFrame = -1;
    FinegrainQAResult mResult;
    std::unique_ptr<UFinegrainQAMiddleResultMem> mpMiddleResult;
    std::string mstrDistanceProblem;
    std::uint32_t mnDistanceSerial = 0;
};
