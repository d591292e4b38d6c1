// Drag and drop on a test second screen: scripted pan gestures drive a drag
// shadow over recording targets; the move timer runs on the fake clock;
// the shadow goes through the deferred deletion after the release.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedHostDisplay.h"
#include "ScopedLargeBufPools.h"
#include "SteppedClock.h"
#include "UDeleteLaterObjectList.h"
#include "UDeleteLaterObjectListManager.h"
#include "UDragDropData.h"
#include "UDragShadow.h"
#include "UGestureInfo.h"
#include "UGraphGroup.h"
#include "UImage.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UOutputDevice.h"
#include "UOutputDeviceManager.h"
#include "UPainter.h"
#include "UScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace
{
constexpr int kW = 200;
constexpr int kH = 100;
constexpr int kGestureMsg = 0x10010D0;
constexpr unsigned kShadowColour = 0xFF11AA33u;

std::string DragPoint(const UPoint& p)
{
    return "(" + std::to_string(p.GetX()) + "," + std::to_string(p.GetY()) + ")";
}

// A view that notes every drag request it gets and answers a drop as told.
class DragTarget : public URectView
{
public:
    DragTarget(UObject* parent, std::string name, short x, short y, short w, short h, std::vector<std::string>* log)
        : URectView(parent, 0, x, y, w, h), m_Name(std::move(name)), m_pLog(log)
    {
    }
    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(0xFF404040u);
        painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
    }
    void DragEnter(UDragDropData*, const UPoint& p) override { Note("enter " + DragPoint(p)); }
    void DragMove(UDragDropData*, const UPoint& p) override { Note("move " + DragPoint(p)); }
    void DragLeave(UDragDropData*) override { Note("leave"); }
    UDropResult DragDrops(UDragDropData* data, const UPoint& p) override
    {
        Note("drop " + DragPoint(p) + (data->GetDesObj() == this ? " as destination" : ""));
        return answer;
    }
    void DragDrops(UDragDropData* data, UDropResult result) override
    {
        Note("told " + std::to_string(result) + " dirs " + std::to_string(data->GetMoveXDirection()) + "," +
             std::to_string(data->GetMoveYDirection()) + (data->GetDesObj() == nullptr ? " no destination" : ""));
    }

    UDropResult answer = DROP_IGNORED;

private:
    void Note(const std::string& what) { m_pLog->push_back(m_Name + " " + what); }
    std::string m_Name;
    std::vector<std::string>* m_pLog;
};

// The touch screen of the tests; its layer 3, made last so that it lies in
// front of everything else, holds the shadows.
class DragScreen : public UScreen
{
public:
    DragScreen(UObject* host) : UScreen(host, Id_SecondScreen, 0, 0, kW, kH, 1) {}
    ~DragScreen() override { FreeChildren(); }
    void CaptureMouse() override {}
    void CaptureFocus() override {}
    UGraphObject* GetLayer(ScreenLayerType type) override { return type == 3 ? m_pShadowLayer : nullptr; }
    void MakeShadowLayer()
    {
        m_pShadowLayer = new UGraphGroup(this, 0, 0, 0, kW, kH);
        m_pShadowLayer->Show();
    }

private:
    UGraphObject* m_pShadowLayer = nullptr;
};

class DragDropTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        m_pSavedSecond = RudevUrudev::GetSecondScreen();
        m_Display.Install();
        m_pScreen = std::make_unique<DragScreen>(&m_Host);
        RudevUrudev::SetSecondScreen(m_pScreen.get());
        m_pScreen->Show();
        // Source on the left, an accepting target in the middle, a refusing
        // one on the right; nothing between x 150 and the right edge.
        m_pSource = Target("src", 0, 0, 40, 40);
        m_pA = Target("a", 50, 0, 40, 40);
        m_pA->SetAcceptDrops(true);
        m_pB = Target("b", 100, 0, 40, 40);
        m_pScreen->MakeShadowLayer();
    }
    void TearDown() override
    {
        DeleteQueued();
        m_pScreen.reset();
        RudevUrudev::SetSecondScreen(m_pSavedSecond);
        UOutputDeviceManager::Instance()->DestroyAllDevices();
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    DragTarget* Target(const char* name, short x, short y, short w, short h)
    {
        auto* t = new DragTarget(m_pScreen.get(), name, x, y, w, h, &log);
        t->Show();
        return t;
    }
    // A 20 x 20 shadow over the source, as a drag source starts one.
    UDragShadow* StartDrag(short x = 10, short y = 10)
    {
        std::vector<unsigned> pixels(20 * 20, kShadowColour);
        UPoint at(x, y);
        auto* shadow = new UDragShadow(at, 20, 20, new UImage(20, 20, pixels.data(), 20), true);
        shadow->SetDragData(new UDragDropData(UString("Test.Drag"), m_pSource));
        shadow->Show();
        return shadow;
    }
    static UGestureInfo Gesture(short fromX, short fromY, short toX, short toY, int flags, bool extra)
    {
        UGestureInfo info{};
        info.Flags = flags;
        info.PrevX = fromX;
        info.PrevY = fromY;
        info.CurX = toX;
        info.CurY = toY;
        info.Handled = extra;
        return info;
    }
    static UMessage GestureMessage(UGestureInfo* info)
    {
        UMessage msg{};
        msg.Message = kGestureMsg;
        msg.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(info));
        return msg;
    }
    // A pan event of the touching finger through the screen's dispatch.
    void Pan(short fromX, short fromY, short toX, short toY, int flags = 4)
    {
        UGestureInfo info = Gesture(fromX, fromY, toX, toY, flags, false);
        UMessage msg = GestureMessage(&info);
        m_pScreen->DispatchGestureMsg(&msg);
    }
    void Release() { Pan(0, 0, 0, 0, 4 | 2); }
    // The loop's idle deletion.
    static bool DeleteQueued()
    {
        return UDeleteLaterObjectListManager::Instance()->GetObjectList(OS_Current_Task_Id())->DeleteAtLoopLevel();
    }
    // The checker after ms milliseconds more of the fake clock.
    void Tick(int ms)
    {
        m_Clock.Advance(static_cast<uint64_t>(ms));
        UIntChecker::Execute();
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    ScopedClipRectPool m_Pool{65536};
    ScopedLargeBufPools m_Pools;
    SteppedClock m_Clock;
    UObject m_Host{nullptr, 0};
    ScopedHostDisplay m_Display{kW, kH};
    UAbstractScreen* m_pSavedSecond = nullptr;
    std::unique_ptr<DragScreen> m_pScreen;
    std::vector<std::string> log;
    DragTarget* m_pSource = nullptr;
    DragTarget* m_pA = nullptr;
    DragTarget* m_pB = nullptr;
};

using Log = std::vector<std::string>;
} // namespace

TEST_F(DragDropTest, EnterMoveAndLeaveFollowTheObjectUnderTheCentre)
{
    ScopedAssertRecorder asserts;
    UDragShadow* shadow = StartDrag();
    EXPECT_EQ(static_cast<UObject*>(shadow->Parent()), static_cast<UObject*>(m_pScreen->GetLayer(static_cast<ScreenLayerType>(3))));
    EXPECT_EQ(shadow->GetMoveRegion(), URect(0, 0, kW, kH));
    Pan(0, 0, 1, 0); // the centre (21, 20) is still over the source
    EXPECT_EQ(Take(), (Log{"src enter (21,20)"}));
    Pan(0, 0, 2, 0);
    EXPECT_EQ(Take(), (Log{"src move (23,20)", "src move (23,20)"}));
    Pan(5, 5, 45, 5); // over a
    EXPECT_EQ(Take(), (Log{"src leave", "a enter (63,20)"}));
    Pan(0, 0, 0, 3);
    EXPECT_EQ(Take(), (Log{"a move (63,23)", "src move (63,23)"}));
    Pan(0, 0, 50, 0); // over b, which does not accept drops but hears the move
    EXPECT_EQ(Take(), (Log{"a leave", "b enter (113,23)"}));
    Pan(0, 0, 40, 0); // over nothing but the screen and its layer
    const Log over = Take();
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over[0], "b leave");
    Pan(0, 0, -100, 0); // back over a; the release drops there
    Take();
    m_pA->answer = DROP_MOVE;
    Release();
    // The source hears the directions of the last movement (left, down).
    EXPECT_EQ(Take(), (Log{"a drop (53,23) as destination", "src told 2 dirs 0,2"}));
    EXPECT_FALSE(shadow->IsVisible()); // hidden at once, deleted later
    EXPECT_EQ(shadow->GetDragData()->GetMoveXDirection(), 4);
    EXPECT_EQ(shadow->GetDragData()->GetMoveYDirection(), 4);
    EXPECT_TRUE(DeleteQueued());
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(DragDropTest, TheMoveRepeatsEvery250MillisecondsWhileTheFingerRests)
{
    UDragShadow* shadow = StartDrag();
    Pan(0, 0, 40, 0); // over a
    Take();
    Tick(249);
    EXPECT_TRUE(Take().empty());
    Tick(1);
    EXPECT_EQ(Take(), (Log{"a move (60,20)", "src move (60,20)"}));
    Tick(250);
    EXPECT_EQ(Take(), (Log{"a move (60,20)", "src move (60,20)"}));
    // A move restarts the period; an empty pan changes nothing and does not.
    Tick(100);
    Pan(0, 0, 1, 0);
    Take();
    Tick(200);
    Pan(3, 3, 3, 3);
    EXPECT_EQ(Take(), Log{});
    Tick(50);
    EXPECT_EQ(Take(), (Log{"a move (61,20)", "src move (61,20)"}));
    // Events the handler does not take: a beginning finger, an event with
    // the extra flag, one without the pan bit. (Handed to it directly: the
    // screen's dispatch gives a beginning gesture to the object under it.)
    for (const auto& [flags, extra] : {std::pair{4 | 1, false}, std::pair{4, true}, std::pair{0, false}})
    {
        UGestureInfo info = Gesture(0, 0, 5, 0, flags, extra);
        UMessage msg = GestureMessage(&info);
        shadow->TPGesture(&msg);
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(shadow->GetBoundRect(), URect(51, 10, 71, 30));
    Release();
    Take();
    Tick(1000); // the timer went with the release
    EXPECT_TRUE(Take().empty());
}

TEST_F(DragDropTest, MovesAreClampedToTheMoveRegionAndSetTheDirections)
{
    struct Case
    {
        const char* name;
        short dx, dy;
        URect bound;
        int xDir, yDir;
    };
    // The shadow starts at (30, 30) - (50, 50) in the region (20, 20) - (80, 60).
    const Case cases[] = {
        {"inside", 5, -3, URect(35, 27, 55, 47), 1, 3},
        {"cut at the left", -50, 0, URect(20, 30, 40, 50), 0, 4},
        {"cut at the right and bottom", 100, 100, URect(60, 40, 80, 60), 1, 2},
        {"cut at the top", 0, -20, URect(30, 20, 50, 40), 4, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UDragShadow* shadow = StartDrag(30, 30);
        shadow->SetMoveRegion(URect(20, 20, 80, 60));
        Pan(0, 0, c.dx, c.dy);
        EXPECT_EQ(shadow->GetBoundRect(), c.bound);
        EXPECT_EQ(shadow->GetDragData()->GetMoveXDirection(), c.xDir);
        EXPECT_EQ(shadow->GetDragData()->GetMoveYDirection(), c.yDir);
        // Against the edge it already touches, a component becomes 0 and
        // leaves its direction as it was.
        const int xBefore = shadow->GetDragData()->GetMoveXDirection();
        Pan(0, 0, c.dx < 0 ? -7 : 7, 0);
        if (c.bound.Left() == 20 || c.bound.Right() == 80)
        {
            EXPECT_EQ(shadow->GetBoundRect(), c.bound);
            EXPECT_EQ(shadow->GetDragData()->GetMoveXDirection(), xBefore);
        }
        Release();
        DeleteQueued();
    }
}

TEST_F(DragDropTest, TheDropOutcomeReachesTheSourceAsTheTargetAnswers)
{
    struct Case
    {
        const char* name;
        short toX;
        UDropResult answer;
        Log expected;
    };
    const Case cases[] = {
        {"handled completely", 40, DROP_COPY, {"a drop (60,20) as destination"}},
        {"moved", 40, DROP_MOVE, {"a drop (60,20) as destination", "src told 2 dirs 1,4"}},
        {"refused", 40, DROP_IGNORED, {"a drop (60,20) as destination", "src told 3 dirs 1,4"}},
        {"nothing accepting under the centre", 90, DROP_MOVE, {"src told 3 dirs 1,4 no destination"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pA->answer = c.answer;
        StartDrag();
        Pan(0, 0, c.toX, 0);
        Take();
        Release();
        EXPECT_EQ(Take(), c.expected);
        EXPECT_TRUE(DeleteQueued());
    }
}

TEST_F(DragDropTest, DragDataRecordsAndShadowsWithoutData)
{
    ScopedAssertRecorder asserts;
    UDragDropData data(UString(""), nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"!mType.IsEmpty()"});
    data.SetData(0x123456789LL);
    UDragDropData copy(data);
    EXPECT_EQ(copy.GetData(), 0x123456789LL);
    EXPECT_EQ(copy.GetMoveXDirection(), 4);
    EXPECT_EQ(copy.GetMoveYDirection(), 4);
    EXPECT_EQ(copy.GetDesObj(), nullptr);

    // Without drag data, or with data that has no source, gestures and
    // ticks are ignored.
    std::vector<unsigned> pixels(4, kShadowColour);
    UPoint at(10, 10);
    auto* shadow = new UDragShadow(at, 2, 2, new UImage(2, 2, pixels.data(), 2), true);
    shadow->Show();
    Pan(0, 0, 40, 0);
    Release();
    shadow->SetDragData(new UDragDropData(UString("Test.Drag"), nullptr));
    Pan(0, 0, 40, 0);
    Release();
    Tick(1000);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(shadow->GetBoundRect(), URect(10, 10, 12, 12));
    delete shadow;

    // Only shadows on the second screen are supported.
    auto* elsewhere = new UDragShadow(at, 2, 2, nullptr, false);
    EXPECT_EQ(elsewhere->Parent(), nullptr);
    delete elsewhere;
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"!mType.IsEmpty()", "false"}));
}

TEST_F(DragDropTest, TheShadowPaintsItsPicture)
{
    UDragShadow* shadow = StartDrag(60, 50);
    m_pScreen->RepaintSystem();
    const unsigned* pixels = m_pScreen->GetDevice()->GetBuffer();
    EXPECT_EQ(pixels[50 * kW + 60], kShadowColour);
    EXPECT_EQ(pixels[69 * kW + 79], kShadowColour);
    EXPECT_NE(pixels[70 * kW + 80], kShadowColour);
    Release();
    m_pScreen->RepaintSystem();
    EXPECT_NE(pixels[50 * kW + 60], kShadowColour);
    (void)shadow;
}
