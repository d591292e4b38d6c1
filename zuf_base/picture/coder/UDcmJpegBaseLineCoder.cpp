/*
 * Maps frame options onto the 8-bit IJG codec: Encode picks quality and colour space and hands
 * pixel-order samples to EncodeSamples, while Decode picks the colour model and leaves the rest to
 * DecodeInput. An unsupported colour or allocation returns 0, with the former result already
 * cleared by BeginResult.
 */
#include "UDcmJpegBaseLineCoder.h"

#include "UJCompressIJG8Bit.h"
#include "UJDecompressIJG8Bit.h"

namespace
{

// Baseline quality by compression level. The lossless level (1, and any
// level outside 2..4) cannot be met by a lossy codec: it gets the highest
// quality rather than the lowest.
int32_t BaselineQuality(int32_t level)
{
    switch (level) {
    case 3:
        return 90;
    case 4:
        return 80;
    // Level 2 also lands here, so it gets the same quality as the lossless level.
    default:
        return 100;
    }
}

bool IsMono(COLOR_TYPE c)
{
    return c == COLOR_MONOCHROME1 || c == COLOR_MONOCHROME2;
}

}  // namespace

UDcmJpegBaseLineCoder::~UDcmJpegBaseLineCoder() = default;

int32_t UDcmJpegBaseLineCoder::Encode()
{
    BeginResult();
    if (nBitsAllocated != 8 && nBitsAllocated != 24)
        return 0;
    UJCompressIJG8Bit encoder(UJpegEncoder::MODE_BASELINE, BaselineQuality(nQuality));
    // Factors of 2 across and 1 down: chroma keeps its full height but half the width.
    encoder.SetChromaSubsampling(2, 1);
    if (IsMono(eRawColor)) {
        const uint64_t bytes = RawFrameBytes(1, 1);
        if (bytes == 0 || m_pInput == nullptr || uint64_t(m_nInputLen) < bytes)
            return 0;
        const unsigned char* samples = ConvertedInput(eRawColor, false, 1, 8, eCodedColor, false);
        return EncodeSamples(encoder, samples, UJpegEncoder::COLOR_SPACE_GRAY, 1, false);
    }
    int32_t space;
    if (eRawColor == COLOR_RGB)
        space = UJpegEncoder::COLOR_SPACE_RGB;
    else if (eRawColor == COLOR_YBR_FULL)
        space = UJpegEncoder::COLOR_SPACE_YCBCR;
    else
        return 0;
    const uint64_t bytes = RawFrameBytes(3, 1);
    if (bytes == 0 || m_pInput == nullptr || uint64_t(m_nInputLen) < bytes)
        return 0;
    // Source and target colour are the same, so only plane order is changed; the encoder learns
    // the colour from space.
    const unsigned char* samples = ConvertedInput(eRawColor, bRawByPlane, 3, 8, eRawColor, false);
    return EncodeSamples(encoder, samples, space, 3, false);
}

int32_t UDcmJpegBaseLineCoder::Decode()
{
    BeginResult();
    // Coded colours other than monochrome and COLOR_YBR_FULL_422 are refused, COLOR_RGB and
    // COLOR_YBR_FULL included.
    int32_t model;
    if (IsMono(eCodedColor))
        model = UJpegDecoder::COLOR_MODEL_GRAY;
    else if (eCodedColor == COLOR_YBR_FULL_422)
        model = UJpegDecoder::COLOR_MODEL_YCBCR;
    else
        return 0;
    UJDecompressIJG8Bit decoder;
    decoder.SetColorModel(model);
    return DecodeInput(decoder);
}
