/*
 * Ties the five integers of the settings row to their database columns. One array describes the
 * columns, the other says where each value lies in Data, and the constructor hands both the field
 * array and the address of m_Data to the base. A new setting needs an entry in both arrays and in
 * Data, and the written-out count of 5 raised everywhere.
 */
#include "UOBSingleValuePersist.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("GAUnit", DB_INT),
    PresetColumn("GACycle", DB_INT),
    PresetColumn("FWUnit", DB_INT),
    PresetColumn("FWGPFormula", DB_INT),
    // The only column with a default.
    {"FWGADisplay", DB_INT, true, 1, nullptr, 0.0f, false, false},
};
const UTableDef kTable = PresetTable("OB_SingleValue", kCols, 5);
using D = UOBSingleValuePersist::Data;
} // namespace

// The offsets count from the start of Data, not of the whole object, which is why the constructor
// passes &m_Data as the base address.
const UPersistFieldDef UOBSingleValuePersist::s_OB_SingleValueTableFieldDef[5] = {
    PresetField(&kTable, "GAUnit", offsetof(D, nGAUnit), DB_INT),
    PresetField(&kTable, "GACycle", offsetof(D, nGACycle), DB_INT),
    PresetField(&kTable, "FWUnit", offsetof(D, nFWUnit), DB_INT),
    PresetField(&kTable, "FWGPFormula", offsetof(D, nFWGPFormula), DB_INT),
    PresetField(&kTable, "FWGADisplay", offsetof(D, nFWGADisplay), DB_INT),
};

const UTableDef* UOBSingleValuePersist::TableDef() { return &kTable; }

UOBSingleValuePersist::UOBSingleValuePersist() : UPersistObject(s_OB_SingleValueTableFieldDef, 5, &m_Data) {}

UOBSingleValuePersist::UOBSingleValuePersist(int32_t n_ga_unit, int32_t n_ga_cycle, int32_t n_fw_unit, int32_t n_fw_gp_formula, int32_t n_fw_ga_display) : UOBSingleValuePersist()
{
    m_Data.nGAUnit = n_ga_unit;
    m_Data.nGACycle = n_ga_cycle;
    m_Data.nFWUnit = n_fw_unit;
    m_Data.nFWGPFormula = n_fw_gp_formula;
    m_Data.nFWGADisplay = n_fw_ga_display;
}

// Delegating first binds the base to this object's own m_Data; the assignment then copies only
// values and row data, never the other object's binding.
UOBSingleValuePersist::UOBSingleValuePersist(const UOBSingleValuePersist& other) : UOBSingleValuePersist() { *this = other; }

UOBSingleValuePersist& UOBSingleValuePersist::operator=(const UOBSingleValuePersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBSingleValuePersist::~UOBSingleValuePersist() = default;
