#pragma once

#include "UXmlNode.h"

class UXmlElement;
class UXmlText;
class UXmlNodeList;

// An XML document. Its node is the root element it had when the wrapper was
// made (none for an empty document, also after a root has been appended).
// Documents come from UXMLParser (which keeps them) and UXMLWriter (whose
// wrapper the caller deletes).
class ZUF_BASE_EXPORT UXmlDocument : public UXmlNode
{
public:
    explicit UXmlDocument(xercesc::DOMDocument* document);
    ~UXmlDocument() override;

    NodeType GetNodeType() const override;
    // A new list of every element of that name in document order, owned by
    // the document.
    virtual UXmlNodeList* GetElementsByTagName(const char* tag);

    // The root element's wrapper, made once and owned by the document; null
    // when the document had no root element when it was wrapped.
    UXmlElement* GetRootNode();
    // A new element of this document, not placed yet; the wrapper is the
    // caller's until AppendChild consumes it.
    UXmlElement* CreateElement(const char* tag);
    // Makes the element the document's root element and deletes the wrapper
    // (unless another wrapper owns it). True when the library returned the
    // node. Anything but an element: false, the wrapper is kept.
    bool AppendChild(UXmlNode* child);

private:
    friend class UXMLWriter;

    UXmlText* CreateTextNode(const char* text);
    xercesc::DOMDocument* GetDOMDocument() const { return m_pDocument; }
    bool CheckDocument(int line) const;

    xercesc::DOMDocument* m_pDocument;
    UXmlElement* m_pRoot;
};
