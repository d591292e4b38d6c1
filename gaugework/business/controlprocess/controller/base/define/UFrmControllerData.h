#pragma once

#include "GaugeworkExport.h"
#include "UMeasResultGroup.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class UFrmRulerData;

// One controller as a frame file keeps it; the ruler records belong to it.
class GAUGEWORK_EXPORT UFrmControllerData
{
public:
    UFrmControllerData();
    ~UFrmControllerData();
    UFrmControllerData(const UFrmControllerData&) = delete;
    UFrmControllerData& operator=(const UFrmControllerData&) = delete;

    // Moves the item's result in the group and, when that succeeded, in the
    // record's own result list (when the index lies inside it and the id is
    // there); the answer is the group's.
    bool AdjustResultIndex(int32_t n_item_id, int32_t n_index);

    int32_t m_nVersion = 5;
    int32_t m_nMeasId = 0;
    int32_t m_nChannel = 0;
    std::vector<UFrmRulerData*> m_vecRuler;
    UMeasResultGroup m_resultGroup;
    int16_t m_nResultWinX = -1;
    int16_t m_nResultWinY = -1;
    int32_t m_nDataHandleType = 3;
    float m_fROIWidth = 0.0f;
    bool m_bVFDiamOp = false;
    std::vector<int32_t> m_vecResultList;
    float m_fShellThick = 0.0f;
    bool m_bShadow = false;
    std::string m_strGuid;
    int32_t m_nRootControllerType = 1000;
    std::string m_strExtendInfo;
    int32_t m_nKeenPFResultDisplay = 0;
    std::unordered_map<int32_t, std::vector<float>> m_mapFloatSeg;
};
