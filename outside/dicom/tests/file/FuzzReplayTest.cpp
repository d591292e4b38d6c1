// The fuzz target's seed corpus and every input it was found failing on
// (tests/data/fuzz/), run through the same code as the fuzz program. None
// may make the reader ask for more memory than any file of the corpus needs.
// The inputs run in a child with a bound: one whose frames would keep a
// decoder busy for ever (a JPEG frame with a TEM marker before its frame
// header) fails the test instead of hanging it.

#include "BoundedChild.h"
#include "DcmtkFileParse.h"
#include "DicomFileInput.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "LargestAllocation.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Far more than any input of the corpus takes (frame buffers of a few
// megabytes at most), far less than a length a damaged file declares.
constexpr std::size_t kFuzzReplayLargestBlock = 256u << 20;

TEST(DicomFileFuzzReplayTest, CorpusAndFindingsRunCleanly)
{
    const std::vector<std::string> inputs =
        fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("DicomFileFuzz"), fuzz_replay::DataFolder("fuzz")});
    ASSERT_GE(inputs.size(), 20u);
    ScopedTempDir dir;
    EXPECT_TRUE(bounded_child::Returns([&] {
        ScopedAssertRecorder asserts;
        largest_allocation::Watch watch;
        for (const std::string& input : inputs)
        {
            SCOPED_TRACE(input);
            const std::string bytes = fuzz_replay::Bytes(input);
            watch.Restart();
            dicom_fuzz::RunDicomFileInput(fuzz_replay::Data(bytes), bytes.size(), dir.Path());
            EXPECT_EQ(asserts.Count(), 0u);
            if (watch.Watching())
            {
                EXPECT_LT(watch.Largest(), kFuzzReplayLargestBlock);
            }
        }
    }));
}

// Files of a few hundred bytes whose structure hides an element declaring a
// value of gigabytes: behind an element of a VR the standard does not name
// (in the dataset, inside a sequence item, in a deflated dataset, in a
// dataset too big to be read from memory; one of the parser's own VR names
// among them), in pixel data of VR UN (which the parser reads as a sequence)
// or in meta information read in implicit VR. Read from memory and through the file stream alike, each is refused
// as damaged before anything of that size is asked for.
TEST(DicomFileFuzzReplayTest, DeclaredLengthsPastTheEndAreRefusedBeforeAnyAllocation)
{
    std::vector<std::string> inputs;
    for (const std::string& input : fuzz_replay::InputsIn({fuzz_replay::DataFolder("fuzz")}))
        if (std::filesystem::path(input).filename().string().rfind("huge-length-", 0) == 0)
            inputs.push_back(input);
    ASSERT_EQ(inputs.size(), 8u);
    largest_allocation::Watch watch;
    for (const std::string& input : inputs)
        for (const uint64_t inMemoryBytes : {DcmtkFileParse::kInMemoryDatasetBytes, uint64_t(0)})
        {
            SCOPED_TRACE(input + (inMemoryBytes == 0 ? " (file stream)" : " (memory)"));
            watch.Restart();
            DcmtkFileParse parse(input.c_str(), inMemoryBytes);
            DcmFrmDataStruct::Dataset* dataset = nullptr;
            EXPECT_FALSE(parse.ReadDataset(&dataset, 0));
            EXPECT_EQ(dataset, nullptr);
            if (watch.Watching())
            {
                EXPECT_LT(watch.Largest(), std::filesystem::file_size(input) + (1u << 20));
            }
        }
}
} // namespace
