/*
 * Runs a menu entry whose sub-menu opens as a separate pop-up window object. Mouse, command and
 * idle events are passed to a state object, which moves the entry on by calling ChangeState, while
 * messages that must close the sub-menu switch straight to the inactive state. OpenSubMenu and
 * CloseSubMenu create and delete the pop-up and keep the open flag and the arrow in step. The
 * pop-up is tracked by pointer and registered id together, because it can disappear without this
 * entry deleting it, so code here reaches it through GetPopupMenu.
 */
#include "UMenuPopupItem.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UException.h"
#include "UID.h"
#include "ULayoutInfoFile.h"
#include "UMenuDropDown.h"
#include "UMenuMessages.h"
#include "UMenuPopupItemInactive.h"
#include "UMenuPopupItemPopup.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UPopupCascadingMenu.h"

using namespace UMenuMessages;

namespace
{
constexpr int MSG_CLOSE_POPUP = 0x1002060;

bool PopupRectHolds(const URect& r, int x, int y)
{
    // The right and bottom edges are outside: with Left 10 and Right 20, x from 10 to 19 is held.
    // Two rectangles that share an edge therefore never both hold the same point.
    return x >= r.Left() && x < r.Right() && y >= r.Top() && y < r.Bottom();
}
} // namespace

UMenuPopupItem::UMenuPopupItem(UObject* parent, int, UCascadingMenuData* data)
    : UMenuItemElem(parent, UID::GetInstance()->GetNewGlobalID(), nullptr)
{
    UID::GetInstance()->RegisterID(GetId(), this);
    CreateChildMailQueue(32);
    SetEnGross(true);
    SubscribeMessage(PUB_IDLE);
    EnableSubMenu(true);
    InitSubMenu(data);
    mState = new UMenuPopupItemInactive(this);
    Subscribe(true);
}

UMenuPopupItem::UMenuPopupItem(UObject* parent, int id, short x, short y, short width, short height)
    : UMenuItemElem(parent, id, x, y, width, height)
{
    mState = new UMenuPopupItemInactive(this);
}

UMenuPopupItem::~UMenuPopupItem()
{
    // The closing messages are cut off first, as they would otherwise create new states during
    // destruction.
    Subscribe(false);
    if (!IsSubMenuEmpty())
        CloseSubMenu();
    UMenuPopupItemState* state = mState;
    // The member is cleared before the delete, so OnSysMenuOnOff, which tests for null, cannot
    // meet a state that is being destroyed.
    mState = nullptr;
    delete state;
}

void UMenuPopupItem::Subscribe(bool on)
{
    for (int id : {PUB_DIALOG_SHOWN, PUB_SUBMENU_OPENED})
    {
        if (on)
            SubscribeMessage(id);
        else
            UnSubscribeMessage(id);
    }
}

// --- states ------------------------------------------------------------------------

void UMenuPopupItem::ChangeState(UMenuPopupItemState* state)
{
    // The entry always holds a state.
    if (state == nullptr)
    {
        UException::Assert("new_state", "", __FILE__, __LINE__);
        return;
    }
    // The old state is often the caller, as when UMenuPopupItemActive reacts to a message. It is
    // gone when this returns, so a state must not touch its own members after calling ChangeState.
    UMenuPopupItemState* old = mState;
    mState = state;
    delete old;
}

void UMenuPopupItem::CloseThisSubMenu()
{
    if (mSubMenuOpen)
        ChangeState(new UMenuPopupItemInactive(this));
}

void UMenuPopupItem::WidgetHandleSyncMessage(UMessage* msg)
{
    UWidget::HandleSyncMessage(msg);
}

// --- the sub-menu ------------------------------------------------------------------

UPopupCascadingMenu* UMenuPopupItem::GetPopupMenu()
{
    // The layer may have freed the pop-up first.
    if (m_pPopupMenu != nullptr && UID::GetInstance()->FromID(mPopupId) != static_cast<UObject*>(m_pPopupMenu))
    {
        // Forgetting the pointer along with the id keeps DeletePopupMenu from deleting the same
        // object twice and lets OpenSubMenu build a new one.
        m_pPopupMenu = nullptr;
        mPopupId = 0;
    }
    return m_pPopupMenu;
}

void UMenuPopupItem::OpenSubMenu()
{
    if (IsSubMenuEmpty())
        return;
    // Announced before the pop-up is created, so other entries can close theirs first. The wParam
    // 1 and this entry's pointer let HandleSyncMessage recognise its own notice and stay open.
    PublishMessage(PUB_SUBMENU_OPENED, 1, reinterpret_cast<intptr_t>(this));
    if (GetPopupMenu() == nullptr)
    {
        UGraphObject* parent = UMenuDropDown::ListParent(this);
        auto* popup = new UPopupCascadingMenu(parent, GetSubMenuData(), GetBoundRect(), 0);
        // GetPopupMenu takes the pop-up as alive only while this id resolves to it, so the id must
        // be registered along with storing the pointer.
        mPopupId = UID::GetInstance()->GetNewGlobalID();
        popup->ResetId(mPopupId);
        UID::GetInstance()->RegisterID(mPopupId, popup);
        popup->SetParentID(GetId());
        m_pPopupMenu = popup;
    }
    mSubMenuOpen = true;
    UpdateArrowColor();
}

void UMenuPopupItem::DeletePopupMenu()
{
    // The members are cleared before the delete, so a call that comes back during the pop-up's
    // destruction finds no pop-up. Deleting null is harmless when it is already gone.
    UPopupCascadingMenu* popup = GetPopupMenu();
    m_pPopupMenu = nullptr;
    mPopupId = 0;
    delete popup;
}

void UMenuPopupItem::CloseSubMenu()
{
    if (IsSubMenuEmpty())
        return;
    mSubMenuOpen = false;
    DeletePopupMenu();
    UpdateArrowColor();
    Repaint();
}

bool UMenuPopupItem::KeepSubMenuOn()
{
    // A current entry keeps its sub-menu wherever the cursor is; otherwise the cursor decides, and
    // without a screen or cursor the answer is no.
    if (BeCurrent())
        return true;
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    if (cursor == nullptr)
        return false;
    const int x = cursor->GetPosiX();
    const int y = cursor->GetPosiY();
    if (PopupRectHolds(GetBoundRect(), x, y))
        return true;
    UPopupCascadingMenu* popup = GetPopupMenu();
    return popup != nullptr && PopupRectHolds(popup->GetBoundRect(), x, y);
}

URegion UMenuPopupItem::GetExternRegion()
{
    UPopupCascadingMenu* popup = GetPopupMenu();
    return popup != nullptr ? URegion(popup->GetBoundRect()) : URegion();
}

// --- looks -------------------------------------------------------------------------

bool UMenuPopupItem::BeHeightLight()
{
    // An open sub-menu is enough for the highlight. Otherwise the entry must be current and, where
    // the encoder resource is enabled, the encoder must be held too.
    return mSubMenuOpen || (BeCurrent() && (!IsMultiEncoderResEnabled() || CapturingMultiEncRes()));
}

UWidget::UWidgetState UMenuPopupItem::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (IsSink())
        return STATE_SINK;
    return BeHeightLight() ? STATE_FLOAT : STATE_NORMAL;
}

void UMenuPopupItem::SetEnable(bool enable)
{
    if (enable == CanUsable())
        return;
    SetUsable(enable);
    if (!enable)
    {
        DeliverFocusBackward();
        if (GetHasMouse())
            MouseOut();
    }
    Repaint();
}

int UMenuPopupItem::UserAreaWidth()
{
    // What is left for the caption: a width of 120 less an arrow of 10, a border of 2 and an
    // indent of 8 gives 100, and a reserved sign width of 16 brings it to 84.
    int width = GetWidth() - GetSubMenuArrawWidth() - GetBorderThickness() -
                ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Menu_Caption_Indent");
    if (GetNeedtoRemainSpace())
        width -= ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_MENU_SIGN_WIDTH");
    return width;
}

void UMenuPopupItem::OnSizeChanged()
{
    RePosiArrow();
}

void UMenuPopupItem::ParentHide()
{
    CloseThisSubMenu();
    UGraphObject::ParentHide();
}

// --- input -------------------------------------------------------------------------

void UMenuPopupItem::OnCommand(UMenuCommandType type, int step)
{
    mState->OnCommand(type, step);
}

void UMenuPopupItem::OnSysMenuOnOff(bool on)
{
    ZUF_ASSERT(mState);
    if (mState != nullptr)
        mState->OnSysMenuOnOff(on);
}

void UMenuPopupItem::MouseMove(UMessage* msg)
{
    if (msg != nullptr && !mState->FilterMouseMove(MouseMsgX(msg->LParam)))
        UMenuItemElem::MouseMove(msg);
}

void UMenuPopupItem::OnMouseIn(UMessage* msg)
{
    // Stored before the state is told, so the state can read the entry point through GetMouseInX.
    mMouseInX = msg != nullptr ? MouseMsgX(msg->LParam) : 0;
    UMenuItemElem::OnMouseIn(msg);
    if (CanUsable())
        mState->OnMouseIn();
}

void UMenuPopupItem::OnMouseOut()
{
    mMouseInX = 0;
    // This calls UWidget directly and passes over UMenuItemElem, so the button reset, the notice
    // to the parent and the repaint are done here.
    UWidget::OnMouseOut();
    SetMouseDown(false, false);
    RequestToParent(REQ_MOUSE_LEFT, 0, reinterpret_cast<intptr_t>(this));
    if (!IsDisabled())
        Repaint();
    // The state comes last because it may replace itself, as the active state does by going back
    // to inactive.
    if (CanUsable())
        mState->OnMouseOut();
}

void UMenuPopupItem::MouseLBUp(UMessage* msg)
{
    if (!BeMouseLBDown())
        return;
    // The base finishes the click while the current state is still in place; only then does the
    // pop-up state take over.
    UMenuItemElem::MouseLBUp(msg);
    ChangeState(new UMenuPopupItemPopup(this));
}

void UMenuPopupItem::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case PUB_DIALOG_SHOWN:
    case MSG_CLOSE_POPUP:
        ChangeState(new UMenuPopupItemInactive(this));
        return;
    case PUB_SUBMENU_OPENED:
        // A wParam of 0 closes the sub-menu of every receiving entry, while 1 spares the entry
        // whose pointer is in lParam.
        if (msg->WParam == 0 || (msg->WParam == 1 && msg->LParam != reinterpret_cast<intptr_t>(this)))
            ChangeState(new UMenuPopupItemInactive(this));
        return;
    default:
        // The idle messages arrive here too, and the active state counts its delay from them.
        mState->HandleSyncMessage(msg);
        return;
    }
}
