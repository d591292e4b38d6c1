/*
 * Builds the encoder's JPEG header from SOI through SOS and computes the size of the buffers for
 * the scan and the stream. WriteEncoderHeader takes fixed records from the Make routines and the
 * standard Huffman tables and hands them to the Put routines, which share one write position and
 * check no bounds, so the caller must supply enough room. EncoderBufferBytes feeds the same frame
 * record to ComputePlaneGeometry to count blocks. Table identifiers, component identifiers and
 * sampling factors have to agree across these records.
 */
#include "JpegStreamWriter.h"

#include <cmath>
#include <cstring>

namespace jpegaccel
{
namespace
{
// Only the low 16 bits are written: 0x12345 comes out as 0x23, 0x45.
void Put16(uint8_t*& pos, unsigned value)
{
    *pos++ = static_cast<uint8_t>(value >> 8);
    *pos++ = static_cast<uint8_t>(value);
}

// n must equal the sum of counts, because PutDht derives the number of values from the counts
// alone. It may not exceed 256; unused values stay zero.
HuffTableRecord MakeHuffTable(uint8_t classAndId, const uint8_t (&counts)[16], const uint8_t* values, size_t n)
{
    HuffTableRecord table{};
    table.classAndId = classAndId;
    std::memcpy(table.counts, counts, sizeof(counts));
    std::memcpy(table.values, values, n);
    return table;
}

// Entry i is the number of codes that are i + 1 bits long. Both DC count lists add up to 12, the
// size of the value list they share.
const uint8_t kDcLuminanceCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kDcChrominanceCounts[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
const uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// These counts add up to 162, matching the value array; the chrominance pair below does too.
const uint8_t kAcLuminanceCounts[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const uint8_t kAcLuminanceValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

const uint8_t kAcChrominanceCounts[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
const uint8_t kAcChrominanceValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// Worst case of one 8x8 block at quantiser 1: the longest DC code with 11
// magnitude bits, 63 of the longest AC codes with 10 magnitude bits, every
// byte stuffed.
constexpr size_t kWorstScanBytesPerBlock = 2 * ((20 + 63 * 26 + 7) / 8);
} // namespace

PlaneGeometry ComputePlaneGeometry(int width, int height, int h, int v, int hMax, int vMax)
{
    // A side of 1080 gives (1080 + 7) / 8 = 135 blocks. With factors 2 of 2 that is raised to 136,
    // with 1 of 2 it is ceil(67.5) = 68, so luma keeps exactly twice the chroma count.
    auto blocks = [](int side, int factor, int maxFactor) {
        int n = static_cast<int>(std::ceil(static_cast<float>((side + 7) / 8) * static_cast<float>(factor) /
                                           static_cast<float>(maxFactor)));
        // Testing factor first avoids a remainder by zero.
        if (factor > 0 && n % factor != 0)
            n += factor - n % factor;
        return n;
    };
    return PlaneGeometry{blocks(width, h, hMax), blocks(height, v, vMax)};
}

void PutMarker(uint8_t*& pos, uint8_t code)
{
    *pos++ = 0xFF;
    *pos++ = code;
}

void PutJfifApp0(uint8_t*& pos)
{
    static const uint8_t kBody[] = {'J', 'F', 'I', 'F', 0, 1, 2, 0, 0, 1, 0, 1, 0, 0};
    PutMarker(pos, 0xE0);
    Put16(pos, 2 + sizeof(kBody));
    std::memcpy(pos, kBody, sizeof(kBody));
    pos += sizeof(kBody);
}

void PutDqt(uint8_t*& pos, const QuantTableRecord& table)
{
    PutMarker(pos, 0xDB);
    Put16(pos, 2 + sizeof(QuantTableRecord));
    // The record has the segment body's layout, so it is copied whole: 65 bytes behind a length of
    // 67.
    std::memcpy(pos, &table, sizeof(QuantTableRecord));
    pos += sizeof(QuantTableRecord);
}

void PutSof0(uint8_t*& pos, const SofRecord& sof)
{
    PutMarker(pos, 0xC0);
    // Three components give 17. The length follows the count while the loop stops at three
    // entries, so the two agree only for counts up to 3.
    Put16(pos, 2 + 6 + 3 * sof.components);
    *pos++ = sof.precision;
    Put16(pos, sof.height);
    Put16(pos, sof.width);
    *pos++ = sof.components;
    for (int i = 0; i < sof.components && i < 3; ++i)
    {
        *pos++ = sof.component[i].id;
        *pos++ = sof.component[i].sampling;
        *pos++ = sof.component[i].quantSelector;
    }
}

void PutDht(uint8_t*& pos, const HuffTableRecord& table)
{
    // Only the values in use are written, so the record cannot be copied whole as in PutDqt.
    const int values = HuffValueCount(table);
    PutMarker(pos, 0xC4);
    // 19 covers the length field, the class and identifier byte and the 16 counts: 31 for a
    // 12-value DC table, 181 for a 162-value AC table.
    Put16(pos, 19 + values);
    *pos++ = table.classAndId;
    std::memcpy(pos, table.counts, 16);
    pos += 16;
    std::memcpy(pos, table.values, values);
    pos += values;
}

void PutSos(uint8_t*& pos, const SosRecord& sos)
{
    PutMarker(pos, 0xDA);
    // 12 for three components; as in PutSof0, the count may not exceed 3.
    Put16(pos, 2 + 1 + 2 * sos.components + 3);
    *pos++ = sos.components;
    for (int i = 0; i < sos.components && i < 3; ++i)
    {
        *pos++ = sos.selector[i];
        *pos++ = sos.tablePair[i];
    }
    *pos++ = sos.spectralStart;
    *pos++ = sos.spectralEnd;
    *pos++ = sos.approximation;
}

const HuffTableRecord& GetStandardHuffTable(StandardHuffTable which)
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order must follow StandardHuffTable, which differs from the parser's slots:
    // DC chrominance is 2 here but slot 1 there.
    static const HuffTableRecord kTables[4] = {
        MakeHuffTable(0x00, kDcLuminanceCounts, kDcValues, sizeof(kDcValues)),
        MakeHuffTable(0x10, kAcLuminanceCounts, kAcLuminanceValues, sizeof(kAcLuminanceValues)),
        MakeHuffTable(0x01, kDcChrominanceCounts, kDcValues, sizeof(kDcValues)),
        MakeHuffTable(0x11, kAcChrominanceCounts, kAcChrominanceValues, sizeof(kAcChrominanceValues)),
    };
    return kTables[static_cast<int>(which)];
}

QuantTableRecord MakeEncoderQuantTable(uint8_t id)
{
    QuantTableRecord table{};
    // The high four bits stay zero for 8-bit entries as long as id is below 16.
    table.precisionAndId = id;
    std::memset(table.entries, 1, sizeof(table.entries));
    return table;
}

SofRecord MakeEncoderSof(int width, int height)
{
    SofRecord sof{};
    sof.precision = 8;
    sof.height = static_cast<uint16_t>(height);
    sof.width = static_cast<uint16_t>(width);
    sof.components = 3;
    // Luma uses quantisation table 0 and both chroma components table 1, the two identifiers
    // WriteEncoderHeader emits.
    sof.component[0] = {1, 0x22, 0};
    sof.component[1] = {2, 0x11, 1};
    sof.component[2] = {3, 0x11, 1};
    return sof;
}

SosRecord MakeEncoderSos()
{
    SosRecord sos{};
    sos.components = 3;
    // Selectors repeat the component identifiers set in MakeEncoderSof.
    sos.selector[0] = 1;
    sos.selector[1] = 2;
    sos.selector[2] = 3;
    // Luma takes DC and AC table 0, chroma table 1 of each, matching the identifiers in
    // GetStandardHuffTable.
    sos.tablePair[0] = 0x00;
    sos.tablePair[1] = 0x11;
    sos.tablePair[2] = 0x11;
    sos.spectralStart = 0;
    sos.spectralEnd = 63;
    sos.approximation = 0;
    return sos;
}

// The size does not depend on the image: 2 for SOI, 18 APP0, 138 DQT, 19 SOF0, 432 DHT and 14 SOS
// make 623. A changed segment means changing kEncoderHeaderBytes, on which the buffer size rests.
size_t WriteEncoderHeader(uint8_t* out, int width, int height)
{
    uint8_t* pos = out;
    PutMarker(pos, 0xD8);
    PutJfifApp0(pos);
    PutDqt(pos, MakeEncoderQuantTable(0));
    PutDqt(pos, MakeEncoderQuantTable(1));
    PutSof0(pos, MakeEncoderSof(width, height));
    PutDht(pos, GetStandardHuffTable(StandardHuffTable::DcLuminance));
    PutDht(pos, GetStandardHuffTable(StandardHuffTable::AcLuminance));
    PutDht(pos, GetStandardHuffTable(StandardHuffTable::DcChrominance));
    PutDht(pos, GetStandardHuffTable(StandardHuffTable::AcChrominance));
    PutSos(pos, MakeEncoderSos());
    return static_cast<size_t>(pos - out);
}

size_t EncoderBufferBytes(int width, int height)
{
    const SofRecord sof = MakeEncoderSof(width, height);
    size_t blocks = 0;
    for (int i = 0; i < 3; ++i)
    {
        // The maxima 2, 2 repeat luma's 0x22 from MakeEncoderSof and must change with it.
        const PlaneGeometry g = ComputePlaneGeometry(width, height, sof.component[i].sampling >> 4,
                                                     sof.component[i].sampling & 0x0F, 2, 2);
        blocks += static_cast<size_t>(g.blockColumns) * static_cast<size_t>(g.blockRows);
    }
    // 1920 x 1080 has 32640 + 2 * 8160 = 48960 blocks; at 416 bytes each plus 625 that is 20367985
    // bytes. 640 x 480 needs 2995825 and gets the minimum instead.
    const size_t worst = kEncoderFrameBytes + blocks * kWorstScanBytesPerBlock;
    return worst > kEncoderMinBufferBytes ? worst : kEncoderMinBufferBytes;
}
} // namespace jpegaccel
