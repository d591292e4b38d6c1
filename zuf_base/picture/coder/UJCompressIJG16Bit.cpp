/*
 * Encodes 16-bit samples losslessly through DCMTK's 16-bit codec. The constructors and
 * SetChromaSubsampling only store settings; the Encode overload for 16-bit samples builds a new
 * DCMTK encoder from them for each frame.
 */
#include "UJCompressIJG16Bit.h"

#include <memory>

#include "DcmtkJpegSupport.h"
#include "dcmtk/dcmjpeg/djeijg16.h"

UJCompressIJG16Bit::UJCompressIJG16Bit(int32_t mode, int32_t quality)
    : m_nMode(mode)
{
}

UJCompressIJG16Bit::UJCompressIJG16Bit(int32_t mode, int32_t selectionValue, int32_t pointTransform)
    : m_nMode(mode), m_nSelectionValue(selectionValue), m_nPointTransform(pointTransform)
{
}

UJCompressIJG16Bit::~UJCompressIJG16Bit() = default;

bool UJCompressIJG16Bit::SetChromaSubsampling(int32_t horizontal, int32_t vertical)
{
    return zuf_jpeg::SubsamplingCode(horizontal, vertical, m_nSubsampling);
}

// Byte samples are refused, with the outputs cleared so that the caller is not left with a stale
// pointer or length.
bool UJCompressIJG16Bit::Encode(uint16_t, uint16_t, int32_t, uint16_t, const uint8_t*, unsigned char*& out, uint32_t& length)
{
    out = nullptr;
    length = 0;
    return false;
}

bool UJCompressIJG16Bit::Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                      const uint16_t* samples, unsigned char*& out, uint32_t& length)
{
    out = nullptr;
    length = 0;
    // Checked here because EJM_lossless below is fixed: without this, a request for another mode
    // would be encoded as lossless.
    if (m_nMode != MODE_LOSSLESS)
        return false;
    const DJCodecParameter parameter = zuf_jpeg::EncoderParameter(zuf_jpeg::Subsampling(m_nSubsampling));
    DJCompressIJG16Bit encoder(parameter, EJM_lossless, m_nSelectionValue, m_nPointTransform);
    return zuf_jpeg::EncodeWithDcmtk(encoder, columns, rows, colorSpace, samplesPerPixel, samples, out, length);
}

uint16_t UJCompressIJG16Bit::GetBytesPerSample()
{
    return 2;
}

uint16_t UJCompressIJG16Bit::GetBitsPerSample()
{
    return 16;
}
