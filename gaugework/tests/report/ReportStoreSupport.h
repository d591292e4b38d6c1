#pragma once

// Working measurement databases for the report tests: values saved through
// the store's own interface, the database written to a store file, and the
// sqlite3 program reading that file back.

#include "FileTestSupport.h"
#include "MeasValueSaver.h"
#include "SqliteFileTestSupport.h"
#include "UDBMeasManage.h"
#include "UMeasDBTransfer.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace report_test
{
// Saves one measured value of the item under the qualifier at the index.
inline bool SaveValue(UDBMeasManage& db, int32_t n_item, const std::string& str_qualifier, int32_t n_index,
                      float f_value)
{
    return meas_value_saver::SaveOneValue(db, n_item, n_index, 3001, f_value, 2, str_qualifier);
}

// Writes the database to a new store file in the folder and runs the SQL
// on that file with sqlite3; its output.
inline std::string QuerySavedStore(UDBMeasManage& db, TempFolder& folder, const std::string& str_sql)
{
    static int s_nFiles = 0;
    const std::string str_file = folder.File("report-store-" + std::to_string(++s_nFiles) + ".db");
    EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(&db, str_file.c_str()));
    const CliResult result = RunSqliteCli(str_file, str_sql);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
}
} // namespace report_test
