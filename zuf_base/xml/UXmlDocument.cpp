/*
 * Wraps a whole DOM document and hands its root element to the base class, so inherited node calls
 * act on the root while look-ups, creation and AppendChild here go to the document itself.
 * Ownership differs by result: lists are adopted by the base and the root wrapper is kept in
 * m_pRoot. New elements and texts belong to the caller until an append consumes them.
 */
#include "UXmlDocument.h"

#include "UException.h"
#include "UXercesString.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UXmlText.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMText.hpp>

namespace
{
// Called while the base class is being built, so a null document must pass quietly here;
// CheckDocument reports it on later use.
xercesc::DOMNode* RootOf(xercesc::DOMDocument* document)
{
    return document != nullptr ? document->getDocumentElement() : nullptr;
}
} // namespace

UXmlDocument::UXmlDocument(xercesc::DOMDocument* document)
    : UXmlNode(RootOf(document)), m_pDocument(document), m_pRoot(nullptr)
{
}

UXmlDocument::~UXmlDocument()
{
    delete m_pRoot;
}

bool UXmlDocument::CheckDocument(int line) const
{
    if (m_pDocument != nullptr)
        return true;
    UException::Assert("m_pDocument", "", __FILE__, line);
    return false;
}

UXmlNode::NodeType UXmlDocument::GetNodeType() const
{
    return DOCUMENT_NODE;
}

UXmlNodeList* UXmlDocument::GetElementsByTagName(const char* tag)
{
    if (!CheckDocument(__LINE__))
        return nullptr;
    const UXercesString xtag(tag);
    return AdoptList(new UXmlNodeList(m_pDocument->getElementsByTagName(xtag)));
}

UXmlElement* UXmlDocument::GetRootNode()
{
    if (m_pRoot == nullptr && GetDOMNode() != nullptr)
    {
        m_pRoot = new UXmlElement(static_cast<xercesc::DOMElement*>(GetDOMNode()));
        // Without the mark, an AppendChild given the root wrapper would delete it, and the
        // destructor would then delete it again.
        MarkOwnedElsewhere(m_pRoot);
    }
    return m_pRoot;
}

UXmlElement* UXmlDocument::CreateElement(const char* tag)
{
    if (!CheckDocument(__LINE__))
        return nullptr;
    const UXercesString xtag(tag);
    return new UXmlElement(m_pDocument->createElement(xtag));
}

UXmlText* UXmlDocument::CreateTextNode(const char* text)
{
    if (!CheckDocument(__LINE__))
        return nullptr;
    const UXercesString xtext(text);
    return new UXmlText(m_pDocument->createTextNode(xtext));
}

bool UXmlDocument::AppendChild(UXmlNode* child)
{
    if (!CheckDocument(__LINE__) || child == nullptr)
        return false;
    xercesc::DOMNode* node = DOMNodeOf(child);
    // Text nodes, which UXmlNode::AppendChild accepts, are refused here before the wrapper is
    // consumed.
    if (node == nullptr || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return false;
    // Consumed whatever the library answers, also when it throws.
    struct Consume
    {
        UXmlNode* wrapper;
        ~Consume() { DeleteUnlessOwned(wrapper); }
    } consume{child};
    return m_pDocument->appendChild(node) == node;
}
