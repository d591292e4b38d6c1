// The picture slide export through the slide program's automation, with
// pictures made by Pillow: which pictures a folder gives, the presentation
// as Python's zipfile and XML parser read it, the same file converted to
// PDF by LibreOffice Impress, and the failures (no pictures, no slide
// program, a presentation that cannot be written).

#include "DoTrans.h"
#include "SlideAutomation.h"
#include "UFileFind.h"
#include "UImageToPPT.h"
#include "UString.h"
#include "UStringArray.h"

#include "FileTestSupport.h"
#include "PdfProbe.h"
#include "ReferenceImage.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One picture as read_pptx.py reports it: slide numbers count from 1, place and size are in EMU,
// and same is 1 when the embedded bytes equal those of the file in the picture folder.
struct SePicture
{
    int slide;
    std::string name;
    long long x, y, cx, cy;
    int same;
};

// What Read() gets out of a presentation. Slides stays -1 when the reader printed nothing, so that
// case can't pass for a deck with no slides.
struct SeDeck
{
    int slides = -1;
    std::vector<SePicture> pictures;
};

// Every test works in its own temporary folder: pictures go into a sub-folder, presentations
// beside it, so an output file never turns up in a picture search.
class SlideExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The closing slash matters: file names and the search pattern are appended to this string
        // directly, and its length is used to cut the folder off found paths.
        pictures = dir.Path() + "/pictures/";
        ASSERT_EQ(::mkdir(pictures.c_str(), 0755), 0);
    }
    // Registration outlives a single test, and one test takes it away. Restoring it here works
    // even when that test stops early at a failed ASSERT.
    void TearDown() override { slides::DllRegisterServer(); }

    // name:WxH:RRGGBB specs, made in the picture folder.
    void Make(const std::vector<std::string>& specs)
    {
        std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("slides/make_pictures.py"), pictures};
        args.insert(args.end(), specs.begin(), specs.end());
        ASSERT_EQ(RunProgram(args), 0);
    }
    // Runs the Python reader and parses its text: a word and the slide count first, then seven
    // blank-separated fields for each picture. The loop stops at the first record that is not
    // complete, and names must hold no blanks.
    SeDeck Read(const std::string& pptx)
    {
        std::string out;
        SeDeck deck;
        EXPECT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("slides/read_pptx.py"), pptx, pictures}, out), 0) << out;
        std::istringstream lines(out);
        std::string word;
        lines >> word >> deck.slides;
        SePicture p{};
        while (lines >> p.slide >> p.name >> p.x >> p.y >> p.cx >> p.cy >> p.same)
            deck.pictures.push_back(p);
        return deck;
    }
    // Keeps the order given, which is the order of the slides, and does not check that a file
    // exists.
    UStringArray List(const std::vector<std::string>& names)
    {
        UStringArray list;
        for (const std::string& name : names)
            list.insert(UString((pictures + name).c_str()));
        return list;
    }
    // The names of the picture folder in the order its search gives them.
    std::vector<std::string> SearchOrder()
    {
        std::vector<std::string> names;
        UFileFind find;
        FS_NODE_DATA node{};
        // GetFirst already fills the node, so the body runs before GetNext. Folders can appear
        // among the names; callers pick out the ones they know.
        for (bool more = find.GetFirst((pictures + "*.*").c_str(), node); more; more = find.GetNext(node))
            names.emplace_back(node.name);
        find.GetDone();
        return names;
    }
    std::string Out(const std::string& name) const { return dir.Path() + "/" + name; }

    ScopedTempDir dir;
    std::string pictures;
};

// An inch has 914400 EMU, so a point (1/72 inch) is 12700 and a pixel at 96 dpi is 9525. A width
// of 200 pixels gives 1905000 EMU, which is 150 points.
constexpr long long kSeEmuPerPoint = 12700;
constexpr long long kSeEmuPerPixel = 9525;
} // namespace

TEST_F(SlideExportTest, TheFolderFormTakesThePicturesOfTheExtensionInSearchOrder)
{
    // One name for each rule: b.JPG for letter case, d.jpeg and e.jpegx for extensions that merely
    // begin like the wanted one.
    Make({"a.jpg:40x30:C02020", "b.JPG:50x20:20C020", "c.png:30x30:2020C0", "d.jpeg:20x20:808080",
          "e.jpegx:20x20:808080"});
    // A sub-folder with a picture, and a folder whose name ends in .jpg.
    ASSERT_EQ(::mkdir((pictures + "sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((pictures + "folder.jpg").c_str(), 0755), 0);
    // A real picture, so that f.jpg could only be absent from the deck because sub-folders are not
    // searched.
    WriteWholeFile(pictures + "sub/f.jpg", ReadWholeFile(pictures + "a.jpg"));

    const std::string pptx = Out("folder.pptx");
    ASSERT_TRUE(UImageToPPT::GeneratePPT(pictures.c_str(), pptx.c_str(), "jpg", 10, 20));
    std::vector<std::string> expected;
    for (const std::string& name : SearchOrder())
        if (name == "a.jpg" || name == "b.JPG")
            expected.push_back(name);
    // Expected names come from a search too, so this makes sure that both files were seen before
    // the deck is measured against them.
    ASSERT_EQ(expected.size(), 2u);
    const SeDeck deck = Read(pptx);
    EXPECT_EQ(deck.slides, 2);
    ASSERT_EQ(deck.pictures.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(deck.pictures[i].slide, static_cast<int>(i) + 1);
        EXPECT_EQ(deck.pictures[i].name, expected[i]);
    }

    // Which names each extension takes.
    const struct
    {
        const char* extension;
        std::vector<std::string> names;
    } cases[] = {
        {"JPG", {"a.jpg", "b.JPG"}},
        {"jpeg", {"d.jpeg"}}, // not e.jpegx
        {"jpegx", {}},        // five letters never match
        {"png", {"c.png"}},
        {"", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extension != nullptr ? c.extension : "(null)");
        UStringArray found;
        UImageToPPT::CollectPictures(pictures.c_str(), c.extension, found);
        std::vector<std::string> names;
        for (int i = 0; i < found.size(); ++i)
            names.push_back(std::string(found[i]).substr(pictures.size()));
        // The search is the outer loop, so the expected names come out in folder order whatever
        // order the table lists them in.
        std::vector<std::string> inOrder;
        for (const std::string& name : SearchOrder())
            for (const std::string& wanted : c.names)
                if (name == wanted)
                    inOrder.push_back(name);
        EXPECT_EQ(names, inOrder);
    }
    // A folder that does not exist gives no pictures, and so no file.
    UStringArray none;
    UImageToPPT::CollectPictures((dir.Path() + "/missing/").c_str(), "jpg", none);
    EXPECT_EQ(none.size(), 0);
    EXPECT_FALSE(UImageToPPT::GeneratePPT((dir.Path() + "/missing/").c_str(), Out("none.pptx").c_str(), "jpg", 0, 0));
    EXPECT_FALSE(FileExists(Out("none.pptx")));
}

// The broken file sits in the middle on purpose: it must use up slide 2, leaving the pictures on
// slides 1 and 3.
TEST_F(SlideExportTest, EachPictureLiesAtItsPlaceAtItsOwnSize)
{
    Make({"wide.png:200x120:D04010", "tall.jpg:90x160:1060C0"});
    WriteWholeFile(pictures + "broken.png", "not a picture\n");
    const std::string pptx = Out("list.pptx");
    // A file that is no picture: its slide stays empty and the export
    // still succeeds.
    ASSERT_TRUE(UImageToPPT::GeneratePPT(List({"wide.png", "broken.png", "tall.jpg"}), pptx.c_str(), 10, 20));
    const SeDeck deck = Read(pptx);
    EXPECT_EQ(deck.slides, 3);
    const struct
    {
        int slide;
        const char* name;
        int w, h;
    } expected[] = {{1, "wide.png", 200, 120}, {3, "tall.jpg", 90, 160}};
    ASSERT_EQ(deck.pictures.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        const SePicture& p = deck.pictures[i];
        EXPECT_EQ(p.slide, expected[i].slide);
        EXPECT_EQ(p.name, expected[i].name);
        // The last two arguments are top, then left, in points: 10, 20 puts the picture at x =
        // 254000 and y = 127000 EMU.
        EXPECT_EQ(p.x, 20 * kSeEmuPerPoint);
        EXPECT_EQ(p.y, 10 * kSeEmuPerPoint);
        EXPECT_EQ(p.cx, expected[i].w * kSeEmuPerPixel);
        EXPECT_EQ(p.cy, expected[i].h * kSeEmuPerPixel);
        EXPECT_EQ(p.same, 1) << "the embedded bytes are the file's";
    }
}

TEST_F(SlideExportTest, LibreOfficeShowsOnePagePerSlideWithThePictureAtItsPlace)
{
    // 96 dpi pictures: 200 x 120 pixels are 150 x 90 points.
    Make({"red.png:200x120:D02010", "blue.jpg:120x200:1040C0"});
    const std::string pptx = Out("impress.pptx");
    ASSERT_TRUE(UImageToPPT::GeneratePPT(List({"red.png", "blue.jpg"}), pptx.c_str(), 40, 60));
    std::string log;
    // A profile inside the temporary folder keeps this run apart from the user's own LibreOffice
    // settings and from an instance that is already open.
    ASSERT_EQ(RunProgram({"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + Out("profile"),
                          "--convert-to", "pdf", "--outdir", dir.Path(), pptx},
                         log),
              0)
        << log;
    const std::string pdf = Out("impress.pdf");
    const pdfprobe::Info info = pdfprobe::ReadInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.widthPt, 720, 1);
    EXPECT_NEAR(info.heightPt, 540, 1);
    const struct
    {
        int page;
        int w, h; // points
        unsigned r, g, b;
    } cases[] = {{1, 150, 90, 0xD0, 0x20, 0x10}, {2, 90, 150, 0x10, 0x40, 0xC0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        // At 72 dpi a pixel is a point: the whole page.
        const pdfprobe::Raster page = pdfprobe::Render(pdf, c.page, 72, 0, 0, 720, 540, dir.Path());
        ASSERT_EQ(page.width, 720);
        ASSERT_EQ(page.height, 540);
        // Allows 12 steps per channel for JPEG loss and colour conversion, so 0xD0 (208) accepts
        // 196 to 220. The casts to int keep the differences signed. The samples below stay two
        // pixels clear of each edge: the first picture covers x 60 to 209 and is probed at 62 and
        // 207 inside, 57 and 212 outside.
        auto near = [](const unsigned char* px, unsigned r, unsigned g, unsigned b) {
            return std::abs(int(px[0]) - int(r)) <= 12 && std::abs(int(px[1]) - int(g)) <= 12 &&
                   std::abs(int(px[2]) - int(b)) <= 12;
        };
        // Inside the picture, just within each corner and at its centre.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {60 + 2, 40 + 2}, {60 + c.w - 3, 40 + c.h - 3}, {60 + c.w / 2, 40 + c.h / 2}})
            EXPECT_TRUE(near(page.At(x, y), c.r, c.g, c.b)) << x << "," << y;
        // Just outside it: the white slide.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{
                 {60 - 3, 40 + 5}, {60 + 5, 40 - 3}, {60 + c.w + 2, 40 + 5}, {60 + 5, 40 + c.h + 2}})
            EXPECT_TRUE(near(page.At(x, y), 255, 255, 255)) << x << "," << y;
    }
}

// Here -2 means that nothing was started, and no file may be left behind.
TEST_F(SlideExportTest, NoPicturesOrNoSlideProgramStartNothing)
{
    Make({"a.png:10x10:FF0000"});
    UPPTExportRequest request;
    request.presentationPath = UString(Out("empty.pptx").c_str());
    EXPECT_EQ(DoTrans(&request, 0, 0), -2);
    EXPECT_EQ(DoTrans(nullptr, 0, 0), -2);
    EXPECT_FALSE(UImageToPPT::GeneratePPT(UStringArray(), Out("empty.pptx").c_str(), 0, 0));
    EXPECT_FALSE(FileExists(Out("empty.pptx")));

    // With a picture in the request, the next -2 can only come from the missing slide program.
    request.pictures = List({"a.png"});
    slides::DllUnregisterServer();
    EXPECT_EQ(DoTrans(&request, 0, 0), -2);
    EXPECT_FALSE(UImageToPPT::GeneratePPT(List({"a.png"}), Out("empty.pptx").c_str(), 0, 0));
    EXPECT_FALSE(FileExists(Out("empty.pptx")));
    slides::DllRegisterServer();
    // The same request now succeeds, which shows that registration was all it lacked.
    EXPECT_EQ(DoTrans(&request, 0, 0), 0);
    EXPECT_TRUE(FileExists(Out("empty.pptx")));
}

// The slide program is there and the request is complete, so the result is -1 for the failed
// write, not the -2 of an export that never started.
TEST_F(SlideExportTest, APresentationThatCannotBeWrittenIsAFailure)
{
    Make({"a.png:10x10:FF0000"});
    UPPTExportRequest request;
    request.pictures = List({"a.png"});
    const std::string missing = Out("no-such-folder/out.pptx");
    request.presentationPath = UString(missing.c_str());
    EXPECT_EQ(DoTrans(&request, 0, 0), -1);
    EXPECT_FALSE(UImageToPPT::GeneratePPT(request.pictures, missing.c_str(), 0, 0));
    EXPECT_FALSE(FileExists(missing));
    // A folder at the path stays a folder; an empty path is refused.
    const std::string folder = Out("taken.pptx");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    EXPECT_FALSE(UImageToPPT::GeneratePPT(request.pictures, folder.c_str(), 0, 0));
    // A false result alone would not show whether the folder had been replaced, so its type is
    // checked as well.
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(UImageToPPT::GeneratePPT(request.pictures, "", 0, 0));
    EXPECT_FALSE(UImageToPPT::GeneratePPT(request.pictures, nullptr, 0, 0));
}
