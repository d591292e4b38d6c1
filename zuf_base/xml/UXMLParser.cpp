#include "UXMLParser.h"

#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "UPartContainer.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UXmlDocument.h"
#include "XmlSupport.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Every external entity, external DTD subset and schema the document names
// reads as empty: nothing is fetched, neither from files nor from the
// network, whatever the document says.
class NoExternalEntities : public xercesc::XMLEntityResolver
{
public:
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override
    {
        static const XMLByte kNothing[1] = {0};
        const XMLCh* id = resource != nullptr ? resource->getSystemId() : nullptr;
        return new xercesc::MemBufInputSource(kNothing, 0, id != nullptr ? id : u"", false);
    }
};

// Counts what the library reports; the parse fails on any error.
class ParseErrors : public xercesc::ErrorHandler
{
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException&) override { ++m_Count; }
    void fatalError(const xercesc::SAXParseException&) override { ++m_Count; }
    void resetErrors() override {}

    void Clear() { m_Count = 0; }
    int Count() const { return m_Count; }

private:
    int m_Count = 0;
};

// A file read through its descriptor: the leading bytes already read to
// look at the declaration come first, then the rest of the file. The path is
// opened as the bytes it is, as every file of the framework.
class FdStream : public xercesc::BinInputStream
{
public:
    FdStream(int fd, const std::string& head, bool* failed) : m_Fd(fd), m_Head(head), m_pFailed(failed) {}

    XMLFilePos curPos() const override { return m_Pos; }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        if (m_HeadUsed < m_Head.size())
        {
            const XMLSize_t n = std::min<XMLSize_t>(maxToRead, m_Head.size() - m_HeadUsed);
            std::memcpy(toFill, m_Head.data() + m_HeadUsed, n);
            m_HeadUsed += n;
            m_Pos += n;
            return n;
        }
        for (;;)
        {
            const ssize_t n = ::read(m_Fd, toFill, maxToRead);
            if (n >= 0)
            {
                m_Pos += static_cast<XMLFilePos>(n);
                return static_cast<XMLSize_t>(n);
            }
            if (errno == EINTR)
                continue;
            // A read error must not pass for the end of a shorter document.
            *m_pFailed = true;
            return 0;
        }
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    int m_Fd;
    const std::string& m_Head;
    std::size_t m_HeadUsed = 0;
    XMLFilePos m_Pos = 0;
    bool* m_pFailed;
};

class FdInputSource : public xercesc::InputSource
{
public:
    FdInputSource(int fd, const std::string& head, const char16_t* systemId, bool* failed)
        : xercesc::InputSource(systemId), m_Fd(fd), m_Head(head), m_pFailed(failed)
    {
    }

    xercesc::BinInputStream* makeStream() const override { return new FdStream(m_Fd, m_Head, m_pFailed); }

private:
    int m_Fd;
    const std::string& m_Head;
    bool* m_pFailed;
};

struct Fd
{
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads up to count more bytes (all that is left for count = -1). False on a
// read error.
bool ReadMore(int fd, std::string& into, std::size_t count)
{
    char buffer[65536];
    while (count > 0)
    {
        const std::size_t want = count < sizeof(buffer) ? count : sizeof(buffer);
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        into.append(buffer, static_cast<std::size_t>(n));
        if (count != static_cast<std::size_t>(-1))
            count -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

constexpr XMLSize_t kEntityExpansionLimit = 10000;

struct UXMLParserPrivate
{
    NoExternalEntities resolver;
    ParseErrors errors;
    xercesc::SecurityManager security;
    bool runtime = false;
};

UXMLParser::UXMLParser() : m_pParser(nullptr), m_pDOMDocument(nullptr), m_pDocument(nullptr), m_pPrivate(nullptr)
{
    if (zuf_xml::AcquireRuntime())
    {
        try
        {
            m_pPrivate = new UXMLParserPrivate;
            m_pPrivate->runtime = true;
            auto* parser = new xercesc::XercesDOMParser;
            parser->setValidationScheme(xercesc::XercesDOMParser::Val_Never);
            parser->setDoSchema(false);
            parser->setLoadSchema(false);
            parser->setLoadExternalDTD(false);
            parser->setDisableDefaultEntityResolution(true);
            parser->setXMLEntityResolver(&m_pPrivate->resolver);
            parser->setErrorHandler(&m_pPrivate->errors);
            // Bounds the expansion of entities the document declares itself
            // (nested ones would blow up to gigabytes). Character references
            // and the predefined entities do not count; the framework's own
            // documents declare no entities at all.
            m_pPrivate->security.setEntityExpansionLimit(kEntityExpansionLimit);
            parser->setSecurityManager(&m_pPrivate->security);
            m_pParser = parser;
        }
        catch (...)
        {
            m_pParser = nullptr;
        }
        if (m_pPrivate == nullptr)
            zuf_xml::ReleaseRuntime();
    }
    ZUF_ASSERT(m_pParser);
}

UXMLParser::~UXMLParser()
{
    delete m_pDocument;
    // The library parser frees every document it produced.
    delete m_pParser;
    const bool runtime = m_pPrivate != nullptr && m_pPrivate->runtime;
    delete m_pPrivate;
    if (runtime)
        zuf_xml::ReleaseRuntime();
}

bool UXMLParser::Run(const xercesc::InputSource& source, const bool* readFailed)
{
    if (m_pParser == nullptr)
        return false;
    m_pPrivate->errors.Clear();
    try
    {
        m_pParser->parse(source);
    }
    catch (...)
    {
        return false;
    }
    // A document that broke off half-way is not the document: the library
    // keeps what it built up to the error, which must not be read as a
    // success.
    if (m_pPrivate->errors.Count() > 0 || (readFailed != nullptr && *readFailed))
        return false;
    xercesc::DOMDocument* document = m_pParser->getDocument();
    if (document == nullptr)
        return false;
    delete m_pDocument;
    m_pDocument = new UXmlDocument(document);
    m_pDOMDocument = document;
    return true;
}

bool UXMLParser::ParseBytes(const char* bytes, std::size_t count, const char16_t* systemId)
{
    const std::string encoding = zuf_xml::DeclaredChineseEncoding(bytes, count);
    if (encoding.empty())
    {
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes), count, systemId, false);
        return Run(source);
    }
    // The library cannot be relied on for these encodings; the framework's
    // converter knows the code page's private rows as well. The declaration
    // still names the original encoding, so the converted bytes are forced
    // to be read as UTF-8.
    std::string utf8;
    if (!UGlobalCharsetCodec::Convert(encoding.c_str(), "UTF-8", utf8, std::string(bytes, count)))
        return false;
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(utf8.data()), utf8.size(), systemId, false);
    source.setEncoding(u"UTF-8");
    return Run(source);
}

bool UXMLParser::Parse(const char* path)
{
    if (path == nullptr || path[0] == 0)
        return false;
    char* copy = nullptr;
    if (!UPartContainer::instance()->TransferPath(path, &copy))
    {
        USysLog::Instance()->Warn("zuvavir.zuf.base", UStrLogItem("UXMLParser::Parse TransferPath fail: %s", path));
        return false;
    }
    std::unique_ptr<char[]> translated(copy);
    if (m_pParser == nullptr)
        return false;

    Fd file{::open(translated.get(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        return false;
    // Opening the file is also when what killed writes of it left goes.
    zuf_xml::RemoveKilledWriteLeftovers(translated.get());
    std::string head;
    if (!ReadMore(file.fd, head, zuf_xml::kDeclarationSniffBytes))
        return false;
    const std::u16string systemId = zuf_xml::LocalToUtf16(translated.get(), zuf_xml::ByteRule::Peripheral);

    if (!zuf_xml::DeclaredChineseEncoding(head.data(), head.size()).empty())
    {
        if (!ReadMore(file.fd, head, static_cast<std::size_t>(-1)))
            return false;
        return ParseBytes(head.data(), head.size(), systemId.c_str());
    }
    bool failed = false;
    FdInputSource source(file.fd, head, systemId.c_str(), &failed);
    return Run(source, &failed);
}

bool UXMLParser::ParseString(const char* text)
{
    if (text == nullptr || m_pParser == nullptr)
        return false;
    return ParseBytes(text, std::strlen(text), u"BufferOnlyID");
}

UXmlDocument* UXMLParser::GetDocument() const
{
    if (m_pDocument == nullptr || m_pDOMDocument == nullptr || m_pDOMDocument->getDocumentElement() == nullptr)
        return nullptr;
    return m_pDocument;
}

void UXMLParser::Reset()
{
    if (m_pParser == nullptr)
        return;
    m_pParser->reset();
}
