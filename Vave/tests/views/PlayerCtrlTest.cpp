// The contrast player's bar and slider over the views' exam (0 to 50, a gap
// 51 to 79, then 80 to 100 at 10 frames a second, 72 real frames): labels
// counting real frames, the last and next buttons skipping the gap, the
// wiring of the shown and the hidden panel's bar, and the groove's gap and
// excluded ranges against a Pillow drawing of the same rule.

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedVaveExam.h"
#include "UKeptTextLabel.h"
#include "UVaveDcmPlayerController.h"
#include "UVavePlayerCtrl.h"
#include "UVavePlayerSlider.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

extern std::string VaveViewsFirstLoop();
extern std::string VaveViewsSecondLoop();

namespace
{
// Draws the groove's rule with Pillow: argv = out.png width height margin
// bar-height handle-x frames, then begin,end pairs of gaps, "--", begin,end
// pairs of excluded segments. Float32 arithmetic as the slider's own.
const char* const kGrooveDrawer = R"(
import sys
import numpy as np
from PIL import Image, ImageDraw
out, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
m, h, hx, frames = np.float32(sys.argv[4]), np.float32(sys.argv[5]), int(sys.argv[6]), int(sys.argv[7])
rest = sys.argv[8:]
cut = rest.index("--")
gaps = [tuple(map(int, p.split(","))) for p in rest[:cut]]
excluded = [tuple(map(int, p.split(","))) for p in rest[cut + 1:]]
img = Image.new("RGB", (width, height), (0, 0, 0))
d = ImageDraw.Draw(img)
W = np.float32(width) - np.float32(2) * m
y = np.float32(height // 2) - np.float32(0.5) * h
def rect(x, yy, w, hh, colour):
    x, yy, w, hh = int(x), int(yy), int(w), int(hh)
    if w > 0 and hh > 0:
        d.rectangle([x, yy, x + w - 1, yy + hh - 1], fill=colour)
def span(b, e, n):
    if n <= 0:
        return
    n = np.float32(n)
    lo = np.float32(b - 1) * W / n
    hi = np.float32(e + 1) * W / n
    rect(m + lo, y, hi - lo, h, (255, 0, 0))
rect(m, y, W, h, (0x41, 0x41, 0x41))
rect(m, y, np.float32(hx) - m, h, (0x00, 0x65, 0x61))
for b, e in gaps:
    span(b, e, frames)
for b, e in excluded:
    span(b, e, frames - 1)
img.save(out)
)";

// The bar's parts, for the tests.
class TestBar : public UVavePlayerCtrl
{
public:
    using UVavePlayerCtrl::UVavePlayerCtrl;
    QPushButton* Last() const { return m_pLastButton; }
    QPushButton* Play() const { return m_pPlayButton; }
    QPushButton* Next() const { return m_pNextButton; }
    QString Time() const { return m_pTimeLabel->text(); }
    QString Frame() const { return m_pFrameLabel->text(); }
    std::vector<UKeptTextLabel*> Labels() const
    {
        return {dynamic_cast<UKeptTextLabel*>(m_pTimeLabel), dynamic_cast<UKeptTextLabel*>(m_pFrameLabel)};
    }
    USlider2* Slider() const { return m_pSlider; }
};

// Exposes the slider's painted geometry.
class TestSlider : public UVavePlayerSlider
{
public:
    using UVavePlayerSlider::UVavePlayerSlider;
    float Margin() const { return m_fA; }
    float BarHeight() const { return m_fC; }
    int HandleX() const { return m_nHandleX; }
};

// The frame numbers a bar hands on, while it lives.
class ShownFrames
{
public:
    explicit ShownFrames(UDcmPlayerCtrl* bar)
    {
        m_Connection = QObject::connect(bar, &UDcmPlayerCtrl::sigShowFrame,
                                        [this](int frame, QPixmap* pixmap) {
                                            m_Frames.push_back(frame);
                                            m_bPixmaps = m_bPixmaps && pixmap != nullptr;
                                        });
    }
    ~ShownFrames() { QObject::disconnect(m_Connection); }
    ShownFrames(const ShownFrames&) = delete;
    ShownFrames& operator=(const ShownFrames&) = delete;
    int count() const { return static_cast<int>(m_Frames.size()); }
    int at(int i) const { return m_Frames.at(static_cast<size_t>(i)); }
    bool AllWithPixmaps() const { return m_bPixmaps; }

private:
    QMetaObject::Connection m_Connection;
    std::vector<int> m_Frames;
    bool m_bPixmaps = true;
};

class PlayerCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        (*m_pExam)->LoadDcmFiles({VaveViewsFirstLoop(), VaveViewsSecondLoop()});
        ASSERT_EQ((*m_pExam)->GetFrameCount(), 101);
        ASSERT_EQ((*m_pExam)->GetTotalFrames(), 72);
        m_pPlayer = (*m_pExam)->GetPlayerController();
        ASSERT_NE(m_pPlayer, nullptr);
        m_pPlayer->SetExamData(UVaveExamDataMng::GetInstance());
        m_pBar = std::make_unique<TestBar>(m_pPlayer, nullptr);
        m_pBar->Init();
        m_pBar->resize(720, 35);
    }
    void TearDown() override
    {
        m_pBar.reset();
        m_pExam.reset();
    }

    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    UVaveDcmPlayerController* m_pPlayer = nullptr; // the exam's
    std::unique_ptr<TestBar> m_pBar;
};

TEST_F(PlayerCtrlTest, LabelsCountRealFramesAndTimeByTheRate)
{
    m_pBar->ConnectController(true);
    const struct
    {
        int target;
        int shown;
        const char* time;
        const char* frame;
    } cases[] = {
        {0, 0, "Time(s):0.00/7.10", "Frame:1/72"},
        {40, 40, "Time(s):4.00/7.10", "Frame:41/72"},
        {45, 45, "Time(s):4.50/7.10", "Frame:46/72"},
        // Inside the gap: the nearer end, here the frame before it.
        {60, 50, "Time(s):5.00/7.10", "Frame:51/72"},
        {80, 80, "Time(s):5.10/7.10", "Frame:52/72"},
        {100, 100, "Time(s):7.10/7.10", "Frame:72/72"},
    };
    for (const auto& c : cases)
    {
        ShownFrames shown(m_pBar.get());
        m_pPlayer->jumpToFrame(c.target, 0);
        ASSERT_EQ(shown.count(), 1) << c.target;
        EXPECT_EQ(shown.at(0), c.shown) << c.target;
        EXPECT_TRUE(shown.AllWithPixmaps()) << c.target;
        EXPECT_EQ(m_pBar->Time(), c.time) << c.target;
        EXPECT_EQ(m_pBar->Frame(), c.frame) << c.target;
        EXPECT_FLOAT_EQ(m_pBar->Slider()->curValue(), c.shown / 100.0F * 100.0F) << c.target;
    }
}

TEST_F(PlayerCtrlTest, LastAndNextButtonsStepOverTheGap)
{
    m_pBar->ConnectController(true);
    const struct
    {
        int from;
        bool next;
        int to;
    } cases[] = {{80, false, 50}, {50, true, 80}, {40, true, 41}, {41, false, 40}, {0, true, 1}};
    for (const auto& c : cases)
    {
        m_pPlayer->jumpToFrame(c.from, 0);
        ASSERT_EQ(m_pPlayer->currentFrameNumber(), c.from);
        (c.next ? m_pBar->Next() : m_pBar->Last())->click();
        EXPECT_EQ(m_pPlayer->currentFrameNumber(), c.to) << c.from << (c.next ? " next" : " last");
    }
}

TEST_F(PlayerCtrlTest, HiddenBarFollowsTheSliderOnlyAndWiringNeverDoubles)
{
    ShownFrames shown(m_pBar.get());
    // Before any wiring the three-value frames reach nothing.
    m_pPlayer->jumpToFrame(30, 0);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_FLOAT_EQ(m_pBar->Slider()->curValue(), 0.0F);

    m_pBar->ConnectController(false);
    m_pPlayer->jumpToFrame(50, 0);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_FLOAT_EQ(m_pBar->Slider()->curValue(), 50.0F);

    m_pBar->ConnectController(true);
    m_pBar->ConnectController(true);
    m_pPlayer->jumpToFrame(90, 0);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FLOAT_EQ(m_pBar->Slider()->curValue(), 90.0F);

    m_pBar->ConnectController(false);
    m_pPlayer->jumpToFrame(20, 0);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FLOAT_EQ(m_pBar->Slider()->curValue(), 20.0F);
}

TEST_F(PlayerCtrlTest, ThePlayerOutlivesItsBars)
{
    QPointer<UVaveDcmPlayerController> player(m_pPlayer);
    // The second panel's bar over the same player.
    auto other = std::make_unique<TestBar>(m_pPlayer, nullptr);
    other->Init();
    other->ConnectController(false);
    m_pBar->ConnectController(true);
    other.reset();
    m_pBar.reset();
    ASSERT_FALSE(player.isNull());
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_TRUE(player->jumpToFrame(10, 0));
}

TEST_F(PlayerCtrlTest, SliderOfALoopWithoutLengthStaysAtTheStart)
{
    // An unbound player has no frames; a one-frame loop divides by the same
    // zero.
    UVaveDcmPlayerController empty;
    TestBar bar(&empty, nullptr);
    bar.Init();
    bar.slotFrameChanged(0, 0, false);
    EXPECT_FLOAT_EQ(bar.Slider()->curValue(), 0.0F);
    bar.slotFrameChanged(3, 3, false);
    EXPECT_FLOAT_EQ(bar.Slider()->curValue(), 0.0F);
    bar.setParent(nullptr);
}

TEST(PlayerSliderRangeTest, RangesCoverTheFramesAroundThem)
{
    const struct
    {
        int begin, end, divisor;
        QRect expected;
    } cases[] = {
        // m + 49 x 700 / 200 = 181.5 to m + 60 x 700 / 200 = 220.
        {50, 59, 200, QRect(181, 13, 38, 8)},
        {1, 1, 100, QRect(10, 13, 14, 8)},
        {10, 20, 0, QRect()},
        {10, 20, -1, QRect()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UVavePlayerSlider::RangeRect(10, 700, 13, 8, c.begin, c.end, c.divisor), c.expected)
            << c.begin << "-" << c.end << " of " << c.divisor;
}

TEST_F(PlayerCtrlTest, GrooveMatchesPillowDrawingOfTheRule)
{
    (*m_pExam)->AddExclusiveFrames(10, 20);
    (*m_pExam)->AddExclusiveFrames(85, 92);
    const struct
    {
        int width, height;
        float value;
    } cases[] = {{720, 35, 30.0F}, {517, 28, 0.0F}, {1000, 41, 100.0F}};
    for (const auto& c : cases)
    {
        TestSlider slider(nullptr, 10.0F, 700.0F, 8.0F, "#414141", "#BFC3CA");
        slider.resize(c.width, c.height);
        slider.setCurValue(c.value);
        // A paint first, as on screen, rescales the margin and places the
        // handle; the groove is then painted alone, without the handle.
        (void)slider.grab();
        QImage ours(c.width, c.height, QImage::Format_RGB32);
        ours.fill(Qt::black);
        {
            QPainter painter(&ours);
            slider.paintSlider(&painter);
        }
        const std::string png = m_Temp.Path() + "/groove.png";
        std::vector<std::string> args{"/usr/bin/python3",
                                      "-c",
                                      kGrooveDrawer,
                                      png,
                                      std::to_string(c.width),
                                      std::to_string(c.height),
                                      QString::number(slider.Margin(), 'g', 9).toStdString(),
                                      QString::number(slider.BarHeight(), 'g', 9).toStdString(),
                                      std::to_string(slider.HandleX()),
                                      "101",
                                      "51,79",
                                      "--",
                                      "10,20",
                                      "85,92"};
        std::string output;
        ASSERT_EQ(RunProgram(args, output), 0) << output;
        const QImage theirs = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(theirs.size(), ours.size());
        int differing = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                differing += ours.pixel(x, y) != theirs.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << c.width << " x " << c.height;
        // The rule's red is really there: inside the gap's span.
        EXPECT_EQ(QColor(ours.pixel(static_cast<int>(slider.Margin() + 65 * (c.width - 2 * slider.Margin()) / 101),
                                    c.height / 2)),
                  QColor(Qt::red));
    }
}

// Paint events a widget receives, while it lives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) : m_pWidget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_pWidget->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    int Take() { return std::exchange(m_nPaints, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pWidget && event->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }

private:
    QWidget* m_pWidget;
    int m_nPaints = 0;
};

// A new frame paints again only the slider and the labels; what the window
// then holds is, pixel for pixel, the whole bar painted afresh, whatever
// changed before the frame: its position, the excluded ranges on the
// groove, the play button's state, the bar's size.
TEST_F(PlayerCtrlTest, AFramePaintsItsPartsAndLeavesTheBarAsAWholePaint)
{
    m_pBar->ConnectController(true);
    m_pBar->show();
    QApplication::processEvents();
    ASSERT_NE(m_pBar->backingStore(), nullptr);
    // What the window holds of the bar (a top-level one, at its corner).
    const auto onScreen = [this] {
        const auto* device = dynamic_cast<const QImage*>(m_pBar->backingStore()->paintDevice());
        return device != nullptr ? device->copy(m_pBar->rect()) : QImage();
    };
    PaintCounter sliderPaints(m_pBar->Slider());
    PaintCounter buttonPaints(m_pBar->Play());
    const struct
    {
        const char* change;
        std::function<void()> apply;
        int frame;
        // A jump while playing changes the play button's state too.
        bool buttonChanges;
        // Through the bar, as the player view jumps (it asks for the play
        // icon each time), else through the player, as playback does.
        bool byBar;
    } steps[] = {
        {"first frame", [] {}, 0, false, false},
        {"a later frame", [] {}, 40, false, false},
        {"the last frame", [] {}, 100, false, false},
        {"a frame in the gap", [] {}, 60, false, false},
        {"an excluded range", [this] { (*m_pExam)->AddExclusiveFrames(10, 20); }, 30, false, false},
        {"playing", [this] { m_pPlayer->setPaused(false); }, 31, true, false},
        {"paused again", [this] { m_pPlayer->setPaused(true); }, 32, false, false},
        {"by the bar", [] {}, 34, false, true},
        {"by the bar while playing", [this] { m_pPlayer->setPaused(false); }, 35, true, true},
        {"by the bar again", [] {}, 36, false, true},
        {"narrower", [this] { m_pBar->resize(517, 28); }, 37, false, false},
        {"wider", [this] { m_pBar->resize(1000, 35); }, 90, false, false},
    };
    QImage before = onScreen();
    for (const auto& step : steps)
    {
        step.apply();
        // A change of size or state is painted by the event loop first.
        QApplication::processEvents();
        sliderPaints.Take();
        buttonPaints.Take();
        if (step.byBar)
            m_pBar->JumpToFrame(step.frame, 0);
        else
            m_pPlayer->jumpToFrame(step.frame, 0);
        const QImage framed = onScreen();
        // What the jump left for the event loop to paint.
        QApplication::processEvents();
        EXPECT_EQ(onScreen(), framed) << step.change;
        EXPECT_GE(sliderPaints.Take(), 1) << step.change;
        const int buttonPainted = buttonPaints.Take();
        if (!step.buttonChanges)
        {
            EXPECT_EQ(buttonPainted, 0) << step.change;
        }
        EXPECT_NE(framed, before) << step.change;
        m_pBar->repaint();
        const QImage whole = onScreen();
        ASSERT_FALSE(whole.isNull()) << step.change;
        EXPECT_EQ(framed, whole) << step.change;
        before = whole;
    }
    m_pPlayer->setPaused(true);
}

// The labels keep what they painted per text: through the loop twice, jumps
// by the bar and playback, a bar whose labels paint afresh every time shows,
// frame for frame, the same pixels.
TEST_F(PlayerCtrlTest, ALoopShowsWhatLabelsPaintedAfreshShow)
{
    auto plain = std::make_unique<TestBar>(m_pPlayer, nullptr);
    plain->Init();
    for (UKeptTextLabel* label : plain->Labels())
    {
        ASSERT_NE(label, nullptr);
        label->SetKeeping(false);
    }
    for (TestBar* bar : {m_pBar.get(), plain.get()})
    {
        bar->ConnectController(true);
        bar->resize(720, 35);
        bar->show();
    }
    QApplication::processEvents();
    const auto onScreen = [](TestBar* bar) {
        const auto* device = dynamic_cast<const QImage*>(bar->backingStore()->paintDevice());
        return device != nullptr ? device->copy(bar->rect()) : QImage();
    };
    const auto compare = [&](const std::string& what) {
        QApplication::processEvents();
        const QImage kept = onScreen(m_pBar.get());
        ASSERT_FALSE(kept.isNull()) << what;
        EXPECT_TRUE(kept == onScreen(plain.get())) << what;
    };
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int frame = 0; frame <= 100; frame += 3)
        {
            m_pBar->JumpToFrame(frame, 0);
            compare("pass " + std::to_string(pass) + " jump to " + std::to_string(frame));
        }
        // Playback from frame 40 on, a tick at a time.
        m_pPlayer->jumpToFrame(40, 0);
        m_pPlayer->setPaused(false);
        for (int tick = 0; tick < 15; ++tick)
        {
            m_pPlayer->autoPlayToNextFrame();
            compare("pass " + std::to_string(pass) + " tick " + std::to_string(tick));
        }
        m_pPlayer->setPaused(true);
    }
    int kept = 0;
    for (UKeptTextLabel* label : m_pBar->Labels())
        kept += label->KeptPaints();
    EXPECT_GT(kept, 40);
    for (UKeptTextLabel* label : plain->Labels())
        EXPECT_EQ(label->KeptPaints(), 0);
}

} // namespace
