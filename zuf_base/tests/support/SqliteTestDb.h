#pragma once

// A small in-memory SQLite database for tests that check generated SQL by
// running it. Only the sqlite3 C interface is used, so what the tests prove
// does not depend on any of our own database code.

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

class SqliteTestDb
{
public:
    explicit SqliteTestDb(const char* path = ":memory:")
    {
        if (sqlite3_open(path, &m_pDb) != SQLITE_OK)
            throw std::runtime_error("cannot open test database");
    }
    ~SqliteTestDb() { sqlite3_close(m_pDb); }
    SqliteTestDb(const SqliteTestDb&) = delete;
    SqliteTestDb& operator=(const SqliteTestDb&) = delete;

    sqlite3* Handle() { return m_pDb; }

    // Runs one or more statements; false (with the message kept) on error.
    bool Exec(const std::string& sql)
    {
        char* err = nullptr;
        const int rc = sqlite3_exec(m_pDb, sql.c_str(), nullptr, nullptr, &err);
        m_strError = err ? err : "";
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }

    // The first column of every row of `sql`, as text ("NULL" for null).
    // A statement that does not compile, or more than one statement, throws:
    // a condition that is not one well-formed expression must not pass.
    std::vector<std::string> Column(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_pDb, sql.c_str(), -1, &stmt, &tail) != SQLITE_OK)
            throw std::runtime_error("SQL does not compile: " + sql + " (" + sqlite3_errmsg(m_pDb) + ")");
        if (tail != nullptr && *tail != '\0')
        {
            sqlite3_finalize(stmt);
            throw std::runtime_error("more than one statement: " + sql);
        }
        std::vector<std::string> out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("SQL failed: " + sql);
        return out;
    }

    // Whether `sql` compiles as exactly one statement.
    bool Compiles(const std::string& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(m_pDb, sql.c_str(), -1, &stmt, &tail);
        const bool one = rc == SQLITE_OK && stmt != nullptr && (tail == nullptr || *tail == '\0');
        sqlite3_finalize(stmt);
        return one;
    }

    const std::string& LastError() const { return m_strError; }

private:
    sqlite3* m_pDb = nullptr;
    std::string m_strError;
};
