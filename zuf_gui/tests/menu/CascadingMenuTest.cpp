/*
 * Builds cascading menus from item data and checks what the menu does with them: placing entries
 * in columns, headers and footers, lookups, message passing, paging, scrolling, inserting,
 * removing and restoring pages. Each test fills the delegate m_Del and a package of entries, turns
 * them into a menu with Build(Data(...)), drives the menu directly, and then reads positions, ids
 * and the requests recorded by m_pParent. Failed conditions inside the menu are collected and
 * compared through Checks(), so a test also shows which misuse is reported and which is quietly
 * ignored. Positions are taken relative to the menu.
 */
#include "MenuWidgetTestSupport.h"

#include "UCheckMenuElemStrategy.h"
#include "UMenuMessages.h"
#include "UStaticItemData.h"

namespace
{
// A check strategy that counts the live copies.
class CmStrategy : public UCheckMenuElemStrategy
{
public:
    CmStrategy() { ++Live(); }
    ~CmStrategy() override { --Live(); }
    // One counter for the whole process, kept in a function so that it is initialised on first
    // use. The test compares it with absolute numbers, so a strategy left alive would spoil a
    // later count.
    static int& Live()
    {
        static int live = 0;
        return live;
    }
};

// Where an entry stands, measured from the menu's own corner, so the expected numbers do not
// depend on where the menu is.
struct CmPlace
{
    int x;
    int y;
    int width;
};

std::vector<CmPlace> CmPlaces(UCascadingMenu* menu)
{
    std::vector<CmPlace> out;
    for (UMenuElement* e : menu->GetBodyItemList())
        out.push_back({e->GetPosi()->GetX() - menu->GetPosi()->GetX(), e->GetPosi()->GetY() - menu->GetPosi()->GetY(),
                       e->GetWidth()});
    return out;
}

// Has to stay in the namespace of CmPlace: comparing two vectors of places finds it there by
// argument-dependent lookup.
bool operator==(const CmPlace& a, const CmPlace& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width;
}

// Found by the test library in the same way. Without it a failed comparison would print raw bytes
// instead of "(100,20 w100)".
std::ostream& operator<<(std::ostream& os, const CmPlace& p)
{
    return os << "(" << p.x << "," << p.y << " w" << p.width << ")";
}
} // namespace

// Entries in rows of the column number: the height counts one entry per
// row; with a header the body starts below it.
TEST_F(MenuWidgetTest, BodyGeometryByColumns)
{
    struct Case
    {
        int entries;
        int columns;
        const char* name;
        int height;
        std::vector<CmPlace> places;
    };
    // The height is the number of started rows times 20, plus 30 for a header. Seven entries in
    // three columns need three rows, so 60. The column width is cut to a whole number: 200 / 3
    // gives 66, the third column starts at 132, and two pixels on the right stay empty.
    const Case cases[] = {
        {3, 1, nullptr, 60, {{0, 0, 200}, {0, 20, 200}, {0, 40, 200}}},
        {4, 2, nullptr, 40, {{0, 0, 100}, {100, 0, 100}, {0, 20, 100}, {100, 20, 100}}},
        {7, 3, nullptr, 60,
         {{0, 0, 66}, {66, 0, 66}, {132, 0, 66}, {0, 20, 66}, {66, 20, 66}, {132, 20, 66}, {0, 40, 66}}},
        {2, 1, "Body", 30 + 40, {{0, 30, 200}, {0, 50, 200}}},
        {3, 2, "Body", 30 + 40, {{0, 30, 100}, {100, 30, 100}, {0, 50, 100}}},
    };
    for (const Case& c : cases)
    {
        std::vector<int64_t> ids;
        auto* body = new UElemPackagetData(c.name);
        for (int i = 0; i < c.entries; ++i)
        {
            // The delegate gets the id before the menu is built, since the entry's data refers to
            // this delegate for it.
            m_Del.Add(i + 1, "E");
            body->Append(new UCmdItemData(i + 1, false, nullptr, &m_Del));
        }
        UCascadingMenu* menu = Build(Data(body, c.columns));
        EXPECT_EQ(c.height, menu->GetHeight()) << c.entries << " in " << c.columns;
        EXPECT_EQ(c.height, menu->GetAccumulatedHeight());
        EXPECT_EQ(c.places, CmPlaces(menu)) << c.entries << " in " << c.columns;
        EXPECT_EQ(c.columns, menu->GetColumnNum());
        EXPECT_EQ(kItemWidth / c.columns, menu->GetColumnWidth());
        EXPECT_EQ(c.name != nullptr, menu->GetHeaderItem() != nullptr);
        // Every entry names the menu as its logical parent, whatever its row or column.
        for (UMenuElement* e : menu->GetBodyItemList())
            EXPECT_EQ(menu, e->GetLogicalparent());
        // Deleted within the round, so the next case does not share the parent with an older menu.
        delete menu;
    }
}

TEST_F(MenuWidgetTest, HeadersFromTitleDataOrTheBodyName)
{
    // With neither a package name nor title data there is no header, and the first entry starts at
    // the menu's top edge.
    UCascadingMenuData* unnamed = Data(Entries({1, 2}));
    UCascadingMenu* plain = Build(unnamed);
    EXPECT_EQ(nullptr, plain->GetHeaderItem());
    EXPECT_EQ(0, Top(plain->GetBodyItemList()[0]) - Top(plain));

    UCascadingMenu* named = Build(Data(Entries({1, 2}, "Body")));
    ASSERT_NE(nullptr, named->GetHeaderItem());
    EXPECT_STREQ("Body", named->GetHeaderItem()->GetCaption());
    EXPECT_EQ(40, named->GetHeaderItem()->GetType());
    EXPECT_EQ(kTitleHeight, named->GetHeaderItem()->GetHeight());
    // Being the first child puts the header above the entries, which matters once paging moves
    // them up behind it.
    EXPECT_EQ(static_cast<UObjectData*>(named->GetHeaderItem()), named->FirstChild()) << "the header is on top";
    EXPECT_EQ(named->GetHeaderItem(), named->GetMenuTitle());

    UCascadingMenuData* titled = Data(Entries({1}, "Body"));
    // Title data and a package name are both given here, which makes the precedence visible. The
    // height of 30 + 20 shows that one header is made, not two.
    titled->SetHeaderSpec(new UTitleData("Title"));
    UCascadingMenu* withTitle = Build(titled);
    ASSERT_NE(nullptr, withTitle->GetHeaderItem());
    EXPECT_STREQ("Title", withTitle->GetHeaderItem()->GetCaption()) << "the title data wins over the body name";
    EXPECT_EQ(kTitleHeight + kItemHeight, withTitle->GetHeight());

    // The footer goes below the body.
    UCascadingMenuData* footed = Data(Entries({1, 2}));
    footed->SetFooterSpec(Entries({8, 9}));
    UCascadingMenu* withFooter = Build(footed);
    EXPECT_EQ((std::vector<int64_t>{8, 9}), Ids(withFooter->GetFooterItemList()));
    // Two body and two footer rows of 20 without a header give 80, and the footer starts at 40,
    // right below the body.
    EXPECT_EQ(80, withFooter->GetHeight());
    EXPECT_EQ(40, Top(withFooter->GetFooterItemList()[0]) - Top(withFooter));
    UMenuElement::ElementList all;
    // Collects the body first and the footer after it, in the order on screen.
    withFooter->GetSingleMenuItem(all);
    EXPECT_EQ((std::vector<int64_t>{1, 2, 8, 9}), Ids(all));
    EXPECT_TRUE(Checks().empty());
}

// A column number below 1 is reported and taken as 1; a factory that makes
// no element leaves a gap and is reported.
TEST_F(MenuWidgetTest, BadColumnsAndMissingElementsAreReported)
{
    UCascadingMenu* menu = Build(Data(Entries({1, 2}), 0));
    EXPECT_EQ((std::vector<std::string>{"mColumnNum>0"}), Checks());
    EXPECT_EQ(1, menu->GetColumnNum());
    EXPECT_EQ(40, menu->GetHeight());
    // Drops the report about the columns, so the next check sees only what the missing element
    // causes.
    m_Asserts.Clear();

    UElemPackagetData* body = Entries({1});
    // A plain UElemData has no creator, so the factory returns nothing. Two reports follow, but
    // building goes on, and entry 3 still gets into the list.
    body->Append(new UElemData());
    body->Append(new UCmdItemData(3, false, nullptr, &m_Del));
    UCascadingMenu* gap = Build(Data(body));
    EXPECT_EQ((std::vector<int64_t>{1, 3}), Ids(gap->GetBodyItemList()));
    EXPECT_EQ((std::vector<std::string>{"0", "p_child"}), Checks()) << "no creator for kind 1, then no element";

    // This constructor takes the package itself instead of menu data. The test keeps ownership,
    // and the pointer is declared first so that the package outlives the menu.
    std::unique_ptr<UElemPackagetData> package(Entries({4}));
    UCascadingMenu parts(nullptr, -1, package.get(), 5, nullptr, nullptr, -3);
    EXPECT_EQ(1, parts.GetColumnNum());
    EXPECT_EQ(-1, parts.GetMenuKey());
    EXPECT_EQ(5, parts.GetItemsNumPerPage());
    EXPECT_EQ((std::vector<int64_t>{4}), Ids(parts.GetBodyItemList()));
}

TEST_F(MenuWidgetTest, LookupsByItemIdReachNestedMenus)
{
    UElemPackagetData* body = Entries({1});
    body->Append(Nested(10, {11, 12}));
    body->Append(new UCmdItemData(2, false, nullptr, &m_Del));
    UCascadingMenu* menu = Build(Data(body));
    // The body list is flat: the entries of a nested menu stand at the nested menu's place,
    // between 1 and 2. That makes four rows and the height of 80 checked below.
    EXPECT_EQ((std::vector<int64_t>{1, 11, 12, 2}), Ids(menu->GetBodyItemList()));
    UMenuElement* inner = menu->IsMe(12);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(12, inner->GetItemId());
    EXPECT_EQ(inner, menu->FindAppointedMenuItem(12));
    EXPECT_EQ(inner, menu->FindVisibleMenuItem(12));
    EXPECT_EQ(nullptr, menu->IsMe(99));
    EXPECT_EQ(kItemHeight, menu->GetHeightByKey(12));
    EXPECT_EQ(80, menu->GetHeight());
    // An unknown id gives a height of 0 and one report, whereas IsMe above returned null for the
    // same id without any.
    EXPECT_EQ(0, menu->GetHeightByKey(99));
    EXPECT_EQ((std::vector<std::string>{"NULL != item"}), Checks());

    // The check strategy decides what answers; the held one stays when set
    // again.
    auto* strategy = new CmStrategy();
    // The menu takes over the strategy. Setting the held pointer a second time must not delete it
    // first, or the menu would go on with a dead object; the count of 1 shows that it lives.
    menu->SetCheckMenuElemStrategy(strategy);
    menu->SetCheckMenuElemStrategy(strategy);
    EXPECT_EQ(1, CmStrategy::Live());
    EXPECT_EQ(inner, menu->FindAppointedMenuItem(12));
    // The strategy goes with its menu, which brings the count back to zero.
    delete menu;
    EXPECT_EQ(0, CmStrategy::Live());
}

// The published menu messages reach every entry, nested ones through their
// own menu too.
TEST_F(MenuWidgetTest, PublishedMessagesReachTheEntriesOfNestedMenus)
{
    UElemPackagetData* body = Entries({1});
    body->Append(Nested(10, {11}));
    UCascadingMenu* menu = Build(Data(body));
    // The cast gives access to m_Handed, where the test entry records the messages it was handed.
    auto* outer = dynamic_cast<MenuTestEntry*>(Entry(menu, 1));
    auto* inner = dynamic_cast<MenuTestEntry*>(Entry(menu, 11));
    ASSERT_NE(nullptr, outer);
    ASSERT_NE(nullptr, inner);
    const int handed[] = {UMenuMessages::PUB_SELECT_STATES,    UMenuMessages::PUB_ENABLE_STATES,
                          UMenuMessages::PUB_SYSMENU_ONOFF,    UMenuMessages::PUB_CHECK_SIGN,
                          UMenuMessages::PUB_SELECTABLE_INDEX, UMenuMessages::PUB_PARAM_CHANGED,
                          UMenuMessages::PUB_CURSOR_SNAPPING,  UMenuMessages::PUB_RESET_FROM_DATA,
                          UMenuMessages::PUB_ENTRY_NOTICE};
    // Any object can publish; the messages are not addressed to the menu or its entries.
    UObject publisher;
    for (int message : handed)
    {
        outer->m_Handed.clear();
        inner->m_Handed.clear();
        publisher.PublishMessage(message, 0, 0);
        EXPECT_EQ(std::vector<int>{message}, outer->m_Handed) << std::hex << message;
        // Parentheses matter here: (2, message) means two copies of one message. Entry 11 stands
        // in the outer menu's flat list and in its own menu's list, so it is handed the message by
        // both.
        EXPECT_EQ(std::vector<int>(2, message), inner->m_Handed) << "directly and through the outer menu";
    }
    outer->m_Handed.clear();
    // This message, in contrast to those in the table, is not handed on to the entry.
    publisher.PublishMessage(UMenuMessages::PUB_CURRENT_ITEM_LOCK, 0, 1);
    EXPECT_TRUE(outer->m_Handed.empty());

    // An entry's broadcast request reaches every entry of the menu.
    inner->m_Handed.clear();
    // The request goes to the outer menu alone, which runs through its flat list once. So entry 11
    // gets it one time here, not twice as with a published message, and the sender gets it back
    // too.
    outer->RequestToParent(UMenuMessages::REQ_BROADCAST, 0, 5);
    EXPECT_EQ(std::vector<int>{UMenuMessages::REQ_BROADCAST}, outer->m_Handed);
    EXPECT_EQ(std::vector<int>{UMenuMessages::REQ_BROADCAST}, inner->m_Handed);
}

// Paging by the Part's numbers: a header of 30 and a menu of 300 move the
// body by 270 a page.
TEST_F(MenuWidgetTest, PagingMovesTheBodyByAVisibleHeight)
{
    std::vector<int64_t> ids;
    auto* body = new UElemPackagetData("Body");
    for (int i = 1; i <= 30; ++i)
    {
        m_Del.Add(i, "E");
        body->Append(new UCmdItemData(i, false, nullptr, &m_Del));
    }
    UCascadingMenu* menu = Build(Data(body));
    // The entries take 600 pixels below the header, of which 300 - 30 = 270 can be seen at a time.
    // This is the step of one page.
    menu->SetHeight(300);
    UMenuElement* header = menu->GetHeaderItem();
    UMenuElement* first = menu->GetBodyItemList().front();
    UMenuElement* last = menu->GetBodyItemList().back();
    // Reads 30 while the body is unscrolled, because the first entry then sits directly below the
    // header.
    const auto firstTop = [&] { return Top(first) - Top(menu); };
    EXPECT_FALSE(menu->CanScrolling(UCascadingMenu::PageType_Up));
    EXPECT_FALSE(menu->CanScrolling(UCascadingMenu::PageType_First));
    EXPECT_TRUE(menu->CanScrolling(UCascadingMenu::PageType_Down));
    EXPECT_TRUE(menu->CanScrolling(UCascadingMenu::PageType_Last));
    // An unknown page type is answered with false and leaves no report, while OnPage further down
    // does report one.
    EXPECT_FALSE(menu->CanScrolling(7));
    menu->OnPage(UCascadingMenu::PageType_Up);
    EXPECT_EQ(30, firstTop());

    // Leaves only the requests caused by the next page step to be counted.
    m_pParent->Clear();
    menu->OnPage(UCascadingMenu::PageType_Down);
    EXPECT_EQ(30 - 270, firstTop());
    EXPECT_EQ(0, Top(header) - Top(menu)) << "the header stays";
    const auto moved = m_pParent->EventsOf(UMenuMessages::REQ_BODY_MOVED);
    ASSERT_EQ(1u, moved.size());
    // The parent is told where the last entry now ends, in the coordinates of the bounding
    // rectangles and not relative to the menu.
    EXPECT_EQ(last->GetBoundRect().Bottom(), moved[0].lParam);
    EXPECT_TRUE(menu->CanScrolling(UCascadingMenu::PageType_Up));

    // Up by the smaller of the distance above the body top and a page.
    menu->MoveBodyItems(100);
    menu->OnPage(UCascadingMenu::PageType_Up);
    EXPECT_EQ(30, firstTop()) << "170, not 270";
    menu->OnPage(UCascadingMenu::PageType_Last);
    // The last page lines up the bottoms of the last entry and the menu, so no empty space appears
    // below the entries even when the rest is not a full page.
    EXPECT_EQ(last->GetBoundRect().Bottom(), menu->GetBoundRect().Bottom());
    EXPECT_FALSE(menu->CanScrolling(UCascadingMenu::PageType_Down));
    const int atEnd = firstTop();
    menu->OnPage(UCascadingMenu::PageType_Down);
    EXPECT_EQ(atEnd, firstTop()) << "nothing below: no move";
    menu->OnPage(UCascadingMenu::PageType_First);
    EXPECT_EQ(30, firstTop());
    menu->OnPage(9);
    EXPECT_EQ((std::vector<std::string>{"false"}), Checks());

    // A page command mailed by a page item.
    menu->OnPage(UCascadingMenu::PageType_Down);
    // The braces zero the fields that are not set. The page type travels in LParam and has the
    // same effect as a direct call of OnPage.
    UChildMessage mail{};
    mail.Message = UMenuMessages::MAIL_PAGE;
    mail.LParam = UCascadingMenu::PageType_First;
    menu->HandleChildMessage(&mail);
    EXPECT_EQ(30, firstTop());

    // A menu whose entries all show does not page.
    UCascadingMenu* small = Build(Data(Entries({101, 102})));
    small->OnPage(UCascadingMenu::PageType_Down);
    EXPECT_EQ(0, Top(small->GetBodyItemList()[0]) - Top(small));
}

// Making an entry current scrolls it into view.
TEST_F(MenuWidgetTest, TheCurrentEntryIsScrolledIntoView)
{
    auto* body = new UElemPackagetData();
    for (int i = 1; i <= 20; ++i)
    {
        m_Del.Add(i, "E");
        body->Append(new UCmdItemData(i, false, nullptr, &m_Del));
    }
    UCascadingMenu* menu = Build(Data(body));
    // Five of the twenty rows fit. The menu moves the body no further than needed: an entry below
    // the view is lined up with the bottom edge, one above it with the top edge.
    menu->SetHeight(100);
    UMenuElement* fifteenth = Entry(menu, 15);
    menu->SetCurMenuItem(fifteenth);
    // Entry 15 ends at 300, so the body moves up by 200 and rows 11 to 15 show. Entry 2 then lies
    // above the view at -180.
    EXPECT_EQ(menu->GetBoundRect().Bottom(), fifteenth->GetBoundRect().Bottom());
    UMenuElement* second = Entry(menu, 2);
    menu->SetCurMenuItem(second);
    EXPECT_EQ(Top(menu), Top(second));
    // The index counts from zero, so entry 2 has index 1.
    EXPECT_EQ(1, menu->GetCurMenuIndex());
    EXPECT_TRUE(static_cast<UMenuItemElem*>(second)->BeCurrent());
    EXPECT_FALSE(static_cast<UMenuItemElem*>(fifteenth)->BeCurrent());
    // Entries outside the body list are ignored.
    MenuTestEntry stranger(nullptr, 99, &m_Del);
    // An entry that is not in the body list leaves the current one as it is; null, in contrast,
    // clears it.
    menu->SetCurMenuItem(&stranger);
    EXPECT_EQ(2, Current(menu));
    menu->SetCurMenuItem(nullptr);
    EXPECT_EQ(-1, Current(menu));
    EXPECT_EQ(-1, menu->GetCurMenuIndex());

    // Hiding an entry makes the one after it current and scrolls that into view. The parent is
    // asked once to rebuild.
    menu->SetMenuItemVisible(17, false);
    EXPECT_EQ(18, Current(menu));
    EXPECT_LE(Entry(menu, 18)->GetBoundRect().Bottom(), menu->GetBoundRect().Bottom());
    EXPECT_GE(Top(Entry(menu, 18)), Top(menu));
    EXPECT_EQ(1u, m_pParent->EventsOf(UMenuMessages::REQ_REBUILD).size());
    // Entry 20 is the last, so there is no following entry to make current, and the index past the
    // end is reported.
    menu->SetMenuItemVisible(20, false);
    EXPECT_EQ((std::vector<std::string>{"index >=0 && index <size"}), Checks());
}

TEST_F(MenuWidgetTest, InsertingEntries)
{
    UCascadingMenuData* data = Data(Entries({1, 2, 3}));
    UCascadingMenu* menu = Build(data);
    m_Del.Add(9, "E9");
    m_Del.Add(8, "E8");
    // These live on the stack and are used for several menus. That works because the menu's data
    // keeps a copy of its own.
    UCmdItemData nine(9, false, nullptr, &m_Del);
    UCmdItemData eight(8, false, nullptr, &m_Del);
    UMenuElement* two = Entry(menu, 2);
    const int twoTop = Top(two);
    m_pParent->Clear();
    UMenuElement* inserted = menu->InsertMenuItem(2, &nine, InsertPosi_Before);
    ASSERT_NE(nullptr, inserted);
    EXPECT_EQ(9, inserted->GetItemId());
    EXPECT_EQ((std::vector<int64_t>{1, 9, 2, 3}), Ids(menu->GetBodyItemList()));
    // The new entry takes the place of its anchor, and the anchor moves down by one row, from 20
    // to 40.
    EXPECT_EQ(twoTop, Top(inserted));
    EXPECT_EQ(twoTop + kItemHeight, Top(two));
    EXPECT_EQ(80, menu->GetAccumulatedHeight());
    ASSERT_EQ(1u, m_pParent->EventsOf(UMenuMessages::REQ_HEIGHT_CHANGED).size());
    // The parent gets the change in height and not the new height: 20 here, and -20 when an entry
    // is removed.
    EXPECT_EQ(kItemHeight, m_pParent->EventsOf(UMenuMessages::REQ_HEIGHT_CHANGED)[0].lParam);
    EXPECT_EQ(4, data->GetBodySpec()->GetChildCount()) << "the data gets a copy";
    EXPECT_NE(static_cast<UElemData*>(&nine), data->GetBodySpec()->GetChildAt(1));

    UMenuElement* after = menu->InsertMenuItem(3, &eight, InsertPosi_After);
    ASSERT_NE(nullptr, after);
    EXPECT_EQ((std::vector<int64_t>{1, 9, 2, 3, 8}), Ids(menu->GetBodyItemList()));
    EXPECT_EQ(Top(Entry(menu, 3)) + kItemHeight, Top(after));
    // With entries present, an unknown anchor means that nothing is inserted, and the body keeps
    // its five entries.
    EXPECT_EQ(nullptr, menu->InsertMenuItem(77, &eight, InsertPosi_After)) << "an unknown anchor in a full body";
    EXPECT_EQ(5u, menu->GetBodyItemList().size());

    // Into an empty body: at the left margin below the header.
    UCascadingMenuData* empty = Data(new UElemPackagetData("Empty"));
    UCascadingMenu* fresh = Build(empty);
    // An empty body has no anchor to look for, so the unknown id 77 and the wanted side do not
    // matter.
    UMenuElement* only = fresh->InsertMenuItem(77, &nine, InsertPosi_Before);
    ASSERT_NE(nullptr, only);
    EXPECT_EQ(kTitleHeight, Top(only) - Top(fresh));
    EXPECT_EQ(0, only->GetPosi()->GetX() - fresh->GetPosi()->GetX());
    EXPECT_EQ(kItemWidth, only->GetWidth());
    EXPECT_EQ(1, empty->GetBodySpec()->GetChildCount());
    EXPECT_TRUE(Checks().empty());

    UCascadingMenu* twoColumns = Build(Data(Entries({31, 32}), 2));
    // Inserting expects a single column. With two it is reported, but an element is still made and
    // returned.
    EXPECT_NE(nullptr, twoColumns->InsertMenuItem(31, &nine, InsertPosi_After));
    EXPECT_EQ((std::vector<std::string>{"1 == mColumnNum"}), Checks());
}

// A removed entry leaves the lists, the data and the current and last
// operated items; the entries below move up.
TEST_F(MenuWidgetTest, RemovingEntries)
{
    UCascadingMenuData* data = Data(Entries({1, 2, 3}));
    UCascadingMenu* menu = Build(data);
    UMenuElement* two = Entry(menu, 2);
    UMenuElement* three = Entry(menu, 3);
    const int twoTop = Top(two);
    // Made current so that the removal has something to clear; otherwise the current entry would
    // be -1 from the start.
    menu->SetCurMenuItem(two);
    m_pParent->Clear();
    EXPECT_TRUE(menu->RemoveMenuItem(2));
    EXPECT_EQ(-1, Current(menu));
    EXPECT_EQ((std::vector<int64_t>{1, 3}), Ids(menu->GetBodyItemList()));
    EXPECT_EQ(twoTop, Top(three));
    ASSERT_EQ(2, data->GetBodySpec()->GetChildCount());
    // The data loses the same entry as the menu, so a menu built from it again would not bring
    // entry 2 back.
    EXPECT_EQ(1, data->GetBodySpec()->GetChildAt(0)->GetItemId());
    EXPECT_EQ(3, data->GetBodySpec()->GetChildAt(1)->GetItemId());
    EXPECT_EQ(40, menu->GetAccumulatedHeight());
    ASSERT_EQ(1u, m_pParent->EventsOf(UMenuMessages::REQ_HEIGHT_CHANGED).size());
    EXPECT_EQ(-kItemHeight, m_pParent->EventsOf(UMenuMessages::REQ_HEIGHT_CHANGED)[0].lParam);
    // A second removal finds nothing and says so by its result alone, without a report.
    EXPECT_FALSE(menu->RemoveMenuItem(2));
    EXPECT_EQ(nullptr, menu->IsMe(2));
    EXPECT_TRUE(Checks().empty());
}

// Evolve restores a page position: the page start is columns x items per
// page x the first page number, and a change rebuilds the menu.
TEST_F(MenuWidgetTest, EvolveRestoresPagePositions)
{
    UCascadingMenuData* data = Data(Entries({1, 2, 3, 4}), 2);
    data->SetVisibleItemNumPerPage(5);
    UCascadingMenu* menu = Build(data);
    // An empty list holds no page number, so there is nothing to restore and the answer is false.
    EXPECT_FALSE(menu->Evolve({}));
    UMenuElement* before = menu->GetBodyItemList().front();
    // The current entry serves as a mark: a rebuild loses it, while a menu that is kept still has
    // it.
    menu->SetCurMenuItem(before);
    EXPECT_TRUE(menu->Evolve({2}));
    // 2 columns x 5 items per page x page 2 = 20.
    EXPECT_EQ(20, menu->GetPageStart());
    EXPECT_EQ(-1, Current(menu)) << "rebuilt";
    // The page start lies beyond the four entries, yet all of them are made again, in two rows of
    // 20.
    EXPECT_EQ(4u, menu->GetBodyItemList().size());
    EXPECT_EQ(40, menu->GetHeight());
    // The rebuild replaced the entries, so the first one has to be fetched anew.
    UMenuElement* rebuilt = menu->GetBodyItemList().front();
    menu->SetCurMenuItem(rebuilt);
    EXPECT_TRUE(menu->Evolve({2}));
    EXPECT_EQ(1, Current(menu)) << "the same page keeps the menu";
    // A negative page number is taken as the first page, which gives a start of 0 and not -10.
    EXPECT_TRUE(menu->Evolve({-1}));
    EXPECT_EQ(0, menu->GetPageStart());

    // Further numbers go to the nested menus of the child menu list.
    UCascadingMenuData* innerData = Data(Entries({7}));
    innerData->SetVisibleItemNumPerPage(3);
    auto* inner = new UCascadingMenu(menu, -1, innerData);
    // Put into the list by hand, since Evolve looks for nested menus there.
    menu->GetChildMenuList().push_back(inner);
    // The first number is for this menu, the next for the nested one: 1 column x 3 items x page 4
    // = 12.
    EXPECT_TRUE(menu->Evolve({0, 4}));
    EXPECT_EQ(12, inner->GetPageStart());
    menu->Clear();
    EXPECT_TRUE(menu->GetChildMenuList().empty());
    EXPECT_EQ(0, menu->GetHeight());
    EXPECT_TRUE(menu->GetBodyItemList().empty());
}

// The menu's own queries: regions, counts, the first entry of the
// application, relayout of its children, and its answers to its entries.
TEST_F(MenuWidgetTest, MenuQueriesAndAnswers)
{
    UElemPackagetData* body = Entries({1});
    body->Append(Nested(10, {11, 12}));
    UCascadingMenu* menu = Build(Data(body));
    // Three rows need 60 pixels, so at a height of 30 there is content below the edge, and at 60
    // there is none.
    menu->SetHeight(30);
    UChildMessage below{};
    below.Message = UMenuMessages::REQ_CONTENT_BELOW;
    menu->HandleChildRequest(&below);
    EXPECT_EQ(1, below.Result);
    EXPECT_TRUE(static_cast<UMenuElement*>(Entry(menu, 1))->LayoutIntLastPage());
    menu->SetHeight(60);
    // Reset by hand, so that the earlier answer of 1 cannot be mistaken for a new one.
    below.Result = 0;
    menu->HandleChildRequest(&below);
    EXPECT_EQ(0, below.Result);

    // The parent answers with 2, a value the menu would not return by default, so the result must
    // have come from the parent.
    m_pParent->m_Answers[UMenuMessages::REQ_MULTIENC_HELD] = 2;
    UChildMessage held{};
    held.Message = UMenuMessages::REQ_MULTIENC_HELD;
    menu->HandleChildRequest(&held);
    EXPECT_EQ(2, held.Result) << "a plain menu asks its parent";

    UMessage region = WidgetMessages::Make(UMenuMessages::MSG_ASK_REGION, 0, 0);
    URegion out;
    // The message carries the address of the caller's region, which the menu fills in during the
    // call. The region must therefore live until the handler returns.
    region.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&out));
    menu->HandleSyncMessage(&region);
    EXPECT_FALSE(out.IsEmpty());

    UMenuElement::ElementList asked;
    UMessage ask = WidgetMessages::Make(UMenuMessages::MSG_ASK_MENU_ITEMS, 0,
                                        static_cast<long long>(reinterpret_cast<intptr_t>(&asked)));
    menu->OnAskMenuItems(&ask);
    EXPECT_EQ((std::vector<int64_t>{1, 11, 12}), Ids(asked));
    EXPECT_EQ(1, menu->GetFirstAppMenuItem()->GetItemId());

    // The level and the remaining-space flag are handed down to entries, the flag even to one
    // inside the nested menu.
    menu->SetLevel(3);
    EXPECT_EQ(3, Entry(menu, 1)->GetLevel());
    menu->SetNeedtoRemainSpace(true);
    EXPECT_TRUE(Entry(menu, 11)->GetNeedtoRemainSpace());

    menu->SetCurMenuItem(Entry(menu, 11));
    UMessage toDeleted = WidgetMessages::Make(UMenuMessages::MSG_CURRENT_TO_DELETED, 0, 0);
    // The first message clears the current entry and answers 1. The second finds none and leaves
    // the result at the 0 set before it.
    menu->HandleSyncMessage(&toDeleted);
    EXPECT_EQ(1, toDeleted.Result);
    EXPECT_EQ(-1, Current(menu));
    toDeleted.Result = 0;
    menu->HandleSyncMessage(&toDeleted);
    EXPECT_EQ(0, toDeleted.Result);

    // Laid out from the last child up, within the indents.
    m_Keys.Set("ZUF_MENU_LEFT_INDENT", "5");
    m_Keys.Set("ZUF_MENU_RIGHT_INDENT", "7");
    menu->LayoutMenuItem(20, 10, 180, 2);
    EXPECT_EQ(180, menu->GetWidth());
    EXPECT_EQ(20, menu->GetPosi()->GetX() - m_pParent->GetPosi()->GetX());
    // The entry gets what the indents leave of the width: 180 - 5 - 7 = 168.
    EXPECT_EQ(168, Entry(menu, 1)->GetWidth());
    EXPECT_EQ(5, Entry(menu, 1)->GetPosi()->GetX() - menu->GetPosi()->GetX());

    // Must start at zero, as each child adds its height to it. The nested menu counts as one child
    // of 40, which gives 60 with entry 1.
    int accumulated = 0;
    menu->ForEach(&UCascadingMenu::AccumulateChildHeight, &accumulated);
    EXPECT_EQ(kItemHeight + 2 * kItemHeight, accumulated);
}
