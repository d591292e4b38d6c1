// GIF screens and images held against the bytes that follow their headers:
// a size the rest of the file cannot code is refused with error 2 and a log
// line before anything of that size is allocated, and a screen those bytes
// can fill still loads, its pixels outside the image the background.

#include "CaptureLogOutput.h"
#include "LargestAllocation.h"
#include "PictureTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UGifFile.h"
#include "UGifImage.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>

using namespace picfile_test;

namespace
{
// LZW codes of `indices` as GIF image data with the given minimum code size:
// greedy longest matches, the code width growing as the table does, a clear
// code when it is full; then sub-blocks of at most 255 bytes.
std::string GifLzwBlocks(const std::vector<uint8_t>& indices, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    std::string packed;
    uint32_t bits = 0;
    int bitCount = 0, width = minimumCodeSize + 1, next = clear + 2;
    auto emit = [&](int code) {
        bits |= uint32_t(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8)
        {
            packed += char(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
        if (next > (1 << width) - 1 && width < 12)
            ++width;
    };
    std::map<std::pair<int, int>, int> table;
    emit(clear);
    int prefix = indices.at(0);
    for (size_t i = 1; i < indices.size(); ++i)
    {
        const auto found = table.find({prefix, indices[i]});
        if (found != table.end())
        {
            prefix = found->second;
            continue;
        }
        emit(prefix);
        if (next < 4096)
            table[{prefix, indices[i]}] = next++;
        else
        {
            emit(clear);
            table.clear();
            width = minimumCodeSize + 1;
            next = clear + 2;
        }
        prefix = indices[i];
    }
    emit(prefix);
    emit(end);
    if (bitCount > 0)
        packed += char(bits & 0xFF);

    std::string blocks(1, char(minimumCodeSize));
    for (size_t at = 0; at < packed.size(); at += 255)
    {
        const size_t length = std::min<size_t>(255, packed.size() - at);
        blocks += char(length);
        blocks += packed.substr(at, length);
    }
    blocks += '\0';
    return blocks;
}

void GifPut16(std::string& s, int value)
{
    s += char(value & 0xFF);
    s += char((value >> 8) & 0xFF);
}

// The four colours every made file has; the background is index 1.
constexpr uint8_t kGifColours[4][3] = {{200, 10, 10}, {10, 200, 10}, {10, 10, 200}, {250, 250, 5}};

struct MadeGif
{
    int screenWidth = 16;
    int screenHeight = 16;
    int left = 0;
    int top = 0;
    int width = 0; // of the image as declared
    int height = 0;
    std::vector<uint8_t> indices; // the image's coded pixels

    std::string Bytes() const
    {
        std::string s = "GIF89a";
        GifPut16(s, screenWidth);
        GifPut16(s, screenHeight);
        s += char(0x81); // a global table of four colours
        s += char(1);    // background
        s += char(0);
        for (const auto& colour : kGifColours)
            s.append(reinterpret_cast<const char*>(colour), 3);
        s += ',';
        GifPut16(s, left);
        GifPut16(s, top);
        GifPut16(s, width);
        GifPut16(s, height);
        s += char(0);
        s += GifLzwBlocks(indices, 2);
        s += ';';
        return s;
    }
};

// The bytes after the screen's header and its colour table.
constexpr size_t kGifScreenHeader = 13 + 4 * 3;

// A three-pixel row, indices 0, 2, 3.
MadeGif SmallRow()
{
    MadeGif gif;
    gif.width = 3;
    gif.height = 1;
    gif.indices = {0, 2, 3};
    return gif;
}

class GifDeclaredSizeTest : public ::testing::Test
{
protected:
    std::string Put(const std::string& name, const std::string& bytes)
    {
        WriteAll(m_Dir / name, bytes);
        return m_Dir / name;
    }

    // The colour the loaded bitmap holds at (x, y) as R, G, B.
    static std::array<uint8_t, 3> At(const UDIB& dib, int x, int y)
    {
        const unsigned char* p = dib.GetConstImageData() + (size_t(y) * size_t(dib.Width()) + size_t(x)) * 3;
        return {p[2], p[1], p[0]};
    }
    static std::array<uint8_t, 3> Colour(int index)
    {
        return {kGifColours[index][0], kGifColours[index][1], kGifColours[index][2]};
    }

    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

TEST_F(GifDeclaredSizeTest, SizesTheRestOfTheFileCannotCodeAreRefusedBeforeAnyAllocation)
{
    struct Case
    {
        const char* name;
        MadeGif gif;
        const char* logged;
    };
    std::vector<Case> cases;
    {
        // The 3 x 1 image of a 61-byte file on a screen of 170 million pixels.
        MadeGif gif = SmallRow();
        gif.screenWidth = 8224;
        gif.screenHeight = 20617;
        gif.top = 260;
        cases.push_back({"screen of a few bytes", gif, "GIF screen of 8224 x 20617 is more than the"});
    }
    {
        // A small screen, and an image that claims to be larger than the
        // data after its header could ever code.
        MadeGif gif = SmallRow();
        gif.width = 60000;
        gif.height = 60000;
        cases.push_back({"image of a few bytes", gif, "GIF image of 60000 x 60000 is more than the"});
    }
    {
        // Both within the limit of a picture, neither backed by the file.
        MadeGif gif = SmallRow();
        gif.screenWidth = gif.screenHeight = 16000;
        gif.width = gif.height = 16000;
        cases.push_back({"screen and image alike", gif, "GIF screen of 16000 x 16000 is more than the"});
    }
    for (const Case& c : cases)
    {
        const std::string path = Put("refused.gif", c.gif.Bytes());
        ScopedCaptureLog log;
        largest_allocation::Watch watch;
        UGifFile photo;
        EXPECT_FALSE(photo.Load(path.c_str())) << c.name;
        EXPECT_EQ(photo.GetErrorCode(), UPhotoFile::kDiskError) << c.name;
        if (watch.Watching())
        {
            EXPECT_LT(watch.Largest(), size_t(1) << 20) << c.name;
        }
        const auto lines = log.LinesOf("zuvavir.peripheral");
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].level, "Error") << c.name;
        EXPECT_NE(lines[0].text.find(c.logged), std::string::npos) << c.name << ": " << lines[0].text;
        EXPECT_NE(lines[0].text.find(path), std::string::npos) << c.name;
    }
}

// The screen may be as large as the bytes after its header can code, and
// not one pixel larger; the image lands at its place on the background.
TEST_F(GifDeclaredSizeTest, AScreenTheBytesCanCodeLoadsAndOnePixelMoreIsRefused)
{
    MadeGif gif = SmallRow();
    gif.left = 5;
    gif.screenHeight = 1;
    const size_t after = gif.Bytes().size() - kGifScreenHeader;
    const int most = int(int64_t(after) * UGifImage::kMaxPixelsPerByte);
    ASSERT_LT(most, 65536);

    gif.screenWidth = most;
    UGifFile loaded;
    ASSERT_TRUE(loaded.Load(Put("most.gif", gif.Bytes()).c_str())) << loaded.GetErrorCode();
    const UDIB& dib = *loaded.GetDIB();
    ASSERT_EQ(dib.Width(), most);
    ASSERT_EQ(dib.Height(), 1);
    ASSERT_EQ(dib.BitCount(), 24);
    for (int x = 0; x < most; ++x)
    {
        const int index = x >= 5 && x < 8 ? gif.indices[size_t(x - 5)] : 1;
        ASSERT_EQ(At(dib, x, 0), Colour(index)) << x;
    }

    gif.screenWidth = most + 1;
    ScopedCaptureLog log;
    UGifFile refused;
    EXPECT_FALSE(refused.Load(Put("past.gif", gif.Bytes()).c_str()));
    EXPECT_EQ(refused.GetErrorCode(), UPhotoFile::kDiskError);
    EXPECT_EQ(log.LinesOf("zuvavir.peripheral").size(), 1u);
}

// One colour coded as tightly as the codes allow (each code one pixel longer
// than the last) is a sound file far smaller than its picture: it loads,
// as Pillow reads it.
TEST_F(GifDeclaredSizeTest, AUniformPictureCodedAsTightlyAsPossibleLoadsAsPillowReadsIt)
{
    MadeGif gif;
    gif.screenWidth = gif.width = 640;
    gif.screenHeight = gif.height = 480;
    gif.indices.assign(size_t(gif.width) * size_t(gif.height), 2);
    const std::string bytes = gif.Bytes();
    ASSERT_LT(bytes.size(), 2000u);
    const std::string path = Put("uniform.gif", bytes);

    std::string peer;
    int width = 0, height = 0;
    ASSERT_TRUE(PeerRead(path, "RGB", peer, width, height));
    ASSERT_EQ(width, gif.width);
    ASSERT_EQ(height, gif.height);
    UGifFile photo;
    ASSERT_TRUE(photo.Load(path.c_str())) << photo.GetErrorCode();
    const UDIB& dib = *photo.GetDIB();
    ASSERT_EQ(dib.Width(), width);
    ASSERT_EQ(dib.Height(), height);
    EXPECT_TRUE(SwapRedBlue(Pixels(dib), 3) == peer);
    const auto colour = Colour(2);
    EXPECT_EQ(peer.substr(0, 3), std::string(colour.begin(), colour.end()));
}
} // namespace
