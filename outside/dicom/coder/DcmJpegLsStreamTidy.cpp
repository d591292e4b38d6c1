#include "DcmJpegLsStreamTidy.h"

#include "JpegMarkers.h"

#include <cstring>

namespace
{
using dcm_jpeg::Big16;
using dcm_jpeg::IsRestart;
using dcm_jpeg::kDri;
using dcm_jpeg::kEoi;
using dcm_jpeg::kFill;
using dcm_jpeg::kSoi;
using dcm_jpeg::kSos;

// Second bytes of the other markers JPEG-LS uses (ITU T.87, table C.1).
constexpr std::uint8_t kDnl = 0xDC;
constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kApp8 = 0xE8;
constexpr std::uint8_t kApp15 = 0xEF;
constexpr std::uint8_t kSof55 = 0xF7;
constexpr std::uint8_t kLse = 0xF8;
constexpr std::uint8_t kCom = 0xFE;
// In coded data a 0xFF is followed by a byte whose top bit is clear.
constexpr std::uint8_t kMarkerBit = 0x80;

// Sample precisions a frame header may give, and the interleave modes of a
// scan (none, line, sample).
constexpr std::uint8_t kMinPrecision = 2;
constexpr std::uint8_t kMaxPrecision = 16;
constexpr std::uint8_t kLastInterleave = 2;

using Verdict = DcmJpegLsStreamTidy::Verdict;

// The component identifiers of the frame header, for its scans.
struct Frame
{
    bool seen = false;
    std::size_t components = 0;
    const std::uint8_t* ids = nullptr;
};

// `body` is the frame header after its length field: precision, lines,
// columns, components, then identifier, sampling factors and a zero for
// each component. `header` receives what it says once its size fields are
// read, in range or not.
bool ReadFrameHeader(const std::uint8_t* body, std::size_t size, Frame& frame,
                     DcmJpegStreamWalk::FrameHeader& header)
{
    if (size < 6)
        return false;
    const std::uint8_t precision = body[0];
    const std::size_t columns = Big16(body + 3);
    const std::size_t components = body[5];
    header.nPrecision = precision;
    header.nRows = static_cast<std::uint16_t>(Big16(body + 1));
    header.nColumns = static_cast<std::uint16_t>(columns);
    header.nComponents = static_cast<std::uint8_t>(components);
    header.bLossless = true;
    if (precision < kMinPrecision || precision > kMaxPrecision || columns == 0 || components == 0 ||
        size != 6 + 3 * components)
        return false;
    for (std::size_t i = 0; i < components; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (body[6 + 3 * i] == body[6 + 3 * j])
                return false;
    frame.seen = true;
    frame.components = components;
    frame.ids = body + 6;
    return true;
}

// `body` is the scan header after its length field: components, then an
// identifier and a table selector for each, the allowed error, the
// interleave mode and the point transform.
bool ReadScanHeader(const std::uint8_t* body, std::size_t size, const Frame& frame)
{
    if (size < 1)
        return false;
    const std::size_t components = body[0];
    if (components == 0 || components > frame.components || size != 1 + 2 * components + 3)
        return false;
    for (std::size_t i = 0; i < components; ++i)
    {
        const std::uint8_t id = body[1 + 2 * i];
        std::size_t k = 0;
        while (k < frame.components && frame.ids[3 * k] != id)
            ++k;
        if (k == frame.components)
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (body[1 + 2 * j] == id)
                return false;
    }
    return body[1 + 2 * components + 1] <= kLastInterleave;
}

// Where the coded data starting at `at` end: at the first 0xFF that is
// followed by a byte with its top bit set, or by nothing.
std::size_t EndOfCodedData(const std::uint8_t* data, std::size_t length, std::size_t at)
{
    return dcm_jpeg::EndOfCodedData(data, length, at, [data, length](std::size_t ff) {
        return ff + 1 >= length || (data[ff + 1] & kMarkerBit) != 0;
    });
}
} // namespace

DcmJpegLsStreamTidy::Result DcmJpegLsStreamTidy::Tidy(const std::uint8_t* data, std::size_t length,
                                                      std::vector<std::uint8_t>& out)
{
    out.clear();
    Result result;
    const auto stop = [&result](Verdict verdict, std::size_t offset) {
        result.eVerdict = verdict;
        result.nOffset = offset;
        return result;
    };
    const auto copy = [&out, data](std::size_t from, std::size_t count) {
        out.insert(out.end(), data + from, data + from + count);
    };
    if (data == nullptr)
        return stop(kNoStartOfImage, 0);
    out.reserve(length);
    Frame frame;
    bool started = false;
    bool scanned = false;
    // Right after a scan's coded data, where a restart marker goes on with
    // the same scan.
    bool inScan = false;
    std::size_t at = 0;
    while (true)
    {
        if (at >= length)
            return stop(started ? kNoEndOfImage : kNoStartOfImage, length);
        if (data[at] != kFill)
            return stop(started ? kNotAMarker : kNoStartOfImage, at);
        // Any number of fill bytes may stand before a marker: all but the
        // marker's own 0xFF are left out.
        while (at + 1 < length && data[at + 1] == kFill)
        {
            ++at;
            ++result.nDropped;
        }
        if (at + 1 >= length)
            return stop(started ? kNoEndOfImage : kNoStartOfImage, at);
        const std::uint8_t marker = data[at + 1];
        if (!started)
        {
            if (marker != kSoi)
                return stop(kNoStartOfImage, at);
            started = true;
            copy(at, 2);
            at += 2;
            continue;
        }
        if ((marker & kMarkerBit) == 0)
            return stop(kNotAMarker, at);
        if (marker == kSoi)
            return stop(kStartOfImageAgain, at);
        if (marker == kEoi)
        {
            if (!scanned)
                return stop(kEndsBeforeAnyScan, at);
            copy(at, 2);
            return stop(kSound, at);
        }
        if (IsRestart(marker))
        {
            if (!inScan)
                return stop(kForeignMarker, at);
            copy(at, 2);
            const std::size_t end = EndOfCodedData(data, length, at + 2);
            copy(at + 2, end - (at + 2));
            at = end;
            continue;
        }
        const bool application = (marker >= kApp0 && marker <= kApp15) || marker == kCom;
        if (marker != kSof55 && marker != kLse && marker != kSos && marker != kDri && marker != kDnl && !application)
            return stop(kForeignMarker, at);
        inScan = false;

        // Every other marker JPEG-LS uses starts a segment whose length
        // field counts itself.
        dcm_jpeg::Segment segment;
        if (const Verdict whole = dcm_jpeg::ReadSegment<Verdict>(data, length, at, segment); whole != kSound)
            return stop(whole, at);
        const std::uint8_t* body = segment.body;
        const std::size_t size = segment.size;
        // The colour transform of an APP8 "mrfx" segment is one DCMTK's
        // decoder reads and undoes: without it the colours would come out
        // transformed.
        if (application && !(marker == kApp8 && size >= 4 && std::memcmp(body, "mrfx", 4) == 0))
        {
            result.nDropped += 2 + segment.length;
            at += 2 + segment.length;
            continue;
        }
        if (marker == kSof55)
        {
            if (frame.seen)
                return stop(kFrameHeaderAgain, at);
            if (!ReadFrameHeader(body, size, frame, result.frame))
                return stop(kFrameHeaderOutOfRange, at);
        }
        else if (marker == kSos)
        {
            if (!frame.seen)
                return stop(kScanBeforeFrameHeader, at);
            if (!ReadScanHeader(body, size, frame))
                return stop(kScanHeaderOutOfRange, at);
            copy(at, 2 + segment.length);
            const std::size_t start = at + 2 + segment.length;
            const std::size_t end = EndOfCodedData(data, length, start);
            copy(start, end - start);
            scanned = true;
            inScan = true;
            at = end;
            continue;
        }
        copy(at, 2 + segment.length);
        at += 2 + segment.length;
    }
}

const char* DcmJpegLsStreamTidy::Describe(Verdict verdict)
{
    switch (verdict)
    {
    case kSound:
        return "a sound JPEG-LS stream";
    case kNoStartOfImage:
        return "the stream does not start with a start-of-image marker";
    case kStartOfImageAgain:
        return "a second start-of-image marker";
    case kNotAMarker:
        return "a byte that starts no marker where a marker must stand";
    case kForeignMarker:
        return "a marker JPEG-LS does not use there";
    case kSegmentCut:
        return "a marker segment cut off by the end of the stream";
    case kLengthBelowTwo:
        return "a marker segment whose length is below 2";
    case kSegmentPastEnd:
        return "a marker segment longer than the rest of the stream";
    case kFrameHeaderOutOfRange:
        return "a frame header out of range";
    case kFrameHeaderAgain:
        return "a second frame header";
    case kScanBeforeFrameHeader:
        return "a scan before the frame header";
    case kScanHeaderOutOfRange:
        return "a scan header out of range";
    case kEndsBeforeAnyScan:
        return "the image ends before any scan";
    case kNoEndOfImage:
        return "the stream ends before its end-of-image marker";
    }
    return "an unknown verdict";
}

void DcmJpegLsStreamTidy::LogRefusal(const Result& tidy, const char* frame)
{
    dcm_jpeg::LogRefusal(frame, Describe(tidy.eVerdict), tidy.nOffset);
}
