#include "UserFileFuzz.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The fuzz program's seeds, and any input it was once found failing on,
// through the same checks.
TEST(UserFileFuzzReplayTest, KeptFuzzInputsHoldTheProperties)
{
    const auto inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("UserFileFuzz"), fuzz_replay::DataFolder("users/UserFileFuzz")});
    ASSERT_GE(inputs.size(), 5u);
    ScopedTempDir dir;
    // Unregistered roles in the inputs are reported: keep that out of the log.
    ScopedCaptureLog capture;
    for (const auto& path : inputs)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        user_file_fuzz::RunInput(fuzz_replay::Data(bytes), bytes.size(), dir.Path());
    }
}
