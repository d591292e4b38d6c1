// The area-tree walker: over the formatting processor's own IF output, call
// for call against if_calls.py, and over small pages for the edge cases.

#include "UIfPageDrawDelegate.h"
#include "UReportFileUri.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include "FopReports.h"
#include "RecordingIfPainter.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The element names the walker draws or ignores without a report.
const std::set<std::string> kWalkedElements = {"border-rect", "font", "text", "image", "g",
                                               "rect",        "viewport", "clip-rect", "#text"};

// Writes down the elements that the walker reports and skips, in the
// script's "skip|name" form, at the place they occur.
class SkipRecordingWalker : public UIfPageDrawDelegate
{
public:
    explicit SkipRecordingWalker(RecordingIfPainter* painter) : m_pRecorder(painter) { SetPainter(painter); }
    void OnElement(const std::string& name, UXmlNode* node, Origin origin) override
    {
        if (kWalkedElements.count(name) == 0)
            m_pRecorder->Add("skip|" + name);
        UIfPageDrawDelegate::OnElement(name, node, origin);
    }

private:
    RecordingIfPainter* m_pRecorder;
};

// The page elements of a parsed IF document, in document order.
std::vector<UXmlNode*> WalkerPages(UXMLParser& parser)
{
    UXmlDocument* document = parser.GetDocument();
    return UIfPageDrawDelegate::PageNodes(document != nullptr ? document->GetRootNode() : nullptr);
}

std::vector<std::string> WalkerLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The calls for every page of a document, with "page|index" before each.
std::vector<std::string> WalkAll(UXMLParser& parser, int dpi, int base)
{
    RecordingIfPainter painter;
    SkipRecordingWalker walker(&painter);
    walker.SetBaseResolution(base);
    walker.SetDrawResolution(dpi);
    for (UXmlNode* page : WalkerPages(parser))
    {
        painter.Add("page|" + std::to_string(UIfPageDrawDelegate::ReadInt(page->GetAttribute("index"))));
        walker.OnPage(page);
    }
    return painter.calls;
}

// A one-page document around the given viewport content.
std::string WalkerPage(const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><document xmlns=\"http://xmlgraphics.apache.org/fop/"
           "intermediate\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"><page-sequence><page index=\"3\" "
           "width=\"595275\" height=\"841889\"><content><viewport transform=\"translate(500,0)\">" +
           content + "</viewport></content></page></page-sequence></document>";
}

std::vector<std::string> WalkText(const std::string& content, int dpi = 96, int base = 96)
{
    UXMLParser parser;
    EXPECT_TRUE(parser.ParseString(WalkerPage(content).c_str()));
    std::vector<std::string> calls = WalkAll(parser, dpi, base);
    calls.erase(calls.begin());
    return calls;
}

int Px96(double millipoints)
{
    return static_cast<int>(millipoints / (72000.00001799999 / 96));
}

std::string P96(double millipoints)
{
    return std::to_string(Px96(millipoints));
}

// The font call of a size in millipoints scaled to the draw resolution.
std::string FontCall(const std::string& face, int64_t scaled, bool bold)
{
    char size[32];
    std::snprintf(size, sizeof(size), "%.6f", static_cast<double>(static_cast<float>(scaled / 2834.64567 * 2.854)));
    return "font|" + face + "|" + size + "|" + (bold ? "1" : "0");
}
} // namespace

class IfPageDrawDelegateTest : public ::testing::Test
{
protected:
    ScopedGbkCodePage m_CodePage;
    ScopedAssertRecorder m_Asserts;
};

TEST_F(IfPageDrawDelegateTest, EveryCallOverTheProcessorsOutputMatchesTheScript)
{
    if (!FopReports::Available())
        GTEST_SKIP() << "fop is not installed";
    const FopReports& reports = FopReports::Get();
    ASSERT_TRUE(reports.Ok()) << reports.Error();
    for (const auto& [dpi, base] : {std::pair{96, 96}, std::pair{300, 300}, std::pair{150, 96}})
    {
        SCOPED_TRACE(std::to_string(dpi) + " on " + std::to_string(base));
        m_Asserts.Clear();
        std::string expected;
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("print/if_calls.py"), reports.IfFile(),
                              std::to_string(dpi), std::to_string(base)},
                             expected),
                  0);
        UXMLParser parser;
        ASSERT_TRUE(parser.Parse(reports.IfFile().c_str()));
        const std::vector<std::string> actual = WalkAll(parser, dpi, base);
        const std::vector<std::string> lines = WalkerLines(expected);
        ASSERT_GT(lines.size(), 100u);
        EXPECT_EQ(actual, lines);
        // The processor writes these elements, which the walker reports and
        // skips: "line" (a rule) and "id" (link targets).
        std::set<std::string> skipped;
        size_t skips = 0;
        for (const std::string& line : lines)
            if (line.rfind("skip|", 0) == 0)
            {
                skipped.insert(line.substr(5));
                ++skips;
            }
        EXPECT_EQ(skipped, (std::set<std::string>{"id", "line"}));
        EXPECT_EQ(m_Asserts.Count(), skips);
    }
}

TEST_F(IfPageDrawDelegateTest, TheEdgeCasesOfThePixelRuleFontsBordersAndRects)
{
    const struct
    {
        const char* name;
        std::string content;
        std::vector<std::string> calls;
    } cases[] = {
        {"a translated group inside a viewport at (500, 0)",
         "<g transform=\"translate(1000,2000)\"><text x=\"0\" y=\"0\">a</text></g>",
         {"pen|FF000000", "text|" + std::to_string(Px96(1500)) + "|" + std::to_string(Px96(2000)) + "|a"}},
        {"only translations are read", "<g transform=\"matrix(0,-1,1,0,0,284522)\"><text x=\"0\" y=\"0\">b</text></g>",
         {"pen|FF000000", "text|0|0|b"}},
        {"72000 millipoints are 95 pixels at 96 dpi",
         "<rect x=\"-500\" y=\"0\" width=\"72000\" height=\"750\" fill=\"#ff8000\"/>",
         {"pen|FFFF8000", "line|0|0|95|0", "pen|FF000000"}},
        {"a rect of 100 millipoints still fills one row",
         "<rect x=\"-500\" y=\"0\" width=\"1600\" height=\"100\" fill=\"#0a0B0c\"/>",
         {"pen|FF0A0B0C", "line|0|0|" + P96(1600) + "|0", "pen|FF000000"}},
        {"a rect of no height draws no row", "<rect x=\"0\" y=\"0\" width=\"1500\" height=\"0\" fill=\"#000001\"/>",
         {"pen|FF000001", "pen|FF000000"}},
        {"a border with only its bottom edge",
         "<border-rect x=\"-500\" y=\"0\" width=\"7500\" height=\"1500\" bottom=\"(solid,#000000,1000)\"/>",
         {"pen|FF000000", "width|0.352778", "line|0|" + P96(1500) + "|" + P96(7500) + "|" + P96(1500)}},
        {"all four edges, in their order",
         "<border-rect x=\"-500\" y=\"0\" width=\"7500\" height=\"1500\" top=\"x\" left=\"x\" right=\"x\" bottom=\"x\"/>",
         {"pen|FF000000", "width|0.352778", "line|" + P96(7500) + "|0|0|0", "width|0.352778",
          "line|0|0|0|" + P96(1500), "width|0.352778", "line|0|" + P96(1500) + "|" + P96(7500) + "|" + P96(1500),
          "width|0.352778", "line|" + P96(7500) + "|" + P96(1500) + "|" + P96(7500) + "|0"}},
        {"10000 millipoints at equal resolutions are about 10.07 points, \"any\" is Times",
         "<font family=\"any\" size=\"10000\"/>", {"font|DejaVu Serif|10.068277|0", "align|24"}},
        {"an empty family keeps the last one, a weight of 700 is bold",
         "<font family=\"Myriad Pro\"/><font family=\"\" weight=\"700\" size=\"12000\"/>",
         {FontCall("DejaVu Sans", 10000, false), "align|24", FontCall("DejaVu Sans", 12000, true), "align|24"}},
        {"a family without alias is handed on", "<font family=\"Noto Fancy\"/>",
         {"font|Noto Fancy|10.068277|0", "align|24"}},
        {"a text at its own point, the origin added",
         "<text x=\"1000\" y=\"3000\">one &amp; \xE4\xB8\x80</text>",
         {"pen|FF000000", "text|" + P96(1500) + "|" + P96(3000) + "|one & \xE4\xB8\x80"}},
        {"a picture reference loses its scheme and its escapes",
         "<image xlink:href=\"file:///data/a%25b%23c%7bd%7de%5ef%20g.png\" x=\"-500\" y=\"0\" width=\"750\" "
         "height=\"1500\" type=\"ultrasound image\"/>",
         {"image|0|0|" + P96(750) + "|" + P96(1500) + "|/data/a%b#c{d}e^f%20g.png|ultrasound image"}},
        {"a reference that is no local file draws nothing",
         "<image xlink:href=\"http://host/a.png\" x=\"0\" y=\"0\" width=\"750\" height=\"750\"/>"
         "<image xlink:href=\"file:/\" x=\"0\" y=\"0\" width=\"750\" height=\"750\"/>",
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WalkText(c.content), c.calls);
    }
    EXPECT_EQ(m_Asserts.Count(), 0u);
}

TEST_F(IfPageDrawDelegateTest, ResolutionsScaleTheFontAndThePage)
{
    // Twice the draw resolution of the base doubles the size before the
    // point conversion; the page index comes from the page element.
    UIfPageDrawDelegate walker;
    walker.SetDrawResolution(96);
    EXPECT_EQ(walker.ToPixels(72000), 95);
    walker.SetDrawResolution(300);
    EXPECT_EQ(walker.ToPixels(72000), 299);
    EXPECT_EQ(WalkText("<font size=\"10000\"/>", 192, 96),
              (std::vector<std::string>{FontCall("WenQuanYi Zen Hei", 20000, false), "align|24"}));
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString(WalkerPage("").c_str()));
    RecordingIfPainter painter;
    walker.SetPainter(&painter);
    walker.OnPage(WalkerPages(parser).front());
    EXPECT_EQ(walker.GetPageIndex(), 3);
}

TEST_F(IfPageDrawDelegateTest, UnknownContentIsReportedAndTheWalkGoesOn)
{
    const struct
    {
        const char* name;
        std::string content;
        std::vector<std::string> calls;
        std::vector<std::string> reports;
    } cases[] = {
        {"an unknown element", "<line x1=\"0\"/><text x=\"0\" y=\"0\">z</text>", {"pen|FF000000", "text|0|0|z"},
         {"0"}},
        {"an element inside a text", "<text x=\"0\" y=\"0\">a<b/>c</text>",
         {"pen|FF000000", "text|0|0|a", "text|0|0|c"}, {"0"}},
        {"a weight other than 400 or 700 is still kept", "<font weight=\"500\"/><font/>",
         {"font|WenQuanYi Zen Hei|10.068277|0", "align|24", "font|WenQuanYi Zen Hei|10.068277|0", "align|24"},
         {"mFont.Weight == 700 || mFont.Weight == 400"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Asserts.Clear();
        std::vector<std::string> calls = WalkText(c.content);
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const std::string& l) { return l.rfind("skip|", 0) == 0; }),
                    calls.end());
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(m_Asserts.Reported(), c.reports);
    }
}

TEST_F(IfPageDrawDelegateTest, GroupsNestedBeyondTheBoundAreNotDrawn)
{
    std::string content;
    const int depth = UIfPageDrawDelegate::kMaxDepth + 10;
    for (int i = 0; i < depth; ++i)
        content += "<g>";
    content += "<text x=\"0\" y=\"0\">deep</text>";
    for (int i = 0; i < depth; ++i)
        content += "</g>";
    EXPECT_TRUE(WalkText(content).empty());
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"m_nDepth < kMaxDepth"});
}

TEST(ReportFileUriTest, FileReferencesBecomeLocalPaths)
{
    const struct
    {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///tmp/a.png", "/tmp/a.png"},
        {"file:///x/100%25%20y.png", "/x/100%%20y.png"},
        {"file:///a%2523.png", "/a%23.png"},
        {"file:///%7B%7b%7d%5e%23", "/%7B{}^#"},
        {"file://", ""},
        {"/tmp/a.png", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UReportFileUri::UriToLocalPath(c.uri), c.path) << c.uri;
}

#include "FuzzReplay.h"
#include "IfPageFuzz.h"

TEST(IfPageFuzzReplayTest, KeptInputsReplay)
{
    ScopedAssertRecorder quiet;
    const auto files = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("IfPageFuzz")});
    EXPECT_GE(files.size(), 7u);
    for (const std::string& file : files)
    {
        const std::string bytes = ReadWholeFile(file);
        if_page_fuzz::CheckOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

TEST(PdfPageCountTest, TheCountFollowsTheFirstPagesLine)
{
    const struct
    {
        const char* output;
        int count;
    } cases[] = {
        {"file.pdf:\n\nPDF-1.4\nPages: 3\n\nRetrieving info", 3},
        {"Pages: 12\r\n", 12},
        {"Pages: 7", 7},
        {"x Pages: -3\r\nPages: 2\r\n", 0},
        {"Pages: 99999999999999999999\n", 0},
        {"Pages: 100001\n", 0},
        {"pages: 4\n", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UPdfPrint::ParsePageCount(c.output), c.count) << c.output;
}
