// Choosing an exam: its image entries, labels, clips and thumbnails; and the
// table following new files, imported and received.

#include "CStringFunctions.h"
#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "FifoOpenWatch.h"
#include "ReceivedFolderSupport.h"
#include "UBubbleTipWidget.h"
#include "UExamTableView.h"
#include "UImageFilingLock.h"
#include "UReceivedFileKeeper.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
// The entries the table announces while an exam is chosen.
struct Announced
{
    explicit Announced(UExamTableView& table)
    {
        QObject::connect(&table, &UExamTableView::sigAddImg,
                         [this](UExamTableItemFileInfo* info) { entries.push_back(*info); });
        QObject::connect(&table, &UExamTableView::sigSetChecked,
                         [this](int index, bool checked) { checks.emplace_back(index, checked); });
    }
    std::vector<UExamTableItemFileInfo> entries;
    std::vector<std::pair<int, bool>> checks;
};

void Choose(UExamTableView& table, int exam)
{
    table.onExamChoosed(table.item(table.FindExamRow(exam), UExamTableView::ColIndex));
}

std::vector<UBubbleTipWidget*> Bubbles()
{
    std::vector<UBubbleTipWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* bubble = qobject_cast<UBubbleTipWidget*>(widget))
            found.push_back(bubble);
    return found;
}

void DeleteBubbles()
{
    for (UBubbleTipWidget* bubble : Bubbles())
        delete bubble;
    // Their ended animations go once the loop gets back to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// Labels come from the custom name, the side file's LabelName, or the
// position; a label not yet stored is stored and read back the next time.
TEST(ChosenExamTest, EntriesCarryLabelsAndTheMissingOnesAreStored)
{
    ExamArchive archive;
    const int exam = archive.AddExam("E1");
    const std::string named = archive.AddFile(exam, "f.1", 0, 16, "", "Kept name");
    const std::string labelled = archive.AddFile(exam, "f.2", 0, 16, "[BasicInfo]\nLabelName=Side label\n");
    const std::string bare = archive.AddFile(exam, "f.3", 0, 16);
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    Announced announced(table);
    Choose(table, exam);

    ASSERT_EQ(announced.entries.size(), 3u);
    const char* labels[] = {"Kept name", "Side label", "3"};
    const std::string paths[] = {named, labelled, bare};
    for (int i = 0; i < 3; ++i)
    {
        const UExamTableItemFileInfo& entry = announced.entries[static_cast<size_t>(i)];
        EXPECT_EQ(entry.nExamId, exam);
        EXPECT_EQ(entry.nFileIndex, i);
        EXPECT_EQ(entry.strPath.toStdString(), paths[i]);
        EXPECT_EQ(entry.strLabel.toStdString(), labels[i]);
        EXPECT_TRUE(entry.bViewOnly);
        EXPECT_FALSE(entry.bChecked);
        EXPECT_EQ(entry.nFileLevel, 0);
    }
    EXPECT_EQ(table.ImageEntries().size(), 3u);
    EXPECT_EQ(table.CurrentExam(), exam);
    EXPECT_EQ(archive.Query("SELECT TAG_FileName, TAG_CustomFileName FROM ExamFilesTable ORDER BY TAG_ExamFileIndex;"),
              "f.1.DCM|Kept name\nf.2.DCM|Side label\nf.3.DCM|3\n");

    // A later listing shows the stored labels, the side file no longer read.
    std::filesystem::remove(std::filesystem::path(labelled).replace_extension("") / "BasicInfo.txt");
    announced.entries.clear();
    Choose(table, exam);
    ASSERT_EQ(announced.entries.size(), 3u);
    EXPECT_EQ(announced.entries[1].strLabel, "Side label");
}

// The clip rule and the open type, from the side file.
TEST(ChosenExamTest, ClipsAndOpenTypesFollowTheSideFile)
{
    ExamArchive archive;
    struct Case
    {
        const char* basicInfo;
        bool clip;
        int openType;
    };
    const Case cases[] = {
        {"[BasicInfo]\nFrameNum=2\n", true, 0},
        {"[BasicInfo]\nFrameNum=1\nFilePropertye=JointVAVE\n", true, 0},
        {"[BasicInfo]\nFrameNum=1\n", false, 0},
        {"[BasicInfo]\nFilePropertye=JointVAVE\n", true, 0},
        {"", false, 0},
        {"[VAVE]\nisVAVE=1\n", false, 1},
        {"[VAVE]\nisVAVE=1\nisSRVave=1\n", false, 0},
        {"[PA]\nisPA=1\n", false, 6},
        {"[VAVE]\nisVAVE=1\n[PA]\nisPA=1\n", false, 1},
    };
    const int exam = archive.AddExam("E2");
    int n = 0;
    for (const Case& c : cases)
        archive.AddFile(exam, "c." + std::to_string(n++), 0, 17, c.basicInfo);
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    Announced announced(table);
    Choose(table, exam);
    ASSERT_EQ(announced.entries.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(announced.entries[i].bClip, cases[i].clip) << cases[i].basicInfo;
        EXPECT_EQ(announced.entries[i].nOpenType, cases[i].openType) << cases[i].basicInfo;
    }
}

// Thumbnails of stored images lie in their side folders ("0.bmp" for an
// unknown kind); any other file is its own thumbnail.
TEST(ChosenExamTest, ThumbnailPathsFollowTheFileType)
{
    ExamArchive archive;
    const int exam = archive.AddExam("E3");
    struct Case
    {
        const char* uid;
        const char* extension;
        long long labels;
        const char* thumbnail;
    };
    const Case cases[] = {{"t.1", ".DCM", 0, "t.1/0.jpg"},  {"t.2", ".DCM", 1, "t.2/0.bmp"},
                          {"t.3", ".dcm", 2, "t.3/0.jpg"},  {"t.4", ".CER", 0, "t.4/0.jpg"},
                          {"t.5", ".SRCER", 0, "t.5/0.jpg"}, {"t.6", ".PAR", 0, "t.6/0.jpg"},
                          {"t.7", ".VAVE", 0, "t.7/0.jpg"}, {"t.8", ".vave", 0, "t.8.vave"},
                          {"t.9", ".png", 0, "t.9.png"}};
    for (const Case& c : cases)
        archive.AddFile(exam, c.uid, c.labels, 16, "", "", c.extension);
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.Archive()->GetExamFullPath(exam, folder, sizeof(folder)));
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    Announced announced(table);
    Choose(table, exam);
    ASSERT_EQ(announced.entries.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(announced.entries[i].strThumbnail.toStdString(), std::string(folder) + "/" + cases[i].thumbnail)
            << cases[i].uid;
}

// A function's mask leaves out the files of other kinds; in mode 2 the
// images already chosen for a follow-up are checked again.
TEST(ChosenExamTest, ModesNarrowTheFilesAndModeTwoChecksAgain)
{
    ExamArchive archive;
    const int mixed = archive.AddExam("E4");
    archive.AddFile(mixed, "m.1", 2);
    archive.AddFile(mixed, "m.2", 8);
    archive.AddFile(mixed, "m.3", 0);
    const int elastoOnly = archive.AddExam("E5");
    archive.AddFile(elastoOnly, "m.4", 8);
    const int contrast = archive.AddExam("E6");
    archive.AddFile(contrast, "m.5", 2);
    archive.AddFile(contrast, "m.6", 0);
    UExamTableView table(nullptr, 0, 1);
    Announced announced(table);
    table.ChooseExam(mixed);
    ASSERT_EQ(announced.entries.size(), 2u);
    EXPECT_TRUE(announced.entries[0].strPath.endsWith("m.1.DCM"));
    EXPECT_TRUE(announced.entries[1].strPath.endsWith("m.3.DCM"));
    EXPECT_FALSE(announced.entries[0].bViewOnly);
    EXPECT_EQ(table.CurrentExam(), mixed);

    // Mode 5 on an exam without super-resolution files: nothing changes.
    table.m_nFuncMode = 5;
    announced.entries.clear();
    table.ChooseExam(elastoOnly);
    EXPECT_TRUE(announced.entries.empty());
    EXPECT_EQ(table.CurrentExam(), mixed);

    table.m_nFuncMode = 2;
    table.RefreshExamList();
    EXPECT_EQ(table.FindExamRow(mixed), -1);
    announced.entries.clear();
    Choose(table, contrast);
    ASSERT_EQ(announced.entries.size(), 2u);
    table.FollowUpSelection().push_back(announced.entries[1]);
    announced.checks.clear();
    Choose(table, contrast);
    EXPECT_EQ(announced.checks, (std::vector<std::pair<int, bool>>{{1, true}}));
}

// A function lists under each image it lists that image's results, found
// by name whatever their labels (older archives filed them with none): they
// can be opened from there. Results of an image it does not list, and other
// files named after a listed image, stay out.
TEST(ChosenExamTest, EachListedImageBringsItsResultsWhateverTheirLabels)
{
    struct Case
    {
        const char* name;
        int mode;
        long long labels;
        const char* info;
        const char* extension;
        int openType;
    };
    const Case cases[] = {
        {"super-resolution", 5, 16, "[VAVE]\nisVAVE=1\nisSRVave=1\n", ".SRCER", UOpenWidgetInfo::OPEN_TYPE_SRCEUS},
        {"elastography", 4, 8, "[Elasto]\nisElasto=1\n", ".CER", UOpenWidgetInfo::OPEN_TYPE_ELASTO},
        {"photoacoustic", 6, 32, "[PA]\nisPA=1\n", ".CER", UOpenWidgetInfo::OPEN_TYPE_PAU},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExamArchive archive;
        const int exam =
            archive.AddExam("E9", "Doe^Jane", 1, 0, 0, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)), c.labels);
        const std::string ext = c.extension;
        archive.AddFile(exam, "w.1", c.labels, 16, c.info);
        // Each result's folder holds copies of its source's side files.
        archive.AddFile(exam, "w.1-RESULT_1", 0, 70, c.info, "", ext);
        archive.AddFile(exam, "w.2", 2, 16, "[VAVE]\nisVAVE=1\n");
        archive.AddFile(exam, "w.2-RESULT_1", 0, 69, "", "", ".CER");
        archive.AddFile(exam, "w.1-RESULT_2", c.labels, 70, c.info, "", ext);
        archive.AddFile(exam, "w.1-copy", 0, 16, c.info);
        archive.AddFile(exam, "w.3", c.labels, 16, c.info);
        archive.AddFile(exam, "w.3-RESULT_4", 0, 70, c.info, "", ext);

        UExamTableView table(nullptr, 0, c.mode);
        Announced announced(table);
        table.RefreshExamList();
        Choose(table, exam);
        std::vector<std::string> names;
        std::vector<int> indices;
        for (const UExamTableItemFileInfo& entry : announced.entries)
        {
            names.push_back(std::filesystem::path(entry.strPath.toStdString()).filename().string());
            indices.push_back(entry.nFileIndex);
        }
        EXPECT_EQ(names, (std::vector<std::string>{"w.1.DCM", "w.1-RESULT_1" + ext, "w.1-RESULT_2" + ext, "w.3.DCM",
                                                   "w.3-RESULT_4" + ext}));
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
        ASSERT_EQ(table.ImageEntries().size(), 5u);

        // The unlabelled result opens in its function's program.
        std::vector<UOpenWidgetInfo> opened;
        QObject::connect(&table, &UExamTableView::sigOpenFile, [&](UOpenWidgetInfo info) { opened.push_back(info); });
        table.slotImgDoubleClicked(1);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].strPath.endsWith(QString::fromStdString("w.1-RESULT_1" + ext)));
        EXPECT_EQ(opened[0].nType, c.openType);
        EXPECT_EQ(opened[0].nExamId, exam);
    }
}

// An import into an exam that has a row updates its counts only: the row
// keeps its check; the chosen exam's images are listed again.
TEST(ChosenExamTest, AnImportUpdatesTheCountsAndKeepsTheCheck)
{
    ExamArchive archive;
    Fixtures fixtures({{"plain", "1", "1", "1"}, {"vave", "1", "1", "2"}, {"plain", "2", "1", "1"}});
    ASSERT_TRUE(fixtures.Made());
    UExamFilesInfo first;
    ASSERT_TRUE(archive.Import(fixtures.Paths()[0], &first));
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    ASSERT_EQ(table.rowCount(), 1);
    table.RowCheck(first.m_nSeriesIndex)->setChecked(true);
    Choose(table, first.m_nSeriesIndex);
    Announced announced(table);

    auto* second = new UExamFilesInfo;
    ASSERT_TRUE(archive.Import(fixtures.Paths()[1], second));
    ASSERT_EQ(second->m_nSeriesIndex, first.m_nSeriesIndex);
    table.slotHasNewExam(second, true);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, UExamTableView::ColImages)->text(), "1");
    EXPECT_EQ(table.item(0, UExamTableView::ColClips)->text(), "1");
    EXPECT_TRUE(table.RowCheck(first.m_nSeriesIndex)->isChecked());
    EXPECT_EQ(announced.entries.size(), 2u);

    UExamFilesInfo other;
    ASSERT_TRUE(archive.Import(fixtures.Paths()[2], &other));
    table.slotHasNewExam(&other, false);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_FALSE(table.HeaderCheck()->isChecked());
    EXPECT_EQ(announced.entries.size(), 2u);

    // A record of no stored exam changes nothing.
    UExamFilesInfo unknown;
    unknown.m_nSeriesIndex = 99;
    table.slotHasNewExam(&unknown, false);
    EXPECT_EQ(table.rowCount(), 2);
}

// A received file (the message's heap copy of its path) is filed by the
// table's worker from the received folder, which it leaves; the new exam
// gets its row and the bubble names the file. In mode 4 a file of another
// kind changes no row, yet the bubble shows.
TEST(ChosenExamTest, AReceivedFileIsFiledAndAnnounced)
{
    ScopedTempDir landingFolder;
    ExamArchive archive("DICOMStorageSCPPath=" + landingFolder.Path() + "\n");
    const std::string landing = received_folder::Made(landingFolder.Path(), archive.Db());
    Fixtures fixtures({{"plain", "1", "1", "1"}, {"vave", "2", "1", "1"}});
    ASSERT_TRUE(fixtures.Made());
    struct Case
    {
        int mode;
        const char* file;
        int rows;
    };
    const Case cases[] = {{0, "1_1_1.dcm", 1}, {4, "2_1_1.dcm", 0}};
    UExamTableView table(nullptr, 0, 0);
    table.resize(800, 600);
    for (const Case& c : cases)
    {
        table.m_nFuncMode = c.mode;
        table.RefreshExamList();
        const std::string path = landing + "/" + c.file;
        std::filesystem::copy_file(fixtures.Folder() + "/" + c.file, path);
        QSignalSpy filed(&table, SIGNAL(sigClearImg()));
        const int before = static_cast<int>(Bubbles().size());
        table.HandleZufMessage(UExamTableView::kMsgFileReceived, 0,
                               static_cast<long long>(reinterpret_cast<std::intptr_t>(Strdup(path.c_str()))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<int>(Bubbles().size()) == before + 1; }, 60000));
        EXPECT_EQ(table.rowCount(), c.rows) << c.mode;
        UBubbleTipWidget* bubble = Bubbles().back();
        const QString text = bubble->findChild<QTextEdit*>()->toPlainText();
        EXPECT_TRUE(text.startsWith("Received one dcm:\n")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(".DCM")) << text.toStdString();
        EXPECT_EQ(bubble->ShownRect().bottomRight() + QPoint(1, 1), QPoint(table.width(), table.height()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return received_folder::ReceivedFilesBelow(landing).empty(); }, 60000));
    }
    // Other messages are not the table's.
    table.HandleZufMessage(30235, 0, 0);
    DeleteBubbles();
}

// A filing cut short when its process ended (its image's lock left with the
// note of what it made) leaves nothing for the browser once it starts: what
// the note names and no record names goes with the lock; a filed image of
// the same exam keeps its files.
TEST(ChosenExamTest, WhatAFilingCutShortMadeGoesAsTheBrowserStarts)
{
    ExamArchive archive;
    const int series = archive.AddExam("CUT");
    const std::string filed = archive.AddFile(series, "1.2.826.9.1", 0, 16, "[BasicInfo]\r\nWidth=8\r\n");
    const std::string exam = std::filesystem::path(filed).parent_path().string();
    const std::string cut = "1.2.826.9.2";
    for (const std::string& name : {cut + ".DCM", cut + "/0.jpg", cut + "/BasicInfo.txt", cut + "/DcmRegionPara.xml"})
    {
        std::filesystem::create_directories(std::filesystem::path(exam + "/" + name).parent_path());
        WriteWholeFile(exam + "/" + name, "made by a filing cut short");
    }
    const std::string locks = archive.Db() + "/" + UImageFilingLock::kFolder;
    std::filesystem::create_directories(locks);
    WriteWholeFile(locks + "/" + cut + ".lock", std::to_string(series) + "\t" + cut + "\t" + cut + ".DCM\n");
    const std::vector<std::string> before = {"1.2.826.9.1.DCM", "1.2.826.9.1/BasicInfo.txt"};

    UExamTableView table(nullptr, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(exam + "/" + cut));
    EXPECT_FALSE(std::filesystem::exists(exam + "/" + cut + ".DCM"));
    EXPECT_FALSE(std::filesystem::exists(locks + "/" + cut + ".lock"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(exam))
        if (entry.is_regular_file())
            left.push_back(std::filesystem::relative(entry.path(), exam).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, before);
}

// A received file that cannot be filed is set aside in "Rejected" with its
// reason, which names the patient, and the user is told in a bubble of its
// own: which file, whose, and why. One that comes while the bubble is up
// is counted in it.
TEST(ChosenExamTest, AReceivedFileThatCannotBeFiledIsSetAsideAndTheUserIsTold)
{
    // "Rejected" lies beside the landing folder: both in a folder of the
    // test's.
    ScopedTempDir folder;
    ExamArchive archive("DICOMStorageSCPPath=" + folder.Path() + "/DcmStorage\n");
    // Where received files wait.
    const std::string landing = received_folder::Made(folder.Path() + "/DcmStorage", archive.Db());
    // An image UID that cannot name a file of the archive's.
    Fixtures fixtures({{"plain", "7", "1", "1", {"--patient-name", "Network^Sent", "--sop-uid", "1.2.3/4"}}});
    ASSERT_TRUE(fixtures.Made());
    UExamTableView table(nullptr, 0, 0);
    table.resize(800, 600);
    const auto receive = [&](const std::string& name) {
        table.HandleZufMessage(
            UExamTableView::kMsgFileReceived, 0,
            static_cast<long long>(reinterpret_cast<std::intptr_t>(Strdup((landing + "/" + name).c_str()))));
    };
    const auto shown = [&] {
        return table.NotFiledBubble() != nullptr ? table.NotFiledBubble()->findChild<QTextEdit*>()->toPlainText()
                                                 : QString();
    };
    std::filesystem::copy_file(fixtures.Paths().front(), landing + "/IM0001");
    receive("IM0001");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 60000));
    EXPECT_EQ(shown(), "Not filed: IM0001 (Network Sent (ID PAT7)): its patient, study or image data cannot be read. "
                       "Kept in Rejected beside the landing folder.");
    const std::string rejected = UReceivedFileKeeper::RejectedFolderOf(landing);
    EXPECT_EQ(rejected, folder.Path() + "/Rejected");
    EXPECT_TRUE(std::filesystem::exists(rejected + "/IM0001"));
    const std::string reason = ReadWholeFile(rejected + "/IM0001.txt");
    EXPECT_EQ(reason.rfind("IM0001: patient Network Sent (ID PAT7): ", 0), 0U) << reason;
    EXPECT_EQ(table.rowCount(), 0);

    WriteWholeFile(landing + "/IM0002", "not a DICOM file");
    receive("IM0002");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().startsWith("2 "); }, 60000));
    EXPECT_EQ(shown(), "2 received files were not filed. The last: Not filed: IM0002 (patient unknown): it cannot be "
                       "read as a DICOM file. Kept in Rejected beside the landing folder.");
    EXPECT_TRUE(std::filesystem::exists(rejected + "/IM0002"));
    // Nothing is left to be filed again at the next start.
    EXPECT_EQ(received_folder::ReceivedFilesBelow(landing), std::vector<std::string>{});
    EXPECT_EQ(RegularFilesBelow(rejected), 4);
    DeleteBubbles();
}

// A peer's patient data is shown as the characters it sent: an unfileable
// object whose patient ID is an image tag naming a named pipe neither shows
// an image nor has the GUI thread open the pipe (it would wait there for a
// writer, and the launcher would freeze).
TEST(ChosenExamTest, APeersPatientDataInTheNotFiledNoticeIsPlainText)
{
    ScopedTempDir folder;
    FifoOpenWatch fifo(folder.Path() + "/p");
    ASSERT_TRUE(fifo.Made());
    const std::string id = "<img src=\"" + fifo.Path() + "\">";
    ExamArchive archive("DICOMStorageSCPPath=" + folder.Path() + "/DcmStorage\n");
    const std::string landing = received_folder::Made(folder.Path() + "/DcmStorage", archive.Db());
    Fixtures fixtures(
        {{"plain", "7", "1", "1", {"--patient-name", "<b>x</b>", "--patient-id", id, "--sop-uid", "1.2.3/4"}}});
    ASSERT_TRUE(fixtures.Made());
    UExamTableView table(nullptr, 0, 0);
    table.resize(800, 600);
    std::filesystem::copy_file(fixtures.Paths().front(), landing + "/IM0001");
    table.HandleZufMessage(
        UExamTableView::kMsgFileReceived, 0,
        static_cast<long long>(reinterpret_cast<std::intptr_t>(Strdup((landing + "/IM0001").c_str()))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.NotFiledBubble() != nullptr; }, 60000));
    auto* text = table.NotFiledBubble()->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    // Laying the text out is what would load an image's file.
    EXPECT_GT(text->document()->size().height(), 0);
    const QString shown = text->toPlainText();
    EXPECT_TRUE(shown.startsWith("Not filed: IM0001 (<b>x</b> (ID " + QString::fromStdString(id) + ")): "))
        << shown.toStdString();
    EXPECT_FALSE(fifo.Opened());
    UBubbleTipWidget* bubble = table.NotFiledBubble();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bubble->geometry() == bubble->ShownRect(); }, 10000));
    DeleteBubbles();
}
