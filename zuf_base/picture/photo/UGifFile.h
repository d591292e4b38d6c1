#pragma once

#include "UPhotoFile.h"

#include <cstdint>

class UGifImage;

// GIF files: the first picture loads as a 24-bit bitmap (transparent pixels
// black). Saving writes back the picture the last Load read; the bitmap is
// not written.
class ZUF_BASE_EXPORT UGifFile : public UPhotoFile
{
public:
    UGifFile();
    ~UGifFile() override;

    bool Encode(UBufferHandler& buffer) override;
    bool Decode(UBufferHandler& buffer) override;
    bool ReadFile(const char* path, UBufferHandler& buffer) override;
    bool WriteFile(const char* path, UBufferHandler& buffer) override;

private:
    int32_t m_nWidth;
    int32_t m_nHeight;
    UGifImage* m_pGif; // owned; the picture the last ReadFile loaded
};
