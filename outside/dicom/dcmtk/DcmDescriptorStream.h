#pragma once

#include "DcmCallFailure.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcistrma.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// One open file that DCMTK reads by position: the parse's stream and every
// stream made later for a value it left in the file read the same
// descriptor with pread, so that a file replaced at its path meanwhile
// changes nothing, no value read later needs a descriptor of its own, and
// each read the machine refuses is noted here (Failure) instead of being
// taken for the file's end. The file closes with the last stream or
// factory that holds it.
class DcmDescriptorFile
{
public:
    // Takes `fd`, a regular file of `size` bytes, and closes it at the end.
    DcmDescriptorFile(int fd, std::uint64_t size) : m_nFd(fd), m_nSize(size) {}
    ~DcmDescriptorFile();

    int Fd() const { return m_nFd; }
    std::uint64_t Size() const { return m_nSize; }

    // Up to `size` bytes at `offset`, through interruptions; fewer only at
    // the file's end. -1 where the machine refused a read, which is noted.
    std::int64_t ReadAt(void* buffer, std::uint64_t size, std::uint64_t offset);
    // How many reads were refused so far: a caller compares it before and
    // after its own reads.
    std::uint64_t FailureCount() const { return m_nFailures.load(std::memory_order_acquire); }
    // The last read refused ("pread: Input/output error").
    DcmCallFailure LastFailure() const;

    // A DCMTK input stream over the file from `offset` on.
    static DcmInputStream* NewStream(const std::shared_ptr<DcmDescriptorFile>& file, std::uint64_t offset);

    DcmDescriptorFile(const DcmDescriptorFile&) = delete;
    DcmDescriptorFile& operator=(const DcmDescriptorFile&) = delete;

private:
    int m_nFd;
    std::uint64_t m_nSize;
    mutable std::mutex m_Lock;
    DcmCallFailure m_Last;
    std::atomic<std::uint64_t> m_nFailures{0};
};
