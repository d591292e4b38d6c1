#include "UPatientArchives.h"

#include "UArchiveCondition.h"
#include "UArchiveEqualTerms.h"
#include "UArchiveRewriteThread.h"
#include "UDBManage.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDMLSQLMaker.h"
#include "UExamNodeCollector.h"
#include "UExamNodeData.h"
#include "UFileUtilProgressNotify.h"
#include "UInfoHandlerStrategy.h"
#include "UOwnerOnlyFiles.h"
#include "UPatientArchiveTables.h"
#include "UPatientExamComboFilter.h"
#include "UPatientInfoEx.h"
#include "UPatientInfoOutputInterface.h"
#include "USTableSelectSQLMaker.h"
#include "USqliteCodec.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr const char* kLogger = "brisk.archive";
// The result codes of the engine for a row, and for a lock another
// connection holds (the low byte of the extended codes).
constexpr std::int32_t kCodeRow = 100;
constexpr std::int32_t kCodeBusy = 5;
constexpr std::int32_t kCodeLocked = 6;
// The most digits an index can have.
constexpr std::size_t kIndexDigits = 10;

using Tables = UPatientArchiveTables;

// The objects whose addresses stand for the kept reads that no table map or
// identity stands for (variables, so that none is merged with another).
char s_PatientListRead;
char s_PatientExistsRead;
char s_FollowUpFilesRead;
// The exam file lists in index order, one per set of filter terms (patient,
// study, series, file name: bit 0 to 3): filing asks for one file of a
// series before and after each image, so its text is compiled once.
char s_ExamFileListRead[16];
char s_SeriesOwnersRead;

// The longest exam folder path the archive can make below the folder fits
// the exam path buffer with its terminating zero.
bool FolderLeavesRoomForExams(const std::string& folder)
{
    const std::size_t longest = folder.size() + 1 + std::strlen(UPatientArchives::s_szPatientFolderPrefix) +
                                kIndexDigits + 1 + std::strlen(UPatientArchives::s_szExamFolderPrefix) + kIndexDigits;
    return longest + 1 <= static_cast<std::size_t>(UPatientArchives::s_nExamPathBufferSize);
}

// The archive's connections switch the file to write-ahead logging one at a
// time, in this process and in others (the storage service and the launcher
// open a new archive at the same moment at a first start): each holds this
// lock on the database folder meanwhile. It is an flock: the engine's record
// locks on the database files never meet it, closing another descriptor of
// the folder does not let go of it, and the folder holds no file of its own
// for it. A holder that does not let go within the deadline is not waited
// for longer: the switch then retries on its own (see SwitchToWriteAheadLog).
class FolderSwitchLock {
public:
    FolderSwitchLock(const std::string& folder, std::chrono::steady_clock::time_point deadline)
        : m_nFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // A holder keeps it for a few milliseconds.
        while (m_nFd >= 0 && ::flock(m_nFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                ::close(m_nFd);
                m_nFd = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~FolderSwitchLock()
    {
        // Closing the only descriptor lets go of the lock.
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    FolderSwitchLock(const FolderSwitchLock&) = delete;
    FolderSwitchLock& operator=(const FolderSwitchLock&) = delete;

private:
    int m_nFd;
};
} // namespace

std::string UPatientArchives::FolderAsUsed(const char* db_folder)
{
    // Separators as a Windows setting may write them become "/", and a
    // trailing one goes, so that the folder joins with the names below it
    // one way only.
    std::string text = db_folder != nullptr ? db_folder : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The identities the archive keeps unique, each with the index it finds.
const UPatientArchives::UArchiveKey& UPatientArchives::PatientByID()
{
    static const UArchiveKey key{Tables::Patients().Table(), Tables::s_szPatientIndex, nullptr, Tables::s_szPatientID};
    return key;
}

const UPatientArchives::UArchiveKey& UPatientArchives::StudyByUID()
{
    static const UArchiveKey key{Tables::Studies().Table(), Tables::s_szStudyIndex, Tables::s_szPatientIndex,
                                 Tables::s_szStudyUID};
    return key;
}

const UPatientArchives::UArchiveKey& UPatientArchives::SeriesByUID()
{
    static const UArchiveKey key{Tables::Series().Table(), Tables::s_szSeriesIndex, Tables::s_szStudyIndex,
                                 Tables::s_szSeriesUID};
    return key;
}

const UPatientArchives::UArchiveKey& UPatientArchives::ExamFileByName()
{
    static const UArchiveKey key{Tables::ExamFiles().Table(), Tables::s_szExamFileIndex, Tables::s_szSeriesIndex,
                                 Tables::s_szFileName};
    return key;
}

const UPatientArchives::UArchiveKey& UPatientArchives::PatientLevelFileByName()
{
    static const UArchiveKey key{Tables::PatientLevelFiles().Table(), Tables::s_szPatientLevelFileIndex,
                                 Tables::s_szPatientIndex, Tables::s_szFileName};
    return key;
}

UPatientArchives::UPatientArchives(const char* db_folder, bool create, UInfoHandlerStrategy* strategy)
    : m_strDBFolder(FolderAsUsed(db_folder)), m_pStrategy(strategy)
{
    if (m_strDBFolder.empty()) {
        ReportFailure("the patient database folder is not configured", nullptr);
        UCallFailure failure;
        failure.call = "open the patient archive";
        failure.words = "the patient database folder is not configured";
        OpenFailed(failure);
        return;
    }
    if (!FolderLeavesRoomForExams(m_strDBFolder)) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, the patient database folder is too long "
                                                        "for exam folder paths (%zu characters): %s",
                                                        m_strDBFolder.size(), m_strDBFolder.c_str()));
        OpenFailed(UCallFailure::OfSystem("open the patient archive", m_strDBFolder, ENAMETOOLONG));
        return;
    }
    m_strDBFile = m_strDBFolder + "/" + s_szDBFileName;
    if (!OpenDatabase(create))
        m_pSession.reset();
}

void UPatientArchives::OpenFailed(UCallFailure failure)
{
    // The first step that failed says why: a later one only followed it.
    if (!m_OpenFailure.Failed())
        m_OpenFailure = std::move(failure);
}

UCallFailure UPatientArchives::NotOpen() const
{
    if (m_OpenFailure.Failed())
        return m_OpenFailure;
    UCallFailure failure;
    failure.call = "open the patient archive";
    failure.path = m_strDBFile.empty() ? m_strDBFolder : m_strDBFile;
    failure.words = "the archive is not open";
    return failure;
}

UPatientArchives::~UPatientArchives()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    EndHeldRead();
    // The reader that kept the last rewrite from emptying the journal may
    // have gone by now: an owed rewrite is tried once more.
    if (m_pRewriteThread != nullptr)
        m_pRewriteThread->Finish();
    m_pRewriteThread.reset();
    m_pRewriteSession.reset();
}

bool UPatientArchives::IsOpen() const
{
    return m_pSession != nullptr;
}

bool UPatientArchives::SetBusyTimeoutForTesting(std::int32_t milliseconds)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || m_pSession->GetDBManage()->SetBusyTimeout(milliseconds) != 0)
        return false;
    m_nBusyTimeoutMs = milliseconds;
    return true;
}

// ---- Opening ------------------------------------------------------------------

bool UPatientArchives::OpenDatabase(bool create)
{
    std::error_code ec;
    errno = 0;
    if (create && !UOwnerOnlyFiles::MakeFolders(m_strDBFolder))
        OpenFailed(UCallFailure::OfSystem("mkdir", m_strDBFolder, errno != 0 ? errno : EIO));
    const bool folder = std::filesystem::is_directory(m_strDBFolder, ec);
    if (!folder || (!create && !std::filesystem::is_regular_file(m_strDBFile, ec))) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, no patient database in %s%s%s",
                                                        m_strDBFolder.c_str(), ec ? ": " : "",
                                                        ec ? ec.message().c_str() : ""));
        OpenFailed(UCallFailure::OfSystem("stat", folder ? m_strDBFile : m_strDBFolder,
                                          ec ? ec.value() : ENOENT));
        return false;
    }
    errno = 0;
    if (!MakeDatabaseOwnerOnly(create)) {
        const int error = errno != 0 ? errno : EIO;
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, cannot make %s the owner's alone: %s",
                                                        m_strDBFile.c_str(), std::strerror(error)));
        OpenFailed(UCallFailure::OfSystem("make the database the owner's alone", m_strDBFile, error));
        return false;
    }
    m_pSession = std::make_unique<UDBSession>();
    const auto engineRefused = [this](const char* step) {
        UCallFailure failure;
        failure.call = step;
        failure.path = m_strDBFile;
        // An open that failed took its manager with it, and left its words
        // with the session.
        UDBManage* manage = m_pSession->GetDBManage();
        if (manage != nullptr && manage->FirstErrorWords()[0] != '\0') {
            failure.code = manage->FirstErrorCode();
            failure.error = manage->FirstSystemErrno();
            failure.words = manage->FirstErrorWords();
        } else {
            failure.code = m_pSession->OpenFailureCode();
            failure.error = m_pSession->OpenFailureErrno();
            failure.words = m_pSession->OpenFailureWords();
        }
        if (failure.words.empty() && failure.error == 0)
            failure.words = "the database engine refused it without a reason";
        OpenFailed(failure);
        return false;
    };
    if (UDBManage* manage = m_pSession->GetDBManage())
        manage->ForgetFirstError();
    UCallFailure readOnly;
    if (!OpenConnection(*m_pSession, m_strDBFile, &readOnly)) {
        if (readOnly.Failed()) {
            OpenFailed(readOnly);
            return false;
        }
        return engineRefused("SQLite open");
    }
    if (!CreateSchema())
        return engineRefused("SQLite schema");
    FinishPendingRemovals();
    // A process that ended before it could empty the journal after a
    // deletion leaves that to the next one that opens the archive, when no
    // other connection is in the journal at that moment.
    std::error_code size_error;
    if (std::filesystem::file_size(m_strDBFile + "-wal", size_error) > 0 && !size_error) {
        std::int32_t copied = 0;
        std::int32_t logged = 0;
        EmptyJournal(*m_pSession, 0, m_nBusyTimeoutMs, copied, logged);
    }
    return true;
}

bool UPatientArchives::OpenConnection(UDBSession& session, const std::string& db_file, UCallFailure* why)
{
    // Through the page cipher's file system, as every database of the suite.
    if (!session.OpenDatabase(db_file.c_str())) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, cannot open %s", db_file.c_str()));
        return false;
    }
    // The engine opens a file for reading only when the system refuses to
    // open it for writing: an archive that can take no record is no open
    // archive.
    if (session.IsReadOnly()) {
        const int error = USqliteCodec::TakeLastIoErrno();
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, %s could be opened for reading only%s%s",
                                                        db_file.c_str(), error != 0 ? ": " : "",
                                                        error != 0 ? std::strerror(error) : ""));
        if (why != nullptr) {
            *why = UCallFailure::OfSystem("SQLite open", db_file, error);
            why->words = "it could be opened for reading only";
        }
        session.CloseDatabase();
        return false;
    }
    session.GetDBManage()->SetBusyTimeout(s_nBusyTimeoutMs);
    // Write-ahead logging lets readers go on while one connection writes, and
    // a killed writer leaves nothing that the next open must repair; with
    // NORMAL syncing a process crash loses no commit.
    if (!SwitchToWriteAheadLog(session, db_file) || !session.ExecDML("PRAGMA synchronous=NORMAL;")) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, %s refuses write-ahead logging",
                                                        db_file.c_str()));
        return false;
    }
    // What a deletion removes is overwritten with zeros in its pages, free
    // ones included: a deleted exam leaves no identifier in the file.
    std::int32_t secure = 0;
    if (!RunOn(&session, "PRAGMA secure_delete=ON;", {}, [&](UDBRecordSet* row) { secure = row->ReadInt(0, 0); }) ||
        secure != 1) {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, %s refuses secure deletion",
                                                        db_file.c_str()));
        return false;
    }
    // Temporary tables and the copy a rewrite builds stay in memory: no
    // patient data reaches a plain temporary file.
    return session.ExecDML("PRAGMA temp_store=MEMORY;");
}

bool UPatientArchives::SwitchToWriteAheadLog(UDBSession& session, const std::string& db_file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(s_nBusyTimeoutMs);
    const FolderSwitchLock folder_lock(std::filesystem::path(db_file).parent_path().string(), deadline);
    for (;;) {
        std::string mode;
        std::int32_t code = 0;
        const auto read_mode = [&](UDBRecordSet* row) { mode = row->ReadString(0, ""); };
        if (RunOn(&session, "PRAGMA journal_mode=WAL;", {}, read_mode, &code))
            return mode == "wal";
        // A file in the rollback journal is switched under its write lock,
        // which the engine takes without waiting for it: it holds its read
        // lock then, and a writer waiting for that read to end would wait
        // for ever. So another connection's write (or its switch) makes the
        // switch fail at once. The write lock is waited for as every write
        // waits for it, and the switch tried again, within the wait for
        // locks.
        const std::int32_t primary = code & 0xFF;
        if ((primary != kCodeBusy && primary != kCodeLocked) || std::chrono::steady_clock::now() >= deadline)
            return false;
        if (!session.StartImmediateTransaction())
            return false;
        session.RollBack();
    }
}

bool UPatientArchives::MakeDatabaseOwnerOnly(bool create)
{
    // SQLite gives the journal files it makes the mode of the database
    // file: a file made owner-only here keeps all of them so.
    if (create && !UOwnerOnlyFiles::MakeFile(m_strDBFile))
        return false;
    // A database that an earlier build left readable to others is closed
    // to them too, with the journal files it has at the moment.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = m_strDBFile + suffix;
        // One that another connection removes meanwhile needs nothing; one
        // that another connection makes between the two looks (it gives it
        // the database file's mode) is looked at again.
        bool done = false;
        for (int look = 0; look < 3 && !done; ++look)
            done = UOwnerOnlyFiles::RestrictFile(companion) || ::access(companion.c_str(), F_OK) != 0;
        if (!done)
            return false;
    }
    return UOwnerOnlyFiles::RestrictFile(m_strDBFile);
}

bool UPatientArchives::CreateSchema()
{
    auto version = [this]() {
        std::int32_t value = -1;
        Run("PRAGMA user_version;", {}, [&](UDBRecordSet* row) { value = row->ReadInt(0, -1); });
        return value;
    };
    if (version() >= Tables::kSchemaVersion)
        return true;
    auto run_all = [this](const char* const* statements, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            if (!m_pSession->ExecDML(statements[i]))
                return false;
        return true;
    };
    // Two archives opening a new file at once: the second finds the schema
    // made when it gets the write lock. An older file gains the tables of
    // the later versions in place, its rows kept.
    return InWriteTransaction([&]() {
        const std::int32_t found = version();
        if (found >= Tables::kSchemaVersion)
            return true;
        std::int32_t count = 0;
        if (found < 1) {
            // The tables of the first version in today's layout.
            const UTableDef* tables[] = {Tables::Patients().TableDef(), Tables::Studies().TableDef(),
                                         Tables::Series().TableDef(), Tables::ExamFiles().TableDef(),
                                         Tables::StudyExtraTable(), Tables::SeriesExtraTable()};
            for (const UTableDef* table : tables)
                if (!m_pSession->CreateTable(table, false, nullptr, false, false))
                    return false;
            const char* const* statements = Tables::UniqueIndexStatements(count);
            if (!run_all(statements, count))
                return false;
        } else {
            if (found < 2 && !m_pSession->ExecDML(Tables::s_szAddResultName))
                return false;
            for (std::int32_t added = std::max(found + 1, 3); added <= Tables::kSchemaVersion; ++added)
                for (const std::string& statement : Tables::AddedColumnStatements(added))
                    if (!m_pSession->ExecDML(statement.c_str()))
                        return false;
        }
        if (found < 2) {
            if (!m_pSession->CreateTable(Tables::PatientLevelFiles().TableDef(), false, nullptr, false, false))
                return false;
            const char* const* statements = Tables::Version2IndexStatements(count);
            if (!run_all(statements, count))
                return false;
        }
        if (found < 4 && !m_pSession->CreateTable(Tables::PendingRemovalTable(), false, nullptr, false, false))
            return false;
        if (found == 4 && !m_pSession->ExecDML(Tables::s_szAddRemovalFileName))
            return false;
        return m_pSession->SetDBCustomVersion(Tables::kSchemaVersion, "main");
    });
}

// ---- Statements -------------------------------------------------------------------

bool UPatientArchives::Run(const char* sql, const std::vector<UDBValuePair>& params,
                           const std::function<void(UDBRecordSet*)>& row)
{
    return RunOn(m_pSession.get(), sql, params, row);
}

bool UPatientArchives::RunOn(UDBSession* session, const char* sql, const std::vector<UDBValuePair>& params,
                             const std::function<void(UDBRecordSet*)>& row, std::int32_t* error)
{
    if (session == nullptr || sql == nullptr || sql[0] == '\0')
        return false;
    UDBManage* manage = session->GetDBManage();
    session->ErrorCode(); // start from a clear code
    UDBStatement* statement = manage->CompileStatement(sql, -1, false);
    if (statement == nullptr)
        return false;
    bool ok = params.empty() ||
              session->PrepareStmt(statement, params.data(), static_cast<std::int32_t>(params.size()));
    if (ok) {
        UDBRecordSet* rows = statement->Execute();
        while (rows != nullptr && !rows->AtEnd()) {
            if (row)
                row(rows);
            if (rows->StepRow() != kCodeRow)
                break;
        }
    }
    // No statement may stay open: it would hold a read snapshot that keeps
    // this connection from writing after another one has.
    manage->Finalize();
    const std::int32_t code = session->ErrorCode();
    if (error != nullptr)
        *error = code;
    return code == 0 && ok;
}

bool UPatientArchives::RunKept(const void* purpose, const std::function<std::string()>& make_sql,
                               const UDBValuePair* params, std::int32_t count,
                               const std::function<void(UDBRecordSet*)>& row)
{
    if (m_pSession == nullptr)
        return false;
    UDBManage* manage = m_pSession->GetDBManage();
    m_pSession->ErrorCode(); // start from a clear code
    auto kept = m_mapKeptIds.find(purpose);
    if (kept == m_mapKeptIds.end())
        kept = m_mapKeptIds.emplace(purpose, manage->GetStatementUniqueID()).first;
    // The pool hands the kept statement back reset; one that a failure
    // finalized is compiled anew.
    UDBStatement* statement = manage->GetStatementFromPool(kept->second);
    if (statement == nullptr) {
        const std::string sql = make_sql();
        statement = manage->CompileStatement(sql.c_str(), kept->second, false);
        if (statement == nullptr)
            return false;
    }
    bool ok = count == 0 || m_pSession->PrepareStmt(statement, params, count);
    if (ok && statement->IsPrepared()) {
        UDBRecordSet* rows = statement->Execute();
        while (rows != nullptr && !rows->AtEnd()) {
            row(rows);
            if (rows->StepRow() != kCodeRow)
                break;
        }
    }
    // Reset, the statement holds no read snapshot (see Run).
    if (statement->IsPrepared())
        statement->Reset();
    return m_pSession->ErrorCode() == 0 && ok;
}

bool UPatientArchives::InWriteTransaction(const std::function<bool()>& steps, std::string* why)
{
    UCallFailure failure;
    const bool written = InWriteTransaction(steps, &failure);
    if (why != nullptr)
        *why = failure.words;
    return written;
}

bool UPatientArchives::InWriteTransaction(const std::function<bool()>& steps, UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    // Inside a shared read transaction the write would join it: it would
    // not be committed before the scope ends, and would fail on a snapshot
    // that another connection's commit made old.
    EndHeldRead();
    if (m_pSession == nullptr)
        return false;
    // The session reads (and logs) the message of a failed start or commit
    // itself, and the rollback after a failure may add one of its own: the
    // words of the first error are the reason.
    UDBManage* manage = m_pSession->GetDBManage();
    if (manage != nullptr)
        manage->ForgetFirstError();
    const auto failed = [&]() {
        if (why != nullptr && manage != nullptr && manage->FirstErrorWords()[0] != '\0') {
            why->call = "SQLite write";
            why->path = m_strDBFile;
            why->code = manage->FirstErrorCode();
            why->error = manage->FirstSystemErrno();
            why->words = manage->FirstErrorWords();
        }
        return false;
    };
    if (!m_pSession->StartImmediateTransaction())
        return failed();
    if (!steps()) {
        m_pSession->RollBack();
        return failed();
    }
    return m_pSession->CommitTransaction() || failed();
}

void UPatientArchives::BeginReadScope()
{
    m_Lock.lock();
    if (++m_nReadScopes > 1 || m_pSession == nullptr || m_pSession->IsDBInTransaction())
        return;
    // Deferred: the snapshot is taken by the first read, and kept (with its
    // read lock) until the commit; a failed start leaves the reads to run
    // each on their own.
    m_bHeldRead = m_pSession->StartTransaction();
}

void UPatientArchives::EndReadScope()
{
    if (--m_nReadScopes == 0)
        EndHeldRead();
    m_Lock.unlock();
}

void UPatientArchives::EndHeldRead()
{
    if (!m_bHeldRead)
        return;
    m_bHeldRead = false;
    // Nothing was written in it: the commit only ends the snapshot.
    if (m_pSession != nullptr && m_pSession->IsDBInTransaction())
        m_pSession->CommitTransaction();
}

std::int32_t UPatientArchives::QueryIndex(const char* table, const char* field, UArchiveCondition& condition,
                                          const void* purpose)
{
    std::int32_t index = 0;
    const auto first = [&](UDBRecordSet* row) {
        if (index == 0)
            index = row->ReadInt(0, 0);
    };
    const auto sql = [&]() {
        return std::string(USTableSelectSQLMaker(table).MakeSelectFieldSQL(field, condition.Expression()));
    };
    const std::vector<UDBValuePair>& params = condition.Params();
    const bool ran = purpose != nullptr
                         ? RunKept(purpose, sql, params.data(), static_cast<std::int32_t>(params.size()), first)
                         : Run(sql().c_str(), params, first);
    if (!ran)
        return 0;
    return index > 0 ? index : 0;
}

template <class Rec, class Map>
bool UPatientArchives::Insert(const Map& map, Rec& rec)
{
    UDMLSQLMaker maker(map.Table());
    if (!Run(maker.MakeInsertSQL(map.ValueFieldDefs(), map.ValueFieldNum()), map.Values(rec)))
        return false;
    const std::int64_t row_id = m_pSession->LastInsertRowId();
    if (row_id <= 0 || row_id > INT32_MAX)
        return false;
    map.SetKey(rec, static_cast<std::int32_t>(row_id));
    return true;
}

template <class Rec, class Map>
bool UPatientArchives::Update(const Map& map, const Rec& rec)
{
    std::vector<UDBValuePair> values = map.Values(rec);
    UArchiveCondition condition;
    // The key's parameter comes after the assignments' ones.
    for (const UDBValuePair& value : values)
        condition.Params().push_back(value);
    condition.Equal(map.KeyName(), map.Key(rec));
    UDMLSQLMaker maker(map.Table());
    const char* sql = maker.MakeUpdateSQL(values.data(), static_cast<std::int32_t>(values.size()),
                                          condition.Expression());
    UDBManage* manage = m_pSession->GetDBManage();
    const std::int32_t before = manage->GetDBTotalChangedRow();
    return Run(sql, condition.Params()) && manage->GetDBTotalChangedRow() - before == 1;
}

template <class Rec, class Map>
bool UPatientArchives::ReadOne(const Map& map, std::int32_t key, Rec& rec)
{
    const UDBValuePair params[] = {UDBValuePair(map.KeyName(), key)};
    const auto sql = [&]() {
        UArchiveCondition condition;
        condition.Equal(map.KeyName(), key);
        return std::string(
            USTableSelectSQLMaker(map.Table()).MakeSelectFieldSQL(map.ColumnList(), condition.Expression()));
    };
    bool found = false;
    // The map stands for its read by key.
    const bool ok = RunKept(&map, sql, params, 1, [&](UDBRecordSet* row) {
        map.Read(row, rec);
        found = true;
    });
    return ok && found;
}

// ---- Look-ups -----------------------------------------------------------------------

std::int32_t UPatientArchives::FindIndex(const UArchiveKey& key, std::int32_t owner, const std::string& id)
{
    UArchiveCondition condition;
    if (key.szOwnerColumn != nullptr)
        condition.Equal(key.szOwnerColumn, owner);
    condition.Equal(key.szIdColumn, id);
    // One text per identity: its terms are always the same.
    return QueryIndex(key.szTable, key.szIndexColumn, condition, &key);
}

std::int32_t UPatientArchives::GetPatientIndexByID(const char* patient_id)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (patient_id == nullptr || m_pSession == nullptr)
        return 0;
    return FindIndex(PatientByID(), 0, patient_id);
}

std::int32_t UPatientArchives::GetStudyIndexByID(std::int32_t patient_index, const char* study_uid)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (study_uid == nullptr || patient_index <= 0 || m_pSession == nullptr)
        return 0;
    return FindIndex(StudyByUID(), patient_index, study_uid);
}

std::int32_t UPatientArchives::GetSeriesIndexByID(std::int32_t study_index, const char* series_uid)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (series_uid == nullptr || study_index <= 0 || m_pSession == nullptr)
        return 0;
    return FindIndex(SeriesByUID(), study_index, series_uid);
}

// ---- Records --------------------------------------------------------------------------

template <class Rec, class Map>
bool UPatientArchives::ReadStored(const Map& map, std::int32_t key, Rec& rec)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (key <= 0 || m_pSession == nullptr)
        return false;
    Rec read;
    if (!ReadOne(map, key, read))
        return false;
    rec = read;
    return true;
}

bool UPatientArchives::GetPatientBasicInfo(std::int32_t patient_index, UPatientBasicInfo& info)
{
    return ReadStored(Tables::Patients(), patient_index, info);
}

bool UPatientArchives::GetPatientStudyInfo(std::int32_t study_index, UPatientExamInfo& info)
{
    if (!ReadStored(Tables::Studies(), study_index, info))
        return false;
    info.ConvertIntToTime();
    return true;
}

bool UPatientArchives::GetPatientSeriesInfo(std::int32_t series_index, UPatientSeriesInfo& info)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    UPatientSeriesInfo read;
    if (!ReadStored(Tables::Series(), series_index, read))
        return false;
    // The import labels the files only: the exam's label set is its own
    // joined with its files'.
    UPatientAttributeDef::Labels labels = read.m_nLabels;
    if (!Run("SELECT TAG_Labels FROM ExamFilesTable WHERE TAG_SeriesIndex = ?1;",
             {UDBValuePair("series", series_index)},
             [&](UDBRecordSet* row) { labels |= row->ReadInt64(0); }))
        return false;
    read.m_nLabels = labels;
    read.ConvertIntToTime();
    info = read;
    return true;
}

bool UPatientArchives::SaveBasicInfo(UPatientBasicInfo& info)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    if (info.m_strPatientID.empty()) {
        ReportFailure("a patient without patient ID is not stored", m_pStrategy);
        return false;
    }
    UPatientBasicInfo work = info;
    const bool saved = InWriteTransaction([&]() {
        const std::int32_t holder = FindIndex(PatientByID(), 0, work.m_strPatientID);
        if (work.m_nPatientIndex <= 0) {
            work.m_nPatientIndex = 0;
            return holder == 0 && Insert(Tables::Patients(), work);
        }
        return (holder == 0 || holder == work.m_nPatientIndex) && Update(Tables::Patients(), work);
    });
    if (!saved) {
        ReportFailure("the patient was not stored", m_pStrategy);
        return false;
    }
    info.m_nPatientIndex = work.m_nPatientIndex;
    return true;
}

bool UPatientArchives::SavePatientInfo(UPatientInfo& info, UPatientInfoEx* info_ex, UInfoHandlerStrategy* strategy,
                                       std::string* why)
{
    UCallFailure failure;
    const bool saved = SavePatientInfo(info, info_ex, strategy, &failure);
    if (why != nullptr)
        *why = m_pSession != nullptr ? failure.words : std::string();
    return saved;
}

bool UPatientArchives::SavePatientInfo(UPatientInfo& info, UPatientInfoEx* info_ex, UInfoHandlerStrategy* strategy,
                                       UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr) {
        if (why != nullptr)
            *why = NotOpen();
        return false;
    }
    if (info.m_BasicInfo.m_strPatientID.empty() || info.m_StudyInfo.m_strStudyUID.empty() ||
        info.m_SeriesInfo.m_strSeriesUID.empty()) {
        ReportFailure("a patient, study or series without its identifier is not stored", strategy);
        return false;
    }
    UPatientInfo work = info;
    UPatientBasicInfo& patient = work.m_BasicInfo;
    UPatientExamInfo& study = work.m_StudyInfo;
    UPatientSeriesInfo& series = work.m_SeriesInfo;
    // Every look-up runs inside the write transaction: a patient that another
    // connection added a moment ago is found, never added twice.
    const bool saved = InWriteTransaction([&]() {
        const std::int32_t patient_index = FindIndex(PatientByID(), 0, patient.m_strPatientID);
        if (patient_index > 0) {
            // A stored patient is never rewritten: the record takes it over.
            if (!ReadOne(Tables::Patients(), patient_index, patient))
                return false;
        } else {
            patient.m_nPatientIndex = 0;
            if (!Insert(Tables::Patients(), patient))
                return false;
        }

        study.m_nPatientIndex = patient.m_nPatientIndex;
        study.m_nStudyIndex = FindIndex(StudyByUID(), study.m_nPatientIndex, study.m_strStudyUID);
        const bool study_added = study.m_nStudyIndex == 0;
        if (study_added && !Insert(Tables::Studies(), study))
            return false;

        series.m_nPatientIndex = patient.m_nPatientIndex;
        series.m_nStudyIndex = study.m_nStudyIndex;
        series.m_nSeriesIndex = FindIndex(SeriesByUID(), series.m_nStudyIndex, series.m_strSeriesUID);
        const bool series_added = series.m_nSeriesIndex == 0;
        if (series_added && !Insert(Tables::Series(), series))
            return false;
        return SaveExtraValues(info_ex, study_added, series_added, work);
    }, why);
    if (!saved) {
        ReportFailure("the patient, study and series were not stored", strategy);
        return false;
    }
    info.m_BasicInfo = patient;
    info.m_StudyInfo.m_nPatientIndex = study.m_nPatientIndex;
    info.m_StudyInfo.m_nStudyIndex = study.m_nStudyIndex;
    info.m_SeriesInfo.m_nPatientIndex = series.m_nPatientIndex;
    info.m_SeriesInfo.m_nStudyIndex = series.m_nStudyIndex;
    info.m_SeriesInfo.m_nSeriesIndex = series.m_nSeriesIndex;
    return true;
}

bool UPatientArchives::SaveExtraValues(UPatientInfoEx* info_ex, bool study_added, bool series_added,
                                       const UPatientInfo& info)
{
    if (info_ex == nullptr)
        return true;
    struct Extra {
        bool bAdded;
        const USimplePersistTree& tree;
        const UTableDef* pTable;
        std::int32_t nOwner;
    } extras[] = {
        {study_added, info_ex->m_StudyExtra, Tables::StudyExtraTable(), info.m_StudyInfo.m_nStudyIndex},
        {series_added, info_ex->m_SeriesExtra, Tables::SeriesExtraTable(), info.m_SeriesInfo.m_nSeriesIndex},
    };
    for (const Extra& extra : extras) {
        if (!extra.bAdded || extra.tree.GetNodeCount() == 0)
            continue;
        // A copy, so that the caller's tree keeps its own table and ids.
        USimplePersistTree stored(extra.tree);
        stored.SetTableDef(extra.pTable);
        stored.SetTreeUID(extra.nOwner);
        if (!m_pSession->Save(static_cast<UPersistObjectInterface*>(&stored)))
            return false;
    }
    return true;
}

// ---- Exam files ---------------------------------------------------------------------------

bool UPatientArchives::GetExamFileInfoList(const UExamFileFilter& filter, std::vector<UExamFilesInfo>& files,
                                           UDBPropertyExp* order)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    const auto& map = Tables::ExamFiles();
    UArchiveCondition condition;
    unsigned terms = 0;
    if (filter.GetPatientIndex() > 0) {
        condition.Equal(Tables::s_szPatientIndex, filter.GetPatientIndex());
        terms |= 1;
    }
    if (filter.GetStudyIndex() > 0) {
        condition.Equal(Tables::s_szStudyIndex, filter.GetStudyIndex());
        terms |= 2;
    }
    if (filter.GetSeriesIndex() > 0) {
        condition.Equal(Tables::s_szSeriesIndex, filter.GetSeriesIndex());
        terms |= 4;
    }
    if (filter.HasFileName()) {
        condition.Equal(Tables::s_szFileName, filter.GetFileName());
        terms |= 8;
    }
    UDBPropertyExp by_index;
    by_index.SetAscOrder(Tables::s_szExamFileIndex);
    const auto sql = [&]() {
        USTableSelectSQLMaker maker(map.Table());
        return std::string(maker.MakeSelectFieldSQL(map.ColumnList(), condition.Expression(),
                                                    order != nullptr ? order : &by_index));
    };
    std::vector<UExamFilesInfo> found;
    const auto read = [&](UDBRecordSet* row) {
        UExamFilesInfo file;
        map.Read(row, file);
        file.ConvertIntToTime();
        found.push_back(std::move(file));
    };
    const std::vector<UDBValuePair>& params = condition.Params();
    // A caller's own order makes a text of its own, compiled each time.
    const bool ok = order == nullptr ? RunKept(&s_ExamFileListRead[terms], sql, params.data(),
                                               static_cast<std::int32_t>(params.size()), read)
                                     : Run(sql().c_str(), params, read);
    if (!ok)
        return false;
    const UPatientAttributeDef::Labels mask = filter.GetLabelMask();
    std::erase_if(found, [mask](const UExamFilesInfo& file) {
        return !UPatientAttributeDef::matchesMask(file.m_nLabels, mask);
    });
    files = std::move(found);
    return true;
}

bool UPatientArchives::SaveExamFile(UExamFilesInfo& info, std::string* why)
{
    UCallFailure failure;
    const bool saved = SaveExamFile(info, &failure);
    // A refusal of the archive's own comes with no words of the engine.
    if (why != nullptr)
        *why = failure.code != 0 || failure.error != 0 ? failure.words : std::string();
    return saved;
}

bool UPatientArchives::SaveExamFile(UExamFilesInfo& info, UCallFailure* why)
{
    if (why != nullptr)
        *why = UCallFailure();
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr) {
        if (why != nullptr)
            *why = NotOpen();
        return false;
    }
    UExamFilesInfo work = info;
    const bool saved = InWriteTransaction([&]() {
        Owners owners;
        if (!FindSeriesOwners(work.m_nSeriesIndex, owners))
            return false;
        work.m_nPatientIndex = owners.nPatientIndex;
        work.m_nStudyIndex = owners.nStudyIndex;
        const std::int32_t holder = FindIndex(ExamFileByName(), work.m_nSeriesIndex, work.m_strFileName);
        if (work.m_nExamFileIndex <= 0) {
            work.m_nExamFileIndex = 0;
            return holder == 0 && Insert(Tables::ExamFiles(), work);
        }
        return (holder == 0 || holder == work.m_nExamFileIndex) && Update(Tables::ExamFiles(), work);
    }, why);
    if (!saved) {
        ReportFailure("the exam file record was not stored", m_pStrategy);
        if (why != nullptr && !why->Failed()) {
            why->call = "store the exam file record";
            why->path = m_strDBFile;
            why->words = "its series is not in the archive, or holds a file of that name";
        }
        return false;
    }
    info = work;
    return true;
}

bool UPatientArchives::SyncCommitted(UCallFailure* why)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (why != nullptr)
        *why = UCallFailure();
    if (m_pSession == nullptr) {
        if (why != nullptr)
            *why = NotOpen();
        return false;
    }
    // With NORMAL syncing a commit is a write to the log, and the log is
    // synced only before a checkpoint copies it: what a checkpoint took is
    // synced in the database file already, and the rest is in the log. The
    // log lives while a connection is open (this one is), so syncing it
    // syncs every commit so far; the folder once, as the log may be new.
    UCallFailure failure;
    const auto sync = [&failure](const std::string& path, int flags) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
        if (fd < 0) {
            failure = UCallFailure::OfSystem("open", path, errno);
            return false;
        }
        if (::fdatasync(fd) != 0) {
            failure = UCallFailure::OfSystem("fdatasync", path, errno);
            ::close(fd);
            return false;
        }
        if (::close(fd) != 0) {
            failure = UCallFailure::OfSystem("close", path, errno);
            return false;
        }
        return true;
    };
    const std::string log = m_strDBFile + "-wal";
    bool synced = sync(log, O_RDONLY);
    if (synced && !m_bFolderSynced)
        synced = m_bFolderSynced = sync(m_strDBFolder, O_RDONLY | O_DIRECTORY);
    if (!synced)
        USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, cannot sync the commits of %s: %s",
                                                        m_strDBFile.c_str(), failure.Text().c_str()));
    if (why != nullptr)
        *why = failure;
    return synced;
}

std::int64_t UPatientArchives::DataVersion()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    std::int64_t version = -1;
    if (m_pSession == nullptr ||
        !Run("PRAGMA data_version;", {}, [&](UDBRecordSet* row) { version = row->ReadInt64(0, -1); }))
        return -1;
    return version;
}

bool UPatientArchives::GetExamFullPath(std::int32_t series_index, char* buffer, std::int32_t buffer_size)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (buffer == nullptr || buffer_size <= 0)
        return false;
    buffer[0] = '\0';
    Owners owners;
    if (m_pSession == nullptr || !FindSeriesOwners(series_index, owners))
        return false;
    const std::string path = ExamFolder(owners.nPatientIndex, series_index);
    if (path.size() + 1 > static_cast<std::size_t>(buffer_size))
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

bool UPatientArchives::FindSeriesOwners(std::int32_t series_index, Owners& owners)
{
    if (series_index <= 0)
        return false;
    UArchiveCondition condition;
    condition.Equal(Tables::s_szSeriesIndex, series_index);
    const auto sql = [&]() {
        const std::string fields = std::string(Tables::s_szPatientIndex) + "," + Tables::s_szStudyIndex;
        return std::string(
            USTableSelectSQLMaker(Tables::Series().Table()).MakeSelectFieldSQL(fields.c_str(), condition.Expression()));
    };
    bool found = false;
    // Asked before every exam file record is stored.
    const bool ok = RunKept(&s_SeriesOwnersRead, sql, condition.Params().data(), 1, [&](UDBRecordSet* row) {
        owners.nPatientIndex = row->ReadInt(0, 0);
        owners.nStudyIndex = row->ReadInt(1, 0);
        found = true;
    });
    return ok && found;
}

// ---- Lists and deletion -----------------------------------------------------------------------

bool UPatientArchives::GetPatientSeriesList(std::int32_t patient_index, std::vector<std::int32_t>& series)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || patient_index <= 0)
        return false;
    UArchiveCondition condition;
    condition.Equal(Tables::s_szPatientIndex, patient_index);
    UDBPropertyExp by_index;
    by_index.SetAscOrder(Tables::s_szSeriesIndex);
    USTableSelectSQLMaker maker(Tables::Series().Table());
    std::vector<std::int32_t> found;
    if (!Run(maker.MakeSelectFieldSQL(Tables::s_szSeriesIndex, condition.Expression(), &by_index),
             condition.Params(), [&](UDBRecordSet* row) { found.push_back(row->ReadInt(0, 0)); }))
        return false;
    series = std::move(found);
    return true;
}

bool UPatientArchives::DeleteExam(std::int32_t series_index, bool delete_files)
{
    return DeleteExamList({series_index}, delete_files, nullptr);
}

bool UPatientArchives::DeleteExamList(const std::vector<std::int32_t>& series, bool delete_files,
                                      UFileUtilProgressNotify* progress)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || series.empty())
        return false;
    // The user waits for the deletion, not for the rewrite after an earlier
    // one: that gives way until this one is done.
    const UArchiveRewriteThread::Scope hold(m_pRewriteThread.get());
    std::vector<PendingRemoval> removals;
    // The folders to remove are recorded with the deletion of their rows: a
    // process that dies after the commit leaves them to the next open, not
    // on disk for good.
    const bool deleted = InWriteTransaction([&]() {
        std::set<std::int32_t> done;
        for (std::int32_t index : series)
            if (done.insert(index).second && !DeleteSeriesRows(index, removals))
                return false;
        if (delete_files)
            for (PendingRemoval& removal : removals)
                if (!RecordRemoval(removal))
                    return false;
        return RecordRewrite();
    });
    if (!deleted) {
        ReportFailure("the exams were not deleted", m_pStrategy);
        return false;
    }
    if (delete_files)
        FinishRemovals(removals, progress);
    StartRewrite();
    return true;
}

bool UPatientArchives::RecordRemoval(PendingRemoval& removal)
{
    const UTableDef* table = Tables::PendingRemovalTable();
    UDMLSQLMaker maker(table->szTableFullName);
    const std::vector<UDBValuePair> values = {UDBValuePair(Tables::s_szPatientIndex, removal.nPatientIndex),
                                              UDBValuePair(Tables::s_szSeriesIndex, removal.nSeriesIndex),
                                              UDBValuePair(Tables::s_szFileName, removal.strFileName.c_str())};
    if (!Run(maker.MakeInsertSQL(table->pTableFieldDef + 1, table->nFieldNum - 1), values))
        return false;
    const std::int64_t row_id = m_pSession->LastInsertRowId();
    if (row_id <= 0 || row_id > INT32_MAX)
        return false;
    removal.nRow = static_cast<std::int32_t>(row_id);
    return true;
}

bool UPatientArchives::RecordRewrite()
{
    // A row that names no patient: the database file's own rewrite.
    PendingRemoval rewrite;
    return RecordRemoval(rewrite);
}

std::vector<std::string> UPatientArchives::PathsOf(const PendingRemoval& removal) const
{
    if (removal.nSeriesIndex <= 0)
        return {PatientFolder(removal.nPatientIndex)};
    const std::string exam = ExamFolder(removal.nPatientIndex, removal.nSeriesIndex);
    const std::string& name = removal.strFileName;
    if (name.empty())
        return {exam};
    // Only a plain name right inside the exam folder is ever removed.
    if (name == "." || name == ".." || name.find('/') != std::string::npos)
        return {};
    std::vector<std::string> paths = {exam + "/" + name};
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        paths.push_back(exam + "/" + name.substr(0, dot));
    return paths;
}

void UPatientArchives::FinishRemovals(const std::vector<PendingRemoval>& removals,
                                      UFileUtilProgressNotify* progress)
{
    // The rows are gone for good: everything goes too, whatever the
    // progress object answers.
    // Its deletes are writes of their own.
    EndHeldRead();
    // A deletion that the power takes back must find its files: they go
    // once the rows' removal is synced, or at a later open.
    if (!removals.empty() && !SyncCommitted())
        return;
    const std::int64_t total = static_cast<std::int64_t>(removals.size());
    std::int64_t removed = 0;
    for (const PendingRemoval& removal : removals) {
        bool gone = true;
        for (const std::string& path : PathsOf(removal)) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
            if (ec) {
                gone = false;
                USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, a deletion cannot remove %s",
                                                                path.c_str()));
            }
        }
        if (gone) {
            UArchiveCondition condition;
            condition.Equal(Tables::s_szRemovalIndex, removal.nRow);
            m_pSession->Delete(Tables::PendingRemovalTable()->szTableFullName, condition.Expression(),
                               condition.Params().data(), static_cast<std::int32_t>(condition.Params().size()));
        }
        if (progress != nullptr)
            progress->NoticeProgess(total, ++removed);
    }
}

bool UPatientArchives::DeleteExamFile(std::int32_t series_index, const std::vector<std::string>& full_paths,
                                      bool delete_files, UFileUtilProgressNotify* progress)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    Owners owners;
    if (m_pSession == nullptr || full_paths.empty() || !FindSeriesOwners(series_index, owners))
        return false;
    const UArchiveRewriteThread::Scope hold(m_pRewriteThread.get());
    // Only a plain name right inside the series' own folder names one of its
    // files: anything else is refused before a row is touched.
    const std::string folder = ExamFolder(owners.nPatientIndex, series_index) + "/";
    std::vector<PendingRemoval> removals;
    for (const std::string& path : full_paths) {
        const std::string name = path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : "";
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
            return false;
        PendingRemoval removal;
        removal.nPatientIndex = owners.nPatientIndex;
        removal.nSeriesIndex = series_index;
        removal.strFileName = name;
        removals.push_back(std::move(removal));
    }
    UDMLSQLMaker maker(Tables::ExamFiles().Table());
    // As for exams: each file is recorded for removal in the transaction
    // that deletes its row, and goes after the commit.
    const bool deleted = InWriteTransaction([&]() {
        for (PendingRemoval& removal : removals) {
            UArchiveCondition condition;
            condition.Equal(Tables::s_szSeriesIndex, series_index);
            condition.Equal(Tables::s_szFileName, removal.strFileName.c_str());
            std::int32_t changed = 0;
            if (!RunChange(maker.MakeDeleteDataSQL(condition.Expression(), nullptr), condition, changed) ||
                changed != 1)
                return false;
            if (delete_files && !RecordRemoval(removal))
                return false;
        }
        return RecordRewrite();
    });
    if (!deleted) {
        ReportFailure("the exam files were not deleted", m_pStrategy);
        return false;
    }
    if (delete_files)
        FinishRemovals(removals, progress);
    StartRewrite();
    return true;
}

void UPatientArchives::FinishPendingRemovals()
{
    const UTableDef* table = Tables::PendingRemovalTable();
    std::string fields = std::string(Tables::s_szRemovalIndex) + "," + Tables::s_szPatientIndex + "," +
                         Tables::s_szSeriesIndex + "," + Tables::s_szFileName;
    UDBPropertyExp by_row;
    by_row.SetAscOrder(Tables::s_szRemovalIndex);
    USTableSelectSQLMaker maker(table->szTableFullName);
    std::vector<PendingRemoval> pending;
    bool rewrite = false;
    Run(maker.MakeSelectFieldSQL(fields.c_str(), nullptr, &by_row), {}, [&](UDBRecordSet* row) {
        PendingRemoval removal;
        removal.nRow = row->ReadInt(0, 0);
        removal.nPatientIndex = row->ReadInt(1, 0);
        removal.nSeriesIndex = row->ReadInt(2, 0);
        removal.strFileName = row->ReadString(3, "");
        // Only folders and files the archive names itself are ever removed.
        if (removal.nPatientIndex > 0 && removal.nSeriesIndex >= 0)
            pending.push_back(std::move(removal));
        else if (removal.nPatientIndex == 0 && removal.nSeriesIndex == 0 && removal.strFileName.empty())
            rewrite = true;
    });
    // A file filed again under the same name since is the archive's again:
    // its record goes, the file stays.
    std::erase_if(pending, [&](const PendingRemoval& removal) {
        if (removal.strFileName.empty() ||
            FindIndex(ExamFileByName(), removal.nSeriesIndex, removal.strFileName) == 0)
            return false;
        UArchiveCondition condition;
        condition.Equal(Tables::s_szRemovalIndex, removal.nRow);
        m_pSession->Delete(table->szTableFullName, condition.Expression(), condition.Params().data(),
                           static_cast<std::int32_t>(condition.Params().size()));
        return true;
    });
    FinishRemovals(pending, nullptr);
    if (rewrite)
        StartRewrite();
}

bool UPatientArchives::DeleteSeriesRows(std::int32_t series_index, std::vector<PendingRemoval>& removals)
{
    Owners owners;
    if (!FindSeriesOwners(series_index, owners))
        return false;
    auto remove = [&](const char* table, const char* column, std::int32_t value) {
        UArchiveCondition condition;
        condition.Equal(column, value);
        return m_pSession->Delete(table, condition.Expression(), condition.Params().data(),
                                  static_cast<std::int32_t>(condition.Params().size()));
    };
    auto remaining = [&](const char* table, const char* key, const char* column, std::int32_t value) {
        UArchiveCondition condition;
        condition.Equal(column, value);
        return QueryIndex(table, key, condition);
    };
    const char* tree_id = USimplePersistTree::s_szTreeID;
    if (!remove(Tables::ExamFiles().Table(), Tables::s_szSeriesIndex, series_index) ||
        !remove(Tables::SeriesExtraTable()->szTableFullName, tree_id, series_index) ||
        !remove(Tables::Series().Table(), Tables::s_szSeriesIndex, series_index))
        return false;
    if (remaining(Tables::Series().Table(), Tables::s_szSeriesIndex, Tables::s_szStudyIndex, owners.nStudyIndex) ==
        0) {
        if (!remove(Tables::StudyExtraTable()->szTableFullName, tree_id, owners.nStudyIndex) ||
            !remove(Tables::Studies().Table(), Tables::s_szStudyIndex, owners.nStudyIndex))
            return false;
    }
    PendingRemoval folder;
    folder.nPatientIndex = owners.nPatientIndex;
    if (remaining(Tables::Studies().Table(), Tables::s_szStudyIndex, Tables::s_szPatientIndex,
                  owners.nPatientIndex) == 0) {
        // The patient's patient-level files (the comparisons of its exams)
        // lie in its folder, which goes with it: no record may name them.
        if (!remove(Tables::PatientLevelFiles().Table(), Tables::s_szPatientIndex, owners.nPatientIndex) ||
            !remove(Tables::Patients().Table(), Tables::s_szPatientIndex, owners.nPatientIndex))
            return false;
    } else {
        folder.nSeriesIndex = series_index;
    }
    removals.push_back(folder);
    return true;
}

bool UPatientArchives::IntegrityCheck()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_pSession != nullptr && m_pSession->IntegrityCheckDatabase();
}

// ---- Folders and reports ------------------------------------------------------------------------

std::string UPatientArchives::PatientFolder(std::int32_t patient_index) const
{
    return m_strDBFolder + "/" + s_szPatientFolderPrefix + std::to_string(patient_index);
}

std::string UPatientArchives::ExamFolder(std::int32_t patient_index, std::int32_t series_index) const
{
    return PatientFolder(patient_index) + "/" + s_szExamFolderPrefix + std::to_string(series_index);
}

void UPatientArchives::ReportFailure(const char* what, UInfoHandlerStrategy* strategy)
{
    USysLog::Instance()->Error(kLogger, UStrLogItem("UPatientArchives, %s (%s)", what, m_strDBFolder.c_str()));
    if (strategy != nullptr)
        strategy->HandleError(what);
}

// ---- Patients and their folders --------------------------------------------------------------------

bool UPatientArchives::GetPatientList(std::vector<std::int32_t>& patients)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    const auto sql = []() {
        UDBPropertyExp by_index;
        by_index.SetAscOrder(Tables::s_szPatientIndex);
        return std::string(USTableSelectSQLMaker(Tables::Patients().Table())
                               .MakeSelectFieldSQL(Tables::s_szPatientIndex, nullptr, &by_index));
    };
    std::vector<std::int32_t> found;
    if (!RunKept(&s_PatientListRead, sql, nullptr, 0,
                 [&](UDBRecordSet* row) { found.push_back(row->ReadInt(0, 0)); }))
        return false;
    patients = std::move(found);
    return true;
}

bool UPatientArchives::PatientExists(std::int32_t patient_index)
{
    if (patient_index <= 0)
        return false;
    UArchiveCondition condition;
    condition.Equal(Tables::s_szPatientIndex, patient_index);
    return QueryIndex(Tables::Patients().Table(), Tables::s_szPatientIndex, condition, &s_PatientExistsRead) ==
           patient_index;
}

bool UPatientArchives::GetPatientFullPath(std::int32_t patient_index, char* buffer, std::int32_t buffer_size)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (buffer == nullptr || buffer_size <= 0)
        return false;
    buffer[0] = '\0';
    if (m_pSession == nullptr || !PatientExists(patient_index))
        return false;
    const std::string path = PatientFolder(patient_index);
    if (path.size() + 1 > static_cast<std::size_t>(buffer_size))
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

bool UPatientArchives::GetExamImgFileList(const UExamFileFilter& filter, std::vector<UExamFilesInfo>& files,
                                          UDBPropertyExp* order)
{
    const std::string& uid = filter.GetInstanceUID();
    if (uid.empty())
        return GetExamFileInfoList(filter, files, order);
    std::vector<UExamFilesInfo> found;
    if (!GetExamFileInfoList(filter, found, order))
        return false;
    const std::string stem = uid + "-";
    std::erase_if(found, [&](const UExamFilesInfo& file) { return file.m_strFileName.rfind(stem, 0) != 0; });
    files = std::move(found);
    return true;
}

// ---- Updates of file records ---------------------------------------------------------------------------

bool UPatientArchives::RunChange(const char* sql, UArchiveCondition& condition, std::int32_t& changed)
{
    UDBManage* manage = m_pSession->GetDBManage();
    const std::int32_t before = manage->GetDBTotalChangedRow();
    if (sql == nullptr || !Run(sql, condition.Params()))
        return false;
    changed = manage->GetDBTotalChangedRow() - before;
    return true;
}

template <class Rec>
bool UPatientArchives::UpdateOwnedFiles(const UArchiveRowMap<Rec>& map, const char* owner_column, std::int32_t owner,
                                        const UDBValuePair* values, std::int32_t count, UQueryExpression* condition)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || values == nullptr || count <= 0 || owner <= 0)
        return false;
    // The table's own spelling of a column name, or null for a name it
    // does not have.
    auto column = [&](const char* name, bool writable) -> const char* {
        if (name == nullptr)
            return nullptr;
        if (!writable && std::strcmp(name, map.KeyName()) == 0)
            return map.KeyName();
        const UTableFieldDef* defs = map.ValueFieldDefs();
        for (std::int32_t i = 0; i < map.ValueFieldNum(); ++i) {
            const char* known = defs[i].m_FieldName;
            if (std::strcmp(name, known) != 0)
                continue;
            const bool owner_index = std::strcmp(known, Tables::s_szPatientIndex) == 0 ||
                                     std::strcmp(known, Tables::s_szStudyIndex) == 0 ||
                                     std::strcmp(known, Tables::s_szSeriesIndex) == 0;
            return writable && owner_index ? nullptr : known;
        }
        return nullptr;
    };
    UArchiveCondition where;
    std::vector<UDBValuePair> assignments;
    for (std::int32_t i = 0; i < count; ++i) {
        const UDBValuePair& value = values[i];
        const char* name = column(value.szFieldName, true);
        const bool bindable = value.tType == DB_STRING || value.tType == DB_INT || value.tType == DB_INT64 ||
                              value.tType == DB_FLOAT;
        if (name == nullptr || !bindable) {
            ReportFailure("a file record update names an unknown column or an unbound value", m_pStrategy);
            return false;
        }
        UDBValuePair pair = value;
        pair.szFieldName = name;
        assignments.push_back(pair);
        where.Params().push_back(pair);
    }
    std::vector<UArchiveEqualTerms::Term> terms;
    if (!UArchiveEqualTerms::Parse(condition, terms)) {
        ReportFailure("a file record update has a condition of another form than column equals value", m_pStrategy);
        return false;
    }
    where.Equal(owner_column, owner);
    for (const UArchiveEqualTerms::Term& term : terms) {
        const char* name = column(term.strColumn.c_str(), false);
        if (name == nullptr) {
            ReportFailure("a file record update's condition names an unknown column", m_pStrategy);
            return false;
        }
        if (const std::int64_t* number = std::get_if<std::int64_t>(&term.value)) {
            if (*number >= INT32_MIN && *number <= INT32_MAX)
                where.Equal(name, static_cast<std::int32_t>(*number));
            else
                where.Equal(name, *number);
        } else {
            where.Equal(name, std::get<std::string>(term.value));
        }
    }
    UDMLSQLMaker maker(map.Table());
    const char* sql =
        maker.MakeUpdateSQL(assignments.data(), static_cast<std::int32_t>(assignments.size()), where.Expression());
    std::int32_t changed = 0;
    return InWriteTransaction([&]() { return RunChange(sql, where, changed); });
}

bool UPatientArchives::UpdateExamFileParam(std::int32_t series_index, const UDBValuePair* values, std::int32_t count,
                                           UQueryExpression* condition)
{
    return UpdateOwnedFiles(Tables::ExamFiles(), Tables::s_szSeriesIndex, series_index, values, count, condition);
}

bool UPatientArchives::UpdatePatientLevelFilesParam(std::int32_t patient_index, const UDBValuePair* values,
                                                    std::int32_t count, UQueryExpression* condition)
{
    return UpdateOwnedFiles(Tables::PatientLevelFiles(), Tables::s_szPatientIndex, patient_index, values, count,
                            condition);
}

// ---- Patient-level files -----------------------------------------------------------------------------------

bool UPatientArchives::GetFollowUpFile(std::int32_t patient_index, std::vector<UPatientLevelFileInfo>& files)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || patient_index <= 0)
        return false;
    const auto& map = Tables::PatientLevelFiles();
    // The values in the order of the condition's terms.
    const UDBValuePair params[] = {UDBValuePair(Tables::s_szPatientIndex, patient_index),
                                   UDBValuePair(Tables::s_szFileKind, UPatientLevelFileInfo::s_nKindFollowUp)};
    const auto sql = [&]() {
        UArchiveCondition condition;
        condition.Equal(Tables::s_szPatientIndex, patient_index);
        condition.Equal(Tables::s_szFileKind, UPatientLevelFileInfo::s_nKindFollowUp);
        return std::string(USTableSelectSQLMaker(map.Table()).MakeSelectFieldSQL(map.ColumnList(),
                                                                                condition.Expression()));
    };
    std::vector<UPatientLevelFileInfo> found;
    if (!RunKept(&s_FollowUpFilesRead, sql, params, 2, [&](UDBRecordSet* row) {
            UPatientLevelFileInfo file;
            map.Read(row, file);
            file.ConvertIntToTime();
            found.push_back(std::move(file));
        }))
        return false;
    // Ordered here, not by the statement: the engine would set up a sorter
    // for every patient, most of whom have no file at all.
    std::sort(found.begin(), found.end(), [](const UPatientLevelFileInfo& a, const UPatientLevelFileInfo& b) {
        return a.m_nFileIndex < b.m_nFileIndex;
    });
    files = std::move(found);
    return true;
}

bool UPatientArchives::SaveFollowUpFile(std::int32_t patient_index, UPatientLevelFileInfo& info)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    if (info.m_strFileName.empty()) {
        ReportFailure("a follow-up file without file name is not stored", m_pStrategy);
        return false;
    }
    UPatientLevelFileInfo work = info;
    work.m_nPatientIndex = patient_index;
    work.m_nFileKind = UPatientLevelFileInfo::s_nKindFollowUp;
    const bool saved = InWriteTransaction([&]() {
        if (!PatientExists(patient_index))
            return false;
        const std::int32_t holder = FindIndex(PatientLevelFileByName(), patient_index, work.m_strFileName);
        if (work.m_nFileIndex <= 0) {
            work.m_nFileIndex = 0;
            return holder == 0 && Insert(Tables::PatientLevelFiles(), work);
        }
        // A stored record of another patient is not taken over.
        UPatientLevelFileInfo stored;
        if (!ReadOne(Tables::PatientLevelFiles(), work.m_nFileIndex, stored) ||
            stored.m_nPatientIndex != patient_index)
            return false;
        return (holder == 0 || holder == work.m_nFileIndex) && Update(Tables::PatientLevelFiles(), work);
    });
    if (!saved) {
        ReportFailure("the follow-up file record was not stored", m_pStrategy);
        return false;
    }
    info = work;
    return true;
}

bool UPatientArchives::DeleteFollowUpFile(std::int32_t patient_index, const char* file_name)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || patient_index <= 0)
        return false;
    UArchiveCondition condition;
    condition.Equal(Tables::s_szPatientIndex, patient_index);
    condition.Equal(Tables::s_szFileKind, UPatientLevelFileInfo::s_nKindFollowUp);
    if (file_name != nullptr)
        condition.Equal(Tables::s_szFileName, file_name);
    UDMLSQLMaker maker(Tables::PatientLevelFiles().Table());
    std::int32_t changed = 0;
    const bool ran = InWriteTransaction(
        [&]() { return RunChange(maker.MakeDeleteDataSQL(condition.Expression(), nullptr), condition, changed); });
    return ran && (file_name == nullptr || changed > 0);
}

// ---- Queries ------------------------------------------------------------------------------------------------

namespace {
// The exam rows of the queries below: series, with their study and patient.
constexpr const char* kExamNodeSelect =
    "SELECT r.TAG_PatientIndex, r.TAG_StudyIndex, r.TAG_SeriesIndex, p.TAG_PatientID, p.TAG_Name, "
    "s.TAG_StudyDateTime, r.TAG_SeriesDateTime FROM SeriesTable r "
    "JOIN StudyTable s ON s.TAG_StudyIndex = r.TAG_StudyIndex "
    "JOIN PatientTable p ON p.TAG_PatientIndex = r.TAG_PatientIndex ";
// The query key travels as parameter ?1.
constexpr const char* kQueryKeyWhere =
    "WHERE p.TAG_PatientID LIKE ?1 ESCAPE '\\' OR p.TAG_OtherPatientID LIKE ?1 ESCAPE '\\' "
    "OR p.TAG_Name LIKE ?1 ESCAPE '\\' OR p.TAG_FirstName LIKE ?1 ESCAPE '\\' "
    "OR p.TAG_LastName LIKE ?1 ESCAPE '\\' OR s.TAG_AccessionNumber LIKE ?1 ESCAPE '\\' "
    "OR s.TAG_StudyDescription LIKE ?1 ESCAPE '\\' OR r.TAG_SeriesDescription LIKE ?1 ESCAPE '\\' ";

// The LIKE pattern that finds the key anywhere, every character standing
// for itself.
std::string ContainsPattern(const std::string& key)
{
    std::string pattern = "%";
    for (char c : key) {
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

// The exam record read by series index: the node's columns, then the
// patient's name parts and gender, the exam type, the study's age, the
// counts of single-frame files (type 16) and of the other files and the
// patient's birthday; of one series or of every one.
constexpr const char* kExamRecordFrom =
    "SELECT r.TAG_PatientIndex, r.TAG_StudyIndex, r.TAG_SeriesIndex, p.TAG_PatientID, p.TAG_Name, "
    "s.TAG_StudyDateTime, r.TAG_SeriesDateTime, p.TAG_FirstName, p.TAG_LastName, p.TAG_MiddleName, "
    "p.TAG_Gender, r.TAG_ExamType, s.TAG_Age, "
    "(SELECT COUNT(*) FROM ExamFilesTable f WHERE f.TAG_SeriesIndex = r.TAG_SeriesIndex AND f.TAG_FileType = 16), "
    "(SELECT COUNT(*) FROM ExamFilesTable f WHERE f.TAG_SeriesIndex = r.TAG_SeriesIndex AND f.TAG_FileType <> 16), "
    "p.TAG_Birthday "
    "FROM SeriesTable r "
    "JOIN StudyTable s ON s.TAG_StudyIndex = r.TAG_StudyIndex "
    "JOIN PatientTable p ON p.TAG_PatientIndex = r.TAG_PatientIndex ";
const std::string kExamRecordSelect = std::string(kExamRecordFrom) + "WHERE r.TAG_SeriesIndex = ?1;";
const std::string kEveryExamRecordSelect = std::string(kExamRecordFrom) + ";";

void ReadExamNodeRow(UDBRecordSet* row, UExamNodeData& node)
{
    node.m_nPatientIndex = row->ReadInt(0, 0);
    node.m_nStudyIndex = row->ReadInt(1, 0);
    node.m_nSeriesIndex = row->ReadInt(2, 0);
    node.m_strPatientID = row->ReadString(3, "");
    node.m_strPatientName = row->ReadString(4, "");
    node.m_nStudyDateTime = row->ReadInt64(5);
    node.m_nSeriesDateTime = row->ReadInt64(6);
}

void ReadExamRecordRow(UDBRecordSet* row, UExamNodeData& node)
{
    ReadExamNodeRow(row, node);
    node.m_strFirstName = row->ReadString(7, "");
    node.m_strLastName = row->ReadString(8, "");
    node.m_strMiddleName = row->ReadString(9, "");
    node.m_nGender = row->ReadInt(10, 0);
    node.m_nExamType = row->ReadInt(11, 0);
    node.m_nAge = row->ReadInt(12, 0);
    node.m_nImageCount = row->ReadInt(13, 0);
    node.m_nClipCount = row->ReadInt(14, 0);
    node.m_nBirthday = row->ReadInt(15, 0);
}
} // namespace

bool UPatientArchives::ReadExamLabels(std::map<std::int32_t, UPatientAttributeDef::Labels>& labels)
{
    std::map<std::int32_t, UPatientAttributeDef::Labels> read;
    const auto add = [&](UDBRecordSet* row) { read[row->ReadInt(0, 0)] |= row->ReadInt64(1); };
    if (!Run("SELECT TAG_SeriesIndex, TAG_Labels FROM SeriesTable;", {}, add) ||
        !Run("SELECT DISTINCT TAG_SeriesIndex, TAG_Labels FROM ExamFilesTable;", {}, add))
        return false;
    labels = std::move(read);
    return true;
}

bool UPatientArchives::QueryExamNodes(const UPatientExamComboFilter& filter, const char* order,
                                      std::int32_t max_count, std::vector<UExamNodeData>& found)
{
    // Constant texts (the order names only columns of code: the property
    // refuses quotes and comment markers); the key and the count travel as
    // parameters ?1 and ?2.
    const std::string sql = std::string(kExamNodeSelect) + kQueryKeyWhere + order + " LIMIT ?2;";
    const std::vector<UDBValuePair> params = {UDBValuePair("key", ContainsPattern(filter.GetAllQueryKey()).c_str()),
                                              UDBValuePair("limit", max_count < 0 ? -1 : max_count)};
    if (!Run(sql.c_str(), params, [&](UDBRecordSet* row) {
            UExamNodeData node;
            ReadExamNodeRow(row, node);
            found.push_back(std::move(node));
        }))
        return false;
    const UPatientAttributeDef::Labels mask = filter.GetLabelMask();
    if (!UPatientAttributeDef::isOpenMask(mask)) {
        std::map<std::int32_t, UPatientAttributeDef::Labels> labels;
        if (!ReadExamLabels(labels))
            return false;
        std::erase_if(found, [&](const UExamNodeData& node) {
            return !UPatientAttributeDef::matchesMask(labels[node.m_nSeriesIndex], mask);
        });
    }
    return true;
}

bool UPatientArchives::QueryPatInfoItems(const UPatientExamComboFilter& filter, UExamNodeCollector* collector,
                                         std::int32_t max_count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || collector == nullptr)
        return false;
    std::vector<UExamNodeData> found;
    if (!QueryExamNodes(filter,
                        collector->WantsDescendingOrder() ? " ORDER BY r.TAG_SeriesIndex DESC"
                                                          : " ORDER BY r.TAG_SeriesIndex ASC",
                        max_count, found))
        return false;
    // The collector hears of the exams after the statement is closed, so that
    // it may call the archive again.
    for (const UExamNodeData& node : found)
        collector->AddExamNode(node);
    return true;
}

bool UPatientArchives::QueryPatInfoItems(const UPatientExamComboFilter& filter, UPatientInfoOutputInterface* output,
                                         std::int32_t max_count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr || output == nullptr || output->GetRowBuffer() == nullptr)
        return false;
    const char* order = output->GetProperty().ToString();
    std::vector<UExamNodeData> found;
    if (!QueryExamNodes(filter, *order != '\0' ? order : " ORDER BY r.TAG_SeriesIndex ASC", max_count, found))
        return false;
    // As above, the rows reach the output after the statement is closed.
    output->BeginoutPut();
    for (UExamNodeData& node : found) {
        UExamNodeData* buffer = output->GetRowBuffer();
        if (buffer == nullptr)
            break;
        *buffer = std::move(node);
        output->OutputOneRow();
    }
    output->EndOutPut();
    return true;
}

template <typename Item, typename ReadRow, typename IndexOf>
bool UPatientArchives::QueryInSeriesOrder(const char* select, const UPatientExamComboFilter* filter,
                                          UDBPropertyExp* order, ReadRow read_row, IndexOf index_of,
                                          std::vector<Item>& found)
{
    std::string sql = select;
    std::vector<UDBValuePair> params;
    if (filter != nullptr && !filter->GetAllQueryKey().empty()) {
        sql += kQueryKeyWhere;
        params.emplace_back("key", ContainsPattern(filter->GetAllQueryKey()).c_str());
    }
    // The order names only columns of code (the property refuses quotes and
    // comment markers).
    UDBPropertyExp by_index;
    by_index.SetAscOrder(s_szSeriesIndex);
    sql += (order != nullptr ? order : &by_index)->ToString();
    sql += ';';
    std::vector<Item> read;
    if (!Run(sql.c_str(), params, [&](UDBRecordSet* row) { read.push_back(read_row(row)); }))
        return false;
    const UPatientAttributeDef::Labels mask =
        filter != nullptr ? filter->GetLabelMask() : UPatientAttributeDef::AllLabels;
    if (!UPatientAttributeDef::isOpenMask(mask)) {
        std::map<std::int32_t, UPatientAttributeDef::Labels> labels;
        if (!ReadExamLabels(labels))
            return false;
        std::erase_if(read, [&](const Item& item) {
            return !UPatientAttributeDef::matchesMask(labels[index_of(item)], mask);
        });
    }
    found = std::move(read);
    return true;
}

bool UPatientArchives::QuerySeriesList(const UPatientExamComboFilter* filter, std::vector<std::int32_t>& series,
                                       UDBPropertyExp* order)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    return QueryInSeriesOrder(
        kExamNodeSelect, filter, order, [](UDBRecordSet* row) { return row->ReadInt(2, 0); },
        [](std::int32_t index) { return index; }, series);
}

bool UPatientArchives::QueryExamRecords(const UPatientExamComboFilter* filter, UDBPropertyExp* order,
                                        std::vector<UExamNodeData>& nodes)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    return QueryInSeriesOrder(
        kExamRecordFrom, filter, order,
        [](UDBRecordSet* row) {
            UExamNodeData node;
            ReadExamRecordRow(row, node);
            return node;
        },
        [](const UExamNodeData& node) { return node.m_nSeriesIndex; }, nodes);
}

bool UPatientArchives::ReadExamNode(std::int32_t series_index, UExamNodeData& node)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    bool found = false;
    UExamNodeData read;
    if (!Run(kExamRecordSelect.c_str(), {UDBValuePair("series", series_index)}, [&](UDBRecordSet* row) {
            ReadExamRecordRow(row, read);
            found = true;
        }) ||
        !found)
        return false;
    node = read;
    return true;
}

bool UPatientArchives::ReadExamNodes(const std::vector<std::int32_t>& series_indexes, std::vector<UExamNodeData>& nodes)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_pSession == nullptr)
        return false;
    // One statement over every record instead of one compiled per series.
    std::unordered_map<std::int32_t, UExamNodeData> read;
    read.reserve(series_indexes.size());
    if (!Run(kEveryExamRecordSelect.c_str(), {}, [&](UDBRecordSet* row) {
            UExamNodeData node;
            ReadExamRecordRow(row, node);
            const std::int32_t index = node.m_nSeriesIndex;
            read.emplace(index, std::move(node));
        }))
        return false;
    std::vector<UExamNodeData> ordered;
    ordered.reserve(series_indexes.size());
    for (std::int32_t index : series_indexes) {
        const auto found = read.find(index);
        if (found != read.end())
            ordered.push_back(found->second);
    }
    nodes = std::move(ordered);
    return true;
}
