/*
 * Finds the image size of a JPEG 2000 picture without decoding it. ReadImageSize first unwraps a
 * JP2 file by walking its boxes to the code-stream, while other data go straight to
 * ReadCodeStreamSize, which accepts only a raw stream. Lengths are checked before the bytes they
 * cover are read, and results are filled in only after the checks pass.
 */
#include "Jpeg2000StreamInfo.h"

#include <cstring>

namespace zuf_j2k
{

namespace
{

constexpr uint8_t kJp2Signature[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr uint32_t kCodeStreamBox = 0x6A703263;  // "jp2c"
// SOC, SIZ marker and length, Rsiz, the eight sizes and offsets, Csiz.
constexpr size_t kSizFixedBytes = 42;

uint64_t CeilDiv(uint64_t a, uint64_t b)
{
    // The 64-bit operands keep the sum from wrapping for 32-bit sizes; b must not be 0.
    return (a + b - 1) / b;
}

}  // namespace

bool IsCodeStream(const uint8_t* data, size_t length)
{
    return data != nullptr && length >= 4 && data[0] == 0xFF && data[1] == 0x4F && data[2] == 0xFF &&
           data[3] == 0x51;
}

bool IsJp2(const uint8_t* data, size_t length)
{
    return data != nullptr && length >= sizeof(kJp2Signature) &&
           std::memcmp(data, kJp2Signature, sizeof(kJp2Signature)) == 0;
}

const uint8_t* FindJp2CodeStream(const uint8_t* data, size_t length, size_t& streamLength)
{
    size_t offset = 0;
    while (offset + 8 <= length) {
        uint64_t boxLength = Big32(data + offset);
        const uint32_t type = Big32(data + offset + 4);
        size_t header = 8;
        // A length of 1 means a 64-bit length follows the type; 0 means the box runs to the end of
        // the data.
        if (boxLength == 1) {
            if (offset + 16 > length)
                return nullptr;
            boxLength = (uint64_t(Big32(data + offset + 8)) << 32) | Big32(data + offset + 12);
            header = 16;
        } else if (boxLength == 0) {
            boxLength = length - offset;
        }
        // Guarantees that each step moves forward by at least 8 bytes and never past the end, so
        // the walk terminates.
        if (boxLength < header || boxLength > length - offset)
            return nullptr;
        if (type == kCodeStreamBox) {
            streamLength = size_t(boxLength) - header;
            return data + offset + header;
        }
        offset += size_t(boxLength);
    }
    return nullptr;
}

bool ReadCodeStreamSize(const uint8_t* data, size_t length, CodeStreamSize& size)
{
    // Reset first, so a failed read leaves zeros rather than an earlier image's values.
    size = CodeStreamSize();
    if (!IsCodeStream(data, length) || length < kSizFixedBytes)
        return false;
    const size_t segment = Big16(data + 4);
    const uint32_t xsiz = Big32(data + 8), ysiz = Big32(data + 12);
    const uint32_t xosiz = Big32(data + 16), yosiz = Big32(data + 20);
    const uint16_t csiz = Big16(data + 40);
    // Three components need a segment of 38 + 9 = 47 bytes, and the stream must hold 51. This also
    // bounds the component loop below.
    if (csiz == 0 || segment != 38 + 3 * size_t(csiz) || length < 4 + segment)
        return false;
    const uint8_t* component = data + kSizFixedBytes;
    const uint8_t ssiz = component[0], dx = component[1], dy = component[2];
    if (dx == 0 || dy == 0 || xosiz >= xsiz || yosiz >= ysiz)
        return false;
    size.uniform = true;
    for (uint16_t i = 1; i < csiz; ++i)
        if (component[3 * i] != ssiz || component[3 * i + 1] != dx || component[3 * i + 2] != dy)
            size.uniform = false;
    // Both edges are rounded up before subtracting: xsiz 101, xosiz 1 and dx 2 give 51 - 1 = 50
    // columns.
    size.columns = CeilDiv(xsiz, dx) - CeilDiv(xosiz, dx);
    size.rows = CeilDiv(ysiz, dy) - CeilDiv(yosiz, dy);
    size.components = csiz;
    // The top bit holds the signedness and the rest the depth minus one: 0x07 and 0x87 both give
    // 8.
    size.precision = (ssiz & 0x7Fu) + 1u;
    size.headerEnd = 4 + segment;
    return true;
}

bool ReadImageSize(const uint8_t* data, size_t length, CodeStreamSize& size)
{
    if (IsJp2(data, length)) {
        size_t streamLength = 0;
        const uint8_t* stream = FindJp2CodeStream(data, length, streamLength);
        if (stream == nullptr) {
            size = CodeStreamSize();
            return false;
        }
        return ReadCodeStreamSize(stream, streamLength, size);
    }
    return ReadCodeStreamSize(data, length, size);
}

}  // namespace zuf_j2k
