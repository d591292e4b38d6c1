#pragma once

#include "UXmlNode.h"

#include <cstdint>
#include <string>

// An element of an XML document.
class ZUF_BASE_EXPORT UXmlElement : public UXmlNode
{
public:
    explicit UXmlElement(xercesc::DOMElement* element);
    ~UXmlElement() override;

    NodeType GetNodeType() const override;
    virtual std::string GetTagName();

    int32_t GetChildElementCount() const;
    // New wrappers owned by this element; null when there is none.
    UXmlElement* GetFirstElementChild();
    UXmlElement* GetNextElementSibling();

    void SetAttribute(const char* name, const char* value);
    // The value is taken character by character with the process code
    // page's codec, so the framework's symbol codes become their characters.
    void SetAttributeEx(const char* name, const char* value);
    void SetAttributeEx(const char* name, const std::string& value);
    // The decimal text of the number.
    void SetAttributeEx(const char* name, int32_t value);
    // Replaces the element's content with one text.
    void SetTextContent(const char* text);

private:
    bool CheckElement(int line) const;
    void RemoveAttribute(const char* name);

    xercesc::DOMElement* m_pElement;
};
