#include "UXMLWriter.h"

#include "UAtomicFileReplace.h"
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
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The serializer's output: the whole-file replacement's temporary file,
// which replaces the target only once everything was written and synced, so
// that a full disk or a serializer error never leaves a cut-off document
// where a good one was. A replaced file keeps its mode and a link its
// place; the temporary files that killed writes of the same file left go
// with the next write that succeeds.
class ReplacingFileTarget : public xercesc::XMLFormatTarget
{
public:
    ~ReplacingFileTarget() override { Close(); }

    bool Open(const char* path)
    {
        if (!m_Replace.Prepare(path))
            return false;
        // A descriptor of its own: the replacement holds the temporary file
        // for as long as the write runs.
        m_Fd = ::open(m_Replace.TempPath(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (m_Fd < 0)
            return false;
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

    // Puts the new file in place when the document was written whole; the
    // temporary file goes otherwise.
    bool Commit(bool written)
    {
        Drain();
        if (!written || m_Failed || m_Fd < 0)
            return false;
        const bool synced = ::fsync(m_Fd) == 0;
        return Close() && synced && m_Replace.Commit();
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

    // False when the close reports a late write error.
    bool Close()
    {
        if (m_Fd < 0)
            return true;
        const bool closed = ::close(m_Fd) == 0;
        m_Fd = -1;
        return closed;
    }

    UAtomicFileReplace m_Replace;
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
    // A save of the earlier naming leaves nothing the commit below would
    // know of.
    zuf_xml::RemoveKilledWriteLeftovers(translated.get());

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
