// Marks land on the pixel a click maps to, in the program's window at the
// sizes users give it (1920 x 1080, 1366 x 768, 1280 x 800), reached by
// starting the program at that size and by resizing the window to it after
// the panel was shown and measuring began (as a user un-maximises it on a
// laptop, or maximises it again), on both panels (the advanced one reached
// as a user reaches it: a global region drawn and calculated by hand on the
// basic one). The loop carries marks of known place: white lines one pixel
// wide down every even column and across every even row of both images, on
// pixels 0.25 mm square, so that dots 80 pixels apart lie 20 mm apart.
// Which image pixel each screen pixel shows is read from the painted marks
// alone (from the image's edge, white runs and others alternate, one image
// pixel each); then
// - every screen pixel over the image is a click on the pixel it shows;
// - the pointer moved at a hand's pace over the middle of every column's
//   and every row's screen pixels puts the framework cursor on that column
//   and row;
// - a hand clicks at the middles (or opposite corners) of the screen blocks
//   that show two crosses of marks 80 pixels apart, in the eight directions
//   (20 mm across and down, 28.28 mm diagonally), moving there at its pace
//   or clicking with no move, and the ruler takes those crosses and lists
//   its length within 0.1 %; the ruler drawn over the image shows, in every
//   screen pixel near it, what the framework drew on the image pixel
//   painted there;
// - an ellipse clicked at crosses in the eight directions (half axes 60
//   and 40 pixels) takes them and lists its area within 0.2 %.

#include "EllipseClickDirections.h"
#include "MeasuringProgram.h"

#include "UBufferDevice.h"
#include "UVelmoraCursorOutputDevice.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace vave_measuring_test;

// The loop's pixel size (cm) and the measured image's size once packed:
// an even width, so that the marks alternate across the two images too,
// and an odd height, which ends in a mark.
constexpr double kMarksDelta = 0.025;
constexpr double kMarksMm = kMarksDelta * 10;
constexpr int kMarkedW = 210;
constexpr int kMarkedH = 233;
// Both images side by side.
constexpr int kPictureColumns = 2 * kMarkedW;
constexpr QRgb kMarkWhite = qRgb(255, 255, 255);

// The screen pixels (first, last) that show one image pixel along a line.
using Span = std::pair<int, int>;

// How many image pixels along a line the marks tell: all but an odd last
// one (which nothing ends but what lies beyond the image).
constexpr int Told(int count)
{
    return count % 2 == 0 ? count - 1 : count;
}

// Along one screen row (or column) of a grab, from the first mark on: the
// spans of the image pixels in order, a white run for every even pixel and
// another run for every odd one, as many as the marks tell of `count`.
std::vector<Span> SpansAlong(const QImage& grab, bool alongRow, int line, int count)
{
    const int length = alongRow ? grab.width() : grab.height();
    const auto white = [&](int i) { return (alongRow ? grab.pixel(i, line) : grab.pixel(line, i)) == kMarkWhite; };
    std::vector<Span> spans;
    int i = 0;
    while (i < length && !white(i))
        ++i;
    while (i < length && static_cast<int>(spans.size()) < Told(count))
    {
        const bool run = white(i);
        int last = i;
        while (last + 1 < length && white(last + 1) == run)
            ++last;
        spans.emplace_back(i, last);
        i = last + 1;
    }
    return spans;
}

// The image pixel each screen pixel of the spans shows (-1 elsewhere).
std::vector<int> PixelOfScreen(const std::vector<Span>& spans, int length)
{
    std::vector<int> pixel(static_cast<std::size_t>(length), -1);
    for (std::size_t k = 0; k < spans.size(); ++k)
        for (int s = spans[k].first; s <= spans[k].second; ++s)
            pixel[static_cast<std::size_t>(s)] = static_cast<int>(k);
    return pixel;
}

// How a case's window came to its size.
enum class Reached
{
    Started,
    Resized
};
enum class Panel
{
    Basic,
    Advanced
};

// One case: the window's size, how it got there (started at it, or started
// at `from` and resized to it once the panel measures) and the panel.
struct MarkWindow
{
    const char* name;
    QSize size;
    Reached reached;
    QSize from;
    Panel panel;
};

void PrintTo(const MarkWindow& w, std::ostream* out)
{
    *out << w.name;
}

const QSize kFullScreen(1920, 1080);
const QSize kSmall(1280, 800);
const QSize kLaptop(1366, 768);

const MarkWindow kMarkWindows[] = {
    {"FullScreenBasic", kFullScreen, Reached::Started, {}, Panel::Basic},
    {"FullScreenAdvanced", kFullScreen, Reached::Started, {}, Panel::Advanced},
    {"SmallBasic", kSmall, Reached::Started, {}, Panel::Basic},
    {"SmallAdvanced", kSmall, Reached::Started, {}, Panel::Advanced},
    {"LaptopBasic", kLaptop, Reached::Started, {}, Panel::Basic},
    {"LaptopAdvanced", kLaptop, Reached::Started, {}, Panel::Advanced},
    {"SmallBasicResizedFromFullScreen", kSmall, Reached::Resized, kFullScreen, Panel::Basic},
    {"SmallAdvancedResizedFromFullScreen", kSmall, Reached::Resized, kFullScreen, Panel::Advanced},
    {"LaptopBasicResizedFromFullScreen", kLaptop, Reached::Resized, kFullScreen, Panel::Basic},
    {"LaptopAdvancedResizedFromFullScreen", kLaptop, Reached::Resized, kFullScreen, Panel::Advanced},
    {"FullScreenBasicResizedFromSmall", kFullScreen, Reached::Resized, kSmall, Panel::Basic},
    {"FullScreenAdvancedResizedFromSmall", kFullScreen, Reached::Resized, kSmall, Panel::Advanced},
};

// The eight directions of a line between two crosses 80 pixels apart: half
// of it from the middle.
struct LineDirection
{
    const char* name;
    QPoint half;
};
const LineDirection kLineDirections[] = {
    {"across, left to right", {40, 0}},  {"across, right to left", {-40, 0}},
    {"down", {0, 40}},                   {"up", {0, -40}},
    {"falling right", {40, 40}},         {"rising left", {-40, -40}},
    {"falling left", {-40, 40}},         {"rising right", {40, -40}},
};
// The middle of the lines and the centre of the ellipses (a cross).
constexpr QPoint kMiddle(104, 120);
constexpr int kEllipseScale = 4;

class MarkPlacementTest : public MeasuringProgramTest, public ::testing::WithParamInterface<MarkWindow>
{
protected:
    LoopLayout Loop() const override
    {
        const std::string d = "," + std::to_string(kMarksDelta) + "," + std::to_string(kMarksDelta);
        const std::string right = std::to_string(4 + kMarkedW);
        return {kMarkedH + 4,
                2 * kMarkedW + 6,
                {"2,2," + std::to_string(2 + kMarkedW) + "," + std::to_string(2 + kMarkedH) + d,
                 right + ",2," + std::to_string(4 + 2 * kMarkedW) + "," + std::to_string(2 + kMarkedH) + d}};
    }
    std::vector<std::string> LoopDrawing() const override
    {
        std::string columns, rows;
        for (int c = 0; c < kMarkedW; c += 2)
            columns += std::to_string(c) + ",";
        for (int r = 0; r < kMarkedH; r += 2)
            rows += std::to_string(r) + ",";
        return {"--mark-columns", columns, "--mark-rows", rows};
    }

    // The case's window and panel, measuring: started at its size, or at
    // the other one and resized once the panel measures, the layout then
    // settled.
    void MeasuringInTheCasesWindow(MeasuringPanel& panel);
    // Reads the screen spans of the image's columns and rows from the
    // painted marks, and checks that every screen pixel over the images
    // shows the marks as they lie and is a click on the pixel it shows.
    void ReadTheMarks(const MeasuringPanel& panel);
    // The pointer over the middle of each column's and each row's screen
    // pixels: the framework cursor stands on that column and row.
    void SweepTheCursor(const MeasuringPanel& panel);
    // A distance between two crosses, aimed at the middles of the screen
    // blocks that show them (or at the first corner of the first one's and
    // the last corner of the second one's); its points, its value and its
    // drawing.
    void MeasureBetween(const MeasuringPanel& panel, QPoint from, QPoint to, HandMouse::Pace firstPace, bool corners);
    // The ellipse of a direction about the middle cross; its points and
    // its area.
    void MeasureEllipse(const MeasuringPanel& panel, const ellipse_clicks::Direction& d);
    void ClearAll();

    // The window point over a screen pixel of the image's viewport.
    QPoint AtScreen(const UImageViewWithZufScreen* image, QPoint port) const
    {
        return image->viewport()->mapTo(m_pWindow.get(), port);
    }
    // Where a hand aims in the screen block that shows an image pixel.
    enum class Aim
    {
        Middle,
        FirstCorner, // its top left screen pixel
        LastCorner   // its bottom right one
    };
    // The window point over the screen block that shows an image pixel, as
    // the painted marks tell.
    QPoint AtShown(const UImageViewWithZufScreen* image, QPoint pixel, Aim aim = Aim::Middle) const
    {
        const Span& column = m_Columns[std::size_t(pixel.x())];
        const Span& row = m_Rows[std::size_t(pixel.y())];
        switch (aim)
        {
        case Aim::FirstCorner: return AtScreen(image, {column.first, row.first});
        case Aim::LastCorner: return AtScreen(image, {column.second, row.second});
        case Aim::Middle: break;
        }
        return AtScreen(image, {(column.first + column.second) / 2, (row.first + row.second) / 2});
    }

    std::vector<Span> m_Columns;
    std::vector<Span> m_Rows;
    std::vector<int> m_ColumnOf;
    std::vector<int> m_RowOf;
};

// The corner of the advanced panel's images that the global region's
// outline covers (image pixels), left out of the pixel checks.
bool UnderTheGlobalOutline(int column, int row)
{
    return row < 40 && column % kMarkedW < 42;
}

void MarkPlacementTest::MeasuringInTheCasesWindow(MeasuringPanel& panel)
{
    const MarkWindow& w = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram(w.reached == Reached::Started ? w.size : w.from));
    if (w.panel == Panel::Advanced)
    {
        // The global region drawn by hand in the corner of the basic
        // panel's image and calculated with its button: the advanced panel
        // comes with the region's views over its image.
        const UImageViewWithZufScreen* basic = Basic(*m_pWindow).image;
        m_pHand->MoveTo(m_pHand->ImagePoint(basic, QPoint(3, 3)), 8);
        m_pHand->Press();
        m_pHand->MoveTo(m_pHand->ImagePoint(basic, QPoint(36, 34)), 10);
        m_pHand->Release();
        ClickOn(m_pWindow->GetBasicWidget()->GetCalcButton());
        ASSERT_TRUE(RunUntil([&] {
            vave_analysis_test::AwaitCalculations(Exam());
            Tick();
            return m_pWindow->GetCentreName() == "Advanced" && QApplication::activeModalWidget() == nullptr;
        }));
        ASSERT_FALSE(m_pWindow->GetAdvancedWidget()->GetPlayerView()->m_pImageView->GetSubViews().empty());
    }
    panel = w.panel == Panel::Basic ? Basic(*m_pWindow) : Advanced(*m_pWindow);
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    if (w.reached == Reached::Resized)
    {
        const QSize before = panel.image->viewport()->size();
        m_pWindow->resize(w.size);
        // Settled: the window at its size, its layouts run, the image view
        // laid out anew.
        ASSERT_TRUE(RunUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return m_pWindow->size() == w.size && panel.image->viewport()->size() != before;
        }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(m_pWindow->size(), w.size);
}

void MarkPlacementTest::ReadTheMarks(const MeasuringPanel& panel)
{
    UImageViewWithZufScreen* image = panel.image;
    UViewForZufScreen* screen = image->GetScreenView();
    ASSERT_NE(screen, nullptr);
    const QImage shown = image->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The lines read: a screen row over an odd image row below the
    // outline, a screen column over an odd image column right of it
    // (chosen by the view's transform; what they show is read).
    const QTransform t = image->viewportTransform();
    const int row = int(t.map(QPointF(0, 71.5)).y());
    const int column = int(t.map(QPointF(131.5, 0)).x());
    m_Columns = SpansAlong(shown, true, row, kPictureColumns);
    m_Rows = SpansAlong(shown, false, column, kMarkedH);
    ASSERT_EQ(m_Columns.size(), std::size_t(Told(kPictureColumns))) << "screen row " << row;
    ASSERT_EQ(m_Rows.size(), std::size_t(Told(kMarkedH))) << "screen column " << column;
    m_ColumnOf = PixelOfScreen(m_Columns, shown.width());
    m_RowOf = PixelOfScreen(m_Rows, shown.height());
    ASSERT_EQ(m_ColumnOf[std::size_t(column)], 131);
    ASSERT_EQ(m_RowOf[std::size_t(row)], 71);

    int wrong = 0, clicks = 0;
    std::string first;
    for (int y = m_Rows.front().first; y <= m_Rows.back().second; ++y)
        for (int x = m_Columns.front().first; x <= m_Columns.back().second; ++x)
        {
            const int c = m_ColumnOf[std::size_t(x)], r = m_RowOf[std::size_t(y)];
            if (UnderTheGlobalOutline(c, r))
                continue;
            const bool mark = c % 2 == 0 || r % 2 == 0;
            const QPoint landed = screen->FramePixelAt(screen->mapFrom(image, image->viewport()->mapTo(image, {x, y})));
            ++clicks;
            if ((shown.pixel(x, y) == kMarkWhite) != mark || landed != QPoint(c, r))
            {
                if (wrong++ == 0)
                    first = "screen " + std::to_string(x) + "," + std::to_string(y) + " shows " + std::to_string(c) +
                            "," + std::to_string(r) + (mark ? " (a mark)" : "") + ", a click lands on " +
                            std::to_string(landed.x()) + "," + std::to_string(landed.y());
            }
        }
    EXPECT_GT(clicks, (kPictureColumns - 1) * kMarkedH);
    EXPECT_EQ(wrong, 0) << first;
}

void MarkPlacementTest::SweepTheCursor(const MeasuringPanel& panel)
{
    // Along the middle row, every column of the measured image; down the
    // middle column, every row. The framework takes each move in its own
    // loop, which may lag the hand's pace by a move in a slow build: what
    // counts is where the cursor comes to rest.
    const auto Reaches = [](QPointF pixel) { return RunUntil([&] { return FrameworkCursor() == pixel; }, 1000); };
    m_pHand->MoveTo(AtShown(panel.image, {0, kMiddle.y()}), 8);
    std::string wrong;
    for (int c = 0; c < kMarkedW && wrong.empty(); ++c)
    {
        m_pHand->MoveTo(AtShown(panel.image, {c, kMiddle.y()}), 1);
        if (!Reaches(QPointF(c, kMiddle.y())))
            wrong = "column " + std::to_string(c) + ": the cursor on " + std::to_string(int(FrameworkCursor().x())) +
                    "," + std::to_string(int(FrameworkCursor().y()));
    }
    m_pHand->MoveTo(AtShown(panel.image, {kMiddle.x(), 0}), 8);
    for (int r = 0; r < Told(kMarkedH) && wrong.empty(); ++r)
    {
        m_pHand->MoveTo(AtShown(panel.image, {kMiddle.x(), r}), 1);
        if (!Reaches(QPointF(kMiddle.x(), r)))
            wrong = "row " + std::to_string(r) + ": the cursor on " + std::to_string(int(FrameworkCursor().x())) + "," +
                    std::to_string(int(FrameworkCursor().y()));
    }
    EXPECT_EQ(wrong, "");
}

void MarkPlacementTest::ClearAll()
{
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    QPushButton* clear = ButtonOf(m_pWindow->GetMeasResultView(), "Clear");
    ASSERT_NE(clear, nullptr);
    ClickOn(clear, 6);
    ASSERT_TRUE(RunUntil([&] { return FinishedRulerPoints().empty() && table.rowCount() == 0; })) << TableText(table);
}

void MarkPlacementTest::MeasureBetween(const MeasuringPanel& panel, QPoint from, QPoint to, HandMouse::Pace firstPace,
                                       bool corners)
{
    UImageViewWithZufScreen* image = panel.image;
    UViewForZufScreen* screen = image->GetScreenView();
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    // The hand aims in the block showing the first cross, and in the one
    // showing the second with a click that does not move.
    m_pHand->PlaceAt(AtShown(image, from, corners ? Aim::FirstCorner : Aim::Middle), firstPace);
    m_pHand->JumpTo(AtShown(image, to, corners ? Aim::LastCorner : Aim::Middle));
    m_pHand->Click();
    ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == 1 && !Values(table, kMm).empty(); })) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText({from, to}));
    const std::vector<double> listed = Values(table, kMm);
    ASSERT_EQ(listed.size(), 1U) << TableText(table);
    const double expected = std::hypot(to.x() - from.x(), to.y() - from.y()) * kMarksMm;
    EXPECT_NEAR(listed[0], expected, 0.001 * expected) << TableText(table);

    // Every screen pixel near the ruler shows what the framework drew on
    // the image pixel painted there (its cursor over its frame).
    RunFor(100);
    QImage drawn(screen->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    screen->viewport()->render(&drawn);
    const UBufferDevice* cursor = UVelmoraCursorOutputDevice::m_pOutputDev;
    ASSERT_NE(cursor, nullptr);
    const QRect near = QRect(from, to).normalized().adjusted(-6, -6, 6, 6) & QRect(0, 0, kMarkedW, kMarkedH);
    int wrong = 0, ruler = 0;
    std::string first;
    for (int y = m_Rows.front().first; y <= m_Rows.back().second; ++y)
        for (int x = m_Columns.front().first; x <= m_Columns.back().second; ++x)
        {
            const QPoint pixel(m_ColumnOf[std::size_t(x)], m_RowOf[std::size_t(y)]);
            if (!near.contains(pixel))
                continue;
            const std::uint32_t dot = cursor->GetPixel(pixel.x(), pixel.y());
            // (A cursor pixel that lets the frame through is blended.)
            if (dot != 0 && qAlpha(dot) != 255)
                continue;
            const QRgb expectedPixel = dot != 0 ? QRgb(dot) : FrameworkPixel(pixel);
            const QRgb got = drawn.pixel(x, y);
            ruler += qAlpha(expectedPixel) == 255 ? 1 : 0;
            const bool same = qAlpha(got) == qAlpha(expectedPixel) && (qAlpha(got) != 255 || got == expectedPixel);
            if (!same && wrong++ == 0)
                first = "screen " + std::to_string(x) + "," + std::to_string(y) + " over " +
                        std::to_string(pixel.x()) + "," + std::to_string(pixel.y()) + " shows " +
                        QString::number(got, 16).toStdString() + " for " +
                        QString::number(expectedPixel, 16).toStdString();
        }
    EXPECT_GT(ruler, 80);
    EXPECT_EQ(wrong, 0) << first;
    ASSERT_NO_FATAL_FAILURE(ClearAll());
}

void MarkPlacementTest::MeasureEllipse(const MeasuringPanel& panel, const ellipse_clicks::Direction& d)
{
    UVaveMeasResultView* view = m_pWindow->GetMeasResultView();
    const QAbstractItemModel& table = *view->GetModel();
    // The direction's steps, kEllipseScale times as long.
    const ellipse_clicks::Direction scaled{d.name, d.half * kEllipseScale, d.otherSide};
    const auto [from, to, side, second] = ellipse_clicks::ClicksAbout(kMiddle, scaled);
    QPushButton* item = ButtonOf(view, "Area Ellipse");
    ASSERT_NE(item, nullptr);
    ClickOn(item, 6);
    RunFor(150);
    m_pHand->PlaceAt(AtShown(panel.image, from), HandMouse::Pace::Slow);
    m_pHand->PlaceAt(AtShown(panel.image, to), HandMouse::Pace::Jump);
    m_pHand->PlaceAt(AtShown(panel.image, side), HandMouse::Pace::Slow);
    ASSERT_TRUE(RunUntil([&] { return FinishedRulers() == 1 && !Values(table, kMm2).empty(); })) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText({from, to, side}));
    const std::vector<double> listed = Values(table, kMm2);
    ASSERT_EQ(listed.size(), 1U) << TableText(table);
    const double a = 15.0 * kEllipseScale, b = 10.0 * kEllipseScale;
    const double expected = kPi * a * b * kMarksMm * kMarksMm;
    EXPECT_NEAR(listed[0], expected, 0.002 * expected) << TableText(table);
    ASSERT_NO_FATAL_FAILURE(ClearAll());
    QPushButton* distance = ButtonOf(view, "Distance");
    ASSERT_NE(distance, nullptr);
    ClickOn(distance, 6);
    RunFor(150);
}

TEST_P(MarkPlacementTest, AClickLandsOnThePixelUnderItInEveryDirection)
{
    MeasuringPanel panel{};
    ASSERT_NO_FATAL_FAILURE(MeasuringInTheCasesWindow(panel));
    ASSERT_NO_FATAL_FAILURE(ReadTheMarks(panel));
    ASSERT_NO_FATAL_FAILURE(SweepTheCursor(panel));
    int k = 0;
    for (const LineDirection& d : kLineDirections)
    {
        SCOPED_TRACE(d.name);
        // The hand's paces and aims alternate.
        ASSERT_NO_FATAL_FAILURE(MeasureBetween(panel, kMiddle - d.half, kMiddle + d.half,
                                               k % 2 == 0 ? HandMouse::Pace::Slow : HandMouse::Pace::Jump,
                                               k % 4 < 2));
        ++k;
    }
    for (const ellipse_clicks::Direction& d : ellipse_clicks::kDirections)
    {
        SCOPED_TRACE(std::string("ellipse ") + d.name);
        ASSERT_NO_FATAL_FAILURE(MeasureEllipse(panel, d));
    }
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

INSTANTIATE_TEST_SUITE_P(Windows, MarkPlacementTest, ::testing::ValuesIn(kMarkWindows),
                         [](const ::testing::TestParamInfo<MarkWindow>& info) { return info.param.name; });
} // namespace
