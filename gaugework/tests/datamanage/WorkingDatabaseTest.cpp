// The working measurement database: its handler, saves with their index and
// recalculation rules, reads by method, the clear family, vascular ratio
// conditions, patient information and the forwarding to the store tables
// (read back from a saved store file with sqlite3).

#include "MeasDefFixture.h"
#include "SqliteFileTestSupport.h"
#include "UDBMeasManage.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataInfo.h"
#include "UOBCalculator.h"
#include "WorkingDbTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace working_test;

namespace
{
// Every test here runs with a recorder for reported asserts and a creator that hands each new
// database a recording handler. Both are scoped objects held by pointer, so their life is tied to
// SetUp and TearDown rather than to the fixture object.
class WorkingDatabaseTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pCreator = std::make_unique<ScopedCreator>(&MakeRecordingHandler);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the creator goes first, then the recorder, and the base fixture is
        // torn down last, after everything built on top of it is gone.
        m_pCreator.reset();
        m_pAsserts.reset();
        MeasDefFixture::TearDown();
    }

    // A database with the definition fixture and the working-item rows.
    std::unique_ptr<UDBMeasManage> WithDefinitions()
    {
        // The rows are added before Manager() is called, and the database is made last. Tests that
        // ask for default methods, categories or report display start from here; the others
        // construct UDBMeasManage directly and work without these rows.
        AddRows("store/working-items.sql");
        Manager();
        return std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
    }

    // Builds a record of its own and passes no list for affected items. The record is gone after
    // the call, so a test that needs its m_uid later has to call ValueRecord and SaveData itself.
    // Recalculation is off unless asked for.
    bool Save(UDBMeasManage& db, int32_t n_item, const std::string& str_q, int32_t n_index, float f_value,
              bool b_recalculate = false)
    {
        UUnivMeasData data = ValueRecord(n_item, str_q, n_index, f_value);
        return db.SaveData(&data, b_recalculate, nullptr);
    }

    // Dumps a table of the database through a saved store file.
    std::string Dump(UDBMeasManage& db, const std::string& str_sql)
    {
        // The counter is raised before use, so the first dump of a test is dump-1.db and a second
        // dump in the same test would get a file of its own.
        const std::string str_file = m_folder.File("dump-" + std::to_string(++m_nDumps) + ".db");
        // EXPECT is used because the ASSERT macros cannot be used in a function that returns a
        // value. After a failed save or query the test is marked as failed and the output is
        // returned all the same.
        EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(&db, str_file.c_str()));
        const CliResult r = RunSqliteCli(str_file, str_sql);
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<ScopedCreator> m_pCreator;
    // Starts at 0 for each test, because GoogleTest builds a new fixture object for every one.
    int m_nDumps = 0;
};
} // namespace

// Runs the same save and read under three creators: a null pointer, a function that yields no
// handler, and the recording one. Reports, handler calls and the number of destroyed handlers are
// then compared for each case.
TEST_F(WorkingDatabaseTest, TheHandlerComesFromTheCreatorAndLivesAsLongAsTheDatabase)
{
    struct Case
    {
        const char* szName;
        UDBMeasManage::CalculatorCreator creator;
        const char* szReport; // null: nothing reported
        bool bHandler;
    };
    const Case cases[] = {
        {"no creator", nullptr, "m_pCalculatorCreator", false},
        {"creator makes none", &MakeNoHandler, "m_pCalculator", false},
        {"recording handler", &MakeRecordingHandler, nullptr, true},
    };
    for (const Case& c : cases)
    {
        // The log outlives the databases, so it is replaced for each case; otherwise calls and
        // counts from the case before would be added to this one.
        Log() = HandlerLog();
        m_pAsserts->Clear();
        // The creator is a static member shared by all databases, so it has to be set before the
        // one below is made.
        UDBMeasManage::m_pCalculatorCreator = c.creator;
        {
            // The enclosing block ends the life of the database before the last check of the loop.
            // Only then can the number of destroyed handlers be expected to equal the number made;
            // inside the block it must still be 0.
            UDBMeasManage db{UMeasPatientInfoDataDef()};
            EXPECT_EQ(db.GetCalculator() != nullptr, c.bHandler) << c.szName;
            if (c.bHandler) {
                EXPECT_EQ(db.GetCalculator()->GetMeasDB(), &db) << c.szName;
            }
            EXPECT_EQ(CountOf(*m_pAsserts, "m_pCalculatorCreator"), c.creator == nullptr ? 1 : 0) << c.szName;
            // With no creator the longer text is expected once and this shorter one not at all, so
            // CountOf must not take m_pCalculatorCreator for a match of m_pCalculator.
            EXPECT_EQ(CountOf(*m_pAsserts, "m_pCalculator"), c.creator == &MakeNoHandler ? 1 : 0) << c.szName;
            // Without a handler the database still saves and reads; it only
            // computes no dependent item.
            EXPECT_FALSE(db.MeasDataChanged());
            // Recalculation is asked for on purpose: with a handler this gives exactly one logged
            // call, and without one the save must still succeed and the row must be readable.
            ASSERT_TRUE(Save(db, 6001, "Loc=Left", 0, 1.5F, true)) << c.szName;
            EXPECT_EQ(Rows(db, 6001), std::vector<std::string>{"Loc=Left:0=1.5000000"}) << c.szName;
            EXPECT_TRUE(db.MeasDataChanged());
            EXPECT_EQ(Log().calls.size(), c.bHandler ? 1U : 0U) << c.szName;
            EXPECT_EQ(Log().nDestroyed, 0);
        }
        EXPECT_EQ(Log().nDestroyed, Log().nMade) << c.szName;
    }
}

// Saves the value 2.0 at a chosen index, reads back where it landed and counts the reports. A
// report does not stop the save: SaveData returns true in every case.
TEST_F(WorkingDatabaseTest, ASaveKeepsTheChosenIndexExceptForTheSingleValueItem)
{
    struct Case
    {
        int32_t nItem;
        // Kind of the first data entry in the record. For item 113310 it decides whether the
        // chosen index survives: kind 0 at index 3 is stored as \":0=2.0000000\", kind 5 at index
        // 3 as \":3=2.0000000\".
        int32_t nFirstKind;
        int32_t nIndex;
        int32_t nStoredIndex;
        bool bReported;
    };
    // The reported items come in two groups, tried at their ends: 8048 and 8054 are reported while
    // 8047 and 8055 are not, and 9000 and 9013 are while 8999 and 9014 are not. A shifted limit
    // would make one of these rows fail.
    const Case cases[] = {
        {113310, 0, 3, 0, false},    // a measured value of this item always goes to index 0
        {113310, 5, 3, 3, false},    // a special text first: the index stays
        {113311, 0, 3, 3, false},
        {8048, 0, 1, 1, true},       // not expected here: reported, stored all the same
        {8054, 0, 1, 1, true},
        {9000, 0, 2, 2, true},
        {9013, 0, 2, 2, true},
        {8047, 0, 1, 1, false},
        {8055, 0, 1, 1, false},
        {8999, 0, 1, 1, false},
        {9014, 0, 1, 1, false},
    };
    for (const Case& c : cases)
    {
        UDBMeasManage db{UMeasPatientInfoDataDef()};
        // The recorder serves the whole test, so it is emptied for each case to make the count
        // below belong to one save.
        m_pAsserts->Clear();
        UUnivMeasData data = ValueRecord(c.nItem, "", c.nIndex, 2.0F, c.nFirstKind);
        ASSERT_TRUE(db.SaveData(&data, false, nullptr)) << c.nItem;
        EXPECT_EQ(Rows(db, c.nItem), std::vector<std::string>{":" + std::to_string(c.nStoredIndex) + "=2.0000000"})
            << c.nItem << " " << c.nFirstKind;
        EXPECT_EQ(CountOf(*m_pAsserts, "false"), c.bReported ? 1 : 0) << c.nItem;
        EXPECT_TRUE(db.MeasDataChanged());
    }
}

TEST_F(WorkingDatabaseTest, TheHandlerComputesDependentItemsOnlyWhenAskedOrForCompositeItems)
{
    auto p_db = WithDefinitions();
    // The list starts with a 1 so that appending can be told from replacing. The plain save leaves
    // {1}, and the recalculating one adds the computed item behind it.
    std::vector<int32_t> vec_affected{1};
    UUnivMeasData data = ValueRecord(6001, "Loc=Left", 2, 3.0F);
    ASSERT_TRUE(p_db->SaveData(&data, false, &vec_affected));
    EXPECT_TRUE(Log().calls.empty());
    EXPECT_EQ(vec_affected, std::vector<int32_t>{1});

    // The same record is saved a second time and only the flag differs, so the handler call can
    // come from nothing else. The logged text holds the item, the index 2 and whether a list was
    // passed.
    ASSERT_TRUE(p_db->SaveData(&data, true, &vec_affected));
    ASSERT_EQ(Log().calls, std::vector<std::string>{"Relative 6001 2 list"});
    // The handler must be working for the very database that was saved to, not merely for some
    // database.
    EXPECT_EQ(Log().backPointers, std::vector<UDBMeasManage*>{p_db.get()});
    EXPECT_EQ(vec_affected, (std::vector<int32_t>{1, RecordingHandler::s_nComputedId}));

    // The head-circumference composite is computed again with every save.
    Log().calls.clear();
    UUnivMeasData composite = ValueRecord(7102, "", 0, 150.0F);
    // The flag is false and the list is null, yet one call is expected. The handler therefore has
    // to cope with a missing list, which the log shows as nolist.
    ASSERT_TRUE(p_db->SaveData(&composite, false, nullptr));
    EXPECT_EQ(Log().calls, std::vector<std::string>{"Relative 7102 0 nolist"});
}

TEST_F(WorkingDatabaseTest, ReadsByMethodTakeTheIndexedResultOrNothing)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    // Each value is its index plus 10, so a row read back shows by its value alone which index it
    // came from.
    for (int32_t n = 0; n < 6; ++n)
        ASSERT_TRUE(Save(db, 6001, "Loc=Left", n, static_cast<float>(n + 10)));
    const UMeasQualifier left("Loc=Left");
    // Relies on the six result methods being consecutive numbers that start at 4. Method 4 gives
    // index 0 and value 10, method 6 gives index 2 and value 12, method 9 gives index 5 and value
    // 15.
    for (int32_t n_method = MEAN_USE_RESULT_0; n_method <= MEAN_USE_RESULT_5; ++n_method)
    {
        UMeasDBData row;
        ASSERT_TRUE(db.GetDataByMethod(row, 6001, &left, static_cast<UMeasMeanMethod>(n_method))) << n_method;
        EXPECT_EQ(row.GetIndex(), n_method - 4);
        EXPECT_FLOAT_EQ(row.GetFloatValue(), static_cast<float>(n_method - 4 + 10));
    }
    // The combining methods give the final value.
    UMeasDBData final_row;
    ASSERT_TRUE(db.GetDataByMethod(final_row, 6001, &left, MEAN_USE_MAX));
    EXPECT_FLOAT_EQ(final_row.GetFloatValue(), 15.0F);
    ASSERT_TRUE(db.GetDataByMethod(final_row, 6001, &left, MEAN_USE_MIN));
    EXPECT_FLOAT_EQ(final_row.GetFloatValue(), 10.0F);
    UMeasDBData untouched;
    // A marker in the row shows that a read that finds nothing leaves the caller's row as it was.
    // Callers must go by the return value, since the row may still hold older data.
    untouched.m_strValue = "kept";
    EXPECT_FALSE(db.GetDataByMethod(untouched, 6001, &left, MEAN_USE_NONE));
    EXPECT_EQ(untouched.m_strValue, "kept");
    UMeasDBData row;
    EXPECT_FALSE(db.GetDataByMethod(row, 6001, &left, static_cast<UMeasMeanMethod>(MEAN_USE_RESULT_0 + 6)))
        << "index 6 holds nothing";
}

TEST_F(WorkingDatabaseTest, ClearingAnItemRemovesTheNamedIndicesAndQualifiers)
{
    // Each case clears from the same starting rows. An index of -8 stands for every index, and the
    // empty qualifier in the first case takes the rows of both sides with it.
    struct Case
    {
        const char* szName;
        std::string strQualifier;
        int32_t nIndex;
        std::vector<std::string> vecLeft;
        bool bNoteKept; // the text of the left value at index 1
    };
    const std::vector<Case> cases = {
        {"every index, every qualifier", "", -8, {}, false},
        {"every index of one qualifier", "Loc=Left", -8, {"Loc=Right:0=3.0000000"}, false},
        {"one index of one qualifier", "Loc=Left", 1, {"Loc=Left:0=1.0000000", "Loc=Right:0=3.0000000"}, false},
        {"another index of one qualifier", "Loc=Left", 0, {"Loc=Left:1=2.0000000", "Loc=Right:0=3.0000000"}, true},
        {"an index that holds nothing", "Loc=Right", 4,
         {"Loc=Left:0=1.0000000", "Loc=Left:1=2.0000000", "Loc=Right:0=3.0000000"}, true},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new database, because the clear before it has already removed rows.
        UDBMeasManage db{UMeasPatientInfoDataDef()};
        ASSERT_TRUE(Save(db, 6001, "Loc=Left", 0, 1.0F));
        ASSERT_TRUE(Save(db, 6001, "Loc=Left", 1, 2.0F));
        ASSERT_TRUE(Save(db, 6001, "Loc=Right", 0, 3.0F));
        // A row of another item, which must survive every clear below.
        ASSERT_TRUE(Save(db, 6002, "", 0, 4.0F));
        // The note belongs to the left value at index 1. It should be found afterwards only in the
        // cases that leave that value in place, so clearing right index 4 or left index 0 keeps
        // it.
        ASSERT_TRUE(db.SaveSpecialData("note", 6001, "Loc=Left", 1, MEAS_APPEND_INFO_1));
        UMeasDataInfo info;
        info.m_nItemId = 6001;
        info.m_strQualifier = c.strQualifier;
        info.m_nIndex = c.nIndex;
        db.ClearDataItem(&info);
        EXPECT_EQ(Rows(db, 6001), c.vecLeft) << c.szName;
        EXPECT_EQ(Rows(db, 6002), std::vector<std::string>{":0=4.0000000"}) << c.szName;
        // The texts that travel with a cleared value go with it.
        std::string str_note;
        EXPECT_EQ(db.GetSpecialData(str_note, 6001, "Loc=Left", 1, MEAS_APPEND_INFO_1), c.bNoteKept) << c.szName;
    }
    // The recorder has not been emptied since the start of the test, so this covers all five
    // clears. They leave m_nDataItemId at its default, which the check accepts.
    EXPECT_EQ(CountOf(*m_pAsserts, "p_data_info->m_nDataItemId == MEAS_VALUE"), 0);

    UDBMeasManage db{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(Save(db, 6001, "", 0, 1.0F));
    UMeasDataInfo other_kind;
    other_kind.m_nItemId = 6001;
    other_kind.m_nDataItemId = 3;
    db.ClearDataItem(&other_kind);
    EXPECT_EQ(CountOf(*m_pAsserts, "p_data_info->m_nDataItemId == MEAS_VALUE"), 1);
    EXPECT_TRUE(Rows(db, 6001).empty()) << "reported, then cleared all the same";
}

TEST_F(WorkingDatabaseTest, HasDataLooksAtOneIndexOrEveryIndex)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    // The only row is at index 2. Asking with -8 therefore finds it for the left side, asking for
    // index 1 does not, and the right side has nothing at any index.
    ASSERT_TRUE(Save(db, 6001, "Loc=Left", 2, 1.0F));
    struct Case
    {
        const char* szQualifier;
        int32_t nIndex;
        bool bHas;
    };
    const Case cases[] = {
        {"Loc=Left", -8, true}, {"Loc=Left", 2, true}, {"Loc=Left", 1, false},
        {"Loc=Right", -8, false}, {"Loc=Right", 2, false},
    };
    for (const Case& c : cases)
    {
        UMeasDataInfo info;
        info.m_nItemId = 6001;
        info.m_strQualifier = c.szQualifier;
        info.m_nIndex = c.nIndex;
        EXPECT_EQ(db.HasData(&info), c.bHas) << c.szQualifier << " " << c.nIndex;
    }
    EXPECT_TRUE(db.HasMeasDataById(6001));
    EXPECT_FALSE(db.HasMeasDataById(6002));
    // This overload takes only an item and says no even though 6001 has a row. HasMeasDataById is
    // the call that answers whether an item has measured values.
    EXPECT_FALSE(db.HasData(6001)) << "not kept by item alone";
    EXPECT_EQ(db.GetDataType(6001), 16);
}

// The clears by item, by qualifier and by location remove indices 0 to 2 and keep 3 and above. The
// last case differs: it names the index itself and so reaches index 4.
TEST_F(WorkingDatabaseTest, TheIndexClearsRemoveTheFirstThreeIndicesOnly)
{
    struct Case
    {
        const char* szName;
        std::function<bool(UDBMeasManage&)> clear;
        std::vector<std::string> vecLeft;
    };
    const std::vector<Case> cases = {
        {"by item", [](UDBMeasManage& db) { return db.clearIndexDataById(6001); },
         {"Loc=Left:3=3.0000000", "Loc=Right:4=4.0000000"}},
        {"by item and qualifier",
         [](UDBMeasManage& db) { return db.clearIndexDataByIdAndQualifier(6001, "Loc=Left"); },
         {"Loc=Left:3=3.0000000", "Loc=Right:0=0.0000000", "Loc=Right:4=4.0000000", ":1=1.0000000"}},
        {"by location right", [](UDBMeasManage& db) { return db.clearDataByIdAndLoc(6001, 2); },
         {"Loc=Left:0=0.0000000", "Loc=Left:2=2.0000000", "Loc=Left:3=3.0000000", "Loc=Right:4=4.0000000",
          ":1=1.0000000"}},
        {"by no location", [](UDBMeasManage& db) { return db.clearDataByIdAndLoc(6001, -1); },
         {"Loc=Left:0=0.0000000", "Loc=Left:2=2.0000000", "Loc=Left:3=3.0000000", "Loc=Right:0=0.0000000",
          "Loc=Right:4=4.0000000"}},
        {"one index of every qualifier", [](UDBMeasManage& db) { return db.clearSpecialIndexDataById(6001, 4); },
         {"Loc=Left:0=0.0000000", "Loc=Left:2=2.0000000", "Loc=Left:3=3.0000000", "Loc=Right:0=0.0000000",
          ":1=1.0000000"}},
    };
    for (const Case& c : cases)
    {
        UDBMeasManage db{UMeasPatientInfoDataDef()};
        // Each value equals its index, so the expected rows can be read at a glance. Rows at 3 and
        // 4 are there to show what the clears must spare.
        ASSERT_TRUE(Save(db, 6001, "Loc=Left", 0, 0.0F));
        ASSERT_TRUE(Save(db, 6001, "", 1, 1.0F));
        ASSERT_TRUE(Save(db, 6001, "Loc=Left", 2, 2.0F));
        ASSERT_TRUE(Save(db, 6001, "Loc=Left", 3, 3.0F));
        ASSERT_TRUE(Save(db, 6001, "Loc=Right", 0, 0.0F));
        ASSERT_TRUE(Save(db, 6001, "Loc=Right", 4, 4.0F));
        EXPECT_TRUE(c.clear(db)) << c.szName;
        std::vector<std::string> vec_rows = Rows(db, 6001);
        std::vector<std::string> vec_expected = c.vecLeft;
        // Both lists are sorted because the test is about which rows are left, not about the order
        // in which they are read.
        std::sort(vec_rows.begin(), vec_rows.end());
        std::sort(vec_expected.begin(), vec_expected.end());
        EXPECT_EQ(vec_rows, vec_expected) << c.szName;
    }
}

TEST_F(WorkingDatabaseTest, QualifiersOfAnItemAreAppendedOnceInRowOrder)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    ASSERT_TRUE(Save(db, 6001, "Loc=Right", 0, 1.0F));
    ASSERT_TRUE(Save(db, 6001, "Loc=Left", 0, 1.0F));
    ASSERT_TRUE(Save(db, 6001, "Loc=Right", 1, 1.0F));
    ASSERT_TRUE(Save(db, 6001, "", 0, 1.0F));
    // Loc=Left is already in the list and is not added again, and kept stays although no row has
    // it. Loc=Right has two rows but is appended once, and the empty qualifier counts as a
    // qualifier of its own.
    std::vector<std::string> vec_qualifiers{"Loc=Left", "kept"};
    db.GetAllQualifier(6001, vec_qualifiers);
    EXPECT_EQ(vec_qualifiers, (std::vector<std::string>{"Loc=Left", "kept", "Loc=Right", ""}));
}

TEST_F(WorkingDatabaseTest, VascularRatioConditionsAreSavedAsTextsAndFallBackToTheEmptyQualifier)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    // Both negative: nothing saved, false, no recalculation.
    EXPECT_FALSE(db.SaveVasRatioRefItemCond(6001, "Loc=Left", -1, -2, true));
    EXPECT_TRUE(Log().calls.empty());
    // 42 is a marker: a failed read must not touch the caller's variable.
    int32_t n_condition = 42;
    EXPECT_FALSE(db.GetVasRatioRefItemCond(6001, "Loc=Left", n_condition, true));
    EXPECT_EQ(n_condition, 42);

    // Leaves an uneven store on purpose: the empty qualifier has only a first condition, 3, and
    // Loc=Left only a second one, 7. Only the second of these two saves asks for recalculation, so
    // exactly one ReCalc call is logged.
    EXPECT_TRUE(db.SaveVasRatioRefItemCond(6001, "", 3, -1, false));
    EXPECT_TRUE(Log().calls.empty());
    EXPECT_TRUE(db.SaveVasRatioRefItemCond(6001, "Loc=Left", -1, 7, true));
    EXPECT_EQ(Log().calls, std::vector<std::string>{"ReCalc 6001"});

    struct Case
    {
        const char* szQualifier;
        bool bFirst;
        bool bFound;
        int32_t nCondition;
    };
    // The fallback works for each condition separately. Loc=Left has its own second condition but
    // takes the first from the empty qualifier, giving 3. Loc=Right finds no second condition
    // anywhere, so the marker 42 stays.
    const Case cases[] = {
        {"Loc=Left", false, true, 7},  // its own
        {"Loc=Left", true, true, 3},   // none of its own: the empty qualifier's
        {"Loc=Right", true, true, 3},
        {"Loc=Right", false, false, 42},
        {"", true, true, 3},
        {"", false, false, 42},         // no fallback from the empty qualifier itself
    };
    for (const Case& c : cases)
    {
        int32_t n_value = 42;
        EXPECT_EQ(db.GetVasRatioRefItemCond(6001, c.szQualifier, n_value, c.bFirst), c.bFound)
            << c.szQualifier << " " << c.bFirst;
        EXPECT_EQ(n_value, c.nCondition) << c.szQualifier << " " << c.bFirst;
    }
    // The first condition is stored under special type 4, the second under type 5, both at index
    // 0. There are only two rows, so the -1 values were not written. Ordering by rowid gives the
    // order of saving.
    EXPECT_EQ(Dump(db, "SELECT ItemId, Qualifier, MeasSequence, SpecialType, Value FROM SpecialData ORDER BY rowid;"),
              "6001||0|4|3\n6001|Loc=Left|0|5|7\n");
}

TEST_F(WorkingDatabaseTest, PatientInformationIsKeptAndTheHandlerJudgesTheChange)
{
    UMeasPatientInfoDataDef first;
    first.m_nPatientKey = 5;
    UDBMeasManage db{first};
    EXPECT_EQ(db.GetPatientInfo().m_nPatientKey, 5);

    UMeasPatientInfoDataDef second;
    second.m_nPatientKey = 6;
    // The handler is told the new key and then the old one, hence 6 5. Its answer decides only
    // whether the database counts as changed; the new information is kept even when the answer is
    // false.
    Log().bPatientAnswer = false;
    db.SavePatientInfo(second);
    EXPECT_EQ(Log().calls, std::vector<std::string>{"Patient 6 5"});
    EXPECT_FALSE(db.MeasDataChanged());
    UMeasPatientInfoDataDef read;
    db.GetPatientInfo(read);
    EXPECT_EQ(read.m_nPatientKey, 6);

    Log().bPatientAnswer = true;
    second.m_nPatientKey = 7;
    db.SavePatientInfo(second);
    EXPECT_TRUE(db.MeasDataChanged());
}

TEST_F(WorkingDatabaseTest, CommittingMarksTheDatabaseChanged)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    EXPECT_FALSE(db.IsDBInTransaction());
    db.StartTransaction();
    EXPECT_TRUE(db.IsDBInTransaction());
    ASSERT_TRUE(Save(db, 6001, "", 0, 1.0F));
    db.RollBack();
    EXPECT_FALSE(db.IsDBInTransaction());
    EXPECT_TRUE(Rows(db, 6001).empty());

    // A second database is needed because a save marks a database as changed by itself. Here the
    // transaction is empty, so the mark can only come from the commit.
    UDBMeasManage fresh{UMeasPatientInfoDataDef()};
    fresh.StartTransaction();
    EXPECT_FALSE(fresh.MeasDataChanged());
    fresh.CommitTransaction();
    EXPECT_TRUE(fresh.MeasDataChanged());
    EXPECT_FALSE(fresh.IsDBInTransaction());
    EXPECT_FALSE(fresh.IsTempDB());
}

// The table is left out of use only when both conditions hold: the input type is OBEDD_NONE and
// the date is a real calendar day. Either one alone keeps it in use.
TEST_F(WorkingDatabaseTest, TheGATableIsUsedUnlessAValidDateOfNoKindIsGiven)
{
    struct Case
    {
        OBEDDTYPE eType;
        int32_t nDate;
        bool bUsed;
    };
    // Dates are packed as year times 65536 plus month times 256 plus day. 2024 is a leap year, so
    // 29 February gives the valid number 132645405; the same day in 2023 does not exist and is
    // refused.
    const int32_t n_valid = 2024 * 65536 + 2 * 256 + 29;
    const Case cases[] = {
        {OBEDD_NONE, -1, true},
        {OBEDD_NONE, 2023 * 65536 + 2 * 256 + 29, true}, // no such day
        {OBEDD_NONE, n_valid, false},
        {static_cast<OBEDDTYPE>(0), n_valid, true},
        {static_cast<OBEDDTYPE>(4), -1, true},
    };
    for (const Case& c : cases)
    {
        UMeasPatientInfoDataDef info;
        info.m_eGAInputType = c.eType;
        info.m_nGAInputDate = c.nDate;
        const UDBMeasManage db{info};
        EXPECT_EQ(db.IsUsedGATable(), c.bUsed) << c.eType << " " << c.nDate;
    }
}

TEST_F(WorkingDatabaseTest, TheReportMethodComesFromTheStoreThenFromTheDefinition)
{
    auto p_db = WithDefinitions();
    struct Case
    {
        int32_t nItem;
        UMeasMeanMethod eMethod;
    };
    const Case defaults[] = {
        {6101, MEAN_USE_MAX},     // measured: its own default method
        {7101, MEAN_USE_AVERAGE}, // calculated: the average
        {3001, MEAN_USE_LATEST},  // an op, not an item
        {424242, MEAN_USE_LATEST} // no definition
    };
    const UMeasQualifier left("Loc=Left");
    // No method has been saved yet, so these answers can only come from the definitions.
    for (const Case& c : defaults)
        EXPECT_EQ(p_db->GetRptDisplayMethod(c.nItem, &left), c.eMethod) << c.nItem;

    // The stored method wins over the definition for the left side only. The right side still
    // gives the item's default, MEAN_USE_MAX.
    ASSERT_TRUE(p_db->SaveMeasMethod(6101, &left, MEAN_USE_MIN));
    EXPECT_EQ(p_db->GetRptDisplayMethod(6101, &left), MEAN_USE_MIN);
    const UMeasQualifier right("Loc=Right");
    EXPECT_EQ(p_db->GetRptDisplayMethod(6101, &right), MEAN_USE_MAX) << "stored for one qualifier only";
}

TEST_F(WorkingDatabaseTest, AChangedMethodIsHandedToTheHandlerAsAMethodRecord)
{
    auto p_db = WithDefinitions();
    const UMeasQualifier left("Loc=Left");
    // MEAN_USE_MAX is already the default method of 6101, yet the handler is told. A save of a
    // method counts as a change without being compared with the definition.
    ASSERT_TRUE(p_db->SaveMeasMethod(6101, &left, MEAN_USE_MAX));
    // Covers a null qualifier together with an item that has no definition. The handler still gets
    // a record, with an empty qualifier and category 18 in place of a defined one.
    ASSERT_TRUE(p_db->SaveMeasMethod(424242, nullptr, MEAN_USE_MIN));
    ASSERT_EQ(Log().calls, (std::vector<std::string>{"Relative 6101 -3 nolist", "Relative 424242 -3 nolist"}));
    struct Expected
    {
        int32_t nCategory;
        const char* szQualifier;
    };
    const Expected expected[] = {{9, "Loc=Left"}, {18, ""}};
    for (size_t n = 0; n < 2; ++n)
    {
        const UUnivMeasData& record = Log().records[n];
        EXPECT_EQ(record.m_nItemParam, expected[n].nCategory);
        EXPECT_EQ(record.m_strQualifier, expected[n].szQualifier);
        EXPECT_TRUE(record.m_uid.IsNull());
        EXPECT_TRUE(record.m_vecSubUID.empty());
        // The record carries -8, the number that means every index when clearing, because a method
        // concerns all results of the item. The call itself was logged with -3, so the two numbers
        // must not be mixed up.
        EXPECT_EQ(record.m_nMeasSequence, -8);
        EXPECT_EQ(record.m_nScanMode, -1);
        EXPECT_EQ(record.m_nEdited, 0);
        // ASSERT is needed here: the checks below read the first entry, which must not be
        // attempted on an empty vector.
        ASSERT_EQ(record.m_vecData.size(), 1U);
        EXPECT_EQ(record.m_vecData[0].m_nKind, 6);
        EXPECT_EQ(record.m_vecData[0].m_nUnit, 0);
        EXPECT_EQ(record.m_vecData[0].m_nValueType, 16);
        EXPECT_EQ(record.m_vecData[0].m_nDataFlag, 0);
        EXPECT_TRUE(record.m_vecData[0].m_strText.empty());
    }
}

TEST_F(WorkingDatabaseTest, FetalProfileAnalysisTextsAreHandedToTheHandler)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    struct Case
    {
        const char* szItem;
        const char* szValue;
        bool bTold;
    };
    // 8048 and 8052 are told to the handler while their neighbours 8047 and 8053 are not. The key
    // is text and must be the number as a whole: x8050 is saved but not taken for 8050.
    const Case cases[] = {
        {"8048", "2", true}, {"8052", "0", true}, {"8053", "2", false}, {"8047", "2", false},
        {"x8050", "2", false}, {"8050", "", true}, // an empty text deletes, and the profile changed
    };
    for (const Case& c : cases)
    {
        Log().calls.clear();
        EXPECT_TRUE(db.SaveAnalysisData(c.szValue, c.szItem, "Fetus=A")) << c.szItem;
        EXPECT_EQ(Log().calls, c.bTold ? std::vector<std::string>{"FBP Fetus=A"} : std::vector<std::string>{})
            << c.szItem;
    }
    std::string str_value;
    EXPECT_TRUE(db.GetAnalysisData(str_value, "8052", "Fetus=A"));
    EXPECT_EQ(str_value, "0");
    // The number 8052 finds the row saved under the text key 8052, even though its value is 0. The
    // empty text given for 8050 left no row behind.
    EXPECT_TRUE(db.HasFindData_Int(8052, "Fetus=A"));
    EXPECT_FALSE(db.HasFindData_Int(8050, "Fetus=A"));
}

TEST_F(WorkingDatabaseTest, ReportTemplateListsAreStoredUnderTheirPictureTypes)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    std::vector<std::string> ultra{"u1.bmp", "u2.bmp"};
    std::vector<std::string> anatomy{"a1.bmp"};
    std::vector<std::string> first{"f1"};
    std::vector<std::string> second{"s1", "s2"};
    ASSERT_TRUE(db.SaveRptUltraPicList(&ultra, "Abd"));
    ASSERT_TRUE(db.SaveRptAnatomyPicList(&anatomy, "Abd"));
    ASSERT_TRUE(db.SaveRptTallywayFile(first, second, "Abd"));
    // The qualifier of the record carries the template name and the text of its first data entry
    // the diagnosis. The number given to ValueRecord plays no part in the stored row.
    UUnivMeasData diagnosis = ValueRecord(1, "Abd", 0, 0.0F);
    diagnosis.m_vecData[0].m_strText = "looks fine";
    ASSERT_TRUE(db.SaveDiagnoseData(&diagnosis));
    UUnivMeasData empty = ValueRecord(1, "Abd", 0, 0.0F);
    empty.m_vecData.clear();
    // A record without data entries and a null pointer are both refused. The dump below shows a
    // single diagnosis row, so neither of them wrote anything.
    EXPECT_FALSE(db.SaveDiagnoseData(&empty));
    EXPECT_FALSE(db.SaveDiagnoseData(nullptr));

    // One table holds all five lists, told apart by PictureType: 1 diagnosis, 2 ultrasound
    // pictures, 3 anatomy pictures, 4 and 5 the first and second list of SaveRptTallywayFile.
    EXPECT_EQ(Dump(db, "SELECT Name, PictureType, PictureName FROM RptTemplateData ORDER BY PictureType, rowid;"),
              "Abd|1|looks fine\nAbd|2|u1.bmp\nAbd|2|u2.bmp\nAbd|3|a1.bmp\nAbd|4|f1\nAbd|5|s1\nAbd|5|s2\n");

    // The old entry must disappear, and the anatomy read below reuses the filled list, so each
    // successful read replaces what the list held.
    std::vector<std::string> read{"old"};
    ASSERT_TRUE(db.GetRptUltraPicList(&read, "Abd"));
    EXPECT_EQ(read, ultra);
    ASSERT_TRUE(db.GetRptAnatomyPicList(&read, "Abd"));
    EXPECT_EQ(read, anatomy);
    EXPECT_TRUE(db.HasAnatomyPicData("Abd"));
    EXPECT_FALSE(db.HasAnatomyPicData("Obs"));
    std::vector<std::string> texts{"old"};
    ASSERT_TRUE(db.GetDiagnoseData(&texts, "Abd"));
    EXPECT_EQ(texts, std::vector<std::string>{"looks fine"});
    std::vector<RptTemplateData> rows;
    ASSERT_TRUE(db.GetAllRptDiagnoseData(rows));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].PictureName, "looks fine");
    std::vector<std::string> read_first;
    std::vector<std::string> read_second;
    ASSERT_TRUE(db.GetRptTallywayFile(read_first, read_second, "Abd"));
    EXPECT_EQ(read_first, first);
    EXPECT_EQ(read_second, second);

    // Nothing stored for the template: neither list is touched.
    read_second = {"kept"};
    EXPECT_FALSE(db.GetRptTallywayFile(read_first, read_second, "Obs"));
    EXPECT_EQ(read_second, std::vector<std::string>{"kept"});

    UMeasDataInfo info;
    // For this clear the template name travels in m_strMeasGUID, not in the qualifier.
    info.m_strMeasGUID = "Abd";
    EXPECT_TRUE(db.ClearDiagnoseDataItem(&info));
    // A diagnosis read that finds nothing empties the list, unlike GetRptTallywayFile above, which
    // leaves its lists alone.
    EXPECT_FALSE(db.GetDiagnoseData(&texts, "Abd"));
    EXPECT_TRUE(texts.empty());
}

TEST_F(WorkingDatabaseTest, RowsControllersAndAssignmentsAreReachedThroughTheDatabase)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    EXPECT_FALSE(db.HasDataInDB());
    UUnivMeasData first = ValueRecord(6001, "Loc=Left", 0, 1.0F);
    UUnivMeasData second = ValueRecord(6001, "Loc=Left", 1, 2.0F);
    ASSERT_TRUE(db.SaveData(&first, false, nullptr));
    ASSERT_TRUE(db.SaveData(&second, false, nullptr));
    UUnivMeasData calc = ValueRecord(7001, "Loc=Left", 0, 0.5F);
    // The calculated value remembers the two measured values it came from. GetMeasGuidList gives
    // them back in this order, and only for an index that has a row.
    calc.m_vecSubUID = {first.m_uid, second.m_uid};
    ASSERT_TRUE(db.SaveData(&calc, false, nullptr));
    EXPECT_TRUE(db.HasDataInDB());

    std::vector<UGUID> vec_meas;
    const UMeasQualifier left("Loc=Left");
    ASSERT_TRUE(db.GetMeasGuidList(7001, &left, 0, vec_meas));
    EXPECT_EQ(vec_meas, (std::vector<UGUID>{first.m_uid, second.m_uid}));
    EXPECT_FALSE(db.GetMeasGuidList(7001, &left, 1, vec_meas)) << "no row at index 1";

    std::vector<UMeasDBData> vec_rows;
    ASSERT_TRUE(db.GetDataByGuid(vec_rows, second.m_uid));
    ASSERT_EQ(vec_rows.size(), 1U);
    EXPECT_EQ(vec_rows[0].GetIndex(), 1);
    std::vector<int32_t> vec_ids{5};
    db.GetAllDataId(&vec_ids);
    std::sort(vec_ids.begin(), vec_ids.end());
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{6001, 7001})) << "emptied first";
    // Three default rows go in and three stored rows come out: two of 6001 and one of 7001.
    // Appending would have given six.
    std::vector<UMeasDBData> vec_all(3);
    ASSERT_TRUE(db.GetAllMeasData(&vec_all));
    EXPECT_EQ(vec_all.size(), 3U) << "emptied first";
    ASSERT_TRUE(db.GetAllDataById(6001, &vec_all, 1));
    ASSERT_EQ(vec_all.size(), 1U);
    EXPECT_EQ(vec_all[0].GetIndex(), 1);
    EXPECT_FALSE(db.GetAllDataById(6001, &vec_all, 2));
    EXPECT_TRUE(vec_all.empty());

    // Deleting the first value renumbers the one left to index 0.
    UMeasDataInfo info;
    info.m_nItemId = 6001;
    info.m_strQualifier = "Loc=Left";
    // The value to delete is picked by its m_uid. The map then tells the caller which remaining
    // values moved: the second one goes from index 1 to 0 and keeps its value 2.0.
    info.m_uControllerUID = first.m_uid;
    std::map<UGUID, int32_t> map_moved;
    EXPECT_TRUE(db.DeleteAndUpdateAssignedData(&info, map_moved));
    EXPECT_EQ(map_moved, (std::map<UGUID, int32_t>{{second.m_uid, 0}}));
    EXPECT_EQ(Rows(db, 6001), std::vector<std::string>{"Loc=Left:0=2.0000000"});

    UMeasDBAssignData::Data assigned;
    assigned.mItemId = UGUID();
    assigned.m_strName = "EF";
    assigned.m_strValue = "55";
    assigned.m_strRptName = "Cardiac";
    ASSERT_TRUE(db.SaveAssignedData(UMeasDBAssignData(assigned)));
    std::vector<UMeasDBAssignData> vec_assigned;
    ASSERT_TRUE(db.GetAssignedData("Cardiac", vec_assigned));
    ASSERT_EQ(vec_assigned.size(), 1U);
    EXPECT_EQ(vec_assigned[0].GetData().m_strValue, "55");
    vec_assigned.clear();
    EXPECT_TRUE(db.GetAllAssignedData(vec_assigned));
    EXPECT_EQ(vec_assigned.size(), 1U);
    EXPECT_TRUE(db.ClearAssignedData("Cardiac"));
    vec_assigned.clear();
    EXPECT_FALSE(db.GetAssignedData("Cardiac", vec_assigned));

    db.ClearAllData();
    EXPECT_FALSE(db.HasDataInDB());
    EXPECT_TRUE(Rows(db, 7001).empty());
}

TEST_F(WorkingDatabaseTest, FormulasFindAndElastographyRowsAreReachedThroughTheDatabase)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    const UMeasQualifier left("Loc=Left");
    const UMeasQualifier right("Loc=Right");
    ASSERT_TRUE(db.SaveFormula("Hadlock", 6001, &left, 2));
    std::string str_formula;
    // The formula was saved for the left side and is found for the right. The last argument is
    // part of the key, so asking with 3 instead of 2 finds nothing.
    ASSERT_TRUE(db.GetFormula(str_formula, 6001, &right, 2)) << "both sides share a formula";
    EXPECT_EQ(str_formula, "Hadlock");
    EXPECT_FALSE(db.GetFormula(str_formula, 6001, &right, 3));

    const std::string str_guid = "0F1E2D3C-0000-0000-0000-000100000001";
    // Both texts go into the same analysis data, one under a GUID key and one under a decimal key.
    // GetAllAnalysisData returns both, GetAllFindData only the one with the GUID key.
    ASSERT_TRUE(db.SaveAnalysisData("found", str_guid, "Thyroid.Left"));
    ASSERT_TRUE(db.SaveAnalysisData("text", "6001", "Thyroid.Left"));
    std::vector<UMeasDBAnalysis> vec_find(2);
    ASSERT_TRUE(db.GetAllFindData(&vec_find));
    ASSERT_EQ(vec_find.size(), 1U) << "emptied first; decimal keys are no find data";
    EXPECT_EQ(vec_find[0].GetItemIdStr(), str_guid);
    std::vector<UMeasDBAnalysis> vec_analysis;
    ASSERT_TRUE(db.GetAllAnalysisData(vec_analysis));
    EXPECT_EQ(vec_analysis.size(), 2U);
    EXPECT_TRUE(db.ClearAnalysisData("6001", "Thyroid.Left"));
    UMeasDataInfo pattern;
    // The pattern is shorter than the stored Thyroid.Left and still matches it. The decimal row
    // was cleared just before, so this clear has only the GUID row left to remove.
    pattern.m_strQualifier = "Thyroid";
    EXPECT_TRUE(db.ClearFindDataList_Int(&pattern));
    EXPECT_FALSE(db.GetAllFindData(&vec_find));
    EXPECT_TRUE(vec_find.empty());

    UElasSpcMeasItemData sample;
    sample.Id = 1;
    sample.Category = ELAS_REPORT_STQ;
    sample.ModeType = 0;
    sample.Lesion = 2;
    sample.Metric = -1;
    sample.DataNo = 3;
    sample.Value = "1.5000000";
    sample.Unit = 3002;
    sample.IsValid = true;
    ASSERT_TRUE(db.SaveSTQItemData(sample));
    // Only the data number and the value change. Since the number is part of what identifies a
    // sample, this adds a second row instead of replacing the first.
    sample.DataNo = 4;
    sample.Value = "2.5000000";
    ASSERT_TRUE(db.SaveSTQItemData(sample));
    std::vector<UElasSpcMeasItemData> vec_samples;
    ASSERT_TRUE(db.GetElasSpcRptDataById(ELAS_REPORT_STQ, 1, 0, 2, -1, vec_samples));
    EXPECT_EQ(vec_samples.size(), 2U) << "every data number";
    vec_samples.clear();
    // The data number is the third argument, between the id and the mode type. It narrows the two
    // samples to the one with number 4.
    ASSERT_TRUE(db.GetElasSpcRptDataByIndex(ELAS_REPORT_STQ, 1, 4, 0, 2, -1, vec_samples));
    ASSERT_EQ(vec_samples.size(), 1U);
    EXPECT_EQ(vec_samples[0].Value, "2.5000000");
    EXPECT_TRUE(db.ClearElasSpecRptData(ELAS_REPORT_STQ, 1, 3, 0, 2, -1));
    vec_samples.clear();
    ASSERT_TRUE(db.GetElasSpcRptDataById(ELAS_REPORT_STQ, 1, 0, 2, -1, vec_samples));
    ASSERT_EQ(vec_samples.size(), 1U);
    EXPECT_EQ(vec_samples[0].DataNo, 4);
}

TEST_F(WorkingDatabaseTest, ItemTypeRowsFollowTheDefinitionsAndTheReportDisplay)
{
    auto p_db = WithDefinitions();
    ASSERT_TRUE(Save(*p_db, 6101, "Loc=Left", 0, 5.0F));
    ASSERT_TRUE(Save(*p_db, 6101, "Loc=Right", 0, 6.0F));
    ASSERT_TRUE(Save(*p_db, 7101, "Loc=Left", 0, 0.5F));
    // The list starts with one default row, so the match is expected at position 1. Of the three
    // saved values only the right one of 6101 fits both the qualifier and the category 9.
    std::vector<UMeasDBData> vec_rows{UMeasDBData()};
    ASSERT_TRUE(p_db->GetDataByMeasValue(&vec_rows, "Loc=Right", 9));
    ASSERT_EQ(vec_rows.size(), 2U) << "appended, not emptied";
    EXPECT_EQ(vec_rows[1].GetItemId(), 6101);
    EXPECT_EQ(vec_rows[1].GetValueStr(), "6.0000000");
    int32_t n_method = -5;
    ASSERT_TRUE(p_db->GetDataCalcMethod(7101, n_method));
    EXPECT_EQ(n_method, 1);
    EXPECT_FALSE(p_db->GetDataCalcMethod(424242, n_method));

    EXPECT_FALSE(p_db->IsItemDisplayInReport(6101));
    // Updating by operation marks the items among its results, so 7101 stays hidden. The call with
    // the item's own number, further down, is what shows it.
    p_db->UpdateDBDisplayState(3001); // the op whose results include 6101
    EXPECT_TRUE(p_db->IsItemDisplayInReport(6101));
    EXPECT_FALSE(p_db->IsItemDisplayInReport(7101));
    p_db->UpdateItemDisplayState(7101);
    EXPECT_TRUE(p_db->IsItemDisplayInReport(7101));
}

TEST_F(WorkingDatabaseTest, TheVelocityOfAVascularInstanceShowsByItsReferenceItemsMethod)
{
    auto p_db = WithDefinitions();
    const UMeasQualifier left("Loc=Left");
    // Nothing stored: the definitions name the item itself as the reference
    // with the older "latest" index 0, which is no final-value index.
    m_pAsserts->Clear();
    EXPECT_EQ(p_db->GetRptDisplayMethod(6201, &left), MEAN_USE_LATEST);
    EXPECT_EQ(CountOf(*m_pAsserts, "false"), 1);

    // A method chosen for the velocity names it as the operation's
    // reference; it counts once the item is shown in the report.
    ASSERT_TRUE(p_db->SaveMeasMethod(6201, &left, MEAN_USE_MAX));
    EXPECT_EQ(Log().calls, std::vector<std::string>{"Relative 6201 -3 nolist"});
    EXPECT_EQ(p_db->GetRptDisplayMethod(6201, &left), MEAN_USE_LATEST) << "not shown in the report yet";
    ASSERT_TRUE(Save(*p_db, 6201, "Loc=Left", 0, 80.0F));
    p_db->UpdateItemDisplayState(6201);
    EXPECT_EQ(p_db->GetRptDisplayMethod(6201, &left), MEAN_USE_MAX);
    // For a velocity result the general query and the vascular one must agree.
    EXPECT_EQ(p_db->GetVasResultRptDisplayMethod(6201, &left), MEAN_USE_MAX);

    // An item that is no velocity result is reported and answered by the
    // general rule.
    m_pAsserts->Clear();
    // Nothing is stored for 6101, so the answer is the default method from its definition. The
    // report and the fallback come together: the caller still gets a usable method.
    EXPECT_EQ(p_db->GetVasResultRptDisplayMethod(6101, &left), MEAN_USE_MAX);
    EXPECT_EQ(CountOf(*m_pAsserts, "false"), 1);
}
