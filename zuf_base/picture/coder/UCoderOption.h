#pragma once

#include <cstddef>
#include <cstdint>

// Colour types of pixel data, shared with the DICOM layer that maps a
// photometric interpretation to one of them.
enum COLOR_TYPE : int32_t
{
    COLOR_UNKNOWN = 0,
    COLOR_MONOCHROME1 = 1,  // minimum sample shown white
    COLOR_MONOCHROME2 = 2,  // minimum sample shown black
    COLOR_RGB = 3,
    COLOR_YBR_FULL = 4,     // YCbCr, full range
    COLOR_YBR_FULL_422 = 5, // YCbCr as baseline JPEG streams store it
};
static_assert(sizeof(COLOR_TYPE) == 4, "colour types are 32-bit");

// What a pixel coder is told about one frame. Callers in other libraries
// fill it in, so its layout is fixed.
struct UCODER_OPTION
{
    int32_t nQuality = 0;    // 2 high, 3 medium, 4 low, anything else lossless
    bool bReserved1 = true;  // not read by the coders
    bool bReserved2 = true;  // not read by the coders
    COLOR_TYPE eRawColor = COLOR_UNKNOWN;   // colour of the raw pixels
    bool bRawByPlane = false;               // raw pixels stored plane by plane
    COLOR_TYPE eCodedColor = COLOR_UNKNOWN; // colour of the compressed data
    bool bCodedByPlane = false;             // planar configuration of the compressed data
    int32_t nColumns = 0;
    int32_t nRows = 0;
    int32_t nBitsAllocated = 0; // per sample, or per pixel for packed colour (8, 16 or 24)
    int32_t nBitsStored = 0;    // significant bits per sample
};
static_assert(offsetof(UCODER_OPTION, bReserved1) == 4, "option layout");
static_assert(offsetof(UCODER_OPTION, eRawColor) == 8, "option layout");
static_assert(offsetof(UCODER_OPTION, bRawByPlane) == 12, "option layout");
static_assert(offsetof(UCODER_OPTION, eCodedColor) == 16, "option layout");
static_assert(offsetof(UCODER_OPTION, bCodedByPlane) == 20, "option layout");
static_assert(offsetof(UCODER_OPTION, nColumns) == 24, "option layout");
static_assert(offsetof(UCODER_OPTION, nBitsStored) == 36, "option layout");
static_assert(sizeof(UCODER_OPTION) == 40, "option layout");
