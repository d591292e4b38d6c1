// The CPU path against libjpeg-turbo's own programs: cjpeg at quality 100
// writes the same bytes as rgb2jpeg, djpeg reads the same pixels as jpeg2rgb.

#include "JpegPeer.h"
#include "jpegaccel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using jpeg_peer::Pattern;

// The library's side of the comparison, cjpeg's being jpeg_peer::Cjpeg. The library allocates the
// stream, and it is copied before the release.
std::string PeerEncode(const std::vector<uint32_t>& pixels, int width, int height)
{
    unsigned char* stream = nullptr;
    uint32_t size = 0;
    rgb2jpeg(reinterpret_cast<const unsigned char*>(pixels.data()), width, height, &stream, &size);
    std::string bytes(reinterpret_cast<const char*>(stream), size);
    release(stream);
    return bytes;
}

// Shared by the encoding test and the large-image test.
struct EncodeCase
{
    int width;
    int height;
    Pattern pattern;
};

// Decodes stream with jpeg2rgb and expects djpeg's size and pixels.
void ExpectDecodesLikeDjpeg(const std::string& stream, const std::vector<uint32_t>& expected, int width, int height)
{
    unsigned char* decoded = nullptr;
    uint32_t decodedWidth = 0;
    uint32_t decodedHeight = 0;
    jpeg2rgb(reinterpret_cast<const unsigned char*>(stream.data()), static_cast<uint32_t>(stream.size()), &decoded,
             &decodedWidth, &decodedHeight);
    // A fatal failure leaves only this function; the calling test goes on with its next case.
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decodedWidth, static_cast<uint32_t>(width));
    EXPECT_EQ(decodedHeight, static_cast<uint32_t>(height));
    // Whole words are compared, so the alpha byte has to agree along with the colours.
    const std::vector<uint32_t> actual(reinterpret_cast<const uint32_t*>(decoded),
                                       reinterpret_cast<const uint32_t*>(decoded) + expected.size());
    EXPECT_TRUE(actual == expected);
    release(decoded);
}

TEST(CpuCodecPeerTest, EncodingGivesTheBytesOfCjpegAtQuality100)
{
    // With chroma halved both ways the coding unit is 16 x 16 pixels. 16 x 16 fills it exactly, 17
    // x 9 runs one column over, and 1001 = 62 * 16 + 9 leaves a partial unit at the right edge, so
    // the padding must match cjpeg's too.
    const EncodeCase cases[] = {
        {1, 1, Pattern::Noise},      {2, 3, Pattern::Gradient}, {7, 5, Pattern::Edges},
        {16, 16, Pattern::Gradient}, {17, 9, Pattern::Noise},   {33, 65, Pattern::Edges},
        {64, 1, Pattern::Gradient},  {1, 47, Pattern::Noise},   {1001, 333, Pattern::Gradient},
        {1001, 333, Pattern::Noise}, {250, 131, Pattern::Edges},
    };
    for (const EncodeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " pattern " << static_cast<int>(c.pattern));
        // The seed follows from the size: 17 x 9 gives 17 * 31 + 9 = 536. A failing case therefore
        // gets the same image again on the next run.
        const auto pixels = jpeg_peer::MakeImage(c.width, c.height, c.pattern, c.width * 31 + c.height);
        const std::string expected = jpeg_peer::Cjpeg(pixels, c.width, c.height, {"-quality", "100"});
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(PeerEncode(pixels, c.width, c.height) == expected);
    }
}

TEST(CpuCodecPeerTest, DecodingGivesThePixelsOfDjpeg)
{
    // 101 = 6 * 16 + 5 and 67 = 4 * 16 + 3, so both edges end inside a coding unit.
    const int width = 101;
    const int height = 67;
    // Beyond plain quality levels these cover full-resolution chroma, a progressive stream,
    // restart markers after every row of units, and a single-component stream that must still come
    // out as colour words.
    const std::vector<std::vector<std::string>> encodings = {
        {"-quality", "75"},
        {"-quality", "100"},
        {"-quality", "90", "-sample", "1x1"},
        {"-quality", "85", "-progressive"},
        {"-quality", "95", "-restart", "1"},
        {"-quality", "80", "-grayscale"},
    };
    for (Pattern pattern : {Pattern::Gradient, Pattern::Noise, Pattern::Edges})
    {
        const auto pixels = jpeg_peer::MakeImage(width, height, pattern, 7);
        for (const auto& options : encodings)
        {
            // The last option tells the longer lists apart; for a list of two it just repeats the
            // quality.
            SCOPED_TRACE(testing::Message() << options[0] << " " << options[1] << " " << options.back() << " pattern "
                                            << static_cast<int>(pattern));
            const std::string stream = jpeg_peer::Cjpeg(pixels, width, height, options);
            ASSERT_FALSE(stream.empty());
            int peerWidth = 0;
            int peerHeight = 0;
            const std::vector<uint32_t> expected = jpeg_peer::Djpeg(stream, peerWidth, peerHeight);
            ASSERT_FALSE(expected.empty());
            // The size comes from djpeg's output, not from the constants above.
            ExpectDecodesLikeDjpeg(stream, expected, peerWidth, peerHeight);
        }
    }
}

// Images of several MiB take their buffer's pages in one go before the
// decoder writes them; the pixels must be djpeg's all the same, decoded
// into fresh memory as well as into memory a previous image left behind.
TEST(CpuCodecPeerTest, LargeImagesDecodeToThePixelsOfDjpeg)
{
    // At 4 bytes a pixel the buffers take 4,194,304, 8,294,400 and 9,628,812 bytes; the first is
    // exactly 4 MiB.
    const EncodeCase cases[] = {
        {1024, 1024, Pattern::Noise},
        {1920, 1080, Pattern::Gradient},
        {2001, 1203, Pattern::Edges},
    };
    for (const EncodeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto pixels = jpeg_peer::MakeImage(c.width, c.height, c.pattern, 11);
        const std::string stream = jpeg_peer::Cjpeg(pixels, c.width, c.height, {"-quality", "90"});
        ASSERT_FALSE(stream.empty());
        int peerWidth = 0;
        int peerHeight = 0;
        const std::vector<uint32_t> expected = jpeg_peer::Djpeg(stream, peerWidth, peerHeight);
        // Checked before the decoding, because the helper takes the number of words to compare
        // from this vector.
        ASSERT_EQ(expected.size(), static_cast<size_t>(c.width) * c.height);
        // The first round releases its buffer, so the second may be given the same memory with old
        // pixels in it.
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(testing::Message() << "round " << round);
            ExpectDecodesLikeDjpeg(stream, expected, c.width, c.height);
        }
    }
}
} // namespace
