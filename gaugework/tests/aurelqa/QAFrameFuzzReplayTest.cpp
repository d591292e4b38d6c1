#include "AurelQAHarness.h"
#include "AurelQAFrameFuzz.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
class QAFrameFuzzReplay : public meas_test::AurelQAHarness
{
};
} // namespace

// The inputs the QA frame fuzz target found faults with, its seed inputs and
// random variations of them (fixed seed, so a failure replays), through the
// fuzz program's checks.
TEST_F(QAFrameFuzzReplay, SeedAndMutatedInputsLoadAndParseSafely)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("AurelQAFrameFuzz")});
    ASSERT_EQ(inputs.size(), 3u);
    // What the fuzz target once found, kept as it was found.
    const auto kept = fuzz_replay::InputsIn({fuzz_replay::DataFolder("aurelqa/AurelQAFrameFuzz")});
    ASSERT_FALSE(kept.empty());
    for (const std::string& path : kept)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        aurel_qa_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
    std::mt19937 random(6767);
    const std::string alphabet = std::string("0123456789,-() x\x7f\xff", 18) + std::string(4, '\0');
    for (const std::string& path : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(path);
        aurel_qa_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        for (int n = 0; n < 200; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 2);
            aurel_qa_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
