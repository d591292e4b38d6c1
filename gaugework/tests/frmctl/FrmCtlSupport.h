#pragma once

// The world of the frame, graph and volume-flow controller tests: the
// step-controller harness over measdef.sql, step-items.sql and
// graph-volflow-items.sql, a measurement manager that answers the study
// state type and walks the nodes a test lists with the visitors it is
// sent, and a subscriber keeping copies of the graph groups published.

#include "FakeMeasImgInterface.h"
#include "StepControllerHarness.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UObject.h"
#include "UTravelFunctor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace frmctl_test
{
constexpr int32_t kProfileOp = 163601;
constexpr int32_t kTaMeanOp = 163701;
constexpr int32_t kTaMaxOp = 163702;

class FrmManagerFake : public UObject
{
public:
    FrmManagerFake() : UObject(nullptr, 2471) {}

    int64_t nStudyStateType = 0;
    std::vector<UObject*> vecNodes;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26336)
        {
            p_msg->Result = nStudyStateType;
        }
        else if (p_msg->Message == 26157 && p_msg->LParam != 0)
        {
            auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(p_msg->LParam));
            for (UObject* p_node : vecNodes)
                p_functor->Visit(p_node);
        }
    }
};

// Copies of the published graph groups (5368) and the shell-window notices
// (5369, with the group id the lParam points to).
class GraphGroupRecorder : public UObject
{
public:
    GraphGroupRecorder() : UObject(nullptr, 0)
    {
        SubscribeMessage(5368);
        SubscribeMessage(5369);
    }
    ~GraphGroupRecorder() override { UnSubscribeAll(); }

    std::vector<UMeasGraphResultGroup> vecGroups;
    std::vector<std::pair<int16_t, int>> vecShellNotices;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        const auto n_address = static_cast<intptr_t>(p_msg->LParam);
        if (p_msg->Message == 5368 && n_address != 0)
        {
            const auto& group = *reinterpret_cast<const UMeasGraphResultGroup*>(n_address);
            UMeasGraphResultGroup& copy = vecGroups.emplace_back(group);
            // The copy takes the first two values only when marked valid.
            copy.m_bFirstValueValid = group.m_bFirstValueValid;
        }
        else if (p_msg->Message == 5369 && n_address != 0)
        {
            vecShellNotices.emplace_back(p_msg->WParam, *reinterpret_cast<const int*>(n_address));
        }
    }
};

class FrmCtlHarness : public meas_test::StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/step-items.sql") +
                           meas_test::ReadTestScript("definition/graph-volflow-items.sql"));
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("D.MOPID.GEN.D.Trace.TAMEAN"), kTaMeanOp);
    }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pManager = std::make_unique<FrmManagerFake>();
        m_pGraphs = std::make_unique<GraphGroupRecorder>();
        // The manager owns the interface and frees it when replaced.
        m_pImg = new meas_test::FakeMeasImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
    }
    void TearDown() override
    {
        StepControllerHarness::TearDown();
        m_pGraphs.reset();
        m_pManager.reset();
        m_pImg = nullptr;
    }

    std::unique_ptr<FrmManagerFake> m_pManager;
    std::unique_ptr<GraphGroupRecorder> m_pGraphs;
    meas_test::FakeMeasImgInterface* m_pImg = nullptr;
};
} // namespace frmctl_test
