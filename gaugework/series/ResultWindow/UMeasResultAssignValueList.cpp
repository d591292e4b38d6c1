/*
 * Runs a pop-up list of entries that splits into pages once it grows taller than its maximum
 * height. Each added entry widens the list where needed and starts a new layout, which also
 * rebuilds the set of entries the encoder can step through. Pointer requests and encoder turns
 * both move the one current mark, while choices and presses outside are posted to the owner. A
 * page turn shifts the first visible index, lays out again and repositions the list, so the anchor
 * has to be set before then.
 */
#include "UMeasResultAssignValueList.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCalloutBox.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMeasResultAssignValueListItem.h"
#include "UMeasResultAssignValueListPageSwitcher.h"
#include "UMeasResultAssignValueListUpItem.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMultiEncoderResApplicant.h"
#include "UResultWindowStyle.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kListType = 3;
constexpr int kMailQueueSize = 32;

int LayoutKey(const char* sz_key) { return ULayoutInfoFile::GetInstance()->GetKeyValue(sz_key); }
} // namespace

UMeasResultAssignValueList::UMeasResultAssignValueList(UObject* p_parent, int32_t n_owner_id)
    : UColorChangableWidget(p_parent, -1, 0, 0, 0, 0), m_nOwnerId(n_owner_id),
      m_pEncoder(std::make_unique<UMultiEncoderResApplicant>(this, s_nEncoderManagerId))
{
    CreateChildMailQueue(kMailQueueSize);
    m_nMaxHeight = LayoutKey("ResultWindows_PopupMenu_MaxHeight");
    m_nMenuItemHeight = LayoutKey("MenuItemHeight");
    const int n_item_height = LayoutKey("ResultWindows_PopupMenuItem_Height");
    // A missing item height would divide by zero, and a page without room
    // for one entry means nothing: both leave the list on one page.
    const int n_room = m_nMaxHeight - m_nMenuItemHeight - 2;
    // With a maximum of 200, a menu item of 24 and entries of 20, the room is 174 and a page holds
    // 8 entries.
    m_nPerPage = n_item_height > 0 && n_room > 0 ? n_room / n_item_height : 0;
    // The base call sets the width as it is; the list's own SetWidth would add the extra 30 and
    // make it 62.
    UColorChangableWidget::SetWidth(32);
    SetBorderStyle(3, 1);
}

UMeasResultAssignValueList::~UMeasResultAssignValueList()
{
    // The list owns the entries handed to AddEntry and deletes them here. The current pointer is
    // cleared first, so nothing refers to an entry about to go.
    m_pCurItem = nullptr;
    m_vecNavigable.clear();
    DestroyPageSwitcher();
    for (UMeasResultAssignValueListItem* p_entry : m_vecEntries)
        delete p_entry;
    m_vecEntries.clear();
    m_pEncoder.reset();
}

int UMeasResultAssignValueList::GetType() const { return UResultWindowStyle::ExternalWidgetType(kListType); }

void UMeasResultAssignValueList::SetWidth(short n_width)
{
    // The parameter is the width of an entry, not of the list: 100 gives a list 130 wide, with the
    // entries from 24 to 124.
    UColorChangableWidget::SetWidth(static_cast<short>(n_width + s_nExtraWidth));
    for (UMeasResultAssignValueListItem* p_entry : m_vecEntries)
        p_entry->SetWidth(n_width);
}

void UMeasResultAssignValueList::Show()
{
    UColorChangableWidget::Show();
    // The encoder is held only between Show and Hide, and the first reachable entry becomes
    // current so that a turn has a place to start from.
    m_pEncoder->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
    SetCurrentEntry(m_vecNavigable.empty() ? nullptr : m_vecNavigable.front());
}

void UMeasResultAssignValueList::Hide()
{
    UColorChangableWidget::Hide();
    m_pEncoder->ReleaseRes();
}

bool UMeasResultAssignValueList::IsInside(int x, int y) const
{
    auto* p_self = const_cast<UMeasResultAssignValueList*>(this);
    const UPoint& posi = *p_self->GetPosi();
    return x >= posi.GetX() && x <= posi.GetX() + GetWidth() && y >= posi.GetY() && y <= posi.GetY() + GetHeight();
}

void UMeasResultAssignValueList::OnMouseOut()
{
    UAbstractScreen* p_screen = RudevUrudev::GetScreen();
    UCursor* p_cursor = p_screen != nullptr ? p_screen->GetCursor() : nullptr;
    // A pointer that has left the list's surface but still stands within its bounds keeps the
    // current entry. Without a screen or cursor the pointer counts as outside.
    if (p_cursor != nullptr && IsInside(p_cursor->GetPosiX(), p_cursor->GetPosiY()))
        return;
    SetCurrentEntry(nullptr);
    InvalidateRegion(nullptr);
}

void UMeasResultAssignValueList::MouseLBDown(UMessage* p_msg)
{
    // A press outside goes to the owner alone and never reaches the base class. A null message
    // can't be located and is passed on.
    if (p_msg != nullptr && !IsInside(MouseMsgX(p_msg->LParam), MouseMsgY(p_msg->LParam)))
    {
        PostMessage(m_nOwnerId, s_nMsgPressOutside, 0, 0);
        return;
    }
    UColorChangableWidget::MouseLBDown(p_msg);
}

void UMeasResultAssignValueList::SetFgColor(unsigned n_colour)
{
    UColorChangableWidget::SetFgColor(n_colour);
    for (UMeasResultAssignValueListItem* p_entry : m_vecEntries)
        p_entry->SetFgColor(n_colour);
    if (m_pPageSwitcher != nullptr)
        m_pPageSwitcher->SetFgColor(n_colour);
}

void UMeasResultAssignValueList::SetBgColor(unsigned n_colour)
{
    UColorChangableWidget::SetBgColor(n_colour);
    for (UMeasResultAssignValueListItem* p_entry : m_vecEntries)
        p_entry->SetBgColor(n_colour);
    if (m_pPageSwitcher != nullptr)
        m_pPageSwitcher->SetBgColor(n_colour);
}

void UMeasResultAssignValueList::AddEntry(UMeasResultAssignValueListItem* p_entry)
{
    if (p_entry == nullptr)
        return;
    p_entry->SetTextAlign(static_cast<UTextHAlign>(0), static_cast<UTextVAlign>(1));
    p_entry->SetTextHMargin(8, -1);
    // Measured before the border style changes below, so the entry's initial border counts. A
    // caption of 60 with a border of 1 asks for 80. The entry width only grows, and a wider entry
    // widens all earlier ones through SetWidth.
    const int n_wanted = 2 * p_entry->GetBorderThickness() + p_entry->CaptionWidth() + 18;
    if (n_wanted > m_nEntryWidth)
    {
        m_nEntryWidth = static_cast<short>(n_wanted);
        SetWidth(m_nEntryWidth);
    }
    p_entry->SetBorderStyle(0, 1);
    // The new entry isn't in the vector yet, so SetWidth above has not reached it.
    p_entry->SetWidth(m_nEntryWidth);
    p_entry->SetBgColor(GetBgColor());
    p_entry->SetFgColor(GetFgColor());
    m_vecEntries.push_back(p_entry);
    LayoutEntries();
}

void UMeasResultAssignValueList::DestroyPageSwitcher()
{
    if (m_pPageSwitcher == nullptr)
        return;
    // An arrow that is current would be deleted with the switcher, and the next SetCurrentEntry
    // would then read a freed object. The pointer is therefore dropped first.
    if (m_pCurItem != nullptr && m_pCurItem->Parent() == m_pPageSwitcher)
        m_pCurItem = nullptr;
    delete m_pPageSwitcher;
    m_pPageSwitcher = nullptr;
}

void UMeasResultAssignValueList::LayoutEntries()
{
    const int n_item_height = LayoutKey("ResultWindows_PopupMenuItem_Height");
    const int n_count = static_cast<int>(m_vecEntries.size());
    const int n_unpaged = (n_item_height + 3) * n_count + 3;
    // With a maximum of 200 and entries of 20, eight entries need 187 and stay on one page, while
    // nine need 210 and are paged.
    const bool b_paged = m_nPerPage > 0 && m_nMaxHeight < n_unpaged;
    if (b_paged)
    {
        LayoutPages();
    }
    else
    {
        DestroyPageSwitcher();
        SetHeight(static_cast<short>(n_unpaged));
        for (int i = 0; i < n_count; ++i)
            m_vecEntries[static_cast<size_t>(i)]->SetPosi(s_nEntryX,
                                                          static_cast<short>(i == 0 ? 3 : (n_item_height + 3) * i));
    }
    // The old current entry may not be on the page now laid out, so each layout ends with none
    // current and the caller picks a new one.
    SetCurrentEntry(nullptr);
    m_vecNavigable.clear();
    const int n_first = b_paged ? m_nFirstVisible : 0;
    // The last page may be short: with 20 entries, 8 a page and 16 as the first, the end is 20 and
    // four entries are reachable.
    const int n_end = b_paged ? std::min(n_count, n_first + m_nPerPage) : n_count;
    for (int i = n_first; i < n_end; ++i)
        m_vecNavigable.push_back(m_vecEntries[static_cast<size_t>(i)]);
    // The arrows follow the entries, so the encoder reaches them after the last entry of the page.
    if (m_pPageSwitcher != nullptr)
        m_pPageSwitcher->CollectEntries(m_vecNavigable);
}

void UMeasResultAssignValueList::LayoutPages()
{
    DestroyPageSwitcher();
    const int n_count = static_cast<int>(m_vecEntries.size());
    const int f = m_nFirstVisible;
    const int p = m_nPerPage;
    int n_shown = 0;
    bool b_up = false;
    bool b_down = false;
    // More entries follow this page, so it is full and has a down arrow; the up arrow is left out
    // on the first page.
    if (f + p < n_count)
    {
        n_shown = p;
        b_down = true;
        b_up = f != 0;
    }
    else
    {
        n_shown = n_count - f;
        b_up = true;
        if (f == 0)
        {
            UException::Assert("(!is_last_page) || (!is_first_page)", "", __FILE__, __LINE__);
            b_up = false;
            b_down = true;
        }
    }
    const int b = m_vecEntries.empty() ? 0 : m_vecEntries.front()->GetHeight();
    SetHeight(static_cast<short>((b + 3) * n_shown + 3 + m_nMenuItemHeight));
    // Entries of other pages are not hidden but placed beyond the list's edges. With entries of
    // 20, a menu item of 24 and entries 8 to 15 shown, the list is 211 high: entry 7 stands at
    // -21, entry 8 at 3, entry 15 at 164 and entry 16 at 212.
    for (int i = 0; i < n_count; ++i)
    {
        int y = 0;
        if (i < f)
            y = (b + 3) * (i - f) + 2;
        else if (i < f + n_shown)
            y = (b + 3) * (i - f) + 3;
        else
            y = (b + 3) * (i - f) + m_nMenuItemHeight + 4;
        m_vecEntries[static_cast<size_t>(i)]->SetPosi(s_nEntryX, static_cast<short>(y));
    }
    m_pPageSwitcher = new UMeasResultAssignValueListPageSwitcher(this, b_up, b_down);
    m_pPageSwitcher->SetBgColor(GetBgColor());
    m_pPageSwitcher->SetFgColor(GetFgColor());
    m_pPageSwitcher->SetWidth(m_nEntryWidth);
    m_pPageSwitcher->SetHeight(static_cast<short>(m_nMenuItemHeight));
    m_pPageSwitcher->SetPosi(s_nEntryX, static_cast<short>((b + 3) * n_shown + 2));
    m_pPageSwitcher->Show();
}

// Keeps at most one entry marked: the old one is unmarked and redrawn before the new one is
// marked. Null leaves none current. The old entry is dereferenced, so it must still exist when
// this is called.
void UMeasResultAssignValueList::SetCurrentEntry(UMeasResultAssignValueListItem* p_entry)
{
    UMeasResultAssignValueListItem* p_previous = m_pCurItem;
    if (p_previous != nullptr && p_previous->IsCurrent())
    {
        p_previous->SetCurrent(false);
        p_previous->InvalidateRegion(nullptr);
    }
    m_pCurItem = p_entry;
    if (p_entry != nullptr && !p_entry->IsCurrent())
    {
        p_entry->SetCurrent(true);
        p_entry->InvalidateRegion(nullptr);
    }
}

UMeasResultAssignValueListItem* UMeasResultAssignValueList::GetEntry(int n_index)
{
    if (n_index < 0 || n_index >= static_cast<int>(m_vecEntries.size()))
    {
        UException::Assert("(index >= 0) && (index < (int)mItemList.size())", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_vecEntries[static_cast<size_t>(n_index)];
}

void UMeasResultAssignValueList::Reposition()
{
    // Centres the list on the middle of a menu item at the anchor. With a menu item of 24, an
    // anchor at 300 and a height of 211, y is 207 and the callout offset 105, which is again the
    // item's middle at 312.
    const int y = m_nMenuItemHeight / 2 + m_Anchor.GetY() - GetHeight() / 2;
    SetPosi(m_Anchor.GetX(), static_cast<short>(y));
    ShowCallout(std::abs(y - m_Anchor.GetY()) + m_nMenuItemHeight / 2);
}

void UMeasResultAssignValueList::ShowCallout(int n_offset)
{
    // The frame is rebuilt for the list's present size, which may change with the page, and is
    // pushed to the bottom to lie beneath the entries.
    delete m_pCallout;
    m_pCallout = new UCalloutBox(this, -1, 0, 0, GetWidth(), GetHeight(), static_cast<Callout_Orientation>(0), 0);
    m_pCallout->SetWidth(GetWidth());
    m_pCallout->SetHeight(GetHeight());
    m_pCallout->SetOffset(n_offset);
    m_pCallout->PushToBottom();
    m_pCallout->SetBorderStyle(3, 2);
    m_pCallout->Show();
}

void UMeasResultAssignValueList::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail == nullptr)
        return;
    if (p_mail->Message == UMeasResultAssignValueListItem::s_nMailChosen)
    {
        const auto* p_entry =
            reinterpret_cast<const UMeasResultAssignValueListItem*>(static_cast<intptr_t>(p_mail->LParam));
        // The pointer from the mail is only compared, never dereferenced. The owner gets an index
        // instead: 2 for the third entry, -1 for null or an unknown one.
        const auto it = std::find(m_vecEntries.begin(), m_vecEntries.end(), p_entry);
        const long long n_index =
            p_entry == nullptr || it == m_vecEntries.end() ? -1 : static_cast<long long>(it - m_vecEntries.begin());
        PostMessage(m_nOwnerId, s_nMsgChosen, 0, n_index);
        return;
    }
    if (p_mail->Message == UMeasResultAssignValueListUpItem::s_nMailPage)
    {
        TurnPage(p_mail->LParam);
        return;
    }
    UColorChangableWidget::HandleChildMessage(p_mail);
}

// The first index moves by whole pages from 0. With 20 entries and 8 a page it takes the values 0,
// 8 and 16; another turn onward is refused because 24 is not below 20.
void UMeasResultAssignValueList::TurnPage(long long n_direction)
{
    if (n_direction == 1)
    {
        // A turn past either end is reported and changes nothing: the first
        // entry shown must stay inside the list.
        if (m_nFirstVisible < m_nPerPage)
        {
            UException::Assert("mFirstVisibleItemIndex >= mItemNumPerPage", "", __FILE__, __LINE__);
            return;
        }
        m_nFirstVisible -= m_nPerPage;
    }
    else if (n_direction == 2)
    {
        if (m_nFirstVisible + m_nPerPage >= static_cast<int>(m_vecEntries.size()))
        {
            UException::Assert("(mFirstVisibleItemIndex+mItemNumPerPage) < (int)mItemList.size()", "", __FILE__,
                               __LINE__);
            return;
        }
        m_nFirstVisible += m_nPerPage;
    }
    else
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    // Unmarked before the layout, which deletes the switcher and its arrows.
    SetCurrentEntry(nullptr);
    LayoutEntries();
    if (m_vecNavigable.empty())
        UException::Assert("mSingleItemList.size()>0", "", __FILE__, __LINE__);
    else
        SetCurrentEntry(m_vecNavigable.front());
    // The last page can be lower than the others, so the list is centred anew and its callout
    // redrawn.
    Reposition();
}

void UMeasResultAssignValueList::HandleMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == s_nMsgEncoderTurn)
    {
        Turn(p_msg->WParam & 0xFF);
        return;
    }
    UColorChangableWidget::HandleMessage(p_msg);
}

// Steps through the reachable entries without wrapping: with three of them, a further step from
// index 2 stays at 2. If the current entry is missing or not reachable, that is reported and the
// first entry becomes current, whatever the direction.
void UMeasResultAssignValueList::Turn(int n_direction)
{
    if ((n_direction != s_nTurnNext && n_direction != s_nTurnPrevious) || m_vecNavigable.empty())
        return;
    int n_index = -1;
    if (m_pCurItem == nullptr)
    {
        UException::Assert("m_pCurItem", "", __FILE__, __LINE__);
    }
    else
    {
        const auto it = std::find(m_vecNavigable.begin(), m_vecNavigable.end(), m_pCurItem);
        if (it == m_vecNavigable.end())
            UException::Assert("cur_index>=0", "", __FILE__, __LINE__);
        else
            n_index = static_cast<int>(it - m_vecNavigable.begin());
    }
    const int n_last = static_cast<int>(m_vecNavigable.size()) - 1;
    int n_next = 0;
    if (n_index >= 0)
        n_next = n_direction == s_nTurnNext ? std::min(n_index + 1, n_last) : std::max(n_index - 1, 0);
    SetCurrentEntry(m_vecNavigable[static_cast<size_t>(n_next)]);
}

void UMeasResultAssignValueList::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request != nullptr && p_request->Message == UMeasResultAssignValueListItem::s_nReqCurrent)
    {
        auto* p_entry = reinterpret_cast<UMeasResultAssignValueListItem*>(static_cast<intptr_t>(p_request->LParam));
        // A request to end being current counts only if that entry still is current; a late one
        // must not unmark the entry that has since taken over.
        if (p_request->WParam == 1)
            SetCurrentEntry(p_entry);
        else if (p_entry != nullptr && p_entry == m_pCurItem)
            SetCurrentEntry(nullptr);
        InvalidateRegion(nullptr);
        return;
    }
    UColorChangableWidget::HandleChildRequest(p_request);
}
