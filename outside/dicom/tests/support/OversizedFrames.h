#pragma once

// Objects of a few kilobytes (a deflated one of some 600) whose image claims
// far more than their stored frames can hold, or than a decoded frame may
// take, shared by the tests of the DICOM library's reader, the storage
// service and the launcher's import: each kind's options for the fixture
// generator (on top of a 16 x 16 random image), and the words of the line
// that refuses it.

#include <cstdint>
#include <string>
#include <vector>

namespace oversized_frames
{
// The most a decoded frame may take.
constexpr std::uint64_t kDecodedBound = std::uint64_t{512} << 20;

struct Case
{
    const char* name;
    std::vector<std::string> options;
    // Who refuses it: "DcmtkPixelDataElement, <kind> frame 0 of <UID>", or
    // with a null kind the parser, of the file's own path.
    const char* kind;
    std::string reason;
    // The image as it claims to be.
    std::uint64_t rows, columns;
    int samples;
    // storescu's proposal of the object's transfer syntax; null for those
    // the storage service does not take (JPEG 2000) and for those it
    // answers with a refusal before filing (deflated ones).
    const char* proposal;
    // A sound object of the same kind, after which a decoder gets the real
    // 16 x 16 samples.
    std::vector<std::string> sound;
};

inline std::string DecodesTo(std::uint64_t bytes)
{
    return "its frame decodes to " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(kDecodedBound) + " a decoded frame may take";
}

inline std::vector<std::string> Declaring(std::vector<std::string> options, int rows, int columns)
{
    options.insert(options.end(), {"--override", "00280010=US:" + std::to_string(rows), "--override",
                                   "00280011=US:" + std::to_string(columns)});
    return options;
}

inline const std::vector<Case>& Cases()
{
    const std::vector<std::string> rle = {"--photometric", "RGB", "--compress", "rle"};
    const std::vector<std::string> greyRle = {"--compress", "rle"};
    const std::vector<std::string> jpegLs = {"--compress", "jpeg-ls"};
    const std::vector<std::string> colourJpegLs = {"--photometric", "RGB", "--compress", "jpeg-ls"};
    const std::vector<std::string> j2k = {"--photometric", "RGB", "--compress", "jpeg2000"};
    const std::vector<std::string> greyJ2k = {"--compress", "jpeg2000"};
    const std::vector<std::string> deflated = {"--photometric", "RGB", "--transfer-syntax", "deflate"};
    const auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    static const std::vector<Case> cases = {
        // 26754 x 26754 x 3: just under the 2 GB a frame's description may
        // take at all.
        {"rle_colour_2gb", Declaring(rle, 26754, 26754), "RLE", DecodesTo(2147329548), 26754, 26754, 3, "-xr", rle},
        // Within the bound, but a segment of a few bytes cannot code 268
        // million samples.
        {"rle_grey_268mb", Declaring(greyRle, 16384, 16384), "RLE", "its RLE segment 0 holds ", 16384, 16384, 1,
         "-xr", greyRle},
        {"jpeg_ls_grey_576mb", Declaring(with(jpegLs, {"--jpeg-frame-size", "24000,24000"}), 24000, 24000),
         "JPEG-LS", DecodesTo(576000000), 24000, 24000, 1, "-xt", jpegLs},
        {"jpeg_ls_colour_2gb", Declaring(with(colourJpegLs, {"--jpeg-frame-size", "26754,26754"}), 26754, 26754),
         "JPEG-LS", DecodesTo(2147329548), 26754, 26754, 3, "-xt", colourJpegLs},
        {"jpeg2000_colour_2gb", Declaring(with(j2k, {"--jpeg-frame-size", "26754,26754"}), 26754, 26754),
         "JPEG 2000", DecodesTo(2147329548), 26754, 26754, 3, nullptr, j2k},
        // A sound 16 x 16 code-stream in an image of 16384 x 16384.
        {"jpeg2000_grey_stream_smaller", Declaring(greyJ2k, 16384, 16384), "JPEG 2000",
         "its code-stream says columns 16, rows 16, components 1, precision 8; the image rows 16384, columns "
         "16384, samples 1, bits allocated 8",
         16384, 16384, 1, nullptr, greyJ2k},
        // Its 768 bytes of pixel data for 805 MB of frame.
        {"deflated_colour_805mb", Declaring(deflated, 16384, 16384), "native pixel data",
         "it holds 768 bytes, less than the 805306368 its frames take", 16384, 16384, 3, nullptr, deflated},
        // 629 MB of zeros in some 600 KB.
        {"deflated_colour_629mb_of_zeros", with(deflated, {"--deflate-bomb", "12800,16384"}), nullptr,
         "its deflated dataset inflates to more than the " + std::to_string(kDecodedBound) +
             " bytes a dataset may take",
         12800, 16384, 3, nullptr, deflated},
    };
    return cases;
}

// The start of the line that refuses `c` in an object of SOP Instance UID
// `uid`; for the parser's, the words after the file's path.
inline std::string Refusal(const Case& c, const std::string& uid)
{
    if (c.kind == nullptr)
        return " refused: " + c.reason;
    const std::string frame = std::string(c.kind) == "native pixel data" ? " of " : " frame 0 of ";
    return std::string("DcmtkPixelDataElement, ") + c.kind + frame + uid + " refused: " + c.reason;
}
} // namespace oversized_frames
