#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One lexicon entry of an analysis item: its caption, its name as written
// and the captions of its values; a stored value index n means the n-th
// caption, counted from 0.
struct UAnalysisItemDesc
{
    int32_t nId = 0;
    std::string strCaption;
    std::string strName;
    std::vector<std::string> vecValues;
};
