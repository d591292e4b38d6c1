/*
 * Stores one record as several rows of a table, where each row holds a tag, one split value and
 * the record's plain values. Table column 0 is the tag and column 1 the data; the plain values
 * together form the condition that finds the record's rows. Saving deletes those rows and inserts
 * one per split definition as a unit, while updating rewrites the data column row by row. Loading
 * takes the plain values from the current row and then walks the set, using the tag to find the
 * member for each data value. The values live in memory that the object points to but does not
 * own.
 */
#include "USplitPersistObject.h"

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDMLSQLMaker.h"
#include "UException.h"
#include "UQueryExpression.h"
#include "UString.h"
#include "UTableDef.h"

#include <cstring>
#include <string>

USplitPersistObject::USplitPersistObject(const UTableDef* p_table_def, void* p_split_data, void* p_plain_data,
                                         const USplitPersistFieldDef* p_split_def, std::int32_t n_split_num,
                                         const UPlainFieldDef* p_plain_def, std::int32_t n_plain_num)
    : UPersistObjectInterface(), m_pData(static_cast<unsigned char*>(p_split_data)), m_pTableDef(p_table_def),
      m_pSplitDef(p_split_def), m_bIntTag(false), m_nSplitNum(n_split_num), m_pPlainDef(p_plain_def),
      m_nPlainNum(n_plain_num), m_pPlainData(static_cast<unsigned char*>(p_plain_data)),
      m_pPersistFieldDef(nullptr)
{
    // Both calls read the table definition set above. The data and definition pointers are kept as
    // given, so what they point to must outlive this object.
    SetSplitTagType();
    SetPersistFieldDef();
    SetDBName("main");
}

USplitPersistObject::USplitPersistObject()
    : UPersistObjectInterface(), m_pData(nullptr), m_pTableDef(nullptr), m_pSplitDef(nullptr), m_bIntTag(false),
      m_nSplitNum(0), m_pPlainDef(nullptr), m_nPlainNum(0), m_pPlainData(nullptr), m_pPersistFieldDef(nullptr)
{
    SetDBName("main");
}

// The data pointers are copied as they are, so the copy reads and writes the same memory as the
// original until it is pointed elsewhere. The field array starts as null because
// SetPersistFieldDef deletes whatever is there before building a new one.
USplitPersistObject::USplitPersistObject(const USplitPersistObject& other)
    : UPersistObjectInterface(other), m_pData(other.m_pData), m_pTableDef(other.m_pTableDef),
      m_pSplitDef(other.m_pSplitDef), m_bIntTag(other.m_bIntTag), m_nSplitNum(other.m_nSplitNum),
      m_pPlainDef(other.m_pPlainDef), m_nPlainNum(other.m_nPlainNum), m_pPlainData(other.m_pPlainData),
      m_pPersistFieldDef(nullptr)
{
    SetPersistFieldDef();
}

USplitPersistObject& USplitPersistObject::operator=(const USplitPersistObject& other)
{
    if (this == &other)
        return *this;
    UPersistObjectInterface::operator=(other);
    m_pData = other.m_pData;
    m_pTableDef = other.m_pTableDef;
    m_pSplitDef = other.m_pSplitDef;
    m_bIntTag = other.m_bIntTag;
    m_nSplitNum = other.m_nSplitNum;
    m_pPlainDef = other.m_pPlainDef;
    m_nPlainNum = other.m_nPlainNum;
    m_pPlainData = other.m_pPlainData;
    // Built anew from the table: the other object keeps its own array.
    SetPersistFieldDef();
    return *this;
}

USplitPersistObject::~USplitPersistObject()
{
    // The field array is the one thing allocated here; tables, definitions and data belong to
    // others.
    delete[] m_pPersistFieldDef;
}

void USplitPersistObject::SetTableDef(const UTableDef* p_table_def)
{
    m_pTableDef = p_table_def;
    // The tag type and the field array are both derived from the table and must follow it. A
    // pointer obtained earlier from GetFieldDef is no longer valid after this.
    SetSplitTagType();
    SetPersistFieldDef();
}

void USplitPersistObject::SetSplitDef(const USplitPersistFieldDef* p_split_def, std::int32_t n_split_num)
{
    m_pSplitDef = p_split_def;
    m_nSplitNum = n_split_num;
}

void USplitPersistObject::SetPlainDef(const UPlainFieldDef* p_plain_def, std::int32_t n_plain_num)
{
    m_pPlainDef = p_plain_def;
    m_nPlainNum = n_plain_num;
}

// The type of column 0 decides how rows are told apart: by m_nSplitTag for the two integer types,
// by m_szFieldName for others. Without a usable table the name is used.
void USplitPersistObject::SetSplitTagType()
{
    m_bIntTag = false;
    if (m_pTableDef == nullptr || m_pTableDef->nFieldNum <= 0 || m_pTableDef->pTableFieldDef == nullptr)
        return;
    const DB_DATA_TYPE t_tag = m_pTableDef->pTableFieldDef[0].m_tFieldType;
    m_bIntTag = t_tag == DB_INT || t_tag == DB_INT64;
}

void USplitPersistObject::SetPersistFieldDef()
{
    delete[] m_pPersistFieldDef;
    // Set to null before the early return, so an object without a table does not keep a pointer to
    // the deleted array.
    m_pPersistFieldDef = nullptr;
    if (m_pTableDef == nullptr || m_pTableDef->nFieldNum <= 0 || m_pTableDef->pTableFieldDef == nullptr)
        return;
    const std::int32_t n_num = m_pTableDef->nFieldNum;
    m_pPersistFieldDef = new UPersistFieldDef[static_cast<std::size_t>(n_num)];
    for (std::int32_t i = 0; i < n_num; ++i)
    {
        const UTableFieldDef& column = m_pTableDef->pTableFieldDef[i];
        m_pPersistFieldDef[i].m_szFieldName = column.m_FieldName;
        m_pPersistFieldDef[i].m_tFieldType = column.m_tFieldType;
        m_pPersistFieldDef[i].m_bInsert = !column.m_bPrimaryKey;
    }
}

std::int32_t USplitPersistObject::GetFieldDefNum() const
{
    return m_pTableDef != nullptr ? m_pTableDef->nFieldNum : 0;
}

const UTableDef* USplitPersistObject::GetTableDef() const
{
    return m_pTableDef;
}

const UPersistFieldDef* USplitPersistObject::GetFieldDef() const
{
    ZUF_ASSERT(m_pPersistFieldDef!=NULL);
    return m_pPersistFieldDef;
}

const char* USplitPersistObject::GetTableName() const
{
    return m_pTableDef != nullptr ? m_pTableDef->szTableFullName : nullptr;
}

const char* USplitPersistObject::FieldAt(std::int32_t Idx) const
{
    return TableFieldNameAt(m_pTableDef, Idx, "Idx >= 0 && Idx < m_pTableDef->nFieldNum", __FILE__, __LINE__);
}

const char* USplitPersistObject::TagField() const
{
    return FieldAt(0);
}

const char* USplitPersistObject::DataField() const
{
    return FieldAt(1);
}

// Guards the plain getters, which turn a false result into a null pointer or DB_NO_VALUE. With a
// count of 0 no index passes, so the definition pointer is not looked at.
bool USplitPersistObject::CheckPlainIndex(std::int32_t idx) const
{
    if (!((idx >= 0) && (idx < m_nPlainNum)))
    {
        ZUF_ASSERT((idx>=0) && (idx<m_nPlainNum));
        return false;
    }
    if (m_pPlainDef == nullptr)
    {
        ZUF_ASSERT(m_pPlainDef);
        return false;
    }
    return true;
}

bool USplitPersistObject::CheckSplitIndex(std::int32_t idx) const
{
    if (!((idx >= 0) && (idx < m_nSplitNum)))
    {
        ZUF_ASSERT((idx>=0) && (idx<m_nSplitNum));
        return false;
    }
    if (m_pSplitDef == nullptr)
    {
        ZUF_ASSERT(m_pSplitDef);
        return false;
    }
    return true;
}

const char* USplitPersistObject::GetPlainDBField(std::int32_t idx) const
{
    if (!CheckPlainIndex(idx))
        return nullptr;
    // The definition holds a column number of the table, which is not its own position: if
    // definition 0 has index 2, the name is that of the third column.
    return FieldAt(m_pPlainDef[idx].m_nDBFieldIndex);
}

void* USplitPersistObject::GetPlainAddr(std::int32_t idx) const
{
    if (!CheckPlainIndex(idx))
        return nullptr;
    const UPlainFieldDef& def = m_pPlainDef[idx];
    // An absolute address does not need the data block, so a null block is refused just for
    // definitions relative to it.
    if (!def.m_bAbsoluteAddr && m_pPlainData == nullptr)
    {
        ZUF_ASSERT(m_pPlainData);
        return nullptr;
    }
    return def.GetDataAddr(static_cast<void*>(m_pPlainData));
}

DB_DATA_TYPE USplitPersistObject::GetPlainType(std::int32_t idx) const
{
    if (!CheckPlainIndex(idx))
        return DB_NO_VALUE;
    return m_pPlainDef[idx].m_tFieldType;
}

void* USplitPersistObject::GetSplitAddr(std::int32_t idx) const
{
    if (!CheckSplitIndex(idx))
        return nullptr;
    const USplitPersistFieldDef& def = m_pSplitDef[idx];
    // The same rule as for plain values, with m_pData as the base.
    if (!def.m_bAbsoluteAddr && m_pData == nullptr)
    {
        ZUF_ASSERT(m_pData);
        return nullptr;
    }
    return def.GetDataAddr(static_cast<void*>(m_pData));
}

DB_DATA_TYPE USplitPersistObject::GetSplitType(std::int32_t idx) const
{
    if (!CheckSplitIndex(idx))
        return DB_NO_VALUE;
    return m_pSplitDef[idx].m_tFieldType;
}

std::int32_t USplitPersistObject::GetSplitTag(std::int32_t idx) const
{
    // Nothing stops a definition from having the tag -1, so this result alone does not prove a bad
    // index.
    if (!CheckSplitIndex(idx))
        return -1;
    return m_pSplitDef[idx].m_nSplitTag;
}

// Finds the split definition that a row belongs to, the reverse of BindSplitTag. With tags 10, 20
// and 30, a row tagged 20 gives 1 and a row tagged 25 gives -1. If two definitions share a tag,
// the first one wins.
std::int32_t USplitPersistObject::DeduceSplitIndex(UDBRecordSet* p_record) const
{
    if (p_record == nullptr || m_pSplitDef == nullptr)
        return -1;
    if (m_bIntTag)
    {
        const std::int32_t n_tag = p_record->ReadInt(0, 0);
        for (std::int32_t i = 0; i < m_nSplitNum; ++i)
        {
            if (m_pSplitDef[i].m_nSplitTag == n_tag)
                return i;
        }
        return -1;
    }
    const char* sz_tag = p_record->ReadString(0, "");
    if (sz_tag == nullptr)
        return -1;
    for (std::int32_t i = 0; i < m_nSplitNum; ++i)
    {
        const char* sz_name = m_pSplitDef[i].m_szFieldName;
        // The comparison is exact, including case. A definition without a name does not match any
        // row.
        if (sz_name != nullptr && std::strcmp(sz_name, sz_tag) == 0)
            return i;
    }
    return -1;
}

// Writes the tag in the form DeduceSplitIndex reads back: the number for an integer column,
// otherwise the name. Both must use the same rule, or saved rows would not find their members on
// loading.
void USplitPersistObject::BindSplitTag(UDBStatement* p_stmt, std::int32_t n_param, std::int32_t idx) const
{
    if (p_stmt == nullptr)
        return;
    if (m_bIntTag)
    {
        p_stmt->BindInt(n_param, GetSplitTag(idx));
        return;
    }
    const char* sz_name = (m_pSplitDef != nullptr && idx >= 0 && idx < m_nSplitNum) ? m_pSplitDef[idx].m_szFieldName
                                                                                   : nullptr;
    if (sz_name == nullptr)
        p_stmt->BindNull(n_param);
    else
        p_stmt->BindText(n_param, sz_name);
}

bool USplitPersistObject::GetConditionExp(std::string& str_condition) const
{
    // Cleared here and filled at the very end, so a false result leaves an empty text and not half
    // a condition.
    str_condition.clear();
    // Every plain value must be in the condition: one left out would select
    // the rows of every record that differs from this one only there.
    ZUF_ASSERT_MSG(m_nPlainNum > 0, "a split record without plain values cannot tell its rows apart");
    if (m_nPlainNum <= 0)
        return false;
    UQueryExpression exp;
    for (std::int32_t i = 0; i < m_nPlainNum; ++i)
    {
        const char* sz_field = GetPlainDBField(i);
        const void* p_value = GetPlainAddr(i);
        // Both lookups and the builder report their own failures.
        if (sz_field == nullptr || p_value == nullptr)
            return false;
        const std::string str_exp = UQueryExpression::EqualExp(sz_field, GetPlainType(i), p_value);
        ZUF_ASSERT_MSG(!str_exp.empty(), "a plain value without a condition text would select other records' rows");
        if (str_exp.empty())
            return false;
        // The equalities are joined with AND, so a row has to agree in all the plain values to be
        // selected.
        exp.And(str_exp);
    }
    // The text is as long as the values make it: a long key text is never
    // cut, which would leave a condition that selects other records' rows.
    str_condition = exp.ToString();
    return true;
}

const char* USplitPersistObject::CreateInsertSQL()
{
    UDMLSQLMaker maker(GetTableName());
    // The text is kept in a member, so the returned pointer lasts as long as the object, and a
    // later call replaces what it shows.
    CopySQLText(m_szInsertSQL, maker.MakeInsertSQL(*this));
    return m_szInsertSQL;
}

bool USplitPersistObject::OnSave(const UString& str_sql, UDBSession* p_session)
{
    return OnSave(str_sql.CStr(), p_session);
}

bool USplitPersistObject::OnSave(const char* sz_sql, UDBSession* p_session)
{
    if (p_session == nullptr || sz_sql == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr)
        return false;
    // Inside a caller's transaction the rows are replaced under a savepoint:
    // committing or rolling back here would end the caller's transaction
    // with it, writing or losing work that is not this record's.
    const bool b_nested = p_session->IsDBInTransaction();
    // The three helpers share the answer taken before anything was started. Once begin() has run
    // the session is in a transaction either way, so asking again would choose the savepoint
    // branch for a transaction opened here.
    auto begin = [&]() {
        return b_nested ? p_session->ExecDML("SAVEPOINT split_persist_save;") : p_session->StartImmediateTransaction();
    };
    auto commit = [&]() {
        return b_nested ? p_session->ExecDML("RELEASE split_persist_save;") : p_session->CommitTransaction();
    };
    auto roll_back = [&]() {
        if (!b_nested)
        {
            p_session->RollBack();
            return;
        }
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it
        // closes it, so the caller's transaction goes on as it was before.
        p_session->ExecDML("ROLLBACK TO split_persist_save;");
        p_session->ExecDML("RELEASE split_persist_save;");
    };
    if (!begin())
        return false;
    // The old rows go first, so the inserts do not add to them and rows with tags no longer
    // defined disappear. The condition uses the current plain values: rows saved under an earlier
    // key value are not found and stay.
    if (!OnDelete(p_session))
    {
        roll_back();
        return false;
    }
    p_manage->ErrorCode();
    bool b_all_written = true;
    // Without split definitions the loop does nothing, and the save amounts to deleting the
    // record's rows.
    for (std::int32_t idx = 0; idx < m_nSplitNum; ++idx)
    {
        UDBStatement* p_stmt = p_manage->CompileStatement(sz_sql, -1, false);
        if (p_stmt == nullptr)
        {
            roll_back();
            return false;
        }
        // The statement must number its parameters in this order: 1 for the tag, 2 for the data,
        // then the plain values from 3 on. With two plain values the last parameter is 4.
        BindSplitTag(p_stmt, 1, idx);
        p_session->BindStatement(p_stmt, GetSplitType(idx), 2, GetSplitAddr(idx));
        for (std::int32_t i = 0; i < m_nPlainNum; ++i)
            p_session->BindStatement(p_stmt, GetPlainType(i), 3 + i, GetPlainAddr(i));
        p_stmt->Execute();
        // Success is judged by the manager's error code after the execution. One failed row ends
        // the loop, since the whole set is rolled back anyway.
        if (p_manage->ErrorCode() != 0)
        {
            b_all_written = false;
            break;
        }
    }
    // A commit that fails also falls through to the rollback, so the transaction or savepoint is
    // not left open.
    if (b_all_written && commit())
        return true;
    roll_back();
    return false;
}

// Removes the record's rows with one statement, because the condition does not name a tag. It
// starts no transaction of its own, which lets OnSave run it inside the one it has opened.
bool USplitPersistObject::OnDelete(UDBSession* p_session)
{
    if (p_session == nullptr || p_session->GetDBManage() == nullptr || GetTableName() == nullptr)
        return false;
    p_session->GetDBManage()->ErrorCode();
    std::string str_condition;
    // Without a condition nothing may be deleted, since no text would limit the statement to this
    // record.
    if (!GetConditionExp(str_condition))
        return false;
    // The table is named with the record's database, as the insert and the
    // update name it, so that the rows replaced are the ones written.
    std::string str_sql = "DELETE FROM ";
    str_sql += GetDBName();
    str_sql += GetTableName();
    str_sql += " WHERE ";
    str_sql += str_condition;
    return p_session->ExecDML(str_sql.c_str(), nullptr, nullptr);
}

// Rewrites the data of existing rows and adds none. An UPDATE that matches no row is not an error
// in SQL, so true does not prove that a row was there for each tag.
bool USplitPersistObject::OnUpdate(UDBSession* p_session)
{
    if (p_session == nullptr || GetTableName() == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr)
        return false;
    p_manage->ErrorCode();
    std::string str_condition;
    if (!GetConditionExp(str_condition))
        return false;
    const char* sz_tag = TagField();
    const char* sz_data = DataField();
    if (sz_tag == nullptr || sz_data == nullptr)
        return false;

    // The text is the same for all the split values: the plain values stand in the condition, and
    // data and tag are parameters. The result has the form UPDATE table SET data=?1 WHERE
    // condition AND tag=?2.
    std::string str_sql = "UPDATE ";
    str_sql += GetDBName();
    str_sql += GetTableName();
    str_sql += " SET ";
    str_sql += sz_data;
    str_sql += "=";
    str_sql += "?1";
    str_sql += " WHERE ";
    str_sql += str_condition;
    str_sql += " AND ";
    str_sql += sz_tag;
    str_sql += "=";
    str_sql += "?2";

    bool b_result = true;
    for (std::int32_t idx = 0; idx < m_nSplitNum; ++idx)
    {
        UDBStatement* p_stmt = p_manage->CompileStatement(str_sql.c_str(), -1, false);
        if (p_stmt == nullptr)
        {
            // The loop ends here, unlike after a failed execution, because the next round would
            // compile the very same text.
            b_result = false;
            break;
        }
        // Data is parameter 1 and the tag parameter 2, the reverse of the order in OnSave. No
        // transaction is opened here, so rows written before or after a failure stay changed
        // unless the caller rolls back.
        p_session->BindStatement(p_stmt, GetSplitType(idx), 1, GetSplitAddr(idx));
        BindSplitTag(p_stmt, 2, idx);
        p_stmt->Execute();
        // Once an execution fails the result stays false; the other values
        // are still written.
        if (p_manage->ErrorCode() != 0)
            b_result = false;
    }
    return b_result;
}

void USplitPersistObject::Load(UDBRecordSet* p_record, bool b_convert)
{
    if (p_record == nullptr)
        return;
    // Plain values must be read first: the split step moves the set to its end, and no current row
    // would be left for them.
    PickPlainData(p_record, b_convert);
    PickSplitData(p_record, b_convert);
}

void USplitPersistObject::PickPlainData(UDBRecordSet* p_record, bool b_convert)
{
    // A set without a current row has nothing to give: the members keep
    // their values.
    if (p_record == nullptr || p_record->AtEnd() || m_pPlainDef == nullptr)
        return;
    // The column number of the table is used on the record set as well, so the query has to return
    // its columns in table order. One row is enough, as the plain values are the same in all rows
    // of a record.
    for (std::int32_t i = 0; i < m_nPlainNum; ++i)
        PickData(p_record, m_pPlainDef[i].m_nDBFieldIndex, m_pPlainData, m_pPlainDef[i], b_convert);
}

void USplitPersistObject::PickSplitData(UDBRecordSet* p_record, bool b_convert)
{
    if (p_record == nullptr || m_pSplitDef == nullptr)
        return;
    // Uses up the whole set from the current row on. The query should select a single record,
    // because rows of another one with the same tags would overwrite the members already filled.
    while (!p_record->AtEnd())
    {
        const std::int32_t idx = DeduceSplitIndex(p_record);
        // The data is read from column 1 and the tag from column 0 of the set. Members whose tag
        // does not occur keep the values they had.
        if (idx >= 0)
            PickData(p_record, 1, m_pData, m_pSplitDef[idx], b_convert);
        // Steps on for unknown tags too, so such a row is skipped and cannot hold up the loop.
        p_record->StepRow();
    }
}
