#include "UMeasDBTableOps.h"

#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UException.h"
#include "UMeasDBRawData.h"
#include "UMeasDBService.h"

#include <algorithm>
#include <iterator>
#include <mutex>

bool UMeasDBTableOps::DeleteRows(UMeasDBService* p_service, const char* p_table_name, UQueryExpression* p_condition)
{
    if (p_service == nullptr || p_table_name == nullptr)
        return false;
    return p_service->Delete(p_table_name, p_condition);
}

namespace
{
// -1 until reserved: a connection then gives the slot an id of its own on
// first use.
std::int32_t* StatementIds()
{
    static std::int32_t* s_pIds = [] {
        static std::int32_t s_aIds[UMeasDBTableOps::SLOT_COUNT];
        std::fill(std::begin(s_aIds), std::end(s_aIds), -1);
        return s_aIds;
    }();
    return s_pIds;
}

std::once_flag g_StatementIdsOnce;
} // namespace

std::int32_t* UMeasDBTableOps::StatementId(StatementSlot e_slot) { return &StatementIds()[e_slot]; }

void UMeasDBTableOps::ReserveStatementIds(UDBManage* p_manage)
{
    if (p_manage == nullptr)
        return;
    // Reserved before any statement uses them, the ids are only read later:
    // connections on several threads never write them.
    std::call_once(g_StatementIdsOnce, [p_manage] {
        std::int32_t* p_ids = StatementIds();
        for (std::int32_t n = 0; n < SLOT_COUNT; ++n)
            p_ids[n] = p_manage->GetStatementUniqueID();
    });
}

namespace
{
// The statement compiled in the slot for this connection, null when none is.
UDBStatement* PooledStatement(UDBManage* p_manage, const std::int32_t* p_stmt_id)
{
    return p_manage != nullptr && *p_stmt_id != -1 ? p_manage->GetStatementFromPool(*p_stmt_id) : nullptr;
}
} // namespace

bool UMeasDBTableOps::DeleteRows(UMeasDBService* p_service, const char* p_table_name, BoundItemCondition& bound,
                                 StatementSlot e_first_slot, const std::function<void(UQueryExpression&)>& narrow)
{
    if (p_service == nullptr || p_table_name == nullptr)
        return false;
    std::int32_t* p_stmt_id = StatementId(static_cast<StatementSlot>(e_first_slot + bound.nShape));
    UDBSession* p_session = p_service->m_pSession;
    if (UDBStatement* p_stmt = PooledStatement(p_session != nullptr ? p_session->GetDBManage() : nullptr, p_stmt_id))
    {
        // What the session's bound delete does with the statement it would
        // find under the same id, without writing the text again.
        p_session->ErrorCode(); // start from a clear code
        bool b_done = p_session->PrepareStmt(p_stmt, bound.aPairs, bound.nPairs);
        if (b_done)
        {
            p_stmt->Execute();
            b_done = p_session->ErrorCode() == 0;
        }
        if (!b_done)
            ZUF_ASSERT(p_session->IsTableExists(p_table_name));
        return b_done;
    }
    BuildCondition(bound);
    if (narrow)
        narrow(bound.condition);
    return p_service->Delete(p_table_name, &bound.condition, bound.aPairs, bound.nPairs, p_stmt_id);
}

bool UMeasDBTableOps::ReadRows(UMeasDBService* p_service, const char* sz_sql, const UDBValuePair* p_values,
                               std::int32_t n_num, StatementSlot e_slot,
                               const std::function<void(UDBRecordSet&)>& reader)
{
    if (sz_sql == nullptr || sz_sql[0] == '\0')
        return false;
    return ReadRows(
        p_service, [sz_sql] { return std::string(sz_sql); }, p_values, n_num, e_slot, reader);
}

bool UMeasDBTableOps::ReadRows(UMeasDBService* p_service, const std::function<std::string()>& make_sql,
                               const UDBValuePair* p_values, std::int32_t n_num, StatementSlot e_slot,
                               const std::function<void(UDBRecordSet&)>& reader)
{
    if (p_service == nullptr)
        return false;
    UDBSession* p_session = p_service->m_pSession;
    UDBManage* p_manage = p_session != nullptr ? p_session->GetDBManage() : nullptr;
    if (p_manage == nullptr)
        return false;
    UDBStatement* p_stmt = PooledStatement(p_manage, StatementId(e_slot));
    if (p_stmt == nullptr)
    {
        const std::string str_sql = make_sql();
        if (str_sql.empty())
            return false;
        p_stmt = p_manage->CompileStatement(StatementId(e_slot), str_sql.c_str());
    }
    if (p_stmt == nullptr)
        return false;
    if (n_num == 0 || p_session->PrepareStmt(p_stmt, p_values, n_num))
    {
        // The connection is held from the first step to the last row, so
        // that the engine takes its lock once for the read instead of at
        // every step and column; it is let go before the statement resets.
        UDBRecordSet* p_set = p_stmt->Execute();
        if (p_set != nullptr)
        {
            const UDBRecordSet::ConnectionHold hold(*p_set);
            for (; !p_set->AtEnd(); p_set->StepRow())
                reader(*p_set);
        }
    }
    // A failed step may have finalized the statement; the pool then
    // compiles it anew on the next call.
    if (p_stmt->IsPrepared())
        p_stmt->Reset();
    return true;
}

void UMeasDBTableOps::MakeBoundItemCondition(BoundItemCondition& bound, std::int32_t n_item_id,
                                             const char* sz_qualifier, std::int32_t n_index)
{
    bound.aPairs[0] = UDBValuePair("ItemId", n_item_id);
    bound.nPairs = 1;
    bound.nShape = 0;
    if (UMeasDBRawData::IsQualifierValid(sz_qualifier))
    {
        bound.aPairs[bound.nPairs++] = UDBValuePair("Qualifier", sz_qualifier);
        bound.nShape |= 1;
    }
    if (UMeasDBRawData::IsIndexValid(n_index))
    {
        bound.aPairs[bound.nPairs++] = UDBValuePair("MeasSequence", n_index);
        bound.nShape |= 2;
    }
}

void UMeasDBTableOps::BuildCondition(BoundItemCondition& bound)
{
    bound.condition = UQueryExpression();
    bound.condition.And(UQueryExpression::PropEqualExp("ItemId", "?1"));
    if ((bound.nShape & 1) != 0)
        bound.condition.And(UQueryExpression::PropEqualExp("Qualifier", "?2"));
    if ((bound.nShape & 2) != 0)
        bound.condition.And(UQueryExpression::PropEqualExp("MeasSequence", (bound.nShape & 1) != 0 ? "?3" : "?2"));
}

UQueryExpression UMeasDBTableOps::ItemCondition(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ItemId", n_item_id));
    AndQualifier(condition, sz_qualifier);
    if (UMeasDBRawData::IsIndexValid(n_index))
        condition.And(UQueryExpression::EqualExp("MeasSequence", n_index));
    return condition;
}

void UMeasDBTableOps::AndQualifier(UQueryExpression& condition, const char* sz_qualifier)
{
    if (UMeasDBRawData::IsQualifierValid(sz_qualifier))
        condition.And(UQueryExpression::EqualExp("Qualifier", sz_qualifier));
}
