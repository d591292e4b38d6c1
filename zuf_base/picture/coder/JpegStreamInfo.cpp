#include "JpegStreamInfo.h"

#include <cstring>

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

namespace zuf_jpeg
{

namespace
{

constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kEoi = 0xD9;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kDqt = 0xDB;
constexpr uint8_t kDri = 0xDD;
constexpr uint8_t kDht = 0xC4;
constexpr uint8_t kDac = 0xCC;

struct FrameState
{
    bool seen = false;
    uint8_t marker = 0;
    uint8_t precision = 0;
    uint8_t count = 0;
    uint8_t ids[4] = {};
    uint8_t blocks[4] = {};  // horizontal x vertical sampling factor
    bool Lossless() const { return (marker & 0x03) == 0x03; }
    bool Arithmetic() const { return marker >= 0xC9; }
    bool Progressive() const { return (marker & 0x03) == 0x02; }
};

struct HuffmanTable
{
    bool defined = false;
    // More codes of some length than that length holds: the decoders refuse
    // such a table when a scan uses it, and only then.
    bool overfull = false;
    uint8_t largestSymbol = 0;
};

bool ReadFrame(const uint8_t* p, size_t segment, uint8_t marker, FrameState& frame)
{
    if (frame.seen || segment < 8)
        return false;
    const uint8_t precision = p[0];
    const uint16_t columns = uint16_t((p[3] << 8) | p[4]);
    const uint8_t count = p[5];
    if (count < 1 || count > 4 || segment != 8 + 3 * size_t(count) || columns == 0)
        return false;
    frame.seen = true;
    frame.marker = marker;
    frame.precision = precision;
    frame.count = count;
    if (frame.Lossless()) {
        if (precision < 2 || precision > 16)
            return false;
    } else if (marker == 0xC0 ? precision != 8 : precision != 8 && precision != 12) {
        return false;
    }
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t* c = p + 6 + 3 * size_t(i);
        const uint8_t h = c[1] >> 4, v = c[1] & 0x0F;
        if (h < 1 || h > 4 || v < 1 || v > 4 || c[2] > 3)
            return false;
        for (uint8_t j = 0; j < i; ++j)
            if (frame.ids[j] == c[0])
                return false;
        frame.ids[i] = c[0];
        frame.blocks[i] = uint8_t(h * v);
    }
    return true;
}

bool ReadHuffmanTables(const uint8_t* p, size_t size, HuffmanTable (&tables)[2][4])
{
    size_t at = 0;
    while (at < size) {
        if (size - at < 17)
            return false;
        const uint8_t tableClass = p[at] >> 4, id = p[at] & 0x0F;
        if (tableClass > 1 || id > 3)
            return false;
        // Codes are assigned in order of length; a length whose codes run
        // past its bit count cannot be decoded.
        size_t symbols = 0;
        uint32_t code = 0;
        bool overfull = false;
        for (int bits = 1; bits <= 16; ++bits) {
            code += p[at + size_t(bits)];
            symbols += p[at + size_t(bits)];
            if (code > (1u << bits)) {
                overfull = true;
                code = 1u << bits;
            }
            code <<= 1;
        }
        if (symbols > 256 || size - at - 17 < symbols)
            return false;
        HuffmanTable& table = tables[tableClass][id];
        table.defined = true;
        table.overfull = overfull;
        table.largestSymbol = 0;
        for (size_t i = 0; i < symbols; ++i)
            if (p[at + 17 + i] > table.largestSymbol)
                table.largestSymbol = p[at + 17 + i];
        at += 17 + symbols;
    }
    return true;
}

bool ReadQuantisationTables(const uint8_t* p, size_t size)
{
    size_t at = 0;
    while (at < size) {
        const uint8_t wide = p[at] >> 4, id = p[at] & 0x0F;
        if (wide > 1 || id > 3)
            return false;
        const size_t table = wide ? 128 : 64;
        if (size - at - 1 < table)
            return false;
        at += 1 + table;
    }
    return true;
}

bool ReadScan(const uint8_t* p, size_t segment, const FrameState& frame, const HuffmanTable (&tables)[2][4])
{
    if (!frame.seen || segment < 6)
        return false;
    const uint8_t count = p[0];
    if (count < 1 || count > 4 || segment != 6 + 2 * size_t(count))
        return false;
    const uint8_t* band = p + 1 + 2 * size_t(count);
    const uint8_t ss = band[0], se = band[1], ah = band[2] >> 4, al = band[2] & 0x0F;
    // The largest difference category a decoder can extend: a lossless
    // difference has at most 16 bits, a DCT DC difference at most 15.
    const uint8_t largestCategory = frame.Lossless() ? 16 : 15;
    unsigned blocks = 0;
    bool used[4] = {};
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t id = p[1 + 2 * size_t(i)];
        const uint8_t dc = p[2 + 2 * size_t(i)] >> 4, ac = p[2 + 2 * size_t(i)] & 0x0F;
        uint8_t k = 0;
        while (k < frame.count && frame.ids[k] != id)
            ++k;
        if (k == frame.count || used[k] || dc > 3 || ac > 3)
            return false;
        used[k] = true;
        blocks += frame.blocks[k];
        if (frame.Arithmetic())
            continue;
        // A lossless scan codes differences with its DC-class tables only; a
        // sequential DCT scan always uses both its tables; a progressive scan
        // uses the DC table unless it refines AC bands only (DC refinement
        // scans use no table) and the AC table for AC bands.
        const bool sequential = !frame.Lossless() && !frame.Progressive();
        const bool needsDc = frame.Lossless() || sequential || (ss == 0 && ah == 0);
        const bool needsAc = sequential || (frame.Progressive() && se > 0);
        const HuffmanTable& dcTable = tables[0][dc];
        const HuffmanTable& acTable = tables[1][ac];
        if (needsDc && (!dcTable.defined || dcTable.overfull || dcTable.largestSymbol > largestCategory))
            return false;
        if (needsAc && (!acTable.defined || acTable.overfull))
            return false;
    }
    // An interleaved scan's units must fit the decoders' unit buffers.
    if (count > 1 && blocks > 10)
        return false;
    if (frame.Lossless())
        return ss >= 1 && ss <= 7 && ah == 0 && al < frame.precision;
    if (frame.Progressive())
        return ss <= se && se <= 63 && (ss > 0 || se == 0) && (ss == 0 || count == 1) && ah <= 13 && al <= 13;
    // A sequential decoder always decodes all 64 coefficients and ignores
    // the spectral selection and successive approximation bytes, which some
    // encoders leave zero: they are no reason to refuse a frame.
    return true;
}

}  // namespace

size_t SkipEntropyCodedData(const uint8_t* data, size_t length, size_t at)
{
    // The scan reads every byte of a frame's coded data: memchr finds the
    // next 0xFF many bytes at a time, and only those are looked at.
    while (at + 1 < length) {
        const void* ff = std::memchr(data + at, 0xFF, length - 1 - at);
        if (ff == nullptr)
            break;
        at = size_t(static_cast<const uint8_t*>(ff) - data);
        const uint8_t next = data[at + 1];
        if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7))
            return at;
        ++at;
    }
    return length;
}

bool StreamIsWellFormed(const uint8_t* data, size_t length)
{
    if (data == nullptr || length < 4 || data[0] != 0xFF || data[1] != kSoi)
        return false;
    FrameState frame;
    HuffmanTable tables[2][4];
    bool scanned = false;
    size_t at = 2;
    while (true) {
        if (at >= length)
            return scanned;
        if (data[at] != 0xFF)
            return false;
        // Fill bytes may precede any marker.
        while (at + 1 < length && data[at + 1] == 0xFF)
            ++at;
        if (at + 1 >= length)
            return scanned;
        const uint8_t m = data[at + 1];
        if (m == kEoi)
            return scanned;
        if (m == kSoi || m == 0x00 || m == 0x02)
            return false;
        if (IsStandAlone(m)) {
            at += 2;
            continue;
        }
        if (at + 4 > length)
            return false;
        const size_t segment = (size_t(data[at + 2]) << 8) | data[at + 3];
        if (segment < 2 || segment > length - at - 2)
            return false;
        const uint8_t* body = data + at + 4;
        const size_t size = segment - 2;
        bool ok = true;
        if (IsFrameHeader(m))
            ok = ReadFrame(body, segment, m, frame);
        else if (m == kDht)
            ok = ReadHuffmanTables(body, size, tables);
        else if (m == kDqt)
            ok = ReadQuantisationTables(body, size);
        else if (m == kDri)
            ok = segment == 4;
        else if (m == kDac)
            ok = size % 2 == 0;
        else if (m == kSos)
            ok = ReadScan(body, segment, frame, tables);
        if (!ok)
            return false;
        at += 2 + segment;
        if (m == kSos) {
            scanned = true;
            at = SkipEntropyCodedData(data, length, at);
        }
    }
}

}  // namespace zuf_jpeg
