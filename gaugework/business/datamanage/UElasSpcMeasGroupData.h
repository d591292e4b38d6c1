#pragma once

#include <cstdint>

// One shear-wave quantification sample as the image side hands it to the
// working database: where it belongs, its depth, its two sizes, the Mean,
// Max, Min and SD of E, Cs and G, and its HQE and calc flags.
struct UElasSpcMeasGroupData
{
    int32_t m_nCategory = -1;
    int32_t m_nModeType = -1;
    int32_t m_nDataNo = 0;
    int32_t m_nLesion = 0;
    // The G block (the fifth row of the sample) is present.
    bool m_bHasGBlock = false;
    // The Cs block (the fourth row of the sample) is present.
    bool m_bHasCsBlock = false;
    // Depth.
    float m_fValue = 0.0f;
    float m_aSize[2] = {};
    // Mean, Max, Min, SD of E, Cs and G.
    float m_aE[4] = {};
    float m_aCs[4] = {};
    float m_aG[4] = {};
    bool m_bHQE = false;
    bool m_bCalc = false;
};
