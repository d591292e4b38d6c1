#include "UPlainFieldDef.h"

UPlainFieldDef::UPlainFieldDef() : UPersistFieldDef(), m_nDBFieldIndex(-1)
{
}

UPlainFieldDef::UPlainFieldDef(const char* sz_field_name, bool b_absolute_addr, std::int64_t n_address,
                               DB_DATA_TYPE t_type, std::int32_t n_db_field_index, std::int32_t n_char_capacity)
    : UPersistFieldDef(nullptr, sz_field_name, n_address, t_type, false, false, -1, b_absolute_addr, "main",
                       n_char_capacity),
      m_nDBFieldIndex(n_db_field_index)
{
}

void UPlainFieldDef::SetMember(const char* sz_field_name, bool b_absolute_addr, std::int64_t n_address,
                               DB_DATA_TYPE t_type, std::int32_t n_db_field_index, std::int32_t n_char_capacity)
{
    m_szFieldName = sz_field_name;
    m_bAbsoluteAddr = b_absolute_addr;
    m_nAddress = n_address;
    m_tFieldType = t_type;
    m_nCharCapacity = n_char_capacity;
    m_nDBFieldIndex = n_db_field_index;
}
