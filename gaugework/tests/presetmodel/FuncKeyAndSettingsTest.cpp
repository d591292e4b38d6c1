// Function-key bindings checked against the definition graph, the follicle
// setting byte, the PW result captions and units, and the service's
// messages for paths, items by region and the findings lists.

#include "MeasPresetServiceHost.h"
#include "UMeasFunc2Meas.h"
#include "UMeasKeenFLCSettingData.h"
#include "UMeasKeenFLCSettingDataMng.h"
#include "UPWParameterUnitCaptionMap.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace preset_test;

namespace
{
// One link of a key's chain. Level 0 is the package, 1 the study and 2 the measurement.
UMeasShortkeyPair Row(int32_t n_func, int32_t n_level, int32_t n_id)
{
    UMeasShortkeyPair row;
    row.m_Data.nFuncId = n_func;
    row.m_Data.nLevel = n_level;
    row.m_Data.nMeasId = n_id;
    return row;
}

// Reduces a chain to its ids in order, so that expected chains can be written as plain numbers.
std::vector<int32_t> Ids(const UMeasFunc2Meas::Chain& chain)
{
    std::vector<int32_t> vec_ids;
    for (const UMeasShortkeyPair& row : chain)
        vec_ids.push_back(row.m_Data.nMeasId);
    return vec_ids;
}

// A host whose follicle byte the test sets.
class ByteHost : public UMeasPresetInfoAccessor
{
public:
    // Returns a full int32_t, so a test can also set bits above the byte and see them dropped.
    int32_t GetKeenFLCSettingData() override { return m_nByte; }
    int32_t m_nByte = 0;
};
} // namespace

// Package 10000010 holds study 10000020 for image kind 0, which holds the
// custom op 10000030: that chain is valid.
TEST_F(MeasPresetServiceTest, FunctionKeyChainsAreCheckedWhenReadBack)
{
    Start();
    UMeasFunc2Meas keys;
    // Rows are grouped by key and placed by level. In key 4 the later 10000030 replaces 6001 and
    // the chain is valid; in key 5 the same rows come the other way round, 6001 stays and the
    // chain is dropped. Only keys 1 and 4 are left.
    keys.Retrive({
        Row(1, 2, 10000030), Row(1, 0, 10000010), Row(1, 1, 10000020), // out of order
        Row(2, 0, 10000010), Row(2, 1, 10000020),                      // too short
        Row(3, 0, 10000010), Row(3, 1, 10000061), Row(3, 2, 10000030), // study of another package
        Row(4, 0, 10000010), Row(4, 1, 10000020), Row(4, 2, 6001), Row(4, 2, 10000030), // later row wins
        Row(5, 0, 10000010), Row(5, 1, 10000020), Row(5, 2, 10000030), Row(5, 2, 6001),
        Row(6, 0, 2001), Row(6, 1, 10000020), Row(6, 2, 10000030), // not a package
    });
    std::vector<int32_t> vec_keys;
    keys.GetFuncId(vec_keys);
    EXPECT_EQ(vec_keys, (std::vector<int32_t>{1, 4}));
    UMeasFunc2Meas::Chain chain;
    ASSERT_TRUE(keys.Get(1, chain));
    EXPECT_EQ(Ids(chain), (std::vector<int32_t>{10000010, 10000020, 10000030}));
    // A key without a chain gives false and leaves the caller's chain as it was, so the result has
    // to be checked before the chain is used.
    EXPECT_FALSE(keys.Get(2, chain));
    EXPECT_EQ(Ids(chain), (std::vector<int32_t>{10000010, 10000020, 10000030})); // unchanged
    ASSERT_NE(keys.GetItemName(1), nullptr);
    EXPECT_STREQ(keys.GetItemName(1), "My Op*");

    // Bind takes any chain; a chain ending in a package has no name.
    keys.Bind(9, {Row(9, 0, 10000010)});
    // Null has two meanings here: key 9 is bound but its chain has no name, and key 8 is not bound
    // at all.
    EXPECT_EQ(keys.GetItemName(9), nullptr);
    EXPECT_EQ(keys.GetItemName(8), nullptr);
    // Names are only added: the entry already there for key 4 is kept, and key 9 gets none because
    // it has no name.
    std::map<int32_t, std::string> map_names = {{4, "kept"}};
    keys.GetFuncIdAndName(map_names);
    EXPECT_EQ(map_names, (std::map<int32_t, std::string>{{1, "My Op*"}, {4, "kept"}}));

    UMeasFunc2Meas::Chain vec_rows;
    keys.GetPairForSave(vec_rows);
    // Three rows each for keys 1 and 4 and one for key 9, in the order of the keys. The chain set
    // with Bind is handed out for saving too.
    EXPECT_EQ(Ids(vec_rows), (std::vector<int32_t>{10000010, 10000020, 10000030, 10000010, 10000020, 10000030,
                                                   10000010}));
    // The copy has its own chains, so removing key 9 from the first object leaves it bound here.
    UMeasFunc2Meas copy = keys;
    EXPECT_TRUE(keys.Remove(9));
    EXPECT_FALSE(keys.Remove(9));
    EXPECT_TRUE(copy.IsBind(9));
    keys.Clear();
    EXPECT_FALSE(keys.IsBind(1));
    // A chain needs all three levels. Package and study alone fail, which is also why key 2 was
    // dropped above.
    EXPECT_FALSE(UMeasFunc2Meas::CheckItemsChain({Row(1, 0, 10000010), Row(1, 1, 10000020)}));
}

TEST(MeasKeenFLCSetting, FlagsSwapBitsThreeAndFour)
{
    // Each case goes both ways, from value to flags and back to a packed value. Of 256 + 5 only
    // the low byte counts: 5 is 1 + 4, so flags 0 and 2 are set and 5 comes back.
    struct Case
    {
        int32_t nValue;
        unsigned char aFlags[8];
        int32_t nPacked;
    } cases[] = {
        {8, {0, 0, 0, 0, 1, 0, 0, 0}, 8},     // bit 3 is flag 4
        {16, {0, 0, 0, 1, 0, 0, 0, 0}, 16},   // bit 4 is flag 3
        {256 + 5, {1, 0, 1, 0, 0, 0, 0, 0}, 5},
        {255, {1, 1, 1, 1, 1, 1, 1, 1}, 255},
        {0x80 | 0x2, {0, 1, 0, 0, 0, 0, 0, 1}, 0x82},
    };
    for (const Case& c : cases)
    {
        UMeasKeenFLCSettingData data(c.nValue);
        // Compares the raw bytes, so a set flag must be stored as exactly 1.
        EXPECT_EQ(0, std::memcmp(data.m_aFlag, c.aFlags, 8)) << c.nValue;
        EXPECT_EQ(data.GetFinalSettingData(), c.nPacked) << c.nValue;
    }
    UMeasKeenFLCSettingData data(0);
    // Flag 3 stands for bit 4, so the result is 16. The 7 is not shifted into place, which would
    // give 112.
    data.m_aFlag[3] = 7; // any value but 0 counts
    EXPECT_EQ(data.GetFinalSettingData(), 16);
}

// An override set in the manager goes before the host's byte, and -1 takes the override away. Both
// are process-wide, so the test clears them again.
TEST(MeasKeenFLCSetting, HostByteAndOverride)
{
    auto* p_host = new ByteHost; // the holder owns it
    // This is 264, of which only the low byte 8 may come through.
    p_host->m_nByte = 0x100 | 0x8;
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_host);
    UMeasKeenFLCSettingDataMng* p_mng = UMeasKeenFLCSettingDataMng::GetInst();
    // Removes any override an earlier test may have left; otherwise the host would not be asked.
    p_mng->SetSettingData(-1);
    EXPECT_EQ(UMeasKeenFLCSettingData().m_aFlag[4], 1);
    // -1 asks for the current setting, like the constructor without an argument. Taken as a bit
    // pattern it would give 255.
    EXPECT_EQ(UMeasKeenFLCSettingData(-1).GetFinalSettingData(), 8);
    EXPECT_EQ(p_mng->GetSettingData(), 8);
    p_mng->SetSettingData(0x1FF);
    EXPECT_EQ(p_mng->GetSettingData(), 0xFF);
    // The override must go before the check without a host, or that check would still read 255
    // instead of 0.
    p_mng->SetSettingData(-1);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    EXPECT_EQ(p_mng->GetSettingData(), 0);
    EXPECT_EQ(UMeasKeenFLCSettingData().GetFinalSettingData(), 0);
}

TEST_F(MeasPresetServiceTest, PwResultCaptionsAndUnits)
{
    Start();
    UPWParameterUnitCaptionMap* p_map = UPWParameterUnitCaptionMap::GetInstance();
    ASSERT_EQ(p_map->GetPWParameterCount(), UPWParameterUnitCaptionMap::s_nEntryNum);
    // The indexes just below and just past the table. Both get fixed answers instead of a read
    // outside it.
    for (int32_t n_index : {-1, UPWParameterUnitCaptionMap::s_nEntryNum})
    {
        EXPECT_EQ(p_map->GetIdByIndex(n_index), -1);
        EXPECT_EQ(p_map->GetPWParemeterUnitByIndex(n_index), 13000);
        EXPECT_EQ(p_map->GetPWParameterCaptionByIndex(n_index), nullptr);
    }
    const int32_t n_id = p_map->GetIdByIndex(0);
    const int32_t n_unit = p_map->GetPWParemeterUnitByIndex(0);
    // Copied into a string because the stored caption is overwritten below and the old text is
    // needed to put it back.
    const std::string str_caption = p_map->GetPWParameterCaptionByIndex(0);
    EXPECT_STREQ(p_map->GetPWParameterCaption(n_id), str_caption.c_str());
    EXPECT_EQ(p_map->GetPWParameterCaption(-12345), nullptr);

    // A negative unit is ignored, so the old one must still be there.
    p_map->SetPWParemeterUnit(n_id, -3);
    EXPECT_EQ(p_map->GetPWParemeterUnitByIndex(0), n_unit);
    p_map->SetPWParemeterUnit(n_id, n_unit + 1);
    EXPECT_EQ(p_map->GetPWParemeterUnitByIndex(0), n_unit + 1);
    // The caption is cut at 255 characters: of the 300 given, the last 45 are lost.
    p_map->SetPWParameterCaption(n_id, std::string(300, 'c').c_str());
    EXPECT_EQ(std::string(p_map->GetPWParameterCaption(n_id)), std::string(255, 'c'));
    // The map is process-wide: put it back.
    p_map->SetPWParemeterUnit(n_id, n_unit);
    p_map->SetPWParameterCaption(n_id, str_caption.c_str());
}

TEST_F(MeasPresetServiceTest, FolderMessagesAnswerPathsBesideThePresetFile)
{
    Start();
    // Keeps the final slash, so the names can be appended directly: "/a/b.db" gives "/a/".
    const std::string str_dir = m_strDb.substr(0, m_strDb.find_last_of('/') + 1);
    const struct
    {
        int nMsg;
        std::string strExpected;
    } cases[] = {
        {UMeasStudyDBService::MSG_REPORT_PATH, str_dir + "Meas/"},
        {UMeasStudyDBService::MSG_ANATOMY_IMAGE_PATH, str_dir + "CustomAnatomyImgs/"},
        {UMeasStudyDBService::MSG_DEFAULT_ANATOMY_PATH, str_dir + "DefaultAnatomyPicResultXml"},
    };
    for (const auto& c : cases)
    {
        std::string str_path;
        Send(c.nMsg, &str_path);
        EXPECT_EQ(str_path, c.strExpected) << c.nMsg;
        EXPECT_EQ(Send(c.nMsg, nullptr), 0) << c.nMsg; // no payload: nothing to fill
    }
}

TEST_F(MeasPresetServiceTest, ItemsByRegionFromFactoryAndPreset)
{
    // Written to the factory file before Start, so that the service finds the rows when it loads.
    // No item has the id 424242, and it must not show up in the answer.
    CliResult r = RunSqliteCli(m_strFactory, "INSERT INTO MeasExtraAppRegion VALUES(6001, 5);"
                                             "INSERT INTO MeasExtraAppRegion VALUES(424242, 5);");
    ASSERT_EQ(r.status, 0) << r.output;
    Start();
    UMeasStudyDBService::RegionItems map_items;
    Send(UMeasStudyDBService::MSG_ITEMS_BY_REGION, &map_items);
    // An extra region adds to the item's own region and does not replace it: 6001 appears under 0
    // and under 5.
    EXPECT_EQ(map_items, (UMeasStudyDBService::RegionItems{{0, {6001, 6002, 7001}},
                                                           {3, {100000001, 100000002}},
                                                           {5, {6001}}}));
}

TEST_F(MeasPresetServiceTest, FindingsMessages)
{
    const std::string str_group = "C1000000-0000-0000-0000-000000000001";
    const std::string str_item = "C2000000-0000-0000-0000-000000000002";
    Start("INSERT INTO MeasFindGroupDef VALUES('" + str_group + "', 3, 'Liver findings');"
          "INSERT INTO MeasFindItemDef VALUES('" + str_item + "', 3, 'Fatty', 1, 'mild', '', 0, 1);"
          "INSERT INTO FindGroup2Item VALUES('" + str_group + "', '" + str_item + "');"
          "INSERT INTO Report2FindItem VALUES('T1', '" + str_item + "');");
    Send(UMeasStudyDBService::MSG_GET_TEMPLATES, nullptr); // loads the lists
    std::vector<UMeasFindGroupDef>* p_groups = nullptr;
    std::vector<UMeasFindItemDef>* p_items = nullptr;
    // The message fills in pointers to the service's own lists, so nothing is copied here.
    UMeasStudyDBService::FindListsRef ref(&p_groups, &p_items);
    Send(UMeasStudyDBService::MSG_GET_FIND_LISTS, &ref);
    ASSERT_NE(p_groups, nullptr);
    ASSERT_NE(p_items, nullptr);
    ASSERT_EQ(p_groups->size(), 1u);
    EXPECT_STREQ(p_groups->front().GetCaption(), "Liver findings");
    ASSERT_EQ(p_items->size(), 1u);
    EXPECT_EQ(p_items->front().m_Data.strValue, "mild");

    const UGUID group(str_group.c_str());
    const UGUID item(str_item.c_str());
    const UGUID unknown("C3000000-0000-0000-0000-000000000003");
    // The answer is an address passed as a number, with 0 for not found. The cast has to name the
    // type that belongs to the message.
    auto* p_group = reinterpret_cast<UMeasFindGroupDef*>(Send(UMeasStudyDBService::MSG_GET_FIND_GROUP, &group));
    ASSERT_NE(p_group, nullptr);
    EXPECT_EQ(p_group->m_Data.nRegion, 3);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_GET_FIND_GROUP, &unknown), 0);
    EXPECT_NE(Send(UMeasStudyDBService::MSG_GET_FIND_ITEM, &item), 0);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_GET_FIND_ITEM, &unknown), 0);
    auto* p_members = reinterpret_cast<std::vector<UGUID>*>(Send(UMeasStudyDBService::MSG_GET_GROUP_ITEMS, &group));
    ASSERT_NE(p_members, nullptr);
    EXPECT_EQ(*p_members, std::vector<UGUID>{item});
    auto* p_report = reinterpret_cast<std::vector<UGUID>*>(Send(UMeasStudyDBService::MSG_GET_REPORT_FIND_ITEMS, "T1"));
    ASSERT_NE(p_report, nullptr);
    EXPECT_EQ(*p_report, std::vector<UGUID>{item});
    // A template without links gives 0 and not an empty list, so a caller must test the result
    // before using it.
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_GET_REPORT_FIND_ITEMS, "T2"), 0);

    // Changes stay in memory until the save writes them all.
    const std::string str_t1 = "T1";
    const std::vector<UGUID> vec_none;
    // The payload holds only addresses, so the name and the list must live until Send returns.
    // Setting an empty list removes the template's entry.
    UMeasStudyDBService::TemplateFindItems clear(&str_t1, &vec_none);
    Send(UMeasStudyDBService::MSG_SET_REPORT_FIND_ITEMS, &clear);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_GET_REPORT_FIND_ITEMS, "T1"), 0);
    // The second member has no definition of its own. It is still stored as a link, and the save
    // writes two rows for the group.
    const std::vector<UGUID> vec_two = {item, unknown};
    UMeasStudyDBService::GroupItems members(&group, &vec_two);
    Send(UMeasStudyDBService::MSG_SET_GROUP_ITEMS, &members);
    std::vector<UMeasFindGroupDef> vec_groups;
    // A copy, so the new caption reaches the service only through the message that sets the lists.
    std::vector<UMeasFindItemDef> vec_items = *p_items;
    vec_items.front().m_Data.strCaption = "Steatosis";
    UMeasStudyDBService::FindLists lists(&vec_groups, &vec_items);
    Send(UMeasStudyDBService::MSG_SET_FIND_LISTS, &lists);
    // The empty group list has replaced the one in memory, so the group can no longer be found,
    // although its row is still in the database.
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_GET_FIND_GROUP, &group), 0);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Report2FindItem;"), "1\n");

    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    // A table that gets no rows in the save is not emptied; the links of
    // the report templates are, when none is left.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasFindGroupDef;"), "1\n");
    // The item list is not empty, so its table is written anew and holds the changed caption.
    EXPECT_EQ(Query("SELECT Caption FROM MeasFindItemDef;"), "Steatosis\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM FindGroup2Item WHERE GroupId = '" + str_group + "';"), "2\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Report2FindItem;"), "0\n");
}
