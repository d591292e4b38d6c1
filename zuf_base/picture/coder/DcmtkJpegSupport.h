#pragma once

// Glue between the JPEG codec adapters and DCMTK's IJG codecs. Included
// only by the adapters' source files, so DCMTK's headers never reach a
// public header of the library.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmjpeg/djcparam.h"
#include "dcmtk/dcmjpeg/djutils.h"

#include "JpegStreamInfo.h"
#include "UJpegDecoder.h"
#include "UJpegEncoder.h"

namespace zuf_jpeg
{

// Turns DCMTK's JPEG logger off once per process: the codecs report
// failures through their results only.
void SilenceDcmtkJpegLog();

int32_t ColorModelFromInterpretation(EP_Interpretation interpretation);
EP_Interpretation InterpretationFromColorSpace(int32_t colorSpace);

// Decodes one frame with a DCMTK decompressor class. The frame header is
// read first so that the output buffer can be sized, and checked, before
// DCMTK touches any pixel memory.
template <class DcmtkDecoder>
bool DecodeWithDcmtk(int32_t colorModel, uint16_t bytesPerSample, uint8_t maxPrecision, const unsigned char* data, int32_t length,
                     unsigned char*& pixels, uint16_t& columns, uint16_t& rows, int32_t& decodedModel)
{
    pixels = nullptr;
    if (data == nullptr || length <= 0)
        return false;
    JpegFrameHeader header;
    if (!ReadFrameHeader(data, size_t(length), header))
        return false;
    // The IJG builds index their tables with header values and trust some
    // of them unchecked: a value out of range never reaches them.
    if (!StreamIsWellFormed(data, size_t(length)))
        return false;
    // Only grey and three-component frames are pixel data the callers
    // know how to describe.
    if (header.components != 1 && header.components != 3)
        return false;
    // A build narrower than the data would decode it without complaint and
    // drop the high bits.
    if (header.precision > maxPrecision)
        return false;
    if (header.rows == 0 || header.columns == 0 || !FrameFitsStream(header, size_t(length)))
        return false;
    const uint64_t bytes = uint64_t(header.rows) * header.columns * header.components * bytesPerSample;
    if (bytes > UJpegDecoder::kMaxDecodedBytes)
        return false;

    SilenceDcmtkJpegLog();
    const E_DecompressionColorSpaceConversion conversion =
        colorModel == UJpegDecoder::COLOR_MODEL_NONE ? EDC_guessLossyOnly : EDC_photometricInterpretation;
    DJCodecParameter parameter(ECC_lossyYCbCr, conversion, EUC_never, EPC_default);
    DcmtkDecoder decoder(parameter, colorModel == UJpegDecoder::COLOR_MODEL_YCBCR ? OFTrue : OFFalse);
    if (decoder.init().bad())
        return false;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[bytes]);
    if (!buffer)
        return false;
    // DCMTK's memory source only reads the input.
    const OFCondition result = decoder.decode(const_cast<Uint8*>(data), Uint32(length), buffer.get(), Uint32(bytes),
                                              OFFalse);
    // A stream that ends early leaves DCMTK waiting for more data.
    if (result.bad() || result == EJ_Suspension)
        return false;
    // DCMTK names the output model only when it converted colours: one
    // component is grey, three unconverted components are as stored.
    int32_t model = ColorModelFromInterpretation(decoder.getDecompressedColorModel());
    if (header.components == 1 && model == UJpegDecoder::COLOR_MODEL_NONE)
        model = UJpegDecoder::COLOR_MODEL_GRAY;
    else if (model == UJpegDecoder::COLOR_MODEL_NONE && colorModel == UJpegDecoder::COLOR_MODEL_RGB)
        model = UJpegDecoder::COLOR_MODEL_RGB;
    const bool grey = model == UJpegDecoder::COLOR_MODEL_GRAY;
    if (grey != (header.components == 1))
        return false;
    decodedModel = model;
    columns = header.columns;
    rows = header.rows;
    pixels = buffer.release();
    return true;
}

// Codec parameters for an encoder; `subsampling` is DCMTK's chroma
// sampling of lossy YCbCr data.
inline DJCodecParameter EncoderParameter(E_SubSampling subsampling)
{
    return DJCodecParameter(ECC_lossyYCbCr, EDC_photometricInterpretation, EUC_never, EPC_default, OFFalse, OFFalse,
                            OFFalse, OFFalse, 0, 0, 0, OFTrue, subsampling);
}

// The chroma sampling setting of the encoders: 0 none (1x1), 1 horizontal
// (2x1), 2 both directions (2x2). False, with the code untouched, for other
// factors.
inline bool SubsamplingCode(int32_t horizontal, int32_t vertical, int32_t& code)
{
    if (horizontal == 1 && vertical == 1)
        code = 0;
    else if (horizontal == 2 && vertical == 1)
        code = 1;
    else if (horizontal == 2 && vertical == 2)
        code = 2;
    else
        return false;
    return true;
}

inline E_SubSampling Subsampling(int32_t code)
{
    return code == 0 ? ESS_444 : code == 1 ? ESS_422 : ESS_411;
}

// A DCMTK compressor for the encoder's mode: lossless with its selection value
// and point transform, or baseline/sequential with the quality; null for any
// other mode. The compressor keeps a reference to `parameter`, which must
// outlive it.
template <class DcmtkEncoder>
std::unique_ptr<DcmtkEncoder> MakeEncoder(const DJCodecParameter& parameter, int32_t mode, int32_t quality,
                                          int32_t selectionValue, int32_t pointTransform)
{
    if (mode == UJpegEncoder::MODE_LOSSLESS)
        return std::make_unique<DcmtkEncoder>(parameter, EJM_lossless, selectionValue, pointTransform);
    if (mode == UJpegEncoder::MODE_BASELINE || mode == UJpegEncoder::MODE_SEQUENTIAL)
        return std::make_unique<DcmtkEncoder>(parameter,
                                              mode == UJpegEncoder::MODE_BASELINE ? EJM_baseline : EJM_sequential,
                                              static_cast<Uint8>(std::clamp(quality, 0, 100)));
    return nullptr;
}


template <class DcmtkEncoder, class Sample>
bool EncodeWithDcmtk(DcmtkEncoder& encoder, uint16_t columns, uint16_t rows, int32_t colorSpace,
                     uint16_t samplesPerPixel, const Sample* samples, unsigned char*& out, uint32_t& length)
{
    out = nullptr;
    length = 0;
    if (samples == nullptr || columns == 0 || rows == 0 || (samplesPerPixel != 1 && samplesPerPixel != 3))
        return false;
    SilenceDcmtkJpegLog();
    Uint8* to = nullptr;
    Uint32 toLength = 0;
    // DCMTK reads the samples through scan-line pointers; it never writes them.
    const OFCondition result = encoder.encode(columns, rows, InterpretationFromColorSpace(colorSpace),
                                              samplesPerPixel, const_cast<Sample*>(samples), to, toLength);
    if (result.bad() || to == nullptr || toLength == 0) {
        delete[] to;
        return false;
    }
    out = to;
    length = toLength;
    return true;
}

}  // namespace zuf_jpeg
