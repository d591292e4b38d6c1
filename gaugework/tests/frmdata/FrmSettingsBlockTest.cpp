// The measurement settings block of a frame or cine file: what is written
// node by node, how damaged counts read, and what loading applies.

#include "FrmScreenFixture.h"
#include "UCinMeasResultViewData.h"
#include "UCineAppDataUtil.h"
#include "UMeasCineFileData.h"
#include "UMeasKeenFLCSettingDataMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWParameterUnitCaptionMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Name of the group that sits directly under the root. A controller's result group further down
// can carry the same name, so the helpers look it up only from the root.
constexpr const char* kBlock = "Measurement_Result_Group";

// Preset accessor whose answers are plain fields. A test sets a field to steer what a save
// collects or a read falls back on, and inspects it afterwards to see what a load passed to the
// setters.
class BlockPreset : public UMeasPresetInfoAccessor
{
public:
    // While this is -1, a write with no other setting stores 255.
    // FollicleSettingOfThePresetMinusOneIsStoredAs255AndAbsentReadsMinusOne changes it to 3 to
    // tell the preset's answer from a stored one.
    int32_t nFollicle = -1;
    int32_t nVTIMask = 0;
    // Works in both directions: a save collects this value into the record, and a load overwrites
    // it through SetRestingRulerColor. The start value differs from the record's default 0xB4B4B4,
    // so the two can be told apart.
    uint32_t nRulerResting = 0x111111;
    uint32_t nBackColor = 0;
    int32_t GetKeenFLCSettingData() override { return nFollicle; }
    int32_t GetKeenVTIParam() override { return nVTIMask; }
    uint32_t GetRestingRulerColor() override { return nRulerResting; }
    void SetRestingRulerColor(uint32_t n) override { nRulerResting = n; }
    void SetResultWindowBackColorType(int32_t n) override { nBackColor = static_cast<uint32_t>(n); }
    void GetVTIGraphData(std::vector<UVTIGraphData>& vec) override { vec = vecGraph; }
    // 2.5 has an exact binary form, so the value read back can be compared with plain equality.
    float GetDiamValue() override { return 2.5f; }
    std::vector<UVTIGraphData> vecGraph;
};

// Registers a fresh BlockPreset for each test and offers helpers that fill a record and pick
// single leaves out of a written block.
class FrmSettingsBlockTest : public frm_test::FrmScreenFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the preset is registered only
        // while the rest of the screen setup exists.
        FrmScreenFixture::SetUp();
        m_pPreset = new BlockPreset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pPreset);
    }
    void TearDown() override
    {
        // Puts null in place of this test's preset, so that its altered fields are not what a
        // later test meets.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        FrmScreenFixture::TearDown();
    }

    // A record as a save collects it, with a parameter entry per map entry.
    std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> Filled(UCinMeasResultViewData& data)
    {
        // Takes ids, units and captions from the live map, so the number of entries follows that
        // map and is not fixed in the tests.
        const UPWParameterUnitCaptionMap* p_map = UPWParameterUnitCaptionMap::GetInstance();
        data.m_nPWParamCount = p_map->GetPWParameterCount();
        // The trailing parentheses zero every entry. The caption copy below relies on that:
        // strncpy writes at most 255 characters and adds no terminator to a longer caption, so the
        // last of the 256 bytes has to be zero already.
        std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> entries(
            new UPWParameterUnitCaptionMap::Entry[static_cast<size_t>(data.m_nPWParamCount)]());
        for (int32_t i = 0; i < data.m_nPWParamCount; ++i)
        {
            entries[i].nId = p_map->GetIdByIndex(i);
            entries[i].nUnit = p_map->GetPWParemeterUnitByIndex(i);
            std::strncpy(entries[i].szCaption, p_map->GetPWParameterCaptionByIndex(i), 255);
        }
        // The record only borrows the array. The caller has to hold the returned pointer for as
        // long as the record is used, which is why tests keep an otherwise unused variable named
        // entries.
        data.m_pPWParamMap = entries.get();
        return entries;
    }

    // Gives null when the block is missing, when the node of that name under the root is no group,
    // or when the leaf is missing or is itself a group. The casts turn a wrong node kind into
    // null, so one check is enough.
    static const USingleParaNode* Leaf(const UGroupParaNode& root, const std::string& name)
    {
        const auto* p_block = dynamic_cast<const UGroupParaNode*>(root.FindNode(kBlock));
        return p_block == nullptr ? nullptr : dynamic_cast<const USingleParaNode*>(p_block->FindNode(name.c_str()));
    }
    // Returns a copy of a byte leaf's content. A missing leaf or one of another type gives an
    // empty vector, so a size check tells the test that the leaf was not there.
    static std::vector<unsigned char> Bytes(const UGroupParaNode& root, const std::string& name)
    {
        const USingleParaNode* p_leaf = Leaf(root, name);
        std::string n;
        std::string t;
        const unsigned char* p = nullptr;
        int32_t len = 0;
        if (p_leaf == nullptr || !p_leaf->IsByteData())
            return {};
        p_leaf->GetElement(n, p, len, t);
        return std::vector<unsigned char>(p, p + len);
    }

    frm_test::SettingsHoldersGuard m_holders;
    BlockPreset* m_pPreset = nullptr;
};

// Fills a record with recognisable values, writes it, and checks three things in turn: the names,
// types and order of the nodes, a few printed values, and the raw bytes of the binary leaves.
TEST_F(FrmSettingsBlockTest, WrittenBlockHasTheNodesInOrderWithTheirTypesAndLayouts)
{
    UCinMeasResultViewData data;
    auto entries = Filled(data);
    // Five different numbers, so the byte dump further down also proves the order of the fields.
    data.m_resultWinPos = {3, 40, 50, 7, 8};
    data.m_nResultBGColor = 0x123456;
    data.m_bResultWinDisplay = true;
    data.m_autoTraceParam.mExamMode = meas_test::FakeMeasImgInterface::MakeImg(9, 0).id;
    // Each switch gets its own value, 1 for the first and 31 for the last, so a switch stored at
    // the wrong offset would show.
    for (int i = 0; i < UPWAutoTraceParameterData::SWITCH_NUM; ++i)
        data.m_autoTraceParam.m_aSwitch[i] = static_cast<unsigned char>(i + 1);
    // Set only in the second parameter record, which shows that each of the two leaves is written
    // from its own record.
    data.m_vtiParam.m_aSwitch[UPWAutoTraceParameterData::s_nKeenFirst] = 1;
    data.m_nPWScope = 1;
    data.m_vecImageGuid = {meas_test::FakeMeasImgInterface::MakeImg(1, 0).id,
                           meas_test::FakeMeasImgInterface::MakeImg(2, 0).id};
    // The value needs nine bits. Only the low eight reach the block: 0x1A5 becomes 0xA5, which is
    // the 165 expected below.
    UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(0x1A5);

    UGroupParaNode root;
    ASSERT_TRUE(UMeasCineFileData::WriteResultViewData(root, data));
    // The whole block hangs under one group, so the root gains a single node.
    ASSERT_EQ(root.GetNodeList().size(), 1u);
    const std::vector<std::string> lines = frm_test::Listing(root);
    std::vector<std::string> heads;
    // A listing line holds path, type and value with tabs between them. Cutting at the last tab
    // drops the value, so "…BG_Color, int, 1193046" keeps only its path and type.
    for (const std::string& line : lines)
        heads.push_back(line.substr(0, line.rfind('\t')));
    // The order is part of the check. The positions are also used as indexes below and in the
    // follicle test, where 21 is the KEENFLC leaf, so a node inserted earlier in the block shifts
    // them all. The image ids come last, one leaf per id.
    const std::vector<std::string> expected = {
        "Measurement_Result_Group\tgroup",
        "Measurement_Result_Group/Measurement_Version\tint",
        "Measurement_Result_Group/Measurement_Result_Win_Posi\tbyte",
        "Measurement_Result_Group/Measurement_Result_BG_Color\tint",
        "Measurement_Result_Group/Measurement_Result_Resting_Color\tint",
        "Measurement_Result_Group/Measurement_Result_Active_Color\tint",
        "Measurement_Result_Group/Measurement_Ruler_Resting_Color\tint",
        "Measurement_Result_Group/Measurement_Ruler_Active_Color\tint",
        "Measurement_Result_Group/Measurement_Result_Win_Display\tbool",
        "Measurement_Result_Group/Measurement_Auto_Trace_Param\tbyte",
        "Measurement_Result_Group/Measurement_PW_Param_Count\tint",
        "Measurement_Result_Group/Measurement_PW_Param_Map\tbyte",
        "Measurement_Result_Group/Measurement_Cursor_Size\tint",
        "Measurement_Result_Group/Measurement_Line_Display\tint",
        "Measurement_Result_Group/Measurement_Ellispe_Cursor_Display\tint",
        "Measurement_Result_Group/Measurement_Result_Display_Method\tint",
        "Measurement_Result_Group/Measurement_PWSCOPE\tint",
        "Measurement_Result_Group/Measurement_Dimg_Guids_Size\tint",
        "Measurement_Result_Group/Measurement_VTI_CIN_DIAM\tfloat",
        "Measurement_Result_Group/Measurement_VTI_Graph_On\tbool",
        "Measurement_Result_Group/Measurement_VTI_Param\tbyte",
        "Measurement_Result_Group/Measurement_KEENFLC_PARAM_DATA\tint",
        "Measurement_Result_Group/Measurement_VTI_CIN_GRAPH_DATA\tbyte",
        "Measurement_Result_Group/Measurement_Dimg_Guids0\tbyte",
        "Measurement_Result_Group/Measurement_Dimg_Guids1\tbyte",
    };
    EXPECT_EQ(heads, expected);
    // 1193046 is 0x123456 in decimal.
    EXPECT_EQ(lines[3], "Measurement_Result_Group/Measurement_Result_BG_Color\tint\t1193046");
    // 11842740 is 0xB4B4B4, the record's own default and not the preset's 0x111111. Writing uses
    // the record alone; asking the preset is part of SaveToGroup.
    EXPECT_EQ(lines[6], "Measurement_Result_Group/Measurement_Ruler_Resting_Color\tint\t11842740");
    EXPECT_EQ(lines[8], "Measurement_Result_Group/Measurement_Result_Win_Display\tbool\ttrue");
    EXPECT_EQ(lines[21], "Measurement_Result_Group/Measurement_KEENFLC_PARAM_DATA\tint\t165");
    // Five 32-bit numbers with the low byte first: 03 is 3, 28 is 40, 32 is 50, then 7 and 8.
    EXPECT_EQ(frm_test::Hex(Bytes(root, "Measurement_Result_Win_Posi").data(), 20),
              "0300000028000000320000000700000008000000");
    // The parameter record: 8 zero bytes, the exam mode, 31 switches, a pad.
    const std::vector<unsigned char> param = Bytes(root, "Measurement_Auto_Trace_Param");
    // 8 + 16 + 31 bytes make 55, and the pad brings the record to 56.
    ASSERT_EQ(param.size(), 56u);
    EXPECT_EQ(std::vector<unsigned char>(param.begin(), param.begin() + 8), std::vector<unsigned char>(8, 0));
    EXPECT_EQ(std::memcmp(param.data() + 8, data.m_autoTraceParam.mExamMode.BytePointer(), 16), 0);
    // The switches begin at offset 24, after the 8 zero bytes and the 16 bytes of the exam mode.
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(param[24 + i], i + 1);
    EXPECT_EQ(param[55], 0);
    EXPECT_EQ(Bytes(root, "Measurement_VTI_Param")[24 + UPWAutoTraceParameterData::s_nKeenFirst], 1);
    // An entry takes 264 bytes: 4 for the id, 4 for the unit and 256 for the caption.
    EXPECT_EQ(Bytes(root, "Measurement_PW_Param_Map").size(), 264u * static_cast<size_t>(data.m_nPWParamCount));
    // The number at the end of the leaf name is the index in the id list, so leaf 1 has to hold
    // the second id.
    EXPECT_EQ(std::memcmp(Bytes(root, "Measurement_Dimg_Guids1").data(), data.m_vecImageGuid[1].BytePointer(), 16), 0);
}

// The graph leaf has a fixed size of six places. Eight entries lose their last two, while two
// entries leave four places to be filled with -1, and those four must not come back as entries
// when the block is read.
TEST_F(FrmSettingsBlockTest, VTIGraphKeepsSixPlacesAndReadsBackTheUsedOnes)
{
    for (const size_t n_entries : {size_t{8}, size_t{2}})
    {
        UCinMeasResultViewData data;
        auto entries = Filled(data);
        // SV and Date grow with the index, so every place can be traced to the entry it came from.
        for (size_t i = 0; i < n_entries; ++i)
            data.m_vecVTIGraphData.push_back({1.0f + i, 2.0f, 3.0f, static_cast<int32_t>(20260100 + i), 5, 60});
        UGroupParaNode root;
        UMeasCineFileData::WriteResultViewData(root, data);
        const std::vector<unsigned char> graph = Bytes(root, "Measurement_VTI_CIN_GRAPH_DATA");
        // Six places of 24 bytes each, a place being six fields of 4 bytes.
        ASSERT_EQ(graph.size(), 144u);
        std::vector<UVTIGraphData> places(6);
        // Copying raw bytes into the structs works only while UVTIGraphData is a plain 24-byte
        // type whose fields lie in the stored order.
        std::memcpy(places.data(), graph.data(), 144);
        for (size_t i = 0; i < 6; ++i)
        {
            if (i < n_entries)
            {
                EXPECT_EQ(places[i].SV, 1.0f + i);
                EXPECT_EQ(places[i].Date, static_cast<int32_t>(20260100 + i));
            }
            else
            {
                EXPECT_EQ(places[i].SV, -1.0f);
                EXPECT_EQ(places[i].VTI, -1.0f);
                EXPECT_EQ(places[i].Date, -1);
                EXPECT_EQ(places[i].Time, -1);
                EXPECT_EQ(places[i].HR, -1);
            }
        }
        UCinMeasResultViewData back;
        ASSERT_TRUE(UMeasCineFileData::ReadResultViewData(root, back));
        // A read allocates the parameter array and leaves it to the caller. The smart pointer
        // frees it at the end of each round, also when a check fails.
        std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> read_entries(back.m_pPWParamMap);
        // Eight entries written give six back, two written give two.
        EXPECT_EQ(back.m_vecVTIGraphData.size(), std::min<size_t>(n_entries, 6));
    }
}

// A scope number as stored in the block, paired with the one expected after loading.
struct ScopeCase
{
    int32_t nStored;
    int nLoaded;
};

// 0, 1 and 2 load unchanged, and the tested numbers above that range, 3 and 5, load as 0. A stored
// -1 does not go to 0 but to 2.
TEST_F(FrmSettingsBlockTest, StoredPWScopeLoadsIntoItsRange)
{
    for (const ScopeCase c : {ScopeCase{5, 0}, ScopeCase{-1, 2}, ScopeCase{0, 0}, ScopeCase{1, 1}, ScopeCase{2, 2},
                              ScopeCase{3, 0}})
    {
        UCinMeasResultViewData data;
        auto entries = Filled(data);
        data.m_nPWScope = c.nStored;
        UGroupParaNode root;
        UMeasCineFileData::WriteResultViewData(root, data);
        // Starts from a scope that differs from the expected one: 1 before an expected 0 or 2, and
        // 0 before an expected 1. A load that left the scope alone would therefore fail.
        UMeasParamMng::GetInstance()->SetPWScope(1 - (c.nLoaded & 1));
        ASSERT_TRUE(UMeasCineFileData::LoadFromGroup(root, "/f"));
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetPWScope(), c.nLoaded) << c.nStored;
    }
}

// Follows the setting through three states: written from -1, read back as a stored 255, and read
// from a block that has no such leaf. Only in the last state does the preset decide.
TEST_F(FrmSettingsBlockTest, FollicleSettingOfThePresetMinusOneIsStoredAs255AndAbsentReadsMinusOne)
{
    m_pPreset->nFollicle = -1;
    UCinMeasResultViewData data;
    auto entries = Filled(data);
    UGroupParaNode root;
    UMeasCineFileData::WriteResultViewData(root, data);
    // The low eight bits of -1 are all set, which makes 255.
    EXPECT_EQ(frm_test::Listing(root)[21], "Measurement_Result_Group/Measurement_KEENFLC_PARAM_DATA\tint\t255");

    UCinMeasResultViewData back;
    // Clears the holder, so the 255 found below can only have come from the read.
    UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(-1);
    ASSERT_TRUE(UMeasCineFileData::ReadResultViewData(root, back));
    delete[] back.m_pPWParamMap;
    // The preset now answers 3, yet the holder still gives 255: a stored value wins over the
    // preset.
    m_pPreset->nFollicle = 3;
    EXPECT_EQ(UMeasKeenFLCSettingDataMng::GetInst()->GetSettingData(), 255);

    auto* p_block = static_cast<UGroupParaNode*>(root.FindNode(kBlock));
    // The holder still has 255 from the read before. For the preset's 3 to show, reading the block
    // without this leaf has to set the holder back to -1.
    ASSERT_TRUE(p_block->RemoveANode("Measurement_KEENFLC_PARAM_DATA"));
    UCinMeasResultViewData again;
    ASSERT_TRUE(UMeasCineFileData::ReadResultViewData(root, again));
    delete[] again.m_pPWParamMap;
    // Back to the host's choice.
    EXPECT_EQ(UMeasKeenFLCSettingDataMng::GetInst()->GetSettingData(), 3);
}

// Loads three entries into the live map: one that keeps the unit, one with an overlong caption and
// one with an unknown id. The load succeeds, and the captions of all other map entries stay as
// they were.
TEST_F(FrmSettingsBlockTest, EntryWithUnitMinusOneChangesOnlyTheCaptionWhichIsCutAt255)
{
    UPWParameterUnitCaptionMap* p_map = UPWParameterUnitCaptionMap::GetInstance();
    // The test renames the first two map entries, so it needs at least two.
    ASSERT_GE(p_map->GetPWParameterCount(), 2);
    const int32_t n_id0 = p_map->GetIdByIndex(0);
    const int32_t n_id1 = p_map->GetIdByIndex(1);
    const int32_t n_unit0 = p_map->GetPWParemeterUnitByIndex(0);
    UCinMeasResultViewData data;
    UPWParameterUnitCaptionMap::Entry entries[3] = {};
    entries[0].nId = n_id0;
    entries[0].nUnit = -1;
    std::strcpy(entries[0].szCaption, "Vmax new");
    entries[1].nId = n_id1;
    entries[1].nUnit = 4242;
    // 256 stored bytes without a zero.
    std::memset(entries[1].szCaption, 'c', sizeof(entries[1].szCaption));
    entries[2].nId = -12345; // unknown to the map
    entries[2].nUnit = 1;
    data.m_nPWParamCount = 3;
    data.m_pPWParamMap = entries;
    UGroupParaNode root;
    UMeasCineFileData::WriteResultViewData(root, data);
    // Loading changes the shared map in place, so a copy is taken first to compare the untouched
    // captions with.
    const UPWParameterUnitCaptionMap before = *p_map;
    ASSERT_TRUE(UMeasCineFileData::LoadFromGroup(root, "/f"));
    EXPECT_EQ(p_map->GetPWParemeterUnitByIndex(0), n_unit0);
    EXPECT_STREQ(p_map->GetPWParameterCaptionByIndex(0), "Vmax new");
    EXPECT_EQ(p_map->GetPWParemeterUnitByIndex(1), 4242);
    EXPECT_EQ(std::string(p_map->GetPWParameterCaptionByIndex(1)), std::string(255, 'c'));
    // Starts at 2 because entries 0 and 1 were changed on purpose.
    for (int32_t i = 2; i < p_map->GetPWParameterCount(); ++i)
        EXPECT_STREQ(p_map->GetPWParameterCaptionByIndex(i), before.GetPWParameterCaptionByIndex(i));
}

// Overwrites the leading bytes of a written record and expects the record read back to equal the
// one that was saved.
TEST_F(FrmSettingsBlockTest, FirstEightBytesOfAStoredParameterRecordAreIgnored)
{
    UCinMeasResultViewData data;
    auto entries = Filled(data);
    data.m_autoTraceParam.mExamMode = meas_test::FakeMeasImgInterface::MakeImg(7, 0).id;
    // Exam mode and one switch are set so that the final comparison is not merely between two
    // default records.
    data.m_autoTraceParam.m_aSwitch[3] = 1;
    UGroupParaNode root;
    UMeasCineFileData::WriteResultViewData(root, data);
    std::vector<unsigned char> bytes = Bytes(root, "Measurement_Auto_Trace_Param");
    // These bytes are written as zeros, so any other pattern shows whether the read looks at them.
    // Everything from offset 8 on stays as written.
    std::memset(bytes.data(), 0xAB, 8);
    // Leaf hands out a const pointer, but the tree belongs to this test and is not const, so
    // casting that away to change the leaf is allowed.
    ASSERT_TRUE(const_cast<USingleParaNode*>(Leaf(root, "Measurement_Auto_Trace_Param"))
                    ->ResetByteData(bytes.data(), static_cast<int32_t>(bytes.size())));
    UCinMeasResultViewData back;
    ASSERT_TRUE(UMeasCineFileData::ReadResultViewData(root, back));
    delete[] back.m_pPWParamMap;
    EXPECT_TRUE(back.m_autoTraceParam == data.m_autoTraceParam);
}

// One way to damage a block: the count leaf szNode is replaced by one holding nValue, and with
// bDropMap the parameter map is removed too.
struct CountDamageCase
{
    const char* szLabel;
    const char* szNode;
    int32_t nValue;
    bool bDropMap;
};

// Each round writes a sound block with one parameter entry and one image id, damages one count,
// and expects the read to fail and the load to apply nothing.
TEST_F(FrmSettingsBlockTest, DamagedCountsReadAsZeroAndFailTheRead)
{
    // The stored map is 264 bytes long, so a count of 2 would need 528. The oversized case targets
    // the multiplication: 2 to the power 30 times 264 is 66 times 2 to the power 32, whose low 32
    // bits are all zero, so a size computed in 32 bits would look like nothing.
    const std::vector<CountDamageCase> cases = {
        {"count larger than the map", "Measurement_PW_Param_Count", 2, false},
        {"negative count", "Measurement_PW_Param_Count", -1, false},
        {"oversized count", "Measurement_PW_Param_Count", 1 << 30, false},
        {"count without a map", "Measurement_PW_Param_Count", 1, true},
        {"negative image ids", "Measurement_Dimg_Guids_Size", -4, false},
        {"more image ids than stored", "Measurement_Dimg_Guids_Size", 3, false},
    };
    for (const CountDamageCase& c : cases)
    {
        UCinMeasResultViewData data;
        UPWParameterUnitCaptionMap::Entry entry{};
        entry.nId = 1;
        data.m_nPWParamCount = 1;
        data.m_pPWParamMap = &entry;
        data.m_vecImageGuid = {meas_test::FakeMeasImgInterface::MakeImg(1, 0).id};
        UGroupParaNode root;
        UMeasCineFileData::WriteResultViewData(root, data);
        auto* p_block = static_cast<UGroupParaNode*>(root.FindNode(kBlock));
        // Asserted so that a misspelled node name in the table stops the test and does not leave
        // the old count beside the new one.
        ASSERT_TRUE(p_block->RemoveANode(c.szNode));
        p_block->AddNode(new USingleParaNode(c.szNode, c.nValue));
        if (c.bDropMap)
        {
            ASSERT_TRUE(p_block->RemoveANode("Measurement_PW_Param_Map"));
        }
        UCinMeasResultViewData back;
        EXPECT_FALSE(UMeasCineFileData::ReadResultViewData(root, back)) << c.szLabel;
        // Takes over whatever the failed read left in the record, be it an array or null.
        std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> owned(back.m_pPWParamMap);
        // In the image id cases the parameter count itself is sound, so it is not expected to be
        // zero there.
        if (std::string(c.szNode) == "Measurement_PW_Param_Count")
        {
            EXPECT_EQ(back.m_nPWParamCount, 0) << c.szLabel;
        }
        // Only one id is stored. Whether a failed read keeps it is left open, but it must not
        // produce more.
        EXPECT_LE(back.m_vecImageGuid.size(), 1u) << c.szLabel;
        // Nothing of a block that fails is applied.
        m_pView->vecMessages.clear();
        EXPECT_FALSE(UMeasCineFileData::LoadFromGroup(root, "/f")) << c.szLabel;
        EXPECT_TRUE(m_pView->vecMessages.empty()) << c.szLabel;
    }
}

// The block is looked for directly under the root. The group of the same name inside the
// controller must not be taken for it, so the defaults of an empty record are applied and the load
// still succeeds.
TEST_F(FrmSettingsBlockTest, FileWithMeasurementsButNoBlockLoadsTheRecordDefaults)
{
    // A controller's result group carries the block's name further down.
    UGroupParaNode root;
    auto* p_measure = new UGroupParaNode(frm_node::kMeasure);
    auto* p_controller = new UGroupParaNode(frm_node::kSingleController);
    p_controller->AddNode(new UGroupParaNode(frm_node::kResultGroup));
    p_measure->AddNode(p_controller);
    root.AddNode(p_measure);
    // The scope and the ruler colour start away from their defaults, 0 and 0xB4B4B4, so the checks
    // below prove that the defaults were really applied.
    UMeasParamMng::GetInstance()->SetPWScope(1);
    m_pPreset->nRulerResting = 1;
    ASSERT_TRUE(UMeasCineFileData::LoadFromGroup(root, "/f"));
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetPWScope(), 0);
    EXPECT_EQ(m_pPreset->nRulerResting, 0xB4B4B4u);
    // Comparing with a list of one element also proves that the message was sent exactly once.
    EXPECT_EQ(m_pView->Of(26342), (std::vector<meas_test::RecordedMessage>{{26342, 1, 0}}));
    EXPECT_EQ(m_pView->Of(26343), (std::vector<meas_test::RecordedMessage>{{26343, 1, 0}}));
    EXPECT_EQ(m_pVTIGraph->Of(5468), (std::vector<meas_test::RecordedMessage>{{5468, 4, 0}}));
    // The order counts here as well: 5446 is published before 5445.
    EXPECT_EQ(frm_test::PublishedIds(m_published), (std::vector<int32_t>{5426, 5446, 5445}));
    // No image interface: reported, nothing mapped.
    EXPECT_EQ(m_asserts.Reported(), (std::vector<std::string>{"p_interface"}));
}

// Hooks on the layer and the view answer the messages a save sends, and the preset supplies the
// rest. The saved tree is then read back, and each value is compared with the source it was
// collected from.
TEST_F(FrmSettingsBlockTest, SaveCollectsFromTheResultViewAndThePresetThenWritesTheMeasurements)
{
    UseImages({0});
    // The next test gives no such answer, and there no block is written.
    m_pLayer->mapHooks[26340] = [](UMessage* msg) { msg->Result = 1; };
    // Static because the hook further down returns its address as the message result, so the array
    // has to outlive the hook call.
    static const int16_t kPosition[2] = {120, 340};
    // This answer has two parts: a number written through the pointer in the message, and a result
    // of 1.
    m_pView->mapHooks[26341] = [](UMessage* msg) {
        *frm_test::FromLParam<int32_t>(msg) = 2;
        msg->Result = 1;
    };
    m_pView->mapHooks[26342] = [](UMessage* msg) { msg->Result = 0x202020; };
    m_pView->mapHooks[26327] = [](UMessage* msg) { msg->Result = reinterpret_cast<intptr_t>(kPosition); };
    const UGUID img = meas_test::FakeMeasImgInterface::MakeImg(100, 0).id;
    // Appends to the vector the sender passed in. The id is captured by value, so the hook does
    // not depend on the local variable.
    m_pLayer->mapHooks[26189] = [img](UMessage* msg) { frm_test::FromLParam<std::vector<UGUID>>(msg)->push_back(img); };
    m_pPreset->vecGraph = {{1.0f, 2.0f, 3.0f, 4, 5, 6}};
    Add(3, 7001);
    UGroupParaNode root("ImgApplication");
    ASSERT_TRUE(UMeasCineFileData::SaveToGroup(root, 1));
    const std::vector<UNode*> nodes = root.GetNodeList();
    // The settings block comes first and the measurements follow.
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->GetElementItem(), kBlock);
    EXPECT_EQ(nodes[1]->GetElementItem(), frm_node::kMeasure);

    UCinMeasResultViewData back;
    ASSERT_TRUE(UMeasCineFileData::ReadResultViewData(root, back));
    std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> owned(back.m_pPWParamMap);
    // The view answered with two 16-bit numbers, which arrive as the left and top of the stored
    // window position.
    EXPECT_EQ(back.m_resultWinPos.Left, 120);
    EXPECT_EQ(back.m_resultWinPos.Top, 340);
    EXPECT_EQ(back.m_nResultBGColor, 0x202020u);
    // The preset's colour, not the record's default 0xB4B4B4, so the save did ask the preset.
    EXPECT_EQ(back.m_nRulerRestingColor, 0x111111u);
    EXPECT_EQ(back.m_fVTICinDiam, 2.5f);
    ASSERT_EQ(back.m_vecVTIGraphData.size(), 1u);
    EXPECT_EQ(back.m_vecImageGuid, std::vector<UGUID>{img});
    EXPECT_EQ(back.m_nPWParamCount, UPWParameterUnitCaptionMap::GetInstance()->GetPWParameterCount());
    // The parameters of the image interface's exam mode.
    EXPECT_EQ(back.m_autoTraceParam.mExamMode, m_pImg->examMode);
}

// Without a result view a save still succeeds, but it adds no node and sends the view no message.
// The same empty root then serves as input for a load, which falls back to the defaults.
TEST_F(FrmSettingsBlockTest, NoResultViewWritesNoBlockAndARootWithNeitherGroupLoadsDefaults)
{
    UGroupParaNode root("ImgApplication");
    ASSERT_TRUE(UMeasCineFileData::SaveToGroup(root, 1));
    EXPECT_TRUE(root.GetNodeList().empty());
    EXPECT_TRUE(m_pView->vecMessages.empty());
    // 2 is a valid scope, so the 0 found after loading comes from the defaults and not from a
    // range correction.
    UMeasParamMng::GetInstance()->SetPWScope(2);
    ASSERT_TRUE(UMeasCineFileData::LoadFromGroup(root, ""));
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetPWScope(), 0);
    // Loading marks the cine as open even when the root holds nothing at all.
    EXPECT_TRUE(UMeasParamMng::GetInstance()->IsCinOpen());
}
} // namespace
