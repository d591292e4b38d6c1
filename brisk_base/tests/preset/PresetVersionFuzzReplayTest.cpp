/*
 * Replays the stored inputs of the version-file fuzz target one by one, with the environment
 * configuration bound to a version file in a temporary folder.
 */
#include "FuzzReplay.h"
#include "PresetVersionFuzz.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// The version-file fuzz target's seeds: among them versions past the 32-bit
// range and an external entity, which is never loaded.
TEST(PresetVersionFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("PresetVersionFuzz")});
    // Without this check a missing or empty corpus folder would let the loop run zero times and
    // the test pass.
    ASSERT_FALSE(inputs.empty());
    TempFolder folder;
    const std::string version_file = folder.File("PresetVersion.xml");
    std::ofstream(folder.File("envconfig.ini")) << "[CONFIG]\nExamModeVersionFile=" << version_file << "\n";
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile(folder.File("envconfig.ini").c_str());
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(preset_version_fuzz::RunOne(version_file, fuzz_replay::Data(bytes), bytes.size())) << input;
    }
    // The configuration is shared by the whole process and must not keep a path into the removed
    // folder.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}
