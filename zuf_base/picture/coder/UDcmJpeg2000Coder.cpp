/*
 * Checks a frame's options against its input, prepares the samples for the JPEG 2000 encoder, and
 * leaves running the codec and keeping its result to the base class helpers. Encode and Decode
 * start with BeginResult, so a refused frame leaves an empty result rather than the previous one.
 */
#include "UDcmJpeg2000Coder.h"

#include "UJpeg2000Decoder.h"
#include "UJpeg2000Encoder.h"

namespace
{

bool IsMono(COLOR_TYPE c)
{
    return c == COLOR_MONOCHROME1 || c == COLOR_MONOCHROME2;
}

}  // namespace

UDcmJpeg2000Coder::~UDcmJpeg2000Coder() = default;

int32_t UDcmJpeg2000Coder::Encode()
{
    BeginResult();
    UJpeg2000Encoder encoder;
    // Only levels 2 to 4 are lossy; the others skip SetQuality and leave the encoder at its
    // default.
    const bool lossless = nQuality < 2 || nQuality > 4;
    if (IsMono(eRawColor)) {
        int32_t bytesPerSample;
        if (nBitsAllocated == 8 && nBitsStored >= 1 && nBitsStored <= 8) {
            bytesPerSample = 1;
        } else if (nBitsAllocated == 16 && nBitsStored >= 1 && nBitsStored <= 16) {
            bytesPerSample = 2;
            // Two-byte samples with 8 significant bits are declared as 9 bits; other depths pass
            // unchanged.
            encoder.SetBitsPerSample(uint16_t(nBitsStored == 8 ? 9 : nBitsStored));
            encoder.SetBytesPerSample(2);
        } else {
            return 0;
        }
        const uint64_t bytes = RawFrameBytes(1, bytesPerSample);
        if (bytes == 0 || m_pInput == nullptr || uint64_t(m_nInputLen) < bytes)
            return 0;
        if (!lossless)
            encoder.SetQuality(float(nQuality == 2 ? 65 : nQuality == 3 ? 55 : 45));
        // bytesPerSample goes in as planes, which is where a monochrome inversion expects it.
        const unsigned char* samples =
            ConvertedInput(eRawColor, false, bytesPerSample, nBitsStored, eCodedColor, false);
        return EncodeSamples(encoder, samples, UJpegEncoder::COLOR_SPACE_GRAY, 1, false);
    }

    int32_t space;
    if (eRawColor == COLOR_RGB)
        space = UJpegEncoder::COLOR_SPACE_RGB;
    else if (eRawColor == COLOR_YBR_FULL && !lossless)
        // YBR samples go through RGB: not a lossless path.
        space = UJpegEncoder::COLOR_SPACE_YCBCR;
    else
        return 0;
    // Both values stand for one-byte samples here: 8 counts a single sample, 24 the packed pixel
    // of three.
    if (nBitsAllocated != 8 && nBitsAllocated != 24)
        return 0;
    const uint64_t bytes = RawFrameBytes(3, 1);
    if (bytes == 0 || m_pInput == nullptr || uint64_t(m_nInputLen) < bytes)
        return 0;
    if (!lossless)
        encoder.SetQuality(float(nQuality == 2 ? 65 : nQuality == 3 ? 55 : 45));
    const unsigned char* samples = ConvertedInput(eRawColor, bRawByPlane, 3, 8, COLOR_RGB, false);
    return EncodeSamples(encoder, samples, space, 3, false);
}

int32_t UDcmJpeg2000Coder::Decode()
{
    BeginResult();
    UJpeg2000Decoder decoder;
    return DecodeInput(decoder);
}
