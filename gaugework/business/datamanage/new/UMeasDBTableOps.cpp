#include "UMeasDBTableOps.h"

#include "UMeasDBRawData.h"
#include "UMeasDBService.h"

bool UMeasDBTableOps::DeleteRows(UMeasDBService* p_service, const char* p_table_name, UQueryExpression* p_condition)
{
    if (p_service == nullptr || p_table_name == nullptr)
        return false;
    return p_service->Delete(p_table_name, p_condition);
}

bool UMeasDBTableOps::DeleteRows(UMeasDBService* p_service, const char* p_table_name, BoundItemCondition& bound,
                                 std::int32_t (&a_stmt_ids)[BoundItemCondition::s_nShapes])
{
    if (p_service == nullptr || p_table_name == nullptr)
        return false;
    return p_service->Delete(p_table_name, &bound.condition, bound.aPairs, bound.nPairs, &a_stmt_ids[bound.nShape]);
}

void UMeasDBTableOps::MakeBoundItemCondition(BoundItemCondition& bound, std::int32_t n_item_id,
                                             const char* sz_qualifier, std::int32_t n_index)
{
    bound.condition.And(UQueryExpression::PropEqualExp("ItemId", "?1"));
    bound.aPairs[0] = UDBValuePair("ItemId", n_item_id);
    bound.nPairs = 1;
    bound.nShape = 0;
    if (UMeasDBRawData::IsQualifierValid(sz_qualifier))
    {
        bound.condition.And(UQueryExpression::PropEqualExp("Qualifier", bound.nPairs == 1 ? "?2" : "?3"));
        bound.aPairs[bound.nPairs++] = UDBValuePair("Qualifier", sz_qualifier);
        bound.nShape |= 1;
    }
    if (UMeasDBRawData::IsIndexValid(n_index))
    {
        bound.condition.And(UQueryExpression::PropEqualExp("MeasSequence", bound.nPairs == 1 ? "?2" : "?3"));
        bound.aPairs[bound.nPairs++] = UDBValuePair("MeasSequence", n_index);
        bound.nShape |= 2;
    }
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
