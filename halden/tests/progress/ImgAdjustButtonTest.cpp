// The image-adjust button: the half a tap lands on steps the parameter
// down or up; open-list parameters also open the drag pop-up, which stays
// 5 seconds after the last tap and closes at a touch elsewhere; the value
// text offset of the 3D/4D style; the drag pop-up's slider over the
// parameter's range; and the on/off switch's pictures.

#include "UFractionProgressOnOffButton.h"
#include "UTPSliderDragWidget.h"
#include "UTPSliderDragWidgetTimer.h"
#include "UTPSlier.h"
#include "UTouchImgAdjustButton.h"

#include "FakeParamOwner.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"
#include "ValueShowingPage.h"
#include "WidgetMessages.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UFontDescriptor.h"
#include "UMessage.h"
#include "UString.h"
#include "UTopmostLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// SetUp registers kAdjFunc under this owner id and message pair, and the FakeParamOwner is built
// on the same three values, so a change on one side has to be made on the other.
constexpr int kAdjFunc = 7521;
constexpr int kAdjOwnerId = 0x1001521;
constexpr int kAdjIn = 0x2521;
constexpr int kAdjOut = 0x2522;
constexpr short kAdjX = 20, kAdjY = 140, kAdjW = 146, kAdjH = 76;

// Opens the widget-property entry to the test.
class OpenAdjustButton : public UTouchImgAdjustButton
{
public:
    using UTouchImgAdjustButton::UTouchImgAdjustButton;
    using UTouchImgAdjustButton::SetWidgetProperty;
};

// Each test gets one button bound to a fake owner. Input goes in as taps, owner notices or
// published touches. Results come back through the button's getters and through the UI event
// queue, which Steps reads.
class ImgAdjustButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        // The base scene goes up first and comes down last in TearDown, so the page, which hangs
        // in TouchAppLayer(), lives wholly inside it.
        TouchPadScene::SetUp();
        topmost = std::make_unique<UTopmostLayer>();
        topmost->Show();
        functions.UseStaticTable();
        functions.AddOwned(kAdjFunc, ScopedMenuFuncLibrary::ParamFunc, "Gain", kAdjOwnerId, kAdjIn, kAdjOut);
        owner = std::make_unique<FakeParamOwner>(kAdjOwnerId, kAdjIn, kAdjOut);
        // The value feeds the shown text ("v3") while the current position feeds the slider (4).
        // Keeping them different lets DragPopUpFollowsTheParameter notice if the two were swapped.
        owner->m_Value = 3;
        owner->m_Total = 10;
        owner->m_Current = 4;
        page = new ValueShowingPage(TouchAppLayer(), 0, 0, 0, 400, 300);
        page->Show();
        button = new OpenAdjustButton(page, 0, kAdjX, kAdjY, kAdjW, kAdjH);
        button->SetFuncId(kAdjFunc);
        button->SetParamToStr(&format);
        button->Show();
        // InitParam comes after the function id and the formatter are set, because it binds the
        // button and builds the first text from them.
        button->InitParam();
        // Drains whatever the set-up queued, so that Steps reports just what the test itself
        // causes.
        touchtest::TakeUi1Events();
    }
    void TearDown() override
    {
        // The page goes first, while the owner its button is bound to still exists. The button was
        // made with the page as parent and is not deleted on its own.
        delete page;
        page = nullptr;
        owner.reset();
        topmost.reset();
        // The queue outlives the fixture, so leftovers are removed here rather than being seen by
        // the next test.
        touchtest::TakeUi1Events();
        TouchPadScene::TearDown();
    }
    void OpenList() { button->SetWidgetProperty(UString("is_open_list"), UString("yes")); }
    // A press and release at x, y within the button.
    void Tap(int x, int y)
    {
        UCursor* cursor = button->GetCursor();
        ASSERT_NE(cursor, nullptr);
        // The cursor is placed at the button's origin plus x, y, while the two mouse messages
        // carry x, y alone. Both must describe the same point, or the button would see a touch in
        // one place and a cursor in another.
        const UPoint at = *button->GetPosi();
        cursor->SetPosi(static_cast<short>(at.GetX() + x), static_cast<short>(at.GetY() + y));
        UMessage down = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, static_cast<short>(x), static_cast<short>(y));
        button->MouseLBDown(&down);
        UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, static_cast<short>(x), static_cast<short>(y));
        button->MouseLBUp(&up);
    }
    // Ten ticks of 100000 make a second: Seconds(4.9) runs 49 ticks and Seconds(0.2) runs 2.
    // Adding 0.5 before the cast rounds, so a product slightly below a whole number does not lose
    // a tick.
    void Seconds(double s) { Ticks(static_cast<int>(s * 10 + 0.5), 100000); }
    // Empties the queue as it reads: a second call without new input returns nothing. Events of
    // other functions or with a value other than 4 are dropped, not kept for later.
    std::vector<long long> Steps()
    {
        std::vector<long long> steps;
        for (const UStandardUi& ui : touchtest::TakeUi1Events())
        {
            if (ui.funcId == kAdjFunc && ui.value == 4)
                steps.push_back(ui.amount);
        }
        return steps;
    }

    std::unique_ptr<UTopmostLayer> topmost;
    ScopedMenuFuncLibrary functions;
    // The button holds a pointer to this formatter, so it is a fixture member: it is destroyed
    // only after TearDown has deleted the page.
    MenuTestParamToStr format{"v"};
    std::unique_ptr<FakeParamOwner> owner;
    UWidget* page = nullptr;
    OpenAdjustButton* button = nullptr;
};
} // namespace

TEST_F(ImgAdjustButtonTest, KindAndDefaults)
{
    EXPECT_EQ(button->GetType(), 258);
    EXPECT_STREQ(button->GetWidgetType().CStr(), "UTouchImgAdjustButton");
    EXPECT_TRUE(button->CanBeEdit());
    EXPECT_FALSE(button->IsOpenList());
    // The test never sets a subscribe id. It comes from the function entry that SetUp registered.
    EXPECT_EQ(button->GetSubscribeId(), kAdjOwnerId);
    button->SetWidgetProperty(UString("is_open_list"), UString("Yes"));
    EXPECT_FALSE(button->IsOpenList()) << "only the exact yes";
    OpenList();
    EXPECT_TRUE(button->IsOpenList());
    button->SetIndicatorCaption("Gain");
    EXPECT_EQ(button->GetIndicatorCaption(), "Gain");

    // An unknown function leaves the button unbound.
    OpenAdjustButton unbound(page, 0, 0, 0, 50, 50);
    // The local button is destroyed when the test body ends, before TearDown deletes the page it
    // was parented to.
    unbound.SetFuncId(kAdjFunc + 1);
    unbound.InitParam();
    EXPECT_EQ(unbound.GetSubscribeId(), 0);
}

TEST_F(ImgAdjustButtonTest, TheTappedHalfStepsDownOrUp)
{
    struct Case
    {
        int x;
        std::vector<long long> steps;
    };
    // With a width of 146 the split is at 73: x 0 to 72 steps down, 73 to 145 steps up. The rows
    // take both outer edges and the two pixels next to the split.
    const Case cases[] = {
        {0, {-1}}, {kAdjW / 2 - 1, {-1}}, {kAdjW / 2, {1}}, {kAdjW - 1, {1}},
    };
    for (const Case& c : cases)
    {
        Tap(c.x, kAdjH / 2);
        // Reading the steps in each round also clears them, so the next row sees its own tap
        // alone.
        EXPECT_EQ(Steps(), c.steps) << "x " << c.x;
    }
    EXPECT_EQ(button->GetPopSlider(), nullptr) << "not an open list";

    // A release without a press posts nothing.
    UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 5, 5);
    button->MouseLBUp(&up);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(ImgAdjustButtonTest, PopUpStaysFiveSecondsAfterTheLastTap)
{
    OpenList();
    Tap(10, 10);
    UTPSliderDragWidget* popUp = button->GetPopSlider();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->IsVisible());
    EXPECT_EQ(Steps(), (std::vector<long long>{-1})) << "the opening tap steps as well";
    UPoint at;
    popUp->GetRelativePosi(at);
    // The pop-up opens 10 left of and 131 above the button. For a button at 20, 140 that is 10, 9,
    // and its lower edge at 9 + 106 = 115 stays above the button's top at 140.
    EXPECT_EQ(at.GetX(), kAdjX - 10);
    EXPECT_EQ(at.GetY(), kAdjY - 131);
    EXPECT_EQ(popUp->GetWidth(), 369);
    EXPECT_EQ(popUp->GetHeight(), 106);

    Seconds(4);
    // x 141 is in the right half, so this tap steps up, and it comes 4 s after the opening one.
    Tap(kAdjW - 5, 10);
    EXPECT_EQ(button->GetPopSlider(), popUp) << "a tap while open keeps the same pop-up";
    EXPECT_EQ(Steps(), (std::vector<long long>{1}));
    // Now 8.9 s after the opening tap but 4.9 s after the second. Had the second tap not restarted
    // the count, the pop-up would have closed at 5 s.
    Seconds(4.9);
    EXPECT_NE(button->GetPopSlider(), nullptr) << "5 s count from the second tap";
    Seconds(0.2);
    EXPECT_EQ(button->GetPopSlider(), nullptr);
}

TEST_F(ImgAdjustButtonTest, NoPopUpForASingleValueOrAClosedList)
{
    // The total changes after InitParam and without a notice, so the button must pick it up later
    // than its set-up for the tap to find a single value.
    owner->m_Total = 1;
    OpenList();
    Tap(10, 10);
    EXPECT_EQ(button->GetPopSlider(), nullptr);
    // Back to ten values, which leaves the closed list as the sole reason for the refusal below.
    owner->m_Total = 10;
    OpenAdjustButton closed(page, 0, 0, 0, 50, 50);
    closed.SetFuncId(kAdjFunc);
    closed.InitParam();
    // Calls the opening directly instead of tapping, so the check for an open list has to sit in
    // OpenPopSlider and not just in the tap path.
    closed.OpenPopSlider();
    EXPECT_EQ(closed.GetPopSlider(), nullptr);
}

TEST_F(ImgAdjustButtonTest, ATouchElsewhereClosesThePopUp)
{
    OpenList();
    Tap(10, 10);
    UTPSliderDragWidget* popUp = button->GetPopSlider();
    ASSERT_NE(popUp, nullptr);

    // Touches on the pop-up's slider and on the button itself keep it.
    popUp->GetSlider()->PublishMessage(UFuncTouchPadButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_EQ(button->GetPopSlider(), popUp);
    button->PublishMessage(UFuncTouchPadButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_EQ(button->GetPopSlider(), popUp);

    UWidget other(page, 0, 300, 10, 40, 40);
    other.PublishMessage(UFuncTouchPadButton::PUB_MOUSE_TAKEN, 0, 0);
    EXPECT_EQ(button->GetPopSlider(), nullptr);

    // Moving the button closes it too.
    Tap(10, 10);
    // Without an open pop-up here, the null check after the move would pass for the wrong reason.
    ASSERT_NE(button->GetPopSlider(), nullptr);
    button->MoveBy(UPoint(1, 0));
    EXPECT_EQ(button->GetPopSlider(), nullptr);
}

TEST_F(ImgAdjustButtonTest, DragPopUpFollowsTheParameter)
{
    OpenList();
    Tap(10, 10);
    UTPSliderDragWidget* popUp = button->GetPopSlider();
    ASSERT_NE(popUp, nullptr);
    UTPSlier* slider = popUp->GetSlider();
    ASSERT_NE(slider, nullptr);
    // The slider counts from zero in steps of 1, so ten values run from 0 to 9.
    EXPECT_EQ(slider->GetValueMax(), 9) << "total 10";
    EXPECT_EQ(slider->GetValueMin(), 0);
    EXPECT_EQ(slider->GetStep(), 1);
    // The position is the owner's current value, 4, whereas the caption is the formatted parameter
    // value, 3.
    EXPECT_EQ(slider->GetCurrentValue(), 4);
    EXPECT_EQ(popUp->GetSliderCaption(), "v3");
    EXPECT_EQ(popUp->GetParamStr(), nullptr);
    EXPECT_STREQ(popUp->GetPasteImgName(), "Touchpanel_Window_Background");
    UPoint at;
    slider->GetRelativePosi(at);
    // The 340 by 76 slider is centred in the 369 by 106 pop-up: 29 / 2 gives 14 and 30 / 2 gives
    // 15.
    EXPECT_EQ(at.GetX(), (369 - 340) / 2);
    EXPECT_EQ(at.GetY(), (106 - 76) / 2);
    ASSERT_NE(popUp->GetTriangle(), nullptr);
    EXPECT_TRUE(popUp->GetTriangle()->IsVisible());
    // Throws away the step of the opening tap, so that the later check finds the slider's step
    // alone.
    Steps();

    // The owner's change moves the slider and the caption.
    owner->m_Current = 7;
    owner->PublishValue(8);
    EXPECT_EQ(slider->GetCurrentValue(), 7);
    EXPECT_EQ(popUp->GetSliderCaption(), "v8");
    EXPECT_STREQ(button->GetParamStr(), "v8");

    // The slider's change posts a step of that size; no change posts none.
    UChildMessage change{};
    change.Message = UTPSlier::REQ_VALUE_CHANGED;
    // LParam is the signed distance the slider moved, not its new position, and it is posted as
    // the step amount unchanged.
    change.LParam = -3;
    popUp->HandleChildRequest(&change);
    change.LParam = 0;
    popUp->HandleChildRequest(&change);
    EXPECT_EQ(Steps(), (std::vector<long long>{-3}));

    // The percentage changes silently. The mail below is what makes the pop-up fetch it.
    owner->m_Percentage = 55;
    UChildMessage mail{};
    mail.Message = UTPSliderDragWidget::MAIL_PERCENTAGE;
    popUp->HandleChildMessage(&mail);
    EXPECT_EQ(popUp->GetLastPercentage(), 55);

    popUp->Hide();
    EXPECT_FALSE(popUp->GetTriangle()->IsVisible());
}

TEST_F(ImgAdjustButtonTest, ValueTextOffsetByStyle)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &font));
    button->SetTextFont(&font);
    ScopedLayoutKeys keys;
    // The offsets are set after the button was built, so it has to look them up later than its
    // construction.
    keys.Set("UTouchImgAdjustButton_Param_offset", "6");
    keys.Set("UTouchImgAdjustButtonFor3D4D_Param_offset", "17");
    ASSERT_NE(button->GetParamStr(), nullptr);
    const auto dim = button->GetTextFont()->GetStringDim(button->GetParamStr());
    // The text is centred across and placed up from the lower edge: 76 less the text height less
    // 6. The 3D/4D style uses its own key, 17, and so puts the text 11 higher.
    EXPECT_EQ(button->GetParamStrPosi().GetY(), kAdjH - dim.height - 6);
    EXPECT_EQ(button->GetParamStrPosi().GetX(), (kAdjW - dim.width) / 2);
    button->SetAppUiStyle("3D/4D");
    EXPECT_EQ(button->GetParamStrPosi().GetY(), kAdjH - dim.height - 17);
}

TEST_F(ImgAdjustButtonTest, TimerWithoutAButtonIsReported)
{
    ScopedAssertRecorder asserts;
    // The recorder is in place before the timer is made, since the constructor itself reports the
    // null button.
    UTPSliderDragWidgetTimer timer(nullptr);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "mPopUp");
    // Nothing is checked afterwards: the call has to return although there is no button to act on.
    timer.Response();
}

TEST_F(ImgAdjustButtonTest, OnOffSwitchPictures)
{
    UFractionProgressOnOffButton onOff(page, 0, 0, 0, 40, 40);
    EXPECT_FALSE(onOff.IsOn());
    struct Case
    {
        bool on;
        const char* normal;
        const char* invalid;
    };
    const Case cases[] = {
        {true, "TouchPanel_ProgressButton_On_Normal", "TouchPanel_ProgressButton_On_Invalid"},
        {false, "TouchPanel_ProgressButton_Off_Normal", "TouchPanel_ProgressButton_Off_Invalid"},
    };
    for (const Case& c : cases)
    {
        onOff.SetOn(c.on);
        EXPECT_EQ(onOff.IsOn(), c.on);
        EXPECT_STREQ(onOff.GetClipImgName(), "TouchPanel_ProgressButton_On_Normal") << "the clip image stays";
        // State 1 is the one with the invalid picture. The other states tested share the normal
        // one, and SetOn picks between the on and off pair.
        for (int state : {0, 2, 3, 4})
            EXPECT_STREQ(onOff.GetOwnPasteImgName(state), c.normal) << state;
        EXPECT_STREQ(onOff.GetOwnPasteImgName(1), c.invalid);
    }
}
