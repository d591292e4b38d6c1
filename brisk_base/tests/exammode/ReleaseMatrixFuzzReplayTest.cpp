#include "FuzzReplay.h"
#include "ReleaseMatrixFuzz.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// The release-matrix fuzz target's seeds: repeated and unnamed regions, odd
// numbers, an over-long exam-mode name, an unclosed file and an external
// entity, which is never loaded.
TEST(ReleaseMatrixFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ReleaseMatrixFuzz")});
    ASSERT_FALSE(inputs.empty());
    TempFolder folder;
    const std::string matrix = folder.File("Matrix.xml");
    std::ofstream(folder.File("envconfig.ini")) << "[CONFIG]\nPROBE_EXAM_MODE_FUNCTION=" << matrix << "\n";
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UEnvironmentConfig::GetInstance()->BindProfileFile(folder.File("envconfig.ini").c_str());
    ScopedAssertRecorder asserts;
    for (const std::string& input : inputs)
    {
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(release_matrix_fuzz::RunOne(matrix, fuzz_replay::Data(bytes), bytes.size())) << input;
    }
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}
