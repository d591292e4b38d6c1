#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UDBPropertyExp;
namespace zuf_sql
{
class SqlArea;
}
class UPersistFieldDef;
class UPersistObjectInterface;
class UQueryExpression;

// Writes SELECT statements that read one table, or a sub-query given as text:
// one field or every column, the columns of a persist object with its row id,
// field lists and a row count. Field texts, table names, sub-query texts and
// aliases come from code and are written unchanged; conditions and clauses
// are the texts of the query and property expressions.
//
// Every writing operation rewrites the buffer and returns a pointer into the
// maker, valid until the next writing operation or the maker's end. A
// statement holds at most 4094 characters; one that would not fit is reported
// and the result is the empty text.
class ZUF_BASE_EXPORT USTableSelectSQLMaker
{
public:
    static constexpr int sMAXSQLLENGTH = 4095;
    static constexpr int sMAXTABLENAMELEN = 63;

    explicit USTableSelectSQLMaker(const char* sz_table_name);
    ~USTableSelectSQLMaker() = default;

    USTableSelectSQLMaker(const USTableSelectSQLMaker&) = default;
    USTableSelectSQLMaker& operator=(const USTableSelectSQLMaker&) = default;

    // SELECT [DISTINCT ]field FROM T [W] [C], or SELECT * FROM ... without a
    // field (DISTINCT is then not written). With a sub-query the source is
    // "(" sub-query ")" followed directly by the alias, which brings its own
    // leading blank.
    const char* MakeSelectFieldSQL(const char* sz_field = nullptr, UQueryExpression* p_exp = nullptr,
                                   UDBPropertyExp* p_prop = nullptr, const char* sz_sub_sql = nullptr,
                                   const char* sz_alais_name = nullptr, bool b_distinct = false);

    // SELECT a,b,rowid FROM db.T [W] [C] over every field definition of the
    // object; db is the object's database name with its dot.
    const char* MakePersistObjSelectSQL(const UPersistObjectInterface& obj, UQueryExpression* p_exp = nullptr,
                                        UDBPropertyExp* p_prop = nullptr);

private:
    friend class UPersistObjectInterface;
    friend class UDBSession;
    friend struct USqlMakerTestAccess;

    void SetTableName(const char* sz_table_name);

    // What MakePersistObjSelectSQL reads of an object: its database name
    // (with its dot), its field definitions and their number. Writes
    // SELECT a,b,rowid FROM db.T [W] [C].
    const char* MakePersistObjSelectFromDefs(const char* sz_db_name, const UPersistFieldDef* p_def,
                                             std::int32_t n_field_num, UQueryExpression* p_exp,
                                             UDBPropertyExp* p_prop);
    // SELECT [DISTINCT ]a,b FROM <source> [W] [C].
    const char* MakeSelectFieldsSQL(const char* const* sz_field_list, std::int32_t n_field_num,
                                    UQueryExpression* p_exp, UDBPropertyExp* p_prop, const char* sz_sub_sql,
                                    const char* sz_alais_name, bool b_distinct);
    // The same over the fields that have a member; without a sub-query the
    // first field's database name stands before the table name.
    const char* MakeSelectFieldsSQL(const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                    UQueryExpression* p_exp, UDBPropertyExp* p_prop, const char* sz_sub_sql,
                                    const char* sz_alais_name, bool b_distinct);
    // SELECT COUNT(field|*) FROM <source> [W] [C].
    const char* MakeSelectTotalNumSQL(const char* sz_field, UQueryExpression* p_exp, UDBPropertyExp* p_prop,
                                      const char* sz_sub_sql, const char* sz_alais_name);
    // The common FROM step, appended to the text being built in m_strSQL:
    // the source, the condition part and the clause.
    void MakeCommSelectSQL(zuf_sql::SqlArea& sz_sql, const char* sz_sub_sql, const char* sz_alais_name,
                           UQueryExpression* p_exp, UDBPropertyExp* p_prop);

    char m_strSQL[4096];
    char m_szTableName[64];
};
