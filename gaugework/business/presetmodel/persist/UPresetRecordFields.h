#pragma once

#include "UPersistFieldDef.h"
#include "UTableDef.h"

#include <cstdint>

// The records keep their columns in a plain data block; the offsets into it
// are what the field tables hold.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

// Building blocks of the preset records' static tables: a column of a table
// definition without default or key, and a column of a record that is
// written on insert and update, read on select and lives in "main".
inline constexpr UTableFieldDef PresetColumn(const char* sz_name, DB_DATA_TYPE t_type)
{
    return {sz_name, t_type, false, 0, nullptr, 0.0f, false, false};
}

inline UPersistFieldDef PresetField(const UTableDef* p_table, const char* sz_name, std::int64_t n_offset,
                                    DB_DATA_TYPE t_type)
{
    return UPersistFieldDef(p_table, sz_name, n_offset, t_type, true, true, -1, false, "main");
}

inline constexpr UTableDef PresetTable(const char* sz_name, const UTableFieldDef* p_cols, std::int32_t n_cols)
{
    return {sz_name, p_cols, n_cols, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
}
