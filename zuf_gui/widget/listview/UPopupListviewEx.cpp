#include "UPopupListviewEx.h"

#include "NLSTranslate.h"
#include "UButtonWithPtnEx.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UMessage.h"
#include "UPoint.h"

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
    DeleteButtons();
    // The list lives in a layer that may go first (at shut-down): the box
    // that opened it must not free it again.
    if (auto* box = dynamic_cast<UComboBox*>(m_pOwner))
    {
        box->OnListDeleted(this);
    }
}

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

void UPopupListviewEx::DeleteButtons()
{
    // Each button takes itself out of the list as it goes.
    delete m_pRemoveSingleItem;
    delete m_pRemoveAllItems;
    delete m_pComplete;
}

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
    const int bx = GetPosi()->GetX() - parentX + x;
    const int by = GetHeight() + GetPosi()->GetY() - parentY;
    auto* button = new UButtonWithPtnEx(parent, id, static_cast<short>(bx), static_cast<short>(by), width,
                                        static_cast<short>(ButtonHeight()));
    std::vector<char> text(caption, caption + std::char_traits<char>::length(caption) + 1);
    button->SetCaption(NLSTranslate(text.data()));
    button->SetFocusEnable(false);
    button->SetLogicalparent(this);
    button->SetCanBeVisible(true);
    button->Show();
    return button;
}

void UPopupListviewEx::EnableRemoveItem(bool enable)
{
    UPopupListview::EnableRemoveItem(enable);
    DeleteButtons();
    SetRemoveSingleMode(false);
    if (!enable)
    {
        return;
    }
    const short half = static_cast<short>(GetWidth() / 2);
    m_pRemoveSingleItem = MakeButton(ID_REMOVE_SINGLE, "Delete Single", 0, half);
    m_pRemoveAllItems = MakeButton(ID_REMOVE_ALL, "Delete All", half, static_cast<short>(GetWidth() - half));
}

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
        if (p.button == nullptr)
        {
            continue;
        }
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
        SetRemoveSingleMode(true);
        delete m_pComplete;
        m_pComplete = MakeButton(ID_REMOVE_COMPLETE, "Complete", 0, GetWidth());
        break;
    case ID_REMOVE_ALL: MailToLogicalPrent(MAIL_REMOVE, -1, 0); break;
    case ID_REMOVE_COMPLETE:
        if (!IsRemoveSingleMode())
        {
            return;
        }
        MailToLogicalPrent(MAIL_REMOVE, -2, 0);
        SetRemoveSingleMode(false);
        delete m_pComplete;
        m_pComplete = nullptr;
        Repaint();
        break;
    default: UPopupListview::HandleChildMessage(mail); break;
    }
}

void UPopupListviewEx::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_REMOVE_ROW)
    {
        UPopupListview::HandleSyncMessage(msg);
        return;
    }
    const int row = static_cast<int>(msg->LParam);
    if (!ItemIndexIsValid(row))
    {
        return;
    }
    RemoveItem(row);
    const int h = GetItemHeightOfDetails();
    if (h <= 0)
    {
        UException::Assert("item_height > 0", "", "UListView", __LINE__);
    }
    else
    {
        const int r = GetHeight() % h;
        if (r + h * GetCount() < GetHeight())
        {
            SetHeight(static_cast<short>(r + h * GetCount()));
        }
    }
    MailToLogicalPrent(MAIL_REMOVE, row, 0);
}

void UPopupListviewEx::MoveBy(const UPoint& d)
{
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
    for (UButtonWithPtnEx* b : {m_pRemoveSingleItem, m_pRemoveAllItems, m_pComplete})
    {
        if (b != nullptr)
        {
            objects.push_back(b);
        }
    }
    objects.push_back(this);
}
