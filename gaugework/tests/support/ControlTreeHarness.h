#pragma once

// A real control tree for the tests of controllers that search, delete and
// copy their neighbours through the tree: the step-controller harness (a
// fresh store, the layer fake, the preset accessor, the asserts) with the
// control-tree packages of exam mode B, a recorder standing for the
// measurement manager (object 2471) that hands the tree messages on to the
// root, the root it owns, the root's current package and one study of the
// test's choice below the package. Every message that reaches the manager
// is recorded; a test may hook one to answer it.

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UControllerDataStrategy.h"
#include "UMeasControlRootElement.h"
#include "UMeasControllerGenerator.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasStudy.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace meas_test
{
// The measurement manager as the tree sees it: it records every message
// and hands the walk (26157), finish-all (26161) and clear-all (26263)
// messages on to the root, as the manager does while measuring.
class ControlTreeManager : public MeasRecorder
{
public:
    static constexpr int s_nId = 2471;

    ControlTreeManager() : MeasRecorder(s_nId) {}

    std::set<int> setForwarded{26157, 26161, 26263};
    UMeasControlBaseElement* pRoot = nullptr;
    // Runs during the message, after the recording and the root; it may set
    // the result.
    std::map<int, std::function<void(UMessage&)>> mapHooks;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        if (pRoot != nullptr && setForwarded.count(p_msg->Message) > 0)
        {
            pRoot->OnMessage(p_msg);
        }
        if (auto it = mapHooks.find(p_msg->Message); it != mapHooks.end())
        {
            it->second(*p_msg);
        }
    }
};

class ControlTreeHarness : public StepControllerHarness
{
protected:
    // The definition scripts of the suite, below the test data folder, after
    // the step-controller and control-tree package rows.
    static void SetUpTreeSuite(const std::vector<std::string>& vec_scripts)
    {
        std::string str_rows = ReadTestScript("definition/step-items.sql") +
                               ReadTestScript("definition/roottree-packages.sql");
        for (const std::string& str_script : vec_scripts)
        {
            const std::string str_more = ReadTestScript(str_script);
            ASSERT_FALSE(str_more.empty()) << str_script;
            str_rows += str_more;
        }
        SetUpSuiteWithRows(str_rows);
    }

    // Makes the tree with a study of the given definition below the current
    // package; the image side is installed by the caller first (or a plain
    // one is made).
    void BuildTree(int32_t n_study_id)
    {
        UMeasParamMng::DelInstance();
        if (UMeasImgInterfaceMng::GetInstance()->GetImgInterface() == nullptr)
        {
            auto* p_img = new FakeMeasImgInterface();
            p_img->examMode = UGUID(kExamB);
            UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
        }
        m_pLayer->nViewMask = 1 << MEAS_VIEW_B;
        m_pManager = std::make_unique<ControlTreeManager>();
        m_pRoot = new UMeasControlRootElement(m_pManager.get(), 0);
        m_pManager->pRoot = m_pRoot;
        m_pRoot->Reset(false);
        m_pPackage = m_pRoot->GetCurrrentChild();
        ASSERT_NE(m_pPackage, nullptr);
        m_pStudy = new UMeasStudy(m_pPackage, n_study_id, MEAS_VIEW_B);
        m_pPackage->SetCurrentChild(m_pStudy);
    }

    void TearDown() override
    {
        // The root and everything below it go with the manager.
        m_pManager.reset();
        m_pRoot = nullptr;
        m_pPackage = nullptr;
        m_pStudy = nullptr;
        UMeasParamMng::DelInstance();
        StepControllerHarness::TearDown();
    }

    // A controller of an op built by the generator below the parent (the
    // study by default), as a study builds it.
    UStepController* BuildController(int32_t n_op, UObject* p_parent = nullptr, int32_t n_channel = 0)
    {
        UMeasControllerGenerator generator;
        return generator.CreateMeasController(p_parent != nullptr ? p_parent : m_pStudy, n_op, 255, n_channel, true,
                                              static_cast<CALCITEMMEASMETHOD>(1), &m_saveStrategy);
    }

    std::unique_ptr<ControlTreeManager> m_pManager;
    UMeasControlRootElement* m_pRoot = nullptr;
    UMeasControlBaseElement* m_pPackage = nullptr;
    UMeasStudy* m_pStudy = nullptr;
};
} // namespace meas_test
