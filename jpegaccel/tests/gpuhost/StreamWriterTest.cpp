// The GPU encoder's stream writer and plane geometry, host code built in
// every build.

#include "JpegPeer.h"
#include "JpegStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace jpegaccel;

TEST(StreamWriterTest, HeaderForSixteenSquareIsCjpegsButForTheJfifVersion)
{
    // Sixteen spare bytes of 0xEE follow the header, so a write past its end changes a known value
    // instead of leaving the buffer.
    std::vector<uint8_t> header(kEncoderHeaderBytes + 16, 0xEE);
    ASSERT_EQ(WriteEncoderHeader(header.data(), 16, 16), kEncoderHeaderBytes);
    // Nothing past the header is written.
    EXPECT_EQ(header[kEncoderHeaderBytes], 0xEE);

    // Only the bytes up to kEncoderHeaderBytes are compared, so the pixels matter only through
    // their size. Quality 100 makes cjpeg's quantization tables the ones the encoder's header has
    // to carry.
    const auto pixels = jpeg_peer::MakeImage(16, 16, jpeg_peer::Pattern::Gradient);
    std::string peer = jpeg_peer::Cjpeg(pixels, 16, 16, {"-quality", "100"});
    ASSERT_GT(peer.size(), kEncoderHeaderBytes);
    // The only difference: JFIF version 1.02 here, 1.01 there.
    ASSERT_EQ(static_cast<uint8_t>(peer[12]), 0x01);
    // Index 12 is the minor version: SOI 2, marker 2, length 2 and "JFIF" with its zero 5 put the
    // major version at 11. Every other header byte has to match as it stands.
    peer[12] = 0x02;
    EXPECT_TRUE(std::string(header.begin(), header.begin() + kEncoderHeaderBytes) ==
                peer.substr(0, kEncoderHeaderBytes));

    const uint8_t start[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x02};
    EXPECT_TRUE(std::equal(std::begin(start), std::end(start), header.begin()));
}

TEST(StreamWriterTest, FrameHeaderCarriesTheSidesBigEndian)
{
    std::vector<uint8_t> header(kEncoderHeaderBytes);
    // Four different bytes make any mix-up visible. The frame header stores the height first, so
    // 0x1234 by 0x0A0B must appear as 0A 0B 12 34.
    WriteEncoderHeader(header.data(), 0x1234, 0x0A0B);
    // SOI 2 + APP0 18 + two DQT of 69 each: the frame header starts at 158.
    const uint8_t sof[] = {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x0A, 0x0B, 0x12, 0x34, 0x03,
                           0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    EXPECT_TRUE(std::equal(std::begin(sof), std::end(sof), header.begin() + 158));
    // The scan header closes the header: its 14 bytes are matched from the end, so entropy-coded
    // data can follow directly.
    const uint8_t sos[] = {0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3F, 0x00};
    EXPECT_TRUE(std::equal(std::begin(sos), std::end(sos), header.end() - sizeof(sos)));
}

TEST(StreamWriterTest, PlaneGeometry)
{
    struct Case
    {
        int width, height, h, v;
        int columns, rows;
    };
    // Sizes round up to whole MCUs of 16 x 16 pixels, as the largest factors passed below are 2
    // and 2. For 17 x 9 that is 2 x 1 MCUs: 4 x 2 blocks at factors 2 x 2, and 2 x 1 at factors 1
    // x 1.
    const Case cases[] = {
        {16, 16, 2, 2, 2, 2}, {16, 16, 1, 1, 1, 1},   // one MCU
        {17, 9, 2, 2, 4, 2},  {17, 9, 1, 1, 2, 1},    // 17 wide: 32 luma samples, 16 chroma
        {1, 1, 2, 2, 2, 2},   {1, 1, 1, 1, 1, 1},     // the smallest image
        {33, 48, 2, 2, 6, 6}, {33, 48, 1, 1, 3, 3},   // 5 block columns raised to 6
        {640, 480, 2, 2, 80, 60}, {640, 480, 1, 1, 40, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " factors " << c.h << "x" << c.v);
        const PlaneGeometry g = ComputePlaneGeometry(c.width, c.height, c.h, c.v, 2, 2);
        EXPECT_EQ(g.blockColumns, c.columns);
        EXPECT_EQ(g.blockRows, c.rows);
        EXPECT_EQ(g.SampleWidth(), 8 * c.columns);
        EXPECT_EQ(g.CoefficientRowBytes(), static_cast<size_t>(c.columns) * 128);
    }
}

TEST(StreamWriterTest, BuffersHoldTheWorstScan)
{
    EXPECT_EQ(EncoderBufferBytes(16, 16), kEncoderMinBufferBytes);
    EXPECT_EQ(EncoderBufferBytes(640, 480), kEncoderMinBufferBytes);
    // 1920 x 1088 at worst is far beyond 4 MiB.
    const size_t large = EncoderBufferBytes(1920, 1080);
    EXPECT_GT(large, kEncoderMinBufferBytes);
    // 1080 rounds up to 1088 rows, which gives 32640 luma and 2 * 8160 chroma blocks, 48960 in
    // all. At 2 * 205 bytes each the scan alone needs 20073600 bytes.
    const size_t blocks = 240 * 136 + 2 * 120 * 68;
    EXPECT_GE(large, kEncoderFrameBytes + blocks * 2 * 205);
}

TEST(StreamWriterTest, StandardTablesHaveTheirValueCounts)
{
    EXPECT_EQ(HuffValueCount(GetStandardHuffTable(StandardHuffTable::DcLuminance)), 12);
    EXPECT_EQ(HuffValueCount(GetStandardHuffTable(StandardHuffTable::DcChrominance)), 12);
    EXPECT_EQ(HuffValueCount(GetStandardHuffTable(StandardHuffTable::AcLuminance)), 162);
    EXPECT_EQ(HuffValueCount(GetStandardHuffTable(StandardHuffTable::AcChrominance)), 162);
}
} // namespace
