/*
 * Keeps a scrollable list of menu elements in columns and decides which one is current.
 * mBodyItemList drives layout and scrolling, while mSingleMenuItems is the flat order used for
 * navigation and lookup by visible id; OnNotifyMenuRebuild edits that order when a group opens or
 * closes. Refresh places the elements, and SetOffsetY later shifts them by a difference instead of
 * laying them out again. Keys, mouse requests and reset messages end in SetCurMenuItem, which
 * moves the current mark, the focus, the open sub-menus and the scroll position together. Menu
 * notifications go to the child elements instead of the base class.
 */
#include "UScrollableMenuBody.h"

#include "MenuLParam.h"
#include "MenuResUserInfo.h"
#include "UCascadingMenu.h"
#include "UCascadingMenuData.h"
#include "UChildMessage.h"
#include "UCursorMoveStrategy.h"
#include "UDelegateOnceValues.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "UImageInfoFileParser.h"
#include "UItemFactory.h"
#include "ULayoutInfoFile.h"
#include "UMenuElementVistor.h"
#include "UMenuExpandItem.h"
#include "UMenuExpandItemtitle.h"
#include "UMenuItemElem.h"
#include "UMenuItemFactory.h"
#include "UMenuMessages.h"
#include "UMenuPopupItem.h"
#include "UMessage.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstdlib>

using namespace UMenuMessages;

namespace
{
// The menu notifications every element is told of.
constexpr int kBodyNotifications[] = {PUB_SELECT_STATES,  PUB_ENABLE_STATES,   PUB_SYSMENU_ONOFF,
                                      PUB_CHECK_SIGN,     PUB_SELECTABLE_INDEX, PUB_PARAM_CHANGED,
                                      PUB_CURSOR_SNAPPING, PUB_RESET_FROM_DATA, PUB_ENTRY_NOTICE};
constexpr int kGroupType = 37;
constexpr int kStaticType = 40;
// The request that asks the body to follow an element with one step.
constexpr int REQ_SKIP_ELEMENT = REQ_ITEM_DISABLED;
constexpr int REQ_SHOW_ELEMENT = 0x100204E;
constexpr int REQ_UPDATE_SUB_MENU = 0x1002053;
constexpr int kFocusReason = 0x100201F;

bool IsBodyNotification(int message)
{
    return std::find(std::begin(kBodyNotifications), std::end(kBodyNotifications), message) !=
           std::end(kBodyNotifications);
}

int BodyTop(const UGraphObject* object)
{
    return object->GetBoundRect().Top();
}

int BodyBottom(const UGraphObject* object)
{
    return object->GetBoundRect().Bottom();
}

// Checks the type code before the cast, so a null element or one of another type gives null and
// callers can treat it as a plain entry.
UCascadingMenu* GroupOf(UMenuElement* element)
{
    return element != nullptr && element->GetType() == kGroupType ? dynamic_cast<UCascadingMenu*>(element) : nullptr;
}

// Callback for ForEach: data carries the UMessage, and children that are not graphic objects are
// passed over.
void HandDownToElement(UObjectData* child, void* data)
{
    auto* object = dynamic_cast<UGraphObject*>(child);
    if (object == nullptr)
        return;
    UMenuElementVistor visitor(static_cast<UMessage*>(data));
    object->Accept(visitor);
}
} // namespace

UScrollableMenuBody::UScrollableMenuBody(UObject* parent, short x, short y, short width, short height,
                                         UCascadingMenuData* data, MenuResUserInfo*, UCtrlAbstractFactory* ctrlFactory,
                                         UItemFactory* itemFactory)
    : UScrollArea(parent, -1, x, y, width, height, ctrlFactory), m_pMenuItemData(data),
      m_pItemFactory(itemFactory != nullptr ? itemFactory : UMenuItemFactory::Instance())
{
    // Focus is set up but left disabled; SetCanBeSupportDirectionKey can enable it later.
    InitFocus();
    SetFocusEnable(false);
    if (data == nullptr)
        UException::Assert("p_data_mode", "", __FILE__, __LINE__);
    // The elements exist before the subscriptions are made, so a notification finds a filled body.
    CreateItems();
    for (int message : kBodyNotifications)
        SubscribeMessage(message);
}

UScrollableMenuBody::~UScrollableMenuBody()
{
    for (int message : kBodyNotifications)
        UnSubscribeMessage(message);
}

void UScrollableMenuBody::CreateItems()
{
    if (m_pMenuItemData == nullptr)
    {
        UException::Assert("m_pMenuItemData", "", __FILE__, __LINE__);
        return;
    }
    UElemPackagetData* package = m_pMenuItemData->GetBodySpec();
    // A missing body specification counts as zero children and leaves the menu empty.
    const int count = package != nullptr ? package->GetChildCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        UMenuElement* element = m_pItemFactory->CreateItem(this, package->GetChildAt(i));
        if (element == nullptr)
        {
            UException::Assert("p_element", "", __FILE__, __LINE__);
            // A failed entry is reported and left out, so neither list ever receives a null from
            // here and the loops over them need no null check.
            continue;
        }
        if (element->Parent() != static_cast<UObjectData*>(this))
            element->ResetParent(this);
        // The logical parent is the object that holds this body, whereas the real parent is the
        // body itself.
        element->SetLogicalparent(dynamic_cast<UObject*>(Parent()));
        Adopt(element);
    }
}

void UScrollableMenuBody::Adopt(UMenuElement* element)
{
    mBodyItemList.push_back(element);
    // The width is recorded before any layout, because LayoutMenuItem is later given the column
    // width and the element's own width could no longer be read back from it.
    mOwnWidths[element] = element->GetWidth();
    // The element itself decides which entries it adds to the flat list.
    element->GetSingleMenuItem(mSingleMenuItems);
}

int UScrollableMenuBody::OwnWidth(const UMenuElement* element) const
{
    const auto own = mOwnWidths.find(element);
    // Elements that never went through Adopt, such as those put in by a rebuild, have no record
    // and are measured at their present width.
    return own != mOwnWidths.end() ? own->second : element->GetWidth();
}

void UScrollableMenuBody::AppendChild(UMenuElement* element)
{
    if (element == nullptr)
    {
        UException::Assert("elem", "", __FILE__, __LINE__);
        return;
    }
    Adopt(element);
}

// --- layout -------------------------------------------------------------------------

int UScrollableMenuBody::ColumnCount() const
{
    // A column count below 1 would divide the width by zero; such a menu has
    // one column.
    const int columns = m_pMenuItemData != nullptr ? m_pMenuItemData->GetColumnNum() : 1;
    return std::max(columns, 1);
}

void UScrollableMenuBody::Refresh()
{
    const int leftIndent = UDelegateOnceValues::Instance()->LayoutInt("ZUF_MENU_LEFT_INDENT");
    const int rightIndent = UDelegateOnceValues::Instance()->LayoutInt("ZUF_MENU_RIGHT_INDENT");
    const int maxWidth = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Max_Menu_Width");
    const int minWidth = ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_Min_Menu_Width");

    // Measured on the widths the elements came with, so that a second
    // layout (after a group opened) gives the same width.
    int content = 0;
    // With left indent 10, right indent 5 and own widths 120 and 150, the widest gives 160 and the
    // content becomes 165.
    for (UMenuElement* element : mBodyItemList)
        content = std::max(content, OwnWidth(element) + leftIndent);
    content += rightIndent;
    int limit = m_pMenuItemData != nullptr ? m_pMenuItemData->GetMenuAreaWidth() : 0;
    if (limit < 1)
        limit = maxWidth;
    // The minimum applies only while the content is within the limit; wider content is cut to the
    // limit without looking at the minimum.
    const int width = content > limit ? limit : std::max(content, minWidth);
    SetWidth(static_cast<short>(width));

    const int columns = ColumnCount();
    // Integer division leaves any remainder unused at the right edge: 100 over 3 columns gives 33
    // each and one spare pixel.
    const int columnWidth = width / columns;
    m_nContentSizeY = 0;
    int previousColumn = -1; // -1: the previous element took a whole row (or none came yet)
    for (UMenuElement* element : mBodyItemList)
    {
        if (element->Parent() != static_cast<UObjectData*>(this))
            element->ResetParent(this);
        int x = 0;
        int y = 0;
        int w = columnWidth;
        int column = -1;
        bool newRow = true;
        // An engrossing element takes a full row and leaves previousColumn at -1, so the element
        // after it starts a new row.
        if (element->GetEngross() || columns == 1)
        {
            w = width;
        }
        else if (previousColumn >= 0 && previousColumn + 1 < columns)
        {
            // The element joins the row already counted in m_nContentSizeY. In a 300 wide body
            // with 3 columns, the one after column 0 gets column 1 and x 100; with a content
            // height of 30 and its own height of 30, y is 0.
            column = previousColumn + 1;
            x = column * columnWidth;
            y = m_nContentSizeY - element->GetHeight();
            newRow = false;
        }
        else
        {
            column = 0;
        }
        if (newRow)
            y = m_nContentSizeY;
        if (w < 1)
            UException::Assert("child_menu_width>0", "", __FILE__, __LINE__);
        // Layout positions are content coordinates minus the scroll offset, so a second layout
        // keeps the scrolled place.
        element->LayoutMenuItem(static_cast<short>(x - GetOffsetX()), static_cast<short>(y - GetOffsetY()),
                                static_cast<short>(w), -1);
        // Only the first element of a row adds height. It is read after LayoutMenuItem, since an
        // element may change its height during layout.
        if (newRow)
            m_nContentSizeY = static_cast<int16_t>(m_nContentSizeY + element->GetHeight());
        previousColumn = column;
    }

    int height = m_nContentSizeY;
    // The header takes its share of the maximum: with a content of 400, a maximum of 300 and a
    // header of 20, the body gets 280 and the rest is reached by scrolling.
    if (m_nMaxHeight >= 0 && m_nMaxHeight - GetHeaderSizeY() < height)
        height = m_nMaxHeight - GetHeaderSizeY();
    ResetHeight(static_cast<short>(height));
}

void UScrollableMenuBody::ResetHeight(short height)
{
    // An unchanged height returns early, so the scroll area is told of a resize only when there is
    // one.
    if (height == GetHeight())
        return;
    SetHeight(height);
    SetContentResizing();
}

void UScrollableMenuBody::ResetMaxHeight(short height)
{
    if (height == m_nMaxHeight)
        return;
    m_nMaxHeight = height;
    // A lifted limit (negative) shrinks nothing.
    if (height < 0 || height >= GetHeight())
        return;
    const bool wasScrolling = m_nContentSizeY > GetHeight();
    ResetHeight(height);
    // A full layout is needed only when the smaller height makes the content start to overflow.
    if ((m_nContentSizeY > GetHeight()) != wasScrolling)
        Refresh();
}

int UScrollableMenuBody::GetUnitIncrementY()
{
    return UDelegateOnceValues::Instance()->LayoutInt("MenuItemHeight");
}

// --- scrolling ----------------------------------------------------------------------

void UScrollableMenuBody::SetOffsetY(int offset)
{
    const int old = GetOffsetY();
    UScrollArea::SetOffsetY(offset);
    // Elements move against the offset: going from 20 to 50 gives -30 and moves them up by 30.
    const short d = static_cast<short>(old - offset);
    if (d == 0)
        return;
    for (UMenuElement* element : mBodyItemList)
        element->MoveY(d);
}

void UScrollableMenuBody::ScrollToMenu(UMenuElement* element)
{
    // Null is accepted, which lets the overload taking an id pass on a failed lookup unchecked.
    if (element == nullptr)
        return;
    if (element->GetHeight() > GetHeight())
        UException::Assert("item_h<=height", "", __FILE__, __LINE__);
    const int elementTop = BodyTop(element);
    const int bodyTop = BodyTop(this);
    const int below = BodyBottom(element) - BodyBottom(this);
    int offset = GetOffsetY();
    // The body scrolls by the least amount that shows the element. A top at 80 in a body starting
    // at 100 lowers an offset of 50 to 30; a bottom 30 below the body's raises it to 80. An
    // element already in view changes nothing.
    if (elementTop < bodyTop)
        offset -= bodyTop - elementTop;
    else if (below > 0)
        offset += below;
    else
        return;
    SetOffsetY(offset);
    SetContentScrolling();
}

// Returns null and does not scroll when no visible entry has the id, which OnResetCurMenuItem uses
// to fall back to the default entry.
UMenuElement* UScrollableMenuBody::ScrollToMenu(int id)
{
    UMenuElement* element = FindVisibleMenuItem(id);
    ScrollToMenu(element);
    return element;
}

void UScrollableMenuBody::OnScrollBarScrolling(int horizontal, int vertical)
{
    if (horizontal != 0)
        UException::Assert("0==offx", "", __FILE__, __LINE__);
    // Only the vertical part is applied; a horizontal one is reported and dropped.
    SetOffsetY(vertical);
    for (UMenuElement* element : mSingleMenuItems)
        element->SetState(1);
}

// --- finding ------------------------------------------------------------------------

UMenuElement* UScrollableMenuBody::FindAppointedMenuItem(long long id)
{
    for (UMenuElement* element : mBodyItemList)
        if (UMenuElement* found = element->FindAppointedMenuItem(id))
            return found;
    return nullptr;
}

UMenuElement* UScrollableMenuBody::FindVisibleMenuItem(int id)
{
    for (UMenuElement* element : mSingleMenuItems)
        if (element->IsMe(id) != nullptr)
            return element;
    return nullptr;
}

int UScrollableMenuBody::GetCurMenuIndex() const
{
    const auto at = std::find(mSingleMenuItems.begin(), mSingleMenuItems.end(), m_pCurMenuItem);
    // Gives -1 both when nothing is current and when the current element is not in the flat list,
    // for example after its group was closed.
    return m_pCurMenuItem == nullptr || at == mSingleMenuItems.end() ? -1
                                                                      : static_cast<int>(at - mSingleMenuItems.begin());
}

// --- navigation ---------------------------------------------------------------------

UMenuElement* UScrollableMenuBody::NavigableFrom(int index, bool forwards)
{
    const int count = static_cast<int>(mSingleMenuItems.size());
    for (int i = index; i >= 0 && i < count; i += forwards ? 1 : -1)
    {
        UMenuElement* element = mSingleMenuItems[static_cast<size_t>(i)];
        if (element->IsDisabled())
            continue;
        if (UCascadingMenu* group = GroupOf(element))
        {
            // A group is entered from the side the walk comes from: its first entry going
            // forwards, its last going backwards.
            if (UMenuElement* item = forwards ? group->GetFirstMenuItem(true) : group->GetLastMenuItem(true))
                return item;
            continue;
        }
        if (element->GetType() == kStaticType)
            continue;
        return element;
    }
    return nullptr;
}

UMenuElement* UScrollableMenuBody::GetFirstMenuItem()
{
    return NavigableFrom(0, true);
}

UMenuElement* UScrollableMenuBody::GetLastMenuItem()
{
    // An empty list starts the walk at -1, which ends at once with null.
    return NavigableFrom(static_cast<int>(mSingleMenuItems.size()) - 1, false);
}

UMenuElement* UScrollableMenuBody::GetNextMenuItem(bool wrap)
{
    int index = GetCurMenuIndex();
    if (index < 0)
        UException::Assert("cur_index>=0", "", __FILE__, __LINE__);
    UMenuElement* next = NavigableFrom(index < 0 ? 0 : index + 1, true);
    // Wrapping starts again at the first entry, so with a single usable entry the result can be
    // the current one itself.
    if (next == nullptr && wrap)
        next = GetFirstMenuItem();
    return next;
}

UMenuElement* UScrollableMenuBody::GetPreMenuItem(bool wrap)
{
    int index = GetCurMenuIndex();
    if (index < 0)
        UException::Assert("cur_index>=0", "", __FILE__, __LINE__);
    const int last = static_cast<int>(mSingleMenuItems.size()) - 1;
    // Without a valid current index the walk starts at the last entry, mirroring GetNextMenuItem,
    // which then starts at the first.
    UMenuElement* previous = NavigableFrom(index < 0 ? last : index - 1, false);
    if (previous == nullptr && wrap)
        previous = GetLastMenuItem();
    return previous;
}

UMenuElement* UScrollableMenuBody::GetDefaultCurrentMenuItem()
{
    for (UMenuElement* element : mSingleMenuItems)
    {
        if (element->IsDisabled() || !element->CanBeDefaultCurrentItem())
            continue;
        if (UCascadingMenu* group = GroupOf(element))
        {
            // A group stands for its first usable entry and is not asked for a valid id itself; an
            // empty group is passed over.
            if (UMenuElement* first = group->GetFirstMenuItem(true))
                return first;
            continue;
        }
        if (element->HasValidId())
            return element;
    }
    return nullptr;
}

UMenuElement* UScrollableMenuBody::FirstSelectable()
{
    for (UMenuElement* element : mSingleMenuItems)
        if (!element->IsDisabled() && element->HasValidId() && !element->IsStateOff())
            return element;
    return nullptr;
}

// Moves the current entry one element at a time and returns the steps it could not take, with
// their sign. A step of -3 with one usable entry before the current one moves once and returns -2.
int UScrollableMenuBody::ScrollCurItem(bool, int step, bool wrap)
{
    if (step == 0)
    {
        UException::Assert("0!=step", "", __FILE__, __LINE__);
        return 0;
    }
    const int sign = step > 0 ? 1 : -1;
    int left = std::abs(step);
    // With nothing current there is no starting point, so the whole step is handed back.
    if (m_pCurMenuItem == nullptr)
        return sign * left;
    while (left > 0)
    {
        UMenuElement* next = step > 0 ? GetNextMenuItem(wrap) : GetPreMenuItem(wrap);
        if (next == nullptr)
            break;
        // Each step makes its element current, because the next step looks up its start from
        // m_pCurMenuItem.
        SetCurMenuItem(next);
        --left;
    }
    return sign * left;
}

int UScrollableMenuBody::OnScrollCurrent(int step, bool wrap)
{
    if (step == 0)
        return 0;
    // When nothing is current yet, the first step only picks an entry, whatever its size, and
    // counts as used up. The first selectable entry is preferred even when moving up; the
    // direction matters only if there is none.
    if (m_pCurMenuItem != nullptr)
        return ScrollCurItem(true, step, wrap);
    UMenuElement* first = FirstSelectable();
    if (first == nullptr)
        first = step <= 0 ? GetLastMenuItem() : GetFirstMenuItem();
    if (first != nullptr)
        SetCurMenuItem(first);
    return 0;
}

// --- keys ---------------------------------------------------------------------------

bool UScrollableMenuBody::CurrentTakesWholeRow() const
{
    return m_pCurMenuItem != nullptr && m_pCurMenuItem->GetEngross();
}

int UScrollableMenuBody::RowStep() const
{
    // Up and down move by a whole row: with 3 columns that is 3 usable entries. An entry that
    // fills its row has no neighbours beside it, so 1 is enough.
    return CurrentTakesWholeRow() ? 1 : ColumnCount();
}

bool UScrollableMenuBody::OnUpPressed(unsigned long)
{
    // Near the start fewer entries may remain than a row holds; the move then stops at the first
    // usable one.
    OnScrollCurrent(-RowStep(), false);
    return true;
}

bool UScrollableMenuBody::OnDownPressed(unsigned long)
{
    OnScrollCurrent(RowStep(), false);
    return true;
}

bool UScrollableMenuBody::OnLeftPressed(unsigned long)
{
    // Sideways moves need neighbours, so they do nothing in a single column or on an entry that
    // fills its row. The key is still answered with true.
    if (ColumnCount() > 1 && !CurrentTakesWholeRow())
        OnScrollCurrent(-1, false);
    return true;
}

bool UScrollableMenuBody::OnRightPressed(unsigned long)
{
    if (ColumnCount() > 1 && !CurrentTakesWholeRow())
        OnScrollCurrent(1, false);
    return true;
}

bool UScrollableMenuBody::OnTabPressed(unsigned long modifiers)
{
    // Other modifier values move nothing, yet the key is answered with true all the same.
    if (modifiers == 0)
        OnScrollCurrent(1, false);
    else if (modifiers == 1)
        OnScrollCurrent(-1, false);
    return true;
}

// --- the current element ------------------------------------------------------------

void UScrollableMenuBody::SetCurMenuItem(UMenuElement* element)
{
    // Setting the same element again is normally a no-op. An entry that lost its current mark
    // although it is still recorded here is reported and then marked again by the steps below.
    if (element == m_pCurMenuItem)
    {
        const auto* entry = dynamic_cast<const UMenuItemElem*>(element);
        if (element == nullptr || entry == nullptr || entry->BeCurrent())
            return;
        UException::Assert("false", "", __FILE__, __LINE__);
    }
    // The old element is unmarked and the old focus released before the new ones are set, so two
    // elements are never marked by this method at once.
    if (m_pCurMenuItem != nullptr)
        m_pCurMenuItem->SetCurrent(false);
    m_pCurMenuItem = element;
    if (UGraphObject* focus = GetFocus(); focus != nullptr && IsFocusActive())
        focus->LoseFocus();
    // Clearing the current element stops here: open sub-menus stay open and the scroll position is
    // kept.
    if (element == nullptr)
    {
        SetFocus(nullptr);
        return;
    }
    CloseAllSubMenu(element);
    element->SetCurrent(true);
    // An element that takes no focus clears the focus object, so it does not stay with the
    // previous element.
    SetFocus(element->IsFocusObj() ? element : nullptr);
    if (UGraphObject* focus = GetFocus(); focus != nullptr && IsFocusActive())
        focus->ReceiveFocus(kFocusReason);
    ScrollToMenu(element);
}

void UScrollableMenuBody::RefreshCurMenuItem()
{
    if (m_pCurMenuItem == nullptr)
    {
        // This choice is stored directly and skips SetCurMenuItem, so focus, open sub-menus and
        // scroll position are left as they are.
        m_pCurMenuItem = GetFirstMenuItem();
        if (m_pCurMenuItem == nullptr)
            return;
    }
    m_pCurMenuItem->SetCurrent(true);
    m_pCurMenuItem->Repaint();
}

void UScrollableMenuBody::CloseAllSubMenu(UMenuElement* keep)
{
    // The kept element's own sub-menu is spared, so making a pop-up entry current does not close
    // what it has open.
    for (UMenuElement* element : mSingleMenuItems)
        if (element != keep && element->IsMenuPopupItem())
            if (auto* popup = dynamic_cast<UMenuPopupItem*>(element))
                popup->CloseThisSubMenu();
}

void UScrollableMenuBody::MoveCursorTo(int x, int y)
{
    SendSyncMessage(ID_SCREEN, MSG_MOVE_CURSOR, 0,
                    UCursorMoveStrategy::CursorLParam(static_cast<short>(x), static_cast<short>(y)));
}

void UScrollableMenuBody::OnResetCurMenuItem(UMessage* msg)
{
    if (msg == nullptr)
        return;
    auto* request = MenuLParam::FromLParam<MenuResUserInfo>(msg->LParam);
    UMenuElement* result = nullptr;
    // The entry is chosen in order: a pending appointed one, the current one, the one remembered
    // for this menu's key, then the default.
    if (request != nullptr && request->mAppointedPending)
    {
        result = ScrollToMenu(request->mAppointedItemId);
        if (result != nullptr && request->mMoveCursor)
            request->mMoveCursor = false;
        // The appointment is used once, found or not. A failed one leaves the result null and does
        // not fall through to the other choices.
        request->mAppointedPending = false;
    }
    else
    {
        result = m_pCurMenuItem;
        if (result == nullptr)
        {
            const auto* table = MenuLParam::FromLParam<const MenuLastItemTable>(
                SendSyncMessage(ID_MENU_RES_MANAGER, MSG_REMEMBERED_ITEMS, 0, 0));
            const int32_t key = m_pMenuItemData != nullptr ? m_pMenuItemData->GetKey() : -1;
            if (table != nullptr)
                if (const auto remembered = table->find(key); remembered != table->end())
                    result = ScrollToMenu(remembered->second);
            // Also reached when the remembered entry is no longer visible, since ScrollToMenu then
            // returned null.
            if (result == nullptr)
                result = GetDefaultCurrentMenuItem();
        }
    }
    if (msg->WParam != 0)
    {
        // The -1 values mark a position that was not filled in, which the check below reports
        // instead of moving the cursor.
        UPoint posi(-1, -1);
        SendSyncMessage(ID_MENU_RES_MANAGER, MSG_MENU_POSITION, 9, MenuLParam::AddressOf(&posi));
        // The cursor goes 10 pixels beyond the menu's right edge, level with the middle of the
        // entry. A menu at 100 with width 200 gives x 310; an entry at 240 with height 30 gives y
        // 255.
        const int x = posi.GetX() == -1 ? -1 : posi.GetX() + GetWidth() + 10;
        const int y = result != nullptr ? result->GetPosi()->GetY() + result->GetHeight() / 2 : posi.GetY();
        if (x == -1 || y == -1)
            UException::Assert("x!=-1 && y!=-1", "", __FILE__, __LINE__);
        else
            MoveCursorTo(x, y);
    }
    SetCurMenuItem(result);
}

void UScrollableMenuBody::OnScrollToMenu(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // Searches inside the elements too, unlike ScrollToMenu, which knows only the visible entries.
    UMenuElement* element = FindAppointedMenuItem(msg->LParam);
    if (element == nullptr)
        return;
    SetCurMenuItem(element);
    // Moving the cursor is optional; a zero WParam stops after the element is made current.
    if (msg->WParam == 0)
        return;
    const UPoint& at = *element->GetPosi();
    MoveCursorTo(at.GetX() + element->GetWidth() + 10, at.GetY() + element->GetHeight() / 2);
    element->ReAllocateMouse();
}

URegion UScrollableMenuBody::GetExternRegion()
{
    URegion region = GetClipRegion();
    // Elements may reach outside the body, so their regions are joined to its own clip region.
    for (UMenuElement* element : mBodyItemList)
        region |= element->GetExternRegion();
    return region;
}

int UScrollableMenuBody::OnJuniorMenuPage()
{
    // Returns 1 only if there was a listed current entry to give up, and 0 when nothing changed.
    if (m_pCurMenuItem == nullptr || GetCurMenuIndex() < 0)
        return 0;
    SetCurMenuItem(nullptr);
    return 1;
}

void UScrollableMenuBody::SetCanBeSupportDirectionKey(bool support)
{
    // The flag is never changed here: it starts true, so turning direction
    // keys on enables the focus and turning them off leaves it as it is.
    if (support == m_bSupportDirectionKey)
        SetFocusEnable(support);
}

// --- rebuilding after a group opened or closed --------------------------------------

namespace
{
// Takes count entries after the anchor out of the list; stops at its end
// (reported) instead of erasing past it.
void EraseFollowing(UMenuElement::ElementList& list, UMenuElement* anchor, long long count, const char* check)
{
    auto at = std::find(list.begin(), list.end(), anchor);
    if (at != list.end())
        ++at;
    for (long long i = 0; i < count; ++i)
    {
        if (at == list.end())
        {
            UException::Assert(check, "", __FILE__, __LINE__);
            return;
        }
        // Erasing invalidates the iterator, so the walk goes on from the one returned, which is
        // the next entry to remove.
        at = list.erase(at);
    }
}

void InsertFollowing(UMenuElement::ElementList& list, UMenuElement* anchor, const UMenuElement::ElementList& items,
                     const char* check)
{
    auto at = std::find(list.begin(), list.end(), anchor);
    if (at == list.end())
    {
        UException::Assert(check, "", __FILE__, __LINE__);
        return;
    }
    // The new entries follow the anchor in their own order: T, A with x, y put after T becomes T,
    // x, y, A.
    list.insert(at + 1, items.begin(), items.end());
}
} // namespace

// Brings the lists, the layout, the scroll position and the current entry into line after a group
// opened or closed, then passes the request to the parent and returns its answer. A negative
// WParam means opened; otherwise it is the number of entries to remove after the title.
void UScrollableMenuBody::OnNotifyMenuRebuild(UChildMessage* request)
{
    auto* element = MenuLParam::FromLParam<UMenuElement>(request->LParam);
    if (element == nullptr)
    {
        UException::Assert("item", "", __FILE__, __LINE__);
        return;
    }
    auto* group = dynamic_cast<UMenuExpandItem*>(element);
    UMenuElement* title = group != nullptr ? group->GetTitle() : nullptr;
    if (title == nullptr)
    {
        UException::Assert("title", "", __FILE__, __LINE__);
        return;
    }
    // A group may sit in another scrollable body; that body's own list is then changed too, while
    // this body changes its flat list.
    auto* other = dynamic_cast<UScrollableMenuBody*>(element->Parent());
    if (other == this)
        other = nullptr;
    const bool inserted = request->WParam < 0;
    if (!inserted)
    {
        EraseFollowing(mSingleMenuItems, title, request->WParam, "next_item_it!=mSingleMenuItems.end()");
        if (other != nullptr)
            EraseFollowing(other->mBodyItemList, title, request->WParam,
                           "sub_next_item_it!=menu->mBodyItemList.end()");
    }
    else if (UCascadingMenu* items = group->GetSubMenu(); items != nullptr && !items->GetBodyItemList().empty())
    {
        InsertFollowing(mSingleMenuItems, title, items->GetBodyItemList(), "next_item_it != mSingleMenuItems.end()");
        if (other != nullptr)
            InsertFollowing(other->mBodyItemList, title, items->GetBodyItemList(),
                            "next_item_it != mSingleMenuItems.end()");
    }
    // The layout must follow the list changes and come before the measurements below, which read
    // the new positions.
    Refresh();

    const int bodyTop = BodyTop(this);
    const int bodyBottom = BodyBottom(this);
    if (inserted)
    {
        // The opened group comes into view: its top first, then as much of
        // its bottom as fits without hiding the top.
        const int top = BodyTop(element);
        int bottom = BodyBottom(element);
        int change = 0;
        if (top < bodyTop)
        {
            change = top - bodyTop;
            bottom += bodyTop - top;
        }
        // In a body from 100 to 300, a group from 150 to 350 scrolls by min(50, 50) = 50 and fits.
        // One from 250 to 500 scrolls by min(150, 200) = 150, which puts its top at the body's
        // top.
        if (bottom > bodyBottom)
            change += std::min(std::max(top, bodyTop) - bodyTop, bottom - bodyBottom);
        if (change != 0)
            SetOffsetY(GetOffsetY() + change);
    }
    else if (!mBodyItemList.empty())
    {
        // No empty space is left below the last element.
        const int gap = bodyBottom - BodyBottom(mBodyItemList.back());
        if (gap > 0)
            SetOffsetY(std::max(0, GetOffsetY() - gap));
    }
    // If the current entry was among those removed, it is given up. It must still exist at this
    // point, because SetCurMenuItem takes its current mark away.
    if (GetCurMenuIndex() < 0)
        SetCurMenuItem(nullptr);
    request->Result = RequestToParent(REQ_REBUILD, request->WParam, 0);
    SetContentResizing();
}

// --- messages -----------------------------------------------------------------------

void UScrollableMenuBody::HandToElements(UMessage* msg)
{
    // Visits the children of this object rather than either element list.
    ForEach(&HandDownToElement, msg);
}

void UScrollableMenuBody::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && IsBodyNotification(msg->Message))
    {
        HandToElements(msg);
        // Notifications for the elements end here and do not reach the base class.
        return;
    }
    UScrollArea::HandleSyncMessage(msg);
}

void UScrollableMenuBody::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_OPERATED)
    {
        if (mail->LParam == 0)
            UException::Assert("0!=c_msg->LParam", "", __FILE__, __LINE__);
        // The operated element is only remembered; the mail is not given to the base class.
        m_pSelectedElem = MenuLParam::FromLParam<UMenuElement>(mail->LParam);
        return;
    }
    UScrollArea::HandleChildMessage(mail);
}

void UScrollableMenuBody::OnMouseOverElement(UChildMessage* request)
{
    auto* element = MenuLParam::FromLParam<UMenuElement>(request->LParam);
    if (element == nullptr)
        return;
    if (request->WParam == 1)
    {
        if (element != m_pCurMenuItem)
            SetCurMenuItem(element);
        // The parent is asked as well unless the element reports itself as sunk, and its answer
        // becomes the answer to the child.
        if (!element->IsSink())
            request->Result = RequestToParent(REQ_BECOME_CURRENT, request->WParam, request->LParam);
        return;
    }
    // A leave from an element that is no longer current is ignored, so it cannot clear an entry
    // that became current in the meantime.
    if (request->WParam == 0 && element == m_pCurMenuItem)
        SetCurMenuItem(nullptr);
}

void UScrollableMenuBody::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case REQ_BECOME_CURRENT:
        OnMouseOverElement(request);
        return;
    case REQ_SKIP_ELEMENT:
        // Only the current element can move the selection on; the step does not wrap, so at the
        // end of the list it stays current.
        if (m_pCurMenuItem != nullptr && MenuLParam::FromLParam<UMenuElement>(request->LParam) == m_pCurMenuItem)
            ScrollCurItem(true, 1, false);
        return;
    case REQ_SHOW_ELEMENT:
        ScrollToMenu(MenuLParam::FromLParam<UMenuElement>(request->LParam));
        return;
    case REQ_UPDATE_SUB_MENU:
        // Passed to the elements as an ordinary broadcast, but only while sub-menu updates are
        // switched on.
        if (m_bUpdateSubMenu)
        {
            UMessage msg = MakeMessage(this, 0, REQ_BROADCAST, 0, request->LParam);
            HandToElements(&msg);
        }
        return;
    case REQ_BROADCAST:
    {
        UMessage msg = MakeMessage(this, 0, REQ_BROADCAST, 0, request->LParam);
        HandToElements(&msg);
        return;
    }
    case REQ_REBUILD:
        OnNotifyMenuRebuild(request);
        return;
    default:
        UScrollArea::HandleChildRequest(request);
        return;
    }
}

void UScrollableMenuBody::OnTPGesture(UGestureInfo* info)
{
    // The base class handles the gesture first, so the check below sees whether the touch bars are
    // shown as a result of it.
    UScrollArea::OnTPGesture(info);
    if (!AreTouchBarsShown())
    {
        // Once the bars are gone the flag is cleared, so the next time they appear the elements
        // are told again.
        m_bGestureNotified = false;
        return;
    }
    if (m_bGestureNotified)
        return;
    // The elements get one close notice for each time the bars appear, not one for each gesture.
    m_bGestureNotified = true;
    UMessage msg = MakeMessage(this, 0, PUB_CLOSE_LISTS, 0, 0);
    HandToElements(&msg);
}

void UScrollableMenuBody::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName("LCD_Background_Menu_Key") : UString();
    // Without an image file or an image name nothing is painted here.
    if (!name.IsEmpty())
        painter->PaintImg(GetWidth(), GetHeight(), name.CStr(), nullptr);
}
