// The settings fuzz target's seed corpus and every input it was found
// failing on (tests/data/settings-fuzz/), run through the same code.

#include "DicomSettingsInput.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

namespace
{
TEST(DicomSettingsFuzzReplayTest, CorpusAndFindingsRunCleanly)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("DicomSettingsFuzz"), fuzz_replay::DataFolder("settings-fuzz")});
    ASSERT_GE(inputs.size(), 5u);
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        dicom_fuzz::RunDicomSettingsInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
} // namespace
