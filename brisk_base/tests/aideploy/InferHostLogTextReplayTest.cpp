#include "InferHostLogTextFuzz.h"

#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The fuzz program's seeds, and any input it was once found failing on,
// through the same checks.
TEST(InferHostLogTextReplayTest, KeptFuzzInputsHoldTheProperties)
{
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("InferHostLogTextFuzz"),
                                               fuzz_replay::DataFolder("aideploy/InferHostLogTextFuzz")});
    ASSERT_GE(inputs.size(), 5u);
    for (const auto& path : inputs)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        inferhost_log_fuzz::RunInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
