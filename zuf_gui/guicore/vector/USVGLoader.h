#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UImage;

// Pictures and dot sequences from SVG files, drawn by the toolkit's own
// rasteriser at twice the size and reduced, which smooths the edges.
class ZUF_GUI_EXPORT USVGLoader
{
public:
    // The colour (without alpha) that counts as transparent.
    static const uint32_t SVG_TRANS_COLOR;

    // A new width x height picture, the drawing scaled by (scaleX, scaleY);
    // null when the file gives no document, or when a side is not positive
    // or its double does not fit the rasteriser's 16-bit sides.
    static UImage* LoadImage(const char* path, int width, int height, double scaleX, double scaleY);
    // The picture's pixels with a colour and an alpha as multi-colour dots;
    // null when LoadImage gives null. Free with delete[].
    static int16_t* LoadShortArray(const char* path, int width, int height, double scaleX, double scaleY);

    USVGLoader() = delete;
};
