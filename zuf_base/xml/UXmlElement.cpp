/*
 * Adds element operations to the node wrapper: the tag name, steps that visit elements only, and
 * writing of attributes and text. The DOM is called only after CheckElement has passed, with texts
 * converted to UTF-16 first. The SetAttributeEx overloads end in the one taking a C string, which
 * converts with another byte rule than SetAttribute.
 */
#include "UXmlElement.h"

#include "CStringFunctions.h"
#include "UException.h"
#include "UXercesString.h"
#include "XmlSupport.h"

#include <xercesc/dom/DOMElement.hpp>

#include <cstring>

namespace
{
// An attribute value as the library's UTF-16: one unit per character of the
// process code page, at most one per byte.
std::u16string AttributeUnits(const char* value)
{
    // strlen needs a non-null value, so SetAttributeEx tests for null before it calls this.
    return zuf_xml::LocalToUtf16(value, zuf_xml::ByteRule::Codec, std::strlen(value));
}
} // namespace

UXmlElement::UXmlElement(xercesc::DOMElement* element) : UXmlNode(element), m_pElement(element)
{
}

UXmlElement::~UXmlElement() = default;

bool UXmlElement::CheckElement(int line) const
{
    if (m_pElement != nullptr)
        return true;
    // The report names m_pNode although m_pElement is tested; the constructor sets both from the
    // same pointer.
    UException::Assert("m_pNode", "", __FILE__, line);
    return false;
}

UXmlNode::NodeType UXmlElement::GetNodeType() const
{
    return ELEMENT_NODE;
}

std::string UXmlElement::GetTagName()
{
    if (!CheckElement(__LINE__))
        return std::string();
    return zuf_xml::FromXerces(m_pElement->getTagName());
}

int32_t UXmlElement::GetChildElementCount() const
{
    if (!CheckElement(__LINE__))
        return 0;
    return static_cast<int32_t>(m_pElement->getChildElementCount());
}

UXmlElement* UXmlElement::GetFirstElementChild()
{
    if (!CheckElement(__LINE__))
        return nullptr;
    xercesc::DOMElement* e = m_pElement->getFirstElementChild();
    // AdoptNode returns the very pointer it was given, so casting its result back to UXmlElement
    // is valid.
    return e != nullptr ? static_cast<UXmlElement*>(AdoptNode(new UXmlElement(e))) : nullptr;
}

UXmlElement* UXmlElement::GetNextElementSibling()
{
    if (!CheckElement(__LINE__))
        return nullptr;
    xercesc::DOMElement* e = m_pElement->getNextElementSibling();
    // The sibling's wrapper belongs to this one, not to the parent's, so a walk must keep the
    // wrapper it started from alive.
    return e != nullptr ? static_cast<UXmlElement*>(AdoptNode(new UXmlElement(e))) : nullptr;
}

void UXmlElement::SetAttribute(const char* name, const char* value)
{
    if (!CheckElement(__LINE__))
        return;
    const UXercesString xname(name);
    const UXercesString xvalue(value);
    m_pElement->setAttribute(xname, xvalue);
}

void UXmlElement::SetAttributeEx(const char* name, const char* str)
{
    if (!CheckElement(__LINE__))
        return;
    if (str == nullptr)
    {
        ZUF_ASSERT(NULL!=str);
        return;
    }
    const UXercesString xname(name);
    const std::u16string units = AttributeUnits(str);
    m_pElement->setAttribute(xname, units.c_str());
}

// Only the C string is passed on, so the value ends at its first zero byte.
void UXmlElement::SetAttributeEx(const char* name, const std::string& value)
{
    SetAttributeEx(name, value.c_str());
}

void UXmlElement::SetAttributeEx(const char* name, int32_t value)
{
    char text[256] = {};
    SetAttributeEx(name, Itoa(value, text));
}

void UXmlElement::SetTextContent(const char* text)
{
    if (!CheckElement(__LINE__))
        return;
    const UXercesString xtext(text);
    if (xtext.IsEmpty())
    {
        // No text at all: the content goes and no empty text node is left
        // in its place (the library would add one for an empty text).
        while (xercesc::DOMNode* child = m_pElement->getFirstChild())
            m_pElement->removeChild(child);
        return;
    }
    // setTextContent removes the old children itself, so only the empty case needs the loop above.
    m_pElement->setTextContent(xtext);
}

void UXmlElement::RemoveAttribute(const char* name)
{
    if (!CheckElement(__LINE__))
        return;
    const UXercesString xname(name);
    m_pElement->removeAttribute(xname);
}
