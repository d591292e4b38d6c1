#pragma once

// What the dialog tests share: a main screen and a second screen (shown, the
// process's screens for the scope), a control factory that makes plain
// title bars, a dialog whose ending the tests can reach, and the loop state
// of a new process with the modal driver as the message manager.

#include "ModalDriver.h"
#include "PlainTitleFactory.h"
#include "RudevUrudev.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "ScreenTestSupport.h"
#include "UBaseDialog.h"
#include "UiCentreHostManager.h"

#include <gtest/gtest.h>

// The ids of every dialog's OK and Cancel buttons (also their results).
inline constexpr int kOkButton = 0x1004001;
inline constexpr int kCancelButton = 0x1004002;

class TestDialog : public UBaseDialog
{
public:
    TestDialog(UObject* parent, short width = 400, short height = 300, bool hasTitle = false,
               UCtrlAbstractFactory* factory = nullptr)
        : UBaseDialog(parent, 0x7100, 20, 20, width, height, factory, hasTitle)
    {
    }
    using UBaseDialog::EndDialog;
};

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedSecond = RudevUrudev::GetSecondScreen();
        RudevUrudev::SetSecondScreen(&m_Second);
        m_Second.Show();
        m_Main.Show();
        UBaseDialog::ResetOpenTimeRecord();
    }
    void TearDown() override
    {
        UBaseDialog::ResetOpenTimeRecord();
        RudevUrudev::SetSecondScreen(m_SavedSecond);
    }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_Pool{8192};
    UiLoopScope m_Loop;
    ModalDriver m_Driver;
    PlainTitleFactory m_Factory;
    // Made before the main screen, which then becomes the process's screen;
    // under a host the main screen takes the main screen's id.
    UObject m_Host{nullptr, 0x7F00};
    TestMainScreen m_Second{800, 600};
    TestMainScreen m_Main{1920, 1080, &m_Host};
    UAbstractScreen* m_SavedSecond = nullptr;
};
