#include "FuzzReplay.h"
#include "MeasRefDataTextFuzz.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The seed inputs of the reference-text fuzz target, and random variations
// of them with a fixed seed, through the same checks the fuzz program makes.
TEST(RefDataTextFuzz, SeedAndMutatedInputsKeepTheirProperties)
{
    ScopedAssertRecorder quiet;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MeasRefDataTextFuzz")});
    ASSERT_EQ(inputs.size(), 3u);
    std::mt19937 random(6003);
    const std::string alphabet = "0123456789:'=;-LocLeftRightFetusA\x00\xff";
    for (int round = 0; round < 2000; ++round)
    {
        std::string bytes = fuzz_replay::Bytes(inputs[random() % inputs.size()]);
        const int edits = round < 3 ? 0 : 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e)
        {
            const size_t at = random() % (bytes.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            if (random() % 2 == 0 || at == bytes.size())
                bytes.insert(at, 1, c);
            else
                bytes[at] = c;
        }
        meas_ref_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
