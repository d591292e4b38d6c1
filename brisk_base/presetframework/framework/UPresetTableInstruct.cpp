/*
 * Each constructor takes its arguments by value and moves them into the members. A member no
 * constructor argument reaches keeps its in-class default, so a single-field instruction has an
 * empty key list and no associated tables.
 */
#include "UPresetTableInstruct.h"

#include <utility>

UPresetTableInstruct::UPresetTableInstruct(std::int32_t n_type, std::string str_key_field)
    : m_nType(n_type), m_strKeyField(std::move(str_key_field))
{
}

UPresetTableInstruct::UPresetTableInstruct(std::int32_t n_type, std::string str_key_field,
                                           std::vector<UPresetAssioTableInstruct> vec_assio)
    : m_nType(n_type), m_strKeyField(std::move(str_key_field)), m_vecAssio(std::move(vec_assio))
{
}

UPresetTableInstruct::UPresetTableInstruct(std::int32_t n_type, std::vector<std::string> vec_key_fields)
    : m_nType(n_type), m_vecKeyFields(std::move(vec_key_fields))
{
}
