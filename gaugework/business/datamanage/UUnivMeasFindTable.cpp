/*
 * Keeps one text value per owner GUID and qualifier, and reads, replaces, clears and re-tags those
 * rows. Saving deletes the old rows and inserts the new one inside a savepoint, while reads go
 * through a statement helper that hands each row to a callback. Conditions and their bound values
 * are built side by side, so the order of AndBound calls is the order of the values. The two
 * statement slots are static and therefore shared by all instances.
 */
#include "UUnivMeasFindTable.h"

#include "DBGUID.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UDMLSQLMaker.h"
#include "UMeasDBRawData.h"
#include "UMeasFindRowData.h"
#include "UQueryExpression.h"
#include "USTableSelectSQLMaker.h"
#include "UTableDef.h"
#include "UUnivMeasFindData.h"
#include "UUnivTableStatement.h"

#include <string>

std::int32_t UUnivMeasFindTable::m_nDelItemDataID = -1;
std::int32_t UUnivMeasFindTable::m_nGetDataWithoutIndexID = -1;

namespace
{
constexpr const char* kTableName = "MeasFindTable";

constexpr UTableFieldDef Col(const char* sz_name, DB_DATA_TYPE t_type)
{
    return UTableFieldDef{sz_name, t_type, false, 0, nullptr, 0.0f, false, false};
}

// The positions count from 0 and are relied on elsewhere: GetAllMeasData reads places 3, 4 and 5,
// SaveData starts at place 3, and kTable states the count of 6. Moving or adding a column means
// changing all of them.
const UTableFieldDef kColumns[] = {Col("TAG_PatientIndex", DB_INT), Col("TAG_StudyIndex", DB_INT),
                                   Col("TAG_SeriesIndex", DB_INT),  Col("DataId", DB_GUID),
                                   Col("Qualifier", DB_STRING),     Col("Value", DB_STRING)};
// The columns a save writes: DataId, Qualifier, Value.
constexpr std::int32_t kFirstSavedColumn = 3;
constexpr std::int32_t kSavedColumns = 3;

const UTableDef kTable{kTableName, kColumns, 6, nullptr, 0, nullptr, nullptr, nullptr, 0,
                       nullptr,    nullptr,  nullptr, 0};

std::string ReadText(UDBRecordSet* p_rows, std::int32_t n_column)
{
    // The second check matters because building a std::string from a null pointer is undefined
    // behaviour.
    const char* sz_text = p_rows->ReadString(n_column, "");
    return sz_text != nullptr ? sz_text : "";
}

// The condition of the rows of an owner, and of a qualifier when given.
void OwnerCondition(UQueryExpression& condition, std::vector<UDBValuePair>& vec_values, const UGUID& data_id,
                    const char* sz_qualifier)
{
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", UDBValuePair("", data_id));
    // A null or empty qualifier adds no condition, so the rows of the owner match under every
    // qualifier.
    if (sz_qualifier != nullptr && *sz_qualifier != '\0')
        UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=", UDBValuePair("", sz_qualifier));
}
} // namespace

UUnivMeasFindTable::UUnivMeasFindTable(UDBSession* p_session) : m_pSession(p_session) {}

UUnivMeasFindTable::~UUnivMeasFindTable() = default;

bool UUnivMeasFindTable::CreateTable()
{
    return m_pSession != nullptr && m_pSession->CreateTable(&kTable);
}

bool UUnivMeasFindTable::SaveData(const UUnivMeasFindData& data)
{
    // Delete and insert stand or fall together, so that a failed insert
    // never leaves the owner without its old value.
    return UUnivTableStatement::RunInSavepoint(m_pSession, "UnivMeasFindSave", [&]() {
        UQueryExpression owner;
        std::vector<UDBValuePair> vec_owner;
        UUnivTableStatement::AndBound(owner, vec_owner, "DataId", "=", UDBValuePair("", data.m_uDataId));
        UUnivTableStatement::AndBound(owner, vec_owner, "Qualifier", "=",
                                      UDBValuePair("", data.m_strQualifier.c_str()));
        if (!UUnivTableStatement::Delete(m_pSession, kTableName, owner, vec_owner, &m_nDelItemDataID))
            return false;
        // The insert names DataId, Qualifier and Value in the order of kColumns, and the values
        // given to Run must follow that same order. The three index columns are not written here;
        // UpdatePatientSeriesInfo sets them.
        UDMLSQLMaker maker(kTableName);
        UUnivTableStatement statement(m_pSession, maker.MakeInsertSQL(kColumns + kFirstSavedColumn, kSavedColumns),
                                      nullptr);
        const std::string str_value = UMeasDBRawData::FormatUnivMeasValue(data.m_Value);
        return statement.Run({UDBValuePair("", data.m_uDataId), UDBValuePair("", data.m_strQualifier.c_str()),
                              UDBValuePair("", str_value.c_str())});
    });
}

void UUnivMeasFindTable::GetData(UMeasFindRowData& row)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    UUnivTableStatement::AndBound(condition, vec_values, "DataId", "=", UDBValuePair("", row.m_uDataId));
    // The qualifier is compared even when it is empty, so an empty one finds only rows stored with
    // an empty qualifier. ClearData treats an empty qualifier differently and takes all of the
    // owner's rows.
    UUnivTableStatement::AndBound(condition, vec_values, "Qualifier", "=",
                                  UDBValuePair("", row.m_strQualifier.c_str()));
    UDBPropertyExp order;
    order.SetAscOrder("rowid");
    USTableSelectSQLMaker maker(kTableName);
    UUnivTableStatement statement(m_pSession, maker.MakeSelectFieldSQL("Value", &condition, &order),
                                  &m_nGetDataWithoutIndexID);
    // Returning false ends the walk after the first row, which is the one with the lowest rowid.
    // Without a row the callback does not run and the record keeps its value text.
    statement.ForEachRow(vec_values, [&row](UDBRecordSet* p_rows) {
        row.m_strValue = ReadText(p_rows, 0);
        return false;
    });
}

void UUnivMeasFindTable::GetAllMeasData(const char* sz_table, std::vector<UMeasFindRowData>& vec_rows)
{
    vec_rows.clear();
    if (!UUnivTableStatement::IsPlainName(sz_table))
        return;
    UDBPropertyExp order;
    order.SetAscOrder("rowid");
    USTableSelectSQLMaker maker(sz_table);
    UUnivTableStatement statement(m_pSession, maker.MakeSelectFieldSQL(nullptr, nullptr, &order), nullptr);
    std::vector<UMeasFindRowData> vec_read;
    // Rows are gathered in a local vector and handed over only after a complete read, so a read
    // that breaks off halfway gives an empty result instead of a partial one.
    const bool b_read = statement.ForEachRow({}, [&vec_read](UDBRecordSet* p_rows) {
        UMeasFindRowData row;
        const std::string str_id = ReadText(p_rows, 3);
        // An empty id text becomes the zero GUID without being parsed.
        row.m_uDataId = str_id.empty() ? UGUID(0) : DBGUID().GetGUID(str_id);
        row.m_strQualifier = ReadText(p_rows, 4);
        row.m_strValue = ReadText(p_rows, 5);
        vec_read.push_back(row);
        return true;
    });
    if (b_read)
        vec_rows = std::move(vec_read);
}

bool UUnivMeasFindTable::ClearData(const UGUID& data_id, const char* sz_qualifier)
{
    UQueryExpression condition;
    std::vector<UDBValuePair> vec_values;
    OwnerCondition(condition, vec_values, data_id, sz_qualifier);
    return UUnivTableStatement::Delete(m_pSession, kTableName, condition, vec_values, &m_nDelItemDataID);
}

bool UUnivMeasFindTable::UpdatePatientSeriesInfo(const char* sz_table, std::int32_t n_patient_index,
                                                 std::int32_t n_study_index, std::int32_t n_series_index,
                                                 UQueryExpression* p_condition)
{
    // The session is called directly below, so it has to be checked here first.
    if (m_pSession == nullptr || !UUnivTableStatement::IsPlainName(sz_table))
        return false;
    // The count of 3 passed to Update must match this array.
    const UDBValuePair pairs[] = {UDBValuePair("TAG_PatientIndex", n_patient_index),
                                  UDBValuePair("TAG_StudyIndex", n_study_index),
                                  UDBValuePair("TAG_SeriesIndex", n_series_index)};
    return m_pSession->Update(sz_table, pairs, 3, p_condition);
}

void UUnivMeasFindTable::ClearAllData(const char* sz_table, const char* sz_qualifier)
{
    UUnivTableStatement::ClearQualifierRows(m_pSession, sz_table, sz_qualifier, false);
}

void UUnivMeasFindTable::ClearAllData(const char* sz_table)
{
    // A condition left empty restricts nothing, so the delete covers the whole table.
    UQueryExpression condition;
    UUnivTableStatement::Delete(m_pSession, sz_table, condition, {}, nullptr);
}
