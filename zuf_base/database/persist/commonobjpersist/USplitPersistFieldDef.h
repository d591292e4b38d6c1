#pragma once

#include "UPersistFieldDef.h"

// A split member of a split persist object: one row of its own whose tag
// column holds m_nSplitTag and whose data column holds the member. No table,
// name or database name; both the insert and the update flag are set.
class ZUF_BASE_EXPORT USplitPersistFieldDef : public UPersistFieldDef
{
public:
    // The empty definition, tag 0.
    USplitPersistFieldDef();
    // `n_char_capacity`: the size of a DB_CHAR_ARRAY member (UPersistFieldDef).
    USplitPersistFieldDef(std::int64_t n_address, DB_DATA_TYPE t_type, std::int32_t n_split_tag,
                          std::int32_t n_char_capacity = 0);

    USplitPersistFieldDef(const USplitPersistFieldDef&) = default;
    USplitPersistFieldDef(USplitPersistFieldDef&&) = default;
    USplitPersistFieldDef& operator=(const USplitPersistFieldDef&) = default;
    USplitPersistFieldDef& operator=(USplitPersistFieldDef&&) = default;

    std::int32_t m_nSplitTag;
};

static_assert(sizeof(USplitPersistFieldDef) == 72, "a UPersistFieldDef followed by one 32-bit tag");
