#pragma once

#include "UAviCodec.h"

// H.264 and MPEG-2 chunks ("H264", "mpg2"): the coded data is made and
// consumed outside this library, so the chunks pass through unchanged.
class ZUF_BASE_EXPORT UH264Compression : public UAviCodec
{
public:
    int BytesPerPixel() override;
    bool Compress(int width, int height, int bitCount, const void* data, int len, void** out, int* outLen) override;
    bool Decompress(int width, int height, int bitCount, const void* data, int len, void* dst, int dstLen,
                    int* outLen) override;
};
