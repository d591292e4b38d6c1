#include "UMeasDBMeasTypeDef.h"

#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UDBValuePair.h"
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
using D = UMeasDBMeasTypeDef::Data;

UQueryExpression ItemKey(std::int32_t n_item_id)
{
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", n_item_id));
    return key;
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBMeasTypeDef::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::MeasTypeDef();
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "ItemId", offsetof(D, m_nItemId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Region", offsetof(D, m_nRegion), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "IsCustom", offsetof(D, m_nIsCustom), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "IsCalcItem", offsetof(D, m_nIsCalcItem), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "CalcMethod", offsetof(D, m_nCalcMethod), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "UniqueName", offsetof(D, m_strUniqueName), DB_STRING, true, true, -1, false,
                         "main"),
        UPersistFieldDef(p_table, "IsRptDisPlay", offsetof(D, m_nIsRptDisplay), DB_INT, true, true, -1, false,
                         "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

UMeasDBMeasTypeDef::UMeasDBMeasTypeDef() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data)
{
    // Every row of the table is written by the same statements: compiled
    // once per connection, not at every save.
    m_Persist.SetStmtID(UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_TYPE_INSERT),
                        UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_TYPE_UPDATE));
}

UMeasDBMeasTypeDef::UMeasDBMeasTypeDef(const Data& data) : UMeasDBMeasTypeDef() { m_Data = data; }

UMeasDBMeasTypeDef::UMeasDBMeasTypeDef(const UMeasDBMeasTypeDef& other) : UMeasDBMeasTypeDef() { *this = other; }

UMeasDBMeasTypeDef& UMeasDBMeasTypeDef::operator=(const UMeasDBMeasTypeDef& other)
{
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBMeasTypeDef::~UMeasDBMeasTypeDef() = default;

void UMeasDBMeasTypeDef::Reset() { m_Data = Data{}; }

bool UMeasDBMeasTypeDef::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression key = ItemKey(m_Data.m_nItemId);
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBMeasTypeDef::Load(UMeasDBService* p_service, std::int32_t n_item_id)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression key = ItemKey(n_item_id);
    const bool b_found = p_service->m_pSession->Get(&key, m_Persist);
    p_service->m_pSession->Finalize();
    if (b_found)
    {
        const std::int32_t m_nItemId = m_Data.m_nItemId;
        ZUF_ASSERT(m_nItemId == n_item_id);
    }
    return b_found;
}

bool UMeasDBMeasTypeDef::Delete(UMeasDBService* p_service, std::int32_t n_item_id)
{
    UQueryExpression key = ItemKey(n_item_id);
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::MeasTypeDef()->szTableFullName, &key);
}

bool UMeasDBMeasTypeDef::GetDataListByRegion(std::vector<UMeasDBMeasTypeDef>& vec_list, UMeasDBService* p_service,
                                             std::int32_t n_region)
{
    vec_list.clear();
    if (p_service == nullptr)
        return false;
    UMeasDBMeasTypeDef row;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("Region", n_region));
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
        vec_list.push_back(row);
    p_service->m_pSession->Finalize();
    return !vec_list.empty();
}

bool UMeasDBMeasTypeDef::GetCustomItemId(UMeasDBService* p_service, std::map<std::int32_t, std::string>& map_custom)
{
    if (p_service == nullptr)
        return false;
    UMeasDBMeasTypeDef row;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("IsCustom", 1));
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
        map_custom[row.m_Data.m_nItemId] = row.m_Data.m_strUniqueName;
    p_service->m_pSession->Finalize();
    return !map_custom.empty();
}

bool UMeasDBMeasTypeDef::UpdateItemDisplayState(UMeasDBService* p_service, std::int32_t n_item_id, std::int32_t n_state)
{
    if (p_service == nullptr)
        return false;
    const UDBValuePair pair("IsRptDisPlay", n_state);
    UQueryExpression key = ItemKey(n_item_id);
    return p_service->m_pSession->Update(UMeasDBTableDefs::MeasTypeDef()->szTableFullName, &pair, 1, &key);
}
