/*
 * Runs UFile against real files in temporary folders and checks three things after each step: the
 * return value, the code from GetErrorInfo, and what is actually on disk. The error code is state
 * of the object and is replaced by the next call, so the order of the checks matters. Most content
 * checks close the file first and then read it back by other means. The later tests cover
 * drive-letter paths, work without root's rights, files that have no name until Link gives them
 * one, and opening relative to a folder object.
 */
#include "FileTestSupport.h"
#include "FsErrorCode.h"
#include "UDrvSymbol.h"
#include "UFile.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Gives the string's own buffer, so reads land directly in the string. The string must already
// have the needed size, and the pointer is invalid once it is resized.
unsigned char* Bytes(std::string& s)
{
    return reinterpret_cast<unsigned char*>(s.data());
}
} // namespace

TEST(UFileTest, NewFileIsClosedWithSuccessCode)
{
    UFile f;
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NONE);
    UFile g(3, 4);
    EXPECT_EQ(g.GetErrorInfo(), 60);
}

TEST(UFileTest, OpenFailuresGiveTheirCodes)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "present.txt", "x");
    // Pads the path to exactly 255 bytes: with a folder path of 20 bytes, the slash adds 1 and the
    // name gets 234. One more byte gives the first length that is refused.
    std::string longPath = dir.Path() + "/" + std::string(255 - dir.Path().size() - 1, 'n');
    ASSERT_EQ(longPath.size(), 255u);
    std::string tooLong = longPath + "n";

    // Mode 0x301 would create the file, so a failure there comes from the path and not from a
    // missing file, while 0x201 alone does not create. A missing last name gives FS_ERR_NOT_EXIST,
    // but a missing parent, or a file used as a parent, gives FS_ERR_INVALID_PATH.
    struct Case
    {
        std::string path;
        unsigned short mode;
        int error;
    } cases[] = {
        {dir / "missing.txt", 0, FS_ERR_NOT_EXIST},
        {dir / "nofolder/missing.txt", 0, FS_ERR_INVALID_PATH},
        {dir / "nofolder/new.txt", 0x301, FS_ERR_INVALID_PATH},
        {dir / "present.txt/below", 0, FS_ERR_INVALID_PATH},
        {dir / "missing.txt", 0x201, FS_ERR_NOT_EXIST},
        {dir / ".hidden", 0x301, FS_ERR_INVALID_PATH},
        {dir / "trailing.", 0x301, FS_ERR_INVALID_PATH},
        {dir / "x;y", 0x301, FS_ERR_INVALID_PATH},
        {dir / "a:b", 0x301, FS_ERR_INVALID_PATH},
        {dir / "a\\b", 0x301, FS_ERR_INVALID_PATH},
        {dir.Path() + "/", 0, FS_ERR_INVALID_PATH},
        {"relative.txt", 0x301, FS_ERR_NO_MEDIUM},
        {"C:\\data\\a.txt", 0, FS_ERR_NO_MEDIUM},
        {"", 0, FS_ERR_NO_MEDIUM},
        {tooLong, 0x301, FS_ERR_INVALID_PATH},
        // 255 bytes pass the length check and reach the disk.
        {longPath, 0, FS_ERR_NOT_EXIST},
        {dir.Path(), 0, FS_ERR_READ_ONLY},
    };
    for (const Case& c : cases)
    {
        UFile f;
        EXPECT_FALSE(f.Open(c.path.c_str(), c.mode)) << c.path;
        // Read before GetFileName, which on a closed file sets FS_ERR_NOT_OPEN itself and would
        // hide the code from Open.
        EXPECT_EQ(f.GetErrorInfo(), c.error) << c.path;
        EXPECT_EQ(f.GetFileName(), nullptr);
    }
    // The refusal has to come before anything is created, even though the mode asks for a new
    // file.
    EXPECT_FALSE(FileExists(dir / ".hidden"));
    EXPECT_FALSE(FileExists(tooLong));

    UFile f;
    // Null is a bad argument, unlike the empty text in the table, which is a path without a
    // medium.
    EXPECT_FALSE(f.Open(nullptr, 0));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
}

// Just a leading or trailing dot is refused, as the failure table shows with ".hidden" and
// "trailing."; dots inside the name are fine.
TEST(UFileTest, NamesWithSeveralDotsAreValid)
{
    ScopedTempDir dir;
    UFile f;
    ASSERT_TRUE(f.Open((dir / "report.old.txt").c_str(), 0x301));
    EXPECT_STREQ(f.GetFileName(), (dir / "report.old.txt").c_str());
    EXPECT_TRUE(f.Close());
    EXPECT_TRUE(FileExists(dir / "report.old.txt"));
}

TEST(UFileTest, WriteThenReadBack)
{
    ScopedTempDir dir;
    std::string path = dir / "data.bin";
    // 7 is odd, so i * 7 modulo 256 runs through all the byte values, zero and line ends included.
    // Any text conversion or stop at a zero byte would show up.
    std::string payload;
    for (int i = 0; i < 5000; ++i)
        payload.push_back(static_cast<char>(i * 7));

    UFile w;
    ASSERT_TRUE(w.Open(path.c_str(), 0x301));
    EXPECT_EQ(w.Write(Bytes(payload), static_cast<int32_t>(payload.size())), 5000);
    EXPECT_EQ(w.GetErrorInfo(), FS_ERR_NONE);
    EXPECT_EQ(w.GetLength(), 5000);
    EXPECT_TRUE(w.Flush());
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(ReadWholeFile(path), payload);

    UFile r;
    ASSERT_TRUE(r.Open(path.c_str(), 0));
    std::string got(6000, '\0');
    EXPECT_EQ(r.Read(Bytes(got), 1000), 1000);
    // 5000 bytes are asked for and 4000 are left, so a short count marks the end without being an
    // error.
    EXPECT_EQ(r.Read(Bytes(got) + 1000, 6000 - 1000), 4000); // stops at the end
    got.resize(5000);
    EXPECT_EQ(got, payload);
    // At the end a read gives 0 with FS_ERR_NONE, which callers can tell apart from the -1 of a
    // failure.
    EXPECT_EQ(r.Read(Bytes(got), 10), 0);
    EXPECT_EQ(r.GetErrorInfo(), FS_ERR_NONE);
}

TEST(UFileTest, OpenModesCreateKeepOrEmpty)
{
    ScopedTempDir dir;
    std::string path = dir / "m.txt";
    std::string one = "hello";

    // One object is used throughout: after Close it can be opened again with another path or mode.
    UFile f;
    // 0x101: open or create, nothing emptied.
    ASSERT_TRUE(f.Open(path.c_str(), 0x101));
    EXPECT_EQ(f.Write(Bytes(one), 5), 5);
    EXPECT_TRUE(f.Close());
    ASSERT_TRUE(f.Open(path.c_str(), 0x101));
    EXPECT_EQ(f.GetLength(), 5);
    EXPECT_TRUE(f.Close());

    // 0x10A: read-write, open or create, positioned at the end.
    std::string two = "++";
    ASSERT_TRUE(f.Open(path.c_str(), 0x10A));
    EXPECT_EQ(f.Write(Bytes(two), 2), 2);
    // The write left the position at 7, behind the last byte, so reading back needs this step. The
    // result "hello++" proves that the two bytes went to the end and not over the start.
    EXPECT_EQ(f.SeekToBegin(), 0);
    std::string back(7, '\0');
    EXPECT_EQ(f.Read(Bytes(back), 7), 7);
    EXPECT_EQ(back, "hello++");
    EXPECT_TRUE(f.Close());

    // 0x201: existing file emptied.
    ASSERT_TRUE(f.Open(path.c_str(), 0x201));
    // Length 0 straight after the open shows that the open itself empties the file, before any
    // write.
    EXPECT_EQ(f.GetLength(), 0);
    EXPECT_TRUE(f.Close());

    // 0x301 on an existing file with content empties it too.
    WriteWholeFile(path, "abc");
    ASSERT_TRUE(f.Open(path.c_str(), 0x301));
    EXPECT_EQ(f.GetLength(), 0);
    EXPECT_TRUE(f.Close());

    // Mode 0 needs the file.
    EXPECT_FALSE(f.Open((dir / "absent").c_str(), 0));
    EXPECT_FALSE(FileExists(dir / "absent"));
}

TEST(UFileTest, WritingAReadOnlyHandleFails)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "r.txt", "abc");
    UFile f;
    ASSERT_TRUE(f.Open((dir / "r.txt").c_str(), 0));
    std::string x = "zz";
    // The open succeeds and the write is what fails, with -1 and no byte changed on disk.
    EXPECT_EQ(f.Write(Bytes(x), 2), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_READ_ONLY);
    EXPECT_EQ(ReadWholeFile(dir / "r.txt"), "abc");
}

TEST(UFileTest, ClosedFileAndBadArguments)
{
    UFile f;
    unsigned char buf[4];
    struct Op
    {
        const char* name;
        // Returns true if the call failed in its own way, which is -1, false or null depending on
        // the method.
        std::function<bool()> call;
    } ops[] = {
        {"Read", [&] { return f.Read(buf, 4) == -1; }},
        {"Write", [&] { return f.Write(buf, 4) == -1; }},
        {"GetLength", [&] { return f.GetLength() == -1; }},
        {"Seek", [&] { return f.Seek(1, 0) == -1; }},
        {"SeekToEnd", [&] { return f.SeekToEnd() == -1; }},
        {"Truncate", [&] { return !f.Truncate(0); }},
        {"Flush", [&] { return !f.Flush(); }},
        {"Close", [&] { return !f.Close(); }},
        {"GetFileName", [&] { return f.GetFileName() == nullptr; }},
    };
    for (auto& op : ops)
    {
        UFile reset;
        // Clears the FS_ERR_NOT_OPEN left by the previous entry. Without it, an operation that
        // forgot to set the code would still pass.
        f = reset; // back to 60
        EXPECT_TRUE(op.call()) << op.name;
        EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NOT_OPEN) << op.name;
    }

    ScopedTempDir dir;
    ASSERT_TRUE(f.Open((dir / "a.bin").c_str(), 0x302));
    // The file is open now, so these failures come from the arguments alone: a null buffer or a
    // negative count.
    EXPECT_EQ(f.Read(nullptr, 4), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    EXPECT_EQ(f.Read(buf, -1), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    EXPECT_EQ(f.Write(nullptr, 1), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    // A read of zero bytes is a success, and it replaces the error code left by the call before
    // it.
    EXPECT_EQ(f.Read(buf, 0), 0);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NONE);
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NOT_OPEN);
}

TEST(UFileTest, SecondOpenFailsAndKeepsTheFirst)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "first.txt", "first");
    UFile f;
    ASSERT_TRUE(f.Open((dir / "first.txt").c_str(), 0));
    // The object has to be closed before it can open something else. Mode 0x301 would have created
    // second.txt, so its absence shows that the refusal came first.
    EXPECT_FALSE(f.Open((dir / "second.txt").c_str(), 0x301));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_FAILED);
    EXPECT_FALSE(FileExists(dir / "second.txt"));
    std::string got(5, '\0');
    // The full text is still there to read, so the failed second open disturbed neither the first
    // file nor its position.
    EXPECT_EQ(f.Read(Bytes(got), 5), 5);
    EXPECT_EQ(got, "first");
    EXPECT_STREQ(f.GetFileName(), (dir / "first.txt").c_str());
}

TEST(UFileTest, SeekOriginsAndTruncate)
{
    ScopedTempDir dir;
    std::string path = dir / "s.bin";
    WriteWholeFile(path, "0123456789");
    UFile f;
    ASSERT_TRUE(f.Open(path.c_str(), 0x002));
    EXPECT_EQ(f.Seek(10, 7), 10); // unknown origins count from the start
    // The next three steps use one origin each in a 10-byte file: 3 from the start, 3 + 2 = 5 from
    // the current position, and 10 - 4 = 6 from the end.
    EXPECT_EQ(f.Seek(3, 0), 3);
    EXPECT_EQ(f.Seek(2, 1), 5);
    EXPECT_EQ(f.Seek(-4, 2), 6);
    // A target before the start is refused with -1.
    EXPECT_EQ(f.Seek(-20, 0), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    EXPECT_EQ(f.SeekToEnd(), 10);

    EXPECT_TRUE(f.Truncate(5));
    EXPECT_EQ(f.GetLength(), 5);
    // A seek by 0 from the current position just reports it. It was 10 before Truncate(5), so
    // cutting the file also moves the position to the new end.
    EXPECT_EQ(f.Seek(0, 1), 5);
    EXPECT_FALSE(f.Truncate(-1));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadWholeFile(path), "01234");
}

TEST(UFileTest, CopyTakesTheErrorCodeOnly)
{
    ScopedTempDir dir;
    UFile failed;
    EXPECT_FALSE(failed.Open((dir / "none").c_str(), 0));
    // The copy gets the failure code of the source. An open file is not shared, so there is one
    // owner that can close it.
    UFile copy(failed);
    EXPECT_EQ(copy.GetErrorInfo(), FS_ERR_NOT_EXIST);

    UFile open;
    ASSERT_TRUE(open.Open((dir / "o.txt").c_str(), 0x301));
    UFile other(open);
    EXPECT_EQ(other.GetFileName(), nullptr); // the file stays with `open`
    EXPECT_NE(open.GetFileName(), nullptr);
}

TEST(UFileTest, FullDeviceReportsNoSpace)
{
    if (!FileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    UFile f;
    // Writes to this Linux device fail as if the disk were full. Mode 0x001 opens it for writing
    // without asking to create or empty anything.
    ASSERT_TRUE(f.Open("/dev/full", 0x001));
    std::string x(64, 'x');
    EXPECT_EQ(f.Write(Bytes(x), 64), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NO_SPACE);
}

TEST(UFileTest, CopyFromMovesBothPositions)
{
    ScopedTempDir dir;
    // Large enough for several copy steps, with a changing byte pattern so that a shifted or
    // repeated block would be noticed.
    std::string data(100000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + 3);
    WriteWholeFile(dir / "src.bin", data);
    UFile in;
    UFile out;
    ASSERT_TRUE(in.Open((dir / "src.bin").c_str(), 0));
    ASSERT_TRUE(out.Open((dir / "dst.bin").c_str(), 0x301));
    std::string head = "head:";
    ASSERT_EQ(out.Write(Bytes(head), 5), 5);
    // Both files now stand away from their start, the source at 10 and the target at 5, so the
    // copy has to begin at the current positions.
    ASSERT_EQ(in.Seek(10, 0), 10);

    EXPECT_EQ(out.CopyFrom(in, 60000), 60000);
    // Past the end of the source: only what is left.
    EXPECT_EQ(out.CopyFrom(in, 60000), 100000 - 10 - 60000);
    // The source is used up, so the copy gives 0 with FS_ERR_NONE, like a read at the end.
    EXPECT_EQ(out.CopyFrom(in, 10), 0);
    EXPECT_EQ(out.GetErrorInfo(), FS_ERR_NONE);
    ASSERT_TRUE(out.Close());
    // The target must hold the 5 bytes written first and then the source from offset 10, since the
    // two copies follow each other without a gap.
    EXPECT_EQ(ReadWholeFile(dir / "dst.bin"), head + data.substr(10));
}

TEST(UFileTest, CopyFromNeedsTwoOpenFiles)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "src.bin", "abc");
    UFile in;
    UFile out;
    // The failure is recorded in the file that CopyFrom is called on, whether the closed one is
    // that file or, as in the next call, the source.
    EXPECT_EQ(out.CopyFrom(in, 3), -1);
    EXPECT_EQ(out.GetErrorInfo(), FS_ERR_NOT_OPEN);
    ASSERT_TRUE(out.Open((dir / "dst.bin").c_str(), 0x301));
    EXPECT_EQ(out.CopyFrom(in, 3), -1);
    EXPECT_EQ(out.GetErrorInfo(), FS_ERR_NOT_OPEN);
    ASSERT_TRUE(in.Open((dir / "src.bin").c_str(), 0));
    EXPECT_EQ(out.CopyFrom(in, -1), -1);
    EXPECT_EQ(out.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
}

TEST(UFileTest, CopyFromIntoAFullDeviceReportsNoSpace)
{
    if (!FileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ScopedTempDir dir;
    WriteWholeFile(dir / "src.bin", std::string(4096, 'x'));
    UFile in;
    UFile out;
    ASSERT_TRUE(in.Open((dir / "src.bin").c_str(), 0));
    ASSERT_TRUE(out.Open("/dev/full", 0x001));
    // The kernel refuses a device target; the caller's write reports the fault.
    const int64_t copied = out.CopyFrom(in, 4096);
    // CopyFrom may return fewer bytes than asked without failing, and the caller then has to write
    // the rest. This check also guards the subtraction below, as a -1 would make the remainder
    // 4097 bytes.
    ASSERT_GE(copied, 0);
    std::string rest(static_cast<size_t>(4096 - copied), 'x');
    EXPECT_EQ(out.Write(Bytes(rest), static_cast<int32_t>(rest.size())), -1);
    EXPECT_EQ(out.GetErrorInfo(), FS_ERR_NO_SPACE);
}

TEST(UFileTest, PermissionDeniedIsReadOnlyError)
{
    ScopedTempDir dir;
    std::string path = dir / "locked.txt";
    WriteWholeFile(path, "keep");
    ::chmod(path.c_str(), 0444);
    ::mkdir((dir / "closed").c_str(), 0555);
    // Root is not held back by permission bits, so the opens have to run without its rights.
    // Results 100 to 102 are markers that tell which step went wrong.
    int code = RunUnprivileged([&] {
        UFile f;
        if (f.Open(path.c_str(), 0x301))
            return 100;
        int first = f.GetErrorInfo();
        UFile g;
        if (g.Open((dir / "closed/new.txt").c_str(), 0x301))
            return 101;
        // Both refusals, a write-protected file and a new file in a write-protected folder, must
        // give the same code, which is then returned for the check outside.
        return first == g.GetErrorInfo() ? first : 102;
    });
    EXPECT_EQ(code, FS_ERR_READ_ONLY);
    EXPECT_EQ(ReadWholeFile(path), "keep");
}

TEST(UFileTest, TextPathFormOpensLikeTheCString)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "t.txt", "abc");
    UFile f;
    ASSERT_TRUE(f.Open(UString((dir / "t.txt").c_str()), 0));
    EXPECT_EQ(f.GetLength(), 3);
    UFile g;
    EXPECT_FALSE(g.Open(UString(), 0)); // an empty text names no medium
    EXPECT_EQ(g.GetErrorInfo(), FS_ERR_NO_MEDIUM);
    // The name rules apply to this form as well, so a leading dot is refused even with a creating
    // mode.
    EXPECT_FALSE(g.Open(UString((dir / ".x").c_str()), 0x301));
    EXPECT_EQ(g.GetErrorInfo(), FS_ERR_INVALID_PATH);
}

TEST(UFileTest, DriveLetterPathsGoThroughTheDriveTable)
{
    ScopedDriveTable drives;
    ScopedTempDir dir;
    ::mkdir((dir / "data").c_str(), 0755);
    // From here "C:\\data" stands for the data folder inside the temporary one.
    ASSERT_TRUE(UBasicFileFunc::MapDrive('C', dir.Path().c_str()));
    // A letter with an entry but without a file system has no medium.
    UDrvSymbol::Instance()->SetFsType('D', FS_TYPE_NONE);
    UDrvSymbol::Instance()->SetDrvActive('D', true);

    // The first four rows use the mapped drive and fail for the same reasons as plain paths do.
    // The last two fail at the drive itself, as "7" is not a letter.
    struct Case
    {
        const char* path;
        int error;
    } cases[] = {
        {"C:\\data\\.hidden", FS_ERR_INVALID_PATH},
        {"C:\\data\\", FS_ERR_INVALID_PATH},
        {"C:\\data\\missing.txt", FS_ERR_NOT_EXIST},
        {"C:\\nofolder\\x.txt", FS_ERR_INVALID_PATH},
        {"D:\\x.txt", FS_ERR_NO_MEDIUM},
        {"7:\\x.txt", FS_ERR_NO_MEDIUM},
    };
    for (const Case& c : cases)
    {
        UFile f;
        EXPECT_FALSE(f.Open(c.path, 0)) << c.path;
        EXPECT_EQ(f.GetErrorInfo(), c.error) << c.path;
    }

    UFile f;
    // The second byte of this two-byte character is a backslash: it stays
    // part of the name.
    const std::string gbk = "\x81\x5C.txt";
    // The lower-case "c:" finds the entry made for 'C'. Were the byte 0x5C taken as a separator,
    // the path would lead into a folder that does not exist, and the open would fail.
    ASSERT_TRUE(f.Open(("c:\\data\\" + gbk).c_str(), 0x301));
    std::string text = "drive";
    EXPECT_EQ(f.Write(Bytes(text), 5), 5);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadWholeFile(dir / ("data/" + gbk)), "drive");
}

namespace
{
// The order of a directory iteration is unspecified, so the names are sorted to allow comparison
// with ==. Links are listed by their own name, even if the target is missing.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// A file opened without a name is nowhere in its folder until Link names
// it; a name in use (a file, a folder, a link to a missing file) fails and
// stays as it was; a file never named vanishes on Close.
TEST(UFileTest, UnnamedFileAppearsOnlyWhenLinked)
{
    ScopedTempDir dir;
    // The tests work in a folder of their own, so that the link's missing target can lie outside
    // the listing that is compared.
    const std::string folder = dir / "f";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteWholeFile(folder + "/taken.txt", "old");
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0755), 0);
    const std::string elsewhere = dir / "elsewhere.txt";
    ASSERT_EQ(::symlink(elsewhere.c_str(), (folder + "/dangling").c_str()), 0);
    const std::vector<std::string> before = FolderEntries(folder);

    UFile f;
    // With this mode the path names the folder that will hold the file, not the file itself.
    ASSERT_TRUE(f.Open(folder.c_str(), 0x0801)) << f.GetErrorInfo();
    std::string data = "unnamed data";
    ASSERT_EQ(f.Write(Bytes(data), static_cast<int32_t>(data.size())), static_cast<int32_t>(data.size()));
    EXPECT_EQ(FolderEntries(folder), before);
    for (const char* name : {"taken.txt", "sub", "dangling"})
    {
        // Link does not overwrite. A failed attempt also leaves the file open with its data, which
        // is why the same object can still be linked further down.
        EXPECT_FALSE(f.Link((folder + "/" + name).c_str())) << name;
        EXPECT_EQ(f.GetErrorInfo(), FS_ERR_ALREADY_EXISTS) << name;
    }
    EXPECT_FALSE(f.Link((folder + "/bad;name").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);
    // A relative path is a bad argument for Link, whereas Open answers it with FS_ERR_NO_MEDIUM.
    EXPECT_FALSE(f.Link("relative.txt"));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    EXPECT_FALSE(f.Link((dir / "missing/new.txt").c_str()));
    EXPECT_NE(f.GetErrorInfo(), FS_ERR_NONE);
    EXPECT_EQ(FolderEntries(folder), before);
    EXPECT_EQ(ReadWholeFile(folder + "/taken.txt"), "old");
    // symlink_status looks at the name itself, so this confirms that Link did not go through the
    // dangling link and create its target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(elsewhere)));

    ASSERT_TRUE(f.Link((folder + "/new.txt").c_str())) << f.GetErrorInfo();
    ASSERT_TRUE(f.Close());
    EXPECT_EQ(ReadWholeFile(folder + "/new.txt"), data);

    UFile gone;
    ASSERT_TRUE(gone.Open(folder.c_str(), 0x0801));
    ASSERT_EQ(gone.Write(Bytes(data), static_cast<int32_t>(data.size())), static_cast<int32_t>(data.size()));
    ASSERT_TRUE(gone.Close());
    std::vector<std::string> after = before;
    after.push_back("new.txt");
    std::sort(after.begin(), after.end());
    EXPECT_EQ(FolderEntries(folder), after);

    // No write bit, a missing folder or a file in the folder's place: no file.
    UFile refused;
    EXPECT_FALSE(refused.Open(folder.c_str(), 0x0800));
    EXPECT_FALSE(refused.Open((dir / "missing").c_str(), 0x0801));
    EXPECT_FALSE(refused.Open((folder + "/taken.txt").c_str(), 0x0801));
    // After the failed opens the object holds no file, so there is nothing to give a name to.
    EXPECT_FALSE(refused.Link((folder + "/other.txt").c_str()));
    EXPECT_EQ(refused.GetErrorInfo(), FS_ERR_NOT_OPEN);
    EXPECT_EQ(FolderEntries(folder), after);
}

// Without root's rights an unnamed file is named all the same.
TEST(UFileTest, UnnamedFileIsNamedWithoutPrivileges)
{
    ScopedTempDir dir;
    const std::string folder = dir / "open";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    // mkdir reduces its mode by the process umask, for example 0777 to 0755 with a umask of 022.
    // chmod sets the full bits, and the parent folder is then opened up for passing through.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    ::chmod(dir.Path().c_str(), 0755);
    // Each failing step returns its own range: 100 to 199 for Open and 200 to 249 for Link, with 1
    // and 2 for the write and the close. The remainders keep the values below 256.
    const int code = RunUnprivileged([&] {
        UFile f;
        if (!f.Open(folder.c_str(), 0x0801))
            return 100 + f.GetErrorInfo() % 100;
        std::string data = "by the owner";
        if (f.Write(Bytes(data), static_cast<int32_t>(data.size())) != static_cast<int32_t>(data.size()))
            return 1;
        if (!f.Link((folder + "/named.txt").c_str()))
            return 200 + f.GetErrorInfo() % 50;
        return f.Close() ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadWholeFile(folder + "/named.txt"), "by the owner");
}

#include "ULocalFolder.h"
#include "UFsObj.h"

// The open in a folder that tells what it found: the length and the
// attribute bits are those GetLength and an attribute query by path answer,
// for files with and without marks; its failures are the plain open's.
TEST(UFileTest, OpenInTellsLengthAndAttributes)
{
    ScopedTempDir dir;
    UFsObj fs;
    // No mark, four single bits, and two combinations: 0x03 is 0x01 with 0x02, and 0x27 is all
    // four bits together.
    const std::vector<uint32_t> kMarks = {0x00, 0x01, 0x02, 0x04, 0x20, 0x03, 0x27};
    for (size_t i = 0; i < kMarks.size(); ++i)
    {
        const std::string path = dir / ("f" + std::to_string(i));
        // The sizes differ per file, from 0 for the first to 600 for the seventh, so a length
        // taken from the wrong file would not match.
        WriteWholeFile(path, std::string(100 * i, 'z'));
        ASSERT_TRUE(fs.SetAttributes(path.c_str(), kMarks[i]));
    }
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    ULocalFolder folder;
    ASSERT_TRUE(folder.Open(dir.Path().c_str()));
    for (size_t i = 0; i < kMarks.size(); ++i)
    {
        const std::string name = "f" + std::to_string(i);
        SCOPED_TRACE(name);
        UFile f;
        // These starting values match none of the expected results, so the checks pass only if
        // OpenIn has written both.
        int64_t length = -1;
        uint32_t attributes = 0xFF;
        ASSERT_TRUE(f.OpenIn(folder, name.c_str(), 0, length, &attributes)) << f.GetErrorInfo();
        EXPECT_EQ(length, f.GetLength());
        EXPECT_EQ(length, static_cast<int64_t>(100 * i));
        uint32_t queried = 0;
        ASSERT_TRUE(fs.GetAttributes((dir / name).c_str(), queried));
        EXPECT_EQ(attributes, queried);
        EXPECT_EQ(attributes, kMarks[i]);
        unsigned char first = 0;
        // The position must still be at the start after the length was determined: one byte can be
        // read from each file except the empty first one.
        EXPECT_EQ(f.Read(&first, 1), i == 0 ? 0 : 1);
        ASSERT_TRUE(f.Close());
        UFile lengthOnly;
        length = -1;
        // Null is allowed for the attributes when the caller needs just the length.
        ASSERT_TRUE(lengthOnly.OpenIn(folder, name.c_str(), 0, length, nullptr));
        EXPECT_EQ(length, static_cast<int64_t>(100 * i));
    }
    for (const char* name : {"sub", "missing", "bad;name"})
    {
        SCOPED_TRACE(name);
        UFile plain;
        // The plain overload sets the standard: the extended one has to fail for a folder, a
        // missing file and a bad name with the same code.
        EXPECT_FALSE(plain.OpenIn(folder, name, 0));
        UFile telling;
        int64_t length = 7;
        uint32_t attributes = 7;
        EXPECT_FALSE(telling.OpenIn(folder, name, 0, length, &attributes));
        EXPECT_EQ(telling.GetErrorInfo(), plain.GetErrorInfo());
        EXPECT_NE(telling.GetErrorInfo(), FS_ERR_NONE);
        // Confirms that no file was left open. It comes last because a length query on a closed
        // file replaces the error code compared above.
        EXPECT_EQ(telling.GetLength(), -1);
    }
    UFile unnamed;
    int64_t length = 0;
    // Open accepts this mode for a file without a name, but here a null name is refused as a bad
    // argument.
    EXPECT_FALSE(unnamed.OpenIn(folder, nullptr, 0x0801, length, nullptr));
    EXPECT_EQ(unnamed.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    // Seven files and the folder "sub" make 8 entries, so none of the refused opens left anything
    // behind.
    EXPECT_EQ(FolderEntries(dir.Path()).size(), kMarks.size() + 1);
}
