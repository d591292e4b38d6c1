#pragma once

#include "DBDataType.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class UString;
class UDBEventNotify;
class UDBRecordSet;
class UDBStatement;
struct sqlite3_context;
struct sqlite3_value;


using DBExecCallback = int (*)(void* argument, int columnCount, char** values, char** names);
using DBUpdateHook = void (*)(void* argument, int operation, const char* dbName, const char* table, int64_t rowId);
using DBScalarFunction = void (*)(sqlite3_context* context, int argumentCount, sqlite3_value** values);
using DBCollationCompare = int (*)(void* argument, int length1, const void* bytes1, int length2, const void* bytes2);
using DBCollationDestroy = void (*)(void* argument);
using DBProgressHandler = int (*)(void* argument);

class UDBManagePrivate
{
public:
    UDBManagePrivate() = default;
    // Owns the notifier: a copy would delete it a second time.
    UDBManagePrivate(const UDBManagePrivate&) = delete;
    UDBManagePrivate& operator=(const UDBManagePrivate&) = delete;
    virtual ~UDBManagePrivate();

    std::map<int32_t, UDBStatement*> m_mapStmtPool;
    int32_t m_nChangeMark = 0;
    bool m_bAutoFinalize = true;
    char m_szDBFilePath[512] = {};
    UDBRecordSet* m_pRecordSet = nullptr;
    UDBStatement* m_pStatement = nullptr;
    UDBEventNotify* m_pEventNotify = nullptr; // owned
    // Files of rows deleted in the open transaction, removed once it commits.
    std::vector<std::string> m_vFilesAfterCommit;

    // Drawn atomically: managers on different threads never get one id twice.
    ZUF_BASE_EXPORT static std::atomic<int32_t> s_nStmtUniqueID;
};

// The engine-neutral database manager: one connection to one database, its
// compiled statements and its error notifier.
class ZUF_BASE_EXPORT UDBManage
{
public:
    virtual int32_t OpenDatabase(const UString& path, const UString& key, int32_t keyLength) = 0;
    virtual int32_t OpenDatabase(const char* path, const char* key, int32_t keyLength) = 0;
    virtual int32_t DBRekey(const char* key, int32_t keyLength) = 0;
    virtual int32_t CloseDatabase() = 0;
    virtual bool IsDataBaseOpenSuccess() = 0;
    virtual int32_t GetDBCustomVersion(const UString& dbName) = 0;
    virtual int32_t GetDBCustomVersion(const char* dbName) = 0;
    virtual int32_t SetDBCustomVersion(int32_t version, const UString& dbName) = 0;
    virtual int32_t SetDBCustomVersion(int32_t version, const char* dbName) = 0;
    virtual int32_t AttachDatabase(const UString& path, const UString& alias, const UString& key, int32_t keyFlag) = 0;
    virtual int32_t AttachDatabase(const char* path, const char* alias, const char* key, int32_t keyFlag) = 0;
    virtual int32_t DetachDatabase(const UString& alias) = 0;
    virtual int32_t DetachDatabase(const char* alias) = 0;
    virtual int32_t StartImmediateTransaction() = 0;
    virtual int32_t StartTransaction() = 0;
    virtual int32_t StartExclusiveTransaction() = 0;
    virtual int32_t CommitTransaction() = 0;
    virtual int32_t RollBack() = 0;
    virtual bool IsDBInTransaction() = 0;
    virtual int32_t AddFunction(const UString& name, void* userData, DBScalarFunction function, int32_t argumentCount) = 0;
    virtual int32_t AddFunction(const char* name, void* userData, DBScalarFunction function, int32_t argumentCount) = 0;
    virtual void* SetUpdateHook(void* argument, DBUpdateHook callback) = 0;
    virtual int32_t CreateCollation(const UString& name, void* argument, DBCollationCompare compare,
                                    DBCollationDestroy destroy) = 0;
    virtual int32_t CreateCollation(const char* name, void* argument, DBCollationCompare compare,
                                    DBCollationDestroy destroy) = 0;
    virtual int32_t ExecDML(const UString& sql, DBExecCallback callback = nullptr, void* argument = nullptr) = 0;
    virtual int32_t ExecDML(const char* sql, DBExecCallback callback = nullptr, void* argument = nullptr) = 0;
    virtual UDBRecordSet* ExecQuery(const UString& sql, bool own = false) = 0;
    virtual UDBRecordSet* ExecQuery(const char* sql, bool own = false) = 0;
    virtual UDBStatement* CompileStatement(int32_t* idVariable, const UString& sql) = 0;
    virtual UDBStatement* CompileStatement(int32_t* idVariable, const char* sql) = 0;
    virtual UDBStatement* CompileStatement(const UString& sql, int32_t id = -1, bool own = false) = 0;
    virtual UDBStatement* CompileStatement(const char* sql, int32_t id = -1, bool own = false) = 0;
    virtual int32_t ReleaseDBRecordSet(UDBRecordSet* recordSet) = 0;
    virtual int32_t ReleaseDBStatement(UDBStatement* statement) = 0;
    virtual UDBStatement* GetStatementFromPool(int32_t id) = 0;
    virtual bool IsTableExists(const UString& name, const UString& dbName) = 0;
    virtual bool IsTableExists(const char* name, const char* dbName = nullptr) = 0;
    virtual bool IsTempTableExists(const UString& name, const UString& dbName) = 0;
    virtual bool IsTempTableExists(const char* name, const char* dbName = nullptr) = 0;
    virtual bool IsTriggerExists(const UString& name, const UString& dbName) = 0;
    virtual bool IsTriggerExists(const char* name, const char* dbName = nullptr) = 0;
    virtual int64_t LastInsertRowId() = 0;
    virtual int32_t SetBusyTimeout(int32_t milliseconds) = 0;
    // Has the open connection call the handler about every `instructions`
    // steps of the statement it runs (any thread may make the handler's
    // answer change); an answer other than 0 ends the statement as
    // interrupted, taking back what it changed. A null handler, or a count
    // below 1, removes it; a new open starts without one.
    virtual void SetProgressHandler(int32_t instructions, DBProgressHandler handler, void* argument) = 0;
    virtual bool IsReadOnly() = 0;
    virtual int32_t Finalize() = 0;
    virtual void FinalizePool() = 0;
    virtual void SetDBHasNoChange() = 0;
    virtual bool HasDBChanged() = 0;
    virtual int32_t GetDBTotalChangedRow() = 0;
    // What tells whether the main database may have changed since an
    // earlier stamp: which opening of a database this connection is, the
    // rows it changed, the commits of other connections and the schema's
    // version. Two equal stamps read outside a transaction mean that every
    // read of the main database between them would have answered the same.
    // False (no stamp) inside a transaction, where a rollback may take back
    // a write without moving any of them, and when the database cannot be
    // asked.
    struct ChangeStamp
    {
        int64_t nConnection = 0;
        int64_t nOwnChanges = 0;
        int64_t nDataVersion = 0;
        int64_t nSchemaVersion = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    virtual bool ReadChangeStamp(ChangeStamp& stamp) = 0;
    // Runs a SELECT on a statement this connection compiles once and keeps
    // under `id` (a GetStatementUniqueID number) until it is closed: `makeSql`
    // gives the text only when it has to be compiled, and `bind` binds its
    // values (?1, ?2 ...) before every run. The first row goes to `row`; the
    // statement then steps once more, as a read that moves past its row does,
    // and is reset, so that no read stays open. It ends the shared ad-hoc
    // statement, and reports its failures as ExecQuery does for the same text
    // with the bound values written in (a kept statement that no longer
    // compiles is reported as the compile). SQLITE_ROW (100) when a row was
    // handed over, SQLITE_DONE (101) when there was none, else the error.
    virtual int32_t QueryFirstRowKept(int32_t id, const std::function<std::string()>& makeSql,
                                      const std::function<void(UDBStatement&)>& bind,
                                      const std::function<void(UDBRecordSet&)>& row) = 0;
    virtual int32_t VacuumDatabase() = 0;
    virtual bool IntegrityCheckDatabase(std::string* report = nullptr) = 0;
    virtual bool QuickCheckDatabase(std::string* report = nullptr) = 0;
    virtual void* StartBackupDB(UDBManage* destination, const UString& sourceDbName,
                                const UString& destinationDbName) = 0;
    virtual void* StartBackupDB(UDBManage* destination, const char* sourceDbName, const char* destinationDbName) = 0;
    virtual int32_t StepBackupDB(void* handle, int32_t pageCount) = 0;
    virtual int32_t FinishBackupDB(void* handle) = 0;
    virtual int32_t FinishedProgressofBackUpDB(void* handle) = 0;
    virtual int32_t TotalProgressofBackUpDB(void* handle) = 0;
    virtual int32_t GetDatabaseTotalSize() = 0;
    virtual int32_t GetDatabaseFreeSize() = 0;
    virtual int32_t GetTableFieldNameList(const UString& table, std::vector<std::string>& names,
                                          const UString& dbName) = 0;
    virtual int32_t GetTableFieldNameList(const char* table, std::vector<std::string>& names,
                                          const char* dbName = nullptr) = 0;
    virtual int32_t GetInsertFieldNameList(const UString& table, std::vector<std::string>& names,
                                           const UString& dbName) = 0;
    virtual int32_t GetInsertFieldNameList(const char* table, std::vector<std::string>& names,
                                           const char* dbName = nullptr) = 0;
    virtual int64_t GetAutoIncrementKey(const UString& table, const UString& dbName) = 0;
    virtual int64_t GetAutoIncrementKey(const char* table, const char* dbName = nullptr) = 0;
    virtual int32_t SetAutoIncrementKey(const UString& table, int64_t value, const UString& dbName) = 0;
    virtual int32_t SetAutoIncrementKey(const char* table, int64_t value, const char* dbName = nullptr) = 0;
    virtual DB_JOURNAL_TYPE GetDBJournalMode(const UString& dbName) = 0;
    virtual DB_JOURNAL_TYPE GetDBJournalMode(const char* dbName = nullptr) = 0;
    virtual bool SetDBJournalMode(const UString& dbName, DB_JOURNAL_TYPE mode) = 0;
    virtual bool SetDBJournalMode(const char* dbName, DB_JOURNAL_TYPE mode) = 0;
    virtual bool GetCreateSQL(std::vector<std::string>& sqlTexts, const UString& table, const UString& dbName) = 0;
    virtual bool GetCreateSQL(std::vector<std::string>& sqlTexts, const char* table, const char* dbName = nullptr) = 0;
    virtual bool GetCreateTableSQL(std::string& sqlText, const UString& table, const UString& dbName) = 0;
    virtual bool GetCreateTableSQL(std::string& sqlText, const char* table, const char* dbName = nullptr) = 0;
    virtual int32_t Sleep(int32_t milliseconds) = 0;
    virtual int32_t GetTableList(std::vector<std::string>& names, const char* dbName = nullptr) = 0;
    virtual bool IsDBEncryption() = 0;

    // The notifier's code and message, each cleared by the read.
    int32_t ErrorCode() const;
    const char* ErrorMessage() const;
    // The engine's words of the notifier's first error since the last
    // ForgetFirstError (UDBEventNotify::FirstErrorWords).
    const char* FirstErrorWords() const;
    // Its code and the errno its failing call of the system met
    // (UDBEventNotify::FirstErrorCode, FirstSystemErrno).
    int32_t FirstErrorCode() const;
    int FirstSystemErrno() const;
    void ForgetFirstError();
    const char* GetDBFilePath() const;
    // Process-wide statement ids: 0, 1, 2 ... across every manager.
    int32_t GetStatementUniqueID();
    void SetAutoFinalize(bool autoFinalize);

    // Removes files that belong to rows this connection has deleted, once
    // those deletes are committed: at once outside a transaction (the
    // statement committed by itself), else when the transaction commits. A
    // rollback forgets them, so that a row that comes back (after a rollback,
    // or a crash before the commit) still finds its files. A file that
    // cannot be removed is logged.
    void DeleteFilesAfterCommit(const std::vector<std::string>& files);

    // A manager owns its private data, its notifier and its pooled
    // statements: it is never copied, so nothing is freed twice.
    UDBManage(const UDBManage&) = delete;
    UDBManage& operator=(const UDBManage&) = delete;

protected:
    // A null notifier makes the manager its own; the manager owns it.
    explicit UDBManage(UDBEventNotify* notify);
    virtual ~UDBManage();

    // The engine calls these when its transaction may have ended (the files
    // go when it has, and nothing rolled them back) and when it rolled back,
    // whether asked to or on its own.
    void SettleFilesAfterCommit();
    void ForgetFilesAfterCommit();

    UDBManagePrivate* m_pPrivate;

    friend class UDBManagerFactory;
};
