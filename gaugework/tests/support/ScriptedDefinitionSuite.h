#pragma once

// The definition graph a test suite reads: the graph fixture script
// (tests/data/definition/measdef.sql) plus a script of the test area's own,
// made once per suite into a definition file that a test envconfig.ini
// names. The test's thread is the main task while the suite runs; Stop puts
// back the main task and every process-wide thing the definitions touch.

#include "MeasDefFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace meas_test
{
class ScriptedDefinitionSuite
{
public:
    // From SetUpTestSuite; `str_script` is a path below the test data folder.
    static void Start(const std::string& str_script)
    {
        s_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        PutBackDefinitionState();
        s_pFolder = new TempFolder();
        const std::string str_db = s_pFolder->File("measdef.db");
        const CliResult r = RunSqliteCli(str_db, ReadDefinitionFixture() + ReadTestScript(str_script));
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string str_ini = s_pFolder->File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }
    // From TearDownTestSuite.
    static void Stop()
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
