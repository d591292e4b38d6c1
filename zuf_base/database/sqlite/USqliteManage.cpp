#include "USqliteManage.h"

#include "SqliteSupport.h"
#include "UDBEventNotify.h"
#include "UDBUserDefineFunc.h"
#include "UException.h"
#include "UPartContainer.h"
#include "USqliteCodec.h"
#include "USqliteRecordSet.h"
#include "USqliteStatement.h"
#include "UString.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
using SqliteSupport::IsPlainIdentifier;
using SqliteSupport::QuoteLiteral;

// "schema." for a named schema, "" for none.
std::string SchemaPrefix(const char* dbName)
{
    // "main" becomes "main." and is spliced into the SQL unquoted, so callers pass the name
    // through CheckIdentifier first. An empty prefix leaves the choice of schema to SQLite's own
    // name lookup.
    return (dbName != nullptr && *dbName != '\0') ? std::string(dbName) + "." : std::string();
}

// A negative key length is a caller's fault, never a request for a plain
// file: it is reported and the call goes no further.
bool RefusedKeyLength(int32_t length, UDBEventNotify* notify)
{
    // Zero passes here: OpenDatabase and AttachDatabase take it to mean that no key is wanted.
    if (length >= 0)
        return false;
    notify->ThrowException(SQLITE_MISUSE, "negative key length", nullptr);
    return true;
}

// Duplicate of a path through the partition container, or a plain copy.
std::string TransferredPath(const char* path)
{
    // The container hands back an array that this function owns. It is copied into the result and
    // released with delete[], so callers deal only with a std::string.
    char* copy = nullptr;
    if (UPartContainer::instance()->TransferPath(path, &copy) && copy != nullptr)
    {
        std::string result(copy);
        delete[] copy;
        return result;
    }
    return path;
}

// Records the error with the errno the connection's last failing call of
// the system met (its open, read, write or sync), so that whoever says why
// a write failed can name the system's words as well as SQLite's.
void ThrowWithErrno(UDBEventNotify* notify, sqlite3* db, int32_t rc, const char* message, const char* sql)
{
    // The errno is noted before the report, so it is already in place when ThrowException runs.
    // Without a connection zero is noted, since there is no failing call to ask about.
    notify->NoteSystemErrno(db != nullptr ? SqliteSupport::SystemErrnoOf(db) : 0);
    notify->ThrowException(rc, message, sql);
}
} // namespace

// Construction opens nothing. The record set and statement made here are the shared ones, pointed
// at m_pVM whenever a query or statement is lent out. The 30000 millisecond busy timeout is only
// stored, and takes effect when OpenDatabase applies it.
USqliteManage::USqliteManage(UDBEventNotify* notify)
    : UDBManage(notify), m_pDB(nullptr), m_pVM(nullptr), m_nBusyTimeout(30000), m_apStmtPool{}
{
    ZUF_ASSERT(m_pPrivate->m_pEventNotify);
    m_pPrivate->m_pRecordSet = new USqliteRecordSet(m_pPrivate->m_pEventNotify);
    m_pPrivate->m_pStatement = new USqliteStatement(m_pPrivate->m_pEventNotify);
}

// CloseDatabase returns at once when there is no connection, so the kept queries get a call of
// their own; on an already emptied map it does nothing. The shared objects go last, after the
// handle they point at has been finalized.
USqliteManage::~USqliteManage()
{
    CloseDatabase();
    FinalizeKeptQueries();
    delete m_pPrivate->m_pRecordSet;
    m_pPrivate->m_pRecordSet = nullptr;
    delete m_pPrivate->m_pStatement;
    m_pPrivate->m_pStatement = nullptr;
}

int32_t USqliteManage::OpenDatabase(const UString& path, const UString& key, int32_t keyLength)
{
    return OpenDatabase(path.CStr(), key.CStr(), keyLength);
}

// The steps run in a fixed order: check the arguments, create the directory, open, apply the key,
// probe for a journal under another key, then set up the connection. A failure at any of them
// leaves m_pDB null, so IsDataBaseOpenSuccess answers false afterwards.
int32_t USqliteManage::OpenDatabase(const char* path, const char* key, int32_t keyLength)
{
    // A manager holds one connection. The old one is closed before the new arguments are checked,
    // so a refused open still leaves the manager closed.
    if (m_pDB != nullptr)
        CloseDatabase();
    // Discards an errno left by earlier file work, so that it is not reported as the cause of a
    // failure in this open.
    USqliteCodec::TakeLastIoErrno();
    if (path == nullptr)
        path = "";
    // Checked before anything touches the disk.
    if (RefusedKeyLength(keyLength, m_pPrivate->m_pEventNotify))
        return SQLITE_MISUSE;
    // The stored path field holds 511 characters: a longer path is refused
    // rather than cut or written past the field.
    if (std::strlen(path) >= sizeof(m_pPrivate->m_szDBFilePath))
    {
        ThrowWithErrno(m_pPrivate->m_pEventNotify, nullptr, SQLITE_CANTOPEN, "database path too long", nullptr);
        return SQLITE_CANTOPEN;
    }
    const std::string file = TransferredPath(path);

    // An in-memory database has no directory to prepare. For "data/app/main.db" the parent
    // "data/app" is created along with any missing ancestors; a bare "main.db" has an empty parent
    // and skips the step.
    if (std::strcmp(path, ":memory:") != 0)
    {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // With an error code the filesystem calls do not throw on a system failure. A directory
        // that could not be created shows up as a failure of the open below, which reports it.
        std::error_code ec;
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            std::filesystem::create_directories(parent, ec);
    }

    int32_t rc = sqlite3_open_v2(file.c_str(), &m_pDB, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 USqliteCodec::VfsName());
    // The key has to be set before the first page is read, because the pages cannot be decoded
    // without it. A null key, an empty key or a zero length opens the file as a plain one.
    if (rc == SQLITE_OK && key != nullptr && key[0] != '\0' && keyLength != 0)
    {
        rc = sqlite3_key(m_pDB, key, keyLength);
        StatusCheck(rc);
    }
    // A hot journal is rolled back by the first read. One written under
    // another key (or plain, against a key, or the other way round) is left
    // alone by the cipher; the open fails here, saying so, rather than every
    // later statement failing with a puzzling "not a database". The read's
    // own result does not matter otherwise: a wrong key still opens, as before.
    if (rc == SQLITE_OK)
    {
        sqlite3_exec(m_pDB, "PRAGMA main.schema_version;", nullptr, nullptr, nullptr);
        if (USqliteCodec::RefusedJournal(m_pDB))
        {
            // The connection is closed before the report, so a handler that looks at the manager
            // finds no database open. No errno goes with it, as the refusal is not a failed system
            // call.
            CloseDatabase();
            ThrowWithErrno(m_pPrivate->m_pEventNotify, nullptr,
                SQLITE_NOTADB,
                "the database has a rollback journal written under another key; it is kept for an open with that key",
                nullptr);
            return SQLITE_NOTADB;
        }
    }
    if (rc != SQLITE_OK)
    {
        // The message and the errno are copied out first, because closing destroys the connection
        // that holds them. SQLite normally hands back a handle even when the open fails, and that
        // handle still has to be closed; sqlite3_errstr serves when there is none.
        const std::string message = m_pDB ? sqlite3_errmsg(m_pDB) : sqlite3_errstr(rc);
        const int systemErrno = SqliteSupport::SystemErrnoOf(m_pDB);
        if (m_pDB != nullptr)
            CloseDatabase();
        m_pPrivate->m_pEventNotify->NoteSystemErrno(systemErrno);
        m_pPrivate->m_pEventNotify->ThrowException(rc, message.c_str(), nullptr);
        return rc;
    }
    // The length check above makes this copy fit: 511 characters and the terminator fill the field
    // exactly.
    std::strcpy(m_pPrivate->m_szDBFilePath, path);
    // The counter is shared by the managers of the whole process and is atomic, so two opens on
    // different threads get different numbers. ReadChangeStamp puts the number in its stamp, which
    // tells a reopened database from the earlier connection even when the other counts agree.
    static std::atomic<int64_t> s_nOpened{0};
    m_nConnection = ++s_nOpened;
    // A new connection starts without a busy timeout, so the stored value is applied at each
    // successful open. A value set on an earlier connection thus carries over to this one.
    SetBusyTimeout(m_nBusyTimeout);
    sqlite3_create_function(m_pDB, "CharLike", 2, SQLITE_ANY, nullptr, &USqliteManage::CharLike, nullptr, nullptr);
    // SQLite keeps the bare pointer to this manager, so the manager must outlive the connection;
    // the destructor sees to that by closing first.
    sqlite3_rollback_hook(m_pDB, &USqliteManage::TransactionRolledBack, this);
    return SQLITE_OK;
}

// SQLite calls this in the middle of a rollback, including one it starts itself after an error,
// and the connection must not be used from here. The deleted rows are back, so the files waiting
// to go with them are kept.
void USqliteManage::TransactionRolledBack(void* manager)
{
    static_cast<USqliteManage*>(manager)->ForgetFilesAfterCommit();
}

// Success keeps the connection open under the new key. A failed rekey closes it, so the caller
// must open the database again before any further work, whereas a refused key length changes
// nothing.
int32_t USqliteManage::DBRekey(const char* key, int32_t keyLength)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    // Refused before the engine sees it, so the connection stays open: the
    // file is untouched, unlike after a rekey that failed part-way.
    if (RefusedKeyLength(keyLength, m_pPrivate->m_pEventNotify))
        return SQLITE_MISUSE;
    // A shared result still on a row would hold its read open while the whole file is being
    // rewritten.
    Finalize();
    const int32_t rc = sqlite3_rekey(m_pDB, key, keyLength);
    if (rc != SQLITE_OK)
    {
        // Reported before the close, because the message text and the errno are taken from the
        // connection.
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), nullptr);
        CloseDatabase();
    }
    return rc;
}

// sqlite3_close refuses with SQLITE_BUSY while statements remain, so the handles owned here are
// ended first, whichever way they are kept. Calling it without a connection is harmless and
// returns SQLITE_OK.
int32_t USqliteManage::CloseDatabase()
{
    if (m_pDB == nullptr)
        return SQLITE_OK;
    // These statements are kept under ids and belong to the manager. They are deleted while the
    // connection is still open, since their handles belong to it.
    for (auto& entry : m_pPrivate->m_mapStmtPool)
        delete entry.second;
    m_pPrivate->m_mapStmtPool.clear();
    // What remains in the slots belongs to record sets and statements that callers still hold.
    // Those objects store the address of the slot, so it is set to null as well as finalized, and
    // they do not keep pointing at a dead handle.
    for (sqlite3_stmt*& vm : m_apStmtPool)
    {
        if (vm != nullptr)
        {
            sqlite3_finalize(vm);
            vm = nullptr;
        }
    }
    // Handles that were not needed are still null, which sqlite3_finalize accepts. They are nulled
    // so that the next connection compiles its own.
    for (sqlite3_stmt** kept : {&m_pDataVersionStmt, &m_pSchemaVersionStmt, &m_pBeginStmt, &m_pCommitStmt})
    {
        sqlite3_finalize(*kept);
        *kept = nullptr;
    }
    FinalizeKeptQueries();
    Finalize();
    // Closing rolls an open transaction back without calling the hook.
    if (IsDBInTransaction())
        ForgetFilesAfterCommit();
    else
        SettleFilesAfterCommit();
    const int32_t rc = sqlite3_close(m_pDB);
    m_pDB = nullptr;
    m_pPrivate->m_szDBFilePath[0] = '\0';
    return rc;
}

bool USqliteManage::IsDataBaseOpenSuccess() { return m_pDB != nullptr; }

int32_t USqliteManage::GetDBCustomVersion(const UString& dbName) { return GetDBCustomVersion(dbName.CStr()); }

// Minus one stands for no connection, a refused name or a failed read. A database whose stored
// version is itself -1 gives the same answer.
int32_t USqliteManage::GetDBCustomVersion(const char* dbName)
{
    if (m_pDB == nullptr || !CheckIdentifier(dbName, true))
        return -1;
    const std::string sql = "PRAGMA " + SchemaPrefix(dbName) + "user_version;";
    UDBRecordSet* rs = ExecQuery(sql.c_str(), false);
    return rs != nullptr ? rs->ReadInt(0, -1) : -1;
}

int32_t USqliteManage::SetDBCustomVersion(int32_t version, const UString& dbName)
{
    return SetDBCustomVersion(version, dbName.CStr());
}

int32_t USqliteManage::SetDBCustomVersion(int32_t version, const char* dbName)
{
    if (!CheckIdentifier(dbName, false))
        return SQLITE_ERROR;
    const std::string sql = "PRAGMA " + std::string(dbName) + ".user_version = " + std::to_string(version);
    return ExecDML(sql.c_str(), nullptr, nullptr);
}

int32_t USqliteManage::AttachDatabase(const UString& path, const UString& alias, const UString& key, int32_t keyFlag)
{
    return AttachDatabase(path.CStr(), alias.CStr(), key.CStr(), keyFlag);
}

int32_t USqliteManage::AttachDatabase(const char* path, const char* alias, const char* key, int32_t keyFlag)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    if (path == nullptr || !CheckIdentifier(alias, false))
        return SQLITE_ERROR;
    // The flag is the caller's key length.
    if (RefusedKeyLength(keyFlag, m_pPrivate->m_pEventNotify))
        return SQLITE_MISUSE;
    const std::string file = TransferredPath(path);
    // An empty key or a zero flag attaches the file without handing over a key.
    const bool keyed = key != nullptr && key[0] != '\0' && keyFlag != 0;
    // The engine no longer carries the key of an ATTACH to the file: the
    // cipher VFS takes it from this thread when the attached file opens.
    if (keyed)
    {
        // The length handed over is measured up to the key's terminator; keyFlag decides only
        // whether a key is used. The key is set on the thread, so the ATTACH below must run on
        // this same thread.
        const int32_t rc = USqliteCodec::SetAttachKey(key, static_cast<int>(std::strlen(key)));
        if (rc != SQLITE_OK)
        {
            ThrowWithErrno(m_pPrivate->m_pEventNotify, nullptr, rc, "cannot attach the key", nullptr);
            return rc;
        }
    }
    // The path is bound, never written into the text: a file name is data,
    // whatever characters it holds. The alias passed the identifier check.
    if (m_pVM != nullptr && sqlite3_stmt_busy(m_pVM))
        Finalize();
    const std::string sql = "ATTACH DATABASE ?1 AS \"" + std::string(alias) + "\";";
    sqlite3_stmt* stmt = nullptr;
    int32_t rc = sqlite3_prepare_v2(m_pDB, sql.c_str(), -1, &stmt, nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the path, so the binding does not depend
    // on the life of the local string.
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(stmt, 1, file.c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
    {
        rc = sqlite3_step(stmt);
        // ATTACH returns no rows, so DONE is its success code. It is turned into SQLITE_OK to give
        // callers one value to test.
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), sql.c_str());
    sqlite3_finalize(stmt);
    // Runs after success and failure alike. A key left on the thread could otherwise be picked up
    // by a later attach that was meant to have none.
    USqliteCodec::ClearAttachKey();
    return rc;
}

int32_t USqliteManage::DetachDatabase(const UString& alias) { return DetachDatabase(alias.CStr()); }

// Asking to detach something that is not attached counts as success, since the wanted state
// already holds. The identifier check comes after the search, so an odd name that is not attached
// returns SQLITE_OK without a report.
int32_t USqliteManage::DetachDatabase(const char* alias)
{
    if (m_pDB == nullptr || alias == nullptr)
        return SQLITE_OK;
    bool attached = false;
    for (int i = 0;; ++i)
    {
        // Index 0 is main, 1 is temp, and attached schemas follow; a null name marks the end of
        // the list. The comparison ignores case because SQLite does so for schema names.
        const char* name = sqlite3_db_name(m_pDB, i);
        if (name == nullptr)
            break;
        if (sqlite3_stricmp(name, alias) == 0)
        {
            attached = true;
            break;
        }
    }
    if (!attached)
        return SQLITE_OK;
    if (!CheckIdentifier(alias, false))
        return SQLITE_ERROR;
    // A schema cannot be detached while the shared result still reads it.
    Finalize();
    const std::string sql = "DETACH " + std::string(alias) + ";";
    return ExecDML(sql.c_str(), nullptr, nullptr);
}

// Starting a transaction leaves running statements alone: an open reading
// loop joins the transaction instead of being restarted from its first row.
int32_t USqliteManage::StartImmediateTransaction()
{
    // Starts do not nest and are not counted: a second start succeeds without doing anything, and
    // the first commit ends the transaction for both callers. A transaction begun as a plain BEGIN
    // stays as it is when this method joins it.
    if (IsDBInTransaction())
        return SQLITE_OK;
    // A failure of the system's calls before the transaction is no part of
    // its errors.
    USqliteCodec::TakeLastIoErrno();
    return ExecDML("BEGIN IMMEDIATE;", nullptr, nullptr);
}

// A plain BEGIN takes no lock until the first read or write, so a busy database shows up at a
// later statement, not here. The compiled text is kept, since this is the usual start.
int32_t USqliteManage::StartTransaction()
{
    if (IsDBInTransaction())
        return SQLITE_OK;
    // A failure of the system's calls before the transaction is no part of
    // its errors.
    USqliteCodec::TakeLastIoErrno();
    return ExecKept(&m_pBeginStmt, "BEGIN;");
}

// In rollback journal mode this also keeps other connections from reading until the transaction
// ends.
int32_t USqliteManage::StartExclusiveTransaction()
{
    if (IsDBInTransaction())
        return SQLITE_OK;
    // A failure of the system's calls before the transaction is no part of
    // its errors.
    USqliteCodec::TakeLastIoErrno();
    return ExecDML("BEGIN EXCLUSIVE;", nullptr, nullptr);
}

// Listeners are told only after the COMMIT has succeeded. One that fails with SQLITE_BUSY leaves
// the transaction open, so the caller can try again or roll back. Without a transaction the call
// returns SQLITE_OK and tells nobody.
int32_t USqliteManage::CommitTransaction()
{
    if (!IsDBInTransaction())
        return SQLITE_OK;
    const int32_t rc = ExecKept(&m_pCommitStmt, "COMMIT;");
    if (rc == SQLITE_OK)
        m_pPrivate->m_pEventNotify->NotifyCommitTransaction();
    return rc;
}

int32_t USqliteManage::RollBack()
{
    if (!IsDBInTransaction())
        return SQLITE_OK;
    // Running pooled statements are reset before the rollback. A loop over one of them therefore
    // starts again from the first row if it is stepped afterwards.
    FinalizePool();
    return ExecDML("ROLLBACK;", nullptr, nullptr);
}

// SQLite itself is asked, so transactions begun or ended by text given to ExecDML are seen too, as
// is a rollback SQLite made on its own after an error.
bool USqliteManage::IsDBInTransaction() { return m_pDB != nullptr && sqlite3_get_autocommit(m_pDB) == 0; }

int32_t USqliteManage::AddFunction(const UString& name, void* userData, DBScalarFunction function,
                                   int32_t argumentCount)
{
    return AddFunction(name.CStr(), userData, function, argumentCount);
}

int32_t USqliteManage::AddFunction(const char* name, void* userData, DBScalarFunction function, int32_t argumentCount)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    // SQLite refuses to redefine an existing function with SQLITE_BUSY while statements are
    // running, so the shared one is ended first. Pooled statements are not touched and can still
    // cause that refusal.
    Finalize();
    // Without user data the callback receives the connection handle instead, so sqlite3_user_data
    // gives it something to work with.
    const int32_t rc = sqlite3_create_function(m_pDB, name, argumentCount, SQLITE_ANY,
                                               userData != nullptr ? userData : m_pDB, function, nullptr, nullptr);
    StatusCheck(rc);
    return rc;
}

// A connection has one update hook. Setting another replaces it and returns the argument given
// with the previous one; a null callback removes it.
void* USqliteManage::SetUpdateHook(void* argument, DBUpdateHook callback)
{
    if (m_pDB == nullptr)
        return nullptr;
    using Hook = void (*)(void*, int, const char*, const char*, sqlite3_int64);
    // The cast compiles for any function pointer, so DBUpdateHook must keep the same parameter
    // types and order as Hook.
    return sqlite3_update_hook(m_pDB, reinterpret_cast<Hook>(callback), argument);
}

int32_t USqliteManage::CreateCollation(const UString& name, void* argument, DBCollationCompare compare,
                                       DBCollationDestroy destroy)
{
    return CreateCollation(name.CStr(), argument, compare, destroy);
}

// On success SQLite takes charge of argument and calls destroy when the collation is replaced or
// the connection closes. If the registration fails SQLite does not call destroy, and argument
// remains the caller's to release.
int32_t USqliteManage::CreateCollation(const char* name, void* argument, DBCollationCompare compare,
                                       DBCollationDestroy destroy)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    Finalize();
    const int32_t rc = sqlite3_create_collation_v2(m_pDB, name, SQLITE_UTF8, argument, compare, destroy);
    StatusCheck(rc);
    return rc;
}

int32_t USqliteManage::ExecDML(const UString& sql, DBExecCallback callback, void* argument)
{
    return ExecDML(sql.CStr(), callback, argument);
}

// The shared result of the last query ends here, as at every compile: left
// running it would block schema changes and VACUUM. Pooled and caller-owned
// statements are left as they are: SQLite runs a statement beside open
// readers, and resetting them would restart their loops from the first row.
int32_t USqliteManage::ExecDML(const char* sql, DBExecCallback callback, void* argument)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    // Only a shared statement that has been stepped and is still on a row is ended. One that is
    // merely compiled is not busy and stays usable.
    if (m_pVM != nullptr && sqlite3_stmt_busy(m_pVM))
        Finalize();
    char* error = nullptr;
    // The text may hold several statements, run in order until one fails; those before it keep
    // their effect unless a transaction surrounds them. A callback that returns nonzero stops the
    // run with SQLITE_ABORT.
    const int32_t rc = sqlite3_exec(m_pDB, sql, callback, argument, &error);
    if (rc != SQLITE_OK)
    {
        // The text is copied before its buffer is freed, because the report below still needs it.
        const std::string message = error != nullptr ? error : sqlite3_errmsg(m_pDB);
        sqlite3_free(error);
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, message.c_str(), sql);
    }
    // The text may have ended the transaction (COMMIT, END, RELEASE): files
    // of the rows it deleted go once it has committed.
    SettleFilesAfterCommit();
    return rc;
}

// Runs fixed text from a handle that is compiled once and stored through stmt. If the compile
// fails, the text goes through ExecDML, so the error is reported in the usual way and the next
// call tries to compile again.
int32_t USqliteManage::ExecKept(sqlite3_stmt** stmt, const char* sql)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    if (*stmt == nullptr && sqlite3_prepare_v3(m_pDB, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        return ExecDML(sql, nullptr, nullptr);
    }
    if (m_pVM != nullptr && sqlite3_stmt_busy(m_pVM))
        Finalize();
    int32_t rc = sqlite3_step(*stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        rc = SQLITE_OK;
    if (rc != SQLITE_OK)
    {
        // The message is copied before the reset, which may itself change the connection's current
        // error.
        const std::string message = sqlite3_errmsg(m_pDB);
        sqlite3_reset(*stmt);
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, message.c_str(), sql);
    }
    else
        sqlite3_reset(*stmt);
    SettleFilesAfterCommit();
    return rc;
}

UDBRecordSet* USqliteManage::ExecQuery(const UString& sql, bool own) { return ExecQuery(sql.CStr(), own); }

// A returned record set already stands on its first row, so loops read before they call StepRow.
// Null stands for three cases: an error, which was reported, text without a statement, and a query
// without rows. With own the caller gets an object to hand to ReleaseDBRecordSet; otherwise it is
// the shared one, valid until the next compile.
UDBRecordSet* USqliteManage::ExecQuery(const char* sql, bool own)
{
    if (Compile(sql) != SQLITE_OK)
        return nullptr;
    if (m_pVM == nullptr) // an empty text compiles to no statement
        return nullptr;
    const int32_t rc = sqlite3_step(m_pVM);
    // The statement has finished without a row. Data-changing text given to this method also ends
    // here, with its work done.
    if (rc == SQLITE_DONE)
    {
        Finalize();
        return nullptr;
    }
    if (rc == SQLITE_ROW)
    {
        USqliteRecordSet* recordSet = nullptr;
        if (own)
        {
            sqlite3_stmt** slot = GetStmtFromPool();
            // The pool was full: GetStmtFromPool has already reported that and finalized the
            // handle.
            if (slot == nullptr)
                return nullptr;
            recordSet = new USqliteRecordSet(m_pPrivate->m_pEventNotify);
            // The slot holds the handle now. Left in m_pVM as well, it would be finalized by the
            // next compile under the caller's loop.
            m_pVM = nullptr;
            recordSet->SetVM(slot);
        }
        else
        {
            recordSet = static_cast<USqliteRecordSet*>(m_pPrivate->m_pRecordSet);
            recordSet->SetVM(&m_pVM);
        }
        recordSet->SetAutoFinalize(m_pPrivate->m_bAutoFinalize);
        return recordSet;
    }
    // Reported before Finalize, since the SQL text belongs to the statement.
    ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), sqlite3_sql(m_pVM));
    Finalize();
    return nullptr;
}

UDBStatement* USqliteManage::CompileStatement(int32_t* idVariable, const UString& sql)
{
    return CompileStatement(idVariable, sql.CStr());
}

// The caller keeps the id variable between calls, starting at -1. The first call writes a new id
// there, say 5, and stores the statement under it; the next call finds 5 in the pool and gets the
// same statement back, reset. On such a hit sql is not looked at, so one variable must stand for
// one text. A null pointer gives the shared statement.
UDBStatement* USqliteManage::CompileStatement(int32_t* idVariable, const char* sql)
{
    if (idVariable == nullptr)
        return CompileStatement(sql, -1, false);
    if (UDBStatement* found = GetStatementFromPool(*idVariable))
        return found;
    if (*idVariable == -1)
        *idVariable = GetStatementUniqueID();
    return CompileStatement(sql, *idVariable, false);
}

UDBStatement* USqliteManage::CompileStatement(const UString& sql, int32_t id, bool own)
{
    return CompileStatement(sql.CStr(), id, own);
}

// There are three kinds of result. An id other than -1 gives a statement the manager keeps under
// that id, even when own is set; own alone gives one the caller must release; neither gives the
// shared statement, whose handle the next compile ends.
UDBStatement* USqliteManage::CompileStatement(const char* sql, int32_t id, bool own)
{
    if (Compile(sql) != SQLITE_OK)
        return nullptr;
    if (m_pVM == nullptr)
    {
        // Text without a statement compiles to no handle: nothing to hand out.
        ZUF_ASSERT(m_pVM);
        return nullptr;
    }
    if (id != -1 || own)
    {
        if (id != -1)
        {
            auto it = m_pPrivate->m_mapStmtPool.find(id);
            if (it != m_pPrivate->m_mapStmtPool.end())
            {
                ZUF_ASSERT(it == m_pPrivate->m_mapStmtPool.end());
                // The older statement under this id gives way, so that
                // neither it nor its pool slot is lost.
                if (it->second != nullptr)
                {
                    it->second->Finalize();
                    delete it->second;
                }
                m_pPrivate->m_mapStmtPool.erase(it);
            }
        }
        sqlite3_stmt** slot = GetStmtFromPool();
        if (slot == nullptr)
            return nullptr;
        USqliteStatement* statement = new USqliteStatement(m_pPrivate->m_pEventNotify);
        statement->SetVM(slot);
        m_pVM = nullptr;
        if (id != -1)
        {
            // A kept statement has to survive the end of its run, or GetStatementFromPool would
            // find nothing to reuse.
            statement->SetAutoFinalize(false);
            m_pPrivate->m_mapStmtPool[id] = statement;
        }
        else
        {
            statement->SetAutoFinalize(m_pPrivate->m_bAutoFinalize);
        }
        return statement;
    }
    USqliteStatement* shared = static_cast<USqliteStatement*>(m_pPrivate->m_pStatement);
    // The shared object stores the address of m_pVM, not the handle itself, so it and the manager
    // work on the same statement. SetAutoIncrementKey relies on this: it binds through the object
    // and steps m_pVM.
    shared->SetVM(&m_pVM);
    shared->SetAutoFinalize(m_pPrivate->m_bAutoFinalize);
    return shared;
}

int32_t USqliteManage::ReleaseDBRecordSet(UDBRecordSet* recordSet)
{
    if (recordSet == nullptr)
    {
        ZUF_ASSERT(recordSet);
        return SQLITE_OK;
    }
    // The shared record set belongs to the manager and is used again by later queries, so it is
    // ended but not deleted.
    if (recordSet == m_pPrivate->m_pRecordSet)
        return recordSet->Finalize();
    const int32_t rc = recordSet->Finalize();
    delete recordSet;
    return rc;
}

// Takes the shared statement or one the caller owns. A statement kept under an id must not be
// passed, since m_mapStmtPool is not updated here and would go on holding the deleted object.
int32_t USqliteManage::ReleaseDBStatement(UDBStatement* statement)
{
    if (statement == nullptr)
    {
        ZUF_ASSERT(statement);
        return SQLITE_OK;
    }
    if (statement == m_pPrivate->m_pStatement)
        return statement->Finalize();
    const int32_t rc = statement->Finalize();
    delete statement;
    return rc;
}

// A hit is reset before it is returned, so the caller can bind and step it from the start. An
// entry that has lost its handle is removed, after which CompileStatement can build a new one
// under the same id.
UDBStatement* USqliteManage::GetStatementFromPool(int32_t id)
{
    if (id < 0)
        return nullptr;
    auto it = m_pPrivate->m_mapStmtPool.find(id);
    if (it == m_pPrivate->m_mapStmtPool.end())
        return nullptr;
    // Only CompileStatement fills the pool, always with statements of ours.
    USqliteStatement* p = static_cast<USqliteStatement*>(it->second);
    if (p == nullptr)
    {
        ZUF_ASSERT(p);
        m_pPrivate->m_mapStmtPool.erase(it);
        return nullptr;
    }
    if (p->IsPrepared())
    {
        p->Reset();
        // Checked a second time because the reset itself may cost the statement its handle.
        if (p->IsPrepared())
            return p;
    }
    delete p;
    m_pPrivate->m_mapStmtPool.erase(it);
    return nullptr;
}

bool USqliteManage::IsTableExists(const UString& name, const UString& dbName)
{
    return IsTableExists(name.CStr(), dbName.CStr());
}

// A row in sqlite_master means the table exists. The comparison is case-sensitive, so "Users" does
// not find a table created as "users", although SQL statements would accept either. The check uses
// the shared result and so ends any shared result the caller is still reading.
bool USqliteManage::IsTableExists(const char* name, const char* dbName)
{
    if (m_pDB == nullptr || name == nullptr || !CheckIdentifier(dbName, true))
        return false;
    const std::string sql = "SELECT * FROM " + SchemaPrefix(dbName) + "sqlite_master WHERE type='table' AND name=" +
                            QuoteLiteral(name) + ";";
    return ExecQuery(sql.c_str(), false) != nullptr;
}

bool USqliteManage::IsTempTableExists(const UString& name, const UString& dbName)
{
    return IsTempTableExists(name.CStr(), dbName.CStr());
}

// The schema name is ignored, because a connection keeps its temporary tables in a single schema
// of their own.
bool USqliteManage::IsTempTableExists(const char* name, const char*)
{
    if (m_pDB == nullptr || name == nullptr)
        return false;
    const std::string sql = "SELECT * FROM sqlite_temp_master WHERE type='table' AND name=" + QuoteLiteral(name) + ";";
    return ExecQuery(sql.c_str(), false) != nullptr;
}

bool USqliteManage::IsTriggerExists(const UString& name, const UString& dbName)
{
    return IsTriggerExists(name.CStr(), dbName.CStr());
}

bool USqliteManage::IsTriggerExists(const char* name, const char* dbName)
{
    if (m_pDB == nullptr || name == nullptr || !CheckIdentifier(dbName, true))
        return false;
    const std::string sql = "SELECT * FROM " + SchemaPrefix(dbName) +
                            "sqlite_master WHERE type='trigger' AND name=" + QuoteLiteral(name) + ";";
    return ExecQuery(sql.c_str(), false) != nullptr;
}

int64_t USqliteManage::LastInsertRowId() { return m_pDB ? sqlite3_last_insert_rowid(m_pDB) : 0; }

// The value is remembered only while a connection is open, and then also serves later opens. Zero
// or a negative number turns waiting off, so a locked database fails at once with SQLITE_BUSY.
int32_t USqliteManage::SetBusyTimeout(int32_t milliseconds)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    m_nBusyTimeout = milliseconds;
    const int32_t rc = sqlite3_busy_timeout(m_pDB, milliseconds);
    StatusCheck(rc);
    return rc;
}

// The handler is called about once per given number of virtual machine instructions, and a nonzero
// return interrupts the running statement. A null handler or a count below 1 removes the current
// one.
void USqliteManage::SetProgressHandler(int32_t instructions, DBProgressHandler handler, void* argument)
{
    if (m_pDB == nullptr)
        return;
    if (handler == nullptr || instructions < 1)
        sqlite3_progress_handler(m_pDB, 0, nullptr, nullptr);
    else
        sqlite3_progress_handler(m_pDB, instructions, handler, argument);
}

// A manager without a connection counts as read-only, as nothing can be written through it.
bool USqliteManage::IsReadOnly() { return m_pDB == nullptr || sqlite3_db_readonly(m_pDB, "main") == 1; }

// The returned code is that of the statement's last run, as sqlite3_finalize defines it. A nonzero
// value does not mean the handle was kept: it is gone and m_pVM is null either way.
int32_t USqliteManage::Finalize()
{
    if (m_pVM == nullptr)
        return SQLITE_OK;
    const int32_t rc = sqlite3_finalize(m_pVM);
    m_pVM = nullptr;
    return rc;
}

// Running statements in the slots are reset, not finalized, so they stay compiled and their owners
// can step them again.
void USqliteManage::FinalizePool()
{
    if (m_pDB == nullptr)
        return;
    for (sqlite3_stmt* vm : m_apStmtPool)
    {
        // The connection's statements are searched before each slot so that the walk can stop
        // early. With two busy slots and nothing else running, the turn after the second reset
        // finds no busy statement and leaves the loop.
        bool anyBusy = false;
        for (sqlite3_stmt* s = sqlite3_next_stmt(m_pDB, nullptr); s != nullptr; s = sqlite3_next_stmt(m_pDB, s))
            if (sqlite3_stmt_busy(s))
            {
                anyBusy = true;
                break;
            }
        if (!anyBusy)
            break;
        if (vm != nullptr && sqlite3_stmt_busy(vm))
            sqlite3_reset(vm);
    }
}

// Stores the connection's running count of changed rows as the mark for HasDBChanged. With a mark
// of 12, an update of 3 rows brings the count to 15 and the answer becomes true. The count starts
// from zero at each open and leaves out changes made by other connections.
void USqliteManage::SetDBHasNoChange() { m_pPrivate->m_nChangeMark = m_pDB ? sqlite3_total_changes(m_pDB) : 0; }

bool USqliteManage::HasDBChanged()
{
    return m_pDB != nullptr && sqlite3_total_changes(m_pDB) != m_pPrivate->m_nChangeMark;
}

int32_t USqliteManage::GetDBTotalChangedRow() { return m_pDB ? sqlite3_total_changes(m_pDB) : 0; }

// Needs an open connection. A failure is returned as false and not reported, so ReadChangeStamp
// can simply give no stamp.
bool USqliteManage::KeptPragmaValue(sqlite3_stmt** stmt, const char* sql, int64_t& value)
{
    if (*stmt == nullptr && sqlite3_prepare_v3(m_pDB, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        return false;
    }
    const int rc = sqlite3_step(*stmt);
    value = rc == SQLITE_ROW ? sqlite3_column_int64(*stmt, 0) : 0;
    // The reset comes straight after the value is read, so no read of the database stays open
    // between calls.
    sqlite3_reset(*stmt);
    return rc == SQLITE_ROW;
}

// Two equal stamps mean that no change was counted between them. The data version moves when
// another connection commits but not for this one's own commits, which is why the own change count
// is read too; the schema version covers table changes, and the connection number covers a reopen.
bool USqliteManage::ReadChangeStamp(ChangeStamp& stamp)
{
    // Neither pragma moves the change counts or the last insert id.
    if (m_pDB == nullptr || sqlite3_get_autocommit(m_pDB) == 0)
        return false;
    ChangeStamp read;
    // An in-memory or temporary main database (no file name) belongs to
    // this connection alone: no other connection can commit to it, so its
    // data version never moves and is not asked.
    const char* file = sqlite3_db_filename(m_pDB, "main");
    const bool privateDatabase = file == nullptr || file[0] == '\0';
    if ((!privateDatabase && !KeptPragmaValue(&m_pDataVersionStmt, "PRAGMA main.data_version;", read.nDataVersion)) ||
        !KeptPragmaValue(&m_pSchemaVersionStmt, "PRAGMA main.schema_version;", read.nSchemaVersion))
        return false;
    read.nConnection = m_nConnection;
    read.nOwnChanges = sqlite3_total_changes64(m_pDB);
    // The caller's stamp is written only once both reads have succeeded, so a failed call leaves
    // its previous value whole.
    stamp = read;
    return true;
}

int32_t USqliteManage::VacuumDatabase() { return ExecDML("VACUUM;", nullptr, nullptr); }

bool USqliteManage::PragmaCheck(const char* sql, std::string* report)
{
    if (m_pDB == nullptr)
        return false;
    UDBRecordSet* rs = ExecQuery(sql, false);
    if (rs == nullptr)
        return false;
    const std::string text = rs->ReadString(0, "");
    if (report != nullptr)
        *report = text;
    return text == "ok";
}

bool USqliteManage::IntegrityCheckDatabase(std::string* report)
{
    return PragmaCheck("PRAGMA integrity_check(1);", report);
}

bool USqliteManage::QuickCheckDatabase(std::string* report) { return PragmaCheck("PRAGMA quick_check;", report); }

void* USqliteManage::StartBackupDB(UDBManage* destination, const UString& sourceDbName,
                                   const UString& destinationDbName)
{
    return StartBackupDB(destination, sourceDbName.CStr(), destinationDbName.CStr());
}

// Copies from this manager's database into the destination's. The cast also turns a null
// destination, or one of another kind, into null. The returned handle must go to FinishBackupDB,
// and both connections must stay open until then.
void* USqliteManage::StartBackupDB(UDBManage* destination, const char* sourceDbName, const char* destinationDbName)
{
    USqliteManage* target = dynamic_cast<USqliteManage*>(destination);
    if (m_pDB == nullptr || target == nullptr || target->m_pDB == nullptr)
        return nullptr;
    sqlite3_backup* backup = sqlite3_backup_init(target->m_pDB, destinationDbName, m_pDB, sourceDbName);
    // SQLite records a failed start on the destination connection, so the code and the message are
    // taken from there.
    if (backup == nullptr)
        m_pPrivate->m_pEventNotify->ThrowException(sqlite3_errcode(target->m_pDB), sqlite3_errmsg(target->m_pDB),
                                                   nullptr);
    return backup;
}

// Copies up to pageCount pages, or all that remain when it is negative. SQLITE_OK means more pages
// are left and SQLITE_DONE that the copy is complete. After a busy or locked answer this waits 250
// milliseconds but does not retry, so the caller's loop has to call again.
int32_t USqliteManage::StepBackupDB(void* handle, int32_t pageCount)
{
    if (handle == nullptr)
        return SQLITE_ERROR;
    const int32_t rc = sqlite3_backup_step(static_cast<sqlite3_backup*>(handle), pageCount);
    // Waiting only helps when another connection holds the database.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        sqlite3_sleep(250);
    return rc;
}

int32_t USqliteManage::FinishBackupDB(void* handle)
{
    if (handle == nullptr)
        return SQLITE_ERROR;
    // The handle is released whatever the result and must not be used again. The message comes
    // from the code alone, since the backup leaves its error on the destination connection, not on
    // m_pDB.
    const int32_t rc = sqlite3_backup_finish(static_cast<sqlite3_backup*>(handle));
    if (rc != SQLITE_OK)
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errstr(rc), nullptr);
    return rc;
}

// With 100 pages in the source and 40 still to copy, this gives 60. SQLite updates both numbers
// only in a backup step, so before the first step this and the total are zero, and a percentage
// has to allow for that.
int32_t USqliteManage::FinishedProgressofBackUpDB(void* handle)
{
    if (handle == nullptr)
        return 0;
    sqlite3_backup* backup = static_cast<sqlite3_backup*>(handle);
    return sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup);
}

int32_t USqliteManage::TotalProgressofBackUpDB(void* handle)
{
    return handle ? sqlite3_backup_pagecount(static_cast<sqlite3_backup*>(handle)) : 0;
}

int32_t USqliteManage::PragmaCount(const char* sql)
{
    if (m_pDB == nullptr)
        return 0;
    UDBRecordSet* rs = ExecQuery(sql, false);
    return rs ? rs->ReadInt(0, 0) : 0;
}

// The size is in pages, not bytes: 250 pages of 4096 bytes are 1,024,000 bytes. Free pages are
// included.
int32_t USqliteManage::GetDatabaseTotalSize() { return PragmaCount("PRAGMA page_count;"); }

// Also counted in pages. These are inside the file and waiting to be reused; VacuumDatabase gives
// them back to the file system.
int32_t USqliteManage::GetDatabaseFreeSize() { return PragmaCount("PRAGMA freelist_count;"); }

// The list is emptied before any check, so a refusal leaves no old names behind. An unknown table
// yields no rows and therefore zero, the same as a refused name.
int32_t USqliteManage::FieldNames(const char* table, std::vector<std::string>& names, const char* dbName,
                                  bool skipKeys)
{
    names.clear();
    if (table == nullptr || m_pDB == nullptr)
        return 0;
    if (!CheckIdentifier(table, false) || !CheckIdentifier(dbName, true))
        return 0;
    const std::string sql = "PRAGMA " + SchemaPrefix(dbName) + "table_info(" + table + ");";
    for (UDBRecordSet* rs = ExecQuery(sql.c_str(), false); rs != nullptr && !rs->AtEnd(); rs->StepRow())
    {
        // pk is 0 outside the primary key and otherwise the column's place in it, counted from 1.
        // A table of "id INTEGER PRIMARY KEY" and "name" thus lists only name for an insert,
        // leaving SQLite to assign the id.
        if (skipKeys && rs->ReadInt("pk", 0) == 1)
            continue;
        names.emplace_back(rs->ReadString("name", ""));
    }
    return static_cast<int32_t>(names.size());
}

int32_t USqliteManage::GetTableFieldNameList(const UString& table, std::vector<std::string>& names,
                                             const UString& dbName)
{
    return GetTableFieldNameList(table.CStr(), names, dbName.CStr());
}

int32_t USqliteManage::GetTableFieldNameList(const char* table, std::vector<std::string>& names, const char* dbName)
{
    return FieldNames(table, names, dbName, false);
}

int32_t USqliteManage::GetInsertFieldNameList(const UString& table, std::vector<std::string>& names,
                                              const UString& dbName)
{
    return GetInsertFieldNameList(table.CStr(), names, dbName.CStr());
}

int32_t USqliteManage::GetInsertFieldNameList(const char* table, std::vector<std::string>& names, const char* dbName)
{
    return FieldNames(table, names, dbName, true);
}

int64_t USqliteManage::GetAutoIncrementKey(const UString& table, const UString& dbName)
{
    return GetAutoIncrementKey(table.CStr(), dbName.CStr());
}

// SQLite keeps the largest row id handed out for each AUTOINCREMENT table in sqlite_sequence. Zero
// is returned when the table has no entry there yet. That table exists only once an AUTOINCREMENT
// table has been created, so before that the query fails to compile, which is reported, and zero
// is returned too.
int64_t USqliteManage::GetAutoIncrementKey(const char* table, const char* dbName)
{
    if (table == nullptr || *table == '\0' || m_pDB == nullptr || !CheckIdentifier(dbName, true))
        return 0;
    const std::string sql =
        "SELECT seq FROM " + SchemaPrefix(dbName) + "sqlite_sequence WHERE name = " + QuoteLiteral(table) + ";";
    UDBRecordSet* rs = ExecQuery(sql.c_str(), false);
    return rs ? rs->ReadInt64(0, 0) : 0;
}

int32_t USqliteManage::SetAutoIncrementKey(const UString& table, int64_t value, const UString& dbName)
{
    return SetAutoIncrementKey(table.CStr(), value, dbName.CStr());
}

// The stored value is the last id used, so setting 100 makes the next automatic id at least 101.
// Only an existing entry is updated: for a table that has none, nothing changes and the call still
// returns SQLITE_OK.
int32_t USqliteManage::SetAutoIncrementKey(const char* table, int64_t value, const char* dbName)
{
    if (table == nullptr || *table == '\0' || value <= 0 || !CheckIdentifier(dbName, true))
        return SQLITE_ERROR;
    const std::string sql = "UPDATE " + SchemaPrefix(dbName) + "sqlite_sequence SET seq = ?1 WHERE name = " +
                            QuoteLiteral(table) + ";";
    // The shared statement is asked for, so its handle is m_pVM and can be stepped directly below.
    UDBStatement* statement = CompileStatement(sql.c_str(), -1, false);
    if (statement == nullptr || m_pVM == nullptr)
        return SQLITE_ERROR;
    int32_t rc = statement->BindInt64(1, value);
    if (rc != SQLITE_OK)
        return rc;
    // The step's own result, not whatever code the notifier still holds.
    rc = sqlite3_step(m_pVM);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
    {
        Finalize();
        return SQLITE_OK;
    }
    ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), sqlite3_sql(m_pVM));
    Finalize();
    return rc;
}

DB_JOURNAL_TYPE USqliteManage::GetDBJournalMode(const UString& dbName) { return GetDBJournalMode(dbName.CStr()); }

DB_JOURNAL_TYPE USqliteManage::GetDBJournalMode(const char* dbName)
{
    if (m_pDB == nullptr || !CheckIdentifier(dbName, true))
        return DB_JOURNAL_UNKNOWN;
    const std::string sql = "PRAGMA " + SchemaPrefix(dbName) + "journal_mode;";
    UDBRecordSet* rs = ExecQuery(sql.c_str(), false);
    return rs ? GetJournalModeFromStr(rs->ReadString(0, "")) : DB_JOURNAL_UNKNOWN;
}

bool USqliteManage::SetDBJournalMode(const UString& dbName, DB_JOURNAL_TYPE mode)
{
    return SetDBJournalMode(dbName.CStr(), mode);
}

bool USqliteManage::SetDBJournalMode(const char* dbName, DB_JOURNAL_TYPE mode)
{
    // The words are indexed by the mode's own value. The first entry is null because the range
    // check below does not let that mode through.
    static const char* const kWords[] = {nullptr, "truncate;", "persist;", "memory;", "off;"};
    if (m_pDB == nullptr || mode < DB_JOURNAL_TRUNCATE || mode > DB_JOURNAL_OFF || !CheckIdentifier(dbName, true))
        return false;
    const std::string sql = "PRAGMA " + SchemaPrefix(dbName) + "journal_mode = " + kWords[mode];
    UDBRecordSet* rs = ExecQuery(sql.c_str(), false);
    // SQLite answers with the mode now in effect, which may not be the one requested: an in-memory
    // database, for one, does not switch to "truncate". Success therefore means that the answer
    // matches.
    return rs != nullptr && GetJournalModeFromStr(rs->ReadString(0, "")) == mode;
}

bool USqliteManage::GetCreateSQL(std::vector<std::string>& sqlTexts, const UString& table, const UString& dbName)
{
    return GetCreateSQL(sqlTexts, table.CStr(), dbName.CStr());
}

// Gathers the text of the table together with that of its indexes and triggers, which carry its
// name in tbl_name. The texts are appended to what the vector already holds. The existence check
// also vets the schema name used in the query below.
bool USqliteManage::GetCreateSQL(std::vector<std::string>& sqlTexts, const char* table, const char* dbName)
{
    if (!IsTableExists(table, dbName))
        return false;
    const std::string sql =
        "SELECT * FROM " + SchemaPrefix(dbName) + "SQLITE_MASTER WHERE tbl_name=" + QuoteLiteral(table) + " ";
    for (UDBRecordSet* rs = ExecQuery(sql.c_str(), false); rs != nullptr && !rs->AtEnd(); rs->StepRow())
        sqlTexts.emplace_back(rs->ReadString("sql", ""));
    return true;
}

bool USqliteManage::GetCreateTableSQL(std::string& sqlText, const UString& table, const UString& dbName)
{
    return GetCreateTableSQL(sqlText, table.CStr(), dbName.CStr());
}

bool USqliteManage::GetCreateTableSQL(std::string& sqlText, const char* table, const char* dbName)
{
    sqlText.clear();
    if (!IsTableExists(table, dbName))
        return false;
    // The type condition is needed because indexes and triggers share the same tbl_name and could
    // otherwise supply the first row.
    const std::string sql = "SELECT * FROM " + SchemaPrefix(dbName) + "SQLITE_MASTER WHERE tbl_name=" +
                            QuoteLiteral(table) + " AND type='table' ";
    UDBRecordSet* rs = ExecQuery(sql.c_str(), false);
    if (rs != nullptr)
        sqlText = rs->ReadString("sql", "");
    return true;
}

int32_t USqliteManage::Sleep(int32_t milliseconds) { return sqlite3_sleep(milliseconds); }

// Names are appended, and the result counts only those added by this call: with 2 names already
// there and 3 tables found it returns 3. SQLite's own tables, such as sqlite_sequence, are listed
// as well; views are not.
int32_t USqliteManage::GetTableList(std::vector<std::string>& names, const char* dbName)
{
    if (m_pDB == nullptr || !CheckIdentifier(dbName, true))
        return 0;
    const std::string sql = "SELECT * FROM " + SchemaPrefix(dbName) + "sqlite_master WHERE type='table'";
    int32_t added = 0;
    for (UDBRecordSet* rs = ExecQuery(sql.c_str(), false); rs != nullptr && !rs->AtEnd(); rs->StepRow())
    {
        names.emplace_back(rs->ReadString("tbl_name", ""));
        ++added;
    }
    return added;
}

bool USqliteManage::IsDBEncryption()
{
    if (m_pDB == nullptr)
        return true;
    return IsEncryption();
}

// The binder and the reader hold the address of their entry's handle, so they are deleted before
// the map lets its entries go.
void USqliteManage::FinalizeKeptQueries()
{
    for (auto& [id, kept] : m_mapKeptQueries)
    {
        sqlite3_finalize(kept.pVM);
        delete kept.pBinder;
        delete kept.pReader;
    }
    m_mapKeptQueries.clear();
}

// Runs a query that is compiled once per id and passes its first row to the callback. SQLITE_ROW
// means row was called, SQLITE_DONE that there was nothing to read, and other codes are failures.
// makeSql is called only when there is no compiled handle, so an id must stand for the same text
// each time. The record set is meant for use inside the callback, as the statement is reset
// afterwards.
int32_t USqliteManage::QueryFirstRowKept(int32_t id, const std::function<std::string()>& makeSql,
                                         const std::function<void(UDBStatement&)>& bind,
                                         const std::function<void(UDBRecordSet&)>& row)
{
    if (m_pDB == nullptr)
    {
        ZUF_ASSERT(m_pDB);
        return SQLITE_ERROR;
    }
    // The ad-hoc query this read stands for would have ended the shared
    // statement before compiling its own.
    Finalize();
    // The binder and reader keep the address of this entry's handle, so the map must be of a kind
    // whose entries do not move when others are added.
    KeptQuery& kept = m_mapKeptQueries[id];
    if (kept.pVM == nullptr)
    {
        const std::string sql = makeSql();
        const char* tail = nullptr;
        const int32_t rc = sqlite3_prepare_v2(m_pDB, sql.c_str(), -1, &kept.pVM, &tail);
        if (rc != SQLITE_OK)
        {
            ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), nullptr);
            return rc;
        }
        if (kept.pVM == nullptr) // an empty text compiles to no statement
            return SQLITE_DONE;
        // These helpers are made once per id. They point at the entry's handle field, not at one
        // handle, so they remain good after the text has been compiled again.
        if (kept.pBinder == nullptr)
        {
            kept.pBinder = new USqliteStatement(m_pPrivate->m_pEventNotify);
            kept.pBinder->SetVM(&kept.pVM);
            kept.pReader = new USqliteRecordSet(m_pPrivate->m_pEventNotify);
        }
    }
    bind(*kept.pBinder);
    if (kept.pVM == nullptr) // a failed bind was reported and finalized it
        return SQLITE_ERROR;
    int32_t rc = sqlite3_step(kept.pVM);
    if (rc == SQLITE_DONE)
    {
        sqlite3_reset(kept.pVM);
        return rc;
    }
    if (rc != SQLITE_ROW)
        return KeptQueryFailed(kept, rc);
    kept.pReader->SetVM(&kept.pVM);
    row(*kept.pReader);
    // Stepping past the row brings out an error that would come after it. The return value stays
    // SQLITE_ROW, since the callback has already had its data.
    rc = sqlite3_step(kept.pVM);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    {
        // A failure past the row was reported; the row was still read.
        char* expanded = sqlite3_expanded_sql(kept.pVM);
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), expanded);
        sqlite3_free(expanded);
    }
    // Ends the read, so the kept statement holds no lock between calls and can be bound again next
    // time.
    sqlite3_reset(kept.pVM);
    return SQLITE_ROW;
}

// Replaces the failed handle with a fresh one, so the next call under this id starts from a new
// statement. If the text no longer compiles the handle stays null, and the next call builds its
// SQL anew.
int32_t USqliteManage::KeptQueryFailed(KeptQuery& kept, int32_t rc)
{
    // The message and both texts are copied before the finalize, since they belong to the
    // connection's current error and to the statement. The expanded text has the bound values
    // filled in for the report; the plain one keeps its placeholders for the new compile.
    const std::string message = sqlite3_errmsg(m_pDB);
    char* expanded = sqlite3_expanded_sql(kept.pVM);
    const std::string text = expanded != nullptr ? expanded : "";
    sqlite3_free(expanded);
    const std::string sql = sqlite3_sql(kept.pVM);
    sqlite3_finalize(kept.pVM);
    kept.pVM = nullptr;
    // The ad-hoc query compiled its text at every read: when that compile
    // fails now (the table went away), it is the failure to report.
    const char* tail = nullptr;
    const int32_t compiled = sqlite3_prepare_v2(m_pDB, sql.c_str(), -1, &kept.pVM, &tail);
    if (compiled != SQLITE_OK)
    {
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, compiled, sqlite3_errmsg(m_pDB), nullptr);
        return compiled;
    }
    ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, message.c_str(), text.c_str());
    return rc;
}

// Compiles the first statement of the text into m_pVM; anything after it is not run. Empty text or
// a lone comment returns SQLITE_OK with m_pVM null, so callers test both.
int32_t USqliteManage::Compile(const char* sql)
{
    if (m_pDB == nullptr)
    {
        ZUF_ASSERT(m_pDB);
        return SQLITE_ERROR;
    }
    // Ends the previous shared statement, and with it the record set or statement object lent out
    // on that handle.
    Finalize();
    const char* tail = nullptr;
    const int32_t rc = sqlite3_prepare_v2(m_pDB, sql, -1, &m_pVM, &tail);
    if (rc != SQLITE_OK)
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), nullptr);
    return rc;
}

// Puts the handle in the first free slot, a null one being free, and returns the slot's address.
// m_pVM still holds the handle on return, so the caller must clear it. It must be called after a
// compile that gave a handle, because a null one would leave the slot marked free.
sqlite3_stmt** USqliteManage::GetStmtFromPool()
{
    for (sqlite3_stmt*& slot : m_apStmtPool)
    {
        if (slot == nullptr)
        {
            slot = m_pVM;
            return &slot;
        }
    }
    // Every slot is taken: the compiled handle is dropped and the caller gets
    // nothing, rather than a slot past the end of the pool.
    Finalize();
    ThrowWithErrno(m_pPrivate->m_pEventNotify, nullptr, SQLITE_FULL, "statement pool is full", nullptr);
    return nullptr;
}

// Must follow the failing call directly, as the message is that of the connection's latest error.
void USqliteManage::StatusCheck(int32_t rc)
{
    if (rc != SQLITE_OK && m_pDB != nullptr)
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, sqlite3_errmsg(m_pDB), nullptr);
}

// The position in the list is the value returned, so the words must stay in the order of
// DB_JOURNAL_TYPE: "persist" matches at 2 and gives the mode with value 2. Case is ignored. A word
// outside the list, such as "wal", gives DB_JOURNAL_UNKNOWN.
DB_JOURNAL_TYPE USqliteManage::GetJournalModeFromStr(const char* word)
{
    if (word == nullptr)
        return DB_JOURNAL_UNKNOWN;
    static const char* const kWords[] = {"delete", "truncate", "persist", "memory", "off"};
    for (int i = 0; i < 5; ++i)
        if (sqlite3_stricmp(word, kWords[i]) == 0)
            return static_cast<DB_JOURNAL_TYPE>(i);
    return DB_JOURNAL_UNKNOWN;
}

// Answers whether the schema can be read with the key now in use. An encrypted file opened with
// its own key reads normally and gives false, while any failure of the read gives true. The
// failure is not reported.
bool USqliteManage::IsEncryption()
{
    if (m_pVM != nullptr && sqlite3_stmt_busy(m_pVM))
        Finalize();
    return sqlite3_exec(m_pDB, "SELECT * FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK;
}

// On success rows points to one flat array with the column names first: 2 rows of 3 columns make 9
// entries, of which the first 3 are names, while rowCount is 2. The caller must hand the array to
// FreeTableRst. Either count pointer may be null.
int32_t USqliteManage::GetTableData(const char* sql, char*** rows, int32_t* rowCount, int32_t* columnCount)
{
    if (m_pDB == nullptr)
        return SQLITE_ERROR;
    int nRow = 0, nColumn = 0;
    char* error = nullptr;
    const int32_t rc = sqlite3_get_table(m_pDB, sql, rows, &nRow, &nColumn, &error);
    if (rowCount)
        *rowCount = nRow;
    if (columnCount)
        *columnCount = nColumn;
    if (rc != SQLITE_OK)
    {
        ThrowWithErrno(m_pPrivate->m_pEventNotify, m_pDB, rc, error ? error : sqlite3_errmsg(m_pDB), sql);
        sqlite3_free(error);
    }
    return rc;
}

// Takes only an array from GetTableData, as SQLite's table arrays need their own release call.
// Null is accepted.
int32_t USqliteManage::FreeTableRst(char** rows)
{
    sqlite3_free_table(rows);
    return SQLITE_OK;
}

// In SQL the text comes first and the pattern second, the reverse of the order DBIsLike takes.
void USqliteManage::CharLike(sqlite3_context* context, int argumentCount, sqlite3_value** values)
{
    // NULL never matches, as with SQL's own LIKE.
    if (argumentCount != 2 || sqlite3_value_type(values[0]) == SQLITE_NULL ||
        sqlite3_value_type(values[1]) == SQLITE_NULL)
    {
        // The answer is 0, not NULL, so a negated test differs from LIKE: NOT CharLike(NULL, 'a')
        // is true, while NULL NOT LIKE 'a' is NULL and selects nothing.
        UDBUserDefineFunc::ReturnDBIntValue(context, 0);
        return;
    }
    const std::string text = UDBUserDefineFunc::GetDBTextValue(values[0]);
    const std::string pattern = UDBUserDefineFunc::GetDBTextValue(values[1]);
    const bool match = UDBUserDefineFunc::DBIsLike(reinterpret_cast<const unsigned char*>(pattern.c_str()),
                                                   reinterpret_cast<const unsigned char*>(text.c_str()), true);
    UDBUserDefineFunc::ReturnDBIntValue(context, match ? 1 : 0);
}

// Guards the schema, table and alias names that are written into SQL text, where a value cannot be
// bound. With allowEmpty a missing name passes, since SchemaPrefix turns it into no prefix. A
// refusal is reported here, so callers only need to return.
bool USqliteManage::CheckIdentifier(const char* name, bool allowEmpty)
{
    if (allowEmpty && (name == nullptr || *name == '\0'))
        return true;
    if (IsPlainIdentifier(name))
        return true;
    ThrowWithErrno(m_pPrivate->m_pEventNotify, nullptr, SQLITE_ERROR, "name is not a plain identifier", nullptr);
    return false;
}
