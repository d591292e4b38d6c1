// The elastography text controller: the rows its window shows, the group it
// publishes, and the metric groups marked for export that the export writer
// asks for.

#include "StrainTestSupport.h"
#include "UElasExportData.h"
#include "UElasTextMeasController.h"
#include "UFrmControllerData.h"
#include "UMeasValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace strain_test;

namespace
{
// The message goes out from a temporary object without a parent, so a test sees its effect only in
// what a receiver writes through the address in n_lparam or in what the fixture records.
void TextPublish(int n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.PublishMessage(n_message, n_wparam, n_lparam);
}

// Packs a pointer into the integer message parameter, by way of intptr_t so that no bits are lost.
// The receiver may write through it, although the parameter is const here, so the target must be a
// writable object that is still alive during the publish.
long long TextAddr(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

// Every statistic output of the text operation gets its output number as
// value, so each array shows where its values came from.
void TextFillStatistics(UElasTextMeasController* p_ctrl, int32_t n_first = 151, int32_t n_last = 162)
{
    // Item ids run in step with the outputs: output 151 goes in as item 6831, 155 as 6835 and 162
    // as 6842. A narrower range leaves the other outputs without a result, which the
    // incomplete-statistics test relies on.
    for (int32_t n_output = n_first; n_output <= n_last; ++n_output)
        p_ctrl->SetResult(StrainRecord(6831 + (n_output - 151), static_cast<float>(n_output)));
}

// Asks for the export data of a channel; null when the controller answers nothing.
std::unique_ptr<UElasMeasRegionData> TextExport(int16_t n_channel)
{
    // The address of this pointer is sent, not the pointer itself, so the controller can put a
    // region there. It stays null if no controller answers, and the unique_ptr takes ownership of
    // whatever came back.
    UElasMeasRegionData* p_region = nullptr;
    TextPublish(5489, n_channel, TextAddr(&p_region));
    return std::unique_ptr<UElasMeasRegionData>(p_region);
}
} // namespace

using ElasTextControllerTest = StrainFixture;

TEST_F(ElasTextControllerTest, DisplayInformationStartsFromTheDefinitions)
{
    struct Case
    {
        int32_t nOp;
        int32_t nInfo;
    };
    // The expected numbers are sums of row bits. For kOpTextRows, 0x1 + 0x10 + 0x100 + 0x200 gives
    // 0x311; for kOpElasText, the four shown outputs give 0x17 on top of the 0xF00 that even the
    // all-hidden operation has.
    const Case cases[] = {
        // All results hidden: only the rows every text operation shows.
        {kOpStrainText, 0xF00},
        // 152 shown (1) and reported (0x100), 164 shown (16), 151 reported (0x200).
        {kOpTextRows, 0x311},
        // 152, 156, 160 and 164 shown; the report rows are among the first rows.
        {kOpElasText, 0xF17},
    };
    for (const Case& c : cases)
    {
        UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(c.nOp);
        EXPECT_EQ(p_ctrl->GetDisplayInfo(), c.nInfo) << c.nOp;
        EXPECT_TRUE(p_ctrl->IsHistogram());
        EXPECT_TRUE(p_ctrl->IsText());
    }
}

TEST_F(ElasTextControllerTest, ResultWindowReadsAndSetsTheRows)
{
    UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasText);
    // Starting at -1 tells an unanswered request from an answered one: a request for the
    // neighbouring group leaves it alone, and the one for the controller's own group overwrites it
    // with the operation id.
    int n_op = -1;
    TextPublish(5484, kGroupId + 1, TextAddr(&n_op));
    EXPECT_EQ(n_op, -1);
    TextPublish(5484, kGroupId, TextAddr(&n_op));
    EXPECT_EQ(n_op, kOpElasText);

    // The pair holds the operation id and then the row mask. With a foreign operation the mask
    // must stay 0xF17 and nothing may be published, so several text controllers can listen to the
    // same message.
    int a_other[2] = {kOpElasText + 100, 0x123};
    TextPublish(5485, 0, TextAddr(a_other));
    EXPECT_EQ(p_ctrl->GetDisplayInfo(), 0xF17);
    EXPECT_TRUE(m_pWindow->vecGraphs.empty());

    // A matching operation takes the mask and publishes a graph group at once, so the window
    // redraws without waiting for a new result.
    int a_set[2] = {kOpElasText, 0x123};
    TextPublish(5485, 0, TextAddr(a_set));
    EXPECT_EQ(p_ctrl->GetDisplayInfo(), 0x123);
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
    EXPECT_EQ(m_pWindow->vecGraphs[0].m_nDisplayInfo, 0x123U);

    int a_read[2] = {kOpElasText, 0};
    TextPublish(5486, 0, TextAddr(a_read));
    EXPECT_EQ(a_read[1], 0x123);
    // The 7 is a marker: a read request for another operation must leave the second slot as the
    // caller set it.
    int a_unread[2] = {kOpStrainText, 7};
    TextPublish(5486, 0, TextAddr(a_unread));
    EXPECT_EQ(a_unread[1], 7);
}

TEST_F(ElasTextControllerTest, StatisticsArePublishedInWindowOrder)
{
    UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasText);
    TextFillStatistics(p_ctrl);
    // Items 6843 and 6846 lie outside the range of the fill helper. The first becomes the leading
    // entry of the quality triple, the second the sixth value and the circle diameter.
    p_ctrl->SetResult(StrainRecord(6843, 0.8f));
    p_ctrl->SetResult(StrainRecord(6846, 12.0f));
    p_ctrl->NotifyResult();
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
    const UMeasGraphResultGroup& group = m_pWindow->vecGraphs[0];
    // Window order swaps the first two outputs of each quadruple: 151, 152, 153, 154 is published
    // as 152, 151, 153, 154. The fourth value comes from 159 to 162 and the fifth from 155 to 158,
    // so the blocks do not follow the output numbers either.
    EXPECT_EQ(StrainFloats(group.m_pThirdValue), (std::vector<float>{152, 151, 153, 154}));
    EXPECT_EQ(group.m_nThirdValuePresent, 1);
    EXPECT_EQ(StrainFloats(group.m_pFourthValue), (std::vector<float>{160, 159, 161, 162}));
    EXPECT_EQ(StrainFloats(group.m_pFifthValue), (std::vector<float>{156, 155, 157, 158}));
    // Quality with the two companions missing reads 0 for them.
    EXPECT_EQ(StrainFloats(group.m_pFirstValue), (std::vector<float>{0.8f, 0.0f, 0.0f}));
    EXPECT_TRUE(group.m_bFirstValueValid);
    float f_diam = 0.0f;
    ASSERT_NE(group.m_pSixthValue, nullptr);
    group.m_pSixthValue->GetFloatValue(f_diam);
    EXPECT_FLOAT_EQ(f_diam, 12.0f);
    EXPECT_FLOAT_EQ(p_ctrl->GetCircleDiam(), 12.0f);
    EXPECT_EQ(group.m_nMeasId, kOpElasText);
    EXPECT_EQ(group.m_nResultWndType, 12);
    // The group published last is kept.
    EXPECT_EQ(StrainFloats(p_ctrl->GetLastGraphGroup().m_pThirdValue), (std::vector<float>{152, 151, 153, 154}));

    // The companions are also published in a different order than their ids: 6845 (0.4) takes the
    // second place and 6844 (0.6) the third. Distinct values are needed here to catch a mix-up.
    p_ctrl->SetResult(StrainRecord(6844, 0.6f));
    p_ctrl->SetResult(StrainRecord(6845, 0.4f));
    p_ctrl->NotifyResult();
    EXPECT_EQ(StrainFloats(m_pWindow->vecGraphs.back().m_pFirstValue), (std::vector<float>{0.8f, 0.4f, 0.6f}));
}

TEST_F(ElasTextControllerTest, IncompleteRegionStatisticsShowAsMinusOne)
{
    UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasText);
    // 151 and 152 only: the region quadruple is incomplete.
    TextFillStatistics(p_ctrl, 151, 152);
    p_ctrl->NotifyResult();
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
    // Without a valid value the window gets no statistics at all.
    EXPECT_EQ(m_pWindow->vecGraphs[0].m_pThirdValue, nullptr);
    EXPECT_TRUE(m_pWindow->vecGraphs[0].m_bNoValidValue);

    // The same two results now give a different group, because the state is done: the incomplete
    // region quadruple is published as four times -1 and counts as present. The fourth value stays
    // null, since none of its outputs arrived.
    p_ctrl->SetState(UStepController::DONE_STATE);
    p_ctrl->NotifyResult();
    EXPECT_EQ(StrainFloats(m_pWindow->vecGraphs.back().m_pThirdValue), (std::vector<float>{-1, -1, -1, -1}));
    EXPECT_EQ(m_pWindow->vecGraphs.back().m_nThirdValuePresent, 1);
    EXPECT_FALSE(m_pWindow->vecGraphs.back().m_bNoValidValue);
    EXPECT_EQ(m_pWindow->vecGraphs.back().m_pFourthValue, nullptr);
}

TEST_F(ElasTextControllerTest, ElastographyTypeCodeOfThePublishedGroup)
{
    struct Case
    {
        bool bOn;
        int nType;
        int nViewMetric;
        bool bOnView;
        int32_t nCode;
    };
    // Type 0 gives code 1. Type 1 on a view gives 2 plus the view metric, so metric 2 gives 4,
    // while metric 3 has no code. Elastography switched off, type 2, or type 1 off a view all give
    // -1.
    const Case cases[] = {{false, 1, 0, true, -1}, {true, 0, 2, true, 1},  {true, 1, 0, true, 2},
                          {true, 1, 1, true, 3},   {true, 1, 2, true, 4},  {true, 1, 3, true, -1},
                          {true, 2, 0, true, -1},  {true, 1, 2, false, -1}};
    UMeasParamMng::GetInstance()->SetStrainShellState(true);
    for (const Case& c : cases)
    {
        m_pImg->bElastoOn = c.bOn;
        m_pImg->nElastoType = c.nType;
        m_pImg->nViewMetric = c.nViewMetric;
        m_pLayer->bRulerOnView = c.bOnView;
        UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasText);
        // Off a view only a measurement in progress is published.
        p_ctrl->SetState(UStepController::DOING_STATE);
        // Cleared after the controller is made and its state set, so the single group counted
        // below comes from NotifyResult alone.
        m_pWindow->vecGraphs.clear();
        p_ctrl->NotifyResult();
        ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
        EXPECT_EQ(m_pWindow->vecGraphs[0].m_nElastoType, c.nCode)
            << c.bOn << " " << c.nType << " " << c.nViewMetric << " " << c.bOnView;
        EXPECT_TRUE(m_pWindow->vecGraphs[0].m_bShellOn);
        Drop(p_ctrl);
    }
    m_pLayer->bRulerOnView = false;
    // This controller is left in its initial state, unlike the ones in the loop, so off a view its
    // NotifyResult publishes nothing.
    UElasTextMeasController* p_idle = Make<UElasTextMeasController>(kOpElasText);
    m_pWindow->vecGraphs.clear();
    p_idle->NotifyResult();
    EXPECT_TRUE(m_pWindow->vecGraphs.empty());
}

TEST_F(ElasTextControllerTest, ExportKeysGroupThicknessesThatAgreeToATenth)
{
    m_pImg->bHQE = true;
    UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasText);
    TextFillStatistics(p_ctrl);
    // Finishing the ruler is what makes the measurement valid, and marks are accepted only for a
    // valid one. The results must be in place before it.
    p_ctrl->GetRulerController()->OnRulerDone();
    ASSERT_TRUE(p_ctrl->IsValidMeas());
    // Nothing marked yet: the request is left unanswered.
    EXPECT_EQ(TextExport(kChannel), nullptr);

    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // The expected keys match ten times the thickness plus a half, cut toward zero: 0.96 gives
    // 10.1 and so 10, while -0.96 gives -9.1 and so -9. In each pair that shares a key the outer
    // value is marked first, and that first thickness is the one the group keeps.
    for (float f_thick : {1.04f, 0.96f, 1.05f, -1.04f, -0.96f, -1.05f})
    {
        p_param->SetStrainShellThick(f_thick);
        // The first parameter is 1 to mark and 0 to unmark; the second names the channel. The
        // thickness is taken from the shared parameter manager when the message arrives, so it has
        // to be set beforehand.
        TextPublish(5483, 1, kChannel);
    }
    // A mark for another channel is not this controller's.
    TextPublish(5483, 1, kChannel + 1);
    EXPECT_EQ(TextExport(kChannel + 1), nullptr);

    std::unique_ptr<UElasMeasRegionData> p_region = TextExport(kChannel);
    ASSERT_NE(p_region, nullptr);
    EXPECT_EQ(p_region->m_nChannel, kChannel);
    EXPECT_EQ(p_region->m_nElasType, 1);
    EXPECT_TRUE(p_region->m_bHQE);
    EXPECT_EQ(p_region->m_strMeasName, "GEN Elas");
    struct Shell
    {
        float fThick;
        size_t nGroups;
    };
    // -1.05 -> -10; -1.04 and -0.96 -> -9; 0.96 and 1.04 -> 10; 1.05 -> 11.
    const Shell shells[] = {{-1.05f, 1}, {-1.04f, 2}, {1.04f, 2}, {1.05f, 1}};
    // The groups come back sorted by key, from -10 up to 11, and not in the order of marking.
    ASSERT_EQ(p_region->m_vShellGroup.size(), std::size(shells));
    for (size_t i = 0; i < std::size(shells); ++i)
    {
        EXPECT_FLOAT_EQ(p_region->m_vShellGroup[i].m_fShellThickness, shells[i].fThick) << i;
        EXPECT_EQ(p_region->m_vShellGroup[i].m_vMetricGroup.size(), shells[i].nGroups) << i;
    }
    const UElasExportMetricGroup& metric = p_region->m_vShellGroup[0].m_vMetricGroup[0];
    EXPECT_EQ(metric.m_nMetricType, 0);
    // Export uses output order inside a quadruple, 151 before 152, so the window's swap is undone.
    // The rows are the third, fourth and fifth graph values in turn.
    const float a_expected[3][4] = {{151, 152, 153, 154}, {159, 160, 161, 162}, {155, 156, 157, 158}};
    for (int q = 0; q < 3; ++q)
    {
        for (int v = 0; v < 4; ++v)
            EXPECT_FLOAT_EQ(metric.m_aValues[q][v], a_expected[q][v]) << q << "," << v;
    }
}

TEST_F(ElasTextControllerTest, UnmarkingOnShearWaveRemovesOnlyTheCurrentMetric)
{
    UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasText);
    TextFillStatistics(p_ctrl);
    p_ctrl->GetRulerController()->OnRulerDone();
    UMeasParamMng::GetInstance()->SetStrainShellThick(2.0f);
    // Two marks at one thickness but with different view metrics make two metric groups inside a
    // single shell group.
    m_pImg->nViewMetric = 0;
    TextPublish(5483, 1, kChannel);
    m_pImg->nViewMetric = 1;
    TextPublish(5483, 1, kChannel);
    m_pImg->nSWEIElasType = 1;
    // The view metric is still 1 here, so that group goes and the one with metric 0 must survive.
    TextPublish(5483, 0, kChannel);
    std::unique_ptr<UElasMeasRegionData> p_region = TextExport(kChannel);
    ASSERT_NE(p_region, nullptr);
    ASSERT_EQ(p_region->m_vShellGroup.size(), 1U);
    ASSERT_EQ(p_region->m_vShellGroup[0].m_vMetricGroup.size(), 1U);
    EXPECT_EQ(p_region->m_vShellGroup[0].m_vMetricGroup[0].m_nMetricType, 0);

    // On a strain image every group of the thickness goes, and the metric stays 0.
    m_pImg->nElastoType = 0;
    // Metric 2 is set to show that a strain image ignores it. The shear-wave group left from above
    // has the same thickness, so the unmark below has to remove it too for the export to come back
    // empty.
    m_pImg->nViewMetric = 2;
    TextPublish(5483, 1, kChannel);
    TextPublish(5483, 0, kChannel);
    EXPECT_EQ(TextExport(kChannel), nullptr);
}

TEST_F(ElasTextControllerTest, MarkingNeedsAMeasuredRegionOnAView)
{
    UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasText);
    TextFillStatistics(p_ctrl);
    // Not finished: not a valid measurement.
    TextPublish(5483, 1, kChannel);
    // The ruler is finished before asking for the export, which proves that the early mark was
    // dropped and not merely held back until the measurement became valid.
    p_ctrl->GetRulerController()->OnRulerDone();
    EXPECT_EQ(TextExport(kChannel), nullptr);
    // On a shear-wave image the region must be on a view to know its metric.
    m_pLayer->bRulerOnView = false;
    TextPublish(5483, 1, kChannel);
    EXPECT_EQ(TextExport(kChannel), nullptr);
    m_pLayer->bRulerOnView = true;
    TextPublish(5483, 1, kChannel);
    EXPECT_NE(TextExport(kChannel), nullptr);
}

TEST_F(ElasTextControllerTest, HistogramTextExportsThePublishedStatistics)
{
    UElasTextMeasController* p_ctrl = Make<UElasTextMeasController>(kOpElasHist);
    // The number before the colon is the count of floats that follow. The third array has only
    // three, which is one short of the four statistics a quadruple needs.
    p_ctrl->SetResult(StrainArrayRecord(6892, MEAS_VALUE_FLOAT_ARRAY, "4:1,2,3,4"));
    p_ctrl->SetResult(StrainArrayRecord(6893, MEAS_VALUE_FLOAT_ARRAY, "4:5,6,7,8"));
    p_ctrl->SetResult(StrainArrayRecord(6894, MEAS_VALUE_FLOAT_ARRAY, "3:9,10,11"));
    p_ctrl->GetRulerController()->OnRulerDone();
    p_ctrl->NotifyResult();
    TextPublish(5483, 1, kChannel);
    // The short fifth value is reported and used as far as it goes.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"num >= 4"}));
    std::unique_ptr<UElasMeasRegionData> p_region = TextExport(kChannel);
    ASSERT_NE(p_region, nullptr);
    ASSERT_EQ(p_region->m_vShellGroup.size(), 1U);
    const UElasExportMetricGroup& metric = p_region->m_vShellGroup[0].m_vMetricGroup[0];
    // The arrays arrive in window order, so export swaps the first two: 1, 2, 3, 4 becomes 2, 1,
    // 3, 4. The three-entry array gives 10, 9, 11 and 0 for the place it cannot fill.
    const float a_expected[3][4] = {{2, 1, 3, 4}, {6, 5, 7, 8}, {10, 9, 11, 0}};
    for (int q = 0; q < 3; ++q)
    {
        for (int v = 0; v < 4; ++v)
            EXPECT_FLOAT_EQ(metric.m_aValues[q][v], a_expected[q][v]) << q << "," << v;
    }
}

TEST_F(ElasTextControllerTest, FrameLoadRecomputesAndAnnouncesTheGroup)
{
    StrainSaveStrategy save;
    m_pImg->nElastoType = 0;
    UElasTextMeasController* p_saver = Make<UElasTextMeasController>(kOpElasText, &save);
    // Only the region quadruple is filled, which accounts for the four records saved. The frame
    // still holds eight items: six graph values, the row mask and the elastography code, whether
    // or not a value exists.
    TextFillStatistics(p_saver, 151, 154);
    UFrmControllerData frame;
    p_saver->Save(frame);
    // The text controller saves its records with the frame.
    EXPECT_EQ(save.Saved().size(), 4U);
    EXPECT_EQ(frame.m_resultGroup.m_vecItem.size(), 8U);

    // Making and saving the first controller may already have reached the layer and the window, so
    // both logs are emptied to count what loading does.
    m_pLayer->vecUpdates.clear();
    m_pWindow->vecGraphs.clear();
    UElasTextMeasController* p_loader = Make<UElasTextMeasController>(kOpElasText);
    p_loader->Load(frame);
    // Loading recomputes without being forced, then announces the group.
    EXPECT_EQ(m_pLayer->vecUpdates.size(), 1U);
    EXPECT_EQ(m_pWindow->Count(5370), 1U);
    ASSERT_FALSE(m_pWindow->vecGraphs.empty());
    EXPECT_EQ(m_pWindow->vecGraphs.back().m_nLoaded, 1);
    EXPECT_EQ(p_loader->GetLastGraphGroup().m_nLoaded, 1);

    // Finishing a text measurement also announces it.
    m_pWindow->vecMessages.clear();
    p_loader->GetRulerController()->OnRulerDone();
    EXPECT_EQ(m_pWindow->Count(5370), 1U);
}
