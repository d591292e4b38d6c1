#pragma once

#include "UJpegDecoder.h"

// JPEG 2000 decoder for raw code-streams and JP2 files. Only images of one
// or three components of equal size and precision are decoded; samples
// come back 1, 2 or 4 bytes wide by the precision, interleaved.
// Code-streams that end early fail; image sizes are checked against the
// limit before any decoding.
class ZUF_BASE_EXPORT UJpeg2000Decoder : public UJpegDecoder
{
public:
    UJpeg2000Decoder() = default;
    ~UJpeg2000Decoder() override;

    bool Init() override;
    bool Decode(const unsigned char* data, int32_t length, unsigned char*& pixels, uint16_t& columns,
                uint16_t& rows) override;
    uint16_t GetBytesPerSample() override;
    int32_t GetDecompressedColorModel() override;
    // Bits of the first component of the last decoded image.
    uint16_t GetPrecision() const;

private:
    int32_t m_nColorModel = COLOR_MODEL_NONE;
    uint16_t m_nPrecision = 0;
    uint16_t m_nBytesPerSample = 0;
};
