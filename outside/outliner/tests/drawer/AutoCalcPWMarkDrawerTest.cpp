// The drawer of the automatic calculation's traces and cycle lines:
// levels become rows of the image rectangle's level scale with the base
// line's level on the base line's row, a column without a value breaks
// the trace, the VTI trace keeps to its cycles, a line replaces the trace,
// erasing clears the canvas.

#include "RecordingPointExport.h"
#include "UAutoCalcPWMarkDrawer.h"
#include "UPWAutoDataInterface.h"
#include "UPolylineObserver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class BaseLineSource : public UPWAutoDataInterface
{
public:
    int nBaseLine = 380;
    int nAsked = 0;
    void GetMaxSpeedAddr(const int16_t*, int16_t*, int, const URect&) override {}
    void GetMeanSpeedAddr(const int16_t*, int16_t*, int, const URect&) override {}
    void GetValidPwCyclePosInfo(int16_t, int16_t, int*, int*, int) override {}
    void GetDImgVelAndTimeInfo(int& base_line, float& v, float& t) override
    {
        ++nAsked;
        base_line = nBaseLine;
        v = 1.0F;
        t = 1.0F;
    }
    bool IsPWScopeZero() override { return false; }
    void SetTraceFlag(bool) override {}
};

bool Has(const std::vector<UPoint>& points, int x, int y)
{
    return std::find(points.begin(), points.end(), UPoint(int16_t(x), int16_t(y))) != points.end();
}

class AutoCalcPWMarkDrawerTest : public ::testing::Test
{
protected:
    // Rows 20 to 419: 399 steps for 256 levels; the base line at row 380
    // is level 25.
    BaseLineSource m_source;
    RecordingPointExport m_canvas;
    UAutoCalcPWMarkDrawer m_drawer{nullptr, 25, URect(0, 20, 1600, 420), &m_source};
    void SetUp() override { m_drawer.Attach(new UPolylineObserver(&m_canvas)); }
};
} // namespace

TEST_F(AutoCalcPWMarkDrawerTest, LevelsBecomeRowsOfTheImagesScale)
{
    struct Case
    {
        int nLevel;
        bool bVRev;
        int nRow;
    };
    // Worked out by hand: m = trunc(399 / 256 x level + 0.5), the row m up
    // from the bottom row (down from the top when reversed), one more past
    // the base line's row.
    const Case cases[] = {
        {0, false, 419},   {10, false, 403}, {25, false, 380}, {128, false, 218},
        {255, false, 21},  {-1, false, -1},  {128, true, 220}, {0, true, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLevel);
        EXPECT_EQ(m_drawer.LevelToRow(c.nLevel, c.bVRev), c.nRow);
    }
    // Reversed, the base line's row is the source's own.
    m_source.nBaseLine = 60;
    EXPECT_EQ(m_drawer.LevelToRow(25, true), 60);
}

// A trace asks the source for its base line once and puts every sample on
// the row LevelToRow gives it, either way up and with the base line moved.
TEST_F(AutoCalcPWMarkDrawerTest, ATraceIsDrawnOnTheRowsOfItsLevelsAskingForTheBaseLineOnce)
{
    std::vector<int16_t> xs, levels;
    for (int i = 0; i < 300; ++i)
    {
        xs.push_back(int16_t(10 + i));
        levels.push_back(int16_t(i % 7 == 3 ? -1 : (i * 37) % 256));
    }
    levels[5] = 25; // the base line's level
    for (const int baseLine : {380, 60})
        for (const bool vrev : {false, true})
        {
            SCOPED_TRACE(::testing::Message() << baseLine << " " << vrev);
            m_source.nBaseLine = baseLine;
            m_source.nAsked = 0;
            m_drawer.DrawRealImgAutoTrace(int(xs.size()), xs.data(), levels.data(), vrev);
            EXPECT_EQ(m_source.nAsked, 1);
            std::vector<UPoint> drawn;
            for (const std::vector<UPoint>& piece : m_drawer.GetTrace())
                drawn.insert(drawn.end(), piece.begin(), piece.end());
            std::vector<UPoint> expected;
            for (size_t i = 0; i < xs.size(); ++i)
                if (levels[i] >= 0)
                    expected.emplace_back(xs[i], int16_t(m_drawer.LevelToRow(levels[i], vrev)));
            EXPECT_EQ(drawn, expected);
            EXPECT_TRUE(Has(drawn, 15, baseLine));
        }
}

TEST_F(AutoCalcPWMarkDrawerTest, AColumnWithoutAValueBreaksTheTrace)
{
    const int16_t xs[] = {100, 101, 102, 103, 104};
    const int16_t levels[] = {0, 10, -1, 128, 128};
    m_drawer.SetPenStyle(LINE_SOLID);
    m_drawer.DrawRealImgAutoTrace(5, xs, levels, false);
    ASSERT_EQ(m_drawer.GetTrace().size(), 2U);
    EXPECT_EQ(m_drawer.GetTrace()[0], (std::vector<UPoint>{{100, 419}, {101, 403}}));
    EXPECT_EQ(m_drawer.GetTrace()[1], (std::vector<UPoint>{{103, 218}, {104, 218}}));
    EXPECT_TRUE(Has(m_canvas.points, 100, 419));
    EXPECT_TRUE(Has(m_canvas.points, 101, 403));
    EXPECT_TRUE(Has(m_canvas.points, 104, 218));
    // Nothing joins the two pieces across the gap.
    for (const UPoint& p : m_canvas.points)
        EXPECT_NE(p.GetX(), 102);
}

TEST_F(AutoCalcPWMarkDrawerTest, TheVTITraceDrawsOnlyTheColumnsOfItsCyclesEitherWayUp)
{
    const int16_t xs[] = {100, 101, 102, 103, 104, 105, 106};
    const int16_t levels[] = {0, 10, 128, 128, 255, -1, 10};
    // Two cycles, 100 to 101 and 103 to 106, both ends included.
    const std::vector<UPoint> ranges = {UPoint(103, 106), UPoint(100, 101)};
    for (const bool vrev : {false, true})
    {
        SCOPED_TRACE(vrev);
        m_drawer.DrawKeenVTIRealImgAutoTrace(7, xs, levels, vrev, &ranges);
        auto row = [&](int level) { return int16_t(m_drawer.LevelToRow(level, vrev)); };
        const std::vector<std::vector<UPoint>> expected = {
            {{100, row(0)}, {101, row(10)}}, {{103, row(128)}, {104, row(255)}}, {{106, row(10)}}};
        EXPECT_EQ(m_drawer.GetTrace(), expected);
    }
    // No cycles, no trace.
    m_drawer.DrawKeenVTIRealImgAutoTrace(7, xs, levels, false, nullptr);
    EXPECT_TRUE(m_drawer.GetTrace().empty());
    const std::vector<UPoint> none;
    m_drawer.DrawKeenVTIRealImgAutoTrace(7, xs, levels, false, &none);
    EXPECT_TRUE(m_drawer.GetTrace().empty());
}

TEST_F(AutoCalcPWMarkDrawerTest, ALineReplacesTheTraceAndErasingClearsTheCanvas)
{
    const int16_t xs[] = {100, 101};
    const int16_t levels[] = {0, 10};
    m_drawer.DrawRealImgAutoTrace(2, xs, levels, false);
    m_drawer.DrawLine(LINE_SOLID, ULine(UPoint(150, 20), UPoint(150, 420)), true);
    m_drawer.SetCoord0(UPoint(150, 20));
    m_drawer.SetCoord1(UPoint(150, 420));
    EXPECT_TRUE(m_drawer.GetTrace().empty());
    EXPECT_TRUE(m_drawer.HasLine());
    EXPECT_EQ(m_canvas.points.size(), 401U);
    EXPECT_TRUE(std::all_of(m_canvas.points.begin(), m_canvas.points.end(),
                            [](const UPoint& p) { return p.GetX() == 150; }));
    EXPECT_EQ(m_drawer.GetCoord0(), UPoint(150, 20));
    EXPECT_EQ(m_drawer.GetCoord1(), UPoint(150, 420));
    const int n_clears = m_canvas.clears;
    m_drawer.EraseAll();
    EXPECT_GT(m_canvas.clears, n_clears);
    EXPECT_TRUE(m_canvas.points.empty());
    EXPECT_TRUE(m_drawer.IsErased());
    EXPECT_FALSE(m_drawer.HasLine());
}
