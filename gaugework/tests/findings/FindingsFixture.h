#pragma once

// The findings tests: the definition graph with the position items of
// tests/data/findings/findings-items.sql (made once per suite), the preset
// service and host fakes of the report manager tests, a live measurement
// store registered as the open exam's, and a report data manager over it
// made current on request. Stored analysis rows are read back with
// sqlite3 from a copy of the store written to a file.

#include "CurrentReport.h"
#include "FileTestSupport.h"
#include "MeasDefFixture.h"
#include "ReportMgrSupport.h"
#include "ScopedNlsTable.h"
#include "SqliteFileTestSupport.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataBase.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UReportDataManagerV2.h"
#include "URptDataHandlerBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace findings_test
{
inline std::string BreastQualifier(int n_side, int n_mass)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    qualifier.SetValueByCategory(QUAL_MASS_NO, n_mass);
    return qualifier.GetQualifier();
}

inline std::string ThyroidQualifier(int n_property, int n_nodule)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
    qualifier.SetPositionPropertyQualifier(n_property);
    qualifier.SetValueByCategory(QUAL_MASS_NO, n_nodule);
    return qualifier.GetQualifier();
}

class FindingsFixture : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"findings/findings-items.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        ASSERT_NE(Manager(), nullptr);
        m_pHost = new reportmgr_test::FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UMeasParamMng::GetInstance()->Reset();
        m_pLive = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
        m_pDB = new UDBInterface(m_pLive);
        m_service.templates = {reportmgr_test::MakeTemplate("SMP", 3, 3, 0)};
        m_service.examTemplates[UGUID(0)] = "SMP";
    }
    void TearDown() override
    {
        CloseReport();
        delete m_pDB;
        m_pDB = nullptr;
        // The data manager owns the live store.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pLive = nullptr;
        UMeasParamMng::GetInstance()->Reset();
        MeasDefFixture::TearDown();
    }

    UReportDataManagerV2* OpenReport()
    {
        m_pReport = m_current.Open(1, meas_test::CurrentReport::ExamRecord());
        return m_pReport;
    }
    void CloseReport()
    {
        m_current.Close();
        m_pReport = nullptr;
    }

    // The stored text of a row, "(none)" without one.
    std::string Stored(int32_t n_item, const std::string& str_qualifier)
    {
        std::string str_value;
        if (!m_pLive->GetAnalysisData(str_value, std::to_string(n_item), str_qualifier))
            return "(none)";
        return str_value;
    }
    void Store(int32_t n_item, const std::string& str_qualifier, const std::string& str_value)
    {
        ASSERT_TRUE(m_pLive->SaveAnalysisData(str_value, std::to_string(n_item), str_qualifier));
    }
    // The analysis rows of the live store as sqlite3 reads them from a copy
    // written to a file (which commits what the store holds).
    std::string AnalysisRows()
    {
        const std::string str_file = m_folder.File("dump-" + std::to_string(++m_nDumps) + ".db");
        EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(m_pLive, str_file.c_str()));
        return SqliteCli(str_file, "SELECT ItemId, Qualifier, StrValue FROM MeasAnalysis ORDER BY ItemId, Qualifier;");
    }

    reportmgr_test::FakeReportPresetService m_service;
    reportmgr_test::FakeReportHost* m_pHost = nullptr;
    UDBMeasManage* m_pLive = nullptr;
    UDBInterface* m_pDB = nullptr;
    meas_test::CurrentReport m_current;
    UReportDataManagerV2* m_pReport = nullptr;
    int m_nDumps = 0;
    ScopedNlsTable m_nls;
};
} // namespace findings_test
