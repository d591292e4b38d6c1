/*
 * Saves documents that hold pictures and checks what ends up in the RTF file. A glyph joins its
 * document through the constructor, URTFVisitor writes the document into the temporary folder, and
 * Save returns the content of the file. Pictures then cuts that text into groups, so that prefixes
 * are compared as text and pixel data as bytes. The strategy given to the visitor selects bitmap
 * or JPEG data; without one a bitmap is embedded.
 */
#include "RtfVisitorFixture.h"

#include "UBmpFile.h"
#include "UBmpPictureGlyph.h"
#include "UGlyphDocument.h"
#include "UImagePrintParam.h"
#include "UJpgFile.h"
#include "UPictureGlyph.h"
#include "URTFVisitor.h"
#include "URtfPicStrategy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr auto kWestern = ULocale::LANGUAGE(1);

// A picture group of the file: its prefix (up to and with the "\r\n" that
// ends it) and its hexadecimal data.
struct PictureGroup
{
    // Also holds the line end in front of the brace, so a comparison checks that the group begins
    // on a new line.
    std::string prefix;
    std::vector<unsigned char> data;
};

std::vector<PictureGroup> Pictures(const std::string& file)
{
    std::vector<PictureGroup> pictures;
    for (size_t at = file.find("\r\n{\\pict"); at != std::string::npos; at = file.find("\r\n{\\pict", at + 1))
    {
        // Skips the 2 bytes of the line end in front of the brace; otherwise the search would find
        // that one and not the end of the prefix.
        const size_t prefixEnd = file.find("\r\n", at + 2);
        const size_t end = file.find("}\r\n", prefixEnd);
        // A group that is cut off ends the search; the groups before it are kept, and the callers
        // notice by the count.
        if (prefixEnd == std::string::npos || end == std::string::npos)
            break;
        pictures.push_back(
            {file.substr(at, prefixEnd + 2 - at), FromHex(file.substr(prefixEnd + 2, end - prefixEnd - 2))});
    }
    return pictures;
}

// Pixels whose every byte differs, as a gradient that JPEG keeps well.
std::vector<unsigned char> Gradient(int width, int height, int bytesPerPixel)
{
    // For the largest picture here, 48 x 32, the values stay within a byte: x * 4 reaches 188, y *
    // 5 reaches 155 and 200 - x - y goes down to 122. A fourth byte of a pixel repeats the third.
    std::vector<unsigned char> pixels(size_t(width * height * bytesPerPixel));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytesPerPixel; ++c)
                pixels[size_t((y * width + x) * bytesPerPixel + c)] =
                    static_cast<unsigned char>(c == 0 ? x * 4 : c == 1 ? y * 5 : 200 - x - y);
    return pixels;
}

class RtfVisitorPictureTest : public RtfVisitorFixture
{
protected:
    // A BMP file of the pixels, as pictures come to reports.
    std::string WriteBmp(const std::string& name, int width, int height, int bits,
                         const std::vector<unsigned char>& pixels)
    {
        const std::string path = m_Dir / name;
        UBmpFile bmp;
        // The height goes before the width here, the reverse of this helper's own parameters.
        EXPECT_TRUE(bmp.Save(path.c_str(), height, width, bits, pixels.data()));
        return path;
    }
};

TEST_F(RtfVisitorPictureTest, PrefixGivesSizesGoalsCropsAndScale)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        int bits;
        double xScale;
        // Percent of the usable page: 10 on the left is 963 of 9639 twips, 10 at the top is 1457
        // of 14571. They are written as negative crops, which add room around the picture instead
        // of cutting it. Two margins of 60 leave no width, and the goal stops at 0 rather than
        // turning negative.
        double left, right, top, bottom;
        bool jpeg;
        // Goals are in twips, just under 15 for a pixel at natural size: 100 pixels give 1499. A
        // picture wider than the page keeps its goal and gets a scale instead: 9639 * 100 / 14999
        // is 64 percent, used for both directions.
        const char* prefix;
    };
    // The usable page is 9639 x 14571 twips.
    const Case cases[] = {
        {"natural size", 100, 50, 24, 0, 0, 0, 0, 0, false,
         "\r\n{\\pict\\dibitmap0\\wbmbitspixel24\\wbmplanes1\\wbmwidthbytes14\\picw100\\pich50\\picwgoal1499"
         "\\pichgoal749\\piccropl0\\piccropr0\\piccropt0\\piccropb0\r\n"},
        {"half the page width with margins", 200, 100, 8, 50, 10, 10, 10, 10, false,
         "\r\n{\\pict\\dibitmap0\\wbmbitspixel8\\wbmplanes1\\wbmwidthbytes26\\picw200\\pich100\\picwgoal2410"
         "\\pichgoal1205\\piccropl-963\\piccropr-963\\piccropt-1457\\piccropb-1457\r\n"},
        {"wider than the page", 1000, 500, 32, 0, 0, 0, 0, 0, false,
         "\r\n{\\pict\\dibitmap0\\wbmbitspixel32\\wbmplanes1\\wbmwidthbytes126\\picw1000\\pich500\\picwgoal14999"
         "\\pichgoal7499\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picscalex64\\picscaley64\r\n"},
        {"margins larger than the picture", 10, 10, 24, 0, 60, 60, 0, 0, true,
         "\r\n{\\pict\\jpegblip\\wbmbitspixel24\\wbmplanes1\\wbmwidthbytes2\\picw10\\pich10\\picwgoal0"
         "\\pichgoal0\\piccropl-5783\\piccropr-5783\\piccropt0\\piccropb0\r\n"},
    };
    URtfPicAsBmpStrategy bitmaps;
    URtfPicAsJpgStrategy jpegs;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UGlyphDocument document;
        new UPictureGlyph(&document, "pic", c.width, c.height, c.bits, c.xScale, c.left, c.right, c.top, c.bottom);
        // The two strategies are sibling classes, so the conditional needs one of them cast to the
        // base. Both live outside the loop and outlast the visitors.
        URTFVisitor visitor(&document, kWestern, c.jpeg ? static_cast<URtfPicStrategy*>(&jpegs) : &bitmaps,
                            nullptr);
        const std::vector<PictureGroup> pictures = Pictures(Save(visitor));
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].prefix, c.prefix);
    }
}

TEST_F(RtfVisitorPictureTest, PictureWithoutWidthIsLeftOut)
{
    UGlyphDocument document;
    new UPictureGlyph(&document, "pic", 0, 5, 24, 0, 0, 0);
    URTFVisitor visitor(&document, kWestern, nullptr, nullptr);
    // Save still expects the success code: such a picture is skipped and does not end the output.
    EXPECT_EQ(Save(visitor).find("\\pict"), std::string::npos);
}

// The embedded bitmap is the 40-byte header and the rows of the picture
// file, bottom-up and padded to four bytes.
TEST_F(RtfVisitorPictureTest, EmbeddedBitmapRowsEqualThePicture)
{
    struct Case
    {
        int width;
        int height;
        int bits;
    };
    // The cases differ in padding: a row of 15 bytes grows to 16, one of 3 to 4, and one of 8
    // stays as it is.
    for (const Case& c : {Case{5, 3, 24}, Case{3, 4, 8}, Case{2, 2, 32}})
    {
        SCOPED_TRACE(c.bits);
        const int bytes = c.bits / 8;
        const std::vector<unsigned char> pixels = Gradient(c.width, c.height, bytes);
        const std::string path = WriteBmp("p" + std::to_string(c.bits) + ".bmp", c.width, c.height, c.bits, pixels);
        UGlyphDocument document;
        new UBmpPictureGlyph(&document, path.c_str(), c.width, c.height, c.bits, 0, 0, 0);
        URTFVisitor visitor(&document, kWestern, nullptr, nullptr);
        const std::vector<PictureGroup> pictures = Pictures(Save(visitor));
        ASSERT_EQ(pictures.size(), 1u);
        const std::vector<unsigned char>& data = pictures[0].data;

        const size_t rowBytes = size_t(c.width * bytes);
        const size_t stride = (rowBytes + 3) / 4 * 4;
        const size_t palette = c.bits == 8 ? 1024 : 0;
        ASSERT_EQ(data.size(), 40 + palette + stride * size_t(c.height));
        // Offsets 0, 4, 8 and 14 hold the header size, width, height and bits per pixel, low byte
        // first; the values are under 256, so the low byte is enough.
        EXPECT_EQ(data[0], 40);
        EXPECT_EQ(data[4], c.width);
        EXPECT_EQ(data[8], c.height);
        EXPECT_EQ(data[14], c.bits);
        for (int row = 0; row < c.height; ++row)
        {
            // The top row is stored last. With 3 rows of 16 bytes and no palette, row 0 starts at
            // 40 + 2 * 16 = 72.
            const unsigned char* stored = data.data() + 40 + palette + size_t(c.height - 1 - row) * stride;
            EXPECT_EQ(std::vector<unsigned char>(stored, stored + rowBytes),
                      std::vector<unsigned char>(pixels.begin() + long(row * rowBytes),
                                                 pixels.begin() + long((row + 1) * rowBytes)))
                << "row " << row;
            for (size_t fill = rowBytes; fill < stride; ++fill)
                EXPECT_EQ(stored[fill], 0);
        }
    }
}

TEST_F(RtfVisitorPictureTest, EmbeddedJpegDecodesCloseToThePicture)
{
    const int width = 48, height = 32;
    const std::vector<unsigned char> pixels = Gradient(width, height, 3);
    const std::string path = WriteBmp("photo.bmp", width, height, 24, pixels);
    UGlyphDocument document;
    new UBmpPictureGlyph(&document, path.c_str(), width, height, 24, 40, 0, 0);
    new UBmpPictureGlyph(&document, path.c_str(), width, height, 24, 20, 0, 0);
    URtfPicAsJpgStrategy strategy;
    URTFVisitor visitor(&document, kWestern, &strategy, nullptr);
    const std::vector<PictureGroup> pictures = Pictures(Save(visitor));
    ASSERT_EQ(pictures.size(), 2u);
    for (const PictureGroup& picture : pictures)
    {
        EXPECT_EQ(picture.prefix.rfind("\r\n{\\pict\\jpegblip\\wbmbitspixel24", 0), 0u);
        UJpgFile decoder;
        ASSERT_TRUE(decoder.LoadJpgFileFromRam(picture.data.data(), int32_t(picture.data.size())));
        UDIB decoded;
        decoder.GetDib(decoded);
        ASSERT_EQ(decoded.Width(), width);
        ASSERT_EQ(decoded.Height(), height);
        EXPECT_GT(Psnr(decoded.GetConstImageData(), pixels.data(), pixels.size()), 30.0);
    }
}

TEST_F(RtfVisitorPictureTest, ImagePrintParametersApplyToTheEmbeddedPicture)
{
    const std::vector<unsigned char> pixels = Gradient(4, 2, 3);
    const std::string path = WriteBmp("p.bmp", 4, 2, 24, pixels);
    UGlyphDocument document;
    auto* glyph = new UBmpPictureGlyph(&document, path.c_str(), 4, 2, 24, 0, 0, 0);
    UImagePrintParam brighter(60, 0, 0);
    URTFVisitor visitor(&document, kWestern, nullptr, &brighter);
    const std::vector<PictureGroup> pictures = Pictures(Save(visitor));
    ASSERT_EQ(pictures.size(), 1u);
    // Row 0 is the last row stored; every byte is brighter than the file's.
    const unsigned char* row0 = pictures[0].data.data() + 40 + 12;
    // A byte at 255 has reached the top and cannot be told from a brighter one, so it counts as
    // well.
    int brighterBytes = 0;
    for (int i = 0; i < 12; ++i)
        brighterBytes += row0[i] > pixels[size_t(i)] || row0[i] == 255;
    EXPECT_EQ(brighterBytes, 12);
    // The glyph's bitmap keeps the file's pixels.
    ASSERT_NE(glyph->OriginalPicture().GetConstImageData(), nullptr);
    // This byte is 0 in the file, so an adjustment made in place would show here.
    EXPECT_EQ(glyph->OriginalPicture().GetConstImageData()[0], pixels[0]);
}

TEST_F(RtfVisitorPictureTest, PictureFileThatCannotBeReadEndsTheOutput)
{
    UGlyphDocument document;
    AddTextParagraph(&document, "before");
    new UPictureGlyph(&document, "", 4, 4, 24, 0, 0, 0);
    AddTextParagraph(&document, "after");
    URTFVisitor visitor(&document, kWestern, nullptr, nullptr);
    // Saves directly, because the fixture's Save expects the code 60.
    const std::string path = m_Dir / "broken.rtf";
    // Every write went well, so the file's own code would say success.
    EXPECT_EQ(visitor.SaveRtfFile(path.c_str()), 37);
    const std::string file = ReadWholeFile(path);
    EXPECT_NE(file.find("before"), std::string::npos);
    // The file keeps what was written before the picture, so a caller has to go by the return code
    // and not by the presence of a file.
    EXPECT_EQ(file.find("after"), std::string::npos);
}
} // namespace
