/*
 * Describes the OB_FormulaVariable table twice over, as columns for the table definition and as
 * fields with offsets into Data, and gives the second list to the base class. Names, types and the
 * count of 4 have to agree in both.
 */
#include "UOBFormulaVariablePersist.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("AuthorId", DB_STRING),
    PresetColumn("Id", DB_INT),
    PresetColumn("UnitType", DB_INT),
    PresetColumn("FormulaType", DB_INT),
};
const UTableDef kTable = PresetTable("OB_FormulaVariable", kCols, 4);
using D = UOBFormulaVariablePersist::Data;
} // namespace

const UPersistFieldDef UOBFormulaVariablePersist::s_OB_FormulaVariableTableFieldDef[4] = {
    PresetField(&kTable, "AuthorId", offsetof(D, strAuthorId), DB_STRING),
    PresetField(&kTable, "Id", offsetof(D, nId), DB_INT),
    PresetField(&kTable, "UnitType", offsetof(D, nUnitType), DB_INT),
    PresetField(&kTable, "FormulaType", offsetof(D, nFormulaType), DB_INT),
};

const UTableDef* UOBFormulaVariablePersist::TableDef() { return &kTable; }

UOBFormulaVariablePersist::UOBFormulaVariablePersist() : UPersistObject(s_OB_FormulaVariableTableFieldDef, 4, &m_Data) {}

UOBFormulaVariablePersist::UOBFormulaVariablePersist(const UOBFormulaVariablePersist& other) : UOBFormulaVariablePersist() { *this = other; }

UOBFormulaVariablePersist& UOBFormulaVariablePersist::operator=(const UOBFormulaVariablePersist& other)
{
    // The base's field bindings stay as built, since they point into this object; only the values
    // and the row data are taken over.
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBFormulaVariablePersist::~UOBFormulaVariablePersist() = default;
