// The frame-file entry of the programs: saving and restoring the
// measurement state of a file's tree, the rewrite of the saved rulers'
// image ids (records visited in index order, gaps, damaged records and
// claimed counts far beyond what the file holds), and the automatic-trace
// record cut to its short form.

#include "FrmScreenFixture.h"
#include "UCinMeasResultViewData.h"
#include "UCineAppDataUtil.h"
#include "UFrmRulerData.h"
#include "UMeasCineFileData.h"
#include "UMeasFrmFileInterface.h"
#include "UMeasZuvavirAccessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace N = frm_node;
using Bytes = std::vector<unsigned char>;

// Builds an id whose sixteen bytes run upward from the seed times sixteen, so the first byte alone
// tells which seed it came from: Id(1) holds 0x10 to 0x1F and Id(0xE) holds 0xE0 to 0xEF. Seeds
// must stay below 16, since 16 * 16 no longer fits a byte and would give the same bytes as seed 0.
UGUID Id(unsigned char n_seed)
{
    unsigned char a_bytes[16];
    for (int i = 0; i < 16; ++i)
        a_bytes[i] = static_cast<unsigned char>(n_seed * 16 + i);
    return UGUID(a_bytes);
}

// Copies the id's raw bytes, the form in which the tests store an id in a leaf and compare it
// afterwards.
Bytes BytesOf(const UGUID& id) { return Bytes(id.BytePointer(), id.BytePointer() + UGUID::ByteSize()); }

// Answers a new id from its table (ids it does not know stay) and notes
// every question.
class RecordingHost : public UMeasZuvavirAccessor
{
public:
    // Keeps a plain pointer to the caller's list, so the list must outlive the registration. The
    // table is keyed by the first byte of the old id, 0x10 for Id(1), and not by the seed.
    RecordingHost(std::vector<std::pair<UGUID, std::string>>* p_calls, std::map<int, UGUID> map_new)
        : m_pCalls(p_calls), m_mapNew(std::move(map_new))
    {
    }
    void QueryNewImageID(UGUID& id, const std::string& str_path) override
    {
        // The question is noted before the id is replaced, because id is a reference that the next
        // lines may overwrite. The list therefore holds the old ids, also for those the table does
        // not know.
        m_pCalls->emplace_back(id, str_path);
        const auto it = m_mapNew.find(id.BytePointer()[0]);
        if (it != m_mapNew.end())
            id = it->second;
    }

private:
    std::vector<std::pair<UGUID, std::string>>* m_pCalls;
    std::map<int, UGUID> m_mapNew;
};

// Adds the bytes as a byte leaf under the name of a ruler's image id. The length is whatever the
// caller passes, so records shorter or longer than an id can be made, and the returned pointer
// lets a test look at the same leaf after the rewrite.
USingleParaNode* AddIdLeaf(UGroupParaNode& ruler, const Bytes& bytes)
{
    auto* p_leaf = new USingleParaNode(N::kRulerImageId, bytes.data(), static_cast<int32_t>(bytes.size()));
    ruler.AddNode(p_leaf);
    return p_leaf;
}

// Reads the leaf through the byte form of GetElement and returns a copy, so that a result taken
// earlier does not depend on the leaf's storage later on.
Bytes LeafBytes(const USingleParaNode* p_leaf)
{
    std::string str_name;
    std::string str_type;
    const unsigned char* p_bytes = nullptr;
    int32_t n_length = 0;
    p_leaf->GetElement(str_name, p_bytes, n_length, str_type);
    return Bytes(p_bytes, p_bytes + n_length);
}

// "Measure" / controller group, with the controller count given.
UGroupParaNode* AddControllerGroup(UGroupParaNode& root, int32_t n_count)
{
    auto* p_measure = new UGroupParaNode(N::kMeasure);
    root.AddNode(p_measure);
    auto* p_controllers = new UGroupParaNode(N::kControllerGroup);
    p_measure->AddNode(p_controllers);
    // The count is only what the file claims. No helper ties it to the controllers added later,
    // which is how the tests get gaps, records past the count, and negative or huge counts.
    UCineAppDataUtil::AddNode(N::kControllerSize, n_count, *p_controllers);
    return p_controllers;
}

// A controller record of the name with a ruler group of the count.
UGroupParaNode* AddRulerGroup(UGroupParaNode& controllers, const std::string& str_name, int32_t n_count)
{
    // The new tree part is controller record, ruler group, ruler count. The ruler group is what
    // comes back, since rulers are added there and no test needs the controller node itself.
    auto* p_controller = new UGroupParaNode(str_name.c_str());
    controllers.AddNode(p_controller);
    auto* p_rulers = new UGroupParaNode(N::kRulerGroup);
    p_controller->AddNode(p_rulers);
    UCineAppDataUtil::AddNode(N::kRulerSize, n_count, *p_rulers);
    return p_rulers;
}

UGroupParaNode* AddRuler(UGroupParaNode& rulers, const std::string& str_name)
{
    auto* p_ruler = new UGroupParaNode(str_name.c_str());
    rulers.AddNode(p_ruler);
    return p_ruler;
}

// Names a record by its prefix and a decimal index without sign or leading zeros. The tests that
// need another spelling put the name together by hand.
std::string Controller(int n) { return std::string(N::kSingleController) + std::to_string(n); }
std::string Ruler(int n) { return std::string(N::kSingleRuler) + std::to_string(n); }

class FrameFileImageIdTest : public ::testing::Test
{
protected:
    // A host with an empty table is registered by default: it changes no id but still notes each
    // question. A test that wants ids replaced calls Host again with its own table.
    void SetUp() override { Host({}); }
    // The registered host points at m_vecCalls, which goes away with the fixture, so the
    // registration is taken back before that happens.
    void TearDown() override { UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr); }
    void Host(std::map<int, UGUID> map_new)
    {
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new RecordingHost(&m_vecCalls, std::move(map_new)));
    }
    // Reduces the noted questions to the first byte of each old id, in the order asked. Id(3)
    // shows up as 0x30, not as 3, which is why the expected lists are written in that form.
    std::vector<unsigned char> AskedSeeds() const
    {
        std::vector<unsigned char> seeds;
        for (const auto& call : m_vecCalls)
            seeds.push_back(call.first.BytePointer()[0]);
        return seeds;
    }

    std::vector<std::pair<UGUID, std::string>> m_vecCalls;
};

TEST_F(FrameFileImageIdTest, ControllersOfAGapAreRewrittenAndTheGapIgnored)
{
    // Keys are the first bytes of the old ids: 0x10 is Id(1), which becomes Id(7), and 0x20 is
    // Id(2), which becomes Id(8).
    Host({{0x10, Id(7)}, {0x20, Id(8)}});
    UGroupParaNode root("ImgApplication");
    // The count is 3 but only controllers 0 and 2 are added. A walk that stopped at the first
    // missing index would ask once and leave the third controller's id as it was.
    UGroupParaNode* p_controllers = AddControllerGroup(root, 3);
    USingleParaNode* p_first = AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, Controller(0), 1), Ruler(0)),
                                         BytesOf(Id(1)));
    USingleParaNode* p_third = AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, Controller(2), 1), Ruler(0)),
                                         BytesOf(Id(2)));

    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, "/exam/img.frm"));
    ASSERT_EQ(m_vecCalls.size(), 2u);
    EXPECT_EQ(m_vecCalls[0].first, Id(1));
    EXPECT_EQ(m_vecCalls[0].second, "/exam/img.frm");
    EXPECT_EQ(m_vecCalls[1].first, Id(2));
    EXPECT_EQ(LeafBytes(p_first), BytesOf(Id(7)));
    EXPECT_EQ(LeafBytes(p_third), BytesOf(Id(8)));
}

TEST_F(FrameFileImageIdTest, RecordsAreVisitedInIndexOrderBelowTheirCountsByTheirWriterNames)
{
    // The ids tell the records apart by their first byte. Id(0xE) sits in each record that must
    // not be visited, so one wrong visit would put 0xE0 into the list of questions.
    UGroupParaNode root;
    UGroupParaNode* p_controllers = AddControllerGroup(root, 3);
    // Made out of order; names another writer would never make, and indexes
    // at or above the count, are no records.
    UGroupParaNode* p_rulers2 = AddRulerGroup(*p_controllers, Controller(2), 4);
    AddIdLeaf(*AddRuler(*p_rulers2, Ruler(3)), BytesOf(Id(6)));
    AddIdLeaf(*AddRuler(*p_rulers2, Ruler(1)), BytesOf(Id(5)));
    AddIdLeaf(*AddRuler(*p_rulers2, Ruler(4)), BytesOf(Id(0xE)));
    AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, Controller(3), 1), Ruler(0)), BytesOf(Id(0xE)));
    // Reading the suffix as a number would turn both "01" and "+1" into index 1. Only a comparison
    // with the name made from the index keeps these two records out.
    AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, std::string(N::kSingleController) + "01", 1), Ruler(0)),
              BytesOf(Id(0xE)));
    AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, std::string(N::kSingleController) + "+1", 1), Ruler(0)),
              BytesOf(Id(0xE)));
    AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, Controller(0), 1), Ruler(0)), BytesOf(Id(1)));
    // Of two records of one name, the first is the one a lookup finds.
    AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, Controller(1), 1), Ruler(0)), BytesOf(Id(3)));
    AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, Controller(1), 1), Ruler(0)), BytesOf(Id(0xE)));
    // A leaf under a record's name is no record.
    UCineAppDataUtil::AddNode(Controller(1).c_str(), 5, *p_controllers);

    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, ""));
    // Controller 0 gives 0x10 and the first controller 1 gives 0x30. Controller 2 then gives ruler
    // 1 with 0x50 before ruler 3 with 0x60, although ruler 3 was added first; ruler 4 is at the
    // count of 4 and is left out.
    EXPECT_EQ(AskedSeeds(), (std::vector<unsigned char>{0x10, 0x30, 0x50, 0x60}));
}

TEST_F(FrameFileImageIdTest, MergedAndAnatomyViewRulersKeepTheirIdsWithoutAskingTheProgram)
{
    // Only the id of the middle ruler has an entry. The list of questions, and not just the
    // unchanged bytes, shows that the two special ids were never handed to the host, which would
    // have left them unchanged as well.
    Host({{0x40, Id(9)}});
    UGroupParaNode root;
    UGroupParaNode* p_rulers = AddRulerGroup(*AddControllerGroup(root, 1), Controller(0), 3);
    USingleParaNode* p_merge = AddIdLeaf(*AddRuler(*p_rulers, Ruler(0)), BytesOf(UFrmRulerData::MERGE_VIEW_ID));
    USingleParaNode* p_image = AddIdLeaf(*AddRuler(*p_rulers, Ruler(1)), BytesOf(Id(4)));
    USingleParaNode* p_anatomy = AddIdLeaf(*AddRuler(*p_rulers, Ruler(2)), BytesOf(UFrmRulerData::ANATOMY_MVIEW_ID));

    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, "/f"));
    EXPECT_EQ(AskedSeeds(), (std::vector<unsigned char>{0x40}));
    EXPECT_EQ(LeafBytes(p_merge), BytesOf(UFrmRulerData::MERGE_VIEW_ID));
    EXPECT_EQ(LeafBytes(p_image), BytesOf(Id(9)));
    EXPECT_EQ(LeafBytes(p_anatomy), BytesOf(UFrmRulerData::ANATOMY_MVIEW_ID));
}

TEST_F(FrameFileImageIdTest, ARewrittenIdGoesInPlaceAndKeepsWhatFollowsIt)
{
    Host({{0x10, Id(0xA)}});
    UGroupParaNode root;
    UGroupParaNode* p_ruler = AddRuler(*AddRulerGroup(*AddControllerGroup(root, 1), Controller(0), 1), Ruler(0));
    UCineAppDataUtil::AddNode(N::kRulerType, 3, *p_ruler);
    // The record is twenty bytes long: sixteen of the id and four more. The rewrite may replace
    // only the first sixteen, so a leaf rebuilt from the id alone would lose the tail.
    Bytes record = BytesOf(Id(1));
    record.insert(record.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    USingleParaNode* p_leaf = AddIdLeaf(*p_ruler, record);
    UCineAppDataUtil::AddNode(N::kRulerVisible, true, *p_ruler);

    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, "/f"));
    // The same leaf, at the same place among its siblings.
    const std::vector<UNode*> nodes = p_ruler->GetNodeList();
    // The id was added between the ruler type and the visible flag, so it has to be at index 1 of
    // three. A remove followed by an append would move it to the end, and a new leaf would fail
    // the pointer comparison.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1], p_leaf);
    Bytes expected = BytesOf(Id(0xA));
    expected.insert(expected.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    EXPECT_EQ(LeafBytes(p_leaf), expected);
}

TEST_F(FrameFileImageIdTest, AShortIdRecordAndHugeCountsFinishAtOnceWithNothingOverRead)
{
    UGroupParaNode root;
    // Both counts are the largest 32-bit signed value. Looking up each index below them, for
    // controllers and again for rulers, would not end in useful time, so the work has to follow
    // the records that are there.
    UGroupParaNode* p_controllers = AddControllerGroup(root, 0x7FFFFFFF);
    UGroupParaNode* p_rulers = AddRulerGroup(*p_controllers, Controller(0), 0x7FFFFFFF);
    // Fifteen bytes: too short for an id.
    const Bytes full_id = BytesOf(Id(1));
    const Bytes short_id(full_id.begin(), full_id.begin() + 15);
    USingleParaNode* p_short = AddIdLeaf(*AddRuler(*p_rulers, Ruler(0)), short_id);
    // An index far above the number of rulers present is still below the claimed count, so this
    // record is valid and its id has to be asked for. Cutting the count down to the number of
    // children would miss it.
    AddIdLeaf(*AddRuler(*p_rulers, Ruler(70000)), BytesOf(Id(2)));
    // An id that is a text leaf, and one that is a group: no id to read.
    UCineAppDataUtil::AddNode(N::kRulerImageId, "0123456789abcdefXYZ", *AddRuler(*p_rulers, Ruler(5)));
    AddRuler(*p_rulers, Ruler(6))->AddNode(new UGroupParaNode(N::kRulerImageId));

    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, "/f"));
    // Of the four rulers only number 70000 holds a readable id, Id(2). The three others are passed
    // over without a question and without turning the answer to false.
    EXPECT_EQ(AskedSeeds(), (std::vector<unsigned char>{0x20}));
    EXPECT_EQ(LeafBytes(p_short), short_id);
}

// The answer tells whether the two groups were found, not whether an id was rewritten: a missing
// group gives false, while a controller group with no usable count gives true and asks nothing.
TEST_F(FrameFileImageIdTest, WithoutTheMeasureOrControllerGroupTheAnswerIsFalse)
{
    UGroupParaNode none;
    EXPECT_FALSE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(none, "/f"));
    UGroupParaNode measure_only;
    measure_only.AddNode(new UGroupParaNode(N::kMeasure));
    EXPECT_FALSE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(measure_only, "/f"));
    // A leaf of the group's name is no group.
    UGroupParaNode leaf;
    UCineAppDataUtil::AddNode(N::kMeasure, 1, leaf);
    EXPECT_FALSE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(leaf, "/f"));
    // A controller group without a count holds no records.
    UGroupParaNode no_count;
    auto* p_measure = new UGroupParaNode(N::kMeasure);
    no_count.AddNode(p_measure);
    auto* p_controllers = new UGroupParaNode(N::kControllerGroup);
    p_measure->AddNode(p_controllers);
    // The record is complete apart from the controller count, so if the missing count were taken
    // for anything above zero, its id would be asked for and the last check would fail.
    AddIdLeaf(*AddRuler(*AddRulerGroup(*p_controllers, Controller(0), 1), Ruler(0)), BytesOf(Id(1)));
    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(no_count, "/f"));
    // Nor does a negative count.
    UGroupParaNode negative;
    AddIdLeaf(*AddRuler(*AddRulerGroup(*AddControllerGroup(negative, -1), Controller(0), 1), Ruler(0)),
              BytesOf(Id(1)));
    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(negative, "/f"));
    // One check covers all five trees, since they share the host registered in SetUp and its list
    // is not cleared between them.
    EXPECT_TRUE(m_vecCalls.empty());
}

TEST_F(FrameFileImageIdTest, WithoutAProgramTheIdsStayAsTheyAre)
{
    // Takes away the host that SetUp registered. The walk must then cope with having nobody to
    // ask, and it still answers true because the groups are there.
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    UGroupParaNode root;
    USingleParaNode* p_leaf =
        AddIdLeaf(*AddRuler(*AddRulerGroup(*AddControllerGroup(root, 1), Controller(0), 1), Ruler(0)),
                  BytesOf(Id(1)));
    EXPECT_TRUE(UMeasFrmFileInterface::OnFrameFileImageIdChanged(root, "/f"));
    EXPECT_EQ(LeafBytes(p_leaf), BytesOf(Id(1)));
}

// The full record: identifier block, 19 parameter switches, 12 VTI item
// switches, one spare byte; every byte distinct.
Bytes FullRecord()
{
    // The 56 bytes are 24 for the identifier block, then 19, 12 and 1. Their values run from 0x80
    // to 0xB7, so none is zero and a byte carried over cannot be mistaken for the zero filling of
    // the short form.
    Bytes record(56);
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<unsigned char>(0x80 + i);
    return record;
}

// Puts the bytes under the record's name in a result group of the node, the place where
// UpdateAutoTraceParam finds them, and returns the leaf so its content can be compared afterwards.
USingleParaNode* AddTraceRecord(UGroupParaNode& node, const Bytes& bytes)
{
    auto* p_results = new UGroupParaNode(N::kResultGroup);
    node.AddNode(p_results);
    auto* p_leaf = new USingleParaNode("Measurement_Auto_Trace_Param", bytes.data(), static_cast<int32_t>(bytes.size()));
    p_results->AddNode(p_leaf);
    return p_leaf;
}

TEST(FrameFileAutoTraceTest, TheFullRecordBecomesTheShortFormWithTheBlockAndTheParameterSwitches)
{
    UGroupParaNode node;
    USingleParaNode* p_leaf = AddTraceRecord(node, FullRecord());
    EXPECT_TRUE(UMeasFrmFileInterface::UpdateAutoTraceParam(node));
    const Bytes full = FullRecord();
    // The first 43 bytes are kept, 24 of the block plus 19 parameter switches, so the last one
    // kept is 0xAA. Five zeros fill the record up to 48, and the twelve VTI switches and the spare
    // byte are dropped.
    Bytes expected(full.begin(), full.begin() + 43);
    expected.resize(48, 0);
    EXPECT_EQ(LeafBytes(p_leaf), expected);
}

TEST(FrameFileAutoTraceTest, AShortRecordAndAnUnknownLongerOneStayAsTheyAre)
{
    const Bytes full = FullRecord();
    // The lengths are 48, already that of the short form, then 20, below it, and 60, above the
    // full record. None is 56, so nothing may be cut, and the answer is still true because a
    // record was found.
    for (const Bytes& record : {Bytes(full.begin(), full.begin() + 48), Bytes(full.begin(), full.begin() + 20),
                                Bytes(60, 0x5A)})
    {
        SCOPED_TRACE(record.size());
        UGroupParaNode node;
        USingleParaNode* p_leaf = AddTraceRecord(node, record);
        EXPECT_TRUE(UMeasFrmFileInterface::UpdateAutoTraceParam(node));
        EXPECT_EQ(LeafBytes(p_leaf), record);
    }
}

// True here means that something of the record's name was found in a result group, even if it
// holds no bytes to cut. False is left for a missing result group or one without the record.
TEST(FrameFileAutoTraceTest, ARecordThatIsNoLeafIsLeftAloneAndMissingPartsAnswerFalse)
{
    UGroupParaNode group_record;
    auto* p_results = new UGroupParaNode(N::kResultGroup);
    group_record.AddNode(p_results);
    auto* p_group = new UGroupParaNode("Measurement_Auto_Trace_Param");
    p_results->AddNode(p_group);
    UCineAppDataUtil::AddNode("inner", 4, *p_group);
    EXPECT_TRUE(UMeasFrmFileInterface::UpdateAutoTraceParam(group_record));
    EXPECT_EQ(p_group->GetNodeList().size(), 1u);

    UGroupParaNode text_record;
    auto* p_text_results = new UGroupParaNode(N::kResultGroup);
    text_record.AddNode(p_text_results);
    UCineAppDataUtil::AddNode("Measurement_Auto_Trace_Param", "not bytes", *p_text_results);
    EXPECT_TRUE(UMeasFrmFileInterface::UpdateAutoTraceParam(text_record));

    UGroupParaNode none;
    EXPECT_FALSE(UMeasFrmFileInterface::UpdateAutoTraceParam(none));
    UGroupParaNode empty_results;
    empty_results.AddNode(new UGroupParaNode(N::kResultGroup));
    EXPECT_FALSE(UMeasFrmFileInterface::UpdateAutoTraceParam(empty_results));
}

class FrameFileSaveLoadTest : public frm_test::FrmScreenFixture
{
protected:
    // Fills the settings with one entry per parameter of the caption map, holding its id, unit and
    // caption. The settings only borrow the array, so the caller has to hold the returned pointer
    // for as long as the settings are used.
    std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> Filled(UCinMeasResultViewData& data)
    {
        const UPWParameterUnitCaptionMap* p_map = UPWParameterUnitCaptionMap::GetInstance();
        data.m_nPWParamCount = p_map->GetPWParameterCount();
        std::unique_ptr<UPWParameterUnitCaptionMap::Entry[]> entries(
            new UPWParameterUnitCaptionMap::Entry[static_cast<size_t>(data.m_nPWParamCount)]());
        for (int32_t i = 0; i < data.m_nPWParamCount; ++i)
        {
            entries[i].nId = p_map->GetIdByIndex(i);
            entries[i].nUnit = p_map->GetPWParemeterUnitByIndex(i);
            std::strncpy(entries[i].szCaption, p_map->GetPWParameterCaptionByIndex(i), 255);
        }
        data.m_pPWParamMap = entries.get();
        return entries;
    }
    static bool HasBlock(const UGroupParaNode& root)
    {
        // Looks only at the direct children of the root, and only at groups, so neither a leaf of
        // this name nor a group of this name deeper in the tree counts as the settings block.
        for (UNode* p_node : root.GetNodeList())
            if (!p_node->IsSingleNode() && p_node->GetElementItem() == N::kResultGroup)
                return true;
        return false;
    }
};

TEST_F(FrameFileSaveLoadTest, SavingWritesTheSettingsOnlyWhenTheLayerHasAResultViewThenTheMeasurements)
{
    Add(4, 7001);
    UGroupParaNode plain("ImgApplication");
    EXPECT_TRUE(UMeasFrmFileInterface::SaveFrameFile(plain, FILE_TYPE_FRM));
    EXPECT_NE(plain.FindNode(N::kMeasure), nullptr);
    EXPECT_FALSE(HasBlock(plain));

    // The first save ran without these answers and wrote no settings block. With the layer and the
    // view answering, the same call writes one, while the measurements are written both times.
    m_pLayer->mapHooks[26340] = [](UMessage* msg) { msg->Result = 2; };
    m_pView->mapHooks[26341] = [](UMessage* msg) { msg->Result = 1; };
    UGroupParaNode with_view("ImgApplication");
    EXPECT_TRUE(UMeasFrmFileInterface::SaveFrameFile(with_view, FILE_TYPE_FRM));
    EXPECT_NE(with_view.FindNode(N::kMeasure), nullptr);
    EXPECT_TRUE(HasBlock(with_view));
}

TEST_F(FrameFileSaveLoadTest, LoadingIsFalseWithoutTheCineSettingsEvenWhenTheMeasurementsRead)
{
    UGroupParaNode bare("ImgApplication");
    UFrmMeasData none;
    ASSERT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&bare, none));
    // Writing may have left messages at the layer, so the list is emptied first and whatever is in
    // it afterwards comes from the load.
    m_pLayer->vecMessages.clear();
    EXPECT_FALSE(UMeasFrmFileInterface::LoadFrameFile(bare, "/f", FILE_TYPE_FRM));
    // The measurements were read all the same: the reader's last step ran.
    ASSERT_FALSE(m_pLayer->vecMessages.empty());

    UGroupParaNode full("ImgApplication");
    UCinMeasResultViewData data;
    // The result is kept in a variable because data points into it until WriteResultViewData has
    // run.
    auto entries = Filled(data);
    ASSERT_TRUE(UMeasCineFileData::WriteResultViewData(full, data));
    ASSERT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&full, none));
    EXPECT_TRUE(UMeasFrmFileInterface::LoadFrameFile(full, "/f", FILE_TYPE_FRM));
}

TEST_F(FrameFileSaveLoadTest, ASettingsBlockThatDoesNotReadFailsTheLoadButTheMeasurementsStillRead)
{
    UGroupParaNode root("ImgApplication");
    auto* p_block = new UGroupParaNode(N::kResultGroup);
    root.AddNode(p_block);
    // The version is stored as text that is no number. The block is therefore present but cannot
    // be read, unlike the tree without any block in the test before.
    UCineAppDataUtil::AddNode("Measurement_Version", "not a number", *p_block);
    UFrmMeasData none;
    ASSERT_TRUE(UFrmMeasDataVisitorTestAccess::WriteMeasToFrm(&root, none));
    m_pLayer->vecMessages.clear();
    // The block stands before the measurements in the tree, so the messages show that the reader
    // goes on after the settings have failed. The path is null here, with no ruler in the file
    // that would need it.
    EXPECT_FALSE(UMeasFrmFileInterface::LoadFrameFile(root, nullptr, FILE_TYPE_CIN));
    EXPECT_FALSE(m_pLayer->vecMessages.empty());
}
} // namespace
