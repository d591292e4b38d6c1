// The rows' stores: moving and swapping rows, selection over the rows, the
// delay-time store that loads a record only when its row is first asked
// for, and the view forgetting rows that a store deleted on its own.

#include "UAbstractListViewDataConvertStrategy.h"
#include "UDelayTimeListViewProvideStrategy.h"
#include "UListViewDataProvider.h"
#include "URealTimeListViewProvideStrategy.h"

#include "ListViewTestSupport.h"

#include <set>

namespace
{
// Records of a numbered source: record k's text is "rec<k>"; every
// conversion is noted.
class ProviderNumberedSource : public UAbstractListViewDataConvertStrategy
{
public:
    // The vector belongs to the fixture and must outlive the source; in return, the noted keys
    // stay readable after a source has been replaced.
    explicit ProviderNumberedSource(int count, std::vector<long long>* converted)
        : m_Count(count), m_pConverted(converted)
    {
    }
    // Position i gets the key i * 7 + 3, so position 5 has key 38, and ConvertItem gets back to
    // the record with (38 - 3) / 7 = 5.
    void FillIndexMap(std::vector<UListItem*>& items) override
    {
        // Keys other than the positions, so that a mix-up shows.
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->SetIndexData(static_cast<long long>(i) * 7 + 3);
    }
    bool IsEmpty() override { return m_Count == 0; }
    void Clear() override { m_Count = 0; }
    // Answers from the plain member m_Count, which lets a test make the source grow without the
    // store building a new index map.
    int GetItemSize() override { return m_Count; }
    void ConvertItem(long long key, UListItem* item) override
    {
        m_pConverted->push_back(key);
        const std::string text = "rec" + std::to_string((key - 3) / 7);
        // A row with cells gets the text in its first cell, and a row without cells holds it
        // itself, so the source suits both kinds of row.
        item->GetCell(0) != nullptr ? item->GetCell(0)->SetText(text.c_str()) : item->SetText(text.c_str());
    }
    void OnItemInserted(UListItem*) override { ++inserted; }
    // Notes the record's key, not its position, because positions shift when rows are sorted or
    // removed.
    void OnItemRemoved(long long key) override { removed.push_back(key); }

    int m_Count;
    std::vector<long long>* m_pConverted;
    int inserted = 0;
    std::vector<long long> removed;
};

class ListViewProviderTest : public ListViewTest
{
protected:
    // Builds a new view on each call, so every case starts from the order A to E.
    UListView* FiveRows()
    {
        UListView* view = MakeView();
        for (const char* t : {"A", "B", "C", "D", "E"})
            view->InsertItem(new UListItem(t), -1);
        return view;
    }
    // A delay-time view of `count` records with one column.
    UListView* DelayView(int count, ProviderNumberedSource** source)
    {
        UListView* view = MakeView();
        const short widths[] = {150};
        view->SetCellsWidth(1, widths);
        auto* store = new UDelayTimeListViewProvideStrategy(view);
        // The view takes the store first and the store takes its source last. Until the source is
        // set the store has no rows and refuses new ones, the state that the test without a source
        // stays in.
        view->SetDataProvideStrategy(store);
        *source = new ProviderNumberedSource(count, &m_Converted);
        store->SetListViewDataConvertStrategy(*source);
        return view;
    }
    // Keys in the order of their conversion. Building a view may already add some, so the tests
    // that count conversions clear it first.
    std::vector<long long> m_Converted;
};
} // namespace

TEST_F(ListViewProviderTest, RowsMoveToClampedPlaces)
{
    // The target is the row's place in the finished order: moving 1 to 3 takes B out, leaves A C D
    // E and puts B at index 3, before E. Targets beyond an end are clamped, so 10 acts as 4 and -5
    // as 0.
    const struct
    {
        int from, to;
        std::vector<std::string> order;
    } cases[] = {
        {4, 0, {"E", "A", "B", "C", "D"}},
        {0, 10, {"B", "C", "D", "E", "A"}},
        {2, -5, {"C", "A", "B", "D", "E"}},
        {1, 3, {"A", "C", "D", "B", "E"}},
        {3, 3, {"A", "B", "C", "D", "E"}},
    };
    for (const auto& c : cases)
    {
        UListView* view = FiveRows();
        view->SetItemPosi(c.from, c.to);
        EXPECT_EQ(Texts(view), c.order) << c.from << " to " << c.to;
        delete view;
    }
}

TEST_F(ListViewProviderTest, SwapsAndRefusalsKeepEveryRow)
{
    UListView* view = FiveRows();
    view->SwapItem(1, 1);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    view->SwapItem(0, 4);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"E", "B", "C", "D", "A"}));
    ScopedAssertRecorder asserts;
    // Swapping does not clamp: both indices must lie in 0 to 4, and 5 is the first one refused.
    // Moving checks only the row to be moved, since its target is clamped.
    view->SwapItem(-1, 2);
    view->SwapItem(2, 5);
    view->SetItemPosi(5, 0);
    view->SetItemPosi(-1, 0);
    EXPECT_EQ(Texts(view), (std::vector<std::string>{"E", "B", "C", "D", "A"}));
    // The reports come in the order of the calls, one for each refused call: two swaps, then two
    // moves.
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"0<=index1 && index1<total && 0<=index2 && index2<total",
                                        "0<=index1 && index1<total && 0<=index2 && index2<total",
                                        "0<=index && index<item_num", "0<=index && index<item_num"}));
}

TEST_F(ListViewProviderTest, SelectionOverTheRows)
{
    UListView* view = MakeView();
    // With no rows the answer is false, although no row is unselected; a caller cannot take false
    // to mean that an unselected row exists.
    EXPECT_FALSE(view->CalculateIsSelectedAll()) << "an empty list";
    EXPECT_FALSE(view->HasItemSelected());
    AddTextRows(view, 4);
    view->SetSelectionMode(UListView::MULTI_SELECT);
    view->SetSelected(1, true);
    view->SetSelected(3, true);
    EXPECT_TRUE(view->HasItemSelected());
    EXPECT_FALSE(view->CalculateIsSelectedAll());
    EXPECT_EQ(Selected(view), (std::vector<int>{1, 3}));
    view->SetAllSelected(true);
    EXPECT_TRUE(view->CalculateIsSelectedAll());
    // A disabled row keeps its state when all rows change.
    view->GetItem(2)->SetDisabled(true);
    // Row 2 was selected together with the others before it was disabled, so it alone stays
    // selected here.
    view->SetAllSelected(false);
    EXPECT_EQ(Selected(view), (std::vector<int>{2}));
    // Single mode: selecting a row deselects the others.
    view->GetItem(2)->SetDisabled(false);
    // Row 2 is still selected when the mode changes, which gives the next call a selection to
    // replace.
    view->SetSelectionMode(UListView::SINGLE_SELECT);
    view->SetSelected(0, true);
    EXPECT_EQ(Selected(view), (std::vector<int>{0}));
    EXPECT_EQ(view->GetCurSel(), 0);
}

TEST_F(ListViewProviderTest, DelayTimeRowsLoadOnceWhenAskedFor)
{
    ProviderNumberedSource* source = nullptr;
    UListView* view = DelayView(100000, &source);
    EXPECT_EQ(view->GetCount(), 100000);
    // Drops the conversions noted while the view was built, so the check counts only the rows
    // asked for below.
    m_Converted.clear();
    UListItem* row5 = view->GetItem(5);
    ASSERT_NE(row5, nullptr);
    EXPECT_STREQ(row5->GetText(), "rec5");
    // Asking for row 5 again must add no entry, so the noted keys are just 38 and 699996.
    view->GetItem(5);
    view->GetItem(99999);
    EXPECT_EQ(m_Converted, (std::vector<long long>{5 * 7 + 3, 99999 * 7 + 3})) << "each row once, only those";
    // Selection lives in the placeholders and survives loading.
    view->SetSelectionMode(UListView::MULTI_SELECT);
    view->SetSelected(70000, true);
    EXPECT_EQ(Selected(view), (std::vector<int>{70000}));
    EXPECT_EQ(m_Converted.size(), 2u) << "selection and its questions load nothing";
    // GetItem now loads the row, the third conversion, and the loaded row still carries the
    // selection made on its placeholder.
    EXPECT_TRUE(view->GetItem(70000)->IsSelected());
    EXPECT_EQ(m_Converted.back(), 70000 * 7 + 3);
    // Row 123 has not been loaded, and the count stays at 3 after its height has been asked for.
    EXPECT_EQ(view->GetItemHeight(123), kRow) << "heights without loading";
    EXPECT_EQ(m_Converted.size(), 3u);
}

TEST_F(ListViewProviderTest, DelayTimeSortLoadsEveryRowAndRemovalsTellTheSource)
{
    ProviderNumberedSource* source = nullptr;
    UListView* view = DelayView(30, &source);
    m_Converted.clear();
    view->SortList(0, 0);
    // Sorting has to compare texts, so each of the 30 records is converted once; the second sort
    // finds them loaded and adds none.
    EXPECT_EQ(m_Converted.size(), 30u) << "order 0 loads but does not move";
    EXPECT_EQ(Texts(view)[0], "rec0");
    EXPECT_EQ(Texts(view)[29], "rec29");
    view->SortList(0, -1);
    // Order -1 sorts downwards by text and not by number: rec9 comes before rec29 because the
    // character 9 is greater than 2.
    EXPECT_EQ(Texts(view)[0], "rec9");
    EXPECT_EQ(m_Converted.size(), 30u);
    view->RemoveItem(0);
    // Row 0 is rec9 after the sort, so the source hears the key 9 * 7 + 3 = 66; keys travel with
    // their rows.
    EXPECT_EQ(source->removed, (std::vector<long long>{9 * 7 + 3}));
    // A source that grew without a new index map shows no row beyond its
    // placeholders.
    source->m_Count = 40;
    // The 30 placeholders less the removed one make 29, whatever the source now says. Row 35 lies
    // within the source's 40 but beyond the placeholders, so it is null.
    EXPECT_EQ(view->GetCount(), 29);
    EXPECT_EQ(view->GetItem(35), nullptr);
}

TEST_F(ListViewProviderTest, DelayTimeWithoutSourceIsAnEmptyList)
{
    UListView* view = MakeView();
    const short widths[] = {150};
    view->SetCellsWidth(1, widths);
    auto* store = new UDelayTimeListViewProvideStrategy(view);
    view->SetDataProvideStrategy(store);
    // Recording starts once the store is attached, so the reports come from the calls below, each
    // of which meets a store without a source.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(view->GetCount(), 0);
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_EQ(view->GetItem(0), nullptr);
    EXPECT_EQ(store->GetItem(0), nullptr);
    EXPECT_FALSE(store->RemoveItem(0));
    view->InsertItem(new UListItem(1, nullptr), -1);
    EXPECT_EQ(store->GetItemSize(), 0) << "the row is refused (and freed)";
    // How often the missing source is reported is left open; the loop checks only that no other
    // condition is reported.
    ASSERT_GT(asserts.Count(), 0u);
    for (const std::string& r : asserts.Reported())
        EXPECT_EQ(r, "NULL != m_pDataConvertStrategy");
}

TEST_F(ListViewProviderTest, RowsReplacedByTheStoreAreForgotten)
{
    // Run under ASan: the view used its remembered rows after the store had
    // freed them.
    ProviderNumberedSource* source = nullptr;
    UListView* view = DelayView(20, &source);
    // Each entry makes the store drop all its rows in another way. The first two look up the
    // view's store when they run, so they act on the one then in use.
    const struct
    {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"a new index map", [&] { static_cast<UDelayTimeListViewProvideStrategy*>(
                                      view->GetDataProvider()->GetDataProvideStrategy())
                                      ->GenerateIndexMap(); }},
        {"a new convert strategy", [&] {
             auto* store =
                 static_cast<UDelayTimeListViewProvideStrategy*>(view->GetDataProvider()->GetDataProvideStrategy());
             store->SetListViewDataConvertStrategy(new ProviderNumberedSource(20, &m_Converted));
         }},
        {"a new store", [&] {
             auto* store = new UDelayTimeListViewProvideStrategy(view);
             view->SetDataProvideStrategy(store);
             store->SetListViewDataConvertStrategy(new ProviderNumberedSource(20, &m_Converted));
         }},
    };
    // The cases share one view, each starting from the rows the previous one put in, so the
    // remembered rows are set up again on each pass.
    for (const auto& c : cases)
    {
        // Rows 15, 14, 13 and 12 go to four different memories of the view: current, highlighted,
        // active and under the mouse. Using distinct rows keeps one memory from standing in for
        // another.
        view->SetCurVisible(15, true);
        view->SetCurHeightLightItem(view->GetItem(14), false);
        view->SetCurActiveItem(view->GetItem(13));
        view->OnMouseInItem(view->GetItem(12));
        // Bringing row 15 into view must have scrolled the list; otherwise the check for offset 0
        // after the replacement would prove nothing.
        ASSERT_GT(view->RefreshStartNum(), 0) << c.name;
        c.replace();
        EXPECT_EQ(view->GetCurItem(), nullptr) << c.name;
        EXPECT_EQ(view->GetCurHeightLightItem(), nullptr) << c.name;
        EXPECT_EQ(view->GetActiveItem(), nullptr) << c.name;
        EXPECT_EQ(view->GetMouseHabitatItem(), nullptr) << c.name;
        EXPECT_EQ(view->RefreshStartNum(), 0) << c.name;
        // The view goes on working with the new rows.
        view->SetCurHeightLightItem(view->GetItem(1), true);
        // Tells the view that the mouse is over no row, a change that would have to deal with any
        // old row it still remembered.
        view->OnMouseInItem(nullptr);
        EXPECT_EQ(view->GetCount(), 20) << c.name;
    }
}
