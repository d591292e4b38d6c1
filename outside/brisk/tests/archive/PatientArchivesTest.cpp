/*
 * Exercises one patient archive end to end: opening, file modes, saving and finding records,
 * listing exam files and deleting exams with their folders. Most tests store records through the
 * archive and then read the tables back over a separate SQLite connection, so that the rows are
 * judged independently of the archive's own readers. SavePatientInfo and SaveExamFile write the
 * assigned indexes into the record they are given, and later steps address series, folders and
 * deletions by those indexes. Deletions touch both rows and folders, with PendingRemovalTable
 * recording folders still to be removed. Expected indexes follow from the order of the saves in a
 * test, so reordering them changes the numbers.
 */
#include "ArchiveTestSupport.h"
#include "FileTestSupport.h"
#include "UDBPropertyExp.h"
#include "UDBSession.h"
#include "UExamFileFilter.h"
#include "UFileUtilProgressNotify.h"
#include "UOwnerOnlyFiles.h"
#include "UPatientArchives.h"
#include "UPatientInfoEx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {


// Every TEST_F gets a new object of this class, hence an empty folder and a new database, so
// indexes start from 1 in each of those tests.
class PatientArchivesTest : public ::testing::Test {
protected:
    PatientArchivesTest() : m_Archive(m_Folder.Path().c_str(), true, nullptr) {}

    std::string Db() const { return m_Archive.GetDBFilePath(); }
    // Returns the result as text: columns joined by "|", and a line break after each row. A query
    // without rows gives an empty text.
    std::string Query(const std::string& sql) const { return Sql(Db(), sql); }

    // A patient with one study and one series; their three indexes.
    UPatientInfo Store(const std::string& patient, const std::string& study, const std::string& series)
    {
        // The save writes the indexes into this record, so the returned copy carries them. A
        // failed save is reported with EXPECT_TRUE because the ASSERT macros return without a
        // value and cannot be used in a function that returns one.
        UPatientInfo info = MakePatientInfo(patient, study, series);
        EXPECT_TRUE(m_Archive.SavePatientInfo(info, nullptr, nullptr));
        return info;
    }

    // Must stay declared before m_Archive: the archive is built from this path, and members are
    // destroyed in reverse order, so the archive closes before its folder object goes.
    TempFolder m_Folder;
    UPatientArchives m_Archive;
};

TEST_F(PatientArchivesTest, NewDatabaseRunsWriteAheadLoggingWithItsSchemaVersion)
{
    ASSERT_TRUE(m_Archive.IsOpen());
    EXPECT_EQ(Db(), m_Folder.Path() + "/PatientArchive.db");
    // Write-ahead mode is stored in the database file itself, so a separate connection reports it
    // too.
    EXPECT_EQ(Query("PRAGMA journal_mode;"), "wal\n");
    EXPECT_EQ(Query("PRAGMA user_version;"), "5\n");
    // The name filter leaves out SQLite's internal tables. A table added to the schema has to be
    // added to this list in alphabetical order.
    EXPECT_EQ(Query("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name;"),
              "ExamFilesTable\nPatientLevelFilesTable\nPatientTable\nPendingRemovalTable\nSeriesExtraTable\n"
              "SeriesTable\nStudyExtraTable\nStudyTable\n");
    EXPECT_TRUE(m_Archive.IntegrityCheck());
}

TEST(PatientArchiveModes, AFreshArchiveIsTheOwnersAloneWhateverTheUmask)
{
    // With a umask of 0 nothing is masked away, so the modes seen below are the ones the archive
    // asks for. Under a umask of 077 files opened to everyone would still come out as 0600.
    ScopedUmask open_mask(0);
    TempFolder top;
    // A mode other than 0700 shows whether the archive leaves a folder alone that was there before
    // it.
    ASSERT_EQ(::chmod(top.Path().c_str(), 0755), 0);
    const std::string folder = top.Path() + "/data/patients";
    {
        UPatientArchives archive(folder.c_str(), true, nullptr);
        ASSERT_TRUE(archive.IsOpen());
        UPatientInfo info = MakePatientInfo("P1", "1.2", "1.2.1");
        ASSERT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
        const std::string db = archive.GetDBFilePath();
        // Each file of the open database, journals included, and each folder
        // the archive made; the folder that was there keeps its mode.
        for (const std::string& file : {db, db + "-wal", db + "-shm"})
            EXPECT_EQ(ModeOf(file), "0600") << file;
        EXPECT_EQ(ModeOf(top.Path() + "/data"), "0700");
        EXPECT_EQ(ModeOf(folder), "0700");
        EXPECT_EQ(ModeOf(top.Path()), "0755");
    }

    // A database an earlier build left open to everyone is closed at the
    // next open, its write-ahead log with it.
    const std::string db = folder + "/PatientArchive.db";
    {
        // The writer stays open to the end of this block because SQLite removes the write-ahead
        // log when the last connection closes. Without it there would be no -wal file for the
        // reader to restrict.
        UPatientArchives writer(folder.c_str(), false, nullptr);
        UPatientInfo info = MakePatientInfo("P2", "2.2", "2.2.1");
        ASSERT_TRUE(writer.SavePatientInfo(info, nullptr, nullptr));
        for (const std::string& file : {db, db + "-wal"})
            ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        UPatientArchives reader(folder.c_str(), false, nullptr);
        ASSERT_TRUE(reader.IsOpen());
        EXPECT_EQ(ModeOf(db), "0600");
        EXPECT_EQ(ModeOf(db + "-wal"), "0600");
        // Restricting the files must not lose the committed rows: P2 is the second patient saved
        // in this folder, so its index is 2.
        EXPECT_EQ(reader.GetPatientIndexByID("P2"), 2);
    }
}

TEST(PatientArchiveModes, OwnerOnlyFoldersAndFiles)
{
    ScopedUmask open_mask(0);
    TempFolder top;
    ASSERT_EQ(::chmod(top.Path().c_str(), 0751), 0);
    // The doubled and the trailing slash must not count as folder names: exactly a, b and c are
    // made, and the folder above them keeps 0751.
    EXPECT_TRUE(UOwnerOnlyFiles::MakeFolders(top.Path() + "/a//b/c/"));
    EXPECT_EQ(ModeOf(top.Path()), "0751");
    for (const char* made : {"/a", "/a/b", "/a/b/c"})
        EXPECT_EQ(ModeOf(top.Path() + made), "0700") << made;
    // A folder that is already there counts as success, while an empty path is refused.
    EXPECT_TRUE(UOwnerOnlyFiles::MakeFolders(top.Path() + "/a"));
    EXPECT_FALSE(UOwnerOnlyFiles::MakeFolders(""));

    const std::string file = top.File("a/file");
    { std::ofstream(file) << "x"; }
    EXPECT_FALSE(UOwnerOnlyFiles::MakeFolders(file + "/below")) << "a file is in the way";
    // With a umask of 0 a plain output stream creates the file as 0666, which gives RestrictFile
    // something to take away.
    ASSERT_EQ(ModeOf(file), "0666");
    EXPECT_TRUE(UOwnerOnlyFiles::RestrictFile(file));
    EXPECT_EQ(ModeOf(file), "0600");
    const std::string made = top.File("a/made");
    EXPECT_TRUE(UOwnerOnlyFiles::MakeFile(made));
    EXPECT_EQ(ModeOf(made), "0600");
    // Opens up the file and fills it, so the next MakeFile call has to narrow the mode without
    // emptying it: the four bytes of "kept" must still be there.
    ASSERT_EQ(::chmod(made.c_str(), 0644), 0);
    { std::ofstream(made) << "kept"; }
    EXPECT_TRUE(UOwnerOnlyFiles::MakeFile(made)) << "one that is there is restricted";
    EXPECT_EQ(ModeOf(made), "0600");
    EXPECT_EQ(ReadBytes(made).size(), 4u);

    // A link is not followed: its target keeps its mode.
    const std::string target = top.File("target");
    { std::ofstream(target) << "y"; }
    // chmod follows symbolic links, so restricting the link by its name alone would change the
    // target. RestrictFile has to refuse the link and leave the target at 0666.
    ASSERT_EQ(::symlink(target.c_str(), top.File("link").c_str()), 0);
    EXPECT_FALSE(UOwnerOnlyFiles::RestrictFile(top.File("link")));
    EXPECT_EQ(ModeOf(target), "0666");
    // RestrictFile handles regular files only: a folder is refused, and so is a name that does not
    // exist.
    EXPECT_FALSE(UOwnerOnlyFiles::RestrictFile(top.File("a")));
    EXPECT_FALSE(UOwnerOnlyFiles::RestrictFile(top.File("absent")));
}

// Everything below a folder made owner-only, at any depth; the folder
// itself, and what a link below it points to, keep their modes.
TEST(PatientArchiveModes, EverythingBelowAFolderMadeOwnerOnly)
{
    ScopedUmask open_mask(0);
    TempFolder top;
    const std::string root = top.File("export");
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((root + "/tables").c_str(), 0777), 0);
    ASSERT_EQ(::mkdir((root + "/tables/deep").c_str(), 0777), 0);
    for (const char* file : {"/shot.jpg", "/tables/1.csv", "/tables/deep/2.csv"})
        std::ofstream(root + file) << "x";
    const std::string outside = top.File("outside");
    { std::ofstream(outside) << "y"; }
    // The link lies below the folder and points outside it. The walk has to pass over it and still
    // succeed, since RestrictBelow is expected to return true.
    ASSERT_EQ(::symlink(outside.c_str(), (root + "/link").c_str()), 0);
    EXPECT_TRUE(UOwnerOnlyFiles::RestrictBelow(root));
    EXPECT_EQ(ModeOf(root), "0755");
    // Folders get 0700 and files 0600: a folder needs the execute bit to be entered, a file here
    // does not.
    for (const char* folder : {"/tables", "/tables/deep"})
        EXPECT_EQ(ModeOf(root + folder), "0700") << folder;
    for (const char* file : {"/shot.jpg", "/tables/1.csv", "/tables/deep/2.csv"})
        EXPECT_EQ(ModeOf(root + file), "0600") << file;
    EXPECT_EQ(ModeOf(outside), "0666");
    // An absent folder is a failure, unlike a link found on the way.
    EXPECT_FALSE(UOwnerOnlyFiles::RestrictBelow(top.File("absent")));
}

TEST_F(PatientArchivesTest, ReopeningKeepsTheRowsAndTheSchema)
{
    Store("P1", "1.2.3", "1.2.3.4");
    // Opened while the fixture's archive is still open, so two connections share the file. The
    // create flag is false, since the database exists already.
    UPatientArchives again(m_Folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.GetPatientIndexByID("P1"), 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "1\n");
}

TEST_F(PatientArchivesTest, OpeningWithoutCreateNeedsAnExistingDatabase)
{
    TempFolder empty;
    UPatientArchives absent(empty.Path().c_str(), false, nullptr);
    EXPECT_FALSE(absent.IsOpen());
    // The refused open must not leave an empty database behind, or the next open without the
    // create flag would succeed.
    EXPECT_FALSE(std::filesystem::exists(empty.File("PatientArchive.db")));
    // A lookup on an archive that did not open answers 0, the same as for an unknown patient, so
    // callers that need the difference have to ask IsOpen.
    EXPECT_EQ(absent.GetPatientIndexByID("P1"), 0);
}

// Rows that another program wrote are found and read as the archive's own.
TEST_F(PatientArchivesTest, RowsWrittenBySqliteAreReadBack)
{
    // A stored time is a Julian day number times the 86400000 milliseconds of a day, plus the
    // milliseconds since midnight. Day 2460437 is 6 May 2024, and 1234 is 1.234 seconds past
    // midnight.
    const long long created = 2460437LL * 86400000 + 1234;
    // The index columns are left out, so the database numbers the rows itself: one patient, one
    // study, series r1 as 1 and r2 as 2. The exam file is attached to series 2 to tell the two
    // apart.
    Query("INSERT INTO PatientTable(TAG_PatientID, TAG_Name, TAG_FirstName, TAG_LastName, TAG_Gender, TAG_Birthday) "
          "VALUES('X1', 'Zed Ann', 'Ann', 'Zed', 0, 131072257);"
          "INSERT INTO StudyTable(TAG_PatientIndex, TAG_StudyUID) VALUES(1, 's1');"
          "INSERT INTO SeriesTable(TAG_StudyIndex, TAG_PatientIndex, TAG_SeriesUID) VALUES(1, 1, 'r1'), (1, 1, 'r2');"
          "INSERT INTO ExamFilesTable(TAG_SeriesIndex, TAG_StudyIndex, TAG_PatientIndex, TAG_FolderName, "
          "TAG_FileName, TAG_FileSize, TAG_CreationDateTime, TAG_Labels, TAG_FileType) "
          "VALUES(2, 1, 1, 'f', 'f.SR', 123, " +
          std::to_string(created) + ", 8, 63);");
    EXPECT_EQ(m_Archive.GetPatientIndexByID("X1"), 1);
    EXPECT_EQ(m_Archive.GetStudyIndexByID(1, "s1"), 1);
    EXPECT_EQ(m_Archive.GetSeriesIndexByID(1, "r2"), 2);
    UPatientBasicInfo patient;
    ASSERT_TRUE(m_Archive.GetPatientBasicInfo(1, patient));
    EXPECT_EQ(patient.m_nPatientIndex, 1);
    EXPECT_EQ(patient.m_strName, "Zed Ann");
    EXPECT_EQ(patient.m_strFirstName, "Ann");
    EXPECT_EQ(patient.m_strLastName, "Zed");
    EXPECT_EQ(patient.m_nGender, 0);
    // A birthday is packed as year, month and day: (2000 << 16) | (1 << 8) | 1 = 131072000 + 256 +
    // 1 = 131072257, which is 1 January 2000.
    EXPECT_EQ(patient.m_nBirthday, 131072257);
    std::vector<int> series;
    ASSERT_TRUE(m_Archive.GetPatientSeriesList(1, series));
    EXPECT_EQ(series, (std::vector<int>{1, 2}));
    std::vector<UExamFilesInfo> files;
    ASSERT_TRUE(m_Archive.GetExamFileInfoList(UExamFileFilter(2), files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_nExamFileIndex, 1);
    EXPECT_EQ(files[0].m_nSeriesIndex, 2);
    EXPECT_EQ(files[0].m_strFolderName, "f");
    EXPECT_EQ(files[0].m_strFileName, "f.SR");
    EXPECT_EQ(files[0].m_nFileSize, 123);
    EXPECT_EQ(files[0].m_nFileType, 63);
    EXPECT_EQ(files[0].m_nLabels, 8);
    EXPECT_EQ(files[0].m_CreationDateTime, UDateTime(UDate(2024, 5, 6), UTime(1234)));
    char folder[256];
    // The folder path is built from the indexes, and it is returned although no such folder has
    // been made on disk here.
    ASSERT_TRUE(m_Archive.GetExamFullPath(2, folder, sizeof(folder)));
    EXPECT_EQ(std::string(folder), m_Folder.Path() + "/Patient1/Exam2");
}

TEST_F(PatientArchivesTest, NewPatientStudyAndSeriesAreStoredFromIndexOne)
{
    // The record comes back with the indexes filled in, including the owners' indexes repeated in
    // the study and the series. Those copies must agree with the rows read below.
    const UPatientInfo info = Store("P1", "1.2.3", "1.2.3.4");
    EXPECT_EQ(info.m_BasicInfo.m_nPatientIndex, 1);
    EXPECT_EQ(info.m_StudyInfo.m_nStudyIndex, 1);
    EXPECT_EQ(info.m_StudyInfo.m_nPatientIndex, 1);
    EXPECT_EQ(info.m_SeriesInfo.m_nSeriesIndex, 1);
    EXPECT_EQ(info.m_SeriesInfo.m_nStudyIndex, 1);
    EXPECT_EQ(info.m_SeriesInfo.m_nPatientIndex, 1);
    // The birthday, 29 February 1980, packs to 129761280 + 512 + 29 = 129761821.
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_PatientID, TAG_Name, TAG_FirstName, TAG_LastName, TAG_Gender, "
                    "TAG_Birthday FROM PatientTable;"),
              "1|P1|Doe^Jane|Jane|Doe|1|" + std::to_string((1980 << 16) | (2 << 8) | 29) + "\n");
    // 07:08:09 is (7 * 60 + 8) * 60 + 9 = 25689 seconds, so 25689000 milliseconds are added to the
    // day's value.
    const long long study_time = 2460437LL * 86400000 + ((7 * 60 + 8) * 60 + 9) * 1000;
    EXPECT_EQ(Query("SELECT TAG_StudyIndex, TAG_PatientIndex, TAG_StudyUID, TAG_StudyDescription, "
                    "TAG_StudyDateTime, TAG_Height, TAG_HeightUnit FROM StudyTable;"),
              "1|1|1.2.3|Liver|" + std::to_string(study_time) + "|170.0|3002\n");
    EXPECT_EQ(Query("SELECT TAG_SeriesIndex, TAG_StudyIndex, TAG_PatientIndex, TAG_SeriesUID, TAG_SeriesID, "
                    "TAG_Modality FROM SeriesTable;"),
              "1|1|1|1.2.3.4|1.2.3.4|US\n");
}

TEST_F(PatientArchivesTest, StoredPatientIsNeverRewrittenAndTheRecordTakesItOver)
{
    Store("P1", "1.2.3", "1.2.3.4");
    // Same patient ID with another name, gender and birthday, under a study and series that are
    // new. The patient part has to be found and the other two added in one save.
    UPatientInfo second = MakePatientInfo("P1", "9.8", "9.8.7", "Other^Name");
    second.m_BasicInfo.m_nGender = 2;
    second.m_BasicInfo.m_nBirthday = 0;
    ASSERT_TRUE(m_Archive.SavePatientInfo(second, nullptr, nullptr));
    EXPECT_EQ(second.m_BasicInfo.m_nPatientIndex, 1);
    // The stored values replace those in the caller's record, so after a save the record shows
    // what the archive holds, not what the caller passed in.
    EXPECT_EQ(second.m_BasicInfo.m_strName, "Doe^Jane");
    EXPECT_EQ(second.m_BasicInfo.m_nGender, 1);
    EXPECT_EQ(second.m_StudyInfo.m_nStudyIndex, 2);
    EXPECT_EQ(second.m_SeriesInfo.m_nSeriesIndex, 2);
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_Name, TAG_Gender FROM PatientTable;"), "1|Doe^Jane|1\n");
    EXPECT_EQ(Query("SELECT TAG_StudyIndex, TAG_PatientIndex, TAG_StudyUID FROM StudyTable ORDER BY 1;"),
              "1|1|1.2.3\n2|1|9.8\n");
}

TEST_F(PatientArchivesTest, KnownStudyAndSeriesAreFoundNotAdded)
{
    Store("P1", "1.2.3", "1.2.3.4");
    UPatientInfo again = MakePatientInfo("P1", "1.2.3", "1.2.3.4");
    // A changed description shows whether a known study is written again. The stored text must
    // stay "Liver".
    again.m_StudyInfo.m_strStudyDescription = "changed";
    ASSERT_TRUE(m_Archive.SavePatientInfo(again, nullptr, nullptr));
    EXPECT_EQ(again.m_StudyInfo.m_nStudyIndex, 1);
    EXPECT_EQ(again.m_SeriesInfo.m_nSeriesIndex, 1);
    // Only the series UID is new, so the study is found as 1 and one series row is added as 2.
    UPatientInfo new_series = MakePatientInfo("P1", "1.2.3", "1.2.3.5");
    ASSERT_TRUE(m_Archive.SavePatientInfo(new_series, nullptr, nullptr));
    EXPECT_EQ(new_series.m_StudyInfo.m_nStudyIndex, 1);
    EXPECT_EQ(new_series.m_SeriesInfo.m_nSeriesIndex, 2);
    // With a single row, MAX simply returns that row's description, so one query checks both the
    // count and the text.
    EXPECT_EQ(Query("SELECT COUNT(*), MAX(TAG_StudyDescription) FROM StudyTable;"), "1|Liver\n");
    EXPECT_EQ(Query("SELECT TAG_SeriesIndex, TAG_StudyIndex, TAG_SeriesUID FROM SeriesTable ORDER BY 1;"),
              "1|1|1.2.3.4\n2|1|1.2.3.5\n");
}

// A UID is unique within its owner only: another patient's study, or
// another study's series, may carry the same one.
TEST_F(PatientArchivesTest, UidsAreUniqueWithinTheirOwnerOnly)
{
    const UPatientInfo a = Store("P1", "1.2", "1.2.1");
    // Repeats both UIDs of the first patient. A study lookup that ignored the patient would return
    // study 1 here and attach the series to the wrong patient.
    const UPatientInfo b = Store("P2", "1.2", "1.2.1");
    EXPECT_EQ(b.m_StudyInfo.m_nStudyIndex, 2);
    EXPECT_EQ(b.m_SeriesInfo.m_nSeriesIndex, 2);
    // The series UID repeats under a new study of P1. Indexes are counted over the whole table and
    // not per owner, so this is study 3 and series 3.
    const UPatientInfo c = Store("P1", "1.3", "1.2.1");
    EXPECT_EQ(c.m_StudyInfo.m_nStudyIndex, 3);
    EXPECT_EQ(c.m_SeriesInfo.m_nSeriesIndex, 3);
    EXPECT_EQ(m_Archive.GetStudyIndexByID(1, "1.2"), 1);
    EXPECT_EQ(m_Archive.GetStudyIndexByID(2, "1.2"), 2);
    EXPECT_EQ(m_Archive.GetSeriesIndexByID(3, "1.2.1"), 3);
    EXPECT_EQ(m_Archive.GetSeriesIndexByID(1, "1.2.1"), 1);
    // "1.3" is the UID of a study, not of a series in study 1, so the lookup finds nothing.
    // Patient index 0 on the next line has no studies either.
    EXPECT_EQ(m_Archive.GetSeriesIndexByID(1, "1.3"), 0);
    EXPECT_EQ(m_Archive.GetStudyIndexByID(0, "1.2"), 0);
    // The database itself refuses a second patient of one ID.
    const CliResult twice = RunSqliteCli(Db(), "INSERT INTO PatientTable(TAG_PatientID) VALUES('P1');");
    EXPECT_NE(twice.status, 0);
    EXPECT_NE(twice.output.find("UNIQUE"), std::string::npos) << twice.output;
}

TEST_F(PatientArchivesTest, RecordWithoutAnIdentifierIsRefusedWhole)
{
    // Each case leaves out one of the three identifiers. In the last two the patient, or the
    // patient and study, could have been stored, so they show that nothing is written in part.
    struct Case {
        const char* patient;
        const char* study;
        const char* series;
    } cases[] = {{"", "1.2", "1.2.3"}, {"P1", "", "1.2.3"}, {"P1", "1.2", ""}};
    for (const Case& c : cases) {
        UPatientInfo info = MakePatientInfo(c.patient, c.study, c.series);
        EXPECT_FALSE(m_Archive.SavePatientInfo(info, nullptr, nullptr));
        // A refused record keeps index 0, so a caller cannot mistake it for a stored one.
        EXPECT_EQ(info.m_BasicInfo.m_nPatientIndex, 0);
        EXPECT_EQ(info.m_SeriesInfo.m_nSeriesIndex, 0);
    }
    EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM PatientTable) + (SELECT COUNT(*) FROM StudyTable) + "
                    "(SELECT COUNT(*) FROM SeriesTable);"),
              "0\n");
}

// Texts reach the database only as bound values: quotes and SQL in an ID
// are stored and found as they are.
TEST_F(PatientArchivesTest, TextsAreBoundNeverPartOfTheStatement)
{
    const std::string hostile = "x'); DROP TABLE PatientTable; --";
    const UPatientInfo info = Store(hostile, "1.2' OR '1'='1", "\"s\"");
    EXPECT_EQ(m_Archive.GetPatientIndexByID(hostile.c_str()), info.m_BasicInfo.m_nPatientIndex);
    EXPECT_EQ(m_Archive.GetStudyIndexByID(1, "1.2' OR '1'='1"), 1);
    // If the text were pasted into the statement, the condition would read 'x' OR '1'='1', which
    // is true for every row, and study 1 would be found. Bound as a value it matches nothing.
    EXPECT_EQ(m_Archive.GetStudyIndexByID(1, "x' OR '1'='1"), 0);
    EXPECT_EQ(m_Archive.GetPatientIndexByID("x"), 0);
    EXPECT_EQ(Query("SELECT TAG_PatientID FROM PatientTable;"), hostile + "\n");
    EXPECT_EQ(Query("SELECT TAG_StudyUID FROM StudyTable;"), "1.2' OR '1'='1\n");
}

TEST_F(PatientArchivesTest, BasicInfoIsReadAndSaved)
{
    UPatientBasicInfo none;
    EXPECT_FALSE(m_Archive.GetPatientBasicInfo(1, none));

    // The patient index is still 0 here, which makes SaveBasicInfo add a row and fill in the
    // index. With an index set it updates that row, as the renaming below shows.
    UPatientBasicInfo patient;
    patient.m_strPatientID = "A7";
    patient.m_strName = "Li^Lei";
    patient.m_nBirthday = UPatientBasicInfo::PackBirthday(2000, 1, 1);
    ASSERT_TRUE(m_Archive.SaveBasicInfo(patient));
    EXPECT_EQ(patient.m_nPatientIndex, 1);
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_PatientID, TAG_Name, TAG_Birthday FROM PatientTable;"),
              "1|A7|Li^Lei|131072257\n");

    // Unlike SavePatientInfo, which takes over the stored patient, SaveBasicInfo refuses a new
    // record whose ID is taken and leaves its index at 0.
    UPatientBasicInfo twin;
    twin.m_strPatientID = "A7";
    EXPECT_FALSE(m_Archive.SaveBasicInfo(twin));
    EXPECT_EQ(twin.m_nPatientIndex, 0);
    // A record without a patient ID is refused as well.
    UPatientBasicInfo nameless;
    EXPECT_FALSE(m_Archive.SaveBasicInfo(nameless));

    UPatientBasicInfo read;
    ASSERT_TRUE(m_Archive.GetPatientBasicInfo(1, read));
    EXPECT_EQ(read.m_strName, "Li^Lei");
    read.m_strName = "Li^Mei";
    ASSERT_TRUE(m_Archive.SaveBasicInfo(read));
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_Name FROM PatientTable;"), "1|Li^Mei\n");

    UPatientBasicInfo other;
    other.m_strPatientID = "B8";
    ASSERT_TRUE(m_Archive.SaveBasicInfo(other));
    // Changing the ID of patient 2 to the one patient 1 holds must fail, and the row must keep B8.
    other.m_strPatientID = "A7";
    EXPECT_FALSE(m_Archive.SaveBasicInfo(other));
    UPatientBasicInfo gone;
    // An index without a row is refused and not added, so an update of a patient deleted meanwhile
    // does not bring it back.
    gone.m_nPatientIndex = 99;
    gone.m_strPatientID = "C9";
    EXPECT_FALSE(m_Archive.SaveBasicInfo(gone));
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_PatientID FROM PatientTable ORDER BY 1;"), "1|A7\n2|B8\n");
}

TEST_F(PatientArchivesTest, ExamFilesAreStoredUnderTheirSeries)
{
    Store("P1", "1.2", "1.2.1");
    Store("P2", "2.2", "2.2.1");
    // Series 2 belongs to patient 2 and study 2. The patient index 7 set next is overwritten with
    // the series' owner, in the record as well as in the row.
    UExamFilesInfo file = MakeExamFile(2, "1.2.840.5");
    file.m_nPatientIndex = 7; // the series decides the owners
    ASSERT_TRUE(m_Archive.SaveExamFile(file));
    EXPECT_EQ(file.m_nExamFileIndex, 1);
    EXPECT_EQ(file.m_nPatientIndex, 2);
    EXPECT_EQ(file.m_nStudyIndex, 2);
    // 07:09:30.250 is ((7 * 60 + 9) * 60 + 30) * 1000 + 250 = 25770250 milliseconds. The file size
    // of 5000000000 in the row below does not fit 32 bits, so a narrowing on the way would show.
    const long long created = 2460437LL * 86400000 + ((7 * 60 + 9) * 60 + 30) * 1000 + 250;
    EXPECT_EQ(Query("SELECT TAG_ExamFileIndex, TAG_SeriesIndex, TAG_StudyIndex, TAG_PatientIndex, TAG_FolderName, "
                    "TAG_FileName, TAG_FileType, TAG_InstanceNumber, TAG_FileSize, TAG_CreationDateTime, TAG_Labels "
                    "FROM ExamFilesTable;"),
              "1|2|2|2|1.2.840.5|1.2.840.5.DCM|17|3|5000000000|" + std::to_string(created) + "|34\n");

    // A file name may occur once in a series. The same name in series 1 is accepted below, and a
    // file for series 3, which does not exist, is refused.
    UExamFilesInfo same_name = MakeExamFile(2, "1.2.840.5");
    EXPECT_FALSE(m_Archive.SaveExamFile(same_name));
    EXPECT_EQ(same_name.m_nExamFileIndex, 0);
    UExamFilesInfo other_series = MakeExamFile(1, "1.2.840.5");
    EXPECT_TRUE(m_Archive.SaveExamFile(other_series));
    UExamFilesInfo no_series = MakeExamFile(3, "1.2.840.6");
    EXPECT_FALSE(m_Archive.SaveExamFile(no_series));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");

    // The record now has index 1, so saving it again updates that row and does not clash with its
    // own file name.
    file.m_strCustomName = "mine";
    ASSERT_TRUE(m_Archive.SaveExamFile(file));
    EXPECT_EQ(Query("SELECT TAG_ExamFileIndex, TAG_CustomFileName FROM ExamFilesTable ORDER BY 1;"),
              "1|mine\n2|\n");
}

// A write the database refuses says why in the engine's words: another
// connection holding the write lock refuses both writes of a filing; a
// refusal of the archive's own (a name the series holds) comes with no
// words, never with those of an earlier failure; a stored record with none.
TEST_F(PatientArchivesTest, AWriteTheDatabaseRefusesSaysWhyInItsWords)
{
    Store("P1", "1.2", "1.2.1");
    UExamFilesInfo stored = MakeExamFile(1, "1.2.840.5");
    ASSERT_TRUE(m_Archive.SaveExamFile(stored));
    // Shortens the wait for a lock to 50 milliseconds, so that the two refused writes below fail
    // quickly.
    ASSERT_TRUE(m_Archive.SetBusyTimeoutForTesting(50));
    {
        UDBSession holder;
        // A second connection takes the write lock and keeps it. SQLite allows one writer at a
        // time, so the archive's writes have to fail once the timeout is over.
        ASSERT_TRUE(UPatientArchives::OpenConnection(holder, Db()));
        ASSERT_TRUE(holder.StartImmediateTransaction());
        // A marker value: the save has to replace it on every path, by the database's message or
        // by an empty text. It is set again before each call so that an earlier result cannot pass
        // for a new one.
        std::string why = "unchanged";
        UPatientInfo patient = MakePatientInfo("P2", "2.2", "2.2.1");
        EXPECT_FALSE(m_Archive.SavePatientInfo(patient, nullptr, nullptr, &why));
        EXPECT_EQ(why, "database is locked");
        why = "unchanged";
        UExamFilesInfo file = MakeExamFile(1, "1.2.840.6");
        EXPECT_FALSE(m_Archive.SaveExamFile(file, &why));
        EXPECT_EQ(why, "database is locked");
        // Ends the lock before the writes that follow, which must be judged on their own merits.
        ASSERT_TRUE(holder.CommitTransaction());
    }
    std::string why = "unchanged";
    UExamFilesInfo same_name = MakeExamFile(1, "1.2.840.5");
    EXPECT_FALSE(m_Archive.SaveExamFile(same_name, &why));
    EXPECT_EQ(why, "");
    why = "unchanged";
    UExamFilesInfo file = MakeExamFile(1, "1.2.840.6");
    EXPECT_TRUE(m_Archive.SaveExamFile(file, &why));
    EXPECT_EQ(why, "");
    UPatientInfo patient = MakePatientInfo("P2", "2.2", "2.2.1");
    why = "unchanged";
    EXPECT_TRUE(m_Archive.SavePatientInfo(patient, nullptr, nullptr, &why));
    EXPECT_EQ(why, "");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ExamFilesTable;"), "2\n");
}

TEST_F(PatientArchivesTest, ExamFileListsFollowTheFilter)
{
    Store("P1", "1.2", "1.2.1");
    Store("P1", "1.2", "1.2.2");
    // Saved out of alphabetical order, so b, a and c get the indexes 1, 2 and 3. The checks on the
    // first and last entry below then show that a list comes in index order and not by name.
    for (const char* uid : {"b", "a", "c"}) {
        UExamFilesInfo file = MakeExamFile(1, uid);
        ASSERT_TRUE(m_Archive.SaveExamFile(file));
    }
    // Has the same file name as file 2 but belongs to series 2, so a filter that forgets the
    // series would return two files.
    UExamFilesInfo elsewhere = MakeExamFile(2, "a");
    ASSERT_TRUE(m_Archive.SaveExamFile(elsewhere));

    std::vector<UExamFilesInfo> files;
    ASSERT_TRUE(m_Archive.GetExamFileInfoList(UExamFileFilter(1), files));
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].m_strFileName, "b.DCM");
    EXPECT_EQ(files[2].m_strFileName, "c.DCM");
    EXPECT_EQ(files[0].m_CreationDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 30, 250)));
    EXPECT_EQ(files[0].m_nFileSize, 5000000000LL);

    UExamFileFilter by_name(1);
    by_name.SetFileName("a.DCM");
    ASSERT_TRUE(m_Archive.GetExamFileInfoList(by_name, files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_nExamFileIndex, 2);
    // No match is a success with an empty list. The previous result in the vector has to be
    // cleared, since the same vector is used throughout.
    by_name.SetFileName("d.DCM");
    ASSERT_TRUE(m_Archive.GetExamFileInfoList(by_name, files));
    EXPECT_TRUE(files.empty());
    // The same terms once the file is there, and for another series: the
    // statement a list kept from the one before reads the archive as it is.
    UExamFilesInfo added = MakeExamFile(1, "d");
    ASSERT_TRUE(m_Archive.SaveExamFile(added));
    ASSERT_TRUE(m_Archive.GetExamFileInfoList(by_name, files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_nExamFileIndex, added.m_nExamFileIndex);
    UExamFileFilter in_other_series(2);
    in_other_series.SetFileName("a.DCM");
    ASSERT_TRUE(m_Archive.GetExamFileInfoList(in_other_series, files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_nExamFileIndex, elsewhere.m_nExamFileIndex);

    // A filter made without a series covers the whole archive: b, a, c and d of series 1 and a of
    // series 2. In descending order by name that is d, c, b, a, a.
    UExamFileFilter every;
    UDBPropertyExp by_name_desc;
    by_name_desc.SetDescOrder("TAG_FileName");
    ASSERT_TRUE(m_Archive.GetExamFileInfoList(every, files, &by_name_desc));
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[0].m_strFileName, "d.DCM");
    EXPECT_EQ(files[4].m_strFileName, "a.DCM");
}

TEST_F(PatientArchivesTest, ExamFolderIsNamedFromIndexesOnly)
{
    Store("P1", "1.2", "1.2.1");
    // Stored as patient 2, study 2 and series 2. None of its texts may show in the path, which has
    // to read Patient2/Exam2.
    Store("../P2/..", "../../s", "../x");
    char buffer[256];
    ASSERT_TRUE(m_Archive.GetExamFullPath(2, buffer, sizeof(buffer)));
    EXPECT_EQ(std::string(buffer), m_Folder.Path() + "/Patient2/Exam2");
    EXPECT_FALSE(m_Archive.GetExamFullPath(3, buffer, sizeof(buffer)));
    // On failure the buffer is emptied, so a caller that ignores the result does not go on with
    // the path of the call before.
    EXPECT_STREQ(buffer, "");
    const std::string expected = m_Folder.Path() + "/Patient1/Exam1";
    // The exact fit: the characters of the path plus one for the terminating zero. One byte less,
    // as in the next buffer, must be refused whole and not cut short, since a shortened path could
    // name another folder.
    std::vector<char> tight(expected.size() + 1);
    EXPECT_TRUE(m_Archive.GetExamFullPath(1, tight.data(), static_cast<int>(tight.size())));
    EXPECT_EQ(std::string(tight.data()), expected);
    std::vector<char> small(expected.size(), 'x');
    EXPECT_FALSE(m_Archive.GetExamFullPath(1, small.data(), static_cast<int>(small.size())));
    EXPECT_EQ(small[0], '\0');
    EXPECT_FALSE(m_Archive.GetExamFullPath(1, nullptr, 256));
}

TEST_F(PatientArchivesTest, SeriesListOfAPatient)
{
    Store("P1", "1", "1.1");
    Store("P2", "2", "2.1");
    Store("P1", "3", "3.1");
    Store("P1", "1", "1.2");
    // Starts with an entry to show that the call replaces the contents and does not append to
    // them.
    std::vector<int> series{42};
    ASSERT_TRUE(m_Archive.GetPatientSeriesList(1, series));
    EXPECT_EQ(series, (std::vector<int>{1, 3, 4}));
    // An unknown patient gives true and an empty list, so the result alone does not tell whether
    // the patient exists.
    ASSERT_TRUE(m_Archive.GetPatientSeriesList(9, series));
    EXPECT_TRUE(series.empty());
}

TEST_F(PatientArchivesTest, SeriesIsReadWithItsOwners)
{
    Store("P1", "1", "1.1");
    Store("P2", "2", "2.1");
    Store("P2", "2", "2.2");
    UPatientSeriesInfo series;
    // The third series saved is the second one of study 2, so series, study and patient have
    // different indexes where possible: 3, 2 and 2.
    ASSERT_TRUE(m_Archive.GetPatientSeriesInfo(3, series));
    EXPECT_EQ(series.m_nSeriesIndex, 3);
    EXPECT_EQ(series.m_nStudyIndex, 2);
    EXPECT_EQ(series.m_nPatientIndex, 2);
    EXPECT_EQ(series.m_strSeriesUID, "2.2");
    EXPECT_EQ(series.m_strModality, "US");
    EXPECT_TRUE(series.m_SeriesDateTime == UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)));

    // On failure the caller's record is left as it was, unlike the lists and path buffers above,
    // which are cleared.
    UPatientSeriesInfo untouched;
    untouched.m_strSeriesUID = "kept";
    EXPECT_FALSE(m_Archive.GetPatientSeriesInfo(4, untouched));
    EXPECT_FALSE(m_Archive.GetPatientSeriesInfo(0, untouched));
    EXPECT_EQ(untouched.m_strSeriesUID, "kept");
}

// Records the reports of a deletion in order, so a test can check the number of steps as well as
// their total.
class CountingProgress : public UFileUtilProgressNotify {
public:
    int NoticeProgess(int64_t total, int64_t done) override
    {
        // The arguments arrive as total, then done, but are kept as "done/total": the first of two
        // steps reads "1/2".
        m_Seen.push_back(std::to_string(done) + "/" + std::to_string(total));
        return 1;
    }
    std::vector<std::string> m_Seen;
};

TEST_F(PatientArchivesTest, DeletingExamsTakesEmptyStudiesAndPatientsWithThem)
{
    Store("P1", "1", "1.1");
    Store("P1", "1", "1.2");
    Store("P1", "2", "2.1");
    Store("P2", "3", "3.1");
    // Gives each exam a file row and a real folder on disk, because the archive itself has made
    // none of these folders so far.
    for (int series : {1, 2, 3, 4}) {
        UExamFilesInfo file = MakeExamFile(series, "f" + std::to_string(series));
        ASSERT_TRUE(m_Archive.SaveExamFile(file));
        char folder[256];
        ASSERT_TRUE(m_Archive.GetExamFullPath(series, folder, sizeof(folder)));
        std::filesystem::create_directories(std::string(folder) + "/" + file.m_strFolderName);
    }
    const std::string p1 = m_Folder.Path() + "/Patient1";

    // The study keeps its other series.
    ASSERT_TRUE(m_Archive.DeleteExam(1, true));
    EXPECT_EQ(Query("SELECT TAG_SeriesIndex FROM SeriesTable ORDER BY 1;"), "2\n3\n4\n");
    EXPECT_EQ(Query("SELECT TAG_StudyIndex FROM StudyTable ORDER BY 1;"), "1\n2\n3\n");
    EXPECT_EQ(Query("SELECT TAG_SeriesIndex FROM ExamFilesTable ORDER BY 1;"), "2\n3\n4\n");
    EXPECT_FALSE(std::filesystem::exists(p1 + "/Exam1"));
    EXPECT_TRUE(std::filesystem::exists(p1 + "/Exam2/f2"));

    // The last series of a study takes the study; the patient keeps another.
    ASSERT_TRUE(m_Archive.DeleteExam(2, true));
    EXPECT_EQ(Query("SELECT TAG_StudyIndex FROM StudyTable ORDER BY 1;"), "2\n3\n");
    EXPECT_EQ(Query("SELECT TAG_PatientIndex FROM PatientTable ORDER BY 1;"), "1\n2\n");

    // The last study of a patient takes the patient and its folder.
    ASSERT_TRUE(m_Archive.DeleteExam(3, true));
    EXPECT_EQ(Query("SELECT TAG_PatientIndex FROM PatientTable;"), "2\n");
    EXPECT_EQ(m_Archive.GetPatientIndexByID("P1"), 0);
    EXPECT_FALSE(std::filesystem::exists(p1));
    EXPECT_TRUE(std::filesystem::exists(m_Folder.Path() + "/Patient2/Exam4/f4"));

    // The series is gone already, so deleting it again is refused.
    EXPECT_FALSE(m_Archive.DeleteExam(3, true));
    // Indexes are never handed out twice.
    const UPatientInfo back = Store("P1", "1", "1.1");
    // The same patient ID returns as patient 3 and not as 1. A reused index would lead to a folder
    // name that belonged to a deleted exam.
    EXPECT_EQ(back.m_BasicInfo.m_nPatientIndex, 3);
    EXPECT_EQ(back.m_SeriesInfo.m_nSeriesIndex, 5);
}

TEST_F(PatientArchivesTest, DeletingAListIsAllOrNothing)
{
    Store("P1", "1", "1.1");
    Store("P2", "2", "2.1");
    Store("P2", "2", "2.2");
    const std::string before = Query("SELECT TAG_SeriesIndex FROM SeriesTable ORDER BY 1;");
    // Series 7 does not exist, which refuses the whole list, series 1 included. An empty list is
    // refused too.
    EXPECT_FALSE(m_Archive.DeleteExamList({1, 7}, true, nullptr));
    EXPECT_FALSE(m_Archive.DeleteExamList({}, true, nullptr));
    EXPECT_EQ(Query("SELECT TAG_SeriesIndex FROM SeriesTable ORDER BY 1;"), before);

    for (int series : {1, 2}) {
        char folder[256];
        ASSERT_TRUE(m_Archive.GetExamFullPath(series, folder, sizeof(folder)));
        std::filesystem::create_directories(folder);
    }
    CountingProgress progress;
    // Series 1 is named twice and counts once, so the progress total is 2 and not 3. Patient 1
    // loses its only series and its whole folder; patient 2 keeps series 3 and loses only Exam2.
    ASSERT_TRUE(m_Archive.DeleteExamList({1, 2, 1}, true, &progress));
    EXPECT_EQ(progress.m_Seen, (std::vector<std::string>{"1/2", "2/2"}));
    EXPECT_EQ(Query("SELECT TAG_PatientIndex, TAG_SeriesIndex FROM SeriesTable;"), "2|3\n");
    EXPECT_EQ(Query("SELECT TAG_PatientIndex FROM PatientTable;"), "2\n");
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() + "/Patient1"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() + "/Patient2/Exam2"));
    // Waits for no particular moment: it completes whatever is still recorded as pending, and only
    // then must the table be empty.
    ASSERT_TRUE(m_Archive.FinishDeletions());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PendingRemovalTable;"), "0\n") << "nothing left to finish";
}

TEST_F(PatientArchivesTest, FoldersLeftPendingByAnEarlierSessionGoAtTheNextOpen)
{
    Store("P1", "1", "1.1");
    Store("P1", "1", "1.2");
    for (int series : {1, 2}) {
        char folder[256];
        ASSERT_TRUE(m_Archive.GetExamFullPath(series, folder, sizeof(folder)));
        std::filesystem::create_directories(std::string(folder) + "/img");
    }
    // Rows a session deleted and recorded, then died before the folders:
    // the exam folder of series 1, the folder of patient 9; and a row no
    // folder of the archive answers to, which removes nothing.
    const std::string other = m_Folder.Path() + "/Patient9";
    std::filesystem::create_directories(other + "/Exam4/img");
    // Plays the dead session by hand. A series index of 0 stands for the whole patient folder, so
    // (1, 1) names Patient1/Exam1 and (9, 0) names Patient9.
    Query("DELETE FROM SeriesTable WHERE TAG_SeriesIndex = 1;"
          "INSERT INTO PendingRemovalTable (TAG_PatientIndex, TAG_SeriesIndex) VALUES (1, 1), (9, 0), (-1, 0);");

    // Opening is enough: the pending folders are removed without a call to FinishDeletions.
    UPatientArchives next(m_Folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(next.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() + "/Patient1/Exam1"));
    EXPECT_FALSE(std::filesystem::exists(other));
    // Series 2 was not recorded, so its folder has to survive although it lies beside the removed
    // one.
    EXPECT_TRUE(std::filesystem::exists(m_Folder.Path() + "/Patient1/Exam2/img"));
    // Rows whose folders were removed are cleared. The row with patient -1 matches no folder name
    // and stays in the table.
    EXPECT_EQ(Query("SELECT TAG_PatientIndex FROM PendingRemovalTable;"), "-1\n");
}

TEST_F(PatientArchivesTest, DeletingExamFilesIsAllOrNothingWithinTheirSeries)
{
    Store("P1", "1", "1.1");
    Store("P1", "1", "1.2");
    char folder1[256];
    char folder2[256];
    ASSERT_TRUE(m_Archive.GetExamFullPath(1, folder1, sizeof(folder1)));
    ASSERT_TRUE(m_Archive.GetExamFullPath(2, folder2, sizeof(folder2)));
    // Copies the paths into strings, so the cases below can be put together by appending file
    // names.
    const std::string exam1 = folder1;
    const std::string exam2 = folder2;
    // Both series hold a file named a.DCM, so a deletion that matched on the name alone would also
    // take the row and file of the other series.
    for (const auto& [series, uid] : std::vector<std::pair<int, std::string>>{{1, "a"}, {1, "b"}, {1, "c"}, {2, "a"}}) {
        UExamFilesInfo file = MakeExamFile(series, uid);
        ASSERT_TRUE(m_Archive.SaveExamFile(file));
        const std::string exam = series == 1 ? exam1 : exam2;
        std::filesystem::create_directories(exam + "/" + file.m_strFolderName);
        std::ofstream(exam + "/" + file.m_strFileName) << "x";
        std::ofstream(exam + "/" + file.m_strFolderName + "/0.jpg") << "x";
    }
    const std::string rows = "SELECT TAG_SeriesIndex, TAG_FileName FROM ExamFilesTable ORDER BY 1, 2;";
    const std::string before = Query(rows);
    struct RefusedCase {
        int series;
        std::vector<std::string> paths;
    };
    // Each list must be refused before anything changes. Several include or lead to an existing
    // a.DCM, so a check on the last part of the path alone would let them through.
    const std::vector<RefusedCase> refused = {
        {1, {}},
        {9, {exam1 + "/a.DCM"}},
        // One name the series lacks refuses the whole list.
        {1, {exam1 + "/a.DCM", exam1 + "/z.DCM"}},
        // Another series' folder, a nested path, a climb out of the folder.
        {1, {exam2 + "/a.DCM"}},
        {1, {exam1 + "/sub/a.DCM"}},
        {1, {exam1 + "/../Exam2/a.DCM"}},
        {1, {exam1 + "/"}},
        // Names are bound values, never part of the statement.
        {1, {exam1 + "/a.DCM' OR '1'='1"}},
    };
    for (const RefusedCase& c : refused) {
        EXPECT_FALSE(m_Archive.DeleteExamFile(c.series, c.paths, true, nullptr)) << c.series;
        // Checked after each case and not just at the end, so a failure points to the list that
        // changed the rows.
        EXPECT_EQ(Query(rows), before) << c.series;
    }
    EXPECT_TRUE(std::filesystem::exists(exam1 + "/a.DCM"));

    CountingProgress progress;
    ASSERT_TRUE(m_Archive.DeleteExamFile(1, {exam1 + "/a.DCM", exam1 + "/c.DCM"}, true, &progress));
    // Only the named files of series 1 are gone. The file a.DCM of series 2 keeps its row,
    // although the name is the same.
    EXPECT_EQ(Query(rows), "1|b.DCM\n2|a.DCM\n");
    EXPECT_EQ(progress.m_Seen, (std::vector<std::string>{"1/2", "2/2"}));
    // Each file goes with its folder of side files.
    for (const char* gone : {"/a.DCM", "/a", "/c.DCM", "/c"})
        EXPECT_FALSE(std::filesystem::exists(exam1 + gone)) << gone;
    for (const std::string& kept : {exam1 + "/b.DCM", exam1 + "/b/0.jpg", exam2 + "/a.DCM", exam2 + "/a/0.jpg"})
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    // Without the flag the file stays on disk, and so does its folder.
    ASSERT_TRUE(m_Archive.DeleteExamFile(2, {exam2 + "/a.DCM"}, false, nullptr));
    // The row goes even though the flag is false: the flag decides about the disk only.
    EXPECT_EQ(Query(rows), "1|b.DCM\n");
    EXPECT_TRUE(std::filesystem::exists(exam2 + "/a.DCM"));
    EXPECT_TRUE(std::filesystem::exists(exam2 + "/a/0.jpg"));
    ASSERT_TRUE(m_Archive.FinishDeletions());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PendingRemovalTable;"), "0\n");
}

TEST_F(PatientArchivesTest, DeletingWithoutFilesKeepsTheFolders)
{
    Store("P1", "1", "1.1");
    char folder[256];
    ASSERT_TRUE(m_Archive.GetExamFullPath(1, folder, sizeof(folder)));
    std::filesystem::create_directories(folder);
    // The only series takes its study and patient rows with it, so the folder stays on disk
    // without a row that refers to it.
    ASSERT_TRUE(m_Archive.DeleteExam(1, false));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM PatientTable;"), "0\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Nor does the next open take them: they are the caller's.
    UPatientArchives next(m_Folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(next.IsOpen());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(PatientArchivesTest, ExtraValuesAreStoredWithAnAddedStudyOrSeriesAndGoWithThem)
{
    UPatientInfoEx extra;
    // Builds a node with one value below it for the study, and a single value without a parent for
    // the series, so both nested and flat values are stored.
    UPersistTreeNode* referenced = extra.m_StudyExtra.CreateTreeNode(0x00081110, nullptr);
    extra.m_StudyExtra.AppendValue(0x00081155, "1.2.840.99", referenced, 0);
    extra.m_SeriesExtra.AppendValue(0x00200011, "7", nullptr, 0);
    UPatientInfo info = MakePatientInfo("P1", "1", "1.1");
    ASSERT_TRUE(m_Archive.SavePatientInfo(info, &extra, nullptr));
    // TAG_TreeID holds the index of the owning study or series. In rowid order the parent node
    // comes before its child, with 0 in the value column.
    EXPECT_EQ(Query("SELECT TAG_TreeID, TAG_Tag, TAG_Value FROM StudyExtraTable ORDER BY rowid;"),
              "1|" + std::to_string(0x00081110) + "|0\n1|" + std::to_string(0x00081155) + "|1.2.840.99\n");
    EXPECT_EQ(Query("SELECT TAG_TreeID, TAG_Tag, TAG_Value FROM SeriesExtraTable;"),
              "1|" + std::to_string(0x00200011) + "|7\n");

    // A known study keeps its stored values; only the added series stores.
    UPatientInfo second = MakePatientInfo("P1", "1", "1.2");
    // The same extra values are passed again. Study 1 is found, so its two rows are not doubled;
    // series 2 is new and gets its own row.
    ASSERT_TRUE(m_Archive.SavePatientInfo(second, &extra, nullptr));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM StudyExtraTable;"), "2\n");
    EXPECT_EQ(Query("SELECT TAG_TreeID FROM SeriesExtraTable ORDER BY 1;"), "1\n2\n");

    // The study still has series 2, so only the values of series 1 go. Deleting series 2 then
    // removes the study, and the study's values with it.
    ASSERT_TRUE(m_Archive.DeleteExam(1, true));
    EXPECT_EQ(Query("SELECT TAG_TreeID FROM SeriesExtraTable;"), "2\n");
    ASSERT_TRUE(m_Archive.DeleteExam(2, true));
    EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM SeriesExtraTable) + (SELECT COUNT(*) FROM StudyExtraTable);"),
              "0\n");
}

} // namespace
