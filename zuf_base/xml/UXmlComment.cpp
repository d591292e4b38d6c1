/*
 * Wraps a comment node with the base class's behaviour, changing only the reported kind.
 */
#include "UXmlComment.h"

#include <xercesc/dom/DOMComment.hpp>

UXmlComment::UXmlComment(xercesc::DOMComment* comment) : UXmlNode(comment)
{
}

UXmlComment::~UXmlComment() = default;

UXmlNode::NodeType UXmlComment::GetNodeType() const
{
    return COMMENT_NODE;
}
