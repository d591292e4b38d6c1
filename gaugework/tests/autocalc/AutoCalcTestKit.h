#pragma once

// What the automatic calculation's tests share: the main task, the image
// side with a live Zuvavir image on a measurement view, the measurement
// manager, layer and preset service as recorders, a subscriber that keeps
// copies of the published results, and the process-wide parameter cache,
// sample gate and preset accessor put back afterwards.

#include "FakeMeasImgInterface.h"
#include "KernelTestSupport.h"
#include "MeasRecorder.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasView.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "UMessage.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "URulerAutoCalc.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Reaches the process-wide parameter cache so that a test can start from
// an empty one and leave it as it found it.
class UPWAutoCalcParamMngTestAccess
{
public:
    static std::map<UGUID, UPWAutoTraceParameterData>& Cache() { return UPWAutoCalcParamMng::Instance()->m_mapCache; }
};

namespace autocalc_test
{
struct Published
{
    int32_t nMessage = 0;
    int16_t nWParam = 0;
    int64_t nLParam = 0;
    // The results of 5423, copied while the message is handled.
    std::vector<UUnivMeasData> vecData;
};

class ResultSubscriber : public UObject
{
public:
    ResultSubscriber() : UObject(nullptr, 0)
    {
        for (int n : {URulerAutoCalc::s_nMsgResults, URulerAutoCalc::s_nMsgOnOff, URulerAutoCalc::s_nMsgCalcState})
            SubscribeMessage(n);
    }
    ~ResultSubscriber() override { UnSubscribeAll(); }
    std::vector<Published> vecMessages;
    void HandleSubscribedMessage(UMessage* msg) override
    {
        Published p{msg->Message, msg->WParam, msg->LParam, {}};
        if (msg->Message == URulerAutoCalc::s_nMsgResults && msg->WParam == 1 && msg->LParam != 0)
            p.vecData = *reinterpret_cast<const std::vector<UUnivMeasData>*>(static_cast<intptr_t>(msg->LParam));
        vecMessages.push_back(std::move(p));
    }
    // The last published result list; empty when none went out.
    std::vector<UUnivMeasData> LastResults() const
    {
        for (auto it = vecMessages.rbegin(); it != vecMessages.rend(); ++it)
        {
            if (it->nMessage == URulerAutoCalc::s_nMsgResults && it->nWParam == 1)
                return it->vecData;
        }
        return {};
    }
    int Count(int32_t n_message, int16_t n_wparam, int64_t n_lparam) const
    {
        int n = 0;
        for (const Published& p : vecMessages)
            n += p.nMessage == n_message && p.nWParam == n_wparam && p.nLParam == n_lparam ? 1 : 0;
        return n;
    }
    int ResultLists() const
    {
        int n = 0;
        for (const Published& p : vecMessages)
            n += p.nMessage == URulerAutoCalc::s_nMsgResults && p.nWParam == 1 ? 1 : 0;
        return n;
    }
};

class RegionAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit RegionAccessor(int32_t n_region) : m_nRegion(n_region) {}
    int32_t GetAppRegion(const UGUID&) override { return m_nRegion; }

private:
    int32_t m_nRegion;
};

class AutoCalcTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The module start-up's observer factory: the drawers paint on
        // their handlers' canvases.
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(&m_observerFactory);
        m_pManager = std::make_unique<meas_test::MeasRecorder>(URulerAutoCalc::s_nMeasManagerId);
        m_pLayer = std::make_unique<meas_test::MeasRecorder>(URulerAutoCalc::s_nLayerId);
        m_pPresetService = std::make_unique<meas_test::MeasRecorder>(UPWAutoCalcParamMng::s_nPresetServiceId);
        m_pPublished = std::make_unique<ResultSubscriber>();
        m_pViewParent = std::make_unique<UObject>(nullptr, 0);
        m_savedCache = UPWAutoCalcParamMngTestAccess::Cache();
        UPWAutoCalcParamMngTestAccess::Cache().clear();
        m_fSavedGate = UMeasParamMng::GetInstance()->GetSampleGateValue();
        m_bSavedGateOn = UMeasParamMng::GetInstance()->IsSampleGateOn();
        UMeasParamMng::GetInstance()->SetSampleGateValue(0.0F);
        UMeasParamMng::GetInstance()->SetSampleGateIsOn(false);
        meas_test::FakeImg img = meas_test::FakeMeasImgInterface::MakeImg(3, 2);
        img.bAutoCalc = true;
        img.bImgRealTime = true;
        img.nTraceArea = 2;
        img.bound = URect(0, 20, 1600, 420);
        m_img->vecImgs.push_back(img);
        m_img->nCurrentFrame = 6;
        m_pView = std::make_unique<UMeasView>(m_pViewParent.get(), 0, 0, 0, 800, 500, Image());
        m_pView->SetImgActive(true);
        // Every parameter selected for the exam mode.
        SelectParameters([](UPWAutoTraceParameterData& p) {
            for (int i = 0; i <= UPWAutoTraceParameterData::VolFlowTAMEAN; ++i)
                p.m_aSwitch[i] = i == UPWAutoTraceParameterData::PV ? 0 : 1;
        });
    }
    void TearDown() override
    {
        UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
        UMeasAutoCalcMng::GetInstance()->SetCurDrawTraceImgId(UGUID(0));
        m_pView.reset();
        m_pViewParent.reset();
        m_pPublished.reset();
        m_pPresetService.reset();
        m_pLayer.reset();
        m_pManager.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasParamMng::GetInstance()->SetSampleGateValue(m_fSavedGate);
        UMeasParamMng::GetInstance()->SetSampleGateIsOn(m_bSavedGateOn);
        UPWAutoCalcParamMngTestAccess::Cache() = m_savedCache;
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
        // The definitions of the automatic-calculation operation are the
        // definition tests'; without them each parameter change reports
        // the missing operation and changes nothing, and every record
        // build of the VTI overlay the missing LVOT diameter item.
        for (const std::string& report : m_asserts.Reported())
        {
            if (report != "p_autocalc_op" && report != "p_meas_item")
                m_vecUnexpected.push_back(report);
        }
        EXPECT_EQ(m_vecUnexpected, m_vecExpectedReports);
        MainTaskTest::TearDown();
    }

    ResultSubscriber& Published() { return *m_pPublished; }
    const UGUID& Image() const { return m_img->vecImgs.front().id; }
    meas_test::FakeImg& ImageEntry() { return m_img->vecImgs.front(); }
    template <typename F> void SelectParameters(F fill)
    {
        UPWAutoTraceParameterData p;
        p.mExamMode = m_img->examMode;
        fill(p);
        UPWAutoCalcParamMng::Instance()->SetPwParam(m_img->examMode, &p, false);
    }
    URulerAutoCalc* Make()
    {
        return UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(Image(), m_pView.get());
    }
    // Cycles from the boundary columns, envelopes as levels per column.
    void Spectrum(const std::vector<int>& bounds, const std::vector<int16_t>& max, const std::vector<int16_t>& mean,
                  int n_first_x)
    {
        m_img->vecPeakPairs.clear();
        int n_index = 0;
        for (size_t k = 0; k + 1 < bounds.size(); ++k)
        {
            m_img->vecPeakPairs.push_back(
                meas_test::FakeMeasImgInterface::MakePeakPair(bounds[k], bounds[k + 1], n_index));
            n_index += bounds[k + 1] - bounds[k];
        }
        m_img->mapMaxEdge.clear();
        m_img->mapMeanEdge.clear();
        for (size_t i = 0; i < max.size(); ++i)
        {
            m_img->mapMaxEdge[n_first_x + int(i)] = max[i];
            m_img->mapMeanEdge[n_first_x + int(i)] = mean[i];
        }
    }
    // A spectrum of three cycles of 100 columns with a peak each.
    void ThreeCycles()
    {
        m_img->fDVelocityScale = 1.0F;
        m_img->fDTimeScale = 8.0F;
        m_img->nDBaseLine = 380;
        std::vector<int16_t> max;
        std::vector<int16_t> mean;
        for (int i = 0; i <= 300; ++i)
        {
            const int phase = i % 100;
            max.push_back(int16_t(phase < 30 ? 40 + 4 * phase : std::max(40, 160 - (phase - 30) * 2)));
            mean.push_back(int16_t(max.back() / 2));
        }
        Spectrum({100, 200, 300, 400}, max, mean, 100);
    }
    static void Tick(URulerAutoCalc* p_calc, int n_units)
    {
        UMessage msg = MakeMessage(nullptr, 0, URulerAutoCalc::s_nMsgIdleTick, 0, n_units);
        p_calc->HandleSyncMessage(&msg);
    }
    static float ItemValue(const URulerAutoCalc* p_calc, int32_t n_id)
    {
        for (const UAutoCalcDataItemDef& item : p_calc->GetResultItems())
        {
            if (item.nItemId == n_id)
                return item.fValue;
        }
        ADD_FAILURE() << "no item " << n_id;
        return -12345.0F;
    }
    static const UAutoCalcDataItemDef* Item(const URulerAutoCalc* p_calc, int32_t n_id)
    {
        for (const UAutoCalcDataItemDef& item : p_calc->GetResultItems())
        {
            if (item.nItemId == n_id)
                return &item;
        }
        return nullptr;
    }

    UObserverFactoryImp m_observerFactory;
    // Room for the clip rectangles of the drawing objects on a screen.
    ScopedClipRectPool m_clipPool{65536};
    ScopedAssertRecorder m_asserts;
    std::vector<std::string> m_vecExpectedReports;
    std::vector<std::string> m_vecUnexpected;
    meas_test::ScopedImgInterface m_img;
    // Made on the main task, after the base's set-up.
    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    std::unique_ptr<meas_test::MeasRecorder> m_pLayer;
    std::unique_ptr<meas_test::MeasRecorder> m_pPresetService;
    std::unique_ptr<ResultSubscriber> m_pPublished;
    std::unique_ptr<UObject> m_pViewParent;
    std::unique_ptr<UMeasView> m_pView;
    std::map<UGUID, UPWAutoTraceParameterData> m_savedCache;
    float m_fSavedGate = 0.0F;
    bool m_bSavedGateOn = false;
};
} // namespace autocalc_test
