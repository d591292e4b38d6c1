#include "FileTestSupport.h"
#include "FsErrorCode.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UString.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
using Progress = std::pair<int64_t, int64_t>;

class RecordingNotify : public UFileUtilProgressNotify
{
public:
    explicit RecordingNotify(int stopAtCall = -1) : m_StopAt(stopAtCall) {}
    int NoticeProgess(int64_t total, int64_t done) override
    {
        calls.emplace_back(total, done);
        return static_cast<int>(calls.size()) == m_StopAt ? 1 : 0;
    }
    std::vector<std::pair<int64_t, int64_t>> calls;

private:
    int m_StopAt;
};

class ScriptedInquire : public UFileUtilInquire
{
public:
    explicit ScriptedInquire(Result answer) : m_Answer(answer) {}
    Result ReplaceExistFile(const char* path) override
    {
        replaceAsked.emplace_back(path);
        return m_Answer;
    }
    Result DelReadOnlyFile(const char* path) override
    {
        deleteAsked.emplace_back(path);
        return m_Answer;
    }
    std::vector<std::string> replaceAsked;
    std::vector<std::string> deleteAsked;

private:
    Result m_Answer;
};

void MakeReadOnly(const std::string& path)
{
    UFsObj fs;
    ASSERT_TRUE(fs.SetAttributes(path.c_str(), 0x01));
}

std::vector<std::string> Entries(const UStringArray& a)
{
    std::vector<std::string> v;
    for (int i = 0; i < a.size(); ++i)
        v.emplace_back(a[i]);
    return v;
}

// Names in the two multi-byte encodings the system meets on disk.
const std::string kGbkName = "\xD6\xD0\xCE\xC4";      // two Chinese characters in GBK
const std::string kUtf8Name = "\xE4\xB8\xAD\xE6\x96\x87"; // the same in UTF-8

// A leftover temporary file of an interrupted copy.
bool HasPartFile(const std::string& folder)
{
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".part") != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST(FileUtilTest, CopyOneFileOfOneBlockReportsTwice)
{
    ScopedTempDir dir;
    std::string data(0x40000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);
    WriteWholeFile(dir / "src.bin", data);
    UFileUtil util;
    RecordingNotify notify;
    ASSERT_TRUE(util.CopyOneFile((dir / "dst.bin").c_str(), (dir / "src.bin").c_str(), &notify, nullptr));
    EXPECT_EQ(ReadWholeFile(dir / "dst.bin"), data);
    ASSERT_EQ(notify.calls.size(), 2u);
    EXPECT_EQ(notify.calls[0], (Progress{0x40000, 0x40000}));
    EXPECT_EQ(notify.calls[1], (Progress{0x40000, 0x40000}));
    EXPECT_FALSE(HasPartFile(dir.Path()));
}

TEST(FileUtilTest, CopyOneFileErrors)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "a.txt", "A");
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    UFileUtil util;
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    struct Case
    {
        std::string dest;
        std::string source;
        UFileUtilInquire* inquire;
        int error;
    } cases[] = {
        {dir / "a.txt", dir / "a.txt", nullptr, FS_ERR_CANCELLED},
        {dir / "a.txt", dir / "a.txt", &yes, FS_ERR_COPY_TO_ITSELF},
        {dir / "b.txt", dir / "missing.txt", nullptr, FS_ERR_NOT_EXIST},
        {dir / "folder", dir / "a.txt", &yes, 44},
        {dir / "nofolder/b.txt", dir / "a.txt", nullptr, FS_ERR_INVALID_PATH},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(util.CopyOneFile(c.dest.c_str(), c.source.c_str(), nullptr, c.inquire)) << c.dest;
        EXPECT_EQ(util.GetErrorCode(), c.error) << c.dest;
    }
    EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "A");
    EXPECT_FALSE(util.CopyOneFile(nullptr, "/x", nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_BAD_ARGUMENT);
}

// The new file's name is checked against the source's folder: the folder's
// path and the name without its extension under 256 bytes together, and a
// name the file system takes; both paths are short enough on their own.
TEST(FileUtilTest, CopyOneFileChecksTheNameAgainstTheSourceFolder)
{
    ScopedTempDir dir;
    const std::string folder = dir / std::string(140, 's');
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteWholeFile(folder + "/a.txt", "A");
    struct Case
    {
        std::string name;
        bool copies;
    } cases[] = {
        {std::string(255 - folder.size(), 'n') + ".t", true},
        {std::string(256 - folder.size(), 'n') + ".t", false},
        {"a=b.txt", false},
        {"plain.txt", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string dest = dir / c.name;
        ASSERT_LT(dest.size(), 256u);
        UFileUtil util;
        EXPECT_EQ(util.CopyOneFile(dest.c_str(), (folder + "/a.txt").c_str(), nullptr, nullptr), c.copies);
        if (c.copies)
        {
            EXPECT_EQ(ReadWholeFile(dest), "A");
        }
        else
        {
            EXPECT_EQ(util.GetErrorCode(), FS_ERR_INVALID_PATH);
            EXPECT_FALSE(std::filesystem::exists(dest));
        }
    }
    EXPECT_FALSE(HasPartFile(dir.Path()));
}

TEST(FileUtilTest, ReadOnlyDestinationIsReplacedOnlyWhenAllowed)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "src.txt", "new");
    WriteWholeFile(dir / "dst.txt", "old");
    MakeReadOnly(dir / "dst.txt");
    UFileUtil util;
    EXPECT_FALSE(util.CopyOneFile((dir / "dst.txt").c_str(), (dir / "src.txt").c_str(), nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_CANCELLED);
    EXPECT_EQ(ReadWholeFile(dir / "dst.txt"), "old");
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    EXPECT_TRUE(util.CopyOneFile(UString((dir / "dst.txt").c_str()), UString((dir / "src.txt").c_str()), nullptr, &yes));
    EXPECT_EQ(ReadWholeFile(dir / "dst.txt"), "new");
    ASSERT_EQ(yes.replaceAsked.size(), 1u);
    EXPECT_EQ(yes.replaceAsked[0], dir / "dst.txt");
}

TEST(FileUtilTest, AStoppedCopyKeepsTheExistingDestination)
{
    ScopedTempDir dir;
    std::string data(0x40000 * 3 + 10, 'n');
    WriteWholeFile(dir / "src.bin", data);
    WriteWholeFile(dir / "dst.bin", "precious old content");
    UFileUtil util;
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    RecordingNotify stopSecond(2);
    EXPECT_FALSE(util.CopyOneFile((dir / "dst.bin").c_str(), (dir / "src.bin").c_str(), &stopSecond, &yes));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_CANCELLED);
    EXPECT_EQ(stopSecond.calls.size(), 2u);
    // The old file is still whole, and no partial copy is left behind.
    EXPECT_EQ(ReadWholeFile(dir / "dst.bin"), "precious old content");
    EXPECT_FALSE(HasPartFile(dir.Path()));

    // A new destination stopped after its first block does not exist.
    RecordingNotify stopFirst(1);
    EXPECT_FALSE(util.CopyOneFile((dir / "new.bin").c_str(), (dir / "src.bin").c_str(), &stopFirst, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_CANCELLED);
    EXPECT_FALSE(FileExists(dir / "new.bin"));
    EXPECT_FALSE(HasPartFile(dir.Path()));
}

TEST(FileUtilTest, CopyAcrossFileSystemsKeepsDataAndProgress)
{
    // Between file systems the kernel may refuse to copy; the copy goes on
    // through the buffer with the same data and the same notices.
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec))
        GTEST_SKIP() << "no /dev/shm";
    char pattern[] = "/dev/shm/zuf_test_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string shm = pattern;
    std::string data(0x40000 * 2 + 77, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 13 + 1);
    WriteWholeFile(shm + "/src.bin", data);
    ScopedTempDir dir;
    UFileUtil util;
    RecordingNotify notify;
    const bool copied = util.CopyOneFile((dir / "dst.bin").c_str(), (shm + "/src.bin").c_str(), &notify, nullptr);
    std::filesystem::remove_all(shm, ec);
    ASSERT_TRUE(copied) << util.GetErrorCode();
    EXPECT_EQ(ReadWholeFile(dir / "dst.bin"), data);
    const int64_t total = static_cast<int64_t>(data.size());
    EXPECT_EQ(notify.calls, (std::vector<Progress>{{total, 0x40000}, {total, 0x80000}, {total, total}}));
    EXPECT_FALSE(HasPartFile(dir.Path()));
}

TEST(FileUtilTest, CopyTreeWithMultiByteNames)
{
    ScopedTempDir dir;
    std::string src = dir / "src";
    ASSERT_EQ(::mkdir(src.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((src + "/" + kGbkName).c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((src + "/" + kUtf8Name).c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((src + "/empty").c_str(), 0755), 0);
    WriteWholeFile(src + "/" + kGbkName + "/" + kGbkName + ".txt", std::string(100, 'g'));
    WriteWholeFile(src + "/" + kUtf8Name + "/" + kUtf8Name + ".dcm", std::string(300000, 'u'));
    WriteWholeFile(src + "/top.txt", "top");
    std::string dst = dir / "dst";
    ASSERT_EQ(::mkdir(dst.c_str(), 0755), 0);

    UFileUtil util;
    uint32_t count = 0;
    uint64_t size = 0;
    ASSERT_TRUE(util.CalcFileSize(src.c_str(), count, size));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(size, 100u + 300000u + 3u + 4 * 20u);

    RecordingNotify notify;
    ASSERT_TRUE(util.CopyOneDir(dst.c_str(), src.c_str(), &notify, nullptr)) << util.GetErrorCode();
    EXPECT_EQ(ReadWholeFile(dst + "/src/" + kGbkName + "/" + kGbkName + ".txt"), std::string(100, 'g'));
    EXPECT_EQ(ReadWholeFile(dst + "/src/" + kUtf8Name + "/" + kUtf8Name + ".dcm"), std::string(300000, 'u'));
    EXPECT_EQ(ReadWholeFile(dst + "/src/top.txt"), "top");
    EXPECT_TRUE(std::filesystem::is_directory(dst + "/src/empty"));
    ASSERT_FALSE(notify.calls.empty());
    EXPECT_EQ(notify.calls.back().first, static_cast<int64_t>(size));
    EXPECT_EQ(notify.calls.back().second, static_cast<int64_t>(size));

    // The whole tree again: the existing top folder is asked about once.
    ScriptedInquire no(UFileUtilInquire::RESULT_NO);
    RecordingNotify again;
    ASSERT_TRUE(util.CopyOneDir(dst.c_str(), src.c_str(), &again, &no));
    EXPECT_EQ(no.replaceAsked, std::vector<std::string>{dst + "/src"});
    ASSERT_EQ(again.calls.size(), 1u);
    EXPECT_EQ(again.calls[0].second, static_cast<int64_t>(size));
}

TEST(FileUtilTest, CopyOntoItselfOrIntoItsOwnFolder)
{
    ScopedTempDir dir;
    ASSERT_EQ(::mkdir((dir / "a").c_str(), 0755), 0);
    WriteWholeFile(dir / "a/f.txt", "x");
    UFileUtil util;
    struct Case
    {
        std::string dest;
        std::string source;
    } cases[] = {
        {dir.Path(), dir / "a"},
        {dir.Path() + "/", dir / "a"},
        {dir / "a", dir / "a"},
        {dir / "a", dir / "a/f.txt"},
    };
    for (const Case& c : cases)
    {
        UStringArray sources;
        sources.insert(UString(c.source.c_str()));
        EXPECT_FALSE(util.CopyFile(c.dest.c_str(), sources, nullptr, nullptr)) << c.dest << " " << c.source;
        EXPECT_EQ(util.GetErrorCode(), FS_ERR_COPY_TO_ITSELF) << c.dest << " " << c.source;
    }
    ASSERT_EQ(::mkdir((dir / "a/sub").c_str(), 0755), 0);
    EXPECT_FALSE(util.CopyOneDir((dir / "a/sub").c_str(), (dir / "a").c_str(), nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_COPY_TO_ITSELF);
    const char* none[] = {"x"};
    EXPECT_FALSE(util.CopyFile((dir / "nofolder").c_str(), none, 1, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_NOT_EXIST);
}

TEST(FileUtilTest, NoToAllSkipsExistingSources)
{
    ScopedTempDir dir;
    ASSERT_EQ(::mkdir((dir / "in").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "out").c_str(), 0755), 0);
    WriteWholeFile(dir / "in/one.txt", "11111");
    WriteWholeFile(dir / "in/two.txt", "22");
    WriteWholeFile(dir / "in/three.txt", "333");
    WriteWholeFile(dir / "out/one.txt", "old1");
    WriteWholeFile(dir / "out/three.txt", "old3");
    UString sources[] = {UString((dir / "in/one.txt").c_str()), UString((dir / "in/two.txt").c_str()),
                         UString((dir / "in/three.txt").c_str())};
    UFileUtil util;
    ScriptedInquire noToAll(UFileUtilInquire::RESULT_NO_TO_ALL);
    RecordingNotify notify;
    ASSERT_TRUE(util.CopyFile(UString((dir / "out").c_str()), sources, 3, &notify, &noToAll));
    EXPECT_EQ(noToAll.replaceAsked.size(), 1u);
    EXPECT_EQ(ReadWholeFile(dir / "out/one.txt"), "old1");
    EXPECT_EQ(ReadWholeFile(dir / "out/two.txt"), "22");
    EXPECT_EQ(ReadWholeFile(dir / "out/three.txt"), "old3");
    ASSERT_FALSE(notify.calls.empty());
    EXPECT_EQ(notify.calls.front().second, 5);
    EXPECT_EQ(notify.calls.back().second, 10);

    ScriptedInquire cancel(UFileUtilInquire::RESULT_CANCEL);
    EXPECT_FALSE(util.CopyFile(UString((dir / "out").c_str()), sources, 3, nullptr, &cancel));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_CANCELLED);
}

TEST(FileUtilTest, CalcFileSizeOfSmallTrees)
{
    ScopedTempDir dir;
    ASSERT_EQ(::mkdir((dir / "empty").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "t").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "t/sub").c_str(), 0755), 0);
    WriteWholeFile(dir / "t/f.bin", std::string(100, 'x'));
    UFileUtil util;
    uint32_t count = 99;
    uint64_t size = 99;
    ASSERT_TRUE(util.CalcFileSize((dir / "empty").c_str(), count, size));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(size, 20u);
    ASSERT_TRUE(util.CalcFileSize(UString((dir / "t").c_str()), count, size));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(size, 140u);
    ASSERT_TRUE(util.CalcFileSize((dir / "t/f.bin").c_str(), count, size));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(size, 100u);
    EXPECT_FALSE(util.CalcFileSize((dir / "missing").c_str(), count, size));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_NOT_EXIST);
}

TEST(FileUtilTest, DelOneDirKeepsAFileTheUserDeclined)
{
    ScopedTempDir dir;
    std::string tree = dir / "tree";
    ASSERT_EQ(::mkdir(tree.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((tree + "/sub").c_str(), 0755), 0);
    WriteWholeFile(tree + "/sub/keep.txt", "k");
    WriteWholeFile(tree + "/sub/plain.txt", "p");
    WriteWholeFile(tree + "/other.txt", "o");
    MakeReadOnly(tree + "/sub/keep.txt");
    UFileUtil util;
    RecordingNotify notify;
    EXPECT_FALSE(util.DelOneDir(tree.c_str(), &notify, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_DIR_NOT_EMPTY);
    EXPECT_EQ(ReadWholeFile(tree + "/sub/keep.txt"), "k");
    EXPECT_FALSE(FileExists(tree + "/sub/plain.txt"));
    EXPECT_FALSE(FileExists(tree + "/other.txt"));
    // Every item below the top folder is counted once.
    ASSERT_EQ(notify.calls.size(), 4u);
    EXPECT_EQ(notify.calls.back(), (Progress{5, 4}));

    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    EXPECT_TRUE(util.DelOneDir(UString(tree.c_str()), nullptr, &yes));
    EXPECT_EQ(yes.deleteAsked, std::vector<std::string>{tree + "/sub/keep.txt"});
    EXPECT_FALSE(FileExists(tree));
    EXPECT_TRUE(util.DelOneDir(tree.c_str(), nullptr, nullptr)); // nothing left to do
}

TEST(FileUtilTest, DelTreeAndSubDir)
{
    ScopedTempDir dir;
    std::string tree = dir / "tree";
    ASSERT_EQ(::mkdir(tree.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((tree + "/a").c_str(), 0755), 0);
    WriteWholeFile(tree + "/a/ro.txt", "r");
    WriteWholeFile(tree + "/b.txt", "b");
    WriteWholeFile(dir / "single.txt", "s");
    MakeReadOnly(tree + "/a/ro.txt");
    UFileUtil util;
    const std::string p0 = dir / "single.txt";
    const char* paths[] = {p0.c_str(), tree.c_str()};
    EXPECT_FALSE(util.DelTree(paths, 2, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_DIR_NOT_EMPTY);
    EXPECT_FALSE(FileExists(p0));
    EXPECT_FALSE(FileExists(tree + "/b.txt"));
    EXPECT_TRUE(FileExists(tree + "/a/ro.txt"));

    ScriptedInquire yesToAll(UFileUtilInquire::RESULT_YES_TO_ALL);
    WriteWholeFile(tree + "/c.txt", "c");
    EXPECT_TRUE(util.DelOneSubDir(tree.c_str(), nullptr, &yesToAll));
    EXPECT_TRUE(std::filesystem::is_directory(tree));
    EXPECT_EQ(FileCountIn(tree), 0);

    const char* root[] = {"/"};
    EXPECT_FALSE(util.DelTree(root, 1, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_BAD_ARGUMENT);
}

TEST(FileUtilTest, DelFileAndDeleteFile)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "ro.txt", "r");
    MakeReadOnly(dir / "ro.txt");
    UFileUtil util;
    EXPECT_FALSE(util.DelFile((dir / "ro.txt").c_str(), nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_CANCELLED);
    EXPECT_TRUE(FileExists(dir / "ro.txt"));
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    EXPECT_TRUE(util.DelFile((dir / "ro.txt").c_str(), &yes));
    EXPECT_FALSE(FileExists(dir / "ro.txt"));

    WriteWholeFile(dir / "ro2.txt", "r");
    MakeReadOnly(dir / "ro2.txt");
    EXPECT_TRUE(util.DeleteFile(UString((dir / "ro2.txt").c_str())));
    EXPECT_FALSE(FileExists(dir / "ro2.txt"));
    EXPECT_FALSE(util.DelFile((dir / "missing.txt").c_str(), nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_NOT_EXIST);
}

TEST(FileUtilTest, PreWrite)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "report.txt", "x");
    UFileUtil util;
    EXPECT_FALSE(util.PreWrite((dir / "report.txt").c_str(), nullptr, 0));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_FILE_EXISTS);
    MakeReadOnly(dir / "report.txt");
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    EXPECT_FALSE(util.PreWrite((dir / "report.txt").c_str(), &yes, 0));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_READ_ONLY);
    EXPECT_TRUE(util.PreWrite((dir / "new.txt").c_str(), nullptr, 0));
    EXPECT_TRUE(util.PreWrite((dir / "new.txt").c_str(), nullptr, 1));
    EXPECT_FALSE(util.PreWrite((dir / "new.txt").c_str(), nullptr, 0x7FFFFFFF));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_NO_SPACE);
    UFsObj fs;
    ASSERT_TRUE(fs.SetAttributes((dir / "report.txt").c_str(), 0x02));
    EXPECT_TRUE(util.PreWrite((dir / "report.txt").c_str(), &yes, 0));
    EXPECT_FALSE(FileExists(dir / "report.txt"));
}

TEST(FileUtilTest, ListsAndFilters)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "a.JPG", "");
    WriteWholeFile(dir / "b.bmp", "");
    WriteWholeFile(dir / "c.png", "");
    ASSERT_EQ(::mkdir((dir / "s1").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "s1/s2").c_str(), 0755), 0);
    WriteWholeFile(dir / "s1/d.txt", "");
    WriteWholeFile(dir / "s1/s2/e.txt", "");
    UFileUtil util;
    struct Case
    {
        const char* filter;
        bool ok;
        std::vector<std::string> names;
    } cases[] = {
        {"jpg|BMP", true, {"a.JPG", "b.bmp"}},
        {"|jpg", true, {"a.JPG"}},
        {"png|x-y|jpg", true, {"c.png"}},
        {nullptr, true, {"a.JPG", "b.bmp", "c.png"}},
    };
    for (const Case& c : cases)
    {
        UStringArray out;
        EXPECT_EQ(util.BuildDirFileSet(dir.Path().c_str(), out, c.filter), c.ok) << (c.filter ? c.filter : "null");
        std::vector<std::string> got = Entries(out);
        std::sort(got.begin(), got.end());
        std::vector<std::string> want;
        for (const std::string& n : c.names)
            want.push_back(dir / n);
        EXPECT_EQ(got, want) << (c.filter ? c.filter : "null");
    }
    for (const char* bad : {"*.jpg", ""})
    {
        UStringArray out;
        EXPECT_FALSE(util.BuildDirFileSet(dir.Path().c_str(), out, bad)) << bad;
        EXPECT_EQ(util.GetErrorCode(), FS_ERR_FAILED) << bad;
        EXPECT_FALSE(util.BuildDirFileSet(UString(dir.Path().c_str()), out, UString(bad))) << bad;
    }
    UFileUtil fresh;
    UStringArray out;
    EXPECT_FALSE(fresh.BuildDirFileSet((dir / "missing").c_str(), out, "jpg"));
    EXPECT_EQ(fresh.GetErrorCode(), FS_ERR_NONE);

    UStringArray files;
    files.insert(UString("stale"));
    ASSERT_TRUE(util.GetFileList(dir.Path().c_str(), files));
    std::vector<std::string> list = Entries(files);
    ASSERT_EQ(list.size(), 5u);
    // Breadth-first: the top folder's files come before those of s1, then s2.
    EXPECT_EQ(list[3], dir / "s1/d.txt");
    EXPECT_EQ(list[4], dir / "s1/s2/e.txt");

    UStringArray subs;
    ASSERT_TRUE(util.GetSubDir(UString(dir.Path().c_str()), subs));
    EXPECT_EQ(Entries(subs), std::vector<std::string>{"s1"});
    UStringArray subFiles;
    ASSERT_TRUE(util.GetSubFile((dir / "s1").c_str(), subFiles));
    EXPECT_EQ(Entries(subFiles), std::vector<std::string>{dir / "s1/d.txt"});

    EXPECT_TRUE(util.IsDirEmpty((dir / "missing").c_str()));
    EXPECT_FALSE(util.IsDirEmpty(dir.Path().c_str()));
    ASSERT_EQ(::mkdir((dir / "e1").c_str(), 0755), 0);
    EXPECT_TRUE(util.IsDirEmpty((dir / "e1").c_str()));
    ASSERT_EQ(::mkdir((dir / "e1/e2").c_str(), 0755), 0);
    EXPECT_FALSE(util.IsDirEmpty((dir / "e1").c_str()));
}

TEST(FileUtilTest, ParseFilterForms)
{
    char entries[9][8];
    int count = -1;
    char f1[] = "jpg|png|x-y";
    EXPECT_TRUE(UFileUtil::ParseFilter(f1, count, entries));
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(entries[0], "JPG");
    EXPECT_STREQ(entries[1], "PNG");
    char f2[] = "x-y";
    EXPECT_FALSE(UFileUtil::ParseFilter(f2, count, entries));
    char f3[] = "JPG";
    EXPECT_TRUE(UFileUtil::ParseFilter(f3, count, entries));
    EXPECT_EQ(count, 1);
    char f4[] = "a|b|c|d|e|f|g|h|i|j|k";
    EXPECT_TRUE(UFileUtil::ParseFilter(f4, count, entries));
    EXPECT_EQ(count, 9);

    UString t1("jpg|PNG|bmp");
    UStringArray out;
    EXPECT_TRUE(UFileUtil::ParseFilter(t1, count, out));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"JPG", "PNG", "BMP"}));
    UString t2("JPG");
    UStringArray out2;
    EXPECT_FALSE(UFileUtil::ParseFilter(t2, count, out2));
    UString t3("JPG|");
    UStringArray out3;
    EXPECT_TRUE(UFileUtil::ParseFilter(t3, count, out3));
    EXPECT_EQ(count, 1);
}

TEST(FileUtilTest, FolderChains)
{
    ScopedTempDir dir;
    UFileUtil util;
    EXPECT_TRUE(util.RecurBuildDir("/"));
    std::string deep = dir / "a/b/c";
    ASSERT_TRUE(util.RecurBuildDir(deep.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(util.RecurBuildDir((deep + "/").c_str()));
    WriteWholeFile(dir / "file", "x");
    EXPECT_FALSE(util.RecurBuildDir((dir / "file/b").c_str()));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_INVALID_PATH);
    ASSERT_TRUE(util.MakeDirForFullPathFileName((dir / "m/n/f.txt").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "m/n"));
    EXPECT_FALSE(FileExists(dir / "m/n/f.txt"));
    EXPECT_FALSE(util.MakeDirForFullPathFileName("f.txt"));

    char out[256];
    ASSERT_TRUE(util.GetFilePath("C:\\a\\b.txt", out));
    EXPECT_STREQ(out, "C:\\a");
    ASSERT_TRUE(util.GetFilePath("C:\\b.txt", out));
    EXPECT_STREQ(out, "C:");
    ASSERT_TRUE(util.GetFilePath("/a/b.txt", out));
    EXPECT_STREQ(out, "/a");
    EXPECT_FALSE(util.GetFilePath("b.txt", out));
}

TEST(FileUtilTest, MoveRenamesWithinAFileSystem)
{
    ScopedTempDir dir;
    ASSERT_EQ(::mkdir((dir / "src").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "src/" + kGbkName).c_str(), 0755), 0);
    WriteWholeFile(dir / "src/" + kGbkName + "/x.txt", "x");
    WriteWholeFile(dir / "src/y.txt", "y");
    ASSERT_EQ(::mkdir((dir / "dst").c_str(), 0755), 0);
    struct stat before;
    ASSERT_EQ(::stat((dir / "src/y.txt").c_str(), &before), 0);
    UStringArray sources;
    sources.insert(UString((dir / "src/y.txt").c_str()));
    sources.insert(UString((dir / "src/" + kGbkName).c_str()));
    UFileUtil util;
    RecordingNotify notify;
    ASSERT_TRUE(util.MoveFiles(UString((dir / "dst").c_str()), sources, &notify, nullptr)) << util.GetErrorCode();
    struct stat after;
    ASSERT_EQ(::stat((dir / "dst/y.txt").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(ReadWholeFile(dir / "dst/" + kGbkName + "/x.txt"), "x");
    EXPECT_FALSE(FileExists(dir / "src/y.txt"));
    EXPECT_FALSE(FileExists(dir / "src/" + kGbkName));
    ASSERT_FALSE(notify.calls.empty());
    EXPECT_EQ(notify.calls.back().second, notify.calls.back().first);

    // An existing target is kept when the inquiry says no.
    WriteWholeFile(dir / "src/y.txt", "again");
    UStringArray one;
    one.insert(UString((dir / "src/y.txt").c_str()));
    ASSERT_TRUE(util.MoveFile((dir / "dst").c_str(), one, nullptr, nullptr));
    EXPECT_EQ(ReadWholeFile(dir / "dst/y.txt"), "y");
    EXPECT_TRUE(FileExists(dir / "src/y.txt"));
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    ASSERT_TRUE(util.MoveFile((dir / "dst").c_str(), one, nullptr, &yes));
    EXPECT_EQ(ReadWholeFile(dir / "dst/y.txt"), "again");
    EXPECT_FALSE(FileExists(dir / "src/y.txt"));
}

namespace
{
// A temporary folder on another file system than the test's temporary
// folder, when the machine has one (the shared-memory file system).
std::string OtherFileSystemDir(const std::string& near)
{
    struct stat a;
    struct stat b;
    if (::stat(near.c_str(), &a) != 0 || ::stat("/dev/shm", &b) != 0 || a.st_dev == b.st_dev)
        return std::string();
    char pattern[] = "/dev/shm/zuf_test_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return made == nullptr ? std::string() : std::string(made);
}
} // namespace

TEST(FileUtilTest, MoveAcrossFileSystemsCopiesAndDeletes)
{
    ScopedTempDir dir;
    std::string other = OtherFileSystemDir(dir.Path());
    if (other.empty())
        GTEST_SKIP() << "no second file system";
    ASSERT_EQ(::mkdir((dir / "dst").c_str(), 0755), 0);
    // The first source lies on the destination's file system, the second
    // on another one: each decides for itself how it is moved.
    WriteWholeFile(dir / "near.txt", "near");
    ASSERT_EQ(::mkdir((other + "/tree").c_str(), 0755), 0);
    WriteWholeFile(other + "/tree/" + kUtf8Name + ".bin", std::string(0x40000 + 5, 'f'));
    WriteWholeFile(other + "/far.txt", "far");
    UStringArray sources;
    sources.insert(UString((dir / "near.txt").c_str()));
    sources.insert(UString((other + "/far.txt").c_str()));
    sources.insert(UString((other + "/tree").c_str()));
    UFileUtil util;
    bool moved = util.MoveFile((dir / "dst").c_str(), sources, nullptr, nullptr);
    int error = util.GetErrorCode();
    std::error_code ec;
    bool farLeft = FileExists(other + "/far.txt");
    bool treeLeft = FileExists(other + "/tree");
    std::filesystem::remove_all(other, ec);
    ASSERT_TRUE(moved) << error;
    EXPECT_EQ(ReadWholeFile(dir / "dst/near.txt"), "near");
    EXPECT_EQ(ReadWholeFile(dir / "dst/far.txt"), "far");
    EXPECT_EQ(ReadWholeFile(dir / "dst/tree/" + kUtf8Name + ".bin"), std::string(0x40000 + 5, 'f'));
    EXPECT_FALSE(FileExists(dir / "near.txt"));
    EXPECT_FALSE(farLeft);
    EXPECT_FALSE(treeLeft);
}

TEST(FileUtilTest, MoveErrors)
{
    ScopedTempDir dir;
    ASSERT_EQ(::mkdir((dir / "a").c_str(), 0755), 0);
    UFileUtil util;
    UStringArray empty;
    EXPECT_FALSE(util.MoveFile(dir.Path().c_str(), empty, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_BAD_ARGUMENT);
    UStringArray self;
    self.insert(UString((dir / "a").c_str()));
    EXPECT_FALSE(util.MoveFile((dir / "a").c_str(), self, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_COPY_TO_ITSELF);
    EXPECT_FALSE(util.MoveFile(dir.Path().c_str(), self, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_COPY_TO_ITSELF);
    EXPECT_FALSE(util.MoveFile((dir / "missing").c_str(), self, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_NOT_EXIST);
    UStringArray missing;
    missing.insert(UString((dir / "nothing.txt").c_str()));
    EXPECT_FALSE(util.MoveFile((dir / "a").c_str(), missing, nullptr, nullptr));
    EXPECT_EQ(util.GetErrorCode(), FS_ERR_NOT_EXIST);
}

#include "UDrvSymbol.h"

TEST(FileUtilTest, CopyAndMoveOnADriveLetter)
{
    ScopedDriveTable drives;
    ScopedTempDir dir;
    ASSERT_TRUE(UBasicFileFunc::MapDrive('E', dir.Path().c_str()));
    ASSERT_EQ(::mkdir((dir / "in").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "out").c_str(), 0755), 0);
    WriteWholeFile(dir / "in/a.txt", "new");
    WriteWholeFile(dir / "out/a.txt", "old");
    UFileUtil util;
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    ASSERT_TRUE(util.CopyOneFile("E:\\out\\a.txt", "E:\\in\\a.txt", nullptr, &yes)) << util.GetErrorCode();
    EXPECT_EQ(ReadWholeFile(dir / "out/a.txt"), "new");
    EXPECT_FALSE(HasPartFile(dir / "out"));
    WriteWholeFile(dir / "in/b.txt", "b");
    UStringArray sources;
    sources.insert(UString("E:\\in\\b.txt"));
    ASSERT_TRUE(util.MoveFile("E:\\out", sources, nullptr, nullptr)) << util.GetErrorCode();
    EXPECT_EQ(ReadWholeFile(dir / "out/b.txt"), "b");
    EXPECT_FALSE(FileExists(dir / "in/b.txt"));
}

// Each failing operation leaves its own reason; a fresh utility holds the
// success code, so a failure that kept it would read as success.
TEST(FileUtilTest, FailuresNeverReportSuccess)
{
    ScopedTempDir dir;
    // A file copied into a folder that holds a folder of the same name.
    WriteWholeFile(dir / "f.txt", "F");
    ASSERT_EQ(::mkdir((dir / "dest").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "dest/f.txt").c_str(), 0755), 0);
    {
        UFileUtil util;
        ASSERT_EQ(util.GetErrorCode(), FS_ERR_NONE);
        UStringArray sources;
        sources.insert(UString((dir / "f.txt").c_str()));
        EXPECT_FALSE(util.CopyFile((dir / "dest").c_str(), sources, nullptr, nullptr));
        EXPECT_NE(util.GetErrorCode(), FS_ERR_NONE);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "dest/f.txt"));
    }
    // An empty folder that may not be deleted.
    ASSERT_EQ(::mkdir((dir / "kept").c_str(), 0555), 0);
    {
        UFileUtil util;
        EXPECT_FALSE(util.DelOneDir((dir / "kept").c_str(), nullptr, nullptr));
        EXPECT_EQ(util.GetErrorCode(), FS_ERR_READ_ONLY);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "kept"));
    }
    // A full folder whose own delete fails after its contents are gone.
    std::string tree = dir / "kept/tree";
    ::chmod((dir / "kept").c_str(), 0755);
    ASSERT_EQ(::mkdir(tree.c_str(), 0755), 0);
    WriteWholeFile(tree + "/x.txt", "x");
    {
        UFileUtil util;
        struct Blocker : UFileUtilProgressNotify
        {
            std::string folder;
            int NoticeProgess(int64_t, int64_t) override
            {
                // The last item is gone: a new file now keeps the folder.
                WriteWholeFile(folder + "/late.txt", "l");
                return 0;
            }
        } blocker;
        blocker.folder = tree;
        EXPECT_FALSE(util.DelOneDir(tree.c_str(), &blocker, nullptr));
        EXPECT_EQ(util.GetErrorCode(), FS_ERR_DIR_NOT_EMPTY);
    }
    // DeleteFile on a missing file and on a folder.
    {
        UFileUtil util;
        EXPECT_FALSE(util.DeleteFile((dir / "missing.txt").c_str()));
        EXPECT_EQ(util.GetErrorCode(), FS_ERR_NOT_EXIST);
    }
    {
        UFileUtil util;
        EXPECT_FALSE(util.DeleteFile((dir / "dest/f.txt").c_str()));
        EXPECT_EQ(util.GetErrorCode(), FS_ERR_READ_ONLY);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "dest/f.txt"));
    }
}

// Each file of a copied tree, and a lone copied file, keeps the attributes
// it had: read-only, hidden, system, archive and their mixes, and none.
TEST(FileUtilTest, CopiesKeepEachFilesAttributes)
{
    const std::vector<uint32_t> kAttributeSets = {0x00, 0x01, 0x02, 0x04, 0x20, 0x03, 0x27};
    ScopedTempDir dir;
    std::string src = dir / "src";
    ASSERT_EQ(::mkdir(src.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((src + "/sub").c_str(), 0755), 0);
    UFsObj fs;
    for (size_t i = 0; i < kAttributeSets.size(); ++i)
    {
        for (const std::string& folder : {src, src + "/sub"})
        {
            const std::string file = folder + "/f" + std::to_string(i) + ".txt";
            WriteWholeFile(file, std::string(10 + i, 'a'));
            ASSERT_TRUE(fs.SetAttributes(file.c_str(), kAttributeSets[i]));
        }
    }
    // A link to a marked file is copied as the file's data with the
    // attributes the link itself has.
    const std::string linked = src + "/f" + std::to_string(kAttributeSets.size() - 1) + ".txt";
    ASSERT_EQ(::symlink(linked.c_str(), (src + "/sub/link.txt").c_str()), 0);
    uint32_t linkAttributes = 0xFF;
    ASSERT_TRUE(fs.GetAttributes((src + "/sub/link.txt").c_str(), linkAttributes));
    std::string dst = dir / "dst";
    std::string lone = dir / "lone";
    ASSERT_EQ(::mkdir(dst.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(lone.c_str(), 0755), 0);

    UFileUtil util;
    ASSERT_TRUE(util.CopyOneDir(dst.c_str(), src.c_str(), nullptr, nullptr)) << util.GetErrorCode();
    {
        const std::string copy = dst + "/src/sub/link.txt";
        uint32_t attributes = 0xFF;
        ASSERT_TRUE(fs.GetAttributes(copy.c_str(), attributes));
        EXPECT_EQ(attributes, linkAttributes);
        EXPECT_FALSE(std::filesystem::is_symlink(copy));
        EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(linked));
    }
    for (size_t i = 0; i < kAttributeSets.size(); ++i)
    {
        const std::string name = "/f" + std::to_string(i) + ".txt";
        const std::string source = src + name;
        const char* sources[] = {source.c_str()};
        ASSERT_TRUE(util.CopyFile(lone.c_str(), sources, 1, nullptr, nullptr)) << util.GetErrorCode();
        for (const std::string& copy : {dst + "/src" + name, dst + "/src/sub" + name, lone + name})
        {
            uint32_t attributes = 0xFF;
            ASSERT_TRUE(fs.GetAttributes(copy.c_str(), attributes)) << copy;
            EXPECT_EQ(attributes, kAttributeSets[i]) << copy;
            EXPECT_EQ(ReadWholeFile(copy), std::string(10 + i, 'a')) << copy;
        }
    }
}

namespace
{
// The names made in a folder while it is watched: the copy's temporary
// name appears only once its data is complete, so the folder is watched
// rather than looked at from the observer.
class TemporaryWatcher
{
public:
    explicit TemporaryWatcher(const std::string& folder)
        : m_Fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_Fd, 0);
        EXPECT_GE(::inotify_add_watch(m_Fd, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    }
    ~TemporaryWatcher() { ::close(m_Fd); }
    TemporaryWatcher(const TemporaryWatcher&) = delete;
    TemporaryWatcher& operator=(const TemporaryWatcher&) = delete;
    // The temporary names made since the last call.
    std::vector<std::string> Seen()
    {
        std::vector<std::string> seen;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_Fd, buffer, sizeof(buffer))) > 0)
        {
            for (char* p = buffer; p < buffer + n;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                const std::string name = event->len > 0 ? event->name : "";
                if (name.find(".part") != std::string::npos)
                    seen.push_back(name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    }

private:
    int m_Fd;
};

std::string TemporaryNameAfter(const std::string& seen, unsigned steps)
{
    char pid[16];
    std::snprintf(pid, sizeof(pid), "%x", static_cast<unsigned>(::getpid()) & 0xFFFFu);
    const std::string prefix = std::string("~zc") + pid;
    EXPECT_EQ(seen.compare(0, prefix.size(), prefix), 0) << seen;
    const std::string counter = seen.substr(prefix.size(), seen.size() - prefix.size() - 5);
    char name[64];
    std::snprintf(name, sizeof(name), "%s%lx.part", prefix.c_str(), (std::stoul(counter, nullptr, 16) + steps) & 0xFFFFFu);
    return name;
}
} // namespace

// Names a copy would take for its temporary file that are already in use
// (a file, a read-only file, a folder, a link to a missing file) are passed
// over and left as they were; the copy still lands whole. A copy takes a
// temporary name when the destination exists: both copies here replace one.
TEST(FileUtilTest, CopyPassesOverTemporaryNamesInUse)
{
    ScopedTempDir dir;
    std::string dst = dir / "dst";
    ASSERT_EQ(::mkdir(dst.c_str(), 0755), 0);
    WriteWholeFile(dir / "first.bin", "first");
    WriteWholeFile(dir / "second.bin", std::string(0x40000 + 3, 's'));
    WriteWholeFile(dst + "/first.bin", "old first");
    WriteWholeFile(dst + "/second.bin", "old second");
    TemporaryWatcher watcher(dst);
    ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
    UFileUtil util;
    ASSERT_TRUE(util.CopyOneFile((dst + "/first.bin").c_str(), (dir / "first.bin").c_str(), nullptr, &yes));
    EXPECT_EQ(ReadWholeFile(dst + "/first.bin"), "first");
    const std::vector<std::string> made = watcher.Seen();
    ASSERT_EQ(made.size(), 1u);
    const std::string seen = made.front();

    WriteWholeFile(dst + "/" + TemporaryNameAfter(seen, 1), "squat");
    WriteWholeFile(dst + "/" + TemporaryNameAfter(seen, 2), "kept");
    MakeReadOnly(dst + "/" + TemporaryNameAfter(seen, 2));
    ASSERT_EQ(::mkdir((dst + "/" + TemporaryNameAfter(seen, 3)).c_str(), 0755), 0);
    const std::string elsewhere = dir / "elsewhere.bin";
    ASSERT_EQ(::symlink(elsewhere.c_str(), (dst + "/" + TemporaryNameAfter(seen, 4)).c_str()), 0);

    watcher.Seen();
    const std::string source = dir / "second.bin";
    const char* sources[] = {source.c_str()};
    ASSERT_TRUE(util.CopyFile(dst.c_str(), sources, 1, nullptr, &yes)) << util.GetErrorCode();
    EXPECT_EQ(watcher.Seen(), std::vector<std::string>{TemporaryNameAfter(seen, 5)});
    EXPECT_EQ(ReadWholeFile(dst + "/second.bin"), std::string(0x40000 + 3, 's'));
    EXPECT_EQ(ReadWholeFile(dst + "/" + TemporaryNameAfter(seen, 1)), "squat");
    EXPECT_EQ(ReadWholeFile(dst + "/" + TemporaryNameAfter(seen, 2)), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(dst + "/" + TemporaryNameAfter(seen, 3)));
    // The link was not followed: nothing was written where it points.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(elsewhere)));
    EXPECT_TRUE(std::filesystem::is_symlink(dst + "/" + TemporaryNameAfter(seen, 4)));
    // The copy's own temporary file is gone.
    int parts = 0;
    for (auto& e : std::filesystem::directory_iterator(dst))
        parts += e.path().filename().string().find(".part") != std::string::npos ? 1 : 0;
    EXPECT_EQ(parts, 4);
}

namespace
{
// At every progress report: whether the destination exists yet, and
// whether any temporary name is in the folder.
class ArrivalWatcher : public UFileUtilProgressNotify
{
public:
    ArrivalWatcher(std::string dest, int stopAt) : m_Dest(std::move(dest)), m_StopAt(stopAt) {}
    int NoticeProgess(int64_t, int64_t) override
    {
        destSeen.push_back(std::filesystem::exists(std::filesystem::symlink_status(m_Dest)));
        partSeen.push_back(HasPartFile(std::filesystem::path(m_Dest).parent_path().string()));
        return static_cast<int>(destSeen.size()) == m_StopAt ? 1 : 0;
    }
    std::vector<bool> destSeen;
    std::vector<bool> partSeen;

private:
    std::string m_Dest;
    int m_StopAt;
};
} // namespace

// A copy to a new name shows nothing under that name, nor under any
// temporary one, until its data is complete; one that stops leaves nothing.
TEST(FileUtilTest, ANewCopyAppearsOnlyWhenComplete)
{
    ScopedTempDir dir;
    std::string data(0x40000 * 2 + 5, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 13 + 1);
    WriteWholeFile(dir / "src.bin", data);
    ASSERT_EQ(::mkdir((dir / "out").c_str(), 0755), 0);
    for (int stopAt : {0, 1, 3})
    {
        SCOPED_TRACE(stopAt);
        const std::string dest = dir / ("out/copy" + std::to_string(stopAt) + ".bin");
        ArrivalWatcher watcher(dest, stopAt);
        UFileUtil util;
        const bool copied = util.CopyOneFile(dest.c_str(), (dir / "src.bin").c_str(), &watcher, nullptr);
        EXPECT_EQ(copied, stopAt == 0);
        ASSERT_EQ(watcher.destSeen.size(), stopAt == 0 ? 3u : static_cast<size_t>(stopAt));
        for (size_t i = 0; i < watcher.destSeen.size(); ++i)
        {
            EXPECT_FALSE(watcher.destSeen[i]) << i;
            EXPECT_FALSE(watcher.partSeen[i]) << i;
        }
        if (copied)
            EXPECT_EQ(ReadWholeFile(dest), data);
        else
            EXPECT_EQ(util.GetErrorCode(), FS_ERR_CANCELLED);
        EXPECT_EQ(std::filesystem::exists(dest), copied);
        EXPECT_FALSE(HasPartFile(dir / "out"));
    }
}

namespace
{
// Once the copy has told `at` reports, puts a link to `outside` in the
// place of `folder` (moved aside to `moved`).
class FolderSwapper : public UFileUtilProgressNotify
{
public:
    FolderSwapper(std::string folder, std::string moved, std::string outside, int at)
        : m_Folder(std::move(folder)), m_Moved(std::move(moved)), m_Outside(std::move(outside)), m_At(at)
    {
    }
    int NoticeProgess(int64_t, int64_t) override
    {
        if (++m_Calls == m_At)
        {
            swapped = ::rename(m_Folder.c_str(), m_Moved.c_str()) == 0 &&
                      ::symlink(m_Outside.c_str(), m_Folder.c_str()) == 0;
        }
        return 0;
    }
    bool swapped = false;

private:
    std::string m_Folder;
    std::string m_Moved;
    std::string m_Outside;
    int m_At;
    int m_Calls = 0;
};

size_t EntryCount(const std::string& folder)
{
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it)
        ++n;
    return n;
}
} // namespace

// A folder of the destination moved aside and replaced by a link while the
// copy runs (at the top of the copied tree or the folder being filled)
// never leads the copy out of the destination: what is left lands in the
// folder that was moved, nothing where the link points. The same when the
// copy replaces an earlier one, each file through a temporary name.
TEST(FileUtilTest, AFolderReplacedByALinkDoesNotLeadTheCopyAway)
{
    struct Case
    {
        const char* swapped; // below the destination folder
        int at;              // after this many progress reports
        bool existing;       // the destination holds an earlier copy
    } cases[] = {
        {"top", 3, false},   // top, top/a, top/a/f1 reported
        {"top/a", 4, false}, // and top/a/f2
        {"top", 6, false},   // all of top/a and top/b reported
        {"top", 3, true},
        {"top/a", 4, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.swapped) + " after " + std::to_string(c.at) + (c.existing ? " over" : ""));
        ScopedTempDir dir;
        const std::string src = dir / "top";
        for (const char* folder : {"top", "top/a", "top/b"})
            ASSERT_EQ(::mkdir((dir / folder).c_str(), 0755), 0);
        for (const char* file : {"top/a/f1", "top/a/f2", "top/a/f3", "top/b/g1", "top/b/g2", "top/z"})
            WriteWholeFile(dir / file, std::string("data of ") + file);
        // What the link leads to looks like the destination's tree.
        const std::string outside = dir / "outside";
        for (const char* folder : {"outside", "outside/a", "outside/b", "outside/top"})
            ASSERT_EQ(::mkdir((dir / folder).c_str(), 0755), 0);
        const std::string dst = dir / "dst";
        ASSERT_EQ(::mkdir(dst.c_str(), 0755), 0);
        if (c.existing)
        {
            for (const char* folder : {"dst/top", "dst/top/a", "dst/top/b"})
                ASSERT_EQ(::mkdir((dir / folder).c_str(), 0755), 0);
            for (const char* file : {"dst/top/a/f1", "dst/top/a/f2", "dst/top/a/f3", "dst/top/b/g1", "dst/top/b/g2"})
                WriteWholeFile(dir / file, "earlier");
        }

        const std::string target = dst + "/" + c.swapped;
        const std::string pointTo = std::string(c.swapped) == "top" ? outside : outside + "/a";
        FolderSwapper swapper(target, target + ".moved", pointTo, c.at);
        ScriptedInquire yes(UFileUtilInquire::RESULT_YES);
        UFileUtil util;
        const char* sources[] = {src.c_str()};
        EXPECT_TRUE(util.CopyFile(dst.c_str(), sources, 1, &swapper, &yes)) << util.GetErrorCode();
        ASSERT_TRUE(swapper.swapped);
        for (const char* folder : {"outside", "outside/a", "outside/b", "outside/top"})
            EXPECT_EQ(EntryCount(dir / folder), folder == std::string("outside") ? 3u : 0u) << folder;
        const std::string top = std::string(c.swapped) == "top" ? dst + "/top.moved" : dst + "/top";
        const std::string a = std::string(c.swapped) == "top/a" ? top + "/a.moved" : top + "/a";
        for (const char* name : {"f1", "f2", "f3"})
            EXPECT_EQ(ReadWholeFile(a + "/" + name), std::string("data of top/a/") + name);
        for (const char* name : {"g1", "g2"})
            EXPECT_EQ(ReadWholeFile(top + "/b/" + name), std::string("data of top/b/") + name);
        EXPECT_EQ(ReadWholeFile(top + "/z"), "data of top/z");
        EXPECT_FALSE(HasPartFile(a));
        EXPECT_FALSE(HasPartFile(top + "/b"));
    }
}

// Paths at the length limit: a destination path of 255 bytes is copied,
// one of 256 stops the copy before anything of the file is written.
TEST(FileUtilTest, TreeCopyAtThePathLengthLimit)
{
    for (size_t extra : {0u, 1u})
    {
        SCOPED_TRACE(extra);
        ScopedTempDir dir;
        const std::string src = dir / "s";
        const std::string dst = dir / "d";
        ASSERT_EQ(::mkdir(src.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(dst.c_str(), 0755), 0);
        // dst + "/s/" + A + "/" + B + "/" + file, 255 + extra bytes long.
        const std::string a(60, 'a');
        const std::string b(60, 'b');
        const size_t fixed = dst.size() + 3 + a.size() + 1 + b.size() + 1;
        ASSERT_LT(fixed + 10, 255u);
        const std::string file = std::string(255 + extra - fixed - 4, 'f') + ".dat";
        ASSERT_EQ(::mkdir((src + "/" + a).c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((src + "/" + a + "/" + b).c_str(), 0755), 0);
        const std::string inside = a + "/" + b + "/" + file;
        WriteWholeFile(src + "/" + inside, "long");
        const std::string to = dst + "/s/" + inside;
        ASSERT_EQ(to.size(), 255 + extra);
        UFileUtil util;
        const char* sources[] = {src.c_str()};
        const bool copied = util.CopyFile(dst.c_str(), sources, 1, nullptr, nullptr);
        EXPECT_EQ(copied, extra == 0);
        if (copied)
        {
            EXPECT_EQ(ReadWholeFile(to), "long");
        }
        else
        {
            EXPECT_EQ(util.GetErrorCode(), FS_ERR_NAME_TOO_LONG);
            EXPECT_FALSE(std::filesystem::exists(dst + "/s/" + a + "/" + b));
        }
    }
}

namespace
{
// What a tree copy reports, worked out from the source tree itself: the
// folder (20), then its entries in byte order of their names, a folder's
// tree in its place and a file with its size (one report per file of less
// than one block).
void ModelTreeProgress(const std::string& folder, std::vector<int64_t>& steps)
{
    steps.push_back(20);
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        const std::string path = folder + "/" + name;
        if (std::filesystem::is_directory(path))
            ModelTreeProgress(path, steps);
        else
            steps.push_back(static_cast<int64_t>(std::filesystem::file_size(path)));
    }
}

// A tree of three levels, files and folders whose names sort among each
// other, every file of its own size.
void MakeNestedTree(const std::string& root)
{
    ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
    int size = 1;
    for (const char* folder : {"B", "a", "a/m", "a/m/deep", "c.d", "z"})
        ASSERT_EQ(::mkdir((root + "/" + folder).c_str(), 0755), 0);
    for (const char* file : {"0.txt", "A", "b.bin", "a/x", "a/m/y.z", "a/m/deep/q", "a/n", "c.d/e", "Z.last"})
        WriteWholeFile(root + "/" + file, std::string(static_cast<size_t>(size++ * 7), 'k'));
}
} // namespace

// A nested tree copied between local folders and from and to a drive
// letter: every entry lands under its own names with the destination's
// separators, and the progress comes item by item in the listing's order.
TEST(FileUtilTest, NestedTreeCopiesInListingOrder)
{
    ScopedDriveTable drives;
    ScopedTempDir dir;
    ASSERT_TRUE(UBasicFileFunc::MapDrive('E', dir.Path().c_str()));
    MakeNestedTree(dir / "tree");
    std::vector<int64_t> model;
    ModelTreeProgress(dir / "tree", model);
    int64_t total = 0;
    for (int64_t step : model)
        total += step;
    struct Case
    {
        std::string dest;
        std::string source;
        std::string landed;
    } cases[] = {
        {dir / "local", dir / "tree", dir / "local/tree"},
        {dir / "fromdrive", "E:\\tree", dir / "fromdrive/tree"},
        {"E:\\todrive", dir / "tree", dir / "todrive/tree"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dest);
        ASSERT_EQ(::mkdir((c.landed.substr(0, c.landed.size() - 5)).c_str(), 0755), 0);
        UFileUtil util;
        RecordingNotify notify;
        const char* sources[] = {c.source.c_str()};
        ASSERT_TRUE(util.CopyFile(c.dest.c_str(), sources, 1, &notify, nullptr)) << util.GetErrorCode();
        ASSERT_EQ(notify.calls.size(), model.size());
        int64_t done = 0;
        for (size_t i = 0; i < model.size(); ++i)
        {
            done += model[i];
            EXPECT_EQ(notify.calls[i], (Progress{total, done})) << i;
        }
        for (auto& e : std::filesystem::recursive_directory_iterator(dir / "tree"))
        {
            const std::string rel = std::filesystem::relative(e.path(), dir / "tree").string();
            const std::string copy = c.landed + "/" + rel;
            if (e.is_directory())
                EXPECT_TRUE(std::filesystem::is_directory(copy)) << rel;
            else
                EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(e.path().string())) << rel;
        }
    }
}
