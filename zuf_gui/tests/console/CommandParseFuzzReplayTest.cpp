// The shell parser's fuzz seeds and a seeded batch of lines near them, run
// through the same checks as the fuzz program.

#include "CommandParseFuzz.h"

#include "FuzzReplay.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(CommandParseFuzzReplayTest, SeedsAndNearbyLinesParseSoundly)
{
    const std::vector<std::string> seeds = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("CommandParseFuzz")});
    EXPECT_GE(seeds.size(), 8u);
    std::mt19937 random(1201);
    // Letters of the names in both cases, white space of every kind and a
    // byte beyond ASCII.
    const std::string alphabet = "helpHELPechoECHOxXnone \t\r\n\v\f\xe9";
    for (const std::string& seed : seeds)
    {
        const std::string bytes = fuzz_replay::Bytes(seed);
        commandparse_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        for (int i = 0; i < 200; ++i)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1 + i % 4);
            commandparse_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
    commandparse_fuzz::CheckLine(nullptr);
}
