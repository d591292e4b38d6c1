#pragma once

#include "UPersistFieldDef.h"

#include <cstdint>

// A field of a record whose data buffer is one member struct: the offset of
// the field within a sample of that struct. Every field carries both flags,
// so that none is taken for the record's own key.
template <typename Data, typename Member>
UPersistFieldDef ExamModeField(const UTableDef* p_table, const char* sz_name, const Data& sample,
                               const Member& member, DB_DATA_TYPE t_type)
{
    const auto n_offset = static_cast<std::int64_t>(reinterpret_cast<const char*>(&member) -
                                                    reinterpret_cast<const char*>(&sample));
    return UPersistFieldDef(p_table, sz_name, n_offset, t_type, true, true, -1, false, "main");
}
