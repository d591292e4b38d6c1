/*
 * Adds removal buttons to the drop-down list and keeps them attached to its lower edge. The
 * buttons are children of the list's graph parent, not of the list, so position, width, visibility
 * and parent have to be passed on by hand whenever the list changes. Their logical parent is the
 * list, which receives the clicks in HandleChildMessage, switches the remove-single mode there and
 * reports to its own logical parent. The list deletes the buttons, but a button may also go first,
 * in which case ForgetButton clears the pointer to it.
 */
#include "UPopupListviewEx.h"

#include "NLSTranslate.h"
#include "UButtonWithPtnEx.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UMessage.h"
#include "UPoint.h"
#include "RudevUrudev.h"
#include "UScrollBar.h"

#include <string>
#include <vector>

namespace
{
int ButtonHeight()
{
    return UDelegateOnceValues::Instance()->LayoutInt("ComboBoxListButtonHeight");
}
} // namespace

UPopupListviewEx::UPopupListviewEx(UObject* parent, int id, short x, short y, short width, short height,
                                   UCtrlAbstractFactory* factory)
    : UPopupListview(parent, id, x, y, width, height, factory)
{
    CreateChildMailQueue(8);
}

UPopupListviewEx::~UPopupListviewEx()
{
    // The buttons are not children of the list, so they are deleted here explicitly.
    DeleteButtons();
    // The list lives in a layer that may go first (at shut-down): the box
    // that opened it must not free it again.
    if (auto* box = dynamic_cast<UComboBox*>(m_pOwner))
    {
        box->OnListDeleted(this);
    }
}

// Compares addresses only and never reads through the pointer, so it can be called for a button
// that is already being destroyed.
void UPopupListviewEx::ForgetButton(const UButtonWithPtnEx* button)
{
    if (button == m_pRemoveSingleItem)
    {
        m_pRemoveSingleItem = nullptr;
    }
    if (button == m_pRemoveAllItems)
    {
        m_pRemoveAllItems = nullptr;
    }
    if (button == m_pComplete)
    {
        m_pComplete = nullptr;
    }
}

// The members are not set to null here: that is left to ForgetButton, called as each button goes.
// Deleting a null member does nothing, so the method also works when some or all buttons are
// absent.
void UPopupListviewEx::DeleteButtons()
{
    // Each button takes itself out of the list as it goes.
    delete m_pRemoveSingleItem;
    delete m_pRemoveAllItems;
    delete m_pComplete;
}

// The complete button is left out of the test because it exists only during remove-single mode.
// Callers check IsEnableRemoveItem first, since without removal the missing buttons are normal and
// should raise no assert.
bool UPopupListviewEx::ButtonsReady() const
{
    if (m_pRemoveSingleItem == nullptr || m_pRemoveAllItems == nullptr)
    {
        UException::Assert("m_pRemoveSingleItem && m_pRemoveAllItems", "", "UPopupListviewEx", __LINE__);
        return false;
    }
    return true;
}

UButtonWithPtnEx* UPopupListviewEx::MakeButton(int id, const char* caption, short x, short width)
{
    UGraphObject* parent = GraphParent();
    const int parentX = parent != nullptr ? parent->GetPosi()->GetX() : 0;
    const int parentY = parent != nullptr ? parent->GetPosi()->GetY() : 0;
    // The position is turned from the list's coordinate system into one relative to the parent.
    // With the list at x 120, the parent at x 100 and an offset of 75, the button gets 120 - 100 +
    // 75 = 95. Vertically the list's height is added, which puts the button directly below it.
    const int bx = GetPosi()->GetX() - parentX + x;
    const int by = GetHeight() + GetPosi()->GetY() - parentY;
    auto* button = new UButtonWithPtnEx(parent, id, static_cast<short>(bx), static_cast<short>(by), width,
                                        static_cast<short>(ButtonHeight()));
    // The + 1 copies the closing zero too, because the text is handed on as a bare pointer without
    // a length.
    std::vector<char> text(caption, caption + std::char_traits<char>::length(caption) + 1);
    button->SetCaption(NLSTranslate(text.data()));
    button->SetFocusEnable(false);
    // Without this the click would not be addressed to the list, as the button's parent is the
    // list's parent.
    button->SetLogicalparent(this);
    button->SetCanBeVisible(true);
    button->Show();
    return button;
}

void UPopupListviewEx::EnableRemoveItem(bool enable)
{
    UPopupListview::EnableRemoveItem(enable);
    // Old buttons go first in both cases, so enabling twice replaces the pair instead of doubling
    // it.
    DeleteButtons();
    // Only the flag is reset here; the rows are not rebuilt.
    SetRemoveSingleMode(false);
    if (!enable)
    {
        return;
    }
    const short half = static_cast<short>(GetWidth() / 2);
    m_pRemoveSingleItem = MakeButton(ID_REMOVE_SINGLE, "Delete Single", 0, half);
    // The second button takes what the division leaves: a width of 201 gives 100 and 101, with no
    // gap at the right edge.
    m_pRemoveAllItems = MakeButton(ID_REMOVE_ALL, "Delete All", half, static_cast<short>(GetWidth() - half));
}

// Uses the same conversion to parent coordinates as MakeButton, and must be called after the
// list's own geometry has changed. The complete button spans the full width and so lies over the
// other two.
void UPopupListviewEx::LayoutRemoveButtons()
{
    if (!IsEnableRemoveItem() || !ButtonsReady())
    {
        return;
    }
    UGraphObject* parent = GraphParent();
    const int bx = GetPosi()->GetX() - (parent != nullptr ? parent->GetPosi()->GetX() : 0);
    const int by = GetHeight() + GetPosi()->GetY() - (parent != nullptr ? parent->GetPosi()->GetY() : 0);
    const short half = static_cast<short>(GetWidth() / 2);
    struct Place
    {
        UButtonWithPtnEx* button;
        int x;
        int width;
    } places[] = {
        {m_pRemoveSingleItem, bx, half},
        {m_pRemoveAllItems, bx + half, GetWidth() - half},
        {m_pComplete, bx, GetWidth()},
    };
    for (const Place& p : places)
    {
        // Outside remove-single mode the complete button is null.
        if (p.button == nullptr)
        {
            continue;
        }
        // After the list has moved to another parent the buttons follow it; otherwise their
        // positions would be relative to the wrong object.
        if (parent != nullptr && p.button->Parent() != parent)
        {
            p.button->ResetParent(parent);
        }
        p.button->SetPosi(static_cast<short>(p.x), static_cast<short>(by));
        p.button->SetWidth(static_cast<short>(p.width));
    }
}

void UPopupListviewEx::HandleChildMessage(UChildMessage* mail)
{
    // Mails other than clicks, and clicks from other children, take the base's path.
    if (mail == nullptr || mail->Message != MAIL_BUTTON_CLICKED)
    {
        UPopupListview::HandleChildMessage(mail);
        return;
    }
    switch (mail->ChildId)
    {
    case ID_REMOVE_SINGLE:
        if (IsRemoveSingleMode())
        {
            return;
        }
        // The mode comes before the rebuild, which reads it to decide between plain rows and rows
        // with a delete cell.
        SetRemoveSingleMode(true);
        OnEnableRemoveSingleItem();
        delete m_pComplete;
        m_pComplete = MakeButton(ID_REMOVE_COMPLETE, "Complete", 0, GetWidth());
        break;
    // Only reports the wish: the rows are not touched here, and emptying the list is left to the
    // logical parent.
    case ID_REMOVE_ALL: MailToLogicalPrent(MAIL_REMOVE, -1, 0); break;
    case ID_REMOVE_COMPLETE:
        if (!IsRemoveSingleMode())
        {
            return;
        }
        // The logical parent is told while the mode is still on and the rows still have their
        // delete cells; only then are the plain rows restored.
        MailToLogicalPrent(MAIL_REMOVE, -2, 0);
        SetRemoveSingleMode(false);
        OnEnableRemoveSingleItem();
        delete m_pComplete;
        m_pComplete = nullptr;
        Repaint();
        break;
    default: UPopupListview::HandleChildMessage(mail); break;
    }
}

void UPopupListviewEx::MoveBy(const UPoint& d)
{
    // The base moves first, because the layout reads the list's new position. The setters below
    // keep the same order for width, height and parent.
    UPopupListview::MoveBy(d);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UPopupListviewEx::SetWidth(short w)
{
    UPopupListview::SetWidth(w);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UPopupListviewEx::SetHeight(short h)
{
    // Removing a single row shrinks the list through this method, so the buttons move up with its
    // lower edge.
    UPopupListview::SetHeight(h);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UPopupListviewEx::ResetParent(UObjectData* newParent)
{
    UPopupListview::ResetParent(newParent);
    if (IsEnableRemoveItem())
    {
        LayoutRemoveButtons();
    }
}

void UPopupListviewEx::SetVisible(bool visible)
{
    UPopupListview::SetVisible(visible);
    if (IsEnableRemoveItem() && ButtonsReady())
    {
        // All existing buttons follow the list; as they are not its children, they would otherwise
        // stay on screen after it is hidden.
        for (UButtonWithPtnEx* b : {m_pRemoveSingleItem, m_pRemoveAllItems, m_pComplete})
        {
            if (b != nullptr)
            {
                b->SetVisible(visible);
            }
        }
    }
}

void UPopupListviewEx::Show()
{
    UPopupListview::Show();
    if (IsEnableRemoveItem() && ButtonsReady())
    {
        for (UButtonWithPtnEx* b : {m_pRemoveSingleItem, m_pRemoveAllItems, m_pComplete})
        {
            if (b != nullptr)
            {
                b->Show();
            }
        }
    }
}

void UPopupListviewEx::Hide()
{
    UPopupListview::Hide();
    if (IsEnableRemoveItem() && ButtonsReady())
    {
        for (UButtonWithPtnEx* b : {m_pRemoveSingleItem, m_pRemoveAllItems, m_pComplete})
        {
            if (b != nullptr)
            {
                b->Hide();
            }
        }
    }
}

void UPopupListviewEx::AddHandleObject(std::vector<UObject*>& objects)
{
    // The buttons lie outside the list's rectangle, so they are named as separate objects of the
    // drop-down.
    for (UButtonWithPtnEx* b : {m_pRemoveSingleItem, m_pRemoveAllItems, m_pComplete})
    {
        if (b != nullptr)
        {
            objects.push_back(b);
        }
    }
    objects.push_back(this);
}

// Ignores its argument and takes the item width instead of the list's width. Only the second
// button gets a new position, since the first one's left edge does not depend on the width.
void UPopupListviewEx::UpdateDelBtnWidth(short)
{
    if (!IsEnableRemoveItem() || !ButtonsReady())
        return;
    const short half = static_cast<short>(GetItemWidth() / 2);
    UGraphObject* parent = GraphParent();
    const int parentX = parent != nullptr ? parent->GetPosi()->GetX() : 0;
    const int parentY = parent != nullptr ? parent->GetPosi()->GetY() : 0;
    m_pRemoveSingleItem->SetWidth(half);
    m_pRemoveAllItems->SetWidth(half);
    m_pRemoveAllItems->SetPosi(static_cast<short>(GetPosi()->GetX() - parentX + half),
                               static_cast<short>(GetHeight() + GetPosi()->GetY() - parentY));
}

void UPopupListviewEx::ResetScrollBars()
{
    // Only the vertical bar: a drop-down never scrolls sideways.
    const int contentHeight = GetContentSizeY();
    int viewWidth = GetWidth() - GetLeftHeaderWidth();
    const int viewHeight = GetHeight() - GetTopHeaderHeight();
    const int barSize = GetScrollbarSize();
    // A bar is wanted only in automatic style and when the rows are taller than the view; content
    // of exactly the view's height needs none.
    const bool needed = GetVScrollBarStyle() == AUTO_SCROLLBAR && contentHeight > viewHeight;
    if (needed)
        viewWidth -= barSize;
    if (GetHScrollBarStyle() == NEVER_SCROLLBAR && IsRemoveSingleMode())
    {
        // Same split as in OnEnableRemoveSingleItem, less the bar: with width 300 and a bar of 20
        // the text gets 220, and the delete column ends at 280, where the bar begins. Without this
        // the bar would cover the delete cells.
        const short widths[2] = {static_cast<short>(GetWidth() - 60 - (needed ? barSize : 0)), 60};
        SetCellsWidth(2, widths);
    }
    if (needed)
    {
        // viewWidth already excludes the bar here, so x is the list's width minus the bar: 300
        // wide, header 40, bar 20 gives 40 + 240 = 280.
        const short x = static_cast<short>(GetLeftHeaderWidth() + viewWidth);
        if (UScrollBar* bar = GetVScrollBar())
        {
            bar->ReLayoutScrollBar(x, 0, static_cast<short>(barSize), GetHeight());
        }
        else
        {
            CreateVScrollBar(x, 0, static_cast<short>(barSize), GetHeight());
            // The area reports a bar its factories could not make.
            if (UScrollBar* made = GetVScrollBar())
            {
                made->SetBorderStyle(static_cast<UBorderStyle>(1), 1);
                // With the touchpad factory the bar is created but kept hidden, unless bars are
                // set to be visible at all times. It still gets its range below.
                if (GetCtrlFactory() != nullptr && GetCtrlFactory() == RudevUrudev::GetCtrlFactory(CtrlFactory_Touchpad) &&
                    !GetBarsAlwaysVisible())
                {
                    made->Hide();
                    made->SetCanBeVisible(false);
                }
                else
                {
                    made->Show();
                }
            }
        }
    }
    else if (DeleteVScrollBar())
    {
        // Once the bar has gone there is no way to scroll back with it, so the content returns to
        // the top.
        ResetOffsetY();
    }
    // The end block fills the corner where two bars meet, at a place relative to the list.
    if (HasHScrollBar() && GetVScrollBar() != nullptr)
    {
        UScrollBar* v = GetVScrollBar();
        UScrollBar* h = GetHScrollBar();
        CreateEndBlock(static_cast<short>(v->GetPosi()->GetX() - GetPosi()->GetX()),
                       static_cast<short>(h->GetPosi()->GetY() - GetPosi()->GetY()), v->GetWidth(), h->GetHeight());
    }
    else
    {
        DeleteEndBlock();
    }
    if (UScrollBar* bar = GetVScrollBar())
    {
        bar->SetPageSize(viewHeight);
        const int unit = GetUnitIncrementY();
        // A unit below 1 would make a step that does not move, so 1 is the minimum.
        bar->SetShortStep(static_cast<short>(unit >= 1 ? unit : 1));
        bar->SetLongStep(static_cast<short>(GetBlockIncrementY()));
        // The range is the part that does not fit: content of 500 in a view of 200 scrolls from 0
        // to 300.
        bar->SetBound(contentHeight - viewHeight, 0);
        bar->SetEnable(contentHeight > viewHeight);
    }
}
