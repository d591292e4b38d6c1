#pragma once

// What the tests of hostile JPEG and JPEG-LS frames share, from the DICOM
// library's own to the storage service's and the launcher's: the generator
// options that make such frames and the words of the reader's line that
// refuses one.

#include <cstdint>
#include <string>
#include <vector>

namespace hostile_jpeg
{
// Progressive frames as DCMTK's encoder writes them, labelled JPEG Baseline.
inline std::vector<std::string> ProgressiveUnderTheBaselineLabel()
{
    return {"--compress", "jpeg-progressive", "--relabel", "1.2.840.10008.1.2.4.50"};
}

// `options` followed by `more`.
inline std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// What the reader's line says of a frame header that disagrees with its
// image.
inline std::string FrameHeaderSays(int rows, int columns, int components, int precision, std::uint64_t imageRows,
                                   std::uint64_t imageColumns, int samples, int bits)
{
    return "its frame header says rows " + std::to_string(rows) + ", columns " + std::to_string(columns) +
           ", components " + std::to_string(components) + ", precision " + std::to_string(precision) +
           "; the image rows " + std::to_string(imageRows) + ", columns " + std::to_string(imageColumns) +
           ", samples " + std::to_string(samples) + ", bits allocated " + std::to_string(bits);
}
// DCMTK's near-lossless JPEG-LS coding (NEAR 2) of a random 64 x 64 grey
// image, with a preset segment (LSE, ID 1) right after its frame header:
// MAXVAL 1, T1 T2 T3 1 and RESET 3, out of T.87's range for NEAR 2. DCMTK's
// bundled decoder stops the process on an assertion there.
inline std::vector<std::string> PresetOutOfRange()
{
    return {"--rows", "64", "--columns", "64", "--pattern", "random", "--seed", "6", "--compress", "jpeg-ls-near",
            "--jpeg-insert-after", "F7=FFF8000D0100010001000100010003"};
}
inline const char* const kPresetOutOfRangeSays =
    "Invalid JPEG-LS stream: near-lossless is outside the range [0, min(255, MAXVAL/2)]";

// The same image with a preset segment inside T.87's ranges: MAXVAL 15,
// default thresholds (0), RESET 3. Both DCMTK's bundled decoder and CharLS
// (Debian builds it with its assertions) stop on an assertion reading its
// coded data: the decoder program ends on SIGABRT.
inline std::vector<std::string> PresetInsideTheRanges()
{
    return {"--rows", "64", "--columns", "64", "--pattern", "random", "--seed", "6", "--compress", "jpeg-ls-near",
            "--jpeg-insert-after", "F7=FFF8000D01000F0000000000000003"};
}
inline const char* const kPresetInsideTheRangesSays = "the JPEG-LS decoder stopped on signal 6 (Aborted)";
} // namespace hostile_jpeg
