// A page of 300 basic controls made through the dialog control factory and
// painted once through their UI delegates: buttons with an icon, labels,
// check boxes, group boxes holding two radio buttons each, and progress
// bars. The peer builds the same page of QPushButton (with the same icon),
// QLabel, QCheckBox, QGroupBox with QRadioButton and QProgressBar and
// renders it with QWidget::render into a QImage on the offscreen platform.
// Both sides time making the page and its first paint; the pages are torn
// down outside the timing. "ratio" is Qt's time over ours (goal: at least
// 1).

#include "DelegateSkinSupport.h"
#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "UButton.h"
#include "UButtonUIDelegate.h"
#include "UCheckBox.h"
#include "UCheckBoxUIDel.h"
#include "UGroupBox.h"
#include "UGroupBoxUIDel.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "ULabel.h"
#include "ULabelUIDel.h"
#include "UPainter.h"
#include "UProgressCtrl.h"
#include "UProgressCtrlUIDelegate.h"
#include "URadioButton.h"
#include "URadioButtonUIDel.h"
#include "URect.h"
#include "URegion.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UWidget.h"


#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A unit of ten controls in two lines of five 78 x 28 cells: two buttons,
// two labels and a progress bar; two check boxes and a group box over three
// cells holding two radio buttons. Three units across, ten down.
constexpr int kCellW = 78, kCellH = 28, kCtlW = 72, kCtlH = 24;
constexpr int kUnitW = 5 * kCellW, kUnitH = 2 * kCellH, kUnitsAcross = 3, kUnitsDown = 10;
constexpr int kPageW = kUnitsAcross * kUnitW, kPageH = kUnitsDown * kUnitH;
constexpr int kControls = kUnitsAcross * kUnitsDown * 10;
constexpr unsigned kPageColour = 0xFFD4D0C8u;

void ControlPageSetUp()
{
    SetUpQtBenchOnce<QApplication>("ControlPageBench", 256u << 20);
}

// The skin and the delegates the page is made and painted with.
class ControlPageSkin : public DelegateBenchSkin
{
public:
    ControlPageSkin()
    {
        Register(8, new UButtonUIDelegate);
        Register(17, new UProgressCtrlUIDelegate);
        Register(24, new ULabelUIDel);
        Register(29, new UGroupBoxUIDel);
        Register(30, new UCheckBoxUIDel);
        Register(31, new URadioButtonUIDel);
        Keys().Set("UsedZoomImageLib", "1");
    }
};

std::string ControlCaption(int i)
{
    return "Item " + std::to_string(i);
}

// Where a cell of a unit lies on the page.
QRect CellRect(int unit, int column, int line, int cells = 1)
{
    const int x = (unit % kUnitsAcross) * kUnitW + column * kCellW + 3;
    const int y = (unit / kUnitsAcross) * kUnitH + line * kCellH + 2;
    return QRect(x, y, cells * kCellW - (kCellW - kCtlW), kCtlH);
}

// The page made through the dialog factory; the widgets in paint order.
class ControlPage
{
public:
    explicit ControlPage(UFontDescriptor* font) : m_Root(nullptr, 1, 0, 0, kPageW, kPageH)
    {
        UCtrlAbstractFactory* f = UUltraCtrlFactory4Dlg::Instance();
        int id = 0;
        auto add = [&](UWidget* w, bool caption) {
            w->SetTextFont(font);
            if (caption)
                w->SetCaption(ControlCaption(id).c_str());
            m_Widgets.push_back(w);
            ++id;
        };
        auto at = [](const QRect& r, auto make) { return make(r.x(), r.y(), r.width(), r.height()); };
        for (int unit = 0; unit < kUnitsAcross * kUnitsDown; ++unit)
        {
            for (int b = 0; b < 2; ++b)
            {
                UButton* button = at(CellRect(unit, b, 0), [&](int x, int y, int w, int h) {
                    return f->CreateButton(&m_Root, id, short(x), short(y), short(w), short(h));
                });
                button->SetPasteImgName("Skin_Button_Normal", UWidget::STATE_MAX);
                button->AddIcon("Skin_Button_Icon", 3, 0xFF00FF, UWidget::STATE_MAX);
                add(button, true);
            }
            for (int l = 2; l < 4; ++l)
                add(at(CellRect(unit, l, 0), [&](int x, int y, int w, int h) {
                        return f->CreateLabel(&m_Root, id, short(x), short(y), short(w), short(h));
                    }),
                    true);
            UProgressCtrl* bar = at(CellRect(unit, 4, 0), [&](int x, int y, int w, int h) {
                return f->CreateProgressCtrl(&m_Root, id, short(x), short(y), short(w), short(h));
            });
            bar->SetBackGroundPic("Skin_Progress_Track");
            bar->SetFrontGroundPic("Skin_Progress_Front");
            bar->SetStepValue((unit * 7) % 101);
            add(bar, false);
            for (int c = 0; c < 2; ++c)
            {
                UCheckBox* box = at(CellRect(unit, c, 1), [&](int x, int y, int w, int h) {
                    return f->CreateCheckBox(&m_Root, id, short(x), short(y), short(w), short(h));
                });
                box->SetChecked((unit + c) % 2 == 0);
                add(box, true);
            }
            UGroupBox* group = at(CellRect(unit, 2, 1, 3), [&](int x, int y, int w, int h) {
                return f->CreateGroupBox(&m_Root, id, short(x), short(y), short(w), short(h));
            });
            add(group, false);
            for (int r = 0; r < 2; ++r)
                add(f->CreateRadioButton(group, id, short(4 + r * 104), 2, 100, 20), true);
        }
    }

    // Every widget painted through its type's delegate, parents first.
    void Paint(UOutputDevice* device)
    {
        URegion whole(URect(0, 0, kPageW, kPageH));
        UPainter painter(device, device, &whole, 0, 0);
        painter.SetBrushColor(kPageColour);
        painter.FillRectangle(0, 0, kPageW - 1, kPageH - 1);
        for (UWidget* w : m_Widgets)
        {
            const int x = w->GetPosi()->GetX(), y = w->GetPosi()->GetY();
            URegion region(URect(x, y, x + w->GetWidth(), y + w->GetHeight()));
            UPainter p(device, device, &region, x, y);
            w->Paint(&p);
        }
    }
    size_t Count() const { return m_Widgets.size(); }

private:
    UWidget m_Root;
    std::vector<UWidget*> m_Widgets; // in the tree under m_Root, which deletes them
};

// The same page in Qt Widgets.
class QtControlPage
{
public:
    explicit QtControlPage(const QIcon& icon)
    {
        m_Root.resize(kPageW, kPageH);
        int id = 0;
        auto text = [&id]() { return QString::fromStdString(ControlCaption(id++)); };
        for (int unit = 0; unit < kUnitsAcross * kUnitsDown; ++unit)
        {
            for (int b = 0; b < 2; ++b)
            {
                auto* button = new QPushButton(icon, text(), &m_Root);
                button->setGeometry(CellRect(unit, b, 0));
            }
            for (int l = 2; l < 4; ++l)
                (new QLabel(text(), &m_Root))->setGeometry(CellRect(unit, l, 0));
            auto* bar = new QProgressBar(&m_Root);
            bar->setRange(0, 100);
            bar->setValue((unit * 7) % 101);
            bar->setGeometry(CellRect(unit, 4, 0));
            ++id;
            for (int c = 0; c < 2; ++c)
            {
                auto* box = new QCheckBox(text(), &m_Root);
                box->setChecked((unit + c) % 2 == 0);
                box->setGeometry(CellRect(unit, c, 1));
            }
            auto* group = new QGroupBox(&m_Root);
            group->setGeometry(CellRect(unit, 2, 1, 3));
            ++id;
            for (int r = 0; r < 2; ++r)
                (new QRadioButton(text(), group))->setGeometry(4 + r * 104, 2, 100, 20);
        }
        m_Count = id;
    }
    void Render(QImage& target) { m_Root.render(&target); }
    int Count() const { return m_Count; }

private:
    QWidget m_Root;
    int m_Count = 0;
};

void BM_ControlPage(benchmark::State& state)
{
    ControlPageSetUp();
    ControlPageSkin skin;
    UImage image(kPageW, kPageH, nullptr, 0);
    UImageDevice device(&image);
    const QIcon icon(QPixmap(QString::fromStdString(DelegateBenchSkin::IconFolder() + "/Skin_Button_Icon.png")));
    QImage qimage(kPageW, kPageH, QImage::Format_ARGB32_Premultiplied);
    {
        // The first page fills the caches on both sides; a page that made
        // fewer controls or drew next to nothing would compare nothing.
        ControlPage page(skin.Font());
        QtControlPage qtPage(icon);
        page.Paint(&device);
        qtPage.Render(qimage);
        const long long drawn = std::count_if(image.Data(), image.Data() + kPageW * kPageH,
                                              [](uint32_t p) { return p != kPageColour; });
        if (page.Count() != kControls || qtPage.Count() != kControls || drawn < kPageW * kPageH / 4)
        {
            state.SkipWithError("the page is not the page of 300 drawn controls");
            return;
        }
        state.counters["drawn_pixels"] = static_cast<double>(drawn);
    }
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        std::unique_ptr<ControlPage> page;
        std::unique_ptr<QtControlPage> qtPage;
        oursUs += TimeUs([&] {
            page = std::make_unique<ControlPage>(skin.Font());
            page->Paint(&device);
        });
        qtUs += TimeUs([&] {
            qtPage = std::make_unique<QtControlPage>(icon);
            qtPage->Render(qimage);
        });
        benchmark::DoNotOptimize(image.Data());
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, 1.0);
}
} // namespace

BENCHMARK(BM_ControlPage)->Unit(benchmark::kMillisecond);
