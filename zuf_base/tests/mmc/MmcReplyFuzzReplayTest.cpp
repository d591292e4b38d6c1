#include "FuzzReplay.h"
#include "MmcReplyFuzz.h"

#include <gtest/gtest.h>

// The drive-reply fuzz target's seeds: a drive that answers well through to
// the sector cache, one whose every command fails with sense data, replies
// that claim more than was asked or point past their data, and a cut input.
TEST(MmcReplyFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MmcReplyFuzz")});
    ASSERT_GE(inputs.size(), 4u);
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(mmc_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
