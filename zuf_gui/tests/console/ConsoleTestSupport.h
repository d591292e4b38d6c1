#pragma once

// What the console and shell tests share: the dialog tests' screens and
// modal driver with the main screen's layers, a dialog control factory of
// plain labels, buttons, edit lines and edit boxes, fonts for the edit
// controls, and script steps that put key messages through the modal loop
// as the keyboard does.

#include "DialogTestSupport.h"
#include "IdRecorder.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScopedScreenSizes.h"
#include "UButton.h"
#include "UEditBox.h"
#include "UEditText.h"
#include "UGUIConsole.h"
#include "ULabel.h"

#include <gtest/gtest.h>

class ConsoleControlFactory : public PlainTitleFactory
{
public:
    ULabel* CreateLabel(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new ULabel(parent, id, x, y, w, h);
    }
    UButton* CreateButton(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UButton(parent, id, x, y, w, h);
    }
    UEditText* CreateEditText(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UEditText(parent, id, x, y, w, h);
    }
    UEditBox* CreateEditBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UEditBox(parent, id, x, y, w, h, this);
    }
};

class ConsoleTest : public DialogTest
{
protected:
    // Where the key messages of the scripts are posted: keys a console
    // passes on reach it.
    static constexpr int kKeyTargetId = 0x1007E51;

    void SetUp() override
    {
        DialogTest::SetUp();
        m_Keys.Set("ZUF_DIALOG_TITLE_HEIGHT", "30");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "16");
        m_Keys.Set("MinEditTextHeight", "20");
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_Font));
        m_pSavedDlgFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Controls);
        // Consoles stand on the system layer of the main screen.
        m_Main.CreateGUILayers();
        m_Main.GetSysLayer()->Show();
    }
    void TearDown() override
    {
        RudevUrudev::SetDlgCtrlFactory(m_pSavedDlgFactory);
        DialogTest::TearDown();
    }

    // A key message as the keyboard posts it: the code in the low half of
    // lParam, the modifier word in the high half.
    static ModalDriver::Step PostKey(long long code, long long modifier = 0)
    {
        return ModalDriver::Post(kKeyTargetId, UGUIConsole::MSG_KEY, 0, (modifier << 32) | (code & 0xFFFFFFFFLL));
    }
    // The keys that reached the key target (not consumed by the console).
    std::vector<long long> KeysPassedOn() const
    {
        std::vector<long long> keys;
        for (const IdRecorder::Received& r : m_KeyTarget.m_Received)
            if (r.message == UGUIConsole::MSG_KEY)
                keys.push_back(r.lParam);
        return keys;
    }

    ScopedLayoutKeys m_Keys;
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    ScopedScreenSizes m_Sizes{1920, 1080};
    ConsoleControlFactory m_Controls;
    UCtrlAbstractFactory* m_pSavedDlgFactory = nullptr;
    IdRecorder m_KeyTarget{kKeyTargetId};
};
