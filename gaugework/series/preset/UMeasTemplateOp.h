#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A measure op of a study template: its ruler, the measure method the
// user may change (-1: none) and the numbers of its results in order.
struct UMeasTemplateOp
{
    int32_t nDefId = -1;
    std::string strName;
    int32_t nRulerType = 0;
    int32_t nMeasMethod = -1;
    std::vector<int32_t> vecResults;
};
