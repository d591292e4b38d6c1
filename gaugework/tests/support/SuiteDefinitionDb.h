#pragma once

// The definition file a test suite shares: measdef.sql plus the rows of one
// script of the test data folder, made once when the suite starts and named
// in the test envconfig.ini. The test thread is the main task while the
// suite runs; everything is put back when it ends.

#include "MeasDefFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace meas_test
{
class SuiteDefinitionDb
{
public:
    // From SetUpTestSuite.
    static void Open(const std::string& str_rows_script)
    {
        s_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        PutBackDefinitionState();
        s_pFolder = new TempFolder();
        const std::string str_db = s_pFolder->File("measdef.db");
        const CliResult r = RunSqliteCli(str_db, ReadDefinitionFixture() + ReadTestScript(str_rows_script));
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string str_ini = s_pFolder->File("envconfig.ini");
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }

    // From TearDownTestSuite.
    static void Close()
    {
        PutBackDefinitionState();
        delete s_pFolder;
        s_pFolder = nullptr;
        RudevUrudev::SetMainTaskThreadID(s_nSavedMainTask);
    }

private:
    static inline TempFolder* s_pFolder = nullptr;
    static inline uint32_t s_nSavedMainTask = 0;
};
} // namespace meas_test
