/*
 * Builds a menu of header, body entries and footer from description packages, and runs its current
 * item, paging, insertion and removal. Rebuild clears the menu and creates the three parts from
 * top to bottom, with mAccumulatedHeight carrying the height reached so far. mBodyItemList holds
 * the single entries in order, and navigation, paging and SetCurMenuItem work on that list.
 * Messages from outside are either handled here or handed down to the children, while children
 * reach the menu through mails and requests, some of which pass on to the parent.
 */
#include "UCascadingMenu.h"

#include "MenuResUserInfo.h"
#include "UAbstactItemCreator.h"
#include "UCascadingMenuData.h"
#include "UCheckMenuElemStrategy.h"
#include "UChildMessage.h"
#include "UCursorMoveStrategy.h"
#include "UDelegateOnceValues.h"
#include "UElemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UMenuCreatorManager.h"
#include "UMenuElementVistor.h"
#include "UMenuItemElem.h"
#include "UMenuItemFactory.h"
#include "UMenuMessages.h"
#include "UMenuPagePanelCreator.h"
#include "UMenuStaticItem.h"
#include "UMessage.h"
#include "UTitleData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using namespace UMenuMessages;

namespace
{
// The published messages the menu hands to its elements.
constexpr int CascadingMenu_HandedDown[] = {PUB_SELECT_STATES,  PUB_ENABLE_STATES,    PUB_SYSMENU_ONOFF,
                                            PUB_CHECK_SIGN,     PUB_SELECTABLE_INDEX, PUB_PARAM_CHANGED,
                                            PUB_CURSOR_SNAPPING, PUB_RESET_FROM_DATA, PUB_ENTRY_NOTICE};

// Searches the same table that OnCreate subscribes from, so a message added there is both received
// and handed down without a second change.
bool CascadingMenuHandsDown(int message)
{
    return std::find(std::begin(CascadingMenu_HandedDown), std::end(CascadingMenu_HandedDown), message) !=
           std::end(CascadingMenu_HandedDown);
}

int CascadingMenuLayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

short CascadingMenuWidth()
{
    return static_cast<short>(UDelegateOnceValues::Instance()->LayoutInt("MenuItemWidth"));
}

int CascadingMenuTop(const UGraphObject* object)
{
    return object->GetBoundRect().Top();
}

int CascadingMenuBottom(const UGraphObject* object)
{
    return object->GetBoundRect().Bottom();
}

// Visits the children from the given one on, going to the previous
// sibling until the walk comes round again; a visit that answers true ends
// it.
template <class Visit>
void CascadingMenuWalk(UObjectData* start, Visit visit)
{
    // A null start gives no visit at all. Previous() is read after the visit, so a visit must not
    // delete the node it was given.
    for (UObjectData* node = start; node != nullptr;)
    {
        if (visit(node))
            return;
        node = node->Previous();
        if (node == start)
            return;
    }
}

// A column number below 1 is reported and taken as 1: the layout divides
// by it.
int CascadingMenuColumns(int columns)
{
    const int mColumnNum = columns;
    ZUF_ASSERT(mColumnNum>0);
    return mColumnNum > 0 ? mColumnNum : 1;
}
} // namespace

// --- construction ---------------------------------------------------------------------------

UMenuPagePanelCreator* UCascadingMenu::mPagePanelCreator = UMenuPagePanelCreator::Default();

// The height starts at 0 and is set by Rebuild. TakeData has to come before OnCreate, which builds
// the elements from the fields it fills.
UCascadingMenu::UCascadingMenu(UObject* parent, int id, UCascadingMenuData* data)
    : UMenuElement(parent, id, 0, 0, CascadingMenuWidth(), 0)
{
    TakeData(data);
    OnCreate();
}

UCascadingMenu::UCascadingMenu(UObject* parent, int id, UElemPackagetData* body, int itemsPerPage, UTitleData* title,
                               UElemPackagetData* footer, int columns)
    : UMenuElement(parent, id, 0, 0, CascadingMenuWidth(), 0),
      m_pBodyPackage(body),
      m_pTitleData(title),
      m_pFooterPackage(footer),
      mItemsPerPage(itemsPerPage),
      mColumnNum(CascadingMenuColumns(columns))
{
    OnCreate();
}

// The check strategy is the one object deleted here. The lists merely drop their pointers and do
// not delete the elements they name.
UCascadingMenu::~UCascadingMenu()
{
    m_pCurMenuItem = nullptr;
    m_pLastOperatedItem = nullptr;
    m_pHeaderItem = nullptr;
    delete m_pCheckStrategy;
    m_pCheckStrategy = nullptr;
    mChildMenuList.clear();
    mBodyItemList.clear();
    mFooterItemList.clear();
}

// Keeps plain pointers to the three parts. Rebuild reads them again later and nothing here deletes
// them, so they must outlive their use by the menu. Null data gives an empty menu with one column
// and key -1.
void UCascadingMenu::TakeData(UCascadingMenuData* data)
{
    m_pBodyPackage = data != nullptr ? data->GetBodySpec() : nullptr;
    m_pTitleData = data != nullptr ? data->GetHeaderSpec() : nullptr;
    m_pFooterPackage = data != nullptr ? data->GetFooterSpec() : nullptr;
    mItemsPerPage = data != nullptr ? data->ItemsNumPerPage() : 0;
    mColumnNum = data != nullptr ? CascadingMenuColumns(data->GetColumnNum()) : 1;
    mKey = data != nullptr ? data->GetKey() : -1;
}

void UCascadingMenu::OnCreate()
{
    // Set before Rebuild, because CreateEntries copies this flag to the entries it makes.
    if (m_pBodyPackage != nullptr)
        SetNeedtoRemainSpace(m_pBodyPackage->NeedtoRemainSpace());
    SetCanBeFocusTerminal(false);
    SetEnGross(true);
    SetUiStyle(UI_STYLE_IMAGE);
    CreateChildMailQueue(32);
    SetBorderStyle(0, 1);
    Rebuild();
    SubscribeMessage(PUB_CURRENT_ITEM_LOCK);
    for (int message : CascadingMenu_HandedDown)
        SubscribeMessage(message);
    // FindAppointedMenuItem returns null as long as there is no strategy, so no appointed item can
    // be found before this point.
    m_pCheckStrategy = new UCheckMenuElemStrategy();
}

// The order matters. Clear resets mAccumulatedHeight to 0, the title then sets where the body
// begins, and the footer begins at the height that title and body have added up. With a header of
// 40 and three single-column entries of 30, the footer starts at 130.
void UCascadingMenu::Rebuild()
{
    Clear();
    CreateTitleEx();
    CreateItemsEx();
    CreateFooterEx();
    // MoveBodyItems shifts just those children that ForEach reaches after the header, so the
    // header's place among the children matters for scrolling.
    if (m_pHeaderItem != nullptr)
        m_pHeaderItem->PopToTop();
    SetHeight(static_cast<short>(mAccumulatedHeight));
}

UMenuElement* UCascadingMenu::CreateTitleElement(UTitleData* title)
{
    // The title element is made by the creator of the title's kind.
    UAbstactItemCreator* creator = UMenuCreatorManager::Instance()->GetCreator(title->GetType());
    // A title kind without a creator gives null, and CreateTitleEx then builds no header.
    return creator != nullptr ? creator->CreateElem(this, title) : nullptr;
}

// Title data takes precedence, then a caption made from the body package's name. With neither,
// m_pHeaderItem stays null and the body starts at 0.
void UCascadingMenu::CreateTitleEx()
{
    UMenuElement* header = nullptr;
    const short titleHeight = static_cast<short>(CascadingMenuLayoutKey("MenuTitleHeight"));
    if (m_pTitleData != nullptr)
    {
        header = CreateTitleElement(m_pTitleData);
    }
    else if (m_pBodyPackage != nullptr && !m_pBodyPackage->GetName().IsEmpty())
    {
        // Made without a parent; the check further down attaches it to this menu.
        auto* caption = new UMenuStaticItem(nullptr, -1, 0, 0, GetWidth(), titleHeight);
        caption->SetCaption(m_pBodyPackage->GetName());
        header = caption;
    }
    if (header == nullptr)
        return;
    header->SetTextFont("MenuTitle");
    // A title with children of its own keeps its height; a plain one gets the height from the
    // layout file.
    if (!header->HasChildren())
        header->SetHeight(titleHeight);
    if (header->Parent() != static_cast<UObjectData*>(this))
        header->ResetParent(this);
    header->SetPosi(0, 0);
    mAccumulatedHeight += header->GetHeight();
    m_pHeaderItem = header;
}

void UCascadingMenu::CreateItemsEx()
{
    ZUF_ASSERT(mColumnNum>0);
    CreateEntries(m_pBodyPackage, false);
}

void UCascadingMenu::CreateFooterEx()
{
    CreateEntries(m_pFooterPackage, true);
}

// Entries in rows of mColumnNum: the body's start below the header, the
// footer's below everything before it. One row adds the height of its
// first entry (every entry with one column).
void UCascadingMenu::CreateEntries(UElemPackagetData* package, bool footer)
{
    // Returning here also keeps a column count of 0 away from the division and the remainder
    // below.
    if (package == nullptr || package->GetChildCount() < 1 || mColumnNum <= 0)
        return;
    ElementList& singles = footer ? mFooterItemList : mBodyItemList;
    // Body rows start right under the header, at 0 without one. Footer rows start at the height
    // gathered so far, so the body must have been created first.
    short y = static_cast<short>(footer ? mAccumulatedHeight : HeaderHeight());
    for (int i = 0; i < package->GetChildCount(); ++i)
    {
        UMenuElement* p_child = UMenuItemFactory::Instance()->CreateItem(footer ? this : nullptr, package->GetChildAt(i));
        ZUF_ASSERT(p_child);
        if (p_child == nullptr)
            continue;
        // A footer entry was created with this menu as its parent. A body entry was created
        // without one and is attached here.
        if (!footer)
        {
            p_child->ResetParent(this);
            p_child->SetLogicalparent(this);
        }
        p_child->SetNeedtoRemainSpace(GetNeedtoRemainSpace());
        short left = 0;
        short right = 0;
        p_child->GetItemMargin(left, right);
        // The margins come off before the division: a width of 300 with margins of 10 and 10 and
        // two columns gives 140 for each column, so the entries stand at x 10 and x 150.
        const short columnWidth = static_cast<short>((GetWidth() - right - left) / mColumnNum);
        const int column = i % mColumnNum;
        p_child->SetWidth(columnWidth);
        p_child->SetPosi(static_cast<short>(left + column * columnWidth), y);
        const bool lastColumn = column == mColumnNum - 1;
        // A body row counts once, at its first column. Three entries of height 30 in two columns
        // form two rows and add 60, not 90.
        if (!footer && (mColumnNum == 1 || column == 0))
            mAccumulatedHeight += p_child->GetHeight();
        if (lastColumn)
        {
            y = static_cast<short>(y + p_child->GetHeight());
            if (footer)
                mAccumulatedHeight += p_child->GetHeight();
        }
        // Lets the element put its single entries into the list. A nested menu adds its header,
        // body and footer entries instead of itself, which is how its leaves can become current
        // here.
        p_child->GetSingleMenuItem(singles);
    }
    Repaint();
}

// --- rebuilding ---------------------------------------------------------------------------

void UCascadingMenu::Clear()
{
    m_pLastOperatedItem = nullptr;
    ElementList owned;
    // The list is emptied before the deletions, so mChildMenuList no longer names elements that
    // are being destroyed. FreeChildren below then deals with the children that remain.
    owned.swap(mChildMenuList);
    for (UMenuElement* element : owned)
        delete element;
    mBodyItemList.clear();
    mFooterItemList.clear();
    // The current item is dropped without SetCurrent(false), since its element may already be
    // gone. After a rebuild there is no current item until one is set again.
    m_pCurMenuItem = nullptr;
    m_pHeaderItem = nullptr;
    FreeChildren();
    mAccumulatedHeight = 0;
    SetHeight(0);
}

// The first number is the page of this menu and the rest are passed to nested menus. An empty list
// gives false. Otherwise the answer is true, even when no nested menu took the remaining numbers.
bool UCascadingMenu::Evolve(std::vector<int> pages)
{
    if (pages.empty())
        return false;
    // With 2 columns, 5 items per page and page 3 the start is 30; a negative page gives 0. An
    // unchanged start skips the rebuild and so keeps the current item.
    const int start = std::max(0, mColumnNum * mItemsPerPage * pages.front());
    if (start != mPageStart)
    {
        mPageStart = start;
        Rebuild();
    }
    pages.erase(pages.begin());
    if (pages.empty())
        return true;
    bool found = false;
    // Walks a copy, so a change to mChildMenuList during the nested calls does not upset the loop.
    const ElementList children = mChildMenuList;
    for (UMenuElement* element : children)
    {
        if (element == nullptr || element->GetType() != 37)
            continue;
        if (static_cast<UCascadingMenu*>(element)->Evolve(pages))
        {
            ZUF_ASSERT(!found);
            found = true;
        }
    }
    return true;
}

// Callback that stacks children, with data pointing to an int that holds the next y. Starting from
// 0, heights of 30 and 40 give y 0 and 30 and leave 70. Children that are not graphic objects take
// no space.
void UCascadingMenu::AccumulateChildHeight(UObjectData* child, void* data)
{
    auto* accumulated = static_cast<int*>(data);
    auto* object = dynamic_cast<UGraphObject*>(child);
    if (object == nullptr)
        return;
    // Turns x into an offset from the parent: 120 in a parent at 100 becomes 20.
    if (auto* parent = dynamic_cast<UGraphObject*>(object->Parent()))
        object->SetPosi(static_cast<short>(object->GetPosi()->GetX() - parent->GetPosi()->GetX()),
                        static_cast<short>(*accumulated));
    *accumulated += object->GetHeight();
}

// --- lookups ---------------------------------------------------------------------------------

UMenuElement* UCascadingMenu::IsMe(int64_t id)
{
    UMenuElement* found = nullptr;
    CascadingMenuWalk(FirstChild(), [&](UObjectData* node) {
        auto* element = dynamic_cast<UMenuElement*>(node);
        found = element != nullptr ? element->IsMe(id) : nullptr;
        return found != nullptr;
    });
    return found;
}

// Works like IsMe, but the check strategy decides what matches, so replacing the strategy changes
// which element an appointed id leads to.
UMenuElement* UCascadingMenu::FindAppointedMenuItem(int64_t id)
{
    UMenuElement* found = nullptr;
    if (m_pCheckStrategy == nullptr)
        return nullptr;
    CascadingMenuWalk(FirstChild(), [&](UObjectData* node) {
        auto* element = dynamic_cast<UMenuElement*>(node);
        found = element != nullptr ? m_pCheckStrategy->CheckMenuElem(element, id) : nullptr;
        return found != nullptr;
    });
    return found;
}

// Searches the body entries alone; an id that belongs to the header or footer gives null.
UMenuElement* UCascadingMenu::FindVisibleMenuItem(int64_t id)
{
    for (UMenuElement* element : mBodyItemList)
        if (element != nullptr)
            if (UMenuElement* found = element->IsMe(id))
                return found;
    return nullptr;
}

short UCascadingMenu::GetHeightByKey(int64_t id)
{
    UMenuElement* item = IsMe(id);
    ZUF_ASSERT(NULL != item);
    return item != nullptr ? item->GetHeightByKey(id) : 0;
}

// Appends to the list without clearing it, in the order header, body, footer. Because nested menus
// do the same, the caller receives a flat list.
void UCascadingMenu::GetSingleMenuItem(ElementList& list)
{
    if (m_pHeaderItem != nullptr)
        m_pHeaderItem->GetSingleMenuItem(list);
    for (UMenuElement* element : mBodyItemList)
        if (element != nullptr)
            element->GetSingleMenuItem(list);
    for (UMenuElement* element : mFooterItemList)
        if (element != nullptr)
            element->GetSingleMenuItem(list);
}

// The element that knows the id does the insertion into the caller's list. An unknown id asserts
// and leaves the list as it was.
void UCascadingMenu::InsertSingleMenuItem(int64_t id, UMenuElement* element, ElementList& list, UInsertPosi posi)
{
    UMenuElement* item = IsMe(id);
    ZUF_ASSERT(NULL != item);
    if (item != nullptr)
        item->InsertSingleMenuItem(id, element, list, posi);
}

UMenuElement* UCascadingMenu::RemoveSingleMenuItem(int64_t id, ElementList& list)
{
    UMenuElement* item = IsMe(id);
    ZUF_ASSERT(NULL != item);
    return item != nullptr ? item->RemoveSingleMenuItem(id, list) : nullptr;
}

int UCascadingMenu::GetCurMenuIndex() const
{
    const auto at = std::find(mBodyItemList.begin(), mBodyItemList.end(), m_pCurMenuItem);
    // The null test is needed besides the search, because a null entry in the list would otherwise
    // match a missing current item.
    if (m_pCurMenuItem == nullptr || at == mBodyItemList.end())
        return -1;
    return static_cast<int>(at - mBodyItemList.begin());
}

// Adds up the entries for which GetEngross is false. A nested menu contributes its own count and
// is not counted itself.
int UCascadingMenu::GetCurAppFuncItemNum()
{
    int count = 0;
    for (UMenuElement* element : mChildMenuList)
    {
        if (element == nullptr)
            continue;
        if (element->GetType() == 37)
            count += static_cast<UCascadingMenu*>(element)->GetCurAppFuncItemNum();
        else if (!element->GetEngross())
            ++count;
    }
    return count;
}

UMenuElement* UCascadingMenu::GetFirstAppMenuItem()
{
    for (UMenuElement* element : mBodyItemList)
    {
        if (element == nullptr)
            continue;
        if (element->GetType() == 37)
        {
            // A nested menu without a suitable entry does not end the search; the loop goes on
            // with the next element.
            if (UMenuElement* inner = static_cast<UCascadingMenu*>(element)->GetFirstAppMenuItem())
                return inner;
            continue;
        }
        if (!element->GetEngross())
            return element;
    }
    return nullptr;
}

UMenuElement* UCascadingMenu::GetMenuTitle()
{
    UMenuElement* header = m_pHeaderItem;
    // When the header is itself a menu, its header is taken instead, down to one that is not a
    // menu. The result is null if a menu on that path has no header.
    while (header != nullptr && header->GetType() == 37)
        header = static_cast<UCascadingMenu*>(header)->m_pHeaderItem;
    return header;
}

URegion UCascadingMenu::GetMenuRegion()
{
    // Starts with the menu's own clip region and unites it with the outer regions of the child
    // elements.
    URegion region(GetClipRegion());
    for (UMenuElement* element : mChildMenuList)
        if (element != nullptr)
            region |= element->GetExternRegion();
    return region;
}

short UCascadingMenu::GetColumnWidth() const
{
    // Divides the full width, whereas CreateEntries first takes off the item margins. Both
    // constructors keep mColumnNum at 1 or more.
    return static_cast<short>(GetWidth() / mColumnNum);
}

short UCascadingMenu::HeaderHeight() const
{
    return m_pHeaderItem != nullptr ? m_pHeaderItem->GetHeight() : 0;
}

int UCascadingMenu::BodyTop() const
{
    return m_pHeaderItem != nullptr ? CascadingMenuBottom(m_pHeaderItem) : CascadingMenuTop(this);
}

// --- settings -------------------------------------------------------------------------------

void UCascadingMenu::SetNeedtoRemainSpace(bool remain)
{
    // An unchanged value returns before the loop, so the entries are not told again.
    if (remain == GetNeedtoRemainSpace())
        return;
    UMenuElement::SetNeedtoRemainSpace(remain);
    for (UMenuElement* elem : mBodyItemList)
    {
        ZUF_ASSERT(elem);
        if (elem != nullptr)
            elem->SetNeedtoRemainSpace(remain);
    }
}

void UCascadingMenu::SetLevel(int level)
{
    UMenuElement::SetLevel(level);
    CascadingMenuWalk(FirstChild(), [level](UObjectData* node) {
        if (auto* element = dynamic_cast<UMenuElement*>(node))
            element->SetLevel(level);
        // Answering false keeps the walk going, so the remaining children get the level too.
        return false;
    });
}

// Takes ownership: the old strategy is deleted at once and the new one by the destructor or the
// next change. Passing the current one does nothing, which keeps it from being deleted while still
// in use. After null, appointed items are no longer found.
void UCascadingMenu::SetCheckMenuElemStrategy(UCheckMenuElemStrategy* strategy)
{
    if (strategy == m_pCheckStrategy)
        return;
    delete m_pCheckStrategy;
    m_pCheckStrategy = strategy;
}

// Stacks the children from top to bottom, starting with the last child and going to the previous
// ones. A negative top means directly inside the border, which is also what the children are told
// to use for their own contents.
void UCascadingMenu::LayoutMenuItem(short x, short y, short width, short top)
{
    SetPosi(x, y);
    SetWidth(width);
    if (m_pHeaderItem != nullptr)
        m_pHeaderItem->SetWidth(width);
    if (top < 0)
        top = GetBorderThickness();
    const short left = static_cast<short>(CascadingMenuLayoutKey("ZUF_MENU_LEFT_INDENT"));
    const short right = static_cast<short>(CascadingMenuLayoutKey("ZUF_MENU_RIGHT_INDENT"));
    const short footerIndent = static_cast<short>(CascadingMenuLayoutKey("ZUF_MENU_LAYER_FOOTER_INDENT"));
    CascadingMenuWalk(LastChild(), [&](UObjectData* node) {
        if (auto* child = dynamic_cast<UMenuElement*>(node))
        {
            if (child->Parent() != static_cast<UObjectData*>(this))
                child->ResetParent(this);
            child->LayoutMenuItem(left, top, static_cast<short>(width - left - right), -1);
            // Set again for each child, so the last one laid out decides. With a footer indent of
            // 5, a border of 1 and children of 30 and 40, the height is first 37 and then 77.
            SetHeight(static_cast<short>(footerIndent + top + child->GetHeight() + GetBorderThickness()));
            top = static_cast<short>(top + child->GetHeight());
        }
        return false;
    });
}

// --- inserting and removing entries -----------------------------------------------------------

UMenuElement* UCascadingMenu::InsertMenuItem(int64_t id, UElemData* data, UInsertPosi posi)
{
    ZUF_ASSERT(1 == mColumnNum);
    UMenuElement* anchor = IsMe(id);
    if ((anchor == nullptr && !mBodyItemList.empty()) || data == nullptr)
        return nullptr;
    UElemData* clone = data->Clone();
    // The anchor gets the first chance to insert the entry itself. When it answers null, the
    // element is created and placed here.
    UMenuElement* element = anchor != nullptr ? anchor->InsertMenuItem(id, clone, posi) : nullptr;
    if (element == nullptr)
    {
        UMenuElement* p_child = UMenuItemFactory::Instance()->CreateItem(nullptr, clone);
        ZUF_ASSERT(p_child);
        if (p_child == nullptr)
        {
            delete clone;
            return nullptr;
        }
        element = p_child;
        element->SetNeedtoRemainSpace(GetNeedtoRemainSpace());
        if (anchor != nullptr)
        {
            const UPoint& at = *anchor->GetPosi();
            auto* anchorParent = dynamic_cast<UGraphObject*>(anchor->Parent());
            // Makes the anchor's position relative to its parent. With the anchor at y 100, its
            // parent at 40 and a height of 30, an entry before it goes to 60 and one after it to
            // 90.
            const short ax = static_cast<short>(at.GetX() - (anchorParent != nullptr ? anchorParent->GetPosi()->GetX() : 0));
            const short ay = static_cast<short>(at.GetY() - (anchorParent != nullptr ? anchorParent->GetPosi()->GetY() : 0));
            if (posi == InsertPosi_Before)
            {
                anchor->InsertBeyond(element);
                element->SetPosi(ax, ay);
            }
            else
            {
                ZUF_ASSERT(posi == InsertPosi_After);
                anchor->InsertBefore(element);
                element->SetPosi(ax, static_cast<short>(ay + anchor->GetHeight()));
            }
            element->SetWidth(anchor->GetWidth());
            element->SetLevel(anchor->GetLevel());
        }
        else
        {
            element->ResetParent(this);
            short left = 0;
            short right = 0;
            element->GetItemMargin(left, right);
            element->SetWidth(static_cast<short>((GetWidth() - right - left) / mColumnNum));
            element->SetPosi(left, HeaderHeight());
        }
        element->SetLogicalparent(this);
    }
    // The list position follows the anchor. Without an anchor the list is empty, so appending is
    // enough.
    if (anchor != nullptr)
        anchor->InsertSingleMenuItem(id, element, mBodyItemList, posi);
    else
        element->GetSingleMenuItem(mBodyItemList);
    // The clone is deleted here unless the package accepted it. A menu without a body package
    // therefore does not keep the clone.
    if (m_pBodyPackage == nullptr || !m_pBodyPackage->Insert(id, clone, posi))
        delete clone;
    const short h = element->GetHeight();
    mAccumulatedHeight += h;
    RequestToParent(REQ_HEIGHT_CHANGED, 0, h);
    // Makes room by pushing down the children that start at or below the new entry's top; the
    // entry itself stays. For an insertion before the anchor this includes the anchor.
    MoveChildrenBelow(element, element, h);
    // Usually returns at once, as the item has not changed. It matters when the entry no longer
    // reports itself as current, which makes SetCurMenuItem mark it again.
    SetCurMenuItem(m_pCurMenuItem);
    return element;
}

namespace
{
// The element is the object or lies below it.
bool CascadingMenuWithin(const UObjectData* element, const UObjectData* object)
{
    for (const UObjectData* node = element; node != nullptr; node = node->Parent())
        if (node == object)
            return true;
    return false;
}
} // namespace

// Shifts the direct children whose top is not above the element's top. The element and the one
// named as staying are left alone; a negative d closes a gap.
void UCascadingMenu::MoveChildrenBelow(UMenuElement* element, UMenuElement* staying, short d)
{
    const int top = CascadingMenuTop(element);
    CascadingMenuWalk(FirstChild(), [&](UObjectData* node) {
        auto* object = dynamic_cast<UGraphObject*>(node);
        if (object != nullptr && object != element && object != staying && CascadingMenuTop(object) >= top)
            object->MoveY(d);
        return false;
    });
}

// Removes the pointers this menu holds to the element or to anything below it. It must run while
// the element still exists, since the checks follow the Parent() chain.
void UCascadingMenu::ForgetElement(UMenuElement* element)
{
    const auto drop = [element](ElementList& list) {
        // Compares by descent and not by equality, because the leaves of a nested menu stand in
        // the list themselves.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [element](const UMenuElement* e) { return CascadingMenuWithin(e, element); }),
                   list.end());
    };
    if (CascadingMenuWithin(m_pCurMenuItem, element))
        SetCurMenuItem(nullptr);
    drop(mBodyItemList);
    drop(mFooterItemList);
    drop(mChildMenuList);
    if (CascadingMenuWithin(m_pLastOperatedItem, element))
        m_pLastOperatedItem = nullptr;
    if (CascadingMenuWithin(m_pHeaderItem, element))
        m_pHeaderItem = nullptr;
    auto* owner = dynamic_cast<UCascadingMenu*>(element->Parent());
    // The element's direct owner may be a nested menu with lists of its own. There the parent is
    // the menu itself, so the recursion stops after this one call.
    if (owner != nullptr && owner != this)
        owner->ForgetElement(element);
}

bool UCascadingMenu::RemoveMenuItem(int64_t id)
{
    UMenuElement* element = IsMe(id);
    if (element == nullptr)
        return false;
    // Read before the entry is taken out, because the shift, the total height and the parent's
    // notice all need it.
    const short h = element->GetHeightByKey(id);
    element->RemoveSingleMenuItem(id, mBodyItemList);
    // With h = 30 the entries below move up by 30. The header is named as staying, so it keeps its
    // place.
    MoveChildrenBelow(element, m_pHeaderItem, static_cast<short>(-h));
    if (m_pBodyPackage != nullptr)
        m_pBodyPackage->Remove(id);
    mAccumulatedHeight -= h;
    RequestToParent(REQ_HEIGHT_CHANGED, 0, -h);
    // The current item goes first: it may be the entry that is deleted.
    SetCurMenuItem(nullptr);
    // True means that the element removed the entry inside itself and lives on. Otherwise it is
    // the entry, and the menu has to forget it before the deletion.
    if (!element->RemoveMenuItem(id))
    {
        ForgetElement(element);
        delete element;
    }
    return true;
}

// --- the current item ---------------------------------------------------------------------------

void UCascadingMenu::SetCurMenuItem(UMenuElement* item)
{
    if (item != nullptr && std::find(mBodyItemList.begin(), mBodyItemList.end(), item) == mBodyItemList.end())
        return;
    if (item == m_pCurMenuItem)
    {
        // Choosing the same item again does nothing, except for a menu entry that has lost its
        // current mark. That case asserts and then continues, so the mark is set again.
        const auto* entry = dynamic_cast<const UMenuItemElem*>(item);
        if (item == nullptr || entry == nullptr || entry->BeCurrent())
            return;
        ZUF_ASSERT(false);
    }
    UMenuElement* old = m_pCurMenuItem;
    // Changed before the SetCurrent calls, so the menu already names the new item while they run.
    m_pCurMenuItem = item;
    if (item != nullptr)
        item->SetCurrent(true);
    if (old != nullptr && old != item)
        old->SetCurrent(false);
    // The old focus object is told before SetFocus replaces it, as it could not be reached through
    // GetFocus afterwards.
    if (UGraphObject* focus = GetFocus(); focus != nullptr && IsFocusActive())
        focus->LoseFocus();
    if (item == nullptr)
    {
        SetFocus(nullptr);
        return;
    }
    const int bodyTop = CascadingMenuTop(this) + HeaderHeight();
    const int bodyBottom = CascadingMenuBottom(this);
    const int itemTop = CascadingMenuTop(item);
    const int itemBottom = CascadingMenuBottom(item);
    // Scrolls by just the missing part. A body top of 100 and an item top of 70 move the entries
    // down by 30; an item bottom of 420 in a menu ending at 400 moves them up by 20.
    if (itemTop < bodyTop)
        MoveBodyItems(static_cast<short>(bodyTop - itemTop));
    else if (itemBottom > bodyBottom)
        MoveBodyItems(static_cast<short>(bodyBottom - itemBottom));
    CloseAllSubMenu(item);
    // An entry that cannot take the focus leaves the menu without a focus object, though it is
    // still the current item.
    SetFocus(item->IsFocusObj() ? item : nullptr);
    if (UGraphObject* focus = GetFocus(); focus != nullptr && IsFocusActive())
        focus->ReceiveFocus(0x100201F);
}

bool UCascadingMenu::IsStaticEntry(const UMenuElement* element)
{
    return element->GetType() == 40;
}

// The first entry of a nested menu that is neither null nor disabled: a
// menu there gives its own first entry, a static entry is passed over.
UMenuElement* UCascadingMenu::FirstUsableOf(UCascadingMenu* menu)
{
    for (UMenuElement* element : menu->mBodyItemList)
    {
        if (element == nullptr || element->IsDisabled() || IsStaticEntry(element))
            continue;
        if (element->GetType() == 37)
            return static_cast<UCascadingMenu*>(element)->GetFirstMenuItem(true);
        return element;
    }
    return nullptr;
}

// What the walk takes at an element: null to pass over it, a nested menu's
// leaf for a nested menu, else the element.
UMenuElement* UCascadingMenu::LeafOf(UMenuElement* element, bool forwards, bool skipDisabled)
{
    if (element->GetType() != 37)
        return element;
    auto* menu = static_cast<UCascadingMenu*>(element);
    return forwards ? FirstUsableOf(menu) : menu->GetLastMenuItem(skipDisabled);
}

UMenuElement* UCascadingMenu::GetNextMenuItem(bool skipDisabled)
{
    const int cur_index = GetCurMenuIndex();
    ZUF_ASSERT(cur_index>=0);
    // Without a current item the index is -1, so after the assertion the search begins at entry 0.
    for (size_t i = static_cast<size_t>(cur_index + 1); i < mBodyItemList.size(); ++i)
    {
        UMenuElement* element = mBodyItemList[i];
        if (element == nullptr || (skipDisabled && element->IsDisabled()) || IsStaticEntry(element))
            continue;
        return LeafOf(element, true, skipDisabled);
    }
    return nullptr;
}

UMenuElement* UCascadingMenu::GetPreMenuItem(bool skipDisabled)
{
    int cur_index = GetCurMenuIndex();
    ZUF_ASSERT(cur_index>=0);
    // Without a current item the search starts behind the end, so the last entry is looked at
    // first.
    if (cur_index < 0)
        cur_index = static_cast<int>(mBodyItemList.size());
    for (int i = cur_index - 1; i >= 0; --i)
    {
        UMenuElement* element = mBodyItemList[static_cast<size_t>(i)];
        if (element == nullptr || (skipDisabled && element->IsDisabled()) || IsStaticEntry(element))
            continue;
        return LeafOf(element, false, skipDisabled);
    }
    return nullptr;
}

UMenuElement* UCascadingMenu::GetFirstMenuItem(bool skipDisabled)
{
    for (UMenuElement* element : mBodyItemList)
    {
        if (element == nullptr || (skipDisabled && element->IsDisabled()) || IsStaticEntry(element))
            continue;
        return element->GetType() == 37 ? static_cast<UCascadingMenu*>(element)->GetFirstMenuItem(skipDisabled)
                                        : element;
    }
    return nullptr;
}

UMenuElement* UCascadingMenu::GetLastMenuItem(bool skipDisabled)
{
    for (auto it = mBodyItemList.rbegin(); it != mBodyItemList.rend(); ++it)
    {
        UMenuElement* element = *it;
        if (element == nullptr || (skipDisabled && element->IsDisabled()) || IsStaticEntry(element))
            continue;
        return element->GetType() == 37 ? static_cast<UCascadingMenu*>(element)->GetLastMenuItem(skipDisabled)
                                        : element;
    }
    return nullptr;
}

// Besides being enabled, an entry must agree through CanBeDefaultCurrentItem. OnResetCurMenuItem
// uses this as its last choice.
UMenuElement* UCascadingMenu::GetDefaultCurrentMenuItem()
{
    for (UMenuElement* element : mBodyItemList)
    {
        if (element == nullptr || element->IsDisabled() || !element->CanBeDefaultCurrentItem())
            continue;
        return element->GetType() == 37 ? FirstUsableOf(static_cast<UCascadingMenu*>(element)) : element;
    }
    return nullptr;
}

// Moves one entry at a time and stops early at the end of the list: a step of 3 with two entries
// left moves by 2. The current item is set on the way, so entries passed over become current
// briefly.
void UCascadingMenu::ScrollCurItem(int direction, bool skipDisabled, int step)
{
    for (int i = 0; i < step; ++i)
    {
        UMenuElement* next = direction > 0 ? GetNextMenuItem(skipDisabled) : GetPreMenuItem(skipDisabled);
        if (next == nullptr)
            return;
        SetCurMenuItem(next);
    }
}

void UCascadingMenu::OnScrollCurrent(int step, int kind)
{
    ZUF_ASSERT(step>=0);
    if (step <= 0)
        return;
    if (m_pCurMenuItem != nullptr)
    {
        // Kind 2 goes forwards and kind 3 backwards; other values assert and change nothing.
        if (kind != 2 && kind != 3)
        {
            ZUF_ASSERT(false);
            return;
        }
        ScrollCurItem(kind == 2 ? 1 : -1, true, step);
        return;
    }
    // Without a current item, one entry that has a valid id and is not off is enough to leave the
    // menu as it is. Otherwise the first usable entry is chosen, whatever the direction and step.
    for (UMenuElement* element : mBodyItemList)
        if (element != nullptr && element->HasValidId() && !element->IsStateOff())
            return;
    for (UMenuElement* element : mBodyItemList)
    {
        if (element == nullptr || element->IsDisabled() || IsStaticEntry(element))
            continue;
        SetCurMenuItem(element->GetType() == 37 ? static_cast<UCascadingMenu*>(element)->GetFirstMenuItem(true)
                                                : element);
        return;
    }
}

void UCascadingMenu::OnMultiEncScrolled(UMessage* msg)
{
    if (msg != nullptr)
        OnScrollCurrent(static_cast<int>(std::llabs(msg->LParam)), msg->WParam & 0xFF);
}

// Closes the submenus of popup entries other than the given one. SetCurMenuItem passes the new
// item, so a submenu it has open stays open.
void UCascadingMenu::CloseAllSubMenu(UMenuElement* except)
{
    for (UMenuElement* item : mBodyItemList)
    {
        ZUF_ASSERT(item);
        if (item == nullptr || item == except || !item->IsMenuPopupItem())
            continue;
        if (auto* entry = dynamic_cast<UMenuItemElem*>(item))
            entry->CloseSubMenu();
    }
}

void UCascadingMenu::RefreshCurMenuItem()
{
    if (m_pCurMenuItem != nullptr)
        m_pCurMenuItem->Repaint();
}

bool UCascadingMenu::OnCurMenuItemToDeleted()
{
    if (m_pCurMenuItem == nullptr ||
        std::find(mBodyItemList.begin(), mBodyItemList.end(), m_pCurMenuItem) == mBodyItemList.end())
        return false;
    // Only the pointer is dropped; the entry is neither unmarked nor removed from the list. The
    // result tells the sender whether there was a current item to drop.
    m_pCurMenuItem = nullptr;
    return true;
}

void UCascadingMenu::OnAskMenuItems(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // LParam carries the address of the sender's list, which is filled during this call and must
    // exist until it returns.
    if (auto* list = reinterpret_cast<ElementList*>(static_cast<intptr_t>(msg->LParam)))
        GetSingleMenuItem(*list);
}

// Chooses the item in a fixed order: the pending appointed one, the present current one, the one
// remembered for this menu's key, then the default. A null LParam skips the appointed item and the
// cursor move.
void UCascadingMenu::OnResetCurMenuItem(UMessage* msg)
{
    auto* info = msg != nullptr ? reinterpret_cast<MenuResUserInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    UMenuElement* item = nullptr;
    if (info != nullptr && info->mAppointedPending)
    {
        item = FindAppointedMenuItem(info->mAppointedItemId);
        // Cleared even when the item was not found, so one appointment is tried once. The change
        // is made in the sender's record.
        info->mAppointedPending = false;
    }
    if (item == nullptr)
        item = m_pCurMenuItem;
    if (item == nullptr)
    {
        const auto* table = reinterpret_cast<const MenuLastItemTable*>(
            static_cast<intptr_t>(SendSyncMessage(ID_MENU_RES_MANAGER, MSG_REMEMBERED_ITEMS, 0, 0)));
        if (table != nullptr)
        {
            const auto remembered = table->find(mKey);
            if (remembered != table->end())
                item = FindAppointedMenuItem(remembered->second);
        }
        if (item == nullptr)
            item = GetDefaultCurrentMenuItem();
        if (item == nullptr)
        {
            // Leaves before the cursor part, so a wish to move the cursor stays set for a later
            // reset.
            SetCurMenuItem(nullptr);
            return;
        }
    }
    if (info != nullptr && info->mMoveCursor)
    {
        info->mMoveCursor = false;
        // -1 stands for no answer. If the manager leaves it in place, the cursor is not moved, but
        // the item still becomes current.
        UPoint posi(-1, -1);
        SendSyncMessage(ID_MENU_RES_MANAGER, MSG_MENU_POSITION, 9, reinterpret_cast<intptr_t>(&posi));
        // Places the cursor 10 to the right of the menu: a position of 200 and a width of 300 give
        // 510.
        const int x = posi.GetX() == -1 ? -1 : posi.GetX() + GetWidth() + 10;
        const int y = posi.GetY() == -1 ? -1 : item->GetPosi()->GetY() + item->GetHeight() / 2;
        ZUF_ASSERT(x!=-1 && y!=-1);
        if (x != -1 && y != -1)
            SendSyncMessage(ID_SCREEN, MSG_MOVE_CURSOR, 0,
                            UCursorMoveStrategy::CursorLParam(static_cast<short>(x), static_cast<short>(y)));
    }
    SetCurMenuItem(item);
}

void UCascadingMenu::OnScrollToAppointedMenu(UMessage* msg)
{
    if (msg == nullptr)
        return;
    UMenuElement* item = FindAppointedMenuItem(msg->LParam);
    if (item == nullptr)
        return;
    SetCurMenuItem(item);
    // WParam 0 selects the item without moving the cursor.
    if (msg->WParam == 0)
        return;
    // Read after SetCurMenuItem, because that call may scroll the entry to another place.
    const UPoint& at = *item->GetPosi();
    const int y = at.GetY() + item->GetHeight() / 2;
    // A negative WParam aims at the middle of the entry, a positive one at the menu's right edge.
    // An entry at x 20 with a width of 200 gives 120 for the middle.
    const int x = msg->WParam < 0 ? at.GetX() + item->GetWidth() / 2 : GetPosi()->GetX() + GetWidth();
    SendSyncMessage(ID_SCREEN, MSG_MOVE_CURSOR, 0,
                    UCursorMoveStrategy::CursorLParam(static_cast<short>(x), static_cast<short>(y)));
    ReAllocateMouse();
}

void UCascadingMenu::SetMenuItemVisible(int index, bool)
{
    const int size = static_cast<int>(mBodyItemList.size());
    ZUF_ASSERT(index >=0 && index <size);
    if (index < 0 || index >= size)
        return;
    UMenuElement* item = mBodyItemList[static_cast<size_t>(index)];
    if (item == nullptr)
        return;
    // Each page moves the entry; a page that moves nothing ends the loop.
    while (CascadingMenuTop(item) < BodyTop() && CanScrolling(PageType_Up))
    {
        const int before = CascadingMenuTop(item);
        OnPage(PageType_Up);
        if (CascadingMenuTop(item) == before)
            break;
    }
    while (CascadingMenuBottom(item) > CascadingMenuBottom(this) && CanScrolling(PageType_Down))
    {
        const int before = CascadingMenuTop(item);
        OnPage(PageType_Down);
        if (CascadingMenuTop(item) == before)
            break;
    }
    // Covers what paging left over, since SetCurMenuItem scrolls the entry by the part that still
    // sticks out.
    SetCurMenuItem(item);
    RequestToParent(REQ_REBUILD, 0, reinterpret_cast<intptr_t>(this));
}

// --- paging ------------------------------------------------------------------------------------

bool UCascadingMenu::CanScrolling(int pageType)
{
    if (mBodyItemList.empty())
        return false;
    switch (pageType)
    {
    case PageType_First:
    case PageType_Up:
        return CascadingMenuTop(mBodyItemList.front()) < BodyTop();
    case PageType_Down:
    case PageType_Last:
        return CascadingMenuBottom(mBodyItemList.back()) > CascadingMenuBottom(this);
    default:
        return false;
    }
}

void UCascadingMenu::OnPage(int pageType)
{
    if (mBodyItemList.empty())
        return;
    const int bodyTop = CascadingMenuTop(this) + HeaderHeight();
    int d = 0;
    switch (pageType)
    {
    case PageType_First:
        d = bodyTop - CascadingMenuTop(mBodyItemList.front());
        break;
    case PageType_Up:
        // Limited so that the first entry stops under the header. In a menu of 400 with a header
        // of 40 a page is 360, but with just 100 hidden above the entries move by 100.
        d = std::min(bodyTop - CascadingMenuTop(mBodyItemList.front()), GetHeight() - HeaderHeight());
        break;
    case PageType_Down:
        // Negative, because the entries move up: a header of 40 and a height of 400 give -360.
        d = HeaderHeight() - GetHeight();
        break;
    case PageType_Last:
        d = CascadingMenuBottom(this) - CascadingMenuBottom(mBodyItemList.back());
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
    if (CanScrolling(pageType))
        MoveBodyItems(static_cast<short>(d));
}

namespace
{
struct CascadingMenuMove
{
    UObjectData* header;
    bool headerPassed;
    short d;
};

// ForEach callback that leaves the header in place and moves the graphic objects reached after it.
// Children reached before the header do not move.
void CascadingMenuMoveChild(UObjectData* child, void* data)
{
    auto* move = static_cast<CascadingMenuMove*>(data);
    if (child == move->header)
    {
        move->headerPassed = true;
        return;
    }
    auto* object = dynamic_cast<UGraphObject*>(child);
    if (object != nullptr && move->headerPassed)
        object->MoveY(move->d);
}
} // namespace

void UCascadingMenu::MoveBodyItems(short d)
{
    if (d == 0 || mBodyItemList.empty())
        return;
    // Without a header, headerPassed starts as true, so the movement begins with the first child.
    CascadingMenuMove move{m_pHeaderItem, m_pHeaderItem == nullptr, d};
    ForEach(&CascadingMenuMoveChild, &move);
    // Sent after the move, so the parent receives the new bottom of the last entry.
    RequestToParent(REQ_BODY_MOVED, 0, CascadingMenuBottom(mBodyItemList.back()));
    // State 0 lasts until the next time tick, where HandleSyncMessage sets it to 1.
    SetState(0);
}

bool UCascadingMenu::ContentBelow()
{
    return !mBodyItemList.empty() && CascadingMenuBottom(mBodyItemList.back()) > CascadingMenuBottom(this);
}

// --- messages ------------------------------------------------------------------------------------

namespace
{
void CascadingMenuHandDown(UObjectData* child, void* data)
{
    auto* object = dynamic_cast<UGraphObject*>(child);
    if (object == nullptr)
        return;
    // The visitor carries the message to the child, so the child's type decides how it is
    // received. Children that are not graphic objects are passed over.
    UMenuElementVistor visitor(static_cast<UMessage*>(data));
    object->Accept(visitor);
}
} // namespace

void UCascadingMenu::BroadcastToElements(UMessage* msg)
{
    ForEach(&CascadingMenuHandDown, msg);
}

void UCascadingMenu::OnMenuMessage(UMessage* msg)
{
    BroadcastToElements(msg);
}

void UCascadingMenu::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // Messages from the table end here and do not reach the base class.
    if (CascadingMenuHandsDown(msg->Message))
    {
        BroadcastToElements(msg);
        return;
    }
    switch (msg->Message)
    {
    case UWidget::MSG_TIME_TICK:
        if (GetState() == 0)
            SetState(1);
        // Leaves the switch instead of returning, so the base class receives the tick as well.
        break;
    case MSG_ASK_REGION:
        if (auto* region = reinterpret_cast<URegion*>(static_cast<intptr_t>(msg->LParam)))
            *region = GetMenuRegion();
        return;
    case MSG_REFRESH_CURRENT:
        RefreshCurMenuItem();
        return;
    case MSG_CURRENT_TO_DELETED:
        msg->Result = OnCurMenuItemToDeleted() ? 1 : 0;
        return;
    case PUB_CURRENT_ITEM_LOCK:
        // Any other value leaves the lock as it is; this message can release it but not set it.
        if (msg->LParam == 1)
            mCurrentItemLock = false;
        return;
    case MSG_SCROLL_TO_APPOINTED:
        OnScrollToAppointedMenu(msg);
        return;
    case MSG_LAST_OPERATED:
        msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_pLastOperatedItem));
        return;
    case MSG_RESET_CURRENT:
        OnResetCurMenuItem(msg);
        return;
    default:
        break;
    }
    UMenuElement::HandleSyncMessage(msg);
}

void UCascadingMenu::HandleMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_ENCODER_ROTATION)
    {
        OnMultiEncScrolled(msg);
        return;
    }
    UMenuElement::HandleMessage(msg);
}

void UCascadingMenu::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr)
    {
        if (mail->Message == UMenuMessages::MAIL_MOUSE_LEFT)
        {
            MailToParent(UMenuMessages::MAIL_MOUSE_LEFT, 0);
            return;
        }
        if (mail->Message == MAIL_PAGE)
        {
            // LParam is the page type. OnPage asserts on an unknown one and moves nothing.
            OnPage(static_cast<int>(mail->LParam));
            return;
        }
    }
    UMenuElement::HandleChildMessage(mail);
}

void UCascadingMenu::OnNotifyMenuRebuild(UChildMessage* request)
{
    // The parent's answer is written back into the request, so a child in a nested menu receives
    // it through every menu level between.
    if (request != nullptr)
        request->Result = RequestToParent(REQ_REBUILD, request->WParam, request->LParam);
}

void UCascadingMenu::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case REQ_REBUILD:
        OnNotifyMenuRebuild(request);
        return;
    case REQ_MULTIENC_HELD:
        request->Result = RequestToParent(REQ_MULTIENC_HELD, request->WParam, request->LParam);
        return;
    case REQ_CONTENT_BELOW:
        request->Result = ContentBelow() ? 1 : 0;
        return;
    case REQ_BROADCAST:
    {
        // Turns one child's request into a message for all children, the sender included, keeping
        // its LParam. The message lives on the stack, so receivers must not hold on to its address
        // after the call.
        UMessage msg = MakeMessage(this, 0, REQ_BROADCAST, 0, request->LParam);
        ForEach(&CascadingMenuHandDown, &msg);
        return;
    }
    default:
        UMenuElement::HandleChildRequest(request);
        return;
    }
}
