// The text model fuzz target's seed inputs and a seeded batch of random
// inputs, run through the same checks as the fuzz program.

#include "EditDocFuzz.h"

#include "ScopedAssertRecorder.h"
#include "ScopedGuiFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

TEST(EditDocFuzzReplayTest, SeedsAndRandomScriptsKeepTheTextModelSound)
{
    ScopedGuiFonts fontScope;
    ScopedAssertRecorder asserts;
    UFontDescriptor latin;
    UFontDescriptor gbk;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &latin));
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::ZenHei(12), &gbk));
    UFontDescriptor* fonts[2] = {&latin, &gbk};
    const std::filesystem::path seeds = std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus" /
                                        "EditDocFuzz";
    int run = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a vector.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        editdoc_fuzz::CheckOneInput(bytes.data(), bytes.size(), fonts);
        ++run;
    }
    // An empty seed folder would otherwise let the test pass without replaying a single seed.
    EXPECT_GE(run, 3);
    // The fixed seed and plain engine output give the same inputs with any standard library.
    std::mt19937 rng(1723);
    for (int i = 0; i < 300; ++i)
    {
        // Lengths run from 2 to 401 bytes, so the checks get no random input shorter than two
        // bytes.
        std::vector<std::uint8_t> bytes(2 + rng() % 400);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        editdoc_fuzz::CheckOneInput(bytes.data(), bytes.size(), fonts);
    }
}
