#pragma once

#include "UXmlForward.h"
#include "ZufBaseExport.h"

#include <string>
#include <vector>

class UXmlDocument;

// Creates empty documents and writes documents to files in UTF-8.
//
// The writer keeps the documents it created until it is destroyed; the
// caller deletes the wrappers CreateDocument returns and must not use them
// after the writer is gone. One thread at a time.
class ZUF_BASE_EXPORT UXMLWriter
{
public:
    UXMLWriter();
    virtual ~UXMLWriter();

    // A new empty document; the caller owns the wrapper.
    UXmlDocument* CreateDocument();
    // Writes the whole document (declaration, then the tree as it stands)
    // to the file at the path (process code page), creating missing
    // folders. The file is replaced only when the whole document was
    // written (UAtomicFileReplace): a failure leaves a previous file as it
    // was, and a successful write removes the temporary files that writes
    // of the same file killed part-way left. False for a null document or
    // path, for a read-only file, and when the library or the file system
    // fails.
    bool Write(UXmlDocument* document, const char* path);
    // The bytes Write would put into a file, for a caller that writes them
    // itself. False, with `text` empty, for a null document and when the
    // library fails.
    bool WriteToText(UXmlDocument* document, std::string& text);

    UXMLWriter(const UXMLWriter&) = delete;
    UXMLWriter& operator=(const UXMLWriter&) = delete;

private:
    xercesc::DOMImplementation* m_pImpl;
    // The document of the last CreateDocument, and those made before it.
    xercesc::DOMDocument* m_pDocument;
    std::vector<xercesc::DOMDocument*> m_Earlier;
    bool m_bRuntime;
};
