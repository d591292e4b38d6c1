#include "UObjectReader.h"

#include "PersistNameStore.h"
#include "UDBRecordSet.h"
#include "UDMLSQLMaker.h"
#include "UException.h"
#include "UMTableSelectSQLMaker.h"
#include "UString.h"
#include "UTableDef.h"

#include <algorithm>
#include <cstring>

UObjectReader::UObjectReader(const UPersistFieldDef* p_field_def, std::int32_t n_field_num)
    : UObjectReader(p_field_def, n_field_num, nullptr)
{
    m_pBufferData = reinterpret_cast<unsigned char*>(this);
}

UObjectReader::UObjectReader(std::int32_t n_capacity)
    : UPersistObjectInterface(), m_pBufferData(nullptr), m_pTempFieldDef(nullptr), m_pFieldDef(nullptr),
      m_nFieldNum(0), m_nFieldCapacity(std::max<std::int32_t>(n_capacity, 0)), m_tJoinType(DB_JOIN_NATURAL),
      m_bDistinct(false), m_bOwnTable(true), m_nRowData(0)
{
}

UObjectReader::UObjectReader(const UObjectReader& other)
    : UPersistObjectInterface(other), m_pBufferData(nullptr), m_pTempFieldDef(nullptr), m_pFieldDef(nullptr),
      m_nFieldNum(0), m_nFieldCapacity(0), m_tJoinType(DB_JOIN_NATURAL), m_bDistinct(false), m_bOwnTable(false),
      m_nRowData(0)
{
    Copy(other);
}

UObjectReader& UObjectReader::operator=(const UObjectReader& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void UObjectReader::Copy(const UObjectReader& other)
{
    if (this == &other)
        return;
    UPersistObjectInterface::operator=(other);
    m_tJoinType = other.m_tJoinType;
    m_bDistinct = other.m_bDistinct;

    // The own table is replaced by a copy of the other's, never shared with
    // it, so that each reader frees only what it allocated.
    delete[] m_pTempFieldDef;
    m_pTempFieldDef = nullptr;
    m_nFieldCapacity = other.m_bOwnTable ? other.m_nFieldCapacity : 0;
    m_bOwnTable = other.m_bOwnTable;
    if (other.m_pTempFieldDef != nullptr)
    {
        m_pTempFieldDef = new UPersistFieldDef[static_cast<std::size_t>(m_nFieldCapacity)];
        std::copy(other.m_pTempFieldDef, other.m_pTempFieldDef + m_nFieldCapacity, m_pTempFieldDef);
    }
    m_pFieldDef = (other.m_pFieldDef != nullptr && other.m_pFieldDef == other.m_pTempFieldDef) ? m_pTempFieldDef
                                                                                            : other.m_pFieldDef;
    m_nFieldNum = other.m_nFieldNum;
    m_pBufferData = other.m_pBufferData == reinterpret_cast<const unsigned char*>(&other)
                        ? reinterpret_cast<unsigned char*>(this)
                        : other.m_pBufferData;
}

void UObjectReader::AddFieldDef(const UTableDef* p_table_def, const char* sz_field_name, std::int64_t n_address,
                                DB_DATA_TYPE t_type, std::int64_t n_blob_len_address, bool b_absolute_addr,
                                const char* sz_db_name, std::int32_t n_char_capacity)
{
    if (m_pTempFieldDef == nullptr)
    {
        if (!m_bOwnTable)
        {
            ZUF_ASSERT(NULL != m_pTempFieldDef);
            return;
        }
        m_pTempFieldDef = new UPersistFieldDef[static_cast<std::size_t>(m_nFieldCapacity)];
        if (m_pFieldDef == nullptr)
            m_pFieldDef = m_pTempFieldDef;
    }
    // Grow while one free entry is left (or none at all, for a table made
    // with capacity 0), so that the table is never written past its end.
    if (m_nFieldNum + 1 >= m_nFieldCapacity)
    {
        const std::int32_t n_new_capacity = std::max<std::int32_t>(m_nFieldCapacity * 2, m_nFieldNum + 2);
        UPersistFieldDef* p_new = new UPersistFieldDef[static_cast<std::size_t>(n_new_capacity)];
        std::copy(m_pTempFieldDef, m_pTempFieldDef + m_nFieldNum, p_new);
        const bool b_using_own = m_pFieldDef == m_pTempFieldDef;
        delete[] m_pTempFieldDef;
        m_pTempFieldDef = p_new;
        m_nFieldCapacity = n_new_capacity;
        if (b_using_own)
            m_pFieldDef = m_pTempFieldDef;
    }
    // A name too long for the area is reported here and cut, so that the
    // stored name with its dot and terminator always fits.
    char sz_db[UPersistFieldDef::s_nDBNameLen] = {};
    if (sz_db_name != nullptr)
    {
        std::size_t n_len = std::strlen(sz_db_name);
        if (!(n_len < static_cast<std::size_t>(UPersistFieldDef::s_nDBNameLen - 2)))
        {
            ZUF_ASSERT(strlen(sz_db_name) < UPersistFieldDef::s_nDBNameLen-2);
            n_len = UPersistFieldDef::s_nDBNameLen - 3;
        }
        std::memcpy(sz_db, sz_db_name, n_len);
    }
    // The reader's own fields are inserted but not updated.
    m_szInsertSQL.Clear();
    m_pTempFieldDef[m_nFieldNum] = UPersistFieldDef(p_table_def, sz_field_name, n_address, t_type, true, false,
                                                    n_blob_len_address, b_absolute_addr, sz_db, n_char_capacity);
    ++m_nFieldNum;
}

void UObjectReader::AddFieldDef(const UTableDef* p_table_def, const UString& str_field_name, std::int64_t n_address,
                                DB_DATA_TYPE t_type, std::int64_t n_blob_len_address, bool b_absolute_addr,
                                const UString& str_db_name, std::int32_t n_char_capacity)
{
    // The definition keeps the name as a pointer: it must outlive the
    // caller's UString.
    AddFieldDef(p_table_def, zuf_persist::StableName(str_field_name.CStr()), n_address, t_type, n_blob_len_address,
                b_absolute_addr, str_db_name.CStr(), n_char_capacity);
}

void UObjectReader::SetPersistFieldDef(const UPersistFieldDef* p_field_def, std::int32_t n_field_num)
{
    m_pFieldDef = p_field_def;
    m_nFieldNum = n_field_num;
    m_szInsertSQL.Clear();
}

std::int32_t UObjectReader::GetFieldDefNum() const
{
    return m_nFieldNum;
}

const UPersistFieldDef* UObjectReader::GetFieldDef() const
{
    return m_pFieldDef;
}

const UTableDef* UObjectReader::GetTableDef() const
{
    if (m_pFieldDef == nullptr || m_nFieldNum <= 0)
        return nullptr;
    return m_pFieldDef[0].m_pTableDef;
}

const char* UObjectReader::GetTableName() const
{
    const UTableDef* p_table = GetTableDef();
    return p_table != nullptr ? p_table->szTableFullName : nullptr;
}

const char* UObjectReader::GetFieldName(std::int32_t n_index) const
{
    if (m_pFieldDef == nullptr || n_index < 0 || n_index >= m_nFieldNum)
        return nullptr;
    return m_pFieldDef[n_index].m_szFieldName;
}

void* UObjectReader::GetFieldValue(std::int32_t n_index) const
{
    if (m_pFieldDef == nullptr || n_index < 0 || n_index >= m_nFieldNum)
        return nullptr;
    return GetFieldValue(m_pFieldDef[n_index]);
}

void* UObjectReader::GetFieldValue(const UPersistFieldDef& def) const
{
    if (!def.m_bAbsoluteAddr && m_pBufferData == nullptr)
        return nullptr;
    return def.GetDataAddr(static_cast<void*>(m_pBufferData));
}

void UObjectReader::Load(UDBRecordSet* p_record, bool b_convert)
{
    if (p_record == nullptr)
    {
        ZUF_ASSERT(NULL != p_record);
        return;
    }
    if (p_record->AtEnd())
        return;
    const UDBRecordSet::ConnectionHold hold(*p_record);
    PickFields(p_record, m_pFieldDef, m_nFieldNum, m_pBufferData, b_convert);
    // The record select ends with the rowid column; a reader's own select
    // has none and reads 0.
    m_nRowData = p_record->ReadInt64(m_nFieldNum, 0);
}

const char* UObjectReader::CreateSelectSQL()
{
    UMTableSelectSQLMaker maker;
    CopySQLText(m_szSelectSQL, maker.MakeSelectFieldsSQL(*this, nullptr, nullptr));
    return m_szSelectSQL;
}

const char* UObjectReader::CreateInsertSQL()
{
    // The text depends only on the field table and the database name, so it
    // is built once and kept until either changes (every save asks for it).
    if (!m_szInsertSQL.Kept())
    {
        UDMLSQLMaker maker(GetTableName());
        CopySQLText(m_szInsertSQL, maker.MakeInsertSQL(*this));
    }
    return m_szInsertSQL;
}

bool UObjectReader::OnPreSave()
{
    return true;
}

bool UObjectReader::OnPreDelete()
{
    return true;
}

bool UObjectReader::OnPreUpdate()
{
    return true;
}

bool UObjectReader::OnSave(const UString& /*str_sql*/, UDBSession* /*p_session*/)
{
    return false;
}

bool UObjectReader::OnSave(const char* /*sz_sql*/, UDBSession* /*p_session*/)
{
    return false;
}

bool UObjectReader::OnDelete(UDBSession* /*p_session*/)
{
    return false;
}

bool UObjectReader::OnUpdate(UDBSession* /*p_session*/)
{
    return false;
}
