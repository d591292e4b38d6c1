/*
 * Saves one filled middle-result memory, packs it into a single buffer and feeds that buffer to
 * the fuzz harness: first whole, then cut short, then with one byte changed at a time.
 * MiddleResultInput builds the buffer from the tree bytes and the companion file, and
 * LoadMiddleResultInput hands it to the harness together with a work folder. Only the whole buffer
 * must load; among the cuts, at least one must be refused. Kept inputs go through the same harness
 * call at the end.
 */
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "MiddleResultLoadFuzz.h"
#include "UImgImpFinegrainQAPostProc.h"

#include <gtest/gtest.h>

namespace {

// The fuzz input of a saved memory: tree length, tree, companion.
std::string MiddleResultInput(const UFinegrainQAMiddleResultMem& memory, const std::string& folder)
{
    UFile raw;
    EXPECT_TRUE(raw.Open((folder + "/saved.bin").c_str(), 0x302));
    UDataTree tree("Root", "");
    EXPECT_TRUE(memory.Save(0, &tree, &raw));
    raw.Close();
    const std::string bytes = tree.ToBytes();
    std::string input;
    // The length goes first as four bytes, lowest byte first, so a tree of 300 bytes (0x12C)
    // starts the input with 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        input.push_back(static_cast<char>((bytes.size() >> (8 * i)) & 0xFF));
    return input + bytes + ReadWholeFile(folder + "/saved.bin");
}

bool LoadMiddleResultInput(const std::string& input, const std::string& folder)
{
    return middle_result_fuzz::RunOne(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), folder);
}

// A whole memory loads; every cut and many flipped bytes of it are refused
// or read without harm (the harness aborts on harm).
TEST(MiddleResultFuzzReplay, DamagedMemoriesAreRefusedSafely)
{
    ScopedTempDir made, work;
    UFinegrainQAMiddleResultMem memory;
    float curve[6] = {1, 2, 3, 4, 5, 6}, fit[4] = {7, 8, 9, 10};
    FinegrainQAFitCurve fitRecord{fit, 4, {}};
    FinegrainQAFitCurve* fits[2] = {&fitRecord, &fitRecord};
    FinegrainVesselDistanceResult distance{};
    distance.nMaxFwh = 120;
    distance.srcOrSmoothCurve = curve;
    distance.srcOrSmoothCurveNum = 6;
    distance.fitCurves = fits;
    distance.fitCurvesNum = 2;
    // The memory frees the record it is given, so the record built from stack arrays is passed
    // through the copying function and never handed over itself.
    memory.SetVesselDistanceResult(2, "roi_name", UImgImpFinegrainQAPostProc::CopyVesselDistanceResult(distance));
    memory.SetVesselDensityResult(2, "roi_name", new VesselDensityResult{30.5f, 0});
    memory.SetVesselDensityRatioResult(5, "roi_name", new VesselDensityRatioResult{1, 0, 2, 0, 0.5f});
    const std::string whole = MiddleResultInput(memory, made.Path());
    ASSERT_TRUE(LoadMiddleResultInput(whole, work.Path()));
    int refused = 0;
    for (std::size_t cut = 4; cut < whole.size(); cut += 7)
        refused += LoadMiddleResultInput(whole.substr(0, cut), work.Path()) ? 0 : 1;
    EXPECT_GT(refused, 0);
    for (std::size_t at = 4; at < whole.size(); ++at) {
        std::string flipped = whole;
        // XOR with a nonzero value changes the byte whatever it was. The answers are ignored here,
        // because a changed float byte can still load.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        LoadMiddleResultInput(flipped, work.Path());
        flipped[at] = static_cast<char>(0xFF);
        LoadMiddleResultInput(flipped, work.Path());
    }
    // Kept inputs a fuzz run found, if any.
    for (const std::string& input : fuzz_replay::InputsIn({fuzz_replay::DataFolder("fuzz-middle-result"),
                                                           fuzz_replay::CorpusFolder("MiddleResultLoadFuzz")}))
        LoadMiddleResultInput(fuzz_replay::Bytes(input), work.Path());
}

} // namespace
