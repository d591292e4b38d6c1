// The middle-result memory: one record per frame, name and kind, freed when
// replaced; its data-tree format written and read back.

#include "FileTestSupport.h"
#include "UDataTree.h"
#include "UFile.h"
#include "UFinegrainQAMiddleResultMem.h"
#include "UImgImpFinegrainQAPostProc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A distance record with a curve of `curveFloats` floats and fit curves of
// the given float counts, made the way the post-processor makes them.
FinegrainVesselDistanceResult* MakeDistance(int seed, int curveFloats, const std::vector<int>& fitFloats)
{
    std::vector<float> curve(static_cast<std::size_t>(curveFloats));
    // Quarter steps are exact in a float, so later comparisons can ask for equality: seed 10 gives
    // 10, 10.25, 10.5, 10.75.
    for (int i = 0; i < curveFloats; ++i)
        curve[std::size_t(i)] = float(seed) + 0.25f * float(i);
    std::vector<std::vector<float>> fits;
    std::vector<FinegrainQAFitCurve> fitRecords;
    for (std::size_t j = 0; j < fitFloats.size(); ++j) {
        fits.emplace_back(std::size_t(fitFloats[j]));
        // The value names its own place: seed 10, curve 1, point 2 gives 1000 + 10 + 2 = 1012, so
        // a swapped curve or a shifted point shows up as a mismatch.
        for (int k = 0; k < fitFloats[j]; ++k)
            fits.back()[std::size_t(k)] = float(seed * 100) + float(j) * 10.0f + float(k);
    }
    for (auto& f : fits)
        fitRecords.push_back({f.data(), std::int32_t(f.size()), {}});
    std::vector<FinegrainQAFitCurve*> pointers;
    // Addresses are taken only after fitRecords has stopped growing. Taken in the loop above, they
    // would dangle as soon as a push_back moved the records.
    for (auto& r : fitRecords)
        pointers.push_back(&r);
    FinegrainVesselDistanceResult source{};
    // The seven numbers differ from one another (seed + 1 to seed + 7), so two fields exchanged on
    // the way through the file cannot go unnoticed.
    source.nMaxFwh = seed + 1;
    source.nMaxFwhPeakIndex = seed + 2;
    source.nMaxFwhCurveIndex = seed + 3;
    source.nMinFwh = seed + 4;
    source.nMinFwhPeakIndex = seed + 5;
    source.nMinFwhCurveIndex = seed + 6;
    source.nAvgFwh = seed + 7;
    // An empty vector may still answer a non-null data(), so the no-curve case is given as an
    // explicit null.
    source.srcOrSmoothCurve = curve.empty() ? nullptr : curve.data();
    source.srcOrSmoothCurveNum = curveFloats;
    source.fitCurves = pointers.empty() ? nullptr : pointers.data();
    source.fitCurvesNum = std::int32_t(pointers.size());
    // The source points into vectors that end with this function. What the caller gets is the
    // copy, and the memory it is stored in becomes its owner.
    return UImgImpFinegrainQAPostProc::CopyVesselDistanceResult(source);
}

std::vector<float> Floats(const float* values, int count)
{
    // A null array reads as an empty list whatever its count says. Null and zero-length arrays
    // therefore compare equal here, and a test that cares about the difference has to check the
    // pointer itself.
    return values != nullptr ? std::vector<float>(values, values + count) : std::vector<float>{};
}

// Saves the memory into a tree file and its companion and loads them into
// `into`; answers Load's result.
struct SavedMemory {
    // The folder is a member so that the companion file is still there when LoadInto opens it,
    // after Save has returned.
    ScopedTempDir dir;
    bool saved = false;
    const UDataTree* root = nullptr;

    // A failing ASSERT leaves only this function and not the test that called it, so callers check
    // `saved` themselves. `saved` holds the memory's own answer, apart from whether the files
    // could be written.
    void Save(const UFinegrainQAMiddleResultMem& memory)
    {
        UFile raw;
        ASSERT_TRUE(raw.Open((dir / "qa.bin").c_str(), 0x302));
        UDataTree tree("Root", (dir / "qa.txt").c_str());
        saved = memory.Save(17, &tree, &raw);
        ASSERT_TRUE(raw.Close());
        ASSERT_TRUE(tree.SaveToFile((dir / "qa.txt").c_str()));
        // The tree is read back from disk and not reused from memory, so the text form is tested
        // along with the structure. LoadInto depends on this pointer, so Save has to run first.
        root = UDataTree::LoadFromFile((dir / "qa.txt").c_str());
        ASSERT_NE(root, nullptr);
    }
    // A companion that cannot be opened gives the same false as a refused load. Tests that expect
    // false from here could not tell the two apart.
    bool LoadInto(UFinegrainQAMiddleResultMem& memory)
    {
        UFile raw;
        if (!raw.Open((dir / "qa.bin").c_str(), 0))
            return false;
        const bool ok = memory.Load(root, &raw);
        raw.Close();
        return ok;
    }
};

TEST(MiddleResultMem, OneRecordPerFrameAndKindReplacedAndFreed)
{
    UFinegrainQAMiddleResultMem memory;
    EXPECT_EQ(memory.GetName(), "FinegrainQAMiddleResult");
    // The memory takes over the record made with new; nothing in these tests deletes one.
    memory.SetVesselDensityResult(3, "roi_name", new VesselDensityResult{10.0f, 0});
    memory.SetVesselDensityResult(3, "roi_name", new VesselDensityResult{20.0f, 0}); // the first is freed (ASan)
    ASSERT_NE(memory.GetVesselDensityResult(3, "roi_name"), nullptr);
    EXPECT_EQ(memory.GetVesselDensityResult(3, "roi_name")->fDensity, 20.0f);
    EXPECT_EQ(memory.DensityResults().at(3).size(), 1u);
    // Other kinds, frames and names are separate.
    EXPECT_EQ(memory.GetVesselDensityRatioResult(3, "roi_name"), nullptr);
    EXPECT_EQ(memory.GetVesselDistanceResult(3, "roi_name"), nullptr);
    EXPECT_EQ(memory.GetVesselDensityResult(4, "roi_name"), nullptr);
    EXPECT_EQ(memory.GetVesselDensityResult(3, "other"), nullptr);
    memory.SetVesselDistanceResult(3, "roi_name", MakeDistance(1, 4, {2, 4}));
    memory.SetVesselDistanceResult(3, "roi_name", MakeDistance(2, 6, {2})); // freed with its arrays (ASan)
    // The second record was made with seed 2 and nMaxFwh is seed + 1, so 3 proves that the
    // replacement is the one held; the first would give 2.
    EXPECT_EQ(memory.GetVesselDistanceResult(3, "roi_name")->nMaxFwh, 3);
    memory.SetVesselDensityRatioResult(3, "roi_name", new VesselDensityRatioResult{1, 2, 3, 4, 5});
    EXPECT_EQ(memory.GetVesselDensityRatioResult(3, "roi_name")->fRatio, 5.0f);
}

TEST(MiddleResultMem, EmptyMemorySavesThreeSectionsOfCountZero)
{
    UFinegrainQAMiddleResultMem memory;
    SavedMemory file;
    file.Save(memory);
    EXPECT_TRUE(file.saved);
    const UDataTree* sub = file.root->GetSubTree("FinegrainQAMiddleResult");
    ASSERT_NE(sub, nullptr);
    // The comparison is of ordered lists, so the order in which the sections are written is part
    // of the format and not just their presence.
    EXPECT_EQ(sub->GetChildNames(), (std::vector<std::string>{"VesselDistance", "VesselDensity", "VesselDensityRatio"}));
    for (const char* section : {"VesselDistance", "VesselDensity", "VesselDensityRatio"}) {
        const UDataTree* s = sub->GetSubTree(section);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetChildNames(), (std::vector<std::string>{std::string(section) + "_count"}));
        // Starting at -1 keeps a read that leaves the variable alone from passing as a count of 0.
        std::int32_t count = -1;
        EXPECT_TRUE(s->GetElement((std::string(section) + "_count").c_str(), count));
        EXPECT_EQ(count, 0);
    }
    UFinegrainQAMiddleResultMem loaded;
    // An empty memory loads with true because its sections are present with count 0. A null tree,
    // tested further down, answers false.
    EXPECT_TRUE(file.LoadInto(loaded));
    EXPECT_TRUE(loaded.DensityResults().empty());
}

TEST(MiddleResultMem, FramesAreWrittenInAscendingOrder)
{
    UFinegrainQAMiddleResultMem memory;
    // Frame 7 is stored before frame 2, so a writer that followed the order of insertion would put
    // 7 under frame_num_0 and fail below.
    memory.SetVesselDensityResult(7, "roi_name", new VesselDensityResult{7.5f, 0});
    memory.SetVesselDensityResult(2, "roi_name", new VesselDensityResult{2.5f, 0});
    SavedMemory file;
    file.Save(memory);
    ASSERT_TRUE(file.saved);
    const UDataTree* section = file.root->GetSubTree("FinegrainQAMiddleResult")->GetSubTree("VesselDensity");
    std::int32_t count = 0, first = 0, second = 0;
    ASSERT_TRUE(section->GetElement("VesselDensity_count", count));
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(section->GetSubTree("frame_num_0")->GetElement("frame_num", first));
    ASSERT_TRUE(section->GetSubTree("frame_num_1")->GetElement("frame_num", second));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 7);
    std::string name;
    // The sub-tree names carry running indexes, not frame numbers: frame 7 is found under
    // frame_num_1.
    EXPECT_TRUE(section->GetSubTree("frame_num_1")->GetSubTree("roi_index_0")->GetElement("roi_name", name));
    EXPECT_EQ(name, "roi_name");
}

TEST(MiddleResultMem, RecordsOfEveryKindComeBackFromTheTree)
{
    UFinegrainQAMiddleResultMem memory;
    // The three distance records cover different shapes: a curve with three fit curves, a record
    // with no arrays at all, and a fit curve of no points beside one of two points. Frame 9 holds
    // two names, so regions within one frame are told apart as well.
    memory.SetVesselDistanceResult(4, "roi_name", MakeDistance(10, 6, {4, 2, 8}));
    memory.SetVesselDistanceResult(9, "roi_name", MakeDistance(20, 0, {}));
    memory.SetVesselDistanceResult(9, "second", MakeDistance(30, 2, {0, 2}));
    memory.SetVesselDensityResult(4, "roi_name", new VesselDensityResult{33.3f, 1234});
    memory.SetVesselDensityRatioResult(1, "roi_name", new VesselDensityRatioResult{30.0f, 5, 10.0f, 6, 3.0f});
    SavedMemory file;
    file.Save(memory);
    ASSERT_TRUE(file.saved);

    // Three fit curves: sub-trees numbered from 1; no curve: no raw element.
    const UDataTree* distance = file.root->GetSubTree("FinegrainQAMiddleResult")->GetSubTree("VesselDistance");
    const UDataTree* first = distance->GetSubTree("frame_num_0")->GetSubTree("roi_index_0");
    EXPECT_NE(first->GetSubTree("fitCurves_1"), nullptr);
    EXPECT_NE(first->GetSubTree("fitCurves_3"), nullptr);
    EXPECT_EQ(first->GetSubTree("fitCurves_0"), nullptr);
    EXPECT_EQ(first->GetSubTree("fitCurves_4"), nullptr);
    const UDataTree* empty = distance->GetSubTree("frame_num_1")->GetSubTree("roi_index_0");
    std::string name;
    ASSERT_TRUE(empty->GetElement("roi_name", name));
    EXPECT_EQ(name, "roi_name"); // "roi_name" sorts before "second"
    const std::vector<std::string> emptyChildren = empty->GetChildNames();
    EXPECT_EQ(std::count(emptyChildren.begin(), emptyChildren.end(), "srcOrSmoothCurve"), 0);
    // The curve indexes are not written to the tree, which is why the loaded record is expected to
    // hold -1 for both further down, whatever the saved one had.
    EXPECT_EQ(std::count(emptyChildren.begin(), emptyChildren.end(), "nMaxFwhCurveIndex"), 0);

    UFinegrainQAMiddleResultMem loaded;
    ASSERT_TRUE(file.LoadInto(loaded));
    for (const auto& [frame, name] : std::vector<std::pair<int, std::string>>{{4, "roi_name"}, {9, "roi_name"},
                                                                              {9, "second"}}) {
        SCOPED_TRACE(std::to_string(frame) + " " + name);
        const FinegrainVesselDistanceResult* a = memory.GetVesselDistanceResult(frame, name);
        const FinegrainVesselDistanceResult* b = loaded.GetVesselDistanceResult(frame, name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->nMaxFwh, a->nMaxFwh);
        EXPECT_EQ(b->nMaxFwhPeakIndex, a->nMaxFwhPeakIndex);
        EXPECT_EQ(b->nMinFwh, a->nMinFwh);
        EXPECT_EQ(b->nMinFwhPeakIndex, a->nMinFwhPeakIndex);
        EXPECT_EQ(b->nAvgFwh, a->nAvgFwh);
        EXPECT_EQ(b->nMaxFwhCurveIndex, -1);
        EXPECT_EQ(b->nMinFwhCurveIndex, -1);
        EXPECT_EQ(b->srcOrSmoothCurveNum, a->srcOrSmoothCurveNum);
        EXPECT_EQ(Floats(b->srcOrSmoothCurve, b->srcOrSmoothCurveNum), Floats(a->srcOrSmoothCurve, a->srcOrSmoothCurveNum));
        // Floats() treats null and empty alike, so the pointer is checked separately: no curve
        // must come back as null and not as an allocation of no floats.
        if (a->srcOrSmoothCurveNum == 0) {
            EXPECT_EQ(b->srcOrSmoothCurve, nullptr);
        }
        // This has to be fatal, because the loop below indexes the loaded record's curves by the
        // saved record's count.
        ASSERT_EQ(b->fitCurvesNum, a->fitCurvesNum);
        for (int j = 0; j < a->fitCurvesNum; ++j) {
            EXPECT_EQ(b->fitCurves[j]->fitCurvePointsNum, a->fitCurves[j]->fitCurvePointsNum) << j;
            EXPECT_EQ(Floats(b->fitCurves[j]->fitCurve, b->fitCurves[j]->fitCurvePointsNum),
                      Floats(a->fitCurves[j]->fitCurve, a->fitCurves[j]->fitCurvePointsNum))
                << j;
        }
    }
    ASSERT_NE(loaded.GetVesselDensityResult(4, "roi_name"), nullptr);
    // 33.3 has no exact float form, so plain equality here requires that saving and loading keep
    // the value to the last bit.
    EXPECT_EQ(loaded.GetVesselDensityResult(4, "roi_name")->fDensity, 33.3f);
    EXPECT_EQ(loaded.GetVesselDensityResult(4, "roi_name")->nReserved, 1234);
    const VesselDensityRatioResult* ratio = loaded.GetVesselDensityRatioResult(1, "roi_name");
    ASSERT_NE(ratio, nullptr);
    // Comparing the bytes of the whole record also covers the values 5 and 6 that stand between
    // the three floats.
    EXPECT_EQ(std::memcmp(ratio, memory.GetVesselDensityRatioResult(1, "roi_name"), sizeof(*ratio)), 0);
}

// Trees written by hand with one damaged count each: the load answers false,
// keeps what it read and allocates nothing for the count.
TEST(MiddleResultMem, CountsTheFileCannotHoldAreRefused)
{
    // Each damaged row differs from the first in a single count. The first row must load, which
    // shows that the hand-written tree is well formed and that a later refusal comes from the
    // changed number.
    struct Case {
        const char* name;
        std::int32_t sectionCount, roiCount, curveNum, fitNum, fitPoints;
        bool ok;
    };
    const Case cases[] = {
        {"whole", 1, 1, 2, 1, 2, true},
        {"negative section count", -1, 1, 2, 1, 2, false},
        {"section count beyond the frames", 5, 1, 2, 1, 2, false},
        {"roi count beyond the names", 1, 1000000, 2, 1, 2, false},
        {"curve beyond the raw data", 1, 1, 0x7FFFFFFF, 1, 2, false},
        {"negative curve", 1, 1, -4, 1, 2, false},
        {"fit curves beyond the sub-trees", 1, 1, 2, 0x40000000, 2, false},
        {"fit points beyond the raw data", 1, 1, 2, 1, 0x20000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTempDir dir;
        {
            // The writing handle and the tree live in a block of their own, so both are gone
            // before the same files are opened for reading.
            UFile raw;
            ASSERT_TRUE(raw.Open((dir / "qa.bin").c_str(), 0x302));
            UDataTree tree("Root", "");
            UDataTree* distance = tree.AddSubTree("FinegrainQAMiddleResult")->AddSubTree("VesselDistance");
            ASSERT_TRUE(distance->AddElement("VesselDistance_count", c.sectionCount));
            UDataTree* frame = distance->AddSubTree("frame_num_0");
            ASSERT_TRUE(frame->AddElement("frame_num", std::int32_t(6)));
            ASSERT_TRUE(frame->AddElement("roi_num", c.roiCount));
            UDataTree* roi = frame->AddSubTree("roi_index_0");
            ASSERT_TRUE(roi->AddElement("roi_name", "roi_name"));
            for (const char* n : {"nMaxFwh", "nMaxFwhPeakIndex", "nMinFwh", "nMinFwhPeakIndex", "nAvgFwh"})
                ASSERT_TRUE(roi->AddElement(n, std::int32_t(42)));
            // Two floats, 8 bytes, are really there for each array. The large counts also strain
            // 32-bit sizes: 0x7FFFFFFF floats need 0x1FFFFFFFC bytes, which cut to 32 bits is -4,
            // and 0x40000000 pointers of 8 bytes need 0x200000000, which cut to 32 bits is 0.
            const float two[2] = {1.5f, 2.5f};
            ASSERT_TRUE(roi->AddElement("srcOrSmoothCurveNum", c.curveNum));
            ASSERT_TRUE(roi->AddLargeRawDataElement("srcOrSmoothCurve", two, sizeof(two), &raw));
            ASSERT_TRUE(roi->AddElement("fitCurvesNum", c.fitNum));
            UDataTree* fit = roi->AddSubTree("fitCurves_1");
            ASSERT_TRUE(fit->AddElement("fitCurvePointsNum", c.fitPoints));
            ASSERT_TRUE(fit->AddLargeRawDataElement("fitCurve", two, sizeof(two), &raw));
            // The other two sections are present with count 0, so their absence cannot be the
            // cause of a false answer.
            UDataTree* density = tree.GetSubTree("FinegrainQAMiddleResult")->AddSubTree("VesselDensity");
            ASSERT_TRUE(density->AddElement("VesselDensity_count", std::int32_t(0)));
            UDataTree* ratio = tree.GetSubTree("FinegrainQAMiddleResult")->AddSubTree("VesselDensityRatio");
            ASSERT_TRUE(ratio->AddElement("VesselDensityRatio_count", std::int32_t(0)));
            ASSERT_TRUE(raw.Close());
            ASSERT_TRUE(tree.SaveToFile((dir / "qa.txt").c_str()));
        }
        const UDataTree* root = UDataTree::LoadFromFile((dir / "qa.txt").c_str());
        ASSERT_NE(root, nullptr);
        UFile raw;
        ASSERT_TRUE(raw.Open((dir / "qa.bin").c_str(), 0));
        UFinegrainQAMiddleResultMem memory;
        // A record from before the load is still there afterwards, whether the load succeeds or
        // not: Load adds to the memory and does not clear it first.
        memory.SetVesselDensityResult(1, "kept", new VesselDensityResult{1.0f, 0});
        EXPECT_EQ(memory.Load(root, &raw), c.ok);
        EXPECT_NE(memory.GetVesselDensityResult(1, "kept"), nullptr);
        const FinegrainVesselDistanceResult* r = memory.GetVesselDistanceResult(6, "roi_name");
        // A bad section or region count stops the load before any record of frame 6 is stored. For
        // the remaining rows the damage lies inside the record, and the record is kept with what
        // could be read although Load may have answered false.
        if (c.sectionCount < 0 || c.sectionCount > 2 || c.roiCount > 2) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->nAvgFwh, 42);
        // Every array matches its count.
        EXPECT_EQ(r->srcOrSmoothCurve != nullptr, r->srcOrSmoothCurveNum > 0);
        // The file holds two floats per array and one fit sub-tree, so no count in a loaded record
        // may exceed those numbers. Code that walks the arrays relies on this.
        EXPECT_LE(r->srcOrSmoothCurveNum, 2);
        EXPECT_LE(r->fitCurvesNum, 1);
        for (int j = 0; j < r->fitCurvesNum; ++j)
            EXPECT_LE(r->fitCurves[j]->fitCurvePointsNum, 2);
        raw.Close();
    }
}

TEST(MiddleResultMem, MissingElementsAnswerFalseAndKeepStartValues)
{
    ScopedTempDir dir;
    UDataTree tree("Root", "");
    UDataTree* distance = tree.AddSubTree("FinegrainQAMiddleResult")->AddSubTree("VesselDistance");
    ASSERT_TRUE(distance->AddElement("VesselDistance_count", std::int32_t(1)));
    UDataTree* frame = distance->AddSubTree("frame_num_0");
    ASSERT_TRUE(frame->AddElement("frame_num", std::int32_t(2)));
    ASSERT_TRUE(frame->AddElement("roi_num", std::int32_t(1)));
    frame->AddSubTree("roi_index_0"); // nothing in it
    ASSERT_TRUE(tree.SaveToFile((dir / "qa.txt").c_str()));
    const UDataTree* root = UDataTree::LoadFromFile((dir / "qa.txt").c_str());
    ASSERT_NE(root, nullptr);
    UFinegrainQAMiddleResultMem memory;
    // No companion is passed, and none is needed: the tree has no raw element to fetch from it.
    EXPECT_FALSE(memory.Load(root, nullptr));
    const FinegrainVesselDistanceResult* r = memory.GetVesselDistanceResult(2, "");
    ASSERT_NE(r, nullptr); // a missing name reads as empty text
    EXPECT_EQ(r->nMaxFwh, 0);
    // Missing peak indexes stay at -1 and not 0, since 0 would name the first peak.
    EXPECT_EQ(r->nMaxFwhPeakIndex, -1);
    EXPECT_EQ(r->nMinFwhPeakIndex, -1);
    EXPECT_EQ(r->srcOrSmoothCurve, nullptr);
    EXPECT_EQ(r->fitCurves, nullptr);
    // No sub-tree at all.
    UFinegrainQAMiddleResultMem none;
    EXPECT_FALSE(none.Load(nullptr, nullptr));
    EXPECT_TRUE(none.DistanceResults().empty());
}

} // namespace
