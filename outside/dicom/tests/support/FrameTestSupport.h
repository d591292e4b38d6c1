#pragma once

// What the frame tests share: a parsed file's pixel data bound to the file's
// own transfer syntax (and its frames' length in a peer's bytes), pydicom's
// samples of a file (tests/data/pixel_peer.py) and the largest difference of
// two sample strings.

#include "DicomTestSupport.h"
#include "PixelDataElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace dicom_test
{
// The pixel data of a parsed file bound to the transfer syntax its meta
// header names (none: the one it was read in), or null.
inline DcmFrmDataStruct::PixelDataElement* BoundPixels(Parsed& file)
{
    if (!file.ok)
        return nullptr;
    DcmFrmDataStruct::DataElement* element = file.dataset->FindElement(0x7FE00010);
    if (element == nullptr || element->ToPixelData() == nullptr)
        return nullptr;
    DcmFrmDataStruct::PixelDataElement* pixels = element->ToPixelData();
    std::string syntax;
    DcmFrmDataStruct::DataElement* uid = file.dataset->FindElement(0x00020010);
    if (uid != nullptr)
        uid->GetStringValue(0, syntax);
    return pixels->Bind(file.dataset, syntax.c_str()) ? pixels : nullptr;
}

// A parsed file with its pixel data bound, and the length of each of its
// frames in a peer's decoded bytes of all of them.
struct BoundFrames
{
    Parsed file;
    DcmFrmDataStruct::PixelDataElement* pixels = nullptr;
    int frames = 0;
    size_t frameBytes = 0;
};

// Parses `path` and binds its pixel data into `bound`; `expected`, a peer's
// bytes of its frames one after the other, holds as many frames of one
// length, not empty.
inline void BindFrames(const std::string& path, const std::string& expected, BoundFrames& bound)
{
    bound.file = Parse(path);
    bound.pixels = BoundPixels(bound.file);
    ASSERT_NE(bound.pixels, nullptr);
    bound.frames = bound.pixels->GetFrameCount();
    ASSERT_GT(bound.frames, 0);
    bound.frameBytes = expected.size() / static_cast<size_t>(bound.frames);
    ASSERT_EQ(bound.frameBytes * static_cast<size_t>(bound.frames), expected.size());
    ASSERT_GT(bound.frameBytes, 0u);
}

// pixel_peer.py's output for the file, written to `out` and read back:
// pydicom's pixel_array as bytes ("array"), YBR converted to RGB ("rgb"), or
// the stored frames ("stored").
inline std::string PixelPeerBytes(const std::string& mode, const std::string& path, const std::string& out)
{
    EXPECT_EQ(RunProgram({kPython, std::string(TEST_DATA_DIR) + "/pixel_peer.py", mode, path, out}), 0) << path;
    return ReadAll(out);
}

// The largest difference of two equally long strings of 8-bit samples; 256
// when their lengths differ.
inline int LargestSampleDifference(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(static_cast<int>(static_cast<unsigned char>(a[i])) -
                                             static_cast<int>(static_cast<unsigned char>(b[i]))));
    return largest;
}
} // namespace dicom_test
