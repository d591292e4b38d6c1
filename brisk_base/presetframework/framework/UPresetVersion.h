#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <map>
#include <string>

// The versions one preset service must have: the database's and each listed
// table's, under the service's title.
class BRISK_BASE_EXPORT UPresetVersion
{
public:
    static constexpr std::int32_t s_nDefaultVersion = 10000;

    UPresetVersion() = default;
    explicit UPresetVersion(const std::string& str_name);
    UPresetVersion(const std::string& str_name, std::int32_t n_version,
                   const std::map<std::string, std::int32_t>& map_tables);

    // Name, version and every table with its version equal.
    bool operator==(const UPresetVersion& other) const;
    bool operator==(const std::string& str_name) const { return m_strName == str_name; }

    void Get(std::string& str_name, std::int32_t& n_version, std::map<std::string, std::int32_t>& map_tables) const;
    // The table's version; the default for a table that is not listed.
    void Get(const std::string& str_table, std::int32_t& n_version) const;
    // Changes a listed table only; nothing is added.
    void Set(const std::string& str_table, std::int32_t n_version);
    void Set(std::int32_t n_version) { m_nVersion = n_version; }

private:
    std::string m_strName;
    std::int32_t m_nVersion = s_nDefaultVersion;
    std::map<std::string, std::int32_t> m_mapTables;
};
