/*
 * Decodes JPEG frames through DCMTK's 16-bit codec; the colour model set beforehand stays in force
 * for later frames until it is set again.
 */
#include "UJDecompressIJG16Bit.h"

#include "DcmtkJpegSupport.h"
#include "dcmtk/dcmjpeg/djdijg16.h"

UJDecompressIJG16Bit::~UJDecompressIJG16Bit() = default;

bool UJDecompressIJG16Bit::Init()
{
    zuf_jpeg::SilenceDcmtkJpegLog();
    return true;
}

bool UJDecompressIJG16Bit::Decode(const unsigned char* data, int32_t length, unsigned char*& pixels, uint16_t& columns,
                      uint16_t& rows)
{
    // Cleared before the codec runs, so GetDecompressedColorModel does not report an earlier
    // frame's model after a failure.
    m_nDecompressedModel = COLOR_MODEL_NONE;
    return zuf_jpeg::DecodeWithDcmtk<DJDecompressIJG16Bit>(m_nColorModel, GetBytesPerSample(), 16, data, length, pixels,
                                                           columns, rows, m_nDecompressedModel);
}

uint16_t UJDecompressIJG16Bit::GetBytesPerSample()
{
    return 2;
}

void UJDecompressIJG16Bit::SetColorModel(int32_t model)
{
    m_nColorModel = model;
}

int32_t UJDecompressIJG16Bit::GetDecompressedColorModel()
{
    return m_nDecompressedModel;
}
