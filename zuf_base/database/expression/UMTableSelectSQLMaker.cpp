#include "UMTableSelectSQLMaker.h"

#include "DBSqlBuffer.h"
#include "DBSqlCondition.h"
#include "UException.h"
#include "UObjectReader.h"
#include "UPersistFieldDef.h"
#include "UTableDef.h"

#include <cstring>
#include <mutex>
#include <vector>

using zuf_sql::AppendClause;
using zuf_sql::AppendCondition;
using zuf_sql::AppendNameList;
using zuf_sql::AppendSelectFields;
using zuf_sql::SqlArea;

namespace
{
constexpr std::int32_t kMaxTableGroups = 32;

bool SameTableName(const char* a, const char* b)
{
    // Whole names: a table named "Exam" is not the table "ExamItem".
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}
} // namespace

UMTableSelectSQLMaker::UMTableSelectSQLMaker() : m_strSQL{}
{
}

void UMTableSelectSQLMaker::GetJoinTypeStr(char* sz_join_type, DB_JOIN_TYPE t_join_type)
{
    const char* word = nullptr;
    switch (t_join_type)
    {
    case DB_JOIN_NONE:
        word = "";
        break;
    case DB_JOIN_PLAIN:
        word = " JOIN ";
        break;
    case DB_JOIN_NATURAL:
        word = " NATURAL JOIN ";
        break;
    case DB_JOIN_LEFT:
        word = " LEFT JOIN ";
        break;
    case DB_JOIN_RIGHT:
        word = " RIGHT JOIN ";
        break;
    case DB_JOIN_FULL:
        word = " FULL JOIN ";
        break;
    case DB_JOIN_OUTER:
        word = " OUTER JOIN ";
        break;
    case DB_JOIN_INNER:
        word = " INNER JOIN ";
        break;
    case DB_JOIN_CROSS:
        word = " CROSS JOIN ";
        break;
    default:
        word = " INNER JOIN ";
        break;
    }
    std::strcpy(sz_join_type, word);
}

void UMTableSelectSQLMaker::AnalyseForTableDef(const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                               UTableDefList* p_list, DB_JOIN_TYPE /*t_join_type*/,
                                               std::int32_t* p_table_num)
{
    std::int32_t n_table = 0;
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        if (n_table > 0 && p_def[n_num].m_pTableDef == p_list[n_table - 1].pTableDef)
        {
            ++p_list[n_table - 1].nNum;
            continue;
        }
        UTableDefList& group = p_list[n_table++];
        group.pTableDef = p_def[n_num].m_pTableDef;
        group.nStart = n_num;
        group.nNum = 1;
        std::strncpy(group.szDBName, p_def[n_num].m_szDBName, sizeof(group.szDBName) - 1);
        group.szDBName[sizeof(group.szDBName) - 1] = '\0';
    }
    *p_table_num = n_table;
}

void UMTableSelectSQLMaker::GenerateOnConditionSql(SqlArea& sz_search_sql, USelectCell& select_cell)
{
    const UTableDef* p_table_def = select_cell.pTableDefList[select_cell.nCurrent].pTableDef;
    ZUF_SQL_CAT(sz_search_sql, " USING(");
    bool b_written = false;
    if (p_table_def != nullptr && p_table_def->szForeignKey != nullptr && p_table_def->pForeignKeyRef != nullptr)
    {
        for (std::int32_t n_key = 0; n_key < p_table_def->nForeignKeyNum; ++n_key)
        {
            const UForeignKeyRef& key_ref = p_table_def->pForeignKeyRef[n_key];
            bool b_refers = false;
            for (std::int32_t n_ref = 0; n_ref < key_ref.nRefTableNum && !b_refers && key_ref.szRefTable; ++n_ref)
            {
                for (std::int32_t n_group = 0; n_group < select_cell.nCurrent && !b_refers; ++n_group)
                {
                    const UTableDef* p_earlier = select_cell.pTableDefList[n_group].pTableDef;
                    if (p_earlier != nullptr &&
                        SameTableName(key_ref.szRefTable[n_ref], p_earlier->szTableFullName))
                        b_refers = true;
                }
            }
            if (!b_refers)
                continue;
            if (b_written)
                ZUF_SQL_CAT(sz_search_sql, ",");
            ZUF_SQL_CAT(sz_search_sql, p_table_def->szForeignKey[n_key]);
            b_written = true;
        }
    }
    ZUF_SQL_CAT(sz_search_sql, ")");
}

void UMTableSelectSQLMaker::GenerateSearchSql(SqlArea& sz_search_sql, USelectCell& select_cell,
                                              DB_JOIN_TYPE t_join_type)
{
    const UTableDefList* p_def_list = &select_cell.pTableDefList[select_cell.nCurrent];
    const char* sz_table_name = p_def_list->pTableDef != nullptr ? p_def_list->pTableDef->szTableFullName : nullptr;
    if (select_cell.nCurrent == 0)
    {
        sz_search_sql.Truncate(0);
        ZUF_SQL_CAT(sz_search_sql, " ");
        ZUF_SQL_CAT(sz_search_sql, p_def_list->szDBName);
        ZUF_SQL_CAT(sz_search_sql, sz_table_name);
        ZUF_SQL_CAT(sz_search_sql, " ");
        return;
    }
    const bool b_nested = select_cell.nTable > 2;
    const bool b_last = select_cell.nCurrent == select_cell.nTable - 1;
    char sz_join_type[32];
    GetJoinTypeStr(sz_join_type, t_join_type);
    ZUF_SQL_CAT(sz_search_sql, " ");
    ZUF_SQL_CAT(sz_search_sql, sz_join_type);
    if (b_nested && !b_last)
        ZUF_SQL_CAT(sz_search_sql, "(");
    ZUF_SQL_CAT(sz_search_sql, p_def_list->szDBName);
    ZUF_SQL_CAT(sz_search_sql, sz_table_name);
    if (b_nested && b_last)
    {
        for (std::int32_t n = 0; n < select_cell.nTable - 2; ++n)
            ZUF_SQL_CAT(sz_search_sql, ")");
    }
    ZUF_SQL_CAT(sz_search_sql, " ");
    if (t_join_type != DB_JOIN_NATURAL)
        GenerateOnConditionSql(sz_search_sql, select_cell);
}

bool UMTableSelectSQLMaker::AnalyseForSearchSQL(SqlArea& sz_search_sql, const UPersistFieldDef* p_def,
                                                std::int32_t n_field_num, DB_JOIN_TYPE t_join_type,
                                                std::int32_t* p_table_num)
{
    sz_search_sql.Truncate(0);
    *p_table_num = 0;
    if (p_def == nullptr || n_field_num <= 0)
        return true;
    // One entry per field at most; freed before returning.
    std::vector<UTableDefList> vec_list(static_cast<std::size_t>(n_field_num));
    USelectCell select_cell{p_def, n_field_num, vec_list.data(), 0, 0};
    AnalyseForTableDef(p_def, n_field_num, select_cell.pTableDefList, t_join_type, &select_cell.nTable);
    *p_table_num = select_cell.nTable;
    if (!(select_cell.nTable < kMaxTableGroups))
    {
        ZUF_ASSERT(select_cell.nTable < 32);
        return false;
    }
    for (select_cell.nCurrent = 0; select_cell.nCurrent < select_cell.nTable; ++select_cell.nCurrent)
        GenerateSearchSql(sz_search_sql, select_cell, t_join_type);
    return !sz_search_sql.Spoiled();
}

const char* UMTableSelectSQLMaker::MakeReaderSelectSQL(const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                                       DB_JOIN_TYPE t_join_type, bool b_distinct,
                                                       UQueryExpression* p_exp, UDBPropertyExp* p_prop)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (p_def == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(p_def && n_field_num > 0);
        return m_strSQL;
    }
    ZUF_SQL_CAT(sql, "SELECT ");
    if (b_distinct)
        ZUF_SQL_CAT(sql, "DISTINCT ");

    char sz_search_area[4096];
    SqlArea sz_search_sql(sz_search_area, "sz_search_sql");
    std::int32_t n_table = 0;
    if (!AnalyseForSearchSQL(sz_search_sql, p_def, n_field_num, t_join_type, &n_table))
    {
        sql.Spoil();
        return m_strSQL;
    }

    bool b_first = true;
    for (std::int32_t n_num = 0; n_num < n_field_num; ++n_num)
    {
        if (p_def[n_num].m_szFieldName == nullptr)
            continue;
        if (!b_first)
            ZUF_SQL_CAT(sql, ",");
        ZUF_SQL_CAT(sql, p_def[n_num].m_szFieldName);
        b_first = false;
    }
    ZUF_SQL_CAT(sql, " FROM ");
    if (n_table > 2)
        ZUF_SQL_CAT(sql, "(");
    ZUF_SQL_CAT(sql, sz_search_sql.Text());
    if (n_table > 2)
        ZUF_SQL_CAT(sql, ")");
    AppendCondition(sql, p_exp);
    AppendClause(sql, p_prop);
    return m_strSQL;
}

const char* UMTableSelectSQLMaker::MakeSelectFieldsSQL(const char* const* sz_field_list, std::int32_t n_field_num,
                                                       const char* sor_sql, UQueryExpression* p_exp,
                                                       DB_JOIN_TYPE t_join_type, const char* const* p_use_condition,
                                                       std::int32_t n_use_num, const char* sor_alais_name,
                                                       const char* join_sql, const char* join_alais_name,
                                                       UDBPropertyExp* p_prop, bool b_distinct)
{
    SqlArea sql(m_strSQL, "m_strSQL");
    if (sz_field_list == nullptr || n_field_num <= 0)
    {
        ZUF_ASSERT(sz_field_list && n_field_num > 0);
        return m_strSQL;
    }
    AppendSelectFields(sql, sz_field_list, n_field_num, b_distinct);
    if (sor_alais_name != nullptr)
    {
        ZUF_SQL_CAT(sql, "(");
        ZUF_SQL_CAT(sql, sor_sql);
        ZUF_SQL_CAT(sql, ") ");
        ZUF_SQL_CAT(sql, sor_alais_name);
    }
    else
    {
        ZUF_SQL_CAT(sql, sor_sql);
    }
    char sz_join_type[32];
    GetJoinTypeStr(sz_join_type, t_join_type);
    if (sz_join_type[0] != '\0')
    {
        ZUF_SQL_CAT(sql, sz_join_type);
        if (join_alais_name != nullptr)
        {
            ZUF_SQL_CAT(sql, "(");
            ZUF_SQL_CAT(sql, join_sql);
            ZUF_SQL_CAT(sql, ") ");
            ZUF_SQL_CAT(sql, join_alais_name);
        }
        else
        {
            ZUF_SQL_CAT(sql, join_sql);
        }
    }
    if (p_use_condition != nullptr && n_use_num > 0)
    {
        ZUF_SQL_CAT(sql, " USING (");
        AppendNameList(sql, p_use_condition, n_use_num);
        ZUF_SQL_CAT(sql, ") ");
    }
    AppendCondition(sql, p_exp);
    AppendClause(sql, p_prop);
    return m_strSQL;
}

const char* UMTableSelectSQLMaker::GetUinqueAlaisName(bool b_restart)
{
    static const char zChars[] = "abcdefghijklmnopqrstuvwxyz";
    static const char zDigits[] = "0123456789";
    static std::size_t s_nCharIndex = 0;
    static std::int32_t s_nDigitIndex = 0;
    static char s_szAlias[3] = {};
    static std::mutex s_lock;

    std::lock_guard<std::mutex> guard(s_lock);
    if (b_restart)
    {
        s_nCharIndex = 0;
        s_nDigitIndex = 0;
    }
    if (!(s_nCharIndex < std::strlen(zChars)))
    {
        ZUF_ASSERT(s_nCharIndex < strlen(zChars));
        s_szAlias[0] = '\0';
        return s_szAlias;
    }
    s_szAlias[0] = zChars[s_nCharIndex];
    s_szAlias[1] = zDigits[s_nDigitIndex];
    s_szAlias[2] = '\0';
    if (++s_nDigitIndex == 10)
    {
        s_nDigitIndex = 0;
        ++s_nCharIndex;
    }
    return s_szAlias;
}

const char* UMTableSelectSQLMaker::MakeSelectFieldsSQL(const UObjectReader& reader, UQueryExpression* p_exp,
                                                       UDBPropertyExp* p_prop)
{
    return MakeReaderSelectSQL(reader.GetFieldDef(), reader.GetFieldDefNum(), reader.GetJoinType(),
                               reader.GetDistinctAttri(), p_exp, p_prop);
}
