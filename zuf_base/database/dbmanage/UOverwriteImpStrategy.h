#pragma once

#include "UImportStrategy.h"

// Replaces every row of the receiving table by the imported rows.
class ZUF_BASE_EXPORT UOverwriteImpStrategy : public UImportStrategy
{
public:
    UOverwriteImpStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps);

    using UImportStrategy::Import;
    bool Import(UDBSession* p_session, const char* sz_file, const char* sz_table, const char* sz_db_name) override;

private:
    bool DeleteAll(UDBSession* p_session, const char* sz_table, const char* sz_db_name);
};
