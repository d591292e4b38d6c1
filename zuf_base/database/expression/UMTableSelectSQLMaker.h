#pragma once

#include "DBJoinType.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UDBPropertyExp;
class UObjectReader;
class UPersistFieldDef;
class UQueryExpression;
struct UTableDef;
namespace zuf_sql
{
class SqlArea;
}

// Writes SELECT statements over several tables joined on their foreign keys:
// from the field definitions of an object reader whose fields belong to
// different tables, or from explicit field, source and join texts. Names and
// texts come from code and static definitions and are written unchanged.
//
// Every writing operation rewrites the buffer and returns a pointer into the
// maker, valid until the next writing operation or the maker's end. A
// statement holds at most 4094 characters; one that would not fit is reported
// and the result is the empty text.
class ZUF_BASE_EXPORT UMTableSelectSQLMaker
{
public:
    static constexpr int sMAXSQLLENGTH = 4095;

    // One group of consecutive field definitions of the same table.
    struct UTableDefList
    {
        const UTableDef* pTableDef;
        std::int32_t nStart;
        std::int32_t nNum;
        char szDBName[40];
    };

    // The work state of one join SELECT.
    struct USelectCell
    {
        const UPersistFieldDef* pFieldDef;
        std::int32_t nFieldNum;
        UTableDefList* pTableDefList;
        std::int32_t nTable;
        std::int32_t nCurrent;
    };

    UMTableSelectSQLMaker();
    ~UMTableSelectSQLMaker() = default;

    UMTableSelectSQLMaker(const UMTableSelectSQLMaker&) = default;
    UMTableSelectSQLMaker& operator=(const UMTableSelectSQLMaker&) = default;

    // SELECT [DISTINCT ]f1,f2 FROM <source> [<join word> <join source>]
    // [ USING (c1,c2) ] [W] [C]. A source with an alias is written
    // "(" text ") " alias; without one the text is a table name.
    const char* MakeSelectFieldsSQL(const char* const* sz_field_list, std::int32_t n_field_num, const char* sor_sql,
                                    UQueryExpression* p_exp, DB_JOIN_TYPE t_join_type,
                                    const char* const* p_use_condition, std::int32_t n_use_num,
                                    const char* sor_alais_name, const char* join_sql, const char* join_alais_name,
                                    UDBPropertyExp* p_prop, bool b_distinct);

    // The join SELECT of an object reader over its fields, join kind and
    // DISTINCT flag: SELECT [DISTINCT ]a,b FROM <tables joined> [W] [C].
    const char* MakeSelectFieldsSQL(const UObjectReader& reader, UQueryExpression* p_exp = nullptr,
                                    UDBPropertyExp* p_prop = nullptr);

private:
    friend class UObjectReader;
    friend class UDBSession;
    friend struct USqlMakerTestAccess;

    // The join SELECT of an object reader, from what it reads of the reader:
    // its field definitions and their number, its join kind and its DISTINCT
    // flag.
    const char* MakeReaderSelectSQL(const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                    DB_JOIN_TYPE t_join_type, bool b_distinct, UQueryExpression* p_exp,
                                    UDBPropertyExp* p_prop);

    // Forms the table groups into p_list (room for n_field_num entries).
    void AnalyseForTableDef(const UPersistFieldDef* p_def, std::int32_t n_field_num, UTableDefList* p_list,
                            DB_JOIN_TYPE t_join_type, std::int32_t* p_table_num);
    // Forms the groups and writes the FROM text of all of them; false (after
    // a report) when it cannot be written.
    bool AnalyseForSearchSQL(zuf_sql::SqlArea& sz_search_sql, const UPersistFieldDef* p_def,
                             std::int32_t n_field_num, DB_JOIN_TYPE t_join_type, std::int32_t* p_table_num);
    void GenerateSearchSql(zuf_sql::SqlArea& sz_search_sql, USelectCell& select_cell, DB_JOIN_TYPE t_join_type);
    void GenerateOnConditionSql(zuf_sql::SqlArea& sz_search_sql, USelectCell& select_cell);
    static void GetJoinTypeStr(char* sz_join_type, DB_JOIN_TYPE t_join_type);

    // A two-character alias from a process-wide sequence "a0".."z9"; the
    // restart flag starts the sequence again. After "z9" the exhaustion is
    // reported and the alias is empty. The text is shared by all callers.
    static const char* GetUinqueAlaisName(bool b_restart);

    char m_strSQL[4096];
};
