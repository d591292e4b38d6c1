#pragma once

#include "UDBCompatCode.h"

#include <string>
#include <vector>

class UString;

// Drops columns from a table. The table is rebuilt through a copy: it is
// renamed to its name followed by "invalid_temp", recreated with its indexes
// and triggers from its stored statements without the dropped columns, the
// rows are copied back and the copy is dropped. Nothing is undone by the
// step itself; the session's upgrade transaction is.
class ZUF_BASE_EXPORT UDBDeleteFieldCode : public UDBCompatCode
{
public:
    UDBDeleteFieldCode(const char* sz_table, const std::vector<std::string>& vec_fields);
    ~UDBDeleteFieldCode() override;

    bool Execute(UDBSession* p_session) override;

protected:
    // The stored statements of the table with the dropped columns cut out:
    // the CREATE TABLE text loses their definitions, an index loses them from
    // its columns (and goes when none is left); empty texts go.
    std::vector<std::string> ModifyCreateSQL(const std::vector<std::string>& vec_sql) const;
    // The column names of a CREATE TABLE text, without the dropped ones, as
    // a select list ("a,b").
    std::string ModifySQL(const std::string& str_create) const;
    // "INSERT INTO <table> SELECT <columns> FROM <temporary> " from the
    // temporary table's CREATE text; empty when the text has no column list.
    std::string GetInsertSQL(const std::string& str_create, const std::string& str_temp) const;

private:
    void GetInsertSQL(const UString& str_temp, UString& str_sql, const std::string& str_create) const;
    bool IsDropped(const std::string& str_entry) const;

    std::string m_strTable;
    std::vector<std::string> m_vFields;
};
