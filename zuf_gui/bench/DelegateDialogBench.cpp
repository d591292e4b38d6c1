// A dialog of 200 widgets (nine-grid skin buttons, labels, check boxes,
// radio buttons and progress bars) repainted whole through their UI
// delegates, against Qt Widgets rendering the same layout (QPushButton,
// QLabel, QCheckBox, QRadioButton, QProgressBar in a QWidget, QWidget::
// render into a QImage on the offscreen platform). The argument is the
// layout key "UsedZoomImageLib": 0 stretches the skin images on every
// paint, 1 keeps the stretched images in the zoom-image cache (goal: ratio
// at least 1). "ratio" is Qt's time over ours.

#include "DelegateSkinSupport.h"
#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "UButton.h"
#include "UButtonUIDelegate.h"
#include "UCheckBox.h"
#include "UCheckBoxUIDel.h"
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
#include "UWidget.h"


#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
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
constexpr int kColumns = 10, kRows = 20, kCellW = 78, kCellH = 28, kWidgetW = 72, kWidgetH = 24;
constexpr int kDialogW = kColumns * kCellW, kDialogH = kRows * kCellH;

void EnsureSetUp()
{
    SetUpQtBenchOnce<QApplication>("DelegateDialogBench", 256u << 20);
}

// The skin and the delegates the dialog is painted with.
class DialogSkin : public DelegateBenchSkin
{
public:
    DialogSkin()
    {
        Register(8, new UButtonUIDelegate);
        Register(24, new ULabelUIDel);
        Register(30, new UCheckBoxUIDel);
        Register(31, new URadioButtonUIDel);
        Register(17, new UProgressCtrlUIDelegate);
    }
};

std::string Caption(int i)
{
    return "Item " + std::to_string(i);
}

// The 200 widgets in a 10 x 20 grid, kinds in turn.
class DelegateDialog
{
public:
    explicit DelegateDialog(UFontDescriptor* font) : m_Root(nullptr, 1, 0, 0, kDialogW, kDialogH)
    {
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            const short x = static_cast<short>((i % kColumns) * kCellW + 3);
            const short y = static_cast<short>((i / kColumns) * kCellH + 2);
            UWidget* w = nullptr;
            switch (i % 5)
            {
            case 0:
            {
                auto* button = new UButton(&m_Root, i, x, y, kWidgetW, kWidgetH);
                button->SetPasteImgName("Skin_Button_Normal", STATE_MAX);
                button->AddIcon("Skin_Button_Icon", 3, 0xFF00FF, STATE_MAX);
                w = button;
                break;
            }
            case 1:
                w = new ULabel(&m_Root, i, x, y, kWidgetW, kWidgetH);
                break;
            case 2:
            {
                auto* box = new UCheckBox(&m_Root, i, x, y, kWidgetW, kWidgetH);
                box->SetChecked(i % 2 == 0);
                w = box;
                break;
            }
            case 3:
                w = new URadioButton(&m_Root, i, x, y, kWidgetW, kWidgetH);
                break;
            default:
            {
                auto* bar = new UProgressCtrl(&m_Root, i, x, y, kWidgetW, kWidgetH);
                bar->SetBackGroundPic("Skin_Progress_Track");
                bar->SetFrontGroundPic("Skin_Progress_Front");
                bar->SetTotalSteps(100);
                bar->SetStepValue((i * 7) % 101);
                w = bar;
                break;
            }
            }
            w->SetTextFont(font);
            if (i % 5 != 4)
                w->SetCaption(Caption(i).c_str());
            m_Widgets.push_back(w);
        }
    }

    // Every widget painted through its type's delegate, parent first.
    void Repaint(UOutputDevice* device)
    {
        URegion whole(URect(0, 0, kDialogW, kDialogH));
        UPainter painter(device, device, &whole, 0, 0);
        painter.SetBrushColor(0xFFD4D0C8u);
        painter.FillRectangle(0, 0, kDialogW - 1, kDialogH - 1);
        for (UWidget* w : m_Widgets)
        {
            const int x = w->GetPosi()->GetX(), y = w->GetPosi()->GetY();
            URegion region(URect(x, y, x + w->GetWidth(), y + w->GetHeight()));
            UPainter p(device, device, &region, x, y);
            w->Paint(&p);
        }
    }

private:
    UWidget m_Root;
    std::vector<UWidget*> m_Widgets; // children of m_Root, which deletes them
};

// The same layout in Qt Widgets.
class QtDialog
{
public:
    QtDialog()
    {
        m_Root.resize(kDialogW, kDialogH);
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            const QRect at((i % kColumns) * kCellW + 3, (i / kColumns) * kCellH + 2, kWidgetW, kWidgetH);
            const QString text = QString::fromStdString(Caption(i));
            QWidget* w = nullptr;
            switch (i % 5)
            {
            case 0:
                w = new QPushButton(text, &m_Root);
                break;
            case 1:
                w = new QLabel(text, &m_Root);
                break;
            case 2:
            {
                auto* box = new QCheckBox(text, &m_Root);
                box->setChecked(i % 2 == 0);
                w = box;
                break;
            }
            case 3:
                w = new QRadioButton(text, &m_Root);
                break;
            default:
            {
                auto* bar = new QProgressBar(&m_Root);
                bar->setRange(0, 100);
                bar->setValue((i * 7) % 101);
                w = bar;
                break;
            }
            }
            w->setGeometry(at);
        }
        m_Root.ensurePolished();
    }
    void Render(QImage& target) { m_Root.render(&target); }

private:
    QWidget m_Root;
};

void BM_DialogRepaint(benchmark::State& state)
{
    EnsureSetUp();
    DialogSkin skin;
    skin.Keys().Set("UsedZoomImageLib", state.range(0) != 0 ? "1" : "0");
    DelegateDialog dialog(skin.Font());
    UImage image(kDialogW, kDialogH, nullptr, 0);
    UImageDevice device(&image);
    QtDialog qtDialog;
    QImage qimage(kDialogW, kDialogH, QImage::Format_ARGB32_Premultiplied);
    // The first paint fills the caches on both sides. A dialog whose
    // widgets drew next to nothing would make the comparison meaningless.
    dialog.Repaint(&device);
    qtDialog.Render(qimage);
    const UImage& painted = image;
    const long long drawn =
        std::count_if(painted.Data(), painted.Data() + kDialogW * kDialogH, [](uint32_t p) { return p != 0xFFD4D0C8u; });
    if (drawn < kDialogW * kDialogH / 4)
    {
        state.SkipWithError("the widgets drew next to nothing");
        return;
    }
    state.counters["drawn_pixels"] = static_cast<double>(drawn);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] { dialog.Repaint(&device); });
        qtUs += TimeUs([&] { qtDialog.Render(qimage); });
        benchmark::DoNotOptimize(image.Data());
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, 1.0);
}
} // namespace

BENCHMARK(BM_DialogRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
