// The first frame of an AVI file as a bitmap, compared with the frame ffmpeg
// extracts from the same file (fixtures made by tests/data/avi/make_avi.sh).

#include "UAviImageFactory.h"
#include "UDIB.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string AviFixture(const char* name)
{
    return std::string(TEST_DATA_DIR) + "/avi/" + name;
}

std::string AviBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void AviPut32(std::string& bytes, size_t at, int32_t value)
{
    ASSERT_LE(at + 4, bytes.size());
    std::memcpy(&bytes[at], &value, 4);
}

// A copy of a fixture with the frame size of both headers replaced: the main
// header takes the height as it is; the stream's bitmap header takes it
// negated, as the fixtures store their rows top first.
std::string AviWithFrameSize(const std::string& fixture, int32_t width, int32_t height, const std::string& out)
{
    std::string bytes = AviBytes(AviFixture(fixture.c_str()));
    const size_t avih = bytes.find("avih");
    const size_t strf = bytes.find("strf");
    EXPECT_NE(avih, std::string::npos);
    EXPECT_NE(strf, std::string::npos);
    // avih: 8 bytes of chunk head, then the 32-bit fields; width is the 9th.
    AviPut32(bytes, avih + 8 + 32, width);
    AviPut32(bytes, avih + 8 + 36, height);
    height = -height;
    // strf holds a bitmap header: size, width, height.
    AviPut32(bytes, strf + 8 + 4, width);
    AviPut32(bytes, strf + 8 + 8, height);
    WriteWholeFile(out, bytes);
    return out;
}
} // namespace

TEST(AviImageFactoryTest, TheFirstFrameEqualsTheFrameFfmpegExtracts)
{
    ScopedLargeBufPools pools;
    struct Case
    {
        const char* avi;
        const char* raw;
        int width, bits;
    } cases[] = {{"rgb24.avi", "rgb24.first.raw", 13, 24}, {"bgra32.avi", "bgra32.first.raw", 10, 32}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.avi);
        UAviImageFactory factory;
        UDIB dib;
        ASSERT_TRUE(factory.GetImage(AviFixture(c.avi).c_str(), dib));
        ASSERT_EQ(dib.Width(), c.width);
        ASSERT_EQ(dib.Height(), 6);
        ASSERT_EQ(dib.BitCount(), c.bits);
        const std::string raw = AviBytes(AviFixture(c.raw));
        ASSERT_EQ(raw.size(), static_cast<size_t>(UDIB::ImageLength(c.width, 6, c.bits)));
        // Rows top first in both, with no fill bytes.
        const std::string got(reinterpret_cast<const char*>(dib.GetConstImageData()), raw.size());
        int differing = 0;
        for (size_t i = 0; i < raw.size(); ++i)
            differing += got[i] != raw[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << "bytes differ";
    }
    UAviImageFactory factory;
    EXPECT_STREQ(factory.GetType(), "UAviImage");
    UAviImageFactory copy(factory);
    EXPECT_FALSE(copy.IsMultiFrame("x.avi")) << "the base's answers are kept";
    EXPECT_TRUE(copy.CanSendImage("x.avi"));
}

TEST(AviImageFactoryTest, AFrameThatCannotBeDecodedAnswersFalseAfterResizing)
{
    ScopedLargeBufPools pools;
    // Twice as wide: the frame still fits in the file, but the stored frame
    // is only half of it.
    const std::string path =
        AviWithFrameSize("rgb24.avi", 26, 6, std::string(TEST_BINARY_DIR) + "/avi_undecodable.avi");
    UAviImageFactory factory;
    UDIB dib;
    EXPECT_FALSE(factory.GetImage(path.c_str(), dib));
    EXPECT_EQ(dib.Width(), 26);
    EXPECT_EQ(dib.Height(), 6);
    std::remove(path.c_str());
}

TEST(AviImageFactoryTest, HostileOrUnreadableFilesLeaveTheBitmapAsItWas)
{
    ScopedLargeBufPools pools;
    const std::string dir = TEST_BINARY_DIR;
    struct Case
    {
        const char* name;
        std::string path;
        bool temporary;
    } cases[] = {
        {"a frame of gigabytes", AviWithFrameSize("bgra32.avi", 30000, 30000, dir + "/avi_huge.avi"), true},
        {"a frame larger than the file", AviWithFrameSize("bgra32.avi", 50, 50, dir + "/avi_large.avi"), true},
        {"a width of zero", AviWithFrameSize("rgb24.avi", 0, 6, dir + "/avi_zero.avi"), true},
        {"a negative width", AviWithFrameSize("rgb24.avi", -13, 6, dir + "/avi_negative.avi"), true},
        {"a missing file", dir + "/avi_missing.avi", false},
        {"not an AVI file", AviFixture("rgb24.first.raw"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UAviImageFactory factory;
        UDIB dib;
        const unsigned char pixels[4 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
        dib.Reset(4, 2, 24, pixels);
        EXPECT_FALSE(factory.GetImage(c.path.c_str(), dib));
        EXPECT_EQ(dib.Width(), 4);
        EXPECT_EQ(dib.Height(), 2);
        EXPECT_EQ(dib.BitCount(), 24);
        EXPECT_EQ(dib.GetConstImageData()[0], 1);
    }
    for (const Case& c : cases)
        if (c.temporary)
            std::remove(c.path.c_str());
    ScopedAssertRecorder asserts;
    UAviImageFactory factory;
    UDIB dib;
    EXPECT_FALSE(factory.GetImage(nullptr, dib));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"path"});
}
