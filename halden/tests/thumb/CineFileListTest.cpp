// The cine-file list of the thumbnail folder: the cap and eviction, the
// inquiry states, and the list file, read back with Python's INI reader.

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "ScopedLayoutKeys.h"
#include "UThumbListCineFileLifeManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Drives the one shared list object through adds, inquiries, clears, reads and writes, and checks
// the outcome in the entries in memory, in the files of a temporary folder, and in the list file
// as a second INI parser sees it. The fixture points the folder setting at a fresh directory and
// resets the list around each test, since the object outlives them. Expected entries are compared
// as one string of names and states, so order counts as much as content. The last test needs a
// separate program, because it kills the writer while it works.
extern char** environ;

namespace
{
// Runs a program with an argument vector; its standard output, or "<failed>"
// when it did not exit with 0.
std::string RunForOutput(std::vector<std::string> args)
{
    int out[2];
    if (pipe(out) != 0)
        return "<failed>";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The pointers lead into args, which is this call's own copy, so args must stay unchanged
    // until the spawn has returned.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end first, or read would never see the end of the
    // stream. Draining the pipe before waitpid matters too: a child with more output than the pipe
    // holds would block and never exit.
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof(buffer))) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    // Without a child pid names no process, and waitpid with -1 would wait for any child of the
    // test program, so this return has to come before it.
    if (rc != 0)
        return "<failed>";
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "<failed>";
}

// The list file as Python's configparser reads it: "Number=<n>" and then
// one "<key>=<name>" line per entry of the list section, in file order.
std::string ReadWithConfigParser(const std::string& path)
{
    // optionxform=str keeps the case of the keys and interpolation=None takes a percent sign in a
    // path literally. A missing list section just prints no entries, but a missing file or number
    // section raises an error, so the caller gets "<failed>".
    const char* script = "import configparser,sys\n"
                         "c=configparser.ConfigParser(interpolation=None)\n"
                         "c.optionxform=str\n"
                         "c.read(sys.argv[1])\n"
                         "print('Number=' + c['AVI NUMBER']['Number'])\n"
                         "for k,v in c['AVI INFO LIST'].items() if c.has_section('AVI INFO LIST') else []:\n"
                         "    print(k + '=' + v)\n";
    return RunForOutput({"python3", "-c", script, path});
}

void Touch(const std::string& path)
{
    std::ofstream(path) << "avi";
}

// True for folders as well as files; the ReadFile tests also ask it about the thumbnail folder
// itself.
bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

class CineFileListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is a level below the temporary directory, so that a test can let it be
        // deleted, or place a file beside it that the list must not touch.
        m_thumb = m_dir / "thumb";
        ASSERT_EQ(mkdir(m_thumb.c_str(), 0700), 0);
        m_env = std::make_unique<ScopedEnvConfig>("ThumbTmpPath=" + m_thumb + "\nPatDBHostPath=" + m_dir.Path() + "\n");
        SetLimits("3", "2");
    }
    void TearDown() override
    {
        // The list is reset while the folder setting is still in force; only then is the setting
        // taken back.
        List()->ResetForTesting();
        m_env.reset();
    }

    // A null leaves that key as it stands. The reset afterwards makes the list start empty under
    // the new limits, so call this before adding entries.
    void SetLimits(const char* max, const char* err)
    {
        if (max != nullptr)
            m_keys.Set("ThumbListMaxAviFileNumber", max);
        if (err != nullptr)
            m_keys.Set("ThumbListMaxErrAviFileNumber", err);
        List()->ResetForTesting();
    }

    static UThumbListCineFileLifeManager* List() { return UThumbListCineFileLifeManager::Instance(); }

    std::string Avi(const std::string& name) const { return m_thumb + "/" + name + ".AVI"; }
    std::string ListFile() const { return m_thumb + "/AviFileManager.ini"; }

    static std::string Names()
    {
        std::string text;
        for (const UThumbListCineFileInfo& info : List()->GetEntries())
        {
            const std::string name = info.GetFileName();
            text += name.substr(name.rfind('/') + 1) + ":" + std::to_string(info.GetFileGeneratorState()) + " ";
        }
        return text;
    }

    void WriteListFile(const std::string& text)
    {
        std::ofstream(ListFile()) << text;
    }

    ScopedTempDir m_dir;
    std::string m_thumb;
    ScopedLayoutKeys m_keys;
    std::unique_ptr<ScopedEnvConfig> m_env;
};

TEST_F(CineFileListTest, FullListTakesOneMoreThenEvictsTheOldestAndDeletesItsFile)
{
    for (const char* name : {"a", "b", "c", "d"})
    {
        Touch(Avi(name));
        List()->AddFileToList(Avi(name), THUMB_LIST_GENERATED, false);
    }
    // At the cap of 3, a fourth is still appended.
    EXPECT_EQ(Names(), "a.AVI:2 b.AVI:2 c.AVI:2 d.AVI:2 ");
    EXPECT_TRUE(Exists(Avi("a")));

    // Four entries are now more than the cap of 3, so this add first evicts "a" and then appends
    // "e". The list stays at four from here on.
    Touch(Avi("e"));
    List()->AddFileToList(Avi("e"), THUMB_LIST_UNFINISHED, true);
    EXPECT_EQ(Names(), "b.AVI:2 c.AVI:2 d.AVI:2 e.AVI:1 ");
    EXPECT_FALSE(Exists(Avi("a")));
    EXPECT_TRUE(Exists(Avi("b")));
}

TEST_F(CineFileListTest, ListedNameMovesToTheEndWithItsNewStateAndKeepsItsFile)
{
    for (const char* name : {"a", "b", "c", "d"})
    {
        Touch(Avi(name));
        List()->AddFileToList(Avi(name), THUMB_LIST_GENERATED, false);
    }
    // The list is over its cap here, so an add that evicted first would drop "a" and delete its
    // file. A name already listed must only move, which leaves four entries and four files.
    List()->AddFileToList(Avi("a"), THUMB_LIST_UNFINISHED, true);
    EXPECT_EQ(Names(), "b.AVI:2 c.AVI:2 d.AVI:2 a.AVI:1 ");
    EXPECT_TRUE(List()->GetEntries().back().GetNeedReGenerator());
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_TRUE(Exists(Avi(name))) << name;
}

TEST_F(CineFileListTest, MissingMaximumKeyKeepsOneEntry)
{
    // An empty value stands for the missing key. The list then acts as with a cap of 0: the first
    // add goes into an empty list, and each later one evicts the single entry before it, so "b"
    // removes "a" and "c" removes "b".
    m_keys.Set("ThumbListMaxAviFileNumber", "");
    List()->ResetForTesting();
    for (const char* name : {"a", "b", "c"})
    {
        Touch(Avi(name));
        List()->AddFileToList(Avi(name), THUMB_LIST_GENERATED, false);
        EXPECT_LE(List()->GetEntries().size(), 1u);
    }
    EXPECT_EQ(Names(), "c.AVI:2 ");
    EXPECT_FALSE(Exists(Avi("a")));
    EXPECT_FALSE(Exists(Avi("b")));
}

TEST_F(CineFileListTest, InquireFileInfoByState)
{
    struct Case
    {
        ThumbListGeneratorStateFlags state;
        bool fileThere;
        bool answer;
        ThumbListGeneratorStateFlags reported;
        bool stillListed;
    };
    // Only a generated entry whose file exists is answered with true. When the file has gone, the
    // inquiry reports no file and also drops the entry, so asking changes the list.
    const Case cases[] = {
        {THUMB_LIST_NO_FILE, true, false, THUMB_LIST_NO_FILE, true},
        {THUMB_LIST_UNFINISHED, true, false, THUMB_LIST_UNFINISHED, true},
        {THUMB_LIST_GENERATED, true, true, THUMB_LIST_GENERATED, true},
        {THUMB_LIST_GENERATED, false, false, THUMB_LIST_NO_FILE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.state) + (c.fileThere ? " with file" : " without file"));
        List()->ResetForTesting();
        if (c.fileThere)
            Touch(Avi("x"));
        else
            unlink(Avi("x").c_str());
        // The flag is set in each case to show that info is filled in even when the answer is
        // false.
        List()->AddFileToList(Avi("x"), c.state, true);
        UThumbListCineFileInfo info;
        EXPECT_EQ(List()->InquireFileInfo(Avi("x"), info), c.answer);
        EXPECT_EQ(info.GetFileName(), Avi("x"));
        EXPECT_EQ(info.GetFileGeneratorState(), c.reported);
        EXPECT_TRUE(info.GetNeedReGenerator());
        EXPECT_EQ(List()->GetEntries().size(), c.stillListed ? 1u : 0u);
    }
    // For a name that is not listed the caller's info must stay as it was, unlike the false
    // answers above, which overwrite it.
    UThumbListCineFileInfo untouched;
    untouched.SetFileName("keep", THUMB_LIST_UNFINISHED, true);
    EXPECT_FALSE(List()->InquireFileInfo(Avi("unlisted"), untouched));
    EXPECT_EQ(untouched.GetFileName(), "keep");
    EXPECT_EQ(untouched.GetFileGeneratorState(), THUMB_LIST_UNFINISHED);
}

TEST_F(CineFileListTest, ClearUnUsedInfoDropsUnfinishedEntriesOnly)
{
    SetLimits("10", nullptr);
    List()->AddFileToList(Avi("a"), THUMB_LIST_UNFINISHED, false);
    List()->AddFileToList(Avi("b"), THUMB_LIST_GENERATED, false);
    List()->AddFileToList(Avi("c"), THUMB_LIST_UNFINISHED, false);
    List()->AddFileToList(Avi("d"), THUMB_LIST_NO_FILE, false);
    // The file of a dropped entry stays on disk: clearing forgets the entry, whereas eviction also
    // deletes the file.
    Touch(Avi("a"));
    List()->ClearUnUsedInfo();
    EXPECT_EQ(Names(), "b.AVI:2 d.AVI:0 ");
    EXPECT_TRUE(Exists(Avi("a")));
}

TEST_F(CineFileListTest, WriteFileKeepsGeneratedEntriesOnly)
{
    SetLimits("10", nullptr);
    List()->AddFileToList(Avi("a"), THUMB_LIST_GENERATED, false);
    List()->AddFileToList(Avi("b"), THUMB_LIST_UNFINISHED, false);
    // The regenerate flag does not keep an entry out of the file. The keys are numbered over the
    // written entries alone, so "c", third in the list, gets key 2.
    List()->AddFileToList(Avi("c"), THUMB_LIST_GENERATED, true);
    List()->WriteFile();
    EXPECT_EQ(ReadWithConfigParser(ListFile()), "Number=2\n1=" + Avi("a") + "\n2=" + Avi("c") + "\n");
}

TEST_F(CineFileListTest, WriteFileWithNoGeneratedEntriesWritesNumberZero)
{
    List()->AddFileToList(Avi("a"), THUMB_LIST_NO_FILE, false);
    List()->AddFileToList(Avi("b"), THUMB_LIST_UNFINISHED, false);
    List()->WriteFile();
    EXPECT_EQ(ReadWithConfigParser(ListFile()), "Number=0\n");
}

TEST_F(CineFileListTest, WriteFileReplacesAnEarlierList)
{
    // The earlier list is longer than the new one, so a key 2 left behind would show up in the
    // comparison.
    WriteListFile("[AVI INFO LIST]\n1=old1\n2=old2\n[AVI NUMBER]\nNumber=2\n");
    List()->AddFileToList(Avi("a"), THUMB_LIST_GENERATED, false);
    List()->WriteFile();
    EXPECT_EQ(ReadWithConfigParser(ListFile()), "Number=1\n1=" + Avi("a") + "\n");
}

TEST_F(CineFileListTest, ReadFileAppendsTheListedKeysAndDeletesTheListFile)
{
    List()->AddFileToList(Avi("held"), THUMB_LIST_UNFINISHED, false);
    // Key 2 is absent although the number is 3: the gap is skipped and reading goes on to key 3.
    // The carriage returns must not end up in the names. Neither file exists, and both entries are
    // still taken as generated.
    WriteListFile("[AVI INFO LIST]\r\n1=" + Avi("one") + "\r\n3=" + Avi("three") + "\r\n[AVI NUMBER]\r\nNumber=3\r\n");
    List()->ReadFile();
    EXPECT_EQ(Names(), "held.AVI:1 one.AVI:2 three.AVI:2 ");
    EXPECT_FALSE(Exists(ListFile()));
    EXPECT_TRUE(Exists(m_thumb));
}

// The count is bounded by the keys present, so a hostile count neither
// loops for ever nor reaches past them.
TEST_F(CineFileListTest, ReadFileTakesNumberAsAtMostTheKeysPresent)
{
    struct Case
    {
        const char* number;
        const char* expected;
    };
    // The first number is one more than a signed 32-bit integer holds, the second is the largest
    // signed 64-bit value. A negative or empty number takes nothing.
    const Case cases[] = {
        {"2147483648", "k1.AVI:2 k2.AVI:2 "},
        {"9223372036854775807", "k1.AVI:2 k2.AVI:2 "},
        {"1", "k1.AVI:2 "},
        {"-5", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        List()->ResetForTesting();
        // Reading deletes the list file, so each case writes it anew.
        WriteListFile("[AVI INFO LIST]\n1=" + Avi("k1") + "\n2=" + Avi("k2") + "\n[AVI NUMBER]\nNumber=" + c.number + "\n");
        List()->ReadFile();
        EXPECT_EQ(Names(), c.expected);
    }
}

// Listed files are deleted on eviction, so a damaged or hostile list may
// name only the folder's own files, each once, and no more than the cap.
TEST_F(CineFileListTest, ReadFileTakesOnlyTheFoldersFilesOnceAndUpToTheCap)
{
    const std::string victim = m_dir / "victim.AVI";
    Touch(victim);
    Touch(Avi("a"));
    List()->AddFileToList(Avi("d"), THUMB_LIST_UNFINISHED, false);
    // Keys 1, 5, 9 and 10 are refused: a file outside, a way out through "..", the folder itself
    // and a subfolder. With "d" held there is room for three more, and the later places win: "a"
    // from key 4, "c" and "e" get in, while "b" from key 3 is left out.
    WriteListFile("[AVI INFO LIST]\n1=" + victim + "\n2=" + Avi("a") + "\n3=" + Avi("b") + "\n4=" + Avi("a") +
                  "\n5=" + m_thumb + "/../victim.AVI\n6=" + Avi("c") + "\n7=" + Avi("d") + "\n8=" + Avi("e") +
                  "\n9=" + m_thumb + "/\n10=" + m_thumb + "/sub/x.AVI\n[AVI NUMBER]\nNumber=10\n");
    List()->ReadFile();
    // Cap 3 holds four; "d" is held already, "a" counts at its later place.
    EXPECT_EQ(Names(), "d.AVI:1 a.AVI:2 c.AVI:2 e.AVI:2 ");
    // Adding "f" evicts "d", and adding "g" evicts "a", whose file goes with it. The file outside
    // the folder survives because it never got into the list.
    List()->AddFileToList(Avi("f"), THUMB_LIST_GENERATED, false);
    List()->AddFileToList(Avi("g"), THUMB_LIST_GENERATED, false);
    EXPECT_EQ(Names(), "c.AVI:2 e.AVI:2 f.AVI:2 g.AVI:2 ");
    EXPECT_FALSE(Exists(Avi("a")));
    EXPECT_TRUE(Exists(victim));
}

TEST_F(CineFileListTest, ReadFileWithoutAListFileDeletesTheFolderAndKeepsTheList)
{
    Touch(Avi("stray"));
    List()->AddFileToList(Avi("held"), THUMB_LIST_GENERATED, false);
    List()->ReadFile();
    EXPECT_FALSE(Exists(m_thumb));
    EXPECT_EQ(Names(), "held.AVI:2 ");
}

TEST_F(CineFileListTest, ReadFileClearsAnOverfullFolderFirst)
{
    // Cap 3 plus 2 errors: six files (the list file among them) are too many.
    for (const char* name : {"a", "b", "c", "d", "e"})
        Touch(Avi(name));
    WriteListFile("[AVI INFO LIST]\n1=" + Avi("a") + "\n[AVI NUMBER]\nNumber=1\n");
    List()->AddFileToList(Avi("held"), THUMB_LIST_GENERATED, false);
    List()->ReadFile();
    EXPECT_FALSE(Exists(Avi("a")));
    // The held entry goes as well, unlike the case without a list file, where the entries in
    // memory stay.
    EXPECT_EQ(Names(), "");
}

TEST_F(CineFileListTest, OverLongNameIsRefusedAndDeletesNothing)
{
    // With a cap of 0 any accepted add evicts the entry before it, so "a" and its file survive
    // only if the long name is refused before the eviction.
    SetLimits("0", nullptr);
    Touch(Avi("a"));
    List()->AddFileToList(Avi("a"), THUMB_LIST_GENERATED, false);
    ScopedAssertRecorder asserts;
    const std::string longName = m_thumb + "/" + std::string(256, 'n') + ".AVI";
    List()->AddFileToList(longName, THUMB_LIST_GENERATED, false);
    EXPECT_EQ(Names(), "a.AVI:2 ");
    EXPECT_TRUE(Exists(Avi("a")));
    EXPECT_EQ(asserts.Count(), 1u);

    // 255 characters still fit.
    const std::string fits = m_thumb + "/" + std::string(255 - m_thumb.size() - 5, 'f') + ".AVI";
    ASSERT_EQ(fits.size(), 255u);
    List()->AddFileToList(fits, THUMB_LIST_GENERATED, false);
    EXPECT_EQ(List()->GetEntries().size(), 1u);
    EXPECT_EQ(List()->GetEntries().back().GetFileName(), fits);
    EXPECT_FALSE(Exists(Avi("a")));
}

// A child writes the list over and over and is killed at some moment: what
// is left is the old list or a new one, whole, never none.
TEST_F(CineFileListTest, KilledWriterLeavesAWholeList)
{
    const std::string env = m_dir / "child_envconfig.ini";
    std::ofstream(env) << "[CONFIG]\nThumbTmpPath=" << m_thumb << "\n";
    // The fixed seed repeats the same delays in every run, though where the kill lands still
    // depends on scheduling.
    std::mt19937 random(1217);
    for (int round = 0; round < 25; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteListFile("[AVI INFO LIST]\n1=" + Avi("old") + "\n[AVI NUMBER]\nNumber=1\n");
        std::string program = CINE_LIST_KILL_CHILD;
        std::vector<char*> argv = {program.data(), const_cast<char*>(env.c_str()), nullptr};
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        ASSERT_EQ(spawned, 0);
        char said[8] = {};
        // Waits until the child reports that it is writing, so that the kill does not hit its
        // start-up. A child that exits early gives an end of file instead of a hang, and the
        // comparison with "writing" then fails.
        const ssize_t got = read(out[0], said, sizeof(said) - 1);
        usleep(static_cast<useconds_t>(random() % 20000));
        kill(pid, SIGKILL);
        int status = 0;
        // The child must be gone before the list file is examined, or it could still be replacing
        // it.
        waitpid(pid, &status, 0);
        close(out[0]);
        ASSERT_EQ(std::string(said, got > 0 ? static_cast<size_t>(got) : 0), "writing");
        ASSERT_TRUE(Exists(ListFile()));
        const std::string text = ReadWithConfigParser(ListFile());
        // A writer that emptied the file and filled it in place could be killed in between; the
        // number section would then be missing and the reader would fail here.
        ASSERT_NE(text, "<failed>");
        std::istringstream lines(text);
        std::string line;
        std::getline(lines, line);
        ASSERT_EQ(line.rfind("Number=", 0), 0u) << text;
        const int number = std::stoi(line.substr(7));
        int keys = 0;
        while (std::getline(lines, line))
        {
            ++keys;
            // Keys must run 1, 2, 3 without a gap, and their count must equal the number, so a
            // list cut short or mixed from two writes is noticed.
            EXPECT_EQ(line.substr(0, line.find('=')), std::to_string(keys)) << text;
        }
        EXPECT_EQ(number, keys) << text;
        EXPECT_GE(number, 1) << text;
    }
}
} // namespace
