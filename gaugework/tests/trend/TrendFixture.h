#pragma once

// The trend curve tests: the definitions of tests/data/trend beside the
// graph fixture, a live measurement store for the open exam (series 1 of
// patient 7) registered with the data manager, a report data manager over
// it, and the file-backed report accessor with the patient's earlier exams,
// each in a store file of its own.

#include "../reportmgr/ReportMgrSupport.h"
#include "FileReportAccessor.h"
#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "UDBMeasManage.h"
#include "UDate.h"
#include "UDateTime.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UReportDataManagerV2.h"
#include "URptDataHandlerBase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace trend_test
{
using reportmgr_test::FakeReportHost;
using reportmgr_test::FakeReportPresetService;

constexpr int32_t kPatient = 7;
constexpr int32_t kOpenSeries = 1;

inline int32_t Id(const char* sz_name) { return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(sz_name); }

inline std::string Qualifier(std::initializer_list<std::pair<UQualifierCategory, int>> values)
{
    UMeasQualifier qualifier;
    for (const auto& [e_category, n_value] : values)
        qualifier.SetValueByCategory(e_category, n_value);
    return qualifier.GetQualifier();
}

inline std::string SideText(int n_side) { return Qualifier({{QUAL_LOC, n_side}}); }

inline UDateTime At(const UDate& date, int n_hour = 10) { return UDateTime(date, UTime(n_hour, 0, 0, 0)); }

// The items a curve interface hands out, freed with the scope.
template <typename Item>
struct OwnedItems
{
    std::vector<Item*> vec;
    OwnedItems() = default;
    OwnedItems(const OwnedItems&) = delete;
    OwnedItems& operator=(const OwnedItems&) = delete;
    ~OwnedItems()
    {
        for (Item* p_item : vec)
            delete p_item;
    }
};

class TrendFixture : public meas_test::MeasDefFixture
{
protected:
    static void SetUpTestSuite() { MakeSuiteDefinitions({"trend/trend-items.sql"}); }

    void SetUp() override
    {
        MeasDefFixture::SetUp();
        ASSERT_NE(Manager(), nullptr);
        m_pHost = new FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UMeasParamMng::GetInstance()->Reset();
        m_pReports = std::make_unique<FileReportAccessor>();
        UMeasReportAccessorMng::Instance()->RegistorAccessor(m_pReports.get());
        m_info.m_nPatientKey = kPatient;
        m_info.m_nExamIndex = kOpenSeries;
        m_info.m_ExamDateTime = At(m_OpenDate);
        m_pLive = new UDBMeasManage(m_info);
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
    }
    void TearDown() override
    {
        EXPECT_FALSE(m_pReports && m_pReports->bSessionsMismatched);
        URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        m_pManager.reset();
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
        m_pReports.reset();
        UMeasParamMng::GetInstance()->Reset();
        MeasDefFixture::TearDown();
    }

    // The live store again, over a changed patient record (birthday, LMP,
    // blood pressures), before the report opens.
    void RemakeLive()
    {
        // The report data manager keeps the store it was opened on.
        m_pManager.reset();
        m_info.m_nPatientKey = kPatient;
        m_info.m_nExamIndex = kOpenSeries;
        m_info.m_ExamDateTime = At(m_OpenDate);
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pLive = new UDBMeasManage(m_info);
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
    }

    // Opens the report on the open exam (series 1), or on an earlier exam
    // whose file the host names.
    UReportDataManagerV2* Open(int32_t n_series = kOpenSeries, int32_t n_region = 5)
    {
        m_service.templates = {reportmgr_test::MakeTemplate("TrendTemplate", n_region, 5, 0)};
        m_pHost->patientAnswer = m_info;
        m_pManager.reset();
        std::string str_file;
        m_pReports->GetSeriesMeasFilePath(str_file, n_series, nullptr);
        m_pManager = std::make_unique<UReportDataManagerV2>(nullptr, UGUID(0), kPatient, 2, n_series, kOpenSeries, 1,
                                                            str_file, m_info);
        return m_pManager.get();
    }

    // An earlier exam of the patient with its store file.
    void History(int32_t n_series, const UDate& date, const std::vector<FileReportAccessor::StoredValue>& vec_values,
                 int n_hour = 10)
    {
        ASSERT_TRUE(m_pReports->MakeExam(kPatient, n_series, At(date, n_hour), ExamFile(n_series), vec_values));
    }
    std::string ExamFile(int32_t n_series) const { return m_folder.File("exam" + std::to_string(n_series) + ".db"); }

    bool Live(int32_t n_item, const std::string& str_qualifier, float f_value, int32_t n_unit, int32_t n_index = 0)
    {
        return meas_value_saver::SaveOneValue(*m_pLive, n_item, n_index, n_unit, f_value, 2, str_qualifier);
    }

    FakeReportPresetService m_service;
    // Owned by the accessor holder once registered.
    FakeReportHost* m_pHost = nullptr;
    std::unique_ptr<FileReportAccessor> m_pReports;
    UDBMeasManage* m_pLive = nullptr;
    UMeasPatientInfoDataDef m_info;
    UDate m_OpenDate{2024, 3, 20};
    std::unique_ptr<UReportDataManagerV2> m_pManager;
};
} // namespace trend_test
