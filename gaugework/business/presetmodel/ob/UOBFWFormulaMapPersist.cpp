/*
 * Ties the shared formula-map record to the OB_FWMap table; its own field definitions are needed
 * because each one holds a pointer to the table it belongs to, while the column layout stays that
 * of the base.
 */
#include "UOBFWFormulaMapPersist.h"

#include "UPresetRecordFields.h"

namespace
{
const UTableDef kTable = PresetTable("OB_FWMap", UOBFormulaMapPersist::Columns(), UOBFormulaMapPersist::s_nFieldCount);
} // namespace

const UPersistFieldDef UOBFWFormulaMapPersist::s_OB_FWMapTableFieldDef[s_nFieldCount] = {
    Field(&kTable, 0), Field(&kTable, 1), Field(&kTable, 2), Field(&kTable, 3), Field(&kTable, 4),
};

const UTableDef* UOBFWFormulaMapPersist::TableDef() { return &kTable; }

UOBFWFormulaMapPersist::UOBFWFormulaMapPersist() : UOBFormulaMapPersist(s_OB_FWMapTableFieldDef) {}

UOBFWFormulaMapPersist::UOBFWFormulaMapPersist(const UOBFWFormulaMapPersist& other) : UOBFWFormulaMapPersist() { *this = other; }

UOBFWFormulaMapPersist::~UOBFWFormulaMapPersist() = default;
