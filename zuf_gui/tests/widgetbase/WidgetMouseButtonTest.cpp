// What a widget does with a mouse button before its handlers see it.

#include "UMouseMessages.h"
#include "UWidget.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

namespace
{
// A widget whose hit the test decides and whose press handler counts.
class WidgetButtonProbe : public UWidget
{
public:
    WidgetButtonProbe() : UWidget(nullptr, 0, 0, 0, 40, 20) {}
    bool CanReceiveMouseButton(UMessage*) override { return m_Hit; }
    void MouseLBDown(UMessage*) override { ++m_Presses; }
    bool m_Hit = false;
    int m_Presses = 0;
};
} // namespace

// The test thread is the main task.
class WidgetMouseButtonTest : public MainTaskTest
{
};

TEST_F(WidgetMouseButtonTest, TransparentDisabledAndPlainWidgets)
{
    struct Case
    {
        bool transparent, disabled, hit;
        MOUSE_DEAL_RESULT result;
        int presses;
    } cases[] = {
        {true, false, true, MOUSE_NOT_TAKEN, 0},
        {true, true, true, MOUSE_NOT_TAKEN, 0},
        {false, true, true, MOUSE_DEALT_BY_DISPATCHER, 0},
        {false, true, false, MOUSE_NOT_TAKEN, 0},
        {false, false, false, MOUSE_NOT_TAKEN, 0},
        {false, false, true, MOUSE_TAKEN, 1},
    };
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        WidgetButtonProbe w;
        w.InitMouseTransparent(c.transparent);
        w.SetUsable(!c.disabled);
        w.m_Hit = c.hit;
        UMessage msg{};
        msg.Message = MSG_MOUSE_LB_DOWN;
        EXPECT_EQ(w.MsgMouseButton(&msg), c.result) << c.transparent << c.disabled << c.hit;
        EXPECT_EQ(w.m_Presses, c.presses) << c.transparent << c.disabled << c.hit;
    }
}
