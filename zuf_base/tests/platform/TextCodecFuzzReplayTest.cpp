#include "TextCodecFuzz.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The text codec fuzz target's seeds and the inputs once found failing.
TEST(TextCodecFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("TextCodecFuzz"), fuzz_replay::DataFolder("textcodec")});
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(textcodec_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
