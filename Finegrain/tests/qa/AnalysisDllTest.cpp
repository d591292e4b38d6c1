// The binding of the vessel analysis plug-in: loaded by the path of
// "FinegrainQAAlgm", its factory asked once, every call forwarded, the
// object released and the library unloaded with the binding.

#include "QaTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UFinegrainAnalysisDll.h"

#include <gtest/gtest.h>

namespace {

TEST(AnalysisDll, WithoutAnObjectEveryCallReportsAndCallsNothing)
{
    struct Case {
        const char* name;
        std::string lines;
    };
    // The four cases fail at successive steps: no path, no file at the path, no factory in the
    // library, no object from the factory.
    const Case cases[] = {
        {"missing key", "OtherKey=1\n"},
        {"missing library", PluginLine("/nonexistent/libFinegrainAnalysis.so")},
        {"missing factory", PluginLine(FINEGRAIN_NO_FACTORY_PLUGIN_PATH)},
        {"factory answers null", PluginLine(FINEGRAIN_NULL_FACTORY_PLUGIN_PATH)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in place before the binding is made, which looks for its plug-in while being
        // constructed.
        ScopedFinegrainConfig config(c.lines);
        ScopedAssertRecorder asserts;
        {
            UFinegrainAnalysisDll binding;
            EXPECT_FALSE(binding.HasAlgmObj());
            EXPECT_EQ(asserts.Count(), 0u); // nothing is reported while binding
            const FinegrainQAParams params{};
            binding.SetParams(&params);
            // A non-null start value shows that the pointer is left alone, where a null one could
            // not be told from a result cleared to null.
            FinegrainVesselDistanceResult sentinel{};
            FinegrainVesselDistanceResult* result = &sentinel;
            binding.CalcVesselDistance(&result, 1.0f, {1.0f, 2.0f});
            EXPECT_EQ(result, &sentinel);
            EXPECT_FALSE(binding.CheckSmoothable(1.0f, {1.0f, 2.0f}));
            // Nonzero presets, so that an output set to zero would fail as well as one filled in.
            VesselDensityResult density{7.0f, 7};
            binding.CalcVesselDensity(&density, {1.0f});
            EXPECT_EQ(density.fDensity, 7.0f);
            VesselDensityRatioResult ratio{1, 2, 3, 4, 5};
            binding.CalcVesselDensityRatio(&ratio, {1.0f}, {1.0f});
            EXPECT_EQ(ratio.fRatio, 5.0f);
            // One report for each of the five calls above: parameters, distance, smoothable,
            // density and ratio. HasAlgmObj adds none.
            ASSERT_EQ(asserts.Count(), 5u);
            // The text is the asserted condition itself, so renaming that member in the binding
            // changes what is expected here.
            for (const std::string& reported : asserts.Reported())
                EXPECT_EQ(reported, "m_pFinegrainAnalyseAlgmObj != nullptr");
        }
        // Destroying the binding neither releases nor frees anything left over.
        EXPECT_EQ(LoadedCopies(FINEGRAIN_NO_FACTORY_PLUGIN_PATH), 0);
        // A library that loads but yields no object must not stay mapped either.
        EXPECT_EQ(LoadedCopies(FINEGRAIN_NULL_FACTORY_PLUGIN_PATH), 0);
    }
}

TEST(AnalysisDll, ForwardsEveryCallAndUnloadsWithTheBinding)
{
    ScopedFinegrainConfig config(PluginLine(FINEGRAIN_RECORDING_PLUGIN_PATH));
    // Starting from an unmapped library means fresh notes, which the exact counts below rely on.
    ASSERT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
    {
        UFinegrainAnalysisDll binding;
        ASSERT_TRUE(binding.HasAlgmObj());
        EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 1);
        // Points into the plug-in's own data, so it may be read only while the binding keeps the
        // library loaded; all uses stay inside this block.
        RecordedAnalysisCallsData* calls = RecordedCalls();
        ASSERT_NE(calls, nullptr);
        EXPECT_EQ(calls->factoryCalls, 1);

        // Five different values, so a field taken from the wrong place would show.
        const FinegrainQAParams params{0.25f, 0.5f, 3, 1.5f, 2.5f};
        binding.SetParams(&params);
        EXPECT_EQ(calls->params.SmoothValue, 3);
        EXPECT_EQ(calls->params.ThreforIntensityVD, 2.5f);

        FinegrainVesselDistanceResult* result = nullptr;
        binding.CalcVesselDistance(&result, 4.5f, {1.0f, 2.0f, 3.0f});
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(calls->length, 4.5f);
        // The vector arrives as a pointer and a count; three equal samples prove that both were
        // passed on.
        EXPECT_EQ(calls->samples, (std::vector<float>{1.0f, 2.0f, 3.0f}));

        // Both answers are tried, so a binding that returned a constant would fail one of them.
        calls->smoothAnswer = false;
        EXPECT_FALSE(binding.CheckSmoothable(2.0f, {4.0f}));
        calls->smoothAnswer = true;
        EXPECT_TRUE(binding.CheckSmoothable(2.0f, {4.0f, 5.0f}));
        EXPECT_EQ(calls->samples, (std::vector<float>{4.0f, 5.0f}));

        VesselDensityResult density{};
        binding.CalcVesselDensity(&density, {0.0f, 1.0f});
        EXPECT_EQ(density.fDensity, 12.5f);
        EXPECT_EQ(calls->values, (std::vector<float>{0.0f, 1.0f}));
        VesselDensityRatioResult ratio{};
        binding.CalcVesselDensityRatio(&ratio, {1.0f}, {2.0f, 3.0f});
        // The two inputs differ in length, one value against two, so exchanged arrays or counts
        // would be noticed.
        EXPECT_EQ(calls->valuesB, (std::vector<float>{2.0f, 3.0f}));
        EXPECT_EQ(ratio.fRatio, 0.6f);
        // Still one object after all the calls: the binding keeps the one it got at construction.
        EXPECT_EQ(calls->objects, 1);
        EXPECT_EQ(calls->destroyed, 0);
    }
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
}

// Checks the destruction that the test above cannot see, since there the notes vanish together
// with the library.
TEST(AnalysisDll, ReleasesItsObjectThroughRelease)
{
    ScopedFinegrainConfig config(PluginLine(FINEGRAIN_RECORDING_PLUGIN_PATH));
    // The test's own reference keeps the notes readable after the binding.
    void* own = dlopen(FINEGRAIN_RECORDING_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(own, nullptr) << dlerror();
    // Opening a library that is already loaded only adds a reference, so the binding, this test
    // and the notes all share one copy.
    RecordedAnalysisCallsData* calls = RecordedCalls();
    ASSERT_NE(calls, nullptr);
    *calls = RecordedAnalysisCallsData{};
    // The notes carry over between rounds because the library stays mapped: in round 2 the second
    // object exists while one has been destroyed.
    for (int round = 1; round <= 2; ++round) {
        {
            UFinegrainAnalysisDll binding;
            EXPECT_EQ(calls->objects, round);
            EXPECT_EQ(calls->destroyed, round - 1);
            EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 1);
        }
        // The count rises only in the object's destructor, which the plug-in runs from Release.
        EXPECT_EQ(calls->destroyed, round);
    }
    *calls = RecordedAnalysisCallsData{};
    // Drops the last reference, so the notes must be reset before this and not read after it.
    dlclose(own);
    EXPECT_EQ(LoadedCopies(FINEGRAIN_RECORDING_PLUGIN_PATH), 0);
}

} // namespace
