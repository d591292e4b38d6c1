// Item views repainted whole through their UI delegates, each against the
// matching Qt view over a QStandardItemModel of the same content, rendered
// with QWidget::render into a QImage on the offscreen platform:
// - a list of 1,000 rows with 30 shown (new list view in list mode) against
//   QListView;
// - a tree of 500 nodes (50 expanded top nodes of 9 children each) against
//   QTreeView;
// - a 50 x 20 table against QTableView (headers hidden: ours has none);
// - a thumbnail grid of 24 cells with frame pictures and numbers against
//   QListView in icon mode.
// "ratio" is Qt's time over ours; the goal is at least 1.

#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorInfoFile.h"
#include "UColorRoleLib.h"
#include "UDelegateOnceValues.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "UNewListView.h"
#include "UNewListViewUIDel.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UTableView.h"
#include "UTableViewUIDel.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UTreeViewUIdel.h"
#include "UUIFontGroup.h"
#include "UVariant.h"

#include "ScopedGuiConfigRoot.h"
#include "ScopedGuiFonts.h"
#include "ViewTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Each benchmark calls this before it makes a skin, model or widget, since Qt needs its
// application object before any QWidget or QPixmap exists.
void EnsureSetUp()
{
    SetUpQtBenchOnce<QApplication>("ViewDelegateBench", 256u << 20);
}

// TEST_DATA_DIR comes from the build as a string literal, so the skin is found whatever directory
// the benchmark is started from.
std::string SkinDir()
{
    return std::string(TEST_DATA_DIR) + "/skin";
}

// The test skin, its row colours, the fonts of descriptions and numbers.
class ViewBenchSkin
{
public:
    // The members are initialised in the order they are declared, so the configuration root and
    // the fonts are in place before this body loads icons, layout and colours. Every benchmark
    // makes its skin right after EnsureSetUp and before its view, for the views take their font
    // from it.
    ViewBenchSkin() : m_Root("[CONFIG]\nImageInfo=" + SkinDir() + "/ImageInfo.ini\n")
    {
        UIconLib::Instance()->AddIconFilesDir(UString((SkinDir() + "/icons").c_str()));
        ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->LoadIniFile((SkinDir() + "/LayoutInfo.ini").c_str());
        UColorInfoFile::GetInstance()->LoadIniFile((SkinDir() + "/ColorInfo.ini").c_str());
        // The views have no parent: their background is the scroll areas'
        // own colour, white like Qt's views.
        UColorInfoFile::GetInstance()->GetAllValue().SetKeyAndValue("ScrollAreaBkGroundColor", "0xFFFFFF");
        UColorGroup* group = UColorRoleLib::Instance()->GetColorGroup(0);
        // The same group serves as colour group 0 and, below, as the system group, so a role set
        // here is found through either. Odd and even rows get different greys, F4F4F4 and FFFFFF.
        const std::pair<const char*, unsigned> roles[] = {
            {"LISTVIEW_BACKGROUND", 0xFFFFFFFFu},
            {"LISTVIEW_NORMAL_FONT", 0xFF202020u},
            {"THUMBNAILAS_NONCINE_FONT", 0xFF202020u},
            {"LISTVIEW_HIGHLIGHT_TEXT_FONT", 0xFFC02020u},
            {"LIST_VIEW_BORDER", 0xFF808080u},
            {"COLOR_CHAR_DARK", 0xFF101010u},
            {"ItemColorGenerator_NonSelNonAttendOdd", 0xFFF4F4F4u},
            {"ItemColorGenerator_NonSelNonAttendEven", 0xFFFFFFFFu},
        };
        for (const auto& [role, colour] : roles)
            group->SetSysColor(UString(role), colour);
        // The former system group must be read before it is replaced: the destructor puts this
        // pointer back.
        m_pSavedSysGroup = RudevUrudev::GetSysColorGroup();
        RudevUrudev::SetSysColorGroup(group);
        ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font);
        UUIFontGroup::Instance()->AddGroup("ThumbNumber", ScopedGuiFonts::Sans(11), ScopedGuiFonts::Sans(11));
        UUIFontGroup::Instance()->AddGroup("Streamix", ScopedGuiFonts::Sans(10), ScopedGuiFonts::Sans(10));
    }
    // The body runs before the members are destroyed, so the fonts and the configuration root are
    // still there while the shared libraries are reset. The saved system group goes back before
    // group 0 is emptied.
    ~ViewBenchSkin()
    {
        // The delegates keep images of the icon library once per process:
        // both go together, for the next run starts afresh.
        UDelegateOnceValues::Instance()->ResetForTesting();
        UUIFontGroup::ResetForTesting();
        RudevUrudev::SetSysColorGroup(m_pSavedSysGroup);
        UColorRoleLib::Instance()->GetColorGroup(0)->Clear();
        UIconLib::Instance()->ResetForTesting();
    }
    // The pointer leads into this object and is good only while the skin lives. The benchmarks
    // declare the skin before the view, so the view is destroyed first.
    UFontDescriptor* Font() { return &m_Font; }

private:
    ScopedGuiConfigRoot m_Root;
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    UColorGroup* m_pSavedSysGroup = nullptr;
};

// Times repaint (ours) and render (Qt's) side by side.
void CompareRepaints(benchmark::State& state, UWidget& view, UAbstractUIDelegate& del, QWidget& qt)
{
    const int w = view.GetWidth(), h = view.GetHeight();
    UImage image(w, h, nullptr, 0);
    UImageDevice device(&image);
    URegion whole(URect(0, 0, w, h));
    // The painter is made and destroyed inside the timed call, because QWidget::render also sets
    // up its own painting on the image each time.
    auto repaint = [&] {
        UPainter painter(&device, &device, &whole, 0, 0);
        del.Paint(&painter, &view);
    };
    qt.resize(w, h);
    // The widget is never shown, so its style is applied here; otherwise the first render would do
    // it.
    qt.ensurePolished();
    QImage qimage(w, h, QImage::Format_ARGB32_Premultiplied);
    // The first paint fills the caches on both sides; a view that drew
    // its background and next to nothing on it would make the comparison
    // meaningless.
    std::fill(image.Data(), image.Data() + w * h, 0u);
    repaint();
    qt.render(&qimage);
    // The sample is the last but one pixel of the bottom row, taken as plain background. For the
    // 300 x 540 list that is index 539 * 300 + 298 = 161998.
    const uint32_t background = image.Data()[(h - 1) * w + w - 2];
    const long long painted = std::count_if(image.Data(), image.Data() + w * h, [](uint32_t p) { return p != 0u; });
    const long long drawn =
        std::count_if(image.Data(), image.Data() + w * h, [&](uint32_t p) { return p != background; });
    state.counters["drawn_pixels"] = static_cast<double>(drawn);
    // At least half of the pixels must be non-zero and at least one in a hundred must differ from
    // the sample. For the list's 162,000 pixels that means 81,000 painted and 1,620 drawn.
    if (painted < w * h / 2 || drawn < w * h / 100)
    {
        // After SkipWithError the function has to leave without entering the timing loop.
        state.SkipWithError("the view drew next to nothing");
        return;
    }
    double oursUs = 0, qtUs = 0;
    // Both sides repaint in every iteration, so a slow spell of the machine falls on both and
    // disturbs the ratio less than two separate runs would.
    for (auto _ : state)
    {
        oursUs += TimeUs(repaint);
        qtUs += TimeUs([&] { qt.render(&qimage); });
        benchmark::DoNotOptimize(image.Data());
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, 1.0);
}

// List and tree take their texts from here for both sides, so each pair of views lays out the same
// strings.
std::string RowText(int i)
{
    return "Examination row " + std::to_string(i);
}

// The view is 30 * 18 = 540 pixels high, so 970 of the 1,000 rows lie below its edge and the time
// should depend on the shown rows alone.
void BM_ListViewRepaint(benchmark::State& state)
{
    EnsureSetUp();
    ViewBenchSkin skin;
    constexpr int kRows = 1000, kShown = 30, kRowH = 18;
    ViewTableModel model(kRows, 1);
    QStandardItemModel qmodel(kRows, 1);
    for (int i = 0; i < kRows; ++i)
    {
        model.SetText(i, 0, RowText(i).c_str());
        qmodel.setItem(i, 0, new QStandardItem(QString::fromStdString(RowText(i))));
    }
    UNewListView view(nullptr, 1, 0, 0, 300, kShown * kRowH, nullptr);
    view.SetTextFont(skin.Font());
    view.SetTransparentToParent(false);
    view.SetModel(&model);
    view.SetModelColumn(0);
    view.SetViewMode(UNewListView::ListMode);
    view.SetItemHeight(kRowH);
    view.SetColumnContentMargin(3);
    UNewListViewUIDel del;
    QListView qt;
    qt.setModel(&qmodel);
    // Qt may then measure one item and use its size for all, which is its quick path for such a
    // list.
    qt.setUniformItemSizes(true);
    CompareRepaints(state, view, del, qt);
}

// 50 top nodes and 50 * 9 children make the 500 nodes; the hidden root is not counted. Only part
// of them fits into the 500 pixels of height.
void BM_TreeRepaint(benchmark::State& state)
{
    EnsureSetUp();
    ViewBenchSkin skin;
    constexpr int kTop = 50, kChildren = 9;
    UTreeView view(nullptr, 1, 0, 0, 300, 500, nullptr);
    view.SetTextFont(skin.Font());
    const short firstColumn[] = {300};
    view.SetCellsWidth(1, firstColumn);
    view.SetRootVisible(false);
    // The root has to be set before the loop, which hangs each top node under view.GetRoot().
    view.SetRoot(new UTreeNode(nullptr, "", nullptr, true));
    QStandardItemModel qmodel;
    QTreeView qt;
    for (int t = 0; t < kTop; ++t)
    {
        auto* node = new UTreeNode(view.GetRoot(), RowText(t).c_str(), nullptr, true);
        auto* qnode = new QStandardItem(QString::fromStdString(RowText(t)));
        for (int c = 0; c < kChildren; ++c)
        {
            // The parent passed to the constructor is the only link to the new child. Child 4 of
            // node 3 reads "Examination row 304"; the children of node 0 repeat the texts of the
            // first top nodes, which does no harm as texts are not keys.
            new UTreeNode(node, RowText(t * 100 + c).c_str());
            qnode->appendRow(new QStandardItem(QString::fromStdString(RowText(t * 100 + c))));
        }
        qmodel.appendRow(qnode);
    }
    qt.setModel(&qmodel);
    qt.setHeaderHidden(true);
    qt.setUniformRowHeights(true);
    // This must follow setModel and the filling of the model, for it expands only what is there at
    // the time.
    qt.expandAll();
    UTreeViewUIdel del;
    CompareRepaints(state, view, del, qt);
}

// The view measures 20 * 48 = 960 by 50 * 20 = 1,000 pixels, so all 1,000 cells are in sight and
// each repaint draws the whole table.
void BM_TableRepaint(benchmark::State& state)
{
    EnsureSetUp();
    ViewBenchSkin skin;
    constexpr int kRows = 50, kColumns = 20, kColumnW = 48, kRowH = 20;
    ViewTableModel model(kRows, kColumns);
    QStandardItemModel qmodel(kRows, kColumns);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
        {
            const std::string text = std::to_string(r) + "." + std::to_string(c);
            model.SetText(r, c, text.c_str());
            qmodel.setItem(r, c, new QStandardItem(QString::fromStdString(text)));
        }
    UTableView view(nullptr, 1, 0, 0, kColumns * kColumnW, kRows * kRowH, nullptr);
    view.SetTextFont(skin.Font());
    view.SetTransparentToParent(false);
    view.SetModel(&model);
    view.SetRootIndex(UModelIndex());
    for (int r = 0; r < kRows; ++r)
        view.SetRowHeight(r, kRowH);
    for (int c = 0; c < kColumns; ++c)
        view.SetColumnWidth(c, kColumnW);
    view.SetColumnContentMargin(3);
    QTableView qt;
    qt.setModel(&qmodel);
    qt.horizontalHeader()->hide();
    qt.verticalHeader()->hide();
    // The minimum is lowered before the default size is set, so that a larger minimum from style
    // or font cannot stand in the way of 20-pixel rows.
    qt.horizontalHeader()->setMinimumSectionSize(1);
    qt.verticalHeader()->setMinimumSectionSize(1);
    qt.horizontalHeader()->setDefaultSectionSize(kColumnW);
    qt.verticalHeader()->setDefaultSectionSize(kRowH);
    UTableViewUIDel del;
    CompareRepaints(state, view, del, qt);
}

// Six cells of 60 pixels in a row and four rows of 50 give a view of 360 x 200. The height uses
// integer division, so kCells must stay a multiple of kPerRow: 25 cells would still give four
// rows.
void BM_ThumbnailGrid(benchmark::State& state)
{
    EnsureSetUp();
    ViewBenchSkin skin;
    constexpr int kCells = 24, kPerRow = 6, kCellW = 60, kCellH = 50;
    ViewTableModel model(kCells, 1);
    QStandardItemModel qmodel;
    const QPixmap frame(QString::fromStdString(SkinDir() + "/icons/Skin_Thumb_Clip_23.png"));
    const QPixmap picture(QString::fromStdString(SkinDir() + "/icons/Skin_Thumb_Picture.png"));
    const UImage* thumb = UIconLib::Instance()->LoadIcon(UString("Skin_Thumb_Picture"), true);
    for (int i = 0; i < kCells; ++i)
    {
        UVariant value;
        value.SetThumbFile("thumb.png", false, true);
        // Each cell gets its own copy, so the icon library's image itself is never handed to the
        // model.
        value.SetThumbImage(new UImage(*thumb), true);
        model.SetData(model.Index(i, 0, UModelIndex()), value, ThumbRole, false);
        auto* item = new QStandardItem(QIcon(picture), QString::number(i + 1));
        qmodel.appendRow(item);
    }
    UNewListView view(nullptr, 1, 0, 0, kPerRow * kCellW, kCells / kPerRow * kCellH, nullptr);
    view.SetTextFont(skin.Font());
    view.SetTransparentToParent(false);
    view.SetModel(&model);
    view.SetModelColumn(0);
    view.SetViewMode(UNewListView::IconMode);
    view.SetShowMode(1);
    view.SetItemWidth(kCellW);
    view.SetItemHeight(kCellH);
    // Names carry two digits: 7 gives Skin_Thumb_Clip_07 and 23 gives Skin_Thumb_Clip_23, each
    // registered under its own number.
    for (int i = 0; i < 25; ++i)
    {
        const std::string name = "Skin_Thumb_Clip_" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        view.SetThumbnaiClipPasteImgName(name.c_str(), i);
    }
    UNewListViewUIDel del;
    QListView qt;
    qt.setModel(&qmodel);
    qt.setViewMode(QListView::IconMode);
    // The icon size is the picture's own, so Qt need not scale it, and the grid below has the same
    // 60 x 50 cells as our view.
    qt.setIconSize(picture.size());
    qt.setGridSize(QSize(kCellW, kCellH));
    qt.setUniformItemSizes(true);
    CompareRepaints(state, view, del, qt);
}
} // namespace

// The time printed for a run covers both views together; compare them by the counters, not by that
// time.
BENCHMARK(BM_ListViewRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThumbnailGrid)->Unit(benchmark::kMicrosecond);
