// The exam browser while the disk of the patient archive is full, on a real
// small file system (a memory file system of a few megabytes mounted in the
// test program's own mount namespace): when the system says the disk is
// full, the line above the exam list says so, an import says the disk is
// full rather than that the file cannot be read, and so does the bubble of
// a received file set aside; once room is made the line goes and the import
// files.

#include "BoxAnswers.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "PaintedOverlap.h"
#include "PaintedReceivingLine.h"
#include "SmallDisk.h"
#include "UArchiveDisk.h"
#include "UArchiveDiskLine.h"
#include "UArchiveDiskState.h"
#include "UArchiveToolForDcm.h"
#include "UBubbleTipWidget.h"
#include "UCommandPanel.h"
#include "UExamTableView.h"
#include "UImportDialog.h"
#include "UStartPage.h"
#include "UViewButton.h"
#include "UViewConfirmDlg.h"
#include "UViewMainButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace exam_test;

namespace
{
// Taken before the program has a second thread.
const bool kFullDiskTestNamespace = small_disk::TakeMountNamespace();

constexpr std::size_t kDiskBytes = 8u << 20;

// A disk of the test's own, mounted over a folder of a temporary folder.
struct SmallArchiveDisk
{
    ScopedTempDir top;
    small_disk::ScopedSmallDisk disk{top.Path() + "/disk", kDiskBytes, 4000};
};

// The import of `name` from `folder` through the panel's Import button, as
// the user does it: the file chosen in the file dialog, then OK; the
// closing box's label texts, read while it is open by `whileOpen`.
QStringList ImportThroughThePanel(UCommandPanel& panel, const std::string& folder, const std::string& name,
                                  const std::function<void(QDialog*)>& whileOpen)
{
    std::unique_ptr<BoxAnswers> end;
    QTimer::singleShot(0, [&] {
        auto* import = qobject_cast<UImportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(import, nullptr);
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            files->setDirectory(QString::fromStdString(folder));
            files->findChild<QAbstractItemView*>("listView")->clearSelection();
            files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(name));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        });
        QTest::mouseClick(import->ChooseButton(), Qt::LeftButton);
        end = std::make_unique<BoxAnswers>(std::initializer_list<BoxAnswers::Answer>{
            {1, QString(), QString(), [&] { whileOpen(qobject_cast<QDialog*>(QApplication::activeModalWidget())); }}});
        for (UViewButton* button : import->findChildren<UViewButton*>())
            if (button->text() == "OK")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    QTest::mouseClick(panel.ImportButton(), Qt::LeftButton);
    return end != nullptr ? end->Texts() : QStringList();
}

// The closing box shows its details whole, and no text of it lies over
// another of its widgets.
void ExpectBoxReadable(QDialog* box, const QString& details)
{
    auto* shown = qobject_cast<UViewConfirmDlg*>(box);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->DetailsArea(), nullptr);
    auto* label = qobject_cast<QLabel*>(shown->DetailsArea()->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), details);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(painted_receiving_line::PaintedWhole(*label));
    for (const std::string& fault : painted_overlap::Faults(box))
        ADD_FAILURE() << "the closing box: " << fault;
}

void RemoveBubbles()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* bubble = qobject_cast<UBubbleTipWidget*>(widget))
            delete bubble;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString BubbleText(const UExamTableView& table)
{
    UBubbleTipWidget* bubble = table.NotFiledBubble();
    auto* text = bubble != nullptr ? bubble->findChild<QTextEdit*>() : nullptr;
    return text != nullptr ? text->toPlainText() : QString();
}
} // namespace

// The rule, on a real small file system: full for a file when fewer bytes
// are free than the file and a megabyte besides, or when no file can be
// made; a disk the system says nothing of is not said to be full.
TEST(FullDiskTest, ADiskIsFullForAFileWithoutRoomForItAndItsRecordsOrWithoutAFileLeft)
{
    SmallArchiveDisk small;
    if (!small.disk.Problem().empty())
        GTEST_SKIP() << small.disk.Problem();
    const std::string folder = small.disk.Folder();
    const UArchiveDisk::Room empty = UArchiveDisk::Of(folder);
    ASSERT_TRUE(empty.known) << empty.why;
    EXPECT_GT(empty.freeBytes, kDiskBytes - (64u << 10));
    EXPECT_LE(empty.freeBytes, kDiskBytes);
    EXPECT_FALSE(UArchiveDisk::FullFor(empty, 0));
    EXPECT_FALSE(UArchiveDisk::FullFor(empty, kDiskBytes - (2u << 20)));
    EXPECT_TRUE(UArchiveDisk::FullFor(empty, kDiskBytes)) << "no room for the file and its records";

    // Three megabytes left: room for a file of one, none for one of two and
    // a half.
    ASSERT_TRUE(small.disk.Fill(3 * 256));
    const UArchiveDisk::Room three = UArchiveDisk::Of(folder);
    EXPECT_FALSE(UArchiveDisk::FullFor(three, 1u << 20)) << three.freeBytes;
    EXPECT_TRUE(UArchiveDisk::FullFor(three, 5u << 19)) << three.freeBytes;
    ASSERT_TRUE(small.disk.Unfill());
    ASSERT_TRUE(small.disk.Fill());
    EXPECT_TRUE(UArchiveDisk::FullFor(UArchiveDisk::Of(folder), 0));
    ASSERT_TRUE(small.disk.Unfill());
    EXPECT_FALSE(UArchiveDisk::FullFor(UArchiveDisk::Of(folder), 0));

    // Room for bytes, and no file left to make.
    ASSERT_GT(small.disk.FillInodes(), 0);
    const UArchiveDisk::Room noFile = UArchiveDisk::Of(folder);
    EXPECT_TRUE(noFile.noFileLeft);
    EXPECT_GT(noFile.freeBytes, 4u << 20);
    EXPECT_TRUE(UArchiveDisk::FullFor(noFile, 0));

    const UArchiveDisk::Room unknown = UArchiveDisk::Of(small.top.Path() + "/none");
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.why, "statvfs " + small.top.Path() + "/none: No such file or directory");
    EXPECT_FALSE(UArchiveDisk::FullFor(unknown, 0));
}

// The exam browser as the launcher builds it, its archive and temporary
// folder on the small disk: filled, its line says the disk is full, an
// import through the panel says so of the file, and a received file set
// aside says so in its bubble; room made, the line goes, the import files
// and the reasons of a file's own stand again.
TEST(FullDiskTest, TheBrowserSaysTheDiskIsFullWhereItUsedToBlameTheFile)
{
    SmallArchiveDisk small;
    if (!small.disk.Problem().empty())
        GTEST_SKIP() << small.disk.Problem();
    ExamArchive archive("", "db", small.disk.Folder());
    Fixtures fixtures({{"plain", "21", "1", "1"}, {"plain", "22", "1", "1"}});
    ASSERT_TRUE(fixtures.Made());
    const QString db = QString::fromStdString(archive.Db());
    hosted_test::ScopedHosting hosting;
    UStartPage page(nullptr);
    page.resize(1366, 768);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.InitViewMode();
    UArchiveDiskLine& line = *page.DiskLine();
    EXPECT_FALSE(line.isVisible()) << line.text().toStdString();

    ASSERT_TRUE(small.disk.Fill());
    ASSERT_TRUE(QTest::qWaitFor([&] { return line.isVisible(); }, hosted_test::kHostedBoundMs))
        << "the line does not say the disk is full";
    painted_receiving_line::Settle();
    EXPECT_EQ(line.text(), "The disk of the patient archive (" + db +
                               ") is full: images received or imported now cannot be filed until room is made.");
    EXPECT_TRUE(painted_receiving_line::PaintedWhole(line));
    for (const std::string& fault : painted_overlap::Faults(&page))
        ADD_FAILURE() << fault;

    // The refusal names the step that found no room, with the system's
    // words: the import's copy into its temporary folder on that disk.
    const QRegularExpression refused(
        "^" + QRegularExpression::escape(QString::fromStdString(fixtures.Paths()[0])) +
        ": the disk is full \\(copy of [^ ]+ to [^ ]+: No space left on device\\): make room on it and try again\\.$");
    QString shown;
    const QStringList texts = ImportThroughThePanel(
        *page.CommandPanel(), fixtures.Folder(), "21_1_1.dcm", [&](QDialog* box) {
            auto* confirm = qobject_cast<UViewConfirmDlg*>(box);
            ASSERT_NE(confirm, nullptr);
            ASSERT_NE(confirm->DetailsArea(), nullptr);
            auto* label = qobject_cast<QLabel*>(confirm->DetailsArea()->widget());
            ASSERT_NE(label, nullptr);
            shown = label->text();
            ExpectBoxReadable(box, shown);
        });
    EXPECT_TRUE(refused.match(shown).hasMatch()) << shown.toStdString();
    EXPECT_TRUE(texts.join('|').contains(shown)) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.join('|').contains("cannot be read as a DICOM file")) << texts.join('|').toStdString();

    // A received file the worker set aside as unreadable while the disk was
    // full: its copy could not be made.
    UExamTableView& table = *page.ExamTable();
    table.NoticeNotFiled("IM0001", "", "", UArchiveToolForDcm::FilingOutcome::kUnreadable);
    EXPECT_EQ(BubbleText(table), "Not filed: IM0001: the disk of the patient archive (" + db +
                                     ") is full. Kept in Rejected beside the landing folder.");
    RemoveBubbles();

    // Room is made: the line goes at the next look, the file imports, and
    // an unreadable file is unreadable again.
    ASSERT_TRUE(small.disk.Unfill());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !line.isVisible(); }, hosted_test::kHostedBoundMs))
        << line.text().toStdString();
    const QStringList imported = ImportThroughThePanel(*page.CommandPanel(), fixtures.Folder(), "21_1_1.dcm",
                                                       [](QDialog*) {});
    EXPECT_TRUE(imported.join('|').contains("Import successed.")) << imported.join('|').toStdString();
    // The one filed, the refused import having filed nothing.
    EXPECT_EQ(archive.Query("SELECT COUNT(*) FROM ExamFilesTable;"), "1\n");
    table.NoticeNotFiled("IM0002", "", "", UArchiveToolForDcm::FilingOutcome::kUnreadable);
    EXPECT_EQ(BubbleText(table), "Not filed: IM0002 (patient unknown): it cannot be read as a DICOM file. Kept in "
                                 "Rejected beside the landing folder.");
    RemoveBubbles();
}
