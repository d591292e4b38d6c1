#include "UPersistObject.h"

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDMLSQLMaker.h"
#include "UException.h"
#include "UFsObj.h"
#include "UQueryExpression.h"
#include "UString.h"

#include <typeinfo>

#include <cstdio>
#include <cstring>

namespace
{
// A database name as the makers take it: without the dot that objects keep
// after it; null for none.
std::string BareDBName(const char* sz_db_name)
{
    std::string str_name = sz_db_name != nullptr ? sz_db_name : "";
    if (!str_name.empty() && str_name.back() == '.')
        str_name.pop_back();
    return str_name;
}
} // namespace

UPersistObject::UPersistObject(const UPersistFieldDef* p_field_def, std::int32_t n_field_num)
    : UObjectReader(p_field_def, n_field_num), m_pInsertStmtID(nullptr), m_pUpdateStmtID(nullptr)
{
    InitLinkFieldBuffer();
}

UPersistObject::UPersistObject() : UObjectReader(10), m_pInsertStmtID(nullptr), m_pUpdateStmtID(nullptr)
{
    InitLinkFieldBuffer();
}

UPersistObject::UPersistObject(const UPersistObject& other)
    : UObjectReader(other), m_pInsertStmtID(other.m_pInsertStmtID), m_pUpdateStmtID(other.m_pUpdateStmtID)
{
    m_nRowData = other.m_nRowData;
    InitLinkFieldBuffer();
}

UPersistObject& UPersistObject::operator=(const UPersistObject& other)
{
    if (this == &other)
        return *this;
    UObjectReader::operator=(other);
    m_nRowData = other.m_nRowData;
    m_pInsertStmtID = other.m_pInsertStmtID;
    m_pUpdateStmtID = other.m_pUpdateStmtID;
    InitLinkFieldBuffer();
    return *this;
}

void UPersistObject::GetStmtID(std::int32_t*& p_insert_id, std::int32_t*& p_update_id) const
{
    p_insert_id = m_pInsertStmtID;
    p_update_id = m_pUpdateStmtID;
}

bool UPersistObject::IsNewData() const
{
    return m_nRowData == 0;
}

UPersistObject* UPersistObject::Clone() const
{
    return nullptr;
}

const char* UPersistObject::CreateSelectSQL()
{
    return UPersistObjectInterface::CreateSelectSQL();
}

const char* UPersistObject::CreateInsertSQL()
{
    return UObjectReader::CreateInsertSQL();
}

void UPersistObject::InitLinkFieldBuffer()
{
    m_pLinkFields.reset();
    if (m_pFieldDef == nullptr)
        return;
    for (std::int32_t i = 0; i < m_nFieldNum; ++i)
    {
        if (m_pFieldDef[i].m_tFieldType != DB_FILE_PATH)
            continue;
        if (!m_pLinkFields)
            m_pLinkFields = std::make_unique<std::vector<const UPersistFieldDef*>>();
        m_pLinkFields->push_back(&m_pFieldDef[i]);
    }
}

bool UPersistObject::GetLinkedFiles(std::vector<std::string>& vec_files) const
{
    vec_files.clear();
    if (!m_pLinkFields)
        return true;
    bool b_result = true;
    UFsObj fs;
    for (const UPersistFieldDef* p_def : *m_pLinkFields)
    {
        const void* p_member = GetFieldValue(*p_def);
        if (p_member == nullptr)
            continue;
        const std::string& str_path = *static_cast<const std::string*>(p_member);
        if (str_path.empty())
            continue;
        if (!fs.IsFileExist(str_path.c_str()))
        {
            b_result = false;
            break;
        }
        vec_files.push_back(str_path);
    }
    return b_result;
}

bool UPersistObject::DeleteLinkedFiles() const
{
    std::vector<std::string> vec_files;
    if (!GetLinkedFiles(vec_files))
        return true; // a path that names no file: nothing is deleted
    UFsObj fs;
    for (const std::string& str_path : vec_files)
    {
        if (!fs.DeleteFile(str_path.c_str()))
            return false;
    }
    return true;
}

bool UPersistObject::OnPreSave()
{
    // Every save asks: an object without file path fields has no file to
    // look for.
    if (!m_pLinkFields)
        return true;
    std::vector<std::string> vec_files;
    return GetLinkedFiles(vec_files);
}

bool UPersistObject::OnPreDelete()
{
    return true;
}

bool UPersistObject::OnPreUpdate()
{
    return OnPreSave();
}

bool UPersistObject::OnSave(void* /*p_data*/)
{
    return OnPreSave();
}

bool UPersistObject::OnUpdate(void* /*p_data*/)
{
    return OnSave(static_cast<void*>(nullptr));
}

bool UPersistObject::OnDelete(void* /*p_data*/)
{
    return DeleteLinkedFiles();
}

bool UPersistObject::OnSave(const UString& str_sql, UDBSession* p_session)
{
    return OnSave(str_sql.CStr(), p_session);
}

bool UPersistObject::OnSave(const char* sz_sql, UDBSession* p_session)
{
    if (p_session == nullptr || sz_sql == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr)
        return false;
    p_manage->ErrorCode();
    UDBStatement* p_stmt = p_manage->CompileStatement(m_pInsertStmtID, sz_sql);
    if (p_stmt == nullptr)
        return false;
    return RunInsert(p_stmt, p_session, p_manage);
}

bool UPersistObject::RunInsert(UDBStatement* p_stmt, UDBSession* p_session, UDBManage* p_manage)
{
    if (!p_session->PrepareStmt(p_stmt, m_pFieldDef, m_nFieldNum, m_pBufferData, true))
        return false;
    p_stmt->Execute();
    if (p_manage->ErrorCode() != 0)
        return false;
    m_nRowData = p_manage->LastInsertRowId();
    return true;
}

bool UPersistObject::SaveByKeptInsert(UDBSession* p_session, bool& b_saved)
{
    if (typeid(*this) != typeid(UPersistObject) || m_pInsertStmtID == nullptr || *m_pInsertStmtID == -1)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr)
        return false;
    // OnSave's order: the code cleared, then the pooled statement looked up.
    p_manage->ErrorCode();
    UDBStatement* p_stmt = p_manage->GetStatementFromPool(*m_pInsertStmtID);
    if (p_stmt == nullptr)
        return false;
    b_saved = RunInsert(p_stmt, p_session, p_manage);
    return true;
}

bool UPersistObject::OnUpdate(UDBSession* p_session)
{
    if (p_session == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr)
        return false;
    const std::int32_t n_row_param = m_nFieldNum + 1;
    p_manage->ErrorCode();
    // A statement already compiled under the shared id is the one used, so
    // its text is only made when there is none.
    UDBStatement* p_stmt = m_pUpdateStmtID != nullptr ? p_manage->GetStatementFromPool(*m_pUpdateStmtID) : nullptr;
    if (p_stmt == nullptr)
    {
        char sz_condition[32];
        std::snprintf(sz_condition, sizeof(sz_condition), "ROWID=?%d", n_row_param);
        UQueryExpression exp;
        exp.And(UQueryExpression::SqlExp(sz_condition));
        UDMLSQLMaker maker(GetTableName());
        p_stmt = p_manage->CompileStatement(m_pUpdateStmtID, maker.MakeUpdateSQL(*this, &exp));
    }
    if (p_stmt == nullptr)
        return false;
    // The SET list holds the fields marked for update, so those are the
    // values bound: a field that is only inserted has no parameter here, and
    // one that is only updated must not be left unbound (NULL).
    if (!p_session->PrepareStmt(p_stmt, m_pFieldDef, m_nFieldNum, m_pBufferData, false))
        return false;
    p_stmt->BindInt64(n_row_param, m_nRowData);
    p_stmt->Execute();
    return p_manage->ErrorCode() == 0;
}

bool UPersistObject::OnDelete(UDBSession* p_session)
{
    if (p_session == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr)
        return false;
    p_manage->ErrorCode();
    UQueryExpression exp;
    exp.And(UQueryExpression::SqlExp("ROWID=?1"));
    UDMLSQLMaker maker(GetTableName());
    // The table is named with the record's database, as its insert and
    // update name it, so that an attached database's row is the one deleted.
    const std::string str_db = BareDBName(GetDBName());
    const char* sz_sql = maker.MakeDeleteDataSQL(&exp, str_db.empty() ? nullptr : str_db.c_str());
    UDBStatement* p_stmt = p_manage->CompileStatement(sz_sql, -1, false);
    if (p_stmt == nullptr)
        return false;
    p_stmt->BindInt64(1, m_nRowData);
    p_stmt->Execute();
    if (p_manage->ErrorCode() != 0)
        return false;
    // The files go only once the row is gone for good: a failed delete keeps
    // both, and so does a delete that is rolled back or never committed.
    std::vector<std::string> vec_files;
    if (GetLinkedFiles(vec_files)) // a path that names no file: nothing is deleted
        p_manage->DeleteFilesAfterCommit(vec_files);
    return true;
}

bool UPersistObject::Get(UDBSession* p_session)
{
    if (p_session == nullptr || m_pFieldDef == nullptr || m_nFieldNum <= 0)
        return false;
    UDBRecordSet* p_record = p_session->GetRecordSet();
    if (p_record == nullptr || p_record->AtEnd())
        return false;

    bool b_result = true;
    std::int32_t n_column = 0;
    for (std::int32_t i = 0; i < m_nFieldNum; ++i)
    {
        const UPersistFieldDef& def = m_pFieldDef[i];
        if (def.m_nAddress == -1)
            continue;
        switch (def.m_tFieldType)
        {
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
            PickData(p_record, n_column, m_pBufferData, def, false);
            break;
        case DB_BLOB:
        {
            // Only a column with data replaces the member's array.
            std::int32_t n_len = 0;
            p_record->ReadBlob(n_column, &n_len, nullptr);
            if (n_len > 0)
                PickData(p_record, n_column, m_pBufferData, def, false);
            break;
        }
        default:
            ZUF_ASSERT(false);
            b_result = false;
            break;
        }
        if (!b_result)
            break;
        ++n_column;
    }
    if (b_result)
        m_nRowData = p_record->ReadInt64(m_nFieldNum, 0);
    p_record->StepRow();
    return b_result;
}
