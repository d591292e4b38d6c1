#include "UJCompressIJG16Bit.h"

#include <algorithm>
#include <memory>

#include "DcmtkJpegSupport.h"
#include "dcmtk/dcmjpeg/djeijg16.h"

namespace
{

E_SubSampling Subsampling(int32_t code)
{
    return code == 0 ? ESS_444 : code == 1 ? ESS_422 : ESS_411;
}

}  // namespace

UJCompressIJG16Bit::UJCompressIJG16Bit(int32_t mode, int32_t quality)
    : m_nMode(mode), m_nQuality(quality)
{
}

UJCompressIJG16Bit::UJCompressIJG16Bit(int32_t mode, int32_t selectionValue, int32_t pointTransform)
    : m_nMode(mode), m_nSelectionValue(selectionValue), m_nPointTransform(pointTransform)
{
}

UJCompressIJG16Bit::~UJCompressIJG16Bit() = default;

bool UJCompressIJG16Bit::SetChromaSubsampling(int32_t horizontal, int32_t vertical)
{
    if (horizontal == 1 && vertical == 1)
        m_nSubsampling = 0;
    else if (horizontal == 2 && vertical == 1)
        m_nSubsampling = 1;
    else if (horizontal == 2 && vertical == 2)
        m_nSubsampling = 2;
    else
        return false;
    return true;
}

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
    if (m_nMode != MODE_LOSSLESS)
        return false;
    const DJCodecParameter parameter = zuf_jpeg::EncoderParameter(Subsampling(m_nSubsampling));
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
