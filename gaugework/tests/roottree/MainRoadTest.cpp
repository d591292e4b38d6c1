// The main road through the control tree: a package entered for a B image,
// its top study's default item built by the generator and measured by the
// ruler, the rows saved, the next item started by the study's strategy, the
// menu flags published; then the image switched to M.

#include "RootTreeFixture.h"
#include "RulerFake.h"
#include "UMeasPackage.h"
#include "UMeasStepController.h"
#include "UMeasStudyDesc.h"
#include "URulerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace roottree_test
{
namespace
{
namespace ids = meas_test::step_ids;

// The distance op's one output: its distance.
constexpr int16_t kRoadDistOutput = 15;

class MainRoadTest : public RootTreeTest
{
protected:
    // One pass of the message loop over the tree: queued child mails are
    // handled.
    void DeliverTreeMails()
    {
        UMessage tick = MakeMessage(nullptr, 0, 0, 0, 0);
        m_pManager->HandleMessage(&tick);
    }
    UMeasStudy* RoadTopStudy()
    {
        auto* p_package = dynamic_cast<UMeasPackage*>(m_pRoot->GetCurrrentChild());
        return p_package != nullptr ? dynamic_cast<UMeasStudy*>(p_package->GetCurrrentChild()) : nullptr;
    }
};
} // namespace

TEST_F(MainRoadTest, MeasureOnBThenSwitchToM)
{
    // The manager hands the menu-state messages down while measuring.
    m_pManager->setForwarded = {26349, 26350};
    m_pLayer->nViewMask = kMaskB;
    Send(26129, 0, kPackVascular);
    UMeasStudy* p_top = RoadTopStudy();
    ASSERT_NE(p_top, nullptr);
    ASSERT_EQ(p_top->GetMeasId(), kStudyVesselB);
    EXPECT_EQ(m_pInfos->Started().back().m_nStudyId, kStudyVesselB);

    // The default item, the distance, is chosen: the generator built its
    // controller, which waits for the view to start it.
    auto* p_dist = dynamic_cast<UMeasStepController*>(p_top->GetCurController());
    ASSERT_NE(p_dist, nullptr);
    EXPECT_EQ(p_dist->GetMeasId(), ids::kDistOp);
    ASSERT_NE(p_dist->GetRulerController(), nullptr);
    Send(26179);
    ASSERT_EQ(m_pLayer->mapRulers.size(), 1u);
    EXPECT_EQ(m_pLayer->mapRulers.begin()->second.nType, 1);

    // The ruler measures and finishes.
    meas_test::RulerOutputs outputs;
    outputs.Float(kRoadDistOutput, 12.5f, 3001);
    p_dist->GetRulerController()->RequestToParent(UMeasStepController::s_nReqRulerResult, outputs.Count(),
                                                  TreeParam(outputs.Data()));
    m_pNews->vecMessages.clear();
    meas_test::RulerFake(p_dist->GetRulerController()).Done();
    DeliverTreeMails();

    // The row is in the store.
    const std::vector<UMeasDBData> vec_rows = StoredRows(ids::kDist);
    ASSERT_EQ(vec_rows.size(), 1u);
    EXPECT_EQ(vec_rows[0].m_strValue.substr(0, 4), "12.5");

    // The menu knows the distance is measured, and the menus were told.
    ASSERT_NE(p_top->GetMenuDesc(), nullptr);
    const UMeasItemInfo* p_entry = p_top->GetMenuDesc()->GetItemById(ids::kDistOp);
    ASSERT_NE(p_entry, nullptr);
    EXPECT_TRUE(p_entry->m_bMeasured);
    const UMeasItemInfo* p_cross = p_top->GetMenuDesc()->GetItemById(ids::kCrossOp);
    ASSERT_NE(p_cross, nullptr);
    EXPECT_FALSE(p_cross->m_bMeasured);
    std::vector<int16_t> vec_measured;
    for (const auto& m : m_pNews->vecMessages)
    {
        if (m.nMessage == 5450)
            vec_measured.push_back(m.nWParam);
    }
    EXPECT_NE(std::find(vec_measured.begin(), vec_measured.end(), 1), vec_measured.end());
    EXPECT_NE(std::count_if(m_pNews->vecMessages.begin(), m_pNews->vecMessages.end(),
                            [](const meas_test::RecordedMessage& m) { return m.nMessage == 5376; }),
              0);

    // Measuring begins again on the view: the automatic strategy starts the
    // cross next.
    Send(26159, MEAS_VIEW_B, 1);
    ASSERT_NE(p_top->GetCurController(), nullptr);
    EXPECT_EQ(p_top->GetCurController()->GetMeasId(), ids::kCrossOp);

    // M on screen: the package's top study changes.
    m_pLayer->nViewMask = kMaskM;
    Send(26130, 0, MEAS_VIEW_M);
    UMeasStudy* p_top_m = RoadTopStudy();
    ASSERT_NE(p_top_m, nullptr);
    EXPECT_EQ(p_top_m->GetMeasId(), kStudyM);
    EXPECT_EQ(p_top_m->GetViewType(), MEAS_VIEW_M);
    EXPECT_EQ(m_pInfos->Started().back().m_nStudyId, kStudyM);
    EXPECT_EQ(m_pInfos->Started().back().m_eViewType, MEAS_VIEW_M);
    EXPECT_EQ(m_pAsserts->Count(), 0u) << (m_pAsserts->Count() > 0 ? m_pAsserts->Reported()[0] : "");
}
} // namespace roottree_test
