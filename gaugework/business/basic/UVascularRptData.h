#pragma once

// Report records of the quantitative vascular measurements: intima-media
// thickness profiles (QIMT) and arterial stiffness profiles (QAS), each a
// value array with its mean, standard deviation and region length.

#include "UQualifierTypes.h"

#include <cstdint>
#include <vector>

struct UQIMTReportMeasItem
{
    // The side: the qualifier's Loc value.
    int32_t m_nSide = QUAL_LOC_UNDEF;
    std::vector<float> m_vArray;
    float m_fMean = 0.0f;
    float m_fSD = 0.0f;
    float m_fROILength = 0.0f;
};

struct UQASReportMeasItem
{
    // True when all four items of the set were found.
    bool m_bComplete = false;
    // A deleted value stays in place as -1.
    std::vector<float> m_vQASArray;
    float m_fMean = 0.0f;
    float m_fSD = 0.0f;
    float m_fROILength = 0.0f;
    // Bit n set: value n was edited by the user.
    int32_t m_nEditMask = 0;
};
