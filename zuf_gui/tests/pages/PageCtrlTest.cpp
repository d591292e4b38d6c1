// The page control: its page list, activation and the page life cycle, the
// reports to its parent, keys, the add button and the page classes.

#include "UAbstractPresetPage.h"
#include "UAutoSizeArea.h"
#include "UButton.h"
#include "UGuiLogger.h"
#include "UID.h"
#include "ULeftRight.h"
#include "UPageAndTab.h"
#include "UPageCtrl.h"
#include "UPageTab.h"
#include "UTouchPadAbstractPage.h"
#include "UUIBuilder.h"

#include "GuiLoggerTestAccess.h"
#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Script = std::vector<std::string>;

// The tests watch the control from two sides: Hooks() gives the calls its pages noted and Take()
// the reports its parent got, "R" for a request and "M" for mail. Both hand over what has gathered
// since the last call and empty it, so a bare call clears the record before the step under test.
// Take() also delivers waiting mail.
class PageCtrlTest : public PagesTest
{
protected:
    // The control is placed at (10, 20) and is shown at once. The caller deletes it, and the pages
    // it was given go with it.
    UPageCtrl* MakeCtrl(OrientationMode mode = Orientation_North, short width = 400, bool addButton = false)
    {
        auto* ctrl = new UPageCtrl(m_pParent, 5, 10, 20, width, 200, &m_Factory, mode, addButton);
        ctrl->Show();
        return ctrl;
    }
    // Pages named A, B, ... with row tabs 50 wide (column tabs for the
    // other orientations).
    std::vector<HookPage*> AddPages(UPageCtrl* ctrl, int count)
    {
        std::vector<HookPage*> pages;
        for (int i = 0; i < count; ++i)
        {
            const std::string name(1, static_cast<char>('A' + i));
            // The ids start at 200, so page B can also be reached by the id 201.
            pages.push_back(Page(name, 200 + i));
            // The tab must be made for the orientation of its control. The width of 50 holds for
            // rows; a column tab keeps its own size.
            UPageTab* tab = ctrl->GetOrientationMode() == Orientation_North
                                ? RowTab(50, name.c_str())
                                : new UPageTab(name.c_str(), ctrl->GetOrientationMode());
            ctrl->AddPage(pages.back(), tab, -1);
        }
        return pages;
    }
    // A page added to a control has the pair as its parent. The cast is unchecked, so the page
    // must have been added first.
    static UPageTab* TabOf(UAbstractPage* page) { return static_cast<UPageAndTab*>(page->Parent())->GetTab(); }
};

// The log of one activation, as the pages note it.
Script PageCtrlSwitch(const char* from, const char* to, bool firstTime)
{
    // The old page hears Disappear first, but its SetActive(false) comes after the new page has
    // been activated and, where needed, constructed. During that time both pages count as active.
    Script s{std::string(from) + " Disappear", std::string(to) + " BeforeActive", std::string(to) + " SetActive(true)"};
    if (firstTime)
    {
        s.push_back(std::string(to) + " Construct");
        s.push_back(std::string(to) + " SetConstructed");
    }
    s.push_back(std::string(from) + " SetActive(false)");
    s.push_back(std::string(to) + " Appear");
    return s;
}

// A builder that notes the names it is asked to build.
class PageCtrlBuilder : public UUIBuilder
{
public:
    bool DispatchByName(const char* name) override
    {
        // The name is kept before the call reports success, so a test can see which pages asked to
        // be built and how often.
        m_Names.push_back(name);
        return true;
    }
    void BindBuddy(UGraphObject*) override {}
    std::vector<std::string> m_Names;
};
} // namespace

// The first page added is activated by the control itself unless the default is cleared. That
// activation is reported to the parent; one asked for by the owner is not.
TEST_F(PageCtrlTest, TheFirstPageIsActivatedByDefault)
{
    for (const bool byDefault : {true, false})
    {
        SCOPED_TRACE(byDefault ? "default activation" : "default activation cleared");
        UPageCtrl* ctrl = MakeCtrl();
        // Has to come before the first AddPage, because adding is what activates the page.
        ctrl->SetDefaultfActive(byDefault);
        Take();
        Hooks();
        HookPage* a = Page("A");
        ctrl->AddPage(a, RowTab(50), -1);
        HookPage* b = Page("B");
        ctrl->AddPage(b, RowTab(50), -1);
        EXPECT_EQ(ctrl->GetPageCount(), 2);
        // The page gets the control's factory when it is added, before a construction could need
        // it.
        EXPECT_EQ(a->GetCtrlFactory(), &m_Factory);
        EXPECT_FALSE(b->IsActive());
        EXPECT_FALSE(b->GetCanBeVisible()) << "later pages are added hidden";
        if (byDefault)
        {
            // The same order as in a switch, without the two calls to an old page: there is none
            // yet.
            EXPECT_EQ(Hooks(), (Script{"A BeforeActive", "A SetActive(true)", "A Construct", "A SetConstructed",
                                       "A Appear"}));
            EXPECT_EQ(ctrl->GetActivePage(), a);
            EXPECT_TRUE(a->IsVisible());
            EXPECT_TRUE(TabOf(a)->IsActive());
            EXPECT_EQ(Take(), Script{"R 0x1002016"});
        }
        else
        {
            EXPECT_TRUE(Hooks().empty());
            EXPECT_EQ(ctrl->GetActivePage(), nullptr);
            EXPECT_FALSE(a->IsVisible());
            EXPECT_TRUE(Take().empty());
            // The return value tells that the activation changed. Page A, though first in the
            // list, was never activated.
            EXPECT_TRUE(ctrl->SetActivePage(b));
            EXPECT_EQ(ctrl->GetActivePage(), b);
            EXPECT_TRUE(Take().empty()) << "an owner's activation tells nobody";
        }
        delete ctrl;
    }
}

// Adding a whole list activates its first page, even with the default cleared, and reports this
// once.
TEST_F(PageCtrlTest, SeveralPagesAtOnceActivateTheFirstEvenWithoutDefault)
{
    UPageCtrl* ctrl = MakeCtrl();
    ctrl->SetDefaultfActive(false);
    Take();
    HookPage* pages[] = {Page("A"), Page("B"), Page("C")};
    // The gap in the middle shows that captions and pages are paired by their index: the third
    // page keeps "Third" and does not move up to "Second".
    UAbstractPage* list[] = {pages[0], nullptr, pages[2]};
    const char* captions[] = {"First", "Second", "Third"};
    ctrl->AddPage(captions, list, 3);
    ASSERT_EQ(ctrl->GetPageCount(), 2) << "an entry without page is skipped";
    EXPECT_EQ(ctrl->GetActivePage(), pages[0]);
    EXPECT_STREQ(TabOf(pages[2])->GetCaption(), "Third");
    EXPECT_EQ(pages[2]->GetBorderStyle(), 1);
    EXPECT_EQ(pages[2]->GetBorderThickness(), 1);
    EXPECT_EQ(Take(), Script{"R 0x1002016"});
    // This page was never handed to the control, so the test deletes it itself. The other two
    // belong to the control.
    delete pages[1];
    delete ctrl;
}

// Sub-pages gather at the end of the list, and the default index lies in front of them. In the
// fourth case S follows A, T goes before S, and B goes before both: A, AS, ATS, ABTS. So the
// default index is the page count less the sub-pages, here 3 - 2 = 1.
TEST_F(PageCtrlTest, InsertionIndexesAndSubPages)
{
    struct
    {
        const char* name;
        std::vector<std::pair<char, int>> adds; // page, index; index 99: a sub-page
        std::string order;
    } const cases[] = {
        {"appending", {{'A', -1}, {'B', -1}, {'C', -1}}, "ABC"},
        {"an index inserts there", {{'A', -1}, {'B', -1}, {'C', 1}}, "ACB"},
        {"at the front", {{'A', -1}, {'B', 0}}, "BA"},
        {"-1 goes before two sub-pages", {{'A', -1}, {'S', 99}, {'T', 99}, {'B', -1}}, "ABTS"},
        {"a sub-page goes at the default index", {{'A', -1}, {'S', 99}, {'T', 99}}, "ATS"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UPageCtrl* ctrl = MakeCtrl();
        for (const auto& [name, index] : c.adds)
        {
            HookPage* page = Page(std::string(1, name));
            page->SetPageName(std::string(1, name).c_str());
            // 99 is a mark of this table and is not passed on as an index.
            if (index == 99)
                ctrl->AddPageSub(page, RowTab(40));
            else
                ctrl->AddPage(page, RowTab(40), index);
        }
        std::string order;
        for (UPageAndTab* pair : *ctrl->GetPageAndTabList())
            order += pair->GetPage()->GetPageName();
        EXPECT_EQ(order, c.order);
        delete ctrl;
    }
}

TEST_F(PageCtrlTest, AnIndexBeyondTheListIsReportedAndAppends)
{
    UPageCtrl* ctrl = MakeCtrl();
    AddPages(ctrl, 2);
    HookPage* late = Page("Z");
    // This page and the tab below are refused by the control, so the test keeps them. The page for
    // the large index is a plain pointer because the control takes it.
    std::unique_ptr<HookPage> untabbed(Page("N"));
    std::unique_ptr<UPageTab> unpaged(RowTab(40));
    ScopedAssertRecorder asserts;
    // With two pages the largest index that inserts is 2. The page is not lost: it goes to the
    // end, as with -1.
    ctrl->AddPage(late, RowTab(40), 7);
    EXPECT_EQ(ReportsOf(asserts, "index <= count"), std::vector<std::string>{"index <= count"});
    ASSERT_EQ(ctrl->GetPageCount(), 3);
    EXPECT_EQ(ctrl->GetPageAndTabList()->back()->GetPage(), late);
    asserts.Clear();
    ctrl->AddPage(untabbed.get(), nullptr, -1);
    EXPECT_EQ(ReportsOf(asserts, "tab"), std::vector<std::string>{"tab"});
    EXPECT_EQ(ctrl->GetPageCount(), 3) << "a page without tab is not added";
    // A null page leaves the list alone too, and the tab stays with the test.
    ctrl->AddPage(nullptr, unpaged.get(), -1);
    EXPECT_EQ(ctrl->GetPageCount(), 3);
    delete ctrl;
}

TEST_F(PageCtrlTest, HooksRunInOrderAndConstructOnce)
{
    UPageCtrl* ctrl = MakeCtrl();
    const auto pages = AddPages(ctrl, 2);
    Hooks();
    Take();
    // Page B has not been active before, so this switch constructs it. Page A was constructed when
    // it was added as the first page, which is why the way back has no construction.
    EXPECT_TRUE(ctrl->SetActivePage(pages[1]));
    EXPECT_EQ(Hooks(), PageCtrlSwitch("A", "B", true));
    EXPECT_TRUE(ctrl->SetActivePage(pages[0]));
    EXPECT_EQ(Hooks(), PageCtrlSwitch("B", "A", false));
    EXPECT_TRUE(ctrl->SetActivePage(pages[1]->GetId()));
    EXPECT_EQ(Hooks(), PageCtrlSwitch("A", "B", false));
    // Counted after three switches and the first activation: coming back to a page does not build
    // it again.
    EXPECT_EQ(pages[0]->m_nConstructs, 1);
    EXPECT_EQ(pages[1]->m_nConstructs, 1);
    EXPECT_TRUE(pages[1]->IsVisible());
    EXPECT_FALSE(pages[0]->IsVisible());
    EXPECT_FALSE(TabOf(pages[0])->IsActive());
    EXPECT_FALSE(ctrl->SetActivePage(12345)) << "no page has the id";
    EXPECT_TRUE(Take().empty());
    delete ctrl;
}

TEST_F(PageCtrlTest, ReactivatingTheActivePageOnlyRefreshes)
{
    UPageCtrl* ctrl = MakeCtrl();
    const auto pages = AddPages(ctrl, 2);
    Hooks();
    Take();
    UPageTab* tab = TabOf(pages[1]);
    // Moves an inactive tab away by hand, so that the layout can be seen to put it back.
    tab->SetPosi(300, 150);
    // False means that the active page did not change, not that the call did nothing: tab B
    // returns to x = 50, right behind the 50 of tab A. Being inactive, it also sits lower by the
    // heightening.
    EXPECT_FALSE(ctrl->SetActivePage(pages[0]));
    EXPECT_TRUE(Hooks().empty());
    EXPECT_TRUE(Take().empty());
    UPoint at;
    tab->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 50) << "the row was laid out again";
    EXPECT_EQ(at.GetY(), kHeighten);
    EXPECT_FALSE(ctrl->SetActivePage(static_cast<UAbstractPage*>(nullptr)));
    HookPage stranger(0, "X", nullptr);
    // A page the control does not hold is turned down in the same way as null.
    EXPECT_FALSE(ctrl->SetActivePage(&stranger));
    delete ctrl;
}

TEST_F(PageCtrlTest, ARefusingPageKeepsTheControlOnIt)
{
    UPageCtrl* ctrl = MakeCtrl();
    const auto pages = AddPages(ctrl, 2);
    // The page now refuses to be left. The control asks it before any hook runs, so a refused
    // switch leaves both pages untouched.
    pages[0]->m_bRefuse = true;
    Hooks();
    Take();
    TabOf(pages[1])->OnClick();
    EXPECT_EQ(ctrl->GetActivePage(), pages[0]);
    EXPECT_TRUE(Hooks().empty());
    // The click is still reported as a request; the refusal follows as mail.
    EXPECT_EQ(Take(), (Script{"R 0x1002007", "M 0x100208A"}));
    // The refusal holds for the owner's call as well, not just for a click.
    EXPECT_FALSE(ctrl->SetActivePage(pages[1]));
    pages[0]->m_bRefuse = false;
    TabOf(pages[1])->OnClick();
    EXPECT_EQ(ctrl->GetActivePage(), pages[1]);
    // On success the change is reported before the click, so the parent already finds the new page
    // active when it handles the click.
    EXPECT_EQ(Take(), (Script{"R 0x1002016", "R 0x1002007"}));
    // A press on the active tab changes nothing and reports nothing more.
    TabOf(pages[1])->OnClick();
    EXPECT_EQ(Take(), Script{"R 0x1002007"});
    delete ctrl;
}

TEST_F(PageCtrlTest, ThePairsMailActivatesAndLogs)
{
    std::vector<std::string> logged;
    // Has to exist before the activation, since it collects the logger's lines in the list above.
    UGuiLoggerTestAccess access(&logged);
    UPageCtrl* ctrl = MakeCtrl();
    const auto pages = AddPages(ctrl, 3);
    Take();
    auto* pair = static_cast<UPageAndTab*>(pages[2]->Parent());
    // The mail carries the pair as a number. Nothing changes until the next Take() delivers it.
    pages[2]->MailToParent(UPageCtrl::MSG_ACTIVE_PAGE_CHANGED, reinterpret_cast<long long>(pair));
    EXPECT_EQ(ctrl->GetActivePage(), pages[0]) << "mail is handled later";
    EXPECT_EQ(Take(), Script{"R 0x1002016"});
    EXPECT_EQ(ctrl->GetActivePage(), pages[2]);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Page Active"), std::string::npos);
    // "Page Active" has no capital C, so a match can be told from the action's own text: it is the
    // caption of the tab.
    EXPECT_NE(logged[0].find("C"), std::string::npos);
    // The active pair again, and a pointer that is no pair of the control.
    pages[0]->MailToParent(UPageCtrl::MSG_ACTIVE_PAGE_CHANGED, reinterpret_cast<long long>(pair));
    // The number is a valid pointer, but not to a pair of this control. The control must look it
    // up in its list and not simply cast it, or it would treat the parent as a pair.
    pages[0]->MailToParent(UPageCtrl::MSG_ACTIVE_PAGE_CHANGED, reinterpret_cast<long long>(m_pParent));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(logged.size(), 1u);
    delete ctrl;
}

// When the active page goes, the next one in the row follows, or the first if there is no next.
// The indexes in the table are those before the removal.
TEST_F(PageCtrlTest, RemovingPages)
{
    struct
    {
        const char* name;
        int count, active, removed;
        int nowActive; // -1: none
        Script reports;
    } const cases[] = {
        {"the active last page: the first follows", 3, 2, 2, 0, {"R 0x1002016"}},
        {"the active middle page: the next follows", 3, 1, 1, 2, {"R 0x1002016"}},
        {"an inactive page", 3, 0, 2, 0, {}},
        {"the only page: no report", 1, 0, 0, -1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UPageCtrl* ctrl = MakeCtrl();
        const auto pages = AddPages(ctrl, c.count);
        ctrl->SetActivePage(pages[static_cast<size_t>(c.active)]);
        Hooks();
        Take();
        ctrl->RemovePage(pages[static_cast<size_t>(c.removed)]);
        const Script hooks = Hooks();
        // Made from the index, so the removed page is not touched again. The blank belongs to the
        // prefix of a noted call, as in "C Disappear".
        const std::string removed = std::string(1, static_cast<char>('A' + c.removed)) + " ";
        for (const std::string& h : hooks)
            EXPECT_NE(h.rfind(removed, 0), 0u) << "the removed page gets no hook: " << h;
        EXPECT_EQ(ctrl->GetPageCount(), c.count - 1);
        if (c.nowActive < 0)
            EXPECT_EQ(ctrl->GetActivePage(), nullptr);
        else
            EXPECT_EQ(ctrl->GetActivePage(), pages[static_cast<size_t>(c.nowActive)]);
        EXPECT_EQ(Take(), c.reports);
        delete ctrl;
    }
    UPageCtrl* ctrl = MakeCtrl();
    const auto pages = AddPages(ctrl, 2);
    // By id the page is found first; page B has the id 201.
    ctrl->RemovePage(pages[1]->GetId());
    EXPECT_EQ(ctrl->GetPageCount(), 1);
    ctrl->RemovePage(static_cast<UAbstractPage*>(nullptr));
    EXPECT_EQ(ctrl->GetPageCount(), 1);
    delete ctrl;
}

// A disabled tab should not stay active, so the control looks for the next enabled one and goes on
// from the end to the start. From 1 with 2 disabled this gives 3; from 3 it gives 0.
TEST_F(PageCtrlTest, DisablingTheActiveTabMovesTheActivation)
{
    struct
    {
        const char* name;
        std::vector<int> alreadyDisabled;
        int active;
        int nowActive;
        Script reports;
    } const cases[] = {
        {"to the next enabled tab", {2}, 1, 3, {"R 0x1002016"}},
        {"wrapping to the start", {}, 3, 0, {"R 0x1002016"}},
        {"no other enabled tab: stays and is refused", {0, 2, 3}, 1, 1, {"M 0x100208A"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UPageCtrl* ctrl = MakeCtrl(Orientation_North, 500);
        const auto pages = AddPages(ctrl, 4);
        // Page 0 is active by default at this point, so disabling it in the last case already
        // moves the activation. The call after the loop settles the starting page, and Take()
        // drops the reports made until then.
        for (int i : c.alreadyDisabled)
            ctrl->SetPageEnable(pages[static_cast<size_t>(i)], false);
        ctrl->SetActivePage(pages[static_cast<size_t>(c.active)]);
        Take();
        ctrl->SetPageEnable(pages[static_cast<size_t>(c.active)], false);
        EXPECT_TRUE(TabOf(pages[static_cast<size_t>(c.active)])->IsDisabled());
        EXPECT_EQ(ctrl->GetActivePage(), pages[static_cast<size_t>(c.nowActive)]);
        Script reports = Take();
        // Disabling a tab may cause reports of other kinds. Just the change and the refusal are
        // compared.
        reports.erase(std::remove_if(reports.begin(), reports.end(),
                                     [](const std::string& s) { return s != "R 0x1002016" && s != "M 0x100208A"; }),
                      reports.end());
        EXPECT_EQ(reports, c.reports);
        // The tab in the wanted state already: nothing happens.
        ctrl->SetPageEnable(pages[static_cast<size_t>(c.active)], false);
        EXPECT_TRUE(Take().empty());
        delete ctrl;
    }
    UPageCtrl* ctrl = MakeCtrl();
    HookPage stranger(0, "X", nullptr);
    ScopedAssertRecorder asserts;
    // The page is not in the list, so the search runs to its end and the index equals the count.
    // This is reported and nothing is changed.
    ctrl->SetPageEnable(&stranger, false);
    EXPECT_EQ(ReportsOf(asserts, "index<count"), std::vector<std::string>{"index<count"});
    delete ctrl;
}

// Left and right serve the row, up and down the columns. Disabled tabs are passed over as in
// cycling, but the ends hold: from the last tab, or with no enabled tab ahead, the active page
// stays.
TEST_F(PageCtrlTest, ArrowKeysOnAFocusedTabSwitchWithoutWrapping)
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
        {"right skips a disabled tab", Orientation_North, {1}, 0, 153, 2},
        {"right on the last tab stays", Orientation_North, {}, 3, 153, 3},
        {"right when every later tab is disabled", Orientation_North, {2, 3}, 1, 153, 1},
        {"left", Orientation_North, {}, 2, 147, 1},
        {"left on the first tab stays", Orientation_North, {}, 0, 147, 0},
        {"down in a column", Orientation_West, {1}, 0, 145, 2},
        {"up in a column", Orientation_East, {}, 3, 144, 2},
        {"up in a column at the first", Orientation_West, {}, 0, 144, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UPageCtrl* ctrl = MakeCtrl(c.mode, 500);
        const auto pages = AddPages(ctrl, 4);
        for (int i : c.disabled)
            ctrl->SetPageEnable(pages[static_cast<size_t>(i)], false);
        ctrl->SetActivePage(pages[static_cast<size_t>(c.from)]);
        UPageTab* tab = TabOf(pages[static_cast<size_t>(c.from)]);
        // The key is given to the parent and finds its way by the focus. If the tab did not have
        // it, the cases that expect no change would pass for the wrong reason.
        ASSERT_TRUE(tab->RequestFocus());
        Take();
        Press(m_pParent, c.key);
        EXPECT_EQ(ctrl->GetActivePage(), pages[static_cast<size_t>(c.to)]);
        if (c.to != c.from)
        {
            // The focus must go along with the activation, or the next press would start from the
            // old tab again.
            EXPECT_TRUE(TabOf(pages[static_cast<size_t>(c.to)])->IsFocusActive()) << "the new tab has the focus";
            const Script reports = Take();
            // Searched for instead of compared as a whole, since the moving focus and the key may
            // add reports of their own.
            EXPECT_NE(std::find(reports.begin(), reports.end(), "R 0x1002016"), reports.end());
        }
        delete ctrl;
    }
}

TEST_F(PageCtrlTest, TheAddButtonComesAndGoes)
{
    // Set before the control is made. The button's height of 40 is twice this value.
    m_Keys.Set("ZUF_PAGECTRL_LEFTRIGHT_HEIGHT", "20");
    UPageCtrl* ctrl = MakeCtrl();
    EXPECT_EQ(ctrl->GetAddButtonWidget(), nullptr);
    EXPECT_EQ(ctrl->GetTabMargin(), 0);
    ctrl->SetAddButton(true);
    UButton* button = ctrl->GetAddButtonWidget();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(ctrl->GetAddButton());
    // The margin makes room in front of the first tab: the button starts at 5 and is 42 wide, so
    // it ends at 47, within the 50.
    EXPECT_EQ(ctrl->GetTabMargin(), 50);
    UPoint at;
    button->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 5);
    // The second term moves the button up by 10, half of what it is higher than 20, which keeps it
    // centred in the tab height.
    EXPECT_EQ(at.GetY(), (kTabHeight - 20) / 2 + (20 / 2 - 20));
    EXPECT_EQ(button->GetWidth(), 42);
    EXPECT_EQ(button->GetHeight(), 40);
    EXPECT_FALSE(button->IsFocusEnabled());
    EXPECT_TRUE(UID::GetInstance()->Exist(button->GetId())) << "its local id is taken";
    // A press asks the parent what to add; nothing when it answers 0.
    Take();
    // The click is sent as the button would send it. The parent has no answer prepared yet, so its
    // 0 means that there is nothing to add.
    button->RequestToParent(0x1002007, reinterpret_cast<long long>(button));
    EXPECT_EQ(ctrl->GetPageCount(), 0);
    HookPage* page = Page("New");
    // The answer is a pointer to this record, given as a number. The record therefore has to live
    // until the press has been handled.
    UPageCtrl::UPageToAdd record{"Added", page};
    m_pParent->m_Answers[UPageCtrl::REQ_PAGE_TO_ADD] = reinterpret_cast<long long>(&record);
    Take();
    button->RequestToParent(0x1002007, reinterpret_cast<long long>(button));
    ASSERT_EQ(ctrl->GetPageCount(), 1);
    EXPECT_EQ(ctrl->GetActivePage(), page);
    EXPECT_STREQ(ctrl->GetActivePageTab()->GetCaption(), "Added");
    const Script reports = Take();
    // The question to the parent comes first; the reports about the new page follow it.
    EXPECT_EQ(reports.front(), "R 0x10020BD");
    ctrl->SetAddButton(false);
    EXPECT_EQ(ctrl->GetAddButtonWidget(), nullptr);
    EXPECT_EQ(ctrl->GetTabMargin(), 0);
    ScopedAssertRecorder asserts;
    // Setting the state the control already has is reported, so callers must check GetAddButton()
    // before they switch it.
    ctrl->SetAddButton(false);
    EXPECT_EQ(ReportsOf(asserts, "has_add_button!=m_bAddButton"), std::vector<std::string>{"has_add_button!=m_bAddButton"});
    delete ctrl;
    UPageCtrl* made = MakeCtrl(Orientation_North, 400, true);
    EXPECT_NE(made->GetAddButtonWidget(), nullptr);
    EXPECT_EQ(made->GetTabMargin(), 50);
    delete made;
}

TEST_F(PageCtrlTest, SettingsAndAnswersToTabsAndPages)
{
    UPageCtrl* ctrl = MakeCtrl();
    EXPECT_FALSE(ctrl->IsShowTabBackgroud());
    for (OrientationMode mode : {Orientation_North, Orientation_West, Orientation_East})
    {
        UPageCtrl* other = MakeCtrl(mode);
        other->SetShowTabBackgroud(true);
        EXPECT_TRUE(other->IsShowTabBackgroud());
        delete other;
    }
    const auto pages = AddPages(ctrl, 2);
    // The span of the active tab, and no span without an active tab.
    short left = -1, right = -1;
    pages[1]->GetShoulderGap(left, right);
    // Page B asks, but the answer is about the active tab A: it starts at 0 and is 50 wide. Once B
    // is active the span is 50 to 100.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 50);
    EXPECT_FALSE(pages[1]->BeyondMark());
    ctrl->SetActivePage(pages[1]);
    pages[1]->GetShoulderGap(left, right);
    EXPECT_EQ(left, 50);
    EXPECT_EQ(right, 100);
    TabOf(pages[1])->Hide();
    pages[0]->GetShoulderGap(left, right);
    EXPECT_EQ(left, 0) << "a hidden active tab has no span";
    EXPECT_EQ(right, 0);
    UPageCtrl* empty = MakeCtrl();
    HookPage* lone = Page("L");
    // Cleared before the page is added, so that the control has a page but no active tab.
    empty->SetDefaultfActive(false);
    empty->AddPage(lone, RowTab(50), -1);
    lone->GetShoulderGap(left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    // Restyling reaches every tab and page.
    ctrl->SetBorderStyle(3, 2);
    EXPECT_EQ(TabOf(pages[0])->GetBorderStyle(), 3);
    EXPECT_EQ(pages[1]->GetBorderThickness(), 2);
    ctrl->SetLevel(4);
    EXPECT_EQ(TabOf(pages[1])->GetLevel(), 4);
    ctrl->SetTabPasteImgName("Own", UWidget::STATE_NORMAL);
    EXPECT_STREQ(TabOf(pages[0])->GetOwnPasteImgName(UWidget::STATE_NORMAL), "Own");
    ScopedAssertRecorder asserts;
    // A negative margin is reported and still stored, as the next check shows.
    ctrl->SetTabMargin(-3);
    EXPECT_EQ(ReportsOf(asserts, "margin>=0"), std::vector<std::string>{"margin>=0"});
    EXPECT_EQ(ctrl->GetTabMargin(), -3);
    delete empty;
    delete ctrl;
}

TEST_F(PageCtrlTest, PairsPlaceTheirPagesByOrientation)
{
    // A page gets what the tabs leave of the 400 by 200. A row takes from its height, a column
    // from its width, and just the west column also moves the page to the right.
    struct
    {
        OrientationMode mode;
        int x, y, w, h;
    } const cases[] = {
        {Orientation_North, 0, kTabHeight + kHeighten - kHeightChanged, 400, 200 - (kTabHeight + kHeighten - kHeightChanged)},
        {Orientation_West, kVerticalTabWidth, 0, 400 - kVerticalTabWidth, 200},
        {Orientation_East, 0, 0, 400 - kVerticalTabWidth, 200},
    };
    for (const auto& c : cases)
    {
        UPageCtrl* ctrl = MakeCtrl(c.mode);
        const auto pages = AddPages(ctrl, 2);
        UPoint at;
        // Page B is not active and not shown, yet it already has its place from being added.
        pages[1]->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), c.x) << c.mode;
        EXPECT_EQ(at.GetY(), c.y) << c.mode;
        EXPECT_EQ(pages[1]->GetWidth(), c.w) << c.mode;
        EXPECT_EQ(pages[1]->GetHeight(), c.h) << c.mode;
        if (c.mode == Orientation_West)
        {
            EXPECT_FALSE(pages[1]->GetHasBorder()) << "a page beside a column has no border";
        }
        // Within a pair the tab has focus index 0 and the page 1.
        EXPECT_EQ(pages[1]->GetFocusIndex(), 1);
        EXPECT_EQ(TabOf(pages[1])->GetFocusIndex(), 0);
        delete ctrl;
    }
}

TEST_F(PageCtrlTest, TheDestructorTellsConstructedPages)
{
    UPageCtrl* ctrl = MakeCtrl();
    AddPages(ctrl, 3);
    Hooks();
    delete ctrl;
    // Page A was constructed by the default activation. B and C were never active, so they have
    // nothing to take down.
    EXPECT_EQ(Hooks(), Script{"A PreDestroy"}) << "only the constructed page";
}

TEST_F(PageCtrlTest, PageClassesAndTheBuilder)
{
    UTouchPadAbstractPage touch(3);
    EXPECT_EQ(touch.GetType(), 51);
    UAbstractPresetPage preset(4);
    EXPECT_EQ(preset.GetType(), 49);
    preset.OnSave();
    preset.OnCancel();
    UAbstractPage page(9);
    EXPECT_EQ(page.GetFocusIndex(), 1);
    EXPECT_FALSE(page.GetCanBeFocusTerminal());
    EXPECT_TRUE(page.GetMouseTransparent());
    EXPECT_EQ(page.GetContentPanel(), &page);
    EXPECT_EQ(page.GetLogicalparent(), nullptr);
    page.SetLogicalParent(m_pParent);
    EXPECT_EQ(page.GetLogicalparent(), m_pParent);
    PageCtrlBuilder builder;
    // Without a builder this does nothing that can be seen. The call after the builder is set asks
    // it for the page's name, so the list holds one name and not two.
    page.Construct();
    page.SetPageUIBuilder(&builder);
    page.SetPageName("Settings");
    page.Construct();
    EXPECT_EQ(builder.m_Names, std::vector<std::string>{"Settings"});
    // Construct() does not mark the page as constructed; that is a separate call, which the
    // control makes right after it.
    EXPECT_FALSE(page.BeConstructed());
    EXPECT_TRUE(page.SetConstructed());
    EXPECT_TRUE(page.BeConstructed());
    ScopedAssertRecorder asserts;
    page.SetCtrlFactory(nullptr);
    EXPECT_EQ(ReportsOf(asserts, "p_factory"), std::vector<std::string>{"p_factory"});
}

// The position in the message is the top of the keyboard on the screen. The area is cut off there
// and its content moved up until the focused field can be seen; hiding the keyboard undoes both.
TEST_F(PageCtrlTest, TheSoftKeyboardShrinksTheAreaAndTheHideRestoresIt)
{
    auto* page = new UAbstractPage(1);
    page->ResetParent(m_pParent);
    page->SetPosi(0, 40);
    page->SetWidth(300);
    page->SetHeight(240);
    page->Show();
    auto* area = new UAutoSizeArea(page, 2, 0, 10, 300, 220, &m_Factory);
    page->SetAreaView(area);
    EXPECT_EQ(page->GetContentPanel(), area);
    auto* field = new UButton(area, 3, 20, 180, 100, 30);
    field->SetFocusEnable(true);
    area->Show();
    // The area starts at 50 on the screen and ends at 270; the field
    // reaches 260.
    page->SetFocus(area);
    area->SetFocus(field);
    page->SetFocusActive(true);
    area->SetFocusActive(true);
    UMessage shown = WidgetMessages::Make(UAbstractPage::MSG_SOFT_KEYBOARD_SHOWN, 0, 200);
    page->HandleSyncMessage(&shown);
    // The area starts at 50 and the keyboard at 200, which leaves 150. The field would end at 260,
    // so the content moves up by 60.
    EXPECT_EQ(area->GetHeight(), 150) << "the area ends at the keyboard";
    EXPECT_EQ(field->GetBoundRect().Bottom(), 200) << "the field is moved just above the keyboard";
    // A second message without a hide in between. The first size must be the one remembered:
    // taking the shrunken area as the original would restore 150 instead of 220.
    UMessage again = WidgetMessages::Make(UAbstractPage::MSG_SOFT_KEYBOARD_SHOWN, 0, 230);
    page->HandleSyncMessage(&again);
    UMessage hidden = WidgetMessages::Make(UAbstractPage::MSG_SOFT_KEYBOARD_HIDDEN, 0, 0);
    page->HandleSyncMessage(&hidden);
    EXPECT_EQ(area->GetHeight(), 220);
    EXPECT_EQ(area->GetWidth(), 300);
    EXPECT_EQ(field->GetBoundRect().Top(), 50 + 180) << "the content is back at its place";
    // Without an area, and with a keyboard below the area, nothing changes.
    page->SetAreaView(nullptr);
    // The page now has no area to shrink, so the message must pass without touching the old one.
    page->HandleSyncMessage(&shown);
    page->SetAreaView(area);
    // The keyboard starts at 400 and the area ends at 270, so they do not meet and the height
    // stays 220.
    UMessage low = WidgetMessages::Make(UAbstractPage::MSG_SOFT_KEYBOARD_SHOWN, 0, 400);
    page->HandleSyncMessage(&low);
    EXPECT_EQ(area->GetHeight(), 220);
    delete page;
}
