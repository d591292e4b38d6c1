#pragma once

// The text form of one measurement result group: its lines in the result
// table are the header lines followed by the items.

#include "UMeasResultStr.h"

#include <cstdint>
#include <string>
#include <vector>

struct UMeasResultStrGroup
{
    int32_t nGroupId = 0;
    // The channel number when the group has a channel above 0, else empty.
    std::string strGroupName;
    // Lines shown before the items (the elastography metric line).
    std::vector<std::string> vHeaderLines;
    std::vector<UMeasResultStr> vItems;

    int32_t RowCount() const { return static_cast<int32_t>(vHeaderLines.size() + vItems.size()); }
};
