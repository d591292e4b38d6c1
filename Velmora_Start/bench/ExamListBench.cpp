// The exam table over an archive of 10,000 exams: listing every exam (mode
// 0) beside a plain sqlite3 query of the same columns filling a
// QTableWidget with the same twelve texts, and one new file's row update
// beside the peer's read of that exam's record and update of its counts,
// in the same iterations. "ratio" is the peer's time over ours; the goals
// (ours within 1.5 and 2 times the peer's time) are 1/1.5 and 1/2.
#include <benchmark/benchmark.h>

#include "LauncherBenchSupport.h"
#include "PairedBench.h"
#include "UExamFilesInfo.h"
#include "UExamTableView.h"

#include <QTableWidget>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int kExams = 10000;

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
        "SELECT i, i, '1.2.' || i, i % 90, 0 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kExams) +
        ") INSERT INTO SeriesTable (TAG_SeriesIndex, TAG_StudyIndex, TAG_PatientIndex, TAG_SeriesUID, "
        "TAG_SeriesID, TAG_ExamType, TAG_SeriesDateTime, TAG_Labels) SELECT i, i, i, '1.2.' || i || '.1', "
        "'1.2.' || i || '.1', i % 17, 0, 0 FROM n;"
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

// The twelve texts of one row of the peer's statement.
void FillPeerRow(QTableWidget& table, int row, sqlite3_stmt* statement)
{
    const int age = sqlite3_column_int(statement, 7);
    const QString texts[12] = {QString::number(sqlite3_column_int(statement, 0)),
                               QString(),
                               Text(statement, 1),
                               Text(statement, 3) + Text(statement, 4) + Text(statement, 2),
                               QString::number(sqlite3_column_int(statement, 6)),
                               QString::number(sqlite3_column_int64(statement, 8)),
                               QString::number(sqlite3_column_int(statement, 9)),
                               QString::number(sqlite3_column_int(statement, 10)),
                               QString(),
                               sqlite3_column_int(statement, 5) == 1 ? "Female" : "Unknown",
                               age > 0 ? QString::number(age) : QString("  "),
                               QString()};
    for (int column = 0; column < 12; ++column)
        table.setItem(row, column, new QTableWidgetItem(texts[column]));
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
    paired_bench::Compare(
        state, "exam_table",
        [&] {
            ours.RefreshExamList();
            // What the rows posted (layouts of the check boxes) is handled
            // as the event loop would, and counts as ours.
            QCoreApplication::sendPostedEvents();
            return int64_t(ours.rowCount());
        },
        "sqlite_table",
        [&] {
            peerTable.setRowCount(0);
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                const int row = peerTable.rowCount();
                peerTable.insertRow(row);
                FillPeerRow(peerTable, row, statement);
            }
            sqlite3_finalize(statement);
            return int64_t(peerTable.rowCount());
        },
        1.0 / 1.5);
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
