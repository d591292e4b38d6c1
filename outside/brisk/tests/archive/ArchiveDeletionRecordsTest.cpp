// What a deletion records and takes besides the exam's own rows: the
// patient-level files (a comparison of the patient's exams) go with the
// patient, not with one of its exams; and a database whose pending removals
// name folders only (as the version before files were recorded left them)
// gains the file names in place, its pending folders still finished.

#include "ArchiveTestSupport.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A comparison of the patient's exams as the contrast program saves it: the
// record (kind 68) and, in the patient's folder, its file and the folder of
// its raw data.
void SaveComparisonOf(UPatientArchives& archive, std::int32_t patient, const std::string& guid)
{
    UPatientLevelFileInfo info;
    info.m_strFileID = "{" + guid + "}";
    info.m_strFileName = guid + ".cfu";
    info.m_strCustomName = "cmpA";
    info.m_nStatus = 2;
    ASSERT_TRUE(archive.SaveFollowUpFile(patient, info));
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.GetPatientFullPath(patient, folder, sizeof(folder)));
    std::filesystem::create_directories(std::string(folder) + "/" + guid);
    std::ofstream(std::string(folder) + "/" + guid + ".cfu") << "FolUpInfo";
    std::ofstream(std::string(folder) + "/" + guid + "/" + guid + ".bin") << "curves";
}

} // namespace

TEST(ArchiveDeletionRecords, AComparisonGoesWithItsPatientNotWithOneOfItsExams)
{
    TempFolder folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    UPatientInfo first = MakePatientInfo("PAT-CMP", "1.2.7", "1.2.7.1");
    UPatientInfo second = MakePatientInfo("PAT-CMP", "1.2.8", "1.2.8.1");
    UPatientInfo other = MakePatientInfo("PAT-OTHER", "1.2.9", "1.2.9.1");
    for (UPatientInfo* info : {&first, &second, &other})
        ASSERT_TRUE(archive.SavePatientInfo(*info, nullptr, nullptr));
    const std::int32_t patient = first.m_BasicInfo.m_nPatientIndex;
    SaveComparisonOf(archive, patient, "6F1D2C3B");
    SaveComparisonOf(archive, other.m_BasicInfo.m_nPatientIndex, "7A0B9C8D");
    const std::string rows = "SELECT TAG_PatientIndex, TAG_CustomFileName, TAG_FileKind, TAG_FileName "
                             "FROM PatientLevelFilesTable ORDER BY 1;";
    const std::string others_row = std::to_string(other.m_BasicInfo.m_nPatientIndex) + "|cmpA|68|7A0B9C8D.cfu\n";
    const std::string patient_folder = folder.Path() + "/Patient" + std::to_string(patient);

    // One compared exam goes: the comparison stays, record and files.
    ASSERT_TRUE(archive.DeleteExam(first.m_SeriesInfo.m_nSeriesIndex, true));
    EXPECT_EQ(Sql(archive.GetDBFilePath(), rows), std::to_string(patient) + "|cmpA|68|6F1D2C3B.cfu\n" + others_row);
    std::vector<UPatientLevelFileInfo> files;
    ASSERT_TRUE(archive.GetFollowUpFile(patient, files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(patient_folder + "/6F1D2C3B.cfu"));
    EXPECT_TRUE(std::filesystem::exists(patient_folder + "/6F1D2C3B/6F1D2C3B.bin"));

    // The last one goes: so do the patient's comparison and its files; the
    // other patient's stays.
    ASSERT_TRUE(archive.DeleteExam(second.m_SeriesInfo.m_nSeriesIndex, true));
    ASSERT_TRUE(archive.FinishDeletions());
    EXPECT_EQ(Sql(archive.GetDBFilePath(), rows), others_row);
    EXPECT_FALSE(std::filesystem::exists(patient_folder));
    EXPECT_TRUE(archive.GetFollowUpFile(patient, files));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(lock_safe_reads::FilesHolding(folder.Path(), "6F1D2C3B"), std::vector<std::string>{});
    EXPECT_EQ(lock_safe_reads::FilesHolding(folder.Path(), "PAT-CMP"), std::vector<std::string>{});
}

TEST(ArchiveDeletionRecords, AnArchiveThatRecordedFoldersOnlyGainsFileNamesInPlace)
{
    TempFolder folder;
    {
        UPatientArchives archive(folder.Path().c_str(), true, nullptr);
        UPatientInfo info = MakePatientInfo("P1", "1", "1.1");
        ASSERT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
        info = MakePatientInfo("P1", "1", "1.2");
        ASSERT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
    }
    const std::string db = folder.File(UPatientArchives::s_szDBFileName);
    // The table as the version before left it, with a folder still to go.
    Sql(db, "DROP TABLE PendingRemovalTable; "
            "CREATE TABLE PendingRemovalTable (TAG_RemovalIndex INTEGER PRIMARY KEY AUTOINCREMENT, "
            "TAG_PatientIndex INTEGER, TAG_SeriesIndex INTEGER); "
            "DELETE FROM SeriesTable WHERE TAG_SeriesIndex = 1; "
            "INSERT INTO PendingRemovalTable (TAG_PatientIndex, TAG_SeriesIndex) VALUES (1, 1); "
            "PRAGMA user_version = 4;");
    std::filesystem::create_directories(folder.Path() + "/Patient1/Exam1/img");
    std::filesystem::create_directories(folder.Path() + "/Patient1/Exam2/img");

    UPatientArchives upgraded(folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(upgraded.IsOpen());
    EXPECT_EQ(Sql(db, "PRAGMA user_version;"), "5\n");
    EXPECT_EQ(Sql(db, "SELECT name FROM pragma_table_info('PendingRemovalTable') ORDER BY cid;"),
              "TAG_RemovalIndex\nTAG_PatientIndex\nTAG_SeriesIndex\nTAG_FileName\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Patient1/Exam1"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/Patient1/Exam2/img"));
    EXPECT_EQ(Sql(db, "SELECT COUNT(*) FROM PendingRemovalTable;"), "0\n");
    // A file of the kept exam is recorded and removed through the new column.
    UExamFilesInfo file = MakeExamFile(2, "x.1");
    ASSERT_TRUE(upgraded.SaveExamFile(file));
    std::ofstream(folder.Path() + "/Patient1/Exam2/x.1.DCM") << "image";
    std::filesystem::create_directories(folder.Path() + "/Patient1/Exam2/x.1");
    ASSERT_TRUE(upgraded.DeleteExamFile(2, {folder.Path() + "/Patient1/Exam2/x.1.DCM"}, true, nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Patient1/Exam2/x.1.DCM"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Patient1/Exam2/x.1"));
    EXPECT_TRUE(upgraded.FinishDeletions());
    EXPECT_EQ(Sql(db, "SELECT COUNT(*) FROM PendingRemovalTable; PRAGMA integrity_check;"), "0\nok\n");
}
