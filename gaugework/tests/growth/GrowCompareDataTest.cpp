// The growth and fetus comparison data over a two-fetus exam: the rows of
// the fetus table with the fetal weight's ratio, discordance and percentile
// rows by the system preset's display mode, the ratios, side items, the
// growth comparison items with their GA ranges, and the fetus table's pages
// through the handler the factory makes.

#include "GrowthFixture.h"
#include "MeasValueSaver.h"
#include "ScopedAssertRecorder.h"
#include "SystemPresetSession.h"
#include "UBaseMeasItemDefEx.h"
#include "UFetusCompareDataProvider.h"
#include "UFetusCompareHandler.h"
#include "UGrowCompareDataProvider.h"
#include "UMeasDataHandlerFactory.h"
#include "UMeasDefManagerEx.h"
#include "UOBPresetInfoQuery.h"
#include "URect.h"
#include "URptDataHandlerBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace growth_test;

namespace
{
using CompareIds = std::vector<int32_t>;
constexpr int32_t kEFWClinicGP = 112435;
constexpr int32_t kEFWUltrasoundGP = 112437;
constexpr int32_t kManyStudy = 8820;

class GrowCompareDataTest : public GrowthReportFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"query/obquery.sql", "growth/growth-items.sql", "growth/compare-items.sql"});
    }
    void TearDown() override
    {
        URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        UOBPresetInfoQuery::SetFWGPFormula(0);
        GrowthReportFixture::TearDown();
    }

    bool Weight(int32_t n_fetus, float f_grams)
    {
        return meas_value_saver::SaveOneValue(*m_pLive, kEFW, 0, 8001, f_grams, 2, Qualifier(n_fetus));
    }
    bool Percentile(int32_t n_item, int32_t n_fetus)
    {
        return meas_value_saver::SaveOneValue(*m_pLive, n_item, 0, 13000, 40.0f, 2, Qualifier(n_fetus));
    }
    UFetusCompareDataProvider FetusTable()
    {
        UReportDataManagerV2* p_manager = m_pManager ? m_pManager.get() : OpenReport();
        return UFetusCompareDataProvider(p_manager->GetDBInterface(), p_manager->GetCurReportTemplate());
    }
};
} // namespace

TEST(FetusComparePredicateTest, PercentileRowsAndWeights)
{
    for (int32_t n_id : {112435, 112437, 112439, 112441, -100034, -100035, -112434, -112435})
        EXPECT_TRUE(UFetusCompareDataProvider::IsEFWPercentileItem(n_id)) << n_id;
    for (int32_t n_id : {112436, 100034, 112434, 0})
        EXPECT_FALSE(UFetusCompareDataProvider::IsEFWPercentileItem(n_id)) << n_id;
    EXPECT_TRUE(UFetusCompareDataProvider::IsEFWResultItem(100034));
    EXPECT_TRUE(UFetusCompareDataProvider::IsEFW2ResultItem(112434));
    EXPECT_FALSE(UFetusCompareDataProvider::IsEFW1ResultItem(112434));
}

TEST_F(GrowCompareDataTest, WeightRowsFollowThePresetDisplayMode)
{
    ASSERT_TRUE(Live(kBPD, Qualifier(1)));
    ASSERT_TRUE(Live(kHC, Qualifier(2)));
    ASSERT_TRUE(Weight(1, 2000.0f));
    ASSERT_TRUE(Weight(2, 1800.0f));
    ASSERT_TRUE(Percentile(kEFWClinicGP, 1));
    ASSERT_TRUE(Percentile(kEFWUltrasoundGP, 2));
    meas_test::SystemPresetSession presets(
        {UPresetItemDef(UOBPresetInfoQuery::s_nTagFWGPType, DB_INT, "FWGPType", 16, 2)});
    ASSERT_TRUE(presets.IsStarted());
    struct ModeCase
    {
        int nMode;
        int nFormula;
        CompareIds ids;
    };
    const ModeCase cases[] = {
        {2, 0, {kEFW, -100034, -100035, kEFWClinicGP, kEFWUltrasoundGP, kBPD, kHC}},
        {0, 0, {kEFW, -100034, -100035, kEFWClinicGP, kBPD, kHC}},
        {1, 1, {kEFW, -100034, -100035, kEFWUltrasoundGP, kBPD, kHC}},
        {4, 0, {kEFW, -100034, -100035, kBPD, kHC}},
        // No growth-percentile formula: no percentile row whatever the mode.
        {2, 3, {kEFW, -100034, -100035, kBPD, kHC}},
    };
    for (const ModeCase& c : cases)
    {
        UOBPresetInfoQuery::SetFWGPType(c.nMode);
        UOBPresetInfoQuery::SetFWGPFormula(c.nFormula);
        UFetusCompareDataProvider table = FetusTable();
        CompareIds ids;
        table.GetItemList(ids);
        EXPECT_EQ(ids, c.ids) << c.nMode << "/" << c.nFormula;
        EXPECT_EQ(table.GetItemsNum(), static_cast<int>(c.ids.size()));
    }
}

TEST_F(GrowCompareDataTest, RatiosAndDiscordanceOfTheWeights)
{
    struct RatioCase
    {
        float fA;
        float fB;
        const char* szRatioA;
        const char* szRatioB;
        const char* szDiscordanceB;
    };
    for (const RatioCase& c : {RatioCase{2000.0f, 1800.0f, "100%", "90%", "10%"},
                               RatioCase{2000.0f, 1999.0f, "100%", "100%", "0%"}})
    {
        m_pLive->ClearAllData();
        m_pLive->SavePatientInfo(m_info);
        ASSERT_TRUE(Weight(1, c.fA));
        ASSERT_TRUE(Weight(2, c.fB));
        UFetusCompareDataProvider table = FetusTable();
        EXPECT_EQ(table.GetFetusMeasValue(UFetusCompareDataProvider::EFW_RATIO, 1), c.szRatioA);
        EXPECT_EQ(table.GetFetusMeasValue(UFetusCompareDataProvider::EFW_RATIO, 2), c.szRatioB);
        EXPECT_EQ(table.GetFetusMeasValue(UFetusCompareDataProvider::EFW_DISCORDANCE, 1), "0%");
        EXPECT_EQ(table.GetFetusMeasValue(UFetusCompareDataProvider::EFW_DISCORDANCE, 2), c.szDiscordanceB);
    }
    // A fetus without a weight, and weights of 0, give no ratio.
    m_pLive->ClearAllData();
    m_pLive->SavePatientInfo(m_info);
    ASSERT_TRUE(Weight(1, 2000.0f));
    EXPECT_EQ(FetusTable().GetFetusMeasValue(UFetusCompareDataProvider::EFW_RATIO, 2), "");
    m_pLive->ClearAllData();
    m_pLive->SavePatientInfo(m_info);
    ASSERT_TRUE(Weight(1, 0.0f));
    ASSERT_TRUE(Weight(2, 0.0f));
    EXPECT_EQ(FetusTable().GetFetusMeasValue(UFetusCompareDataProvider::EFW_RATIO, 1), "");
    EXPECT_EQ(FetusTable().GetFetusMeasValue(UFetusCompareDataProvider::EFW_DISCORDANCE, 2), "");
}

TEST_F(GrowCompareDataTest, SideItemsAndANullStudy)
{
    ASSERT_TRUE(Live(kFL, Qualifier(2, 2)));
    UFetusCompareDataProvider table = FetusTable();
    CompareIds ids;
    table.GetItemList(ids);
    EXPECT_EQ(ids, (CompareIds{SideId(kFL, 2)}));
    EXPECT_FALSE(table.GetItemName(SideId(kFL, 2)).empty());
    EXPECT_EQ(table.GetItemName(UFetusCompareDataProvider::EFW2_DISCORDANCE), "EFW2 DisCordance");

    ScopedAssertRecorder recorder;
    CompareIds untouched = {5};
    table.GetStudySubItemList(nullptr, untouched);
    EXPECT_EQ(untouched, (CompareIds{5}));
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"NULL != p_study"});
}

TEST_F(GrowCompareDataTest, GrowthComparisonItemsOfOneFetus)
{
    ASSERT_TRUE(Live(kFL, Qualifier(2, 1)));
    ASSERT_TRUE(Live(kBPD, Qualifier(2)));
    ASSERT_TRUE(Live(kHC, Qualifier(1)));
    UReportDataManagerV2* p_manager = OpenReport(2);
    UGrowCompareDataProvider page(p_manager->GetDBInterface(), p_manager->GetCurReportTemplate(), 2);
    CompareIds ids;
    page.GetItemList(ids);
    // The biparietal diameter after the femur's side is asked with the
    // fetus alone; fetus 1's head circumference is not this page's.
    EXPECT_NE(std::find(ids.begin(), ids.end(), SideId(kFL, 1)), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), kBPD), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), kHC), ids.end());
    EXPECT_EQ(page.GetItemsNum(), static_cast<int>(ids.size()));
    EXPECT_EQ(page.GetFetusString(), "Fetus B");
    GROWTH_COMPARE_ALL_DATA data;
    page.GetAllItemInfo(data);
    ASSERT_EQ(data.vecItems.size(), ids.size());
    EXPECT_EQ(data.strFetus, "Fetus B");
    EXPECT_EQ(data.strUSGAMethod, UGrowCompareDataProvider::GetUSGAMethod());
    for (const GROWTH_COMPARE_ITEM_DATA& item : data.vecItems)
        EXPECT_FALSE(item.strItemName.empty()) << item.nItemId;

    // A page without items leaves the caller's header texts.
    UGrowCompareDataProvider empty_page(p_manager->GetDBInterface(), p_manager->GetCurReportTemplate(), 3);
    GROWTH_COMPARE_ALL_DATA untouched;
    untouched.strFetus = "kept";
    empty_page.GetAllItemInfo(untouched);
    EXPECT_EQ(untouched.strFetus, "kept");
    EXPECT_TRUE(untouched.vecItems.empty());
}

TEST_F(GrowCompareDataTest, FetusTablePagesThroughTheHandler)
{
    m_template = MakeTemplate(kManyStudy);
    for (int32_t i = 1; i <= 25; ++i)
        ASSERT_TRUE(Live(130000 + i, Qualifier(1 + i % 2)));
    URptDataHandlerBase::SetCurrentReportDataManager(OpenReport());
    std::unique_ptr<UReportDataHandleInterface> p_handler(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(6));
    ASSERT_NE(dynamic_cast<UFetusCompareHandler*>(p_handler.get()), nullptr);
    EXPECT_EQ(p_handler->GetPageNum(), 1);
    p_handler->SetFetusCompareLayoutFunction([](URect* p_rect) {
        *p_rect = URect(10, 20, 310, 420);
        return 13;
    });
    struct PageCase
    {
        int nPage;
        size_t nRows;
        const char* szFirstItem;
    };
    for (const PageCase& c : {PageCase{1, 13, "Item 1"}, PageCase{3, 6, "Item 21"}, PageCase{2, 11, "Item 11"}})
    {
        FETUS_COMPARE_LAYOUT_DATA data;
        p_handler->GetFetusCompareSnippet(c.nPage, &data);
        ASSERT_EQ(data.vecRows.size(), c.nRows) << c.nPage;
        EXPECT_EQ(data.nColumnCount, 4);
        EXPECT_EQ(data.vecRows[0], (std::vector<std::string>{"Meas Item", "A", "B"}));
        const size_t n_first = c.nPage == 1 ? 3 : 1;
        EXPECT_EQ(data.vecRows[n_first][0], c.szFirstItem) << c.nPage;
        EXPECT_EQ(data.nLeft, 10);
        EXPECT_EQ(data.nWidth, 300);
        EXPECT_EQ(data.nHeight, 400);
        EXPECT_EQ(p_handler->GetPageNum(), 3);
    }
    {
        // Every item, and the page count stays.
        FETUS_COMPARE_LAYOUT_DATA data;
        p_handler->GetFetusCompareSnippet(-1, &data);
        EXPECT_EQ(data.vecRows.size(), 28u);
        EXPECT_EQ(p_handler->GetPageNum(), 3);
    }
    // No room for items, or no such page: the fixed rows alone.
    for (int n_page : {0, -2})
    {
        FETUS_COMPARE_LAYOUT_DATA data;
        p_handler->GetFetusCompareSnippet(n_page, &data);
        EXPECT_EQ(data.vecRows.size(), 1u) << n_page;
    }
    p_handler->SetFetusCompareLayoutFunction([](URect*) { return 3; });
    FETUS_COMPARE_LAYOUT_DATA crowded;
    p_handler->GetFetusCompareSnippet(1, &crowded);
    EXPECT_EQ(crowded.vecRows.size(), 3u);
    EXPECT_EQ(p_handler->GetPageNum(), 3);
}

TEST_F(GrowCompareDataTest, AnEmptyTableHasNoPagesAndNoReportGivesAnEmptyTable)
{
    m_template = MakeTemplate(kManyStudy);
    URptDataHandlerBase::SetCurrentReportDataManager(OpenReport());
    std::unique_ptr<UReportDataHandleInterface> p_handler(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(6));
    p_handler->SetFetusCompareLayoutFunction([](URect*) { return 13; });
    FETUS_COMPARE_LAYOUT_DATA data;
    p_handler->GetFetusCompareSnippet(1, &data);
    EXPECT_EQ(data.vecRows.size(), 3u);
    EXPECT_EQ(p_handler->GetPageNum(), 0);

    URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
    std::unique_ptr<UReportDataHandleInterface> p_alone(UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(6));
    FETUS_COMPARE_LAYOUT_DATA alone;
    p_alone->GetFetusCompareSnippet(-1, &alone);
    EXPECT_EQ(alone.nColumnCount, 2);
    EXPECT_EQ(alone.vecRows.size(), 3u);
}

TEST_F(GrowCompareDataTest, TheValidGARangeOfAMeasurement)
{
    // 30.5 mm lies at 91 days of the biparietal table, whose spread is a
    // week either side.
    LmpDaysBefore(100);
    ASSERT_TRUE(Live(kBPD, Qualifier(1), 30.5f));
    UMeasQualifier fetus;
    fetus.SetValueByCategory(QUAL_FETUS, 1);
    ASSERT_TRUE(m_pLive->SaveFormula("OB.BPD_Hadlock", kBPD, &fetus, 1));
    UReportDataManagerV2* p_manager = OpenReport();
    UGrowCompareDataProvider page(p_manager->GetDBInterface(), p_manager->GetCurReportTemplate(), 1);
    EXPECT_EQ(page.GetItemGAValidRange(kBPD), "12w0d-14w0d");

    // Without a clinical GA there is no range.
    m_info.m_eGAInputType = OBEDD_NONE;
    m_info.m_nGAInputDate = -1;
    UReportDataManagerV2* p_plain = OpenReport();
    UGrowCompareDataProvider plain(p_plain->GetDBInterface(), p_plain->GetCurReportTemplate(), 1);
    EXPECT_EQ(plain.GetItemGAValidRange(kBPD), "");
}

TEST_F(GrowCompareDataTest, WeightCaptionsNameTheirFormula)
{
    ASSERT_TRUE(Weight(1, 2000.0f));
    UMeasQualifier fetus;
    fetus.SetValueByCategory(QUAL_FETUS, 1);
    const std::string str_caption = UMeasDefManagerEx::GetInstance()->GetItemById(kEFW)->GetCaption();
    ASSERT_TRUE(m_pLive->SaveFormula("OB.EFW_Hadlock1", kEFW, &fetus, 2));
    EXPECT_EQ(FetusTable().GetItemName(kEFW), str_caption + "(Hadlock(AC,FL))");
    // A formula the table does not know adds nothing.
    ASSERT_TRUE(m_pLive->SaveFormula("OB.EFW_Unknown", kEFW, &fetus, 2));
    EXPECT_EQ(FetusTable().GetItemName(kEFW), str_caption);
}
