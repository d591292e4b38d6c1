// The bubble, the progress sink, the tiles with their labels and the image
// list.

#include "ExamBrowserSupport.h"
#include "FifoOpenWatch.h"
#include "PlainTextLabels.h"
#include "UBaseExportDialog.h"
#include "UDeleteFileDialog.h"
#include "UImportDialog.h"
#include "UBubbleTipWidget.h"
#include "UImageListView.h"
#include "UImgList.h"
#include "UPatientArchiveToolForDcmNotify.h"
#include "UProgressDlgManager.h"
#include "UViewButton.h"
#include "UViewExamReviewListItem.h"
#include "UViewExamReviewListItemWidget.h"
#include "UViewMenu.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

using namespace exam_test;

namespace
{
UExamTableItemFileInfo Entry(int fileIndex, const QString& thumbnail = QString(), int openType = 0,
                             bool menu = true, bool clip = false)
{
    UExamTableItemFileInfo info;
    info.nExamId = 1;
    info.nFileIndex = fileIndex;
    info.strThumbnail = thumbnail;
    info.strPath = QString("/db/Patient1/Exam1/f.%1.DCM").arg(fileIndex);
    info.strLabel = QString::number(fileIndex + 1);
    info.nOpenType = openType;
    info.bViewOnly = menu;
    info.bClip = clip;
    return info;
}
} // namespace

// Each report adds what it grew; a file's 100 starts the next from 0.
TEST(ProgressSinkTest, ReportsBecomeSteps)
{
    QSignalSpy added(UProgressDlgManager::GetInstance(), SIGNAL(signalAdd(float)));
    UPatientArchiveToolForDcmNotify notify;
    for (int percent : {30, 60, 100, 40})
        notify.OnProgress(percent);
    notify.OnFinished(1, 1, 1, 1, false);
    std::vector<float> steps;
    for (const QList<QVariant>& call : added)
        steps.push_back(call.at(0).toFloat());
    EXPECT_EQ(steps, (std::vector<float>{30, 30, 40, 40}));
}

// It rises to its anchor, holds, pauses under the pointer, and goes.
TEST(BubbleTipTest, RisesHoldsAndGoes)
{
    ScopedStartConfig config;
    auto* bubble = new UBubbleTipWidget(nullptr, QPoint(700, 500), 1000000);
    QPointer<UBubbleTipWidget> alive(bubble);
    EXPECT_EQ(bubble->HiddenRect(), QRect(400, 500, 300, 0));
    EXPECT_EQ(bubble->ShownRect(), QRect(400, 400, 300, 100));
    EXPECT_FALSE(bubble->isVisible());
    bubble->ShowTip("Received one dcm:\nPAT1_a_very_long_file_name_without_any_blank_in_it_at_all.DCM");
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_TRUE(bubble->IsHolding());
    auto* text = bubble->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->geometry(), QRect(10, 10, 280, 80));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bubble->geometry() == bubble->ShownRect(); }, 10000));

    // Under the pointer it holds; leaving starts the hold again.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bubble, &enter);
    EXPECT_FALSE(bubble->IsHolding());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bubble, &leave);
    EXPECT_TRUE(bubble->IsHolding());
    QMetaObject::invokeMethod(bubble, "deleteBubbleTip");
    EXPECT_FALSE(bubble->IsHolding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000));

    // A short hold ends by itself.
    auto* brief = new UBubbleTipWidget(nullptr, QPoint(700, 500), 20);
    QPointer<UBubbleTipWidget> briefAlive(brief);
    brief->ShowTip("brief");
    ASSERT_TRUE(QTest::qWaitFor([&] { return briefAlive.isNull(); }, 10000));
}

TEST(BubbleTipTest, TheCloseButtonSinksItAtOnce)
{
    ScopedStartConfig config;
    auto* bubble = new UBubbleTipWidget(nullptr, QPoint(600, 300), 1000000);
    QPointer<UBubbleTipWidget> alive(bubble);
    bubble->ShowTip("x");
    auto* close = bubble->findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->geometry(), QRect(276, 10, 14, 14));
    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_FALSE(bubble->IsHolding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000));
}

// The bubble shows names as a peer sent them, character for character: a
// name that looks like rich text is neither bold nor an image, and the file
// an image would name is not opened.
TEST(BubbleTipTest, ShowsTextThatLooksLikeRichTextAsItsCharacters)
{
    ScopedStartConfig config;
    ScopedTempDir folder;
    FifoOpenWatch fifo(folder.Path() + "/fifo");
    ASSERT_TRUE(fifo.Made());
    const QString texts[] = {
        QString("Not filed: IM1 (<img src=\"%1\">)").arg(QString::fromStdString(fifo.Path())),
        "<b>x</b>",
        "<html><body><p>PAT &amp; 1</p></body></html>",
    };
    for (const QString& shown : texts)
    {
        SCOPED_TRACE(shown.toStdString());
        auto* bubble = new UBubbleTipWidget(nullptr, QPoint(700, 500), 1000000);
        bubble->ShowTip(shown);
        auto* text = bubble->findChild<QTextEdit*>();
        ASSERT_NE(text, nullptr);
        // Laying the text out is what would load an image's file.
        EXPECT_GT(text->document()->size().height(), 0);
        EXPECT_EQ(text->toPlainText().toStdString(), shown.toStdString());
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
            {
                EXPECT_FALSE(it.fragment().charFormat().isImageFormat());
                EXPECT_FALSE(it.fragment().charFormat().font().bold());
            }
        // Its rise ends before it goes, as when the user closes it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bubble->geometry() == bubble->ShownRect(); }, 10000));
        delete bubble;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(fifo.Opened());
}

// The browser's dialogs show the files and folders they name as they are
// named: none leaves a label to guess whether a name is rich text.
TEST(ExamDialogsTest, NoLabelIsLeftToGuessRichText)
{
    ScopedStartConfig config;
    UImportDialog files(nullptr, false);
    UImportDialog folders(nullptr, true);
    UBaseExportDialog exporting(nullptr);
    UDeleteFileDialog deleting({}, nullptr);
    for (const QWidget* dialog : std::initializer_list<const QWidget*>{&files, &folders, &exporting, &deleting})
        EXPECT_EQ(LabelsLeftToGuess(*dialog), std::vector<std::string>{}) << dialog->metaObject()->className();
}

// The drawn rectangle: full width for wide images, full height for tall
// ones, centred; a thumbnail without area draws nothing.
TEST(ReviewTileTest, ImageRectanglesFitTheTile)
{
    struct Case
    {
        int tileW, tileH, imageW, imageH;
        bool loop;
        QRect rect;
    };
    const Case cases[] = {
        {315, 220, 400, 100, false, QRect(1, 70, 313, 78)},
        {315, 220, 100, 400, false, QRect(130, 1, 54, 218)},
        {315, 220, 400, 100, true, QRect(15, 72, 299, 74)},
        {315, 220, 299, 218, true, QRect(15, 1, 299, 218)},
        {315, 220, 0, 100, false, QRect()},
        {315, 220, 100, 0, true, QRect()},
        {1, 1, 10, 10, false, QRect()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UViewExamReviewListItem::FitImageRect(c.tileW, c.tileH, c.imageW, c.imageH, c.loop), c.rect)
            << c.imageW << "x" << c.imageH << " loop " << c.loop;
}

// The quick menu offers the tool of the file's kind; a tile without the
// flag offers none; a new menu replaces the previous one.
TEST(ReviewTileTest, QuickMenusByApplicationType)
{
    ScopedStartConfig config;
    struct Case
    {
        int openType;
        bool vave;
        bool pau;
    };
    const Case cases[] = {{1, true, false}, {6, false, true}, {0, false, false}};
    for (const Case& c : cases)
    {
        UViewExamReviewListItem tile(nullptr);
        tile.SetFileInfo(Entry(4, QString(), c.openType));
        tile.InitUI();
        tile.CreateQuickMenu();
        QPointer<UViewMenu> first = tile.QuickMenu();
        tile.CreateQuickMenu();
        EXPECT_TRUE(first.isNull());
        const QList<QAction*> actions = tile.QuickMenu()->actions();
        ASSERT_EQ(actions.size(), 2);
        // The menu pads its entries further.
        EXPECT_TRUE(actions[0]->text().startsWith("  "));
        EXPECT_EQ(actions[0]->text().trimmed(), "VAVE Contrast");
        EXPECT_EQ(actions[0]->isEnabled(), c.vave);
        EXPECT_EQ(actions[1]->text().trimmed(), "PAU");
        EXPECT_EQ(actions[1]->isEnabled(), c.pau);
        QSignalSpy quick(&tile, SIGNAL(sigImgQuickToolClick(int)));
        tile.onMenuTrigered(actions[1]);
        tile.onMenuTrigered(nullptr);
        ASSERT_EQ(quick.size(), 1);
        EXPECT_EQ(quick.at(0).at(0).toInt(), 4);
    }
    UViewExamReviewListItem off(nullptr);
    off.SetFileInfo(Entry(0, QString(), 1, false));
    off.InitUI();
    off.resize(315, 220);
    off.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&off));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10));
    QApplication::sendEvent(&off, &menu);
    EXPECT_EQ(off.QuickMenu(), nullptr);
}

// The tile draws its thumbnail into the image rectangle; checking it
// announces the file index.
TEST(ReviewTileTest, AGrabShowsTheThumbnailAndChecksAreAnnounced)
{
    ScopedStartConfig config;
    QImage red(64, 32, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const std::string thumbnail = config.Root() + "/thumb.png";
    ASSERT_TRUE(red.save(QString::fromStdString(thumbnail)));
    UViewExamReviewListItem tile(nullptr);
    tile.SetFileInfo(Entry(7, QString::fromStdString(thumbnail)));
    tile.InitUI();
    tile.resize(315, 220);
    tile.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
    const QRect rect = tile.ImageRect();
    EXPECT_EQ(rect, UViewExamReviewListItem::FitImageRect(315, 220, 64, 32, false));
    const QImage grabbed = tile.grab().toImage();
    EXPECT_EQ(QColor(grabbed.pixel(rect.center())), QColor(255, 0, 0));
    EXPECT_EQ(tile.CheckBox()->pos(), QPoint(20, 220 - 30 - 8));

    QSignalSpy toggled(&tile, SIGNAL(toggled(int, bool)));
    tile.SetChecked(true);
    tile.SetChecked(true);
    tile.SetChecked(false);
    ASSERT_EQ(toggled.size(), 2);
    EXPECT_EQ(toggled.at(0).at(0).toInt(), 7);
    EXPECT_TRUE(toggled.at(0).at(1).toBool());
    EXPECT_FALSE(toggled.at(1).at(1).toBool());
}

// Edited labels go to their rows: an exam file's by its name, a
// patient-level file's by its path; texts are stored as typed.
TEST(ReviewLabelTest, LabelsAreWrittenToTheirRows)
{
    ExamArchive archive;
    const int exam = archive.AddExam("L1");
    const std::string path = archive.AddFile(exam, "l.1", 0);
    archive.AddFile(exam, "l.2", 0);
    UPatientLevelFileInfo followUp;
    followUp.m_strFileID = "{F}";
    followUp.m_strFileName = "/follow/up.cfu";
    ASSERT_TRUE(archive.Archive()->SaveFollowUpFile(1, followUp));

    UExamTableItemFileInfo info = Entry(0);
    info.nExamId = exam;
    info.strPath = QString::fromStdString(path);
    UViewExamReviewListItemWidget widget(info, nullptr);
    QSignalSpy changed(&widget, SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)));
    const QString typed = QString::fromUtf8("it's \"x\" -- ; DROP TABLE ExamFilesTable; \xE5\x9B\xBE");
    widget.LabelEdit()->setText(typed);
    widget.onEditLabel();
    EXPECT_EQ(archive.Query("SELECT TAG_FileName || '=' || TAG_CustomFileName FROM ExamFilesTable ORDER BY 1;"),
              "l.1.DCM=" + typed.toStdString() + "\nl.2.DCM=\n");
    widget.onEditLabel();
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<UExamTableItemFileInfo>().strLabel, typed);

    UExamTableItemFileInfo patientLevel = Entry(0);
    patientLevel.nExamId = 1;
    patientLevel.nFileLevel = 1;
    patientLevel.strPath = "/follow/up.cfu";
    UViewExamReviewListItemWidget followWidget(patientLevel, nullptr);
    followWidget.LabelEdit()->setText("Follow label");
    followWidget.onEditLabel();
    EXPECT_EQ(archive.Query("SELECT TAG_CustomFileName FROM PatientLevelFilesTable;"), "Follow label\n");
}

// A write the archive refuses (another connection holds the database)
// takes the edit back to the stored label and announces nothing.
TEST(ReviewLabelTest, ARefusedLabelIsTakenBack)
{
    ExamArchive archive;
    const int exam = archive.AddExam("L2");
    UExamTableItemFileInfo info = Entry(0);
    info.nExamId = exam;
    info.strPath = QString::fromStdString(archive.AddFile(exam, "r.1", 0));
    info.strLabel = "Stored";
    UViewExamReviewListItemWidget widget(info, nullptr);
    QSignalSpy changed(&widget, SIGNAL(sigThumbnailInfoChanged(UExamTableItemFileInfo)));

    // The write would wait the archive's whole busy timeout for the lock.
    ASSERT_TRUE(archive.Archive()->SetBusyTimeoutForTesting(50));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(archive.DbFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    widget.LabelEdit()->setText("Refused");
    widget.onEditLabel();
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(widget.LabelEdit()->text(), "Stored");
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(archive.Query("SELECT TAG_CustomFileName FROM ExamFilesTable;"), "\n");
}

// Tiles follow the view's height; select all checks and unchecks every
// tile; rows are checked by position, tiles deleted by file index.
TEST(ImageListTest, TilesAreSizedCheckedAndDeleted)
{
    ScopedStartConfig config;
    UImageListView view(nullptr);
    view.resize(900, 324);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (int index : {0, 1, 2})
    {
        UExamTableItemFileInfo entry = Entry(index);
        view.slotAddImg(&entry);
    }
    ASSERT_EQ(view.List()->count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(view.TileAt(row)->size(), QSize(315, 220)) << row;

    QSignalSpy checked(&view, SIGNAL(sigItemChecked(int, bool)));
    view.slotSetChecked(1, true);
    view.slotSetChecked(3, true);
    view.slotSetChecked(-1, true);
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.at(0).at(0).toInt(), 1);

    // Nobody answers the question: the first click checks the other two only.
    QTest::mouseClick(view.SelectAllButton(), Qt::LeftButton);
    EXPECT_EQ(checked.size(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(view.TileAt(row)->Tile()->CheckBox()->isChecked()) << row;
    QTest::mouseClick(view.SelectAllButton(), Qt::LeftButton);
    EXPECT_EQ(checked.size(), 6);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(view.TileAt(row)->Tile()->CheckBox()->isChecked()) << row;

    // The answer of the connected view decides.
    QObject::connect(&view, &UImageListView::sigIsSelectedAll, [](int count, bool& all) { all = count == 3; });
    QTest::mouseClick(view.SelectAllButton(), Qt::LeftButton);
    EXPECT_FALSE(view.TileAt(0)->Tile()->CheckBox()->isChecked());

    view.resize(900, 200);
    QApplication::processEvents();
    EXPECT_EQ(view.TileAt(0)->size(), QSize(160, 112));
    view.slotDeleteFile({1, 7});
    ASSERT_EQ(view.List()->count(), 2);
    EXPECT_EQ(view.TileAt(1)->FileInfo().nFileIndex, 2);
    EXPECT_EQ(view.List()->TileOf(1), nullptr);
    view.slotClearImg();
    EXPECT_EQ(view.List()->count(), 0);
    EXPECT_EQ(view.List()->TileOf(0), nullptr);
}
