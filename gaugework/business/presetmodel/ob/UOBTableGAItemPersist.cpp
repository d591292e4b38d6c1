/*
 * Maps one row of OB_GATableItem onto the members of Data and hands its values on as a GA table
 * row. The field list pairs five columns with offsets into Data, and the constructor passes it to
 * the base class with the address of m_Data, so a column change has to reach both lists, their
 * counts and the struct.
 */
#include "UOBTableGAItemPersist.h"

#include "UPresetRecordFields.h"
#include "UGATableItem.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("AuthorId", DB_STRING),
    PresetColumn("MeasValue", DB_FLOAT),
    PresetColumn("GaSdMinus", DB_SHORT),
    PresetColumn("GaMean", DB_SHORT),
    PresetColumn("GaSdPlus", DB_SHORT),
};
const UTableDef kTable = PresetTable("OB_GATableItem", kCols, 5);
using D = UOBTableGAItemPersist::Data;
} // namespace

const UPersistFieldDef UOBTableGAItemPersist::s_OB_GATableItemTableFieldDef[5] = {
    PresetField(&kTable, "AuthorId", offsetof(D, strAuthorId), DB_STRING),
    PresetField(&kTable, "MeasValue", offsetof(D, fMeasValue), DB_FLOAT),
    PresetField(&kTable, "GaSdMinus", offsetof(D, nGaSdMinus), DB_SHORT),
    PresetField(&kTable, "GaMean", offsetof(D, nGaMean), DB_SHORT),
    PresetField(&kTable, "GaSdPlus", offsetof(D, nGaSdPlus), DB_SHORT),
};

const UTableDef* UOBTableGAItemPersist::TableDef() { return &kTable; }

UOBTableGAItemPersist::UOBTableGAItemPersist() : UPersistObject(s_OB_GATableItemTableFieldDef, 5, &m_Data) {}

UOBTableGAItemPersist::UOBTableGAItemPersist(const UOBTableGAItemPersist& other) : UOBTableGAItemPersist() { *this = other; }

UOBTableGAItemPersist& UOBTableGAItemPersist::operator=(const UOBTableGAItemPersist& other)
{
    // Values and row data are taken over one by one; the base class's own assignment is not
    // called.
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBTableGAItemPersist::~UOBTableGAItemPersist() = default;

void UOBTableGAItemPersist::ExtraceOBTableGAItem(UGATableItem* p_item) const
{
    if (p_item == nullptr)
        return;
    p_item->fMeasValue = m_Data.fMeasValue;
    p_item->nSdMinus = m_Data.nGaSdMinus;
    // The mean alone becomes unsigned, so a stored -1 would arrive as 65535, while the two SD
    // values keep their sign.
    p_item->nGA = static_cast<uint16_t>(m_Data.nGaMean);
    p_item->nSdPlus = m_Data.nGaSdPlus;
}
