#pragma once

// A preset accessor for the result window tests: it keeps window positions
// by image mode, notes every position a window stores, and answers the
// window's scope once the test has set one.

#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "URect.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace meas_test
{
class WindowPositionAccessor : public UMeasPresetInfoAccessor
{
public:
    // Image mode -> left and top.
    std::map<int32_t, std::pair<int32_t, int32_t>> mapPositions;
    std::vector<UResultWindowPos> vecWritten;
    URect scope{0, 0, 0, 0};
    bool bScopeSet = false;

    void GetResultWindowPosition(UResultWindowPos& pos) override
    {
        auto it = mapPositions.find(pos.ImageMode);
        if (it == mapPositions.end())
            return;
        pos.Left = it->second.first;
        pos.Top = it->second.second;
    }
    void SetResultWindowPosition(UResultWindowPos& pos) override { vecWritten.push_back(pos); }
    void GetResultWindowScope(URect& rect) override
    {
        if (bScopeSet)
            rect = scope;
    }
};
} // namespace meas_test
