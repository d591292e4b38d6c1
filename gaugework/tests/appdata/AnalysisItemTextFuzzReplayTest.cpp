/*
 * Replays the seed inputs of the fuzz target as ordinary unit tests, first unchanged and then with
 * random edits. Both tests read the same corpus folder and hand each byte string to CheckOneInput,
 * which makes the actual checks. The text table and the assert recorder are set up first and last
 * until the test ends.
 */
#include "AnalysisItemTextFuzz.h"
#include "CaptureLogOutput.h"
#include "FuzzByteEdits.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The seed inputs of the analysis text fuzz target, through the same checks
// the fuzz program makes.
TEST(AnalysisItemTextFuzz, SeedInputsKeepTheirProperties)
{
    ScopedNlsTable nls;
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("AnalysisItemTextFuzz")});
    // With no inputs the loop would pass without checking anything.
    ASSERT_GE(inputs.size(), 10u);
    for (const std::string& path : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(path);
        analysis_text_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}

// Random variations of the seeds, with a fixed seed so a failure replays.
TEST(AnalysisItemTextFuzz, MutatedInputsKeepTheirProperties)
{
    ScopedNlsTable nls;
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("AnalysisItemTextFuzz")});
    // The number of inputs is the divisor when a seed is picked below, so it must not be zero.
    ASSERT_FALSE(inputs.empty());
    std::mt19937 random(60122);
    // The zero byte is added as a one-character string, because appending the literal "\0" would
    // add nothing.
    const std::string alphabet = std::string("0123456789;,()-+ \n\r\t x", 23) + std::string(1, '\0') + "\xff";
    for (int round = 0; round < 3000; ++round)
    {
        // Each round starts again from an unedited seed, so edits do not pile up over the rounds.
        std::string bytes = fuzz_replay::Bytes(inputs[random() % inputs.size()]);
        if (random() % 4 == 0)
            bytes[0] = static_cast<char>(random() % 64);
        const int edits = 1 + static_cast<int>(random() % 5);
        fuzz_edits::EditBytes(bytes, random, edits, 1, alphabet);
        analysis_text_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
