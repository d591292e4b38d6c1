// The pop-ups over a slider: shown and closed 3 seconds after the last
// opening unless the cursor rests on them, closed at once by a touch
// anywhere, owned by the slider's block (which forgets one freed elsewhere),
// and the fine-step pop-up whose buttons step the slider by one.

#include "UTPSliderAdjustSlightPopUp.h"
#include "UTPSliderBlock.h"
#include "UTPSliderPopUp.h"
#include "UTPSlier.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"
#include "WidgetMessages.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UButtonWithPtn.h"
#include "UCursor.h"
#include "ULongPressTouchPadButton.h"
#include "UMessage.h"
#include "UTopmostLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The pop-up covers x from 40 up to 320 and y from 10 up to 60; the cursor positions in the tests
// are chosen against this area.
constexpr short kPopX = 40, kPopY = 10, kPopW = 280, kPopH = 50;

// Sets up a topmost layer and a page holding a slider at value 5 in 0..10. The slider is made as a
// child of the page and is never deleted by itself here.
class SliderPopUpTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        topmost = std::make_unique<UTopmostLayer>();
        topmost->Show();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        slider = new UTPSlier(page, 1, 0, 20, 250, 40);
        slider->SetBound(10, 0, 1);
        slider->SetCurrentValue(5, true);
        slider->Show();
        // Parks the cursor left of and below the pop-up's area. A cursor left over it would keep
        // the pop-up open and upset the timing tests.
        Cursor()->SetPosi(0, 100);
    }
    void TearDown() override
    {
        // The page goes first, with the slider, its block and the pop-up that the block holds,
        // while the topmost layer still exists.
        delete page;
        page = nullptr;
        topmost.reset();
        TouchPadScene::TearDown();
    }
    UCursor* Cursor() { return RudevUrudev::GetScreen()->GetCursor(); }
    // Ten ticks make a second, so 2.9 becomes 29 ticks; the cast drops anything finer than a
    // tenth.
    void Seconds(double s) { Ticks(static_cast<int>(s * 10), 100000); }

    std::unique_ptr<UTopmostLayer> topmost;
    touchtest::TouchPadTestPage* page = nullptr;
    UTPSlier* slider = nullptr;
};
} // namespace

TEST_F(SliderPopUpTest, ClosesThreeSecondsAfterTheLastOpening)
{
    auto popUp = std::make_unique<UTPSliderPopUp>(kPopX, kPopY, kPopW, kPopH);
    EXPECT_FALSE(popUp->IsVisible());
    popUp->OpenWidget();
    EXPECT_TRUE(popUp->IsVisible());
    EXPECT_TRUE(popUp->IsTimerArmed());
    Seconds(2);
    // Opening an already open pop-up restarts the countdown. At the next check 4.9 seconds have
    // passed since the first opening but 2.9 since this one, so it is still shown; 0.2 more makes
    // 3.1 and closes it.
    popUp->OpenWidget();
    Seconds(2.9);
    EXPECT_TRUE(popUp->IsVisible());
    Seconds(0.2);
    EXPECT_FALSE(popUp->IsVisible());
    EXPECT_FALSE(popUp->IsTimerArmed());
    // Opened again, it shows again.
    popUp->OpenWidget();
    EXPECT_TRUE(popUp->IsVisible());
}

TEST_F(SliderPopUpTest, StaysWhileTheCursorRestsOnIt)
{
    auto popUp = std::make_unique<UTPSliderPopUp>(kPopX, kPopY, kPopW, kPopH);
    popUp->OpenWidget();
    // (45, 15) lies inside the pop-up.
    Cursor()->SetPosi(kPopX + 5, kPopY + 5);
    Seconds(3.1);
    EXPECT_TRUE(popUp->IsVisible());
    // The timer has to be armed still after the time ran out under the cursor; otherwise nothing
    // would close the pop-up once the cursor leaves.
    EXPECT_TRUE(popUp->IsTimerArmed());
    Cursor()->SetPosi(0, 100);
    // Leaving does not close it at once; the test allows another full period of 3 seconds and a
    // little more.
    Seconds(3.1);
    EXPECT_FALSE(popUp->IsVisible());
}

TEST_F(SliderPopUpTest, BlockOpensItsPopUpWhileDraggedAndATouchElsewhereClosesIt)
{
    UTPSliderBlock* block = slider->GetBlock();
    auto* popUp = new UTPSliderPopUp(kPopX, kPopY, kPopW, kPopH);
    // From here the block owns the pop-up, so the test must not delete it.
    block->SetPopUp(popUp);
    EXPECT_EQ(popUp->GetLogicalparent(), block);

    // A move outside an active gesture opens nothing.
    touchtest::SendGesture(*slider, touchtest::Gesture::Move(100, 30, 120, 30));
    EXPECT_FALSE(popUp->IsVisible());

    UGestureInfo begin = touchtest::Gesture::First(100, 30);
    // The gesture's start goes directly to the block, which turns active; the moves before and
    // after are the same and go through the slider, so the active state alone makes the
    // difference.
    UMessage msg = WidgetMessages::GestureMsg(begin);
    block->ProcessGesture(&msg);
    EXPECT_TRUE(block->IsGestureActive());
    touchtest::SendGesture(*slider, touchtest::Gesture::Move(100, 30, 120, 30));
    EXPECT_TRUE(popUp->IsVisible());

    // The sender has no parent and no tie to the slider, so the block must learn of the touch from
    // the published message, not through a chain of parents.
    UObject toucher(nullptr, 0);
    toucher.PublishMessage(UTPSliderBlock::MSG_TOUCH_ANYWHERE, 0, 0);
    EXPECT_FALSE(popUp->IsVisible());
    // Closing hides the pop-up but does not release it; the block keeps it for the next drag.
    EXPECT_EQ(block->GetPopUp(), popUp);
}

TEST_F(SliderPopUpTest, BlockForgetsAPopUpFreedElsewhereAndFreesItsOwn)
{
    UTPSliderBlock* block = slider->GetBlock();
    auto* first = new UTPSliderPopUp(kPopX, kPopY, kPopW, kPopH);
    block->SetPopUp(first);
    // Freed behind the block's back. A pointer kept after this would be freed a second time at the
    // slider's teardown.
    delete first;
    EXPECT_EQ(block->GetPopUp(), nullptr);

    // Replacing a pop-up frees the old one and keeps the new one.
    block->SetPopUp(new UTPSliderPopUp(kPopX, kPopY, kPopW, kPopH));
    auto* second = new UTPSliderPopUp(kPopX, kPopY, kPopW, kPopH);
    // Nothing but the block points to the pop-up set just before, so the block has to free it
    // while taking the new one.
    block->SetPopUp(second);
    EXPECT_EQ(block->GetPopUp(), second);
    // The slider's teardown frees the pop-up it holds (the leak checker
    // would tell).
}

TEST_F(SliderPopUpTest, FineStepButtonsStepTheSliderByOne)
{
    auto popUp = std::make_unique<UTPSliderAdjustSlightPopUp>(kPopX, kPopY, kPopW, kPopH);
    // Here the slider itself is the logical parent, with no block in between, so the steps go from
    // the pop-up to the slider.
    popUp->SetLogicalparent(slider);
    std::vector<int> geometry;
    // Four numbers per widget in the order x, y, width, height. The three lie side by side and
    // fill the pop-up's width: 90 + 100 + 90 = 280.
    for (UWidget* w : std::vector<UWidget*>{popUp->GetMinusButton(), popUp->GetValueDisplay(), popUp->GetPlusButton()})
    {
        UPoint at;
        w->GetRelativePosi(at);
        geometry.insert(geometry.end(), {at.GetX(), at.GetY(), w->GetWidth(), w->GetHeight()});
    }
    EXPECT_EQ(geometry, (std::vector<int>{0, 0, 90, 40, 90, 0, 100, 50, 190, 0, 90, 40}));
    // Both buttons send the same message with the same arguments, so the sender is what tells
    // minus from plus.
    EXPECT_NE(popUp->GetMinusButton()->GetId(), popUp->GetPlusButton()->GetId());
    popUp->SetCaption("5");
    EXPECT_STREQ(popUp->GetValueDisplay()->GetCaption(), "5");

    UMessage idle{};
    // The step takes two hops of mail: button to pop-up, then pop-up to slider. Each HandleMessage
    // call with the empty message lets its receiver work off waiting mail, so the pop-up must come
    // before the slider.
    const auto press = [&](UWidget* button, long long lParam) {
        button->MailToParent(UTPSliderAdjustSlightPopUp::MSG_BUTTON, 0, lParam);
        popUp->HandleMessage(&idle);
        slider->HandleMessage(&idle);
    };
    // From the fixture's 5 down to 4, then two presses of plus up to 6.
    press(popUp->GetMinusButton(), UTPSliderAdjustSlightPopUp::kButtonPressed);
    EXPECT_EQ(slider->GetCurrentValue(), 4);
    press(popUp->GetPlusButton(), UTPSliderAdjustSlightPopUp::kButtonPressed);
    press(popUp->GetPlusButton(), UTPSliderAdjustSlightPopUp::kButtonPressed);
    EXPECT_EQ(slider->GetCurrentValue(), 6);
    // Other mail of the buttons steps nothing.
    press(popUp->GetPlusButton(), 0);
    EXPECT_EQ(slider->GetCurrentValue(), 6);
}
