// The progress widgets: the side buttons step the parameter as UI events
// unless the press pushes against an end, where the bar blinks instead; the
// look follows the percentage, the record's total and the held button; the
// highlight after a press ends by itself; the fraction widget's value and
// sub parameter texts (the on/off switch made once, "On" turning it on);
// the parameter widget's formatter in its unit; the child geometry and the
// 3D/4D image set.

#include "UFractionProgressOnOffButton.h"
#include "UFractionProgressTouchPadUnit.h"
#include "UFractionProgressTouchPadWidget.h"
#include "UParamProgressTouchPadUnit.h"
#include "UParamProgressTouchPadWidget.h"
#include "UProgressTouchPadWidget.h"
#include "USingleSideTouchPadButton.h"
#include "UTouchPadFractionProgressBar.h"
#include "UVolumeFractionProgressTouchPadWidget.h"

#include "FakeParamOwner.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"
#include "ValueShowingPage.h"
#include "WidgetMessages.h"

#include "UChildMessage.h"
#include "UCurProgressParam.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UUiQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The main and the sub parameter each have their own function, owner and message pair, so an event
// or a notice can be traced to one of them.
constexpr int kWidgetFunc = 721, kSubFunc = 722;
constexpr int kWidgetOwnerId = 0x1001470, kWidgetIn = 0x2631, kWidgetOut = 0x2632;
constexpr int kSubOwnerId = 0x1001471, kSubIn = 0x2633, kSubOut = 0x2634;
constexpr int kW = 600, kH = 134;
constexpr int kHighlight = 200;

// Counts the texts it hands out, so that a test sees each one freed.
class CountingFormatter : public UParamToStr
{
public:
    // With a counter given, it holds the number of living formatters: up here, down in the
    // destructor. Null switches the counting off, as for the fixture's own formatter.
    explicit CountingFormatter(std::string prefix, int* alive = nullptr) : m_Prefix(std::move(prefix)), m_pAlive(alive)
    {
        if (m_pAlive != nullptr)
            ++*m_pAlive;
    }
    ~CountingFormatter() override
    {
        if (m_pAlive != nullptr)
            --*m_pAlive;
    }
    bool IsIntParam() const override { return true; }
    // Hands out a new array on every call and keeps no pointer to it, so the receiver owns the
    // text and has to free it with delete[].
    char* Execute(long long value) const override
    {
        ++calls;
        const std::string text = m_Prefix + std::to_string(value);
        char* out = new char[text.size() + 1];
        std::memcpy(out, text.c_str(), text.size() + 1);
        return out;
    }
    // Mutable because Execute is const and still has to count.
    mutable int calls = 0;

private:
    std::string m_Prefix;
    int* m_pAlive;
};

// "On" for a value other than 0, "Off" for 0.
class OnOffFormatter : public UParamToStr
{
public:
    // Follows the same ownership rule: a new array per call, with one extra byte for the
    // terminator.
    char* Execute(long long value) const override
    {
        const char* text = value != 0 ? "On" : "Off";
        char* out = new char[std::strlen(text) + 1];
        std::strcpy(out, text);
        return out;
    }
};

// Counts the requests of the progress protocol that reach it.
class IdRecorderLike : public UObject
{
public:
    // Takes the id under which a widget would look for its owner, so requests sent to that id
    // arrive here.
    explicit IdRecorderLike(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        // The request code is in the low byte of WParam. The mask lets a request count whatever
        // the higher bits carry.
        if ((msg->WParam & 0xFF) == UProgressTouchPadWidget::kCodeProgress ||
            (msg->WParam & 0xFF) == UProgressTouchPadWidget::kCodePercentage)
            ++requests;
        UObject::HandleSyncMessage(msg);
    }
    int requests = 0;
};

// Opens the edit-mode switch to the test.
class OpenFraction : public UFractionProgressTouchPadWidget
{
public:
    using UFractionProgressTouchPadWidget::UFractionProgressTouchPadWidget;
    using UTouchPadButton::SetInEditMode;
};

// Tests drive a widget from three sides: mails of its side buttons, notices of the fake owners and
// ticks. The fake owners do not carry out the posted steps, so value and percentage stay as a test
// sets them.
class ProgressWidgetTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // The keys are in place before a test makes its widget, so they hold whether a widget
        // reads them when built or later.
        keys.Set("MULTIBUTTON_HEIGHTLIGHT_TIME", std::to_string(kHighlight).c_str());
        keys.Set("UFractionProgressOnOffButton_Y", "40");
        keys.Set("UFractionProgressOnOffButton_WIDTH", "80");
        keys.Set("UFractionProgressOnOffButton_HEIGHT", "30");
        functions.UseStaticTable();
        functions.AddOwned(kWidgetFunc, ScopedMenuFuncLibrary::ParamFunc, "Frame", kWidgetOwnerId, kWidgetIn, kWidgetOut);
        functions.AddOwned(kSubFunc, ScopedMenuFuncLibrary::ParamFunc, "Loop", kSubOwnerId, kSubIn, kSubOut);
        owner = std::make_unique<FakeParamOwner>(kWidgetOwnerId, kWidgetIn, kWidgetOut);
        // At 40 percent and 4 of 10 the parameter is clear of both ends, so a test that wants an
        // end sets it explicitly.
        owner->m_Value = 4;
        owner->m_Current = 4;
        owner->m_Total = 10;
        owner->m_Percentage = 40;
        subOwner = std::make_unique<FakeParamOwner>(kSubOwnerId, kSubIn, kSubOut);
        page = new ValueShowingPage(TouchAppLayer(), 0, 0, 0, kW + 20, 300);
        page->Show();
    }
    void TearDown() override
    {
        // Deletes the widgets while both owners still exist, then the owners, then what is left in
        // the event queue.
        delete page;
        page = nullptr;
        subOwner.reset();
        owner.reset();
        touchtest::TakeUi1Events();
        TouchPadScene::TearDown();
    }
    // The formatter's ownership differs by widget: UParamProgressTouchPadWidget frees the one it
    // is given, so it needs a new one, while the fraction widgets leave it alone and can share the
    // fixture's member. The page owns the widget, though a test may delete it earlier.
    template <class W> W* Make(UParamToStr* formatter, int height = kH)
    {
        auto* widget = new W(page, 10, 0, kW, height, 0);
        widget->SetFuncId(kWidgetFunc);
        widget->SetParamToStr(formatter);
        widget->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        widget->Show();
        widget->InitParam();
        return widget;
    }
    // A mail of a side button, delivered as the message loop would.
    static void Side(UProgressTouchPadWidget* widget, bool left, int mouseMsg)
    {
        USingleSideTouchPadButton* button = left ? widget->GetLeftButton() : widget->GetRightButton();
        // The mail is only queued. The empty message that follows gives the widget the occasion to
        // fetch and handle it, so its effects are there when Side returns.
        button->MailToParent(UProgressTouchPadWidget::MAIL_MOUSE, 0, mouseMsg);
        UMessage idle{};
        widget->HandleMessage(&idle);
    }
    static void Press(UProgressTouchPadWidget* w, bool left) { Side(w, left, UProgressTouchPadWidget::MSG_LB_DOWN); }
    static void Release(UProgressTouchPadWidget* w, bool left) { Side(w, left, UProgressTouchPadWidget::MSG_LB_UP); }
    void Tick(int units) { ticker.PublishMessage(UProgressTouchPadWidget::MSG_TIME_TICK, 0, units); }
    // The steps posted for the widget's function.
    static std::vector<long long> Steps()
    {
        std::vector<long long> out;
        // Reading drains the queue, including events of other functions, which are dropped.
        for (const UStandardUi& ui : touchtest::TakeUi1Events())
            if (ui.funcId == kWidgetFunc && ui.value == UProgressTouchPadWidget::kUiStep)
                out.push_back(ui.amount);
        return out;
    }

    ScopedMenuFuncLibrary functions;
    CountingFormatter format{"f"};
    std::unique_ptr<FakeParamOwner> owner;
    std::unique_ptr<FakeParamOwner> subOwner;
    UObject ticker{nullptr, 0};
    UWidget* page = nullptr;
};
} // namespace

TEST_F(ProgressWidgetTest, TotalOfOneShowsDisabledWithBothSidesOff)
{
    // One value leaves nothing to step to, so neither side button may be usable, although the
    // percentage of 40 is at neither end.
    owner->m_Total = 1;
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    EXPECT_EQ(widget->GetType(), 211);
    EXPECT_EQ(widget->GetProgressRecord()->GetTotal(), 1);
    EXPECT_EQ(widget->GetCurrentState(), Disable_state);
    EXPECT_TRUE(widget->GetLeftButton()->IsDisabled());
    EXPECT_TRUE(widget->GetRightButton()->IsDisabled());
    EXPECT_STREQ(widget->GetPasteImgName(), "TouchPanel_ProgressButton_Invalid");
    // And so it stays through a change.
    owner->PublishValue(5);
    EXPECT_EQ(widget->GetCurrentState(), Disable_state);
    EXPECT_TRUE(widget->GetRightButton()->IsDisabled());
}

TEST_F(ProgressWidgetTest, PressesStepAndTheLookFollowsTheHeldButton)
{
    // OpenFraction rather than the plain widget, because the last part switches edit mode.
    auto* widget = Make<OpenFraction>(&format);
    touchtest::TakeUi1Events();
    ASSERT_NE(widget->GetProgressBar(), nullptr);

    Press(widget, true);
    EXPECT_EQ(Steps(), std::vector<long long>{-1});
    // The state is read while the button is still held. It must agree in the widget, its bar and
    // its picture.
    EXPECT_EQ(widget->GetCurrentState(), Left_Press_state);
    EXPECT_EQ(widget->GetProgressBar()->GetState(), Left_Press_state);
    EXPECT_STREQ(widget->GetPasteImgName(), "TouchPanel_ProgressButton_Normal_LeftPress");
    Release(widget, true);
    EXPECT_FALSE(widget->IsPressed());
    EXPECT_EQ(widget->GetCurrentState(), Normal_state);

    Press(widget, false);
    EXPECT_EQ(Steps(), std::vector<long long>{1});
    EXPECT_EQ(widget->GetCurrentState(), Right_Press_state);
    Release(widget, false);

    // Held right at the minimum, and held left at the maximum.
    owner->m_Percentage = 0;
    Press(widget, false);
    EXPECT_EQ(widget->GetCurrentState(), LeftDisable_Right_Press_state);
    EXPECT_TRUE(widget->GetLeftButton()->IsDisabled());
    EXPECT_FALSE(widget->GetRightButton()->IsDisabled());
    Release(widget, false);
    owner->m_Percentage = 100;
    Press(widget, true);
    EXPECT_EQ(widget->GetCurrentState(), RightDisable_Left_Press_state);
    EXPECT_FALSE(widget->GetLeftButton()->IsDisabled());
    EXPECT_TRUE(widget->GetRightButton()->IsDisabled());
    Release(widget, true);
    // After the release the press part of the state goes, but the full right end stays disabled
    // because the percentage is still 100.
    EXPECT_EQ(widget->GetCurrentState(), RightDisable_state);

    // In edit mode nothing is posted.
    owner->m_Percentage = 50;
    touchtest::TakeUi1Events();
    widget->SetInEditMode(true);
    Press(widget, true);
    EXPECT_TRUE(Steps().empty());
    widget->SetInEditMode(false);
    // The same press with edit mode off posts again, which pins the silence before it on edit
    // mode.
    Press(widget, true);
    EXPECT_EQ(Steps(), std::vector<long long>{-1});
}

TEST_F(ProgressWidgetTest, LeftPressAtZeroPostsNothingAndTheSecondBlinks)
{
    // Set before Make, so the widget already stores 0 and the very first press finds itself
    // pushing against a known end.
    owner->m_Percentage = 0;
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    touchtest::TakeUi1Events();
    UTouchPadProgressBar* bar = widget->GetProgressBar();
    ASSERT_NE(bar, nullptr);

    // The stored percentage (set up at 0) was already 0: the bar blinks.
    Press(widget, true);
    Release(widget, true);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(widget->GetCurrentState(), LeftDisable_state);
    EXPECT_TRUE(bar->IsBlink());
    EXPECT_EQ(bar->GetState(), LeftDisable_state);
    // A phase changes once more than 50 units have gathered: 50 is too few, and the next unit
    // makes 51.
    Tick(50);
    EXPECT_EQ(bar->GetState(), LeftDisable_state) << "50 is not more than 50";
    Tick(1);
    EXPECT_EQ(bar->GetState(), LeftDisable_Left_Press_state);
    Tick(51);
    EXPECT_EQ(bar->GetState(), LeftDisable_state);
    // The third change ends the blink on the resting picture. By now 50 + 1 + 51 + 51 = 153 units
    // have passed, less than the highlight time of 200, so the blink has ended by itself and was
    // not cut off.
    Tick(51);
    EXPECT_EQ(bar->GetState(), LeftDisable_state);
    EXPECT_FALSE(bar->IsBlink());
    EXPECT_TRUE(Steps().empty());
}

TEST_F(ProgressWidgetTest, FirstPressAtAnEndOnlyDisablesThatSide)
{
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    touchtest::TakeUi1Events();
    // The parameter reached 0 since the last look: no blink yet, no step.
    owner->m_Percentage = 0;
    Press(widget, true);
    EXPECT_TRUE(Steps().empty());
    EXPECT_FALSE(widget->GetProgressBar()->IsBlink());
    EXPECT_TRUE(widget->GetLeftButton()->IsDisabled());
    Release(widget, true);
    Press(widget, true);
    EXPECT_TRUE(widget->GetProgressBar()->IsBlink());
}

TEST_F(ProgressWidgetTest, RightAtFullDependsOnTheRecordTotal)
{
    struct Row
    {
        int total;
        std::vector<long long> steps;
        ProgressTouchPadWidgetState state;
    };
    // A total of 0 has no right end: the press is still posted (the owner
    // clamps).
    const Row rows[] = {{0, {1}, Right_Press_state}, {10, {}, RightDisable_state}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.total);
        // Total and percentage are set before Make, so the widget starts at 100 percent and the
        // first press can already blink.
        owner->m_Total = row.total;
        owner->m_Percentage = 100;
        auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
        touchtest::TakeUi1Events();
        Press(widget, false);
        EXPECT_EQ(Steps(), row.steps);
        // Read while the button is held: with a total of 10 the press against the end shows as a
        // disabled side, not as a press.
        EXPECT_EQ(widget->GetCurrentState(), row.state);
        EXPECT_EQ(widget->GetProgressBar()->IsBlink(), row.total != 0);
        Release(widget, false);
        // Deleted in each round, so the next row's notices and ticks reach one widget alone.
        delete widget;
    }
}

TEST_F(ProgressWidgetTest, HighlightEndsByItselfAndStopsTheBlink)
{
    owner->m_Percentage = 0;
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    Press(widget, true);
    Release(widget, true);
    ASSERT_TRUE(widget->IsHighlighted());
    ASSERT_TRUE(widget->GetProgressBar()->IsBlink());
    // A press restarts the count.
    Tick(30);
    Press(widget, true);
    Release(widget, true);
    // Clears the requests made by set-up and presses, so the check below sees exactly those of one
    // tick.
    owner->TakeCodes();
    Tick(kHighlight - 30);
    EXPECT_TRUE(widget->IsHighlighted());
    // Each tick asks for the percentage again.
    EXPECT_EQ(owner->TakeCodes(), std::vector<int>{FakeParamOwner::CodePercentage});
    // 170 + 29 = 199 since the second press, one short of the limit. The next unit reaches 200,
    // and reaching it is enough.
    Tick(29);
    EXPECT_TRUE(widget->IsHighlighted());
    Tick(1);
    EXPECT_FALSE(widget->IsHighlighted());
    EXPECT_FALSE(widget->GetProgressBar()->IsBlink());
    // The bar goes back to the plain normal state although the percentage is still 0.
    EXPECT_EQ(widget->GetProgressBar()->GetState(), Normal_state);
    // Clears the request of the last highlighted tick, so that an empty list proves the widget has
    // stopped listening to ticks.
    owner->TakeCodes();
    Tick(10);
    EXPECT_TRUE(owner->TakeCodes().empty()) << "no longer on the tick";
}

TEST_F(ProgressWidgetTest, ValueChangesFollowTheParameter)
{
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    EXPECT_STREQ(widget->GetParamStr(), "f4");
    // The qualified call reads the caption kept by UWidget, so a version further down the
    // hierarchy cannot answer instead.
    EXPECT_STREQ(widget->GetProgressUnit()->UWidget::GetCaption(), "f4");
    EXPECT_EQ(widget->GetLastCurrentValue(), 4);
    auto* bar = dynamic_cast<UTouchPadFractionProgressBar*>(widget->GetProgressBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetPercentage(), 40);
    EXPECT_EQ(widget->GetCurrentState(), Normal_state);

    // 100 percent rests at the right end whatever the record's total.
    owner->m_Total = 0;
    owner->m_Current = 9;
    owner->m_Percentage = 100;
    owner->PublishValue(9);
    EXPECT_STREQ(widget->GetParamStr(), "f9");
    EXPECT_STREQ(widget->GetProgressUnit()->UWidget::GetCaption(), "f9");
    EXPECT_EQ(bar->GetPercentage(), 100);
    EXPECT_EQ(bar->GetCurrValue(), 9);
    EXPECT_EQ(widget->GetProgressRecord()->GetCurrentValue(), 9);
    EXPECT_EQ(widget->GetPercentage(), 100);

    // A percentage out of range is reported and leaves the bar.
    ScopedAssertRecorder asserts;
    owner->m_Percentage = 130;
    owner->PublishValue(3);
    EXPECT_EQ(bar->GetPercentage(), 100);
    EXPECT_GE(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "0 <= percent && percent <= 100");
}

TEST_F(ProgressWidgetTest, MissingFormatterIsReported)
{
    auto* widget = Make<UFractionProgressTouchPadWidget>(nullptr);
    ScopedAssertRecorder asserts;
    // Without a formatter the button does not listen; the notice comes in
    // by hand.
    UMessage notice = WidgetMessages::Make(kWidgetOut, FakeParamOwner::CodeChanged, 6);
    widget->HandleSyncMessage(&notice);
    ASSERT_GE(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "GetParamToStr()");
    // The value had no formatter to turn it into text, so the text stays null rather than empty.
    EXPECT_EQ(widget->GetParamStr(), nullptr);
}

TEST_F(ProgressWidgetTest, OnSubTextMakesTheSwitchOnceAndItPressesTheSubFunction)
{
    OnOffFormatter onOff;
    subOwner->m_Value = 0;
    // Built by hand instead of with Make, since the sub function and its formatter have to be set
    // before InitParam reads the sub parameter.
    auto* widget = new OpenFraction(page, 10, 0, kW, kH, 0);
    widget->SetFuncId(kWidgetFunc);
    widget->SetParamToStr(&format);
    widget->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
    widget->SetSubFuncId(kSubFunc);
    widget->SetSubParamToStr(&onOff);
    widget->Show();
    widget->InitParam();
    // The caption is the name under which the sub function was registered, and its change message
    // is that owner's out message.
    EXPECT_EQ(widget->GetSubParamCaption(), "Loop");
    EXPECT_EQ(widget->GetSubMsg(), kSubOut);
    EXPECT_STREQ(widget->GetSubParamText(), "Off");
    // Kept to compare with later: the switch has to be the same object after each change, not a
    // new one.
    UFractionProgressOnOffButton* button = widget->GetOnOffButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsOn());
    EXPECT_EQ(button->GetId(), UFractionProgressTouchPadWidget::onoff_button_id);
    // An 80 wide switch is centred in 600, at 260. Its height above and its size come from the
    // keys set in SetUp.
    EXPECT_EQ(button->GetPosi()->GetX() - widget->GetPosi()->GetX(), (kW - 80) / 2);
    EXPECT_EQ(button->GetPosi()->GetY() - widget->GetPosi()->GetY(), 40);
    EXPECT_EQ(button->GetWidth(), 80);
    EXPECT_EQ(button->GetHeight(), 30);

    // The sub parameter's own change notice, then a main change that reads
    // the sub value again: the same switch each time.
    subOwner->PublishValue(1);
    EXPECT_STREQ(widget->GetSubParamText(), "On");
    EXPECT_EQ(widget->GetOnOffButton(), button);
    EXPECT_TRUE(button->IsOn());
    // The sub owner changes without a notice. The main parameter's notice on the next line is what
    // makes the widget read it again.
    subOwner->m_Value = 0;
    owner->PublishValue(5);
    EXPECT_STREQ(widget->GetSubParamText(), "Off");
    EXPECT_EQ(widget->GetOnOffButton(), button);
    EXPECT_FALSE(button->IsOn());

    touchtest::TakeUi1Events();
    button->MailToParent(UProgressTouchPadWidget::MAIL_MOUSE, 0, 0);
    UMessage idle{};
    widget->HandleMessage(&idle);
    const std::vector<UStandardUi> events = touchtest::TakeUi1Events();
    // Exactly one event: a click for the sub function, and no step for the widget's own function.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (UStandardUi{kSubFunc, UFractionProgressTouchPadWidget::kUiClick, 0}));
    widget->SetInEditMode(true);
    button->MailToParent(UProgressTouchPadWidget::MAIL_MOUSE, 0, 0);
    widget->HandleMessage(&idle);
    EXPECT_TRUE(touchtest::TakeUi1Events().empty());
}

TEST_F(ProgressWidgetTest, NoSubFormatterNoSwitch)
{
    // The value is on and the sub function is set, so the missing formatter alone keeps text,
    // switch and caption away.
    subOwner->m_Value = 1;
    auto* widget = new UFractionProgressTouchPadWidget(page, 10, 0, kW, kH, 0);
    widget->SetFuncId(kWidgetFunc);
    widget->SetParamToStr(&format);
    widget->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
    widget->SetSubFuncId(kSubFunc);
    widget->InitParam();
    EXPECT_EQ(widget->GetSubParamText(), nullptr);
    EXPECT_EQ(widget->GetOnOffButton(), nullptr);
    EXPECT_TRUE(widget->GetSubParamCaption().empty());
}

TEST_F(ProgressWidgetTest, ChildGeometryAndImageSets)
{
    struct Rect
    {
        int x, y, w, h;
    };
    // Subtracts the parent's position because the widget sits at x 10 on its page. The results are
    // offsets inside the parent.
    const auto at = [](UWidget* child, UWidget* parent) {
        return Rect{child->GetPosi()->GetX() - parent->GetPosi()->GetX(),
                    child->GetPosi()->GetY() - parent->GetPosi()->GetY(), child->GetWidth(), child->GetHeight()};
    };
    const auto same = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    auto* fraction = Make<UFractionProgressTouchPadWidget>(&format);
    // The sides take 91 each at the full height, the right one starting at 600 - 91 = 509.
    EXPECT_TRUE(same(at(fraction->GetLeftButton(), fraction), Rect{0, 0, 91, kH}));
    EXPECT_TRUE(same(at(fraction->GetRightButton(), fraction), Rect{kW - 91, 0, 91, kH}));
    EXPECT_EQ(fraction->GetLeftButton()->GetSide(), USingleSideTouchPadButton::LEFT);
    EXPECT_EQ(fraction->GetRightButton()->GetSide(), USingleSideTouchPadButton::RIGHT);
    // Integer division matters: 2 x 134 / 3 is 89, and 134 x 15 / 67 is exactly 30. The bar starts
    // at 300 - 209 = 91, where the left button ends.
    EXPECT_TRUE(same(at(fraction->GetProgressUnit(), fraction), Rect{kW / 2 - 50, 2 * kH / 3, 100, kH * 15 / 67}));
    EXPECT_TRUE(same(at(fraction->GetProgressBar(), fraction), Rect{kW / 2 - 209, 16, 419, 6}));
    // The bar belongs to the widget. Its unit holds none.
    EXPECT_EQ(fraction->GetProgressUnit()->GetProgressBar(), nullptr);
    EXPECT_STREQ(fraction->GetProgressBar()->GetBgImgName(), "TouchPadProgressBar_Background");

    auto* volume = Make<UVolumeFractionProgressTouchPadWidget>(&format);
    EXPECT_TRUE(same(at(volume->GetProgressUnit(), volume), Rect{kW / 2 - 47, 75, 94, 30}));
    EXPECT_TRUE(same(at(volume->GetProgressBar(), volume), Rect{kW / 2 - 197, 13, 394, 5}));

    // This widget frees its formatter, so it must not be handed the fixture's member.
    auto* param = Make<UParamProgressTouchPadWidget>(new CountingFormatter("p"));
    EXPECT_TRUE(same(at(param->GetProgressUnit(), param), Rect{kW / 2 - 52, 74, 104, 46}));
    EXPECT_EQ(param->GetProgressBar(), nullptr);

    // Height 90 takes the 3D/4D pictures.
    owner->m_Percentage = 0;
    auto* threeD = Make<UFractionProgressTouchPadWidget>(&format, 90);
    EXPECT_STREQ(threeD->GetPasteImgName(), "TouchPanel_3D4DProgressButton_Right_Normal");
    EXPECT_STREQ(threeD->GetStateImgName(Left_Press_state), "TouchPanel_3D4DProgressButton_Normal_LeftPress");
    // A press against the disabled right end has no picture of its own and uses the one that
    // leaves the left side usable.
    EXPECT_STREQ(fraction->GetStateImgName(RightDisable_Right_Press_state), "TouchPanel_ProgressButton_Left_Normal");
    EXPECT_EQ(fraction->GetStateImgName(Min_State), nullptr);
}

TEST_F(ProgressWidgetTest, ParamWidgetKeepsItsFormatterInTheUnit)
{
    int alive = 0;
    auto* widget = Make<UParamProgressTouchPadWidget>(new CountingFormatter("p", &alive));
    ASSERT_EQ(alive, 1);
    auto* unit = dynamic_cast<UParamProgressTouchPadUnit*>(widget->GetProgressUnit());
    ASSERT_NE(unit, nullptr);
    // Widget and unit point to one object. It may be freed once only, which the counter checks at
    // the end of the test.
    EXPECT_EQ(widget->GetParamToStr(), unit->GetParamToStr());
    EXPECT_STREQ(widget->GetParamStr(), "p4");
    owner->PublishValue(7);
    EXPECT_STREQ(widget->GetParamStr(), "p7");

    // A new formatter replaces (and frees) the old one; the widget frees
    // the last.
    widget->SetParamToStr(new CountingFormatter("q", &alive));
    EXPECT_EQ(alive, 1);
    owner->PublishValue(8);
    EXPECT_STREQ(widget->GetParamStr(), "q8");
    // Deleted here rather than by the page, so that the count can be read while the local variable
    // still exists.
    delete widget;
    EXPECT_EQ(alive, 0);
}

TEST_F(ProgressWidgetTest, SetCurrProgressShowsTheValueStringWhenAsked)
{
    // Set before Make, because the record is filled from the owner when the widget is initialised.
    owner->m_ProgressText = "owner text";
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    EXPECT_EQ(widget->GetProgressRecord()->GetParamText(), "owner text");
    EXPECT_EQ(widget->GetProgressUnit()->GetCurrentProgress(), widget->GetProgressRecord());
    // The flag alone does not touch the record. SetCurrProgress then puts the widget's own value
    // text, "f4", in place of the owner's.
    widget->SetNeedShowString(true);
    widget->SetCurrProgress();
    EXPECT_EQ(widget->GetProgressRecord()->GetParamText(), "f4");
}

TEST_F(ProgressWidgetTest, EnableChangesAreOfferedToTheWidget)
{
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    // The widget's function comes second, so it has to look through the whole list and match by id
    // instead of taking the first entry.
    UFuncEnState states[2] = {{static_cast<uint32_t>(kSubFunc), false}, {static_cast<uint32_t>(kWidgetFunc), false}};
    // Carries the number of entries and the address of the array. The array is a local, which
    // works because the message is handled before the call returns.
    UMessage msg = WidgetMessages::Make(0x100000E, 2, static_cast<long long>(reinterpret_cast<intptr_t>(states)));
    widget->HandleSyncMessage(&msg);
    EXPECT_TRUE(widget->IsDisabled());
    EXPECT_EQ(widget->GetCurrentState(), Disable_state);
}

TEST_F(ProgressWidgetTest, ChildStateChangeAsksForThePercentageAgain)
{
    auto* widget = Make<UParamProgressTouchPadWidget>(new CountingFormatter("p"));
    // Set up from the owner: its record, not the first total of 1.
    EXPECT_EQ(widget->GetProgressRecord()->GetTotal(), 10);
    EXPECT_EQ(widget->GetProgressUnit()->GetCurrentProgress(), widget->GetProgressRecord());
    EXPECT_EQ(widget->GetPercentage(), 40);
    EXPECT_EQ(widget->GetCurrentState(), Normal_state);
    touchtest::TakeUi1Events();
    Press(widget, false);
    Release(widget, false);
    EXPECT_EQ(Steps(), std::vector<long long>{1});
    EXPECT_EQ(widget->GetCurrentState(), Normal_state) << "a press leaves it usable";
    // No notice is published, so the mail from the unit is the one thing that can bring the new
    // percentage in.
    owner->m_Percentage = 0;
    widget->GetProgressUnit()->MailToParent(UProgressTouchPadWidget::MAIL_CHILD_STATE, 0, 0);
    UMessage idle{};
    widget->HandleMessage(&idle);
    EXPECT_EQ(widget->GetPercentage(), 0);
    EXPECT_EQ(widget->GetCurrentState(), LeftDisable_state);
    EXPECT_TRUE(widget->GetLeftButton()->IsDisabled());
}

TEST_F(ProgressWidgetTest, ARealPressOnTheRightSideSteps)
{
    auto* widget = Make<UFractionProgressTouchPadWidget>(&format);
    touchtest::TakeUi1Events();
    USingleSideTouchPadButton* right = widget->GetRightButton();
    UMessage down = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 10, 10);
    // Goes through the side button's own mouse handling instead of the mail that Side builds,
    // which ties the real button to the protocol the other tests use.
    right->MouseLBDown(&down);
    UMessage idle{};
    widget->HandleMessage(&idle);
    EXPECT_EQ(Steps(), std::vector<long long>{1});
    EXPECT_TRUE(widget->IsPressed());
    UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 10, 10);
    right->MouseLBUp(&up);
    // The release is mailed as well and needs its own round of handling. It ends the press and
    // posts no second step.
    widget->HandleMessage(&idle);
    EXPECT_FALSE(widget->IsPressed());
    EXPECT_TRUE(Steps().empty());
}

TEST_F(ProgressWidgetTest, UnboundWidgetAsksNobody)
{
    // The object its subscribe id names, while the widget has no function
    // (and so no request message) yet: it must not be asked anything.
    constexpr int kStrangerId = 0x1001475;
    IdRecorderLike stranger(kStrangerId);
    // Subscribed but without a function id: InitParam and SetCurrProgress both have to hold back
    // their requests.
    auto* widget = new UFractionProgressTouchPadWidget(page, 10, 0, kW, kH, 0);
    widget->SetSubscribeId(kStrangerId);
    widget->InitParam();
    widget->SetCurrProgress();
    EXPECT_EQ(stranger.requests, 0);
    // The record was not filled and still has its first total of 1, which counts as nothing to
    // step through and shows the widget disabled.
    EXPECT_EQ(widget->GetProgressRecord()->GetTotal(), 1);
    EXPECT_EQ(widget->GetCurrentState(), Disable_state);
}
