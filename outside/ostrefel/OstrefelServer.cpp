/*
 * Lets another process send commands to a back end through one shared memory block and two named
 * semaphores. The client fills the block and posts the request; HandleRequest acts on the word at
 * offset 0 and writes its answer into the same block, then Serve posts the reply. lastStatus lives
 * in Serve across requests, so that request 5 can report how the last command ended.
 */
#include "OstrefelServer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace ostrefel
{
namespace
{
constexpr uint32_t kCdbMax = 16;

// Copied with memcpy, which has no alignment or aliasing demands on the block. Words are in host
// byte order, unlike those in a CDB.
uint32_t ReadWord(const uint8_t* block, uint32_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, block + offset, sizeof(value));
    return value;
}

void WriteWord(uint8_t* block, uint32_t offset, uint32_t value)
{
    std::memcpy(block + offset, &value, sizeof(value));
}

// Whether the name still refers to the block we mapped.
bool StillPublished(ino_t served)
{
    // Opened without O_CREAT, so looking does not bring a removed name back. Comparing inodes also
    // notices a name that was removed and made again as another block.
    const int fd = ::shm_open(kMappingName, O_RDONLY, 0);
    if (fd < 0)
        return false;
    struct stat st{};
    const bool same = ::fstat(fd, &st) == 0 && st.st_ino == served;
    ::close(fd);
    return same;
}
} // namespace

// Returns false only for request 0, which ends Serve; an unknown request is answered with result
// 0. The result word is at offset 40.
bool HandleRequest(uint8_t* block, OstrefelBackend& backend, uint8_t& lastStatus)
{
    switch (ReadWord(block, 0))
    {
    case 0:
        return false;
    case 1:
    {
        block[5] = backend.TargetCount(block[4]);
        WriteWord(block, 40, 1);
        return true;
    }
    case 2:
        WriteWord(block, 4, backend.AdapterCount());
        WriteWord(block, 40, 1);
        return true;
    case 3:
        WriteWord(block, 40, backend.Rescan() ? 1 : 0);
        return true;
    case 4:
    {
        // The block is written by another process: its lengths are checked
        // against the block before anything is read or written through them.
        DeviceCommand command;
        command.cdb = block + 8;
        // The lengths are copied once and the copies are both tested and used, so a later change
        // in the block cannot get past the test.
        command.cdbLength = ReadWord(block, 24);
        command.direction = ReadWord(block, 28);
        command.dataLength = ReadWord(block, 32);
        command.data = block + kData;
        // Cleared first, so a refused command does not leave the byte count of the one before.
        WriteWord(block, 36, 0);
        if (command.cdbLength == 0 || command.cdbLength > kCdbMax || command.dataLength > kDataMax)
        {
            lastStatus = 2;
            WriteWord(block, 40, 0);
            return true;
        }
        const DeviceOutcome outcome = backend.Execute(ReadWord(block, 4), command);
        lastStatus = outcome.delivered ? outcome.status : 2;
        const bool good = outcome.delivered && outcome.status == 0;
        WriteWord(block, 36, good ? std::min(outcome.transferred, command.dataLength) : 0);
        WriteWord(block, 40, good ? 1 : 0);
        return true;
    }
    case 5:
        WriteWord(block, 40, lastStatus);
        return true;
    default:
        WriteWord(block, 40, 0);
        return true;
    }
}

int Serve(OstrefelBackend& backend)
{
    // Whichever side starts first creates the semaphore, with a count of 0; if it exists already,
    // its count is kept.
    sem_t* request = ::sem_open(kRequestName, O_CREAT, 0600, 0);
    sem_t* reply = ::sem_open(kReplyName, O_CREAT, 0600, 0);
    const int fd = ::shm_open(kMappingName, O_RDWR | O_CREAT, 0600);
    struct stat st{};
    if (request == SEM_FAILED || reply == SEM_FAILED || fd < 0 || ::fstat(fd, &st) != 0 ||
        ::ftruncate(fd, kMappingSize) != 0)
    {
        std::fprintf(stderr, "ostrefel: cannot open the shared objects: %s\n", std::strerror(errno));
        return 1;
    }
    // The mapping stays valid after the descriptor is closed.
    void* view = ::mmap(nullptr, kMappingSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED)
    {
        std::fprintf(stderr, "ostrefel: cannot map the shared block: %s\n", std::strerror(errno));
        return 1;
    }
    auto* block = static_cast<uint8_t*>(view);
    uint8_t lastStatus = 0;
    for (;;)
    {
        timespec deadline{};
        ::clock_gettime(CLOCK_MONOTONIC, &deadline);
        // Waking at least once a second lets an idle server notice that its block is gone. The
        // monotonic clock keeps this wait unaffected by changes to the system time.
        deadline.tv_sec += 1;
        if (::sem_clockwait(request, CLOCK_MONOTONIC, &deadline) != 0)
        {
            // Any other failure, such as an interrupting signal, just starts a new wait.
            if (errno == ETIMEDOUT && !StillPublished(st.st_ino))
                break;
            continue;
        }
        // Request 0 leaves the loop before the post, so its sender gets no reply.
        if (!HandleRequest(block, backend, lastStatus))
            break;
        ::sem_post(reply);
    }
    ::munmap(view, kMappingSize);
    ::sem_close(request);
    ::sem_close(reply);
    return 0;
}
} // namespace ostrefel
