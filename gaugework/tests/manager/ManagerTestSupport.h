#pragma once

// The definition manager over a real SQLite file made from the fixture
// script of the graph tests (plus the rows the manager's tests add), named
// by a test envconfig.ini; the test's thread is the main task. Every
// process-wide thing the tests touch is put back after each test.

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

#include <fstream>
#include <sstream>
#include <string>

namespace manager_test
{
constexpr const char* kExamA = "A0000000-0000-0000-0000-00000000000A";
constexpr const char* kExamB = "B0000000-0000-0000-0000-00000000000B";

// Rows the manager's tests need beside the graph fixture: packages of
// several regions (1002 general, 1003 cardiac, 1004 an IMT package, 1005
// obstetric), exam-mode assignments, two of the PW items op 101 reports, a
// second custom calculation item that refers to the first, a top report
// study of region 3, a custom pseudo op with IMT angles (one row twice).
inline const char* ExtraRows()
{
    return R"SQL(
INSERT INTO DAGNodeType VALUES(1002,1,'');
INSERT INTO DAGNodeType VALUES(1003,1,'');
INSERT INTO DAGNodeType VALUES(1004,1,'');
INSERT INTO DAGNodeType VALUES(1005,1,'');
INSERT INTO MeasDAG VALUES(-1,1002);
INSERT INTO MeasDAG VALUES(-1,1003);
INSERT INTO MeasDAG VALUES(-1,1004);
INSERT INTO MeasDAG VALUES(-1,1005);
INSERT INTO MeasPackageStd VALUES(1002,'General',0,1,'GEN','');
INSERT INTO MeasPackageStd VALUES(1003,'Cardiac',0,2,'CAR','');
INSERT INTO MeasPackageStd VALUES(1004,'IMT',1,8,'VAS.IMT','');
INSERT INTO MeasPackageStd VALUES(1005,'Obstetrics',0,7,'OB','');
INSERT INTO Pack2Exam VALUES(1003,0,1,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(10000010,1,1,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(1002,0,0,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(1004,0,1,'A0000000-0000-0000-0000-00000000000A');
INSERT INTO Pack2Exam VALUES(1005,0,1,'B0000000-0000-0000-0000-00000000000B');
INSERT INTO Pack2Exam VALUES(1003,0,1,'B0000000-0000-0000-0000-00000000000B');
INSERT INTO DAGNodeType VALUES(100136,20,'');
INSERT INTO DAGNodeType VALUES(100137,20,'');
INSERT INTO MeasItemStd VALUES(100136,'PS','','PW.PS',1,0,5002,0,0.0,1000.0,'');
INSERT INTO MeasItemStd VALUES(100137,'ED','','PW.ED',1,0,5002,0,0.0,1000.0,'');
INSERT INTO MeasDAG VALUES(3001,100136);
INSERT INTO MeasDAG VALUES(3001,100137);
INSERT INTO DAGNodeType VALUES(100000003,23,'{0F1E2D3C-0000-0000-0000-000100000003}');
INSERT INTO MeasDAG VALUES(1000000,100000003);
INSERT INTO MeasDAG VALUES(100000003,100000002);
INSERT INTO CalcItem VALUES(100000003,'Twice*','USER.Twice',3,0,13000,0,-1000000000000000.0,1000000000000000.0,'2*z','');
INSERT INTO CalcRef VALUES(100000003,100000002,13000,100.0,0.0,'z');
INSERT INTO DAGNodeType VALUES(8002,61,'');
INSERT INTO MeasDAG VALUES(-1,8002);
INSERT INTO ReportStudyTop VALUES(8002,3,'Small parts','RPT.SMP','');
INSERT INTO DAGNodeType VALUES(10000050,32,'');
INSERT INTO MeasDAG VALUES(10000020,10000050);
INSERT INTO MeasPseudoOp VALUES(10000050,'My IMT*','','USER.MOP.IMT',10000020,3001,1,-1,0,'1=3');
INSERT INTO IMTAngle VALUES(10000050,60,1);
INSERT INTO IMTAngle VALUES(10000050,120,0);
INSERT INTO IMTAngle VALUES(10000050,60,1);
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
    UMeasDependentGraphManager::GetInstance()->Reset();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}

class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        PutBackProcessState();
        m_strDb = m_folder.File("measdef.db");
        CliResult r = RunSqliteCli(m_strDb, ReadFixture() + ExtraRows());
        ASSERT_EQ(r.status, 0) << r.output;
    }
    void TearDown() override
    {
        PutBackProcessState();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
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

    UMeasDefManagerEx* Manager()
    {
        BindConfig();
        return UMeasDefManagerEx::GetInstance();
    }

    TempFolder m_folder;
    std::string m_strDb;
    uint32_t m_nSavedMainTask = 0;
};

// A Zuvavir accessor whose licences and user role the test sets.
class TestZuvavirAccessor : public UMeasZuvavirAccessor
{
public:
    std::set<int32_t> setUnavailable;
    std::string strRole;
    bool IsMeasPackAvailable(int32_t n_pack) override { return setUnavailable.count(n_pack) == 0; }
    std::string GetCurrenUserRole() override { return strRole; }
};
} // namespace manager_test
