/*
 * Turns the mouse events of one list item into requests and mail to its parent. Entering and
 * leaving do not mark the item current here; m_bCurrent changes through SetCurrent alone.
 */
#include "UPopupMenuItem.h"

#include "UMenuMessages.h"

#include <cstdint>

namespace
{
constexpr int MAIL_ITEM_RELEASED = 0x100200A;
} // namespace

UPopupMenuItem::UPopupMenuItem(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
    SetBorderStyle(3, 1);
}

UPopupMenuItem::~UPopupMenuItem() = default;

void UPopupMenuItem::SetCurrent(bool current)
{
    if (current == m_bCurrent)
        return;
    m_bCurrent = current;
    Repaint();
}

void UPopupMenuItem::OnMouseIn(UMessage* msg)
{
    UColorChangableWidget::OnMouseIn(msg);
    RequestToParent(UMenuMessages::REQ_BECOME_CURRENT, 1, reinterpret_cast<intptr_t>(this));
    Repaint();
}

void UPopupMenuItem::OnMouseOut()
{
    UColorChangableWidget::OnMouseOut();
    RequestToParent(UMenuMessages::REQ_BECOME_CURRENT, 0, reinterpret_cast<intptr_t>(this));
    Repaint();
}

void UPopupMenuItem::MouseLBUp(UMessage* msg)
{
    UColorChangableWidget::MouseLBUp(msg);
    // Going through the virtual OnCommand lets a derived item replace what a release does.
    OnCommand();
}

void UPopupMenuItem::OnCommand()
{
    MailToParent(MAIL_ITEM_RELEASED, 0, reinterpret_cast<intptr_t>(this));
}
