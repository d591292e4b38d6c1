#pragma once

// Tables of the transfer tests and helpers that make and read their files
// with the sqlite3 program.
//
// PresetRow: an exam-mode table (exam mode, parent exam mode, probe, image
// parameter id) whose Link column names rows of PresetLink, its associated
// table. KeyRow: a table identified by the key list (K1, K2). PkRow: a table
// with an integer primary key.

#include "SqliteFileTestSupport.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <string>

inline const UTableFieldDef kPresetRowColumns[] = {
    {"ExamMode", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"ParentExam", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Probe", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"IPID", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Link", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
inline const UTableDef kPresetRowTable = {"PresetRow", kPresetRowColumns, 6, nullptr, 0, nullptr, nullptr,
                                          nullptr,     0,                 nullptr, nullptr, nullptr, 0};

inline const UTableFieldDef kPresetLinkColumns[] = {
    {"LinkId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Data", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
inline const UTableDef kPresetLinkTable = {"PresetLink", kPresetLinkColumns, 2, nullptr, 0, nullptr, nullptr,
                                           nullptr,      0,                  nullptr, nullptr, nullptr, 0};

inline const UTableFieldDef kKeyRowColumns[] = {
    {"K1", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"K2", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
inline const UTableDef kKeyRowTable = {"KeyRow", kKeyRowColumns, 3,       nullptr, 0, nullptr, nullptr,
                                       nullptr,  0,              nullptr, nullptr, nullptr, 0};

inline const UTableFieldDef kPkRowColumns[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, true, false},
    {"ExamMode", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Probe", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
inline const UTableDef kPkRowTable = {"PkRow", kPkRowColumns, 4,       nullptr, 0, nullptr, nullptr,
                                      nullptr, 0,             nullptr, nullptr, nullptr, 0};

inline constexpr const char* kPresetSchema =
    "CREATE TABLE PresetRow (ExamMode TEXT, ParentExam TEXT, Probe INTEGER, IPID TEXT, Link INTEGER, Value TEXT);\n"
    "CREATE TABLE PresetLink (LinkId INTEGER, Data TEXT);\n"
    "CREATE TABLE KeyRow (K1 INTEGER, K2 TEXT, Value TEXT);\n"
    "CREATE TABLE PkRow (Id INTEGER PRIMARY KEY, ExamMode TEXT, Probe INTEGER, Value TEXT);\n";

// Exam modes as their text forms.
inline constexpr const char* kModeA = "11111111-1111-1111-1111-111111111111";
inline constexpr const char* kModeB = "22222222-2222-2222-2222-222222222222";
inline constexpr const char* kModeC = "33333333-3333-3333-3333-333333333333";

// Runs SQL on a file with the sqlite3 program; the output.
inline std::string Sql(const std::string& file, const std::string& sql)
{
    const CliResult r = RunSqliteCli(file, sql);
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
}

// A preset database with the four tables and the given rows.
inline void MakePresetDb(const std::string& file, const std::string& rows = "")
{
    Sql(file, std::string(kPresetSchema) + rows);
}
