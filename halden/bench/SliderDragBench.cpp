// A 2-second drag across a horizontal touch slider of 1,000 steps, at 120
// gesture moves per second, against the same drag of a Qt QSlider of the
// same range and track (offscreen platform). Each move of ours goes to the
// block, whose mail the slider turns into whole steps with the sub-step
// remainder carried, the value clamped, the block placed and the parent
// told; then the screen repaints what changed (the canvas in the dirty
// region, copied to the device). Each move of Qt's is a mouse move event
// sent to the slider, which works out its value, moves its handle and
// emits valueChanged to a counting handler; then the window repaints what
// changed into its backing store. Both take the same moves (a press, 240
// moves, a release at the last) and end on the same value and count of
// changes. "ratio" is Qt's time over ours; "goal" the least ratio wanted,
// since the slider follows the finger at the touch rate. The slider's skin
// pictures are installed, as in a running system: without them every move
// would search the icon folders for the block's clip picture again.

#include "OffscreenQtApplication.h"
#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "WidgetMessages.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UBufferDevice.h"
#include "UChildMessage.h"
#include "UGestureInfo.h"
#include "UIconLib.h"
#include "UMessage.h"
#include "UPatternManager.h"
#include "UString.h"
#include "UTPSlier.h"
#include "UTPSliderBlock.h"
#include "UWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{
constexpr int kSteps = 1000;
constexpr int kMoves = 2 * 120;
constexpr short kTrack = 600;
constexpr short kSliderX = 20;
constexpr short kSliderY = 30;
constexpr short kSliderH = 40;
constexpr short kPageW = kTrack + 200;
constexpr short kPageH = 100;
constexpr double kGoal = 0.2;

// The test main screen with a device and a pattern manager, so that its
// repaint runs as the running system's does.
class PaintingScreen : public TestMainScreen
{
public:
    PaintingScreen(short width, short height, UObject* host)
        : TestMainScreen(width, height, host), m_Device(0xFF000000u, width, height)
    {
        m_pOutputDevice = &m_Device;
        m_pPatternManager = new UPatternManager(&m_Device, width, height, this);
    }
    ~PaintingScreen() override
    {
        // The children hand their places back to the manager on their way.
        FreeChildren();
        delete m_pPatternManager;
        m_pPatternManager = nullptr;
        m_pOutputDevice = nullptr;
    }

private:
    UBufferDevice m_Device;
};

// Counts the changes the slider posts.
class CountingPage : public UWidget
{
public:
    using UWidget::UWidget;
    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == UTPSlier::REQ_VALUE_CHANGED)
        {
            ++posted;
            return;
        }
        UWidget::HandleChildRequest(request);
    }
    int64_t posted = 0;
};

// Qt's slider, counting its paints so that the benchmark can tell that
// every move was painted.
class CountingSlider : public QSlider
{
public:
    using QSlider::QSlider;
    int64_t paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QSlider::paintEvent(event);
    }
};

// The finger's x after move i of the sweep (a little past the far end, so
// that the clamp is met too).
short FingerX(int i)
{
    return static_cast<short>(i * (kTrack + 60) / kMoves);
}

// The handle's length and the groove's left end in the slider, as the
// style lays them out.
QRect SubControl(const QSlider& slider, QStyle::SubControl which)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, which, &slider);
}

void SendMouse(QWidget* target, QEvent::Type type, int x, int y)
{
    const QPointF local(x, y);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapTo(target->window(), local.toPoint()),
                      target->mapToGlobal(local.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void BM_SliderDrag(benchmark::State& state)
{
    OffscreenQtApplication("halden_SliderDragBench");
    const uint32_t savedMainTask = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    ScopedClipRectPool pools(65536);
    UIconLib::Instance()->ResetForTesting();
    UIconLib::Instance()->AddIconFilesDir(UString((std::string(TEST_DATA_DIR) + "/sliders/icons").c_str()));
    {
        UObject host(nullptr, 0);
        auto* screen = new PaintingScreen(kPageW, kPageH, &host);
        screen->CreateGUILayers();
        screen->Show();
        auto* page = new CountingPage(screen->GetAppLayer(), 0, 0, 0, kPageW, kPageH);
        page->Show();
        auto* slider = new UTPSlier(page, 1, kSliderX, kSliderY, static_cast<short>(kTrack + UTPSliderBlock::kWidth),
                                    kSliderH);
        slider->SetBound(kSteps, 0, 1);
        slider->Show();
        screen->RepaintSystem();
        int64_t repaints = 0;

        // Qt's page and slider, its free track (the groove less the
        // handle) as long as ours.
        QWidget qtPage;
        qtPage.resize(kPageW, kPageH);
        auto* qtSlider = new CountingSlider(Qt::Horizontal, &qtPage);
        qtSlider->setRange(0, kSteps);
        qtSlider->setGeometry(kSliderX, kSliderY, kTrack + UTPSliderBlock::kWidth, kSliderH);
        const int freeTrack = SubControl(*qtSlider, QStyle::SC_SliderGroove).width() -
                              SubControl(*qtSlider, QStyle::SC_SliderHandle).width();
        qtSlider->setGeometry(kSliderX, kSliderY, qtSlider->width() + kTrack - freeTrack, kSliderH);
        int64_t qtPosted = 0;
        QObject::connect(qtSlider, &QSlider::valueChanged, [&qtPosted] { ++qtPosted; });
        qtPage.show();
        QCoreApplication::processEvents();
        const auto repaintQt = [&qtPage] { QCoreApplication::sendPostedEvents(&qtPage, QEvent::UpdateRequest); };
        repaintQt();
        qtSlider->paints = 0;

        paired_bench::Compare(
            state, "slider",
            [&] {
                page->posted = 0;
                slider->SetCurrentValue(0, true);
                UMessage idle{};
                for (int i = 0; i <= kMoves; ++i)
                {
                    const int flags = WidgetMessages::kPan | (i == 0 ? WidgetMessages::kBegin : 0) |
                                      (i == kMoves ? WidgetMessages::kEnd : 0);
                    const short from = FingerX(std::max(0, i - 1));
                    UGestureInfo info = WidgetMessages::Gesture(flags, from, 40, FingerX(i), 40);
                    UMessage msg = WidgetMessages::GestureMsg(info);
                    slider->TPGesture(&msg);
                    slider->HandleMessage(&idle);
                    if (screen->RepaintSystem())
                        ++repaints;
                }
                return slider->GetCurrentValue() * 100000LL + page->posted;
            },
            "qt",
            [&] {
                {
                    const QSignalBlocker quiet(qtSlider);
                    qtSlider->setValue(0);
                }
                qtPosted = 0;
                // Pressed in the handle's middle, then dragged by the
                // finger's moves.
                const QRect handle = SubControl(*qtSlider, QStyle::SC_SliderHandle);
                const int x0 = handle.center().x();
                const int y = handle.center().y();
                for (int i = 0; i <= kMoves; ++i)
                {
                    if (i == 0)
                        SendMouse(qtSlider, QEvent::MouseButtonPress, x0, y);
                    SendMouse(qtSlider, QEvent::MouseMove, x0 + FingerX(i), y);
                    if (i == kMoves)
                        SendMouse(qtSlider, QEvent::MouseButtonRelease, x0 + FingerX(i), y);
                    repaintQt();
                }
                return qtSlider->value() * 100000LL + qtPosted;
            },
            kGoal);
        const double n = static_cast<double>(state.iterations());
        state.counters["slider_repaints"] = static_cast<double>(repaints) / n;
        state.counters["qt_paints"] = static_cast<double>(qtSlider->paints) / n;
        delete screen;
    }
    UIconLib::Instance()->ResetForTesting();
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_SliderDrag)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
