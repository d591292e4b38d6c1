#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UEditMeasDataInfo.h"
#include "UMeasControlRootElement.h"
#include "UMeasDBAssignData.h"
#include "UMeasStepController.h"
#include "UReportSyncController.h"
#include "URulerController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::step_ids;

// Reaches the private steps that the report data handlers call directly.
struct UReportSyncControllerTestAccess
{
    static void SyncRuler(const std::vector<UEditMeasDataInfo>& vec_edits)
    {
        UReportSyncController::SyncRuler(vec_edits);
    }
};

namespace
{
constexpr int32_t kSyncMenuOpA = 113777;
constexpr int32_t kSyncMenuOpB = 113778;
constexpr int32_t kSyncMenuItemA = 113780;
constexpr int32_t kSyncMenuItemB = 113781;

// A measure step controller that notes what the synchronisation does to it
// in a shared log, answers DataChange as the test sets, and may run an
// action of the test while it is told of an edit.
class SyncStepCtl : public UMeasStepController
{
public:
    SyncStepCtl(UObject* p_parent, int32_t n_meas, std::string str_name, std::vector<std::string>* p_log)
        : UMeasStepController(p_parent, 1, n_meas, "", 0, nullptr, nullptr, true,
                              static_cast<CALCITEMMEASMETHOD>(1)),
          m_strName(std::move(str_name)), m_pLog(p_log)
    {
    }
    ~SyncStepCtl() override { m_pLog->push_back(m_strName + ":deleted"); }

    bool IsMeasController() const override { return bMeas; }
    void ClearResultWindow() override { m_pLog->push_back(m_strName + ":clear-window"); }
    bool DataChange(const UUnivMeasData& data, bool b_handled) override
    {
        m_pLog->push_back(m_strName + ":change " + std::to_string(data.m_nItemId) + (b_handled ? " handled" : ""));
        if (fnDuring)
        {
            std::function<void()> fn_during = std::move(fnDuring);
            fn_during();
        }
        return bAccept;
    }

    bool bMeas = true;
    bool bAccept = false;
    std::function<void()> fnDuring;

private:
    std::string m_strName;
    std::vector<std::string>* m_pLog;
};

// The measurement manager: it hands the tree walks on to the control root
// below it, as it does while measuring.
class SyncManager : public MeasRecorder
{
public:
    SyncManager() : MeasRecorder(2471) {}

    UMeasControlRootElement* pRoot = nullptr;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        if (pRoot != nullptr && p_msg->Message == UReportSyncController::s_nMsgTravelTree)
            pRoot->OnMessage(p_msg);
    }
};

UEditMeasDataInfo SyncEdit(int32_t n_item, float f_value, const UGUID& uid = UGUID(0))
{
    UEditMeasDataInfo edit;
    edit.m_MeasData.m_nItemId = n_item;
    edit.m_MeasData.m_uid = uid;
    edit.m_MeasData.m_nEdited = 1;
    edit.m_MeasData.m_bValid = true;
    UResultDataItem value = UResultDataItem::Make(0, 3001, 0, 2);
    value.m_value.fValue = f_value;
    edit.m_MeasData.m_vecData.push_back(value);
    return edit;
}

class ReportSyncControllerTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/reportsync-ops.sql"));
    }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pManager = std::make_unique<SyncManager>();
        m_pRoot = new UMeasControlRootElement(m_pManager.get(), 0);
        m_pManager->pRoot = m_pRoot;
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The root and the controllers below it go with the manager.
        m_pManager.reset();
        m_pRoot = nullptr;
        StepControllerHarness::TearDown();
    }

    SyncStepCtl* AddController(int32_t n_op, const std::string& str_name)
    {
        return new SyncStepCtl(m_pRoot, n_op, str_name, &m_vecLog);
    }

    std::unique_ptr<SyncManager> m_pManager;
    UMeasControlRootElement* m_pRoot = nullptr;
    std::vector<std::string> m_vecLog;
};
} // namespace

TEST_F(ReportSyncControllerTest, EditReachesResultWindowThenEveryMeasureController)
{
    AddController(ids::kDistOp, "a");
    AddController(ids::kCrossOp, "b")->bAccept = true;
    SyncStepCtl* p_calc = AddController(ids::kCalcsOp, "calc");
    p_calc->bMeas = false;
    AddController(ids::kPwOp, "c");

    // The layer hands the edit records on to the result window during the
    // call; what it sees then is what the window gets.
    std::vector<int32_t> vec_window_items;
    size_t n_controller_calls_before_window = 0;
    m_pLayer->Hook(UReportSyncController::s_nMsgUpdateResultView, [&](UMessage& msg) {
        n_controller_calls_before_window = m_vecLog.size();
        if (msg.WParam != 0)
            return;
        const auto* p_edits = reinterpret_cast<const std::vector<UEditMeasDataInfo>*>(static_cast<intptr_t>(msg.LParam));
        for (const UEditMeasDataInfo& edit : *p_edits)
            vec_window_items.push_back(edit.m_MeasData.m_nItemId);
    });

    const std::vector<UEditMeasDataInfo> vec_edits{SyncEdit(ids::kDist, 4.0f), SyncEdit(ids::kCrossD1, 5.0f)};
    UReportSyncController::OnReportDataChange(vec_edits);

    EXPECT_EQ(vec_window_items, (std::vector<int32_t>{ids::kDist, ids::kCrossD1}));
    EXPECT_EQ(n_controller_calls_before_window, 0u) << "the result window is told first";
    ASSERT_EQ(m_pLayer->Count(UReportSyncController::s_nMsgUpdateResultView), 1u);
    // Once the second controller took an edit, the later ones hear it as
    // handled; the calculation controller is not told.
    const std::string d = std::to_string(ids::kDist);
    const std::string x = std::to_string(ids::kCrossD1);
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{"a:change " + d, "b:change " + d, "c:change " + d + " handled",
                                                  "a:change " + x, "b:change " + x, "c:change " + x + " handled"}));
}

TEST_F(ReportSyncControllerTest, EditedValueReachesTheControllerHoldingIt)
{
    // A controller of the landed kind holding the record the report edited.
    auto* p_controller = new UMeasStepController(m_pRoot, 1, ids::kDistOp, "", 0, nullptr, nullptr, true,
                                                 static_cast<CALCITEMMEASMETHOD>(1));
    UUnivMeasData held = SyncEdit(ids::kDist, 3.0f, p_controller->GetUID()).m_MeasData;
    held.m_nEdited = 0;
    held.m_nMeasSequence = 0;
    p_controller->SetResult(held);

    UReportSyncController::OnReportDataChange({SyncEdit(ids::kDist, 6.5f, p_controller->GetUID())});

    ASSERT_EQ(p_controller->GetResult().size(), 1u);
    const UUnivMeasData& now = p_controller->GetResult().front();
    ASSERT_EQ(now.m_vecData.size(), 1u);
    EXPECT_FLOAT_EQ(now.m_vecData.front().m_value.fValue, 6.5f);
    EXPECT_EQ(now.m_nEdited, 1);
    EXPECT_EQ(now.m_nMeasSequence, 0) << "the record keeps its place";
}

TEST_F(ReportSyncControllerTest, ControllersRemovedOrAddedWhileBeingToldAreSafe)
{
    SyncStepCtl* p_a = AddController(ids::kDistOp, "a");
    SyncStepCtl* p_b = AddController(ids::kCrossOp, "b");
    AddController(ids::kPwOp, "c");
    // While told of the edit, a deletes b and adds d; b is not told any
    // more, d was not there when the edit arrived.
    p_a->fnDuring = [this, p_b] {
        delete p_b;
        AddController(ids::kLVIDdOp, "d");
    };

    UReportSyncController::OnReportDataChange({SyncEdit(ids::kDist, 4.0f)});

    const std::string d = std::to_string(ids::kDist);
    EXPECT_EQ(m_vecLog, (std::vector<std::string>{"a:change " + d, "b:deleted", "c:change " + d}));
}

TEST_F(ReportSyncControllerTest, MenuInputEditRestartsOnlyItsController)
{
    struct Case
    {
        int32_t nItem;
        std::vector<std::string> vecLog;
    };
    const Case cases[] = {
        {kSyncMenuItemB, {"menuB:clear-window", "menuB:deleted"}},
        {kSyncMenuItemA, {"menuA:clear-window", "menuA:deleted"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nItem);
        m_vecLog.clear();
        AddController(ids::kDistOp, "dist");
        AddController(kSyncMenuOpA, "menuA");
        AddController(kSyncMenuOpB, "menuB");

        UReportSyncControllerTestAccess::SyncRuler({SyncEdit(c.nItem, 2.0f)});
        EXPECT_EQ(m_vecLog, c.vecLog);
        // Nothing is sent to the window by the ruler step alone.
        EXPECT_EQ(m_pLayer->Count(UReportSyncController::s_nMsgUpdateResultView), 0u);

        // Fresh controllers for the next case.
        m_pManager.reset();
        m_pManager = std::make_unique<SyncManager>();
        m_pRoot = new UMeasControlRootElement(m_pManager.get(), 0);
        m_pManager->pRoot = m_pRoot;
    }
}

TEST_F(ReportSyncControllerTest, MenuInputEditWithoutItsControllerChangesNothing)
{
    AddController(ids::kDistOp, "dist");
    UReportSyncControllerTestAccess::SyncRuler({SyncEdit(kSyncMenuItemA, 2.0f)});
    EXPECT_TRUE(m_vecLog.empty());
}

TEST_F(ReportSyncControllerTest, AssignedRowsReachWindowAndTheirController)
{
    // The controller of the first row holds a ruler; telling it of the
    // change deletes that ruler from the layer.
    auto* p_owner = new UMeasStepController(m_pRoot, 1, ids::kDistOp, "", 0, nullptr, nullptr, true,
                                            static_cast<CALCITEMMEASMETHOD>(1));
    auto* p_ruler = new URulerController(p_owner, 7, 0, static_cast<RULER_TYPE>(1), 0, nullptr, 0);
    p_owner->SetRulerController(p_ruler);
    ASSERT_TRUE(p_ruler->Start());
    ASSERT_EQ(m_pLayer->Count(FakeMeasLayer::s_nMsgDeleteRuler), 0u);
    AddController(ids::kCrossOp, "other");
    UMeasDBAssignData::Data owned;
    owned.m_strName = "owned";
    owned.m_uControllerUID = p_owner->GetUID();
    UMeasDBAssignData::Data unknown;
    unknown.m_strName = "unknown";
    unknown.m_uControllerUID = UGUID("0000000A-0000-0000-0000-00000000000B");
    const std::vector<UMeasDBAssignData> vec_rows{UMeasDBAssignData(owned), UMeasDBAssignData(unknown)};

    std::vector<std::string> vec_window_rows;
    m_pLayer->Hook(UReportSyncController::s_nMsgUpdateResultView, [&](UMessage& msg) {
        if (msg.WParam != 2)
            return;
        const auto* p_rows = reinterpret_cast<const std::vector<UMeasDBAssignData>*>(static_cast<intptr_t>(msg.LParam));
        for (const UMeasDBAssignData& row : *p_rows)
            vec_window_rows.push_back(row.GetData().m_strName);
    });

    UReportSyncController::OnAssignDataChange(vec_rows);

    EXPECT_EQ(vec_window_rows, (std::vector<std::string>{"owned", "unknown"}));
    EXPECT_TRUE(m_vecLog.empty()) << "the other controller is not told";
    const std::vector<RecordedMessage> vec_deleted = m_pLayer->Of(FakeMeasLayer::s_nMsgDeleteRuler);
    ASSERT_EQ(vec_deleted.size(), 1u);
    EXPECT_EQ(vec_deleted.front().nLParam, 7);
    // Each row looked for its controller in the tree.
    EXPECT_EQ(m_pManager->Of(UReportSyncController::s_nMsgTravelTree).size(), 2u);
}
