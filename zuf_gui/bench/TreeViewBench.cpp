// The model tree view against Qt Widgets' QTreeView over a
// QStandardItemModel holding the same 100,000 rows in three levels
// (offscreen platform), each case beside its peer in the same program:
// expanding and collapsing every top-level row, 100,000 hit tests over the
// viewport, and 10,000 row lookups in random order (our row search against
// visualRect). Both sides run in every iteration; "ratio" is Qt's time over
// ours and "goal" the least ratio wanted.

#include "GuiBenchSupport.h"
#include "PairedBench.h"
#include "UNewTreeView.h"
#include "UTreeModel.h"
#include "UVariant.h"

#include "ScopedLayoutKeys.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// 40 x 50 x 49 rows below the top: 100,040 in all.
constexpr int kTop = 40, kMiddle = 50, kLeaves = 49;
constexpr int kWidth = 300, kHeight = 600;

struct Trees
{
    ScopedLayoutKeys keys;
    UTreeModel ours;
    std::unique_ptr<UNewTreeView> view;
    QStandardItemModel qt;
    QTreeView qtView;

    Trees()
    {
        keys.Set("ZUF_DefaultListItemHeight", "20");
        ours.SetColumnCount(1);
        ours.InsertRows(0, kTop, UModelIndex(), false);
        qt.setColumnCount(1);
        for (int a = 0; a < kTop; ++a)
        {
            const UModelIndex top = ours.Index(a, 0, UModelIndex());
            ours.SetData(top, UVariant(("row " + std::to_string(a)).c_str()), TextRole, false);
            ours.InsertRows(0, kMiddle, top, false);
            auto* qtTop = new QStandardItem(QString("row %1").arg(a));
            for (int b = 0; b < kMiddle; ++b)
            {
                const UModelIndex middle = ours.Index(b, 0, top);
                ours.SetData(middle, UVariant(("row " + std::to_string(b)).c_str()), TextRole, false);
                ours.InsertRows(0, kLeaves, middle, false);
                auto* qtMiddle = new QStandardItem(QString("row %1").arg(b));
                for (int c = 0; c < kLeaves; ++c)
                {
                    ours.SetData(ours.Index(c, 0, middle), UVariant(("leaf " + std::to_string(c)).c_str()),
                                 TextRole, false);
                    qtMiddle->appendRow(new QStandardItem(QString("leaf %1").arg(c)));
                }
                qtTop->appendRow(qtMiddle);
            }
            qt.appendRow(qtTop);
        }
        view = std::make_unique<UNewTreeView>(nullptr, 1, 0, 0, kWidth, kHeight, nullptr);
        view->SetModel(&ours);
        view->SetRootIndex(UModelIndex());
        qtView.setUniformRowHeights(true);
        qtView.setHeaderHidden(true);
        qtView.resize(kWidth, kHeight);
        qtView.setModel(&qt);
    }
    void ExpandAllTop()
    {
        for (int p = view->RowCount() - 1; p >= 0; --p)
            if (view->GetViewItem(p).mLevel == 0)
                view->Expand(p);
        for (int r = 0; r < kTop; ++r)
            qtView.expand(qt.index(r, 0));
        qtView.indexAt(QPoint(1, 1)); // lays the rows out
    }
};

Trees& Shared()
{
    StartBenchProgram<QApplication>("TreeViewBench");
    static Trees trees;
    return trees;
}

void BM_ExpandCollapseTopRows(benchmark::State& state)
{
    Trees& t = Shared();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = paired_bench::Clock::now();
        for (int p = t.view->RowCount() - 1; p >= 0; --p)
            t.view->Expand(p);
        const int oursShown = t.view->RowCount();
        for (int p = t.view->RowCount() - 1; p >= 0; --p)
            if (t.view->GetViewItem(p).mLevel == 0)
                t.view->Collapse(p);
        const double o = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        for (int r = 0; r < kTop; ++r)
            t.qtView.expand(t.qt.index(r, 0));
        t.qtView.indexAt(QPoint(1, 1));
        for (int r = 0; r < kTop; ++r)
            t.qtView.collapse(t.qt.index(r, 0));
        t.qtView.indexAt(QPoint(1, 1));
        const double p = paired_bench::SecondsSince(t1);
        if (oursShown != kTop + kTop * kMiddle || t.view->RowCount() != kTop)
        {
            state.SkipWithError("the rows shown are wrong");
            return;
        }
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "qt", totals, 1.0);
}

void BM_HitTests(benchmark::State& state)
{
    Trees& t = Shared();
    t.ExpandAllTop();
    t.view->ScrollYTo(20 * 500, false);
    t.qtView.scrollTo(t.qt.index(10, 0, t.qt.index(10, 0)), QAbstractItemView::PositionAtTop);
    std::mt19937 random(1217);
    std::vector<QPoint> points;
    for (int i = 0; i < 100000; ++i)
        points.emplace_back(static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight));
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = paired_bench::Clock::now();
        int64_t oursHits = 0;
        for (const QPoint& at : points)
            oursHits += t.view->ModelIndexAt(at.x(), at.y()).IsValid() ? 1 : 0;
        const double o = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        int64_t qtHits = 0;
        for (const QPoint& at : points)
            qtHits += t.qtView.indexAt(at).isValid() ? 1 : 0;
        const double p = paired_bench::SecondsSince(t1);
        if (oursHits == 0 || qtHits == 0)
        {
            state.SkipWithError("no row was hit");
            return;
        }
        benchmark::DoNotOptimize(oursHits + qtHits);
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "qt", totals, 1.0);
}

void BM_RowLookups(benchmark::State& state)
{
    Trees& t = Shared();
    t.ExpandAllTop();
    t.view->ScrollYTo(0, false);
    std::mt19937 random(1217);
    std::vector<UModelIndex> oursRows;
    std::vector<QModelIndex> qtRows;
    for (int i = 0; i < 10000; ++i)
    {
        const int a = static_cast<int>(random() % kTop), b = static_cast<int>(random() % kMiddle);
        oursRows.push_back(t.ours.Index(b, 0, t.ours.Index(a, 0, UModelIndex())));
        qtRows.push_back(t.qt.index(b, 0, t.qt.index(a, 0)));
    }
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const auto t0 = paired_bench::Clock::now();
        int64_t oursFound = 0;
        for (const UModelIndex& index : oursRows)
            oursFound += t.view->ViewIndex(index) >= 0 ? 1 : 0;
        const double o = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        int64_t qtFound = 0;
        for (const QModelIndex& index : qtRows)
            qtFound += t.qtView.visualRect(index).isValid() ? 1 : 0;
        const double p = paired_bench::SecondsSince(t1);
        if (oursFound != static_cast<int64_t>(oursRows.size()))
        {
            state.SkipWithError("a shown row was not found");
            return;
        }
        benchmark::DoNotOptimize(qtFound);
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "qt", totals, 0.5);
}
} // namespace

BENCHMARK(BM_ExpandCollapseTopRows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_HitTests)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RowLookups)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
