/*
 * Checks a menu body that lays its elements out in rows and columns, moves the current element by
 * keys, steps and requests, and scrolls it into view. The tests build menu data, make a body under
 * a recording panel and lay it out with Refresh(), since sizes and places hold only after that.
 * They then call the key handlers or pass in child requests as an element would send them, and
 * read the current id, the scroll offset, places relative to the body and the failed checks.
 * Elements have fixed sizes, mostly 20 high, so the expected numbers can be worked out by hand.
 */
#include "MenuWidgetTestSupport.h"

#include "MenuLParam.h"
#include "MenuResManagerStub.h"
#include "MenuResUserInfo.h"
#include "ScreenCursorStub.h"
#include "UChildMessage.h"
#include "UExpandItemData.h"
#include "UItemFactory.h"
#include "UMenuExpandItem.h"
#include "UMenuExpandItemtitle.h"
#include "UMenuItemFactory.h"
#include "UMenuMessages.h"
#include "UScrollableMenuBody.h"
#include "UStaticItemData.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Elements of a fixed size per item id (150 x 20 unless told otherwise);
// expand data become in-place groups.
class FixedSizeItemFactory : public UItemFactory
{
public:
    // Null data gives a null element. Expand data becomes a group that gets no fixed size, because
    // its height changes as it opens and closes. Everything else comes from the shared factory and
    // is then resized by its item id.
    UMenuElement* CreateItem(UObject* parent, UElemData* data) override
    {
        if (data == nullptr)
            return nullptr;
        if (data->GetType() == UElemData::Type_ExpandItem)
        {
            auto* expand = static_cast<UExpandItemData*>(data);
            return new UMenuExpandItem(parent, -1, expand->GetItemId(), expand->GetChildPackage()->GetBodySpec(),
                                       expand->GetFuncDel());
        }
        UMenuElement* element = UMenuItemFactory::Instance()->CreateItem(parent, data);
        if (element == nullptr)
            return nullptr;
        // The size is looked up while the element is being made, so a test must fill the map
        // before it creates the body.
        const auto size = sizes.find(element->GetItemId());
        element->SetWidth(size != sizes.end() ? size->second.first : 150);
        element->SetHeight(size != sizes.end() ? size->second.second : 20);
        return element;
    }
    // Item id to width and height.
    std::map<int64_t, std::pair<short, short>> sizes;
};

// A group that stands in the selectable list as itself, so that navigation
// enters it at its first or last item.
class ListedGroup : public UCascadingMenu
{
public:
    using UCascadingMenu::UCascadingMenu;
    void GetSingleMenuItem(ElementList& list) override { list.push_back(this); }
};
} // namespace

class ScrollableMenuBodyTest : public MenuWidgetTest
{
protected:
    // The system menu's id: the in-place groups change the heights of their
    // ancestors up to it.
    static constexpr int kPanelId = 0x1001029;

    void SetUp() override
    {
        // The base set-up comes first, as the lines below use its key store and parent widget. The
        // keys limit the body's width to between 100 and 300, which the layout cases rely on.
        MenuWidgetTest::SetUp();
        m_Keys.Set("ZUF_Max_Menu_Width", "300");
        m_Keys.Set("ZUF_Min_Menu_Width", "100");
        m_pPanel = new RecordingParentWidget(m_pParent, kPanelId, 10, 30, 400, 400);
        m_pPanel->Show();
    }

    // Shows the body and lays it out at its full height, then applies the limit. Any maxHeight
    // from 0 up is a real limit; -1 leaves the body unlimited.
    UScrollableMenuBody* MakeBody(UCascadingMenuData* data, short maxHeight = -1)
    {
        auto* body = new UScrollableMenuBody(m_pPanel, 0, 0, 0, 0, data, nullptr, nullptr, &m_Factory);
        body->Show();
        body->Refresh();
        if (maxHeight >= 0)
            body->ResetMaxHeight(maxHeight);
        return body;
    }
    // Searches the selectable list and not the tree, so an entry of a closed group is not found
    // and gives nullptr.
    static UMenuElement* ById(UScrollableMenuBody* body, int64_t id)
    {
        for (UMenuElement* e : body->GetSingleMenuItems())
            if (e->GetItemId() == id)
                return e;
        return nullptr;
    }
    // -1 stands for no current element, so tests can compare plain numbers.
    static int64_t CurrentId(const UScrollableMenuBody* body)
    {
        return body->GetCurMenuItem() != nullptr ? body->GetCurMenuItem()->GetItemId() : -1;
    }
    // The element's place relative to the body's top-left.
    static std::vector<int> Place(const UScrollableMenuBody* body, const UMenuElement* e)
    {
        return {e->GetBoundRect().Left() - body->GetBoundRect().Left(),
                e->GetBoundRect().Top() - body->GetBoundRect().Top(), e->GetWidth()};
    }
    // Any key other than down, up and left counts as right.
    static void Press(UScrollableMenuBody* body, unsigned key)
    {
        switch (key)
        {
        case KEY_DOWN: body->OnDownPressed(0); break;
        case KEY_UP: body->OnUpPressed(0); break;
        case KEY_LEFT: body->OnLeftPressed(0); break;
        default: body->OnRightPressed(0); break;
        }
    }

    FixedSizeItemFactory m_Factory;
    RecordingParentWidget* m_pPanel = nullptr;
};

// Rows of one column, rows of columns with whole-row elements, and the
// width limits of the data and the layout.
TEST_F(ScrollableMenuBodyTest, LaysElementsOutInRowsAndColumns)
{
    struct Case
    {
        const char* name;
        int columns;
        // 0 sets no limit of the data's own.
        int dataWidth;
        std::vector<short> widths;
        // Indexes into the body's list, counted from 0, of the elements that take a whole row.
        std::vector<int> wholeRow;
        int bodyWidth;
        int bodyHeight;
        std::vector<std::vector<int>> places; // x, y, width
    };
    // The widest element sets the body's width, within the limits, and the columns share it: 240
    // in three columns gives cells of 80. Five elements then need two rows, 40 high. If the second
    // takes a whole row, the first stands alone above it and the other three follow below, which
    // makes three rows, 60 high. In one column the narrower elements are stretched to the body's
    // width, and 0 columns are laid out as one.
    const std::vector<Case> cases = {
        {"one column", 1, 0, {150, 120, 80}, {}, 150, 60, {{0, 0, 150}, {0, 20, 150}, {0, 40, 150}}},
        {"three columns",
         3,
         0,
         {240, 240, 240, 240, 240},
         {},
         240,
         40,
         {{0, 0, 80}, {80, 0, 80}, {160, 0, 80}, {0, 20, 80}, {80, 20, 80}}},
        {"a whole row between",
         3,
         0,
         {240, 240, 240, 240, 240},
         {1},
         240,
         60,
         {{0, 0, 80}, {0, 20, 240}, {0, 40, 80}, {80, 40, 80}, {160, 40, 80}}},
        {"wider than the layout limit", 1, 0, {400}, {}, 300, 20, {{0, 0, 300}}},
        {"wider than the data's width", 1, 250, {280}, {}, 250, 20, {{0, 0, 250}}},
        {"narrower than the narrowest", 1, 0, {50}, {}, 100, 20, {{0, 0, 100}}},
        {"no columns at all", 0, 0, {150, 150}, {}, 150, 40, {{0, 0, 150}, {0, 20, 150}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> ids;
        for (size_t i = 0; i < c.widths.size(); ++i)
        {
            ids.push_back(static_cast<int64_t>(i + 1));
            m_Factory.sizes[ids.back()] = {c.widths[i], 20};
        }
        auto* package = new UElemPackagetData();
        for (int64_t id : ids)
        {
            m_Del.Add(id, ("E" + std::to_string(id)).c_str());
            package->Append(new UCmdItemData(id, false, nullptr, &m_Del));
        }
        UCascadingMenuData* data = Data(package, c.columns);
        data->SetColumnNum(static_cast<short>(c.columns));
        data->SetMenuAreaWidth(c.dataWidth);
        // Built by hand instead of with MakeBody(), because the whole-row flags have to be set
        // before the first layout.
        auto* body = new UScrollableMenuBody(m_pPanel, 0, 0, 0, 0, data, nullptr, nullptr, &m_Factory);
        for (int i : c.wholeRow)
            body->GetBodyItemList()[static_cast<size_t>(i)]->SetEnGross(true);
        body->Show();
        // The second pass starts from widths that the first one has changed, such as 80 instead of
        // 240. The result must not shrink or grow with each layout.
        for (int pass = 0; pass < 2; ++pass)
        {
            body->Refresh();
            EXPECT_EQ(c.bodyWidth, body->GetWidth()) << "pass " << pass;
            EXPECT_EQ(c.bodyHeight, body->GetHeight()) << "pass " << pass;
            EXPECT_EQ(c.bodyHeight, body->GetContentSizeY());
            std::vector<std::vector<int>> places;
            for (UMenuElement* e : body->GetBodyItemList())
                places.push_back(Place(body, e));
            EXPECT_EQ(c.places, places) << "pass " << pass;
        }
        // The body goes before the next case builds its own under the same panel, and the sizes
        // are cleared because the ids start again at 1.
        delete body;
        m_Factory.sizes.clear();
    }
}

TEST_F(ScrollableMenuBodyTest, AMaximumHeightCutsTheBodyAndALiftedOneLeavesIt)
{
    auto* body = MakeBody(Data(Entries({1, 2, 3, 4, 5})));
    EXPECT_EQ(100, body->GetHeight());
    body->ResetMaxHeight(50);
    EXPECT_EQ(50, body->GetHeight());
    EXPECT_EQ(100, body->GetContentSizeY());
    // A unit step is one element, 20; a block step is the visible height, 50, and not the
    // content's 100.
    EXPECT_EQ(20, body->GetUnitIncrementY());
    EXPECT_EQ(50, body->GetBlockIncrementY());
    body->Refresh();
    EXPECT_EQ(50, body->GetHeight()) << "the layout keeps the maximum";
    // 0 is a limit like any other and hides the body completely; only a negative value lifts the
    // limit.
    body->ResetMaxHeight(0);
    EXPECT_EQ(0, body->GetHeight());
    body->ResetMaxHeight(-1);
    EXPECT_EQ(0, body->GetHeight()) << "lifting the limit shrinks nothing";
    // The height comes back only with the next layout, once the limit is gone.
    body->Refresh();
    EXPECT_EQ(100, body->GetHeight());
}

// Three columns: down from column 1 reaches column 1 of the next row; the
// last row keeps the current element and the steps come back; a whole-row
// element moves by one.
TEST_F(ScrollableMenuBodyTest, KeysMoveByRowsAndColumnsWithoutWrapping)
{
    // The rows are 1 2 3, 4 5 6 and 7 8, so the last row has no third element.
    auto* body = MakeBody(Data(Entries({1, 2, 3, 4, 5, 6, 7, 8}), 3));
    body->SetCurMenuItem(ById(body, 2));
    struct Step
    {
        unsigned key;
        int64_t current;
    };
    // From 2, down goes to 5 and 8 and then stays, as there is no row below. Right of 8 there is
    // nothing. Left gives 7, up gives 4 and 1, and both up and left stop at 1.
    const Step steps[] = {{KEY_DOWN, 5},  {KEY_DOWN, 8},  {KEY_DOWN, 8}, {KEY_RIGHT, 8}, {KEY_LEFT, 7},
                          {KEY_UP, 4},    {KEY_UP, 1},    {KEY_UP, 1},   {KEY_LEFT, 1},  {KEY_RIGHT, 2}};
    for (const Step& s : steps)
    {
        Press(body, s.key);
        EXPECT_EQ(s.current, CurrentId(body)) << "key " << s.key;
    }
    body->SetCurMenuItem(ById(body, 7));
    // Returns the steps that could not be taken, with their sign. From 7 one step reaches 8 and 2
    // are left; from 8 seven steps back reach 1 and -1 is left.
    EXPECT_EQ(2, body->OnScrollCurrent(3, false)) << "one of three steps fits";
    EXPECT_EQ(8, CurrentId(body));
    EXPECT_EQ(-1, body->OnScrollCurrent(-8, false));
    EXPECT_EQ(1, CurrentId(body));
    // From 1 the first step back wraps to 8 and the second reaches 7.
    EXPECT_EQ(0, body->OnScrollCurrent(-2, true)) << "with wrap every step is taken";
    EXPECT_EQ(7, CurrentId(body));

    // In three columns, up from 7 would give 4. As a whole-row element it goes to its direct
    // neighbour 6.
    ById(body, 7)->SetEnGross(true);
    Press(body, KEY_UP);
    EXPECT_EQ(6, CurrentId(body)) << "a whole-row element moves by one";
    ById(body, 6)->SetEnGross(true);
    Press(body, KEY_RIGHT);
    EXPECT_EQ(6, CurrentId(body)) << "and not sideways";
    // Tab moves by one element in list order, also between whole-row elements; the argument 0 goes
    // forward and 1 back.
    EXPECT_TRUE(body->OnTabPressed(0));
    EXPECT_EQ(7, CurrentId(body));
    EXPECT_TRUE(body->OnTabPressed(1));
    EXPECT_EQ(6, CurrentId(body));
    // Running against the ends is normal use and must not report a failed check.
    EXPECT_TRUE(Checks().empty());
}

TEST_F(ScrollableMenuBodyTest, NavigationPassesOverDisabledAndStaticElements)
{
    UElemPackagetData* package = Entries({1, 2});
    auto* fixed = new UStaticItemData(-10, &m_Del);
    fixed->SetName("S");
    package->Append(fixed);
    package->Append(new UCmdItemData(3, false, nullptr, &m_Del));
    package->Append(new UCmdItemData(4, false, nullptr, &m_Del));
    // The names must be in the delegate before the body is made; an entry whose id the delegate
    // does not know has no valid id.
    m_Del.Add(3, "E3");
    m_Del.Add(4, "E4");
    auto* body = MakeBody(Data(package));
    ASSERT_EQ(5u, body->GetSingleMenuItems().size());
    // The static element has a place in the selectable list, so it counts for indexes, yet
    // navigation passes over it.
    EXPECT_EQ(40, body->GetSingleMenuItems()[2]->GetType());
    // The list is 1, 2, S, 3, 4; with 1 and 3 disabled only 2 and 4 can be reached.
    ById(body, 1)->SetEnable(false);
    ById(body, 3)->SetEnable(false);

    EXPECT_EQ(2, body->GetFirstMenuItem()->GetItemId());
    EXPECT_EQ(4, body->GetLastMenuItem()->GetItemId());
    EXPECT_EQ(2, body->GetDefaultCurrentMenuItem()->GetItemId());
    Press(body, KEY_DOWN);
    EXPECT_EQ(2, CurrentId(body)) << "the first key only selects";
    // One step passes over both the static element and the disabled 3.
    Press(body, KEY_DOWN);
    EXPECT_EQ(4, CurrentId(body));
    Press(body, KEY_UP);
    EXPECT_EQ(2, CurrentId(body));
    // Nothing usable stands before 2. Without wrap that gives nullptr, with wrap the search goes
    // on from the end and finds 4.
    EXPECT_EQ(nullptr, body->GetPreMenuItem(false));
    EXPECT_EQ(4, body->GetPreMenuItem(true)->GetItemId());
    // The index counts in the whole list, including the disabled 1, so 2 has index 1.
    EXPECT_EQ(1, body->GetCurMenuIndex());

    // Without a selectable element the first key takes the first or last
    // navigable one by its direction.
    for (int64_t id : {2, 4})
        m_Del.At(id).off = true;
    body->SetCurMenuItem(nullptr);
    EXPECT_EQ(0, body->OnScrollCurrent(-1, false));
    EXPECT_EQ(4, CurrentId(body));
    body->SetCurMenuItem(nullptr);
    // Selecting uses up the whole request: 3 steps return 0 and end on the first navigable
    // element, not three elements further.
    EXPECT_EQ(0, body->OnScrollCurrent(3, false));
    EXPECT_EQ(2, CurrentId(body));
    EXPECT_EQ(1, body->GetCurMenuIndex());

    body->SetCurMenuItem(nullptr);
    // Unlike OnScrollCurrent(), this selects nothing when there is no current element and hands
    // all steps back.
    EXPECT_EQ(-2, body->ScrollCurItem(true, -2, false)) << "nothing current: every step is left";
    EXPECT_EQ(0, body->ScrollCurItem(true, 0, false));
    ASSERT_NE(nullptr, body->GetNextMenuItem(false));
    EXPECT_EQ(2, body->GetNextMenuItem(false)->GetItemId()) << "without a current element the search starts at the first";
    // The checks stand in call order: the step of 0 reports the first, and each of the two
    // GetNextMenuItem() calls reports a missing current index.
    EXPECT_EQ((std::vector<std::string>{"0!=step", "cur_index>=0", "cur_index>=0"}), Checks());
}

TEST_F(ScrollableMenuBodyTest, GroupsAreEnteredAtTheirFirstOrLastItem)
{
    // The body below is made without a factory of its own, so the creator registered here builds
    // the group from the expand data.
    m_Creators.Register(UElemData::Type_ExpandItem, [](UObject* parent, UCtrlData* data) -> UMenuElement* {
        return new ListedGroup(parent, -1, static_cast<UExpandItemData*>(data)->GetChildPackage());
    });
    UElemPackagetData* package = Entries({1});
    package->Append(Nested(10, {11, 12, 13}));
    package->Append(new UCmdItemData(2, false, nullptr, &m_Del));
    auto* body = new UScrollableMenuBody(m_pPanel, 0, 0, 0, 0, Data(package), nullptr, nullptr, nullptr);
    body->Show();
    body->Refresh();
    // The list holds 1, the group and 2. The group counts once, and its entries 11 to 13 are not
    // in this list.
    ASSERT_EQ(3u, body->GetSingleMenuItems().size());
    EXPECT_EQ(37, body->GetSingleMenuItems()[1]->GetType());
    body->SetCurMenuItem(body->GetSingleMenuItems()[0]);
    // Going forward enters the group at its first entry, and going back from 2 enters it at its
    // last.
    EXPECT_EQ(11, body->GetNextMenuItem(false)->GetItemId());
    body->SetCurMenuItem(body->GetSingleMenuItems()[2]);
    EXPECT_EQ(13, body->GetPreMenuItem(false)->GetItemId());
    body->SetCurMenuItem(nullptr);
    // With 1 disabled the group is the first candidate, and the search goes on inside it to 11.
    // The last element is found in the same way from the other end, as 13.
    ById(body, 1)->SetEnable(false);
    EXPECT_EQ(11, body->GetFirstMenuItem()->GetItemId());
    ById(body, 2)->SetEnable(false);
    EXPECT_EQ(13, body->GetLastMenuItem()->GetItemId());
}

// Selecting below the visible part scrolls the element's bottom to the
// body's bottom; above, its top to the body's top.
TEST_F(ScrollableMenuBodyTest, TheCurrentElementIsScrolledIntoView)
{
    // Ten elements of 20 make 200, of which 60 are visible, so the offset runs from 0 to 140.
    auto* body = MakeBody(Data(Entries({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), 60);
    ASSERT_EQ(60, body->GetHeight());
    struct Step
    {
        int64_t select;
        int offset;
        int top;
    };
    // Element 6 ends at 120, so the offset becomes 120 - 60 = 60. Element 5, at 80 to 100, is then
    // already visible and moves nothing. Element 3 starts at 40, above the visible part, and sets
    // the offset to 40. Element 10 ends at 200, which gives 140.
    const Step steps[] = {{2, 0, 20}, {6, 60, 40}, {5, 60, 20}, {3, 40, 0}, {10, 140, 40}, {1, 0, 0}};
    for (const Step& s : steps)
    {
        body->SetCurMenuItem(ById(body, s.select));
        EXPECT_EQ(s.offset, body->GetOffsetY()) << "element " << s.select;
        EXPECT_EQ(s.top, Place(body, ById(body, s.select))[1]) << "element " << s.select;
    }
    // The offset is 0 again after element 1. Element 8 ends at 160, so showing it needs 160 - 60 =
    // 100.
    UChildMessage show = MenuChildRequest(0x100204E, 0, MenuLParam::AddressOf(ById(body, 8)));
    body->HandleChildRequest(&show);
    EXPECT_EQ(100, body->GetOffsetY()) << "an element asks to be shown";
    // The second value is the new vertical offset: element 2 starts at 20 and lands on the body's
    // top.
    body->OnScrollBarScrolling(0, 20);
    EXPECT_EQ(0, Place(body, ById(body, 2))[1]) << "the bar moves every element";
    EXPECT_TRUE(Checks().empty());
    // The body scrolls only vertically, so a horizontal offset other than 0 is reported.
    body->OnScrollBarScrolling(5, 0);
    EXPECT_EQ((std::vector<std::string>{"0==offx"}), Checks());
}

// An in-place group at the end of a scrolled list: opening brings it into
// view as far as its top allows, closing leaves no empty space below.
TEST_F(ScrollableMenuBodyTest, GroupsOpenIntoViewAndCloseWithoutAGap)
{
    UElemPackagetData* package = Entries({1, 2, 3, 4, 5, 6, 7, 8});
    package->Append(Nested(50, {51, 52, 53}));
    auto* body = MakeBody(Data(package), 100);
    auto* group = dynamic_cast<UMenuExpandItem*>(body->GetBodyItemList().back());
    ASSERT_NE(nullptr, group);
    body->SetCurMenuItem(group->GetTitle());
    // Eight entries and the title make 180; with 100 visible, showing the title at the end needs
    // an offset of 80, which puts its top at 80.
    EXPECT_EQ(80, body->GetOffsetY());

    group->Expand();
    std::vector<int64_t> ids;
    for (UMenuElement* e : body->GetSingleMenuItems())
        ids.push_back(e->GetItemId());
    EXPECT_EQ((std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 50, 51, 52, 53}), ids);
    // The three entries add 60. At offset 80 the visible part ends at 180, so 60 lie below it. The
    // group's top may move up by at most 80, so the full 60 fit and the offset becomes 140.
    EXPECT_EQ(240, body->GetContentSizeY());
    EXPECT_EQ(140, body->GetOffsetY()) << "80 + min(80 above, 60 below the bottom)";
    EXPECT_EQ(20, Place(body, group)[1]);
    EXPECT_EQ(100, body->GetHeight());
    // Opening asks the panel for one rebuild, although the list, the layout and the offset have
    // all changed.
    EXPECT_EQ(1u, m_pPanel->EventsOf(UMenuMessages::REQ_REBUILD).size());

    // An entry inside the group is made current, so that closing takes the current element out of
    // the list.
    body->SetCurMenuItem(ById(body, 52));
    group->Collapse();
    ids.clear();
    for (UMenuElement* e : body->GetSingleMenuItems())
        ids.push_back(e->GetItemId());
    EXPECT_EQ((std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 50}), ids);
    // The content is 180 again. An offset of 140 would show up to 240 and leave 60 empty, so it
    // goes back to 80.
    EXPECT_EQ(80, body->GetOffsetY()) << "the 60 pixels below the group are taken back";
    EXPECT_EQ(80, Place(body, group)[1]);
    // The current element must be one that is still listed; otherwise later steps would start from
    // an entry the list no longer holds.
    EXPECT_EQ(nullptr, body->GetCurMenuItem()) << "the dropped element is no longer current";
    EXPECT_TRUE(Checks().empty());
}

// Removing more entries than follow the title stops at the end of the list.
TEST_F(ScrollableMenuBodyTest, ARemovalPastTheEndStopsThere)
{
    UElemPackagetData* package = Entries({1});
    package->Append(Nested(50, {51, 52}));
    auto* body = MakeBody(Data(package));
    auto* group = dynamic_cast<UMenuExpandItem*>(body->GetBodyItemList().back());
    ASSERT_NE(nullptr, group);
    group->Expand();
    ASSERT_EQ(4u, body->GetSingleMenuItems().size());
    // The list is 1, 50, 51, 52. wParam asks for 10 entries behind the title to go, but only two
    // follow it.
    UChildMessage removal = MenuChildRequest(UMenuMessages::REQ_REBUILD, 10, MenuLParam::AddressOf(group));
    body->HandleChildRequest(&removal);
    ASSERT_EQ(2u, body->GetSingleMenuItems().size());
    EXPECT_EQ(1, body->GetSingleMenuItems()[0]->GetItemId());
    EXPECT_EQ(group->GetTitle(), body->GetSingleMenuItems()[1]);
    // The end is reported once and the entries before it are still removed; the title itself
    // stays.
    EXPECT_EQ((std::vector<std::string>{"next_item_it!=mSingleMenuItems.end()"}), Checks());

    // Cleared so that the next check lists only the two requests below.
    m_Asserts.Clear();
    // Two requests that cannot be carried out: a null address fails the check for the item, and a
    // plain entry, which is no group, fails the check for a title.
    UChildMessage none = MenuChildRequest(UMenuMessages::REQ_REBUILD, 1, 0);
    body->HandleChildRequest(&none);
    UChildMessage plain = MenuChildRequest(UMenuMessages::REQ_REBUILD, 1, MenuLParam::AddressOf(ById(body, 1)));
    body->HandleChildRequest(&plain);
    EXPECT_EQ((std::vector<std::string>{"item", "title"}), Checks());
}

TEST_F(ScrollableMenuBodyTest, TheMouseMakesElementsCurrentAndLeavingClearsOnlyItsOwn)
{
    auto* body = MakeBody(Data(Entries({1, 2, 3})));
    // wParam 1 means the mouse has come in and lParam names the element. The body makes it current
    // and passes the request on to the panel with the same element.
    UChildMessage in = MenuChildRequest(UMenuMessages::REQ_BECOME_CURRENT, 1, MenuLParam::AddressOf(ById(body, 2)));
    body->HandleChildRequest(&in);
    EXPECT_EQ(2, CurrentId(body));
    const auto passed = m_pPanel->EventsOf(UMenuMessages::REQ_BECOME_CURRENT);
    ASSERT_EQ(1u, passed.size());
    EXPECT_EQ(MenuLParam::AddressOf(ById(body, 2)), passed[0].lParam);
    // Element 3 reports leaving while 2 is current. Taking that as a general "none" would lose the
    // right element if the messages of two neighbours cross.
    UChildMessage otherOut = MenuChildRequest(UMenuMessages::REQ_BECOME_CURRENT, 0, MenuLParam::AddressOf(ById(body, 3)));
    body->HandleChildRequest(&otherOut);
    EXPECT_EQ(2, CurrentId(body));
    UChildMessage out = MenuChildRequest(UMenuMessages::REQ_BECOME_CURRENT, 0, MenuLParam::AddressOf(ById(body, 2)));
    body->HandleChildRequest(&out);
    EXPECT_EQ(-1, CurrentId(body));
    // Still the one request from coming in; neither of the two leaving requests has reached the
    // panel.
    EXPECT_EQ(1u, m_pPanel->EventsOf(UMenuMessages::REQ_BECOME_CURRENT).size()) << "leaving is not passed on";
}

TEST_F(ScrollableMenuBodyTest, ElementRequestsStepOnAndReachEveryElement)
{
    auto* body = MakeBody(Data(Entries({1, 2, 3})));
    body->SetCurMenuItem(ById(body, 1));
    // An element asks the body to step on. The request counts only if it comes from the current
    // element, so 3 changes nothing and 1 moves on to 2.
    UChildMessage other = MenuChildRequest(0x100204C, 0, MenuLParam::AddressOf(ById(body, 3)));
    body->HandleChildRequest(&other);
    EXPECT_EQ(1, CurrentId(body)) << "only the current element steps on";
    UChildMessage disabled = MenuChildRequest(0x100204C, 0, MenuLParam::AddressOf(ById(body, 1)));
    body->HandleChildRequest(&disabled);
    EXPECT_EQ(2, CurrentId(body));

    // Counts how often an entry was handed the broadcast message.
    const auto handed = [&](int64_t id) {
        auto* entry = static_cast<MenuTestEntry*>(ById(body, id));
        return std::count(entry->m_Handed.begin(), entry->m_Handed.end(), UMenuMessages::REQ_BROADCAST);
    };
    // This request reaches the elements as a REQ_BROADCAST, but only after UpdateSubMenu(true).
    // The 77 is only a payload.
    UChildMessage update = MenuChildRequest(0x1002053, 0, 77);
    body->HandleChildRequest(&update);
    EXPECT_EQ(0, handed(1)) << "sub-menu updates are off";
    body->UpdateSubMenu(true);
    body->HandleChildRequest(&update);
    EXPECT_EQ(1, handed(1));
    UChildMessage broadcast = MenuChildRequest(UMenuMessages::REQ_BROADCAST, 0, 77);
    body->HandleChildRequest(&broadcast);
    // Two by now: one from the update that was let through and one from the direct broadcast,
    // which needs no switch.
    EXPECT_EQ(2, handed(3));

    // Published at the outer parent, the message passes the panel and the body and must reach each
    // element exactly once.
    m_pParent->PublishMessage(UMenuMessages::PUB_PARAM_CHANGED, 0, 0);
    for (int64_t id : {1, 2, 3})
        EXPECT_EQ(1, std::count(static_cast<MenuTestEntry*>(ById(body, id))->m_Handed.begin(),
                                static_cast<MenuTestEntry*>(ById(body, id))->m_Handed.end(),
                                UMenuMessages::PUB_PARAM_CHANGED));

    auto* chosen = ById(body, 3);
    // The choice arrives as mail, so it goes through HandleChildMessage() and not
    // HandleChildRequest().
    UChildMessage mail = MenuChildRequest(UMenuMessages::MAIL_OPERATED, 0, MenuLParam::AddressOf(chosen));
    body->HandleChildMessage(&mail);
    EXPECT_EQ(chosen, body->GetSelectedElem());
    // The first call after the choice answers 1 and uses it up; the second answers 0.
    EXPECT_EQ(1, body->OnJuniorMenuPage());
    EXPECT_EQ(0, body->OnJuniorMenuPage());
}

// 0x10010B6: the appointed element (by id, keeping the cursor flag or not),
// the current one, the one remembered for the menu's key, the default; with
// wParam set the cursor goes next to the result.
TEST_F(ScrollableMenuBodyTest, TheCurrentElementIsRestoredFromTheRequest)
{
    MenuResManagerStub manager;
    ScreenCursorStub screen;
    UCascadingMenuData* data = Data(Entries({1, 2, 3, 4}));
    // The key under which the manager looks up the last element of this menu.
    data->SetKey(7);
    auto* body = MakeBody(data);
    MenuResUserInfo info;
    // The message carries the address of info, which the body reads and also writes: it clears the
    // flags it has dealt with.
    UMessage reset = WidgetMessages::Make(UMenuMessages::MSG_RESET_CURRENT, 0, MenuLParam::AddressOf(&info));

    info.mAppointedItemId = 3;
    info.mAppointedPending = true;
    info.mMoveCursor = true;
    body->OnResetCurMenuItem(&reset);
    EXPECT_EQ(3, CurrentId(body));
    EXPECT_FALSE(info.mAppointedPending);
    EXPECT_FALSE(info.mMoveCursor) << "kept: both flags are cleared";

    // Element 3 is current here. The unknown id clears it instead of leaving it, and the
    // appointment counts as done, but the cursor flag stays set.
    info.mAppointedItemId = 99;
    info.mAppointedPending = true;
    info.mMoveCursor = true;
    body->OnResetCurMenuItem(&reset);
    EXPECT_EQ(-1, CurrentId(body)) << "an appointed id that is missing clears the current element";
    EXPECT_FALSE(info.mAppointedPending);
    EXPECT_TRUE(info.mMoveCursor);

    info.mMoveCursor = false;
    // Two remembered elements under different keys; only the one for key 7 belongs to this menu.
    manager.m_LastItems[7] = 2;
    manager.m_LastItems[8] = 4;
    body->OnResetCurMenuItem(&reset);
    EXPECT_EQ(2, CurrentId(body)) << "the element remembered for key 7";
    body->OnResetCurMenuItem(&reset);
    EXPECT_EQ(2, CurrentId(body)) << "the current element stays";
    // The current element and the remembered one are both removed, because either would be taken
    // before the default.
    body->SetCurMenuItem(nullptr);
    manager.m_LastItems.clear();
    body->OnResetCurMenuItem(&reset);
    EXPECT_EQ(1, CurrentId(body)) << "the default";
    EXPECT_TRUE(screen.m_Received.empty());

    // The menu's own position; the cursor's x is counted from here and its y from the element.
    manager.m_Position = UPoint(100, 50);
    body->SetCurMenuItem(ById(body, 4));
    UMessage withCursor = WidgetMessages::Make(UMenuMessages::MSG_RESET_CURRENT, 1, MenuLParam::AddressOf(&info));
    body->OnResetCurMenuItem(&withCursor);
    const UPoint& at = *ById(body, 4)->GetPosi();
    // 10 pixels to the right of the menu's right edge and 10 below the top of element 4.
    EXPECT_EQ((std::vector<int>{100 + body->GetWidth() + 10, at.GetY() + 10}), screen.LastMove());
    // A position of (-1, -1) means there is none, and it is reported as a failed check.
    manager.m_Position = UPoint(-1, -1);
    body->OnResetCurMenuItem(&withCursor);
    EXPECT_EQ((std::vector<std::string>{"x!=-1 && y!=-1"}), Checks());

    // lParam holds the id to go to, and the cursor is moved as well. Its x is counted from the
    // element's own right edge, so the missing menu position does not matter here.
    UMessage scroll = WidgetMessages::Make(UMenuMessages::MSG_SCROLL_TO_APPOINTED, 1, 2);
    body->OnScrollToMenu(&scroll);
    EXPECT_EQ(2, CurrentId(body));
    const UPoint& second = *ById(body, 2)->GetPosi();
    EXPECT_EQ((std::vector<int>{second.GetX() + ById(body, 2)->GetWidth() + 10, second.GetY() + 10}),
              screen.LastMove());
}
