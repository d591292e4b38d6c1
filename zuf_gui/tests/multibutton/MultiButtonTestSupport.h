#pragma once

// The multi-buttons' tests: a shown main screen with its layers and a
// parent widget the buttons are placed under (a button that cannot be
// visible shows no modifying highlight), the layout keys of the buttons,
// the loop's interrupts on a stepped clock, test functions with their fake
// owner, and readers of the UI queue and of published messages.

#include "RudevUrudev.h"
#include "UDelegateOnceValues.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UMultiButtonElem.h"
#include "UObject.h"
#include "UStringArray.h"

#include "FakeParamOwner.h"
#include "PublishRecorder.h"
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

#include <memory>
#include <string>
#include <vector>

class MultiButtonTest : public ::testing::Test
{
protected:
    // A parameter function with its owner, a command function, and the
    // members of an expand group.
    static constexpr int kParam = 700;
    static constexpr int kCmd = 701;
    static constexpr int kGroupA = 710;
    static constexpr int kGroupB = 711;
    static constexpr int kGroupC = 712;
    static constexpr int kOwnerId = 0x1000F10;
    static constexpr int kMsgIn = 0x1000F11;
    static constexpr int kMsgOut = 0x1000F12;
    static constexpr int kHighlightMs = 300;

    void SetUp() override
    {
        m_Keys.Set("ParamElemWidth", "80");
        m_Keys.Set("ParamElemHeight", "40");
        m_Keys.Set("TOUCHPAD_SHADOW_SOFTKEY_ELEM_WIDTH", "120");
        m_Keys.Set("TOUCHPAD_SHADOW_SOFTKEY_ELEM_HEIGHT", "50");
        m_Keys.Set("MULTIBUTTON_HEIGHTLIGHT_TIME", std::to_string(kHighlightMs).c_str());
        UDelegateOnceValues::Instance()->ResetForTesting();
        UIntChecker::Reset();
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = new RecordingParentWidget(m_pScreen.get(), 0, 0, 0, 640, 480);
        m_pParent->Show();
        m_Lib.UseStaticTable();
        m_Lib.AddOwned(kParam, ScopedMenuFuncLibrary::ParamFunc, "Depth", kOwnerId, kMsgIn, kMsgOut);
        m_Lib.Add(kCmd, ScopedMenuFuncLibrary::CmdFunc, "Freeze");
        m_Lib.AddOwned(kGroupA, ScopedMenuFuncLibrary::ParamFunc, "Gain", kOwnerId, kMsgIn, kMsgOut + 1);
        m_Lib.AddOwned(kGroupB, ScopedMenuFuncLibrary::ParamFunc, "Zoom", kOwnerId, kMsgIn, kMsgOut + 2);
        m_Lib.AddOwned(kGroupC, ScopedMenuFuncLibrary::ParamFunc, "Angle", kOwnerId, kMsgIn, kMsgOut + 3);
    }
    void TearDown() override
    {
        m_pScreen.reset();
        UDelegateOnceValues::Instance()->ResetForTesting();
    }

    // The button, placed under the shown parent and shown.
    template <class Button>
    Button* Place(Button* button)
    {
        button->ResetParent(m_pParent);
        button->Show();
        return button;
    }
    // A message published from outside the buttons.
    static void Publish(int id, short wParam, long long lParam)
    {
        UObject publisher;
        publisher.PublishMessage(id, wParam, lParam);
    }
    // The UI events queued since the last call, as {function, kind, amount}.
    static std::vector<std::vector<long long>> TakeEvents()
    {
        std::vector<std::vector<long long>> out;
        for (const UStandardUi& e : UiQueueReader::Take())
            out.push_back({e.funcId, e.value, e.amount});
        return out;
    }
    // The checks reported, less the layout reader's reports of keys the
    // tests leave unset.
    std::vector<std::string> Checks() const { return ReportedChecks(m_Asserts); }
    // The display lines of a button.
    static std::vector<std::string> Lines(UMultiButtonElem& button)
    {
        std::unique_ptr<UStringArray> lines(button.GetDisplayText());
        std::vector<std::string> out;
        for (int i = 0; i < lines->size(); ++i)
            out.emplace_back((*lines)[i]);
        return out;
    }

    UiLoopScope m_Loop;
    ScopedClipRectPool m_Pool{8192};
    ScopedLayoutKeys m_Keys;
    ScopedMenuFuncLibrary m_Lib;
    ScopedAssertRecorder m_Asserts;
    UiQueueReader m_Ui;
    FakeParamOwner m_Owner{kOwnerId, kMsgIn, kMsgOut};
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};
