#include "UMeasDBTableOps.h"

#include "UMeasDBService.h"

bool UMeasDBTableOps::DeleteRows(UMeasDBService* p_service, const char* p_table_name, UQueryExpression* p_condition)
{
    if (p_service == nullptr || p_table_name == nullptr)
        return false;
    return p_service->Delete(p_table_name, p_condition);
}
