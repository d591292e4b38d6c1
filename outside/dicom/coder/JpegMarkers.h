#pragma once

// What the JPEG frame walk (ITU T.81) reads of a stream's markers: the
// codes JPEG and JPEG-LS (ITU T.87) share, the length of a marker segment and
// where it is not whole, the step from one 0xFF to the next through
// entropy-coded data, and the log line of a refused frame (JPEG-LS frames'
// too). Only the library's sources include it; no exported header does.

#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace dcm_jpeg
{
// Second bytes of the markers both syntaxes use.
constexpr std::uint8_t kRst0 = 0xD0;
constexpr std::uint8_t kRst7 = 0xD7;
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kDri = 0xDD;
constexpr std::uint8_t kFill = 0xFF;

constexpr const char* kLogger = "zuvavir.dicom";

inline std::size_t Big16(const std::uint8_t* at)
{
    return (static_cast<std::size_t>(at[0]) << 8) | at[1];
}

inline bool IsRestart(std::uint8_t marker)
{
    return marker >= kRst0 && marker <= kRst7;
}

// Where the first 0xFF at or after `at` stands; `length` when none does.
inline std::size_t NextFill(const std::uint8_t* data, std::size_t length, std::size_t at)
{
    const void* found = std::memchr(data + at, kFill, length - at);
    return found == nullptr ? length : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data);
}

// Where the entropy-coded data starting at `at` end: at the first 0xFF for
// which `endsData(offset)` holds. Any other 0xFF is passed with the byte
// after it, which belongs to the data; `length` when they run to the end.
template <class EndsData>
std::size_t EndOfCodedData(const std::uint8_t* data, std::size_t length, std::size_t at, EndsData endsData)
{
    while (at < length)
    {
        const std::size_t ff = NextFill(data, length, at);
        if (ff == length)
            return length;
        if (endsData(ff))
            return ff;
        at = ff + 2;
    }
    return length;
}

// A marker segment: the value of its length field, which counts itself,
// and its body after that field.
struct Segment
{
    std::size_t length = 0;
    const std::uint8_t* body = nullptr;
    std::size_t size = 0;
};

// Reads the segment of the marker at `at` of a stream of `length` bytes:
// kSound, or the walk's verdict of a segment that is not whole.
template <class Verdict>
Verdict ReadSegment(const std::uint8_t* data, std::size_t length, std::size_t at, Segment& segment)
{
    if (length - at < 4)
        return Verdict::kSegmentCut;
    segment.length = Big16(data + at + 2);
    if (segment.length < 2)
        return Verdict::kLengthBelowTwo;
    if (segment.length > length - at - 2)
        return Verdict::kSegmentPastEnd;
    segment.body = data + at + 4;
    segment.size = segment.length - 2;
    return Verdict::kSound;
}

// Logs why a frame was refused, `frame` naming it, and where in its stream.
inline void LogRefusal(const char* frame, const char* reason, std::size_t offset)
{
    USysLog::Instance()->Error(kLogger, UStrLogItem("%s refused: %s (at byte %zu)", frame != nullptr ? frame : "a frame",
                                                    reason, offset));
}

inline void LogRefusal(const char* frame, const char* reason)
{
    USysLog::Instance()->Error(kLogger, UStrLogItem("%s refused: %s", frame != nullptr ? frame : "a frame",
                                                    reason != nullptr ? reason : "no reason given"));
}
} // namespace dcm_jpeg
