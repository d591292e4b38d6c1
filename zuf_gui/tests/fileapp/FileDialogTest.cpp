// The open and save dialog run modally over letters mapped to temporary
// folders: where it starts, the drive list, drive changes and folder
// opening, the labels, the masked-drive message, the filter, the typed
// name in save and open mode, the results and the function buttons.

#include "FileAppTestSupport.h"
#include "UComboBox.h"
#include "UDrvComboBox.h"
#include "UFileDialog.h"
#include "UFileDlgConfig.h"
#include "UFileErrInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
std::vector<std::string> Column0(UListView* list)
{
    std::vector<std::string> out;
    for (int r = 0; r < list->GetCount(); ++r)
        out.emplace_back(list->GetString(0, r) != nullptr ? list->GetString(0, r) : "");
    std::sort(out.begin(), out.end());
    return out;
}

int RowNamed(UListView* list, const std::string& name)
{
    for (int r = 0; r < list->GetCount(); ++r)
        if (list->GetString(0, r) != nullptr && name == list->GetString(0, r))
            return r;
    return -1;
}
} // namespace

class FileDialogTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        UFileErrInfo::RegisterErrInfoFunc(&FileErrInfo);
        m_pSaved = UFileDialog::m_pViewCreator;
        UFileDialog::m_pViewCreator = &FileDialogView;
        m_E = m_Drives.Map('E', MEDIUM_USB);
        m_G = m_Drives.Map('G', MEDIUM_FLASH);
        fs::create_directories(m_E + "/data/sub1");
        fs::create_directory(m_E + "/data/sub2");
        fs::create_directory(m_E + "/data/sub3");
        WriteWholeFile(m_E + "/data/abc.BMP", "x");
        WriteWholeFile(m_E + "/data/readme", "x");
        WriteWholeFile(m_E + "/data/notes.txt", "x");
        WriteWholeFile(m_G + "/g.txt", "x");
        MappedDrives::SetDefaultPath("E:\\");
        MappedDrives::SetInitPath("E:\\");
    }
    void TearDown() override
    {
        UFileDialog::m_pViewCreator = m_pSaved;
        UFileErrInfo::RegisterErrInfoFunc(nullptr);
        FileAppTest::TearDown();
    }
    // Steps of the user.
    static UFileDialog* Of(UBaseDialog* d) { return dynamic_cast<UFileDialog*>(d); }
    static ModalDriver::Step TypeName(const std::string& text)
    {
        return [text](UBaseDialog* d) {
            Of(d)->GetFileNameEdit()->SetCaption(text.c_str());
        };
    }
    static ModalDriver::Step OpenFolder(const std::string& name) { return OpenFolderIn<UFileDialog>(name); }
    static ModalDriver::Step ChooseDrive(char letter) { return ChooseDriveIn<UFileDialog>(letter); }
    static ModalDriver::Step ChooseFilter(const std::string& text)
    {
        return [text](UBaseDialog* d) {
            UComboBox* combo = Of(d)->GetFilterCombo();
            for (int i = 0; i < combo->GetCount(); ++i)
                if (text == combo->GetString(i))
                {
                    combo->SetCurSel(i);
                    combo->OnListItemSelected(i);
                }
            UMessage idle{};
            d->HandleMessage(&idle);
        };
    }
    static ModalDriver::Step Cancel() { return CancelDialog(); }

    UFileDialog::ViewCreator m_pSaved = nullptr;
    std::string m_E;
    std::string m_G;
};

TEST_F(FileDialogTest, StartingPaths)
{
    m_Drives.Map('F', MEDIUM_USB);
    struct Case
    {
        const char* path;
        const char* start;
    };
    // F: and F:\ are taken without a test; a folder on an inactive drive
    // or a missing folder gives the combo box's drive.
    const Case cases[] = {{nullptr, "E:"},      {"", "E:"},          {"e:\\data\\", "E:\\data"}, {"F:", "F:"},
                          {"F:\\", "F:"},       {"Q:\\data", "E:"}, {"G:\\none", "E:"}};
    for (const Case& c : cases)
    {
        UFileDialog dialog(-3, 0, 0, true, nullptr, c.path, "CD", false, false);
        ASSERT_TRUE(dialog.IsBuilt());
        EXPECT_STREQ(dialog.GetCurPath(), c.start) << (c.path != nullptr ? c.path : "null");
        EXPECT_TRUE(dialog.HasDrive());
        EXPECT_TRUE(dialog.IsPathValid());
        EXPECT_EQ(CaptionOf(dialog.GetPathLabel()), c.start);
    }
}

TEST_F(FileDialogTest, WithoutAnyDriveEverythingIsEmpty)
{
    UFileDialog dialog(-3, 0, 0, true, "TXT", nullptr, "EG", false, false);
    ASSERT_TRUE(dialog.IsBuilt());
    EXPECT_EQ(dialog.GetDrvCombo()->GetCount(), 0);
    EXPECT_TRUE(dialog.GetDrvCombo()->IsDisabled());
    EXPECT_FALSE(dialog.HasDrive());
    EXPECT_FALSE(dialog.IsPathValid());
    EXPECT_EQ(CaptionOf(dialog.GetPathLabel()), "");
    EXPECT_EQ(CaptionOf(dialog.GetMediumLabel()), "");
    EXPECT_EQ(CaptionOf(dialog.GetFilesLabel()), "Files:0");
    EXPECT_EQ(CaptionOf(dialog.GetDirsLabel()), "Directories:0");
    EXPECT_EQ(dialog.GetFilterCombo()->GetCount(), 0);
    EXPECT_EQ(dialog.GetPath(), nullptr);
    EXPECT_TRUE(dialog.GetFuncButton(0)->IsDisabled());
}

TEST_F(FileDialogTest, DrivesFoldersAndLabels)
{
    UFileDialog dialog(-3, 0, 0, true, nullptr, "E:\\data", nullptr, false, false);
    ASSERT_TRUE(dialog.IsBuilt());
    // ".." is no directory of its own.
    EXPECT_EQ(CaptionOf(dialog.GetDirsLabel()), "Directories:3");
    EXPECT_EQ(CaptionOf(dialog.GetFilesLabel()), "Files:3");
    EXPECT_EQ(CaptionOf(dialog.GetMediumLabel()), "USB");
    fs::create_directory(m_E + "/data/bad;name");
    fs::create_directory(m_E + "/data/gone");
    std::vector<std::string> seen;
    const auto note = [&](UBaseDialog*) { seen.push_back(dialog.GetCurPath()); };
    m_Driver.Then(ChooseDrive('G'))
        .Then(note)
        .Then(ChooseDrive('E'))
        .Then(note)
        .Then(OpenFolder("data"))
        .Then(note)
        .Then(OpenFolder("sub1"))
        .Then(note)
        .Then(OpenFolder(".."))
        .Then(note)
        .Then(OpenFolder("bad;name"))
        .Then([&](UBaseDialog*) { fs::remove(m_E + "/data/gone"); })
        .Then(OpenFolder("gone"))
        .Then(note)
        .Then([&](UBaseDialog*) { fs::remove_all(m_G); })
        .Then(ChooseDrive('G'))
        .Then(note)
        .Then(Cancel());
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(seen, (std::vector<std::string>{"G:", "E:", "E:\\data", "E:\\data\\sub1", "E:\\data", "E:\\data",
                                              "E:\\data"}));
    EXPECT_EQ(m_Prompts.Take(),
              (std::vector<std::string>{"error|Invalid path or file name string.",
                                        "error|File or directory access deny!",
                                        "message|Can't open the selected disk!|Warning"}));
    EXPECT_STREQ(dialog.GetDrvCombo()->GetCaption(), "E:");
    EXPECT_TRUE(dialog.IsPathValid());
}

TEST_F(FileDialogTest, AnUnreadableStartAndATooLongFolderName)
{
    // G:'s medium is gone: the start is taken untested and cannot be read.
    fs::remove_all(m_G);
    UFileDialog unreadable(-3, 0, 0, true, nullptr, "G:", nullptr, false, false);
    ASSERT_TRUE(unreadable.IsBuilt());
    EXPECT_FALSE(unreadable.IsPathValid());
    EXPECT_EQ(unreadable.GetPath(), nullptr);
    m_Driver.Then(ModalDriver::Press(kOkButton)).Then(Cancel());
    EXPECT_EQ(unreadable.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Invalid path or file name string."}));

    // E:\data plus a 250-byte name reaches 256 characters.
    const std::string longName(250, 'n');
    fs::create_directory(m_E + "/data/" + longName);
    UFileDialog dialog(-3, 0, 0, true, nullptr, "E:\\data", nullptr, false, false);
    m_Driver.Then(OpenFolder(longName)).Then(Cancel());
    dialog.DoModal();
    EXPECT_STREQ(dialog.GetCurPath(), "E:\\data");
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Path string or file name too long."}));
}

TEST_F(FileDialogTest, DrivesLeavingWhileTheDialogRuns)
{
    UFileDialog dialog(-3, 0, 0, true, nullptr, "E:\\data", nullptr, false, false);
    ASSERT_TRUE(dialog.IsBuilt());
    std::string after;
    m_Driver
        .Then([&](UBaseDialog* d) {
            m_Drives.Unmap('E');
            const char numbers[1] = {4};
            d->PublishMessage(UDrvComboBox::MSG_DRIVES_CHANGED, 0x001, reinterpret_cast<long long>(numbers));
            UMessage idle{};
            d->HandleMessage(&idle);
        })
        .Then([&](UBaseDialog*) { after = dialog.GetCurPath(); })
        .Then([&](UBaseDialog* d) {
            m_Drives.Unmap('G');
            const char numbers[1] = {6};
            d->PublishMessage(UDrvComboBox::MSG_DRIVES_CHANGED, 0x001, reinterpret_cast<long long>(numbers));
            UMessage idle{};
            d->HandleMessage(&idle);
        })
        .Then(Cancel());
    dialog.DoModal();
    EXPECT_EQ(after, "G:");
    EXPECT_FALSE(dialog.HasDrive());
    EXPECT_FALSE(dialog.IsPathValid());
    EXPECT_EQ(dialog.GetFolderList()->GetCount(), 0);
    EXPECT_EQ(dialog.GetFileList()->GetCount(), 0);
    EXPECT_EQ(CaptionOf(dialog.GetPathLabel()), "");
}

TEST_F(FileDialogTest, TheMaskedDriveMessageWithAWrongPassword)
{
    m_Drives.Map('C');
    UFileDlgConfig::SetMaskDrvPwd("Secret1");
    UFileDialog dialog(-3, 0, 0, true, nullptr, nullptr, "CD", false, false);
    ASSERT_TRUE(dialog.IsBuilt());
    m_Driver.Then([&](UBaseDialog* d) {
            UMessage msg{};
            msg.Message = UFileDialog::MSG_OPEN_MASKED_DRIVES;
            Of(d)->HandleSyncMessage(&msg);
        });
    m_Driver.Then(TypePassword("wrong")).Then(ModalDriver::Press(kOkButton)).Then(Cancel());
    dialog.DoModal();
    EXPECT_EQ(dialog.GetDrvCombo()->GetCount(), 2);
    EXPECT_THAT(m_Prompts.Take(), ::testing::Contains("error|Password Error"));
}

TEST_F(FileDialogTest, SaveModeAddsTheTypeAndAsksBeforeReplacing)
{
    struct Case
    {
        const char* filter;
        std::string typed;
        const char* path;
    };
    const Case cases[] = {{"TXT", "report", "E:\\data\\report.TXT"},
                          {"TXT", "report.txt", "E:\\data\\report.txt"},
                          {"TXT", "  spaced  ", "E:\\data\\spaced.TXT"},
                          {"ALL|TXT", "plain", "E:\\data\\plain.TXT"}};
    for (const Case& c : cases)
    {
        UFileDialog dialog(-3, 0, 0, false, c.filter, "E:\\data", nullptr, false, false);
        ASSERT_TRUE(dialog.IsBuilt());
        m_Driver.Then(TypeName(c.typed)).Then(ModalDriver::Press(kOkButton));
        EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton)) << c.typed;
        ASSERT_NE(dialog.GetPath(), nullptr);
        EXPECT_STREQ(dialog.GetPath(), c.path);
    }
    // ALL|TXT in save mode offers TXT alone, the files view shows all.
    UFileDialog both(-3, 0, 0, false, "ALL|TXT", "E:\\data", nullptr, false, false);
    EXPECT_EQ(both.GetFilterCombo()->GetCount(), 1);
    EXPECT_STREQ(both.GetFilterCombo()->GetString(0), "TXT");
    EXPECT_STREQ(both.GetDefExt(), "");
    EXPECT_EQ(both.GetFileList()->GetCount(), 3);

    // An existing file: Cancel keeps the dialog open, OK ends it.
    m_Prompts.Answer(false).Answer(true);
    UFileDialog save(-3, 0, 0, false, "TXT", "E:\\data", nullptr, false, false);
    m_Driver.Then(TypeName("notes.txt"))
        .Then(ModalDriver::Press(kOkButton))
        .Then([&](UBaseDialog*) { EXPECT_EQ(m_Driver.Topmost(), &save); })
        .Then(ModalDriver::Press(kOkButton));
    EXPECT_EQ(save.DoModal(), static_cast<unsigned long>(kOkButton));
    EXPECT_EQ(m_Prompts.Take(),
              (std::vector<std::string>{"confirm|File existed,replace it or not?|Confirm|OK|Cancel",
                                        "confirm|File existed,replace it or not?|Confirm|OK|Cancel"}));
    UFileDialog open(-3, 0, 0, true, "TXT", "E:\\data", nullptr, false, false);
    m_Driver.Then(TypeName("notes.txt")).Then(ModalDriver::Press(kOkButton));
    EXPECT_EQ(open.DoModal(), static_cast<unsigned long>(kOkButton));
    EXPECT_TRUE(m_Prompts.Take().empty());
    EXPECT_STREQ(open.GetPath(), "E:\\data\\notes.txt");
}

TEST_F(FileDialogTest, FilterChoiceSelectionResultsAndFunctions)
{
    UFileDialog dialog(20, 20, 15, true, "BMP|ALL", "E:\\data", nullptr, true, false);
    ASSERT_TRUE(dialog.IsBuilt());
    EXPECT_EQ(dialog.GetWidth(), 620);
    EXPECT_EQ(dialog.GetHeight(), 440);
    EXPECT_EQ(dialog.GetPosi()->GetX(), (1920 - 620) / 2);
    EXPECT_EQ(dialog.GetPosi()->GetY(), (1080 - 440) / 2);
    EXPECT_EQ(Column0(dialog.GetFileList()), (std::vector<std::string>{"abc"}));
    std::vector<std::string> files;
    m_Driver.Then(ChooseFilter("ALL"))
        .Then([&](UBaseDialog*) {
            UListView* list = dialog.GetFileList();
            list->SetSelected(RowNamed(list, "abc"), true);
            list->SetSelected(RowNamed(list, "readme"), true);
            dialog.GetAllSelFiles(files);
            list->SetAllSelected(false);
            list->SetSelected(RowNamed(list, "readme"), true);
            list->MailToParent(UListView::MAIL_ITEM_SELECTED, 0);
        })
        .Then([&](UBaseDialog* d) {
            // Delete through the function button.
            m_Prompts.Answer(true);
            dialog.GetFileList()->SetFocusActive(true);
            ModalDriver::Press(UFileDialog::kDeleteButton)(d);
        })
        .Then(TypeName("abc.BMP"))
        .Then(ModalDriver::Press(kOkButton));
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
    EXPECT_STREQ(dialog.GetCurrFilter(), "");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"E:\\data\\abc.BMP", "E:\\data\\readme"}));
    EXPECT_FALSE(fs::exists(m_E + "/data/readme"));
    EXPECT_STREQ(dialog.GetPath(), "E:\\data\\abc.BMP");
}

TEST_F(FileDialogTest, WithoutAViewHookTheDialogEndsWithCancel)
{
    UFileDialog::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    UFileDialog dialog(-3, 0, 0, true, nullptr, "E:\\data", nullptr, false, false);
    EXPECT_FALSE(dialog.IsBuilt());
    EXPECT_THAT(asserts.Reported(), ::testing::Contains("m_pViewCreator"));
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(dialog.GetPath(), nullptr);
    EXPECT_TRUE(m_Driver.Ended().empty());
}
