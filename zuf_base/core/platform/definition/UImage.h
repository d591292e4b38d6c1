#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UDIB;
class UImageData;

// What the alpha bytes of an image mean.
enum IMG_RGB_FORMAT : int32_t
{
    IMG_RGB_OPAQUE = 0,  // every pixel opaque
    IMG_RGB_ALPHA = 1,   // each pixel's alpha byte is its own opacity
    IMG_RGB_UNKNOWN = 2  // the alpha bytes mean nothing
};

// A 32-bit picture: one 0xAARRGGBB word per pixel (bytes blue, green, red,
// alpha in memory), rows top to bottom with no gap. The pixels come from the
// large buffer pools. An image of width or height below 1 has none.
class ZUF_BASE_EXPORT UImage
{
public:
    UImage();
    // step: source row length in words; below 1 or equal to width means
    // rows without gaps. Null pixels give an image of zeros.
    UImage(int width, int height, const unsigned int* pixels, int step);
    UImage(int width, int height, const unsigned int* pixels, IMG_RGB_FORMAT format, int step);
    virtual ~UImage();

    UImage(const UImage&) = delete;
    UImage& operator=(const UImage&) = delete;

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    IMG_RGB_FORMAT GetRGBFormat() const { return m_eFormat; }
    unsigned int* Data();
    const unsigned int* Data() const;

    // Replaces the picture with the bitmap's pixels, of any bit count.
    void InitFromDib(const UDIB& dib);
    // Writes the pixels into a bitmap of the same size: blue, green and red
    // with 3 bytes per pixel, all four bytes with 4.
    void ToDIB(UDIB& dib, int pixelBytes = 3) const;

private:
    void Allocate(int width, int height);
    void InitImgData(int width, int height, const unsigned int* pixels, int step);

    int32_t m_nWidth;
    int32_t m_nHeight;
    IMG_RGB_FORMAT m_eFormat;
    UImageData* m_pData; // owned
};
