// The GPU decoder's stream reading on streams cjpeg writes and on damaged
// ones, host code built in every build.

#include "JpegPeer.h"
#include "JpegStreamParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace jpegaccel;
using jpeg_peer::Pattern;

// A view into the string, valid only while the string lives unchanged.
const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

// Fixed pattern and seed, so equal arguments give the same stream and offsets can be compared
// between tests.
std::string PeerStream(const std::vector<std::string>& options, int width = 40, int height = 24)
{
    return jpeg_peer::Cjpeg(jpeg_peer::MakeImage(width, height, Pattern::Gradient, 4), width, height, options);
}

bool Parse(const std::string& stream, ParsedStream& out, std::string& error)
{
    return ParseJpegStream(Bytes(stream), stream.size(), out, error);
}

TEST(StreamParserTest, FindNextMarker)
{
    // The first call skips 0x12, takes the doubled 0xFF as fill and returns 0xD8 from index 3,
    // leaving pos at 4. The second passes FF 00 and 0x34 and finds 0xD9 at index 8, leaving pos at
    // 9.
    const uint8_t data[] = {0x12, 0xFF, 0xFF, 0xD8, 0xFF, 0x00, 0x34, 0xFF, 0xD9, 0xFF};
    size_t pos = 0;
    EXPECT_EQ(FindNextMarker(data, sizeof(data), pos), 0xD8);
    EXPECT_EQ(pos, 4u);
    // A stuffed zero is no marker.
    EXPECT_EQ(FindNextMarker(data, sizeof(data), pos), 0xD9);
    EXPECT_EQ(pos, 9u);
    // A lone 0xFF at the end is none either.
    EXPECT_EQ(FindNextMarker(data, sizeof(data), pos), -1);
    size_t empty = 0;
    EXPECT_EQ(FindNextMarker(data, 0, empty), -1);
}

TEST(StreamParserTest, BaselineStreamOfCjpeg)
{
    const std::string stream = PeerStream({"-quality", "90"});
    ParsedStream parsed;
    std::string error;
    ASSERT_TRUE(Parse(stream, parsed, error)) << error;
    EXPECT_EQ(parsed.sof.width, 40);
    EXPECT_EQ(parsed.sof.height, 24);
    EXPECT_EQ(parsed.sof.components, 3);
    // cjpeg halves the chroma both ways by default, so luma has factors of 2 x 2.
    EXPECT_EQ(parsed.hMax, 2);
    EXPECT_EQ(parsed.vMax, 2);
    // -1 stands for a stream that defines no restart interval.
    EXPECT_EQ(parsed.restartInterval, -1);
    // A baseline scan carries all 64 coefficients, 0 to 63.
    EXPECT_EQ(parsed.sos.spectralEnd, 63);
    // The scan ends where EOI begins.
    EXPECT_EQ(parsed.scanOffset + parsed.scanLength, stream.size() - 2);
    // The last byte of the scan header, which is zero in a baseline stream; the coded data must
    // start right after it.
    EXPECT_EQ(static_cast<uint8_t>(stream[parsed.scanOffset - 1]), 0x00); // approximation byte
}

TEST(StreamParserTest, RestartMarkersDoNotEndTheScan)
{
    // The B makes the interval count coding units, not rows of them. 40 x 24 pixels make 3 x 2
    // units of 16 x 16, so five restart markers lie inside the scan.
    const std::string stream = PeerStream({"-quality", "90", "-restart", "1B"});
    ParsedStream parsed;
    std::string error;
    ASSERT_TRUE(Parse(stream, parsed, error)) << error;
    EXPECT_EQ(parsed.restartInterval, 1);
    EXPECT_EQ(parsed.scanOffset + parsed.scanLength, stream.size() - 2);
}

TEST(StreamParserTest, RefusedStreamsGiveTheirTexts)
{
    struct Case
    {
        const char* name;
        std::string stream;
        const char* text;
    };
    const std::string baseline = PeerStream({"-quality", "90"});
    // The first two are valid JPEG streams of a kind the GPU path does not take, each with its own
    // text. The others do not begin as a JPEG stream and share one text.
    const Case cases[] = {
        {"progressive", PeerStream({"-progressive"}), kNotBaselineText},
        {"greyscale", PeerStream({"-grayscale"}), kNotColourText},
        {"empty", std::string(), kInvalidJpegText},
        {"one byte", std::string("\xFF", 1), kInvalidJpegText},
        {"no start of image", baseline.substr(2), kInvalidJpegText},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParsedStream parsed;
        std::string error;
        EXPECT_FALSE(Parse(c.stream, parsed, error));
        EXPECT_EQ(error, c.text);
    }
}

TEST(StreamParserTest, JunkBeforeTheStartIsPassedOver)
{
    const std::string stream = PeerStream({"-quality", "90"});
    ParsedStream plain;
    ParsedStream prefixed;
    std::string error;
    ASSERT_TRUE(Parse(stream, plain, error));
    // The explicit length of 6 covers the four letters and two control bytes. None of them is
    // 0xFF, so the first marker found is still the real start of image, just 6 bytes later.
    ASSERT_TRUE(Parse(std::string("junk\x01\x02", 6) + stream, prefixed, error)) << error;
    EXPECT_EQ(prefixed.scanOffset, plain.scanOffset + 6);
    EXPECT_EQ(prefixed.scanLength, plain.scanLength);
}

TEST(StreamParserTest, EmbeddedThumbnailIsPassedOver)
{
    const std::string main = PeerStream({"-quality", "90"});
    // A thumbnail with other tables inside an APP1 segment after APP0.
    const std::string thumbnail = PeerStream({"-quality", "10"}, 8, 8);
    // A segment's length counts its own two bytes but not the marker, and is stored high byte
    // first.
    const size_t app1Length = 2 + thumbnail.size();
    std::string app1 = "\xFF\xE1";
    app1 += static_cast<char>(app1Length >> 8);
    app1 += static_cast<char>(app1Length & 0xFF);
    app1 += thumbnail;
    // The first 20 bytes are the start of image, 2, and the APP0 segment, 2 + 16, so the new
    // segment goes in between two whole ones.
    const std::string withThumbnail = main.substr(0, 20) + app1 + main.substr(20);

    ParsedStream plain;
    ParsedStream parsed;
    std::string error;
    ASSERT_TRUE(Parse(main, plain, error));
    ASSERT_TRUE(Parse(withThumbnail, parsed, error)) << error;
    EXPECT_EQ(parsed.sof.width, 40);
    // A parser that looked for markers inside APP1 would meet the thumbnail's tables, frame and
    // scan before the main image's own.
    EXPECT_EQ(std::memcmp(parsed.quant, plain.quant, sizeof(plain.quant)), 0);
    EXPECT_EQ(std::memcmp(parsed.huff, plain.huff, sizeof(plain.huff)), 0);
    EXPECT_EQ(parsed.scanOffset, plain.scanOffset + app1.size());
}

TEST(StreamParserTest, EveryTruncationIsRefusedOrStaysInside)
{
    // Restart markers are included so that some cuts fall next to a marker within the scan.
    const std::string stream = PeerStream({"-quality", "90", "-restart", "1B"});
    for (size_t n = 0; n < stream.size(); ++n)
    {
        // An exact-size copy: a read past it shows under the sanitizers.
        std::vector<uint8_t> prefix(stream.begin(), stream.begin() + n);
        ParsedStream parsed;
        std::string error;
        // A cut inside the scan may be accepted, but then the scan must end within the n bytes
        // given. A refusal must always come with a text.
        if (ParseJpegStream(prefix.data(), prefix.size(), parsed, error))
            EXPECT_LE(parsed.scanOffset + parsed.scanLength, n) << n;
        else
            EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(StreamParserTest, RecordsOutOfBoundsAreRefused)
{
    const std::string good = PeerStream({"-quality", "90"});
    const size_t dqt = good.find("\xFF\xDB");
    const size_t dht = good.find("\xFF\xC4");
    const size_t sof = good.find("\xFF\xC0");
    const size_t sos = good.find("\xFF\xDA");
    ASSERT_NE(dqt, std::string::npos);
    ASSERT_NE(dht, std::string::npos);
    ASSERT_NE(sos, std::string::npos);
    // Works on a fresh copy, so each case differs from the good stream in its own place only.
    auto patched = [&](size_t at, uint8_t value) {
        std::string s = good;
        s[at] = static_cast<char>(value);
        return s;
    };
    struct Case
    {
        const char* name;
        std::string stream;
    };
    // After marker and length, offset 4 of a table segment holds two 4-bit fields: 0x20 is class
    // 2, identifier 0, and 0x02 class 0, identifier 2. Offset 5 + 15 is the last of the sixteen
    // code counts; 255 there, with the 12 codes of the standard first table, makes 267. In the
    // frame header offsets 12 and 14 are the first component's table selector and the second's
    // sampling factors.
    const Case cases[] = {
        {"quantisation identifier above 3", patched(dqt + 4, 0x04)},
        {"Huffman class above 1", patched(dht + 4, 0x20)},
        {"Huffman identifier above 1", patched(dht + 4, 0x02)},
        {"Huffman counts above 256", patched(dht + 5 + 15, 0xFF)},
        {"Huffman tables short of their segment", patched(dht + 3, static_cast<uint8_t>(good[dht + 3] + 1))},
        {"segment past the end", good.substr(0, dqt + 20)},
        {"scan of four components", patched(sos + 4, 0x04)},
        {"quantisation selector above 3", patched(sof + 12, 0x04)},
        {"chroma sampled 2x2", patched(sof + 14, 0x22)},
        {"zero width", patched(sof + 7, 0x00).replace(sof + 8, 1, 1, '\0')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Copied to an exact-size buffer, so that a read past the end shows under the sanitizers.
        std::vector<uint8_t> bytes(c.stream.begin(), c.stream.end());
        ParsedStream parsed;
        std::string error;
        EXPECT_FALSE(ParseJpegStream(bytes.data(), bytes.size(), parsed, error));
        // Only the common part of the text is required; what else it says may differ from case to
        // case.
        EXPECT_NE(error.find("Malformed Jpeg Image"), std::string::npos) << error;
    }
}
} // namespace
