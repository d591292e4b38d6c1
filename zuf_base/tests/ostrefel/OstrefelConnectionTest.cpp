// The connection to the disc driver program, end to end: the real program
// started from the build folder with its emulated recorder, and a silent
// stand-in named like it for the failures. The shared objects have
// machine-wide names, so CTest runs this program under a resource lock.

#include "OstrefelConnection.h"
#include "ScsiMMC.h"

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace ostrefel_mapping;

// Counts processes by name without the code under test, so that a second driver program shows up.
// An entry of /proc without a readable stat file is passed over, and the result is 0 if /proc
// cannot be opened.
int CountRunningOstrefel()
{
    int count = 0;
    DIR* proc = ::opendir("/proc");
    while (const dirent* entry = proc ? ::readdir(proc) : nullptr)
    {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The line reads "123 (ostrefel) S ...": the name may itself contain a bracket, so the
        // last one is taken, here at index 13, and the state letter stands two further on, at 15.
        // A zombie (Z) has ended and does not count.
        const size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
            line.find("(ostrefel)") != std::string::npos)
            ++count;
    }
    if (proc)
        ::closedir(proc);
    return count;
}

// Waits until our child has ended and reaps it.
void ReapChild(pid_t pid)
{
    // WNOHANG keeps the condition from blocking, so WaitUntil stays in control of the waiting. The
    // pid must be a child of this process, and waitpid reports its end only once.
    synctest::WaitUntil([pid] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, "the driver program ends");
}

// Puts the connection and the command layer back as the process started.
struct ConnectionReset
{
    // As a member of the fixture this also runs when an ASSERT has left the test body early, so
    // the next test does not inherit a connection or a short reply timeout.
    ~ConnectionReset()
    {
        DeInitOstrefel();
        OstrefelSetReplyTimeoutForTesting(0);
        scsiResetForTesting();
    }
};

// A program named "ostrefel" that never answers: a copy of sleep.
class SilentOstrefel
{
public:
    SilentOstrefel()
    {
        // The kernel takes a process's name from the file it executes, so the copy has to be
        // called ostrefel; setting argv[0] alone would not make it findable in /proc.
        const std::string path = m_Dir / "ostrefel";
        std::filesystem::copy_file("/bin/sleep", path);
        char* argv[] = {const_cast<char*>("ostrefel"), const_cast<char*>("600"), nullptr};
        EXPECT_EQ(::posix_spawn(&m_Pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    }
    ~SilentOstrefel()
    {
        // The test for a positive pid matters: kill with -1 would signal every process this user
        // may signal. Waiting after the kill leaves no zombie for the next test to find.
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
    }
    // A copy would kill and reap the same pid a second time.
    SilentOstrefel(const SilentOstrefel&) = delete;
    SilentOstrefel& operator=(const SilentOstrefel&) = delete;
    pid_t Pid() const { return m_Pid; }

private:
    // Destroyed after the destructor's body, so the program has ended before its directory object
    // goes.
    ScopedTempDir m_Dir;
    pid_t m_Pid = -1;
};

// The shared block as another process sees it.
class BlockView
{
public:
    BlockView()
    {
        // Without O_CREAT this opens only a block that exists already, so a BlockView has to be
        // made after InitOstrefel.
        const int fd = ::shm_open(kMappingName, O_RDWR, 0);
        EXPECT_GE(fd, 0);
        if (fd >= 0)
        {
            // The mapping stays valid once the descriptor is closed.
            void* view = ::mmap(nullptr, kMappingSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            ::close(fd);
            if (view != MAP_FAILED)
                m_View = static_cast<uint8_t*>(view);
        }
        EXPECT_NE(m_View, nullptr);
    }
    ~BlockView()
    {
        if (m_View)
            ::munmap(m_View, kMappingSize);
    }
    BlockView(const BlockView&) = delete;
    BlockView& operator=(const BlockView&) = delete;
    uint32_t Get(uint32_t offset) const
    {
        uint32_t v = 0;
        // Offsets count bytes and are not checked against kMappingSize. Copying with memcpy avoids
        // reading a uint32_t through a byte pointer.
        std::memcpy(&v, m_View + offset, 4);
        return v;
    }
    void Put(uint32_t offset, uint32_t v) { std::memcpy(m_View + offset, &v, 4); }
    uint8_t* Data() { return m_View; }

private:
    uint8_t* m_View = nullptr;
};

class OstrefelConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // InitOstrefel connects to a program that runs already, so a foreign one would upset the
        // counts and the replies. A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(FindRunningOstrefel(), 0) << "another driver program runs on this machine";
    }
    ConnectionReset m_Reset;
};
} // namespace

TEST_F(OstrefelConnectionTest, EntriesWithoutAConnectionTouchNothing)
{
    const MMCDrvEntry* entry = GetOstrefelDrvEntry();
    EXPECT_EQ(entry->GetDevPath, nullptr);
    EXPECT_EQ(entry->ResetBus(0), 1);
    EXPECT_EQ(entry->Rezero(0), 1);
    EXPECT_EQ(entry->RescanBus(), 0);
    uint32_t adapters = 9;
    EXPECT_EQ(entry->GetHANum(&adapters), 0);
    uint8_t targets = 9;
    EXPECT_EQ(entry->GetTargetNum(0, &targets), 0);
    const uint8_t cdb[6] = {0x12, 0, 0, 0, 96, 0};
    uint8_t data[96] = {};
    uint32_t transferred = 9;
    EXPECT_EQ(entry->ExecCmd(0, cdb, 6, 0, SCSI_DIR_IN, data, 96, &transferred), 0);
    // The 9 put in beforehand shows that the failing call writes the count.
    EXPECT_EQ(transferred, 0u);
    EXPECT_EQ(entry->GetStatus(), 1);
    DeInitOstrefel(); // not connected: nothing happens
    // Ending a connection that was not there installs no table; after a real one, ExecCmd is not
    // null.
    EXPECT_EQ(GetMMCDrvEntry()->ExecCmd, nullptr);
}

TEST_F(OstrefelConnectionTest, StartsTheProgramWithTheEmulatorAndEndsIt)
{
    ScopedTempDir dir;
    // The variables have to be set before InitOstrefel, because a program is given its environment
    // when it starts.
    ScopedEnvironmentVariable backend("OSTREFEL_BACKEND", "emulator");
    ScopedEnvironmentVariable image("OSTREFEL_IMAGE", (dir / "disc.img").c_str());
    ScopedEnvironmentVariable profile("OSTREFEL_PROFILE", "11");

    InitOstrefel();
    const int32_t pid = FindRunningOstrefel();
    ASSERT_NE(pid, 0);
    EXPECT_EQ(GetMMCDrvEntry()->ExecCmd, GetOstrefelDrvEntry()->ExecCmd);
    InitOstrefel();
    EXPECT_EQ(CountRunningOstrefel(), 1) << "a second call starts no second program";

    const ScsiImpUse drive{0, 0};
    uint32_t adapters = 0;
    EXPECT_EQ(scsiGetHANum(&adapters), 1);
    EXPECT_EQ(adapters, 1u);
    uint8_t targets = 0;
    EXPECT_EQ(scsiGetTargetNum(0, &targets), 1);
    EXPECT_EQ(targets, 1);
    uint8_t inquiry[96] = {};
    ASSERT_EQ(scsiInquiry(drive, inquiry), 1);
    EXPECT_EQ(inquiry[0] & 0x1F, 5);
    uint16_t current = 0;
    ASSERT_EQ(scsiGetConfiguration(drive, &current), 1);
    // The profile "11" set above is read as hexadecimal.
    EXPECT_EQ(current, 0x11);
    EXPECT_EQ(scsiTestUnitReady(drive), 1);

    // Record a track of 32 blocks, the most one exchange carries, and read it back.
    std::vector<uint8_t> written(32 * 2048);
    // 2048 * 7 is a multiple of 256, so i * 7 alone would give 32 equal blocks. Adding i / 2048
    // makes block k start with the value k, and blocks in the wrong order would show.
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<uint8_t>(i * 7 + i / 2048);
    ASSERT_EQ(scsiWrite10(drive, 0, 32, 2048, written.data()), 1);
    ASSERT_EQ(scsiSynchronizeCache(drive), 1);
    ASSERT_EQ(scsiCloseTrackSession(drive, 1, 1), 1);
    ASSERT_EQ(scsiCloseTrackSession(drive, 2, 0), 1);
    uint8_t capacity[8] = {};
    ASSERT_EQ(scsiReadCapacity(drive, capacity), 1);
    // READ CAPACITY gives the address of the last block, high byte first: 32 blocks end at 31, in
    // the fourth byte.
    EXPECT_EQ(capacity[3], 31);
    std::vector<uint8_t> read(written.size(), 0);
    ASSERT_EQ(scsiRead10(drive, 0, 32, 2048, read.data()), 1);
    EXPECT_EQ(read, written);

    // A failing command brings its sense data back through the status and
    // REQUEST SENSE exchanges.
    uint8_t block[2048];
    // Block 500 lies beyond the last block, 31. Status 2 is CHECK CONDITION, and sense key 5 with
    // code 0x21 says that the address is out of range.
    EXPECT_EQ(scsiRead10(drive, 500, 1, 2048, block), 0);
    ScsiLastError error{};
    scsiGetLastError(&error);
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.senseKey, 5);
    EXPECT_EQ(error.asc, 0x21);

    DeInitOstrefel();
    // The program is this process's child and would stay behind as a zombie without this.
    ReapChild(pid);
    EXPECT_EQ(FindRunningOstrefel(), 0);
    EXPECT_EQ(scsiInquiry(drive, inquiry), 0) << "the idle table is installed";
    EXPECT_NE(GetMMCDrvEntry()->ExecCmd, nullptr);
    uint32_t count = 5;
    EXPECT_EQ(GetOstrefelDrvEntry()->GetHANum(&count), 0);
}

TEST_F(OstrefelConnectionTest, RequestsBeyondTheBlockAreRefusedWithoutAnExchange)
{
    SilentOstrefel silent;
    synctest::WaitUntil([&] { return FindRunningOstrefel() == silent.Pid(); }, "the stand-in runs");
    // Were a request sent after all, it would fail soon instead of hanging.
    OstrefelSetReplyTimeoutForTesting(50);
    InitOstrefel();
    ASSERT_EQ(CountRunningOstrefel(), 1) << "connects to the running program";
    BlockView view;
    // A marker in the command field: a request that was sent would replace it.
    view.Put(kCommand, 0xAA);

    const MMCDrvEntry* entry = GetOstrefelDrvEntry();
    std::vector<uint8_t> cdb(17, 0x28);
    std::vector<uint8_t> data(kDataMax + 1, 0);
    struct Case
    {
        uint32_t cdbLength;
        uint32_t dataLength;
    };
    // The first case has only its command too long, the second only its data, by a single byte.
    // The third claims 32 command bytes while cdb holds 17, so the refusal has to come before the
    // bytes are read.
    for (const Case& c : {Case{17, 0}, Case{10, kDataMax + 1}, Case{32, 65536}})
    {
        // Made anew for each case, so the expected count is 1 each time.
        ScopedAssertRecorder asserts;
        uint32_t transferred = 9;
        EXPECT_EQ(entry->ExecCmd(0, cdb.data(), c.cdbLength, 0, SCSI_DIR_OUT, data.data(), c.dataLength,
                                 &transferred),
                  0);
        EXPECT_EQ(transferred, 0u);
        EXPECT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(view.Get(kCommand), 0xAAu) << "the block was not touched";
    }
}

TEST_F(OstrefelConnectionTest, ASilentProgramGivesFailureNotAStaleResult)
{
    SilentOstrefel silent;
    synctest::WaitUntil([&] { return FindRunningOstrefel() == silent.Pid(); }, "the stand-in runs");
    OstrefelSetReplyTimeoutForTesting(50);
    InitOstrefel();
    ASSERT_EQ(CountRunningOstrefel(), 1) << "no second program is started";

    // What an earlier reply left in the block must not pass for an answer.
    BlockView view;
    view.Put(kArgument, 7);
    view.Put(kTransferred, 96);
    view.Put(kResult, 1);
    const MMCDrvEntry* entry = GetOstrefelDrvEntry();

    EXPECT_EQ(entry->RescanBus(), 0);
    // Planted again before the next call, since the one before may have changed the field.
    view.Put(kResult, 1);
    uint32_t adapters = 9;
    EXPECT_EQ(entry->GetHANum(&adapters), 0);
    EXPECT_EQ(adapters, 0u);
    view.Put(kResult, 1);
    uint8_t targets = 9;
    EXPECT_EQ(entry->GetTargetNum(0, &targets), 0);
    EXPECT_EQ(targets, 0);
    // The planted value is 0 here, so that the expected 2 cannot come from the block.
    view.Put(kResult, 0);
    EXPECT_EQ(entry->GetStatus(), 2) << "no answer reads as busy";

    const uint8_t cdb[6] = {0x12, 0, 0, 0, 96, 0};
    std::vector<uint8_t> data(96, 0x33);
    // Two patterns tell the sources apart: 0xEE from the block must not replace the caller's 0x33.
    std::memset(view.Data() + kData, 0xEE, 96);
    view.Put(kResult, 1);
    uint32_t transferred = 9;
    EXPECT_EQ(entry->ExecCmd(0, cdb, 6, 0, SCSI_DIR_IN, data.data(), 96, &transferred), 0);
    EXPECT_EQ(transferred, 0u);
    EXPECT_EQ(data, std::vector<uint8_t>(96, 0x33)) << "nothing copied back";
}

TEST_F(OstrefelConnectionTest, TheTransferredCountIsClampedToTheRequest)
{
    SilentOstrefel silent;
    synctest::WaitUntil([&] { return FindRunningOstrefel() == silent.Pid(); }, "the stand-in runs");
    InitOstrefel();

    // The test answers in the program's place, claiming the whole block.
    sem_t* request = ::sem_open(kRequestName, 0);
    sem_t* reply = ::sem_open(kReplyName, 0);
    // Checked before the thread exists: leaving the test with a thread not yet joined would end
    // the whole process.
    ASSERT_NE(request, SEM_FAILED);
    ASSERT_NE(reply, SEM_FAILED);
    BlockView view;
    // Plays the driver's side of one exchange. The reply is posted last, because from then on the
    // caller may read the block.
    std::thread driver([&] {
        ASSERT_EQ(::sem_wait(request), 0);
        std::memset(view.Data() + kData, 0xAB, kDataMax);
        view.Put(kTransferred, kDataMax);
        view.Put(kResult, 1);
        ::sem_post(reply);
    });

    std::vector<uint8_t> buffer(24, 0x11);
    const uint8_t cdb[6] = {0x12, 0, 0, 0, 8, 0};
    uint32_t transferred = 0;
    // Eight bytes are asked for and kDataMax are claimed. Bytes 8 to 23 of the buffer must keep
    // 0x11, which shows that the copy is limited as well as the count.
    EXPECT_EQ(GetOstrefelDrvEntry()->ExecCmd(0, cdb, 6, 0, SCSI_DIR_IN, buffer.data(), 8, &transferred), 1);
    driver.join();
    EXPECT_EQ(transferred, 8u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 8), std::vector<uint8_t>(8, 0xAB));
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 8, buffer.end()), std::vector<uint8_t>(16, 0x11));
    ::sem_close(request);
    ::sem_close(reply);
}
