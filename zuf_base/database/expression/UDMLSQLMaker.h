#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBPropertyExp;
class UDBValuePair;
class UObjectReader;
class UPersistFieldDef;
class UPersistObject;
class USplitPersistObject;
class UQueryExpression;
struct UTableFieldDef;

// Writes the SQL text of the statements that change the rows of one table:
// INSERT, UPDATE, DELETE and the DROP statements of the table, its indexes
// and triggers. Values never enter the text: each is a numbered parameter
// ("?" and its number) that the session binds by the same number. The number
// of a field is its position in the definition array plus 1 (so the numbers
// of one statement may have gaps); the number of a value pair is its position
// plus 1.
//
// Table and column names come from static definitions and code, condition and
// clause texts from the query and property expressions, and the text of a
// DB_SQL_TEXT value pair is SQL of the schema-upgrade code; all are written
// unchanged.
//
// Every writing operation empties the buffer, writes the statement and
// returns a pointer into the maker that stays valid until the next writing
// operation or the maker's end. A statement holds at most 4094 characters;
// one that would not fit is reported and the result is the empty text.
class ZUF_BASE_EXPORT UDMLSQLMaker
{
public:
    static constexpr int sMAXSQLLENGTH = 4095;
    static constexpr int sMAXTABLENAMELEN = 63;

    explicit UDMLSQLMaker(const char* sz_table_name);
    ~UDMLSQLMaker() = default;

    UDMLSQLMaker(const UDMLSQLMaker&) = default;
    UDMLSQLMaker& operator=(const UDMLSQLMaker&) = default;

    // INSERT INTO db.T (a,c ) VALUES(?1,?3); over the reader's fields with
    // the insert flag, each numbered by its position; db is the reader's
    // database name with its dot.
    const char* MakeInsertSQL(const UObjectReader& reader);
    // The same, then the extra columns with the numbers after all fields:
    // INSERT INTO db.T (a,b,x,y ) VALUES(?1,?2,?3,?4);
    const char* MakeInsertSQL(const UPersistObject& obj, const char* const* sz_extra_fields,
                              std::int32_t n_extra_num);
    // INSERT INTO db.T (Tag, Data, A) VALUES(?1, ?2 , ?3) of a split object.
    const char* MakeInsertSQL(const USplitPersistObject& obj);
    // INSERT INTO T (a,b ) VALUES(?1,?2); over every column.
    const char* MakeInsertSQL(const UTableFieldDef* p_field_def, std::int32_t n_field_num);
    // INSERT INTO T (cols) SELECT cols FROM src [W] [C], leaving out the
    // primary-key columns so that the target gives new keys.
    const char* MakeInsertSQL(const UTableFieldDef* p_field_def, std::int32_t n_field_num, const char* sz_src_table,
                              UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    // INSERT INTO db.T (cols) SELECT cols FROM src [W] [C] over every field;
    // the database name is the first field's.
    const char* MakeInsertSQL(const UPersistFieldDef* p_def, std::int32_t n_field_num, const char* sz_src_table,
                              UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    // INSERT INTO T SELECT * FROM (SELECT * FROM a [W1] UNION SELECT * FROM b
    // [W2]) [C].
    const char* MakeInsertSQL(const char* sz_src_table1, UQueryExpression* p_exp1, const char* sz_src_table2,
                              UQueryExpression* p_exp2, UDBPropertyExp* p_prop);
    // INSERT INTO T SELECT * FROM src [W] [C].
    const char* MakeInsertAllSQL(const char* sz_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop);
    // INSERT INTO T SELECT * FROM  ( SELECT * FROM src EXCEPT SELECT * FROM T)
    // [W] [C]: the rows of src not yet present.
    const char* MakeInsertAttachAllSQL(const char* sz_src_table, UQueryExpression* p_exp, UDBPropertyExp* p_prop);

    // UPDATE T SET a=?1,b=<raw SQL>,... [W]. Null, with the buffer left
    // empty, when there is no pair: an UPDATE without assignments is never
    // written.
    const char* MakeUpdateSQL(const UDBValuePair* p_pairs, std::int32_t n_pair_num, UQueryExpression* p_exp);
    // UPDATE db.T SET a=?1,c=?3 [W] over the object's fields with the update
    // flag; db is the object's database name with its dot.
    const char* MakeUpdateSQL(const UPersistObject& obj, UQueryExpression* p_exp);

    // DELETE FROM [db.]T [W].
    const char* MakeDeleteDataSQL(UQueryExpression* p_exp, const char* p_db_name = nullptr);
    // DELETE FROM [db.]T WHERE a=?1 AND c=?3 over the object's fields with
    // the update flag; the database name is the argument's, not the
    // object's. The empty text (reported) when no field has the flag.
    const char* MakeDeleteDataSQL(const UPersistObject& obj, const char* p_db_name = nullptr);
    // DELETE FROM  T WHERE  EXISTS ( SELECT * FROM src WHERE src.k=T.k and
    // ...) [AND condition] [C]. A condition with slots restricts the outer
    // DELETE. An empty key list is reported and gives the empty text (it
    // would match every row).
    const char* MakeDeleteByKeysSQL(const char* sz_src_table, std::vector<std::string> vec_keys,
                                    UQueryExpression* p_exp, UDBPropertyExp* p_prop);

    // DROP TABLE IF EXISTS [db.]T.
    const char* MakeDeleteTableSQL(const char* p_db_name = nullptr);
    // DROP INDEX IF EXISTS [db.]T_INDEX[n].
    const char* MakeDeleteIndexSQL(std::int32_t n_index, const char* p_db_name = nullptr);
    // DROP TRIGGER <name>.
    const char* MakeDeleteTriggerSQL(const char* sz_trigger_name);

private:
    friend class UObjectReader;
    friend class UPersistObject;
    friend class USplitPersistObject;
    friend class UDBSession;
    friend struct USqlMakerTestAccess;

    void SetTableName(const char* sz_table_name);

    // What the object forms of INSERT, UPDATE and DELETE read of an object:
    // its database name (with its dot), its field definitions and their
    // number. The object forms hand these over and return the result.

    // INSERT INTO db.T (fields with the insert flag[,extra] ) VALUES(?i,...);
    // the extra columns take the numbers after all fields.
    const char* MakeInsertFromDefs(const char* sz_db_name, const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                   const char* const* sz_extra_fields, std::int32_t n_extra_num);
    // INSERT INTO db.T (Tag, Data, A, B) VALUES(?1, ?2 , ?3, ?4) of a split
    // object.
    const char* MakeSplitInsertSQL(const char* sz_db_name, const char* sz_tag_field, const char* sz_data_field,
                                   const char* const* sz_plain_fields, std::int32_t n_plain_num);
    // UPDATE db.T SET (fields with the update flag)=?i [W].
    const char* MakeUpdateFromDefs(const char* sz_db_name, const UPersistFieldDef* p_def, std::int32_t n_field_num,
                                   UQueryExpression* p_exp);
    // DELETE FROM [db.]T WHERE (fields with the update flag)=?i AND ...; the
    // empty text (reported) when no field has the flag, since that DELETE
    // would match every row.
    const char* MakeDeleteFromDefs(const UPersistFieldDef* p_def, std::int32_t n_field_num, const char* p_db_name);

    char m_strSQL[4096];
    char m_szTableName[64];
};
