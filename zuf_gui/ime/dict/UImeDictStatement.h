#pragma once

#include <cstdint>
#include <functional>
#include <string>

class UDBRecordSet;
class UDBSession;
class UDBStatement;

// One statement of the dictionary services on one session, with every
// value bound as a parameter (?1, ?2, ... in binding order). The compiled
// statement stays in the session's pool under an id kept per statement
// text, so a search typed again and again is compiled once per session.
// A session that is null, closed or lacks the table gives an empty run.
class UImeDictStatement
{
public:
    UImeDictStatement(UDBSession* p_session, const std::string& str_sql);
    ~UImeDictStatement();
    UImeDictStatement(const UImeDictStatement&) = delete;
    UImeDictStatement& operator=(const UImeDictStatement&) = delete;

    UImeDictStatement& Bind(const std::string& str_value);
    UImeDictStatement& Bind(std::int32_t n_value);

    // Runs a statement that returns no rows; true when it ran.
    bool Execute();
    // Runs a query and hands every row to `on_row` in order; false when it
    // could not run.
    bool ForEachRow(const std::function<void(UDBRecordSet*)>& on_row);

private:
    UDBStatement* m_pStmt = nullptr;
    std::int32_t m_nNextIndex = 1;
    bool m_bBound = true;
};
