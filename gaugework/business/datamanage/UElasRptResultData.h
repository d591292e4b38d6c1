#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// One sample row of an elastography report (LST, LSM, TSM, STQ, STEQ):
// depth and sizes in cm, diameter in mm, E and G in kPa, Cs in m/s. A plain
// value: copies copy every field.
class GAUGEWORK_EXPORT UElasRptResultData
{
public:
    UElasRptResultData() = default;
    UElasRptResultData(const UElasRptResultData& other) = default;
    UElasRptResultData& operator=(const UElasRptResultData& other) = default;

    // The report type (ElasReportDataType).
    int32_t m_nCategory = -1;
    // The sample: the stored data number, or the sequence index of an LSM or
    // TSM sample.
    int32_t m_nDataNo = 0;
    float m_fDepth = 0.0f;
    float m_fDiameter = 0.0f;
    float m_fEValue = 0.0f;
    float m_fCsValue = 0.0f;
    bool m_bHQE = false;
    // The sample takes part in the statistics.
    bool m_bCalc = false;
    float m_fRLBIndex = -1.0f;
    float m_fAttenuation = 0.0f;
    // -1 when no G was measured.
    float m_fGValue = -1.0f;
    float m_fSize2 = 0.0f;
    float m_fSize1 = 0.0f;
    bool m_bRowValid = false;
};
