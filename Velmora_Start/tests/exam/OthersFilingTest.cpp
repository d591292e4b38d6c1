// The exam list is the archive's while another program files into it (the
// storage service, a second launcher: another connection to the same
// database): what it files is listed without a click, once, and what the
// user made of the list stays: the chosen exam and its checked images, the
// checked rows, the exam at the top of the view, the search.
//
// The other program is a second archive object on the database, which files
// through the archive tool as the service does; the test waits for the
// browser's look at the archive (every two seconds) with a bounded wait.

#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "PaintedCellText.h"
#include "UArchiveToolForDcm.h"
#include "UExamTableView.h"
#include "UImageListView.h"
#include "UImgList.h"
#include "UPatientArchives.h"
#include "UStartPage.h"
#include "UViewComboBox.h"
#include "UViewExamReviewListItemWidget.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
// Only reached when the code under test is broken.
constexpr int kListedBoundMs = 30000;

// The rows whose patient ID cell holds `id`.
std::vector<int> RowsOfId(const UExamTableView& table, const QString& id)
{
    std::vector<int> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        if (table.item(row, UExamTableView::ColId)->text() == id)
            rows.push_back(row);
    return rows;
}

int ExamAtRow(const UExamTableView& table, int row)
{
    const QTableWidgetItem* cell = row >= 0 ? table.item(row, UExamTableView::ColIndex) : nullptr;
    return cell != nullptr ? cell->text().toInt() : -1;
}

int TopExam(const UExamTableView& table)
{
    return ExamAtRow(table, table.rowAt(0));
}

std::set<int> CheckedExams(const UExamTableView& table)
{
    std::set<int> checked;
    for (int row = 0; row < table.rowCount(); ++row)
    {
        const int exam = ExamAtRow(table, row);
        if (const CustomCheckWidget* check = table.RowCheck(exam); check != nullptr && check->isChecked())
            checked.insert(exam);
    }
    return checked;
}

int SelectedExam(const UExamTableView& table)
{
    const QModelIndexList rows = table.selectionModel()->selectedRows(UExamTableView::ColIndex);
    return rows.size() == 1 ? ExamAtRow(table, rows.front().row()) : -1;
}

// Turns the mouse wheel over the list by `notches` (negative: down), a
// notch at a time.
void Wheel(UExamTableView& table, int notches)
{
    const QPoint at = table.viewport()->rect().center();
    for (int i = 0; i < std::abs(notches); ++i)
    {
        QWheelEvent wheel(at, table.viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(table.viewport(), &wheel);
        QTest::qWait(20);
    }
}

// A click in the middle of a row's ID cell, as the user chooses an exam.
void ClickRow(UExamTableView& table, int exam)
{
    const int row = table.FindExamRow(exam);
    ASSERT_GE(row, 0) << exam;
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier,
                      table.visualItemRect(table.item(row, UExamTableView::ColId)).center());
}

void ClickCheck(UExamTableView& table, int exam)
{
    CustomCheckWidget* check = table.RowCheck(exam);
    ASSERT_NE(check, nullptr) << exam;
    QTest::mouseClick(check, Qt::LeftButton);
}

void ClickTileCheck(UImageListView& images, int tile)
{
    UViewExamReviewListItemWidget* widget = images.TileAt(tile);
    ASSERT_NE(widget, nullptr) << tile;
    QCheckBox* box = widget->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->isVisible(); }, kListedBoundMs));
    QTest::mouseClick(box, Qt::LeftButton);
}

bool TileChecked(UImageListView& images, int tile)
{
    UViewExamReviewListItemWidget* widget = images.TileAt(tile);
    QCheckBox* box = widget != nullptr ? widget->findChild<QCheckBox*>() : nullptr;
    return box != nullptr && box->isChecked();
}

int Tiles(UImageListView& images)
{
    int tiles = 0;
    while (images.TileAt(tiles) != nullptr)
        ++tiles;
    return tiles;
}

// Whether the selected row's cell shows `text` whole: its pixels within the
// borders the selection draws above and below it.
::testing::AssertionResult SelectedRowShows(const UExamTableView& table, int row, int column, const QString& text)
{
    QRect visible;
    const QImage cell = painted_text::GrabCell(table, table.model()->index(row, column), &visible);
    if (visible.isNull())
        return ::testing::AssertionFailure() << "the chosen row " << row << " is out of the view";
    constexpr int kBorder = 4;
    const painted_text::Reading reading =
        painted_text::ReadPixels(cell.copy(0, kBorder, cell.width(), cell.height() - 2 * kBorder), table.font(),
                                 text, "the chosen row's cell: ");
    if (reading.whole)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << reading.detail;
}

// Another program on the same archive: a connection of its own that files
// as the storage service does.
class OtherProgram
{
public:
    explicit OtherProgram(const ExamArchive& archive) : m_Archive(archive.Db().c_str(), true, nullptr) {}

    bool File(const std::string& path, UExamFilesInfo* record = nullptr)
    {
        UExamFilesInfo filed;
        const bool ok = UArchiveToolForDcm::SaveDcm(nullptr, path.c_str(), &filed, &m_Archive,
                                                    UArchiveToolForDcm::kExamTypeAny);
        if (record != nullptr)
            *record = filed;
        return ok;
    }
    UPatientArchives& Archive() { return m_Archive; }

private:
    UPatientArchives m_Archive;
};

// The start page at a workstation's size, as the launcher makes it.
struct Browser
{
    Browser()
    {
        page.resize(1280, 800);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.InitViewMode();
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents();
    }
    UExamTableView& Table() { return *page.ExamTable(); }
    UImageListView& Images() { return *page.ImageList(); }

    hosted_test::ScopedHosting hosting;
    UStartPage page{nullptr};
};
} // namespace

TEST(OthersFilingTest, AnExamAnotherProgramFiledIsListedOnceWithoutAClickAndTheViewStays)
{
    ExamArchive archive;
    // Thirty exams, a day apart, the newest listed first: more than the
    // view shows at once.
    std::vector<int> exams;
    for (int i = 0; i < 30; ++i)
        exams.push_back(archive.AddExam("OLD" + std::to_string(100 + i), "Doe^Jane", 1, 40, 0,
                                        UDateTime(UDate(2024, 1, 1 + i % 28), UTime(8, i, 0, 0))));
    Fixtures fixtures({{"plain", "77", "1", "1"}, {"plain", "77", "1", "2"}});
    ASSERT_TRUE(fixtures.Made());
    Browser browser;
    UExamTableView& table = browser.Table();
    ASSERT_EQ(table.rowCount(), 30);

    // The user pages down the list, chooses the exam at the top of the view,
    // whose image is listed, checks its tile and checks two rows.
    QScrollBar* scroll = table.verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the list fits its view: nothing to scroll";
    Wheel(table, -2);
    ASSERT_GT(scroll->value(), 0);
    const int top = TopExam(table);
    const int chosen = ExamAtRow(table, table.rowAt(0) + 1);
    const std::string image = archive.AddFile(chosen, "chosen.1", 0, 16, "[BasicInfo]\nLabelName=first\n");
    ClickRow(table, chosen);
    ASSERT_EQ(table.CurrentExam(), chosen);
    ASSERT_EQ(Tiles(browser.Images()), 1);
    ClickTileCheck(browser.Images(), 0);
    ASSERT_TRUE(TileChecked(browser.Images(), 0));
    const QPointer<UViewExamReviewListItemWidget> tile = browser.Images().TileAt(0);
    const int second = ExamAtRow(table, table.rowAt(0) + 2);
    const int third = ExamAtRow(table, table.rowAt(0) + 3);
    ClickCheck(table, second);
    ClickCheck(table, third);
    ASSERT_EQ(CheckedExams(table), (std::set<int>{second, third}));

    // Another program files a new exam: it is listed once, at the top (the
    // newest), without a click; the user's view stays as it was.
    OtherProgram other(archive);
    UExamFilesInfo filed;
    ASSERT_TRUE(other.File(fixtures.Paths()[0], &filed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.FindExamRow(filed.m_nSeriesIndex) >= 0; }, kListedBoundMs))
        << "the exam another program filed is not listed";
    EXPECT_EQ(table.rowCount(), 31);
    EXPECT_EQ(RowsOfId(table, "PAT77").size(), 1u);
    EXPECT_EQ(table.CurrentExam(), chosen);
    EXPECT_EQ(SelectedExam(table), chosen);
    EXPECT_EQ(TopExam(table), top);
    EXPECT_EQ(CheckedExams(table), (std::set<int>{second, third}));
    EXPECT_FALSE(tile.isNull()) << "the chosen exam's images were listed again though they had not changed";
    EXPECT_EQ(browser.Images().TileAt(0), tile.data());
    EXPECT_TRUE(TileChecked(browser.Images(), 0));
    // What the user sees: the chosen exam's row where it was, whole.
    const QString chosenId = table.item(table.FindExamRow(chosen), UExamTableView::ColId)->text();
    EXPECT_TRUE(SelectedRowShows(table, table.FindExamRow(chosen), UExamTableView::ColId, chosenId));

    // Its second image, filed by the launcher's own worker, updates the one
    // row; and the other program's next look finds nothing new to list.
    UExamFilesInfo ownFiled;
    ASSERT_TRUE(archive.Import(fixtures.Paths()[1], &ownFiled));
    table.slotHasNewExam(&ownFiled, false);
    table.LookForOthersChanges();
    EXPECT_EQ(RowsOfId(table, "PAT77").size(), 1u);
    EXPECT_EQ(table.rowCount(), 31);
    EXPECT_EQ(table.item(table.FindExamRow(filed.m_nSeriesIndex), UExamTableView::ColImages)->text(), "2");

    // Scrolled back to the top, the user sees the new exam's row.
    while (scroll->value() > 0)
        Wheel(table, 1);
    EXPECT_EQ(painted_text::RowsShowing(table, UExamTableView::ColId, "PAT77"), std::vector<int>{0})
        << painted_text::ColumnReport(table, UExamTableView::ColId, "PAT77");
}

// The chosen exam gets an image from another program: its images are listed
// again, the one the user checked still checked; the search hides what
// another program filed that it does not find, and shows what it finds.
TEST(OthersFilingTest, TheChosenExamsNewImageAndTheSearchFollowAnotherProgramsFiling)
{
    ExamArchive archive;
    Fixtures fixtures({{"plain", "11", "1", "1"},
                       {"plain", "11", "1", "2"},
                       {"plain", "12", "1", "1"},
                       {"plain", "11", "2", "1"},
                       {"plain", "31", "1", "1"}});
    ASSERT_TRUE(fixtures.Made());
    UExamFilesInfo first;
    ASSERT_TRUE(archive.Import(fixtures.Paths()[0], &first));
    ASSERT_TRUE(archive.Import(fixtures.Paths()[2]));
    Browser browser;
    UExamTableView& table = browser.Table();
    ASSERT_EQ(table.rowCount(), 2);

    // The user searches for patient 11 (typed, then Return), chooses its
    // exam and checks its image.
    QLineEdit* search = browser.page.SearchBox()->lineEdit();
    ASSERT_NE(search, nullptr);
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, "PAT11");
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_FALSE(table.isRowHidden(table.FindExamRow(first.m_nSeriesIndex)));
    ASSERT_EQ(RowsOfId(table, "PAT12").size(), 1u);
    ASSERT_TRUE(table.isRowHidden(RowsOfId(table, "PAT12").front()));
    ClickRow(table, first.m_nSeriesIndex);
    ASSERT_EQ(Tiles(browser.Images()), 1);
    ClickTileCheck(browser.Images(), 0);

    // Another program files a second image of the chosen exam, a second exam
    // of patient 11 and an exam of patient 31.
    OtherProgram other(archive);
    UExamFilesInfo secondExam;
    UExamFilesInfo unsought;
    ASSERT_TRUE(other.File(fixtures.Paths()[1]));
    ASSERT_TRUE(other.File(fixtures.Paths()[3], &secondExam));
    ASSERT_TRUE(other.File(fixtures.Paths()[4], &unsought));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tiles(browser.Images()) == 2; }, kListedBoundMs))
        << "the chosen exam's new image is not listed";
    EXPECT_EQ(table.CurrentExam(), first.m_nSeriesIndex);
    EXPECT_TRUE(TileChecked(browser.Images(), 0)) << "the checked image lost its check";
    EXPECT_FALSE(TileChecked(browser.Images(), 1));
    EXPECT_EQ(table.CheckedImages(), 1);
    ASSERT_GE(table.FindExamRow(secondExam.m_nSeriesIndex), 0);
    EXPECT_FALSE(table.isRowHidden(table.FindExamRow(secondExam.m_nSeriesIndex))) << "the search finds it";
    ASSERT_GE(table.FindExamRow(unsought.m_nSeriesIndex), 0);
    EXPECT_TRUE(table.isRowHidden(table.FindExamRow(unsought.m_nSeriesIndex))) << "the search does not find it";
    EXPECT_TRUE(table.isRowHidden(RowsOfId(table, "PAT12").front()));
    EXPECT_EQ(RowsOfId(table, "PAT11").size(), 2u);
    const int chosenRow = table.FindExamRow(first.m_nSeriesIndex);
    EXPECT_TRUE(SelectedRowShows(table, chosenRow, UExamTableView::ColId, "PAT11"));
    const int secondRow = table.FindExamRow(secondExam.m_nSeriesIndex);
    EXPECT_TRUE(painted_text::ShowsWhole(table, table.model()->index(secondRow, UExamTableView::ColId), "PAT11"));
}

// Another program deletes the chosen exam: its row goes, and its images
// with it. While a box of the launcher is open, the list stays as the box's
// question found it, and follows the archive once the box is answered.
TEST(OthersFilingTest, AnExamAnotherProgramDeletedGoesAndNoBoxSeesTheListChange)
{
    ExamArchive archive;
    const int kept = archive.AddExam("KEPT");
    const int doomed = archive.AddExam("DOOMED", "Roe^Ann", 1, 30, 0, UDateTime(UDate(2024, 6, 1), UTime(9, 0, 0, 0)));
    archive.AddFile(doomed, "doomed.1", 0);
    Browser browser;
    UExamTableView& table = browser.Table();
    ClickRow(table, doomed);
    ASSERT_EQ(Tiles(browser.Images()), 1);

    OtherProgram other(archive);
    bool stayed = false;
    {
        // A box of the launcher's, open while the other program deletes.
        QDialog box(&browser.page);
        box.setModal(true);
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(other.Archive().DeleteExam(doomed, true));
            table.LookForOthersChanges();
            stayed = table.FindExamRow(doomed) >= 0 && Tiles(browser.Images()) == 1;
            box.accept();
        });
        box.exec();
    }
    EXPECT_TRUE(stayed) << "the list changed under an open box";
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.FindExamRow(doomed) < 0; }, kListedBoundMs));
    EXPECT_EQ(table.CurrentExam(), -1);
    EXPECT_EQ(Tiles(browser.Images()), 0);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_GE(table.FindExamRow(kept), 0);
}

// The list sorted by a column the user clicked stays sorted by it when it
// follows another program's filing, and the next click on that column
// turns the order as it would have.
TEST(OthersFilingTest, TheColumnSortedByStaysSortedAfterAnotherProgramsFiling)
{
    ExamArchive archive;
    for (int i = 0; i < 5; ++i)
        archive.AddExam("OLD" + std::to_string(i), "Doe^Jane", 1, 40, 0,
                        UDateTime(UDate(2024, 3, 1 + i), UTime(8, 0, 0, 0)));
    Fixtures fixtures({{"plain", "77", "1", "1"}});
    ASSERT_TRUE(fixtures.Made());
    Browser browser;
    UExamTableView& table = browser.Table();
    const auto ids = [&] {
        std::vector<std::string> shown;
        for (int row = 0; row < table.rowCount(); ++row)
            shown.push_back(table.item(row, UExamTableView::ColId)->text().toStdString());
        return shown;
    };
    ASSERT_EQ(ids(), (std::vector<std::string>{"OLD4", "OLD3", "OLD2", "OLD1", "OLD0"}));
    QHeaderView* header = table.horizontalHeader();
    const auto clickId = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(UExamTableView::ColId) +
                                     header->sectionSize(UExamTableView::ColId) / 2,
                                 header->height() / 2));
    };
    clickId();
    ASSERT_EQ(ids(), (std::vector<std::string>{"OLD0", "OLD1", "OLD2", "OLD3", "OLD4"}));

    OtherProgram other(archive);
    UExamFilesInfo filed;
    ASSERT_TRUE(other.File(fixtures.Paths()[0], &filed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.FindExamRow(filed.m_nSeriesIndex) >= 0; }, kListedBoundMs));
    EXPECT_EQ(ids(), (std::vector<std::string>{"OLD0", "OLD1", "OLD2", "OLD3", "OLD4", "PAT77"}))
        << "listed newest first again, not by the column sorted by";
    clickId();
    EXPECT_EQ(ids(), (std::vector<std::string>{"PAT77", "OLD4", "OLD3", "OLD2", "OLD1", "OLD0"}));
}
