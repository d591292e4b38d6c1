// The measurement view and its box: one level, opening a second and a
// third level (the view scrolls to the last two), another first-level
// study dropping the deeper levels, a function turning on opening the
// levels along its route, a route with an item on no level, a tab switch
// while editing, a drag held at the lower edge for a second, a flick up
// and a short horizontal drag.

#include "TouchMeasScene.h"

#include "UChildMessage.h"
#include "UDragDropData.h"
#include "UMeasCmdButton.h"
#include "UMovePosiAnimationSystem.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadEditListPages.h"
#include "UTouchPadMeasScrollableCtrlBox.h"
#include "UTouchPadMeasView.h"
#include "UTouchPadMeasViewTimer.h"
#include "UTouchpadDataModal.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace touchmeas_test;

namespace
{
constexpr int kBoxY = 100;
constexpr int kBoxWidth = 1490;
constexpr int kBoxHeight = 790;

class CountingEditData : public UTouchpadDataModal
{
public:
    using UTouchpadDataModal::UTouchpadDataModal;
    int GetModalKind() override { return 0; }
    void UpdateUI() override { ++updates; }
    int updates = 0;
};

class MeasViewTest : public TouchMeasScene
{
protected:
    void SetUp() override
    {
        TouchMeasScene::SetUp();
        funcs = RegisterTree();
        spec = std::make_unique<UTouchMeasItemPackageSpec>(kTop, 0xFFFF, 0, true, false);
    }
    void TearDown() override
    {
        delete box;
        box = nullptr;
        spec.reset();
        TouchMeasScene::TearDown();
    }
    UTouchPadMeasView* Build(bool b_two_levels_in_view)
    {
        box = new UTouchPadMeasScrollableCtrlBox(TouchAppLayer(), kBoxY, kBoxWidth, kBoxHeight, b_two_levels_in_view,
                                                 false);
        view = box->GetMeasView();
        view->Populate(spec.get());
        return view;
    }
    // The level ids, first to last.
    std::vector<std::string> Levels() const
    {
        std::vector<std::string> ids;
        for (int i = 0; i < view->GetLevelCount(); ++i)
            ids.push_back(view->GetLevel(i)->GetLevelId());
        return ids;
    }
    void Select(int32_t n_id)
    {
        UChildMessage mail{};
        mail.Message = UTouchPadMeasView::MAIL_SELECT_ITEM;
        mail.LParam = n_id;
        view->HandleChildMessage(&mail);
    }
    // Where the view goes: the running animation's end, else where it is.
    int TargetY() const
    {
        UMovePosiAnimationSystem* anim = view->GetAnimationSystem();
        return anim->IsRuning() ? anim->GetEndPoint().GetY() : view->GetPosi()->GetY();
    }
    // Puts the view at an absolute y at once.
    void PlaceView(int n_y)
    {
        view->FinishAnimation();
        view->SetPosi(0, static_cast<short>(n_y - kBoxY));
    }
    // Whether the level's button of the measurement id is selected.
    bool Selected(int level, int32_t n_id) const
    {
        UTouchPadEditListPages* list = view->GetLevel(level);
        for (int i = 0; i < list->GetSpecCount(); ++i)
            if (UMeasCmdButton::GetMeasIdFromButtonId(list->GetSpec(i)->GetButtonId()) == n_id)
                return list->GetSpec(i)->IsSelected();
        return false;
    }
    void Gesture(const touchtest::Gesture& g)
    {
        UGestureInfo info = g;
        box->OnTPGesture(&info);
    }

    std::map<int32_t, int32_t> funcs;
    std::unique_ptr<UTouchMeasItemPackageSpec> spec;
    UTouchPadMeasScrollableCtrlBox* box = nullptr;
    UTouchPadMeasView* view = nullptr;
};
} // namespace

TEST_F(MeasViewTest, OneLevelFillsItsPagesWithBlankPlaces)
{
    Build(false);
    EXPECT_EQ(view->GetLevelHeight(), 790);
    EXPECT_EQ(view->GetRows(), 4);
    EXPECT_EQ(view->GetColumns(), 6);
    EXPECT_EQ(view->GetLayoutParams(), (std::array<int32_t, 8>{4, 6, 46, 25, 35, 35, 202, 140}));
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100"}));
    EXPECT_EQ(view->GetHeight(), 790);
    UTouchPadEditListPages* list = view->GetLevel(0);
    // Four items and twenty blank places fill the 4 x 6 page.
    ASSERT_EQ(list->GetSpecCount(), 24);
    EXPECT_EQ(spec->GetChildCount(), 24);
    EXPECT_EQ(std::string(list->GetSpec(2)->GetButtonId()), "3101-2");
    EXPECT_EQ(std::string(list->GetSpec(4)->GetButtonId()), "-1-4");
    EXPECT_FALSE(list->GetSpec(4)->IsVisible());
    // The page editor's description of an item's button.
    const UNewWidgetInfo& info = list->GetSpec(2)->GetSubstituteWidgetInfo();
    EXPECT_STREQ(info.GetWidgetType().CStr(), "UMeasTouchPadAlternativeButton");
    EXPECT_STREQ(info.GetPosition().CStr(), "0 0 0 0");
    ASSERT_EQ(info.m_specialProperties.size(), 3u);
    EXPECT_STREQ(info.m_specialProperties[0].first.CStr(), "MeasTouchId");
    EXPECT_STREQ(info.m_specialProperties[0].second.CStr(), "3101");
    EXPECT_STREQ(info.m_specialProperties[1].first.CStr(), "ShowCaption");
    EXPECT_STREQ(info.m_specialProperties[1].second.CStr(), "Touch Sub");
    EXPECT_STREQ(info.m_specialProperties[2].first.CStr(), "ButtonIndex");
    EXPECT_STREQ(info.m_specialProperties[2].second.CStr(), "2");
    EXPECT_EQ(box->GetContentSizeY(), 790);
}

TEST_F(MeasViewTest, StudiesOpenLevelsAndTheLastTwoScrollIntoView)
{
    Build(true);
    EXPECT_EQ(view->GetLevelHeight(), 395);
    EXPECT_EQ(view->GetRows(), 2);
    Select(kSub);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100", "3101"}));
    EXPECT_EQ(spec->GetCurrentChildId(), kSub);
    EXPECT_TRUE(Selected(0, kSub));
    EXPECT_EQ(view->GetHeight(), 790);
    // Two levels fit: no scrolling.
    EXPECT_EQ(TargetY(), kBoxY);

    Select(kInner);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100", "3101", "3102"}));
    EXPECT_EQ(view->GetHeight(), 3 * 395);
    EXPECT_TRUE(Selected(1, kInner));
    EXPECT_EQ(TargetY(), kBoxY - 395);
    // The level sits below the one before.
    UPoint at;
    view->GetLevel(2)->GetRelativePosi(at);
    EXPECT_EQ(at.GetY(), 2 * 395);

    // An item of the last level only becomes current there.
    Select(kInnerLen);
    EXPECT_EQ(view->GetLevelCount(), 3);
    EXPECT_EQ(view->GetLevelSpec(2)->GetCurrentChildId(), kInnerLen);
    EXPECT_TRUE(Selected(2, kInnerLen));
}

TEST_F(MeasViewTest, AnotherFirstLevelStudyDropsTheDeeperLevels)
{
    Build(true);
    Select(kSub);
    Select(kInner);
    ASSERT_EQ(view->GetLevelCount(), 3);
    Select(kTwo);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100", "3103"}));
    EXPECT_EQ(spec->GetCurrentChildId(), kTwo);
    EXPECT_TRUE(Selected(0, kTwo));
    // The sub-study that was open forgets its current child.
    EXPECT_EQ(static_cast<UTouchStudyItem*>(spec->ChildOf(kSub))->GetCurrentChildId(), -1);
    // Back to two levels: the view returns to the top.
    EXPECT_EQ(TargetY(), kBoxY);
    // An item of the first level drops the second level too.
    Select(kLenA);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100"}));
}

TEST_F(MeasViewTest, FunctionTurningOnOpensTheLevelsOfItsRoute)
{
    Build(true);
    const int32_t func = funcs.at(kInnerLen);
    UMessage on{};
    on.Message = UTouchPadMeasView::MSG_FUNC_STATE;
    on.WParam = 0;
    on.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&func));
    view->HandleSyncMessage(&on);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100", "3101", "3102"}));
    EXPECT_EQ(spec->GetCurrentChildId(), kSub);
    EXPECT_EQ(view->GetLevelSpec(1)->GetCurrentChildId(), kInner);
    EXPECT_EQ(view->GetLevelSpec(2)->GetCurrentChildId(), kInnerLen);
    EXPECT_TRUE(Selected(2, kInnerLen));

    // Turning off (high byte set) changes nothing.
    const int32_t other = funcs.at(kTwoLen);
    on.WParam = 0x0100;
    on.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&other));
    view->HandleSyncMessage(&on);
    EXPECT_EQ(view->GetLevelCount(), 3);
}

TEST_F(MeasViewTest, RouteWithAnItemOnNoLevelStillOpensItsStudies)
{
    Build(true);
    const std::vector<int32_t> route{kUnlisted, kSub, kTop};
    UMessage jump{};
    jump.Message = UTouchPadMeasView::MSG_JUMP;
    jump.WParam = 1;
    jump.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&route));
    view->HandleSyncMessage(&jump);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100", "3101"}));
    EXPECT_EQ(spec->GetCurrentChildId(), kSub);
    // A route of ids that are nowhere selects nothing.
    const std::vector<int32_t> nowhere{kUnlisted, kEmpty};
    jump.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&nowhere));
    view->HandleSyncMessage(&jump);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100", "3101"}));
    EXPECT_EQ(spec->GetCurrentChildId(), kSub);
    EXPECT_FALSE(view->SelectItem(kUnlisted, {}, false));
}

TEST_F(MeasViewTest, TabSwitchWhileEditingCancelsPendingEdits)
{
    Build(false);
    auto* data = new CountingEditData(view, 0);
    view->SetEditData(data);
    UMessage tab{};
    tab.Message = UTouchPadMeasView::MSG_TAB_PRESSED;
    view->HandleSyncMessage(&tab);
    EXPECT_EQ(data->updates, 0);
    view->SetEditing(true);
    view->HandleSyncMessage(&tab);
    EXPECT_EQ(data->updates, 1);
    view->SetEditing(false);
    view->HandleSyncMessage(&tab);
    EXPECT_EQ(data->updates, 1);
}

TEST_F(MeasViewTest, DragHeldAtTheLowerEdgeScrollsOnceToTheLastTwoLevels)
{
    Build(true);
    Select(kSub);
    Select(kInner);
    ASSERT_EQ(view->GetLevelCount(), 3);
    PlaceView(kBoxY);
    UTouchPadButton* dragged = view->GetLevel(0)->GetSpec(0);
    UDragDropData data(UString("Panel.Button.Drag"), dragged);
    // Inside the box, within a button's height of its lower edge.
    UDragDropDataAndPosi at{&data, UPoint(500, static_cast<int16_t>(kBoxY + kBoxHeight - 20))};
    UChildMessage request{};
    request.Message = UTouchPadMeasView::REQ_DRAG_MOVE;
    request.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&at));
    view->HandleChildRequest(&request);
    EXPECT_EQ(view->GetAutoScrollDirection(), 1);
    EXPECT_TRUE(view->GetTimer()->BeRegistered());
    // Held on: the timer keeps its time.
    view->HandleChildRequest(&request);
    Ticks(19);
    EXPECT_EQ(TargetY(), kBoxY);
    Ticks(2);
    EXPECT_EQ(TargetY(), kBoxY - 395);
    EXPECT_EQ(view->GetAutoScrollDirection(), 0);
    EXPECT_FALSE(view->GetTimer()->BeRegistered());

    // In the middle the direction is 0 and nothing is registered.
    at.point = UPoint(500, static_cast<int16_t>(kBoxY + kBoxHeight / 2));
    view->HandleChildRequest(&request);
    EXPECT_EQ(view->GetAutoScrollDirection(), 0);
    EXPECT_FALSE(view->GetTimer()->BeRegistered());
}

TEST_F(MeasViewTest, FlickUpSnapsToTheLastTwoLevels)
{
    Build(true);
    Select(kSub);
    Select(kInner);
    PlaceView(kBoxY);
    Gesture(touchtest::Gesture::First(500, 600));
    Gesture(touchtest::Gesture::Move(500, 600, 500, 450));
    Gesture(touchtest::Gesture::Last(500, 300));
    EXPECT_EQ(TargetY(), kBoxY - 395);
    // A flick down goes back to the top.
    PlaceView(kBoxY - 395);
    Gesture(touchtest::Gesture::First(500, 300));
    Gesture(touchtest::Gesture::Last(500, 600));
    EXPECT_EQ(TargetY(), kBoxY);
}

TEST_F(MeasViewTest, ShortHorizontalDragSnapsToTheNearerEnd)
{
    Build(true);
    Select(kSub);
    Select(kInner);
    struct Case
    {
        int offset;
        int expected;
    };
    const Case cases[] = {{100, kBoxY}, {300, kBoxY - 395}};
    for (const Case& c : cases)
    {
        PlaceView(kBoxY - c.offset);
        Gesture(touchtest::Gesture::First(500, 400));
        Gesture(touchtest::Gesture::Last(560, 410));
        EXPECT_EQ(TargetY(), c.expected) << c.offset;
    }
    // With everything in view nothing snaps.
    Select(kLenA);
    PlaceView(kBoxY);
    Gesture(touchtest::Gesture::First(500, 600));
    Gesture(touchtest::Gesture::Last(500, 300));
    EXPECT_EQ(TargetY(), kBoxY);
}

TEST_F(MeasViewTest, PressingAStudyButtonOpensItsLevel)
{
    Build(true);
    UTouchPadEditListPages* first = view->GetLevel(0);
    UTouchPadButton* sub_button = first->GetSpec(2);
    ASSERT_EQ(std::string(sub_button->GetButtonId()), "3101-2");
    const URect& at = sub_button->GetBoundRect();
    const short x = static_cast<short>(at.Left() + 10);
    const short y = static_cast<short>(at.Top() + 10);
    UMessage down = WidgetMessages::Mouse(0x1001035, x, y);
    sub_button->MouseLBDown(&down);
    UMessage up = WidgetMessages::Mouse(0x1001036, x, y);
    sub_button->MouseLBUp(&up);
    // The release started the study's function and mailed the view, which
    // hears of it once the mail is served.
    const auto started = touchtest::TakeUi1Events();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].funcId, funcs.at(kSub));
    EXPECT_EQ(view->GetLevelCount(), 1);
    UMessage idle{};
    box->HandleMessage(&idle);
    EXPECT_EQ(Levels(), (std::vector<std::string>{"3100", "3101"}));
    EXPECT_TRUE(Selected(0, kSub));
}
