#pragma once

#include "ByteOrderSwap.h"
#include "ZufBaseExport.h"

#include <cstdint>

// How the median cut picks the side of a colour box to split. The values
// are the quantiser's own and are handed to it unchanged.
enum LargestDimensionType : int32_t
{
    LARGEST_DIMENSION_RGB = 0,       // largest plain colour range
    LARGEST_DIMENSION_LUMINANCE = 1, // largest range weighted 0.299, 0.587, 0.114
};

// How the colour of a box is chosen (the quantiser's own values).
enum RepresentativeColorType : int32_t
{
    REPRESENTATIVE_AVERAGE_COLORS = 0, // mean of the box's distinct colours
    REPRESENTATIVE_AVERAGE_PIXELS = 1, // mean weighted by pixel counts
    REPRESENTATIVE_CENTER_OF_BOX = 2,  // middle of the box
};

// Frames of 8-bit RGB pixels: R, G, B per pixel, rows top to bottom, frame
// after frame.
struct RGBImgPara
{
    const unsigned char* pData = nullptr;
    uint32_t nRows = 0;
    uint32_t nColumns = 0;
    uint16_t nBitsPerSample = 8; // only 8 is taken
    uint32_t nFrames = 1;
    uint32_t nDataLen = 0;       // must be rows * columns * frames * 3
};

struct RGB2PaletteCtrlPara
{
    uint16_t nMaxColors = 256; // at least 2
    bool b16BitEntries = false;
    LargestDimensionType eLargestDimension = LARGEST_DIMENSION_RGB;
    RepresentativeColorType eRepresentativeColor = REPRESENTATIVE_AVERAGE_COLORS;
    MachineEndian eByteOrder = 1; // byte order of 8-bit table data
};

// The palette image. The caller owns every array: each table needs room for
// nMaxColors 16-bit entries, the index array nIndexDataLen bytes.
struct PaletteImgPara
{
    uint16_t* pRedLut = nullptr;
    uint16_t* pGreenLut = nullptr;
    uint16_t* pBlueLut = nullptr;
    unsigned char* pIndexData = nullptr;
    uint32_t nIndexDataLen = 0;  // capacity on entry, bytes written on return
    uint16_t nLutEntries = 0;    // 0 stands for 65536
    uint16_t nLutFirstMapped = 0;
    uint16_t nLutBits = 0;       // 8 or 16 bits per table entry
    uint16_t nIndexBits = 0;     // 8, or 16 when more than 256 colours were asked for
};

// Turns RGB frames into a palette-colour image by median cut: one colour
// table shared by all frames and one index per pixel.
class ZUF_BASE_EXPORT UQuantColor
{
public:
    UQuantColor() = delete;

    // False on bad input (see CheckRGBImage), a missing output array, fewer
    // than 2 colours, or when the quantiser fails.
    static bool RGB2PaletteColor(RGBImgPara& image, const RGB2PaletteCtrlPara& ctrl, PaletteImgPara& palette);

    // The byte count of the index data for an image of that size. The colour
    // count is first rounded down to even (and written back); more than 256
    // colours take two bytes per index. 0 when the count does not fit.
    static uint32_t GetPaletteColorDataLen(uint16_t& maxColors, uint32_t rows, uint32_t columns, uint32_t frames);

private:
    static bool CheckRGBImage(const RGBImgPara& image);
};
