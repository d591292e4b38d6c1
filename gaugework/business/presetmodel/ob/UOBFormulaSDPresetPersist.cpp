/*
 * Binds the OB_FormulaSDPreset table to the record's Data struct: each field entry pairs a column
 * name and type with the byte offset of one Data member, and the constructor hands these entries
 * and the address of m_Data to UPersistObject.
 */
#include "UOBFormulaSDPresetPersist.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("ItemId", DB_INT),
    PresetColumn("AuthorId", DB_STRING),
    PresetColumn("TableType", DB_INT),
    PresetColumn("SDType", DB_INT),
};
const UTableDef kTable = PresetTable("OB_FormulaSDPreset", kCols, 4);
using D = UOBFormulaSDPresetPersist::Data;
} // namespace

const UPersistFieldDef UOBFormulaSDPresetPersist::s_OB_FormulaSDPresetTableFieldDef[4] = {
    PresetField(&kTable, "ItemId", offsetof(D, nItemId), DB_INT),
    PresetField(&kTable, "AuthorId", offsetof(D, strAuthorId), DB_STRING),
    PresetField(&kTable, "TableType", offsetof(D, nTableType), DB_INT),
    PresetField(&kTable, "SDType", offsetof(D, nSDType), DB_INT),
};

const UTableDef* UOBFormulaSDPresetPersist::TableDef() { return &kTable; }

UOBFormulaSDPresetPersist::UOBFormulaSDPresetPersist() : UPersistObject(s_OB_FormulaSDPresetTableFieldDef, 4, &m_Data) {}

// Delegates to the default constructor first, so the base points at this object's own m_Data; the
// assignment then brings over only values and row data.
UOBFormulaSDPresetPersist::UOBFormulaSDPresetPersist(const UOBFormulaSDPresetPersist& other) : UOBFormulaSDPresetPersist() { *this = other; }

UOBFormulaSDPresetPersist& UOBFormulaSDPresetPersist::operator=(const UOBFormulaSDPresetPersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBFormulaSDPresetPersist::~UOBFormulaSDPresetPersist() = default;
