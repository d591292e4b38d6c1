/*
 * Decodes JPEG frames through DCMTK's 8-bit codec into one-byte samples, reading the stored colour
 * model at each Decode call.
 */
#include "UJDecompressIJG8Bit.h"

#include "DcmtkJpegSupport.h"
#include "dcmtk/dcmjpeg/djdijg8.h"

UJDecompressIJG8Bit::~UJDecompressIJG8Bit() = default;

bool UJDecompressIJG8Bit::Init()
{
    zuf_jpeg::SilenceDcmtkJpegLog();
    return true;
}

bool UJDecompressIJG8Bit::Decode(const unsigned char* data, int32_t length, unsigned char*& pixels, uint16_t& columns,
                      uint16_t& rows)
{
    // Forgets the last frame's model before decoding, so the getter's answer belongs to the latest
    // call even when that call fails.
    m_nDecompressedModel = COLOR_MODEL_NONE;
    return zuf_jpeg::DecodeWithDcmtk<DJDecompressIJG8Bit>(m_nColorModel, GetBytesPerSample(), 8, data, length, pixels,
                                                           columns, rows, m_nDecompressedModel);
}

uint16_t UJDecompressIJG8Bit::GetBytesPerSample()
{
    return 1;
}

void UJDecompressIJG8Bit::SetColorModel(int32_t model)
{
    m_nColorModel = model;
}

int32_t UJDecompressIJG8Bit::GetDecompressedColorModel()
{
    return m_nDecompressedModel;
}
