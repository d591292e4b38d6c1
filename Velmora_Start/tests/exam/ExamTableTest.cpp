// The exam table over a patient archive: columns, the rows of each function
// mode, sorting, texts, the check boxes and the search.

#include "CustomCheckWidget.h"
#include "ExamBrowserSupport.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"
#include "UExamTableView.h"
#include "UDBPropertyExp.h"
#include "UPatientArchives.h"
#include "UPatientBasicInfo.h"
#include "UPatientInfoQueryWrapper.h"

#include <QDate>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace exam_test;

namespace
{
// The patient IDs of the shown rows, top to bottom.
std::vector<std::string> ShownIds(const UExamTableView& table)
{
    std::vector<std::string> ids;
    for (int row = 0; row < table.rowCount(); ++row)
        if (!table.isRowHidden(row))
            ids.push_back(table.item(row, UExamTableView::ColId)->text().toStdString());
    return ids;
}

std::vector<std::string> Column(const UExamTableView& table, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts.push_back(table.item(row, column)->text().toStdString());
    return texts;
}

// The row boxes among the table's cells' widgets, those waiting for
// deletion too.
int BoxesIn(const UExamTableView& table)
{
    int boxes = 0;
    for (QObject* child : table.viewport()->children())
        boxes += qobject_cast<CustomCheckWidget*>(child) != nullptr ? 1 : 0;
    return boxes;
}

std::set<std::string> IdSet(const UExamTableView& table)
{
    const std::vector<std::string> ids = ShownIds(table);
    return std::set<std::string>(ids.begin(), ids.end());
}
} // namespace

TEST(ExamTableTest, ColumnsTakeTheirSharesOfTheWidth)
{
    ExamArchive archive;
    UExamTableView table(nullptr, 0, 0);
    table.resize(1200, 400);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // Half twelfths of the table's inside (its frame left out: the columns
    // overran the inside by it, and the last title ran past the edge), the
    // last column the rounding's pixels too, every title whole.
    const int inside = table.viewport()->width();
    EXPECT_EQ(inside, 1200 - 2 * table.frameWidth());
    const int halves[] = {0, 1, 4, 2, 4, 4, 2, 2, 0, 2, 2, 1};
    int used = 0;
    for (int column = 0; column < 11; ++column)
    {
        EXPECT_EQ(table.columnWidth(column), inside * halves[column] / 24) << column;
        used += table.isColumnHidden(column) ? 0 : table.columnWidth(column);
    }
    EXPECT_EQ(table.columnWidth(UExamTableView::ColState), inside - used);
    for (int column = UExamTableView::ColId; column <= UExamTableView::ColState; ++column)
    {
        if (!table.isColumnHidden(column))
        {
            EXPECT_GE(table.columnWidth(column), table.horizontalHeader()->sectionSizeHint(column)) << column;
        }
    }
    EXPECT_TRUE(table.isColumnHidden(UExamTableView::ColIndex));
    EXPECT_TRUE(table.isColumnHidden(UExamTableView::ColExamState));
    EXPECT_EQ(table.horizontalHeader()->height(), 60);
    EXPECT_EQ(table.columnCount(), 12);
}

// The kinds filed by the archive tool, and the rules of the VAVE scan over
// files written with chosen labels: every mode lists its own rows.
TEST(ExamTableTest, EachModeListsItsExams)
{
    ExamArchive archive;
    Fixtures fixtures({{"plain", "1", "1", "1"},
                       {"vave", "2", "1", "1"},
                       {"elasto", "3", "1", "1"},
                       {"srvave", "4", "1", "1"},
                       {"pa", "5", "1", "1"}});
    ASSERT_TRUE(fixtures.Made());
    for (const std::string& path : fixtures.Paths())
        ASSERT_TRUE(archive.Import(path)) << path;
    // The VAVE scan's rules: a series labelled VAVE; an unknown file whose
    // side file says VAVE (and one that does not); a file without labels
    // after a skipped one.
    archive.AddExam("SERIES", "S^S", 1, 0, 0, UDateTime(UDate(2024, 1, 1), UTime(0, 0, 0, 0)), 2);
    const int unknownVave = archive.AddExam("UNKNOWN-VAVE");
    archive.AddFile(unknownVave, "u.1", 1, 16, "[VAVE]\nisVAVE=1\n");
    const int unknownPlain = archive.AddExam("UNKNOWN-PLAIN");
    archive.AddFile(unknownPlain, "u.2", 1, 16, "[VAVE]\nisVAVE=0\n");
    const int bareAfterPa = archive.AddExam("BARE-AFTER-PA");
    archive.AddFile(bareAfterPa, "b.1", 32);
    archive.AddFile(bareAfterPa, "b.2", 0);

    // The labels the import set, as sqlite3 reads them.
    EXPECT_EQ(archive.Query("SELECT p.TAG_PatientID, f.TAG_Labels FROM ExamFilesTable f JOIN PatientTable p ON "
                            "p.TAG_PatientIndex = f.TAG_PatientIndex WHERE p.TAG_PatientID LIKE 'PAT%' ORDER BY 1;"),
              "PAT1|0\nPAT2|2\nPAT3|8\nPAT4|16\nPAT5|32\n");

    struct Case
    {
        int mode;
        std::set<std::string> ids;
    };
    const std::set<std::string> all = {"PAT1", "PAT2", "PAT3", "PAT4", "PAT5", "SERIES", "UNKNOWN-VAVE",
                                       "UNKNOWN-PLAIN", "BARE-AFTER-PA"};
    const Case cases[] = {
        {0, all},
        {1, {"PAT1", "PAT2", "SERIES", "UNKNOWN-VAVE", "BARE-AFTER-PA"}},
        {2, {"PAT1", "PAT2", "SERIES", "UNKNOWN-VAVE", "BARE-AFTER-PA"}},
        {3, {"PAT3"}},
        {4, {"PAT3"}},
        {5, {"PAT4"}},
        {6, {"PAT5", "BARE-AFTER-PA"}},
    };
    UExamTableView table(nullptr, 0, 0);
    for (const Case& c : cases)
    {
        table.m_nFuncMode = c.mode;
        table.RefreshExamList();
        EXPECT_EQ(IdSet(table), c.ids) << "mode " << c.mode;
        EXPECT_EQ(table.rowCount(), static_cast<int>(c.ids.size())) << "mode " << c.mode;
    }
}

// Newest first; the date column and the counts sort by value (a month
// and a year apart; 10 after 9), names by text; clicks alternate.
TEST(ExamTableTest, SortingFollowsValuesAndAlternates)
{
    ExamArchive archive;
    const int a = archive.AddExam("A", "Carl^", 0, 0, 0, UDateTime(UDate(2025, 1, 9), UTime(8, 0, 0, 0)));
    const int b = archive.AddExam("B", "Anna^", 0, 0, 0, UDateTime(UDate(2024, 12, 10), UTime(8, 0, 0, 0)));
    const int c = archive.AddExam("C", "Bert^", 0, 0, 0, UDateTime(UDate(2025, 2, 1), UTime(8, 0, 0, 0)));
    for (int i = 0; i < 10; ++i)
        archive.AddFile(a, "a." + std::to_string(i), 0);
    for (int i = 0; i < 9; ++i)
        archive.AddFile(b, "b." + std::to_string(i), 0);
    archive.AddFile(c, "c.0", 0, 17);
    archive.AddFile(c, "c.1", 0, 17);

    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    EXPECT_EQ(ShownIds(table), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(Column(table, UExamTableView::ColDateTime),
              (std::vector<std::string>{"01/02/2025 08:00:00", "09/01/2025 08:00:00", "10/12/2024 08:00:00"}));

    struct Click
    {
        int column;
        std::vector<std::string> ids;
    };
    const Click clicks[] = {
        {UExamTableView::ColName, {"B", "C", "A"}},
        {UExamTableView::ColName, {"A", "C", "B"}},
        {UExamTableView::ColName, {"B", "C", "A"}},
        {UExamTableView::ColDateTime, {"B", "A", "C"}},
        {UExamTableView::ColDateTime, {"C", "A", "B"}},
        {UExamTableView::ColImages, {"C", "B", "A"}},
        {UExamTableView::ColImages, {"A", "B", "C"}},
        {UExamTableView::ColClips, {"A", "B", "C"}},
        {UExamTableView::ColClips, {"C", "A", "B"}},
    };
    for (const Click& click : clicks)
    {
        // A click on the header section, as the user makes it.
        QHeaderView* header = table.horizontalHeader();
        table.resize(1200, 400);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        const int x = header->sectionViewportPosition(click.column) + header->sectionSize(click.column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 30));
        EXPECT_EQ(ShownIds(table), click.ids) << click.column;
    }
    // The check boxes stay with their rows.
    for (int row = 0; row < table.rowCount(); ++row)
    {
        auto* check = qobject_cast<CustomCheckWidget*>(table.cellWidget(row, UExamTableView::ColCheck));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->ExamIndex(), table.item(row, UExamTableView::ColIndex)->text().toInt());
    }
}

TEST(ExamTableTest, RowTextsShowGenderAgeTypeAndNames)
{
    ExamArchive archive;
    // The exams are of 2024-05-06. A person's name shows its parts
    // separated by spaces (family, given, middle), ideographs without;
    // without an age recorded, the birthday gives the age at the exam.
    const std::int32_t born1980 = UPatientBasicInfo::PackBirthday(1980, 3, 15);
    const std::int32_t bornTheDayAfter = UPatientBasicInfo::PackBirthday(1990, 5, 7);
    const std::int32_t bornThatDay = UPatientBasicInfo::PackBirthday(1990, 5, 6);
    const std::int32_t bornLater = UPatientBasicInfo::PackBirthday(2030, 1, 1);
    struct Case
    {
        const char* id;
        const char* name;
        int gender;
        int age;
        int type;
        const char* shownName;
        const char* shownGender;
        const char* shownAge;
        const char* shownType;
        std::int32_t birthday;
    };
    const Case cases[] = {
        {"G0", "Smith^Anna", 0, 0, 0, "Smith Anna", "Unknown", "  ", "OB", 0},
        {"G1", "Lee^Bo", 1, 45, 8, "Lee Bo", "Female", "45", "BREAST", born1980},
        {"G2", "\xE7\x8E\x8B^\xE5\xB0\x8F\xE4\xB8\x9C", 2, 3, 16, "\xE7\x8E\x8B\xE5\xB0\x8F\xE4\xB8\x9C", "Unknown",
         "3", "Nerve Blocks", 0},
        {"G3", "Out^Range", 1, -2, 17, "Out Range", "Female", "  ", "UNKNOWN", 0},
        {"G4", "Neg^Type", 1, 1, -1, "Neg Type", "Female", "1", "UNKNOWN", 0},
        {"G5", "Network^Sent", 0, 0, 0, "Network Sent", "Unknown", "44", "OB", born1980},
        {"G6", "Doe^John^Q", 0, 0, 0, "Doe John Q", "Unknown", "33", "OB", bornTheDayAfter},
        {"G7", "Solo", 0, 0, 0, "Solo", "Unknown", "34", "OB", bornThatDay},
        {"G8", "Late^Born", 0, 0, 0, "Late Born", "Unknown", "  ", "OB", bornLater},
    };
    UExamTableView table(nullptr, 0, 0);
    for (const Case& c : cases)
    {
        const int series = archive.AddExam(c.id, c.name, c.gender, c.age, c.type,
                                           UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)), 0, c.birthday);
        UExamNodeData record;
        ASSERT_TRUE(UPatientInfoQueryWrapper(archive.Archive()).GetPatientInfo(series, record));
        const QStringList texts = table.RowTexts(record);
        EXPECT_EQ(texts.at(UExamTableView::ColId - 2).toStdString(), c.id);
        EXPECT_EQ(texts.at(UExamTableView::ColName - 2).toStdString(), c.shownName) << c.id;
        EXPECT_EQ(texts.at(UExamTableView::ColGender - 2).toStdString(), c.shownGender) << c.id;
        EXPECT_EQ(texts.at(UExamTableView::ColAge - 2).toStdString(), c.shownAge) << c.id;
        EXPECT_EQ(texts.at(UExamTableView::ColExamType - 2).toStdString(), c.shownType) << c.id;
        EXPECT_EQ(texts.at(UExamTableView::ColImages - 2).toStdString(), "0");
    }
}

// A UTF-8 name filed by the archive tool, the process code page UTF-8 as
// in the launcher, reads back as written.
TEST(ExamTableTest, AUtf8NameFromAFileIsShown)
{
    ScopedGbkCodePage codePage;
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    ExamArchive archive;
    Fixtures fixtures(
        {{"plain", "8", "1", "1", {"--charset", "ISO_IR 192", "--patient-name", "\xE7\x8E\x8B^\xE5\xB0\x8F\xE4\xB8\x9C"}}});
    ASSERT_TRUE(fixtures.Made());
    ASSERT_TRUE(archive.Import(fixtures.Paths().front()));
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.item(0, UExamTableView::ColName)->text(), QString::fromUtf8("\xE7\x8E\x8B\xE5\xB0\x8F\xE4\xB8\x9C"));
    EXPECT_EQ(table.item(0, UExamTableView::ColImages)->text(), "1");
    EXPECT_EQ(table.item(0, UExamTableView::ColClips)->text(), "0");
}

// The header box checks every row, hidden ones too, and enables Export and
// Delete Exam; a row's box neither selects nor chooses its row.
TEST(ExamTableTest, TheHeaderBoxChecksHiddenRowsToo)
{
    ExamArchive archive;
    const int first = archive.AddExam("H1");
    const int second = archive.AddExam("H2");
    UExamTableView table(nullptr, 0, 0);
    table.resize(1200, 400);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.RefreshExamList();
    table.setRowHidden(table.FindExamRow(second), true);
    QSignalSpy exportSpy(&table, SIGNAL(sigEnableExportBtn(bool)));
    QSignalSpy deleteSpy(&table, SIGNAL(sigEnableDeleteExamBtn(bool)));
    QSignalSpy chosen(&table, SIGNAL(sigClearImg()));

    QTest::mouseClick(table.HeaderCheck(), Qt::LeftButton);
    EXPECT_TRUE(table.RowCheck(first)->isChecked());
    EXPECT_TRUE(table.RowCheck(second)->isChecked());
    ASSERT_EQ(exportSpy.size(), 1);
    EXPECT_TRUE(exportSpy.at(0).at(0).toBool());
    ASSERT_EQ(deleteSpy.size(), 1);
    EXPECT_TRUE(deleteSpy.at(0).at(0).toBool());

    QTest::mouseClick(table.HeaderCheck(), Qt::LeftButton);
    EXPECT_FALSE(table.RowCheck(second)->isChecked());
    EXPECT_FALSE(exportSpy.at(1).at(0).toBool());

    QTest::mouseClick(table.RowCheck(first), Qt::LeftButton);
    EXPECT_TRUE(table.RowCheck(first)->isChecked());
    EXPECT_FALSE(table.RowCheck(second)->isChecked());
    EXPECT_TRUE(exportSpy.at(2).at(0).toBool());
    EXPECT_EQ(chosen.size(), 0);
    EXPECT_EQ(table.CurrentExam(), -1);
}

// The search hides the rows the archive does not find; no archive hides all.
TEST(ExamTableTest, QueryHidesRowsTheArchiveDoesNotFind)
{
    ExamArchive archive;
    archive.AddExam("Q-100", "Moss^Ada");
    archive.AddExam("Q-200", "Hill^Ben");
    archive.AddExam("Z-300", "Moss^Cyd");
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    struct Case
    {
        const char* key;
        std::set<std::string> ids;
    };
    const Case cases[] = {{"moss", {"Q-100", "Z-300"}},
                          {"Q-", {"Q-100", "Q-200"}},
                          {"", {"Q-100", "Q-200", "Z-300"}},
                          {"' OR '1'='1", {}},
                          {"%", {}}};
    for (const Case& c : cases)
    {
        table.OnQuery(QString::fromUtf8(c.key));
        EXPECT_EQ(IdSet(table), c.ids) << c.key;
        EXPECT_EQ(table.rowCount(), 3);
    }
    UExamHostArchive::SetForTesting(nullptr);
    table.OnQuery("Q");
    EXPECT_TRUE(ShownIds(table).empty());
    UExamHostArchive::SetForTesting(archive.Archive());
}

// The table answers casts for its bases, the message observer included.
TEST(ExamTableTest, CastsByBaseNames)
{
    ExamArchive archive;
    UExamTableView table(nullptr, 0, 0);
    EXPECT_EQ(table.qt_metacast("UZufMsgObserver"), static_cast<void*>(static_cast<UZufMsgObserver*>(&table)));
    EXPECT_EQ(qobject_cast<UTableView*>(&table), static_cast<UTableView*>(&table));
    EXPECT_EQ(table.qt_metacast("UImgList"), nullptr);
    EXPECT_TRUE(table.inherits("QTableWidget"));
}

// The row an exam's index cell points at is the row a read of every row's
// index finds, after a refresh, each sort and a row added by a new file;
// an exam the table does not list has no row either way.
TEST(ExamTableTest, FindingARowAgreesWithReadingEveryRow)
{
    ExamArchive archive;
    std::vector<int> exams;
    for (int i = 0; i < 6; ++i)
    {
        exams.push_back(archive.AddExam("F" + std::to_string(i), "N^" + std::to_string(5 - i), 0, i, 0,
                                        UDateTime(UDate(2020 + i % 3, 1 + i, 1), UTime(8, 0, 0, 0))));
        for (int file = 0; file < i % 4; ++file)
            archive.AddFile(exams.back(), "f" + std::to_string(i) + "." + std::to_string(file), 0);
    }
    UExamTableView table(nullptr, 0, 0);
    table.RefreshExamList();
    const auto agree = [&](const char* when) {
        for (int exam : exams)
        {
            const int row = table.FindExamRow(exam);
            EXPECT_GE(row, 0) << when << " " << exam;
            EXPECT_EQ(row, table.ScanForExamRow(exam)) << when << " " << exam;
        }
        EXPECT_EQ(table.FindExamRow(-7), -1) << when;
        EXPECT_EQ(table.ScanForExamRow(-7), -1) << when;
    };
    agree("refreshed");
    const int columns[] = {UExamTableView::ColName, UExamTableView::ColName, UExamTableView::ColImages,
                           UExamTableView::ColDateTime, UExamTableView::ColAge};
    for (int column : columns)
    {
        table.slotHeaderClicked(column);
        agree("sorted");
    }
    exams.push_back(archive.AddExam("F-new"));
    UExamNodeData record;
    ASSERT_TRUE(UPatientInfoQueryWrapper(archive.Archive()).GetPatientInfo(exams.back(), record));
    table.AddOrUpdateExamRow(record);
    agree("added");
    table.slotHeaderClicked(UExamTableView::ColId);
    agree("added and sorted");
    table.RefreshExamList();
    EXPECT_EQ(table.rowCount(), 7);
    agree("refreshed again");
}

// A box shows the kit's unselected or selected image, at most 20 by 20 in
// its middle, and nothing else.
TEST(ExamTableTest, ABoxPaintsItsStateInItsMiddle)
{
    ExamArchive archive;
    CustomCheckWidget box(nullptr, 3);
    box.resize(60, 40);
    const QImage unchecked = box.grab().toImage();
    box.setChecked(true);
    const QImage checked = box.grab().toImage();
    box.setChecked(false);
    EXPECT_EQ(box.grab().toImage(), unchecked);
    ASSERT_EQ(checked.size(), unchecked.size());
    const QRect middle(20, 10, 20, 20);
    bool differsInside = false;
    bool differsOutside = false;
    for (int y = 0; y < checked.height(); ++y)
        for (int x = 0; x < checked.width(); ++x)
        {
            const bool differs = checked.pixel(x, y) != unchecked.pixel(x, y);
            (middle.contains(x, y) ? differsInside : differsOutside) |= differs;
        }
    EXPECT_TRUE(differsInside);
    EXPECT_FALSE(differsOutside);
    // The unselected image is drawn: the inside of its square (the left
    // half of the image, scaled to the box) is not the background.
    EXPECT_NE(unchecked.pixel(25, 20), unchecked.pixel(2, 2));
}

// The date column's text: "dd/MM/yyyy hh:mm:ss" as Qt's own date and time
// formats write the same moment, over the dates an archive holds; a part
// wider than its field (a year before the common era, or past 9999) is
// written whole.
TEST(ExamTableTest, DateTextsAreWrittenAsTheColumnShowsThem)
{
    for (int julian = 2361222; julian < 2488070; julian += 997)
        for (int msecond : {0, 1, 59999, 3600000 + 61000 + 999, 86399999})
        {
            const UDateTime when{UDate(julian), UTime(msecond)};
            const QString expected = QDate::fromJulianDay(julian).toString("dd/MM/yyyy") + " " +
                                     QTime::fromMSecsSinceStartOfDay(msecond).toString("hh:mm:ss");
            ASSERT_EQ(UExamTableView::DateTimeText(when).toStdString(), expected.toStdString()) << julian;
        }
    struct Case
    {
        int julian;
        int msecond;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "24/11/-4713 00:00:00"},
        {1721060, 45296000, "01/01/0000 12:34:56"},
        {5373485, 1000, "01/01/10000 00:00:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UExamTableView::DateTimeText(UDateTime(UDate(c.julian), UTime(c.msecond))).toStdString(), c.text)
            << c.julian;
}

// A refresh of a shown table lists the archive's exams newest first, exams
// of one time in the archive's own order, each row with the record's texts;
// no box of the earlier listing is left over (each is gone at once or is a
// row's box again), every row has an unchecked box of its own exam, and what
// a box in the styled table shows owes nothing to the style.
TEST(ExamTableTest, ARefreshListsTheArchiveOrderWithUncheckedBoxes)
{
    ExamArchive archive;
    const UDateTime early(UDate(2024, 5, 6), UTime(7, 9, 0, 0));
    const UDateTime late(UDate(2025, 2, 1), UTime(8, 0, 0, 0));
    for (int i = 0; i < 8; ++i)
        archive.AddExam("R" + std::to_string(i), "Name^" + std::to_string(i), i % 2, i, i, i % 3 == 0 ? late : early);
    UExamTableView table(nullptr, 0, 0);
    table.resize(1200, 400);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.RefreshExamList();
    std::vector<QPointer<CustomCheckWidget>> earlier;
    for (int row = 0; row < table.rowCount(); ++row)
        earlier.emplace_back(qobject_cast<CustomCheckWidget*>(table.cellWidget(row, UExamTableView::ColCheck)));
    QTest::mouseClick(earlier.front(), Qt::LeftButton);
    ASSERT_TRUE(earlier.front()->isChecked());

    archive.AddExam("R-new", "New^One", 1, 3, 2, late);
    table.RefreshExamList();
    std::set<CustomCheckWidget*> rowBoxes;
    for (int row = 0; row < table.rowCount(); ++row)
        rowBoxes.insert(qobject_cast<CustomCheckWidget*>(table.cellWidget(row, UExamTableView::ColCheck)));
    for (const QPointer<CustomCheckWidget>& box : earlier)
        EXPECT_TRUE(box.isNull() || rowBoxes.count(box.data()) == 1);

    std::vector<std::int32_t> series;
    UDBPropertyExp order;
    order.SetDescOrder(UPatientArchives::s_szSeriesDateTime);
    ASSERT_TRUE(archive.Archive()->QuerySeriesList(nullptr, series, &order));
    ASSERT_EQ(table.rowCount(), static_cast<int>(series.size()));
    ASSERT_EQ(series.size(), 9u);
    UPatientInfoQueryWrapper query(archive.Archive());
    EXPECT_EQ(BoxesIn(table), table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(table.item(row, UExamTableView::ColIndex)->text().toInt(), series[row]);
        UExamNodeData record;
        ASSERT_TRUE(query.GetPatientInfo(series[row], record));
        const QStringList texts = table.RowTexts(record);
        for (int column = UExamTableView::ColId; column < UExamTableView::kColumnCount; ++column)
            EXPECT_EQ(table.item(row, column)->text(), texts.at(column - UExamTableView::ColId)) << column;
        auto* box = qobject_cast<CustomCheckWidget*>(table.cellWidget(row, UExamTableView::ColCheck));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box, table.RowCheck(series[row]));
        EXPECT_EQ(box->ExamIndex(), series[row]);
        EXPECT_FALSE(box->isChecked());
    }

    // The style's pass over a box (which the boxes skip) changes nothing
    // the table shows of it.
    QCoreApplication::processEvents();
    CustomCheckWidget* shown = table.RowCheck(series.front());
    ASSERT_FALSE(shown->size().isEmpty());
    QImage states[2];
    for (bool checked : {false, true})
    {
        shown->setChecked(checked);
        states[checked] = table.viewport()->grab(shown->geometry()).toImage();
        shown->style()->polish(shown);
        EXPECT_EQ(table.viewport()->grab(shown->geometry()).toImage(), states[checked]) << checked;
    }
    EXPECT_NE(states[0], states[1]);
}

// Whatever was done to a listing (boxes checked, rows hidden by a search, a
// row chosen, the view scrolled, the rows sorted), a refresh shows what a
// new table's listing of the same exams shows, whether the list keeps its
// length, shrinks or grows: the same texts in the same rows, every row
// shown with an unchecked box of its own exam and nothing chosen, the view
// at the top, and no box left over.
TEST(ExamTableTest, ARefreshShowsWhatANewListingShows)
{
    ExamArchive archive;
    // Every third exam photoacoustic, which mode 6 alone lists.
    for (int i = 0; i < 24; ++i)
        archive.AddExam("P" + std::to_string(i), "Name^" + std::to_string(23 - i), i % 2, i % 5, i % 7,
                        UDateTime(UDate(2024, 5, 6), UTime(7, i, 0, 0)), i % 3 == 0 ? UPatientAttributeDef::PA : 0);
    UExamTableView table(nullptr, 0, 0);
    // Low enough that three rows scroll.
    table.resize(1200, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.RefreshExamList();

    struct Step
    {
        const char* what;
        int mode;
        bool addExam;
    };
    const Step steps[] = {
        {"the same list", 0, false},
        {"shrunk", 6, false},
        {"grown", 0, false},
        {"one more", 0, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_GT(table.rowCount(), 3);
        table.RowCheck(table.item(1, UExamTableView::ColIndex)->text().toInt())->setChecked(true);
        table.HeaderCheck()->setChecked(true);
        table.slotHeaderClicked(UExamTableView::ColName);
        table.selectRow(2);
        table.OnQuery("P1");
        table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        ASSERT_GT(table.verticalScrollBar()->value(), 0);
        if (step.addExam)
            archive.AddExam("P-new", "New^One", 1, 3, 2, UDateTime(UDate(2025, 1, 1), UTime(8, 0, 0, 0)));
        table.m_nFuncMode = step.mode;
        const int before = table.rowCount();
        QSignalSpy changed(table.model(), &QAbstractItemModel::dataChanged);
        table.RefreshExamList();

        UExamTableView fresh(nullptr, 0, step.mode);
        fresh.RefreshExamList();
        ASSERT_EQ(table.rowCount(), fresh.rowCount());
        // The model told its views of every cell of the rows filled again.
        const int kept = std::min(before, table.rowCount());
        bool told = false;
        for (const QList<QVariant>& signal : changed)
        {
            const auto first = signal.at(0).value<QModelIndex>();
            const auto last = signal.at(1).value<QModelIndex>();
            told = told || (first.row() == 0 && first.column() == 0 && last.row() >= kept - 1 &&
                            last.column() == UExamTableView::kColumnCount - 1);
        }
        EXPECT_TRUE(told);
        EXPECT_EQ(BoxesIn(table), table.rowCount());
        for (int row = 0; row < table.rowCount(); ++row)
        {
            SCOPED_TRACE(row);
            for (int column = 0; column < UExamTableView::kColumnCount; ++column)
            {
                if (column != UExamTableView::ColCheck)
                {
                    EXPECT_EQ(table.item(row, column)->text(), fresh.item(row, column)->text()) << column;
                }
            }
            EXPECT_FALSE(table.isRowHidden(row));
            const int exam = table.item(row, UExamTableView::ColIndex)->text().toInt();
            auto* box = qobject_cast<CustomCheckWidget*>(table.cellWidget(row, UExamTableView::ColCheck));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->ExamIndex(), exam);
            EXPECT_FALSE(box->isChecked());
            EXPECT_EQ(table.RowCheck(exam), box);
            EXPECT_EQ(table.FindExamRow(exam), row);
        }
        EXPECT_FALSE(table.HeaderCheck()->isChecked());
        EXPECT_TRUE(table.selectedItems().isEmpty());
        EXPECT_EQ(table.currentRow(), fresh.currentRow());
        EXPECT_EQ(table.verticalScrollBar()->value(), 0);
    }
}
