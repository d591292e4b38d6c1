#pragma once

// The result window tests: the test's thread as the main task with a
// stepped clock behind the interrupt checker, a main screen with its GUI
// layers, an image side whose layout and dual modes the test sets, and a
// preset accessor of the tests' own that keeps positions and answers the
// result-window values the test sets.

#include "FakeMeasImgInterface.h"
#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "SteppedClock.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenTestSupport.h"
#include "WindowPositionAccessor.h"

#include "UIntChecker.h"
#include "UUIFontGroup.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "URect.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace result_window_test
{
class DualModeImgInterface : public meas_test::FakeMeasImgInterface
{
public:
    bool bVertical = false;
    bool bHorizontal = false;
    bool IsElastoDualModeVertical() override { return bVertical; }
    bool IsElastoDualModeHorizontal() override { return bHorizontal; }
};

// Keeps result-window positions by key and the values the test sets.
class ResultWindowAccessor : public meas_test::WindowPositionAccessor
{
public:
    int32_t nRowHeight = 20;
    uint32_t nActive = 0xFFFF00;
    uint32_t nInactive = 0xB4B4B4;
    int32_t nFontConfig = 2;
    int32_t nAscSize = 14;
    int32_t nExtSize = 16;
    int32_t nMarkerSize = 3;
    int32_t nCursorType = 0;
    int32_t nDispMethod = 0;
    int32_t nBackColourType = 2;
    UMeasPresetInfoProxy* pProxy = nullptr;
    int nProxyCalls = 0;
    bool bVelocityABS = false;

    bool IsShowVelocityABS() override { return bVelocityABS; }

    int32_t GetResultWindowDispMethod() override { return nDispMethod; }
    int32_t GetResultWindowBackColorType() override { return nBackColourType; }
    uint32_t GetRstWinActiveColor() override { return nActive; }
    uint32_t GetRstWinInactiveColor() override { return nInactive; }
    int32_t GetRstWinFontSizeConfig() override { return nFontConfig; }
    int32_t GetRstWinAscFontSize() override { return nAscSize; }
    int32_t GetRstWinExtFontSize() override { return nExtSize; }
    int32_t GetRstWinRulerMarkerSize() override { return nMarkerSize; }
    int32_t GetRstWinRowHeight() override { return nRowHeight; }
    int32_t GetCursorType() override { return nCursorType; }
    void SetSavePresetInfoProxy(UMeasPresetInfoProxy* p_proxy) override
    {
        pProxy = p_proxy;
        ++nProxyCalls;
    }
};

// A float item "op_item" with the value, in the no-unit code.
inline UMeasResultItem FloatItem(int32_t n_op, int32_t n_item, float f_value, bool b_valid = true)
{
    UMeasResultItem item;
    item.SetKey(n_op, n_item);
    item.m_bValid = b_valid;
    item.m_nUnit = 13000;
    item.SetValue(new UFloatMeasValue(f_value));
    return item;
}

// A shown group of n_rows float items of operation n_op, each named by its
// key text.
inline UMeasResultGroup Group(int32_t n_group_id, int n_rows, int32_t n_op = 500, int32_t n_channel = 1)
{
    UMeasResultGroup group;
    group.m_nGroupId = n_group_id;
    group.m_bState = true;
    group.m_nMeasId = n_op;
    group.m_nChannel = n_channel;
    for (int i = 0; i < n_rows; ++i)
    {
        // Named after its key, so that rows can be told apart by name.
        group.m_vecItem.push_back(FloatItem(n_op, 10 + i, 1.5f + static_cast<float>(i)));
        group.m_vecItem.back().SetName(group.m_vecItem.back().m_szKey);
    }
    return group;
}

class ResultWindowTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UCommonTimerTestAccess::Initialize(&clock);
        UIntChecker::Reset();
        m_bResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pClipPool = std::make_unique<ScopedClipRectPool>(8192);
        m_pFonts = std::make_unique<ScopedGuiFonts>();
        UUIFontGroup::Instance()->AddGroup("ResultWindow", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        m_pImg = new DualModeImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pAccessor = new ResultWindowAccessor();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pAccessor);
        m_pScreen = std::make_unique<TestMainScreen>(800, 600);
        m_pScreen->CreateGUILayers();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_pFonts.reset();
        m_pClipPool.reset();
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pAsserts.reset();
        UMeasParamMng::GetInstance()->SetResultWinState(m_bResultWin);
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }
    void TakeReports(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(m_pAsserts->Reported(), expected);
        m_pAsserts->Clear();
    }
    // Steps past the checker's delay and runs the due interrupts.
    void RunChecker()
    {
        UIntChecker::Execute();
        clock.Advance(31);
        UIntChecker::Execute();
    }
    // Publishes the group as a controller does and frees it at once.
    void Publish(const UMeasResultGroup& group, short n_in_progress = 0)
    {
        auto p_copy = std::make_unique<UMeasResultGroup>(group);
        UObject sender(nullptr, 0);
        sender.PublishMessage(5421, n_in_progress, reinterpret_cast<long long>(p_copy.get()));
        // Scribble over the sender's group so that a kept pointer shows.
        p_copy->m_nGroupId = -77;
        p_copy->m_vecItem.clear();
        p_copy.reset();
    }

    SteppedClock clock;
    DualModeImgInterface* m_pImg = nullptr;
    ResultWindowAccessor* m_pAccessor = nullptr;
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<ScopedClipRectPool> m_pClipPool;
    std::unique_ptr<ScopedGuiFonts> m_pFonts;
    bool m_bResultWin = false;
};
} // namespace result_window_test
