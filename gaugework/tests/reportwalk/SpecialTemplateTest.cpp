// Templates whose data come from the host: LV analysis rows, the stress
// echo segment table and the fetal TTQA tables.

#include "ReportWalkSupport.h"
#include "UStressEchoRptDataGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using reportmgr_test::MakeTemplate;
using report_walk_test::kWalkRoot;

// The host answering with the rows a test gives it.
class SpecialReportHost : public reportmgr_test::FakeReportHost
{
public:
    bool GetLVAnalysisData(int32_t n_series, UPatientArchives*, std::vector<std::vector<std::string>>& vec_rows,
                           bool b_current) override
    {
        vecLVRequests.push_back({n_series, b_current ? 1 : 0});
        vec_rows = vecLVRows;
        return true;
    }
    void GetStressEchoRptData(UStressEchoRptDataGroup& group, UPatientArchives*, int32_t, int32_t) override
    {
        group = stressEcho;
    }
    void GetFetalTTQAData(int32_t, UPatientArchives*, std::vector<std::vector<std::string>>& vec_rows) override
    {
        vec_rows = vecTTQARows;
    }

    std::vector<std::vector<std::string>> vecLVRows;
    std::vector<std::vector<int32_t>> vecLVRequests;
    UStressEchoRptDataGroup stressEcho;
    std::vector<std::vector<std::string>> vecTTQARows;
};

class SpecialTemplateTest : public report_walk_test::ReportWalkFixture
{
protected:
    void SetUp() override
    {
        ReportWalkFixture::SetUp();
        m_pSpecialHost = new SpecialReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pSpecialHost);
        m_pHost = m_pSpecialHost;
    }

    // The nodes the template sends besides the diagnosis.
    std::string WalkSpecial(const char* sz_id)
    {
        const std::string str_stream = Walk(MakeTemplate(sz_id, 1, 1, kWalkRoot));
        const std::string str_diagnosis = "id=8056 ";
        return str_stream.substr(0, str_stream.rfind(str_diagnosis));
    }

    SpecialReportHost* m_pSpecialHost = nullptr;
};
} // namespace

// LV analysis rows become one group, also without rows.
TEST_F(SpecialTemplateTest, LVAnalysisRowsInOneGroup)
{
    EXPECT_EQ(WalkSpecial("LV Analysis"), "id=-1 parent=0 kind=18 node=1 level=1 caption=\"\"\n");
    m_pObserver->Clear();
    m_pSpecialHost->vecLVRows = {{"EF", "55", "%"}, {"EDV", "120", "ml"}};
    report_dump::ExpectGolden(WalkSpecial("LV Analysis"), "report/walk/lv-analysis.txt");
    // The exam reported is the manager's series, which is the current exam.
    EXPECT_EQ(m_pSpecialHost->vecLVRequests.back(), (std::vector<int32_t>{m_pManager->GetSeriesIndex(), 1}));
}

// Four columns and two segments: six headers, two segment rows, the sum
// and the average rows, each of six cells; a segment without a column's
// text gives an empty cell.
TEST_F(SpecialTemplateTest, StressEchoTableOfSegments)
{
    EXPECT_EQ(WalkSpecial("SEReportTemplate"), "");
    UStressEchoRptDataGroup& data = m_pSpecialHost->stressEcho;
    data.m_Columns.m_mapTexts = {{0, "Rest"}, {1, "Low"}, {2, "Peak"}, {3, "Recovery"}};
    data.m_vecSegments = {{1, "Basal anterior", {"", {{0, "1"}, {1, "1"}, {2, "2"}, {3, "1"}}}},
                          {7, "Mid anterior", {"", {{0, "1"}, {2, "3"}, {3, "1"}}}}};
    data.m_SumRow.m_mapTexts = {{0, "2"}, {1, "1"}, {2, "5"}, {3, "2"}};
    data.m_AverageRow.m_mapTexts = {{0, "1.0"}, {1, "1.0"}, {2, "2.5"}, {3, "1.0"}};
    m_pObserver->Clear();
    report_dump::ExpectGolden(WalkSpecial("SEReportTemplate"), "report/walk/stress-echo.txt");
}

// General and strain rows make two tables, general first; a key with fewer
// texts than labels gives a shorter row. Rows that are all strain make the
// strain table alone.
TEST_F(SpecialTemplateTest, FetalTTQATablesByLabel)
{
    EXPECT_EQ(WalkSpecial("TTQA"), "");
    m_pSpecialHost->vecTTQARows = {{"General", "GSI", "1.2", ""},
                                   {"Strain L", "LS", "-20", "%"},
                                   {"Strain L", "GS", "-18", "%"},
                                   {"Strain R", "LS", "-19", "%"},
                                   {"Size", "GSI", "3", "mm"}};
    m_pObserver->Clear();
    report_dump::ExpectGolden(WalkSpecial("TTQA"), "report/walk/ttqa-two-tables.txt");
    m_pSpecialHost->vecTTQARows = {{"Strain L", "LS", "-20", "%"}};
    m_pObserver->Clear();
    report_dump::ExpectGolden(WalkSpecial("TTQA"), "report/walk/ttqa-strain-only.txt");
}
