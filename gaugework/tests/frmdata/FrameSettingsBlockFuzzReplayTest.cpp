// The inputs of the settings block fuzz target: blocks written by the
// block's writer encoded as tree programs, damaged forms of them, and
// random variations (fixed seed), through the fuzz program's checks.

#include "FrameSettingsBlockFuzz.h"
#include "FrmScreenFixture.h"
#include "UCinMeasResultViewData.h"
#include "UMeasCineFileData.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
// Turns a written parameter tree into the byte program that the fuzz program replays, then feeds
// it whole, cut, nested and randomly altered to CheckOneInput. EncodeSettingsTree walks a group
// depth first and emits one opcode per node: 0 opens a group, 1 is a leaf, 2 closes the group;
// after 0 and 1 the node's name follows through EncodeSettingsName. The test builds its seed
// programs from real writer output, so the layout emitted here must stay in step with what the
// fuzz program decodes; otherwise the plain seed is refused and the first run fails.
void EncodeSettingsName(const std::string& str_name, std::string& out)
{
    const std::vector<std::string>& names = frame_settings_fuzz::Names();
    // A known name costs two bytes, its index and a zero. The search stops before 255, since that
    // byte announces a name spelled out as length and characters.
    for (size_t k = 0; k < names.size() && k < 255; ++k)
    {
        if (str_name == names[k])
        {
            out += static_cast<char>(k);
            out += '\0';
            return;
        }
    }
    out += static_cast<char>(255);
    out += static_cast<char>(str_name.size());
    out += str_name;
}

void EncodeSettingsTree(const UGroupParaNode& group, std::string& out)
{
    for (const UNode* p_node : group.GetNodeList())
    {
        if (!p_node->IsSingleNode())
        {
            // The group's children lie between this byte and the closing 2, so the recursion can
            // nest groups at whatever depth the tree has.
            out += '\0';
            EncodeSettingsName(p_node->GetElementItem(), out);
            EncodeSettingsTree(*static_cast<const UGroupParaNode*>(p_node), out);
            out += '\2';
            continue;
        }
        const auto* p_leaf = static_cast<const USingleParaNode*>(p_node);
        out += '\1';
        EncodeSettingsName(p_leaf->GetElementItem(), out);
        if (p_leaf->IsByteData())
        {
            std::string n;
            std::string t;
            const unsigned char* p = nullptr;
            int32_t len = 0;
            p_leaf->GetElement(n, p, len, t);
            if (len > 255)
                len = 255; // the program's limit; such leaves read as damaged
            out += static_cast<char>(frame_measure_fuzz::LEAF_BYTE);
            out += static_cast<char>(len);
            out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(len));
            continue;
        }
        std::string n;
        std::string v;
        std::string t;
        p_leaf->GetElement(n, v, t);
        if (t == "int")
        {
            int32_t x = 0;
            p_leaf->GetData(x);
            out += static_cast<char>(frame_measure_fuzz::LEAF_INT);
            // An int leaf carries its four bytes as they lie in memory, with no conversion of byte
            // order.
            out.append(reinterpret_cast<const char*>(&x), 4);
        }
        else if (t == "float")
        {
            float f = 0;
            p_leaf->GetData(f);
            out += static_cast<char>(frame_measure_fuzz::LEAF_FLOAT);
            out.append(reinterpret_cast<const char*>(&f), 4);
        }
        else if (t == "bool")
        {
            bool b = false;
            p_leaf->GetData(b);
            out += static_cast<char>(frame_measure_fuzz::LEAF_BOOL);
            out += static_cast<char>(b ? 1 : 0);
        }
        else
        {
            out += static_cast<char>(frame_measure_fuzz::LEAF_STRING);
            out += static_cast<char>(v.size());
            out += v;
        }
    }
}

class FrameSettingsBlockFuzzReplay : public frm_test::FrmScreenFixture
{
protected:
    frm_test::SettingsHoldersGuard m_holders;
};

// Passes on the check's answer: true for the readable seeds below, false for the block whose count
// and bytes disagree.
bool RunSettingsInput(const std::string& input)
{
    return frame_settings_fuzz::CheckOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST_F(FrameSettingsBlockFuzzReplay, WrittenBlocksReadAndDamagedOnesAreRefusedWithoutHarm)
{
    UCinMeasResultViewData data;
    UPWParameterUnitCaptionMap::Entry entries[2] = {};
    entries[0].nId = 7;
    std::memset(entries[1].szCaption, 'q', sizeof(entries[1].szCaption));
    data.m_nPWParamCount = 0;
    data.m_vecImageGuid = {meas_test::FakeMeasImgInterface::MakeImg(3, 0).id};
    data.m_vecVTIGraphData = {{1.0f, 2.0f, 3.0f, 4, 5, 6}};
    UGroupParaNode root;
    ASSERT_TRUE(UMeasCineFileData::WriteResultViewData(root, data));
    std::string seed;
    EncodeSettingsTree(root, seed);
    EXPECT_TRUE(RunSettingsInput(seed));

    // One entry (264 bytes) is beyond a leaf of the program: the stored
    // count then disagrees with the stored bytes.
    UCinMeasResultViewData with_entries = data;
    with_entries.m_nPWParamCount = 1;
    with_entries.m_pPWParamMap = entries;
    UGroupParaNode root2;
    ASSERT_TRUE(UMeasCineFileData::WriteResultViewData(root2, with_entries));
    std::string cut;
    EncodeSettingsTree(root2, cut);
    EXPECT_FALSE(RunSettingsInput(cut));

    // The block under a "Measure" group is not the file's block: defaults.
    std::string nested = std::string("\0", 1);
    EncodeSettingsName(frm_node::kMeasure, nested);
    // The seed is a finished list of nodes, so it fits unchanged between the opening byte with its
    // name and the closing 2.
    nested += seed;
    nested += '\2';
    EXPECT_TRUE(RunSettingsInput(nested));

    std::mt19937 rng(7177);
    for (int n = 0; n < 400; ++n)
    {
        // Both starting points are used, so the changes hit a readable program and an already
        // refused one.
        std::string variant = rng() % 2 == 0 ? seed : cut;
        const int n_changes = 1 + static_cast<int>(rng() % 6);
        // An erase can empty the variant, and the next position is taken modulo its size, so the
        // loop stops at an empty string.
        for (int k = 0; k < n_changes && !variant.empty(); ++k)
        {
            const size_t at = rng() % variant.size();
            switch (rng() % 3)
            {
            case 0: variant[at] = static_cast<char>(rng()); break;
            case 1: variant.erase(at, 1 + rng() % 8); break;
            default: variant.insert(at, 1, static_cast<char>(rng())); break;
            }
        }
        // The answer is dropped because a changed program may still read; this loop counts on the
        // checks inside the call.
        RunSettingsInput(variant);
    }
}
} // namespace
