// The follow-up file list over an archive of 10,000 patients, 500 of them
// with follow-up files: its Refresh (which asks the archive patient by
// patient) beside one sqlite3 query joining the patients with their
// follow-up rows that fills a QTableWidget with the same six texts, in the
// same iterations. "ratio" is the peer's time over ours; the goal (ours
// within 3 times the peer's time) is 1/3.
#include <benchmark/benchmark.h>

#include "LauncherBenchSupport.h"
#include "PairedBench.h"
#include "UFlowUpFileListView.h"
#include "UPatientBasicInfo.h"
#include "UPatientLevelFileInfo.h"

#include <QTableWidget>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr int kPatients = 10000;
// Every twentieth patient has two follow-up files.
constexpr int kEvery = 20;

// Gives the SQL that fills the archive. The second statement makes 2 * 10000 / 20 = 1000 file
// rows, and its integer division pairs them: i = 1 and 2 both give patient 20, i = 999 and 1000
// both give patient 10000. Patient 1 is born on 2 February 1941, patient 7 has birthday 0, and
// days stop at 28 so that each month has them.
const std::string& FollowUpFill()
{
    // Left open after the comparison: each use appends its own limit and the closing bracket, and
    // n then yields 1 up to that limit.
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ";
    // Birthdays packed as year << 16 | month << 8 | day, some of them none.
    static const std::string fill =
        n + std::to_string(kPatients) +
        ") INSERT INTO PatientTable (TAG_PatientIndex, TAG_PatientID, TAG_Name, TAG_FirstName, TAG_LastName, "
        "TAG_Gender, TAG_Birthday) SELECT i, 'ID' || i, 'Doe^' || i, 'Jane' || i, 'Doe', i % 3, "
        "CASE WHEN i % 7 = 0 THEN 0 ELSE ((1940 + i % 70) * 65536 + (1 + i % 12) * 256 + 1 + i % 28) END FROM n;" +
        n + std::to_string(2 * kPatients / kEvery) +
        ") INSERT INTO PatientLevelFilesTable (TAG_PatientIndex, TAG_FileName, TAG_FileKind) "
        "SELECT ((i + 1) / 2) * " + std::to_string(kEvery) + ", 'f' || i || '.cfu', " +
        std::to_string(UPatientLevelFileInfo::s_nKindFollowUp) + " FROM n;";
    return fill;
}

// The archive is built on the first call and shared by later ones.
launcher_bench::ScopedBenchArchive& TheFollowUpArchive()
{
    static launcher_bench::ScopedBenchArchive s_Archive("velmora_follow_up_bench", FollowUpFill());
    return s_Archive;
}

// EXISTS gives one row for each patient, where a plain join would give two, one for each file. ?1
// is the file kind, bound before stepping.
constexpr const char* kPeerSelect =
    "SELECT p.TAG_PatientIndex, p.TAG_PatientID, p.TAG_Name, p.TAG_FirstName, p.TAG_LastName, p.TAG_MiddleName, "
    "p.TAG_Gender, p.TAG_Birthday FROM PatientTable p WHERE EXISTS (SELECT 1 FROM PatientLevelFilesTable f "
    "WHERE f.TAG_PatientIndex = p.TAG_PatientIndex AND f.TAG_FileKind = ?1) ORDER BY p.TAG_PatientIndex;";

// SQLite returns null for an SQL NULL, which must not reach std::string. The text is copied
// because the pointer is valid only until the next step or finalize.
std::string Column(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? text : "";
}

void RefreshFollowUpList(benchmark::State& state)
{
    launcher_bench::StartOffscreenApplication();
    // Called here so that the archive is filled before the timing starts.
    TheFollowUpArchive();
    UFlowUpFileListView ours(nullptr);
    QTableWidget peerTable(0, 6);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(TheFollowUpArchive().DbFile().c_str(), &db,
                        SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    paired_bench::Compare(
        state, "follow_up_list",
        [&] {
            ours.Refresh();
            return int64_t(ours.rowCount());
        },
        "sqlite_table",
        [&] {
            // Drops the rows of the previous iteration but keeps the six columns, so each run
            // fills the table from empty.
            peerTable.setRowCount(0);
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, kPeerSelect, -1, &statement, nullptr);
            sqlite3_bind_int(statement, 1, UPatientLevelFileInfo::s_nKindFollowUp);
            while (sqlite3_step(statement) == SQLITE_ROW)
            {
                UPatientBasicInfo info;
                info.m_strPatientID = Column(statement, 1);
                info.m_strName = Column(statement, 2);
                info.m_strFirstName = Column(statement, 3);
                info.m_strLastName = Column(statement, 4);
                info.m_strMiddleName = Column(statement, 5);
                info.m_nGender = sqlite3_column_int(statement, 6);
                info.m_nBirthday = sqlite3_column_int(statement, 7);
                // The peer's texts come from the list's own MakeRow, so both sides format names,
                // birthdays and ages alike.
                const UFlowUpFileListView::PatientRow texts = UFlowUpFileListView::MakeRow(info);
                const int row = peerTable.rowCount();
                peerTable.insertRow(row);
                // The first cell numbers the rows from 1, while the table counts them from 0.
                const QString cells[] = {QString("%1").arg(row + 1), texts.strId,     texts.strName,
                                         texts.strBirthday,          texts.strGender, texts.strAge};
                for (int column = 0; column < 6; ++column)
                    peerTable.setItem(row, column, new QTableWidgetItem(cells[column]));
            }
            // The statement is prepared anew in each run, so preparing and finalizing it count as
            // the peer's work.
            sqlite3_finalize(statement);
            return int64_t(peerTable.rowCount());
        },
        1.0 / 3.0);
    sqlite3_close(db);
}
} // namespace

// With manual time the library reports the times handed to it instead of its own measurement of
// the whole loop, which would cover both sides together.
BENCHMARK(RefreshFollowUpList)->UseManualTime()->Unit(benchmark::kMillisecond);
