#include "BEFixture.h"
#include "BackEndFilesFuzz.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"
#include "VMFixture.h"

#include <gtest/gtest.h>

namespace {
// The fuzz input of a pair written into `folder`: selector, text length,
// text, companion.
std::string Input(bool memory, const std::string& folder)
{
    const std::string base = folder + (memory ? "/FinegrainVelmoraVM" : "/FinegrainVelmoraBE");
    const std::string tree = ReadWholeFile(base + ".txt"), raw = ReadWholeFile(base + ".bin");
    std::string input(1, memory ? '\0' : '\1');
    for (int i = 0; i < 4; ++i)
        input.push_back(static_cast<char>((tree.size() >> (8 * i)) & 0xFF));
    return input + tree + raw;
}

bool LoadInput(const std::string& input, const std::string& folder)
{
    return backend_files_fuzz::RunOne(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), folder);
}

// Whole pairs load; every cut and many flipped bytes of them are refused
// or read without harm (the harness aborts on harm).
TEST(BackEndFilesFuzzReplay, DamagedPairsAreRefusedSafely)
{
    ScopedTempDir made, work;
    VMFixture vm;
    ASSERT_TRUE(vm.Write(made.Path()));
    ASSERT_TRUE(WriteBEPack(made.Path(), BEElements()));
    ScopedAssertRecorder quiet;
    for (const bool memory : {true, false}) {
        const std::string whole = Input(memory, made.Path());
        ASSERT_TRUE(LoadInput(whole, work.Path())) << memory;
        int refused = 0;
        for (std::size_t cut = 5; cut < whole.size(); cut += 13)
            refused += LoadInput(whole.substr(0, cut), work.Path()) ? 0 : 1;
        EXPECT_GT(refused, 0) << memory;
        for (std::size_t at = 5; at < whole.size(); at += 3) {
            std::string flipped = whole;
            flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
            LoadInput(flipped, work.Path());
        }
    }
    // Kept inputs a fuzz run found, if any.
    for (const std::string& input : fuzz_replay::InputsIn({fuzz_replay::DataFolder("fuzz")}))
        LoadInput(fuzz_replay::Bytes(input), work.Path());
}
} // namespace
