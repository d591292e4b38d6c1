// The text codec's fuzz corpus (fuzz/corpus/DicomTextCodecFuzz/), and
// seeded variations of it, run through the fuzz program's checks.

#include "DicomTextCodecInput.h"
#include "FuzzReplay.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
TEST(DicomTextCodecFuzzReplayTest, CorpusAndItsVariationsRunCleanly)
{
    const std::vector<std::string> inputs =
        fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("DicomTextCodecFuzz")});
    ASSERT_GE(inputs.size(), 8u);
    // Escape sequences, delimiters, control characters and bytes of both
    // halves: what the reader acts on.
    std::string alphabet = "\x1b$()-ABCDIJLT^=\\\r\n \x21\x7e";
    for (int byte = 0x80; byte < 0x100; byte += 7)
        alphabet += static_cast<char>(byte);
    std::mt19937 random(1217);
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        dicom_fuzz::RunDicomTextCodecInput(fuzz_replay::Data(bytes), bytes.size());
        for (int round = 0; round < 2000; ++round)
        {
            std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1 + round % 6);
            // Any character set and kind for the variation.
            mutated[0] = static_cast<char>(random());
            dicom_fuzz::RunDicomTextCodecInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
} // namespace
