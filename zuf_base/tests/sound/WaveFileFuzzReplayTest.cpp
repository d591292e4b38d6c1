#include "WaveFileFuzz.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The WAV fuzz target's seeds, and each of them cut short at every length:
// every prefix of a valid file is a truncated one.
TEST(WaveFileFuzzReplay, EveryKeptInputAndItsPrefixesHold)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("WaveFileFuzz")});
    ASSERT_FALSE(inputs.empty());
    ScopedTempDir dir;
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        for (size_t length = 0; length <= bytes.size(); ++length)
            ASSERT_TRUE(wave_fuzz::RunOne(dir.Path(), fuzz_replay::Data(bytes), length)) << input << " " << length;
    }
}
