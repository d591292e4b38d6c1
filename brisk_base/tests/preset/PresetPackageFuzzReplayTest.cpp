#include "FuzzReplay.h"
#include "PresetPackageFuzz.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The package fuzz target's seeds: a good package, subfolders, a name that
// climbs out of the target and a file where a later name needs a folder.
TEST(PresetPackageFuzzReplay, EveryKeptInputHolds)
{
    ScopedLargeBufPools pools;
    ScopedAssertRecorder asserts;
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("PresetPackageFuzz")});
    ASSERT_EQ(inputs.size(), 4u);
    TempFolder folder;
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(preset_package_fuzz::RunOne(folder.Path(), fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
