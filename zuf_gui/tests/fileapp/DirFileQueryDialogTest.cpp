// The query dialog over a letter mapped to a temporary folder: chosen
// folder rows expanded into their files, chosen rows as they are, OK
// without checks, a file row that opens nothing.

#include "FileAppTestSupport.h"
#include "UDirFileQueryDialog.h"
#include "UDrvComboBox.h"
#include "UFileUtil.h"
#include "UStringArray.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
// Checks what the query dialog returns for chosen rows in its single list, which shows folders and
// files together. The fixture installs QueryView as the static view hook before a dialog is
// constructed, and restores the old one. Rows are chosen directly on the list to compare the
// expanded file list with the plain row paths. A modal run then opens rows through queued steps
// and ends with OK.
constexpr int kQdDrives = 0x7D01;
constexpr int kQdList = 0x7D02;

// Builds the dialog's controls and binds their messages. The 0 passed where the other dialogs give
// a file list ID fits a dialog with one list only, which is then widened.
void QueryView(UGraphObject* object)
{
    auto* d = static_cast<UDirFileQueryDialog*>(object);
    const FileDialogControls c(d, kQdDrives, kQdList, 0, 2);
    c.folders->SetWidth(600);
    d->SetDrvCombo(c.drives);
    d->SetFolderList(c.folders);
    d->SetLabels(c.labels[0], c.labels[1]);
    d->SetOKButton(c.ok);
    d->SetCancelButton(c.cancel);
    // The drive combo sends two different events: a drive chosen by the user, and a change in the
    // set of drives.
    d->AppendChildMsgHandler(kQdDrives, UComboBox::MAIL_ITEM_CHOSEN, &UDirFileQueryDialog::OnChildDriver);
    d->AppendChildMsgHandler(kQdDrives, UDrvComboBox::MAIL_DRIVE_CHANGED, &UDirFileQueryDialog::OnChildPlugInOut);
    d->AppendChildMsgHandler(kQdList, UListView::MAIL_ITEM_CONFIRMED, &UDirFileQueryDialog::OnChildFolderList);
    for (int id : {kOkButton, kCancelButton})
        d->AppendChildMsgHandler(id, UWidget::MAIL_BUTTON_CLICKED, &UDirFileQueryDialog::OnChildCommand);
}
} // namespace

class DirFileQueryDialogTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_pSaved = UDirFileQueryDialog::m_pViewCreator;
        UDirFileQueryDialog::m_pViewCreator = &QueryView;
        m_E = m_Drives.Map('E', MEDIUM_USB);
        // The nested folder "old" holds a file of its own, so an expansion that stops at the first
        // level gives one file too few.
        fs::create_directories(m_E + "/data/pics/old");
        WriteWholeFile(m_E + "/data/pics/p1.jpg", "x");
        WriteWholeFile(m_E + "/data/pics/old/p0.jpg", "x");
        WriteWholeFile(m_E + "/data/a.txt", "x");
        WriteWholeFile(m_E + "/data/readme", "x");
        MappedDrives::SetDefaultPath("E:\\");
    }
    void TearDown() override
    {
        UDirFileQueryDialog::m_pViewCreator = m_pSaved;
        FileAppTest::TearDown();
    }
    // Replaces the selection with the rows whose first column equals a name. It sends no mail,
    // since the tests read the selection straight from the list.
    static void Choose(UListView* list, const std::vector<std::string>& names)
    {
        list->SetAllSelected(false);
        for (int r = 0; r < list->GetCount(); ++r)
            for (const std::string& name : names)
                if (list->GetString(0, r) != nullptr && name == list->GetString(0, r))
                    list->SetSelected(r, true);
    }

    UDirFileQueryDialog::ViewCreator m_pSaved = nullptr;
    std::string m_E;
};

TEST_F(DirFileQueryDialogTest, ChosenFoldersAreExpandedIntoTheirFiles)
{
    UDirFileQueryDialog dialog(-3, 0, 0, true, "ignored", "E:\\data", nullptr, true, false);
    ASSERT_TRUE(dialog.IsBuilt());
    EXPECT_EQ(dialog.GetWidth(), 640);
    UListView* list = dialog.GetFolderList();
    Choose(list, {"..", "pics", "a", "readme"});
    // The entry put in beforehand shows that GetAllSelFiles appends to the caller's list and does
    // not clear it.
    std::vector<std::string> files{"kept"};
    dialog.GetAllSelFiles(files);
    UFileUtil util;
    UStringArray tree;
    // The folder's files are listed by UFileUtil and not written out, so the test does not depend
    // on the order in which they are found.
    ASSERT_TRUE(util.GetFileList("E:\\data\\pics", tree));
    std::vector<std::string> expected{"kept"};
    for (int i = 0; i < tree.size(); ++i)
        expected.emplace_back(tree[i]);
    // Results follow the row order: the files of "pics" first, then the chosen files. The chosen
    // ".." adds nothing.
    expected.insert(expected.end(), {"E:\\data\\a.txt", "E:\\data\\readme"});
    EXPECT_EQ(files, expected);
    // p1.jpg and old/p0.jpg. Without this count an empty listing could agree with an equally empty
    // expansion.
    EXPECT_EQ(tree.size(), 2);
    std::vector<std::string> rows;
    // Here the folder stays one entry with its own path, in contrast to the expanded list above.
    dialog.GetCurAllSel(rows);
    EXPECT_EQ(rows, (std::vector<std::string>{"E:\\data\\pics", "E:\\data\\a.txt", "E:\\data\\readme"}));

    // Opening a file row changes nothing; a folder row opens; OK needs
    // nothing chosen.
    std::string afterFile;
    std::string afterFolder;
    // The steps capture the dialog and the strings by reference, which holds because DoModal
    // returns before any of them leaves scope.
    m_Driver.Then(OpenFolderIn<UDirFileQueryDialog>("a"))
        .Then([&](UBaseDialog*) { afterFile = dialog.GetCurPath(); })
        .Then(OpenFolderIn<UDirFileQueryDialog>("pics"))
        .Then([&](UBaseDialog*) {
            afterFolder = dialog.GetCurPath();
            dialog.GetFolderList()->SetAllSelected(false);
        })
        .Then(ModalDriver::Press(kOkButton));
    // The selection was cleared in the step before, so OK is accepted with nothing chosen and no
    // prompt appears.
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
    EXPECT_EQ(afterFile, "E:\\data");
    EXPECT_EQ(afterFolder, "E:\\data\\pics");
    EXPECT_TRUE(m_Prompts.Take().empty());
}

TEST_F(DirFileQueryDialogTest, WithoutAViewHookTheDialogEndsWithCancel)
{
    UDirFileQueryDialog::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    UDirFileQueryDialog dialog(-3, 0, 0, false, nullptr, nullptr, nullptr, false, false);
    EXPECT_FALSE(dialog.IsBuilt());
    EXPECT_THAT(asserts.Reported(), ::testing::Contains("m_pViewCreator"));
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    std::vector<std::string> files;
    // A dialog that was not built has no rows to read, so the call must leave the list empty.
    dialog.GetAllSelFiles(files);
    EXPECT_TRUE(files.empty());
}
