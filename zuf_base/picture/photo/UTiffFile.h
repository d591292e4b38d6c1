#pragma once

#include "UPhotoFile.h"

#include <cstdint>

struct tiff;

// TIFF files through libtiff. Loads 8-bit samples, one image plane: RGB as
// 24-bit B, G, R, RGB with one more sample as 32-bit B, G, R, A, and gray
// as 8-bit. Saves 24-bit bitmaps as LZW-compressed RGB.
class ZUF_BASE_EXPORT UTiffFile : public UPhotoFile
{
public:
    UTiffFile();
    ~UTiffFile() override;

    bool Encode(UBufferHandler& buffer) override;
    bool Decode(UBufferHandler& buffer) override;
    bool ReadFile(const char* path, UBufferHandler& buffer) override;
    bool WriteFile(const char* path, UBufferHandler& buffer) override;

private:
    bool ReadOpen(struct tiff* tif, UBufferHandler& buffer);

    struct tiff* m_pTiff; // closed after each read and write
    int32_t m_nWidth;
    int32_t m_nHeight;
    uint16_t m_nBitsPerSample;
    uint16_t m_nSamplesPerPixel;
};
