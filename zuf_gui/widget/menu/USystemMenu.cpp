/*
 * Turns encoder rotation, arrow keys, Tab and requests from the entries into moves of one shared
 * state, the current menu item kept by the base class. Keys and encoder go through OnScrollCurrent
 * with a direction code, 2 forwards and 3 backwards, while scroll requests of the entries step
 * from neighbour to neighbour here. What the menu does not settle itself goes on to its parent or
 * to the base classes. New data arrives as a synchronous message and is taken over before the menu
 * is rebuilt.
 */
#include "USystemMenu.h"

#include "UCascadingMenuData.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"

#include <cstdint>
#include <cstdlib>

using namespace UMenuMessages;

USystemMenu::USystemMenu(UObject* parent, int id, UCascadingMenuData* data) : UCascadingMenu(parent, id, data)
{
    // Without the flag the applicant stays null, so later uses of it have to allow for that.
    if (IsMultiEncoderResEnabled())
    {
        m_pMultiEncApplicant = new UMultiEncoderResApplicant(this, ID_MULTIENC_RES_MANAGER);
        m_pMultiEncApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
    }
    InitFocus();
}

USystemMenu::~USystemMenu()
{
    delete m_pMultiEncApplicant;
}

void USystemMenu::RebuildFromData(UCascadingMenuData* p_data)
{
    ZUF_ASSERT(p_data);
    // Rebuild takes no argument and works from the data held, so the new data has to be in place
    // first.
    TakeData(p_data);
    Rebuild();
}

void USystemMenu::HandleChildMessage(UChildMessage* c_msg)
{
    if (c_msg != nullptr && c_msg->Message == MAIL_OPERATED)
    {
        ZUF_ASSERT(0!=c_msg->LParam);
        // Recorded before the mail goes up, so a parent that asks during the mail already gets
        // this entry.
        SetLastOperatedItem(reinterpret_cast<UMenuElement*>(static_cast<intptr_t>(c_msg->LParam)));
        MailToParent(MAIL_OPERATED, c_msg->WParam, c_msg->LParam);
        return;
    }
    UCascadingMenu::HandleChildMessage(c_msg);
}

void USystemMenu::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_ENCODER_ROTATION:
        // The sign of LParam is dropped and the low byte of WParam gives the direction: -3 with 2
        // there is three steps forwards.
        OnScrollCurrent(static_cast<int>(std::llabs(msg->LParam)), msg->WParam & 0xFF);
        return;
    case MSG_RES_SUSPENDED:
    case MSG_RES_RESUMED:
        if (msg->LParam == ID_MULTIENC_RES_MANAGER)
        {
            RefreshCurMenuItem();
            return;
        }
        UMenuElement::HandleSyncMessage(msg);
        return;
    case MSG_ASK_MENU_ITEMS:
        OnAskMenuItems(msg);
        return;
    case MSG_NEW_MENU_DATA:
        RebuildFromData(reinterpret_cast<UCascadingMenuData*>(static_cast<intptr_t>(msg->LParam)));
        return;
    default:
        UCascadingMenu::HandleSyncMessage(msg);
        return;
    }
}

void USystemMenu::OnBecomeCurrent(UChildMessage* c_msg)
{
    if (IsCurrentItemLocked())
        return;
    auto* elem = reinterpret_cast<UMenuElement*>(static_cast<intptr_t>(c_msg->LParam));
    ZUF_ASSERT(elem);
    if (elem == nullptr)
        return;
    if (c_msg->WParam == 1)
    {
        if (elem != GetCurMenuItem())
            SetCurMenuItem(elem);
        // A sink entry ends the request here; for another one the parent is asked too and its
        // answer handed back.
        if (!elem->IsSink())
            c_msg->Result = RequestToParent(REQ_BECOME_CURRENT, c_msg->WParam, 0);
        return;
    }
    // A leave from an entry that is no longer current is ignored, so a late one cannot clear its
    // successor.
    if (c_msg->WParam == 0 && elem == GetCurMenuItem())
        SetCurMenuItem(nullptr);
}

void USystemMenu::OnScrollRequest(UChildMessage* c_msg, bool forwards)
{
    if (GetCurMenuItem() == nullptr)
        return;
    const bool skipDisabled = c_msg->WParam == 1;
    // Each step starts from the item just made current, and the walk ends quietly when there is no
    // next one: asked for 5 with 2 left, it moves 2.
    for (long long i = 0; i < c_msg->LParam; ++i)
    {
        UMenuElement* next = forwards ? GetNextMenuItem(skipDisabled) : GetPreMenuItem(skipDisabled);
        if (next == nullptr)
            return;
        SetCurMenuItem(next);
    }
}

void USystemMenu::OnRelayout()
{
    int y = 0;
    if (UMenuElement* header = GetHeaderItem())
    {
        header->LayoutMenuItem(0, 0, GetWidth(), -1);
        // Measured after the layout, which may change the height. Heights of 30, 20 and 25 give
        // the places 0, 30 and 50 and a menu height of 75.
        y += header->GetHeight();
    }
    for (ElementList* list : {&GetBodyItemList(), &GetFooterItemList()})
    {
        for (UMenuElement* item : *list)
        {
            ZUF_ASSERT(item);
            if (item == nullptr)
                continue;
            item->LayoutMenuItem(0, static_cast<short>(y), GetWidth(), -1);
            y += item->GetHeight();
        }
    }
    SetHeight(static_cast<short>(y));
}

void USystemMenu::HandleChildRequest(UChildMessage* c_msg)
{
    if (c_msg == nullptr)
        return;
    switch (c_msg->Message)
    {
    case UMenuMessages::REQ_LB_DOWN:
    {
        ZUF_ASSERT(0!=c_msg->LParam);
        auto* elem = reinterpret_cast<UMenuElement*>(static_cast<intptr_t>(c_msg->LParam));
        if (elem != nullptr)
            c_msg->Result = RequestToParent(UMenuMessages::REQ_LB_DOWN, 0, elem->GetItemId());
        return;
    }
    case REQ_BECOME_CURRENT:
        OnBecomeCurrent(c_msg);
        return;
    case REQ_SCROLL_BACK:
        OnScrollRequest(c_msg, false);
        return;
    case REQ_SCROLL_FORTH:
        OnScrollRequest(c_msg, true);
        return;
    case REQ_RELAYOUT:
        OnRelayout();
        return;
    case REQ_MULTIENC_HELD:
        c_msg->Result = m_pMultiEncApplicant != nullptr ? m_pMultiEncApplicant->CapturingResStatus() : 0;
        return;
    default:
        UCascadingMenu::HandleChildRequest(c_msg);
        return;
    }
}

void USystemMenu::OnNotifyMenuRebuild(UChildMessage* request)
{
    UCascadingMenu::OnNotifyMenuRebuild(request);
    if (request != nullptr)
        RequestToParent(REQ_REBUILD, request->WParam, 0);
}

// With 3 columns Down moves 3 entries, to the same column one row below; while the current entry
// reports GetEngross the step is 1.
int USystemMenu::VerticalStep() const
{
    const UMenuElement* current = GetCurMenuItem();
    return current != nullptr && current->GetEngross() ? 1 : GetColumnNum();
}

// Without a current entry the column count alone decides.
bool USystemMenu::MovesAcross() const
{
    const UMenuElement* current = GetCurMenuItem();
    return GetColumnNum() > 1 && (current == nullptr || !current->GetEngross());
}

bool USystemMenu::OnDownPressed(unsigned long)
{
    OnScrollCurrent(VerticalStep(), 2);
    return true;
}

bool USystemMenu::OnUpPressed(unsigned long)
{
    OnScrollCurrent(VerticalStep(), 3);
    return true;
}

bool USystemMenu::OnRightPressed(unsigned long)
{
    if (MovesAcross())
        OnScrollCurrent(1, 2);
    return true;
}

bool USystemMenu::OnLeftPressed(unsigned long)
{
    if (MovesAcross())
        OnScrollCurrent(1, 3);
    return true;
}

bool USystemMenu::OnTabPressed(unsigned long modifiers)
{
    // Modifier values other than 0 and 1 move nothing, yet the key still counts as handled.
    if (modifiers == 0)
        OnScrollCurrent(1, 2);
    else if (modifiers == 1)
        OnScrollCurrent(1, 3);
    return true;
}
