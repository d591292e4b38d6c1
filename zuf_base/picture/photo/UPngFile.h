#pragma once

#include "UPhotoFile.h"

#include <cstdint>

// PNG files through libpng. Any PNG loads as 24-bit B, G, R or, with
// transparency, 32-bit B, G, R, A; 24- and 32-bit bitmaps are saved, with
// an alpha channel when the bitmap is transparent.
class ZUF_BASE_EXPORT UPngFile : public UPhotoFile
{
public:
    UPngFile();
    ~UPngFile() override;

    bool Encode(UBufferHandler& buffer) override;
    bool Decode(UBufferHandler& buffer) override;
    bool ReadFile(const char* path, UBufferHandler& buffer) override;
    bool WriteFile(const char* path, UBufferHandler& buffer) override;

protected:
    bool ReadFile(UFile& file, UBufferHandler& buffer);
    // 3 channels: copies with the first and third byte of each pixel
    // exchanged; otherwise turns each R, G, B, A source pixel into B, G, R, A.
    static void InitialPngData(unsigned char* destination, const unsigned char* source, int width, int height,
                               int channels);

private:
    uint8_t m_nChannels;
};
