#pragma once

#include "UXmlNode.h"

#include <string>

// A text node of an XML document.
class ZUF_BASE_EXPORT UXmlText : public UXmlNode
{
public:
    explicit UXmlText(xercesc::DOMText* text);
    ~UXmlText() override;

    NodeType GetNodeType() const override;
    // The character data in the process code page.
    virtual std::string GetData();
    // The same data as UTF-16, converted back from the process code page.
    virtual std::u16string GetDataU();

private:
    xercesc::DOMText* m_pText;
};
