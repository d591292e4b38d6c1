// The directory dialog over letters mapped to temporary folders: the
// initial folder as a tree, drive changes that work and one that fails
// (the previous drive and folder come back), the chosen paths after OK,
// and the dialog without a view hook.

#include "FileAppTestSupport.h"
#include "UDirViewDlg.h"
#include "UDrvComboBox.h"
#include "UTwoRowDirViewWidget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
constexpr int kDirComboId = 0x7A01;

// The dialog's controls: title, drive combo box, OK and the tree, the
// combo box's selection bound to the dialog.
void DirDialogView(UGraphObject* object)
{
    auto* dialog = static_cast<UDirViewDlg*>(object);
    dialog->SetTitleLabel(new ULabel(dialog, -2, 20, 40, 600, 24));
    dialog->SetDriveCombo(
        new UDrvComboBox(dialog, kDirComboId, 20, 70, 120, 28, 100, RudevUrudev::GetDlgCtrlFactory(), nullptr));
    dialog->SetOKButton(new UButton(dialog, -2, 20, 600, 80, 28));
    auto* view = new UTwoRowDirViewWidget(dialog, -2, 20, 110, 600, 460);
    view->Show();
    dialog->SetDirViewWidget(view);
    dialog->AppendChildMsgHandler(kDirComboId, UComboBox::MAIL_ITEM_CHOSEN, &UDirViewDlg::OnChildDriver);
}

int EntryOf(UComboBox* combo, char letter)
{
    for (int i = 0; i < combo->GetCount(); ++i)
        if (combo->GetString(i)[0] == letter)
            return i;
    return -1;
}
} // namespace

class DirViewDlgTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_pSavedCreator = UDirViewDlg::m_pViewCreator;
        UDirViewDlg::m_pViewCreator = &DirDialogView;
        m_E = m_Drives.Map('E', MEDIUM_USB);
        m_G = m_Drives.Map('G', MEDIUM_FLASH);
        fs::create_directories(m_E + "/data/sub");
        WriteWholeFile(m_E + "/data/a.bmp", "x");
        WriteWholeFile(m_G + "/g.jpg", "x");
        MappedDrives::SetDefaultPath("E:\\");
    }
    void TearDown() override
    {
        UDirViewDlg::m_pViewCreator = m_pSavedCreator;
        FileAppTest::TearDown();
    }
    // A step: the user chooses the drive's entry in the combo box.
    static ModalDriver::Step ChooseDrive(char letter)
    {
        return [letter](UBaseDialog* d) {
            auto* dialog = dynamic_cast<UDirViewDlg*>(d);
            ASSERT_NE(dialog, nullptr);
            UDrvComboBox* combo = dialog->GetDriveCombo();
            combo->SetCurSel(EntryOf(combo, letter));
            combo->OnListItemSelected(EntryOf(combo, letter));
            UMessage idle{};
            d->HandleMessage(&idle);
        };
    }

    UDirViewDlg::ViewCreator m_pSavedCreator = nullptr;
    std::string m_E;
    std::string m_G;
};

TEST_F(DirViewDlgTest, TheInitialFolderIsShownAsATreeAndTheChosenPathsComeBack)
{
    UDirViewDlg dialog(0x7A00, 0, 0, false, "BMP|JPG", "E:\\data", "CD");
    ASSERT_TRUE(dialog.IsBuilt());
    EXPECT_STREQ(dialog.GetTitleLabel()->GetCaption(), "Supported File Type: BMP|JPG");
    EXPECT_STREQ(dialog.GetCurDir(), "E:\\data");
    EXPECT_TRUE(dialog.HasInitDir());
    EXPECT_STREQ(dialog.GetDriveCombo()->GetCaption(), "E:");
    EXPECT_STREQ(dialog.GetDriveCombo()->GetMaskInfo(), "CD");
    EXPECT_EQ(dialog.GetWidth(), 1920);
    EXPECT_EQ(dialog.GetHeight(), 1080);
    UDirViewWidget* view = dialog.GetDirViewWidget();
    EXPECT_EQ(view->FindFileIndex("E:\\data"), 0);
    const int sub = view->FindFileIndex("E:\\data\\sub");
    const int bmp = view->FindFileIndex("E:\\data\\a.bmp");
    ASSERT_GE(sub, 0);
    ASSERT_GE(bmp, 0);
    m_Driver.Then([&](UBaseDialog*) { view->SetItemSelected(sub, UItemSelectionModel::SelectFlag); })
        .Then(ModalDriver::Press(kOkButton));
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
    std::vector<std::string> chosen;
    dialog.GetAllSelFiles(chosen);
    EXPECT_EQ(chosen, (std::vector<std::string>{"E:\\data\\sub"}));

    UDirViewDlg all(0x7A02, 0, 0, true, nullptr, nullptr, nullptr);
    ASSERT_TRUE(all.IsBuilt());
    EXPECT_STREQ(all.GetTitleLabel()->GetCaption(), "Supported File Type:ALL");
    // Without a starting folder the combo box's drive becomes the folder
    // (and counts as given).
    EXPECT_TRUE(all.HasInitDir());
    EXPECT_STREQ(all.GetCurDir(), "E:");
}

TEST_F(DirViewDlgTest, DriveChangesAndAFailedOneRestoringDriveAndFolder)
{
    UDirViewDlg dialog(0x7A00, 0, 0, false, nullptr, "E:\\data", nullptr);
    ASSERT_TRUE(dialog.IsBuilt());
    UDirViewWidget* view = dialog.GetDirViewWidget();
    std::string shownAfterFail;
    std::string rootAfterChange;
    m_Driver.Then(ChooseDrive('G'))
        .Then([&](UBaseDialog*) { rootAfterChange = dialog.GetCurDir(); })
        .Then(ChooseDrive('E'))
        .Then([&](UBaseDialog*) {
            // G's medium goes unreadable while it stays listed.
            fs::remove_all(m_G);
        })
        .Then(ChooseDrive('G'))
        .Then([&](UBaseDialog*) { shownAfterFail = dialog.GetDriveCombo()->GetCaption(); })
        .Then([](UBaseDialog* d) { d->OnCancel(); });
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(rootAfterChange, "G:");
    EXPECT_EQ(shownAfterFail, "E:");
    EXPECT_STREQ(dialog.GetCurDir(), "E:");
    EXPECT_EQ(dialog.GetCurDriveSel(), EntryOf(dialog.GetDriveCombo(), 'E'));
    EXPECT_EQ(view->FindFileIndex("E:"), 0);
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"message|Can't open the selected disk!|Warning"}));
}

TEST_F(DirViewDlgTest, WithoutAViewHookTheDialogEndsWithCancel)
{
    UDirViewDlg::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    UDirViewDlg dialog(0x7A00, 0, 0, false, nullptr, "E:\\data", nullptr);
    EXPECT_FALSE(dialog.IsBuilt());
    EXPECT_THAT(asserts.Reported(), ::testing::Contains("m_pViewCreator"));
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    std::vector<std::string> chosen{"stale"};
    dialog.GetAllSelFiles(chosen);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(m_Driver.Ended().empty());
}
