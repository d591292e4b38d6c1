// The sort order's fuzz seeds and a seeded batch of random byte texts, run
// through the same checks as the fuzz program.

#include "StringCompareFuzz.h"

#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

TEST(StringCompareFuzzReplayTest, SeedsAndRandomTextsKeepTheOrderSound)
{
    ScopedGbkCodePage codePage;
    const std::filesystem::path seeds = std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus" /
                                        "StringCompareFuzz";
    int run = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        stringcompare_fuzz::CheckOneInput(bytes.data(), bytes.size());
        ++run;
    }
    EXPECT_GE(run, 4);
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
