#pragma once

// One fuzz input for the baseline JPEG frame decoder: the first byte picks
// the frame the caller expects (grey or colour, the stream's own size or a
// fixed one), the rest is the stored frame. Whatever the bytes, a decode
// either fails or writes exactly the expected frame length within the
// output, and never touches a byte past it; the stream's layout reads for
// every stream that decodes, with the size the decode took. Shared by the
// fuzz program and the regression test that replays its corpus.

#include "UDcmTurboJpegCoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace dicom_fuzz
{
inline void RequireJpeg(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "baseline JPEG decoder: %s\n", what);
        std::abort();
    }
}

inline void RunTurboJpegDecodeInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const uint8_t pick = data[0];
    UCODER_OPTION option;
    option.eCodedColor = (pick & 1) != 0 ? COLOR_MONOCHROME2 : COLOR_YBR_FULL_422;
    option.nBitsAllocated = 8;
    // A fixed size of 16 x 16, or whatever the stream says.
    option.nColumns = (pick & 2) != 0 ? 16 : 0;
    option.nRows = (pick & 2) != 0 ? 16 : 0;
    const int capacity = (pick & 4) != 0 ? 16 * 16 * 3 : 1 << 20;
    // A guard area after the output shows writes past the capacity.
    constexpr int kGuard = 64;
    std::vector<unsigned char> out(static_cast<size_t>(capacity) + kGuard, 0xA5);

    UDcmTurboJpegCoder coder;
    coder.SetOption(&option);
    int length = -1;
    const int ok = coder.Decode(data + 1, static_cast<int>(size - 1), out.data(), capacity, length);
    if (ok != 0)
    {
        RequireJpeg(length > 0 && length <= capacity, "decoded length outside the output");
    }
    else
    {
        RequireJpeg(length == -1, "a failed decode set the length");
    }
    for (int i = 0; i < kGuard; ++i)
        RequireJpeg(out[static_cast<size_t>(capacity + i)] == 0xA5, "write past the output");

    UDcmTurboJpegCoder::Layout layout;
    const bool read = coder.ReadLayout(data + 1, static_cast<int>(size - 1), layout);
    if (ok != 0)
    {
        RequireJpeg(read, "a decoded stream without a layout");
        const int samples = (pick & 1) != 0 ? 1 : 3;
        RequireJpeg(static_cast<int64_t>(layout.nColumns) * layout.nRows * samples == length,
                    "a layout of another size than the decode's");
    }
    if (read)
        RequireJpeg(layout.nColumns > 0 && layout.nRows > 0, "a layout without a size");
}
} // namespace dicom_fuzz
