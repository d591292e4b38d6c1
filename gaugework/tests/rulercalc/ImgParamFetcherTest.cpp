// Image parameters fetched per view type, and the Zuvavir queries the
// image parameter calculator forwards.

#include "FakeMeasImgInterface.h"
#include "ScopedAssertRecorder.h"
#include "UFloatScope.h"
#include "UImgParamCalculator.h"
#include "UImgParamFetcher.h"
#include "UMeasAurelMSCQAImgInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using meas_test::ScopedImgInterface;

namespace
{
// One id serves all the tests. Which values are read depends on the view type passed along with
// it.
const UGUID kFetchedImage = meas_test::FakeMeasImgInterface::MakeImg(5, 0).id;

// Every value the fetcher can read, distinct, so each lands where it must.
void FillDistinct(meas_test::FakeMeasImgInterface& img)
{
    // The distance scales are in centimetres per pixel. None of the numbers equals -1, the value
    // that marks a field as not read, so a skipped field and a fetched one cannot be confused.
    img.boundRect = URect(10, 20, 310, 420);
    img.fBDistanceScale = 0.011F;
    img.fMDistanceScale = 0.022F;
    img.fMStartDepth = 3.5F;
    img.fMTimeScale = 4.5F;
    img.fDTimeScale = 5.5F;
    img.fDVelocityScale = 0.66F;
    img.nDBaseLine = 77;
    img.fDLowSpeed = -80.0F;
    img.fDHighSpeed = 81.0F;
    img.nDCalibrateAngle = 33;
    img.nDPWCWType = 2;
    img.fCLowSpeed = -12.0F;
    img.fCHighSpeed = 13.0F;
    img.fTVITimeScale = 6.5F;
    img.fTVIVelocityScale = 0.77F;
    img.nTVIBaseLine = 88;
    img.fTVILowSpeed = -20.0F;
    img.fTVIHighSpeed = 21.0F;
    img.fECGTimeScale = 7.5F;
    img.fVolumeDistanceScale = 0.033F;
    // Set to true because false is the reset value: a view that expects false shows that it does
    // not read the flag.
    img.bVRev = true;
}

struct Expected
{
    float distance; // centimetres per pixel, -1 when not read
    // Like the distance, these and the fields below hold -1 when the view does not read them; vrev
    // then holds false.
    float low, high, top, time;
    int angle, pwcw;
    float velocity;
    int base;
    bool vrev;
};

// Checks all the getters on every call, so a view that reads a value belonging to another one
// fails as well as a view that misses its own.
void ExpectValues(const UImgParamFetcher& f, const Expected& e)
{
    EXPECT_EQ(URect(10, 20, 310, 420), f.GetBoundRect());
    // The getter returns millimetres: 0.011 cm is read back as 0.11. An unset distance goes
    // through the same factor and comes out as -10, not -1.
    EXPECT_FLOAT_EQ(e.distance * 10.0F, f.GetDistanceScale());
    UFloatScope scope;
    f.GetVelScope(scope);
    EXPECT_EQ(e.low, scope.GetLow());
    EXPECT_EQ(e.high, scope.GetHigh());
    EXPECT_EQ(e.top, f.GetTopDepth());
    EXPECT_EQ(e.time, f.GetTimeScale());
    EXPECT_EQ(e.angle, f.GetCalibrateAngle());
    EXPECT_EQ(e.pwcw, f.GetPwCwImgType());
    EXPECT_EQ(e.velocity, f.GetVelocityScale());
    EXPECT_EQ(e.base, f.GetVelocityBase());
    EXPECT_EQ(e.vrev, f.IsVRev());
}

// A vessel analysis interface with its own distance, in millimetres.
class QAImg : public UMeasAurelMSCQAImgInterface
{
public:
    // Already in millimetres, while the table of expectations is in centimetres. View 10 therefore
    // lists 0.044.
    float GetImgDistanceScale(const UGUID&) const override { return 0.44F; }
};
} // namespace

TEST(ImgParamFetcherTest, EachViewTypeReadsItsOwnValues)
{
    ScopedImgInterface img;
    FillDistinct(*img);
    QAImg qa;
    // The manager is given the address of a local object, so the registration has to be withdrawn
    // before qa goes out of scope at the end of the test.
    UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(&qa);
    const float n = -1.0F;
    struct
    {
        int view;
        Expected e;
    } cases[] = {
        {0, {0.011F, n, n, n, n, -1, -1, n, -1, true}},
        {1, {0.022F, n, n, 3.5F, 4.5F, -1, -1, n, -1, false}},
        {2, {0.011F, -12.0F, 13.0F, n, n, -1, -1, n, -1, true}},
        {3, {n, -80.0F, 81.0F, n, 5.5F, 33, 2, 0.66F, 77, true}},
        {4, {0.011F, n, n, n, n, -1, -1, n, -1, true}},
        {5, {0.033F, n, n, n, n, -1, -1, n, -1, false}},
        {6, {n, -20.0F, 21.0F, n, 6.5F, -1, -1, 0.77F, 88, false}},
        {7, {0.011F, n, n, n, n, -1, -1, n, -1, true}},
        {8, {0.022F, n, n, 3.5F, 4.5F, -1, -1, n, -1, false}},
        {9, {n, n, n, n, 7.5F, -1, -1, n, -1, false}},
        {10, {0.044F, n, n, n, n, -1, -1, n, -1, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.view);
        // A new fetcher for each view, so nothing read for one case can hide a gap in the next.
        // Reuse of a fetcher has its own test.
        UImgParamFetcher fetcher;
        fetcher.PrepareImgParam(kFetchedImage, static_cast<MEAS_VIEW_TYPE>(c.view));
        ExpectValues(fetcher, c.e);
    }
    UMeasImgInterfaceMng::GetInstance()->RegisterAurelMSCQAImgInterface(nullptr);
}

TEST(ImgParamFetcherTest, EcgKeepsTheDistanceUnsetAndAnUndefinedViewOnlyTheRectangle)
{
    ScopedImgInterface img;
    FillDistinct(*img);
    UImgParamFetcher fetcher;
    fetcher.PrepareImgParam(kFetchedImage, static_cast<MEAS_VIEW_TYPE>(9));
    // View 9 reads the time scale only, so the distance is the reset value -1 times 10.
    EXPECT_FLOAT_EQ(-10.0F, fetcher.GetDistanceScale());
    EXPECT_EQ(-1, fetcher.GetCalibrateAngle());

    ScopedAssertRecorder asserts;
    fetcher.PrepareImgParam(kFetchedImage, UNDEF_MEAS_VIEW);
    // The undefined view is reported through an assert whose condition is the literal false.
    EXPECT_EQ(std::vector<std::string>{"false"}, asserts.Reported());
    const float n = -1.0F;
    // The time scale 7.5 from the preceding fetch is gone too: the reset takes place even when the
    // view is not known. The rectangle is still fetched, as ExpectValues checks.
    ExpectValues(fetcher, {n, n, n, n, n, -1, -1, n, -1, false});
}

TEST(ImgParamFetcherTest, PreparingAgainResetsWhatTheNewViewDoesNotRead)
{
    ScopedImgInterface img;
    FillDistinct(*img);
    UImgParamFetcher fetcher;
    fetcher.PrepareImgParam(kFetchedImage, MEAS_VIEW_M);
    EXPECT_EQ(3.5F, fetcher.GetTopDepth());
    // The M view has just set the top depth and the distance, neither of which the D view reads.
    // Both must fall back, or a measurement would mix the parameters of two images.
    fetcher.PrepareImgParam(kFetchedImage, MEAS_VIEW_D);
    EXPECT_EQ(-1.0F, fetcher.GetTopDepth());
    EXPECT_FLOAT_EQ(-10.0F, fetcher.GetDistanceScale());
    EXPECT_EQ(77, fetcher.GetVelocityBase());

    // A copy carries every value.
    const UImgParamFetcher copy(fetcher);
    EXPECT_EQ(77, copy.GetVelocityBase());
    EXPECT_EQ(5.5F, copy.GetTimeScale());
    // The copy shares the interface pointer of the original and does not obtain another.
    EXPECT_EQ(fetcher.GetCachedImgInterface(), copy.GetCachedImgInterface());
}

// No interface is registered here, which relies on the other tests having withdrawn theirs. The
// failed fetch makes a single report and leaves an empty rectangle.
TEST(ImgParamFetcherTest, WithoutAnImageInterfaceOnlyTheResetValues)
{
    ScopedAssertRecorder asserts;
    UImgParamFetcher fetcher;
    fetcher.PrepareImgParam(kFetchedImage, MEAS_VIEW_D);
    EXPECT_EQ(std::vector<std::string>{"m_pMeasImgInterface"}, asserts.Reported());
    EXPECT_TRUE(fetcher.GetBoundRect().IsEmpty());
    EXPECT_EQ(-1, fetcher.GetVelocityBase());
}

namespace
{
// Notes the spectrum queries with their arguments and fills the outputs.
class SpectrumImg : public meas_test::FakeMeasImgInterface
{
public:
    // One entry per query. The first number tells which one it was, 1 for the maximum edge, 2 for
    // the mean edge and 3 for the cycle positions, and the arguments follow.
    std::vector<std::vector<int>> vecSeen;
    void GetDImgMaxSpeedEdge(UGUID, int a, int b, int kind, int x, int count, int16_t* out) override
    {
        vecSeen.push_back({1, a, b, kind, x, count});
        for (int i = 0; i < count; ++i)
            out[i] = int16_t(100 + i);
    }
    void GetDImgMeanSpeedEdge(UGUID, int a, int b, int kind, int x, int count, int16_t* out) override
    {
        vecSeen.push_back({2, a, b, kind, x, count});
        for (int i = 0; i < count; ++i)
            out[i] = int16_t(200 + i);
    }
    void GetDImgValidCyclePosInfo(UGUID, int16_t first, int16_t last, int* starts, int* ends, int count) override
    {
        vecSeen.push_back({3, first, last, count});
        // Writes the first element whatever the count is, so callers here need room for at least
        // one.
        starts[0] = first;
        ends[0] = last;
    }
};
} // namespace

TEST(ImgParamCalculatorTest, SpectrumQueriesReachTheImageInterface)
{
    auto* img = new SpectrumImg();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(img);
    img->nDBaseLine = 140;
    img->fDVelocityScale = 0.8F;
    img->fDTimeScale = 4.0F;
    UImgParamCalculator calculator(kFetchedImage);
    EXPECT_EQ(kFetchedImage, calculator.GetImgId());

    // The positions are consecutive. The calculator passes on the first one and the count, 30 and
    // 3, instead of the array.
    const int16_t xs[] = {30, 31, 32};
    int16_t out[3] = {};
    // Edge kinds 1 and 2 pass as given, others as 0.
    const int kinds[][2] = {{1, 1}, {2, 2}, {3, 0}, {-4, 0}};
    for (const auto& k : kinds)
    {
        // Emptied for each kind, so that entries 0 and 1 belong to the two calls below.
        img->vecSeen.clear();
        calculator.GetMaxPwVelPosi(kFetchedImage, xs, out, 3, URect(), true, k[0]);
        calculator.GetMeanPwVelPosi(kFetchedImage, xs, out, 3, URect(), false, k[0]);
        ASSERT_EQ(2u, img->vecSeen.size());
        // With a default URect the two numbers after the query number are 0. The bool argument
        // differs between the two calls and leaves no trace in either entry.
        EXPECT_EQ((std::vector<int>{1, 0, 0, k[1], 30, 3}), img->vecSeen[0]);
        EXPECT_EQ((std::vector<int>{2, 0, 0, k[1], 30, 3}), img->vecSeen[1]);
    }
    // Both calls write to the same array and the mean came last: 200 + 2.
    EXPECT_EQ(202, out[2]);

    int starts[1] = {};
    int ends[1] = {};
    calculator.GetValidPwCyclePosInfo(kFetchedImage, 12, 400, starts, ends, 1);
    EXPECT_EQ(12, starts[0]);
    EXPECT_EQ(400, ends[0]);

    int base = 0;
    float velocity = 0.0F;
    float time = 0.0F;
    calculator.GetDImgVelAndTimeInfo(kFetchedImage, base, velocity, time);
    EXPECT_EQ(140, base);
    EXPECT_EQ(0.8F, velocity);
    EXPECT_EQ(4.0F, time);

    ScopedAssertRecorder asserts;
    img->vecSeen.clear();
    calculator.GetMaxPwVelPosi(kFetchedImage, nullptr, nullptr, 3, URect(), true, 1);
    calculator.GetValidPwCyclePosInfo(kFetchedImage, 0, 1, nullptr, ends, 1);
    EXPECT_TRUE(img->vecSeen.empty());
    // Two calls, three reports: the first call checks its two pointers separately and reports
    // both, the second tests its pair in one condition. None of them reaches the image interface.
    EXPECT_EQ((std::vector<std::string>{"x_pos_set", "arr", "valid_cycle_start_pos && valid_cycle_end_pos"}),
              asserts.Reported());
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
}

// The outputs start with odd negative values, so a call that cleared them would show. Callers have
// to set usable defaults themselves before asking.
TEST(ImgParamCalculatorTest, WithoutAnImageInterfaceTheOutputsStayAsTheyWere)
{
    ScopedAssertRecorder asserts;
    UImgParamCalculator calculator(kFetchedImage);
    int base = -3;
    float velocity = -4.0F;
    float time = -5.0F;
    calculator.GetDImgVelAndTimeInfo(kFetchedImage, base, velocity, time);
    EXPECT_EQ(-3, base);
    EXPECT_EQ(-4.0F, velocity);
    EXPECT_EQ(-5.0F, time);
    EXPECT_EQ(std::vector<std::string>{"m_pMeasImgInterface"}, asserts.Reported());
}
