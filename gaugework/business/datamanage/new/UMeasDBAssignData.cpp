/*
 * Keeps assigned results, one row per item id, and lists or removes them by report name. Rows
 * arrive in two ways: session fetches fill m_Data through m_Persist, while Read copies the current
 * row of a record set column by column. Both GetDataList overloads go through AppendRows, which
 * adds to the caller's list in rowid order. Save doubles as the removal of a single item, because
 * an empty value deletes its row.
 */
#include "UMeasDBAssignData.h"

#include "DBGUID.h"
#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UException.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>

namespace
{
constexpr std::int32_t kFieldNum = 7;
using D = UMeasDBAssignData::Data;

const char* TableName() { return UMeasDBTableDefs::AssignData()->szTableFullName; }
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBAssignData::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::AssignData();
    // Each column name is paired with the member that holds it, and the two can differ:
    // "ControlUID" fills m_uControllerUID. Read uses the same column names, so a renamed column
    // has to change in both places.
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "ItemId", offsetof(D, mItemId), DB_GUID, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Name", offsetof(D, m_strName), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Value", offsetof(D, m_strValue), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Unit", offsetof(D, m_nUnit), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "RptName", offsetof(D, m_strRptName), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Edit", offsetof(D, m_bEdit), DB_BOOL, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "ControlUID", offsetof(D, m_uControllerUID), DB_GUID, true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

UMeasDBAssignData::UMeasDBAssignData() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data) {}

UMeasDBAssignData::UMeasDBAssignData(const Data& data) : UMeasDBAssignData() { m_Data = data; }

UMeasDBAssignData::UMeasDBAssignData(const UMeasDBAssignData& other) : UMeasDBAssignData() { *this = other; }

UMeasDBAssignData& UMeasDBAssignData::operator=(const UMeasDBAssignData& other)
{
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBAssignData::~UMeasDBAssignData() = default;

// The unit returns to s_nDefaultUnit and both GUIDs to null.
void UMeasDBAssignData::Reset() { m_Data = Data{}; }

// Const for callers although the update takes m_Persist by non-const pointer, which is why that
// member is mutable.
bool UMeasDBAssignData::Save(UMeasDBService* p_service) const
{
    const UGUID& mItemId = m_Data.mItemId;
    // The item id is the whole key, so records without one would all share the same row.
    ZUF_ASSERT(!mItemId.IsNull());
    if (p_service == nullptr)
        return false;
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", mItemId));
    // Saving an item with "3.5" and later with an empty value leaves no row for it; the result is
    // then that of the delete.
    if (m_Data.m_strValue.empty())
        return UMeasDBTableOps::DeleteRows(p_service, TableName(), &key);
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBAssignData::Delete(UMeasDBService* p_service, const char* sz_rpt_name)
{
    // A missing name is refused and does not widen the delete to other reports.
    if (sz_rpt_name == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("RptName", sz_rpt_name));
    return UMeasDBTableOps::DeleteRows(p_service, TableName(), &condition);
}

// Appends without clearing, and the result tells whether this call found rows: a list holding 3
// entries keeps them, and the call returns false, when nothing matches.
bool UMeasDBAssignData::AppendRows(UMeasDBService* p_service, UQueryExpression* p_condition,
                                   std::vector<UMeasDBAssignData>& vec_list)
{
    if (p_service == nullptr)
        return false;
    UDBPropertyExp order;
    // Rowid order stands for the order of insertion; it is given with the first Get, which starts
    // the query, and not repeated for the following rows.
    order.SetAscOrder("rowid");
    UMeasDBAssignData row;
    bool b_any = false;
    for (bool b_row = p_service->m_pSession->Get(p_condition, row.m_Persist, &order); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
    {
        // Copies the record, because the next Get writes into the same row object.
        vec_list.push_back(row);
        b_any = true;
    }
    p_service->m_pSession->Finalize();
    return b_any;
}

bool UMeasDBAssignData::GetDataList(UMeasDBService* p_service, const char* sz_rpt_name,
                                    std::vector<UMeasDBAssignData>& vec_list)
{
    if (sz_rpt_name == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("RptName", sz_rpt_name));
    return AppendRows(p_service, &condition, vec_list);
}

bool UMeasDBAssignData::GetDataList(UMeasDBService* p_service, std::vector<UMeasDBAssignData>& vec_list)
{
    // An empty expression selects all rows. A nullptr would not do here, since the session's Get
    // takes it as a request for the next row of a running query.
    UQueryExpression every_row;
    return AppendRows(p_service, &every_row, vec_list);
}

bool UMeasDBAssignData::HasDataInDB(UMeasDBService* p_service)
{
    std::int32_t n_any = 0;
    return p_service != nullptr &&
           p_service->m_pSession->Get(&n_any, DB_INT, "SELECT EXISTS (SELECT 1 FROM AssignData)") && n_any == 1;
}

namespace
{
// Null and empty text both become the null GUID, so DBGUID parses text that has at least one
// character.
UGUID ReadGuid(UDBRecordSet* p_record_set, const char* sz_column)
{
    const char* sz_uid = p_record_set->ReadString(sz_column, "");
    return (sz_uid == nullptr || sz_uid[0] == '\0') ? UGUID(0) : DBGUID().GetGUID(sz_uid);
}
} // namespace

// Leaves the record unchanged when there is no current row, and does not step the set, so a caller
// reading several rows has to advance it.
bool UMeasDBAssignData::Read(UDBRecordSet* p_record_set)
{
    if (p_record_set == nullptr || p_record_set->AtEnd())
        return false;
    m_Data.mItemId = ReadGuid(p_record_set, "ItemId");
    m_Data.m_strName = p_record_set->ReadString("Name", "");
    m_Data.m_strValue = p_record_set->ReadString("Value", "");
    // A missing unit reads as 0, not as the 13000 a new record starts with.
    m_Data.m_nUnit = p_record_set->ReadInt("Unit", 0);
    m_Data.m_strRptName = p_record_set->ReadString("RptName", "");
    // Any nonzero number counts as set, so 2 reads as true.
    m_Data.m_bEdit = p_record_set->ReadInt("Edit", 0) != 0;
    m_Data.m_uControllerUID = ReadGuid(p_record_set, "ControlUID");
    return true;
}
