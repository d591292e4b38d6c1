#include "UPersistObjectInterface.h"

#include "DBCharArray.h"
#include "DBUtf8Convert.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UException.h"
#include "UGUID.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USTableSelectSQLMaker.h"
#include "USysLog.h"

#include <cstring>
#include <string>

namespace
{
// PickData's work, here so that the row loop below inlines it.
inline void PickColumn(UDBRecordSet* p_record, std::int32_t n_column, void* p_buffer, const UPersistFieldDef& def,
                       bool b_convert)
{
    if (p_record == nullptr)
        return;
    if (!def.m_bAbsoluteAddr && p_buffer == nullptr)
        return;
    void* p_member = def.GetDataAddr(p_buffer);
    if (p_member == nullptr)
        return;

    switch (def.m_tFieldType)
    {
    case DB_BOOL:
        *static_cast<bool*>(p_member) = p_record->ReadInt(n_column, 0) != 0;
        break;
    case DB_SHORT:
        *static_cast<std::int16_t*>(p_member) = static_cast<std::int16_t>(p_record->ReadInt(n_column, 0));
        break;
    case DB_INT:
        *static_cast<std::int32_t*>(p_member) = p_record->ReadInt(n_column, 0);
        break;
    case DB_INT64:
        *static_cast<std::int64_t*>(p_member) = p_record->ReadInt64(n_column, 0);
        break;
    case DB_FLOAT:
        *static_cast<float*>(p_member) = static_cast<float>(p_record->ReadFloat(n_column, 0.0));
        break;
    case DB_DOUBLE:
        *static_cast<double*>(p_member) = p_record->ReadFloat(n_column, 0.0);
        break;
    case DB_STRING:
    case DB_FILE_PATH:
    {
        const char* sz_text = p_record->ReadString(n_column, "");
        if (sz_text == nullptr)
            break;
        if (b_convert)
            *static_cast<std::string*>(p_member) = ConvertFromUTF8(sz_text);
        else
            *static_cast<std::string*>(p_member) = sz_text;
        break;
    }
    case DB_CHAR_ARRAY:
    {
        const char* sz_text = p_record->ReadString(n_column, "");
        if (sz_text == nullptr)
            break;
        StoreCharArray(p_member, def.m_nCharCapacity, sz_text, b_convert);
        break;
    }
    case DB_BLOB:
    {
        std::int32_t n_len = 0;
        const unsigned char* p_bytes = p_record->ReadBlob(n_column, &n_len, nullptr);
        if (n_len < 0)
            n_len = 0;
        // The previous array stays with its owner: releasing blob arrays is
        // the business of the code that owns the record.
        unsigned char* p_copy = new unsigned char[static_cast<std::size_t>(n_len)];
        if (n_len > 0 && p_bytes != nullptr)
            std::memcpy(p_copy, p_bytes, static_cast<std::size_t>(n_len));
        *static_cast<unsigned char**>(p_member) = p_copy;
        if (void* p_len = def.GetBlobLenAddr(p_buffer))
            *static_cast<std::int32_t*>(p_len) = n_len;
        break;
    }
    case DB_GUID:
        *static_cast<UGUID*>(p_member) = UGUID(p_record->ReadString(n_column, ""));
        break;
    default:
        break;
    }
}
} // namespace

UPersistObjectInterface::UPersistObjectInterface(const UPersistObjectInterface& other)
    : m_bNeedSaveSet(other.m_bNeedSaveSet), m_szDBName{}, m_pSQLContext(other.m_pSQLContext), m_szSelectSQL{},
      m_szInsertSQL{}
{
    std::memcpy(m_szDBName, other.m_szDBName, sizeof(m_szDBName));
    m_szDBName[sizeof(m_szDBName) - 1] = '\0';
    CopySQLText(m_szSelectSQL, other.m_szSelectSQL);
    CopySQLText(m_szInsertSQL, other.m_szInsertSQL);
}

UPersistObjectInterface& UPersistObjectInterface::operator=(const UPersistObjectInterface& other)
{
    if (this == &other)
        return *this;
    m_bNeedSaveSet = other.m_bNeedSaveSet;
    std::memcpy(m_szDBName, other.m_szDBName, sizeof(m_szDBName));
    m_szDBName[sizeof(m_szDBName) - 1] = '\0';
    m_pSQLContext = other.m_pSQLContext;
    CopySQLText(m_szSelectSQL, other.m_szSelectSQL);
    CopySQLText(m_szInsertSQL, other.m_szInsertSQL);
    return *this;
}

void UPersistObjectInterface::CopySQLText(char* sz_dst, const char* sz_src)
{
    if (sz_src == nullptr)
    {
        sz_dst[0] = '\0';
        return;
    }
    // memmove: an object may hand its own area back to itself.
    const std::size_t n = strnlen(sz_src, s_nMaxSQLLen);
    std::memmove(sz_dst, sz_src, n);
    sz_dst[n] = '\0';
}

void UPersistObjectInterface::CopySQLText(SQLArea& dst, const char* sz_src)
{
    if (sz_src == nullptr || sz_src[0] == '\0')
    {
        dst.Clear();
        return;
    }
    CopySQLText(static_cast<char*>(dst), sz_src);
    dst.SetKept(true);
}

bool UPersistObjectInterface::Save(UDBSession* p_session)
{
    if (p_session == nullptr || p_session->GetDBManage() == nullptr || GetTableName() == nullptr)
        return false;
    OnPreSave();
    bool b_result = false;
    const char* sz_insert = nullptr;
    if (!SaveByKeptInsert(p_session, b_result))
    {
        sz_insert = CreateInsertSQL();
        b_result = OnSave(sz_insert, p_session);
    }
    if (!b_result)
    {
        // The text depends only on the fields and the database name: made
        // now, it reads as the one the insert was compiled from.
        if (sz_insert == nullptr)
            sz_insert = CreateInsertSQL();
        USysLog::Instance()->Error("zuvavir.database",
                                   UStrLogItem("UPersistObjectInterface::Save, failed(%s)",
                                               sz_insert != nullptr ? sz_insert : ""));
    }
    return b_result;
}

bool UPersistObjectInterface::Delete(UDBSession* p_session)
{
    if (p_session == nullptr || p_session->GetDBManage() == nullptr || GetTableName() == nullptr)
        return false;
    if (!OnPreDelete())
        return false;
    p_session->GetDBManage()->ErrorCode();
    return OnDelete(p_session);
}

bool UPersistObjectInterface::Update(UDBSession* p_session)
{
    if (p_session == nullptr || p_session->GetDBManage() == nullptr || GetTableName() == nullptr)
        return false;
    OnPreUpdate();
    return OnUpdate(p_session);
}

const char* UPersistObjectInterface::GetDBName() const
{
    return m_szDBName;
}

void UPersistObjectInterface::SetDBName(const char* sz_db_name)
{
    // The kept insert text names the database: it is built again.
    m_szInsertSQL.Clear();
    m_szDBName[0] = '\0';
    if (sz_db_name == nullptr || sz_db_name[0] == '\0')
        return;
    std::size_t n_len = std::strlen(sz_db_name);
    if (!(n_len < static_cast<std::size_t>(UPersistFieldDef::s_nDBNameLen - 2)))
    {
        ZUF_ASSERT(strlen(sz_db_name) < UPersistFieldDef::s_nDBNameLen-2);
        // Cut so that the dot and the terminator still fit.
        n_len = UPersistFieldDef::s_nDBNameLen - 3;
    }
    std::memcpy(m_szDBName, sz_db_name, n_len);
    m_szDBName[n_len] = '.';
    m_szDBName[n_len + 1] = '\0';
}

void UPersistObjectInterface::SetDBName(const UString& str_db_name)
{
    SetDBName(str_db_name.CStr());
}

const char* UPersistObjectInterface::CreateSelectSQL()
{
    USTableSelectSQLMaker maker(GetTableName());
    CopySQLText(m_szSelectSQL, maker.MakePersistObjSelectSQL(*this, nullptr, nullptr));
    return m_szSelectSQL;
}

const char* UPersistObjectInterface::GetSelectSQL()
{
    if (m_pSQLContext == nullptr || m_pSQLContext->empty())
    {
        CreateSelectSQL();
        if (m_pSQLContext != nullptr)
            *m_pSQLContext = m_szSelectSQL;
    }
    if (static_cast<const char*>(m_szSelectSQL)[0] != '\0')
        return m_szSelectSQL;
    CopySQLText(m_szSelectSQL, m_pSQLContext != nullptr ? m_pSQLContext->c_str() : "");
    return m_szSelectSQL;
}

bool UPersistObjectInterface::SaveByKeptInsert(UDBSession*, bool&)
{
    return false;
}

bool UPersistObjectInterface::OnPreSave()
{
    return true;
}

bool UPersistObjectInterface::OnPreDelete()
{
    return true;
}

bool UPersistObjectInterface::OnPreUpdate()
{
    return true;
}

void UPersistObjectInterface::PickData(UDBRecordSet* p_record, std::int32_t n_column, void* p_buffer,
                                       const UPersistFieldDef& def, bool b_convert)
{
    PickColumn(p_record, n_column, p_buffer, def, b_convert);
}

void UPersistObjectInterface::PickFields(UDBRecordSet* p_record, const UPersistFieldDef* p_defs, std::int32_t n_num,
                                         void* p_buffer, bool b_convert)
{
    if (p_record == nullptr || p_defs == nullptr)
        return;
    for (std::int32_t i = 0; i < n_num; ++i)
        PickColumn(p_record, i, p_buffer, p_defs[i], b_convert);
}
