/*
 * Encodes 8-bit samples through DCMTK's 8-bit codec, in the mode given at construction. Settings
 * are only stored until Encode builds a DCMTK encoder from them, so a change of subsampling takes
 * effect with the next frame.
 */
#include "UJCompressIJG8Bit.h"

#include <memory>

#include "DcmtkJpegSupport.h"
#include "dcmtk/dcmjpeg/djeijg8.h"

UJCompressIJG8Bit::UJCompressIJG8Bit(int32_t mode, int32_t quality)
    : m_nMode(mode), m_nQuality(quality)
{
}

UJCompressIJG8Bit::UJCompressIJG8Bit(int32_t mode, int32_t selectionValue, int32_t pointTransform)
    : m_nMode(mode), m_nSelectionValue(selectionValue), m_nPointTransform(pointTransform)
{
}

UJCompressIJG8Bit::~UJCompressIJG8Bit() = default;

bool UJCompressIJG8Bit::SetChromaSubsampling(int32_t horizontal, int32_t vertical)
{
    return zuf_jpeg::SubsamplingCode(horizontal, vertical, m_nSubsampling);
}

bool UJCompressIJG8Bit::Encode(uint16_t, uint16_t, int32_t, uint16_t, const uint16_t*, unsigned char*& out, uint32_t& length)
{
    // Sixteen-bit samples are refused here, and clearing the outputs keeps an earlier frame's
    // pointer and length from being taken for a result.
    out = nullptr;
    length = 0;
    return false;
}

bool UJCompressIJG8Bit::Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                      const uint8_t* samples, unsigned char*& out, uint32_t& length)
{
    out = nullptr;
    length = 0;
    const DJCodecParameter parameter = zuf_jpeg::EncoderParameter(zuf_jpeg::Subsampling(m_nSubsampling));
    std::unique_ptr<DJCompressIJG8Bit> encoder = zuf_jpeg::MakeEncoder<DJCompressIJG8Bit>(
        parameter, m_nMode, m_nQuality, m_nSelectionValue, m_nPointTransform);
    // Without an encoder the call fails with both outputs still cleared. Otherwise the unique_ptr
    // frees the encoder on return, so none is kept between frames.
    if (!encoder)
        return false;
    return zuf_jpeg::EncodeWithDcmtk(*encoder, columns, rows, colorSpace, samplesPerPixel, samples, out, length);
}

uint16_t UJCompressIJG8Bit::GetBytesPerSample()
{
    return 1;
}

uint16_t UJCompressIJG8Bit::GetBitsPerSample()
{
    return 8;
}
