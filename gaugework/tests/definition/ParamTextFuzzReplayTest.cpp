#include "FuzzReplay.h"
#include "MeasParamTextFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The seed inputs of the parameter-text fuzz target and random variations
// of them (fixed seed, so a failure replays), through the fuzz program's
// checks.
TEST(ParamTextFuzz, SeedAndMutatedInputsKeepTheirProperties)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MeasParamTextFuzz")});
    ASSERT_EQ(inputs.size(), 3u);
    std::mt19937 random(3535);
    const std::string alphabet = "0123456789=;-+ x";
    for (const std::string& path : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(path);
        meas_param_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        for (int n = 0; n < 200; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1);
            meas_param_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
