/*
 * Decodes JPEG frames through DCMTK's 12-bit codec into samples two bytes wide. SetColorModel has
 * to come before Decode, which passes the stored model on.
 */
#include "UJDecompressIJG12Bit.h"

#include "DcmtkJpegSupport.h"
#include "dcmtk/dcmjpeg/djdijg12.h"

UJDecompressIJG12Bit::~UJDecompressIJG12Bit() = default;

bool UJDecompressIJG12Bit::Init()
{
    zuf_jpeg::SilenceDcmtkJpegLog();
    return true;
}

bool UJDecompressIJG12Bit::Decode(const unsigned char* data, int32_t length, unsigned char*& pixels, uint16_t& columns,
                      uint16_t& rows)
{
    // Reset first, so that a failed decode does not leave the previous frame's colour model to be
    // read.
    m_nDecompressedModel = COLOR_MODEL_NONE;
    return zuf_jpeg::DecodeWithDcmtk<DJDecompressIJG12Bit>(m_nColorModel, GetBytesPerSample(), 12, data, length, pixels,
                                                           columns, rows, m_nDecompressedModel);
}

uint16_t UJDecompressIJG12Bit::GetBytesPerSample()
{
    return 2;
}

void UJDecompressIJG12Bit::SetColorModel(int32_t model)
{
    m_nColorModel = model;
}

int32_t UJDecompressIJG12Bit::GetDecompressedColorModel()
{
    return m_nDecompressedModel;
}
