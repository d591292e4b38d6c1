#pragma once

// The objects around saving and rebuilding the measurements on screen, for
// the frame measurement tests: step controllers whose answers a test sets,
// recorders at the ids of the layer, the manager, the result view and
// window, object 2485, the automatic breast ruler, the VTI graph switch
// and the mouse object, a subscriber of the publications, and an image
// interface the test fills. The manager hands out the test's controllers
// when the control tree is visited and notes each record it is asked to
// rebuild.

#include "FakeMeasImgInterface.h"
#include "FrmDataSupport.h"
#include "MeasRecorder.h"
#include "ScopedAssertRecorder.h"
#include "UFindAllControllerFunctor.h"
#include "UFrmMeasNodeNames.h"
#include "UMail.h"
#include "UMeasKeenFLCSettingDataMng.h"
#include "UMeasParamMng.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWParameterUnitCaptionMap.h"
#include "UMeasImgInterfaceMng.h"
#include "UStepController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace frm_test
{
using meas_test::MeasSubscriber;
using meas_test::RecordedMessage;

// A step controller whose answers the test sets; its save writes its
// measurement id and channel and appends its group id to the result list,
// so a record shows which controllers filled it and in which order.
class ScriptedController : public UStepController
{
public:
    ScriptedController(int32_t n_group, int32_t n_meas, int16_t n_channel = 0)
        : UStepController(nullptr, n_group, n_meas, "Scripted", n_channel, nullptr, nullptr, true,
                          SKIP_DONE_MEAS_ITEM)
    {
    }
    ~ScriptedController() override = default;

    bool bVisible = true;
    bool bNoRelativeRuler = false;
    bool bValid = true;
    bool bVolFlow = false;

    bool IsVisibleMeas() override { return bVisible; }
    bool IsNoRelativeRuler() override { return bNoRelativeRuler; }
    bool HasValidValue() override { return bValid; }
    bool IsVolFlowController() override { return bVolFlow; }
    void Save(UFrmControllerData& data) override
    {
        data.m_nMeasId = GetMeasId();
        data.m_nChannel = GetChannel();
        data.m_vecResultList.push_back(GetGroupId());
    }
};

// A recorder that may answer a message through a hook (the pointers in a
// message live for the call only).
class HookedRecorder : public meas_test::MeasRecorder
{
public:
    explicit HookedRecorder(int n_id, int64_t n_answer = 0) : MeasRecorder(n_id, n_answer) {}
    std::map<int32_t, std::function<void(UMessage*)>> mapHooks;
    void HandleSyncMessage(UMessage* msg) override
    {
        MeasRecorder::HandleSyncMessage(msg);
        const auto it = mapHooks.find(msg->Message);
        if (it != mapHooks.end())
            it->second(msg);
    }
};

template <typename T>
inline T* FromLParam(const UMessage* msg)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(msg->LParam));
}

class FrmScreenFixture : public FrmDataFixture
{
protected:
    void SetUp() override
    {
        FrmDataFixture::SetUp();
        UMail::TheMailBox.Clear();
        m_asserts.Clear();
        m_pManager->mapHooks[26157] = [this](UMessage* msg) {
            FromLParam<UFindAllControllerFunctor>(msg)->m_vecFound = m_vecOnScreen;
        };
        m_pManager->mapHooks[26336] = [](UMessage* msg) { msg->Result = 7; };
        m_pManager->mapHooks[26338] = [this](UMessage* msg) {
            const auto* p_record = FromLParam<UFrmControllerData>(msg);
            m_vecRebuilt.push_back(p_record->m_nMeasId);
        };
        m_pWindow->mapHooks[26309] = [this](UMessage* msg) { *FromLParam<std::vector<int>>(msg) = m_vecWindowRows; };
    }
    void TearDown() override
    {
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        UMail::TheMailBox.Clear();
        FrmDataFixture::TearDown();
    }

    ScriptedController* Add(int32_t n_group, int32_t n_meas, int16_t n_channel = 0)
    {
        m_vecOwned.push_back(std::make_unique<ScriptedController>(n_group, n_meas, n_channel));
        m_vecOnScreen.push_back(m_vecOwned.back().get());
        return m_vecOwned.back().get();
    }
    void UseImages(const std::vector<int>& types)
    {
        // The interface manager owns what is registered.
        m_pImg = new meas_test::FakeMeasImgInterface();
        for (size_t i = 0; i < types.size(); ++i)
        {
            m_pImg->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(100 + static_cast<int>(i), types[i]));
        }
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
    }
    // The ids of the messages the objects and the subscriber received, each
    // tagged with its receiver, in the order they went out.
    std::vector<int32_t> Ids(const meas_test::MeasRecorder& r) const
    {
        std::vector<int32_t> ids;
        for (const RecordedMessage& m : r.vecMessages)
            ids.push_back(m.nMessage);
        return ids;
    }
    // What was posted so far (taken out of the mailbox).
    const std::vector<UMessage>& Posted()
    {
        UMessage msg;
        while (UMail::TheMailBox.Get(msg))
            m_vecPosted.push_back(msg);
        return m_vecPosted;
    }

    ScopedAssertRecorder m_asserts;
    std::unique_ptr<HookedRecorder> m_pLayer = std::make_unique<HookedRecorder>(2469);
    std::unique_ptr<HookedRecorder> m_pManager = std::make_unique<HookedRecorder>(2471);
    std::unique_ptr<HookedRecorder> m_pWindow = std::make_unique<HookedRecorder>(2477);
    std::unique_ptr<HookedRecorder> m_pActive = std::make_unique<HookedRecorder>(2485);
    std::unique_ptr<HookedRecorder> m_pBreast = std::make_unique<HookedRecorder>(2492);
    std::unique_ptr<HookedRecorder> m_pMouse = std::make_unique<HookedRecorder>(16781322);
    std::unique_ptr<HookedRecorder> m_pView = std::make_unique<HookedRecorder>(2476);
    std::unique_ptr<HookedRecorder> m_pVTIGraph = std::make_unique<HookedRecorder>(2473);
    MeasSubscriber m_published{5578, 5579, 5580, 5581, 5490, 5444, 5426, 5445, 5446};
    meas_test::FakeMeasImgInterface* m_pImg = nullptr;
    std::vector<std::unique_ptr<ScriptedController>> m_vecOwned;
    std::vector<UStepController*> m_vecOnScreen;
    std::vector<int> m_vecWindowRows;
    std::vector<int32_t> m_vecRebuilt;
    std::vector<UMessage> m_vecPosted;
};

// The process-wide holders that loading a settings block fills, put back
// as they were when the guard goes.
class SettingsHoldersGuard
{
public:
    SettingsHoldersGuard()
    {
        UMeasParamMng* p = UMeasParamMng::GetInstance();
        m_nScope = p->GetPWScope();
        m_fDiam = p->GetVTICinDiam();
        m_fBSA = p->GetVTICinBSA();
        m_bCinOpen = p->IsCinOpen();
        m_vecGraph = p->GetVTIGraphData();
    }
    ~SettingsHoldersGuard()
    {
        *UPWParameterUnitCaptionMap::GetInstance() = m_map;
        UMeasParamMng* p = UMeasParamMng::GetInstance();
        p->SetPWScope(m_nScope);
        p->SetVTICinDiam(m_fDiam);
        p->SetVTICinBSA(m_fBSA);
        p->SetCinIsOpen(m_bCinOpen);
        p->SetVTIGraphData(m_vecGraph);
        UMeasKeenFLCSettingDataMng::GetInst()->SetSettingData(-1);
        // Empties the cache of automatic-trace parameters (no exam mode has
        // this id).
        UPWAutoCalcParamMng::Instance()->SyncPwParam(meas_test::FakeMeasImgInterface::MakeImg(250, 0).id);
    }
    SettingsHoldersGuard(const SettingsHoldersGuard&) = delete;
    SettingsHoldersGuard& operator=(const SettingsHoldersGuard&) = delete;

private:
    UPWParameterUnitCaptionMap m_map = *UPWParameterUnitCaptionMap::GetInstance();
    int m_nScope = 2;
    float m_fDiam = -1.0f;
    float m_fBSA = -1.0f;
    bool m_bCinOpen = false;
    std::vector<UVTIGraphData> m_vecGraph;
};

inline std::vector<int32_t> PublishedIds(const meas_test::MeasSubscriber& s)
{
    std::vector<int32_t> ids;
    for (const RecordedMessage& m : s.vecMessages)
        ids.push_back(m.nMessage);
    return ids;
}
} // namespace frm_test
