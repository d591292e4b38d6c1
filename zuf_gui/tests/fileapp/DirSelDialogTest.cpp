// The folder selection dialog over letters mapped to temporary folders: the
// folder given back with and without a current row, folder opening, and
// the shown drive leaving.

#include "FileAppTestSupport.h"
#include "UDirSelDialog.h"
#include "UDrvComboBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;
} // namespace

// Checks which folder the selection dialog gives back: the current row's folder if there is one,
// otherwise the folder shown. The fixture maps C and E to temporary folders and installs the view
// hook before any dialog is constructed, then restores the old hook. Queued steps select or open
// rows while DoModal runs. The later tests cover the cases without a usable path: the shown drive
// removed, no view hook, and a path too long for the buffer. A refused OK leaves the dialog open,
// so those runs need a cancel step to end.
class DirSelDialogTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_pSaved = UDirSelDialog::m_pViewCreator;
        UDirSelDialog::m_pViewCreator = &DirSelDialogView;
        m_C = m_Drives.Map('C');
        m_E = m_Drives.Map('E', MEDIUM_USB);
        fs::create_directories(m_C + "/data/sub");
        fs::create_directory(m_E + "/stick");
        MappedDrives::SetDefaultPath("C:\\");
        MappedDrives::SetInitPath("C:\\");
    }
    void TearDown() override
    {
        UDirSelDialog::m_pViewCreator = m_pSaved;
        FileAppTest::TearDown();
    }
    // The row becomes the selected (current) one of the single-selection list.
    static ModalDriver::Step CurrentRow(const std::string& name)
    {
        // Only selects the row and does not open it, so the shown folder stays the same. The name
        // is captured by value because the step runs later.
        return [name](UBaseDialog* d) {
            UListView* list = dynamic_cast<UDirSelDialog*>(d)->GetFolderList();
            for (int r = 0; r < list->GetCount(); ++r)
                if (name == list->GetString(0, r))
                    list->SetSelected(r, true);
        };
    }

    UDirSelDialog::ViewCreator m_pSaved = nullptr;
    std::string m_C;
    std::string m_E;
};

TEST_F(DirSelDialogTest, TheShownFolderOrTheCurrentRow)
{
    {
        // The empty last argument hides no drive. Without it the default mask would hide C:, as
        // the end of this test shows.
        UDirSelDialog dialog(0, 0, 0, 640, 455, "C:\\data", "");
        ASSERT_TRUE(dialog.IsBuilt());
        EXPECT_EQ(CaptionOf(dialog.GetPathLabel()), "C:\\data");
        m_Driver.Then(ModalDriver::Press(kOkButton));
        EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
        EXPECT_STREQ(dialog.GetDirPath(), "C:\\data");
    }
    {
        UDirSelDialog dialog(0, 0, 0, 640, 455, "C:\\data", "");
        m_Driver.Then(CurrentRow("sub")).Then(ModalDriver::Press(kOkButton));
        EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
        // The dialog still shows C:\data. The name of the current row is appended to give the
        // result.
        EXPECT_STREQ(dialog.GetDirPath(), "C:\\data\\sub");
    }
    {
        // Opening folders follows the tree; Cancel ends.
        UDirSelDialog dialog(0, 0, 0, 640, 455, "C:", "");
        std::string opened;
        // The path goes from C: to data, to sub, and back to data through "..". It is read while
        // sub is open, before the step back.
        m_Driver.Then(OpenFolderIn<UDirSelDialog>("data"))
            .Then(OpenFolderIn<UDirSelDialog>("sub"))
            .Then([&](UBaseDialog*) { opened = dialog.GetCurPath(); })
            .Then(OpenFolderIn<UDirSelDialog>(".."))
            .Then(ModalDriver::Press(kCancelButton));
        EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
        EXPECT_EQ(opened, "C:\\data\\sub");
        // Cancel does not clear the path: the folder shown last is still given, so callers must
        // look at the end code.
        EXPECT_STREQ(dialog.GetDirPath(), "C:\\data");
    }
    // The default mask hides C: and D:.
    UDirSelDialog masked;
    ASSERT_TRUE(masked.IsBuilt());
    // The default path is C:\, but that drive is masked, so the dialog moves to the mapped drive
    // that remains.
    EXPECT_STREQ(masked.GetCurPath(), "E:");
}

TEST_F(DirSelDialogTest, NullAfterTheShownDriveWasRemoved)
{
    // The mask hides C, so no mapped drive is left to show once E goes.
    UDirSelDialog dialog(0, 0, 0, 640, 455, "E:\\stick", "C");
    ASSERT_TRUE(dialog.IsBuilt());
    // A start value other than null, so the check below fails if the step never ran.
    const char* during = "unset";
    m_Driver
        .Then([&](UBaseDialog* d) {
            // The drive must be gone before the notice is sent, so that the dialog finds it
            // missing when it handles the change.
            m_Drives.Unmap('E');
            const char numbers[1] = {4};
            d->PublishMessage(UDrvComboBox::MSG_DRIVES_CHANGED, 0x001, reinterpret_cast<long long>(numbers));
            UMessage idle{};
            // The message carries a pointer to the local array, so it has to be handled inside
            // this step, while the array still exists.
            d->HandleMessage(&idle);
        })
        .Then([&](UBaseDialog*) { during = dialog.GetDirPath(); })
        .Then(ModalDriver::Press(kOkButton))
        .Then(CancelDialog());
    // OK is refused with a prompt because there is no path, and the dialog stays open until the
    // cancel step.
    dialog.DoModal();
    EXPECT_EQ(during, nullptr);
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Invalid path or file name string."}));
}

TEST_F(DirSelDialogTest, WithoutAViewHookTheDialogEndsWithCancel)
{
    UDirSelDialog::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    UDirSelDialog dialog;
    EXPECT_FALSE(dialog.IsBuilt());
    EXPECT_THAT(asserts.Reported(), ::testing::Contains("m_pViewCreator"));
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(dialog.GetDirPath(), nullptr);
}

TEST_F(DirSelDialogTest, AFolderPathIsGivenWholeOrRefused)
{
    // "C:\data\" and the name: 255 characters fit the path buffer, 256 would
    // be cut into another folder's name.
    const std::string fits(247, 'f');
    const std::string over(248, 'o');
    fs::create_directory(m_C + "/data/" + fits);
    fs::create_directory(m_C + "/data/" + over);
    {
        UDirSelDialog dialog(0, 0, 0, 640, 455, "C:\\data", "");
        m_Driver.Then(CurrentRow(fits)).Then(ModalDriver::Press(kOkButton));
        EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
        EXPECT_EQ(std::string(dialog.GetDirPath()), "C:\\data\\" + fits);
        // The full length proves that nothing was cut at the largest size that fits.
        EXPECT_EQ(std::string(dialog.GetDirPath()).size(), 255u);
    }
    {
        UDirSelDialog dialog(0, 0, 0, 640, 455, "C:\\data", "");
        // The press on OK only brings up the prompt. Without the cancel step after it the modal
        // loop would have nothing to end it.
        m_Driver.Then(CurrentRow(over)).Then(ModalDriver::Press(kOkButton)).Then(CancelDialog());
        EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
        EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Path string or file name too long."}));
    }
}
