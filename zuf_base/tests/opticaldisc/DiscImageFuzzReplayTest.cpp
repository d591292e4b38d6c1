#include "DiscImageFuzz.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The disc image fuzz target's seeds: small Joliet and Rock Ridge volumes
// made by xorriso, one whose Joliet identifiers run past their records, one
// whose path table claims far more than the volume, and one cut short inside
// its root directory; and what the fuzzer found: a file whose extent is
// FFFFFFFFh, which once looked like no open file.
TEST(DiscImageFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("DiscImageFuzz"), fuzz_replay::DataFolder("opticaldisc/fuzz")});
    ASSERT_GE(inputs.size(), 6u);
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(disc_image_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
