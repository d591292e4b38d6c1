/*
 * Fills an RtfFile with text and pictures and checks its block layout and the bytes that come out.
 * Text gathers in blocks of 506 bytes, while a picture gets a block of its own and is turned into
 * hexadecimal digits when OutPut runs. A strategy may therefore be set even after the picture was
 * added, as long as OutPut has not run. The MemoryFile that receives the output also records the
 * size of each write, which shows how data is split and where output stops after a failure.
 */
#include "RtfFile.h"
#include "RtfTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "UImagePrintParam.h"
#include "UImageProcess.h"
#include "UJpgFile.h"
#include "UPictureGlyph.h"
#include "URtfPicStrategy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Bitmaps take their pixels from the large buffer pools.
class RtfFileTest : public ::testing::Test
{
    // As a member it is built before a test body starts and torn down after the body's locals, so
    // the pools outlive the glyphs.
    ScopedLargeBufPools m_Pools;
};

std::string BlockText(const RtfFile& file, size_t index)
{
    const RtfFile::RtfBolck& block = file.Block(index);
    return std::string(reinterpret_cast<const char*>(block.buffer), size_t(block.count));
}

std::string Output(RtfFile& file)
{
    MemoryFile out;
    // A failed expectation does not stop the helper: the caller still gets what was written before
    // the failure.
    EXPECT_TRUE(file.OutPut(out));
    return out.data;
}

// The 40-byte information header of a bitmap of these sizes.
std::vector<unsigned char> InfoHeader(int32_t width, int32_t height, int32_t bits)
{
    std::vector<unsigned char> h(40, 0);
    auto put32 = [&h](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, uint32_t(width));
    put32(8, uint32_t(height));
    h[12] = 1;
    h[14] = static_cast<unsigned char>(bits);
    // A row takes whole units of 32 bits: 3 pixels of 8 bits are 24 bits, (24 + 31) / 32 gives 1
    // unit, so 4 bytes a row and 8 bytes for 2 rows.
    put32(20, uint32_t(height * ((width * bits + 31) / 32) * 4));
    return h;
}

std::string Hex(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes)
    {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST_F(RtfFileTest, TextFillsBlocksOf506Bytes)
{
    RtfFile file;
    EXPECT_EQ(file.BlockCount(), 1u);
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += char('a' + i % 26);
    file.AddText(text);
    EXPECT_EQ(file.CurrentIndex(), 1u);
    EXPECT_EQ(file.Block(0).count, 506u);
    EXPECT_EQ(file.Block(1).count, 494u);
    EXPECT_EQ(BlockText(file, 0) + BlockText(file, 1), text);
    // The bytes after the text stay zero; the kind byte says text.
    EXPECT_EQ(file.Block(0).buffer[506], 0);
    EXPECT_FALSE(RtfFile::IsPictureBlock(file.Block(0)));
    EXPECT_EQ(Output(file), text);

    // A block filled exactly stays current until more text comes.
    RtfFile exact;
    exact.AddText(std::string(506, 'x'));
    EXPECT_EQ(exact.CurrentIndex(), 0u);
    exact.AddText("y");
    EXPECT_EQ(exact.CurrentIndex(), 1u);
    EXPECT_EQ(BlockText(exact, 1), "y");
}

TEST_F(RtfFileTest, ResetReusesTheBlocksAndWritesOnlyNewText)
{
    RtfFile file;
    file.AddText(std::string(1200, 'o'));
    // 1200 bytes need 506 + 506 + 188, hence three blocks; the 600 new bytes below need 506 + 94,
    // hence two.
    ASSERT_EQ(file.BlockCount(), 3u);
    file.Reset();
    EXPECT_EQ(file.CurrentIndex(), 0u);
    EXPECT_EQ(file.BlockCount(), 3u);
    file.AddText(std::string(600, 'n'));
    EXPECT_EQ(file.BlockCount(), 3u);
    // The reused second block was cleared: none of the old text shows.
    EXPECT_EQ(file.Block(1).count, 94u);
    // The third block is still allocated but lies behind the current index, so OutPut must stop at
    // the current block and not at BlockCount.
    EXPECT_EQ(Output(file), std::string(600, 'n'));
}

TEST_F(RtfFileTest, APictureTakesABlockOfItsOwn)
{
    UPictureGlyph glyph(nullptr, "pic", 1, 1, 24, 0, 0, 0);
    RtfFile file;
    file.AddText("before");
    file.AddJpgPict("{\\pict\r\n", &glyph);
    file.AddText("after");
    ASSERT_EQ(file.CurrentIndex(), 2u);
    EXPECT_TRUE(RtfFile::IsPictureBlock(file.Block(1)));
    EXPECT_EQ(file.Block(1).buffer[RtfFile::kKindByte], RtfFile::RTF_BITMAP_FLAG);
    // A picture block reports the full 506 although its prefix has 8 bytes, so count does not give
    // the length of the prefix.
    EXPECT_EQ(file.Block(1).count, 506u);
    EXPECT_EQ(BlockText(file, 2), "after");
}

TEST_F(RtfFileTest, ReplaceParTurnsTheTrailingParagraphEndIntoACellEnd)
{
    struct Case
    {
        const char* name;
        size_t fill; // bytes of 'x' before the tail
        const char* tail;
        // Not a sign that something was replaced: text without a paragraph end and an empty file
        // give true as well.
        bool result;
        const char* expectedTail;
    };
    // Paragraph end and cell end both have 6 bytes, so one overwrites the other in place and the
    // length stays the same. With 1009 bytes of fill, block 0 takes 506 and block 1 the other 503
    // plus the first 3 bytes of the tail; the last 3 lie in block 2, and the change has to reach
    // into both.
    const Case cases[] = {
        {"in one block", 10, "\\par\r\n", true, "\\cell "},
        {"other text", 10, "text!!", true, "text!!"},
        {"empty", 0, "", true, ""},
        {"straddling the third block", 1009, "\\par\r\n", true, "\\cell "},
        {"straddling the second block", 503, "\\par\r\n", false, "\\par\r\n"},
        {"straddling without the end", 1009, "\\paxyz", true, "\\paxyz"},
        {"straddling a broken end", 1010, "\\qar\r\n", false, "\\qar\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RtfFile file;
        file.AddText(std::string(c.fill, 'x'));
        file.AddText(c.tail);
        EXPECT_EQ(file.ReplacePar(), c.result);
        const std::string out = Output(file);
        EXPECT_EQ(out.size(), c.fill + std::strlen(c.tail));
        EXPECT_EQ(out.substr(c.fill), c.expectedTail);
    }
}

TEST_F(RtfFileTest, ReplaceParNeverChangesAPictureBlock)
{
    UPictureGlyph glyph(nullptr, "pic", 1, 1, 24, 0, 0, 0);
    RtfFile file;
    file.AddText("\\par\r\n");
    file.AddJpgPict("{\\pict ", &glyph);
    EXPECT_FALSE(file.ReplacePar());
    // Two bytes after a picture block: the rest of the paragraph end lies
    // in the picture block, which is no text.
    file.AddText("\r\n");
    EXPECT_EQ(file.CurrentIndex(), 2u);
    EXPECT_FALSE(file.ReplacePar());
    EXPECT_EQ(BlockText(file, 2), "\r\n");
}

// An 8-bit picture of 3 x 2 pixels: prefix, header, grey palette, then the
// rows bottom-up, each padded to four bytes.
TEST_F(RtfFileTest, EightBitPictureIsWrittenAsHeaderPaletteAndPaddedRows)
{
    UPictureGlyph glyph(nullptr, "pic", 3, 2, 8, 0, 0, 0);
    const unsigned char pixels[6] = {0x01, 0x02, 0x03, 0xa4, 0xb5, 0xc6};
    glyph.OriginalPicture().SetImageData(pixels);
    URtfPicAsBmpStrategy strategy;
    RtfFile file;
    file.SetPicStrategy(&strategy);
    const std::vector<unsigned char> header = InfoHeader(3, 2, 8);
    file.AddBmpPict("{\\pict\r\n", header.data(), &glyph);
    MemoryFile out;
    ASSERT_TRUE(file.OutPut(out));

    std::string palette;
    for (int i = 0; i < 256; ++i)
        palette += Hex({(unsigned char)i, (unsigned char)i, (unsigned char)i, 0});
    EXPECT_EQ(out.data, "{\\pict\r\n" + Hex(header) + palette + "a4b5c600" + "01020300" + "}\r\n");
    // Digits count double: the 40-byte header makes 80, the palette of 256 entries of 4 bytes
    // makes 2048, a padded row of 4 bytes makes 8. The 8 at the start is the plain prefix, the 3
    // the closing brace with its line end.
    EXPECT_EQ(out.writes, (std::vector<int32_t>{8, 80, 2048, 8, 8, 3}));
}

TEST_F(RtfFileTest, TwentyFourBitRowsKeepTheirBytesAndArePadded)
{
    UPictureGlyph glyph(nullptr, "pic", 1, 2, 24, 0, 0, 0);
    const unsigned char pixels[6] = {1, 2, 3, 4, 5, 6};
    glyph.OriginalPicture().SetImageData(pixels);
    RtfFile file;
    const std::vector<unsigned char> header = InfoHeader(1, 2, 24);
    file.AddBmpPict("P", header.data(), &glyph);
    EXPECT_EQ(Output(file), "P" + Hex(header) + "04050600" + "01020300" + "}\r\n");
}

TEST_F(RtfFileTest, ImagePrintParametersAdjustACopyOfThePicture)
{
    UPictureGlyph glyph(nullptr, "pic", 2, 1, 24, 0, 0, 0);
    const unsigned char pixels[6] = {10, 20, 30, 100, 150, 200};
    glyph.OriginalPicture().SetImageData(pixels);
    UImagePrintParam param(40, 10, 0);
    RtfFile file;
    file.SetPrintImageParam(&param);
    const std::vector<unsigned char> header = InfoHeader(2, 1, 24);
    file.AddBmpPict("", header.data(), &glyph);
    const std::string out = Output(file);

    UDIB expected(1, 2, 24, pixels);
    UImageProcess::Adjust(40, 10, 0, expected);
    ASSERT_NE(expected.GetConstImageData(), nullptr);
    const std::vector<unsigned char> adjusted(expected.GetConstImageData(), expected.GetConstImageData() + 6);
    // Makes sure the parameters really change the pixels; otherwise output that ignored them would
    // pass too.
    ASSERT_NE(adjusted, std::vector<unsigned char>(pixels, pixels + 6));
    EXPECT_EQ(out, Hex(header) + Hex(adjusted) + "0000" + "}\r\n");
    // The glyph keeps its own pixels.
    EXPECT_EQ(std::memcmp(glyph.OriginalPicture().GetConstImageData(), pixels, 6), 0);
}

// Writes a stand-in encoding of a fixed length.
class FixedJpegStrategy : public URtfPicStrategy
{
public:
    // The product is cut to one byte, so byte 37 holds 259 - 256 = 3. The bytes need not be a real
    // JPEG, as they are written out without being decoded.
    explicit FixedJpegStrategy(int32_t length) : URtfPicStrategy(kJpeg), m_Bytes(size_t(length))
    {
        for (size_t i = 0; i < m_Bytes.size(); ++i)
            m_Bytes[i] = static_cast<unsigned char>(i * 7);
    }
    const unsigned char* GetPicBuffer(UDIB&) override
    {
        ++encodings;
        return m_Bytes.data();
    }
    int32_t GetPicLen() override { return int32_t(m_Bytes.size()); }
    // Counts and frees nothing, so one object can serve several outputs, as the short-write test
    // needs.
    void ReleasePicBuffer() override { ++releases; }

    int encodings = 0;
    int releases = 0;
    std::vector<unsigned char> m_Bytes;
};

// 25000 bytes are cut into 10240, 10240 and 4520, which become 20480, 20480 and 9040 digits. One
// encoding has to serve the three pieces and be released once.
TEST_F(RtfFileTest, JpegDataGoesOutInPiecesOf10240Bytes)
{
    UPictureGlyph glyph(nullptr, "pic", 1, 1, 24, 0, 0, 0);
    FixedJpegStrategy strategy(25000);
    RtfFile file;
    file.SetPicStrategy(&strategy);
    file.AddJpgPict("{\\pict\\jpegblip\r\n", &glyph);
    MemoryFile out;
    ASSERT_TRUE(file.OutPut(out));
    EXPECT_EQ(out.writes, (std::vector<int32_t>{17, 20480, 20480, 9040, 3}));
    EXPECT_EQ(out.data, "{\\pict\\jpegblip\r\n" + Hex(strategy.m_Bytes) + "}\r\n");
    EXPECT_EQ(strategy.encodings, 1);
    EXPECT_EQ(strategy.releases, 1);
}

TEST_F(RtfFileTest, AShortWriteEndsTheOutput)
{
    UPictureGlyph glyph(nullptr, "pic", 1, 1, 24, 0, 0, 0);
    FixedJpegStrategy strategy(25000);
    struct Case
    {
        // Bytes that fit. The whole output is 4 of text, 6 of prefix, 50000 digits, 3 for the
        // closing brace and 4 of text, 50017 together, so 50011 runs out inside the closing brace.
        size_t limit;
        // Writes tried up to and including the short one; a higher number would mean that output
        // went on after the failure.
        size_t writes;
    };
    // In the text, the prefix, the data, the closing brace, the text after.
    for (const Case& c : {Case{3, 1}, Case{8, 2}, Case{20000, 3}, Case{50011, 6}, Case{50015, 7}})
    {
        SCOPED_TRACE(c.limit);
        RtfFile file;
        file.SetPicStrategy(&strategy);
        file.AddText("text");
        file.AddJpgPict("prefix", &glyph);
        file.AddText("more");
        MemoryFile out(c.limit);
        EXPECT_FALSE(file.OutPut(out));
        EXPECT_EQ(out.writes.size(), c.writes);
    }
}

TEST_F(RtfFileTest, PictureWithoutFileNameFailsTheOutput)
{
    UPictureGlyph glyph(nullptr, "", 1, 1, 24, 0, 0, 0);
    RtfFile file;
    file.AddText("a");
    file.AddJpgPict("prefix", &glyph);
    file.AddText("b");
    MemoryFile out;
    EXPECT_FALSE(file.OutPut(out));
    // Not even the prefix is written, which would leave a group open, and the text after the
    // picture is dropped as well.
    EXPECT_EQ(out.data, "a");
}

TEST_F(RtfFileTest, PictureBlockWithoutGlyphWritesANoteInABalancedGroup)
{
    ScopedAssertRecorder asserts;
    RtfFile file;
    const std::vector<unsigned char> header = InfoHeader(1, 1, 24);
    file.AddBmpPict("ignored", header.data(), nullptr);
    file.AddJpgPict("ignored", nullptr);
    // The note takes the place of the prefix too, so the brace that opens the group is closed in
    // the same piece of text.
    const std::string note = "{\\par\\pard There is no picture data in the memory\\par }\r\n";
    EXPECT_EQ(Output(file), note + note);
}

TEST_F(RtfFileTest, BitmapThatNoLongerMatchesItsHeaderGivesNoRows)
{
    UPictureGlyph glyph(nullptr, "pic", 2, 2, 24, 0, 0, 0);
    RtfFile file;
    // A header that claims more rows than the bitmap has.
    const std::vector<unsigned char> header = InfoHeader(2, 400, 24);
    file.AddBmpPict("P", header.data(), &glyph);
    // The header claims 400 rows of 8 bytes while the bitmap has 2, so copying by the header would
    // read past the pixels. Header and rows are both left out, yet the group is closed and OutPut
    // succeeds.
    EXPECT_EQ(Output(file), "P}\r\n");
}

TEST_F(RtfFileTest, OverlongPrefixIsReportedAndCut)
{
    ScopedAssertRecorder asserts;
    UPictureGlyph glyph(nullptr, "pic", 1, 1, 24, 0, 0, 0);
    RtfFile file;
    file.AddJpgPict(std::string(600, 'p'), &glyph);
    EXPECT_EQ(asserts.Count(), 1u);
    FixedJpegStrategy strategy(1);
    file.SetPicStrategy(&strategy);
    // 600 characters are cut to 497. The strategy's single byte is 0 * 7 = 0, hence the two zero
    // digits.
    EXPECT_EQ(Output(file), std::string(497, 'p') + "00}\r\n");
}
} // namespace

namespace
{
TEST_F(RtfFileTest, JpegStrategyEmbedsAnEncodingThatDecodesCloseToTheBitmap)
{
    const int w = 40, h = 24;
    // No channel wraps: x * 6 ends at 234, y * 10 at 230 and 255 - x * 3 at 138. A jump from 255
    // to 0 would make the encoding lose more.
    std::vector<unsigned char> pixels(size_t(w * h * 3));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* p = &pixels[size_t((y * w + x) * 3)];
            p[0] = static_cast<unsigned char>(x * 6);
            p[1] = static_cast<unsigned char>(y * 10);
            p[2] = static_cast<unsigned char>(255 - x * 3);
        }
    UPictureGlyph glyph(nullptr, "pic", w, h, 24, 0, 0, 0);
    // A row of 40 pixels is 120 bytes, a multiple of four, so no fill bytes disturb the later
    // comparison of the two buffers.
    glyph.OriginalPicture().SetImageData(pixels.data());
    URtfPicAsJpgStrategy strategy;
    RtfFile file;
    file.SetPicStrategy(&strategy);
    file.AddJpgPict("P", &glyph);
    const std::string out = Output(file);
    ASSERT_GT(out.size(), 4u);
    ASSERT_EQ(out.substr(out.size() - 3), "}\r\n");
    // Drops the one-character prefix and the 3 closing characters. FromHex gives nothing if it
    // meets a character that is no digit, which the next size check catches.
    const std::vector<unsigned char> jpeg = FromHex(out.substr(1, out.size() - 4));
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);

    UJpgFile decoder;
    ASSERT_TRUE(decoder.LoadJpgFileFromRam(jpeg.data(), int32_t(jpeg.size())));
    UDIB decoded;
    decoder.GetDib(decoded);
    ASSERT_EQ(decoded.Width(), w);
    ASSERT_EQ(decoded.Height(), h);
    ASSERT_EQ(decoded.BitCount(), 24);
    EXPECT_GT(Psnr(decoded.GetConstImageData(), pixels.data(), pixels.size()), 30.0);
    EXPECT_EQ(strategy.GetPicLen(), 0);
}

TEST_F(RtfFileTest, JpegStrategyGivesNoDataForAnEightBitBitmap)
{
    UPictureGlyph glyph(nullptr, "pic", 2, 2, 8, 0, 0, 0);
    const unsigned char pixels[4] = {1, 2, 3, 4};
    glyph.OriginalPicture().SetImageData(pixels);
    URtfPicAsJpgStrategy strategy;
    RtfFile file;
    file.SetPicStrategy(&strategy);
    file.AddJpgPict("P", &glyph);
    // Missing data is no failure here: the group keeps its prefix and closing brace and the output
    // succeeds, in contrast to a picture without a file name.
    EXPECT_EQ(Output(file), "P}\r\n");
}
} // namespace
