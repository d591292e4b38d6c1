// Earlier-pregnancy measurements typed in by hand: the items that may be
// entered and their definitions, the entries written into an exam's file
// (read back with sqlite3 and through the utility), a file that cannot be
// written, and a save killed at several points.

#include "PatInfoFixture.h"

#include "FileTestSupport.h"
#include "KilledChild.h"
#include "MeasValueSaver.h"
#include "SqliteFileTestSupport.h"
#include "UMeasDBTransfer.h"
#include "UOBHistDataInputUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Entry = UOBHistDataInputUtility::UOBHistData;
constexpr const char* kRowsQuery = "SELECT ItemId, Qualifier, MeasSequence, Value, Unit, Valid, Edit FROM MeasData "
                                   "ORDER BY ItemId, Qualifier, MeasSequence;";

Entry MakeEntry(int n_item, int n_fetus, float f_value, UnitType e_unit = 3002)
{
    Entry entry;
    entry.m_nMeasId = n_item;
    entry.m_nFetus = n_fetus;
    entry.m_fValue = f_value;
    entry.m_eUnit = e_unit;
    return entry;
}

std::string EntriesText(const std::vector<Entry>& vec_entries)
{
    std::string str_text;
    for (const Entry& e : vec_entries)
        str_text += std::to_string(e.m_nMeasId) + "/" + std::to_string(e.m_nFetus) + "/" +
                    std::to_string(e.m_fValue) + "/" + std::to_string(e.m_eUnit) + " ";
    return str_text;
}

class ObHistTest : public patinfo_test::PatInfoFixture
{
protected:
    void SetUp() override
    {
        PatInfoFixture::SetUp();
        m_pHost->patientAnswer = patinfo_test::FilledRecord();
        m_strFile = m_folder.File("exam.db");
    }
    std::string Rows() { return SqliteCli(m_strFile, kRowsQuery); }

    std::string m_strFile;
};
} // namespace

TEST_F(ObHistTest, ItemsThatMayBeEnteredAndTheirDefinitions)
{
    std::vector<int> vec_ids = {1, 2, 3};
    UOBHistDataInputUtility::GetMeasIdList(vec_ids);
    ASSERT_EQ(vec_ids.size(), 27U);
    EXPECT_EQ(std::vector<int>(vec_ids.begin(), vec_ids.begin() + 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(vec_ids[3], 110514);
    EXPECT_EQ(vec_ids[7], 110526);
    EXPECT_EQ(vec_ids.back(), 110536);

    EXPECT_EQ(UOBHistDataInputUtility::GetMeasItemName(110514), "BPD");
    EXPECT_EQ(UOBHistDataInputUtility::GetMeasItemUnitName(110514), "mm");
    EXPECT_EQ(UOBHistDataInputUtility::GetMeasItemUnitType(110514), 3002);
    struct FlagCase
    {
        float fValue;
        int nFlag;
    };
    // The item's limits are 0 to 500 mm.
    const FlagCase flags[] = {{250.0F, 2}, {500.0F, 2}, {0.0F, 2}, {500.5F, 1}, {-1.0F, 1}, {2e15F, 0}};
    for (const FlagCase& c : flags)
    {
        EXPECT_EQ(UOBHistDataInputUtility::GetMeasDataValidFlag(110514, c.fValue), c.nFlag) << c.fValue;
        EXPECT_EQ(UOBHistDataInputUtility::IsMeasDataValid(110514, c.fValue), c.nFlag == 2) << c.fValue;
    }
    // An id without a measurement item definition (110526 is in the list
    // but not defined here; 3901 names an operation).
    for (int n_id : {110526, 3901, -5})
    {
        EXPECT_EQ(UOBHistDataInputUtility::GetMeasItemName(n_id), "") << n_id;
        EXPECT_EQ(UOBHistDataInputUtility::GetMeasItemUnitName(n_id), "") << n_id;
        EXPECT_EQ(UOBHistDataInputUtility::GetMeasItemUnitType(n_id), 13000) << n_id;
        EXPECT_EQ(UOBHistDataInputUtility::GetMeasDataValidFlag(n_id, 1.0F), 0) << n_id;
    }
}

// The file holds exactly the entries (and their valid flags), each under
// its fetus; reading keeps the items that may be entered.
TEST_F(ObHistTest, EntriesRoundTripThroughTheExamsFile)
{
    const std::vector<Entry> vec_saved = {MakeEntry(110514, 1, 45.5F), MakeEntry(110515, 2, 600.0F),
                                          MakeEntry(110516, -1, 200.0F), MakeEntry(110559, 1, 10.0F),
                                          MakeEntry(110517, 16, 30.0F)};
    ASSERT_TRUE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_strFile, vec_saved));
    EXPECT_EQ(m_pHost->lastPatientRequest, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(Rows(), "110514|Fetus=A|0|45.5000000|3002|2|1\n"
                      "110515|Fetus=B|0|600.0000000|3002|1|1\n"
                      "110516||0|200.0000000|3002|2|1\n"
                      "110517||0|30.0000000|3002|2|1\n"
                      "110559|Fetus=A|0|10.0000000|3002|2|1\n");

    std::vector<Entry> vec_read = {MakeEntry(110514, 1, 99.0F)};
    UOBHistDataInputUtility::GetOBHistData(1, 2, 5, m_strFile, vec_read);
    EXPECT_EQ(EntriesText(vec_read), EntriesText({MakeEntry(110514, 1, 99.0F), MakeEntry(110515, 2, 600.0F),
                                                  MakeEntry(110516, -1, 200.0F), MakeEntry(110517, -1, 30.0F)}));

    // An empty list rewrites the file from an empty store.
    ASSERT_TRUE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_strFile, {}));
    EXPECT_EQ(Rows(), "");
}

// Rows stored by a measurement: the first of each item and fetus wins.
TEST_F(ObHistTest, FirstRowOfEachItemAndFetusIsTaken)
{
    UDBMeasManage store(patinfo_test::FilledRecord());
    ASSERT_TRUE(meas_value_saver::SaveOneValue(store, 110514, 0, 3002, 41.0F, 2, patinfo_test::FetusQualifier(1)));
    ASSERT_TRUE(meas_value_saver::SaveOneValue(store, 110514, 1, 3002, 42.0F, 2, patinfo_test::FetusQualifier(1)));
    ASSERT_TRUE(meas_value_saver::SaveOneValue(store, 110514, 0, 3002, 43.0F, 2, patinfo_test::FetusQualifier(2)));
    ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(&store, m_strFile.c_str()));
    std::vector<Entry> vec_read;
    UOBHistDataInputUtility::GetOBHistData(1, 2, 5, m_strFile, vec_read);
    EXPECT_EQ(EntriesText(vec_read), EntriesText({MakeEntry(110514, 1, 41.0F), MakeEntry(110514, 2, 43.0F)}));
}

TEST_F(ObHistTest, MissingOrUnwritableFiles)
{
    std::vector<Entry> vec_read = {MakeEntry(110514, 1, 1.0F)};
    const std::string str_missing = m_folder.File("missing.db");
    UOBHistDataInputUtility::GetOBHistData(1, 2, 5, str_missing, vec_read);
    EXPECT_EQ(vec_read.size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(str_missing)) << "reading makes no file";
    WriteWholeFile(m_folder.File("garbage.db"), "not a database at all, not even close");
    UOBHistDataInputUtility::GetOBHistData(1, 2, 5, m_folder.File("garbage.db"), vec_read);
    EXPECT_EQ(vec_read.size(), 1U);

    // The entries would be lost with the store: the caller hears of it.
    const std::vector<Entry> vec_entries = {MakeEntry(110514, 1, 45.5F)};
    EXPECT_FALSE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_folder.File("garbage.db/exam.db"), vec_entries))
        << "a folder that cannot be made";
    EXPECT_FALSE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_folder.Path(), vec_entries));
    EXPECT_FALSE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_folder.File("garbage.db"), vec_entries));
    EXPECT_FALSE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, "", vec_entries));
}

// A save killed at any point leaves the old rows or the new ones, whole.
TEST_F(ObHistTest, KilledSaveLeavesOldOrNewRows)
{
    std::vector<Entry> vec_old;
    std::vector<Entry> vec_new;
    for (int n_fetus = 1; n_fetus <= 15; ++n_fetus)
        for (int n_item : {110514, 110515, 110516, 110517})
        {
            vec_old.push_back(MakeEntry(n_item, n_fetus, 10.0F + static_cast<float>(n_fetus)));
            vec_new.push_back(MakeEntry(n_item, n_fetus, 200.0F + static_cast<float>(n_fetus)));
        }
    ASSERT_TRUE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_strFile, vec_new));
    const std::string str_new_rows = Rows();
    int n_saw_old = 0;
    int n_saw_new = 0;
    for (long n_spin : {0L, 1000000L, 4000000L, 16000000L, 24000000L, 32000000L, 48000000L, 64000000L})
    {
        SCOPED_TRACE(n_spin);
        ASSERT_TRUE(UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_strFile, vec_old));
        const std::string str_old_rows = Rows();
        ASSERT_NE(str_old_rows, str_new_rows);
        kill_test::RunAndKill(
            {}, [&] { return UOBHistDataInputUtility::SaveOBHistData(1, 2, 5, m_strFile, vec_new); }, 1, n_spin);
        // Opening the file rolls back what an interrupted transaction left.
        EXPECT_EQ(SqliteCli(m_strFile, "PRAGMA integrity_check;"), "ok\n");
        const std::string str_rows = Rows();
        EXPECT_TRUE(str_rows == str_old_rows || str_rows == str_new_rows) << str_rows;
        n_saw_old += str_rows == str_old_rows ? 1 : 0;
        n_saw_new += str_rows == str_new_rows ? 1 : 0;
    }
    EXPECT_EQ(n_saw_old + n_saw_new, 8);
}
