// The file dialogs' function buttons over a letter mapped to a temporary
// folder: copy and paste, delete, rename and new folder on the focused
// list, with the scripted prompts answering and the modal driver typing
// into the input dialog; and the progress notifiers' steps.

#include "FileAppTestSupport.h"
#include "UFileCopyProgress.h"
#include "UFileDlgUtil.h"
#include "UFileErrInfo.h"
#include "UFileInfo.h"
#include "UFileInquireDlgShow.h"
#include "UFileInquireDlgShowButDel.h"
#include "UFileUtilProgressShow.h"
#include "UFilesListView.h"
#include "UFolderListView.h"
#include "UInputDlg.h"
#include "ProgressBarJobRecord.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Stands for the progress-bar manager: notes "begin", "step N" and "end".
class ProgressBarRecorder : public UObject
{
public:
    ProgressBarRecorder() : UObject(nullptr, UFileUtilProgressShow::kProgressBarManager) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        const auto* record = reinterpret_cast<const ProgressBarJobRecord*>(msg->LParam);
        switch (msg->Message)
        {
        case UFileUtilProgressShow::MSG_BEGIN:
            notes.push_back("begin " + std::to_string(record->mSteps) + "/" + std::to_string(record->mTotalSteps));
            break;
        case UFileUtilProgressShow::MSG_STEP:
            notes.push_back("step " + std::to_string(record->mSteps) + "/" + std::to_string(record->mTotalSteps));
            break;
        case UFileUtilProgressShow::MSG_END: notes.push_back("end"); break;
        default: break;
        }
    }
    std::vector<std::string> notes;
};

std::vector<std::string> ListNames(UListView* list)
{
    std::vector<std::string> out;
    for (int row = 0; row < list->GetCount(); ++row)
    {
        const char* text = list->GetString(0, row);
        out.emplace_back(text != nullptr ? text : "<null>");
    }
    return out;
}

int RowOf(UListView* list, const std::string& name)
{
    for (int row = 0; row < list->GetCount(); ++row)
        if (list->GetString(0, row) != nullptr && name == list->GetString(0, row))
            return row;
    return -1;
}

// A script step: type into the input dialog's field.
ModalDriver::Step TypeName(const std::string& text)
{
    return [text](UBaseDialog* d) {
        auto* input = dynamic_cast<UInputDlg*>(d);
        ASSERT_NE(input, nullptr);
        d->ResetFocus(input->GetEdit(), false, false);
        ModalDriver::Type(text)(d);
    };
}

const std::string kConfirmFile = "confirm|Are you sure you want to delete the file?|Confirm|Yes#01|No#01";
const std::string kConfirmDir = "confirm|Are you sure you want to delete the directory?|Confirm|Yes#01|No#01";
const std::string kInvalid = "error|Invalid path or file name string.";
} // namespace

class FileOperationsTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        // The texts of the file error codes, as the program's start-up
        // registers them.
        UFileErrInfo::RegisterErrInfoFunc(&FileErrInfo);
        m_Root = m_Drives.Map('E', MEDIUM_USB);
        fs::create_directories(m_Root + "/data/sub/inner");
        fs::create_directory(m_Root + "/data/old");
        fs::create_directory(m_Root + "/other");
        WriteWholeFile(m_Root + "/data/scan.dcm", "dicom");
        WriteWholeFile(m_Root + "/data/readme", std::string(3000, 'r'));
        m_pFolders = MakeList(0);
        m_pFiles = MakeList(1);
        m_pFolderView = std::make_unique<UFolderListView>(UString("E:\\data"), m_pFolders, true);
        m_pFileView = std::make_unique<UFilesListView>(UString("E:\\data"), m_pFiles, UString(""));
        m_pUtil = std::make_unique<UFileDlgUtil>(&m_pFolders, &m_pFiles, nullptr);
    }
    void TearDown() override
    {
        m_pUtil.reset();
        m_pFolderView.reset();
        m_pFileView.reset();
        UFileErrInfo::RegisterErrInfoFunc(nullptr);
        FileAppTest::TearDown();
    }
    UListView* MakeList(int index)
    {
        auto* list = new UListView(m_pParent, 0x7600 + index, 10, static_cast<short>(10 + 320 * index), 600, 300,
                                   &m_Controls);
        list->SetSelectionMode(1);
        list->InitFocusIndex(index);
        list->SetFocusEnable(true);
        list->Show();
        return list;
    }
    // The list holds the focus and the other one does not, as the dialog's
    // focus chain would leave them.
    void Focus(UListView* list)
    {
        (list == m_pFiles ? m_pFolders : m_pFiles)->SetFocusActive(false);
        list->SetFocusActive(true);
        ASSERT_NE(list->GetFocusState(), 0);
    }
    void Select(UListView* list, const std::vector<std::string>& names)
    {
        list->SetAllSelected(false);
        for (const std::string& name : names)
        {
            const int row = RowOf(list, name);
            ASSERT_GE(row, 0) << name;
            list->SetSelected(row, true);
        }
    }
    // Runs the function on E:\<folder>; returns changed, with the end code.
    bool Run(FileFuncId id, const std::string& folder = "E:\\data\\", int* end = nullptr)
    {
        bool changed = true;
        int code = 7;
        m_pUtil->Excute(id, folder.c_str(), changed, code);
        if (end != nullptr)
            *end = code;
        return changed;
    }
    bool Exists(const std::string& local) const { return fs::exists(m_Root + "/" + local); }

    std::string m_Root;
    UListView* m_pFolders = nullptr;
    UListView* m_pFiles = nullptr;
    std::unique_ptr<UFolderListView> m_pFolderView;
    std::unique_ptr<UFilesListView> m_pFileView;
    std::unique_ptr<UFileDlgUtil> m_pUtil;
    ProgressBarRecorder m_Bar;
};

TEST_F(FileOperationsTest, CopyWithoutFocusOrSelectionRecordsNothingAndPasteDoesNothing)
{
    m_pFiles->SetFocusActive(false);
    m_pFolders->SetFocusActive(false);
    Select(m_pFiles, {"scan"});
    EXPECT_FALSE(Run(FILE_FUNC_COPY));
    EXPECT_TRUE(m_pUtil->GetCopyPathList().empty());
    Focus(m_pFiles);
    m_pFiles->SetAllSelected(false);
    EXPECT_FALSE(Run(FILE_FUNC_COPY));
    EXPECT_TRUE(m_pUtil->GetCopyPathList().empty());
    EXPECT_FALSE(Run(FILE_FUNC_PASTE, "E:\\other\\"));
    EXPECT_TRUE(m_Prompts.Take().empty());
    EXPECT_TRUE(fs::is_empty(m_Root + "/other"));
    EXPECT_TRUE(m_Bar.notes.empty());
}

TEST_F(FileOperationsTest, PasteRefusesTheSameFolderAndASubfolder)
{
    Focus(m_pFiles);
    Select(m_pFiles, {"scan"});
    EXPECT_FALSE(Run(FILE_FUNC_COPY));
    ASSERT_EQ(m_pUtil->GetCopyPathList().size(), 1u);
    const UFileInfo* info = m_pUtil->GetCopyPathList()[0];
    EXPECT_STREQ(info->GetPath(), "E:\\data\\scan.dcm");
    EXPECT_STREQ(info->GetName(), "scan");
    EXPECT_STREQ(info->GetType(), "dcm");
    EXPECT_STREQ(info->GetSize(), "1");
    EXPECT_FALSE(Run(FILE_FUNC_PASTE));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Operation failed. File cannot be copied to itself."}));
    EXPECT_TRUE(m_pUtil->GetCopyPathList().empty());

    Focus(m_pFolders);
    Select(m_pFolders, {"..", "sub"});
    Run(FILE_FUNC_COPY);
    ASSERT_EQ(m_pUtil->GetCopyPathList().size(), 1u);
    EXPECT_STREQ(m_pUtil->GetCopyPathList()[0]->GetPath(), "E:\\data\\sub\\");
    EXPECT_EQ(m_pUtil->GetCopyPathList()[0]->GetName(), nullptr);
    EXPECT_FALSE(Run(FILE_FUNC_PASTE, "E:\\data\\sub\\inner\\"));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Operation failed. Cannot copy file or directory "
                                                          "to subdirectory."}));
    EXPECT_TRUE(m_pUtil->GetCopyPathList().empty());
    EXPECT_TRUE(fs::is_empty(m_Root + "/data/sub/inner"));
    EXPECT_TRUE(m_Bar.notes.empty());
}

TEST_F(FileOperationsTest, PasteCopiesFilesAndFoldersAndRefillsTheLists)
{
    Focus(m_pFiles);
    Select(m_pFiles, {"scan", "readme"});
    Run(FILE_FUNC_COPY);
    EXPECT_TRUE(Run(FILE_FUNC_PASTE, "E:\\other\\"));
    EXPECT_EQ(ReadWholeFile(m_Root + "/other/scan.dcm"), "dicom");
    EXPECT_TRUE(Exists("other/readme"));
    // The file list now shows the target folder, sizes at least 1 KiB.
    std::vector<std::string> names = ListNames(m_pFiles);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"readme", "scan"}));
    EXPECT_STREQ(m_pFiles->GetString(3, RowOf(m_pFiles, "scan")), "1");
    EXPECT_STREQ(m_pFiles->GetString(3, RowOf(m_pFiles, "readme")), "2");
    ASSERT_FALSE(m_Bar.notes.empty());
    EXPECT_EQ(m_Bar.notes.front(), "begin 0/100");
    EXPECT_EQ(m_Bar.notes.back(), "end");
    EXPECT_TRUE(m_Prompts.Take().empty());

    // Again: the replace question, answered no, keeps the target.
    WriteWholeFile(m_Root + "/other/scan.dcm", "mine");
    m_pFileView->SetDir(UString("E:\\data"), true);
    Select(m_pFiles, {"scan"});
    Run(FILE_FUNC_COPY);
    m_Prompts.Answer(false);
    EXPECT_TRUE(Run(FILE_FUNC_PASTE, "E:\\other\\"));
    EXPECT_EQ(ReadWholeFile(m_Root + "/other/scan.dcm"), "mine");
    EXPECT_EQ(m_Prompts.Take(),
              (std::vector<std::string>{"confirm|File existed,replace it or not?|Confirm|Yes#01|No#01"}));

    Focus(m_pFolders);
    Select(m_pFolders, {"sub"});
    Run(FILE_FUNC_COPY);
    EXPECT_TRUE(Run(FILE_FUNC_PASTE, "E:\\other\\"));
    EXPECT_TRUE(fs::is_directory(m_Root + "/other/sub/inner"));
    // The folder list was refilled from the target as the search returns it.
    EXPECT_EQ(ListNames(m_pFolders), (std::vector<std::string>{"..", "sub"}));
}

TEST_F(FileOperationsTest, DeleteAsksSkipsTheParentRowAndRefusesBadNames)
{
    Focus(m_pFolders);
    Select(m_pFolders, {".."});
    EXPECT_FALSE(Run(FILE_FUNC_DELETE));
    EXPECT_TRUE(m_Prompts.Take().empty());

    Select(m_pFolders, {"..", "old"});
    m_Prompts.Answer(false);
    EXPECT_FALSE(Run(FILE_FUNC_DELETE));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{kConfirmDir}));
    EXPECT_TRUE(Exists("data/old"));

    Select(m_pFolders, {"..", "old"});
    m_Prompts.Answer(true);
    EXPECT_TRUE(Run(FILE_FUNC_DELETE));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{kConfirmDir}));
    EXPECT_FALSE(Exists("data/old"));
    EXPECT_TRUE(Exists("data"));
    EXPECT_EQ(ListNames(m_pFolders), (std::vector<std::string>{"..", "sub"}));

    // A name holding a backslash would name another entry through the
    // drive path: it is refused and nothing is deleted.
    fs::create_directory(m_Root + "/data/a");
    WriteWholeFile(m_Root + "/data/a/b.txt", "inner");
    WriteWholeFile(m_Root + "/data/a\\b.txt", "odd");
    m_pFileView->SetDir(UString("E:\\data"), true);
    Focus(m_pFiles);
    Select(m_pFiles, {"a\\b", "scan"});
    m_Prompts.Answer(true);
    EXPECT_FALSE(Run(FILE_FUNC_DELETE));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{kConfirmFile, kInvalid}));
    EXPECT_TRUE(Exists("data/a/b.txt"));
    EXPECT_TRUE(Exists("data/a\\b.txt"));
    EXPECT_TRUE(Exists("data/scan.dcm"));

    Select(m_pFiles, {"scan", "readme"});
    m_Prompts.Answer(true);
    EXPECT_TRUE(Run(FILE_FUNC_DELETE));
    EXPECT_FALSE(Exists("data/scan.dcm"));
    EXPECT_FALSE(Exists("data/readme"));
    // The refilled list leaves out names the drive's check refuses.
    EXPECT_TRUE(ListNames(m_pFiles).empty());
    EXPECT_EQ(m_Bar.notes.back(), "end");
}

TEST_F(FileOperationsTest, RenameKeepsTheTypeAndRefusesBlanks)
{
    WriteWholeFile(m_Root + "/data/notype", "x");
    m_pFileView->SetDir(UString("E:\\data"), true);
    Focus(m_pFiles);
    struct Case
    {
        const char* row;
        std::string typed;
        const char* before;
        const char* after;
        const char* rowAfter;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"scan", "new", "data/scan.dcm", "data/new.dcm", "new", {}},
        {"notype", "  named ", "data/notype", "data/named", "named", {}},
        {"new", "   ", "data/new.dcm", "data/new.dcm", "new", {kInvalid}},
        {"new", "bad?", "data/new.dcm", "data/new.dcm", "new", {kInvalid}},
    };
    for (const Case& c : cases)
    {
        Focus(m_pFiles);
        Select(m_pFiles, {c.row});
        m_Driver.Then(TypeName(c.typed)).Then(ModalDriver::Press(kOkButton));
        const bool changed = Run(FILE_FUNC_RENAME);
        EXPECT_EQ(changed, c.boxes.empty()) << c.typed;
        EXPECT_TRUE(Exists(c.after)) << c.after;
        EXPECT_EQ(m_Prompts.Take(), c.boxes) << c.typed;
        if (c.boxes.empty())
        {
            EXPECT_FALSE(Exists(c.before)) << c.before;
        }
        EXPECT_GE(RowOf(m_pFiles, c.rowAfter), 0) << c.rowAfter;
    }
    // Cancel changes nothing; so does a second selected row.
    Select(m_pFiles, {"new"});
    m_Driver.Then(TypeName("other")).Then(ModalDriver::Press(kCancelButton));
    EXPECT_FALSE(Run(FILE_FUNC_RENAME));
    EXPECT_TRUE(Exists("data/new.dcm"));
    Select(m_pFiles, {"new", "named"});
    EXPECT_FALSE(Run(FILE_FUNC_RENAME));
    EXPECT_TRUE(m_Driver.ScriptDone());

    Focus(m_pFolders);
    Select(m_pFolders, {"old"});
    m_Driver.Then(TypeName("older")).Then(ModalDriver::Press(kOkButton));
    EXPECT_TRUE(Run(FILE_FUNC_RENAME));
    EXPECT_TRUE(Exists("data/older"));
    EXPECT_GE(RowOf(m_pFolders, "older"), 0);
    Select(m_pFolders, {".."});
    EXPECT_FALSE(Run(FILE_FUNC_RENAME));
}

TEST_F(FileOperationsTest, NewFolders)
{
    m_Driver.Then(TypeName("   ")).Then(ModalDriver::Press(kOkButton));
    EXPECT_FALSE(Run(FILE_FUNC_NEW));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{kInvalid}));
    m_Driver.Then(ModalDriver::Press(kOkButton));
    EXPECT_FALSE(Run(FILE_FUNC_NEW));
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{kInvalid}));
    // The field stops at 20 characters.
    m_Driver.Then(TypeName(" abcdefghijklmnopqrstuvwxyz")).Then(ModalDriver::Press(kOkButton));
    EXPECT_TRUE(Run(FILE_FUNC_NEW));
    EXPECT_TRUE(fs::is_directory(m_Root + "/data/abcdefghijklmnopqrs"));
    EXPECT_EQ(ListNames(m_pFolders).back(), "abcdefghijklmnopqrs");
    m_Driver.Then(TypeName("sub")).Then(ModalDriver::Press(kOkButton));
    EXPECT_FALSE(Run(FILE_FUNC_NEW));
    EXPECT_EQ(m_Prompts.Take().size(), 1u);
}

TEST_F(FileOperationsTest, TheDiscJobAndTheIgnoredIds)
{
    struct Case
    {
        int id;
        int end;
        size_t asserts;
    };
    const Case cases[] = {{FILE_FUNC_DISC, 0xFFFF, 0}, {2, -1, 0}, {3, -1, 0}, {4, -1, 1}, {FILE_FUNC_NONE, -1, 1},
                          {-1, -1, 1}};
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        int end = 0;
        EXPECT_FALSE(Run(static_cast<FileFuncId>(c.id), "E:\\data\\", &end)) << c.id;
        EXPECT_EQ(end, c.end) << c.id;
        EXPECT_EQ(asserts.Count(), c.asserts) << c.id;
    }
}

TEST_F(FileOperationsTest, ProgressStepsAddUpToTheWholeBar)
{
    {
        UFileUtilProgressShow progress;
        EXPECT_EQ(progress.NoticeProgess(1000, 0), 0);
        EXPECT_EQ(progress.NoticeProgess(0, 5), 0);
        EXPECT_TRUE(m_Bar.notes.empty());
        progress.NoticeProgess(1000, 5);
        progress.NoticeProgess(1000, 15);
        progress.NoticeProgess(1000, 1000);
        EXPECT_EQ(m_Bar.notes, (std::vector<std::string>{"begin 0/100", "step 1/0", "step 99/0"}));
    }
    EXPECT_EQ(m_Bar.notes.back(), "end");
    m_Bar.notes.clear();
    {
        UFileUtilProgressShow unused;
    }
    EXPECT_TRUE(m_Bar.notes.empty());
    {
        // The stand-alone notifier drops the remainder below a percent and
        // leaves the ending to its caller.
        UFileCopyProgress copy(1000);
        copy.Begin();
        copy.NoticeProgess(0, 5);
        copy.NoticeProgess(0, 15);
        copy.NoticeProgess(0, 1000);
        copy.Next();
        EXPECT_EQ(m_Bar.notes, (std::vector<std::string>{"begin 0/100", "step 1/0", "step 98/0"}));
        UFileCopyProgress none(0);
        EXPECT_EQ(none.NoticeProgess(0, 5), 0);
    }
    EXPECT_EQ(m_Bar.notes.size(), 3u);
    UFileInquireDlgShowButDel quiet;
    EXPECT_EQ(quiet.DelReadOnlyFile("E:\\x"), UFileUtilInquire::RESULT_YES);
    m_Prompts.Answer(false);
    EXPECT_EQ(quiet.ReplaceExistFile("E:\\x"), UFileUtilInquire::RESULT_NO);
    UFileInquireDlgShow ask;
    m_Prompts.Answer(true);
    EXPECT_EQ(ask.DelReadOnlyFile("E:\\x"), UFileUtilInquire::RESULT_YES);
    EXPECT_EQ(m_Prompts.Take().size(), 2u);
}
