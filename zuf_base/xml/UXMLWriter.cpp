#include "UXMLWriter.h"

#include "UException.h"
#include "UPartContainer.h"
#include "UXercesString.h"
#include "UXmlDocument.h"
#include "XmlSupport.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The serializer's output: a new file next to the target that replaces the
// target only once everything was written and synced, so that a full disk
// or a serializer error never leaves a cut-off document where a good one
// was.
class ReplacingFileTarget : public xercesc::XMLFormatTarget
{
public:
    ~ReplacingFileTarget() override { Discard(); }

    bool Open(const char* path)
    {
        m_Target = path;
        struct stat st = {};
        bool exists = ::lstat(path, &st) == 0;
        if (exists && S_ISLNK(st.st_mode))
        {
            // Replace the file the link names, not the link.
            char resolved[PATH_MAX];
            if (::realpath(path, resolved) != nullptr)
                m_Target = resolved;
            exists = ::stat(m_Target.c_str(), &st) == 0;
        }
        for (int attempt = 0; attempt < 8 && m_Fd < 0; ++attempt)
        {
            uint64_t random = 0;
            if (::getrandom(&random, sizeof(random), 0) != static_cast<ssize_t>(sizeof(random)))
                random = static_cast<uint64_t>(::getpid()) * 2654435761u + static_cast<uint64_t>(attempt);
            char suffix[32];
            std::snprintf(suffix, sizeof(suffix), ".%016llx.tmp", static_cast<unsigned long long>(random));
            m_Temp = m_Target + suffix;
            m_Fd = ::open(m_Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_Fd < 0 && errno != EEXIST)
                break;
        }
        if (m_Fd < 0)
            return false;
        if (exists)
            ::fchmod(m_Fd, st.st_mode & 07777);
        m_Buffer.reserve(kBufferSize);
        return true;
    }

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const) override
    {
        if (m_Buffer.size() + count > kBufferSize)
            Drain();
        if (count > kBufferSize)
            WriteAll(reinterpret_cast<const char*>(toWrite), count);
        else
            m_Buffer.insert(m_Buffer.end(), toWrite, toWrite + count);
    }

    void flush() override { Drain(); }

    // Puts the new file in place when the document was written whole.
    bool Commit(bool written)
    {
        Drain();
        if (!written || m_Failed || m_Fd < 0)
        {
            Discard();
            return false;
        }
        bool ok = ::fsync(m_Fd) == 0;
        ok = (::close(m_Fd) == 0) && ok;
        m_Fd = -1;
        if (ok)
            ok = ::rename(m_Temp.c_str(), m_Target.c_str()) == 0;
        if (!ok)
            ::unlink(m_Temp.c_str());
        m_Temp.clear();
        return ok;
    }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    void Drain()
    {
        if (!m_Buffer.empty())
            WriteAll(m_Buffer.data(), m_Buffer.size());
        m_Buffer.clear();
    }

    void WriteAll(const char* data, std::size_t count)
    {
        while (count > 0 && !m_Failed && m_Fd >= 0)
        {
            const ssize_t n = ::write(m_Fd, data, count);
            if (n < 0)
            {
                if (errno == EINTR)
                    continue;
                m_Failed = true;
                return;
            }
            data += n;
            count -= static_cast<std::size_t>(n);
        }
    }

    void Discard()
    {
        if (m_Fd >= 0)
        {
            ::close(m_Fd);
            m_Fd = -1;
        }
        if (!m_Temp.empty())
        {
            ::unlink(m_Temp.c_str());
            m_Temp.clear();
        }
    }

    std::string m_Target;
    std::string m_Temp;
    int m_Fd = -1;
    bool m_Failed = false;
    std::vector<char> m_Buffer;
};

// The written form gathered in a text.
class TextTarget : public xercesc::XMLFormatTarget
{
public:
    explicit TextTarget(std::string& text) : m_Text(text) {}

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count, xercesc::XMLFormatter* const) override
    {
        m_Text.append(reinterpret_cast<const char*>(toWrite), count);
    }

private:
    std::string& m_Text;
};

// The declaration and the tree in UTF-8 into the target; false when the
// library fails.
bool Serialize(xercesc::DOMImplementation* impl, xercesc::DOMDocument* dom, xercesc::XMLFormatTarget& target)
{
    bool written = false;
    xercesc::DOMLSSerializer* serializer = nullptr;
    xercesc::DOMLSOutput* output = nullptr;
    try
    {
        serializer = impl->createLSSerializer();
        output = impl->createLSOutput();
        output->setByteStream(&target);
        const UXercesString encoding("UTF-8");
        output->setEncoding(encoding);
        written = serializer->write(dom, output);
    }
    catch (...)
    {
        written = false;
    }
    try
    {
        if (output != nullptr)
            output->release();
        if (serializer != nullptr)
            serializer->release();
    }
    catch (...)
    {
        written = false;
    }
    return written;
}
} // namespace

UXMLWriter::UXMLWriter() : m_pImpl(nullptr), m_pDocument(nullptr), m_bRuntime(false)
{
    m_bRuntime = zuf_xml::AcquireRuntime();
    if (m_bRuntime)
    {
        try
        {
            const UXercesString core("Core");
            m_pImpl = xercesc::DOMImplementationRegistry::getDOMImplementation(core);
        }
        catch (...)
        {
            m_pImpl = nullptr;
        }
    }
    ZUF_ASSERT(m_pImpl);
}

UXMLWriter::~UXMLWriter()
{
    for (xercesc::DOMDocument* d : m_Earlier)
        d->release();
    if (m_pDocument != nullptr)
        m_pDocument->release();
    if (m_bRuntime)
        zuf_xml::ReleaseRuntime();
}

UXmlDocument* UXMLWriter::CreateDocument()
{
    if (m_pImpl == nullptr)
        return nullptr;
    xercesc::DOMDocument* document = m_pImpl->createDocument();
    if (document == nullptr)
        return nullptr;
    if (m_pDocument != nullptr)
        m_Earlier.push_back(m_pDocument);
    m_pDocument = document;
    return new UXmlDocument(document);
}

bool UXMLWriter::Write(UXmlDocument* document, const char* path)
{
    if (document == nullptr || path == nullptr)
        return false;
    if (m_pImpl == nullptr)
        return false;
    xercesc::DOMDocument* dom = document->GetDOMDocument();
    if (dom == nullptr)
    {
        ZUF_ASSERT(dom);
        return false;
    }
    char* copy = nullptr;
    if (!UPartContainer::instance()->TransferPath(path, &copy))
        return false;
    std::unique_ptr<char[]> translated(copy);

    zuf_xml::MakeDirForFullPathFileName(path);

    ReplacingFileTarget file;
    if (!file.Open(translated.get()))
        return false;
    const bool written = Serialize(m_pImpl, dom, file);
    return file.Commit(written);
}

bool UXMLWriter::WriteToText(UXmlDocument* document, std::string& text)
{
    text.clear();
    xercesc::DOMDocument* dom = document != nullptr ? document->GetDOMDocument() : nullptr;
    if (m_pImpl == nullptr || dom == nullptr)
        return false;
    TextTarget target(text);
    if (!Serialize(m_pImpl, dom, target))
    {
        text.clear();
        return false;
    }
    return true;
}
