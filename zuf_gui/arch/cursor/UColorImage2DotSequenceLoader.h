#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UImage;

// Converts between colour images and dot-sequence bitmaps (CursorList.h
// gives the layout). Every result is new and the caller's:
// free a bitmap with delete[] and an image with delete.
class ZUF_GUI_EXPORT UColorImage2DotSequenceLoader
{
public:
    // The most dots a bitmap can hold: its count is a signed 16-bit value.
    static constexpr int MaxDots = 32766;

    // The picture file decoded and converted as below; null when it does not
    // decode.
    static int16_t* Load(const char* fileName, uint32_t keyColour);
    // Every pixel whose low 24 bits differ from the key colour's and whose
    // alpha is not 0 becomes a dot with its own colour, rows from the top.
    // Only the first MaxDots such pixels are kept (the rest is reported).
    // Null for a null image and, reported, for one wider or taller than
    // 32767 pixels.
    static int16_t* Load(const UImage* image, uint32_t keyColour);
    // The same pixels as two-value dots (x, y) of a single-colour sequence.
    static int16_t* LoadSingleColorData(const UImage* image, uint32_t transparent);
    // The same pixels as multi-colour dots of dotColour's colour, each with
    // its pixel's alpha.
    static int16_t* NewLoad(const UImage* image, uint32_t transparent, uint32_t dotColour);
    // An image of the bitmap's width and height filled with `background`,
    // each dot's pixel set to the dot's colour; dots outside are skipped.
    // Null, reported, for a null or single-colour bitmap.
    static UImage* Load(const int16_t* bitmap, uint32_t background);

    UColorImage2DotSequenceLoader() = delete;
};
