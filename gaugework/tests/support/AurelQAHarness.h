#pragma once

// The world of the vessel quality-analysis tests: a real control tree (root,
// package and the QA study 2310 of definition/aurelqa-items.sql, whose ops
// are the QA items 132920 to 132927 with their results 132928 to 132947), an
// image side with canned QA answers, the GUI centre and the measurement
// layer as recording fakes, a receiver of the curve notices, the QA
// creation functions registered with the manager and the generator, and the
// QA processor (object 2496) when a test makes it. Everything process-wide
// that the QA code touches (the channel table, the debug switch, the
// measurement parameters, the registrations) is put back after each test.

#include "ControlTreeHarness.h"
#include "FakeGuiCentre.h"
#include "FakeQAImgInterface.h"
#include "MeasRecorder.h"
#include "UChildMessage.h"
#include "UMeasAurelMSCQAChanRequest.h"
#include "UMeasAurelMSCQAChanTable.h"
#include "UMeasAurelMSCQAController.h"
#include "UMeasAurelMSCQACurveNotice.h"
#include "UMeasAurelMSCQAMsgProcessor.h"
#include "UMeasManager.h"
#include "UMeasResultSet.h"
#include "URulerController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace meas_test
{
// A pointer as a message parameter.
template <class T>
long long QAAddr(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

namespace qa_ids
{
constexpr int32_t kStudy = 2310;
constexpr int32_t kFreeGroup = 132920;
constexpr int32_t kRegion1 = 132921;
constexpr int32_t kRegion2 = 132922;
constexpr int32_t kAutoDist = 132923;
constexpr int32_t kManualDist = 132924;
constexpr int32_t kDensity = 132925;
constexpr int32_t kRatioFix = 132926;
constexpr int32_t kRatioShell = 132927;
constexpr int32_t kMax = 132928;
constexpr int32_t kMin = 132929;
constexpr int32_t kMean = 132930;
constexpr int32_t kDistRoi = 132931;
constexpr int32_t kManualValue = 132932;
constexpr int32_t kVD = 132933;
constexpr int32_t kVDArea = 132934;
constexpr int32_t kVDRoi = 132935;
constexpr int32_t kKeyQA = 1002937;
constexpr int32_t kKeySmooth = 18380082;
} // namespace qa_ids

// Copies of the curve notices published as 26358 (wParam 9); the new curve
// records handed over with them are freed here, as the QA chart does.
class CurveNoticeRecorder : public UObject
{
public:
    struct Entry
    {
        int32_t nKind = -1;
        UMeasAurelMSCQACurveSrcData data;
    };
    std::vector<Entry> vecNotices;

    CurveNoticeRecorder() : UObject(nullptr, 0) { SubscribeMessage(UMeasAurelMSCQAController::s_nMsgCurve); }
    ~CurveNoticeRecorder() override { UnSubscribeAll(); }

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        if (p_msg->WParam != UMeasAurelMSCQAController::s_nCurveWParam)
        {
            return;
        }
        auto* p_notice = reinterpret_cast<UMeasAurelMSCQACurveNotice*>(static_cast<intptr_t>(p_msg->LParam));
        if (p_notice == nullptr)
        {
            return;
        }
        Entry& entry = vecNotices.emplace_back();
        entry.nKind = p_notice->kind;
        if (p_notice->pData != nullptr)
        {
            entry.data = *p_notice->pData;
        }
        if (p_notice->kind == UMeasAurelMSCQACurveNotice::kNewCurve)
        {
            delete p_notice->pData;
        }
    }
};

class AurelQAHarness : public ControlTreeHarness
{
protected:
    static void SetUpTestSuite() { SetUpTreeSuite({"definition/aurelqa-items.sql"}); }

    void SetUp() override
    {
        ControlTreeHarness::SetUp();
        m_pImg = new FakeQAImgInterface();
        m_pImg->examMode = UGUID(kExamB);
        m_pImg->vecImgs.push_back(FakeMeasImgInterface::MakeImg(3, 0));
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        BuildTree(qa_ids::kStudy);
        m_pGuiCentre = std::make_unique<FakeGuiCentre>();
        m_pCurves = std::make_unique<CurveNoticeRecorder>();
        m_pNews = std::make_unique<MeasSubscriber>(std::initializer_list<int>{5572, 5586, 5587});
        UMeasAurelMSCQAChanTable::FreeChanTable();
        UMeasAurelMSCQAController::ResetDebugExportForTesting();
        m_fnSavedCreate = UMeasControllerGenerator::GetCreateFunction(UMeasControllerGenerator::CREATE_AUREL_MSC_QA);
        UMeasAurelMSCQAMsgProcessor::RegisterCreators();
        m_pAsserts->Clear();
    }

    void TearDown() override
    {
        DeleteProcessor();
        ControlTreeHarness::TearDown();
        UMeasManager::RegisterQAProcessorCreator(nullptr);
        UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUREL_MSC_QA,
                                                         m_fnSavedCreate);
        UMeasAurelMSCQAChanTable::FreeChanTable();
        UMeasAurelMSCQAController::ResetDebugExportForTesting();
        m_pNews.reset();
        m_pCurves.reset();
        m_pGuiCentre.reset();
        m_pImg = nullptr;
        if (!m_strSuiteIni.empty())
        {
            UEnvironmentConfig::GetInstance()->BindProfileFile(m_strSuiteIni.c_str());
            UEnvironmentConfig::GetInstance()->Reload();
        }
    }

    // The processor as the manager makes it (a child of the manager), with
    // the function started when asked: the manager publishes 5566 (1).
    UMeasAurelMSCQAMsgProcessor* MakeProcessor(bool b_start = true)
    {
        m_pProcessor = new UMeasAurelMSCQAMsgProcessor(m_pManager.get());
        if (b_start)
        {
            UObject publisher(nullptr, 0);
            publisher.PublishMessage(5566, 1, 0);
        }
        return m_pProcessor;
    }
    // The end of the function (5566, 6) and the processor's deletion.
    void DeleteProcessor()
    {
        if (m_pProcessor == nullptr)
        {
            return;
        }
        UObject publisher(nullptr, 0);
        publisher.PublishMessage(5566, 6, 0);
        delete m_pProcessor;
        m_pProcessor = nullptr;
    }

    // A message to the processor as its senders send it; answers the result.
    long long ToProcessor(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UMeasAurelMSCQAMsgProcessor::s_nObjectId, n_message, n_wparam, n_lparam);
    }
    long long Publish(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        UObject publisher(nullptr, 0);
        return publisher.PublishMessage(n_message, n_wparam, n_lparam);
    }

    UMeasAurelMSCQAController* MakeQA(int32_t n_op, UObject* p_parent = nullptr)
    {
        return dynamic_cast<UMeasAurelMSCQAController*>(BuildController(n_op, p_parent));
    }

    // One result record of the controller with one float value.
    static void SetValue(UMeasAurelMSCQAController* p_controller, int32_t n_item, float f_value, int32_t n_unit,
                         bool b_valid = true)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_nOpId = p_controller->GetMeasId();
        data.m_bValid = b_valid;
        UResultDataItem entry = UResultDataItem::Make(0, n_unit, 0, b_valid ? 2 : 0);
        entry.m_value.fValue = f_value;
        data.m_vecData.push_back(entry);
        p_controller->SetResult(data);
    }
    // The region text of a controller (its output-0 result).
    static void SetRegion(UMeasAurelMSCQAController* p_controller, int32_t n_item, const std::string& str_region)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_nOpId = p_controller->GetMeasId();
        data.m_bValid = true;
        UResultDataItem entry = UResultDataItem::Make(0, 3005, 2, 2);
        entry.m_strText = str_region;
        data.m_vecData.push_back(entry);
        p_controller->SetResult(data);
    }
    // The controller claims its channel, as it does when its ruler goes to
    // the layer (without the study's own channel bookkeeping, which the
    // ruler's apply-channel request also sets off).
    void Claim(UMeasAurelMSCQAController* p_controller)
    {
        UMeasAurelMSCQAChanRequest request;
        request.kind = UMeasAurelMSCQAChanRequest::kUse;
        request.measItemId = p_controller->GetMeasId();
        request.chanIndex = p_controller->GetChanIndex();
        request.pController = p_controller;
        ToProcessor(UMeasAurelMSCQAController::s_nMsgChanRequest, 0, QAAddr(&request));
    }
    // The ruler reports that it is done: the measurement finishes.
    static void Finish(UMeasAurelMSCQAController* p_controller)
    {
        ASSERT_NE(p_controller->GetRulerController(), nullptr);
        p_controller->GetRulerController()->OnRulerDone();
    }
    // A finished automatic distance over the region, with its three
    // figure records ready to be written.
    UMeasAurelMSCQAController* FinishedDistance(const std::string& str_region)
    {
        UMeasAurelMSCQAController* p_controller = MakeQA(qa_ids::kAutoDist);
        if (p_controller == nullptr)
        {
            ADD_FAILURE() << "no QA controller";
            return nullptr;
        }
        SetRegion(p_controller, qa_ids::kDistRoi, str_region);
        for (int32_t n_item : {qa_ids::kMax, qa_ids::kMin, qa_ids::kMean})
        {
            SetValue(p_controller, n_item, 0.0F, 3005, false);
        }
        Finish(p_controller);
        return p_controller;
    }

    // Binds a copy of the suite's envconfig.ini with the extra lines; the
    // suite's file is bound again after the test.
    void BindConfigWith(const std::string& str_lines)
    {
        m_strSuiteIni = s_pFolder->File("envconfig.ini");
        std::ifstream in(m_strSuiteIni);
        std::string str_content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream(str_ini) << str_content << str_lines;
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }

    FakeQAImgInterface* m_pImg = nullptr;
    std::unique_ptr<FakeGuiCentre> m_pGuiCentre;
    std::unique_ptr<CurveNoticeRecorder> m_pCurves;
    std::unique_ptr<MeasSubscriber> m_pNews;
    UMeasAurelMSCQAMsgProcessor* m_pProcessor = nullptr;
    UMeasControllerGenerator::CreateFunction m_fnSavedCreate = nullptr;
    TempFolder m_folder;
    std::string m_strSuiteIni;
};
} // namespace meas_test
