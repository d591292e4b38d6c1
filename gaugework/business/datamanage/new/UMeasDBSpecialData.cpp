#include "UMeasDBSpecialData.h"

#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UMeasDBRawData.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>

namespace
{
constexpr std::int32_t kFieldNum = 5;
using D = UMeasDBSpecialData::Data;

void AndNotIndependent(UQueryExpression& condition)
{
    condition.And(UQueryExpression::NotEqualExp("SpecialType", 4));
    condition.And(UQueryExpression::NotEqualExp("SpecialType", 5));
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBSpecialData::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::SpecialData();
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "ItemId", offsetof(D, m_nItemId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Qualifier", offsetof(D, m_strQualifier), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "MeasSequence", offsetof(D, m_nIndex), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "SpecialType", offsetof(D, m_nSpecialType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Value", offsetof(D, m_strValue), DB_STRING, true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

UMeasDBSpecialData::UMeasDBSpecialData() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data)
{
    // Every row of the table is written by the same statements: compiled
    // once per connection, not at every save.
    m_Persist.SetStmtID(UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_SPECIAL_INSERT),
                        UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_SPECIAL_UPDATE));
}

UMeasDBSpecialData::UMeasDBSpecialData(const Data& data) : UMeasDBSpecialData() { m_Data = data; }

UMeasDBSpecialData::UMeasDBSpecialData(const UMeasDBSpecialData& other) : UMeasDBSpecialData() { *this = other; }

UMeasDBSpecialData& UMeasDBSpecialData::operator=(const UMeasDBSpecialData& other)
{
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBSpecialData::~UMeasDBSpecialData() = default;

void UMeasDBSpecialData::Reset() { m_Data = Data{}; }

bool UMeasDBSpecialData::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", m_Data.m_nItemId));
    key.And(UQueryExpression::EqualExp("Qualifier", m_Data.m_strQualifier));
    key.And(UQueryExpression::EqualExp("MeasSequence", m_Data.m_nIndex));
    // A text that travels with the value must never overwrite an
    // independent one of the same value, nor the other way round.
    if (IsIndependentType(m_Data.m_nSpecialType))
        key.And(UQueryExpression::EqualExp("SpecialType", m_Data.m_nSpecialType));
    else
        AndNotIndependent(key);
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBSpecialData::Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                              std::int32_t n_index, std::int32_t n_special_type)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ItemId", n_item_id));
    condition.And(UQueryExpression::EqualExp("MeasSequence", n_index));
    condition.And(UQueryExpression::EqualExp("SpecialType", n_special_type));
    UMeasDBTableOps::AndQualifier(condition, sz_qualifier);
    const bool b_found = p_service->m_pSession->Get(&condition, m_Persist);
    p_service->m_pSession->Finalize();
    return b_found;
}

bool UMeasDBSpecialData::DeleteData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                                    std::int32_t n_index)
{
    // Every save of a value deletes first: the statement is compiled once
    // per shape.
    UMeasDBTableOps::BoundItemCondition bound;
    UMeasDBTableOps::MakeBoundItemCondition(bound, n_item_id, sz_qualifier, n_index);
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::SpecialData()->szTableFullName, bound,
                                       UMeasDBTableOps::SLOT_SPECIAL_DELETE, AndNotIndependent);
}
