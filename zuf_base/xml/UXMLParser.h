#pragma once

#include "UXmlForward.h"
#include "ZufBaseExport.h"

#include <cstddef>

class UXmlDocument;
struct UXMLParserPrivate;

// Reads an XML file or an in-memory XML text into a document.
//
// Parsing never fetches anything: external DTDs and external entities are
// not loaded (an external entity reads as empty), and entity expansion is
// bounded. Texts that declare a Chinese national encoding (GBK, GB2312,
// GB18030 and their aliases) are read through the framework's converter.
//
// The parser keeps every document it has produced until it is destroyed;
// each successful parse replaces the document wrapper, and with it every
// wrapper taken from the previous one. One thread at a time.
class ZUF_BASE_EXPORT UXMLParser
{
public:
    UXMLParser();
    virtual ~UXMLParser();

    // Parses the file at the path (process code page). False for a null or
    // empty path, a failed path translation (logged), a file that cannot be
    // read, and a document that is not well-formed; the previous document
    // then stays.
    bool Parse(const char* path);
    // Parses the bytes of a zero-terminated text, in the encoding the text
    // declares (UTF-8 when it declares none). False for null and as Parse.
    bool ParseString(const char* text);
    // The document of the last successful parse when it has a root element;
    // null otherwise. The parser keeps it.
    UXmlDocument* GetDocument() const;
    // Resets the library parser; the document wrapper is kept.
    void Reset();

    UXMLParser(const UXMLParser&) = delete;
    UXMLParser& operator=(const UXMLParser&) = delete;

private:
    // Parses the bytes of a whole text (a converted one when it declares a
    // Chinese national encoding).
    bool ParseBytes(const char* bytes, std::size_t count, const char16_t* systemId);
    // readFailed, when given, is set by the source on a read error.
    bool Run(const xercesc::InputSource& source, const bool* readFailed = nullptr);

    xercesc::XercesDOMParser* m_pParser;
    xercesc::DOMDocument* m_pDOMDocument;
    UXmlDocument* m_pDocument;
    UXMLParserPrivate* m_pPrivate;
};
