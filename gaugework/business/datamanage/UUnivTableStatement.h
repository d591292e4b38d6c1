#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UDBRecordSet;
class UDBSession;
class UDBStatement;
class UDBValuePair;
class UQueryExpression;

// One statement on a table of the older store format, its values bound to
// ?1, ?2 ... in the order given, never written into the text.
//
// A statement-cache slot (a static integer of the table classes, -1 until
// its first use) keeps the compiled statement in the session's pool. Those
// tables are addressed by a name that each call passes, so one slot could be
// asked for statements on different tables: the slot then serves only the
// text it was first compiled with, and any other text is compiled for this
// one use, so a statement never runs on a table it was not made for.
class UUnivTableStatement
{
public:
    UUnivTableStatement(UDBSession* p_session, const char* sz_sql, std::int32_t* p_slot);
    ~UUnivTableStatement();
    UUnivTableStatement(const UUnivTableStatement&) = delete;
    UUnivTableStatement& operator=(const UUnivTableStatement&) = delete;

    // Runs a data-changing statement; true when it ran without an error.
    bool Run(const std::vector<UDBValuePair>& values);
    // Runs a query and hands every row to `on_row` in the order the database
    // returns them, until it returns false; true when the rows could be read
    // to the end (or to that stop) without an error.
    bool ForEachRow(const std::vector<UDBValuePair>& values, const std::function<bool(UDBRecordSet*)>& on_row);

    // Whether a table name can stand in a statement as it is: a plain SQL
    // name shorter than the makers' 63 characters (a longer one would be cut
    // and name another table).
    static bool IsPlainName(const char* sz_table);
    // The bound LIKE pattern that finds a typed search text anywhere in a
    // value, for a condition "... LIKE ?n ESCAPE '!'": "*" stands for any
    // text and "?" for any one character, while "%", "_" and "!" match
    // themselves.
    static std::string ContainsPattern(const char* sz_text);

    // Adds "<column> <operator> ?n<suffix>" with AND to the condition, n
    // being the place of the value appended to the list.
    static void AndBound(UQueryExpression& condition, std::vector<UDBValuePair>& vec_values, const char* sz_column,
                         const char* sz_operator, const UDBValuePair& value, const char* sz_suffix = "");

    // DELETE FROM table WHERE condition (every row for an empty condition);
    // false for a table name that is not plain or a failed delete.
    static bool Delete(UDBSession* p_session, const char* sz_table, UQueryExpression& condition,
                       const std::vector<UDBValuePair>& vec_values, std::int32_t* p_slot);
    // The clearing of an exam's rows by qualifier, three deletes in this
    // order: the rows whose qualifier contains the text (display-method rows,
    // ResultNo -3, kept when asked), the rows whose qualifier does not
    // contain "Fetus", the rows with an empty qualifier.
    static void ClearQualifierRows(UDBSession* p_session, const char* sz_table, const char* sz_text,
                                   bool b_keep_method_rows);

    // Runs the steps inside a savepoint of that name (nested in the
    // caller's transaction when one is open): kept when they return true,
    // rolled back when they return false. True when they were kept.
    static bool RunInSavepoint(UDBSession* p_session, const char* sz_name, const std::function<bool()>& steps);

private:
    bool Bind(const std::vector<UDBValuePair>& values);

    UDBSession* m_pSession;
    UDBStatement* m_pStmt = nullptr;
    bool m_bPooled = false;
};
