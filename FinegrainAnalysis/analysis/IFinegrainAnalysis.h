#pragma once

// The boundary of the vessel analysis plug-in: the records it exchanges with
// the program and the interface of its analysis object. The program loads
// the plug-in by path and obtains objects from GetAlgmObj; the layouts below
// are binding on both sides.

#include <cstddef>
#include <cstdint>

struct FinegrainQAParams
{
    float Threforpks;          // starting height threshold for peaks of the normalised curve
    float ThreforpksControl;   // minimum valley depth beside a peak, as a fraction of its height
    int32_t SmoothValue;       // moving-average window in input samples; 0 or less: none
    float ThreforIntensityDis; // distance samples below this are taken as 0
    float ThreforIntensityVD;  // value threshold of the vessel density
};
static_assert(sizeof(FinegrainQAParams) == 20);
static_assert(offsetof(FinegrainQAParams, Threforpks) == 0);
static_assert(offsetof(FinegrainQAParams, ThreforpksControl) == 4);
static_assert(offsetof(FinegrainQAParams, SmoothValue) == 8);
static_assert(offsetof(FinegrainQAParams, ThreforIntensityDis) == 12);
static_assert(offsetof(FinegrainQAParams, ThreforIntensityVD) == 16);

struct FinegrainQAFitCurve
{
    float* fitCurve;           // (x, y) pairs
    int32_t fitCurvePointsNum; // number of floats: twice the number of points
    uint8_t padding0[4];
};
static_assert(sizeof(FinegrainQAFitCurve) == 16);
static_assert(offsetof(FinegrainQAFitCurve, fitCurve) == 0);
static_assert(offsetof(FinegrainQAFitCurve, fitCurvePointsNum) == 8);

// Widths in micrometres; peak indices count micrometres from the line start.
struct FinegrainVesselDistanceResult
{
    int32_t nMaxFwh;
    int32_t nMaxFwhPeakIndex;
    int32_t nMaxFwhCurveIndex;
    int32_t nMinFwh;
    int32_t nMinFwhPeakIndex;
    int32_t nMinFwhCurveIndex;
    int32_t nAvgFwh;
    uint8_t padding0[4];
    float* srcOrSmoothCurve;     // the working curve as (x, y) pairs
    int32_t srcOrSmoothCurveNum; // number of floats
    uint8_t padding1[4];
    FinegrainQAFitCurve** fitCurves;
    int32_t fitCurvesNum;
    uint8_t padding2[4];
};
static_assert(sizeof(FinegrainVesselDistanceResult) == 64);
static_assert(offsetof(FinegrainVesselDistanceResult, nMaxFwh) == 0);
static_assert(offsetof(FinegrainVesselDistanceResult, nMaxFwhPeakIndex) == 4);
static_assert(offsetof(FinegrainVesselDistanceResult, nMaxFwhCurveIndex) == 8);
static_assert(offsetof(FinegrainVesselDistanceResult, nMinFwh) == 12);
static_assert(offsetof(FinegrainVesselDistanceResult, nMinFwhPeakIndex) == 16);
static_assert(offsetof(FinegrainVesselDistanceResult, nMinFwhCurveIndex) == 20);
static_assert(offsetof(FinegrainVesselDistanceResult, nAvgFwh) == 24);
static_assert(offsetof(FinegrainVesselDistanceResult, srcOrSmoothCurve) == 32);
static_assert(offsetof(FinegrainVesselDistanceResult, srcOrSmoothCurveNum) == 40);
static_assert(offsetof(FinegrainVesselDistanceResult, fitCurves) == 48);
static_assert(offsetof(FinegrainVesselDistanceResult, fitCurvesNum) == 56);

// Kept byte for byte in the program's result memory.
struct VesselDensityResult
{
    float fDensity; // percent, one decimal
    int32_t nReserved;
};
static_assert(sizeof(VesselDensityResult) == 8);
static_assert(offsetof(VesselDensityResult, fDensity) == 0);
static_assert(offsetof(VesselDensityResult, nReserved) == 4);

struct VesselDensityRatioResult
{
    float fDensityA;
    int32_t nReservedA;
    float fDensityB;
    int32_t nReservedB;
    float fRatio;
};
static_assert(sizeof(VesselDensityRatioResult) == 20);
static_assert(offsetof(VesselDensityRatioResult, fDensityA) == 0);
static_assert(offsetof(VesselDensityRatioResult, nReservedA) == 4);
static_assert(offsetof(VesselDensityRatioResult, fDensityB) == 8);
static_assert(offsetof(VesselDensityRatioResult, nReservedB) == 12);
static_assert(offsetof(VesselDensityRatioResult, fRatio) == 16);

// The program calls the object only through these slots, in this order.
class IFinegrainAnalysis
{
public:
    virtual ~IFinegrainAnalysis() {}
    virtual void SetParams(const FinegrainQAParams* params) = 0;
    // Distance analysis of `count` samples taken at equal steps along a line
    // of `lineLengthMm`. The result record stays owned by the object and valid
    // until the next call or Release.
    virtual bool CalcVesselDistance(FinegrainVesselDistanceResult** result, float lineLengthMm, const float* samples,
                                    int32_t count) = 0;
    virtual bool CheckSmoothable(float lineLengthMm, const float* samples, int32_t count) = 0;
    virtual bool CalcVesselDensity(VesselDensityResult* result, const float* values, int32_t count) = 0;
    virtual bool CalcVesselDensityRatio(VesselDensityRatioResult* result, const float* valuesA, int32_t countA,
                                        const float* valuesB, int32_t countB) = 0;
    virtual const char* GetLastErrorInfo() = 0;
    virtual void Release() = 0;
};

extern "C" {
using GetAlgmObjFunc = IFinegrainAnalysis* (*)();
}
