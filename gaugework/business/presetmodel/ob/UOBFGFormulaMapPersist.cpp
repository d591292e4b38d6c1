/*
 * Ties the shared formula-map record to the OB_FGMap table: columns, data and assignment come from
 * UOBFormulaMapPersist, and only the table name and the field definitions pointing to it are set
 * here.
 */
#include "UOBFGFormulaMapPersist.h"

#include "UPresetRecordFields.h"

namespace
{
const UTableDef kTable = PresetTable("OB_FGMap", UOBFormulaMapPersist::Columns(), UOBFormulaMapPersist::s_nFieldCount);
} // namespace

const UPersistFieldDef UOBFGFormulaMapPersist::s_OB_FGMapTableFieldDef[s_nFieldCount] = {
    Field(&kTable, 0), Field(&kTable, 1), Field(&kTable, 2), Field(&kTable, 3), Field(&kTable, 4),
};

const UTableDef* UOBFGFormulaMapPersist::TableDef() { return &kTable; }

UOBFGFormulaMapPersist::UOBFGFormulaMapPersist() : UOBFormulaMapPersist(s_OB_FGMapTableFieldDef) {}

UOBFGFormulaMapPersist::UOBFGFormulaMapPersist(const UOBFGFormulaMapPersist& other) : UOBFGFormulaMapPersist() { *this = other; }

UOBFGFormulaMapPersist::~UOBFGFormulaMapPersist() = default;
