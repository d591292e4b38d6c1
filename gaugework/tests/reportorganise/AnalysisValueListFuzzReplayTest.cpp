// The seed inputs of the analysis value list fuzz target and random
// variations of them, through the same checks the fuzz program makes.

#include "AnalysisValueListFuzz.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(AnalysisValueListFuzz, SeedInputsKeepTheirProperties)
{
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("AnalysisValueListFuzz")});
    ASSERT_GE(inputs.size(), 10u);
    for (const std::string& path : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(path);
        analysis_value_list_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}

// A fixed seed, so that a failure replays.
TEST(AnalysisValueListFuzz, MutatedInputsKeepTheirProperties)
{
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("AnalysisValueListFuzz")});
    ASSERT_FALSE(inputs.empty());
    std::mt19937 random(69214);
    const std::string alphabet = std::string("0123456789;-+ x", 15) + std::string(1, '\0') + "\xff";
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes = fuzz_replay::Bytes(inputs[random() % inputs.size()]);
        // The row id bytes are replaced now and then.
        if (random() % 4 == 0)
            bytes[random() % 4] = static_cast<char>(random() % 256);
        const int edits = 1 + static_cast<int>(random() % 5);
        for (int e = 0; e < edits; ++e)
        {
            const size_t at = 4 + random() % (bytes.size() - 3);
            const char c = alphabet[random() % alphabet.size()];
            if (random() % 2 == 0 || at >= bytes.size())
                bytes.insert(std::min(at, bytes.size()), 1, c);
            else
                bytes[at] = c;
        }
        analysis_value_list_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
