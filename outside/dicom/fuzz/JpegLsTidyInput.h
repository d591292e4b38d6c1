#pragma once

// One fuzz input for the JPEG-LS frame tidy: the bytes are a stored frame.
// Whatever they are, the tidy reads none past them and writes no more than
// them; a sound stream's copy starts with its start-of-image marker, ends
// with its end-of-image marker, and is sound again and left as it is by a
// second tidy. Shared by the fuzz program and the test that replays its
// corpus.

#include "DcmJpegLsStreamTidy.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dicom_fuzz
{
inline void RequireTidy(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "JPEG-LS tidy: %s\n", what);
        std::abort();
    }
}

inline void RunJpegLsTidyInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size, so that the sanitiser sees any
    // read past it.
    const std::vector<uint8_t> stream(data, data + size);
    std::vector<uint8_t> out;
    const DcmJpegLsStreamTidy::Result tidy = DcmJpegLsStreamTidy::Tidy(stream.data(), stream.size(), out);
    RequireTidy(out.size() <= size, "the copy is longer than the stream");
    if (!tidy.Sound())
        return;
    RequireTidy(tidy.nOffset + 2 <= size && tidy.nDropped == tidy.nOffset + 2 - out.size(),
                "what was left out does not add up");
    RequireTidy(out.size() >= 4 && out[0] == 0xFF && out[1] == 0xD8 && out[out.size() - 2] == 0xFF &&
                    out.back() == 0xD9,
                "the copy is no whole image");
    std::vector<uint8_t> again;
    const DcmJpegLsStreamTidy::Result second = DcmJpegLsStreamTidy::Tidy(out.data(), out.size(), again);
    RequireTidy(second.Sound() && second.nDropped == 0 && again == out, "a tidied stream changes again");
}
} // namespace dicom_fuzz
