// The sub-reports' own data under the measurement data handler: clearing
// a template's data and deleting a table row take the data of the
// displayed sub-report and leave every other sub-report's (read back with
// sqlite3 from the saved store).

#include "ReportHandlerFixture.h"
#include "UDBInterface.h"
#include "UMeasDataHandler.h"
#include "UMeasDataHandlerFactory.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The first items of the carotid and stiffness sets (array, mean, SD, ROI
// length follow each other).
constexpr int32_t kQIMTSet = 116101;
constexpr int32_t kDiamSet = 115997;
constexpr int32_t kDispSet = 115993;
constexpr int32_t kSTQMode = 2;
constexpr int32_t kSTEQMode = 1;
constexpr int32_t kQuantifiedLesion = 3;

class SubReportClearTest : public handler_test::ReportHandlerFixture
{
protected:
    std::vector<std::string> ExtraRows() const override { return {"reporthandler/stiffness-items.sql"}; }

    void SetUp() override
    {
        ReportHandlerFixture::SetUp();
        // A general template with both quantification modes, so that both
        // quantitative sub-reports have their data.
        UReportTemplate quantified = reportmgr_test::MakeTemplate("QNT", 1, 1, handler_test::kHandlerStudy);
        quantified.SetSTQModeType(kSTQMode);
        quantified.SetSTEQModeType(kSTEQMode);
        m_service.templates.push_back(quantified);
    }
    void TearDown() override
    {
        m_pHandler.reset();
        ReportHandlerFixture::TearDown();
    }

    // Every sub-report's data: the carotid set of both sides, the two
    // stiffness sets, two rows of the abdomen's and of the thyroid's
    // stiffness means, two rows of each quantified lesion.
    void StoreEverySubReport()
    {
        m_pLive->ClearAllData();
        for (int32_t n_side : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
        {
            ASSERT_TRUE(SaveArraySet(kQIMTSet, handler_test::SideQualifier(n_side), {0.5F, 0.75F}, 0.625F, 3002));
        }
        ASSERT_TRUE(SaveArraySet(kDiamSet, "", {6.0F, 7.0F}, 6.5F, 3002));
        ASSERT_TRUE(SaveArraySet(kDispSet, "", {60.0F, 70.0F}, 65.0F, 3002));
        for (ElasReportDataType e_type : {ELAS_REPORT_LSM, ELAS_REPORT_TSM})
        {
            for (int32_t n_index : {0, 1})
            {
                ASSERT_TRUE(Save(UDBInterface::ConvertTSMItem2MeasId(e_type, UDBInterface::TSM_RPT_MEAN), 3.0F,
                                 MetricQualifier(), n_index));
            }
        }
        for (const auto& [e_type, n_mode] : {std::pair{ELAS_REPORT_STQ, kSTQMode}, {ELAS_REPORT_STEQ, kSTEQMode}})
        {
            for (int32_t n_row : {0, 1})
            {
                ASSERT_TRUE(SaveQuantifiedRow(e_type, n_mode, kQuantifiedLesion, n_row));
            }
        }
    }
    static std::string MetricQualifier()
    {
        UMeasQualifier metric;
        metric.SetValueByCategory(QUAL_METRIC, 0);
        return metric.CreateQualifierString();
    }

    UMeasDataHandler* OpenOn(int n_module)
    {
        m_pHandler.reset();
        UReportDataManagerV2* p_report = OpenReport(1);
        p_report->SetCurReportTemplate("QNT");
        p_report->SetCurDisplayReport(n_module);
        p_report->SetCurSTQRptLesion(kQuantifiedLesion);
        p_report->SetCurSTEQRptLesion(kQuantifiedLesion);
        m_pHandler.reset(static_cast<UMeasDataHandler*>(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(2)));
        return m_pHandler.get();
    }

    // What the saved store holds, named by sub-report: "QIMT-L" and
    // "QIMT-R" for a whole carotid set of a side, "Diam" and "Disp" for a
    // whole stiffness set, "LSM0", "TSM1" ... for a stiffness mean row,
    // "STQ0", "STEQ1" ... for a quantified lesion's row.
    std::string Held()
    {
        std::string str_held;
        const auto add = [&str_held](const std::string& str_name) {
            str_held += (str_held.empty() ? "" : " ") + str_name;
        };
        const auto set_rows = [this](int32_t n_first, const std::string& str_qualifier) {
            return Dump("SELECT COUNT(*) FROM MeasData WHERE ItemId BETWEEN " + std::to_string(n_first) + " AND " +
                        std::to_string(n_first + 3) + " AND Qualifier = '" + str_qualifier + "';");
        };
        if (set_rows(kQIMTSet, handler_test::SideQualifier(QUAL_LOC_LEFT)) == "4\n")
            add("QIMT-L");
        if (set_rows(kQIMTSet, handler_test::SideQualifier(QUAL_LOC_RIGHT)) == "4\n")
            add("QIMT-R");
        if (set_rows(kDiamSet, "") == "4\n")
            add("Diam");
        if (set_rows(kDispSet, "") == "4\n")
            add("Disp");
        for (const auto& [e_type, sz_name] : {std::pair{ELAS_REPORT_LSM, "LSM"}, {ELAS_REPORT_TSM, "TSM"}})
        {
            const int32_t n_item = UDBInterface::ConvertTSMItem2MeasId(e_type, UDBInterface::TSM_RPT_MEAN);
            std::istringstream rows(Dump("SELECT MeasSequence FROM MeasData WHERE ItemId = " +
                                         std::to_string(n_item) + " ORDER BY MeasSequence;"));
            for (std::string str_row; std::getline(rows, str_row);)
                add(sz_name + str_row);
        }
        for (const auto& [e_type, sz_name] : {std::pair{ELAS_REPORT_STQ, "STQ"}, {ELAS_REPORT_STEQ, "STEQ"}})
        {
            std::istringstream rows(Dump("SELECT DataNo FROM ElasSpecialRptData WHERE Category = " +
                                         std::to_string(e_type) + " ORDER BY DataNo;"));
            for (std::string str_row; std::getline(rows, str_row);)
                add(sz_name + str_row);
        }
        return str_held;
    }

    std::unique_ptr<UMeasDataHandler> m_pHandler;
};

constexpr const char* kEverySubReport = "QIMT-L QIMT-R Diam Disp LSM0 LSM1 TSM0 TSM1 STQ0 STQ1 STEQ0 STEQ1";
} // namespace

TEST_F(SubReportClearTest, StoredDataOfEverySubReportIsSeen)
{
    StoreEverySubReport();
    EXPECT_EQ(Held(), kEverySubReport);
}

TEST_F(SubReportClearTest, ClearingTakesTheDisplayedSubReportsDataOnly)
{
    const struct
    {
        int nModule;
        const char* szHeld;
    } cases[] = {
        {2, kEverySubReport},
        {3, "Diam Disp LSM0 LSM1 TSM0 TSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {4, "QIMT-L QIMT-R LSM0 LSM1 TSM0 TSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {7, "QIMT-L QIMT-R Diam Disp TSM0 TSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {8, "QIMT-L QIMT-R Diam Disp LSM0 LSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {9, kEverySubReport},
        {10, "QIMT-L QIMT-R Diam Disp LSM0 LSM1 TSM0 TSM1 STEQ0 STEQ1"},
        {11, "QIMT-L QIMT-R Diam Disp LSM0 LSM1 TSM0 TSM1 STQ0 STQ1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nModule);
        StoreEverySubReport();
        OpenOn(c.nModule)->ClearMeasDataByTemplate();
        EXPECT_EQ(Held(), c.szHeld);
        EXPECT_TRUE(m_pHandler->IsDataCleared());
        EXPECT_TRUE(m_pHandler->IsSubRptValueBlocked());
    }
}

TEST_F(SubReportClearTest, ADeletedRowTakesThatRowOfTheDisplayedSubReport)
{
    const struct
    {
        int nModule;
        // The carotid report's rows are its sides, the stiffness reports'
        // their value indexes, the quantified lesions' their data numbers.
        int nItem;
        const char* szHeld;
    } cases[] = {
        {3, QUAL_LOC_LEFT, "QIMT-R Diam Disp LSM0 LSM1 TSM0 TSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {3, QUAL_LOC_RIGHT, "QIMT-L Diam Disp LSM0 LSM1 TSM0 TSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {7, 1, "QIMT-L QIMT-R Diam Disp LSM0 TSM0 TSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {8, 0, "QIMT-L QIMT-R Diam Disp LSM0 LSM1 TSM1 STQ0 STQ1 STEQ0 STEQ1"},
        {10, 0, "QIMT-L QIMT-R Diam Disp LSM0 LSM1 TSM0 TSM1 STQ1 STEQ0 STEQ1"},
        {11, 1, "QIMT-L QIMT-R Diam Disp LSM0 LSM1 TSM0 TSM1 STQ0 STQ1 STEQ0"},
        // The main report, the stiffness report and the VTE report keep
        // their rows here.
        {1, 1, kEverySubReport},
        {4, 1, kEverySubReport},
        {9, 1, kEverySubReport},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nModule) + "/" + std::to_string(c.nItem));
        StoreEverySubReport();
        OpenOn(c.nModule)->HandleRowDatDeleted(c.nItem, "", 1);
        EXPECT_EQ(Held(), c.szHeld);
        // No report value was edited by it.
        EXPECT_TRUE(m_pHandler->GetEditList().empty());
    }
}
