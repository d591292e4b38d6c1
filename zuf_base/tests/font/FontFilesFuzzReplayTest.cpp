#include "FontFilesFuzz.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

// The font-file fuzz target's seeds, among them configuration lines longer
// than the 255 bytes a line may hold.
TEST(FontFilesFuzzReplay, EveryKeptInputHolds)
{
    const std::vector<std::string> inputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("FontFilesFuzz")});
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
    {
        ScopedTempDir dir;
        ScopedCaptureLog quiet;
        const std::string bytes = fuzz_replay::Bytes(input);
        EXPECT_TRUE(font_fuzz::RunOne(dir.Path(), fuzz_replay::Data(bytes), bytes.size())) << input;
    }
}
