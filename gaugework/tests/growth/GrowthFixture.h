#pragma once

// The growth-curve tests: the biometry items of the query tests and the
// report studies of tests/data/growth/growth-items.sql (made once per
// suite), the gestational-age calculator (2466) over growth tables laid out
// in memory, the OB formula preset service (2475) over a real preset file,
// a live measurement store of a two-fetus exam registered as the open one,
// and the file-backed report accessor with the patient's earlier exams.

#include "../obstetric/ObTestSupport.h"
#include "FileReportAccessor.h"
#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "ObPresetServiceHost.h"
#include "ReportMgrSupport.h"
#include "UAvgGACalcManager.h"
#include "UDBMeasManage.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGrowCurveDataProvider.h"
#include "UHCCACCDefManager.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasReportSettings.h"
#include "UMeasZuvavirAccessor.h"
#include "UOBTableDBService.h"
#include "UReportDataManagerV2.h"
#include "UReportHistValue.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace growth_test
{
constexpr int32_t kBPD = 110514;
constexpr int32_t kHC = 110515;
constexpr int32_t kFL = 110517;
constexpr int32_t kEFW = 100034;
constexpr int32_t kCustomStudy = 8800;
constexpr int32_t kStandardStudy = 8810;
constexpr int32_t kPatient = 7;
constexpr int32_t kOpenSeries = 1;

inline std::string Qualifier(int32_t n_fetus, int32_t n_side = 0)
{
    UMeasQualifier qualifier;
    if (n_fetus > 0)
        qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    if (n_side > 0)
        qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.GetQualifier();
}

// The id of an item measured at a side.
constexpr int32_t SideId(int32_t n_item, int32_t n_side) { return -(n_item * 100 + n_side); }

// The report application: the file-backed exams, report settings it keeps
// and hands back, and whether it holds data of a series.
class GrowthReportAccessor : public FileReportAccessor
{
public:
    GrowthReportAccessor() { bAnswerExamFiles = true; }
    void GetReportSettings(UMeasReportSettings* p_settings) override { *p_settings = settings; }
    void SetReportSettings(UMeasReportSettings* p_settings) override
    {
        settings = *p_settings;
        ++nSettingsWrites;
    }
    bool HasSeriesData(int32_t) override { return bHasSeriesData; }
    bool IsCurrentPatient(int32_t) override { return bCurrentPatient; }
    bool IsValidSeries(int32_t) override { return bValidSeries; }
    bool GetExamMeasMethod(int32_t n_series, int32_t, const std::string&, int32_t& n_method,
                           UPatientArchives*) override
    {
        auto it = mapMethods.find(n_series);
        if (it == mapMethods.end())
            return false;
        n_method = it->second;
        return true;
    }
    // Canned records, when set, stand for every exam's values.
    void GetAllExamItemValues(int32_t n_patient, const std::string& str_qualifier, int32_t n_item,
                              std::vector<UReportHistValue>& vec_values, UPatientArchives* p_archives) override
    {
        if (!vecCanned.empty())
            vec_values.insert(vec_values.end(), vecCanned.begin(), vecCanned.end());
        else
            FileReportAccessor::GetAllExamItemValues(n_patient, str_qualifier, n_item, vec_values, p_archives);
    }
    void GetOtherExamItemValues(int32_t n_patient, const std::string& str_qualifier, int32_t n_item,
                                int32_t n_series, std::vector<UReportHistValue>& vec_values,
                                UPatientArchives* p_archives) override
    {
        vecLeftOut.push_back(n_series);
        FileReportAccessor::GetOtherExamItemValues(n_patient, str_qualifier, n_item, n_series, vec_values, p_archives);
    }
    UMeasReportSettings settings;
    int nSettingsWrites = 0;
    bool bHasSeriesData = false;
    bool bCurrentPatient = true;
    bool bValidSeries = false;
    std::map<int32_t, int32_t> mapMethods;
    std::vector<UReportHistValue> vecCanned;
    // The exam each "other exams" question left out.
    std::vector<int32_t> vecLeftOut;
};

// Growth tables (mm) of the biparietal diameter, the femur length and the
// fetal weight by "Hadlock", a head circumference with a GA table only, and
// the femur length's "Edge" table: ages -1, 0 and 316 among valid ones, no
// band in its first two rows and none in its fourth.
inline std::unique_ptr<ob_test::BlockWriter> MakeGrowthBlock()
{
    auto p_block = std::make_unique<ob_test::BlockWriter>();
    struct Author
    {
        const char* szItem;
        const char* szAuthor;
        int32_t nGrowth;
    };
    const Author authors[] = {{"OB.BPD", "Hadlock", 9000},
                              {"OB.FL", "Hadlock", 9200},
                              {"OB.HC", "Hadlock", -1},
                              {"OB.EFW", "Hadlock", 9400},
                              {"OB.FL", "Edge", 9600}};
    const int32_t n_authors = 5;
    p_block->Int32(4, n_authors);
    const std::vector<UGATableItem> ga_rows = {{10.0f, 7, 50, 7}, {50.0f, 7, 130, 7}, {100.0f, 7, 230, 7}};
    for (int32_t i = 0; i < n_authors; ++i)
    {
        p_block->SingleAuthor(i, authors[i].szItem, authors[i].szAuthor, authors[i].nGrowth, 1000 * (i + 1));
        p_block->GARecord(1000 * (i + 1), 10, 100, "mm", SD_TYPE_2SD, ga_rows, 3);
        if (i < 4 && authors[i].nGrowth >= 0)
            p_block->FGRecord(authors[i].nGrowth, 0, 0, "mm", SD_TYPE_2SD,
                              {{98, 15.0f, 20.0f, 25.0f}, {126, 30.0f, 36.0f, 42.0f}, {154, 45.0f, 52.0f, 59.0f}});
    }
    p_block->FGRecord(9600, 0, 0, "mm", SD_TYPE_2SD,
                      {{0xFFFF, -1.0f, 5.0f, -1.0f},
                       {0, -1.0f, 6.0f, -1.0f},
                       {316, 1.0f, 7.0f, 3.0f},
                       {1, -2.0f, 8.0f, -2.0f},
                       {315, 2.0f, 9.0f, 4.0f},
                       {100, 3.0f, 10.0f, 5.0f},
                       {110, 4.0f, 11.0f, 6.0f},
                       {120, 5.0f, 12.0f, 7.0f},
                       {130, 6.0f, 13.0f, 8.0f},
                       {140, 7.0f, 14.0f, 9.0f}});
    return p_block;
}

class GrowthFixture : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"query/obquery.sql", "growth/growth-items.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        ASSERT_NE(Manager(), nullptr);
        UHCCACCDefManager::ReleaseInstance();
        UAvgGACalcManager::ReleaseInstance();
        m_pBlock = MakeGrowthBlock();
        m_pCalc = std::make_unique<UGACalculator>(nullptr, m_pBlock->Address(), 0);
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc.get());
        m_pService.reset(dynamic_cast<UOBTableDBService*>(UMeasPresetSvrCreater::CreateOBTableDBService(nullptr)));
        ASSERT_NE(m_pService, nullptr);
        ob_preset_test::CreateServiceTables(*m_pService, m_pService->GetCurrentFile());
        ASSERT_TRUE(m_pService->Initialize());

        m_pReports = std::make_unique<GrowthReportAccessor>();
        UMeasReportAccessorMng::Instance()->RegistorAccessor(m_pReports.get());
        m_info.m_nPatientKey = kPatient;
        m_info.m_nExamIndex = kOpenSeries;
        m_info.m_ExamDateTime = UDateTime(UDate(2024, 3, 20), UTime(10, 0, 0, 0));
        m_info.m_nGestation = 2;
        MakeLive();
        m_template = MakeTemplate(kCustomStudy);
    }
    void TearDown() override
    {
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
        m_pReports.reset();
        m_pService.reset();
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        m_pCalc.reset();
        m_pBlock.reset();
        UHCCACCDefManager::ReleaseInstance();
        UAvgGACalcManager::ReleaseInstance();
        MeasDefFixture::TearDown();
    }

    // A fresh open store over m_info, registered as the open exam's.
    void MakeLive()
    {
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pLive = new UDBMeasManage(m_info);
        m_pLive->SavePatientInfo(m_info);
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
    }

    static UReportTemplate MakeTemplate(int32_t n_study)
    {
        UReportTemplate report;
        report.SetId("GrowthTemplate");
        report.SetName("GrowthTemplate");
        report.SetAppRegion(7);
        report.SetRptStudyId(n_study);
        return report;
    }

    bool Live(int32_t n_item, const std::string& str_qualifier, float f_mm = 30.0f)
    {
        return meas_value_saver::SaveOneValue(*m_pLive, n_item, 0, 3002, f_mm, 2, str_qualifier);
    }

    ScopedPresetHost m_presetHost;
    std::unique_ptr<ob_test::BlockWriter> m_pBlock;
    std::unique_ptr<UGACalculator> m_pCalc;
    std::unique_ptr<UOBTableDBService> m_pService;
    std::unique_ptr<GrowthReportAccessor> m_pReports;
    // Owned by the data manager once registered.
    UDBMeasManage* m_pLive = nullptr;
    UMeasPatientInfoDataDef m_info;
    UReportTemplate m_template;
};
// A stored value of an earlier exam as the report accessor hands it out.
inline UReportHistValue HistRow(int32_t n_series, const UDate& date, float f_value, int32_t n_sequence,
                                int32_t n_unit = 3002)
{
    UReportHistValue row;
    row.m_nSeriesIndex = n_series;
    row.m_nUnit = n_unit;
    row.m_dValue = f_value;
    row.m_nCode1 = 0;
    row.m_nCode2 = n_sequence;
    row.m_nExamTime = static_cast<int64_t>(date.GetJulian()) * 86400000LL + 36000000LL;
    return row;
}

// The fixture with a report data manager over the open exam: the report
// manager tests' host and preset service fakes, the growth template.
class GrowthReportFixture : public GrowthFixture
{
protected:
    void SetUp() override
    {
        GrowthFixture::SetUp();
        m_pHost = new reportmgr_test::FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UGrowCurveDataProvider::SetGAType(0);
    }
    void TearDown() override
    {
        m_pManager.reset();
        UGrowCurveDataProvider::SetGAType(0);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        GrowthFixture::TearDown();
    }

    // The report on the open exam with the fetus given current.
    UReportDataManagerV2* OpenReport(int32_t n_fetus = 1)
    {
        m_service.templates = {m_template};
        m_pHost->patientAnswer = m_info;
        if (m_pLive != nullptr)
            m_pLive->SavePatientInfo(m_info);
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), kPatient, 2, kOpenSeries, kOpenSeries,
                                                            n_fetus, "", m_info);
        return m_pManager.get();
    }

    // The patient's last menstrual period n_days before the open exam.
    void LmpDaysBefore(int32_t n_days)
    {
        const UDate lmp = m_info.m_ExamDateTime.Date().AddDays(-n_days);
        m_info.m_eGAInputType = OBEDD_LMP;
        m_info.m_nGAInputDate = lmp.Year() * 65536 + lmp.Month() * 256 + lmp.Day();
    }

    reportmgr_test::FakeReportPresetService m_service;
    // Owned by the accessor holder once registered.
    reportmgr_test::FakeReportHost* m_pHost = nullptr;
    std::unique_ptr<UReportDataManagerV2> m_pManager;
};
} // namespace growth_test
