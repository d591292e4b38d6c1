// The stored geometry fuzz target's seed inputs and random variations of
// them (fixed seed, so a failure replays), through the fuzz program's
// checks: hostile counts and records never read past an array.

#include "FuzzReplay.h"
#include "RulerShapeLoadFuzz.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(RulerShapeFuzzReplay, SeedAndMutatedRecordsLoadSafely)
{
    // Refusals are expected here; they must not reach the log.
    ScopedAssertRecorder asserts;
    const auto inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("RulerShapeLoadFuzz")});
    ASSERT_EQ(inputs.size(), 6u);
    std::mt19937 random(4711);
    const std::string alphabet("\x00\x01\x02\x03\x08\x0f\x7f\x80\xfe\xff", 10);
    for (const std::string& path : inputs)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        ruler_shape_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        for (int n = 0; n < 150; ++n)
        {
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 3);
            ruler_shape_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
