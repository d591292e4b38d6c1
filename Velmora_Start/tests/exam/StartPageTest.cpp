// The start page: what each function key shows and offers, which list is
// wired to the image list, the command panel and the local server, and the
// search by button and by Return.

#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "UCommandPanel.h"
#include "UExamTableView.h"
#include "UFlowUpFileListView.h"
#include "UFunctionListView.h"
#include "UImageListView.h"
#include "UImgList.h"
#include "ULocalServer.h"
#include "UPatientLevelFileInfo.h"
#include "UStartPage.h"
#include "UViewComboBox.h"
#include "UViewExamReviewListItem.h"
#include "UViewExamReviewListItemWidget.h"
#include "UViewMainButton.h"

#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace exam_test;

namespace
{
QTreeWidgetItem* FunctionItem(UStartPage& page, int key, const QString& text = QString())
{
    for (QTreeWidgetItemIterator it(page.FunctionList()); *it != nullptr; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == key && (text.isEmpty() || (*it)->text(0) == text))
            return *it;
    return nullptr;
}

void Press(UStartPage& page, int key, const QString& text = QString())
{
    QTreeWidgetItem* item = FunctionItem(page, key, text);
    ASSERT_NE(item, nullptr) << key;
    page.slotFuncItemPressed(item, 0);
}

std::vector<UViewMainButton*> AllButtons(UCommandPanel& panel)
{
    return {panel.AnalyseButton(),    panel.JointButton(),      panel.StartFollowUpButton(),
            panel.CancelFollowUpButton(), panel.DeleteExamButton(), panel.DeleteFileButton(),
            panel.ExportButton()};
}

void EnableAll(UCommandPanel& panel)
{
    for (UViewMainButton* button : AllButtons(panel))
        button->setEnabled(true);
}

bool Shown(UStartPage& page, QWidget* widget)
{
    return widget->isVisibleTo(&page);
}

// An exam with one contrast cine and a patient with one follow-up file.
struct BrowserData
{
    explicit BrowserData(ExamArchive& archive)
    {
        exam = archive.AddExam("W1");
        archive.AddFile(exam, "w.1", 2, 17, "[VAVE]\nisVAVE=1\n");
        archive.AddExam("W2");
        const int patient = archive.Archive()->GetPatientIndexByID("W2");
        UPatientLevelFileInfo file;
        file.m_strFileName = "w.cfu";
        EXPECT_TRUE(archive.Archive()->SaveFollowUpFile(patient, file));
    }
    int exam = 0;
};

void ChooseFirstExam(UStartPage& page, int exam)
{
    UExamTableView& table = *page.ExamTable();
    table.onExamChoosed(table.item(table.FindExamRow(exam), UExamTableView::ColIndex));
}

void ChooseFirstPatient(UStartPage& page)
{
    page.FollowUpList()->onExamChoosed(page.FollowUpList()->item(0, UFlowUpFileListView::ColId));
}
} // namespace

// Right after the start: the exam table in mode 0, Joint and Analyse shown
// but disabled, the follow-up buttons hidden.
TEST(StartPageTest, TheFirstViewIsTheExamTable)
{
    ExamArchive archive;
    hosted_test::ScopedHosting hosting;
    UStartPage page(nullptr);
    EXPECT_EQ(page.ViewMode(), UStartPage::kNoMode);
    page.InitViewMode();
    UCommandPanel& panel = *page.CommandPanel();
    EXPECT_EQ(page.ViewMode(), 0);
    EXPECT_EQ(page.ExamTable()->m_nFuncMode, 0);
    EXPECT_EQ(panel.m_nFuncMode, 0);
    EXPECT_TRUE(Shown(page, page.ExamTable()));
    EXPECT_FALSE(Shown(page, page.FollowUpList()));
    EXPECT_TRUE(Shown(page, page.ImageList()));
    EXPECT_TRUE(Shown(page, panel.JointButton()));
    EXPECT_TRUE(Shown(page, panel.AnalyseButton()));
    EXPECT_FALSE(panel.JointButton()->isEnabled());
    EXPECT_FALSE(panel.AnalyseButton()->isEnabled());
    EXPECT_FALSE(Shown(page, panel.StartFollowUpButton()));
    EXPECT_FALSE(Shown(page, panel.CancelFollowUpButton()));
}

// Each key: the list shown, the modes written, the buttons shown; every
// command button disabled afterwards.
TEST(StartPageTest, EachFunctionKeyShowsItsListAndButtons)
{
    ExamArchive archive;
    hosted_test::ScopedHosting hosting;
    UStartPage page(nullptr);
    page.InitViewMode();
    UCommandPanel& panel = *page.CommandPanel();
    struct Case
    {
        int key;
        bool followUpList;
        bool joint;
        bool analyse;
        bool start;
        bool cancel;
        int tableMode;
    };
    const Case cases[] = {
        {1, false, true, true, false, false, 1},  {0, false, false, false, false, false, 0},
        {2, false, false, false, true, true, 2},  {3, true, false, false, true, false, 2},
        {4, false, false, true, false, false, 4}, {5, false, false, true, false, false, 5},
        {6, false, false, true, false, false, 6}, {3, true, false, false, true, false, 6},
    };
    for (const Case& c : cases)
    {
        EnableAll(panel);
        Press(page, c.key);
        EXPECT_EQ(page.ViewMode(), c.key);
        EXPECT_EQ(page.ExamTable()->m_nFuncMode, c.tableMode) << c.key;
        EXPECT_EQ(panel.m_nFuncMode, c.tableMode) << c.key;
        EXPECT_EQ(Shown(page, page.FollowUpList()), c.followUpList) << c.key;
        EXPECT_EQ(Shown(page, page.ExamTable()), !c.followUpList) << c.key;
        EXPECT_TRUE(Shown(page, page.ImageList())) << c.key;
        EXPECT_EQ(Shown(page, panel.JointButton()), c.joint) << c.key;
        EXPECT_EQ(Shown(page, panel.AnalyseButton()), c.analyse) << c.key;
        EXPECT_EQ(Shown(page, panel.StartFollowUpButton()), c.start) << c.key;
        EXPECT_EQ(Shown(page, panel.CancelFollowUpButton()), c.cancel) << c.key;
        for (UViewMainButton* button : AllButtons(panel))
            EXPECT_FALSE(button->isEnabled()) << c.key << " " << button->text().toStdString();
    }
}

// A group item only disables the command buttons.
TEST(StartPageTest, AGroupItemOnlyDisablesTheButtons)
{
    ExamArchive archive;
    hosted_test::ScopedHosting hosting;
    UStartPage page(nullptr);
    page.InitViewMode();
    Press(page, 1);
    UCommandPanel& panel = *page.CommandPanel();
    EnableAll(panel);
    for (const char* group : {"VAVE", "Elasto"})
    {
        Press(page, UFunctionListView::kGroupRowCode, group);
        EXPECT_EQ(page.ViewMode(), 1) << group;
        EXPECT_EQ(page.ExamTable()->m_nFuncMode, 1);
        EXPECT_TRUE(Shown(page, page.ExamTable()));
        EXPECT_TRUE(Shown(page, panel.JointButton()));
        EXPECT_FALSE(Shown(page, panel.StartFollowUpButton()));
        for (UViewMainButton* button : AllButtons(panel))
            EXPECT_FALSE(button->isEnabled()) << group << " " << button->text().toStdString();
    }
}

// Exactly one list is wired: the image list's double click and quick tool
// and the local server's update reach the exam table once outside mode 3
// and never in it; in mode 3 the double click reaches the follow-up list.
TEST(StartPageTest, ExactlyOneListIsWired)
{
    ExamArchive archive;
    BrowserData data(archive);
    hosted_test::ScopedHosting hosting;
    UStartPage page(nullptr);
    page.InitViewMode();
    int opened = 0;
    int followUps = 0;
    QObject::connect(&page, &UStartPage::sigOpenFile, [&](UOpenWidgetInfo) { ++opened; });
    QObject::connect(&page, &UStartPage::sigCreateFlowUpProcess, [&](UProcessManager::ProcessInfo*) { ++followUps; });
    QSignalSpy tableCleared(page.ExamTable(), &UExamTableView::sigClearImg);
    UImageListView* images = page.ImageList();

    Press(page, 3);
    Press(page, 1);
    Press(page, 3);
    ChooseFirstPatient(page);
    tableCleared.clear();
    emit images->doubleClicked(0);
    emit images->sigImgQuickToolClick(0);
    emit ULocalServer::GetInstance()->sigUpdateUI();
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(tableCleared.count(), 0);

    Press(page, 1);
    ChooseFirstExam(page, data.exam);
    emit images->doubleClicked(0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(followUps, 1);
    emit images->sigImgQuickToolClick(0);
    EXPECT_EQ(opened, 2);
    tableCleared.clear();
    emit ULocalServer::GetInstance()->sigUpdateUI();
    EXPECT_GE(tableCleared.count(), 1);
}

// The search goes to the follow-up list in mode 3 and to the exam table in
// every other mode, by the button and by Return; other keys type.
TEST(StartPageTest, TheSearchGoesToTheListShown)
{
    ExamArchive archive;
    BrowserData data(archive);
    hosted_test::ScopedHosting hosting;
    UStartPage page(nullptr);
    page.InitViewMode();
    UExamTableView& table = *page.ExamTable();
    UFlowUpFileListView& list = *page.FollowUpList();
    QLineEdit* line = page.SearchBox()->lineEdit();
    ASSERT_NE(line, nullptr);
    auto hiddenExams = [&] {
        int hidden = 0;
        for (int row = 0; row < table.rowCount(); ++row)
            hidden += table.isRowHidden(row) ? 1 : 0;
        return hidden;
    };
    ASSERT_EQ(table.rowCount(), 2);

    QTest::keyClicks(line, "W1");
    EXPECT_EQ(page.SearchBox()->currentText(), "W1");
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    EXPECT_EQ(hiddenExams(), 1);
    line->setText("nobody");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(hiddenExams(), 2);
    line->setText("W");
    QTest::keyClick(line, Qt::Key_Enter);
    EXPECT_EQ(hiddenExams(), 0);

    Press(page, 3);
    ASSERT_EQ(list.rowCount(), 1);
    line->setText("nobody");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(list.isRowHidden(0));
    EXPECT_EQ(hiddenExams(), 0);
    line->setText("");
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    EXPECT_FALSE(list.isRowHidden(0));
}

// A JPEG-LS image as other encoders write it (an application segment after
// the start of the image, fill bytes before the scan) is filed by the
// launcher's import, and choosing its exam shows its thumbnail: the red of
// its pixels in the tile's image.
TEST(StartPageTest, AJpegLsImageWithApplicationSegmentsAndFillBytesIsImportedAndShown)
{
    ExamArchive archive;
    Fixtures fixtures({{"plain",
                        "8",
                        "1",
                        "1",
                        {"--photometric", "RGB", "--rows", "48", "--columns", "64", "--pattern", "red", "--compress",
                         "jpeg-ls", "--jpeg-insert", "FFE10008457869660000", "--jpeg-fill", "DA=3"}}});
    ASSERT_TRUE(fixtures.Made());
    UExamFilesInfo filed;
    ASSERT_TRUE(archive.Import(fixtures.Paths().front(), &filed));
    EXPECT_EQ(archive.Query("SELECT TAG_FileName FROM ExamFilesTable;"), "1.2.826.7.8.1.1.1.DCM\n");

    hosted_test::ScopedHosting hosting;
    UStartPage page(nullptr);
    page.InitViewMode();
    page.resize(1280, 706);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ChooseFirstExam(page, filed.m_nSeriesIndex);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.ImageList()->List()->count() == 1; }, 60000));
    UViewExamReviewListItem* tile = page.ImageList()->TileAt(0)->Tile();
    const QRect image = tile->ImageRect();
    ASSERT_FALSE(image.isEmpty());
    const QImage grabbed = tile->grab().toImage();
    for (const QPoint& at : {image.center(), image.topLeft() + QPoint(2, 2), image.bottomRight() - QPoint(2, 2)})
    {
        const QColor colour(grabbed.pixel(at));
        EXPECT_GE(colour.red(), 245) << at.x() << "," << at.y();
        EXPECT_LE(colour.green(), 10) << at.x() << "," << at.y();
        EXPECT_LE(colour.blue(), 10) << at.x() << "," << at.y();
    }
}
