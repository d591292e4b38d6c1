/*
 * Stores frames as plain pixels and reads them back, reversing the row order in both directions.
 * Compressing fills the codec's output buffer, which the caller receives by pointer; decompressing
 * fills the caller's own memory. Rows follow each other without padding on both sides.
 */
#include "UUncompression.h"

#include <cstring>

int UUncompression::BytesPerPixel()
{
    return 3;
}

bool UUncompression::Compress(int width, int height, int bitCount, const void* data, int len, void** out,
                              int* outLen)
{
    if (len <= 0 || !data || !outLen || !out || (bitCount != 8 && bitCount != 32) || width <= 0 || height <= 0)
        return false;
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(height);
    const size_t inRow = w * static_cast<size_t>(bitCount / 8);
    // Rows are not rounded up to 4 bytes: a 32-bit frame 5 pixels wide goes from 20 bytes per row
    // to 15.
    const size_t outRow = bitCount == 8 ? w : 3 * w;
    // The caller's length must cover the frame it describes.
    if (inRow * h > static_cast<size_t>(len) || outRow * h > static_cast<size_t>(INT32_MAX))
        return false;
    unsigned char* buffer = OutputBuffer(outRow * h);
    if (!buffer)
        return false;
    const auto* src = static_cast<const unsigned char*>(data);
    for (size_t y = 0; y < h; ++y)
    {
        // The first output row comes from the last input row: with 480 rows, y 0 reads row 479.
        const unsigned char* row = src + (h - 1 - y) * inRow;
        unsigned char* dst = buffer + y * outRow;
        if (bitCount == 8)
        {
            std::memcpy(dst, row, w);
            continue;
        }
        // Keeps the first three bytes of each pixel in their order and leaves out the fourth.
        for (size_t x = 0; x < w; ++x)
            std::memcpy(dst + 3 * x, row + 4 * x, 3);
    }
    *out = buffer;
    *outLen = static_cast<int>(outRow * h);
    return true;
}

bool UUncompression::Decompress(int width, int height, int bitCount, const void* data, int len, void* dst,
                                int dstLen, int* outLen)
{
    if (!data || !dst || len != dstLen || width <= 0 || height <= 0 || bitCount <= 0)
        return false;
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(bitCount) / 8;
    const size_t h = static_cast<size_t>(height);
    // Since both lengths are equal, this one check covers reading the source and writing the
    // destination.
    if (row * h > static_cast<size_t>(dstLen))
        return false;
    const auto* src = static_cast<const unsigned char*>(data);
    auto* out = static_cast<unsigned char*>(dst);
    for (size_t y = 0; y < h; ++y)
        std::memcpy(out + y * row, src + (h - 1 - y) * row, row);
    if (outLen)
        *outLen = dstLen;
    return true;
}
