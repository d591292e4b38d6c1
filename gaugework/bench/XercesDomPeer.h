#pragma once

// The XML library's DOM used directly, as the peer of the benchmarks of our
// document writers: a tree of elements and attributes read once from a
// document we wrote, built again into a DOM of the library's own and
// serialised to a file in UTF-8.

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <string>
#include <utility>
#include <vector>

namespace xerces_dom_peer
{
// One element of the document as UTF-8 texts.
struct DocNode
{
    std::string strTag;
    std::vector<std::pair<std::string, std::string>> vecAttributes;
    std::vector<DocNode> vecChildren;
};

inline std::string Utf8(const XMLCh* p_text)
{
    xercesc::TranscodeToStr text(p_text, "UTF-8");
    return reinterpret_cast<const char*>(text.str());
}

inline DocNode ReadNode(const xercesc::DOMElement* p_element)
{
    DocNode node;
    node.strTag = Utf8(p_element->getTagName());
    const xercesc::DOMNamedNodeMap* p_attributes = p_element->getAttributes();
    for (XMLSize_t i = 0; p_attributes != nullptr && i < p_attributes->getLength(); ++i)
    {
        const xercesc::DOMNode* p_attribute = p_attributes->item(i);
        node.vecAttributes.emplace_back(Utf8(p_attribute->getNodeName()), Utf8(p_attribute->getNodeValue()));
    }
    for (const xercesc::DOMElement* p_child = p_element->getFirstElementChild(); p_child != nullptr;
         p_child = p_child->getNextElementSibling())
        node.vecChildren.push_back(ReadNode(p_child));
    return node;
}

// The tree of the document at the path; false when it cannot be parsed.
inline bool ReadTree(const std::string& str_path, DocNode& root)
{
    xercesc::XercesDOMParser parser;
    parser.parse(str_path.c_str());
    const xercesc::DOMDocument* p_doc = parser.getDocument();
    if (p_doc == nullptr || p_doc->getDocumentElement() == nullptr)
        return false;
    root = ReadNode(p_doc->getDocumentElement());
    return true;
}

inline XMLCh* ToXML(const std::string& str_text, xercesc::MemoryManager* p_memory)
{
    xercesc::TranscodeFromStr text(reinterpret_cast<const XMLByte*>(str_text.data()), str_text.size(), "UTF-8",
                                   p_memory);
    return text.adopt();
}

inline xercesc::DOMElement* BuildNode(xercesc::DOMDocument* p_doc, const DocNode& node)
{
    xercesc::MemoryManager* p_memory = xercesc::XMLPlatformUtils::fgMemoryManager;
    XMLCh* p_tag = ToXML(node.strTag, p_memory);
    xercesc::DOMElement* p_element = p_doc->createElement(p_tag);
    p_memory->deallocate(p_tag);
    for (const auto& [str_name, str_value] : node.vecAttributes)
    {
        XMLCh* p_name = ToXML(str_name, p_memory);
        XMLCh* p_value = ToXML(str_value, p_memory);
        p_element->setAttribute(p_name, p_value);
        p_memory->deallocate(p_name);
        p_memory->deallocate(p_value);
    }
    for (const DocNode& child : node.vecChildren)
        p_element->appendChild(BuildNode(p_doc, child));
    return p_element;
}

// Builds the tree into a new DOM and serialises it to the path.
inline bool WriteTree(const DocNode& root, const std::string& str_path)
{
    static const XMLCh kLS[] = {'L', 'S', 0};
    xercesc::DOMImplementation* p_impl = xercesc::DOMImplementationRegistry::getDOMImplementation(kLS);
    xercesc::DOMDocument* p_doc = p_impl->createDocument();
    p_doc->appendChild(BuildNode(p_doc, root));
    xercesc::DOMLSSerializer* p_serializer = p_impl->createLSSerializer();
    xercesc::DOMLSOutput* p_output = p_impl->createLSOutput();
    bool b_written = false;
    {
        xercesc::LocalFileFormatTarget target(str_path.c_str());
        p_output->setByteStream(&target);
        static const XMLCh kUtf8[] = {'U', 'T', 'F', '-', '8', 0};
        p_output->setEncoding(kUtf8);
        b_written = p_serializer->write(p_doc, p_output);
    }
    p_output->release();
    p_serializer->release();
    p_doc->release();
    return b_written;
}
} // namespace xerces_dom_peer
