#pragma once

// What the ruler tests stand a ruler on: a view (the ruler's parent) that
// answers the ruler's child requests from fields the test sets and notes
// every request, the layer, the mouse resource manager and object 2485 as
// recorders, the image side, the recording port and controller, and a line
// ruler of one scripted drawer with the test calculator.

#include "FakeMeasImgInterface.h"
#include "FakeRulerView.h"
#include "KernelTestSupport.h"
#include "LineTestCalculator.h"
#include "MeasRecorder.h"
#include "RecordingRulerController.h"
#include "RecordingRulerUIProxy.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "ScriptedOutliner.h"
#include "UChildMessage.h"
#include "UGUID.h"
#include "UMessage.h"
#include "UMultipleOutlinerRuler.h"
#include "UObject.h"
#include "URulerCalculatorFactory.h"
#include "URect.h"
#include "USingleOutlinerRuler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ruler_test
{
using meas_test::RulerViewParam;
using meas_test::RulerTestView;
using meas_test::ViewRequest;

// The calculator works on the view's image and kind, as the ruler
// factory prepares it.
inline void PrepareTestCalculator(URuler* p_ruler)
{
    const long long n_image = p_ruler->RequestToParent(27077, 0, 0);
    const auto* p_image = RulerViewParam<const UGUID>(n_image);
    const auto e_view = static_cast<MEAS_VIEW_TYPE>(p_ruler->RequestToParent(27069, 0, 0));
    p_ruler->GetRulerCalculator()->SetCalculatorParam(p_image != nullptr ? *p_image : UGUID(0), e_view);
}

// The calculator the factory makes for the ruler's kind, prepared as above;
// nothing for a kind the factory makes none for.
inline void AttachFactoryCalculator(URuler* p_ruler)
{
    auto* p_info = const_cast<URulerInfo*>(&p_ruler->GetRulerInfo());
    if (URulerResultCalculator* p_calc = URulerCalculatorFactory().CreateCalculator(p_info))
    {
        p_ruler->SetRulerCauculator(p_calc);
        PrepareTestCalculator(p_ruler);
    }
}

// A distance ruler of one scripted drawer.
class TestLineRuler : public USingleOutlinerRuler
{
public:
    TestLineRuler(UObject* p_view, const URulerInfo& info, URulerUIProxy* p_port, int n_states = 2,
                  UShapePersistObject* p_prototype = nullptr)
        : USingleOutlinerRuler(p_view, 0, info, p_port)
    {
        auto* p_drawer = new meas_test::ScriptedOutliner(this, n_states, p_prototype);
        ApplyCursorShapeMng(p_drawer, info);
        BindDrawer(p_drawer);
        SetRulerCauculator(new meas_test::LineTestCalculator(&m_info));
        PrepareTestCalculator(this);
    }

    meas_test::ScriptedOutliner* Drawer() const { return static_cast<meas_test::ScriptedOutliner*>(m_pOutliner); }
    meas_test::LineTestCalculator* Calculator() const
    {
        return static_cast<meas_test::LineTestCalculator*>(GetRulerCalculator());
    }
    using URuler::CheckImageFrozen;
};

// What the calculator factory reports for a ruler of the type: nothing when
// the type has a calculator, else its one report.
inline std::vector<std::string> CalculatorReports(int n_type)
{
    for (const URulerCalculatorFactory::Row& row : URulerCalculatorFactory::Rows())
    {
        if (row.nRulerType == n_type)
            return {};
    }
    return {"false"};
}

inline long long RulerPoint(int x, int y)
{
    return static_cast<long long>(static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16 | static_cast<uint16_t>(x));
}

inline UMessage RulerMouse(int x, int y)
{
    return MakeMessage(nullptr, 0, 0, 0, RulerPoint(x, y));
}

// Each test: the main task, an empty mailbox, no translation table, the
// image side, the layer and its neighbours as recorders, and no report
// left unchecked.
class RulerTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pNls = std::make_unique<ScopedNlsTable>();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        m_pLayer = std::make_unique<meas_test::MeasRecorder>(2469);
        m_pMouseRes = std::make_unique<meas_test::MeasRecorder>(0x100100A);
        m_pView = std::make_unique<RulerTestView>();
        m_info.m_nRulerId = 21;
        m_info.m_eRulerType = static_cast<RULER_TYPE>(1);
        m_info.m_szChannelName = "";
        m_info.m_nChannel = 3;
        m_info.m_vecOutputItem = {meas_test::LineTestCalculator::s_nLength};
        m_info.m_pOwner = &m_controller;
    }
    void TearDown() override
    {
        // Rulers are children of the view and go with it.
        m_pView.reset();
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pMouseRes.reset();
        m_pLayer.reset();
        m_pImg.reset();
        m_pAsserts.reset();
        m_pNls.reset();
        MainTaskTest::TearDown();
    }

    TestLineRuler* MakeRuler(meas_test::PortWatch* p_watch = nullptr, int n_states = 2,
                             UShapePersistObject* p_prototype = nullptr)
    {
        m_pPort = new meas_test::RecordingRulerUIProxy(p_watch);
        auto* p_ruler = new TestLineRuler(m_pView.get(), m_info, m_pPort, n_states, p_prototype);
        return p_ruler;
    }

    void Move(URuler* p_ruler, int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        p_ruler->MouseMove(&msg);
    }
    void Click(URuler* p_ruler, int x, int y)
    {
        UMessage msg = RulerMouse(x, y);
        p_ruler->MouseLBDown(&msg);
    }
    void Back(URuler* p_ruler)
    {
        UMessage msg = RulerMouse(m_pPort->cursor.GetX(), m_pPort->cursor.GetY());
        p_ruler->OnRulerBack(&msg);
    }

    meas_test::FakeMeasImgInterface& Img() { return **m_pImg; }

    // A result of the last result set, and of the newest set that holds
    // the meaning.
    std::optional<float> LastValue(int32_t n_meaning) const
    {
        if (m_controller.vecSets.empty())
            return std::nullopt;
        for (const meas_test::RecordedResult& r : m_controller.vecSets.back().vecResults)
        {
            if (r.nMeaning == n_meaning)
                return r.fValue;
        }
        return std::nullopt;
    }
    std::optional<float> NewestValue(int32_t n_meaning) const
    {
        for (auto it = m_controller.vecSets.rbegin(); it != m_controller.vecSets.rend(); ++it)
        {
            for (const meas_test::RecordedResult& r : it->vecResults)
            {
                if (r.nMeaning == n_meaning)
                    return r.fValue;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<ScopedNlsTable> m_pNls;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<meas_test::MeasRecorder> m_pLayer;
    std::unique_ptr<meas_test::MeasRecorder> m_pMouseRes;
    std::unique_ptr<RulerTestView> m_pView;
    meas_test::RecordingRulerController m_controller;
    URulerInfo m_info;
    // The port of the ruler made last (the ruler's).
    meas_test::RecordingRulerUIProxy* m_pPort = nullptr;
};
} // namespace ruler_test
