// Report pictures prepared for printing by page images: scaled to their
// share of the row, adjusted as UImageProcess::Adjust's worked values say,
// saved under new names, and the report pointed at them.

#include "UReportImageParaAdjust.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedFreshPictures.h"
#include "ScopedGbkCodePage.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLargeBufPools.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Size and the colour at one point of a picture, as Pillow reads it.
struct AdjustProbe
{
    // The values that stay when the script prints nothing. A real picture has no width of 0 and no
    // colour of -1, so a failed probe cannot pass for a match.
    int width = 0, height = 0, r = -1, g = -1, b = -1;
};

// The script's exit code is not looked at: a picture that cannot be opened, or a point outside it,
// prints nothing and leaves the probe's defaults, which then fail the caller's checks. Converting
// to RGB gives three numbers for a grey picture too.
AdjustProbe AdjustProbeOf(const std::string& picture, int x, int y)
{
    std::string output;
    RunProgram({"/usr/bin/python3", "-c",
                "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
                "print(im.size[0], im.size[1], *im.getpixel((int(sys.argv[2]), int(sys.argv[3]))))",
                picture, std::to_string(x), std::to_string(y)},
               output);
    AdjustProbe probe;
    std::istringstream(output) >> probe.width >> probe.height >> probe.r >> probe.g >> probe.b;
    return probe;
}

// Makes a picture of one plain colour, in the format Pillow takes from the file name's ending. A
// failed ASSERT leaves just this helper; the calling test runs on and fails later, where the
// picture is missed.
void AdjustMakePicture(const std::string& path, int width, int height, int r, int g, int b)
{
    ASSERT_EQ(RunProgram({"/usr/bin/python3", "-c",
                          "import sys\nfrom PIL import Image\nImage.new('RGB', (int(sys.argv[2]), int(sys.argv[3])), "
                          "tuple(int(v) for v in sys.argv[4:7])).save(sys.argv[1])",
                          path, std::to_string(width), std::to_string(height), std::to_string(r), std::to_string(g),
                          std::to_string(b)}),
              0);
}

class ReportImageParaAdjustTest : public ::testing::Test
{
protected:
    // The configuration names a folder inside the temporary one, so the new pictures go away with
    // it.
    ReportImageParaAdjustTest()
        : m_Config("[CONFIG]\nLogoTempDir=" + m_Dir.Path() + "/logo/\n")
    {
    }

    // The "src" of every child of every group, in order.
    std::vector<std::vector<std::string>> SourcesOf(const std::string& file)
    {
        // A file that cannot be parsed gives no groups at all, which the callers' size checks
        // catch before they index into the result.
        UXMLParser parser;
        std::vector<std::vector<std::string>> groups;
        if (!parser.Parse(file.c_str()))
            return groups;
        for (UXmlElement* group = parser.GetDocument()->GetRootNode()->GetFirstElementChild(); group != nullptr;
             group = group->GetNextElementSibling())
        {
            groups.emplace_back();
            // Text between the pictures is not counted, but an element without a source is, as "".
            // Positions in the result thus match the order of the elements in the report.
            for (UXmlElement* p = group->GetFirstElementChild(); p != nullptr; p = p->GetNextElementSibling())
                groups.back().push_back(p->GetAttribute("src"));
        }
        return groups;
    }

    ScopedGbkCodePage m_CodePage;
    ScopedLargeBufPools m_Pools;
    ScopedAssertRecorder m_Asserts;
    // Must stay declared before m_Config, whose constructor argument uses its path: members are
    // built in the order of declaration, not in that of the initialiser list.
    ScopedTempDir m_Dir;
    ScopedGuiConfigRoot m_Config;
    ScopedFreshPictures m_Pictures;
};
} // namespace

TEST_F(ReportImageParaAdjustTest, PicturesAreScaledToTheirShareOfTheRowAndAdjusted)
{
    const std::string grey55 = m_Dir / "grey 55.png", grey100 = m_Dir / "grey100.png", colour = m_Dir / "colour.png";
    AdjustMakePicture(grey55, 1024, 768, 55, 55, 55);
    AdjustMakePicture(grey100, 1024, 768, 100, 100, 100);
    AdjustMakePicture(colour, 400, 300, 200, 100, 50);
    const std::string report = m_Dir / "report.xml";
    WriteWholeFile(report, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n"
                           "<pictures ImageBrightness=\"100\" ImageContrast=\"0\" ImageSaturation=\"0\" col_per_row=\"2\">"
                           "<uspicture src=\"file:///" + grey55.substr(1) + "\"/>text"
                           "<uspicture src=\"" + grey55 + "\"/></pictures>\n"
                           "<pictures ImageBrightness=\"0\" ImageContrast=\"50\" ImageSaturation=\"0\" col_per_row=\"1\">"
                           "<uspicture src=\"" + grey100 + "\"/></pictures>\n"
                           "<pictures ImageBrightness=\"0\" ImageContrast=\"0\" ImageSaturation=\"50\" col_per_row=\"0\">"
                           "<uspicture src=\"" + colour + "\"/></pictures>\n"
                           "</report>\n");
    // The report is rewritten in place, so the sources are read back from the same file.
    UReportImageParaAdjust().Process(report);
    const auto groups = SourcesOf(report);
    ASSERT_EQ(groups.size(), 3u);
    ASSERT_EQ(groups[0].size(), 2u);
    std::set<std::string> names;
    for (const auto& group : groups)
        for (const std::string& src : group)
        {
            // rfind from position 0 can match only at the very start, which makes this a "starts
            // with" check.
            EXPECT_EQ(src.rfind(m_Dir.Path() + "/logo/", 0), 0u) << src;
            EXPECT_EQ(src.substr(src.size() - 4), ".jpg");
            names.insert(src);
        }
    // The same picture twice gets two files.
    EXPECT_EQ(names.size(), 4u);
    // The size is the picture's own divided by the pictures per row: 1024 x 768 at two per row
    // gives 512 x 384, and at one per row it stays. The 400 x 300 picture in the group with 0 per
    // row is treated as one per row and is not enlarged.
    struct
    {
        std::string file;
        int width, height, r, g, b;
    } const expected[] = {
        // brightness 100: 55 becomes 133; contrast 50: 100 becomes 82;
        // saturation 50: (200, 100, 50) becomes (218, 94, 32).
        {groups[0][0], 512, 384, 133, 133, 133},
        {groups[0][1], 512, 384, 133, 133, 133},
        {groups[1][0], 1024, 768, 82, 82, 82},
        {groups[2][0], 400, 300, 218, 94, 32},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.file);
        // A point well inside the expected size, (170, 192) for 512 x 384. Any point would do for
        // the colour, since the pictures are plain.
        const AdjustProbe probe = AdjustProbeOf(e.file, e.width / 3, e.height / 2);
        EXPECT_EQ(probe.width, e.width);
        EXPECT_EQ(probe.height, e.height);
        // JPEG keeps a plain colour within a step or two.
        EXPECT_NEAR(probe.r, e.r, 3);
        EXPECT_NEAR(probe.g, e.g, 3);
        EXPECT_NEAR(probe.b, e.b, 3);
    }
    // Pictures per row below 1 are reported and count as 1.
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"picColPerRow > 1"});
}

TEST_F(ReportImageParaAdjustTest, GroupsWithoutAllAdjustmentsAndMissingPicturesKeepOrLoseTheirSource)
{
    const std::string picture = m_Dir / "p.png";
    AdjustMakePicture(picture, 64, 48, 10, 20, 30);
    const std::string report = m_Dir / "report.xml";
    // The first group lacks the saturation and the second has it empty; either is enough to leave
    // a group's sources as they are. The third has all three values, so its pictures are worked
    // on, and those that cannot be read lose their source.
    WriteWholeFile(report, "<report>"
                           "<group ImageBrightness=\"10\" ImageContrast=\"10\" col_per_row=\"2\">"
                           "<p src=\"" + picture + "\"/></group>"
                           "<group ImageBrightness=\"10\" ImageContrast=\"10\" ImageSaturation=\"\">"
                           "<p src=\"" + picture + "\"/></group>"
                           "<group ImageBrightness=\"10\" ImageContrast=\"10\" ImageSaturation=\"10\" col_per_row=\"2\">"
                           "<p src=\"" + (m_Dir / "missing.png") + "\"/><p src=\"" + (m_Dir / "not-a-picture.txt") +
                               "\"/><p/><p src=\"" + picture + "\"/></group>"
                           "</report>");
    // This file exists but holds no picture, whereas "missing.png" does not exist. Both must end
    // the same way.
    WriteWholeFile(m_Dir / "not-a-picture.txt", "text");
    UReportImageParaAdjust().Process(report);
    const auto groups = SourcesOf(report);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], std::vector<std::string>{picture});
    EXPECT_EQ(groups[1], std::vector<std::string>{picture});
    ASSERT_EQ(groups[2].size(), 4u);
    EXPECT_EQ(groups[2][0], "");
    EXPECT_EQ(groups[2][1], "");
    // This element had no source to begin with and gets none.
    EXPECT_EQ(groups[2][2], "");
    // 64 pixels at two per row make 32: the unreadable pictures before it in the group do not keep
    // the last one from being scaled.
    EXPECT_EQ(AdjustProbeOf(groups[2][3], 0, 0).width, 32);
    // Unreadable pictures and missing adjustments are ordinary input here and raise no assert.
    EXPECT_TRUE(m_Asserts.Reported().empty());
}

TEST_F(ReportImageParaAdjustTest, AFileThatCannotBeParsedIsLeftAlone)
{
    const std::string report = m_Dir / "broken.xml";
    WriteWholeFile(report, "<report><group>");
    UReportImageParaAdjust().Process(report);
    EXPECT_EQ(ReadWholeFile(report), "<report><group>");
    // The failed parse is reported once, and the file keeps its text.
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"0"});
}

// Does without the fixture, whose configuration always names a folder; this test needs one
// configuration of its own with a folder and one without.
TEST(ReportImageParaAdjustSetUpTest, TheFolderIsMadeAndAMissingOneIsReported)
{
    ScopedAssertRecorder asserts;
    ScopedTempDir dir;
    {
        // Without the closing "/", the names still go into the folder.
        ScopedGuiConfigRoot config("[CONFIG]\nLogoTempDir=" + (dir / "a/b") + "\n");
        // Constructing the object is enough to make the folder, together with its parent "a",
        // which does not exist yet either.
        UReportImageParaAdjust adjust;
        EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
    }
    // The first configuration ended with the block above, so the object made below finds no folder
    // name.
    ScopedGuiConfigRoot config("[CONFIG]\n");
    const std::string report = dir / "r.xml";
    const std::string text = "<report><g ImageBrightness=\"1\" ImageContrast=\"1\" ImageSaturation=\"1\">"
                             "<p src=\"/nowhere.png\"/></g></report>";
    WriteWholeFile(report, text);
    UReportImageParaAdjust adjust;
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_temp_directory"});
    // Without a folder for the new pictures, nothing is changed.
    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(report.c_str()));
    // Called directly on the parsed tree, without Process, so the attribute is checked in memory
    // and not in the file.
    adjust.AdjustGroup(parser.GetDocument()->GetRootNode()->GetFirstElementChild());
    // The picture does not exist, and with a folder set it would have lost its source, as in the
    // test of missing pictures. That it stays shows that the group was not touched at all.
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetFirstElementChild()->GetFirstElementChild()->GetAttribute("src"),
              "/nowhere.png");
}
