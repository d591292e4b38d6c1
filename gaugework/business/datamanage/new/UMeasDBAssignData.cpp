#include "UMeasDBAssignData.h"

#include "UDBPropertyExp.h"
#include "UDBSession.h"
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

void UMeasDBAssignData::Reset() { m_Data = Data{}; }

bool UMeasDBAssignData::Save(UDBSession* p_session) const
{
    const UGUID& mItemId = m_Data.mItemId;
    ZUF_ASSERT(!mItemId.IsNull());
    if (p_session == nullptr)
        return false;
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", mItemId));
    if (m_Data.m_strValue.empty())
        return UMeasDBTableOps::DeleteRows(p_session, TableName(), &key);
    return p_session->Update(&m_Persist, &key);
}

bool UMeasDBAssignData::Delete(UDBSession* p_session, const char* sz_rpt_name)
{
    if (sz_rpt_name == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("RptName", sz_rpt_name));
    return UMeasDBTableOps::DeleteRows(p_session, TableName(), &condition);
}

bool UMeasDBAssignData::AppendRows(UDBSession* p_session, UQueryExpression* p_condition,
                                   std::vector<UMeasDBAssignData>& vec_list)
{
    if (p_session == nullptr)
        return false;
    UDBPropertyExp order;
    order.SetAscOrder("rowid");
    UMeasDBAssignData row;
    bool b_any = false;
    for (bool b_row = p_session->Get(p_condition, row.m_Persist, &order); b_row;
         b_row = p_session->Get(nullptr, row.m_Persist))
    {
        vec_list.push_back(row);
        b_any = true;
    }
    p_session->Finalize();
    return b_any;
}

bool UMeasDBAssignData::GetDataList(UDBSession* p_session, const char* sz_rpt_name,
                                    std::vector<UMeasDBAssignData>& vec_list)
{
    if (sz_rpt_name == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("RptName", sz_rpt_name));
    return AppendRows(p_session, &condition, vec_list);
}

bool UMeasDBAssignData::GetDataList(UDBSession* p_session, std::vector<UMeasDBAssignData>& vec_list)
{
    UQueryExpression every_row;
    return AppendRows(p_session, &every_row, vec_list);
}

bool UMeasDBAssignData::HasDataInDB(UDBSession* p_session)
{
    std::int32_t n_any = 0;
    return p_session != nullptr && p_session->Get(&n_any, DB_INT, "SELECT EXISTS (SELECT 1 FROM AssignData)") &&
           n_any == 1;
}
