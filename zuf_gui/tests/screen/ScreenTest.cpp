// The concrete screen: output device choice, the refresh cycle, forced and
// off-screen repaints, mouse reallocation, the cursor messages, the start-up
// picture and the cursor thread it starts.

#include "LargeBufPool.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UAdapterDevice.h"
#include "UCursor.h"
#include "UCursorThread.h"
#include "UDisplayDeviceManager.h"
#include "UDixCursorOutputDevice.h"
#include "UFrameDevice.h"
#include "UGlobalSurface.h"
#include "UMail.h"
#include "UMessage.h"
#include "UOutputDeviceManager.h"
#include "UScreen.h"

#include "../pattern/PatternTestSupport.h"
#include "KernelTestSupport.h"
#include "MemoryDisplayDevice.h"
#include "MouseManagerStub.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedHostDisplay.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kScreenW = 80;
constexpr int kScreenH = 60;

class ScreenViewScreen : public UScreen
{
public:
    ScreenViewScreen(UObject* host, int deviceNumber = 0) : UScreen(host, Id_Screen, 0, 0, kScreenW, kScreenH, deviceNumber) {}
    void CaptureMouse() override {}
    void CaptureFocus() override {}
    bool RepaintSystem() override
    {
        ++repaints;
        return UScreen::RepaintSystem();
    }
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override
    {
        dispatched.push_back(msg);
        return MOUSE_NOT_TAKEN;
    }
    GESTURE_DEAL_RESULT DispatchGestureMsg(UMessage* msg) override
    {
        dispatched.push_back(msg);
        return GESTURE_NOT_TAKEN;
    }
    int repaints = 0;
    std::vector<UMessage*> dispatched;
};

class Receiver : public UObject
{
public:
    explicit Receiver(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override { messages.push_back(msg->Message); }
    std::vector<int> messages;
};

class Subscriber : public UObject
{
public:
    explicit Subscriber(int id) : UObject(nullptr, 0) { SubscribeMessage(id); }
    void HandleSyncMessage(UMessage*) override { ++count; }
    int count = 0;
};

class ScreenTest : public MainTaskTest
{
protected:
    void TearDown() override
    {
        m_pScreen.reset();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
        MainTaskTest::TearDown();
    }
    ScreenViewScreen& Make(int deviceNumber = 0)
    {
        m_pScreen = std::make_unique<ScreenViewScreen>(&m_Host, deviceNumber);
        m_pScreen->Show();
        return *m_pScreen;
    }
    long long Send(int message, short wParam, long long lParam)
    {
        return m_Sender.SendSyncMessage(Id_Screen, message, wParam, lParam);
    }
    long long Refresh(long long lParam)
    {
        UMessage msg{};
        msg.Message = UAbstractScreen::PUB_REFRESH;
        msg.LParam = lParam;
        m_pScreen->HandleSubscribedMessage(&msg);
        return msg.Result;
    }
    std::vector<UMessage> Mailbox()
    {
        std::vector<UMessage> out;
        UMessage m{};
        while (UMail::TheMailBox.Get(m))
            out.push_back(m);
        return out;
    }

    ScopedClipRectPool m_Pool{16384};
    ScopedHostDisplay m_HostDisplay{kScreenW, kScreenH};
    UObject m_Host{nullptr, 0};
    UObject m_Sender{nullptr, 0};
    std::unique_ptr<ScreenViewScreen> m_pScreen;
};

long long Addr(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

TEST_F(ScreenTest, WithoutADisplayDeviceTheAdapterDeviceDrawsIntoTheHostsBuffer)
{
    ScreenViewScreen& screen = Make();
    EXPECT_EQ(RudevUrudev::GetScreen(), &screen);
    ASSERT_NE(dynamic_cast<UAdapterDevice*>(screen.GetDevice()), nullptr);
    EXPECT_EQ(UOutputDeviceManager::Instance()->GetOutputDevice(0), screen.GetDevice());
    EXPECT_EQ(screen.GetDevice()->GetBuffer(), reinterpret_cast<unsigned*>(m_HostDisplay.Buffer().data()));
    ASSERT_NE(screen.GetPatternManager(), nullptr);
    ASSERT_NE(screen.GetCursor(), nullptr);
    EXPECT_NE(dynamic_cast<UDixCursorOutputDevice*>(screen.GetCursor()->GetOutputDevice()), nullptr);
    ASSERT_NE(RudevUrudev::sScreenRect, nullptr);
    EXPECT_TRUE(*RudevUrudev::sScreenRect == URect(0, 0, kScreenW, kScreenH));

    new FillView(&screen, 10, 10, 20, 10, 0xFF00FF00);
    screen.ForEach([](UObjectData* c, void*) { static_cast<UGraphObject*>(static_cast<UObject*>(c))->Show(); },
                   nullptr);
    const int before = m_HostDisplay.notifier.count;
    EXPECT_EQ(Refresh(0), 1);
    EXPECT_EQ(m_HostDisplay.Buffer()[15 * kScreenW + 15], 0xFF00FF00u);
    EXPECT_EQ(m_HostDisplay.Buffer()[0], 0u);
    // The repaint hands the change to the host; the pass after a message
    // finds nothing new to tell.
    EXPECT_EQ(m_HostDisplay.notifier.count, before + 1);
    EXPECT_EQ(Refresh(1), 0);
    EXPECT_EQ(m_HostDisplay.notifier.count, before + 1);
    // Drawing outside a repaint reaches the host with the next pass.
    screen.GetDevice()->PutPixel(1, 1, 0xFFFFFFFF);
    Refresh(1);
    EXPECT_EQ(m_HostDisplay.notifier.count, before + 2);

    m_pScreen.reset();
    EXPECT_EQ(RudevUrudev::GetScreen(), nullptr);
    EXPECT_EQ(RudevUrudev::sScreenRect, nullptr);
}

TEST_F(ScreenTest, WithADisplayDeviceAFrameDeviceAndACursorSurfaceOnTopAreMade)
{
    UDisplayDeviceManager::CloseDisplalyDevices();
    auto* display = new MemoryDisplayDevice(0, kScreenW, kScreenH);
    UDisplayDeviceManager::SetDisplayDevice(display);
    const int savedGui = UGlobalSurface::GUI;
    const int savedCursor = UGlobalSurface::CURSOR;
    UGlobalSurface::GUI = display->CreateSurface(0, -1, -1);
    display->InsertToActiveList(UGlobalSurface::GUI, -1);

    ScreenViewScreen& screen = Make();
    auto* frame = dynamic_cast<UFrameDevice*>(screen.GetDevice());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dynamic_cast<UAdapterDevice*>(frame), nullptr);
    EXPECT_NE(UGlobalSurface::CURSOR, -1);
    const int count = display->GetActiveSurfaceCount();
    std::vector<int> active(static_cast<size_t>(count));
    display->GetActiveSurfaceList(active.data(), count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(active.back(), UGlobalSurface::CURSOR);

    m_pScreen.reset();
    UOutputDeviceManager::Instance()->DestroyAllDevices();
    UDisplayDeviceManager::CloseDisplalyDevices();
    UGlobalSurface::GUI = savedGui;
    UGlobalSurface::CURSOR = savedCursor;
}

TEST_F(ScreenTest, AnEmptyDirtyRegionNeverRepaintsAndADirtyOneExactlyOnce)
{
    ScreenViewScreen& screen = Make();
    Refresh(0);
    screen.repaints = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Refresh(0), 0);
    EXPECT_EQ(screen.repaints, 0);
    auto* view = new FillView(&screen, 1, 1, 5, 5, 0xFF112233);
    view->Show();
    EXPECT_FALSE(screen.IsValid());
    EXPECT_EQ(Refresh(0), 1);
    EXPECT_EQ(Refresh(0), 0);
    EXPECT_EQ(screen.repaints, 1);
    EXPECT_TRUE(screen.IsValid());
    EXPECT_EQ(Refresh(7), 0); // other values are ignored
}

TEST_F(ScreenTest, ForcedRepaintAddsTheGivenRegionOnlyWithANonZeroWParam)
{
    ScreenViewScreen& screen = Make();
    Refresh(0);
    auto* view = new FillView(&screen, 0, 0, kScreenW, kScreenH, 0xFF445566);
    view->Show();
    Refresh(0);
    // Pixels changed behind the screen's back come back only where asked.
    unsigned* pixels = screen.GetDevice()->GetBuffer();
    std::fill(pixels, pixels + kScreenW * kScreenH, 0u);
    URegion area(URect(2, 3, 6, 5));
    Send(UAbstractScreen::MSG_REPAINT_NOW, 0, Addr(&area)); // wParam 0: only what is dirty
    EXPECT_EQ(pixels[3 * kScreenW + 2], 0u);
    Send(UAbstractScreen::MSG_REPAINT_NOW, 1, Addr(&area));
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            ASSERT_EQ(pixels[y * kScreenW + x], area.PtInRegion(x, y) ? 0xFF445566u : 0u) << x << "," << y;
    EXPECT_TRUE(screen.IsValid());
}

TEST_F(ScreenTest, ARepaintOfAnAreaOffTheScreenPaintsOnlyTheScreensPart)
{
    ScreenViewScreen& screen = Make();
    auto* view = new FillView(&screen, 0, 0, kScreenW, kScreenH, 0xFF778899);
    view->Show();
    Refresh(0);
    unsigned* pixels = screen.GetDevice()->GetBuffer();
    std::fill(pixels, pixels + kScreenW * kScreenH, 0u);
    // Rectangles reaching before the first and past the last canvas row
    // and column: only the parts on the screen are copied.
    URegion area(URect(-40, -30, 4, 3));
    area |= URect(kScreenW - 3, kScreenH - 2, kScreenW + 50, kScreenH + 40).AsRectRef();
    area |= URect(200, 200, 260, 230).AsRectRef();
    Send(UAbstractScreen::MSG_REPAINT_NOW, 1, Addr(&area));
    int painted = 0;
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
        {
            const bool inside = (x < 4 && y < 3) || (x >= kScreenW - 3 && y >= kScreenH - 2);
            ASSERT_EQ(pixels[y * kScreenW + x], inside ? 0xFF778899u : 0u) << x << "," << y;
            painted += inside ? 1 : 0;
        }
    EXPECT_EQ(painted, 12 + 6);
    EXPECT_TRUE(screen.IsValid());
}

TEST_F(ScreenTest, ARepaintWithoutCanvasPixelsIsReportedOnceAndPaintsNothing)
{
    // The canvas takes its pixels through the large buffer manager: a screen
    // made while the process has none gets a canvas without pixels, as when
    // the allocation fails. The fixture's region units are on the heap and
    // stay; its end takes the manager down in any case.
    lexit();
    ScopedAssertRecorder asserts;
    ScreenViewScreen& screen = Make();
    ASSERT_EQ(screen.GetPatternManager()->GetCanvas()->GetBuffer(), nullptr);
    auto* view = new FillView(&screen, 1, 1, 5, 5, 0xFF112233);

    std::vector<uint32_t>& host = m_HostDisplay.Buffer();
    std::fill(host.begin(), host.end(), 0x5A5A5A5Au);
    const int notified = m_HostDisplay.notifier.count;
    URegion area(URect(0, 0, kScreenW, kScreenH));
    const auto reports = [&] {
        return std::count(asserts.Reported().begin(), asserts.Reported().end(), "canvas_pixels != nullptr");
    };
    // Each way a repaint starts: directly, the loop's idle round, and a
    // repaint asked for with a region.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        view->SetPosi(static_cast<short>(1 + 10 * round), 1);
        view->Show();
        ASSERT_FALSE(screen.IsValid());
        asserts.Clear();
        switch (round)
        {
        case 0: EXPECT_FALSE(screen.RepaintSystem()); break;
        case 1: EXPECT_EQ(Refresh(0), 1); break;
        default: Send(UAbstractScreen::MSG_REPAINT_NOW, 1, Addr(&area)); break;
        }
        EXPECT_EQ(reports(), 1);
        EXPECT_TRUE(std::all_of(host.begin(), host.end(), [](uint32_t p) { return p == 0x5A5A5A5Au; }));
        EXPECT_EQ(m_HostDisplay.notifier.count, notified);
        // The dirty part is dropped: the next idle rounds neither try again
        // nor report again.
        EXPECT_TRUE(screen.IsValid());
        EXPECT_EQ(Refresh(0), 0);
        EXPECT_EQ(reports(), 1);
        view->Hide();
    }
}

TEST_F(ScreenTest, MouseReallocationRepostsOneMoveAfterEachMouseMove)
{
    Make();
    Mailbox();
    Send(UAbstractScreen::MSG_REALLOCATE_MOUSE, 0, 0); // the flag starts set
    std::vector<UMessage> posted = Mailbox();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].ReceiverId(), UAbstractScreen::Id_MouseResManager);
    EXPECT_EQ(posted[0].Message, UAbstractScreen::MSG_MOUSE_MOVE);
    EXPECT_EQ(posted[0].WParam, 1);
    EXPECT_EQ(posted[0].LParam, 0);
    Send(UAbstractScreen::MSG_REALLOCATE_MOUSE, 0, 0);
    EXPECT_TRUE(Mailbox().empty());

    Send(UAbstractScreen::MSG_REALLOCATE_MOUSE, 0, 1); // a mouse move
    posted = Mailbox();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].ReceiverId(), ID_MSG_SUBSCRIBER);
    EXPECT_EQ(posted[0].Message, UAbstractScreen::PUB_MOUSE_MOVED);
    EXPECT_EQ(posted[0].LParam, 1);
    Send(UAbstractScreen::MSG_REALLOCATE_MOUSE, 0, 0);
    EXPECT_EQ(Mailbox().size(), 1u);
}

TEST_F(ScreenTest, CursorMessagesMoveTheCursorOnlyForAFreeMouseUser)
{
    ScreenViewScreen& screen = Make();
    MouseManagerStub manager;
    screen.GetCursor()->SetPosi(5, 5);
    manager.free = false;
    Send(UAbstractScreen::MSG_SET_CURSOR_POSI, 0, (static_cast<long long>(33) << 16) | 22);
    EXPECT_EQ(screen.GetCursor()->GetPosiX(), 5);
    manager.free = true;
    Send(UAbstractScreen::MSG_SET_CURSOR_POSI, 0, (static_cast<long long>(33) << 16) | 22);
    EXPECT_EQ(screen.GetCursor()->GetPosiX(), 22);
    EXPECT_EQ(screen.GetCursor()->GetPosiY(), 33);
    int16_t posi[2] = {0, 0};
    Send(UAbstractScreen::MSG_GET_CURSOR_POSI, 0, Addr(posi));
    EXPECT_EQ(posi[0], 22);
    EXPECT_EQ(posi[1], 33);
}

TEST_F(ScreenTest, FocusQuestionAnswersTheDeepestFocusOrTheScreen)
{
    ScreenViewScreen& screen = Make();
    EXPECT_EQ(Send(UScreen::MSG_GET_FOCUS_OBJECT, 0, 0), Addr(static_cast<UGraphObject*>(&screen)));
    auto* view = new FillView(&screen, 0, 0, 5, 5, 1);
    view->SetFocusEnable(true);
    view->Show();
    ASSERT_TRUE(view->RequestFocus());
    EXPECT_EQ(Send(UScreen::MSG_GET_FOCUS_OBJECT, 0, 0), Addr(static_cast<UGraphObject*>(view)));
}

TEST_F(ScreenTest, ChildRequestsAskingForTheScreenAndTheHabitat)
{
    ScreenViewScreen& screen = Make();
    auto* view = new FillView(&screen, 0, 0, 5, 5, 1);
    EXPECT_EQ(view->RequestToParent(REQ_WHICH_SCREEN, 0), Addr(static_cast<UGraphObject*>(&screen)));
    EXPECT_EQ(view->RequestToParent(REQ_IS_HABITAT, Addr(static_cast<UGraphObject*>(view))), 0);
    view->SetHasMouse(true);
    screen.SetHabitat(view);
    EXPECT_EQ(view->RequestToParent(REQ_IS_HABITAT, Addr(static_cast<UGraphObject*>(view))), 1);
    view->SetHasMouse(false);
    screen.SetHabitat(nullptr);
}

TEST_F(ScreenTest, HidingTheStartupPictureStartsTheCursorThreadOnlyWhenAskedFor)
{
    Subscriber gone(UScreen::PUB_STARTUP_HIDDEN);
    ScopedLayoutKeys keys;
    {
        keys.Set("UsingCursorThread", "0");
        ScreenViewScreen& screen = Make();
        screen.HideStartupBMP();
        EXPECT_EQ(gone.count, 1);
        EXPECT_EQ(screen.GetCursorThread(), nullptr);
        EXPECT_EQ(RudevUrudev::GetPipeInfoToCursorThread(), nullptr);
        m_pScreen.reset();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
    }
    keys.Set("UsingCursorThread", "1");
    keys.Set("CursorThreadPipeSize", "16");
    keys.Set("MainThreadBusyDuration", "500");
    ScreenViewScreen& screen = Make();
    screen.HideStartupBMP();
    EXPECT_EQ(gone.count, 2);
    ASSERT_NE(screen.GetCursorThread(), nullptr);
    EXPECT_TRUE(screen.GetCursorThread()->IsRunning());
    EXPECT_NE(RudevUrudev::GetPipeInfoToCursorThread(), nullptr);
    {
        ScopedAssertRecorder asserts;
        screen.CreateCursorThread();
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"!RudevUrudev::Pipe_InfoToCursorThread"});
    }
    // The screen ends the thread, then deletes the pipe.
    m_pScreen.reset();
    EXPECT_EQ(RudevUrudev::GetPipeInfoToCursorThread(), nullptr);
}

TEST_F(ScreenTest, TheLayersLieApplicationSystemTopmost)
{
    ScreenViewScreen& screen = Make();
    screen.CreateGUILayers();
    EXPECT_EQ(screen.FirstChild(), screen.GetTopmostLayer());
    EXPECT_EQ(screen.GetTopmostLayer()->Next(), screen.GetSysLayer());
    EXPECT_EQ(screen.GetSysLayer()->Next(), screen.GetAppLayer());
    m_pScreen.reset();
    EXPECT_EQ(RudevUrudev::GetAppLayer(), nullptr);
    EXPECT_EQ(RudevUrudev::GetSysLayer(), nullptr);
    EXPECT_EQ(RudevUrudev::GetTopmostLayer(), nullptr);
}

TEST_F(ScreenTest, MouseAndGestureMessagesGoIntoTheTreeAndTheStartupMessageShowsTheScreen)
{
    m_pScreen = std::make_unique<ScreenViewScreen>(&m_Host);
    ScreenViewScreen& screen = *m_pScreen;
    EXPECT_FALSE(screen.IsVisible());
    Send(UAbstractScreen::MSG_SHOW_STARTUP, 0, 0);
    EXPECT_TRUE(screen.IsVisible());
    UMessage mouse{};
    UMessage gesture{};
    Send(UAbstractScreen::MSG_DISPATCH_MOUSE, 0, Addr(&mouse));
    Send(UAbstractScreen::MSG_DISPATCH_GESTURE, 0, Addr(&gesture));
    Send(UAbstractScreen::MSG_DISPATCH_MOUSE, 0, 0); // nothing to dispatch
    EXPECT_EQ(screen.dispatched, (std::vector<UMessage*>{&mouse, &gesture}));
}

TEST_F(ScreenTest, FreeingTheMouseTellsTheCursorToolBarOwner)
{
    Make();
    Receiver owner(UScreen::Id_CursorToolBarOwner);
    Send(UScreen::MSG_FREE_MOUSE, 0, 0);
    Send(UScreen::MSG_CAPTURE_MOUSE_BACK, 0, 0);
    EXPECT_EQ(owner.messages, (std::vector<int>{UScreen::MSG_FREE_MOUSE, UScreen::MSG_CAPTURE_MOUSE_BACK}));
}
