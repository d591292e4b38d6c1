#pragma once

#include "UPersistFieldDef.h"

// A plain member of a split persist object: stored in a column of every row
// of the object, at the table column m_nDBFieldIndex. No table; the database
// is "main".
class ZUF_BASE_EXPORT UPlainFieldDef : public UPersistFieldDef
{
public:
    // The empty definition, column index -1.
    UPlainFieldDef();
    // `n_char_capacity`: the size of a DB_CHAR_ARRAY member (UPersistFieldDef).
    UPlainFieldDef(const char* sz_field_name, bool b_absolute_addr, std::int64_t n_address, DB_DATA_TYPE t_type,
                   std::int32_t n_db_field_index, std::int32_t n_char_capacity = 0);

    UPlainFieldDef(const UPlainFieldDef&) = default;
    UPlainFieldDef(UPlainFieldDef&&) = default;
    UPlainFieldDef& operator=(const UPlainFieldDef&) = default;
    UPlainFieldDef& operator=(UPlainFieldDef&&) = default;

    // Overwrites the column name, the absolute flag, the address, the type,
    // the column index and the member's character capacity (it belongs to
    // the member); everything else stays.
    void SetMember(const char* sz_field_name, bool b_absolute_addr, std::int64_t n_address, DB_DATA_TYPE t_type,
                   std::int32_t n_db_field_index, std::int32_t n_char_capacity = 0);

    std::int32_t m_nDBFieldIndex;
};

static_assert(sizeof(UPlainFieldDef) == 72, "a UPersistFieldDef followed by one 32-bit index");
