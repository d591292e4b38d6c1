/*
 * Ties the eleven columns of OB_OBTableInfo to the members of Data and copies a loaded header into
 * a UOBTableInfo. The base class receives the field list and the address of m_Data at
 * construction, and the extract method then reads from the same struct. The item rows are not
 * touched here; only their count passes through.
 */
#include "UOBTableInfoPersist.h"

#include "UOBTableInfo.h"
#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("MeasId", DB_INT),        PresetColumn("AuthorId", DB_STRING),  PresetColumn("AuthorName", DB_STRING),
    PresetColumn("LowLimit", DB_FLOAT),    PresetColumn("HighLimit", DB_FLOAT),  PresetColumn("UnitType", DB_INT),
    PresetColumn("SdType", DB_INT),        PresetColumn("NumOfItem", DB_INT),    PresetColumn("GAUnitType", DB_INT),
    PresetColumn("SDUnitType", DB_INT),    PresetColumn("TableType", DB_INT),
};
const UTableDef kTable = PresetTable("OB_OBTableInfo", kCols, 11);
using D = UOBTableInfoPersist::Data;
} // namespace

// Names and types repeat those of kCols, and the array length has to agree with the 11 given to
// PresetTable and to the base constructor.
const UPersistFieldDef UOBTableInfoPersist::s_OB_OBTableInfoTableFieldDef[11] = {
    PresetField(&kTable, "MeasId", offsetof(D, nMeasId), DB_INT),
    PresetField(&kTable, "AuthorId", offsetof(D, strAuthorId), DB_STRING),
    PresetField(&kTable, "AuthorName", offsetof(D, strAuthorName), DB_STRING),
    PresetField(&kTable, "LowLimit", offsetof(D, fLowLimit), DB_FLOAT),
    PresetField(&kTable, "HighLimit", offsetof(D, fHighLimit), DB_FLOAT),
    PresetField(&kTable, "UnitType", offsetof(D, nUnitType), DB_INT),
    PresetField(&kTable, "SdType", offsetof(D, nSdType), DB_INT),
    PresetField(&kTable, "NumOfItem", offsetof(D, nNumOfItem), DB_INT),
    PresetField(&kTable, "GAUnitType", offsetof(D, nGAUnitType), DB_INT),
    PresetField(&kTable, "SDUnitType", offsetof(D, nSDUnitType), DB_INT),
    PresetField(&kTable, "TableType", offsetof(D, nTableType), DB_INT),
};

const UTableDef* UOBTableInfoPersist::TableDef() { return &kTable; }

UOBTableInfoPersist::UOBTableInfoPersist() : UPersistObject(s_OB_OBTableInfoTableFieldDef, 11, &m_Data) {}

// Delegating first gives the base this object's own m_Data; the assignment then fills it.
UOBTableInfoPersist::UOBTableInfoPersist(const UOBTableInfoPersist& other) : UOBTableInfoPersist() { *this = other; }

UOBTableInfoPersist& UOBTableInfoPersist::operator=(const UOBTableInfoPersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBTableInfoPersist::~UOBTableInfoPersist() = default;

void UOBTableInfoPersist::ExtraceOBTableInfo(UOBTableInfo* p_info) const
{
    if (p_info == nullptr)
        return;
    p_info->fLowLimit = m_Data.fLowLimit;
    p_info->fHighLimit = m_Data.fHighLimit;
    p_info->eValueUnit = m_Data.nUnitType;
    // The cast checks nothing: a header still at its defaults passes on -1 as the SD type.
    p_info->eSDType = static_cast<USDType>(m_Data.nSdType);
    // This is the count stored in the header, not one taken from the rows.
    p_info->nItemNum = m_Data.nNumOfItem;
    p_info->strAuthorId = m_Data.strAuthorId;
    p_info->nMeasId = m_Data.nMeasId;
    p_info->eGAUnit = m_Data.nGAUnitType;
    p_info->eSDUnit = m_Data.nSDUnitType;
}
