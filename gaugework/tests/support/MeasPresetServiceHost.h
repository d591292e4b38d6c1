#pragma once

// The measurement preset service over a real SQLite preset file: a fake
// preset host (the framework's test host), the service created as the host
// would create it, its current database made from the graph fixture script
// plus the rows the preset tests need, and the definition manager started
// with the service present. The test's thread is the main task; everything
// process-wide is put back when the host goes.

#include "OSFunctions.h"
#include "PresetTestHost.h"
#include "RudevUrudev.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UPresetTableDef.h"
#include "UMail.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetSvrCreater.h"
#include "UMeasStudyDBService.h"
#include "UMeasXmlReportMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace preset_test
{
constexpr const char* kExamA = "A0000000-0000-0000-0000-00000000000A";
constexpr const char* kExamB = "B0000000-0000-0000-0000-00000000000B";

// Exam mode A uses the custom package 10000010 as its general package and
// the built-in 1001; B has a general package of its own (10000060, with a
// custom study 10000061). A custom pseudo op 10000050 holds IMT angles.
inline const char* PresetRows()
{
    return R"SQL(
INSERT INTO Pack2Exam VALUES(10000010,1,0,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(1001,0,1,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(10000060,1,0,'B0000000-0000-0000-0000-00000000000B');
INSERT INTO DAGNodeType VALUES(10000060,2,'');
INSERT INTO DAGNodeType VALUES(10000061,12,'');
INSERT INTO MeasDAG VALUES(-1,10000060);
INSERT INTO MeasDAG VALUES(10000060,10000061);
INSERT INTO MeasDAG VALUES(10000061,100000001);
INSERT INTO MeasPackage VALUES(10000060,'B Pack',0,1,'','');
INSERT INTO MeasStudy VALUES(10000061,3,'B Study',-1,0,1,2001,1,0,'','');
INSERT INTO Pack2StudyEdge VALUES(10000060,10000061,0);
INSERT INTO DAGNodeType VALUES(10000050,32,'');
INSERT INTO MeasDAG VALUES(10000020,10000050);
INSERT INTO MeasPseudoOp VALUES(10000050,'My IMT*','','USER.MOP.IMT',10000020,3001,1,-1,0,'1=3');
INSERT INTO MeasResult VALUES(10000050,6001,1,1,1);
INSERT INTO IMTAngle VALUES(10000050,60,1);
INSERT INTO IMTAngle VALUES(10000050,120,0);
)SQL";
}

inline std::string ReadFixture()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/definition/measdef.sql");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void PutBackProcessState()
{
    UMeasDefManagerEx::ReleaseInstance();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}

class MeasPresetServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        PutBackProcessState();
        m_strFactory = m_host.File("factory-measdef.db");
        CliResult r = RunSqliteCli(m_strFactory, ReadFixture());
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string str_ini = m_host.File("envconfig.ini");
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << m_strFactory << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }
    void TearDown() override
    {
        delete m_pService;
        m_pService = nullptr;
        PutBackProcessState();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }

    // Makes the preset file (fixture, preset rows and what the test adds),
    // creates and initialises the service and starts the manager.
    void Start(const std::string& str_extra_sql = "")
    {
        m_pService = dynamic_cast<UMeasStudyDBService*>(UMeasPresetSvrCreater::CreateMeasStudyDBService(nullptr));
        ASSERT_NE(m_pService, nullptr);
        m_strDb = m_pService->GetCurrentFile();
        std::filesystem::create_directories(std::filesystem::path(m_strDb).parent_path());
        CliResult r = RunSqliteCli(m_strDb, ReadFixture() + PresetRows());
        ASSERT_EQ(r.status, 0) << r.output;
        {
            // The service's own tables, as the framework makes them, so that
            // the test's rows can go in before the service starts.
            UDBSession session(m_strDb.c_str());
            for (UPresetTableDef* p_table : m_pService->GetTableDefs())
                ASSERT_TRUE(session.CreateTable(p_table->GetTable()));
        }
        if (!str_extra_sql.empty())
        {
            r = RunSqliteCli(m_strDb, str_extra_sql);
            ASSERT_EQ(r.status, 0) << r.output;
        }
        ASSERT_TRUE(m_pService->Initialize());
        ASSERT_NE(UMeasDefManagerEx::GetInstance(), nullptr);
    }

    long long Send(int n_msg, const void* p_payload, short n_wparam = 0)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UMeasStudyDBService::s_nObjectId, n_msg, n_wparam,
                                      static_cast<long long>(reinterpret_cast<std::intptr_t>(p_payload)));
    }

    // The rows of a query on the preset file, as sqlite3 prints them.
    std::string Query(const std::string& str_sql)
    {
        CliResult r = RunSqliteCli(m_strDb, str_sql);
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    }

    ScopedPresetHost m_host;
    std::string m_strFactory;
    std::string m_strDb;
    UMeasStudyDBService* m_pService = nullptr;
    uint32_t m_nSavedMainTask = 0;
};
} // namespace preset_test
