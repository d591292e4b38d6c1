// The seed inputs of the final-value fuzz target and random variations of
// them, through the same checks the fuzz program makes.

#include "FuzzByteEdits.h"
#include "FuzzReplay.h"
#include "MeasDefFixture.h"
#include "MeasFinalValueFuzz.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
class MeasFinalValueFuzzReplay : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        ASSERT_NE(Manager(), nullptr);
        m_vecInputs = fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("MeasFinalValueFuzz")});
        ASSERT_FALSE(m_vecInputs.empty());
    }

    std::vector<std::string> m_vecInputs;
};

TEST_F(MeasFinalValueFuzzReplay, SeedInputsKeepTheirProperties)
{
    ScopedAssertRecorder quiet;
    for (const std::string& path : m_vecInputs)
    {
        SCOPED_TRACE(path);
        const std::string bytes = fuzz_replay::Bytes(path);
        meas_final_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}

// Random byte edits of the seeds, with a fixed seed so a failure replays.
TEST_F(MeasFinalValueFuzzReplay, MutatedInputsKeepTheirProperties)
{
    ScopedAssertRecorder quiet;
    std::mt19937 random(1217);
    for (int round = 0; round < 4000; ++round)
    {
        std::string bytes = fuzz_replay::Bytes(m_vecInputs[random() % m_vecInputs.size()]);
        const int edits = 1 + static_cast<int>(random() % 6);
        fuzz_edits::EditBytes(bytes, random, edits, 0, [&] { return static_cast<char>(random() % 256); });
        SCOPED_TRACE(round);
        meas_final_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
}
} // namespace
