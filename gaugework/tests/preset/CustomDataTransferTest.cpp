// The export and import of custom measurement data and the export of the
// standard definitions, through the file and folder dialogs run by the
// modal driver: nothing to export, a cancelled dialog, a missing file, an
// import with and without names that exist already, a failed import,
// unsaved edits written first, the report list rebuilt only when its tab
// was built, and the standard definitions handed to their writer.

#include "PresetPageFixture.h"

#include "UMeasStudyDBService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace preset_page;

namespace
{
// The text is captured by value because the step runs later, inside the dialog's modal loop, when
// the caller's string may be gone. A failed cast leaves only this step, since the assert returns
// from the lambda and not from the test.
ModalDriver::Step TransferTypeName(const std::string& str_text)
{
    return [str_text](UBaseDialog* d) {
        auto* p_dialog = dynamic_cast<UFileDialog*>(d);
        ASSERT_NE(p_dialog, nullptr);
        p_dialog->GetFileNameEdit()->SetCaption(str_text.c_str());
    };
}

// The writer is a plain function pointer, so the recorder cannot capture anything and has to keep
// the folders at file level. The list therefore outlives a single test and is cleared in both
// SetUp and TearDown.
std::vector<std::string> g_vecStdDefFolders;
void RecordStdDefFolder(const char* sz_folder) { g_vecStdDefFolders.emplace_back(sz_folder); }

const char* kTransferImportSucceed = "message|Import Succeed!|Successful";
} // namespace

class CustomDataTransferTest : public PresetPageTest
{
protected:
    void SetUp() override
    {
        PresetPageTest::SetUp();
        // The view creator is a static member shared by all folder dialogs of the process. It is
        // kept here and put back in TearDown, otherwise later tests would still build their
        // dialogs with this view.
        m_pSavedDirView = UDirSelDialog::m_pViewCreator;
        UDirSelDialog::m_pViewCreator = &DirSelDialogView;
        g_vecStdDefFolders.clear();
    }
    void TearDown() override
    {
        g_vecStdDefFolders.clear();
        UDirSelDialog::m_pViewCreator = m_pSavedDirView;
        PresetPageTest::TearDown();
    }
    // Exports into E:\<name>.CPD through the dialog.
    bool ExportAs(const std::string& str_name)
    {
        // The steps are queued before the handler is called, because the handler runs the dialog
        // itself and returns only after it has ended. A true result does not prove that a file was
        // written: a cancelled dialog gives true as well, so the tests look at the prompts and
        // files too.
        m_Driver.Then(TransferTypeName(str_name)).Then(ModalDriver::Press(kOkButton));
        return Panel()->OnExportBtn(nullptr);
    }
    bool ImportFrom(const std::string& str_name)
    {
        m_Driver.Then(TransferTypeName(str_name)).Then(ModalDriver::Press(kOkButton));
        return Panel()->OnImportBtn(nullptr);
    }

    UDirSelDialog::ViewCreator m_pSavedDirView = nullptr;
};

TEST_F(CustomDataTransferTest, WithoutCustomDataNoDialogOpens)
{
    // Only the edges below node 1000000 are removed; the statement does not touch the items' own
    // rows.
    StartService("DELETE FROM MeasDAG WHERE ParentId=1000000;");
    MakePage();
    Mail(PanelChild(kExportBtnId), UWidget::MAIL_BUTTON_CLICKED);
    EXPECT_EQ(m_Prompts.Take(), std::vector<std::string>{"message|There is no custom data to export!|Warning"});
    EXPECT_TRUE(m_Driver.Ended().empty());
    // The mail above does not hand back the handler's result, so the handler is called once more
    // directly to see that it refuses with false.
    EXPECT_FALSE(Panel()->OnExportBtn(nullptr));
}

TEST_F(CustomDataTransferTest, ACancelledDialogDoesNothing)
{
    StartService();
    MakePage();
    m_Driver.Then(CancelDialog());
    EXPECT_TRUE(Panel()->OnExportBtn(nullptr));
    m_Driver.Then(CancelDialog());
    EXPECT_TRUE(Panel()->OnImportBtn(nullptr));
    // Two ended dialogs prove that both handlers really opened one, which their true results alone
    // would not show.
    EXPECT_EQ(m_Driver.Ended().size(), 2u);
    EXPECT_TRUE(m_Prompts.Take().empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_strE));
}

TEST_F(CustomDataTransferTest, ExportWritesUnsavedEditsFirst)
{
    StartService();
    MakePage();
    TypePackageName("Export Pack");
    // The dialog offers the stick, not the disc drive.
    std::vector<char> vec_letters;
    // This step is queued ahead of those in ExportAs and so reads the drive list in the same
    // dialog before the name is typed. Capturing the vector by reference works because ExportAs
    // returns while it is still alive.
    m_Driver.Then([&](UBaseDialog* d) {
        UComboBox* p_drives = dynamic_cast<UFileDialog*>(d)->GetDrvCombo();
        for (int i = 0; i < p_drives->GetCount(); ++i)
            vec_letters.push_back(p_drives->GetString(i)[0]);
    });
    ASSERT_TRUE(ExportAs("custom"));
    EXPECT_NE(std::find(vec_letters.begin(), vec_letters.end(), 'E'), vec_letters.end());
    EXPECT_EQ(std::find(vec_letters.begin(), vec_letters.end(), 'F'), vec_letters.end());
    EXPECT_EQ(m_Prompts.Take(), std::vector<std::string>{"message|Export Succeed!|Successful"});
    // The name was typed without an extension, so "custom" must have become "custom.CPD" on the
    // way.
    EXPECT_TRUE(std::filesystem::is_regular_file(m_strE + "/custom.CPD"));
    // The package name was typed but never saved by the test, so finding it in the database shows
    // that the export wrote the edit first.
    EXPECT_EQ(m_Service.QueryFile("SELECT PackName FROM MeasPackage WHERE PackId=10000210;"), "Export Pack\n");
}

TEST_F(CustomDataTransferTest, ImportOfAMissingFileFails)
{
    StartService();
    MakePage();
    m_Driver.Then(TransferTypeName("missing.CPD")).Then(ModalDriver::Press(kOkButton));
    EXPECT_FALSE(Panel()->OnImportBtn(nullptr));
    EXPECT_EQ(m_Prompts.Take(), std::vector<std::string>{"warning|File is not exist, Loading Failed!"});
    // SQLite creates a missing database file when it opens one with its default flags, so the
    // refused import must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(m_strE + "/missing.CPD"));
}

TEST_F(CustomDataTransferTest, ImportSaysSoWhenNamesExistAlready)
{
    StartService();
    MakePage();
    ASSERT_TRUE(ExportAs("custom"));
    // Drops the export's success message, so that the next comparison sees the import's prompts
    // alone.
    m_Prompts.Take();
    const std::string str_file = m_strE + "/custom.CPD";
    // Every item under a name of its own: nothing repeated.
    CliResult r = RunSqliteCli(str_file, "UPDATE MeasOp SET Caption='New '||Caption;"
                                         "UPDATE CalcItem SET Caption='New '||Caption;");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(ImportFrom("custom.CPD"));
    EXPECT_EQ(m_Prompts.Take(), std::vector<std::string>{kTransferImportSucceed});
    // One op of a caption the package has, as another node.
    r = RunSqliteCli(str_file, "UPDATE MeasOp SET Caption='My Op*' WHERE Id=10000030;"
                               "UPDATE DAGNodeType SET Guid='{0F1E2D3C-0000-0000-0000-0000000000FF}' "
                               "WHERE Id=10000030;");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(ImportFrom("custom.CPD"));
    EXPECT_EQ(m_Prompts.Take(),
              std::vector<std::string>{"message|Import Succeed!\nThere has repeat name, you can modify item name after "
                                       "import.|Successful"});
}

TEST_F(CustomDataTransferTest, AFailedImportSaysSo)
{
    StartService();
    MakePage();
    std::ofstream(m_strE + "/bad.CPD") << "not a database";
    // The file exists and so passes the check that stops a missing one; it is the content that
    // fails. The handler still returns true, and only the warning tells of the failure.
    EXPECT_TRUE(ImportFrom("bad.CPD"));
    EXPECT_EQ(m_Prompts.Take(), std::vector<std::string>{"warning|Import Failed!"});
}

TEST_F(CustomDataTransferTest, TheReportListIsRebuiltOnlyOnceItsTabWasBuilt)
{
    StartService();
    MakePage();
    ASSERT_TRUE(ExportAs("custom"));
    ASSERT_TRUE(ImportFrom("custom.CPD"));
    // The first import ran while the report tab had not been shown, and it must not build the
    // list.
    EXPECT_EQ(Report()->nListBuilds, 0);
    Show(Report());
    ASSERT_TRUE(ImportFrom("custom.CPD"));
    EXPECT_EQ(Report()->nListBuilds, 1);
}

TEST_F(CustomDataTransferTest, ImportStopsBeforeTheDialogWhileThePackageNameIsTaken)
{
    StartService();
    MakePage();
    // The typed name belongs to another package. The import stops at this clash with false, and
    // the empty list of ended dialogs shows that it never got as far as asking for a file.
    TypePackageName("Other Pack");
    EXPECT_FALSE(Panel()->OnImportBtn(nullptr));
    EXPECT_EQ(m_Prompts.Take(), std::vector<std::string>{"message|The Package Already Exist|Warning"});
    EXPECT_TRUE(m_Driver.Ended().empty());
}

TEST_F(CustomDataTransferTest, StandardDefinitionsGoToTheirWriterForAChosenFolder)
{
    StartService();
    MakePage();
    UMeasPresetConfigPanel::m_pStdMeasDefWriter = &RecordStdDefFolder;
    m_Driver.Then(CancelDialog());
    EXPECT_TRUE(Panel()->OnExportDefBtn(nullptr));
    // Cancelling counts as handled, yet the writer must not be called without a chosen folder.
    EXPECT_TRUE(g_vecStdDefFolders.empty());
    m_Driver.Then(ModalDriver::Press(kOkButton));
    EXPECT_TRUE(Panel()->OnExportDefBtn(nullptr));
    ASSERT_EQ(g_vecStdDefFolders.size(), 1u);
    EXPECT_FALSE(g_vecStdDefFolders[0].empty());
    // Without a writer the export is reported and nothing is written.
    UMeasPresetConfigPanel::m_pStdMeasDefWriter = nullptr;
    // Clears earlier reports, so that the count below covers only the run without a writer.
    m_Asserts.Clear();
    m_Driver.Then(ModalDriver::Press(kOkButton));
    EXPECT_TRUE(Panel()->OnExportDefBtn(nullptr));
    EXPECT_EQ(std::count(m_Asserts.Reported().begin(), m_Asserts.Reported().end(), "m_pStdMeasDefWriter"), 1);
}

// The panel's own writer: the lists of the standard definitions land in the
// folder chosen in the dialog.
TEST_F(CustomDataTransferTest, StandardDefinitionsAreWrittenIntoTheChosenFolder)
{
    StartService();
    MakePage();
    // No folder is picked, so OK accepts the one the dialog starts with, which the next lines
    // expect to be the root of the test's E drive.
    m_Driver.Then(ModalDriver::Press(kOkButton));
    EXPECT_TRUE(Panel()->OnExportDefBtn(nullptr));
    // Binary mode keeps a carriage return in the line if there is one, and the comparison would
    // then fail. A missing file leaves the string empty and fails there too.
    std::ifstream in(m_strE + "/AutoCalc.csv", std::ios::binary);
    std::string str_first;
    std::getline(in, str_first);
    EXPECT_EQ(str_first, "PS");
}

