// The exam table over an archive of 10,000 exams, one a minute: listing
// every exam again (mode 0) beside a plain sqlite3 query of the same columns
// filling a QTableWidget with the same twelve texts (compared before the
// timing) and a check box in each row (a checkable item, where the exam
// table has a box widget); and one new file's row update beside the peer's
// read of that exam's record and update of its counts, in the same
// iterations. "ratio" is the peer's time over ours; the goals (ours within
// 1.5 and 2 times the peer's time) are 1/1.5 and 1/2.
#include <benchmark/benchmark.h>

#include "LauncherBenchSupport.h"
#include "PairedBench.h"
#include "UExamFilesInfo.h"
#include "UExamTableView.h"

#include <QDate>
#include <QTableWidget>
#include <QTime>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int kExams = 10000;

// Exam i's time as the archive stores it (milliseconds of the day number):
// a minute apart from 1 January 2024 (day 2460311) on.
std::string ExamTime()
{
    return "(2460311 * 86400000 + i * 60000)";
}

const std::string& ExamListFill()
{
    // Ten thousand patients with one study and exam each, two files each.
    static const std::string fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kExams) +
        ") "
        "INSERT INTO PatientTable (TAG_PatientIndex, TAG_PatientID, TAG_Name, TAG_FirstName, TAG_LastName, "
        "TAG_Gender) SELECT i, 'ID' || i, 'Doe^' || i, 'Jane' || i, 'Doe', i % 3 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kExams) +
        ") INSERT INTO StudyTable (TAG_StudyIndex, TAG_PatientIndex, TAG_StudyUID, TAG_Age, TAG_StudyDateTime) "
        "SELECT i, i, '1.2.' || i, i % 90, " + ExamTime() + " FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kExams) +
        ") INSERT INTO SeriesTable (TAG_SeriesIndex, TAG_StudyIndex, TAG_PatientIndex, TAG_SeriesUID, "
        "TAG_SeriesID, TAG_ExamType, TAG_SeriesDateTime, TAG_Labels) SELECT i, i, i, '1.2.' || i || '.1', "
        "'1.2.' || i || '.1', i % 17, " + ExamTime() + ", 0 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(2 * kExams) +
        ") INSERT INTO ExamFilesTable (TAG_PatientIndex, TAG_StudyIndex, TAG_SeriesIndex, TAG_FolderName, "
        "TAG_FileName, TAG_FileType, TAG_Labels) SELECT (i + 1) / 2, (i + 1) / 2, (i + 1) / 2, 'f' || i, "
        "'f' || i || '.DCM', 16 + i % 2, 0 FROM n;";
    return fill;
}

launcher_bench::ScopedBenchArchive& TheArchive()
{
    static launcher_bench::ScopedBenchArchive s_Archive("velmora_exam_list_bench", ExamListFill());
    return s_Archive;
}

// The peer's columns: the exam record's fields and both counts.
constexpr const char* kPeerSelect =
    "SELECT r.TAG_SeriesIndex, p.TAG_PatientID, p.TAG_FirstName, p.TAG_LastName, p.TAG_MiddleName, p.TAG_Gender, "
    "r.TAG_ExamType, s.TAG_Age, r.TAG_SeriesDateTime, "
    "(SELECT COUNT(*) FROM ExamFilesTable f WHERE f.TAG_SeriesIndex = r.TAG_SeriesIndex AND f.TAG_FileType = 16), "
    "(SELECT COUNT(*) FROM ExamFilesTable f WHERE f.TAG_SeriesIndex = r.TAG_SeriesIndex AND f.TAG_FileType <> 16) "
    "FROM SeriesTable r JOIN StudyTable s ON s.TAG_StudyIndex = r.TAG_StudyIndex "
    "JOIN PatientTable p ON p.TAG_PatientIndex = r.TAG_PatientIndex ";

QString Text(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text != nullptr ? text : "");
}

// The names of the exam types, as the table shows them.
const QStringList& ExamTypeNames()
{
    static const QStringList names = {"OB",     "GYN",   "CARD",   "VAS",     "ABD",    "URO",
                                      "SMP",    "PED",   "BREAST", "UNKNOWN", "EXAM",   "EM_FAST",
                                      "EM_ABD", "EM_OB", "EM_VAS", "EM_SUPERFICIAL", "Nerve Blocks"};
    return names;
}

// An archive time (milliseconds of the day number) as the table's date
// column writes it.
QString DateTimeText(qint64 stored)
{
    constexpr qint64 kDay = 86400000;
    const QDate date = QDate::fromJulianDay(stored / kDay);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(stored % kDay));
    return date.toString("dd/MM/yyyy") + " " + time.toString("hh:mm:ss");
}

// The patient's name as the table writes it: family, given and middle
// names, those that are not empty, a space between them.
QString PeerName(sqlite3_stmt* statement)
{
    QString name;
    for (int column : {3, 2, 4})
    {
        const QString part = Text(statement, column).trimmed();
        if (part.isEmpty())
            continue;
        if (!name.isEmpty())
            name += ' ';
        name += part;
    }
    return name;
}

// The twelve texts of one row of the peer's statement, and its check box.
void FillPeerRow(QTableWidget& table, int row, sqlite3_stmt* statement)
{
    const int age = sqlite3_column_int(statement, 7);
    const int type = sqlite3_column_int(statement, 6);
    const QString texts[12] = {QString::number(sqlite3_column_int(statement, 0)),
                               QString(),
                               Text(statement, 1),
                               PeerName(statement),
                               ExamTypeNames().value(type, "UNKNOWN"),
                               DateTimeText(sqlite3_column_int64(statement, 8)),
                               QString::number(sqlite3_column_int(statement, 9)),
                               QString::number(sqlite3_column_int(statement, 10)),
                               QString(),
                               sqlite3_column_int(statement, 5) == 1 ? "Female" : "Unknown",
                               age > 0 ? QString::number(age) : QString("  "),
                               QString()};
    for (int column = 0; column < 12; ++column)
    {
        auto* item = new QTableWidgetItem(texts[column]);
        // Each row's check box, the plain table's own kind.
        if (column == 1)
            item->setCheckState(Qt::Unchecked);
        table.setItem(row, column, item);
    }
}

// The peer's listing: the table emptied, then one row a record.
int64_t FillPeerTable(QTableWidget& table, sqlite3* db, const std::string& sql)
{
    table.setRowCount(0);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        const int row = table.rowCount();
        table.insertRow(row);
        FillPeerRow(table, row, statement);
    }
    sqlite3_finalize(statement);
    return table.rowCount();
}

// Both tables show the same texts in the same rows (the box column holds
// none in either).
bool SameTexts(const QTableWidget& ours, const QTableWidget& peer)
{
    if (ours.rowCount() != peer.rowCount() || ours.columnCount() != peer.columnCount())
        return false;
    for (int row = 0; row < ours.rowCount(); ++row)
        for (int column = 0; column < ours.columnCount(); ++column)
        {
            const QTableWidgetItem* a = ours.item(row, column);
            const QTableWidgetItem* b = peer.item(row, column);
            if ((a != nullptr ? a->text() : QString()) != (b != nullptr ? b->text() : QString()))
                return false;
        }
    return true;
}

sqlite3* OpenPeer()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(TheArchive().DbFile().c_str(), &db,
                        SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    return db;
}

void ListEveryExam(benchmark::State& state)
{
    launcher_bench::StartOffscreenApplication();
    TheArchive();
    UExamTableView ours(nullptr, 0, 0);
    QTableWidget peerTable(0, 12);
    sqlite3* db = OpenPeer();
    const std::string sql = std::string(kPeerSelect) + "ORDER BY r.TAG_SeriesDateTime DESC;";
    // Both listed once before the timing, which then sees each side's
    // refresh of a full list: the texts are compared there.
    ours.RefreshExamList();
    QCoreApplication::sendPostedEvents();
    FillPeerTable(peerTable, db, sql);
    if (ours.rowCount() != kExams || !SameTexts(ours, peerTable))
    {
        state.SkipWithError("the two tables do not show the same rows");
        sqlite3_close(db);
        return;
    }
    paired_bench::Compare(
        state, "exam_table",
        [&] {
            ours.RefreshExamList();
            // What the rows posted (layouts of the check boxes) is handled
            // as the event loop would, and counts as ours.
            QCoreApplication::sendPostedEvents();
            return int64_t(ours.rowCount());
        },
        "sqlite_table", [&] { return FillPeerTable(peerTable, db, sql); }, 1.0 / 1.5);
    sqlite3_close(db);
}

void UpdateOneExam(benchmark::State& state)
{
    launcher_bench::StartOffscreenApplication();
    TheArchive();
    UExamTableView ours(nullptr, 0, 0);
    ours.RefreshExamList();
    QTableWidget peerTable(kExams, 12);
    sqlite3* db = OpenPeer();
    const std::string sql = std::string(kPeerSelect) + "WHERE r.TAG_SeriesIndex = ?1;";
    UExamFilesInfo info;
    info.m_nSeriesIndex = kExams / 2;
    info.m_strFileName = "f.DCM";
    paired_bench::Compare(
        state, "exam_table",
        [&] {
            ours.slotHasNewExam(&info, false);
            return int64_t(ours.item(ours.FindExamRow(info.m_nSeriesIndex), UExamTableView::ColImages)->text().toInt());
        },
        "sqlite_row",
        [&] {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            sqlite3_bind_int(statement, 1, info.m_nSeriesIndex);
            int images = -1;
            if (sqlite3_step(statement) == SQLITE_ROW)
            {
                const int row = info.m_nSeriesIndex - 1;
                images = sqlite3_column_int(statement, 9);
                peerTable.setItem(row, 6, new QTableWidgetItem(QString::number(images)));
                peerTable.setItem(row, 7, new QTableWidgetItem(QString::number(sqlite3_column_int(statement, 10))));
            }
            sqlite3_finalize(statement);
            return int64_t(images);
        },
        1.0 / 2.0);
    sqlite3_close(db);
}
} // namespace

BENCHMARK(ListEveryExam)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateOneExam)->UseManualTime()->Unit(benchmark::kMicrosecond);
