#include "UOpItem2RulerPersist.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("Id", DB_INT),
    PresetColumn("Ruler", DB_INT),
};
const UTableDef kTable = PresetTable("MeasMethod", kCols, 2);
using D = UOpItem2RulerPersist::Data;
} // namespace

const UPersistFieldDef UOpItem2RulerPersist::s_MeasMethodTableFieldDef[2] = {
    PresetField(&kTable, "Id", offsetof(D, nId), DB_INT),
    PresetField(&kTable, "Ruler", offsetof(D, nRuler), DB_INT),
};

const UTableDef* UOpItem2RulerPersist::TableDef() { return &kTable; }

UOpItem2RulerPersist::UOpItem2RulerPersist() : UPersistObject(s_MeasMethodTableFieldDef, 2, &m_Data) {}

UOpItem2RulerPersist::UOpItem2RulerPersist(int32_t n_op_id, int32_t n_ruler) : UOpItem2RulerPersist()
{
    m_Data.nId = n_op_id;
    m_Data.nRuler = n_ruler;
}

UOpItem2RulerPersist::UOpItem2RulerPersist(const UOpItem2RulerPersist& other) : UOpItem2RulerPersist() { *this = other; }

UOpItem2RulerPersist& UOpItem2RulerPersist::operator=(const UOpItem2RulerPersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOpItem2RulerPersist::~UOpItem2RulerPersist() = default;
