/*
 * Maps one custom formula record to a row of OB_FormulaInfo and turns a loaded row back into a
 * UCustomObFormulaInfo. The column list describes the table, and the field definitions link each
 * column to a member of m_Data by its offset, which lets the base class read and write the data
 * without knowing its type. ExtractOBFormulaInfo then copies the row into the formula, cutting
 * long texts.
 */
#include "UOBFormulaInfoPersist.h"

#include "UCustomObFormulaInfo.h"
#include "UPresetRecordFields.h"

#include <cstddef>

namespace
{
const UTableFieldDef kCols[] = {
    PresetColumn("TableType", DB_INT),    PresetColumn("MeasItemId", DB_INT), PresetColumn("AuthorId", DB_STRING),
    PresetColumn("AuthorName", DB_STRING), PresetColumn("CalcUnitType", DB_INT), PresetColumn("SDType", DB_INT),
    PresetColumn("SDUnitType", DB_INT),    PresetColumn("IsNewAdded", DB_INT), PresetColumn("IsImported", DB_INT),
    PresetColumn("CalcName", DB_STRING),   PresetColumn("DPName", DB_STRING),  PresetColumn("DNName", DB_STRING),
};
// The 12 must match the number of entries in kCols, and so must the field array and the count
// given to the base constructor.
const UTableDef kTable = PresetTable("OB_FormulaInfo", kCols, 12);
using D = UOBFormulaInfoPersist::Data;

void TakeExpression(const std::string& str_stored, std::string& str_target)
{
    // One place is kept back from the limit: with a limit of 200, a stored text of 250 characters
    // is cut to its first 199, and a shorter one is taken whole.
    if (!str_stored.empty())
        str_target = str_stored.substr(0, UCustomObFormula::s_nMaxExpression - 1);
}
} // namespace

// Name and type must agree with the entry in kCols. Members of Data may be reordered freely, since
// offsetof follows them.
const UPersistFieldDef UOBFormulaInfoPersist::s_OB_FormulaInfoTableFieldDef[12] = {
    PresetField(&kTable, "TableType", offsetof(D, nTableType), DB_INT),
    PresetField(&kTable, "MeasItemId", offsetof(D, nMeasItemId), DB_INT),
    PresetField(&kTable, "AuthorId", offsetof(D, strAuthorId), DB_STRING),
    PresetField(&kTable, "AuthorName", offsetof(D, strAuthorName), DB_STRING),
    PresetField(&kTable, "CalcUnitType", offsetof(D, nCalcUnitType), DB_INT),
    PresetField(&kTable, "SDType", offsetof(D, nSDType), DB_INT),
    PresetField(&kTable, "SDUnitType", offsetof(D, nSDUnitType), DB_INT),
    PresetField(&kTable, "IsNewAdded", offsetof(D, nIsNewAdded), DB_INT),
    PresetField(&kTable, "IsImported", offsetof(D, nIsImported), DB_INT),
    PresetField(&kTable, "CalcName", offsetof(D, strCalcName), DB_STRING),
    PresetField(&kTable, "DPName", offsetof(D, strDPName), DB_STRING),
    PresetField(&kTable, "DNName", offsetof(D, strDNName), DB_STRING),
};

const UTableDef* UOBFormulaInfoPersist::TableDef() { return &kTable; }

UOBFormulaInfoPersist::UOBFormulaInfoPersist() : UPersistObject(s_OB_FormulaInfoTableFieldDef, 12, &m_Data) {}

// Going through the default constructor makes the base point to this object's own m_Data; only
// then are the values copied.
UOBFormulaInfoPersist::UOBFormulaInfoPersist(const UOBFormulaInfoPersist& other) : UOBFormulaInfoPersist() { *this = other; }

UOBFormulaInfoPersist& UOBFormulaInfoPersist::operator=(const UOBFormulaInfoPersist& other)
{
    // Only the values and the row data are taken over; the base's pointer to the data has to stay
    // with this object.
    m_Data = other.m_Data;
    SetRowData(other.GetRowData());
    return *this;
}

UOBFormulaInfoPersist::~UOBFormulaInfoPersist() = default;

void UOBFormulaInfoPersist::ExtractOBFormulaInfo(UCustomObFormulaInfo* p_info) const
{
    if (p_info == nullptr)
        return;
    // The stored number is cast without a range check, so the default of -1 passes through
    // unchanged.
    p_info->eTableType = static_cast<UObTableItem::UObTableType>(m_Data.nTableType);
    p_info->nMeasItemId = m_Data.nMeasItemId;
    p_info->strAuthorId = m_Data.strAuthorId;
    p_info->strAuthorName = m_Data.strAuthorName.substr(0, UCustomObFormulaInfo::s_nMaxAuthorName);
    p_info->eCalcUnitType = m_Data.nCalcUnitType;
    p_info->eSDType = m_Data.nSDType;
    p_info->eSDUnitType = m_Data.nSDUnitType;
    // Any value other than zero counts as set, while saving writes just 0 or 1.
    p_info->bNewAdded = m_Data.nIsNewAdded != 0;
    p_info->bImported = m_Data.nIsImported != 0;
    TakeExpression(m_Data.strCalcName, p_info->calcFormula.strExpression);
    TakeExpression(m_Data.strDPName, p_info->upperFormula.strExpression);
    TakeExpression(m_Data.strDNName, p_info->lowerFormula.strExpression);
}
