// The archive's files searched byte by byte while the archive is open leave
// its connection's locks in place: another process still cannot lock what the
// connection holds. A read of the same files by this process itself drops
// them (the kernel's record locks of a process on a file all go with any
// descriptor of it that the process closes), which the test shows too, so
// that its probe is seen to tell a dropped lock from a held one.

#include "ArchiveTestSupport.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What an open connection in write-ahead-log mode holds for as long as it is
// open, at the byte ranges of SQLite's locking for Unix: a read lock on the
// database file's shared range, and one of the process on the shared
// memory's dead man's switch, which tells a new connection that others have
// the log open.
struct ByteSearchHeldLock {
    const char* szWhat;
    const char* szSuffix;
    off_t nStart;
    off_t nLength;
};

const ByteSearchHeldLock kByteSearchHeldLocks[] = {
    {"the database file's shared lock", "", 0x40000002, 510},
    {"the shared memory's dead man's switch", "-shm", 128, 1},
};

enum class ByteSearchProbe { Locked, Free, Failed };

std::ostream& operator<<(std::ostream& out, ByteSearchProbe probe)
{
    return out << (probe == ByteSearchProbe::Locked ? "locked" : (probe == ByteSearchProbe::Free ? "free" : "failed"));
}

// Asks in a forked child, at once and without waiting, for a write lock on
// the range: refused while any other process holds a lock on a byte of it.
// The child calls only what a child of a threaded process may.
ByteSearchProbe ProbeFromAnotherProcess(const std::string& path, const ByteSearchHeldLock& lock)
{
    const pid_t child = fork();
    if (child < 0)
        return ByteSearchProbe::Failed;
    if (child == 0) {
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            _exit(3);
        struct flock want = {};
        want.l_type = F_WRLCK;
        want.l_whence = SEEK_SET;
        want.l_start = lock.nStart;
        want.l_len = lock.nLength;
        if (fcntl(fd, F_SETLK, &want) == 0)
            _exit(0);
        _exit(errno == EAGAIN || errno == EACCES ? 1 : 2);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status))
        return ByteSearchProbe::Failed;
    switch (WEXITSTATUS(status)) {
    case 0:
        return ByteSearchProbe::Free;
    case 1:
        return ByteSearchProbe::Locked;
    default:
        return ByteSearchProbe::Failed;
    }
}

} // namespace

TEST(ArchiveByteSearchLock, TheOpenArchiveKeepsItsLocksThroughASearchAndLosesThemToAReadOfItsOwn)
{
    TempFolder folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    UPatientInfo info = MakePatientInfo("PAT-LOCK-3301", "1.2.999.3301", "1.2.999.3301.1", "Lockfamily^Lena");
    ASSERT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
    ASSERT_GT(archive.GetPatientIndexByID("PAT-LOCK-3301"), 0);
    const std::string db = archive.GetDBFilePath();

    for (const ByteSearchHeldLock& lock : kByteSearchHeldLocks)
        EXPECT_EQ(ProbeFromAnotherProcess(db + lock.szSuffix, lock), ByteSearchProbe::Locked) << lock.szWhat;

    // The search reads every file of the archive, the database, its log and
    // its shared memory among them, and finds the record.
    const std::vector<lock_safe_reads::FileBytes> files = lock_safe_reads::FilesBelow(folder.Path());
    std::vector<std::string> read;
    for (const lock_safe_reads::FileBytes& file : files)
        read.push_back(file.name);
    for (const char* name : {"PatientArchive.db", "PatientArchive.db-shm", "PatientArchive.db-wal"})
        EXPECT_NE(std::find(read.begin(), read.end(), name), read.end()) << name;
    EXPECT_FALSE(lock_safe_reads::Holding(files, "Lockfamily^Lena").empty());
    for (const ByteSearchHeldLock& lock : kByteSearchHeldLocks)
        EXPECT_EQ(ProbeFromAnotherProcess(db + lock.szSuffix, lock), ByteSearchProbe::Locked)
            << lock.szWhat << " after the search";
    EXPECT_EQ(Sql(db, "SELECT TAG_Name FROM PatientTable;"), "Lockfamily^Lena\n");

    // Read by this process, each file loses the archive's lock on it, and
    // only that file.
    for (std::size_t i = 0; i < std::size(kByteSearchHeldLocks); ++i) {
        const ByteSearchHeldLock& read_here = kByteSearchHeldLocks[i];
        EXPECT_FALSE(ReadBytes(db + read_here.szSuffix).empty()) << read_here.szWhat;
        for (std::size_t j = 0; j < std::size(kByteSearchHeldLocks); ++j) {
            const ByteSearchHeldLock& lock = kByteSearchHeldLocks[j];
            EXPECT_EQ(ProbeFromAnotherProcess(db + lock.szSuffix, lock),
                      j <= i ? ByteSearchProbe::Free : ByteSearchProbe::Locked)
                << lock.szWhat << " after a read of " << read_here.szWhat << " in this process";
        }
    }
}
