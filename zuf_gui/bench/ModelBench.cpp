// The item models against Qt's, each case beside its peer in the same
// program: the tree model against QStandardItemModel (filling 100,000 rows
// of 3 columns, sorting them by a text and by an integer column), the
// selection model against QItemSelectionModel (10,000 scattered rows
// selected, then 1,000 rows deleted) and the header view against
// QHeaderView on the offscreen platform (2,000 section moves with
// logical/visual lookups over 500 sections). Both sides run in every
// iteration; "ratio" is Qt's time over ours and "goal" the least ratio
// wanted.

#include "GuiBenchSupport.h"
#include "PairedBench.h"
#include "UChildrenChangedInfo.h"
#include "UHeaderView.h"
#include "UItemSelectionModel.h"
#include "UItemSelectionRange.h"
#include "UModelMessages.h"
#include "UTreeModel.h"
#include "UVariant.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 100000;
constexpr int kColumns = 3;

// The texts and numbers of the rows, the same on both sides.
struct RowValues
{
    // Entry r of both vectors belongs to row r. The text is used twice, in columns 0 and 2, and
    // the number goes into column 1.
    std::vector<std::string> texts;
    std::vector<int64_t> numbers;
};

// The values are built once, on the first call, and later calls return the same object. The fixed
// seed gives the same rows in every run. Callers index the vectors directly, so they must not ask
// for more than kRows rows.
const RowValues& Values()
{
    static const RowValues values = [] {
        RowValues v;
        std::mt19937 random(1217);
        for (int r = 0; r < kRows; ++r)
        {
            // Text and number come from separate draws, so sorting by one column says nothing
            // about the order of the other. The digits are not padded: as plain text "item 10"
            // comes before "item 9", while the integer column puts 9 before 10. Both draws lie in
            // 0 to 999999 and may repeat.
            v.texts.push_back("item " + std::to_string(random() % 1000000));
            v.numbers.push_back(static_cast<int64_t>(random() % 1000000));
        }
        return v;
    }();
    return values;
}

void FillOurs(UTreeModel& model, int rows)
{
    const RowValues& v = Values();
    model.SetColumnCount(kColumns);
    // The rows must exist before the loop, because SetData addresses cells through Index.
    model.InsertRows(0, rows, UModelIndex(), true);
    for (int r = 0; r < rows; ++r)
    {
        const size_t i = static_cast<size_t>(r);
        model.SetData(model.Index(r, 0, UModelIndex()), UVariant(v.texts[i].c_str()), TextRole, true);
        // The number is stored as an integer under the same TextRole as the texts, and SortBy
        // later reads it back with AsInt.
        model.SetData(model.Index(r, 1, UModelIndex()), UVariant(v.numbers[i]), TextRole, true);
        model.SetData(model.Index(r, 2, UModelIndex()), UVariant(v.texts[i].c_str()), TextRole, true);
    }
}

void FillQt(QStandardItemModel& model, int rows)
{
    const RowValues& v = Values();
    model.setColumnCount(kColumns);
    model.insertRows(0, rows);
    for (int r = 0; r < rows; ++r)
    {
        const size_t i = static_cast<size_t>(r);
        model.setData(model.index(r, 0), QString::fromUtf8(v.texts[i].c_str()));
        // Kept as qlonglong rather than converted to text, so that Qt compares this column by
        // number when it sorts.
        model.setData(model.index(r, 1), static_cast<qlonglong>(v.numbers[i]));
        model.setData(model.index(r, 2), QString::fromUtf8(v.texts[i].c_str()));
    }
}

// Each case calls this before it touches a model or header. QHeaderView is a widget and cannot be
// created without a QApplication.
void Start()
{
    StartBenchProgram<QApplication>("ModelBench");
}

void BM_FillRows(benchmark::State& state)
{
    Start();
    paired_bench::Compare(
        state, "ours",
        [] {
            UTreeModel model;
            FillOurs(model, kRows);
            // A complete fill gives 100,000 * 3 = 300,000 here, and the Qt side returns the same
            // product.
            return static_cast<int64_t>(model.RowCount(UModelIndex()) * model.ColumnCount(UModelIndex()));
        },
        "qt",
        [] {
            QStandardItemModel model;
            FillQt(model, kRows);
            return static_cast<int64_t>(model.rowCount() * model.columnCount());
        },
        1.0);
}

// Sorts a filled model by one column; the filling is not timed.
void SortBy(benchmark::State& state, int column)
{
    Start();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        // Both models are built again in each iteration, since sorting reorders the rows and a
        // second sort would start from sorted input.
        UTreeModel ours;
        FillOurs(ours, kRows);
        QStandardItemModel qt;
        FillQt(qt, kRows);
        const auto t0 = paired_bench::Clock::now();
        ours.Sort(column, UAbstractModel::Ascending);
        const double o = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        qt.sort(column, Qt::AscendingOrder);
        const double p = paired_bench::SecondsSince(t1);
        // Both put the same value first.
        UVariant first;
        ours.Data(ours.Index(0, column, UModelIndex()), first, TextRole);
        const QVariant qtFirst = qt.data(qt.index(0, column));
        // Column 1 holds integers and is compared as such; the other columns are compared as
        // strings. Only the top row is checked, not the whole order.
        const bool same = column == 1 ? first.AsInt() == qtFirst.toLongLong()
                                      : QString::fromUtf8(first.AsString()) == qtFirst.toString();
        if (!same)
        {
            state.SkipWithError("the two sides disagree");
            // Returning here leaves this iteration out of the totals and skips the report, so no
            // ratio appears for a failed comparison.
            return;
        }
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "qt", totals, 1.0);
}

void BM_SortByText(benchmark::State& state)
{
    SortBy(state, 0);
}

void BM_SortByInteger(benchmark::State& state)
{
    SortBy(state, 1);
}

// Hands the model's deletions to the selection, as a view does.
class DeletionForwarder : public UObject
{
public:
    // Only a reference is kept, so the selection model must outlive this object.
    explicit DeletionForwarder(UItemSelectionModel& selection) : m_Selection(selection)
    {
        SubscribeMessage(ModelMessages::IndexesDeleting);
    }
    ~DeletionForwarder() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        // The cast holds because IndexesDeleting is the only message subscribed to, and its LParam
        // carries the address of the range. Subscribing to another message would need a check of
        // the message kind first.
        m_Selection.OnIndexesDeleting(reinterpret_cast<const UItemSelectionRange*>(msg->LParam));
    }

private:
    UItemSelectionModel& m_Selection;
};

constexpr int kSelectionRows = 20000;
constexpr int kSelected = 10000;
constexpr int kDeleted = 1000;

struct SelectionPlan
{
    std::vector<int> selected; // rows, scattered
    std::vector<int> deleted;  // rows to delete, one at a time
};

const SelectionPlan& Plan()
{
    static const SelectionPlan plan = [] {
        SelectionPlan p;
        std::vector<int> rows(kSelectionRows);
        for (int r = 0; r < kSelectionRows; ++r)
            rows[static_cast<size_t>(r)] = r;
        std::mt19937 random(7);
        std::shuffle(rows.begin(), rows.end(), random);
        // Taking the front of a shuffled list of all row numbers gives 10,000 distinct rows in
        // random order.
        p.selected.assign(rows.begin(), rows.begin() + kSelected);
        // Each number is a position at the moment of its deletion, when i rows are already gone,
        // so the upper bound shrinks with i: the first draw lies in 0 to 19999, the last (i = 999)
        // in 0 to 19000. A deleted row may or may not be a selected one.
        for (int i = 0; i < kDeleted; ++i)
            p.deleted.push_back(static_cast<int>(random() % static_cast<unsigned>(kSelectionRows - i)));
        return p;
    }();
    return plan;
}

void BM_SelectAndDelete(benchmark::State& state)
{
    Start();
    const SelectionPlan& plan = Plan();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        UTreeModel ours;
        ours.SetColumnCount(kColumns);
        ours.InsertRows(0, kSelectionRows, UModelIndex(), false);
        UItemSelectionModel selection(nullptr, &ours);
        // Declared after the selection, so it is destroyed first and its reference stays valid.
        // The Qt side needs no such helper, because QItemSelectionModel connects itself to its
        // model's signals.
        DeletionForwarder forward(selection);
        QStandardItemModel qt(kSelectionRows, kColumns);
        QItemSelectionModel qtSelection(&qt);

        // Selecting and deleting are timed as one span; building the models is left out.
        const auto t0 = paired_bench::Clock::now();
        for (int row : plan.selected)
            selection.Select(ours.Index(row, 0, UModelIndex()),
                             UItemSelectionModel::SelectFlag | UItemSelectionModel::RowsFlag);
        for (int row : plan.deleted)
            ours.RemoveRows(row, 1, UModelIndex(), true);
        const double o = paired_bench::SecondsSince(t0);

        const auto t1 = paired_bench::Clock::now();
        for (int row : plan.selected)
            qtSelection.select(qt.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        for (int row : plan.deleted)
            qt.removeRows(row, 1);
        const double p = paired_bench::SecondsSince(t1);

        // The list is counted per cell, three to a selected row, so 28,500 entries would mean
        // 9,500 rows. Qt's selectedRows already counts rows.
        const int oursRows = static_cast<int>(selection.SelectedList().size()) / kColumns;
        const int qtRows = qtSelection.selectedRows().size();
        if (oursRows != qtRows)
        {
            state.SkipWithError("the two sides disagree");
            return;
        }
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "qt", totals, 0.5);
}

constexpr int kSections = 500;
constexpr int kMoves = 2000;

void BM_MoveSections(benchmark::State& state)
{
    Start();
    std::vector<std::pair<int, int>> moves;
    std::mt19937 random(11);
    for (int i = 0; i < kMoves; ++i)
        moves.emplace_back(static_cast<int>(random() % kSections), static_cast<int>(random() % kSections));
    // QHeaderView takes its number of sections from the model's columns. The model is never
    // changed, so all Qt headers can share it.
    QStandardItemModel model(1, kSections);
    paired_bench::Compare(
        state, "ours",
        [&] {
            UHeaderView header(nullptr, 30);
            header.SetSectionCount(kSections);
            int64_t sum = 0;
            for (const auto& [from, to] : moves)
            {
                header.MoveSection(from, to);
                sum += header.LogicalIndex(to) + header.VisiblePosOfLogical(from);
            }
            return sum;
        },
        "qt",
        [&] {
            QHeaderView header(Qt::Horizontal);
            header.setModel(&model);
            int64_t sum = 0;
            for (const auto& [from, to] : moves)
            {
                header.moveSection(from, to);
                // The move reads "from" as a visual position, the lookup after it as a logical
                // index. On a fresh header, moving 2 to 5 gives logicalIndex(5) = 2 and
                // visualIndex(2) = 5, adding 7.
                sum += header.logicalIndex(to) + header.visualIndex(from);
            }
            return sum;
        },
        0.5);
}
} // namespace

// Manual time makes the library use the times the code hands it instead of the whole loop body,
// which also does untimed set-up. The fixed iteration count stops it from repeating these long
// cases further.
BENCHMARK(BM_FillRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SortByInteger)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SelectAndDelete)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK(BM_MoveSections)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
