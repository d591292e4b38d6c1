#pragma once

#include "IFinegrainAnalysis.h"

#include <string>

// The analysis object behind GetAlgmObj. It keeps its parameters, its last
// error text and its current distance result; everything it hands out is
// allocated and freed here.
class UFinegrainAnalysis : public IFinegrainAnalysis
{
public:
    UFinegrainAnalysis() = default;
    ~UFinegrainAnalysis() override;
    UFinegrainAnalysis(const UFinegrainAnalysis&) = delete;
    UFinegrainAnalysis& operator=(const UFinegrainAnalysis&) = delete;

    void SetParams(const FinegrainQAParams* params) override;
    bool CalcVesselDistance(FinegrainVesselDistanceResult** result, float lineLengthMm, const float* samples,
                            int32_t count) override;
    bool CheckSmoothable(float lineLengthMm, const float* samples, int32_t count) override;
    bool CalcVesselDensity(VesselDensityResult* result, const float* values, int32_t count) override;
    bool CalcVesselDensityRatio(VesselDensityRatioResult* result, const float* valuesA, int32_t countA,
                                const float* valuesB, int32_t countB) override;
    const char* GetLastErrorInfo() override;
    void Release() override;

    // The longest line analysed: the working curve has one point per
    // micrometre, so this bounds its memory.
    static constexpr float kMaxLineLengthMm = 1000.0f;

private:
    // The parameters in force; before any SetParams the all-zero record.
    FinegrainQAParams Params() const;
    void SetError(const char* suffix);
    // Checks the samples and the line length; sets the error text on failure.
    bool CheckProfileInput(float lineLengthMm, const float* samples, int32_t count);
    static void FreeResult(FinegrainVesselDistanceResult* result);

    FinegrainQAParams* m_params = nullptr;
    std::string m_lastError;
    FinegrainVesselDistanceResult* m_result = nullptr;
};
