// Deleting exams and images from the exam table: the archive's records and
// the exam folders (read back with sqlite3), the derived files the
// delete-files dialog lists, the saved-result counts, the temporary folders
// of the analysis programs, and refusals while a file is open.

#include "BoxAnswers.h"
#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "LockSafeReads.h"
#include "UAnalyzeTabView.h"
#include "UDeleteFileDialog.h"
#include "UExamTableView.h"
#include "UStartPage.h"
#include "UViewButton.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
// Info text for a contrast loop, handed to AddFile. It ends in a newline so that a test can append
// a further section such as [SaveInfo], which then starts on a line of its own.
const char* const kContrastInfo = "[VAVE]\nisVAVE=1\n";

// Calls the table's slot directly with the item of the exam's row, no mouse involved. The exam
// must be listed already: FindExamRow gives -1 for an exam that is not in the table, and
// QTableWidget::item has no item for row -1. So RefreshExamList comes first in every test that
// uses this.
void ChooseExamRow(UExamTableView& table, int exam)
{
    table.onExamChoosed(table.item(table.FindExamRow(exam), UExamTableView::ColIndex));
}

// Reads saveResultCount with Python's configparser, so the count is checked by a reader that
// shares no code with the program under test. A missing file, section or key makes the script exit
// with an error; the test is then marked failed and -1 comes back, which matches no expected
// count.
int SavedResults(const std::string& dcm)
{
    // Only the last extension is dropped: ".../4.9.DCM" becomes ".../4.9", and the info file is
    // ".../4.9/BasicInfo.txt". The dot inside the UID stays.
    const std::string info = std::filesystem::path(dcm).replace_extension("").string() + "/BasicInfo.txt";
    std::string output;
    const int status = RunProgram({"/usr/bin/python3", "-c",
                                        "import configparser, sys\n"
                                        "c = configparser.ConfigParser()\n"
                                        "c.read(sys.argv[1])\n"
                                        "print(c.get('SaveInfo', 'saveResultCount'))",
                                        info},
                                   output);
    EXPECT_EQ(status, 0) << output;
    // stoi stops at the newline that print puts after the number.
    return status == 0 ? std::stoi(output) : -1;
}

// Gives one name per line, each with its newline, in the order of the file index. Comparing the
// whole string therefore checks which files are left, their order, and that there are no others.
std::string ExamFileNamesOf(const ExamArchive& archive, int exam)
{
    return archive.Query("SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_SeriesIndex = " + std::to_string(exam) +
                         " ORDER BY TAG_ExamFileIndex;");
}
} // namespace

// Two checked exams, one of them the chosen one: both go with their
// folders; the chosen one takes the image list and the buttons with it.
TEST(DeletionTest, CheckedExamsGoWithTheirFolders)
{
    ExamArchive archive;
    const int chosen = archive.AddExam("D1");
    archive.AddFile(chosen, "d.1", 0);
    const int other = archive.AddExam("D2");
    archive.AddFile(other, "d.2", 0);
    const int kept = archive.AddExam("D3");
    char folder[UPatientArchives::s_nExamPathBufferSize];
    // The path is asked for while the exam is still on record, since the folder is looked up by
    // the exam's index and that record is about to go.
    ASSERT_TRUE(archive.Archive()->GetExamFullPath(chosen, folder, sizeof(folder)));
    const std::string chosenFolder = folder;

    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    ChooseExamRow(table, chosen);
    table.RowCheck(chosen)->setChecked(true);
    table.RowCheck(other)->setChecked(true);
    // The spies are set up after the exam is chosen and the boxes are checked, so they hold only
    // what the deletion itself emits.
    QSignalSpy cleared(&table, &UExamTableView::sigClearImg);
    QSignalSpy exportButton(&table, &UExamTableView::sigEnableExportBtn);
    QSignalSpy deleteExamButton(&table, &UExamTableView::sigEnableDeleteExamBtn);
    QSignalSpy analyseButton(&table, &UExamTableView::sigEnableAnalyzeBtn);
    {
        // Each inner brace answers one box, in the order the boxes appear: 1 confirms and 0
        // declines. Boxes() then tells how many were really shown, so an extra or a missing
        // question fails the test.
        BoxAnswers boxes({{1}});
        table.slotDeleteSeries();
        EXPECT_EQ(boxes.Boxes(), 1);
        EXPECT_TRUE(boxes.Texts().contains("Are you sure to delete exam?"));
    }
    EXPECT_EQ(archive.Query("SELECT TAG_SeriesIndex FROM SeriesTable;"), std::to_string(kept) + "\n");
    EXPECT_FALSE(std::filesystem::exists(chosenFolder));
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.FindExamRow(chosen), -1);
    EXPECT_EQ(table.FindExamRow(other), -1);
    EXPECT_EQ(table.RowCheck(chosen), nullptr);
    EXPECT_EQ(table.RowCheck(other), nullptr);
    // The number of clear signals is left open; one is enough.
    EXPECT_GE(cleared.count(), 1);
    EXPECT_EQ(table.CurrentExam(), -1);
    EXPECT_TRUE(table.ImageEntries().empty());
    // The list is checked for being empty before last() is called on it. Only the final signal
    // counts here: the button may be switched several times during the deletion, but it has to end
    // up disabled.
    ASSERT_FALSE(analyseButton.isEmpty());
    EXPECT_FALSE(analyseButton.last().at(0).toBool());
    ASSERT_FALSE(exportButton.isEmpty());
    EXPECT_FALSE(exportButton.last().at(0).toBool());
    ASSERT_FALSE(deleteExamButton.isEmpty());
    EXPECT_FALSE(deleteExamButton.last().at(0).toBool());
}

// Delete Exam on one of two exams the launcher's import filed: no file of the
// archive's folder holds an identifier of it (patient ID and name, study,
// series and SOP Instance UIDs), its exam folder is gone, and the other exam
// reads back whole, its rows for sqlite3 too.
TEST(DeletionTest, ADeletedExamLeavesNoIdentifierInTheArchivesFiles)
{
    ExamArchive archive;
    // The numbers end up in the identifiers: 61, 1, 1 gives the patient ID PAT61 and the SOP
    // Instance UID 1.2.826.7.61.1.1.1. The two exams differ in the patient number and in both name
    // parts, so none of the first exam's identifiers can be found inside one of the second's.
    Fixtures fixtures({{"plain", "61", "1", "1", {"--patient-name", "Gonefamily^Gonegiven"}},
                       {"plain", "62", "1", "1", {"--patient-name", "Keptfamily^Keptgiven"}}});
    ASSERT_TRUE(fixtures.Made());
    UExamFilesInfo gone;
    UExamFilesInfo kept;
    ASSERT_TRUE(archive.Import(fixtures.Paths()[0], &gone));
    ASSERT_TRUE(archive.Import(fixtures.Paths()[1], &kept));
    // The study UID is the beginning of the series UID, and that of the SOP Instance UID. A hit on
    // the longest one is thus a hit on all three, while a trace of the study alone is still caught
    // by the shortest.
    const std::vector<std::string> goneIds = {"PAT61", "Gonefamily", "Gonegiven", "1.2.826.7.61.1",
                                              "1.2.826.7.61.1.1", "1.2.826.7.61.1.1.1"};
    // The archive's files (the database and its journals among them) are
    // read by another process: the archive's connection keeps its locks.
    const std::vector<lock_safe_reads::FileBytes> before = lock_safe_reads::FilesBelow(archive.Db());
    // Shows first that the search does find each identifier in the stored files. Without this,
    // finding nothing after the deletion would prove nothing.
    for (const std::string& id : goneIds)
        ASSERT_FALSE(lock_safe_reads::Holding(before, id).empty()) << id;
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.Archive()->GetExamFullPath(gone.m_nSeriesIndex, folder, sizeof(folder)));
    const std::string goneFolder = folder;
    ASSERT_TRUE(archive.Archive()->GetExamFullPath(kept.m_nSeriesIndex, folder, sizeof(folder)));
    const std::string keptFolder = folder;

    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    // The exam is checked but never chosen, so this deletion runs without a current exam in the
    // table.
    table.RowCheck(gone.m_nSeriesIndex)->setChecked(true);
    {
        BoxAnswers boxes({{1}});
        table.slotDeleteSeries();
        EXPECT_EQ(boxes.Boxes(), 1);
    }
    EXPECT_EQ(table.rowCount(), 1);
    // The rewrite of the database file runs on the archive's own thread,
    // where the user does not wait for it.
    ASSERT_TRUE(archive.Archive()->FinishDeletions());
    // The files are read again only after FinishDeletions: SQLite can leave the bytes of deleted
    // rows in free pages or in a journal until the file is rewritten, and an earlier read could
    // still find them.
    const std::vector<lock_safe_reads::FileBytes> after = lock_safe_reads::FilesBelow(archive.Db());
    for (const std::string& id : goneIds)
        EXPECT_EQ(lock_safe_reads::Holding(after, id), std::vector<std::string>{}) << id;
    EXPECT_FALSE(std::filesystem::exists(goneFolder));

    // The other exam: its file as imported, its side files, its rows.
    const std::string sop = "1.2.826.7.62.1.1.1";
    // Byte for byte against the imported file, so the kept image must not have been touched by the
    // deletion or by the rewrite of the database.
    EXPECT_EQ(ReadWholeFile(keptFolder + "/" + sop + ".DCM"), ReadWholeFile(fixtures.Paths()[1]));
    for (const char* side : {"0.jpg", "BasicInfo.txt", "DcmRegionPara.xml"})
        EXPECT_TRUE(std::filesystem::is_regular_file(keptFolder + "/" + sop + "/" + side)) << side;
    // The inner joins give a row only where patient, study, series and file still refer to one
    // another. Exactly one row therefore shows that the kept exam's chain is whole and that no
    // complete chain of the deleted exam is left.
    EXPECT_EQ(archive.Query("SELECT p.TAG_PatientID, s.TAG_StudyUID, r.TAG_SeriesUID, f.TAG_FileName FROM "
                            "PatientTable p JOIN StudyTable s ON s.TAG_PatientIndex = p.TAG_PatientIndex JOIN "
                            "SeriesTable r ON r.TAG_StudyIndex = s.TAG_StudyIndex JOIN ExamFilesTable f ON "
                            "f.TAG_SeriesIndex = r.TAG_SeriesIndex;"),
              "PAT62|1.2.826.7.62.1|1.2.826.7.62.1.1|" + sop + ".DCM\n");
    // Has SQLite check the structure of the rewritten file; a sound database answers with the
    // single word ok.
    EXPECT_EQ(archive.Query("PRAGMA integrity_check;"), "ok\n");
}

// No and an open exam both leave the archive as it was.
TEST(DeletionTest, ExamsStayUnlessConfirmedAndClosed)
{
    ExamArchive archive;
    const int first = archive.AddExam("R1");
    const int second = archive.AddExam("R2");
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    table.RowCheck(first)->setChecked(true);
    table.RowCheck(second)->setChecked(true);
    {
        // The first pass answers No. The handler that refuses is connected only afterwards, so the
        // list of asked exams holds the second pass alone.
        BoxAnswers boxes({{0}});
        table.slotDeleteSeries();
        EXPECT_EQ(boxes.Boxes(), 1);
    }
    std::vector<int> asked;
    // The signal carries a reference that the handler writes its answer into. This works because
    // the connection is direct: the handler has run by the time the emit returns, and the table
    // can read the answer.
    QObject::connect(&table, &UExamTableView::sigIsExamCanDelete, [&](bool& ok, int exam) {
        asked.push_back(exam);
        ok = exam != second;
    });
    {
        // Two boxes this time: the question, answered with Yes, and then the message that the
        // deletion failed.
        BoxAnswers boxes({{1}, {1}});
        table.slotDeleteSeries();
        EXPECT_EQ(boxes.Boxes(), 2);
        EXPECT_TRUE(boxes.Texts().contains("Delete failed, because file has been opened."));
    }
    // The first exam was allowed and is still there afterwards, so the table has to ask about
    // every checked exam before it deletes one.
    EXPECT_EQ(asked, (std::vector<int>{first, second}));
    EXPECT_EQ(archive.Query("SELECT COUNT(*) FROM SeriesTable;"), "2\n");
    EXPECT_EQ(table.rowCount(), 2);
}

// A DICOM image with two results: the dialog lists both; after OK the
// image and its results leave the archive, the other file stays.
TEST(DeletionTest, AnImageGoesWithTheResultsTheDialogShows)
{
    ExamArchive archive;
    const int exam = archive.AddExam("I1");
    archive.AddFile(exam, "1.9", 2, 17, kContrastInfo);
    archive.AddFile(exam, "1.9-RESULT_1", 2, 17, "", "", ".CER");
    archive.AddFile(exam, "1.9-RESULT_2", 2, 17, "", "", ".CER");
    archive.AddFile(exam, "2.9", 2, 17, kContrastInfo);
    // The last constructor argument picks the function the table lists for: 1 is contrast, 2
    // follow-up, 5 super-resolution, and 0 shows every exam.
    UExamTableView table(nullptr, 0, 1);
    table.RefreshExamList();
    ChooseExamRow(table, exam);
    // The number is the entry's place in the image list, which follows the order of filing: 0 is
    // 1.9.DCM, 1 and 2 are its results, 3 is 2.9.DCM. Only the source is checked; its results have
    // to be found by the table.
    table.onImageChecked(0, true);

    std::vector<std::string> listed;
    QSize dialogSize;
    std::vector<std::vector<int>> removed;
    QObject::connect(&table, &UExamTableView::sigDeleteFile, [&](std::vector<int> files) { removed.push_back(files); });
    {
        // The fourth field is a callback that runs while the box is open, before the answer 1 is
        // given. It is the one moment at which the dialog can be read as the active modal widget.
        BoxAnswers boxes({{1, QString(), QString(), [&] {
                               auto* dialog = qobject_cast<UDeleteFileDialog*>(QApplication::activeModalWidget());
                               // A failed ASSERT leaves only the callback, not the test. The size
                               // and the list then stay unset, and the expectations after the
                               // block fail as well.
                               ASSERT_NE(dialog, nullptr);
                               dialogSize = dialog->size();
                               for (int row = 0; row < dialog->Table()->rowCount(); ++row)
                                   listed.push_back(dialog->Table()->item(row, 0)->text().toStdString() + " " +
                                                    dialog->Table()->item(row, 2)->text().toStdString());
                           }}});
        table.slotDeleteImage();
        EXPECT_EQ(boxes.Boxes(), 1);
    }
    EXPECT_EQ(dialogSize, QSize(900, 450));
    // Each string is the file name of column 0 and the type text of column 2, joined by a space.
    // The source itself is not among the rows.
    EXPECT_EQ(listed, (std::vector<std::string>{"1.9-RESULT_1.CER Result File", "1.9-RESULT_2.CER Result File"}));
    EXPECT_EQ(ExamFileNamesOf(archive, exam), "2.9.DCM\n");
    // One signal carries all the removed files, by the numbers they had before the removal: the
    // source 0 and its results 1 and 2.
    EXPECT_EQ(removed, (std::vector<std::vector<int>>{{0, 1, 2}}));
    // The size is asserted before the first entry is read, since an empty list has no entry 0.
    ASSERT_EQ(table.ImageEntries().size(), 1u);
    EXPECT_TRUE(table.ImageEntries()[0].strPath.endsWith("2.9.DCM"));
    EXPECT_EQ(table.CheckedImages(), 0);
}

// Cancel in the dialog deletes nothing.
TEST(DeletionTest, CancelInTheDialogKeepsEverything)
{
    ExamArchive archive;
    const int exam = archive.AddExam("I2");
    archive.AddFile(exam, "3.9", 2, 17, kContrastInfo);
    archive.AddFile(exam, "3.9-RESULT_1", 2, 17, "", "", ".CER");
    UExamTableView table(nullptr, 0, 1);
    table.RefreshExamList();
    ChooseExamRow(table, exam);
    table.onImageChecked(0, true);
    {
        // The dialog opens as for a real deletion but is answered with 0, so the archive and the
        // image list must both keep the source and its result.
        BoxAnswers boxes({{0}});
        table.slotDeleteImage();
        EXPECT_EQ(boxes.Boxes(), 1);
    }
    EXPECT_EQ(ExamFileNamesOf(archive, exam), "3.9.DCM\n3.9-RESULT_1.CER\n");
    EXPECT_EQ(table.ImageEntries().size(), 2u);
}

// Results alone: the plain question; the source's saved-result count drops
// once per result, for the contrast program's results and for the
// super-resolution program's, also when a folder above the archive is named
// like a result.
TEST(DeletionTest, DeletedResultsLowerTheSourcesCount)
{
    // One program's results in one archive location. The label value, the info text and the
    // result's extension have to fit the mode, or the table would not list the files as a source
    // with its results.
    struct Case
    {
        const char* szName;
        int nMode;
        long long nLabels;
        std::string strInfo;
        const char* szResult;
        const char* szDbBelow;
    };
    const Case cases[] = {
        {"contrast", 1, 2, kContrastInfo, ".CER", "db"},
        {"super-resolution", 5, 16, "[VAVE]\nisVAVE=1\nisSRVave=1\n", ".SRCER", "db"},
        {"contrast below Trial-RESULT_2024", 1, 2, kContrastInfo, ".CER", "Trial-RESULT_2024/db"},
        {"super-resolution below Trial-RESULT_2024", 5, 16, "[VAVE]\nisVAVE=1\nisSRVave=1\n", ".SRCER",
         "Trial-RESULT_2024/db"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The second argument places the database folder below the archive's root. With
        // "Trial-RESULT_2024/db" every full path contains "-RESULT_", so looking for that text in
        // the whole path instead of the file name would find the wrong source.
        ExamArchive archive("", c.szDbBelow);
        const int exam = archive.AddExam("I3");
        // The stored count starts at 3 to match the three results filed next.
        const std::string source = archive.AddFile(exam, "4.9", c.nLabels, 17,
                                                   c.strInfo + "[SaveInfo]\nsaveResultCount=3\n");
        for (const char* result : {"4.9-RESULT_1", "4.9-RESULT_2", "4.9-RESULT_3"})
            archive.AddFile(exam, result, c.nLabels, 17, "", "", c.szResult);
        UExamTableView table(nullptr, 0, c.nMode);
        table.RefreshExamList();
        ChooseExamRow(table, exam);
        // Entry 0 is the source and 1 to 3 are the results, so checking 1 and 3 leaves RESULT_2
        // behind. Taking two that are not neighbours also shows that removing the first does not
        // shift the second.
        table.onImageChecked(1, true);
        table.onImageChecked(3, true);
        {
            BoxAnswers boxes({{1}});
            table.slotDeleteImage();
            EXPECT_EQ(boxes.Boxes(), 1);
            // With results alone there is nothing derived to list, so the plain question appears
            // in place of the dialog.
            EXPECT_TRUE(boxes.Texts().contains("Are you sure to delete file?"));
        }
        EXPECT_EQ(ExamFileNamesOf(archive, exam), "4.9.DCM\n4.9-RESULT_2" + std::string(c.szResult) + "\n");
        // Two results deleted at once lower the count by two, 3 - 2 = 1, not by one for the whole
        // deletion.
        EXPECT_EQ(SavedResults(source), 1);
        // RESULT_2 is checked by the number it was first listed under, 2, though two of the four
        // files are gone by now. The expectations below hold only if that number still reaches it.
        table.onImageChecked(2, true);
        {
            BoxAnswers boxes({{1}});
            table.slotDeleteImage();
        }
        EXPECT_EQ(ExamFileNamesOf(archive, exam), "4.9.DCM\n");
        EXPECT_EQ(SavedResults(source), 0);
    }
}

// The last image of an exam takes the exam with it.
TEST(DeletionTest, TheLastImageTakesItsExam)
{
    ExamArchive archive;
    const int exam = archive.AddExam("I4");
    // The exam's only file, so deleting it leaves the exam empty.
    archive.AddFile(exam, "5.9", 0);
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    ChooseExamRow(table, exam);
    table.onImageChecked(0, true);
    {
        BoxAnswers boxes({{1}});
        table.slotDeleteImage();
    }
    // The question was about a file, yet the series record goes too, and with it the row, its box
    // and the current exam.
    EXPECT_EQ(archive.Query("SELECT COUNT(*) FROM SeriesTable;"), "0\n");
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.RowCheck(exam), nullptr);
    EXPECT_EQ(table.CurrentExam(), -1);
}

// A refusal of the second of three checked files changes nothing: the
// entries, their checks and the follow-up selection stay as they were.
TEST(DeletionTest, ARefusalOfALaterFileChangesNothing)
{
    ExamArchive archive;
    const int exam = archive.AddExam("I5");
    for (const char* uid : {"6.1", "6.2", "6.3"})
        archive.AddFile(exam, uid, 2, 17, kContrastInfo);
    // The follow-up function is used here because in it the checked images also make up the
    // follow-up selection, a second state that a refused deletion could disturb.
    UExamTableView table(nullptr, 0, 2);
    table.RefreshExamList();
    ChooseExamRow(table, exam);
    for (int i = 0; i < 3; ++i)
        table.onImageChecked(i, true);
    // Makes sure the selection is filled beforehand; otherwise finding it unchanged at the end
    // would say little.
    ASSERT_EQ(table.FollowUpSelection().size(), 3);
    std::vector<QString> asked;
    QObject::connect(&table, &UExamTableView::sigIsImageCanDelete, [&](bool& ok, QString path) {
        asked.push_back(path);
        // 6.1 is allowed and 6.2 refused, so the refusal comes after one file has already been
        // approved.
        ok = !path.endsWith("6.2.DCM");
    });
    {
        BoxAnswers boxes({{1}, {1}});
        table.slotDeleteImage();
        EXPECT_EQ(boxes.Boxes(), 2);
        EXPECT_TRUE(boxes.Texts().contains("Delete failed, because file has been opened."));
    }
    // The asking stops at the first refusal: 6.1 and 6.2 were asked about, 6.3 was not. Since 6.1
    // is still on record below, no file may be deleted until all have been approved.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(ExamFileNamesOf(archive, exam), "6.1.DCM\n6.2.DCM\n6.3.DCM\n");
    ASSERT_EQ(table.ImageEntries().size(), 3u);
    for (const UExamTableItemFileInfo& entry : table.ImageEntries())
        EXPECT_TRUE(entry.bChecked) << entry.strPath.toStdString();
    EXPECT_EQ(table.FollowUpSelection().size(), 3);
    EXPECT_EQ(table.CheckedImages(), 3);
}

// The real tab view refuses a file it holds open.
TEST(DeletionTest, TheTabViewRefusesAnOpenFile)
{
    ExamArchive archive;
    const int exam = archive.AddExam("I6");
    const std::string path = archive.AddFile(exam, "7.1", 0);
    // Declared before the view, so it is destroyed after it and lasts as long as the view does.
    hosted_test::ScopedHosting hosting;
    // No handler is connected in this test: the answer to the table's question has to come from
    // the tab view, from the files it holds open.
    UAnalyzeTabView view{nullptr};
    UExamTableView& table = *view.StartPage()->ExamTable();
    table.RefreshExamList();
    ChooseExamRow(table, exam);
    table.onImageChecked(0, true);
    // The request carries the same path the archive gave for the file, since the open file and the
    // checked image have to be recognised as one.
    view.slotOpenFile(hosted_test::OpenRequest(QString::fromStdString(path), UOpenWidgetInfo::OPEN_TYPE_VIEWER, "7.1",
                                               exam));
    {
        BoxAnswers boxes({{1}, {1}});
        table.slotDeleteImage();
        EXPECT_EQ(boxes.Boxes(), 2);
        EXPECT_TRUE(boxes.Texts().contains("Delete failed, because file has been opened."));
    }
    EXPECT_EQ(ExamFileNamesOf(archive, exam), "7.1.DCM\n");
    EXPECT_TRUE(std::filesystem::exists(path));
}

// The temporary folders of the deleted images go; with an empty root, or a
// file name that names no folder of its own, nothing is deleted (the
// root's neighbours survive).
TEST(DeletionTest, OnlyTheImagesOwnTemporaryFoldersGo)
{
    for (bool emptyRoot : {false, true})
    {
        ScopedTempDir place;
        const std::string root = place.Path() + "/temp/root";
        std::filesystem::create_directories(root);
        // The guard folder lies beside the root, not in it. It would go if a temporary folder were
        // ever worked out as the root's parent.
        const std::string guard = place.Path() + "/temp/guard";
        std::filesystem::create_directories(guard);
        WriteWholeFile(guard + "/keep", "x");
        WriteWholeFile(root + "/keep", "x");
        // The configured line names either the root or nothing. In the second case the folders are
        // still made below the root, so they show whether something is deleted without a
        // configured place.
        ExamArchive archive("ExamFileTempDir=" + (emptyRoot ? std::string() : root) + "\n");
        const int exam = archive.AddExam("T1");
        const std::string vave = archive.AddFile(exam, "8.1", 2, 17, kContrastInfo);
        const std::string plain = archive.AddFile(exam, "8.2", 0, 17);
        const std::string kept = archive.AddFile(exam, "8.3", 0, 17);
        // A contrast loop's folder is its file name with "_vave_tmp" added; for the two plain
        // images below, the folder carries the bare file name.
        std::filesystem::create_directories(root + "/8.1.DCM_vave_tmp");
        WriteWholeFile(root + "/8.1.DCM_vave_tmp/chunk", "x");
        std::filesystem::create_directories(root + "/8.2.DCM");
        std::filesystem::create_directories(root + "/8.3.DCM");
        UExamTableView table(nullptr, 0, 0);
        ASSERT_EQ(table.TempFolder().isEmpty(), emptyRoot);
        EXPECT_EQ(table.GetTempFolder(QString::fromStdString(vave)).isEmpty(), emptyRoot);
        // These paths end in no usable file name. Joined to the root, an empty name or "." would
        // mean the root itself, and ".." its parent, which holds both the root and the guard. An
        // empty result is the only answer that leads to no deletion.
        for (const char* name : {"", ".", ".."})
            EXPECT_TRUE(table.GetTempFolder(QString::fromStdString(place.Path() + "/" + name)).isEmpty()) << name;
        if (!emptyRoot)
        {
            EXPECT_EQ(table.GetTempFolder(QString::fromStdString(vave)).toStdString(), root + "/8.1.DCM_vave_tmp");
        }
        table.RefreshExamList();
        ChooseExamRow(table, exam);
        // Entries 0 and 1 are 8.1 and 8.2; 8.3 stays unchecked, so its folder and its record must
        // both outlast the deletion.
        table.onImageChecked(0, true);
        table.onImageChecked(1, true);
        {
            BoxAnswers boxes({{1}});
            table.slotDeleteImage();
        }
        // Expected to exist exactly when the root is empty: with a root the folder goes with its
        // image, without one it stays.
        EXPECT_EQ(std::filesystem::exists(root + "/8.1.DCM_vave_tmp"), emptyRoot);
        EXPECT_EQ(std::filesystem::exists(root + "/8.2.DCM"), emptyRoot);
        EXPECT_TRUE(std::filesystem::exists(root + "/8.3.DCM"));
        EXPECT_TRUE(std::filesystem::exists(root + "/keep"));
        EXPECT_TRUE(std::filesystem::exists(guard + "/keep"));
        // The images leave the archive in both rounds; an empty root holds back only the removal
        // of temporary folders.
        EXPECT_EQ(ExamFileNamesOf(archive, exam), "8.3.DCM\n");
    }
}

namespace
{
// The folder the super-resolution program unpacks a loop's scanner files
// into: the loop's file name, the 64-bit FNV-1a of its full path in 16 hex
// digits, "_src_tmp".
std::string UnpackedFolderName(const std::string& path)
{
    // The starting value that FNV-1a defines for 64 bits. Each byte is mixed in by XOR first and
    // multiplied afterwards; the other order would be FNV-1, with different names. The product
    // wraps modulo 2^64, which is well defined for an unsigned type.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The bytes are taken as unsigned char: where char is signed, a byte from 0x80 up, as in a
    // UTF-8 path, would be sign-extended and flip the upper bits of the hash as well.
    for (unsigned char c : path)
        hash = (hash ^ c) * 0x100000001b3ull;
    // Sixteen hex digits and the closing zero.
    char text[17];
    // Leading zeros are kept, so the name always has the same length. The cast matches the type
    // that %llx expects, whichever type uint64_t stands for on the platform.
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
    // A loop ".../S1.7.DCM" gives "S1.7.DCM_", the sixteen digits and "_src_tmp". Because the
    // whole path is hashed, loops of the same file name in different exam folders get separate
    // folders.
    return std::filesystem::path(path).filename().string() + "_" + text + "_src_tmp";
}
} // namespace

// Delete Exam takes the super-resolution loops' unpacked scanner files with
// it, as it takes a contrast loop's frames, for the chosen exam and for a
// checked other one, in the super-resolution function and in the one that
// shows every exam; another exam's folders stay.
TEST(DeletionTest, DeleteExamTakesTheUnpackedScannerFiles)
{
    const char* const srInfo = "[VAVE]\nisVAVE=1\nisSRVave=1\n";
    for (int mode : {5, 0})
    {
        SCOPED_TRACE(mode);
        ScopedTempDir place;
        const std::string root = place.Path() + "/temporary/Exam";
        std::filesystem::create_directories(root);
        ExamArchive archive("ExamFileTempDir=" + root + "\n");
        std::vector<std::string> loops;
        std::vector<int> exams;
        for (const char* id : {"S1", "S2", "S3"})
        {
            // The last argument gives the exam the label 16, the same as its files, so that the
            // super-resolution function lists the exam.
            const int exam = archive.AddExam(id, "Doe^Jane", 1, 0, 0, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)), 16);
            exams.push_back(exam);
            loops.push_back(archive.AddFile(exam, std::string(id) + ".7", 16, 16, srInfo));
            archive.AddFile(exam, std::string(id) + ".7-RESULT_1", 16, 70, srInfo, "", ".SRCER");
        }
        for (const std::string& loop : loops)
        {
            // The name depends on the exact spelling of the path. The string from AddFile has to
            // be the one the table works with; another spelling of the same file would hash to
            // another folder.
            const std::string unpacked = root + "/" + UnpackedFolderName(loop);
            std::filesystem::create_directories(unpacked);
            for (const char* file : {"FinegrainVelmoraBE.txt", "FinegrainVelmoraBE.bin", "FinegrainVelmoraVM.txt",
                                     "FinegrainVelmoraVM.bin"})
                WriteWholeFile(unpacked + "/" + file, "x");
        }
        UExamTableView table(nullptr, 0, mode);
        table.RefreshExamList();
        ChooseExamRow(table, exams[0]);
        // Compares the hash worked out here with the table's own result before anything is
        // deleted. If the two ever differ, it shows here and not merely as a folder left behind.
        EXPECT_EQ(table.GetTempFolder(QString::fromStdString(loops[0])).toStdString(),
                  root + "/" + UnpackedFolderName(loops[0]));
        // The first exam is both chosen and checked, the second only checked. The second one's
        // folder therefore has to go although its loops were never brought into the image list.
        table.RowCheck(exams[0])->setChecked(true);
        table.RowCheck(exams[1])->setChecked(true);
        {
            BoxAnswers boxes({{1}});
            table.slotDeleteSeries();
            EXPECT_EQ(boxes.Boxes(), 1);
        }
        EXPECT_EQ(archive.Query("SELECT TAG_SeriesIndex FROM SeriesTable;"), std::to_string(exams[2]) + "\n");
        EXPECT_FALSE(std::filesystem::exists(root + "/" + UnpackedFolderName(loops[0])));
        EXPECT_FALSE(std::filesystem::exists(root + "/" + UnpackedFolderName(loops[1])));
        EXPECT_TRUE(std::filesystem::exists(root + "/" + UnpackedFolderName(loops[2]) + "/FinegrainVelmoraVM.bin"));
    }
}

// The dialog at the table's size: buttons, content and columns in place;
// rows grouped by the DICOM path in ascending order; source and result
// files told apart; UTF-8 names shown as such; Cancel answers 0.
TEST(DeletionTest, TheDialogListsDerivedFilesByTheirSource)
{
    ScopedStartConfig config;
    auto record = [](const char* name) {
        UExamFilesInfo file;
        file.m_strFileName = name;
        return file;
    };
    // The map goes from a source's path to the files derived from it. 2.2 is put in before 1.1 on
    // purpose, so the order of the rows cannot simply be the order of insertion.
    UDeleteFileDialog::FileMap files;
    files.insert("/e/2.2.DCM", {record("2.2-RESULT_1.CER"), record("2.2-copy.dcm")});
    files.insert("/e/1.1.DCM", {record("1.1-Befund\xc3\xa4.vave"), record("1.1-x.DCM")});
    UDeleteFileDialog dialog(files, nullptr);
    // The geometry below is in absolute pixels, so the size is fixed first.
    dialog.setFixedSize(900, 450);
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.show();
    QApplication::processEvents();
    // The buttons are centred as a pair: OK covers 272 to 440, a gap of 20 follows, Cancel covers
    // 460 to 628, and 900 - 628 leaves the same 272 on the right.
    EXPECT_EQ(dialog.OkButton()->geometry(), QRect(272, 400, 168, 40));
    EXPECT_EQ(dialog.CancelButton()->geometry(), QRect(460, 400, 168, 40));
    // 40 on the left and 820 of width leave 40 on the right as well.
    EXPECT_EQ(dialog.Content()->geometry(), QRect(40, 90, 820, 270));
    QTableWidget* table = dialog.Table();
    // The three columns add up to 600 + 115 + 100 = 815, which fits into the content's 820.
    EXPECT_EQ(table->columnWidth(0), 600);
    EXPECT_EQ(table->columnWidth(1), 115);
    EXPECT_EQ(table->columnWidth(2), 100);
    // The row count is asserted because item() gives a null pointer for a cell that does not
    // exist, and the loop below uses each item unchecked.
    ASSERT_EQ(table->rowCount(), 4);
    const char* rows[][3] = {
        {"1.1-Befund\xc3\xa4.vave", "1.1-Befund\xc3\xa4.vave", "Result File"},
        {"1.1-x.DCM", "1.1-x.DCM", "Source File"},
        {"2.2-RESULT_1.CER", "2.2-RESULT_1.CER", "Result File"},
        {"2.2-copy.dcm", "2.2-copy.dcm", "Source File"},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(table->item(row, column)->text(), QString::fromUtf8(rows[row][column])) << row << column;
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Exam File");
    // The type rests on the extension alone: a DICOM extension in any case of letters means a
    // source, and anything else, even no extension, a result.
    EXPECT_EQ(UDeleteFileDialog::FileTypeText("/a/b"), "Result File");
    EXPECT_EQ(UDeleteFileDialog::FileTypeText("/a/b.Dcm"), "Source File");

    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(dialog.isVisible());
    // A second dialog for the other answer, as Cancel has already closed the first one and set its
    // result.
    UDeleteFileDialog accepted(files, nullptr);
    accepted.show();
    QTest::mouseClick(accepted.OkButton(), Qt::LeftButton);
    EXPECT_EQ(accepted.result(), 1);
}

// Results filed with their source's labels (as the programs file them) and
// with none (as older archives hold them): the function lists them under
// their source whatever their labels, and deleting the source takes every
// result with it, the files and their folders too.
TEST(DeletionTest, ASourceTakesAllItsResultsWhateverTheirLabels)
{
    // Ties a function to the kind of source it lists and to the extension and type its results are
    // filed with.
    struct ResultCase
    {
        const char* name;
        int mode;
        long long sourceLabels;
        const char* sourceInfo;
        const char* extension;
        int type;
        // The entries the function lists, in archive order.
        std::vector<std::string> shown;
    };
    const std::vector<ResultCase> cases = {
        {"contrast", 1, 2, kContrastInfo, ".CER", 69,
         {"r.1.DCM", "r.1-RESULT_1.CER", "r.1-RESULT_2.CER", "r.1-copy.DCM", "r.2.DCM"}},
        {"follow-up", 2, 2, kContrastInfo, ".CER", 69,
         {"r.1.DCM", "r.1-RESULT_1.CER", "r.1-RESULT_2.CER", "r.1-copy.DCM", "r.2.DCM"}},
        // The super-resolution function lists its own label, and the
        // results of what it lists whatever theirs.
        {"super-resolution", 5, 16, "[VAVE]\nisSRVave=1\n", ".SRCER", 70,
         {"r.1.DCM", "r.1-RESULT_1.SRCER", "r.1-RESULT_2.SRCER", "r.1-copy.DCM", "r.2.DCM"}},
        {"no function", 0, 2, kContrastInfo, ".CER", 69,
         {"r.1.DCM", "r.1-RESULT_1.CER", "r.1-RESULT_2.CER", "r.1-copy.DCM", "r.2.DCM"}},
    };
    for (const ResultCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExamArchive archive;
        // The exam gets the same label as its source, so the function lists the exam itself and
        // the test is only about the labels of the files.
        const int exam = archive.AddExam("L1", "Doe^Jane", 1, 0, 0, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)),
                                         c.sourceLabels);
        const std::string source = archive.AddFile(exam, "r.1", c.sourceLabels, 16, c.sourceInfo);
        // The two results differ in the label argument: this one has the source's, the next one 0.
        const std::string labelled =
            archive.AddFile(exam, "r.1-RESULT_1", c.sourceLabels, c.type, "[BasicInfo]\nLabelName=a\n", "", c.extension);
        const std::string unlabelled =
            archive.AddFile(exam, "r.1-RESULT_2", 0, c.type, "[BasicInfo]\nLabelName=b\n", "", c.extension);
        // Named after the image, but no result of it.
        archive.AddFile(exam, "r.1-copy", c.sourceLabels, 16, c.sourceInfo);
        // An unrelated loop in the same exam. It keeps the exam from becoming empty, which would
        // take the whole exam away with its last image.
        archive.AddFile(exam, "r.2", c.sourceLabels, 16, c.sourceInfo);

        UExamTableView table(nullptr, 0, c.mode);
        table.RefreshExamList();
        ChooseExamRow(table, exam);
        std::vector<std::string> shown;
        for (const UExamTableItemFileInfo& entry : table.ImageEntries())
            shown.push_back(std::filesystem::path(entry.strPath.toStdString()).filename().string());
        // RESULT_2 has to appear in every case in spite of its label 0, so belonging to a listed
        // source counts for more than the label.
        EXPECT_EQ(shown, c.shown);
        ASSERT_FALSE(table.ImageEntries().empty());
        ASSERT_TRUE(table.ImageEntries()[0].strPath.endsWith("r.1.DCM"));
        table.onImageChecked(0, true);

        std::vector<std::string> listed;
        std::vector<QString> asked;
        // The handler only takes note of the path and leaves the answer as it is, so the deletion
        // goes ahead on the value the table passes in.
        QObject::connect(&table, &UExamTableView::sigIsImageCanDelete, [&](bool&, QString path) {
            asked.push_back(path);
        });
        {
            BoxAnswers boxes({{1, QString(), QString(), [&] {
                                   auto* dialog = qobject_cast<UDeleteFileDialog*>(QApplication::activeModalWidget());
                                   ASSERT_NE(dialog, nullptr);
                                   for (int row = 0; row < dialog->Table()->rowCount(); ++row)
                                       listed.push_back(dialog->Table()->item(row, 0)->text().toStdString());
                               }}});
            table.slotDeleteImage();
            EXPECT_EQ(boxes.Boxes(), 1);
        }
        const std::string ext = c.extension;
        // The copy is missing from the list although its name also begins with "r.1-": the
        // beginning of the name alone does not make a file a result.
        EXPECT_EQ(listed, (std::vector<std::string>{"r.1-RESULT_1" + ext, "r.1-RESULT_2" + ext}));
        // Each file that goes was asked about, listed or not.
        EXPECT_EQ(asked.size(), 3u);
        EXPECT_EQ(ExamFileNamesOf(archive, exam), "r.1-copy.DCM\nr.2.DCM\n");
        for (const std::string& path : {source, labelled, unlabelled})
        {
            EXPECT_FALSE(std::filesystem::exists(path)) << path;
            // Each file has a folder of the same name without the extension, so r.1-RESULT_1.CER
            // goes together with the folder r.1-RESULT_1.
            const std::string folder = std::filesystem::path(path).replace_extension("").string();
            EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
        }
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(source).replace_filename("r.2.DCM")));
        // The list on screen has to follow the archive: the removed results may not stay behind as
        // entries without a file.
        for (const UExamTableItemFileInfo& entry : table.ImageEntries())
        {
            EXPECT_FALSE(entry.strPath.contains("RESULT_")) << entry.strPath.toStdString();
        }
    }
}

// An open result still keeps its source, whatever its labels: nothing goes.
TEST(DeletionTest, AnOpenResultKeepsItsSource)
{
    ExamArchive archive;
    const int exam = archive.AddExam("L2", "Doe^Jane", 1, 0, 0, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)), 16);
    const std::string source = archive.AddFile(exam, "o.1", 16, 16, "[VAVE]\nisSRVave=1\n");
    // Filed with the label 0, unlike its source, so the question about open files has to reach a
    // result that is tied to the source by name only.
    const std::string result = archive.AddFile(exam, "o.1-RESULT_1", 0, 70, "", "", ".SRCER");
    UExamTableView table(nullptr, 0, 5);
    table.RefreshExamList();
    ChooseExamRow(table, exam);
    // Both are listed before the deletion, the unlabelled result too.
    ASSERT_EQ(table.ImageEntries().size(), 2u);
    // Only the source is checked. The refusal then concerns a file the user did not pick but which
    // would have gone with it.
    table.onImageChecked(0, true);
    QObject::connect(&table, &UExamTableView::sigIsImageCanDelete,
                     [&](bool& ok, QString path) { ok = path.toStdString() != result; });
    {
        BoxAnswers boxes({{1}, {1}});
        table.slotDeleteImage();
        // The first box is confirmed and the refusal follows as the second, so agreeing to the
        // deletion does not override an open file.
        EXPECT_EQ(boxes.Boxes(), 2);
        EXPECT_TRUE(boxes.Texts().contains("Delete failed, because file has been opened."));
    }
    // The source was allowed but still stays, on record and on disk: a source and its results go
    // together or not at all.
    EXPECT_EQ(ExamFileNamesOf(archive, exam), "o.1.DCM\no.1-RESULT_1.SRCER\n");
    EXPECT_TRUE(std::filesystem::exists(source));
    EXPECT_TRUE(std::filesystem::exists(result));
}
