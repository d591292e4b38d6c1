// The program's measurement image interface, called as the measurement
// package calls it: through the platform's adapter, which forwards to the
// interface installed in it, and from there to the process's analysis
// manager and its quality analysis.

#include "ManagerTestSupport.h"
#include "QaShapes.h"
#include "ScopedAssertRecorder.h"
#include "UImgImpFinegrainQAPostProc.h"
#include "UMeasImgInterfaceImpAdapter.h"
#include "USRCAnalysisManager.h"
#include "USRCMeasImgInterfaceImpAdapter.h"

#include <gtest/gtest.h>

namespace {

class MeasInterface : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The process's manager opens one exam in its life.
        static bool opened = false;
        if (!opened) {
            VMFixture vm;
            vm.frames = 4;
            vm.beginFrame = 1;
            vm.endFrame = 2;
            vm.width = 80;
            vm.height = 48;
            vm.srWidth = 64;
            vm.srHeight = 40;
            vm.left = 8;
            vm.top = 4;
            vm.bottom = 43;
            MakeExam(dir / "exams/IMG01.DCM", vm);
            ASSERT_TRUE(USRCAnalysisManager::GetInstance()->Open(dir / "exams/IMG01.DCM"));
            opened = true;
        }
        adapter.SetImgRegionInfo({UImgRegionInfo()});
        adapter.SetSRCMeasImgInterfaceImp(new USRCMeasImgInterfaceImpAdapter(&adapter));
    }
    USRCAnalysisManager& Manager() { return *USRCAnalysisManager::GetInstance(); }
    UMeasImgInterfaceImpAdapter adapter;
    const UGUID img{0};
};

TEST_F(MeasInterface, TheMasterImageAndTheCinePosition)
{
    const UGUID master = adapter.GetMasterImgGUID();
    EXPECT_FALSE(master.IsNull());
    EXPECT_EQ(adapter.GetMasterImgGUID(), master);
    UMeasImgInterfaceImpAdapter other;
    other.SetImgRegionInfo({UImgRegionInfo()});
    other.SetSRCMeasImgInterfaceImp(new USRCMeasImgInterfaceImpAdapter(&other));
    EXPECT_EQ(other.GetMasterImgGUID(), master); // one for the whole run
    for (int frame : {3, 0, 2}) {
        Manager().SetCurFrame(frame);
        EXPECT_EQ(adapter.CineCurrentPos(UGUID()), frame);
        EXPECT_EQ(adapter.CineCurrentPos(master), frame);
    }
    // The exam's analysed range is frames 1 to 2.
    for (const auto& [frame, inside] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, true}, {3, false}}) {
        Manager().SetCurFrame(frame);
        EXPECT_EQ(adapter.IsFramePosInPlayRange(), inside) << frame;
    }
}

TEST_F(MeasInterface, WithoutQualityAnalysisNothingIsAnswered)
{
    const UPoint points[4] = {UPoint(1, 1), UPoint(3, 0), UPoint(3, 3), UPoint(6, 1)};
    EXPECT_EQ(adapter.GetMMPerPixel(), 0.0f);
    EXPECT_FALSE(adapter.ProcessForVessleDistance(img, 1, points, 2));
    EXPECT_FALSE(adapter.ProcessForVessleDistanceSmooth(img, points, 2));
    EXPECT_FALSE(adapter.ProcessForVessleDensity(img, 1, 0, points, 4));
    EXPECT_FALSE(adapter.ProcessForVessleDensityRatio(img, 1, 0, 2, points, 4, points, 4));
    std::uint32_t a = 9, b = 9, d = 9, e = 9, g = 9;
    int c = 9, f = 9;
    std::tuple<float*, int> curve{nullptr, -5};
    std::vector<std::tuple<float*, int>> curves;
    EXPECT_FALSE(adapter.GetVesselDistanceResult(img, 1, a, b, c, d, e, f, g, curve, curves));
    EXPECT_EQ(a + b + d + e + g, 45u);
    EXPECT_EQ(std::get<1>(curve), -5);
    float density = 7.0f, second = 7.0f;
    EXPECT_FALSE(adapter.GetVesselDensityResult(img, 1, density, second));
    EXPECT_EQ(density, 7.0f);
    float r[5] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(adapter.GetVesselDensityRatioResult(img, 1, r[0], r[1], r[2], r[3], r[4]));
    EXPECT_EQ(r[4], 5.0f);
}

TEST_F(MeasInterface, AnalysesAndResultsGoThroughTheManager)
{
    UFinegrainQAPostProcHolder* holder = Manager().StartQualityAnalysis();
    ASSERT_TRUE(holder->HasPostProc());
    EXPECT_FLOAT_EQ(adapter.GetMMPerPixel(), 0.125f / 1.5f);

    // Distance: every field of the stored record, the curve and the fit
    // curves appended to the list each time.
    const UPoint line[2] = {UPoint(2, 5), UPoint(40, 30)};
    ASSERT_TRUE(adapter.ProcessForVessleDistance(img, 1, line, 2));
    const FinegrainVesselDistanceResult* stored = holder->GetVesselDistanceResult(1);
    ASSERT_NE(stored, nullptr);
    std::uint32_t maxFwh = 0, maxPeak = 0, minFwh = 0, minPeak = 0, avg = 0;
    int maxCurve = 0, minCurve = 0;
    std::tuple<float*, int> curve{nullptr, 0};
    float before = 0.0f;
    std::vector<std::tuple<float*, int>> fits = {{&before, 1}};
    ASSERT_TRUE(adapter.GetVesselDistanceResult(img, 1, maxFwh, maxPeak, maxCurve, minFwh, minPeak, minCurve, avg,
                                                curve, fits));
    EXPECT_EQ(maxFwh, std::uint32_t(stored->nMaxFwh));
    EXPECT_EQ(maxPeak, std::uint32_t(stored->nMaxFwhPeakIndex));
    EXPECT_EQ(maxCurve, stored->nMaxFwhCurveIndex);
    EXPECT_EQ(minFwh, std::uint32_t(stored->nMinFwh));
    EXPECT_EQ(minPeak, std::uint32_t(stored->nMinFwhPeakIndex));
    EXPECT_EQ(minCurve, stored->nMinFwhCurveIndex);
    EXPECT_EQ(avg, std::uint32_t(stored->nAvgFwh));
    EXPECT_EQ(std::get<0>(curve), stored->srcOrSmoothCurve);
    EXPECT_EQ(std::get<1>(curve), stored->srcOrSmoothCurveNum);
    ASSERT_EQ(fits.size(), 1u + std::size_t(stored->fitCurvesNum));
    for (int j = 0; j < stored->fitCurvesNum; ++j) {
        EXPECT_EQ(std::get<0>(fits[std::size_t(j) + 1]), stored->fitCurves[j]->fitCurve) << j;
        EXPECT_EQ(std::get<1>(fits[std::size_t(j) + 1]), stored->fitCurves[j]->fitCurvePointsNum) << j;
    }
    ASSERT_TRUE(adapter.GetVesselDistanceResult(img, 1, maxFwh, maxPeak, maxCurve, minFwh, minPeak, minCurve, avg,
                                                curve, fits));
    EXPECT_EQ(fits.size(), 1u + 2u * std::size_t(stored->fitCurvesNum));
    RecordedAnalysisCallsData* calls = RecordedCalls();
    ASSERT_NE(calls, nullptr);
    calls->smoothAnswer = true;
    EXPECT_TRUE(adapter.ProcessForVessleDistanceSmooth(img, line, 2));
    calls->smoothAnswer = false;
    EXPECT_FALSE(adapter.ProcessForVessleDistanceSmooth(img, line, 2));

    // Density.
    const std::vector<UPoint> region = {UPoint(5, 20), UPoint(20, 8), UPoint(20, 32), UPoint(35, 20)};
    ASSERT_TRUE(adapter.ProcessForVessleDensity(img, 2, 0, region.data(), 4));
    float density = 0.0f, second = -1.0f;
    ASSERT_TRUE(adapter.GetVesselDensityResult(img, 2, density, second));
    EXPECT_EQ(density, holder->GetVesselDensityResult(2)->fDensity);
    EXPECT_EQ(second, 0.0f);
    float untouched = 3.0f;
    EXPECT_FALSE(adapter.GetVesselDensityResult(img, 3, untouched, untouched));
    EXPECT_EQ(untouched, 3.0f);

    // Ratio: region kind 0 (ellipse) and method 2 (separate) reach the
    // post-processor in its own order.
    const std::vector<UPoint> apart = {UPoint(40, 20), UPoint(50, 10), UPoint(50, 30), UPoint(60, 20)};
    ASSERT_TRUE(adapter.ProcessForVessleDensityRatio(img, 3, 0, 2, region.data(), 4, apart.data(), 4));
    EXPECT_EQ(calls->values.size(), EllipsePixels(region).size());
    EXPECT_EQ(calls->valuesB.size(), EllipsePixels(apart).size());
    float words[5] = {};
    ASSERT_TRUE(adapter.GetVesselDensityRatioResult(img, 3, words[0], words[1], words[2], words[3], words[4]));
    const VesselDensityRatioResult* ratio = holder->GetVesselDensityRatioResult(3);
    EXPECT_EQ(words[0], ratio->fDensityA);
    EXPECT_EQ(words[1], WordFloat(ratio->nReservedA));
    EXPECT_EQ(words[2], ratio->fDensityB);
    EXPECT_EQ(words[3], WordFloat(ratio->nReservedB));
    EXPECT_EQ(words[4], ratio->fRatio);
    EXPECT_FALSE(adapter.GetVesselDensityRatioResult(img, 1, words[0], words[1], words[2], words[3], words[4]));

    Manager().LeaveQualityAnalysis();
    EXPECT_FALSE(adapter.GetVesselDensityResult(img, 2, density, second));
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
}

TEST(MeasInterfaceAlone, AnAdapterWithoutRegionsIsReported)
{
    ScopedAssertRecorder asserts;
    UMeasImgInterfaceImpAdapter adapter;
    auto* mine = new USRCMeasImgInterfaceImpAdapter(&adapter);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"region.size() > 0"}));
    adapter.SetSRCMeasImgInterfaceImp(mine); // the adapter owns it from here
}

} // namespace
