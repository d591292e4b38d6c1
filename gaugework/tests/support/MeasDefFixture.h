#pragma once

// The definition manager over a real SQLite file made from the graph
// fixture script (tests/data/definition/measdef.sql) plus the rows a test
// area adds from a script of its own, named by a test envconfig.ini. The
// test's thread is the main task; every process-wide thing the definitions
// touch is put back before and after each test. A suite whose tests all
// read the same scripts makes the file once (MakeSuiteDefinitions, in one
// transaction) and each test starts from a copy of it.

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UMail.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace meas_test
{
constexpr const char* kExamA = "A0000000-0000-0000-0000-00000000000A";
constexpr const char* kExamB = "B0000000-0000-0000-0000-00000000000B";

// A script of the test data folder, by its path below that folder; empty
// when the file is missing.
inline std::string ReadTestScript(const std::string& str_relative)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + str_relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string ReadDefinitionFixture() { return ReadTestScript("definition/measdef.sql"); }

// From a suite's SetUpTestSuite: the definition file ("measdef.db") made in
// the folder from the script text, and the test envconfig.ini (also there)
// that names it; a script sqlite3 fails is a fatal failure.
inline void WriteDefinitionFile(TempFolder& folder, const std::string& str_script, std::string& str_db,
                                std::string& str_ini)
{
    str_db = folder.File("measdef.db");
    const CliResult r = RunSqliteCli(str_db, str_script);
    ASSERT_EQ(r.status, 0) << r.output;
    str_ini = folder.File("envconfig.ini");
    std::ofstream out(str_ini);
    out << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
}

inline void PutBackDefinitionState()
{
    UMeasDefManagerEx::ReleaseInstance();
    UMeasDependentGraphManager::GetInstance()->Reset();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}

class MeasDefFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        PutBackDefinitionState();
        m_strDb = m_folder.File("measdef.db");
        if (s_pSuiteFolder != nullptr)
        {
            std::error_code error;
            std::filesystem::copy_file(s_pSuiteFolder->File("measdef.db"), m_strDb, error);
            ASSERT_FALSE(error) << error.message();
            return;
        }
        const std::string str_fixture = ReadDefinitionFixture();
        ASSERT_FALSE(str_fixture.empty());
        CliResult r = RunSqliteCli(m_strDb, str_fixture);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    void TearDown() override
    {
        PutBackDefinitionState();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    // From SetUpTestSuite: the graph fixture and the scripts of the test
    // data folder, in order, made into the file every test of the suite
    // starts from.
    static void MakeSuiteDefinitions(const std::vector<std::string>& vec_scripts)
    {
        DropSuiteDefinitions();
        std::string str_script = "BEGIN;\n" + ReadDefinitionFixture();
        for (const std::string& str_relative : vec_scripts)
        {
            const std::string str_rows = ReadTestScript(str_relative);
            ASSERT_FALSE(str_rows.empty()) << str_relative;
            str_script += str_rows;
        }
        str_script += "COMMIT;\n";
        s_pSuiteFolder = new TempFolder();
        const CliResult r = RunSqliteCli(s_pSuiteFolder->File("measdef.db"), str_script);
        ASSERT_EQ(r.status, 0) << r.output;
    }
    static void DropSuiteDefinitions()
    {
        delete s_pSuiteFolder;
        s_pSuiteFolder = nullptr;
    }
    static void TearDownTestSuite() { DropSuiteDefinitions(); }

    // Runs a script of the test data folder on the definition file; call it
    // before the manager first loads.
    void AddRows(const std::string& str_relative)
    {
        const std::string str_rows = ReadTestScript(str_relative);
        ASSERT_FALSE(str_rows.empty()) << str_relative;
        CliResult r = RunSqliteCli(m_strDb, str_rows);
        ASSERT_EQ(r.status, 0) << r.output;
    }

    // The test envconfig.ini: the database location, or none.
    void BindConfig(bool b_with_database = true)
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\n";
        if (b_with_database)
            out << "MeasDefinitionDB=" << m_strDb << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }

    // The test envconfig.ini with the database location and further keys,
    // read anew.
    void BindKeys(const std::vector<std::pair<std::string, std::string>>& vec_keys)
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << m_strDb << "\n";
        for (const auto& key : vec_keys)
            out << key.first << "=" << key.second << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }

    UMeasDefManagerEx* Manager()
    {
        BindConfig();
        return UMeasDefManagerEx::GetInstance();
    }

    TempFolder m_folder;
    std::string m_strDb;
    uint32_t m_nSavedMainTask = 0;

private:
    static inline TempFolder* s_pSuiteFolder = nullptr;
};
} // namespace meas_test
