/*
 * Fills the two forms of a field definition, which m_tType tells apart: it is DB_ARRAY only for an
 * array member.
 */
#include "UMultiFieldDef.h"

#include "UException.h"

// The node type repeats the type and the array length stays 0.
UMultiFieldDef::UMultiFieldDef(std::int64_t n_address, DB_DATA_TYPE t_type, std::int64_t n_blob_len_address,
                               bool b_absolute_addr, std::int32_t n_tag, std::int32_t n_char_capacity)
    : m_tType(t_type), m_tNodeType(t_type), m_nTag(n_tag), m_bAbsoluteAddr(b_absolute_addr),
      m_nAddress(n_address), m_nBlobLenAddress(n_blob_len_address), m_nNodeSize(n_char_capacity),
      m_nNodeArrayLen(0)
{
    ZUF_ASSERT(DB_ARRAY != m_tType);
}

// Ten elements of 4-byte DB_INT give m_tType DB_ARRAY, m_tNodeType DB_INT, m_nNodeSize 4 and
// m_nNodeArrayLen 10.
UMultiFieldDef::UMultiFieldDef(std::int64_t n_address, DB_DATA_TYPE t_node_type, std::int32_t n_node_size,
                               std::int32_t n_node_array_len, std::int64_t n_blob_len_address, bool b_absolute_addr,
                               std::int32_t n_tag)
    : m_tType(DB_ARRAY), m_tNodeType(t_node_type), m_nTag(n_tag), m_bAbsoluteAddr(b_absolute_addr),
      m_nAddress(n_address), m_nBlobLenAddress(n_blob_len_address), m_nNodeSize(n_node_size),
      m_nNodeArrayLen(n_node_array_len)
{
    ZUF_ASSERT(DB_ARRAY != m_tNodeType);
}
