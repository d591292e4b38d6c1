// Measuring on loops whose pixels are not square, in the program's window
// on a private X server, as a new user's definitions (the factory database)
// and the programs' layout file have it: the window at the sizes users give
// it, on both panels, with the hand's pace and plain clicks of HandMouse.
// On the measured image (the first region, at the picture's corner) lines
// across, down and slanting and ellipses at its left, middle and right are
// each listed within 1 % of the clicked geometry measured with both of the
// loop's deltas: Physical Delta X along a row, Physical Delta Y down a
// column. The ruler takes the pixels clicked and the image view shows it
// there. A loop whose Delta Y is missing or zero lists no distance.

#include "MeasuringProgram.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace vave_measuring_test;

// A loop's pixel size in centimetres, as its regions' deltas give it, and
// the window size it is measured at.
struct PixelCase
{
    const char* name;
    double deltaX;
    double deltaY;
    QSize window;
};

// One measurement as clicked: a line from its first point to its second,
// or an ellipse whose first axis runs from the first point to the second
// and whose third point lies on its second axis.
struct Shape
{
    std::string name;
    bool ellipse;
    std::vector<QPoint> points;
};

// The measured image is 140 x 116 pixels: three columns of shapes, each
// shape inside its column, from the image's left edge to its right. Each
// column has its own ellipse: first axis across, slanting (3 : 4, so that
// the second axis ends on whole pixels) and down.
std::vector<Shape> ShapesAcrossTheImage()
{
    std::vector<Shape> shapes;
    const struct
    {
        std::string place;
        int x;
        std::vector<QPoint> ellipse;
    } columns[] = {{"left", 8, {{8, 88}, {44, 88}, {26, 102}}},
                   {"middle", 52, {{57, 68}, {75, 92}, {54, 89}}},
                   {"right", 96, {{114, 70}, {114, 110}, {128, 90}}}};
    for (const auto& column : columns)
    {
        const int x = column.x;
        shapes.push_back({column.place + " across", false, {{x, 14}, {x + 34, 14}}});
        shapes.push_back({column.place + " down", false, {{x + 4, 22}, {x + 4, 62}}});
        shapes.push_back({column.place + " slanting", false, {{x + 10, 28}, {x + 34, 60}}});
        shapes.push_back({column.place + " ellipse", true, column.ellipse});
    }
    return shapes;
}

// The program over the fixture's loop of two images side by side, both
// regions with the deltas a test gives, and the factory definitions.
class PixelLoopTest : public MeasuringProgramTest
{
protected:
    // Physical Delta X and Y as the loop writes them.
    virtual std::pair<std::string, std::string> Deltas() const = 0;
    LoopLayout Loop() const override
    {
        const auto [deltaX, deltaY] = Deltas();
        return TwoImages(deltaX, deltaY);
    }
    void WriteDefinitions() override { UseFactoryDefinitions(); }

    // The shape placed as a hand places it, once its item's button is
    // clicked.
    void Place(UImageViewWithZufScreen* image, const Shape& shape);
    void ClearAll();
};

class PixelSizeMeasurementTest : public PixelLoopTest, public ::testing::WithParamInterface<PixelCase>
{
protected:
    std::pair<std::string, std::string> Deltas() const override
    {
        return {std::to_string(GetParam().deltaX), std::to_string(GetParam().deltaY)};
    }
    // Measurement on, each shape measured, listed and shown, then cleared;
    // measurement off.
    void MeasureShapes(const MeasuringPanel& panel);
    void MeasureOne(UImageViewWithZufScreen* image, const Shape& shape);
};

// Image pixels along a shape as clicked: a segment from end to end, the
// outline of an ellipse.
std::vector<QPointF> Along(const Shape& shape)
{
    const QPointF a = shape.points[0], b = shape.points[1];
    if (!shape.ellipse)
        return Segment(a, b);
    const QPointF centre = (a + b) / 2, u = (b - a) / 2;
    const double length = std::hypot(u.x(), u.y());
    const QPointF normal(-u.y() / length, u.x() / length);
    const QPointF w = QPointF(shape.points[2]) - centre;
    return Outline(centre, u, normal * std::fabs(w.x() * normal.x() + w.y() * normal.y()));
}

// What the table must list for the shape, in mm or mm², worked out from
// the clicked pixels and both deltas: a line's length with each step in
// its axis's delta; an ellipse's area as pi times its half axes in pixels
// (the second the third point's distance from the first axis) times the
// area of one pixel.
double Expected(const Shape& shape, const PixelCase& c)
{
    const double mmX = c.deltaX * 10.0, mmY = c.deltaY * 10.0;
    const QPointF a = shape.points[0], b = shape.points[1];
    if (!shape.ellipse)
        return std::hypot((b.x() - a.x()) * mmX, (b.y() - a.y()) * mmY);
    const QPointF u = (b - a) / 2;
    const double half = std::hypot(u.x(), u.y());
    const QPointF w = QPointF(shape.points[2]) - (a + b) / 2;
    const double other = std::fabs(w.x() * -u.y() + w.y() * u.x()) / half;
    return kPi * half * other * mmX * mmY;
}

void PixelLoopTest::Place(UImageViewWithZufScreen* image, const Shape& shape)
{
    QPushButton* item = ButtonOf(m_pWindow->GetMeasResultView(), shape.ellipse ? "Area Ellipse" : "Distance");
    ASSERT_NE(item, nullptr);
    ClickOn(item, 6);
    RunFor(150);
    const auto at = [&](QPoint pixel) { return m_pHand->ImagePoint(image, pixel); };
    if (shape.ellipse)
    {
        m_pHand->PlaceAt(at(shape.points[0]), HandMouse::Pace::Slow);
        m_pHand->PlaceAt(at(shape.points[1]), HandMouse::Pace::Drag);
        m_pHand->PlaceAt(at(shape.points[2]), HandMouse::Pace::Slow);
    }
    else
    {
        m_pHand->PlaceAt(at(shape.points[0]), HandMouse::Pace::Jump);
        m_pHand->PlaceAt(at(shape.points[1]), HandMouse::Pace::Slow);
    }
}

void PixelLoopTest::ClearAll()
{
    QPushButton* clear = ButtonOf(m_pWindow->GetMeasResultView(), "Clear");
    ASSERT_NE(clear, nullptr);
    ClickOn(clear, 6);
    ASSERT_TRUE(RunUntil([] { return FinishedRulerPoints().empty(); }));
}

void PixelSizeMeasurementTest::MeasureOne(UImageViewWithZufScreen* image, const Shape& shape)
{
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    const QString unit = shape.ellipse ? kMm2 : kMm;
    const QImage before = image->grab().toImage();
    ASSERT_NO_FATAL_FAILURE(Place(image, shape));
    ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == 1 && !Values(table, unit).empty(); })) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText(shape.points));
    const std::vector<double> listed = Values(table, unit);
    ASSERT_EQ(listed.size(), 1U) << TableText(table);
    const double expected = Expected(shape, GetParam());
    EXPECT_NEAR(listed[0], expected, 0.01 * expected) << TableText(table);

    // Shown where clicked, away from the marks at the clicked points.
    RunFor(100);
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    const std::vector<QPointF> clicks(shape.points.begin(), shape.points.end());
    int changed = 0, sampled = 0;
    for (const QPointF& p : Along(shape))
    {
        if (Distance(p, clicks) < 6)
            continue;
        const QPoint g = image->mapFromScene(p + QPointF(0.5, 0.5));
        ++sampled;
        changed += PixelsDiffer(before.pixel(g), after.pixel(g)) ? 1 : 0;
    }
    ASSERT_GT(sampled, 15);
    EXPECT_GE(changed, sampled / 4) << changed << " of " << sampled;

    ASSERT_NO_FATAL_FAILURE(ClearAll());
    ASSERT_TRUE(RunUntil([&] { return Values(table, unit).empty(); })) << TableText(table);
}

void PixelSizeMeasurementTest::MeasureShapes(const MeasuringPanel& panel)
{
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    for (const Shape& shape : ShapesAcrossTheImage())
    {
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(MeasureOne(panel.image, shape));
    }
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

TEST_P(PixelSizeMeasurementTest, LinesAndEllipsesAreListedInBothDeltas)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().window));
    ASSERT_NO_FATAL_FAILURE(OnBothPanels([this](const MeasuringPanel& panel) { MeasureShapes(panel); }));
}

INSTANTIATE_TEST_SUITE_P(
    Loops, PixelSizeMeasurementTest,
    ::testing::Values(PixelCase{"Tall025x040Small", 0.025, 0.040, QSize(1280, 800)},
                      PixelCase{"Tall025x040FullScreen", 0.025, 0.040, QSize(1920, 1080)},
                      PixelCase{"Wide030x018Small", 0.030, 0.018, QSize(1280, 800)},
                      PixelCase{"Wide030x018FullScreen", 0.030, 0.018, QSize(1920, 1080)}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

// A loop whose Delta Y (or Delta X) is missing (read as 0), zero or not a
// number has no length to list: the ruler is drawn, the table lists no
// distance and no area.
struct BrokenDelta
{
    const char* name;
    const char* deltaX;
    const char* deltaY;
};
class BrokenDeltaMeasurementTest : public PixelLoopTest, public ::testing::WithParamInterface<BrokenDelta>
{
protected:
    std::pair<std::string, std::string> Deltas() const override { return {GetParam().deltaX, GetParam().deltaY}; }
};

TEST_P(BrokenDeltaMeasurementTest, NoLengthIsListed)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(QSize(1280, 800)));
    const MeasuringPanel basic = Basic(*m_pWindow);
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(basic));
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    for (const Shape& shape : ShapesAcrossTheImage())
    {
        if (shape.name != "middle down" && shape.name != "middle slanting" && shape.name != "middle ellipse")
            continue;
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(Place(basic.image, shape));
        ASSERT_TRUE(RunUntil([&] { return FinishedRulerPoints() == PointsText(shape.points); }))
            << FinishedRulerPoints();
        RunFor(200);
        EXPECT_TRUE(Values(table, kMm).empty()) << TableText(table);
        EXPECT_TRUE(Values(table, kMm2).empty()) << TableText(table);
        ASSERT_NO_FATAL_FAILURE(ClearAll());
    }
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(basic));
}

INSTANTIATE_TEST_SUITE_P(Loops, BrokenDeltaMeasurementTest,
                         ::testing::Values(BrokenDelta{"DeltaYZero", "0.025", "0"},
                                           BrokenDelta{"DeltaYNotANumber", "0.025", "nan"},
                                           BrokenDelta{"DeltaXZero", "0", "0.04"}),
                         [](const ::testing::TestParamInfo<BrokenDelta>& info) { return info.param.name; });
} // namespace
