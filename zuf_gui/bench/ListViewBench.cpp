// A list view of 1,000 rows of two columns with 30 rows shown, repainted
// whole through its UI delegate (row skin images, cell texts, column
// dividers), against Qt's QListView over a QStandardItemModel of the same
// rows rendered with QWidget::render into a QImage on the offscreen
// platform (goal: ratio at least 1); and the list's rows against the model
// alone (below). "ratio" is Qt's time over ours.

#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "UAbstractListViewDataConvertStrategy.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UDelayTimeListViewProvideStrategy.h"
#include "UDelegateOnceValues.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImageInfoFileParser.h"
#include "UIntListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UListViewUIDel.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UZufGuiConfigManager.h"

#include "ScopedGuiConfigRoot.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QStandardItem>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kRows = 1000, kShown = 30, kRowH = 16, kViewW = 320, kViewH = kShown * kRowH;

void EnsureSetUp()
{
    SetUpQtBenchOnce<QApplication>("ListViewBench", 256u << 20);
}

std::string RowText(int row, int column)
{
    return (column == 0 ? "Patient " : "Study ") + std::to_string(row);
}

// The test skin's row images, divider and colour roles, and a font.
class ListSkin
{
public:
    ListSkin() : m_Root("[CONFIG]\nImageInfo=" + std::string(TEST_DATA_DIR) + "/skin/ImageInfo.ini\n")
    {
        UIconLib::Instance()->AddIconFilesDir(UString((std::string(TEST_DATA_DIR) + "/skin/icons").c_str()));
        UColorRoleLib::Instance()->LoadColorRoleFile((std::string(TEST_DATA_DIR) + "/skin/ColorRoleLib.ini").c_str());
        m_Keys.Set("ZUF_DefaultListItemHeight", std::to_string(kRowH).c_str());
        m_Keys.Set("ListColumnContentMargin", "3");
        ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font);
    }
    ~ListSkin()
    {
        // The delegates keep the skin's images they fetched once; they go
        // with the icons, or the next run paints a freed divider image.
        UDelegateOnceValues::Instance()->ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
        for (int style = 0; style < 3; ++style)
            UColorRoleLib::Instance()->GetColorGroup(style)->Clear();
    }
    UFontDescriptor* Font() { return &m_Font; }

private:
    ScopedGuiConfigRoot m_Root;
    ScopedLayoutKeys m_Keys;
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
};

void BM_ListViewRepaint(benchmark::State& state)
{
    EnsureSetUp();
    ListSkin skin;
    UListView view(nullptr, 1, 0, 0, kViewW, kViewH, nullptr);
    view.InitBorderThickness(0);
    view.SetTransparentToParent(false);
    view.SetTextFont(skin.Font());
    view.SetCellWidths({160, 160});
    for (int r = 0; r < kRows; ++r)
    {
        const std::string a = RowText(r, 0), b = RowText(r, 1);
        const char* texts[] = {a.c_str(), b.c_str()};
        view.InsertItem(new UListItem(2, texts));
    }
    view.SetStartingNumDirectly(400);
    UListViewUIDel del;
    UImage image(kViewW, kViewH, nullptr, 0);
    UImageDevice device(&image);
    URegion whole(URect(0, 0, kViewW, kViewH));
    const auto repaint = [&]
    {
        UPainter painter(&device, &device, &whole, 0, 0);
        del.Paint(&painter, &view);
    };

    QStandardItemModel model(kRows, 1);
    for (int r = 0; r < kRows; ++r)
        model.setItem(r, 0, new QStandardItem(QString::fromStdString(RowText(r, 0) + "  " + RowText(r, 1))));
    QListView qtView;
    qtView.setModel(&model);
    qtView.setUniformItemSizes(true);
    qtView.resize(kViewW, kViewH);
    qtView.scrollTo(model.index(400, 0), QAbstractItemView::PositionAtTop);
    qtView.ensurePolished();
    QImage qimage(kViewW, kViewH, QImage::Format_ARGB32_Premultiplied);

    repaint();
    qtView.render(&qimage);
    const UImage& painted = image;
    const uint32_t first = painted.Data()[0];
    const long long varied = std::count_if(painted.Data(), painted.Data() + kViewW * kViewH,
                                           [first](uint32_t p) { return p != first; });
    if (varied < kViewW * kViewH / 20)
    {
        state.SkipWithError("the list drew next to nothing");
        return;
    }
    state.counters["varied_pixels"] = static_cast<double>(varied);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs(repaint);
        qtUs += TimeUs([&] { qtView.render(&qimage); });
        benchmark::DoNotOptimize(image.Data());
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, 1.0);
}
} // namespace

BENCHMARK(BM_ListViewRepaint)->Unit(benchmark::kMillisecond);

// The list's rows against Qt Gui's QStandardItemModel (no widgets): 20,000
// rows of 4 cells inserted, sorted by an integer and by a text column, and
// a type-ahead search; goal: at least the model's speed for the insert and
// the sorts. Also one page of 20 rows loaded from a delay-time list of
// 1,000,000 records (no peer). "ratio" is Qt's time over ours.


namespace
{
constexpr int kModelRows = 20000, kModelCells = 4;

// Row r's values: a text key, an integer key, a shuffling key and a label.
struct ModelRow
{
    std::string text;
    int number;
    int shuffle;
};

std::vector<ModelRow> ModelRows(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<int> order(kModelRows);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<ModelRow> rows;
    for (int r = 0; r < kModelRows; ++r)
    {
        std::string text;
        for (int i = 0; i < 8; ++i)
            text.push_back(static_cast<char>('a' + rng() % 26));
        rows.push_back({text, static_cast<int>(rng() % 100000), order[static_cast<size_t>(r)]});
    }
    return rows;
}

// Columns 0 text, 1 integer, 2 integer (shuffling), 3 text.
void FillView(UListView& view, const std::vector<ModelRow>& rows)
{
    for (const ModelRow& m : rows)
    {
        auto* row = new UListItem(0, nullptr);
        (new UListCell(row))->SetText(m.text.c_str());
        (new UIntListCell(row))->SetValue(m.number);
        (new UIntListCell(row))->SetValue(m.shuffle);
        (new UListCell(row))->SetText("label");
        view.InsertItem(row, -1);
    }
}

void FillModel(QStandardItemModel& model, const std::vector<ModelRow>& rows)
{
    for (const ModelRow& m : rows)
    {
        QList<QStandardItem*> items;
        items << new QStandardItem(QString::fromStdString(m.text));
        auto* number = new QStandardItem;
        number->setData(m.number, Qt::DisplayRole);
        items << number;
        auto* shuffle = new QStandardItem;
        shuffle->setData(m.shuffle, Qt::DisplayRole);
        items << shuffle << new QStandardItem(QStringLiteral("label"));
        model.appendRow(items);
    }
}

// The layout keys a skin gives every list.
void ModelKeys(ScopedLayoutKeys& keys)
{
    keys.Set("ZUF_DefaultListItemHeight", "16");
    keys.Set("ListColumnContentMargin", "3");
    keys.Set("ZUF_ListViewBorderStrategy", "0");
    keys.Set("ZUF_ListViewBorderColor", "0");
}

std::unique_ptr<UListView> ModelView()
{
    auto view = std::make_unique<UListView>(nullptr, 1, 0, 0, 400, 300, nullptr);
    const short widths[kModelCells] = {100, 100, 100, 100};
    view->SetCellsWidth(kModelCells, widths);
    return view;
}

void BM_ListViewInsert(benchmark::State& state)
{
    EnsureSetUp();
    ScopedLayoutKeys keys;
    ModelKeys(keys);
    const std::vector<ModelRow> rows = ModelRows(1);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        auto view = ModelView();
        oursUs += TimeUs([&] { FillView(*view, rows); });
        QStandardItemModel model(0, kModelCells);
        qtUs += TimeUs([&] { FillModel(model, rows); });
        if (view->GetCount() != kModelRows || model.rowCount() != kModelRows)
        {
            state.SkipWithError("a side lost rows");
            return;
        }
    }
    Report(state, oursUs, qtUs, 1.0);
}

// Sorts by `column` from the same shuffled order on both sides.
void SortBench(benchmark::State& state, int column)
{
    EnsureSetUp();
    ScopedLayoutKeys keys;
    ModelKeys(keys);
    const std::vector<ModelRow> rows = ModelRows(2);
    auto view = ModelView();
    FillView(*view, rows);
    QStandardItemModel model(0, kModelCells);
    FillModel(model, rows);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        view->SortList(2, 1);
        model.sort(2, Qt::AscendingOrder);
        oursUs += TimeUs([&] { view->SortList(static_cast<short>(column), 1); });
        qtUs += TimeUs([&] { model.sort(column, Qt::AscendingOrder); });
    }
    // Both sides end in the same order of the sort column.
    for (int r = 0; r < kModelRows; r += 997)
    {
        const std::string ours = view->GetCell(static_cast<short>(column), r)->GetText();
        const std::string theirs = model.item(r, column)->text().toStdString();
        if (ours != theirs)
        {
            state.SkipWithError("the sides sorted differently");
            return;
        }
    }
    Report(state, oursUs, qtUs, 1.0);
}

void BM_ListViewSortByInteger(benchmark::State& state)
{
    SortBench(state, 1);
}

void BM_ListViewSortByText(benchmark::State& state)
{
    SortBench(state, 0);
}

// A three-letter prefix found near the end of the list, against the
// model's starts-with match over the same column.
void BM_ListViewTypeAhead(benchmark::State& state)
{
    EnsureSetUp();
    ScopedLayoutKeys keys;
    ModelKeys(keys);
    std::vector<ModelRow> rows = ModelRows(3);
    rows[kModelRows - 7].text = "zzzfound";
    for (int r = 0; r < kModelRows - 7; ++r)
        if (rows[static_cast<size_t>(r)].text.compare(0, 3, "zzz") == 0)
            rows[static_cast<size_t>(r)].text[0] = 'y';
    auto view = ModelView();
    FillView(*view, rows);
    QStandardItemModel model(0, kModelCells);
    FillModel(model, rows);
    double oursUs = 0, qtUs = 0;
    int found = -1, matched = -1;
    for (auto _ : state)
    {
        view->OnTypeAheadTimeout();
        oursUs += TimeUs([&] {
            for (char c : {'z', 'z', 'z'})
                view->DoSelItem(c);
        });
        found = view->GetItemIndex(view->GetCurItem());
        view->SetCurItem(-1);
        view->SetAllSelected(false);
        qtUs += TimeUs([&] {
            const QModelIndexList hits =
                model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("zzz"), 1, Qt::MatchStartsWith);
            matched = hits.isEmpty() ? -1 : hits.front().row();
        });
    }
    if (found != kModelRows - 7 || matched != found)
    {
        state.SkipWithError("the sides found different rows");
        return;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
}

// A source of a million records whose every record fills four cells.
class BenchMillionRecords : public UAbstractListViewDataConvertStrategy
{
public:
    void FillIndexMap(std::vector<UListItem*>& items) override
    {
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->SetIndexData(static_cast<long long>(i));
    }
    bool IsEmpty() override { return false; }
    void Clear() override {}
    int GetItemSize() override { return 1000000; }
    void ConvertItem(long long key, UListItem* item) override
    {
        const std::string text = "record " + std::to_string(key);
        for (int c = 0; c < kModelCells; ++c)
            (new UListCell(item))->SetText(text.c_str());
        ++converted;
    }
    void OnItemInserted(UListItem*) override {}
    void OnItemRemoved(long long) override {}
    long long converted = 0;
};

void BM_ListViewDelayTimePage(benchmark::State& state)
{
    EnsureSetUp();
    ScopedLayoutKeys keys;
    ModelKeys(keys);
    auto view = ModelView();
    auto* store = new UDelayTimeListViewProvideStrategy(view.get());
    view->SetDataProvideStrategy(store);
    auto* source = new BenchMillionRecords;
    store->SetListViewDataConvertStrategy(source);
    int page = 0;
    for (auto _ : state)
    {
        // A page never shown before: its 20 rows are loaded.
        const int start = (page++ * 20) % 1000000;
        view->SetStartingNumDirectly(start);
        for (int i = start; i < start + 20; ++i)
            benchmark::DoNotOptimize(view->GetItem(i));
    }
    state.counters["rows_loaded"] = static_cast<double>(source->converted);
}
} // namespace

BENCHMARK(BM_ListViewInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewSortByInteger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewSortByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewTypeAhead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListViewDelayTimePage)->Unit(benchmark::kMicrosecond);
