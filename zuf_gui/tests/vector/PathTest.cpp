// The geometric half: affine matrices, scene building, curve and arc
// flattening and the rendering of one path.

#include "U2DVectorAffine.h"
#include "U2DVectorArc.h"
#include "U2DVectorCurveFlattener.h"
#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderBuffer.h"
#include "U2DVectorRenderContext.h"
#include "U2DVectorScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using PathPt = std::pair<double, double>;

// A plain copy of a vertex, so that expected paths can be written as lists in braces.
struct PathRec
{
    uint16_t command;
    double x, y;
};

std::vector<PathRec> PathRecords(const U2DVectorPath& path)
{
    std::vector<PathRec> out;
    for (size_t i = 0; i < path.VertexCount(); ++i)
    {
        const U2DVectorVertex v = path.VertexAt(i);
        out.push_back({v.command, v.x, v.y});
    }
    return out;
}

// Commands must match exactly, coordinates within 1e-9. The text and index in the messages lead
// back to the calling case.
void PathExpectRecords(const U2DVectorPath& path, const std::vector<PathRec>& expected, const char* what)
{
    const auto got = PathRecords(path);
    // The loop below indexes both lists, so a different length has to end the comparison here. The
    // assertion returns from this helper alone; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ(got[i].command, expected[i].command) << what << " #" << i;
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << what << " #" << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << what << " #" << i;
    }
}

// Distance from p to the segment from a to b, with the projection held between the ends. For p =
// (5, 3) and a segment from (0, 0) to (10, 0), t is 0.5 and the distance 3. A segment without
// length takes t = 0, so the distance to its one point is returned and nothing is divided by zero.
double PathSegDistance(PathPt p, PathPt a, PathPt b)
{
    const double vx = b.first - a.first, vy = b.second - a.second, len = vx * vx + vy * vy;
    double t = len > 0 ? ((p.first - a.first) * vx + (p.second - a.second) * vy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.first - a.first - t * vx, p.second - a.second - t * vy);
}

// A line of fewer than two points has no segment and returns 1e300, which fails any tolerance used
// here.
double PathPolylineDistance(PathPt p, const std::vector<PathPt>& line)
{
    double best = 1e300;
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, PathSegDistance(p, line[i - 1], line[i]));
    return best;
}

// How far a polyline strays from a curve given by dense samples.
double PathStray(const std::vector<PathPt>& line, const std::vector<PathPt>& curve)
{
    // Vertices may lie on the curve while the chords between them cut across it, so each step is
    // probed at nine places. The measure goes from the line to the curve alone: a line that stops
    // early strays by nothing, which is why callers check the ends as well.
    double worst = 0;
    for (size_t i = 1; i < line.size(); ++i)
        for (int k = 0; k <= 8; ++k)
        {
            const double t = k / 8.0;
            const PathPt p{line[i - 1].first + t * (line[i].first - line[i - 1].first),
                           line[i - 1].second + t * (line[i].second - line[i - 1].second)};
            worst = std::max(worst, PathPolylineDistance(p, curve));
        }
    return worst;
}
} // namespace

TEST(VectorPathTest, MultiplyMatchesMatrixProducts)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/vector/affine_products.txt");
    ASSERT_TRUE(in);
    std::string line;
    int rows = 0;
    while (std::getline(in, line))
    {
        std::istringstream s(line);
        // A row holds two matrices of six values and then the six values of their product.
        double v[18];
        for (double& x : v)
            s >> x;
        U2DVectorAffine a(v[0], v[1], v[2], v[3], v[4], v[5]);
        a.Multiply(U2DVectorAffine(v[6], v[7], v[8], v[9], v[10], v[11]));
        // The same order as the constructor takes, in which shy comes before shx. Exchanging the
        // two would compare the wrong entries.
        const double got[6] = {a.sx, a.shy, a.shx, a.sy, a.tx, a.ty};
        // The tolerance grows with the expected value, 1.001e-6 for 1000, while the added 1 keeps
        // it from vanishing when the value is 0.
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], v[12 + k], 1e-9 * (1 + std::fabs(v[12 + k]))) << "row " << rows << " value " << k;
        ++rows;
    }
    // The exact count notices a file that was cut short, which would otherwise pass with fewer
    // checks.
    EXPECT_EQ(rows, 40);
}

TEST(VectorPathTest, AffineTransformTranslateAndScale)
{
    U2DVectorAffine m(2, 0.5, -1, 3, 10, 20);
    double x = 1, y = 2;
    m.Transform(x, y);
    // Both results must come from the incoming point: x becomes 10 and y 26.5. If y were worked
    // out from the new x, it would be 31.
    EXPECT_DOUBLE_EQ(x, 1 * 2 + 2 * -1 + 10);
    EXPECT_DOUBLE_EQ(y, 1 * 0.5 + 2 * 3 + 20);
    m.Translate(1, -1);
    // The shift is added after everything the matrix already does, so tx goes from 10 to 11.
    // Applied before the matrix, it would give 10 + 2 + 1 = 13.
    EXPECT_DOUBLE_EQ(m.tx, 11);
    EXPECT_DOUBLE_EQ(m.ty, 19);
    struct Case
    {
        // One factor at or near zero is enough to refuse the whole call, since such a matrix could
        // not be inverted. The other factor is then not applied either, and the result is false.
        double fx, fy;
        bool applied;
    } cases[] = {{0, 2, false}, {2, 0, false}, {1e-11, 1, false}, {2, 3, true}};
    for (const Case& c : cases)
    {
        U2DVectorAffine t(2, 0.5, -1, 3, 10, 20);
        EXPECT_EQ(t.Scale(c.fx, c.fy), c.applied) << c.fx << "," << c.fy;
        const double fx = c.applied ? c.fx : 1, fy = c.applied ? c.fy : 1;
        // fx acts on all that adds to x, and fy on all that adds to y, the translation included:
        // with 2 and 3, tx becomes 20 and ty 60. The scaling thus follows the existing transform.
        EXPECT_DOUBLE_EQ(t.sx, 2 * fx);
        EXPECT_DOUBLE_EQ(t.shx, -1 * fx);
        EXPECT_DOUBLE_EQ(t.tx, 10 * fx);
        EXPECT_DOUBLE_EQ(t.shy, 0.5 * fy);
        EXPECT_DOUBLE_EQ(t.sy, 3 * fy);
        EXPECT_DOUBLE_EQ(t.ty, 20 * fy);
    }
}

TEST(VectorPathTest, PathQueriesPastTheEndAnswerStop)
{
    U2DVectorPath path;
    // The sevens are markers: they show further down that a query without an answer leaves its
    // output alone.
    double x = 7, y = 7;
    EXPECT_EQ(path.LastCommand(), PathStop);
    EXPECT_EQ(path.LastVertex(x, y), PathStop);
    EXPECT_EQ(path.CommandAt(3), PathStop);
    path.Append(1, 2, PathMoveTo);
    // One vertex is stored, so there is a last one but none before it.
    EXPECT_EQ(path.PrevVertex(x, y), PathStop);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(path.VertexAt(1).command, PathStop);
    path.Clear();
    EXPECT_EQ(path.VertexCount(), 0u);
}

TEST(VectorPathTest, SceneBuildsRelativeAndSmoothSegments)
{
    U2DVectorScene scene;
    // Nothing happens before the first path.
    scene.LineTo(1, 1, false);
    // Without a path there is nothing to style, and the value is not kept for later: the first
    // path is seen below with its fill colour still 0xFFFFFFFF.
    scene.SetFill(5);
    EXPECT_EQ(scene.PathCount(), 0u);
    EXPECT_EQ(scene.CurrentTransform(), nullptr);

    EXPECT_EQ(scene.BeginPath(), 0u);
    scene.SmoothQuadTo(3, 3, false); // empty path: nothing
    scene.HorLineTo(4, true);         // no drawing vertex: (4, 0)
    scene.VerLineTo(2, true);         // (4, 2)
    scene.MoveTo(1, 1, true);         // (5, 3)
    scene.HorLineTo(9, false);        // (9, 3)
    scene.SmoothQuadTo(12, 3, false); // control is the last point
    scene.SmoothQuadTo(2, 0, true);   // control mirrors (9, 3) about (12, 3)
    // The pen is at (14, 3) and the last control point, (15, 3), came from a quadratic segment.
    // Mirrored, it gives the first control point (13, 3); the offsets add (15, 4) and (16, 5).
    scene.SmoothCubicTo(1, 1, 2, 2, true);
    // An arc is stored as five vertices with the same command: the radii first, the end last, and
    // the rotation and flags between them. The relative end is resolved from (16, 5) to (26, 5).
    scene.ArcTo(2.5, 3, 0, true, false, 10, 0, true);
    scene.ClosePath();
    scene.ClosePath(); // the last vertex no longer draws
    // Ending a path twice gives the same answer, and the list below has a single PathStop, so the
    // second call adds nothing.
    EXPECT_EQ(scene.EndPath(), scene.EndPath());
    PathExpectRecords(*scene.PathAt(0),
                      {{PathLineTo, 4, 0},
                       {PathLineTo, 4, 2},
                       {PathMoveTo, 5, 3},
                       {PathLineTo, 9, 3},
                       {PathQuadTo, 9, 3},
                       {PathQuadTo, 12, 3},
                       {PathQuadTo, 15, 3},
                       {PathQuadTo, 14, 3},
                       {PathCubicTo, 13, 3},
                       {PathCubicTo, 15, 4},
                       {PathCubicTo, 16, 5},
                       {PathArcTo, 2.5, 3},
                       {PathArcTo, 0, 0},
                       {PathArcTo, 1, 0},
                       {PathArcTo, 0, 0},
                       {PathArcTo, 26, 5},
                       {PathClose, 0, 0},
                       {PathStop, 0, 0}},
                      "scene");
    EXPECT_EQ(scene.PathAt(1), nullptr);

    // Absolute vertical line on an empty path takes x 0; a style sets its
    // flags.
    scene.BeginPath();
    scene.VerLineTo(6, false);
    scene.SetStrokeWidth(5);
    scene.SetFill(0x11);
    // This clears the fill flag but not the colour, which is still 0x11 below. The stroke flag was
    // raised by setting a width alone.
    scene.SetFillNone();
    // The shift by (3, 4) and the one by (1, 1) on the next line add up to (4, 5) in the
    // attributes of the current path.
    scene.MultiplyTransform(U2DVectorAffine(1, 0, 0, 1, 3, 4));
    scene.CurrentTransform()->Translate(1, 1);
    PathExpectRecords(*scene.PathAt(1), {{PathLineTo, 0, 6}}, "vertical");
    const U2DVectorPathAttributes* a = scene.AttributesAt(1);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->stroke);
    EXPECT_FALSE(a->fill);
    EXPECT_EQ(a->fillColour, 0x11u);
    EXPECT_EQ(a->strokeWidth, 5);
    EXPECT_EQ(a->transform.tx, 4);
    EXPECT_EQ(a->transform.ty, 5);
    EXPECT_EQ(scene.AttributesAt(0)->fillColour, 0xFFFFFFFFu);
    EXPECT_EQ(scene.AttributesCount(), 2u);
}

TEST(VectorPathTest, FlatteningClosesToTheFirstVertexOfThePath)
{
    U2DVectorScene scene;
    scene.BeginPath();
    scene.MoveTo(0, 0, false);
    scene.LineTo(10, 0, false);
    scene.LineTo(10, 10, false);
    scene.ClosePath();
    scene.MoveTo(20, 20, false);
    scene.LineTo(30, 20, false);
    scene.ClosePath();
    scene.EndPath();
    // No pen is needed, as flattening just fills the list returned by Flattened() and draws
    // nothing.
    U2DVectorRenderContext context(nullptr);
    context.Flatten(*scene.PathAt(0), U2DVectorAffine());
    // The second close carries (0, 0), the start of the whole path, and not (20, 20), where its
    // own part began.
    PathExpectRecords(context.Flattened(),
                      {{PathMoveTo, 0, 0},
                       {PathLineTo, 10, 0},
                       {PathLineTo, 10, 10},
                       {PathClose, 0, 0},
                       {PathMoveTo, 20, 20},
                       {PathLineTo, 30, 20},
                       {PathClose, 0, 0}},
                      "two closes");
    // The transform applies to the flattened points.
    context.Flatten(*scene.PathAt(0), U2DVectorAffine(2, 0, 0, 1, 1, 0));
    // Vertex 1 was (10, 0), and 10 * 2 + 1 = 21. It also shows that each call starts a new list:
    // if points were appended, this one would still be 10.
    EXPECT_EQ(context.Flattened().VertexAt(1).x, 21);
}

TEST(VectorPathTest, StraightCurvesAddNoInnerPoints)
{
    U2DVectorCurveFlattener quad;
    quad.FlattenQuadratic({0, 0}, {5, 5}, {10, 10});
    EXPECT_EQ(quad.Points(), (std::vector<PathPt>{{0, 0}, {10, 10}}));
    U2DVectorCurveFlattener cubic;
    cubic.FlattenCubic({0, 0}, {3, 0}, {7, 0}, {10, 0});
    EXPECT_EQ(cubic.Points(), (std::vector<PathPt>{{0, 0}, {10, 0}}));
    // A control point beyond the end on the same line is reached.
    U2DVectorCurveFlattener beyond;
    // The curve is x = 40t - 30t², which runs out to about 13.3 at t = 2/3 before it returns to
    // 10. The two ends alone would miss that stretch, so being on one line is not enough to stop
    // halving.
    beyond.FlattenQuadratic({0, 0}, {20, 0}, {10, 0});
    EXPECT_GT(beyond.Points().size(), 2u);
    // Endless coordinates give just the ends.
    U2DVectorCurveFlattener endless;
    // No flatness test can be met with infinities or NaN, so the flattener has to give up on them
    // at once instead of halving on.
    endless.FlattenCubic({0, 0}, {INFINITY, 0}, {NAN, 3}, {10, 0});
    EXPECT_EQ(endless.Points().size(), 2u);
}

TEST(VectorPathTest, FlattenedCurvesStayWithinHalfAUnit)
{
    std::mt19937 random(931);
    std::uniform_real_distribution<double> coord(-60, 60);
    for (int round = 0; round < 150; ++round)
    {
        PathPt p[4];
        for (PathPt& q : p)
            q = {coord(random), coord(random)};
        // Odd rounds are cubic. Even ones are quadratic and use the first three points, though the
        // fourth is drawn and printed as well.
        const bool cubic = round % 2 == 1;
        U2DVectorCurveFlattener flattener;
        std::vector<PathPt> curve;
        // The curve is sampled straight from its polynomial at 2001 places, independently of the
        // flattener's halving.
        for (int k = 0; k <= 2000; ++k)
        {
            const double t = k / 2000.0, u = 1 - t;
            if (cubic)
                curve.push_back({u * u * u * p[0].first + 3 * u * u * t * p[1].first + 3 * u * t * t * p[2].first +
                                     t * t * t * p[3].first,
                                 u * u * u * p[0].second + 3 * u * u * t * p[1].second +
                                     3 * u * t * t * p[2].second + t * t * t * p[3].second});
            else
                curve.push_back({u * u * p[0].first + 2 * u * t * p[1].first + t * t * p[2].first,
                                 u * u * p[0].second + 2 * u * t * p[1].second + t * t * p[2].second});
        }
        if (cubic)
            flattener.FlattenCubic(p[0], p[1], p[2], p[3]);
        else
            flattener.FlattenQuadratic(p[0], p[1], p[2]);
        const auto& line = flattener.Points();
        ASSERT_GE(line.size(), 2u);
        // Exact equality is meant: the ends must be passed through as given, or neighbouring
        // segments would not join.
        EXPECT_EQ(line.front(), p[0]);
        EXPECT_EQ(line.back(), cubic ? p[3] : p[2]);
        EXPECT_LE(PathStray(line, curve), 0.5) << "round " << round << " " << p[0].first << "," << p[0].second << " " << p[1].first << "," << p[1].second << " " << p[2].first << "," << p[2].second << " " << p[3].first << "," << p[3].second << " n=" << line.size();
    }
}

namespace
{
// Drops the commands and keeps the positions, the form PathStray works on.
std::vector<PathPt> PathArcPoints(const U2DVectorArc& arc)
{
    std::vector<PathPt> out;
    for (const PathRec& r : PathRecords(arc.Vertices()))
        out.push_back({r.x, r.y});
    return out;
}
} // namespace

TEST(VectorPathTest, ArcsFollowTheirEllipse)
{
    struct Case
    {
        double x0, y0, rx, ry;
        bool large, sweep;
        // Angles are in radians, and a set sweep flag goes with rising ones. The first two cases
        // share their ends and differ in sweep: the first passes through (10, -10), the second
        // through (10, 10).
        double x2, y2, cx, cy, from, to; // the expected ellipse and its angles
    } cases[] = {
        {0, 0, 10, 10, false, true, 20, 0, 10, 0, M_PI, 2 * M_PI},
        {0, 0, 10, 10, false, false, 20, 0, 10, 0, M_PI, 0},
        {30, 5, 25, 25, true, true, 5, 30, 30, 30, -0.5 * M_PI, M_PI},
        {30, 5, 25, 25, false, false, 5, 30, 30, 30, -0.5 * M_PI, -M_PI},
        {30, 5, 25, 25, false, true, 5, 30, 5, 5, 0, 0.5 * M_PI},
        {0, 0, 4, 4, false, true, 20, 0, 10, 0, M_PI, 2 * M_PI}, // radii enlarged (1 < lambda <= 10)
    };
    for (const Case& c : cases)
    {
        const U2DVectorArc arc(c.x0, c.y0, c.rx, c.ry, 0, c.large, c.sweep, c.x2, c.y2);
        const auto records = PathRecords(arc.Vertices());
        ASSERT_GE(records.size(), 3u);
        // An arc brings its own start as a PathMoveTo, followed by lines up to the requested end.
        EXPECT_EQ(records.front().command, PathMoveTo);
        EXPECT_EQ(records.back().command, PathLineTo);
        EXPECT_NEAR(records.back().x, c.x2, 1e-9);
        EXPECT_NEAR(records.back().y, c.y2, 1e-9);
        double rx = c.rx, ry = c.ry;
        // The ends are 20 apart, so a radius of 4 cannot reach. Lambda is (10 / 4)² = 6.25, and
        // the radii grow by its root, 2.5, to 10.
        if (c.rx == 4)
            rx = ry = 10;
        std::vector<PathPt> ellipse;
        // The longest arc here is about 118 units, so 20,000 steps put the samples some 0.006
        // apart, and the error of the sampling stays well within the 1e-3 added to the limit.
        for (int k = 0; k <= 20000; ++k)
        {
            const double a = c.from + (c.to - c.from) * k / 20000.0;
            ellipse.push_back({c.cx + std::cos(a) * rx, c.cy + std::sin(a) * ry});
        }
        EXPECT_LE(PathStray(PathArcPoints(arc), ellipse), 0.125 + 1e-3) << c.x0 << "," << c.y0 << " r " << c.rx;
    }
}

TEST(VectorPathTest, DegenerateArcsBecomeLines)
{
    struct Case
    {
        const char* name;
        double x0, y0, rx, ry, x2, y2;
    } cases[] = {
        {"radii far too small", 0, 0, 1, 1, 40, 0},
        {"zero radius", 0, 0, 0, 5, 10, 3},
        {"other zero radius", 0, 0, 5, 0, 10, 3},
        {"end at start", 4, 4, 5, 5, 4, 4},
    };
    for (const Case& c : cases)
    {
        const U2DVectorArc arc(c.x0, c.y0, c.rx, c.ry, 0, false, true, c.x2, c.y2);
        // Each case gives a single line and no PathMoveTo, so the pen goes on from where it stood.
        // For radii of 1 and ends 40 apart, lambda is 20² = 400, far above the 10 up to which
        // radii are enlarged. An end equal to the start still gives its one line.
        PathExpectRecords(arc.Vertices(), {{PathLineTo, c.x2, c.y2}}, c.name);
    }
}

TEST(VectorPathTest, RotatedArcsTurnAboutTheirCentre)
{
    // A half ellipse 20 by 10 turned a quarter of a turn (about 1.5708 rad is
    // not an integer, so rotation 3 is used: the points must still lie on
    // the turned ellipse through both ends).
    const double phi = 3;
    const double cx = 0, cy = 0;
    // The ends are those of the long axis, about (19.80, -2.82) and its opposite. They are 40
    // apart, twice the larger radius, so the centre can be nowhere but the origin.
    const double x0 = cx - 20 * std::cos(phi), y0 = cy - 20 * std::sin(phi);
    const double x2 = cx + 20 * std::cos(phi), y2 = cy + 20 * std::sin(phi);
    const U2DVectorArc arc(x0, y0, 20, 10, phi, false, true, x2, y2);
    const auto points = PathArcPoints(arc);
    EXPECT_NEAR(points.front().first, x0, 1e-6);
    EXPECT_NEAR(points.front().second, y0, 1e-6);
    EXPECT_NEAR(points.back().first, x2, 1e-6);
    EXPECT_NEAR(points.back().second, y2, 1e-6);
    // The two ends lie on the ellipse by themselves, so a result that fell back to a straight line
    // has to be ruled out by the number of points.
    EXPECT_GT(points.size(), 10u);
    for (const PathPt& p : points)
    {
        // Turns the point back by phi into the axes of the ellipse, where its equation has the
        // squares of 20 and 10. The start becomes u = -20, v = 0 and gives 1.
        const double u = std::cos(phi) * (p.first - cx) + std::sin(phi) * (p.second - cy);
        const double v = -std::sin(phi) * (p.first - cx) + std::cos(phi) * (p.second - cy);
        EXPECT_NEAR(u * u / 400 + v * v / 100, 1.0, 1e-6);
    }
}

TEST(VectorPathTest, ArcRecordsAreTruncated)
{
    U2DVectorScene scene;
    scene.BeginPath();
    scene.MoveTo(0.5, 0, false);
    // Radii, rotation and end lose their fractions towards zero when the path is flattened: 20.7
    // becomes 20 and -3.5 becomes -3, where rounding down would give -4.
    scene.ArcTo(20.7, 20.7, 0.9, false, true, 10.9, -3.5, false);
    scene.ArcTo(1.7, 1.7, 0, false, true, 30.9, 0.2, false);
    scene.EndPath();
    U2DVectorRenderContext context(nullptr);
    context.Flatten(*scene.PathAt(0), U2DVectorAffine());
    // Radius 20 and end (10, -3) from the stored start; rotation 0.9 acts
    // as 0.
    const U2DVectorArc expected(0.5, 0, 20, 20, 0, false, true, 10, -3);
    const U2DVectorArc wider(0.5, 0, 21, 21, 0, false, true, 10, -3);
    // The path's own PathMoveTo stays in front of the one that the arc brings, so the start
    // appears twice.
    std::vector<PathRec> records{{PathMoveTo, 0.5, 0}};
    for (const PathRec& r : PathRecords(expected.Vertices()))
        records.push_back(r);
    EXPECT_NE(PathRecords(expected.Vertices()).back().y, PathRecords(wider.Vertices())[1].y);
    // Then radius 1 from the stored (10.9, -3.5): far too small, one line
    // to the truncated end.
    records.push_back({PathLineTo, 30, 0});
    // The second arc starts at the end as stored, (10.9, -3.5), which is about 19.4 from (30, 0).
    // With radius 1, lambda is about 94, hence the line.
    PathExpectRecords(context.Flattened(), records, "truncated");

    // Flags of 1 only count within 1e-10; a large flag read from a stored
    // 1.0 gives the long way round.
    U2DVectorScene big;
    big.BeginPath();
    big.MoveTo(0, 0, false);
    big.ArcTo(10, 10, 0, true, true, 10, 10, false);
    big.EndPath();
    context.Flatten(*big.PathAt(0), U2DVectorAffine());
    // The ends are a quarter of the circle apart, so the long way covers three quarters and needs
    // far more points than the short arc below.
    EXPECT_GT(context.Flattened().VertexCount(), 14u);
    const U2DVectorArc small(0, 0, 10, 10, 0, false, true, 10, 10);
    EXPECT_LT(small.Vertices().VertexCount(), 8u);
}

TEST(VectorPathTest, RenderStrokesOnePixelWideAndFillsTheInterior)
{
    std::vector<uint32_t> pixels(32 * 32, 0);
    U2DVectorRenderBuffer buffer(pixels.data(), 32, 32);
    U2DVectorRenderBase pen(&buffer);
    U2DVectorRenderContext context(&pen);
    U2DVectorScene scene;
    scene.BeginPath();
    scene.MoveTo(2, 2, false);
    scene.LineTo(12, 2, false);
    scene.LineTo(12, 12, false);
    scene.LineTo(2, 12, false);
    scene.ClosePath();
    scene.EndPath();
    // Styles set after EndPath still belong to this path, as its index did not change.
    scene.SetStroke(0xFF0000FF);
    scene.SetStrokeWidth(5);
    scene.SetFill(0xFF00FF00);
    context.RenderPath(*scene.PathAt(0), *scene.AttributesAt(0));
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 32 + x]; };
    EXPECT_EQ(at(7, 7), 0xFF00FF00u);
    // The fill touches the outline as well, and here the stroke colour must be the one that
    // remains.
    EXPECT_EQ(at(2, 7), 0xFF0000FFu);
    EXPECT_EQ(at(12, 12), 0xFF0000FFu);
    // With (3, 7) and (13, 7), this shows that the stroke covers one column on each side, although
    // the width was set to 5.
    EXPECT_EQ(at(1, 7), 0u);
    EXPECT_EQ(at(3, 7), 0xFF00FF00u);
    EXPECT_EQ(at(13, 7), 0u);

    // A stroke that starts with a line goes from where the pen stood
    // ((2, 2) after the close above) and rounds half away from zero.
    std::fill(pixels.begin(), pixels.end(), 0);
    U2DVectorScene second;
    second.BeginPath();
    second.LineTo(-0.5, 20.5, false);
    second.EndPath();
    second.SetStroke(7);
    context.RenderPath(*second.PathAt(0), *second.AttributesAt(0));
    // The pen keeps its position outside the buffer: -0.5 rounds to -1 and is not pulled back to
    // 0, which would change the slope of the line.
    EXPECT_EQ(pen.CurrentX(), -1);
    EXPECT_EQ(pen.CurrentY(), 21);
    EXPECT_EQ(at(2, 2), 7u);
}

// Huge curves: halving stops at a bounded depth and the curve is still
// followed there to its end, inside its control points' box. Control points
// so far apart that the squares of the flatness test would overflow give the
// ends only, at once.
TEST(VectorPathTest, HugeCurvesAreHalvedToABoundedDepth)
{
    struct Case {
        const char* what;
        // The number of points selects the method that is called below.
        std::vector<PathPt> p; // three points: quadratic, four: cubic
        bool followed;         // false: the ends only
    };
    // A double ends near 1.8e308. Coordinates of 1e40 multiply to 1e80, whose square still fits;
    // 1e150 gives 1e300 and 1e100 gives 1e200, and neither can be squared. The fifth case has its
    // ends close together, so the distance between the ends does not tell how large the curve is.
    const Case cases[] = {
        {"cubic of 1e12", {{0, 0}, {1e12, -1e12}, {-1e12, 1e12}, {1e12, 0}}, true},
        {"cubic of 1e40", {{0, 0}, {1e40, 1e40}, {2e40, -1e40}, {3e40, 1}}, true},
        {"quadratic of 1e20", {{0, 0}, {1e20, -1e20}, {2e20, 5}}, true},
        {"cubic of 1e150", {{0, 0}, {1e150, 1e150}, {2e150, -1e150}, {3e150, 1}}, false},
        {"cubic of 1e100 with small ends", {{0, 0}, {1e100, 1}, {-1e100, 1}, {1, 0}}, false},
        {"quadratic of 1e150", {{0, 0}, {1e150, -1e150}, {2e150, 5}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        U2DVectorCurveFlattener flattener;
        if (c.p.size() == 4)
            flattener.FlattenCubic(c.p[0], c.p[1], c.p[2], c.p[3]);
        else
            flattener.FlattenQuadratic(c.p[0], c.p[1], c.p[2]);
        const auto& line = flattener.Points();
        EXPECT_EQ(line.front(), c.p.front());
        EXPECT_EQ(line.back(), c.p.back());
        if (!c.followed)
        {
            EXPECT_EQ(line.size(), 2u);
            continue;
        }
        EXPECT_GT(line.size(), 1000u);
        // Sixteen full halvings give 65,536 pieces, and so one point more than that.
        EXPECT_LE(line.size(), (1u << 16) + 1);
        // A Bézier curve stays inside the box around its control points. The infinities let the
        // first point set all four sides.
        double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
        for (const PathPt& q : c.p)
        {
            left = std::min(left, q.first);
            right = std::max(right, q.first);
            top = std::min(top, q.second);
            bottom = std::max(bottom, q.second);
        }
        // No stretch of the curve is left out: every step is a small part
        // of the curve's size.
        const double size = std::max(right - left, bottom - top);
        double longest = 0;
        for (size_t i = 0; i < line.size(); ++i)
        {
            // Each comparison is false for NaN, so a coordinate that overflowed on the way fails
            // here as well.
            ASSERT_TRUE(line[i].first >= left && line[i].first <= right) << line[i].first;
            ASSERT_TRUE(line[i].second >= top && line[i].second <= bottom) << line[i].second;
            if (i > 0)
                longest = std::max(longest, std::hypot(line[i].first - line[i - 1].first,
                                                       line[i].second - line[i - 1].second));
        }
        EXPECT_LE(longest, size / 1000);
    }
}
