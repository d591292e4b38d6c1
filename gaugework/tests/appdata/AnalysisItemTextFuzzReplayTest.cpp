#include "AnalysisItemTextFuzz.h"
#include "CaptureLogOutput.h"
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
    ASSERT_FALSE(inputs.empty());
    std::mt19937 random(60122);
    const std::string alphabet = std::string("0123456789;,()-+ \n\r\t x", 23) + std::string(1, '\0') + "\xff";
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes = fuzz_replay::Bytes(inputs[random() % inputs.size()]);
        if (random() % 4 == 0)
            bytes[0] = static_cast<char>(random() % 64);
        const int edits = 1 + static_cast<int>(random() % 5);
        for (int e = 0; e < edits; ++e)
        {
            const size_t at = 1 + random() % bytes.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3)
            {
            case 0:
                bytes.insert(std::min(at, bytes.size()), 1, c);
                break;
            case 1:
                if (at < bytes.size())
                    bytes.erase(at, 1);
                break;
            default:
                if (at < bytes.size())
                    bytes[at] = c;
                break;
            }
        }
        analysis_text_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
