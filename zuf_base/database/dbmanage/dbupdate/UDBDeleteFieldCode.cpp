#include "UDBDeleteFieldCode.h"

#include "DBSqlText.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UString.h"
#include "UTableDef.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace
{
constexpr const char* kTempSuffix = "invalid_temp";

// The parts of a statement around its outermost parenthesised list: the text
// before "(", the entries split at top-level commas, the text after ")".
struct ListParts
{
    std::string head;
    std::vector<std::string> entries;
    std::string tail;
};

bool SplitList(const std::string& sql, ListParts& parts)
{
    const std::size_t open = sql.find('(');
    const std::size_t close = sql.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    parts.head = sql.substr(0, open);
    parts.tail = sql.substr(close + 1);
    parts.entries.clear();
    int depth = 0;
    char quote = '\0';
    std::string current;
    for (std::size_t i = open + 1; i < close; ++i)
    {
        const char c = sql[i];
        if (quote != '\0')
        {
            if (c == quote)
                quote = '\0';
        }
        else if (c == '\'' || c == '"' || c == '`')
            quote = c;
        else if (c == '[')
            quote = ']';
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (c == ',' && depth == 0)
        {
            parts.entries.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    parts.entries.push_back(current);
    return true;
}

// The first word of a list entry, without the quotes of a quoted name.
std::string FirstName(const std::string& entry)
{
    std::size_t i = 0;
    while (i < entry.size() && std::isspace(static_cast<unsigned char>(entry[i])))
        ++i;
    if (i == entry.size())
        return std::string();
    const char open = entry[i];
    const char close = open == '[' ? ']' : open;
    if (open == '"' || open == '`' || open == '[')
    {
        const std::size_t end = entry.find(close, i + 1);
        return entry.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    }
    std::size_t end = i;
    while (end < entry.size() && !std::isspace(static_cast<unsigned char>(entry[end])) && entry[end] != '(')
        ++end;
    return entry.substr(i, end - i);
}

// Table constraints stand in the column list beside the columns.
bool IsConstraint(const std::string& word)
{
    for (const char* key : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (strcasecmp(word.c_str(), key) == 0)
            return true;
    return false;
}

std::string Join(const std::vector<std::string>& entries)
{
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += (i > 0 ? "," : "") + entries[i];
    return out;
}

bool StartsWithWord(const std::string& sql, const char* word)
{
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    return strncasecmp(sql.c_str() + i, word, std::strlen(word)) == 0;
}
} // namespace

UDBDeleteFieldCode::UDBDeleteFieldCode(const char* sz_table, const std::vector<std::string>& vec_fields)
    : m_strTable(sz_table != nullptr ? sz_table : ""), m_vFields(vec_fields)
{
}

UDBDeleteFieldCode::~UDBDeleteFieldCode() = default;

bool UDBDeleteFieldCode::IsDropped(const std::string& str_entry) const
{
    const std::string name = FirstName(str_entry);
    for (const std::string& field : m_vFields)
        if (strcasecmp(name.c_str(), field.c_str()) == 0)
            return true;
    return false;
}

std::vector<std::string> UDBDeleteFieldCode::ModifyCreateSQL(const std::vector<std::string>& vec_sql) const
{
    std::vector<std::string> out;
    for (const std::string& sql : vec_sql)
    {
        if (sql.empty())
            continue; // automatic indexes have no text
        const bool table = StartsWithWord(sql, "CREATE TABLE");
        const bool index = !table && sql.find(" INDEX ") != std::string::npos && !StartsWithWord(sql, "CREATE TRIGGER");
        ListParts parts;
        if ((!table && !index) || !SplitList(sql, parts))
        {
            out.push_back(sql);
            continue;
        }
        std::vector<std::string> kept;
        for (const std::string& entry : parts.entries)
            if (!IsDropped(entry))
                kept.push_back(entry);
        if (kept.empty())
            continue; // an index of dropped columns only
        out.push_back(parts.head + "(" + Join(kept) + ")" + parts.tail);
    }
    return out;
}

std::string UDBDeleteFieldCode::ModifySQL(const std::string& str_create) const
{
    ListParts parts;
    if (!SplitList(str_create, parts))
        return std::string();
    std::vector<std::string> names;
    for (const std::string& entry : parts.entries)
    {
        const std::string name = FirstName(entry);
        if (!name.empty() && !IsConstraint(name) && !IsDropped(entry))
            names.push_back(SQLQuotedName(name.c_str()));
    }
    return Join(names);
}

std::string UDBDeleteFieldCode::GetInsertSQL(const std::string& str_create, const std::string& str_temp) const
{
    const std::string columns = ModifySQL(str_create);
    if (columns.empty())
        return std::string();
    return "INSERT INTO " + m_strTable + " SELECT " + columns + " FROM " + str_temp + " ";
}

void UDBDeleteFieldCode::GetInsertSQL(const UString& str_temp, UString& str_sql, const std::string& str_create) const
{
    str_sql = GetInsertSQL(str_create, str_temp.CStr()).c_str();
}

bool UDBDeleteFieldCode::Execute(UDBSession* p_session)
{
    if (p_session == nullptr || m_strTable.empty() || m_vFields.empty())
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr || !IsPlainSQLName(m_strTable.c_str()))
        return false;
    std::vector<std::string> vec_sql;
    if (!p_manage->GetCreateSQL(vec_sql, m_strTable.c_str(), "main"))
        return false;
    const std::vector<std::string> vec_new = ModifyCreateSQL(vec_sql);

    // The table's indexes and triggers would move with the renamed table and
    // keep their names, which the recreated ones need.
    std::vector<std::string> vec_drop;
    UDBStatement* p_stmt = p_manage->CompileStatement(
        "SELECT type, name FROM main.sqlite_master WHERE tbl_name=?1 AND type IN ('index','trigger') AND sql "
        "IS NOT NULL;",
        -1, false);
    if (p_stmt == nullptr || p_stmt->BindText(1, m_strTable.c_str()) != 0)
        return false;
    for (UDBRecordSet* rs = p_stmt->Execute(); rs != nullptr && !rs->AtEnd(); rs->StepRow())
        vec_drop.push_back(std::string("DROP ") + rs->ReadString(0, "") + " IF EXISTS main." +
                           SQLQuotedName(rs->ReadString(1, "")) + ";");
    p_manage->Finalize();
    for (const std::string& sql : vec_drop)
        if (!p_session->ExecDML(sql.c_str()))
            return false;

    const std::string temp = m_strTable + kTempSuffix;
    UTableDef def{};
    def.szTableFullName = m_strTable.c_str();
    if (!p_session->AlterTableName(&def, temp.c_str(), nullptr))
        return false;
    for (const std::string& sql : vec_new)
        if (p_manage->ExecDML(sql.c_str()) != 0)
            return false;
    std::string create;
    if (!p_manage->GetCreateTableSQL(create, temp.c_str(), "main"))
        return false;
    const std::string insert = GetInsertSQL(create, temp);
    if (insert.empty() || !p_session->ExecDML(insert.c_str()))
        return false;
    return p_session->DeleteTable(temp.c_str(), nullptr);
}
