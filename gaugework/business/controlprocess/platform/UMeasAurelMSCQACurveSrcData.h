#pragma once

// The curve source data the vessel quality analysis publishes: the sampled
// profile, its fitted curves and where their extremes lie.

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class GAUGEWORK_EXPORT UMeasAurelMSCQACurveSrcData
{
public:
    UMeasAurelMSCQACurveSrcData() = default;
    UMeasAurelMSCQACurveSrcData(const UMeasAurelMSCQACurveSrcData&) = default;
    UMeasAurelMSCQACurveSrcData(UMeasAurelMSCQACurveSrcData&&) noexcept = default;
    UMeasAurelMSCQACurveSrcData& operator=(const UMeasAurelMSCQACurveSrcData&) = default;
    UMeasAurelMSCQACurveSrcData& operator=(UMeasAurelMSCQACurveSrcData&&) noexcept = default;
    ~UMeasAurelMSCQACurveSrcData() = default;

    std::vector<float> m_vecProfile;
    std::vector<std::vector<float>> m_vecFitCurves;
    int32_t m_nMaxIndex = -1;
    int32_t m_nMaxCurve = -1;
    int32_t m_nMinIndex = -1;
    int32_t m_nMinCurve = -1;
    int32_t m_nSampleCount = 0;
    int32_t m_nChannel = 0;
    bool m_bVisible = false;
    int32_t m_nReserved = 0;
    bool m_bValid = false;
};
