#pragma once

#include "UImportStrategy.h"

// Replaces the rows of the receiving table whose key columns equal those of
// an imported row, and adds the other imported rows. The key columns have the
// same names in both tables.
class ZUF_BASE_EXPORT UUpdateImpStrategy : public UImportStrategy
{
public:
    UUpdateImpStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps,
                       const std::vector<const char*>& vec_keys);

    using UImportStrategy::Import;
    // False without key columns, before anything is attached.
    bool Import(UDBSession* p_session, const char* sz_file, const char* sz_table, const char* sz_db_name) override;

private:
    bool DeleteMatching(UDBSession* p_session, const char* sz_table, const char* sz_db_name);

    std::vector<const char*> m_vKeys;
    std::int32_t m_nKeyCount;
};
