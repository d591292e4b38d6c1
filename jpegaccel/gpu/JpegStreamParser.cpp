/*
 * Turns a JPEG byte stream into a ParsedStream: tables, frame and scan headers, and the extent of
 * the entropy-coded data. ParseJpegStream drives one forward search with FindNextMarker, which
 * stops where a segment's length field would start; SegmentBounds then fixes the segment's end and
 * the matching routine fills its part of the shared result. Order matters, since ParseScan relies
 * on the frame, Huffman tables and restart interval gathered before it. The first failure ends the
 * parse with a text in error and the result partly filled.
 */
#include "JpegStreamParser.h"

#include <cstring>

namespace jpegaccel
{
namespace
{
unsigned Read16(const uint8_t* p)
{
    return static_cast<unsigned>(p[0]) << 8 | p[1];
}

// The segment whose length field starts at pos, checked against the input.
bool SegmentBounds(const uint8_t* data, size_t length, size_t pos, size_t& end)
{
    if (pos + 2 > length)
        return false;
    const unsigned segmentLength = Read16(data + pos);
    // The length counts its own two bytes, so anything below 2 is malformed; callers rely on end -
    // pos being at least 2. end is exclusive: pos 4 with length 67 gives 71.
    if (segmentLength < 2 || pos + segmentLength > length)
        return false;
    end = pos + segmentLength;
    return true;
}

bool ParseDqt(const uint8_t* data, size_t pos, size_t end, ParsedStream& out, std::string& error)
{
    const size_t segmentLength = end - pos;
    // An empty body must leave here, because 2 - 3 below would wrap around in size_t.
    if (segmentLength == 2)
        return true;
    // Rounds up, so leftover bytes count as one more table and fail the bounds check: length 67
    // gives 64 / 65 + 1 = 1, length 68 gives 2 and is refused.
    const size_t tables = (segmentLength - 3) / sizeof(QuantTableRecord) + 1;
    size_t at = pos + 2;
    for (size_t i = 0; i < tables; ++i, at += sizeof(QuantTableRecord))
    {
        if (at + sizeof(QuantTableRecord) > end)
        {
            error = "Malformed Jpeg Image: a quantisation table runs past its segment";
            return false;
        }
        // Only 8-bit tables are understood; the precision bits are not read.
        const unsigned id = data[at] & 0x0F;
        if (id > 3)
        {
            error = "Malformed Jpeg Image: quantisation table identifier above 3";
            return false;
        }
        // A later table with the same identifier replaces the earlier one.
        std::memcpy(&out.quant[id], data + at, sizeof(QuantTableRecord));
    }
    return true;
}

bool ParseDht(const uint8_t* data, size_t pos, size_t end, ParsedStream& out, std::string& error)
{
    size_t at = pos + 2;
    // Equality is enough to end the loop because the checks below keep at from passing end.
    // Leftover bytes start another round and are tested as a table.
    while (at != end)
    {
        if (at + 17 > end)
        {
            error = "Malformed Jpeg Image: a Huffman table runs past its segment";
            return false;
        }
        const unsigned tableClass = data[at] >> 4;
        const unsigned id = data[at] & 0x0F;
        if (tableClass > 1 || id > 1)
        {
            error = "Malformed Jpeg Image: Huffman table class or identifier above 1";
            return false;
        }
        size_t values = 0;
        for (int i = 0; i < 16; ++i)
            values += data[at + 1 + i];
        // Sixteen byte-sized counts can add up to 4080, so the sum is held to the 256 values the
        // record has room for before the copy.
        if (values > 256)
        {
            error = "Malformed Jpeg Image: Huffman table with more than 256 codes";
            return false;
        }
        if (at + 17 + values > end)
        {
            error = "Malformed Jpeg Image: a Huffman table runs past its segment";
            return false;
        }
        const unsigned slot = id + 2 * tableClass;
        HuffTableRecord& table = out.huff[slot];
        // Clears values left by an earlier, longer table in this slot. One copy then fills
        // identifier, counts and values, which lie back to back in the record as they do in the
        // segment.
        std::memset(&table, 0, sizeof(table));
        std::memcpy(&table, data + at, 17 + values);
        out.huffDefined[slot] = true;
        at += 17 + values;
    }
    return true;
}

bool ParseFrame(const uint8_t* data, size_t length, size_t pos, ParsedStream& out, std::string& error)
{
    if (out.hasFrame)
    {
        error = "Malformed Jpeg Image: more than one frame";
        return false;
    }
    if (!ParseSof(data, length, pos, out.sof))
    {
        error = "Malformed Jpeg Image: truncated frame header";
        return false;
    }
    // Must come before the sampling loop: ParseSof leaves absent components zeroed and keeps just
    // three of a longer list.
    if (out.sof.components != 3)
    {
        error = kNotColourText;
        return false;
    }
    if (out.sof.width == 0 || out.sof.height == 0)
    {
        error = "Malformed Jpeg Image: frame without pixels";
        return false;
    }
    // Factors 0x22, 0x11, 0x11 raise both maxima to 2, and 2 << 4 | 2 = 0x22 then matches luma in
    // the test after the loop.
    out.hMax = 1;
    out.vMax = 1;
    for (const SofComponent& c : out.sof.component)
    {
        const int h = c.sampling >> 4;
        const int v = c.sampling & 0x0F;
        if (h < 1 || h > 4 || v < 1 || v > 4 || c.quantSelector > 3)
        {
            error = "Malformed Jpeg Image: bad sampling factor or table selector";
            return false;
        }
        out.hMax = h > out.hMax ? h : out.hMax;
        out.vMax = v > out.vMax ? v : out.vMax;
    }
    // The colour stage divides both chroma components by the frame's
    // largest factors: luma must carry them and chroma be 1 x 1.
    if (out.sof.component[0].sampling != (out.hMax << 4 | out.vMax) || out.sof.component[1].sampling != 0x11 ||
        out.sof.component[2].sampling != 0x11)
    {
        error = "Malformed Jpeg Image: only full-resolution luma with 1x1 chroma is supported";
        return false;
    }
    // Set last, so the flag stands for non-zero sides, factors from 1 to 4 and table selectors
    // from 0 to 3.
    out.hasFrame = true;
    return true;
}

bool ParseScan(const uint8_t* data, size_t length, size_t pos, size_t end, ParsedStream& out, std::string& error)
{
    if (out.hasScan)
    {
        error = "Malformed Jpeg Image: more than one scan";
        return false;
    }
    if (!out.hasFrame)
    {
        error = "Malformed Jpeg Image: scan before the frame header";
        return false;
    }
    const size_t segmentLength = end - pos;
    if (segmentLength < 3)
    {
        error = "Malformed Jpeg Image: truncated scan header";
        return false;
    }
    SosRecord& sos = out.sos;
    sos = SosRecord{};
    sos.components = data[pos + 2];
    if (sos.components > 3)
    {
        error = "Malformed Jpeg Image: scan header with more than three components";
        return false;
    }
    // The header takes 12 bytes: two of length, one count, three pairs and three closing
    // parameters. The reads up to pos + 11 below rest on this test.
    if (sos.components != 3 || segmentLength != 6 + 2 * size_t{sos.components})
    {
        error = "Malformed Jpeg Image: the scan must hold the three components in one header";
        return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        sos.selector[i] = data[pos + 3 + 2 * i];
        sos.tablePair[i] = data[pos + 4 + 2 * i];
        const unsigned dc = sos.tablePair[i] >> 4;
        const unsigned ac = sos.tablePair[i] & 0x0F;
        // DC tables sit in slots 0 and 1, AC tables in 2 and 3, so the pair 0x11 needs slots 1 and
        // 3. Both must have been defined ahead of the scan.
        if (dc > 1 || ac > 1 || !out.huffDefined[dc] || !out.huffDefined[2 + ac])
        {
            error = "Malformed Jpeg Image: scan refers to a missing Huffman table";
            return false;
        }
    }
    sos.spectralStart = data[pos + 9];
    sos.spectralEnd = data[pos + 10];
    sos.approximation = data[pos + 11];

    const size_t scanStart = pos + 6 + 2 * size_t{sos.components};
    size_t at = scanStart;
    int marker = -1;
    // Restart markers count as part of the scan only while an interval above 0 is in force;
    // otherwise the first marker found ends it.
    do
        marker = FindNextMarker(data, length, at);
    while (out.restartInterval > 0 && marker >= 0xD0 && marker <= 0xD7);
    if (marker < 0)
    {
        error = "Malformed Jpeg Image: the scan runs to the end of the input";
        return false;
    }
    out.scanOffset = scanStart;
    // at lies just past the marker code, so 2 takes off the 0xFF and the code: a scan from 600
    // with its closing marker at 1000 leaves at = 1002 and a length of 400.
    out.scanLength = at - scanStart - 2;
    out.hasScan = true;
    return true;
}
} // namespace

int FindNextMarker(const uint8_t* data, size_t length, size_t& pos)
{
    for (;;)
    {
        while (pos < length && data[pos] != 0xFF)
            ++pos;
        if (pos >= length)
            return -1;
        ++pos;
        if (pos >= length)
            return -1;
        const uint8_t code = data[pos];
        // pos stays on this byte. A fill 0xFF can thus open the next try, so FF FF D9 yields D9,
        // while a stuffed zero is passed over by the inner loop.
        if (code == 0x00 || code == 0xFF)
            continue;
        ++pos;
        return code;
    }
}

bool ParseSof(const uint8_t* data, size_t length, size_t segment, SofRecord& sof)
{
    size_t end = 0;
    if (!SegmentBounds(data, length, segment, end) || end - segment < 8)
        return false;
    const uint8_t* p = data + segment + 2;
    sof = SofRecord{};
    sof.precision = p[0];
    sof.height = static_cast<uint16_t>(Read16(p + 1));
    sof.width = static_cast<uint16_t>(Read16(p + 3));
    sof.components = p[5];
    // The count is stored as read although at most three entries are kept. A count of 4 needs 17
    // bytes here, and ParseFrame then turns the frame down.
    const size_t kept = sof.components < 3 ? sof.components : 3;
    if (end - segment < 8 + 3 * kept)
        return false;
    for (size_t i = 0; i < kept; ++i)
        sof.component[i] = SofComponent{p[6 + 3 * i], p[7 + 3 * i], p[8 + 3 * i]};
    return true;
}

bool ParseJpegStream(const uint8_t* data, size_t length, ParsedStream& out, std::string& error)
{
    // Zeroing also resets hasFrame, hasScan and huffDefined, on which the later checks depend.
    std::memset(&out, 0, sizeof(out));
    out.restartInterval = -1;
    size_t pos = 0;
    // Bytes ahead of the first marker are passed over, but that marker must be SOI.
    if (!data || FindNextMarker(data, length, pos) != 0xD8)
    {
        error = kInvalidJpegText;
        return false;
    }
    // The search resumes at the length field rather than behind the segment, so markers inside
    // application segments are met too, which is how an embedded SOI comes up. It runs on past EOI
    // until the input ends.
    for (int marker = FindNextMarker(data, length, pos); marker >= 0; marker = FindNextMarker(data, length, pos))
    {
        size_t end = 0;
        const bool needsSegment = marker == 0xDD || marker == 0xC0 || marker == 0xDB || marker == 0xC4 ||
                                  marker == 0xDA;
        if (needsSegment && !SegmentBounds(data, length, pos, end))
        {
            error = "Malformed Jpeg Image: a segment runs past the end of the input";
            return false;
        }
        bool ok = true;
        switch (marker)
        {
        case 0xD8:
            // An embedded image (a thumbnail): its tables are not the main
            // image's, so everything up to its EOI is passed over.
            for (int inner = FindNextMarker(data, length, pos); inner >= 0 && inner != 0xD9;
                 inner = FindNextMarker(data, length, pos))
            {
            }
            break;
        case 0xDD:
            // Two length bytes plus a 16-bit value. The interval has to arrive before the scan,
            // which consults it while looking for its own end.
            if (end - pos < 4)
            {
                error = "Malformed Jpeg Image: truncated restart interval";
                return false;
            }
            out.restartInterval = static_cast<int>(Read16(data + pos + 2));
            break;
        case 0xC0:
            ok = ParseFrame(data, length, pos, out, error);
            break;
        case 0xC2:
            error = kNotBaselineText;
            return false;
        case 0xDB:
            ok = ParseDqt(data, pos, end, out, error);
            break;
        case 0xC4:
            ok = ParseDht(data, pos, end, out, error);
            break;
        case 0xDA:
            ok = ParseScan(data, length, pos, end, out, error);
            // The search goes on from the start of the entropy-coded data.
            if (ok)
                pos = out.scanOffset;
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    // A stream can lack either header without a malformed segment, for instance SOI followed
    // directly by EOI, so both flags are tested once the input is used up.
    if (!out.hasFrame || !out.hasScan)
    {
        error = out.hasFrame ? "Malformed Jpeg Image: no scan" : "Malformed Jpeg Image: no frame header";
        return false;
    }
    return true;
}
} // namespace jpegaccel
