// The follow-up window's exam list and parameter list: what they show of
// the comparison, the clicks they take or refuse, and what they change in
// the manager and signal to the charts view.

#include "FollowUpTestSupport.h"

#include "ArchiveTestSupport.h"
#include "ScopedVaveArchive.h"
#include "UVaveExamDataMng.h"
#include "UVaveFUChartController.h"
#include "UVaveFUFilesListView.h"
#include "UVaveFUManager.h"
#include "UVaveFUParamListView.h"
#include "ZuzudadoDOParamImgType.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>

using vave_followup_test::DayStamp;
using vave_followup_test::HandRoi;
using vave_followup_test::ModalBoxAnswer;
using vave_followup_test::WriteHandPair;

namespace
{
// Base of the tests of both widgets. The widgets fill themselves from the shared manager as they
// are built, so a test loads its exams and makes its controllers first and builds the list last.
class FollowUpListsTest : public vave_followup_test::ComparisonTest
{
protected:
    static QString Text(const QTableWidget* table, int row, int column)
    {
        const QTableWidgetItem* item = table->item(row, column);
        return item != nullptr ? item->text() : QString("<none>");
    }
    // Reads column 0 without a null check, so the row must exist and carry a box. Tests that walk
    // the rows assert the row count first.
    static bool Ticked(const QTableWidget* table, int row) { return table->item(row, 0)->checkState() == Qt::Checked; }
    // Two exams with regions, ticked.
    void LoadTwo()
    {
        // The inner braces read as region index, then value type and value: region 1 holds 1.0 for
        // type 1. The dates differ by a day, which fixes the rows: "a.joint" is row 0 and
        // "b.joint" is row 1.
        ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), {{1, {{1, 1.0F}}}}));
        ASSERT_TRUE(WriteHandPair(Exam("b.joint"), DayStamp(2026, 1, 2), {{1, {{1, 2.0F}}}}));
        Load({"a.joint", "b.joint"});
    }
};
} // namespace

// Names as the archive holds them, dates, region summaries; an exam saved
// without regions shows an empty result and takes no part.
TEST_F(FollowUpListsTest, ExamRows)
{
    TempFolder archiveFolder;
    UPatientArchives archive(archiveFolder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    UPatientInfo patient = MakePatientInfo("P9", "1.2.9", "1.2.9.1");
    ASSERT_TRUE(archive.SavePatientInfo(patient, nullptr, nullptr));
    // The index is read after the patient is saved, because the exam folder and the file records
    // below are both looked up by it.
    const int series = patient.m_SeriesInfo.m_nSeriesIndex;
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.GetExamFullPath(series, folder, sizeof(folder)));
    std::vector<std::string> paths;
    for (const char* name : {"X1.DCM", "X2.DCM", "X3.DCM"})
    {
        UExamFilesInfo file = MakeExamFile(series, std::string(name).substr(0, 2));
        file.m_strFileName = name;
        ASSERT_TRUE(archive.SaveExamFile(file));
        paths.push_back(std::string(folder) + "/" + name);
    }
    // The regions carry the indices 3 and 7, yet the row is expected to read "ROI1 ROI2 ". The
    // summary counts positions from 1 and does not print the indices. Each entry ends with a
    // space, which the expected text must keep.
    ASSERT_TRUE(WriteHandPair(paths[0], DayStamp(2026, 2, 1), {{3, {{1, 1.0F}}}, {7, {{1, 2.0F}}}}));
    ASSERT_TRUE(WriteHandPair(paths[1], DayStamp(2026, 3, 9), {{1, {{1, 1.0F}}}}));
    ASSERT_TRUE(WriteHandPair(paths[2], DayStamp(2026, 4, 5), {}));
    // The three exams share one series index, so the path alone tells them apart in the manager.
    Manager()->LoadFiles({series, series, series}, paths);
    // The manager ticks even an exam without regions on loading. This line pins that state, so the
    // unticked state found further down must come from building the list.
    ASSERT_TRUE(Manager()->FindFile(paths[2])->IsChecked());

    // Must be in place before the list is built, since the names in column 1 are read from the
    // archive's records at that moment.
    const ScopedVaveArchive scoped(&archive);
    UVaveFUFilesListView list(nullptr);
    const QTableWidget* table = list.GetTable();
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "FileName");
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Time");
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "Result");
    EXPECT_TRUE(table->verticalHeader()->isHidden());
    const QString expected[3][4] = {{"", "X1.DCM", "20260201", "ROI1 ROI2 "},
                                    {"", "X2.DCM", "20260309", "ROI1 "},
                                    {"", "X3.DCM", "20260405", ""}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(Text(table, row, column), expected[row][column]) << row << "," << column;
    EXPECT_TRUE(Ticked(table, 0));
    EXPECT_TRUE(Ticked(table, 1));
    EXPECT_FALSE(Ticked(table, 2));
    // The flags are the list's own record of the accepted choices, kept apart from the boxes on
    // screen and from the manager. All three have to agree after the list is built.
    EXPECT_EQ(list.GetCheckedFlags(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Manager()->FindFile(paths[2])->IsChecked());
    EXPECT_EQ(table->item(0, 1)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(table->item(0, 1)->font().family(), "Roboto");

    // Ticking the exam without results is refused.
    int updates = 0;
    QObject::connect(&list, &UVaveFUFilesListView::sigUpdateChartsView, [&updates] { ++updates; });
    // Has to exist before the click: the refusal opens a modal box, which would otherwise hold the
    // test until somebody answered it.
    ModalBoxAnswer answer(1);
    // A real click toggles the box first and reports the cell afterwards. The test plays both
    // steps in that order, because setting the state alone does not reach the manager.
    table->item(2, 0)->setCheckState(Qt::Checked);
    list.slotCellClicked(2, 0);
    EXPECT_TRUE(answer.Texts().contains("File without analysis results can not be analysed."));
    EXPECT_FALSE(Ticked(table, 2));
    // The refusal must undo the box and leave the manager as it was; a tick left in either place
    // would make the two disagree.
    EXPECT_FALSE(Manager()->FindFile(paths[2])->IsChecked());
    EXPECT_EQ(updates, 0);
}

// Without the archive's record the name stays empty; a date stamp of 0
// gives no date.
TEST_F(FollowUpListsTest, ExamWithoutRecordOrDate)
{
    // The region is there so that the result column still has text. The two empty cells then come
    // from the missing record and the zero stamp, not from an exam that failed to load.
    ASSERT_TRUE(WriteHandPair(Exam("a.joint"), 0, {{1, {{1, 1.0F}}}}));
    Load({"a.joint"});
    UVaveFUFilesListView list(nullptr);
    EXPECT_EQ(Text(list.GetTable(), 0, 1), "");
    EXPECT_EQ(Text(list.GetTable(), 0, 2), "");
    EXPECT_EQ(Text(list.GetTable(), 0, 3), "ROI1 ");
}

// Clearing one of two ticked exams is signalled once; the last one cannot
// be cleared; clicks outside the boxes' column do nothing.
TEST_F(FollowUpListsTest, ClearingExams)
{
    LoadTwo();
    UVaveFUFilesListView list(nullptr);
    QTableWidget* table = list.GetTable();
    int updates = 0;
    QObject::connect(&list, &UVaveFUFilesListView::sigUpdateChartsView, [&updates] { ++updates; });

    // The box is cleared but its own cell is not reported yet. The flags and the manager must
    // therefore stay at true until the click on column 0 below.
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    for (int column : {1, 2, 3})
        list.slotCellClicked(0, column);
    // Rows 5 and -1 lie outside the two rows. Both must be turned away before an item is looked
    // up, as there is none to read there.
    list.slotCellClicked(5, 0);
    list.slotCellClicked(-1, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(list.GetCheckedFlags(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(Manager()->FindFile(Exam("a.joint"))->IsChecked());

    // Now the box (cleared) differs from the flag (true), and this difference is what counts as a
    // change. After it the flag is false as well, so a repeated click finds nothing to do.
    list.slotCellClicked(0, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(Manager()->FindFile(Exam("a.joint"))->IsChecked());
    EXPECT_EQ(list.GetCheckedFlags(), (std::vector<bool>{false, true}));
    // A click that did not toggle the box changes nothing.
    list.slotCellClicked(0, 0);
    EXPECT_EQ(updates, 1);

    // With "a.joint" already out, "b.joint" is the last exam taking part. The list asks first,
    // then sets the box back, and neither the manager nor the charts hear of the attempt.
    ModalBoxAnswer answer(1);
    table->item(1, 0)->setCheckState(Qt::Unchecked);
    list.slotCellClicked(1, 0);
    EXPECT_EQ(answer.Boxes(), 1);
    EXPECT_TRUE(answer.Texts().contains("At least one file should be selected."));
    EXPECT_TRUE(Ticked(table, 1));
    EXPECT_TRUE(Manager()->FindFile(Exam("b.joint"))->IsChecked());
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(IsAnyFileChecked());

    // Ticking it again takes part again.
    table->item(0, 0)->setCheckState(Qt::Checked);
    list.slotCellClicked(0, 0);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(Manager()->FindFile(Exam("a.joint"))->IsChecked());
}

// Fourteen rows at first: the parameters in their order, then "mTIC" and
// "Area"; parameters charted already are ticked.
TEST_F(FollowUpListsTest, ParameterRows)
{
    LoadTwo();
    // Made before the list, so its row has to come up ticked from the manager's controllers and
    // not from a click.
    Manager()->CreateController(PARAM_IMG_RT);
    UVaveFUParamListView list(nullptr);
    ASSERT_EQ(list.rowCount(), 14);
    ASSERT_EQ(list.columnCount(), 3);
    // A fresh order holds 15 types and the list has 14 rows. Rows 0 to 13 match the first 14
    // entries, so the last one, type 19, gets no row.
    const std::vector<int32_t>& order = Manager()->GetParamOrder();
    for (int row = 0; row < 14; ++row)
    {
        EXPECT_EQ(Text(&list, row, 1), VaveParamAbbrs.value(order[size_t(row)])) << row;
        EXPECT_EQ(Text(&list, row, 2), VaveParamNames.value(order[size_t(row)])) << row;
        EXPECT_EQ(Ticked(&list, row), order[size_t(row)] == PARAM_IMG_RT) << row;
    }
    EXPECT_EQ(Text(&list, 12, 1), "mTIC");
    EXPECT_EQ(Text(&list, 13, 1), "Area");
    EXPECT_TRUE(list.horizontalHeader()->isHidden());
    EXPECT_TRUE(list.verticalHeader()->isHidden());
    EXPECT_TRUE(list.styleSheet().contains("QTableView::item::selected{background-color:darkGray;}"));
    // The arrow buttons do not exist until a row is selected for the first time.
    EXPECT_EQ(list.GetButtonsHolder(), nullptr);
}

// Ticking makes the controller and asks for the chart; clearing removes
// both; with no exam ticked a tick is refused.
TEST_F(FollowUpListsTest, TickingParameters)
{
    LoadTwo();
    UVaveFUParamListView list(nullptr);
    // Both signals go into one vector, so their order relative to each other is checked as well as
    // their number.
    std::vector<std::pair<char, int>> events;
    QObject::connect(&list, &UVaveFUParamListView::sigAddCommonChartView,
                     [&events](ZuzudadoDOParamImgType t) { events.emplace_back('+', int(t)); });
    QObject::connect(&list, &UVaveFUParamListView::sigDelCommonChartView,
                     [&events](ZuzudadoDOParamImgType t) { events.emplace_back('-', int(t)); });

    // Here the change of the box is enough and no click slot is called, unlike in the exam list.
    // Row 2 of the fresh order is type 3, hence the events '+' 3 and '-' 3.
    list.item(2, 0)->setCheckState(Qt::Checked);
    ASSERT_NE(Manager()->FindController(PARAM_IMG_TTP), nullptr);
    EXPECT_EQ(Manager()->GetActiveController(), Manager()->FindController(PARAM_IMG_TTP));
    EXPECT_EQ(list.currentRow(), 2);
    list.item(2, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Manager()->FindController(PARAM_IMG_TTP), nullptr);
    // A text change is no choice.
    list.item(3, 1)->setText(list.item(3, 1)->text());
    // Qt reports no change when an item gets the text it already has. This different text makes
    // sure that a real change outside the box's column passes through the handler.
    list.item(3, 2)->setText("other");
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'+', 3}, {'-', 3}}));

    // Cleared through the manager, because the exam list would refuse to clear the last one.
    for (const std::string& path : Manager()->GetFilePaths())
        Manager()->SetFileChecked(path, false);
    events.clear();
    ModalBoxAnswer answer(1);
    list.item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(answer.Texts().contains("No files are selected for analysis."));
    EXPECT_FALSE(Ticked(&list, 0));
    EXPECT_EQ(Manager()->FindController(PARAM_IMG_PKI), nullptr);
    // Setting the refused box back is itself a change to unticked, so a removal of type 1 is
    // signalled although no chart was added. A receiver has to accept a removal for a chart it
    // does not have.
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{{'-', 1}}));
}

// The arrows: nothing at either end; an unticked move changes the order
// silently; a ticked move asks the charts to follow.
TEST_F(FollowUpListsTest, MovingParameters)
{
    LoadTwo();
    UVaveFUParamListView list(nullptr);
    int moves = 0;
    QObject::connect(&list, &UVaveFUParamListView::sigChangeChartsViewOrder, [&moves] { ++moves; });
    const std::vector<int32_t> initial = Manager()->GetParamOrder();

    list.setCurrentCell(0, 0);
    // Called by hand after the current cell is set. It puts the arrow buttons into column 2 of the
    // row, and they act on the current row.
    list.onParamListSelect(0, 0);
    ASSERT_NE(list.GetButtonsHolder(), nullptr);
    EXPECT_EQ(list.cellWidget(0, 2), list.GetButtonsHolder());
    EXPECT_EQ(list.GetUpButton()->size(), QSize(25, 25));
    list.GetUpButton()->click();
    list.setCurrentCell(13, 0);
    list.onParamListSelect(13, 0);
    list.GetDownButton()->click();
    // One move up from row 0 and one move down from row 13 have been tried. Type 19 still follows
    // row 13 in the manager's order, so the list has to stop the second move itself.
    EXPECT_EQ(Manager()->GetParamOrder(), initial);
    EXPECT_EQ(Text(&list, 0, 1), "PkI");

    list.setCurrentCell(0, 0);
    list.onParamListSelect(0, 0);
    list.GetDownButton()->click();
    // Type 1 has no chart yet, so nobody needs to redraw. The order alone changes, from 1, 2 to 2,
    // 1.
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(Manager()->GetParamOrder()[0], 2);
    EXPECT_EQ(Manager()->GetParamOrder()[1], 1);
    EXPECT_EQ(Text(&list, 0, 1), VaveParamAbbrs.value(2));
    EXPECT_EQ(Text(&list, 1, 1), "PkI");
    EXPECT_EQ(list.rowCount(), 14);
    // The selection follows the moved parameter, so a second press of the same arrow would carry
    // it further instead of moving it back.
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.cellWidget(1, 2), list.GetButtonsHolder());
    // The holder moves along with the row, and the cell it leaves must be empty again.
    EXPECT_EQ(list.cellWidget(0, 2), nullptr);

    list.item(1, 0)->setCheckState(Qt::Checked);
    ASSERT_NE(Manager()->FindController(PARAM_IMG_PKI), nullptr);
    list.setCurrentCell(1, 0);
    list.onParamListSelect(1, 0);
    list.GetUpButton()->click();
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(Manager()->GetParamOrder(), initial);
    EXPECT_EQ(Text(&list, 0, 1), "PkI");
    EXPECT_TRUE(Ticked(&list, 0));
    EXPECT_FALSE(Ticked(&list, 1));
    // Moving a row writes the tick into another row, which looks like a choice by the user. The
    // count of one below shows that it is not treated as such.
    EXPECT_EQ(list.currentRow(), 0);
    // The copied box made no second controller.
    EXPECT_EQ(Manager()->GetControllers().size(), 1U);
}
