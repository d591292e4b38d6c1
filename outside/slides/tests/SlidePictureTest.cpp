// The PNG and JPEG header reading of the pictures placed on slides: the
// fuzzer's seeds (Pillow's files) and hand-made damaged headers.

#include "SlidePicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// A file that cannot be opened gives an empty string, not an error, so callers check the size.
std::string SpRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Makes the shortest header the PNG reader accepts: 16 fixed bytes and two big-endian numbers, 24
// in all. A width of 70000 is written as 00 01 11 70.
std::string SpPng(uint32_t w, uint32_t h)
{
    // The explicit 16 is needed because the literal contains zero bytes; without it the string
    // would end after the 8-byte signature.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b += static_cast<char>((v >> shift) & 0xFF);
    return b;
}
} // namespace

TEST(SlidePictureTest, SizesOfPillowsPictures)
{
    for (const char* name : {"small.png", "small.jpg"})
    {
        SCOPED_TRACE(name);
        SlidePicture picture;
        ASSERT_TRUE(picture.Load(std::string(FUZZ_CORPUS_DIR) + "/PictureHeaderFuzz/" + name));
        EXPECT_EQ(picture.Width(), 7);
        EXPECT_EQ(picture.Height(), 5);
        // The expected kind follows from the file name, though Load itself goes by the bytes.
        EXPECT_EQ(picture.Kind(), std::string(name).find(".png") != std::string::npos ? "png" : "jpeg");
    }
    SlidePicture missing;
    EXPECT_FALSE(missing.Load(std::string(FUZZ_CORPUS_DIR) + "/no-such-file.png"));
}

TEST(SlidePictureTest, DamagedHeadersAreRefused)
{
    const std::string jpeg = SpRead(std::string(FUZZ_CORPUS_DIR) + "/PictureHeaderFuzz/small.jpg");
    // Stops the test if the seed is missing or so short that cutting it to 20 bytes would remove
    // nothing.
    ASSERT_GT(jpeg.size(), 20u);
    const struct
    {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"a plain PNG header", SpPng(640, 480), true},
        {"a PNG of no width", SpPng(0, 480), false},
        {"a PNG too large", SpPng(70000, 10), false},
        {"a PNG cut short", SpPng(640, 480).substr(0, 20), false},
        {"a JPEG cut before its frame", jpeg.substr(0, 20), false},
        {"a JPEG start alone", std::string("\xFF\xD8", 2), false},
        {"a segment longer than the file", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6), false},
        {"a segment length below 2", std::string("\xFF\xD8\xFF\xE0\x00\x01\x00\x00", 8), false},
        {"a scan before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02\x00\x00", 8), false},
        {"a frame of no height", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x00\x00\x10\x01\x01\x11\x00", 15),
         false},
        {"a frame", std::string("\xFF\xD8\xFF\xC2\x00\x0B\x08\x00\x20\x00\x10\x01\x01\x11\x00", 15), true},
        {"text", "not a picture", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases)
    {
        // A new picture for each case, so no result can come from the one before.
        SlidePicture picture;
        EXPECT_EQ(picture.Load("x", c.bytes), c.loads) << c.what;
    }
    // The accepted frame again, now for its numbers: 00 20 is the height 32 and 00 10 the width
    // 16. As they differ, swapping the two fields would show.
    SlidePicture frame;
    ASSERT_TRUE(frame.Load("x", std::string("\xFF\xD8\xFF\xC2\x00\x0B\x08\x00\x20\x00\x10\x01\x01\x11\x00", 15)));
    EXPECT_EQ(frame.Width(), 16);
    EXPECT_EQ(frame.Height(), 32);
}
