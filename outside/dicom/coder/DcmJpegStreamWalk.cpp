/*
 * Steps through one JPEG frame marker by marker, without decoding a sample, until something rules
 * the frame out or the end-of-image marker follows a scan. Walk keeps the position and passes the
 * bodies of header and table segments to the reader for their kind. ReadFrameHeader fills the
 * Frame in which ReadScanHeader and ScanBlocks then look up component ids, so scans are read only
 * after an accepted frame header. Counts gather in the Result on the way, so a refusal still
 * carries what was found before it.
 */
#include "DcmJpegStreamWalk.h"

#include "JpegMarkers.h"

#include <algorithm>

namespace
{
using dcm_jpeg::Big16;
using dcm_jpeg::IsRestart;
using dcm_jpeg::kDri;
using dcm_jpeg::kEoi;
using dcm_jpeg::kFill;
using dcm_jpeg::kSoi;
using dcm_jpeg::kSos;
using dcm_jpeg::NextFill;

// Second bytes of the other markers the walk tells apart (ITU T.81,
// table B.1).
constexpr std::uint8_t kStuffedZero = 0x00;
constexpr std::uint8_t kTem = 0x01;
// Compared with only after 0x00 and 0x01 have been handled, so it covers 0x02 to 0xBF.
constexpr std::uint8_t kLastReserved = 0xBF;
constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kJpg = 0xC8;
constexpr std::uint8_t kDac = 0xCC;
constexpr std::uint8_t kDqt = 0xDB;

// The decoder's limits: components of a frame and of a scan, table ids,
// sampling factors, lossless predictors. It takes any precision but 0 (the
// precision it found is then 0, which it refuses), scaling one above 16 down.
constexpr std::uint8_t kMaxFrameComponents = 10;
constexpr std::uint8_t kMaxScanComponents = 4;
constexpr std::uint8_t kMaxTableId = 3;
constexpr std::uint8_t kMaxSampling = 4;
constexpr std::uint8_t kLastPredictor = 7;

using Verdict = DcmJpegStreamWalk::Verdict;

// 0xC4, 0xC8 and 0xCC lie within the range but start other segments; let through, a Huffman table
// would be read as a frame header.
bool IsFrameHeader(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != kDht && marker != kJpg && marker != kDac;
}

// What the scans need of the frame header.
struct Frame
{
    // Set only after every check of the header has passed; the other fields may be half written
    // while it is false.
    bool seen = false;
    bool lossless = false;
    // SOF2, SOF6, SOF10, SOF14: the scans refine the whole frame in turn.
    bool progressive = false;
    std::uint8_t components = 0;
    std::uint8_t ids[kMaxFrameComponents] = {};
    // 8 x 8 blocks of each component, as sampled.
    std::uint64_t blocks[kMaxFrameComponents] = {};
};

// Rounds up: 17 samples in blocks of 8 give (17 + 7) / 8 = 3. `b` must not be 0.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b)
{
    return (a + b - 1) / b;
}

// `body` is the frame header after its length field; `header` receives what
// it says once its size fields are read, in range or not.
bool ReadFrameHeader(const std::uint8_t* body, std::size_t size, std::uint8_t marker, Frame& frame,
                     DcmJpegStreamWalk::FrameHeader& header)
{
    // The fixed part: one byte of precision, two each of rows and columns, one of component count.
    if (size < 6)
        return false;
    const std::uint8_t precision = body[0];
    const std::size_t rows = Big16(body + 1);
    const std::size_t columns = Big16(body + 3);
    const std::uint8_t components = body[5];
    header.nPrecision = precision;
    header.nRows = static_cast<std::uint16_t>(rows);
    header.nColumns = static_cast<std::uint16_t>(columns);
    header.nComponents = components;
    // The marker's low two bits tell the process: 3 for 0xC3, 0xC7, 0xCB and 0xCF, and 2 for the
    // progressive ones.
    header.bLossless = (marker & 0x03) == 0x03;
    // The size must match exactly: three components need 6 + 9 = 15 bytes. Zero rows, by which the
    // standard leaves the height to a later DNL segment, are refused too.
    if (precision == 0 || rows == 0 || columns == 0 ||
        components == 0 || components > kMaxFrameComponents || size != 6 + 3 * static_cast<std::size_t>(components))
        return false;
    std::uint8_t largestHorizontal = 1;
    std::uint8_t largestVertical = 1;
    for (std::uint8_t i = 0; i < components; ++i)
    {
        const std::uint8_t* component = body + 6 + 3 * static_cast<std::size_t>(i);
        const std::uint8_t horizontal = component[1] >> 4;
        const std::uint8_t vertical = component[1] & 0x0F;
        if (horizontal < 1 || horizontal > kMaxSampling || vertical < 1 || vertical > kMaxSampling)
            return false;
        // Ids must differ, since scans name components by id alone; a repeated one would make
        // ScanBlocks count two components for one name.
        for (std::uint8_t j = 0; j < i; ++j)
            if (frame.ids[j] == component[0])
                return false;
        frame.ids[i] = component[0];
        largestHorizontal = std::max(largestHorizontal, horizontal);
        largestVertical = std::max(largestVertical, vertical);
    }
    // A second pass, as each size depends on the largest factors of all components. For 100 x 60
    // samples, a 2x2 component beside a 1x1 one has 13 x 8 = 104 blocks; the 1x1 one is 50 x 30
    // samples, so 7 x 4 = 28 blocks.
    for (std::uint8_t i = 0; i < components; ++i)
    {
        const std::uint8_t sampling = body[6 + 3 * static_cast<std::size_t>(i) + 1];
        const std::uint64_t width = CeilDiv(columns * (sampling >> 4), largestHorizontal);
        const std::uint64_t height = CeilDiv(rows * (sampling & 0x0F), largestVertical);
        frame.blocks[i] = CeilDiv(width, 8) * CeilDiv(height, 8);
    }
    frame.seen = true;
    frame.lossless = (marker & 0x03) == 0x03;
    frame.progressive = (marker & 0x03) == 0x02;
    frame.components = components;
    return true;
}

// The body is a count, an id and a table byte for each component, and three closing bytes, so
// three components take exactly 10 bytes.
bool ReadScanHeader(const std::uint8_t* body, std::size_t size, const Frame& frame)
{
    if (size < 1)
        return false;
    const std::uint8_t components = body[0];
    if (components == 0 || components > kMaxScanComponents || size != 4 + 2 * static_cast<std::size_t>(components))
        return false;
    bool named[kMaxFrameComponents] = {};
    for (std::uint8_t i = 0; i < components; ++i)
    {
        const std::uint8_t id = body[1 + 2 * static_cast<std::size_t>(i)];
        const std::uint8_t tables = body[2 + 2 * static_cast<std::size_t>(i)];
        std::uint8_t k = 0;
        while (k < frame.components && frame.ids[k] != id)
            ++k;
        // The not-found test must come first: with ten components, an unknown id leaves `k` at 10,
        // one past the end of `named`.
        if (k == frame.components || named[k] || (tables >> 4) > kMaxTableId || (tables & 0x0F) > kMaxTableId)
            return false;
        named[k] = true;
    }
    if (!frame.lossless)
        return true;
    // A lossless scan's first band byte selects the predictor.
    const std::uint8_t predictor = body[1 + 2 * static_cast<std::size_t>(components)];
    return predictor >= 1 && predictor <= kLastPredictor;
}

// The blocks of the components a scan header (read whole before) names.
std::uint64_t ScanBlocks(const std::uint8_t* body, const Frame& frame)
{
    // Relies on ReadScanHeader having matched each id to one component, named once. Naming
    // components of 104 and 28 blocks gives 132.
    std::uint64_t blocks = 0;
    for (std::uint8_t i = 0; i < body[0]; ++i)
        for (std::uint8_t k = 0; k < frame.components; ++k)
            if (frame.ids[k] == body[1 + 2 * static_cast<std::size_t>(i)])
                blocks += frame.blocks[k];
    return blocks;
}

// One segment may hold several tables back to back, each a class and id byte, 16 counts and the
// symbols. A table of 12 symbols moves `at` on by 29; the last must end exactly at `size`.
bool ReadHuffmanTables(const std::uint8_t* body, std::size_t size)
{
    std::size_t at = 0;
    while (at < size)
    {
        if (size - at < 17 || (body[at] >> 4) > 1 || (body[at] & 0x0F) > kMaxTableId)
            return false;
        std::size_t symbols = 0;
        for (std::size_t bits = 1; bits <= 16; ++bits)
            symbols += body[at + bits];
        // Symbols are single bytes, so a table has no use for more than 256. The subtraction
        // cannot wrap, because 17 bytes were found to be there above.
        if (symbols > 256 || size - at - 17 < symbols)
            return false;
        at += 17 + symbols;
    }
    return true;
}

// Each table is an id byte and 64 values of one or two bytes, so 65 or 129 bytes; two narrow
// tables make a body of 130.
bool ReadQuantisationTables(const std::uint8_t* body, std::size_t size)
{
    std::size_t at = 0;
    while (at < size)
    {
        const std::uint8_t wide = body[at] >> 4;
        const std::size_t values = wide == 0 ? 64 : 128;
        if (wide > 1 || (body[at] & 0x0F) > kMaxTableId || size - at - 1 < values)
            return false;
        at += 1 + values;
    }
    return true;
}

// Where the entropy-coded data starting at `at` end: at the first 0xFF that
// is neither followed by a stuffed zero nor part of a restart marker (a fill
// byte before a marker ends the data too); `length` when they run to the end.
std::size_t EndOfCodedData(const std::uint8_t* data, std::size_t length, std::size_t at)
{
    // A 0xFF as the last byte of the stream has no successor to judge, so it counts as data and
    // does not end the scan.
    return dcm_jpeg::EndOfCodedData(data, length, at, [data, length](std::size_t ff) {
        return ff + 1 < length && data[ff + 1] != kStuffedZero && !IsRestart(data[ff + 1]);
    });
}
} // namespace

DcmJpegStreamWalk::Result DcmJpegStreamWalk::Walk(const std::uint8_t* data, std::size_t length,
                                                  std::size_t firstFragment)
{
    Result result;
    // Leaves the header fields and counts gathered so far in the result.
    const auto stop = [&result](Verdict verdict, std::size_t offset) {
        result.eVerdict = verdict;
        result.nOffset = offset;
        return result;
    };
    if (data == nullptr || length < 4 || data[0] != kFill || data[1] != kSoi)
        return stop(kNoStartOfImage, 0);
    Frame frame;
    bool scanned = false;
    std::size_t at = 2;
    while (true)
    {
        if (at >= length)
            return stop(kNoEndOfImage, length);
        if (data[at] != kFill)
        {
            if (!frame.seen)
                return stop(kNotAMarker, at);
            // The decoder passes over stray bytes to the next marker.
            at = NextFill(data, length, at);
            continue;
        }
        // Any number of fill bytes may stand before a marker.
        while (at + 1 < length && data[at + 1] == kFill)
            ++at;
        // `at` now rests on the last 0xFF of a run, so the marker's code is at `at + 1` and
        // reported offsets skip the fill bytes before it.
        if (at + 1 >= length)
            return stop(kNoEndOfImage, at);
        const std::uint8_t marker = data[at + 1];
        if (marker == kStuffedZero)
        {
            if (!frame.seen)
                return stop(kNotAMarker, at);
            at += 2;
            continue;
        }
        if (marker == kSoi)
            return stop(kStartOfImageAgain, at);
        if (marker == kEoi)
            return scanned ? stop(kSound, at) : stop(kEndsBeforeAnyScan, at);
        if (marker == kTem)
        {
            if (!frame.seen)
                return stop(kStandAloneBeforeFrameHeader, at);
            at += 2;
            continue;
        }
        // Restart markers within a scan are consumed by EndOfCodedData; these stand between
        // segments and have no length field to read.
        if (IsRestart(marker))
        {
            at += 2;
            continue;
        }
        if (marker <= kLastReserved)
            return stop(kReservedMarker, at);

        // Every other marker starts a segment with a length field that
        // counts itself.
        dcm_jpeg::Segment segment;
        // kSound here says only that the segment is whole; its content is judged below.
        if (const Verdict whole = dcm_jpeg::ReadSegment<Verdict>(data, length, at, segment); whole != kSound)
            return stop(whole, at);
        const std::uint8_t* body = segment.body;
        const std::size_t size = segment.size;
        if (IsFrameHeader(marker))
        {
            if (frame.seen)
                return stop(kFrameHeaderAgain, at);
            // The decoder reads the precision at this offset within the
            // first fragment, or finds none.
            if (at + 4 >= firstFragment)
                return stop(kFrameHeaderPastFirstFragment, at);
            if (!ReadFrameHeader(body, size, marker, frame, result.frame))
                return stop(kFrameHeaderOutOfRange, at);
        }
        else if (marker == kSos)
        {
            if (!frame.seen)
                return stop(kScanBeforeFrameHeader, at);
            // Checked before counting, so the 500th scan passes and the next is refused.
            if (result.nScans == kMaxScans)
                return stop(kTooManyScans, at);
            if (!ReadScanHeader(body, size, frame))
                return stop(kScanHeaderOutOfRange, at);
            if (frame.progressive)
            {
                // Added before the comparison, and reaching the limit is allowed. A one-component
                // frame of 65535 x 65535 has 8192 x 8192 = 67,108,864 blocks, exactly the limit,
                // so a first scan over it passes and a second does not.
                result.nBlockPasses += ScanBlocks(body, frame);
                if (result.nBlockPasses > kMaxProgressiveBlockPasses)
                    return stop(kTooMuchScanWork, at);
            }
            ++result.nScans;
            scanned = true;
            // The length counts its own two bytes: a one-component scan header at 600 has length
            // 8, so its data start at 610. EndOfCodedData leaves `at` on what follows, and the
            // `continue` keeps the step at the loop's end from moving it again.
            const std::size_t coded = at + 2 + segment.length;
            at = EndOfCodedData(data, length, coded);
            result.nCodedBytes += at - coded;
            continue;
        }
        else if ((marker == kDht && !ReadHuffmanTables(body, size)) ||
                 (marker == kDqt && !ReadQuantisationTables(body, size)) || (marker == kDri && size != 2))
        {
            return stop(kTableOutOfRange, at);
        }
        // Segments without a reader, such as application data and comments, are passed over here
        // by their length alone.
        at += 2 + segment.length;
    }
}

// Returns string literals, which the caller must not free. The switch has no default, so a value
// outside the enum gets the last text.
const char* DcmJpegStreamWalk::Describe(Verdict verdict)
{
    switch (verdict)
    {
    case kSound:
        return "a sound JPEG stream";
    case kNoStartOfImage:
        return "the stream does not start with a start-of-image marker";
    case kStartOfImageAgain:
        return "a second start-of-image marker";
    case kStandAloneBeforeFrameHeader:
        return "a TEM marker before the frame header, which the decoder's search for the precision never passes";
    case kReservedMarker:
        return "a reserved marker";
    case kNotAMarker:
        return "a byte that starts no marker where a marker must stand";
    case kSegmentCut:
        return "a marker segment cut off by the end of the stream";
    case kLengthBelowTwo:
        return "a marker segment whose length is below 2";
    case kSegmentPastEnd:
        return "a marker segment longer than the rest of the stream";
    case kFrameHeaderPastFirstFragment:
        return "the frame header is not in the frame's first fragment";
    case kFrameHeaderOutOfRange:
        return "a frame header out of range";
    case kFrameHeaderAgain:
        return "a second frame header";
    case kScanBeforeFrameHeader:
        return "a scan before the frame header";
    case kScanHeaderOutOfRange:
        return "a scan header out of range";
    case kTableOutOfRange:
        return "a table segment out of range";
    case kEndsBeforeAnyScan:
        return "the image ends before any scan";
    case kNoEndOfImage:
        return "the stream ends before its end-of-image marker";
    case kTooManyScans:
        return "more scans than any encoder writes";
    case kTooMuchScanWork:
        return "progressive scans that pass over more blocks than a frame may take";
    }
    return "an unknown verdict";
}

// Meant for a result that is not sound; the offset tells where in the frame the walk stopped.
void DcmJpegStreamWalk::LogRefusal(const Result& walk, const char* frame)
{
    dcm_jpeg::LogRefusal(frame, Describe(walk.eVerdict), walk.nOffset);
}

// Logs no offset, as such a reason belongs to no single byte of the stream.
void DcmJpegStreamWalk::LogRefusal(const char* frame, const char* reason)
{
    dcm_jpeg::LogRefusal(frame, reason);
}

