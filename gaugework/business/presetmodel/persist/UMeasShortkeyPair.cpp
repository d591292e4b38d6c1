/*
 * Binds the MeasShortkey table's five columns to the members of a Data struct, so that the base
 * class can work on a row through descriptions instead of code per column.
 */
#include "UMeasShortkeyPair.h"

#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("FuncId", DB_INT),
    PresetColumn("Level", DB_INT),
    PresetColumn("MeasId", DB_INT),
    PresetColumn("Name", DB_STRING),
    PresetColumn("UniqueName", DB_STRING),
};
const UTableDef kTable = PresetTable("MeasShortkey", kCols, 5);
using D = UMeasShortkeyPair::Data;
} // namespace

// The offsets count from the start of Data and hold only against the m_Data address that the
// constructor passes to the base.
const UPersistFieldDef UMeasShortkeyPair::s_MeasShortkeyTableFieldDef[5] = {
    PresetField(&kTable, "FuncId", offsetof(D, nFuncId), DB_INT),
    PresetField(&kTable, "Level", offsetof(D, nLevel), DB_INT),
    PresetField(&kTable, "MeasId", offsetof(D, nMeasId), DB_INT),
    PresetField(&kTable, "Name", offsetof(D, strName), DB_STRING),
    PresetField(&kTable, "UniqueName", offsetof(D, strUniqueName), DB_STRING),
};

const UTableDef* UMeasShortkeyPair::TableDef() { return &kTable; }

UMeasShortkeyPair::UMeasShortkeyPair() : UPersistObject(s_MeasShortkeyTableFieldDef, 5, &m_Data) {}

// Delegating to the default constructor ties the base to this object's own m_Data; the assignment
// then copies values only.
UMeasShortkeyPair::UMeasShortkeyPair(const UMeasShortkeyPair& other) : UMeasShortkeyPair() { *this = other; }

UMeasShortkeyPair& UMeasShortkeyPair::operator=(const UMeasShortkeyPair& other)
{
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UMeasShortkeyPair::~UMeasShortkeyPair() = default;
