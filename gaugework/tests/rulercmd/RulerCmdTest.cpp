// The ruler commands: what each carries, how each copies and moves, and
// that owned line arrays and settings are freed once.

#include "ScopedAssertRecorder.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCmd.h"
#include "URulerEllipseLocate.h"
#include "URulerLineLocate.h"
#include "URulerLinesLocate.h"
#include "URulerMeanTraceCmd.h"
#include "URulerNameCmd.h"
#include "URulerPointLocate.h"
#include "URulerTraceCmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <utility>

// The commands that own storage must not be copied: a copy would free the
// same line array twice or share settings between two rulers.
static_assert(!std::is_copy_constructible_v<URulerLinesLocate>);
static_assert(!std::is_copy_assignable_v<URulerLinesLocate>);
static_assert(!std::is_copy_constructible_v<URulerAdditionalInfoCmd>);
static_assert(!std::is_copy_assignable_v<URulerAdditionalInfoCmd>);
// The commands that do not own raw storage stay copyable, since a copy of one cannot free
// another's data.
static_assert(std::is_copy_constructible_v<URulerPointLocate> && std::is_copy_assignable_v<URulerPointLocate>);
static_assert(std::is_copy_constructible_v<URulerLineLocate> && std::is_copy_assignable_v<URulerLineLocate>);
static_assert(std::is_copy_constructible_v<URulerEllipseLocate> && std::is_copy_assignable_v<URulerEllipseLocate>);
static_assert(std::is_copy_constructible_v<URulerMeanTraceCmd> && std::is_copy_assignable_v<URulerMeanTraceCmd>);
// A nothrow move matters to containers: std::vector moves its elements on growth only when the
// move cannot throw, and copies them otherwise.
static_assert(std::is_nothrow_move_constructible_v<URulerNameCmd> && std::is_nothrow_move_assignable_v<URulerNameCmd>);
static_assert(std::is_nothrow_move_constructible_v<URulerTraceCmd> &&
              std::is_nothrow_move_assignable_v<URulerTraceCmd>);
// Deleting a derived command through a URulerCmd pointer is undefined without this, and the tests
// below do just that with std::unique_ptr<URulerCmd>.
static_assert(std::has_virtual_destructor_v<URulerCmd>);

namespace
{
TEST(RulerCmdTest, NameStartsEmptyAndTravelsWithCopies)
{
    URulerPointLocate point(UPoint(10, 20));
    EXPECT_EQ(point.GetCmdName(), "");
    point.SetCmdName("AurelMSCQA");
    URulerPointLocate copy(point);
    EXPECT_EQ(copy.GetCmdName(), "AurelMSCQA");
    URulerPointLocate assigned(UPoint(0, 0));
    // Construction and assignment are checked apart, because an assignment operator that forgets
    // the name would still pass the copy above.
    assigned = point;
    EXPECT_EQ(assigned.GetCmdName(), "AurelMSCQA");
}

TEST(RulerCmdTest, PointLocateCopiesPointAndDiameter)
{
    URulerPointLocate point(UPoint(-3, 7));
    EXPECT_EQ(point.GetPoint(), UPoint(-3, 7));
    // The constructor takes only a point, so the diameter must start at zero until SetDiameter is
    // called.
    EXPECT_EQ(point.GetDiameter(), 0.0f);
    point.SetDiameter(12.5f);

    URulerPointLocate copy(point);
    EXPECT_EQ(copy.GetPoint(), UPoint(-3, 7));
    EXPECT_EQ(copy.GetDiameter(), 12.5f);

    URulerPointLocate assigned(UPoint(1, 1));
    assigned = point;
    EXPECT_EQ(assigned.GetPoint(), UPoint(-3, 7));
    EXPECT_EQ(assigned.GetDiameter(), 12.5f);
    // The source changes after the assignment; 12.5 in the target shows that the two objects share
    // nothing.
    point.SetDiameter(1.0f);
    EXPECT_EQ(assigned.GetDiameter(), 12.5f);
}

TEST(RulerCmdTest, LineAndEllipseLocateKeepTheirOrder)
{
    // Four different coordinates, so that swapped points or a point copied twice would show.
    URulerLineLocate line(UPoint(1, 2), UPoint(3, 4));
    URulerLineLocate line_copy(line);
    EXPECT_EQ(line_copy.GetFirstPoint(), UPoint(1, 2));
    EXPECT_EQ(line_copy.GetSecondPoint(), UPoint(3, 4));
    URulerLineLocate line_assigned(UPoint(0, 0), UPoint(0, 0));
    line_assigned = line;
    EXPECT_EQ(line_assigned.GetFirstPoint(), UPoint(1, 2));
    EXPECT_EQ(line_assigned.GetSecondPoint(), UPoint(3, 4));

    const ULine axis1(10, 50, 90, 50);
    const ULine axis2(50, 20, 50, 80);
    URulerEllipseLocate ellipse(axis1, axis2);
    URulerEllipseLocate ellipse_copy(ellipse);
    EXPECT_EQ(ellipse_copy.GetFirstLine(), axis1);
    EXPECT_EQ(ellipse_copy.GetSecondLine(), axis2);
    // Braces are needed here: with parentheses, ULine() could be read as a parameter type and the
    // line would declare a function.
    URulerEllipseLocate ellipse_assigned{ULine(), ULine()};
    ellipse_assigned = ellipse;
    EXPECT_EQ(ellipse_assigned.GetFirstLine(), axis1);
    EXPECT_EQ(ellipse_assigned.GetSecondLine(), axis2);
}

TEST(RulerCmdTest, MeanTraceSwitchCopies)
{
    for (bool b_draw : {false, true})
    {
        URulerMeanTraceCmd cmd(b_draw);
        URulerMeanTraceCmd copy(cmd);
        // The target starts with the opposite switch, so an assignment that does nothing fails for
        // both values of b_draw.
        URulerMeanTraceCmd assigned(!b_draw);
        assigned = cmd;
        EXPECT_EQ(cmd.IsDrawMeanTrace(), b_draw);
        EXPECT_EQ(copy.IsDrawMeanTrace(), b_draw);
        EXPECT_EQ(assigned.IsDrawMeanTrace(), b_draw);
    }
}

TEST(RulerCmdTest, NameCmdCopiesAndMoves)
{
    URulerNameCmd cmd("Strain A");
    cmd.SetCmdName("named");
    URulerNameCmd copy(cmd);
    EXPECT_EQ(copy.GetRulerName(), "Strain A");
    EXPECT_EQ(copy.GetCmdName(), "named");
    EXPECT_EQ(cmd.GetRulerName(), "Strain A");

    // The copy is moved from, not cmd, because cmd must still hold its name for the copy
    // assignment at the end. The moved-from objects are not read again.
    URulerNameCmd moved(std::move(copy));
    EXPECT_EQ(moved.GetRulerName(), "Strain A");
    EXPECT_EQ(moved.GetCmdName(), "named");

    URulerNameCmd target("other");
    target = std::move(moved);
    EXPECT_EQ(target.GetRulerName(), "Strain A");
    EXPECT_EQ(target.GetCmdName(), "named");

    URulerNameCmd assigned("x");
    assigned = cmd;
    EXPECT_EQ(assigned.GetRulerName(), "Strain A");
}

TEST(RulerCmdTest, TraceCmdCopiesThePointsAndMovesThem)
{
    std::vector<UPoint> points = {UPoint(1, 1), UPoint(2, 3), UPoint(5, 8)};
    URulerTraceCmd cmd(points);
    // The caller's vector grows to four points after construction, while the command must still
    // hold three: it keeps its own points and no reference to the argument.
    points.push_back(UPoint(9, 9));
    ASSERT_EQ(cmd.m_vPoints.size(), 3u);
    EXPECT_EQ(cmd.m_vPoints[2], UPoint(5, 8));

    URulerTraceCmd copy(cmd);
    // Writing to the copy must leave cmd at (1, 1). The changed point (0, 0) then marks the data,
    // so the move below can be seen to carry this very vector content.
    copy.m_vPoints[0] = UPoint(0, 0);
    EXPECT_EQ(cmd.m_vPoints[0], UPoint(1, 1));

    URulerTraceCmd moved(std::move(copy));
    ASSERT_EQ(moved.m_vPoints.size(), 3u);
    EXPECT_EQ(moved.m_vPoints[0], UPoint(0, 0));

    // The braces in the argument keep this an object; with empty parentheses the line would
    // declare a function.
    URulerTraceCmd target(std::vector<UPoint>{});
    target = std::move(moved);
    EXPECT_EQ(target.m_vPoints.size(), 3u);
    URulerTraceCmd assigned(std::vector<UPoint>{});
    assigned = cmd;
    EXPECT_EQ(assigned.m_vPoints, cmd.m_vPoints);
}

TEST(RulerCmdTest, LinesLocateOwnsItsArray)
{
    ScopedAssertRecorder asserts;
    // The array must come from new[], as the command takes over the pointer and frees it as an
    // array. After p_cmd.reset() p_lines dangles and must not be read.
    ULine* p_lines = new ULine[2]{ULine(0, 0, 10, 0), ULine(0, 5, 10, 5)};
    // Deleted through the base, as rulers do; the sanitiser reports a leak
    // or a second free of the array.
    std::unique_ptr<URulerCmd> p_cmd(new URulerLinesLocate(p_lines, 2));
    const auto* p_lines_cmd = dynamic_cast<const URulerLinesLocate*>(p_cmd.get());
    ASSERT_NE(p_lines_cmd, nullptr);
    // The same address comes back, so the lines are taken over and not copied.
    EXPECT_EQ(p_lines_cmd->GetLines(), p_lines);
    EXPECT_EQ(p_lines_cmd->GetLineCount(), 2);
    EXPECT_EQ(p_lines_cmd->GetLines()[1], ULine(0, 5, 10, 5));
    p_cmd.reset();
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST(RulerCmdTest, LinesLocateWithACountThatDoesNotFitCarriesNoLines)
{
    // Each row gives the constructor's input, the line count the command must then report and how
    // many assertions that costs. A null array with a count of 0 is legal and stays silent, while
    // a null array with 3 or an array with -1 reports once and falls back to 0.
    struct Case
    {
        bool bArray;
        int nCount;
        int nExpected;
        size_t nAsserts;
    };
    const Case cases[] = {
        {false, 0, 0, 0}, // no lines at all
        {false, 3, 0, 1}, // a count without an array
        {true, -1, 0, 1}, // a negative count
        {true, 1, 1, 0},  // the plain case
    };
    for (const Case& c : cases)
    {
        // A fresh recorder per row starts the count at zero, and as it is declared before the
        // command it also outlives it.
        ScopedAssertRecorder asserts;
        URulerLinesLocate cmd(c.bArray ? new ULine[1]{ULine(1, 1, 2, 2)} : nullptr, c.nCount);
        EXPECT_EQ(cmd.GetLineCount(), c.nExpected) << c.nCount;
        EXPECT_EQ(asserts.Count(), c.nAsserts) << c.nCount;
    }
}

TEST(RulerCmdTest, AdditionalInfoKeepsTypedValues)
{
    URulerAdditionalInfoCmd cmd;
    EXPECT_TRUE(cmd.IsEmpty());
    EXPECT_EQ(cmd.GetCmdName(), "");
    cmd.SetCmdName("AurelMSCQA");
    cmd.SetInt("ruler_color", 0xFF00FF);
    cmd.SetFloat("ruler_line_width", 0.1f);
    cmd.SetText("shell_thickness_method", "half_area");
    cmd.SetBool("shape_need_close", true);
    EXPECT_EQ(cmd.GetCount(), 4u);
    EXPECT_FALSE(cmd.IsEmpty());

    // Each output starts with a value other than the expected one, so a getter that returns true
    // without writing is caught.
    int32_t n_colour = 0;
    float f_width = 0.0f;
    std::string str_method;
    bool b_close = false;
    EXPECT_TRUE(cmd.GetInt("ruler_color", n_colour));
    EXPECT_EQ(n_colour, 0xFF00FF);
    EXPECT_TRUE(cmd.GetFloat("ruler_line_width", f_width));
    // Exact comparison is right here: the value must come back as the same float, with no
    // conversion in between.
    EXPECT_EQ(f_width, 0.1f);
    EXPECT_TRUE(cmd.GetText("shell_thickness_method", str_method));
    EXPECT_EQ(str_method, "half_area");
    EXPECT_TRUE(cmd.GetBool("shape_need_close", b_close));
    EXPECT_TRUE(b_close);

    // A key of another type, or an absent key, leaves the output alone.
    int32_t n_untouched = 7;
    // The key exists, but as a float, and GetInt does not convert 0.1 to 0; it fails as if the key
    // were absent.
    EXPECT_FALSE(cmd.GetInt("ruler_line_width", n_untouched));
    EXPECT_FALSE(cmd.GetInt("circle_radius", n_untouched));
    EXPECT_EQ(n_untouched, 7);
    EXPECT_FALSE(cmd.HasKey("circle_radius"));

    // A later value replaces the earlier one, also across types.
    cmd.SetFloat("ruler_color", 2.5f);
    // Still four keys: the float took the place of the integer under ruler_color, so GetInt on
    // that key now fails.
    EXPECT_EQ(cmd.GetCount(), 4u);
    EXPECT_FALSE(cmd.GetInt("ruler_color", n_colour));
    float f_colour = 0.0f;
    EXPECT_TRUE(cmd.GetFloat("ruler_color", f_colour));
    EXPECT_EQ(f_colour, 2.5f);
}

TEST(RulerCmdTest, EveryCommandIsDeletedThroughTheBase)
{
    // One command of each kind, held by base pointers only. The long name, the 50 points and the
    // 64-character text need heap storage, so a destructor that is skipped shows up as a leak.
    std::vector<std::unique_ptr<URulerCmd>> cmds;
    cmds.emplace_back(new URulerPointLocate(UPoint(1, 1)));
    cmds.emplace_back(new URulerLineLocate(UPoint(1, 1), UPoint(2, 2)));
    cmds.emplace_back(new URulerEllipseLocate(ULine(0, 0, 4, 0), ULine(2, -2, 2, 2)));
    cmds.emplace_back(new URulerLinesLocate(new ULine[3], 3));
    cmds.emplace_back(new URulerMeanTraceCmd(true));
    cmds.emplace_back(new URulerNameCmd(std::string(100, 'n')));
    cmds.emplace_back(new URulerTraceCmd(std::vector<UPoint>(50, UPoint(3, 3))));
    auto p_info = std::make_unique<URulerAdditionalInfoCmd>();
    p_info->SetText("shell_thickness_method", std::string(64, 'o'));
    cmds.emplace_back(std::move(p_info));
    // The indexes follow the order of insertion above: 5 is the name command and 6 the trace
    // command. Inserting a command before them shifts both.
    EXPECT_NE(dynamic_cast<URulerTraceCmd*>(cmds[6].get()), nullptr);
    EXPECT_EQ(dynamic_cast<URulerTraceCmd*>(cmds[5].get()), nullptr);
    cmds.clear();
}
} // namespace
