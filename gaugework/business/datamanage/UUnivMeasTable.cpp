/*
 * Reads, re-indexes and deletes measurement rows in a table named by the caller, where a row is
 * found by item, qualifier, kind (DataItemId) and result number (ResultNo). A typical method
 * builds a condition with its bound values and passes both to one of the small runners ReadRows,
 * ReadItemIds, Exists, Delete or Update. Results count from 0 in ResultNo, while negative codes
 * mark special rows such as the average or the display method. A stored average depends on the
 * results, so SaveData drops it and RemoveAssignedValue recomputes it when they change.
 */
#include "UUnivMeasTable.h"

#include "DBGUID.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBValuePair.h"
#include "UException.h"
#include "UIndexIndicator.h"
#include "UMeasDAG.h"
#include "UMeasDataInfo.h"
#include "UMeasDefManagerEx.h"
#include "UMeasRowData.h"
#include "UQueryExpression.h"
#include "USTableSelectSQLMaker.h"
#include "UDMLSQLMaker.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"
#include "UUnivMeasData.h"
#include "UUnivTableStatement.h"

#include <algorithm>
#include <set>

// The slots are static, so all instances share them. A method that passes a null slot instead runs
// its statement without one.
std::int32_t UUnivMeasTable::m_nGetStatisticRecordID = -1;
std::int32_t UUnivMeasTable::m_nDelIndexDataID = -1;
std::int32_t UUnivMeasTable::m_nDelItemDataID = -1;
std::int32_t UUnivMeasTable::m_nGetMeasValueRecord = -1;
std::int32_t UUnivMeasTable::m_nGetDataWithIndexID = -1;
std::int32_t UUnivMeasTable::m_nGetDataWithoutIndexID = -1;
std::int32_t UUnivMeasTable::m_nGetDataWithoutQualifier = -1;
std::int32_t UUnivMeasTable::m_nGetDataWithScanMode = -1;
std::int32_t UUnivMeasTable::m_nGetDisplayMethod = -1;
std::int32_t UUnivMeasTable::m_nHasDataID = -1;
std::int32_t UUnivMeasTable::m_nHasDataIDWithOutQualifier = -1;
std::int32_t UUnivMeasTable::m_nHasDataPackId = -1;
std::int32_t UUnivMeasTable::m_nHasDataTypeIndex = -1;
std::int32_t UUnivMeasTable::m_nHasDataWith2Info = -1;
std::int32_t UUnivMeasTable::m_nHasDataWith3Info = -1;
std::int32_t UUnivMeasTable::m_nInsertDataID = -1;

namespace
{
// Index codes of the ResultNo column.
constexpr std::int32_t kAverageIndex = -1;
// The order of the codes matters because conditions compare them. "ResultNo > -2" takes the
// average (-1) and the results from 0 up, but leaves out this code and the display-method row at
// -3.
constexpr std::int32_t kLatestIndex = -2;
// Also the lower limit in GetData: codes from here up are looked up exactly, while smaller ones
// read all rows of the item and qualifier.
constexpr std::int32_t kMethodIndex = -3;
// A request rather than a stored place: SaveData replaces it by an index taken from the indicator.
constexpr std::int32_t kAssignIndex = -4;
// This code and the next are values of a display-method row, read from its Value column.
// GetMValueIndex turns them into the index of the smallest or largest result.
constexpr std::int32_t kMinIndex = -6;
constexpr std::int32_t kMaxIndex = -7;
// Drops the index filter in PrepareDeleteDataSql. HasData takes it as "average or any result", and
// SaveData returns it when there is no index to give.
constexpr std::int32_t kAnyIndex = -8;
// Kinds of the DataItemId column.
constexpr std::int32_t kMethodKind = 6;
constexpr std::int32_t kPictureKind = 9;
constexpr std::int32_t kAssignKind = 14;
// The diagnosis items of a picture group.
constexpr std::int32_t kDiagnoseItems[] = {8055, 8056, 8057};
// Where the maximum and the minimum search start.
constexpr float kMaxStart = -99999.9f;
// A value wins only when it lies strictly beyond the start, so a minimum search passes over values
// of 999999.9 and above. If no value wins, the first row's index stands.
constexpr float kMinStart = 999999.9f;

// The columns of a full row, in the order ReadRow reads them.
constexpr const char* kRowColumns = "TAG_SeriesIndex,Category,MeasId,MeasGUId,Qualifier,DataId,DataGUId,DataItemId,"
                                    "ResultNo,Value,Edit,Unit,DataType,Valid,ScanMode,RptDisplay,ControllerUID";

std::string ReadText(UDBRecordSet* p_rows, std::int32_t n_column)
{
    const char* sz_text = p_rows->ReadString(n_column, "");
    return sz_text != nullptr ? sz_text : "";
}

// The numbers 0 to 16 are the places in kRowColumns. A column inserted in the middle of that list
// shifts every later read, so both must change together.
UMeasRowData ReadRow(UDBRecordSet* p_rows)
{
    UMeasRowData row;
    row.m_nSeriesIndex = p_rows->ReadInt(0);
    row.m_nCategory = p_rows->ReadInt(1);
    row.m_nMeasId = p_rows->ReadInt(2);
    row.m_strMeasGUID = ReadText(p_rows, 3);
    row.m_strQualifier = ReadText(p_rows, 4);
    row.m_nDataId = p_rows->ReadInt(5);
    row.m_strDataGUID = ReadText(p_rows, 6);
    row.m_nDataItemId = p_rows->ReadInt(7);
    row.m_nIndex = p_rows->ReadInt(8);
    row.m_strValue = ReadText(p_rows, 9);
    row.m_nEdit = p_rows->ReadInt(10);
    row.m_nUnit = p_rows->ReadInt(11);
    row.m_nDataType = p_rows->ReadInt(12);
    row.m_nValid = p_rows->ReadInt(13);
    row.m_nScanMode = p_rows->ReadInt(14);
    // Zero and negative numbers both mean not displayed.
    row.m_bRptDisplay = p_rows->ReadInt(15) > 0;
    const std::string str_controller = ReadText(p_rows, 16);
    // Empty text stands for no controller and gives the zero GUID without parsing.
    row.m_uControllerUID = str_controller.empty() ? UGUID(0) : DBGUID().GetGUID(str_controller);
    // Value is read a second time as a number, but only when the type read above is numeric. For
    // other types m_fValue keeps its initial value and m_strValue alone carries the content.
    if (UMeasRowData::IsNumericType(row.m_nDataType))
        row.m_fValue = static_cast<float>(p_rows->ReadFloat(9));
    return row;
}

UDBValuePair IntValue(std::int32_t n_value) { return UDBValuePair("", n_value); }
UDBValuePair TextValue(const std::string& str_value) { return UDBValuePair("", str_value.c_str()); }

// The condition of the rows of an item and qualifier text.
void ItemAndQualifier(UQueryExpression& condition, std::vector<UDBValuePair>& vec_values, std::int32_t n_item_id,
                      const std::string& str_qualifier)
{
    // The qualifier always takes part, so an empty text matches only rows with an empty qualifier.
    // Methods that should span all qualifiers must leave this helper out or test for empty text
    // first.
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(n_item_id));
    UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=", TextValue(str_qualifier));
}

// Makes a null qualifier the same as an empty one, since a std::string cannot be built from null.
std::string QualifierText(const char* sz_qualifier) { return sz_qualifier != nullptr ? sz_qualifier : ""; }
} // namespace

UUnivMeasTable::UUnivMeasTable(UDBSession* p_session) : m_pSession(p_session) {}

UUnivMeasTable::~UUnivMeasTable() = default;

// ---- Statements ---------------------------------------------------------------

bool UUnivMeasTable::ReadRows(const char* sz_table, UQueryExpression& condition,
                              const std::vector<UDBValuePair>& vec_values, std::int32_t* p_slot,
                              std::vector<UMeasRowData>& vec_rows)
{
    // The result is empty unless the whole read succeeds. The return value separates the two empty
    // cases: true means no row matched, false means the read failed.
    vec_rows.clear();
    // A table name becomes part of the SQL text and cannot be bound like a value, so it has to
    // pass this test before a statement is made from it.
    if (!UUnivTableStatement::IsPlainName(sz_table))
        return false;
    UDBPropertyExp order;
    // Callers depend on this order: GetMValueIndex takes its unit and its fallback index from the
    // first row.
    order.SetAscOrder("rowid");
    USTableSelectSQLMaker maker(sz_table);
    UUnivTableStatement statement(m_pSession, maker.MakeSelectFieldSQL(kRowColumns, &condition, &order), p_slot);
    std::vector<UMeasRowData> vec_read;
    const bool b_read = statement.ForEachRow(vec_values, [&vec_read](UDBRecordSet* p_rows) {
        vec_read.push_back(ReadRow(p_rows));
        return true;
    });
    if (b_read)
        vec_rows = std::move(vec_read);
    return b_read;
}

// Fills nothing but m_nDataId, so callers must not read an index, value or unit from these rows.
// No order is requested, and a failed read looks the same as an empty result.
void UUnivMeasTable::ReadItemIds(const char* sz_table, UQueryExpression& condition,
                                 const std::vector<UDBValuePair>& vec_values, std::int32_t* p_slot,
                                 std::vector<UMeasRowData>& vec_rows)
{
    vec_rows.clear();
    if (!UUnivTableStatement::IsPlainName(sz_table))
        return;
    USTableSelectSQLMaker maker(sz_table);
    UUnivTableStatement statement(m_pSession, maker.MakeSelectFieldSQL("DataId", &condition, nullptr, nullptr,
                                                                       nullptr, true),
                                  p_slot);
    std::vector<UMeasRowData> vec_read;
    const bool b_read = statement.ForEachRow(vec_values, [&vec_read](UDBRecordSet* p_rows) {
        UMeasRowData row;
        row.m_nDataId = p_rows->ReadInt(0);
        vec_read.push_back(row);
        return true;
    });
    if (b_read)
        vec_rows = std::move(vec_read);
}

bool UUnivMeasTable::Exists(const char* sz_table, UQueryExpression& condition,
                            const std::vector<UDBValuePair>& vec_values, std::int32_t* p_slot)
{
    if (!UUnivTableStatement::IsPlainName(sz_table))
        return false;
    USTableSelectSQLMaker maker(sz_table);
    // Only the presence of a row counts, so a constant is selected instead of columns and the
    // callback stops at the first hit. A failed read also ends as false.
    UUnivTableStatement statement(m_pSession, maker.MakeSelectFieldSQL("1", &condition), p_slot);
    bool b_found = false;
    statement.ForEachRow(vec_values, [&b_found](UDBRecordSet*) {
        b_found = true;
        return false;
    });
    return b_found;
}

bool UUnivMeasTable::Delete(const char* sz_table, UQueryExpression& condition,
                            const std::vector<UDBValuePair>& vec_values, std::int32_t* p_slot)
{
    return UUnivTableStatement::Delete(m_pSession, sz_table, condition, vec_values, p_slot);
}

bool UUnivMeasTable::Update(const char* sz_table, const char* sz_set_column, UQueryExpression& condition,
                            const std::vector<UDBValuePair>& vec_values)
{
    // The new value must be the first entry of vec_values, because it is bound to ?1, and the
    // condition's values follow. Callers therefore put it into the vector before their first
    // AndBound. ChangeValue for item 7 and value 3, for example, passes {3, 7}.
    if (!UUnivTableStatement::IsPlainName(sz_table))
        return false;
    // The maker writes "column=?1" for the one pair; its value is bound
    // with the others.
    const UDBValuePair set_column(sz_set_column, std::int32_t(0));
    UDMLSQLMaker maker(sz_table);
    UUnivTableStatement statement(m_pSession, maker.MakeUpdateSQL(&set_column, 1, &condition), nullptr);
    return statement.Run(vec_values);
}

// An empty qualifier or the index -8 widens the condition instead of matching literally. With item
// 12, an empty qualifier and -8, only the item and its DataItemId are left to restrict the rows.
void UUnivMeasTable::PrepareDeleteDataSql(const UMeasDataInfo& info, UQueryExpression& condition,
                                          std::vector<UDBValuePair>& vec_values)
{
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(info.m_nItemId));
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(info.m_nDataItemId));
    if (!info.m_strQualifier.empty())
        UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=", TextValue(info.m_strQualifier));
    if (info.m_nIndex != kAnyIndex)
        UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(info.m_nIndex));
}

// Unlike the other overload, this one does not look at DataItemId, so rows of every kind under
// that index match. It also takes the qualifier and the index literally: an empty text or -8 is
// compared as it stands.
void UUnivMeasTable::PrepareDeleteDataSql(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index,
                                          UQueryExpression& condition, std::vector<UDBValuePair>& vec_values)
{
    ItemAndQualifier(condition, vec_values, n_item_id, QualifierText(sz_qualifier));
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(n_index));
}

// ---- Saving and indices -------------------------------------------------------

std::int32_t UUnivMeasTable::SaveData(const char* sz_table, const UUnivMeasData* p_data, UIndexIndicator& indicator)
{
    // Returns -8 because no index belongs to missing data.
    if (p_data == nullptr)
    {
        ZUF_ASSERT(p_data);
        return kAnyIndex;
    }
    // The method settles the index and removes outdated rows; it inserts no value row itself. A
    // valid record with -4 gets an index from the indicator, one with index 3 keeps it, and both
    // then lose their stored average.
    std::int32_t n_index = p_data->m_nMeasSequence;
    if (p_data->m_bValid)
    {
        if (n_index == kAssignIndex)
            n_index = AssignIndex(sz_table, p_data->m_nItemId, p_data->m_strQualifier, indicator);
        else if (n_index == kAverageIndex || n_index == kLatestIndex)
            return n_index;
    }
    else
    {
        // An invalid record that was still waiting for an index has no rows under one, so there is
        // nothing to delete.
        if (n_index == kAssignIndex)
            return kAnyIndex;
        // An invalid record removes what was stored under its index, whatever the kind of the
        // rows.
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        PrepareDeleteDataSql(p_data->m_nItemId, p_data->m_strQualifier.c_str(), n_index, condition, vec_values);
        Delete(sz_table, condition, vec_values, &m_nDelIndexDataID);
        // Rows under negative codes are not results and do not enter the average, so the average
        // may stay.
        if (n_index < 0)
            return n_index;
    }
    // The set of results is changing, so a stored average would no longer fit it.
    CalcAverVal(sz_table, p_data);
    return n_index;
}

// Computes nothing despite its name: it deletes the average rows of the item and qualifier. This
// happens only when the record holds at least one MEAS_VALUE entry, so a record with other kinds
// alone leaves the average in place.
void UUnivMeasTable::CalcAverVal(const char* sz_table, const UUnivMeasData* p_data)
{
    for (const UResultDataItem& value : p_data->m_vecData)
    {
        if (value.m_nKind != MEAS_VALUE)
            continue;
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        PrepareDeleteDataSql(p_data->m_nItemId, p_data->m_strQualifier.c_str(), kAverageIndex, condition,
                             vec_values);
        Delete(sz_table, condition, vec_values, &m_nDelIndexDataID);
    }
}

// Adds the stored result indices to what the indicator already holds; it does not reset it first.
// A bad table name or a failed read brings no error, only fewer indices.
void UUnivMeasTable::FillIndicator(const char* sz_table, std::int32_t n_item_id, const std::string& str_qualifier,
                                   UIndexIndicator& indicator)
{
    if (!UUnivTableStatement::IsPlainName(sz_table))
        return;
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    ItemAndQualifier(condition, vec_values, n_item_id, str_qualifier);
    // Other kinds can be stored under the same ResultNo, so only MEAS_VALUE rows are taken as
    // evidence of a used index.
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(MEAS_VALUE));
    UDBPropertyExp order;
    // The indicator receives the indices in the order the rows were saved. In a reused ring this
    // can differ from numeric order, for example 3, 4, 0.
    order.SetAscOrder("rowid");
    USTableSelectSQLMaker maker(sz_table);
    UUnivTableStatement statement(m_pSession, maker.MakeSelectFieldSQL("ResultNo", &condition, &order),
                                  &m_nGetStatisticRecordID);
    statement.ForEachRow(vec_values, [&indicator](UDBRecordSet* p_rows) {
        // With a size of 5 the indices 0 to 4 are recorded; 5 and the negative codes are passed
        // over.
        const std::int32_t n_index = p_rows->ReadInt(0);
        // Indices outside the item's ring are not recorded.
        if (n_index >= 0 && n_index < indicator.m_nSize)
            indicator.AddElement(n_index);
        return true;
    });
}

// Nothing is reserved in the table. Two calls with no row written in between read the same stored
// indices, so the caller has to save under the index before asking for another.
std::int32_t UUnivMeasTable::AssignIndex(const char* sz_table, std::int32_t n_item_id,
                                         const std::string& str_qualifier, UIndexIndicator& indicator)
{
    FillIndicator(sz_table, n_item_id, str_qualifier, indicator);
    return indicator.GetAvailableIndex();
}

std::int32_t UUnivMeasTable::AssignLatestIndex(const char* sz_table, std::int32_t n_item_id,
                                               const std::string& str_qualifier, UIndexIndicator& indicator)
{
    FillIndicator(sz_table, n_item_id, str_qualifier, indicator);
    return indicator.GetLatestIndex();
}

// ---- Reading ------------------------------------------------------------------

void UUnivMeasTable::GetData(const char* sz_table, UMeasDataInfo& info, std::vector<UMeasRowData>& vec_rows)
{
    // Captures info by reference, so the second call below uses the index that was changed in the
    // meantime.
    const auto search = [&]() {
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        ItemAndQualifier(condition, vec_values, info.m_nItemId, info.m_strQualifier);
        std::int32_t* p_slot = &m_nGetDataWithoutIndexID;
        // With index 2, -1, -2 or -3 only rows with exactly that ResultNo are read. With -8 the
        // filter falls away and all rows of the item and qualifier come back, the display-method
        // row included.
        if (info.m_nIndex >= kMethodIndex)
        {
            UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(info.m_nIndex));
            p_slot = &m_nGetDataWithIndexID;
        }
        ReadRows(sz_table, condition, vec_values, p_slot, vec_rows);
    };
    search();
    // The search for the newest result is a fallback: it runs only for -2, and only when no row is
    // stored under that code.
    if (!vec_rows.empty() || info.m_nIndex != kLatestIndex)
        return;
    UMeasDAG* p_dag = UMeasDefManagerEx::GetInstance()->GetDAG();
    if (p_dag == nullptr || !p_dag->IsMeasItemId(info.m_nItemId))
        return;
    // Sized by the preset's number of kept results.
    UIndexIndicator indicator;
    const std::int32_t n_latest = AssignLatestIndex(sz_table, info.m_nItemId, info.m_strQualifier, indicator);
    // No latest result was found, so the rows stay empty and info keeps -2.
    if (n_latest == -1)
        return;
    // The caller sees this change: info goes in with -2 and comes back with the real index, for
    // example 3.
    info.m_nIndex = n_latest;
    search();
}

void UUnivMeasTable::GetDataWithoutQualifier(const char* sz_table, const UMeasDataInfo& info,
                                             std::vector<UMeasRowData>& vec_rows)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(info.m_nItemId));
    // Takes the average and the results of every qualifier, but not the rows at -2 or the display
    // method at -3.
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", ">", IntValue(kLatestIndex));
    ReadRows(sz_table, condition, vec_values, &m_nGetDataWithoutQualifier, vec_rows);
}

void UUnivMeasTable::GetDataById(const char* sz_table, std::int32_t n_item_id, std::vector<UMeasRowData>& vec_rows)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    // There is no index filter, so the rows under negative codes are returned along with the
    // results.
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(n_item_id));
    ReadRows(sz_table, condition, vec_values, nullptr, vec_rows);
}

// Selects across all items and qualifiers; only the kind and the index in info are used.
void UUnivMeasTable::GetDataByTypeAndIndex(const char* sz_table, const UMeasDataInfo& info,
                                           std::vector<UMeasRowData>& vec_rows)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(info.m_nDataItemId));
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(info.m_nIndex));
    ReadRows(sz_table, condition, vec_values, nullptr, vec_rows);
}

void UUnivMeasTable::GetDataByMeasValue(const char* sz_table, const UMeasDataInfo& info,
                                        std::vector<UMeasRowData>& vec_rows)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "Category", "=", IntValue(info.m_nCategory));
    UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=", TextValue(info.m_strQualifier));
    // Starting at 0 leaves out the average, so an item with nothing but an average row is not
    // listed.
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", ">=", IntValue(0));
    ReadItemIds(sz_table, condition, vec_values, &m_nGetMeasValueRecord, vec_rows);
}

void UUnivMeasTable::GetDataByAllMeasData(const char* sz_table, std::vector<UMeasRowData>& vec_rows)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", ">=", IntValue(0));
    ReadItemIds(sz_table, condition, vec_values, nullptr, vec_rows);
}

// Returns the measured values with their averages, since the limit is -1 here and not 0.
void UUnivMeasTable::GetAllMeasData(const char* sz_table, std::vector<UMeasRowData>& vec_rows)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(MEAS_VALUE));
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", ">=", IntValue(kAverageIndex));
    ReadRows(sz_table, condition, vec_values, nullptr, vec_rows);
}

void UUnivMeasTable::GetAllMeasData(const char* sz_table, std::vector<UMeasRowData>& vec_rows, std::int32_t n_item_id)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    // The comparison is strict: 1000 gives the items from 1001 up. Rows of every kind and index
    // are included.
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", ">", IntValue(n_item_id));
    ReadRows(sz_table, condition, vec_values, nullptr, vec_rows);
}

bool UUnivMeasTable::HasData(const char* sz_table, const UMeasDataInfo& info)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    ItemAndQualifier(condition, vec_values, info.m_nItemId, info.m_strQualifier);
    // Any index does not mean any row: an item whose only row is the display method at -3 counts
    // as having no data. Other indices, -3 among them, are tested exactly.
    if (info.m_nIndex == kAnyIndex)
    {
        UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", ">", IntValue(kLatestIndex));
        return Exists(sz_table, condition, vec_values, &m_nHasDataWith2Info);
    }
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(info.m_nIndex));
    return Exists(sz_table, condition, vec_values, &m_nHasDataWith3Info);
}

bool UUnivMeasTable::HasData(const char* sz_table, std::int32_t n_category)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "Category", "=", IntValue(n_category));
    // An average on its own is enough for the category to count as filled.
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", ">=", IntValue(kAverageIndex));
    return Exists(sz_table, condition, vec_values, &m_nHasDataPackId);
}

bool UUnivMeasTable::HasData(const char* sz_table, std::int32_t n_data_item_id, std::int32_t n_index)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(n_data_item_id));
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(n_index));
    return Exists(sz_table, condition, vec_values, &m_nHasDataTypeIndex);
}

// ---- Display method -----------------------------------------------------------

bool UUnivMeasTable::GetDisplayMethod(const char* sz_table, std::int32_t n_item_id, const char* sz_qualifier,
                                      std::int32_t& n_method)
{
    if (!UUnivTableStatement::IsPlainName(sz_table))
        return false;
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    ItemAndQualifier(condition, vec_values, n_item_id, QualifierText(sz_qualifier));
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(kMethodIndex));
    // The display method is marked twice, by ResultNo -3 and by DataItemId 6, and both must match.
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(kMethodKind));
    UDBPropertyExp order;
    order.SetAscOrder("rowid");
    USTableSelectSQLMaker maker(sz_table);
    bool b_found = false;
    {
        // The inner block ends this statement before GetMValueIndex starts its own read of the
        // table.
        UUnivTableStatement statement(m_pSession, maker.MakeSelectFieldSQL("Value", &condition, &order),
                                      &m_nGetDisplayMethod);
        statement.ForEachRow(vec_values, [&](UDBRecordSet* p_rows) {
            n_method = p_rows->ReadInt(0);
            b_found = true;
            return false;
        });
    }
    // Without a stored method n_method still holds what the caller put in.
    if (!b_found)
        return false;
    // A stored method is normally returned as it is. Only -7 (maximum) and -6 (minimum) have to be
    // resolved to a result's index, which fails when the item has no results; n_method then still
    // holds the code.
    if (n_method != kMaxIndex && n_method != kMinIndex)
        return true;
    return GetMValueIndex(sz_table, n_item_id, sz_qualifier, n_method);
}

bool UUnivMeasTable::GetMValueIndex(const char* sz_table, std::int32_t n_item_id, const char* sz_qualifier,
                                    std::int32_t& n_method)
{
    if (n_method != kMaxIndex && n_method != kMinIndex)
        return false;
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    ItemAndQualifier(condition, vec_values, n_item_id, QualifierText(sz_qualifier));
    // The average must not compete, as the answer has to be the index of a single result.
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", ">=", IntValue(0));
    std::vector<UMeasRowData> vec_rows;
    ReadRows(sz_table, condition, vec_values, nullptr, vec_rows);
    if (vec_rows.empty())
        return false;
    const bool b_max = n_method == kMaxIndex;
    // Rows may have been saved in different units, so all are compared in the unit of the first.
    // With 12 mm at index 0 and 1.5 cm at index 1, the second converts to 15 mm and a maximum
    // search gives index 1.
    const auto unit = static_cast<UnitType>(vec_rows.front().m_nUnit);
    float f_best = b_max ? kMaxStart : kMinStart;
    // Stands as the answer when every value is out of range or none beats the start value, so rows
    // that exist always lead to an index.
    std::int32_t n_winner = vec_rows.front().m_nIndex;
    for (const UMeasRowData& row : vec_rows)
    {
        const float f_value = UUnitConverter::Convert(static_cast<UnitType>(row.m_nUnit), row.m_fValue, unit);
        // A value outside the range of the common unit is left out, or it could win as an extreme.
        if (!UUnitConverter::InUnitRange(f_value, unit))
            continue;
        // The comparison is strict, so among equal values the one saved first keeps its place.
        if (b_max ? f_value > f_best : f_value < f_best)
        {
            f_best = f_value;
            n_winner = row.m_nIndex;
        }
    }
    n_method = n_winner;
    return true;
}

// ---- Changing and deleting ----------------------------------------------------

void UUnivMeasTable::ChangeDataId(const char* sz_table, const char* sz_data_guid, std::int32_t n_item_id)
{
    UQueryExpression condition;
    // The new item id goes in first, as Update binds the first value to the column being set.
    std::vector<UDBValuePair> vec_values{IntValue(n_item_id)};
    UUnivTableStatement::AndBound(condition, vec_values, "DataGUId", "=", TextValue(QualifierText(sz_data_guid)));
    Update(sz_table, "DataId", condition, vec_values);
}

// Writes the number to every row of the item, across all qualifiers, kinds and indices.
void UUnivMeasTable::ChangeValue(const char* sz_table, std::int32_t n_item_id, std::int32_t n_value)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values{IntValue(n_value)};
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(n_item_id));
    Update(sz_table, "Value", condition, vec_values);
}

void UUnivMeasTable::DeleteData(const char* sz_table, const UMeasDataInfo& info)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(info.m_nItemId));
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(info.m_nDataItemId));
    // An empty qualifier means all qualifiers here, not rows with an empty one.
    if (!info.m_strQualifier.empty())
        UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=", TextValue(info.m_strQualifier));
    // Keeps the display method, so the user's choice outlives the deleted values. The average goes
    // with the results.
    UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "<>", IntValue(kMethodIndex));
    Delete(sz_table, condition, vec_values, &m_nDelItemDataID);
}

// Only the item restricts this delete. The display-method rows go too, which DeleteData would
// keep.
void UUnivMeasTable::DeleteDataWithAnyQuilifier(const char* sz_table, const UMeasDataInfo& info)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(info.m_nItemId));
    Delete(sz_table, condition, vec_values, nullptr);
}

void UUnivMeasTable::DeleteAndUpdateAssignedData(const char* sz_table, const UMeasDataInfo& data_info,
                                                 const std::map<UGUID, std::int32_t>&)
{
    // The renumbering and the mean below are meant for measured values, so info must name that
    // kind.
    ZUF_ASSERT(MEAS_VALUE == data_info.m_nDataItemId);
    // One step: a failure on the way leaves the rows as they were, never a
    // value deleted while the ones after it still wait to move down.
    UUnivTableStatement::RunInSavepoint(m_pSession, "UnivMeasAssign",
                                        [&]() { return RemoveAssignedValue(sz_table, data_info); });
}

// Works in three steps: delete the controller's values, move the later indices down by one, then
// refresh the average. It must run inside the caller's savepoint, since returning false is what
// makes the earlier steps be undone.
bool UUnivMeasTable::RemoveAssignedValue(const char* sz_table, const UMeasDataInfo& data_info)
{
    {
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(data_info.m_nItemId));
        UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(MEAS_VALUE));
        if (!data_info.m_strQualifier.empty())
            UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=",
                                          TextValue(data_info.m_strQualifier));
        // The rows to remove are found by their controller, not by index; the index in data_info
        // serves only to close the gap afterwards.
        UUnivTableStatement::AndBound(condition, vec_values, "ControllerUID", "=",
                                      UDBValuePair("", data_info.m_uControllerUID));
        if (!Delete(sz_table, condition, vec_values, nullptr))
            return false;
    }
    // Every row of the item and qualifier, as GetData reads them for -8.
    std::vector<UMeasRowData> vec_rows;
    {
        // Read after the delete, so the removed value is no longer part of the sum and the count.
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        ItemAndQualifier(condition, vec_values, data_info.m_nItemId, data_info.m_strQualifier);
        if (!ReadRows(sz_table, condition, vec_values, &m_nGetDataWithoutIndexID, vec_rows))
            return false;
    }

    const std::int32_t n_gap = data_info.m_nIndex;
    double d_sum = 0.0;
    std::int32_t n_count = 0;
    // A set gives each index once and in ascending order, although several rows can share one.
    // With a gap at 1 and the indices 0, 2 and 3 left, it holds 2 and 3, which become 1 and 2.
    std::set<std::int32_t> set_moved;
    if (n_gap >= 0)
    {
        for (const UMeasRowData& row : vec_rows)
        {
            // Negative codes are no results: counting the old average in would distort the new
            // one.
            if (row.m_nIndex < 0)
                continue;
            d_sum += row.m_fValue;
            ++n_count;
            if (n_gap < row.m_nIndex)
                set_moved.insert(row.m_nIndex);
        }
    }
    // Lower indices first: moving r to r - 1 before r - 1 itself has moved
    // on would merge two results into one index. Rows of a ring that was
    // reused are read in saving order, not in index order, so the order is
    // made here.
    for (const std::int32_t n_index : set_moved)
    {
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values{IntValue(n_index - 1)};
        UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(data_info.m_nItemId));
        UUnivTableStatement::AndBound(condition, vec_values, "ResultNo", "=", IntValue(n_index));
        // Stopping here matters: going on after a failed move would shift the next result onto an
        // index that is still taken.
        if (!Update(sz_table, "ResultNo", condition, vec_values))
            return false;
    }

    // The average rows take the mean of the values left, or go with the last.
    const bool b_keep_average = n_count != 0;
    UQueryExpression average;
    std::vector<UDBValuePair> vec_values;
    // The mean must be the first value because Update binds it to ?1. A delete sets nothing, so
    // its list begins with the condition's values. With 10 and 20 left, the sum of 30 over a count
    // of 2 gives 15.
    if (b_keep_average)
        vec_values.push_back(TextValue(UStrConvertor::fToChar2(d_sum / n_count, 7)));
    UUnivTableStatement::AndBound(average, vec_values, "DataId", "=", IntValue(data_info.m_nItemId));
    UUnivTableStatement::AndBound(average, vec_values, "DataItemId", "=", IntValue(data_info.m_nDataItemId));
    UUnivTableStatement::AndBound(average, vec_values, "ResultNo", "=", IntValue(kAverageIndex));
    return b_keep_average ? Update(sz_table, "Value", average, vec_values)
                          : Delete(sz_table, average, vec_values, nullptr);
}

void UUnivMeasTable::ClearFindDataItem(const char* sz_table, const UMeasDataInfo& info)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "Category", "=", IntValue(info.m_nCategory));
    // Matches rows whose qualifier contains the text. The escape character named here has to be
    // the one ContainsPattern puts into the pattern.
    UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "LIKE",
                                  TextValue(UUnivTableStatement::ContainsPattern(info.m_strQualifier.c_str())),
                                  " ESCAPE '!'");
    // Rows of kind 9 survive this clearing even when category and qualifier match.
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "<>", IntValue(kPictureKind));
    Delete(sz_table, condition, vec_values, nullptr);
}

// Runs one delete per diagnosis item, limited to the measurement named by its GUID. The results
// are not looked at, so a failed delete does not stop the ones after it.
void UUnivMeasTable::ClearDiagnoseDataItem(const char* sz_table, const UMeasDataInfo& info)
{
    for (const std::int32_t n_item_id : kDiagnoseItems)
    {
        UQueryExpression condition;
        std::vector<UDBValuePair> vec_values;
        UUnivTableStatement::AndBound(condition, vec_values, "MeasGUId", "=", TextValue(info.m_strMeasGUID));
        UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", IntValue(n_item_id));
        Delete(sz_table, condition, vec_values, nullptr);
    }
}

// The GUID comes first and the table second, the reverse of the other methods. Both are plain text
// pointers, so the compiler does not notice a swap.
bool UUnivMeasTable::ClearAssignedData(const char* sz_meas_guid, const char* sz_table)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataItemId", "=", IntValue(kAssignKind));
    UUnivTableStatement::AndBound(condition, vec_values, "MeasGUId", "=", TextValue(QualifierText(sz_meas_guid)));
    return Delete(sz_table, condition, vec_values, nullptr);
}

void UUnivMeasTable::ClearAllData(const char* sz_table, const char* sz_qualifier)
{
    // The last argument is true here and false in the find table, because this table has
    // display-method rows to keep.
    UUnivTableStatement::ClearQualifierRows(m_pSession, sz_table, sz_qualifier, true);
}

void UUnivMeasTable::ClearAllData(const char* sz_table)
{
    // Nothing restricts this delete, so the display methods go as well, unlike in the overload
    // with a qualifier.
    UQueryExpression condition;
    Delete(sz_table, condition, {}, nullptr);
}

// Runs no query: it only tells whether the rows the caller has already read contain anything.
bool UUnivMeasTable::GetDiagnoseData(const std::vector<UMeasRowData>& vec_rows) { return !vec_rows.empty(); }

// ---- Members without effect ---------------------------------------------------

bool UUnivMeasTable::CreateTable(const char*) { return false; }

void UUnivMeasTable::InsertIndexData(const char*, const UMeasDataInfo&) {}

bool UUnivMeasTable::AddAssignIndexData(const char*, const UMeasDataInfo&) { return false; }

bool UUnivMeasTable::UpdatePatientSeriesInfo(const char*, std::int32_t, std::int32_t, std::int32_t,
                                             UQueryExpression*)
{
    return false;
}

bool UUnivMeasTable::SaveDiagnoseData(const char*, const UUnivMeasData*) { return false; }

bool UUnivMeasTable::SaveAssignedData(const char*, const UUnivMeasData*) { return false; }

bool UUnivMeasTable::GetAssignedData(const char*, const char*, std::vector<UMeasRowData>&) { return true; }
