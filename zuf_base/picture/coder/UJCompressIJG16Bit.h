#pragma once

#include "UJpegEncoder.h"

// 16-bit IJG JPEG encoder over DCMTK. Accepts only 16-bit samples.
// The 16-bit build knows only the lossless mode; other modes fail to encode.
// Huffman tables are always optimised.
// The stream comes back padded with one zero byte to an even length.
class ZUF_BASE_EXPORT UJCompressIJG16Bit : public UJpegEncoder
{
public:
    explicit UJCompressIJG16Bit(int32_t mode, int32_t quality = 90);
    UJCompressIJG16Bit(int32_t mode, int32_t selectionValue, int32_t pointTransform);
    ~UJCompressIJG16Bit() override;

    // Chroma sampling of lossy YCbCr data: 1x1, 2x1 (4:2:2) or 2x2 (the
    // default). Returns false, and keeps the setting, for other factors.
    bool SetChromaSubsampling(int32_t horizontal, int32_t vertical);

    bool Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                const uint8_t* samples, unsigned char*& out, uint32_t& length) override;
    bool Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                const uint16_t* samples, unsigned char*& out, uint32_t& length) override;
    uint16_t GetBytesPerSample() override;
    uint16_t GetBitsPerSample() override;

private:
    int32_t m_nMode;
    int32_t m_nSelectionValue = 1;
    int32_t m_nPointTransform = 0;
    int32_t m_nSubsampling = 2;  // 0 none, 1 horizontal, 2 both directions
};
