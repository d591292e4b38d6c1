#pragma once

#include <cstdint>

#include "ZufBaseExport.h"

// Decoder side of the JPEG-family codecs used by the DICOM pixel coders.
//
// Decode hands back a buffer allocated with new[]; the caller owns it and
// releases it with delete[]. Pixels are rows top to bottom, samples
// interleaved, each sample GetBytesPerSample() bytes in machine order.
class ZUF_BASE_EXPORT UJpegDecoder
{
public:
    // Colour models of the stored or decoded data.
    enum : int32_t
    {
        COLOR_MODEL_NONE = 0,
        COLOR_MODEL_GRAY = 1,
        COLOR_MODEL_RGB = 2,
        COLOR_MODEL_YCBCR = 3,
        COLOR_MODEL_CMYK = 4,
    };

    // Largest decoded frame a decoder will allocate. Streams claiming more
    // are refused before any pixel memory is taken.
    static constexpr uint64_t kMaxDecodedBytes = 512ull * 1024 * 1024;

    UJpegDecoder() = default;
    virtual ~UJpegDecoder();
    UJpegDecoder(const UJpegDecoder&) = delete;
    UJpegDecoder& operator=(const UJpegDecoder&) = delete;

    virtual bool Init() = 0;
    virtual bool Decode(const unsigned char* data, int32_t length, unsigned char*& pixels,
                        uint16_t& columns, uint16_t& rows) = 0;
    virtual uint16_t GetBytesPerSample() = 0;
    virtual void SetColorModel(int32_t model);
    virtual int32_t GetDecompressedColorModel() = 0;
};
