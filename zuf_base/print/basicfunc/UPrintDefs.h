#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// The printer types the print factory keeps a creator for; 0 is the local
// printer. Values outside 0..3 name no type.
enum PrnDC_Type : int32_t
{
    PRN_DC_LOCAL = 0,
    PRN_DC_TYPE_COUNT = 4,
};

// A printer choice as the GUI toolkit's report printing keeps it; it builds
// a _DC_Params from the paper size, orientation and the 64-byte field (one
// of its paths also copies values[2] into _DC_Params::spare[0]). An empty
// printer name means no printer was chosen.
struct PrnSrvDataType
{
    char description[128];
    int32_t kind;
    char printerName[256];
    int32_t orientation; // as in _DC_Params
    int32_t paperSize;   // as in _DC_Params
    char paperName[64];
    int32_t values[7];
};
static_assert(sizeof(PrnSrvDataType) == 488, "PrnSrvDataType keeps its layout");
static_assert(offsetof(PrnSrvDataType, printerName) == 132, "PrnSrvDataType keeps its layout");
static_assert(offsetof(PrnSrvDataType, paperName) == 396, "PrnSrvDataType keeps its layout");

// A file to print with its printer choice.
struct UPrintFilePara
{
    std::string first;
    std::string second;
    PrnSrvDataType printer{};
};

// A print request for a printer on another machine.
struct URemotePrintParam
{
    char name[50] = {};
    int32_t first = 0;
    std::string text;
    int32_t second = 0;
};

// The picture adjustment of the GUI toolkit's page painter, the same three
// values as UImagePrintParam.
struct ImagePrintPara
{
    int32_t brightness = 0;
    int32_t contrast = 0;
    int32_t saturation = 0;
};
