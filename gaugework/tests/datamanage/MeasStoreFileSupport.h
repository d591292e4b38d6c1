#pragma once

// Store files for the conversion and history reader tests: scripts of the
// test data folder, the sqlite3 program as the oracle, and stores of the
// current format at a chosen data version.

#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UMeasUpdateDataInit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace store_test
{
inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline std::string DataFile(const std::string& relative) { return std::string(TEST_DATA_DIR) + "/" + relative; }

// Runs the SQL on the file with sqlite3; its output. A failing run fails
// the test.
inline std::string Cli(const std::string& file, const std::string& sql)
{
    const CliResult result = RunSqliteCli(file, sql);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}

// Runs a script in one transaction: one sync instead of one per statement.
inline std::string CliInOneGo(const std::string& file, const std::string& sql)
{
    return Cli(file, "BEGIN;\n" + sql + "\nCOMMIT;");
}

// The older store of the conversion fixture.
inline void MakeOldStore(const std::string& file) { CliInOneGo(file, ReadText(DataFile("store/old-store.sql"))); }

inline const char* const kStoreTables[] = {"MeasData",       "ControllerRelative", "SpecialData", "MeasTypeDef",
                                           "MeasMethodInfo", "FormulaInfo",        "AssignData",  "RptTemplateData",
                                           "MeasAnalysis",   "ElasSpecialRptData"};

// A store of the current tables and version rows at the data version, with
// the rows the SQL adds.
inline void MakeStore(const std::string& file, int n_version, const std::string& rows)
{
    std::string sql = ReadText(DataFile("store/store.schema"));
    sql += "INSERT INTO FileDBVersion VALUES ('',21,'.PID','FileDBVersion',10020);";
    for (const char* table : kStoreTables)
        sql += std::string("INSERT INTO FileDBVersion VALUES ('',21,'.PID','") + table + "',10000);";
    sql += rows;
    sql += "PRAGMA user_version=" + std::to_string(n_version) + ";";
    CliInOneGo(file, sql);
}

// Every row of the ten tables, table by table, in row order.
inline std::string DumpStoreRows(const std::string& file)
{
    std::string sql;
    for (const char* table : kStoreTables)
        sql += std::string("SELECT '") + table + "'; SELECT * FROM " + table + " ORDER BY rowid;\n";
    return Cli(file, sql);
}
// Names the definition database beside the update file of the store tests
// and drops the process's update table on entry and exit: the table is kept
// from the first upgrade on, and a test before may have read it under
// another configuration, or none. Tests that check renames run under this.
class ScopedStoreUpdateFile
{
public:
    ScopedStoreUpdateFile()
    {
        const std::string ini = m_folder.File("envconfig.ini");
        std::ofstream(ini) << "[CONFIG]\nMeasDefinitionDB=" << TEST_DATA_DIR << "/store/MeasDef.db\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        UMeasUpdateDataInit::ResetForTesting();
    }
    ~ScopedStoreUpdateFile()
    {
        UMeasUpdateDataInit::ResetForTesting();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }
    ScopedStoreUpdateFile(const ScopedStoreUpdateFile&) = delete;
    ScopedStoreUpdateFile& operator=(const ScopedStoreUpdateFile&) = delete;

private:
    TempFolder m_folder;
};
} // namespace store_test
