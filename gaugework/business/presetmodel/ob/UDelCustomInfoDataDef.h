#pragma once

#include <cstdint>
#include <string>

// Names the custom tables of one author and table type (0 growth, 1
// gestational age) to delete.
struct UDelCustomInfoDataDef
{
    std::string strAuthorId;
    int32_t nTableType = -1;
};
