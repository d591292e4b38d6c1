// The folder and file views over letters mapped to temporary folders: every
// row against a listing of the same folder made by Python (os.scandir and
// os.stat in local time), the ".." rows, the type filter, SetDir with and
// without force, unreadable folders and optical letters.

#include "FileAppTestSupport.h"
#include "InProcessDiscDrive.h"
#include "RunProgram.h"
#include "UFilesListView.h"
#include "UFolderFilesListView.h"
#include "UFolderListView.h"
#include "UIntListCell.h"
#include "UOpticalDiscUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// One line per entry of the folder: kind, name column, type, date, KiB, by
// the rules of the lists written out independently.
const char kListing[] = R"PY(
import os, sys, time
for e in os.scandir(sys.argv[1]):
    st = os.stat(e.path, follow_symlinks=False)
    t = time.localtime(st.st_mtime)
    date = "%d-%02d-%02d %02d:%02d" % (t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min)
    if e.is_dir(follow_symlinks=False):
        print("D\t%s\tFolder\t%s\t" % (e.name, date))
        continue
    stem, dot, after = e.name.rpartition(".")
    if not dot:
        stem, after = e.name, ""
    ext = after.encode()[:4].decode(errors="ignore")
    kind = after if after and len(after.encode()) <= 30 else ext
    print("F\t%s\t%s\t%s\t%d" % (stem, kind, date, max(1, st.st_size >> 10)))
)PY";

std::vector<std::string> PythonListing(const std::string& folder, char kind)
{
    std::string output;
    EXPECT_EQ(RunProgram({"/usr/bin/python3", "-c", kListing, folder}, output), 0);
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == kind)
            out.push_back(line.substr(2));
    std::sort(out.begin(), out.end());
    return out;
}

// The rows of a 4-column list as the same tab-separated lines.
std::vector<std::string> ListedRows(UListView* list, bool sorted = true)
{
    std::vector<std::string> out;
    for (int row = 0; row < list->GetCount(); ++row)
    {
        std::string line;
        for (short c = 0; c < 4; ++c)
        {
            const char* text = list->GetString(c, row);
            if (c > 0)
                line += '\t';
            line += text != nullptr ? text : "<null>";
        }
        out.push_back(line);
    }
    if (sorted)
        std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> NameRows(UListView* list)
{
    std::vector<std::string> out;
    for (int row = 0; row < list->GetCount(); ++row)
    {
        const char* text = list->GetString(0, row);
        out.emplace_back(text != nullptr ? text : "<null>");
    }
    return out;
}

void Touch(const std::string& path, size_t bytes, int daysBack)
{
    WriteWholeFile(path, std::string(bytes, 'x'));
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * daysBack + 5));
}
} // namespace

class FolderViewsTest : public FileAppTest
{
protected:
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_Root = m_Drives.Map('E', MEDIUM_USB);
        fs::create_directory(m_Root + "/data");
    }
    UListView* MakeList()
    {
        auto* list = new UListView(m_pParent, 0x7500 + m_nNext++, 10, 10, 600, 300, &m_Controls);
        list->SetSelectionMode(1);
        return list;
    }
    // A folder of the cases that matter for the columns.
    void FillData()
    {
        const std::string d = m_Root + "/data/";
        Touch(d + "scan.dcm", 0, 1);
        Touch(d + "SCAN2.DCM", 1023, 2);
        Touch(d + "big.bin", 5000, 30);
        Touch(d + "report.dcm.bak", 2048, 400);
        Touch(d + "readme", 10, 3);
        Touch(d + "with space.Jpg", 1, 4);
        Touch(d + "bericht-\xC3\xA4.txt", 1, 5);
        Touch(d + "a." + std::string(30, 't'), 1, 6);
        Touch(d + "b." + std::string(31, 'u'), 1, 7);
        Touch(d + "ends.", 1, 8);
        fs::create_directory(d + "sub");
        fs::create_directory(d + "dir.with.dot");
        fs::last_write_time(d + "sub", fs::file_time_type::clock::now() - std::chrono::hours(100));
    }

    std::string m_Root;
    int m_nNext = 0;
};

TEST_F(FolderViewsTest, RowsMatchAnIndependentListingOfTheFolder)
{
    FillData();
    const std::string local = m_Root + "/data";
    const std::vector<std::string> files = PythonListing(local, 'F');
    const std::vector<std::string> folders = PythonListing(local, 'D');
    ASSERT_EQ(files.size(), 10u);
    ASSERT_EQ(folders.size(), 2u);

    UListView* fileList = MakeList();
    UFilesListView filesView(UString("E:\\data"), fileList, UString(""));
    EXPECT_TRUE(filesView.OpenDiskSuccessed());
    EXPECT_STREQ(filesView.GetDir().CStr(), "E:\\data\\");
    EXPECT_EQ(ListedRows(fileList), files);
    EXPECT_EQ(fileList->GetCellWidths(), (std::vector<int16_t>{180, 80, 168, 108}));
    // Sizes are integer cells.
    for (int row = 0; row < fileList->GetCount(); ++row)
        EXPECT_NE(dynamic_cast<UIntListCell*>(fileList->GetCell(3, row)), nullptr);

    UListView* bothList = MakeList();
    UFolderFilesListView bothView(UString("E:\\data\\"), bothList, true);
    EXPECT_TRUE(bothView.OpenDiskSuccessed());
    const std::vector<std::string> rows = ListedRows(bothList, false);
    ASSERT_EQ(rows.size(), 1 + folders.size() + files.size());
    EXPECT_EQ(rows[0], "..\tFolder\t\t");
    std::vector<std::string> folderRows(rows.begin() + 1, rows.begin() + 1 + static_cast<long>(folders.size()));
    std::vector<std::string> fileRows(rows.begin() + 1 + static_cast<long>(folders.size()), rows.end());
    std::sort(folderRows.begin(), folderRows.end());
    std::sort(fileRows.begin(), fileRows.end());
    EXPECT_EQ(folderRows, folders);
    EXPECT_EQ(fileRows, files);
    EXPECT_EQ(bothList->GetCellWidths(), (std::vector<int16_t>{400, 100, 200, 250}));

    UListView* folderList = MakeList();
    UFolderListView folderView(UString("E:\\data"), folderList, true);
    std::vector<std::string> names = NameRows(folderList);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "..");
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"..", "dir.with.dot", "sub"}));
    EXPECT_EQ(folderList->GetItem(1)->GetTip(), std::string(NameRows(folderList)[1]));
    EXPECT_EQ(folderList->GetItem(0)->GetTip(), nullptr);
    EXPECT_EQ(folderList->GetCellWidths(), (std::vector<int16_t>{600}));
    delete fileList;
    delete bothList;
    delete folderList;
}

TEST_F(FolderViewsTest, TheParentRowStandsBelowDriveRootsOnly)
{
    fs::create_directory(m_Root + "/data/inner");
    WriteWholeFile(m_Root + "/top.txt", "x");
    UListView* list = MakeList();
    UFolderListView root(UString("E:\\"), list, true);
    EXPECT_EQ(NameRows(list), (std::vector<std::string>{"data"}));
    EXPECT_TRUE(root.SetDir(UString("E:\\data"), false));
    EXPECT_EQ(NameRows(list), (std::vector<std::string>{"..", "inner"}));
    UListView* both = MakeList();
    UFolderFilesListView rootBoth(UString("E:"), both, true);
    EXPECT_EQ(NameRows(both), (std::vector<std::string>{"data", "top"}));
    // An empty folder below the root lists ".." alone.
    fs::create_directory(m_Root + "/data/inner/empty");
    EXPECT_TRUE(rootBoth.SetDir(UString("E:\\data\\inner\\empty"), false));
    EXPECT_EQ(NameRows(both), (std::vector<std::string>{".."}));
    delete list;
    delete both;
}

TEST_F(FolderViewsTest, TheTypeFilter)
{
    FillData();
    Touch(m_Root + "/data/x.Dcm", 1, 1);
    UListView* list = MakeList();
    UFilesListView view(UString("E:\\data\\"), list, UString("dcm"));
    std::vector<std::string> names = NameRows(list);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SCAN2", "scan", "x"}));
    // The extension field holds four characters: a longer filter matches
    // nothing; the first eight characters count.
    view.ChangeFilter(UString("dcmxx"));
    EXPECT_EQ(list->GetCount(), 0);
    view.ChangeFilter(UString("bin"));
    EXPECT_EQ(NameRows(list), (std::vector<std::string>{"big"}));
    view.ChangeFilter(UString(""));
    EXPECT_EQ(list->GetCount(), 10 + 1);
    UFilesListView::SetDCMOpenFileListFlag(true);
    EXPECT_TRUE(UFilesListView::GetDCMOpenFileListFlag());
    UFilesListView::SetDCMOpenFileListFlag(false);
    delete list;
}

TEST_F(FolderViewsTest, SetDirReadsAgainOnlyWhenForcedOrChanged)
{
    WriteWholeFile(m_Root + "/data/a.txt", "x");
    UListView* list = MakeList();
    UFilesListView view(UString("E:\\data"), list, UString(""));
    ASSERT_EQ(list->GetCount(), 1);
    WriteWholeFile(m_Root + "/data/b.txt", "x");
    EXPECT_FALSE(view.SetDir(view.GetDir(), false));
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_TRUE(view.SetDir(view.GetDir(), true));
    EXPECT_EQ(list->GetCount(), 2);
    delete list;
}

TEST_F(FolderViewsTest, AnUnreadableFolderKeepsTheOldRows)
{
    fs::create_directory(m_Root + "/data/gone");
    WriteWholeFile(m_Root + "/data/a.txt", "x");
    UListView* files = MakeList();
    UListView* both = MakeList();
    UListView* folders = MakeList();
    UFilesListView filesView(UString("E:\\data"), files, UString(""));
    UFolderFilesListView bothView(UString("E:\\data"), both, true);
    UFolderListView folderView(UString("E:\\data"), folders, true);
    fs::remove(m_Root + "/data/gone");
    const auto before = std::make_tuple(NameRows(files), NameRows(both), NameRows(folders));
    EXPECT_FALSE(filesView.SetDir(UString("E:\\data\\gone"), false));
    EXPECT_FALSE(bothView.SetDir(UString("E:\\data\\gone"), false));
    EXPECT_FALSE(folderView.SetDir(UString("E:\\data\\gone"), false));
    EXPECT_FALSE(filesView.OpenDiskSuccessed());
    EXPECT_FALSE(bothView.OpenDiskSuccessed());
    EXPECT_FALSE(folderView.OpenDiskSuccessed());
    EXPECT_EQ(std::make_tuple(NameRows(files), NameRows(both), NameRows(folders)), before);
    // A view made disabled never reads; one not showing folders lists files.
    UListView* off = MakeList();
    UFolderListView disabled(UString("E:\\data"), off, false);
    EXPECT_FALSE(disabled.OpenDiskSuccessed());
    EXPECT_EQ(off->GetCount(), 0);
    UListView* noFolders = MakeList();
    UFolderFilesListView filesOnly(UString("E:\\data"), noFolders, false);
    EXPECT_EQ(NameRows(noFolders), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(filesOnly.OpenDiskSuccessed());
    delete files;
    delete both;
    delete folders;
    delete off;
    delete noFolders;
}

TEST_F(FolderViewsTest, ATooLongFolderIsReported)
{
    UListView* list = MakeList();
    const std::string path = "E:\\" + std::string(260, 'a');
    UFolderListView view(UString(path.c_str()), list, true);
    EXPECT_EQ(m_Prompts.Take(), (std::vector<std::string>{"error|Path string or file name too long."}));
    EXPECT_STREQ(view.GetDir().CStr(), path.c_str());
    delete list;
}

TEST_F(FolderViewsTest, AnOpticalLetterWithAndWithoutADisc)
{
    // The letter of an optical drive whose folder cannot be read: without a
    // disc the view stays unopened, with one it shows an empty medium.
    m_Drives.Map('R', MEDIUM_CDR);
    UDrvSymbol::Instance()->SetDiscDrvId('R', 0);
    UListView* list = MakeList();
    UFilesListView view(UString("E:\\"), list, UString(""));
    WriteWholeFile(m_Root + "/keep.txt", "x");
    view.SetDir(UString("E:\\"), true);
    ASSERT_EQ(list->GetCount(), 1);
    {
        UOpticalDiscUtil::ResetForTesting();
        EXPECT_FALSE(view.SetDir(UString("R:\\none"), false));
        EXPECT_FALSE(view.OpenDiskSuccessed());
        EXPECT_EQ(list->GetCount(), 1);
    }
    {
        ScopedTempDir images;
        const std::string image = images / "disc.iso";
        WriteWholeFile(image, std::string(2048 * 32, '\0'));
        InProcessDiscDrive drive(image);
        UOpticalDiscUtil::ResetForTesting();
        EXPECT_TRUE(view.SetDir(UString("R:\\none"), true));
        EXPECT_TRUE(view.OpenDiskSuccessed());
        EXPECT_EQ(list->GetCount(), 0);
    }
    UOpticalDiscUtil::ResetForTesting();
    delete list;
}
