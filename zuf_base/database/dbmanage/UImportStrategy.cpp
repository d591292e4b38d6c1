#include "UImportStrategy.h"

#include "DBSqlText.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UString.h"
#include "UTableDef.h"

#include <cstring>

namespace
{
const char* TextOf(const UString& text) { return text.CStr(); }

const char* NullWhenEmpty(const char* text) { return text != nullptr && text[0] != '\0' ? text : nullptr; }
} // namespace

UImportStrategy::UImportStrategy(const UTableDef* p_table_def, const std::vector<UFieldMap>& vec_maps)
    : m_vFieldMaps(vec_maps), m_nMapCount(static_cast<std::int32_t>(vec_maps.size())), m_pTableDef(p_table_def)
{
}

UImportStrategy::~UImportStrategy() = default;

bool UImportStrategy::Import(UDBSession* p_session, const UString& str_file, const UString& str_table,
                             const UString& str_db_name)
{
    return Import(p_session, TextOf(str_file), TextOf(str_table), NullWhenEmpty(TextOf(str_db_name)));
}

std::string UImportStrategy::ReceivingName(const char* sz_table, const char* sz_db_name)
{
    std::string name;
    if (NullWhenEmpty(sz_db_name) != nullptr)
        name = SQLQuotedName(sz_db_name) + ".";
    return name + SQLQuotedName(sz_table);
}

std::string UImportStrategy::ImportedName(const char* sz_table)
{
    return SQLQuotedName(UDBSession::s_szTmpDBAlias) + "." + SQLQuotedName(sz_table);
}

bool UImportStrategy::Insert(UDBSession* p_session, const char* sz_table, const char* sz_db_name)
{
    if (p_session == nullptr || sz_table == nullptr || sz_table[0] == '\0')
        return false;
    std::string sql = "INSERT INTO " + ReceivingName(sz_table, sz_db_name);
    if (m_nMapCount <= 0)
    {
        sql += " SELECT * FROM " + ImportedName(sz_table);
        return p_session->ExecDML(sql.c_str());
    }
    std::string targets, sources;
    for (std::int32_t n = 0; n < m_nMapCount; ++n)
    {
        const UFieldMap& map = m_vFieldMaps[static_cast<std::size_t>(n)];
        if (map.szTargetField == nullptr || map.szSourceField == nullptr)
            return false;
        if (n > 0)
        {
            targets += ", ";
            sources += ", ";
        }
        targets += SQLQuotedName(map.szTargetField);
        // A source may be an expression written by code: it goes in as it is.
        sources += map.szSourceField;
    }
    sql += " ( " + targets + " ) SELECT " + sources + " FROM " + ImportedName(sz_table);
    return p_session->ExecDML(sql.c_str());
}

bool UImportStrategy::Insert(UDBSession* p_session, const UString& str_table, const UString& str_db_name)
{
    return Insert(p_session, TextOf(str_table), NullWhenEmpty(TextOf(str_db_name)));
}

bool UImportStrategy::AttachAndCopy(UDBSession* p_session, const char* sz_file, const char* sz_table,
                                    const char* sz_db_name, const std::function<bool()>& before)
{
    if (p_session == nullptr || sz_file == nullptr || sz_table == nullptr || sz_table[0] == '\0')
        return false;
    // The file is attached before the transaction starts: the engine refuses
    // to attach one inside a transaction.
    if (!p_session->AttachDatabase(sz_file, UDBSession::s_szTmpDBAlias))
        return false;
    bool b_ok = p_session->StartTransaction();
    if (b_ok)
    {
        b_ok = (!before || before()) && Insert(p_session, sz_table, sz_db_name);
        // A failed commit rolls back by itself.
        if (b_ok)
            b_ok = p_session->CommitTransaction();
        else
            p_session->RollBack();
    }
    p_session->DetachDatabase(UDBSession::s_szTmpDBAlias);
    return b_ok;
}

void UImportStrategy::GetImportLinkFileLst(std::vector<std::string>& vec_files, UDBSession* p_session,
                                           const char* sz_file, const char* sz_table, const char*)
{
    if (p_session == nullptr || m_pTableDef == nullptr || m_pTableDef->pTableFieldDef == nullptr ||
        sz_file == nullptr || sz_table == nullptr || sz_table[0] == '\0')
        return;
    std::vector<std::string> vec_columns;
    for (std::int32_t n = 0; n < m_pTableDef->nFieldNum; ++n)
    {
        const UTableFieldDef& field = m_pTableDef->pTableFieldDef[n];
        if (field.m_tFieldType != DB_FILE_PATH || field.m_FieldName == nullptr)
            continue;
        if (m_nMapCount <= 0)
        {
            vec_columns.push_back(SQLQuotedName(field.m_FieldName));
            continue;
        }
        for (const UFieldMap& map : m_vFieldMaps)
            if (map.szTargetField != nullptr && map.szSourceField != nullptr &&
                std::strcmp(map.szTargetField, field.m_FieldName) == 0)
            {
                vec_columns.emplace_back(map.szSourceField);
                break;
            }
    }
    if (vec_columns.empty())
        return;
    if (!p_session->AttachDatabase(sz_file, UDBSession::s_szTmpDBAlias))
        return;
    std::string sql = "SELECT ";
    for (std::size_t n = 0; n < vec_columns.size(); ++n)
        sql += (n == 0 ? "" : ", ") + vec_columns[n] + " ";
    sql += "FROM " + ImportedName(sz_table);
    for (UDBRecordSet* rs = p_session->ExecQuery(sql.c_str()); rs != nullptr && !rs->AtEnd(); rs->StepRow())
        for (std::int32_t n = 0; n < static_cast<std::int32_t>(vec_columns.size()); ++n)
        {
            const char* sz_path = rs->ReadString(n, "");
            if (sz_path != nullptr && sz_path[0] != '\0')
                vec_files.emplace_back(sz_path);
        }
    p_session->DetachDatabase(UDBSession::s_szTmpDBAlias);
}

void UImportStrategy::GetImportLinkFileLst(std::vector<std::string>& vec_files, UDBSession* p_session,
                                           const UString& str_file, const UString& str_table,
                                           const UString& str_unused)
{
    GetImportLinkFileLst(vec_files, p_session, TextOf(str_file), TextOf(str_table), TextOf(str_unused));
}
