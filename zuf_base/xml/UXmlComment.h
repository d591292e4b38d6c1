#pragma once

#include "UXmlNode.h"

// A comment of an XML document.
class ZUF_BASE_EXPORT UXmlComment : public UXmlNode
{
public:
    explicit UXmlComment(xercesc::DOMComment* comment);
    ~UXmlComment() override;

    NodeType GetNodeType() const override;
};
