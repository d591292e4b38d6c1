// The widget classes' type codes, the paint state names and rules, and the
// skin images kept per state.

#include "UButton.h"
#include "UButtonWithPtn.h"
#include "UCheckBox.h"
#include "UColorChangableWidget.h"
#include "UComboBoxLabel.h"
#include "UGroupBox.h"
#include "UHeadButton.h"
#include "ULabel.h"
#include "UMultiText.h"
#include "UPicture.h"
#include "UProgressCtrl.h"
#include "URadioButton.h"
#include "USlideBlock.h"
#include "USplitHLine.h"
#include "USplitVLine.h"
#include "UWidget.h"
#include "UWidgetPrivate.h"
#include "UWidgetState.h"
#include "RudevUrudev.h"

#include "ScopedAssertRecorder.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// A widget whose press the test sets.
class WidgetStatePressable : public UWidget
{
public:
    WidgetStatePressable() : UWidget(nullptr, 0, 0, 0, 40, 20) {}
    // Stands in for a real press: setting m_Pressed moves the widget in and out of STATE_SINK
    // without any mouse events.
    bool IsSink() override { return m_Pressed; }
    bool m_Pressed = false;
};
} // namespace

// The codes are written out as numbers so that renumbering a class fails here. The code also goes
// to the UI delegate as the type when a skin image is looked up, so a changed code reaches further
// than GetType.
TEST(WidgetTypeTest, EveryClassAnswersItsTypeCode)
{
    ScopedAssertRecorder asserts;
    UWidget root(nullptr, 0, 0, 0, 200, 200);
    struct Case
    {
        const char* name;
        int code;
        // A factory and not a finished object, so each widget is made inside the loop under its
        // own trace. The lambdas capture root by reference, so it has to outlive them.
        std::function<UGraphObject*()> make;
    } cases[] = {
        {"UWidget", 2, [&] { return new UWidget(&root, 0, 0, 0, 10, 10); }},
        {"UColorChangableWidget", 7, [&] { return new UColorChangableWidget(&root, 0, 0, 0, 10, 10); }},
        {"UButton", 8, [&] { return new UButton(&root, 0, 0, 0, 10, 10); }},
        {"UPicture", 16, [&] { return new UPicture(&root, 0, 0, 0, 10, 10); }},
        {"UProgressCtrl", 17, [&] { return new UProgressCtrl(&root, 0, 0, 0, 10, 10); }},
        {"USplitVLine", 18, [&] { return new USplitVLine(&root, 0, 0, 0, 10, 10); }},
        {"USplitHLine", 19, [&] { return new USplitHLine(&root, 0, 0, 0, 10, 10); }},
        {"ULabel", 24, [&] { return new ULabel(&root, 0, 0, 0, 10, 10); }},
        {"UMultiText", 26, [&] { return new UMultiText(&root, 0, 0, 0, 10, 10); }},
        {"UGroupBox", 29, [&] { return new UGroupBox(&root, 0, 0, 0, 10, 10); }},
        {"UCheckBox", 30, [&] { return new UCheckBox(&root, 0, 0, 0, 10, 10); }},
        {"URadioButton", 31, [&] { return new URadioButton(&root, 0, 0, 0, 10, 10); }},
        {"UButtonWithPtn", 59, [&] { return new UButtonWithPtn(&root, 0, 0, 0, 10, 10); }},
        {"UHeadButton", 60, [&] { return new UHeadButton(&root, 0, 0, 0, 10, 10); }},
        {"USlideBlock", 62, [&] { return new USlideBlock(&root, 0, 0, 0, 10, 10); }},
        {"UComboBoxLabel", 68, [&] { return new UComboBoxLabel(&root, 0, 0, 0, 10, 10); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made as a child of the root, which frees it.
        const UGraphObject* object = c.make();
        EXPECT_EQ(object->GetType(), c.code);
    }
    // The temporary lives until the end of the full expression, which is long enough for the name
    // to be compared.
    EXPECT_STREQ(URadioButton(nullptr, 0, 0, 0, 5, 5).GetClassName(), "URadioButton");
    EXPECT_STREQ(UGroupBox(nullptr, 0, 0, 0, 5, 5).GetClassName(), "UGroupBox");
    EXPECT_STREQ(UPicture(nullptr, 0, 0, 0, 5, 5).GetClassName(), "UPicture");
}

TEST(WidgetStateNameTest, EveryNameMapsToItsValueAndAnythingElseTo18)
{
    UWidget widget(nullptr, 0, 0, 0, 10, 10);
    // The index in this array is the expected value: "STATE_SINK" stands at 3 and has to map to 3
    // in both directions. A new state therefore belongs at the position of its value, and the 18s
    // in these tests change with it.
    const char* names[] = {
        "STATE_NORMAL",          "STATE_DISABLE",          "STATE_FLOAT",          "STATE_SINK",
        "STATE_ACTIVE",          "STATE_READONLY",         "STATE_REQUESTED",      "STATE_SELECTED",
        "STATE_NORMAL_SELECTED", "STATE_SINK_SELECTED",    "STATE_FLOAT_SELECTED", "STATE_DISABLE_SELECTED",
        "STATE_FOCUS_SELECTED",  "STATE_FOCUS_UNSELECTED", "STATE_EDIT",           "STATE_STORAGE_NORMAL",
        "STATE_STORAGE_DISABLE", "STATE_STORAGE_FLOAT",
    };
    for (int i = 0; i < 18; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(widget.GetWidgetState(UString(names[i])), i);
        EXPECT_STREQ(UWidget::GetWidgetStateName(i), names[i]);
    }
    // The match is exact: other case, a trailing space or a missing prefix all fail. "STATE_MAX"
    // gives 18 as well, so a caller cannot tell that name from an unknown one by the result.
    for (const char* unknown : {"STATE_MAX", "", "state_normal", "STATE_NORMAL ", "STATE_", "NORMAL"})
    {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(widget.GetWidgetState(UString(unknown)), 18);
    }
    // 18 is one past the last state and -1 one before the first. Both read as "STATE_MAX" and not
    // as null.
    EXPECT_STREQ(UWidget::GetWidgetStateName(18), "STATE_MAX");
    EXPECT_STREQ(UWidget::GetWidgetStateName(-1), "STATE_MAX");
    // The short names outside the class are the same values.
    EXPECT_EQ(STATE_STORAGE_FLOAT, UWidget::STATE_STORAGE_FLOAT);
    EXPECT_EQ(static_cast<int>(STATE_MAX), 18);
}

TEST(WidgetStateRuleTest, ThePaintStateFollowsDisabledPressMouseAndHighlight)
{
    // The cases spell out an order of precedence. Disabled beats everything: all four flags set
    // give STATE_DISABLE. Without it a press wins, so {false, true, true, true} gives STATE_SINK.
    // The mouse or the highlight alone is enough for STATE_FLOAT.
    struct Case
    {
        bool disabled, pressed, mouse, highlight;
        int expected;
    } cases[] = {
        {false, false, false, false, STATE_NORMAL}, {false, false, true, false, STATE_FLOAT},
        {false, false, false, true, STATE_FLOAT},   {false, true, true, true, STATE_SINK},
        {true, true, true, true, STATE_DISABLE},    {true, false, false, false, STATE_DISABLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.disabled << c.pressed << c.mouse << c.highlight);
        WidgetStatePressable widget;
        widget.SetUsable(!c.disabled);
        widget.m_Pressed = c.pressed;
        widget.SetHasMouse(c.mouse);
        widget.SetHeightLight(c.highlight);
        EXPECT_EQ(widget.GetWidgetState(), c.expected);
    }
}

TEST(WidgetStateRuleTest, StorageStatesNeedTheFlagAnAncestorAndTheReversedRunMode)
{
    // The first three cases meet all three conditions, and the disabled and mouse flags then
    // choose among the storage states in the usual order, so disabled with the mouse over it is
    // STATE_STORAGE_DISABLE. Each of the last three cases takes one condition away and falls back
    // to the ordinary state.
    struct Case
    {
        bool flag;
        long long ancestorAnswer;
        UPainter::UPaintRunMode mode;
        bool disabled, mouse;
        int expected;
    } cases[] = {
        {true, 1, UPainter::PaintRunMode_Reversed, false, false, STATE_STORAGE_NORMAL},
        {true, 1, UPainter::PaintRunMode_Reversed, false, true, STATE_STORAGE_FLOAT},
        {true, 1, UPainter::PaintRunMode_Reversed, true, true, STATE_STORAGE_DISABLE},
        {true, 1, UPainter::PaintRunMode_Normal, false, true, STATE_FLOAT},
        {true, 0, UPainter::PaintRunMode_Reversed, false, false, STATE_NORMAL},
        {false, 1, UPainter::PaintRunMode_Reversed, true, false, STATE_DISABLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flag << c.ancestorAnswer << c.mode << c.disabled << c.mouse);
        // The run mode is static in UPainter and so shared by all widgets. The guard puts the old
        // mode back at the end of each pass, so no case or later test inherits it.
        WidgetScopedRunMode mode(c.mode);
        WidgetAnsweringParent top;
        // Without an entry here the parent would hand the request on to UObject's own handling.
        top.m_Answers[REQ_REVERSE_COLOR_STORAGE] = c.ancestorAnswer;
        // The question passes through an intermediate widget whose own flag
        // is set by default.
        auto* middle = new UWidget(&top, 0, 0, 0, 50, 50);
        auto* widget = new UWidget(middle, 0, 0, 0, 10, 10);
        widget->SetNeedReverseColorStorage(c.flag);
        widget->SetUsable(!c.disabled);
        widget->SetHasMouse(c.mouse);
        EXPECT_EQ(widget->GetWidgetState(), c.expected);
        // This question leaves the run mode out. In the fourth case, with the normal mode, it is
        // true although the paint state is plain STATE_FLOAT.
        EXPECT_EQ(widget->NeedReverseColorStoreage(), c.flag && c.ancestorAnswer != 0);
    }
}

TEST(WidgetStateRuleTest, AWidgetWithoutTheFlagAnswersItsChildrenNo)
{
    WidgetScopedRunMode mode(UPainter::PaintRunMode_Reversed);
    WidgetAnsweringParent top;
    top.m_Answers[REQ_REVERSE_COLOR_STORAGE] = 1;
    auto* middle = new UWidget(&top, 0, 0, 0, 50, 50);
    // With its flag off the middle widget ends the question itself, so the willing answer at the
    // top is not reached.
    middle->SetNeedReverseColorStorage(false);
    auto* widget = new UWidget(middle, 0, 0, 0, 10, 10);
    EXPECT_FALSE(widget->NeedReverseColorStoreage());
    // Indexing a std::map with a key it lacks adds a zero, so a request that did not arrive reads
    // as 0.
    EXPECT_EQ(top.m_Asked[REQ_REVERSE_COLOR_STORAGE], 0);
    EXPECT_EQ(widget->GetWidgetState(), STATE_NORMAL);
}

TEST(WidgetDefaultsTest, ANewWidgetHasThePrivateRecordsDefaults)
{
    WidgetRepaintCounter<UWidget> widget(nullptr, 0, 5, 6, 40, 20);
    EXPECT_EQ(widget.GetWidgetState(), STATE_NORMAL);
    EXPECT_FALSE(widget.GetHasBorder());
    EXPECT_EQ(widget.GetBorderStyle(), 0);
    // The thickness starts at 1 although there is no border yet. SetBorderStyle with style 0 would
    // store 0 instead.
    EXPECT_EQ(widget.GetBorderThickness(), 1);
    EXPECT_EQ(widget.GetTextLeftMargin(), 3);
    EXPECT_EQ(widget.GetTextRightMargin(), 3);
    EXPECT_EQ(widget.GetTextVMargin(), 2);
    EXPECT_EQ(widget.GetTextHAlign(), Align_HCenter);
    EXPECT_EQ(widget.GetTextVAlign(), Align_VCenter);
    EXPECT_EQ(widget.GetCaptionShowMode(), 0);
    EXPECT_FALSE(widget.GetForcePaintBackGround());
    EXPECT_TRUE(widget.GetNeedReverseStorage());
    EXPECT_FALSE(widget.GetHeightLight());
    EXPECT_FALSE(widget.IsNeedHideLog());
    EXPECT_EQ(widget.GetTextFont(), RudevUrudev::GetSystemFont());
    EXPECT_EQ(widget.GetBuddyWidget(), nullptr);
    EXPECT_EQ(widget.GetLeadDisplayWidget(), nullptr);
    EXPECT_EQ(widget.GetCaptionCompleteState(), 0);
    EXPECT_STREQ(widget.GetCaption(), "");
    for (int state = 0; state < 18; ++state)
        EXPECT_EQ(widget.GetOwnPasteImgName(state), nullptr) << state;
    // A record made by hand, to read defaults for which the widget's getters are not used here. It
    // is separate from the state behind the getters above.
    UWidgetPrivate record(&widget);
    EXPECT_EQ(record.m_eTipLocation, Tip_AtCursor);
    EXPECT_EQ(record.m_nTipHeight, -1);
    EXPECT_EQ(record.m_nTipX, -1);
    EXPECT_TRUE(record.m_bCaptionShroudWidget);
    EXPECT_TRUE(record.m_bAutoCloseSoftKeyBoard);
    EXPECT_EQ(record.m_ePanDirectionLimit, Pan_Any);
    EXPECT_EQ(record.m_nNumericSoftKeyBoardLower, -1);
    EXPECT_TRUE(record.m_bNeedSyncWithBuddy);
    // The extent starts invalid, so the first request for the caption's size has to measure. Its
    // target is the widget that supplies the font for that.
    EXPECT_FALSE(record.m_CaptionDim.IsValid());
    EXPECT_EQ(record.m_CaptionDim.GetTarget(), &widget);
    // None of the getters repaints. A repaint from the base class's constructor would not show,
    // because virtual calls do not reach the counter's override until the base is built.
    EXPECT_EQ(widget.m_Repaints, 0);
}

TEST(WidgetPasteImageTest, AllStatesThenOneStateKeepsTheOthers)
{
    UWidget widget(nullptr, 0, 0, 0, 10, 10);
    // STATE_MAX as the state stores the name for all 18 states, while a real state changes its own
    // entry alone. The order matters: the call for all states has to come before the one for
    // STATE_SINK, whose "B" it would replace.
    widget.SetPasteImgName("A", STATE_MAX);
    widget.SetPasteImgName("B", STATE_SINK);
    for (int state = 0; state < 18; ++state)
        EXPECT_STREQ(widget.GetOwnPasteImgName(state), state == STATE_SINK ? "B" : "A") << state;
    // Null removes the name for this one state, and the others keep theirs.
    widget.SetPasteImgName(nullptr, STATE_FLOAT);
    EXPECT_EQ(widget.GetOwnPasteImgName(STATE_FLOAT), nullptr);
    EXPECT_STREQ(widget.GetOwnPasteImgName(STATE_NORMAL), "A");
    // The stored text is a copy of the caller's.
    char name[] = "Changing";
    widget.SetPasteImgName(name, STATE_ACTIVE);
    name[0] = 'X';
    EXPECT_STREQ(widget.GetOwnPasteImgName(STATE_ACTIVE), "Changing");
    ScopedAssertRecorder asserts;
    // 18 still means all states, so 19 is the first value outside the range. It is reported once
    // and the stored names stay as they were.
    widget.SetPasteImgName("C", static_cast<UWidgetState>(19));
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_STREQ(widget.GetOwnPasteImgName(STATE_NORMAL), "A");
}

TEST(WidgetPasteImageTest, TheCurrentStatesImageElseTheDelegatesElseNone)
{
    WidgetStatePressable widget;
    EXPECT_EQ(widget.GetPasteImgName(), nullptr);
    auto* delegate = new WidgetFixedDelegate(0, true, "FromSkin");
    widget.SetUserDefUIDelegate(delegate);
    widget.m_Pressed = true;
    EXPECT_STREQ(widget.GetPasteImgName(), "FromSkin");
    // The type is UWidget's code 2, as the test's subclass does not override GetType.
    EXPECT_EQ(delegate->m_LastType, 2);
    EXPECT_EQ(delegate->m_LastState, STATE_SINK);
    widget.SetPasteImgName("Pressed", STATE_SINK);
    EXPECT_STREQ(widget.GetPasteImgName(), "Pressed");
    // The widget falls back to STATE_NORMAL, which has no name of its own, so the delegate is
    // asked again although "Pressed" is still stored.
    widget.m_Pressed = false;
    EXPECT_STREQ(widget.GetPasteImgName(), "FromSkin");
    // The clip image name stands in front of the paste image.
    EXPECT_STREQ(widget.GetClipImgName(), "FromSkin");
    widget.SetClipImgName("Clip");
    EXPECT_STREQ(widget.GetClipImgName(), "Clip");
    // Null takes the clip name away and the lookup falls through to the paste image again.
    widget.SetClipImgName(nullptr);
    EXPECT_STREQ(widget.GetClipImgName(), "FromSkin");
}

TEST(WidgetBorderTest, StyleZeroDropsTheThicknessAndEqualCallsDoNotRepaint)
{
    // Whether there is a border depends on the style and not on the thickness: {2, 0} has a border
    // of thickness 0, while {0, 5} has none and stores 0.
    struct Case
    {
        int style, thickness;
        bool hasBorder;
        int storedThickness;
    } cases[] = {{0, 5, false, 0}, {3, 2, true, 2}, {1, 1, true, 1}, {2, 0, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.style << "/" << c.thickness);
        WidgetRepaintCounter<UWidget> widget(nullptr, 0, 0, 0, 10, 10);
        widget.SetBorderStyle(c.style, static_cast<unsigned char>(c.thickness));
        EXPECT_EQ(widget.GetHasBorder(), c.hasBorder);
        EXPECT_EQ(widget.GetBorderThickness(), c.storedThickness);
        EXPECT_EQ(widget.GetBorderStyle(), c.style);
        const int after = widget.m_Repaints;
        // Even {0, 5} repaints once: the style is 0 already, but the thickness goes from its
        // default of 1 to 0.
        EXPECT_EQ(after, 1);
        // For style 0 this passes 5 again while 0 is stored, and it still counts as no change.
        widget.SetBorderStyle(c.style, static_cast<unsigned char>(c.thickness));
        EXPECT_EQ(widget.m_Repaints, after);
    }
}

TEST(WidgetLogCaptionTest, TheHiddenLogShowsStarsButAButtonShowsItsCaption)
{
    UWidget widget(nullptr, 0, 0, 0, 10, 10);
    widget.SetCaption("Secret");
    EXPECT_EQ(widget.GetLogCaption(), "Secret");
    // The flag affects the text for the log, which gets one star for each character: six for
    // "Secret".
    widget.SetNeedHideLog(true);
    EXPECT_EQ(widget.GetLogCaption(), "******");
    UButton button(nullptr, 0, 0, 0, 10, 10);
    button.SetCaption("OK");
    // A button ignores the flag, so its caption appears in the log as it is.
    button.SetNeedHideLog(true);
    EXPECT_EQ(button.GetLogCaption(), "OK");
}
