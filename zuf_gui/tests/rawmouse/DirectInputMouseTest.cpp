// The raw mouse over scripted mouse states: capture, movements, presses,
// double clicks by the stepped clock, swapped buttons, the wheel message, a
// lost device, every state against a Python model of the rules, and the
// XInput2 module under a private X server driven by XTest.

#include "DInput.h"
#include "DInputScriptedSource.h"
#include "UDirectInputMouse.h"
#include "UStandardKio.h"
#include "UWinKiQueue.h"

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "RunProgram.h"
#include "FileTestSupport.h"
#include "SteppedClock.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
int g_RawWindow = 0;

DIMOUSESTATE2 MouseState(int dx, int dy, int dz, int b0 = 0, int b1 = 0)
{
    DIMOUSESTATE2 s{};
    s.lX = dx;
    s.lY = dy;
    s.lZ = dz;
    s.rgbButtons[0] = static_cast<uint8_t>(b0);
    s.rgbButtons[1] = static_cast<uint8_t>(b1);
    return s;
}

// The cursor display count, left as it was.
int CursorCount()
{
    const int count = ShowCursor(true) - 1;
    ShowCursor(false);
    return count;
}

// The input items queued since the last call, as "ki kind value code ext".
std::vector<std::string> TakeItems()
{
    std::vector<std::string> out;
    UStandardKio ki{};
    while (UWinKiQueue::GetKi(&ki))
    {
        std::ostringstream line;
        line << "ki " << ki.head << " " << ki.value << " " << ki.code << " " << static_cast<int>(ki.ext);
        out.push_back(line.str());
    }
    return out;
}

// The framework clock stepped by the test, the class's button state fresh,
// and the window messages noted.
class RawMouseBase : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UDirectInputMouse::ResetButtonStateForTesting();
        TakeItems();
        m_SinkBefore = DInputSetMessageSink([this](HWND window, uint32_t message, uintptr_t w, intptr_t l) {
            m_Messages.push_back("msg " + std::to_string(w) + " " + std::to_string(l));
            m_MessageWindows.push_back(window);
            m_MessageIds.push_back(message);
            return intptr_t{0};
        });
    }
    void TearDown() override
    {
        DInputSetMessageSink(m_SinkBefore);
        TakeItems();
        UDirectInputMouse::ResetButtonStateForTesting();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    SteppedClock m_Clock;
    DInputMessageSink m_SinkBefore;
    std::vector<std::string> m_Messages;
    std::vector<HWND> m_MessageWindows;
    std::vector<uint32_t> m_MessageIds;
};

// The raw mouse over the scripted source.
class RawMouseTest : public RawMouseBase
{
protected:
    std::unique_ptr<UDirectInputMouse> Capturing()
    {
        auto mouse = std::make_unique<UDirectInputMouse>();
        EXPECT_TRUE(mouse->InitDirectInput(&g_RawWindow));
        EXPECT_EQ(mouse->Acquire(), DI_OK);
        return mouse;
    }
    // One buffered state, read at the clock's time.
    std::vector<std::string> Play(UDirectInputMouse& mouse, const DIMOUSESTATE2& state)
    {
        m_Source.Push(state);
        EXPECT_TRUE(mouse.PeekMouseMsg());
        return TakeItems();
    }

    DInputScriptedSource m_Source;
};
} // namespace

TEST_F(RawMouseTest, CapturingHidesTheCursorAndTakesTheMouse)
{
    UDirectInputMouse idle;
    EXPECT_EQ(idle.Acquire(), E_FAIL);
    EXPECT_FALSE(idle.IsCapturingMouse());
    {
        std::unique_ptr<UDirectInputMouse> mouse = Capturing();
        EXPECT_TRUE(mouse->IsCapturingMouse());
        EXPECT_LT(CursorCount(), 0);
        EXPECT_EQ(GetCapture(), static_cast<HWND>(&g_RawWindow));
        EXPECT_TRUE(m_Source.Started());
        EXPECT_EQ(mouse->Acquire(), E_FAIL);
        mouse->Unacquire();
        EXPECT_FALSE(mouse->IsCapturingMouse());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(m_Source.Started());
        EXPECT_EQ(CursorCount(), 0);
        EXPECT_EQ(mouse->Acquire(), DI_OK);
        EXPECT_EQ(CursorCount(), -1);
    }
    // Destruction gives the mouse back.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(m_Source.Started());
    EXPECT_EQ(CursorCount(), 0);

    // A device that cannot be acquired leaves the cursor and the state.
    m_Source.RefuseStarts(true);
    UDirectInputMouse refused;
    ASSERT_TRUE(refused.InitDirectInput(&g_RawWindow));
    EXPECT_LT(refused.Acquire(), 0);
    EXPECT_FALSE(refused.IsCapturingMouse());
    EXPECT_EQ(CursorCount(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    m_Source.RefuseStarts(false);
}

TEST_F(RawMouseTest, PressesWithinThreeHundredMillisecondsMakeADoubleClick)
{
    const struct
    {
        int gapMs;
        std::vector<std::string> second;
    } cases[] = {
        {300, {"ki 4 3 2 0"}},
        {301, {"ki 4 0 0 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gapMs);
        UDirectInputMouse::ResetButtonStateForTesting();
        std::unique_ptr<UDirectInputMouse> mouse = Capturing();
        EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0x80)), std::vector<std::string>{"ki 4 0 0 0"});
        m_Clock.Advance(100);
        EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0)), std::vector<std::string>{"ki 4 1 1 0"});
        m_Clock.Advance(static_cast<uint64_t>(c.gapMs - 100));
        EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0x80)), c.second);
    }
    // A third quick press after a double click is a plain press.
    UDirectInputMouse::ResetButtonStateForTesting();
    std::unique_ptr<UDirectInputMouse> mouse = Capturing();
    std::vector<std::string> items;
    for (int press = 0; press < 3; ++press)
    {
        m_Clock.Advance(50);
        for (const std::string& item : Play(*mouse, MouseState(0, 0, 0, 0x80)))
            items.push_back(item);
        m_Clock.Advance(50);
        Play(*mouse, MouseState(0, 0, 0, 0));
    }
    EXPECT_EQ(items, (std::vector<std::string>{"ki 4 0 0 0", "ki 4 3 2 0", "ki 4 0 0 0"}));
}

TEST_F(RawMouseTest, SwappedButtonsAndModifiers)
{
    m_Source.SetButtonsSwapped(true);
    std::unique_ptr<UDirectInputMouse> mouse = Capturing();
    EXPECT_EQ(mouse->ButtonCodes(0).m_nPress, 3);
    m_Source.SetKeyDown(VK_SHIFT, true);
    m_Source.SetKeyDown(VK_CONTROL, true);
    EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0x80, 0x80)), (std::vector<std::string>{"ki 4 0 3 5", "ki 4 0 0 5"}));
    m_Source.SetKeyDown(VK_SHIFT, false);
    m_Source.SetKeyDown(VK_MENU, true);
    m_Clock.Advance(10);
    EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0, 0)), (std::vector<std::string>{"ki 4 1 4 6", "ki 4 1 1 6"}));
    m_Clock.Advance(10);
    EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0x80, 0)), std::vector<std::string>{"ki 4 3 5 6"});
    m_Source.SetKeyDown(VK_MENU, false);
    m_Source.SetKeyDown(VK_CONTROL, false);
}

TEST_F(RawMouseTest, MovementsAndTheWheel)
{
    std::unique_ptr<UDirectInputMouse> mouse = Capturing();
    EXPECT_EQ(Play(*mouse, MouseState(-1, 0, 0)), std::vector<std::string>{"ki 3 65535 0 0"});
    EXPECT_TRUE(Play(*mouse, MouseState(0, 0, 0)).empty());
    // y in the high half, the whole taken as signed.
    EXPECT_EQ(Play(*mouse, MouseState(3, -2, 0)),
              std::vector<std::string>{"ki 3 " + std::to_string(static_cast<int32_t>(0xFFFE0003u)) + " 0 0"});
    // Buttons beyond the second are read and left.
    DIMOUSESTATE2 middle = MouseState(0, 0, 0);
    middle.rgbButtons[2] = 0x80;
    EXPECT_TRUE(Play(*mouse, middle).empty());

    EXPECT_TRUE(m_Messages.empty());
    Play(*mouse, MouseState(0, 0, -120));
    Play(*mouse, MouseState(0, 0, 240));
    EXPECT_EQ(m_Messages, (std::vector<std::string>{"msg 0 120", "msg 1 240"}));
    EXPECT_EQ(m_MessageIds, (std::vector<uint32_t>{UDirectInputMouse::MSG_MOUSE_WHEEL, UDirectInputMouse::MSG_MOUSE_WHEEL}));
    EXPECT_EQ(m_MessageWindows.front(), static_cast<HWND>(&g_RawWindow));
}

TEST_F(RawMouseTest, AButtonHeldAtTheFirstReadIsAPress)
{
    std::unique_ptr<UDirectInputMouse> mouse = Capturing();
    EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0, 0x80)), std::vector<std::string>{"ki 4 0 3 0"});
    EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0, 0, 0)), std::vector<std::string>{"ki 4 1 4 0"});
}

// A lost device is acquired again once per notification; when that fails
// the state waits for the next notification.
TEST_F(RawMouseTest, ALostDeviceIsAcquiredAgainOncePerNotification)
{
    std::unique_ptr<UDirectInputMouse> mouse = Capturing();
    const int starts = m_Source.Starts();
    m_Source.LoseNext();
    EXPECT_EQ(Play(*mouse, MouseState(2, 0, 0)), std::vector<std::string>{"ki 3 2 0 0"});
    EXPECT_EQ(m_Source.Starts(), starts + 1);

    m_Source.LoseNext();
    m_Source.RefuseStarts(true);
    m_Source.Push(MouseState(5, 0, 0));
    EXPECT_TRUE(mouse->PeekMouseMsg());
    EXPECT_TRUE(TakeItems().empty());
    EXPECT_EQ(m_Source.Starts(), starts + 2);
    EXPECT_FALSE(m_Source.Started());
    EXPECT_TRUE(mouse->IsCapturingMouse());

    // Nothing waiting is lost: once acquired again the state is read.
    m_Source.RefuseStarts(false);
    mouse->Unacquire();
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_EQ(Play(*mouse, MouseState(0, 0, 0)), std::vector<std::string>{"ki 3 5 0 0"});
}

// Every buffered state of a long script makes the items the model makes.
TEST_F(RawMouseTest, EveryStateMatchesThePythonModel)
{
    for (bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped);
        UDirectInputMouse::ResetButtonStateForTesting();
        m_Source.SetButtonsSwapped(swapped);
        m_Messages.clear();
        std::unique_ptr<UDirectInputMouse> mouse = Capturing();
        uint32_t seed = swapped ? 99u : 7u;
        auto next = [&seed](uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % range;
        };
        std::ostringstream script;
        std::vector<std::string> mine;
        for (int i = 0; i < 400; ++i)
        {
            m_Clock.Advance(next(5) == 0 ? 350 : next(320));
            const int dx = next(3) == 0 ? 0 : static_cast<int>(next(2001)) - 1000;
            const int dy = next(3) == 0 ? 0 : static_cast<int>(next(70001)) - 35000;
            const int dz = next(4) == 0 ? (static_cast<int>(next(5)) - 2) * 120 : 0;
            const int b0 = next(2) ? 0x80 : static_cast<int>(next(0x80));
            const int b1 = next(3) ? 0 : 0x80 | static_cast<int>(next(0x80));
            const int mods = static_cast<int>(next(8));
            m_Source.SetKeyDown(VK_SHIFT, (mods & 1) != 0);
            m_Source.SetKeyDown(VK_MENU, (mods & 2) != 0);
            m_Source.SetKeyDown(VK_CONTROL, (mods & 4) != 0);
            script << m_Clock.Ms() << " " << dx << " " << dy << " " << dz << " " << b0 << " " << b1 << " " << mods
                   << "\n";
            const size_t sent = m_Messages.size();
            for (const std::string& item : Play(*mouse, MouseState(dx, dy, dz, b0, b1)))
                mine.push_back(item);
            for (size_t m = sent; m < m_Messages.size(); ++m)
                mine.push_back(m_Messages[m]);
        }
        ScopedTempDir dir;
        const std::string states = dir / "states.txt";
        WriteWholeFile(states, script.str());
        std::string model;
        std::vector<std::string> args{"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/rawmouse/mouse_model.py"};
        if (swapped)
            args.push_back("--swapped");
        args.push_back(states);
        ASSERT_EQ(RunProgram(args, model), 0);
        std::ostringstream joined;
        for (const std::string& line : mine)
            joined << line << "\n";
        EXPECT_EQ(joined.str(), model);
        EXPECT_GT(mine.size(), 400u);
    }
    m_Source.SetKeyDown(VK_SHIFT, false);
    m_Source.SetKeyDown(VK_MENU, false);
    m_Source.SetKeyDown(VK_CONTROL, false);
}

namespace
{
// DISPLAY for the scope, put back after.
class ScopedDisplayVariable
{
public:
    explicit ScopedDisplayVariable(const std::string& display)
    {
        const char* before = std::getenv("DISPLAY");
        m_bHad = before != nullptr;
        if (m_bHad)
            m_Before = before;
        ::setenv("DISPLAY", display.c_str(), 1);
    }
    ~ScopedDisplayVariable()
    {
        if (m_bHad)
            ::setenv("DISPLAY", m_Before.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    ScopedDisplayVariable(const ScopedDisplayVariable&) = delete;
    ScopedDisplayVariable& operator=(const ScopedDisplayVariable&) = delete;

private:
    bool m_bHad = false;
    std::string m_Before;
};

class RawMouseXiTest : public RawMouseBase
{
protected:
    // Reads notifications until `count` items and messages have arrived.
    void ReadUntil(UDirectInputMouse& mouse, size_t count)
    {
        while (m_Items.size() < count && mouse.PeekMouseMsg())
        {
            // The wheel message follows the items of the same state.
            for (const std::string& item : TakeItems())
                m_Items.push_back(item);
            m_Items.insert(m_Items.end(), m_Messages.begin(), m_Messages.end());
            m_Messages.clear();
        }
    }

    std::vector<std::string> m_Items;
};
} // namespace

// XTest's relative motion, clicks and wheel notches on a private X server
// reach the framework's queue as the same items as scripted states.
TEST_F(RawMouseXiTest, XTestInputArrivesAsTheSameItems)
{
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << server.Error();
    ScopedDisplayVariable display(server.Display());
    Display* x = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(x, nullptr);

    UDirectInputMouse mouse;
    ASSERT_TRUE(mouse.InitDirectInput(&g_RawWindow));
    ASSERT_EQ(mouse.Acquire(), DI_OK);

    XTestFakeRelativeMotionEvent(x, 7, -4, CurrentTime);
    XSync(x, False);
    ReadUntil(mouse, 1);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XSync(x, False);
    ReadUntil(mouse, 2);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XSync(x, False);
    ReadUntil(mouse, 3);
    XTestFakeButtonEvent(x, 3, True, CurrentTime);
    XSync(x, False);
    ReadUntil(mouse, 4);
    XTestFakeButtonEvent(x, 3, False, CurrentTime);
    XTestFakeButtonEvent(x, 5, True, CurrentTime);
    XTestFakeButtonEvent(x, 5, False, CurrentTime);
    XSync(x, False);
    ReadUntil(mouse, 6);
    mouse.Unacquire();
    XCloseDisplay(x);

    const int32_t moved = static_cast<int32_t>((7u & 0xFFFFu) | (static_cast<uint32_t>(-4) << 16));
    EXPECT_EQ(m_Items, (std::vector<std::string>{"ki 3 " + std::to_string(moved) + " 0 0", "ki 4 0 0 0",
                                                 "ki 4 1 1 0", "ki 4 0 3 0", "ki 4 1 4 0", "msg 0 120"}));
}
