#pragma once

#include "UImagePrivate.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UDIB;
class URect;

// A 32-bit picture: one 0xAARRGGBB word per pixel (bytes blue, green, red,
// alpha in memory), rows top to bottom with no gap. The pixels come from the
// large buffer pools. An image of width or height below 1 has none.
//
// A cheap handle on a reference-counted body: copies share the pixels, and
// the handle that writes first gets a copy of its own.
class ZUF_BASE_EXPORT UImage
{
public:
    UImage();
    // step: source row length in words; below 1 or equal to width means
    // rows without gaps. Null pixels give an image of zeros.
    UImage(int width, int height, const unsigned int* pixels, int step);
    UImage(int width, int height, const unsigned int* pixels, IMG_RGB_FORMAT format, int step);
    explicit UImage(const UDIB& dib);
    UImage(const UImage& other);
    UImage& operator=(const UImage& other);
    virtual ~UImage();

    int Width() const { return m_pPrivate->mWidth; }
    int Height() const { return m_pPrivate->mHeight; }
    IMG_RGB_FORMAT GetRGBFormat() const { return m_pPrivate->mRGBFormat; }

    // Writable pixels: detaches from other handles first.
    unsigned int* Data();
    // The shared pixels; null when the image has none.
    const unsigned int* Data() const;
    // Address of pixel (x, y); null when the point lies outside the image.
    unsigned int* GetAddr(int x, int y);
    const unsigned int* GetAddr(int x, int y) const;

    // Replaces the picture with the bitmap's pixels, of any bit count.
    // Opaque black becomes 0xFF010101.
    void InitFromDib(const UDIB& dib);
    // Writes the pixels into a bitmap of the same size: blue, green and red
    // with 3 bytes per pixel, all four bytes with 4.
    void ToDIB(UDIB* dib) const;
    void ToDIB(UDIB* dib, int pixelBytes) const;
    // Writes the pixels of validRect as red, green, blue bytes, rows of
    // validRect.Width() pixels back to back. Pixels of the rectangle outside
    // the image leave their bytes in buffer untouched.
    void FillDIB(unsigned char* buffer, const URect& validRect) const;

    // Copies a block of srcImg to (destX, destY); the block is clipped to
    // both images.
    void ReplaceArea(const UImage* srcImg, int destX, int destY);
    void ReplaceArea(const UImage* srcImg, int srcX, int srcY, int srcW, int srcH, int destX, int destY);

    // New size and pixels; the alpha meaning stays.
    void ResetImgData(int width, int height, const unsigned int* pixels, int step);

private:
    void InitImgData(int width, int height, const unsigned int* pixels, int step);
    void Realloc();
    void Detach();
    bool Contains(int x, int y) const;

    UImagePrivate* m_pPrivate; // never null
};
