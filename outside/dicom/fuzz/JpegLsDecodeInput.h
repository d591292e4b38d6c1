#pragma once

// One fuzz input for the JPEG-LS frame decode: the bytes are a stored frame.
// Whatever they are, reading the headers and decoding either fails with a
// reason or succeeds, never reads past the bytes (a copy of exactly their
// size) and never writes past the frame's decoded size (a guard area after
// it); a frame header that reads is in T.87's ranges, a second read of the
// same bytes gives the same header, and two decodes the same samples.
// Frames that decode to more than kMaxFuzzDecodedBytes have their headers
// read only: the reader's own bound on a decoded frame is not this
// decoder's. The test that replays the fuzz program's corpus and findings
// runs them so, through the decoder program as the library starts it: an
// input that stops CharLS in the fuzz program's own process (which calls
// the program's request handling, JpegLsProgramInput.h) must be refused
// here, with the process alive.

#include "DcmJpegLsDecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dicom_fuzz
{
constexpr std::uint64_t kMaxFuzzDecodedBytes = std::uint64_t{1} << 24;

inline void RequireJpegLs(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "JPEG-LS decode: %s\n", what);
        std::abort();
    }
}

// Decodes `stream` into `out` (resized to the decoded size and a guard);
// false when the headers or the data do not read.
inline bool DecodeJpegLsInput(const std::vector<std::uint8_t>& stream, std::vector<std::uint8_t>& out,
                              DcmJpegStreamWalk::FrameHeader& frame)
{
    constexpr std::size_t kGuard = 64;
    DcmJpegLsDecoder decoder;
    if (!decoder.ReadHeader(stream.data(), stream.size()))
    {
        RequireJpegLs(!decoder.Error().empty(), "a header refused without a reason");
        return false;
    }
    frame = decoder.Frame();
    RequireJpegLs(frame.nRows >= 1 && frame.nColumns >= 1 && frame.nComponents >= 1 && frame.nPrecision >= 2 &&
                      frame.nPrecision <= 16,
                  "a frame header out of range");
    const std::uint64_t bytes = decoder.DecodedBytes();
    RequireJpegLs(bytes ==
                      std::uint64_t{frame.nRows} * frame.nColumns * frame.nComponents * (frame.nPrecision > 8 ? 2 : 1),
                  "the decoded size is not the frame header's");
    if (bytes > kMaxFuzzDecodedBytes)
        return false;
    out.assign(static_cast<std::size_t>(bytes) + kGuard, 0xA5);
    // One byte short is refused before anything is decoded.
    RequireJpegLs(!decoder.Decode(out.data(), static_cast<std::size_t>(bytes) - 1), "a short buffer taken");
    RequireJpegLs(decoder.ReadHeader(stream.data(), stream.size()), "a header read once is refused again");
    const bool decoded = decoder.Decode(out.data(), static_cast<std::size_t>(bytes));
    RequireJpegLs(decoded || !decoder.Error().empty(), "a frame refused without a reason");
    for (std::size_t i = 0; i < kGuard; ++i)
        RequireJpegLs(out[static_cast<std::size_t>(bytes) + i] == 0xA5, "a write past the frame");
    out.resize(static_cast<std::size_t>(bytes));
    return decoded;
}

inline void RunJpegLsDecodeInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> stream(data, data + size);
    std::vector<std::uint8_t> first;
    std::vector<std::uint8_t> second;
    DcmJpegStreamWalk::FrameHeader a;
    DcmJpegStreamWalk::FrameHeader b;
    const bool once = DecodeJpegLsInput(stream, first, a);
    const bool twice = DecodeJpegLsInput(stream, second, b);
    RequireJpegLs(once == twice, "the same bytes decode once and not again");
    RequireJpegLs(a.nRows == b.nRows && a.nColumns == b.nColumns && a.nComponents == b.nComponents &&
                      a.nPrecision == b.nPrecision,
                  "the same bytes read as two frame headers");
    RequireJpegLs(!once || first == second, "the same bytes decode to two frames");
}
} // namespace dicom_fuzz
