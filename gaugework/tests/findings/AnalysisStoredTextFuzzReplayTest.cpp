// The seed inputs of the stored analysis text fuzz target and random
// variations of them (fixed seed, so a failure replays), through the fuzz
// program's checks over the test's store.

#include "AnalysisStoredTextFuzz.h"
#include "FindingsFixture.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
class AnalysisStoredTextFuzzReplayTest : public findings_test::FindingsFixture
{
};
} // namespace

TEST_F(AnalysisStoredTextFuzzReplayTest, SeedsAndVariationsKeepTheReadsBounds)
{
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("AnalysisStoredTextFuzz")});
    ASSERT_GE(inputs.size(), 10U);
    std::mt19937 random(7516);
    const std::string alphabet = std::string("0123456789;-+ x", 15) + std::string(1, '\0') + "\xff";
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        analysis_stored_text_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), *m_pLive);
        for (int n = 0; n < 40; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 4);
            analysis_stored_text_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size(), *m_pLive);
        }
    }
    EXPECT_EQ(AnalysisRows(), "") << "each input's row is taken away again";
}
