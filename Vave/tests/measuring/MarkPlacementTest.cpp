// Marks land on the pixel a click maps to, in the program's window at the
// sizes users give it (1920 x 1080, 1280 x 800, 1366 x 768), on both
// panels. The loop carries marks of known place: white lines one pixel
// wide down every even column and across every even row of both images,
// on pixels 0.31 mm wide and 0.19 mm tall. Which image pixel each screen
// pixel shows is read from the painted marks alone (from the image's edge,
// white runs and others alternate, one image pixel each); then
// - every screen pixel over the image is a click on the pixel it shows;
// - a hand aims at the corners of the screen blocks that show two crosses
//   of marks, at a hand's pace and with a click that does not move, and the
//   ruler takes those crosses;
// - the ruler drawn over the image shows, in every screen pixel near it,
//   what the framework drew on the image pixel painted there, so its end
//   marks and its line cover the screen pixels of their pixels;
// - a distance across (80 pixels, 24.80 mm) and one down (80 pixels,
//   15.20 mm) are listed within 0.1 %.

#include "MeasuringProgram.h"

#include "UBufferDevice.h"
#include "UVelmoraCursorOutputDevice.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace vave_measuring_test;

// The loop's pixel size (cm) and the measured image's size once packed.
constexpr double kMarksDeltaX = 0.031;
constexpr double kMarksDeltaY = 0.019;
constexpr int kMarkedW = 140;
constexpr int kMarkedH = 116;
// Both images side by side.
constexpr int kPictureColumns = 2 * kMarkedW;
constexpr QRgb kMarkWhite = qRgb(255, 255, 255);

// The screen pixels (first, last) that show one image pixel along a line.
using Span = std::pair<int, int>;

// Along one screen row (or column) of a grab, from the first mark on: the
// spans of the image pixels in order, a white run for every even pixel and
// another run for every odd one, up to `count` of them but for an odd last
// one (which nothing ends but what lies beyond the image).
std::vector<Span> SpansAlong(const QImage& grab, bool alongRow, int line, int count)
{
    const int length = alongRow ? grab.width() : grab.height();
    const auto white = [&](int i) { return (alongRow ? grab.pixel(i, line) : grab.pixel(line, i)) == kMarkWhite; };
    std::vector<Span> spans;
    int i = 0;
    while (i < length && !white(i))
        ++i;
    while (i < length && static_cast<int>(spans.size()) < count)
    {
        const bool run = white(i);
        int last = i;
        while (last + 1 < length && white(last + 1) == run)
            ++last;
        spans.emplace_back(i, last);
        i = last + 1;
    }
    if (spans.size() % 2 == 0 && !spans.empty())
        spans.pop_back();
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

struct MarkWindow
{
    const char* name;
    QSize size;
};

class MarkPlacementTest : public MeasuringProgramTest, public ::testing::WithParamInterface<MarkWindow>
{
protected:
    LoopLayout Loop() const override { return TwoImages(std::to_string(kMarksDeltaX), std::to_string(kMarksDeltaY)); }
    std::vector<std::string> LoopDrawing() const override
    {
        std::string columns, rows;
        for (int c = 0; c < kMarkedW; c += 2)
            columns += std::to_string(c) + ",";
        for (int r = 0; r < kMarkedH; r += 2)
            rows += std::to_string(r) + ",";
        return {"--mark-columns", columns, "--mark-rows", rows};
    }

    // Reads the screen spans of the image's columns and rows from the
    // painted marks, and checks that every screen pixel over the images
    // shows the marks as they lie and is a click on the pixel it shows.
    void ReadTheMarks(const MeasuringPanel& panel);
    // A distance from cross `from` to cross `to`, aimed at the screen
    // blocks that show them; its value and its drawing.
    void MeasureBetween(const MeasuringPanel& panel, QPoint from, QPoint to, double expected);
    void MeasureMarks(const MeasuringPanel& panel);

    // The window point over a screen pixel of the image's viewport.
    QPoint AtScreen(const UImageViewWithZufScreen* image, QPoint port) const
    {
        return image->viewport()->mapTo(m_pWindow.get(), port);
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
    ASSERT_EQ(m_Columns.size(), std::size_t(kPictureColumns - 1)) << "screen row " << row;
    ASSERT_EQ(m_Rows.size(), std::size_t(kMarkedH - 1)) << "screen column " << column;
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
    EXPECT_GT(clicks, kPictureColumns * kMarkedH);
    EXPECT_EQ(wrong, 0) << first;
}

void MarkPlacementTest::MeasureBetween(const MeasuringPanel& panel, QPoint from, QPoint to, double expected)
{
    UImageViewWithZufScreen* image = panel.image;
    UViewForZufScreen* screen = image->GetScreenView();
    const QAbstractItemModel& table = *m_pWindow->GetMeasResultView()->GetModel();
    // The hand aims at the first screen pixel of the block showing the
    // first cross, moving there at its pace, and at the last one of the
    // block showing the second, with a click that does not move.
    const QPoint start(m_Columns[std::size_t(from.x())].first, m_Rows[std::size_t(from.y())].first);
    const QPoint end(m_Columns[std::size_t(to.x())].second, m_Rows[std::size_t(to.y())].second);
    m_pHand->PlaceAt(AtScreen(image, start), HandMouse::Pace::Slow);
    m_pHand->JumpTo(AtScreen(image, end));
    m_pHand->Click();
    ASSERT_TRUE(RunUntil([&] { return !Values(table, kMm).empty(); })) << TableText(table);
    EXPECT_EQ(FinishedRulerPoints(), PointsText({from, to}));
    const std::vector<double> listed = Values(table, kMm);
    ASSERT_EQ(listed.size(), 1U) << TableText(table);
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

    QPushButton* clear = ButtonOf(m_pWindow->GetMeasResultView(), "Clear");
    ASSERT_NE(clear, nullptr);
    ClickOn(clear, 6);
    ASSERT_TRUE(RunUntil([&] { return FinishedRulerPoints().empty() && Values(table, kMm).empty(); }));
}

void MarkPlacementTest::MeasureMarks(const MeasuringPanel& panel)
{
    ASSERT_NO_FATAL_FAILURE(MeasuringStart(panel));
    ASSERT_NO_FATAL_FAILURE(ReadTheMarks(panel));
    {
        SCOPED_TRACE("across");
        ASSERT_NO_FATAL_FAILURE(MeasureBetween(panel, {20, 60}, {100, 60}, 80 * kMarksDeltaX * 10));
    }
    {
        SCOPED_TRACE("down");
        ASSERT_NO_FATAL_FAILURE(MeasureBetween(panel, {120, 100}, {120, 20}, 80 * kMarksDeltaY * 10));
    }
    ASSERT_NO_FATAL_FAILURE(MeasuringEnd(panel));
}

TEST_P(MarkPlacementTest, AMarkLandsOnThePixelTheClickMapsTo)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(GetParam().size));
    ASSERT_NO_FATAL_FAILURE(OnBothPanels([this](const MeasuringPanel& panel) { MeasureMarks(panel); }));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MarkPlacementTest,
                         ::testing::Values(MarkWindow{"FullScreen", QSize(1920, 1080)},
                                           MarkWindow{"Small", QSize(1280, 800)},
                                           MarkWindow{"Laptop", QSize(1366, 768)}),
                         [](const ::testing::TestParamInfo<MarkWindow>& info) { return info.param.name; });
} // namespace
