#pragma once

#include "USRCMeasImgInterface.h"

// The program's answers to the measurement package's super-resolution
// questions, installed in the platform's adapter (which owns it): every
// operation goes to the analysis manager, which answers from the loop or
// hands the request to the quality analysis. Image identifiers are not read.
class USRCMeasImgInterfaceImpAdapter : public USRCMeasImgInterface {
public:
    explicit USRCMeasImgInterfaceImpAdapter(UMeasImgInterfaceImpAdapter* adapter);
    ~USRCMeasImgInterfaceImpAdapter() override;

    // One identifier for the whole run, made at the first call.
    UGUID GetMasterImgGUID() override;
    int CineCurrentPos(const UGUID& img) override;
    float GetMMPerPixel() const override;
    bool ProcessForVessleDistance(const UGUID& img, uint32_t frame, const UPoint* points, uint32_t count) override;
    bool ProcessForVessleDistanceSmooth(const UGUID& img, const UPoint* points, uint32_t count) override;
    bool ProcessForVessleDensity(const UGUID& img, uint32_t frame, uint32_t kind, const UPoint* points,
                                 uint32_t count) override;
    bool ProcessForVessleDensityRatio(const UGUID& img, uint32_t frame, uint32_t kind, uint32_t method,
                                      const UPoint* first, uint32_t firstCount, const UPoint* second,
                                      uint32_t secondCount) override;
    bool GetVesselDistanceResult(const UGUID& img, uint32_t frame, uint32_t& maxFwh, uint32_t& maxFwhPeak,
                                 int& maxFwhCurve, uint32_t& minFwh, uint32_t& minFwhPeak, int& minFwhCurve,
                                 uint32_t& avgFwh, std::tuple<float*, int>& curve,
                                 std::vector<std::tuple<float*, int>>& fitCurves) override;
    bool GetVesselDensityResult(const UGUID& img, uint32_t frame, float& density, float& second) override;
    bool GetVesselDensityRatioResult(const UGUID& img, uint32_t frame, float& densityA, float& reservedA,
                                     float& densityB, float& reservedB, float& ratio) override;
    bool IsFramePosInPlayRange() override;
};
