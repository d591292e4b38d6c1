// "VD" on regions traced by hand in the window the program builds, on the
// synthetic exam at two scales and window sizes: the ROI button's arrow
// chooses "Trace", a click starts the outline, the pointer moves round it
// at a hand's pace and a click closes it. A table of traces across the wide
// vessel's flank, where a region half a pixel off lists another density:
// circles of radius 5 to 50 pixels begun at each of four points and gone
// round either way, a 3-corner trace, a corner triangle, a square, a circle
// closed with an overshoot and a bow-tie closed with one (the outline
// crosses itself). And traced circles and polygons, one wholly inside and
// the others pressed against each edge of the image (the pointer cannot
// take the cursor past it, so their outlines run along its first or last
// row or column). Each lists the area its outline encloses (Shapely's even-
// odd region of the points the package kept, each lobe of a crossed outline
// counted) and the density of the pixels whose centres lie in it (numpy
// over the exam's analysis plane, tests/data/region_density_ref.py): the
// package's pixels to the decimal shown, and within half a point (and a
// pixel's worth) of the density by each pixel's share of the region, a
// centre on the outline counting by the share of the region round it,
// which no side of the outline tips. It shows in the table and the exported
// sheet; its outline is painted where it was traced. A trace whose outline
// holds no pixel centre (straight strokes in the eight directions of the
// pixel grid, one that doubles back on itself, strokes along the image's
// edges, half a pixel) is no region: it is dropped at its closing click,
// nothing of it listed, exported or left painted, and the notice under the
// table says why.

#include "GrabbedPixels.h"
#include "QaHandSupport.h"
#include "UDrawerTrace.h"
#include "UPushButtonLabel.h"
#include "URulerTrace.h"

#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <utility>
#include <iterator>
#include <string>
#include <vector>

namespace {
using namespace qa_ruler_test;
using PlaneMeasure = HandQaExam::PlaneMeasure;

const QString kTracedMm2 = QString::fromUtf8("mm\u00b2");

// An outline as the hand goes round it, in plane pixels: its corners in
// order (the click on the first, moves to the others, a click back on the
// last), kept on the image as the cursor is.
struct TracedOutline {
    const char* name;
    std::vector<QPointF> corners;
};

struct TracedDensity : HandQaExamAt {
    // "VD", then the ROI button's right arrow, which steps its shape from
    // "Ellipse" on to "Trace".
    void StartTracedVD()
    {
        ASSERT_NE(Press("VD"), nullptr);
        USRVavePushButtonAdv* roi = qaPanel->GetFuncPanel()->GetROIButton();
        if (roi->CurrentValue() == "Trace")
            return;
        ASSERT_EQ(roi->CurrentValue(), "Ellipse");
        UPushButtonLabel* next = nullptr;
        for (UPushButtonLabel* arrow : roi->findChildren<UPushButtonLabel*>())
            if (next == nullptr || arrow->mapTo(roi, QPoint(0, 0)).x() > next->mapTo(roi, QPoint(0, 0)).x())
                next = arrow;
        ASSERT_NE(next, nullptr);
        ClickOn(next);
        ASSERT_TRUE(PumpUntil([&] { return roi->CurrentValue() == "Trace"; }, 2000))
            << roi->CurrentValue().toStdString();
        Pump(100);
    }
    // A corner where the cursor can be: on the image.
    QPointF OnImage(QPointF p) const
    {
        return QPointF(std::clamp(p.x(), 0.0, double(Width() - 1)), std::clamp(p.y(), 0.0, double(Height() - 1)));
    }
    // The hand traces the outline: a click on the first corner after the
    // pointer jumped there, two moves to each next corner, and a click on
    // the last.
    void Trace(const TracedOutline& outline, int channel)
    {
        hand->PlaceAt(On(OnImage(outline.corners.front())), HandMouse::Pace::Jump);
        for (std::size_t k = 1; k < outline.corners.size(); ++k)
            hand->MoveTo(On(OnImage(outline.corners[k])), 2);
        hand->Click();
        ASSERT_TRUE(PumpUntil([&] { return !std::isnan(Cell(channel, "Area", kTracedMm2)); }, 10000))
            << outline.name << "\n" << TableText(*table);
        // The density follows the area on the GUI thread's queue.
        PumpUntil([&] { return !std::isnan(Cell(channel, "VD", "%")); }, 3000);
    }
    // The outlines of the finished trace rulers, in the order they were
    // made, as the package keeps them.
    static std::vector<UErose> FinishedTraces()
    {
        std::vector<UErose> found;
        for (URuler* ruler : UMeasView::GetRulerList()) {
            auto* trace = dynamic_cast<URulerTrace*>(ruler);
            const auto* drawer = trace != nullptr ? dynamic_cast<const UDrawerTrace*>(trace->GetOutliner(0)) : nullptr;
            if (drawer != nullptr && trace->IsFinished() && drawer->GetEroseData() != nullptr)
                found.push_back(*drawer->GetEroseData());
        }
        return found;
    }

    // Of the pixels, those away from the cursor and how many of them the
    // image now shows differently from `before`.
    std::pair<int, int> PaintedAmong(const std::vector<QPointF>& pixels, const QImage& before)
    {
        Pump(100);
        const QImage after = image->grab().toImage();
        EXPECT_EQ(after.size(), before.size());
        if (after.size() != before.size())
            return {0, 0};
        const QPointF cursor = FrameworkCursor();
        const auto grabbed = [&](QPointF pixel) { return GrabbedPixelOf(*image, pixel); };
        int sampled = 0, painted = 0;
        for (const QPointF& p : pixels) {
            if (UnderCursor(p, cursor))
                continue;
            ++sampled;
            painted += PixelsDiffer(before.pixel(grabbed(p)), after.pixel(grabbed(p))) ? 1 : 0;
        }
        return {sampled, painted};
    }
    // The outline's points are painted where they are, away from the
    // cursor: most of them differ from the image before the trace.
    void ExpectTracePainted(const UErose& trace, const QImage& before, const char* what)
    {
        std::vector<QPointF> points;
        for (int i = 0; i < trace.GetPointNum(); ++i)
            points.emplace_back(trace.GetPoints()[i].GetX(), trace.GetPoints()[i].GetY());
        const auto [sampled, painted] = PaintedAmong(points, before);
        EXPECT_GT(sampled, 5) << what;
        EXPECT_GE(painted, sampled / 2) << what << ": " << painted << " of " << sampled;
    }

    // How near the listed density comes to the one by the pixels' shares:
    // half a point, and a pixel's worth more, which the pixels of the
    // outline, each in or out where its share is a half or so, can tip a
    // region of few pixels by (a circle of radius 5 holds some 80). Pixels
    // half a pixel left of the outline read 2.5 points off on a circle of
    // radius 12 and 6 on one of 5 on the vessel's flank.
    static double ShareTolerance(const PlaneMeasure& m) { return 0.5 + 100.0 / std::max(m.inside, 1); }

    // The channel's area and density against Shapely's and numpy's on its
    // outline: the polygon's area within 1 % (and to the two decimals
    // shown), the density of its pixels to the decimal shown; and the sheet
    // holding what the table lists.
    void ExpectMeasured(int channel, const UErose& trace, const std::string& sheet, const QImage& before,
                        const char* what)
    {
        SCOPED_TRACE(what);
        const PlaneMeasure m = MeasureOnPlane(TraceShape(trace));
        ASSERT_GT(m.all, 0) << TraceShape(trace);
        // An outline pressed against an edge runs along it.
        const auto [left, right] = std::minmax_element(trace.GetPoints(), trace.GetPoints() + trace.GetPointNum(),
                                                       [](const UPoint& a, const UPoint& b) { return a.GetX() < b.GetX(); });
        const auto [top, bottom] = std::minmax_element(trace.GetPoints(), trace.GetPoints() + trace.GetPointNum(),
                                                       [](const UPoint& a, const UPoint& b) { return a.GetY() < b.GetY(); });
        const std::string name = what;
        EXPECT_EQ(top->GetY() == 0, name.find("top edge") != std::string::npos) << TraceShape(trace);
        EXPECT_EQ(bottom->GetY() == Height() - 1, name.find("bottom edge") != std::string::npos) << TraceShape(trace);
        EXPECT_EQ(left->GetX() == 0, name.find("left edge") != std::string::npos) << TraceShape(trace);
        EXPECT_EQ(right->GetX() == Width() - 1, name.find("right edge") != std::string::npos) << TraceShape(trace);
        EXPECT_EQ(m.inside, m.all) << "the cursor left the image";
        const double area = Cell(channel, "Area", kTracedMm2), density = Cell(channel, "VD", "%");
        EXPECT_NEAR(area, m.wholeMm2, 0.01 * m.wholeMm2) << TableText(*table);
        EXPECT_NEAR(area, m.wholeMm2, 0.005 + 1e-4 * m.wholeMm2) << TableText(*table);
        EXPECT_GT(m.counted, 0) << "the outline crosses no vessel";
        EXPECT_LT(m.counted, m.inside) << "the outline lies in a vessel";
        EXPECT_NEAR(density, m.density, 0.051) << m.counted << " of " << m.inside << "\n" << TableText(*table);
        EXPECT_NEAR(density, m.shareDensity, ShareTolerance(m)) << "the density by the pixels' shares";
        ExpectTracePainted(trace, before, what);
        QStringList header;
        const QStringList line = SheetLine(sheet, "VD", channel, header);
        ASSERT_FALSE(line.isEmpty()) << sheet;
        EXPECT_NEAR(SheetValue(header, line, "VD"), density, kShownRounding) << sheet;
        EXPECT_NEAR(SheetValue(header, line, "Area"), area, kShownRounding) << sheet;
    }
    // The traces drawn in one run, each measured and exported.
    void ExpectTracedAndMeasured(const std::vector<TracedOutline>& outlines)
    {
        ASSERT_NO_FATAL_FAILURE(OpenWholePlane());
        const QImage before = image->grab().toImage();
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            SCOPED_TRACE(outlines[k].name);
            ASSERT_NO_FATAL_FAILURE(StartTracedVD());
            ASSERT_NO_FATAL_FAILURE(Trace(outlines[k], int(k) + 1));
        }
        const std::vector<UErose> traces = FinishedTraces();
        ASSERT_EQ(traces.size(), outlines.size());
        const std::string sheet = ExportedSheet();
        for (std::size_t k = 0; k < outlines.size(); ++k)
            ExpectMeasured(int(k) + 1, traces[k], sheet, before, outlines[k].name);
    }

    // A circle of radius r round (cx, cy), gone round in 40 steps from its
    // right end; a regular polygon of n corners.
    static TracedOutline Circle(const char* name, double cx, double cy, double r)
    {
        return Polygon(name, cx, cy, r, 40, 0.0);
    }
    static TracedOutline Polygon(const char* name, double cx, double cy, double r, int corners, double turn)
    {
        TracedOutline outline{name, {}};
        for (int k = 0; k <= corners; ++k) {
            const double t = turn + 2.0 * M_PI * k / corners;
            outline.corners.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
        }
        return outline;
    }
    // A circle begun at the angle `start` (0 at its right end, a quarter
    // turn further down the screen), gone round the way `way` (+1 or -1) in
    // 40 steps and `turns` times round: past one, the hand overshoots the
    // start before it clicks.
    static TracedOutline CircleFrom(const char* name, double cx, double cy, double r, double start, int way,
                                    double turns = 1.0)
    {
        TracedOutline outline{name, {}};
        const int steps = int(std::lround(40 * turns));
        for (int k = 0; k <= steps; ++k) {
            const double t = start + way * 2.0 * M_PI * k / 40.0;
            outline.corners.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
        }
        return outline;
    }
    // The wide vessel's left flank, where a region holds vessel and
    // background.
    double Flank() const
    {
        return truth["vessels"][1]["centre"].get<double>() - 1.5 * truth["vessels"][1]["width"].get<double>();
    }
    double Unit() const { return ExamScale(); }

    // The hand clicks on the first pixel, moves over each next one in a
    // single move and clicks on the last; where the framework's cursor stood
    // at each.
    std::vector<QPoint> Stroke(const std::vector<QPoint>& pixels)
    {
        std::vector<QPoint> passed;
        hand->PlaceAt(On(QPointF(pixels.front())), HandMouse::Pace::Jump);
        passed.push_back(FrameworkCursor());
        for (std::size_t k = 1; k < pixels.size(); ++k) {
            hand->MoveTo(On(QPointF(pixels[k])), 1);
            passed.push_back(FrameworkCursor());
        }
        hand->Click();
        Pump(100);
        return passed;
    }
    // The pixels from `from` on, `step` apart along `way` (each coordinate
    // -1, 0 or 1), `steps` of them after the first.
    static std::vector<QPoint> GridLine(QPoint from, QPoint way, int steps, int step = 2)
    {
        std::vector<QPoint> line;
        for (int k = 0; k <= steps; ++k)
            line.push_back(from + way * (k * step));
        return line;
    }
    // Whether the points lie on one straight line: then no outline through
    // them holds a pixel centre.
    static bool OnOneLine(const std::vector<QPoint>& points)
    {
        const auto far = std::max_element(points.begin(), points.end(), [&](QPoint a, QPoint b) {
            return (a - points.front()).manhattanLength() < (b - points.front()).manhattanLength();
        });
        const QPoint way = *far - points.front();
        return std::all_of(points.begin(), points.end(), [&](QPoint p) {
            const QPoint d = p - points.front();
            return way.x() * d.y() - way.y() * d.x() == 0;
        });
    }
    // Strokes whose outline holds no pixel centre: from the image's middle
    // in the eight directions of the grid, of 5 and 10 units (the longer in
    // every other direction), one out 10 units and back 8, one along the
    // image's first row and one pressed past its last row, where the cursor
    // stays on it, and clicked closed back on it.
    struct NoPixelStroke {
        std::string name;
        std::vector<QPoint> pixels;
    };
    std::vector<NoPixelStroke> NoPixelStrokes() const
    {
        const int u = int(Unit());
        const struct {
            const char* name;
            QPoint way;
        } ways[] = {{"right", {1, 0}}, {"down and right", {1, 1}}, {"down", {0, 1}}, {"down and left", {-1, 1}},
                    {"left", {-1, 0}}, {"up and left", {-1, -1}},  {"up", {0, -1}},  {"up and right", {1, -1}}};
        const QPoint middle(Width() / 2, Height() / 2);
        std::vector<NoPixelStroke> strokes;
        for (std::size_t i = 0; i < std::size(ways); ++i)
            for (const int length : i % 2 == 0 ? std::vector<int>{5 * u} : std::vector<int>{5 * u, 10 * u}) {
                const bool diagonal = ways[i].way.x() != 0 && ways[i].way.y() != 0;
                const int steps = int(std::lround(length / (diagonal ? M_SQRT2 : 1.0) / 2.0));
                strokes.push_back({"a stroke of " + std::to_string(length) + " pixels " + ways[i].name,
                                   GridLine(middle, ways[i].way, steps)});
            }
        std::vector<QPoint> back = GridLine(QPoint(Width() / 4, Height() / 3), {1, 0}, 5 * u);
        const std::vector<QPoint> returned = GridLine(back.back(), {-1, 0}, 4 * u);
        back.insert(back.end(), returned.begin() + 1, returned.end());
        strokes.push_back({"a stroke out 10 units and back 8", back});
        strokes.push_back({"a stroke along the first row", GridLine(QPoint(2 * u, 0), {1, 0}, 10 * u)});
        std::vector<QPoint> past = {QPoint(3 * u, Height() - 1)};
        for (const QPoint& p : GridLine(QPoint(3 * u, Height() + 2 * u), {1, 0}, 10 * u))
            past.push_back(p);
        // Closed by a click back on the image.
        past.push_back(QPoint(past.back().x() + 2, Height() - 1));
        strokes.push_back({"a stroke pressed past the last row", past});
        return strokes;
    }
    // A trace not taken: no ruler finished, nothing listed, nothing left
    // painted on the pixels the cursor passed (away from where it stands),
    // the notice under the table saying why.
    void ExpectDropped(const std::vector<QPoint>& passed, const QImage& before)
    {
        EXPECT_TRUE(FinishedTraces().empty());
        for (URuler* ruler : UMeasView::GetRulerList()) {
            auto* trace = dynamic_cast<URulerTrace*>(ruler);
            const auto* drawer = trace != nullptr ? dynamic_cast<const UDrawerTrace*>(trace->GetOutliner(0)) : nullptr;
            EXPECT_TRUE(drawer == nullptr || drawer->GetEroseData() == nullptr) << "a trace is still drawn";
        }
        EXPECT_EQ(table->rowCount(), 0) << TableText(*table);
        QLabel* notice = qaPanel->GetNotice();
        ASSERT_TRUE(PumpUntil([&] { return notice->isVisible(); }, 3000)) << "nothing said";
        EXPECT_EQ(notice->text().toStdString(), "The trace encloses no pixel.");
        hand->MoveTo(On(QPointF(Width() - 3.0, 2.0)), 6);
        const auto [sampled, painted] = PaintedAmong(std::vector<QPointF>(passed.begin(), passed.end()), before);
        EXPECT_GT(sampled, 3);
        EXPECT_EQ(painted, 0) << "of " << sampled << " pixels the cursor passed, painted after the click";
    }
};

// The report's circle (radius 12 pixels on the coarser exam), wholly inside;
// a hexagon pressed against the top edge, a circle against the left one.
TEST_P(TracedDensity, TracesInsideAndAlongTheTopAndLeftEdgesListTheirOutlinesAreaAndDensity)
{
    const double u = Unit();
    ExpectTracedAndMeasured({Circle("a circle inside", Flank(), Height() / 2.0, 3.0 * u),
                             Polygon("a hexagon along the top edge", Flank() + 2.0 * u, 4.0 * u, 6.0 * u, 6, 0.3),
                             Circle("a circle along the left edge", 2.0 * u, Height() / 2.0, 4.0 * u)});
}

// A pentagon pressed against the bottom edge, a turned square against the
// right one (past the wide vessel); and the corner of a pixel: from a pixel
// of an even column and odd row one down to the right, then one left. No
// pixel centre lies inside it, and its corners' are nudged out of it (left
// and up at its tip, right and up at the next, left and down at the last),
// so it holds no pixel: it is dropped at its closing click, listing and
// exporting nothing. It listed its own area (half a square pixel) and no
// density.
TEST_P(TracedDensity, TracesAlongTheBottomAndRightEdgesListTheirOutlinesAreaAndAPixelsCornerIsDropped)
{
    const double u = Unit();
    const double right = truth["vessels"][1]["centre"].get<double>() + 2.0 * truth["vessels"][1]["width"].get<double>();
    const std::vector<TracedOutline> outlines = {
        Polygon("a pentagon along the bottom edge", Flank(), Height() - 4.0 * u, 5.0 * u, 5, -0.4),
        Polygon("a turned square along the right edge", std::min(right, double(Width() - 1)) + 1.0 * u,
                Height() / 2.0, 5.0 * u, 4, 0.5)};
    ASSERT_NO_FATAL_FAILURE(ExpectTracedAndMeasured(outlines));

    const int channel = int(outlines.size()) + 1;
    const int rows = table->rowCount();
    const QPoint tip(int(Flank()) & ~1, (int(3.0 * u) & ~1) + 1);
    ASSERT_NO_FATAL_FAILURE(StartTracedVD());
    hand->PlaceAt(On(QPointF(tip)), HandMouse::Pace::Jump);
    hand->JumpTo(On(QPointF(tip + QPoint(1, 1))));
    hand->JumpTo(On(QPointF(tip + QPoint(0, 1))));
    hand->Click();
    QLabel* notice = qaPanel->GetNotice();
    ASSERT_TRUE(PumpUntil([&] { return notice->isVisible(); }, 3000)) << TableText(*table);
    EXPECT_EQ(notice->text().toStdString(), "The trace encloses no pixel.");
    const PlaneMeasure m = MeasureOnPlane("polygon:" + std::to_string(tip.x()) + "," + std::to_string(tip.y()) + "," +
                                          std::to_string(tip.x() + 1) + "," + std::to_string(tip.y() + 1) + "," +
                                          std::to_string(tip.x()) + "," + std::to_string(tip.y() + 1) + "," +
                                          std::to_string(tip.x()) + "," + std::to_string(tip.y()));
    ASSERT_EQ(m.all, 0) << "numpy finds a pixel in half a pixel";
    ASSERT_GT(m.wholeMm2, 0.0);
    EXPECT_EQ(FinishedTraces().size(), outlines.size());
    EXPECT_EQ(table->rowCount(), rows) << TableText(*table);
    EXPECT_EQ(GroupRow(channel), -1) << TableText(*table);
    const std::string sheet = ExportedSheet();
    QStringList header;
    EXPECT_TRUE(SheetLine(sheet, "VD", channel, header).isEmpty()) << sheet;
}

// Traces whose outline holds no pixel centre, the cursor led over the pixels
// of a line of the grid: each is dropped at its closing click, listing and
// painting nothing, the notice under the table saying why; a circle traced
// after them is measured on the first channel, the notice gone, and the
// exported sheet holds it alone. The strokes were listed with the area 0
// and no density, and exported.
TEST_P(TracedDensity, ATraceThatHoldsNoPixelIsDroppedAtItsClosingClick)
{
    ASSERT_NO_FATAL_FAILURE(OpenWholePlane());
    const QImage before = image->grab().toImage();
    for (const NoPixelStroke& stroke : NoPixelStrokes()) {
        SCOPED_TRACE(stroke.name);
        ASSERT_NO_FATAL_FAILURE(StartTracedVD());
        const std::vector<QPoint> passed = Stroke(stroke.pixels);
        ASSERT_TRUE(OnOneLine(passed)) << "the cursor left the line";
        ASSERT_NO_FATAL_FAILURE(ExpectDropped(passed, before));
    }
    ASSERT_NO_FATAL_FAILURE(StartTracedVD());
    ASSERT_NO_FATAL_FAILURE(Trace(Circle("a circle", Flank(), Height() / 2.0, 3.0 * Unit()), 1));
    EXPECT_FALSE(qaPanel->GetNotice()->isVisible()) << qaPanel->GetNotice()->text().toStdString();
    const std::vector<UErose> traces = FinishedTraces();
    ASSERT_EQ(traces.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(ExpectMeasured(1, traces.front(), ExportedSheet(), before, "the circle after them"));
}

// Thin traces that hold pixel centres (a sliver a pixel wide, out along one
// row and back along the next; a flat triangle) are taken: each lists the
// area of its outline (Shapely's) and the density of the pixels numpy finds
// in it.
TEST_P(TracedDensity, AThinTraceThatHoldsPixelsIsMeasured)
{
    ASSERT_NO_FATAL_FAILURE(OpenWholePlane());
    const double cx = Flank(), cy = Height() / 2.0, u = Unit();
    const std::vector<TracedOutline> thin = {
        {"a sliver a pixel wide", {{cx - 6 * u, cy}, {cx + 6 * u, cy}, {cx + 6 * u, cy + 1}, {cx - 6 * u, cy + 1}}},
        {"a flat triangle", {{cx - 6 * u, cy}, {cx + 6 * u, cy}, {cx - 6 * u, cy + 2 * u}}},
    };
    for (const TracedOutline& outline : thin) {
        SCOPED_TRACE(outline.name);
        ASSERT_NO_FATAL_FAILURE(StartTracedVD());
        ASSERT_NO_FATAL_FAILURE(Trace(outline, 1));
        const std::vector<UErose> traces = FinishedTraces();
        ASSERT_EQ(traces.size(), 1u);
        const PlaneMeasure m = MeasureOnPlane(TraceShape(traces.back()));
        ASSERT_GT(m.inside, 0) << TraceShape(traces.back());
        EXPECT_NEAR(Cell(1, "Area", kTracedMm2), m.wholeMm2, 0.005 + 1e-4 * m.wholeMm2) << TableText(*table);
        EXPECT_NEAR(Cell(1, "VD", "%"), m.density, 0.051) << m.counted << " of " << m.inside << "\n" << TableText(*table);
        EXPECT_FALSE(qaPanel->GetNotice()->isVisible());
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    }
}

// The table of traces across the wide vessel's flank, each measured on
// channel 1 and then deleted ("Del.All"): its area and density as above.
// Against the share density the old pixels (a centre on the outline in on
// the outline's upper and left sides only, so the pixels lay half a pixel
// left and up of it) read up to 2.5 points off on these traces. A bow-tie's
// signed area cancels its lobes; its area is theirs.
TEST_P(TracedDensity, TracesFromEveryStartEitherWayRoundListTheAreaTheyEncloseAndTheShareOfTheirPixels)
{
    ASSERT_NO_FATAL_FAILURE(OpenWholePlane());
    const double cx = Flank(), cy = Height() / 2.0;
    const double largest = std::min(50.0, std::floor(std::min(Height() / 2.0, cx) - 4.0));
    const double quarter = M_PI / 2.0;
    std::vector<TracedOutline> outlines = {
        CircleFrom("a circle of radius 5 from its right, clockwise", cx, cy, 5.0, 0.0, 1),
        CircleFrom("a circle of radius 5 from its left, anticlockwise", cx, cy, 5.0, 2.0 * quarter, -1),
        CircleFrom("a circle of radius 12 from its bottom, clockwise", cx, cy, 12.0, quarter, 1),
        CircleFrom("a circle of radius 12 from its top, anticlockwise", cx, cy, 12.0, 3.0 * quarter, -1),
        CircleFrom("a circle of radius 24 from its left, clockwise", cx, cy, 24.0, 2.0 * quarter, 1),
        CircleFrom("a circle of radius 24 from its right, anticlockwise", cx, cy, 24.0, 0.0, -1),
        CircleFrom("the largest circle from its top, clockwise", cx, cy, largest, 3.0 * quarter, 1),
        CircleFrom("the largest circle from its bottom, anticlockwise", cx, cy, largest, quarter, -1),
        Polygon("a 3-corner trace", cx, cy, 20.0, 3, 0.3),
        {"a corner triangle", {{cx - 12, cy - 10}, {cx + 18, cy - 10}, {cx - 12, cy + 12}, {cx - 12, cy - 10}}},
        {"a square", {{cx - 12, cy - 12}, {cx + 12, cy - 12}, {cx + 12, cy + 12}, {cx - 12, cy + 12}, {cx - 12, cy - 12}}},
        CircleFrom("a circle closed with an overshoot", cx, cy, 16.0, 0.0, 1, 1.1),
        {"a bow-tie closed with an overshoot",
         {{cx - 20, cy - 12}, {cx + 20, cy + 12}, {cx + 20, cy - 12}, {cx - 20, cy + 12}, {cx - 20, cy - 12},
          {cx - 20, cy - 16}}},
    };
    const QImage before = image->grab().toImage();
    for (const TracedOutline& outline : outlines) {
        SCOPED_TRACE(outline.name);
        ASSERT_NO_FATAL_FAILURE(StartTracedVD());
        ASSERT_NO_FATAL_FAILURE(Trace(outline, 1));
        const std::vector<UErose> traces = FinishedTraces();
        ASSERT_EQ(traces.size(), 1u);
        const UErose& trace = traces.back();
        const PlaneMeasure m = MeasureOnPlane(TraceShape(trace));
        ASSERT_GT(m.inside, 0) << TraceShape(trace);
        EXPECT_EQ(m.inside, m.all) << "the cursor left the image";
        const double area = Cell(1, "Area", kTracedMm2), density = Cell(1, "VD", "%");
        EXPECT_NEAR(area, m.wholeMm2, 0.01 * m.wholeMm2) << TableText(*table);
        EXPECT_NEAR(area, m.wholeMm2, 0.005 + 1e-4 * m.wholeMm2) << TableText(*table);
        EXPECT_NEAR(density, m.density, 0.051) << m.counted << " of " << m.inside << "\n" << TableText(*table);
        EXPECT_NEAR(density, m.shareDensity, ShareTolerance(m)) << "the density by the pixels' shares\n"
                                                                 << TraceShape(trace);
        if (std::string(outline.name).find("bow-tie") != std::string::npos) {
            double twice = 0.0;
            for (int i = 0; i + 1 < trace.GetPointNum(); ++i)
                twice += double(trace.GetPoints()[i].GetX()) * trace.GetPoints()[i + 1].GetY() -
                         double(trace.GetPoints()[i + 1].GetX()) * trace.GetPoints()[i].GetY();
            // A loaded machine can merge the moves about a corner and make
            // the lobes unequal; the signed area stays well below the whole.
            EXPECT_GT(m.wholeMm2, 2.0 * std::fabs(twice) / 2.0 * MmPerPixel() * MmPerPixel())
                << "the lobes did not cancel in Shapely's area";
            EXPECT_GT(m.counted, 0) << "the lobes hold vessel";
        }
        // Painted where it was traced, seen with the pointer away from it.
        hand->MoveTo(On(QPointF(Width() - 3.0, 2.0)), 6);
        ExpectTracePainted(trace, before, outline.name);
        ASSERT_NO_FATAL_FAILURE(DeleteAll());
    }
}

INSTANTIATE_TEST_SUITE_P(Exams, TracedDensity, ::testing::ValuesIn(kReportExamAndFiner), HandExamCaseName);
} // namespace
