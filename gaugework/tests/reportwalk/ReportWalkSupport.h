#pragma once

// The report template walk over the report filter's definition fixture and
// the walk's own rows, on a live store made through the store's interface,
// with a recording observer registered for each test.

#include "RecordingReportObserver.h"
#include "ReportFilterSupport.h"
#include "ReportTreeDump.h"
#include "SystemPresetSession.h"
#include "UOBPresetInfoQuery.h"
#include "UMeasDataCachePool.h"
#include "UObserverWarehouse.h"
#include "UParseReportTemplate.h"
#include "UReportDataManagerV2.h"

#include <memory>
#include <string>

namespace report_walk_test
{
constexpr int32_t kWalkRoot = 9790000;
constexpr int32_t kMiniRoot = 9790001;
constexpr int32_t kTopRoot = 9790002;

class ReportWalkFixture : public reportfilter_test::ReportFilterFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/reportwalk-items.sql"});
    }

    void SetUp() override
    {
        ReportFilterFixture::SetUp();
        // The growth-percentile type the parser reads as it is made.
        m_pPresets = std::make_unique<meas_test::SystemPresetSession>(std::vector<UPresetItemDef>{
            UPresetItemDef(UOBPresetInfoQuery::s_nTagFWGPType, DB_INT, "FWGPType", 16, 0)});
        ASSERT_TRUE(m_pPresets->IsStarted());
        m_pObserver = RecordingReportObserver::Install();
    }
    void TearDown() override
    {
        UObserverWarehouse::GetInstance()->ReleaseMeasModuleObserver();
        m_pObserver = nullptr;
        m_pManager.reset();
        // The cache is process-wide: the next test starts from an empty one.
        UMeasDataCachePool::GetInstance()->UpdateDataCache(nullptr);
        m_pPresets.reset();
        ReportFilterFixture::TearDown();
    }

    // Saves a value without showing its item in reports.
    void SaveHidden(int32_t n_item, float f_value, int32_t n_index = 0, const std::string& str_qualifier = "")
    {
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_item, n_index, 3001, f_value, 2, str_qualifier));
    }

    // Saves a value in a unit of its own and shows its item in reports.
    void SaveIn(int32_t n_item, int32_t n_unit, float f_value, int32_t n_index = 0,
                const std::string& str_qualifier = "")
    {
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, n_item, n_index, n_unit, f_value, 2, str_qualifier));
        m_setShown.insert(n_item);
    }

    // A parser over the open report's store.
    std::unique_ptr<UParseReportTemplate> MakeParser()
    {
        return std::make_unique<UParseReportTemplate>(m_pManager.get(), m_pManager->GetDBInterface());
    }

    // Opens the template and walks it as the main template.
    std::string Walk(const UReportTemplate& report_template, bool b_main = true)
    {
        Open(report_template);
        auto p_parser = MakeParser();
        p_parser->Parse(m_pManager->GetCurReportTemplate(), b_main);
        return m_pObserver->Stream();
    }

    std::unique_ptr<meas_test::SystemPresetSession> m_pPresets;
    RecordingReportObserver* m_pObserver = nullptr;
};
} // namespace report_walk_test
