/*
 * Packs frames into DICOM RLE and unpacks them. For encoding, the input is converted to byte
 * planes, add() gathers the bytes of a plane into literal and replicate runs in m_vecSegment, and
 * the header and finished segments go to the chunked store. Decoding checks the header's offsets,
 * expands each segment into m_vecPlanes and, when there are several, interleaves them into
 * m_vecPixels. The run state (m_pRunBuf, m_nPrevByte, m_nRepeat, m_nLitEnd) is shared by the
 * run-building methods and lasts between calls, so EncodePlane resets it first. m_nSize becomes
 * non-zero only once the whole result is stored.
 */
#include "UDcmRLECoder.h"

#include "UUltraCoderMemMng.h"

#include <cstring>
#include <limits>

namespace
{
constexpr uint32_t kRunBufSize = 132;
constexpr uint32_t kHeaderValues = 16;
constexpr uint32_t kHeaderSize = 64;
constexpr uint32_t kMaxSegments = 15;

// Built byte by byte, so the value is the same on any host byte order and p needs no alignment:
// bytes 40 00 00 00 (hex) give 64.
uint32_t ReadLE32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void WriteLE32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

bool IsMono(COLOR_TYPE c)
{
    return c == COLOR_MONOCHROME1 || c == COLOR_MONOCHROME2;
}

// Six segments hold R, G and B in that order, each most significant byte
// first; pixels come out interleaved with little-endian samples. Reversing
// all six planes at once would get the bytes right but swap red and blue.
void Rgb16SegmentsToPixels(const unsigned char* planes, unsigned char* pixels, size_t count)
{
    // With a count of 2 the planes start at 0, 2, 4, 6, 8 and 10, so pixel 0 is made of bytes 2,
    // 0, 6, 4, 10 and 8.
    const unsigned char* rHi = planes;
    const unsigned char* rLo = planes + count;
    const unsigned char* gHi = planes + 2 * count;
    const unsigned char* gLo = planes + 3 * count;
    const unsigned char* bHi = planes + 4 * count;
    const unsigned char* bLo = planes + 5 * count;
    for (size_t i = 0; i < count; ++i, pixels += 6)
    {
        pixels[0] = rLo[i];
        pixels[1] = rHi[i];
        pixels[2] = gLo[i];
        pixels[3] = gHi[i];
        pixels[4] = bLo[i];
        pixels[5] = bHi[i];
    }
}
} // namespace

UDcmRLECoder::UDcmRLECoder()
    : m_pRunBuf(new unsigned char[kRunBufSize]()), m_nPrevByte(-1), m_nRepeat(0), m_nLitEnd(1),
      m_pHeader(new uint32_t[kHeaderValues]())
{
    m_pMemMng = new UUltraCoderMemMng;
}

UDcmRLECoder::~UDcmRLECoder()
{
    delete[] m_pRunBuf;
    delete[] m_pHeader;
    m_pMemMng->Clear();
    delete m_pMemMng;
    // The pointer is inherited and outlives this destructor's body, so the base destructor, which
    // runs next, finds null instead of a dangling pointer.
    m_pMemMng = nullptr;
}

// ---- run building -------------------------------------------------------------

bool UDcmRLECoder::move(uint32_t count)
{
    m_vecSegment.insert(m_vecSegment.end(), m_pRunBuf, m_pRunBuf + count);
    return true;
}

bool UDcmRLECoder::emitLiteral()
{
    if (m_nLitEnd <= 1)
        return true;
    // Positions 1 to m_nLitEnd - 1 hold the literals, so three bytes leave m_nLitEnd at 4 and the
    // control byte is 2.
    m_pRunBuf[0] = static_cast<unsigned char>(m_nLitEnd - 2); // count - 1
    const bool ok = move(m_nLitEnd);
    m_nLitEnd = 1;
    return ok;
}

bool UDcmRLECoder::emitReplicate()
{
    int32_t count = m_nRepeat;
    while (count > 0)
    {
        // A replicate control byte is 257 - count, so 128 copies give 0x81. Longer repeats take
        // several pairs: 130 gives 0x81 for 128 copies, then 255 for 2. A remainder of 1, as with
        // 129, gives 256, which the cast cuts to 0; that is the control byte of a one-byte
        // literal, so the pair still decodes to the right byte.
        const unsigned char control = count > 128 ? 0x81 : static_cast<unsigned char>(257 - count);
        const unsigned char pair[2] = {control, static_cast<unsigned char>(m_nPrevByte)};
        m_vecSegment.insert(m_vecSegment.end(), pair, pair + 2);
        count -= 128;
    }
    return true;
}

bool UDcmRLECoder::splitLiteral()
{
    if (m_nLitEnd <= 128)
        return true;
    // Emit the first 128 bytes, keep the rest at the front.
    const uint32_t rest = m_nLitEnd - 129;
    // At most one byte is left over: add() and flush() start with m_nLitEnd at 128 or less and
    // append two bytes at most, giving 130 and a rest of 1. The same bound keeps their writes
    // inside the 132-byte buffer.
    unsigned char keep[2] = {0, 0};
    std::memcpy(keep, m_pRunBuf + 129, rest);
    m_pRunBuf[0] = 127;
    if (!move(129))
        return false;
    std::memcpy(m_pRunBuf + 1, keep, rest);
    m_nLitEnd = 1 + rest;
    return true;
}

bool UDcmRLECoder::add(unsigned char x)
{
    if (static_cast<int32_t>(x) == m_nPrevByte)
    {
        ++m_nRepeat;
        return true;
    }
    // A different byte ends the pending repeat. One or two equal bytes join the literal, since a
    // run for a pair takes two bytes as well and would break the literal up. Three or more become
    // a run, and the literal gathered before them has to go out first to keep the byte order. For
    // the first byte after a reset m_nRepeat is 0, so nothing is moved.
    if (m_nRepeat == 1)
        m_pRunBuf[m_nLitEnd++] = static_cast<unsigned char>(m_nPrevByte);
    else if (m_nRepeat == 2)
    {
        m_pRunBuf[m_nLitEnd++] = static_cast<unsigned char>(m_nPrevByte);
        m_pRunBuf[m_nLitEnd++] = static_cast<unsigned char>(m_nPrevByte);
    }
    else if (m_nRepeat >= 3)
    {
        if (!emitLiteral() || !emitReplicate())
            return false;
    }
    if (!splitLiteral())
        return false;
    m_nPrevByte = x;
    m_nRepeat = 1;
    return true;
}

bool UDcmRLECoder::flush()
{
    // A last single byte joins the literal, while a pair becomes a run here, unlike in add(): a
    // row of A B B gives the literal 0 A, then the run 255 B.
    if (m_nRepeat == 1)
    {
        m_pRunBuf[m_nLitEnd++] = static_cast<unsigned char>(m_nPrevByte);
        m_nRepeat = 0;
    }
    if (!splitLiteral() || !emitLiteral())
        return false;
    if (m_nRepeat >= 2 && !emitReplicate())
        return false;
    m_nPrevByte = -1;
    m_nRepeat = 0;
    m_nLitEnd = 1;
    return true;
}

bool UDcmRLECoder::EncodePlane(const unsigned char* plane, int32_t len)
{
    m_vecSegment.clear();
    // The worst case is two bytes out for one byte in, a control byte with each, as when rows are
    // one column wide.
    m_vecSegment.reserve(2 * static_cast<size_t>(len) + 2);
    m_nPrevByte = -1;
    m_nRepeat = 0;
    m_nLitEnd = 1;
    int32_t inRow = 0;
    for (int32_t i = 0; i < len; ++i)
    {
        if (!add(plane[i]))
            return false;
        // No run crosses the end of a row.
        if (++inRow == nColumns)
        {
            if (!flush())
                return false;
            inRow = 0;
        }
    }
    // Writes out a partial last row; after a full row the run state is already empty and this adds
    // nothing.
    return flush();
}

// ---- Encode -------------------------------------------------------------------

int32_t UDcmRLECoder::Encode()
{
    if (nColumns <= 0 || m_nInputLen <= 0 || !m_pInput)
        return 0;
    m_pMemMng->Reset(); // keeps the chunks for the next frame
    m_nSize = 0;
    std::memset(m_pHeader, 0, kHeaderValues * sizeof(uint32_t));
    m_pHeader[0] = 1;
    m_pHeader[1] = kHeaderSize;

    const bool mono = IsMono(eRawColor);
    const bool colour = eRawColor == COLOR_RGB || eRawColor == COLOR_YBR_FULL;
    if (mono && nBitsAllocated != 8)
        return 0; // wider monochrome samples are not encoded
    // Colour pixels are three 8-bit samples whether the caller counts bits
    // per sample (8) or per pixel (24).
    if (colour && nBitsAllocated != 8 && nBitsAllocated != 24)
        return 0;
    if (!mono && !colour)
        return 0;
    if (colour && m_nInputLen % 3 != 0)
        return 0;

    const int32_t planes = colour ? 3 : 1;
    const unsigned char* data = ConvertedInput(eRawColor, bRawByPlane, planes, nBitsStored, eCodedColor, true);
    if (!data)
        return 0;

    unsigned char header[kHeaderSize];
    std::vector<unsigned char> all;
    if (mono)
    {
        if (!EncodePlane(data, m_nInputLen))
            return 0;
        if (m_vecSegment.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - kHeaderSize)
            return 0;
        for (uint32_t i = 0; i < kHeaderValues; ++i)
            WriteLE32(header + 4 * i, m_pHeader[i]);
        if (!m_pMemMng->Input(header, kHeaderSize) ||
            !m_pMemMng->Input(m_vecSegment.data(), static_cast<int32_t>(m_vecSegment.size())))
        {
            m_pMemMng->Clear();
            return 0;
        }
        m_nSize = kHeaderSize + static_cast<uint32_t>(m_vecSegment.size());
        return 1;
    }

    // Colour: three segments, each starting at an even offset.
    const int32_t planeLen = m_nInputLen / 3;
    std::vector<unsigned char> segments[3];
    uint64_t offset = kHeaderSize;
    m_pHeader[0] = 3;
    for (int k = 0; k < 3; ++k)
    {
        if (!EncodePlane(data + static_cast<size_t>(k) * planeLen, planeLen))
            return 0;
        // Takes the finished segment without copying it; EncodePlane clears whatever the swap puts
        // in its place.
        segments[k].swap(m_vecSegment);
        m_pHeader[1 + k] = static_cast<uint32_t>(offset);
        // An odd end is rounded up for the next segment's start: 101 bytes from offset 64 end at
        // 165, so the next offset is 166. The write loop below pads by the same rule, and the two
        // have to agree or the header would point at the wrong bytes.
        offset += segments[k].size();
        if (k < 2)
            offset += offset & 1;
        if (offset > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return 0;
    }
    for (uint32_t i = 0; i < kHeaderValues; ++i)
        WriteLE32(header + 4 * i, m_pHeader[i]);
    bool ok = m_pMemMng->Input(header, kHeaderSize);
    uint32_t size = kHeaderSize;
    const unsigned char pad = 0;
    for (int k = 0; k < 3 && ok; ++k)
    {
        if (size & 1)
        {
            ok = m_pMemMng->Input(&pad, 1);
            ++size;
        }
        ok = ok && m_pMemMng->Input(segments[k].data(), static_cast<int32_t>(segments[k].size()));
        size += static_cast<uint32_t>(segments[k].size());
    }
    if (!ok)
    {
        m_pMemMng->Clear();
        return 0;
    }
    m_nSize = size;
    return 1;
}

// ---- Decode -------------------------------------------------------------------

bool UDcmRLECoder::DecodeSegment(const unsigned char* in, const unsigned char* end, unsigned char* out,
                                 size_t planeLen) const
{
    unsigned char* o = out;
    unsigned char* const oEnd = out + planeLen;
    while (in < end && o < oEnd)
    {
        const unsigned n = *in++;
        if (n < 128)
        {
            const size_t count = n + 1;
            if (count > static_cast<size_t>(end - in))
                break; // a literal reaching past the segment ends it
            // Copied only when it fits what is left of the plane, so nothing is written past oEnd;
            // the input moves on either way.
            if (count <= static_cast<size_t>(oEnd - o))
            {
                std::memcpy(o, in, count);
                o += count;
            }
            in += count;
        }
        else if (n > 128)
        {
            if (in >= end)
                break;
            // A control byte of 129 gives 128 copies, 255 gives 2.
            const size_t count = 257 - n;
            const unsigned char b = *in++;
            if (count <= static_cast<size_t>(oEnd - o))
            {
                std::memset(o, b, count);
                o += count;
            }
        }
        // 128 is a no-op.
    }
    // A plane left short means the stream was cut or damaged.
    return o == oEnd;
}

int32_t UDcmRLECoder::Decode()
{
    m_pMemMng->Reset(); // keeps the chunks for the next frame
    m_nSize = 0;
    if (!m_pInput || m_nInputLen < static_cast<int32_t>(kHeaderSize) || nRows <= 0 || nColumns <= 0)
        return 0;
    for (uint32_t i = 0; i < kHeaderValues; ++i)
        m_pHeader[i] = ReadLE32(m_pInput + 4 * i);

    const uint32_t segments = m_pHeader[0];
    if (segments < 1 || segments > kMaxSegments)
        return 0;
    // One component (8, 16 or 32-bit samples), three 8-bit colour components,
    // or three 16-bit RGB components.
    const bool codedColour = eCodedColor == COLOR_RGB || eCodedColor == COLOR_YBR_FULL || eCodedColor == COLOR_YBR_FULL_422;
    const bool colourSegments = segments == 3;
    // The colour formulas work on 8-bit samples, so wider YBR samples
    // cannot be turned into RGB.
    const bool rgb16Segments = segments == 6 && eCodedColor == COLOR_RGB;
    if (codedColour ? !colourSegments && !rgb16Segments : segments != 1 && segments != 2 && segments != 4)
        return 0;

    const uint64_t planeLen = static_cast<uint64_t>(nRows) * static_cast<uint64_t>(nColumns);
    const uint64_t total = planeLen * segments;
    if (total > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return 0;

    // Segment bounds, checked before anything is allocated: offsets rise
    // within the input, and each segment can expand to at most 64 times its
    // length (two bytes give 128), so a short segment cannot fill a huge plane.
    const uint32_t inputLen = static_cast<uint32_t>(m_nInputLen);
    uint32_t begin[kMaxSegments];
    uint32_t finish[kMaxSegments];
    for (uint32_t i = 0; i < segments; ++i)
    {
        // With at most 15 segments, the indices 1 + i and 2 + i stay within the sixteen header
        // values. A segment ends where the next begins, and the last one with the input. A pad
        // byte therefore counts as part of its segment, and is left unread once the plane is full.
        begin[i] = m_pHeader[1 + i];
        finish[i] = i + 1 < segments ? m_pHeader[2 + i] : inputLen;
        if (begin[i] < kHeaderSize || begin[i] > finish[i] || finish[i] > inputLen)
            return 0;
        // A 512 x 512 plane, 262144 bytes, needs a segment of at least 4096 bytes.
        if (planeLen > 64ull * (finish[i] - begin[i]))
            return 0;
    }

    m_vecPlanes.resize(static_cast<size_t>(total));
    for (uint32_t i = 0; i < segments; ++i)
    {
        if (!DecodeSegment(m_pInput + begin[i], m_pInput + finish[i], m_vecPlanes.data() + i * planeLen, planeLen))
            return 0;
    }

    const int32_t len = static_cast<int32_t>(total);
    const unsigned char* result = m_vecPlanes.data();
    if (segments > 1)
    {
        m_vecPixels.resize(static_cast<size_t>(total));
        bool ok;
        if (colourSegments)
            ok = ConvertColorSpaceInto(m_vecPlanes.data(), m_vecPixels.data(), len, eCodedColor, true, 3, 8, COLOR_RGB,
                                       false);
        else if (rgb16Segments)
        {
            Rgb16SegmentsToPixels(m_vecPlanes.data(), m_vecPixels.data(), static_cast<size_t>(planeLen));
            ok = true;
        }
        else
        {
            // Most significant byte first in the stream; samples come out
            // least significant byte first.
            ok = ByPlane2ByPixelInto(m_vecPlanes.data(), m_vecPixels.data(), len, static_cast<int32_t>(segments), true);
        }
        if (!ok)
            return 0;
        result = m_vecPixels.data();
    }
    if (!m_pMemMng->Input(result, len))
    {
        m_pMemMng->Clear();
        return 0;
    }
    // Set only after the store has taken the pixels. Segments count the bytes of a pixel: 2 give
    // 16 bits, 3 give 24, 6 give 48. Colour comes out as RGB whichever way it was coded.
    nOutBitsPerPixel = static_cast<int32_t>(segments * 8);
    eOutColor = codedColour ? COLOR_RGB : eCodedColor;
    bOutByPlane = false;
    m_nSize = static_cast<uint32_t>(len);
    return 1;
}
