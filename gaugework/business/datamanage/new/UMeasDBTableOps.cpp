#include "UMeasDBTableOps.h"

#include "UMeasDBRawData.h"
#include "UMeasDBService.h"

bool UMeasDBTableOps::DeleteRows(UMeasDBService* p_service, const char* p_table_name, UQueryExpression* p_condition)
{
    if (p_service == nullptr || p_table_name == nullptr)
        return false;
    return p_service->Delete(p_table_name, p_condition);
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
