/*
 * Pins how the path helpers split, join and classify paths, with Windows and Unix separators and
 * through their C string, std::string and UString overloads. Many tests run a table of cases
 * through the overloads and fill the output with a marker such as junk or unchanged first, so that
 * a cleared output can be told from an untouched one. The overloads do not agree everywhere, and
 * the tables record where they differ. The last two tests work on process-wide state, the drive
 * table and the peripheral table, which decide what counts as a root and how characters are
 * walked.
 */
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UPathTool.h"
#include "UPeriPALImp.h"
#include "UString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace
{
// A GBK character whose second byte is the backslash: a path split at
// bytes instead of characters would cut it in two. The process code page
// starts as GBK.
const std::string kGbkBackslashChar = "\xD5\x5C";
// The same two Chinese characters in GBK and in UTF-8.
const std::string kGbkWord = "\xD6\xD0\xCE\xC4";
// Read as GBK, these six bytes pair up as E4B8, ADE6 and 9687, so a walk by that code page still
// lands on the separator that follows them.
const std::string kUtf8Word = "\xE4\xB8\xAD\xE6\x96\x87";
} // namespace

TEST(PathToolTest, DirFromPathInBothForms)
{
    // A path that begins with a slash is split at slashes, the others at backslashes, so
    // C:/data/a.txt has no separator to split at and fails. The root slash is kept as the folder
    // of /a.txt, while C:\a.txt gives C: without its backslash.
    struct Case
    {
        const char* path;
        bool ok;
        const char* dir;
    } cases[] = {
        {"C:\\data\\a.txt", true, "C:\\data"},
        {"C:\\a.txt", true, "C:"},
        {"/a.txt", true, "/"},
        {"/data/x/a.txt", true, "/data/x"},
        {"\\a.txt", true, ""},
        {"a.txt", false, ""},
        {"C:/data/a.txt", false, ""},
        {"C:\\data\\", true, "C:\\data"},
    };
    for (const Case& c : cases)
    {
        // The junk must be gone even when the call fails: a path without a separator empties the
        // output.
        char out[256] = "junk";
        EXPECT_EQ(UPathTool::GetDirFromPath(c.path, out), c.ok) << c.path;
        EXPECT_STREQ(out, c.dir) << c.path;
        UString tout("junk");
        EXPECT_EQ(UPathTool::GetDirFromPath(UString(c.path), tout), c.ok) << c.path;
        EXPECT_STREQ(tout.CStr(), c.dir) << c.path;
    }
    char out[256] = "keep";
    EXPECT_FALSE(UPathTool::GetDirFromPath(static_cast<const char*>(nullptr), out));
    EXPECT_FALSE(UPathTool::GetDirFromPath("", out));
    EXPECT_FALSE(UPathTool::GetDirFromPath("C:\\a", nullptr));
    // An empty path is refused before the output is touched, unlike a path without a separator,
    // which clears it.
    UString keep("keep");
    EXPECT_FALSE(UPathTool::GetDirFromPath(UString(""), keep));
    EXPECT_STREQ(keep.CStr(), "keep");
}

TEST(PathToolTest, FileFromPathInBothForms)
{
    // A bare name without a separator is not taken as a file name, and a path ending in its
    // separator has none, so both fail.
    struct Case
    {
        const char* path;
        bool ok;
        const char* cOut; // the C form clears its output first
    } cases[] = {
        {"C:\\data\\", false, ""},
        {"C:\\data\\a.txt", true, "a.txt"},
        {"C:/data/a.txt", false, ""},
        {"/usr/lib/x.so", true, "x.so"},
        {"/", false, ""},
        {"name", false, ""},
    };
    for (const Case& c : cases)
    {
        char out[256] = "junk";
        EXPECT_EQ(UPathTool::GetFileFromPath(c.path, out), c.ok) << c.path;
        EXPECT_STREQ(out, c.cOut) << c.path;
        UString tout("unchanged");
        EXPECT_EQ(UPathTool::GetFileFromPath(UString(c.path), tout), c.ok) << c.path;
        // On failure the UString form leaves its output as it was, so a caller must look at the
        // result and not test for an empty text.
        EXPECT_STREQ(tout.CStr(), c.ok ? c.cOut : "unchanged") << c.path;
    }
    char out[256];
    EXPECT_FALSE(UPathTool::GetFileFromPath(static_cast<const char*>(nullptr), out));
    EXPECT_FALSE(UPathTool::GetFileFromPath("C:\\a", nullptr));
}

TEST(PathToolTest, LastItemAndParentInAllForms)
{
    // Item and parent are judged apart: /data/x/ has no last item, but its parent is /data/x,
    // since only the closing separator is cut off. The root is its own parent. For \a the parent
    // is the backslash itself, where GetDirFromPath gives an empty text for the same kind of path.
    struct Case
    {
        const char* path;
        bool itemOk;
        const char* item;
        bool parentOk;
        const char* parent;
    } cases[] = {
        {"\\a", true, "a", true, "\\"},
        {"C:\\a\\b", true, "b", true, "C:\\a"},
        {"abc", false, "", false, ""},
        {"/", false, "", true, "/"},
        {"/data", true, "data", true, "/"},
        {"/data/x/", false, "", true, "/data/x"},
        {"", false, "", false, ""},
    };
    for (const Case& c : cases)
    {
        std::string s = "junk";
        EXPECT_EQ(UPathTool::GetLastItemFromPath(std::string(c.path), s), c.itemOk) << c.path;
        EXPECT_EQ(s, c.item) << c.path;
        // The marker is set again before each call, otherwise the result of the previous overload
        // could pass for this one's.
        s = "junk";
        EXPECT_EQ(UPathTool::GetLastItemFromPath(c.path, s), c.itemOk) << c.path;
        EXPECT_EQ(s, c.item) << c.path;
        UString t("junk");
        EXPECT_EQ(UPathTool::GetLastItemFromPath(UString(c.path), t), c.itemOk) << c.path;
        EXPECT_STREQ(t.CStr(), c.item) << c.path;

        s = "junk";
        EXPECT_EQ(UPathTool::GetParentPath(std::string(c.path), s), c.parentOk) << c.path;
        EXPECT_EQ(s, c.parent) << c.path;
        s = "junk";
        EXPECT_EQ(UPathTool::GetParentPath(c.path, s), c.parentOk) << c.path;
        EXPECT_EQ(s, c.parent) << c.path;
        t = "junk";
        EXPECT_EQ(UPathTool::GetParentPath(UString(c.path), t), c.parentOk) << c.path;
        EXPECT_STREQ(t.CStr(), c.parent) << c.path;
    }
    std::string s = "junk";
    EXPECT_FALSE(UPathTool::GetParentPath(static_cast<const char*>(nullptr), s));
    EXPECT_FALSE(UPathTool::GetLastItemFromPath(static_cast<const char*>(nullptr), s));
    // The junk is gone after the two calls with a null path, so a failure does not keep the old
    // text here.
    EXPECT_TRUE(s.empty());
}

TEST(PathToolTest, PartOfPathByIndex)
{
    // Index 0 is the drive letter without its colon, or the slash of a Unix path, and the names
    // count from 1: in /usr/lib, 1 is usr and 2 is lib. A negative index or one past the end gives
    // an empty text, which is the only sign of failure these checks rely on.
    struct Case
    {
        const char* path;
        int index;
        const char* part;
    } cases[] = {
        {"C:\\a\\b", 0, "C"},  {"C:\\a\\b", 1, "a"},  {"C:\\a\\b", 2, "b"}, {"C:\\a\\b", 3, ""},
        {"C:\\a\\b", -1, ""},  {"/usr/lib", 0, "/"},  {"/usr/lib", 1, "usr"}, {"/usr/lib", 2, "lib"},
        {"/usr/lib/", 3, ""},  {"", 0, ""},           {"abc", 1, ""},
    };
    for (const Case& c : cases)
    {
        std::string s = "junk";
        UPathTool::GetPartOfPath(std::string(c.path), s, c.index);
        EXPECT_EQ(s, c.part) << c.path << " " << c.index;
        s = "junk";
        UPathTool::GetPartOfPath(c.path, s, c.index);
        EXPECT_EQ(s, c.part) << c.path << " " << c.index;
        UString t("junk");
        UPathTool::GetPartOfPath(UString(c.path), t, c.index);
        EXPECT_STREQ(t.CStr(), c.part) << c.path << " " << c.index;
    }
}

TEST(PathToolTest, RootChar)
{
    EXPECT_EQ(UPathTool::GetPathRootChar("C:\\x"), 'C');
    // A null or empty path has no first character, and the zero character stands for that.
    EXPECT_EQ(UPathTool::GetPathRootChar(static_cast<const char*>(nullptr)), '\0');
    EXPECT_EQ(UPathTool::GetPathRootChar(UString("")), '\0');
    EXPECT_EQ(UPathTool::GetPathRootChar(UString("/x")), '/');
}

TEST(PathToolTest, CompositeFullPathNameChecksTheRoom)
{
    // C:\data\x.txt has 13 characters, 14 with its closing zero, yet a size of 15 is refused and
    // 16 is accepted. The check asks for more room than the result fills, so a buffer of the exact
    // length is not enough. A separator is added only where the folder does not end in one, and an
    // empty folder leaves the output alone.
    struct Case
    {
        const char* dir;
        const char* name;
        int outSize;
        const char* result; // "unchanged" when out keeps its text
    } cases[] = {
        {"C:\\data\\", "x.txt", 256, "C:\\data\\x.txt"},
        {"C:\\data\\", "x.txt", 16, "C:\\data\\x.txt"},
        {"C:\\data\\", "x.txt", 15, "unchanged"},
        {"C:\\data", "x.txt", 256, "C:\\data\\x.txt"},
        {"/data/", "x", 256, "/data/x"},
        {"/data", "x", 256, "/data/x"},
        {"/", "x", 256, "/x"},
        {"", "x", 256, "unchanged"},
    };
    for (const Case& c : cases)
    {
        char out[256] = "unchanged";
        UPathTool::CompsiteFullPathName(c.dir, c.name, out, c.outSize);
        EXPECT_STREQ(out, c.result) << c.dir << " " << c.outSize;
        UString t("unchanged");
        // The UString form is held to the same size limit, although its output is no fixed array.
        UPathTool::CompsiteFullPathName(UString(c.dir), UString(c.name), t, c.outSize);
        EXPECT_STREQ(t.CStr(), c.result) << c.dir << " " << c.outSize;
    }
    // Only the C form copies the folder for an empty name.
    char out[256] = "unchanged";
    UPathTool::CompsiteFullPathName("C:\\data\\", "", out, 256);
    EXPECT_STREQ(out, "C:\\data\\");
    UString t("unchanged");
    UPathTool::CompsiteFullPathName(UString("C:\\data\\"), UString(""), t, 256);
    EXPECT_STREQ(t.CStr(), "unchanged");
    UPathTool::CompsiteFullPathName(nullptr, "x", out, 256);
    UPathTool::CompsiteFullPathName("C:\\", nullptr, out, 256);
    UPathTool::CompsiteFullPathName("C:\\", "x", nullptr, 256);
    // Each call with a missing pointer returns without writing, so the folder copied by the
    // earlier call is still there.
    EXPECT_STREQ(out, "C:\\data\\");
}

TEST(PathToolTest, ComposeDirAppendsOrGoesUp)
{
    struct Case
    {
        const char* dir;
        const char* sub;
        const char* result;
    } cases[] = {
        {"C:\\data", "..", "C:"},          {"C:\\data", ".", "C:\\data"},   {"C:\\data", "sub", "C:\\data\\sub"},
        {"C:\\data\\", "sub", "C:\\data\\sub"}, {"C:\\a\\b\\", "..", "C:\\a"}, {"C:", "..", "C:"},
        {"/data", "..", "/"},              {"/", "..", "/"},                 {"/data", ".cfg", "/data/.cfg"},
        {"/", "x", "/x"},
    };
    for (const Case& c : cases)
    {
        // The folder is changed in place and no size is passed, so the buffer needs room for the
        // longer result.
        char buffer[256];
        std::strcpy(buffer, c.dir);
        UPathTool::ComposeDir(buffer, c.sub);
        EXPECT_STREQ(buffer, c.result) << c.dir << " " << c.sub;
        UString t(c.dir);
        UPathTool::ComposeDir(t, UString(c.sub));
        EXPECT_STREQ(t.CStr(), c.result) << c.dir << " " << c.sub;
    }
}

TEST(PathToolTest, ComposeDirReportsMissingArguments)
{
    ScopedCaptureLog capture;
    char buffer[256] = "C:\\data";
    UPathTool::ComposeDir(buffer, nullptr);
    UPathTool::ComposeDir(static_cast<char*>(nullptr), "x");
    EXPECT_STREQ(buffer, "C:\\data");
    // The logged text is the failed condition itself, and a count of 2 means one report for each
    // of the two calls.
    EXPECT_EQ(capture.AssertCount("cur_dir&&sub_dir"), 2);
}

TEST(PathToolTest, ComposeDirWithElementList)
{
    // The empty string closes the list of elements and adds nothing to the path.
    std::string dir = "C:\\x";
    UPathTool::ComposeDir(dir, "a", "b", "");
    EXPECT_EQ(dir, "C:\\x\\a\\b");
    // The separator follows the start of the folder: /x/ goes on with slashes, and its closing
    // slash is not doubled.
    dir = "/x/";
    UPathTool::ComposeDir(dir, "a", "b", "c", "");
    EXPECT_EQ(dir, "/x/a/b/c");
    // An empty folder does not begin with a slash, so the backslash is used and the result is \a.
    dir = "";
    UPathTool::ComposeDir(dir, "a", "");
    EXPECT_EQ(dir, "\\a");
    dir = "keep";
    // A null element ends the list too, and here it comes first, so the folder stays as it is.
    UPathTool::ComposeDir(dir, static_cast<const char*>(nullptr));
    EXPECT_EQ(dir, "keep");
}

TEST(PathToolTest, DotEntries)
{
    // Besides plain . and .. with an empty extension, the helpers accept the form padded with
    // blanks to eight characters of name and three of extension. One blank too few in either part,
    // or a letter within the padding, makes it an ordinary name.
    struct Case
    {
        const char* name;
        const char* ext;
        bool dot;
        bool dotdot;
    } cases[] = {
        {".", "", true, false},
        {"..", "", false, true},
        {".x", "", false, false},
        {".       ", "   ", true, false},
        {"..      ", "   ", false, true},
        {".       ", "  ", false, false},
        {".      x", "   ", false, false},
        {"..     ", "   ", false, false},
        {"...", "", false, false},
        {"a", "", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UPathTool::IsDot(c.name, c.ext), c.dot) << "[" << c.name << "]";
        EXPECT_EQ(UPathTool::IsDotDot(c.name, c.ext), c.dotdot) << "[" << c.name << "]";
    }
    // The text forms refuse an empty text, the C forms only null pointers.
    EXPECT_FALSE(UPathTool::IsDot(UString("."), UString("")));
    // The padded extension is not an empty text, so the padded form passes where the plain dot
    // with an empty extension is refused.
    EXPECT_TRUE(UPathTool::IsDot(UString(".       "), UString("   ")));
    EXPECT_TRUE(UPathTool::IsDotDot(UString("..      "), UString("   ")));
    EXPECT_FALSE(UPathTool::IsDotDot(UString(".."), UString("")));
    EXPECT_FALSE(UPathTool::IsDot(nullptr, ""));
    EXPECT_FALSE(UPathTool::IsDotDot("..", nullptr));
}

TEST(PathToolTest, RootsAndFullPaths)
{
    // A path made of slashes alone is a root. C:/ is not, since a drive is followed by a backslash
    // here. Real drive roots are left to the drive table test below, as their answer depends on
    // that table.
    struct Case
    {
        const char* path;
        bool root;
    } cases[] = {
        {"/", true}, {"//", true}, {"/a", false}, {"", false}, {"C:\\a", false}, {"AB", false}, {"C:/", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UPathTool::IsRoot(c.path), c.root) << c.path;
        EXPECT_EQ(UPathTool::IsRoot(UString(c.path)), c.root) << c.path;
    }
    EXPECT_FALSE(UPathTool::IsRoot(static_cast<const char*>(nullptr)));
    // A full path needs the drive, the colon and the backslash, so C: alone fails, and so does
    // /data although it starts at the Unix root.
    EXPECT_FALSE(UPathTool::IsFullPath("C:"));
    EXPECT_TRUE(UPathTool::IsFullPath("C:\\"));
    EXPECT_FALSE(UPathTool::IsFullPath("/data"));
    EXPECT_FALSE(UPathTool::IsFullPath(nullptr));
}

TEST(PathToolTest, IsFileOrDirAsksTheFileSystem)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "f.txt", "x");
    // The answer has three values: 1 for a folder, -1 for a file and 0 for neither. Used as a
    // plain condition it would be true for a file as well, so callers must compare the value.
    EXPECT_EQ(UPathTool::IsFileOrDir(dir.Path()), 1);
    EXPECT_EQ(UPathTool::IsFileOrDir(dir / "f.txt"), -1);
    EXPECT_EQ(UPathTool::IsFileOrDir(dir / "missing"), 0);
}

TEST(PathToolTest, ParseFileNameForms)
{
    // The result is the position of the last dot, and the output gets the text before it: a.b.c
    // gives 3 and a.b. Without a dot the forms with a std::string output return -1 and keep that
    // output, while the others return the whole length and copy the name. The last dot counts even
    // inside a folder name, so C:\d.x\f is cut to C:\d; pass a bare file name to cut off an
    // extension.
    struct Case
    {
        const char* name;
        int sResult; // S->S and C->S
        const char* sOut;
        int tcResult; // T->T and C->C
        const char* tcOut;
    } cases[] = {
        {"a.b.c", 3, "a.b", 3, "a.b"},
        {"abc", -1, "unchanged", 3, "abc"},
        {".txt", 0, "", 0, ""},
        {"C:\\d.x\\f", 4, "C:\\d", 4, "C:\\d"},
    };
    for (const Case& c : cases)
    {
        std::string s = "unchanged";
        EXPECT_EQ(UPathTool::ParseFileName(std::string(c.name), s), c.sResult) << c.name;
        EXPECT_EQ(s, c.sOut) << c.name;
        s = "unchanged";
        EXPECT_EQ(UPathTool::ParseFileName(c.name, s), c.sResult) << c.name;
        EXPECT_EQ(s, c.sOut) << c.name;
        UString t("unchanged");
        EXPECT_EQ(UPathTool::ParseFileName(UString(c.name), t), c.tcResult) << c.name;
        EXPECT_STREQ(t.CStr(), c.tcOut) << c.name;
        char out[256] = "unchanged";
        EXPECT_EQ(UPathTool::ParseFileName(c.name, out), c.tcResult) << c.name;
        EXPECT_STREQ(out, c.tcOut) << c.name;
    }
    UString t("unchanged");
    // An empty name gives -1 even in the form that returns the length for a name without a dot.
    EXPECT_EQ(UPathTool::ParseFileName(UString(""), t), -1);
    std::string s;
    EXPECT_EQ(UPathTool::ParseFileName(static_cast<const char*>(nullptr), s), -1);
    char out[8];
    EXPECT_EQ(UPathTool::ParseFileName(static_cast<const char*>(nullptr), out), -1);
    EXPECT_EQ(UPathTool::ParseFileName("a.b", static_cast<char*>(nullptr)), -1);
}

TEST(PathToolTest, ReplaceInvalidCharForms)
{
    // The dot is replaced as well, so a.txt would lose its extension: this is meant for a single
    // name part, not for a path. In the last case the text form goes byte by byte, and four bytes
    // of GBK and the dot become five underscores.
    struct Case
    {
        std::string name;
        std::string textForm;
        std::string cForm;
    } cases[] = {
        {"a b:c.txt", "a_b_c_txt", "a_b_c_txt"},
        {"x\"*+,./:;<=>?[\\]|y", "x________________y", "x________________y"},
        {"ok!#$%&'()-^_{}~@`", "ok!#$%&'()-^_{}~@`", "ok!#$%&'()-^_{}~@`"},
        {"\t\x7F", "__", "__"},
        // A two-byte GBK character is kept whole by the C form only.
        {kGbkWord + ".x", "_____x", kGbkWord + "_x"},
    };
    for (const Case& c : cases)
    {
        UString t(c.name.c_str());
        UPathTool::ReplaceInvalidChar(t, '_');
        EXPECT_EQ(std::string(t.CStr()), c.textForm) << c.name;
        std::string buffer = c.name;
        // The C form writes in place, one byte for one byte, so the length of the buffer stays
        // right.
        UPathTool::ReplaceInvalidChar(buffer.data(), '_');
        EXPECT_EQ(buffer, c.cForm) << c.name;
    }
    // There is nothing to compare here: the test passes if the call returns.
    UPathTool::ReplaceInvalidChar(static_cast<char*>(nullptr), '_');
}

TEST(PathToolTest, TwoByteCharactersAreNeverSplitAtTheirTrailByte)
{
    // The trail byte 0x5C of the GBK character must not count as a separator.
    std::string path = "C:\\dir\\" + kGbkBackslashChar + "a.txt";
    char out[256];
    // A search by bytes would stop at the trail byte and return a.txt without its first character.
    ASSERT_TRUE(UPathTool::GetFileFromPath(path.c_str(), out));
    EXPECT_EQ(std::string(out), kGbkBackslashChar + "a.txt");
    ASSERT_TRUE(UPathTool::GetDirFromPath(path.c_str(), out));
    EXPECT_STREQ(out, "C:\\dir");
    std::string part;
    // Index 0 is the drive and 1 is dir, so 2 is the whole file name, not cut at the trail byte.
    UPathTool::GetPartOfPath(path, part, 2);
    EXPECT_EQ(part, kGbkBackslashChar + "a.txt");

    // A folder name ending in that character is not a trailing separator.
    std::string folder = "C:\\" + kGbkBackslashChar;
    char joined[256] = "";
    // The last byte of the folder equals a backslash, but it belongs to a character, so a
    // separator still has to be added before x.
    UPathTool::CompsiteFullPathName(folder.c_str(), "x", joined, 256);
    EXPECT_EQ(std::string(joined), folder + "\\x");

    // UTF-8 and GBK names in Unix-style paths.
    for (const std::string& word : {kGbkWord, kUtf8Word, kGbkBackslashChar})
    {
        std::string unixPath = "/data/" + word + "/" + word + ".dcm";
        std::string item;
        EXPECT_TRUE(UPathTool::GetLastItemFromPath(unixPath, item));
        EXPECT_EQ(item, word + ".dcm");
        std::string parent;
        EXPECT_TRUE(UPathTool::GetParentPath(unixPath, parent));
        EXPECT_EQ(parent, "/data/" + word);
        std::string base;
        // The position is counted in bytes, not characters: 4, 6 and 2 for the three words.
        EXPECT_EQ(UPathTool::ParseFileName(item, base), static_cast<int>(word.size()));
        EXPECT_EQ(base, word);
    }
}

#include "UDrvSymbol.h"

TEST(PathToolTest, DriveRootsFollowTheDriveTable)
{
    ScopedDriveTable drives;
    UDrvSymbol* table = UDrvSymbol::Instance();
    // The same path is asked before and after the change, so only the drive's state can explain
    // the different answers.
    table->SetDrvActive('C', false);
    EXPECT_FALSE(UPathTool::IsRoot("C:\\"));
    EXPECT_FALSE(UPathTool::IsRoot(UString("C:")));
    table->SetDrvActive('c', true);
    EXPECT_TRUE(UPathTool::IsRoot("C:\\"));
    EXPECT_TRUE(UPathTool::IsRoot(UString("C:")));
    EXPECT_FALSE(UPathTool::IsRoot("C:\\a"));
    // A forward slash after the colon is no drive root even while the drive is active.
    EXPECT_FALSE(UPathTool::IsRoot("C:/"));
}

// The path walks, and the file functions built on them, serve every state of
// the peripheral table a process meets: empty before the framework starts,
// filled while it runs, and filled without its codec once the framework has
// shut down, after which a process may live on and file more. Without the
// table's codec the walks go by the process code page (GBK here), by
// characters, never bytes.
TEST(PathToolTest, PathsAreWalkedInEveryStateOfThePeripheralTable)
{
    // The lambdas capture nothing, which lets them convert to plain function pointers. While the
    // framework runs, its own codec walks the characters, so the flag is false there and the GBK
    // check is skipped.
    struct State
    {
        const char* name;
        void (*enter)();
        bool byProcessCodePage;
    } states[] = {
        {"before the framework's start", [] {}, true},
        {"while the framework runs", [] { UPeriPALImp::InitPeriPAL(); }, false},
        {"after the framework's end",
         [] {
             UPeriPALImp::InitPeriPAL();
             UPeriPALImp::UnInitPeriPAL();
         },
         true},
    };
    ScopedTempDir dir;
    const std::string file = dir.Path() + "/IMG01.DCM";
    const std::string copy = dir.Path() + "/copy.DCM";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before it is copied.
    std::ofstream(file) << "exam";
    for (const State& state : states)
    {
        SCOPED_TRACE(state.name);
        // Each state is entered from an empty table, so the order of the list does not matter and
        // nothing is carried over from the round before.
        UPeriPALImp::ResetForTesting();
        state.enter();

        std::string item;
        EXPECT_TRUE(UPathTool::GetLastItemFromPath(file, item));
        EXPECT_EQ(item, "IMG01.DCM");
        std::string parent;
        // This name is checked in all three states, because both the UTF-8 codec and the GBK walk
        // find the slash after it.
        EXPECT_TRUE(UPathTool::GetParentPath("/data/" + kUtf8Word + "/a.dcm", parent));
        EXPECT_EQ(parent, "/data/" + kUtf8Word);
        if (state.byProcessCodePage)
        {
            // The GBK character's trail byte 0x5C is no separator.
            const std::string path = "C:\\dir\\" + kGbkBackslashChar + "a.txt";
            char out[256] = "";
            EXPECT_TRUE(UPathTool::GetFileFromPath(path.c_str(), out));
            EXPECT_EQ(std::string(out), kGbkBackslashChar + "a.txt");
        }

        UFsObj fs;
        EXPECT_TRUE(fs.IsFileExist(file.c_str())) << fs.GetErrorInfo();
        UFileUtil util;
        // The destination comes first and the source second.
        EXPECT_TRUE(util.CopyOneFile(copy.c_str(), file.c_str(), nullptr, nullptr)) << util.GetErrorCode();
        EXPECT_TRUE(fs.IsFileExist(copy.c_str())) << fs.GetErrorInfo();
        // The copy is deleted so that the next state starts without it, and the existence checks
        // around this call see both answers.
        EXPECT_TRUE(util.DelFile(copy.c_str(), nullptr)) << util.GetErrorCode();
        EXPECT_FALSE(fs.IsFileExist(copy.c_str()));
    }
    // The table belongs to the whole process, so it is emptied again for the tests that follow.
    UPeriPALImp::ResetForTesting();
}
