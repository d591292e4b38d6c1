// Pop-up entries and their states, the selectable title, the pop-up
// cascading menu's placement and close requests, and the pop-up item.
#include "MenuEntryTestSupport.h"

#include "UCursor.h"
#include "UMenuPopupItem.h"
#include "UMenuPopupItemActive.h"
#include "UMenuPopupItemInactive.h"
#include "UMenuPopupItemPopup.h"
#include "UMenuSelectableTitle.h"
#include "UPopupCascadingMenu.h"
#include "UPopupMenuItem.h"
#include "USinglePtn.h"
#include "ResUserInfo.h"
#include "UResourceApplicant.h"
#include "URect.h"

namespace
{
constexpr int kCloseRequest = 0x1002060;

// The receivers of the close requests posted to the mailbox; empties it.
std::vector<int> TakeCloseRequests()
{
    std::vector<int> out;
    UMessage msg{};
    while (UMail::TheMailBox.Get(msg))
        if (msg.Message == kCloseRequest)
            out.push_back(msg.ReceiverId());
    return out;
}
} // namespace

// The multi-encoder resource manager as a pop-up asks it: it notes the
// capture requests of the pop-up (not those of the system menu inside it)
// and answers its status.
class PopupEncoderManager : public UObject
{
public:
    PopupEncoderManager() : UObject(nullptr, 0x1000005) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        const auto* request = reinterpret_cast<const ResUserInfo*>(static_cast<intptr_t>(msg->LParam));
        const bool mine = request != nullptr && request->m_pApplicant != nullptr &&
                          dynamic_cast<UPopupCascadingMenu*>(request->m_pApplicant->Context()) != nullptr;
        if (msg->Message == MSG_RES_CAPTURE && mine)
        {
            ++captures;
            using_ = true;
        }
        else if (msg->Message == MSG_RES_RELEASE && mine)
            using_ = false;
        else if (msg->Message == MSG_RES_STATUS && mine)
            msg->Result = using_ ? RES_USING : RES_NOT_CANDIDATE;
    }
    int captures = 0;
    bool using_ = false;
};

class PopupItemTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        SetPopupKeys("400");
    }
    // A shown pop-up entry at (10, y) whose sub-menu holds the ids.
    UMenuPopupItem* MakePopup(std::initializer_list<int64_t> ids, short y = 10)
    {
        auto* entry = new UMenuPopupItem(m_pParent, -1, Data(Entries(ids)));
        entry->SetPosi(10, y);
        entry->Show();
        return entry;
    }
    void Idle(int times)
    {
        for (int i = 0; i < times; ++i)
            m_pParent->PublishMessage(UMenuMessages::PUB_IDLE, 0, 10);
    }
    void CursorAt(int x, int y) { m_pScreen->GetCursor()->SetPosi(x, y); }
    template <class State>
    static bool In(UMenuPopupItem* entry)
    {
        return dynamic_cast<State*>(entry->GetState()) != nullptr;
    }
};

// Mouse-in starts the delay: with 30 and idle steps of 10 the sub-menu opens
// on the fourth idle message (40 > 30), not the third.
TEST_F(PopupItemTest, SubMenuOpensAfterTheDelay)
{
    UMenuPopupItem* entry = MakePopup({1, 2});
    CursorAt(20, 15);
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 20, 15);
    entry->OnMouseIn(&in);
    ASSERT_TRUE(In<UMenuPopupItemActive>(entry));
    Idle(3);
    EXPECT_EQ(nullptr, entry->GetPopupMenu());
    Idle(1);
    ASSERT_NE(nullptr, entry->GetPopupMenu());
    EXPECT_TRUE(In<UMenuPopupItemPopup>(entry));
    EXPECT_TRUE(entry->IsSubMenuOpen());
    EXPECT_EQ(UWidget::STATE_FLOAT, entry->GetWidgetState());
    EXPECT_EQ(m_pScreen->GetTopmostLayer(), entry->GetPopupMenu()->Parent());
    EXPECT_EQ(entry->GetId(), entry->GetPopupMenu()->GetParentID());
    EXPECT_FALSE(entry->GetExternRegion().IsEmpty());

    // Leaving before the delay goes back to inactive.
    UMenuPopupItem* other = MakePopup({3}, 40);
    other->OnMouseIn(&in);
    Idle(2);
    other->OnMouseOut();
    EXPECT_TRUE(In<UMenuPopupItemInactive>(other));
    Idle(5);
    EXPECT_EQ(nullptr, other->GetPopupMenu());
}

// With 5000 ms and idle steps of 100 ms the sub-menu closes on the fiftieth
// idle message away from both; the cursor on the sub-menu resets the count.
TEST_F(PopupItemTest, SubMenuClosesWithoutTheMouse)
{
    UMenuPopupItem* entry = MakePopup({1, 2});
    entry->OnCommand(MenuCommand_Mouse, 0);
    ASSERT_NE(nullptr, entry->GetPopupMenu());
    CursorAt(600, 470);
    Idle(30);
    const URect popup = entry->GetPopupMenu()->GetBoundRect();
    CursorAt(popup.Left() + 2, popup.Top() + 2);
    Idle(100);
    ASSERT_NE(nullptr, entry->GetPopupMenu()) << "the cursor on the sub-menu keeps it";
    CursorAt(600, 470);
    Idle(49);
    ASSERT_NE(nullptr, entry->GetPopupMenu());
    Idle(1);
    EXPECT_EQ(nullptr, entry->GetPopupMenu());
    EXPECT_TRUE(In<UMenuPopupItemInactive>(entry));
    EXPECT_FALSE(entry->IsSubMenuOpen());
}

// Opening one entry's sub-menu closes the others'; a command on an open one
// goes to active, a click reopens and the old state closes it again.
TEST_F(PopupItemTest, OneOpenSubMenuAtATime)
{
    UMenuPopupItem* a = MakePopup({1});
    UMenuPopupItem* b = MakePopup({2}, 40);
    a->OnCommand(MenuCommand_Mouse, 0);
    ASSERT_NE(nullptr, a->GetPopupMenu());
    b->OnCommand(MenuCommand_Encoder, 0);
    EXPECT_NE(nullptr, b->GetPopupMenu());
    EXPECT_EQ(nullptr, a->GetPopupMenu());
    EXPECT_TRUE(In<UMenuPopupItemInactive>(a));
    b->OnCommand(MenuCommand_Encoder, 0);
    EXPECT_TRUE(In<UMenuPopupItemActive>(b));
    EXPECT_EQ(nullptr, b->GetPopupMenu());

    a->OnCommand(MenuCommand_Mouse, 0);
    Click(a, 20, 15);
    EXPECT_TRUE(In<UMenuPopupItemPopup>(a));
    EXPECT_EQ(nullptr, a->GetPopupMenu()) << "the old pop-up state closes what the new one opened";

    // A dialog, the system menu going off and the pop-up's close request.
    for (int way = 0; way < 3; ++way)
    {
        a->ChangeState(new UMenuPopupItemInactive(a));
        a->OnCommand(MenuCommand_Mouse, 0);
        ASSERT_NE(nullptr, a->GetPopupMenu()) << way;
        if (way == 0)
            a->PublishMessage(UMenuMessages::PUB_DIALOG_SHOWN, 0, 0);
        else if (way == 1)
            a->OnSysMenuOnOff(false);
        else
            a->SendSyncMessage(a->GetId(), kCloseRequest, 0, 0);
        EXPECT_EQ(nullptr, a->GetPopupMenu()) << way;
        EXPECT_TRUE(In<UMenuPopupItemInactive>(a)) << way;
    }
}

// An empty sub-menu never opens; a null state is refused; disabling the
// entry under the mouse gives it a mouse-out.
TEST_F(PopupItemTest, EmptyNullStateAndDisabling)
{
    UMenuPopupItem* empty = MakePopup({});
    EXPECT_TRUE(empty->IsSubMenuEmpty());
    empty->OnCommand(MenuCommand_Mouse, 0);
    EXPECT_EQ(nullptr, empty->GetPopupMenu());
    EXPECT_EQ(empty->GetArrowColor(UWidget::STATE_DISABLE) & 0xFFFFFFu, empty->GetArrow()->PenColor() & 0xFFFFFFu);

    UMenuPopupItemState* before = empty->GetState();
    empty->ChangeState(nullptr);
    EXPECT_EQ(before, empty->GetState());
    EXPECT_EQ(std::vector<std::string>{"new_state"}, Checks());

    UMenuPopupItem* entry = MakePopup({1});
    entry->SetHasMouse(true);
    m_pParent->Clear();
    entry->SetEnable(false);
    EXPECT_FALSE(entry->GetHasMouse());
    EXPECT_EQ(1u, m_pParent->EventsOf(UMenuMessages::REQ_MOUSE_LEFT).size());
    EXPECT_EQ(UWidget::STATE_DISABLE, entry->GetWidgetState());
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 20, 15);
    entry->OnMouseIn(&in);
    EXPECT_TRUE(In<UMenuPopupItemInactive>(entry)) << "a disabled entry starts no delay";
}

// The pop-up stands to the right of its anchor, to its left at the right
// edge; near the bottom limit its bottom meets the anchor's, never above 0.
TEST_F(PopupItemTest, PopupPlacement)
{
    struct Case
    {
        URect anchor;
        int x;
        int y;
    };
    // Pop-ups are 200 x 100; the screen is 640 wide, the limit 400.
    const Case cases[] = {
        {URect(10, 50, 210, 70), 210, 50},
        {URect(440, 50, 640, 70), 240, 50},
        {URect(10, 330, 210, 350), 210, 250},
        {URect(10, 20, 210, 60), 210, 20},
        {URect(10, 320, 210, 400), 210, 300},
    };
    UCascadingMenuData* data = Data(Entries({1, 2}));
    for (const Case& c : cases)
    {
        UPopupCascadingMenu popup(m_pScreen->GetTopmostLayer(), data, c.anchor, 0);
        EXPECT_EQ(c.x, popup.GetBoundRect().Left()) << c.anchor.Left() << "," << c.anchor.Top();
        EXPECT_EQ(c.y, popup.GetBoundRect().Top()) << c.anchor.Left() << "," << c.anchor.Top();
        EXPECT_EQ(100, popup.GetHeight());
        EXPECT_EQ(kItemWidth, popup.GetWidth());
    }
    m_Keys.Set("PopupMenuBottomLimited", "80");
    UDelegateOnceValues::Instance()->ResetForTesting();
    UPopupCascadingMenu high(m_pScreen->GetTopmostLayer(), data, URect(10, 30, 210, 50), 0);
    EXPECT_EQ(0, high.GetBoundRect().Top());
    EXPECT_EQ(std::vector<std::string>{"GetBoundRect().bottom <= bottom_limited"}, Checks());
}

// A click on the frame, a command chosen inside, each post the close request
// to the owner; the owner entry closes on it.
TEST_F(PopupItemTest, PopupCloseRequests)
{
    TakeCloseRequests();
    UPopupCascadingMenu popup(m_pScreen->GetTopmostLayer(), Data(Entries({1, 2})), URect(10, 10, 210, 30), 0);
    popup.SetParentID(0x1000777);
    EXPECT_TRUE(popup.CanReceiveMouseButton(nullptr));
    UMessage click = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 215, 15);
    EXPECT_EQ(MOUSE_NOT_TAKEN, popup.MsgMouseButton(&click));
    UChildMessage chosen{1, UMenuMessages::MAIL_OPERATED, 2, 0, 0};
    popup.HandleChildMessage(&chosen);
    UChildMessage other{1, 0x1002032, 0, 0, 0};
    popup.HandleChildMessage(&other);
    popup.PublishMessage(0x10000A5, 0, 0);
    EXPECT_EQ((std::vector<int>{0x1000777, 0x1000777}), TakeCloseRequests()) << "not on the second screen, 0x10000A5 asks nothing";
    EXPECT_FALSE(popup.CapturingMultiEncRes());
}

// The selectable title: title height, font and painter, a triangle at the
// right and no item margins.
TEST_F(PopupItemTest, SelectableTitle)
{
    UMenuSelectableTitle title(m_pParent, -1, Data(Entries({1, 2})));
    EXPECT_EQ(36, title.GetType());
    EXPECT_EQ(kTitleHeight, title.GetHeight());
    EXPECT_TRUE(title.IsMenuPopupItem());
    ASSERT_NE(nullptr, title.GetArrow());
    EXPECT_EQ(kItemWidth - UMenuItemElem::ArrowSize - 4, title.GetArrow()->GetPosi()->GetX() - title.GetPosi()->GetX());
    short left = 5;
    short right = 5;
    title.GetItemMargin(left, right);
    EXPECT_EQ(0, left);
    EXPECT_EQ(0, right);
    title.OnCommand(MenuCommand_Mouse, 0);
    EXPECT_NE(nullptr, title.GetPopupMenu());
}

// The pop-up item reports entry and exit, mails its release and repaints
// only when its current mark changes.
TEST_F(PopupItemTest, PopupMenuItem)
{
    auto* item = new UPopupMenuItem(m_pParent, 4, 0, 0, 60, 20);
    item->Show();
    EXPECT_EQ(-1, item->GetParam());
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 5, 5);
    item->OnMouseIn(&in);
    item->OnMouseOut();
    const auto requests = m_pParent->EventsOf(UMenuMessages::REQ_BECOME_CURRENT);
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(1, requests[0].wParam);
    EXPECT_EQ(0, requests[1].wParam);
    EXPECT_EQ(Address(item), requests[0].lParam);
    UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 5, 5);
    item->MouseLBUp(&up);
    m_pParent->DeliverMail();
    const auto mails = m_pParent->EventsOf(0x100200A);
    ASSERT_EQ(1u, mails.size());
    EXPECT_EQ(Address(item), mails[0].lParam);
    item->SetCurrent(true);
    EXPECT_TRUE(item->IsCurItem());
}

// With the encoder enabled for menus the pop-up asks for it once while the
// first capture holds; with it disabled it never asks.
TEST_F(PopupItemTest, PopupTakesTheEncoderOnce)
{
    for (const char* flag : {"1", "0"})
    {
        m_Keys.Set("MenuEnableMultiEncoderRes", flag);
        UDelegateOnceValues::Instance()->ResetForTesting();
        PopupEncoderManager manager;
        auto* popup = new UPopupCascadingMenu(m_pScreen->GetTopmostLayer(), Data(Entries({1})), URect(10, 10, 210, 30), 0);
        popup->CaptureMultiEncRes();
        popup->CaptureMultiEncRes();
        const bool enabled = flag[0] == '1';
        EXPECT_EQ(enabled ? 1 : 0, manager.captures) << flag;
        EXPECT_EQ(enabled, popup->CapturingMultiEncRes()) << flag;
        delete popup;
    }
}
