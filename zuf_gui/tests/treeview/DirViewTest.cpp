// The directory models and views over a folder tree made here, under a
// drive letter mapped to it and under its own '/' path: the rows' names,
// types and full paths, the three filters, folders read on their first
// expansion only, ExposeDir, the chosen paths, and awkward names.

#include "UDirModel.h"
#include "UFileListViewFilter.h"
#include "UFolderListViewFilter.h"
#include "UFolderTreeViewFilter.h"
#include "UFsObj.h"
#include "UMediumFile.h"
#include "UOneRowDirModel.h"
#include "UOneRowDirViewWidget.h"
#include "UTwoRowDirModel.h"
#include "UTwoRowDirViewWidget.h"
#include "UVariant.h"

#include "MappedDrives.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "ShownScreenTest.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Builds a small folder tree on disk and checks what the directory models and views make of it, by
// drive letter and by '/' path. The model tests read rows through RoleText, Children and
// ChildNamed, which turn indexes into strings. The view tests open, select and press rows of a
// widget on a shown test screen and then look at its state or at the mail its parent got. The
// fixture maps drive D: to a folder that stays reachable under its real path, so files can be
// added while a model is in use.
std::string RoleText(const UModelIndex& index, int role)
{
    UVariant value;
    index.Data(role, value);
    // A role without text gives a null pointer, which must not reach the std::string constructor;
    // it becomes an empty string.
    return value.AsString() != nullptr ? value.AsString() : "";
}

// The children of an index as "name|type|path" (type only in two columns),
// sorted.
std::vector<std::string> Children(UDirModel& model, const UModelIndex& parent)
{
    std::vector<std::string> out;
    for (int r = 0; r < model.RowCount(parent); ++r)
    {
        const UModelIndex index = model.Index(r, 0, parent);
        std::string line = RoleText(index, TextRole);
        // Column 1 is asked for only when the model has it, so one-column lines have two fields
        // and the others three.
        if (model.ColumnCount(parent) > 1)
            line += "|" + RoleText(model.Index(r, 1, parent), TextRole);
        line += "|" + RoleText(index, ThumbDescriptionRole);
        out.push_back(line);
    }
    // A directory is read in no fixed order. The sort goes by bytes, which puts ".git" before
    // "Data" and capitals before small letters: "Makefile" comes before "readme.txt".
    std::sort(out.begin(), out.end());
    return out;
}

// Compares the shown text exactly, including case. When nothing matches the result is an invalid
// index, which callers test with IsValid.
UModelIndex ChildNamed(UDirModel& model, const UModelIndex& parent, const std::string& name)
{
    for (int r = 0; r < model.RowCount(parent); ++r)
        if (RoleText(model.Index(r, 0, parent), TextRole) == name)
            return model.Index(r, 0, parent);
    return UModelIndex();
}

class DirViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        m_Keys.Set("ZUF_Default_HeadButton_Height", "24");
        m_pParent = ShowScreenWithParent(m_pScreen);
        m_Root = m_Drives.Map('D');
        // D:\Data\Sub\deep.txt, D:\Data\scan.dcm, D:\.git\, D:\readme.txt,
        // D:\Makefile, a hidden file.
        fs::create_directories(m_Root + "/Data/Sub");
        fs::create_directory(m_Root + "/.git");
        WriteWholeFile(m_Root + "/Data/Sub/deep.txt", "x");
        WriteWholeFile(m_Root + "/Data/scan.dcm", "x");
        WriteWholeFile(m_Root + "/readme.txt", "x");
        WriteWholeFile(m_Root + "/Makefile", "x");
        WriteWholeFile(m_Root + "/secret.sys", "x");
        UFsObj fs;
        // The attributes are set through the drive path. The file still turns up in the expected
        // lists below, so hidden and system files are not filtered out.
        EXPECT_TRUE(fs.SetAttributes("D:\\secret.sys", FS_ATTR_HIDDEN | FS_ATTR_SYSTEM));
    }
    void TearDown() override { m_pScreen.reset(); }

    template <class View>
    View* MakeView()
    {
        // The counter gives each view its own id below the shared parent, as a test may make more
        // than one.
        auto* view = new View(m_pParent, 0x7800 + m_nNext++, 10, 10, 500, 400);
        view->Show();
        return view;
    }

    MappedDrives m_Drives;
    ScopedLayoutKeys m_Keys;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    std::string m_Root;
    int m_nNext = 0;
};
} // namespace

TEST_F(DirViewTest, PathsBelowADriveAndBelowASlashRoot)
{
    struct Case
    {
        // The paths are spelled out in full for each way of writing the root, because the three
        // differ in their separators.
        std::string root;
        std::string rootPath;
        std::string child;
        std::string grandchild;
    };
    const Case cases[] = {
        {"D:", "D:\\", "D:\\Data", "D:\\Data\\Sub"},
        // A root given with its separator keeps it doubled in the children's
        // paths; deeper paths are built by GeneratePath, with single ones.
        {"D:\\", "D:\\\\", "D:\\\\Data", "D:\\Data\\Sub"},
        {m_Root, m_Root + "/", m_Root + "/Data", m_Root + "/Data/Sub"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.root);
        UOneRowDirModel model(nullptr, new UFolderTreeViewFilter, true);
        // The same folder is opened each time, so the rows agree and just the paths change with
        // the spelling of the root.
        model.SetRootDir(c.root.c_str());
        EXPECT_STREQ(model.GetRootPath(), c.rootPath.c_str());
        const UModelIndex top = model.GetRootItemIndex();
        EXPECT_EQ(RoleText(top, TextRole), c.root);
        // The root row's own path is the text as given, while GetRootPath adds a separator: "D:"
        // here and "D:\" there.
        EXPECT_EQ(RoleText(top, ThumbDescriptionRole), c.root);
        EXPECT_TRUE(model.HasChild(top));
        const UModelIndex data = ChildNamed(model, top, "Data");
        ASSERT_TRUE(data.IsValid());
        EXPECT_EQ(RoleText(data, ThumbDescriptionRole), c.child);
        // Read on the first expansion only.
        EXPECT_EQ(model.RowCount(data), 0);
        // Until this call the folder has no rows, so Sub can't be found before it.
        model.OnExpand(data);
        const UModelIndex sub = ChildNamed(model, data, "Sub");
        EXPECT_EQ(RoleText(sub, ThumbDescriptionRole), c.grandchild);
        std::string path;
        GeneratePath(path, sub);
        const char sep = c.root[0] == '/' ? '/' : '\\';
        // GeneratePath ends a folder's path with a separator, unlike the path role, so one is
        // added to the expected text.
        EXPECT_EQ(path, c.grandchild + sep);
        EXPECT_EQ(RoleText(data, IconFileRole), UDirModel::ExpandedFolderImage());
        model.OnCollapse(data);
        EXPECT_EQ(RoleText(data, IconFileRole), UDirModel::CollapsedFolderImage());
        // The file is added after the first expansion. The count stays at 2, Sub and scan.dcm,
        // because opening the folder again does not read the disk again.
        WriteWholeFile(m_Root + "/Data/late.txt", "x");
        model.OnExpand(data);
        EXPECT_EQ(model.RowCount(data), 2);
        // Without this the next root would find three entries in Data on its first expansion.
        fs::remove(m_Root + "/Data/late.txt");
    }
}

TEST_F(DirViewTest, TheThreeFiltersAndTheTwoColumnTexts)
{
    struct Case
    {
        UDirFilter* filter;
        std::vector<std::string> rows;
    };
    // The tree filter passes folders and files, the file list just files and the folder list just
    // folders. Each filter object goes to one model.
    Case cases[] = {
        {new UFolderTreeViewFilter,
         {".git||D:\\.git", "Data||D:\\Data", "Makefile||D:\\Makefile", "readme.txt||D:\\readme.txt",
          "secret.sys||D:\\secret.sys"}},
        {new UFileListViewFilter, {"Makefile||D:\\Makefile", "readme.txt||D:\\readme.txt", "secret.sys||D:\\secret.sys"}},
        {new UFolderListViewFilter, {".git||D:\\.git", "Data||D:\\Data"}},
    };
    for (Case& c : cases)
    {
        UOneRowDirModel model(nullptr, c.filter, false);
        model.SetRootDir("D:");
        std::vector<std::string> rows;
        for (const std::string& r : Children(model, model.GetRootItemIndex()))
        {
            // One column: name|path; spread to the table's three fields.
            const size_t bar = r.find('|');
            // The rest of the line keeps its bar, which leaves the middle field empty:
            // "Data|D:\Data" is cut at 4 and becomes "Data||D:\Data".
            rows.push_back(r.substr(0, bar) + "|" + r.substr(bar));
        }
        EXPECT_EQ(rows, c.rows);
    }
    UTwoRowDirModel two(nullptr, new UFolderTreeViewFilter, true);
    two.SetRootDir("D:");
    // With two columns a file name is split at its dot: "readme.txt" gives "readme" and "txt".
    // "Makefile" has no dot and so an empty type. The folder ".git" is not split and gets the type
    // "Folder".
    EXPECT_EQ(Children(two, two.GetRootItemIndex()),
              (std::vector<std::string>{".git|Folder|D:\\.git", "Data|Folder|D:\\Data", "Makefile||D:\\Makefile",
                                        "readme|txt|D:\\readme.txt", "secret|sys|D:\\secret.sys"}));
    // Folders carry the value 1 and the collapsed image, files neither.
    const UModelIndex data = ChildNamed(two, two.GetRootItemIndex(), "Data");
    UVariant value;
    data.Data(ValueRole, value);
    EXPECT_EQ(value.AsInt(), 1);
    EXPECT_EQ(RoleText(data, IconFileRole), UDirModel::CollapsedFolderImage());
    // The file has to be looked up as "readme", since the first column no longer holds the
    // extension.
    EXPECT_FALSE(two.HasChild(ChildNamed(two, two.GetRootItemIndex(), "readme")));
}

TEST_F(DirViewTest, AwkwardNames)
{
    // 255 bytes is the usual limit for one name on Linux file systems, so this is the longest name
    // that can be tried.
    const std::string longName(255, 'n');
    // Drive paths pass through the process code page, whose two-byte
    // characters may swallow a following backslash; this name has none that
    // do. The '/' root below takes any UTF-8 name.
    const std::string utf8 = "Bericht \xC3\xA4\xC3\x9F";
    // Kept for the '/' root at the end of the test; its folder is made there, after the drive
    // models have done their reading.
    const std::string cjk = "\xE6\x96\x87\xE4\xBB\xB6";
    fs::create_directory(m_Root + "/" + longName);
    fs::create_directory(m_Root + "/" + utf8);
    fs::create_directory(m_Root + "/with space");
    fs::create_directory(m_Root + "/...");
    fs::create_directory(m_Root + "/a");
    // The nested folder a/b is the neighbour that the single name a\b could be mistaken for. The
    // files wrong.txt and right.txt tell which of the two was listed.
    fs::create_directory(m_Root + "/a/b");
    fs::create_directory(m_Root + "/a\\b");
    WriteWholeFile(m_Root + "/a/b/wrong.txt", "x");
    WriteWholeFile(m_Root + "/a\\b/right.txt", "x");
    WriteWholeFile(m_Root + "/" + utf8 + "/inner.txt", "x");
    WriteWholeFile(m_Root + "/with space/inner.txt", "x");
    WriteWholeFile(m_Root + "/.../inner.txt", "x");

    // Below a drive a backslash in a name would be read as a separator (and
    // a\b would list a\b's neighbour a/b): such entries are left out. Below
    // a '/' root the name is an ordinary one.
    UOneRowDirModel drive(nullptr, new UFolderListViewFilter, true);
    drive.SetRootDir("D:");
    const UModelIndex top = drive.GetRootItemIndex();
    EXPECT_FALSE(ChildNamed(drive, top, "a\\b").IsValid());
    for (const std::string& name : {longName, utf8, std::string("with space"), std::string("...")})
    {
        const UModelIndex folder = ChildNamed(drive, top, name);
        ASSERT_TRUE(folder.IsValid()) << name;
        EXPECT_EQ(RoleText(folder, ThumbDescriptionRole), "D:\\" + name);
    }
    // The long name is missing from this round because no file was put into that folder.
    for (const std::string& name : {utf8, std::string("with space"), std::string("...")})
    {
        UOneRowDirModel files(nullptr, new UFileListViewFilter, false);
        files.SetRootDir(("D:\\" + name).c_str());
        EXPECT_EQ(Children(files, files.GetRootItemIndex()),
                  (std::vector<std::string>{"inner.txt|D:\\" + name + "\\inner.txt"}))
            << name;
    }
    UOneRowDirModel slash(nullptr, new UFolderListViewFilter, true);
    slash.SetRootDir(m_Root.c_str());
    const UModelIndex odd = ChildNamed(slash, slash.GetRootItemIndex(), "a\\b");
    ASSERT_TRUE(odd.IsValid());
    slash.OnExpand(odd);
    // The folder holds just a file, which the folder filter drops, so opening it gives no rows.
    // Which folder was read is settled by the file model that follows.
    EXPECT_EQ(Children(slash, odd), (std::vector<std::string>{}));
    UOneRowDirModel oddFiles(nullptr, new UFileListViewFilter, false);
    oddFiles.SetRootDir((m_Root + "/a\\b").c_str());
    // The backslash stays in the path as part of the name, while '/' separates the parts.
    EXPECT_EQ(Children(oddFiles, oddFiles.GetRootItemIndex()),
              (std::vector<std::string>{"right.txt|" + m_Root + "/a\\b/right.txt"}));
    fs::create_directory(m_Root + "/" + cjk);
    WriteWholeFile(m_Root + "/" + cjk + "/inner.txt", "x");
    UOneRowDirModel cjkFiles(nullptr, new UFileListViewFilter, false);
    cjkFiles.SetRootDir((m_Root + "/" + cjk).c_str());
    EXPECT_EQ(Children(cjkFiles, cjkFiles.GetRootItemIndex()),
              (std::vector<std::string>{"inner.txt|" + m_Root + "/" + cjk + "/inner.txt"}));
}

TEST_F(DirViewTest, ExposeDirOpensThePathAndStopsAtAMissingComponent)
{
    auto* view = MakeView<UTwoRowDirViewWidget>();
    const short widths[2] = {380, 150};
    view->InitView(DIR_VIEW_FOLDER_TREE, "D:", 2, widths);
    ASSERT_GE(view->RowCount(), 1);
    EXPECT_EQ(view->GetSelectionMode(), UAbstractItemView::MultiSelection);
    // Both spellings must lead to the same row, as drive paths are compared without regard to
    // case.
    EXPECT_EQ(view->FindFileIndex("d:\\data"), view->FindFileIndex("D:\\Data"));
    // Success is 0. The folders on the way are opened so that the target gets a row, and the
    // target is selected but stays closed.
    EXPECT_EQ(view->ExposeDir("D:\\Data\\Sub"), 0);
    const int sub = view->FindFileIndex("D:\\Data\\Sub");
    ASSERT_GE(sub, 0);
    EXPECT_TRUE(view->ModelIndexSelected(view->ModelIndex(sub)));
    EXPECT_TRUE(view->GetViewItem(view->FindFileIndex("D:\\Data")).mExpanded);
    EXPECT_FALSE(view->GetViewItem(sub).mExpanded);
    // The walk gets as far as Sub and opens it to look for "none". The result is -1, but the
    // folders opened on the way stay open.
    EXPECT_EQ(view->ExposeDir("D:\\Data\\Sub\\none\\x"), -1);
    EXPECT_TRUE(view->GetViewItem(view->FindFileIndex("D:\\Data\\Sub")).mExpanded);
    // An empty path has nothing to walk and counts as success.
    EXPECT_EQ(view->ExposeDir(""), 0);

    std::vector<std::string> parts;
    // Each entry is the whole path up to that component, and the return value is their number. The
    // next call shows that the vector is filled afresh and that a leading '/' is no component of
    // its own.
    EXPECT_EQ(UDirViewWidget::ExtractDirName("D:\\Data\\Sub", parts), 3);
    EXPECT_EQ(parts, (std::vector<std::string>{"D:", "D:\\Data", "D:\\Data\\Sub"}));
    EXPECT_EQ(UDirViewWidget::ExtractDirName("/a/b", parts), 2);
    EXPECT_EQ(parts, (std::vector<std::string>{"/a", "/a/b"}));

    // Below a '/' root the walk starts at the root's own row.
    EXPECT_TRUE(view->SetDir(m_Root.c_str()));
    EXPECT_EQ(view->ExposeDir((m_Root + "/Data/Sub").c_str()), 0);
    EXPECT_GE(view->FindFileIndex((m_Root + "/Data/Sub").c_str()), 0);
    // A null folder is refused and also empties the view, so the rows of the earlier folder don't
    // stay behind.
    EXPECT_FALSE(view->SetDir(nullptr));
    EXPECT_EQ(view->RowCount(), 0);
}

TEST_F(DirViewTest, AChosenFolderStandsForItsShownEntries)
{
    auto* view = MakeView<UTwoRowDirViewWidget>();
    const short widths[2] = {380, 150};
    view->InitView(DIR_VIEW_FOLDER_TREE, "D:", 2, widths);
    const int data = view->FindFileIndex("D:\\Data");
    ASSERT_GE(data, 0);
    // Opened first, so that Sub and scan.dcm have rows of their own when Data is selected.
    ASSERT_TRUE(view->Expand(data));
    view->SetItemSelected(data, UItemSelectionModel::SelectFlag);
    const int readme = view->FindFileIndex("D:\\readme.txt");
    view->SetItemSelected(readme, UItemSelectionModel::SelectFlag);
    std::vector<std::string> chosen;
    view->GetAllSelFiles(chosen);
    std::sort(chosen.begin(), chosen.end());
    // The selected folder is returned as one path, without separate entries for the rows below it.
    // The sort makes the check independent of the order in which the view reports them.
    EXPECT_EQ(chosen, (std::vector<std::string>{"D:\\Data", "D:\\readme.txt"}));
    // The other modes and a bad one.
    view->InitView(DIR_VIEW_FILE_LIST, "D:", 2, widths);
    // Three rows are the files directly in the root: Makefile, readme.txt and secret.sys.
    EXPECT_EQ(view->GetDirModel()->RowCount(view->GetDirModel()->GetRootItemIndex()), 3);
    ScopedAssertRecorder asserts;
    UDirModel* before = view->GetDirModel();
    // An unknown mode is reported and leaves the current model in place, which the comparison of
    // pointers shows.
    view->InitView(7, "D:", 2, widths);
    EXPECT_EQ(view->GetDirModel(), before);
    const short three[3] = {100, 100, 100};
    view->InitHeader(3, three);
    // Two entries must exist before they are read by index. The texts are the asserted
    // expressions, in the order of the calls.
    ASSERT_GE(asserts.Reported().size(), 2u);
    EXPECT_EQ(asserts.Reported()[0], "false");
    EXPECT_EQ(asserts.Reported()[1], "2 == cell_num");
}

TEST_F(DirViewTest, APressOnAOneColumnRowTogglesAndSelectsIt)
{
    auto* view = MakeView<UOneRowDirViewWidget>();
    const short widths[1] = {400};
    view->InitView(DIR_VIEW_FOLDER_TREE, "D:", 1, widths);
    EXPECT_EQ(view->GetSelectionMode(), UAbstractItemView::SingleSelection);
    const int file = view->FindFileIndex("D:\\readme.txt");
    ASSERT_GE(file, 0);
    const URect r = view->GetItemRect(file);
    // The point is 40 pixels in from the row's left edge and half way down, so it follows the row
    // wherever the layout puts it.
    UMessage down = WidgetMessages::Mouse(0x1001035, static_cast<short>(r.Left() + 40),
                                          static_cast<short>((r.Top() + r.Bottom()) / 2));
    view->MouseLBDown(&down);
    // The press is dealt with at once and does not leave the view waiting for a release.
    EXPECT_FALSE(view->IsLeftButtonPressed());
    EXPECT_TRUE(view->ModelIndexSelected(view->ModelIndex(file)));
    // The view's mail waits until it is delivered, so the events can be looked at only after this
    // call.
    m_pParent->DeliverMail();
    const auto toggled = m_pParent->EventsOf(UNewTreeView::MAIL_EXPANSION_TOGGLED);
    // Exactly one mail is expected, although the row is a file with nothing to open.
    ASSERT_EQ(toggled.size(), 1u);
    EXPECT_EQ(toggled[0].wParam, 1);
    // Without a model SetDir reports.
    auto* empty = MakeView<UOneRowDirViewWidget>();
    ScopedAssertRecorder asserts;
    // InitView was not called for this view, so it has no model to take the folder. The call
    // answers false and reports it.
    EXPECT_FALSE(empty->SetDir("D:"));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != m_pModel"}));
}
