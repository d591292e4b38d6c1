#pragma once

// What the window tests of traced regions share: shapes as a hand goes round
// them, the pointer led over a picture of the window at a hand's pace with
// the pixel the picture shows under it noted at each event, the outline
// read back from what the picture paints, by the picture's own mapping, and
// numpy's and Shapely's reading of an outline kept.
//
// A picture shows images of `kTracedImageWidth` pixels side by side; `side`
// 0 is the left one, 1 the one beside it. Image points are the image's own
// pixels: pixel (x, y) covers the unit square from its corner (x, y), its
// middle lies at (x + 0.5, y + 0.5).

#include "HandMouse.h"
#include "NumpyPeer.h"
#include "UPoint.h"

#include <QApplication>
#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace traced_outline
{
// The width of each image of the pictures the traces are drawn on.
constexpr double kTracedImageWidth = 210.0;

struct WindowSize
{
    const char* name;
    QSize size;
};

// A shape as the hand goes round it, in the image's pixels: its corners, or
// a circle's points, in the order the hand passes them.
struct Shape
{
    std::string name;
    std::vector<QPointF> points;
    // The middle the outline is read from, and how far it may lie from it.
    QPointF middle;
    double reach = 0.0;
    // Whether the outline's farthest points in x and y lie on straight
    // sides or smooth arcs: at a sharp corner (where the program closed a
    // small circle) the pen's bevel pulls the middle read along the rays
    // inward by more than half a pixel, and the picture painted again
    // stands for the box there.
    bool smoothExtremes = true;
};

// A square of `side` pixels from the middle of pixel (10, 20), its corners
// clockwise or anticlockwise on the screen, released at the last corner.
inline Shape Square(int side, bool clockwise)
{
    const double x0 = 10.5, y0 = 20.5, x1 = x0 + side, y1 = y0 + side;
    Shape shape{"a square of " + std::to_string(side) + (clockwise ? " clockwise" : " anticlockwise"),
                {},
                {(x0 + x1) / 2.0, (y0 + y1) / 2.0},
                side * 0.75 + 8.0,
                true};
    shape.points = clockwise ? std::vector<QPointF>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}
                             : std::vector<QPointF>{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    return shape;
}

// A circle of radius r about the middle of pixel (104, 104), begun at its
// right end and gone round the way asked, in steps of about 4 pixels and on
// for a quarter turn more: the program closes it where it comes back within
// 30 of its start (a chord of 97 degrees for a radius of 20).
inline Shape Circle(double r, bool clockwise)
{
    const QPointF c(104.5, 104.5);
    Shape shape{"a circle of radius " + std::to_string(int(r)) + (clockwise ? " clockwise" : " anticlockwise"),
                {},
                c,
                r + 8.0,
                r >= 50.0};
    const int steps = std::max(40, int(2.0 * M_PI * r / 4.0));
    for (int k = 0; k <= steps * 5 / 4; ++k)
    {
        const double t = (clockwise ? 1.0 : -1.0) * 2.0 * M_PI * k / steps;
        shape.points.emplace_back(c.x() + r * std::cos(t), c.y() + r * std::sin(t));
    }
    return shape;
}

// Squares of 160, 100 and 40 pixels and circles of radius 80, 50 and 20,
// each way round.
inline std::vector<Shape> ShapeTable()
{
    std::vector<Shape> shapes;
    for (const bool clockwise : {true, false})
    {
        for (const int side : {160, 100, 40})
            shapes.push_back(Square(side, clockwise));
        for (const double r : {80.0, 50.0, 20.0})
            shapes.push_back(Circle(r, clockwise));
    }
    return shapes;
}

// The points of a circle of radius 10 about the middle of pixel (104, 104),
// gone round once and a quarter: it never leaves the start zone of 30.
inline std::vector<QPointF> SmallCircle()
{
    std::vector<QPointF> circle;
    for (int k = 0; k <= 40; ++k)
        circle.emplace_back(104.5 + 10.0 * std::cos(2.0 * M_PI * k / 32), 104.5 + 10.0 * std::sin(2.0 * M_PI * k / 32));
    return circle;
}

// Traces that never get farther than 30 pixels from their start.
struct SmallTrace
{
    const char* name;
    std::vector<QPointF> points;
};
inline std::vector<SmallTrace> SmallTraceTable()
{
    return {
        {"a click", {{60.5, 60.5}}},
        {"a circle of radius 10 and a bit more", SmallCircle()},
        {"a stroke out 25 pixels and back", {{30.5, 150.5}, {55.5, 150.5}, {31.5, 151.5}}},
    };
}

// The middles of `steps` + 1 pixels from `from` on, `step` pixels apart
// along `way` (each of its coordinates -1, 0 or 1): a line of the pixel
// grid's eight directions.
inline std::vector<QPointF> GridLine(QPointF from, QPoint way, int steps, int step = 2)
{
    std::vector<QPointF> line;
    for (int k = 0; k <= steps; ++k)
        line.push_back(from + QPointF(way) * double(k * step));
    return line;
}

// Traces whose outline can enclose no pixel centre: every pixel the hand
// passes lies on one line of the pixel grid (TraceOnOneLine).
struct NoPixelTrace
{
    std::string name;
    std::vector<QPointF> points;
};
// Straight strokes from the middle of pixel (105, 105) in the eight
// directions, each of 50 pixels and of 35 or 90 (each let go farther than
// 30 from its start), two strokes that double back on themselves (one
// closed by coming back to its start, one let go beyond its start zone), a
// stroke along the image's first row and one pressed past its last row.
inline std::vector<NoPixelTrace> NoPixelTraceTable(double imageSide = kTracedImageWidth)
{
    const struct
    {
        const char* name;
        QPoint way;
    } ways[] = {{"right", {1, 0}}, {"down and right", {1, 1}}, {"down", {0, 1}},  {"down and left", {-1, 1}},
                {"left", {-1, 0}}, {"up and left", {-1, -1}},  {"up", {0, -1}},   {"up and right", {1, -1}}};
    const QPointF middle(105.5, 105.5);
    std::vector<NoPixelTrace> traces;
    for (std::size_t i = 0; i < std::size(ways); ++i)
        for (const int length : {50, i % 2 == 0 ? 35 : 90})
        {
            const bool diagonal = ways[i].way.x() != 0 && ways[i].way.y() != 0;
            const int steps = int(std::lround(length / (diagonal ? M_SQRT2 : 1.0) / 2.0));
            traces.push_back({"a stroke of " + std::to_string(length) + " pixels " + ways[i].name,
                              GridLine(middle, ways[i].way, steps)});
        }
    auto back = [](std::vector<QPointF> out, const std::vector<QPointF>& in) {
        out.insert(out.end(), in.begin() + 1, in.end());
        return out;
    };
    traces.push_back({"a stroke out 70 pixels and back to its start",
                      back(GridLine({40.5, 60.5}, {1, 0}, 35), GridLine({110.5, 60.5}, {-1, 0}, 35))});
    traces.push_back({"a stroke out 80 pixels and back 34, let go beyond its start zone",
                      back(GridLine({40.5, 40.5}, {1, 1}, 28), GridLine({96.5, 96.5}, {-1, -1}, 12))});
    traces.push_back({"a stroke along the first row", GridLine({20.5, 0.5}, {1, 0}, 70)});
    const double last = imageSide - 0.5;
    traces.push_back({"a stroke pressed past the last row",
                      back({{30.5, last}}, GridLine({30.5, last + 4.0}, {1, 0}, 70))});
    return traces;
}

// Whether the pixels shown under the pointer, kept on an image of `side`
// pixels as the program keeps them, lie on one straight line: then no
// outline through some of them, in any order, encloses a pixel centre.
inline bool TraceOnOneLine(const std::vector<QPointF>& shown, double side = kTracedImageWidth)
{
    std::vector<QPointF> kept;
    for (const QPointF& p : shown)
        kept.emplace_back(std::clamp(p.x(), 0.5, side - 0.5), std::clamp(p.y(), 0.5, side - 0.5));
    const auto far = std::max_element(kept.begin(), kept.end(), [&](const QPointF& a, const QPointF& b) {
        return QLineF(kept.front(), a).length() < QLineF(kept.front(), b).length();
    });
    const QPointF way = *far - kept.front();
    return std::all_of(kept.begin(), kept.end(), [&](const QPointF& p) {
        const QPointF d = p - kept.front();
        return way.x() * d.y() - way.y() * d.x() == 0.0;
    });
}

// Thin traces that do enclose pixel centres: a sliver a pixel wide, gone
// out along one row and back along the next, and a long flat triangle.
inline std::vector<SmallTrace> ThinTraceTable()
{
    return {
        {"a sliver a pixel wide", {{40.5, 80.5}, {120.5, 80.5}, {120.5, 81.5}, {40.5, 81.5}}},
        {"a flat triangle", {{30.5, 150.5}, {130.5, 150.5}, {30.5, 158.5}}},
    };
}

// The outline read from a painted picture: the middle of its pen along rays
// from the shape's middle, in image pixels.
struct ReadOutline
{
    double area = 0.0;
    QRectF box;
    bool whole = false;
};

// A picture of the window (a graphics view whose scene is the picture in
// pixels), as the window shows it.
class Picture
{
public:
    Picture(const QWidget* window, const QGraphicsView* view) : m_pWindow(window), m_pView(view) {}

    // The picture's own mapping from the pixels of the image on `side` to
    // the view's widget pixels.
    QTransform ImageToWidget(int side) const
    {
        const QPoint port = m_pView->viewport()->pos();
        return QTransform::fromTranslate(side * kTracedImageWidth, 0.0) * m_pView->viewportTransform() *
               QTransform::fromTranslate(port.x(), port.y());
    }
    // The window point over the middle of an image point on `side`, as the
    // picture shows it.
    QPoint OnImage(int side, QPointF point) const
    {
        return HandMouse::ImagePoint(m_pWindow, m_pView,
                                     point - QPointF(0.5, 0.5) + QPointF(side * kTracedImageWidth, 0.0));
    }
    // The middle of the image pixel the picture shows under the middle of
    // the window pixel `at`, as the image's coordinates on `side`.
    QPointF PixelShownAt(int side, QPoint at) const
    {
        const QPoint widget = m_pView->mapFrom(m_pWindow, at);
        const QPointF image = ImageToWidget(side).inverted().map(QPointF(widget) + QPointF(0.5, 0.5));
        return QPointF(std::floor(image.x()) + 0.5, std::floor(image.y()) + 0.5);
    }
    // What the view paints, with the views laid over it.
    QImage Painted() const
    {
        QApplication::processEvents();
        return const_cast<QGraphicsView*>(m_pView)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Of the pixels over the image on `side`, the share that differ in
    // `colour` between what is painted and `kept` painted through the
    // picture's own mapping with a pen of `pen` image pixels, against the
    // pixels of the latter.
    double PaintedDifference(const QImage& painted, int side, const QPolygonF& kept, const QColor& colour,
                             double pen) const
    {
        QImage expected(painted.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter painter(&expected);
            painter.setTransform(ImageToWidget(side));
            painter.setPen(QPen(colour, pen, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(kept, Qt::OddEvenFill);
        }
        const QRect image =
            ImageToWidget(side).mapRect(QRectF(0, 0, kTracedImageWidth, kTracedImageWidth)).toRect();
        int differ = 0, drawn = 0;
        for (int y = std::max(0, image.top()); y <= std::min(painted.height() - 1, image.bottom()); ++y)
            for (int x = std::max(0, image.left()); x <= std::min(painted.width() - 1, image.right()); ++x)
            {
                const bool want = Is(expected.pixel(x, y), colour);
                drawn += want ? 1 : 0;
                differ += want != Is(painted.pixel(x, y), colour) ? 1 : 0;
            }
        return drawn > 0 ? double(differ) / drawn : 1.0;
    }
    // Reads the outline of `colour` over the image on `side` about the
    // shape's middle: along 720 rays the stretch of pen each crosses, its
    // middle mapped back to image pixels by the picture's own mapping.
    ReadOutline Read(const QImage& painted, int side, const Shape& shape, const QColor& colour) const
    {
        ReadOutline read;
        const QTransform toWidget = ImageToWidget(side);
        const auto pen = [&](QPointF image) {
            const QPointF at = toWidget.map(image);
            const int x = int(std::floor(at.x())), y = int(std::floor(at.y()));
            return x >= 0 && y >= 0 && x < painted.width() && y < painted.height() &&
                   Is(painted.pixel(x, y), colour);
        };
        const int rays = 720;
        // A tenth of a screen pixel a step.
        const double step = 0.1 / std::max(toWidget.m11(), toWidget.m22());
        std::vector<QPointF> points;
        std::vector<double> radii;
        for (int i = 0; i < rays; ++i)
        {
            const double t = 2.0 * M_PI * i / rays;
            const QPointF way(std::cos(t), std::sin(t));
            double first = -1.0, last = -1.0;
            for (double r = 0.0; r <= shape.reach; r += step)
            {
                if (pen(shape.middle + way * r))
                {
                    if (first < 0.0)
                        first = r;
                    last = r;
                }
                else if (first >= 0.0)
                    break;
            }
            if (first < 0.0)
                return read;
            // The stretch runs from its first sample to a step past its last.
            const double middle = (first + last + step) / 2.0;
            radii.push_back(middle);
            points.push_back(shape.middle + way * middle);
        }
        read.whole = true;
        for (std::size_t i = 0; i < radii.size(); ++i)
            read.area += radii[i] * radii[(i + 1) % radii.size()] * std::sin(2.0 * M_PI / rays) / 2.0;
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (const QPointF& p : points)
        {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        read.box = QRectF(QPointF(left, top), QPointF(right, bottom));
        return read;
    }

    static bool Is(QRgb pixel, const QColor& colour) { return (pixel & 0xffffff) == (colour.rgb() & 0xffffff); }
    // How many painted pixels show `colour`.
    static int Pixels(const QImage& painted, const QColor& colour)
    {
        int n = 0;
        for (int y = 0; y < painted.height(); ++y)
        {
            const auto* row = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
            for (int x = 0; x < painted.width(); ++x)
                n += Is(row[x], colour) ? 1 : 0;
        }
        return n;
    }

private:
    const QWidget* m_pWindow;
    const QGraphicsView* m_pView;
};

// The hand moves to `to` at some eight screen pixels an event, the pixel the
// picture shows under each position noted.
inline void HandTo(HandMouse& hand, const Picture& picture, int side, QPoint to, std::vector<QPointF>& shown)
{
    const QPoint from = hand.Position();
    const QPoint way = to - from;
    const int steps = std::max(1, (std::abs(way.x()) + std::abs(way.y())) / 8);
    for (int i = 1; i <= steps; ++i)
    {
        const QPoint at = from + way * i / steps;
        hand.MoveTo(at, 1);
        shown.push_back(picture.PixelShownAt(side, at));
    }
}

// The hand presses on the first point, goes through the others with the
// button held and lets go at the last one, or once `taken` says the program
// closed the trace itself; the pixels shown under the pointer from the press
// on.
inline std::vector<QPointF> TraceBy(HandMouse& hand, const Picture& picture, int side,
                                    const std::vector<QPointF>& points, const std::function<bool()>& taken)
{
    std::vector<QPointF> shown;
    hand.MoveTo(picture.OnImage(side, points.front()), 6);
    hand.Press();
    shown.push_back(picture.PixelShownAt(side, hand.Position()));
    for (std::size_t k = 1; k < points.size() && !taken(); ++k)
        HandTo(hand, picture, side, picture.OnImage(side, points[k]), shown);
    hand.Release();
    return shown;
}

// The hand presses on the first point, goes to each next one in a single
// move with the button held and lets go on the last: with the points a few
// pixels apart, each event over the middle of one of them. The pixels
// shown under the pointer from the press on.
inline std::vector<QPointF> StrokeBy(HandMouse& hand, const Picture& picture, int side,
                                     const std::vector<QPointF>& points)
{
    std::vector<QPointF> shown;
    hand.MoveTo(picture.OnImage(side, points.front()), 6);
    hand.Press();
    shown.push_back(picture.PixelShownAt(side, hand.Position()));
    for (std::size_t k = 1; k < points.size(); ++k)
    {
        hand.MoveTo(picture.OnImage(side, points[k]), 1);
        shown.push_back(picture.PixelShownAt(side, hand.Position()));
    }
    hand.Release();
    return shown;
}

inline void ExpectBoxesNear(const QRectF& kept, const QRectF& drawn, double within, const std::string& what)
{
    EXPECT_NEAR(kept.left(), drawn.left(), within) << what;
    EXPECT_NEAR(kept.right(), drawn.right(), within) << what;
    EXPECT_NEAR(kept.top(), drawn.top(), within) << what;
    EXPECT_NEAR(kept.bottom(), drawn.bottom(), within) << what;
}

// Each point kept is a pixel the picture showed under the pointer, in the
// order the hand passed them, from the pixel pressed on.
inline void ExpectPointForPoint(const QPolygonF& kept, const std::vector<QPointF>& shown)
{
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(kept.first(), shown.front()) << "the pixel pressed on";
    std::size_t at = 0;
    for (const QPointF& p : kept)
    {
        while (at < shown.size() && shown[at] != p)
            ++at;
        ASSERT_LT(at, shown.size()) << "(" << p.x() << ", " << p.y() << ") is no pixel shown under the pointer";
    }
}

// numpy's and Shapely's reading of an outline kept as the pixels its points
// lie on (Vave/tests/data/trace_region_truth.py): the area it encloses, and
// the pixels whose nudged centres lie in it.
struct RegionTruth
{
    double area = 0.0;
    std::size_t pixels = 0;
    double share = 0.0, meanX = 0.0, meanY = 0.0;
    std::set<std::pair<int, int>> inside;
};
// `file` takes the outline for the script.
inline RegionTruth TruthOf(const std::vector<UPoint>& outline, const std::string& file)
{
    {
        std::ofstream out(file, std::ios::trunc);
        for (const UPoint& p : outline)
            out << p.GetX() << ' ' << p.GetY() << ' ';
        out << '\n';
    }
    std::vector<double> n;
    EXPECT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/trace_region_truth.py", {file}, n));
    RegionTruth t;
    if (n.size() < 6 || n.size() != 6 + 3 * std::size_t(n[5]))
    {
        ADD_FAILURE() << "numpy printed " << n.size() << " numbers";
        return t;
    }
    t.area = n[0];
    t.pixels = std::size_t(n[1]);
    t.share = n[2];
    t.meanX = n[3];
    t.meanY = n[4];
    for (std::size_t i = 6; i + 2 < n.size(); i += 3)
        for (int x = int(n[i]); x <= int(n[i + 1]); ++x)
            t.inside.emplace(x, int(n[i + 2]));
    return t;
}
} // namespace traced_outline
