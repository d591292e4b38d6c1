// Reading an earlier exam's store: the stored values of an item as records
// tagged with the exam, the items and qualifiers of the store, and the value
// the exam's report showed. A store of a newer release stays byte for byte.

#include "MeasDefFixture.h"
#include "MeasStoreFileSupport.h"
#include "ScopedAssertRecorder.h"
#include "UDateTime.h"
#include "UMeasHistTable.h"
#include "UMeasQualifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace store_test;

namespace
{
// Item 6001 three times under one qualifier (one value text is no number),
// once under another qualifier and once without one, plus a final value at
// index -2 that no list shows.
constexpr const char* kValueRows =
    "INSERT INTO MeasData VALUES (6001,'Loc=Left',0,'12.5',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000001');"
    "INSERT INTO MeasData VALUES (6001,'Loc=Left',1,'abc',2,3001,2,0,1,'A1111111-0000-0000-0000-000000000002');"
    "INSERT INTO MeasData VALUES (6001,'Loc=Right',0,'4',0,3002,2,0,1,'A1111111-0000-0000-0000-000000000004');"
    "INSERT INTO MeasData VALUES (6001,'Loc=Left',2,'-7.9',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000003');"
    "INSERT INTO MeasData VALUES (6001,'',0,'5',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000005');"
    "INSERT INTO MeasData VALUES (6001,'Loc=Left',-2,'99',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000006');"
    "INSERT INTO MeasData VALUES (6002,'Loc=Left',0,'1',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000007');"
    "INSERT INTO MeasData VALUES (7001,'',0,'2',0,13000,2,0,1,'A1111111-0000-0000-0000-000000000008');";

UDateTime ExamTime(int n_year, int n_month, int n_day, int n_hour, int n_minute, int n_second, int n_msecond)
{
    return UDateTime(UDate(n_year, n_month, n_day), UTime(n_hour, n_minute, n_second, n_msecond));
}

UMeasQualifier Qualifier(const char* sz_text)
{
    UMeasQualifier qualifier(sz_text);
    qualifier.ParseQualifierString();
    return qualifier;
}

class MeasHistTableTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("store/store-defs.sql");
        ASSERT_NE(Manager(), nullptr);
    }

    // Each call makes a file of its own, exam1.PID, exam2.PID and so on, so the cases of one test
    // never share rows. Version 10020 is the current one; ANewerStoreStaysByteIdentical passes
    // 10030 to get a store of a later release.
    std::string Store(const std::string& rows, int n_version = 10020)
    {
        const std::string file = m_folder.File("exam" + std::to_string(++m_nFiles) + ".PID");
        MakeStore(file, n_version, rows);
        return file;
    }

    int m_nFiles = 0;
};

// Runs both overloads of GetMeasData over the same store and compares them field by field: one
// appends records by value, the other hands out pointers. They agree in the numbers and differ in
// the text.
TEST_F(MeasHistTableTest, StoredValuesBecomeRecordsTaggedWithTheExam)
{
    struct Expected
    {
        double fValue;
        int nValue;
        const char* szText;
        int nSequence;
        int nUnit;
    };
    struct Case
    {
        const char* szName;
        // Null asks for the values under all qualifiers, while an empty string asks only for those
        // stored with an empty qualifier.
        const char* szQualifier;
        std::vector<Expected> records;
    };
    // The integer is the value cut toward zero, -7.9 giving -7, and a text that is no number gives
    // 0 in both fields but still yields a record. With a null qualifier the records come in the
    // order the rows were inserted, not grouped by qualifier.
    const Case cases[] = {
        {"one qualifier",
         "Loc=Left",
         {{12.5, 12, "12.5", 0, 3001}, {0.0, 0, "abc", 1, 3001}, {-7.9, -7, "-7.9", 2, 3001}}},
        {"other qualifier", "Loc=Right", {{4.0, 4, "4", 0, 3002}}},
        {"empty qualifier", "", {{5.0, 5, "5", 0, 3001}}},
        {"every qualifier",
         nullptr,
         {{12.5, 12, "12.5", 0, 3001},
          {0.0, 0, "abc", 1, 3001},
          {4.0, 4, "4", 0, 3002},
          {-7.9, -7, "-7.9", 2, 3001},
          {5.0, 5, "5", 0, 3001}}},
        {"no stored value", "Fetus=B", {}},
    };
    UMeasHistTable table(Store(kValueRows).c_str());
    const UDateTime exam = ExamTime(2000, 1, 1, 0, 0, 1, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Records are appended after what the caller's list holds.
        std::vector<UMeasItemData> vec_data(1);
        table.GetMeasData(6001, c.szQualifier, 3, exam, vec_data);
        std::vector<UMeasItemData*> vec_owned;
        table.GetMeasData(6001, c.szQualifier, 3, exam, vec_owned);
        // The caller owns the pointers. They go into unique_ptr before the first ASSERT on the
        // results, which returns from the test at once on failure and would otherwise leak them.
        std::vector<std::unique_ptr<UMeasItemData>> owned(vec_owned.begin(), vec_owned.end());
        ASSERT_EQ(vec_data.size(), c.records.size() + 1);
        ASSERT_EQ(owned.size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i)
        {
            const Expected& e = c.records[i];
            for (const UMeasItemData* p_record : {&vec_data[i + 1], owned[i].get()})
            {
                EXPECT_EQ(p_record->m_nFirst, -1);
                EXPECT_EQ(p_record->m_nExamNo, 3);
                EXPECT_EQ(p_record->m_nUnit, e.nUnit);
                EXPECT_DOUBLE_EQ(p_record->m_fValue, e.fValue);
                EXPECT_EQ(p_record->m_nSecond, 0);
                EXPECT_EQ(p_record->m_nSequence, e.nSequence);
                // 1 January 2000 is Julian day 2451545; times 86,400,000 ms that is
                // 211813488000000, and the exam's one second adds 1000.
                EXPECT_EQ(p_record->m_nTime, 211813488001000LL);
                EXPECT_EQ(p_record->m_nValue, e.nValue);
            }
            EXPECT_EQ(vec_data[i + 1].m_strValue, e.szText);
            // Only the by-value overload carries the stored text; records handed out as pointers
            // leave it empty.
            EXPECT_EQ(owned[i]->m_strValue, "");
        }
    }
}

// The day counts from midnight, not from noon as in astronomy, so midnight gives an exact multiple
// of 86,400,000. For 17 December 2026 that is 2461392 * 86,400,000 = 212664268800000, and
// 10:20:30.456 adds 37230456.
TEST(MeasItemDataTest, TheExamTimeIsItsJulianDayInMillisecondsPlusItsTimeOfDay)
{
    struct Case
    {
        UDateTime time;
        long long nExpected;
    };
    const Case cases[] = {
        {ExamTime(2000, 1, 1, 0, 0, 1, 0), 211813488001000LL},
        {ExamTime(2000, 1, 1, 0, 0, 0, 0), 211813488000000LL},
        {ExamTime(2026, 12, 17, 10, 20, 30, 456), 212664306030456LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UMeasItemData::ExamTime(c.time), c.nExpected);
}

TEST_F(MeasHistTableTest, ItemListsAndQualifiersAddToTheCallersSets)
{
    struct Case
    {
        const char* szQualifier;
        std::set<int> before;
        std::set<int> after;
    };
    // "undefined" acts like null and lists the items whatever their qualifier. "Loc=Left" leaves
    // out 7001, stored only with an empty qualifier, and "Loc=Up" matches nothing, so the caller's
    // set stays as it was.
    const Case cases[] = {
        {nullptr, {1}, {1, 6001, 6002, 7001}},
        {"undefined", {}, {6001, 6002, 7001}},
        {"Loc=Left", {6001, 9}, {9, 6001, 6002}},
        {"Loc=Up", {9}, {9}},
    };
    UMeasHistTable table(Store(kValueRows).c_str());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szQualifier != nullptr ? c.szQualifier : "null");
        std::set<std::int32_t> items(c.before.begin(), c.before.end());
        // The answer is the size of the whole set after the call, not the number of items added:
        // "Loc=Up" adds none and still returns 1 for the 9 already there.
        EXPECT_EQ(table.GetMeasItemList(c.szQualifier, items), static_cast<int>(c.after.size()));
        EXPECT_EQ(std::set<int>(items.begin(), items.end()), c.after);
    }
    // The empty qualifier counts as one of the item's qualifiers, and rows that share a qualifier
    // give a single entry.
    std::set<std::string> qualifiers{"kept"};
    table.GetQualifierById(6001, qualifiers);
    EXPECT_EQ(qualifiers, (std::set<std::string>{"", "Loc=Left", "Loc=Right", "kept"}));
    table.GetQualifierById(5100, qualifiers);
    EXPECT_EQ(qualifiers.size(), 4u);
}

TEST_F(MeasHistTableTest, HasDataTellsWhetherTheExamStoredAnything)
{
    struct Case
    {
        const char* szName;
        const char* szRows;
        bool bExpected;
    };
    // A stored method alone does not count as data, and neither does a store with its tables but
    // no rows. One row in any of the other four tables tried here is enough.
    const Case cases[] = {
        {"nothing", "", false},
        {"a value", "INSERT INTO MeasData (ItemId, Qualifier, MeasSequence) VALUES (6001,'',0);", true},
        {"an assignment", "INSERT INTO AssignData (ItemId, Value) VALUES ('B0000000-0000-0000-0000-000000000001','1');",
         true},
        {"an analysis text", "INSERT INTO MeasAnalysis VALUES ('8048','','t');", true},
        {"an ultrasound picture", "INSERT INTO RptTemplateData VALUES ('Liver',1,'a.bmp',0);", true},
        {"only a method", "INSERT INTO MeasMethodInfo VALUES (6001,'',2);", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasHistTable table(Store(c.szRows).c_str());
        EXPECT_EQ(table.HasData(), c.bExpected);
    }
}

// Constructing the table on a path without a file creates one, and the reads then answer as for a
// store without rows. The inner block destroys the table before the file is inspected through Cli.
TEST_F(MeasHistTableTest, AMissingFileBecomesAnEmptyCurrentStore)
{
    const std::string file = m_folder.File("missing.PID");
    {
        UMeasHistTable table(file.c_str());
        EXPECT_FALSE(table.HasData());
        std::vector<UMeasItemData> vec_data;
        table.GetMeasData(6001, nullptr, 1, UDateTime(), vec_data);
        EXPECT_TRUE(vec_data.empty());
        std::set<std::int32_t> items;
        EXPECT_EQ(table.GetMeasItemList(nullptr, items), 0);
    }
    EXPECT_EQ(Cli(file, "PRAGMA user_version;"), "10020\n");
    EXPECT_EQ(Cli(file, "SELECT COUNT(*) FROM FileDBVersion;"), "11\n");
}

// Version 10030 is later than the current 10020. The answers of the reads are not looked at; only
// the bytes count, compared after the table is gone so that a write on closing would show as well.
TEST_F(MeasHistTableTest, ANewerStoreStaysByteIdentical)
{
    const std::string file = Store(std::string(kValueRows) + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',2);",
                                   10030);
    const std::vector<unsigned char> before = ReadBytes(file);
    {
        UMeasHistTable table(file.c_str());
        table.HasData();
        std::vector<UMeasItemData> vec_data;
        table.GetMeasData(6001, "Loc=Left", 1, UDateTime(), vec_data);
        std::set<std::int32_t> items;
        table.GetMeasItemList(nullptr, items);
        const UMeasQualifier left = Qualifier("Loc=Left");
        table.GetMeasItemRptMethod(6001, &left);
    }
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(MeasHistTableTest, TheReportMethodOfAnItem)
{
    struct Case
    {
        const char* szName;
        int nItem;
        const char* szRows;
        int nExpected;
    };
    // Stored method codes 0, 1, 2 and 3 come back as -2, -1, -7 and -6, and the stored 7 as -8. A
    // default from the definition is not mapped this way: the 0 of item 6001 comes back as 0,
    // where a stored 0 gives -2. An item without a definition is answered like a stored latest
    // value.
    const Case cases[] = {
        {"stored latest", 6001, "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',0);", -2},
        {"stored average", 6001, "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',1);", -1},
        {"stored maximum", 6001, "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',2);", -7},
        {"stored minimum", 6001, "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',3);", -6},
        {"stored other method", 6001, "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',7);", -8},
        // Without a stored method of the qualifier the definition decides:
        // a measured item's own default method, unchanged.
        {"method of another qualifier", 6011, "INSERT INTO MeasMethodInfo VALUES (6011,'Loc=Right',1);", -7},
        {"measured item, default 0", 6001, "", 0},
        {"calculated item", 7001, "", -1},
        {"no definition", 5100, "", -2},
    };
    const UMeasQualifier left = Qualifier("Loc=Left");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasHistTable table(Store(c.szRows).c_str());
        EXPECT_EQ(table.GetMeasItemRptMethod(c.nItem, &left), c.nExpected);
    }
}

// The answer takes two steps: the method row of operation 3010 names a reference item, then that
// item's own method row says which value counts. Maximum and minimum of another item are answered
// with the sequence of the value found, its average with the fixed code -1. When the reference has
// no method, no values or no place in the report, the answer falls back to -2.
TEST_F(MeasHistTableTest, TheReportMethodOfAVesselVelocityFollowsItsReferenceItem)
{
    // Item 6020 is the velocity result of instance operation 3010, whose
    // default reference is the item itself with the latest value.
    const std::string str_ref_values =
        "INSERT INTO MeasData VALUES (6001,'Loc=Left',0,'4.0000000',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000001');"
        "INSERT INTO MeasData VALUES (6001,'Loc=Left',1,'2.0000000',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000002');"
        "INSERT INTO MeasData VALUES (6001,'Loc=Left',2,'5.0000000',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000003');";
    // The row belongs to the operation, not to item 6020, and its method column holds the id of
    // the reference item instead of a method code.
    const std::string str_ref = "INSERT INTO MeasMethodInfo VALUES (3010,'Loc=Left',6001);";
    // This row and the next differ only in the last column, which tells whether the report shows
    // the item.
    const std::string str_shown = "INSERT INTO MeasTypeDef VALUES (6001,0,0,0,-1,'ABD.Liver.Len',1);";
    const std::string str_hidden = "INSERT INTO MeasTypeDef VALUES (6001,0,0,0,-1,'ABD.Liver.Len',0);";
    struct Case
    {
        const char* szName;
        std::string rows;
        int nExpected;
        // Set only for the case whose sequence 7 lies outside 0 to 5; the 7 is still answered,
        // with one assertion reported.
        bool bBeyondSix = false;
    };
    // When the reference is item 6020 itself, its maximum is answered with the code -7 and not
    // with a sequence, though here too the item has to be shown in the report.
    const Case cases[] = {
        {"nothing stored: the default reference", "", -2},
        // Only six stored values can be a report's: another sequence is
        // reported, and answered as it is.
        {"reference's maximum beyond the sixth value",
         str_ref + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',2);" + str_shown +
             "INSERT INTO MeasData VALUES (6001,'Loc=Left',0,'4.0000000',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000001');"
             "INSERT INTO MeasData VALUES (6001,'Loc=Left',7,'9.0000000',0,3001,2,0,1,'A1111111-0000-0000-0000-000000000002');",
         7, true},
        {"reference's minimum: its sequence",
         str_ref + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',3);" + str_shown + str_ref_values, 1},
        {"reference's maximum: its sequence",
         str_ref + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',2);" + str_shown + str_ref_values, 2},
        {"reference's average", str_ref + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',1);" + str_shown, -1},
        // A stored reference counts only while the report shows it.
        {"reference's average, not in the report",
         str_ref + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',1);" + str_hidden, -2},
        {"reference not in the report",
         str_ref + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',3);" + str_hidden + str_ref_values, -2},
        {"reference without values",
         str_ref + "INSERT INTO MeasMethodInfo VALUES (6001,'Loc=Left',2);" + str_shown, -2},
        {"reference without a method", str_ref + str_shown + str_ref_values, -2},
        {"the item itself",
         "INSERT INTO MeasMethodInfo VALUES (3010,'Loc=Left',6020);"
         "INSERT INTO MeasMethodInfo VALUES (6020,'Loc=Left',2);"
         "INSERT INTO MeasTypeDef VALUES (6020,0,0,0,-1,'VAS.CCA.PS',1);",
         -7},
        {"the item itself, not in the report",
         "INSERT INTO MeasMethodInfo VALUES (3010,'Loc=Left',6020);"
         "INSERT INTO MeasMethodInfo VALUES (6020,'Loc=Left',2);"
         "INSERT INTO MeasTypeDef VALUES (6020,0,0,0,-1,'VAS.CCA.PS',0);",
         -2},
    };
    const UMeasQualifier left = Qualifier("Loc=Left");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasHistTable table(Store(c.rows).c_str());
        ScopedAssertRecorder asserts;
        EXPECT_EQ(table.GetMeasItemRptMethod(6020, &left), c.nExpected);
        const auto& reported = asserts.Reported();
        // Compares the text of the asserted condition, so rewording that condition in the code
        // means changing it here as well.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), "0 <= n_data_index && n_data_index < 6") == 1,
                  c.bBeyondSix);
    }
}
} // namespace
