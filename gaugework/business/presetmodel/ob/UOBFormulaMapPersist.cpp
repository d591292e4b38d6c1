/*
 * Holds the column layout, data binding and assignment shared by the formula-map tables; a derived
 * class supplies its table and builds its field definitions through Field.
 */
#include "UOBFormulaMapPersist.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[UOBFormulaMapPersist::s_nFieldCount] = {
    PresetColumn("IndexN", DB_INT),       PresetColumn("ItemId", DB_INT),         PresetColumn("DefaultFormaulId", DB_STRING),
    PresetColumn("IsDisplay", DB_BOOL), PresetColumn("IsItemIntrinsic", DB_BOOL),
};
using D = UOBFormulaMapPersist::Data;
} // namespace

UOBFormulaMapPersist::UOBFormulaMapPersist(const UPersistFieldDef* p_fields)
    : UPersistObject(p_fields, s_nFieldCount, &m_Data)
{
}

UOBFormulaMapPersist& UOBFormulaMapPersist::operator=(const UOBFormulaMapPersist& other)
{
    // The base assignment is not called, so the field definitions and data pointer given at
    // construction stay in place.
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBFormulaMapPersist::~UOBFormulaMapPersist() = default;

const UTableFieldDef* UOBFormulaMapPersist::Columns() { return kCols; }

UPersistFieldDef UOBFormulaMapPersist::Field(const UTableDef* p_table, int n_column)
{
    // Entries stand in the same order as kCols, as one index serves both: column 2 pairs
    // DefaultFormaulId with the offset of strDefaultFormaulId. n_column must be 0 to 4.
    static constexpr std::int64_t kOffsets[s_nFieldCount] = {
        offsetof(D, nIndexN), offsetof(D, nItemId), offsetof(D, strDefaultFormaulId), offsetof(D, bIsDisplay),
        offsetof(D, bIsItemIntrinsic)};
    return PresetField(p_table, kCols[n_column].m_FieldName, kOffsets[n_column], kCols[n_column].m_tFieldType);
}
