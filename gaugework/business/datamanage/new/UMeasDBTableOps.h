#pragma once

#include "GaugeworkExport.h"

class UMeasDBService;
class UQueryExpression;

// Row deletes shared by the store's record classes.
class GAUGEWORK_EXPORT UMeasDBTableOps
{
public:
    // Deletes the rows of the table the condition finds (every row for a
    // null condition). A missing table is reported, and the delete is issued
    // anyway so that the session's own failure decides the result.
    static bool DeleteRows(UMeasDBService* p_service, const char* p_table_name, UQueryExpression* p_condition);
};
