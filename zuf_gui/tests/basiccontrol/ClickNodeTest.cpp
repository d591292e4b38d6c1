// The click node's auto-repeat on the time tick, its states, its move mail
// and its centred icons; the pattern button's pattern; the edit delete
// button's hit area, its click on the release alone and its making in
// edit mode.

#include "UButtonWithPtn.h"
#include "UClickNodeT.h"
#include "UGestureInfo.h"
#include "UID.h"
#include "UImage.h"
#include "UMouseMessages.h"
#include "USinglePtn.h"
#include "UWidgetEditDelButton.h"

#include "BasicControlSupport.h"
#include "ScopedGuiConfigRoot.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int kClickNodeClicked = 0x1002004;

// A node whose test subscribes it to the time tick, as a holder would.
class ClickNodeProbe : public UClickNodeT
{
public:
    ClickNodeProbe(UObject* parent) : UClickNodeT(parent, 5, 10, 10, 20, 16) {}
    void Subscribe(bool on) { ScribeTimeTickMsg(on); }
};

class ClickNodeTest : public BasicControlTest
{
protected:
    ClickNodeProbe* Node()
    {
        auto* node = new ClickNodeProbe(m_pParent);
        node->Show();
        return node;
    }
    // Publishes ticks of the given units and answers the tick numbers
    // (from 1) after which the node clicked.
    std::vector<int> Ticks(long long units, int count)
    {
        std::vector<int> clicked;
        for (int i = 1; i <= count; ++i)
        {
            m_pParent->PublishMessage(UWidget::MSG_TIME_TICK, 0, units);
            if (!TakeMail(kClickNodeClicked).empty())
                clicked.push_back(i);
        }
        return clicked;
    }
};
} // namespace

TEST_F(ClickNodeTest, AHeldNodeRepeatsAfterItsDelayAndThenEveryFiveUnits)
{
    struct Case
    {
        long long units;
        int ticks;
        std::vector<int> clicks;
    };
    // Counter values by hand: 1 per tick reaches 20 at the 20th tick, then
    // 15 + 5 every 5th; 5 per tick reaches 20 at the 4th, then every tick;
    // 100 is above 15 and a multiple of 5 at once; 3 per tick passes 18
    // (no multiple) and reaches 30 at the 10th, then 15 + 15 every 5th; 7
    // per tick skips 21 and 28 and reaches 35 at the 5th, then 15 + 35.
    const Case cases[] = {
        {1, 31, {20, 25, 30}},
        {5, 7, {4, 5, 6, 7}},
        {100, 3, {1, 2, 3}},
        {3, 21, {10, 15, 20}},
        {7, 11, {5, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.units);
        ClickNodeProbe* node = Node();
        UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 12, 12);
        node->MouseLBDown(&press);
        node->Subscribe(true);
        Take();
        EXPECT_EQ(Ticks(c.units, c.ticks), c.clicks);
        // Each repeat presses again: the node stays held.
        EXPECT_TRUE(node->IsSink());
        delete node;
        Take();
    }
}

TEST_F(ClickNodeTest, OnlyASubscribedNodeCountsAndAChangeRestartsTheCount)
{
    ClickNodeProbe* node = Node();
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 12, 12);
    node->MouseLBDown(&press);
    Take();
    EXPECT_FALSE(node->IsTickSubscribed());
    EXPECT_TRUE(Ticks(10, 4).empty());
    node->Subscribe(true);
    EXPECT_EQ(Ticks(9, 1), std::vector<int>{});
    // Subscribing again changes nothing: 9 + 11 = 20 clicks.
    node->Subscribe(true);
    EXPECT_EQ(Ticks(11, 1), std::vector<int>{1});
    // Leaving and coming back restarts from 0: 9 + 11 is needed again.
    node->Subscribe(false);
    EXPECT_TRUE(Ticks(20, 2).empty());
    node->Subscribe(true);
    EXPECT_EQ(Ticks(9, 1), std::vector<int>{});
    EXPECT_EQ(Ticks(11, 1), std::vector<int>{1});
    // A node that is not held gets nothing from the repeat's release, and
    // its press makes it held.
    node->Subscribe(false);
    node->OnMouseOut();
    node->Subscribe(true);
    EXPECT_TRUE(Ticks(20, 1).empty());
    EXPECT_TRUE(node->IsSink());
}

TEST_F(ClickNodeTest, StatesFocusMoveMailAndCentredIcons)
{
    ClickNodeProbe* node = Node();
    EXPECT_FALSE(node->IsFocusEnabled());
    EXPECT_EQ(node->GetClassName(), std::string("UClickNodeT"));
    EXPECT_EQ(node->GetWidgetState(), UWidget::STATE_NORMAL);
    node->SetHeightLight(true);
    EXPECT_EQ(node->GetWidgetState(), UWidget::STATE_FLOAT);
    node->SetHeightLight(false);
    node->IndicateParentFocus(true);
    EXPECT_EQ(node->GetWidgetState(), UWidget::STATE_FLOAT);
    node->IndicateParentFocus(false);
    node->SetEnable(false);
    EXPECT_EQ(node->GetWidgetState(), UWidget::STATE_DISABLE);
    node->SetEnable(true);

    UMessage move = WidgetMessages::Make(MSG_MOUSE_MOVE, 9, MakeMouseLParam(14, 15));
    node->MouseMove(&move);
    const auto moves = TakeMail(UClickNodeT::MAIL_MOUSE_MOVED);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wParam, 9);
    EXPECT_EQ(moves[0].lParam, MakeMouseLParam(14, 15));

    AddIcon("NodeArrow", 10, 7);
    node->AddIconImp("NodeArrow", UWidget::STATE_MAX);
    EXPECT_EQ(node->GetIconLeftMargin(UWidget::STATE_SINK), (20 - 10) / 2);
    EXPECT_EQ(node->GetIconTopMargin(UWidget::STATE_SINK), (16 - 7) / 2);
    EXPECT_EQ(node->GetMaskColor(UWidget::STATE_SINK), 0u);
    // An unknown icon adds no record.
    ClickNodeProbe* bare = Node();
    bare->AddIconImp("NoSuchArrow", UWidget::STATE_MAX);
    EXPECT_EQ(bare->GetImage(UWidget::STATE_NORMAL), nullptr);
}

TEST_F(ClickNodeTest, ASecondPatternIsIgnoredAndEnablingRecolours)
{
    auto* button = new UButtonWithPtn(m_pParent, 1, 10, 10, 60, 20);
    button->Show();
    button->SetPtnColor(UWidget::STATE_NORMAL, 0xFF00AA00u);
    button->SetPtnColor(UWidget::STATE_DISABLE, 0xFF777777u);
    // An empty pattern: the header alone.
    const short bits[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    button->SetPtn(bits, 2, 2, 4, 4);
    USinglePtn* first = button->GetPtn();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->PenColor(), 0xFF00AA00u);
    EXPECT_EQ(static_cast<UObjectData*>(button), first->Parent());
    button->SetPtn(bits, 5, 5, 8, 8);
    EXPECT_EQ(button->GetPtn(), first);
    button->SetEnable(false);
    EXPECT_EQ(first->PenColor(), 0xFF777777u);
    button->SetEnable(true);
    EXPECT_EQ(first->PenColor(), 0xFF00AA00u);
    // Out-of-range states change nothing.
    button->SetPtnColor(static_cast<UWidget::UWidgetState>(19), 0x123456u);
    button->SetPtnColor(static_cast<UWidget::UWidgetState>(-1), 0x123456u);
    button->SetPtnName(static_cast<UWidget::UWidgetState>(19), "Other");
    for (int s = 0; s < UWidget::STATE_MAX; ++s)
        EXPECT_NE(button->GetPtnColorOf(static_cast<UWidget::UWidgetState>(s)), 0x123456u) << s;
    EXPECT_EQ(button->GetPasteImgName(), nullptr);
}

TEST_F(ClickNodeTest, TheDeleteButtonReachesTwentyPixelsAndClicksOnTheReleaseAlone)
{
    auto* del = new UWidgetEditDelButton(m_pParent, 4, 100, 100, 16, 16);
    del->Show();
    struct Case
    {
        short x, y;
        bool in;
    };
    const Case cases[] = {
        {80, 80, true},   {79, 100, false}, {100, 79, false}, {135, 135, true},
        {136, 120, false}, {120, 136, false}, {108, 108, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(del->CanReceiveMouseMove(c.x, c.y), c.in) << c.x << "," << c.y;
        UGestureInfo info = WidgetMessages::Gesture(WidgetMessages::kBegin, c.x, c.y, c.x, c.y);
        EXPECT_EQ(del->CanProcessGesture(&info), c.in) << c.x << "," << c.y;
    }
    del->SetMouseTransparent(true);
    EXPECT_FALSE(del->CanReceiveMouseMove(108, 108));
    del->SetMouseTransparent(false);

    del->SetHasMouse(true);
    UMessage press = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 85, 85);
    UMessage release = WidgetMessages::Make(MSG_MOUSE_LB_UP, 2, MakeMouseLParam(85, 85));
    EXPECT_EQ(del->MsgMouseButton(&press), MOUSE_NOT_TAKEN);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(del->MsgMouseButton(&release), MOUSE_TAKEN);
    const auto events = Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, RecordingParentWidget::Mail);
    EXPECT_EQ(events[0].id, kClickNodeClicked);
    EXPECT_EQ(events[0].lParam, 2);
    // Touch gestures do nothing on it.
    UGestureInfo pan = WidgetMessages::Gesture(WidgetMessages::kPan | WidgetMessages::kBegin, 85, 85, 85, 85);
    UMessage gesture = WidgetMessages::GestureMsg(pan);
    del->TPGesture(&gesture);
    EXPECT_FALSE(del->IsSink());
    EXPECT_TRUE(Take().empty());
    del->Hide();
    EXPECT_FALSE(del->CanReceiveMouseMove(108, 108));
}

TEST_F(ClickNodeTest, EditModeMakesTheDeleteButtonFromTheSkinsIcon)
{
    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    root.WriteData("imageinfo.ini", "[TouchPanel]\nTouchPanel_Custom_ButtonIcon_Delete_Normal_Key=DelCross\n");
    AddIcon("DelCross", 12, 14);
    auto* widget = new UWidget(m_pParent, 6, 40, 50, 100, 30);
    widget->Show();
    // The parent lets its children enter edit mode.
    m_pParent->m_Answers[0x10020B7] = 1;
    widget->SetEditable(true);
    widget->EnterEditMode();
    ASSERT_TRUE(widget->IsEditing());
    auto* del = dynamic_cast<UWidgetEditDelButton*>(widget->GetEditDelButton());
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(static_cast<UObjectData*>(widget), del->Parent());
    EXPECT_TRUE(UID::GetInstance()->Exist(del->GetId()));
    EXPECT_EQ(del->GetPosi()->GetX(), 40);
    EXPECT_EQ(del->GetPosi()->GetY(), 50);
    EXPECT_EQ(del->GetWidth(), 12);
    EXPECT_EQ(del->GetHeight(), 14);
    EXPECT_STREQ(del->GetClipImgName(), "RectGenerator_Pic");
    EXPECT_TRUE(del->IsVisible());
    EXPECT_FALSE(del->GetForcePaintBackGround());
    for (int s = 0; s < UWidget::STATE_MAX; ++s)
    {
        ASSERT_NE(del->GetImage(static_cast<UWidget::UWidgetState>(s)), nullptr) << s;
        EXPECT_EQ(del->GetImage(static_cast<UWidget::UWidgetState>(s))->Width(), 12) << s;
    }

    // Its release asks the widget's parent to delete the widget.
    del->SetHasMouse(true);
    UMessage release = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 45, 55);
    EXPECT_EQ(del->MsgMouseButton(&release), MOUSE_TAKEN);
    const auto deletes = TakeMail(UWidget::MAIL_DELETE_WIDGET);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].lParam, reinterpret_cast<long long>(widget));
    widget->ExitEditMode();
    EXPECT_EQ(widget->GetEditDelButton(), nullptr);
}
