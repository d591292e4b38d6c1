/*
 * Unpacks a raw frame into separate 32-bit planes in one forward pass: ReadSample decodes each
 * sample, and the loop nesting, chosen by colour space, decides which plane receives it. The
 * buffer length is not passed in, so the caller must supply rows x columns x components x
 * bytesPerSample bytes.
 */
#include "RawToMatrix.h"

#include <cstddef>

namespace
{

int32_t ReadSample(const unsigned char* p, uint32_t bytes)
{
    if (bytes == 1)
        return p[0];
    // Two-byte samples stay unsigned: FF FF gives 65535, while four bytes of FF give -1.
    if (bytes == 2)
        return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8));
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}

}  // namespace

bool RawToMatrix(const unsigned char* raw, int32_t* const* matrices, uint32_t columns, uint32_t rows,
                 uint32_t components, int32_t colorSpace, uint32_t bytesPerSample)
{
    if (raw == nullptr || matrices == nullptr)
        return false;
    for (uint32_t c = 0; c < components; ++c)
        if (matrices[c] == nullptr)
            return false;
    if (bytesPerSample != 1 && bytesPerSample != 2 && bytesPerSample != 4)
        return true;
    const size_t pixels = size_t(columns) * rows;
    if (colorSpace == 1) {
        const unsigned char* p = raw;
        for (uint32_t c = 0; c < components; ++c)
            for (size_t i = 0; i < pixels; ++i, p += bytesPerSample)
                matrices[c][i] = ReadSample(p, bytesPerSample);
    } else {
        const unsigned char* p = raw;
        for (size_t i = 0; i < pixels; ++i)
            for (uint32_t c = 0; c < components; ++c, p += bytesPerSample)
                matrices[c][i] = ReadSample(p, bytesPerSample);
    }
    return true;
}
