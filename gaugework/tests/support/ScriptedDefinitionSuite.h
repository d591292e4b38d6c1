#pragma once

// The definition graph a test suite reads: the graph fixture script
// (tests/data/definition/measdef.sql) plus a script of the test area's own,
// made once per suite into a definition file that a test envconfig.ini
// names. The test's thread is the main task while the suite runs; Stop puts
// back the main task and every process-wide thing the definitions touch.

#include "MeasDefFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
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
        s_pFolder = new TempFolder();
        ASSERT_TRUE(Make(str_script, std::string()));
    }
    // Makes the definition file again from the scripts plus `str_extra` (a
    // test that changes the definitions between Start and Stop) and points
    // the definition manager at it; false when the scripts fail.
    static bool Make(const std::string& str_script, const std::string& str_extra)
    {
        PutBackDefinitionState();
        const std::string str_db = s_pFolder->File("measdef.db");
        std::remove(str_db.c_str());
        const CliResult r = RunSqliteCli(str_db, ReadDefinitionFixture() + ReadTestScript(str_script) + str_extra);
        EXPECT_EQ(r.status, 0) << r.output;
        const std::string str_ini = s_pFolder->File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        return r.status == 0;
    }
    // A file in the suite's temporary folder.
    static std::string File(const std::string& str_name) { return s_pFolder->File(str_name); }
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
