#pragma once

// One fuzz input for the XML parser: the bytes as an in-memory document,
// then a walk over everything the parsed document offers. Shared by the
// fuzz program and the regression test that replays the inputs it found.

#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNameNodeMap.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xml_fuzz
{
// Visits every node below the root without recursion (a deep document must
// not exhaust the walk's own stack) and reads each name, value and
// attribute. False when a wrapper the document promises is missing.
inline bool WalkDocument(UXmlDocument& document)
{
    UXmlElement* root = document.GetRootNode();
    if (root == nullptr)
        return true;
    std::vector<UXmlNode*> pending{root};
    size_t visited = 0;
    while (!pending.empty())
    {
        UXmlNode* node = pending.back();
        pending.pop_back();
        ++visited;
        node->GetNodeName();
        node->GetNodeValue();
        if (UXmlNameNodeMap* attributes = node->GetAttributes())
        {
            for (uint64_t i = 0; i < attributes->GetLength(); ++i)
            {
                UXmlNode* attribute = attributes->Item(i);
                if (attribute == nullptr)
                    return false;
                // Names come back in the process code page, where a name the
                // page cannot hold finds nothing: read, never compared.
                node->GetAttribute(attribute->GetNodeName().c_str());
                attribute->GetNodeValue();
            }
        }
        UXmlNodeList* children = node->GetChildNodes();
        if (children == nullptr)
            continue;
        for (uint64_t i = 0; i < children->GetCount(); ++i)
        {
            UXmlNode* child = children->GetNode(static_cast<int32_t>(i));
            if (child == nullptr)
                return false;
            pending.push_back(child);
        }
    }
    UXmlNodeList* same = document.GetElementsByTagName(root->GetNodeName().c_str());
    return visited > 0 && same != nullptr;
}

// False when the parser's results contradict themselves.
inline bool RunOne(const uint8_t* data, size_t size)
{
    // Parsing takes a zero-terminated text: a zero byte ends the document.
    std::string text(reinterpret_cast<const char*>(data), size);
    UXMLParser parser;
    if (!parser.ParseString(text.c_str()))
        return parser.GetDocument() == nullptr;
    UXmlDocument* document = parser.GetDocument();
    return document == nullptr || WalkDocument(*document);
}
} // namespace xml_fuzz
