// The follow-up file list: the patients with saved comparisons, their
// files as thumbnail entries, starting a comparison page and deleting files
// (read back with sqlite3); and the patient row collector its search uses.

#include "BoxAnswers.h"
#include "ExamBrowserSupport.h"
#include "HostedProgramSupport.h"
#include "UAnalyzeTabView.h"
#include "UFlowUpFileListView.h"
#include "UFunctionListView.h"
#include "UPatientExamComboFilter.h"
#include "UPatientInfoForFuFile.h"
#include "UPatientLevelFileInfo.h"
#include "UStartPage.h"

#include <QDate>
#include <QSignalSpy>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
// A patient of its own exam; its patient index.
int AddPatient(ExamArchive& archive, const std::string& id, const std::string& name, int gender = 1,
               std::int32_t birthday = 0)
{
    // The exam number is dropped because the follow-up tests work with patient indexes; the index
    // is looked up by ID, so each call in a test needs an ID of its own.
    archive.AddExam(id, name, gender);
    const std::int32_t index = archive.Archive()->GetPatientIndexByID(id.c_str());
    // A birthday of 0 leaves the record as AddExam made it. Otherwise the whole record is read
    // first and saved back, so that only the birthday changes and the name and gender stay.
    if (birthday != 0)
    {
        UPatientBasicInfo info;
        EXPECT_TRUE(archive.Archive()->GetPatientBasicInfo(index, info));
        info.m_nBirthday = birthday;
        EXPECT_TRUE(archive.Archive()->SaveBasicInfo(info));
    }
    return index;
}

// Saves a record for the name and writes no file itself. An empty label makes the list fall back
// on its other label sources.
void AddFollowUp(ExamArchive& archive, int patient, const std::string& name, const std::string& label = "")
{
    UPatientLevelFileInfo file;
    file.m_strFileName = name;
    file.m_strCustomName = label;
    EXPECT_TRUE(archive.Archive()->SaveFollowUpFile(patient, file)) << name;
}

// Reads hidden rows as well, in their present order. Each row needs an item in the column, since
// QTableWidget::item gives null for an empty cell.
std::vector<std::string> ColumnTexts(const QTableWidget& table, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts.push_back(table.item(row, column)->text().toStdString());
    return texts;
}

// A search hides rows instead of removing them, so its result is what remains visible here, while
// ColumnTexts would still return every row.
std::vector<std::string> ShownPatientIds(const UFlowUpFileListView& list)
{
    std::vector<std::string> ids;
    for (int row = 0; row < list.rowCount(); ++row)
        if (!list.isRowHidden(row))
            ids.push_back(list.item(row, UFlowUpFileListView::ColId)->text().toStdString());
    return ids;
}

// Gives the present row, which changes when the list is sorted or rows are removed, or -1 when the
// patient is not listed.
int RowOf(const UFlowUpFileListView& list, const std::string& id)
{
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.item(row, UFlowUpFileListView::ColId)->text().toStdString() == id)
            return row;
    return -1;
}

// Picks the patient as a click on its ID cell would and returns copies of the entries announced
// during that call. The patient must be listed: RowOf's -1 would make item() return null.
std::vector<UExamTableItemFileInfo> ChoosePatient(UFlowUpFileListView& list, const std::string& id)
{
    std::vector<UExamTableItemFileInfo> entries;
    const auto connection = QObject::connect(&list, &UFlowUpFileListView::sigAddImg,
                                             [&](UExamTableItemFileInfo* info) { entries.push_back(*info); });
    list.onExamChoosed(list.item(RowOf(list, id), UFlowUpFileListView::ColId));
    // The lambda refers to the local vector, so the connection must end here; a later choice on
    // the same list would otherwise write into a vector that no longer exists.
    QObject::disconnect(connection);
    return entries;
}
} // namespace

// Each collected row is a copy of its own, newest exam first; the buffer is
// empty after every row; a query without a match collects nothing.
TEST(FollowUpListTest, TheCollectorKeepsIndependentRows)
{
    ExamArchive archive;
    AddPatient(archive, "C1", "Alpha^Ann");
    AddPatient(archive, "C2", "Beta^Bob");
    AddPatient(archive, "C3", "Alpha^Cy");
    UPatientExamComboFilter filter;
    // The lower-case key has to find "Alpha^Ann" and "Alpha^Cy", so the match ignores case; C2 is
    // the row that must stay out.
    filter.SetAllQueryKey("alpha");
    UPatientInfoForFuFile collector;
    ASSERT_TRUE(archive.Archive()->QueryPatInfoItems(filter, &collector, -1));
    ASSERT_EQ(collector.GetRows().size(), 2u);
    EXPECT_EQ(collector.GetRows()[0]->m_strPatientID, "C3");
    EXPECT_EQ(collector.GetRows()[1]->m_strPatientID, "C1");
    EXPECT_GT(collector.GetRows()[0]->m_nSeriesIndex, collector.GetRows()[1]->m_nSeriesIndex);
    // Two different pointers show that the second row did not reuse the object of the first, which
    // would have overwritten C3 with C1.
    EXPECT_NE(collector.GetRows()[0].get(), collector.GetRows()[1].get());
    EXPECT_EQ(collector.GetRows()[1]->m_SeriesDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)));
    // A freshly made node serves as the measure of empty, so the test does not depend on what the
    // default values are.
    const UExamNodeData empty;
    EXPECT_EQ(collector.GetRowBuffer()->m_strPatientID, empty.m_strPatientID);
    EXPECT_EQ(collector.GetRowBuffer()->m_nSeriesIndex, empty.m_nSeriesIndex);
    EXPECT_EQ(collector.GetRowBuffer()->m_nSeriesDateTime, empty.m_nSeriesDateTime);

    UPatientExamComboFilter nobody;
    nobody.SetAllQueryKey("nobody");
    UPatientInfoForFuFile none;
    // Finding nobody is still a successful query: the call returns true and only the rows tell
    // that there was no match.
    ASSERT_TRUE(archive.Archive()->QueryPatInfoItems(nobody, &none, -1));
    EXPECT_TRUE(none.GetRows().empty());
}

// Only patients with follow-up files get a row; the row's texts; the
// search accepts only such patients, and an empty search shows all.
TEST(FollowUpListTest, PatientsWithFollowUpFilesAreListedAndSearched)
{
    ExamArchive archive;
    const int born = AddPatient(archive, "F1", "Doe^Jane", 1, UPatientBasicInfo::PackBirthday(1980, 5, 3));
    AddFollowUp(archive, born, "a.cfu");
    const int male = AddPatient(archive, "F2", "Roe^Rick", 0);
    AddFollowUp(archive, male, "b.cfu");
    // The three patients carry the genders 1, 0 and 2; only 1 is shown as Female, and 2 falls to
    // Male just like 0.
    const int other = AddPatient(archive, "F3", "Poe^Pat", 2);
    AddFollowUp(archive, other, "c.cfu");
    AddPatient(archive, "F4", "Doe^John");
    const int emptied = AddPatient(archive, "F5", "Doe^Jill");
    AddFollowUp(archive, emptied, "d.cfu");
    // A null file name removes the patient's follow-up files without naming one. F5 thereby loses
    // its only file and must be treated like F4, which never had any.
    ASSERT_TRUE(archive.Archive()->DeleteFollowUpFile(emptied, nullptr));

    UFlowUpFileListView list(nullptr);
    QSignalSpy cleared(&list, &UFlowUpFileListView::sigClearImg);
    list.Refresh();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(ColumnTexts(list, UFlowUpFileListView::ColId), (std::vector<std::string>{"F1", "F2", "F3"}));
    // The caret between the parts of a stored name is dropped without a space: "Doe^Jane" is shown
    // as "DoeJane".
    EXPECT_EQ(ColumnTexts(list, UFlowUpFileListView::ColName),
              (std::vector<std::string>{"DoeJane", "RoeRick", "PoePat"}));
    EXPECT_EQ(ColumnTexts(list, UFlowUpFileListView::ColGender),
              (std::vector<std::string>{"Female", "Male", "Male"}));
    EXPECT_EQ(list.item(0, UFlowUpFileListView::ColBirthday)->text(), "1980 Year 5 Month 3 Day");
    const QDate today = QDate::currentDate();
    // The age is the difference of the years, less one while this year's 3 May is still ahead: 44
    // on 2 May 2025, 45 a day later. Computing it from today keeps the expectation right in any
    // year.
    const int years = today.year() - 1980 - (QDate(today.year(), 5, 3) > today ? 1 : 0);
    EXPECT_EQ(list.item(0, UFlowUpFileListView::ColAge)->text(), QString("%1 Year").arg(years));
    // F2 was added without a birthday, so both cells are empty instead of showing a zero date or
    // an age counted from it.
    EXPECT_EQ(list.item(1, UFlowUpFileListView::ColBirthday)->text(), "");
    EXPECT_EQ(list.item(1, UFlowUpFileListView::ColAge)->text(), "");

    // F4 and F5 are named Doe too, but without follow-up files they must not turn up in the
    // result.
    list.OnQuery("Doe");
    EXPECT_EQ(ShownPatientIds(list), (std::vector<std::string>{"F1"}));
    list.OnQuery("nobody");
    EXPECT_TRUE(ShownPatientIds(list).empty());
    list.OnQuery("");
    EXPECT_EQ(ShownPatientIds(list), (std::vector<std::string>{"F1", "F2", "F3"}));
}

// A new column sorts ascending; further clicks on it alternate.
TEST(FollowUpListTest, HeaderClicksAlternateTheOrder)
{
    ExamArchive archive;
    // The patients are added as SB, SA, SC, so neither sorted order equals the order of adding,
    // and sorting by ID gives the same sequence as sorting by name.
    for (const char* name : {"Bee^", "Ant^", "Cat^"})
        AddFollowUp(archive, AddPatient(archive, std::string("S") + name[0], name), "x.cfu");
    UFlowUpFileListView list(nullptr);
    list.Refresh();
    using Names = std::vector<std::string>;
    const Names up = {"Ant", "Bee", "Cat"};
    const Names down = {"Cat", "Bee", "Ant"};
    for (const Names& expected : {up, down, up})
    {
        list.slotHeaderClicked(UFlowUpFileListView::ColName);
        EXPECT_EQ(ColumnTexts(list, UFlowUpFileListView::ColName), expected);
    }
    // The name column was left ascending by its third click. If the new column merely flipped that
    // direction, it would start descending.
    list.slotHeaderClicked(UFlowUpFileListView::ColId);
    EXPECT_EQ(ColumnTexts(list, UFlowUpFileListView::ColId), (Names{"SA", "SB", "SC"}));
    // Coming back counts as a new column again: had the list remembered that names were last
    // ascending, this click would turn them round.
    list.slotHeaderClicked(UFlowUpFileListView::ColName);
    EXPECT_EQ(ColumnTexts(list, UFlowUpFileListView::ColName), up);
}

// A patient's files become entries: labels from the record, the side
// file's "BasicInfo/LabelName" or the record number; exactly one checked
// file enables Start Follow Up.
TEST(FollowUpListTest, ChosenPatientsFilesAreAnnouncedWithTheirLabels)
{
    ExamArchive archive;
    const int patient = AddPatient(archive, "L1", "Doe^Lee");
    AddFollowUp(archive, patient, "first.cfu", "Named");
    AddFollowUp(archive, patient, "second.cfu");
    AddFollowUp(archive, patient, "third.cfu");
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.Archive()->GetPatientFullPath(patient, folder, sizeof(folder)));
    // The side file lies in a folder named like the file without its extension: "second.cfu" has
    // "second/BasicInfo.txt" beside it. "third.cfu" gets neither a label nor a side file, so it
    // falls back to its record number.
    std::filesystem::create_directories(std::string(folder) + "/second");
    WriteWholeFile(std::string(folder) + "/second/BasicInfo.txt", "[BasicInfo]\nLabelName=From side\n");
    std::vector<UPatientLevelFileInfo> records;
    ASSERT_TRUE(archive.Archive()->GetFollowUpFile(patient, records));
    ASSERT_EQ(records.size(), 3u);

    UFlowUpFileListView list(nullptr);
    list.Refresh();
    // The spy starts after Refresh, so it holds only what choosing the patient emits.
    QSignalSpy deleteExam(&list, &UFlowUpFileListView::sigEnableDeleteExamBtn);
    const std::vector<UExamTableItemFileInfo> entries = ChoosePatient(list, "L1");
    ASSERT_EQ(entries.size(), 3u);
    const QString labels[] = {"Named", "From side", QString::number(records[2].m_nFileIndex)};
    const QString names[] = {"first.cfu", "second.cfu", "third.cfu"};
    for (int i = 0; i < 3; ++i)
    {
        const UExamTableItemFileInfo& entry = entries[static_cast<size_t>(i)];
        EXPECT_EQ(entry.strLabel, labels[i]);
        // The entry's file index is its position in the list, 0 to 2, not the record number used
        // as the third label; the exam ID field carries the patient index.
        EXPECT_EQ(entry.nFileIndex, i);
        EXPECT_EQ(entry.nExamId, patient);
        EXPECT_EQ(entry.nFileLevel, 1);
        // The announced entry has the bare file name as its path, while the list's own copy of the
        // file has the full path.
        EXPECT_EQ(entry.strPath, names[i]);
        EXPECT_TRUE(entry.strThumbnail.endsWith("fufile.jpg"));
        EXPECT_EQ(list.Files()[static_cast<size_t>(i)].strPath, QString(folder) + "/" + names[i]);
    }
    ASSERT_FALSE(deleteExam.isEmpty());
    EXPECT_TRUE(deleteExam.last().at(0).toBool());
    EXPECT_EQ(list.PatientIndex(), patient);

    // -1 means that no signal has come yet. The expected values then alternate, so a signal
    // missing at any step leaves the previous value behind and fails there.
    int start = -1;
    QObject::connect(&list, &UFlowUpFileListView::sigEnableStartFlowUpBtn, [&](bool on) { start = on ? 1 : 0; });
    // The number of checked files runs 1, 2, 1, 0, so the button is on after the first and third
    // steps only.
    const std::pair<int, bool> steps[] = {{0, true}, {1, true}, {1, false}, {0, false}};
    const int expected[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
    {
        list.onImageChecked(steps[i].first, steps[i].second);
        EXPECT_EQ(start, expected[i]) << i;
    }
}

// Deleting checked files: one of several keeps the row, the last one
// takes it; deleting all of the patient's files takes it at once.
TEST(FollowUpListTest, DeletedFilesLeaveTheArchive)
{
    ExamArchive archive;
    const int patient = AddPatient(archive, "K1", "Doe^Kim");
    AddFollowUp(archive, patient, "one.cfu");
    AddFollowUp(archive, patient, "two.cfu");
    const int other = AddPatient(archive, "K2", "Doe^Kit");
    AddFollowUp(archive, other, "three.cfu");
    AddFollowUp(archive, other, "four.cfu");
    // Reads the table itself, not the list's view of it. Sorting by name makes the text
    // predictable; each name ends with a line break, and no rows give an empty text.
    auto stored = [&](int index) {
        return archive.Query("SELECT TAG_FileName FROM PatientLevelFilesTable WHERE TAG_PatientIndex = " +
                             std::to_string(index) + " ORDER BY TAG_FileName;");
    };
    UFlowUpFileListView list(nullptr);
    list.Refresh();
    ChoosePatient(list, "K1");
    std::vector<std::vector<int>> removed;
    QObject::connect(&list, &UFlowUpFileListView::sigDeleteFile, [&](std::vector<int> files) { removed.push_back(files); });
    list.onImageChecked(0, true);
    {
        BoxAnswers boxes({{1}});
        list.slotDeleteImage();
        EXPECT_TRUE(boxes.Texts().contains("Are you sure to delete file?"));
    }
    EXPECT_EQ(stored(patient), "two.cfu\n");
    EXPECT_EQ(removed, (std::vector<std::vector<int>>{{0}}));
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.CheckedCount(), 0);

    // The remaining file is still addressed as 1, although it is now the only one: files keep the
    // index they were announced with, and deleting file 0 does not renumber them.
    list.onImageChecked(1, true);
    {
        BoxAnswers boxes({{1}});
        list.slotDeleteImage();
    }
    EXPECT_EQ(stored(patient), "");
    EXPECT_EQ(RowOf(list, "K1"), -1);
    // With its last file the patient also stops being the chosen one, so K2 has to be chosen
    // before the next deletion.
    EXPECT_EQ(list.PatientIndex(), -1);

    ChoosePatient(list, "K2");
    {
        // The answer 0 declines the question, and both files must still be stored afterwards; the
        // same call answered with 1 removes them.
        BoxAnswers boxes({{0}});
        list.slotDeleteSeries();
    }
    EXPECT_EQ(stored(other), "four.cfu\nthree.cfu\n");
    {
        BoxAnswers boxes({{1}});
        list.slotDeleteSeries();
        EXPECT_TRUE(boxes.Texts().contains("Are you sure to delete exam?"));
    }
    EXPECT_EQ(stored(other), "");
    EXPECT_EQ(list.rowCount(), 0);
}

// A file the archive did not delete stays in the list, still checked.
TEST(FollowUpListTest, AFileNotDeletedStays)
{
    ExamArchive archive;
    const int patient = AddPatient(archive, "N1", "Doe^Ned");
    AddFollowUp(archive, patient, "kept.cfu");
    AddFollowUp(archive, patient, "gone.cfu");
    UFlowUpFileListView list(nullptr);
    list.Refresh();
    ChoosePatient(list, "N1");
    // Deleted elsewhere meanwhile: the archive no longer knows it.
    ASSERT_TRUE(archive.Archive()->DeleteFollowUpFile(patient, "kept.cfu"));
    list.onImageChecked(0, true);
    list.onImageChecked(1, true);
    std::vector<std::vector<int>> removed;
    QObject::connect(&list, &UFlowUpFileListView::sigDeleteFile, [&](std::vector<int> files) { removed.push_back(files); });
    {
        BoxAnswers boxes({{1}});
        list.slotDeleteImage();
    }
    // Both files were checked, but only index 1 is reported, so whoever shows the thumbnails keeps
    // the one for index 0.
    EXPECT_EQ(removed, (std::vector<std::vector<int>>{{1}}));
    ASSERT_EQ(list.Files().size(), 1u);
    EXPECT_EQ(list.Files()[0].strFileName, "kept.cfu");
    EXPECT_TRUE(list.Files()[0].bChecked);
    EXPECT_EQ(list.CheckedCount(), 1);
    // The row stays because the list still holds a file for the patient, even though the archive
    // has no follow-up record left for it.
    EXPECT_EQ(list.rowCount(), 1);
}

// A double click on a file starts the contrast program in its follow-up
// form: key, mode 3, the patient's index, one file: -1 and its path.
TEST(FollowUpListTest, ADoubleClickStartsTheComparisonOfThatFile)
{
    ExamArchive archive;
    const int patient = AddPatient(archive, "V1", "Doe^Val");
    AddFollowUp(archive, patient, "cmp.cfu");
    hosted_test::ScopedHosting hosting;
    UAnalyzeTabView view{nullptr};
    UStartPage* page = view.StartPage();
    QTreeWidgetItem* followUpFiles = nullptr;
    // The function is found by the number in its user data, not by its text; the iterator also
    // visits nested items.
    for (QTreeWidgetItemIterator it(page->FunctionList()); *it != nullptr; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == 3)
            followUpFiles = *it;
    ASSERT_NE(followUpFiles, nullptr);
    page->slotFuncItemPressed(followUpFiles, 0);
    UFlowUpFileListView& list = *page->FollowUpList();
    ChoosePatient(list, "V1");
    list.OnImageDoubleClick(0);
    const auto records = UProcessManager::GetInstance()->Records();
    ASSERT_EQ(records.size(), 1);
    const UProcessManager::ProcessRecord& record = records.first();
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.Archive()->GetPatientFullPath(patient, folder, sizeof(folder)));
    // The key is taken from the record because the test cannot know it beforehand; the path is the
    // patient's folder joined with the file name.
    EXPECT_EQ(record.pProcess->arguments(),
              QStringList({record.strKey, "3", QString::number(patient), "1", "-1", QString(folder) + "/cmp.cfu"}));
    EXPECT_TRUE(record.pProcess->program().endsWith("/Vave"));
}
