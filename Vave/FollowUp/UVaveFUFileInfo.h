#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The summary of one exam of a follow-up comparison, copied out whole.
struct UVaveFUFileInfo
{
    // The index that came with the exam path.
    int32_t nSeriesIndex = 0;
    // Whether the exam takes part in the comparison.
    bool bChecked = true;
    // The exam path as given; the record's key.
    std::string strFilePath;
    // Julian day x 86 400 000 + milliseconds of the day; 0 when unknown.
    int64_t nSavedDateTime = 0;
    int32_t nFrameRate = 0;
    int32_t nRoiCount = 0;
    // The index of each region record, in record order.
    std::vector<int32_t> RoiIndices;
};
