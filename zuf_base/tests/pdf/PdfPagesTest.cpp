// PDF pages through the viewer library, compared with poppler's pdftoppm
// rendering the same file at the same resolution.

#include "FileTestSupport.h"
#include "MUPDFDocument.h"
#include "RunProgram.h"
#include "ScopedBaseConfigRoot.h"
#include "ScopedLargeBufPools.h"
#include "UDIB.h"
#include "UException.h"
#include "USinglePdfParser.h"
#include "USinglePdfParserManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Page 1 (2 x 1 inch): red left half, blue right half, a green band across
// the top, so a mirrored or swapped rendering shows. Page 2 (1 x 1.5 inch):
// a black square off the centre on white.
const char* const kPageContents[] = {
    "1 0 0 rg 0 0 72 72 re f 0 0 1 rg 72 0 72 72 re f 0 1 0 rg 0 54 144 18 re f",
    "0 0 0 rg 18 18 36 36 re f",
};
// The boxes are in points, 72 to the inch, and pair by index with kPageContents. Page 1 is thus
// 144 x 72 pixels at 72 dpi and 288 x 144 at 144 dpi.
const char* const kMediaBoxes[] = {"[0 0 144 72]", "[0 0 72 108]"};

// A minimal PDF with a correct cross-reference table.
std::string MakePdf()
{
    // An object's number is its position in this list plus one: catalog 1, page tree 2, then page
    // and content in turn as 3, 4, 5, 6. The references in /Kids, /Parent and /Contents rely on
    // this order of push_back calls.
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>");
    for (int i = 0; i < 2; ++i)
    {
        // Gives 4 for the first page and 6 for the second, the number right after the page object
        // pushed next.
        const int contentId = 4 + 2 * i;
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + std::string(kMediaBoxes[i]) +
                          " /Contents " + std::to_string(contentId) + " 0 R >>");
        const std::string stream = kPageContents[i];
        // /Length counts the drawing operators only; the line break before endstream is not part
        // of the stream.
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                          "\nendstream");
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // Taken before the object is appended, so the offset is that of the first digit of its "N
        // 0 obj" line, which is where the table must point.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 heads the list of free
    // objects. Six objects give "0 7" here and /Size 7 in the trailer.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets)
    {
        // A table entry is exactly 20 bytes: ten digits, a space, five digits, a space, the letter
        // n, a space and a line feed. The 21st byte holds the terminating null.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

struct RgbPicture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// pdftoppm's binary PPM of one page.
RgbPicture PeerRendering(const std::string& pdf, int page, int dpi, const std::string& folder)
{
    // Failures in here are recorded without ending the test. An unreadable or short file gives
    // back a 0 x 0 picture, which then fails the size check in ExpectLikePeer.
    RgbPicture picture;
    const std::string prefix = folder + "/peer";
    const std::string p = std::to_string(page);
    // With -singlefile the output is named prefix.ppm without a page number, so each call
    // overwrites the picture of the one before; it must be read before the next call.
    EXPECT_EQ(RunProgram({"pdftoppm", "-r", std::to_string(dpi), "-f", p, "-l", p, "-singlefile", pdf, prefix}), 0);
    const std::string ppm = ReadWholeFile(prefix + ".ppm");
    int maxValue = 0;
    int consumed = 0;
    // %n stores how many characters were read but does not count as a conversion, so a complete
    // header returns 3, not 4.
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &picture.width, &picture.height, &maxValue, &consumed) != 3 ||
        maxValue != 255)
    {
        ADD_FAILURE() << "unreadable PPM from pdftoppm";
        return RgbPicture{};
    }
    const size_t bytes = static_cast<size_t>(picture.width) * picture.height * 3;
    const size_t start = static_cast<size_t>(consumed) + 1; // one white-space byte ends the header
    if (ppm.size() < start + bytes)
    {
        ADD_FAILURE() << "short PPM from pdftoppm";
        return RgbPicture{};
    }
    picture.rgb.assign(ppm.begin() + start, ppm.begin() + start + bytes);
    return picture;
}

// Same size, and edge pixels aside the same colours: the two renderers
// antialias edges differently, nothing else may differ.
void ExpectLikePeer(const UDIB* dib, const RgbPicture& peer)
{
    // These checks stop this helper only, not the calling test. The size must match before the
    // loop, since one index runs over both pixel buffers.
    ASSERT_NE(dib, nullptr);
    ASSERT_EQ(dib->BitCount(), 24);
    ASSERT_EQ(dib->Width(), peer.width);
    ASSERT_EQ(dib->Height(), peer.height);
    // Both pictures are read as one run of pixels from the same corner, with no gap between rows.
    // The widths used here, 72, 144 and 288, make rows of 216, 432 and 864 bytes, all multiples of
    // four, so padding rows to four bytes would add nothing.
    const unsigned char* bgr = dib->GetConstImageData();
    size_t off = 0;
    long total = 0;
    const size_t count = static_cast<size_t>(peer.width) * peer.height;
    for (size_t i = 0; i < count; ++i)
    {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
        {
            // The bitmap stores blue, green, red and the peer red, green, blue: for c = 0 this
            // compares bgr[3i + 2] with rgb[3i], both red.
            const int d = std::abs(int(bgr[3 * i + 2 - c]) - int(peer.rgb[3 * i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > 24)
            ++off;
    }
    // Page 1 at 72 dpi has 10368 pixels, so up to 103 may be off by more than 24 in some channel.
    // The mean below also catches a slight colour shift over the whole page, which no single pixel
    // would show.
    EXPECT_LE(off, count / 100) << "pixels that differ from pdftoppm";
    EXPECT_LT(double(total) / double(count * 3), 2.0) << "mean difference from pdftoppm";
}

// Counts the checks the code under test reports, and lets none through.
class ScopedAssertCount
{
public:
    ScopedAssertCount()
    {
        s_Count = 0;
        UException().SetAssertHook(&Hook);
    }
    ~ScopedAssertCount() { UException().SetAssertHook(nullptr); }
    ScopedAssertCount(const ScopedAssertCount&) = delete;
    ScopedAssertCount& operator=(const ScopedAssertCount&) = delete;
    int Count() const { return s_Count; }

private:
    static bool Hook(const char*, const char*, const char*, int)
    {
        ++s_Count;
        return false;
    }
    // The hook is a plain function without an object, so the count has to be static. It restarts
    // at 0 with each new object, and two living at once would share it.
    static inline int s_Count = 0;
};

// Each test starts with no library loaded, no parser and no configuration,
// and leaves them so.
class PdfPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Reset();
        m_Pdf = m_Dir.Path() + "/two-pages.pdf";
        WriteWholeFile(m_Pdf, MakePdf());
    }
    void TearDown() override { Reset(); }

    // Goes from user to used: the parser renders through the library, and the library's path can
    // come from the configuration.
    static void Reset()
    {
        USinglePdfParserManager::ResetForTesting();
        MUPDFDocument::ReleaseForTesting();
        ScopedBaseConfigRoot::Restore();
    }

    // The manager keeps the parser. Tests end it through the manager's Delete or through Reset and
    // must not use the pointer after that.
    USinglePdfParser* NewParser()
    {
        USinglePdfParserManager::Instance()->Create();
        return USinglePdfParserManager::Instance()->Get();
    }

    // Bitmaps and images take their pixels from here; declared first, so
    // the pools outlive what TearDown frees.
    ScopedLargeBufPools m_Pools{32 * 1024 * 1024};
    ScopedTempDir m_Dir;
    std::string m_Pdf;
};

TEST_F(PdfPagesTest, PagesMatchPeerRendering)
{
    for (int dpi : {72, 144})
    {
        SCOPED_TRACE(dpi);
        // A query key names path and page but not the resolution, so each resolution gets a parser
        // of its own.
        USinglePdfParser* parser = NewParser();
        parser->RegisterPdfFile(m_Pdf.c_str(), dpi);
        for (int page : {1, 2})
        {
            SCOPED_TRACE(page);
            const std::string key = USinglePdfParser::GenQueryKey(m_Pdf.c_str(), page);
            // The bitmap stays with the parser: the second GetDIB below must return the same
            // pointer, and the test deletes neither.
            UDIB* dib = parser->GetDIB(key.c_str());
            ExpectLikePeer(dib, PeerRendering(m_Pdf, page, dpi, m_Dir.Path()));
            EXPECT_EQ(parser->GetDIB(key.c_str()), dib) << "a cached page is handed out again";
        }
        USinglePdfParserManager::Instance()->Delete();
    }
}

TEST_F(PdfPagesTest, ResolutionComesFromSettingOrLibrary)
{
    struct Case
    {
        const char* envconfig;
        int width; // of page 1, 2 inches wide
    } cases[] = {
        {"[CONFIG]\r\nMachine_Physic_DPI=144\r\n", 288},
        {"[CONFIG]\r\n", 144}, // no setting: the library's 72 dpi
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.envconfig);
        ScopedBaseConfigRoot root(c.envconfig);
        // Released only once the new configuration is in place, so that the library loaded in the
        // previous round does not carry over into this one.
        MUPDFDocument::ReleaseForTesting();
        USinglePdfParser* parser = NewParser();
        // With -1 the caller names no resolution. The 2 inch page then shows which one was used:
        // 288 pixels wide for the setting of 144, 144 pixels for 72.
        parser->RegisterPdfFile(m_Pdf.c_str(), -1);
        UDIB* dib = parser->GetDIB(USinglePdfParser::GenQueryKey(m_Pdf.c_str(), 1).c_str());
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(dib->Width(), c.width);
        EXPECT_EQ(dib->Height(), c.width / 2);
        USinglePdfParserManager::Instance()->Delete();
    }
}

TEST_F(PdfPagesTest, SecondFileReplacesFirst)
{
    const std::string other = m_Dir.Path() + "/copy.pdf";
    WriteWholeFile(other, MakePdf());
    USinglePdfParser* parser = NewParser();
    parser->RegisterPdfFile(m_Pdf.c_str(), 72);
    // Registered while the first may still be rendering: waits, then starts over.
    parser->RegisterPdfFile(other.c_str(), 144);
    // Page 2 is 144 x 216 pixels at 144 dpi but 72 x 108 at the first file's 72 dpi, so a page
    // left from the first registration would fail on size.
    UDIB* dib = parser->GetDIB(USinglePdfParser::GenQueryKey(other.c_str(), 2).c_str());
    ExpectLikePeer(dib, PeerRendering(other, 2, 144, m_Dir.Path()));
}

TEST_F(PdfPagesTest, BadKeysGiveNoPage)
{
    USinglePdfParser* parser = NewParser();
    parser->RegisterPdfFile(m_Pdf.c_str(), 72);
    // In order: a key without the separator, a page past the last of two, page 0 where pages count
    // from 1, and a page part that is not a number.
    for (const std::string& key : {std::string("no dash at all"), USinglePdfParser::GenQueryKey(m_Pdf.c_str(), 3),
                                   USinglePdfParser::GenQueryKey(m_Pdf.c_str(), 0), m_Pdf + "-x.PDF"})
    {
        SCOPED_TRACE(key);
        EXPECT_EQ(parser->GetDIB(key.c_str()), nullptr);
    }
}

TEST_F(PdfPagesTest, QueryKeyNamesPathAndPage)
{
    // Path and page go into the key unchanged; a dash in the path or a negative page is not
    // escaped.
    EXPECT_EQ(USinglePdfParser::GenQueryKey("/data/doc.pdf", 3), "/data/doc.pdf-3.PDF");
    EXPECT_EQ(USinglePdfParser::GenQueryKey("a-b", -1), "a-b--1.PDF");
}

TEST_F(PdfPagesTest, DamagedFilesFailCleanly)
{
    // The last case gets furthest: it has a catalog and a trailer, but its page tree refers to
    // object 9, which the file does not contain.
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", std::string(4096, '\x9c')},
        {"header only", "%PDF-1.4\n%%EOF\n"},
        {"pages without objects", "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 9 0 R >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = m_Dir.Path() + "/damaged.pdf";
        WriteWholeFile(path, c.bytes);
        // Each damaged file is tried directly first and then through the parser, which must answer
        // with a null page.
        EXPECT_FALSE(MUPDFDocument::Pdf_Open(path.c_str(), 1));
        EXPECT_EQ(MUPDFDocument::GetNumPages(), 0);
        USinglePdfParser* parser = NewParser();
        parser->RegisterPdfFile(path.c_str(), 72);
        EXPECT_EQ(parser->GetDIB(USinglePdfParser::GenQueryKey(path.c_str(), 1).c_str()), nullptr);
        USinglePdfParserManager::Instance()->Delete();
    }
    EXPECT_FALSE(MUPDFDocument::Pdf_Open((m_Dir.Path() + "/missing.pdf").c_str(), 1));
    // The library still renders a good file afterwards.
    EXPECT_TRUE(MUPDFDocument::Pdf_Open(m_Pdf.c_str(), 1));
    EXPECT_EQ(MUPDFDocument::GetNumPages(), 2);
    MUPDFDocument::Pdf_Close();
}

TEST_F(PdfPagesTest, MissingLibraryMakesEveryOperationFail)
{
    struct Case
    {
        const char* name;
        std::string library;
    } cases[] = {
        {"no such file", m_Dir.Path() + "/libnothing.so"},
        {"not a library", m_Pdf},
        // A real library without the entry points: the test program itself.
        {"no entry points", "/proc/self/exe"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedBaseConfigRoot root("[CONFIG]\r\nPdfViewLibrary=" + c.library + "\r\n");
        MUPDFDocument::ReleaseForTesting();
        // Lives to the end of the round, so checks reported by the parser further down are held
        // back too.
        ScopedAssertCount asserts;
        EXPECT_FALSE(MUPDFDocument::Pdf_LoadMupdfLib());
        EXPECT_FALSE(MUPDFDocument::Pdf_LoadMupdfLib()) << "a failed load stays failed";
        EXPECT_FALSE(MUPDFDocument::Pdf_Open(m_Pdf.c_str(), 1));
        // These calls return nothing to compare; the test is that they come back at all with no
        // library loaded.
        MUPDFDocument::Pdf_Init(0, 0);
        MUPDFDocument::Pdf_GoToPage(1);
        MUPDFDocument::Pdf_Zoom(72);
        MUPDFDocument::Pdf_ShowPage(1, 1);
        MUPDFDocument::Pdf_ShowPageWithoutImage(1, 1);
        MUPDFDocument::Pdf_Close();
        EXPECT_EQ(MUPDFDocument::Pdf_GetImgInfo(), nullptr);
        EXPECT_EQ(MUPDFDocument::Pdf_GetTitleInfo(), nullptr);
        // The calls above may have reported checks of their own, so only the difference from here
        // on is compared: six getters, one report each.
        const int before = asserts.Count();
        EXPECT_EQ(MUPDFDocument::GetImgWidth(), 0);
        EXPECT_EQ(MUPDFDocument::GetImgHeight(), 0);
        EXPECT_EQ(MUPDFDocument::GetImgBits(), 0);
        EXPECT_EQ(MUPDFDocument::GetImgData(), nullptr);
        EXPECT_EQ(MUPDFDocument::GetNumPages(), 0);
        EXPECT_EQ(MUPDFDocument::GetResolution(), 0);
        EXPECT_EQ(asserts.Count() - before, 6) << "every getter reports the missing record";

        USinglePdfParser* parser = NewParser();
        parser->RegisterPdfFile(m_Pdf.c_str(), 72);
        EXPECT_EQ(parser->GetDIB(USinglePdfParser::GenQueryKey(m_Pdf.c_str(), 1).c_str()), nullptr);
        USinglePdfParserManager::Instance()->Delete();
    }
}

TEST_F(PdfPagesTest, MeasuresPageWithoutPixels)
{
    ASSERT_TRUE(MUPDFDocument::Pdf_Open(m_Pdf.c_str(), 1));
    // Zoom and page are set before measuring, because the measurement applies to the current page
    // at the current zoom: 1 x 1.5 inch at 144 dpi gives 144 x 216.
    MUPDFDocument::Pdf_Zoom(144);
    MUPDFDocument::Pdf_GoToPage(2);
    MUPDFDocument::Pdf_ShowPageWithoutImage(1, 1);
    EXPECT_EQ(MUPDFDocument::GetImgWidth(), 144);
    EXPECT_EQ(MUPDFDocument::GetImgHeight(), 216);
    // The record exists here and carries the size, so null means only that no pixels were made.
    EXPECT_EQ(MUPDFDocument::GetImgData(), nullptr);
    EXPECT_EQ(MUPDFDocument::GetResolution(), 144);
    MUPDFDocument::Pdf_Close();
}
} // namespace
