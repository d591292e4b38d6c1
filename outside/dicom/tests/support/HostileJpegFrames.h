#pragma once

// What the tests of JPEG frames that disagree with their image share, from
// the DICOM library's own to the storage service's and the launcher's: the
// generator options that make such frames and the words of the reader's
// line that refuses one.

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
} // namespace hostile_jpeg
