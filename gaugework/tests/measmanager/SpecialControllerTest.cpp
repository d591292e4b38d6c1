// The application controllers the special study flows find by name: what
// their studies set on them.

#include "ManagerFixture.h"
#include "ScopedAssertRecorder.h"
#include "UAutoEFController.h"
#include "UCPPController.h"
#include "UDualImageModeDefaultController.h"
#include "UMeasKeenFLCController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace measmanager_test
{
namespace
{
namespace ids = meas_test::step_ids;
using SpecialControllerTest = ManagerTest;
} // namespace

// The three special controllers answer a fixed name whatever constructor arguments they get: the
// strings "ef", "cpp" and "flc" passed here do not show up in GetControllerName.
TEST_F(SpecialControllerTest, NamesByWhichTheFlowsFindThem)
{
    auto* p_ef = new UAutoEFController(m_pParent.get(), 1, ids::kDistOp, "ef", 0, nullptr, &m_saveStrategy, true,
                                       SKIP_DONE_MEAS_ITEM);
    auto* p_cpp = new UCPPController(m_pParent.get(), 2, ids::kDistOp, "cpp", 0, nullptr, &m_saveStrategy, true,
                                     SKIP_DONE_MEAS_ITEM);
    auto* p_flc = new UMeasKeenFLCController(m_pParent.get(), 3, ids::kDistOp, "flc", 0, nullptr, &m_saveStrategy,
                                             true, SKIP_DONE_MEAS_ITEM);
    auto* p_dual = new UDualImageModeDefaultController(m_pParent.get(), 4, ids::kDistOp, "dual", 2, nullptr,
                                                       &m_saveStrategy, true);
    EXPECT_STREQ(p_ef->GetControllerName(), "AutoEFController");
    EXPECT_STREQ(p_cpp->GetControllerName(), "CPPController");
    // This name keeps its leading U while the two above drop theirs, so a lookup has to use each
    // spelling exactly as it stands here.
    EXPECT_STREQ(p_flc->GetControllerName(), "UMeasKeenFLCController");
    // The dual-image default is an ordinary measurement controller.
    EXPECT_STREQ(p_dual->GetControllerName(), UMeasStepController(m_pParent.get(), 5, ids::kDistOp, "", 0, nullptr,
                                                                  nullptr, true, SKIP_DONE_MEAS_ITEM)
                                                  .GetControllerName());
    // The getters hand back the constructor arguments: group 4, the op id and channel 2, the fifth
    // argument. The last argument, true, is the root flag.
    EXPECT_EQ(p_dual->GetGroupId(), 4);
    EXPECT_EQ(p_dual->GetMeasId(), ids::kDistOp);
    EXPECT_EQ(p_dual->GetChannel(), 2);
    EXPECT_TRUE(p_dual->IsRoot());
    EXPECT_NE(p_dual->GetSaveStrategy(), nullptr);
}

TEST_F(SpecialControllerTest, AutoEFParksItsStrategyAndSavesNothing)
{
    auto* p_ef = new UAutoEFController(m_pParent.get(), 1, ids::kDistOp, "ef", 0, nullptr, &m_saveStrategy, true,
                                       SKIP_DONE_MEAS_ITEM);
    EXPECT_FALSE(p_ef->IsRestart());
    p_ef->SetRestart(true);
    EXPECT_TRUE(p_ef->IsRestart());
    // The pointer is kept before parking so that the checks below can show that this same object
    // moved from one slot to the other.
    UDataStrategyBase* p_own = p_ef->GetSaveStrategy();
    ASSERT_NE(p_own, nullptr);
    EXPECT_EQ(p_ef->GetParkedStrategy(), nullptr);
    p_ef->ParkSaveStrategy();
    EXPECT_EQ(p_ef->GetSaveStrategy(), nullptr);
    EXPECT_EQ(p_ef->GetParkedStrategy(), p_own);
    // Parking again keeps what is parked.
    p_ef->ParkSaveStrategy();
    // By the second call the save strategy is already null. Moving it unconditionally would
    // overwrite the parked pointer with null and lose the strategy.
    EXPECT_EQ(p_ef->GetParkedStrategy(), p_own);
    // Without a save strategy a result goes nowhere; one that did not park
    // saves it.
    p_ef->SetResult(meas_test::CrossRecord(ids::kDist, 3.0f));
    p_ef->SaveResult(false);
    EXPECT_TRUE(StoredRows(ids::kDist).empty());
    // The counterpart to the empty result above: same arguments but for the group id, same record,
    // no parking. One row in the store shows that parking alone kept the first result out.
    auto* p_saving = new UAutoEFController(m_pParent.get(), 2, ids::kDistOp, "ef", 0, nullptr, &m_saveStrategy, true,
                                           SKIP_DONE_MEAS_ITEM);
    p_saving->SetResult(meas_test::CrossRecord(ids::kDist, 3.0f));
    p_saving->SaveResult(false);
    EXPECT_EQ(StoredRows(ids::kDist).size(), 1u);
}

TEST_F(SpecialControllerTest, CopyFlagAndPicturePath)
{
    // Both controllers in this test get a null save strategy; the copy flag works without one.
    auto* p_cpp = new UCPPController(m_pParent.get(), 2, ids::kDistOp, "cpp", 0, nullptr, nullptr, true,
                                     SKIP_DONE_MEAS_ITEM);
    EXPECT_FALSE(p_cpp->IsCopy());
    p_cpp->SetCopy(true);
    EXPECT_TRUE(p_cpp->IsCopy());

    // The picture path is kept in the store (the follicle controller's own
    // tests); without one nothing is kept and the missing store is reported.
    auto* p_flc = new UMeasKeenFLCController(m_pParent.get(), 3, ids::kDistOp, "flc", 0, nullptr, nullptr, true,
                                             SKIP_DONE_MEAS_ITEM);
    // Created after both controllers, so the list compared below holds just what the two
    // SaveResult calls report.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(p_flc->SaveResult("/a/one.png"), "");
    EXPECT_EQ(p_flc->SaveResult("/a/two.png"), "");
    // Each call reports on its own, so two saves give two entries; an earlier failure does not
    // silence a later one.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_database", "p_database"}));
}
} // namespace measmanager_test
