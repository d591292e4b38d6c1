/*
 * Checks picture glyphs: how they are named, what they copy, when they delete their file and how
 * BMP files are loaded. The load tests build a BMP in memory, write it into the fixture's
 * temporary folder and hand its path to a UBmpPictureGlyph, whose LoadDib reads it. Removing the
 * file between two calls then shows whether the second call reads again. Failures are counted
 * through the assert recorder.
 */
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedFreshPictures.h"
#include "ScopedLargeBufPools.h"
#include "UGlyphPrivateAccess.h"

#include "UBmpPictureGlyph.h"
#include "UGlyphDocument.h"
#include "UPhotoFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Access = UGlyphPrivateAccess;

// Stores the low byte first, as BMP headers need: 0x0102 becomes 02 01. It overwrites in place, so
// the string must already reach past the field.
void Put16(std::string& s, size_t at, uint32_t v)
{
    s[at] = char(v);
    s[at + 1] = char(v >> 8);
}

void Put32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = char(v >> (8 * i));
}

// An uncompressed BMP file: 8-bit pictures carry a grey table of 256
// entries; every pixel byte is set so the data is not empty.
std::string MakeBmp(int width, int height, int bits)
{
    // Only the 8-bit form has a colour table; the deeper forms hold their colours in the pixels
    // themselves.
    const uint32_t entries = bits == 8 ? 256 : 0;
    // The file header takes 14 bytes and the info header 40, which makes 54. With 256 table
    // entries of four bytes each, the pixels start at 54 + 1024 = 1078.
    const uint32_t offBits = 54 + 4 * entries;
    // Rows are padded to a multiple of four bytes. Three pixels of 24 bits are 72 bits; (72 + 31)
    // / 32 gives 3, times 4 is 12 bytes for 9 bytes of colour.
    const uint32_t stride = uint32_t((width * bits + 31) / 32 * 4);
    std::string s(54, '\0');
    s[0] = 'B';
    s[1] = 'M';
    // The numbers are the byte offsets of the header fields. Fields not written keep the zero from
    // the fill, among them the compression field at 30, where zero means uncompressed. A positive
    // height means that the bottom row comes first.
    Put32(s, 10, offBits);
    Put32(s, 14, 40);
    Put32(s, 18, uint32_t(width));
    Put32(s, 22, uint32_t(height));
    Put16(s, 26, 1);
    Put16(s, 28, uint32_t(bits));
    Put32(s, 34, stride * uint32_t(height));
    Put32(s, 46, entries);
    for (uint32_t i = 0; i < entries; ++i)
        s += std::string{char(i), char(i), char(i), 0};
    for (uint32_t i = 0; i < stride * uint32_t(height); ++i)
        s += char(i * 37 + 11);
    // Written last, because the total size is known only once table and pixels have been appended.
    Put32(s, 2, uint32_t(s.size()));
    return s;
}

// Picture names counted from 0, the photo factory fresh, large buffers in
// place; all put back afterwards.
class PictureGlyphTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_Dir / name;
        WriteWholeFile(path, bytes);
        return path;
    }

    // Members are destroyed in reverse order, so the folder goes last. Glyphs local to a test are
    // gone even before that, and may still delete their files in it.
    ScopedTempDir m_Dir;
    ScopedLargeBufPools m_Pools;
    ScopedFreshPictures m_Pictures;
};

TEST_F(PictureGlyphTest, PicturesFromBitmapsAreNamedByACounter)
{
    // One pixel of three bytes in each of two rows makes six bytes, so index 5 below is the last
    // one.
    const unsigned char pixels[3 * 2 * 1] = {1, 2, 3, 4, 5, 6};
    UDIB bitmap(1, 2, 24, pixels);
    UGlyphDocument document;
    auto* first = new UPictureGlyph(&document, &bitmap, 40, 5, 6);
    // A null bitmap is accepted: the glyph has no pixels but still uses up a number.
    auto* second = new UPictureGlyph(&document, nullptr, 0, 1, 2);
    EXPECT_EQ(first->FileName(), "1");
    EXPECT_EQ(second->FileName(), "2");
    // The short constructor takes one horizontal and one vertical margin and applies each to both
    // sides.
    EXPECT_EQ(first->XScale(), 40);
    EXPECT_EQ(first->LeftMargin(), 5);
    EXPECT_EQ(first->RightMargin(), 5);
    EXPECT_EQ(first->TopMargin(), 6);
    EXPECT_EQ(first->BottomMargin(), 6);
    // The pixels were copied, not shared.
    ASSERT_NE(first->OriginalPicture().GetConstImageData(), nullptr);
    EXPECT_EQ(first->OriginalPicture().GetConstImageData()[5], 6);
    bitmap.GetImageData()[5] = 99;
    EXPECT_EQ(first->OriginalPicture().GetConstImageData()[5], 6);
    EXPECT_EQ(second->OriginalPicture().GetConstImageData(), nullptr);
}

TEST_F(PictureGlyphTest, FileNameConstructorsAndCloning)
{
    UPictureGlyph four(nullptr, "a.bmp", 3, 2, 24, 50, 1, 2, 3, 4);
    EXPECT_EQ(four.FileName(), "a.bmp");
    EXPECT_EQ(Access::OriginalWidth(four), 3);
    EXPECT_EQ(Access::OriginalHeight(four), 2);
    EXPECT_EQ(four.OriginalPicture().BitCount(), 24);
    EXPECT_EQ(four.LeftMargin(), 1);
    EXPECT_EQ(four.RightMargin(), 2);
    EXPECT_EQ(four.TopMargin(), 3);
    EXPECT_EQ(four.BottomMargin(), 4);
    // The plain picture glyph answers true although the test never wrote an a.bmp. Reading the
    // file is what UBmpPictureGlyph adds.
    EXPECT_TRUE(four.LoadDib());
    EXPECT_TRUE(four.ReleaseDib());

    const unsigned char pixels[6] = {9, 8, 7, 6, 5, 4};
    UDIB bitmap(1, 2, 24, pixels);
    Access::SetPicture(four, &bitmap);
    Access::SetPicture(four, nullptr); // nothing for null
    UGlyphDocument document;
    UPictureGlyph plain(&document, four);
    EXPECT_EQ(plain.FileName(), "a.bmp");
    EXPECT_EQ(plain.XScale(), 50);
    EXPECT_EQ(plain.BottomMargin(), 4);
    EXPECT_EQ(Access::OriginalWidth(plain), 2);
    EXPECT_EQ(Access::OriginalHeight(plain), 1);

    // Without a parent no container owns the clone, so the test has to.
    std::unique_ptr<UPictureGlyph> full(Access::Clone(four, nullptr));
    ASSERT_NE(full->OriginalPicture().GetConstImageData(), nullptr);
    EXPECT_EQ(full->OriginalPicture().GetConstImageData()[0], 9);
    EXPECT_EQ(full->OriginalPicture().GetConstImageData()[5], 4);
}

TEST_F(PictureGlyphTest, MarginsNotAboveZeroAreReportedAndStored)
{
    // Built before the recorder starts, so that only the four setter calls below can be counted.
    UPictureGlyph picture(nullptr, "x.bmp", 1, 1, 24, 0, 1, 1);
    ScopedAssertRecorder asserts;
    Access::SetLeftMargin(picture, 0);
    Access::SetRightMargin(picture, -1);
    Access::SetTopMargin(picture, 0);
    Access::SetBottomMargin(picture, 2);
    // The assertion only reports; the setter stores the value anyway. The vertical margins are
    // checked under the name y, and the 2 passes.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"x > 0", "x > 0", "y > 0"}));
    EXPECT_EQ(picture.LeftMargin(), 0);
    EXPECT_EQ(picture.RightMargin(), -1);
    EXPECT_EQ(picture.TopMargin(), 0);
    EXPECT_EQ(picture.BottomMargin(), 2);
}

TEST_F(PictureGlyphTest, DeleteOriginFileFlag)
{
    const std::string kept = Write("kept.bmp", "k");
    const std::string dropped = Write("dropped.bmp", "d");
    const std::string cloned = Write("cloned.bmp", "c");
    // The flag is off unless set, so destroying this glyph leaves its file in place.
    delete new UPictureGlyph(nullptr, kept.c_str(), 1, 1, 24, 0, 1, 1);
    EXPECT_TRUE(FileExists(kept));

    auto* picture = new UPictureGlyph(nullptr, dropped.c_str(), 1, 1, 24, 0, 1, 1);
    picture->SetNeedToDelOriginFile(true);
    delete picture;
    EXPECT_FALSE(FileExists(dropped));

    // The clone carries the flag; a file already gone changes nothing.
    UPictureGlyph source(nullptr, cloned.c_str(), 1, 1, 24, 0, 1, 1);
    source.SetNeedToDelOriginFile(true);
    // The clone dies first and takes the file with it. The source, destroyed at the end of the
    // test, then finds nothing to delete.
    delete new UPictureGlyph(nullptr, source);
    EXPECT_FALSE(FileExists(cloned));
}

TEST_F(PictureGlyphTest, BmpPicturesOfEightTwentyFourAndThirtyTwoBitsAreAccepted)
{
    struct Case
    {
        int width;
        int height;
        int bits;
        bool accepted;
    } cases[] = {
        {1, 1, 8, true}, {3, 2, 24, true}, {2, 5, 32, true}, {4, 4, 16, false}, {1, 1, 16, false},
    };
    ScopedAssertRecorder asserts;
    for (const Case& c : cases)
    {
        const std::string path = Write("p" + std::to_string(c.bits) + ".bmp", MakeBmp(c.width, c.height, c.bits));
        // The size and depth passed here are placeholders: after LoadDib the glyph reports the
        // values found in the file.
        UBmpPictureGlyph picture(nullptr, path.c_str(), 1, 1, 24, 0, 1, 1);
        EXPECT_EQ(picture.LoadDib(), c.accepted) << c.bits;
        // Refused depths are read all the same, and silently refused.
        EXPECT_EQ(Access::OriginalWidth(picture), c.width) << c.bits;
        EXPECT_EQ(Access::OriginalHeight(picture), c.height) << c.bits;
        EXPECT_EQ(picture.OriginalPicture().BitCount(), c.bits) << c.bits;
        // Loaded stays false for a refused one: a second call reads again.
        std::filesystem::remove(path);
        // An accepted picture answers from its loaded state and does not miss the file. A refused
        // one goes back to the disk and reports one failure, so the two 16-bit cases give two
        // reports.
        EXPECT_EQ(picture.LoadDib(), c.accepted) << c.bits;
    }
    // The second reads of refused pictures found no file.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0", "0"}));
}

TEST_F(PictureGlyphTest, BmpPictureReleaseAndUnreadableFiles)
{
    const std::string path = Write("r.bmp", MakeBmp(2, 2, 24));
    UBmpPictureGlyph picture(nullptr, path.c_str(), 1, 1, 24, 0, 1, 1);
    ScopedAssertRecorder asserts;
    ASSERT_TRUE(picture.LoadDib());
    EXPECT_TRUE(picture.ReleaseDib());
    // Released: the next call reads the file again, which is now gone. The
    // pixels stay with the glyph.
    std::filesystem::remove(path);
    EXPECT_FALSE(picture.LoadDib());
    EXPECT_EQ(Access::OriginalWidth(picture), 2);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0"});

    // No coder for the extension, and a broken file.
    UBmpPictureGlyph unknown(nullptr, Write("n.xyz", "data").c_str(), 1, 1, 24, 0, 1, 1);
    EXPECT_FALSE(unknown.LoadDib());
    // The file has the right signature but ends after it, before any header field.
    UBmpPictureGlyph broken(nullptr, Write("b.bmp", "BM").c_str(), 1, 1, 24, 0, 1, 1);
    EXPECT_FALSE(broken.LoadDib());
    EXPECT_EQ(asserts.Count(), 3u);
}
} // namespace
