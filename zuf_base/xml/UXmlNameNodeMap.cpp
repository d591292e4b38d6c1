#include "UXmlNameNodeMap.h"

#include "UException.h"
#include "UXercesString.h"
#include "UXmlNode.h"
#include "XmlSupport.h"

#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>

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
