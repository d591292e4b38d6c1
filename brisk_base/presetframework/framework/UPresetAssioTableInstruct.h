#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <string>

class UDBSession;
struct UTableDef;

// Gives the id under which associated rows are stored in the destination
// database; the old id when they keep it.
using UPresetNewIdCallback = std::int32_t (*)(std::int32_t n_old_id, const UTableDef* p_assio_table,
                                              UDBSession* p_dest_session);

// An associated table reached from a preset table through an id column: the
// rows of the associated table whose id column holds the value of the owning
// row's id column travel with the owning row.
class BRISK_BASE_EXPORT UPresetAssioTableInstruct
{
public:
    UPresetAssioTableInstruct() = default;
    UPresetAssioTableInstruct(std::string str_id_field, const UTableDef* p_assio_table,
                              std::string str_assio_id_field, UPresetNewIdCallback p_new_id = nullptr);

    std::string GetIdField() const { return m_strIdField; }
    std::string GetAssioIdField() const { return m_strAssioIdField; }
    const UTableDef* GetAssioTable() const { return m_pAssioTable; }
    UPresetNewIdCallback GetNewIdCallback() const { return m_pNewIdCallback; }

private:
    std::string m_strIdField;
    std::string m_strAssioIdField;
    const UTableDef* m_pAssioTable = nullptr; // static schema, not owned
    UPresetNewIdCallback m_pNewIdCallback = nullptr;
};
