#include <gtest/gtest.h>

#include "DicomFileFuzz.h"
#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "LargestAllocation.h"
#include "ScopedLargeBufPools.h"

#include <filesystem>
#include <set>
#include <string>

// The reader's fuzz seeds run through the fuzz target's own code: the good
// files load (records, regions, frame 0 and stored frame 0 read), the nest
// deeper than the library takes, the truncated file and the files whose
// structure hides an element declaring a value of gigabytes ("huge-length-")
// do not; none crashes (an RLE frame whose segment lies past its fragment
// among them: it loads, its frame fails), and none makes the reader ask for
// a block of more than the few megabytes a frame of these files takes.
TEST(DicomFileFuzzReplay, EveryKeptInputHolds)
{
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::set<std::string> refused = {"nested.dcm", "truncated.dcm"};
    // This module keeps no test data, so its data folder does not exist to
    // climb out of.
    const std::string corpus =
        (std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path() / "fuzz/corpus/DicomFileFuzz").string();
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({corpus});
    ASSERT_EQ(inputs.size(), 20u);
    largest_allocation::Watch watch;
    for (const std::string& input : inputs) {
        const std::string bytes = fuzz_replay::Bytes(input);
        const std::string name = std::filesystem::path(input).filename().string();
        const bool hugeLength = name.rfind("huge-length-", 0) == 0;
        watch.Restart();
        EXPECT_EQ(dicom_file_fuzz::RunOne(dir / "in.dcm", fuzz_replay::Data(bytes), bytes.size()),
                  refused.count(name) == 0 && !hugeLength)
            << name;
        if (watch.Watching()) {
            EXPECT_LT(watch.Largest(), std::size_t(256) << 20) << name;
        }
    }
}
