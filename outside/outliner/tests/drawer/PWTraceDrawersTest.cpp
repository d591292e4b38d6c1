// The spectrum trace drawers: what the automatic trace reads from its data
// source between its two columns and hands out, and the samples of the
// manual and spline traces.

#include "IOutlinerEventHandler.h"
#include "PWMarkDrawerShapeInfo.h"
#include "UDrawerPWTrace.h"
#include "UPWAutoDataInterface.h"
#include "UPWAutoTraceDrawer.h"
#include "USplinePWDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Needs no overrides, as the handler's methods have default bodies. These tests look at the
// records and not at the events.
class TraceQuietEvents : public IOutlinerEventHandler
{
};

// Level 100 + column for the maximum, half of it for the mean; one cycle
// inside any span and one that reaches past it.
class ColumnSource : public UPWAutoDataInterface
{
public:
    int nMaxCalls = 0;
    int nMeanCalls = 0;
    void GetMaxSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect&) override
    {
        ++nMaxCalls;
        // The maximum at a column is the column less 50, so column 103 reads 53 and a sample can
        // be traced back to its column.
        for (int i = 0; i < count; ++i)
            p_trace[i] = int16_t(p_columns[i] - 50);
    }
    void GetMeanSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect&) override
    {
        ++nMeanCalls;
        // Half the maximum: column 90 gives (90 - 50) / 2 = 20.
        for (int i = 0; i < count; ++i)
            p_trace[i] = int16_t((p_columns[i] - 50) / 2);
    }
    void GetValidPwCyclePosInfo(int16_t first_x, int16_t last_x, int* p_start, int* p_end, int count) override
    {
        // A fatal assertion leaves only this method, so with too little room the arrays stay as
        // the caller passed them.
        ASSERT_GE(count, 2);
        // For a span from 100 to 110 the cycles are 102 to 106 and 106 to 115, and the second ends
        // past the span. Entries from the third on are not written, so the caller must be able to
        // tell them from real cycles.
        p_start[0] = first_x + 2;
        p_end[0] = first_x + 6;
        p_start[1] = first_x + 6;
        p_end[1] = last_x + 5;
    }
    void GetDImgVelAndTimeInfo(int&, float&, float&) override {}
    bool IsPWScopeZero() override { return false; }
    void SetTraceFlag(bool) override {}
};

// The caller owns the record the drawer hands out. A record is a snapshot: it does not follow
// later mouse events, so the tests fetch a new one after each step they check.
std::unique_ptr<PWMarkDrawerShapeInfo> RecordOf(const UOutliner& drawer)
{
    return std::unique_ptr<PWMarkDrawerShapeInfo>(dynamic_cast<PWMarkDrawerShapeInfo*>(drawer.GetDrawerShapeInfo()));
}
} // namespace

TEST(PWTraceDrawersTest, TheAutomaticTraceReadsTheEnvelopesBetweenItsColumns)
{
    TraceQuietEvents events;
    ColumnSource source;
    UPWAutoTraceDrawer drawer(&events, 40, URect(0, 0, 640, 480), &source);
    drawer.SetToFirstState();
    drawer.OnMouseMove(100, 200);
    EXPECT_FALSE(RecordOf(drawer)->m_bTrace) << "one column is no trace";
    // The click fixes the first column, and from here on the cursor gives the second.
    drawer.OnMouseLBDown(100, 200);
    drawer.OnMouseMove(110, 200);
    std::unique_ptr<PWMarkDrawerShapeInfo> p_record = RecordOf(drawer);
    ASSERT_TRUE(p_record->m_bTrace);
    // Both end columns count: 110 - 100 + 1 = 11.
    ASSERT_EQ(p_record->GetSampleCount(), 11);
    EXPECT_EQ(p_record->m_vecX.front(), 100);
    EXPECT_EQ(p_record->m_vecX.back(), 110);
    // Sample 3 is column 103, and the source gives 103 - 50.
    EXPECT_EQ(p_record->m_vecMax[3], 53);
    // Without the mean trace switched on, no mean is read.
    EXPECT_EQ(source.nMeanCalls, 0);
    // The mean keeps one entry a sample even when it is not read, so the sample vectors can share
    // an index.
    EXPECT_EQ(p_record->m_vecMean, std::vector<int16_t>(11, 0));
    // Only the cycle inside the span.
    EXPECT_EQ(p_record->m_vecCycleStart, std::vector<int32_t>{102});
    EXPECT_EQ(p_record->m_vecCycleEnd, std::vector<int32_t>{106});

    drawer.SetDrawMeanTrace(true);
    // The fixed column stays 100 and the cursor passes to its left, so the span is now 90 to 100.
    // This move also makes the drawer read the mean that was just switched on.
    drawer.OnMouseMove(90, 200);
    p_record = RecordOf(drawer);
    ASSERT_EQ(p_record->GetSampleCount(), 11);
    EXPECT_EQ(p_record->m_vecX.front(), 90) << "a span to the left runs left to right";
    // Column 90 comes first after the swap, and its mean is (90 - 50) / 2.
    EXPECT_EQ(p_record->m_vecMean[0], 20);

    drawer.SetPWScope(1);
    // The drawer passes the scope on to its data source, and both must report the same value.
    EXPECT_EQ(source.GetPWScope(), 1);
    EXPECT_EQ(drawer.GetPWScope(), 1);
}

TEST(PWTraceDrawersTest, TheManualTraceHandsOutItsPointsAsSamples)
{
    TraceQuietEvents events;
    UDrawerPWTrace drawer(&events, 300);
    drawer.SetToFirstState();
    drawer.OnMouseMove(50, 250);
    drawer.OnMouseLBDown(50, 250);
    std::unique_ptr<PWMarkDrawerShapeInfo> p_record = RecordOf(drawer);
    // The comparisons below read through this pointer, so the test has to stop if it is null.
    ASSERT_NE(p_record->m_pErose, nullptr);
    EXPECT_EQ(p_record->m_pErose->GetPointNum(), 1);
    EXPECT_FALSE(p_record->m_bTrace) << "one point: the preview";
    drawer.OnMouseMove(52, 240);
    drawer.OnMouseMove(52, 230);
    p_record = RecordOf(drawer);
    ASSERT_TRUE(p_record->m_bTrace);
    // The samples are the points as drawn: column 51 is not filled in, and column 52 appears twice
    // because the cursor went straight up. Code that reads the record cannot count on one sample a
    // column.
    EXPECT_EQ(p_record->m_vecX, (std::vector<int16_t>{50, 52, 52}));
    EXPECT_EQ(p_record->m_vecMax, (std::vector<int16_t>{250, 240, 230}));
    // This drawer has no data source to ask for cycles.
    EXPECT_TRUE(p_record->m_vecCycleStart.empty());
    EXPECT_EQ(drawer.GetBaseLine(), 300);
}

TEST(PWTraceDrawersTest, TheSplineTraceSamplesItsCurve)
{
    TraceQuietEvents events;
    USplinePWDrawer drawer(&events, nullptr, 8);
    drawer.SetToFirstState();
    drawer.OnMouseMove(100, 200);
    // Before the first click the cursor does not count as a control point.
    EXPECT_EQ(drawer.GetCurveCtrlPointNum(), 0);
    EXPECT_FALSE(RecordOf(drawer)->m_bTrace);
    drawer.OnMouseLBDown(100, 200);
    drawer.OnMouseMove(160, 150);
    // The fixed point and the cursor: while drawing, the curve already ends at the cursor.
    EXPECT_EQ(drawer.GetCurveCtrlPointNum(), 2);
    std::unique_ptr<PWMarkDrawerShapeInfo> p_record = RecordOf(drawer);
    ASSERT_TRUE(p_record->m_bTrace);
    // The number of samples is left open. Only the ends are fixed, because the curve passes
    // through its first and last control points.
    ASSERT_GE(p_record->GetSampleCount(), 2);
    EXPECT_EQ(p_record->m_vecX.front(), 100);
    EXPECT_EQ(p_record->m_vecX.back(), 160);
    EXPECT_EQ(p_record->m_vecMax.back(), 150);
}
