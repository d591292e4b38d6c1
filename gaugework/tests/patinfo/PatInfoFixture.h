#pragma once

// The patient-information tests: the definition graph with the biometry
// items of the query tests and the report studies of
// tests/data/patinfo/patinfo-items.sql (made once per suite), the test GA
// tables, a live measurement store registered as the open exam's, the
// preset service and host fakes of the report manager tests, a report data
// manager over the live store made current on request, a system timer
// whose clock the test sets (and which never sets the machine's), and the
// process-wide state put back after each test.

#include "CurrentReport.h"
#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "ObQueryTestSupport.h"
#include "ReportMgrSupport.h"
#include "ScopedNlsTable.h"
#include "StubReportAccessor.h"
#include "TextTableRows.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UMeasDataManager.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UPatInfoParserCache.h"
#include "UReportDataManagerV2.h"
#include "URptDataHandlerBase.h"
#include "USysTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace patinfo_test
{
constexpr int32_t kBPD = query_test::kBPD;
constexpr int32_t kHC = query_test::kHC;
constexpr int32_t kAC = query_test::kAC;
constexpr int32_t kFL = query_test::kFL;
// Report studies: HC and FL only, and every biometry item.
constexpr int32_t kHeadAndFemurStudy = 8700;
constexpr int32_t kAllBiometryStudy = 8710;

// The test's "now": 2025-06-15 09:41:05.
inline UDateTime TestNow() { return UDateTime(UDate(2025, 6, 15), UTime(9, 41, 5, 0)); }

// The system timer with the clock the test sets; it never sets the
// machine's clock.
class TestSysTimer : public USysTimer
{
public:
    TestSysTimer() : USysTimer(nullptr, USysTimer::SysTimerId) { SetDateTime(TestNow()); }

protected:
    void WriteTime() override {}
};

inline std::string FetusQualifier(int32_t n_fetus)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    return qualifier.GetQualifier();
}

// The texts of tests/data/patinfo/patient-texts.tsv by name.
inline std::map<std::string, std::string> PatientTexts()
{
    std::map<std::string, std::string> texts;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/patinfo/patient-texts.tsv", 2))
        texts[row.vecFields[0]] = row.vecFields[1];
    return texts;
}

// The report application: the diagnostician of exam 5, host values, BMI
// and BSA texts, comments and delivery counts the test chooses.
class PatInfoReportAccessor : public StubReportAccessor
{
public:
    void GetDiagnostician(std::string& str_out, int32_t n_series) override
    {
        vecDiagnosticianSeries.push_back(n_series);
        if (n_series == 5)
            str_out = strDiagnostician;
    }
    int32_t GetUnitSystemTag() override { return nUnitSystemTag; }
    bool IsPatientStoreHidden(int32_t) override { return bHidden; }
    void GetPatientExtraValue(const std::string& str_key, std::string& str_value, bool, int32_t) override
    {
        auto it = mapExtra.find(str_key);
        if (it != mapExtra.end())
            str_value = it->second;
    }
    void GetPatientBMIText(std::string& str_out, int32_t, UPatientArchives*) override { str_out = strBMI; }
    void GetPatientBSAText(std::string& str_out, int32_t, UPatientArchives*) override { str_out = strBSA; }
    void GetPatientComments(UDBInterface*, std::string& str_out) override { str_out = strComments; }
    void GetDeliveryCount(const std::string& str_key, int32_t& n_count) override
    {
        auto it = mapDeliveries.find(str_key);
        if (it != mapDeliveries.end())
            n_count = it->second;
    }

    std::string strDiagnostician = "Dr House";
    std::vector<int32_t> vecDiagnosticianSeries;
    int32_t nUnitSystemTag = 5555;
    bool bHidden = false;
    std::map<std::string, std::string> mapExtra;
    std::string strBMI;
    std::string strBSA;
    std::string strComments;
    std::map<std::string, int32_t> mapDeliveries;
};

// A filled patient record of an exam stored as series 5.
inline UMeasPatientInfoDataDef FilledRecord()
{
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 5;
    info.m_ExamDateTime = UDateTime(UDate(2025, 4, 20), UTime(10, 30, 0, 0));
    info.m_strNamePart1 = "Doe";
    info.m_strNamePart2 = "Jane";
    info.m_strNamePart3 = "Q";
    info.m_strPatientId = "P-001";
    info.m_strOtherPatientId = "O-002";
    info.m_strOperator = "Op One";
    info.m_strPhysician = "Dr Who";
    info.m_strAccessionNumber = "ACC9";
    info.m_strDescription = "Desc";
    info.m_strPrimaryIndications = "Prim";
    info.m_strSecondaryIndications = "Sec";
    info.m_strCPT4Code = "76805";
    info.m_strCPT4Description = "OB US";
    info.m_fHeight = 170.0F;
    info.m_fWeight = 65.0F;
    info.m_nAge = 31;
    info.m_nBPHigh = 120;
    info.m_nBPLow = 80;
    info.m_nHR = 72;
    info.m_nRAP = 5;
    info.m_fPSA = 2.5F;
    info.m_fPPSA = 0.12F;
    info.m_nBPLLow = 70;
    info.m_nBPLHigh = 110;
    info.m_nBPRLow = 75;
    info.m_nBPRHigh = 115;
    info.m_nGender = 1;
    info.m_nBirthday = 1994 * 65536 + 2 * 256 + 3;
    info.m_eGAInputType = OBEDD_LMP;
    info.m_nGAInputDate = 2025 * 65536 + 1 * 256 + 10;
    info.m_nGenLMPDate = 2025 * 65536 + 1 * 256 + 12;
    info.m_nGestation = 2;
    info.m_nGravidity = 3;
    info.m_nParturition = 1;
    info.m_nEctopic = 0;
    info.m_nAbortion = 1;
    info.m_nExamType = 13;
    return info;
}

class PatInfoFixture : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"query/obquery.sql", "patinfo/patinfo-items.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        ASSERT_NE(Manager(), nullptr);
        query_test::PutBackObState();
        m_nSavedCycle = UMeasPatientInfoDataDef::s_std_ga_cycle.load();
        m_pHost = new reportmgr_test::FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UMeasReportAccessorMng::Instance()->RegistorAccessor(&m_report);
        UMeasParamMng::GetInstance()->Reset();
        m_pLive = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
        m_service.templates = {reportmgr_test::MakeTemplate("OB", 7, 7, kHeadAndFemurStudy),
                               reportmgr_test::MakeTemplate("GYN", 5, 5, kAllBiometryStudy)};
        m_service.examTemplates[UGUID(0)] = "OB";
        m_block = query_test::MakeTestObBlock();
        m_pCalc = new UGACalculator(nullptr, m_block->Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc);
        m_pTimer = std::make_unique<TestSysTimer>();
    }
    void TearDown() override
    {
        CloseReport();
        // A parser cache made by a test goes with the test.
        if (UPatInfoParserCache* p_cache = UPatInfoParserCache::GetInstance())
        {
            UMessage msg{};
            msg.Message = UPatInfoParserCache::s_nMsgPowerOff;
            p_cache->HandleSyncMessage(&msg);
        }
        m_pTimer.reset();
        USysTimer::ResetForTesting();
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        delete m_pCalc;
        m_pCalc = nullptr;
        m_block.reset();
        // The data manager owns the live store.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pLive = nullptr;
        UMeasParamMng::GetInstance()->Reset();
        UMeasPatientInfoDataDef::s_std_ga_cycle.store(m_nSavedCycle);
        query_test::PutBackObState();
        MeasDefFixture::TearDown();
    }

    // A report of the open exam (series 5) over the live store, made
    // current.
    UReportDataManagerV2* OpenReport(int32_t n_fetus = 1, const UMeasPatientInfoDataDef& info = FilledRecord())
    {
        m_pReport = m_current.Open(n_fetus, info);
        return m_pReport;
    }
    void CloseReport()
    {
        m_current.Close();
        m_pReport = nullptr;
    }

    // A biometry value in millimetres for the fetus, with its Hadlock GA
    // formula.
    void SaveBiometry(int32_t n_item, float f_mm, int32_t n_fetus)
    {
        const std::string str_qualifier = FetusQualifier(n_fetus);
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_item, 0, 3002, f_mm, 2, str_qualifier));
        UMeasQualifier qualifier(str_qualifier);
        qualifier.ParseQualifierString();
        const std::string str_formula = std::string(n_item == kBPD  ? "OB.BPD"
                                                    : n_item == kHC ? "OB.HC"
                                                    : n_item == kAC ? "OB.AC"
                                                                    : "OB.FL") +
                                        "_Hadlock";
        ASSERT_TRUE(m_pLive->SaveFormula(str_formula, n_item, &qualifier, 1));
    }

    reportmgr_test::FakeReportPresetService m_service;
    reportmgr_test::FakeReportHost* m_pHost = nullptr;
    PatInfoReportAccessor m_report;
    UDBMeasManage* m_pLive = nullptr;
    meas_test::CurrentReport m_current;
    UReportDataManagerV2* m_pReport = nullptr;
    std::unique_ptr<ob_test::BlockWriter> m_block;
    UGACalculator* m_pCalc = nullptr;
    std::unique_ptr<TestSysTimer> m_pTimer;
    int32_t m_nSavedCycle = 280;
    ScopedNlsTable m_nls;
};
} // namespace patinfo_test
