#pragma once

#include <cstdint>

// One row of the colour-perfusion export view of a working database: the
// values of one index and type with their units, and the three flags of the
// qualifier it was read under.
struct UCPPExportData
{
    int32_t m_nIndex = 0;
    int32_t m_nType = 3;
    float m_fValue1 = 0.0F;
    int32_t m_nUnit1 = 0;
    float m_fValue2 = 0.0F;
    int32_t m_nUnit2 = 0;
    float m_fValue3 = 0.0F;
    int32_t m_nUnit3 = 0;
    int32_t m_nInt1 = 0;
    int32_t m_nInt2 = 0;
    float m_fValue4 = 0.0F;
    int32_t m_nFlag1 = 0;
    uint8_t m_nFlag2 = 0;
    uint8_t m_nFlag3 = 0;
};
