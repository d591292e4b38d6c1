// The shells of traced regions against Python's shapely buffers of the same
// polygon (round joins): area within 2 %, every point of ours within one
// unit of the oracle's outline; inward shells that vanish give the empty
// polygon; fewer than three points give none.

#include "UTraceShellAlgorith.h"
#include "UTraceShellAlgorithm.h"

#include "FileTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Points = std::vector<std::pair<int16_t, int16_t>>;

// Prints "<our area / oracle area> <largest distance of our points to the
// oracle's outline> <oracle empty 0/1>".
const char* const kOracle = R"(
import sys
from shapely.geometry import Polygon, Point
lines = open(sys.argv[1]).read().split("\n")
t = float(lines[0])
trace = [tuple(map(float, p.split(","))) for p in lines[1].split(";") if p]
ours = [tuple(map(float, p.split(","))) for p in lines[2].split(";") if p]
oracle = Polygon(trace).buffer(t, join_style=1, resolution=32)
if oracle.geom_type == "MultiPolygon":
    oracle = max(oracle.geoms, key=lambda g: g.area)
if oracle.is_empty:
    print(0, 0, 1)
    sys.exit(0)
mine = Polygon(ours) if len(ours) >= 3 else Polygon()
far = max((oracle.exterior.distance(Point(p)) for p in ours), default=0)
print(mine.area / oracle.area, far, 0)
)";

// Holds what the script prints. The starting values fit neither outcome the tests look for, so a
// script that prints nothing usable also fails the ratio check or the empty check.
struct Verdict
{
    double areaRatio = 0;
    double farthest = 0;
    bool oracleEmpty = false;
};

// Writes each point as x,y; so that {{1, 1}, {5, 5}} becomes 1,1;5,5; and no points give an empty
// line. The script skips the empty piece after the last semicolon.
std::string Listing(const Points& points)
{
    std::string text;
    for (const auto& [x, y] : points)
        text += std::to_string(x) + "," + std::to_string(y) + ";";
    return text;
}

// Passes three lines through a file: the signed distance, the trace and our shell. Where the
// buffer falls into several pieces, the script compares with the largest.
Verdict AskOracle(const std::string& folder, const Points& trace, float t, const Points& ours)
{
    const std::string input = folder + "/shell.txt";
    {
        // The inner block closes the file, and so flushes it, before the script opens it.
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out << t << "\n" << Listing(trace) << "\n" << Listing(ours) << "\n";
    }
    std::string output;
    EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", kOracle, input}, output), 0) << output;
    Verdict verdict;
    int empty = 0;
    std::istringstream(output) >> verdict.areaRatio >> verdict.farthest >> empty;
    verdict.oracleEmpty = empty != 0;
    return verdict;
}

// The sign picks the class: zero and outward distances go to UTraceShellAlgorith, inward ones to
// UTraceShellAlgorithm, still negative. The two names differ by one letter.
Points Shell(const Points& trace, float t)
{
    Points shell;
    if (t >= 0)
        UTraceShellAlgorith().CalcShell(trace, t, shell);
    else
        UTraceShellAlgorithm().CalcShell(trace, t, shell);
    return shell;
}

// The sides are 100 long, so an inward distance above 50 leaves nothing.
const Points kSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
// A traced blob, clockwise on the screen, with a notch.
const Points kBlob = {{120, 80},  {170, 70},  {220, 95}, {240, 150}, {215, 210}, {160, 230},
                      {150, 180}, {130, 175}, {95, 200}, {70, 150},  {85, 100}};
// A thin "L": an inward shell of 12 consumes the arms.
const Points kThinL = {{0, 0}, {20, 0}, {20, 100}, {100, 100}, {100, 120}, {0, 120}};

TEST(TraceShellTest, ShellsMatchTheBuffersOfTheSamePolygon)
{
    ScopedTempDir folder;
    const struct
    {
        const char* name;
        const Points& trace;
        float t;
    } cases[] = {
        {"square out", kSquare, 10.0f}, {"square in", kSquare, -10.0f}, {"blob out", kBlob, 23.5f},
        {"blob in", kBlob, -8.0f},      {"blob thin", kBlob, 0.5f},     {"L in", kThinL, -6.0f},
        {"L out", kThinL, 40.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Points ours = Shell(c.trace, c.t);
        ASSERT_GE(ours.size(), 3u);
        const Verdict verdict = AskOracle(folder.Path(), c.trace, c.t, ours);
        ASSERT_FALSE(verdict.oracleEmpty);
        // The square grown by 10 covers about 10000 + 4000 + 314 = 14314, rounded corners
        // included, so 2 % allows some 286. The area catches a shell that cuts off a stretch,
        // which the distance check alone could pass.
        EXPECT_NEAR(verdict.areaRatio, 1.0, 0.02);
        EXPECT_LE(verdict.farthest, 1.0);
    }
}

TEST(TraceShellTest, AnInwardShellThatVanishesIsEmpty)
{
    ScopedTempDir folder;
    // The arms are 20 wide and would lose 12 from each side, 24 in all.
    const Points ours = Shell(kThinL, -12.0f);
    EXPECT_TRUE(ours.empty());
    EXPECT_TRUE(AskOracle(folder.Path(), kThinL, -12.0f, ours).oracleEmpty);
    EXPECT_TRUE(Shell(kSquare, -60.0f).empty());
}

TEST(TraceShellTest, FewPointsOrNoDistance)
{
    EXPECT_TRUE(Shell({}, 5.0f).empty());
    EXPECT_TRUE(Shell({{1, 1}, {5, 5}}, 5.0f).empty());
    // No distance: the trace itself.
    const Points same = Shell(kSquare, 0.0f);
    // Four points with each of the four corners among them means the same set; order and starting
    // corner are left open.
    ASSERT_EQ(same.size(), 4u);
    for (const auto& p : kSquare)
        EXPECT_NE(std::find(same.begin(), same.end(), p), same.end());
    // Starts with a point in it, so the call has to empty its output. The class is called directly
    // because NAN fails t >= 0, and Shell would pass it to the other one.
    Points shell{{9, 9}};
    UTraceShellAlgorith().CalcShell(kSquare, NAN, shell);
    EXPECT_TRUE(shell.empty()) << "a thickness that is no number gives no shell";
}

TEST(TraceShellTest, CoordinatesStayWithin16Bits)
{
    // Grown by 500, the right side would lie at 33260, past INT16_MAX at 32767; plain narrowing to
    // 16 bits would wrap it to -32276.
    const Points edge = {{32000, 32000}, {32760, 32000}, {32760, 32760}, {32000, 32760}};
    const Points shell = Shell(edge, 500.0f);
    ASSERT_FALSE(shell.empty());
    bool clamped = false;
    for (const auto& [x, y] : shell)
        clamped = clamped || x == INT16_MAX || y == INT16_MAX;
    EXPECT_TRUE(clamped);
}
} // namespace
