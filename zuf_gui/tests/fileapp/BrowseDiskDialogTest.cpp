// The browse dialog (files of the allowed types) and the disk dialog (the
// file manager) over letters mapped to temporary folders.

#include "FileAppTestSupport.h"
#include "UBrowseDialog.h"
#include "UDiskDialog.h"
#include "UDrvComboBox.h"
#include "UFileDlgConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
// Runs the browse and disk dialogs modally over drive letters that stand for temporary folders,
// and checks the paths and end codes they give. A dialog gets its controls from a static view hook
// of its class, so the fixture installs BrowseView and DiskView before a dialog is constructed and
// puts the old hooks back afterwards. DoModal blocks, so the user's actions are queued on the
// driver first and run as steps inside it. The last test removes the hooks and expects dialogs
// that were never built to end with Cancel.
constexpr int kBdDrives = 0x7E01;
constexpr int kBdFolders = 0x7E02;
constexpr int kBdFiles = 0x7E03;
constexpr int kBdFilter = 0x7E04;

// Installed as the view hook of UBrowseDialog. It creates the controls, hands each to the dialog
// through its setter and then binds their messages to the dialog's handlers by control ID.
void BrowseView(UGraphObject* object)
{
    auto* d = static_cast<UBrowseDialog*>(object);
    const FileDialogControls c(d, kBdDrives, kBdFolders, kBdFiles, 4);
    d->SetDrvCombo(c.drives);
    d->SetFolderList(c.folders);
    d->SetFileList(c.files);
    d->SetFilterCombo(new UComboBox(d, kBdFilter, 180, 290, 120, 28, RudevUrudev::GetDlgCtrlFactory()));
    d->SetLabels(c.labels[0], c.labels[1], c.labels[2], c.labels[3]);
    d->SetOKButton(c.ok);
    d->SetCancelButton(c.cancel);
    // Selecting and confirming a file row both arrive at the same handler, and so do the two
    // events of the disk dialog's list.
    d->AppendChildMsgHandler(kBdFiles, UListView::MAIL_ITEM_SELECTED, &UBrowseDialog::OnChildFileList);
    d->AppendChildMsgHandler(kBdFiles, UListView::MAIL_ITEM_CONFIRMED, &UBrowseDialog::OnChildFileList);
    d->AppendChildMsgHandler(kBdFolders, UListView::MAIL_ITEM_CONFIRMED, &UBrowseDialog::OnChildFolderList);
    d->AppendChildMsgHandler(kBdFilter, UComboBox::MAIL_ITEM_CHOSEN, &UBrowseDialog::OnChildFileType);
    d->AppendChildMsgHandler(kOkButton, UWidget::MAIL_BUTTON_CLICKED, &UBrowseDialog::OnOK);
    d->AppendChildMsgHandler(kCancelButton, UWidget::MAIL_BUTTON_CLICKED, &UBrowseDialog::OnCancel);
}

// The counterpart for the disk dialog. It has no filter combo, but a row of function buttons that
// share one command handler with OK and Cancel.
void DiskView(UGraphObject* object)
{
    auto* d = static_cast<UDiskDialog*>(object);
    const FileDialogControls c(d, kBdDrives, kBdFolders, kBdFiles, 4);
    d->SetDrvCombo(c.drives);
    d->SetFolderList(c.folders);
    d->SetFileList(c.files);
    d->SetLabels(c.labels[0], c.labels[1], c.labels[2], c.labels[3]);
    d->SetOKButton(c.ok);
    d->SetCancelButton(c.cancel);
    // The slot index also sets the position: the left edges are 10, 70, 130 and so on, which
    // leaves 10 between buttons 50 wide.
    for (int i = 0; i < UDiskDialog::kFuncButtons; ++i)
        d->SetFuncButton(i, new UButton(d, -2, static_cast<short>(10 + 60 * i), 420, 50, 28));
    d->AppendChildMsgHandler(kBdFiles, UListView::MAIL_ITEM_SELECTED, &UDiskDialog::OnChildFileList);
    d->AppendChildMsgHandler(kBdFiles, UListView::MAIL_ITEM_CONFIRMED, &UDiskDialog::OnChildFileList);
    d->AppendChildMsgHandler(kBdFolders, UListView::MAIL_ITEM_CONFIRMED, &UDiskDialog::OnChildFolderList);
    for (int id : {kOkButton, kCancelButton})
        d->AppendChildMsgHandler(id, UWidget::MAIL_BUTTON_CLICKED, &UDiskDialog::OnChildCommand);
    // The handlers are bound to the IDs in kFuncButtonIds and not to the -2 that the buttons are
    // constructed with.
    for (int id : UDiskDialog::kFuncButtonIds)
        d->AppendChildMsgHandler(id, UWidget::MAIL_BUTTON_CLICKED, &UDiskDialog::OnChildCommand);
}

// A step: the rows of the file list with these names become the selection.
template <class Dialog>
ModalDriver::Step SelectFiles(std::vector<std::string> names)
{
    // The names are captured by value, because the step runs later inside DoModal, when the
    // caller's list may be gone.
    return [names](UBaseDialog* d) {
        UListView* list = dynamic_cast<Dialog*>(d)->GetFileList();
        // Clears the earlier selection so that only the given names remain. A name without a row
        // is passed over silently, which lets a test ask for a file that the filter hides.
        list->SetAllSelected(false);
        for (int r = 0; r < list->GetCount(); ++r)
            for (const std::string& name : names)
                if (list->GetString(0, r) != nullptr && name == list->GetString(0, r))
                    list->SetSelected(r, true);
        // Reports the new selection to the dialog as a user's click would. The empty message after
        // it gives the dialog a turn to handle the mail before the next step runs.
        list->MailToParent(UListView::MAIL_ITEM_SELECTED, 0);
        UMessage idle{};
        d->HandleMessage(&idle);
    };
}
} // namespace

// Saves both static hooks and restores them, because they belong to the dialog classes and would
// otherwise leak into later tests.
class BrowseDiskDialogTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the drive mapping below relies on it. TearDown runs
        // in the reverse order.
        FileAppTest::SetUp();
        m_pSavedBrowse = UBrowseDialog::m_pViewCreator;
        m_pSavedDisk = UDiskDialog::m_pViewCreator;
        UBrowseDialog::m_pViewCreator = &BrowseView;
        UDiskDialog::m_pViewCreator = &DiskView;
        m_E = m_Drives.Map('E', MEDIUM_USB);
        fs::create_directory(m_E + "/data");
        // The types are in mixed case and one file has none, so the tests can show that a JPG
        // filter takes "c.jpg" and how a bare name is returned.
        for (const char* name : {"a.BMP", "b.TXT", "c.jpg", "readme"})
            WriteWholeFile(m_E + "/data/" + name, "x");
        MappedDrives::SetDefaultPath("E:\\");
    }
    void TearDown() override
    {
        UBrowseDialog::m_pViewCreator = m_pSavedBrowse;
        UDiskDialog::m_pViewCreator = m_pSavedDisk;
        FileAppTest::TearDown();
    }
    // The paths the browse dialog gives for the selected names.
    std::vector<std::string> Browse(const std::string& filter, const std::vector<std::string>& names)
    {
        UBrowseDialog dialog(-3, 0, 0, 640, 455, "E:\\data", nullptr, filter);
        EXPECT_TRUE(dialog.IsBuilt());
        EXPECT_STREQ(dialog.GetPath(), "E:\\data");
        // The steps must be queued before DoModal, which returns only when the OK press ends the
        // dialog.
        m_Driver.Then(SelectFiles<UBrowseDialog>(names)).Then(ModalDriver::Press(kOkButton));
        EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
        return dialog.GetFileName();
    }

    UBrowseDialog::ViewCreator m_pSavedBrowse = nullptr;
    UDiskDialog::ViewCreator m_pSavedDisk = nullptr;
    std::string m_E;
};

TEST_F(BrowseDiskDialogTest, BrowseTakesTheFilesOfTheAllowedTypes)
{
    // The names are given without their types, as column 0 shows them. "b" is asked for too, but
    // TXT is not among the types, so it is missing from the result.
    EXPECT_EQ(Browse("ALL|BMP|JPG", {"a", "b", "c"}),
              (std::vector<std::string>{"E:\\data\\a.BMP", "E:\\data\\c.jpg"}));
    // No filter: every file, one without type as its name alone.
    EXPECT_EQ(Browse("", {"a", "readme"}), (std::vector<std::string>{"E:\\data\\a.BMP", "E:\\data\\readme"}));
    // An invalid name stops the set, the paths before it stay.
    WriteWholeFile(m_E + "/data/b;bad.BMP", "x");
    EXPECT_EQ(Browse("ALL|BMP", {"a", "b;bad", "c"}), (std::vector<std::string>{"E:\\data\\a.BMP"}));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Invalid path or file name string."}));
    // A filter of BMP shows the BMP files alone.
    UBrowseDialog bmp(-3, 0, 0, 640, 455, "E:\\data", nullptr, "BMP|JPG");
    // The first type is the active one. The two rows are a.BMP and the b;bad.BMP written above,
    // while c.jpg stays hidden until JPG is chosen.
    EXPECT_EQ(bmp.GetFileList()->GetCount(), 2);
    EXPECT_EQ(bmp.GetFilterCombo()->GetCount(), 2);
}

TEST_F(BrowseDiskDialogTest, TheDiskDialogsButtonsAndResults)
{
    // The CDR has to be mapped before the dialogs are constructed, because its presence decides
    // whether their disc button is enabled.
    m_Drives.Map('R', MEDIUM_CDR);
    UFileDlgConfig::SetDiskDlgOpenFile(true);
    {
        // On a CDR only Copy is enabled.
        UDiskDialog cdr(-3, 0, 0, 640, 455, "R:", nullptr);
        ASSERT_TRUE(cdr.IsBuilt());
        // Index 3 is Copy, so each other function button must be disabled.
        for (int i = 0; i < UDiskDialog::kFuncButtons; ++i)
            EXPECT_EQ(cdr.GetFuncButton(i)->IsDisabled(), i != 3) << i;
        // On a disk with a CDR present the disc button works: the job ends
        // the dialog with 0xFFFF.
        UDiskDialog disk(-3, 0, 0, 640, 455, "E:\\data", nullptr);
        EXPECT_FALSE(disk.GetFuncButton(5)->IsDisabled());
        // Pressed by its ID, not by its index. The 0xFFFF expected below is an end code of its own
        // and not the ID of the pressed button.
        m_Driver.Then(ModalDriver::Press(0x100401B));
        EXPECT_EQ(disk.DoModal(), 0xFFFFul);
        // A chosen file.
        UDiskDialog choose(-3, 0, 0, 640, 455, "E:\\data", nullptr);
        m_Driver.Then(SelectFiles<UDiskDialog>({"c"})).Then(ModalDriver::Press(kOkButton));
        EXPECT_EQ(choose.DoModal(), static_cast<unsigned long>(kOkButton));
        EXPECT_STREQ(choose.GetPath(), "E:\\data\\c.jpg");
    }
    // The dialogs above are destroyed by now. A new one shows the state without a disc: the button
    // at index 5 is disabled and the first one still works.
    m_Drives.Unmap('R');
    UDiskDialog noDisc(-3, 0, 0, 640, 455, "E:\\data", nullptr);
    EXPECT_TRUE(noDisc.GetFuncButton(5)->IsDisabled());
    EXPECT_FALSE(noDisc.GetFuncButton(0)->IsDisabled());
    // Without the right to return a file there is no OK button, and an
    // opened file row ends with Cancel.
    UFileDlgConfig::SetDiskDlgOpenFile(false);
    UDiskDialog manager(-3, 0, 0, 640, 455, "E:\\data", nullptr);
    // The OK button still exists as an object, so GetOKButton may be used. It just cannot be
    // shown.
    EXPECT_FALSE(manager.GetOKButton()->CanBeVisible());
    m_Driver.Then(SelectFiles<UDiskDialog>({"c"})).Then([](UBaseDialog* d) {
        // Stands for opening the selected row. With the setting off this ends the dialog with
        // Cancel and gives no file back.
        dynamic_cast<UDiskDialog*>(d)->GetFileList()->MailToParent(UListView::MAIL_ITEM_CONFIRMED, 0);
        UMessage idle{};
        d->HandleMessage(&idle);
    });
    EXPECT_EQ(manager.DoModal(), static_cast<unsigned long>(kCancelButton));
}

TEST_F(BrowseDiskDialogTest, WithoutAViewHookBothEndWithCancel)
{
    // Null hooks leave the dialogs without controls. TearDown restores the saved ones, so nothing
    // has to be reset here.
    UBrowseDialog::m_pViewCreator = nullptr;
    UDiskDialog::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    UBrowseDialog browse(-3, 0, 0, 640, 455, nullptr, nullptr, "");
    UDiskDialog disk(-3, 0, 0, 640, 455, nullptr, nullptr);
    EXPECT_FALSE(browse.IsBuilt());
    EXPECT_FALSE(disk.IsBuilt());
    // No driver step is queued, so DoModal has to return by itself for a dialog that was not
    // built.
    EXPECT_EQ(browse.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(disk.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(browse.GetPath(), nullptr);
    EXPECT_EQ(disk.GetPath(), nullptr);
    // One report for each dialog. The two iterators come from separate calls, so Reported must
    // refer to the same container both times.
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "m_pViewCreator"), 2);
}
