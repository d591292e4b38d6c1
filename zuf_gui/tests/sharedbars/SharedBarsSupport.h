#pragma once

// The shared bars' tests: a shown main screen with its three layers and a
// recording parent, the test fonts, layout keys for the scope, the values
// read once per process started afresh, and a stepped clock behind the
// interrupts.

#include "CommonTimerTestAccess.h"
#include "DelegateOracle.h"
#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "SteppedClock.h"
#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"
#include "UIntChecker.h"
#include "UImageInfoFileParser.h"
#include "UMessage.h"
#include "UZufGuiConfigManager.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Counts the published messages of one id that reach it.
class PublishCounter : public UObject
{
public:
    explicit PublishCounter(int id) : UObject(nullptr, 0), m_Id(id) { SubscribeMessage(id); }
    ~PublishCounter() override { UnSubscribeMessage(m_Id); }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == m_Id)
        {
            ++count;
        }
    }
    int count = 0;

private:
    int m_Id;
};

// Notes the synchronous messages sent to its id, with a copy of the text
// that lParam points at (when asked to read it).
class TextReceiver : public UObject
{
public:
    explicit TextReceiver(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam));
        messages.push_back(msg->Message);
        texts.push_back(text != nullptr ? text : "<null>");
    }
    std::vector<int> messages;
    std::vector<std::string> texts;
};

inline long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

class SharedBarsTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UDelegateOnceValues::Instance()->ResetForTesting();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font));
        // The bars' and tips' font groups, all in the test font.
        for (const char* group : {"Default", "HelpBar", "SysTipTitle", "SysTipInfo"})
        {
            UUIFontGroup::Instance()->AddGroup(group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        }
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = RecordingParentWidget::MakeFocusable(m_pScreen->GetAppLayer());
    }
    void TearDown() override
    {
        m_pScreen.reset();
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        UDelegateOnceValues::Instance()->ResetForTesting();
        UUIFontGroup::ResetForTesting();
        MainTaskTest::TearDown();
    }
    // Runs the interrupts that fall due within ms, one clock step at a time.
    void RunFor(int ms, int stepMs)
    {
        for (int t = 0; t < ms; t += stepMs)
        {
            m_Clock.Advance(static_cast<uint64_t>(stepMs));
            UIntChecker::Execute();
        }
    }
    // A time tick of the given 10-ms units to every subscriber.
    void PublishTick(long long units) { m_Host.PublishMessage(0x1000002, 0, units); }

    ScopedClipRectPool m_Pool{16384};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    // Image keys a test sets are gone afterwards.
    DelegateScopedIniKeys m_ImageKeys{UZufGuiConfigManager::GetImageInfoFile()};
    SteppedClock m_Clock;
    UFontDescriptor m_Font;
    UObject m_Host{nullptr, 0};
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};
