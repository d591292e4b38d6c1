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

// Runs a fresh platform adapter for each test against the one analysis manager of the process, and
// compares what the adapter answers with what the manager's quality analysis holds. A process call
// stores a result under a number, and the matching get call reads it back under that number. The
// exam, its parameter pack, the current frame and the quality analysis outlive a test, so a test
// that starts the analysis leaves it again and one that changes the pack puts it back. One set of
// tests uses a recording plug-in whose answers can be steered, another the real plug-in with
// planes of known truth.
class MeasInterface : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // The process's manager opens one exam in its life: a loop over the
        // analysis planes of known truth, at 0.01 / 2 mm per pixel.
        static bool opened = false;
        // The flag is a static of this one function, so the derived fixture shares it and does not
        // open the exam a second time.
        if (!opened) {
            const VesselPlanes& drawn = VesselPlanes::Get();
            VMFixture vm;
            vm.frames = std::uint32_t(drawn.frames);
            vm.beginFrame = 1;
            vm.endFrame = 2;
            vm.width = vm.srWidth = drawn.width;
            vm.height = vm.srHeight = drawn.height;
            vm.left = 0;
            vm.top = 0;
            // The bottom edge is the last row itself, not one past it: a plane of 200 rows gives
            // 199.
            vm.bottom = std::int16_t(drawn.height - 1);
            vm.sampGap = 0.01f;
            vm.zoomAfterDSC = 2.0f;
            vm.analysisPlanes = drawn.planes;
            MakeExam(dir / "exams/IMG01.DCM", vm);
            ASSERT_TRUE(USRCAnalysisManager::GetInstance()->Open(dir / "exams/IMG01.DCM"));
            // Set only after the open succeeded. A failed ASSERT above returns from SetUp at once,
            // so the flag stays false and the next test tries again.
            opened = true;
        }
        // The regions go in before the interface is built on the adapter, because its constructor
        // asserts that there is at least one.
        adapter.SetImgRegionInfo({UImgRegionInfo()});
        // The adapter takes ownership of the installed object, so the fixture keeps no pointer and
        // deletes nothing.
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
    // The frames jump back and forth, so an answer that is fixed or merely counts up would fail. A
    // default id and the master id must both give the manager's current frame.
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

// Relies on no quality analysis being active when it starts. Each process call must return false,
// and each get call must return false and leave the caller's variables as they were.
TEST_F(MeasInterface, WithoutQualityAnalysisNothingIsAnswered)
{
    const UPoint points[4] = {UPoint(1, 1), UPoint(3, 0), UPoint(3, 3), UPoint(6, 1)};
    EXPECT_EQ(adapter.GetMMPerPixel(), 0.0f);
    EXPECT_FALSE(adapter.ProcessForVessleDistance(img, 1, points, 2));
    EXPECT_FALSE(adapter.ProcessForVessleDistanceSmooth(img, points, 2));
    EXPECT_FALSE(adapter.ProcessForVessleDensity(img, 1, 0, points, 4));
    EXPECT_FALSE(adapter.ProcessForVessleDensityRatio(img, 1, 0, 2, points, 4, points, 4));
    // The nines are markers: if the failed call wrote another value into one of the five unsigned
    // outputs, their sum would normally no longer be 5 x 9 = 45.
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
    // 0.01 mm sample gap divided by the zoom of 2 gives 0.005 mm per pixel.
    EXPECT_FLOAT_EQ(adapter.GetMMPerPixel(), 0.005f);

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
    // The list starts with an entry of its own, so the size check below can tell appending from
    // replacing.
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
    // Pointers are compared here, not samples: the answer hands out the address of the stored
    // record's own curve, so the caller does not own it and may use it only while that record
    // keeps it.
    EXPECT_EQ(std::get<0>(curve), stored->srcOrSmoothCurve);
    EXPECT_EQ(std::get<1>(curve), stored->srcOrSmoothCurveNum);
    ASSERT_EQ(fits.size(), 1u + std::size_t(stored->fitCurvesNum));
    // The caller's own entry stays at index 0, so fit curve j is found at j + 1.
    for (int j = 0; j < stored->fitCurvesNum; ++j) {
        EXPECT_EQ(std::get<0>(fits[std::size_t(j) + 1]), stored->fitCurves[j]->fitCurve) << j;
        EXPECT_EQ(std::get<1>(fits[std::size_t(j) + 1]), stored->fitCurves[j]->fitCurvePointsNum) << j;
    }
    ASSERT_TRUE(adapter.GetVesselDistanceResult(img, 1, maxFwh, maxPeak, maxCurve, minFwh, minPeak, minCurve, avg,
                                                curve, fits));
    // The second call appends the same curves again: with two fit curves the list grows from 1 to
    // 3 and then to 5.
    EXPECT_EQ(fits.size(), 1u + 2u * std::size_t(stored->fitCurvesNum));
    // A line across one vessel: the plug-in leaves the smallest and mean
    // width 0; the answer gives the vessel's width for all three.
    FinegrainVesselDistanceResult* one = holder->GetVesselDistanceResult(1);
    // The holder's record is edited in place, which works because the get call reads the record
    // anew each time. The values are those of a single vessel 412 wide, with the smallest and mean
    // width left at 0.
    one->nMaxFwh = 412;
    one->nMaxFwhPeakIndex = 90;
    one->nMaxFwhCurveIndex = 0;
    one->nMinFwh = 0;
    one->nMinFwhPeakIndex = 0;
    one->nMinFwhCurveIndex = -1;
    one->nAvgFwh = 0;
    // Without this the curves of the earlier calls would stay in the list, since the get call
    // never empties it.
    fits.clear();
    ASSERT_TRUE(adapter.GetVesselDistanceResult(img, 1, maxFwh, maxPeak, maxCurve, minFwh, minPeak, minCurve, avg,
                                                curve, fits));
    EXPECT_EQ(maxFwh, 412u);
    EXPECT_EQ(minFwh, 412u);
    EXPECT_EQ(avg, 412u);
    // The position follows the width: the smallest takes over peak 90 and curve 0 from the
    // largest, in place of the stored 0 and -1.
    EXPECT_EQ(minPeak, 90u);
    EXPECT_EQ(minCurve, 0);
    // No width at all stays no width.
    one->nMaxFwh = 0;
    one->nMaxFwhCurveIndex = -1;
    ASSERT_TRUE(adapter.GetVesselDistanceResult(img, 1, maxFwh, maxPeak, maxCurve, minFwh, minPeak, minCurve, avg,
                                                curve, fits));
    EXPECT_EQ(maxFwh + minFwh + avg, 0u);
    RecordedAnalysisCallsData* calls = RecordedCalls();
    ASSERT_NE(calls, nullptr);
    // The recording plug-in is told what to answer, once true and once false, to show that the
    // adapter passes the answer on rather than reporting success by itself.
    calls->smoothAnswer = true;
    EXPECT_TRUE(adapter.ProcessForVessleDistanceSmooth(img, line, 2));
    calls->smoothAnswer = false;
    EXPECT_FALSE(adapter.ProcessForVessleDistanceSmooth(img, line, 2));

    // Density.
    const std::vector<UPoint> region = {UPoint(5, 20), UPoint(20, 8), UPoint(20, 32), UPoint(35, 20)};
    ASSERT_TRUE(adapter.ProcessForVessleDensity(img, 2, 0, region.data(), 4));
    // The second value starts at -1, so the 0 expected below proves that the call wrote it.
    float density = 0.0f, second = -1.0f;
    ASSERT_TRUE(adapter.GetVesselDensityResult(img, 2, density, second));
    EXPECT_EQ(density, holder->GetVesselDensityResult(2)->fDensity);
    EXPECT_EQ(second, 0.0f);
    float untouched = 3.0f;
    // Nothing has been measured under number 3 yet, so the call fails and writes to neither
    // output.
    EXPECT_FALSE(adapter.GetVesselDensityResult(img, 3, untouched, untouched));
    EXPECT_EQ(untouched, 3.0f);

    // Ratio: region kind 0 (ellipse) and method 2 (separate) reach the
    // post-processor in its own order.
    const std::vector<UPoint> apart = {UPoint(40, 20), UPoint(50, 10), UPoint(50, 30), UPoint(60, 20)};
    ASSERT_TRUE(adapter.ProcessForVessleDensityRatio(img, 3, 0, 2, region.data(), 4, apart.data(), 4));
    // The regions do not touch, as the first ends at x = 35 and the second begins at x = 40. Each
    // must reach the plug-in as its own list, with one value for each pixel of its ellipse.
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
    // Number 1 holds a distance but no ratio: results of different kinds do not answer for each
    // other under the same number.
    EXPECT_FALSE(adapter.GetVesselDensityRatioResult(img, 1, words[0], words[1], words[2], words[3], words[4]));

    // Leaving drops the results and unloads the plug-in, so the pointers taken above into the
    // holder and the recorded calls are not used after this.
    Manager().LeaveQualityAnalysis();
    EXPECT_FALSE(adapter.GetVesselDensityResult(img, 2, density, second));
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
}

// The real plug-in behind the adapter: widths, densities and ratios of the
// loop's truth.
class MeasInterfaceTruth : public MeasInterface {
protected:
    std::string ConfigLines() const override
    {
        // The line break keeps the two settings apart; without it the plug-in's line would run on
        // into the folder's name.
        return "ExamFileTempDir=" + ExamTempFolder() + "\n" + PluginLine(FINEGRAIN_PLUGIN_PATH);
    }
};

TEST_F(MeasInterfaceTruth, VesselOperationsMeetTheTruth)
{
    // The exam's pack carries the fixture's thresholds (made for other
    // tests): these planes want the plug-in's usual ones and no smoothing.
    UFinegrainVelmoraParamPack& pack = Manager().GetExam().GetCineBuffer().GetParamPack();
    // A copy, while pack is a reference to the exam's live pack, so the assignments below change
    // the exam that later tests share.
    const UFinegrainVelmoraParamPack saved = pack;
    pack.Threforpks = 0.5f;
    pack.ThreforpksControl = 0.2f;
    pack.ThreforIntensityDis = 0.0f;
    pack.ThreforIntensityVD = 0.5f;
    pack.CurSmoothLeve = 0;
    pack.SmoothValueArray.assign(1, 0);
    // Puts the pack back in its destructor, so that also happens when a failed ASSERT returns
    // early. It holds references only, and saved is declared before it so that the copy still
    // exists when the destructor runs.
    struct RestorePack {
        UFinegrainVelmoraParamPack& pack;
        const UFinegrainVelmoraParamPack& saved;
        ~RestorePack() { pack = saved; }
    } restore{pack, saved};
    Manager().StartQualityAnalysis();
    const VesselPlanes& drawn = VesselPlanes::Get();
    for (const auto& vessel : drawn.truth["vessels"]) {
        const double fwhm = vessel["fwhmUm"].get<double>();
        const int centre = int(std::lround(vessel["centrePx"].get<double>()));
        SCOPED_TRACE(fwhm);
        // The line runs 60 pixels to either side of the vessel's centre along row 30: 120 pixels
        // at 0.005 mm are 600 um.
        const UPoint line[2] = {UPoint(std::int16_t(centre - 60), 30), UPoint(std::int16_t(centre + 60), 30)};
        ASSERT_TRUE(adapter.ProcessForVessleDistance(img, 1, line, 2));
        std::uint32_t maxFwh = 0, maxPeak = 0, minFwh = 0, minPeak = 0, avg = 0;
        int maxCurve = 0, minCurve = 0;
        std::tuple<float*, int> curve{nullptr, 0};
        std::vector<std::tuple<float*, int>> fits;
        ASSERT_TRUE(adapter.GetVesselDistanceResult(img, 1, maxFwh, maxPeak, maxCurve, minFwh, minPeak, minCurve,
                                                    avg, curve, fits));
        // The tolerance is 2 percent of the width but at least 2 um: a 50 um vessel may be off by
        // 2 um, a 200 um vessel by 4 um.
        EXPECT_NEAR(double(maxFwh), fwhm, std::max(0.02 * fwhm, 2.0));
        // The list is new for each vessel, so one entry means that the line met exactly one
        // vessel.
        EXPECT_EQ(fits.size(), 1u);
        EXPECT_GT(std::get<1>(curve), 0);
    }
    for (const auto& occupancy : drawn.truth["occupancy"]) {
        const int frame = occupancy["frame"].get<int>();
        const double truth = occupancy["percent"].get<double>();
        SCOPED_TRACE(frame);
        // Both axes are 80 pixels long, which makes this a circle of radius 40 about (100, 80).
        // The inner region below has the same centre and radius 20.
        const UPoint ellipse[4] = {UPoint(60, 80), UPoint(100, 40), UPoint(100, 120), UPoint(140, 80)};
        ASSERT_TRUE(adapter.ProcessForVessleDensity(img, std::uint32_t(frame), 1, ellipse, 4));
        float density = -1.0f, second = -1.0f;
        ASSERT_TRUE(adapter.GetVesselDensityResult(img, std::uint32_t(frame), density, second));
        EXPECT_NEAR(density, truth, 1.0);
        const UPoint inner[4] = {UPoint(80, 80), UPoint(100, 60), UPoint(100, 100), UPoint(120, 80)};
        ASSERT_TRUE(adapter.ProcessForVessleDensityRatio(img, std::uint32_t(frame), 0, 0, ellipse, 4, inner, 4));
        float a = 0, ra = 0, b = 0, rb = 0, ratio = 0;
        ASSERT_TRUE(adapter.GetVesselDensityRatioResult(img, std::uint32_t(frame), a, ra, b, rb, ratio));
        EXPECT_NEAR(a, truth, 1.0);
        EXPECT_NEAR(b, truth, 1.5); // the inner region holds about 1,250 pixels
        // The ratio comes rounded to one decimal: 42 / 39 is 1.077, times 10 is 10.77, which
        // rounds to 11 and gives 1.1. The comparison is exact, so the same float steps are
        // repeated here.
        EXPECT_EQ(ratio, std::roundf(a / b * 10.0f) / 10.0f);
    }
    Manager().LeaveQualityAnalysis();
}

// Uses no fixture, because the fixture's SetUp would supply the region whose absence is tested.
TEST(MeasInterfaceAlone, AnAdapterWithoutRegionsIsReported)
{
    // Must exist before the interface is built, since the assertion is raised in that constructor.
    // Construction still completes after the report, so the object can be installed below.
    ScopedAssertRecorder asserts;
    UMeasImgInterfaceImpAdapter adapter;
    auto* mine = new USRCMeasImgInterfaceImpAdapter(&adapter);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"region.size() > 0"}));
    adapter.SetSRCMeasImgInterfaceImp(mine); // the adapter owns it from here
}

} // namespace
