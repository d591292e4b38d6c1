// The touch-panel switch: its state picture by on, pressed and disabled,
// a tap toggling it, swipes turning it on and off, and what it mails to its
// parent for each change (InitStateOn mails nothing).

#include "UTouchPadSwitchButton.h"

#include "UMessage.h"

#include "TouchPadTestSupport.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class TouchPadSwitchButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        button = new UTouchPadSwitchButton(page, 0, 20, 20, 60, 30);
        button->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }
    // The states mailed to the page so far, in order.
    std::vector<short> Mailed()
    {
        page->DeliverMail();
        std::vector<short> states;
        for (const RecordingParentWidget::Event& e : page->m_Events)
            if (e.kind == RecordingParentWidget::Mail && e.id == UTouchPadSwitchButton::MAIL_STATE_CHANGED)
                states.push_back(e.wParam);
        return states;
    }
    void Tap()
    {
        UMessage up{};
        button->MouseLBUp(&up);
    }

    touchtest::TouchPadTestPage* page = nullptr;
    UTouchPadSwitchButton* button = nullptr;
};

TEST_F(TouchPadSwitchButtonTest, StatePictureFollowsOnAndDisabled)
{
    EXPECT_EQ(button->GetType(), UTouchPadSwitchButton::kType);
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_NORMAL);
    button->InitStateOn(true);
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_SELECTED);
    button->SetEnable(false);
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_DISABLE);
    button->SetEnable(true);
    // Neither the first state nor setting it again is mailed.
    button->SetStateOn(true);
    EXPECT_TRUE(Mailed().empty());
}

TEST_F(TouchPadSwitchButtonTest, TapTogglesAndMails)
{
    Tap();
    EXPECT_TRUE(button->GetStateOn());
    Tap();
    EXPECT_FALSE(button->GetStateOn());
    button->SetStateOn(true);
    EXPECT_EQ(Mailed(), (std::vector<short>{1, 0, 1}));
}

TEST_F(TouchPadSwitchButtonTest, DisabledSwitchIgnoresTapsAndSwipes)
{
    button->SetEnable(false);
    Tap();
    touchtest::SendGesture(*button, touchtest::Gesture::Move(20, 30, 60, 30));
    EXPECT_FALSE(button->GetStateOn());
    EXPECT_TRUE(Mailed().empty());
}

TEST_F(TouchPadSwitchButtonTest, SwipesTurnItOnAndOff)
{
    using touchtest::Gesture;
    struct Step
    {
        Gesture gesture;
        bool on;
        bool dragging;
    };
    const Step steps[] = {
        {Gesture::First(30, 30), false, true},
        {Gesture::Move(30, 30, 50, 30), true, true},
        // Right again while on: stays on.
        {Gesture::Move(50, 30, 60, 30), true, true},
        // Not a drag: ignored.
        {Gesture::Move(60, 30, 20, 30).NotOwn(), true, true},
        {Gesture::Move(60, 30, 40, 30), false, true},
        {Gesture::Last(40, 30), false, false},
    };
    for (const Step& s : steps)
    {
        touchtest::SendGesture(*button, s.gesture);
        EXPECT_EQ(button->GetStateOn(), s.on);
        EXPECT_EQ(button->IsDragging(), s.dragging);
    }
    EXPECT_EQ(Mailed(), (std::vector<short>{1, 0}));
}
} // namespace
