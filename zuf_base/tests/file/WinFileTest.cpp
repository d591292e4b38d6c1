/*
 * Runs UWinFile, and UFile on top of it, against real files in temporary folders and checks both
 * the result of a call and the code that GetErrorInfo gives right after it. The code belongs to
 * the latest call, so it has to be read before the object is used again. Searches go from GetFirst
 * over GetNext to GetDone and keep their state in the file object. Drive letters come from a table
 * shared by the whole process, which is why tests that map a letter hold a scope object for it.
 * The error mapping, the wildcard rules and the space figure are static or free functions and are
 * checked with tables of values.
 */
#include "FileTestSupport.h"
#include "FsErrorCode.h"
#include "FsSpace.h"
#include "UDrvSymbol.h"
#include "UFile.h"
#include "UString.h"
#include "UWinFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <ctime>
#include <set>
#include <string>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <vector>

namespace
{
// Collects the names of one whole search. A failed GetFirst gives an empty set, and since a set
// drops repeats, an entry reported twice would not show here.
std::set<std::string> Listing(UWinFile& f, const std::string& pattern, int* endError = nullptr)
{
    std::set<std::string> names;
    FS_NODE_DATA d;
    bool ok = f.GetFirst(pattern.c_str(), &d);
    while (ok)
    {
        names.insert(d.name);
        ok = f.GetNext(&d);
    }
    // Read before GetDone, so the code is that of the call that ended the loop.
    if (endError != nullptr)
        *endError = f.GetErrorInfo();
    f.GetDone();
    return names;
}

bool XattrsWork(const std::string& folder)
{
    // Tries the real call on a file in the same folder, because support for user attributes
    // depends on the file system that the folder lies on.
    std::string probe = folder + "/xattr.probe";
    WriteWholeFile(probe, "");
    unsigned char b = 1;
    bool ok = ::setxattr(probe.c_str(), "user.zuf.probe", &b, 1, 0) == 0;
    ::unlink(probe.c_str());
    return ok;
}
} // namespace

TEST(WinFileTest, SystemErrorsMapToFileErrors)
{
    // The codes are written as plain numbers, so a changed value of a named constant fails here
    // too. Several system errors share one code, for example five of them give 21, so the way back
    // from a code to an errno is not unique.
    struct Case
    {
        int err;
        int code;
    } cases[] = {
        {0, 60},           {ENOENT, 24},      {ENOTDIR, 18},   {ENAMETOOLONG, 17}, {EMFILE, 19},
        {EACCES, 21},      {EPERM, 21},       {EISDIR, 21},    {EXDEV, 21},        {EBADF, 21},
        {ENOSPC, 22},      {EDQUOT, 22},      {EFBIG, 22},     {EEXIST, 25},       {ENOTEMPTY, 28},
        {ENOMEM, 31},      {EIO, 35},         {EROFS, 41},     {EINVAL, 46},       {ENXIO, 1},
        {ENETUNREACH, 85}, {ESTALE, 85},      {EAGAIN, 37},    {ENOTSUP, 37},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UWinFile::ErrorFromErrno(c.err), c.code) << c.err;
}

TEST(WinFileTest, WildcardRules)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "readme", true},      {"*.*", "a.b.c", true},        {"*.*", ".", true},
        {"*.*", "..", true},          {"*", "x", true},              {"*.txt", "a.txt", true},
        {"*.txt", "a.TXT", true},     {"*.TXT", "a.txt", true},      {"*.txt", "a.txt.bak", false},
        {"*.txt", "atxt", false},     {"a?c", "abc", true},          {"a?c", "ac", false},
        {"a?", "a", true},            {"a??.txt", "a.txt", true},    {"a??.txt", "abcd.txt", false},
        {"*.", "readme", true},       {"*.", "a.b", false},          {"x.*", "x", true},
        {"x.*", "x.y", true},         {"x.*", "xy", false},          {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},   {"exact.txt", "exact.txt", true}, {"exact.txt", "Exact.TXT", true},
        {"*.bmp", "\xC4\xE3.bmp", true}, // GBK name
        {"?.bmp", "\xC4\xE3.bmp", true}, // one two-byte character
        {"\xC4\xE3*", "\xC4\xE3\xBA\xC3", true},
        {"\xC4\xC3", "\xC4\xE3", false}, // no case folding inside a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(UWinFile::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    // "*" and "*.*" answer without a walk over the name: the same as the
    // general matching of patterns that mean the same.
    for (const char* name : {"", ".", "..", "readme", "a.b.c", "x.", ".hidden", "\xC4\xE3.bmp", "\xC4"})
    {
        // "**" and "**.*" mean the same as the short patterns but are not spelled like them, so
        // they take the general way. The last name is a lone first byte of a two-byte character,
        // which must not carry the matching past the end of the name.
        EXPECT_TRUE(UWinFile::WildcardMatch("*", name)) << name;
        EXPECT_EQ(UWinFile::WildcardMatch("*", name), UWinFile::WildcardMatch("**", name)) << name;
        EXPECT_EQ(UWinFile::WildcardMatch("*.*", name), UWinFile::WildcardMatch("**.*", name)) << name;
    }
}

TEST(WinFileTest, SearchListsWithWildcards)
{
    ScopedTempDir dir;
    for (const char* name : {"readme", "archive.tar.gz", "photo.BMP", "b.bmp", "c.bmpx"})
        WriteWholeFile(dir / name, "12345");
    ::mkdir((dir / "a.b").c_str(), 0755);

    UWinFile f;
    int end = 0;
    // "." and ".." belong to the result of "*.*", so a caller that walks down a tree has to skip
    // them itself.
    EXPECT_EQ(Listing(f, dir / "*.*", &end),
              (std::set<std::string>{".", "..", "readme", "archive.tar.gz", "photo.BMP", "b.bmp", "c.bmpx", "a.b"}));
    EXPECT_EQ(end, FS_ERR_OPEN_FAILED); // the end of the folder
    EXPECT_EQ(Listing(f, dir / "*.bmp"), (std::set<std::string>{"photo.BMP", "b.bmp"}));
    // "." and ".." drop out here as "a.b" does, because their names contain a dot.
    EXPECT_EQ(Listing(f, dir / "*."), (std::set<std::string>{"readme"}));

    FS_NODE_DATA d;
    // A folder that exists but holds no match and a folder that is missing give different codes,
    // so a caller can tell an empty result from a wrong path.
    EXPECT_FALSE(f.GetFirst((dir / "*.none").c_str(), &d));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NOT_EXIST);
    EXPECT_FALSE(f.GetFirst((dir / "nofolder/*.*").c_str(), &d));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);
    EXPECT_FALSE(f.GetNext(&d)); // no search runs
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_OPEN_FAILED);

    // The record of each kind of entry.
    ASSERT_TRUE(f.GetFirst((dir / "archive.tar.gz").c_str(), &d));
    EXPECT_STREQ(d.name, "archive.tar.gz");
    // The short name is the first eight bytes of the full name, dot included: "archive.tar.gz"
    // becomes "archive.". The extension is what follows the last dot, so it is "gz" and not
    // "tar.gz".
    EXPECT_STREQ(d.shortName, "archive.");
    EXPECT_STREQ(d.extension, "gz");
    EXPECT_EQ(d.size, 5u);
    EXPECT_EQ(d.attributes & FS_ATTR_DIRECTORY, 0);
    EXPECT_FALSE(f.GetNext(&d)); // an exact name finds one entry
    f.GetDone();
    ASSERT_TRUE(f.GetFirst((dir / "readme").c_str(), &d));
    EXPECT_STREQ(d.extension, "");
    // A new GetFirst may follow a search that was not ended with GetDone. The folder "a.b" gets no
    // extension although its name has a dot; extensions are given to files only.
    ASSERT_TRUE(f.GetFirst((dir / "a.b").c_str(), &d));
    EXPECT_STREQ(d.extension, "");
    EXPECT_EQ(d.attributes, FS_ATTR_DIRECTORY);
    ASSERT_TRUE(f.GetFirst((dir / "c.bmpx").c_str(), &d));
    // The extension is not cut to three characters.
    EXPECT_STREQ(d.extension, "bmpx");
    f.GetDone();
    f.GetDone(); // harmless twice
}

TEST(WinFileTest, SearchDoesNotFollowFolderLinks)
{
    ScopedTempDir dir;
    ::mkdir((dir / "real").c_str(), 0755);
    WriteWholeFile(dir / "real/inside.txt", "x");
    ASSERT_EQ(::symlink((dir / "real").c_str(), (dir / "link").c_str()), 0);
    UWinFile f;
    FS_NODE_DATA d;
    // The record describes the link itself and not its target, so the folder bit is missing and
    // code that walks down folders does not go through the link. The two existence checks agree
    // with this: the link counts as a file.
    ASSERT_TRUE(f.GetFirst((dir / "link").c_str(), &d));
    EXPECT_EQ(d.attributes & FS_ATTR_DIRECTORY, 0);
    EXPECT_FALSE(f.IsDirExist((dir / "link").c_str()));
    EXPECT_TRUE(f.IsFileExist((dir / "link").c_str()));
    // Deleting the link leaves the folder it points to alone.
    EXPECT_TRUE(f.DeleteFile((dir / "link").c_str()));
    EXPECT_TRUE(FileExists(dir / "real/inside.txt"));
}

TEST(WinFileTest, SearchRecordPacksLocalDateAndTime)
{
    ScopedTempDir dir;
    std::string path = dir / "dated.txt";
    WriteWholeFile(path, "x");
    struct tm local = {};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 15;
    local.tm_hour = 14;
    local.tm_min = 37;
    local.tm_sec = 20;
    // Lets mktime decide whether summer time applies, so that the stamp means 14:37 local time in
    // whatever zone the machine uses.
    local.tm_isdst = -1;
    struct timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
    UWinFile f;
    FS_NODE_DATA d;
    ASSERT_TRUE(f.GetFirst(path.c_str(), &d));
    // The date is (2024 - 1980) * 512 + 3 * 32 + 15 = 22639 = 0x586F, with tm_mon 2 meaning March.
    // The time is 14 * 2048 + 37 * 32 = 29856 = 0x74A0: the low five bits stay 0 although the
    // file's time has 20 seconds.
    EXPECT_EQ(d.date, 0x586F);
    EXPECT_EQ(d.time, 0x74A0);
}

// One search over entries whose times repeat and differ (same second,
// another minute, another day, back to the first): each record packs its
// own entry's local date and time.
TEST(WinFileTest, SearchRecordsPackEachEntrysOwnTime)
{
    ScopedTempDir dir;
    struct Stamp
    {
        int day;
        int hour;
        int minute;
    } stamps[] = {{15, 14, 37}, {15, 14, 37}, {15, 14, 38}, {16, 9, 5}, {16, 9, 5}, {15, 14, 37}, {1, 0, 0}};
    std::vector<std::pair<uint16_t, uint16_t>> expected;
    // Entries 0, 1 and 5 carry the same time with others in between, so a packed value kept from
    // an earlier entry would be found out as soon as the time changes or comes back. The last
    // stamp is midnight, whose packed time is 0.
    for (size_t i = 0; i < std::size(stamps); ++i)
    {
        const std::string path = dir / ("e" + std::to_string(i) + ".txt");
        WriteWholeFile(path, "x");
        struct tm local = {};
        local.tm_year = 2024 - 1900;
        local.tm_mon = 2;
        local.tm_mday = stamps[i].day;
        local.tm_hour = stamps[i].hour;
        local.tm_min = stamps[i].minute;
        local.tm_isdst = -1;
        const time_t when = std::mktime(&local);
        struct timeval times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimes(path.c_str(), times), 0);
        // The hour starts at bit 11 and the minute at bit 5; in the date the year since 1980
        // starts at bit 9 and the month at bit 5. For 16 March 9:05 this gives 18592 and 22640.
        expected.emplace_back(static_cast<uint16_t>(stamps[i].hour * 2048 + stamps[i].minute * 32),
                              static_cast<uint16_t>((2024 - 1980) * 512 + 3 * 32 + stamps[i].day));
    }
    UWinFile f;
    FS_NODE_DATA d;
    size_t seen = 0;
    for (bool more = f.GetFirst((dir / "e*.txt").c_str(), &d); more; more = f.GetNext(&d))
    {
        // A folder lists its entries in no fixed order, so the index comes from the name: "e3.txt"
        // without its first letter is "3.txt", and stoul stops at the dot and gives 3.
        const size_t i = static_cast<size_t>(std::stoul(std::string(d.name).substr(1)));
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(d.time, expected[i].first) << d.name;
        EXPECT_EQ(d.date, expected[i].second) << d.name;
        ++seen;
    }
    // Without this count a search that ended early would pass.
    EXPECT_EQ(seen, expected.size());
    f.GetDone();
}

TEST(WinFileTest, FoldersAndExistence)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "file.txt", "x");
    UWinFile f;
    // An entry of the wrong kind gives the same code as a missing one, 24. When the folder above
    // is missing too, the code is 18, and success sets 60.
    struct Case
    {
        std::string path;
        bool file;
        bool ok;
        int code;
    } cases[] = {
        {dir / "file.txt", true, true, 60},
        {dir.Path(), true, false, 24},  // a folder is no file
        {dir / "file.txt", false, false, 24},
        {dir.Path(), false, true, 60},
        {dir / "missing", true, false, 24},
        {dir / "missing", false, false, 24},
        {dir / "nofolder/x", true, false, 18},
        {dir / "nofolder/x", false, false, 18},
    };
    for (const Case& c : cases)
    {
        // The folder check goes through the UString form and the file check through the const
        // char* form, so one table covers both.
        bool ok = c.file ? f.IsFileExist(c.path.c_str()) : f.IsDirExist(UString(c.path.c_str()));
        EXPECT_EQ(ok, c.ok) << c.path << " file=" << c.file;
        EXPECT_EQ(f.GetErrorInfo(), c.code) << c.path << " file=" << c.file;
    }

    EXPECT_TRUE(f.MakerDir((dir / "sub").c_str()));
    EXPECT_TRUE(f.IsDirExist((dir / "sub").c_str()));
    // An existing name blocks a new folder whatever it belongs to, a folder here and a file in the
    // next case.
    EXPECT_FALSE(f.MakerDir((dir / "sub").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_ALREADY_EXISTS);
    EXPECT_FALSE(f.MakerDir((dir / "file.txt").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_ALREADY_EXISTS);
    EXPECT_FALSE(f.MakerDir((dir / "no/parent").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);

    WriteWholeFile(dir / "sub/inner", "x");
    // A folder is removed only when it is empty; its content is neither deleted nor moved, so the
    // caller has to delete "inner" first.
    EXPECT_FALSE(f.RemoveDir((dir / "sub").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_DIR_NOT_EMPTY);
    EXPECT_TRUE(f.DeleteFile((dir / "sub/inner").c_str()));
    EXPECT_TRUE(f.RemoveDir((dir / "sub").c_str()));
    EXPECT_FALSE(FileExists(dir / "sub"));
    EXPECT_FALSE(f.RemoveDir((dir / "sub").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NOT_EXIST);
    EXPECT_FALSE(f.DeleteFile(dir.Path().c_str())); // a folder is not deleted as a file
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_READ_ONLY);
    EXPECT_FALSE(f.DeleteFile((dir / "gone/x").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);

    // DelAll refuses without touching the code, so the code still tells about the DeleteFile
    // before it. UTime refuses as well but does set a code.
    int before = f.GetErrorInfo();
    EXPECT_FALSE(f.DelAll(dir.Path().c_str()));
    EXPECT_EQ(f.GetErrorInfo(), before);
    EXPECT_FALSE(f.UTime(dir.Path().c_str(), 1, 2));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_WRITE_MEDIUM);
    EXPECT_TRUE(f.OpenDisk("/"));
    EXPECT_TRUE(f.CloseDisk(UString("/")));
    EXPECT_EQ(f.CreatePatition(1, 2, nullptr), 0);
    EXPECT_EQ(f.FormatPatition('C'), 0);
}

TEST(WinFileTest, RenameNeverReplaces)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "a.txt", "A");
    WriteWholeFile(dir / "b.txt", "B");
    ::mkdir((dir / "d1").c_str(), 0755);
    ::mkdir((dir / "d2").c_str(), 0755);
    UWinFile f;
    // The system's own rename would replace an existing file, and an empty folder as well, without
    // asking. The object has to refuse instead, and both files must keep their content.
    EXPECT_FALSE(f.Rename((dir / "a.txt").c_str(), (dir / "b.txt").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_ALREADY_EXISTS);
    EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "A");
    EXPECT_EQ(ReadWholeFile(dir / "b.txt"), "B");
    // An empty folder is no more replaceable than a file.
    EXPECT_FALSE(f.Rename((dir / "d1").c_str(), (dir / "d2").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_ALREADY_EXISTS);
    EXPECT_TRUE(FileExists(dir / "d1"));

    // Renaming into another folder moves the file.
    EXPECT_TRUE(f.Rename(UString((dir / "a.txt").c_str()), UString((dir / "d2/moved.txt").c_str())));
    EXPECT_EQ(ReadWholeFile(dir / "d2/moved.txt"), "A");
    EXPECT_FALSE(FileExists(dir / "a.txt"));
    EXPECT_TRUE(f.Rename((dir / "d1").c_str(), (dir / "d3").c_str()));

    EXPECT_FALSE(f.Rename((dir / "a.txt").c_str(), (dir / "c.txt").c_str()));
    // A missing source and a missing target folder are told apart by their codes; in the second
    // case the source stays where it was.
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NOT_EXIST);
    EXPECT_FALSE(f.Rename((dir / "b.txt").c_str(), (dir / "none/c.txt").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);
    EXPECT_TRUE(FileExists(dir / "b.txt"));
}

TEST(WinFileTest, ReadOnlyAttributeHoldsEvenForRoot)
{
    ScopedTempDir dir;
    std::string path = dir / "ro.txt";
    WriteWholeFile(path, "keep");
    UWinFile f;
    ASSERT_TRUE(f.SetAttributes(path.c_str(), FS_ATTR_READONLY));
    // Starts with a value that is no expected answer, so a call that succeeds without filling it
    // in would show.
    uint32_t attrs = 99;
    ASSERT_TRUE(f.GetAttributes(path.c_str(), &attrs));
    EXPECT_EQ(attrs, FS_ATTR_READONLY);

    // These modes all ask for write access, some together with creating or emptying. Root passes
    // the system's permission checks, so the refusal has to come from the object itself. A new
    // object for each mode keeps an earlier code from hiding a missing one.
    for (uint16_t mode : {0x0001, 0x0002, 0x0102, 0x0301, 0x0302, 0x010A})
    {
        UWinFile w;
        EXPECT_FALSE(w.Open(path.c_str(), mode)) << mode;
        EXPECT_EQ(w.GetErrorInfo(), FS_ERR_READ_ONLY) << mode;
    }
    UWinFile r;
    EXPECT_TRUE(r.Open(path.c_str(), 0)); // reading is fine
    EXPECT_TRUE(r.Close());
    EXPECT_FALSE(f.DeleteFile(path.c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_READ_ONLY);
    // The modes 0x0301 and 0x0302 also ask for emptying: the refusal must come before the file is
    // cut to nothing.
    EXPECT_EQ(ReadWholeFile(path), "keep");

    // A read-only folder is not removed.
    ::mkdir((dir / "rodir").c_str(), 0755);
    ASSERT_TRUE(f.SetAttributes((dir / "rodir").c_str(), FS_ATTR_READONLY));
    EXPECT_FALSE(f.RemoveDir((dir / "rodir").c_str()));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_READ_ONLY);
    ASSERT_TRUE(f.GetAttributes((dir / "rodir").c_str(), &attrs));
    // The folder bit comes from the entry itself and is added to the attribute that was set.
    EXPECT_EQ(attrs, FS_ATTR_READONLY | FS_ATTR_DIRECTORY);

    // Back to normal (0), then everything works.
    ASSERT_TRUE(f.SetAttributes(path.c_str(), 0));
    ASSERT_TRUE(f.GetAttributes(path.c_str(), &attrs));
    EXPECT_EQ(attrs, 0u);
    EXPECT_TRUE(f.DeleteFile(path.c_str()));
    ASSERT_TRUE(f.SetAttributes((dir / "rodir").c_str(), 0));
    EXPECT_TRUE(f.RemoveDir((dir / "rodir").c_str()));

    EXPECT_FALSE(f.GetAttributes((dir / "missing").c_str(), &attrs));
    EXPECT_EQ(attrs, 0u);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NOT_EXIST);
}

TEST(WinFileTest, OtherAttributesLiveInExtendedAttributes)
{
    ScopedTempDir dir;
    // Without user attributes the file system has no place for the hidden, system and archive
    // bits, so there is nothing to check.
    if (!XattrsWork(dir.Path()))
        GTEST_SKIP() << "no user extended attributes on this file system";
    std::string path = dir / "h.txt";
    WriteWholeFile(path, "x");
    UWinFile f;
    // 0xFF is masked with 0x37; the folder bit cannot be given to a file.
    ASSERT_TRUE(f.SetAttributes(path.c_str(), 0xFF));
    uint32_t attrs = 0;
    ASSERT_TRUE(f.GetAttributes(path.c_str(), &attrs));
    EXPECT_EQ(attrs, uint32_t{FS_ATTR_READONLY | FS_ATTR_HIDDEN | FS_ATTR_SYSTEM | FS_ATTR_ARCHIVE});
    FS_NODE_DATA d;
    ASSERT_TRUE(f.GetFirst((dir / "*.txt").c_str(), &d));
    EXPECT_EQ(d.attributes, FS_ATTR_READONLY | FS_ATTR_HIDDEN | FS_ATTR_SYSTEM | FS_ATTR_ARCHIVE);
    f.GetDone();
    // Setting replaces the whole set: with the hidden bit alone, the read-only, system and archive
    // bits given before are gone.
    ASSERT_TRUE(f.SetAttributes(path.c_str(), FS_ATTR_HIDDEN));
    ASSERT_TRUE(f.GetAttributes(UString(path.c_str()), &attrs));
    EXPECT_EQ(attrs, uint32_t{FS_ATTR_HIDDEN});

    // An owner without root's rights changes them too, read-only included.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ::chmod(dir.Path().c_str(), 0777);
    // The number that comes back tells which step failed: 100 plus the file error for the first
    // call, 1 to 3 for the later ones, 0 when all went well. The file must belong to the other
    // user by then, because only an owner or root may change its permissions.
    int code = RunUnprivileged([&] {
        UWinFile g;
        if (!g.SetAttributes(path.c_str(), FS_ATTR_READONLY | FS_ATTR_ARCHIVE))
            return 100 + g.GetErrorInfo();
        uint32_t a = 0;
        if (!g.GetAttributes(path.c_str(), &a) || a != (FS_ATTR_READONLY | FS_ATTR_ARCHIVE))
            return 1;
        // The file is read-only at this point. Its attributes must still be changeable, or an
        // owner could never take the read-only mark off again.
        if (!g.SetAttributes(path.c_str(), 0))
            return 2;
        return g.GetAttributes(path.c_str(), &a) && a == 0 ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
}

TEST(WinFileTest, OpenReadWriteSeekTruncate)
{
    ScopedTempDir dir;
    std::string path = dir / "d.bin";
    UWinFile f;
    unsigned char buf[16] = {};
    // A read without an open file answers -1, not 0, since 0 means the end of the file.
    EXPECT_EQ(f.Read(buf, 1), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_FILE_NOT_OPEN);
    EXPECT_FALSE(f.Flush());
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_FILE_NOT_OPEN);
    EXPECT_EQ(f.GetLength(), -1);
    EXPECT_FALSE(f.Open(static_cast<const char*>(nullptr), 0));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    EXPECT_FALSE(f.Open(UString(""), 0));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);

    ASSERT_TRUE(f.Open(path.c_str(), 0x302));
    EXPECT_STREQ(f.GetFileName(), path.c_str());
    const unsigned char data[] = "0123456789";
    EXPECT_EQ(f.Write(data, 10), 10);
    EXPECT_EQ(f.Write(nullptr, 1), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    // Reading nothing is a success: it gives 0 and sets the code back from the bad argument before
    // it. A negative count is an error.
    EXPECT_EQ(f.Read(buf, 0), 0);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NONE);
    EXPECT_EQ(f.Read(buf, -1), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    // The position is 10 after the write. From there, or from the end, the result would be 20, so
    // the unknown origin 7 counts from the beginning.
    EXPECT_EQ(f.Seek(10, 7), 10);
    // Origin 1 is the current position: 10 - 3 = 7.
    EXPECT_EQ(f.Seek(-3, 1), 7);
    EXPECT_EQ(f.SeekToBegin(), 0);
    EXPECT_EQ(f.Read(buf, 16), 10);
    // The read of up to 16 bytes found 10 and left the position there. After the cut to 5 bytes
    // the position is 5, so it does not stay behind the new end, where the next write would leave
    // a gap.
    EXPECT_TRUE(f.Truncate(5));
    EXPECT_EQ(f.GetLength(), 5);
    EXPECT_EQ(f.Seek(0, 1), 5);
    EXPECT_EQ(f.SeekToEnd(), 5);
    EXPECT_TRUE(f.Flush());

    // Opening again closes the first file and reports the new name.
    std::string other = dir / "e.bin";
    ASSERT_TRUE(f.Open(other.c_str(), 0x301));
    EXPECT_STREQ(f.GetFileName(), other.c_str());
    EXPECT_TRUE(f.Close());
    EXPECT_STREQ(f.GetFileName(), "");
    // A second Close fails and sets a code, but does no harm; the name is already empty then.
    EXPECT_FALSE(f.Close());
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_FILE_NOT_OPEN);
    EXPECT_EQ(ReadWholeFile(path), "01234");

    // Emptying needs write access.
    EXPECT_FALSE(f.Open(path.c_str(), 0x200));
    // The open fails as a whole and the content is still there, so the file was not emptied first.
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
    EXPECT_EQ(ReadWholeFile(path), "01234");
    // Append mode starts at the end.
    ASSERT_TRUE(f.Open(path.c_str(), 0x10A));
    EXPECT_EQ(f.Seek(0, 1), 5);

    // A copy takes the name and the code, never the file.
    UWinFile copy(f);
    EXPECT_STREQ(copy.GetFileName(), path.c_str());
    // The copy cannot read although the first object has its file open, and that object can still
    // write after the copy's failed call. Only one object ever holds the open file, so it is not
    // closed twice.
    EXPECT_EQ(copy.Read(buf, 1), -1);
    EXPECT_EQ(copy.GetErrorInfo(), FS_ERR_FILE_NOT_OPEN);
    EXPECT_EQ(f.Write(data, 1), 1);
}

TEST(WinFileTest, NameRule)
{
    UWinFile f;
    // A valid name is not empty, neither begins nor ends with a dot, and has none of the listed
    // separators and signs. The last row shows that the check goes by characters: 0x5C is a
    // backslash on its own, but as the second byte of a character it is part of the name.
    struct Case
    {
        const char* name;
        bool valid;
    } cases[] = {
        {"a.b.c", true},   {".profile", false}, {"a.", false}, {"x;y", false}, {"", false},
        {"a=b", false},    {"a\\b", false},     {"a?", false}, {"a*", false},  {"a,b", false},
        {"a>b", false},    {"a<b", false},      {"a/b", false}, {"a\"b", false}, {"a+b", false},
        {"a|b", false},    {"a:b", false},      {"plain", true}, {"\xC4\xE3\xBA\xC3.txt", true},
        {"\x81\x5C.txt", true}, // a GBK character whose second byte is 0x5C
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(f.PathValid(c.name), c.valid) << c.name;
        EXPECT_EQ(f.PathValid(UString(c.name)), c.valid) << c.name;
    }
    EXPECT_FALSE(f.PathValid(static_cast<const char*>(nullptr)));
    // A rejected name is an answer and not a file error, so the code stays as it was.
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NONE);
}

TEST(WinFileTest, SpaceOfTheVolume)
{
    ScopedTempDir dir;
    struct statvfs vfs;
    ASSERT_EQ(::statvfs(dir.Path().c_str(), &vfs), 0);
    // The block count is in units of f_frsize, and widening it first keeps the product from being
    // computed in a narrower type.
    uint64_t total = uint64_t{vfs.f_blocks} * vfs.f_frsize / 1024;
    UWinFile f;
    uint32_t kib = 0;
    ASSERT_TRUE(f.TotalSpace(dir.Path().c_str(), &kib));
    // The result is a count of KiB in 32 bits, which ends just below 4 TiB; a larger volume
    // reports the highest value.
    EXPECT_EQ(kib, total > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(total));
    uint32_t freeKib = 0;
    // A path not yet made is measured on the volume of its nearest folder.
    ASSERT_TRUE(f.FreeSpace(UString((dir / "not/yet").c_str()), &freeKib));
    // "not/yet" does not exist, so the figure comes from the temporary folder above it and can be
    // compared with that folder's total.
    EXPECT_GT(freeKib, 0u);
    EXPECT_LE(freeKib, kib);
    EXPECT_FALSE(f.FreeSpace(dir.Path().c_str(), nullptr));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_BAD_ARGUMENT);
}

// The test machine's volumes are small: the figure itself is checked here.
TEST(WinFileTest, SpaceBeyondFourTiBSaturates)
{
    // Parts of a KiB are dropped: 1 block of 512 bytes gives 0, and 3 blocks are 1536 bytes and
    // give 1. 2^30 blocks of 4096 bytes are 2^32 KiB, one more than 32 bits hold. In the last row
    // blocks times size would overflow even 64 bits, so the limit has to be found without relying
    // on that product.
    struct Case
    {
        uint64_t blocks;
        uint64_t blockSize;
        uint32_t kib;
    } cases[] = {
        {0, 4096, 0},
        {1, 512, 0},
        {3, 512, 1},
        {1000, 4096, 4000},
        {(uint64_t{1} << 30) - 1, 4096, 0xFFFFFFFCu},    // just below 4 TiB
        {uint64_t{1} << 30, 4096, 0xFFFFFFFFu},          // exactly 4 TiB: would wrap to 0
        {(uint64_t{5} << 40) / 4096, 4096, 0xFFFFFFFFu}, // 5 TiB: would wrap to 1 TiB
        {~uint64_t{0}, 65536, 0xFFFFFFFFu},              // the product itself beyond 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(FsKibSaturated(c.blocks, c.blockSize), c.kib) << c.blocks << " x " << c.blockSize;
}

TEST(WinFileTest, DriveLettersMapToFolders)
{
    ScopedDriveTable drives;
    ScopedTempDir dir;
    ::mkdir((dir / "data").c_str(), 0755);
    ASSERT_TRUE(UBasicFileFunc::MapDrive('K', dir.Path().c_str()));
    UWinFile f;
    // The letter is found in either case, and the backslashes become folder separators of the
    // local path.
    ASSERT_TRUE(f.Open("k:\\data\\note.txt", 0x301));
    const unsigned char text[] = "hi";
    EXPECT_EQ(f.Write(text, 2), 2);
    // The name stays as the caller wrote it, letter and backslashes included, and is not the local
    // path.
    EXPECT_STREQ(f.GetFileName(), "k:\\data\\note.txt");
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadWholeFile(dir / "data/note.txt"), "hi");
    EXPECT_TRUE(f.IsDirExist("K:\\data"));
    // A drive root is no entry of a folder (the file-system objects answer
    // for roots themselves).
    EXPECT_FALSE(f.IsDirExist("K:\\"));
    // The letter is known here, so the code is about the path. For a letter without a folder, as
    // "J:\" below, it is about the drive.
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);
    EXPECT_TRUE(f.IsFileExist(UString("K:\\data\\note.txt")));
    EXPECT_EQ(Listing(f, "K:\\data\\*.*"), (std::set<std::string>{".", "..", "note.txt"}));
    EXPECT_TRUE(f.MakerDir("K:\\data\\sub"));
    EXPECT_TRUE(FileExists(dir / "data/sub"));
    EXPECT_TRUE(f.Rename("K:\\data\\note.txt", "K:\\data\\sub\\n2.txt"));
    EXPECT_TRUE(FileExists(dir / "data/sub/n2.txt"));

    // A GBK name whose second byte is a backslash stays one name.
    const std::string gbk = "\x81\x5C.txt";
    // The path is split by characters, not by bytes. Taken as a separator, the 0x5C would ask for
    // a file ".txt" in a folder named by the byte 0x81.
    ASSERT_TRUE(f.Open(("K:\\data\\" + gbk).c_str(), 0x301));
    EXPECT_TRUE(f.Close());
    EXPECT_TRUE(FileExists(dir / ("data/" + gbk)));

    // A letter without a folder is no drive.
    EXPECT_FALSE(f.Open("J:\\x.txt", 0x301));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_DRIVE);
    EXPECT_FALSE(f.IsDirExist("J:\\"));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_DRIVE);
    // A path that starts with neither a root nor a drive letter is refused and not taken from the
    // current folder.
    EXPECT_FALSE(f.Open("relative.txt", 0x301));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);
}

namespace
{
// Maps a drive letter for one test and removes the mapping again, so that
// no other test finds the letter pointing at a removed folder.
class ScopedDriveMapping
{
public:
    ScopedDriveMapping(char letter, const std::string& folder) : m_cLetter(letter)
    {
        EXPECT_TRUE(UBasicFileFunc::MapDrive(letter, folder.c_str()));
    }
    // A null folder takes the letter out of the table.
    ~ScopedDriveMapping() { UBasicFileFunc::MapDrive(m_cLetter, nullptr); }
    // A copy would remove the mapping when it goes, while the first object still needs it.
    ScopedDriveMapping(const ScopedDriveMapping&) = delete;
    ScopedDriveMapping& operator=(const ScopedDriveMapping&) = delete;

private:
    char m_cLetter;
};

// Turns the result of an open and read into one text, so a table row can compare content and
// failure alike. The file is closed again before the return, and the object can be used for the
// next path. Content beyond 64 bytes is not read.
std::string ReadThrough(UWinFile& f, const char* path)
{
    if (!f.Open(path, 0))
        return "<not opened: " + std::to_string(f.GetErrorInfo()) + ">";
    unsigned char buffer[64];
    int32_t got = f.Read(buffer, sizeof(buffer));
    f.Close();
    // The negative count is checked first, because as a size_t it would become a huge length.
    return got < 0 ? "<read failed>" : std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(got));
}
} // namespace

// A drive mapped to a folder is a jail: ".." stops at the drive's root, as
// it does on a real drive, whatever mix of separators, "." segments and
// repeated separators the path uses.
TEST(WinFileTest, DrivePathsStayInsideTheMappedFolder)
{
    ScopedTempDir dir;
    const std::string root = dir / "drive";
    ::mkdir(root.c_str(), 0755);
    ::mkdir((root + "/a").c_str(), 0755);
    ::mkdir((root + "/etc").c_str(), 0755);
    // The same name lies outside and inside the drive with different content, so the text read
    // tells which of the two was reached.
    WriteWholeFile(dir / "secret.txt", "outside");
    WriteWholeFile(root + "/secret.txt", "inside");
    WriteWholeFile(root + "/a/b.txt", "b");
    WriteWholeFile(root + "/etc/passwd", "drive passwd");
    ScopedDriveMapping mapping('P', root);

    struct Case
    {
        const char* path;
        const char* content;
    };
    // A ".." removes the segment before it and does nothing at the root: in
    // "P:\a\..\..\secret.txt" the first one removes "a", the second finds nothing left, and the
    // drive's own file is read. "P:..\" counts from the root as well. The last row climbs out of a
    // file, which works because the segments are removed from the text; the system would refuse to
    // go through a file.
    const Case cases[] = {
        {"P:\\..\\secret.txt", "inside"},
        {"P:\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd", "drive passwd"},
        {"P:/../secret.txt", "inside"},
        {"P:\\a\\..\\..\\secret.txt", "inside"},
        {"P:\\a/../..\\../secret.txt", "inside"},
        {"P:..\\secret.txt", "inside"},
        {"P:\\.\\a\\.\\b.txt", "b"},
        {"P:\\\\a\\\\\\b.txt", "b"},
        {"P:/a//b.txt", "b"},
        {"P:\\a\\..\\a\\b.txt", "b"},
        {"P:\\..\\a\\..\\..\\a\\b.txt", "b"},
        {"P:\\secret.txt\\..\\..\\secret.txt", "inside"},
    };
    UWinFile f;
    for (const Case& c : cases)
        EXPECT_EQ(ReadThrough(f, c.path), c.content) << c.path;

    // Writing, listing, making folders, renaming and deleting through a
    // climbing path all stay below the drive's folder too.
    ASSERT_TRUE(f.Open("P:\\..\\..\\made.txt", 0x301));
    EXPECT_TRUE(f.Close());
    EXPECT_TRUE(FileExists(root + "/made.txt"));
    EXPECT_FALSE(FileExists(dir / "made.txt"));
    // Only names directly in the drive's root are listed, so "b.txt" in "a" is missing. The folder
    // above holds a "secret.txt" too, but no "made.txt".
    EXPECT_EQ(Listing(f, "P:\\..\\*.txt"), (std::set<std::string>{"made.txt", "secret.txt"}));
    EXPECT_TRUE(f.MakerDir("P:\\..\\sub"));
    EXPECT_TRUE(FileExists(root + "/sub"));
    // Both paths of a rename climb, and both have to be held back.
    EXPECT_TRUE(f.Rename("P:\\..\\made.txt", "P:\\..\\..\\sub\\moved.txt"));
    EXPECT_TRUE(FileExists(root + "/sub/moved.txt"));
    EXPECT_TRUE(f.DeleteFile("P:\\..\\secret.txt"));
    EXPECT_FALSE(FileExists(root + "/secret.txt"));
    // The delete took the drive's own file and left the one outside alone.
    EXPECT_EQ(ReadWholeFile(dir / "secret.txt"), "outside");
    // The root itself keeps its trailing separator: it is no entry of a folder.
    EXPECT_FALSE(f.IsDirExist("P:\\a\\.."));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);
    // A final "." is dropped, so this path names the folder "a" and not the root.
    EXPECT_TRUE(f.IsDirExist("P:\\..\\a\\."));
}

// Links inside a mapped folder are followed only where they stay inside it:
// a path whose links lead out of the drive's folder, or to a target that
// cannot be resolved, is refused before anything is read, written, made or
// deleted there.
TEST(WinFileTest, LinksDoNotLeadOutOfTheMappedFolder)
{
    ScopedTempDir dir;
    const std::string root = dir / "drive";
    ::mkdir(root.c_str(), 0755);
    ::mkdir((root + "/a").c_str(), 0755);
    WriteWholeFile(root + "/a/b.txt", "b");
    WriteWholeFile(dir / "secret.txt", "outside");
    // A sibling folder whose name starts like the drive's folder.
    ::mkdir((dir / "drive2").c_str(), 0755);
    // The full path of "drive2" begins with the full path of "drive". A check that compares the
    // start of the text without asking for a separator after it would take this folder for a part
    // of the drive.
    WriteWholeFile(dir / "drive2/x.txt", "sibling");
    // The targets cover absolute and relative links. "dangling" points to a file that does not
    // exist, "loop" points to itself and never resolves, and "in_up" has a ".." in its target but
    // ends inside the drive.
    const struct
    {
        const char* name;
        std::string target;
    } links[] = {
        {"out_file", dir / "secret.txt"},
        {"out_rel", "../secret.txt"},
        {"out_dir", dir.Path()},
        {"out_sibling", dir / "drive2"},
        {"dangling", dir / "made.txt"},
        {"loop", "loop"},
        {"in_file", "a/b.txt"},
        {"in_dir", root + "/a"},
        {"in_up", "a/../a"},
    };
    for (const auto& link : links)
        ASSERT_EQ(::symlink(link.target.c_str(), (root + "/" + link.name).c_str()), 0) << link.name;
    ScopedDriveMapping mapping('P', root);
    UWinFile f;

    // Links that stay inside work as before.
    EXPECT_EQ(ReadThrough(f, "P:\\in_file"), "b");
    EXPECT_EQ(ReadThrough(f, "P:\\in_dir\\b.txt"), "b");
    EXPECT_EQ(ReadThrough(f, "P:\\in_up\\b.txt"), "b");
    EXPECT_TRUE(f.IsDirExist("P:\\in_dir\\..\\a"));

    // Built as ReadThrough writes a failed open, so the code is compared as well.
    const std::string refused = "<not opened: " + std::to_string(FS_ERR_INVALID_PATH) + ">";
    // "P:\out_dir\drive\a\b.txt" leaves the drive through the link and comes back to a file inside
    // it. It is refused all the same: one link that leads out is enough, wherever the path ends.
    for (const char* path : {"P:\\out_file", "P:\\out_rel", "P:\\out_dir\\secret.txt", "P:\\out_dir\\drive\\a\\b.txt",
                             "P:\\out_sibling\\x.txt", "P:\\dangling", "P:\\loop", "P:\\loop\\x"})
        EXPECT_EQ(ReadThrough(f, path), refused) << path;

    // Nothing is written, made, renamed or deleted outside.
    EXPECT_FALSE(f.Open("P:\\out_file", 0x302));
    // This mode would empty the file outside, so the refusal has to come before the open; the
    // content is checked below.
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_INVALID_PATH);
    // The system creates the target of a dangling link when a file is opened for creating, which
    // would make "made.txt" outside the drive.
    EXPECT_FALSE(f.Open("P:\\dangling", 0x301));
    EXPECT_FALSE(f.Open("P:\\out_dir\\new.txt", 0x301));
    EXPECT_FALSE(f.MakerDir("P:\\out_dir\\newdir"));
    EXPECT_FALSE(f.Rename("P:\\a\\b.txt", "P:\\out_dir\\moved.txt"));
    EXPECT_FALSE(f.DeleteFile("P:\\out_dir\\secret.txt"));
    EXPECT_FALSE(f.DeleteFile("P:\\out_sibling\\x.txt"));
    EXPECT_FALSE(f.IsFileExist("P:\\out_dir\\secret.txt"));
    // The search fails at GetFirst, so not even "." and ".." are listed.
    EXPECT_EQ(Listing(f, "P:\\out_dir\\*.*"), std::set<std::string>{});
    EXPECT_EQ(ReadWholeFile(dir / "secret.txt"), "outside");
    EXPECT_EQ(ReadWholeFile(dir / "drive2/x.txt"), "sibling");
    EXPECT_FALSE(FileExists(dir / "made.txt"));
    EXPECT_FALSE(FileExists(dir / "new.txt"));
    EXPECT_FALSE(FileExists(dir / "newdir"));
    EXPECT_FALSE(FileExists(dir / "moved.txt"));
    // The refused rename left its source in place.
    EXPECT_TRUE(FileExists(root + "/a/b.txt"));
}

// The local path a caller's path stands for, for work that must go to the
// local file system itself: a local path as it is, a drive letter's path
// below its folder (kept inside it), nothing for a letter without a folder
// or a path that is neither.
TEST(WinFileTest, LocalPathOfLocalAndDrivePaths)
{
    ScopedTempDir dir;
    const std::string root = dir / "drive";
    ::mkdir(root.c_str(), 0755);
    ScopedDriveTable drives;
    ASSERT_TRUE(UBasicFileFunc::MapDrive('P', root.c_str()));
    // Makes sure that Q has no folder, whatever the table held before.
    ASSERT_TRUE(UBasicFileFunc::MapDrive('Q', nullptr));
    struct Case
    {
        const char* path;
        bool found;
        std::string local;
    };
    // The answer comes without a look at the file itself: "P:\sub\out.pdp" has a local path
    // although "sub" was never made. That lets a caller ask for a path it is about to create.
    const Case cases[] = {
        {"/var/x.pdp", true, "/var/x.pdp"},
        {"P:\\out.pdp", true, root + "/out.pdp"},
        {"P:\\sub\\out.pdp", true, root + "/sub/out.pdp"},
        {"P:\\..\\..\\out.pdp", true, root + "/out.pdp"},
        {"Q:\\out.pdp", false, ""},
        {"out.pdp", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string local = "untouched";
        EXPECT_EQ(UWinFile::LocalPath(c.path, local), c.found);
        // The text is compared only on success; what it holds after a refusal is not checked here,
        // so callers should go by the result.
        if (c.found)
        {
            EXPECT_EQ(local, c.local);
        }
    }
    std::string local;
    EXPECT_FALSE(UWinFile::LocalPath(nullptr, local));
}

TEST(WinFileTest, NonAsciiNamesRoundTrip)
{
    ScopedTempDir dir;
    const std::string utf8 = "\xE6\xA3\x80\xE6\x9F\xA5.txt"; // two Chinese characters in UTF-8
    const std::string gbk = "\xBC\xEC\xB2\xE9.txt";          // the same two in GBK
    // Names are passed on as bytes and not converted. The same two characters in two encodings are
    // therefore two different files, and the search below gives both back unchanged.
    for (const std::string& name : {utf8, gbk})
    {
        UFile file;
        ASSERT_TRUE(file.Open((dir / name).c_str(), 0x301)) << file.GetErrorInfo();
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(FileExists(dir / name));
        UWinFile f;
        EXPECT_TRUE(f.IsFileExist((dir / name).c_str()));
    }
    UWinFile f;
    EXPECT_EQ(Listing(f, dir / "*.txt"), (std::set<std::string>{utf8, gbk}));
}

TEST(WinFileTest, PathsAtTheLengthLimit)
{
    ScopedTempDir dir;
    // A folder chain that brings the file path to exactly 255 bytes.
    std::string folder = dir.Path();
    // Each round adds 21 bytes and the loop stops at 215 or more, so 19 to 39 bytes are left for
    // the file name after its separator. No single name comes near the file system's own limit,
    // and only the length of the whole path is tested.
    while (folder.size() < 255 - 40)
    {
        folder += "/" + std::string(20, 'd');
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    }
    std::string path = folder + "/" + std::string(255 - folder.size() - 1, 'f');
    ASSERT_EQ(path.size(), 255u);
    UFile file;
    ASSERT_TRUE(file.Open(path.c_str(), 0x301));
    EXPECT_STREQ(file.GetFileName(), path.c_str());
    EXPECT_TRUE(file.Close());
    UFile longer;
    // One byte more, 256, is refused as a path, and no file with a shortened name may appear in
    // its place.
    EXPECT_FALSE(longer.Open((path + "x").c_str(), 0x301));
    EXPECT_EQ(longer.GetErrorInfo(), FS_ERR_INVALID_PATH);
    EXPECT_FALSE(FileExists(path + "x"));

    // One name longer than the file system allows.
    UWinFile f;
    // Here a single name of 256 bytes is at fault, so the code differs from that of a path that is
    // too long.
    EXPECT_FALSE(f.Open((dir / std::string(256, 'n')).c_str(), 0x301));
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NAME_TOO_LONG);
}

TEST(WinFileTest, FullDeviceReportsNoSpace)
{
    if (!FileExists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    UWinFile f;
    // This device accepts an open and then fails writes as a full disk does, which gives the real
    // system error without filling a volume.
    ASSERT_TRUE(f.Open("/dev/full", 0x001));
    const unsigned char x[8] = {};
    EXPECT_EQ(f.Write(x, 8), -1);
    EXPECT_EQ(f.GetErrorInfo(), FS_ERR_NO_SPACE);
}

namespace
{
// The local medium file on a disk that has just filled up: every write
// fails as the system reports a full disk.
class FullDiskFile : public UWinFile
{
public:
    // Sets the code through GetResult, as a real failure would, and reports -1 for the write.
    // Opening, reading and closing stay those of UWinFile, so a file can be opened normally first.
    int32_t Write(const unsigned char*, int32_t) override
    {
        GetResult(ENOSPC);
        return -1;
    }
    bool Flush() override { return GetResult(ENOSPC); }
    // Has the form that RegisterFileCreator takes; the new object belongs to the caller.
    static UMediumFile* Create() { return new FullDiskFile(); }
};
} // namespace

TEST(WinFileTest, FileReportsAFullDiskFromItsMedium)
{
    ScopedDriveTable drives;
    ScopedTempDir dir;
    // Has to come before the open, which is when UFile gets its medium object for a local path.
    UDrvSymbol::Instance()->RegisterFileCreator(&FullDiskFile::Create, FS_TYPE_WIN);
    UFile file;
    ASSERT_TRUE(file.Open((dir / "big.bin").c_str(), 0x302));
    unsigned char block[64] = {};
    // UFile must pass on the code of its medium and not put a general write error in its place.
    EXPECT_EQ(file.Write(block, 64), -1);
    EXPECT_EQ(file.GetErrorInfo(), FS_ERR_NO_SPACE);
    EXPECT_FALSE(file.Flush());
    EXPECT_EQ(file.GetErrorInfo(), FS_ERR_NO_SPACE);
    // The rest of the file still works and the code follows it.
    EXPECT_EQ(file.Read(block, 64), 0);
    // The file is empty, so the read gives 0. That is a success, and it clears the code left by
    // the failed flush.
    EXPECT_EQ(file.GetErrorInfo(), FS_ERR_NONE);
    EXPECT_TRUE(file.Close());
}

// A wildcard search looks at each entry by its name in the folder it
// opened: a folder renamed during the search, with a link to another folder
// left in its place, still gives its own entries, not the other folder's.
TEST(WinFileTest, SearchStaysInTheFolderItOpened)
{
    ScopedTempDir dir;
    ASSERT_EQ(::mkdir((dir / "a").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "b").c_str(), 0755), 0);
    // Both folders have the same names, so a lookup in the wrong one would still succeed; the
    // sizes 1 and 4 tell them apart.
    for (const char* name : {"x1", "x2", "x3"})
    {
        WriteWholeFile(dir / (std::string("a/") + name), "1");
        WriteWholeFile(dir / (std::string("b/") + name), "2222");
    }
    UWinFile f;
    FS_NODE_DATA d;
    ASSERT_TRUE(f.GetFirst((dir / "a/x*").c_str(), &d));
    EXPECT_EQ(d.size, 1u);
    // The search is already running. From here on the path "a" leads to "b", while the folder that
    // was opened is now called "moved".
    ASSERT_EQ(::rename((dir / "a").c_str(), (dir / "moved").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "b").c_str(), (dir / "a").c_str()), 0);
    // Starts at 1 for the entry that GetFirst gave.
    int seen = 1;
    while (f.GetNext(&d))
    {
        // An entry looked up again by its full path would go through the link and show size 4.
        EXPECT_EQ(d.size, 1u) << d.name;
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    f.GetDone();
}
