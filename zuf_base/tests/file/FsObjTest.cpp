#include "FileTestSupport.h"
#include "FsErrorCode.h"
#include "UFileFind.h"
#include "UFsObj.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEST(FsObjTest, ChecksBeforeTheDisk)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "a.txt", "x");
    struct Case
    {
        std::string path;
        bool exists;
        int error;
    } cases[] = {
        {dir / "a.txt", true, FS_ERR_NONE},
        {dir / "a.txt/", false, FS_ERR_INVALID_PATH},
        {dir / "missing.txt", false, FS_ERR_NOT_EXIST},
        {dir / "nofolder/missing.txt", false, FS_ERR_INVALID_PATH},
        {dir / "x.", false, FS_ERR_INVALID_PATH},
        {dir / ".txt", false, FS_ERR_INVALID_PATH},
        {dir / "a;b.txt", false, FS_ERR_INVALID_PATH},
        {"C:\\data\\a.txt", false, FS_ERR_NO_MEDIUM},
        {dir.Path() + "/" + std::string(300, 'n'), false, FS_ERR_NAME_TOO_LONG},
        {dir.Path(), false, FS_ERR_NOT_EXIST}, // a folder is not a file
    };
    for (const Case& c : cases)
    {
        UFsObj fs;
        EXPECT_EQ(fs.IsFileExist(c.path.c_str()), c.exists) << c.path;
        EXPECT_EQ(fs.GetErrorInfo(), c.error) << c.path;
        UFsObj ft;
        EXPECT_EQ(ft.IsFileExist(UString(c.path.c_str())), c.exists) << c.path;
        EXPECT_EQ(ft.GetErrorInfo(), c.error) << c.path;
    }
    UFsObj fs;
    EXPECT_FALSE(fs.IsFileExist(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(fs.IsFileExist(UString("")));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_NONE);
    // A dotted base name passes in both forms.
    WriteWholeFile(dir / "report.old.txt", "x");
    EXPECT_TRUE(fs.IsFileExist((dir / "report.old.txt").c_str()));
    EXPECT_TRUE(fs.IsFileExist(UString((dir / "report.old.txt").c_str())));
}

TEST(FsObjTest, FoldersExistAndAreMadeOnce)
{
    ScopedTempDir dir;
    UFsObj fs;
    EXPECT_TRUE(fs.IsDirExist("/"));
    EXPECT_TRUE(fs.IsDirExist(dir.Path().c_str()));
    EXPECT_TRUE(fs.IsDirExist((dir.Path() + "/").c_str()));
    EXPECT_TRUE(fs.IsDirExist(UString((dir.Path() + "/").c_str())));
    EXPECT_FALSE(fs.IsDirExist("AB"));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_INVALID_PATH);
    EXPECT_FALSE(fs.IsDirExist((dir / "sub").c_str()));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_NOT_EXIST);
    EXPECT_TRUE(fs.MakerDir((dir / "sub").c_str()));
    EXPECT_TRUE(fs.IsDirExist((dir / "sub").c_str()));
    EXPECT_FALSE(fs.MakerDir((dir / "sub").c_str()));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_ALREADY_EXISTS);
    EXPECT_FALSE(fs.MakerDir((dir / "no/sub").c_str()));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_INVALID_PATH);
    WriteWholeFile(dir / "sub/f", "x");
    EXPECT_FALSE(fs.DeleteDir((dir / "sub").c_str()));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_DIR_NOT_EMPTY);
    EXPECT_TRUE(fs.DeleteFile((dir / "sub/f").c_str()));
    EXPECT_TRUE(fs.DeleteDir((dir / "sub").c_str()));
    EXPECT_FALSE(FileExists(dir / "sub"));
}

TEST(FsObjTest, ReadOnlyIsHonouredAndAttributesRoundTrip)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "r.txt", "x");
    UFsObj fs;
    uint32_t attributes = 0xFF;
    ASSERT_TRUE(fs.GetAttributes((dir / "r.txt").c_str(), attributes));
    EXPECT_EQ(attributes, 0u);
    ASSERT_TRUE(fs.SetAttributes((dir / "r.txt").c_str(), 0x01 | 0x02 | 0x20));
    ASSERT_TRUE(fs.GetAttributes((dir / "r.txt").c_str(), attributes));
    EXPECT_EQ(attributes, 0x23u);
    // Even a privileged process does not delete a read-only file.
    EXPECT_FALSE(fs.DeleteFile((dir / "r.txt").c_str()));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_READ_ONLY);
    EXPECT_TRUE(FileExists(dir / "r.txt"));
    ASSERT_TRUE(fs.SetAttributes((dir / "r.txt").c_str(), 0));
    ASSERT_TRUE(fs.GetAttributes((dir / "r.txt").c_str(), attributes));
    EXPECT_EQ(attributes, 0u);
    ASSERT_TRUE(fs.GetAttributes(dir.Path().c_str(), attributes));
    EXPECT_EQ(attributes, 0x10u);
    EXPECT_FALSE(fs.GetAttributes((dir.Path() + "/").c_str(), attributes));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_INVALID_PATH);

    uint32_t bits = 0x37;
    UFsObj::BuildDelAttribute(bits);
    EXPECT_EQ(bits, 0x10u);
}

TEST(FsObjTest, RenameNeverReplaces)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "a", "A");
    WriteWholeFile(dir / "b", "B");
    UFsObj fs;
    EXPECT_FALSE(fs.Rename((dir / "a").c_str(), (dir / "b").c_str()));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_ALREADY_EXISTS);
    EXPECT_EQ(ReadWholeFile(dir / "b"), "B");
    EXPECT_TRUE(fs.Rename((dir / "a").c_str(), (dir / "c").c_str()));
    EXPECT_EQ(ReadWholeFile(dir / "c"), "A");
}

TEST(FsObjTest, NamesAndSpace)
{
    UFsObj fs;
    std::string folder(200, 'f');
    std::string name(56, 'n');
    EXPECT_FALSE(fs.PathValid(folder.c_str(), name.c_str()));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_NAME_TOO_LONG);
    EXPECT_TRUE(fs.PathValid(folder.c_str(), name.substr(1).c_str()));
    EXPECT_FALSE(fs.PathValid("/x", nullptr));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_INVALID_PATH);
    for (const char* bad : {".profile", "a.", "x;y", "a+b", "a|b", ""})
        EXPECT_FALSE(fs.PathValid("/x", bad)) << bad;
    // Each forbidden character on its own, anywhere in the name.
    for (char forbidden : std::string("=\\?*;,><\"+|:/"))
        for (const std::string& name : {std::string(1, forbidden) + "ab", "a" + std::string(1, forbidden) + "b",
                                        "ab" + std::string(1, forbidden)})
            EXPECT_FALSE(fs.PathValid("/x", name.c_str())) << name;
    EXPECT_TRUE(fs.PathValid("/x", "a.b.c"));

    ScopedTempDir dir;
    uint32_t freeKib = 0;
    uint32_t totalKib = 0;
    ASSERT_TRUE(fs.FreeSpace(dir.Path().c_str(), freeKib));
    ASSERT_TRUE(fs.TotalSpace(dir.Path().c_str(), totalKib));
    EXPECT_GT(totalKib, 0u);
    EXPECT_LE(freeKib, totalKib);
    EXPECT_FALSE(fs.FreeSpace(UString(""), freeKib));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_NO_MEDIUM);
}

TEST(FsObjTest, FolderSearch)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "archive.tar.gz", "12345");
    WriteWholeFile(dir / "readme", "");
    ASSERT_EQ(::mkdir((dir / "a.b").c_str(), 0755), 0);
    UFileFind find;
    FS_NODE_DATA node;
    std::set<std::string> names;
    ASSERT_TRUE(find.GetFirst((dir / "*.*").c_str(), node));
    do
    {
        names.insert(node.name);
        std::string n = node.name;
        if (n == "archive.tar.gz")
        {
            EXPECT_STREQ(node.extension, "gz");
            EXPECT_STREQ(node.shortName, "archive.");
            EXPECT_EQ(node.size, 5u);
        }
        if (n == "readme")
        {
            EXPECT_STREQ(node.extension, "");
        }
        if (n == "a.b")
        {
            EXPECT_STREQ(node.extension, "");
            EXPECT_EQ(node.attributes & 0x10, 0x10);
        }
    } while (find.GetNext(node));
    EXPECT_EQ(find.GetErrorCode(), FS_ERR_OPEN_FAILED);
    find.GetDone();
    find.GetDone();
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "archive.tar.gz", "readme", "a.b"}));

    EXPECT_FALSE(find.GetFirst((dir / "nofolder/*.*").c_str(), node));
    EXPECT_EQ(find.GetErrorCode(), FS_ERR_INVALID_PATH);
    EXPECT_FALSE(find.GetFirst("C:\\x\\*.*", node));
    EXPECT_EQ(find.GetErrorCode(), FS_ERR_NO_MEDIUM);
    ASSERT_TRUE(find.GetFirst((dir / "readme").c_str(), node));
    EXPECT_STREQ(node.name, "readme");
    EXPECT_FALSE(find.GetNext(node));
}

namespace
{
// Every record of one search of `pattern`, by name.
std::map<std::string, FS_NODE_DATA> SearchRecords(const std::string& pattern, bool skipExtras)
{
    std::map<std::string, FS_NODE_DATA> records;
    UFileFind find;
    find.SkipFileExtras(skipExtras);
    FS_NODE_DATA node;
    if (find.GetFirst(pattern.c_str(), node))
        do
            records[node.name] = node;
        while (find.GetNext(node));
    return records;
}
} // namespace

// A search asked to leave the extra marks unread reports a plain file with
// its read-only bit and FS_NODE_EXTRAS_UNREAD instead of its hidden, system
// and archive marks, and every other entry (folders, links) and every other
// field as the full search does; the full search never sets the flag.
TEST(FsObjTest, FolderSearchCanLeaveFilesExtraMarksUnread)
{
    ScopedTempDir dir;
    UFsObj fs;
    const std::vector<uint32_t> kMarks = {0x00, 0x01, 0x02, 0x04, 0x20, 0x27};
    for (size_t i = 0; i < kMarks.size(); ++i)
    {
        const std::string file = dir / ("f" + std::to_string(i) + ".dat");
        WriteWholeFile(file, std::string(i + 1, 'x'));
        ASSERT_TRUE(fs.SetAttributes(file.c_str(), kMarks[i]));
    }
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_TRUE(fs.SetAttributes((dir / "sub").c_str(), 0x10 | 0x02));
    ASSERT_EQ(::symlink((dir / "f5.dat").c_str(), (dir / "link").c_str()), 0);

    for (const std::string& pattern : {dir / "*.*", dir / "f5.dat"})
    {
        const auto full = SearchRecords(pattern, false);
        const auto skipped = SearchRecords(pattern, true);
        ASSERT_EQ(full.size(), skipped.size()) << pattern;
        ASSERT_FALSE(full.empty()) << pattern;
        for (const auto& [name, node] : full)
        {
            SCOPED_TRACE(name);
            ASSERT_EQ(skipped.count(name), 1u);
            const FS_NODE_DATA& other = skipped.at(name);
            EXPECT_EQ(node.attributes & FS_NODE_EXTRAS_UNREAD, 0);
            struct stat st;
            ASSERT_EQ(::lstat((dir / name).c_str(), &st), 0);
            const uint8_t expected = S_ISREG(st.st_mode)
                                         ? static_cast<uint8_t>((node.attributes & FS_ATTR_READONLY) | FS_NODE_EXTRAS_UNREAD)
                                         : node.attributes;
            EXPECT_EQ(other.attributes, expected);
            EXPECT_EQ(other.size, node.size);
            EXPECT_EQ(other.time, node.time);
            EXPECT_EQ(other.date, node.date);
            EXPECT_STREQ(other.extension, node.extension);
        }
    }
    // The marks the full search reports are the ones set.
    const auto full = SearchRecords(dir / "*.*", false);
    for (size_t i = 0; i < kMarks.size(); ++i)
        EXPECT_EQ(full.at("f" + std::to_string(i) + ".dat").attributes, kMarks[i]) << i;
}

#include "UDrvSymbol.h"

TEST(FsObjTest, DriveLettersReachTheDiskThroughTheDriveTable)
{
    ScopedDriveTable drives;
    ScopedTempDir dir;
    WriteWholeFile(dir / "a.txt", "x");
    ASSERT_TRUE(UBasicFileFunc::MapDrive('D', dir.Path().c_str()));
    UFsObj fs;
    EXPECT_TRUE(fs.IsDirExist("D:\\"));
    EXPECT_TRUE(fs.IsFileExist("D:\\a.txt"));
    EXPECT_FALSE(fs.IsFileExist("D:\\a.txt\\"));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_INVALID_PATH);
    EXPECT_TRUE(fs.MakerDir("D:\\sub"));
    EXPECT_TRUE(FileExists(dir / "sub"));
    UFileFind find;
    FS_NODE_DATA node;
    ASSERT_TRUE(find.GetFirst("D:\\a.txt", node));
    EXPECT_STREQ(node.name, "a.txt");
    EXPECT_FALSE(fs.IsFileExist("Q:\\a.txt"));
    EXPECT_EQ(fs.GetErrorInfo(), FS_ERR_NO_MEDIUM);
}
