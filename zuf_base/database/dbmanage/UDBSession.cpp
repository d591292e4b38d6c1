/*
 * Puts a session on top of one database manager: it opens databases, runs transactions and SQL,
 * moves rows between statements and objects in memory, saves object graphs, rebuilds tables and
 * copies data between files. Rows read one at a time come from a shared record set that the
 * manager owns, or from a second one that the session owns and finalizes before transactions,
 * closing and key changes. Work that must be all or nothing runs in a savepoint or a transaction.
 * Work on a second file opens a temporary session on it, attaches it under a fixed alias, or does
 * both.
 */
#include "UDBSession.h"

#include "DBCharArray.h"
#include "DBGUID.h"
#include "DBUtf8Convert.h"
#include "NLSTranslate.h"
#include "DBSqlText.h"
#include "UDBCompatExecutor.h"
#include "UDBCompatParser.h"
#include "UDBEventNotify.h"
#include "UDBManagerFactory.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBStatement.h"
#include "UDBValuePair.h"
#include "UDDLSQLMaker.h"
#include "UDMLSQLMaker.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UGUID.h"
#include "UImportStrategy.h"
#include "UMultiFieldDef.h"
#include "UMultiPersistObject.h"
#include "UObjectReader.h"
#include "UPerfLog.h"
#include "UPersistFieldDef.h"
#include "UPersistObject.h"
#include "UPersistObjectInterface.h"
#include "UPersistTree.h"
#include "UPersistTreeNode.h"
#include "UPathTool.h"
#include "UQueryExpression.h"
#include "USTableSelectSQLMaker.h"
#include "UStrConvertor.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"
#include "UTableDef.h"
// Graph storage
#include "UDAGDataAccessor.h"
#include "UDAGRootNodeIterator.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UPersistDAGEdge.h"
#include "UPersistDAGPrivate.h"
#include "UReadWriteLock.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

// Process-wide switch for converting texts to and from UTF-8. The constructors copy it into
// UQueryExpression, so a change reaches the expressions with the next session that is made, while
// binds and reads look at the switch itself and follow it at once.
bool UDBSession::m_bToUTF8 = false;
// Receives the user-facing text for a full or write-protected disk. While it is null,
// InformStrategy does nothing.
DBInfoStrategy UDBSession::m_funInfoStrategy = nullptr;
// Pages asked for in one step of BackupDB's loop: with 5, a source of 12 pages is copied as 5, 5
// and 2.
std::int32_t UDBSession::m_nBackUpPageNum = 5;

namespace
{
constexpr const char* kLogger = "zuvavir.database";
constexpr const char* kEngineName = "Sqlite";
constexpr const char* kNoSpaceText = "Operation failed. No enough space. Please clean the disk and retry.";
constexpr const char* kWriteProtectText = "Operation failed. Disk is in write-protect.";

// The result codes of the engine that the session looks at.
constexpr std::int32_t kCodeOk = 0;
// SQLite's generic error. The session also answers it itself where no engine call could be made,
// as StepBackupDB does without a handle.
constexpr std::int32_t kCodeError = 1;
constexpr std::int32_t kCodeBusy = 5;
constexpr std::int32_t kCodeLocked = 6;
constexpr std::int32_t kCodeReadOnly = 8;
constexpr std::int32_t kCodeFull = 13;
// SQLite's code for a statement without further rows and for a backup whose pages are all copied.
// BackupDB takes it as its only success.
constexpr std::int32_t kCodeDone = 101;

// Lets a null text go into std::string and into the %s of a log line, neither of which accepts a
// null pointer.
const char* Safe(const char* text) { return text != nullptr ? text : ""; }

bool IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// Passes on what CStr answers, without turning an empty text into null. The overloads that need
// null for an absent schema test for emptiness themselves.
const char* TextOrNull(const UString& text) { return text.CStr(); }

// The blob of a column in a buffer of its own, for the caller to free with
// delete[]; null, with a length of 0, for a null or empty value.
unsigned char* CopyBlob(UDBRecordSet& record_set, std::int32_t n_index, std::int32_t& n_len)
{
    n_len = 0;
    const unsigned char* p_bytes = record_set.ReadBlob(n_index, &n_len);
    if (p_bytes == nullptr || n_len <= 0)
    {
        n_len = 0;
        return nullptr;
    }
    // The copy is needed because the engine's bytes stay valid only until the record set steps,
    // and Get steps right after it has read the value.
    auto* p_copy = new unsigned char[static_cast<std::size_t>(n_len)];
    std::memcpy(p_copy, p_bytes, static_cast<std::size_t>(n_len));
    return p_copy;
}
} // namespace

// ---- Construction and lifecycle -----------------------------------------

UDBSession::UDBSession()
    : m_bOwnDBManage(false), m_pDBManage(nullptr), m_pDBRecordSet(nullptr), m_pDelayerDBRecordSet(nullptr),
      m_pEventNotify(nullptr)
{
    UQueryExpression::m_bUseUTF8 = m_bToUTF8;
}

// Borrows the manager: m_bOwnDBManage stays false, so neither the destructor nor a failed open
// deletes it, and it has to outlive the session. The notifier is kept for ThrowException.
UDBSession::UDBSession(UDBManage* p_manage, UDBEventNotify* p_notify)
    : m_bOwnDBManage(false), m_pDBManage(p_manage), m_pDBRecordSet(nullptr), m_pDelayerDBRecordSet(nullptr),
      m_pEventNotify(p_notify)
{
    UQueryExpression::m_bUseUTF8 = m_bToUTF8;
}

// Makes a manager of its own, which takes over the notifier, and opens the file with it. A
// constructor has no result, so callers test IsDBOpenSuccess, which answers false once a failed
// open has released the manager.
UDBSession::UDBSession(const char* sz_db_file, UDBEventNotify* p_notify, const char* sz_key, std::int32_t n_key_len)
    : m_bOwnDBManage(true), m_pDBManage(nullptr), m_pDBRecordSet(nullptr), m_pDelayerDBRecordSet(nullptr),
      m_pEventNotify(p_notify)
{
    ZUF_ASSERT(sz_db_file);
    UQueryExpression::m_bUseUTF8 = m_bToUTF8;

    m_pDBManage = UDBManagerFactory::GetCurrentDataBase(kEngineName, m_pEventNotify);
    if (m_pDBManage == nullptr)
        return;
    // A negative length goes on to the manager, which refuses it.
    if ((sz_key == nullptr || n_key_len == 0) && n_key_len >= 0)
    {
        // A null key and a length of 0 both mean that there is no key, so either one normalises
        // the pair to null and 0: ("abc", 0) and (null, 3) open alike, while ("abc", -1) goes on
        // unchanged.
        sz_key = nullptr;
        n_key_len = 0;
    }
    if (sz_db_file == nullptr || m_pDBManage->OpenDatabase(sz_db_file, sz_key, n_key_len) != kCodeOk)
    {
        // The pass phrase never reaches the log.
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("UDBSession::UDBSession, Open database failed(%s), error info(%s)",
                                               Safe(sz_db_file), Safe(m_pDBManage->ErrorMessage())));
        // Leaves the manager pointer null, so that later calls take their no-manager path instead
        // of asking a manager that has no database open.
        ReleaseOwnedManager();
    }
}

UDBSession::~UDBSession()
{
    // The session's own record set goes first, while the manager whose connection it reads from
    // still exists.
    FinalizeDelayerDBRecordSet();
    if (m_bOwnDBManage)
        ReleaseOwnedManager();
}

// Deletes the manager and clears the pointers that depended on it. A second call finds a null
// manager and returns, so the failed open in the constructor and the destructor can both call it.
// The owner flag stays as it is, and OpenDatabase may create a new manager later.
void UDBSession::ReleaseOwnedManager()
{
    if (m_pDBManage == nullptr)
        return;
    FinalizeDelayerDBRecordSet();
    UDBManagerFactory::ReleaseCurrentDataBase(m_pDBManage);
    m_pDBManage = nullptr;
    // The shared record set belonged to the manager, and the notifier handed
    // to it went with it: neither may be reached again.
    m_pDBRecordSet = nullptr;
    // An OpenDatabase that follows therefore creates its manager with a null notifier, and the
    // manager then makes one for itself.
    m_pEventNotify = nullptr;
}

// Uses the manager the session has, or makes one that the session then owns. After a failure the
// first error's code, errno and words stay readable in the session even though an owned manager is
// deleted together with its notifier; a borrowed manager is left in place.
bool UDBSession::OpenDatabase(const char* sz_db_file, const char* sz_key, std::int32_t n_key_len)
{
    if (m_pDBManage == nullptr)
    {
        m_pDBManage = UDBManagerFactory::GetCurrentDataBase(kEngineName, m_pEventNotify);
        if (m_pDBManage == nullptr)
            return false;
        m_bOwnDBManage = true;
    }
    // Results of the database open so far are let go before another one is opened. The session's
    // own set is finalized, the shared one only forgotten, because the manager owns it.
    FinalizeDelayerDBRecordSet();
    m_pDBRecordSet = nullptr;
    // A negative length goes on to the manager, which refuses it.
    if ((sz_key == nullptr || n_key_len == 0) && n_key_len >= 0)
    {
        sz_key = nullptr;
        n_key_len = 0;
    }
    m_nOpenFailureCode = 0;
    m_nOpenFailureErrno = 0;
    m_strOpenFailureWords.clear();
    // The notifier keeps its first error until it is told to forget it. Without this call, a
    // failure from before this open could be reported as the reason it failed.
    m_pDBManage->ForgetFirstError();
    if (sz_db_file != nullptr && m_pDBManage->OpenDatabase(sz_db_file, sz_key, n_key_len) == kCodeOk)
        return true;
    // All three have to be taken before ReleaseOwnedManager below, which deletes the manager that
    // answers them. The words go into a string of the session for the same reason.
    m_nOpenFailureCode = m_pDBManage->FirstErrorCode();
    m_nOpenFailureErrno = m_pDBManage->FirstSystemErrno();
    m_strOpenFailureWords = m_pDBManage->FirstErrorWords();
    if (m_bOwnDBManage)
        ReleaseOwnedManager();
    return false;
}

bool UDBSession::OpenDatabase(const UString& str_db_file, const char* sz_key, std::int32_t n_key_len)
{
    return OpenDatabase(TextOrNull(str_db_file), sz_key, n_key_len);
}

// A session without a manager counts as closed. The manager is kept after the close, whether owned
// or not, so that OpenDatabase can use it again.
bool UDBSession::CloseDatabase()
{
    if (m_pDBManage == nullptr)
        return true;
    FinalizeDelayerDBRecordSet();
    m_pDBRecordSet = nullptr;
    return m_pDBManage->CloseDatabase() == kCodeOk;
}

// Needs an open database. The session's own record set is finalized first, so that it holds no
// read open while the manager changes the key.
bool UDBSession::ReKey(const char* sz_key, std::int32_t n_key_len)
{
    if (m_pDBManage == nullptr || !m_pDBManage->IsDataBaseOpenSuccess())
        return false;
    FinalizeDelayerDBRecordSet();
    return m_pDBManage->DBRekey(sz_key, n_key_len) == kCodeOk;
}

bool UDBSession::AttachDatabase(const char* sz_db_file, const char* sz_alias, const char* sz_key,
                                std::int32_t n_key_len)
{
    if (m_pDBManage == nullptr)
        return false;
    if ((IsEmpty(sz_key) || n_key_len == 0) && n_key_len >= 0)
    {
        // An absent key is handed to the attach as an empty text, where OpenDatabase passes null.
        // A negative length leaves the caller's pair unchanged here too, so that the manager gets
        // to see it.
        sz_key = "";
        n_key_len = 0;
    }
    return m_pDBManage->AttachDatabase(sz_db_file, sz_alias, sz_key, n_key_len) == kCodeOk;
}

bool UDBSession::AttachDatabase(const UString& str_db_file, const UString& str_alias, const char* sz_key,
                                std::int32_t n_key_len)
{
    return AttachDatabase(TextOrNull(str_db_file), TextOrNull(str_alias), sz_key, n_key_len);
}

bool UDBSession::DetachDatabase(const char* sz_alias)
{
    if (m_pDBManage == nullptr)
        return false;
    return m_pDBManage->DetachDatabase(sz_alias) == kCodeOk;
}

bool UDBSession::DetachDatabase(const UString& str_alias) { return DetachDatabase(TextOrNull(str_alias)); }

// ---- Status and properties ------------------------------------------------

bool UDBSession::IsDBOpenSuccess() { return m_pDBManage != nullptr && m_pDBManage->IsDataBaseOpenSuccess(); }

// Without a manager the answer is true, since nothing can be written through such a session. The
// other status questions around it answer false in that case.
bool UDBSession::IsReadOnly() { return m_pDBManage == nullptr || m_pDBManage->IsReadOnly(); }

bool UDBSession::IsDBEncryption() { return m_pDBManage != nullptr && m_pDBManage->IsDBEncryption(); }

bool UDBSession::IsDBInTransaction() { return m_pDBManage != nullptr && m_pDBManage->IsDBInTransaction(); }

// Null without a manager, which is why the log lines wrap it in Safe.
const char* UDBSession::GetDBFilePath() { return m_pDBManage != nullptr ? m_pDBManage->GetDBFilePath() : nullptr; }

// The read clears the code in the notifier. A caller that needs it twice keeps a copy, as
// CommitTransaction does, and methods that judge a run by it read it once beforehand just to
// discard an older error.
std::int32_t UDBSession::ErrorCode() { return m_pDBManage != nullptr ? m_pDBManage->ErrorCode() : 0; }

const char* UDBSession::ErrorMessage() { return m_pDBManage != nullptr ? m_pDBManage->ErrorMessage() : nullptr; }

std::int32_t UDBSession::GetDBCustomVersion(const char* sz_db_name)
{
    return m_pDBManage != nullptr ? m_pDBManage->GetDBCustomVersion(sz_db_name) : 0;
}

bool UDBSession::SetDBCustomVersion(std::int32_t n_version, const char* sz_db_name)
{
    return m_pDBManage != nullptr && m_pDBManage->SetDBCustomVersion(n_version, sz_db_name) == kCodeOk;
}

DB_JOURNAL_TYPE UDBSession::GetDBJournalMode(const char* sz_db_name)
{
    return m_pDBManage != nullptr ? m_pDBManage->GetDBJournalMode(sz_db_name) : DB_JOURNAL_UNKNOWN;
}

DB_JOURNAL_TYPE UDBSession::GetDBJournalMode(const UString& str_db_name)
{
    return GetDBJournalMode(TextOrNull(str_db_name));
}

// The range test relies on DB_JOURNAL_TRUNCATE being the lowest and DB_JOURNAL_OFF the highest of
// the accepted enumerators, so a mode added to the enumeration has to respect that order.
bool UDBSession::SetDBJournalMode(const char* sz_db_name, DB_JOURNAL_TYPE t_mode)
{
    if (m_pDBManage == nullptr)
        return false;
    // Only the four modes other than the default can be chosen.
    if (t_mode < DB_JOURNAL_TRUNCATE || t_mode > DB_JOURNAL_OFF)
        return false;
    return m_pDBManage->SetDBJournalMode(sz_db_name, t_mode);
}

bool UDBSession::SetDBJournalMode(const UString& str_db_name, DB_JOURNAL_TYPE t_mode)
{
    return SetDBJournalMode(TextOrNull(str_db_name), t_mode);
}

std::int64_t UDBSession::LastInsertRowId() { return m_pDBManage != nullptr ? m_pDBManage->LastInsertRowId() : 0; }

std::int32_t UDBSession::GetDatabaseTotalSize()
{
    return m_pDBManage != nullptr ? m_pDBManage->GetDatabaseTotalSize() : 0;
}

std::int32_t UDBSession::GetDatabaseFreeSize() { return m_pDBManage != nullptr ? m_pDBManage->GetDatabaseFreeSize() : 0; }

std::int32_t UDBSession::GetDBTotalChangedRow()
{
    return m_pDBManage != nullptr ? m_pDBManage->GetDBTotalChangedRow() : 0;
}

// Without a manager this answers -1, whereas the counters above answer 0 in that case.
std::int64_t UDBSession::GetAutoIncrementKey(const char* sz_table, const char* sz_db_name)
{
    return m_pDBManage != nullptr ? m_pDBManage->GetAutoIncrementKey(sz_table, sz_db_name) : -1;
}

std::int64_t UDBSession::GetAutoIncrementKey(const UString& str_table, const UString& str_db_name)
{
    return GetAutoIncrementKey(TextOrNull(str_table), TextOrNull(str_db_name));
}

// Accepts values from 1 on. A value of 0 or below, or an empty table name, is refused before the
// manager is asked.
bool UDBSession::SetAutoIncrementKey(const char* sz_table, std::int64_t n_value, const char* sz_db_name)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table) || n_value < 1)
        return false;
    return m_pDBManage->SetAutoIncrementKey(sz_table, n_value, sz_db_name) == kCodeOk;
}

bool UDBSession::SetAutoIncrementKey(const UString& str_table, std::int64_t n_value, const UString& str_db_name)
{
    return SetAutoIncrementKey(TextOrNull(str_table), n_value, TextOrNull(str_db_name));
}

bool UDBSession::IsTableExists(const char* sz_table, const char* sz_db_name)
{
    return m_pDBManage != nullptr && m_pDBManage->IsTableExists(sz_table, sz_db_name);
}

bool UDBSession::IsTableExists(const UString& str_table, const UString& str_db_name)
{
    // An empty schema text becomes null, the manager's default for that argument, so a UString
    // caller without a schema asks the same question as a caller that leaves the argument out.
    const char* db = TextOrNull(str_db_name);
    return IsTableExists(TextOrNull(str_table), IsEmpty(db) ? nullptr : db);
}

bool UDBSession::IsTempTableExists(const char* sz_table)
{
    return m_pDBManage != nullptr && m_pDBManage->IsTempTableExists(sz_table, nullptr);
}

bool UDBSession::IsTempTableExists(const UString& str_table) { return IsTempTableExists(TextOrNull(str_table)); }

bool UDBSession::IsTriggerExists(const char* sz_trigger)
{
    return m_pDBManage != nullptr && m_pDBManage->IsTriggerExists(sz_trigger, nullptr);
}

bool UDBSession::IsTriggerExists(const UString& str_trigger) { return IsTriggerExists(TextOrNull(str_trigger)); }

// ---- Transactions -----------------------------------------------------------

void UDBSession::InformStrategy(std::int32_t n_code, bool b_translate)
{
    if (m_funInfoStrategy == nullptr)
        return;
    // Only two codes have a text of their own: 13 for a full disk and 8 for a read-only one. Any
    // other code leaves the pointer null and the strategy is not called, so a busy database (5)
    // shows only in the caller's false.
    const char* text = nullptr;
    if (n_code == kCodeFull)
        text = kNoSpaceText;
    else if (n_code == kCodeReadOnly)
        text = kWriteProtectText;
    if (text == nullptr)
        return;
    if (!b_translate)
    {
        m_funInfoStrategy(text);
        return;
    }
    // The translation takes a writable text; it returns the text itself or
    // the table's translation, neither of which is ours to free.
    std::string copy(text);
    m_funInfoStrategy(NLSTranslate(copy.data()));
}

// The session's own record set is finalized first, so that a read begun outside the transaction
// does not stay open inside it.
bool UDBSession::StartTransaction()
{
    if (m_pDBManage == nullptr)
        return false;
    FinalizeDelayerDBRecordSet();
    if (m_pDBManage->StartTransaction() == kCodeOk)
        return true;
    USysLog::Instance()->Error(kLogger, UStrLogItem("UDBSession::StartTransaction failed(%s), error info(%s)",
                                                    Safe(GetDBFilePath()), Safe(ErrorMessage())));
    return false;
}

bool UDBSession::StartImmediateTransaction()
{
    return StartLockingTransaction(&UDBManage::StartImmediateTransaction, "StartImmediateTransaction", true);
}

bool UDBSession::StartExclusiveTransaction()
{
    return StartLockingTransaction(&UDBManage::StartExclusiveTransaction, "StartExclusiveTransaction", false);
}

// Shared body of the two locking starts. The member pointer names a virtual method of UDBManage,
// so the call still reaches the engine's override. The flag decides only whether the strategy's
// text goes through NLSTranslate first; the exclusive start hands it over untranslated.
bool UDBSession::StartLockingTransaction(std::int32_t (UDBManage::*p_start)(), const char* sz_name, bool b_translate)
{
    if (m_pDBManage == nullptr)
        return false;
    FinalizeDelayerDBRecordSet();
    if ((m_pDBManage->*p_start)() == kCodeOk)
        return true;
    if (m_funInfoStrategy != nullptr)
    {
        InformStrategy(ErrorCode(), b_translate);
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDBSession::%s failed(%s), error info(%s)", sz_name,
                                                        Safe(GetDBFilePath()), Safe(ErrorMessage())));
    }
    return false;
}

// A failed commit is followed by a rollback right here, so false means that the changes were given
// up and not that the transaction is waiting for a second attempt.
bool UDBSession::CommitTransaction()
{
    if (m_pDBManage == nullptr)
        return false;
    UPerfLog perf("UDBSession::CommitTransaction");
    FinalizeDelayerDBRecordSet();
    if (m_pDBManage->CommitTransaction() == kCodeOk)
        return true;
    // Taken before the rollback like the message: InformStrategy runs after it and has to see why
    // the commit failed, not how the rollback went.
    const std::int32_t n_code = ErrorCode();
    // The message is read before the rollback, which would record its own.
    const std::string message = Safe(ErrorMessage());
    m_pDBManage->RollBack();
    InformStrategy(n_code, true);
    USysLog::Instance()->Error(kLogger, UStrLogItem("UDBSession::CommitTransaction failed(%s), error info(%s)",
                                                    Safe(GetDBFilePath()), message.c_str()));
    return false;
}

bool UDBSession::RollBack()
{
    if (m_pDBManage == nullptr)
        return false;
    FinalizeDelayerDBRecordSet();
    return m_pDBManage->RollBack() == kCodeOk;
}

// ---- SQL --------------------------------------------------------------------

bool UDBSession::ExecDML(const char* sz_sql, DBExecCallback p_callback, void* p_context)
{
    if (m_pDBManage == nullptr)
        return false;
    return m_pDBManage->ExecDML(sz_sql, p_callback, p_context) == kCodeOk;
}

bool UDBSession::ExecDML(const UString& str_sql, DBExecCallback p_callback, void* p_context)
{
    return ExecDML(TextOrNull(str_sql), p_callback, p_context);
}

// Runs on the manager's shared ad-hoc statement. The record set stays with the manager: the caller
// reads it but does not delete it, and has to be done with it before the next ad-hoc query or
// Finalize.
UDBRecordSet* UDBSession::ExecQuery(const char* sz_sql)
{
    if (m_pDBManage == nullptr || sz_sql == nullptr)
        return nullptr;
    return m_pDBManage->ExecQuery(sz_sql, false);
}

UDBRecordSet* UDBSession::ExecQuery(const UString& str_sql) { return ExecQuery(TextOrNull(str_sql)); }

bool UDBSession::Finalize() { return m_pDBManage != nullptr && m_pDBManage->Finalize() == kCodeOk; }

// Ends the one record set the session owns, which Get makes for objects whose GetNeedSaveSet is
// true. The pointer is reset, so a further call does nothing, and methods can call this without
// checking first.
void UDBSession::FinalizeDelayerDBRecordSet()
{
    if (m_pDelayerDBRecordSet == nullptr)
        return;
    m_pDelayerDBRecordSet->Finalize();
    delete m_pDelayerDBRecordSet;
    m_pDelayerDBRecordSet = nullptr;
}

// Ends the ad-hoc statement, the session's own record set and the pooled statements. Ids handed
// out for pooled statements can still be used: DAGQueryStatement, for one, compiles its text again
// when the pool no longer has the id.
bool UDBSession::ResetDataBase()
{
    if (m_pDBManage == nullptr)
        return false;
    const bool b_ok = m_pDBManage->Finalize() == kCodeOk;
    FinalizeDelayerDBRecordSet();
    m_pDBManage->FinalizePool();
    return b_ok;
}

void UDBSession::SetAutoFinalize(bool b_auto)
{
    if (m_pDBManage != nullptr)
        m_pDBManage->SetAutoFinalize(b_auto);
}

bool UDBSession::AddFunction(const char* sz_name, void* p_context, DBScalarFunction p_function,
                             std::int32_t n_arg_count)
{
    return m_pDBManage != nullptr && m_pDBManage->AddFunction(sz_name, p_context, p_function, n_arg_count) == kCodeOk;
}

bool UDBSession::AddFunction(const UString& str_name, void* p_context, DBScalarFunction p_function,
                             std::int32_t n_arg_count)
{
    return AddFunction(TextOrNull(str_name), p_context, p_function, n_arg_count);
}

bool UDBSession::CreateCollation(const char* sz_name, void* p_context, DBCollationCompare p_compare,
                                 DBCollationDestroy p_destroy)
{
    return m_pDBManage != nullptr &&
           m_pDBManage->CreateCollation(sz_name, p_context, p_compare, p_destroy) == kCodeOk;
}

void* UDBSession::SetUpdateHook(void* p_context, DBUpdateHook p_hook)
{
    return m_pDBManage != nullptr ? m_pDBManage->SetUpdateHook(p_context, p_hook) : nullptr;
}

// ---- Checks and maintenance ---------------------------------------------------

bool UDBSession::IntegrityCheckDatabase(std::string* p_result)
{
    if (m_pDBManage == nullptr)
        return false;
    if (m_pDBManage->IntegrityCheckDatabase(p_result))
        return true;
    USysLog::Instance()->Error(kLogger,
                               UStrLogItem("UDBSession::IntegrityCheckDatabase failed(%s), error info(%s)",
                                           Safe(GetDBFilePath()), Safe(ErrorMessage())));
    return false;
}

bool UDBSession::QuickCheckDatabase(std::string* p_result)
{
    return m_pDBManage != nullptr && m_pDBManage->QuickCheckDatabase(p_result);
}

bool UDBSession::VacuumDatabase() { return m_pDBManage != nullptr && m_pDBManage->VacuumDatabase() == kCodeOk; }

// Does nothing while the notifier pointer is null, which is so when none was given at construction
// and after an owned manager has been released.
void UDBSession::ThrowException()
{
    if (m_pEventNotify != nullptr)
        m_pEventNotify->ThrowException(kCodeError, "DB_ERROR", nullptr);
}

// ---- Backup -----------------------------------------------------------------

bool UDBSession::BackupDB(const char* sz_target_file)
{
    // The copy is opened with a notifier of its own: handing ours over would
    // let the temporary manager delete it.
    UDBSession target(sz_target_file, nullptr, nullptr, 0);
    if (!target.IsDBOpenSuccess() || m_pDBManage == nullptr)
        return false;
    void* p_handle = StartBackupDB(&target, "main", "main");
    if (p_handle == nullptr)
        return false;
    std::int32_t n_result = kCodeOk;
    // The manager's step already waits when the source or the copy is busy or
    // locked; a step that made progress goes straight on.
    do
    {
        // Codes 5 (busy) and 6 (locked) go round again just like 0. Code 101 ends the loop as a
        // success and any other code ends it as a failure.
        n_result = StepBackupDB(p_handle, m_nBackUpPageNum);
    } while (n_result == kCodeOk || n_result == kCodeBusy || n_result == kCodeLocked);
    // Done after a failed step as well, so that the backup has ended before the target session
    // goes out of scope and closes its file.
    FinishBackupDB(p_handle);
    return n_result == kCodeDone;
}

bool UDBSession::BackupDB(const UString& str_target_file) { return BackupDB(TextOrNull(str_target_file)); }

// The backup runs between the two managers, so both sessions have to stay alive and keep their
// databases open until FinishBackupDB. Null when either side has no manager.
void* UDBSession::StartBackupDB(UDBSession* p_target, const char* sz_src_db_name, const char* sz_dst_db_name)
{
    if (m_pDBManage == nullptr || p_target == nullptr || p_target->m_pDBManage == nullptr)
        return nullptr;
    return m_pDBManage->StartBackupDB(p_target->m_pDBManage, sz_src_db_name, sz_dst_db_name);
}

std::int32_t UDBSession::StepBackupDB(void* p_handle, std::int32_t n_pages)
{
    // An error code rather than 0, because a loop like the one in BackupDB takes 0 as progress and
    // would call again without end.
    if (m_pDBManage == nullptr || p_handle == nullptr)
        return kCodeError;
    return m_pDBManage->StepBackupDB(p_handle, n_pages);
}

bool UDBSession::FinishBackupDB(void* p_handle)
{
    if (m_pDBManage == nullptr || p_handle == nullptr)
        return false;
    return m_pDBManage->FinishBackupDB(p_handle) == kCodeOk;
}

std::int32_t UDBSession::FinishedProgressofBackUpDB(void* p_handle)
{
    return m_pDBManage != nullptr && p_handle != nullptr ? m_pDBManage->FinishedProgressofBackUpDB(p_handle) : 0;
}

std::int32_t UDBSession::TotalProgressofBackUpDB(void* p_handle)
{
    return m_pDBManage != nullptr && p_handle != nullptr ? m_pDBManage->TotalProgressofBackUpDB(p_handle) : 0;
}

// ---- Statics ------------------------------------------------------------------

void UDBSession::SetInfoStrategy(DBInfoStrategy p_strategy) { m_funInfoStrategy = p_strategy; }

void UDBSession::SetLocalToUTF8(bool b_to_utf8) { m_bToUTF8 = b_to_utf8; }

// ---- Binding ------------------------------------------------------------------

bool UDBSession::BindStatement(UDBStatement* p_stmt, DB_DATA_TYPE t_type, std::int32_t n_index, const void* p_value)
{
    return BindByType(p_stmt, t_type, n_index, p_value, false);
}

// Differs from BindStatement in the last argument, which asks for the plain form, and in the order
// of its parameters: here the value comes before the index.
bool UDBSession::BindStmt(UDBStatement* p_stmt, DB_DATA_TYPE t_type, const void* p_value, std::int32_t n_index)
{
    return BindByType(p_stmt, t_type, n_index, p_value, true);
}

namespace
{
// The binds whose text needs a buffer of its own first: converted to UTF-8,
// or a GUID written out. Kept out of BindValue, so that the common binds of
// every saved field carry none of those buffers.
[[gnu::noinline]] std::int32_t BindMadeText(UDBStatement* p_stmt, DB_DATA_TYPE t_type, std::int32_t n_index,
                                            const void* p_value, bool b_plain)
{
    switch (t_type)
    {
    case DB_STRING:
    case DB_FILE_PATH:
        // The converted string is a temporary that lives until the end of this statement, so
        // BindText has to be done with its pointer when it returns. The same holds for the other
        // temporaries bound in this function.
        return p_stmt->BindText(n_index, ConvertToUTF8(*static_cast<const std::string*>(p_value)).c_str());
    case DB_CHAR_ARRAY:
        return p_stmt->BindText(n_index, ConvertToUTF8(static_cast<const char*>(p_value)).c_str());
    case DB_GUID:
    {
        const UGUID& guid = *static_cast<const UGUID*>(p_value);
        // Plain binds store the text DBGUID makes of the GUID; the others store the text that
        // UGUID writes into a buffer of its own fixed size.
        if (b_plain)
        {
            DBGUID conv;
            return p_stmt->BindText(n_index, conv.GetString(guid).c_str());
        }
        char buffer[UGUID::mStrBufSize];
        guid.GetString(buffer);
        return p_stmt->BindText(n_index, buffer);
    }
    default:
        // BindValue sends only texts and GUIDs here. Any other type gets an error code, which
        // BindValue turns into false.
        return kCodeError;
    }
}

// BindByType's rule, with the session's conversion switch passed in. Kept
// in this file's own namespace so that the binding loops below call (and may
// inline) it directly: a member of an exported class is reached through the
// symbol table on every call, and an object's save binds every field.
inline bool BindValue(UDBStatement* p_stmt, DB_DATA_TYPE t_type, std::int32_t n_index, const void* p_value,
                      bool b_plain, bool b_to_utf8)
{
    // ZUF_ASSERT reports the null pointer; the return behind it is what keeps the code below from
    // using it. The same pairing guards the arguments of other methods in the session.
    if (p_stmt == nullptr)
    {
        ZUF_ASSERT(p_stmt);
        return false;
    }
    if (p_value == nullptr)
    {
        ZUF_ASSERT(p_value);
        return false;
    }
    // The plain form binds texts as they are, writes GUIDs through DBGUID and
    // knows no double members.
    const bool b_convert = b_to_utf8 && !b_plain;
    std::int32_t rc = kCodeError;
    switch (t_type)
    {
    case DB_BOOL:
        // The member is read as a byte, so whatever is not zero is stored as 1 and reads back as
        // true.
        rc = p_stmt->BindInt(n_index, *static_cast<const unsigned char*>(p_value) != 0 ? 1 : 0);
        break;
    case DB_SHORT:
        rc = p_stmt->BindInt(n_index, *static_cast<const std::int16_t*>(p_value));
        break;
    case DB_INT:
        rc = p_stmt->BindInt(n_index, *static_cast<const std::int32_t*>(p_value));
        break;
    case DB_INT64:
        rc = p_stmt->BindInt64(n_index, *static_cast<const std::int64_t*>(p_value));
        break;
    case DB_FLOAT:
        rc = p_stmt->BindDouble(n_index, *static_cast<const float*>(p_value));
        break;
    case DB_DOUBLE:
        if (b_plain)
        {
            ZUF_ASSERT(false);
            return false;
        }
        rc = p_stmt->BindDouble(n_index, *static_cast<const double*>(p_value));
        break;
    case DB_STRING:
    case DB_FILE_PATH:
        // The text is passed as a C string in both forms, so it ends at the first zero byte even
        // when the std::string is longer.
        rc = b_convert ? BindMadeText(p_stmt, t_type, n_index, p_value, b_plain)
                       : p_stmt->BindText(n_index, static_cast<const std::string*>(p_value)->c_str());
        break;
    case DB_CHAR_ARRAY:
        rc = b_convert ? BindMadeText(p_stmt, t_type, n_index, p_value, b_plain)
                       : p_stmt->BindText(n_index, static_cast<const char*>(p_value));
        break;
    case DB_GUID:
        rc = BindMadeText(p_stmt, t_type, n_index, p_value, b_plain);
        break;
    default:
        ZUF_ASSERT(false);
        return false;
    }
    return rc == kCodeOk;
}
} // namespace

bool UDBSession::BindByType(UDBStatement* p_stmt, DB_DATA_TYPE t_type, std::int32_t n_index, const void* p_value,
                            bool b_plain)
{
    return BindValue(p_stmt, t_type, n_index, p_value, b_plain, m_bToUTF8);
}

// Binds the members of an object to the parameters of an insert or an update. True says that a
// statement and a definition were given; callers judge the binds and the run together through
// ErrorCode after Execute, as SaveDAGEdge does.
bool UDBSession::PrepareStmt(UDBStatement* p_stmt, const UPersistFieldDef* p_def, std::int32_t n_field_num,
                             void* p_data, bool b_insert)
{
    if (p_stmt == nullptr || p_def == nullptr)
        return false;
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        const UPersistFieldDef& def = p_def[n_num];
        // An insert takes the fields marked m_bInsert, an update those marked m_bUpdate. A key
        // that the engine numbers has m_bInsert off, which is also how GetPrimaryKeyIndex finds
        // it.
        if (b_insert ? !def.m_bInsert : !def.m_bUpdate)
            continue;
        // The number comes from the field's place in the definition, not from how many fields were
        // bound. With three fields of which the second is skipped, the values go to ?1 and ?3, so
        // the statement's text has to number its parameters the same way.
        const std::int32_t n_index = n_num + 1;
        // -1 marks a field that has no member in the object. Nothing is bound for it, but its
        // parameter number stays used up.
        if (def.m_nAddress == -1)
        {
            ZUF_ASSERT(-1 != p_def[n_num].m_nAddress);
            continue;
        }
        void* p_value = def.GetDataAddr(p_data);
        if (p_value == nullptr)
        {
            // An address relative to a record, and no record.
            ZUF_ASSERT(p_value);
            continue;
        }
        if (def.m_tFieldType == DB_BLOB)
        {
            if (def.m_nBlobLenAddress == -1)
            {
                ZUF_ASSERT(-1 != p_def[n_num].m_nBlobLenAddress);
                continue;
            }
            const void* p_len = def.GetBlobLenAddr(p_data);
            if (p_len == nullptr)
            {
                ZUF_ASSERT(p_len);
                continue;
            }
            // The member holds a pointer to the bytes and not the bytes themselves, so its address
            // is read as a pointer to a pointer. The length sits in a member of its own, found
            // through m_nBlobLenAddress.
            const unsigned char* p_bytes = *static_cast<unsigned char* const*>(p_value);
            p_stmt->BindBlob(n_index, p_bytes, *static_cast<const std::int32_t*>(p_len));
            continue;
        }
        BindValue(p_stmt, def.m_tFieldType, n_index, p_value, false, m_bToUTF8);
    }
    return true;
}

// Binds a list of values by position, the first to ?1. The result only tells that a statement and
// a list were given, and a count of 0 binds nothing and is fine.
bool UDBSession::PrepareStmt(UDBStatement* p_stmt, const UDBValuePair* p_value, std::int32_t n_num)
{
    if (p_stmt == nullptr || p_value == nullptr)
        return false;
    for (std::int32_t n = 0; n < n_num; ++n)
    {
        const UDBValuePair& pair = p_value[n];
        const std::int32_t n_index = n + 1;
        switch (pair.tType)
        {
        // A pair holding SQL text binds nothing but still uses up its number: in a list of an
        // integer, an SQL text and an integer, the two integers go to ?1 and ?3.
        case DB_SQL_TEXT:
            break;
        case DB_BOOL:
        case DB_SHORT:
        case DB_INT:
            p_stmt->BindInt(n_index, pair.uValue.nValue);
            break;
        case DB_INT64:
            p_stmt->BindInt64(n_index, pair.uValue.n64Value);
            break;
        case DB_FLOAT:
        case DB_DOUBLE:
            p_stmt->BindDouble(n_index, pair.uValue.fValue);
            break;
        case DB_STRING:
        case DB_CHAR_ARRAY:
            if (m_bToUTF8)
                p_stmt->BindText(n_index, ConvertToUTF8(pair.szValue).c_str());
            else
                p_stmt->BindText(n_index, pair.szValue.c_str());
            break;
        case DB_BLOB:
            p_stmt->BindBlob(n_index, pair.uValue.pBlob, pair.nBlobLen);
            break;
        default:
            ZUF_ASSERT(false);
            break;
        }
    }
    return true;
}

// The parameters have fixed places: ?1 the tree, ?2 the node, ?3 its parent, ?4 its tag, and the
// node's values from ?5 on. An update binds only ?2 and the values, but its text has to keep the
// same numbers as the insert.
bool UDBSession::PrepareStmtForTree(UDBStatement* p_stmt, std::int32_t n_tree_uid, const UPersistTreeNode* p_node,
                                    bool b_insert)
{
    if (p_stmt == nullptr || p_node == nullptr)
        return false;
    if (b_insert)
    {
        p_stmt->BindInt(1, n_tree_uid);
        p_stmt->BindInt(3, p_node->GetParentUID());
        p_stmt->BindInt64(4, p_node->GetTag());
    }
    p_stmt->BindInt(2, p_node->GetUID());
    std::int32_t n_index = 5;
    for (std::int32_t n = 0; n < p_node->GetMaxValue(); ++n)
    {
        switch (p_node->GetValueType(n))
        {
        case DB_INT:
            p_stmt->BindInt(n_index, p_node->GetIntValue(n));
            break;
        case DB_INT64:
            p_stmt->BindInt64(n_index, p_node->GetInt64Value(n));
            break;
        case DB_FLOAT:
            p_stmt->BindDouble(n_index, p_node->GetFloatValue(n));
            break;
        case DB_STRING:
        case DB_CHAR_ARRAY:
        {
            const char* text = Safe(p_node->GetStringValue(n));
            if (m_bToUTF8)
                p_stmt->BindText(n_index, ConvertToUTF8(text).c_str());
            else
                p_stmt->BindText(n_index, text);
            break;
        }
        case DB_BLOB:
        {
            std::int32_t n_len = 0;
            const unsigned char* p_bytes = p_node->GetBlobValue(n_len, n);
            p_stmt->BindBlob(n_index, p_bytes, n_len);
            break;
        }
        // A slot without a value binds 0 and takes its number, so that the values behind it stay
        // in line: an integer, an empty slot and a text go to ?5, ?6 and ?7.
        case DB_NO_VALUE:
            p_stmt->BindInt(n_index, 0);
            break;
        default:
            // An unknown kind takes no parameter number.
            ZUF_ASSERT(false);
            continue;
        }
        ++n_index;
    }
    return true;
}

bool UDBSession::GetRowData(UPersistTree* p_obj, UDBRecordSet* p_record_set)
{
    ZUF_ASSERT(p_obj!=NULL);
    ZUF_ASSERT(p_record_set);
    if (p_obj == nullptr || p_record_set == nullptr)
        return false;
    // The tree reads its own rows: one rule for both ways of loading it.
    p_obj->Load(p_record_set, m_bToUTF8);
    return true;
}

// ---- Reading ------------------------------------------------------------------

namespace
{
// The body of StoreColumn, file-local so that the row-at-a-time reads
// compile it into themselves: a member of the exported class is called
// through its symbol, one more call per row.
[[gnu::always_inline]] inline bool StoreColumnValue(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                                                   std::int32_t n_index, bool b_convert, bool b_dbguid,
                                                   std::int32_t n_char_capacity)
{
    // An absent column reads as 0 or as the empty text.
    const bool b_absent = n_index < 0;
    switch (t_type)
    {
    case DB_BOOL:
        *static_cast<bool*>(p_cur) = !b_absent && p_record_set->ReadInt(n_index, 0) != 0;
        return true;
    case DB_SHORT:
        *static_cast<std::int16_t*>(p_cur) =
            static_cast<std::int16_t>(b_absent ? 0 : p_record_set->ReadInt(n_index, 0));
        return true;
    case DB_INT:
        *static_cast<std::int32_t*>(p_cur) = b_absent ? 0 : p_record_set->ReadInt(n_index, 0);
        return true;
    case DB_INT64:
        *static_cast<std::int64_t*>(p_cur) = b_absent ? 0 : p_record_set->ReadInt64(n_index, 0);
        return true;
    case DB_FLOAT:
        *static_cast<float*>(p_cur) = static_cast<float>(b_absent ? 0.0 : p_record_set->ReadFloat(n_index, 0.0));
        return true;
    case DB_DOUBLE:
        *static_cast<double*>(p_cur) = b_absent ? 0.0 : p_record_set->ReadFloat(n_index, 0.0);
        return true;
    case DB_STRING:
    case DB_FILE_PATH:
    {
        const char* text = b_absent ? "" : Safe(p_record_set->ReadString(n_index, ""));
        // Written in place: the caller's string keeps its room from row to
        // row. Emptied and appended to rather than assigned: the engine's
        // text never lies inside the string, so the overlap checks of an
        // assignment are for nothing.
        std::string& out = *static_cast<std::string*>(p_cur);
        if (b_convert)
        {
            out = ConvertFromUTF8(text);
        }
        else
        {
            out.clear();
            out.append(text);
        }
        return true;
    }
    case DB_CHAR_ARRAY:
    {
        const char* text = b_absent ? "" : Safe(p_record_set->ReadString(n_index, ""));
        return StoreCharArray(p_cur, n_char_capacity, text, b_convert);
    }
    case DB_GUID:
    {
        const char* text = b_absent ? "" : Safe(p_record_set->ReadString(n_index, ""));
        // GetOneRecord and GetArrayNode ask for DBGUID's reading of the text. GetFieldDataFromRow
        // and the single-value Get build the UGUID from the text directly.
        if (b_dbguid)
        {
            DBGUID conv;
            *static_cast<UGUID*>(p_cur) = conv.GetGUID(text);
        }
        else
        {
            *static_cast<UGUID*>(p_cur) = UGUID(text);
        }
        return true;
    }
    default:
        ZUF_ASSERT(false);
        return false;
    }
}
} // namespace

bool UDBSession::StoreColumn(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur, std::int32_t n_index,
                             bool b_convert, bool b_dbguid, std::int32_t n_char_capacity)
{
    return StoreColumnValue(t_type, p_record_set, p_cur, n_index, b_convert, b_dbguid, n_char_capacity);
}

bool UDBSession::GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                                     std::int32_t n_index, std::int32_t n_char_capacity)
{
    if (p_record_set == nullptr)
    {
        ZUF_ASSERT(p_record_set);
        return false;
    }
    if (p_cur == nullptr)
    {
        ZUF_ASSERT(p_cur);
        return false;
    }
    // An index behind the last column counts as an absent column, so a member that the result
    // lacks is still set to 0 or the empty text. With 4 columns, index 3 is read and index 4
    // becomes -1.
    if (n_index >= p_record_set->ColumnCount())
        n_index = -1;
    return StoreColumn(t_type, p_record_set, p_cur, n_index, m_bToUTF8, false, n_char_capacity);
}

bool UDBSession::GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                                     const char* sz_field, std::int32_t n_char_capacity)
{
    // A null record set or name gives -1. The overload called below refuses the null set, while a
    // null or unknown name is treated as an absent column and stores the default.
    const std::int32_t n_index =
        p_record_set != nullptr && sz_field != nullptr ? p_record_set->FindColumn(sz_field) : -1;
    return GetFieldDataFromRow(t_type, p_record_set, p_cur, n_index, n_char_capacity);
}

bool UDBSession::GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                                     const UString& str_field, std::int32_t n_char_capacity)
{
    return GetFieldDataFromRow(t_type, p_record_set, p_cur, TextOrNull(str_field), n_char_capacity);
}

// Reads a named column from the shared record set that an earlier Get left behind. Texts are taken
// without conversion, whatever the UTF-8 switch says, and the row is not stepped, so several
// columns of it can be read one after the other.
bool UDBSession::GetOneRecord(DB_DATA_TYPE t_type, void* p_cur, const char* dataField, std::int32_t n_char_capacity)
{
    if (m_pDBRecordSet == nullptr)
    {
        ZUF_ASSERT(m_pDBRecordSet);
        return false;
    }
    if (dataField == nullptr)
    {
        ZUF_ASSERT(dataField);
        return false;
    }
    if (p_cur == nullptr)
    {
        ZUF_ASSERT(p_cur);
        return false;
    }
    return StoreColumn(t_type, m_pDBRecordSet, p_cur, m_pDBRecordSet->FindColumn(dataField), false, true,
                       n_char_capacity);
}

bool UDBSession::GetOneRecord(DB_DATA_TYPE t_type, void* p_cur, const UString& str_field,
                              std::int32_t n_char_capacity)
{
    return GetOneRecord(t_type, p_cur, TextOrNull(str_field), n_char_capacity);
}

bool UDBSession::GetRowData(const UPersistFieldDef* p_def, std::int32_t n_num, UDBRecordSet* p_record_set,
                            void* p_data)
{
    if (p_def == nullptr || p_record_set == nullptr)
    {
        ZUF_ASSERT(p_def && p_record_set);
        return false;
    }
    bool b_ok = true;
    std::int32_t n_column = 0;
    for (std::int32_t n = 0; n < n_num; ++n)
    {
        const UPersistFieldDef& def = p_def[n];
        void* p_value = def.GetDataAddr(p_data);
        if (def.m_nAddress == -1 || p_value == nullptr)
            continue;
        // Columns are counted only for fields that have a member, unlike the parameters in
        // PrepareStmt. If the second of three fields has no address, the first reads column 0 and
        // the third column 1, so the query must select just the fields with members, in the order
        // of the definition.
        const std::int32_t n_index = n_column++;
        if (def.m_tFieldType == DB_BLOB)
        {
            // The object gets a new buffer that it has to free with delete[]. The length is stored
            // only when the field has a length member; an empty value leaves a null pointer and a
            // length of 0.
            std::int32_t n_len = 0;
            *static_cast<unsigned char**>(p_value) = CopyBlob(*p_record_set, n_index, n_len);
            if (void* p_len = def.GetBlobLenAddr(p_data))
                *static_cast<std::int32_t*>(p_len) = n_len;
            continue;
        }
        // The read stands to the left of the &&, so it also runs after an earlier field has
        // failed: one unreadable field makes the result false but does not keep the others from
        // loading.
        b_ok = GetFieldDataFromRow(def.m_tFieldType, p_record_set, p_value, n_index, def.m_nCharCapacity) && b_ok;
    }
    return b_ok;
}

// Takes the first field that inserts leave out as the key, since that is the one the engine
// numbers by itself. -1 when there is no definition or every field is inserted.
std::int32_t UDBSession::GetPrimaryKeyIndex(const UPersistFieldDef* p_def, std::int32_t n_num)
{
    if (p_def == nullptr)
        return -1;
    for (std::int32_t n = 0; n < n_num; ++n)
        if (!p_def[n].m_bInsert)
            return n;
    return -1;
}

// ---- Single typed values ------------------------------------------------------

bool UDBSession::Get(void* p_cur, DB_DATA_TYPE t_type, const char* sz_sql, std::int32_t* p_blob_len)
{
    if (m_pDBManage == nullptr)
        return false;
    if (p_cur == nullptr)
    {
        ZUF_ASSERT(p_cur);
        return false;
    }
    // A text starts a new query, null goes on with the last one. Because each call steps after
    // reading, one call with SQL followed by calls with null walks through the result row by row
    // until false.
    if (sz_sql != nullptr)
        m_pDBRecordSet = m_pDBManage->ExecQuery(sz_sql, false);
    UDBRecordSet* p_record_set = m_pDBRecordSet;
    if (p_record_set == nullptr || p_record_set->AtEnd())
        return false;
    if (t_type == DB_BLOB)
    {
        std::int32_t n_len = 0;
        *static_cast<unsigned char**>(p_cur) = CopyBlob(*p_record_set, 0, n_len);
        if (p_blob_len != nullptr)
            *p_blob_len = n_len;
    }
    else
    {
        // The rule of GetFieldDataFromRow for column 0, without its calls:
        // this runs once per row. Column 0 is read without asking the
        // column count first: a record set reads a column it does not have
        // as the default it is given, which is what an absent column
        // stores. No size comes with the output: a DB_CHAR_ARRAY is
        // refused there.
        StoreColumnValue(t_type, p_record_set, p_cur, 0, m_bToUTF8, false, 0);
    }
    // The step comes last because it invalidates the buffers of the row just read. The next call
    // then finds the following row or the end.
    p_record_set->StepRow();
    return true;
}

bool UDBSession::Get(void* p_cur, DB_DATA_TYPE t_type, const UString& str_sql, std::int32_t* p_blob_len)
{
    return Get(p_cur, t_type, TextOrNull(str_sql), p_blob_len);
}

// With an expression, a select of one field is built and its first row read. With a null
// expression the table name only has to be non-empty, and the call reads on in the shared result,
// so a loop can pass the expression once and null afterwards.
bool UDBSession::Get(void* p_cur, DB_DATA_TYPE t_type, const char* sz_table, const char* sz_field,
                     UQueryExpression* p_exp, UDBPropertyExp* p_prop, std::int32_t* p_blob_len)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return false;
    if (p_exp == nullptr)
        return Get(p_cur, t_type, static_cast<const char*>(nullptr), p_blob_len);
    USTableSelectSQLMaker maker(sz_table);
    const std::string sql = Safe(maker.MakeSelectFieldSQL(sz_field, p_exp, p_prop));
    if (sql.empty())
        return false;
    return Get(p_cur, t_type, sql.c_str(), p_blob_len);
}

bool UDBSession::Get(void* p_cur, DB_DATA_TYPE t_type, const UString& str_table, const UString& str_field,
                     UQueryExpression* p_exp, UDBPropertyExp* p_prop, std::int32_t* p_blob_len)
{
    return Get(p_cur, t_type, TextOrNull(str_table), TextOrNull(str_field), p_exp, p_prop, p_blob_len);
}

// ---- Rows of a named table ------------------------------------------------------

namespace
{
// A maker that could not write its statement leaves the empty text, which the
// engine would run as nothing and report as success.
bool RunMade(UDBSession& session, const char* sz_sql)
{
    if (IsEmpty(sz_sql))
        return false;
    return session.ExecDML(sz_sql);
}
} // namespace

// The Insert overloads differ in what they hand to the maker: source tables with their
// expressions, object field definitions or table field definitions. An empty target name or a null
// definition is refused before any text is made, and a maker that answers no text counts as a
// failure.
bool UDBSession::Insert(const char* sz_table, const char* sz_src_table1, UQueryExpression* p_exp1,
                        const char* sz_src_table2, UQueryExpression* p_exp2, UDBPropertyExp* p_prop)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return false;
    UDMLSQLMaker maker(sz_table);
    return RunMade(*this, maker.MakeInsertSQL(sz_src_table1, p_exp1, sz_src_table2, p_exp2, p_prop));
}

bool UDBSession::Insert(const UString& str_table, const UString& str_src_table1, UQueryExpression* p_exp1,
                        const UString& str_src_table2, UQueryExpression* p_exp2, UDBPropertyExp* p_prop)
{
    return Insert(TextOrNull(str_table), TextOrNull(str_src_table1), p_exp1, TextOrNull(str_src_table2), p_exp2,
                  p_prop);
}

bool UDBSession::Insert(const char* sz_table, const UPersistFieldDef* p_def, std::int32_t n_num,
                        const char* sz_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table) || p_def == nullptr)
        return false;
    UDMLSQLMaker maker(sz_table);
    return RunMade(*this, maker.MakeInsertSQL(p_def, n_num, sz_src_table, p_exp, p_prop));
}

bool UDBSession::Insert(const UString& str_table, const UPersistFieldDef* p_def, std::int32_t n_num,
                        const UString& str_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    return Insert(TextOrNull(str_table), p_def, n_num, TextOrNull(str_src_table), p_exp, p_prop);
}

bool UDBSession::Insert(const char* sz_table, const UTableFieldDef* p_def, std::int32_t n_num,
                        const char* sz_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table) || p_def == nullptr)
        return false;
    UDMLSQLMaker maker(sz_table);
    return RunMade(*this, maker.MakeInsertSQL(p_def, n_num, sz_src_table, p_exp, p_prop));
}

bool UDBSession::Insert(const UString& str_table, const UTableFieldDef* p_def, std::int32_t n_num,
                        const UString& str_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    return Insert(TextOrNull(str_table), p_def, n_num, TextOrNull(str_src_table), p_exp, p_prop);
}

// Takes no list of columns. AlterTableColumnNameSteps counts on that to move rows into a table
// whose columns have new names but the old order.
bool UDBSession::InsertAll(const char* sz_table, const char* sz_src_table, UQueryExpression* p_exp,
                           UDBPropertyExp* p_prop)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return false;
    UDMLSQLMaker maker(sz_table);
    return RunMade(*this, maker.MakeInsertAllSQL(sz_src_table, p_exp, p_prop));
}

bool UDBSession::InsertAll(const UString& str_table, const UString& str_src_table, UQueryExpression* p_exp,
                           UDBPropertyExp* p_prop)
{
    return InsertAll(TextOrNull(str_table), TextOrNull(str_src_table), p_exp, p_prop);
}

bool UDBSession::InsertAttachAll(const char* sz_table, const char* sz_src_table, UQueryExpression*, UDBPropertyExp*)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return false;
    UDMLSQLMaker maker(sz_table);
    return RunMade(*this, maker.MakeInsertAttachAllSQL(sz_src_table, nullptr, nullptr));
}

// Compiles an UPDATE, binds the pairs by position and runs it. Execute answers a record set and
// not a code, so success is read from the error code, which is why an older code has to be cleared
// at the start.
bool UDBSession::Update(const char* sz_table, const UDBValuePair* p_value, std::int32_t n_num,
                        UQueryExpression* p_exp)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return false;
    ErrorCode(); // start from a clear code
    UDMLSQLMaker maker(sz_table);
    const char* sz_sql = p_value != nullptr ? maker.MakeUpdateSQL(p_value, n_num, p_exp) : nullptr;
    // Id -1 is the manager's default and no pool number: the statement is compiled anew on each
    // call instead of being kept under an id.
    UDBStatement* p_stmt = IsEmpty(sz_sql) ? nullptr : m_pDBManage->CompileStatement(sz_sql, -1, false);
    if (p_stmt == nullptr)
    {
        // Read once: the code and the message are cleared by the read.
        const std::string message = Safe(ErrorMessage());
        USysLog::Instance()->Error(kLogger, UStrLogItem("UDBSession::Update failed(CompileStatement), (%s)!error info(%s)",
                                                        Safe(sz_sql), message.c_str()));
        return false;
    }
    PrepareStmt(p_stmt, p_value, n_num);
    p_stmt->Execute();
    if (ErrorCode() == kCodeOk)
        return true;
    USysLog::Instance()->Error(kLogger,
                               UStrLogItem("UDBSession::Update failed(ExecStatement), table name(%s), error info(%s)",
                                           sz_table, Safe(ErrorMessage())));
    return false;
}

bool UDBSession::Update(const UString& str_table, const UDBValuePair* p_value, std::int32_t n_num,
                        UQueryExpression* p_exp)
{
    return Update(TextOrNull(str_table), p_value, n_num, p_exp);
}

// Without values the text runs directly. With values it is compiled under the caller's id
// variable, the pairs are bound by position, and success is read from the error code that was
// cleared at the start.
bool UDBSession::Delete(const char* sz_table, UQueryExpression* p_exp, const UDBValuePair* p_value,
                        std::int32_t n_num, std::int32_t* p_stmt_id)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return false;
    ErrorCode(); // start from a clear code
    UDMLSQLMaker maker(sz_table);
    const char* sz_sql = maker.MakeDeleteDataSQL(p_exp, nullptr);
    if (IsEmpty(sz_sql))
        return false;
    if (p_value == nullptr || n_num == 0)
        return ExecDML(sz_sql);
    UDBStatement* p_stmt = m_pDBManage->CompileStatement(p_stmt_id, sz_sql);
    if (p_stmt == nullptr)
        return false;
    if (!PrepareStmt(p_stmt, p_value, n_num))
        return false;
    p_stmt->Execute();
    return ErrorCode() == kCodeOk;
}

bool UDBSession::Delete(const UString& str_table, UQueryExpression* p_exp, const UDBValuePair* p_value,
                        std::int32_t n_num, std::int32_t* p_stmt_id)
{
    return Delete(TextOrNull(str_table), p_exp, p_value, n_num, p_stmt_id);
}

bool UDBSession::DeleteByKeys(const char* sz_table, const char* sz_src_table,
                              const std::vector<std::string>& vec_keys, UQueryExpression* p_exp,
                              UDBPropertyExp* p_prop)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table) || IsEmpty(sz_src_table))
        return false;
    UDMLSQLMaker maker(sz_table);
    return RunMade(*this, maker.MakeDeleteByKeysSQL(sz_src_table, vec_keys, p_exp, p_prop));
}

bool UDBSession::HasData(const char* sz_table, const char* sz_field, UQueryExpression* p_exp)
{
    if (m_pDBManage == nullptr || p_exp == nullptr || IsEmpty(sz_table))
        return false;
    USTableSelectSQLMaker maker(sz_table);
    const char* sz_sql = maker.MakeSelectFieldSQL(sz_field, p_exp, nullptr);
    if (IsEmpty(sz_sql))
        return false;
    if (m_pDBManage->ExecQuery(sz_sql, false) == nullptr)
        return false;
    // The question is answered without reading a row, so the shared query is ended at once and
    // leaves no read open.
    m_pDBManage->Finalize();
    return true;
}

bool UDBSession::HasData(const UString& str_table, const UString& str_field, UQueryExpression* p_exp)
{
    return HasData(TextOrNull(str_table), TextOrNull(str_field), p_exp);
}

UDBRecordSet* UDBSession::GetRecordSet(const char* sz_table, const char* sz_field, UQueryExpression* p_exp,
                                       UDBPropertyExp* p_prop, const UDBValuePair* p_value, std::int32_t n_num,
                                       std::int32_t* p_stmt_id)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return nullptr;
    // The values may be null only together with a count of 0, which skips the binding. A count
    // without values is refused before anything is compiled.
    if (n_num != 0 && p_value == nullptr)
    {
        ZUF_ASSERT(NULL != p_value);
        return nullptr;
    }
    USTableSelectSQLMaker maker(sz_table);
    const char* sz_sql = maker.MakeSelectFieldSQL(sz_field, p_exp, p_prop, nullptr, nullptr, false);
    if (IsEmpty(sz_sql))
        return nullptr;
    UDBStatement* p_stmt = m_pDBManage->CompileStatement(p_stmt_id, sz_sql);
    if (p_stmt == nullptr)
        return nullptr;
    if (n_num != 0)
        PrepareStmt(p_stmt, p_value, n_num);
    return p_stmt->Execute();
}

UDBRecordSet* UDBSession::GetRecordSet(const UString& str_table, const UString& str_field, UQueryExpression* p_exp,
                                       UDBPropertyExp* p_prop, const UDBValuePair* p_value, std::int32_t n_num,
                                       std::int32_t* p_stmt_id)
{
    return GetRecordSet(TextOrNull(str_table), TextOrNull(str_field), p_exp, p_prop, p_value, n_num, p_stmt_id);
}

// ---- Objects --------------------------------------------------------------------

bool UDBSession::Save(UPersistObject* p_obj, bool b_force)
{
    if (p_obj == nullptr || m_pDBManage == nullptr)
        return false;
    // b_force inserts the object even if it was loaded from a row. Otherwise IsNewData decides
    // between insert and update.
    const bool b_new = b_force || p_obj->IsNewData();
    UPersistObjectInterface* p_base = p_obj;
    const bool b_ok = b_new ? p_base->Save(this) : p_base->Update(this);
    // Only an ordinary insert goes on to take over the new row id. An update already has its row,
    // and a forced save leaves the object's row id and key member as they are.
    if (!b_ok || !b_new || b_force)
        return b_ok;
    // Read straight after the insert: a further insert on this connection would replace the
    // number, and the object would then stand for a different row.
    const std::int64_t n_row_id = LastInsertRowId();
    p_obj->SetRowData(n_row_id);
    const UPersistFieldDef* p_def = p_obj->GetFieldDef();
    const std::int32_t n_key = GetPrimaryKeyIndex(p_def, p_obj->GetFieldDefNum());
    // When inserts write every field, there is no engine-numbered member to fill, and the row id
    // stored above is all the object needs.
    if (n_key < 0)
        return true;
    void* p_member = p_obj->GetFieldValue(n_key);
    if (p_member == nullptr)
        return true;
    if (p_def[n_key].m_tFieldType == DB_INT64)
    {
        *static_cast<std::int64_t*>(p_member) = n_row_id;
    }
    else if (p_def[n_key].m_tFieldType == DB_INT)
    {
        // A 32-bit key member cannot hold a larger row id: it keeps its value
        // rather than name another row.
        if (n_row_id >= INT32_MIN && n_row_id <= INT32_MAX)
            *static_cast<std::int32_t*>(p_member) = static_cast<std::int32_t>(n_row_id);
        else
        {
            ZUF_ASSERT(n_row_id >= INT32_MIN);
            ZUF_ASSERT(n_row_id <= INT32_MAX);
        }
    }
    return true;
}

// The object does the writing and is handed this session for it. Unlike the Save for
// UPersistObject, this form does not decide between insert and update, and it leaves the row id
// and the key to the object.
bool UDBSession::Save(UPersistObjectInterface* p_obj)
{
    if (p_obj == nullptr)
    {
        ZUF_ASSERT(p_obj!=NULL);
        return false;
    }
    return m_pDBManage != nullptr && p_obj->Save(this);
}

bool UDBSession::Update(UPersistObjectInterface* p_obj)
{
    if (p_obj == nullptr)
    {
        ZUF_ASSERT(p_obj!=NULL);
        return false;
    }
    return m_pDBManage != nullptr && p_obj->Update(this);
}

bool UDBSession::Delete(UPersistObjectInterface* p_obj)
{
    if (p_obj == nullptr)
    {
        ZUF_ASSERT(p_obj!=NULL);
        return false;
    }
    return m_pDBManage != nullptr && p_obj->Delete(this);
}

// Updates the first row that the expression finds, or saves the object when there is none.
// SetRowData tells the object which row it stands for; in the second case it is set to 0 and Save
// then chooses the way to write as for any other object.
bool UDBSession::Update(UPersistObject* p_obj, UQueryExpression* p_exp)
{
    if (p_obj == nullptr || p_exp == nullptr || m_pDBManage == nullptr)
        return false;
    std::int64_t n_row = 0;
    if (Get(&n_row, DB_INT64, p_obj->GetTableName(), "ROWID", p_exp, nullptr))
    {
        // Only the first match is taken; the query is not left open.
        m_pDBManage->Finalize();
        // The query behind the shared pointer has just been ended, so a later Get with null SQL
        // must not go on reading from it.
        m_pDBRecordSet = nullptr;
        p_obj->SetRowData(n_row);
        UPersistObjectInterface* p_base = p_obj;
        return p_base->Update(this);
    }
    p_obj->SetRowData(0);
    return Save(p_obj, false);
}

namespace
{
// The object's database without its dot, or null for the main one.
std::string DBNameOf(const UPersistObjectInterface& obj)
{
    std::string name = Safe(obj.GetDBName());
    // A prefix such as "main." becomes "main", the bare schema name the manager expects; a name
    // without a dot stays as it is.
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    return name;
}
} // namespace

// Writes the object into another file and makes its table there from this database's CREATE text
// when the target has none. The first text is the table's own. The others, for indexes and
// triggers, run only for a table made here, and only after the object is stored, so a new trigger
// does not fire for it.
bool UDBSession::Save(UPersistObjectInterface* p_obj, const char* sz_db_file)
{
    if (p_obj == nullptr || m_pDBManage == nullptr || IsEmpty(p_obj->GetTableName()))
        return false;
    const std::string db_name = DBNameOf(*p_obj);
    std::vector<std::string> vec_sql;
    if (!m_pDBManage->GetCreateSQL(vec_sql, p_obj->GetTableName(), db_name.empty() ? nullptr : db_name.c_str()) ||
        vec_sql.empty())
        return false;
    UDBSession target(sz_db_file, nullptr, nullptr, 0);
    bool b_ok = target.IsDBOpenSuccess();
    bool b_created = false;
    if (!target.IsTableExists(p_obj->GetTableName()))
    {
        b_created = target.ExecDML(vec_sql[0].c_str());
        b_ok = b_ok && b_created;
    }
    b_ok = p_obj->Save(&target) && b_ok;
    if (b_ok && b_created)
    {
        for (std::size_t n = 1; n < vec_sql.size(); ++n)
        {
            // Indexes the engine makes for itself have no text.
            if (vec_sql[n].empty())
                continue;
            if (!target.ExecDML(vec_sql[n].c_str()))
            {
                b_ok = false;
                break;
            }
        }
    }
    // The target is closed after a failure as well, and a close that fails makes the whole save
    // count as failed.
    return target.CloseDatabase() && b_ok;
}

bool UDBSession::Save(UPersistObjectInterface* p_obj, const UString& str_db_file)
{
    return Save(p_obj, TextOrNull(str_db_file));
}

// Reads one object per call: an expression starts the query, null goes on with its next row.
// Objects whose GetNeedSaveSet is true read through the session's own record set, which lets their
// loop go on while other ad-hoc queries use the shared one. False means no further row or a query
// that did not run.
bool UDBSession::Get(UQueryExpression* p_exp, UPersistObjectInterface& obj, UDBPropertyExp* p_prop)
{
    if (m_pDBManage == nullptr)
        return false;
    const bool b_own_set = obj.GetNeedSaveSet();
    if (p_exp != nullptr)
    {
        if (b_own_set)
            FinalizeDelayerDBRecordSet();
        std::string sql = Safe(obj.GetSelectSQL());
        if (sql.size() > UDMLSQLMaker::sMAXSQLLENGTH)
            sql.resize(UDMLSQLMaker::sMAXSQLLENGTH);
        if (p_exp->HasQueryExpression())
        {
            const char* sz_cond = p_exp->ToString();
            // Slots that were all emptied leave no condition to write.
            if (!IsEmpty(sz_cond))
            {
                sql += " WHERE ";
                sql += sz_cond;
            }
        }
        if (p_prop != nullptr)
            sql += Safe(p_prop->ToString());
        if (sql.size() > UDMLSQLMaker::sMAXSQLLENGTH)
        {
            // A cut statement would read other rows than the ones asked for.
            ZUF_ASSERT(sql.size() <= UDMLSQLMaker::sMAXSQLLENGTH);
            // The session's own pointer is null already, from the finalize above. The shared one
            // is cleared here, so that a following call with a null expression answers false
            // instead of reading on in an older query.
            if (!b_own_set)
                m_pDBRecordSet = nullptr;
            return false;
        }
        // With true the record set belongs to the caller, and FinalizeDelayerDBRecordSet deletes
        // it later. With false, as in the other branch, it stays with the manager.
        if (b_own_set)
            m_pDelayerDBRecordSet = m_pDBManage->ExecQuery(sql.c_str(), true);
        else
            m_pDBRecordSet = m_pDBManage->ExecQuery(sql.c_str(), false);
    }
    UDBRecordSet* p_set = b_own_set ? m_pDelayerDBRecordSet : m_pDBRecordSet;
    if (p_set == nullptr || p_set->AtEnd())
        return false;
    obj.Load(p_set, m_bToUTF8);
    p_set->StepRow();
    return true;
}

// Reads a single object from another file through a temporary session. The record set that session
// may own is finalized before the close, since it holds a statement on that connection. A failed
// close makes the result false even if the object was loaded.
bool UDBSession::Get(UQueryExpression* p_exp, UPersistObjectInterface& obj, const char* sz_db_file)
{
    UDBSession source(sz_db_file, nullptr, nullptr, 0);
    const bool b_read = source.Get(p_exp, obj, static_cast<UDBPropertyExp*>(nullptr));
    source.FinalizeDelayerDBRecordSet();
    const bool b_closed = source.m_pDBManage != nullptr && source.CloseDatabase();
    return b_read && b_closed;
}

bool UDBSession::Get(UQueryExpression* p_exp, UPersistObjectInterface& obj, const UString& str_db_file)
{
    return Get(p_exp, obj, TextOrNull(str_db_file));
}

// Follows the typed Get: a text starts a query and null continues it. It uses the shared record
// set for every object, whatever GetNeedSaveSet answers, so another ad-hoc query between two calls
// ends the loop's result.
bool UDBSession::Get(UPersistObjectInterface& obj, const char* sz_sql)
{
    if (m_pDBManage == nullptr)
        return false;
    if (sz_sql != nullptr)
        m_pDBRecordSet = m_pDBManage->ExecQuery(sz_sql, false);
    if (m_pDBRecordSet == nullptr || m_pDBRecordSet->AtEnd())
        return false;
    obj.Load(m_pDBRecordSet, m_bToUTF8);
    m_pDBRecordSet->StepRow();
    return true;
}

bool UDBSession::Get(UPersistObjectInterface& obj, const UString& str_sql) { return Get(obj, TextOrNull(str_sql)); }

// Loads the first row through a statement that the manager compiles once and keeps under the given
// id; make_sql is asked for the text only when it has to be compiled. The shared pointer is
// cleared because the manager ends the ad-hoc statement during the call.
bool UDBSession::GetFirstKept(std::int32_t n_stmt_id, const std::function<std::string()>& make_sql,
                              const UDBValuePair* p_values, std::int32_t n_num, UPersistObjectInterface& obj)
{
    if (m_pDBManage == nullptr)
        return false;
    // The record set handed to the callback is reset when the call ends, so an object that wants
    // to keep its set for further reads cannot be loaded this way.
    ZUF_ASSERT(!obj.GetNeedSaveSet());
    m_pDBRecordSet = nullptr;
    const std::int32_t n_rc = m_pDBManage->QueryFirstRowKept(
        n_stmt_id, make_sql, [&](UDBStatement& stmt) { PrepareStmt(&stmt, p_values, n_num); },
        [&](UDBRecordSet& set) { obj.Load(&set, m_bToUTF8); });
    return n_rc == 100; // a row was handed over (SQLITE_ROW)
}

// ==== Graph storage (persisted DAGs) =========================================

namespace
{
// The names of the map table and its two columns; false when the accessor
// does not describe them.
struct DAGMapNames
{
    // Owned text, since the schema prefix is joined to the table name. The two pointers below
    // refer into the accessor's field definitions and last only as long as those do.
    std::string table;
    const char* parent = nullptr;
    const char* node = nullptr;
};

bool GetDAGMapNames(UDAGDataAccessor* p_accessor, const char* sz_db_name, DAGMapNames& names)
{
    if (p_accessor == nullptr)
        return false;
    const UTableDef* p_table = p_accessor->GetDAGTableDef();
    const UTableFieldDef* p_parent = p_accessor->GetDAGParentIDFieldDef();
    const UTableFieldDef* p_node = p_accessor->GetDAGNodeIDFieldDef();
    if (p_table == nullptr || p_parent == nullptr || p_node == nullptr || IsEmpty(p_table->szTableFullName) ||
        IsEmpty(p_parent->m_FieldName) || IsEmpty(p_node->m_FieldName))
        return false;
    names.table.clear();
    if (!IsEmpty(sz_db_name))
    {
        // The dot is added only when it is missing, so "main" and "main." both give "main.nodes"
        // for a table called nodes. Without a schema the name stands alone.
        names.table = sz_db_name;
        if (names.table.back() != '.')
            names.table += '.';
    }
    names.table += p_table->szTableFullName;
    names.parent = p_parent->m_FieldName;
    names.node = p_node->m_FieldName;
    return true;
}

// SQLite's code for a step that has arrived at a row.
constexpr std::int32_t kCodeRow = 100;
} // namespace

// The first read clears an older error. Afterwards both the result of the call and the notifier's
// code have to be 0, so an error that was only reported to the notifier also fails the statement.
bool UDBSession::ExecDAGSQL(const std::string& str_sql)
{
    if (m_pDBManage == nullptr)
        return false;
    m_pDBManage->ErrorCode();
    const std::int32_t n_code = m_pDBManage->ExecDML(str_sql.c_str());
    const std::int32_t n_error = m_pDBManage->ErrorCode();
    return n_code == kCodeOk && n_error == kCodeOk;
}

// Appends the children to the vector without clearing it first; parent -1 asks for the roots. They
// come in the order of their rowids, which is the order SaveDAGMap inserted them in, and that is
// the only place where the order of a child list is stored.
bool UDBSession::GetDAGChildren(UDAGDataAccessor* p_accessor, std::vector<std::int32_t>& vec_child,
                                std::int32_t n_parent_id, const char* sz_db_name)
{
    DAGMapNames names;
    if (m_pDBManage == nullptr || !GetDAGMapNames(p_accessor, sz_db_name, names))
        return false;
    // Loading a graph asks this once per node: the query is compiled once
    // and kept in the pool, the parent id bound each time. Its id is looked
    // up again only when the names differ from the last call's.
    const auto make_sql = [&names] {
        return std::string("SELECT ") + names.node + " FROM " + names.table + " WHERE " + names.parent +
               "=?1 ORDER BY rowid";
    };
    DAGChildrenQuery& memo = m_DAGChildrenQuery;
    if (memo.nId == -1 || memo.strTable != names.table || memo.strParent != names.parent ||
        memo.strNode != names.node)
    {
        memo.strTable = names.table;
        memo.strParent = names.parent;
        memo.strNode = names.node;
        memo.nId = DAGQueryId(make_sql());
    }
    UDBStatement* p_stmt = DAGQueryStatement(memo.nId, make_sql);
    if (p_stmt == nullptr)
        return false;
    m_pDBManage->ErrorCode();
    p_stmt->BindInt(1, n_parent_id);
    UDBRecordSet* p_set = p_stmt->Execute();
    while (p_set != nullptr && !p_set->AtEnd())
    {
        vec_child.push_back(p_set->ReadInt(std::int32_t(0)));
        // Any code other than 100 ends the loop. Whether it was the normal end or an error is
        // decided by the ErrorCode read at the end.
        if (p_set->StepRow() != kCodeRow)
            break;
    }
    // The statement stays in the pool, so it is reset and not finalized; left alone it would keep
    // its read open after this method returns.
    p_stmt->Reset();
    return m_pDBManage->ErrorCode() == kCodeOk;
}

// Finds the first stored parent of a node, by rowid. n_parent_id is written only when there is a
// row, and it becomes -1 for a node whose first row lists it as a root.
bool UDBSession::HasDAGEdge(UDAGDataAccessor* p_accessor, std::int32_t n_node_id, std::int32_t& n_parent_id)
{
    DAGMapNames names;
    if (m_pDBManage == nullptr || !GetDAGMapNames(p_accessor, "main", names))
        return false;
    const std::string sql = std::string("SELECT ") + names.parent + " FROM " + names.table + " WHERE " + names.node +
                            "=?1 ORDER BY rowid";
    UDBStatement* p_stmt = DAGQueryStatement(sql);
    if (p_stmt == nullptr)
        return false;
    p_stmt->BindInt(1, n_node_id);
    UDBRecordSet* p_set = p_stmt->Execute();
    const bool b_found = p_set != nullptr && !p_set->AtEnd();
    if (b_found)
        n_parent_id = p_set->ReadInt(std::int32_t(0));
    p_stmt->Reset();
    return b_found;
}

std::int32_t UDBSession::DAGQueryId(const std::string& str_sql)
{
    // One statement id per query text, for the whole process: ids are unique
    // across managers, so every session's manager keeps its own compiled
    // copy under the same id. The texts come from the accessors' table
    // definitions, so there are only a few of them.
    static std::mutex s_lock;
    static std::map<std::string, std::int32_t> s_ids;
    std::lock_guard<std::mutex> guard(s_lock);
    // emplace leaves an entry that exists alone, so -1 is seen only for a text that is new. The
    // lock covers the lookup and the numbering together, so that two threads cannot give one text
    // two ids.
    auto it = s_ids.emplace(str_sql, -1).first;
    if (it->second == -1)
        it->second = m_pDBManage->GetStatementUniqueID();
    return it->second;
}

UDBStatement* UDBSession::DAGQueryStatement(const std::string& str_sql)
{
    return DAGQueryStatement(DAGQueryId(str_sql), [&str_sql] { return str_sql; });
}

// The pool has no such statement on first use and after it was emptied, for instance by
// ResetDataBase. Only then is the text built and compiled under the id.
UDBStatement* UDBSession::DAGQueryStatement(std::int32_t n_id, const std::function<std::string()>& make_sql)
{
    UDBStatement* p_stmt = m_pDBManage->GetStatementFromPool(n_id);
    if (p_stmt == nullptr)
        p_stmt = m_pDBManage->CompileStatement(make_sql().c_str(), n_id, false);
    if (p_stmt != nullptr)
        p_stmt->SetAutoFinalize(false); // the pooled statement outlives its rows
    return p_stmt;
}

// Loads the stored fields of an edge at most once: m_bDataChanged serves as the mark that they
// have not been read yet and is cleared when the row is found. An edge without id field names has
// nothing stored and counts as loaded. When no row is found the mark stays, so a later call asks
// again.
bool UDBSession::GetDAGEdgeEx(std::int32_t n_parent_id, std::int32_t n_child_id, UPersistDAGEdge* p_edge)
{
    if (p_edge == nullptr)
    {
        ZUF_ASSERT(p_edge);
        return false;
    }
    if (p_edge->GetParentIdFieldName() == nullptr || p_edge->GetChildIdFieldName() == nullptr ||
        !p_edge->m_bDataChanged)
        return true;
    if (m_pDBManage == nullptr)
        return false;
    const std::string sql = std::string(p_edge->GetSelectSQL()) + " WHERE " + p_edge->GetParentIdFieldName() + "=" +
                            UStrConvertor::IToChar(n_parent_id) + " AND " + p_edge->GetChildIdFieldName() + "=" +
                            UStrConvertor::IToChar(n_child_id);
    UDBRecordSet* p_set = m_pDBManage->ExecQuery(sql.c_str());
    const bool b_found = p_set != nullptr && !p_set->AtEnd();
    if (b_found)
        p_edge->Load(p_set, m_bToUTF8);
    m_pDBManage->Finalize();
    p_edge->m_bDataChanged = !b_found;
    return b_found;
}

namespace
{
constexpr const char* kGraphSavepoint = "zuf_graph_save";

bool Holds(const std::vector<std::int32_t>& vec_ids, std::int32_t n_id)
{
    return std::find(vec_ids.begin(), vec_ids.end(), n_id) != vec_ids.end();
}

// The stored entries of a list (a parent's children, or the roots for -1)
// that the accessor does not offer the graph: kinds it cannot load. The
// graph never saw them, so it cannot have removed them, and a rewrite of the
// list must keep them.
std::vector<std::int32_t> UnseenIds(UDAGDataAccessor* p_accessor, const std::vector<std::int32_t>& vec_stored,
                                    std::int32_t n_parent_id)
{
    if (p_accessor == nullptr)
        return {};
    std::vector<std::int32_t> vec_seen;
    // The map table holds roots and children alike, the roots under parent -1, but the accessor
    // has a separate call for each of the two lists.
    if (n_parent_id == -1)
        p_accessor->GetRootNodes(vec_seen);
    else
        p_accessor->GetDAGChildren(vec_seen, n_parent_id);
    // With 1, 2 and 3 stored and only 1 and 3 offered by the accessor, the result is 2. The stored
    // order is kept, and WithUnseenInPlace relies on that.
    std::vector<std::int32_t> vec_unseen;
    for (std::int32_t n_id : vec_stored)
        if (!Holds(vec_seen, n_id))
            vec_unseen.push_back(n_id);
    return vec_unseen;
}

// The entries a rewritten list stores: the graph's list in its order, each
// unseen entry right behind the stored entry it followed (in front when it
// followed none the graph keeps).
std::vector<std::int32_t> WithUnseenInPlace(const std::vector<std::int32_t>& vec_stored,
                                            const std::vector<std::int32_t>& vec_unseen,
                                            const std::vector<std::int32_t>& vec_held)
{
    // Starts with the unseen entries that no kept entry precedes. Example: stored 1, 9, 2 with 9
    // unseen and the graph holding 2, 1 gives 2, 1, 9, because 9 stays behind 1. If the graph
    // holds only 2, nothing kept comes before 9 and the result is 9, 2.
    std::vector<std::int32_t> vec_rows;
    std::map<std::int32_t, std::vector<std::int32_t>> map_behind;
    bool b_anchored = false;
    std::int32_t n_anchor = 0;
    for (std::int32_t n_id : vec_stored)
    {
        if (Holds(vec_unseen, n_id))
        {
            (b_anchored ? map_behind[n_anchor] : vec_rows).push_back(n_id);
        }
        else if (Holds(vec_held, n_id))
        {
            b_anchored = true;
            n_anchor = n_id;
        }
    }
    for (std::int32_t n_id : vec_held)
    {
        vec_rows.push_back(n_id);
        auto it = map_behind.find(n_id);
        if (it != map_behind.end())
        {
            vec_rows.insert(vec_rows.end(), it->second.begin(), it->second.end());
            // Removed once placed, so an id that occurs twice in the graph's list does not bring
            // its followers along a second time.
            map_behind.erase(it);
        }
    }
    return vec_rows;
}
} // namespace

bool UDBSession::SaveDAG(UPersistDAG* p_dag)
{
    if (p_dag == nullptr)
    {
        ZUF_ASSERT(p_dag);
        return false;
    }
    if (m_pDBManage == nullptr)
        return false;
    // All or nothing: a list is rewritten by deleting its rows and inserting
    // them again, and a save cut short in between (a crash, power loss, a
    // failed statement) would leave a parent with part of its children. A
    // save that fails rolls back and puts back what it had marked as saved in
    // memory, so that the next save writes it again.
    DAGSaveJournal journal;
    journal.b_root_changed = p_dag->IsRootChanged();
    // A save can run inside another one or inside a DAGSaveMarks. The outer journal is set aside
    // while this one collects, and it receives these notes only if the save succeeds; after a
    // failure they have been used up by the restore.
    DAGSaveJournal* p_outer = m_pDAGJournal;
    m_pDAGJournal = &journal;
    const bool b_saved = RunInSavepoint(kGraphSavepoint, [&] { return SaveDAGSteps(p_dag); });
    m_pDAGJournal = p_outer;
    if (!b_saved)
        RestoreDAGJournal(p_dag, journal);
    else
        MergeDAGJournal(p_outer, journal);
    return b_saved;
}

// A nested save that succeeded can still be undone by the transaction around it, so its notes must
// not be lost. They go behind the outer ones, which keeps the journal in the order the changes
// were made.
void UDBSession::MergeDAGJournal(DAGSaveJournal* p_outer, const DAGSaveJournal& journal)
{
    if (p_outer == nullptr)
        return;
    p_outer->vec_nodes.insert(p_outer->vec_nodes.end(), journal.vec_nodes.begin(), journal.vec_nodes.end());
    p_outer->vec_edges.insert(p_outer->vec_edges.end(), journal.vec_edges.begin(), journal.vec_edges.end());
}

// Puts back the marks and row ids in memory only. The rows themselves are undone by the rollback
// that goes with it; without this, nodes would count as saved although their rows are gone.
void UDBSession::RestoreDAGJournal(UPersistDAG* p_dag, const DAGSaveJournal& journal)
{
    p_dag->SetRootChanged(journal.b_root_changed);
    // Newest first, so that a node noted by two saves ends with the state it
    // had before the first.
    for (auto it = journal.vec_nodes.rbegin(); it != journal.vec_nodes.rend(); ++it)
    {
        it->p_node->m_bDataChanged = it->b_data_changed;
        it->p_node->m_bChanged = it->b_changed;
        it->p_node->SetRowData(it->n_row);
    }
    for (auto it = journal.vec_edges.rbegin(); it != journal.vec_edges.rend(); ++it)
        it->first->m_bDataChanged = it->second;
}

// Opens a journal for a scope around several saves: while it lives, each successful SaveDAG merges
// its notes into it, so that a caller whose own transaction fails can still put the marks back.
// With a null session or graph the constructor, Restore and the destructor leave the session
// alone.
UDBSession::DAGSaveMarks::DAGSaveMarks(UDBSession* p_session, UPersistDAG* p_dag)
    : m_pSession(p_session), m_pDag(p_dag), m_pOuter(nullptr)
{
    if (m_pSession == nullptr || m_pDag == nullptr)
        return;
    m_Journal.b_root_changed = m_pDag->IsRootChanged();
    m_pOuter = m_pSession->m_pDAGJournal;
    m_pSession->m_pDAGJournal = &m_Journal;
}

// Makes the outer journal current again and passes the notes on to it. Because each object puts
// back what it found, nested ones have to end in the reverse order of their creation.
UDBSession::DAGSaveMarks::~DAGSaveMarks()
{
    if (m_pSession == nullptr || m_pDag == nullptr)
        return;
    m_pSession->m_pDAGJournal = m_pOuter;
    MergeDAGJournal(m_pOuter, m_Journal);
}

// To be called when the transaction around the saves has been rolled back. Emptying the lists
// keeps the destructor from passing notes that were already applied on to an outer journal.
void UDBSession::DAGSaveMarks::Restore()
{
    if (m_pSession == nullptr || m_pDag == nullptr)
        return;
    m_pSession->RestoreDAGJournal(m_pDag, m_Journal);
    m_Journal.vec_nodes.clear();
    m_Journal.vec_edges.clear();
}

// Runs inside SaveDAG's savepoint. A changed root list is compared with the stored one, and its
// map rows are rewritten if order or membership differ; after that every root is saved with all
// that hangs below it. The first failure ends the work and answers false, which makes the
// savepoint undo it.
bool UDBSession::SaveDAGSteps(UPersistDAG* p_dag)
{
    UDAGDataAccessor* p_accessor = p_dag->GetAcessor();
    // Comes before the comparison, so that the graph's roots are in memory; roots that are stored
    // but not loaded would look as if they had been removed.
    p_dag->LoadChildren(nullptr);
    bool b_result = true;

    if (p_dag->IsRootChanged())
    {
        std::vector<std::int32_t> vec_old;
        b_result = GetDAGChildren(p_accessor, vec_old, -1, "main");
        // vec_old shrinks with every root that is matched, and what is left at the end is gone
        // from the graph. This copy keeps the full list in its stored order, for putting the
        // unseen entries back in place.
        const std::vector<std::int32_t> vec_stored = vec_old;
        std::vector<std::int32_t> vec_unseen;
        std::vector<std::int32_t> vec_new;
        bool b_changed = false;
        if (b_result)
        {
            vec_unseen = UnseenIds(p_accessor, vec_stored, -1);
            vec_old.erase(std::remove_if(vec_old.begin(), vec_old.end(),
                                         [&](std::int32_t n_id) { return Holds(vec_unseen, n_id); }),
                          vec_old.end());
            // The iterator holds the root list's read lock while it lives.
            UDAGRootNodeIterator roots(p_dag);
            while (roots.Next())
            {
                UPersistDAGData* p_root = roots.Current();
                if (p_root == nullptr)
                    continue;
                const std::int32_t n_id = p_root->GetNodeId();
                auto it = std::find(vec_old.begin(), vec_old.end(), n_id);
                if (it != vec_old.end())
                {
                    // A match that is not at the front means that a stored root before it was
                    // moved or removed. Stored 1, 2, 3 against the same list matches at the front
                    // each time and nothing is rewritten; against 2, 1, 3 the 2 is found behind
                    // the 1 and the rows are written again.
                    if (it != vec_old.begin())
                        b_changed = true;
                    vec_old.erase(it);
                    vec_new.push_back(n_id);
                }
                else
                {
                    // A root missing from the stored list is new, or was
                    // re-rooted from under a parent: a stored node needs its
                    // root row even when its own row did not change.
                    if (p_root->NeedSave() || (p_root->GetIdFieldName() != nullptr && !p_root->IsNewData()))
                        vec_new.push_back(n_id);
                    b_changed = true;
                }
            }
        }
        for (size_t i = 0; b_result && i < vec_old.size(); ++i)
        {
            b_result = RemoveDAGNode(p_dag, vec_old[i]);
            b_changed = true;
        }
        if (b_result && b_changed)
        {
            DAGMapNames names;
            // Root rows carry parent -1. All of them are deleted and inserted again because their
            // order is that of their rowids, which a single new row could not be fitted into.
            b_result = GetDAGMapNames(p_accessor, "main", names) &&
                       ExecDAGSQL(std::string("DELETE FROM ") + names.table + " WHERE " + names.parent + "=-1");
            const std::vector<std::int32_t> vec_rows = WithUnseenInPlace(vec_stored, vec_unseen, vec_new);
            for (size_t i = 0; b_result && i < vec_rows.size(); ++i)
                b_result = SaveDAGMap(p_dag, vec_rows[i], -1);
        }
        // After a failure the mark stays set, so the next save goes through the root list again.
        p_dag->SetRootChanged(!b_result);
    }

    if (b_result)
    {
        // Shared by all roots, so that a node reachable from two of them is written only once.
        std::set<UPersistDAGData*> set_done;
        // The read lock is held for the whole walk and not just for the copy of the list. A
        // failure only ends the loop, so the unlock behind it is reached in that case too.
        UReadWriteLock* p_lock = p_dag->GetChildListLock();
        p_lock->LockForRead();
        const std::vector<UPersistDAGData*> roots = p_dag->m_pPrivate->m_rootList;
        for (size_t i = 0; b_result && i < roots.size(); ++i)
            b_result = SaveDAGNodeOnce(p_dag, roots[i], set_done);
        p_lock->UnLock();
    }
    return b_result;
}

// Has to be called before the save changes the mark, so that the journal holds the old value.
// Outside of SaveDAG and DAGSaveMarks there is no journal and nothing is noted.
void UDBSession::JournalEdge(UPersistDAGEdge* p_edge)
{
    if (m_pDAGJournal != nullptr)
        m_pDAGJournal->vec_edges.emplace_back(p_edge, p_edge->m_bDataChanged);
}

// Saves one node and what hangs below it without opening a savepoint of its own. A caller that
// needs all or nothing has to bring the transaction, together with a DAGSaveMarks for the marks in
// memory.
bool UDBSession::SaveDAGNode(UPersistDAG* p_dag, UPersistDAGData* p_node)
{
    std::set<UPersistDAGData*> set_done;
    return SaveDAGNodeOnce(p_dag, p_node, set_done);
}

// Writes the node's own row first, then its list of children if that changed, then each edge and
// the child behind it. The order matters: a new node gets its id from its own insert, and the map
// rows of its children carry that id as their parent.
bool UDBSession::SaveDAGNodeOnce(UPersistDAG* p_dag, UPersistDAGData* p_node, std::set<UPersistDAGData*>& set_done)
{
    ZUF_ASSERT(p_dag);
    ZUF_ASSERT(p_node);
    if (p_dag == nullptr || p_node == nullptr || m_pDBManage == nullptr)
        return false;
    // A node with several parents is written once per save.
    if (!set_done.insert(p_node).second)
        return true;
    // Noted before anything is changed. The row id belongs to the note because a new node receives
    // one below, and after a rollback it has to count as new again.
    if (m_pDAGJournal != nullptr)
        m_pDAGJournal->vec_nodes.push_back({p_node, p_node->m_bDataChanged, p_node->m_bChanged, p_node->GetRowData()});
    UDAGDataAccessor* p_accessor = p_dag->GetAcessor();

    bool b_result = true;
    if (p_node->m_bDataChanged)
    {
        bool b_stored = false;
        if (p_node->IsNewData())
        {
            b_stored = p_node->Save(this);
            if (b_stored)
            {
                const std::int64_t n_row = m_pDBManage->LastInsertRowId();
                p_node->SetRowData(static_cast<std::int32_t>(n_row));
                const UPersistFieldDef* p_def = p_node->GetFieldDef();
                const std::int32_t n_key = GetPrimaryKeyIndex(p_def, p_node->GetFieldDefNum());
                // Only a 32-bit key member is filled with the new number here; the row id itself
                // has been set above in any case.
                if (n_key >= 0 && p_def[n_key].m_tFieldType == DB_INT)
                {
                    if (void* p_addr = p_def[n_key].GetDataAddr(p_node->GetBufferData()))
                        *static_cast<std::int32_t*>(p_addr) = static_cast<std::int32_t>(n_row);
                }
            }
        }
        else
        {
            b_stored = p_node->Update(this);
        }
        // What the accessor stores beside the row is part of the node's save: if that fails, the
        // node keeps its changed mark and is written again by the next save.
        b_result = b_stored && (p_accessor == nullptr || p_accessor->SaveNodeExtra(p_node));
        p_node->m_bDataChanged = !b_result;
    }
    // When the children were not loaded, the list in memory says nothing about what is stored.
    // Comparing the two would remove every stored child, so the save ends with the node's own row.
    if (!b_result || !p_node->m_bLoaded)
        return b_result;

    if (p_node->m_bChanged)
    {
        const std::int32_t n_id = p_node->GetNodeId();
        std::vector<std::int32_t> vec_stored;
        b_result = GetDAGChildren(p_accessor, vec_stored, n_id, "main");
        // The full stored list, kept for WithUnseenInPlace. vec_stored itself loses the unseen ids
        // first and then each child that the graph still has, until only the removed ones are
        // left.
        const std::vector<std::int32_t> vec_all_stored = vec_stored;
        const std::vector<std::int32_t> vec_unseen =
            b_result ? UnseenIds(p_accessor, vec_stored, n_id) : std::vector<std::int32_t>();
        vec_stored.erase(std::remove_if(vec_stored.begin(), vec_stored.end(),
                                        [&](std::int32_t n_child) { return Holds(vec_unseen, n_child); }),
                         vec_stored.end());
        std::vector<std::int32_t> vec_new;
        bool b_changed = false;
        for (size_t i = 0; b_result && i < p_node->m_childList.size(); ++i)
        {
            UPersistDAGEdge* p_edge = p_node->m_childList[i];
            const std::int32_t n_child = p_edge->GetData()->GetNodeId();
            vec_new.push_back(n_child);
            auto it = std::find(vec_stored.begin(), vec_stored.end(), n_child);
            if (it != vec_stored.end())
            {
                if (it != vec_stored.begin())
                    b_changed = true;
                vec_stored.erase(it);
                continue;
            }
            b_changed = true;
            // Only edges that are new to the stored list are written at this point. Edges to
            // children that were linked before are left to the walk over all edges at the end.
            if (p_edge->NeedSave())
            {
                JournalEdge(p_edge);
                b_result = SaveDAGEdge(p_edge);
                p_edge->m_bDataChanged = !b_result;
            }
        }
        for (size_t i = 0; b_result && i < vec_stored.size(); ++i)
        {
            // What is left in vec_stored are children this node no longer has. Passing the node as
            // the parent limits the removal to this one link if the child is still held elsewhere.
            b_result = RemoveDAGNode(p_dag, vec_stored[i], p_node);
            b_changed = true;
        }
        if (b_result && b_changed)
        {
            DAGMapNames names;
            b_result = GetDAGMapNames(p_accessor, "main", names) &&
                       ExecDAGSQL(std::string("DELETE FROM ") + names.table + " WHERE " + names.parent + "=" +
                                  UStrConvertor::IToChar(n_id));
            const std::vector<std::int32_t> vec_rows = WithUnseenInPlace(vec_all_stored, vec_unseen, vec_new);
            for (size_t i = 0; b_result && i < vec_rows.size(); ++i)
                b_result = SaveDAGMap(p_dag, vec_rows[i], n_id);
        }
        p_node->m_bChanged = !b_result;
        if (!b_result)
            return false;
    }

    // A copy of the list is walked, so the loop does not depend on the member while the saves
    // below run.
    const std::vector<UPersistDAGEdge*> edges = p_node->m_childList;
    for (size_t i = 0; b_result && i < edges.size(); ++i)
    {
        UPersistDAGEdge* p_edge = edges[i];
        if (p_edge->NeedSave())
        {
            JournalEdge(p_edge);
            b_result = SaveDAGEdge(p_edge);
            p_edge->m_bDataChanged = !b_result;
        }
        // The recursion also ends where edges lead back to a node above: it is in set_done by then
        // and is answered with true right away.
        if (b_result)
            b_result = SaveDAGNodeOnce(p_dag, p_edge->GetData(), set_done);
    }
    return b_result;
}

// Replaces the edge's row: whatever is stored for this pair of parent and child is deleted and one
// row inserted. The same code therefore serves new and changed edges and leaves no second row for
// a pair. Both nodes must have their final ids by then, since these make up the row's key.
bool UDBSession::SaveDAGEdge(UPersistDAGEdge* p_edge)
{
    if (m_pDBManage == nullptr)
        return false;
    if (p_edge == nullptr || p_edge->GetFieldDefNum() <= 0)
    {
        ZUF_ASSERT(p_edge && p_edge->GetFieldDefNum() > 0);
        return false;
    }
    const char* sz_parent_field = p_edge->GetParentIdFieldName();
    const char* sz_child_field = p_edge->GetChildIdFieldName();
    UPersistDAGData* p_parent = p_edge->GetParentData();
    UPersistDAGData* p_child = p_edge->GetData();
    if (IsEmpty(sz_parent_field) || IsEmpty(sz_child_field) || p_parent == nullptr || p_child == nullptr ||
        IsEmpty(p_edge->GetTableName()))
        return false;
    const std::string table = std::string(Safe(p_edge->GetDBName())) + p_edge->GetTableName();
    if (!ExecDAGSQL(std::string("DELETE FROM ") + table + " WHERE " + sz_parent_field + "=" +
                    UStrConvertor::IToChar(p_parent->GetNodeId()) + " AND " + sz_child_field + "=" + UStrConvertor::IToChar(p_child->GetNodeId())))
        return false;

    std::int32_t* p_insert_id = nullptr;
    std::int32_t* p_update_id = nullptr;
    // Asks the edge for the variables that hold its statement ids. With an insert id the pool is
    // tried first, and the text is made and compiled only when the pool has no such statement;
    // without one it is compiled every time.
    p_edge->GetStmtID(p_insert_id, p_update_id);
    UDBStatement* p_stmt = nullptr;
    if (p_insert_id != nullptr)
        p_stmt = m_pDBManage->GetStatementFromPool(*p_insert_id);
    if (p_stmt == nullptr)
    {
        UDMLSQLMaker maker(p_edge->GetTableName());
        const char* extra[2] = {sz_parent_field, sz_child_field};
        const char* sz_sql =
            maker.MakeInsertFromDefs(p_edge->GetDBName(), p_edge->GetFieldDef(), p_edge->GetFieldDefNum(), extra, 2);
        p_stmt = m_pDBManage->CompileStatement(p_insert_id, sz_sql);
    }
    if (p_stmt == nullptr)
        return false;
    const std::int32_t n_num = p_edge->GetFieldDefNum();
    m_pDBManage->ErrorCode();
    PrepareStmt(p_stmt, p_edge->GetFieldDef(), n_num, p_edge->GetBufferData(), true);
    // The two id columns follow the edge's own fields, in the order of the extra names given to
    // the maker: with 3 fields the parent goes to ?4 and the child to ?5.
    p_stmt->BindInt(n_num + 1, p_parent->GetNodeId());
    p_stmt->BindInt(n_num + 2, p_child->GetNodeId());
    p_stmt->Execute();
    return m_pDBManage->ErrorCode() == kCodeOk;
}

bool UDBSession::SaveDAGMap(UPersistDAG* p_dag, std::int32_t n_node_id, std::int32_t n_parent_id)
{
    if (p_dag == nullptr)
    {
        ZUF_ASSERT(p_dag);
        return false;
    }
    UDAGDataAccessor* p_accessor = p_dag->GetAcessor();
    const UTableDef* p_table = p_accessor != nullptr ? p_accessor->GetDAGTableDef() : nullptr;
    if (m_pDBManage == nullptr || p_table == nullptr)
        return false;
    std::int32_t* p_stmt_id = p_dag->GetInsertStmtID();
    UDBStatement* p_stmt = nullptr;
    if (p_stmt_id != nullptr)
        p_stmt = m_pDBManage->GetStatementFromPool(*p_stmt_id);
    if (p_stmt == nullptr)
    {
        UDMLSQLMaker maker(p_table->szTableFullName);
        p_stmt = m_pDBManage->CompileStatement(p_stmt_id,
                                               maker.MakeInsertSQL(p_table->pTableFieldDef, p_table->nFieldNum));
    }
    if (p_stmt == nullptr)
    {
        ZUF_ASSERT(p_stmt);
        return false;
    }
    m_pDBManage->ErrorCode();
    // The places are fixed, the parent in ?1 and the node in ?2, so the accessor's table
    // definition has to list the parent column first and the node column second.
    p_stmt->BindInt(1, n_parent_id);
    p_stmt->BindInt(2, n_node_id);
    p_stmt->Execute();
    return m_pDBManage->ErrorCode() == kCodeOk;
}

bool UDBSession::DeleteDAGNodeRow(UDAGDataAccessor* p_accessor, UPersistDAGData* p_node)
{
    // A node kind without a table of its own has no row to delete.
    if (IsEmpty(p_node->GetIdFieldName()) || IsEmpty(p_node->GetTableName()))
        return true;
    const std::string sql = std::string("DELETE FROM ") + Safe(p_node->GetDBName()) + p_node->GetTableName() +
                            " WHERE " + p_node->GetIdFieldName() + "=" + UStrConvertor::IToChar(p_node->GetNodeId());
    if (!ExecDAGSQL(sql))
        return false;
    // Only after the row has gone: if its delete fails, the node keeps the extra data that belongs
    // to it.
    if (p_accessor != nullptr)
        p_accessor->DeleteNodeExtra(p_node);
    return true;
}

// Removes a node that is not tied to one parent, such as a former root: its row, every map row
// that lists it as a node, and then its children. Each child goes through RemoveDAGNodeOnce, which
// keeps those that something else still needs.
bool UDBSession::RemoveDAGNode(UPersistDAG* p_dag, std::int32_t n_node_id)
{
    if (p_dag == nullptr)
    {
        ZUF_ASSERT(p_dag);
        return false;
    }
    UDAGDataAccessor* p_accessor = p_dag->GetAcessor();
    // A temporary node made from the id alone. It supplies the table and field names for the
    // delete, serves as the parent while the children are removed, and is deleted at the end.
    UPersistDAGData* p_data = p_accessor != nullptr ? p_accessor->CreateUnLoadedNode(n_node_id) : nullptr;
    if (p_data == nullptr)
    {
        ZUF_ASSERT(p_data);
        return false;
    }
    DeleteDAGNodeRow(p_accessor, p_data);
    DAGMapNames names;
    bool b_result = GetDAGMapNames(p_accessor, "main", names) &&
                    ExecDAGSQL(std::string("DELETE FROM ") + names.table + " WHERE " + names.node + "=" +
                               UStrConvertor::IToChar(n_node_id));
    // The delete above matched the node column only. The rows that link the children carry this id
    // as their parent and are still there to be read.
    std::vector<std::int32_t> vec_child;
    if (b_result)
        b_result = GetDAGChildren(p_accessor, vec_child, n_node_id, "main");
    std::set<std::int32_t> set_done{n_node_id};
    for (size_t i = 0; b_result && i < vec_child.size(); ++i)
        b_result = RemoveDAGNodeOnce(p_dag, vec_child[i], p_data, set_done);
    delete p_data;
    return b_result;
}

bool UDBSession::RemoveDAGNode(UPersistDAG* p_dag, std::int32_t n_node_id, UPersistDAGData* p_parent)
{
    std::set<std::int32_t> set_done;
    return RemoveDAGNodeOnce(p_dag, n_node_id, p_parent, set_done);
}

// Removes the link between the parent and the node, and the node with its subtree when nothing
// else holds it. It is kept if another map row has it under a different parent, if it is in the
// graph's cache, or if CanBeDelete answers false. set_done carries the nodes already removed
// through the recursion.
bool UDBSession::RemoveDAGNodeOnce(UPersistDAG* p_dag, std::int32_t n_node_id, UPersistDAGData* p_parent,
                                   std::set<std::int32_t>& set_done)
{
    if (p_dag == nullptr)
    {
        ZUF_ASSERT(p_dag);
        return false;
    }
    if (p_parent == nullptr)
    {
        ZUF_ASSERT(p_parent);
        return false;
    }
    UDAGDataAccessor* p_accessor = p_dag->GetAcessor();
    DAGMapNames names;
    if (!GetDAGMapNames(p_accessor, "main", names))
        return false;
    const std::int32_t n_parent_id = p_parent->GetNodeId();
    const std::string str_this_row = std::string("DELETE FROM ") + names.table + " WHERE " + names.node + "=" +
                                     UStrConvertor::IToChar(n_node_id) + " AND " + names.parent + "=" + UStrConvertor::IToChar(n_parent_id);
    // A node met again further down (stored rows that loop) is already on
    // its way out higher up: only the map row that links it here goes.
    if (set_done.count(n_node_id) != 0)
        return ExecDAGSQL(str_this_row);

    UPersistDAGData* p_data = p_accessor->CreateUnLoadedNode(n_node_id);
    if (p_data == nullptr)
    {
        ZUF_ASSERT(p_data);
        return false;
    }
    // The edge supplies the table and field names for its own delete and takes over the temporary
    // node. Until it exists, a failure has to delete the node directly; from here on, deleting the
    // edge covers both.
    UPersistDAGEdge* p_edge = p_parent->CreateEdge(p_data);
    if (p_edge == nullptr)
    {
        ZUF_ASSERT(p_edge);
        delete p_data;
        return false;
    }
    bool b_result = true;
    if (!IsEmpty(p_edge->GetParentIdFieldName()) && !IsEmpty(p_edge->GetChildIdFieldName()) &&
        p_edge->m_bDataChanged && !IsEmpty(p_edge->GetTableName()))
    {
        b_result = ExecDAGSQL(std::string("DELETE FROM ") + Safe(p_edge->GetDBName()) + p_edge->GetTableName() +
                              " WHERE " + p_edge->GetParentIdFieldName() + "=" + UStrConvertor::IToChar(n_parent_id) + " AND " +
                              p_edge->GetChildIdFieldName() + "=" + UStrConvertor::IToChar(n_node_id));
    }

    // Looks for a map row of the same node under any other parent. A root row counts as well,
    // since its parent is -1.
    const std::string str_other = std::string("SELECT ") + names.node + " FROM " + names.table + " WHERE " +
                                  names.node + "=" + UStrConvertor::IToChar(n_node_id) + " AND " + names.parent +
                                  "<>" + UStrConvertor::IToChar(n_parent_id);
    UDBRecordSet* p_set = m_pDBManage->ExecQuery(str_other.c_str());
    const bool b_other_parent = p_set != nullptr && !p_set->AtEnd();
    // Ends the shared query before the deletes below change the table it reads from.
    m_pDBManage->Finalize();
    const bool b_keep = b_other_parent || p_dag->HasNodeInCache(n_node_id) || !p_dag->CanBeDelete(n_node_id);

    if (b_result)
    {
        if (b_keep)
        {
            // Another holder still needs the node, so only the row that links it to this parent
            // goes; its own row and its children stay.
            b_result = ExecDAGSQL(str_this_row);
        }
        else
        {
            // Noted before the children are visited: if the stored rows lead back to this node,
            // the recursion finds it here, removes just the link and ends.
            set_done.insert(n_node_id);
            DeleteDAGNodeRow(p_accessor, p_data);
            b_result = ExecDAGSQL(std::string("DELETE FROM ") + names.table + " WHERE " + names.node + "=" +
                                  UStrConvertor::IToChar(n_node_id));
            std::vector<std::int32_t> vec_child;
            if (b_result)
                b_result = GetDAGChildren(p_accessor, vec_child, n_node_id, "main");
            for (size_t i = 0; b_result && i < vec_child.size(); ++i)
                b_result = RemoveDAGNodeOnce(p_dag, vec_child[i], p_data, set_done);
        }
    }
    delete p_edge; // the temporary node goes with its only edge
    return b_result;
}

bool UDBSession::AddDAGNode(UPersistDAG*, UPersistDAGData*) { return true; }

// ==== Tables and schema ========================================================

namespace
{
// The bits 1, 2 and 4 together. A trigger is taken when its type shares at least one bit with the
// mask.
constexpr std::int32_t kAllTriggerKinds = 7;
constexpr const char* kRebuildSavepoint = "zuf_table_rebuild";

// "T_INDEX" for index 0, "T_INDEXn" above; the makers name indexes the same way.
std::string IndexName(const char* sz_table, std::int32_t n_index)
{
    std::string name = std::string(sz_table) + "_INDEX";
    if (n_index > 0)
        name += std::to_string(n_index);
    return name;
}

// Where the first occurrence of `old_name` that stands as a name starts in
// `text`: the character before it is a blank, a double quote, "(" or ",",
// the one after it a blank, a double quote, "," or ")"; the very start and
// the very end of the text never count. npos when there is none.
std::size_t FindNameAt(const std::string& text, const std::string& old_name)
{
    // An empty name would be found at any position, so it is ruled out before the search.
    if (old_name.empty())
        return std::string::npos;
    // Begins at 1 because the test looks at the character before the match. For the name A in
    // "CREATE TABLE AB(A int)", the letters inside CREATE and TABLE have no separator before them,
    // AB has no separator behind its A, and the A after the parenthesis is the one returned.
    for (std::size_t at = text.find(old_name, 1); at != std::string::npos; at = text.find(old_name, at + 1))
    {
        const std::size_t end = at + old_name.size();
        // No character follows this match, and a later one would end further back still, so there
        // is nothing left to find.
        if (end >= text.size())
            return std::string::npos;
        const char before = text[at - 1];
        const char after = text[end];
        const bool lead = before == ' ' || before == '"' || before == '(' || before == ',';
        const bool trail = after == ' ' || after == '"' || after == ',' || after == ')';
        if (lead && trail)
            return at;
    }
    return std::string::npos;
}

bool ReplaceNameIn(std::string& text, const char* sz_old, const char* sz_new)
{
    const std::size_t at = FindNameAt(text, sz_old);
    if (at == std::string::npos)
        return false;
    text.replace(at, std::strlen(sz_old), sz_new);
    return true;
}

// Names that reach SQL text from a caller's lists (upgrade scripts among
// them) must be plain names; a refused one is reported.
bool CheckPlainName(const char* name)
{
    if (IsPlainSQLName(name))
        return true;
    ZUF_ASSERT_MSG(IsPlainSQLName(name), Safe(name));
    return false;
}
} // namespace

// Works on a copy and writes back only when the new text fits together with its terminating zero,
// so false leaves the caller's buffer as it was. A result of 9 characters needs a capacity of 10.
bool UDBSession::ReplaceName(char* sz_text, std::size_t n_capacity, const char* sz_old, const char* sz_new)
{
    if (sz_text == nullptr || sz_old == nullptr || sz_new == nullptr)
        return false;
    std::string text(sz_text);
    if (!ReplaceNameIn(text, sz_old, sz_new))
        return false;
    if (text.size() + 1 > n_capacity)
        return false;
    std::memcpy(sz_text, text.c_str(), text.size() + 1);
    return true;
}

void UDBSession::ReplaceName(UString& str_text, const char* sz_old, const char* sz_new)
{
    if (sz_old == nullptr || sz_new == nullptr)
        return;
    std::string text(str_text.CStr());
    if (ReplaceNameIn(text, sz_old, sz_new))
        str_text = text.c_str();
}

bool UDBSession::RunInSavepoint(const std::function<bool()>& steps)
{
    return RunInSavepoint(kRebuildSavepoint, steps);
}

// Runs the steps so that their false, or a release that fails, takes back all they wrote. It can
// be used with or without an open transaction, which is what lets table rebuilds and graph saves
// run on their own as well as inside a caller's larger change.
bool UDBSession::RunInSavepoint(const char* sz_name, const std::function<bool()>& steps)
{
    if (m_pDBManage == nullptr)
        return false;
    FinalizeDelayerDBRecordSet();
    const std::string name(sz_name);
    // Outside a transaction the savepoint opens one and its release commits
    // it; inside the caller's transaction it nests and commits nothing.
    const bool b_own_transaction = !IsDBInTransaction();
    if (!ExecDML(("SAVEPOINT " + name + ";").c_str()))
        return false;
    if (steps() && ExecDML(("RELEASE " + name + ";").c_str()))
        return true;
    // The ad-hoc statement may still read the tables being restored.
    m_pDBManage->Finalize();
    // ROLLBACK TO undoes the writes but leaves the savepoint in place; the RELEASE behind it takes
    // it away, so that the caller's transaction goes on without it.
    m_pDBManage->ExecDML(("ROLLBACK TO " + name + ";").c_str());
    m_pDBManage->ExecDML(("RELEASE " + name + ";").c_str());
    // After a failed write (a full disk, a failed commit) the engine may keep
    // the transaction open with only a full rollback left to it.
    if (b_own_transaction && IsDBInTransaction())
        RollBack();
    return false;
}

// Makes the table, then its indexes, then its triggers, and stops at the first failure. What was
// made before the failure is not removed here; UpdateDBTableSteps gets that from the savepoint
// around it.
bool UDBSession::CreateTable(const UTableDef* p_def, bool b_temporary, const char* sz_db_name, bool b_index,
                             bool b_trigger)
{
    if (m_pDBManage == nullptr)
        return false;
    if (p_def == nullptr)
    {
        ZUF_ASSERT(p_def);
        return false;
    }
    UDDLSQLMaker maker(p_def);
    if (!RunMade(*this, maker.MakeCreateTableSQL(b_temporary, sz_db_name)))
        return false;
    if (b_index && !CreateTableIndex(p_def, sz_db_name))
        return false;
    if (b_trigger && !CreateTableTrigger(p_def, kAllTriggerKinds))
        return false;
    return true;
}

bool UDBSession::CreateTableIndex(const UTableDef* p_def, const char* sz_db_name)
{
    if (m_pDBManage == nullptr || p_def == nullptr)
        return false;
    // No array of index sizes means a table without indexes, which counts as done.
    if (p_def->pIndexFieldNum == nullptr)
        return true;
    UDDLSQLMaker maker(p_def);
    for (std::int32_t n_index = 0; n_index < p_def->nIndexNum; ++n_index)
        if (!RunMade(*this, maker.MakeCreateIndexSQL(n_index, sz_db_name)))
            return false;
    return true;
}

// Makes the triggers whose type shares a bit with the mask and passes over those that exist
// already, so the call can be repeated. A trigger without a type is not made.
bool UDBSession::CreateTableTrigger(const UTableDef* p_def, std::int32_t n_mask)
{
    if (m_pDBManage == nullptr)
        return false;
    if (p_def == nullptr)
    {
        ZUF_ASSERT(p_def);
        return false;
    }
    for (std::int32_t n_index = 0; n_index < p_def->nTriggerNum; ++n_index)
    {
        if (p_def->pTriggerType == nullptr || (p_def->pTriggerType[n_index] & n_mask) == 0)
            continue;
        if (p_def->szTriggerName != nullptr && IsTriggerExists(p_def->szTriggerName[n_index]))
            continue;
        // A trigger that was selected but has no SQL text fails the call; it is not passed over
        // like one that the mask leaves out.
        if (p_def->szTriggerSQL == nullptr || !RunMade(*this, p_def->szTriggerSQL[n_index]))
            return false;
    }
    return true;
}

// The rebuilds call this for a working table that normally does not exist, so dropping an absent
// table has to count as success. A null schema is allowed, but a given one must be a plain name
// like the table's.
bool UDBSession::DeleteTable(const char* sz_table, const char* sz_db_name)
{
    if (m_pDBManage == nullptr || !CheckPlainName(sz_table) || (sz_db_name != nullptr && !CheckPlainName(sz_db_name)))
        return false;
    UDMLSQLMaker maker(sz_table);
    return RunMade(*this, maker.MakeDeleteTableSQL(sz_db_name));
}

bool UDBSession::DeleteTable(const UString& str_table, const UString& str_db_name)
{
    const char* db = TextOrNull(str_db_name);
    return DeleteTable(TextOrNull(str_table), IsEmpty(db) ? nullptr : db);
}

bool UDBSession::DeleteTableIndex(const UTableDef* p_def, const char* sz_db_name)
{
    if (m_pDBManage == nullptr || p_def == nullptr)
        return false;
    if (p_def->pIndexFieldNum == nullptr)
        return true;
    UDMLSQLMaker maker(p_def->szTableFullName);
    for (std::int32_t n_index = 0; n_index < p_def->nIndexNum; ++n_index)
        if (!RunMade(*this, maker.MakeDeleteIndexSQL(n_index, sz_db_name)))
            return false;
    return true;
}

bool UDBSession::DeleteTableTrigger(const UTableDef* p_def, std::int32_t n_mask)
{
    if (m_pDBManage == nullptr)
        return false;
    if (p_def == nullptr)
    {
        ZUF_ASSERT(p_def);
        return false;
    }
    UDMLSQLMaker maker(p_def->szTableFullName);
    for (std::int32_t n_index = 0; n_index < p_def->nTriggerNum; ++n_index)
    {
        // A trigger that is not in the database is passed over, so that a definition whose
        // triggers were only partly created can still be cleared.
        if (p_def->pTriggerType == nullptr || p_def->szTriggerName == nullptr ||
            (p_def->pTriggerType[n_index] & n_mask) == 0 || !IsTriggerExists(p_def->szTriggerName[n_index]))
            continue;
        if (!RunMade(*this, maker.MakeDeleteTriggerSQL(p_def->szTriggerName[n_index])))
            return false;
    }
    return true;
}

bool UDBSession::AddTableColumn(const UTableDef* p_def, const UTableFieldDef& field, const char* sz_db_name)
{
    if (m_pDBManage == nullptr || p_def == nullptr || !CheckPlainName(field.m_FieldName))
        return false;
    UDDLSQLMaker maker(p_def);
    return RunMade(*this, maker.MakeAddTableColumnSQL(field, sz_db_name));
}

bool UDBSession::AlterTableName(const UTableDef* p_def, const char* sz_new_name, const char* sz_db_name)
{
    if (m_pDBManage == nullptr || p_def == nullptr || !CheckPlainName(sz_new_name))
        return false;
    UDDLSQLMaker maker(p_def);
    return RunMade(*this, maker.MakeAlterTableNameSQL(sz_new_name, sz_db_name));
}

bool UDBSession::AlterTableName(const UTableDef* p_def, const UString& str_new_name, const UString& str_db_name)
{
    const char* db = TextOrNull(str_db_name);
    return AlterTableName(p_def, TextOrNull(str_new_name), IsEmpty(db) ? nullptr : db);
}

// Renames columns by rebuilding the table inside a savepoint. The new names are checked before
// anything runs, so a refused one changes nothing. A pair with a null on either side is left out,
// and a count of 0 needs no lists.
bool UDBSession::AlterTableColumnName(const char* sz_table, const char* const* sz_old, const char* const* sz_new,
                                      std::int32_t n_num)
{
    if (m_pDBManage == nullptr || !CheckPlainName(sz_table) || n_num < 0 || (n_num > 0 && (!sz_old || !sz_new)))
        return false;
    for (std::int32_t n_index = 0; n_index < n_num; ++n_index)
        if (sz_new[n_index] != nullptr && !CheckPlainName(sz_new[n_index]))
            return false;
    return RunInSavepoint([&] { return AlterTableColumnNameSteps(sz_table, sz_old, sz_new, n_num); });
}

bool UDBSession::AlterTableColumnName(const UString& str_table, const UString* str_old, const UString* str_new,
                                      std::int32_t n_num)
{
    if (n_num < 0 || (n_num > 0 && (str_old == nullptr || str_new == nullptr)))
        return false;
    std::vector<const char*> old_names, new_names;
    for (std::int32_t n_index = 0; n_index < n_num; ++n_index)
    {
        old_names.push_back(str_old[n_index].CStr());
        new_names.push_back(str_new[n_index].CStr());
    }
    return AlterTableColumnName(TextOrNull(str_table), old_names.data(), new_names.data(), n_num);
}

// Takes the table's CREATE text, changes the table name and the column names in it, makes a
// working table from the result, moves the rows over, drops the old table and gives the working
// table its name. It has to run in the savepoint: between the drop and the rename the table does
// not exist under its own name.
bool UDBSession::AlterTableColumnNameSteps(const char* sz_table, const char* const* sz_old,
                                           const char* const* sz_new, std::int32_t n_num)
{
    // The table's own CREATE text, looked up by a bound name.
    UDBStatement* p_stmt =
        m_pDBManage->CompileStatement("SELECT sql FROM sqlite_master WHERE type='table' AND name=?1;", -1, false);
    if (p_stmt == nullptr || p_stmt->BindText(1, sz_table) != kCodeOk)
        return false;
    UDBRecordSet* p_row = p_stmt->Execute();
    if (p_row == nullptr)
        return false;
    std::string create = Safe(p_row->ReadString(0, ""));
    // The text has been copied into a string, so the read of sqlite_master can end here, before
    // the steps below change the schema.
    m_pDBManage->Finalize();
    // The table's name is replaced before the columns' names. It comes first in the text, so a
    // column spelled like its table would otherwise be matched there.
    if (!ReplaceNameIn(create, sz_table, s_szRebuildTable))
        return false;
    for (std::int32_t n_index = 0; n_index < n_num; ++n_index)
        if (sz_old[n_index] != nullptr && sz_new[n_index] != nullptr)
            ReplaceNameIn(create, sz_old[n_index], sz_new[n_index]);
    // A working table left by an older, interrupted rebuild is not ours to keep.
    return DeleteTable(s_szRebuildTable) && ExecDML(create.c_str()) &&
           InsertAll(s_szRebuildTable, sz_table, nullptr, nullptr) && DeleteTable(sz_table) &&
           ExecDML((std::string("ALTER TABLE ") + s_szRebuildTable + " RENAME TO " + sz_table).c_str());
}

// Brings a stored table into line with its definition. A missing table is created together with
// its indexes and triggers. An existing one is rebuilt without comparing first, so a caller that
// wants to avoid the work has to find out beforehand, for example with CheckTableField.
bool UDBSession::UpdateDBTable(const UTableDef* p_def)
{
    if (m_pDBManage == nullptr)
        return false;
    if (p_def == nullptr || !CheckPlainName(p_def->szTableFullName))
        return false;
    if (!IsTableExists(p_def->szTableFullName))
        return CreateTable(p_def, false, nullptr, true, true);
    return RunInSavepoint([&] { return UpdateDBTableSteps(p_def); });
}

// Fills a working table with the columns that are both stored and defined, and swaps it for the
// old table. Columns that are only stored are dropped with their values; columns that are only
// defined get what the new table gives to a column missing from an insert.
bool UDBSession::UpdateDBTableSteps(const UTableDef* p_def)
{
    std::vector<std::string> vec_current;
    m_pDBManage->GetTableFieldNameList(p_def->szTableFullName, vec_current);
    // Sized for at least one field, even if the definition has none. When no column survives, the
    // count test further down fails the steps, and the savepoint keeps the old table.
    UObjectReader kept(p_def->nFieldNum > 0 ? p_def->nFieldNum : 1);
    for (std::int32_t n_index = 0; n_index < p_def->nFieldNum; ++n_index)
    {
        const char* sz_name = p_def->pTableFieldDef[n_index].m_FieldName;
        if (sz_name != nullptr && std::find(vec_current.begin(), vec_current.end(), sz_name) != vec_current.end())
            kept.AddFieldDef(p_def, sz_name, -1, p_def->pTableFieldDef[n_index].m_tFieldType, -1, false, "main");
    }
    // The real fields under the working table's name. Indexes and triggers are left out for now,
    // because their names are taken as long as the old table exists.
    UTableDef work{};
    work.szTableFullName = s_szRebuildTable;
    work.pTableFieldDef = p_def->pTableFieldDef;
    work.nFieldNum = p_def->nFieldNum;
    // The order is binding: the rows have to be copied before the old table goes, and it has to be
    // gone before the working table can take its name. SQLite drops a table's indexes and triggers
    // with it, so they are made again at the very end.
    return DeleteTable(s_szRebuildTable) && CreateTable(&work, false, nullptr, false, false) &&
           kept.GetFieldDefNum() > 0 &&
           Insert(s_szRebuildTable, kept.GetFieldDef(), kept.GetFieldDefNum(), p_def->szTableFullName, nullptr,
                  nullptr) &&
           DeleteTable(p_def->szTableFullName) && AlterTableName(&work, p_def->szTableFullName) &&
           CreateTableIndex(p_def) && CreateTableTrigger(p_def, kAllTriggerKinds);
}

// Compares the defined indexes with the stored ones and makes again only those that are missing or
// have other columns. Indexes of the table that the definition does not mention are left alone.
// There is no savepoint around this, so a failure keeps what was done before it.
bool UDBSession::UpdateDBTableIndex(const UTableDef* p_def)
{
    if (m_pDBManage == nullptr || p_def == nullptr || !CheckPlainName(p_def->szTableFullName))
        return false;
    std::vector<std::string> vec_indexes;
    const std::string list_sql = "PRAGMA index_list(" + SQLQuotedName(p_def->szTableFullName) + ");";
    for (UDBRecordSet* rs = m_pDBManage->ExecQuery(list_sql.c_str(), false); rs != nullptr && !rs->AtEnd();
         rs->StepRow())
        vec_indexes.emplace_back(Safe(rs->ReadString("name", "")));
    if (p_def->pIndexFieldNum == nullptr)
        return true;
    UDDLSQLMaker maker(p_def);
    for (std::int32_t n_index = 0; n_index < p_def->nIndexNum; ++n_index)
    {
        const std::string name = IndexName(p_def->szTableFullName, n_index);
        if (std::find(vec_indexes.begin(), vec_indexes.end(), name) != vec_indexes.end())
        {
            std::vector<std::string> vec_columns;
            const std::string info_sql = "PRAGMA index_info(" + SQLQuotedName(name.c_str()) + ");";
            for (UDBRecordSet* rs = m_pDBManage->ExecQuery(info_sql.c_str(), false); rs != nullptr && !rs->AtEnd();
                 rs->StepRow())
                vec_columns.emplace_back(Safe(rs->ReadString("name", "")));
            // Same means the same number of columns and the same names in the same order: an index
            // defined on (a, b) but stored on (b, a) is dropped and made again.
            bool b_same = static_cast<std::int32_t>(vec_columns.size()) == p_def->pIndexFieldNum[n_index];
            for (std::size_t i = 0; b_same && i < vec_columns.size(); ++i)
                b_same = vec_columns[i] == Safe(p_def->szIndexField[n_index][i]);
            if (b_same)
                continue;
            // The new index is created under the same name, so the old one has to go first.
            if (!ExecDML(("DROP INDEX IF EXISTS " + SQLQuotedName(name.c_str()) + ";").c_str()))
                return false;
        }
        if (!RunMade(*this, maker.MakeCreateIndexSQL(n_index)))
            return false;
    }
    return true;
}

// Tells whether the stored table has every defined column. Additional stored columns are accepted,
// and neither the order nor the types are compared. The first missing column is logged and ends
// the check.
bool UDBSession::CheckTableField(const UTableDef* p_def)
{
    if (m_pDBManage == nullptr || p_def == nullptr)
        return false;
    const char* sz_table = Safe(p_def->szTableFullName);
    if (!IsTableExists(sz_table))
    {
        USysLog::Instance()->Error(
            kLogger, UStrLogItem("UDBSession::CheckTableField failed, talbe(%s) is not existed", sz_table));
        return false;
    }
    std::vector<std::string> vec_current;
    m_pDBManage->GetTableFieldNameList(sz_table, vec_current);
    const std::int32_t n_current = static_cast<std::int32_t>(vec_current.size());
    // More than a quick way out: it makes sure that vec_current has an entry for every field of
    // the definition, which the log line in the loop below depends on when it takes the name at
    // the same index.
    if (n_current < p_def->nFieldNum)
    {
        USysLog::Instance()->Error(
            kLogger, UStrLogItem("UDBSession::CheckTableField(%s) failed, current field num(%d) is not equal table def(%d)",
                                 sz_table, n_current, p_def->nFieldNum));
        return false;
    }
    for (std::int32_t n_index = 0; n_index < p_def->nFieldNum; ++n_index)
    {
        const char* sz_name = Safe(p_def->pTableFieldDef[n_index].m_FieldName);
        if (std::find(vec_current.begin(), vec_current.end(), sz_name) != vec_current.end())
            continue;
        USysLog::Instance()->Error(
            kLogger, UStrLogItem("UDBSession::CheckTableField(%s) failed, current field name(%s) is not equal table def(%s)",
                                 sz_table, vec_current[n_index].c_str(), sz_name));
        return false;
    }
    return true;
}

std::vector<std::string> UDBSession::GetTableNameList(const std::string& str_db_name)
{
    std::vector<std::string> vec_names;
    // The schema name goes into the text without quotes, hence the check. A refused name gives an
    // empty list, just like a database without tables.
    if (m_pDBManage == nullptr || !CheckPlainName(str_db_name.c_str()))
        return vec_names;
    const std::string sql = "select name  from " + str_db_name + ".sqlite_master where type = 'table' ";
    for (UDBRecordSet* rs = m_pDBManage->ExecQuery(sql.c_str(), false); rs != nullptr && !rs->AtEnd(); rs->StepRow())
        vec_names.emplace_back(Safe(rs->ReadString(0, "")));
    return vec_names;
}

// The name is quoted, so tables of any spelling can be asked for. SQLite answers table_info for an
// unknown table without rows and without an error, which gives an empty list here.
std::vector<std::string> UDBSession::GetFieldNameList(const std::string& str_table)
{
    std::vector<std::string> vec_names;
    if (m_pDBManage == nullptr)
        return vec_names;
    const std::string sql = "pragma table_info(" + SQLQuotedName(str_table.c_str()) + ")";
    for (UDBRecordSet* rs = m_pDBManage->ExecQuery(sql.c_str(), false); rs != nullptr && !rs->AtEnd(); rs->StepRow())
        vec_names.emplace_back(Safe(rs->ReadString("name", "")));
    return vec_names;
}

bool UDBSession::UpdateDB(UDBCompatParser* p_parser, const char* sz_text, std::int32_t n_from, std::int32_t n_to)
{
    if (m_pDBManage == nullptr || p_parser == nullptr)
        return false;
    UDBCompatExecutor executor(this);
    // A text the parser rejects changes nothing, not even a caller's open
    // transaction.
    if (!p_parser->Parse(&executor, sz_text, n_from, n_to))
        return false;
    // The version is set inside the same transaction as the upgrade steps and is committed
    // together with them. Each part runs only if the one before it succeeded.
    if (StartTransaction() && executor.Execute() && SetDBCustomVersion(n_to, "main") && CommitTransaction())
        return true;
    RollBack();
    return false;
}

bool UDBSession::UpdateDB(UDBCompatParser* p_parser, const UString& str_text, std::int32_t n_from, std::int32_t n_to)
{
    return UpdateDB(p_parser, TextOrNull(str_text), n_from, n_to);
}

// ==== Multi-row objects ==========================================================

namespace
{
// The tag of the next field: an explicit tag (1 or more) is taken as it is,
// any other follows the previous one.
std::int32_t NextMultiTag(const UMultiFieldDef& def, std::int32_t n_previous)
{
    // Starting from 0, fields tagged 0, 0, 5, 0 get the tags 1, 2, 5, 6. Save and
    // GetMultiFieldData both count this way, so a stored tag finds its field again.
    return def.m_nTag >= 1 ? def.m_nTag : n_previous + 1;
}

// Where value `n_index` of the field lives. A nested object lives inside the
// object that owns it and is counted from that object; any other value from
// the object's data buffer. Absolute fields hold the address itself. Null
// when the field has no member or the buffer is missing.
void* MultiValueAddr(UMultiPersistObject* p_obj, unsigned char* p_buffer, const UMultiFieldDef& def,
                     DB_DATA_TYPE t_type, std::int32_t n_index)
{
    if (def.m_nAddress == -1)
        return nullptr;
    // With an address of 16 and a node size of 8, element 2 lies at 32. A value that is no array
    // has index 0 and so lies at the address itself.
    const std::int64_t n_offset = def.m_nAddress + static_cast<std::int64_t>(n_index) * def.m_nNodeSize;
    if (def.m_bAbsoluteAddr)
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(n_offset));
    unsigned char* p_base = t_type == DB_NODE ? reinterpret_cast<unsigned char*>(p_obj) : p_buffer;
    return p_base != nullptr ? p_base + n_offset : nullptr;
}

void* MultiBlobLenAddr(unsigned char* p_buffer, const UMultiFieldDef& def)
{
    if (def.m_nBlobLenAddress == -1)
        return nullptr;
    if (def.m_bAbsoluteAddr)
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(def.m_nBlobLenAddress));
    return p_buffer != nullptr ? p_buffer + def.m_nBlobLenAddress : nullptr;
}
} // namespace

void UDBSession::BindTreeFields(UDBStatement* p_stmt, const UMultiPersistObject* p_obj)
{
    // The first three parameters are the parent id, the tag and the data. The tree fields follow
    // from ?4 on in the order of m_vTreeFields, the same order in which InsertMultiRow writes
    // their columns.
    std::int32_t n_param = 4;
    for (const UMultiPersistObject::UTreeField* p_field : p_obj->m_vTreeFields)
    {
        const std::int32_t n_index = n_param++;
        const void* p_value = p_obj->TreeFieldAddr(*p_field);
        switch (p_field->db_Type)
        {
        case DB_INT:
        case DB_FLOAT:
        case DB_STRING:
        case DB_GUID:
            if (p_value != nullptr)
                BindStatement(p_stmt, p_field->db_Type, n_index, p_value);
            else
                ZUF_ASSERT(p_value);
            break;
        default:
            // The parameter number still advances, so later fields keep theirs.
            ZUF_ASSERT(false);
            break;
        }
    }
}

// Writes one row: parent id, tag, data and the tree fields. How the data is bound to ?3 is left to
// the caller's function, so the head row of an object, which stores 0 there, and the rows of
// single values share the rest. Two tree fields extend the text by ?4 and ?5.
bool UDBSession::InsertMultiRow(UMultiPersistObject* p_obj, std::int64_t n_parent_id, std::int32_t n_tag,
                                const std::function<bool(UDBStatement*)>& bind_data)
{
    std::string sql = std::string("INSERT INTO ") + Safe(p_obj->m_pTableDef->szTableFullName) + "(" +
                      Safe(p_obj->GetParentIDField()) + ", " + Safe(p_obj->GetTagField()) + ", " +
                      Safe(p_obj->GetDataField());
    std::string values = "?1, ?2, ?3";
    std::int32_t n_param = 4;
    for (const UMultiPersistObject::UTreeField* p_field : p_obj->m_vTreeFields)
    {
        sql += std::string(", ") + Safe(p_field->szFieldName);
        values += ", ?" + std::to_string(n_param++);
    }
    sql += ") VALUES(" + values + ")";
    ErrorCode(); // start from a clear code
    UDBStatement* p_stmt = m_pDBManage->CompileStatement(sql.c_str(), -1, false);
    if (p_stmt == nullptr)
    {
        ZUF_ASSERT(p_stmt);
        return false;
    }
    p_stmt->BindInt64(1, n_parent_id);
    p_stmt->BindInt(2, n_tag);
    const bool b_bound = bind_data(p_stmt);
    BindTreeFields(p_stmt, p_obj);
    p_stmt->Execute();
    // Ended before the error code is read, so that an error which shows up only when the statement
    // is finalized still counts.
    m_pDBManage->Finalize();
    return ErrorCode() == kCodeOk && b_bound;
}

// Stores an object as a head row and, below it, rows for its fields that carry the head row's id
// as their parent and the field's tag. Nested objects do the same with a head row of their own.
// Get looks for head rows under parent 0, so that is what a top-level object has to be saved with.
bool UDBSession::Save(UMultiPersistObject* p_obj_data, std::int64_t n_parent_id, std::int32_t n_tag)
{
    if (p_obj_data == nullptr)
    {
        ZUF_ASSERT(p_obj_data);
        return false;
    }
    if (p_obj_data->m_nFieldNum <= 0)
        ZUF_ASSERT(p_obj_data->m_nFieldNum > 0);
    if (m_pDBManage == nullptr || p_obj_data->m_pTableDef == nullptr)
        return false;
    if (!InsertMultiRow(p_obj_data, n_parent_id, n_tag, [](UDBStatement* p_stmt) { return p_stmt->BindInt(3, 0) == 0; }))
        return false;

    // The table numbers the row itself; its id column is read back by row id.
    UQueryExpression exp;
    exp.And(UQueryExpression::SqlExp("ROWID=?1"));
    USTableSelectSQLMaker maker(p_obj_data->m_pTableDef->szTableFullName);
    const std::string select = Safe(maker.MakeSelectFieldSQL(p_obj_data->GetIDField(), &exp, nullptr));
    UDBStatement* p_stmt = select.empty() ? nullptr : m_pDBManage->CompileStatement(select.c_str(), -1, false);
    if (p_stmt == nullptr)
        return false;
    // The row id still names the head row, because nothing has been inserted since. The fields,
    // which insert rows of their own, come only after this read.
    p_stmt->BindInt64(1, LastInsertRowId());
    UDBRecordSet* p_row = p_stmt->Execute();
    const std::int64_t n_id = p_row != nullptr && !p_row->AtEnd() ? p_row->ReadInt64(0, 0) : 0;
    m_pDBManage->Finalize();
    // 0 stands for a row that was not found. Valid ids begin at 1, and GetMultiFieldData refuses
    // smaller ones as well.
    if (n_id < 1)
        return false;
    // Set before the fields are written, since SaveArrayNode uses it as the parent id of their
    // rows.
    p_obj_data->m_nId = n_id;

    bool b_ok = true;
    std::int32_t n_running_tag = 0;
    for (std::int32_t n_field = 0; n_field < p_obj_data->m_nFieldNum; ++n_field)
    {
        const UMultiFieldDef& def = p_obj_data->m_pMultiFieldDef[n_field];
        n_running_tag = NextMultiTag(def, n_running_tag);
        bool b_field = true;
        if (def.m_tType == DB_ARRAY)
        {
            // All elements of an array share one tag. Their order is kept by the ids of their
            // rows, which GetMultiFieldData sorts by.
            for (std::int32_t n_elem = 0; b_field && n_elem < def.m_nNodeArrayLen; ++n_elem)
                b_field = SaveArrayNode(nullptr, def.m_tNodeType, &def, p_obj_data, n_running_tag, n_elem);
        }
        else
        {
            b_field = SaveArrayNode(nullptr, def.m_tType, &def, p_obj_data, n_running_tag, 0);
        }
        // A failed field makes the result false but does not stop the fields after it. Within an
        // array, the first failed element ends that array.
        b_ok = b_field && b_ok;
    }
    return b_ok;
}

bool UDBSession::SaveArrayNode(UDBStatement*, DB_DATA_TYPE t_type, const UMultiFieldDef* p_def,
                               UMultiPersistObject* p_obj, std::int32_t n_tag, std::int32_t n_index)
{
    if (p_def == nullptr || p_obj == nullptr)
        return false;
    if (p_def->m_nAddress == -1)
    {
        ZUF_ASSERT(-1 != p_def->m_nAddress);
        return false;
    }
    void* p_value = MultiValueAddr(p_obj, p_obj->m_pBufferData, *p_def, t_type, n_index);
    if (p_value == nullptr)
    {
        ZUF_ASSERT(p_value);
        return false;
    }
    if (t_type == DB_NODE)
    {
        UMultiPersistObject* p_child = static_cast<UMultiPersistObject*>(p_value);
        // The rows of a nested object go into its owner's table and carry the owner's tree fields.
        // InsertMultiRow takes both from the object it is given, so they have to be handed down
        // before the nested save.
        p_child->FillTreeFieldsFrom(p_obj);
        p_child->m_pTableDef = p_obj->m_pTableDef;
        return Save(p_child, p_obj->m_nId, n_tag);
    }
    return InsertMultiRow(p_obj, p_obj->m_nId, n_tag, [&](UDBStatement* p_stmt) {
        switch (t_type)
        {
        case DB_BLOB:
        {
            const void* p_len = MultiBlobLenAddr(p_obj->m_pBufferData, *p_def);
            if (p_len == nullptr)
            {
                ZUF_ASSERT(-1 != p_def->m_nBlobLenAddress);
                return false;
            }
            return p_stmt->BindBlob(3, *static_cast<unsigned char* const*>(p_value),
                                    *static_cast<const std::int32_t*>(p_len)) == kCodeOk;
        }
        case DB_ARRAY:
            return true;
        default:
            return BindStatement(p_stmt, t_type, 3, p_value);
        }
    });
}

// Finds the first head row under parent 0 that also meets the caller's expression, if there is
// one, and then loads the fields below it. A null expression takes the first top-level object of
// the table.
bool UDBSession::Get(UMultiPersistObject* p_obj_data, UQueryExpression* p_exp)
{
    if (p_obj_data == nullptr)
    {
        ZUF_ASSERT(p_obj_data);
        return false;
    }
    if (m_pDBManage == nullptr || p_obj_data->m_pTableDef == nullptr)
        return false;
    UQueryExpression own_exp;
    UQueryExpression* p_query = p_exp != nullptr ? p_exp : &own_exp;
    // The slot number is kept so that the added condition can be taken out again; otherwise every
    // call would leave one more condition in the caller's expression.
    const std::int32_t n_slot =
        p_query->And(UQueryExpression::EqualExp(p_obj_data->GetParentIDField(), static_cast<std::int32_t>(0)), 0);
    USTableSelectSQLMaker maker(p_obj_data->m_pTableDef->szTableFullName);
    const std::string select = Safe(maker.MakeSelectFieldSQL(p_obj_data->GetIDField(), p_query, nullptr));
    // The caller's expression is handed back as it came.
    p_query->DeleteExpression(n_slot);
    std::int64_t n_id = 0;
    m_pDBRecordSet = select.empty() ? nullptr : m_pDBManage->ExecQuery(select.c_str(), false);
    if (m_pDBRecordSet != nullptr && !m_pDBRecordSet->AtEnd())
        n_id = m_pDBRecordSet->ReadInt64(0, 0);
    // Ended before GetMultiFieldData starts queries of its own on the same shared statement.
    m_pDBManage->Finalize();
    m_pDBRecordSet = nullptr;
    if (n_id < 1)
        return false;
    p_obj_data->m_nId = n_id;
    return GetMultiFieldData(p_obj_data);
}

// Runs one query per field, by the object's id and the running tag, and stops at the first field
// that fails. Since the tags are counted from the definition, changing the order of untagged
// fields would send rows that are already stored to other members.
bool UDBSession::GetMultiFieldData(UMultiPersistObject* p_obj_data)
{
    if (p_obj_data == nullptr)
    {
        ZUF_ASSERT(p_obj_data);
        return false;
    }
    if (p_obj_data->m_nId < 1)
    {
        ZUF_ASSERT(p_obj_data->m_nId > 0);
        return false;
    }
    if (m_pDBManage == nullptr || p_obj_data->m_pTableDef == nullptr)
        return false;
    bool b_ok = true;
    std::int32_t n_running_tag = 0;
    for (std::int32_t n_field = 0; b_ok && n_field < p_obj_data->m_nFieldNum; ++n_field)
    {
        const UMultiFieldDef& def = p_obj_data->m_pMultiFieldDef[n_field];
        const UMultiFieldDef* p_def = &def;
        n_running_tag = NextMultiTag(def, n_running_tag);
        UQueryExpression exp;
        exp.And(UQueryExpression::EqualExp(p_obj_data->GetParentIDField(), p_obj_data->m_nId));
        exp.And(UQueryExpression::EqualExp(p_obj_data->GetTagField(), n_running_tag));
        // Elements come back in the order they were written.
        const std::string select = std::string("SELECT ") + Safe(p_obj_data->GetIDField()) + "," +
                                   Safe(p_obj_data->GetDataField()) + " FROM " +
                                   Safe(p_obj_data->m_pTableDef->szTableFullName) + " WHERE " + Safe(exp.ToString()) +
                                   " ORDER BY " + Safe(p_obj_data->GetIDField());
        m_pDBRecordSet = m_pDBManage->ExecQuery(select.c_str(), false);
        // A field without rows is no error: its member keeps the value it had before, and the load
        // goes on with the next field.
        if (m_pDBRecordSet == nullptr || m_pDBRecordSet->AtEnd())
            continue;
        if (def.m_tType == DB_ARRAY && def.m_tNodeType == DB_NODE)
        {
            // Every id is read before the nested objects run queries of their own.
            std::vector<std::int64_t> ids;
            for (; !m_pDBRecordSet->AtEnd(); m_pDBRecordSet->StepRow())
            {
                const std::int64_t n_child = m_pDBRecordSet->ReadInt64(0, 0);
                if (n_child > 0)
                    ids.push_back(n_child);
            }
            m_pDBManage->Finalize();
            m_pDBRecordSet = nullptr;
            // Nested objects are loaded all or not at all: 2 stored rows for an array of 3 leave
            // all three elements as they were, and the load goes on with the next field.
            if (static_cast<std::int64_t>(ids.size()) != def.m_nNodeArrayLen)
            {
                ZUF_ASSERT(static_cast<std::int64_t>(ids.size()) == p_def->m_nNodeArrayLen);
                continue;
            }
            if (def.m_nAddress == -1)
            {
                ZUF_ASSERT(-1 != p_def->m_nAddress);
                b_ok = false;
                continue;
            }
            for (std::size_t n_elem = 0; b_ok && n_elem < ids.size(); ++n_elem)
            {
                auto* p_child = static_cast<UMultiPersistObject*>(MultiValueAddr(
                    p_obj_data, p_obj_data->m_pBufferData, def, DB_NODE, static_cast<std::int32_t>(n_elem)));
                // Owner's tree fields and table are handed down as they are when saving. The id
                // comes from the nested head row, so the recursion can start with the fields below
                // it.
                p_child->FillTreeFieldsFrom(p_obj_data);
                p_child->m_nId = ids[n_elem];
                p_child->m_pTableDef = p_obj_data->m_pTableDef;
                b_ok = GetMultiFieldData(p_child);
            }
        }
        else if (def.m_tType == DB_ARRAY)
        {
            // Ends with the shorter of the two: rows beyond the length of the array are not read,
            // and elements without a row keep their values.
            for (std::int32_t n_elem = 0; b_ok && n_elem < def.m_nNodeArrayLen && m_pDBRecordSet != nullptr &&
                                          !m_pDBRecordSet->AtEnd();
                 ++n_elem)
            {
                b_ok = GetArrayNode(def.m_tNodeType, &def, p_obj_data, n_elem);
                if (m_pDBRecordSet != nullptr)
                    m_pDBRecordSet->StepRow();
            }
        }
        else
        {
            b_ok = GetArrayNode(def.m_tType, &def, p_obj_data, 0);
        }
        if (m_pDBManage != nullptr)
            m_pDBManage->Finalize();
        m_pDBRecordSet = nullptr;
    }
    return b_ok;
}

// Stores the current row of the shared result in one element of the field. The query has to select
// the row's id as column 0 and its data as column 1; a nested object uses the id, every other type
// the data.
bool UDBSession::GetArrayNode(DB_DATA_TYPE t_type, const UMultiFieldDef* p_def, UMultiPersistObject* p_obj,
                              std::int32_t n_index)
{
    if (p_def == nullptr || p_obj == nullptr || m_pDBRecordSet == nullptr)
        return false;
    if (p_def->m_nAddress == -1)
    {
        ZUF_ASSERT(-1 != p_def->m_nAddress);
        return false;
    }
    void* p_value = MultiValueAddr(p_obj, p_obj->m_pBufferData, *p_def, t_type, n_index);
    if (p_value == nullptr)
    {
        ZUF_ASSERT(p_value);
        return false;
    }
    switch (t_type)
    {
    case DB_BLOB:
    {
        void* p_len = MultiBlobLenAddr(p_obj->m_pBufferData, *p_def);
        if (p_len == nullptr)
        {
            ZUF_ASSERT(-1 != p_def->m_nBlobLenAddress);
            return false;
        }
        std::int32_t n_len = 0;
        *static_cast<unsigned char**>(p_value) = CopyBlob(*m_pDBRecordSet, 1, n_len);
        *static_cast<std::int32_t*>(p_len) = n_len;
        return true;
    }
    case DB_NODE:
    {
        auto* p_child = static_cast<UMultiPersistObject*>(p_value);
        p_child->FillTreeFieldsFrom(p_obj);
        p_child->m_nId = m_pDBRecordSet->ReadInt64(0, 0);
        p_child->m_pTableDef = p_obj->m_pTableDef;
        // The nested object's reads replace the shared result: only one row
        // of it was wanted.
        return GetMultiFieldData(p_child);
    }
    case DB_BOOL:
    case DB_SHORT:
    case DB_INT:
    case DB_INT64:
    case DB_FLOAT:
    case DB_DOUBLE:
    case DB_STRING:
    case DB_FILE_PATH:
    case DB_CHAR_ARRAY:
    case DB_GUID:
        // The node size also serves as the capacity of a character array, so the definition of
        // such a field has to give the size of its buffer there.
        return StoreColumn(t_type, m_pDBRecordSet, p_value, 1, m_bToUTF8, true, p_def->m_nNodeSize);
    default:
        ZUF_ASSERT(false);
        return false;
    }
}

// ==== Copy, export, merge and recovery ===========================================

namespace
{
// "schema"."table", or "table" alone without a schema; both quoted as
// identifiers, so caller-given names never end the statement early.
std::string QualifiedName(const char* sz_db_name, const char* sz_table)
{
    std::string name;
    if (!IsEmpty(sz_db_name))
        name = SQLQuotedName(sz_db_name) + ".";
    return name + SQLQuotedName(sz_table);
}

std::string JoinQuotedNames(const std::vector<std::string>& vec_names)
{
    // An empty list gives an empty text, which would break a SELECT or INSERT; the callers test
    // for that before they use the result.
    std::string list;
    for (const std::string& name : vec_names)
    {
        if (!list.empty())
            list += " , ";
        list += SQLQuotedName(name.c_str());
    }
    return list;
}

// The engine's own tables (the AUTOINCREMENT counters among them) are made
// by the engine; their CREATE texts cannot be run.
bool IsEngineTable(const std::string& str_table) { return str_table.compare(0, 7, "sqlite_") == 0; }

// The column names of a table of a schema, without the key column when
// asked; names of any spelling are quoted, not refused.
std::vector<std::string> ColumnNames(UDBManage* p_manage, const char* sz_db_name, const char* sz_table, bool b_skip_key)
{
    std::vector<std::string> vec_names;
    const std::string sql = "PRAGMA " + SQLQuotedName(sz_db_name) + ".table_info(" + SQLQuotedName(sz_table) + ")";
    // table_info numbers the key columns from 1 in "pk" and gives 0 to all others. Leaving out the
    // column with 1 drops a single-column key, so that the engine numbers the inserted rows
    // itself.
    for (UDBRecordSet* rs = p_manage->ExecQuery(sql.c_str(), false); rs != nullptr && !rs->AtEnd(); rs->StepRow())
        if (!b_skip_key || rs->ReadInt("pk", 0) != 1)
            vec_names.emplace_back(Safe(rs->ReadString("name", "")));
    return vec_names;
}

// The file name of a stored path: the text after its last separator.
std::string FileNameOf(const std::string& path)
{
    // Both kinds of separator count: "a/b\c.txt" gives "c.txt", a path without any separator is
    // returned whole, and one that ends in a separator gives the empty text.
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}
} // namespace

// Runs the steps in a transaction begun here and commits only if they answer true. It differs from
// RunInSavepoint in that it starts a transaction of its own instead of nesting in one.
bool UDBSession::RunInTransaction(const std::function<bool()>& steps)
{
    if (!StartTransaction())
        return false;
    if (steps() && CommitTransaction())
        return true;
    // A failed commit has already rolled back.
    FinalizeDelayerDBRecordSet();
    // A read that the steps left open on the shared statement is ended before the rollback.
    if (m_pDBManage != nullptr)
        m_pDBManage->Finalize();
    RollBack();
    return false;
}

// Keeps the names of the first list that the second one has too, in the order of the first. The
// comparison is exact, so names that differ only in case do not match.
void UDBSession::GetIntersection(std::vector<std::string>& vec_first, const std::vector<std::string>& vec_second)
{
    vec_first.erase(std::remove_if(vec_first.begin(), vec_first.end(),
                                   [&](const std::string& text) {
                                       return std::find(vec_second.begin(), vec_second.end(), text) ==
                                              vec_second.end();
                                   }),
                    vec_first.end());
}

// Uses two ways into the target file: a session on it makes the missing tables, and the same file
// attached here receives the rows with INSERT and SELECT. Tables that the target had already keep
// their rows and get the new ones added.
bool UDBSession::CopyDB(const char* sz_target_file)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_target_file))
        return false;
    // The target gets a notifier of its own: handing ours over would let the
    // temporary manager delete it.
    UDBSession target(sz_target_file, nullptr, nullptr, 0);
    if (!target.IsDBOpenSuccess())
        return false;
    if (!AttachDatabase(sz_target_file, s_szTmpDBAlias))
        return false;
    std::vector<std::string> vec_tables;
    m_pDBManage->GetTableList(vec_tables, "main");
    // The tables the target lacks are made first and get their indexes and
    // triggers after every row has moved: a trigger that ran while the rows
    // were copied would add rows of its own to the copy, or fail on a table
    // not made yet.
    std::vector<std::string> vec_later;
    bool b_ok = true;
    for (const std::string& table : vec_tables)
    {
        if (!b_ok)
            break;
        if (!IsEngineTable(table) && !target.IsTableExists(table.c_str()))
        {
            std::vector<std::string> vec_sql;
            // The CREATE texts run on the target's own connection: they name no schema, and on
            // this connection they would apply to the main database.
            b_ok = m_pDBManage->GetCreateSQL(vec_sql, table.c_str(), "main") && !vec_sql.empty() &&
                   target.ExecDML(vec_sql[0].c_str());
            for (std::size_t n = 1; b_ok && n < vec_sql.size(); ++n)
                if (!vec_sql[n].empty())
                    vec_later.push_back(vec_sql[n]);
        }
    }
    target.FinalizeDelayerDBRecordSet();
    for (const std::string& table : vec_tables)
    {
        if (!b_ok)
            break;
        const std::string dst = QualifiedName(s_szTmpDBAlias, table.c_str());
        const std::string src = QualifiedName("main", table.c_str());
        if (table == "sqlite_sequence")
        {
            // The copied rows may already have set the counters of their
            // tables; the source's counters take their place.
            b_ok = ExecDML(("DELETE FROM " + dst + " WHERE name IN (SELECT name FROM " + src + ")").c_str());
            if (!b_ok)
                break;
        }
        // The columns are matched by position, not by name, so a table that existed in the target
        // must have the same columns in the same order. PickUpTableData is the variant that
        // matches them by name.
        b_ok = ExecDML(("INSERT INTO " + dst + " SELECT * FROM " + src).c_str());
    }
    for (const std::string& sql : vec_later)
        if (b_ok)
            b_ok = target.ExecDML(sql.c_str());
    target.FinalizeDelayerDBRecordSet();
    b_ok = target.CloseDatabase() && b_ok;
    // Reached on every path after the attach, because a failure above only leaves the loops. The
    // next copy needs the same alias to be free again.
    DetachDatabase(s_szTmpDBAlias);
    return b_ok;
}

bool UDBSession::CopyDB(const UString& str_target_file) { return CopyDB(TextOrNull(str_target_file)); }

// Makes the tables that the target lacks, with their indexes and triggers, and moves no rows. A
// table that fails makes the answer false but does not stop the ones after it.
bool UDBSession::CopyDBStruct(const char* sz_target_file)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_target_file))
        return false;
    UDBSession target(sz_target_file, nullptr, nullptr, 0);
    if (!target.IsDBOpenSuccess())
        return false;
    std::vector<std::string> vec_tables;
    m_pDBManage->GetTableList(vec_tables, "main");
    bool b_ok = true;
    for (const std::string& table : vec_tables)
    {
        if (IsEngineTable(table) || target.IsTableExists(table.c_str()))
            continue;
        std::vector<std::string> vec_sql;
        bool b_table = m_pDBManage->GetCreateSQL(vec_sql, table.c_str(), "main");
        for (const std::string& sql : vec_sql)
            if (b_table && !sql.empty())
                b_table = target.ExecDML(sql.c_str());
        b_ok = b_table && b_ok;
    }
    return target.CloseDatabase() && b_ok;
}

bool UDBSession::CopyDBStruct(const UString& str_target_file) { return CopyDBStruct(TextOrNull(str_target_file)); }

// Writes the selected rows into a database with a fixed file name in the folder, and then copies
// the files named by the rows' path columns next to it. Both parts get the same expression, so
// they cover the same rows. Without a table definition only the rows are exported.
bool UDBSession::Export(const char* sz_folder, const char* sz_table, const UTableDef* p_def, const char* sz_db_name,
                        UQueryExpression* p_exp)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_folder) || IsEmpty(sz_table))
        return false;
    if (!IsTableExists(sz_table, IsEmpty(sz_db_name) ? nullptr : sz_db_name))
        return false;
    char sz_target[256] = {};
    UPathTool::CompsiteFullPathName(sz_folder, s_szExportFileName, sz_target, sizeof(sz_target));
    // The buffer starts out zeroed, so an empty text means that no path was written into it.
    if (sz_target[0] == '\0')
        return false;
    return ExportTable(sz_target, sz_table, sz_db_name, p_exp) &&
           CopyReferenceFile(sz_folder, sz_table, p_def, sz_db_name, p_exp);
}

bool UDBSession::Export(const UString& str_folder, const UString& str_table, const UTableDef* p_def,
                        const UString& str_db_name, UQueryExpression* p_exp)
{
    return Export(TextOrNull(str_folder), TextOrNull(str_table), p_def, TextOrNull(str_db_name), p_exp);
}

// Works in stages, because the CREATE texts need a connection on the target while the copy needs
// both tables on one connection: first make the table and close the file, then attach it and copy
// the rows, then open it again for the indexes and triggers. A table that is already there gets
// the rows added.
bool UDBSession::ExportTable(const char* sz_target_file, const char* sz_table, const char* sz_db_name,
                             UQueryExpression* p_exp)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_target_file) || IsEmpty(sz_table))
        return false;
    const char* sz_db = IsEmpty(sz_db_name) ? nullptr : sz_db_name;
    std::vector<std::string> vec_sql;
    if (!m_pDBManage->GetCreateSQL(vec_sql, sz_table, sz_db) || vec_sql.empty())
        return false;
    bool b_created = false;
    {
        // The block ends this session before the file is attached below, so the two connections do
        // not overlap.
        UDBSession target(sz_target_file, nullptr, nullptr, 0);
        if (!target.IsDBOpenSuccess())
            return false;
        if (!target.IsTableExists(sz_table))
        {
            if (!target.ExecDML(vec_sql[0].c_str()))
                return false;
            b_created = true;
        }
        target.FinalizeDelayerDBRecordSet();
        if (!target.CloseDatabase())
            return false;
    }
    if (!AttachDatabase(sz_target_file, s_szTmpDBAlias))
        return false;
    std::string sql = "INSERT INTO " + QualifiedName(s_szTmpDBAlias, sz_table) + " SELECT * FROM " +
                      QualifiedName(sz_db, sz_table) + " ";
    if (p_exp != nullptr && p_exp->HasQueryExpression() && !IsEmpty(p_exp->ToString()))
        sql += std::string("WHERE ") + p_exp->ToString();
    const bool b_copied = ExecDML(sql.c_str());
    DetachDatabase(s_szTmpDBAlias);
    // A table that was there before has its own indexes and triggers already; only one made in
    // this call still lacks them.
    if (!b_copied || !b_created)
        return b_copied;
    // The indexes and triggers come after the rows, as a fresh table's would.
    UDBSession target(sz_target_file, nullptr, nullptr, 0);
    if (!target.IsDBOpenSuccess())
        return false;
    bool b_ok = true;
    for (std::size_t n = 1; b_ok && n < vec_sql.size(); ++n)
        if (!vec_sql[n].empty())
            b_ok = target.ExecDML(vec_sql[n].c_str());
    return target.CloseDatabase() && b_ok;
}

bool UDBSession::ExportTable(const UString& str_target_file, const UString& str_table, const UString& str_db_name,
                             UQueryExpression* p_exp)
{
    return ExportTable(TextOrNull(str_target_file), TextOrNull(str_table), TextOrNull(str_db_name), p_exp);
}

// Copies the files that the selected rows name in their DB_FILE_PATH columns into the folder,
// under their plain file names. Without a definition, or without such a column, there is nothing
// to copy and the answer is true.
bool UDBSession::CopyReferenceFile(const char* sz_folder, const char* sz_table, const UTableDef* p_def,
                                   const char* sz_db_name, UQueryExpression* p_exp)
{
    if (m_pDBManage == nullptr)
        return false;
    if (p_def == nullptr)
        return true;
    const UTableFieldDef* p_field_def = p_def->pTableFieldDef;
    if (p_field_def == nullptr || p_def->nFieldNum <= 0)
    {
        ZUF_ASSERT(p_field_def);
        return true;
    }
    std::vector<std::string> vec_columns;
    for (std::int32_t n = 0; n < p_def->nFieldNum; ++n)
        if (p_field_def[n].m_tFieldType == DB_FILE_PATH && p_field_def[n].m_FieldName != nullptr)
            vec_columns.emplace_back(p_field_def[n].m_FieldName);
    if (vec_columns.empty())
        return true;
    if (IsEmpty(sz_folder) || IsEmpty(sz_table))
        return false;
    std::string sql = "SELECT " + JoinQuotedNames(vec_columns) + " FROM " +
                      QualifiedName(IsEmpty(sz_db_name) ? nullptr : sz_db_name, sz_table) + " ";
    if (p_exp != nullptr && p_exp->HasQueryExpression() && !IsEmpty(p_exp->ToString()))
        sql += std::string("WHERE ") + p_exp->ToString();
    // All paths are collected before the first file is touched, so the query can be ended and is
    // not held open while files are copied.
    std::vector<std::string> vec_paths;
    for (UDBRecordSet* rs = m_pDBManage->ExecQuery(sql.c_str(), false); rs != nullptr && !rs->AtEnd(); rs->StepRow())
        for (std::int32_t n = 0; n < static_cast<std::int32_t>(vec_columns.size()); ++n)
        {
            // The SELECT lists the columns in the order of vec_columns, so the position in that
            // list is also the column index. Empty paths are passed over.
            const char* sz_path = Safe(rs->ReadString(n, ""));
            if (sz_path[0] != '\0')
                vec_paths.emplace_back(sz_path);
        }
    m_pDBManage->Finalize();
    UFileUtil util;
    for (const std::string& path : vec_paths)
    {
        const std::string name = FileNameOf(path);
        // A name that is no file name would put the copy outside the folder.
        if (name.empty() || name == "." || name == "..")
            return false;
        std::string dest(sz_folder);
        // The separator is added only when it is missing: "out" and "out/" both give "out/x.png".
        // The folder is known not to be empty here, which back() needs.
        if (dest.back() != '/' && dest.back() != '\\')
            dest += '/';
        dest += name;
        // The first file that cannot be copied ends the export with false; files copied before it
        // stay in the folder.
        if (!util.CopyOneFile(dest.c_str(), path.c_str(), nullptr, nullptr))
            return false;
    }
    return true;
}

bool UDBSession::CopyReferenceFile(const UString& str_folder, const UString& str_table, const UTableDef* p_def,
                                   const UString& str_db_name, UQueryExpression* p_exp)
{
    return CopyReferenceFile(TextOrNull(str_folder), TextOrNull(str_table), p_def, TextOrNull(str_db_name), p_exp);
}

// Appends the rows of a table in another file, provided that both tables are defined alike. The
// key column is left out of the copy, so that the engine numbers the rows anew and they cannot
// clash with keys that are already in use.
bool UDBSession::MergeTable(const char* sz_table, const char* sz_other_file, const char* sz_other_table)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table) || IsEmpty(sz_other_file) || IsEmpty(sz_other_table))
        return false;
    if (!AttachDatabase(sz_other_file, s_szTmpDBAlias))
        return false;
    auto steps = [&]() {
        std::string str_main, str_other;
        if (!m_pDBManage->GetCreateTableSQL(str_main, sz_table, "main") ||
            !m_pDBManage->GetCreateTableSQL(str_other, sz_other_table, s_szTmpDBAlias))
            return false;
        // The column definitions: everything from the first parenthesis on.
        const std::size_t n_main = str_main.find('(');
        const std::size_t n_other = str_other.find('(');
        // Only the table names in front of the parenthesis may differ. The rest is compared as
        // text, so other spacing or another order of columns is enough to refuse the merge.
        if (n_main == std::string::npos || n_other == std::string::npos ||
            str_main.compare(n_main, std::string::npos, str_other, n_other, std::string::npos) != 0)
            return false;
        const std::vector<std::string> vec_names = ColumnNames(m_pDBManage, "main", sz_table, true);
        // Without a column besides the key there is nothing to carry over, and that counts as
        // done.
        if (vec_names.empty())
            return true;
        const std::string names = JoinQuotedNames(vec_names);
        return ExecDML(("INSERT INTO " + QualifiedName("main", sz_table) + " ( " + names + " ) SELECT " + names +
                        " FROM " + QualifiedName(s_szTmpDBAlias, sz_other_table))
                           .c_str());
    };
    // The steps are a lambda so that each of their early returns comes back here and the file is
    // detached in every case.
    const bool b_ok = steps();
    DetachDatabase(s_szTmpDBAlias);
    return b_ok;
}

bool UDBSession::MergeTable(const UString& str_table, const UString& str_other_file, const UString& str_other_table)
{
    return MergeTable(TextOrNull(str_table), TextOrNull(str_other_file), TextOrNull(str_other_table));
}

// Deletes the rows of every listed table and keeps the tables themselves. It has no transaction of
// its own, since EmptyDB and RecoverDB each put one around it.
bool UDBSession::EmptyDBSteps()
{
    std::vector<std::string> vec_tables;
    m_pDBManage->GetTableList(vec_tables, "main");
    for (const std::string& table : vec_tables)
        if (!ExecDML(("DELETE FROM " + QualifiedName("main", table.c_str())).c_str()))
            return false;
    return true;
}

bool UDBSession::EmptyDB()
{
    if (m_pDBManage == nullptr)
        return false;
    return RunInTransaction([this] { return EmptyDBSteps(); });
}

// Copies only the columns that both tables have, matched by name, so a source with an older layout
// can still be read: with (id, name, age) here and (id, name) there, id and name are copied. The
// key is included, so the rows keep their ids. Having no column in common counts as done.
bool UDBSession::PickUpTableData(const std::string& str_table)
{
    std::vector<std::string> vec_main = ColumnNames(m_pDBManage, "main", str_table.c_str(), false);
    const std::vector<std::string> vec_source = ColumnNames(m_pDBManage, s_szTmpDBAlias, str_table.c_str(), false);
    GetIntersection(vec_main, vec_source);
    if (vec_main.empty())
        return true;
    const std::string dst = QualifiedName("main", str_table.c_str());
    const std::string src = QualifiedName(s_szTmpDBAlias, str_table.c_str());
    // Inserting rows into the other tables may have created counters for them already. Those that
    // the source has too are removed first, or a table could end up with two counter rows.
    if (str_table == "sqlite_sequence" &&
        !ExecDML(("DELETE FROM " + dst + " WHERE name IN (SELECT name FROM " + src + ")").c_str()))
        return false;
    const std::string names = JoinQuotedNames(vec_main);
    return ExecDML(("INSERT INTO " + dst + " ( " + names + " ) SELECT " + names + " FROM " + src).c_str());
}

// Goes through the tables found in both databases; those that only one side has are left alone.
// The first failure ends it, and the transaction around it takes back the tables already filled.
bool UDBSession::PickUpDBDataSteps()
{
    std::vector<std::string> vec_main, vec_source;
    m_pDBManage->GetTableList(vec_main, "main");
    m_pDBManage->GetTableList(vec_source, s_szTmpDBAlias);
    GetIntersection(vec_main, vec_source);
    for (const std::string& table : vec_main)
        if (!PickUpTableData(table))
            return false;
    return true;
}

bool UDBSession::PickUpDBData(const char* sz_src_file)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_src_file))
        return false;
    // Attached before the transaction: the engine refuses to attach inside one.
    if (!AttachDatabase(sz_src_file, s_szTmpDBAlias))
        return false;
    const bool b_ok = RunInTransaction([this] { return PickUpDBDataSteps(); });
    // Comes after the transaction has ended either way, because SQLite does not detach a database
    // inside one.
    DetachDatabase(s_szTmpDBAlias);
    return b_ok;
}

bool UDBSession::PickUpDBData(const UString& str_src_file) { return PickUpDBData(TextOrNull(str_src_file)); }

bool UDBSession::RecoverDB(const char* sz_src_file)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_src_file))
        return false;
    // Emptying and refilling are one transaction, so that a refill that
    // fails (a full disk, a read-only file, a broken source) leaves the rows
    // that were there. A source that cannot be attached changes nothing.
    if (!AttachDatabase(sz_src_file, s_szTmpDBAlias))
        return false;
    // The step functions are used rather than EmptyDB and PickUpDBData, since each of those would
    // begin a transaction of its own and the emptying would be committed before the refill.
    const bool b_ok = RunInTransaction([this] { return EmptyDBSteps() && PickUpDBDataSteps(); });
    DetachDatabase(s_szTmpDBAlias);
    return b_ok;
}

bool UDBSession::RecoverDB(const UString& str_src_file) { return RecoverDB(TextOrNull(str_src_file)); }

bool UDBSession::Import(const char*, const char*, const char* sz_file, const char* sz_table, const char* sz_db_name,
                        UImportStrategy* p_strategy)
{
    if (m_pDBManage == nullptr || p_strategy == nullptr)
        return false;
    // The list is asked for, as the strategy expects; copying the files it
    // names is not the session's business.
    std::vector<std::string> vec_files;
    p_strategy->GetImportLinkFileLst(vec_files, this, sz_file, sz_table, sz_db_name);
    return p_strategy->Import(this, sz_file, sz_table, sz_db_name);
}

bool UDBSession::Import(const UString& str_unused1, const UString& str_unused2, const UString& str_file,
                        const UString& str_table, const UString& str_db_name, UImportStrategy* p_strategy)
{
    const char* db = TextOrNull(str_db_name);
    return Import(TextOrNull(str_unused1), TextOrNull(str_unused2), TextOrNull(str_file), TextOrNull(str_table),
                  IsEmpty(db) ? nullptr : db, p_strategy);
}
