// Buttons: construction, the paint state rules, the per-state icons and the
// pattern button's colours and images.

#include "UButton.h"
#include "UButtonWithPtn.h"
#include "UColorGroup.h"
#include "UFollowWidgetDisplayData.h"
#include "UImage.h"
#include "RudevUrudev.h"
#include "UWidgetState.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// A button whose press the test sets, as the input handling would.
class ButtonPressable : public UButton
{
public:
    ButtonPressable() : UButton(nullptr, 0, 0, 0, 80, 30) {}
    // Writes both flags directly and independently of each other, so a case can hold a mouse
    // press, a touch press or both at once.
    void Press(bool mouse, bool touch)
    {
        m_bMousePressed = mouse;
        m_bTouchPressed = touch;
    }
};

// A lead whose followers show a chosen state.
class ButtonLead : public UWidget
{
public:
    ButtonLead() : UWidget(nullptr, 0, 0, 0, 10, 10) {}
    // In the state table below STATE_EDIT is expected only in the row with a lead, so a button
    // that shows it must have taken it from here and not from its own flags.
    UFollowWidgetDisplayData GetFollowWidgetDisplayData() override
    {
        UFollowWidgetDisplayData data;
        data.SetWidgetState(m_State);
        return data;
    }
    UWidgetState m_State = STATE_EDIT;
};

// Sets the system colour group for the scope.
class ButtonScopedSysColours
{
public:
    // m_Saved is read before the body installs m_Group, so it holds the group that was current on
    // entry, null included.
    ButtonScopedSysColours() : m_Saved(RudevUrudev::GetSysColorGroup())
    {
        m_Group.SetSysColor("COLOR_CHAR_DARK", 0x101010);
        m_Group.SetSysColor("WIDGET_DISABLE_FONT", 0x909090);
        RudevUrudev::SetSysColorGroup(&m_Group);
    }
    // The destructor body runs before the members are destroyed, so the global pointer has left
    // m_Group by the time m_Group goes.
    ~ButtonScopedSysColours() { RudevUrudev::SetSysColorGroup(m_Saved); }
    // A copy would restore the same saved pointer a second time, possibly over a group installed
    // in between.
    ButtonScopedSysColours(const ButtonScopedSysColours&) = delete;
    ButtonScopedSysColours& operator=(const ButtonScopedSysColours&) = delete;

private:
    UColorGroup m_Group;
    UColorGroup* m_Saved;
};
} // namespace

TEST(ButtonTest, ANewButtonIsATransparentRoundedBorderedFocusableWidget)
{
    UButton button(nullptr, 0, 3, 4, 80, 30);
    EXPECT_EQ(button.GetStyle(), 1);
    EXPECT_EQ(button.GetBorderStyle(), 1);
    EXPECT_EQ(button.GetBorderThickness(), 1);
    EXPECT_TRUE(button.GetTransparentToParent());
    EXPECT_TRUE(button.GetForcePaintBackGround());
    EXPECT_EQ(button.GetCornerLongRadius(), UButton::Button_Default_Radius);
    EXPECT_EQ(button.GetCursorType(), IDU_HAND);
    EXPECT_TRUE(button.GetOperationLogOn());
    EXPECT_FALSE(button.IsSink());
}

TEST(ButtonTest, TheStyleBitsChooseTheBorder)
{
    // Bit 1 gives border 1 and wins when both bits are set, as style 3 shows; bit 2 alone gives
    // border 3. Styles 0 and 4 have neither bit, so they expect no border and one report.
    struct Case
    {
        int style;
        int border;
        size_t reports;
    } cases[] = {{1, 1, 0}, {2, 3, 0}, {3, 1, 0}, {0, 0, 1}, {4, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        // A new recorder for each row keeps the counts apart. The count spans SetStyle and both
        // getters, so a style without a border must report once in all, not once per call.
        ScopedAssertRecorder asserts;
        UButton button(nullptr, 0, 0, 0, 80, 30);
        button.SetStyle(c.style);
        EXPECT_EQ(button.GetBorderStyle(), c.border);
        EXPECT_EQ(button.GetHasBorder(), c.border != 0);
        EXPECT_EQ(WidgetReportsOf(asserts, "false"), c.reports);
    }
    // A pressed button with either bit shows border style 2.
    ButtonPressable pressed;
    // Unpressed, style 2 gives border 3 in the table above, so the 2 expected here can only come
    // from the press.
    pressed.Press(true, false);
    pressed.SetStyle(2);
    EXPECT_EQ(pressed.GetBorderStyle(), 2);
}

TEST(ButtonTest, TheFirstRuleThatHoldsGivesTheState)
{
    // Each flag column has a row where it decides the result. From the highlight row on, the
    // single-touch, disabled and lead rows keep the weaker flags set, which proves the order:
    // lead, disabled, pressed, mouse over, highlight. With touch, over and highlight all on, for
    // example, the answer is STATE_SINK. The mouse row stands alone to show that a mouse press
    // sinks the button without touch.
    struct Case
    {
        bool lead, disabled, mouse, touch, over, highlight;
        int expected;
    } cases[] = {
        {false, false, false, false, false, false, STATE_NORMAL},
        {false, false, false, false, false, true, STATE_ACTIVE},
        {false, false, false, false, true, true, STATE_FLOAT},
        {false, false, false, true, true, true, STATE_SINK},
        {false, false, true, false, false, false, STATE_SINK},
        {false, true, true, true, true, true, STATE_DISABLE},
        {true, true, true, true, true, true, STATE_EDIT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lead << c.disabled << c.mouse << c.touch << c.over << c.highlight);
        ButtonLead lead;
        ButtonPressable button;
        if (c.lead)
            lead.AddFollowDisplayWidget(&button);
        button.SetUsable(!c.disabled);
        button.Press(c.mouse, c.touch);
        button.SetHasMouse(c.over);
        button.SetHeightLight(c.highlight);
        EXPECT_EQ(button.GetWidgetState(), c.expected);
    }
}

TEST(ButtonTest, IconsForAllStatesThenOneState)
{
    // Images take their memory from this pool, so it is declared before them and destroyed after
    // them and the button.
    ScopedClipRectPool pool(1024);
    // The two images differ in height so that their centred top margins differ too: (30 - 8) / 2 =
    // 11 for this one and (30 - 20) / 2 = 5 for the taller one.
    const std::vector<unsigned> pixels(10 * 8, 0xFF00FF00u);
    const std::vector<unsigned> tall(6 * 20, 0xFF0000FFu);
    const UImage icon(10, 8, pixels.data(), 0);
    const UImage other(6, 20, tall.data(), 0);
    UButton button(nullptr, 0, 0, 0, 80, 30);
    EXPECT_EQ(button.GetImage(STATE_NORMAL), nullptr);
    // STATE_MAX fills the record of every state, so this call has to come before the one for
    // STATE_SINK; the other way round it would overwrite that state's icon.
    button.AddIcon(&icon, 5, 0x123456, STATE_MAX);
    button.AddIcon(&other, 7, 0x654321, STATE_SINK);
    for (int s = 0; s < 18; ++s)
    {
        SCOPED_TRACE(s);
        const auto state = static_cast<UWidgetState>(s);
        const bool sink = state == STATE_SINK;
        // The addresses are compared, not the pixels: the button hands back the caller's own
        // image, which therefore has to outlive its use by the button.
        EXPECT_EQ(button.GetImage(state), sink ? &other : &icon);
        EXPECT_EQ(button.GetIconLeftMargin(state), sink ? 7 : 5);
        EXPECT_EQ(button.GetIconTopMargin(state), sink ? (30 - 20) / 2 : (30 - 8) / 2);
        EXPECT_EQ(button.GetMaskColor(state), sink ? 0x654321u : 0x123456u);
    }
    // Here the top margin is given outright, so it is 2 and not the centred 11 that AddIcon would
    // work out for this icon.
    button.AddIconByPos(&icon, 1, 2, 0xAB, STATE_FLOAT);
    EXPECT_EQ(button.GetIconTopMargin(STATE_FLOAT), 2);
    button.SetMaskColor(0xCD, STATE_FLOAT);
    EXPECT_EQ(button.GetMaskColor(STATE_FLOAT), 0xCDu);
    EXPECT_EQ(button.GetMaskColor(STATE_NORMAL), 0x123456u);
    // A null image replaces the record of that one state. Its top margin becomes 0, not the (30 -
    // 0) / 2 = 15 that centring an image of no height would give.
    button.AddIcon(static_cast<const UImage*>(nullptr), 4, 0, STATE_NORMAL);
    EXPECT_EQ(button.GetImage(STATE_NORMAL), nullptr);
    EXPECT_EQ(button.GetIconTopMargin(STATE_NORMAL), 0);
}

TEST(ButtonTest, ReadingIconRecordsBeforeAnyIconOrOutOfRangeReports)
{
    ScopedAssertRecorder asserts;
    UButton button(nullptr, 0, 0, 0, 80, 30);
    // Each of the three reads reports once and falls back to 0. Reading does not create the
    // records, or the second and third read would be silent.
    EXPECT_EQ(button.GetMaskColor(STATE_NORMAL), 0u);
    EXPECT_EQ(button.GetIconLeftMargin(STATE_NORMAL), 0);
    EXPECT_EQ(button.GetIconTopMargin(STATE_NORMAL), 0);
    EXPECT_EQ(WidgetReportsOf(asserts, "mButtonIconInfo"), 3u);
    button.AddIconByPos(static_cast<const UImage*>(nullptr), 1, 1, 0, static_cast<UWidgetState>(19));
    EXPECT_EQ(WidgetReportsOf(asserts, "(0<=state_no) && (state_no <= STATE_MAX)"), 1u);
    // Nothing was stored: the records still do not exist.
    button.GetMaskColor(STATE_NORMAL);
    // The recorder adds up over the whole test: three reads before the rejected call and one after
    // it make four.
    EXPECT_EQ(WidgetReportsOf(asserts, "mButtonIconInfo"), 4u);
}

TEST(ButtonWithPtnTest, PatternColoursAndImagesPerState)
{
    // Installed before the button is made, so the expected colours do not depend on whichever
    // group was current; with no group at all they would be 0.
    ButtonScopedSysColours colours;
    UButtonWithPtn button(nullptr, 0, 0, 0, 80, 30);
    EXPECT_EQ(button.GetType(), 59);
    EXPECT_FALSE(button.IsUserDefinePtnColor());
    for (int s = 0; s < 18; ++s)
        EXPECT_EQ(button.GetPtnColorOf(static_cast<UWidgetState>(s)), s == STATE_DISABLE ? 0x909090u : 0x101010u) << s;
    // GetPtnColor takes the colour of the state the button is in now, so the same call gives
    // another colour once the button is disabled.
    EXPECT_EQ(button.GetPtnColor(), 0x101010u);
    button.SetUsable(false);
    EXPECT_EQ(button.GetPtnColor(), 0x909090u);
    button.SetPtnColor(STATE_MAX, 0x55);
    for (int s = 0; s < 18; ++s)
        EXPECT_EQ(button.GetPtnColorOf(static_cast<UWidgetState>(s)), 0x55u) << s;
    // 20 is out of range and changes nothing. The button is still disabled here, so the check
    // reads the 0x55 that STATE_MAX stored for that state.
    button.SetPtnColor(static_cast<UWidgetState>(20), 0x66);
    EXPECT_EQ(button.GetPtnColor(), 0x55u);

    EXPECT_EQ(button.GetPasteImgName(), nullptr);
    button.SetPtnName(STATE_MAX, "All");
    // Set after STATE_MAX, because the call for all states would otherwise replace this name as
    // well.
    button.SetPtnName(STATE_DISABLE, "Off");
    EXPECT_STREQ(button.GetPasteImgName(), "Off");
    button.SetPtnName(static_cast<UWidgetState>(19), "Ignored");
    EXPECT_STREQ(button.GetPasteImgName(), "Off");
    button.SetUsable(true);
    EXPECT_STREQ(button.GetPasteImgName(), "All");
    // The widget's own paste image does not show through.
    button.SetPasteImgName("Widget", STATE_MAX);
    EXPECT_STREQ(button.GetPasteImgName(), "All");
    button.EnableUserDefinePtnColor(true);
    EXPECT_TRUE(button.IsUserDefinePtnColor());
}

TEST(ButtonWithPtnTest, WithoutASystemColourGroupThePatternColoursAreZero)
{
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(nullptr);
    UButtonWithPtn button(nullptr, 0, 0, 0, 80, 30);
    EXPECT_EQ(button.GetPtnColorOf(STATE_NORMAL), 0u);
    EXPECT_EQ(button.GetPtnColorOf(STATE_DISABLE), 0u);
    // The checks above are EXPECT and not ASSERT, so a wrong colour does not leave the test early
    // and this restore is still reached.
    RudevUrudev::SetSysColorGroup(saved);
}
