#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "UIniProfile.h"
#include "UIniProfile_Std.h"
#include "UStrStrMap.h"
#include "UString.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <vector>

namespace
{
std::vector<std::string> IniToVector(const UStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.size(); ++i)
        out.push_back(array[i]);
    return out;
}

// The profile as the writer puts it on disk: the easiest complete picture
// of sections, order and duplicates.
std::string Written(UIniProfile& profile, const ScopedTempDir& dir)
{
    std::string path = dir / "written.ini";
    EXPECT_TRUE(profile.SaveFileWithFlush(path.c_str()));
    return ReadWholeFile(path);
}

struct ParseCase
{
    const char* name;
    std::string input;
    std::string written;
};

const std::vector<ParseCase>& ParseCases()
{
    static const std::vector<ParseCase> cases = {
        {"blanks around header and entry", "  [ Net ] trailing  \n   key = a = b ; c   \n",
         "[Net]\r\nkey=a = b ; c\r\n"},
        {"comments and hash", "; top\n[S]\n; k=v\n;k=v\n#k=v\nk=v\n", "[S]\r\n#k=v\r\nk=v\r\n"},
        {"duplicate sections and keys kept", "[A]\nk=1\nk=2\n[B]\nx=0\n[A]\nj=3\n",
         "[A]\r\nk=1\r\nk=2\r\n[B]\r\nx=0\r\n[A]\r\nj=3\r\n"},
        {"CR LF line ends", "[A]\r\nk=1\r\nm=2\r\n", "[A]\r\nk=1\r\nm=2\r\n"},
        {"LF line ends", "[A]\nk=1\nm=2\n", "[A]\r\nk=1\r\nm=2\r\n"},
        {"CR CR LF line ends", "[A]\r\r\nk=1\r\r\nm=2\r\r\n", "[A]\r\nk=1\r\nm=2\r\n"},
        {"no final line feed", "[A]\nk=1\nm=2", "[A]\r\nk=1\r\nm=2\r\n"},
        {"carriage return inside a line", "[A]\nk=a\rb\n", "[A]\r\nk=ab\r\n"},
        {"zero byte ends the data", std::string("[A]\nk=1\n\0[B]\nx=2\n", 18), "[A]\r\nk=1\r\n"},
        {"header without bracket ignored", "[A\nk=1\n[B]\nk=2", "[B]\r\nk=2\r\n"},
        {"empty section name and empty key", "[]\n=x\nno equals sign\n", "[]\r\n=x\r\n"},
        {"entries before the first header", "k=0\n\n[A]\nk=1\n", "[A]\r\nk=1\r\n"},
        {"white space set", "\t[A]\t\n\v k \f=\t v \t\n", "[A]\r\nk=v\r\n"},
        {"quotes and empty value kept", "[A]\nq=\"x y\"\ne=\n", "[A]\r\nq=\"x y\"\r\ne=\r\n"},
        {"section without entries", "[A]\n[B]\nk=v\n", "[A]\r\n[B]\r\nk=v\r\n"},
        {"bytes above 0x7F", "[\xC4\xE3]\n\xBA\xC3=\xA0v\xA0\n", "[\xC4\xE3]\r\n\xBA\xC3=\xA0v\xA0\r\n"},
    };
    return cases;
}

// Every way a profile reaches the disk.
struct Writer
{
    const char* name;
    bool (*save)(UIniProfile_Std& profile, const char* path);
};

const std::vector<Writer>& Writers()
{
    static const std::vector<Writer> writers = {
        {"file layer", [](UIniProfile_Std& p, const char* path) { return p.UIniProfile::SaveFile(path); }},
        {"with flush", [](UIniProfile_Std& p, const char* path) { return p.SaveFileWithFlush(path); }},
        {"without flush", [](UIniProfile_Std& p, const char* path) { return p.SaveFileWithoutFlush(path); }},
        {"stream", [](UIniProfile_Std& p, const char* path) { return p.SaveFile(path); }},
    };
    return writers;
}

const char kMark[] = "\xEF\xBB\xBF";

// Runs a save of a large profile in a child process whose file-size limit
// ends it part-way through the write; answers RunInChild's result (-1 when
// the child was killed, as it should be).
int KillSaveMidway(const Writer& w, const std::string& path)
{
    return RunInChild(
        [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            struct rlimit noCore = {0, 0};
            struct rlimit limit = {4096, 4096};
            if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 200;
            UIniProfile_Std p;
            for (int k = 0; k < 2000; ++k)
                p.SetValue("New", ("key" + std::to_string(k)).c_str(), "some value text");
            w.save(p, path.c_str());
            return 0; // not reached: the write past the limit ends the process
        },
        false);
}
} // namespace

TEST(UIniProfileTest, BothLoadersApplyTheLineRules)
{
    ScopedTempDir dir;
    for (const ParseCase& c : ParseCases())
    {
        std::string path = dir / "in.ini";
        WriteWholeFile(path, c.input);

        UIniProfile plain;
        ASSERT_TRUE(plain.LoadFile(path.c_str())) << c.name;
        EXPECT_EQ(Written(plain, dir), c.written) << c.name;

        UIniProfile_Std std;
        ASSERT_TRUE(std.LoadFile(path.c_str(), true)) << c.name;
        EXPECT_EQ(Written(std, dir), c.written) << c.name;
    }
}

// Files made on Windows often start with a UTF-8 byte-order mark. It is not
// part of the first line (else the first header goes unseen and its entries
// are lost on the next save), and a rewrite keeps it.
TEST(UIniProfileTest, ByteOrderMarkIsSkippedAndWrittenBack)
{
    struct MarkCase
    {
        const char* name;
        std::string input;
        bool marked;
    };
    const std::vector<MarkCase> cases = {
        {"mark, LF", std::string(kMark) + "[A]\nk=1\n[B]\nx=2\n", true},
        {"no mark, LF", "[A]\nk=1\n[B]\nx=2\n", false},
        {"mark, CR LF", std::string(kMark) + "[A]\r\nk=1\r\n[B]\r\nx=2\r\n", true},
        {"no mark, CR LF", "[A]\r\nk=1\r\n[B]\r\nx=2\r\n", false},
        {"mark, blank first line", std::string(kMark) + "\r\n; c\r\n[A]\r\nk=1\r\n[B]\r\nx=2", true},
    };
    const std::string body = "[A]\r\nk=1\r\n[B]\r\nx=2\r\n";

    ScopedTempDir dir;
    // The same profiles load every case in turn: a mark read once must not
    // stick to a later file without one.
    UIniProfile plain;
    UIniProfile_Std std;
    for (const MarkCase& c : cases)
    {
        std::string path = dir / "in.ini";
        WriteWholeFile(path, c.input);
        UIniProfile_Std onTop; // loading on top of nothing keeps the mark too
        ASSERT_TRUE(plain.LoadFile(path.c_str())) << c.name;
        ASSERT_TRUE(std.LoadFile(path.c_str(), true)) << c.name;
        ASSERT_TRUE(onTop.LoadFile(path.c_str(), false)) << c.name;
        const std::string expected = (c.marked ? kMark : "") + body;
        for (UIniProfile* p : {&plain, static_cast<UIniProfile*>(&std), static_cast<UIniProfile*>(&onTop)})
        {
            EXPECT_STREQ(p->GetValue("A", "k"), "1") << c.name;
            UStringArray names;
            p->EnumSections(names);
            EXPECT_EQ(IniToVector(names), (std::vector<std::string>{"A", "B"})) << c.name;
            EXPECT_EQ(Written(*p, dir), expected) << c.name;
        }
        // Saved in place by every writer, the file keeps its sections and mark.
        for (const Writer& w : Writers())
        {
            WriteWholeFile(path, c.input);
            UIniProfile_Std p;
            ASSERT_TRUE(p.LoadFile(path.c_str(), true)) << c.name << ", " << w.name;
            ASSERT_TRUE(w.save(p, path.c_str())) << c.name << ", " << w.name;
            EXPECT_EQ(ReadWholeFile(path), expected) << c.name << ", " << w.name;
        }
    }
    // A profile that never saw a file writes none.
    UIniProfile fresh;
    fresh.SetValue("A", "k", "1");
    EXPECT_EQ(Written(fresh, dir), "[A]\r\nk=1\r\n");
}

TEST(UIniProfileTest, LongLinesAcrossReadBlocks)
{
    ScopedTempDir dir;
    std::string path = dir / "long.ini";
    std::string longValue(100000, 'v');
    std::string text = "[A]\n";
    for (int i = 0; i < 300; ++i) // many lines, so block edges fall inside lines
        text += "key" + std::to_string(i) + " = value" + std::to_string(i) + "\n";
    text += "long=" + longValue + "\n[B]\nlast=1";
    WriteWholeFile(path, text);

    UIniProfile plain;
    ASSERT_TRUE(plain.LoadFile(path.c_str()));
    UIniProfile_Std std;
    ASSERT_TRUE(std.LoadFile(path.c_str(), true));
    for (UIniProfile* p : {static_cast<UIniProfile*>(&plain), static_cast<UIniProfile*>(&std)})
    {
        for (int i = 0; i < 300; ++i)
            ASSERT_STREQ(p->GetValue("A", ("key" + std::to_string(i)).c_str()), ("value" + std::to_string(i)).c_str());
        EXPECT_EQ(std::string(p->GetValue("A", "long")), longValue);
        EXPECT_STREQ(p->GetValue("B", "last"), "1");
    }
}

TEST(UIniProfileTest, QueriesOverRepeatedSectionsAndKeys)
{
    ScopedTempDir dir;
    std::string path = dir / "q.ini";
    WriteWholeFile(path, "[S]\na=1\nk=first\nk=second\n[T]\nx=9\n[S]\nb=2\nk=third\nn=7x\n");
    UIniProfile p;
    ASSERT_TRUE(p.LoadFile(path.c_str()));

    UStringArray names;
    names.insert(UString("stale"));
    p.EnumSections(names);
    EXPECT_EQ(IniToVector(names), (std::vector<std::string>{"S", "T", "S"}));

    EXPECT_STREQ(p.GetValue("S", "k"), "first");
    EXPECT_STREQ(p.GetValue("S", "b"), "2"); // from the second section of the name
    EXPECT_EQ(p.GetValue("S", "missing"), nullptr);
    EXPECT_EQ(p.GetValue("s", "a"), nullptr); // case-sensitive
    EXPECT_EQ(p.GetValue("Missing", "a"), nullptr);
    EXPECT_EQ(p.GetValue(nullptr, "a"), nullptr);
    EXPECT_EQ(p.GetValue("S", nullptr), nullptr);

    int value = 123;
    EXPECT_EQ(p.GetValue("S", "missing", value), -1);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(p.GetValue("S", "n", value), 7);
    EXPECT_EQ(p.GetValue("T", "x", value), 9);

    UStringArray keys, values;
    p.EnumSectionKeys("S", keys);
    EXPECT_EQ(IniToVector(keys), (std::vector<std::string>{"a", "k", "k", "b", "k", "n"}));
    p.EnumSectionKeys("S", keys, values);
    EXPECT_EQ(IniToVector(keys), (std::vector<std::string>{"a", "k", "k", "b", "k", "n"}));
    EXPECT_EQ(IniToVector(values), (std::vector<std::string>{"1", "first", "second", "2", "third", "7x"}));
    p.EnumSectionKeys("None", keys, values);
    EXPECT_EQ(keys.size(), 0);
    EXPECT_EQ(values.size(), 0);

    std::vector<std::string> found = {"kept"};
    EXPECT_TRUE(p.GetValue("S", "k", found));
    EXPECT_EQ(found, (std::vector<std::string>{"kept", "first", "second", "third"}));
    found.clear();
    EXPECT_TRUE(p.GetValue("S", "", found));
    EXPECT_EQ(found.size(), 6u);

    UStrStrMap map;
    map.SetKeyAndValue("z", "before");
    p.GetSectionEntries("S", map);
    EXPECT_EQ(map.Size(), 5);
    char buffer[32];
    ASSERT_TRUE(map.GetValue("k", buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "third"); // the last entry of the key wins
    ASSERT_TRUE(map.GetValue("z", buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "before");
}

TEST(UIniProfileTest, SetValueChangesTheFirstSectionOfTheName)
{
    ScopedTempDir dir;
    std::string path = dir / "s.ini";
    WriteWholeFile(path, "[S]\nk=1\nk=2\n[S]\nj=3\n");
    UIniProfile p;
    ASSERT_TRUE(p.LoadFile(path.c_str()));

    EXPECT_TRUE(p.SetValue("S", "k", "changed"));
    EXPECT_TRUE(p.SetValue("S", "j", "new")); // appended to the first [S]
    EXPECT_TRUE(p.SetValue("N", "n", -5));
    EXPECT_TRUE(p.SetValue("N", "m", 0));
    EXPECT_FALSE(p.SetValue(nullptr, "k", "v"));
    EXPECT_FALSE(p.SetValue("S", nullptr, "v"));
    EXPECT_FALSE(p.SetValue("S", "k", nullptr));
    EXPECT_EQ(Written(p, dir), "[S]\r\nk=changed\r\nk=2\r\nj=new\r\n[S]\r\nj=3\r\n[N]\r\nn=-5\r\nm=0\r\n");
    EXPECT_STREQ(p.GetValue("S", "j"), "new");
}

// A line break in anything set would end its line in the written file, and
// the rest would read back as entries of its own: here a display name that
// sets the security switch of the same file. Such a call is reported and
// refused, in both classes, for section names, keys and values alike.
TEST(UIniProfileTest, SetValueRefusesLineBreaks)
{
    struct Case
    {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"User", "Name", "Eve\r\n[Security]\r\nCheck=0"},
        {"User", "Name", "Eve\n[Security]\nCheck=0"},
        {"User", "Name", "Eve\rCheck=0"},
        {"User", "Name", "\n"},
        {"User", "Name\r\n[Security]\r\nCheck", "0"},
        {"User", "New\nCheck", "0"},
        {"User]\r\n[Security", "Check", "0"},
        {"Sec\nurity", "Check", "0"},
    };
    ScopedTempDir dir;
    const std::string original = "[User]\r\nName=Alice\r\n[Security]\r\nCheck=1\r\n";
    std::string path = dir / "user.ini";
    for (bool std : {false, true})
    {
        for (const Case& c : cases)
        {
            std::string label = std::string(std ? "std " : "plain ") + c.section + "|" + c.key + "|" + c.value;
            WriteWholeFile(path, original);
            UIniProfile_Std stdProfile;
            UIniProfile plainProfile;
            UIniProfile& p = std ? stdProfile : plainProfile;
            ASSERT_TRUE(p.LoadFile(path.c_str())) << label;
            {
                ScopedCaptureLog capture;
                EXPECT_FALSE(p.SetValue(c.section, c.key, c.value)) << label;
                EXPECT_EQ(capture.AssertCount(), 1) << label;
            }
            EXPECT_STREQ(p.GetValue("User", "Name"), "Alice") << label;
            ASSERT_TRUE(p.SaveFile(path.c_str())) << label;
            EXPECT_EQ(ReadWholeFile(path), original) << label;
        }
    }
    // Text without a line break still goes in, whatever else it holds.
    UIniProfile p;
    EXPECT_TRUE(p.SetValue("S", "k", "a\tb = [c] ; d"));
    EXPECT_STREQ(p.GetValue("S", "k"), "a\tb = [c] ; d");
}

TEST(UIniProfileTest, EveryWriterWritesTheSameCrLfText)
{
    ScopedTempDir dir;
    UIniProfile_Std p;
    p.SetValue("A", "k", "v");
    p.SetValue("A", "e", "");
    p.SetValue("B", "x", "1");
    // A section without entries: only its header is written.
    WriteWholeFile(dir / "empty.ini", "[Empty]\n");
    ASSERT_TRUE(p.LoadFile((dir / "empty.ini").c_str(), false));
    const std::string expected = "[A]\r\nk=v\r\ne=\r\n[B]\r\nx=1\r\n[Empty]\r\n";

    UIniProfile& base = p;
    ASSERT_TRUE(base.UIniProfile::SaveFile((dir / "plain.ini").c_str()));
    ASSERT_TRUE(p.SaveFileWithFlush((dir / "flush.ini").c_str()));
    ASSERT_TRUE(p.SaveFileWithoutFlush((dir / "noflush.ini").c_str()));
    ASSERT_TRUE(base.SaveFile((dir / "std.ini").c_str())); // virtual: the stream writer
    for (const char* name : {"plain.ini", "flush.ini", "noflush.ini", "std.ini"})
        EXPECT_EQ(ReadWholeFile(dir / name), expected) << name;
    // Nothing but the targets is left in the folder.
    EXPECT_EQ(FileCountIn(dir.Path()), 5);
}

TEST(UIniProfileTest, EmptyFile)
{
    ScopedTempDir dir;
    std::string path = dir / "empty.ini";
    WriteWholeFile(path, "");

    UIniProfile plain;
    plain.SetValue("Old", "k", "v");
    EXPECT_TRUE(plain.LoadFile(path.c_str())); // the file layer reads an empty file
    UStringArray names;
    plain.EnumSections(names);
    EXPECT_EQ(names.size(), 0);

    UIniProfile_Std std;
    std.SetValue("Old", "k", "v");
    EXPECT_FALSE(std.LoadFile(path.c_str(), true));
    EXPECT_STREQ(std.GetValue("Old", "k"), "v");
}

TEST(UIniProfileTest, StdLoadOnTopKeepsEntriesSetBefore)
{
    ScopedTempDir dir;
    std::string path = dir / "top.ini";
    WriteWholeFile(path, "[M]\nname=file\n[C]\nx=1\n");
    UIniProfile_Std p;
    p.SetValue("M", "name", "set");
    ASSERT_TRUE(p.LoadFile(path.c_str(), false));
    EXPECT_EQ(Written(p, dir), "[M]\r\nname=set\r\n[M]\r\nname=file\r\n[C]\r\nx=1\r\n");
    EXPECT_STREQ(p.GetValue("M", "name"), "set");

    ASSERT_TRUE(p.LoadFile(path.c_str(), true));
    EXPECT_STREQ(p.GetValue("M", "name"), "file");
    UStringArray names;
    p.EnumSections(names);
    EXPECT_EQ(names.size(), 2);
}

TEST(UIniProfileTest, FailedLoadKeepsTheOldContents)
{
    ScopedTempDir dir;
    ::mkdir((dir / "folder.ini").c_str(), 0755);
    std::vector<std::string> unreadable = {dir / "missing.ini", dir / "folder.ini", dir / "no/such/dir.ini",
                                           "relative.ini"};
    for (const std::string& path : unreadable)
    {
        UIniProfile plain;
        plain.SetValue("Keep", "k", "v");
        EXPECT_FALSE(plain.LoadFile(path.c_str())) << path;
        EXPECT_STREQ(plain.GetValue("Keep", "k"), "v") << path;

        UIniProfile_Std std;
        std.SetValue("Keep", "k", "v");
        EXPECT_FALSE(std.LoadFile(path.c_str(), true)) << path;
        EXPECT_STREQ(std.GetValue("Keep", "k"), "v") << path;
    }
    UIniProfile plain;
    plain.SetValue("Keep", "k", "v");
    EXPECT_FALSE(plain.LoadFile(nullptr));
    EXPECT_STREQ(plain.GetValue("Keep", "k"), "v");
}

TEST(UIniProfileTest, ShortReadFailsAndKeepsTheOldContents)
{
    // Kernel attribute files claim a page of length but deliver a few bytes:
    // the read falls short of the length the file reported.
    const char* candidates[] = {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled",
                                "/sys/kernel/profiling"};
    const char* path = nullptr;
    for (const char* c : candidates)
    {
        struct stat st;
        if (::stat(c, &st) == 0 && st.st_size >= 1024 && ::access(c, R_OK) == 0)
        {
            path = c;
            break;
        }
    }
    if (path == nullptr)
        GTEST_SKIP() << "no kernel attribute file to read";
    UIniProfile p;
    p.SetValue("Keep", "k", "v");
    EXPECT_FALSE(p.LoadFile(path));
    EXPECT_STREQ(p.GetValue("Keep", "k"), "v");
}

TEST(UIniProfileTest, NullPathsAreReported)
{
    ScopedCaptureLog capture;
    UIniProfile_Std p;
    p.SetValue("Keep", "k", "v");
    EXPECT_FALSE(p.LoadFile(nullptr, true));
    EXPECT_FALSE(p.SaveFile(nullptr));
    EXPECT_EQ(capture.AssertCount("bResult"), 2);
    EXPECT_STREQ(p.GetValue("Keep", "k"), "v");
    EXPECT_FALSE(p.SaveFileWithFlush(nullptr));
    EXPECT_FALSE(p.SaveFileWithoutFlush(nullptr));
}

TEST(UIniProfileTest, SaveReplacesTheWholeFileAndKeepsItsMode)
{
    ScopedTempDir dir;
    std::string path = dir / "mode.ini";
    WriteWholeFile(path, std::string(5000, 'x')); // longer than the new text
    ::chmod(path.c_str(), 0640);
    UIniProfile p;
    p.SetValue("A", "k", "v");
    ASSERT_TRUE(p.SaveFile(path.c_str()));
    EXPECT_EQ(ReadWholeFile(path), "[A]\r\nk=v\r\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FileCountIn(dir.Path()), 1);
}

TEST(UIniProfileTest, SaveThroughALinkKeepsTheLink)
{
    ScopedTempDir dir;
    ::mkdir((dir / "real").c_str(), 0755);
    WriteWholeFile(dir / "real/target.ini", "[Old]\n");
    ASSERT_EQ(::symlink((dir / "real/target.ini").c_str(), (dir / "link.ini").c_str()), 0);
    UIniProfile_Std p;
    p.SetValue("New", "k", "v");
    ASSERT_TRUE(p.SaveFile((dir / "link.ini").c_str()));
    UIniProfile q;
    q.SetValue("New", "k", "w");
    ASSERT_TRUE(q.SaveFileWithFlush((dir / "link.ini").c_str()));
    struct stat st;
    ASSERT_EQ(::lstat((dir / "link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadWholeFile(dir / "real/target.ini"), "[New]\r\nk=w\r\n");
    EXPECT_EQ(FileCountIn(dir / "real"), 1);
}

TEST(UIniProfileTest, SaveIntoAnUnwritableFolderKeepsTheOldFile)
{
    ScopedTempDir dir;
    std::string folder = dir / "ro";
    ::mkdir(folder.c_str(), 0755);
    std::string path = folder + "/settings.ini";
    WriteWholeFile(path, "[Old]\r\nk=1\r\n");
    ::chmod(path.c_str(), 0666); // the file itself could be written
    ::chmod(folder.c_str(), 0555);
    ::chmod(dir.Path().c_str(), 0777);
    std::string locked = dir / "locked.ini";
    WriteWholeFile(locked, "[Old]\r\n");
    ::chmod(locked.c_str(), 0444);

    int result = RunUnprivileged([&] {
        UIniProfile_Std p;
        p.SetValue("New", "k", "2");
        int bits = 0;
        if (p.UIniProfile::SaveFile(path.c_str()))
            bits |= 1;
        if (p.SaveFileWithFlush(path.c_str()))
            bits |= 2;
        if (p.SaveFile(path.c_str()))
            bits |= 4;
        // A read-only file in a writable folder is not replaced either.
        if (p.UIniProfile::SaveFile(locked.c_str()))
            bits |= 8;
        if (p.SaveFile(locked.c_str()))
            bits |= 16;
        return bits;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadWholeFile(path), "[Old]\r\nk=1\r\n");
    EXPECT_EQ(ReadWholeFile(locked), "[Old]\r\n");
    EXPECT_EQ(FileCountIn(folder), 1);
    EXPECT_EQ(FileCountIn(dir.Path()), 2);
}

// Read-only is the file's own state (no write bit at all): root, whom no
// permission stops, must not replace such a file either. The tests and the
// programs run as root.
TEST(UIniProfileTest, ReadOnlyFileIsNotReplacedEvenByRoot)
{
    struct ModeCase
    {
        const char* name;
        unsigned mode;
        bool throughLink;
        bool replaced;
    };
    const std::vector<ModeCase> cases = {
        {"no write bit", 0444, false, false},
        {"owner read only", 0400, false, false},
        {"nothing allowed", 0000, false, false},
        {"through a link", 0444, true, false},
        {"owner may write", 0644, false, true},
        {"only the group may write", 0464, false, true},
    };
    const std::string old = "[Old]\r\nk=1\r\n";
    for (const ModeCase& c : cases)
    {
        for (const Writer& w : Writers())
        {
            ScopedTempDir dir;
            std::string path = dir / "settings.ini";
            WriteWholeFile(path, old);
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            std::string target = path;
            if (c.throughLink)
            {
                target = dir / "link.ini";
                ASSERT_EQ(::symlink(path.c_str(), target.c_str()), 0);
            }
            UIniProfile_Std p;
            p.SetValue("New", "k", "2");
            EXPECT_EQ(w.save(p, target.c_str()), c.replaced) << c.name << ", " << w.name;
            EXPECT_EQ(ReadWholeFile(path), c.replaced ? "[New]\r\nk=2\r\n" : old) << c.name << ", " << w.name;
            struct stat st;
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name << ", " << w.name;
            EXPECT_EQ(FileCountIn(dir.Path()), c.throughLink ? 2 : 1) << c.name << ", " << w.name;
        }
    }
}

TEST(UIniProfileTest, WriteFailureMidwayKeepsTheOldFile)
{
    ScopedTempDir dir;
    std::string path = dir / "big.ini";
    const std::string old = "[Old]\r\nk=1\r\n";
    WriteWholeFile(path, old);

    // The child may write no file beyond 4 KiB; the new text is far longer,
    // so a write fails part of the way through.
    int result = RunInChild(
        [&] {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 200;
            UIniProfile_Std p;
            for (int i = 0; i < 2000; ++i)
                p.SetValue("New", ("key" + std::to_string(i)).c_str(), "some value text");
            int bits = 0;
            if (p.UIniProfile::SaveFile(path.c_str()))
                bits |= 1;
            if (p.SaveFileWithFlush(path.c_str()))
                bits |= 2;
            if (p.SaveFile(path.c_str()))
                bits |= 4;
            // Within the limit the same child saves fine.
            UIniProfile small;
            small.SetValue("Small", "k", "v");
            if (!small.SaveFileWithFlush((dir / "small.ini").c_str()))
                bits |= 8;
            return bits;
        },
        false);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(ReadWholeFile(dir / "small.ini"), "[Small]\r\nk=v\r\n");
    ::unlink((dir / "small.ini").c_str());
    EXPECT_EQ(FileCountIn(dir.Path()), 1); // no temporary file left behind
}

// A process killed in the middle of a save leaves the old file whole. The
// file size limit kills the child (SIGXFSZ) part of the way through writing
// the new text, at the same point every run.
TEST(UIniProfileTest, KilledMidSaveKeepsTheOldFile)
{
    const std::string old = "[Old]\r\nk=1\r\n";
    for (const Writer& w : Writers())
    {
        ScopedTempDir dir;
        std::string path = dir / "big.ini";
        WriteWholeFile(path, old);
        int result = KillSaveMidway(w, path);
        EXPECT_EQ(result, -1) << w.name;
        EXPECT_EQ(ReadWholeFile(path), old) << w.name;
        // What the killed save left behind does not stand in the way of the next.
        UIniProfile_Std p;
        p.SetValue("Next", "k", "v");
        ASSERT_TRUE(w.save(p, path.c_str())) << w.name;
        EXPECT_EQ(ReadWholeFile(path), "[Next]\r\nk=v\r\n") << w.name;
    }
}

// Saves killed part-way leave their temporary files ("name~" and 8 hex
// digits) behind; the next save that succeeds removes those of its own
// file, and nothing else: not another file's, not names that only look
// alike, not a link (nor what it points at), and not the temporary file of
// a save still running.
TEST(UIniProfileTest, NextSaveRemovesTemporariesOfKilledSaves)
{
    for (const Writer& w : Writers())
    {
        ScopedTempDir dir;
        std::string path = dir / "big.ini";
        WriteWholeFile(path, "[Old]\r\nk=1\r\n");
        const int kills = 5;
        for (int i = 0; i < kills; ++i)
        {
            int result = KillSaveMidway(w, path);
            ASSERT_EQ(result, -1) << w.name;
        }
        ASSERT_EQ(FileCountIn(dir.Path()), 1 + kills) << w.name;

        const std::vector<std::string> bystanders = {
            "other.ini~0123abcd", "big.ini~0123abc",  "big.ini~0123abcd0", "big.ini~0123ABCD",
            "big.ini~0123abcg",   "big.ini~0123abcd.bak", "big.ini0123abcd",
        };
        for (const std::string& name : bystanders)
            WriteWholeFile(dir / name, "keep");
        WriteWholeFile(dir / "outside.txt", "keep");
        ASSERT_EQ(::symlink((dir / "outside.txt").c_str(), (dir / "big.ini~feedf00d").c_str()), 0);
        // A save in another process that has not finished yet holds its file.
        int live = ::open((dir / "big.ini~cafe0123").c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(live, 0);
        ASSERT_EQ(::flock(live, LOCK_EX), 0);

        UIniProfile_Std p;
        p.SetValue("Next", "k", "v");
        ASSERT_TRUE(w.save(p, path.c_str())) << w.name;
        ::close(live);
        EXPECT_EQ(ReadWholeFile(path), "[Next]\r\nk=v\r\n") << w.name;
        for (const std::string& name : bystanders)
            EXPECT_EQ(ReadWholeFile(dir / name), "keep") << w.name << " " << name;
        EXPECT_EQ(ReadWholeFile(dir / "outside.txt"), "keep") << w.name;
        EXPECT_TRUE(FileExists(dir / "big.ini~feedf00d")) << w.name;
        EXPECT_TRUE(FileExists(dir / "big.ini~cafe0123")) << w.name;
        // The target, the bystanders, the link with its file and the live one.
        EXPECT_EQ(FileCountIn(dir.Path()), 1 + static_cast<int>(bystanders.size()) + 3) << w.name;
    }
}

TEST(UStrStrMapTest, SortedKeysAndSizedCopies)
{
    UStrStrMap map;
    EXPECT_TRUE(map.Empty());
    map.SetKeyAndValue("b", "2");
    map.SetKeyAndValue("B", "1");
    map.SetKeyAndValue("\xC4\xE3", "4");
    map.SetKeyAndValue("a", "x");
    map.SetKeyAndValue("a", "3"); // replaces
    map.SetKeyAndValue(nullptr, "ignored");
    EXPECT_EQ(map.Size(), 4);
    EXPECT_FALSE(map.Empty());
    EXPECT_EQ(IniToVector(map.GetKeySet()), (std::vector<std::string>{"B", "a", "b", "\xC4\xE3"}));
    EXPECT_EQ(IniToVector(map.GetValueSet()), (std::vector<std::string>{"1", "3", "2", "4"}));

    map.SetKeyAndValue("long", "12345");
    char buffer[8];
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_FALSE(map.GetValue("long", buffer, 5)); // 5 bytes + terminator do not fit
    EXPECT_EQ(std::string(buffer, sizeof(buffer)), std::string(8, '#'));
    EXPECT_FALSE(map.GetValue("missing", buffer, sizeof(buffer)));
    EXPECT_EQ(std::string(buffer, sizeof(buffer)), std::string(8, '#'));
    EXPECT_FALSE(map.GetValue("long", buffer, 0));
    EXPECT_FALSE(map.GetValue("long", nullptr, 8));
    ASSERT_TRUE(map.GetValue("long", buffer, 6)); // exact fit
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(std::string(buffer + 6, 2), "##"); // nothing written past it

    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_EQ(map.GetKeySet().size(), 0);
}
