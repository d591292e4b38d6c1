/*
 * Reads a DOM text node's characters: GetData converts them to the process code page and GetDataU
 * widens that result again, so its UTF-16 holds only what the code page could carry.
 */
#include "UXmlText.h"

#include "UException.h"
#include "UString.h"
#include "XmlSupport.h"

#include <xercesc/dom/DOMText.hpp>

UXmlText::UXmlText(xercesc::DOMText* text) : UXmlNode(text), m_pText(text)
{
}

UXmlText::~UXmlText() = default;

UXmlNode::NodeType UXmlText::GetNodeType() const
{
    return TEXT_NODE;
}

std::string UXmlText::GetData()
{
    if (m_pText == nullptr)
    {
        ZUF_ASSERT(m_pText);
        return std::string();
    }
    return zuf_xml::FromXerces(m_pText->getData());
}

std::u16string UXmlText::GetDataU()
{
    const std::string data = GetData();
    std::u16string out;
    if (data.empty())
        return out;
    UString text(data.c_str());
    char16_t* units = text.Unicode();
    if (units != nullptr)
    {
        // Copies up to the first zero unit, after which the buffer is freed.
        out = units;
        delete[] units;
    }
    return out;
}
