#include "UDBSession.h"

#include "DBGUID.h"
#include "DBUtf8Convert.h"
#include "NLSTranslate.h"
#include "UDBEventNotify.h"
#include "UDBManagerFactory.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBStatement.h"
#include "UDBValuePair.h"
#include "UDMLSQLMaker.h"
#include "UException.h"
#include "UGUID.h"
#include "UPerfLog.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "USTableSelectSQLMaker.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"
#include "UTableDef.h"

#include <cstring>
#include <string>

bool UDBSession::m_bToUTF8 = false;
DBInfoStrategy UDBSession::m_funInfoStrategy = nullptr;
std::int32_t UDBSession::m_nBackUpPageNum = 5;

namespace
{
constexpr const char* kLogger = "zuvavir.database";
constexpr const char* kEngineName = "Sqlite";
constexpr const char* kNoSpaceText = "Operation failed. No enough space. Please clean the disk and retry.";
constexpr const char* kWriteProtectText = "Operation failed. Disk is in write-protect.";

// The result codes of the engine that the session looks at.
constexpr std::int32_t kCodeOk = 0;
constexpr std::int32_t kCodeError = 1;
constexpr std::int32_t kCodeBusy = 5;
constexpr std::int32_t kCodeLocked = 6;
constexpr std::int32_t kCodeReadOnly = 8;
constexpr std::int32_t kCodeFull = 13;
constexpr std::int32_t kCodeDone = 101;

const char* Safe(const char* text) { return text != nullptr ? text : ""; }

bool IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

const char* TextOrNull(const UString& text) { return text.CStr(); }
} // namespace

// ---- Construction and lifecycle -----------------------------------------

UDBSession::UDBSession()
    : m_bOwnDBManage(false), m_pDBManage(nullptr), m_pDBRecordSet(nullptr), m_pDelayerDBRecordSet(nullptr),
      m_pEventNotify(nullptr)
{
    UQueryExpression::m_bUseUTF8 = m_bToUTF8;
}

UDBSession::UDBSession(UDBManage* p_manage, UDBEventNotify* p_notify)
    : m_bOwnDBManage(false), m_pDBManage(p_manage), m_pDBRecordSet(nullptr), m_pDelayerDBRecordSet(nullptr),
      m_pEventNotify(p_notify)
{
    UQueryExpression::m_bUseUTF8 = m_bToUTF8;
}

UDBSession::UDBSession(const char* sz_db_file, UDBEventNotify* p_notify, const char* sz_key, std::int32_t n_key_len)
    : m_bOwnDBManage(true), m_pDBManage(nullptr), m_pDBRecordSet(nullptr), m_pDelayerDBRecordSet(nullptr),
      m_pEventNotify(p_notify)
{
    if (sz_db_file == nullptr)
        UException::Assert("sz_db_file", "", __FILE__, __LINE__);
    UQueryExpression::m_bUseUTF8 = m_bToUTF8;

    m_pDBManage = UDBManagerFactory::GetCurrentDataBase(kEngineName, m_pEventNotify);
    if (m_pDBManage == nullptr)
        return;
    if (sz_key == nullptr || n_key_len == 0)
    {
        sz_key = nullptr;
        n_key_len = 0;
    }
    if (sz_db_file == nullptr || m_pDBManage->OpenDatabase(sz_db_file, sz_key, n_key_len) != kCodeOk)
    {
        // The pass phrase never reaches the log.
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("UDBSession::UDBSession, Open database failed(%s), error info(%s)",
                                               Safe(sz_db_file), Safe(m_pDBManage->ErrorMessage())));
        ReleaseOwnedManager();
    }
}

UDBSession::~UDBSession()
{
    FinalizeDelayerDBRecordSet();
    if (m_bOwnDBManage)
        ReleaseOwnedManager();
}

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
    m_pEventNotify = nullptr;
}

bool UDBSession::OpenDatabase(const char* sz_db_file, const char* sz_key, std::int32_t n_key_len)
{
    if (m_pDBManage == nullptr)
    {
        m_pDBManage = UDBManagerFactory::GetCurrentDataBase(kEngineName, m_pEventNotify);
        if (m_pDBManage == nullptr)
            return false;
        m_bOwnDBManage = true;
    }
    FinalizeDelayerDBRecordSet();
    m_pDBRecordSet = nullptr;
    if (sz_key == nullptr || n_key_len == 0)
    {
        sz_key = nullptr;
        n_key_len = 0;
    }
    if (sz_db_file != nullptr && m_pDBManage->OpenDatabase(sz_db_file, sz_key, n_key_len) == kCodeOk)
        return true;
    if (m_bOwnDBManage)
        ReleaseOwnedManager();
    return false;
}

bool UDBSession::OpenDatabase(const UString& str_db_file, const char* sz_key, std::int32_t n_key_len)
{
    return OpenDatabase(TextOrNull(str_db_file), sz_key, n_key_len);
}

bool UDBSession::CloseDatabase()
{
    if (m_pDBManage == nullptr)
        return true;
    FinalizeDelayerDBRecordSet();
    m_pDBRecordSet = nullptr;
    return m_pDBManage->CloseDatabase() == kCodeOk;
}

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
    if (IsEmpty(sz_key) || n_key_len == 0)
    {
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

bool UDBSession::IsReadOnly() { return m_pDBManage == nullptr || m_pDBManage->IsReadOnly(); }

bool UDBSession::IsDBEncryption() { return m_pDBManage != nullptr && m_pDBManage->IsDBEncryption(); }

bool UDBSession::IsDBInTransaction() { return m_pDBManage != nullptr && m_pDBManage->IsDBInTransaction(); }

const char* UDBSession::GetDBFilePath() { return m_pDBManage != nullptr ? m_pDBManage->GetDBFilePath() : nullptr; }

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

std::int64_t UDBSession::GetAutoIncrementKey(const char* sz_table, const char* sz_db_name)
{
    return m_pDBManage != nullptr ? m_pDBManage->GetAutoIncrementKey(sz_table, sz_db_name) : -1;
}

std::int64_t UDBSession::GetAutoIncrementKey(const UString& str_table, const UString& str_db_name)
{
    return GetAutoIncrementKey(TextOrNull(str_table), TextOrNull(str_db_name));
}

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
    if (m_pDBManage == nullptr)
        return false;
    FinalizeDelayerDBRecordSet();
    if (m_pDBManage->StartImmediateTransaction() == kCodeOk)
        return true;
    if (m_funInfoStrategy != nullptr)
    {
        InformStrategy(ErrorCode(), true);
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("UDBSession::StartImmediateTransaction failed(%s), error info(%s)",
                                               Safe(GetDBFilePath()), Safe(ErrorMessage())));
    }
    return false;
}

bool UDBSession::StartExclusiveTransaction()
{
    if (m_pDBManage == nullptr)
        return false;
    FinalizeDelayerDBRecordSet();
    if (m_pDBManage->StartExclusiveTransaction() == kCodeOk)
        return true;
    if (m_funInfoStrategy != nullptr)
    {
        InformStrategy(ErrorCode(), false);
        USysLog::Instance()->Error(kLogger,
                                   UStrLogItem("UDBSession::StartExclusiveTransaction failed(%s), error info(%s)",
                                               Safe(GetDBFilePath()), Safe(ErrorMessage())));
    }
    return false;
}

bool UDBSession::CommitTransaction()
{
    if (m_pDBManage == nullptr)
        return false;
    UPerfLog perf("UDBSession::CommitTransaction");
    FinalizeDelayerDBRecordSet();
    if (m_pDBManage->CommitTransaction() == kCodeOk)
        return true;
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

UDBRecordSet* UDBSession::ExecQuery(const char* sz_sql)
{
    if (m_pDBManage == nullptr || sz_sql == nullptr)
        return nullptr;
    return m_pDBManage->ExecQuery(sz_sql, false);
}

UDBRecordSet* UDBSession::ExecQuery(const UString& str_sql) { return ExecQuery(TextOrNull(str_sql)); }

bool UDBSession::Finalize() { return m_pDBManage != nullptr && m_pDBManage->Finalize() == kCodeOk; }

void UDBSession::FinalizeDelayerDBRecordSet()
{
    if (m_pDelayerDBRecordSet == nullptr)
        return;
    m_pDelayerDBRecordSet->Finalize();
    delete m_pDelayerDBRecordSet;
    m_pDelayerDBRecordSet = nullptr;
}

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
        n_result = StepBackupDB(p_handle, m_nBackUpPageNum);
    } while (n_result == kCodeOk || n_result == kCodeBusy || n_result == kCodeLocked);
    FinishBackupDB(p_handle);
    return n_result == kCodeDone;
}

bool UDBSession::BackupDB(const UString& str_target_file) { return BackupDB(TextOrNull(str_target_file)); }

void* UDBSession::StartBackupDB(UDBSession* p_target, const char* sz_src_db_name, const char* sz_dst_db_name)
{
    if (m_pDBManage == nullptr || p_target == nullptr || p_target->m_pDBManage == nullptr)
        return nullptr;
    return m_pDBManage->StartBackupDB(p_target->m_pDBManage, sz_src_db_name, sz_dst_db_name);
}

std::int32_t UDBSession::StepBackupDB(void* p_handle, std::int32_t n_pages)
{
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
    if (p_stmt == nullptr)
    {
        UException::Assert("p_stmt", "", __FILE__, __LINE__);
        return false;
    }
    if (p_value == nullptr)
    {
        UException::Assert("p_value", "", __FILE__, __LINE__);
        return false;
    }
    std::int32_t rc = kCodeError;
    switch (t_type)
    {
    case DB_BOOL:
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
        rc = p_stmt->BindDouble(n_index, *static_cast<const double*>(p_value));
        break;
    case DB_STRING:
    case DB_FILE_PATH:
    {
        const std::string& text = *static_cast<const std::string*>(p_value);
        rc = m_bToUTF8 ? p_stmt->BindText(n_index, ConvertToUTF8(text).c_str())
                       : p_stmt->BindText(n_index, text.c_str());
        break;
    }
    case DB_CHAR_ARRAY:
    {
        const char* text = static_cast<const char*>(p_value);
        rc = m_bToUTF8 ? p_stmt->BindText(n_index, ConvertToUTF8(text).c_str()) : p_stmt->BindText(n_index, text);
        break;
    }
    case DB_GUID:
    {
        char buffer[UGUID::mStrBufSize];
        static_cast<const UGUID*>(p_value)->GetString(buffer);
        rc = p_stmt->BindText(n_index, buffer);
        break;
    }
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        return false;
    }
    return rc == kCodeOk;
}

bool UDBSession::BindStmt(UDBStatement* p_stmt, DB_DATA_TYPE t_type, const void* p_value, std::int32_t n_index)
{
    if (p_stmt == nullptr)
    {
        UException::Assert("p_stmt", "", __FILE__, __LINE__);
        return false;
    }
    if (p_value == nullptr)
    {
        UException::Assert("p_value", "", __FILE__, __LINE__);
        return false;
    }
    std::int32_t rc = kCodeError;
    switch (t_type)
    {
    case DB_BOOL:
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
    case DB_STRING:
    case DB_FILE_PATH:
        rc = p_stmt->BindText(n_index, static_cast<const std::string*>(p_value)->c_str());
        break;
    case DB_CHAR_ARRAY:
        rc = p_stmt->BindText(n_index, static_cast<const char*>(p_value));
        break;
    case DB_GUID:
    {
        DBGUID conv;
        rc = p_stmt->BindText(n_index, conv.GetString(*static_cast<const UGUID*>(p_value)).c_str());
        break;
    }
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        return false;
    }
    return rc == kCodeOk;
}

bool UDBSession::PrepareStmt(UDBStatement* p_stmt, const UPersistFieldDef* p_def, std::int32_t n_num, void* p_data,
                             bool b_insert)
{
    if (p_stmt == nullptr || p_def == nullptr)
        return false;
    for (std::int32_t n = 0; n < n_num; ++n)
    {
        const UPersistFieldDef& def = p_def[n];
        if (b_insert ? !def.m_bInsert : !def.m_bUpdate)
            continue;
        const std::int32_t n_index = n + 1;
        void* p_value = def.GetDataAddr(p_data);
        if (def.m_nAddress == -1 || p_value == nullptr)
        {
            UException::Assert("-1 != p_def[n_num].m_nAddress", "", __FILE__, __LINE__);
            continue;
        }
        if (def.m_tFieldType == DB_BLOB)
        {
            const void* p_len = def.GetBlobLenAddr(p_data);
            if (def.m_nBlobLenAddress == -1 || p_len == nullptr)
            {
                UException::Assert("-1 != p_def[n_num].m_nBlobLenAddress", "", __FILE__, __LINE__);
                continue;
            }
            const unsigned char* p_bytes = *static_cast<unsigned char* const*>(p_value);
            p_stmt->BindBlob(n_index, p_bytes, *static_cast<const std::int32_t*>(p_len));
            continue;
        }
        BindStatement(p_stmt, def.m_tFieldType, n_index, p_value);
    }
    return true;
}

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
            UException::Assert("false", "", __FILE__, __LINE__);
            break;
        }
    }
    return true;
}

// ---- Reading ------------------------------------------------------------------

bool UDBSession::StoreColumn(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur, std::int32_t n_index,
                             bool b_convert, bool b_dbguid)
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
        *static_cast<std::string*>(p_cur) = b_convert ? ConvertFromUTF8(text) : std::string(text);
        return true;
    }
    case DB_CHAR_ARRAY:
    {
        // The member must hold the longest text its column can contain.
        const char* text = b_absent ? "" : Safe(p_record_set->ReadString(n_index, ""));
        if (b_convert)
        {
            const std::string converted = ConvertFromUTF8(text);
            std::memcpy(p_cur, converted.c_str(), converted.size() + 1);
        }
        else
        {
            std::memcpy(p_cur, text, std::strlen(text) + 1);
        }
        return true;
    }
    case DB_GUID:
    {
        const char* text = b_absent ? "" : Safe(p_record_set->ReadString(n_index, ""));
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
        UException::Assert("false", "", __FILE__, __LINE__);
        return false;
    }
}

bool UDBSession::GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                                     std::int32_t n_index)
{
    if (p_record_set == nullptr)
    {
        UException::Assert("p_record_set", "", __FILE__, __LINE__);
        return false;
    }
    if (p_cur == nullptr)
    {
        UException::Assert("p_cur", "", __FILE__, __LINE__);
        return false;
    }
    if (n_index >= p_record_set->ColumnCount())
        n_index = -1;
    return StoreColumn(t_type, p_record_set, p_cur, n_index, m_bToUTF8, false);
}

bool UDBSession::GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                                     const char* sz_field)
{
    if (p_record_set == nullptr)
    {
        UException::Assert("p_record_set", "", __FILE__, __LINE__);
        return false;
    }
    if (p_cur == nullptr)
    {
        UException::Assert("p_cur", "", __FILE__, __LINE__);
        return false;
    }
    const std::int32_t n_index = sz_field != nullptr ? p_record_set->FindColumn(sz_field) : -1;
    return StoreColumn(t_type, p_record_set, p_cur, n_index, m_bToUTF8, false);
}

bool UDBSession::GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                                     const UString& str_field)
{
    return GetFieldDataFromRow(t_type, p_record_set, p_cur, TextOrNull(str_field));
}

bool UDBSession::GetOneRecord(DB_DATA_TYPE t_type, void* p_cur, const char* sz_field)
{
    if (m_pDBRecordSet == nullptr)
    {
        UException::Assert("m_pDBRecordSet", "", __FILE__, __LINE__);
        return false;
    }
    if (sz_field == nullptr)
    {
        UException::Assert("dataField", "", __FILE__, __LINE__);
        return false;
    }
    if (p_cur == nullptr)
    {
        UException::Assert("p_cur", "", __FILE__, __LINE__);
        return false;
    }
    return StoreColumn(t_type, m_pDBRecordSet, p_cur, m_pDBRecordSet->FindColumn(sz_field), false, true);
}

bool UDBSession::GetOneRecord(DB_DATA_TYPE t_type, void* p_cur, const UString& str_field)
{
    return GetOneRecord(t_type, p_cur, TextOrNull(str_field));
}

bool UDBSession::GetRowData(const UPersistFieldDef* p_def, std::int32_t n_num, UDBRecordSet* p_record_set,
                            void* p_data)
{
    if (p_def == nullptr || p_record_set == nullptr)
    {
        UException::Assert("p_record_set", "", __FILE__, __LINE__);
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
        const std::int32_t n_index = n_column++;
        if (def.m_tFieldType == DB_BLOB)
        {
            std::int32_t n_len = 0;
            const unsigned char* p_bytes = p_record_set->ReadBlob(n_index, &n_len);
            unsigned char* p_copy = nullptr;
            if (p_bytes != nullptr && n_len > 0)
            {
                p_copy = new unsigned char[static_cast<std::size_t>(n_len)];
                std::memcpy(p_copy, p_bytes, static_cast<std::size_t>(n_len));
            }
            else
            {
                n_len = 0;
            }
            *static_cast<unsigned char**>(p_value) = p_copy;
            if (void* p_len = def.GetBlobLenAddr(p_data))
                *static_cast<std::int32_t*>(p_len) = n_len;
            continue;
        }
        b_ok = GetFieldDataFromRow(def.m_tFieldType, p_record_set, p_value, n_index) && b_ok;
    }
    return b_ok;
}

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
        UException::Assert("p_cur", "", __FILE__, __LINE__);
        return false;
    }
    if (sz_sql != nullptr)
        m_pDBRecordSet = m_pDBManage->ExecQuery(sz_sql, false);
    if (m_pDBRecordSet == nullptr || m_pDBRecordSet->AtEnd())
        return false;
    if (t_type == DB_BLOB)
    {
        std::int32_t n_len = 0;
        const unsigned char* p_bytes = m_pDBRecordSet->ReadBlob(0, &n_len);
        unsigned char* p_copy = nullptr;
        if (p_bytes != nullptr && n_len > 0)
        {
            p_copy = new unsigned char[static_cast<std::size_t>(n_len)];
            std::memcpy(p_copy, p_bytes, static_cast<std::size_t>(n_len));
        }
        else
        {
            n_len = 0;
        }
        *static_cast<unsigned char**>(p_cur) = p_copy;
        if (p_blob_len != nullptr)
            *p_blob_len = n_len;
    }
    else
    {
        GetFieldDataFromRow(t_type, m_pDBRecordSet, p_cur, 0);
    }
    m_pDBRecordSet->StepRow();
    return true;
}

bool UDBSession::Get(void* p_cur, DB_DATA_TYPE t_type, const UString& str_sql, std::int32_t* p_blob_len)
{
    return Get(p_cur, t_type, TextOrNull(str_sql), p_blob_len);
}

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

bool UDBSession::Update(const char* sz_table, const UDBValuePair* p_value, std::int32_t n_num,
                        UQueryExpression* p_exp)
{
    if (m_pDBManage == nullptr || IsEmpty(sz_table))
        return false;
    ErrorCode(); // start from a clear code
    UDMLSQLMaker maker(sz_table);
    const char* sz_sql = p_value != nullptr ? maker.MakeUpdateSQL(p_value, n_num, p_exp) : nullptr;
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
    if (n_num != 0 && p_value == nullptr)
    {
        UException::Assert("NULL != p_value", "", __FILE__, __LINE__);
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
