// The seed blocks of the OB table block fuzz target, the inputs it once
// failed on, and random variations of the seeds (fixed seed, so a failure
// replays), through the fuzz program's checks over definitions that know
// the items the blocks name.

#include "FuzzReplay.h"
#include "ObDefinitionsTestSupport.h"
#include "ObTableBlockFuzz.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

using ob_test::ObDefinitionsTest;

namespace
{
// Numbers that sit on the edges the decoders check: no table, the offset
// limit and the block's end, negative and huge counts.
const int32_t kEdgeNumbers[] = {-1, 0, 1, 2, 5, 6, 100, 307199, 307200, 307180, -2147483647 - 1, 2147483647, 65535};

std::string Mutate(const std::string& str_seed, std::mt19937& random)
{
    std::string bytes = str_seed;
    const int n_edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < n_edits && bytes.size() > 5; ++e)
    {
        const size_t n_at = 1 + random() % (bytes.size() - 5);
        if (random() % 2 == 0)
        {
            const int32_t n = kEdgeNumbers[random() % std::size(kEdgeNumbers)];
            std::memcpy(&bytes[n_at], &n, sizeof(n));
        }
        else
        {
            bytes[n_at] = static_cast<char>(random());
        }
    }
    return bytes;
}
} // namespace

TEST_F(ObDefinitionsTest, ObTableBlockFuzzInputsKeepTheirProperties)
{
    ScopedAssertRecorder quiet;
    const auto seeds = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("ObTableBlockFuzz")});
    ASSERT_EQ(seeds.size(), 4u);
    const auto kept = fuzz_replay::InputsIn({fuzz_replay::DataFolder("obstetric/ObTableBlockFuzz")});
    for (const std::string& path : kept)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        ob_block_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
    std::mt19937 random(5533);
    for (const std::string& path : seeds)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        ob_block_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        for (int n = 0; n < 60; ++n)
        {
            const std::string mutated = Mutate(bytes, random);
            ob_block_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}

// The seeds reach what they were made for: tables that decode and answer,
// and the two damaged blocks that must not load.
TEST_F(ObDefinitionsTest, ObTableBlockFuzzSeedsReachTheDecoders)
{
    ScopedAssertRecorder quiet;
    const std::string str_folder = fuzz_replay::CorpusFolder("ObTableBlockFuzz");
    struct Case
    {
        const char* szFile;
        bool bMulti;
        bool bLoads;
        size_t nBundles;
    };
    const Case arr_cases[] = {
        {"single-two-authors", false, true, 2},
        {"multi-two-sd-types", true, true, 1},
        {"single-record-at-block-end", false, false, 0},
        {"single-negative-rows", false, false, 0},
    };
    for (const Case& c : arr_cases)
    {
        SCOPED_TRACE(c.szFile);
        const std::string bytes = fuzz_replay::Bytes(str_folder + "/" + c.szFile);
        ASSERT_GT(bytes.size(), 1u);
        ASSERT_EQ((bytes[0] & 1) != 0, c.bMulti);
        std::vector<uint8_t> vec_block(UObTableHandler::s_nBlockSize, 0);
        std::memcpy(vec_block.data(), bytes.data() + 1, bytes.size() - 1);
        if ((bytes[0] & 2) != 0)
            std::memcpy(vec_block.data() + vec_block.size() - (bytes.size() - 1), bytes.data() + 1, bytes.size() - 1);
        std::unique_ptr<UObTableHandler> p_handler;
        if (c.bMulti)
            p_handler = std::make_unique<UFixedObSdTableHandler>();
        else
            p_handler = std::make_unique<UFixedObTableHandler>();
        std::vector<UFixedObTable> vec_bundles;
        EXPECT_EQ(p_handler->InitTable(vec_block.data(), vec_bundles), c.bLoads);
        EXPECT_EQ(vec_bundles.size(), c.nBundles);
    }
}
