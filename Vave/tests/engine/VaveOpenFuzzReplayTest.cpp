// The exam-opening fuzz target's seed corpus, run through the target's own
// code: every input opens or is refused without a fault, and what opens
// writes only under the temporary root.

#include "FuzzReplay.h"
#include "ScopedVaveExam.h"
#include "VaveOpenFuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(VaveOpenFuzzReplay, SeedCorpus)
{
    ScopedTempDir dir;
    const std::string root = dir.Path() + "/root";
    ScopedVaveExam exam(root);
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("VaveOpenFuzz")});
    ASSERT_GE(inputs.size(), 8u);
    int opened = 0;
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        const std::string file = dir.Path() + "/in.dcm";
        if (vave_open_fuzz::RunOne(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
            ++opened;
    }
    // The well-formed seeds open (the damaged ones may not).
    EXPECT_GE(opened, 5);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    {
        const std::string path = entry.path().string();
        EXPECT_TRUE(path == dir.Path() + "/in.dcm" || path.rfind(root, 0) == 0) << path;
    }
    // The last well-formed seed converted into its folder.
    EXPECT_TRUE(std::filesystem::exists(root + "/in.dcm_vave_tmp/end.tmp"));
}
