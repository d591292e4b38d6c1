// The touch panel's layout constants: every member with its value, the
// constant groups not assignable (and the four 16-bit members of the
// measurement signs and arrows), the plain integers assignable.

#include "UTouchPadLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace
{
// Both numbers are long long so that 16-bit and 32-bit members fit the same table without loss.
// The name serves only to say which row failed.
struct LayoutRow
{
    const char* name;
    long long actual;
    long long expected;
};

// Writes the member once and uses it both as text and as a value, so name and number cannot drift
// apart. A member that is renamed or removed stops the build here. The value is read when the row
// is built, so the row is a snapshot and does not follow later changes.
#define LAYOUT_ROW(member, value) LayoutRow{#member, UTouchPadLayout::member, value}

// The constant members; no test can change them, so one table suffices.
TEST(TouchPadLayoutTest, ConstantMembersHaveTheirValues)
{
    // The member names must be spelled as the class spells them, including forms such as MAGIN,
    // EXPEND and SAPCE. A new constant is not noticed by itself; it needs its own row.
    const LayoutRow rows[] = {
        LAYOUT_ROW(BM_TAB_DISTANCE, 2),
        LAYOUT_ROW(COMMENT_TAB_DISTANCE, 2),
        LAYOUT_ROW(TAB_WIDTH_2DQA, 270),
        LAYOUT_ROW(COMMENT_PAGE_TAB_WIDTH, 90),
        LAYOUT_ROW(COMMENT_PAGE_TAB_HEIGHT, 60),
        LAYOUT_ROW(BODYMARK_PAGE_TAB_WIDTH, 90),
        LAYOUT_ROW(BODYMARK_PAGE_TAB_HEIGHT, 60),
        LAYOUT_ROW(MEAS_PAGE_CTRL_X, 0),
        LAYOUT_ROW(MEAS_PAGE_CTRL_Y, 118),
        LAYOUT_ROW(MEAS_PAGE_BOTTOM_HEIGHT, 98),
        LAYOUT_ROW(MEAS_BUTTON_WIDTH, 146),
        LAYOUT_ROW(MEAS_BUTTON_HEIGHT, 74),
        LAYOUT_ROW(MEAS_SIGN_X, 5),
        LAYOUT_ROW(MEAS_SIGN_Y, 15),
        LAYOUT_ROW(MEAS_ARROW_X, 17),
        LAYOUT_ROW(MEAS_ARROW_Y, 13),
        LAYOUT_ROW(BUTTON_EXPEND_HEIGHT, 3),
        LAYOUT_ROW(BUTTON_WIDTH_BIG, 206),
        LAYOUT_ROW(BUTTON_HEIGHT_BIG, 76),
        LAYOUT_ROW(BUTTON_WIDTH_MIDDLE, 156),
        LAYOUT_ROW(BUTTON_HEIGHT_MIDDLE, 76),
        LAYOUT_ROW(BUTTON_WIDTH_SMALL, 146),
        LAYOUT_ROW(BUTTON_HEIGHT_SMALL, 76),
        LAYOUT_ROW(BUTTON_WIDTH_BOTTOM, 140),
        LAYOUT_ROW(BUTTON_HEIGHT_BOTTOM, 90),
        LAYOUT_ROW(BUTTON_ROW_GAP, 10),
        LAYOUT_ROW(BUTTON_COL_GAP, 17),
        LAYOUT_ROW(BUTTON_UD_MARGIN, 10),
        LAYOUT_ROW(BUTTON_LR_MARGIN, 6),
        LAYOUT_ROW(CMD_BUTTON_WIDTH, 146),
        LAYOUT_ROW(CMD_BUTTON_HEIGHT, 76),
        LAYOUT_ROW(COMMENT_BUTTON_WIDTH, 150),
        LAYOUT_ROW(COMMENT_BUTTON_HEIGHT, 66),
        LAYOUT_ROW(ICON_BUTTON_WIDTH, 144),
        LAYOUT_ROW(ICON_BUTTON_HEIGHT, 70),
        LAYOUT_ROW(BUTTON_GROUP_MAGIN, 5),
        LAYOUT_ROW(BUTTON_SELECTABLE_GROUP_MAGIN, 1),
        LAYOUT_ROW(GROUP_SHADOW_WIDTH, 5),
        LAYOUT_ROW(IMG_PAGE_BOTTOM_HEIGHT, 100),
        LAYOUT_ROW(MULTIBUTTONWIDGET_WIDTH, 800),
        LAYOUT_ROW(MULTIBUTTONWIDGET_HEIGHT, 50),
        LAYOUT_ROW(DYNAMIC_PAGE_ROW_SAPCE, 8),
        LAYOUT_ROW(DYNAMIC_PAGE_COL_SAPCE, 14),
        LAYOUT_ROW(SPREAD_ARROW_RECT_WIDTH, 50),
        LAYOUT_ROW(SPREAD_CONTAINER_WIDTH, 785),
        LAYOUT_ROW(SPREAD_CONTAINER_HEIGHT, 160),
        LAYOUT_ROW(ITEMS_PER_PAGE, 7),
        LAYOUT_ROW(TOUCH_ROW_NUM, 5),
        LAYOUT_ROW(TOUCH_COL_NUM, 5),
        LAYOUT_ROW(TOUCH_ROW_GAP, 25),
        LAYOUT_ROW(TOUCH_COL_GAP, 20),
        LAYOUT_ROW(TOUCH_CUSTOM_WIDTH, 130),
        LAYOUT_ROW(TOUCH_CUSTOM_HEIGHT, 65),
        LAYOUT_ROW(TOUCH_NEXTBUTTON_ROW, 0),
        LAYOUT_ROW(TOUCH_NEXTBUTTON_COL, 4),
        LAYOUT_ROW(TOUCH_MESSAGE_BUTTON_WIDTH, 226),
        LAYOUT_ROW(TOUCH_MESSAGE_BUTTON_HEIGHT, 106),
        LAYOUT_ROW(TOUCH_IMAGE_BOTTOM_BUTTON_HEIGHT, 56),
        LAYOUT_ROW(TOUCH_IMAGE_NEXT_BUTTON_HEIGHT, 58),
    };
    // Uses a non-fatal check, so one run lists every member that differs and not just the first.
    for (const LayoutRow& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
}

TEST(TouchPadLayoutTest, PlainIntegersStartWithTheirValues)
{
    // These members can be changed at run time, and the rows read them when this test runs. The
    // table therefore holds only while every other test in the same process puts back what it
    // changed.
    const LayoutRow rows[] = {
        LAYOUT_ROW(PAGE_CTRL_X, 2),
        LAYOUT_ROW(PAGE_CTRL_Y, 2),
        LAYOUT_ROW(PAGE_CTRL_WIDTH, 1042),
        LAYOUT_ROW(PAGE_CTRL_HEIGHT, 692),
        LAYOUT_ROW(PAGE_CTRL_TAB_DISTANCE, 2),
        LAYOUT_ROW(PAGE_CTRL_TAB_MAGIN, 10),
        LAYOUT_ROW(TAB_WIDTH, 200),
        LAYOUT_ROW(TAB_HEIGHT, 75),
        LAYOUT_ROW(TAB_WIDTH_VOLUME, 142),
        LAYOUT_ROW(TAB_HEIGHT_VOLUME, 63),
        LAYOUT_ROW(GENERAL_IMG_PAGE_CTRL_Y, 6),
        LAYOUT_ROW(GENERAL_IMG_PAGE_CTRL_HEIGHT, 692),
        LAYOUT_ROW(MEAS_PAGE_TAB_WIDTH, 150),
        LAYOUT_ROW(MEAS_PAGE_TAB_HEIGHT, 80),
        LAYOUT_ROW(EXAMMODE_BUTTON_X_START, 31),
        LAYOUT_ROW(EXAMMODE_BUTTON_Y_START, 32),
        LAYOUT_ROW(EXAMMODE_BUTTON_WIDTH, 268),
        LAYOUT_ROW(EXAMMODE_BUTTON_HEIGHT, 120),
        LAYOUT_ROW(EXAMMODE_BUTTON_ROW_GAP, 78),
        LAYOUT_ROW(EXAMMODE_BUTTON_COL_GAP, 31),
        LAYOUT_ROW(VOLUME_PAGE_CTRL_X, 10),
        LAYOUT_ROW(VOLUME_PAGE_CTRL_Y, 90),
        LAYOUT_ROW(VOLUME_PAGE_CTRL_WIDTH, 1018),
        LAYOUT_ROW(VOLUME_PAGE_CTRL_HEIGHT, 710),
    };
    for (const LayoutRow& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
}

// The constant group cannot be assigned; the four sign and arrow members
// are 16-bit, the others 32-bit.
TEST(TouchPadLayoutTest, ConstantGroupIsConstAndTyped)
{
    // Checked while compiling, so a member that loses its const breaks the build and not a test
    // run. One member from each of several places stands for the rest.
    static_assert(std::is_const_v<decltype(UTouchPadLayout::BM_TAB_DISTANCE)>);
    static_assert(std::is_const_v<decltype(UTouchPadLayout::CMD_BUTTON_WIDTH)>);
    static_assert(std::is_const_v<decltype(UTouchPadLayout::TOUCH_IMAGE_NEXT_BUTTON_HEIGHT)>);
    // decltype of a plain member name gives its declared type, const included. The const must
    // therefore be part of the expected type, and int16_t alone would not match.
    static_assert(std::is_same_v<decltype(UTouchPadLayout::MEAS_SIGN_X), const int16_t>);
    static_assert(std::is_same_v<decltype(UTouchPadLayout::MEAS_SIGN_Y), const int16_t>);
    static_assert(std::is_same_v<decltype(UTouchPadLayout::MEAS_ARROW_X), const int16_t>);
    static_assert(std::is_same_v<decltype(UTouchPadLayout::MEAS_ARROW_Y), const int16_t>);
    static_assert(std::is_same_v<decltype(UTouchPadLayout::MEAS_BUTTON_WIDTH), const int32_t>);
    // The inner parentheses matter: decltype((x)) gives a reference to the member, which is what
    // an assignment acts on. Without them the type is a plain value, and a value of integer type
    // is never assignable, so this line would pass for the wrong reason and the TAB_WIDTH check
    // below would not compile.
    static_assert(!std::is_assignable_v<decltype((UTouchPadLayout::ITEMS_PER_PAGE)), int>);
    static_assert(std::is_same_v<decltype(UTouchPadLayout::TAB_WIDTH), int32_t>);
    static_assert(std::is_assignable_v<decltype((UTouchPadLayout::TAB_WIDTH)), int>);
    // Nothing is left to check at run time; reaching this point means that the assertions above
    // compiled.
    SUCCEED();
}

// A plain integer takes a new value (restored for the other tests).
TEST(TouchPadLayoutTest, PlainIntegersAreAssignable)
{
    // Kept aside because the member is shared by the whole process. Left at 90, it would make the
    // table of starting values fail if that test ran later, for instance in shuffled order.
    const int32_t saved = UTouchPadLayout::TAB_HEIGHT;
    UTouchPadLayout::TAB_HEIGHT = 90;
    // Must stay non-fatal: an ASSERT that failed here would return at once and skip the restoring
    // line below.
    EXPECT_EQ(UTouchPadLayout::TAB_HEIGHT, 90);
    UTouchPadLayout::TAB_HEIGHT = saved;
    // Confirms the restored value against 75, the same number as the TAB_HEIGHT row. It also fails
    // if an earlier change had already been left in place when the value was saved.
    EXPECT_EQ(UTouchPadLayout::TAB_HEIGHT, 75);
}
} // namespace

#undef LAYOUT_ROW
