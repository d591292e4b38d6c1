// The tab widget: its parts, adding and removing, activation and reports,
// keys, whole lists, handing pages back and reordering tabs by drag.

#include "UAbstractsWidgetAdapter.h"
#include "UDragDropData.h"
#include "ULeftRight.h"
#include "UPageAndTabItem.h"
#include "UPageTab.h"
#include "UTabBar.h"
#include "UTabPagePanel.h"
#include "UTabWidget.h"

#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Script = std::vector<std::string>;

// A tab that stands for a function.
class FuncTab : public UPageTab
{
public:
    FuncTab(const char* caption, int funcId) : UPageTab(caption, Orientation_North), m_nFuncId(funcId) {}
    int GetFuncId() override { return m_nFuncId; }

private:
    int m_nFuncId;
};

// Notes the pairs published when a tab was moved.
class TabMovedListener : public UObject
{
public:
    // Has to be undone in the destructor: the reorder test makes a new listener for each case, and
    // one left subscribed could be called after its life has ended.
    TabMovedListener() { SubscribeMessage(UTabBar::MSG_TAB_MOVED); }
    ~TabMovedListener() override { UnSubscribeAll(); }
    void HandleSyncMessage(UMessage* msg) override
    {
        // LParam carries the address of the published vector, so the cast relies on the sender
        // having put a vector of int32_t there. push_back stores a copy, which the test can read
        // after the handler has returned.
        if (msg->Message == UTabBar::MSG_TAB_MOVED)
            m_Pairs.push_back(*reinterpret_cast<const std::vector<int32_t>*>(msg->LParam));
    }
    std::vector<std::vector<int32_t>> m_Pairs;
};

class TabWidgetAdapter : public UAbstractsWidgetAdapter
{
public:
    void NotifyFreeWidget() override { ++m_nNotified; }
    int m_nNotified = 0;
};

class TabWidgetTest : public PagesTest
{
protected:
    // The test that asks for a widget also deletes it, and the pages and tabs still in it go
    // along. The orientation is set here, before pages are added, because AddPages picks the kind
    // of tab by it.
    UTabWidget* MakeWidget(OrientationMode mode = Orientation_North, short width = 400)
    {
        auto* widget = new UTabWidget(m_pParent, 7, 0, 0, width, 300, &m_Factory);
        widget->InitTabWidget();
        widget->SetOrientationMode(mode);
        widget->SetTabPagePanelPosi(0, 40);
        widget->Show();
        return widget;
    }
    // Pages A, B, ... with tabs 50 wide.
    std::vector<HookPage*> AddPages(UTabWidget* widget, int count, int firstId = 300)
    {
        // Page i gets the letter 'A' + i and the id firstId + i, so a count of 3 gives A, B, C
        // with the ids 300, 301, 302. Index -1 appends, so the returned vector matches the
        // widget's order until a test removes or moves something.
        std::vector<HookPage*> pages;
        for (int i = 0; i < count; ++i)
        {
            const std::string name(1, static_cast<char>('A' + i));
            pages.push_back(Page(name, firstId + i));
            UPageTab* tab = widget->GetOrientationMode() == Orientation_North ? RowTab(50, name.c_str())
                                                                                : new UPageTab(name.c_str(), Orientation_West);
            widget->AddPage(pages.back(), tab, -1);
        }
        return pages;
    }
    // Looks up the present position without a range check; after a removal or a move the same
    // index can name another tab.
    static UPageTab* TabAt(UTabWidget* widget, int i) { return widget->GetTabBar()->GetTabs()[static_cast<size_t>(i)]; }
    // The reports among the parent's events.
    Script Reports()
    {
        // Take hands over the events recorded so far and starts afresh, so those filtered out here
        // are lost too.
        Script all = Take(), out;
        for (const std::string& s : all)
        {
            if (s == "R 0x1002016" || s == "M 0x100208A")
                out.push_back(s);
        }
        return out;
    }
    static void Click(UPageTab* tab) { tab->OnClick(); }
};
} // namespace

TEST_F(TabWidgetTest, PartsAndFirstActivation)
{
    for (const bool byDefault : {true, false})
    {
        SCOPED_TRACE(byDefault ? "default activation" : "default activation cleared");
        UTabWidget* widget = MakeWidget();
        ASSERT_NE(widget->GetTabBar(), nullptr);
        ASSERT_NE(widget->GetTabPagePanel(), nullptr);
        EXPECT_EQ(widget->GetTabPagePanel()->GetActivePageIndex(), -1);
        // Set before the pages are added, because the choice is made while adding: with the
        // default on, the first page put into the empty widget becomes active.
        widget->SetDefaultfActive(byDefault);
        Take();
        Hooks();
        const auto pages = AddPages(widget, 3);
        EXPECT_EQ(widget->GetPageCount(), 3);
        EXPECT_EQ(pages[0]->GetCtrlFactory(), &m_Factory);
        EXPECT_EQ(pages[1]->Parent(), widget->GetTabPagePanel());
        EXPECT_FALSE(pages[2]->IsVisible()) << "later pages are added hidden";
        if (byDefault)
        {
            EXPECT_EQ(widget->GetActivePage(), pages[0]);
            EXPECT_TRUE(pages[0]->IsVisible());
            EXPECT_TRUE(TabAt(widget, 0)->IsActive());
            // The order matters: BeforeActive comes ahead of the change of state, construction
            // happens on a page already active, and Appear comes last, when the content has been
            // built. B and C add no calls of their own.
            EXPECT_EQ(Hooks(), (Script{"A BeforeActive", "A SetActive(true)", "A Construct", "A SetConstructed",
                                       "A Appear"}));
            EXPECT_EQ(Reports(), Script{"R 0x1002016"});
        }
        else
        {
            EXPECT_EQ(widget->GetActivePage(), nullptr);
            EXPECT_EQ(widget->GetActivePageTab(), nullptr);
            EXPECT_TRUE(Hooks().empty());
            EXPECT_TRUE(widget->SetActivePage(pages[1]));
            EXPECT_EQ(widget->GetActivePage(), pages[1]);
            EXPECT_EQ(widget->GetActivePageTab(), TabAt(widget, 1));
            EXPECT_TRUE(Reports().empty()) << "an owner's activation tells nobody";
        }
        EXPECT_EQ(widget->GetPageById(301), pages[1]);
        EXPECT_EQ(widget->GetPageById(999), nullptr);
        delete widget;
    }
}

TEST_F(TabWidgetTest, ClicksReportAndTheActiveTabSendsNothing)
{
    UTabWidget* widget = MakeWidget();
    const auto pages = AddPages(widget, 3);
    Take();
    Hooks();
    Click(TabAt(widget, 0));
    EXPECT_EQ(Take(), Script{"R 0x1002007"}) << "the active tab: no activation report";
    EXPECT_TRUE(Hooks().empty());
    Click(TabAt(widget, 2));
    EXPECT_EQ(widget->GetActivePage(), pages[2]);
    // The switch is reported before the click is, so an owner that handles the click report
    // already finds C active.
    EXPECT_EQ(Take(), (Script{"R 0x1002016", "R 0x1002007"}));
    const Script hooks = Hooks();
    EXPECT_EQ(hooks.front(), "A Disappear");
    EXPECT_EQ(hooks.back(), "C OnClicked") << "the clicked page hears of it last";
    delete widget;
}

TEST_F(TabWidgetTest, ARefusingPageKeepsItsPlace)
{
    UTabWidget* widget = MakeWidget();
    const auto pages = AddPages(widget, 2);
    // The refusal sits on A, the page that would be left, and not on the one asked for. It must
    // leave A active and tell the caller by false.
    pages[0]->m_bRefuse = true;
    Take();
    EXPECT_FALSE(widget->SetActivePage(pages[1]));
    EXPECT_EQ(widget->GetActivePage(), pages[0]);
    EXPECT_FALSE(widget->SetActivePageByIndex(5));
    EXPECT_FALSE(widget->SetActivePage(static_cast<UAbstractPage*>(nullptr)));
    HookPage stranger(0, "X", nullptr);
    EXPECT_FALSE(widget->SetActivePage(&stranger));
    EXPECT_TRUE(Reports().empty());
    delete widget;
}

TEST_F(TabWidgetTest, KeysMoveWithoutWrapping)
{
    struct
    {
        const char* name;
        OrientationMode mode;
        std::vector<int> disabled;
        int from;
        unsigned key;
        int to;
    } const cases[] = {
        {"right", Orientation_North, {}, 0, 153, 1},
        {"right skips disabled tabs", Orientation_North, {1, 2}, 0, 153, 3},
        {"right on the last tab", Orientation_North, {}, 3, 153, 3},
        {"right with every later tab disabled", Orientation_North, {2, 3}, 1, 153, 1},
        {"left", Orientation_North, {}, 3, 147, 2},
        {"left on the first tab", Orientation_North, {}, 0, 147, 0},
        {"down in a column", Orientation_West, {1}, 0, 145, 2},
        {"up in a column", Orientation_West, {}, 2, 144, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTabWidget* widget = MakeWidget(c.mode);
        const auto pages = AddPages(widget, 4);
        for (int i : c.disabled)
            widget->SetPageEnable(pages[static_cast<size_t>(i)], false);
        widget->SetActivePage(pages[static_cast<size_t>(c.from)]);
        // The key is pressed on the parent and has to reach the focused tab, so without focus here
        // the rest of the case would prove nothing.
        ASSERT_TRUE(TabAt(widget, c.from)->RequestFocus());
        Take();
        Press(m_pParent, c.key);
        EXPECT_EQ(widget->GetActivePage(), pages[static_cast<size_t>(c.to)]);
        // Focus goes along with the activation, so a further key press starts from the new tab.
        // Unlike a switch made with SetActivePage, this one is reported to the parent.
        if (c.to != c.from)
        {
            EXPECT_TRUE(TabAt(widget, c.to)->IsFocusActive());
            EXPECT_EQ(Reports(), Script{"R 0x1002016"});
        }
        delete widget;
    }
}

TEST_F(TabWidgetTest, DisablingTheActiveTabWrapsToTheNextEnabled)
{
    struct
    {
        const char* name;
        std::vector<int> disabled;
        // Both are positions in a row of four. The search starts behind the disabled tab and goes
        // round: with 0 and 1 already disabled, switching off 3 passes both of them and ends at 2.
        int active, nowActive;
        Script reports;
    } const cases[] = {
        {"the next one", {}, 1, 2, {"R 0x1002016"}},
        {"wrapping to the first", {}, 3, 0, {"R 0x1002016"}},
        {"past disabled tabs", {0, 1}, 3, 2, {"R 0x1002016"}},
        {"every other tab disabled: stays", {0, 2, 3}, 1, 1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTabWidget* widget = MakeWidget();
        const auto pages = AddPages(widget, 4);
        // A is active by default at this point, so disabling tab 0 already moves the activation
        // on. SetActivePage then puts it where the case wants it, and Take drops the reports of
        // this preparation.
        for (int i : c.disabled)
            widget->SetPageEnable(pages[static_cast<size_t>(i)], false);
        widget->SetActivePage(pages[static_cast<size_t>(c.active)]);
        Take();
        // With no other enabled tab the page stays active although its own tab is now disabled,
        // and no report goes out.
        widget->SetPageEnable(pages[static_cast<size_t>(c.active)], false);
        EXPECT_TRUE(TabAt(widget, c.active)->IsDisabled());
        EXPECT_EQ(widget->GetActivePage(), pages[static_cast<size_t>(c.nowActive)]);
        EXPECT_EQ(Reports(), c.reports);
        delete widget;
    }
}

TEST_F(TabWidgetTest, RemovingPages)
{
    struct
    {
        const char* name;
        int count, active, removed;
        // Positions refer to the row before the removal. In the last case B is active at position
        // 1; without A the row is B, C and position 1 holds C, so page 2 is expected, with no
        // report.
        int nowActive; // -1: none
        Script reports;
    } const cases[] = {
        {"the active last tab: the first follows", 3, 2, 2, 0, {"R 0x1002016"}},
        {"the active middle tab: the next follows", 3, 1, 1, 2, {"R 0x1002016"}},
        {"the only tab: nothing is active", 1, 0, 0, -1, {}},
        {"a later tab: the active one stays", 3, 0, 2, 0, {}},
        {"an earlier tab: the active position stays", 3, 1, 0, 2, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTabWidget* widget = MakeWidget();
        const auto pages = AddPages(widget, c.count);
        widget->SetActivePage(pages[static_cast<size_t>(c.active)]);
        Take();
        widget->RemovePage(pages[static_cast<size_t>(c.removed)]);
        EXPECT_EQ(widget->GetPageCount(), c.count - 1);
        EXPECT_EQ(widget->GetTabBar()->GetPageCount(), c.count - 1);
        EXPECT_EQ(static_cast<int>(widget->GetTabPagePanel()->GetPageList().size()), c.count - 1);
        UAbstractPage* expected = c.nowActive < 0 ? nullptr : pages[static_cast<size_t>(c.nowActive)];
        EXPECT_EQ(widget->GetActivePage(), expected);
        // Exactly the active page is active and shown, and its tab alone.
        for (int i = 0; i < widget->GetPageCount(); ++i)
        {
            // Read from the panel's present list, because the vector from AddPages still holds the
            // removed page's pointer and its positions no longer match those of the tabs.
            UAbstractPage* page = widget->GetTabPagePanel()->GetPageList()[static_cast<size_t>(i)];
            EXPECT_EQ(page->IsActive(), page == expected) << i;
            EXPECT_EQ(page->IsVisible(), page == expected) << i;
            EXPECT_EQ(TabAt(widget, i)->IsActive(), page == expected) << i;
        }
        EXPECT_EQ(Reports(), c.reports);
        delete widget;
    }
}

TEST_F(TabWidgetTest, HiddenBarStillSwitchesPages)
{
    UTabWidget* widget = MakeWidget();
    const auto pages = AddPages(widget, 3);
    // Set after the pages are in, so it has to reach tabs that already exist. The bar also loses
    // its permission to be visible until the style is set back.
    widget->SetMultiTabDisplayStyle(MultiTab_HideBar);
    EXPECT_FALSE(widget->GetTabBar()->IsVisible());
    EXPECT_FALSE(widget->GetTabBar()->GetCanBeVisible());
    EXPECT_EQ(TabAt(widget, 1)->GetMultiTabDisplayStyle(), MultiTab_HideBar);
    EXPECT_TRUE(widget->SetActivePage(pages[2]));
    EXPECT_EQ(widget->GetActivePage(), pages[2]);
    EXPECT_TRUE(pages[2]->IsVisible());
    widget->SetMultiTabDisplayStyle(MultiTab_Normal);
    EXPECT_TRUE(widget->GetTabBar()->IsVisible());
    delete widget;
}

TEST_F(TabWidgetTest, MendedAddsReportAndAddNothing)
{
    UTabWidget* widget = MakeWidget();
    const auto pages = AddPages(widget, 2);
    // Held in unique_ptrs because a rejected add must not take ownership: the widget neither
    // parents nor frees them, and the test cleans up.
    std::unique_ptr<HookPage> late(Page("Z"));
    std::unique_ptr<UPageTab> lateTab(RowTab(40));
    ScopedAssertRecorder asserts;
    // With two pages the possible insert positions are 0, 1 and 2. Index 5 is reported and the add
    // is dropped, not moved to the end.
    widget->AddPage(late.get(), lateTab.get(), 5);
    EXPECT_EQ(ReportsOf(asserts, "index <= size").size(), 1u);
    widget->AddPage(late.get(), nullptr, 0);
    EXPECT_EQ(ReportsOf(asserts, "tab").size(), 1u);
    std::unique_ptr<UPageTab> second(RowTab(40));
    // A is already in the list, so its lookup gives 0 and the condition check_index < 0 fails. The
    // new tab is not taken over; second still owns it.
    widget->AddPage(pages[0], second.get(), -1);
    EXPECT_EQ(ReportsOf(asserts, "check_index < 0").size(), 1u);
    EXPECT_EQ(widget->GetPageCount(), 2);
    EXPECT_EQ(widget->GetTabBar()->GetPageCount(), 2);
    EXPECT_EQ(widget->GetTabPagePanel()->GetPageList().size(), 2u);
    EXPECT_EQ(late->Parent(), nullptr);
    EXPECT_EQ(lateTab->Parent(), nullptr);
    // The list, the panel and the bar still agree: removing frees the right
    // tab, and the widget goes without a double free.
    widget->RemovePage(pages[1]);
    EXPECT_EQ(widget->GetTabBar()->GetTabs().size(), 1u);
    EXPECT_EQ(widget->GetTabBar()->GetTabs()[0]->GetCaption(), std::string("A"));
    // A page put before the active one leaves the same page active.
    HookPage* front = Page("F");
    // After the removal of B the row is just A. Inserting F at 0 pushes A to position 1, and the
    // active position has to move with it, or F would pass for the active page.
    widget->AddPage(front, RowTab(40), 0);
    EXPECT_EQ(widget->GetActivePage(), pages[0]);
    EXPECT_EQ(widget->GetActivePageTab()->GetCaption(), std::string("A"));
    delete widget;
}

TEST_F(TabWidgetTest, FastGenerateTakesAWholeList)
{
    UTabWidget* widget = MakeWidget();
    HookPage* a = Page("A", 1);
    HookPage* b = Page("B", 2);
    UPageTab* ta = RowTab(60, "A");
    UPageTab* tb = RowTab(60, "B");
    std::vector<UPageAndTabItem> items{UPageAndTabItem(ta, a), UPageAndTabItem(tb, b, UString("Bee"))};
    // A separate object that equals items[1], as its tab, page and caption are the same. Without
    // the caption the two would differ.
    UPageAndTabItem active(tb, b, UString("Bee"));
    Take();
    widget->FastGenerate(items, active);
    EXPECT_EQ(widget->GetPageCount(), 2);
    EXPECT_EQ(widget->GetActivePage(), b);
    EXPECT_EQ(ta->Parent(), widget->GetTabBar()->GetTabContainer());
    EXPECT_EQ(a->GetWidth(), widget->GetTabPagePanel()->GetWidth());
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(*widget->GetPageAndTabList() == items);
    EXPECT_TRUE(Reports().empty());
    delete widget;

    // An active item that is not in the list activates nothing.
    UTabWidget* other = MakeWidget();
    HookPage* c = Page("C");
    std::vector<UPageAndTabItem> list{UPageAndTabItem(RowTab(60), c)};
    HookPage stranger(0, "X", nullptr);
    // This item names a page that is not in the list. The mismatch is reported, yet the list
    // itself is taken: one page in, none active.
    UPageAndTabItem missing(UString("X"), &stranger);
    ScopedAssertRecorder asserts;
    other->FastGenerate(list, missing);
    EXPECT_EQ(ReportsOf(asserts, "active_page_index >= 0").size(), 1u);
    EXPECT_EQ(other->GetActivePage(), nullptr);
    EXPECT_EQ(other->GetPageCount(), 1);
    // Once everything is handed back, a new list is taken.
    std::vector<UPageAndTabItem> again{UPageAndTabItem(RowTab(60), Page("D"))};
    asserts.Clear();
    // Empties the widget, which FastGenerate demands, and gives ownership back. C and its tab are
    // therefore deleted by hand below; the widget no longer frees them.
    other->RecoverAllPage();
    delete c;
    delete list[0].GetTab();
    other->FastGenerate(again, again[0]);
    EXPECT_TRUE(ReportsOf(asserts, "0 == (int)m_PageAndTabList.size()").empty());
    EXPECT_EQ(other->GetActivePage(), again[0].GetPage());
    delete other;
}

TEST_F(TabWidgetTest, RecoveredPagesComeBackWhole)
{
    UTabWidget* widget = MakeWidget();
    const auto pages = AddPages(widget, 3);
    // A copy and not a reference: RecoverAllPage empties the bar's own list, and without these
    // pointers the tabs could neither be checked nor given back.
    std::vector<UPageTab*> tabs = widget->GetTabBar()->GetTabs();
    widget->SetActivePage(pages[1]);
    Hooks();
    widget->RecoverAllPage();
    EXPECT_EQ(widget->GetPageCount(), 0);
    EXPECT_EQ(widget->GetActivePage(), nullptr);
    EXPECT_EQ(widget->GetActivePageTab(), nullptr);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pages[i]->Parent(), nullptr);
        EXPECT_EQ(tabs[i]->Parent(), nullptr);
        EXPECT_FALSE(pages[i]->IsActive());
        EXPECT_FALSE(tabs[i]->IsActive());
        EXPECT_FALSE(pages[i]->IsVisible());
    }
    // The owner gives them back, in another order.
    for (size_t i : {2u, 0u, 1u})
        widget->AddPage(pages[i], tabs[i], -1);
    EXPECT_EQ(widget->GetPageCount(), 3);
    // C goes into the empty widget first and so becomes active by default. It had never been
    // active, which makes this its one construction; B was constructed before the recovery and
    // must not be again.
    EXPECT_EQ(widget->GetActivePage(), pages[2]);
    EXPECT_EQ(pages[2]->m_nConstructs, 1) << "constructed on its first activation only";
    widget->SetActivePage(pages[1]);
    EXPECT_EQ(pages[1]->m_nConstructs, 1);
    delete widget;
}

TEST_F(TabWidgetTest, DroppingATabReordersTheRow)
{
    struct
    {
        const char* name;
        int src, dst;
        bool leftHalf;
        // The row after the drop. Taking A out of A, B, C, D and putting it behind C gives B, C,
        // A, D; putting D before B gives A, D, B, C.
        std::vector<std::string> order;
    } const cases[] = {
        {"on the right half: after the target", 0, 2, false, {"B", "C", "A", "D"}},
        {"on the left half: before the target", 3, 1, true, {"A", "D", "B", "C"}},
        {"to the front", 2, 0, true, {"C", "A", "B", "D"}},
        {"to the end", 1, 3, false, {"A", "C", "D", "B"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TabMovedListener listener;
        UTabWidget* widget = MakeWidget(Orientation_North, 500);
        widget->GetTabBar()->SetCanBeSwapByGesture(true);
        std::vector<HookPage*> pages;
        for (int i = 0; i < 4; ++i)
        {
            const std::string name(1, static_cast<char>('A' + i));
            pages.push_back(Page(name));
            widget->AddPage(pages.back(), new FuncTab(name.c_str(), 10 + i), -1);
        }
        EXPECT_TRUE(TabAt(widget, 3)->GetAcceptDrops());
        // B is active in each case, whether it is dragged itself, as in the last one, or others
        // pass it, so the active position must follow the page.
        widget->SetActivePage(pages[1]);
        UPageTab* src = TabAt(widget, c.src);
        UPageTab* dst = TabAt(widget, c.dst);
        UDragDropData data(UString(UTabBar::kDragType), src);
        data.SetDesObj(dst);
        const URect& r = dst->GetBoundRect();
        // One pixel in from the left or the right edge decides which half is hit, without the case
        // having to know how wide the tab is.
        const UPoint point(static_cast<short>(c.leftHalf ? r.Left() + 1 : r.Right() - 1),
                           static_cast<short>(r.Top() + 1));
        UDragDropDataAndPosi drop{&data, point};
        Take();
        // The drop enters as a request from the target tab, and the answer is the call's result.
        // data and drop live on the stack, so the bar must be done with them by then.
        const long long result = dst->RequestToParent(0x10020C9, reinterpret_cast<long long>(&drop));
        EXPECT_EQ(result, DROP_COPY);
        std::vector<std::string> order;
        for (const UPageAndTabItem& item : *widget->GetPageAndTabList())
            order.push_back(item.GetTab()->GetCaption());
        EXPECT_EQ(order, c.order);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(widget->GetTabPagePanel()->GetPageList()[static_cast<size_t>(i)]->Parent(),
                      widget->GetTabPagePanel());
            EXPECT_STREQ(TabAt(widget, i)->GetCaption(), order[static_cast<size_t>(i)].c_str());
        }
        EXPECT_EQ(widget->GetActivePage(), pages[1]) << "the same page stays active";
        EXPECT_EQ(widget->GetActivePageTab()->GetCaption(), std::string("B"));
        ASSERT_EQ(listener.m_Pairs.size(), 1u);
        const int moved = 10 + c.src;
        const int position = static_cast<int>(std::find(order.begin(), order.end(), std::string(1, 'A' + c.src)) -
                                              order.begin());
        // The published pair holds the id of the tab now to the left, then that of the moved tab.
        // A behind C gives 12, 10; C moved to the front has no left neighbour and gives -10, 12.
        const int before = position == 0 ? -10 : 10 + (order[static_cast<size_t>(position - 1)][0] - 'A');
        EXPECT_EQ(listener.m_Pairs[0], (std::vector<int32_t>{before, moved}));
        delete widget;
    }
}

TEST_F(TabWidgetTest, DropsThatAreNotMovesChangeNothing)
{
    TabMovedListener listener;
    UTabWidget* widget = MakeWidget();
    AddPages(widget, 3);
    UPageTab* a = TabAt(widget, 0);
    UWidget stranger(nullptr, 0, 0, 0, 10, 10);
    struct
    {
        const char* name;
        UGraphObject* src;
        UGraphObject* dst;
    } const cases[] = {
        {"a tab on itself", a, a},
        {"a stranger on a tab", &stranger, a},
        {"a tab on a stranger", a, &stranger},
    };
    for (const auto& c : cases)
    {
        UDragDropData data(UString(UTabBar::kDragType), c.src);
        data.SetDesObj(c.dst);
        // The drag type is the same in each case, so the refusal has to come from the two ends.
        // The bar must check both before it treats them as tabs, since the stranger is a plain
        // UWidget.
        EXPECT_EQ(widget->GetTabBar()->DragDrops(&data, UPoint(0, 0)), DROP_IGNORED) << c.name;
    }
    EXPECT_EQ(TabAt(widget, 0), a);
    EXPECT_TRUE(listener.m_Pairs.empty());
    delete widget;
}

TEST_F(TabWidgetTest, EditModeAdapterAndTabKeys)
{
    // Declared ahead of the widget and kept on the stack: it is notified when the widget is
    // deleted, so it has to live longer.
    TabWidgetAdapter adapter;
    UTabWidget* widget = MakeWidget();
    widget->SetWidgetAdapter(&adapter);
    AddPages(widget, 2);
    // An argument of 1 enters the edit mode and 0 leaves it. The bar and its tabs are disabled
    // meanwhile, and leaving must enable the tabs again.
    UMessage edit = WidgetMessages::Make(UWidget::MSG_LAYOUT_EDIT, 1, 0);
    widget->HandleSyncMessage(&edit);
    EXPECT_TRUE(widget->GetTabBar()->IsDisabled());
    EXPECT_TRUE(TabAt(widget, 1)->IsDisabled());
    UMessage done = WidgetMessages::Make(UWidget::MSG_LAYOUT_EDIT, 0, 0);
    widget->HandleSyncMessage(&done);
    EXPECT_FALSE(TabAt(widget, 1)->IsDisabled());
    // The parent is set to answer 42, while the message starts with 0 as its result. Finding 42
    // there shows that the parent's answer was written back.
    m_pParent->m_Answers[0x100201D] = 42;
    UChildMessage tab{0, 0x100201D, 3, 5, 0};
    widget->OnReqTab(&tab);
    EXPECT_EQ(tab.Result, 42) << "Tab goes to the parent unchanged";
    EXPECT_EQ(m_pParent->EventsOf(0x100201D).back().wParam, 3);
    delete widget;
    EXPECT_EQ(adapter.m_nNotified, 1);
}

TEST_F(TabWidgetTest, ItemsCompareByAllThreeFields)
{
    // Page and tab are stack objects, so the items may just point at them; an item that freed them
    // on destruction would break this test.
    HookPage page(0, "P", nullptr);
    UPageTab tab("T", Orientation_North);
    const UPageAndTabItem plain(&tab, &page);
    EXPECT_EQ(plain.GetTab(), &tab);
    EXPECT_EQ(plain.GetPage(), &page);
    EXPECT_TRUE(plain.GetCaption().IsEmpty());
    UPageAndTabItem copy(plain);
    EXPECT_TRUE(copy == plain);
    EXPECT_FALSE(UPageAndTabItem(&tab, &page, UString("x")) == plain);
    EXPECT_FALSE(UPageAndTabItem(UString(""), &page) == plain) << "no tab";
    copy = UPageAndTabItem();
    EXPECT_EQ(copy.GetPage(), nullptr);
}

TEST_F(TabWidgetTest, ALongPressStartsADragOnlyWhereTabsMaySwap)
{
    UTabWidget* widget = MakeWidget();
    AddPages(widget, 2);
    UPageTab* tab = TabAt(widget, 1);
    Take();
    // The long press is raised as the tab's request, with the tab itself as argument. Swapping has
    // not been switched on yet, so the bar lets it through to the parent.
    tab->RequestToParent(0x1002099, reinterpret_cast<long long>(tab));
    EXPECT_EQ(Take(), Script{"R 0x1002099"}) << "without swapping the press goes on";
    widget->GetTabBar()->SetCanBeSwapByGesture(true);
    ScopedAssertRecorder asserts;
    tab->RequestToParent(0x1002099, reinterpret_cast<long long>(tab));
    EXPECT_TRUE(Take().empty()) << "the bar takes it";
    // This process has no touch screen to drag on: the shadow is reported
    // and freed at once (the leak check sees it).
    EXPECT_EQ(ReportsOf(asserts, "NULL != layer").size(), 1u);
    delete widget;
}
