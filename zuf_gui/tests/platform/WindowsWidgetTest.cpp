// The native window host over an in-memory window system: one map entry per
// window, the window procedure, exposure and the repaint it schedules, the
// picture painted while covered, and the mouse handed over and back.

#include "FakeNativeWindowBackend.h"
#include "MemoryDisplayDevice.h"
#include "MouseManagerStub.h"
#include "PaintedPixels.h"
#include "RudevUrudev.h"
#include "ScreenTestSupport.h"
#include "UCursor.h"
#include "UDIB.h"
#include "UDisplayDeviceManager.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UIntChecker.h"
#include "UPainter.h"
#include "URegion.h"
#include "UWindowsWidget.h"

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "ScopedClipRectPool.h"
#include "SteppedClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives a native window host through a fake backend that records what is asked of it: window
// calls, pictures taken, cursor moves and messages to the main window. Repaints and the mouse
// check run as timer interrupts, so a test changes something, steps the clock with RunFor and then
// reads the records. The fixture sets up the clock, the main window handle and a 320 x 240
// in-memory screen before a host is made, and takes them down in reverse. Framework positions
// become system positions by adding the main window's origin.
constexpr int kMainX = 300;
constexpr int kMainY = 200;
// The host's place in the framework's screen.
constexpr int kHostX = 40;
constexpr int kHostY = 30;
constexpr int kHostW = 64;
constexpr int kHostH = 48;

// Notes the native events it hears and takes those it is told to.
class NotingHost : public UWindowsWidget
{
public:
    // The list belongs to the caller and must outlive the host, which writes to it whenever its
    // window gets an event.
    NotingHost(UObject* parent, std::vector<unsigned>* heard)
        : UWindowsWidget(parent, -2, kHostX, kHostY, kHostW, kHostH), m_pHeard(heard)
    {
    }
    bool OnWndProc(void*, unsigned message, uint64_t, int64_t) override
    {
        // The event is noted before the answer is chosen, so refused events appear in the list
        // too.
        m_pHeard->push_back(message);
        return message == m_nTaken;
    }
    std::vector<unsigned>* m_pHeard;
    // The start value matches none of the messages the tests send, so a host takes nothing until a
    // test names a message here.
    unsigned m_nTaken = 0xFFFF;
};

// Counts how often the host's class name is registered. One means that further hosts share the
// first registration.
int ClassCount()
{
    int n = 0;
    for (const std::string& name : UWindowsWidget::RegisteredWindowClassNames())
        n += name == UWindowsWidget::WINDOW_CLASS_NAME;
    return n;
}
} // namespace

class WindowsWidgetTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        // Clears interrupts left by an earlier test, which would otherwise run on this test's
        // clock.
        UIntChecker::Reset();
        // The handle is global state, so the former one is kept and put back in TearDown.
        m_pSavedMain = RudevUrudev::GetMainWindowHWND();
        // The address of a plain int serves as the handle. Only its identity matters, as when a
        // test compares it with the parent a window was created under.
        RudevUrudev::SetMainWindowHWND(&m_MainWindow);
        m_Backend.m_MainX = kMainX;
        m_Backend.m_MainY = kMainY;
        // The raw pointer is kept to read the refresh count. The fixture does not delete the
        // device but leaves that to the manager's close call.
        UDisplayDeviceManager::SetDisplayDevice(m_pDevice = new MemoryDisplayDevice(0, 320, 240));
        m_pScreen = std::make_unique<TestMainScreen>(320, 240, &m_Host);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        // This position is checked later: when a host is made, the system cursor must move to (300
        // + 12, 200 + 34).
        m_pScreen->GetCursor()->SetPosi(12, 34);
        m_pScreen->GetCursor()->Show();
    }
    void TearDown() override
    {
        // The screen goes first, while its display device, main window handle and clock are still
        // in place.
        m_pScreen.reset();
        UDisplayDeviceManager::CloseDisplalyDevices();
        RudevUrudev::SetMainWindowHWND(m_pSavedMain);
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }
    UGraphObject* Layer() { return m_pScreen->GetAppLayer(); }
    // Every host made here notes into the same list, so m_Heard keeps the order of events across
    // hosts.
    NotingHost* MakeHost()
    {
        auto* host = new NotingHost(Layer(), &m_Heard);
        return host;
    }
    // Runs the interrupts that fall due within ms, one millisecond at a time.
    void RunFor(int ms)
    {
        for (int t = 0; t < ms; ++t)
        {
            // Interrupts get their chance after every millisecond. RunFor(199) therefore stops
            // just short of a 200 ms interrupt, and RunFor(400) can fire it twice.
            m_Clock.Advance(1);
            UIntChecker::Execute();
        }
    }
    // Counts over the whole life of the backend, including calls made while a host is constructed.
    // Tests take a starting count where that matters.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : m_Backend.m_Calls)
            n += c == call;
        return n;
    }

    ScopedClipRectPool m_Pool{16384};
    SteppedClock m_Clock;
    FakeNativeWindowBackend m_Backend;
    int m_MainWindow = 0;
    void* m_pSavedMain = nullptr;
    MemoryDisplayDevice* m_pDevice = nullptr;
    UObject m_Host{nullptr, 0};
    MouseManagerStub m_MouseManager;
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::vector<unsigned> m_Heard;
};

TEST_F(WindowsWidgetTest, EachHostOwnsOneWindowAndSharesTheClass)
{
    NotingHost* first = MakeHost();
    NotingHost* second = MakeHost();
    EXPECT_EQ(ClassCount(), 1);
    ASSERT_NE(first->WinId(), nullptr);
    ASSERT_NE(second->WinId(), first->WinId());
    EXPECT_EQ(m_Backend.m_pCreatedUnder, static_cast<void*>(&m_MainWindow));
    const FakeNativeWindowBackend::Window& w = m_Backend.m_Windows.at(first->WinId());
    // The host's own position is compared rather than the constants, so the check holds wherever
    // the layer places it.
    EXPECT_EQ(std::vector<int>({w.x, w.y, w.width, w.height}),
              std::vector<int>({first->GetPosi()->GetX(), first->GetPosi()->GetY(), kHostW, kHostH}));
    EXPECT_EQ(UWindowsWidget::HandleClassMap().size(), 2u);
    EXPECT_EQ(UWindowsWidget::HandleClassMap().at(first->WinId()), first);

    // The destruction event removes the entry and still reaches the host.
    void* handle = first->WinId();
    // The event is delivered while the host still lives. Its entry must go, the other host's must
    // stay, and the later delete has to cope with the missing entry.
    m_Backend.Deliver(handle, UWindowsWidget::WM_NCDESTROY_EVENT);
    EXPECT_EQ(m_Heard, std::vector<unsigned>{UWindowsWidget::WM_NCDESTROY_EVENT});
    EXPECT_EQ(UWindowsWidget::HandleClassMap().count(handle), 0u);
    EXPECT_EQ(UWindowsWidget::HandleClassMap().size(), 1u);
    delete first;
    // A host going destroys its window, whose last event removes its entry.
    void* other = second->WinId();
    delete second;
    EXPECT_EQ(m_Backend.m_Windows.count(other), 0u);
    // Still one event. When the base class destroys the window, the NotingHost part is already
    // gone, so its override can no longer be called.
    EXPECT_EQ(m_Heard.size(), 1u);
    EXPECT_TRUE(UWindowsWidget::HandleClassMap().empty());
    // The class stays registered after the last host has gone.
    EXPECT_EQ(ClassCount(), 1);
}

TEST_F(WindowsWidgetTest, TheWindowProcedureAsksTheHostThenTheDefault)
{
    NotingHost* host = MakeHost();
    // A taken message is answered with 0 and never reaches the default. One that is refused goes
    // on to it, and 7 is the fake default's answer.
    host->m_nTaken = 0x0F;
    EXPECT_EQ(m_Backend.Deliver(host->WinId(), 0x0F), 0);
    EXPECT_TRUE(m_Backend.m_Defaults.empty());
    EXPECT_EQ(m_Backend.Deliver(host->WinId(), 0x20), 7);
    ASSERT_EQ(m_Backend.m_Defaults.size(), 1u);
    EXPECT_EQ(m_Heard, (std::vector<unsigned>{0x0F, 0x20}));

    // An unknown window goes straight to the default.
    int other = 0;
    // The message is the one the host would take, so the unchanged list shows that it was not
    // asked about a window missing from the map.
    EXPECT_EQ(UWindowsWidget::WndProc(&other, 0x0F, 0, 0), 7);
    EXPECT_EQ(m_Backend.m_Defaults.back().first, static_cast<void*>(&other));
    EXPECT_EQ(m_Heard.size(), 2u);
}

TEST_F(WindowsWidgetTest, AWindowThatWasNotMadeIsNeitherEnteredNorActedOn)
{
    m_Backend.m_bRefuseWindows = true;
    NotingHost* host = MakeHost();
    EXPECT_EQ(host->WinId(), nullptr);
    EXPECT_TRUE(UWindowsWidget::HandleClassMap().empty());
    host->Hide();
    host->Show();
    host->SetExposedRegion(URegion(URect(0, 0, 1, 1)));
    RunFor(1);
    // Hiding, showing, the scheduled repaint and, below, the destructor must all notice the null
    // handle. The attempt to create the window stays the only call.
    EXPECT_EQ(m_Backend.m_Calls, std::vector<std::string>{"create"});
    delete host;
    EXPECT_EQ(m_Backend.m_Calls, std::vector<std::string>{"create"});
}

TEST_F(WindowsWidgetTest, WithoutABackendTheHostActsOnNoWindow)
{
    // The fixture's backend is put back at the end. The host lives in an inner block so that its
    // destructor also runs with no backend.
    UNativeWindowBackend* before = UNativeWindowBackend::Install(nullptr);
    {
        NotingHost host(Layer(), &m_Heard);
        EXPECT_EQ(host.WinId(), nullptr);
        host.Show();
        host.SetExposedRegion(URegion());
        // One millisecond past the 200 ms mouse check. With no cursor position to be had, the host
        // goes on treating the mouse as inside.
        RunFor(201);
        EXPECT_TRUE(host.IsMouseInWindows());
    }
    UNativeWindowBackend::Install(before);
    EXPECT_TRUE(m_Backend.m_Calls.empty());
    EXPECT_TRUE(UWindowsWidget::HandleClassMap().empty());
}

// Covered is any difference from the whole rectangle; each change schedules
// one repaint, which hides or shows the window.
TEST_F(WindowsWidgetTest, ExposureChangesScheduleOneRepaintEach)
{
    NotingHost* host = MakeHost();
    const URect whole = host->GetBoundRect();
    // Shows made before the first case are subtracted; hides are counted from zero.
    const int shownBefore = Count("show");
    // One host runs through the cases in order, so hides and shows are running totals. Going from
    // one covered region to another adds nothing, and a region larger than the host counts as
    // covered as well.
    const struct
    {
        const char* name;
        URegion region;
        bool covered;
        int hides, shows;
    } cases[] = {
        {"whole", URegion(whole), false, 0, 0},
        {"smaller", URegion(URect(whole.Left(), whole.Top(), whole.Right() - 1, whole.Bottom())), true, 1, 0},
        {"smaller again", URegion(URect(whole.Left() + 5, whole.Top(), whole.Right(), whole.Bottom())), true, 1, 0},
        {"whole again", URegion(whole), false, 1, 1},
        {"larger", URegion(URect(whole.Left() - 1, whole.Top(), whole.Right(), whole.Bottom())), true, 2, 1},
        {"empty", URegion(), true, 2, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        host->SetExposedRegion(c.region);
        EXPECT_EQ(host->IsCovered(), c.covered);
        RunFor(1);
        EXPECT_EQ(Count("hide"), c.hides);
        EXPECT_EQ(Count("show") - shownBefore, c.shows);
    }
    // The region is kept as given.
    EXPECT_TRUE(host->GetExposedRegion().IsEmpty());
}

TEST_F(WindowsWidgetTest, SetVisibleAlwaysSchedulesTheRepaint)
{
    NotingHost* host = MakeHost();
    // Lets a repaint left over from construction run first, so that it is not counted with the
    // three below.
    RunFor(1);
    const int shows = Count("show");
    for (bool visible : {true, true, false})
    {
        host->SetVisible(visible);
        EXPECT_TRUE(host->GetRepaintInterrupt()->BeRegistered());
        RunFor(1);
    }
    // Each call adds one show, the repeated true and the false included. The host is uncovered
    // throughout, and that is what the repaint goes by.
    EXPECT_EQ(Count("show"), shows + 3);
}

// Covered: the picture of the window's screen area is taken, the window
// hidden, and the framework paints the picture in its place.
TEST_F(WindowsWidgetTest, ACoveredHostPaintsThePictureOfItsWindow)
{
    NotingHost* host = MakeHost();
    host->Show();
    EXPECT_TRUE(host->IsSnapshotStale());
    // Covering the host must refresh the display once, so the count is noted before the region
    // changes.
    const int refreshes = m_pDevice->mRefreshes;
    host->SetExposedRegion(URegion());
    RunFor(1);
    ASSERT_EQ(m_Backend.m_Pictures.size(), 1u);
    // The picture is taken in system coordinates: the main window's origin plus the host's
    // position, at the host's size.
    EXPECT_EQ(m_Backend.m_Pictures[0], (std::vector<int>{kMainX + host->GetPosi()->GetX(),
                                                          kMainY + host->GetPosi()->GetY(), kHostW, kHostH}));
    EXPECT_FALSE(m_Backend.m_Windows.at(host->WinId()).shown);
    EXPECT_FALSE(host->IsSnapshotStale());
    EXPECT_EQ(m_pDevice->mRefreshes, refreshes + 1);

    const std::vector<uint32_t> painted = PaintedPixels(*host, kHostW, kHostH);
    // ScreenPixel gives the fake screen's value at a system position, so an area shifted by even
    // one pixel would show as wrong pixels.
    int wrong = 0;
    for (int y = 0; y < kHostH; ++y)
        for (int x = 0; x < kHostW; ++x)
            wrong += painted[y * kHostW + x] !=
                     FakeNativeWindowBackend::ScreenPixel(kMainX + host->GetPosi()->GetX() + x,
                                                          kMainY + host->GetPosi()->GetY() + y);
    EXPECT_EQ(wrong, 0);

    // Covered again without the window shown meanwhile: no new picture.
    host->SetExposedRegion(URegion(host->GetBoundRect()));
    RunFor(1);
    EXPECT_TRUE(m_Backend.m_Windows.at(host->WinId()).shown);
    host->SetExposedRegion(URegion());
    RunFor(1);
    // The window was shown again between the two coverings, so the second one takes a new picture:
    // two in all.
    EXPECT_EQ(m_Backend.m_Pictures.size(), 2u);
}

TEST_F(WindowsWidgetTest, WithoutAPictureTheHostPaintsAsAPlainObject)
{
    // The window can still be made and hidden; just the request for its picture fails, and the
    // host is left without a snapshot.
    m_Backend.m_bRefusePictures = true;
    NotingHost* host = MakeHost();
    host->Show();
    host->SetExposedRegion(URegion());
    RunFor(1);
    EXPECT_EQ(host->GetSnapshot(), nullptr);

    // The target starts filled with one value and must come back unchanged, so nothing is painted
    // in the window's place.
    const std::vector<uint32_t> pixels(kHostW * kHostH, 0x12345678u);
    EXPECT_EQ(PaintedPixels(*host, kHostW, kHostH, &pixels), pixels);
}

// At construction the native window takes the mouse; every 200 ms the host
// looks at the system cursor and takes the mouse back once it has left.
TEST_F(WindowsWidgetTest, TheMouseIsHandedOverAndBack)
{
    NotingHost* host = MakeHost();
    EXPECT_TRUE(host->IsMouseInWindows());
    EXPECT_FALSE(m_pScreen->GetCursor()->IsShown());
    // The last value tells the main window who has the mouse: 0 when it goes to the native window,
    // 1 when the framework takes it back.
    EXPECT_EQ(m_Backend.m_MainMessages, (std::vector<std::vector<long long>>{{1224, 0, 0}}));
    EXPECT_EQ(m_Backend.m_CursorMoves, (std::vector<std::vector<int>>{{kMainX + 12, kMainY + 34}}));
    EXPECT_TRUE(host->GetDetectInterrupt()->BeRegistered());

    // The host's corner in system coordinates, the ones in which the fake cursor is set.
    const int left = kMainX + host->GetPosi()->GetX();
    const int top = kMainY + host->GetPosi()->GetY();
    // The right and bottom edges are inside.
    m_Backend.m_CursorX = left + kHostW;
    m_Backend.m_CursorY = top + kHostH;
    const int reads = m_Backend.m_nCursorReads;
    // After 199 ms nothing has been read; the next millisecond brings the first check. The cursor
    // is on the edge, so the mouse stays with the window and the check repeats after another 200
    // ms.
    RunFor(199);
    EXPECT_EQ(m_Backend.m_nCursorReads, reads);
    RunFor(1);
    EXPECT_EQ(m_Backend.m_nCursorReads, reads + 1);
    EXPECT_TRUE(host->IsMouseInWindows());
    RunFor(200);
    EXPECT_EQ(m_Backend.m_nCursorReads, reads + 2);

    // One pixel beyond: the framework takes the mouse back where the system
    // cursor is.
    m_Backend.m_CursorX = left + kHostW + 1;
    RunFor(200);
    EXPECT_FALSE(host->IsMouseInWindows());
    EXPECT_FALSE(host->GetDetectInterrupt()->BeRegistered());
    EXPECT_TRUE(m_pScreen->GetCursor()->IsShown());
    EXPECT_EQ(m_Backend.m_MainMessages.back(), (std::vector<long long>{1224, 0, 1}));
    // The system position is turned back by subtracting the main window's origin, which puts the
    // framework's cursor at the host's x + 65 and y + 48.
    EXPECT_EQ(m_pScreen->GetCursor()->GetPosiX(), left + kHostW + 1 - kMainX);
    EXPECT_EQ(m_pScreen->GetCursor()->GetPosiY(), top + kHostH - kMainY);
    RunFor(400);
    // Two checks inside, one outside and one further read. The check is no longer registered after
    // the return; had it stayed on, these 400 ms would have added two more.
    EXPECT_EQ(m_Backend.m_nCursorReads, reads + 4);

    // The framework's mouse entering hands it over again.
    host->OnMouseIn(nullptr);
    EXPECT_TRUE(host->IsMouseInWindows());
    // Entering again sends the same message as at construction, so a host can pass the mouse back
    // and forth repeatedly.
    EXPECT_EQ(m_Backend.m_MainMessages.back(), (std::vector<long long>{1224, 0, 0}));
}
