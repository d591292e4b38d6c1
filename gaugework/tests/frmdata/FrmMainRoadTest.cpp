// The main road of saving and rebuilding: controllers of a real control
// tree (a distance and a cross measurement of study 2301) saved into a
// file's tree and read back; the manager is asked to rebuild one record per
// saved controller, in the saved order, with the saved result groups.

#include "ControlTreeHarness.h"
#include "UFrmControllerData.h"
#include "UFrmMeasData.h"
#include "UFrmMeasDataVisitor.h"
#include "UFrmMeasNodeNames.h"
#include "UGroupParaNode.h"
#include "UMail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace ids = meas_test::step_ids;

struct RebuiltRecord
{
    int32_t nMeasId = 0;
    std::vector<int32_t> vecItems;
};

std::vector<int32_t> ItemsOf(const UMeasResultGroup& group)
{
    std::vector<int32_t> items;
    for (const UMeasResultItem& item : group.m_vecItem)
        items.push_back(item.GetItemId());
    return items;
}

class FrmMainRoadTest : public meas_test::ControlTreeHarness
{
protected:
    static void SetUpTestSuite() { SetUpTreeSuite({}); }
};

TEST_F(FrmMainRoadTest, SavedControllersOfTheTreeAreRebuiltInSavedOrderWithTheirResultGroups)
{
    BuildTree(2301);
    UStepController* p_cross = BuildController(ids::kCrossOp);
    UStepController* p_dist = BuildController(ids::kDistOp);
    ASSERT_NE(p_cross, nullptr);
    ASSERT_NE(p_dist, nullptr);
    p_cross->SetGroupId(9);
    p_dist->SetGroupId(4);
    p_cross->SetResult(meas_test::CrossRecord(ids::kCrossD1, 3.0f));
    p_cross->SetResult(meas_test::CrossRecord(ids::kCrossD2, 4.0f));
    UUnivMeasData dist = meas_test::CrossRecord(ids::kDist, 7.5f);
    dist.m_nOpId = ids::kDistOp;
    p_dist->SetResult(dist);
    // Both measured to the end.
    p_cross->SetState(UStepController::DONE_STATE);
    p_dist->SetState(UStepController::DONE_STATE);
    ASSERT_TRUE(p_cross->HasValidValue());
    ASSERT_TRUE(p_dist->HasValidValue());

    // What each controller saves, for comparing with what is rebuilt.
    UFrmControllerData cross_saved;
    p_cross->Save(cross_saved);
    UFrmControllerData dist_saved;
    p_dist->Save(dist_saved);

    UGroupParaNode root("ImgApplication");
    ASSERT_TRUE(UFrmMeasDataVisitor::WriteToGroup(root, 1));
    ASSERT_NE(root.FindNode(frm_node::kMeasure), nullptr);
    // The walk of the tree went through the manager, then the save's own
    // messages to it.
    std::vector<int32_t> to_manager;
    for (const meas_test::RecordedMessage& m : m_pManager->vecMessages)
        to_manager.push_back(m.nMessage);
    EXPECT_EQ(to_manager, (std::vector<int32_t>{26336, 26157, 26178, 26120}));
    UMail::TheMailBox.Clear();

    // Cleared: the controllers go, then the file's tree is read back.
    delete p_cross;
    delete p_dist;
    m_pManager->vecMessages.clear();
    std::vector<RebuiltRecord> rebuilt;
    m_pManager->mapHooks[26338] = [&rebuilt](UMessage& msg) {
        const auto* p_record = reinterpret_cast<const UFrmControllerData*>(static_cast<intptr_t>(msg.LParam));
        rebuilt.push_back({p_record->m_nMeasId, ItemsOf(p_record->m_resultGroup)});
    };
    ASSERT_TRUE(UFrmMeasDataVisitor::ReadFromGroup(root, "", 1));
    to_manager.clear();
    for (const meas_test::RecordedMessage& m : m_pManager->vecMessages)
        to_manager.push_back(m.nMessage);
    EXPECT_EQ(to_manager, (std::vector<int32_t>{26337, 26338, 26338, 26305}));
    // Unshown controllers by group id: the distance (4) before the cross (9).
    ASSERT_EQ(rebuilt.size(), 2u);
    EXPECT_EQ(rebuilt[0].nMeasId, ids::kDistOp);
    EXPECT_EQ(rebuilt[0].vecItems, ItemsOf(dist_saved.m_resultGroup));
    EXPECT_EQ(rebuilt[1].nMeasId, ids::kCrossOp);
    EXPECT_EQ(rebuilt[1].vecItems, ItemsOf(cross_saved.m_resultGroup));
    EXPECT_FALSE(rebuilt[1].vecItems.empty());
    m_pAsserts->Clear();
}
} // namespace
