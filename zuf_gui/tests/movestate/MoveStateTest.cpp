// The moving states driven by mouse moves through the mouse resource
// manager: an object moving itself, a bit pattern moving dot by dot, and a
// grey outline standing in for the object until the move ends.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedBaseStartUpState.h"
#include "ScopedClipRectPool.h"
#include "ScopedHostDisplay.h"
#include "SteppedClock.h"
#include "UBitPatternMovingState.h"
#include "UCursor.h"
#include "UGraphObjectEmulationMovingState.h"
#include "UGraphObjectNormalState.h"
#include "UGraphObjectRealTimeMovingState.h"
#include "UIntChecker.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UMouseResManager.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UScreen.h"
#include "USinglePtn.h"
#include "UTopmostLayer.h"

#include "../pattern/PatternTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kW = 160;
constexpr int kH = 120;

// A screen with a cursor that draws nowhere; its own capture of the mouse
// is the free, weakest one, as a screen's is.
class MoveScreen : public UScreen
{
public:
    MoveScreen(UObject* host, int id, int device) : UScreen(host, id, 0, 0, kW, kH, device) {}
    ~MoveScreen() override
    {
        delete m_pApp;
        FreeChildren();
    }
    void CaptureMouse() override
    {
        if (m_pApp == nullptr)
            m_pApp = new UMouseResApplicant(this, UMouseResManager::Id_MainMouseResManager);
        m_pApp->CaptureMouseRes(true, true, PRIORITY_LOWEST, true, nullptr, false, nullptr, 0, nullptr);
    }
    void CaptureFocus() override {}

private:
    UMouseResApplicant* m_pApp = nullptr;
};

class MoveStateTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pState = std::make_unique<ScopedBaseStartUpState>();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        m_Display.Install();
        m_pScreen = std::make_unique<MoveScreen>(&m_Host, Id_Screen, 0);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pManager = std::make_unique<UMouseResManager>(nullptr, m_pScreen.get(),
                                                        UMouseResManager::Id_MainMouseResManager);
        m_pScreen->CaptureMouse();
        m_pScreen->GetCursor()->SetPosi(80, 60);
        Send(UMouseResManager::MSG_ACCELERATE_ON, 0, 0); // unscaled moves
    }
    void TearDown() override
    {
        m_pManager.reset();
        m_pSecond.reset();
        m_pScreen.reset();
        UOutputDeviceManager::Instance()->DestroyAllDevices();
        m_pState.reset();
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    long long Send(int message, short wParam, long long lParam)
    {
        return m_Host.SendSyncMessage(UMouseResManager::Id_MainMouseResManager, message, wParam, lParam);
    }
    // A movement as the device reports it.
    void Move(short dx, short dy)
    {
        UMessage msg = MakeMessage(&m_Host, UMouseResManager::Id_MainMouseResManager, MSG_MOUSE_MOVE, 0,
                                   MakeMouseLParam(dx, dy));
        m_pManager->HandleSyncMessage(&msg);
    }
    void Click()
    {
        UMessage msg = MakeMessage(&m_Host, UMouseResManager::Id_MainMouseResManager, MSG_MOUSE_LB_DOWN, 0,
                                   MakeMouseLParam(0, 0));
        m_pManager->HandleSyncMessage(&msg);
    }
    FillView* NewView(UGraphObject* parent, short x, short y, short w, short h)
    {
        auto* view = new FillView(parent, x, y, w, h, 0xFF3050A0u);
        view->Show();
        return view;
    }
    bool Normal(UGraphObject* object)
    {
        return dynamic_cast<UGraphObjectNormalState*>(object->GetGraphObjectState()) != nullptr;
    }
    int CursorX() { return m_pScreen->GetCursor()->GetPosiX(); }
    int CursorY() { return m_pScreen->GetCursor()->GetPosiY(); }

    ScopedClipRectPool m_Pool{65536};
    SteppedClock m_Clock;
    UObject m_Host{nullptr, 0};
    ScopedHostDisplay m_Display{kW, kH};
    ScopedHostDisplay m_SecondDisplay{kW, kH};
    std::unique_ptr<ScopedBaseStartUpState> m_pState;
    std::unique_ptr<MoveScreen> m_pScreen;
    std::unique_ptr<MoveScreen> m_pSecond;
    std::unique_ptr<UMouseResManager> m_pManager;
};
} // namespace

TEST_F(MoveStateTest, RealTimeStateMovesTheObjectAndTheCursorInsideTheBounds)
{
    ScopedAssertRecorder asserts;
    FillView* view = NewView(m_pScreen->GetAppLayer(), 20, 20, 30, 20);
    view->StartMoving(new UGraphObjectRealTimeMovingState(view, URect(10, 10, 100, 80)));
    Move(10, 5);
    EXPECT_EQ(*view->GetPosi(), UPoint(30, 25));
    Move(200, 200); // cut at the bounds' right and bottom
    EXPECT_EQ(view->GetBoundRect(), URect(70, 60, 100, 80));
    EXPECT_EQ(CursorX(), 80 + 50);
    EXPECT_EQ(CursorY(), 60 + 40);
    Click();
    EXPECT_TRUE(Normal(view));
    Move(5, 5);
    EXPECT_EQ(*view->GetPosi(), UPoint(70, 60));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(MoveStateTest, PatternStateMovesTheDotsByItsBoundary)
{
    ScopedAssertRecorder asserts;
    NewView(m_pScreen->GetAppLayer(), 0, 0, kW, kH);
    auto* pattern = new USinglePtn(m_pScreen->GetAppLayer(), 0, 0xFFFF0000u, 10, 10, 20, 20, 0, 0);
    pattern->SetMouseTransparent(false); // a pattern the user can pick up
    pattern->Show();
    const short dots[] = {12, 12, 20, 15};
    pattern->PushBack(dots, 2, TwoBit);
    m_pScreen->RepaintSystem();
    pattern->StartMoving(new UBitPatternMovingState(pattern, URect(0, 0, 60, 60)));
    Move(15, 3);
    EXPECT_EQ(pattern->BoundRect(), URect(25, 13, 45, 33));
    Move(100, 0); // the boundary stops at the bounds' right edge
    EXPECT_EQ(pattern->BoundRect(), URect(40, 13, 60, 33));
    const unsigned* pixels = m_pScreen->GetDevice()->GetBuffer();
    EXPECT_EQ(pixels[15 * kW + 42], 0xFFFF0000u);
    EXPECT_EQ(pixels[12 * kW + 12], 0xFF3050A0u); // the old place shows the view again
    EXPECT_EQ(CursorX(), 80 + 30);
    Click();
    EXPECT_TRUE(Normal(pattern));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(MoveStateTest, OutlineStartsInsideNarrowerBoundsAndTheObjectLandsWhereItWasLeft)
{
    struct Case
    {
        const char* name;
        URect object;
        URect bounds;
        URect outline;
        short dx, dy;
        UPoint end;
    };
    const Case cases[] = {
        {"inside", URect(20, 20, 50, 40), URect(0, 0, 160, 120), URect(20, 20, 50, 40), 7, -3, UPoint(27, 17)},
        {"partly left of and above the bounds", URect(5, 5, 35, 25), URect(10, 10, 100, 100), URect(10, 10, 40, 30),
         0, 0, UPoint(10, 10)},
        {"partly right of and below the bounds", URect(80, 90, 110, 110), URect(10, 10, 100, 100),
         URect(70, 80, 100, 100), -5, 0, UPoint(65, 80)},
        {"wider and taller than the bounds", URect(0, 0, 120, 90), URect(10, 10, 100, 80), URect(0, 0, 120, 90), 0, 0,
         UPoint(0, 0)},
        {"a move of zero", URect(30, 30, 60, 50), URect(0, 0, 160, 120), URect(30, 30, 60, 50), 0, 0, UPoint(30, 30)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        FillView* view = NewView(m_pScreen->GetAppLayer(), static_cast<short>(c.object.Left()),
                                 static_cast<short>(c.object.Top()), static_cast<short>(c.object.Width()),
                                 static_cast<short>(c.object.Height()));
        auto* state = new UGraphObjectEmulationMovingState(view, c.bounds);
        view->StartMoving(state);
        const UBitPattern* outline = state->Outline();
        ASSERT_NE(outline, nullptr);
        // On the main screen the outline lies on the topmost layer.
        EXPECT_EQ(static_cast<UObject*>(outline->Parent()), static_cast<UObject*>(RudevUrudev::GetTopmostLayer()));
        EXPECT_EQ(outline->GetBoundRect(), c.outline);
        EXPECT_EQ(outline->PenColor(), 0xFFC8C8C8u);
        EXPECT_EQ(outline->Length(), 2 * (c.outline.Width() + c.outline.Height()) - 4); // a one-pixel frame
        EXPECT_TRUE(outline->IsVisible());
        if (c.dx != 0 || c.dy != 0)
            Move(c.dx, c.dy);
        EXPECT_EQ(view->GetBoundRect(), c.object); // the object waits
        Click();
        EXPECT_TRUE(Normal(view));
        EXPECT_EQ(*view->GetPosi(), c.end);
        delete view;
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
    }
    // The outline went with the state: the screen shows no grey.
    m_pScreen->RepaintSystem();
    const unsigned* pixels = m_pScreen->GetDevice()->GetBuffer();
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_NE(pixels[i], 0xFFC8C8C8u) << i;
}

TEST_F(MoveStateTest, OnAnotherScreenTheOutlineIsAChildOfThatScreen)
{
    m_SecondDisplay.Install();
    m_pSecond = std::make_unique<MoveScreen>(&m_Host, Id_SecondScreen, 1);
    m_pSecond->Show();
    FillView* view = NewView(m_pSecond.get(), 10, 10, 20, 20);
    auto* state = new UGraphObjectEmulationMovingState(view, URect(0, 0, kW, kH));
    view->StartMoving(state);
    EXPECT_EQ(static_cast<UObject*>(state->Outline()->Parent()), static_cast<UObject*>(m_pSecond.get()));
    view->EndMoving();
    EXPECT_TRUE(Normal(view));
}
