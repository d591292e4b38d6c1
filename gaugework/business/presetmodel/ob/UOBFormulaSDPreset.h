#pragma once

#include <cstdint>
#include <string>

// The SD type preset for one formula or table of an item and table type
// (0 growth, 1 gestational age).
struct UOBFormulaSDPreset
{
    int32_t nItemId = 0;
    std::string strAuthorId;
    int32_t eTableType = -1;
    int32_t nSDType = -1;
};
