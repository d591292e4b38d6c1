#pragma once

#include "DBDataType.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// A member of a multi-row persist object: a single value, or an array whose
// elements are stored one row each. Static data of callers: the member order
// and widths never change. Copies copy every member.
class ZUF_BASE_EXPORT UMultiFieldDef
{
public:
    // A single member; DB_ARRAY is refused as its type (reported). A
    // DB_CHAR_ARRAY member also needs `n_char_capacity`, its size in bytes
    // (sizeof the array), kept as its element size.
    UMultiFieldDef(std::int64_t n_address, DB_DATA_TYPE t_type, std::int64_t n_blob_len_address,
                   bool b_absolute_addr, std::int32_t n_tag, std::int32_t n_char_capacity = 0);
    // An array member of n_node_array_len elements of n_node_size bytes each;
    // DB_ARRAY is refused as the element type (reported).
    UMultiFieldDef(std::int64_t n_address, DB_DATA_TYPE t_node_type, std::int32_t n_node_size,
                   std::int32_t n_node_array_len, std::int64_t n_blob_len_address, bool b_absolute_addr,
                   std::int32_t n_tag);

    UMultiFieldDef(const UMultiFieldDef&) = default;
    UMultiFieldDef(UMultiFieldDef&&) = default;
    UMultiFieldDef& operator=(const UMultiFieldDef&) = default;
    UMultiFieldDef& operator=(UMultiFieldDef&&) = default;

    DB_DATA_TYPE m_tType;
    DB_DATA_TYPE m_tNodeType;
    std::int32_t m_nTag;
    bool m_bAbsoluteAddr;
    std::int64_t m_nAddress;
    std::int64_t m_nBlobLenAddress;
    // Size in bytes of one array element; for a single DB_CHAR_ARRAY member
    // the size of the member, so that a stored text is cut to it; 0
    // otherwise.
    std::int32_t m_nNodeSize;
    std::int32_t m_nNodeArrayLen;
};

static_assert(offsetof(UMultiFieldDef, m_tType) == 0);
static_assert(offsetof(UMultiFieldDef, m_tNodeType) == 4);
static_assert(offsetof(UMultiFieldDef, m_nTag) == 8);
static_assert(offsetof(UMultiFieldDef, m_bAbsoluteAddr) == 12);
static_assert(offsetof(UMultiFieldDef, m_nAddress) == 16);
static_assert(offsetof(UMultiFieldDef, m_nBlobLenAddress) == 24);
static_assert(offsetof(UMultiFieldDef, m_nNodeSize) == 32);
static_assert(offsetof(UMultiFieldDef, m_nNodeArrayLen) == 36);
static_assert(sizeof(UMultiFieldDef) == 40);
