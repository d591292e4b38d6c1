// The seed inputs of the layout parser fuzz target and random variations of
// them (fixed seed, so a failure replays), through the fuzz program's
// checks.

#include "FuzzReplay.h"
#include "OSFunctions.h"
#include "PatInfoLayoutFuzz.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// Feeds each corpus file of the layout fuzz target to CheckOneInput once unchanged and then in 60
// mutated forms, with the same path in a temporary folder handed to each call.
TEST(PatInfoLayoutFuzzReplayTest, SeedsAndVariationsKeepTheTreesShape)
{
    // The main task id is process-wide state. The test's own thread takes the role for the run,
    // and the former id is put back after the loop.
    const uint32_t n_saved_main_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("PatInfoLayoutFuzz")});
    ASSERT_GE(inputs.size(), 4U);
    TempFolder folder;
    const std::string path = folder.File("fuzz.xml");
    ScopedAssertRecorder asserts;
    // One generator serves all inputs, so a mutation depends on each draw before it; repeating a
    // failure takes the same inputs in the same order.
    std::mt19937 random(7526);
    const std::string alphabet = "<>/=\"' bodytabletrtdvaluetypeheightcond_type|-0123456789&;!\r\n";
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        patinfo_layout_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size(), path);
        for (int n = 0; n < 60; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 3);
            patinfo_layout_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size(), path);
        }
    }
    RudevUrudev::SetMainTaskThreadID(n_saved_main_task);
}
