/*
 * Binds the OB_GAMap table to the shared map record by building its table and field list from the
 * base class's common columns, so only the table name and the field order are set here.
 */
#include "UOBGAFormulaMapPersist.h"

#include "UPresetRecordFields.h"

namespace
{
const UTableDef kTable = PresetTable("OB_GAMap", UOBFormulaMapPersist::Columns(), UOBFormulaMapPersist::s_nFieldCount);
} // namespace

const UPersistFieldDef UOBGAFormulaMapPersist::s_OB_GAMapTableFieldDef[s_nFieldCount] = {
    Field(&kTable, 0), Field(&kTable, 1), Field(&kTable, 2), Field(&kTable, 3), Field(&kTable, 4),
};

const UTableDef* UOBGAFormulaMapPersist::TableDef() { return &kTable; }

UOBGAFormulaMapPersist::UOBGAFormulaMapPersist() : UOBFormulaMapPersist(s_OB_GAMapTableFieldDef) {}

UOBGAFormulaMapPersist::UOBGAFormulaMapPersist(const UOBGAFormulaMapPersist& other) : UOBGAFormulaMapPersist() { *this = other; }

UOBGAFormulaMapPersist::~UOBGAFormulaMapPersist() = default;
