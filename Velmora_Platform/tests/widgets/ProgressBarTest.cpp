/*
 * Checks the ProgressBar's value handling, its painted done part, its running light and its
 * percentage text. The whole bar is compared with Pillow scenes, while a derived probe calls the
 * protected painting steps one at a time on a black image, so that what a step adds stands out.
 * The animation is stepped by calling its slot or setting its offset, not by waiting for the
 * timer. Painting also changes state that the tests read back: the light's offset and the fitted
 * text size.
 */
#include "QtWidgetTestApp.h"
#include "WidgetTestSupport.h"

#include "ProgressBar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace progress_bar_test
{
// Reaches the bar's animation state and its painting steps for derived bars.
class ProbeBar : public ProgressBar
{
public:
    ProbeBar() : ProgressBar(nullptr) {}
    double offset() const { return m_dOffset; }
    // Puts the light at a chosen place without running the timer up to it.
    void setOffset(double offset) { m_dOffset = offset; }
    QTimer* timer() const { return m_pTimer; }
    int textSize() const { return m_nTextSize; }
    QImage paintAnimation()
    {
        // Starts from black at the bar's own size, so a pixel that is not black afterwards was
        // painted by the step under test.
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        // The painter comes without a pen, so shapes are filled without an outline that would
        // widen them.
        painter.setPen(Qt::NoPen);
        PaintAnimation(painter);
        return image;
    }
    QImage paintText()
    {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        PaintText(painter);
        return image;
    }
};

struct SlotCase
{
    int value;
    int width;
    // The value held to 0..100, as a share of the width: 33 of 300 pixels gives 99, 130 of 400
    // gives 400, and -20 gives 0.
    int donePixels;
};

class ProgressBarSlots : public ::testing::TestWithParam<SlotCase>
{
};

TEST_P(ProgressBarSlots, PaintsLikeThePillowScene)
{
    const SlotCase c = GetParam();
    ProgressBar bar(nullptr);
    bar.resize(c.width, 11);
    bar.setValue(c.value);
    ScopedTempDir dir;
    // Pillow's rectangles include their end corner, hence done - 1. With nothing done there is no
    // such rectangle, so the script leaves it out.
    const QImage scene = QtWidgetTestApp::DrawPillowScene(
        "import sys\nfrom PIL import Image, ImageDraw\n"
        "w, done = " + std::to_string(c.width) + ", " + std::to_string(c.donePixels) + "\n"
        "im = Image.new('RGB', (w, 11), (0x23, 0x23, 0x23))\n"
        "if done > 0:\n    ImageDraw.Draw(im).rectangle((0, 0, done - 1, 10), fill=(0x00, 0x65, 0x61))\n"
        "im.save(sys.argv[1])\n",
        dir / "bar.png");
    ASSERT_FALSE(scene.isNull());
    EXPECT_EQ(QtWidgetTestApp::CountDifferentPixels(RenderOver(bar), scene), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressBarSlots,
                         ::testing::Values(SlotCase{50, 400, 200}, SlotCase{0, 400, 0}, SlotCase{25, 400, 100},
                                           SlotCase{100, 400, 400}, SlotCase{130, 400, 400},
                                           SlotCase{-20, 400, 0}, SlotCase{33, 300, 99}));

// The value is stored as given, even outside MIN_VALUE and MAX_VALUE; it is the painting that
// holds it to the bar, as the cases 130 and -20 above show.
TEST(ProgressBar, SetValueSignalsAnUpdateUnclamped)
{
    ProgressBar bar(nullptr);
    QSignalSpy spy(&bar, SIGNAL(signalUpdate()));
    bar.setValue(130);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(bar.value(), 130);
    bar.setValue(-5);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(bar.value(), -5);
    EXPECT_EQ(ProgressBar::MIN_VALUE, 0.0);
    EXPECT_EQ(ProgressBar::MAX_VALUE, 100.0);
    EXPECT_EQ(bar.styleSheet(), "\tbackground-color:transparent; border:none;");
}

TEST(ProgressBar, AnimationTimerTicksEvery25MsAndStepsBy3)
{
    ProbeBar bar;
    ASSERT_NE(bar.timer(), nullptr);
    // The timer runs from construction on, with no call to start it.
    EXPECT_TRUE(bar.timer()->isActive());
    EXPECT_EQ(bar.timer()->interval(), 25);
    bar.updateAnimation();
    bar.updateAnimation();
    // Two calls of 3 from a start at 0. No event loop runs in between, so the timer cannot add a
    // step of its own.
    EXPECT_DOUBLE_EQ(bar.offset(), 6.0);
    // The timer's timeout drives the same slot.
    QMetaObject::invokeMethod(bar.timer(), "timeout");
    EXPECT_DOUBLE_EQ(bar.offset(), 9.0);
}

TEST(ProgressBar, AnimationLightsUpToTheOffsetAndRestartsPastTheDonePart)
{
    ProbeBar bar;
    bar.resize(400, 11);
    bar.setValue(10); // 40 pixels done
    bar.setOffset(6.0);
    QImage lit = bar.paintAnimation();
    // With the offset at 6, column 2 is within the light and column 10 beyond it.
    EXPECT_NE(lit.pixelColor(2, 5), QColor(Qt::black));
    EXPECT_EQ(lit.pixelColor(10, 5), QColor(Qt::black));
    // The bottom row stays out of the lit part.
    EXPECT_EQ(lit.pixelColor(2, 10), QColor(Qt::black));
    // 6 has not passed the 40 done pixels, so painting leaves the offset alone.
    EXPECT_DOUBLE_EQ(bar.offset(), 6.0);

    // Past the done part: the light is cut at column 40, so 39 is lit and 41 dark, and this same
    // painting sets the offset back to 0 for the next round.
    bar.setOffset(45.0);
    lit = bar.paintAnimation();
    EXPECT_NE(lit.pixelColor(39, 5), QColor(Qt::black));
    EXPECT_EQ(lit.pixelColor(41, 5), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(bar.offset(), 0.0);
}

TEST(ProgressBar, TextSizeFitsTheBarHeight)
{
    ProbeBar bar;
    bar.resize(400, 40);
    bar.setValue(50);
    // The size is worked out while painting, so the text has to be painted before textSize is
    // read.
    bar.paintText();
    const int fitted = bar.textSize();
    EXPECT_GT(fitted, 1);
    QFont font("DejaVu Sans");
    font.setPointSize(fitted);
    QFont next = font;
    next.setPointSize(fitted + 1);
    // The fitted size's line height is nearer the height than the next size's.
    EXPECT_LE(std::abs(QFontMetrics(font).height() - 40), std::abs(QFontMetrics(next).height() - 40));
}
// Columns holding white text pixels, or -1 when there are none.
std::pair<int, int> WhiteColumns(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
    {
        for (int y = 0; y < image.height(); ++y)
        {
            // Only pure white counts; blended pixels at the glyphs' edges are passed over.
            if (image.pixelColor(x, y) == QColor(Qt::white))
            {
                // Columns are scanned from left to right, so the first hit stays and the last one
                // keeps moving on.
                first = first < 0 ? x : first;
                last = x;
            }
        }
    }
    return {first, last};
}

TEST(ProgressBar, TextIsCentredOnTheDonePartAndAbsentAtZero)
{
    ProbeBar bar;
    bar.resize(400, 40);
    bar.setValue(0);
    // At 0 no text is drawn at all, not even "0%".
    EXPECT_EQ(WhiteColumns(bar.paintText()), std::make_pair(-1, -1));
    bar.setValue(50);
    const auto [first, last] = WhiteColumns(bar.paintText());
    ASSERT_GE(first, 0);
    // "50%" centred on the 200 done pixels.
    EXPECT_LT(last, 200);
    // The middle of the 200 done pixels is 100. The 4 pixels of play allow for uneven space beside
    // the glyphs and for the blended edges that are not counted.
    EXPECT_NEAR((first + last) / 2.0, 100.0, 4.0);
}
} // namespace progress_bar_test
