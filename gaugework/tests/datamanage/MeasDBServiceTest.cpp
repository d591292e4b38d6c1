// The measurement database service on a real store file: construction,
// saving measurements, the reads, the deletes with their relation cascade
// and the controller relations. sqlite3 reads the file back.

#include "MeasDBServiceFixture.h"
#include "ScopedAssertRecorder.h"
#include "UMeasQualifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace meas_store_test;

namespace
{
// Binary mode keeps the platform from translating line ends, so the result is the file's exact
// bytes. A file that can't be opened gives an empty string, so a caller comparing two results must
// first know that the file exists.
std::string FileBytes(const std::string& str_path)
{
    std::ifstream in(str_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the rows' order, so comparing the result checks the order of a list as well as its
// contents.
std::vector<int> Indices(const std::vector<UMeasDBData>& vec_rows)
{
    std::vector<int> vec_out;
    for (const UMeasDBData& row : vec_rows)
        vec_out.push_back(row.GetIndex());
    return vec_out;
}

// Sorted by name, so the answer doesn't depend on the order in which the tables were created.
constexpr const char* kTables = "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;";
// Ten data tables plus FileDBVersion, which is why the version count in the first test is 11. A
// table added to the store has to be entered here at its place in the sort order, with its own
// line end.
constexpr const char* kTableList = "AssignData\nControllerRelative\nElasSpecialRptData\nFileDBVersion\nFormulaInfo\n"
                                   "MeasAnalysis\nMeasData\nMeasMethodInfo\nMeasTypeDef\nRptTemplateData\n"
                                   "SpecialData\n";
} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class MeasDBServiceTest : public MeasDBServiceFixture
{
};

TEST_F(MeasDBServiceTest, ANewStoreHasTheTenTablesAtTheCurrentVersion)
{
    EXPECT_EQ(Sql("PRAGMA user_version;"), "10020\n");
    EXPECT_EQ(Sql(kTables), kTableList);
    // One version row per table, and one for the version table itself.
    EXPECT_EQ(Sql("SELECT count(*), min(FileType), max(FileStrType) FROM FileDBVersion;"), "11|21|.PID\n");

    // Built without a path, the service still has working tables: the save and the read further
    // down go through this same object and never touch the fixture's store.
    UMeasDBService memory;
    UMeasQualifier qualifier("Loc=Left");
    {
        // The block limits the recorder to the null call. A null record gives -8 and a report
        // naming the argument; the same -8 comes back without a report for a record at index -4
        // that is not to be saved, so the number alone doesn't identify the cause.
        ScopedAssertRecorder asserts;
        EXPECT_EQ(memory.SaveData(nullptr), -8);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_data"});
    }
    UUnivMeasData data = FloatRecord(kMeasItem, "Loc=Left", 0, 1.0f, Uid(1));
    ASSERT_EQ(memory.SaveData(&data), 0);
    std::vector<UMeasDBData> rows;
    EXPECT_TRUE(memory.GetDataList(rows, kMeasItem, &qualifier));
    EXPECT_EQ(rows.size(), 1U);
}

TEST_F(MeasDBServiceTest, ReopeningACurrentStoreKeepsItsRowsAndANewerStoreStaysByteForByte)
{
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 0, 2.5f, Uid(1))), 0);
    // The old service has to be gone before the new one opens the file. Assigning directly would
    // build the new service first, and for a moment both would hold the same store.
    m_pService.reset();
    m_pService = std::make_unique<UMeasDBService>(m_strStore.c_str());
    EXPECT_EQ(Rows(), "6001|Loc=Left|0|2.5000000\n");

    const std::string str_newer = m_folder.File("newer.db");
    // 10030 lies above the 10020 that a new store carries, so this store counts as newer. It holds
    // one foreign table and none of the service's own.
    ASSERT_EQ(RunSqliteCli(str_newer, "CREATE TABLE Future (x); INSERT INTO Future VALUES (1); "
                                      "PRAGMA user_version=10030;")
                  .status,
              0);
    // Taken after the command line tool has finished and before the service opens the file, so any
    // difference later is the service's doing.
    const std::string str_before = FileBytes(str_newer);
    {
        // The block destroys the service before the bytes are read again, so a write made while
        // closing would show up too.
        UMeasDBService newer(str_newer.c_str());
        UUnivMeasData data = FloatRecord(kMeasItem, "Loc=Left", 0, 2.5f, Uid(2));
        ScopedAssertRecorder asserts; // the missing tables are reported
        // The return value is left unchecked on purpose of the comparison below: what counts is
        // that an attempted save leaves the file alone.
        newer.SaveData(&data);
        EXPECT_FALSE(newer.HasData(kMeasItem, nullptr));
    }
    EXPECT_EQ(FileBytes(str_newer), str_before);
}

// The record's m_bValid chooses between storing and removing. Cleared, index 1 deletes that row
// and returns 1, while index -4 returns -8 and touches nothing. Set, the record replaces the row
// with the same item, qualifier and index, or is added if there is none.
TEST_F(MeasDBServiceTest, SaveDataByIndexAndSaveFlag)
{
    // Existing values that the cases may or may not touch.
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 0, 1.0f, Uid(1))), 0);
    // A successful save returns the index of the record, so the expected result differs from save
    // to save.
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 1, 2.0f, Uid(2))), 1);
    const std::string str_base = "6001|Loc=Left|0|1.0000000\n6001|Loc=Left|1|2.0000000\n";
    ASSERT_EQ(Rows(), str_base);

    struct Case
    {
        const char* sz_name;
        int n_item;
        int n_index;
        // Goes into m_bValid of the record, not into the Valid column of the row.
        bool b_save;
        int n_expected;
        // Number of assertion reports: the refused indices -3 and -5 give one each, whereas -1 and
        // a measured item's -2 are passed over silently although they too leave no row.
        size_t n_asserts;
        // The whole content of MeasData after the save, so a change to a neighbouring row fails
        // the case as well.
        std::string str_rows;
    };
    const Case cases[] = {
        {"keep", kMeasItem, -4, false, -8, 0, str_base},
        {"delete one index", kMeasItem, 1, false, 1, 0, "6001|Loc=Left|0|1.0000000\n"},
        {"index -3 refused", kMeasItem, -3, true, -3, 1, str_base},
        {"index -5 refused", kMeasItem, -5, true, -5, 1, str_base},
        {"average not stored", kMeasItem, -1, true, -1, 0, str_base},
        {"measured latest not stored", kMeasItem, -2, true, -2, 0, str_base},
        {"calculated latest stored", kCalcItem, -2, true, -2, 0, str_base + "7001|Loc=Left|-2|3.0000000\n"},
        {"new index", kMeasItem, 2, true, 2, 0, str_base + "6001|Loc=Left|2|3.0000000\n"},
        {"same index replaced", kMeasItem, 1, true, 1, 0, "6001|Loc=Left|0|1.0000000\n6001|Loc=Left|1|3.0000000\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sz_name);
        // Puts both rows back by plain SQL, so no case depends on the one before it or on SaveData
        // itself. The values are positional: ItemId, Qualifier, MeasSequence, Value, ValueType,
        // Unit, Valid, Edit, ScanMode, ControlUID.
        Sql("DELETE FROM MeasData; INSERT INTO MeasData VALUES (6001,'Loc=Left',0,'1.0000000',0,3001,2,0,1,'" +
            UidText(1) + "'), (6001,'Loc=Left',1,'2.0000000',0,3001,2,0,1,'" + UidText(2) + "');");
        // Value 3 and GUID 9 differ from both stored rows, so a replaced row can be told from an
        // untouched one.
        UUnivMeasData data = FloatRecord(c.n_item, "Loc=Left", c.n_index, 3.0f, Uid(9));
        data.m_bValid = c.b_save;
        ScopedAssertRecorder asserts;
        EXPECT_EQ(Save(data), c.n_expected);
        EXPECT_EQ(asserts.Count(), c.n_asserts);
        if (c.n_asserts == 1) {
            EXPECT_EQ(asserts.Reported()[0], "false");
        }
        EXPECT_EQ(Rows(), c.str_rows);
    }
}

// One save fills four tables: the value goes to MeasData, the item's description to MeasTypeDef, a
// text to SpecialData and the sub GUIDs to ControllerRelative. A second save at the same index
// must clear what hung on the first row.
TEST_F(MeasDBServiceTest, SaveDataWritesTheRowTheTypeRowSpecialTextsAndRelations)
{
    // The last two arguments end up in the Unit and Valid columns, as 13000 and 1; records built
    // without them get 3001 and 2.
    UUnivMeasData data = FloatRecord(kCalcItem, "Loc=Right", 0, 12.5f, Uid(0xC1), 13000, 1);
    data.m_nEdited = 1;
    data.m_nScanMode = 4;
    // Each sub GUID becomes one relation row, source first and this record's GUID second.
    data.m_vecSubUID = {Uid(0xA1), Uid(0xA2)};
    UResultDataItem text;
    text.m_nValueType = 2;
    text.m_strText = "ref text";
    // Kind 6 comes last but leaves no text behind: the surviving row is that of kind 16, stored
    // under type 3. If 6 were stored like the others, it would have won.
    for (int n_kind : {5, 13, 15, 16, 6})
    {
        text.m_nKind = n_kind;
        text.m_strText = "kind " + std::to_string(n_kind);
        data.m_vecData.push_back(text);
    }
    ASSERT_EQ(Save(data), 0);
    EXPECT_EQ(Sql("SELECT * FROM MeasData;"), "7001|Loc=Right|0|12.5000000|0|13000|1|1|4|" + UidText(0xC1) + "\n");
    EXPECT_EQ(Sql("SELECT * FROM MeasTypeDef;"), "7001|0|0|1|1|ABD.Liver.Ratio|0\n");
    // Kinds 0 to 3 travel with the value and share one row: the last wins.
    EXPECT_EQ(Sql("SELECT * FROM SpecialData ORDER BY rowid;"), "7001|Loc=Right|0|3|kind 16\n");
    EXPECT_EQ(Sql("SELECT * FROM ControllerRelative ORDER BY rowid;"),
              UidText(0xA1) + "|" + UidText(0xC1) + "\n" + UidText(0xA2) + "|" + UidText(0xC1) + "\n");

    std::string str_text;
    EXPECT_TRUE(Service().GetSpecialData(str_text, kCalcItem, "Loc=Right", 0, MEAS_APPEND_INFO_3));
    EXPECT_EQ(str_text, "kind 16");
    // Filled beforehand to show that a failed read leaves the caller's string as it was, instead
    // of clearing it.
    str_text = "kept";
    EXPECT_FALSE(Service().GetSpecialData(str_text, kCalcItem, "Loc=Right", 0, MEAS_APPEND_INFO_0));
    EXPECT_EQ(str_text, "kept");

    // Saved again: one row, and the special texts went with the old one.
    UUnivMeasData again = FloatRecord(kCalcItem, "Loc=Right", 0, 7.0f, Uid(0xC2));
    ASSERT_EQ(Save(again), 0);
    EXPECT_EQ(Rows(), "7001|Loc=Right|0|7.0000000\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM SpecialData;"), "0\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM ControllerRelative;"), "0\n");
}

// The value type decides which member of the data item becomes the text. Type 0 prints the float
// with seven decimals, so 1.23456789f is stored as 1.2345679; types 1, 7 and 13 print the integer;
// 2 and 15 copy the string. Type 9 stores an empty text although both a float and a string are
// set.
TEST_F(MeasDBServiceTest, ValueTextsByValueType)
{
    struct Case
    {
        int n_value_type;
        float f_value;
        int n_value;
        const char* sz_text;
        const char* sz_stored;
    };
    const Case cases[] = {
        {0, 1.23456789f, 0, "", "1.2345679"},
        {0, -0.5f, 0, "", "-0.5000000"},
        {1, 0, 42, "", "42"},
        {7, 0, 75, "", "75"},
        {13, 0, -3, "", "-3"},
        {2, 0, 0, "3:1.0,2.0,3.0", "3:1.0,2.0,3.0"},
        {15, 0, 0, "text", "text"},
        {9, 1.0f, 0, "x", ""},
    };
    int n_index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n_value_type);
        // Leaves one row per case, since the query below has no condition.
        Sql("DELETE FROM MeasData;");
        // The counter gives each record a GUID of its own; the measurement index stays 0
        // throughout.
        UUnivMeasData data = FloatRecord(kMeasItem, "Loc=Left", 0, 0.0f, Uid(++n_index));
        data.m_vecData[0].m_nValueType = c.n_value_type;
        // Sets just the member that the type is meant to use. Type 9 gets a float so that its
        // empty result can't come from a missing value.
        if (c.n_value_type == 0 || c.n_value_type == 9)
            data.m_vecData[0].m_value.fValue = c.f_value;
        else
            data.m_vecData[0].m_value.nValue = c.n_value;
        data.m_vecData[0].m_strText = c.sz_text;
        ASSERT_EQ(Save(data), 0);
        EXPECT_EQ(Sql("SELECT Value, ValueType FROM MeasData;"),
                  std::string(c.sz_stored) + "|" + std::to_string(c.n_value_type) + "\n");
    }
}

// The text "undefined" stands for no qualifier, and GetGuidList takes it as matching any
// qualifier. A save that used it to delete the old row at index 0 could therefore take both the
// left and the right value with it.
TEST_F(MeasDBServiceTest, ARecordWithoutAQualifierDeletesNothingElse)
{
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 0, 1.0f, Uid(1))), 0);
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Right", 0, 2.0f, Uid(2))), 0);
    ScopedAssertRecorder asserts;
    // The record is refused with a report, yet the call returns its index 0, so this result
    // doesn't prove that a row was written.
    EXPECT_EQ(Save(FloatRecord(kMeasItem, "undefined", 0, 3.0f, Uid(3))), 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(Rows(), "6001|Loc=Left|0|1.0000000\n6001|Loc=Right|0|2.0000000\n");
}

// Shows how the reads differ in three respects: whether they clear the caller's list, whether they
// include the value kept at index -2, and what a missing filter means.
TEST_F(MeasDBServiceTest, ListsSkipFinalValuesAndKeepInsertionOrder)
{
    // Saved in the index order 2, 0, -2, 1, so a list sorted by index would differ from one in
    // insertion order.
    ASSERT_EQ(Save(FloatRecord(kCalcItem, "Loc=Left", 2, 3.0f, Uid(3))), 2);
    ASSERT_EQ(Save(FloatRecord(kCalcItem, "Loc=Left", 0, 1.0f, Uid(1))), 0);
    ASSERT_EQ(Save(FloatRecord(kCalcItem, "Loc=Left", -2, 9.0f, Uid(9))), -2);
    ASSERT_EQ(Save(FloatRecord(kCalcItem, "Loc=Right", 1, 2.0f, Uid(2))), 1);
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 0, 5.0f, Uid(5))), 0);

    const UMeasQualifier left("Loc=Left");
    const UMeasQualifier none("Fetus=A");
    struct Case
    {
        const char* sz_name;
        const UMeasQualifier* p_qualifier;
        std::vector<int> expected;
    };
    const Case cases[] = {{"left", &left, {2, 0}}, {"any", nullptr, {2, 0, 1}}, {"other", &none, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sz_name);
        std::vector<UMeasDBData> rows(1); // appended to
        // The return value tells whether rows were added, not whether the list is non-empty: it is
        // false for "other" although the list already holds a row.
        EXPECT_EQ(Service().GetDataList(rows, kCalcItem, c.p_qualifier), !c.expected.empty());
        // Drops the row that was there before the call, which leaves just what the call appended.
        rows.erase(rows.begin());
        EXPECT_EQ(Indices(rows), c.expected);
    }

    // Unlike GetDataList, this read replaces the list: the three rows put in here must be gone.
    // Its last argument is the lowest index wanted, so -2 lets in the latest-value row and 1 keeps
    // just indices 2 and 1.
    std::vector<UMeasDBData> rows(3);
    EXPECT_TRUE(Service().GetAllDataListById(kCalcItem, rows, -2));
    EXPECT_EQ(Indices(rows), (std::vector<int>{2, 0, -2, 1}));
    EXPECT_TRUE(Service().GetAllDataListById(kCalcItem, rows, 1));
    EXPECT_EQ(Indices(rows), (std::vector<int>{2, 1}));
    EXPECT_FALSE(Service().GetAllDataListById(kMeasItem2, rows, 0));
    EXPECT_TRUE(rows.empty());

    // Also replaced, not appended to. The result is 2, 0 and 1 of the calculated item, then 0 of
    // the measured one; the row at -2 is left out.
    rows.resize(2);
    EXPECT_TRUE(Service().GetAllDataList(rows));
    EXPECT_EQ(Indices(rows), (std::vector<int>{2, 0, 1, 0}));

    rows.clear();
    // GUID 9 belongs to the row at index -2, which this lookup doesn't return even though the row
    // exists.
    EXPECT_TRUE(Service().GetDataByGuid(rows, Uid(9)) == false);
    EXPECT_TRUE(Service().GetDataByGuid(rows, Uid(2)));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].GetQualifier(), "Loc=Right");
    EXPECT_EQ(rows[0].GetGUID(), Uid(2));
    EXPECT_EQ(rows[0].GetValueStr(), "2.0000000");
    EXPECT_EQ(rows[0].GetUnit(), 3001);
    EXPECT_EQ(rows[0].GetValidFlag(), 2);
    EXPECT_EQ(rows[0].GetScanMode(), 1);
    EXPECT_EQ(rows[0].GetEdited(), 0);
    EXPECT_EQ(rows[0].GetValueType(), 0);
    // A row found by its GUID comes without sub GUIDs, whereas GetDataByIndex enters the row's own
    // GUID there.
    EXPECT_TRUE(rows[0].GetSubGUID().empty());

    // Distinct ids and controllers in the session's order.
    std::vector<int> ids{77};
    EXPECT_TRUE(Service().GetDataIdList(ids, nullptr));
    // The order of the ids isn't part of the contract, so they are sorted before the comparison.
    // The 77 put in beforehand must have been cleared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{6001, 7001}));
    EXPECT_TRUE(Service().GetDataIdList(ids, "Loc=Right"));
    EXPECT_EQ(ids, (std::vector<int>{7001}));
    EXPECT_FALSE(Service().GetDataIdList(ids, "Fetus=A"));
    EXPECT_TRUE(ids.empty());

    std::vector<UGUID> uids{Uid(0x77)};
    // Index -100 means any index, here including -2, so GUID 9 is in the list although the row
    // lists leave its row out.
    EXPECT_TRUE(Service().GetGuidList(kCalcItem, "Loc=Left", -100, uids));
    ASSERT_EQ(uids.size(), 4U);
    EXPECT_EQ(uids[0], Uid(0x77)); // appended to
    // Sorting starts after the first element, so the entry from before the call keeps its place
    // and shows that the list was appended to.
    std::sort(uids.begin() + 1, uids.end());
    EXPECT_EQ(uids, (std::vector<UGUID>{Uid(0x77), Uid(1), Uid(3), Uid(9)}));
    uids.clear();
    // "undefined" removes the qualifier condition but not the index: index 1 exists just for the
    // right side, which gives GUID 2.
    EXPECT_TRUE(Service().GetGuidList(kCalcItem, "undefined", 1, uids));
    EXPECT_EQ(uids, std::vector<UGUID>{Uid(2)});
    uids.clear();
    EXPECT_FALSE(Service().GetGuidList(kCalcItem, "Loc=Left", 5, uids));
}

TEST_F(MeasDBServiceTest, ControllerListsAreDistinctInTheOrderOfTheirFirstRow)
{
    // As SELECT DISTINCT: a repeated text once, NULL and an empty text apart
    // (both read as the zero GUID).
    Sql("INSERT INTO MeasData(ItemId,Qualifier,MeasSequence,Value,ValueType,Unit,Valid,Edit,ScanMode,ControlUID) "
        "VALUES(6002,'Loc=Left',0,'1',0,0,2,0,1,'" + UidText(7) + "'),(6002,'Loc=Left',1,'1',0,0,2,0,1,'" +
        UidText(5) + "'),(6002,'Loc=Left',2,'1',0,0,2,0,1,'" + UidText(7) + "'),(6002,'Loc=Left',3,'1',0,0,2,0,1,NULL),"
        "(6002,'Loc=Left',4,'1',0,0,2,0,1,''),(6002,'Loc=Left',5,'1',0,0,2,0,1,''),"
        "(6002,'Loc=Right',0,'1',0,0,2,0,1,'" + UidText(9) + "');");
    struct Case
    {
        const char* sz_qualifier;
        int n_index;
        std::vector<UGUID> vec_expected;
    };
    // Traced for the left side: 7, 5, a second 7 that is dropped, NULL, an empty text, and a
    // second empty text that is dropped. That leaves four entries, two of them zero. With index 2
    // the answer is 7 although that GUID first appears at index 0, because the index filter
    // applies before repeats are removed.
    const Case a_cases[] = {
        {"Loc=Left", -100, {Uid(7), Uid(5), UGUID(0), UGUID(0)}},
        {"Loc=Left", 2, {Uid(7)}},
        {"undefined", -100, {Uid(7), Uid(5), UGUID(0), UGUID(0), Uid(9)}},
        {"Loc=Right", 1, {}},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(std::string(c.sz_qualifier) + " " + std::to_string(c.n_index));
        std::vector<UGUID> vec_uids;
        EXPECT_EQ(Service().GetGuidList(kMeasItem2, c.sz_qualifier, c.n_index, vec_uids), !c.vec_expected.empty());
        EXPECT_EQ(vec_uids, c.vec_expected);
    }
}

TEST_F(MeasDBServiceTest, ASaveRewritesTheTypeRowOnlyWhenItDiffers)
{
    // Writes of the type rows are counted by a trigger of the test's own.
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "", 0, 1.0f, Uid(1))), 0);
    // The trigger fires on updates, not on inserts, so it tells a rewritten type row from one left
    // alone even when the content ends up equal.
    Sql("CREATE TABLE TypeWrites(n); "
        "CREATE TRIGGER TypeWritten AFTER UPDATE ON MeasTypeDef BEGIN INSERT INTO TypeWrites VALUES(1); END;");
    // The added typeof column separates a text from a blob with the same bytes, which would
    // otherwise print alike.
    const std::string str_fresh = "6001|0|0|0|-1|ABD.Liver.Len|0|text\n";
    struct Case
    {
        const char* sz_change;
        std::string str_rows;
        int n_writes;
    };
    // Each change is applied to a correct row, and the save must bring it back. A display state of
    // 2 becomes 0 with one write, while a state of 1 is kept and needs none. A name differing only
    // in letter case counts as different.
    const Case a_cases[] = {
        {"", str_fresh, 0},
        // The display state is the stored row's: 1 stays, anything else is 0.
        {"UPDATE MeasTypeDef SET IsRptDisPlay=1;", "6001|0|0|0|-1|ABD.Liver.Len|1|text\n", 0},
        {"UPDATE MeasTypeDef SET IsRptDisPlay=2;", str_fresh, 1},
        {"UPDATE MeasTypeDef SET IsRptDisPlay='0';", str_fresh, 0},
        {"UPDATE MeasTypeDef SET IsRptDisPlay='x';", str_fresh, 1},
        {"UPDATE MeasTypeDef SET Region='x';", str_fresh, 1},
        {"UPDATE MeasTypeDef SET Region=NULL;", str_fresh, 1},
        {"UPDATE MeasTypeDef SET IsCustom=1;", str_fresh, 1},
        {"UPDATE MeasTypeDef SET IsCalcItem=1;", str_fresh, 1},
        {"UPDATE MeasTypeDef SET CalcMethod=3;", str_fresh, 1},
        {"UPDATE MeasTypeDef SET UniqueName='ABD.Liver.len';", str_fresh, 1},
        {"UPDATE MeasTypeDef SET UniqueName=CAST('ABD.Liver.Len' AS BLOB);", str_fresh, 1},
        // A store copied in from elsewhere may hold the row twice: the first
        // one is refreshed, the other is left as it is.
        {"INSERT INTO MeasTypeDef VALUES(6001,5,0,0,-1,'Second',1);",
         str_fresh + "6001|5|0|0|-1|Second|1|text\n", 0},
        {"UPDATE MeasTypeDef SET IsRptDisPlay=1; INSERT INTO MeasTypeDef VALUES(6001,5,0,0,-1,'Second',0);",
         "6001|0|0|0|-1|ABD.Liver.Len|1|text\n6001|5|0|0|-1|Second|0|text\n", 0},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(c.sz_change);
        // The order matters: the changes themselves are updates and fire the trigger, so
        // TypeWrites is emptied last. Otherwise the count would include the test's own writes.
        Sql("DELETE FROM MeasTypeDef; INSERT INTO MeasTypeDef VALUES(6001,0,0,0,-1,'ABD.Liver.Len',0);" +
            std::string(c.sz_change) + "DELETE FROM TypeWrites;");
        ASSERT_EQ(Save(FloatRecord(kMeasItem, "", 0, 2.0f, Uid(2))), 0);
        // Sorted by rowid, so that with a doubled row the first one, which the save refreshes, is
        // printed first.
        EXPECT_EQ(Sql("SELECT *,typeof(UniqueName) FROM MeasTypeDef ORDER BY rowid;"), c.str_rows);
        EXPECT_EQ(Sql("SELECT count(*) FROM TypeWrites;"), std::to_string(c.n_writes) + "\n");
    }
    // Without a row the save inserts one.
    Sql("DELETE FROM MeasTypeDef;");
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "", 0, 3.0f, Uid(3))), 0);
    EXPECT_EQ(Sql("SELECT *,typeof(UniqueName) FROM MeasTypeDef;"), str_fresh);
}

TEST_F(MeasDBServiceTest, HasDataAndGetDataByIndex)
{
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 1, 4.0f, Uid(4))), 1);
    ASSERT_EQ(Save(FloatRecord(kManyItem, "", 150, 6.0f, Uid(6))), 150);
    const UMeasQualifier left("Loc=Left");
    const UMeasQualifier right("Loc=Right");
    const UMeasQualifier empty("");

    EXPECT_TRUE(Service().HasData(kMeasItem, nullptr));
    EXPECT_TRUE(Service().HasData(kMeasItem, &left));
    EXPECT_FALSE(Service().HasData(kMeasItem, &right));
    EXPECT_TRUE(Service().HasData(kMeasItem, &left, 1));
    // -100 accepts any index, the same as leaving the argument out.
    EXPECT_TRUE(Service().HasData(kMeasItem, &left, -100));
    EXPECT_FALSE(Service().HasData(kMeasItem, &left, 0));
    EXPECT_FALSE(Service().HasData(kMeasItem2, nullptr));
    {
        ScopedAssertRecorder asserts;
        // An index without a qualifier is reported, but the question is still answered, here with
        // true. GetDataByIndex reports the same argument and then finds nothing.
        EXPECT_TRUE(Service().HasData(kMeasItem, nullptr, 1));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_qualifier"});
    }

    struct Case
    {
        int n_item;
        const UMeasQualifier* p_qualifier;
        int n_index;
        bool b_found;
        std::vector<std::string> asserts;
    };
    // Has to match the condition as written in the service letter for letter; rewording that
    // assertion or renaming a variable in it makes these cases fail.
    const std::string str_bound = "PER_VALUE_INDEX_BEGIN <= n_index && n_index < n_max_save_times";
    // The upper bound belongs to the item: index 6 is already refused for kMeasItem, while
    // kManyItem still accepts 150 and refuses 200. An index out of bounds is reported, whereas a
    // qualifier without rows is a plain miss.
    const Case cases[] = {
        {kMeasItem, &left, 1, true, {}},
        {kMeasItem, &right, 1, false, {}},
        {kMeasItem, &left, 6, false, {str_bound}},
        {kMeasItem, &left, -1, false, {str_bound}},
        {kManyItem, &empty, 150, true, {}},
        {kManyItem, &empty, 200, false, {str_bound}},
        {kMeasItem, nullptr, 1, false, {"p_qualifier"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n_index);
        UMeasDBData row;
        ScopedAssertRecorder asserts;
        EXPECT_EQ(Service().GetDataByIndex(row, c.n_item, c.p_qualifier, c.n_index), c.b_found);
        EXPECT_EQ(asserts.Reported(), c.asserts);
        if (c.b_found)
        {
            EXPECT_EQ(row.GetIndex(), c.n_index);
            // A value read by index names itself as its single source, so code that collects
            // sources can treat it like a combined value.
            ASSERT_EQ(row.GetSubGUID().size(), 1U);
            EXPECT_EQ(row.GetSubGUID()[0], row.GetGUID());
        }
        else
        {
            // On a miss the record keeps its initial state, which an item id of -1 makes
            // recognisable.
            EXPECT_EQ(row.GetItemId(), -1);
            EXPECT_TRUE(row.GetSubGUID().empty());
        }
    }
}

TEST_F(MeasDBServiceTest, GetDataByRegionGivesTheFirstRowOfEachItemOnce)
{
    // Index 1 is saved before index 0, so the first row in the store and the row with the lowest
    // index are different ones. The result must be index 1.
    ASSERT_EQ(Save(FloatRecord(kDepthItem, "Loc=Left", 1, 2.0f, Uid(2))), 1);
    ASSERT_EQ(Save(FloatRecord(kDepthItem, "Loc=Left", 0, 1.0f, Uid(1))), 0);
    ASSERT_EQ(Save(FloatRecord(kManyItem, "Loc=Right", 0, 3.0f, Uid(3))), 0);
    ASSERT_EQ(Save(FloatRecord(kSumItem, "Loc=Left", 0, 4.0f, Uid(4))), 0);
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 0, 5.0f, Uid(5))), 0);
    // A store from elsewhere may hold an item's type row twice.
    Sql("INSERT INTO MeasTypeDef SELECT * FROM MeasTypeDef WHERE ItemId=6103;");

    std::vector<UMeasDBData> rows;
    // The region comes from the items' type rows and the qualifier from the value rows. Of the
    // items in region 9, kManyItem has just a right-side value and is missing here; kMeasItem has
    // a left one but isn't in the region.
    EXPECT_TRUE(Service().GetDataByRegion(rows, 9, "Loc=Left"));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].GetItemId(), kDepthItem);
    EXPECT_EQ(rows[0].GetIndex(), 1);
    EXPECT_EQ(rows[1].GetItemId(), kSumItem);
    // Not cleared first.
    EXPECT_TRUE(Service().GetDataByRegion(rows, 9, "Loc=Right"));
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2].GetItemId(), kManyItem);
    std::vector<UMeasDBData> none;
    EXPECT_FALSE(Service().GetDataByRegion(none, 9, "Fetus=A"));
    EXPECT_FALSE(Service().GetDataByRegion(none, 4, "Loc=Left"));
}

TEST_F(MeasDBServiceTest, DeletingAMeasuredValueDeletesTheCalculationsBuiltFromIt)
{
    // M1 and M2 feed the calculation C; M3 feeds nothing.
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 0, 1.0f, Uid(0xA1))), 0);
    ASSERT_EQ(Save(FloatRecord(kMeasItem2, "Loc=Left", 0, 2.0f, Uid(0xA2))), 0);
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 1, 3.0f, Uid(0xA3))), 1);
    UUnivMeasData calc = FloatRecord(kCalcItem, "Loc=Left", 0, 0.5f, Uid(0xC1));
    calc.m_vecSubUID = {Uid(0xA1), Uid(0xA2)};
    ASSERT_EQ(Save(calc), 0);
    ASSERT_EQ(Sql("SELECT count(*) FROM ControllerRelative;"), "2\n");

    const UMeasQualifier left("Loc=Left");
    // Deleting 0xA1 follows its relation to 0xC1 and takes that calculation along. The relation
    // from 0xA2 to 0xC1 goes too, but the value of 0xA2 itself stays: the cascade runs from source
    // to result, not back.
    EXPECT_TRUE(Service().DeleteData(kMeasItem, &left, 0));
    EXPECT_EQ(Rows(), "6002|Loc=Left|0|2.0000000\n6001|Loc=Left|1|3.0000000\n");
    // The calculation's relations went with its values.
    EXPECT_EQ(Sql("SELECT count(*) FROM ControllerRelative;"), "0\n");

    // Deleting a calculation removes only the relations that feed it.
    ASSERT_EQ(Save(calc), 0);
    EXPECT_TRUE(Service().DeleteData(Uid(0xC1)));
    EXPECT_EQ(Rows(), "6002|Loc=Left|0|2.0000000\n6001|Loc=Left|1|3.0000000\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM ControllerRelative;"), "0\n");
    // The row is already gone, so a second delete by the same GUID answers false.
    EXPECT_FALSE(Service().DeleteData(Uid(0xC1)));

    // A value without relations: the cascade answers false, the rows still go.
    EXPECT_TRUE(Service().DeleteData(kMeasItem, &left));
    EXPECT_EQ(Rows(), "6002|Loc=Left|0|2.0000000\n");
    // A null qualifier widens the delete to any qualifier. Combined with an index, as further
    // down, it is refused with a report.
    EXPECT_TRUE(Service().DeleteData(kMeasItem2, nullptr));
    EXPECT_EQ(Rows(), "");
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(Service().DeleteData(kMeasItem2, nullptr, 0));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_qualifier"});
}

TEST_F(MeasDBServiceTest, ASimpsonInterimResultKeepsItsRelationsWhenDeleted)
{
    // The interim result and the calculation share the source 0xA1, so a delete that went by
    // source instead of by result would remove both relations.
    UUnivMeasData interim = FloatRecord(kSimpsonInterim, "", 0, 1.0f, Uid(0xB1));
    interim.m_vecSubUID = {Uid(0xA1)};
    ASSERT_EQ(Save(interim), 0);
    UUnivMeasData calc = FloatRecord(kCalcItem, "", 0, 1.0f, Uid(0xC1));
    calc.m_vecSubUID = {Uid(0xA1)};
    ASSERT_EQ(Save(calc), 0);
    const std::string str_relations = Sql("SELECT * FROM ControllerRelative ORDER BY rowid;");
    ASSERT_EQ(str_relations, UidText(0xA1) + "|" + UidText(0xB1) + "\n" + UidText(0xA1) + "|" + UidText(0xC1) + "\n");
    // Saving it again deletes its old row but not the relations.
    ASSERT_EQ(Save(interim), 0);
    EXPECT_EQ(Sql("SELECT * FROM ControllerRelative ORDER BY rowid;"), str_relations);
    EXPECT_TRUE(Service().DeleteData(kSimpsonInterim, nullptr));
    EXPECT_EQ(Sql("SELECT * FROM ControllerRelative ORDER BY rowid;"), str_relations);
    // The calculation survives as well: it shares a source with the interim result but isn't built
    // from it.
    EXPECT_EQ(Rows(), "7001||0|1.0000000\n");
    // The calculated item's delete removes the relations feeding it.
    EXPECT_TRUE(Service().DeleteData(kCalcItem, nullptr));
    EXPECT_EQ(Sql("SELECT * FROM ControllerRelative ORDER BY rowid;"), UidText(0xA1) + "|" + UidText(0xB1) + "\n");
}

TEST_F(MeasDBServiceTest, RelationsOnlyJoinMeasurementsToCalculations)
{
    // C1 is fed by M1 and M2; relating C1 to C2 relates M1 and M2 instead.
    ASSERT_TRUE(Service().SaveControllerRelative(Uid(0xA1), Uid(0xC1)));
    ASSERT_TRUE(Service().SaveControllerRelative(Uid(0xA2), Uid(0xC1)));
    // 0xC1 is itself a result, so it isn't stored as a source. Its own sources 0xA1 and 0xA2 are
    // entered for 0xC2 instead, which keeps the table one level deep and lets a lookup in either
    // direction do without a walk.
    ASSERT_TRUE(Service().SaveControllerRelative(Uid(0xC1), Uid(0xC2)));
    ASSERT_TRUE(Service().SaveControllerRelative(Uid(0xA1), Uid(0xC1))); // no second row
    EXPECT_EQ(Sql("SELECT * FROM ControllerRelative ORDER BY rowid;"),
              UidText(0xA1) + "|" + UidText(0xC1) + "\n" + UidText(0xA2) + "|" + UidText(0xC1) + "\n" + UidText(0xA1) +
                  "|" + UidText(0xC2) + "\n" + UidText(0xA2) + "|" + UidText(0xC2) + "\n");
    std::vector<UGUID> uids;
    EXPECT_TRUE(Service().GetCalcGuidList(Uid(0xA1), uids));
    EXPECT_EQ(uids, (std::vector<UGUID>{Uid(0xC1), Uid(0xC2)}));
    EXPECT_TRUE(Service().GetMeasGuidList(Uid(0xC2), uids));
    EXPECT_EQ(uids, (std::vector<UGUID>{Uid(0xA1), Uid(0xA2)}));
    // 0xA1 has no sources. The list still held two GUIDs from the call before, so finding it empty
    // shows that it is cleared even when the answer is false.
    EXPECT_FALSE(Service().GetMeasGuidList(Uid(0xA1), uids));
    EXPECT_TRUE(uids.empty());

    // A damaged store whose relations run in a circle ends the walk.
    Sql("DELETE FROM ControllerRelative; INSERT INTO ControllerRelative VALUES ('" + UidText(0xE1) + "','" +
        UidText(0xE2) + "'), ('" + UidText(0xE2) + "','" + UidText(0xE1) + "');");
    // Looking for the sources of 0xE1 leads to 0xE2 and back to 0xE1 without reaching a
    // measurement. The walk has to notice the repeat; it then gives up and adds no relation for
    // 0xC3.
    EXPECT_FALSE(Service().SaveControllerRelative(Uid(0xE1), Uid(0xC3)));
    EXPECT_EQ(Sql("SELECT count(*) FROM ControllerRelative;"), "2\n");
}

TEST_F(MeasDBServiceTest, AStoreThatCannotBeOpenedFailsEveryOperation)
{
    // A plain file stands where the store's folder should be.
    const std::string str_file = m_folder.File("plain");
    std::ofstream(str_file) << "x";
    const std::string str_below = str_file + "/exam.db";
    // The cast gives both list elements the same type; with a bare nullptr the type of the list
    // couldn't be deduced.
    for (const char* sz_path : {static_cast<const char*>(nullptr), str_below.c_str()})
    {
        SCOPED_TRACE(sz_path == nullptr ? "null" : sz_path);
        // Declared before the service, so it already records when the constructor fails to open
        // the store, and it outlives the service at the end of the loop body.
        ScopedAssertRecorder asserts; // the failed open and the missing tables are reported
        UMeasDBService broken(sz_path);
        UUnivMeasData data = FloatRecord(kMeasItem, "Loc=Left", 0, 1.0f, Uid(1));
        // Even without tables the result is the record's index, so callers can't use it to find
        // out whether the store is usable.
        EXPECT_EQ(broken.SaveData(&data), 0);
        std::vector<UMeasDBData> rows;
        EXPECT_FALSE(broken.GetDataList(rows, kMeasItem, nullptr));
        EXPECT_FALSE(broken.GetAllDataList(rows));
        EXPECT_FALSE(broken.HasData(kMeasItem, nullptr));
        EXPECT_FALSE(broken.HasDataInDB());
        EXPECT_FALSE(broken.DeleteData(Uid(1)));
        EXPECT_FALSE(broken.SaveControllerRelative(Uid(1), Uid(2)));
        EXPECT_FALSE(broken.StartTransaction());
        EXPECT_FALSE(broken.SaveToFile(m_folder.File("out.db").c_str()));
        std::map<UGUID, int> moved;
        // With nothing to delete or move, this call answers true and leaves the map empty, unlike
        // the other deletes here.
        EXPECT_TRUE(broken.DeleteAndUpdateAssignedData(kMeasItem, "Loc=Left", Uid(1), moved));
        EXPECT_TRUE(moved.empty());
        // There is no result to check; the point is that the call returns on a service without a
        // store.
        broken.ClearAllData();
    }
}

TEST_F(MeasDBServiceTest, DamagedRowsReadWithoutHarm)
{
    Sql("INSERT INTO MeasData VALUES (6001,'Loc=Left',0,'x',NULL,'abc',NULL,NULL,NULL,'not a guid');"
        "INSERT INTO MeasData VALUES (6001,'Loc=Left',1,NULL,0,3001,2,0,1,'" +
        UidText(2) + "');");
    const UMeasQualifier left("Loc=Left");
    std::vector<UMeasDBData> rows;
    ScopedAssertRecorder asserts; // the malformed controller text is reported
    EXPECT_TRUE(Service().GetDataList(rows, kMeasItem, &left));
    ASSERT_EQ(rows.size(), 2U);
    // The row is kept with what can be read: the value text stays "x" but counts as 0 when taken
    // as a float, and the unit "abc" reads as 0.
    EXPECT_EQ(rows[0].GetValueStr(), "x");
    EXPECT_EQ(rows[0].GetUnit(), 0);
    EXPECT_FLOAT_EQ(rows[0].GetFloatValue(), 0.0f);
    EXPECT_EQ(rows[1].GetGUID(), Uid(2));
    // The delete goes by item and qualifier, so the malformed GUID doesn't keep the row from being
    // removed.
    EXPECT_TRUE(Service().DeleteData(kMeasItem, &left));
    EXPECT_EQ(Rows(), "");
}

TEST_F(MeasDBServiceTest, WhichRowsMakeTheFinalValue)
{
    // Three values of each item at indices 0, 1, 2, and a latest-value row
    // at -2 for the calculated items that keep one.
    const float values[] = {4.0f, 6.0f, 5.0f};
    // Counted up before each use, so the first item in the loop, kMeasItem, gets 0x101 to 0x103.
    // The average check at the end relies on this, so that item has to stay first.
    unsigned n_uid = 0x100;
    for (int n_item : {kMeasItem, kCalcItem, kSimpsonFake, kCustomCalc, kSumItem})
    {
        for (int n_index = 0; n_index < 3; ++n_index)
            ASSERT_EQ(Save(FloatRecord(n_item, "Loc=Left", n_index, values[n_index], Uid(++n_uid))), n_index);
    }
    // Both latest-value rows differ from the three ordinary values. The calculated item answers
    // its latest with 9, while the Simpson fake item ignores its 8 and gives the first value;
    // kSumItem gets no such row and so has no latest.
    ASSERT_EQ(Save(FloatRecord(kCalcItem, "Loc=Left", -2, 9.0f, Uid(0x9))), -2);
    ASSERT_EQ(Save(FloatRecord(kSimpsonFake, "Loc=Left", -2, 8.0f, Uid(0x8))), -2);

    const UMeasQualifier left("Loc=Left");
    struct Case
    {
        const char* sz_name;
        int n_item;
        UMeasMeanMethod e_method;
        bool b_found;
        std::string str_value;
        int n_index;
    };
    const Case cases[] = {
        {"measured latest", kMeasItem, MEAN_USE_LATEST, true, "5.0000000", 2},
        {"measured average", kMeasItem, MEAN_USE_AVERAGE, true, "5.0000000", -1},
        {"measured largest", kMeasItem, MEAN_USE_MAX, true, "6.0000000", 1},
        {"measured smallest", kMeasItem, MEAN_USE_MIN, true, "4.0000000", 0},
        {"calculated latest is its own row", kCalcItem, MEAN_USE_LATEST, true, "9.0000000", -2},
        {"calculated largest is combined", kCalcItem, MEAN_USE_MAX, true, "6.0000000", 1},
        {"Simpson fake latest is the first value", kSimpsonFake, MEAN_USE_LATEST, true, "4.0000000", 0},
        {"calculation method 0 takes the first value", kCustomCalc, MEAN_USE_MAX, true, "4.0000000", 0},
        {"calculation method 2 combines", kSumItem, MEAN_USE_MIN, true, "4.0000000", 0},
        {"calculated latest without its row", kSumItem, MEAN_USE_LATEST, false, "", -100},
        {"no values", kMeasItem2, MEAN_USE_LATEST, false, "", -100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sz_name);
        UMeasDBData data;
        EXPECT_EQ(Service().GetDataByMethod(data, c.n_item, &left, c.e_method), c.b_found);
        EXPECT_EQ(data.GetValueStr(), c.str_value);
        EXPECT_EQ(data.GetIndex(), c.n_index);
        // An average has no row of its own and lists the rows it was made from, so it is left out
        // here and compared separately below.
        if (c.b_found && c.e_method != MEAN_USE_AVERAGE)
        {
            ASSERT_EQ(data.GetSubGUID().size(), 1U);
            EXPECT_EQ(data.GetSubGUID()[0], data.GetGUID());
        }
    }
    UMeasDBData average;
    ASSERT_TRUE(Service().GetDataByMethod(average, kMeasItem, &left, MEAN_USE_AVERAGE));
    EXPECT_EQ(average.GetSubGUID(), (std::vector<UGUID>{Uid(0x101), Uid(0x102), Uid(0x103)}));

    UMeasDBData data;
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(Service().GetDataByMethod(data, kMeasItem, nullptr, MEAN_USE_LATEST));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_qualifier"});
    EXPECT_EQ(data.GetItemId(), -1);
}
