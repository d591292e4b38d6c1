#pragma once

// The definition fixture with the measurement utility rows
// (tests/data/measutil), a fake image side, a measurement layer that answers
// the view mask, a preset service that answers the rulers users chose, and a
// preset accessor whose follicle method the test sets.

#include "FakeMeasImgInterface.h"
#include "FakeMeasLayer.h"
#include "FollicleMethodAccessor.h"
#include "MeasDefFixture.h"
#include "UMessage.h"
#include "UObject.h"
#include "UOpItem2RulerPersist.h"

#include <cstdint>
#include <map>
#include <memory>

namespace measutil_test
{
// Answers 26404 from its map and counts the questions.
class FakeRulerPresetService : public UObject
{
public:
    static constexpr int s_nId = 2478;
    static constexpr int s_nMsgAskOpRuler = 26404;

    FakeRulerPresetService() : UObject(nullptr, s_nId) {}

    std::map<int32_t, int32_t> mapRuler;
    std::vector<int32_t> vecAsked;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != s_nMsgAskOpRuler || p_msg->LParam == 0)
            return;
        auto* p_ruler = reinterpret_cast<UOpItem2RulerPersist*>(static_cast<std::intptr_t>(p_msg->LParam));
        vecAsked.push_back(p_ruler->m_Data.nId);
        auto it = mapRuler.find(p_ruler->m_Data.nId);
        if (it != mapRuler.end())
            p_ruler->m_Data.nRuler = it->second;
    }
};

class MeasUtilTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("measutil/measutil.sql");
        Manager();
        m_pImg = new meas_test::FakeMeasImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(
            new meas_test::FollicleMethodAccessor(&m_nFollicleMethod));
        m_pLayer = std::make_unique<meas_test::FakeMeasLayer>();
        m_pPreset = std::make_unique<FakeRulerPresetService>();
    }
    void TearDown() override
    {
        m_pPreset.reset();
        m_pLayer.reset();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        MeasDefFixture::TearDown();
    }

    meas_test::FakeMeasImgInterface* m_pImg = nullptr;
    std::unique_ptr<meas_test::FakeMeasLayer> m_pLayer;
    std::unique_ptr<FakeRulerPresetService> m_pPreset;
    int32_t m_nFollicleMethod = 0;
};

// View masks of the layer.
constexpr int64_t kViewB = 1 << 0;
constexpr int64_t kViewM = 1 << 1;
} // namespace measutil_test
