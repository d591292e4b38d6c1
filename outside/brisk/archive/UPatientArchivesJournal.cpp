// Emptying the archive's journal after a deletion: the write-ahead log keeps
// the pages as they were before each commit until a checkpoint has copied it
// into the database file and the log is cut, and until then a deleted exam's
// identifiers can be read from it.

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPatientArchives.h"
#include "UStrLogItem.h"
#include "USysLog.h"

namespace {
constexpr const char* kJournalLogger = "brisk.archive";
} // namespace

bool UPatientArchives::EmptyJournal(std::int32_t wait_ms, bool report)
{
    // A snapshot of this connection's own would keep the checkpoint from
    // completing; a transaction of its own would make it fail.
    EndHeldRead();
    if (m_pSession == nullptr || m_pSession->IsDBInTransaction()) {
        m_bJournalOwed = m_bJournalOwed || report;
        return false;
    }
    // Waiting for readers and the writer of other connections goes through
    // the busy handler: here for a shorter time than a statement waits, as a
    // deletion runs where the user waits for it.
    UDBManage* manage = m_pSession->GetDBManage();
    manage->SetBusyTimeout(wait_ms);
    std::int32_t busy = -1;
    std::int32_t logged = -1;
    std::int32_t copied = -1;
    // TRUNCATE copies every commit, waits until no connection reads the
    // journal, and cuts it to nothing; a connection that stays in it makes
    // the first column 1.
    const bool ran = Run("PRAGMA wal_checkpoint(TRUNCATE);", {}, [&](UDBRecordSet* row) {
        busy = row->ReadInt(0, -1);
        logged = row->ReadInt(1, -1);
        copied = row->ReadInt(2, -1);
    });
    manage->SetBusyTimeout(m_nBusyTimeoutMs);
    const bool emptied = ran && busy == 0;
    // Only an emptying that a deletion of this connection asked for is
    // owed: the journal an open finds may be another connection's work.
    if (emptied || report)
        m_bJournalOwed = !emptied;
    if (!emptied && report)
        USysLog::Instance()->Error(
            kJournalLogger,
            UStrLogItem("UPatientArchives, the journal of %s still holds deleted records: another connection is in "
                        "it (%d of %d pages copied); it is emptied at the next deletion or when the archive closes",
                        m_strDBFile.c_str(), copied, logged));
    return emptied;
}
