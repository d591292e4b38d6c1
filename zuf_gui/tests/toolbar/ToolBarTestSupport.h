#pragma once

// The tool bars' tests: a shown main screen with its layers and a parent
// widget the bars are placed under, the layout keys of the control button
// and the board, the loop on a stepped clock, test functions, readers of
// the UI queue, the reported checks and the trace lines on standard output.

#include "RudevUrudev.h"
#include "UDelegateOnceValues.h"
#include "UMail.h"
#include "UMessage.h"
#include "UObject.h"
#include "UToolBar.h"
#include "UToolButton.h"
#include "UToolButtonSpec.h"

#include "RecordingParentWidget.h"
#include "ReportedChecks.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScopedMenuFuncLibrary.h"
#include "ScreenTestSupport.h"
#include "UiCentreHostManager.h"
#include "UiQueueReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ToolBarTest : public ::testing::Test
{
protected:
    static constexpr int kControlWidth = 30;
    static constexpr int kControlHeight = 26;
    static constexpr int kMenuItemHeight = 32;
    // A fixed id the posted messages can find.
    static constexpr int kBarId = 0x1000F20;

    void SetUp() override
    {
        m_Keys.Set("TOOL_CONTROL_BUTTON_WIDTH", std::to_string(kControlWidth).c_str());
        m_Keys.Set("TOOL_CONTROL_BUTTON_HEIGHT", std::to_string(kControlHeight).c_str());
        m_Keys.Set("MenuItemHeight", std::to_string(kMenuItemHeight).c_str());
        UDelegateOnceValues::Instance()->ResetForTesting();
        m_pScreen = std::make_unique<TestMainScreen>(1024, 768);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = new RecordingParentWidget(m_pScreen.get(), 0, 0, 0, 1024, 768);
        m_pParent->Show();
        m_Lib.UseStaticTable();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        UDelegateOnceValues::Instance()->ResetForTesting();
    }

    static long long Ptr(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
    static long long Send(UObject* to, int message, short wParam, long long lParam)
    {
        UMessage msg{};
        msg.Message = message;
        msg.WParam = wParam;
        msg.LParam = lParam;
        to->HandleSyncMessage(&msg);
        return msg.Result;
    }
    // A message published from outside the bars.
    static void Publish(int id, short wParam, long long lParam)
    {
        UObject publisher;
        publisher.PublishMessage(id, wParam, lParam);
    }
    // Hands the posted messages to their receivers, as the loop would.
    static void DeliverPosted()
    {
        UMessage msg{};
        while (UMail::TheMailBox.Get(msg))
        {
            if (UObject* to = UObject::GetDestObj(msg.ReceiverId()))
                to->HandleSyncMessage(&msg);
        }
    }
    // A tool button of the width, with the id as its key.
    static UToolButton* Button(int id, short width = 32, short height = 32)
    {
        return new UToolButton(nullptr, id, 0, 0, width, height);
    }
    static std::vector<int> Ids(const UToolBar& bar)
    {
        std::vector<int> ids;
        for (const UToolButton* b : bar.GetButtons())
            ids.push_back(b->GetId());
        return ids;
    }
    // The checks reported, less the layout reader's reports of keys the
    // tests leave unset.
    std::vector<std::string> Checks() const { return ReportedChecks(m_Asserts); }

    UiLoopScope m_Loop;
    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Keys;
    ScopedMenuFuncLibrary m_Lib;
    ScopedAssertRecorder m_Asserts;
    UiQueueReader m_Ui;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};
