#pragma once

#include "GaugeworkExport.h"
#include "UElasStatisRowData.h"

#include <cstdint>
#include <vector>

// The statistics rows of one elastography report (or of one lesion).
class GAUGEWORK_EXPORT UElasStatisRptData
{
public:
    UElasStatisRptData() = default;
    UElasStatisRptData(const UElasStatisRptData& other) = default;
    UElasStatisRptData& operator=(const UElasStatisRptData& other) = default;
    ~UElasStatisRptData() = default;

    bool HasValue() const { return !m_vRows.empty(); }

    int32_t m_eRptType = -1;
    std::vector<UElasStatisRowData> m_vRows;
    // The record holds statistics.
    bool m_bValid = false;
    // The number and share of valid LST rows.
    int32_t m_nValidRowCount = 0;
    float m_fValidRowRatio = 0.0f;
    int32_t m_nLesion = -1;
};
