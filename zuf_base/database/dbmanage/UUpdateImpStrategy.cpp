#include "UUpdateImpStrategy.h"

#include "DBSqlText.h"
#include "UDBSession.h"

UUpdateImpStrategy::UUpdateImpStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps,
                                       const std::vector<const char*>& vec_keys)
    : UImportStrategy(p_table_def, vec_maps), m_vKeys(vec_keys), m_nKeyCount(static_cast<std::int32_t>(vec_keys.size()))
{
}

bool UUpdateImpStrategy::Import(UDBSession* p_session, const char* sz_file, const char* sz_table,
                                const char* sz_db_name)
{
    if (m_nKeyCount <= 0)
        return false;
    for (const char* sz_key : m_vKeys)
        if (sz_key == nullptr || sz_key[0] == '\0')
            return false;
    return AttachAndCopy(p_session, sz_file, sz_table, sz_db_name,
                         [&] { return DeleteMatching(p_session, sz_table, sz_db_name); });
}

bool UUpdateImpStrategy::DeleteMatching(UDBSession* p_session, const char* sz_table, const char* sz_db_name)
{
    // One statement however many rows are imported: the engine matches the
    // keys itself, so no list of values has to fit anywhere.
    const std::string receiving_table = SQLQuotedName(sz_table);
    std::string match;
    for (const char* sz_key : m_vKeys)
    {
        if (!match.empty())
            match += " AND ";
        const std::string key = SQLQuotedName(sz_key);
        match += "imported." + key + " = " + receiving_table + "." + key;
    }
    const std::string sql = "DELETE FROM " + ReceivingName(sz_table, sz_db_name) + " WHERE EXISTS (SELECT 1 FROM " +
                            ImportedName(sz_table) + " AS imported WHERE " + match + ")";
    // A delete that fails must fail the import: the imported rows would
    // otherwise stand beside the ones they replace.
    return p_session->ExecDML(sql.c_str());
}
