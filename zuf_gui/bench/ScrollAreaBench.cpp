// A scroll area over 100,000 rows of 20 pixels, painted as bands of row
// colours, scrolled by 10,000 wheel and pan steps and 1,000 slide-block
// drag steps, each followed by a repaint of the view port. The peer is a
// QAbstractScrollArea over the same bands on the offscreen platform, moved
// by QScrollBar::setValue to the same values and rendered into a QImage
// (goal: ratio at least 1). "ratio" is Qt's time over ours.

#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "RudevUrudev.h"
#include "UClickNodeTUIDel.h"
#include "UGestureInfo.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMessage.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UScrollArea.h"
#include "UScrollBar.h"
#include "UScrollBarUIDel.h"
#include "USlideBlock.h"
#include "USlideBlockUIDel.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"

#include "ScopedLayoutKeys.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr int kRows = 100000, kRowH = 20, kViewW = 400, kViewH = 300, kBar = 14;
constexpr int kWheelAndPan = 10000, kDrags = 1000;

unsigned BandColour(int row)
{
    return 0xFF000000u | (static_cast<unsigned>(row * 37) & 0xFFu) << 16 | (static_cast<unsigned>(row * 11) & 0xFFu) << 8 |
           (static_cast<unsigned>(row * 5) & 0xFFu);
}

// The rows of the view port at the vertical offset.
template <class Fill>
void ForEachBand(int offset, int viewHeight, Fill fill)
{
    const int first = offset / kRowH;
    const int last = std::min(kRows - 1, (offset + viewHeight - 1) / kRowH);
    for (int row = first; row <= last; ++row)
        fill(row, row * kRowH - offset);
}

class BandArea : public UScrollArea
{
public:
    BandArea() : UScrollArea(nullptr, 1, 0, 0, kViewW, kViewH, nullptr) { SetHScrollBarStyle(NEVER_SCROLLBAR); }
    int GetContentSizeX() override { return kViewW - kBar; }
    int GetContentSizeY() override { return kRows * kRowH; }
    int GetUnitIncrementY() override { return kRowH; }
    void OnScrollBarScrolling(int, int vertical) override { SetOffsetY(vertical); }
    void PaintBands(UPainter& painter)
    {
        const URect port = ViewPort();
        ForEachBand(GetOffsetY(), port.Height(),
                    [&](int row, int y)
                    {
                        painter.SetBrushColor(BandColour(row));
                        painter.FillRectangle(port.Left(), y, port.Right() - 1, y + kRowH - 1);
                    });
    }
};

class QtBands : public QAbstractScrollArea
{
public:
    QtBands()
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        resize(kViewW, kViewH);
        verticalScrollBar()->setSingleStep(kRowH);
    }
    void Layout()
    {
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setRange(0, kRows * kRowH - viewport()->height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        const int w = viewport()->width();
        ForEachBand(verticalScrollBar()->value(), viewport()->height(),
                    [&](int row, int y) { p.fillRect(0, y, w, kRowH, QColor::fromRgba(BandColour(row))); });
    }
};

// One step of the sequence: a wheel turn, a pan or a block drag.
struct ScrollStep
{
    enum Kind
    {
        Wheel,
        Pan,
        Drag,
    } kind;
    int amount;
};

std::vector<ScrollStep> Steps()
{
    std::mt19937 rng(98);
    std::vector<ScrollStep> steps;
    for (int i = 0; i < kWheelAndPan; ++i)
    {
        const int sign = std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? -1 : 1;
        if (i % 2 == 0)
            steps.push_back({ScrollStep::Wheel, sign * 3 * kRowH});
        else
            steps.push_back({ScrollStep::Pan, sign * std::uniform_int_distribution<int>(1, 60)(rng)});
    }
    for (int i = 0; i < kDrags; ++i)
        steps.push_back({ScrollStep::Drag, std::uniform_int_distribution<int>(-6, 8)(rng)});
    return steps;
}

void Deliver(UObject* object)
{
    UMessage idle{};
    object->HandleMessage(&idle);
}

void BM_ScrollAreaSteps(benchmark::State& state)
{
    SetUpQtBenchOnce<QApplication>("ScrollAreaBench", 256u << 20);
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedLayoutKeys keys;
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"ScrollBar_Enable_Mouse_Slide_Block", "1"},
                                     {"ScrollBarSize", "14"},
                                     {"SlideBlockMargin", "2"},
                                     {"ScrollBarClickNodeTSize", "12"},
                                     {"ScrollBarClickNodeTInterval", "1"},
                                     {"ScrollBar_BlockMargin", "1"},
                                     {"ScrollBarClickedCountLimit", "3"},
                                     {"ScrollBarCapExist", "0"},
                                     {"ScrollBarOnePairBtnSizeLimit", "1000"},
                                     {"ListColumnContentMargin", "0"},
                                     {"ScrollAreaHasEndBlock", "0"}})
        keys.Set(key, value);
    UScrollBar::ResetTrackKeys();
    UUIManager* ui = UUIManager::Instance();
    ui->RegisterUIDelegate(53, new UScrollBarUIDel(Vertical));
    ui->RegisterUIDelegate(54, new UScrollBarUIDel(Horizontal));
    ui->RegisterUIDelegate(62, new USlideBlockUIDel);
    ui->RegisterUIDelegate(63, new UClickNodeTUIDel);
    UCtrlAbstractFactory* savedDlg = RudevUrudev::GetDlgCtrlFactory();
    RudevUrudev::SetDlgCtrlFactory(UUltraCtrlFactory4Dlg::Instance());

    BandArea area;
    area.ResetScrollBars();
    UScrollBar* bar = area.GetVScrollBar();
    if (bar == nullptr || bar->GetSlideBlock() == nullptr)
    {
        state.SkipWithError("the area made no bar");
        return;
    }
    UImage image(kViewW, kViewH, nullptr, 0);
    UImageDevice device(&image);
    URegion whole(URect(0, 0, kViewW, kViewH));
    const std::vector<ScrollStep> steps = Steps();
    std::vector<int> values; // where our steps took the bar, for the peer
    values.reserve(steps.size());
    const auto ours = [&]
    {
        values.clear();
        for (const ScrollStep& s : steps)
        {
            if (s.kind == ScrollStep::Wheel)
            {
                area.SetAutoVScroll(s.amount);
            }
            else if (s.kind == ScrollStep::Pan)
            {
                UGestureInfo pan{};
                pan.Flags = 4;
                pan.PrevY = 200;
                pan.CurY = static_cast<short>(200 - s.amount);
                area.OnTPGesture(&pan);
            }
            else
            {
                bar->GetSlideBlock()->MailToParent(UScrollBar::MAIL_SLIDE_MOVED,
                                                   (static_cast<long long>(s.amount) & 0xFFFF) << 16);
                Deliver(bar);
            }
            Deliver(&area);
            UPainter painter(&device, &device, &whole, 0, 0);
            area.PaintBands(painter);
            values.push_back(area.GetOffsetY());
        }
    };

    QtBands qt;
    qt.ensurePolished();
    qt.Layout();
    QImage qimage(kViewW - kBar, kViewH, QImage::Format_ARGB32_Premultiplied);
    const auto peer = [&]
    {
        for (int v : values)
        {
            qt.verticalScrollBar()->setValue(v);
            qt.viewport()->render(&qimage);
        }
    };

    ours();
    peer();
    // Both sides ended on the same row bands.
    const int last = values.back();
    const int sampleY = kRowH / 2;
    const unsigned expected = BandColour((last + sampleY) / kRowH);
    if (image.Data()[sampleY * kViewW + 10] != expected || qimage.pixel(10, sampleY) != expected)
    {
        state.SkipWithError("the bands differ from the model");
        return;
    }
    state.counters["end_offset"] = last;
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        area.SetOffsetY(0);
        bar->SetValue(0);
        oursUs += TimeUs(ours);
        qtUs += TimeUs(peer);
        benchmark::DoNotOptimize(image.Data());
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, 1.0);
    RudevUrudev::SetDlgCtrlFactory(savedDlg);
}
} // namespace

BENCHMARK(BM_ScrollAreaSteps)->Unit(benchmark::kMillisecond)->Iterations(3);
