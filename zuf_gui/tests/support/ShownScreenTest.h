#pragma once

// A test whose widgets live under a focusable recording parent on a shown
// 640 x 480 main screen with its layers. The screen, and every widget on
// it, goes in TearDown: before the fixture's own members, so that pools,
// fonts, factories and scoped settings the fixture holds outlive them.

#include "RecordingParentWidget.h"
#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Makes and shows the 640 x 480 main screen with its layers in screen; the
// focusable recording parent on it, which the screen owns.
inline RecordingParentWidget* ShowScreenWithParent(std::unique_ptr<TestMainScreen>& screen)
{
    screen = std::make_unique<TestMainScreen>(640, 480);
    screen->CreateGUILayers();
    screen->Show();
    return RecordingParentWidget::MakeFocusable(screen.get());
}

class ShownScreenTest : public ::testing::Test
{
protected:
    // The layout keys the screen's widgets read are set before this.
    void ShowScreen() { m_pParent = ShowScreenWithParent(m_pScreen); }
    void TearDown() override
    {
        m_pScreen.reset();
        m_pParent = nullptr;
    }

    // The parent's events, mail delivered first; then none.
    std::vector<std::string> Take()
    {
        m_pParent->DeliverMail();
        std::vector<std::string> s = m_pParent->Script();
        m_pParent->Clear();
        return s;
    }

    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};
