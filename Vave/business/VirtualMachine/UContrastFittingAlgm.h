#pragma once

#include "ContrastFitResult.h"

#include <cstdint>
#include <vector>

class UImgImpContrastAnalyseProc;

// Turns the raw time-intensity curve of a region into its fitted curve and
// its perfusion parameters.
//
// The fit is an adaptive smoothing: every sample is averaged with a raised-
// cosine kernel of 31 to 81 samples, the narrower the more the 81-sample
// window around it bends away from a straight line, so that the enhancement
// peak survives while the noise goes. The parameters are read off the fitted
// curve between the analysed start page and end page (the end page itself
// is not scanned): arrival where it first reaches the arrival threshold,
// the peak, the fall back to the threshold, the areas and slopes between.
// Times are in seconds (frame / frame rate), areas in intensity x seconds;
// a parameter that cannot be derived is -1.
class UContrastFittingAlgm
{
public:
    // Where each value lies in ContrastFitResult::fParams.
    enum Param : int32_t
    {
        PARAM_GOF = 0,
        // Index 1 and 15 to 18 are always 0.
        PARAM_HALF_FALL = 2,
        PARAM_AT = 3,
        PARAM_RT = 4,
        PARAM_FT = 5,
        PARAM_TTP = 6,
        PARAM_PI = 7,
        PARAM_MTT = 8,
        PARAM_WIAUC = 9,
        PARAM_WOAUC = 10,
        PARAM_AUC = 11,
        PARAM_AS = 12,
        PARAM_DS = 13,
        PARAM_SR = 14,
        PARAM_MEAN = 19,
    };

    static constexpr int32_t kKernelCount = 20;
    // The smoothing window: a sample and 40 on each side.
    static constexpr int32_t kWindow = 81;
    static constexpr int32_t kHalfWindow = 40;

    // The smoothing kernels: half-widths 15 to 40 on a logarithmic scale,
    // weights (1 - cos(k pi / h)) / 2 for k = 0 .. 2h with the centre 1,
    // normalised, each centred in a row of 81. Built once.
    struct Kernels
    {
        int32_t nHalf[kKernelCount];
        float fRow[kKernelCount][kWindow];
    };
    static const Kernels& GetKernels();

    // The process is not needed by the fit; it may be null.
    explicit UContrastFittingAlgm(UImgImpContrastAnalyseProc* proc);

    void SetArrivalThreshold(float threshold) { m_fArrivalThreshold = threshold; }
    float GetArrivalThreshold() const { return m_fArrivalThreshold; }

    // Smooths raw (n values) into result's fitted curve and, unless
    // noParams is non-zero, derives the parameters over start page .. end
    // page - 1. False, with nothing derived, for a null result, curve or
    // fitted curve, or no samples.
    bool Fit(ContrastFitResult* result, const float* raw, int32_t n, float frameRate, int32_t noParams,
             int32_t startPage, int32_t endPage);
    // The fitted curve alone; false as Fit.
    bool Smooth(ContrastFitResult* result, const float* raw, int32_t n);

    // The kernel number (0 .. 19) each sample of the last Smooth took.
    const std::vector<int8_t>& GetLastKernels() const { return m_Kernels; }

private:
    void DeriveParams(ContrastFitResult& result, int32_t n, float frameRate, int32_t startPage, int32_t endPage) const;

    // Not owned; the fit itself does not need it.
    [[maybe_unused]] UImgImpContrastAnalyseProc* m_pProc;
    float m_fArrivalThreshold = 3.0F;
    // The curve with its mirrored margins; kept between calls.
    std::vector<float> m_Extended;
    std::vector<int8_t> m_Kernels;
};
