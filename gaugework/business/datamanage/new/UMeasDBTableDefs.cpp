/*
 * Builds the store's table definitions as constant data and hands out pointers to them. Col and
 * Table fill the definition structs from column and index arrays, and the accessors return the
 * addresses of the finished definitions. AllTables lists the same objects in one fixed order,
 * which registering, clearing and copying a store follow. The definitions point into the arrays
 * instead of owning them, so the arrays need static lifetime, and the index counts are kept in
 * step with them by hand.
 */
#include "UMeasDBTableDefs.h"

#include "UTableDef.h"

namespace
{
// A column without default, key or auto-increment: no store column has any.
constexpr UTableFieldDef Col(const char* sz_name, DB_DATA_TYPE t_type)
{
    // The values are positional, so their order must follow the members of UTableFieldDef.
    return UTableFieldDef{sz_name, t_type, false, 0, nullptr, 0.0f, false, false};
}

// n_index is the length of both p_index and p_index_num. The pointers carry no length, so a count
// that is too high would send a reader past the arrays. Two null pointers with 0 declare a table
// without indexes.
constexpr UTableDef Table(const char* sz_name, const UTableFieldDef* p_fields, std::int32_t n_fields,
                          const char* const* const* p_index, const std::int32_t* p_index_num, std::int32_t n_index)
{
    return UTableDef{sz_name, p_fields, n_fields, nullptr, 0, nullptr, p_index, p_index_num, n_index,
                     nullptr, nullptr, nullptr, 0};
}

// The value tables share one index ladder: item, item and qualifier, item,
// qualifier and index.
const char* const kIdx1[] = {"ItemId"};
const char* const kIdx2[] = {"ItemId", "Qualifier"};
const char* const kIdx3[] = {"ItemId", "Qualifier", "MeasSequence"};
const char* const* const kValueIndexes[] = {kIdx1, kIdx2, kIdx3};
// Holds, position by position, how many columns the index has: kIdx3 names three, so the third
// entry is 3.
const std::int32_t kValueIndexNum[] = {1, 2, 3};

// The first three names must match the texts in kIdx1 to kIdx3: indexes refer to columns by text,
// so the compiler cannot notice a mismatch.
const UTableFieldDef kMeasDataCols[] = {
    Col("ItemId", DB_INT),   Col("Qualifier", DB_STRING), Col("MeasSequence", DB_INT), Col("Value", DB_STRING),
    Col("ValueType", DB_INT), Col("Unit", DB_INT),        Col("Valid", DB_INT),        Col("Edit", DB_INT),
    Col("ScanMode", DB_INT), Col("ControlUID", DB_GUID)};

const UTableFieldDef kRelativeCols[] = {Col("MeasGUID", DB_GUID), Col("RelativeCalcGUID", DB_GUID)};
const char* const kRelIdx1[] = {"MeasGUID"};
const char* const kRelIdx2[] = {"RelativeCalcGUID"};
// Two indexes of one column each let a row be found from either GUID; a single index led by
// MeasGUID would not serve a search by RelativeCalcGUID alone.
const char* const* const kRelIndexes[] = {kRelIdx1, kRelIdx2};
const std::int32_t kRelIndexNum[] = {1, 1};

// Repeats the key columns of MeasData so that both tables can use kValueIndexes. SpecialType is in
// none of these indexes: they narrow a search to one value, not to one kind.
const UTableFieldDef kSpecialCols[] = {Col("ItemId", DB_INT), Col("Qualifier", DB_STRING),
                                       Col("MeasSequence", DB_INT), Col("SpecialType", DB_INT),
                                       Col("Value", DB_STRING)};

const UTableFieldDef kTypeDefCols[] = {Col("ItemId", DB_INT),     Col("Region", DB_INT),
                                       Col("IsCustom", DB_INT),   Col("IsCalcItem", DB_INT),
                                       Col("CalcMethod", DB_INT), Col("UniqueName", DB_STRING),
                                       Col("IsRptDisPlay", DB_INT)};
const char* const kTypeIdx2[] = {"UniqueName"};
const char* const* const kTypeIndexes[] = {kIdx1, kTypeIdx2};
const std::int32_t kTypeIndexNum[] = {1, 1};

// MeasMethodInfo and FormulaInfo have the one index (item, qualifier).
const char* const* const kItemQualIndexes[] = {kIdx2};
// The 2 counts the columns of kIdx2, not the indexes; the list holds one index, hence the 1 passed
// to Table.
const std::int32_t kItemQualIndexNum[] = {2};

const UTableFieldDef kMethodCols[] = {Col("ItemId", DB_INT), Col("Qualifier", DB_STRING), Col("MeasMethod", DB_INT)};

const UTableFieldDef kFormulaCols[] = {Col("ItemId", DB_INT), Col("Qualifier", DB_STRING),
                                       Col("FormulaType", DB_INT), Col("FormulaId", DB_STRING)};

// ItemId is a GUID here, so the integer item conditions of the value tables do not fit this table.
const UTableFieldDef kAssignCols[] = {Col("ItemId", DB_GUID),    Col("Name", DB_STRING), Col("Value", DB_STRING),
                                      Col("Unit", DB_INT),       Col("RptName", DB_STRING), Col("Edit", DB_BOOL),
                                      Col("ControlUID", DB_GUID)};

const UTableFieldDef kRptTemplateCols[] = {Col("Name", DB_STRING), Col("PictureType", DB_INT),
                                           Col("PictureName", DB_STRING), Col("DisplayOrder", DB_INT)};

// ItemId is text here, a third type under the same column name.
const UTableFieldDef kAnalysisCols[] = {Col("ItemId", DB_STRING), Col("Qualifier", DB_STRING),
                                        Col("StrValue", DB_STRING)};

const UTableFieldDef kElasCols[] = {Col("Id", DB_INT),        Col("Category", DB_INT), Col("ModeType", DB_INT),
                                    Col("Lesion", DB_INT),    Col("Metric", DB_INT),   Col("DataNo", DB_INT),
                                    Col("Value", DB_STRING),  Col("Unit", DB_INT),     Col("IsValid", DB_BOOL),
                                    Col("SourceUID", DB_GUID), Col("UserDefine", DB_STRING)};

// Takes the array by reference, so the length comes from its type: kMeasDataCols gives 10. A plain
// pointer does not compile, and an added column is counted without further edits.
template <std::size_t N>
constexpr std::int32_t Count(const UTableFieldDef (&)[N])
{
    return static_cast<std::int32_t>(N);
}

// The closing 3 is the length of kValueIndexes and of kValueIndexNum, and has to change together
// with them.
const UTableDef kMeasData = Table("MeasData", kMeasDataCols, Count(kMeasDataCols), kValueIndexes, kValueIndexNum, 3);
const UTableDef kRelative =
    Table("ControllerRelative", kRelativeCols, Count(kRelativeCols), kRelIndexes, kRelIndexNum, 2);
const UTableDef kSpecial = Table("SpecialData", kSpecialCols, Count(kSpecialCols), kValueIndexes, kValueIndexNum, 3);
const UTableDef kTypeDef = Table("MeasTypeDef", kTypeDefCols, Count(kTypeDefCols), kTypeIndexes, kTypeIndexNum, 2);
const UTableDef kMethod =
    Table("MeasMethodInfo", kMethodCols, Count(kMethodCols), kItemQualIndexes, kItemQualIndexNum, 1);
const UTableDef kFormula =
    Table("FormulaInfo", kFormulaCols, Count(kFormulaCols), kItemQualIndexes, kItemQualIndexNum, 1);
const UTableDef kAssign = Table("AssignData", kAssignCols, Count(kAssignCols), nullptr, nullptr, 0);
const UTableDef kRptTemplate =
    Table("RptTemplateData", kRptTemplateCols, Count(kRptTemplateCols), nullptr, nullptr, 0);
const UTableDef kAnalysis = Table("MeasAnalysis", kAnalysisCols, Count(kAnalysisCols), nullptr, nullptr, 0);
const UTableDef kElas = Table("ElasSpecialRptData", kElasCols, Count(kElasCols), nullptr, nullptr, 0);
} // namespace

// The pointers refer to static objects: they stay valid for the whole run, and callers must not
// delete them.
const UTableDef* UMeasDBTableDefs::MeasData() { return &kMeasData; }
const UTableDef* UMeasDBTableDefs::ControllerRelative() { return &kRelative; }
const UTableDef* UMeasDBTableDefs::SpecialData() { return &kSpecial; }
const UTableDef* UMeasDBTableDefs::MeasTypeDef() { return &kTypeDef; }
const UTableDef* UMeasDBTableDefs::MeasMethodInfo() { return &kMethod; }
const UTableDef* UMeasDBTableDefs::FormulaInfo() { return &kFormula; }
const UTableDef* UMeasDBTableDefs::AssignData() { return &kAssign; }
const UTableDef* UMeasDBTableDefs::RptTemplateData() { return &kRptTemplate; }
const UTableDef* UMeasDBTableDefs::MeasAnalysis() { return &kAnalysis; }
const UTableDef* UMeasDBTableDefs::ElasSpecialRptData() { return &kElas; }

const std::vector<const UTableDef*>& UMeasDBTableDefs::AllTables()
{
    // Built once, on the first call. A table left out here would not be registered, cleared or
    // copied, and the page copy's check, which expects this size plus the version table (11),
    // would count differently.
    static const std::vector<const UTableDef*> s_tables = {&kMeasData, &kRelative,  &kSpecial,     &kTypeDef,
                                                           &kMethod,   &kFormula,   &kAssign,      &kRptTemplate,
                                                           &kAnalysis, &kElas};
    return s_tables;
}
