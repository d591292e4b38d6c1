#pragma once

#include "UJpegDecoder.h"

// 16-bit IJG JPEG decoder (baseline, extended and lossless processes)
// over DCMTK. Decoded samples are 2 bytes wide.
class ZUF_BASE_EXPORT UJDecompressIJG16Bit : public UJpegDecoder
{
public:
    UJDecompressIJG16Bit() = default;
    ~UJDecompressIJG16Bit() override;

    // Nothing to prepare beyond the codec's own set-up, which Decode does
    // for every frame; always succeeds.
    bool Init() override;
    bool Decode(const unsigned char* data, int32_t length, unsigned char*& pixels, uint16_t& columns,
                uint16_t& rows) override;
    uint16_t GetBytesPerSample() override;
    // Interpretation of the stored data: grey, RGB as stored, or YCbCr
    // converted to RGB; COLOR_MODEL_NONE leaves the choice to the codec.
    void SetColorModel(int32_t model) override;
    int32_t GetDecompressedColorModel() override;

private:
    int32_t m_nColorModel = COLOR_MODEL_NONE;
    int32_t m_nDecompressedModel = COLOR_MODEL_NONE;
};
