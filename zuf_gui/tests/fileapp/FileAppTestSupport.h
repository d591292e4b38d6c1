#pragma once

// The file dialogs' building blocks under test: the dialog tests' screens
// and modal driver, a recording parent, the test font, the layout keys the
// combo boxes, lists and dialogs read, a control factory that makes real
// controls, drive letters mapped to temporary folders, scripted prompts, a
// password dialog view hook, and the process-wide file dialog settings put
// back afterwards.

#include "DialogTestSupport.h"
#include "MappedDrives.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScopedScreenSizes.h"
#include "ScriptedPrompts.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UClickNodeT.h"
#include "UDelegateOnceValues.h"
#include "UEditText.h"
#include "UFileDlgConfig.h"
#include "UFontDescriptor.h"
#include "ULabel.h"
#include "UListItem.h"
#include "UListView.h"
#include "UPWDDlg.h"
#include "UVScrollBar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class FileAppFactory : public PlainTitleFactory
{
public:
    UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UClickNodeT(parent, id, x, y, w, h);
    }
    UEditText* CreateEditText(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UEditText(parent, id, x, y, w, h);
    }
    UCheckBox* CreateCheckBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UCheckBox(parent, id, x, y, w, h);
    }
    UButton* CreateButton(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UButton(parent, id, x, y, w, h);
    }
    UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UVScrollBar(parent, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }
};

// The file dialog settings are process-wide; a test changes them freely.
class ScopedFileDlgConfig
{
public:
    ScopedFileDlgConfig()
    {
        std::memcpy(m_Mask, default_drv_mask, sizeof(m_Mask));
        std::memcpy(m_Pwd, UFileDlgConfig::m_maskdrvpwd, sizeof(m_Pwd));
        m_bDisk = UFileDlgConfig::m_DiskDlgOpen;
        m_pCreator = UPWDDlg::m_pViewCreator;
    }
    ~ScopedFileDlgConfig()
    {
        std::memcpy(default_drv_mask, m_Mask, sizeof(m_Mask));
        std::memcpy(UFileDlgConfig::m_maskdrvpwd, m_Pwd, sizeof(m_Pwd));
        UFileDlgConfig::m_DiskDlgOpen = m_bDisk;
        UPWDDlg::m_pViewCreator = m_pCreator;
    }
    ScopedFileDlgConfig(const ScopedFileDlgConfig&) = delete;
    ScopedFileDlgConfig& operator=(const ScopedFileDlgConfig&) = delete;

private:
    char m_Mask[sizeof(default_drv_mask)];
    char m_Pwd[sizeof(UFileDlgConfig::m_maskdrvpwd)];
    bool m_bDisk = true;
    UPWDDlg::ViewCreator m_pCreator = nullptr;
};

class FileAppTest : public DialogTest
{
protected:
    static constexpr int kEditId = 0x7701;
    static constexpr int kCapsId = 0x7702;

    void SetUp() override
    {
        DialogTest::SetUp();
        UDelegateOnceValues::Instance()->ResetForTesting();
        m_Keys.Set("ComboBoxListItemHeight", "30");
        m_Keys.Set("ComboBoxClickNodeWidth", "20");
        m_Keys.Set("ComboBoxHmargin", "4");
        m_Keys.Set("ComboBoxClickNodeTMargin", "2");
        m_Keys.Set("ComboBoxClickNodeHeight", "20");
        m_Keys.Set("ComboBoxListButtonHeight", "24");
        m_Keys.Set("MinComboBoxHeight", "28");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "16");
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        m_Keys.Set("ZUF_Default_HeadButton_Height", "24");
        m_Keys.Set("ListColumnContentMargin", "3");
        m_Keys.Set("ZUF_DIALOG_TITLE_HEIGHT", "30");
        m_Keys.Set("ZUF_COMMON_DLG_BUTTON_WIDTH", "80");
        m_Keys.Set("ZUF_COMMON_DLG_BUTTON_HEIGHT", "28");
        m_Keys.Set("XMarginSpace", "10");
        m_Keys.Set("YMarginSpace", "8");
        m_Keys.Set("MinEditTextHeight", "24");
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_Font));
        m_pSavedDlgFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Controls);
        m_pParent = RecordingParentWidget::MakeFocusable(&m_Main);
        m_pParent->SetWidth(1000);
        m_pParent->SetHeight(800);
        UPWDDlg::m_pViewCreator = &PasswordView;
    }
    void TearDown() override
    {
        delete m_pParent;
        RudevUrudev::SetDlgCtrlFactory(m_pSavedDlgFactory);
        UDelegateOnceValues::Instance()->ResetForTesting();
        DialogTest::TearDown();
    }

    // The password dialog's controls: a field, OK, Cancel and the Caps Lock
    // line, in a 300 x 150 dialog.
    static void PasswordView(UGraphObject* object)
    {
        auto* dialog = static_cast<UPWDDlg*>(object);
        dialog->SetWidth(300);
        dialog->SetHeight(150);
        auto* edit = new UEditText(dialog, kEditId, 20, 40, 260, 24);
        edit->InitFocusIndex(0);
        edit->SetFocusEnable(true);
        dialog->SetPasswordEdit(edit);
        dialog->SetOKButton(new UButton(dialog, -2, 40, 100, 80, 28));
        dialog->SetCancelButton(new UButton(dialog, -2, 180, 100, 80, 28));
        dialog->SetCapsLockLabel(new ULabel(dialog, kCapsId, 20, 70, 260, 20));
    }
    // A script step: focus the password field and type the text (keys
    // carry single bytes: a text beyond ASCII is put in the field whole, as
    // the input method does).
    static ModalDriver::Step TypePassword(const std::string& text)
    {
        return [text](UBaseDialog* d) {
            auto* dialog = dynamic_cast<UPWDDlg*>(d);
            ASSERT_NE(dialog, nullptr);
            d->ResetFocus(dialog->GetPasswordEdit(), false, false);
            bool ascii = true;
            for (unsigned char c : text)
                ascii = ascii && c < 0x80;
            if (ascii)
                ModalDriver::Type(text)(d);
            else
                dialog->GetPasswordEdit()->SetCaption(text.c_str());
        };
    }

    // The mail of one id the parent received, as "wParam:lParam" with the
    // letters as characters ('-' for 0).
    std::vector<std::string> DriveMail(int id)
    {
        m_pParent->DeliverMail();
        std::vector<std::string> out;
        for (const auto& e : m_pParent->EventsOf(id))
        {
            std::string text;
            text += e.wParam != 0 ? static_cast<char>(e.wParam) : '-';
            text += ':';
            text += e.lParam != 0 ? static_cast<char>(e.lParam) : '-';
            out.push_back(text);
        }
        m_pParent->Clear();
        return out;
    }

    ScopedLayoutKeys m_Keys;
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    ScopedScreenSizes m_Sizes{1920, 1080};
    ScopedFileDlgConfig m_Config;
    MappedDrives m_Drives;
    ScriptedPrompts m_Prompts;
    FileAppFactory m_Controls;
    UCtrlAbstractFactory* m_pSavedDlgFactory = nullptr;
    RecordingParentWidget* m_pParent = nullptr;
};
