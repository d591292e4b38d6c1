#pragma once

// A database file in a temporary folder with a session on it, the sqlite3
// program as the independent reader, and the one definition of the session's
// test accessor for this test program.

#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UString.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Reaches the private schema operations of the session.
struct UDBSessionTestAccess
{
    static bool UpdateDBTableIndex(UDBSession& s, const UTableDef* d) { return s.UpdateDBTableIndex(d); }
    static bool DeleteTableIndex(UDBSession& s, const UTableDef* d) { return s.DeleteTableIndex(d); }
    static bool DeleteTableTrigger(UDBSession& s, const UTableDef* d, std::int32_t m)
    {
        return s.DeleteTableTrigger(d, m);
    }
    static bool UpdateDB(UDBSession& s, UDBCompatParser* p, const char* t, std::int32_t from, std::int32_t to)
    {
        return s.UpdateDB(p, t, from, to);
    }
    static bool ReplaceName(char* text, std::size_t capacity, const char* o, const char* n)
    {
        return UDBSession::ReplaceName(text, capacity, o, n);
    }
    static void ReplaceName(UString& text, const char* o, const char* n) { UDBSession::ReplaceName(text, o, n); }
};

class SchemaDb
{
public:
    SchemaDb() : m_path(m_dir.File("schema.db")), m_session(std::make_unique<UDBSession>(m_path.c_str())) {}

    UDBSession& Session() { return *m_session; }
    const std::string& Path() const { return m_path; }
    const TempFolder& Folder() const { return m_dir; }

    bool Exec(const std::string& sql) { return m_session->ExecDML(sql.c_str()); }
    // What the sqlite3 program prints for the text (errors included).
    std::string Cli(const std::string& sql) { return RunSqliteCli(m_path, sql).output; }
    // The whole database as the sqlite3 program writes it out.
    std::string Dump() { return Cli(".dump"); }
    // Ends the session so that another process may change the file.
    void Close() { m_session.reset(); }

private:
    TempFolder m_dir;
    std::string m_path;
    std::unique_ptr<UDBSession> m_session;
};

// Column definitions with and without defaults, as static data would give them.
inline UTableFieldDef Column(const char* name, DB_DATA_TYPE type)
{
    return UTableFieldDef{name, type, false, 0, nullptr, 0.0f, false, false};
}
inline UTableFieldDef IntColumn(const char* name, std::int32_t value)
{
    return UTableFieldDef{name, DB_INT, true, value, nullptr, 0.0f, false, false};
}
inline UTableFieldDef TextColumn(const char* name, const char* value)
{
    return UTableFieldDef{name, DB_STRING, true, 0, value, 0.0f, false, false};
}
inline UTableFieldDef KeyColumn(const char* name)
{
    return UTableFieldDef{name, DB_INT, false, 0, nullptr, 0.0f, true, true};
}
