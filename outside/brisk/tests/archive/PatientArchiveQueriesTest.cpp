/*
 * Runs the patient archive's queries, saves, updates and deletes on a database in a temporary
 * folder and reads the same file with sqlite3 to see what was stored. The base fixture owns the
 * folder and an open archive, and a derived one fills it with two patients and their files. Rows
 * are numbered from 1 in the order they are saved, and many expected values rely on that, so
 * reordering setup calls changes them. Exam queries deliver to two small receivers, one handed
 * finished records, the other lending a buffer that is filled row by row.
 */
#include "ArchiveTestSupport.h"
#include "UDBValuePair.h"
#include "UExamFileFilter.h"
#include "UExamNodeCollector.h"
#include "UExamNodeData.h"
#include "UPatientArchives.h"
#include "UPatientExamComboFilter.h"
#include "UDBPropertyExp.h"
#include "UPatientFileQueryWrapper.h"
#include "UPatientInfoOutputInterface.h"
#include "UPatientInfoQueryWrapper.h"
#include "UPatientLevelFileInfo.h"
#include "UQueryExpression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The columns the third schema version added, with the value an older row
// reads as sqlite3 prints it.
struct AddedColumn {
    const char* szTable;
    const char* szColumn;
    const char* szDefault;
};
// One list serves three steps: DropVersion3 removes these columns, the upgrade test checks that
// they are gone, and after reopening it compares each with its default here. The defaults are
// texts because they are compared with sqlite3's printed output, so 0.12 has to be written just as
// sqlite3 prints the number.
const AddedColumn kVersion3Columns[] = {
    {"PatientTable", "TAG_MiddleName", ""},
    {"PatientTable", "TAG_VetSpecies", "-1"},
    {"StudyTable", "TAG_ReferringPhysician", ""},
    {"StudyTable", "TAG_PrimaryIndications", ""},
    {"StudyTable", "TAG_SecondaryIndications", ""},
    {"StudyTable", "TAG_CPT4Code", ""},
    {"StudyTable", "TAG_CPT4Description", ""},
    {"StudyTable", "TAG_Spare1", ""},
    {"StudyTable", "TAG_Spare2", ""},
    {"StudyTable", "TAG_Spare3", ""},
    {"StudyTable", "TAG_Spare4", ""},
    {"StudyTable", "TAG_BPHigh", "-1"},
    {"StudyTable", "TAG_BPHighUnit", "4002"},
    {"StudyTable", "TAG_BPLow", "-1"},
    {"StudyTable", "TAG_BPLowUnit", "4002"},
    {"StudyTable", "TAG_BPLHigh", "-1"},
    {"StudyTable", "TAG_BPLHighUnit", "4002"},
    {"StudyTable", "TAG_BPLLow", "-1"},
    {"StudyTable", "TAG_BPLLowUnit", "4002"},
    {"StudyTable", "TAG_BPRHigh", "-1"},
    {"StudyTable", "TAG_BPRHighUnit", "4002"},
    {"StudyTable", "TAG_BPRLow", "-1"},
    {"StudyTable", "TAG_BPRLowUnit", "4002"},
    {"StudyTable", "TAG_HR", "-1"},
    {"StudyTable", "TAG_HRUnit", "11000"},
    {"StudyTable", "TAG_RAP", "-1"},
    {"StudyTable", "TAG_RAPUnit", "4002"},
    {"StudyTable", "TAG_PSA", "-1"},
    {"StudyTable", "TAG_PSAUnit", "1002"},
    {"StudyTable", "TAG_PPSA", "0.12"},
    {"StudyTable", "TAG_PPSAUnit", "22000"},
    {"StudyTable", "TAG_BSAFormula", "0"},
    {"StudyTable", "TAG_Gestation", "1"},
    {"StudyTable", "TAG_GAInputDate", "-1"},
    {"StudyTable", "TAG_GAInputType", "5"},
    {"StudyTable", "TAG_ReferenceGA", "-1"},
    {"StudyTable", "TAG_GenLMPDate", "-1"},
    {"StudyTable", "TAG_Gravidity", "-1"},
    {"StudyTable", "TAG_Parturition", "-1"},
    {"StudyTable", "TAG_Ectopic", "-1"},
    {"StudyTable", "TAG_Abortion", "-1"},
    {"SeriesTable", "TAG_Operator", ""},
    {"SeriesTable", "TAG_ExamMode", ""},
};

// The statements that take a database back to the second version.
std::string DropVersion3()
{
    // Builds one statement for each listed column, starting with "ALTER TABLE PatientTable DROP
    // COLUMN TAG_MiddleName;".
    std::string sql;
    for (const AddedColumn& column : kVersion3Columns)
        sql += std::string("ALTER TABLE ") + column.szTable + " DROP COLUMN " + column.szColumn + ";";
    // Dropping columns does not change user_version, which SQLite keeps as a plain number in the
    // file. It has to be set here, or the database would lack the columns while still claiming the
    // newer schema.
    return sql + "PRAGMA user_version = 2;";
}

// The tests write through m_Archive and read back with Query, which opens the database file by its
// path and so does not depend on the archive's own reading code.
class PatientArchiveQueriesTest : public ::testing::Test {
protected:
    // The second argument is true for this new, empty folder; the upgrade tests pass false when
    // they open the database that already exists there.
    PatientArchiveQueriesTest() : m_Archive(m_Folder.Path().c_str(), true, nullptr) {}

    std::string Db() const { return m_Archive.GetDBFilePath(); }
    std::string Query(const std::string& sql) const { return Sql(Db(), sql); }

    UPatientInfo Store(const std::string& patient, const std::string& study, const std::string& series,
                       const std::string& name = "Doe^Jane")
    {
        // Names that were stored before lead to the existing rows: storing P1 and 1.2 again with
        // series 1.2.2 adds series 2 under patient 1 and study 1. The returned record carries the
        // indexes that saving filled in.
        UPatientInfo info = MakePatientInfo(patient, study, series, name);
        EXPECT_TRUE(m_Archive.SavePatientInfo(info, nullptr, nullptr));
        return info;
    }

    static UPatientLevelFileInfo FollowUp(const std::string& name, const std::string& label = "")
    {
        UPatientLevelFileInfo info;
        info.m_strFileID = "{0A1B-" + name + "}";
        info.m_strFileName = name;
        // The date is set in parts and then converted, so that the integer form that goes into the
        // table agrees with it. The 600 milliseconds are there to show that the stored time keeps
        // them.
        info.m_CreationDateTime = UDateTime(UDate(2025, 1, 2), UTime(3, 4, 5, 600));
        info.ConvertTimeToInt();
        // Larger than 32 bits can hold, so a size cut down anywhere between record and table would
        // show.
        info.m_nFileSize = 6000000000LL;
        info.m_nStatus = 2;
        info.m_strCustomName = label;
        return info;
    }

    // Declared ahead of the archive because the archive's constructor needs the path, and
    // destroyed after it.
    TempFolder m_Folder;
    UPatientArchives m_Archive;
};

// ---- Schema ---------------------------------------------------------------------------

TEST_F(PatientArchiveQueriesTest, AnOlderDatabaseGainsThePatientLevelFilesInPlace)
{
    Store("P1", "1.2", "1.2.1");
    UExamFilesInfo file = MakeExamFile(1, "a");
    ASSERT_TRUE(m_Archive.SaveExamFile(file));
    // The database as the first version left it.
    Query(DropVersion3() + "DROP TABLE PatientLevelFilesTable; ALTER TABLE ExamFilesTable DROP COLUMN "
                           "TAG_ResultName; PRAGMA user_version = 1;");
    // Makes sure the step back worked. If the table or the column were still there, the checks
    // after the upgrade would pass without an upgrade having happened.
    ASSERT_EQ(Query("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'PatientLevel%';"), "0\n");
    ASSERT_EQ(Query("SELECT COUNT(*) FROM pragma_table_info('ExamFilesTable') WHERE name = 'TAG_ResultName';"),
              "0\n");

    // Opening the folder again is what triggers the upgrade. The fixture's own archive object,
    // made before the step back, still exists beside it, so the checks below go through the new
    // object.
    UPatientArchives upgraded(m_Folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(upgraded.IsOpen());
    // One opening takes the file from version 1 to 5, through the steps in between. A new schema
    // version changes this number here and in the test of the visit fields.
    EXPECT_EQ(Query("PRAGMA user_version;"), "5\n");
    EXPECT_EQ(Query("SELECT TAG_PatientID FROM PatientTable;"), "P1\n");
    // The row from before the upgrade is still there, and nothing after the bar means that its new
    // column prints as empty.
    EXPECT_EQ(Query("SELECT TAG_FileName, TAG_ResultName FROM ExamFilesTable;"), "a.DCM|\n");
    // The old row reads with an empty result name; a new one keeps its own.
    std::vector<UExamFilesInfo> files;
    ASSERT_TRUE(upgraded.GetExamFileInfoList(UExamFileFilter(1), files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_strResultName, "");
    UExamFilesInfo joint = MakeExamFile(1, "joint");
    joint.m_strResultName = "Result 1";
    ASSERT_TRUE(upgraded.SaveExamFile(joint));
    EXPECT_EQ(Query("SELECT TAG_ResultName FROM ExamFilesTable WHERE TAG_FileName = 'joint.DCM';"), "Result 1\n");
    ASSERT_TRUE(upgraded.GetExamFileInfoList(UExamFileFilter(1), files));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].m_strResultName, "Result 1");
    UPatientLevelFileInfo info = FollowUp("F.cfu");
    EXPECT_TRUE(upgraded.SaveFollowUpFile(1, info));
    // The upgrade must create the index along with the table. Indexes that SQLite makes by itself
    // have names beginning with sqlite_autoindex, so the pattern finds just the named one.
    EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE type='index' AND name LIKE 'PatientLevel%';"),
              "PatientLevelFilesTable_Name\n");
    EXPECT_TRUE(upgraded.IntegrityCheck());
}

TEST_F(PatientArchiveQueriesTest, AnOlderDatabaseGainsTheVisitFieldsInPlace)
{
    // Kept for its indexes, by which the same three rows are read again after the upgrade.
    const UPatientInfo old = Store("P1", "1.2", "1.2.1");
    Query(DropVersion3());
    // A column that survived the step back would make its default below prove nothing, so the test
    // stops at the first one found.
    for (const AddedColumn& column : kVersion3Columns)
        ASSERT_EQ(Query(std::string("SELECT COUNT(*) FROM pragma_table_info('") + column.szTable + "') WHERE name = '" +
                        column.szColumn + "';"),
                  "0\n")
            << column.szColumn;

    UPatientArchives upgraded(m_Folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(upgraded.IsOpen());
    EXPECT_EQ(Query("PRAGMA user_version;"), "5\n");
    // The old rows stay, and read as records that never had the new values.
    for (const AddedColumn& column : kVersion3Columns)
        EXPECT_EQ(Query(std::string("SELECT ") + column.szColumn + " FROM " + column.szTable + ";"),
                  std::string(column.szDefault) + "\n")
            << column.szColumn;
    // A default-constructed record supplies the expected values, so the column defaults of the
    // upgrade and the member defaults of the structures must stay the same. If one side changes
    // alone, an old visit would read differently from a new, blank one.
    const UPatientInfo fresh;
    UPatientBasicInfo patient;
    ASSERT_TRUE(upgraded.GetPatientBasicInfo(old.m_BasicInfo.m_nPatientIndex, patient));
    EXPECT_EQ(patient.m_strPatientID, "P1");
    EXPECT_EQ(patient.m_strMiddleName, "");
    EXPECT_EQ(patient.m_nVetSpecies, fresh.m_BasicInfo.m_nVetSpecies);
    UPatientExamInfo study;
    ASSERT_TRUE(upgraded.GetPatientStudyInfo(old.m_StudyInfo.m_nStudyIndex, study));
    EXPECT_EQ(study.m_strStudyUID, "1.2");
    EXPECT_EQ(study.m_nBPHigh, fresh.m_StudyInfo.m_nBPHigh);
    EXPECT_EQ(study.m_nHRUnit, fresh.m_StudyInfo.m_nHRUnit);
    // Compared exactly, with no tolerance: the 0.12 stored as column default must read as the very
    // value the structure starts with.
    EXPECT_EQ(study.m_fPPSA, fresh.m_StudyInfo.m_fPPSA);
    EXPECT_EQ(study.m_nGAInputType, fresh.m_StudyInfo.m_nGAInputType);
    EXPECT_EQ(study.m_nGestation, fresh.m_StudyInfo.m_nGestation);
    UPatientSeriesInfo series;
    ASSERT_TRUE(upgraded.GetPatientSeriesInfo(old.m_SeriesInfo.m_nSeriesIndex, series));
    // The column default is an empty text, which is no identifier and therefore reads as null.
    EXPECT_TRUE(series.m_ExamMode.IsNull());
    EXPECT_EQ(series.m_strOperator, "");

    // A new patient keeps the new values.
    UPatientInfo info = MakePatientInfo("P2", "2.2", "2.2.1");
    info.m_BasicInfo.m_strMiddleName = "Q";
    info.m_StudyInfo.m_nBPHigh = 120;
    info.m_SeriesInfo.m_ExamMode = UGUID("00112233-4455-6677-8899-AABBCCDDEEFF");
    ASSERT_TRUE(upgraded.SavePatientInfo(info, nullptr, nullptr));
    EXPECT_EQ(Query("SELECT TAG_MiddleName FROM PatientTable WHERE TAG_PatientID = 'P2';"), "Q\n");
    EXPECT_EQ(Query("SELECT TAG_BPHigh FROM StudyTable WHERE TAG_StudyUID = '2.2';"), "120\n");
    // The identifier is stored as its text, in upper case and with dashes, not as raw bytes.
    EXPECT_EQ(Query("SELECT TAG_ExamMode FROM SeriesTable WHERE TAG_SeriesUID = '2.2.1';"),
              "00112233-4455-6677-8899-AABBCCDDEEFF\n");
    EXPECT_TRUE(upgraded.IntegrityCheck());
}

// An identifier column holding anything but an identifier's text reads as
// the null identifier.
TEST_F(PatientArchiveQueriesTest, ExamModeTextsThatAreNoIdentifierReadAsNull)
{
    const UPatientInfo stored = Store("P1", "1.2", "1.2.1");
    // After the empty text and a plain word come three near misses: a last group with 11 digits
    // instead of 12, a plus sign where the first dash belongs, and a G among the hexadecimal
    // digits. Length, separators and digits must therefore each be checked.
    const char* texts[] = {"", "garbage", "00112233-4455-6677-8899-AABBCCDDEEF", "00112233+4455-6677-8899-AABBCCDDEEFF",
                           "0011223G-4455-6677-8899-AABBCCDDEEFF"};
    for (const char* text : texts) {
        Query(std::string("UPDATE SeriesTable SET TAG_ExamMode = '") + text + "';");
        UPatientSeriesInfo series;
        // Filled with a valid identifier first, so that a read which merely skipped a bad text
        // would leave it standing and fail the test.
        series.m_ExamMode = UGUID("00112233-4455-6677-8899-AABBCCDDEEFF");
        ASSERT_TRUE(m_Archive.GetPatientSeriesInfo(stored.m_SeriesInfo.m_nSeriesIndex, series)) << text;
        EXPECT_TRUE(series.m_ExamMode.IsNull()) << text;
    }
    Query("UPDATE SeriesTable SET TAG_ExamMode = '00112233-4455-6677-8899-aabbccddeeff';");
    UPatientSeriesInfo series;
    ASSERT_TRUE(m_Archive.GetPatientSeriesInfo(stored.m_SeriesInfo.m_nSeriesIndex, series));
    // Lower-case digits are accepted and give the same identifier as upper-case ones.
    EXPECT_EQ(series.m_ExamMode, UGUID("00112233-4455-6677-8899-AABBCCDDEEFF"));
}

// ---- Patients ---------------------------------------------------------------------------

TEST_F(PatientArchiveQueriesTest, PatientListAndFolders)
{
    // The 99 must vanish: an archive without patients is a successful answer with an empty list.
    std::vector<std::int32_t> patients{99};
    ASSERT_TRUE(m_Archive.GetPatientList(patients));
    EXPECT_TRUE(patients.empty());
    Store("P1", "1.2", "1.2.1");
    Store("P2", "2.2", "2.2.1");
    Store("P3", "3.2", "3.2.1");
    // Exam 2 is the only one P2 has, and deleting it takes the patient out of the list as well.
    // The others keep their numbers, so the list reads 1, 3 with a gap.
    ASSERT_TRUE(m_Archive.DeleteExam(2, false));
    ASSERT_TRUE(m_Archive.GetPatientList(patients));
    EXPECT_EQ(patients, (std::vector<std::int32_t>{1, 3}));

    const std::string folder3 = m_Folder.Path() + "/Patient3";
    // The size counts the terminating zero. A buffer of the path's length plus one is just enough;
    // one byte less is refused and gives an empty text, not a shortened path.
    struct Case {
        std::int32_t patient;
        std::int32_t size;
        bool ok;
        std::string path;
    } cases[] = {
        {3, 256, true, folder3},
        {3, static_cast<std::int32_t>(folder3.size() + 1), true, folder3},
        {3, static_cast<std::int32_t>(folder3.size()), false, ""},
        {2, 256, false, ""}, // deleted
        {0, 256, false, ""},
        {-1, 256, false, ""},
    };
    for (const Case& c : cases) {
        char buffer[256];
        // With the buffer full of x there is no zero in it, so the comparison below relies on
        // GetPatientFullPath writing one even when it refuses, which leaves an empty string.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(m_Archive.GetPatientFullPath(c.patient, buffer, c.size), c.ok) << c.patient << " " << c.size;
        EXPECT_EQ(std::string(buffer), c.path) << c.patient << " " << c.size;
    }
    EXPECT_FALSE(m_Archive.GetPatientFullPath(3, nullptr, 256));
    // The patient folder holds the patient's exam folders.
    char exam[256];
    ASSERT_TRUE(m_Archive.GetExamFullPath(3, exam, sizeof(exam)));
    // rfind with start position 0 can match only at the beginning, so the result 0 means that the
    // exam path starts with the patient folder and a slash.
    EXPECT_EQ(std::string(exam).rfind(folder3 + "/", 0), 0u);
}

// ---- Follow-up files ----------------------------------------------------------------------

TEST_F(PatientArchiveQueriesTest, FollowUpFilesAreStoredAsSqliteReadsThem)
{
    Store("P1", "1.2", "1.2.1");
    Store("P2", "2.2", "2.2.1");
    UPatientLevelFileInfo second = FollowUp("B.cfu", "Liver");
    UPatientLevelFileInfo first = FollowUp("A.cfu");
    // B.cfu is saved before A.cfu on purpose: it gets number 1, and the list below must show it
    // first, which sorting by name would not do.
    ASSERT_TRUE(m_Archive.SaveFollowUpFile(1, second));
    ASSERT_TRUE(m_Archive.SaveFollowUpFile(1, first));
    UPatientLevelFileInfo other = FollowUp("A.cfu");
    ASSERT_TRUE(m_Archive.SaveFollowUpFile(2, other)); // same name, another patient
    EXPECT_EQ(second.m_nFileIndex, 1);
    EXPECT_EQ(first.m_nFileIndex, 2);
    EXPECT_EQ(first.m_nPatientIndex, 1);
    // FollowUp sets no kind. The value 68 found after saving is what marks a row as a follow-up
    // file, and the row of kind 70 added below is left out for lacking it.
    EXPECT_EQ(first.m_nFileKind, 68);

    // The creation time is compared inside the SELECT and prints as 1 when equal, which keeps the
    // long number out of the expected text. The three records share one time, so the value taken
    // from first holds for all of them.
    EXPECT_EQ(Query("SELECT TAG_PatientLevelFileIndex, TAG_PatientIndex, TAG_FileID, TAG_FileName, "
                    "TAG_CustomFileName, TAG_FileKind, TAG_Status, TAG_FileSize, TAG_CreationDateTime = " +
                    std::to_string(first.m_nCreationDateTime) +
                    " FROM PatientLevelFilesTable ORDER BY 1;"),
              "1|1|{0A1B-B.cfu}|B.cfu|Liver|68|2|6000000000|1\n"
              "2|1|{0A1B-A.cfu}|A.cfu||68|2|6000000000|1\n"
              "3|2|{0A1B-A.cfu}|A.cfu||68|2|6000000000|1\n");

    // In the order stored, with the date and time back.
    std::vector<UPatientLevelFileInfo> files;
    ASSERT_TRUE(m_Archive.GetFollowUpFile(1, files));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].m_strFileName, "B.cfu");
    EXPECT_EQ(files[0].m_strCustomName, "Liver");
    EXPECT_EQ(files[1].m_strFileName, "A.cfu");
    EXPECT_EQ(files[1].m_CreationDateTime, UDateTime(UDate(2025, 1, 2), UTime(3, 4, 5, 600)));
    EXPECT_EQ(files[1].m_nFileSize, 6000000000LL);

    // Rows of another kind, written by sqlite3, are no follow-up files.
    Query("INSERT INTO PatientLevelFilesTable (TAG_PatientIndex, TAG_FileID, TAG_FileName, TAG_CustomFileName, "
          "TAG_FileKind, TAG_Status, TAG_FileSize, TAG_CreationDateTime) VALUES (1, 'x', 'R.pdf', '', 70, 0, 1, 0);");
    // Patient 1 now has three rows, but the list stays at two.
    ASSERT_TRUE(m_Archive.GetFollowUpFile(1, files));
    EXPECT_EQ(files.size(), 2u);
    // A patient who does not exist is no failure here. The list still held two files from the call
    // before, so it must have been emptied.
    ASSERT_TRUE(m_Archive.GetFollowUpFile(7, files));
    EXPECT_TRUE(files.empty());
}

TEST_F(PatientArchiveQueriesTest, FollowUpFileSavesAreRefusedWhole)
{
    Store("P1", "1.2", "1.2.1");
    Store("P2", "2.2", "2.2.1");
    UPatientLevelFileInfo stored = FollowUp("A.cfu");
    ASSERT_TRUE(m_Archive.SaveFollowUpFile(1, stored));
    UPatientLevelFileInfo b = FollowUp("B.cfu");
    ASSERT_TRUE(m_Archive.SaveFollowUpFile(1, b));

    // Index 0 asks for a new record, another number for a rewrite of that row. A name may occur
    // once per patient, so both a new A.cfu and renaming B.cfu to A.cfu are refused. Patient 2
    // cannot rewrite record 1, which belongs to patient 1, and there is no record 40.
    struct Case {
        const char* what;
        std::int32_t patient;
        std::int32_t index;
        std::string name;
    } cases[] = {
        {"unknown patient", 9, 0, "C.cfu"},
        {"no patient", 0, 0, "C.cfu"},
        {"empty name", 1, 0, ""},
        {"name held", 1, 0, "A.cfu"},
        {"rename onto a held name", 1, b.m_nFileIndex, "A.cfu"},
        {"another patient's record", 2, stored.m_nFileIndex, "Z.cfu"},
        {"unknown record", 1, 40, "Z.cfu"},
    };
    // The whole table is kept as text, so a refused save that changed some column or added a row
    // would show in one comparison at the end.
    const std::string before = Query("SELECT * FROM PatientLevelFilesTable ORDER BY 1;");
    for (const Case& c : cases) {
        UPatientLevelFileInfo info = FollowUp(c.name);
        info.m_nFileIndex = c.index;
        // A refused save must not number the record either. If it did, the caller could take it
        // for stored, and the next save would go to a row that does not exist.
        const UPatientLevelFileInfo copy = info;
        EXPECT_FALSE(m_Archive.SaveFollowUpFile(c.patient, info)) << c.what;
        EXPECT_EQ(info.m_nFileIndex, copy.m_nFileIndex) << c.what;
        EXPECT_EQ(info.m_nPatientIndex, copy.m_nPatientIndex) << c.what;
    }
    EXPECT_EQ(Query("SELECT * FROM PatientLevelFilesTable ORDER BY 1;"), before);

    // A stored record is rewritten by its number.
    stored.m_strCustomName = "renamed";
    stored.m_nFileSize = 12;
    // The record keeps its name A.cfu. The row that holds the name is its own, so this is not the
    // clash refused above.
    ASSERT_TRUE(m_Archive.SaveFollowUpFile(1, stored));
    EXPECT_EQ(Query("SELECT TAG_CustomFileName, TAG_FileSize FROM PatientLevelFilesTable WHERE "
                    "TAG_PatientLevelFileIndex = 1;"),
              "renamed|12\n");
}

TEST_F(PatientArchiveQueriesTest, FollowUpFilesAreDeletedByNameOrAll)
{
    Store("P1", "1.2", "1.2.1");
    Store("P2", "2.2", "2.2.1");
    // The same three names go to both patients, so a deletion that forgot the owner would take
    // away rows of patient 2. The apostrophe in the last name would end a text literal if it were
    // pasted into SQL unquoted.
    for (const char* name : {"A.cfu", "B.cfu", "it's.cfu"}) {
        UPatientLevelFileInfo info = FollowUp(name);
        ASSERT_TRUE(m_Archive.SaveFollowUpFile(1, info));
        UPatientLevelFileInfo other = FollowUp(name);
        ASSERT_TRUE(m_Archive.SaveFollowUpFile(2, other));
    }
    // With a name given, the result tells whether a file was found: the second call for the same
    // name is false. The text with OR in it is compared as a name and matches nothing, so the
    // other rows stay.
    EXPECT_TRUE(m_Archive.DeleteFollowUpFile(1, "it's.cfu"));
    EXPECT_FALSE(m_Archive.DeleteFollowUpFile(1, "it's.cfu"));
    EXPECT_FALSE(m_Archive.DeleteFollowUpFile(1, "x' OR '1'='1"));
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_FileName FROM PatientLevelFilesTable ORDER BY 1, 2;"),
              "1|A.cfu\n1|B.cfu\n2|A.cfu\n2|B.cfu\n2|it's.cfu\n");
    // A null name stands for all files of the patient, and patient 2 still has three afterwards.
    EXPECT_TRUE(m_Archive.DeleteFollowUpFile(1, nullptr));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientLevelFilesTable WHERE TAG_PatientIndex = 1;"), "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientLevelFilesTable WHERE TAG_PatientIndex = 2;"), "3\n");
    // Nothing left to delete is no failure.
    EXPECT_TRUE(m_Archive.DeleteFollowUpFile(1, nullptr));
    // 0 is no patient index and is refused, unlike a real patient with nothing left.
    EXPECT_FALSE(m_Archive.DeleteFollowUpFile(0, nullptr));
}

// ---- Exam files by identifiers and by path ----------------------------------------------------

TEST_F(PatientArchiveQueriesTest, ExamImageFilesFollowTheThreeIdentifiers)
{
    const UPatientInfo one = Store("P1", "1.2", "1.2.1");
    const UPatientInfo two = Store("P1", "1.2", "1.2.2");
    const UPatientInfo three = Store("P2", "2.2", "2.2.1");
    // Two files per exam in this order give files 1 and 2 to series 1, 3 and 4 to series 2, and 5
    // and 6 to series 3. The expected lists below use these numbers.
    for (const UPatientInfo* exam : {&one, &two, &three})
        for (const char* uid : {"a", "b"}) {
            UExamFilesInfo file = MakeExamFile(exam->m_SeriesInfo.m_nSeriesIndex, uid);
            ASSERT_TRUE(m_Archive.SaveExamFile(file));
        }
    // A 0 leaves that identifier open, so three zeros list all files. Patient 2 with study 1 gives
    // nothing although series 3 exists, because study 1 belongs to patient 1: the identifiers must
    // hold together.
    struct Case {
        std::int32_t patient;
        std::int32_t study;
        std::int32_t series;
        std::vector<std::int32_t> files;
    } cases[] = {
        {1, 1, 2, {3, 4}},
        {1, 1, 0, {1, 2, 3, 4}},
        {2, 0, 0, {5, 6}},
        {2, 1, 3, {}}, // the identifiers name no exam together
        {0, 0, 0, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        std::vector<UExamFilesInfo> files;
        ASSERT_TRUE(m_Archive.GetExamImgFileList(UExamFileFilter(c.patient, c.study, c.series), files, nullptr));
        std::vector<std::int32_t> indexes;
        for (const UExamFilesInfo& file : files)
            indexes.push_back(file.m_nExamFileIndex);
        EXPECT_EQ(indexes, c.files) << c.patient << "/" << c.study << "/" << c.series;
    }
}

// An image's derived files: those stored under its UID and "-", of its own
// exam, and the label mask still applies; the image itself is not one.
TEST_F(PatientArchiveQueriesTest, DerivedFilesOfAnImageAreThoseNamedAfterIt)
{
    Store("P1", "1.2", "1.2.1");
    Store("P1", "1.2", "1.2.2");
    // The near misses each test one part of the rule: 1.55 begins like 1.5 but has no dash after
    // it, 2.1.5 merely contains the text, and the last file has a fitting name in another exam.
    // 1.5.DCM is the image itself.
    const struct {
        int series;
        const char* name;
        long long labels;
    } stored[] = {
        {1, "1.5.DCM", 2},           {1, "1.5-RESULT_1.CER", 2}, {1, "1.5-RESULT_2.CER", 2},
        {1, "1.5-copy.vave", 8},     {1, "1.55-RESULT_1.CER", 2}, {1, "2.1.5-RESULT_1.CER", 2},
        {2, "1.5-RESULT_3.CER", 2},
    };
    for (const auto& file : stored) {
        UExamFilesInfo record = MakeExamFile(file.series, "x");
        record.m_strFileName = file.name;
        record.m_strFolderName.clear();
        record.m_nLabels = file.labels;
        ASSERT_TRUE(m_Archive.SaveExamFile(record)) << file.name;
    }
    struct Case {
        const char* uid;
        long long mask;
        std::string names;
    } cases[] = {
        {"1.5", UPatientAttributeDef::AnyLabels, "1.5-RESULT_1.CER 1.5-RESULT_2.CER 1.5-copy.vave "},
        {"1.5", 2, "1.5-RESULT_1.CER 1.5-RESULT_2.CER "},
        {"1.55", UPatientAttributeDef::AnyLabels, "1.55-RESULT_1.CER "},
        {"9.9", UPatientAttributeDef::AnyLabels, ""},
    };
    for (const Case& c : cases) {
        // The single argument is the series index, here the first exam.
        UExamFileFilter filter(1);
        filter.SetInstanceUID(c.uid);
        filter.SetLabelMask(c.mask);
        std::vector<UExamFilesInfo> files(1);
        ASSERT_TRUE(m_Archive.GetExamImgFileList(filter, files, nullptr));
        std::string names;
        for (const UExamFilesInfo& file : files)
            names += file.m_strFileName + " ";
        // Mask 2 drops the .vave file, whose label is 8. The spare record put into the list
        // beforehand must be gone too, or its empty name would add a space.
        EXPECT_EQ(names, c.names) << c.uid << " " << c.mask;
    }
}

TEST_F(PatientArchiveQueriesTest, ExamFileIsFoundByItsFullPath)
{
    Store("P1", "1.2", "1.2.1");
    Store("P1", "1.2", "1.2.2");
    UExamFilesInfo file = MakeExamFile(1, "a");
    ASSERT_TRUE(m_Archive.SaveExamFile(file));
    UExamFilesInfo other = MakeExamFile(2, "b");
    ASSERT_TRUE(m_Archive.SaveExamFile(other));
    char folder[256];
    ASSERT_TRUE(m_Archive.GetExamFullPath(1, folder, sizeof(folder)));
    const std::string exam = folder;

    UPatientFileQueryWrapper wrapper(&m_Archive);
    // A path matches only as exam folder, one separator and a stored file name of that series.
    // Either slash will do. The folder must match as a whole, so the path with a 1 added to the
    // folder name is refused although it begins with the right text.
    struct Case {
        std::int32_t series;
        std::string path;
        std::int32_t found; // exam file index, 0 for none
    } cases[] = {
        {1, exam + "/a.DCM", 1},
        {1, exam + "\\a.DCM", 1},
        {2, exam + "/a.DCM", 0},         // another series' folder
        {1, exam + "/b.DCM", 0},         // a name of another series
        {1, exam + "/sub/a.DCM", 0},     // below the folder
        {1, exam + "1/a.DCM", 0},        // a folder that only starts alike
        {1, exam + "a.DCM", 0},          // no separator
        {1, exam + "/", 0},
        {9, exam + "/a.DCM", 0},
    };
    for (const Case& c : cases) {
        UExamFilesInfo info;
        // The marker -5 shows that a failed search leaves the record alone; a successful one
        // replaces it with the file's index.
        info.m_nExamFileIndex = -5;
        EXPECT_EQ(wrapper.GetExamFileInfoByFullPath(c.series, c.path.c_str(), info), c.found != 0) << c.path;
        EXPECT_EQ(info.m_nExamFileIndex, c.found != 0 ? c.found : -5) << c.path;
    }
    UExamFilesInfo info;
    EXPECT_FALSE(wrapper.GetExamFileInfoByFullPath(1, nullptr, info));
    UPatientFileQueryWrapper nothing(nullptr);
    EXPECT_FALSE(nothing.GetExamFileInfoByFullPath(1, (exam + "/a.DCM").c_str(), info));
}

// ---- Updates of file records ----------------------------------------------------------------------------

class FileUpdateTest : public PatientArchiveQueriesTest {
protected:
    void SetUp() override
    {
        Store("P1", "1.2", "1.2.1");
        Store("P2", "2.2", "2.2.1");
        // The files get their numbers in this order: 1 and 2 are A.cfu and B.cfu of patient 1, 3
        // and 4 those of patient 2. The tests that pick a file by record number depend on it.
        for (std::int32_t patient : {1, 2})
            for (const char* name : {"A.cfu", "B.cfu"}) {
                UPatientLevelFileInfo info = FollowUp(name);
                ASSERT_TRUE(m_Archive.SaveFollowUpFile(patient, info));
            }
        for (std::int32_t series : {1, 2})
            for (const char* uid : {"a", "b"}) {
                UExamFilesInfo file = MakeExamFile(series, uid);
                ASSERT_TRUE(m_Archive.SaveExamFile(file));
            }
    }
    std::string Labels() const
    {
        return Query("SELECT TAG_PatientIndex, TAG_FileName, TAG_CustomFileName FROM PatientLevelFilesTable "
                     "ORDER BY 1, 2;");
    }
    std::string ExamLabels() const
    {
        return Query("SELECT TAG_SeriesIndex, TAG_FileName, TAG_CustomFileName FROM ExamFilesTable ORDER BY 1, 2;");
    }
};

TEST_F(FileUpdateTest, ALabelIsWrittenToTheMatchingFileOfTheOwnerOnly)
{
    // The text would close a literal and start a second statement if it were pasted into SQL as it
    // is. It must arrive in the table unchanged, and PatientTable must still have its two rows.
    const std::string hostile = "it's'); DROP TABLE PatientTable; --";
    // The false marks the value as plain text. A pair made with true holds raw SQL, which the
    // update refuses, as a later test shows.
    UDBValuePair label(UPatientArchives::s_szCustomFileName, hostile.c_str(), false);
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(UPatientArchives::s_szFileName, "B.cfu"));
    ASSERT_TRUE(m_Archive.UpdatePatientLevelFilesParam(1, &label, 1, &condition));
    EXPECT_EQ(Labels(), "1|A.cfu|\n1|B.cfu|" + hostile + "\n2|A.cfu|\n2|B.cfu|\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "2\n");

    UDBValuePair exam_label(UPatientArchives::s_szCustomExamFileName, "Exam label", false);
    UQueryExpression by_name;
    by_name.And(UQueryExpression::EqualExp(UPatientArchives::s_szExamFiles, "a.DCM"));
    // The owner is the series here. Series 1 has a file a.DCM as well, which must keep its empty
    // label.
    ASSERT_TRUE(m_Archive.UpdateExamFileParam(2, &exam_label, 1, &by_name));
    EXPECT_EQ(ExamLabels(), "1|a.DCM|\n1|b.DCM|\n2|a.DCM|Exam label\n2|b.DCM|\n");
}

TEST_F(FileUpdateTest, ConditionValuesAreMatchedLiterallyAndCombined)
{
    UDBValuePair label(UPatientArchives::s_szCustomFileName, "L", false);
    // The owner applies on top of the condition: record 3 is an A.cfu, but of patient 2, so an
    // update for patient 1 does not reach it. A condition that matches no row still counts as
    // success; it just changes nothing.
    struct Case {
        const char* what;
        std::vector<std::string> terms;
        std::string labels;
    } cases[] = {
        {"text that reads as SQL matches nothing", {UQueryExpression::EqualExp("TAG_FileName", "x' OR '1'='1")},
         "1|A.cfu|\n1|B.cfu|\n2|A.cfu|\n2|B.cfu|\n"},
        {"two terms", {UQueryExpression::EqualExp("TAG_FileName", "A.cfu"), UQueryExpression::EqualExp("TAG_Status", 2)},
         "1|A.cfu|L\n1|B.cfu|\n2|A.cfu|\n2|B.cfu|\n"},
        {"integer term that matches no row", {UQueryExpression::EqualExp("TAG_Status", 3)},
         "1|A.cfu|\n1|B.cfu|\n2|A.cfu|\n2|B.cfu|\n"},
        {"record number", {UQueryExpression::EqualExp("TAG_PatientLevelFileIndex", 2)},
         "1|A.cfu|\n1|B.cfu|L\n2|A.cfu|\n2|B.cfu|\n"},
        {"another owner's record number", {UQueryExpression::EqualExp("TAG_PatientLevelFileIndex", 3)},
         "1|A.cfu|\n1|B.cfu|\n2|A.cfu|\n2|B.cfu|\n"},
        {"no condition: every file of the owner", {}, "1|A.cfu|L\n1|B.cfu|L\n2|A.cfu|\n2|B.cfu|\n"},
    };
    for (const Case& c : cases) {
        // Labels written by the previous case are cleared first, as each case expects only its
        // own.
        Query("UPDATE PatientLevelFilesTable SET TAG_CustomFileName = '';");
        UQueryExpression condition;
        for (const std::string& term : c.terms)
            condition.And(term);
        // Without terms a null pointer is passed, which widens the update to all files of the
        // owner.
        ASSERT_TRUE(m_Archive.UpdatePatientLevelFilesParam(1, &label, 1, c.terms.empty() ? nullptr : &condition))
            << c.what;
        EXPECT_EQ(Labels(), c.labels) << c.what;
    }
    // A nested group of terms is taken apart too.
    Query("UPDATE PatientLevelFilesTable SET TAG_CustomFileName = '';");
    UQueryExpression inner;
    inner.And(UQueryExpression::EqualExp("TAG_FileName", "B.cfu"));
    // Both follow-up files of patient 1 are of kind 68, so only the name term inside the group can
    // tell them apart; if it were lost, A.cfu would be labelled too.
    inner.And(UQueryExpression::EqualExp("TAG_FileKind", 68));
    UQueryExpression outer;
    outer.And(&inner);
    ASSERT_TRUE(m_Archive.UpdatePatientLevelFilesParam(1, &label, 1, &outer));
    EXPECT_EQ(Labels(), "1|A.cfu|\n1|B.cfu|L\n2|A.cfu|\n2|B.cfu|\n");
}

TEST_F(FileUpdateTest, UnknownColumnsAndOtherConditionsAreRefused)
{
    const std::string before = Labels();
    const std::string exams_before = ExamLabels();
    auto condition_of = [](const std::string& text) {
        UQueryExpression condition;
        condition.And(text);
        return condition;
    };
    // Each case has one thing wrong. The cases with a bad value use the plain file name condition,
    // and those with a bad condition use a good value, so it is clear which part caused the
    // refusal. The owner and record numbers are real columns and still may not be written.
    struct Case {
        const char* what;
        UDBValuePair value;
        std::string condition; // empty: the plain file name condition
    } cases[] = {
        {"unknown column", UDBValuePair("TAG_Nothing", "L", false), ""},
        {"column name with SQL", UDBValuePair("TAG_CustomFileName='x',TAG_FileName", "L", false), ""},
        {"owner index", UDBValuePair("TAG_PatientIndex", 2), ""},
        {"record number", UDBValuePair("TAG_PatientLevelFileIndex", 9), ""},
        {"raw SQL value", UDBValuePair("TAG_CustomFileName", "TAG_FileName", true), ""},
        {"OR", UDBValuePair("TAG_CustomFileName", "L", false),
         "(TAG_FileName = 'A.cfu') OR (TAG_FileName = 'B.cfu')"},
        {"LIKE", UDBValuePair("TAG_CustomFileName", "L", false), UQueryExpression::LikeExp("TAG_FileName", "*", true)},
        {"own SQL", UDBValuePair("TAG_CustomFileName", "L", false), "1=1"},
        {"unknown condition column", UDBValuePair("TAG_CustomFileName", "L", false),
         UQueryExpression::EqualExp("TAG_Nothing", "A.cfu")},
        {"statement after the value", UDBValuePair("TAG_CustomFileName", "L", false),
         "TAG_FileName = 'A.cfu'); DELETE FROM PatientTable; --"},
        {"unterminated text", UDBValuePair("TAG_CustomFileName", "L", false), "TAG_FileName = 'A.cfu"},
    };
    for (const Case& c : cases) {
        UQueryExpression condition =
            condition_of(c.condition.empty() ? UQueryExpression::EqualExp("TAG_FileName", "A.cfu") : c.condition);
        // The same pair and condition go through both update functions, since both must apply the
        // same rules to columns and conditions.
        EXPECT_FALSE(m_Archive.UpdatePatientLevelFilesParam(1, &c.value, 1, &condition)) << c.what;
        EXPECT_FALSE(m_Archive.UpdateExamFileParam(1, &c.value, 1, &condition)) << c.what;
    }
    UDBValuePair label("TAG_CustomFileName", "L", false);
    // A null value list, a count of 0 and owner 0 are refused. Apart from these, a null condition
    // is allowed, so it is not the reason.
    EXPECT_FALSE(m_Archive.UpdatePatientLevelFilesParam(1, nullptr, 1, nullptr));
    EXPECT_FALSE(m_Archive.UpdatePatientLevelFilesParam(1, &label, 0, nullptr));
    EXPECT_FALSE(m_Archive.UpdatePatientLevelFilesParam(0, &label, 1, nullptr));
    EXPECT_EQ(Labels(), before);
    EXPECT_EQ(ExamLabels(), exams_before);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "2\n");
}

// ---- Exam queries ------------------------------------------------------------------------------

class Collector : public UExamNodeCollector {
public:
    // Receives finished records and copies them. With an archive given, it also queries that
    // archive while the outer query is still running.
    explicit Collector(bool descending, UPatientArchives* archive = nullptr)
        : m_bDescending(descending), m_pArchive(archive)
    {
    }
    bool WantsDescendingOrder() const override { return m_bDescending; }
    void AddExamNode(const UExamNodeData& node) override
    {
        m_vNodes.push_back(node);
        // The integer times are turned into date and time parts in the copy; the date checks in
        // the test rely on this step.
        m_vNodes.back().ConvertIntToTime();
        // The archive may be asked again from inside the collector.
        if (m_pArchive != nullptr) {
            UPatientBasicInfo info;
            // Fails if the archive cannot answer a second query before the first has ended, so the
            // archive may not keep its rows in a state that a nested call would disturb.
            EXPECT_TRUE(m_pArchive->GetPatientBasicInfo(node.m_nPatientIndex, info));
        }
    }
    std::string Series() const
    {
        std::string text;
        for (const UExamNodeData& node : m_vNodes)
            text += std::to_string(node.m_nSeriesIndex) + ":" + node.m_strPatientID + " ";
        return text;
    }
    std::vector<UExamNodeData> m_vNodes;

private:
    bool m_bDescending;
    UPatientArchives* m_pArchive;
};

TEST_F(PatientArchiveQueriesTest, ExamQueriesMatchAnyFieldByTheKey)
{
    Store("ID-100", "1.1", "1.1.1", "Smith^Anna");
    Store("ID-100", "1.1", "1.1.2", "Smith^Anna");
    Store("ID-200", "2.1", "2.1.1", "Jones^Bob");
    // The identifier contains both wildcards of LIKE. The keys % and _ must find only this exam;
    // taken as wildcards they would find all four.
    Store("X_7%", "3.1", "3.1.1", "O'Neil^Cy");
    // A maximum of -1 sets no limit and 0 gives no rows. The limit counts after sorting:
    // descending with a maximum of 2 gives series 4 and 3, not the first two turned round.
    struct Case {
        const char* key;
        bool descending;
        std::int32_t max;
        std::string series;
    } cases[] = {
        {"", false, -1, "1:ID-100 2:ID-100 3:ID-200 4:X_7% "},
        {"", true, -1, "4:X_7% 3:ID-200 2:ID-100 1:ID-100 "},
        {"", true, 2, "4:X_7% 3:ID-200 "},
        {"", false, 0, ""},
        {"ID-1", false, -1, "1:ID-100 2:ID-100 "},
        {"smith", false, -1, "1:ID-100 2:ID-100 "}, // any case
        {"JONES", false, -1, "3:ID-200 "},
        {"o'neil", false, -1, "4:X_7% "},
        {"%", false, -1, "4:X_7% "},  // stands for itself
        {"_", false, -1, "4:X_7% "},
        {"Liver", false, -1, "1:ID-100 2:ID-100 3:ID-200 4:X_7% "}, // study description
        {"nobody", false, -1, ""},
    };
    for (const Case& c : cases) {
        UPatientExamComboFilter filter;
        filter.SetAllQueryKey(c.key);
        Collector collector(c.descending, &m_Archive);
        ASSERT_TRUE(m_Archive.QueryPatInfoItems(filter, &collector, c.max)) << c.key;
        EXPECT_EQ(collector.Series(), c.series) << c.key << " " << c.descending << " " << c.max;
    }
    UPatientExamComboFilter filter;
    filter.SetAllQueryKey("Jones");
    Collector collector(false);
    ASSERT_TRUE(m_Archive.QueryPatInfoItems(filter, &collector, -1));
    ASSERT_EQ(collector.m_vNodes.size(), 1u);
    const UExamNodeData& node = collector.m_vNodes[0];
    // Jones is patient 2 but series 3, because the two exams of ID-100 share one patient and one
    // study. Mixed-up index columns would therefore show.
    EXPECT_EQ(node.m_nPatientIndex, 2);
    EXPECT_EQ(node.m_nStudyIndex, 2);
    EXPECT_EQ(node.m_strPatientName, "Jones^Bob");
    EXPECT_EQ(node.m_SeriesDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)));
    EXPECT_EQ(node.m_StudyDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 8, 9, 0)));
    // The cast picks the overload; a bare nullptr would fit the collector and the row output
    // alike.
    EXPECT_FALSE(m_Archive.QueryPatInfoItems(filter, static_cast<UExamNodeCollector*>(nullptr), -1));
}

namespace {
// Writes down what the archive does with it: the calls in order, and each
// row as it stood in the buffer when the row was announced.
class RowOutput : public UPatientInfoOutputInterface {
public:
    explicit RowOutput(bool withBuffer = true) : m_bWithBuffer(withBuffer) {}
    void OutputOneRow() override
    {
        m_strCalls += "row ";
        // The buffer is reused for the next row, so the row has to be copied now.
        m_vRows.push_back(m_Buffer);
        // The next row must not lean on what this one left behind.
        m_Buffer.m_strPatientID = "stale";
    }
    void BeginoutPut() override { m_strCalls += "begin "; }
    void EndOutPut() override { m_strCalls += "end"; }
    // A null buffer plays an output that cannot take rows, for the refusal checked at the end of
    // the test.
    UExamNodeData* GetRowBuffer() override { return m_bWithBuffer ? &m_Buffer : nullptr; }
    std::string Series() const
    {
        std::string text;
        for (const UExamNodeData& node : m_vRows)
            text += std::to_string(node.m_nSeriesIndex) + ":" + node.m_strPatientID + " ";
        return text;
    }
    std::string m_strCalls;
    std::vector<UExamNodeData> m_vRows;

private:
    bool m_bWithBuffer;
    UExamNodeData m_Buffer;
};
} // namespace

// The row-buffer form finds what the collector form finds, in the order of
// the output's property, each row written whole over the buffer.
TEST_F(PatientArchiveQueriesTest, RowOutputsGetTheRowsInTheirOwnOrder)
{
    Store("ID-100", "1.1", "1.1.1", "Smith^Anna");
    Store("ID-200", "2.1", "2.1.1", "Jones^Bob");
    Store("ID-100", "1.1", "1.1.2", "Smith^Anna");
    // The order comes from the output's own property, not from an argument. Begin and end are
    // expected even when no row is found, and a limit of 1 in descending order leaves series 3.
    struct Case {
        const char* key;
        int order; // 0 none, 1 descending index
        std::int32_t max;
        const char* series;
        const char* calls;
    } cases[] = {
        {"", 0, -1, "1:ID-100 2:ID-200 3:ID-100 ", "begin row row row end"},
        {"", 1, -1, "3:ID-100 2:ID-200 1:ID-100 ", "begin row row row end"},
        {"", 1, 1, "3:ID-100 ", "begin row end"},
        {"smith", 1, -1, "3:ID-100 1:ID-100 ", "begin row row end"},
        {"nobody", 1, -1, "", "begin end"},
    };
    for (const Case& c : cases) {
        UPatientExamComboFilter filter;
        filter.SetAllQueryKey(c.key);
        RowOutput output;
        if (c.order == 1)
            output.GetProperty().SetDescOrder(UPatientArchives::s_szSeriesIndex);
        ASSERT_TRUE(m_Archive.QueryPatInfoItems(filter, &output, c.max)) << c.key;
        EXPECT_EQ(output.Series(), c.series) << c.key << " " << c.order << " " << c.max;
        EXPECT_EQ(output.m_strCalls, c.calls) << c.key;
    }
    UPatientExamComboFilter jones;
    jones.SetAllQueryKey("Jones");
    RowOutput output;
    ASSERT_TRUE(m_Archive.QueryPatInfoItems(jones, &output, -1));
    ASSERT_EQ(output.m_vRows.size(), 1u);
    UExamNodeData& node = output.m_vRows[0];
    EXPECT_EQ(node.m_nPatientIndex, 2);
    EXPECT_EQ(node.m_strPatientName, "Jones^Bob");
    // Unlike Collector, RowOutput does not convert the times, so the test does it before comparing
    // dates.
    node.ConvertIntToTime();
    EXPECT_EQ(node.m_SeriesDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)));

    RowOutput unbuffered(false);
    EXPECT_FALSE(m_Archive.QueryPatInfoItems(jones, &unbuffered, -1));
    // An output without a buffer is refused before it is told to begin, so it need not expect an
    // end.
    EXPECT_EQ(unbuffered.m_strCalls, "");
    EXPECT_FALSE(m_Archive.QueryPatInfoItems(jones, static_cast<UPatientInfoOutputInterface*>(nullptr), -1));
}

// Series lists: every exam or those the key finds, by ascending index or
// the order given; a query that fails leaves the list as it was.
TEST_F(PatientArchiveQueriesTest, SeriesListsFollowTheFilterAndTheOrder)
{
    Store("ID-100", "1.1", "1.1.1", "Smith^Anna");
    Store("ID-200", "2.1", "2.1.1", "Jones^Bob");
    Store("ID-100", "1.1", "1.1.2", "Smith^Anna");
    UPatientExamComboFilter smith;
    smith.SetAllQueryKey("smith");
    UPatientExamComboFilter nobody;
    nobody.SetAllQueryKey("nobody");
    UDBPropertyExp descending;
    descending.SetDescOrder(UPatientArchives::s_szSeriesIndex);
    UDBPropertyExp by_time;
    by_time.SetDescOrder(UPatientArchives::s_szSeriesDateTime);
    // The three exams carry the same time from MakePatientInfo, so the second key decides and the
    // result is 1, 2, 3. Descending time alone would leave their order open.
    by_time.SetAscOrder(UPatientArchives::s_szSeriesIndex);
    struct Case {
        const UPatientExamComboFilter* filter;
        UDBPropertyExp* order;
        std::vector<std::int32_t> series;
    } cases[] = {
        {nullptr, nullptr, {1, 2, 3}},
        {nullptr, &descending, {3, 2, 1}},
        {nullptr, &by_time, {1, 2, 3}},
        {&smith, nullptr, {1, 3}},
        {&smith, &descending, {3, 1}},
        {&nobody, nullptr, {}},
    };
    for (const Case& c : cases) {
        // The 99 must be replaced, including by an empty list when the key finds nobody.
        std::vector<std::int32_t> series = {99};
        ASSERT_TRUE(m_Archive.QuerySeriesList(c.filter, series, c.order));
        EXPECT_EQ(series, c.series);
    }
    // The patient index is a column of two of the joined tables.
    UDBPropertyExp ambiguous;
    ambiguous.SetAscOrder("TAG_PatientIndex");
    std::vector<std::int32_t> kept = {7};
    // SQLite rejects a column name that fits two tables, so the query itself fails; the list must
    // then still hold its 7.
    EXPECT_FALSE(m_Archive.QuerySeriesList(nullptr, kept, &ambiguous));
    EXPECT_EQ(kept, std::vector<std::int32_t>{7});
}

// The exam record of a series, read by its index; unknown series and a
// missing archive leave the record alone.
TEST_F(PatientArchiveQueriesTest, ExamRecordsAreReadBySeriesIndex)
{
    Store("ID-100", "1.1", "1.1.1", "Smith^Anna");
    Store("ID-200", "2.1", "2.1.1", "Jones^Bob");
    UPatientInfoQueryWrapper query(&m_Archive);
    UExamNodeData node;
    ASSERT_TRUE(query.GetPatientInfo(2, node));
    EXPECT_EQ(node.m_nPatientIndex, 2);
    EXPECT_EQ(node.m_nStudyIndex, 2);
    EXPECT_EQ(node.m_nSeriesIndex, 2);
    EXPECT_EQ(node.m_strPatientID, "ID-200");
    EXPECT_EQ(node.m_strPatientName, "Jones^Bob");
    EXPECT_EQ(node.m_SeriesDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)));
    EXPECT_EQ(node.m_StudyDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 8, 9, 0)));
    // Indexes start at 1 and two exams are stored, so 0, 3 and -1 lie just outside the range and
    // below zero.
    for (std::int32_t unknown : {0, 3, -1}) {
        UExamNodeData untouched;
        untouched.m_strPatientID = "kept";
        EXPECT_FALSE(query.GetPatientInfo(unknown, untouched)) << unknown;
        EXPECT_EQ(untouched.m_strPatientID, "kept");
    }
    UPatientInfoQueryWrapper without(nullptr);
    EXPECT_FALSE(without.GetPatientInfo(1, node));
    // Checks the table and column constants against the real schema: sqlite3 prints a count of 0
    // only if both names exist.
    EXPECT_EQ(Query(std::string("SELECT count(*) FROM ") + UPatientArchives::s_szExamFilesTableName + " WHERE " +
                    UPatientArchives::s_szExamFiles + " = 'none';"),
              "0\n");
}

} // namespace
