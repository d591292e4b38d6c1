#include "DcmRleSegment.h"

#include <algorithm>
#include <cstring>

namespace
{
// The control byte that codes nothing: below it a literal run follows,
// above it one byte is repeated.
constexpr unsigned kNothing = 128;

// Walks the runs, handing each one that codes bytes of the plane to `put`
// (the plane's offset, the run's bytes or its repeated byte, the bytes of
// the plane it codes, whether it repeats). A run that goes on past the
// plane codes only the plane's last bytes; what follows is dropped.
template <typename Put>
DcmRleSegment::Walk WalkRuns(const uint8_t* segment, size_t length, uint64_t plane, Put&& put)
{
    DcmRleSegment::Walk walk;
    size_t at = 0;
    while (at < length && walk.coded < plane)
    {
        const unsigned control = segment[at++];
        if (control == kNothing)
            continue;
        const bool repeats = control > kNothing;
        const uint64_t run = std::min<uint64_t>(repeats ? 257 - control : control + 1, plane - walk.coded);
        const size_t needs = repeats ? 1 : static_cast<size_t>(run);
        if (length - at < needs)
        {
            // The segment ends inside this run before the plane is coded.
            walk.verdict = DcmRleSegment::kEndsInARun;
            if (!repeats)
                walk.coded += length - at;
            return walk;
        }
        put(walk.coded, segment + at, run, repeats);
        walk.coded += run;
        at += needs;
    }
    if (walk.coded < plane)
        walk.verdict = DcmRleSegment::kFewer;
    return walk;
}
} // namespace

DcmRleSegment::Walk DcmRleSegment::Check(const uint8_t* segment, size_t length, uint64_t plane)
{
    return WalkRuns(segment, length, plane, [](uint64_t, const uint8_t*, uint64_t, bool) {});
}

bool DcmRleSegment::Decode(const uint8_t* segment, size_t length, uint64_t plane, uint8_t* out, size_t stride)
{
    const auto put = [out, stride](uint64_t offset, const uint8_t* from, uint64_t run, bool repeats) {
        uint8_t* to = out + offset * stride;
        if (stride == 1)
        {
            if (repeats)
                std::memset(to, *from, static_cast<size_t>(run));
            else
                std::memcpy(to, from, static_cast<size_t>(run));
            return;
        }
        for (uint64_t i = 0; i < run; ++i)
            to[i * stride] = repeats ? *from : from[i];
    };
    return WalkRuns(segment, length, plane, put).verdict == kWhole;
}
