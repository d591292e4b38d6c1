#pragma once

#include <cstdint>

// The general measurement parameters of the system presets, one preset item
// per field, in the order of the preset page's mapping (tags beside them;
// `int32_t` fields are preset type 6, `bool` fields one-byte type 2). The
// members hold the defaults the page sets before loading.
struct UMeasParamPreData
{
    int32_t nHeartBeatCount = 2;                // 1007
    bool bCursorLineShown = true;               // 1008
    bool bEllipseCrossLineShown = true;         // 1009
    int32_t nCursorType = 0;                    // 1001
    int32_t nCursorSize = 0;                    // 1002
    int32_t nValue1003 = 0x00FF00;              // 1003
    int32_t nValue1004 = 0xFFFFFF;              // 1004
    bool bContentAndRulerCoherent = true;       // 1014: results cleared with their caliper
    int32_t nValue1011 = 0;                     // 1011
    int32_t nValue1010 = 0;                     // 1010
    int32_t nValue1005 = 0x00FF00;              // 1005
    int32_t nValue1006 = 0xFFFFFF;              // 1006
    int32_t nValue1016 = 1;                     // 1016
    int32_t nValue1017 = 2;                     // 1017
    int32_t nFollicleVolMethod = 3;             // 1018
    int32_t nLVMethod = 1;                      // 1019: radio position 1 to 4
    int32_t nResidualUrineMethod = 1;           // 1030
    bool bValue1012 = true;                     // 1012
    bool bValue1013 = true;                     // 1013
    int32_t nNotStored = 0;                     // not a preset item
    bool bPWVelocityABS = false;                // 1026
    int32_t nICAPosition = 5;                   // 1031: vessel-ratio reference conditions
    int32_t nCCAPosition = 1;                   // 1032
    int32_t nRenalArteryPosition = 5;           // 1033
    int32_t nAortaPosition = 2;                 // 1034
};
