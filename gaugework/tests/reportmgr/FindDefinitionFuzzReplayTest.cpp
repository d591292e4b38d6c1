// The seed inputs of the find definition fuzz target and random variations
// of them (fixed seed, so a failure replays), through the fuzz program's
// checks.

#include "FindDefinitionFuzz.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(FindDefFuzzReplayTest, SeedsAndVariationsKeepTheParsersRules)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("FindDefinitionFuzz")});
    ASSERT_EQ(inputs.size(), 3U);
    TempFolder folder;
    const std::string path = folder.File("fuzz.xml");
    ScopedAssertRecorder asserts;
    std::mt19937 random(6810);
    const std::string alphabet = "<>/=\"' PackageFindGroupItemvalues_PACKUniqueNameABCDEFGHIJKLMNOPQ0123456789&;\r\n";
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        find_definition_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), path);
        for (int n = 0; n < 60; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 3);
            find_definition_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size(), path);
        }
    }
}
