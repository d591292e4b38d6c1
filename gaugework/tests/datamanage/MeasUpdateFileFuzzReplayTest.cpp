#include "CaptureLogOutput.h"
#include "FuzzByteEdits.h"
#include "FuzzReplay.h"
#include "MeasUpdateFileFuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The seed inputs of the update-file fuzz target, through the same checks
// the fuzz program makes.
TEST(MeasUpdateFileFuzz, SeedInputsKeepTheirProperties)
{
    ScopedCaptureLog quiet;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MeasUpdateFileFuzz")});
    ASSERT_GE(inputs.size(), 3u);
    for (const std::string& path : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(path);
        meas_update_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}

// Random variations of the seeds, with a fixed seed so a failure replays.
TEST(MeasUpdateFileFuzz, MutatedInputsKeepTheirProperties)
{
    ScopedCaptureLog quiet;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MeasUpdateFileFuzz")});
    ASSERT_FALSE(inputs.empty());
    std::mt19937 random(5822);
    const std::string alphabet = std::string("<>/=\"' !-&;#x0123456789MeasItemUpdateversion_id") + '\0' + '\xff';
    for (int round = 0; round < 300; ++round)
    {
        std::string bytes = fuzz_replay::Bytes(inputs[random() % inputs.size()]);
        const int edits = 1 + static_cast<int>(random() % 4);
        fuzz_edits::EditBytes(bytes, random, edits, 0, alphabet);
        meas_update_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
