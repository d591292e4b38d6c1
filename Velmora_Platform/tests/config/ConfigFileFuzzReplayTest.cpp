#include <gtest/gtest.h>

#include "ConfigFileFuzz.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"

#include <filesystem>
#include <set>
#include <string>

// The configuration reader's fuzz seeds run through the fuzz target's own
// code: the good files give a root and answer every lookup; the truncated,
// empty, too deeply nested and badly encoded ones give none; none crashes.
TEST(ConfigFileFuzzReplay, EveryKeptInputHolds)
{
    ScopedTempDir dir;
    const std::set<std::string> refused = {"badutf8.json", "deep.json", "empty.json", "truncated.json"};
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ConfigFileFuzz")});
    ASSERT_EQ(inputs.size(), 8u);
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        const std::string name = std::filesystem::path(input).filename().string();
        EXPECT_EQ(config_file_fuzz::RunOne(dir.Path(), fuzz_replay::Data(bytes), bytes.size()),
                  refused.count(name) == 0)
            << name;
    }
}
