#pragma once

// The definition graph of the automatic-result tests (measdef.sql plus the
// follicle, IVC and B-line items of definition/auto-results.sql), made once
// per test suite into a definition file that the definition manager loads,
// and a fresh working database (":memory:") registered as the current exam's
// store for every test. The test's thread is the main task; the
// process-wide state the definitions, the store and the image side touch is
// put back after each test and suite.

#include "FakeMeasImgInterface.h"
#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace appdata_test
{
class AppDataFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        meas_test::PutBackDefinitionState();
        s_pFolder = new TempFolder();
        const std::string str_db = s_pFolder->File("measdef.db");
        const std::string str_script =
            meas_test::ReadDefinitionFixture() + meas_test::ReadTestScript("definition/auto-results.sql");
        const CliResult r = RunSqliteCli(str_db, str_script);
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string str_ini = s_pFolder->File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << str_db << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        ASSERT_GT(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("GYN.AutoFollicle16.Vol"), 0);
    }
    static void TearDownTestSuite()
    {
        meas_test::PutBackDefinitionState();
        delete s_pFolder;
        s_pFolder = nullptr;
        RudevUrudev::SetMainTaskThreadID(s_nSavedMainTask);
    }

    void SetUp() override
    {
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        FreshStore();
    }
    // A new empty working database as the current store; the check that a
    // database made without a calculator reports is not the test's.
    void FreshStore()
    {
        m_pDb = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pDb);
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // Checks a test expects it takes in a recorder of its own.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_pDb = nullptr;
        m_pAsserts.reset();
    }

    static int32_t IdOf(const std::string& str_name)
    {
        return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_name);
    }

    // Stores one float value as a controller would.
    void Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index, float f_value)
    {
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pDb, n_item, n_index, 13000, f_value, 2, str_qualifier));
    }

    // Every stored row of the item, read back through the query interface,
    // ordered by qualifier and index.
    std::vector<UMeasDBData> Rows(const std::string& str_name) const
    {
        const int32_t n_item = IdOf(str_name);
        EXPECT_GT(n_item, 0) << str_name;
        UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
        std::vector<UMeasDBData> vec_rows;
        db.GetDataListById(n_item, &vec_rows);
        std::sort(vec_rows.begin(), vec_rows.end(), [](const UMeasDBData& a, const UMeasDBData& b) {
            return a.GetQualifier() != b.GetQualifier() ? a.GetQualifier() < b.GetQualifier()
                                                        : a.GetIndex() < b.GetIndex();
        });
        return vec_rows;
    }

    static inline TempFolder* s_pFolder = nullptr;
    static inline uint32_t s_nSavedMainTask = 0;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    UDBMeasManage* m_pDb = nullptr;
};
} // namespace appdata_test
