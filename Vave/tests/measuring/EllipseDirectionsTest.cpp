// One ellipse measured in the eight directions of the pixel grid, in the
// program's window on a private X server, on both panels: its first axis
// clicked falling and rising, shallow and steep, left to right and right to
// left, then the end of half its second axis on one side or the other, as
// a hand places them (HandMouse). Its half axes are 15 and 10 pixels along
// 3-4-5 steps, so that the clicked ellipse ends on whole pixels, on a loop
// of 0.31 x 0.19 mm pixels: each direction lists pi times the two half axes
// times the area of a pixel, the same to the listed digit, and is shown
// along the clicked outline.

#include "EllipseClickDirections.h"
#include "MeasuringProgram.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace vave_measuring_test;

constexpr double kDeltaX = 0.031, kDeltaY = 0.019; // cm

class EllipseDirectionsTest : public MeasuringProgramTest
{
protected:
    LoopLayout Loop() const override { return TwoImages(std::to_string(kDeltaX), std::to_string(kDeltaY)); }
};

TEST_F(EllipseDirectionsTest, OneEllipseListsItsClickedAreaInEveryDirectionOnBothPanels)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(QSize(1280, 800)));
    const QPoint centre(70, 60);
    // pi a b in pixels, times a pixel's area in mm².
    const double expected = kPi * 15.0 * 10.0 * (kDeltaX * 10.0) * (kDeltaY * 10.0);
    const QString listed = QString::number(expected, 'f', 2) + kMm2;
    ASSERT_NO_FATAL_FAILURE(OnBothPanels([&](const MeasuringPanel& panel) {
        ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
        UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
        const QAbstractItemModel& table = *view->GetModel();
        const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(panel.image, pixel); };
        // The ellipse about a centre on the measured image.
        for (const ellipse_clicks::Direction& d : ellipse_clicks::kDirections)
        {
            SCOPED_TRACE(d.name);
            const auto [from, to, side, second] = ellipse_clicks::ClicksAbout(centre, d);
            const QImage before = panel.image->grab().toImage();
            QPushButton* item = ButtonOf(view, "Area Ellipse");
            ASSERT_NE(item, nullptr);
            ClickOn(item, 6);
            RunFor(150);
            m_pHand->PlaceAt(at(from), HandMouse::Pace::Slow);
            m_pHand->PlaceAt(at(to), HandMouse::Pace::Drag);
            m_pHand->PlaceAt(at(side), HandMouse::Pace::Slow);
            ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == 1 && !Values(table, kMm2).empty(); }))
                << TableText(table);
            EXPECT_EQ(FinishedRulerPoints(), PointsText({from, to, side}));
            // Its row, the row of the next ellipse to be placed below it.
            ASSERT_EQ(Values(table, kMm2).size(), 1U) << TableText(table);
            EXPECT_EQ(table.data(table.index(0, 2)).toString().toStdString(), listed.toStdString()) << TableText(table);

            // Shown along the clicked outline, away from the marks at the
            // clicked points.
            RunFor(100);
            const QImage after = panel.image->grab().toImage();
            ASSERT_EQ(after.size(), before.size());
            const std::vector<QPointF> clicks{QPointF(from), QPointF(to), QPointF(side)};
            int changed = 0, sampled = 0;
            for (const QPointF& p : Outline(QPointF(centre), QPointF(d.half), QPointF(second)))
            {
                if (Distance(p, clicks) < 6)
                    continue;
                const QPoint g = panel.image->mapFromScene(p + QPointF(0.5, 0.5));
                ++sampled;
                changed += PixelsDiffer(before.pixel(g), after.pixel(g)) ? 1 : 0;
            }
            ASSERT_GT(sampled, 60);
            EXPECT_GE(changed, sampled / 4) << changed << " of " << sampled;

            QPushButton* clear = ButtonOf(view, "Clear");
            ASSERT_NE(clear, nullptr);
            ClickOn(clear, 6);
            ASSERT_TRUE(RunUntil([&] { return FinishedRulerPoints().empty() && Values(table, kMm2).empty(); }))
                << TableText(table);
        }
        ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
    }));
}
} // namespace
