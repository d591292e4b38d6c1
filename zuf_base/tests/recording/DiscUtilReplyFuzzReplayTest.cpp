#include "DiscUtilReplyFuzz.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The seeds of the drive-reply target of the recorder and the disc utility:
// the replies the emulated recorder gave for a blank CD-R, a DVD+RW and a
// CD-ROM holding a volume made by xorriso, and an empty drive; and the
// inputs it once found failing on (a capabilities page whose second MODE
// SENSE answer claims more than the first). Each also cut short at every
// 97th byte, as a drive that stops answering.
TEST(DiscUtilReplyFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("DiscUtilReplyFuzz"), fuzz_replay::DataFolder("recording/DiscUtilReplyFuzz")});
    ASSERT_GE(inputs.size(), 5u);
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(disc_util_fuzz::RunOne(fuzz_replay::Data(bytes), bytes.size())) << input;
        for (size_t cut = 0; cut < std::min<size_t>(bytes.size(), 4000); cut += 97)
            EXPECT_TRUE(disc_util_fuzz::RunOne(fuzz_replay::Data(bytes), cut)) << input << " cut at " << cut;
    }
}
