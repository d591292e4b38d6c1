#pragma once

#include "UAviCodec.h"

// Uncompressed frames (FOURCC of four zero bytes): bottom row first, 8 bits
// per pixel or 24 bits from 32-bit input.
class ZUF_BASE_EXPORT UUncompression : public UAviCodec
{
public:
    int BytesPerPixel() override;
    bool Compress(int width, int height, int bitCount, const void* data, int len, void** out, int* outLen) override;
    // Flips the rows: stored bottom-up, the bitmap gets them top-down.
    bool Decompress(int width, int height, int bitCount, const void* data, int len, void* dst, int dstLen,
                    int* outLen) override;
};
