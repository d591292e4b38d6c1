#include "DcmFdConsumer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace
{
constexpr size_t kBufferBytes = 256 * 1024;
// Write-back is started per this many bytes: each start is a request to the
// device (on a virtual machine an exit to the host), so not one per buffer.
constexpr off_t kWriteBackBytes = 2 * 1024 * 1024;
}

DcmFdConsumer::DcmFdConsumer(int fd) : m_nFd(fd)
{
    m_Buffer.reserve(kBufferBytes);
}

DcmFdConsumer::~DcmFdConsumer()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
}

OFBool DcmFdConsumer::good() const
{
    return OFTrue;
}

OFCondition DcmFdConsumer::status() const
{
    return EC_Normal;
}

OFBool DcmFdConsumer::isFlushed() const
{
    return m_Buffer.empty();
}

offile_off_t DcmFdConsumer::avail() const
{
    return static_cast<offile_off_t>(1) << 30;
}

offile_off_t DcmFdConsumer::write(const void* buf, offile_off_t buflen)
{
    if (buf == nullptr || buflen <= 0)
        return 0;
    const char* data = static_cast<const char*>(buf);
    const size_t size = static_cast<size_t>(buflen);
    if (m_Buffer.size() + size > kBufferBytes)
    {
        flush();
        if (size >= kBufferBytes)
        {
            WriteOut(data, size);
            return buflen;
        }
    }
    m_Buffer.append(data, size);
    return buflen;
}

void DcmFdConsumer::flush()
{
    if (m_Buffer.empty())
        return;
    WriteOut(m_Buffer.data(), m_Buffer.size());
    m_Buffer.clear();
}

bool DcmFdConsumer::Finish()
{
    flush();
    StartWriteBack();
    return !m_bFailed;
}

void DcmFdConsumer::StartWriteBack()
{
    // Only a start: the call returns once the pages are queued. Where the
    // file system cannot, the final sync writes everything.
    if (m_nFd >= 0 && m_nWritten > m_nStarted)
        ::sync_file_range(m_nFd, m_nStarted, m_nWritten - m_nStarted, SYNC_FILE_RANGE_WRITE);
    m_nStarted = m_nWritten;
}

void DcmFdConsumer::WriteOut(const char* data, size_t size)
{
    if (m_bFailed || m_nFd < 0)
    {
        if (m_nFd < 0)
            m_Failure.Note("write", EBADF);
        m_bFailed = true;
        return;
    }
    size_t done = 0;
    while (done < size)
    {
        const ssize_t put = ::write(m_nFd, data + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
        {
            // A write that puts nothing on a regular file is the device's
            // refusal as much as an error is.
            m_Failure.Note("write", put < 0 ? errno : EIO);
            m_bFailed = true;
            return;
        }
        done += static_cast<size_t>(put);
    }
    m_nWritten += static_cast<off_t>(size);
    if (m_nWritten - m_nStarted >= kWriteBackBytes)
        StartWriteBack();
}
