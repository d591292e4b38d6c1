/*
 * Turns raw frames into JPEG lossless streams and back, choosing an 8, 12 or 16-bit codec for each
 * frame by its sample depth. Both directions first call BeginResult, so an early return of 0
 * leaves an empty result. They then pick the codec and the colour model, and leave running the
 * codec and storing its output to EncodeSamples and DecodeInput. Encode goes by the caller's bit
 * counts, Decode by the precision found in the stream.
 */
#include "UDcmJpegLosslessCoder.h"

#include <memory>

#include "UJCompressIJG12Bit.h"
#include "UJCompressIJG16Bit.h"
#include "UJCompressIJG8Bit.h"
#include "UJDecompressIJG12Bit.h"
#include "UJDecompressIJG16Bit.h"
#include "UJDecompressIJG8Bit.h"

namespace
{

bool IsMono(COLOR_TYPE c)
{
    return c == COLOR_MONOCHROME1 || c == COLOR_MONOCHROME2;
}

}  // namespace

UDcmJpegLosslessCoder::~UDcmJpegLosslessCoder() = default;

int32_t UDcmJpegLosslessCoder::Encode()
{
    BeginResult();
    std::unique_ptr<UJpegEncoder> encoder;
    if (nBitsStored == 8) {
        // Eight stored bits in 16-bit words need an encoder that takes 16-bit samples, which the
        // 8-bit one refuses. Selection value 1 predicts from the left neighbour; point transform 0
        // keeps every bit, where a higher one would shift low bits away.
        if (nBitsAllocated == 16)
            encoder = std::make_unique<UJCompressIJG12Bit>(UJpegEncoder::MODE_LOSSLESS, 1, 0);
        else
            encoder = std::make_unique<UJCompressIJG8Bit>(UJpegEncoder::MODE_LOSSLESS, 1, 0);
    } else if (nBitsStored >= 9 && nBitsStored <= 12) {
        encoder = std::make_unique<UJCompressIJG12Bit>(UJpegEncoder::MODE_LOSSLESS, 1, 0);
    } else if (nBitsStored >= 13 && nBitsStored <= 16) {
        encoder = std::make_unique<UJCompressIJG16Bit>(UJpegEncoder::MODE_LOSSLESS, 1, 0);
    } else {
        return 0;
    }
    // True when samples are taken as 16-bit words: 8 stored in 16 allocated, or 9 to 16 stored.
    // With 12 stored and 8 allocated it is true, and the grey branch then refuses the frame.
    const bool wide = !(nBitsStored == 8 && nBitsAllocated != 16);

    if (IsMono(eRawColor)) {
        // Samples of 8 bits live in bytes, wider ones in 16-bit words.
        const int32_t bytesPerSample = wide ? 2 : 1;
        if (nBitsAllocated != 8 * bytesPerSample)
            return 0;
        const uint64_t bytes = RawFrameBytes(1, bytesPerSample);
        // Input longer than the frame is accepted; a shorter one would be read past its end.
        if (bytes == 0 || m_pInput == nullptr || uint64_t(m_nInputLen) < bytes)
            return 0;
        const unsigned char* samples =
            ConvertedInput(eRawColor, false, bytesPerSample, nBitsStored, eCodedColor, false);
        return EncodeSamples(*encoder, samples, UJpegEncoder::COLOR_SPACE_GRAY, 1, wide);
    }

    // Colour frames are 8 bits per sample.
    if (wide || (eRawColor != COLOR_RGB && eRawColor != COLOR_YBR_FULL))
        return 0;
    // The stream is declared in the colour the samples are converted to.
    int32_t space;
    if (eCodedColor == COLOR_RGB)
        space = UJpegEncoder::COLOR_SPACE_RGB;
    else if (eCodedColor == COLOR_YBR_FULL)
        space = UJpegEncoder::COLOR_SPACE_YCBCR;
    else
        return 0;
    const uint64_t bytes = RawFrameBytes(3, 1);
    if (bytes == 0 || m_pInput == nullptr || uint64_t(m_nInputLen) < bytes)
        return 0;
    const unsigned char* samples = ConvertedInput(eRawColor, bRawByPlane, 3, 8, eCodedColor, false);
    return EncodeSamples(*encoder, samples, space, 3, false);
}

int32_t UDcmJpegLosslessCoder::Decode()
{
    BeginResult();
    const int32_t precision = ScanJpegDataForBitDepth(m_pInput, m_nInputLen);
    std::unique_ptr<UJpegDecoder> decoder;
    // A scan that finds no frame header gives 0, so such input goes to the 8-bit decoder too.
    if (precision <= 8)
        decoder = std::make_unique<UJDecompressIJG8Bit>();
    else if (precision <= 12)
        decoder = std::make_unique<UJDecompressIJG12Bit>();
    else if (precision <= 16)
        decoder = std::make_unique<UJDecompressIJG16Bit>();
    else
        return 0;
    int32_t model;
    if (IsMono(eCodedColor))
        model = UJpegDecoder::COLOR_MODEL_GRAY;
    else if (eCodedColor == COLOR_RGB)
        model = UJpegDecoder::COLOR_MODEL_RGB;
    else if (eCodedColor == COLOR_YBR_FULL)
        model = UJpegDecoder::COLOR_MODEL_YCBCR;
    else
        return 0;
    decoder->SetColorModel(model);
    if (DecodeInput(*decoder) == 0)
        return 0;
    // Samples of up to 8 bits in a grey image of 16 bits allocated: each
    // widened into the image's sample, as DCMTK's dcmdjpeg decodes them.
    if (precision <= 8 && nBitsAllocated == 16 && IsMono(eCodedColor))
        return WidenDecodedSamples() ? 1 : 0;
    return 1;
}
