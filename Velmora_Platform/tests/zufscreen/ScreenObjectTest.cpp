// The framework-side classes of the Qt programs: the logical panel's
// translation of key-input records, the cursor device over its shared
// buffer, and the framework screen's layers, menu creator and focus walks.

#include "ZufScreenTestSupport.h"

#include "UBufferDevice.h"
#include "UCascadingMenuData.h"
#include "UCursor.h"
#include "UGradeMenu.h"
#include "UKioQueue.h"
#include "UMeasLayer.h"
#include "UMeasLayerUIAdapter.h"
#include "UMouseResManager.h"
#include "URect.h"
#include "UStandardKio.h"
#include "USysMenuFactory.h"
#include "UUiQueue.h"
#include "UVelmoraCursorOutputDevice.h"
#include "UVelmoraLogicalPanel.h"
#include "UVelmoraZufView.h"
#include "UZuvavirCursorOutputNotifyBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace zufscreen_test;

// The three fields of a queued UStandardUi that the panel tests check. Equality compares all
// three, so a right function with a wrong value or amount still fails.
struct UiEvent
{
    int funcId;
    int value;
    long long amount;
    bool operator==(const UiEvent& o) const { return funcId == o.funcId && value == o.value && amount == o.amount; }
};

// Takes events until GetUi2 returns false, so the queue is empty afterwards. The caller gets
// everything queued since the last drain, in queue order, and the next check starts from nothing.
std::vector<UiEvent> DrainUi2()
{
    std::vector<UiEvent> events;
    UStandardUi ui{};
    while (UUiQueue::GetUi2(&ui))
        events.push_back({ui.funcId, ui.value, ui.amount});
    return events;
}

// Empty input queues before and after: they are process-wide.
class LogicalPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UKioQueue::Clear();
        UUiQueue::Clear();
    }
    // Runs after a failed assertion too, so records left by a test that stopped early do not reach
    // the next one.
    void TearDown() override
    {
        UKioQueue::Clear();
        UUiQueue::Clear();
    }
};

TEST_F(LogicalPanelTest, RecordsBecomeUiEventsAndTheOthersAreDropped)
{
    struct Case
    {
        UStandardKio record;
        bool translated;
        UiEvent event;
    };
    // For a button record the third field picks the function, the code becomes the value and the
    // fourth field becomes the amount: {1, 1, 0} gives 0x8004 with value 1 and amount 0. For a key
    // the code becomes the amount beside a fixed value 2. For a move the third field decides
    // between value 4 and value 5, and the code passes through as the amount, a negative one
    // included.
    const Case cases[] = {
        {{SKIO_KEY, 0x496, 0, 0}, true, {0x8003, 2, 0x496}},
        {{SKIO_MOUSE_MOVE, 0x00050003, 0, 0}, true, {0x800C, 4, 0x00050003}},
        {{SKIO_MOUSE_MOVE, -1, 1, 0}, true, {0x800C, 5, -1}},
        {{SKIO_MOUSE_BUTTON, 0, 0, 4}, true, {0x8005, 0, 4}},
        {{SKIO_MOUSE_BUTTON, 1, 1, 0}, true, {0x8004, 1, 0}},
        {{SKIO_MOUSE_BUTTON, 3, 2, 1}, true, {0x8006, 3, 1}},
        {{SKIO_MOUSE_BUTTON, 0, 3, 0}, true, {0x8008, 0, 0}},
        {{SKIO_MOUSE_BUTTON, 1, 4, 0}, true, {0x8007, 1, 0}},
        {{SKIO_MOUSE_BUTTON, 3, 5, 0}, true, {0x8009, 3, 0}},
        {{SKIO_MOUSE_BUTTON, 0, 16, 0}, true, {0x801C, 0, 0}},
        {{SKIO_MOUSE_BUTTON, 0x1'0000'0007, 0, 0}, true, {0x8005, 7, 0}}, // low 32 bits of the code
        {{SKIO_MOUSE_BUTTON, 0, 6, 0}, false, {}},                       // middle press
        {{SKIO_MOUSE_BUTTON, 1, 7, 0}, false, {}},                       // middle release
        {{SKIO_MOUSE_BUTTON, 0, 15, 0}, false, {}},
        {{SKIO_HEAD_10, 0x41, 0, 0}, true, {0x801D, 2, 0x41}},
        {{SKIO_HEAD_7, 1, 622, 0}, false, {}}, // the wheel
        {{SKIO_GESTURE, 0, 0, 0}, false, {}},
    };
    UVelmoraLogicalPanel panel;
    for (const Case& c : cases)
    {
        // Translate gets the record directly, without UKioQueue, but its event goes to the
        // process-wide UI queue. That queue is therefore drained after each case, and comparing
        // with a one-element vector also catches a second, unwanted event.
        EXPECT_EQ(panel.Translate(c.record), c.translated) << c.record.head << "/" << c.record.code;
        const std::vector<UiEvent> events = DrainUi2();
        if (c.translated)
            EXPECT_EQ(events, std::vector<UiEvent>{c.event}) << c.record.head << "/" << c.record.code;
        else
            EXPECT_TRUE(events.empty());
    }
}

TEST_F(LogicalPanelTest, TheTableIsSortedAndADroppedRecordDoesNotStopTheQueue)
{
    UVelmoraLogicalPanel panel;
    // Sorted by the first number, not by the function: 0 gives 0x8005 and 1 gives 0x8004. The
    // numbers 6, 7 and 15 have no entry, which matches the button records dropped in the test
    // above.
    const std::vector<std::pair<int, int>> table = {{0, 0x8005}, {1, 0x8004}, {2, 0x8006}, {3, 0x8008},
                                                    {4, 0x8007}, {5, 0x8009}, {16, 0x801C}};
    EXPECT_EQ(panel.GetTable(), table);

    UKioQueue::PutKi(SKIO_MOUSE_BUTTON, 0, 6, 0); // dropped
    UKioQueue::PutKi(SKIO_MOUSE_BUTTON, 0, 0, 0);
    // True means that a record was taken from the queue, not that an event came of it: the dropped
    // record returns true and leaves the UI queue empty. Only the third call, on an empty queue,
    // returns false. A loop that ended on a dropped record would leave the later ones waiting.
    EXPECT_TRUE(panel.TranslateOne());
    EXPECT_TRUE(DrainUi2().empty());
    EXPECT_TRUE(panel.TranslateOne());
    EXPECT_EQ(DrainUi2(), (std::vector<UiEvent>{{0x8005, 0, 0}}));
    EXPECT_FALSE(panel.TranslateOne());
}

TEST_F(LogicalPanelTest, OneRequestToTheApplicationDrainsTheWholeQueue)
{
    UKioQueue::PutKi(SKIO_KEY, 0x0D, 0, 0);
    UKioQueue::PutKi(SKIO_MOUSE_MOVE, 0x00010001, 0, 0);
    // A record without a translation comes last, so the empty queue checked below shows that it
    // was consumed as well: three records go in, two events come out.
    UKioQueue::PutKi(SKIO_HEAD_7, -1, 622, 0);
    Send(kAppId, UVelmoraAppBase::MSG_TRANSLATE_INPUT, 0);
    UStandardKio left{};
    EXPECT_FALSE(UKioQueue::GetKi(&left));
    EXPECT_EQ(DrainUi2(), (std::vector<UiEvent>{{0x8003, 2, 0x0D}, {0x800C, 4, 0x00010001}}));
}

// Counts the cursor device's notifies; installed for one test.
class CountingCursorNotifier : public UZuvavirCursorOutputNotifyBase
{
public:
    // Remembers the notifier installed before and puts itself in the static pointer. Nested
    // instances must go in reverse order of creation, or the pointer is left on a destroyed one.
    CountingCursorNotifier() : m_pOld(UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify)
    {
        UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify = this;
    }
    ~CountingCursorNotifier() override { UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify = m_pOld; }
    void CursorNotify() override { ++count; }
    int count = 0;

private:
    // Not owned, only put back by the destructor.
    UZuvavirCursorOutputNotifyBase* m_pOld;
};

// Without a screen, so that the devices of a test are the only ones.
class CursorDeviceTest : public ::testing::Test
{
protected:
    // A screen's cursor has an output device of its own. It would share the static buffer and keep
    // it alive, and the check that the buffer goes with the last device would fail.
    void SetUp() override { NoScreen(); }
};

TEST_F(CursorDeviceTest, DrawsClearsAndNotifiesOnlyInsideTheScreen)
{
    // Declared before the device, so it is destroyed after it and stays installed for the device's
    // whole life.
    CountingCursorNotifier notifier;
    UVelmoraCursorOutputDevice device(0, 40, 30);
    UBufferDevice* buffer = UVelmoraCursorOutputDevice::m_pOutputDev;
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetSize().GetWidth(), 40);
    EXPECT_EQ(buffer->GetSize().GetHeight(), 30);

    // The last valid pixel of a 40 x 30 buffer; x = 40 is already outside.
    device.PutPixel(39, 29, 0xFF112233u);
    device.PutPixel(40, 0, 0xFFFFFFFFu); // outside: nothing written
    device.PutPixel(-1, 5, 0xFFFFFFFFu);
    EXPECT_EQ(buffer->GetPixel(39, 29), 0xFF112233u);
    EXPECT_EQ(buffer->GetPixel(0, 0), 0u);
    EXPECT_FALSE(device.CheckPoint(40, 0));
    EXPECT_TRUE(device.CheckPoint(39, 29));
    // Writing pixels does not notify by itself; the notifies counted below come from showing and
    // hiding.
    EXPECT_EQ(notifier.count, 0);

    // Shown inside: one notify; shown wholly outside: none.
    device.OnCursorShown(URect(30, 20, 50, 40));
    EXPECT_EQ(notifier.count, 1);
    // Starts beyond both the right and the bottom edge, while the next rectangle ends before pixel
    // 0, so neither touches the screen.
    device.OnCursorShown(URect(45, 35, 60, 50));
    device.OnCursorShown(URect(-20, -20, -1, -1));
    EXPECT_EQ(notifier.count, 1);

    // Hiding beyond the screen clears the visible part and still notifies.
    device.PutPixel(35, 25, 0xFF445566u);
    device.PutPixel(10, 10, 0xFF778899u);
    // The part on the screen is 30 to 39 by 20 to 29. The pixels at (39, 29) and (35, 25) lie in
    // it and are cleared; (10, 10) lies outside and keeps its colour.
    device.ToHideCursor(URect(30, 20, 80, 80));
    EXPECT_EQ(buffer->GetPixel(39, 29), 0u);
    EXPECT_EQ(buffer->GetPixel(35, 25), 0u);
    EXPECT_EQ(buffer->GetPixel(10, 10), 0xFF778899u);
    EXPECT_EQ(notifier.count, 2);

    URect rect(-5, -6, 100, 100);
    // Clips the rectangle in place. Right and bottom are inclusive, so 100 becomes 39 and 29, not
    // 40 and 30.
    device.ProofreadRect(rect);
    EXPECT_EQ(rect.Left(), 0);
    EXPECT_EQ(rect.Top(), 0);
    EXPECT_EQ(rect.Right(), 39);
    EXPECT_EQ(rect.Bottom(), 29);
}

TEST_F(CursorDeviceTest, TheSharedBufferGoesWithTheLastDevice)
{
    auto first = std::make_unique<UVelmoraCursorOutputDevice>(0, 20, 10);
    UBufferDevice* buffer = UVelmoraCursorOutputDevice::m_pOutputDev;
    auto second = std::make_unique<UVelmoraCursorOutputDevice>(0, 20, 10);
    // The second device of the same size takes over the existing buffer instead of making another.
    EXPECT_EQ(UVelmoraCursorOutputDevice::m_pOutputDev, buffer);
    first.reset();
    // The second device still draws into a live buffer (ASan would tell).
    ASSERT_EQ(UVelmoraCursorOutputDevice::m_pOutputDev, buffer);
    second->PutPixel(3, 4, 0xFF010203u);
    EXPECT_EQ(buffer->GetPixel(3, 4), 0xFF010203u);
    second.reset();
    EXPECT_EQ(UVelmoraCursorOutputDevice::m_pOutputDev, nullptr);
}

TEST_F(CursorDeviceTest, ANewScreenSizeResizesTheSharedBuffer)
{
    UVelmoraCursorOutputDevice device(0, 16, 16);
    device.UpdateScreenSize(64, 32);
    // Read after the resize, so the test does not depend on whether the buffer object is kept or
    // replaced.
    UBufferDevice* buffer = UVelmoraCursorOutputDevice::m_pOutputDev;
    EXPECT_EQ(buffer->GetSize().GetWidth(), 64);
    EXPECT_EQ(buffer->GetSize().GetHeight(), 32);
    // Outside the first 16 x 16, so it can only be written if the device's bounds and the buffer
    // have both grown.
    device.PutPixel(63, 31, 0xFFABCDEFu);
    EXPECT_EQ(buffer->GetPixel(63, 31), 0xFFABCDEFu);
    EXPECT_TRUE(device.CheckPoint(63, 31));
}

TEST(ScreenObjectTest, TheScreenHasItsLayersCursorMouseManagerAndMenuCreator)
{
    NoScreen();
    auto* screen = dynamic_cast<UVelmoraZufView*>(ScreenOfSize(200, 150));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->GetAppLayer(), nullptr);
    EXPECT_NE(screen->GetSysLayer(), nullptr);
    EXPECT_NE(screen->GetTopmostLayer(), nullptr);
    // The measurement layer (object 2469) lies in the application layer,
    // linked with its graphic half there.
    auto* meas_layer = dynamic_cast<UMeasLayer*>(UObject::GetDestObj(UMeasLayer::s_nLayerId));
    ASSERT_NE(meas_layer, nullptr);
    // Both sides are compared as UObjectData pointers, so that the same base of each object is
    // meant.
    EXPECT_EQ(meas_layer->Parent(), static_cast<UObjectData*>(screen->GetAppLayer()));
    auto* meas_port = dynamic_cast<UMeasLayerUIAdapter*>(meas_layer->GetUIProxy());
    ASSERT_NE(meas_port, nullptr);
    // The link is checked in both directions: from the layer to its proxy and from the proxy back
    // to the layer.
    EXPECT_EQ(meas_port->GetMeasLayer(), meas_layer);
    EXPECT_EQ(static_cast<UGraphGroup*>(meas_port)->Parent(), static_cast<UObjectData*>(screen->GetAppLayer()));
    ASSERT_NE(screen->GetMouseResManager(), nullptr);
    EXPECT_EQ(UObject::GetDestObj(UVelmoraZufView::Id_MouseResManager), static_cast<UObject*>(screen->GetMouseResManager()));
    // The cursor draws into the shared buffer of the screen's size.
    ASSERT_NE(screen->GetCursor(), nullptr);
    EXPECT_NE(dynamic_cast<UVelmoraCursorOutputDevice*>(screen->GetCursor()->GetOutputDevice()), nullptr);
    ASSERT_NE(UVelmoraCursorOutputDevice::m_pOutputDev, nullptr);
    EXPECT_EQ(UVelmoraCursorOutputDevice::m_pOutputDev->GetSize().GetWidth(), 200);

    // The system menu's creator builds a grade menu of the data given.
    auto data = std::make_unique<UCascadingMenuData>("menu");
    UGraphObject* menu = UVelmoraZufView::CreateGradeMenu(data.get(), screen->GetSysLayer(), 10, 20, 120, 200, nullptr, true);
    auto* grade = dynamic_cast<UGradeMenu*>(menu);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->GetId(), 0);
    delete grade;
}

TEST(ScreenObjectTest, TabWithoutAFocusChildChangesNothing)
{
    NoScreen();
    UScreen* screen = ScreenOfSize(120, 90);
    ASSERT_NE(screen, nullptr);
    // Clears any focus the new screen may have, so that both walks start without a focus child and
    // with a null argument.
    screen->SetFocus(nullptr);
    screen->OnReqTab(nullptr);
    EXPECT_EQ(screen->GetFocus(), nullptr);
    screen->OnReqShiftTab(nullptr);
    EXPECT_EQ(screen->GetFocus(), nullptr);
}

TEST(ScreenObjectTest, ShiftTabFromTheFirstChildHandsTheFocusToTheApplicationLayer)
{
    NoScreen();
    UScreen* screen = ScreenOfSize(120, 90);
    ASSERT_NE(screen, nullptr);
    UGraphObject* appLayer = screen->GetAppLayer();
    ASSERT_NE(appLayer, nullptr);
    screen->ResetFocus(appLayer, true, false);
    screen->OnReqShiftTab(nullptr);
    // Nothing before the first child: the walk ends without a candidate and
    // the application layer takes the focus again.
    EXPECT_EQ(screen->GetFocus(), appLayer->IsFocusObj() ? appLayer : nullptr);
}
} // namespace
