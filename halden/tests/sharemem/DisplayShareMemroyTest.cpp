// The shared display buffer between two real processes: each case starts the
// test child (tests/children), which connects through the manager, and
// reads the block it left with a mapping of its own, by the layout both
// sides agree on.

#include "UDisplayShareMemroyMng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <semaphore.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
constexpr size_t kBlockSize = 8294424;
constexpr size_t kDirtyOffset = 8294400;
constexpr size_t kCanUseOffset = 8294404;
constexpr size_t kRectOffset = 8294408;

// A running child with a pipe to its standard input and one from its output.
class ShareChild
{
public:
    explicit ShareChild(const std::string& scenario)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = SHAREMEM_CHILD;
        std::vector<char*> args = {program.data(), const_cast<char*>(scenario.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, args.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = fdopen(out[0], "r");
    }

    ~ShareChild() { Finish(); }

    // Reads "key=value" lines up to "ready" or the end of the output.
    std::map<std::string, std::string> ReadUntilReady()
    {
        std::map<std::string, std::string> seen;
        char line[256];
        while (m_out != nullptr && std::fgets(line, sizeof(line), m_out) != nullptr)
        {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            if (text == "ready")
                break;
            const size_t eq = text.find('=');
            if (eq != std::string::npos)
                seen[text.substr(0, eq)] = text.substr(eq + 1);
        }
        return seen;
    }

    // Ends its input and waits for it; its exit status (-1 when it did not
    // exit normally).
    int Finish()
    {
        if (m_in >= 0)
        {
            close(m_in);
            m_in = -1;
        }
        if (m_out != nullptr)
        {
            char line[256];
            while (std::fgets(line, sizeof(line), m_out) != nullptr)
            {
            }
            std::fclose(m_out);
            m_out = nullptr;
        }
        if (m_pid > 0)
        {
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return m_status;
    }

    bool Started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    FILE* m_out = nullptr;
    int m_status = -1;
};

// The block as this process maps it.
class RawBlock
{
public:
    RawBlock()
    {
        const int fd = shm_open(UDisplayShareMemroyMng::kMappingName, O_RDWR, 0);
        if (fd < 0)
            return;
        void* view = mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (view != MAP_FAILED)
            m_view = static_cast<uint8_t*>(view);
    }
    ~RawBlock()
    {
        if (m_view != nullptr)
            munmap(m_view, kBlockSize);
    }
    bool Ok() const { return m_view != nullptr; }
    int32_t Pixel(size_t i) const { return Int(i * 4); }
    int32_t Int(size_t offset) const
    {
        int32_t v;
        std::memcpy(&v, m_view + offset, 4);
        return v;
    }
    uint8_t Byte(size_t offset) const { return m_view[offset]; }
    std::string Rect() const
    {
        return std::to_string(Int(kRectOffset)) + "," + std::to_string(Int(kRectOffset + 4)) + "," +
               std::to_string(Int(kRectOffset + 8)) + "," + std::to_string(Int(kRectOffset + 12));
    }

private:
    uint8_t* m_view = nullptr;
};

void UnlinkShareNames()
{
    shm_unlink(UDisplayShareMemroyMng::kMappingName);
    sem_unlink(UDisplayShareMemroyMng::kMutexName);
    sem_unlink(UDisplayShareMemroyMng::kSemaName);
    rmdir("/dev/shm/sem.ImgVisitMutex");
}

using Reports = std::map<std::string, std::string>;

// Runs the scenario to its end and checks the reports the case names; the
// others it may print are not looked at.
void ExpectReports(const char* scenario, const Reports& expected)
{
    ShareChild child(scenario);
    ASSERT_TRUE(child.Started());
    Reports seen = child.ReadUntilReady();
    EXPECT_EQ(child.Finish(), 0);
    for (const auto& [key, value] : expected)
        EXPECT_EQ(seen[key], value) << key;
}

class DisplayShareMemroyTest : public ::testing::Test
{
protected:
    void SetUp() override { UnlinkShareNames(); }
    void TearDown() override { UnlinkShareNames(); }
};

TEST_F(DisplayShareMemroyTest, SecondProcessToConnectClearsTheBuffer)
{
    ShareChild writer("write");
    ASSERT_TRUE(writer.Started());
    EXPECT_EQ(writer.ReadUntilReady()["mapped"], "1");
    RawBlock block;
    ASSERT_TRUE(block.Ok());
    EXPECT_EQ(block.Pixel(0), 0x5A5A0000);
    EXPECT_EQ(block.Pixel(999), 0x5A5A0000 + 999);
    EXPECT_EQ(block.Int(kDirtyOffset), 7);
    EXPECT_EQ(block.Byte(kCanUseOffset), 1);

    ShareChild second("connect");
    EXPECT_EQ(second.ReadUntilReady()["mapped"], "1");
    EXPECT_EQ(block.Pixel(0), 0);
    EXPECT_EQ(block.Pixel(999), 0);
    EXPECT_EQ(block.Int(kDirtyOffset), 0);
    EXPECT_EQ(block.Byte(kCanUseOffset), 0);
    EXPECT_EQ(second.Finish(), 0);
    EXPECT_EQ(writer.Finish(), 0);
}

TEST_F(DisplayShareMemroyTest, MadeOwnerOnlyAndOfTheAgreedSize)
{
    ShareChild child("connect");
    child.ReadUntilReady();
    struct stat st = {};
    const int fd = shm_open(UDisplayShareMemroyMng::kMappingName, O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fstat(fd, &st), 0);
    close(fd);
    EXPECT_EQ(static_cast<size_t>(st.st_size), kBlockSize);
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(child.Finish(), 0);
}

// What each scenario reports of the manager's own answers.
TEST_F(DisplayShareMemroyTest, ScenariosReportTheManagersAnswers)
{
    struct Case
    {
        const char* scenario;
        Reports expected;
    };
    const Case cases[] = {
        // Released twice, the semaphore still holds one signal only.
        {"sema", {{"count", "1"}, {"first", "passed"}, {"second", "blocked"}}},
        // The getters' index cases.
        {"index",
         {{"mapped", "1"},
          {"memory1", "null"},
          {"memoryminus1", "null"},
          {"rect0", "3,4,5,6"},
          {"rect1", "0,0,0,0"},
          {"dirty5", "9"},
          {"dirty0", "9"},
          {"canuse", "1"}}},
        // The lock is taken and given back.
        {"lock", {{"lock", "1"}, {"relock", "1"}, {"mutexcount", "1"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scenario);
        UnlinkShareNames();
        ExpectReports(c.scenario, c.expected);
    }
}

TEST_F(DisplayShareMemroyTest, CopiesA100By50RectangleRowAfterRow)
{
    ShareChild child("copy");
    child.ReadUntilReady();
    RawBlock block;
    ASSERT_TRUE(block.Ok());
    for (size_t i = 0; i < 5000; ++i)
        ASSERT_EQ(block.Pixel(i), static_cast<int32_t>(i) + 1) << "pixel " << i;
    EXPECT_EQ(block.Pixel(5000), 0);
    EXPECT_EQ(block.Rect(), "10,20,110,70");
    // The copy publishes the rectangle only: no dirty mark, no can-use.
    EXPECT_EQ(block.Int(kDirtyOffset), 0);
    EXPECT_EQ(block.Byte(kCanUseOffset), 0);
    EXPECT_EQ(child.Finish(), 0);
}

TEST_F(DisplayShareMemroyTest, RectangleWithANegativeSideCopiesNothing)
{
    ShareChild child("negative");
    child.ReadUntilReady();
    RawBlock block;
    ASSERT_TRUE(block.Ok());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(block.Pixel(i), 0x33);
    for (size_t i = 4; i < 5000; ++i)
        ASSERT_EQ(block.Pixel(i), 0) << "pixel " << i;
    EXPECT_EQ(block.Rect(), "0,0,2,2");
    EXPECT_EQ(child.Finish(), 0);
}

TEST_F(DisplayShareMemroyTest, CopyStopsAtTheEndOfTheBufferAndPublishesTheRowsCopied)
{
    ShareChild child("cap");
    child.ReadUntilReady();
    RawBlock block;
    ASSERT_TRUE(block.Ok());
    EXPECT_EQ(block.Pixel(0), 0x44);
    EXPECT_EQ(block.Pixel(2073599), 0x44);
    EXPECT_EQ(block.Int(kDirtyOffset), 0x1234567);
    EXPECT_EQ(block.Byte(kCanUseOffset), 1);
    // Only the 1,080 rows that were copied are published.
    EXPECT_EQ(block.Rect(), "0,0,1920,1080");
    EXPECT_EQ(child.Finish(), 0);
}

TEST_F(DisplayShareMemroyTest, ClearBufPublishesTheCoordinateRectangle)
{
    ShareChild child("clear");
    child.ReadUntilReady();
    RawBlock block;
    ASSERT_TRUE(block.Ok());
    EXPECT_EQ(block.Pixel(0), 0);
    EXPECT_EQ(block.Pixel(2073599), 0);
    // SetCoord takes left, right, top, bottom.
    EXPECT_EQ(block.Rect(), "10,30,20,40");
    EXPECT_EQ(block.Int(kDirtyOffset), 0);
    EXPECT_EQ(block.Byte(kCanUseOffset), 0);
    EXPECT_EQ(child.Finish(), 0);
}

TEST_F(DisplayShareMemroyTest, LockHeldByOneProcessIsSeenByAnother)
{
    ShareChild child("holdlock");
    auto seen = child.ReadUntilReady();
    EXPECT_EQ(seen["lock"], "1");
    sem_t* sem = sem_open(UDisplayShareMemroyMng::kMutexName, 0);
    ASSERT_NE(sem, SEM_FAILED);
    EXPECT_NE(sem_trywait(sem), 0);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(sem_trywait(sem), 0);
    sem_post(sem);
    sem_close(sem);
}

TEST_F(DisplayShareMemroyTest, MissingLockAnswersFalse)
{
    // A directory where the lock would be: it can be neither opened nor made.
    ASSERT_EQ(mkdir("/dev/shm/sem.ImgVisitMutex", 0700), 0);
    ExpectReports("lock", {{"lock", "0"}, {"relock", "0"}, {"mapped", "1"}});
}

// A block that another side left in a form this side cannot trust is not
// mapped: the getters answer as without a buffer, and nothing faults.
TEST_F(DisplayShareMemroyTest, UntrustedPeerBlockIsNotMapped)
{
    struct Case
    {
        const char* what;
        off_t size;
        mode_t mode;
    };
    const Case cases[] = {
        {"shorter than the layout", 100, 0600},
        {"writable by others", static_cast<off_t>(kBlockSize), 0666},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UnlinkShareNames();
        const int fd = shm_open(UDisplayShareMemroyMng::kMappingName, O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, c.size), 0);
        ASSERT_EQ(fchmod(fd, c.mode), 0);
        close(fd);
        ExpectReports("index", {{"mapped", "0"}, {"rect0", "0,0,0,0"}, {"dirty5", "0"}, {"canuse", "0"}});
    }
}
} // namespace

namespace
{
// Makes the named semaphore (mode 0600) with `count` as the account `uid`
// in a child, as a process of another user would; false when it could not.
bool MakeSemaphoreAs(uid_t uid, const char* name, unsigned count)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        if (setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0)
            _exit(2);
        sem_t* sem = sem_open(name, O_CREAT | O_EXCL, 0600, count);
        _exit(sem == SEM_FAILED ? 3 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uid_t OwnerOf(const char* semaphoreName)
{
    struct stat st = {};
    const std::string file = std::string("/dev/shm/sem.") + (semaphoreName + 1);
    return stat(file.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}
} // namespace

// A lock or semaphore of the display buffer that another account made
// first, or that other users may open, is not used: the lock answers false
// and the other account's semaphore gets no signal. Made as the account
// "nobody" (65534) from a child, so only when this process may change its
// user (as root).
TEST_F(DisplayShareMemroyTest, LockAndSemaphoreOfAnotherAccountAreRefused)
{
    constexpr uid_t kOtherAccount = 65534;
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a semaphore as another account";
    // A free lock and a semaphore without a signal.
    ASSERT_TRUE(MakeSemaphoreAs(kOtherAccount, UDisplayShareMemroyMng::kMutexName, 1));
    ASSERT_TRUE(MakeSemaphoreAs(kOtherAccount, UDisplayShareMemroyMng::kSemaName, 0));
    ASSERT_EQ(OwnerOf(UDisplayShareMemroyMng::kMutexName), kOtherAccount);
    // A manager that used the other account's lock would take it.
    ExpectReports("lock", {{"lock", "0"}, {"relock", "0"}, {"mutexcount", "1"}, {"mapped", "1"}});
    // One that used its semaphore would leave a signal in it.
    ExpectReports("sema", {{"count", "0"}, {"first", "passed"}});
    EXPECT_EQ(OwnerOf(UDisplayShareMemroyMng::kMutexName), kOtherAccount);
    EXPECT_EQ(OwnerOf(UDisplayShareMemroyMng::kSemaName), kOtherAccount);

    // This user's own, but open to others: refused as well.
    UnlinkShareNames();
    sem_t* sem = sem_open(UDisplayShareMemroyMng::kMutexName, O_CREAT | O_EXCL, 0600, 1);
    ASSERT_NE(sem, SEM_FAILED);
    sem_close(sem);
    ASSERT_EQ(chmod("/dev/shm/sem.ImgVisitMutex", 0666), 0);
    ExpectReports("lock", {{"lock", "0"}, {"relock", "0"}});
}

// The lock and semaphore the manager makes are this user's alone.
TEST_F(DisplayShareMemroyTest, LockAndSemaphoreAreMadeOwnerOnly)
{
    ExpectReports("lock", {{"lock", "1"}, {"mutexcount", "1"}});
    ExpectReports("sema", {{"count", "1"}});
    for (const char* name : {UDisplayShareMemroyMng::kMutexName, UDisplayShareMemroyMng::kSemaName})
    {
        SCOPED_TRACE(name);
        struct stat st = {};
        ASSERT_EQ(stat((std::string("/dev/shm/sem.") + (name + 1)).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_mode & 077, 0u);
        EXPECT_EQ(static_cast<size_t>(st.st_size), sizeof(sem_t));
    }
}
