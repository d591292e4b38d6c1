#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// A point record of the breast analysis algorithm; copying and moving both
// copy every member.
struct GAUGEWORK_EXPORT UKeenBreastPointFromAlg
{
    UKeenBreastPointFromAlg() = default;
    UKeenBreastPointFromAlg(const UKeenBreastPointFromAlg& other) = default;
    UKeenBreastPointFromAlg(UKeenBreastPointFromAlg&& other) noexcept = default;
    UKeenBreastPointFromAlg& operator=(const UKeenBreastPointFromAlg& other) = default;
    UKeenBreastPointFromAlg& operator=(UKeenBreastPointFromAlg&& other) noexcept = default;

    bool operator==(const UKeenBreastPointFromAlg& other) const = default;

    int32_t arrWide[5] = {};
    int16_t arrNarrow[10] = {};
    int32_t nLast = 0;
};
