#include "JpegStreamInfo.h"

namespace zuf_jpeg
{

namespace
{

bool IsFrameHeader(uint8_t m)
{
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool HasLength(uint8_t m)
{
    return m == 0xC4 || m == 0xC8 || m == 0xCC || (m >= 0xDA && m <= 0xFE);
}

bool IsStandAlone(uint8_t m)
{
    return m == 0x01 || (m >= 0x03 && m <= 0xBF) || (m >= 0xD0 && m <= 0xD9);
}

}  // namespace

long FindFrameHeaderOffset(const uint8_t* data, size_t length)
{
    if (data == nullptr)
        return -1;
    size_t offset = 0;
    while (offset + 4 < length) {
        if (data[offset] != 0xFF)
            return -1;
        const uint8_t m = data[offset + 1];
        if (IsFrameHeader(m))
            return static_cast<long>(offset);
        if (HasLength(m)) {
            const size_t segment = (size_t(data[offset + 2]) << 8) | data[offset + 3];
            offset += 2 + segment;
        } else if (IsStandAlone(m)) {
            offset += 2;
        } else {
            return -1;
        }
    }
    return -1;
}

bool ReadFrameHeader(const uint8_t* data, size_t length, JpegFrameHeader& header)
{
    const long at = FindFrameHeaderOffset(data, length);
    if (at < 0)
        return false;
    const size_t o = static_cast<size_t>(at);
    // Marker, length, precision, rows, columns, component count.
    if (o + 10 > length)
        return false;
    const uint8_t* p = data + o;
    const size_t segment = (size_t(p[2]) << 8) | p[3];
    header.marker = p[1];
    header.precision = p[4];
    header.rows = static_cast<uint16_t>((p[5] << 8) | p[6]);
    header.columns = static_cast<uint16_t>((p[7] << 8) | p[8]);
    header.components = p[9];
    header.lossless = (p[1] & 0x03) == 0x03;
    // The segment must hold three bytes per component and fit in the data.
    if (segment < 8 + 3 * size_t(header.components) || o + 2 + segment > length)
        return false;
    return true;
}

bool FrameFitsStream(const JpegFrameHeader& header, size_t length)
{
    const uint64_t pixels = uint64_t(header.rows) * header.columns;
    const uint64_t bits = uint64_t(length) * 8;
    if (header.lossless)
        return pixels * header.components <= bits;
    const uint64_t blocks = ((uint64_t(header.rows) + 7) / 8) * ((uint64_t(header.columns) + 7) / 8);
    return blocks <= bits;
}

}  // namespace zuf_jpeg
