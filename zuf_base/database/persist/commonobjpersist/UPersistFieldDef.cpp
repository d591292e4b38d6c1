#include "UPersistFieldDef.h"

#include "UException.h"

#include <cstring>

UPersistFieldDef::UPersistFieldDef()
    : m_pTableDef(nullptr), m_szFieldName(nullptr), m_szDBName{}, m_bInsert(false), m_bUpdate(false),
      m_bAbsoluteAddr(false), m_nAddress(-1), m_tFieldType(DB_NO_VALUE), m_nCharCapacity(0), m_nBlobLenAddress(-1)
{
}

UPersistFieldDef::UPersistFieldDef(const UTableDef* p_table_def, const char* sz_field_name, std::int64_t n_address,
                                   DB_DATA_TYPE t_type, std::int64_t n_blob_len_address, bool b_absolute_addr,
                                   const char* sz_db_name, std::int32_t n_char_capacity)
    : UPersistFieldDef(p_table_def, sz_field_name, n_address, t_type, false, false, n_blob_len_address,
                       b_absolute_addr, sz_db_name, n_char_capacity)
{
}

UPersistFieldDef::UPersistFieldDef(const UTableDef* p_table_def, const char* sz_field_name, std::int64_t n_address,
                                   DB_DATA_TYPE t_type, bool b_insert, bool b_update,
                                   std::int64_t n_blob_len_address, bool b_absolute_addr, const char* sz_db_name,
                                   std::int32_t n_char_capacity)
    : m_pTableDef(p_table_def), m_szFieldName(sz_field_name), m_szDBName{}, m_bInsert(b_insert),
      m_bUpdate(b_update), m_bAbsoluteAddr(b_absolute_addr), m_nAddress(n_address), m_tFieldType(t_type),
      m_nCharCapacity(n_char_capacity), m_nBlobLenAddress(n_blob_len_address)
{
    SetDBName(sz_db_name);
}

void UPersistFieldDef::SetDBName(const char* sz_db_name)
{
    m_szDBName[0] = '\0';
    if (sz_db_name == nullptr || sz_db_name[0] == '\0')
        return;
    std::size_t n_len = std::strlen(sz_db_name);
    if (!(n_len < static_cast<std::size_t>(s_nDBNameLen - 2)))
    {
        ZUF_ASSERT(strlen(sz_db_name) < s_nDBNameLen-2);
        // Cut so that the dot and the terminator still fit.
        n_len = s_nDBNameLen - 3;
    }
    std::memcpy(m_szDBName, sz_db_name, n_len);
    m_szDBName[n_len] = '.';
    m_szDBName[n_len + 1] = '\0';
}
