// The inputs of the frame-file walks' fuzz target: its seed inputs, what it
// once found, and random variations of them (fixed seed), through the fuzz
// program's checks.

#include "FrameFileMeasFuzz.h"
#include "FuzzReplay.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
class FrameFileMeasFuzzReplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host has to be registered before a tree is walked, since without one the ids would
        // stay unchanged and the first test could not see them reversed.
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new frame_file_fuzz::ReversingHost());
    }
    void TearDown() override { UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr); }
};

TEST_F(FrameFileMeasFuzzReplay, TheFirstSeedBuildsAFileWhoseRulersAreRewritten)
{
    const std::string bytes = fuzz_replay::Bytes(fuzz_replay::CorpusFolder("FrameFileMeasFuzz") + "/seed-0");
    ASSERT_FALSE(bytes.empty());
    UGroupParaNode root("");
    // The program is read with the name table of this fuzz target, because a name is stored as an
    // index and another table could turn it into a different node.
    frame_measure_fuzz::BuildTree(fuzz_replay::Data(bytes), bytes.size(), root, &frame_file_fuzz::Names());
    ASSERT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, "/f"));
    // FindNode gives a plain node, so the cast also proves that the id was built as a leaf.
    auto* p_leaf = dynamic_cast<USingleParaNode*>(root.FindNode(frm_node::kRulerImageId));
    ASSERT_NE(p_leaf, nullptr);
    unsigned char a_id[16] = {};
    ASSERT_TRUE(p_leaf->GetData(a_id, 16));
    // The seed's first id holds 0x10 .. 0x1F; the host reverses it.
    EXPECT_EQ(a_id[0], 0x1F);
    EXPECT_EQ(a_id[15], 0x10);
    ASSERT_TRUE(UMeasFrmFileInterface::UpdateAutoTraceParam(root));
    // The same tree then goes through the other walk, so the seed has to hold a trace record that
    // ends at the short length of 48 bytes.
    EXPECT_EQ(frame_file_fuzz::LeafLength(frame_file_fuzz::TraceRecord(root)), 48);
}

TEST_F(FrameFileMeasFuzzReplay, SeedKeptAndMutatedInputsWalkSafely)
{
    std::vector<std::string> inputs;
    for (const std::string& path : fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("FrameFileMeasFuzz"),
                                                          fuzz_replay::DataFolder("frmdata/FrameFileMeasFuzz")}))
        inputs.push_back(fuzz_replay::Bytes(path));
    // Without this check a wrong or empty folder would leave the loop with nothing to do and the
    // test would pass.
    ASSERT_GE(inputs.size(), 3u);
    ScopedAssertRecorder quiet;
    // One generator serves all inputs in turn, so adding or removing an input also changes the
    // variations of those after it.
    std::mt19937 random(40223);
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end.
    const std::string alphabet("\x00\x01\x02\x05\x07\x09\x80\x81\x85\xff\x7f", 11);
    for (const std::string& bytes : inputs)
    {
        frame_file_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
        for (int n = 0; n < 200; ++n)
        {
            // The last argument runs from 1 to 8 and starts again, so each value is used 25 times
            // per input.
            const std::string mutated = fuzz_replay::Mutated(bytes, random, alphabet, 1 + n % 8);
            frame_file_fuzz::CheckOneInput(fuzz_replay::Data(mutated), mutated.size());
        }
    }
}
} // namespace
