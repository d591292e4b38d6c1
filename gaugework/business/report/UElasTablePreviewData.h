#pragma once

#include "UElasRptTableData.h"
#include "UElasStatisRptData.h"

#include <cstdint>
#include <vector>

// The elastography tables a report previews: the shear-wave quantification
// lesions (STQ and STEQ, one row per lesion) and the LSM table with its
// statistics.
class UElasTablePreviewData
{
public:
    struct LesionRow
    {
        int32_t nKey = 0;
        UElasRptTableData table;
        UElasStatisRptData statis;
    };

    std::vector<LesionRow> m_vecSTQLesions;
    std::vector<LesionRow> m_vecSTEQLesions;
    UElasRptTableData m_LSMTable;
    UElasStatisRptData m_LSMStatis;
};
