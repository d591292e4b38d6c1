#pragma once

#include "UDcmJpegCoder.h"

// JPEG 2000 frames: raw code-streams out; code-streams or JP2 files in.
class ZUF_BASE_EXPORT UDcmJpeg2000Coder : public UDcmJpegCoder
{
public:
    UDcmJpeg2000Coder() = default;
    ~UDcmJpeg2000Coder() override;

    int32_t Encode() override;
    int32_t Decode() override;
};
