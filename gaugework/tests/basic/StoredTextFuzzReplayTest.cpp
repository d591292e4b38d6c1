#include "CaptureLogOutput.h"
#include "FuzzByteEdits.h"
#include "FuzzReplay.h"
#include "MeasStoredTextFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The seed inputs of the stored-text fuzz target, through the same checks
// the fuzz program makes.
TEST(StoredTextFuzz, SeedInputsKeepTheirProperties)
{
    ScopedCaptureLog quiet;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MeasStoredTextFuzz")});
    ASSERT_FALSE(inputs.empty());
    for (const std::string& path : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(path);
        meas_text_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}

// Random variations of the seeds, with a fixed seed so a failure replays.
TEST(StoredTextFuzz, MutatedInputsKeepTheirProperties)
{
    ScopedCaptureLog quiet;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MeasStoredTextFuzz")});
    ASSERT_FALSE(inputs.empty());
    std::mt19937 random(1217);
    const std::string alphabet = "0123456789:,.-=;\\LocLeftRightPositionPropertyThmusFetusA\x00\xff";
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes = fuzz_replay::Bytes(inputs[random() % inputs.size()]);
        const int edits = 1 + static_cast<int>(random() % 4);
        fuzz_edits::EditBytes(bytes, random, edits, 1, alphabet);
        meas_text_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
