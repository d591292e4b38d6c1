#pragma once

#include "UDcmJpegCoder.h"

// JPEG lossless frames (first-order prediction), 2 to 16 bits per sample.
class ZUF_BASE_EXPORT UDcmJpegLosslessCoder : public UDcmJpegCoder
{
public:
    UDcmJpegLosslessCoder() = default;
    ~UDcmJpegLosslessCoder() override;

    int32_t Encode() override;
    int32_t Decode() override;
};
