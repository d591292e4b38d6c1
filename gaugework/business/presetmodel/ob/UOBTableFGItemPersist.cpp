/*
 * Binds one row of OB_FGTableItem to a plain struct and copies it out as a growth table row. The
 * column list describes the table, the field list ties the same five names and types to offsets in
 * Data, and the constructor gives the base class that list with the address of m_Data.
 */
#include "UOBTableFGItemPersist.h"

#include "UPresetRecordFields.h"
#include "UFGTableItem.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("AuthorId", DB_STRING),
    PresetColumn("Ga", DB_SHORT),
    PresetColumn("SdMinus", DB_FLOAT),
    PresetColumn("Mean", DB_FLOAT),
    PresetColumn("SdPlus", DB_FLOAT),
};
const UTableDef kTable = PresetTable("OB_FGTableItem", kCols, 5);
using D = UOBTableFGItemPersist::Data;
} // namespace

const UPersistFieldDef UOBTableFGItemPersist::s_OB_FGTableItemTableFieldDef[5] = {
    PresetField(&kTable, "AuthorId", offsetof(D, strAuthorId), DB_STRING),
    PresetField(&kTable, "Ga", offsetof(D, nGa), DB_SHORT),
    PresetField(&kTable, "SdMinus", offsetof(D, fSdMinus), DB_FLOAT),
    PresetField(&kTable, "Mean", offsetof(D, fMean), DB_FLOAT),
    PresetField(&kTable, "SdPlus", offsetof(D, fSdPlus), DB_FLOAT),
};

const UTableDef* UOBTableFGItemPersist::TableDef() { return &kTable; }

UOBTableFGItemPersist::UOBTableFGItemPersist() : UPersistObject(s_OB_FGTableItemTableFieldDef, 5, &m_Data) {}

// Goes through the default constructor so that the base is bound to this object's own m_Data and
// not to the source's.
UOBTableFGItemPersist::UOBTableFGItemPersist(const UOBTableFGItemPersist& other) : UOBTableFGItemPersist() { *this = other; }

UOBTableFGItemPersist& UOBTableFGItemPersist::operator=(const UOBTableFGItemPersist& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBTableFGItemPersist::~UOBTableFGItemPersist() = default;

void UOBTableFGItemPersist::ExtraceOBTableFGItem(UFGTableItem* p_item) const
{
    if (p_item == nullptr)
        return;
    // The unsigned target turns the unset value -1 into 65535.
    p_item->nGA = static_cast<uint16_t>(m_Data.nGa);
    p_item->fLow = m_Data.fSdMinus;
    p_item->fMean = m_Data.fMean;
    p_item->fHigh = m_Data.fSdPlus;
}
