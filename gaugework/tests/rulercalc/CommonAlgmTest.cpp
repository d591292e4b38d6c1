// The common algorithms against the case tables of
// data/rulercalc/make_algm_cases.py, which works them out with NumPy from
// the formulas alone, and the edge cases the tables cannot show.

#include "ScopedAssertRecorder.h"
#include "TextTableRows.h"
#include "UCommonAlgm.h"
#include "URulerCalcValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Table(const char* name)
{
    return std::string(TEST_DATA_DIR) + "/rulercalc/" + name;
}

std::vector<int> Numbers(const std::string& text) { return text_table::Numbers<int>(text); }

// Floats that went through the same single-precision steps may still
// differ in the last places the table prints.
void ExpectAlgmClose(float expected, float actual, const char* what)
{
    EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-6F + 1e-6F) << what;
}
} // namespace

TEST(CommonAlgmTest, AnglesFoldAndScanLinesTiltAsTheTableSays)
{
    const std::vector<text_table::Row> rows = text_table::ReadRows(Table("angles.tsv"), 3);
    ASSERT_GE(rows.size(), 20u);
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.strLine);
        const int expected = std::stoi(row.vecFields[2]);
        if (row.vecFields[0] == "fold")
        {
            EXPECT_EQ(float(expected), UCommonAlgm::CalcVecAngle(std::stof(row.vecFields[1])));
            continue;
        }
        const std::vector<int> p = Numbers(row.vecFields[1]);
        ASSERT_EQ(p.size(), 4u);
        const ULine line{int16_t(p[0]), int16_t(p[1]), int16_t(p[2]), int16_t(p[3])};
        EXPECT_EQ(expected, UCommonAlgm::GetSpecilizeScanLineAngle(line));
    }
}

TEST(CommonAlgmTest, LevelsOfEveryRowMapBackAsTheTableSays)
{
    const std::vector<text_table::Row> rows = text_table::ReadRows(Table("levels.tsv"), 8);
    ASSERT_GT(rows.size(), 1000u);
    int checked = 0;
    for (const text_table::Row& row : rows)
    {
        std::vector<int> v;
        for (const std::string& field : row.vecFields)
            v.push_back(std::stoi(field));
        const int top = v[0], bottom = v[1], base = v[2];
        const bool reverse = v[3] != 0;
        const URect rect(0, top, 100, bottom);
        ASSERT_EQ(v[4], UCommonAlgm::CalcBaseLineLevel(reverse, top, bottom, base)) << row.strLine;
        int16_t level = int16_t(v[6]);
        UCommonAlgm::ConvertToScreenPoint(&level, 1, base, reverse, rect);
        EXPECT_EQ(v[7], level) << row.strLine;
        EXPECT_EQ(v[7], UCommonAlgm::CalYCoordinate(v[6], v[4], base, reverse, rect)) << row.strLine;
        ++checked;
    }
    EXPECT_EQ(checked, int(rows.size()));
}

TEST(CommonAlgmTest, ConvertToScreenPointTurnsAWholeColumnArrayInPlace)
{
    // One array through one call gives what each entry gives alone, and
    // entries without a value stay as they are.
    const URect rect(0, 20, 1024, 276);
    std::vector<int16_t> levels = {-1, 0, 17, 128, 255, -7, 200};
    std::vector<int16_t> rows = levels;
    UCommonAlgm::ConvertToScreenPoint(rows.data(), int(rows.size()), 150, false, rect);
    const int base_level = UCommonAlgm::CalcBaseLineLevel(false, 20, 276, 150);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(UCommonAlgm::CalYCoordinate(levels[i], base_level, 150, false, rect), rows[i]) << i;
    EXPECT_EQ(-1, rows[0]);
    EXPECT_EQ(-7, rows[5]);
}

TEST(CommonAlgmTest, ASpectrumTwoRowsHighHasNoLevelAndMapsToItsTop)
{
    // Rows 5 and 6 with the bottom at 6: bottom - top - 1 is 0 and the
    // scale would divide by zero.
    EXPECT_LT(UCommonAlgm::CalcBaseLineLevel(false, 5, 6, 6), 0);
    EXPECT_LT(UCommonAlgm::CalcBaseLineLevel(true, 5, 6, 5), 0);
    EXPECT_EQ(5, UCommonAlgm::CalYCoordinate(17, -1, 6, true, URect(0, 5, 10, 6)));
    int16_t levels[] = {0, 3, 255, -1};
    UCommonAlgm::ConvertToScreenPoint(levels, 4, 6, false, URect(0, 5, 10, 6));
    EXPECT_EQ(5, levels[0]);
    EXPECT_EQ(5, levels[1]);
    EXPECT_EQ(5, levels[2]);
    EXPECT_EQ(-1, levels[3]);
}

TEST(CommonAlgmTest, GeometryParametersOfSyntheticCyclesMatchTheTable)
{
    const std::vector<text_table::Row> rows = text_table::ReadRows(Table("geometry.tsv"), 17);
    ASSERT_GE(rows.size(), 8u);
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.vecFields[0]);
        const std::vector<int> xs = Numbers(row.vecFields[1]);
        const std::vector<int> ys = Numbers(row.vecFields[2]);
        ASSERT_EQ(xs.size(), ys.size());
        std::vector<int16_t> x(xs.begin(), xs.end());
        std::vector<int16_t> y(ys.begin(), ys.end());
        GeometryParam_Struct param;
        param.fReserved = 42.0F;
        UCommonAlgm::CalcGeometryParam(x.data(), y.data(), int(x.size()), param, std::stoi(row.vecFields[3]),
                                       std::stof(row.vecFields[4]), std::stof(row.vecFields[5]),
                                       row.vecFields[6] == "1");
        ExpectAlgmClose(std::stof(row.vecFields[7]), param.fPeakValue, "peak");
        ExpectAlgmClose(std::stof(row.vecFields[8]), param.fSecondValue, "second");
        ExpectAlgmClose(std::stof(row.vecFields[9]), param.fEndValue, "end");
        ExpectAlgmClose(std::stof(row.vecFields[10]), param.fMeanValue, "mean");
        EXPECT_EQ(std::stoi(row.vecFields[11]), param.nPeakIndex);
        EXPECT_EQ(std::stoi(row.vecFields[12]), param.nSecondIndex);
        ExpectAlgmClose(std::stof(row.vecFields[13]), param.fArea, "area");
        ExpectAlgmClose(std::stof(row.vecFields[14]), param.fSquareSum, "squares");
        ExpectAlgmClose(std::stof(row.vecFields[15]), param.fTimeToPeak, "time to peak");
        ExpectAlgmClose(std::stof(row.vecFields[16]), param.fTimePeakToEnd, "peak to end");
        // The field that belongs to other callers is left alone.
        EXPECT_EQ(42.0F, param.fReserved);
    }
}

TEST(CommonAlgmTest, GeometryWithoutAPositiveValueGivesNoMean)
{
    int16_t x[] = {0, 4, 8};
    int16_t y[] = {-3, -1, -2};
    GeometryParam_Struct param;
    UCommonAlgm::CalcGeometryParam(x, y, 3, param, 50, 1.0F, 1.0F, false);
    EXPECT_EQ(rulercalc::kInvalidFloat, param.fMeanValue);
    EXPECT_EQ(0, param.nPeakIndex);
    EXPECT_EQ(0, param.nSecondIndex);
    EXPECT_EQ(0.0F, param.fArea);
    // The rows without value became zero distances.
    EXPECT_EQ(0, y[0]);
    EXPECT_EQ(0, y[2]);
}

TEST(CommonAlgmTest, GeometryKeepsAStalePeakIndexInsideTheTrace)
{
    ScopedAssertRecorder asserts;
    int16_t x[] = {0, 1, 2};
    int16_t y[] = {90, 80, 95};
    GeometryParam_Struct param;
    param.nPeakIndex = 40;
    UCommonAlgm::CalcGeometryParam(x, y, 3, param, 100, 1.0F, 1.0F, false);
    EXPECT_EQ(1, param.nPeakIndex);
    EXPECT_EQ(1u, asserts.Count());
}

TEST(CommonAlgmTest, GeometryAddsItsSumsToWhatTheRecordHolds)
{
    // Velocities 10, 20, 5 over x 0, 1, 3: trapezoids 15 and 25, squares
    // 100 + 400 + 25. A record that holds sums already carries them on.
    const int16_t x[] = {0, 1, 3};
    int16_t y[] = {90, 80, 95};
    GeometryParam_Struct param;
    param.fArea = 7.0F;
    param.fSquareSum = 3.0F;
    UCommonAlgm::CalcGeometryParam(x, y, 3, param, 100, 1.0F, 1.0F, false);
    EXPECT_EQ(7.0F + 40.0F, param.fArea);
    EXPECT_EQ(3.0F + 525.0F, param.fSquareSum);
    EXPECT_EQ(1, param.nPeakIndex);
    EXPECT_EQ(20.0F, param.fPeakValue);
}

namespace
{
// The area, the squares and the peak as the geometry sums them term by
// term in float, over its own copy of the screen rows.
struct FloatSums
{
    float fArea;
    float fSquareSum;
    int nPeakIndex;
};

FloatSums SumsTermByTerm(const std::vector<int16_t>& x, std::vector<int16_t> y, int base_line, bool reverse,
                         const GeometryParam_Struct& start)
{
    FloatSums sums{start.fArea, start.fSquareSum, start.nPeakIndex};
    for (size_t j = 0; j < y.size(); ++j)
    {
        int16_t v = y[j] < 0 ? int16_t(0) : static_cast<int16_t>(base_line - y[j]);
        if (reverse)
            v = static_cast<int16_t>(-v);
        y[j] = v;
        if (std::fabs(float(y[size_t(sums.nPeakIndex)])) < std::fabs(float(v)))
            sums.nPeakIndex = int(j);
        if (j > 0)
            sums.fArea += static_cast<float>((double(v) + double(y[j - 1])) * (double(x[j]) - double(x[j - 1])) * 0.5);
        sums.fSquareSum += static_cast<float>(int(v) * int(v));
    }
    return sums;
}
} // namespace

TEST(CommonAlgmTest, GeometrySumsAreTheTermByTermFloatSumsBitForBit)
{
    // Whole-number sums stand in for the float sums only while those are
    // exact: small and large values, any steps, both directions, and
    // records that already hold sums (or a negative zero) all give the
    // term-by-term floats to the bit.
    struct Case
    {
        const char* szName;
        int nCount;
        int nHigh;
        std::vector<int> vecSteps;
        bool bReverse;
        float fStartArea;
        float fStartSquares;
    };
    const std::vector<Case> cases = {
        {"small, unit steps", 300, 120, {1}, false, 0.0F, 0.0F},
        {"small, reversed", 300, 120, {1}, true, 0.0F, 0.0F},
        {"large values past exact floats", 900, 600, {1}, false, 0.0F, 0.0F},
        {"mixed steps", 400, 200, {1, 2, 0, -1, 3}, false, 0.0F, 0.0F},
        {"steps past the 16-bit end", 300, 150, {300}, true, 0.0F, 0.0F},
        {"a record holding sums", 300, 120, {1}, false, 7.5F, 3.0F},
        {"a record holding negative zeros", 1, 0, {1}, false, -0.0F, -0.0F},
        {"negative zeros and a flat trace", 50, 0, {-1}, false, -0.0F, -0.0F},
    };
    constexpr int kBase = 400;
    uint32_t n_seed = 4242;
    auto next = [&n_seed](int n_range) {
        n_seed = n_seed * 1103515245U + 12345U;
        return int((n_seed >> 16) % uint32_t(std::max(n_range, 1)));
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        std::vector<int16_t> x(size_t(c.nCount));
        std::vector<int16_t> y(size_t(c.nCount));
        x[0] = 100;
        for (int j = 0; j < c.nCount; ++j)
        {
            if (j > 0)
                x[size_t(j)] = static_cast<int16_t>(x[size_t(j - 1)] + c.vecSteps[size_t(j) % c.vecSteps.size()]);
            // Rows above and below the base line, a few off the screen.
            y[size_t(j)] = next(11) == 0 ? int16_t(-1)
                                         : static_cast<int16_t>(kBase - (c.nHigh > 0 ? next(2 * c.nHigh) - c.nHigh / 2 : 0));
        }
        GeometryParam_Struct param;
        param.fArea = c.fStartArea;
        param.fSquareSum = c.fStartSquares;
        const FloatSums expected = SumsTermByTerm(x, y, kBase, c.bReverse, param);
        UCommonAlgm::CalcGeometryParam(x.data(), y.data(), c.nCount, param, kBase, 1.0F, 1.0F, c.bReverse);
        EXPECT_EQ(std::signbit(param.fArea), std::signbit(expected.fArea));
        EXPECT_EQ(param.fArea, expected.fArea);
        EXPECT_EQ(std::signbit(param.fSquareSum), std::signbit(expected.fSquareSum));
        EXPECT_EQ(param.fSquareSum, expected.fSquareSum);
        EXPECT_EQ(param.nPeakIndex, expected.nPeakIndex);
    }
}

TEST(CommonAlgmTest, CursorAnglesAndInclinations)
{
    struct
    {
        int16_t cursor;
        int16_t expected;
    } cursor_cases[] = {{0, 0}, {90, 90}, {91, -89}, {270, 90}, {271, -89}, {359, -1}, {360, 180}, {-1, -181}};
    for (const auto& c : cursor_cases)
        EXPECT_EQ(c.expected, UCommonAlgm::GetSpecilizeCursorAngle(c.cursor)) << c.cursor;

    // Folded difference of the signed cursor angle and the scan line's.
    EXPECT_EQ(20, UCommonAlgm::CalculateInclination(60, 40));
    EXPECT_EQ(60, UCommonAlgm::CalculateInclination(300, 0));
    EXPECT_EQ(15, UCommonAlgm::CalculateInclination(30, -45 + 90));
    EXPECT_EQ(75, UCommonAlgm::CalcuateInclination(30, ULine(100, 100, 0, 0)));
}

TEST(CommonAlgmTest, SortPointsOrdersByDistanceFromTheFirstAlongTheWiderAxis)
{
    // The first two lie further apart in x: sorted by |x - x0|, stable.
    UPoint by_x[] = {UPoint(50, 5), UPoint(10, 6), UPoint(45, 100), UPoint(60, 0), UPoint(55, 9)};
    UCommonAlgm::SortPoints(by_x, 5);
    const UPoint expected_x[] = {UPoint(50, 5), UPoint(45, 100), UPoint(55, 9), UPoint(60, 0), UPoint(10, 6)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected_x[i], by_x[i]) << i;

    // Equal spreads count as y.
    UPoint by_y[] = {UPoint(0, 0), UPoint(3, 3), UPoint(100, -1), UPoint(-9, 2)};
    UCommonAlgm::SortPoints(by_y, 4);
    const UPoint expected_y[] = {UPoint(0, 0), UPoint(100, -1), UPoint(-9, 2), UPoint(3, 3)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected_y[i], by_y[i]) << i;

    ScopedAssertRecorder asserts;
    UCommonAlgm::SortPoints(nullptr, 3);
    EXPECT_EQ(std::vector<std::string>{"NULL != pPoints"}, asserts.Reported());
}

TEST(CommonAlgmTest, DiscsOfAnUprightRectangleHaveItsWidth)
{
    // An axis from (50, 10) to (50, 110): turned onto itself (angle 0 for a
    // downward axis); the contour is a rectangle 40 wide around it, a
    // little longer than the axis so that every disc level crosses both
    // sides.
    const ULine axis(50, 10, 50, 110);
    EXPECT_NEAR(0.0, UCommonAlgm::GetLongAxisAngle(axis), 1e-9);
    std::vector<UPoint> contour;
    for (int y = 5; y <= 115; y += 5)
        contour.emplace_back(30, int16_t(y));
    for (int y = 115; y >= 5; y -= 5)
        contour.emplace_back(70, int16_t(y));
    std::vector<UPointFloat> turned(contour.size());
    UPointFloat s;
    UPointFloat e;
    const float length = UCommonAlgm::NormalizeCoornidate(axis, contour.data(), int(contour.size()), s, e,
                                                          turned.data());
    EXPECT_FLOAT_EQ(100.0F, length);

    constexpr int n = 4;
    float widths[n] = {};
    ULine lines[n];
    UCommonAlgm::GetSecantLine(n, widths, lines, contour.data(), &axis, &s, &e, turned.data(), int(turned.size()));
    for (int k = 0; k < n; ++k)
    {
        EXPECT_FLOAT_EQ(40.0F, widths[k]) << k;
        // Each secant runs across the rectangle at its disc's lower level.
        EXPECT_EQ(UPoint(30, int16_t(10 + 25 * k)), lines[k].GetStart()) << k;
        EXPECT_EQ(UPoint(70, int16_t(10 + 25 * k)), lines[k].GetEnd()) << k;
    }
}

TEST(CommonAlgmTest, SecantLinesOfAFlatAxisWriteNothing)
{
    const UPointFloat s(3.0F, 7.0F);
    const UPointFloat e(9.0F, 7.0F);
    const UPointFloat curve[] = {{1.0F, 6.0F}, {5.0F, 8.0F}, {10.0F, 6.0F}};
    float widths[2] = {-5.0F, -5.0F};
    UCommonAlgm::GetSecantLine(2, widths, nullptr, nullptr, nullptr, &s, &e, curve, 3);
    EXPECT_EQ(-5.0F, widths[0]);
    EXPECT_EQ(-5.0F, widths[1]);
}

TEST(CommonAlgmTest, SmallConversions)
{
    EXPECT_EQ(33, UCommonAlgm::CalcROILength(0.3F, 10.0F));
    EXPECT_EQ(10, UCommonAlgm::CalcROILength(0.0F, 10.9F));
    EXPECT_EQ(37, UCommonAlgm::CalcROISize(1.5F, 25));
    const int height[][2] = {{2, 2}, {4, 4}, {3, 2}, {0, 2}};
    for (const auto& c : height)
        EXPECT_EQ(c[1], UCommonAlgm::CorrectHeightLineIndex(c[0]));
    const int width[][2] = {{1, 1}, {3, 3}, {2, 1}, {9, 1}};
    for (const auto& c : width)
        EXPECT_EQ(c[1], UCommonAlgm::CorrectWidthLineIndex(c[0]));
    float out1 = 0.0F;
    float out2 = 0.0F;
    UCommonAlgm::RotateCoordinate(1.0F, 2.0F, 3.0F, 4.0F, &out1, &out2);
    EXPECT_EQ(2.0F * 3.0F + 1.0F * 4.0F, out1);
    EXPECT_EQ(2.0F * 4.0F - 1.0F * 3.0F, out2);

    // 3-4-5 triangle: 10 further along q -> p is 6 in x and 8 in y.
    UPoint p(13, 24);
    UCommonAlgm::ExpandPoint(p, UPoint(10, 20), 10.0F);
    EXPECT_EQ(UPoint(19, 32), p);
    UPoint left(7, 20);
    UCommonAlgm::ExpandPoint(left, UPoint(10, 20), 4.0F);
    EXPECT_EQ(UPoint(3, 20), left);
}
