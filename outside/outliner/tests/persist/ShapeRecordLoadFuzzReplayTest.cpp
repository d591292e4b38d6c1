// The shape-record reader's fuzz seeds and a seeded batch of inputs near
// them, run through the same checks as the fuzz program.

#include "ShapeRecordLoadFuzz.h"

#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

TEST(ShapeRecordLoadFuzzReplayTest, SeedsAndNearbyGroupsReadSoundly)
{
    ScopedAssertRecorder asserts;
    // The seeds, and the kept inputs that once asked for more than the
    // arrays held or held a value that is not a number.
    const std::vector<std::string> seeds = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("ShapeRecordLoadFuzz"), fuzz_replay::DataFolder("shaperecord")});
    EXPECT_GE(seeds.size(), 10u);
    std::mt19937 random(1169);
    // Small numbers for names, types and lengths, and bytes of every range.
    const std::string alphabet("\x00\x01\x02\x03\x04\x05\x07\x08\x0c\x10\x20\x7f\x80\xff", 14);
    for (const std::string& seed : seeds)
    {
        SCOPED_TRACE(seed);
        const std::string bytes = fuzz_replay::Bytes(seed);
        bool loaded = false;
        bool drawn = false;
        EXPECT_TRUE(shaperecord_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), &loaded, &drawn));
        // The seeds of whole records are read; the damaged ones are refused.
        const std::string name = std::filesystem::path(seed).filename().string();
        const bool whole = name == "bline-two-points" || name == "erose-values" || name == "spline-limit" ||
                           name == "foldline-empty" || name == "distedge-values" || name == "erose-trace";
        EXPECT_EQ(whole, loaded);
        // The trace drawer's own record is taken by a trace drawer.
        if (name == "erose-trace")
        {
            EXPECT_TRUE(drawn);
        }
        for (int i = 0; i < 200; ++i)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1 + i % 4);
            EXPECT_TRUE(shaperecord_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size())) << i;
        }
    }
}
