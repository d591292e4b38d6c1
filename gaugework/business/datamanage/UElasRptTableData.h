#pragma once

#include "GaugeworkExport.h"
#include "UElasRptResultData.h"

#include <cstdint>
#include <vector>

// Which of the four values of a sample a report table shows.
enum ElasRptDisplayType : int32_t
{
    ELAS_RPT_DISPLAY_MEAN = 1,
    ELAS_RPT_DISPLAY_MAX = 2,
    ELAS_RPT_DISPLAY_MIN = 3,
    ELAS_RPT_DISPLAY_SD = 4
};

// A table of elastography sample rows with how it is shown. On the way from
// the image side to the store m_nLesion carries the attenuation parameter
// multiplied by 10000.
class GAUGEWORK_EXPORT UElasRptTableData
{
public:
    UElasRptTableData() = default;
    UElasRptTableData(const UElasRptTableData& other) = default;
    UElasRptTableData& operator=(const UElasRptTableData& other) = default;

    bool HasValue() const { return !m_vResults.empty(); }

    int32_t m_eRptType = -1;
    int32_t m_nDisplayType = ELAS_RPT_DISPLAY_MEAN;
    bool m_bCsAvailable = false;
    bool m_bHasG = false;
    std::vector<UElasRptResultData> m_vResults;
    int32_t m_nLesion = -1;
    // 1 selects the label "(dB/m)".
    int32_t m_nAttenuationMode = 1;
};
