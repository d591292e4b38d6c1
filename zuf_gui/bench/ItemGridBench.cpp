// The new list view in icon mode and the table view against Qt Widgets'
// QListView (icon mode) and QTableView over QStandardItemModels of the same
// size (offscreen platform), each case beside its peer in the same program:
// 100,000 hit tests and 1,000 scroll steps with data preparation over
// 100,000 thumbnails, and 100,000 hit tests over a table of 1,000 rows by 50
// columns of varied sizes. Both sides run in every iteration; "ratio" is
// Qt's time over ours and "goal" the least ratio wanted.

#include "GuiBenchSupport.h"
#include "PairedBench.h"
#include "UNewListView.h"
#include "UPoint.h"
#include "UTableView.h"
#include "ViewTableModel.h"

#include "ScopedLayoutKeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// Three benchmarks share one fixture that is built on first use and kept, so building 100,000
// items is paid once and stays outside the timed spans. The views also keep their scroll position
// between benchmarks, so each benchmark positions them itself before or while it measures. Inside
// an iteration our loop and Qt's loop run one after the other over the same points or rows, and
// their seconds are gathered in a Totals that Report turns into the result. A pass that hits or
// prepares nothing ends the benchmark with an error, because an idle loop would otherwise pass for
// a fast one.
constexpr int kThumbs = 100000;
constexpr int kCell = 100;
constexpr int kListW = 400, kListH = 600;
constexpr int kRows = 1000, kColumns = 50;
constexpr int kTableW = 800, kTableH = 600;

// A table that counts the rows it is asked to prepare.
class PreparedRows : public ViewTableModel
{
public:
    PreparedRows(int rows, int columns) : ViewTableModel(rows, columns) {}
    // Counts calls, not distinct rows: a row prepared twice adds two. No data is fetched, so the
    // timing holds the view's own work and not a model's.
    void PrepareData(const UModelIndex&) override { ++prepared; }
    int64_t prepared = 0;
};

struct Grids
{
    // Members are destroyed in reverse order, so each view goes before the model it points to, and
    // the layout keys outlast them all.
    ScopedLayoutKeys keys;
    PreparedRows thumbs{kThumbs, 1};
    std::unique_ptr<UNewListView> list;
    QStandardItemModel qtThumbs;
    QListView qtList;
    ViewTableModel cells{kRows, kColumns};
    std::unique_ptr<UTableView> table;
    QStandardItemModel qtCells{kRows, kColumns};
    QTableView qtTable;

    Grids()
    {
        // Set before the list is constructed, so the key is already in place for whatever the
        // constructor reads.
        keys.Set("ZUF_DefaultListItemHeight", "100");
        list = std::make_unique<UNewListView>(nullptr, 1, 0, 0, kListW, kListH, nullptr);
        list->SetModel(&thumbs);
        list->SetModelColumn(0);
        list->SetViewMode(UNewListView::IconMode);
        list->SetItemWidth(kCell);
        list->SetItemHeight(kCell);
        list->SetIncrementType(UNewListView::ItemIncrement);
        // Each item fills its grid cell, as our thumbnails do.
        for (int i = 0; i < kThumbs; ++i)
        {
            // appendRow hands the item to the model, which deletes it.
            auto* item = new QStandardItem();
            item->setSizeHint(QSize(kCell, kCell));
            qtThumbs.appendRow(item);
        }
        qtList.setViewMode(QListView::IconMode);
        qtList.setUniformItemSizes(true);
        qtList.setGridSize(QSize(kCell, kCell));
        qtList.setMovement(QListView::Static);
        qtList.setFrameShape(QFrame::NoFrame);
        // With no frame and no scroll bar the viewport keeps the full 400 by 600 pixels. A
        // vertical bar would take some of the width and leave room for three 100-pixel cells in a
        // line instead of four.
        qtList.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        qtList.resize(kListW, kListH);
        qtList.setModel(&qtThumbs);
        // Qt puts layout off until a position is needed, so asking here keeps that cost out of the
        // first measurement.
        qtList.indexAt(QPoint(1, 1)); // lays the items out

        // Row heights 18..29 and column widths 40..99, the same on both.
        table = std::make_unique<UTableView>(nullptr, 2, 0, 0, kTableW, kTableH, nullptr);
        table->SetModel(&cells);
        table->SetRootIndex(UModelIndex());
        qtTable.setModel(&qtCells);
        // Hidden headers take no room, so cell (0, 0) starts at the viewport's corner, yet they
        // still hold the section sizes set below.
        qtTable.horizontalHeader()->hide();
        qtTable.verticalHeader()->hide();
        qtTable.setFrameShape(QFrame::NoFrame);
        qtTable.setShowGrid(false);
        qtTable.resize(kTableW, kTableH);
        for (int r = 0; r < kRows; ++r)
        {
            // 7 and 12 share no factor, so any twelve successive rows take each height once: rows
            // 0, 1, 2 and 3 get 18, 25, 20 and 27.
            const int h = 18 + (r * 7) % 12;
            table->SetRowHeight(r, static_cast<short>(h));
            qtTable.verticalHeader()->resizeSection(r, h);
        }
        for (int c = 0; c < kColumns; ++c)
        {
            // 13 and 60 share no factor, so all 50 widths differ: columns 0, 1 and 5 get 40, 53
            // and 45.
            const int w = 40 + (c * 13) % 60;
            table->SetColumnWidth(c, static_cast<short>(w));
            qtTable.horizontalHeader()->resizeSection(c, w);
        }
    }
};

Grids& Shared()
{
    // Must come before the static below, since Qt widgets can't be constructed without a
    // QApplication.
    StartBenchProgram<QApplication>("ItemGridBench");
    static Grids grids;
    return grids;
}

// The fixed seed gives the same points for the same size on each call. The remainders keep x in
// 0..w-1 and y in 0..h-1, so no point falls outside the view.
std::vector<QPoint> RandomPoints(int w, int h)
{
    std::mt19937 random(1217);
    std::vector<QPoint> points;
    for (int i = 0; i < 100000; ++i)
        points.emplace_back(static_cast<int>(random() % w), static_cast<int>(random() % h));
    return points;
}

void BM_ThumbnailHitTests(benchmark::State& state)
{
    Grids& g = Shared();
    const int row = 40000; // the same line at the top of both views
    g.list->ScrollToItem(row);
    g.qtList.scrollTo(g.qtThumbs.index(row, 0), QAbstractItemView::PositionAtTop);
    const std::vector<QPoint> points = RandomPoints(kListW, kListH);
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = paired_bench::Clock::now();
        int64_t oursHits = 0;
        for (const QPoint& at : points)
            oursHits += g.list->ModelIndexAt(at.x(), at.y()).IsValid() ? 1 : 0;
        const double o = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        int64_t qtHits = 0;
        for (const QPoint& at : points)
            qtHits += g.qtList.indexAt(at).isValid() ? 1 : 0;
        const double p = paired_bench::SecondsSince(t1);
        // Only a side with no hits at all fails; the two counts aren't compared with each other.
        if (oursHits == 0 || qtHits == 0)
        {
            state.SkipWithError("no item was hit");
            return;
        }
        benchmark::DoNotOptimize(oursHits + qtHits);
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "qt", totals, 1.0);
}

void BM_ThumbnailScrollSteps(benchmark::State& state)
{
    Grids& g = Shared();
    std::mt19937 random(1217);
    std::vector<int> rows;
    // Drawn before the timing, so neither side pays for the random numbers and both visit the same
    // rows in the same order.
    for (int i = 0; i < 1000; ++i)
        rows.push_back(static_cast<int>(random() % kThumbs));
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        // Reset in each pass, so the check below speaks for this pass and not for an earlier one.
        g.thumbs.prepared = 0;
        const auto t0 = paired_bench::Clock::now();
        for (int row : rows)
            g.list->ScrollToItem(row);
        const double o = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        for (int row : rows)
        {
            g.qtList.scrollTo(g.qtThumbs.index(row, 0), QAbstractItemView::PositionAtTop);
            // The lookup makes each Qt step find the item at its new position, not just move the
            // scroll bar.
            benchmark::DoNotOptimize(g.qtList.indexAt(QPoint(1, 1)));
        }
        const double p = paired_bench::SecondsSince(t1);
        // ScrollToItem's result isn't looked at, so this count is the evidence that scrolling
        // reached the model.
        if (g.thumbs.prepared == 0)
        {
            state.SkipWithError("no row was prepared");
            return;
        }
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "qt", totals, 1.0);
}

void BM_TableHitTests(benchmark::State& state)
{
    Grids& g = Shared();
    // Qt's table is never scrolled, so ours goes back to the origin to have the same cells under
    // the points.
    g.table->SetOffsetY(0);
    g.table->SetOffsetX(0);
    const std::vector<QPoint> points = RandomPoints(kTableW, kTableH);
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = paired_bench::Clock::now();
        int64_t oursHits = 0;
        for (const QPoint& at : points)
            oursHits += g.table->ModelIndexAt(at.x(), at.y()).IsValid() ? 1 : 0;
        const double o = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        int64_t qtHits = 0;
        for (const QPoint& at : points)
            qtHits += g.qtTable.indexAt(at).isValid() ? 1 : 0;
        const double p = paired_bench::SecondsSince(t1);
        if (oursHits == 0 || qtHits == 0)
        {
            state.SkipWithError("no cell was hit");
            return;
        }
        benchmark::DoNotOptimize(oursHits + qtHits);
        totals.Add(state, o, p);
    }
    // The goal here is 0.5: if Qt takes 10 ms, ours may take up to 20 ms.
    paired_bench::Report(state, "ours", "qt", totals, 0.5);
}
} // namespace

// Manual time is used because the loop's own duration would hold both sides together.
BENCHMARK(BM_ThumbnailHitTests)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ThumbnailScrollSteps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_TableHitTests)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
