#pragma once

#include "UImportStrategy.h"

// Adds the imported rows to those already in the receiving table.
class ZUF_BASE_EXPORT UAppendImpStrategy : public UImportStrategy
{
public:
    UAppendImpStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps);

    using UImportStrategy::Import;
    bool Import(UDBSession* p_session, const char* sz_file, const char* sz_table, const char* sz_db_name) override;
};
