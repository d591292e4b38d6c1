// Print-view pages and the screen painter, pixel for pixel against
// screen_page_ref.py's rendering of the same calls: the processor's report
// pages at two zoomed resolutions, pictures still loading shown as frames.

#include "UPrintViewPage.h"

#include "UIfPageDrawDelegate.h"

#include "RudevUrudev.h"
#include "UIfPageDrawCache.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include "FileTestSupport.h"
#include "FopReports.h"
#include "KernelTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class PrintViewPageTest : public MainTaskTest
{
protected:
    // The base fixture comes up first and goes down last. The page cache is a singleton shared
    // between tests, so it is reset here and cleared in TearDown, which runs while the pools,
    // fonts and keys below still exist.
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The same 96 is passed to if_calls.py in PageCalls; the two must agree for the calls to
        // match what the page draws.
        m_Keys.Set("ScreenDPI_Width", "96");
        UIfPageDrawCache::Instance()->Reset();
    }
    void TearDown() override
    {
        UIfPageDrawCache::Instance()->Clear();
        MainTaskTest::TearDown();
    }
    // The script's calls of one page at the resolution.
    static std::vector<std::string> PageCalls(const std::string& ifFile, int page, int dpi)
    {
        // The script prints the calls of the whole report, with a line such as "page|1" before
        // each page's calls. The marker sets the current page and isn't kept itself. Lines before
        // the first marker are dropped because current starts at -1, and a page that isn't found
        // gives an empty list.
        std::string out;
        EXPECT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("print/if_calls.py"), ifFile, std::to_string(dpi), "96"},
                             out),
                  0);
        std::vector<std::string> calls;
        std::istringstream in(out);
        std::string line;
        int current = -1;
        while (std::getline(in, line))
        {
            if (line.rfind("page|", 0) == 0)
                current = std::stoi(line.substr(5));
            else if (current == page)
                calls.push_back(line);
        }
        return calls;
    }

    // Room for two pages at 96 dpi.
    ScopedLargeBufPools m_Pools{32 * 1024 * 1024};
    ScopedClipRectPool m_Pool{65536};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(PrintViewPageTest, ReportPagesMatchTheReferenceRendering)
{
    // A machine without fop skips the test, but a report that fails to build where fop exists is a
    // failure.
    if (!FopReports::Available())
        GTEST_SKIP() << "fop is not installed";
    const FopReports& reports = FopReports::Get();
    ASSERT_TRUE(reports.Ok()) << reports.Error();
    UXMLParser parser;
    ASSERT_TRUE(parser.Parse(reports.IfFile().c_str()));
    // These are plain pointers to nodes of the parsed document, so the parser is declared outside
    // the loops and lives until the test ends.
    const std::vector<UXmlNode*> pages = UIfPageDrawDelegate::PageNodes(parser.GetDocument()->GetRootNode());
    ASSERT_EQ(pages.size(), 2u);
    for (const int dpi : {96, 60})
        for (int index = 0; index < 2; ++index)
        {
            const std::string name = "report_page" + std::to_string(index) + "_" + std::to_string(dpi);
            SCOPED_TRACE(name);
            // The page size is in thousandths of a point, 72000 to the inch, and the cast drops
            // the fraction. At 96 dpi the page is 793 x 1122 pixels, at 60 dpi 496 x 701.
            const int width = static_cast<int>(595275 / (72000.00001799999 / dpi));
            const int height = static_cast<int>(841889 / (72000.00001799999 / dpi));
            UImage image(width, height, nullptr, 0);
            {
                // The inner block ends the page, painter and device before the image's pixels are
                // read.
                UImageDevice device(&image);
                const URegion region(URect(0, 0, width, height));
                UPainter painter(&device, &device, &region, 0, 0);
                UPrintViewPage page(nullptr, 0, 0, 0, static_cast<short>(width), static_cast<short>(height), width,
                                    height, dpi, dpi);
                // The page needs its node and index before Paint, since the constructor receives
                // neither.
                page.SetPageNode(pages[index]);
                page.SetPageIndex(index);
                page.Paint(&painter);
            }
            std::string calls;
            for (const std::string& line : PageCalls(reports.IfFile(), index, dpi))
                calls += line + "\n";
            const std::string callsFile = m_Dir / (name + ".calls"), expectedFile = m_Dir / (name + ".argb");
            WriteWholeFile(callsFile, calls);
            // ASSERT rather than EXPECT, because without the script's output there is nothing to
            // compare with.
            ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("print/screen_page_ref.py"), callsFile,
                                  std::to_string(width), std::to_string(height), std::to_string(dpi),
                                  std::to_string(RudevUrudev::GetDisplayHorizontalDPI()), expectedFile}),
                      0);
            // Copied as 32-bit ARGB in row order, the form in which the expected file is read.
            const std::vector<uint32_t> actual(image.Data(), image.Data() + static_cast<size_t>(width) * height);
            // The page holds text and rules, not only its white ground.
            EXPECT_GT(std::count_if(actual.begin(), actual.end(), [](uint32_t p) { return (p & 0xFF) < 0x80; }), 500);
            EXPECT_EQ(DiffPictures("print", "screen_page_ref.py", name, actual, ReadArgb(expectedFile), width, height),
                      0)
                << "see " << TEST_BINARY_DIR << "/" << name << ".{actual,expected,diff}.png";
        }
}
