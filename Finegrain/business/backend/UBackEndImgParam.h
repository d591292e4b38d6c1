#pragma once

#include <cstdint>

#include "UGUID.h"

// One displayed image of the back end: its GUID, kind (1: a 2-D image) and
// rectangle in the framework screen's pixels.
struct UBackEndImgParam {
    // The GUID of image `index`: 16 bytes, all zero but the last, which is
    // index + 1 as an 8-bit value.
    static UGUID GuidOfIndex(int index);

    UGUID guid = UGUID(0);
    std::int32_t kind = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
