// The tab widget adapter: every slot without a tab widget, the slots on a
// real tab widget, lookups that fail, the widget's going, and an assistant
// that enters, is suspended, resumes and exits through it.

#include "PagesManagerTestSupport.h"

#include "UButton.h"
#include "UCtrlAbstractFactory.h"
#include "UGraphGroup.h"
#include "UTabWidget.h"
#include "UTabWidgetTouchPadPagesAdapter.h"

#include "ScreenTestSupport.h"

using haldentest::CountingPagesAssistant;
using haldentest::ItemNames;
using haldentest::MakeLedgerItem;

namespace
{
// The factory handed to the tab widgets of these tests. It overrides button creation alone and
// gives plain UButtons.
class AdapterTestFactory : public UCtrlAbstractFactory
{
public:
    AdapterTestFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UButton* CreateButton(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UButton(parent, id, x, y, w, h);
    }
};

// A tab widget that notes its going.
class NotedTabWidget : public UTabWidget
{
public:
    // Built without a parent, so whoever holds the pointer decides when it goes: the adapter, or
    // the test itself. The counter behind gone has to outlive the widget, since the destructor
    // writes to it.
    NotedTabWidget(AdapterTestFactory* factory, int* gone)
        : UTabWidget(nullptr, 0, 0, 0, 300, 400, factory, Orientation_West), m_pGone(gone)
    {
        InitTabWidget();
        SetOrientationMode(Orientation_West);
    }
    // Counts into the fixture, so a test can tell that a widget was destroyed without touching the
    // freed pointer.
    ~NotedTabWidget() override { ++*m_pGone; }

private:
    int* m_pGone;
};

class TabWidgetAdapterTest : public PagesManagerScene
{
protected:
    // Joins the page names in the order of the tab widget's own list, so one comparison checks
    // content and order. An empty list gives "", and a page that is no LedgerPage shows as "?".
    std::string ListedNames(UTabWidget* widget)
    {
        std::string out;
        for (const UPageAndTabItem& item : *widget->GetPageAndTabList())
        {
            auto* page = dynamic_cast<haldentest::LedgerPage*>(item.GetPage());
            out += (out.empty() ? "" : ",") + (page != nullptr ? page->Name() : std::string("?"));
        }
        return out;
    }
    std::string ActiveName(UTabWidget* widget)
    {
        // A dynamic_cast of null gives null, so a widget without an active page yields "" as well.
        auto* page = dynamic_cast<haldentest::LedgerPage*>(widget->GetActivePage());
        return page != nullptr ? page->Name() : "";
    }

    // Both members outlive a widget held through the manager: TearDown releases the manager before
    // the fixture's members are destroyed.
    AdapterTestFactory factory;
    int gone = 0;
};
} // namespace

TEST_F(TabWidgetAdapterTest, WithoutATabWidgetEverySlotDoesNothing)
{
    UTabWidgetTouchPadPagesAdapter adapter;
    std::vector<UPageAndTabItem> items = {MakeLedgerItem(&ledger, "X0")};
    // A real parent, so that a wrongly attached child would show in HasChildren below.
    UGraphGroup parent(nullptr, 0, 0, 0, 10, 10);
    EXPECT_TRUE(adapter.IsHaveFreeWidget());
    adapter.SetWidgetStyle(MultiTab_Cascade);
    adapter.ApplyUseWidget(&parent);
    adapter.ApplyNoUseWidget();
    adapter.RecoverAllPage();
    adapter.FastGenerate(items, items[0]);
    adapter.RequestPagesChangeOnAdd(items[0], items[0], true);
    adapter.RequestPagesChangeOnRemove(items[0]);
    adapter.RequestActivePageChange(items[0]);
    adapter.NotifyFreeWidget();
    EXPECT_TRUE(adapter.IsHaveFreeWidget());
    // With no widget held, the slots return without a report. With a widget, a failed lookup is
    // reported, as the next test shows.
    EXPECT_EQ(asserts->Reported(), std::vector<std::string>{});
    EXPECT_FALSE(parent.HasChildren());
    EXPECT_EQ(ledger.pagesFreed, 0);
    EXPECT_EQ(items[0].GetPage()->Parent(), nullptr);
}

TEST_F(TabWidgetAdapterTest, SlotsOnATabWidget)
{
    auto adapter = std::make_unique<UTabWidgetTouchPadPagesAdapter>();
    auto* widget = new NotedTabWidget(&factory, &gone);
    adapter->SetWidget(widget);
    EXPECT_FALSE(adapter->IsHaveFreeWidget());
    std::vector<UPageAndTabItem> items = {MakeLedgerItem(&ledger, "X0"), MakeLedgerItem(&ledger, "X1"),
                                          MakeLedgerItem(&ledger, "X2")};
    // The second argument names the page to be active, here the middle one, so a default to the
    // first or last would be noticed.
    adapter->FastGenerate(items, items[1]);
    EXPECT_EQ(ListedNames(widget), "X0,X1,X2");
    EXPECT_EQ(ActiveName(widget), "X1");

    const UPageAndTabItem before = MakeLedgerItem(&ledger, "Y");
    // The flag picks the side of the reference item: true puts Y in front of X1, false below puts
    // Z behind X2.
    adapter->RequestPagesChangeOnAdd(before, items[1], true);
    EXPECT_EQ(ListedNames(widget), "X0,Y,X1,X2");
    const UPageAndTabItem after = MakeLedgerItem(&ledger, "Z");
    adapter->RequestPagesChangeOnAdd(after, items[2], false);
    EXPECT_EQ(ListedNames(widget), "X0,Y,X1,X2,Z") << "after the last tab";

    adapter->RequestPagesChangeOnRemove(before);
    EXPECT_EQ(ListedNames(widget), "X0,X1,X2,Z");
    EXPECT_EQ(ActiveName(widget), "X1") << "the active page stays active";
    EXPECT_EQ(ledger.pagesFreed, 0) << "the assistant frees its pages, not the adapter";
    EXPECT_EQ(before.GetPage()->Parent(), nullptr);

    adapter->RequestActivePageChange(items[2]);
    EXPECT_EQ(ActiveName(widget), "X2");

    // Items that are not in the tab widget: reported, nothing changes.
    asserts->Clear();
    // Z is still in the widget. The lookup fails on the reference item Y, which was removed above.
    adapter->RequestPagesChangeOnAdd(after, before, true);
    adapter->RequestPagesChangeOnRemove(before);
    adapter->RequestActivePageChange(before);
    // One report for each of the three calls. The list was cleared just before, so nothing earlier
    // counts.
    EXPECT_EQ(asserts->Reported(), (std::vector<std::string>{"false", "false", "false"}));
    EXPECT_EQ(ListedNames(widget), "X0,X1,X2,Z");
    EXPECT_EQ(ActiveName(widget), "X2");

    TestMainScreen screen(320, 480);
    screen.Show();
    adapter->ApplyUseWidget(&screen);
    EXPECT_EQ(widget->Parent(), &screen);
    EXPECT_TRUE(widget->CanBeVisible());
    EXPECT_TRUE(widget->IsVisible());
    adapter->ApplyNoUseWidget();
    EXPECT_EQ(widget->Parent(), nullptr);
    EXPECT_FALSE(widget->IsVisible());
    // A second round shows that a detached widget can be put to use again. It ends detached, so
    // the screen does not hold the widget when the adapter frees it.
    adapter->ApplyUseWidget(&screen);
    adapter->ApplyNoUseWidget();

    // Empties the widget before it is destroyed, so its destruction frees no page. The ledger
    // frees the leftover pages in TearDown.
    adapter->RecoverAllPage();
    EXPECT_EQ(ListedNames(widget), "");
    EXPECT_EQ(ledger.pagesFreed, 0);
    adapter.reset();
    EXPECT_EQ(gone, 1) << "the adapter owns the tab widget";
    EXPECT_EQ(ledger.pagesFreed, 0) << "recovered pages are not the tab widget's";
}

TEST_F(TabWidgetAdapterTest, TheWidgetsGoingAndReplacement)
{
    UTabWidgetTouchPadPagesAdapter adapter;
    auto* first = new NotedTabWidget(&factory, &gone);
    adapter.SetWidget(first);
    auto* second = new NotedTabWidget(&factory, &gone);
    // Setting a new widget deletes the one held so far, so the pointer in first must not be used
    // from here on.
    adapter.SetWidget(second);
    EXPECT_EQ(gone, 1) << "the one held so far is freed";
    // Its owner destroys it: the adapter forgets it.
    delete second;
    EXPECT_EQ(gone, 2);
    EXPECT_TRUE(adapter.IsHaveFreeWidget());
    // Told from outside: forgotten without deletion, and not called back.
    auto* third = new NotedTabWidget(&factory, &gone);
    adapter.SetWidget(third);
    adapter.NotifyFreeWidget();
    EXPECT_TRUE(adapter.IsHaveFreeWidget());
    // The count stays at 2 because the adapter only drops its pointer. The test owns the third
    // widget again and has to delete it.
    EXPECT_EQ(gone, 2);
    delete third;
    EXPECT_EQ(gone, 3);
}

TEST_F(TabWidgetAdapterTest, AnAssistantEntersIsSuspendedResumesAndExits)
{
    auto* widget = new NotedTabWidget(&factory, &gone);
    auto* adapter = new UTabWidgetTouchPadPagesAdapter;
    adapter->SetWidget(widget);
    // The manager takes the adapter, and the adapter holds the widget. The Release at the end
    // frees both, so the test deletes neither.
    Mgr()->SetWidgetAdapter(adapter);
    Add("S");
    Mgr()->SetStartRunOnAllEndAssistantId(ids["S"]);
    Entry("S");
    EXPECT_EQ(ListedNames(widget), "S0");
    CountingPagesAssistant* a = Add("A", 2, true, 2);
    Entry("A");
    // The entering assistant's pages go in front of those of S, and its first page becomes active.
    EXPECT_EQ(ListedNames(widget), "A0,A1,S0");
    EXPECT_EQ(ActiveName(widget), "A0");
    // Index 1 puts the new page A2 between A0 and A1.
    a->AddPage(a->NewItem(), 1);
    EXPECT_EQ(ListedNames(widget), "A0,A2,A1,S0");
    Add("U");
    Entry("U", UnShareDisplayMode);
    // The unshared entry takes the widget for U alone. A and S stop running but keep their pages,
    // which States shows as S.
    EXPECT_EQ(States(), "S:S A:S U:R");
    EXPECT_EQ(ListedNames(widget), "U0");
    Exit("U");
    EXPECT_EQ(States(), "S:S A:R U:E");
    // Exit resumes by default: the pages of A and S come back in their former order, with A2 still
    // at index 1.
    EXPECT_EQ(ListedNames(widget), "A0,A2,A1,S0");
    a->RemovePage(a->Pages()[1]);
    EXPECT_EQ(ListedNames(widget), "A0,A1,S0");
    Exit("A");
    EXPECT_EQ(ListedNames(widget), "S0");
    EXPECT_EQ(ActiveName(widget), "S0");
    // Of S0, A0, A1, A2 and U0, only S0 is still alive.
    EXPECT_EQ(ledger.pagesMade - ledger.pagesFreed, 1);
    // The streamed front() is evaluated only when the check fails, and then there is at least one
    // report to read.
    EXPECT_EQ(asserts->Count(), 0u) << asserts->Reported().front();
    // Released here and not left to TearDown, so that the counts after it can be checked.
    UTouchPadPagesManager::Release();
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(ledger.livePages.size(), 0u);
    EXPECT_EQ(ledger.liveTabs.size(), 0u);
}
