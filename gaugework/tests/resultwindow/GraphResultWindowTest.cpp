// The graph result window fed a script of records as the controllers
// publish them: groups made, updated and removed per owner, the kinds that
// make none, a window index that names no slot, the placement of graph and
// list for window 1 and 2, stored and built-in positions, the shell shown
// and hidden, the end of a measurement, and the kept copies.

#include "GraphWindowFixture.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UPoint.h"
#include "UDataResultWindow.h"
#include "UEIHistGraphWindow.h"
#include "UEIResultWindowGroup.h"
#include "UEITextGraphWindow.h"
#include "UEITextResultWindowGroup.h"
#include "UGraphResultWidget.h"
#include "UGraphResultWindowBase.h"
#include "UGraphResultWindowGroup.h"
#include "UGraphWindMaxPercentWidget.h"
#include "UHistGraphWindow.h"
#include "UProfileGraphWindow.h"
#include "USWEIHistGraphWindow.h"
#include "USWEIResultWindowGroup.h"
#include "UStrainShellDataResultWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace graph_window_test;

namespace
{
struct Box
{
    int x, y, w, h;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}
Box BoxOf(const UGraphObject* p_object)
{
    const URect& r = p_object->GetBoundRect();
    return {r.Left(), r.Top(), r.Width(), r.Height()};
}

class GraphResultWindowTest : public GraphWindowTest
{
};
} // namespace

TEST_F(GraphResultWindowTest, ASecondRecordUpdatesItsOwnersGroupAndOneWithoutContentRemovesIt)
{
    Publish(Record(40, 9, 1, {0, 4, 4, 8}));
    UGraphResultWindowGroup* p_group = Window()->GetWindowGroup(0);
    ASSERT_NE(p_group, nullptr);
    auto* p_hist = dynamic_cast<UHistGraphWindow*>(p_group->GetGraphWindow());
    ASSERT_NE(p_hist, nullptr);
    EXPECT_EQ(p_hist->GetOwnerId(), 40);
    EXPECT_EQ(p_group->GetOwnerId(), 40);
    EXPECT_DOUBLE_EQ(p_hist->GetN(), 16.0);
    EXPECT_TRUE(p_group->GetFrame()->GetCanBeVisible());

    // The same owner, even with another window index: the same group.
    Publish(Record(40, 9, 2, {1, 1}));
    EXPECT_EQ(Window()->GetWindowGroup(0), p_group);
    EXPECT_EQ(Window()->GetWindowGroup(1), nullptr);
    EXPECT_DOUBLE_EQ(p_hist->GetN(), 2.0);

    // Another owner in window 2 gets the second slot.
    Publish(Record(41, 10, 2, {9, 9, 9}));
    ASSERT_NE(Window()->GetWindowGroup(1), nullptr);
    EXPECT_NE(dynamic_cast<UProfileGraphWindow*>(Window()->GetWindowGroup(1)->GetGraphWindow()), nullptr);

    // Without content: the owner's group goes, the other stays.
    Publish(Record(40, 9, 1, {}));
    EXPECT_EQ(Window()->GetWindowGroup(0), nullptr);
    EXPECT_NE(Window()->GetWindowGroup(1), nullptr);
    // Without content and without a group: nothing happens, nothing kept.
    const int n_kept = Window()->GetGroup(0).m_nGroupId;
    Publish(Record(99, 9, 1, {}));
    EXPECT_EQ(Window()->GetWindowGroup(0), nullptr);
    EXPECT_EQ(Window()->GetGroup(0).m_nGroupId, n_kept);
}

TEST_F(GraphResultWindowTest, KindsOutsideNineToTwelveMakeNoGroup)
{
    for (int n_kind : {16, 13, 8})
    {
        SCOPED_TRACE(n_kind);
        Publish(Record(50 + n_kind, n_kind, 1));
        EXPECT_EQ(Window()->GetWindowGroup(0), nullptr);
        EXPECT_EQ(Window()->GetWindowGroup(1), nullptr);
        // The record is still the window's last one for window 1.
        EXPECT_EQ(Window()->GetGroup(0).m_nGroupId, 50 + n_kind);
    }
}

// The record's default window index (-1) names no slot: reported, no
// group, and neither slot nor copy changes.
TEST_F(GraphResultWindowTest, AWindowIndexThatNamesNoSlotMakesNoGroup)
{
    Publish(Record(60, 9, 1));
    UGraphResultWindowGroup* p_first = Window()->GetWindowGroup(0);
    ASSERT_NE(p_first, nullptr);
    for (int n_window : {-1, 0, 3})
    {
        SCOPED_TRACE(n_window);
        Publish(Record(61, 9, n_window));
        TakeReports({"n_index >= 0 && n_index <MAX_WINDOW_COUNT && n_index < (int)vec_info.size()"});
        EXPECT_EQ(Window()->GetWindowGroup(0), p_first);
        EXPECT_EQ(Window()->GetWindowGroup(1), nullptr);
        EXPECT_EQ(Window()->GetGroup(0).m_nGroupId, 60);
        EXPECT_EQ(Window()->GetGroup(0).m_nChannel, 1);
        EXPECT_EQ(Window()->GetGroup(1).m_nChannel, 2);
    }
    std::vector<UGraphResultWindow::Rect> vec_one{{0, 0, 10, 10}};
    EXPECT_EQ(Window()->CreateWindowGroup(9, 1, vec_one), nullptr);
    TakeReports({"n_index >= 0 && n_index <MAX_WINDOW_COUNT && n_index < (int)vec_info.size()"});
}

TEST_F(GraphResultWindowTest, DefaultRectsComeFromTheImageArea)
{
    std::vector<UGraphResultWindow::Rect> vec_rects;
    Window()->GetDefaultWindowRects(vec_rects);
    const std::vector<UGraphResultWindow::Rect> expected{{303, 150, 494, 150}, {803, 150, 494, 150}};
    EXPECT_EQ(vec_rects, expected);
    m_Layout.Set("IMAGE_AREA_WIDTH", "1001");
    vec_rects.clear();
    Window()->GetDefaultWindowRects(vec_rects);
    EXPECT_EQ(vec_rects[1].x, 803);
}

// Window 1 puts the list on the left and the graph against the right
// edge; window 2 the graph on the left.
TEST_F(GraphResultWindowTest, WindowOnePutsTheGraphRightOfItsListWindowTwoLeft)
{
    Publish(Record(70, 9, 1));
    Publish(Record(71, 10, 2));
    UGraphResultWindowGroup* p_one = Window()->GetWindowGroup(0);
    UGraphResultWindowGroup* p_two = Window()->GetWindowGroup(1);
    ASSERT_NE(p_one, nullptr);
    ASSERT_NE(p_two, nullptr);
    EXPECT_EQ(BoxOf(p_one->GetGraphWindow()), (Box{594, 165, 200, 100}));
    EXPECT_EQ(BoxOf(p_one->GetDataWindow()), (Box{411, 165, 180, 150}));
    EXPECT_EQ(BoxOf(p_one->GetFrame()), (Box{411, 150, 383, 165}));
    EXPECT_EQ(BoxOf(p_two->GetGraphWindow()), (Box{806, 165, 200, 100}));
    EXPECT_EQ(BoxOf(p_two->GetDataWindow()), (Box{1009, 165, 180, 150}));
    EXPECT_EQ(BoxOf(p_two->GetFrame()), (Box{806, 150, 383, 165}));
    EXPECT_EQ(p_one->GetDataWindow()->GetLabelColumn(), 110);
    // Laid out plain groups are opaque.
    EXPECT_FALSE(p_one->IsTransparentLook());
    EXPECT_EQ(p_one->GetFrame()->GetFillColour(), 0xFF000000u);
    // The drag bar lies over the frame's top 15 pixels.
    EXPECT_EQ(BoxOf(p_one->GetFrame()->GetDragBar()), (Box{411, 150, 383, 15}));
}

TEST_F(GraphResultWindowTest, NewGroupsTakeTheGraphBackgroundColour)
{
    Window()->SetSubWindowColour(0xFF123456u);
    Publish(Record(72, 9, 1));
    EXPECT_EQ(Window()->GetWindowGroup(0)->GetGraphWindow()->GetBackgroundColour(), 0xFF123456u);
    Window()->SetSubWindowColour(0xFF654321u);
    EXPECT_EQ(Window()->GetWindowGroup(0)->GetGraphWindow()->GetBackgroundColour(), 0xFF654321u);
}

// Text groups take the stored position of their key; the service's
// default answer (1004, 532) counts as none, and then the built-in point.
TEST_F(GraphResultWindowTest, TextGroupsTakeStoredOrBuiltInPositions)
{
    struct Case
    {
        const char* szName;
        bool bVertical, bHorizontal;
        int nWindow;
        std::pair<int32_t, int32_t> stored;
        int nKey;
        int nX, nY;
    };
    const Case cases[] = {
        {"single 1, none stored", false, false, 1, {-1, -1}, 200, 336, 727},
        {"single 2, none stored", false, false, 2, {-1, -1}, 201, 886, 727},
        {"single 1, stored", false, false, 1, {500, 600}, 200, 500, 600},
        {"stored as the default answer", false, false, 1, {1004, 532}, 200, 336, 727},
        {"vertical 1", true, false, 1, {-1, -1}, 202, 367, 362},
        {"vertical 2", true, false, 2, {-1, -1}, 204, 901, 362},
        {"horizontal 1", false, true, 1, {-1, -1}, 203, 901, 741},
        {"horizontal 2", false, true, 2, {-1, -1}, 205, 901, 362},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pElasto->bVertical = c.bVertical;
        m_pElasto->bHorizontal = c.bHorizontal;
        m_Presets.mapPositions.clear();
        m_Presets.vecAsked.clear();
        if (c.stored.first >= 0)
            m_Presets.mapPositions[c.nKey] = c.stored;
        Publish(Record(80, 12, c.nWindow, {}));
        auto p_record = Record(80, 12, c.nWindow, {});
        p_record->m_pThirdValue = Floats({1, 2, 3, 4});
        p_record->m_nThirdValuePresent = 1;
        Publish(std::move(p_record));
        auto* p_group = Window()->GetWindowGroup(c.nWindow - 1);
        ASSERT_NE(p_group, nullptr);
        EXPECT_EQ(m_Presets.vecAsked, std::vector<int32_t>{c.nKey});
        // The text group's frame starts 12 above the position.
        EXPECT_EQ(BoxOf(p_group->GetFrame()), (Box{c.nX, c.nY - 12, 494, 165}));
        Window()->DeleteSubWindows();
    }
}

TEST_F(GraphResultWindowTest, AStoredPositionMovesOnlyTheCornerAndOtherKindsStay)
{
    UGraphResultWindow::Rect r{10, 20, 30, 40};
    UGraphResultWindow::Rect kept = r;
    // A stored position is used as it is.
    m_Presets.mapPositions[200] = {77, 88};
    Window()->AdjustGroupPosition(kept, 12, 1);
    EXPECT_EQ(kept.x, 77);
    EXPECT_EQ(kept.y, 88);
    EXPECT_EQ(kept.w, 30);
    // Other kinds than 11 and 12 keep the rect.
    kept = r;
    Window()->AdjustGroupPosition(kept, 9, 1);
    EXPECT_EQ(kept, r);
    EXPECT_EQ(Window()->DefaultPositions().size(), 6u);
}

TEST_F(GraphResultWindowTest, ElastographyGroupsStandAtTheirConfiguredHeight)
{
    struct Case
    {
        const char* szName;
        const char* szYPos;
        int nElasto;
        bool bVertical, bHorizontal;
        int nWindow;
        int nX, nY;
    };
    // The group rects are (303, 150) and (803, 150), 494 wide.
    const Case cases[] = {
        {"strain, key unset", "0", 0, false, false, 1, 303, 550},
        {"strain, key set", "600", 0, false, false, 1, 303, 600},
        {"shear wave type 1, window 2", "0", 1, false, false, 2, 833, 550},
        {"vertical strain", "0", 0, true, false, 1, 303, 577},
        {"vertical shear wave", "0", 2, true, false, 1, 318, 550},
        {"horizontal strain 2", "0", 0, false, true, 2, 268, 157},
        {"horizontal strain 1", "0", 0, false, true, 1, 303, 580},
        {"horizontal shear wave 1", "0", 2, false, true, 1, 943, 580},
        {"horizontal shear wave 2", "0", 2, false, true, 2, 803, 180},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_Layout.Set("MEAS_EI_RESULT_WND_YPOS", c.szYPos);
        m_pElasto->nElastoType = c.nElasto;
        m_pElasto->bVertical = c.bVertical;
        m_pElasto->bHorizontal = c.bHorizontal;
        std::vector<UGraphResultWindow::Rect> vec_rects;
        Window()->GetDefaultWindowRects(vec_rects);
        UGraphResultWindow::Rect r = vec_rects[static_cast<size_t>(c.nWindow - 1)];
        Window()->AdjustGroupPosition(r, 11, c.nWindow);
        EXPECT_EQ(r.x, c.nX);
        EXPECT_EQ(r.y, c.nY);
        EXPECT_EQ(r.w, 494);
    }
}

TEST_F(GraphResultWindowTest, ElastographyKindMakesTheStrainOrShearWaveGroup)
{
    m_pElasto->nElastoType = 0;
    Publish(Record(90, 11, 1));
    EXPECT_NE(dynamic_cast<UEIResultWindowGroup*>(Window()->GetWindowGroup(0)), nullptr);
    EXPECT_EQ(dynamic_cast<USWEIResultWindowGroup*>(Window()->GetWindowGroup(0)), nullptr);
    EXPECT_EQ(Window()->GetWindowGroup(0)->GetGraphWindow()->GetClassName(), std::string("UEIHistGraphWindow"));
    m_pElasto->nElastoType = 2;
    Publish(Record(91, 11, 2));
    EXPECT_NE(dynamic_cast<USWEIResultWindowGroup*>(Window()->GetWindowGroup(1)), nullptr);
    EXPECT_EQ(Window()->GetWindowGroup(1)->GetGraphWindow()->GetClassName(), std::string("USWEIHistGraphWindow"));
    EXPECT_EQ(Window()->GetWindowGroup(1)->GetGraphWindow()->GetTickIntervals(), 5);
    Publish(Record(92, 12, 2));
    EXPECT_NE(dynamic_cast<UEITextResultWindowGroup*>(Window()->GetWindowGroup(1)), nullptr);
}

// 5369 reaches the group whose graph window has the owner; hiding drops
// the shell curve of the slot's copy.
TEST_F(GraphResultWindowTest, ShellShownAndHiddenFollowTheOwner)
{
    auto p_record = Record(100, 11, 2, {1, 5, 2});
    p_record->m_pSecondValue = IntCurve({3, 3, 9});
    p_record->m_bSecondValueValid = true;
    Publish(std::move(p_record));
    auto* p_group = dynamic_cast<UEIResultWindowGroup*>(Window()->GetWindowGroup(1));
    ASSERT_NE(p_group, nullptr);
    ASSERT_NE(Window()->GetGroup(1).m_pSecondValue, nullptr);
    EXPECT_EQ(Window()->GetGroup(0).m_pSecondValue, nullptr);

    PublishShell(101, false);
    EXPECT_NE(Window()->GetGroup(1).m_pSecondValue, nullptr) << "another owner's message";
    EXPECT_TRUE(p_group->GetShellDataWindow()->GetCanBeVisible());

    PublishShell(100, false);
    EXPECT_EQ(Window()->GetGroup(1).m_pSecondValue, nullptr);
    EXPECT_FALSE(p_group->GetShellDataWindow()->GetCanBeVisible());
    EXPECT_FALSE(p_group->GetLowerPeak()->GetCanBeVisible());

    PublishShell(100, true);
    EXPECT_TRUE(p_group->GetShellDataWindow()->GetCanBeVisible());
    EXPECT_TRUE(p_group->GetLowerPeak()->GetCanBeVisible());
}

TEST_F(GraphResultWindowTest, AFinishedMeasurementLetsTextFramesTakeTheMouse)
{
    Publish(Record(110, 12, 1));
    Publish(Record(111, 9, 2));
    UGraphResultWidget* p_frame = Window()->GetWindowGroup(0)->GetFrame();
    ASSERT_TRUE(p_frame->GetDragBar()->GetMouseTransparent());
    UObject sender(nullptr, 0);
    sender.PublishMessage(5370, 0, 0);
    EXPECT_FALSE(p_frame->GetDragBar()->GetMouseTransparent());
    EXPECT_FALSE(p_frame->GetConfigButton()->GetMouseTransparent());
    // The plain group's frame stays as it was.
    EXPECT_TRUE(Window()->GetWindowGroup(1)->GetFrame()->GetDragBar()->GetMouseTransparent());
}

TEST_F(GraphResultWindowTest, BadMessagesAreReported)
{
    UMessage msg{};
    msg.Message = 5368;
    msg.LParam = 0;
    Window()->HandleSyncMessage(&msg);
    TakeReports({"p_msg->LParam"});
    msg.Message = 5371;
    Window()->HandleSyncMessage(&msg);
    TakeReports({"false"});
    EXPECT_EQ(Window()->GetWindowGroup(0), nullptr);
}

TEST_F(GraphResultWindowTest, CopiesAreKeptPerWindowIndex)
{
    EXPECT_EQ(Window()->GetGroup(0).m_nChannel, 1);
    EXPECT_EQ(Window()->GetGroup(1).m_nChannel, 2);
    auto p_record = Record(120, 9, 2, {4, 4});
    p_record->m_nRulerId = 17;
    Publish(std::move(p_record));
    EXPECT_EQ(Window()->GetGroup(1).m_nGroupId, 120);
    EXPECT_EQ(Window()->GetGroup(1).m_nRulerId, 17);
    ASSERT_NE(Window()->GetGroup(1).m_pFirstValue, nullptr);
    EXPECT_EQ(Window()->GetGroup(1).m_pFirstValue->GetArrayLength(), 2);
    EXPECT_EQ(Window()->GetGroup(0).m_nGroupId, 0);
    Window()->DeleteSubWindows();
    EXPECT_EQ(Window()->GetWindowGroup(1), nullptr);
    EXPECT_EQ(Window()->GetGroup(1).m_nGroupId, 0);
    EXPECT_EQ(Window()->GetGroup(1).m_nChannel, 2);
}

namespace
{
// The result view's side of the frame's move messages.
class MoveListener : public UObject
{
public:
    MoveListener() : UObject(nullptr, 2476) {}
    struct Heard
    {
        int nMessage;
        short nWParam;
        long long nLParam;
        int nX, nY;
    };
    std::vector<Heard> vecHeard;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        Heard heard{p_msg->Message, p_msg->WParam, p_msg->LParam, -1, -1};
        if (p_msg->Message == 26326 && p_msg->LParam != 0)
        {
            const auto* p_point = reinterpret_cast<const UPoint*>(p_msg->LParam);
            heard.nX = p_point->GetX();
            heard.nY = p_point->GetY();
        }
        vecHeard.push_back(heard);
    }
};
} // namespace

// A press on the drag bar starts a move; a button press while moving and
// the end of the move go to the result view.
TEST_F(GraphResultWindowTest, MovingAFrameTellsTheResultView)
{
    MoveListener view;
    Publish(Record(130, 12, 2));
    UObject sender(nullptr, 0);
    sender.PublishMessage(5370, 0, 0);
    UGraphResultWidget* p_frame = Window()->GetWindowGroup(1)->GetFrame();
    UChildMessage press{UGraphResultWidget::s_nDragBarId, UGraphResultWidget::s_nMsgPress, 0, 0, 0};
    // Headless, the moving state gets no mouse from a resource manager and
    // reports it; the frame moves all the same.
    p_frame->HandleChildRequest(&press);
    ASSERT_TRUE(p_frame->IsMoving());
    EXPECT_FALSE(p_frame->GetMouseTransparent());
    p_frame->HandleChildRequest(&press);
    TakeReports({"SHORTLY==r", "!mIsMoving"});

    // The end of a move reports the new corner; with elastography on, with
    // the window index.
    m_pElasto->bElastoOn = true;
    p_frame->EndMoving();
    EXPECT_FALSE(p_frame->IsMoving());
    EXPECT_TRUE(p_frame->GetMouseTransparent());
    ASSERT_EQ(view.vecHeard.size(), 1u);
    EXPECT_EQ(view.vecHeard[0].nMessage, 26326);
    EXPECT_EQ(view.vecHeard[0].nWParam, 2);
    EXPECT_EQ(view.vecHeard[0].nX, p_frame->GetBoundRect().Left());
    EXPECT_EQ(view.vecHeard[0].nY, p_frame->GetBoundRect().Top());
    EXPECT_EQ(p_frame->GetMovingScope(), URect(338, 90, 1593, 890));

    // A press while moving goes to the moving state and then to the view
    // (26344 with the window index); without elastography the end of the
    // move carries no window index.
    m_pElasto->bElastoOn = false;
    p_frame->HandleChildRequest(&press);
    TakeReports({"SHORTLY==r"});
    view.vecHeard.clear();
    UMessage down{};
    p_frame->MouseLBDown(&down);
    if (p_frame->IsMoving())
        p_frame->EndMoving();
    std::vector<int> vec_messages;
    for (const auto& heard : view.vecHeard)
    {
        vec_messages.push_back(heard.nMessage);
        if (heard.nMessage == 26344)
        {
            EXPECT_EQ(heard.nLParam, 2);
        }
        if (heard.nMessage == 26326)
        {
            EXPECT_EQ(heard.nWParam, 0);
        }
    }
    EXPECT_EQ(std::count(vec_messages.begin(), vec_messages.end(), 26344), 1);
    EXPECT_EQ(std::count(vec_messages.begin(), vec_messages.end(), 26326), 1);
    // Outside a move a press says nothing.
    view.vecHeard.clear();
    p_frame->MouseLBDown(&down);
    EXPECT_TRUE(view.vecHeard.empty());
}
