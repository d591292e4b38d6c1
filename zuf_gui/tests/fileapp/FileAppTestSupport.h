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
#include "UComboBox.h"
#include "UDelegateOnceValues.h"
#include "UDirSelDialog.h"
#include "UDrvComboBox.h"
#include "UEditText.h"
#include "UFileDialog.h"
#include "UFileDlgConfig.h"
#include "UFontDescriptor.h"
#include "ULabel.h"
#include "UListItem.h"
#include "UListView.h"
#include "UPWDDlg.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UVScrollBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// The texts of a tree node's children in display order, or sorted (the
// folder trees keep the order of the folder search).
inline std::vector<std::string> TreeChildTexts(UTreeNode* node, bool sorted)
{
    std::vector<std::string> out;
    for (UTreeNode* child : node->ShownChildren())
        out.emplace_back(child->GetText());
    if (sorted)
        std::sort(out.begin(), out.end());
    return out;
}

// A tree node's child of that text, or null.
inline UTreeNode* TreeChildNamed(UTreeNode* node, const std::string& name)
{
    for (UTreeNode* child : node->ShownChildren())
        if (name == child->GetText())
            return child;
    return nullptr;
}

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
    UGraphObject* CreateTreeView(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UTreeView(parent, id, x, y, w, h, this);
    }
    UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UVScrollBar(parent, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }
};

// The controls a file dialog's view hook makes, as children of the dialog:
// a drive combo box, a folder list, a file list (when fileId is not 0),
// labels and OK and Cancel buttons. The hook hands them to the dialog.
struct FileDialogControls
{
    UDrvComboBox* drives = nullptr;
    UListView* folders = nullptr;
    UListView* files = nullptr;
    std::vector<UWidget*> labels;
    UButton* ok = nullptr;
    UButton* cancel = nullptr;

    FileDialogControls(UObject* dialog, int driveId, int folderId, int fileId, int labelCount)
    {
        UCtrlAbstractFactory* factory = RudevUrudev::GetDlgCtrlFactory();
        drives = new UDrvComboBox(dialog, driveId, 10, 40, 120, 28, 100, factory, nullptr);
        folders = new UListView(dialog, folderId, 10, 80, 200, 200, factory);
        folders->Show();
        if (fileId != 0)
        {
            files = new UListView(dialog, fileId, 220, 80, 400, 200, factory);
            files->Show();
        }
        for (int i = 0; i < labelCount; ++i)
            labels.push_back(new ULabel(dialog, -2, static_cast<short>(10 + 160 * i), 330, 150, 20));
        ok = new UButton(dialog, -2, 400, 380, 80, 28);
        cancel = new UButton(dialog, -2, 500, 380, 80, 28);
    }
};

// The folder selection dialog's view hook: a drive combo box, a folder
// list, two labels and OK and Cancel, bound to the dialog's handlers.
inline constexpr int kDirSelDrives = 0x7C01;
inline constexpr int kDirSelFolders = 0x7C02;
inline void DirSelDialogView(UGraphObject* object)
{
    auto* d = static_cast<UDirSelDialog*>(object);
    const FileDialogControls c(d, kDirSelDrives, kDirSelFolders, 0, 2);
    d->SetDrvCombo(c.drives);
    d->SetFolderList(c.folders);
    d->SetLabels(c.labels[0], c.labels[1]);
    d->SetOKButton(c.ok);
    d->SetCancelButton(c.cancel);
    d->AppendChildMsgHandler(kDirSelDrives, UComboBox::MAIL_ITEM_CHOSEN, &UDirSelDialog::OnChildDriver);
    d->AppendChildMsgHandler(kDirSelDrives, UDrvComboBox::MAIL_DRIVE_CHANGED, &UDirSelDialog::OnChildDriver);
    d->AppendChildMsgHandler(kDirSelFolders, UListView::MAIL_ITEM_CONFIRMED, &UDirSelDialog::OnChildFolderList);
    for (int id : {kOkButton, kCancelButton})
        d->AppendChildMsgHandler(id, UWidget::MAIL_BUTTON_CLICKED, &UDirSelDialog::OnMsgCommand);
}

// The file dialog's view hook: every control of the dialog, its child
// mail bound to the handlers.
inline constexpr int kFdDrives = 0x7B01;
inline constexpr int kFdFolders = 0x7B02;
inline constexpr int kFdFiles = 0x7B03;
inline constexpr int kFdFilter = 0x7B04;
inline void FileDialogView(UGraphObject* object)
{
    auto* d = static_cast<UFileDialog*>(object);
    const FileDialogControls c(d, kFdDrives, kFdFolders, kFdFiles, 4);
    d->SetDrvCombo(c.drives);
    d->SetFolderList(c.folders);
    d->SetFileList(c.files);
    d->SetFilterCombo(new UComboBox(d, kFdFilter, 220, 290, 120, 28, RudevUrudev::GetDlgCtrlFactory()));
    d->SetFileNameEdit(new UEditText(d, -2, 10, 290, 200, 24));
    d->SetLabels(c.labels[0], c.labels[1], c.labels[2], c.labels[3]);
    d->SetOKButton(c.ok);
    d->SetCancelButton(c.cancel);
    d->SetFuncButtons(new UButton(d, -2, 10, 380, 60, 28), new UButton(d, -2, 80, 380, 60, 28),
                      new UButton(d, -2, 150, 380, 60, 28));
    d->AppendChildMsgHandler(kFdDrives, UComboBox::MAIL_ITEM_CHOSEN, &UFileDialog::OnChildDriver);
    d->AppendChildMsgHandler(kFdDrives, UDrvComboBox::MAIL_DRIVE_CHANGED, &UFileDialog::OnChildPlugInOut);
    d->AppendChildMsgHandler(kFdFolders, UListView::MAIL_ITEM_CONFIRMED, &UFileDialog::OnChildFolderList);
    d->AppendChildMsgHandler(kFdFiles, UListView::MAIL_ITEM_SELECTED, &UFileDialog::OnChildFileList);
    d->AppendChildMsgHandler(kFdFiles, UListView::MAIL_ITEM_CONFIRMED, &UFileDialog::OnChildFileList);
    d->AppendChildMsgHandler(kFdFilter, UComboBox::MAIL_ITEM_CHOSEN, &UFileDialog::OnChildFilter);
    for (int id : {kOkButton, kCancelButton, UFileDialog::kNewButton, UFileDialog::kDeleteButton,
                   UFileDialog::kRenameButton})
        d->AppendChildMsgHandler(id, UWidget::MAIL_BUTTON_CLICKED, &UFileDialog::OnChildCommand);
}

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

    // Steps of the user in a file dialog of the class (its GetDrvCombo and
    // GetFolderList): choosing a drive, opening a folder row by name, and
    // cancelling.
    template <class Dialog>
    static ModalDriver::Step ChooseDriveIn(char letter)
    {
        return [letter](UBaseDialog* d) {
            auto* dialog = dynamic_cast<Dialog*>(d);
            ASSERT_NE(dialog, nullptr);
            UComboBox* combo = dialog->GetDrvCombo();
            for (int i = 0; i < combo->GetCount(); ++i)
                if (combo->GetString(i)[0] == letter)
                {
                    combo->SetCurSel(i);
                    combo->OnListItemSelected(i);
                }
            UMessage idle{};
            d->HandleMessage(&idle);
        };
    }
    template <class Dialog>
    static ModalDriver::Step OpenFolderIn(const std::string& name)
    {
        return [name](UBaseDialog* d) {
            auto* dialog = dynamic_cast<Dialog*>(d);
            ASSERT_NE(dialog, nullptr);
            UListView* list = dialog->GetFolderList();
            int row = -1;
            for (int r = 0; r < list->GetCount(); ++r)
                if (list->GetString(0, r) != nullptr && name == list->GetString(0, r))
                    row = r;
            ASSERT_GE(row, 0) << name;
            list->SetAllSelected(false);
            list->SetSelected(row, true);
            list->MailToParent(UListView::MAIL_ITEM_CONFIRMED, 0);
            UMessage idle{};
            d->HandleMessage(&idle);
        };
    }
    static ModalDriver::Step CancelDialog()
    {
        return [](UBaseDialog* d) { d->OnCancel(); };
    }
    static std::string CaptionOf(UWidget* w)
    {
        const char* text = w->GetCaption();
        return text != nullptr ? text : "";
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
