#pragma once

#include "BriskBaseExport.h"
#include "UPresetTableInstruct.h"

#include <cstdint>
#include <string>
#include <vector>

struct UTableDef;

// A preset service's description of one of its tables: the static schema,
// the table's version and at most one instruction of each kind, in the order
// they were added. A plain value: no database handle, no input or output.
class BRISK_BASE_EXPORT UPresetTableDef
{
public:
    static constexpr std::int32_t s_nDefaultVersion = 10000;

    explicit UPresetTableDef(const UTableDef* p_table, std::int32_t n_version = s_nDefaultVersion);

    const UTableDef* GetTable() const { return m_pTable; }
    std::int32_t GetVersion() const { return m_nVersion; }
    void SetVersion(std::int32_t n_version) { m_nVersion = n_version; }

    // Keeps the first instruction of a kind: a later one of the same kind is
    // ignored, whatever its key field.
    void AddInstruct(const UPresetTableInstruct& instruct);
    // The instruction of that kind, or null. Valid until the next AddInstruct.
    const UPresetTableInstruct* GetInstruct(std::int32_t n_type) const;
    const std::vector<UPresetTableInstruct>& GetInstructs() const { return m_vecInstructs; }

    // Same schema object, same version and the same kinds in the same order
    // (key fields and associated tables are not compared).
    bool operator==(const UPresetTableDef& other) const;
    bool operator==(const UTableDef* p_table) const { return m_pTable == p_table; }
    // The table's name, byte for byte; never equal without a table.
    bool operator==(const std::string& str_name) const;

private:
    const UTableDef* m_pTable; // static schema, not owned
    std::int32_t m_nVersion;
    std::vector<UPresetTableInstruct> m_vecInstructs;
};
