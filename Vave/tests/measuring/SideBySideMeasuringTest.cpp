// Measuring on the contrast image where a scanner puts it: right of the
// tissue image after a gap, the two of unequal widths (the program's
// picture holds them cut to one width side by side, so the contrast image
// starts in the middle of the picture), in the window as the program
// builds it over the factory definitions and layout, on both panels, at
// the sizes users give it; the mouse driven as a hand drives it. Every
// value listed is the geometry of the pixels clicked (the image pixel
// under the pointer, also where the picture is shown smaller than its
// size); the pointer passing over the tissue image, and measurements begun
// or ended there, leave every earlier ruler drawn (the pixels the image
// view shows); a point beyond the image a ruler measures on is kept at its
// edge and the value listed is the length of the line drawn; the basic
// panel's rulers are drawn on the advanced panel.

#include "MeasuringProgram.h"

#include "ULayoutInfoFile.h"
#include "UVaveImageLayout.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace vave_measuring_test;

// The loops: the tissue image first, the contrast image 8 pixels right of
// it, one of the two wider than the other; a small one shown above its
// size and one of a scanner's size shown below it (in a window of 1280 x
// 800 on both panels).
struct SideBySideLoop
{
    const char* name;
    int rows;
    int columns;
    const char* tissue;
    const char* contrast;
};
const SideBySideLoop kSideBySideLoops[] = {
    {"Small", 120, 300, "2,2,152,118", "160,2,290,118"},
    {"ScannerSized", 600, 800, "12,60,392,560", "400,60,790,560"},
};

class SideBySideMeasuringTest : public MeasuringProgramTest
{
protected:
    virtual const SideBySideLoop& Layout() const { return kSideBySideLoops[0]; }
    LoopLayout Loop() const override
    {
        const std::string d = "," + std::to_string(kPhysicalDelta) + "," + std::to_string(kPhysicalDelta);
        const SideBySideLoop& loop = Layout();
        return {loop.rows, loop.columns, {loop.tissue + d, loop.contrast + d}};
    }
    // The shipped definitions and layout, as a new user has them.
    void WriteDefinitions() override { UseFactoryDefinitions(); }
    // The two images in the picture: the contrast image right of the
    // tissue image, not at the picture's left edge.
    void FindImages()
    {
        const UVaveImageLayout layout(*Exam());
        ASSERT_EQ(layout.Count(), 2u);
        ASSERT_EQ(layout.TissueImage(), 0u);
        ASSERT_EQ(layout.ContrastImage(), 1u);
        m_Tissue = layout.Image(layout.TissueImage()).toRect();
        m_Contrast = layout.Image(layout.ContrastImage()).toRect();
        ASSERT_GE(m_Contrast.left(), m_Tissue.right());
        ASSERT_GT(m_Contrast.left(), 0);
    }
    // The picture pixel at fractions of an image's width and height.
    static QPoint In(const QRect& image, double fx, double fy)
    {
        return QPoint(image.left() + int(std::lround(fx * (image.width() - 1))),
                      image.top() + int(std::lround(fy * (image.height() - 1))));
    }
    // The picture pixel under the middle of a window pixel.
    QPoint PixelUnder(const UImageViewWithZufScreen* image, QPoint windowPoint) const
    {
        const QPoint port = image->viewport()->mapFrom(m_pWindow.get(), windowPoint);
        const QPointF at = image->viewportTransform().inverted().map(QPointF(port) + QPointF(0.5, 0.5));
        return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
    }
    // Places a point as a hand does, aiming at a picture pixel; answers
    // the pixel pressed on, which a picture shown below its size may have
    // a neighbour of the one aimed at.
    QPoint Place(const UImageViewWithZufScreen* image, QPoint pixel, HandMouse::Pace pace)
    {
        const QPoint at = m_pHand->ImagePoint(image, pixel);
        m_pHand->PlaceAt(at, pace);
        return PixelUnder(image, at);
    }
    // The points of the ruler finished last.
    static std::string LastFinishedRuler()
    {
        std::istringstream lines(FinishedRulerPoints());
        std::string line, last;
        while (std::getline(lines, line))
            last = line + "\n";
        return last;
    }

    QRect m_Tissue;
    QRect m_Contrast;
};

// How many of a shape's pixels the image view paints so that a grabbed
// pixel within one widget pixel of it holds.
int AlongShape(const UImageViewWithZufScreen* image, const std::vector<QPointF>& shape,
               const std::function<bool(QPoint)>& holds)
{
    int found = 0;
    for (const QPointF& p : shape)
    {
        const QPoint g = image->mapFromScene(p + QPointF(0.5, 0.5));
        bool hit = false;
        for (int dy = -1; dy <= 1 && !hit; ++dy)
            for (int dx = -1; dx <= 1 && !hit; ++dx)
                hit = holds(g + QPoint(dx, dy));
        found += hit ? 1 : 0;
    }
    return found;
}

// Those that show the framework's drawing: the pixel differs from the same
// pixel grabbed before anything was drawn.
int ChangedAlong(const UImageViewWithZufScreen* image, const QImage& before, const QImage& after,
                 const std::vector<QPointF>& shape)
{
    return AlongShape(image, shape, [&](QPoint q) {
        return after.rect().contains(q) && before.rect().contains(q) && PixelsDiffer(before.pixel(q), after.pixel(q));
    });
}

// Those shown in a finished ruler's colour (the layout's): no picture of
// these loops has such a pixel.
int InRulerColourAlong(const UImageViewWithZufScreen* image, const QImage& shown, const std::vector<QPointF>& shape)
{
    const QRgb ruler = QRgb(ULayoutInfoFile::GetInstance()->GetKeyValue("RULER_INACTIVE_COLOR")) & 0xFFFFFFu;
    return AlongShape(image, shape, [&](QPoint q) {
        if (!shown.rect().contains(q))
            return false;
        const QRgb p = shown.pixel(q);
        return std::abs(qRed(p) - qRed(ruler)) <= 40 && std::abs(qGreen(p) - qGreen(ruler)) <= 40 &&
               std::abs(qBlue(p) - qBlue(ruler)) <= 40;
    });
}

double Length(QPoint a, QPoint b)
{
    return std::hypot(double(b.x() - a.x()), double(b.y() - a.y()));
}

// --- every value is the geometry clicked ------------------------------------------------

struct SideBySideWindowCase
{
    const char* name;
    QSize size;
    size_t loop;
};
class SideBySideGeometryTest : public SideBySideMeasuringTest,
                               public ::testing::WithParamInterface<SideBySideWindowCase>
{
protected:
    const SideBySideLoop& Layout() const override { return kSideBySideLoops[GetParam().loop]; }
    void MeasureShapesOn(const MeasuringPanel& panel);
};

// A line or an ellipse aimed at, in fractions of the contrast image.
struct SideBySideShape
{
    const char* name;
    double ax, ay, bx, by;
    // An ellipse's third point: the centre moved this far (in fractions of
    // the image's height) along the first axis's normal; 0 for a line.
    double halfAxis;
};
const SideBySideShape kSideBySideLines[] = {
    {"horizontal, left", 0.03, 0.3, 0.5, 0.3, 0},   {"horizontal, middle", 0.25, 0.3, 0.75, 0.3, 0},
    {"horizontal, right", 0.5, 0.3, 0.97, 0.3, 0},  {"vertical, left", 0.05, 0.15, 0.05, 0.85, 0},
    {"vertical, middle", 0.5, 0.15, 0.5, 0.85, 0},  {"vertical, right", 0.95, 0.15, 0.95, 0.85, 0},
    {"diagonal, left", 0.03, 0.1, 0.45, 0.9, 0},    {"diagonal, middle", 0.3, 0.9, 0.7, 0.1, 0},
    {"diagonal, right", 0.55, 0.1, 0.97, 0.9, 0},
};
const SideBySideShape kSideBySideEllipses[] = {
    {"ellipse, left", 0.03, 0.5, 0.4, 0.5, 0.2},
    {"ellipse, middle", 0.35, 0.35, 0.65, 0.65, 0.12},
    {"ellipse, right", 0.6, 0.5, 0.97, 0.5, -0.2},
};

void SideBySideGeometryTest::MeasureShapesOn(const MeasuringPanel& panel)
{
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    UImageViewWithZufScreen* image = panel.image;
    const QImage before = image->grab().toImage();
    const HandMouse::Pace paces[] = {HandMouse::Pace::Jump, HandMouse::Pace::Slow, HandMouse::Pace::Drag};
    std::vector<std::vector<QPointF>> drawn;
    size_t n = 0;

    for (const SideBySideShape& line : kSideBySideLines)
    {
        SCOPED_TRACE(line.name);
        const std::size_t finished = FinishedRulers();
        const QPoint a = Place(image, In(m_Contrast, line.ax, line.ay), paces[n % 3]);
        const QPoint b = Place(image, In(m_Contrast, line.bx, line.by), paces[(n + 1) % 3]);
        ++n;
        ASSERT_TRUE(m_Contrast.contains(a) && m_Contrast.contains(b)) << "aimed inside the contrast image";
        ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == finished + 1 && Values(table, kMm).size() == n; }))
            << TableText(table);
        EXPECT_EQ(LastFinishedRuler(), PointsText({a, b}));
        const double expected = Length(a, b) * kMmPerPixel;
        EXPECT_NEAR(Values(table, kMm).back(), expected, 0.01 * expected) << TableText(table);
        drawn.push_back(Segment(a, b));
    }

    QTest::mouseClick(ButtonOf(view, "Area Ellipse"), Qt::LeftButton);
    RunFor(200);
    size_t ellipses = 0;
    for (const SideBySideShape& ellipse : kSideBySideEllipses)
    {
        SCOPED_TRACE(ellipse.name);
        const std::size_t finished = FinishedRulers();
        const QPoint a = Place(image, In(m_Contrast, ellipse.ax, ellipse.ay), paces[n % 3]);
        const QPoint b = Place(image, In(m_Contrast, ellipse.bx, ellipse.by), paces[(n + 1) % 3]);
        // The third point on the normal of the first axis through its middle.
        const QPointF axis = QPointF(b - a) / Length(a, b);
        const QPointF middle = QPointF(a + b) / 2.0;
        const double half = ellipse.halfAxis * m_Contrast.height();
        const QPointF aim = middle + QPointF(-axis.y(), axis.x()) * half;
        const QPoint w = Place(image, QPoint(int(std::lround(aim.x())), int(std::lround(aim.y()))), paces[(n + 2) % 3]);
        ++n;
        ++ellipses;
        ASSERT_TRUE(m_Contrast.contains(a) && m_Contrast.contains(b) && m_Contrast.contains(w));
        ASSERT_TRUE(
            RunUntil([&] { return FinishedRulers() == finished + 1 && Values(table, kMm2).size() == ellipses; }))
            << TableText(table);
        EXPECT_EQ(LastFinishedRuler(), PointsText({a, b, w}));
        // Half the second axis: the distance of the third point from the
        // line of the first.
        const double ax = b.x() - a.x(), ay = b.y() - a.y(), px = w.x() - a.x(), py = w.y() - a.y();
        const double halfB = std::fabs(ax * py - ay * px) / Length(a, b);
        const double area = kPi * (Length(a, b) / 2 * kMmPerPixel) * (halfB * kMmPerPixel);
        EXPECT_NEAR(Values(table, kMm2).back(), area, 0.01 * area) << TableText(table);
        drawn.push_back(Outline(middle, axis * (Length(a, b) / 2), QPointF(-axis.y(), axis.x()) * halfB));
    }

    // Each is drawn where it was clicked.
    RunFor(100);
    const QImage after = image->grab().toImage();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_GE(ChangedAlong(image, before, after, drawn[i]), int(drawn[i].size()) / 4) << "shape " << i;

    QTest::mouseClick(ButtonOf(view, "Clear"), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([&] { return Values(table, kMm).empty() && Values(table, kMm2).empty(); }))
        << TableText(table);
    QTest::mouseClick(ButtonOf(view, "Distance"), Qt::LeftButton);
    RunFor(100);
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

// Horizontal, vertical and diagonal lines and ellipses at the left, in the
// middle and at the right of the contrast image, on the basic and the
// advanced panel: each listed within 1 % of the geometry of the pixels
// clicked, with the ruler's points those pixels, and drawn there.
TEST_P(SideBySideGeometryTest, LinesAndEllipsesAcrossTheContrastImageListTheirGeometry)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().size));
    ASSERT_NO_FATAL_FAILURE(FindImages());
    ASSERT_NO_FATAL_FAILURE(OnBothPanels([this](const MeasuringPanel& panel) { MeasureShapesOn(panel); }));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SideBySideGeometryTest,
    ::testing::Values(SideBySideWindowCase{"SmallLoopIn1280x800", QSize(1280, 800), 0},
                      SideBySideWindowCase{"SmallLoopIn1920x1080", QSize(1920, 1080), 0},
                      SideBySideWindowCase{"ScannerSizedLoopIn1280x800", QSize(1280, 800), 1}),
    [](const ::testing::TestParamInfo<SideBySideWindowCase>& info) { return info.param.name; });

// --- rulers stay drawn wherever the pointer goes ----------------------------------------

class SideBySidePointerTest : public SideBySideMeasuringTest, public ::testing::WithParamInterface<QSize>
{
protected:
    // Every shape drawn in the finished rulers' colour on the panel's
    // image view, as it is painted now, with the pointer resting away
    // from them: a dashed line shows its colour on some two fifths of its
    // pixels, one not drawn on none.
    // Unless `stay`, the pointer first comes to rest over the image.
    void ExpectDrawn(const MeasuringPanel& panel, const std::vector<std::vector<QPointF>>& shapes, const char* when,
                     bool stay = false)
    {
        if (!stay)
            m_pHand->MoveTo(m_pHand->ImagePoint(panel.image, In(m_Contrast, 0.4, 0.95)), 6);
        RunFor(100);
        const QImage shown = panel.image->grab().toImage();
        for (size_t i = 0; i < shapes.size(); ++i)
        {
            EXPECT_GE(InRulerColourAlong(panel.image, shown, shapes[i]), int(shapes[i].size()) / 5)
                << when << ": distance " << i + 1 << " is not drawn";
        }
    }
};

// After distances on the contrast image: the pointer passing over the
// tissue image and back; a distance begun on the tissue image and ended on
// the contrast image, and one the other way, each kept at the edge of the
// image it began on and listed as long as the line drawn; a diagonal whose
// pointer comes in over the tissue image. Every earlier ruler stays drawn
// through all of it, on the basic panel and then on the advanced one.
TEST_P(SideBySidePointerTest, RulersStayDrawnWhereverThePointerGoesAndListTheLinesDrawn)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam()));
    ASSERT_NO_FATAL_FAILURE(FindImages());
    const MeasuringPanel basic = Basic(*m_pWindow);
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(basic));
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    UImageViewWithZufScreen* image = basic.image;
    std::vector<std::vector<QPointF>> shapes;
    const auto measure = [&](QPoint from, QPoint to, QPoint drawnTo) {
        const size_t n = Values(table, kMm).size();
        const std::size_t finished = FinishedRulers();
        const QPoint a = Place(image, from, HandMouse::Pace::Slow);
        Place(image, to, HandMouse::Pace::Slow);
        ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == finished + 1 && Values(table, kMm).size() == n + 1; }))
            << TableText(table);
        EXPECT_EQ(LastFinishedRuler(), PointsText({a, drawnTo}));
        const double drawnLength = Length(a, drawnTo) * kMmPerPixel;
        EXPECT_NEAR(Values(table, kMm).back(), drawnLength, 0.01 * drawnLength) << TableText(table);
        shapes.push_back(Segment(a, drawnTo));
    };

    const QPoint d1a = In(m_Contrast, 0.1, 0.2), d1b = In(m_Contrast, 0.6, 0.2);
    ASSERT_NO_FATAL_FAILURE(measure(d1a, d1b, d1b));
    const QPoint d2a = In(m_Contrast, 0.85, 0.15), d2b = In(m_Contrast, 0.85, 0.75);
    ASSERT_NO_FATAL_FAILURE(measure(d2a, d2b, d2b));
    ExpectDrawn(basic, shapes, "on the contrast image");

    // No button: across the tissue image and back.
    m_pHand->MoveTo(m_pHand->ImagePoint(image, In(m_Tissue, 0.5, 0.5)), 20);
    m_pHand->MoveTo(m_pHand->ImagePoint(image, In(m_Tissue, 0.1, 0.9)), 20);
    m_pHand->MoveTo(m_pHand->ImagePoint(image, In(m_Contrast, 0.5, 0.5)), 20);
    ExpectDrawn(basic, shapes, "after the pointer passed over the tissue image");

    // Begun on the tissue image, ended on the contrast image: the end is
    // kept at the tissue image's right edge, on the row clicked.
    const QPoint d3a = In(m_Tissue, 0.3, 0.4), d3b = In(m_Contrast, 0.5, 0.6);
    ASSERT_NO_FATAL_FAILURE(measure(d3a, d3b, QPoint(m_Tissue.right(), d3b.y())));
    ExpectDrawn(basic, shapes, "after a distance from the tissue image");
    // Begun on the contrast image, ended on the tissue image: kept at the
    // contrast image's left edge.
    const QPoint d4a = In(m_Contrast, 0.6, 0.45), d4b = In(m_Tissue, 0.6, 0.3);
    ASSERT_NO_FATAL_FAILURE(measure(d4a, d4b, QPoint(m_Contrast.left(), d4b.y())));
    ExpectDrawn(basic, shapes, "after a distance ended on the tissue image");

    // A diagonal whose pointer comes in over the tissue image.
    m_pHand->JumpTo(m_pHand->ImagePoint(image, In(m_Tissue, 0.5, 0.8)));
    const QPoint d5a = In(m_Contrast, 0.2, 0.8), d5b = In(m_Contrast, 0.7, 0.35);
    ASSERT_NO_FATAL_FAILURE(measure(d5a, d5b, d5b));
    ExpectDrawn(basic, shapes, "after a diagonal come in over the tissue image");
    ASSERT_EQ(Values(table, kMm).size(), 5u) << TableText(table);
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(basic));

    // The basic panel's rulers on the advanced panel, before and after the
    // pointer passes over its tissue image.
    ASSERT_NO_FATAL_FAILURE(GoAdvanced());
    const MeasuringPanel advanced = Advanced(*m_pWindow);
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(advanced));
    EXPECT_EQ(Values(*view->GetModel(), kMm).size(), 5u) << TableText(*view->GetModel());
    // At once, before the framework draws anything new.
    ExpectDrawn(advanced, shapes, "on the advanced panel", true);
    m_pHand->MoveTo(m_pHand->ImagePoint(advanced.image, In(m_Tissue, 0.5, 0.5)), 20);
    ExpectDrawn(advanced, shapes, "after the pointer passed over the advanced panel's tissue image");

    // Clear takes them all.
    QPushButton* clear = ButtonOf(view, "Clear");
    ASSERT_NE(clear, nullptr);
    ClickOn(clear);
    ASSERT_TRUE(RunUntil([&] { return Values(*view->GetModel(), kMm).empty(); }));
    RunFor(100);
    const QImage cleared = advanced.image->grab().toImage();
    for (size_t i = 0; i < shapes.size(); ++i)
        EXPECT_LE(InRulerColourAlong(advanced.image, cleared, shapes[i]), 2) << "distance " << i + 1;
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(advanced));
}

INSTANTIATE_TEST_SUITE_P(Windows, SideBySidePointerTest, ::testing::Values(QSize(1280, 800), QSize(1920, 1080)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
} // namespace
