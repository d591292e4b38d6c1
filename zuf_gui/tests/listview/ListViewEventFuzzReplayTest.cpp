// The list view fuzz target's seed inputs and a seeded batch of random
// inputs, run through the same checks as the fuzz program.

#include "ListViewEventFuzz.h"

#include "ListViewTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace
{
class ListViewEventFuzzReplayTest : public ListViewTest
{
};
} // namespace

TEST_F(ListViewEventFuzzReplayTest, SeedsAndRandomScriptsKeepTheViewSound)
{
    ScopedAssertRecorder asserts;
    const std::filesystem::path seeds = std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus" /
                                        "ListViewEventFuzz";
    int run = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        listview_fuzz::CheckOneInput(bytes.data(), bytes.size());
        ++run;
    }
    EXPECT_GE(run, 5);
    std::mt19937 rng(104);
    for (int i = 0; i < 300; ++i)
    {
        std::vector<std::uint8_t> bytes(1 + rng() % 400);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(rng());
        listview_fuzz::CheckOneInput(bytes.data(), bytes.size());
    }
}
