#pragma once

#include "UDBManage.h"

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
class USqliteRecordSet;
class USqliteStatement;

// The SQLite database manager: one connection to one database file (or an
// in-memory database) with everything compiled on it.
class ZUF_BASE_EXPORT USqliteManage : public UDBManage
{
public:
    static constexpr int s_nMaxStmtNum = 1024;

private:
    friend class UDBManagerFactory;

    explicit USqliteManage(UDBEventNotify* notify);
    ~USqliteManage() override;

    int32_t OpenDatabase(const UString& path, const UString& key, int32_t keyLength) override;
    int32_t OpenDatabase(const char* path, const char* key, int32_t keyLength) override;
    int32_t DBRekey(const char* key, int32_t keyLength) override;
    int32_t CloseDatabase() override;
    bool IsDataBaseOpenSuccess() override;
    int32_t GetDBCustomVersion(const UString& dbName) override;
    int32_t GetDBCustomVersion(const char* dbName) override;
    int32_t SetDBCustomVersion(int32_t version, const UString& dbName) override;
    int32_t SetDBCustomVersion(int32_t version, const char* dbName) override;
    int32_t AttachDatabase(const UString& path, const UString& alias, const UString& key, int32_t keyFlag) override;
    int32_t AttachDatabase(const char* path, const char* alias, const char* key, int32_t keyFlag) override;
    int32_t DetachDatabase(const UString& alias) override;
    int32_t DetachDatabase(const char* alias) override;
    int32_t StartImmediateTransaction() override;
    int32_t StartTransaction() override;
    int32_t StartExclusiveTransaction() override;
    int32_t CommitTransaction() override;
    int32_t RollBack() override;
    bool IsDBInTransaction() override;
    int32_t AddFunction(const UString& name, void* userData, DBScalarFunction function, int32_t argumentCount) override;
    int32_t AddFunction(const char* name, void* userData, DBScalarFunction function, int32_t argumentCount) override;
    void* SetUpdateHook(void* argument, DBUpdateHook callback) override;
    int32_t CreateCollation(const UString& name, void* argument, DBCollationCompare compare,
                            DBCollationDestroy destroy) override;
    int32_t CreateCollation(const char* name, void* argument, DBCollationCompare compare,
                            DBCollationDestroy destroy) override;
    int32_t ExecDML(const UString& sql, DBExecCallback callback, void* argument) override;
    int32_t ExecDML(const char* sql, DBExecCallback callback, void* argument) override;
    UDBRecordSet* ExecQuery(const UString& sql, bool own) override;
    UDBRecordSet* ExecQuery(const char* sql, bool own) override;
    UDBStatement* CompileStatement(int32_t* idVariable, const UString& sql) override;
    UDBStatement* CompileStatement(int32_t* idVariable, const char* sql) override;
    UDBStatement* CompileStatement(const UString& sql, int32_t id, bool own) override;
    UDBStatement* CompileStatement(const char* sql, int32_t id, bool own) override;
    int32_t ReleaseDBRecordSet(UDBRecordSet* recordSet) override;
    int32_t ReleaseDBStatement(UDBStatement* statement) override;
    UDBStatement* GetStatementFromPool(int32_t id) override;
    bool IsTableExists(const UString& name, const UString& dbName) override;
    bool IsTableExists(const char* name, const char* dbName) override;
    bool IsTempTableExists(const UString& name, const UString& dbName) override;
    bool IsTempTableExists(const char* name, const char* dbName) override;
    bool IsTriggerExists(const UString& name, const UString& dbName) override;
    bool IsTriggerExists(const char* name, const char* dbName) override;
    int64_t LastInsertRowId() override;
    int32_t SetBusyTimeout(int32_t milliseconds) override;
    void SetProgressHandler(int32_t instructions, DBProgressHandler handler, void* argument) override;
    bool IsReadOnly() override;
    int32_t Finalize() override;
    void FinalizePool() override;
    void SetDBHasNoChange() override;
    bool HasDBChanged() override;
    int32_t GetDBTotalChangedRow() override;
    bool ReadChangeStamp(ChangeStamp& stamp) override;
    int32_t QueryFirstRowKept(int32_t id, const std::function<std::string()>& makeSql,
                              const std::function<void(UDBStatement&)>& bind,
                              const std::function<void(UDBRecordSet&)>& row) override;
    int32_t VacuumDatabase() override;
    bool IntegrityCheckDatabase(std::string* report) override;
    bool QuickCheckDatabase(std::string* report) override;
    void* StartBackupDB(UDBManage* destination, const UString& sourceDbName, const UString& destinationDbName) override;
    void* StartBackupDB(UDBManage* destination, const char* sourceDbName, const char* destinationDbName) override;
    int32_t StepBackupDB(void* handle, int32_t pageCount) override;
    int32_t FinishBackupDB(void* handle) override;
    int32_t FinishedProgressofBackUpDB(void* handle) override;
    int32_t TotalProgressofBackUpDB(void* handle) override;
    int32_t GetDatabaseTotalSize() override;
    int32_t GetDatabaseFreeSize() override;
    int32_t GetTableFieldNameList(const UString& table, std::vector<std::string>& names, const UString& dbName) override;
    int32_t GetTableFieldNameList(const char* table, std::vector<std::string>& names, const char* dbName) override;
    int32_t GetInsertFieldNameList(const UString& table, std::vector<std::string>& names,
                                   const UString& dbName) override;
    int32_t GetInsertFieldNameList(const char* table, std::vector<std::string>& names, const char* dbName) override;
    int64_t GetAutoIncrementKey(const UString& table, const UString& dbName) override;
    int64_t GetAutoIncrementKey(const char* table, const char* dbName) override;
    int32_t SetAutoIncrementKey(const UString& table, int64_t value, const UString& dbName) override;
    int32_t SetAutoIncrementKey(const char* table, int64_t value, const char* dbName) override;
    DB_JOURNAL_TYPE GetDBJournalMode(const UString& dbName) override;
    DB_JOURNAL_TYPE GetDBJournalMode(const char* dbName) override;
    bool SetDBJournalMode(const UString& dbName, DB_JOURNAL_TYPE mode) override;
    bool SetDBJournalMode(const char* dbName, DB_JOURNAL_TYPE mode) override;
    bool GetCreateSQL(std::vector<std::string>& sqlTexts, const UString& table, const UString& dbName) override;
    bool GetCreateSQL(std::vector<std::string>& sqlTexts, const char* table, const char* dbName) override;
    bool GetCreateTableSQL(std::string& sqlText, const UString& table, const UString& dbName) override;
    bool GetCreateTableSQL(std::string& sqlText, const char* table, const char* dbName) override;
    int32_t Sleep(int32_t milliseconds) override;
    int32_t GetTableList(std::vector<std::string>& names, const char* dbName) override;
    bool IsDBEncryption() override;

    int32_t Compile(const char* sql);
    sqlite3_stmt** GetStmtFromPool();
    void StatusCheck(int32_t rc);
    static DB_JOURNAL_TYPE GetJournalModeFromStr(const char* word);
    bool IsEncryption();
    int32_t GetTableData(const char* sql, char*** rows, int32_t* rowCount, int32_t* columnCount);
    int32_t FreeTableRst(char** rows);
    // The SQL function CharLike(text, pattern): 1 when the text matches the
    // pattern (UDBUserDefineFunc::DBIsLike), else 0; 0 when either is NULL.
    static void CharLike(sqlite3_context* context, int argumentCount, sqlite3_value** values);
    // SQLite's rollback hook: every rollback of the whole transaction, also
    // the ones the engine makes on its own after an error.
    static void TransactionRolledBack(void* manager);

    // Refuses (reports and answers false) a schema or table name that would
    // not stand in SQL text as a plain identifier; null and empty pass when
    // `allowEmpty`.
    bool CheckIdentifier(const char* name, bool allowEmpty);
    int32_t FieldNames(const char* table, std::vector<std::string>& names, const char* dbName, bool skipKeys);
    bool PragmaCheck(const char* sql, std::string* report);
    int32_t PragmaCount(const char* sql);
    // Steps the kept pragma (compiling it into *stmt first) and reads its
    // one number; false when it cannot.
    bool KeptPragmaValue(sqlite3_stmt** stmt, const char* sql, int64_t& value);
    // Runs a statement without rows as ExecDML does, through *stmt
    // (compiled on first use and kept): for the transaction statements a
    // load of many short reads runs again and again.
    int32_t ExecKept(sqlite3_stmt** stmt, const char* sql);

    sqlite3* m_pDB;
    sqlite3_stmt* m_pVM;
    int32_t m_nBusyTimeout;
    sqlite3_stmt* m_apStmtPool[s_nMaxStmtNum];
    // The two pragmas of ReadChangeStamp, compiled on first use and kept
    // until the database is closed.
    sqlite3_stmt* m_pDataVersionStmt = nullptr;
    sqlite3_stmt* m_pSchemaVersionStmt = nullptr;
    // BEGIN and COMMIT, kept the same way.
    sqlite3_stmt* m_pBeginStmt = nullptr;
    sqlite3_stmt* m_pCommitStmt = nullptr;
    // The statements of QueryFirstRowKept by id, each with the binder and
    // the row reader over its handle; finalized when the database is closed.
    struct KeptQuery
    {
        sqlite3_stmt* pVM = nullptr;
        USqliteStatement* pBinder = nullptr;
        USqliteRecordSet* pReader = nullptr;
    };
    std::unordered_map<int32_t, KeptQuery> m_mapKeptQueries;
    // Reports a failed step of a kept statement as ExecQuery would have for
    // its text with the values written in, after checking that the text
    // still compiles; the statement is compiled anew (or left empty).
    int32_t KeptQueryFailed(KeptQuery& kept, int32_t rc);
    void FinalizeKeptQueries();
    // Drawn from a process-wide count at every successful open: the
    // counts of a connection start again when it is opened again.
    int64_t m_nConnection = 0;
};
