// A report template over a custom report study (a main item, a shear-wave
// and a strain ratio operation, the first shear-wave and strain studies and
// the KeenVTI study): which sub-reports the basic handler finds data for,
// and what clearing the template takes per display module.

#include "ReportHandlerFixture.h"
#include "UClearMeasDataByTemplateProxy.h"
#include "UMail.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UReportBasicDataHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using handler_test::kSTEItem;
using handler_test::kStrainItem;

constexpr int32_t kCustomStudy = 97300;
constexpr int32_t kCustomMain = 97302;
constexpr int32_t kSTERatio = 97304;
constexpr int32_t kStrainRatio = 97306;
constexpr int32_t kVTIHeartRate = 97312;
constexpr int32_t kVTIDate = 97313;
constexpr int32_t kVTITime = 97314;
constexpr int32_t kVTIVmax = 97315;
constexpr int32_t kVTIOther = 97316;

class CustomStudyTest : public handler_test::ReportHandlerFixture
{
protected:
    void SetUp() override
    {
        ReportHandlerFixture::SetUp();
        const struct
        {
            const char* szId;
            bool bStrain;
        } templates[] = {{"CUS", true}, {"CUS_STE", false}};
        for (const auto& spec : templates)
        {
            UReportTemplate t = reportmgr_test::MakeTemplate(spec.szId, 1, 1, kCustomStudy);
            t.SetHasElasSTEData(true);
            t.SetHasStrainData(spec.bStrain);
            m_service.templates.push_back(t);
        }
    }
    void TearDown() override
    {
        m_pBasic.reset();
        ReportHandlerFixture::TearDown();
    }
    void Store(const std::vector<int32_t>& vec_items)
    {
        for (int32_t n_item : vec_items)
        {
            ASSERT_TRUE(Save(n_item, 3.0F)) << n_item;
        }
    }
    std::string Items(std::vector<int32_t> vec_items)
    {
        std::sort(vec_items.begin(), vec_items.end());
        std::string str_rows;
        for (int32_t n_item : vec_items)
        {
            str_rows += std::to_string(n_item) + "\n";
        }
        return str_rows;
    }

    std::unique_ptr<UReportBasicDataHandler> m_pBasic;
};
} // namespace

TEST_F(CustomStudyTest, SubReportsOfTheShearWaveAndStrainDataFoundInTheStudy)
{
    const struct
    {
        const char* szTemplate;
        std::vector<int32_t> vecStored;
        std::vector<int> vecModules;
        int nShown;
    } cases[] = {
        {"CUS", {}, {1}, 1},
        {"CUS", {kCustomMain}, {1}, 1},
        // Through the first shear-wave and strain studies.
        {"CUS", {kSTEItem}, {1, 5}, 5},
        {"CUS", {kStrainItem}, {1, 6}, 6},
        // Through the ratio operations of the study itself.
        {"CUS", {kSTERatio}, {1, 5}, 5},
        {"CUS", {kStrainRatio}, {1, 6}, 6},
        {"CUS", {kSTEItem, kStrainRatio}, {1, 5, 6}, 5},
        // Main data found too: the main report is shown first.
        {"CUS", {kCustomMain, kSTERatio}, {1, 5}, 1},
        {"CUS", {kVTIHeartRate, kStrainItem}, {1, 6}, 1},
        // A template without strain data has no strain report.
        {"CUS_STE", {kStrainItem, kStrainRatio}, {1}, 1},
        {"CUS_STE", {kSTEItem, kStrainItem}, {1, 5}, 5},
    };
    for (const auto& c : cases)
    {
        m_pLive->ClearAllData();
        Store(c.vecStored);
        m_pBasic.reset(
            static_cast<UReportBasicDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(1)));
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 5;
        m_pBasic->InitReportData(nullptr, 1, 2, 5, UGUID(0), 5, 1, "", info);
        m_pBasic->ChangeReportTemplate(c.szTemplate);
        const std::string str_case = std::string(c.szTemplate) + " " + Items(c.vecStored);
        EXPECT_EQ(m_pBasic->GetReportDataManager()->GetAllSubRptModule(), c.vecModules) << str_case;
        EXPECT_EQ(m_pBasic->GetCurDisplayReportModule(), c.nShown) << str_case;
        std::vector<std::pair<int, std::string>> modules;
        int n_position = -1;
        m_pBasic->GetSubRptModuleData(modules, n_position);
        EXPECT_EQ(modules.size(), c.vecModules.size() > 1 ? c.vecModules.size() : 0U) << str_case;
        m_pBasic.reset();
    }
}

TEST_F(CustomStudyTest, EachModuleClearsItsOwnPartOfTheStudyAndTheKeenVTIValuesGoWithTheMainReport)
{
    const std::vector<int32_t> vec_all = {kCustomMain, kSTEItem, kStrainItem, kSTERatio,  kStrainRatio,
                                          kVTIHeartRate, kVTIDate, kVTITime, kVTIVmax, kVTIOther};
    const struct
    {
        int nModule;
        std::vector<int32_t> vecLeft;
    } cases[] = {
        // The main item and the whole KeenVTI measurement but its other
        // results; no shear-wave or strain value.
        {1, {kSTEItem, kStrainItem, kSTERatio, kStrainRatio, kVTIOther}},
        {5, {kCustomMain, kStrainItem, kStrainRatio, kVTIHeartRate, kVTIDate, kVTITime, kVTIVmax, kVTIOther}},
        {6, {kCustomMain, kSTEItem, kSTERatio, kVTIHeartRate, kVTIDate, kVTITime, kVTIVmax, kVTIOther}},
    };
    for (const auto& c : cases)
    {
        m_pLive->ClearAllData();
        Store(vec_all);
        UReportDataManagerV2* p_report = OpenReport(1);
        p_report->SetCurReportTemplate("CUS");
        UClearMeasDataByTemplateProxy proxy(p_report->GetCurReportTemplate(), p_report->GetDBInterface(), 1,
                                            c.nModule);
        proxy.Execute();
        EXPECT_EQ(Dump("SELECT DISTINCT ItemId FROM MeasData ORDER BY ItemId;"), Items(c.vecLeft)) << c.nModule;
        CloseReport();
    }
}

TEST_F(CustomStudyTest, KeenVTIValuesStayWhenItsStudyShowsNothing)
{
    // The study shows the heart rate only; without it the study is not
    // walked, and the values that go with it stay.
    Store({kVTIDate, kVTITime, kVTIVmax, kCustomMain});
    UReportDataManagerV2* p_report = OpenReport(1);
    p_report->SetCurReportTemplate("CUS");
    std::unique_ptr<UMeasDataHandler> p_handler(
        static_cast<UMeasDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2)));
    p_handler->ClearMeasDataByTemplate();
    EXPECT_EQ(Dump("SELECT DISTINCT ItemId FROM MeasData ORDER BY ItemId;"), Items({kVTIDate, kVTITime, kVTIVmax}));
    p_handler.reset();
    UMail::TheMailBox.Clear();
}
