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
#include <chrono>

namespace {
constexpr const char* kJournalLogger = "brisk.archive";
// How often the rewrite asks whether to give way (statement steps), and how
// long one turn of the wait for readers keeps the write lock.
constexpr std::int32_t kRewriteSteps = 1000;
constexpr std::int64_t kJournalTurnMs = 20;

int RewriteGivesWay(void* thread)
{
    return static_cast<UArchiveRewriteThread*>(thread)->ShouldGiveWay() ? 1 : 0;
}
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

UArchiveRewriteOutcome UPatientArchives::EmptyJournalInTurns(UDBSession& session, const std::string& db_file,
                                                             std::int32_t wait_ms, UArchiveRewriteThread& thread)
{
    using Outcome = UArchiveRewriteOutcome;
    const std::int32_t busy_ms = UPatientArchives::s_nBusyTimeoutMs;
    std::int32_t copied = 0;
    std::int32_t logged = 0;
    // Most of the journal is copied beside other connections' writes; the
    // emptying that follows holds the write lock for what came since. Its
    // wait for readers goes in short turns, between which a deletion of the
    // archive's own gets the lock.
    RunOn(&session, "PRAGMA wal_checkpoint(PASSIVE);", {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        const std::int32_t turn = static_cast<std::int32_t>(std::clamp<std::int64_t>(left.count(), 0, kJournalTurnMs));
        if (EmptyJournal(session, turn, busy_ms, copied, logged))
            return Outcome::Clean;
        if (thread.ShouldGiveWay())
            return Outcome::GaveWay;
        if (turn < kJournalTurnMs)
            break;
    }
    // The thread's own tries while the reader stays say nothing more.
    if (!thread.IsRetry())
        USysLog::Instance()->Error(
            kJournalLogger,
            UStrLogItem("UPatientArchives, the journal of %s still holds deleted records: another connection is "
                        "in it (%d of %d pages copied); it is emptied at the next deletion, when the archive "
                        "closes or at the next open, or once that connection has left",
                        db_file.c_str(), copied, logged));
    return Outcome::Owed;
}

UArchiveRewriteOutcome UPatientArchives::RewriteDatabase(UDBSession& session, const std::string& db_file,
                                                         std::int32_t wait_ms, UArchiveRewriteThread& thread,
                                                         std::int32_t& vacuumed)
{
    using Outcome = UArchiveRewriteOutcome;
    const bool quiet = thread.IsRetry();
    // The deletions this rewrite covers: those committed before it starts.
    std::int32_t last = 0;
    const std::string covered = std::string("SELECT MAX(TAG_RemovalIndex) ") + kRewriteRows + ";";
    if (!RunOn(&session, covered.c_str(), {}, [&](UDBRecordSet* row) { last = row->ReadInt(0, 0); })) {
        if (thread.ShouldGiveWay())
            return Outcome::GaveWay;
        if (!quiet)
            USysLog::Instance()->Error(kJournalLogger, UStrLogItem("UPatientArchives, cannot read the rewrites %s owes",
                                                                   db_file.c_str()));
        return Outcome::Owed;
    }
    if (last <= 0)
        return Outcome::Clean;
    // VACUUM copies the live rows into new pages and writes them over every
    // page of the file (through the journal); its copy is built in memory
    // (the connection keeps temporary data there), so that no patient data
    // reaches a temporary file. It holds the write lock throughout: a
    // deletion of the archive's own that comes meanwhile stops it (the
    // progress handler), and it runs again after that one. A rewrite done
    // before, whose journal a reader kept, need not be done again unless a
    // deletion came since.
    if (last > vacuumed) {
        // The journal is cut only once no other connection reads an older
        // state of the file from it: beside such a reader every VACUUM would
        // add a whole copy of the file to the journal, and none could be
        // taken back until the reader goes. So the journal is emptied
        // first, and while a reader keeps it the rewrite stays owed, once,
        // whatever deletions come meanwhile. Another connection's write is
        // waited for first, as the VACUUM's own wait for the lock did; the
        // thread's own tries look once and come back later.
        if (!quiet) {
            if (!session.StartImmediateTransaction()) {
                if (thread.ShouldGiveWay())
                    return Outcome::GaveWay;
                USysLog::Instance()->Error(kJournalLogger,
                                           UStrLogItem("UPatientArchives, another connection keeps writing %s; its "
                                                       "rewrite after a deletion is tried again later",
                                                       db_file.c_str()));
                return Outcome::Owed;
            }
            session.RollBack();
        }
        const Outcome emptied = EmptyJournalInTurns(session, db_file, wait_ms, thread);
        if (emptied != Outcome::Clean)
            return emptied;
        if (!session.ExecDML("VACUUM;")) {
            if (thread.ShouldGiveWay())
                return Outcome::GaveWay;
            if (!quiet)
                USysLog::Instance()->Error(
                    kJournalLogger,
                    UStrLogItem("UPatientArchives, cannot rewrite %s after a deletion; it is tried again at the "
                                "next deletion, when the archive closes and at the next open",
                                db_file.c_str()));
            return Outcome::Owed;
        }
        vacuumed = last;
    }
    const Outcome emptied = EmptyJournalInTurns(session, db_file, wait_ms, thread);
    if (emptied != Outcome::Clean)
        return emptied;
    // The records hold no identifier; their removal is emptied from the
    // journal too where no reader came in meanwhile.
    const std::string clear = std::string("DELETE ") + kRewriteRows + " AND TAG_RemovalIndex <= ?1;";
    if (!RunOn(&session, clear.c_str(), {UDBValuePair(UPatientArchiveTables::s_szRemovalIndex, last)})) {
        if (thread.ShouldGiveWay())
            return Outcome::GaveWay;
        if (!quiet)
            USysLog::Instance()->Error(
                kJournalLogger, UStrLogItem("UPatientArchives, cannot clear the rewrites %s owed; they run again at "
                                            "the next deletion, when the archive closes and at the next open",
                                            db_file.c_str()));
        return Outcome::Owed;
    }
    std::int32_t copied = 0;
    std::int32_t logged = 0;
    EmptyJournal(session, 0, UPatientArchives::s_nBusyTimeoutMs, copied, logged);
    return Outcome::Clean;
}

UArchiveRewriteThread* UPatientArchives::RewriteThread()
{
    if (m_pRewriteThread == nullptr)
        m_pRewriteThread = std::make_unique<UArchiveRewriteThread>(
            [this, vacuumed = std::int32_t{0}](UArchiveRewriteThread& thread) mutable {
                // The thread's own connection, opened on the thread as the
                // archive's own is, and stopped by the thread's holds.
                if (m_pRewriteSession == nullptr) {
                    auto session = std::make_unique<UDBSession>();
                    if (!OpenConnection(*session, m_strDBFile))
                        return UArchiveRewriteOutcome::Owed;
                    session->GetDBManage()->SetProgressHandler(kRewriteSteps, &RewriteGivesWay, &thread);
                    m_pRewriteSession = std::move(session);
                }
                // The thread's own tries of an owed rewrite do not wait for
                // readers: one that stays would keep every writer waiting.
                const std::int32_t wait_ms =
                    thread.IsRetry() ? 0 : std::min<std::int32_t>(m_nBusyTimeoutMs, s_nJournalWaitMs);
                return RewriteDatabase(*m_pRewriteSession, m_strDBFile, wait_ms, thread, vacuumed);
            });
    return m_pRewriteThread.get();
}

void UPatientArchives::StartRewrite()
{
    RewriteThread()->Request();
}

bool UPatientArchives::FinishDeletions()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // A snapshot this connection holds would keep the rewrite from emptying
    // the journal: as before a write, the read scope's snapshot ends.
    EndHeldRead();
    return m_pRewriteThread == nullptr || m_pRewriteThread->Finish();
}
