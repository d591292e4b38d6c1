#pragma once

#include "FormatItem.h"
#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

// One report cell format of the report format file: its type and its
// fields in file order. A plain value.
struct GAUGEWORK_EXPORT FormatInfo
{
    int32_t formatType = 0;
    std::vector<FormatItem> items;

    bool operator==(const FormatInfo&) const = default;
};
