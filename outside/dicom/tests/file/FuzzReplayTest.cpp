// The fuzz target's seed corpus and every input it was found failing on
// (tests/data/fuzz/), run through the same code as the fuzz program.

#include "DicomFileInput.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

namespace
{
TEST(DicomFileFuzzReplayTest, CorpusAndFindingsRunCleanly)
{
    const std::vector<std::string> inputs =
        fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("DicomFileFuzz"), fuzz_replay::DataFolder("fuzz")});
    ASSERT_GE(inputs.size(), 12u);
    ScopedTempDir dir;
    ScopedAssertRecorder asserts;
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        dicom_fuzz::RunDicomFileInput(fuzz_replay::Data(bytes), bytes.size(), dir.Path());
        EXPECT_EQ(asserts.Count(), 0u);
    }
}
} // namespace
