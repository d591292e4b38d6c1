#include "DataTreeFuzz.h"
#include "FuzzReplay.h"
#include "SqliteFileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

// The seed inputs of the tree reading fuzz target run through the same code
// here; the complete ones read as trees, the damaged ones are refused.
TEST(DataTreeFuzzReplay, SeedsRun)
{
    TempFolder folder;
    // The module has no tests/data folder, so the corpus is found from the
    // module folder rather than through it.
    const std::string corpus =
        (std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path() / "fuzz/corpus/DataTreeFuzz").string();
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({corpus});
    ASSERT_GE(inputs.size(), 7u);
    int trees = 0;
    for (const std::string& input : inputs) {
        const std::string bytes = fuzz_replay::Bytes(input);
        const bool read = data_tree_fuzz::RunOne(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                 folder.File("raw.bin"));
        const bool damaged = input.find("truncated") != std::string::npos || input.find("bad_kind") != std::string::npos ||
                             input.find("nul_name") != std::string::npos;
        EXPECT_EQ(read, !damaged) << input;
        trees += read ? 1 : 0;
    }
    EXPECT_EQ(trees, static_cast<int>(inputs.size()) - 3);
}
