/*
 * Drives USlider and USlider2 with synthetic mouse, key, enter and leave events and checks the
 * values they hold, the valueChanged signals they send and the pixels they paint. USlider keeps a
 * minimum and a maximum value and moves only its active handle, so tests first choose one by an
 * Enter event or a press on it. Its handle places come from painting, which is why sliders are
 * rendered once before they are clicked. USlider2 has a single value and signals it twice.
 * Expected values follow from the track's length less its margins, and painted results are
 * compared with Pillow scenes.
 */
#include "QtWidgetTestApp.h"
#include "WidgetTestSupport.h"

#include "USlider.h"
#include "USlider2.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace slider_test
{
using Values = std::pair<float, float>;

// Needs at least one recorded signal, so the callers check the spy's count first.
Values LastValues(const QSignalSpy& spy)
{
    const QList<QVariant> last = spy.last();
    return {last.at(0).toFloat(), last.at(1).toFloat()};
}

// A slider of the given style and size, painted once so its handle places
// and hit areas exist.
void Prepare(USlider& slider, USlider::SliderStyle style, USlider::HandleStyle handle, QSize size)
{
    slider.setStyle(style, handle);
    slider.setFixedSize(size);
    // The image is dropped; only what painting leaves behind in the slider matters.
    RenderOver(slider);
}

TEST(USlider, StartsFullAndSetRangeClampsTheValues)
{
    USlider slider;
    EXPECT_EQ(slider.getMinRange(), 0);
    EXPECT_EQ(slider.getMaxRange(), 100);
    EXPECT_EQ(slider.getCurMinValue(), 0);
    EXPECT_EQ(slider.getCurMaxValue(), 100);
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));
    // The values 0 and 100 lie outside the new range and are pulled to its ends. This happens
    // without a valueChanged signal, as the spy's count shows.
    slider.setRange(20, 80);
    EXPECT_EQ(slider.getCurMinValue(), 20);
    EXPECT_EQ(slider.getCurMaxValue(), 80);
    EXPECT_EQ(slider.getMinRange(), 20);
    EXPECT_EQ(slider.getMaxRange(), 80);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(slider.focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(slider.styleSheet(), "background-color:transparent;border:none;");
}

// The active handle decides whether a click moves anything, yet the signal is sent either way. In
// a 208-pixel slider the track is 200 pixels with 4 at each end, so a click at x 104 means (104 -
// 4) / 200 = 50 %.
TEST(USlider, ClickAfterEnterMovesTheHandleWithoutEnterNothingMoves)
{
    USlider slider;
    Prepare(slider, USlider::SLIDER_HORIZONTAL, USlider::HANDLE_ARROW, {208, 36});
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));

    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(104, 20));
    ASSERT_EQ(spy.count(), 1);
    // No Enter came before, so no handle is active and the signal carries the old values.
    EXPECT_EQ(LastValues(spy), Values(0, 100));

    SendPlain(slider, QEvent::Enter);
    EXPECT_EQ(slider.activeHandle(), 0);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(104, 20));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(LastValues(spy), Values(50, 100));
    EXPECT_FLOAT_EQ(slider.getCurMinValue(), 50);

    SendPlain(slider, QEvent::Leave);
    // 2 stands for no active handle; 0 and 1 are the minimum's and the maximum's.
    EXPECT_EQ(slider.activeHandle(), 2);
}

struct GapCase
{
    USlider::HandleStyle handle;
    bool overlap;
    // The least distance in pixels kept between the two handles; it depends on the handle style
    // and is 0 when they may overlap.
    int gap;
};

class USliderGap : public ::testing::TestWithParam<GapCase>
{
};

TEST_P(USliderGap, OverlapSetsTheGapOfRangeSlidersOnly)
{
    USlider range;
    range.setStyle(USlider::SLIDER_HORIZONTAL_RANGE, GetParam().handle);
    range.setOverlap(GetParam().overlap);
    EXPECT_EQ(range.gap(), GetParam().gap);
    USlider single;
    single.setStyle(USlider::SLIDER_HORIZONTAL, GetParam().handle);
    single.setOverlap(GetParam().overlap);
    // A slider with one handle has nothing to keep apart, so the setting leaves its gap at 0.
    EXPECT_EQ(single.gap(), 0);
}

INSTANTIATE_TEST_SUITE_P(Handles, USliderGap,
                         ::testing::Values(GapCase{USlider::HANDLE_ARROW, false, 8},
                                           GapCase{USlider::HANDLE_BAR, false, 8},
                                           GapCase{USlider::HANDLE_ROUND, false, 12},
                                           GapCase{USlider::HANDLE_SLIDE, false, 12},
                                           GapCase{USlider::HANDLE_ROUND, true, 0}));

TEST(USlider, DraggingTheMinimumHandleStopsTheGapBeforeTheMaximum)
{
    USlider slider;
    // 10 puts handle 1 at 4 + 10 % of 200 = 24, and 50 puts handle 2 at 104.
    slider.setCurMinValue(10);
    slider.setCurMaxRange(50);
    slider.setStyle(USlider::SLIDER_HORIZONTAL_RANGE, USlider::HANDLE_ARROW);
    slider.setOverlap(false);
    Prepare(slider, USlider::SLIDER_HORIZONTAL_RANGE, USlider::HANDLE_ARROW, {208, 36});
    // Asked for again after Prepare, which sets the style anew, so that the 8-pixel gap of
    // HANDLE_ARROW is in force for the drag.
    slider.setOverlap(false);
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));

    // Handle 1 sits at x 24, handle 2 at x 104.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(24, 20));
    // A press on a handle makes it active without an Enter event, and by itself changes no value
    // and sends no signal.
    EXPECT_EQ(slider.activeHandle(), 0);
    EXPECT_EQ(spy.count(), 0);
    // The pointer goes well past handle 2 at x 104, so the handle has to stop at 104 - 8 = 96
    // instead of following it.
    SendMouse(slider, QEvent::MouseMove, {150, 20}, slider.mapToGlobal(QPoint(150, 20)), Qt::NoButton,
              Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FLOAT_EQ(slider.getCurMinValue(), 46); // (104 - 8 - 4) / 200
    EXPECT_FLOAT_EQ(slider.getCurMaxValue(), 50);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
}

struct KeyCase
{
    const char* name;
    float curMin;
    float curMax;
    // Where to click so that the wanted handle becomes active: its centre, at 4 + 2 pixels for
    // each unit of value, with fractions dropped.
    QPoint handlePress;
    Qt::Key key;
    // The handle that click must choose: 0 for the minimum, 1 for the maximum.
    int activeHandle;
    float step;
    // Both values after the key. A step that would pass the range's end or the other handle stops
    // there: 99.8 + 0.5 gives 100, and 45 - 6 gives 40 when the minimum is 40.
    Values expected;
};

class USliderKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(USliderKeys, StepWithinTheRange)
{
    const KeyCase c = GetParam();
    USlider slider;
    // The values are set before Prepare paints, so the hit areas lie where handlePress expects
    // them.
    slider.setCurMinValue(c.curMin);
    slider.setCurMaxRange(c.curMax);
    slider.setSingleStep(c.step);
    Prepare(slider, USlider::SLIDER_HORIZONTAL_RANGE, USlider::HANDLE_ARROW, {208, 36});
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, c.handlePress);
    // Without the right handle active the key would test something else, so the case ends here.
    ASSERT_EQ(slider.activeHandle(), c.activeHandle);
    // Created after the click, so only the key's signal is counted.
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));
    QTest::keyClick(&slider, c.key);
    // A key that moves nothing, such as Key_Up here, still sends one signal with the old values.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FLOAT_EQ(LastValues(spy).first, c.expected.first);
    EXPECT_FLOAT_EQ(LastValues(spy).second, c.expected.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, USliderKeys,
    ::testing::Values(KeyCase{"MaxUpToRange", 10, 99.8f, {203, 20}, Qt::Key_Right, 1, 0.5f, {10, 100}},
                      KeyCase{"MinDownToRange", 0.2f, 50, {4, 20}, Qt::Key_Left, 0, 0.5f, {0, 50}},
                      KeyCase{"MinUpToMax", 49.8f, 50, {103, 20}, Qt::Key_Right, 0, 0.5f, {50, 50}},
                      KeyCase{"MaxDownToMin", 40, 45, {94, 20}, Qt::Key_Left, 1, 6, {40, 40}},
                      KeyCase{"OtherKeyChangesNothing", 10, 50, {24, 20}, Qt::Key_Up, 0, 0.5f, {10, 50}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(USlider, KeysWithoutActiveHandleStillSignal)
{
    USlider slider;
    Prepare(slider, USlider::SLIDER_HORIZONTAL, USlider::HANDLE_BAR, {208, 36});
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));
    QTest::keyClick(&slider, Qt::Key_Right);
    ASSERT_EQ(spy.count(), 1);
    // No handle was chosen, so Key_Right leaves the start values 0 and 100 as they are.
    EXPECT_EQ(LastValues(spy), Values(0, 100));
}

TEST(USlider, VerticalClickMapsUpwards)
{
    USlider slider;
    Prepare(slider, USlider::SLIDER_VERTICAL, USlider::HANDLE_BAR, {36, 208});
    // The style's own width limit, if any, must not override the size fixed by Prepare.
    EXPECT_EQ(slider.maximumWidth(), 36);
    SendPlain(slider, QEvent::Enter);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(18, 54));
    // Pixel rows count downwards but values grow upwards, so the distance is taken from the
    // track's lower end.
    EXPECT_FLOAT_EQ(slider.getCurMinValue(), 75); // (208 - 4 - 54) / 200
}

struct EmptyTrackCase
{
    const char* name;
    // The lower end is 0 in each case, so 0 here makes a range of no extent.
    float rangeMax;
    int width;
    USlider::HandleStyle handle;
    float a;
    float b;
};

class USliderEmptyTrack : public ::testing::TestWithParam<EmptyTrackCase>
{
};

// A range maximum of 0 or a track without length gives value 0 instead of a
// division by zero.
TEST_P(USliderEmptyTrack, GivesValueZero)
{
    const EmptyTrackCase c = GetParam();
    USlider slider(nullptr, c.a, c.b);
    slider.setRange(0, c.rangeMax);
    Prepare(slider, USlider::SLIDER_HORIZONTAL, c.handle, {c.width, 36});
    // Makes the minimum's handle active; otherwise the click would move nothing and the value 0
    // would prove nothing.
    SendPlain(slider, QEvent::Enter);
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));
    // Clicks in the last column, where a slider with a usable track would give a value near its
    // maximum rather than 0.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.width - 1, 34));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(LastValues(spy).first, 0.0f);
    // A float division of 0 by 0 raises no error but gives NaN, which would then spread through
    // later sums; hence the explicit check.
    EXPECT_FALSE(std::isnan(LastValues(spy).second));
    // Painting has to get through the same state as well; its picture is not compared.
    RenderOver(slider);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, USliderEmptyTrack,
    ::testing::Values(EmptyTrackCase{"ZeroRange", 0, 208, USlider::HANDLE_BAR, 10, 700},
                      EmptyTrackCase{"NarrowBar", 100, 8, USlider::HANDLE_BAR, 10, 700},
                      EmptyTrackCase{"AllMarginSlide", 100, 40, USlider::HANDLE_SLIDE, 10, 0}),
    [](const ::testing::TestParamInfo<EmptyTrackCase>& info) { return std::string(info.param.name); });

TEST(USlider, SetGeoFixesTheDesignSize)
{
    USlider slider;
    slider.setGeo(5, 6, 360, 10, 0.5f);
    // The width passed in is 360, but the slider fixes itself at 350 x 10; only the position is
    // taken over as given.
    EXPECT_EQ(slider.minimumSize(), QSize(350, 10));
    EXPECT_EQ(slider.maximumSize(), QSize(350, 10));
    EXPECT_EQ(slider.pos(), QPoint(5, 6));
}

// The scene: white ground, the track from x 10 for 700 pixels at y 6 for 8
// rows in #414141, the done part to the handle in #006561, and the bar handle
// (x - 4, 16, 8 x 16, clipped at the bottom) in Qt's dark grey.
TEST(USlider, PaintsTrackProgressAndBarHandleLikeThePillowScene)
{
    USlider slider;
    slider.setCurMinValue(50);
    slider.setStyle(USlider::SLIDER_HORIZONTAL, USlider::HANDLE_BAR);
    slider.setFixedSize(720, 20);
    const QImage painted = RenderOver(slider);
    ScopedTempDir dir;
    // The handle travels over the widget's width less 4 pixels at each end, 720 - 8 = 712, not
    // over the 700 pixels of the drawn track. At 50 % it is at x 360, so the done part covers
    // columns 10 to 359 and the handle 356 to 363.
    const QImage scene = QtWidgetTestApp::DrawPillowScene(
        "import sys\nfrom PIL import Image, ImageDraw\n"
        "im = Image.new('RGB', (720, 20), (255, 255, 255))\nd = ImageDraw.Draw(im)\n"
        "x = int(712 * 0.5 + 4)\n"
        "d.rectangle((10, 6, 709, 13), fill=(0x41, 0x41, 0x41))\n"
        "d.rectangle((10, 6, x - 1, 13), fill=(0x00, 0x65, 0x61))\n"
        "d.rectangle((x - 4, 16, x + 3, 19), fill=(0x80, 0x80, 0x80))\n"
        "im.save(sys.argv[1])\n",
        dir / "slider.png");
    ASSERT_FALSE(scene.isNull());
    EXPECT_EQ(QtWidgetTestApp::CountDifferentPixels(painted, scene), 0);
}

struct RangePaintCase
{
    const char* name;
    USlider::SliderStyle style;
    QSize size;
    // Python lines of box calls, run after a preamble that defines box and the colours track, done
    // and handle.
    const char* scene;
};

class USliderRangePaint : public ::testing::TestWithParam<RangePaintCase>
{
};

// Range sliders at 25 and 75 with bar handles, both inactive (Qt's dark
// grey), drawn in the slider's order: track, done part, handle 1, handle 2.
TEST_P(USliderRangePaint, PaintsLikeThePillowScene)
{
    const RangePaintCase c = GetParam();
    USlider slider;
    slider.setCurMinValue(25);
    slider.setCurMaxRange(75);
    slider.setStyle(c.style, USlider::HANDLE_BAR);
    slider.setFixedSize(c.size);
    const QImage painted = RenderOver(slider);
    ScopedTempDir dir;
    // Pillow includes the end corner, so box subtracts 1 and the cases can give plain widths and
    // heights.
    const QImage scene = QtWidgetTestApp::DrawPillowScene(
        std::string("import sys\nfrom PIL import Image, ImageDraw\n"
                    "track, done, handle = (0x41, 0x41, 0x41), (0x00, 0x65, 0x61), (0x80, 0x80, 0x80)\n"
                    "def box(d, x, y, w, h, c):\n    d.rectangle((x, y, x + w - 1, y + h - 1), fill=c)\n") +
            "im = Image.new('RGB', (" + std::to_string(c.size.width()) + ", " + std::to_string(c.size.height()) +
            "), (255, 255, 255))\nd = ImageDraw.Draw(im)\n" + c.scene + "im.save(sys.argv[1])\n",
        dir / "range.png");
    ASSERT_FALSE(scene.isNull());
    EXPECT_EQ(QtWidgetTestApp::CountDifferentPixels(painted, scene), 0);
}

// With 4 pixels of margin on a 200-pixel track, 25 and 75 lie at 54 and 154, and each 8-pixel
// handle starts 4 before its place. Vertically the values count from the bottom, so 25 is at 208 -
// 4 - 50 = 154 and handle 1, drawn first, is the lower one.
INSTANTIATE_TEST_SUITE_P(
    Styles, USliderRangePaint,
    ::testing::Values(RangePaintCase{"Horizontal", USlider::SLIDER_HORIZONTAL_RANGE, {208, 36},
                                     "box(d, 4, 23, 200, 2, track)\nbox(d, 54, 23, 100, 2, done)\n"
                                     "box(d, 50, 16, 8, 16, handle)\nbox(d, 150, 16, 8, 16, handle)\n"},
                      RangePaintCase{"Vertical", USlider::SLIDER_VERTICAL_RANGE, {36, 208},
                                     "box(d, 17, 4, 2, 200, track)\nbox(d, 17, 54, 2, 100, done)\n"
                                     "box(d, 10, 150, 16, 8, handle)\nbox(d, 10, 50, 16, 8, handle)\n"}),
    [](const ::testing::TestParamInfo<RangePaintCase>& info) { return std::string(info.param.name); });

TEST(USlider2, ClicksMapAlongTheTrackBetweenTheMargins)
{
    USlider2 slider;
    slider.setFixedSize(700, 20);
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));
    // Unlike USlider, this slider follows a click without an Enter event.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(350, 10));
    ASSERT_EQ(spy.count(), 1);
    // The margins are not whole pixels (see the painting test below), so the middle may miss 50 by
    // a rounding error.
    EXPECT_NEAR(LastValues(spy).first, 50, 1e-4);
    EXPECT_EQ(LastValues(spy).first, LastValues(spy).second);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));
    ASSERT_EQ(spy.count(), 2);
    // x 2 lies in the left margin, where the value stops at 0 instead of going below it; x 699
    // below stops at 100 in the same way.
    EXPECT_EQ(LastValues(spy), Values(0, 0));
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(699, 10));
    EXPECT_EQ(LastValues(spy), Values(100, 100));
}

TEST(USlider2, PressOnTheHandleDoesNothingSetCurValueSignalsNothing)
{
    USlider2 slider;
    slider.setFixedSize(700, 20);
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));
    slider.setCurValue(150);
    // setCurValue keeps a value above 100 as it is; painting it next only has to get through.
    EXPECT_EQ(slider.curValue(), 150);
    RenderOver(slider);
    slider.setCurValue(50);
    // Painted again so that the handle's place is that of 50, at x 350, and no longer that of 150.
    RenderOver(slider);
    // The same click moved the unpainted slider in the test above; here it lands on the handle and
    // is left alone.
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(350, 10));
    EXPECT_EQ(spy.count(), 0);
}

TEST(USlider2, TrackWithoutLengthGivesZero)
{
    USlider2 slider;
    // With the margin r of about 9.7 pixels worked out below for this height, the two margins
    // alone would take more than the 10 pixels there are.
    slider.setFixedSize(10, 20);
    QSignalSpy spy(&slider, SIGNAL(valueChanged(float, float)));
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(9, 10));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(LastValues(spy), Values(0, 0));
}

// Track and done part of the cine slider, outside the handle's square:
// r = 700 x 10 / 720, thickness trunc(0.8 r) = 7 at y trunc(10 - 0.4 r) = 6.
TEST(USlider2, PaintsTrackAndProgressLikeThePillowScene)
{
    USlider2 slider;
    slider.setFixedSize(700, 20);
    slider.setCurValue(50);
    // Not const, since the handle's square is blanked in both images before they are compared.
    QImage painted = RenderOver(slider);
    ScopedTempDir dir;
    QImage scene = QtWidgetTestApp::DrawPillowScene(
        "import sys\nfrom PIL import Image, ImageDraw\n"
        "r = 700 * 10 / 720\nx = int((700 - 2 * r) * 0.5 + r)\n"
        "im = Image.new('RGB', (700, 20), (255, 255, 255))\nd = ImageDraw.Draw(im)\n"
        "d.rectangle((int(r), 6, int(r) + int(700 - 2 * r) - 1, 12), fill=(0x41, 0x41, 0x41))\n"
        "d.rectangle((int(r), 6, int(r) + int(x - r) - 1, 12), fill=(0x00, 0x65, 0x61))\n"
        "im.save(sys.argv[1])\n",
        dir / "slider2.png");
    ASSERT_FALSE(scene.isNull());
    // Set around the handle's centre at x 350 for the value 50. The square reaches row 20, one
    // past the image's last row, so the loop below ends at 20 instead of at its bottom.
    const QRect handle(340, 1, 20, 20);
    for (QImage* image : {&painted, &scene})
    {
        for (int y = handle.top(); y < 20; ++y)
        {
            for (int x = handle.left(); x <= handle.right(); ++x)
            {
                // Both images get the same value here, so the handle, which the scene does not
                // draw, cannot count as a difference.
                image->setPixel(x, y, 0);
            }
        }
    }
    EXPECT_EQ(QtWidgetTestApp::CountDifferentPixels(painted, scene), 0);
}
} // namespace slider_test
