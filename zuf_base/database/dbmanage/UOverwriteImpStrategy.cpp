#include "UOverwriteImpStrategy.h"

#include "UDBSession.h"

UOverwriteImpStrategy::UOverwriteImpStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps)
    : UImportStrategy(p_table_def, vec_maps)
{
}

bool UOverwriteImpStrategy::Import(UDBSession* p_session, const char* sz_file, const char* sz_table,
                                   const char* sz_db_name)
{
    return AttachAndCopy(p_session, sz_file, sz_table, sz_db_name,
                         [&] { return DeleteAll(p_session, sz_table, sz_db_name); });
}

bool UOverwriteImpStrategy::DeleteAll(UDBSession* p_session, const char* sz_table, const char* sz_db_name)
{
    // A delete that fails must fail the import: the inserted rows would
    // otherwise stand beside the old ones.
    return p_session->ExecDML(("DELETE FROM " + ReceivingName(sz_table, sz_db_name)).c_str());
}
