#include "FuzzReplay.h"
#include "RegionFuzz.h"

#include <gtest/gtest.h>

#include <random>

// The region fuzz target's seeds and the inputs once found failing.
TEST(RegionFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs =
        fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("RegionFuzz"), fuzz_replay::DataFolder("region")});
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_EQ(region_fuzz::Run(fuzz_replay::Data(bytes), bytes.size()), "") << input;
    }
}

// Seeded random sequences through the same checks, small pools included.
TEST(RegionFuzzReplay, RandomSequencesHold)
{
    std::mt19937 rng(1217);
    for (int round = 0; round < 200; ++round)
    {
        std::string bytes(1 + 4 * 64, '\0');
        for (char& c : bytes)
            c = char(rng());
        ASSERT_EQ(region_fuzz::Run(fuzz_replay::Data(bytes), bytes.size()), "") << "round " << round;
    }
}
