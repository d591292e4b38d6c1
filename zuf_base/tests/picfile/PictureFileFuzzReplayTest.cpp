#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "PictureFileFuzz.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

// The picture file fuzz target's seeds, and the inputs once found failing,
// each through every format.
TEST(PictureFileFuzzReplay, EveryKeptInputHolds)
{
    ScopedLargeBufPools pools;
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("PictureFileFuzz"), fuzz_replay::DataFolder("picfile/fuzz")});
    ASSERT_GE(inputs.size(), 7u);
    for (const std::string& input : inputs)
    {
        ScopedTempDir dir;
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(picture_file_fuzz::RunOne(dir.Path(), fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
