#pragma once

#include "UDcmJpegCoder.h"

// 8-bit baseline JPEG frames (grey or colour, 4:2:2 chroma).
class ZUF_BASE_EXPORT UDcmJpegBaseLineCoder : public UDcmJpegCoder
{
public:
    UDcmJpegBaseLineCoder() = default;
    ~UDcmJpegBaseLineCoder() override;

    int32_t Encode() override;
    int32_t Decode() override;
};
