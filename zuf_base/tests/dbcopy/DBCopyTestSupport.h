#pragma once

// Database files in a temporary folder, sessions on them, the sqlite3
// program as the independent reader, and the one definition of the
// session's test accessor for this test program.

#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UString.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Reaches the private copy operations of the session.
struct UDBSessionTestAccess
{
    static bool CopyDB(UDBSession& s, const char* f) { return s.CopyDB(f); }
    static bool CopyDBStruct(UDBSession& s, const char* f) { return s.CopyDBStruct(f); }
    static bool Export(UDBSession& s, const char* folder, const char* table, const UTableDef* def, const char* db,
                       UQueryExpression* exp)
    {
        return s.Export(folder, table, def, db, exp);
    }
    static bool EmptyDB(UDBSession& s) { return s.EmptyDB(); }
    static bool PickUpDBData(UDBSession& s, const char* f) { return s.PickUpDBData(f); }
    static void GetIntersection(std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        UDBSession::GetIntersection(a, b);
    }
    static bool Import(UDBSession& s, const char* file, const char* table, const char* db, UImportStrategy* st)
    {
        return s.Import("unused", "unused", file, table, db, st);
    }
};

// What the sqlite3 program prints for the text run on the file (errors
// included); the program is started with an argument vector.
inline std::string Cli(const std::string& file, const std::string& sql) { return RunSqliteCli(file, sql).output; }

// The whole database as the sqlite3 program writes it out.
inline std::string Dump(const std::string& file) { return Cli(file, ".dump"); }

// Makes a database file with the sqlite3 program, so that what the tests
// start from does not depend on the code under test.
inline void MakeDb(const std::string& file, const std::string& sql)
{
    const CliResult result = RunSqliteCli(file, sql);
    ASSERT_EQ(result.status, 0) << result.output;
}

