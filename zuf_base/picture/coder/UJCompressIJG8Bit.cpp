#include "UJCompressIJG8Bit.h"

#include <algorithm>
#include <memory>

#include "DcmtkJpegSupport.h"
#include "dcmtk/dcmjpeg/djeijg8.h"

namespace
{

E_SubSampling Subsampling(int32_t code)
{
    return code == 0 ? ESS_444 : code == 1 ? ESS_422 : ESS_411;
}

}  // namespace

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

bool UJCompressIJG8Bit::Encode(uint16_t, uint16_t, int32_t, uint16_t, const uint16_t*, unsigned char*& out, uint32_t& length)
{
    out = nullptr;
    length = 0;
    return false;
}

bool UJCompressIJG8Bit::Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                      const uint8_t* samples, unsigned char*& out, uint32_t& length)
{
    out = nullptr;
    length = 0;
    const DJCodecParameter parameter = zuf_jpeg::EncoderParameter(Subsampling(m_nSubsampling));
    std::unique_ptr<DJCompressIJG8Bit> encoder;
    if (m_nMode == MODE_LOSSLESS)
        encoder.reset(new DJCompressIJG8Bit(parameter, EJM_lossless, m_nSelectionValue, m_nPointTransform));
    else if (m_nMode == MODE_BASELINE || m_nMode == MODE_SEQUENTIAL)
        encoder.reset(new DJCompressIJG8Bit(parameter, m_nMode == MODE_BASELINE ? EJM_baseline : EJM_sequential,
                                             static_cast<Uint8>(std::clamp(m_nQuality, 0, 100))));
    else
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
