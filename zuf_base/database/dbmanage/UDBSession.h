#pragma once

#include "DBDataType.h"
#include "UDBManage.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <set>
#include <string>
#include <vector>

class UString;
class UDBEventNotify;
class UDBRecordSet;
class UDBStatement;
class UDBValuePair;
class UDBPropertyExp;
class UQueryExpression;
class UPersistFieldDef;
class UPersistObject;
class UPersistObjectInterface;
class UPersistTree;
class UPersistTreeNode;
struct UTableDef;
struct UTableFieldDef;
class UDBCompatParser;
class UImportStrategy;
class UMultiFieldDef;
class UMultiPersistObject;
// Graph storage
class UDAGDataAccessor;
class UPersistDAG;
class UPersistDAGData;
class UPersistDAGEdge;

// Receives the user message of a transaction that failed on a full or
// write-protected disk.
using DBInfoStrategy = void (*)(const char* message);

// The handle through which code works with one database file: it obtains a
// manager, opens the file (plain or with a pass phrase), runs transactions and
// SQL, and stores and reads rows. Every operation forwards to the manager and
// turns its result code into a truth value (0 from the manager is success);
// without a manager every operation gives its documented "no manager" result
// and logs nothing.
//
// A session and its manager are used by one thread at a time; each thread
// that needs a database opens its own session. A session is never copied: a
// copy would share the manager it may release.
class ZUF_BASE_EXPORT UDBSession
{
public:
    // No manager and no notifier.
    UDBSession();
    // Works through an existing manager, which it never releases.
    UDBSession(UDBManage* p_manage, UDBEventNotify* p_notify);
    // Makes its own manager and opens the file; a null pass phrase or a
    // length of 0 opens it without one. The manager takes over `p_notify`
    // (it deletes it with itself), so the notifier must be made with new and
    // never be shared with another owner.
    explicit UDBSession(const char* sz_db_file, UDBEventNotify* p_notify = nullptr, const char* sz_key = nullptr,
                        std::int32_t n_key_len = 0);
    virtual ~UDBSession();

    UDBSession(const UDBSession&) = delete;
    UDBSession& operator=(const UDBSession&) = delete;

    // ---- Lifecycle ---------------------------------------------------
    bool OpenDatabase(const char* sz_db_file, const char* sz_key = nullptr, std::int32_t n_key_len = 0);
    bool OpenDatabase(const UString& str_db_file, const char* sz_key = nullptr, std::int32_t n_key_len = 0);
    // Why the last OpenDatabase failed, kept after the manager it made is
    // gone: the engine's code and words of its first error and the errno
    // the engine's failing call of the system met (0 for each it did not
    // give); all empty after an open that succeeded.
    std::int32_t OpenFailureCode() const { return m_nOpenFailureCode; }
    int OpenFailureErrno() const { return m_nOpenFailureErrno; }
    const std::string& OpenFailureWords() const { return m_strOpenFailureWords; }
    bool CloseDatabase();
    bool ReKey(const char* sz_key, std::int32_t n_key_len);
    bool AttachDatabase(const char* sz_db_file, const char* sz_alias, const char* sz_key = nullptr,
                        std::int32_t n_key_len = 0);
    bool AttachDatabase(const UString& str_db_file, const UString& str_alias, const char* sz_key = nullptr,
                        std::int32_t n_key_len = 0);
    bool DetachDatabase(const char* sz_alias);
    bool DetachDatabase(const UString& str_alias);

    // ---- Status and properties ---------------------------------------
    bool IsDBOpenSuccess();
    bool IsReadOnly();
    bool IsDBEncryption();
    bool IsDBInTransaction();
    // The path given to the open; empty after close; null without manager.
    const char* GetDBFilePath();
    UDBManage* GetDBManage() { return m_pDBManage; }
    UDBRecordSet* GetRecordSet() { return m_pDBRecordSet; }
    // The last recorded error code, cleared by the read.
    std::int32_t ErrorCode();
    std::int32_t GetDBCustomVersion(const char* sz_db_name = nullptr);
    bool SetDBCustomVersion(std::int32_t n_version, const char* sz_db_name);
    bool SetDBJournalMode(const char* sz_db_name, DB_JOURNAL_TYPE t_mode);
    bool SetDBJournalMode(const UString& str_db_name, DB_JOURNAL_TYPE t_mode);
    // Row ids are 64-bit: a 32-bit copy would name the wrong row past 2^31.
    std::int64_t LastInsertRowId();
    std::int32_t GetDatabaseTotalSize();
    std::int32_t GetDatabaseFreeSize();
    bool IsTableExists(const char* sz_table, const char* sz_db_name = nullptr);
    bool IsTableExists(const UString& str_table, const UString& str_db_name);

    // ---- Transactions (they do not nest) -----------------------------
    bool StartTransaction();
    bool StartImmediateTransaction();
    bool StartExclusiveTransaction();
    // A failed commit rolls back.
    bool CommitTransaction();
    bool RollBack();

    // ---- SQL -----------------------------------------------------------
    bool ExecDML(const char* sz_sql, DBExecCallback p_callback = nullptr, void* p_context = nullptr);
    bool ExecDML(const UString& str_sql, DBExecCallback p_callback = nullptr, void* p_context = nullptr);
    // The manager's shared record set on the first row; null for no row,
    // failure or no manager. Valid until the next ad-hoc statement.
    UDBRecordSet* ExecQuery(const char* sz_sql);
    UDBRecordSet* ExecQuery(const UString& str_sql);
    bool Finalize();

    bool AddFunction(const char* sz_name, void* p_context, DBScalarFunction p_function, std::int32_t n_arg_count);
    bool AddFunction(const UString& str_name, void* p_context, DBScalarFunction p_function,
                     std::int32_t n_arg_count);
    bool CreateCollation(const char* sz_name, void* p_context, DBCollationCompare p_compare,
                         DBCollationDestroy p_destroy = nullptr);

    // ---- Checks and maintenance ----------------------------------------
    bool IntegrityCheckDatabase(std::string* p_result = nullptr);
    bool VacuumDatabase();
    // Records and logs the generic database error through the notifier.
    void ThrowException();

    // ---- Backup --------------------------------------------------------
    // Copies the whole main database into the file at the path.
    bool BackupDB(const char* sz_target_file);
    bool BackupDB(const UString& str_target_file);
    // An opaque backup handle, null when it cannot start.
    void* StartBackupDB(UDBSession* p_target, const char* sz_src_db_name, const char* sz_dst_db_name);
    // 0 more to do, 101 done, 5 busy, 6 locked, others errors; 1 without a
    // manager or a handle.
    std::int32_t StepBackupDB(void* p_handle, std::int32_t n_pages);
    bool FinishBackupDB(void* p_handle);

    // ---- Objects -----------------------------------------------------------
    // Inserts when the object is new or when forced, else updates. After an
    // unforced insert the object takes the new row id, and so does its first
    // field without the insert flag when that is a DB_INT or DB_INT64 member.
    bool Save(UPersistObject* p_obj, bool b_force = false);
    // The object's own Save, Update and Delete through this session.
    bool Save(UPersistObjectInterface* p_obj);
    bool Update(UPersistObjectInterface* p_obj);
    bool Delete(UPersistObjectInterface* p_obj);
    // Updates the row the expression finds, or stores the object as new.
    bool Update(UPersistObject* p_obj, UQueryExpression* p_exp);
    // Saves the object into another database file, creating its table (and
    // then the table's indexes and triggers) there when it is missing.
    bool Save(UPersistObjectInterface* p_obj, const char* sz_db_file);
    bool Save(UPersistObjectInterface* p_obj, const UString& str_db_file);
    // Reads the next object of a query; an expression starts a new query,
    // null continues the previous one. Objects that keep their own record
    // set (NeedSaveSet) may run other statements between reads.
    bool Get(UQueryExpression* p_exp, UPersistObjectInterface& obj, UDBPropertyExp* p_prop = nullptr);
    // Reads one object from another database file.
    bool Get(UQueryExpression* p_exp, UPersistObjectInterface& obj, const char* sz_db_file);
    bool Get(UQueryExpression* p_exp, UPersistObjectInterface& obj, const UString& str_db_file);
    // Reads the next object from a SELECT given as text; null continues it.
    bool Get(UPersistObjectInterface& obj, const char* sz_sql);
    bool Get(UPersistObjectInterface& obj, const UString& str_sql);
    // Reads the first object of a SELECT whose values are bound (?1, ?2 ...
    // in the order of the pairs) through a statement the connection keeps
    // compiled under the id (UDBManage::QueryFirstRowKept): `make_sql` gives
    // the text only when it has to be compiled. The object read, the answer
    // and the errors reported are those of Get(expression, obj) for the same
    // text with the values written in, and no read stays open afterwards; the
    // shared record set is left empty, so that a continuing Get finds no row,
    // as after that read. For objects that keep no record set of their own.
    bool GetFirstKept(std::int32_t n_stmt_id, const std::function<std::string()>& make_sql,
                      const UDBValuePair* p_values, std::int32_t n_num, UPersistObjectInterface& obj);

    // ---- Single typed values ---------------------------------------------
    // Reads column 0 of the next row of the query into `p_cur`; a null text
    // continues the previous query. A DB_BLOB output receives a new byte
    // array (unsigned char*, released by the caller with delete[]; null for
    // an empty blob) and its length goes to `p_blob_len` when given. A
    // DB_CHAR_ARRAY output is refused (reported, left unchanged): the size of
    // the caller's array is not known here; read texts as DB_STRING.
    bool Get(void* p_cur, DB_DATA_TYPE t_type, const char* sz_sql, std::int32_t* p_blob_len = nullptr);
    bool Get(void* p_cur, DB_DATA_TYPE t_type, const UString& str_sql, std::int32_t* p_blob_len = nullptr);
    // SELECT field FROM table [WHERE exp] [clause]; a null expression
    // continues the previous typed query.
    bool Get(void* p_cur, DB_DATA_TYPE t_type, const char* sz_table, const char* sz_field, UQueryExpression* p_exp,
             UDBPropertyExp* p_prop, std::int32_t* p_blob_len = nullptr);
    bool Get(void* p_cur, DB_DATA_TYPE t_type, const UString& str_table, const UString& str_field,
             UQueryExpression* p_exp, UDBPropertyExp* p_prop, std::int32_t* p_blob_len = nullptr);

    // ---- Rows of a named table -------------------------------------------
    // INSERT INTO table SELECT * FROM (SELECT * FROM src1 [W1] UNION SELECT *
    // FROM src2 [W2]) [clause].
    bool Insert(const char* sz_table, const char* sz_src_table1, UQueryExpression* p_exp1, const char* sz_src_table2,
                UQueryExpression* p_exp2, UDBPropertyExp* p_prop);
    bool Insert(const UString& str_table, const UString& str_src_table1, UQueryExpression* p_exp1,
                const UString& str_src_table2, UQueryExpression* p_exp2, UDBPropertyExp* p_prop);
    bool Insert(const char* sz_table, const UPersistFieldDef* p_def, std::int32_t n_num, const char* sz_src_table,
                UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    bool Insert(const UString& str_table, const UPersistFieldDef* p_def, std::int32_t n_num,
                const UString& str_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    bool Insert(const char* sz_table, const UTableFieldDef* p_def, std::int32_t n_num, const char* sz_src_table,
                UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    bool Insert(const UString& str_table, const UTableFieldDef* p_def, std::int32_t n_num,
                const UString& str_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    bool InsertAll(const char* sz_table, const char* sz_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    bool InsertAll(const UString& str_table, const UString& str_src_table, UQueryExpression* p_exp,
                   UDBPropertyExp* p_prop);
    // The rows of the source not yet in the table; the expression and the
    // clause are not used.
    bool InsertAttachAll(const char* sz_table, const char* sz_src_table, UQueryExpression* p_exp,
                         UDBPropertyExp* p_prop);
    bool Update(const char* sz_table, const UDBValuePair* p_value, std::int32_t n_num, UQueryExpression* p_exp);
    bool Update(const UString& str_table, const UDBValuePair* p_value, std::int32_t n_num, UQueryExpression* p_exp);
    // Pairs supply the values of numbered parameters in the expression.
    bool Delete(const char* sz_table, UQueryExpression* p_exp, const UDBValuePair* p_value = nullptr,
                std::int32_t n_num = 0, std::int32_t* p_stmt_id = nullptr);
    bool Delete(const UString& str_table, UQueryExpression* p_exp, const UDBValuePair* p_value = nullptr,
                std::int32_t n_num = 0, std::int32_t* p_stmt_id = nullptr);
    // Deletes the rows of the table that have a row in the source table with
    // the same values in every key column; a condition narrows them further.
    bool DeleteByKeys(const char* sz_table, const char* sz_src_table, const std::vector<std::string>& vec_keys,
                      UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    bool HasData(const char* sz_table, const char* sz_field, UQueryExpression* p_exp);
    bool HasData(const UString& str_table, const UString& str_field, UQueryExpression* p_exp);
    UDBRecordSet* GetRecordSet(const char* sz_table, const char* sz_field, UQueryExpression* p_exp,
                               UDBPropertyExp* p_prop, const UDBValuePair* p_value = nullptr, std::int32_t n_num = 0,
                               std::int32_t* p_stmt_id = nullptr);
    UDBRecordSet* GetRecordSet(const UString& str_table, const UString& str_field, UQueryExpression* p_exp,
                               UDBPropertyExp* p_prop, const UDBValuePair* p_value = nullptr, std::int32_t n_num = 0,
                               std::int32_t* p_stmt_id = nullptr);

    // ---- Tables and schema -------------------------------------------------
    // The working table of the two rebuilds below; no table of the system
    // may use this name.
    static constexpr const char* s_szRebuildTable = "Untiltle_table";

    // CREATE [TEMP] TABLE IF NOT EXISTS, then (when asked and while all
    // succeed) the table's indexes and its triggers of every kind.
    bool CreateTable(const UTableDef* p_def, bool b_temporary = false, const char* sz_db_name = nullptr,
                     bool b_index = true, bool b_trigger = true);
    // Every index of the definition, in order, until one fails.
    bool CreateTableIndex(const UTableDef* p_def, const char* sz_db_name = nullptr);
    // The triggers whose kind bit is in the mask and which do not exist yet.
    bool CreateTableTrigger(const UTableDef* p_def, std::int32_t n_mask);
    // DROP TABLE IF EXISTS [db.]table; a table name that is not a plain
    // name is refused.
    bool DeleteTable(const char* sz_table, const char* sz_db_name = nullptr);
    bool DeleteTable(const UString& str_table, const UString& str_db_name);
    bool AddTableColumn(const UTableDef* p_def, const UTableFieldDef& field, const char* sz_db_name = nullptr);
    bool AlterTableName(const UTableDef* p_def, const char* sz_new_name, const char* sz_db_name = nullptr);
    bool AlterTableName(const UTableDef* p_def, const UString& str_new_name, const UString& str_db_name);
    // Renames columns by rebuilding the table from its own CREATE text with
    // the names changed. The rebuild runs inside a savepoint (nested in the
    // caller's transaction when one is open): when any step fails, the
    // table, its rows and the rest of the database are as they were.
    bool AlterTableColumnName(const char* sz_table, const char* const* sz_old, const char* const* sz_new,
                              std::int32_t n_num);
    bool AlterTableColumnName(const UString& str_table, const UString* str_old, const UString* str_new,
                              std::int32_t n_num);
    // Brings an existing table to the definition, keeping the rows of the
    // columns both share and giving new columns their defaults; creates a
    // missing table. Runs inside a savepoint as AlterTableColumnName does.
    bool UpdateDBTable(const UTableDef* p_def);
    // True when the table exists and has every column of the definition
    // (more columns are allowed); a failure is logged.
    bool CheckTableField(const UTableDef* p_def);
    // The names of the tables of a database (a plain name, such as "main").
    std::vector<std::string> GetTableNameList(const std::string& str_db_name);
    // The column names of a table, in column order.
    std::vector<std::string> GetFieldNameList(const std::string& str_table);

    // ---- Multi-row objects -------------------------------------------------
    // Writes the object's own row (under the owner id and tag; owner 0 for a
    // top-level object), takes the id the table gave it, then writes one row
    // per field value and per array element, nested objects recursively.
    // True only when every row was written.
    bool Save(UMultiPersistObject* p_obj, std::int64_t n_parent_id, std::int32_t n_tag);
    // Finds a top-level object's own row that the expression (or none)
    // selects and reads all its fields. A caller's expression keeps its
    // conditions.
    bool Get(UMultiPersistObject* p_obj, UQueryExpression* p_exp);

    // ---- Copy, merge and recovery -----------------------------------------
    // The alias under which another database file is attached while rows
    // move between it and this one; only one such operation may run on a
    // connection at a time.
    static constexpr const char* s_szTmpDBAlias = "TMP_DB";
    // The database file a table export writes into the export folder.
    static constexpr const char* s_szExportFileName = "tmp.db";

    // Appends the rows of a table of another file to a table of this
    // database when both have the same column definitions; the key column
    // is left out, so the rows get new keys.
    bool MergeTable(const char* sz_table, const char* sz_other_file, const char* sz_other_table);
    bool MergeTable(const UString& str_table, const UString& str_other_file, const UString& str_other_table);
    // Replaces every row of this database by the rows of the same tables of
    // the source file, column by common column, in one transaction: when
    // the source cannot be attached, or any step fails, nothing changes.
    // Tables the source lacks end up empty.
    bool RecoverDB(const char* sz_src_file);
    bool RecoverDB(const UString& str_src_file);

    // ---- Binding -----------------------------------------------------------
    // Binds the members of an object: field i takes parameter i + 1. A field
    // takes part when its insert flag is set (`b_insert`), or its update flag
    // (`!b_insert`): INSERTs bind with true, UPDATEs with false, so that the
    // parameters of an UPDATE are exactly its SET columns.
    bool PrepareStmt(UDBStatement* p_stmt, const UPersistFieldDef* p_def, std::int32_t n_num, void* p_data,
                     bool b_insert = true);
    // Pair i takes parameter i + 1; DB_SQL_TEXT pairs bind nothing.
    bool PrepareStmt(UDBStatement* p_stmt, const UDBValuePair* p_value, std::int32_t n_num);
    // Binds a tree node's row: with `b_insert` the tree UID (1), the node's
    // UID (2), its parent UID (3) and its tag (4), else only the node's UID
    // (2); its values follow from parameter 5 in value order.
    bool PrepareStmtForTree(UDBStatement* p_stmt, std::int32_t n_tree_uid, const UPersistTreeNode* p_node,
                            bool b_insert);
    // Binds one member value by its type; false when nothing was bound.
    bool BindStatement(UDBStatement* p_stmt, DB_DATA_TYPE t_type, std::int32_t n_index, const void* p_value);

    // ---- Statics ---------------------------------------------------------
    static void SetInfoStrategy(DBInfoStrategy p_strategy);

    // Texts bound by sessions are converted from the process code page to
    // UTF-8 and texts read back are converted again when set.
    static bool m_bToUTF8;
    static DBInfoStrategy m_funInfoStrategy;
    // Pages per backup step.
    static std::int32_t m_nBackUpPageNum;

private:
    friend struct UDBSessionTestAccess;

    const char* ErrorMessage();
    DB_JOURNAL_TYPE GetDBJournalMode(const char* sz_db_name = nullptr);
    DB_JOURNAL_TYPE GetDBJournalMode(const UString& str_db_name);
    std::int32_t GetDBTotalChangedRow();
    std::int64_t GetAutoIncrementKey(const char* sz_table, const char* sz_db_name = nullptr);
    std::int64_t GetAutoIncrementKey(const UString& str_table, const UString& str_db_name);
    bool SetAutoIncrementKey(const char* sz_table, std::int64_t n_value, const char* sz_db_name = nullptr);
    bool SetAutoIncrementKey(const UString& str_table, std::int64_t n_value, const UString& str_db_name);
    bool IsTempTableExists(const char* sz_table);
    bool IsTempTableExists(const UString& str_table);
    bool IsTriggerExists(const char* sz_trigger);
    bool IsTriggerExists(const UString& str_trigger);
    void FinalizeDelayerDBRecordSet();
    bool ResetDataBase();
    void SetAutoFinalize(bool b_auto);
    void* SetUpdateHook(void* p_context, DBUpdateHook p_hook);
    bool QuickCheckDatabase(std::string* p_result = nullptr);
    std::int32_t FinishedProgressofBackUpDB(void* p_handle);
    std::int32_t TotalProgressofBackUpDB(void* p_handle);
    static void SetLocalToUTF8(bool b_to_utf8);

    // ---- Multi-row objects -------------------------------------------------
    bool SaveArrayNode(UDBStatement* p_stmt, DB_DATA_TYPE t_type, const UMultiFieldDef* p_def,
                       UMultiPersistObject* p_obj, std::int32_t n_tag, std::int32_t n_index);
    bool GetMultiFieldData(UMultiPersistObject* p_obj);
    bool GetArrayNode(DB_DATA_TYPE t_type, const UMultiFieldDef* p_def, UMultiPersistObject* p_obj,
                      std::int32_t n_index);
    // Binds the tree fields from parameter 4 on.
    void BindTreeFields(UDBStatement* p_stmt, const UMultiPersistObject* p_obj);
    // Runs the object's INSERT with the owner id, the tag, the data value
    // (bound by `bind_data`) and its tree fields; true when no error was
    // recorded.
    bool InsertMultiRow(UMultiPersistObject* p_obj, std::int64_t n_parent_id, std::int32_t n_tag,
                        const std::function<bool(UDBStatement*)>& bind_data);

    // ---- Copy, export, merge and recovery ------------------------------------
    bool CopyDB(const char* sz_target_file);
    bool CopyDB(const UString& str_target_file);
    bool CopyDBStruct(const char* sz_target_file);
    bool CopyDBStruct(const UString& str_target_file);
    bool Export(const char* sz_folder, const char* sz_table, const UTableDef* p_def, const char* sz_db_name,
                UQueryExpression* p_exp);
    bool Export(const UString& str_folder, const UString& str_table, const UTableDef* p_def,
                const UString& str_db_name, UQueryExpression* p_exp);
    bool ExportTable(const char* sz_target_file, const char* sz_table, const char* sz_db_name,
                     UQueryExpression* p_exp);
    bool ExportTable(const UString& str_target_file, const UString& str_table, const UString& str_db_name,
                     UQueryExpression* p_exp);
    bool CopyReferenceFile(const char* sz_folder, const char* sz_table, const UTableDef* p_def,
                           const char* sz_db_name, UQueryExpression* p_exp);
    bool CopyReferenceFile(const UString& str_folder, const UString& str_table, const UTableDef* p_def,
                           const UString& str_db_name, UQueryExpression* p_exp);
    bool EmptyDB();
    bool PickUpDBData(const char* sz_src_file);
    bool PickUpDBData(const UString& str_src_file);
    bool PickUpTableData(const std::string& str_table);
    static void GetIntersection(std::vector<std::string>& vec_first, const std::vector<std::string>& vec_second);
    // Runs the strategy; the first two texts are not used.
    bool Import(const char* sz_unused1, const char* sz_unused2, const char* sz_file, const char* sz_table,
                const char* sz_db_name, UImportStrategy* p_strategy);
    bool Import(const UString& str_unused1, const UString& str_unused2, const UString& str_file,
                const UString& str_table, const UString& str_db_name, UImportStrategy* p_strategy);
    // The steps of EmptyDB and PickUpDBData without their transaction; the
    // source of the refill is attached as s_szTmpDBAlias.
    bool EmptyDBSteps();
    bool PickUpDBDataSteps();
    // Runs the steps inside one deferred transaction, committed when they
    // succeed and rolled back when anything fails.
    bool RunInTransaction(const std::function<bool()>& steps);

    // ---- Tables and schema -------------------------------------------------
    bool DeleteTableIndex(const UTableDef* p_def, const char* sz_db_name = nullptr);
    bool DeleteTableTrigger(const UTableDef* p_def, std::int32_t n_mask);
    // Keeps each index of the definition whose columns match, and drops and
    // recreates the others.
    bool UpdateDBTableIndex(const UTableDef* p_def);
    // Parses the upgrade text into steps and runs them, storing the target
    // version, inside one transaction that a failure rolls back.
    bool UpdateDB(UDBCompatParser* p_parser, const char* sz_text, std::int32_t n_from, std::int32_t n_to);
    bool UpdateDB(UDBCompatParser* p_parser, const UString& str_text, std::int32_t n_from, std::int32_t n_to);
    // Replaces the first occurrence of the old name that stands as a name
    // (between blanks, double quotes, parentheses or commas, never at the very
    // start or end). The C form works in place in a buffer of `n_capacity`
    // bytes and refuses (false, text unchanged) a result that would not fit.
    static bool ReplaceName(char* sz_text, std::size_t n_capacity, const char* sz_old, const char* sz_new);
    static void ReplaceName(UString& str_text, const char* sz_old, const char* sz_new);
    // Runs the steps inside a savepoint: released when they succeed, rolled
    // back to (and released) when they fail. Outside a transaction the
    // savepoint is one; inside the caller's it nests.
    bool RunInSavepoint(const std::function<bool()>& steps);
    bool RunInSavepoint(const char* sz_name, const std::function<bool()>& steps);
    bool AlterTableColumnNameSteps(const char* sz_table, const char* const* sz_old, const char* const* sz_new,
                                   std::int32_t n_num);
    bool UpdateDBTableSteps(const UTableDef* p_def);

    // Binds without UTF-8 conversion; GUIDs through DBGUID.
    bool BindStmt(UDBStatement* p_stmt, DB_DATA_TYPE t_type, const void* p_value, std::int32_t n_index);
    // Starts an immediate or exclusive transaction through `p_start`; a failure
    // goes to the info strategy and the log under the caller's name.
    bool StartLockingTransaction(std::int32_t (UDBManage::*p_start)(), const char* sz_name, bool b_translate);
    // The shared rule behind BindStatement and (with `b_plain`) BindStmt.
    bool BindByType(UDBStatement* p_stmt, DB_DATA_TYPE t_type, std::int32_t n_index, const void* p_value,
                    bool b_plain);
    // Store one column of the current row at `p_cur`. A DB_CHAR_ARRAY output
    // needs its size in bytes (`n_char_capacity`): without it nothing is
    // stored (reported), and a longer text is cut to it (reported, false).
    bool GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur, std::int32_t n_index,
                             std::int32_t n_char_capacity = 0);
    bool GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur, const char* sz_field,
                             std::int32_t n_char_capacity = 0);
    bool GetFieldDataFromRow(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur,
                             const UString& str_field, std::int32_t n_char_capacity = 0);
    bool GetOneRecord(DB_DATA_TYPE t_type, void* p_cur, const char* sz_field, std::int32_t n_char_capacity = 0);
    bool GetOneRecord(DB_DATA_TYPE t_type, void* p_cur, const UString& str_field,
                      std::int32_t n_char_capacity = 0);
    bool GetRowData(const UPersistFieldDef* p_def, std::int32_t n_num, UDBRecordSet* p_record_set, void* p_data);
    // Rebuilds a tree's node list from the record set's rows (its select),
    // from the current row to the end; the nodes are linked by MakeTree.
    bool GetRowData(UPersistTree* p_tree, UDBRecordSet* p_record_set);
    static std::int32_t GetPrimaryKeyIndex(const UPersistFieldDef* p_def, std::int32_t n_num);

    // Releases an owned manager; the notifier it took over goes with it.
    void ReleaseOwnedManager();
    // Hands the user message for `n_code` (full or write-protected disk) to
    // the info strategy when one is set.
    static void InformStrategy(std::int32_t n_code, bool b_translate);
    // Stores column `n_index` (or the named column) of the current row; the
    // shared rule behind GetFieldDataFromRow and GetOneRecord.
    bool StoreColumn(DB_DATA_TYPE t_type, UDBRecordSet* p_record_set, void* p_cur, std::int32_t n_index,
                     bool b_convert, bool b_dbguid, std::int32_t n_char_capacity);

    bool m_bOwnDBManage;
    std::int32_t m_nOpenFailureCode = 0;
    int m_nOpenFailureErrno = 0;
    std::string m_strOpenFailureWords;
    UDBManage* m_pDBManage;
    UDBRecordSet* m_pDBRecordSet;
    UDBRecordSet* m_pDelayerDBRecordSet;
    UDBEventNotify* m_pEventNotify;

    // ==== Graph storage (persisted DAGs) =====================================
    // A graph keeps each node kind in its own table, each edge kind that
    // carries data in a table of its own, and its structure in one map table
    // of (parent id, child id) rows, described by the graph's accessor; a root
    // has parent -1 and the children of a parent come back in row order.
public:
    // Writes every change of the loaded part of the graph.
    bool SaveDAG(UPersistDAG* p_dag);
    // Appends the ids of the stored children of a parent in row order
    // (parent -1: the roots); callers pass "main" for the database.
    bool GetDAGChildren(UDAGDataAccessor* p_accessor, std::vector<std::int32_t>& vec_child, std::int32_t n_parent_id,
                        const char* sz_db_name);
    // Fills an edge's attributes from its own row; true for an edge kind
    // without a table.
    bool GetDAGEdgeEx(std::int32_t n_parent_id, std::int32_t n_child_id, UPersistDAGEdge* p_edge);
    // True when the node has a map row; its parent id (-1 for a root) is
    // written to `n_parent_id`.
    bool HasDAGEdge(UDAGDataAccessor* p_accessor, std::int32_t n_node_id, std::int32_t& n_parent_id);

private:
    // What a save marks as written in memory (the flags it clears, the row
    // ids it gives new nodes), put back when the save rolls back.
    struct DAGSaveJournal
    {
        struct NodeState
        {
            UPersistDAGData* p_node;
            bool b_data_changed;
            bool b_changed;
            std::int64_t n_row;
        };
        bool b_root_changed = false;
        std::vector<NodeState> vec_nodes;
        std::vector<std::pair<UPersistDAGEdge*, bool>> vec_edges;
    };

public:
    // Keeps, while it lives, what the graph saves of the session mark as
    // written in memory. A caller whose own transaction around SaveDAG can
    // still roll back after the graph was written (a later statement or the
    // commit fails) calls Restore then, so that the next save writes the
    // graph again. Scopes nest: an inner one that ends without Restore hands
    // its marks to the outer one.
    class ZUF_BASE_EXPORT DAGSaveMarks
    {
    public:
        DAGSaveMarks(UDBSession* p_session, UPersistDAG* p_dag);
        ~DAGSaveMarks();
        DAGSaveMarks(const DAGSaveMarks&) = delete;
        DAGSaveMarks& operator=(const DAGSaveMarks&) = delete;
        // Puts back every mark the saves in the scope changed.
        void Restore();

    private:
        UDBSession* m_pSession;
        UPersistDAG* m_pDag;
        DAGSaveJournal m_Journal;
        DAGSaveJournal* m_pOuter;
    };

private:
    // SaveDAG's work, inside its transaction.
    bool SaveDAGSteps(UPersistDAG* p_dag);
    // Hands the marks of a finished save to the enclosing scope, if any.
    static void MergeDAGJournal(DAGSaveJournal* p_outer, const DAGSaveJournal& journal);
    void RestoreDAGJournal(UPersistDAG* p_dag, const DAGSaveJournal& journal);
    // Notes an edge's flag before a save clears it.
    void JournalEdge(UPersistDAGEdge* p_edge);
    DAGSaveJournal* m_pDAGJournal = nullptr;

    bool SaveDAGNode(UPersistDAG* p_dag, UPersistDAGData* p_node);
    bool SaveDAGEdge(UPersistDAGEdge* p_edge);
    bool SaveDAGMap(UPersistDAG* p_dag, std::int32_t n_node_id, std::int32_t n_parent_id);
    // Removes a stored root and the children only it held.
    bool RemoveDAGNode(UPersistDAG* p_dag, std::int32_t n_node_id);
    // Removes a stored child of a parent, and the node itself when nothing
    // else holds it.
    bool RemoveDAGNode(UPersistDAG* p_dag, std::int32_t n_node_id, UPersistDAGData* p_parent);
    bool AddDAGNode(UPersistDAG* p_dag, UPersistDAGData* p_node);
    // The walks above carry the nodes already visited, so that a stored
    // cycle or a node with several parents ends the walk instead of
    // recursing forever.
    bool SaveDAGNodeOnce(UPersistDAG* p_dag, UPersistDAGData* p_node, std::set<UPersistDAGData*>& set_done);
    bool RemoveDAGNodeOnce(UPersistDAG* p_dag, std::int32_t n_node_id, UPersistDAGData* p_parent,
                           std::set<std::int32_t>& set_done);
    // Deletes the node's own row (when its kind has a table) and then lets
    // the accessor do its extra work.
    bool DeleteDAGNodeRow(UDAGDataAccessor* p_accessor, UPersistDAGData* p_node);
    // Runs one data-changing SQL text; true when no error was recorded.
    bool ExecDAGSQL(const std::string& str_sql);
    // The pooled statement of one of the graph queries (a parameter for the id).
    UDBStatement* DAGQueryStatement(const std::string& str_sql);
    // The same under a statement id already drawn for the text; the text is
    // made only when the statement has to be compiled.
    UDBStatement* DAGQueryStatement(std::int32_t n_id, const std::function<std::string()>& make_sql);
    // The process-wide statement id of a graph query text.
    std::int32_t DAGQueryId(const std::string& str_sql);
    // The names the children query was last made of, and its statement id:
    // a graph load asks for the children of every node with the same names.
    struct DAGChildrenQuery
    {
        std::string strTable;
        std::string strParent;
        std::string strNode;
        std::int32_t nId = -1;
    };
    DAGChildrenQuery m_DAGChildrenQuery;
};
