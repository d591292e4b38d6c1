// A list view of 1,000 rows of two columns with 30 rows shown, repainted
// whole through its UI delegate (row skin images, cell texts, column
// dividers), against Qt's QListView over a QStandardItemModel of the same
// rows rendered with QWidget::render into a QImage on the offscreen
// platform (goal: ratio at least 1). "ratio" is Qt's time over ours.

#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImageInfoFileParser.h"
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
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <algorithm>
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
