#pragma once

#include "UJpegEncoder.h"

// JPEG 2000 encoder producing raw code-streams (not JP2 files). Without a
// quality the image is coded losslessly with the reversible 5/3 wavelet;
// with one, the irreversible 9/7 wavelet at the rate that the quality
// gives. Samples are m_nBytesPerSample bytes wide (both Encode entries
// read them so) and carry m_nBitsPerSample bits.
class ZUF_BASE_EXPORT UJpeg2000Encoder : public UJpegEncoder
{
public:
    UJpeg2000Encoder() = default;
    ~UJpeg2000Encoder() override;

    // Quality 1..100 (clamped); sets the target rate, a fraction of the
    // uncompressed size.
    void SetQuality(float quality);
    void SetBytesPerSample(uint16_t bytes);
    void SetBitsPerSample(uint16_t bits);
    bool IsRateSet() const;
    double GetQuality() const;
    double GetRate() const;

    bool Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                const uint8_t* samples, unsigned char*& out, uint32_t& length) override;
    bool Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                const uint16_t* samples, unsigned char*& out, uint32_t& length) override;
    uint16_t GetBytesPerSample() override;
    uint16_t GetBitsPerSample() override;

private:
    bool m_bRateSet = false;
    double m_dQuality = 0.0;
    double m_dRate = 0.0;
    uint16_t m_nBytesPerSample = 1;
    uint16_t m_nBitsPerSample = 8;
};
