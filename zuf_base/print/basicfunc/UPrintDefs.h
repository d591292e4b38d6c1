#pragma once

#include <cstddef>
#include <cstdint>

// The status a print device keeps after each operation. The local back end
// produces PRN_OK, PRN_OFFLINE and PRN_FAILED; the other values belong to
// other printer types and share the print visitors' message table.
enum PRN_STATUS : int32_t
{
    PRN_OK = 0,
    PRN_OFFLINE = 2,
    PRN_BUSY = 3,
    PRN_OUT_OF_PAPER = 4,
    PRN_COVER_OPEN = 5,
    PRN_ERROR_TRAP = 6,
    PRN_NO_PRINTER = 7,
    PRN_NO_COLOR_PEN = 8,
    PRN_NO_BLACK_PEN = 9,
    PRN_NO_PENS = 10,
    PRN_COLOR_PEN_NOT_SUPPORTED = 11,
    PRN_NOT_SUPPORTED = 12,
    PRN_COMMUNICATION = 13,
    PRN_UNKNOWN_PRINTER = 14,
    PRN_FAILED = 15,
    PRN_TIME_OUT = 16,
    PRN_FONT_ERROR = 17,
    PRN_NETWORK_INVALID = 24,
};

// The device parameters the GUI toolkit hands to a print device creator; the
// device copies the record whole.
struct _DC_Params
{
    int32_t paperSize;       // paper size code; its low 16 bits reach the printer
    char paperName[64];      // copied by the callers; not used by the devices
    int32_t orientation;     // 1 portrait, 2 landscape
    int32_t spare[2];        // the first is filled by one caller; not used by the devices
    uint64_t reserved[11];   // zero in every caller
};
static_assert(sizeof(_DC_Params) == 168, "_DC_Params keeps its layout");
static_assert(offsetof(_DC_Params, paperName) == 4, "_DC_Params keeps its layout");
static_assert(offsetof(_DC_Params, orientation) == 68, "_DC_Params keeps its layout");
static_assert(offsetof(_DC_Params, spare) == 72, "_DC_Params keeps its layout");
static_assert(offsetof(_DC_Params, reserved) == 80, "_DC_Params keeps its layout");

// Metrics of a print context's current font, in device pixels.
struct PrnTextMetrics
{
    int32_t height;
    int32_t ascent;
    int32_t descent;
    int32_t internalLeading;
    int32_t externalLeading;
    int32_t aveCharWidth;
    int32_t maxCharWidth;
    int32_t weight;
    int32_t digitizedAspectX;
    int32_t digitizedAspectY;
};
static_assert(sizeof(PrnTextMetrics) == 40, "PrnTextMetrics is ten 32-bit values");
