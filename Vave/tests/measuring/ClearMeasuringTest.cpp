// "Clear" in the program's window, on both panels, after each state a hand
// leaves a measurement in: a finished distance (the next one then waits
// for its first point), an ellipse whose first axis is placed, a finished
// ellipse. The hand goes from its last click on the image to Clear, at once
// (a click that does not move) or at its pace. Afterwards the result list
// paints no row, the framework's frame over the image holds and paints
// nothing (no mark where the hand last clicked), and the chosen
// measurement is measured again at once, listed alone with its value.

#include "MeasuringProgram.h"

#include "UMeasResultView.h"

#include <QAbstractItemModel>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace vave_measuring_test;

struct ClearCase
{
    const char* name;
    const char* item;
    // The picture pixels clicked before Clear.
    std::vector<QPoint> placed;
    // Whether the hand jumps to Clear (no move over the image after its
    // last click) or moves there at its pace.
    bool jump;
};

const ClearCase kClearCases[] = {
    {"a finished distance, the hand jumping to Clear", "Distance", {{30, 40}, {110, 40}}, true},
    {"a finished distance, the hand moving to Clear", "Distance", {{30, 40}, {110, 40}}, false},
    {"an ellipse's first axis, the hand jumping to Clear", "Area Ellipse", {{30, 60}, {110, 60}}, true},
    {"a finished ellipse, the hand jumping to Clear", "Area Ellipse", {{30, 60}, {110, 60}, {70, 80}}, true},
    {"a finished ellipse, the hand moving to Clear", "Area Ellipse", {{30, 60}, {110, 60}, {70, 80}}, false},
};

// The painted pixels of the result list's rows: more than one colour is a
// row drawn there.
int PaintedRowColours(const UMeasResultView& table)
{
    const QImage shown = table.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            colours.insert(shown.pixel(x, y));
    return static_cast<int>(colours.size());
}

// The pixels the framework's frame layer paints over the image (its cursor
// layer left out): none transparent is something drawn.
int PaintedFramePixels(UViewForZufScreen& screen)
{
    QGraphicsPixmapItem* cursor = screen.GetCursorItem();
    cursor->setVisible(false);
    QImage shown(screen.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    screen.viewport()->render(&shown);
    cursor->setVisible(true);
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            drawn += qAlpha(shown.pixel(x, y)) != 0 ? 1 : 0;
    return drawn;
}

class ClearMeasuringTest : public MeasuringProgramTest
{
protected:
    void ClearsOn(const MeasuringPanel& panel);
};

void ClearMeasuringTest::ClearsOn(const MeasuringPanel& panel)
{
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(panel.image, pixel); };
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    const int emptyList = PaintedRowColours(*view->GetTable());
    ASSERT_EQ(emptyList, 1);
    for (const ClearCase& c : kClearCases)
    {
        SCOPED_TRACE(c.name);
        QPushButton* item = ButtonOf(view, c.item);
        ASSERT_NE(item, nullptr);
        ClickOn(item, 6);
        RunFor(150);
        for (const QPoint& pixel : c.placed)
            m_pHand->PlaceAt(at(pixel), HandMouse::Pace::Slow);
        // Something is listed and drawn before Clear.
        ASSERT_TRUE(RunUntil([&] { return table.rowCount() > 0; })) << TableText(table);
        ASSERT_GT(PaintedFramePixels(*panel.image->GetScreenView()), 0);

        QPushButton* clear = ButtonOf(view, "Clear");
        ASSERT_NE(clear, nullptr);
        const QPoint onClear = clear->mapTo(m_pWindow.get(), clear->rect().center());
        if (c.jump)
            m_pHand->JumpTo(onClear);
        else
            m_pHand->MoveTo(onClear, 12);
        m_pHand->Click();
        RunFor(300);
        EXPECT_EQ(table.rowCount(), 0) << TableText(table);
        EXPECT_EQ(PaintedRowColours(*view->GetTable()), emptyList) << TableText(table);
        EXPECT_EQ(FinishedRulerPoints(), "");
        EXPECT_EQ(PaintedFramePixels(*panel.image->GetScreenView()), 0) << "where the hand last clicked, "
                                                                          << c.placed.back().x() << ","
                                                                          << c.placed.back().y();
        EXPECT_EQ(view->GetFuncPanel()->GetButtonGroup()->checkedButton(), item);

        // The chosen measurement is measured again at once, where the hand
        // places it.
        if (std::string(c.item) == "Distance")
        {
            m_pHand->PlaceAt(at({20, 90}), HandMouse::Pace::Slow);
            m_pHand->PlaceAt(at({100, 90}), HandMouse::Pace::Slow);
            ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == 1 && !Values(table, kMm).empty(); }))
                << TableText(table);
            EXPECT_EQ(FinishedRulerPoints(), PointsText({{20, 90}, {100, 90}}));
            ASSERT_EQ(Values(table, kMm).size(), 1U) << TableText(table);
            EXPECT_NEAR(Values(table, kMm)[0], 80 * kMmPerPixel, 1e-6) << TableText(table);
        }
        else
        {
            m_pHand->PlaceAt(at({40, 90}), HandMouse::Pace::Slow);
            m_pHand->PlaceAt(at({100, 90}), HandMouse::Pace::Drag);
            m_pHand->PlaceAt(at({70, 100}), HandMouse::Pace::Slow);
            ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == 1 && !Values(table, kMm2).empty(); }))
                << TableText(table);
            EXPECT_EQ(FinishedRulerPoints(), PointsText({{40, 90}, {100, 90}, {70, 100}}));
            ASSERT_EQ(Values(table, kMm2).size(), 1U) << TableText(table);
            const double area = kPi * 30 * 10 * kMmPerPixel * kMmPerPixel;
            EXPECT_NEAR(Values(table, kMm2)[0], area, 0.005 + 1e-9) << TableText(table);
        }
        ClickOn(clear, 6);
        ASSERT_TRUE(RunUntil([&] { return table.rowCount() == 0; })) << TableText(table);
    }
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

TEST_F(ClearMeasuringTest, ClearLeavesNoRowAndNoMarkAndTheChosenMeasurementGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(QSize(1920, 1080)));
    ASSERT_NO_FATAL_FAILURE(OnBothPanels([this](const MeasuringPanel& panel) { ClearsOn(panel); }));
}
} // namespace
