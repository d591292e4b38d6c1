#pragma once

#include "U2DVectorAffine.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The style of one path. Colours are pixel values written unchanged; the
// width is kept, though strokes are always one pixel wide.
struct ZUF_GUI_EXPORT U2DVectorPathAttributes
{
    bool fill = false;
    bool stroke = false;
    uint32_t fillColour = 0xFFFFFFFF;
    uint32_t strokeColour = 0xFFFFFFFF;
    double strokeWidth = 1.0;
    U2DVectorAffine transform;
};
