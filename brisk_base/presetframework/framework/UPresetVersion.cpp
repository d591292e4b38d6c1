/*
 * Holds a service's name, its database version and a map of table versions, and compares or hands
 * out copies of them. Lookups never add a table, so the map's contents are fixed at construction.
 */
#include "UPresetVersion.h"

UPresetVersion::UPresetVersion(const std::string& str_name) : m_strName(str_name) {}

UPresetVersion::UPresetVersion(const std::string& str_name, std::int32_t n_version,
                               const std::map<std::string, std::int32_t>& map_tables)
    : m_strName(str_name), m_nVersion(n_version), m_mapTables(map_tables)
{
}

bool UPresetVersion::operator==(const UPresetVersion& other) const
{
    return m_strName == other.m_strName && m_nVersion == other.m_nVersion && m_mapTables == other.m_mapTables;
}

void UPresetVersion::Get(std::string& str_name, std::int32_t& n_version,
                         std::map<std::string, std::int32_t>& map_tables) const
{
    str_name = m_strName;
    n_version = m_nVersion;
    map_tables = m_mapTables;
}

void UPresetVersion::Get(const std::string& str_table, std::int32_t& n_version) const
{
    const auto it = m_mapTables.find(str_table);
    // find is used because operator[] would insert the missing table, and is not available in a
    // const method.
    n_version = it != m_mapTables.end() ? it->second : s_nDefaultVersion;
}

void UPresetVersion::Set(const std::string& str_table, std::int32_t n_version)
{
    const auto it = m_mapTables.find(str_table);
    // An unknown table is ignored without notice; a caller that must know has to check beforehand.
    if (it != m_mapTables.end())
        it->second = n_version;
}
