#pragma once

#include <cstdint>

#include "ZufBaseExport.h"

// Encoder side of the JPEG-family codecs used by the DICOM pixel coders.
//
// Both Encode entries take interleaved samples and hand back a new[]
// buffer (the caller releases it with delete[]). An encoder that does not
// handle a sample width returns false from that entry.
class ZUF_BASE_EXPORT UJpegEncoder
{
public:
    // Colour spaces of the samples given to Encode.
    enum : int32_t
    {
        COLOR_SPACE_UNKNOWN = 0,
        COLOR_SPACE_GRAY = 1,
        COLOR_SPACE_RGB = 2,
        COLOR_SPACE_YCBCR = 3,
    };

    // Modes of the IJG encoders.
    enum : int32_t
    {
        MODE_BASELINE = 0,    // quality, baseline-compatible tables
        MODE_SEQUENTIAL = 1,  // extended sequential, quality
        MODE_LOSSLESS = 2,    // selection value and point transform
    };

    UJpegEncoder() = default;
    virtual ~UJpegEncoder();
    UJpegEncoder(const UJpegEncoder&) = delete;
    UJpegEncoder& operator=(const UJpegEncoder&) = delete;

    virtual bool Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                        const uint8_t* samples, unsigned char*& out, uint32_t& length) = 0;
    virtual bool Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                        const uint16_t* samples, unsigned char*& out, uint32_t& length) = 0;
    virtual uint16_t GetBytesPerSample() = 0;
    virtual uint16_t GetBitsPerSample() = 0;
};
