#pragma once

#include <cstdint>

// The application parameters of the system presets that the general
// measurement parameter page edits, one preset item per field in this
// order. Their tags are the host's preset ids of the measurement preset
// objects 3 to 8 (see the page's mapping); the page sets no defaults, so
// a field keeps these values when the host has no such preset.
struct UAppPresetParam
{
    int32_t nFontSize = 0;            // object 3: 0 small, 1 medium, 2 large
    int32_t nArrowSize = 0;           // object 4: 0 small, 1 medium, 2 large
    bool bClearComment = false;       // object 5
    bool bClearBodyMark = false;      // object 6
    bool bVoiceCommentEnabled = false; // object 7
    bool bImeAssociation = false;     // object 8: intelligent input
};
