#pragma once

// The world of a strain controller test: the definition graph of
// measdef.sql plus definition/strain-items.sql (made once per suite), an
// image side with elastography answers, a measurement layer that answers
// the strain requests and keeps a copy of every parameter record it got, a
// parent that records the child requests reaching it, and a save strategy
// that notes what is saved. Process-wide state (parameter manager, image
// interface, mailbox, assertion hook) is put back after every test.

#include "ControllerParentFake.h"
#include "FakeMeasImgInterface.h"
#include "FakeMeasLayer.h"
#include "RecordingStrategy.h"
#include "ScriptedDefinitionSuite.h"
#include "MeasDefFixture.h"
#include "ScopedAssertRecorder.h"
#include "UChildMessage.h"
#include "UDataStrategyBase.h"
#include "UDoShadowParam.h"
#include "UDoShellParam.h"
#include "UDoUpdateParam.h"
#include "UMail.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UObject.h"
#include "URulerController.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace strain_test
{
constexpr int32_t kGroupId = 7;
constexpr int16_t kChannel = 1;
constexpr int32_t kRulerId = 41;
constexpr int32_t kCircleRuler = 143;

// Operations of strain-items.sql.
constexpr int32_t kOpRatioB = 3701;
constexpr int32_t kOpAutoRim = 3702;
constexpr int32_t kOpLSM = 3703;
constexpr int32_t kOpDirectionalD1 = 3704;
constexpr int32_t kOpElasText = 3705;
constexpr int32_t kOpTextRows = 3706;
constexpr int32_t kOpStrainText = 3707;
constexpr int32_t kOpStrainHist = 3708;
constexpr int32_t kOpElasRatioA = 3709;
constexpr int32_t kOpElasHist = 3710;

class StrainImgInterface : public meas_test::FakeMeasImgInterface
{
public:
    using FakeMeasImgInterface::GetSWEIElasType;

    bool bHQE = false;
    bool bQualityMap = true;
    std::set<int> setMetrics{0, 1, 2};
    // The shear-wave metric of the image a ruler's view shows.
    int nViewMetric = 0;
    std::vector<float> vecAutoRim;

    bool IsElasHQEOn() override { return bHQE; }
    bool HasSTEQualityMapImage() override { return bQualityMap; }
    bool IsElasSupportMetric(int n_metric) override { return setMetrics.count(n_metric) != 0; }
    int GetSWEIElasType(UGUID) override { return nViewMetric; }
    void NotifyAutoRimResult(float f_value) override { vecAutoRim.push_back(f_value); }
};

struct StrainLayerMessage
{
    int32_t nMessage = 0;
    int16_t nWParam = 0;
    int64_t nLParam = 0;
};

// The harness's measurement layer, holding the controllers' ruler as
// finished and answering the strain requests: the view of the ruler, the
// related-ruler flag, a graph group to fill. Every strain parameter record
// is kept as a copy.
class StrainLayer : public meas_test::FakeMeasLayer
{
public:
    StrainLayer()
    {
        SetRulerState(meas_test::FakeRuler::s_nFinished);
        Hook(26175, [this](UMessage& m) { m.Result = bRulerOnView ? reinterpret_cast<std::intptr_t>(&viewImage) : 0; });
        Hook(26288, [this](UMessage& m) { vecShownThickness.push_back(m.LParam); });
        Hook(26290, [this](UMessage& m) { m.Result = nRelatedFlag; });
        Hook(26291, [this](UMessage& m) { vecShadows.push_back(*Param<UDoShadowParam>(m)); });
        Hook(26292, [this](UMessage& m) { vecShells.push_back(*Param<UDoShellParam>(m)); });
        Hook(26293, [this](UMessage& m) {
            vecUpdates.push_back(*Param<UDoUpdateParam>(m));
            vecMetricAtUpdate.push_back(UMeasParamMng::GetInstance()->GetElasMetricParam());
        });
        Hook(26294, [this](UMessage& m) { vecShadowStates.push_back(*Param<UDoShadowParam>(m)); });
        Hook(26296, [this](UMessage& m) { vecShadowOutputs.push_back(*Param<UDoShadowParam>(m)); });
        Hook(26339, [this](UMessage& m) {
            if (m.WParam != 1)
                return;
            UMeasGraphResultGroup* p_group = Param<UMeasGraphResultGroup>(m);
            const int32_t n_group = p_group->m_nGroupId;
            *p_group = fillGroup;
            p_group->m_nGroupId = n_group;
        });
    }

    // The state 26246 answers for the controllers' ruler.
    void SetRulerState(int32_t n_state)
    {
        meas_test::FakeRuler& ruler = mapRulers[kRulerId];
        ruler.nId = kRulerId;
        ruler.nType = kCircleRuler;
        ruler.nState = n_state;
    }

    bool bRulerOnView = true;
    UGUID viewImage = UGUID();
    int64_t nRelatedFlag = 0;
    // What 26339 puts into a graph group.
    UMeasGraphResultGroup fillGroup;

    std::vector<UDoShellParam> vecShells;
    std::vector<UDoShadowParam> vecShadows;
    std::vector<UDoShadowParam> vecShadowStates;
    std::vector<UDoShadowParam> vecShadowOutputs;
    std::vector<UDoUpdateParam> vecUpdates;
    std::vector<int64_t> vecShownThickness;
    // The parameter manager's metric at every recompute request.
    std::vector<int32_t> vecMetricAtUpdate;

private:
    template <class T>
    static T* Param(const UMessage& m)
    {
        return reinterpret_cast<T*>(static_cast<std::intptr_t>(m.LParam));
    }
};

// Reads a float array value; empty for null.
inline std::vector<float> StrainFloats(const UMeasValue* p_value)
{
    std::vector<float> values;
    if (p_value == nullptr)
        return values;
    values.resize(static_cast<size_t>(p_value->GetArrayLength()));
    int n_count = static_cast<int>(values.size());
    p_value->GetFloatArrayValue(values.data(), n_count);
    return values;
}

using StrainSaveStrategy = controller_test::RecordingStrategy;

// Notes the published messages it subscribed to, with a copy of the graph
// group of 5368 and 5370.
class StrainWindow : public UObject
{
public:
    StrainWindow() : UObject(nullptr, 0)
    {
        for (int n_message : {5368, 5369, 5370, 5421, 5432})
            SubscribeMessage(n_message);
    }
    ~StrainWindow() override { UnSubscribeAll(); }

    std::vector<StrainLayerMessage> vecMessages;
    std::vector<UMeasGraphResultGroup> vecGraphs;
    std::vector<int32_t> vecShellWindowGroups;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        if ((p_msg->Message == 5368 || p_msg->Message == 5370) && p_msg->LParam != 0)
            vecGraphs.push_back(*reinterpret_cast<UMeasGraphResultGroup*>(static_cast<std::intptr_t>(p_msg->LParam)));
        if (p_msg->Message == 5369 && p_msg->LParam != 0)
            vecShellWindowGroups.push_back(*reinterpret_cast<int*>(static_cast<std::intptr_t>(p_msg->LParam)));
    }

    size_t Count(int32_t n_message) const
    {
        size_t n_count = 0;
        for (const StrainLayerMessage& m : vecMessages)
            n_count += m.nMessage == n_message ? 1 : 0;
        return n_count;
    }
};

inline UResultDataItem StrainFloatEntry(float f_value)
{
    UResultDataItem entry = UResultDataItem::Make(0, 13000, 0, 2);
    entry.m_value.fValue = f_value;
    return entry;
}

// A valid one-value record of an item (value type 0 float), or of a text
// entry holding an array (value types 3 and 4).
inline UUnivMeasData StrainRecord(int32_t n_item_id, float f_value, bool b_valid = true, int32_t n_sequence = 0)
{
    UUnivMeasData data;
    data.m_nItemId = n_item_id;
    data.m_uid = UGUID();
    data.m_nMeasSequence = n_sequence;
    data.m_bValid = b_valid;
    data.m_vecData.push_back(StrainFloatEntry(f_value));
    return data;
}

inline UUnivMeasData StrainArrayRecord(int32_t n_item_id, int32_t n_value_type, const std::string& str_text)
{
    UUnivMeasData data;
    data.m_nItemId = n_item_id;
    data.m_uid = UGUID();
    data.m_nMeasSequence = 0;
    data.m_bValid = true;
    UResultDataItem entry = UResultDataItem::Make(0, 13000, n_value_type, 2);
    entry.m_strText = str_text;
    data.m_vecData.push_back(entry);
    return data;
}

class StrainFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("definition/strain-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        UMail::TheMailBox.Clear();
        UMeasParamMng::DelInstance();
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetOpItemById(kOpAutoRim), nullptr);
        m_pImg = new StrainImgInterface();
        m_pImg->bElastoOn = true;
        m_pImg->nElastoType = 1;
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pLayer = std::make_unique<StrainLayer>();
        m_pParent = std::make_unique<meas_test::ControllerParentFake>();
        m_pWindow = std::make_unique<StrainWindow>();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
    }
    void TearDown() override
    {
        for (auto it = m_vecControllers.rbegin(); it != m_vecControllers.rend(); ++it)
            delete *it;
        m_vecControllers.clear();
        m_pAsserts.reset();
        m_pWindow.reset();
        m_pParent.reset();
        m_pLayer.reset();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        UMeasParamMng::DelInstance();
        UMail::TheMailBox.Clear();
    }

    // A root controller of the operation under the parent, with a ruler
    // controller for the circle ruler unless told otherwise.
    template <class T>
    T* Make(int32_t n_op, StrainSaveStrategy* p_save = nullptr, bool b_with_ruler = true, bool b_root = true)
    {
        T* p_controller = new T(m_pParent.get(), kGroupId, n_op, "Strain", kChannel, nullptr, p_save, b_root);
        m_vecControllers.push_back(p_controller);
        if (b_with_ruler)
        {
            const UMeasResult::VALUE_MEANING a_outputs[1] = {static_cast<UMeasResult::VALUE_MEANING>(152)};
            auto* p_ruler = new URulerController(p_controller, kRulerId, kChannel,
                                                 static_cast<RULER_TYPE>(kCircleRuler), 1, a_outputs, 0);
            p_controller->SetRulerController(p_ruler);
        }
        return p_controller;
    }

    // Deletes a controller made by Make before the test ends.
    template <class T>
    void Drop(T* p_controller)
    {
        std::erase(m_vecControllers, static_cast<UObject*>(p_controller));
        delete p_controller;
    }

    // How many messages with the id were posted to the object.
    static int Posted(int n_receiver, int n_message)
    {
        std::vector<UMessage> vec_held;
        UMessage m{};
        while (UMail::TheMailBox.Get(m))
            vec_held.push_back(m);
        int n_count = 0;
        for (const UMessage& held : vec_held)
        {
            n_count += (held.ReceiverId() == n_receiver && held.Message == n_message) ? 1 : 0;
            UMail::TheMailBox.Put(held);
        }
        return n_count;
    }

    StrainImgInterface* m_pImg = nullptr;
    std::unique_ptr<StrainLayer> m_pLayer;
    std::unique_ptr<meas_test::ControllerParentFake> m_pParent;
    std::unique_ptr<StrainWindow> m_pWindow;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::vector<UObject*> m_vecControllers;
};
} // namespace strain_test
