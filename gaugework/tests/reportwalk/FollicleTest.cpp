// Follicle report data: the follicle studies as one node per side, and the
// Keen follicle-count groups turned into a summary and two tables.

#include "ReportWalkSupport.h"
#include "ScopedAssertRecorder.h"
#include "UFLCGraphDataProvider.h"
#include "UMeasReportData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using reportmgr_test::MakeTemplate;

constexpr int32_t kFollicleRoot = 9790004;
constexpr int32_t kFLCColumns[] = {132152, 131855, 131853, 131854, 131856};

class FLCProbeParser : public UParseReportTemplate
{
public:
    using UParseReportTemplate::BuildKeenFLCTables;
    using UParseReportTemplate::OrganizeKeenFLCStudy;
    using UParseReportTemplate::UParseReportTemplate;
};

class FollicleTest : public report_walk_test::ReportWalkFixture
{
protected:
    // A Keen FLC child group with the count of follicles in every column
    // (follicle k numbered as given), and a summary node.
    static void FillGroup(UMeasReportData& group, const std::vector<int32_t>& vec_numbers,
                          const std::map<int32_t, int32_t>& map_missing_volume_rows = {})
    {
        group.SetNodeType(UMeasReportData::s_nGroupNode);
        auto* p_summary = new UMeasReportData(&group, 2, 0);
        p_summary->SetMeasId(132151);
        p_summary->SetIndexValue({0, "12 follicles", false});
        for (int32_t n_column : kFLCColumns)
        {
            auto* p_column = new UMeasReportData(&group, 2, 0);
            p_column->SetMeasId(n_column);
            for (size_t r = 0; r < vec_numbers.size(); ++r)
            {
                const auto n_row = static_cast<int32_t>(r);
                if (n_column == 131856 && map_missing_volume_rows.count(n_row) != 0)
                    continue;
                const std::string str_text =
                    n_column == 132152 ? std::to_string(vec_numbers[r]) : std::to_string(n_column % 100 + n_row);
                p_column->SetIndexValue({n_row, str_text, false});
            }
        }
    }

    std::vector<UMeasReportData*> Build(UMeasReportData& group)
    {
        Open(MakeTemplate("FOL", 1, 1, kFollicleRoot));
        FLCProbeParser parser(m_pManager.get(), m_pManager->GetDBInterface());
        std::vector<UMeasReportData*> vec_nodes;
        parser.BuildKeenFLCTables(&group, vec_nodes);
        return vec_nodes;
    }
};

std::string Describe(const UMeasReportData& node)
{
    std::string str_out;
    report_walk_test::RecordingReportObserver::Describe(node, 1, str_out);
    return str_out;
}
} // namespace

TEST_F(FollicleTest, FollicleStudyBecomesOneNodePerSideWithItsSizes)
{
    Save(9790411, 1.8F, 0, "Loc=Left");
    Save(9790412, 1.2F, 0, "Loc=Left");
    Save(9790414, 1.5F, 0, "Loc=Left");
    SaveIn(9790415, 13000, 2.25F, 0, "Loc=Left");
    Save(9790411, 0.9F, 0, "Loc=Right");
    const std::string str_stream = Walk(MakeTemplate("FOL", 1, 1, kFollicleRoot));
    report_dump::ExpectGolden(str_stream, "report/walk/follicle-study.txt");
}

// Twelve complete follicles fill the first table with ten rows and the
// second with two; the number column shows the row number in the colour of
// the follicle's number, and numbers outside the colour map get the
// fallback colour.
TEST_F(FollicleTest, KeenFLCTablesSplitAtTenRows)
{
    ScopedAssertRecorder asserts;
    UMeasReportData group;
    FillGroup(group, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 25});
    std::vector<UMeasReportData*> vec_nodes = Build(group);
    ASSERT_EQ(vec_nodes.size(), 3U);
    std::string str_out;
    for (UMeasReportData* p_node : vec_nodes)
        str_out += Describe(*p_node);
    report_dump::ExpectGolden(str_out, "report/walk/flc-tables.txt");
    std::map<int32_t, std::string> map_colours;
    InitCurveColorMap(map_colours);
    const UMeasRptTableData first = vec_nodes[1]->GetTableData();
    const UMeasRptTableData second = vec_nodes[2]->GetTableData();
    ASSERT_EQ(first.m_vecRows.size(), 10U);
    ASSERT_EQ(second.m_vecRows.size(), 2U);
    EXPECT_EQ(first.m_vecRows[2].m_vecCells[0].m_strSecondText, map_colours.at(2));
    EXPECT_EQ(second.m_vecRows[1].m_vecCells[0].m_strText, "12");
    EXPECT_EQ(second.m_vecRows[1].m_vecCells[0].m_strSecondText, "#F58181");
    // The column without a definition is reported once per build and keeps
    // an empty header.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"pItem"});
    EXPECT_EQ(first.m_vecHeaders[3], "");
    for (UMeasReportData* p_node : vec_nodes)
        delete p_node;
}

// A row without its volume is dropped; the next complete row still comes.
// Only the first twenty rows are looked at.
TEST_F(FollicleTest, IncompleteRowsAreDroppedAndTwentyRowsAtMost)
{
    struct Case
    {
        size_t nFollicles;
        std::map<int32_t, int32_t> mapMissing;
        size_t nFirstRows;
        size_t nSecondRows;
    };
    const Case cases[] = {{6, {{4, 0}}, 5, 0}, {22, {}, 10, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nFollicles);
        ScopedAssertRecorder asserts;
        std::vector<int32_t> vec_numbers;
        for (size_t k = 1; k <= c.nFollicles; ++k)
            vec_numbers.push_back(static_cast<int32_t>(k));
        UMeasReportData group;
        FillGroup(group, vec_numbers, c.mapMissing);
        std::vector<UMeasReportData*> vec_nodes = Build(group);
        ASSERT_EQ(vec_nodes.size(), 3U);
        const UMeasRptTableData first = vec_nodes[1]->GetTableData();
        EXPECT_EQ(first.m_vecRows.size(), c.nFirstRows);
        EXPECT_EQ(vec_nodes[2]->GetTableData().m_vecRows.size(), c.nSecondRows);
        if (!c.mapMissing.empty())
        {
            EXPECT_EQ(first.m_vecRows.back().m_nRowId, 5);
        }
        for (UMeasReportData* p_node : vec_nodes)
            delete p_node;
        UMeasDataCachePool::GetInstance()->UpdateDataCache(nullptr);
    }
}

// The tables replace the group's item nodes.
TEST_F(FollicleTest, OrganisingReplacesTheGroupsItems)
{
    UMeasReportData study;
    study.SetNodeType(UMeasReportData::s_nGroupNode);
    auto* p_child = new UMeasReportData(&study, 1, UMeasReportData::s_nGroupNode);
    FillGroup(*p_child, {1, 2});
    Open(MakeTemplate("FOL", 1, 1, kFollicleRoot));
    ScopedAssertRecorder asserts;
    FLCProbeParser parser(m_pManager.get(), m_pManager->GetDBInterface());
    parser.OrganizeKeenFLCStudy(&study);
    std::vector<int32_t> vec_kinds;
    for (const UMeasReportData* p_node : p_child->GetSubItemList())
    {
        vec_kinds.push_back(p_node->GetMeasItemType());
        EXPECT_EQ(p_node->GetParent(), p_child);
    }
    EXPECT_EQ(vec_kinds, (std::vector<int32_t>{37, 16, 16}));
    parser.OrganizeKeenFLCStudy(nullptr);
    EXPECT_EQ(asserts.Reported().back(), "p_parent_group");
}
