#include "UPresetDBTransferTool.h"

#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UDMLSQLMaker.h"
#include "UException.h"
#include "UPersistObject.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <type_traits>

UPresetDBTransferTool::UPresetDBTransferTool(std::string str_src, std::string str_dst, UGUID exam_mode)
    : UPresetTransferTool(std::move(str_src), std::move(str_dst)), m_ExamMode(exam_mode)
{
    m_pDBSession = new UDBSession(m_strDst.c_str());
    // With one file on both ends only the moves inside "main" make sense.
    if (IsAttached())
        m_pDBSession->AttachDatabase(m_strSrc.c_str(), s_strSrcDBName);
    // Immediate: the write lock is taken now, so no other writer slips in
    // between the reads and the writes of the operation.
    const bool b_result = m_pDBSession->StartImmediateTransaction();
    ZUF_ASSERT(b_result);
}

UPresetDBTransferTool::~UPresetDBTransferTool()
{
    ZUF_ASSERT(m_pDBSession);
    if (m_pDBSession == nullptr)
        return;
    if (m_nRolledBack == 0 && !m_bCommitted)
        m_pDBSession->CommitTransaction();
    // A schema cannot be detached inside a transaction: the commit came first.
    if (IsAttached())
        m_pDBSession->DetachDatabase(s_strSrcDBName);
    delete m_pDBSession;
    m_pDBSession = nullptr;
}

bool UPresetDBTransferTool::RollBack()
{
    m_nRolledBack = m_pDBSession->RollBack() ? 1 : 0;
    return m_nRolledBack != 0;
}

bool UPresetDBTransferTool::Commit()
{
    if (m_nRolledBack != 0 || m_bCommitted)
        return false;
    m_bCommitted = true;
    return m_pDBSession->CommitTransaction();
}

bool UPresetDBTransferTool::Reset()
{
    if (m_nRolledBack == 0 || !m_pDBSession->StartExclusiveTransaction())
        return false;
    m_nRolledBack = 0;
    m_bCommitted = false;
    return true;
}

std::string UPresetDBTransferTool::Qualified(const char* sz_schema, const UTableDef* p_table)
{
    if (p_table == nullptr || p_table->szTableFullName == nullptr || p_table->szTableFullName[0] == '\0')
        return std::string();
    return std::string(sz_schema) + "." + p_table->szTableFullName;
}

bool UPresetDBTransferTool::CopyRows(const UTableDef* p_table, const char* sz_from, const char* sz_to,
                                     UQueryExpression* p_condition)
{
    const std::string str_to = Qualified(sz_to, p_table);
    if (str_to.empty())
        return false;
    return m_pDBSession->InsertAll(str_to.c_str(), Qualified(sz_from, p_table).c_str(), p_condition, nullptr);
}

bool UPresetDBTransferTool::CopyData(const UTableDef* p_table, UQueryExpression* p_condition)
{
    return CopyRows(p_table, s_strSrcDBName, s_strDstDBName, p_condition);
}

bool UPresetDBTransferTool::ReverseCopyData(const UTableDef* p_table, UQueryExpression* p_condition)
{
    return CopyRows(p_table, s_strDstDBName, s_strSrcDBName, p_condition);
}

bool UPresetDBTransferTool::ReverseCopyDataGreaterRowID(const UTableDef* p_table, std::int64_t n_row_id)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::GreaterExp("ROWID", n_row_id));
    return ReverseCopyData(p_table, &condition);
}

bool UPresetDBTransferTool::CopyDataWithoutPrimaryKey(const UTableDef* p_table, UQueryExpression* p_condition)
{
    const std::string str_dst = Qualified(s_strDstDBName, p_table);
    if (str_dst.empty() || p_table->nFieldNum < 0)
        return false;
    return m_pDBSession->Insert(str_dst.c_str(), p_table->pTableFieldDef, p_table->nFieldNum,
                                Qualified(s_strSrcDBName, p_table).c_str(), p_condition, nullptr);
}

bool UPresetDBTransferTool::CopyAttachData(const UTableDef* p_table, UQueryExpression*)
{
    const std::string str_dst = Qualified(s_strDstDBName, p_table);
    if (str_dst.empty())
        return false;
    return m_pDBSession->InsertAttachAll(str_dst.c_str(), Qualified(s_strSrcDBName, p_table).c_str(), nullptr,
                                         nullptr);
}

bool UPresetDBTransferTool::DeleteRows(const UTableDef* p_table, const char* sz_schema,
                                       UQueryExpression* p_condition)
{
    const std::string str_table = Qualified(sz_schema, p_table);
    if (str_table.empty())
        return false;
    return m_pDBSession->Delete(str_table.c_str(), p_condition);
}

bool UPresetDBTransferTool::DeleteFromDstDB(const UTableDef* p_table, UQueryExpression* p_condition)
{
    return DeleteRows(p_table, s_strDstDBName, p_condition);
}

bool UPresetDBTransferTool::DeleteFromDstDBGreaterRowID(const UTableDef* p_table, std::int64_t n_row_id)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::GreaterExp("ROWID", n_row_id));
    return DeleteRows(p_table, s_strDstDBName, &condition);
}

bool UPresetDBTransferTool::DeleteFromSrcDB(const UTableDef* p_table, UQueryExpression* p_condition)
{
    return DeleteRows(p_table, s_strSrcDBName, p_condition);
}

bool UPresetDBTransferTool::DeleteDstDBByKeys(const UTableDef* p_table, const std::vector<std::string>& vec_keys,
                                              UQueryExpression*)
{
    const std::string str_dst = Qualified(s_strDstDBName, p_table);
    if (str_dst.empty())
        return false;
    return m_pDBSession->DeleteByKeys(str_dst.c_str(), Qualified(s_strSrcDBName, p_table).c_str(), vec_keys,
                                      nullptr, nullptr);
}

std::int64_t UPresetDBTransferTool::MaxRowID(const UTableDef* p_table, const char* sz_schema)
{
    const std::string str_table = Qualified(sz_schema, p_table);
    if (str_table.empty())
        return 0;
    // max() of an empty table is NULL, which reads as 0.
    std::int64_t n_max = 0;
    UQueryExpression all;
    if (!m_pDBSession->Get(&n_max, DB_INT64, str_table.c_str(), "max(ROWID)", &all, nullptr))
        n_max = 0;
    m_pDBSession->Finalize();
    return n_max;
}

std::int64_t UPresetDBTransferTool::GetDstMaxRowID(const UTableDef* p_table)
{
    return MaxRowID(p_table, s_strDstDBName);
}

std::int64_t UPresetDBTransferTool::GetSrcMaxRowID(const UTableDef* p_table)
{
    return MaxRowID(p_table, s_strSrcDBName);
}

bool UPresetDBTransferTool::CopyVersion()
{
    if (m_pDBSession == nullptr)
        return false;
    return m_pDBSession->SetDBCustomVersion(m_pDBSession->GetDBCustomVersion(s_strSrcDBName), s_strDstDBName);
}

template <typename T>
bool UPresetDBTransferTool::ReadColumn(const UTableDef* p_table, const char* sz_schema,
                                       const std::string& str_column, std::vector<T>& vec_out,
                                       UQueryExpression* p_condition, UDBPropertyExp* p_prop)
{
    ZUF_ASSERT(p_condition);
    const std::string str_table = Qualified(sz_schema, p_table);
    if (p_condition == nullptr || str_table.empty() || str_column.empty())
        return false;
    constexpr DB_DATA_TYPE t_type = std::is_same_v<T, std::string> ? DB_STRING : DB_INT;
    bool b_any = false;
    T value{};
    UQueryExpression* p_next = p_condition;
    while (m_pDBSession->Get(&value, t_type, str_table.c_str(), str_column.c_str(), p_next, p_prop))
    {
        vec_out.push_back(value);
        b_any = true;
        p_next = nullptr; // continue the same query
    }
    m_pDBSession->Finalize();
    return b_any;
}

bool UPresetDBTransferTool::GetFromSrcDB(const UTableDef* p_table, const std::string& str_column,
                                         std::vector<std::int32_t>& vec_out, UQueryExpression* p_condition,
                                         UDBPropertyExp* p_prop)
{
    return ReadColumn(p_table, s_strSrcDBName, str_column, vec_out, p_condition, p_prop);
}

bool UPresetDBTransferTool::GetFromSrcDB(const UTableDef* p_table, const std::string& str_column,
                                         std::vector<std::string>& vec_out, UQueryExpression* p_condition,
                                         UDBPropertyExp* p_prop)
{
    return ReadColumn(p_table, s_strSrcDBName, str_column, vec_out, p_condition, p_prop);
}

bool UPresetDBTransferTool::GetFromDstDB(const UTableDef* p_table, const std::string& str_column,
                                         std::vector<std::int32_t>& vec_out, UQueryExpression* p_condition,
                                         UDBPropertyExp* p_prop)
{
    return ReadColumn(p_table, s_strDstDBName, str_column, vec_out, p_condition, p_prop);
}

bool UPresetDBTransferTool::GetFromDstDB(const UTableDef* p_table, const std::string& str_column,
                                         std::vector<std::string>& vec_out, UQueryExpression* p_condition,
                                         UDBPropertyExp* p_prop)
{
    return ReadColumn(p_table, s_strDstDBName, str_column, vec_out, p_condition, p_prop);
}

namespace
{
// Keeps the first value of a column read.
template <typename T, typename Read>
bool FirstOf(T* p_out, Read read)
{
    std::vector<T> vec_values;
    if (!read(vec_values))
        return false;
    *p_out = vec_values.front();
    return true;
}
} // namespace

bool UPresetDBTransferTool::GetFromSrcDB(const UTableDef* p_table, const std::string& str_column,
                                         std::int32_t* p_out, UQueryExpression* p_condition,
                                         UDBPropertyExp* p_prop)
{
    ZUF_ASSERT(p_out);
    return p_out != nullptr && FirstOf(p_out, [&](std::vector<std::int32_t>& v) {
               return ReadColumn(p_table, s_strSrcDBName, str_column, v, p_condition, p_prop);
           });
}

bool UPresetDBTransferTool::GetFromSrcDB(const UTableDef* p_table, const std::string& str_column,
                                         std::string* p_out, UQueryExpression* p_condition, UDBPropertyExp* p_prop)
{
    const std::string* sz_data = p_out;
    ZUF_ASSERT(sz_data);
    return p_out != nullptr && FirstOf(p_out, [&](std::vector<std::string>& v) {
               return ReadColumn(p_table, s_strSrcDBName, str_column, v, p_condition, p_prop);
           });
}

bool UPresetDBTransferTool::GetFromDstDB(const UTableDef* p_table, const std::string& str_column,
                                         std::int32_t* p_out, UQueryExpression* p_condition,
                                         UDBPropertyExp* p_prop)
{
    ZUF_ASSERT(p_out);
    return p_out != nullptr && FirstOf(p_out, [&](std::vector<std::int32_t>& v) {
               return ReadColumn(p_table, s_strDstDBName, str_column, v, p_condition, p_prop);
           });
}

bool UPresetDBTransferTool::GetFromDstDB(const UTableDef* p_table, const std::string& str_column,
                                         std::string* p_out, UQueryExpression* p_condition, UDBPropertyExp* p_prop)
{
    const std::string* sz_data = p_out;
    ZUF_ASSERT(sz_data);
    return p_out != nullptr && FirstOf(p_out, [&](std::vector<std::string>& v) {
               return ReadColumn(p_table, s_strDstDBName, str_column, v, p_condition, p_prop);
           });
}

bool UPresetDBTransferTool::ReadRecord(UPersistObject& obj, const char* sz_schema, UQueryExpression* p_condition,
                                       UDBPropertyExp* p_prop)
{
    // A null condition continues the previous read where it stands.
    if (p_condition == nullptr)
        return m_pDBSession->Get(static_cast<UQueryExpression*>(nullptr), obj, p_prop);
    // The record keeps its select text once made: it is made again for the
    // schema, and again for "main" afterwards.
    obj.SetDBName(sz_schema);
    obj.CreateSelectSQL();
    const bool b_read = m_pDBSession->Get(p_condition, obj, p_prop);
    obj.SetDBName(s_strDstDBName);
    obj.CreateSelectSQL();
    return b_read;
}

bool UPresetDBTransferTool::GetFromSrcDB(UPersistObject& obj, UQueryExpression* p_condition, UDBPropertyExp* p_prop)
{
    return ReadRecord(obj, s_strSrcDBName, p_condition, p_prop);
}

bool UPresetDBTransferTool::GetFromDstDB(UPersistObject& obj, UQueryExpression* p_condition, UDBPropertyExp* p_prop)
{
    return ReadRecord(obj, s_strDstDBName, p_condition, p_prop);
}

bool UPresetDBTransferTool::WriteRecord(UPersistObject& obj, const char* sz_schema, UQueryExpression* p_condition)
{
    obj.SetDBName(sz_schema);
    const bool b_written = m_pDBSession->Update(&obj, p_condition);
    obj.SetDBName(s_strDstDBName);
    return b_written;
}

bool UPresetDBTransferTool::UpdateDstDBField(UPersistObject& obj, UQueryExpression* p_condition)
{
    return WriteRecord(obj, s_strDstDBName, p_condition);
}

bool UPresetDBTransferTool::UpdateSrcDBField(UPersistObject& obj, UQueryExpression* p_condition)
{
    return WriteRecord(obj, s_strSrcDBName, p_condition);
}

bool UPresetDBTransferTool::UpdateDBField(const UTableDef* p_table, const char* sz_schema,
                                          const std::string& str_column, const UDBValuePair& value,
                                          UQueryExpression* p_condition)
{
    const std::string str_table = Qualified(sz_schema, p_table);
    if (str_table.empty() || str_column.empty())
        return false;
    return m_pDBSession->Update(str_table.c_str(), &value, 1, p_condition);
}

bool UPresetDBTransferTool::UpdateDstDBField(const UTableDef* p_table, const std::string& str_column,
                                             const std::string& str_old, const std::string& str_new)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(str_column.c_str(), str_old));
    return UpdateDBField(p_table, s_strDstDBName, str_column, UDBValuePair(str_column.c_str(), str_new.c_str()),
                         &condition);
}

bool UPresetDBTransferTool::UpdateSrcDBField(const UTableDef* p_table, const std::string& str_column,
                                             const std::string& str_old, const std::string& str_new)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(str_column.c_str(), str_old));
    return UpdateDBField(p_table, s_strSrcDBName, str_column, UDBValuePair(str_column.c_str(), str_new.c_str()),
                         &condition);
}

bool UPresetDBTransferTool::UpdateSrcDBField(const UTableDef* p_table, const std::string& str_column,
                                             const UGUID& old_id, const UGUID& new_id)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(str_column.c_str(), old_id));
    return UpdateDBField(p_table, s_strSrcDBName, str_column, UDBValuePair(str_column.c_str(), new_id), &condition);
}

bool UPresetDBTransferTool::UpdateDstDBField(const UTableDef* p_table, const std::string& str_column,
                                             std::int32_t n_old, std::int32_t n_new)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(str_column.c_str(), n_old));
    return UpdateDBField(p_table, s_strDstDBName, str_column, UDBValuePair(str_column.c_str(), n_new), &condition);
}

bool UPresetDBTransferTool::UpdateSrcDBField(const UTableDef* p_table, const std::string& str_column,
                                             std::int32_t n_old, std::int32_t n_new)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(str_column.c_str(), n_old));
    return UpdateDBField(p_table, s_strSrcDBName, str_column, UDBValuePair(str_column.c_str(), n_new), &condition);
}

bool UPresetDBTransferTool::UpdateDstDBField(const UTableDef* p_table, const std::string& str_column,
                                             std::int32_t n_new, UQueryExpression* p_condition)
{
    return UpdateDBField(p_table, s_strDstDBName, str_column, UDBValuePair(str_column.c_str(), n_new), p_condition);
}

bool UPresetDBTransferTool::UpdateDstDBFieldGreaterRowID(const UTableDef* p_table, const std::string& str_column,
                                                         std::int32_t n_old, std::int32_t n_new,
                                                         std::int64_t n_row_id)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(str_column.c_str(), n_old));
    condition.And(UQueryExpression::GreaterExp("ROWID", n_row_id));
    return UpdateDBField(p_table, s_strDstDBName, str_column, UDBValuePair(str_column.c_str(), n_new), &condition);
}

bool UPresetDBTransferTool::UpdateSrcDBFieldGreaterRowID(const UTableDef* p_table, const std::string& str_column,
                                                         std::int32_t n_old, std::int32_t n_new,
                                                         std::int64_t n_row_id)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp(str_column.c_str(), n_old));
    condition.And(UQueryExpression::GreaterExp("ROWID", n_row_id));
    return UpdateDBField(p_table, s_strSrcDBName, str_column, UDBValuePair(str_column.c_str(), n_new), &condition);
}
