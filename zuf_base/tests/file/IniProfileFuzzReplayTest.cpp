#include "IniProfileFuzz.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The INI fuzz target's seeds and the inputs once found failing: among them
// settings whose section, key or value holds a line break, which must be
// refused, since written they would read back as further entries.
TEST(IniProfileFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("IniProfileFuzz"), fuzz_replay::DataFolder("ini")});
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
    {
        ScopedTempDir dir;
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(ini_fuzz::RunOne(dir.Path(), fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
