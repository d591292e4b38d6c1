// The joint exam record of several loops analysed together: the result
// folder's files, BasicInfo.txt as Python's configparser reads it and the
// archive record as sqlite3 reads it.

#include "ArchiveTestSupport.h"
#include "BoundedWait.h"
#include "ScopedCachedNow.h"
#include "ScopedVaveArchive.h"
#include "ScopedVaveExam.h"
#include "UArchiveDateTime.h"
#include "UDcm2RgbUtil.h"
#include "UExamFileFilter.h"
#include "UExamNodeData.h"
#include "UFileInfoPair.h"
#include "UPatientFileQueryWrapper.h"
#include "UBmpFile.h"
#include "UJpgFile.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace
{
// BasicInfo.txt's keys, one per line, as configparser reads them.
const char* const kIniPeer = R"(
import configparser, sys
ini = configparser.ConfigParser()
ini.read(sys.argv[1])
print(ini["BasicInfo"]["FilePropertye"])
print(ini["VAVE"]["SrcDcmFile"])
print(ini["SaveInfo"]["SaveIndex"])
)";

class JointExam : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Archive.IsOpen());
        UPatientInfo info = MakePatientInfo("P7", "1.2.7", "1.2.7.1");
        ASSERT_TRUE(m_Archive.SavePatientInfo(info, nullptr, nullptr));
        m_Node.m_nPatientIndex = info.m_SeriesInfo.m_nPatientIndex;
        m_Node.m_nStudyIndex = info.m_SeriesInfo.m_nStudyIndex;
        m_Node.m_nSeriesIndex = info.m_SeriesInfo.m_nSeriesIndex;
        char folder[UPatientArchives::s_nExamPathBufferSize];
        ASSERT_TRUE(m_Archive.GetExamFullPath(m_Node.m_nSeriesIndex, folder, sizeof(folder)));
        m_strExam = folder;
        std::filesystem::create_directories(m_strExam);
        const std::vector<std::string> options = {"--rows", "16", "--columns", "24", "--region", "0,0,24,16",
                                                  "--frames", "3", "--frame-rate", "10"};
        ASSERT_TRUE(vave_test::MakeLoops({{m_strExam + "/X1.DCM", options},
                                          {m_strExam + "/X2.DCM", options},
                                          {m_Temp.Path() + "/X3.DCM", options}}));
        // X1 at time 10, X2 at time 9: as texts "10" sorts before "9".
        for (const char* name : {"X1.DCM", "X2.DCM"})
        {
            UExamFilesInfo file = MakeExamFile(m_Node.m_nSeriesIndex, std::string(name).substr(0, 2));
            file.m_strFileName = name;
            ASSERT_TRUE(m_Archive.SaveExamFile(file));
        }
        Sql(m_Archive.GetDBFilePath(), "UPDATE ExamFilesTable SET TAG_CreationDateTime = 10 WHERE TAG_FileName = "
                                       "'X1.DCM'; UPDATE ExamFilesTable SET TAG_CreationDateTime = 9 WHERE "
                                       "TAG_FileName = 'X2.DCM';");
    }

    void Load(ScopedVaveExam& exam, const std::vector<std::string>& paths)
    {
        exam->SetExamPath(QString::fromStdString(m_strExam + "/E.joint"));
        exam->LoadDcmFiles(paths);
        ASSERT_EQ(exam->GetDcmFileList().size(), paths.size());
    }

    static void WaitForConversion(ScopedVaveExam& exam)
    {
        std::future<int> ended = std::async(std::launch::async, [&exam] { return exam->GetConversion()->End(); });
        synctest::Finish(ended, "conversion");
    }

    ScopedTempDir m_Temp;
    TempFolder m_ArchiveFolder;
    UPatientArchives m_Archive{m_ArchiveFolder.Path().c_str(), true, nullptr};
    UExamNodeData m_Node;
    std::string m_strExam;
};
} // namespace

TEST_F(JointExam, FolderFilesAndArchiveRecord)
{
    ScopedVaveExam exam(m_Temp.Path() + "/root");
    ScopedVaveArchive archive(&m_Archive);
    ScopedCachedNow now;
    const std::string x1 = m_strExam + "/X1.DCM";
    const std::string x2 = m_strExam + "/X2.DCM";
    const std::string x3 = m_Temp.Path() + "/X3.DCM";
    // The first sorted file's side files: X2's.
    std::filesystem::create_directories(m_strExam + "/X2");
    WriteWholeFile(m_strExam + "/X2/0.jpg", "thumbnail of X2");
    WriteWholeFile(m_strExam + "/X2/DcmRegionPara.xml", "<regions/>");
    Load(exam, {x3, x1, x2});

    UExamFilesInfo record;
    exam->GetExamFilesInfo(record, m_Node, "Result A");
    WaitForConversion(exam);

    // The joint file, empty, and its result folder.
    EXPECT_EQ(ReadWholeFile(m_strExam + "/E.joint"), "");
    EXPECT_EQ(dicom_test::Entries(m_strExam + "/E"),
              (std::vector<std::string>{"0.jpg", "BasicInfo.txt", "DcmRegionPara.xml"}));
    EXPECT_EQ(ReadWholeFile(m_strExam + "/E/0.jpg"), "thumbnail of X2");
    EXPECT_EQ(ReadWholeFile(m_strExam + "/E/DcmRegionPara.xml"), "<regions/>");
    std::string ini;
    ASSERT_TRUE(dicom_fixture::RunPython(kIniPeer, {m_strExam + "/E/BasicInfo.txt"}, ini));
    // Times as numbers (9 before 10); the file the archive does not know
    // last.
    EXPECT_EQ(ini, "JointVAVE\n" + x2 + ", " + x1 + ", " + x3 + "\n1\n");
    EXPECT_EQ(exam->GetSaveIndex(), 1);

    EXPECT_EQ(record.m_strFileName, "E.JOINT");
    EXPECT_EQ(record.m_nFileType, 17);
    EXPECT_EQ(record.m_nSeriesIndex, m_Node.m_nSeriesIndex);
    EXPECT_EQ(Sql(m_Archive.GetDBFilePath(),
                  "SELECT TAG_SeriesIndex, TAG_FileName, TAG_FolderName, TAG_CustomFileName, TAG_ResultName, TAG_FileType, "
                  "TAG_FileSize, TAG_Status, TAG_CreationDateTime FROM ExamFilesTable WHERE TAG_FileType = 17 "
                  "AND TAG_FileName = 'E.JOINT';"),
              std::to_string(m_Node.m_nSeriesIndex) + "|E.JOINT|E|E|Result A|17|0|2|" +
                  std::to_string(UArchiveDateTime::ToInt(ScopedCachedNow::Now())) + "\n");
}

TEST_F(JointExam, ABitmapThumbnailBecomesJpegAndNothingIsSavedWithoutAnArchive)
{
    ScopedVaveExam exam(m_Temp.Path() + "/root");
    const std::string x1 = m_strExam + "/X1.DCM";
    std::filesystem::create_directories(m_strExam + "/X1");
    const std::vector<unsigned char> pixels(8 * 6 * 3, 0x80);
    UBmpFile bitmap;
    ASSERT_TRUE(bitmap.Save((m_strExam + "/X1/0.bmp").c_str(), 6, 8, 24, pixels.data()));
    Load(exam, {x1});

    UExamFilesInfo record;
    exam->GetExamFilesInfo(record, m_Node, "Result B");
    WaitForConversion(exam);
    UJpgFile jpeg;
    EXPECT_TRUE(jpeg.Load((m_strExam + "/E/0.jpg").c_str()));
    EXPECT_EQ(Sql(m_Archive.GetDBFilePath(), "SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileType = 17 AND "
                                             "TAG_FileName = 'E.JOINT';"),
              "0\n");
    // The caller still receives the filled record.
    EXPECT_EQ(record.m_strFileName, "E.JOINT");
    EXPECT_EQ(record.m_strResultName, "Result B");
    EXPECT_EQ(record.m_strCustomName, "E");
    EXPECT_FALSE(exam->SaveExamFile(record));

    ScopedVaveArchive archive(&m_Archive);
    EXPECT_TRUE(exam->SaveExamFile(record));
    EXPECT_EQ(Sql(m_Archive.GetDBFilePath(), "SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = 'E.JOINT';"),
              "1\n");
}

// The joint record carries the labels of its sources as the archive holds
// them (a source the archive does not hold adds none): the launcher, which
// lists a function's files by label masks, lists the joint file exactly
// where it lists its sources.
TEST_F(JointExam, TheRecordCarriesItsSourcesLabelsAndIsListedWhereTheyAre)
{
    ScopedVaveExam exam(m_Temp.Path() + "/root");
    ScopedVaveArchive archive(&m_Archive);
    // VAVE loops, as the import labels them.
    Sql(m_Archive.GetDBFilePath(), "UPDATE ExamFilesTable SET TAG_Labels = 2 WHERE TAG_FileName IN ('X1.DCM', 'X2.DCM');");
    Load(exam, {m_strExam + "/X1.DCM", m_strExam + "/X2.DCM", m_Temp.Path() + "/X3.DCM"});
    UExamFilesInfo record;
    exam->GetExamFilesInfo(record, m_Node, "Result L");
    WaitForConversion(exam);
    EXPECT_EQ(record.m_nLabels, 2);
    EXPECT_EQ(Sql(m_Archive.GetDBFilePath(), "SELECT TAG_Labels FROM ExamFilesTable WHERE TAG_FileName = 'E.JOINT';"),
              "2\n");

    // The function masks of the exam browser: VAVE data, every label but
    // elastography and super-resolution (contrast and follow-up), every
    // label but those and photoacoustic (exam deletion), and the other
    // functions' own labels.
    const UPatientAttributeDef::Labels masks[] = {2, -25, -57, 8, 16, 32};
    for (const UPatientAttributeDef::Labels mask : masks)
    {
        SCOPED_TRACE(mask);
        UExamFileFilter filter(m_Node.m_nSeriesIndex);
        filter.SetLabelMask(mask);
        std::vector<UFileInfoPair> files;
        ASSERT_TRUE(UPatientFileQueryWrapper(&m_Archive).GetExamFilePathList(filter, files));
        auto listed = [&files](const std::string& path) {
            return std::any_of(files.begin(), files.end(),
                               [&path](const UFileInfoPair& file) { return file.m_strFullPath == path; });
        };
        const bool sources = listed(m_strExam + "/X1.DCM");
        EXPECT_EQ(listed(m_strExam + "/X2.DCM"), sources);
        EXPECT_EQ(listed(m_strExam + "/E.JOINT"), sources);
        EXPECT_EQ(sources, mask < 0 || mask == 2);
    }
}
