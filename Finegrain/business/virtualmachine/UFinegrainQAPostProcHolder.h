#pragma once

#include "IFinegrainAnalysis.h"
#include "UPoint.h"

#include <cstdint>
#include <memory>

class UFinegrainVelmoraParamPack;
class UImgImpFinegrainQAPostProc;
struct UFinegrainVMInfo;

// The process-wide holder of the quality-analysis post-processor: at most
// one, from entering quality analysis until leaving it. Every forwarder
// answers false, 0 or null while none is held.
class UFinegrainQAPostProcHolder {
public:
    static UFinegrainQAPostProcHolder* GetInstance();

    ~UFinegrainQAPostProcHolder();
    UFinegrainQAPostProcHolder(const UFinegrainQAPostProcHolder&) = delete;
    UFinegrainQAPostProcHolder& operator=(const UFinegrainQAPostProcHolder&) = delete;

    // Destroys a post-processor already held (its plug-in and results with
    // it) before holding the new one.
    UImgImpFinegrainQAPostProc* Create(UFinegrainVelmoraParamPack* pack, UFinegrainVMInfo* info);
    void DestroyPostProc();
    bool HasPostProc() const { return mpPostProc != nullptr; }
    UImgImpFinegrainQAPostProc* GetPostProc() const { return mpPostProc.get(); }

    bool SetCurFrame(std::int32_t frame);
    float GetMMPerPixel() const;
    // Sends the analysis parameters again (after a smoothing change).
    bool UpdateAlgmParams();
    bool ProcessForVessleDensity(std::int32_t frame, std::int32_t kind, const UPoint* points, std::int32_t count);
    bool ProcessForVessleDensityRatio(std::int32_t frame, std::int32_t method, std::int32_t kind, const UPoint* first,
                                      std::int32_t firstCount, const UPoint* second, std::int32_t secondCount);
    bool ProcessForVessleDistance(std::int32_t frame, const UPoint* points, std::int32_t count);
    bool ProcessForVessleDistanceSmooth(const UPoint* points, std::int32_t count);
    VesselDensityResult* GetVesselDensityResult(std::int32_t frame) const;
    VesselDensityRatioResult* GetVesselDensityRatioResult(std::int32_t frame) const;
    FinegrainVesselDistanceResult* GetVesselDistanceResult(std::int32_t frame) const;

private:
    UFinegrainQAPostProcHolder();

    std::unique_ptr<UImgImpFinegrainQAPostProc> mpPostProc;
};
