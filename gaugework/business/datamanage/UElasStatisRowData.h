#pragma once

#include <cstdint>
#include <string>

// What an elastography statistics row is computed over.
enum ElasStatisDataType : int32_t
{
    ELAS_STATIS_NONE = -1,
    ELAS_STATIS_E = 0,
    ELAS_STATIS_CS = 1,
    ELAS_STATIS_G = 2,
    ELAS_STATIS_ATTENUATION = 3
};

// One statistics row of an elastography report: every number -1 until
// computed, the type unset and the name empty.
struct UElasStatisRowData
{
    int32_t m_eDataType = ELAS_STATIS_NONE;
    std::string m_strName;
    float m_fMedian = -1.0f;
    float m_fIQR = -1.0f;
    float m_fIQRMedian = -1.0f;
    float m_fMean = -1.0f;
    float m_fSD = -1.0f;
    // Standard deviation over mean, in percent.
    float m_fCV = -1.0f;
};
