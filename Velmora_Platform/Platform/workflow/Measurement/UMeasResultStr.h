#pragma once

// The text form of one measurement result as the result table shows it.

#include <cstdint>
#include <string>

struct UMeasResultStr
{
    // The item id of the result's id text; -1 when the text has none.
    int32_t nItemId = -1;
    std::string strName;
    // "(a)", "(b)", ... for a result with an index, else empty.
    std::string strIndexLabel;
    std::string strValue;
    std::string strUnit;
    std::string strValue2;
    std::string strValue3;
};

// The name the ordering code knows the rows by.
using UUMeasResultStr = UMeasResultStr;
