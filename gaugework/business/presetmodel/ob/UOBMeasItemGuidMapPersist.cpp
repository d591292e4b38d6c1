/*
 * Binds a two-column table to the record's Data struct, so that UPersistObject can reach the id
 * and the text by offset. The columns go into kTable, and the field entries point back at kTable
 * by address.
 */
#include "UOBMeasItemGuidMapPersist.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("MeasItemId", DB_INT),
    PresetColumn("MeasItemGuid", DB_STRING),
};
const UTableDef kTable = PresetTable("OB_MeasItemGUID", kCols, 2);
using D = UOBMeasItemGuidMapPersist::Data;
} // namespace

const UPersistFieldDef UOBMeasItemGuidMapPersist::s_OB_MeasItemGUIDTableFieldDef[2] = {
    PresetField(&kTable, "MeasItemId", offsetof(D, nMeasItemId), DB_INT),
    PresetField(&kTable, "MeasItemGuid", offsetof(D, strMeasItemGuid), DB_STRING),
};

const UTableDef* UOBMeasItemGuidMapPersist::TableDef() { return &kTable; }

// The base gets only the address here: m_Data itself is constructed after the base class.
UOBMeasItemGuidMapPersist::UOBMeasItemGuidMapPersist() : UPersistObject(s_OB_MeasItemGUIDTableFieldDef, 2, &m_Data) {}

UOBMeasItemGuidMapPersist::UOBMeasItemGuidMapPersist(const UOBMeasItemGuidMapPersist& other) : UOBMeasItemGuidMapPersist() { *this = other; }

UOBMeasItemGuidMapPersist& UOBMeasItemGuidMapPersist::operator=(const UOBMeasItemGuidMapPersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBMeasItemGuidMapPersist::~UOBMeasItemGuidMapPersist() = default;
