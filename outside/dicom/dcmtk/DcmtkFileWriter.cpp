/*
 * Streams a DCMTK file or its bare dataset into a temporary file and swaps that over the target
 * path once each step has succeeded. Encoded bytes pass from DCMTK's output stream into a consumer
 * that gathers them into blocks, asks the hook about each block and writes it to the descriptor.
 * Errors stay in the consumer's status and are collected into one flag after the final flush.
 * Sync, close, the caller's check and the commit then follow in that order, each depending on that
 * flag. The hook is process-wide state behind a mutex, copied once per write.
 */
#include "DcmtkFileWriter.h"

#include "UAtomicFileReplace.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcostrma.h>
#include <dcmtk/dcmdata/dcwcache.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace
{
std::mutex g_HookLock;
DcmInterfaceFactory::WriteHook g_Hook;

// Takes what DCMTK writes, gathers it into blocks and appends each block to
// the temporary file, after asking the hook.
class HookedConsumer : public DcmConsumer
{
public:
    // The descriptor is borrowed: the consumer never closes it, so it must stay open until the
    // last flush.
    HookedConsumer(int fd, const char* tempPath, DcmInterfaceFactory::WriteHook hook)
        : m_nFd(fd), m_strTemp(tempPath), m_Hook(std::move(hook))
    {
        m_Block.reserve(kBlock);
    }

    OFBool good() const override { return m_Status.good(); }
    OFCondition status() const override { return m_Status; }
    OFBool isFlushed() const override { return m_Block.empty(); }
    offile_off_t avail() const override { return m_Status.good() ? 0x7FFFFFFF : 0; }

    offile_off_t write(const void* buf, offile_off_t buflen) override
    {
        // The first failure is final: later writes accept nothing.
        if (m_Status.bad() || buflen <= 0)
            return 0;
        const auto* bytes = static_cast<const char*>(buf);
        m_Block.insert(m_Block.end(), bytes, bytes + buflen);
        // The size is tested after the insert, so a block can exceed kBlock: 1,048,000 bytes held
        // plus 4,096 arriving go out as one block of 1,052,096.
        if (m_Block.size() >= kBlock)
            Drain();
        return m_Status.good() ? buflen : 0;
    }

    void flush() override { Drain(); }

private:
    static constexpr size_t kBlock = 1 << 20;

    void Drain()
    {
        // After a failure the block keeps its bytes, so isFlushed() stays false and the caller
        // cannot take the output for complete.
        if (m_Block.empty() || m_Status.bad())
            return;
        // The hook gets the block's offset in the file and its size before any of it is written;
        // false ends the output with that block unwritten.
        if (m_Hook && !m_Hook(m_strTemp.c_str(), m_nWritten, m_Block.size()))
        {
            m_Status = EC_InvalidStream;
            return;
        }
        const char* data = m_Block.data();
        size_t left = m_Block.size();
        while (left > 0)
        {
            const ssize_t written = ::write(m_nFd, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
            {
                m_Status = EC_InvalidStream;
                return;
            }
            // A write may take only part of the block; the loop goes on from the first byte not
            // taken.
            data += written;
            left -= static_cast<size_t>(written);
        }
        m_nWritten += m_Block.size();
        m_Block.clear();
    }

    int m_nFd;
    std::string m_strTemp;
    DcmInterfaceFactory::WriteHook m_Hook;
    std::vector<char> m_Block;
    uint64_t m_nWritten = 0;
    OFCondition m_Status = EC_Normal;
};

class HookedOutputStream : public DcmOutputStream
{
public:
    // The consumer is built before the stream hands it to its base.
    explicit HookedOutputStream(HookedConsumer& consumer) : DcmOutputStream(&consumer) {}
};
} // namespace

bool DcmtkFileWriter::Write(DcmFileFormat& file, const char* path, E_TransferSyntax xfer, E_EncodingType encoding,
                            Layout layout, const std::function<bool(const char*)>& check)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    UAtomicFileReplace replace;
    if (!replace.Prepare(path))
        return false;
    // There is no O_CREAT, so the temporary file must exist after Prepare; O_NOFOLLOW refuses a
    // symbolic link in its place.
    const int fd = ::open(replace.TempPath(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = false;
    {
        HookedConsumer consumer(fd, replace.TempPath(), CurrentHook());
        HookedOutputStream stream(consumer);
        DcmWriteCache cache;
        OFCondition result = EC_Normal;
        if (layout != Layout::kDatasetOnly)
        {
            // The meta information as it is: DCMTK would otherwise put its
            // own implementation identity in place of the file's.
            file.transferInit();
            result = file.write(stream, xfer, encoding, &cache, EGL_recalcGL, EPD_noChange, 0, 0, 0,
                                layout == Layout::kMetaAsIs ? EWM_dontUpdateMeta : EWM_fileformat);
            file.transferEnd();
        }
        else
        {
            DcmDataset* dataset = file.getDataset();
            dataset->transferInit();
            result = dataset->write(stream, xfer, encoding, &cache, EGL_recalcGL, EPD_noChange);
            dataset->transferEnd();
        }
        // A deflating stream hands over its last bytes over several flushes.
        for (int round = 0; round < 1024 && stream.good() && !stream.isFlushed(); ++round)
            stream.flush();
        // The tail shorter than a block leaves only through a flush, so completeness is judged
        // after this one.
        consumer.flush();
        written = result.good() && stream.good() && stream.isFlushed() && consumer.isFlushed();
    }
    // Without the sync the rename could reach the disk before the data, and a
    // crash would leave a short file in place of the original.
    written = written && ::fsync(fd) == 0;
    // The descriptor is closed after failures too, and an error from close itself counts as a
    // failed write.
    if (::close(fd) != 0)
        written = false;
    if (written && check && !check(replace.TempPath()))
        written = false;
    return written && replace.Commit();
}

DcmInterfaceFactory::WriteHook DcmtkFileWriter::SetHook(DcmInterfaceFactory::WriteHook hook)
{
    std::lock_guard<std::mutex> lock(g_HookLock);
    // The old hook goes back to the caller, who can restore it; a write already running keeps its
    // own copy.
    DcmInterfaceFactory::WriteHook previous = std::move(g_Hook);
    g_Hook = std::move(hook);
    return previous;
}

DcmInterfaceFactory::WriteHook DcmtkFileWriter::CurrentHook()
{
    std::lock_guard<std::mutex> lock(g_HookLock);
    return g_Hook;
}
