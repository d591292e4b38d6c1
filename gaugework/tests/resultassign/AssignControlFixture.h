#pragma once

// The world of the assignment control tests: the step-controller harness
// with the result assignment rows, a fresh store per test, the real control
// root under a manager stand-in (2471) that hands every synchronous message
// on to the root, a test study below the root that holds the controllers
// of a test and answers the volume-flow assignment request itself, a result
// window (2477) and a study database service (2478) that record what they
// receive, and subscribers to what assignment publishes.

#include "FakeMeasImgInterface.h"
#include "UBaseMeasOpDef.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UCalcStepController.h"
#include "UMeasControlRootElement.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasResultAssignControl.h"
#include "UMeasResultGroup.h"
#include "UMeasStepController.h"
#include "UMeasValue.h"
#include "UMeasVolFlowStudy.h"
#include "UMessage.h"
#include "UReportTemplate.h"
#include "UStudyStateSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Reaches the private members of the assignment control.
struct UMeasResultAssignControlTestAccess
{
    static int32_t ModifyGroupData(UMeasResultGroup& group, bool b_keep, const std::string& str_text)
    {
        return UMeasResultAssignControl::ModifyGroupData(group, b_keep, str_text);
    }
    static bool NeedAddOldName(UBaseMeasOpDef* p_op) { return UMeasResultAssignControl::NeedAddOldName(p_op); }
    static bool ExtractResultData(const UMeasResultItem& item, UMeasDBAssignData::Data& row)
    {
        return UMeasResultAssignControl::ExtractResultData(item, row);
    }
    static bool ExtractResult(const UMeasResultItem& item, UMeasDBAssignData::Data& row)
    {
        return UMeasResultAssignControl::ExtractResult(item, row);
    }
    static bool ShouldDrawMeanLine(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
    {
        return UMeasResultAssignControl::ShouldDrawMeanLine(p_src, p_dst);
    }
    static void UpdateRestData(UBaseMeasController* p_controller)
    {
        UMeasResultAssignControl::UpdateRestData(p_controller);
    }
};

namespace assign_test
{
using meas_test::MeasRecorder;
using meas_test::MeasSubscriber;

constexpr int32_t kVolFlowStudy = 165970;
constexpr int32_t kVFAreaOp = 114175;
constexpr int32_t kVFMeanOp = 114366;
constexpr int32_t kVFMaxOp = 114176;
constexpr int32_t kVFArea = 165971;
constexpr int32_t kVFMean = 165972;
constexpr int32_t kVFMax = 165973;
constexpr int32_t kFlowOp = 165975;
constexpr int32_t kFlowArea = 165985;
constexpr int32_t kFlowMean = 165986;
constexpr int32_t kFlowMax = 165987;
constexpr int32_t kDistOp = 165001;
constexpr int32_t kDist = 165101;
constexpr int32_t kLenOp = 165002;
constexpr int32_t kLen = 165102;
constexpr int32_t kAreaOp = 165003;
constexpr int32_t kArea = 165103;
constexpr int32_t kTwoResultOp = 165014;
constexpr int32_t kImtOp = 165940;
constexpr int32_t kCarAreaOp = 165960;
constexpr int32_t kCarArea = 165260;
constexpr int32_t kGenPair = 165950;
constexpr int32_t kCarPair = 165951;
constexpr int32_t kCarMixed = 165953;
constexpr int32_t kGenThree = 165954;

template <class T>
long long Param(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// A save strategy whose store refuses every record.
class RefusingSaveStrategy : public UDataBaseDataStrategy
{
public:
    bool SaveData(UUnivMeasData*, bool, std::vector<int32_t>*) override { return false; }
    // Controllers keep a copy of their save strategy.
    UDataStrategyBase* Clone() const override { return new RefusingSaveStrategy(*this); }
};

// The manager: hands every synchronous message on to the control root,
// and answers the package in use (26307) when one is set.
class AssignManager : public MeasRecorder
{
public:
    AssignManager() : MeasRecorder(2471) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        if (p_msg->Message == 26307 && nPackInUse != 0)
        {
            p_msg->Result = nPackInUse;
            return;
        }
        if (pRoot != nullptr)
            pRoot->OnMessage(p_msg);
    }
    UMeasControlRootElement* pRoot = nullptr;
    int32_t nPackInUse = 0;
};

// A finished measure step controller; valid, so volume-flow lookups see it.
class AssignCtl : public UMeasStepController
{
public:
    AssignCtl(UObject* p_parent, int32_t n_group, int32_t n_meas, int16_t n_channel, UDataStrategyBase* p_save,
              bool b_root = true)
        : UMeasStepController(p_parent, n_group, n_meas, "", n_channel, nullptr, p_save, b_root,
                              static_cast<CALCITEMMEASMETHOD>(1))
    {
        SetState(DONE_STATE);
    }
    bool IsValidMeas() override { return true; }
    bool IsCompleted() override { return true; }
    void ChangeRulerColor(int n_color) override { vecColors.push_back(n_color); }
    void ClearResultWindow() override
    {
        ++nWindowClears;
        UMeasStepController::ClearResultWindow();
    }

    std::vector<int> vecColors;
    int nWindowClears = 0;
};

// The study below the root: it holds the test's controllers and answers
// the volume-flow assignment request with a new controller of the target.
class AssignStudy : public UMeasVolFlowStudy
{
public:
    AssignStudy(UObject* p_parent, UDataStrategyBase* p_save)
        : UMeasVolFlowStudy(p_parent, kVolFlowStudy, MEAS_VIEW_B), m_pSave(p_save)
    {
    }
    // The study's volume-flow progress, which an assignment resets.
    using UMeasVolFlowStudy::m_bBaseOpDone;
    using UMeasVolFlowStudy::m_bFirstTraceDone;
    using UMeasVolFlowStudy::m_bFirstTraceSeen;
    using UMeasVolFlowStudy::m_bSecondTraceSeen;
    void OnMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26180)
        {
            // The automatic-calculation copy: wParam the draw-mean-line flag.
            vecAutoCalcRequests.push_back({p_msg->WParam, static_cast<int32_t>(p_msg->LParam)});
            pAutoCalcCopy = new AssignCtl(this, nAssignGroup + 1, static_cast<int32_t>(p_msg->LParam), 2,
                                          pAssignSave != nullptr ? pAssignSave : m_pSave);
            p_msg->Result = Param(static_cast<UStepController*>(pAutoCalcCopy));
            return;
        }
        if (p_msg->Message != 26611)
        {
            UMeasVolFlowStudy::OnMessage(p_msg);
            return;
        }
        const auto* p_map = reinterpret_cast<const std::map<int32_t, std::vector<UStepController*>>*>(
            static_cast<intptr_t>(p_msg->LParam));
        vecAssignRequests.push_back(*p_map);
        if (!bBuildAssignController || p_map->empty())
            return;
        pAssignController =
            new AssignCtl(this, nAssignGroup, p_map->begin()->first, 2, pAssignSave != nullptr ? pAssignSave : m_pSave);
        p_msg->Result = Param(static_cast<UStepController*>(pAssignController));
    }

    std::vector<std::map<int32_t, std::vector<UStepController*>>> vecAssignRequests;
    std::vector<std::pair<int16_t, int32_t>> vecAutoCalcRequests;
    AssignCtl* pAutoCalcCopy = nullptr;
    bool bBuildAssignController = true;
    int32_t nAssignGroup = 90;
    AssignCtl* pAssignController = nullptr;
    // The save strategy of the assignment controller and the automatic
    // calculation's copy, when not the study's.
    UDataStrategyBase* pAssignSave = nullptr;

private:
    UDataStrategyBase* m_pSave;
};

// The study database service: answers the current report template.
class TemplateService : public MeasRecorder
{
public:
    TemplateService() : MeasRecorder(2478) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        if (p_msg->Message == 26400 && bHasTemplate)
            p_msg->Result = Param(&reportTemplate);
    }
    UReportTemplate reportTemplate;
    bool bHasTemplate = true;
};

class AssignControlFixture : public meas_test::StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/step-items.sql") +
                           meas_test::ReadTestScript("definition/resultassign-items.sql") +
                           meas_test::ReadTestScript("definition/assigncontrol-items.sql"));
    }
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        UMeasParamMng::DelInstance();
        m_pImg = new meas_test::FakeMeasImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pManager = std::make_unique<AssignManager>();
        m_pResultWindow = std::make_unique<MeasRecorder>(2477);
        m_pService = std::make_unique<TemplateService>();
        m_pService->reportTemplate.SetName("AbdReport");
        m_pRoot = new UMeasControlRootElement(m_pManager.get(), 0);
        m_pManager->pRoot = m_pRoot;
        // The study states are process-wide: every test starts in the
        // common state with free channels.
        UStudyStateSet::Instance().Reset();
        m_pStudy = new AssignStudy(m_pRoot, &m_saveStrategy);
        PutCommonStateInForce();
        m_pRoot->SetCurrentChild(m_pStudy);
        m_pNews = std::make_unique<MeasSubscriber>(std::initializer_list<int>{5422, 5444, 5504});
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        PutCommonStateInForce();
        UStudyStateSet::Instance().Reset();
        // The root and the tree below it go with the manager.
        m_pManager.reset();
        m_pRoot = nullptr;
        m_pStudy = nullptr;
        m_pNews.reset();
        m_pService.reset();
        m_pResultWindow.reset();
        UMeasParamMng::DelInstance();
        StepControllerHarness::TearDown();
        m_pImg = nullptr;
    }

    static UBaseMeasOpDef* Op(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id); }

    // The controllers the study holds, first to last.
    std::vector<UObjectData*> StudyChildren() const
    {
        std::vector<UObjectData*> vec_children;
        if (!m_pStudy->HasChildren())
            return vec_children;
        UObjectData* p_first = m_pStudy->FirstChild();
        UObjectData* p_child = p_first;
        do
        {
            vec_children.push_back(p_child);
            p_child = p_child->Next();
        } while (p_child != nullptr && p_child != p_first);
        return vec_children;
    }

    void PutCommonStateInForce()
    {
        UMeasStudyState* p_common = UStudyStateSet::Instance().GetState(0);
        if (UMeasStudy::GetCurState() != p_common)
            m_pStudy->Switch2State(p_common);
    }

    // A valid float record of the controller, stored as the controller
    // stored it.
    UUnivMeasData StoredRecord(UBaseMeasController* p_ctl, int32_t n_item, float f_value, int32_t n_unit,
                               int32_t n_index = 0)
    {
        UUnivMeasData data;
        data.m_nOpId = p_ctl->GetMeasId();
        data.m_uid = p_ctl->GetUID();
        data.m_nItemId = n_item;
        data.m_nMeasSequence = n_index;
        data.m_nScanMode = 0;
        data.m_bValid = true;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nValueType = 0;
        value.m_nUnit = n_unit;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        EXPECT_TRUE(m_pDb->SaveData(&data, false, nullptr));
        p_ctl->GetResult().push_back(data);
        return data;
    }

    // A live measure controller of the op below the study with one stored
    // record.
    AssignCtl* Measured(int32_t n_group, int32_t n_op, int32_t n_item, float f_value, int32_t n_unit,
                        int16_t n_channel = 1)
    {
        auto* p_ctl = new AssignCtl(m_pStudy, n_group, n_op, n_channel, &m_saveStrategy);
        StoredRecord(p_ctl, n_item, f_value, n_unit);
        return p_ctl;
    }

    meas_test::FakeMeasImgInterface* m_pImg = nullptr;
    std::unique_ptr<AssignManager> m_pManager;
    std::unique_ptr<MeasRecorder> m_pResultWindow;
    std::unique_ptr<TemplateService> m_pService;
    std::unique_ptr<MeasSubscriber> m_pNews;
    UMeasControlRootElement* m_pRoot = nullptr;
    AssignStudy* m_pStudy = nullptr;
};
} // namespace assign_test
