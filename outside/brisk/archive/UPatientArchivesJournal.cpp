// What a deletion leaves in the database file and its journal: the engine
// zeroes deleted cells and freed pages (secure deletion), but keeps copies of
// moved cells in the unused parts of the pages it rebalanced, and the
// write-ahead log keeps the pages as they were before each commit until a
// checkpoint has copied it into the database file and the log is cut. Until
// the file is rewritten and the log emptied, a deleted exam's identifiers can
// be read from either.

#include "UArchiveCondition.h"
#include "UArchiveRewriteThread.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPatientArchiveTables.h"
#include "UPatientArchives.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>

namespace {
constexpr const char* kJournalLogger = "brisk.archive";
// The pending removals that stand for a rewrite name no patient, no series
// and no file.
constexpr const char* kRewriteRows =
    "FROM PendingRemovalTable WHERE TAG_PatientIndex = 0 AND TAG_SeriesIndex = 0 AND TAG_FileName = ''";
} // namespace

bool UPatientArchives::EmptyJournal(UDBSession& session, std::int32_t wait_ms, std::int32_t busy_ms,
                                    std::int32_t& copied, std::int32_t& logged)
{
    // A transaction of the session's own would make the checkpoint fail.
    if (session.IsDBInTransaction())
        return false;
    // Waiting for readers and the writer of other connections goes through
    // the busy handler: no connection can write while it waits.
    UDBManage* manage = session.GetDBManage();
    manage->SetBusyTimeout(wait_ms);
    std::int32_t busy = -1;
    copied = -1;
    logged = -1;
    // TRUNCATE copies every commit, waits until no connection reads the
    // journal, and cuts it to nothing; a connection that stays in it makes
    // the first column 1.
    const bool ran = RunOn(&session, "PRAGMA wal_checkpoint(TRUNCATE);", {}, [&](UDBRecordSet* row) {
        busy = row->ReadInt(0, -1);
        logged = row->ReadInt(1, -1);
        copied = row->ReadInt(2, -1);
    });
    manage->SetBusyTimeout(busy_ms);
    return ran && busy == 0;
}

bool UPatientArchives::RewriteDatabase(UDBSession& session, const std::string& db_file, std::int32_t wait_ms)
{
    // The deletions this rewrite covers: those committed before it starts.
    std::int32_t last = 0;
    const std::string covered = std::string("SELECT MAX(TAG_RemovalIndex) ") + kRewriteRows + ";";
    if (!RunOn(&session, covered.c_str(), {}, [&](UDBRecordSet* row) { last = row->ReadInt(0, 0); })) {
        USysLog::Instance()->Error(kJournalLogger, UStrLogItem("UPatientArchives, cannot read the rewrites %s owes",
                                                               db_file.c_str()));
        return false;
    }
    if (last <= 0)
        return true;
    // VACUUM copies the live rows into new pages and writes them over every
    // page of the file (through the journal); its copy is built in memory,
    // so that no patient data reaches a temporary file.
    if (!session.ExecDML("PRAGMA temp_store=MEMORY;") || !session.ExecDML("VACUUM;")) {
        USysLog::Instance()->Error(kJournalLogger,
                                   UStrLogItem("UPatientArchives, cannot rewrite %s after a deletion; it is tried again "
                                               "at the next deletion, when the archive closes and at the next open",
                                               db_file.c_str()));
        return false;
    }
    const std::int32_t busy_ms = UPatientArchives::s_nBusyTimeoutMs;
    std::int32_t copied = 0;
    std::int32_t logged = 0;
    if (!EmptyJournal(session, wait_ms, busy_ms, copied, logged)) {
        USysLog::Instance()->Error(
            kJournalLogger,
            UStrLogItem("UPatientArchives, the journal of %s still holds deleted records: another connection is in "
                        "it (%d of %d pages copied); it is emptied at the next deletion or when the archive closes",
                        db_file.c_str(), copied, logged));
        return false;
    }
    // The records hold no identifier; their removal is emptied from the
    // journal too where no reader came in meanwhile.
    const std::string clear = std::string("DELETE ") + kRewriteRows + " AND TAG_RemovalIndex <= ?1;";
    if (!RunOn(&session, clear.c_str(), {UDBValuePair(UPatientArchiveTables::s_szRemovalIndex, last)}))
        return false;
    EmptyJournal(session, 0, busy_ms, copied, logged);
    return true;
}

void UPatientArchives::StartRewrite()
{
    if (m_pRewriteThread == nullptr)
        m_pRewriteThread = std::make_unique<UArchiveRewriteThread>([this]() {
            // The thread's own connection, opened on the thread.
            if (m_pRewriteSession == nullptr) {
                auto session = std::make_unique<UDBSession>();
                if (!session->OpenDatabase(m_strDBFile.c_str()))
                    return false;
                session->GetDBManage()->SetBusyTimeout(s_nBusyTimeoutMs);
                m_pRewriteSession = std::move(session);
            }
            return RewriteDatabase(*m_pRewriteSession, m_strDBFile, std::min<std::int32_t>(m_nBusyTimeoutMs,
                                                                                       s_nJournalWaitMs));
        });
    m_pRewriteThread->Request();
}

bool UPatientArchives::FinishDeletions()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_pRewriteThread == nullptr || m_pRewriteThread->Finish();
}
