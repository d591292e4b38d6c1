#pragma once

// The widget tests of the breast mass window: a shown 640 x 480 main
// screen with its layers, a recording parent that takes the focus, the
// test font, the layout keys the combo boxes read (rows 30 pixels high)
// and a dialog control factory that makes the plain widget of each kind the
// forms ask it for (buttons, labels, combo boxes with their click nodes,
// panels ...), which the test screens' missing skin would not.

#include "PlainFormFactory.h"
#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"

#include "RecordingParentWidget.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "UiCentreHostManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace keen_test
{
// The screen and its helpers for one test; Start in SetUp, Stop in
// TearDown.
class ScreenScope
{
public:
    void Start()
    {
        UDelegateOnceValues::Instance()->ResetForTesting();
        m_Keys.Set("ComboBoxListItemHeight", "30");
        m_Keys.Set("ComboBoxClickNodeWidth", "20");
        m_Keys.Set("ComboBoxHmargin", "4");
        m_Keys.Set("ComboBoxClickNodeTMargin", "2");
        m_Keys.Set("ComboBoxClickNodeHeight", "20");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "16");
        m_Keys.Set("MinComboBoxHeight", "28");
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_Font));
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Factory);
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = RecordingParentWidget::MakeFocusable(m_pScreen.get());
    }
    void Stop()
    {
        m_pScreen.reset();
        m_pParent = nullptr;
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        UDelegateOnceValues::Instance()->ResetForTesting();
    }

    UiLoopScope m_Loop;
    ScopedClipRectPool m_Pool{8192};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    UFontDescriptor m_Font;
    PlainFormFactory m_Factory;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};

class ScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Screen.Start();
        m_pParent = m_Screen.m_pParent;
    }
    void TearDown() override { m_Screen.Stop(); }

    ScreenScope m_Screen;
    UFontDescriptor& m_Font = m_Screen.m_Font;
    PlainFormFactory& m_Factory = m_Screen.m_Factory;
    RecordingParentWidget* m_pParent = nullptr;
};
} // namespace keen_test
