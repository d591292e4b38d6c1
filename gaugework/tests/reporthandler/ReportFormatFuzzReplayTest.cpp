// The seed inputs of the report format fuzz target and random variations
// of them (fixed seed, so a failure replays), through the fuzz program's
// checks.

#include "FuzzReplay.h"
#include "ReportFormatFuzz.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(ReportFormatFuzzReplayTest, SeedsAndVariationsKeepTheTablesRules)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ReportFormatFuzz")});
    ASSERT_EQ(inputs.size(), 3U);
    TempFolder folder;
    const std::string path = folder.File("fuzz.xml");
    ScopedAssertRecorder asserts;
    std::mt19937 random(7404);
    const std::string alphabet = "<>/=\"' FormatTypeValueWidth#text-0123456789&;\r\n";
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        report_format_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), path);
        for (int n = 0; n < 60; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 3);
            report_format_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size(), path);
        }
    }
}
