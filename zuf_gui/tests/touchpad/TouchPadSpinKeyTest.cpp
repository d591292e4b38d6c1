// The spin keys of the touch panel: the bottom-bar buttons bound to their
// 160-pixel key columns, the spin and up/down keys dispatched to OnSpin and
// OnUpDown, and the spin-key widget handing them to the buttons of the
// first five columns, also as the resource manager's current container.

#include "USpinKeyWidget.h"

#include "UButton.h"
#include "UMessage.h"
#include "UTouchPadResManager.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// A button of the bottom bar, or of another type, noting the messages.
class SkButton : public UButton
{
public:
    SkButton(UObject* parent, short x, int type = USpinKeyListener::kBottomButtonType)
        : UButton(parent, 0, x, 0, 20, 20), m_nType(type)
    {
    }
    int GetType() const override { return m_nType; }
    void HandleSyncMessage(UMessage* msg) override { got.push_back(msg->Message); }
    std::vector<int> got;

private:
    int m_nType;
};

// A listener noting which of its handlers ran.
class SkListener : public USpinKeyListener
{
public:
    void OnSpin(UMessage* msg) override { calls.push_back("spin " + std::to_string(msg->Message)); }
    void OnUpDown(UMessage* msg) override { calls.push_back("updown " + std::to_string(msg->Message)); }
    void InitBottomButtonArray() override {}
    std::vector<std::string> calls;
};

// The widget with the page change its library kinds supply.
class SkWidget : public USpinKeyWidget
{
public:
    using USpinKeyWidget::USpinKeyWidget;
    void ActivePage(int, short) override {}
};

UMessage SkKey(int message, short wParam = 0)
{
    UMessage msg{};
    msg.Message = message;
    msg.WParam = wParam;
    return msg;
}

class TouchPadSpinKeyTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        bar = new UWidget(TouchAppLayer(), 0, 0, 0, 2000, 40);
    }
    void TearDown() override
    {
        delete bar;
        bar = nullptr;
        TouchPadScene::TearDown();
    }
    UWidget* bar = nullptr;
};

TEST_F(TouchPadSpinKeyTest, BottomButtonsLandInTheirColumns)
{
    std::array<UButton*, USpinKeyListener::KEY_NUM> table{};
    SkListener listener;
    // A bar without children leaves the table as it was.
    SkButton kept(nullptr, 0);
    table[4] = &kept;
    listener.BindBottomButtonToKey(bar, table.data());
    EXPECT_EQ(table[4], &kept);

    auto* last = new SkButton(bar, 1599);
    new SkButton(bar, 1600);
    new SkButton(bar, -5);
    // A new child becomes the first in child order, so the one made
    // earlier comes later in the walk and wins the column.
    auto* walkedLater = new SkButton(bar, 170);
    auto* walkedFirst = new SkButton(bar, 300);
    new SkButton(bar, 10, 93);
    listener.BindBottomButtonToKey(bar, table.data());
    std::array<UButton*, USpinKeyListener::KEY_NUM> expected{};
    expected[9] = last;
    expected[1] = walkedLater;
    expected[4] = &kept;
    EXPECT_EQ(table, expected);
    EXPECT_NE(table[1], walkedFirst);
}

TEST_F(TouchPadSpinKeyTest, KeysGoToTheirHandlers)
{
    SkListener listener;
    ScopedAssertRecorder asserts;
    for (int key : {static_cast<int>(USpinKeyListener::MSG_SPIN_FIRST), static_cast<int>(USpinKeyListener::MSG_SPIN_LAST),
                    static_cast<int>(USpinKeyListener::MSG_UP_DOWN), USpinKeyListener::MSG_UP_DOWN + 1})
    {
        UMessage msg = SkKey(key);
        listener.HandleAction(&msg);
    }
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"spin " + std::to_string(USpinKeyListener::MSG_SPIN_FIRST),
                                                        "spin " + std::to_string(USpinKeyListener::MSG_SPIN_LAST),
                                                        "updown " + std::to_string(USpinKeyListener::MSG_UP_DOWN)}));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
}

TEST_F(TouchPadSpinKeyTest, WidgetHandsKeysToTheFirstFiveColumns)
{
    auto* widget = new SkWidget(TouchAppLayer(), 0, 0, 0, 1000, 40);
    auto* key0 = new SkButton(widget, 0);
    auto* key2 = new SkButton(widget, 330);
    auto* key6 = new SkButton(widget, 970);
    widget->InitBottomButtonArray();
    ScopedAssertRecorder asserts;
    for (UMessage msg : {SkKey(USpinKeyListener::MSG_SPIN_FIRST), SkKey(USpinKeyListener::MSG_SPIN_FIRST + 2),
                         SkKey(USpinKeyListener::MSG_SPIN_FIRST + 1), SkKey(USpinKeyListener::MSG_UP_DOWN, 2),
                         SkKey(USpinKeyListener::MSG_UP_DOWN, 6), SkKey(USpinKeyListener::MSG_UP_DOWN, -1)})
        widget->OnSpinAction(&msg);
    EXPECT_EQ(key0->got, (std::vector<int>{USpinKeyListener::MSG_SPIN_FIRST}));
    EXPECT_EQ(key2->got, (std::vector<int>{USpinKeyListener::MSG_SPIN_FIRST + 2, USpinKeyListener::MSG_UP_DOWN}));
    EXPECT_TRUE(key6->got.empty());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"which_key>-1&&which_key<5", "which_key>-1&&which_key<5"}));

    // The up/down key reaching OnSpin is reported and reaches no button.
    asserts.Clear();
    UMessage upDown = SkKey(USpinKeyListener::MSG_UP_DOWN, 0);
    widget->OnSpin(&upDown);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"which_key>-1&&which_key<5"}));
    EXPECT_EQ(key0->got.size(), 1u);
    delete widget;
}

TEST_F(TouchPadSpinKeyTest, WidgetAsTheManagersContainerTakesKeysWhileActive)
{
    UTouchPadResManager manager(nullptr);
    UObject asker(nullptr, 0);
    auto* widget = new SkWidget(TouchAppLayer(), 0, 0, 0, 400, 40);
    auto* key1 = new SkButton(widget, 160);
    widget->InitBottomButtonArray();
    manager.SetCurrentContainer(widget);
    struct Step
    {
        bool shown;
        bool enabled;
    };
    for (Step step : {Step{false, true}, Step{true, false}, Step{true, true}})
    {
        if (step.shown)
            widget->Show();
        else
            widget->Hide();
        widget->SetEnable(step.enabled);
        asker.SendSyncMessage(UTouchPadResManager::ID, USpinKeyListener::MSG_SPIN_FIRST + 1, 0, 0);
    }
    EXPECT_EQ(key1->got, (std::vector<int>{USpinKeyListener::MSG_SPIN_FIRST + 1}));
    // The manager deletes the widget with itself.
}
} // namespace
