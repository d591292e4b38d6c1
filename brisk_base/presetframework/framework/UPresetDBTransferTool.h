#pragma once

#include "UGUID.h"
#include "UPresetTransferTool.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBPropertyExp;
class UDBValuePair;
class UDBSession;
class UPersistObject;
class UQueryExpression;
struct UTableDef;

// Two preset databases in one connection and one transaction: the
// destination is the connection's "main", the source is attached as
// "source" (unless both paths are the same file), and row-level moves run
// between them. The transaction is committed when the tool goes, unless the
// caller rolled it back or committed it already; so a caller that must not
// keep a half-done operation calls RollBack, and one that must know whether
// the work was kept calls Commit.
class BRISK_BASE_EXPORT UPresetDBTransferTool : public UPresetTransferTool
{
public:
    static constexpr const char* s_strSrcDBName = "source";
    static constexpr const char* s_strDstDBName = "main";

    UPresetDBTransferTool(std::string str_src, std::string str_dst, UGUID exam_mode = UGUID(0));
    ~UPresetDBTransferTool() override;

    // Rolls the transaction back; true (and remembered) when it was.
    bool RollBack();
    // Commits the transaction now; true when it was committed. Either way
    // the tool ends no transaction of its own afterwards (a failed commit
    // was rolled back by the session).
    bool Commit();
    // After a roll-back: starts a new (exclusive) transaction; false when
    // nothing was rolled back or the start failed.
    bool Reset();

    UDBSession* GetSession() { return m_pDBSession; }
    UGUID GetExamMode() const { return m_ExamMode; }
    void SetExamMode(UGUID exam_mode) { m_ExamMode = exam_mode; }
    static const char* GetSrcDBName() { return s_strSrcDBName; }
    static const char* GetDstDBName() { return s_strDstDBName; }

    // source.T rows matching the condition into main.T, every column.
    bool CopyData(const UTableDef* p_table, UQueryExpression* p_condition);
    // The same without the primary-key columns, so main gives new keys.
    bool CopyDataWithoutPrimaryKey(const UTableDef* p_table, UQueryExpression* p_condition);
    // The rows of source.T that main.T lacks (equal in every column); the
    // condition is not applied.
    bool CopyAttachData(const UTableDef* p_table, UQueryExpression* p_condition);
    // main.T rows matching the condition back into source.T.
    bool ReverseCopyData(const UTableDef* p_table, UQueryExpression* p_condition);
    bool ReverseCopyDataGreaterRowID(const UTableDef* p_table, std::int64_t n_row_id);
    bool DeleteFromDstDB(const UTableDef* p_table, UQueryExpression* p_condition);
    bool DeleteFromDstDBGreaterRowID(const UTableDef* p_table, std::int64_t n_row_id);
    bool DeleteFromSrcDB(const UTableDef* p_table, UQueryExpression* p_condition);
    // Deletes the main.T rows for which source.T holds a row with equal
    // values in every key column; the condition is not applied.
    bool DeleteDstDBByKeys(const UTableDef* p_table, const std::vector<std::string>& vec_keys,
                           UQueryExpression* p_condition);
    // The largest row id of the table; 0 when it is empty or unreadable.
    std::int64_t GetDstMaxRowID(const UTableDef* p_table);
    std::int64_t GetSrcMaxRowID(const UTableDef* p_table);
    // The source's schema version becomes the destination's.
    bool CopyVersion();

    // Reads of one column: the list forms append every matching row's value
    // and the single forms keep the first; true when a row matched. A
    // condition is required.
    bool GetFromSrcDB(const UTableDef* p_table, const std::string& str_column, std::vector<std::int32_t>& vec_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromSrcDB(const UTableDef* p_table, const std::string& str_column, std::vector<std::string>& vec_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromSrcDB(const UTableDef* p_table, const std::string& str_column, std::int32_t* p_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromSrcDB(const UTableDef* p_table, const std::string& str_column, std::string* p_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromDstDB(const UTableDef* p_table, const std::string& str_column, std::vector<std::int32_t>& vec_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromDstDB(const UTableDef* p_table, const std::string& str_column, std::vector<std::string>& vec_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromDstDB(const UTableDef* p_table, const std::string& str_column, std::int32_t* p_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromDstDB(const UTableDef* p_table, const std::string& str_column, std::string* p_out,
                      UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    // Reads a record from that side; a null condition continues the last read.
    bool GetFromSrcDB(UPersistObject& obj, UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);
    bool GetFromDstDB(UPersistObject& obj, UQueryExpression* p_condition, UDBPropertyExp* p_prop = nullptr);

    bool UpdateDstDBField(const UTableDef* p_table, const std::string& str_column, const std::string& str_old,
                          const std::string& str_new);
    bool UpdateSrcDBField(const UTableDef* p_table, const std::string& str_column, const std::string& str_old,
                          const std::string& str_new);
    bool UpdateSrcDBField(const UTableDef* p_table, const std::string& str_column, const UGUID& old_id,
                          const UGUID& new_id);
    bool UpdateDstDBField(const UTableDef* p_table, const std::string& str_column, std::int32_t n_old,
                          std::int32_t n_new);
    bool UpdateSrcDBField(const UTableDef* p_table, const std::string& str_column, std::int32_t n_old,
                          std::int32_t n_new);
    // Sets the column on the rows the condition selects.
    bool UpdateDstDBField(const UTableDef* p_table, const std::string& str_column, std::int32_t n_new,
                          UQueryExpression* p_condition);
    bool UpdateDstDBFieldGreaterRowID(const UTableDef* p_table, const std::string& str_column, std::int32_t n_old,
                                      std::int32_t n_new, std::int64_t n_row_id);
    bool UpdateSrcDBFieldGreaterRowID(const UTableDef* p_table, const std::string& str_column, std::int32_t n_old,
                                      std::int32_t n_new, std::int64_t n_row_id);
    bool UpdateDstDBField(UPersistObject& obj, UQueryExpression* p_condition);
    bool UpdateSrcDBField(UPersistObject& obj, UQueryExpression* p_condition);

private:
    bool IsAttached() const { return m_strSrc != m_strDst; }
    // "<schema>.<table>", or "" without a table name.
    static std::string Qualified(const char* sz_schema, const UTableDef* p_table);
    bool CopyRows(const UTableDef* p_table, const char* sz_from, const char* sz_to, UQueryExpression* p_condition);
    bool DeleteRows(const UTableDef* p_table, const char* sz_schema, UQueryExpression* p_condition);
    std::int64_t MaxRowID(const UTableDef* p_table, const char* sz_schema);
    template <typename T>
    bool ReadColumn(const UTableDef* p_table, const char* sz_schema, const std::string& str_column,
                    std::vector<T>& vec_out, UQueryExpression* p_condition, UDBPropertyExp* p_prop);
    bool ReadRecord(UPersistObject& obj, const char* sz_schema, UQueryExpression* p_condition,
                    UDBPropertyExp* p_prop);
    bool WriteRecord(UPersistObject& obj, const char* sz_schema, UQueryExpression* p_condition);
    bool UpdateDBField(const UTableDef* p_table, const char* sz_schema, const std::string& str_column,
                       const UDBValuePair& value, UQueryExpression* p_condition);

    UDBSession* m_pDBSession = nullptr; // owned
    UGUID m_ExamMode;
    std::int32_t m_nRolledBack = 0;
    bool m_bCommitted = false;
};
