// The edit fuzz target's seed inputs and a seeded batch of random inputs,
// run through the same checks as the fuzz program.

#include "EditTextFuzz.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Each input goes to CheckOneInput as raw bytes, the stored files first and then 400 generated
// ones; the body itself asserts only how many files were read.
TEST(EditTextFuzzReplayTest, SeedsAndRandomScriptsKeepTheEditsSound)
{
    ScopedClipRectPool pool(8192);
    ScopedGbkCodePage codePage;
    ScopedAssertRecorder asserts;
    const std::filesystem::path seeds = std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus" /
                                        "EditTextFuzz";
    int run = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        edittext_fuzz::CheckOneInput(bytes.data(), bytes.size());
        ++run;
    }
    // An emptied folder would otherwise pass with nothing checked; a folder that cannot be opened
    // already throws in directory_iterator.
    EXPECT_GE(run, 6);
    // The standard fixes the sequence of mt19937, so the fixed seed repeats the same batch on each
    // run. Lengths run from 1 to 300 bytes.
    std::mt19937 rng(977);
    for (int i = 0; i < 400; ++i)
    {
        std::vector<std::uint8_t> bytes(1 + rng() % 300);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        edittext_fuzz::CheckOneInput(bytes.data(), bytes.size());
    }
}
