// Escape on the image while measuring, in the window as the program builds
// it, keys and mouse at a hand's pace: Escape drops the ruler being placed
// (a distance after its first click, an ellipse after its first axis, or
// none yet) and ends measuring, and the Measurement button goes off with
// it, as the window paints it, with the result view hidden, the image's
// screen inactive and the region button armed again; the next press of the
// button measures a new distance at once. The other ends of a ruler keep
// measuring on under a lit button: a finished distance and a "Clear" over
// a ruler being placed both let the next distance be measured at once. On
// both analysis panels.
//
// Key events reach the image's screen, which takes the focus when clicked,
// only in the active window: the test activates it.

#include "MeasuringProgram.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace vave_measuring_test;

// The pixels of a button, as its window paints it, in the activated
// caption's cyan (rgb(0,255,255)); the normal and hovered captions are
// grey.
int CyanCaptionPixels(QWidget& window, const QPushButton& button)
{
    const QImage shown =
        window.grab(QRect(button.mapTo(&window, QPoint(0, 0)), button.size())).toImage().convertToFormat(QImage::Format_RGB32);
    int cyan = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
        {
            const QRgb pixel = shown.pixel(x, y);
            cyan += qRed(pixel) < 80 && qGreen(pixel) > 180 && qBlue(pixel) > 180 ? 1 : 0;
        }
    return cyan;
}

// Enough of the caption "Measurement" to tell the lit button.
constexpr int kLitCaption = 20;

class EscapeMeasuringTest : public MeasuringProgramTest
{
protected:
    void StartActive()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        m_pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow.get()));
    }
    // A key pressed and let go on the window, where the focus routes it.
    void PressKey(Qt::Key key)
    {
        QTest::keyPress(m_pWindow->windowHandle(), key);
        RunFor(16);
        QTest::keyRelease(m_pWindow->windowHandle(), key);
        RunFor(200);
    }
    // One of the result view's buttons pressed by hand.
    void PressViewButton(const QString& text)
    {
        QPushButton* button = ButtonOf(m_pWindow->GetMeasResultView(), text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        ClickOn(button, 6);
        RunFor(100);
    }
    bool Lit(const MeasuringPanel& panel) { return CyanCaptionPixels(*m_pWindow, *panel.measure) >= kLitCaption; }
    bool Recorded(const MeasuringPanel& panel) const
    {
        return qobject_cast<UVaveCentreWidgetBase*>(panel.panel)->IsButtonActivated(panel.measure);
    }
    static bool PackageMeasuring() { return UVaveCentreWidgetBase::PackageMeasuring();
    }
    // A distance placed by hand from one picture pixel to another: listed
    // after the ones before, at its length.
    void MeasureDistance(const MeasuringPanel& panel, QPoint from, QPoint to)
    {
        const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
        const std::vector<double> before = Values(table, kMm);
        m_pHand->PlaceAt(m_pHand->ImagePoint(panel.image, from), HandMouse::Pace::Slow);
        m_pHand->PlaceAt(m_pHand->ImagePoint(panel.image, to), HandMouse::Pace::Slow);
        ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).size() == before.size() + 1; })) << TableText(table);
        const double expected = std::hypot(to.x() - from.x(), to.y() - from.y()) * kMmPerPixel;
        EXPECT_NEAR(Values(table, kMm).back(), expected, 0.01 * expected) << TableText(table);
    }
    void EndsOn(const MeasuringPanel& panel);
};

struct EndCase
{
    const char* name;
    // The measurement chosen before the hand acts.
    const char* item;
    // The picture pixels clicked before the end (the last click leaves the
    // keys with the image).
    std::vector<QPoint> placed;
    // The end: Escape on the image, or a press of the result view's button
    // of that text.
    const char* end;
    // Measuring goes on after it.
    bool measuring;
    // Finished values listed afterwards; when measuring has ended, no other
    // row is.
    size_t listed;
};

const char* const kEscape = "Escape";

void EscapeMeasuringTest::EndsOn(const MeasuringPanel& panel)
{
    const std::vector<EndCase> cases = {
        {"a distance being placed", "Distance", {{20, 30}}, kEscape, false, 0},
        {"an ellipse with its first axis", "Area Ellipse", {{20, 60}, {100, 60}}, kEscape, false, 0},
        {"the next distance, nothing of it placed", "Distance", {{20, 30}, {100, 30}}, kEscape, false, 1},
        {"a finished distance", "Distance", {{20, 30}, {100, 30}}, nullptr, true, 1},
        {"Clear over a distance being placed", "Distance", {{20, 30}}, "Clear", true, 0},
    };
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
        ASSERT_NO_FATAL_FAILURE(PressViewButton(c.item));
        EXPECT_TRUE(Lit(panel));
        for (const QPoint& pixel : c.placed)
            m_pHand->PlaceAt(m_pHand->ImagePoint(panel.image, pixel), HandMouse::Pace::Slow);
        RunFor(100);
        if (c.end == kEscape)
        {
            // The ruler being placed (or the next one, started at the end
            // of the last) is listed without its value.
            ASSERT_TRUE(RunUntil([&] { return table.rowCount() > int(c.listed); })) << TableText(table);
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Escape));
        }
        else if (c.end != nullptr)
        {
            ASSERT_NO_FATAL_FAILURE(PressViewButton(c.end));
        }
        RunFor(100);
        EXPECT_EQ(Values(table, kMm).size() + Values(table, kMm2).size(), c.listed) << TableText(table);
        UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
        if (!c.measuring)
        {
            // The ruler being placed is dropped with its row, and the
            // button, the view and the image follow the package off.
            EXPECT_EQ(table.rowCount(), int(c.listed)) << TableText(table);
            EXPECT_FALSE(PackageMeasuring());
            ASSERT_TRUE(RunUntil([&] { return !Recorded(panel); }));
            EXPECT_FALSE(Lit(panel));
            EXPECT_FALSE(view->isVisible());
            EXPECT_FALSE(panel.image->GetScreenView()->isActive());
            EXPECT_TRUE(panel.regionType->m_bActivated);
            // One press measures again at once.
            ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
            ASSERT_NO_FATAL_FAILURE(PressViewButton("Distance"));
        }
        EXPECT_TRUE(PackageMeasuring());
        EXPECT_TRUE(Recorded(panel));
        EXPECT_TRUE(Lit(panel));
        ASSERT_NO_FATAL_FAILURE(MeasureDistance(panel, {30, 80}, {110, 90}));
        ASSERT_NO_FATAL_FAILURE(PressViewButton("Clear"));
        ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).empty(); })) << TableText(table);
        ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
        EXPECT_FALSE(Lit(panel));
    }
}

TEST_F(EscapeMeasuringTest, EscapeEndsMeasuringWithItsButtonAndTheOtherEndsKeepBothOn)
{
    ASSERT_NO_FATAL_FAILURE(StartActive());
    ASSERT_NO_FATAL_FAILURE(OnBothPanels([this](const MeasuringPanel& panel) { EndsOn(panel); }));
}
} // namespace
