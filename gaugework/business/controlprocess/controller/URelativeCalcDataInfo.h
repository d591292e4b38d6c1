#pragma once

#include <cstdint>
#include <string>

class UDataStrategyBase;

// One recalculation request: the calculation item and qualifier to compute,
// which stored value of each variable it reads (the source index) and at
// which index the result is stored (the target index), with the strategy
// that reads the variables and takes the result. The strategy is borrowed.
struct URelativeCalcDataInfo
{
    int32_t m_nItemId = -1;
    std::string m_strQualifier;
    int32_t m_nSrcIndex = -1;
    int32_t m_nDstIndex = 0;
    UDataStrategyBase* m_pStrategy = nullptr;
};
