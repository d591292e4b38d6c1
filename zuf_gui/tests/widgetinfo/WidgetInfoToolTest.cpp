// Position texts and the process-wide description tool.

#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"
#include "UPoint.h"
#include "URect.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetInfoTool.h"
#include "WidgetInfoFuzz.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{

// Checks position texts of the form "x y width height" in both directions, and the tool that the
// toolkit shares. A table sends each text through two parsers, one filling a point and sizes and
// the other a rectangle, while a ScopedAssertRecorder counts the reports of refused texts. Later
// tests cover a rectangle edge that does not fit an int, generated texts read back, getting the
// tool again after a release, and a replay of stored fuzz inputs.
struct WidgetInfoToolPositionCase
{
    const char* text;
    bool ok;
    int x, y, width, height;
};

// Spaces and tabs may trail the fourth number, but a line end or any other character refuses the
// text. The byte order mark is a separate literal because a hex escape takes every hex digit that
// follows, so "\xBF10" would be read as one escape.
const WidgetInfoToolPositionCase kWidgetInfoToolPositionCases[] = {
    {"10 20 100 30", true, 10, 20, 100, 30},
    {"10 20 100 30 ", true, 10, 20, 100, 30},
    {"10\t20\t100\t30\t \t", true, 10, 20, 100, 30},
    {"  -5 +7 0 1", true, -5, 7, 0, 1},
    {"10 20 100", false, 0, 0, 0, 0},
    {"10 20 100 30x", false, 0, 0, 0, 0},
    {"10 20 100 30 y", false, 0, 0, 0, 0},
    {"10 20 100 30\r\n", false, 0, 0, 0, 0},
    {"\xEF\xBB\xBF" "10 20 100 30", false, 0, 0, 0, 0},
    {"10 20 100 30.5", false, 0, 0, 0, 0},
    {"10 20 99999999999 30", false, 0, 0, 0, 0},
    {"", false, 0, 0, 0, 0},
};

} // namespace

TEST(WidgetInfoToolTest, PositionTextsParseAsTheTableSays)
{
    UWidgetInfoTool tool;
    for (const WidgetInfoToolPositionCase& c : kWidgetInfoToolPositionCases)
    {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        ScopedAssertRecorder asserts;
        UPoint point(-1, -1);
        // Neither size appears in the table, so the zeros expected after a refusal can come only
        // from the parser.
        int width = 77, height = 88;
        EXPECT_EQ(tool.GetPositionValue(UString(c.text), point, width, height), c.ok);
        URect rect(-1, -1, -1, -1);
        EXPECT_EQ(tool.GetPositionRect(UString(c.text), rect), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(asserts.Count(), 0u);
            EXPECT_TRUE(point.EqualTo(c.x, c.y));
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            // The rectangle stores edges, not sizes: "10 20 100 30" gives right 110 and bottom 50.
            EXPECT_EQ(rect, URect(c.x, c.y, c.x + c.width, c.y + c.height));
        }
        else
        {
            // Both parses report; the caller's values stay, but the sizes
            // are cleared first.
            ASSERT_EQ(asserts.Count(), 2u);
            EXPECT_EQ(asserts.Reported()[0], "false");
            EXPECT_TRUE(point.EqualTo(-1, -1));
            EXPECT_EQ(width, 0);
            EXPECT_EQ(height, 0);
            EXPECT_EQ(rect, URect(-1, -1, -1, -1));
        }
    }
}

TEST(WidgetInfoToolTest, RectangleWithUnrepresentableEdgeIsRefused)
{
    UWidgetInfoTool tool;
    ScopedAssertRecorder asserts;
    URect rect(1, 2, 3, 4);
    // 2147483000 + 1000 is 2147484000, which is 353 past the largest 32-bit int.
    EXPECT_FALSE(tool.GetPositionRect(UString("2147483000 0 1000 5"), rect));
    EXPECT_EQ(rect, URect(1, 2, 3, 4));
    EXPECT_EQ(asserts.Count(), 1u);
    // The same numbers still fit a point and sizes.
    UPoint point;
    int width = 0, height = 0;
    EXPECT_TRUE(tool.GetPositionValue(UString("-2000 0 1000 5"), point, width, height));
    EXPECT_TRUE(tool.GetPositionRect(UString("-2000 0 1000 5"), rect));
    EXPECT_EQ(rect, URect(-2000, 0, -1000, 5));
}

TEST(WidgetInfoToolTest, GeneratedPositionsReadBack)
{
    UWidgetInfoTool tool;
    EXPECT_EQ(std::string(tool.IntToString(-42).CStr()), "-42");
    EXPECT_EQ(std::string(tool.IntToString(0).CStr()), "0");
    EXPECT_EQ(std::string(tool.GeneratePosition(UPoint(10, 20), 100, 30).CStr()), "10 20 100 30");
    const UString text = tool.GeneratePosition(UPoint(-3, -32768), 65535, -1);
    EXPECT_EQ(std::string(text.CStr()), "-3 -32768 65535 -1");
    UPoint point;
    int width = 0, height = 0;
    ASSERT_TRUE(tool.GetPositionValue(text, point, width, height));
    EXPECT_TRUE(point.EqualTo(-3, -32768));
    EXPECT_EQ(width, 65535);
    // A negative size reads back unchanged, so neither direction may clamp sizes at zero.
    EXPECT_EQ(height, -1);
}

TEST(WidgetInfoToolTest, ToolkitKeepsOneToolUntilReleased)
{
    UWidgetInfoTool* first = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UWidgetBuildAndEditToolkit::GetWidgetInfoTool(), first);
    UWidgetBuildAndEditToolkit::ReleaseResource();
    // This call finds the tool already released, so a repeated release must do no harm.
    UWidgetBuildAndEditToolkit::ReleaseResource();
    // The new pointer is not compared with the first, since an allocator may hand out the same
    // address again.
    UWidgetInfoTool* second = UWidgetBuildAndEditToolkit::GetWidgetInfoTool();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->IntToString(5).CStr()), "5");
    EXPECT_EQ(UWidgetBuildAndEditToolkit::GetWidgetInfoTool(), second);
    UWidgetBuildAndEditToolkit::ReleaseResource();
}

TEST(WidgetInfoToolTest, FuzzInputsReplay)
{
    ScopedAssertRecorder quiet;
    const auto files = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("WidgetInfoFuzz")});
    // Without a minimum, an empty corpus folder would let the loop run zero times and still pass.
    EXPECT_GE(files.size(), 7u);
    for (const std::string& file : files)
    {
        // Binary mode keeps line ends and other bytes exactly as stored on every platform.
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        widgetinfo_fuzz::CheckOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
}
