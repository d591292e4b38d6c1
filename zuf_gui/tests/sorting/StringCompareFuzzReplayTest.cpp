// The sort order's fuzz seeds and a seeded batch of random byte texts, run
// through the same checks as the fuzz program.

#include "StringCompareFuzz.h"

#include "FuzzReplay.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(StringCompareFuzzReplayTest, SeedsAndRandomTextsKeepTheOrderSound)
{
    ScopedGbkCodePage codePage;
    const std::vector<std::string> seeds = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("StringCompareFuzz")});
    EXPECT_GE(seeds.size(), 4u);
    for (const std::string& seed : seeds)
    {
        const std::string bytes = fuzz_replay::Bytes(seed);
        stringcompare_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
    std::mt19937 rng(3011);
    // Bytes from the upper half most of the time, so that lead bytes meet
    // the ends of the texts often.
    for (int i = 0; i < 2000; ++i)
    {
        std::vector<std::uint8_t> bytes(1 + rng() % 12);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() % 0x80 : 0x80 + rng() % 0x80);
        stringcompare_fuzz::CheckOneInput(bytes.data(), bytes.size());
    }
}
