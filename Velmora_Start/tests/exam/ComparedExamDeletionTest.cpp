// Delete Exam on the exams a saved comparison compares, in the start window
// as the launcher builds it (the function list, the exam rows' boxes, the
// Delete Exam button and its box, pressed at a hand's pace): the contrast
// program's frames folders of the deleted loops go whatever else refers to
// them, and the patient's comparison (its record and its files) goes with
// the last of the patient's exams, not with one of them.

#include "BoxAnswers.h"
#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "UAnalyzeTabView.h"
#include "UCommandPanel.h"
#include "UExamTableView.h"
#include "UFunctionListView.h"
#include "UStartPage.h"
#include "UStartWindow.h"
#include "UViewMainButton.h"

#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
// Two contrast loops of one patient, each in an exam of its own with a saved
// result and the frames folder the contrast program made of it, and beside it
// a photoacoustic image with the folder its program made (a file the contrast
// functions do not take for one of theirs), compared in a saved comparison;
// and a loop of another patient, with its frames folder.
struct ComparedPatient
{
    explicit ComparedPatient(ExamArchive& archive)
        : fixtures({{"vave", "71", "1", "1"}, {"vave", "71", "2", "1"}, {"vave", "72", "1", "1"}})
    {
        EXPECT_TRUE(fixtures.Made());
        for (const std::string& path : fixtures.Paths())
        {
            UExamFilesInfo filed;
            EXPECT_TRUE(archive.Import(path, &filed)) << path;
            exams.push_back(filed.m_nSeriesIndex);
            char folder[UPatientArchives::s_nExamPathBufferSize];
            EXPECT_TRUE(archive.Archive()->GetExamFullPath(filed.m_nSeriesIndex, folder, sizeof(folder)));
            const std::string loop = std::string(folder) + "/" + filed.m_strFileName;
            const std::string uid = filed.m_strFolderName;
            archive.AddFile(filed.m_nSeriesIndex, uid + "-RESULT_1", 2, 69, "", "", ".CER");
            const std::string frames = archive.Root() + "/examtemp/" + filed.m_strFileName + "_vave_tmp";
            std::filesystem::create_directories(frames);
            WriteWholeFile(frames + "/source.txt", loop + "\n");
            WriteWholeFile(frames + "/0.chunk", std::string(4096, 'f'));
            framesFolders.push_back(frames);
            const std::string pa = archive.AddFile(filed.m_nSeriesIndex, uid + ".8", 32, 17, "[PA]\nisPA=1\n");
            const std::string unpacked = archive.Root() + "/examtemp/" + uid + ".8.DCM_pa_tmp";
            std::filesystem::create_directories(unpacked);
            WriteWholeFile(unpacked + "/scan.bin", pa);
            paFolders.push_back(unpacked);
        }
        patient = archive.Archive()->GetPatientIndexByID("PAT71");
        UPatientLevelFileInfo comparison;
        comparison.m_strFileID = "{3C2B1A09}";
        comparison.m_strFileName = "3C2B1A09.cfu";
        comparison.m_strCustomName = "cmpA";
        comparison.m_nStatus = 2;
        EXPECT_TRUE(archive.Archive()->SaveFollowUpFile(patient, comparison));
        char folder[UPatientArchives::s_nExamPathBufferSize];
        EXPECT_TRUE(archive.Archive()->GetPatientFullPath(patient, folder, sizeof(folder)));
        patientFolder = folder;
        std::filesystem::create_directories(patientFolder + "/3C2B1A09");
        WriteWholeFile(patientFolder + "/3C2B1A09.cfu", "FolUpInfo");
        WriteWholeFile(patientFolder + "/3C2B1A09/3C2B1A09.bin", "curves");
    }

    Fixtures fixtures;
    std::vector<int> exams;
    std::vector<std::string> framesFolders;
    std::vector<std::string> paFolders;
    std::int32_t patient = 0;
    std::string patientFolder;
};

std::string ComparisonRows(const ExamArchive& archive)
{
    return archive.Query("SELECT TAG_PatientIndex, TAG_FileKind, TAG_CustomFileName, TAG_FileName FROM "
                         "PatientLevelFilesTable;");
}

// The start window on the function, with the rows of the exams checked by a
// click on their boxes, then Delete Exam and Yes.
void DeleteInTheWindow(int function, const std::vector<int>& exams)
{
    hosted_test::ScopedHosting hosting;
    UStartWindow window(nullptr);
    window.resize(1600, 1000);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    UStartPage& page = *window.TabView()->StartPage();
    UExamTableView& table = *page.ExamTable();
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(page.FunctionList()); *it != nullptr; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == function)
            item = *it;
    ASSERT_NE(item, nullptr) << function;
    QTest::mouseClick(page.FunctionList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      page.FunctionList()->visualItemRect(item).center());
    ASSERT_EQ(page.ViewMode(), function);
    // The first exam is the chosen one too: a click on its row.
    const int row = table.FindExamRow(exams.front());
    ASSERT_GE(row, 0);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualItemRect(table.item(row, UExamTableView::ColId)).center());
    ASSERT_EQ(table.CurrentExam(), exams.front());
    for (int exam : exams)
    {
        CustomCheckWidget* check = table.RowCheck(exam);
        ASSERT_NE(check, nullptr) << exam;
        QTest::mouseClick(check, Qt::LeftButton);
        ASSERT_TRUE(check->isChecked()) << exam;
    }
    UViewMainButton* button = page.CommandPanel()->DeleteExamButton();
    ASSERT_TRUE(button->isEnabled());
    const int rows = table.rowCount();
    {
        BoxAnswers boxes({{1}});
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(boxes.Boxes(), 1);
        EXPECT_TRUE(boxes.Texts().contains("Are you sure to delete exam?"));
    }
    EXPECT_EQ(table.rowCount(), rows - static_cast<int>(exams.size()));
    for (int exam : exams)
        EXPECT_EQ(table.FindExamRow(exam), -1) << exam;
    EXPECT_FALSE(button->isEnabled());
}
} // namespace

// Both compared exams, in the contrast function, in the follow-up function
// and in the one that shows every exam.
TEST(ComparedExamDeletion, DeletingEveryComparedExamLeavesNothingOfThePatient)
{
    for (int function : {1, 2, 0})
    {
        SCOPED_TRACE("function " + std::to_string(function));
        ExamArchive archive;
        ComparedPatient data(archive);
        ASSERT_EQ(data.exams.size(), 3u);
        ASSERT_EQ(ComparisonRows(archive), std::to_string(data.patient) + "|68|cmpA|3C2B1A09.cfu\n");
        DeleteInTheWindow(function, {data.exams[0], data.exams[1]});
        ASSERT_TRUE(archive.Archive()->FinishDeletions());

        for (int exam : {0, 1})
        {
            EXPECT_FALSE(std::filesystem::exists(data.framesFolders[exam])) << exam;
            EXPECT_FALSE(std::filesystem::exists(data.paFolders[exam])) << exam;
        }
        EXPECT_TRUE(std::filesystem::exists(data.framesFolders[2] + "/0.chunk"));
        EXPECT_TRUE(std::filesystem::exists(data.paFolders[2] + "/scan.bin"));
        EXPECT_EQ(ComparisonRows(archive), "");
        EXPECT_FALSE(std::filesystem::exists(data.patientFolder));
        EXPECT_EQ(archive.Query("SELECT TAG_PatientID FROM PatientTable;"), "PAT72\n");
        // Nothing below the temporary root or in the archive names the patient's
        // loops any more.
        for (const char* uid : {"1.2.826.7.71.1.1.1", "1.2.826.7.71.2.1.1", "PAT71"})
            for (const std::string& folder : {archive.Db(), archive.Root() + "/examtemp"})
                for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                    EXPECT_EQ(entry.path().string().find(uid), std::string::npos) << entry.path();
    }
}

// One of the two: the comparison stays, record and files, and only the
// deleted loop's frames go.
TEST(ComparedExamDeletion, DeletingOneComparedExamKeepsTheComparison)
{
    ExamArchive archive;
    ComparedPatient data(archive);
    ASSERT_EQ(data.exams.size(), 3u);
    DeleteInTheWindow(2, {data.exams[1]});
    ASSERT_TRUE(archive.Archive()->FinishDeletions());
    EXPECT_TRUE(std::filesystem::exists(data.framesFolders[0] + "/0.chunk"));
    EXPECT_TRUE(std::filesystem::exists(data.paFolders[0] + "/scan.bin"));
    EXPECT_FALSE(std::filesystem::exists(data.framesFolders[1]));
    EXPECT_FALSE(std::filesystem::exists(data.paFolders[1]));
    EXPECT_EQ(ComparisonRows(archive), std::to_string(data.patient) + "|68|cmpA|3C2B1A09.cfu\n");
    EXPECT_TRUE(std::filesystem::exists(data.patientFolder + "/3C2B1A09.cfu"));
    EXPECT_TRUE(std::filesystem::exists(data.patientFolder + "/3C2B1A09/3C2B1A09.bin"));
    std::vector<UPatientLevelFileInfo> files;
    ASSERT_TRUE(archive.Archive()->GetFollowUpFile(data.patient, files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_strCustomName, "cmpA");
}
