#pragma once

// JPEG and JPEG-LS streams built by hand for the tests of the marker walk
// and the JPEG-LS decode: marker segments and the pieces around them, joined
// into one stream.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jpeg_test_stream
{
using Bytes = std::vector<std::uint8_t>;

inline Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The marker 0xFF `marker` with its length field (which counts itself) and
// `body`.
inline Bytes Segment(std::uint8_t marker, const Bytes& body)
{
    const std::size_t length = body.size() + 2;
    Bytes segment = {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    segment.insert(segment.end(), body.begin(), body.end());
    return segment;
}

inline const Bytes kSoi = {0xFF, 0xD8};
inline const Bytes kEoi = {0xFF, 0xD9};
} // namespace jpeg_test_stream
