#pragma once

// How the picture decoder fuzz targets turn an input into a decode call.
// The picture tests run the inputs kept in tests/data/picture through the
// same functions, so a fault a fuzzer found stays covered.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "UDcmJpeg2000Coder.h"
#include "UDcmJpegBaseLineCoder.h"
#include "UDcmJpegLosslessCoder.h"
#include "UDcmRLECoder.h"
#include "UJpegCoder.h"

namespace picture_fuzz
{

struct Decoded
{
    bool ok = false;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t bitsPerPixel = 0;
    std::vector<uint8_t> pixels;
    // A decoded frame is exactly as large as it says it is.
    bool Consistent() const
    {
        return !ok || pixels.size() == uint64_t(rows) * uint64_t(columns) * uint64_t(bitsPerPixel) / 8;
    }
};

// One frame through a DICOM coder, as a frame-decoding thread runs it; the
// result is copied out so that every byte of it is read.
inline Decoded DecodeFrame(UCoder& coder, COLOR_TYPE coded, int32_t rows, int32_t columns, const uint8_t* data,
                           size_t size)
{
    Decoded d;
    if (size > size_t(INT32_MAX))
        return d;
    UCODER_OPTION option;
    option.eRawColor = coded;
    option.eCodedColor = coded;
    option.nRows = rows;
    option.nColumns = columns;
    coder.SetOption(&option);
    coder.Read(data, int32_t(size));
    if (coder.Decode() != 1)
        return d;
    d.ok = true;
    d.pixels.resize(coder.Size());
    if (!d.pixels.empty() && coder.Write(d.pixels.data(), uint32_t(d.pixels.size())) != 1)
        d.pixels.clear();
    d.rows = coder.OutRows();
    d.columns = coder.OutColumns();
    d.bitsPerPixel = coder.OutBitsPerPixel();
    return d;
}

inline Decoded DecodeLossless(const uint8_t* data, size_t size, COLOR_TYPE coded)
{
    UDcmJpegLosslessCoder coder;
    return DecodeFrame(coder, coded, 0, 0, data, size);
}

inline Decoded DecodeBaseline(const uint8_t* data, size_t size, COLOR_TYPE coded)
{
    UDcmJpegBaseLineCoder coder;
    return DecodeFrame(coder, coded, 0, 0, data, size);
}

inline Decoded DecodeJpeg2000(const uint8_t* data, size_t size)
{
    UDcmJpeg2000Coder coder;
    return DecodeFrame(coder, COLOR_MONOCHROME2, 0, 0, data, size);
}

// An RLE frame carries no size of its own: the input starts with five
// bytes that stand for what the DICOM data set says, the coded colour
// (grey, RGB or YBR) and the rows and columns (16-bit little-endian each).
inline Decoded DecodeRle(const uint8_t* data, size_t size)
{
    if (size < 5)
        return {};
    static const COLOR_TYPE kColours[] = {COLOR_MONOCHROME2, COLOR_RGB, COLOR_YBR_FULL};
    const COLOR_TYPE coded = kColours[data[0] % 3];
    const int32_t rows = data[1] | (data[2] << 8);
    const int32_t columns = data[3] | (data[4] << 8);
    UDcmRLECoder coder;
    Decoded d = DecodeFrame(coder, coded, rows, columns, data + 5, size - 5);
    // The frame has the size the data set gives; the coder reports none.
    d.rows = rows;
    d.columns = columns;
    return d;
}

// The RGB JPEG coder: three bytes per pixel whatever the stream holds.
inline Decoded DecodeRgbJpeg(const uint8_t* data, size_t size)
{
    Decoded d;
    if (size > size_t(INT32_MAX))
        return d;
    int32_t width = 0, height = 0;
    std::unique_ptr<unsigned char[]> rgb(UJpegCoder::JpegDataToRGB(width, height, data, int32_t(size)));
    if (!rgb)
        return d;
    d.ok = true;
    d.rows = height;
    d.columns = width;
    d.bitsPerPixel = 24;
    d.pixels.assign(rgb.get(), rgb.get() + size_t(width) * size_t(height) * 3);
    return d;
}

}  // namespace picture_fuzz
