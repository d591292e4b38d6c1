#include "DcmDescriptorStream.h"

#include <dcmtk/dcmdata/dcerror.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace
{
// DCMTK reads tags and lengths a few bytes at a time: they come from a
// window of the file, read at once; larger reads go straight to the caller.
constexpr std::uint64_t kWindow = 64 * 1024;

class DescriptorProducer : public DcmProducer
{
public:
    DescriptorProducer(std::shared_ptr<DcmDescriptorFile> file, std::uint64_t offset)
        : m_spFile(std::move(file)), m_nPos(std::min(offset, m_spFile->Size()))
    {
    }

    OFBool good() const override { return m_Status.good(); }
    OFCondition status() const override { return m_Status; }
    // At the end once every byte is read, or once a read was refused: the
    // parser stops there, and its caller finds the failure noted in the
    // file (a refused read is never taken for the end).
    OFBool eos() override { return m_Status.bad() || m_nPos >= m_spFile->Size(); }
    offile_off_t avail() override
    {
        return m_Status.bad() ? 0 : static_cast<offile_off_t>(m_spFile->Size() - m_nPos);
    }

    offile_off_t read(void* buf, offile_off_t buflen) override
    {
        if (m_Status.bad() || buf == nullptr || buflen <= 0)
            return 0;
        auto* out = static_cast<unsigned char*>(buf);
        std::uint64_t want = std::min<std::uint64_t>(static_cast<std::uint64_t>(buflen), m_spFile->Size() - m_nPos);
        std::uint64_t done = 0;
        while (done < want)
        {
            if (m_nPos >= m_nWindowStart && m_nPos < m_nWindowStart + m_Window.size())
            {
                const std::uint64_t take =
                    std::min<std::uint64_t>(want - done, m_nWindowStart + m_Window.size() - m_nPos);
                std::memcpy(out + done, m_Window.data() + (m_nPos - m_nWindowStart), static_cast<size_t>(take));
                done += take;
                m_nPos += take;
                continue;
            }
            const std::uint64_t left = want - done;
            if (left >= kWindow)
            {
                const std::int64_t got = m_spFile->ReadAt(out + done, left, m_nPos);
                if (!Took(got))
                    break;
                done += static_cast<std::uint64_t>(got);
                m_nPos += static_cast<std::uint64_t>(got);
                continue;
            }
            if (!Fill())
                break;
        }
        return static_cast<offile_off_t>(done);
    }

    offile_off_t skip(offile_off_t skiplen) override
    {
        if (m_Status.bad() || skiplen <= 0)
            return 0;
        const std::uint64_t take =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(skiplen), m_spFile->Size() - m_nPos);
        m_nPos += take;
        return static_cast<offile_off_t>(take);
    }

    void putback(offile_off_t num) override
    {
        if (m_Status.good() && num >= 0 && static_cast<std::uint64_t>(num) <= m_nPos)
            m_nPos -= static_cast<std::uint64_t>(num);
        else
            m_Status = EC_PutbackFailed;
    }

private:
    // False where the read was refused (the status turns bad) or met the
    // end of a file that is shorter now than it was.
    bool Took(std::int64_t got)
    {
        if (got < 0)
        {
            const DcmCallFailure failure = m_spFile->LastFailure();
            m_Status = makeOFCondition(OFM_dcmdata, 18, OF_error, failure.Words().c_str());
            return false;
        }
        if (got == 0)
        {
            m_bEnded = true;
            return false;
        }
        return true;
    }

    bool Fill()
    {
        if (m_bEnded)
            return false;
        m_Window.resize(static_cast<size_t>(std::min<std::uint64_t>(kWindow, m_spFile->Size() - m_nPos)));
        m_nWindowStart = m_nPos;
        const std::int64_t got = m_spFile->ReadAt(m_Window.data(), m_Window.size(), m_nPos);
        if (!Took(got))
        {
            m_Window.clear();
            return false;
        }
        m_Window.resize(static_cast<size_t>(got));
        return true;
    }

    std::shared_ptr<DcmDescriptorFile> m_spFile;
    std::uint64_t m_nPos;
    std::vector<unsigned char> m_Window;
    std::uint64_t m_nWindowStart = 0;
    bool m_bEnded = false;
    OFCondition m_Status = EC_Normal;
};

class DescriptorStream;

// Makes, for a value DCMTK left in the file, a stream at the value's
// offset over the same descriptor.
class DescriptorStreamFactory : public DcmInputStreamFactory
{
public:
    DescriptorStreamFactory(std::shared_ptr<DcmDescriptorFile> file, std::uint64_t offset)
        : m_spFile(std::move(file)), m_nOffset(offset)
    {
    }

    DcmInputStream* create() const override { return DcmDescriptorFile::NewStream(m_spFile, m_nOffset); }
    DcmInputStreamFactory* clone() const override { return new DescriptorStreamFactory(m_spFile, m_nOffset); }
    // DCMTK itself never asks; a caller that did would find a plain file.
    DcmInputStreamFactoryType ident() const override { return DFT_DcmInputFileStreamFactory; }

private:
    std::shared_ptr<DcmDescriptorFile> m_spFile;
    std::uint64_t m_nOffset;
};

class DescriptorStream : public DcmInputStream
{
public:
    DescriptorStream(const std::shared_ptr<DcmDescriptorFile>& file, std::uint64_t offset)
        : DcmInputStream(&m_Producer), m_Producer(file, offset), m_spFile(file), m_nStart(offset)
    {
    }

    // tell() counts from where the stream began. Behind a compression
    // filter (a deflated data set) tell() counts inflated bytes, which name
    // no place in the file: the parser then loads every value as it reads.
    DcmInputStreamFactory* newFactory() const override
    {
        if (currentProducer() != &m_Producer)
            return nullptr;
        return new DescriptorStreamFactory(m_spFile, m_nStart + static_cast<std::uint64_t>(tell()));
    }

private:
    DescriptorProducer m_Producer;
    std::shared_ptr<DcmDescriptorFile> m_spFile;
    std::uint64_t m_nStart;
};
} // namespace

DcmDescriptorFile::~DcmDescriptorFile()
{
    if (m_nFd >= 0)
        ::close(m_nFd);
}

std::int64_t DcmDescriptorFile::ReadAt(void* buffer, std::uint64_t size, std::uint64_t offset)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::uint64_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::pread(m_nFd, out + done, static_cast<size_t>(size - done),
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            const int error = errno;
            {
                std::lock_guard<std::mutex> guard(m_Lock);
                m_Last = DcmCallFailure();
                m_Last.Note("pread", error);
            }
            m_nFailures.fetch_add(1, std::memory_order_acq_rel);
            return -1;
        }
        if (got == 0)
            break;
        done += static_cast<std::uint64_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

DcmCallFailure DcmDescriptorFile::LastFailure() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Last;
}

DcmInputStream* DcmDescriptorFile::NewStream(const std::shared_ptr<DcmDescriptorFile>& file, std::uint64_t offset)
{
    return new DescriptorStream(file, offset);
}
