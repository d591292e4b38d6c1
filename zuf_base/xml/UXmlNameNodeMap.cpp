#include "UXmlNameNodeMap.h"

#include "UException.h"
#include "UXercesString.h"
#include "UXmlNode.h"
#include "XmlSupport.h"

#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

UXmlNameNodeMap::UXmlNameNodeMap(xercesc::DOMNamedNodeMap* map) : mNodeMap(map), m_pItems(new std::vector<UXmlNode*>)
{
}

UXmlNameNodeMap::~UXmlNameNodeMap()
{
    for (UXmlNode* n : *m_pItems)
        delete n;
    delete m_pItems;
}

bool UXmlNameNodeMap::CheckMap(int line) const
{
    if (mNodeMap != nullptr)
        return true;
    UException::Assert("mNodeMap", "", __FILE__, line);
    return false;
}

uint64_t UXmlNameNodeMap::GetLength() const
{
    if (!CheckMap(__LINE__))
        return 0;
    return mNodeMap->getLength();
}

UXmlNode* UXmlNameNodeMap::Item(uint64_t index)
{
    if (!CheckMap(__LINE__))
        return nullptr;
    xercesc::DOMNode* attr = mNodeMap->item(static_cast<XMLSize_t>(index));
    if (attr == nullptr)
        return nullptr;
    auto* wrapper = new UXmlNode(attr);
    wrapper->m_bOwnedElsewhere = true;
    m_pItems->push_back(wrapper);
    return wrapper;
}

std::string UXmlNameNodeMap::GetItemTextContent(const char* name) const
{
    if (!CheckMap(__LINE__))
        return std::string();
    const UXercesString xname(name);
    xercesc::DOMNode* attr = mNodeMap->getNamedItem(xname);
    if (attr == nullptr)
        return std::string();
    return zuf_xml::FromXerces(attr->getTextContent());
}

void UXmlNameNodeMap::GetItemTextContents(const char16_t* const* names, std::size_t count, std::string* texts) const
{
    for (std::size_t k = 0; k < count; ++k)
        texts[k].clear();
    if (mNodeMap == nullptr)
    {
        // Reported once per name, as that many single look-ups report it.
        for (std::size_t k = 0; k < count; ++k)
            CheckMap(__LINE__);
        return;
    }
    // A well-formed element names each attribute once, so the first match
    // is the one the library's look-up by name finds.
    const XMLSize_t length = mNodeMap->getLength();
    for (XMLSize_t i = 0; i < length; ++i)
    {
        xercesc::DOMNode* attr = mNodeMap->item(i);
        if (attr == nullptr)
            continue;
        const XMLCh* name = attr->getNodeName();
        const std::string* text = nullptr;
        for (std::size_t k = 0; k < count; ++k)
        {
            if (!xercesc::XMLString::equals(name, names[k]))
                continue;
            if (text == nullptr)
            {
                // An attribute's value is its text content (its children
                // are texts and entity references only), read without the
                // copy the content query makes in the document.
                texts[k] = zuf_xml::FromXerces(attr->getNodeValue());
                text = &texts[k];
            }
            else
                texts[k] = *text; // a name asked for twice
        }
    }
}
