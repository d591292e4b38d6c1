// The fertility curve and history interfaces: the follicle graphs (four
// follicles a graph, diameters and volumes interleaved), the LMP of the
// report's exam (also an earlier exam's), the order of the history lists,
// the side-split ids, pages of graphs, and what happens without an open
// store, a layout function or a usable fixed range.

#include "TrendFixture.h"

#include "ScopedAssertRecorder.h"
#include "UIVFCurveInterfaceForApp.h"
#include "UIVFGraphDataProvider.h"
#include "UIVFHistoryInterfaceForApp.h"
#include "UMeasQualifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct UIVFCurveInterfaceTestAccess
{
    static std::unique_ptr<UMeasQualifier> ConvertToRealId(int& n_id)
    {
        return UIVFCurveInterfaceForApp::ConvertToRealId(n_id);
    }
};

namespace
{
using namespace trend_test;
using Stored = FileReportAccessor::StoredValue;

const UDate kIVFLmp(2024, 3, 1);

int32_t IVFPacked(const UDate& date) { return date.Year() * 65536 + date.Month() * 256 + date.Day(); }

using IVFItems = OwnedItems<IVF_CURVE_ITEM_INFO>;

class IVFCurveInterfaceTest : public TrendFixture
{
protected:
    void SetUp() override
    {
        TrendFixture::SetUp();
        m_info.m_nGenLMPDate = IVFPacked(kIVFLmp);
        RemakeLive();
    }
    // Follicles 1 to n of the left side measured on day 4 (diameter and
    // volume).
    void LeftFollicles(int n_count)
    {
        std::vector<Stored> vec_values;
        for (int n = 1; n <= n_count; ++n)
        {
            const std::string str_base = "GYN.Follicle" + std::to_string(n);
            vec_values.push_back({Id((str_base + ".Diam").c_str()), SideText(1), 0, 3001, 0.5f + 0.1f * n});
            vec_values.push_back({Id((str_base + ".Vol").c_str()), SideText(1), 0, 6000, 0.2f * n});
        }
        History(2, kIVFLmp.AddDays(4), vec_values);
    }
};

TEST_F(IVFCurveInterfaceTest, SixFolliclesGiveTwoPairsInterleaved)
{
    reportmgr_test::ReportNlsTable nls({{"Follicle1", "F1"}, {"Left Follicle Vol", "LFV"}});
    LeftFollicles(6);
    UIVFCurveInterfaceForApp curves(Open());
    const UIVFCurveInterfaceForApp::GraphList& graphs = curves.GetAllGraphs();
    ASSERT_EQ(graphs.size(), 4U);
    EXPECT_EQ(curves.GetAllItemsNum(), 4);
    const std::vector<int32_t> vec_units = {graphs[0].unit, graphs[1].unit, graphs[2].unit, graphs[3].unit};
    EXPECT_EQ(vec_units, (std::vector<int32_t>{3001, 6000, 3001, 6000}));
    EXPECT_EQ(graphs[0].curves.size(), 4U);
    EXPECT_EQ(graphs[2].curves.size(), 2U);
    EXPECT_EQ(graphs[2].indexes, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(graphs[0].caption, "F1;Follicle2;Follicle3;Follicle4;");
    EXPECT_EQ(graphs[2].caption, "Follicle5;Follicle6;");
    EXPECT_EQ(graphs[0].name, "Left Follicle MeanDiam");
    EXPECT_EQ(graphs[1].name, "LFV");
    EXPECT_EQ(graphs[3].side, 1);
    EXPECT_FALSE(graphs[3].automatic);
    // Each graph laid out once, in list order.
    std::vector<int> vec_indexes;
    curves.SetIVFLayoutFunction([&vec_indexes](int n_graph, TREND_LAYOUT_STYLE* p_style)
                                {
                                    vec_indexes.push_back(n_graph);
                                    p_style->plotTopLeft = UPoint(50, 40);
                                    p_style->plotBottomRight = UPoint(450, 300);
                                    p_style->originOffset = UPoint(0, 10);
                                });
    IVFItems items;
    curves.GetIVFCurveInfo(items.vec);
    EXPECT_EQ(vec_indexes, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(items.vec.size(), 4U);
    EXPECT_EQ(items.vec[1]->graphIndex, 1);
    EXPECT_EQ(items.vec[1]->unit, 6000);
    EXPECT_EQ(items.vec[1]->name, "LFV");
    EXPECT_EQ(items.vec[1]->halfPlotWidth, 200);
    EXPECT_EQ(items.vec[1]->halfPlotHeight, 15);
    EXPECT_EQ(items.vec[1]->anchorX, 410);
    EXPECT_EQ(items.vec[1]->anchorY, 30);
    EXPECT_EQ(items.vec[1]->elements.at(6).title, "cm\xC2\xB3");
    EXPECT_EQ(items.vec[1]->elements.at(3).series, 3);
    EXPECT_EQ(items.vec[1]->elements.at(3).kind, "scatter point");
}

TEST_F(IVFCurveInterfaceTest, AVolumeOnlyFollicleAddsAnEmptyDiameterCurve)
{
    History(2, kIVFLmp.AddDays(4), {{Id("GYN.Follicle3.Vol"), SideText(2), 0, 6000, 1.1f}});
    UIVFCurveInterfaceForApp curves(Open());
    const UIVFCurveInterfaceForApp::GraphList& graphs = curves.GetAllGraphs();
    ASSERT_EQ(graphs.size(), 2U);
    ASSERT_EQ(graphs[0].curves.size(), 1U);
    EXPECT_TRUE(graphs[0].curves[0].empty());
    EXPECT_EQ(graphs[0].caption, "Follicle3;");
    EXPECT_EQ(graphs[0].name, "Right Follicle MeanDiam");
    EXPECT_EQ(graphs[1].curves[0].size(), 1U);
    IVFItems items;
    curves.GetIVFCurveInfo(items.vec);
    ASSERT_EQ(items.vec.size(), 2U);
    EXPECT_TRUE(items.vec[0]->elements.at(0).points.empty());
}

TEST_F(IVFCurveInterfaceTest, HistoryListsAndTheLMP)
{
    const std::string none = Qualifier({});
    LeftFollicles(1);
    History(3, kIVFLmp.AddDays(6),
            {{Id("GYN.UT.L"), none, 0, 3001, 7.0f},
             {Id("GYN.Endo"), none, 0, 3002, 8.0f},
             {Id("GYN.AutoFollicle1.MeanDiam"), SideText(2), 0, 3001, 1.4f},
             {Id("GYN.AutoFollicle1.Vol"), SideText(2), 0, 6000, 1.5f}});
    UIVFHistoryInterfaceForApp history(Open());
    int n_lmp = 0;
    history.GetPatientLMPValue(n_lmp);
    EXPECT_EQ(n_lmp, kIVFLmp.GetJulian());
    ASSERT_EQ(history.GetDiameterGraphs().size(), 3U);
    ASSERT_EQ(history.GetVolumeGraphs().size(), 3U);
    EXPECT_EQ(history.GetAllItemsNum(), 6);
    EXPECT_EQ(history.GetDiameterGraphs()[0].name, "Uterus");
    EXPECT_EQ(history.GetDiameterGraphs()[1].name, "Left Follicle MeanDiam");
    EXPECT_EQ(history.GetDiameterGraphs()[2].name, "Right Keen Follicle MeanDiam");
    EXPECT_EQ(history.GetVolumeGraphs()[0].unit, 3002);
    EXPECT_EQ(history.GetVolumeGraphs()[2].name, "Right Keen Follicle Vol");
    // The curve interface orders right before left, manual before automatic.
    UIVFCurveInterfaceForApp curves(m_pManager.get());
    std::vector<std::string> vec_names;
    for (const UIVFGraphInfo& graph : curves.GetAllGraphs())
        vec_names.push_back(graph.name);
    EXPECT_EQ(vec_names, (std::vector<std::string>{"Uterus", "Uterus", "Right Keen Follicle MeanDiam",
                                                   "Right Keen Follicle Vol", "Left Follicle MeanDiam",
                                                   "Left Follicle Vol"}));
    curves.GetPatientLMPValue(n_lmp);
    EXPECT_EQ(n_lmp, kIVFLmp.GetJulian());
}

// A report on an earlier exam reads that exam's file and its patient record
// (the LMP there); without a file there is no store and no LMP.
TEST_F(IVFCurveInterfaceTest, AnEarlierExamsReportReadsItsOwnFile)
{
    History(2, kIVFLmp.AddDays(4), {{Id("GYN.UT.W"), Qualifier({}), 0, 3001, 4.0f}});
    // The host's record of exam 2.
    m_info.m_nGenLMPDate = IVFPacked(kIVFLmp.AddDays(-3));
    m_info.m_ExamDateTime = At(kIVFLmp.AddDays(4));
    UIVFCurveInterfaceForApp earlier(Open(2));
    int n_lmp = 0;
    earlier.GetPatientLMPValue(n_lmp);
    EXPECT_EQ(n_lmp, kIVFLmp.AddDays(-3).GetJulian());
    ASSERT_FALSE(earlier.GetAllGraphs().empty());
    EXPECT_EQ(earlier.GetAllGraphs()[0].curves[0][0].x, 7.0f);
    m_pReports->vecExams.push_back({kPatient, 5, At(kIVFLmp), ""});
    UIVFCurveInterfaceForApp missing(Open(5));
    missing.GetPatientLMPValue(n_lmp);
    EXPECT_EQ(n_lmp, -1);
    EXPECT_TRUE(missing.GetAllGraphs().empty());
}

// Without an open store there is no provider: the lists stay empty (the
// graph build used the missing provider before).
TEST_F(IVFCurveInterfaceTest, NoOpenStoreNoProviderNoGraphs)
{
    LeftFollicles(2);
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    m_pLive = nullptr;
    ScopedAssertRecorder asserts;
    UReportDataManagerV2* p_manager = Open();
    UIVFCurveInterfaceForApp curves(p_manager);
    EXPECT_EQ(curves.GetProvider(), nullptr);
    EXPECT_EQ(curves.GetAllItemsNum(), 0);
    IVFItems items;
    curves.GetIVFCurveInfo(items.vec);
    EXPECT_TRUE(items.vec.empty());
    UIVFHistoryInterfaceForApp history(p_manager);
    EXPECT_EQ(history.GetAllItemsNum(), 0);
}

TEST_F(IVFCurveInterfaceTest, NoLayoutFunctionAndAFixedRangeOfEqualEnds)
{
    History(2, kIVFLmp.AddDays(4), {{Id("GYN.UT.W"), Qualifier({}), 0, 3001, 4.0f}});
    UIVFCurveInterfaceForApp curves(Open());
    IVFItems items;
    EXPECT_NO_THROW(curves.GetIVFCurveInfo(items.vec));
    ASSERT_EQ(items.vec.size(), 1U);
    EXPECT_EQ(items.vec[0]->width, 0);
    EXPECT_EQ(items.vec[0]->elements.at(0).points, "0,0");
    // Equal ends have no span to take the logarithm of: reported, and the
    // axes are still made.
    curves.SetXAxisRange(0, 0);
    curves.SetYAxisRange(5, 5);
    ScopedAssertRecorder asserts;
    IVFItems fixed;
    curves.GetIVFCurveInfo(fixed.vec);
    ASSERT_EQ(fixed.vec.size(), 1U);
    EXPECT_GE(asserts.Count(), 2U);
    for (const std::string& str_reported : asserts.Reported())
        EXPECT_EQ(str_reported, "false");
    EXPECT_EQ(fixed.vec[0]->elements.count(5), 1U);
}

TEST_F(IVFCurveInterfaceTest, SideSplitIds)
{
    struct Case
    {
        int id;
        int real;
        int side;
    };
    for (const Case& c : {Case{-12302, 123, 2}, Case{-100001, 1000, 1}, Case{456, 456, -1}})
    {
        int n_id = c.id;
        std::unique_ptr<UMeasQualifier> p_qualifier = UIVFCurveInterfaceTestAccess::ConvertToRealId(n_id);
        ASSERT_NE(p_qualifier, nullptr);
        EXPECT_EQ(n_id, c.real) << c.id;
        EXPECT_EQ(p_qualifier->GetLocationQualifier(), c.side) << c.id;
    }
}

TEST_F(IVFCurveInterfaceTest, PagesOfGraphs)
{
    UIVFCurveInterfaceForApp::GraphList graphs(10);
    for (size_t i = 0; i < graphs.size(); ++i)
        graphs[i].unit = static_cast<int32_t>(i);
    const auto units = [&](int n_page, int n_size)
    {
        std::vector<int32_t> vec_units;
        for (const UIVFGraphInfo& graph : UIVFCurveInterfaceForApp::Pagination(n_page, n_size, graphs))
            vec_units.push_back(graph.unit);
        return vec_units;
    };
    EXPECT_EQ(units(1, 4), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(units(2, 4), (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(units(3, 4), (std::vector<int32_t>{8, 9}));
    EXPECT_EQ(units(7, 10).size(), 10U);
    EXPECT_EQ(units(1, 12).size(), 10U);
    // Page sizes and pages the pages cannot have.
    EXPECT_TRUE(units(4, 4).empty());
    EXPECT_TRUE(units(1, 0).empty());
    EXPECT_TRUE(units(0, 4).empty());
    EXPECT_TRUE(units(-1, -3).empty());
}
} // namespace
