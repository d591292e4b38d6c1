/*
 * Runs an append import by passing the arguments unchanged to AttachAndCopy, with null as the
 * last, and returning its answer.
 */
#include "UAppendImpStrategy.h"

UAppendImpStrategy::UAppendImpStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps)
    : UImportStrategy(p_table_def, vec_maps)
{
}

bool UAppendImpStrategy::Import(UDBSession* p_session, const char* sz_file, const char* sz_table,
                                const char* sz_db_name)
{
    return AttachAndCopy(p_session, sz_file, sz_table, sz_db_name, nullptr);
}
