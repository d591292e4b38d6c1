// Opens written RTF files in a word processor (LibreOffice, headless) and
// looks at what it read, through its HTML export: text, merged cells and
// pictures. Starting the word processor takes seconds, so one conversion
// serves every file of this program.

#include "RtfTestSupport.h"
#include "ScopedFreshPictures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScopedNlsTable.h"

#include "UBmpFile.h"
#include "UBmpPictureGlyph.h"
#include "UCellGlyph.h"
#include "UGlyphDocument.h"
#include "UJpgFile.h"
#include "UParagraphGlyph.h"
#include "UPhotoFactory.h"
#include "UPictureGlyph.h"
#include "URTFVisitor.h"
#include "URowSpanTableGlyph.h"
#include "URtfPicStrategy.h"
#include "UTextGlyph.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Used as the extended font, which carries the two-byte characters of the Chinese texts.
const char kSongTi[] = "\xCB\xCE\xCC\xE5";

UFontAttribute Font(const std::string& name)
{
    return UFontAttribute(name, 10, false, false, false, false, false);
}

// The new run goes into a paragraph of its own under the parent, so two calls give two paragraphs.
// The parent may be a document or a cell.
UTextGlyph* AddText(UGlyphContainer* parent, const std::string& text, const UFontAttribute& asc,
                    const UFontAttribute& ext)
{
    auto* paragraph = new UParagraphGlyph(parent, 0, 0, 0, 0, 0, 0);
    auto* run = new UTextGlyph(paragraph, asc, ext);
    run->SetText(text);
    return run;
}

// The cell is created without a parent and placed later with SetCell. A row span of 2 makes it
// cover the row below as well.
UCellGlyph* TextCell(const std::string& text, int rowSpan = 1)
{
    auto* cell = new UCellGlyph(nullptr, 30);
    cell->SetRowSpan(rowSpan);
    AddText(cell, text, Font("Arial"), Font(kSongTi));
    return cell;
}

// Writes the documents of the cases, converts them all in one run of the
// word processor and keeps the HTML it made of each.
class RtfOfficeTest : public ::testing::Test
{
protected:
    // Runs once before the first test. The scoped helpers have to live while the documents are
    // built and saved. The picture scope ends before the conversion, which works only on the files
    // already written to the directory.
    static void SetUpTestSuite()
    {
        s_pDir = new ScopedTempDir();
        ScopedLargeBufPools pools;
        ScopedGbkCodePage codePage;
        ScopedNlsTable nls;
        {
            ScopedFreshPictures pictures;
            WriteChineseText();
            WriteMergedCells();
            WritePictures();
        }
        Convert();
    }
    static void TearDownTestSuite()
    {
        delete s_pDir;
        s_pDir = nullptr;
        s_Html.clear();
    }

    // Usable only between SetUpTestSuite and TearDownTestSuite, while the directory exists.
    static std::string Path(const std::string& name) { return *s_pDir / name; }

    // A row of 32 pixels has 96 bytes, a multiple of 4, so bitmap rows need no padding. The
    // offsets in the picture test rely on this; another width would have to keep it.
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 16;
    // A smooth picture, so that JPEG keeps it close.
    static const std::vector<unsigned char>& Pixels()
    {
        // Built on first use and then shared, so the pixels written in the set-up are the very
        // ones the picture test compares with.
        static const std::vector<unsigned char> pixels = [] {
            std::vector<unsigned char> p(size_t(kWidth * kHeight * 3));
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                {
                    unsigned char* px = &p[size_t((y * kWidth + x) * 3)];
                    // The factors keep each channel within a byte, so no value wraps into a hard
                    // edge: the first reaches 31 * 8 = 248, the second 15 * 16 = 240, and the
                    // third stays between 113 and 159.
                    px[0] = static_cast<unsigned char>(x * 8);
                    px[1] = static_cast<unsigned char>(y * 16);
                    px[2] = static_cast<unsigned char>(128 + x - y);
                }
            return p;
        }();
        return pixels;
    }

    // The name serves as the file name and as the key of the HTML, so it has to be unique. It is
    // listed even when a check fails, so the conversion still takes the file.
    static void Save(URTFVisitor& visitor, const std::string& name)
    {
        EXPECT_EQ(visitor.SaveRtfFile(Path(name + ".rtf").c_str()), 60);
        ExpectReadableRtf(Path(name + ".rtf"));
        s_Names.push_back(name);
    }

    static void WriteChineseText()
    {
        UGlyphDocument document;
        // "Report" and the two characters for it in GBK, then the date.
        AddText(&document, "Report \xB1\xA8\xB8\xE6 2026", Font("Microsoft YaHei"), Font(kSongTi));
        AddText(&document, "\xB2\xE2\xC1\xBF\xBD\xE1\xB9\xFB", Font("Arial"), Font(kSongTi));
        // Language 13 and the GBK code page set by the caller belong together: the bytes above are
        // read as two-byte characters and written as escapes.
        URTFVisitor visitor(&document, ULocale::LANGUAGE(13), nullptr, nullptr);
        Save(visitor, "chinese");
    }

    static void WriteMergedCells()
    {
        UGlyphDocument document;
        auto* table = new URowSpanTableGlyph(&document, 3, 3, 0);
        table->SetCell(0, 0, TextCell("TopLeft"));
        table->SetCell(0, 1, TextCell("Merged", 2));
        table->SetCell(0, 2, TextCell("TopRight"));
        // "Merged" covers the middle column of this row, so only two cells are stored, and
        // "MiddleRight" at index 1 appears in the third column.
        table->Table()[1].resize(2);
        table->SetCell(1, 0, TextCell("MiddleLeft"));
        table->SetCell(1, 1, TextCell("MiddleRight"));
        table->SetCell(2, 0, TextCell("BottomLeft"));
        table->SetCell(2, 1, TextCell("BottomMiddle"));
        table->SetCell(2, 2, TextCell("BottomRight"));
        URTFVisitor visitor(&document, ULocale::LANGUAGE(1), nullptr, nullptr);
        Save(visitor, "merged");
    }

    static void WritePictures()
    {
        const std::vector<unsigned char>& pixels = Pixels();
        const std::string bmp = Path("photo.bmp");
        UBmpFile file;
        // UBmpFile takes the height before the width, the picture glyph below the width before the
        // height. A failure here leaves only this function; the picture test then fails on its
        // empty HTML.
        ASSERT_TRUE(file.Save(bmp.c_str(), kHeight, kWidth, 24, pixels.data()));

        for (bool jpeg : {false, true})
        {
            UGlyphDocument document;
            AddText(&document, "PictureBefore", Font("Arial"), Font(kSongTi));
            // The picture stands between two texts so that its place in the export can be checked.
            new UBmpPictureGlyph(&document, bmp.c_str(), kWidth, kHeight, 24, 30, 0, 0);
            AddText(&document, "PictureAfter", Font("Arial"), Font(kSongTi));
            // The strategies are declared before the visitor, which holds a pointer to one of
            // them, and so outlive it.
            URtfPicAsBmpStrategy bitmaps;
            URtfPicAsJpgStrategy jpegs;
            // The cast gives both branches one pointer type; the two strategy classes have no
            // common type otherwise.
            URTFVisitor visitor(&document, ULocale::LANGUAGE(1),
                                jpeg ? static_cast<URtfPicStrategy*>(&jpegs) : &bitmaps, nullptr);
            Save(visitor, jpeg ? "jpeg" : "bitmap");
        }
    }

    static void Convert()
    {
        const std::string out = Path("html");
        // The profile of its own in the temporary directory keeps the run apart from the user's
        // settings and from an instance that is already open.
        std::vector<std::string> args = {"soffice",
                                         "--headless",
                                         "--norestore",
                                         "-env:UserInstallation=file://" + Path("profile"),
                                         "--convert-to",
                                         "html",
                                         "--outdir",
                                         out};
        for (const std::string& name : s_Names)
            args.push_back(Path(name + ".rtf"));
        std::string log;
        // If the program fails, no HTML is stored and each test stops at its check for an empty
        // string.
        ASSERT_EQ(RunProgram(args, log), 0) << log;
        // The converter names its output after the input file, with the extension replaced.
        for (const std::string& name : s_Names)
            s_Html[name] = ReadWholeFile(out + "/" + name + ".html");
    }

    // An unknown name gives an empty string, so the tests check for that before they search.
    static std::string Html(const std::string& name) { return s_Html[name]; }

    static size_t Count(const std::string& text, const std::regex& pattern)
    {
        return size_t(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
    }

    // Held by pointer so that the directory is made in the set-up and removed in the tear-down,
    // not when the program's static objects are created and destroyed.
    static ScopedTempDir* s_pDir;
    static std::vector<std::string> s_Names;
    static std::map<std::string, std::string> s_Html;
};

ScopedTempDir* RtfOfficeTest::s_pDir = nullptr;
std::vector<std::string> RtfOfficeTest::s_Names;
std::map<std::string, std::string> RtfOfficeTest::s_Html;

// The Chinese text is written as hexadecimal escapes of its GBK bytes under
// code page 936; the word processor puts the characters back together.
TEST_F(RtfOfficeTest, ChineseTextReadsBackUnderCodePage936)
{
    const std::string html = Html("chinese");
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("Report"), std::string::npos) << html;
    // The export is UTF-8, so the four GBK bytes of the source come back as six bytes.
    EXPECT_NE(html.find("\xE6\x8A\xA5\xE5\x91\x8A"), std::string::npos) << html;          // report
    EXPECT_NE(html.find("2026"), std::string::npos) << html;
    EXPECT_NE(html.find("\xE6\xB5\x8B\xE9\x87\x8F\xE7\xBB\x93\xE6\x9E\x9C"), std::string::npos) << html; // results
}

TEST_F(RtfOfficeTest, VerticallyMergedCellSpansTwoRows)
{
    const std::string html = Html("merged");
    ASSERT_FALSE(html.empty());
    for (const char* text : {"TopLeft", "Merged", "TopRight", "MiddleLeft", "MiddleRight", "BottomLeft",
                             "BottomMiddle", "BottomRight"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // The blank or bracket after "tr" keeps other tags that begin with these letters out of the
    // count.
    EXPECT_EQ(Count(html, std::regex("<tr[ >]", std::regex::icase)), 3u) << html;
    EXPECT_EQ(Count(html, std::regex("rowspan=\"?2", std::regex::icase)), 1u) << html;
    // The merged cell is the one that spans.
    EXPECT_TRUE(std::regex_search(html, std::regex("rowspan=\"?2[^>]*>(.|\\n)*?Merged", std::regex::icase)))
        << html;
}

TEST_F(RtfOfficeTest, PicturesAreOpenedAsImages)
{
    // The pools of the set-up ended with it, so the test takes its own for decoding the JPEG.
    ScopedLargeBufPools pools;
    for (const char* name : {"bitmap", "jpeg"})
    {
        SCOPED_TRACE(name);
        const std::string html = Html(name);
        ASSERT_FALSE(html.empty());
        EXPECT_NE(html.find("PictureBefore"), std::string::npos) << html;
        EXPECT_NE(html.find("PictureAfter"), std::string::npos) << html;
        EXPECT_LT(html.find("PictureBefore"), html.find("<img"));
        // A missing image gives npos, which passes the comparison above but fails this one.
        EXPECT_LT(html.find("<img"), html.find("PictureAfter"));
        // The match refers to positions inside html, so that string has to stay alive until the
        // file name has been read from it.
        std::smatch image;
        ASSERT_TRUE(std::regex_search(html, image, std::regex("<img src=\"([^\"]+)\"")));
        EXPECT_EQ(Count(html, std::regex("<img", std::regex::icase)), 1u) << html;

        // The word processor exports the picture it read: the bitmap as it
        // was embedded (the information header and the rows, behind a file
        // header of its own), the JPEG data as they were encoded.
        const std::string exported = ReadWholeFile(Path("html/" + image[1].str()));
        const size_t rowBytes = kWidth * 3;
        if (std::string(name) == "bitmap")
        {
            // 14 bytes of file header, 40 of information header and 96 * 16 of pixels make 1590.
            ASSERT_EQ(exported.size(), 14 + 40 + rowBytes * kHeight);
            EXPECT_EQ(exported.substr(0, 2), "BM");
            // The fields are little-endian, and 32, 16 and 24 each fit into their lowest byte, so
            // one byte per field is compared.
            EXPECT_EQ(exported[14 + 4], char(kWidth));
            EXPECT_EQ(exported[14 + 8], char(kHeight));
            EXPECT_EQ(exported[14 + 14], char(24));
            // A bitmap stores its bottom row first: picture row 0 is expected at 54 + 15 * 96 =
            // 1494, row 15 at 54.
            for (int row = 0; row < kHeight; ++row)
                EXPECT_EQ(exported.substr(54 + size_t(kHeight - 1 - row) * rowBytes, rowBytes),
                          std::string(Pixels().begin() + long(row * rowBytes),
                                      Pixels().begin() + long((row + 1) * rowBytes)))
                    << "row " << row;
            continue;
        }
        UJpgFile jpeg;
        ASSERT_TRUE(jpeg.LoadJpgFileFromRam(reinterpret_cast<const unsigned char*>(exported.data()),
                                            int32_t(exported.size())));
        // The image belongs to jpeg, which has to live as long as it is read.
        const UDIB* read = jpeg.GetDIB();
        ASSERT_EQ(read->Width(), kWidth);
        ASSERT_EQ(read->Height(), kHeight);
        ASSERT_EQ(read->BitCount(), 24);
        // JPEG loses detail, so the pixels are compared by their signal-to-noise ratio in decibels
        // and not byte by byte.
        EXPECT_GT(Psnr(read->GetConstImageData(), Pixels().data(), Pixels().size()), 30.0);
    }
}
} // namespace
