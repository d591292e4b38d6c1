#pragma once

#include <cstdint>
#include <map>

// One local region of a compared exam. The two curves belong to the exam
// record (UVaveFUFile): a copy shares them and must not outlive it.
struct UVaveFURoiData
{
    int32_t nRoiIndex = -1;
    // nArraySize values each, or null.
    const float* pTIC = nullptr;
    const float* pFittedTIC = nullptr;
    int32_t nArraySize = 0;
    // Parameter type (catalogue code) to value.
    std::map<int32_t, float> ParamValues;
};
