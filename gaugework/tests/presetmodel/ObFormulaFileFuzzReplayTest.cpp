// The seed inputs of the custom table and formula file fuzz target and
// random variations of them (fixed seed, so a failure replays), through the
// fuzz program's checks.

#include "FuzzReplay.h"
#include "ObFormulaFileFuzz.h"
#include "RecordingPrompts.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(ObFormulaFileFuzzReplayTest, InputsAndTheirVariationsKeepTheirProperties)
{
    meas_test::ScopedRecordingPrompts prompts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ObFormulaFileFuzz")});
    ASSERT_EQ(inputs.size(), 3u);
    TempFolder folder;
    const std::string path = folder.File("fuzz.txt");
    std::mt19937 random(7211);
    const std::string alphabet = "0123456789-+. \r\n\tM*()TABLEFORMULA\xEF\xBB\xBF";
    int n_posted = 0;
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_EQ(ob_formula_file_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), path, 9101), 1) << input;
        for (int n = 0; n < 200; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 4);
            n_posted += ob_formula_file_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size(), path, 9101);
        }
    }
    // The variations are refused as well as taken.
    EXPECT_GT(n_posted, 0);
    EXPECT_FALSE(prompts.Prompts().empty());
}
