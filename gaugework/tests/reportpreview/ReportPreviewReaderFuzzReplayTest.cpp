// The seed inputs of the preview reader fuzz target and random variations
// of them (fixed seed, so a failure replays), through the fuzz program's
// checks: a tree or none, freed whole, never a crash or a leak.

#include "FuzzReplay.h"
#include "ReportPreviewReaderFuzz.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(ReportPreviewReaderFuzzReplayTest, SeedsAndVariationsAreReadOrRefused)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ReportPreviewReaderFuzz")});
    ASSERT_EQ(inputs.size(), 3U);
    TempFolder folder;
    const std::string path = folder.File("fuzz.xml");
    ScopedAssertRecorder asserts;
    std::mt19937 random(8213);
    const std::string alphabet = "<>/=\"' TypeidCaptionStudyItemStdMeasItemCompoundFindGroupIMT-0123456789x\r\n";
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        preview_reader_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), path);
        for (int n = 0; n < 80; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 3);
            preview_reader_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size(), path);
        }
    }
}
