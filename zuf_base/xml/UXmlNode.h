#pragma once

#include "UXmlForward.h"
#include "ZufBaseExport.h"

#include <string>

class UXmlNodeList;
class UXmlNameNodeMap;
struct UXmlNodeOwned;

// A node of an XML document, as the framework's texts see it.
//
// Texts given to a node are in the process code page, texts returned are
// standard strings in the process code page.
//
// Who frees what: a wrapper never owns the document's nodes. A node owns
// every wrapper, list and attribute map it hands out (each call makes a new
// one, which lives until the node is destroyed); callers never delete what
// they got from a wrapper. Wrappers are not copied.
//
// Errors the library raises for an invalid DOM operation (an illegal name, a
// second root element, a node of another document) reach the caller as the
// library's exception.
class ZUF_BASE_EXPORT UXmlNode
{
public:
    // The kind of wrapper, not of the wrapped node: a plain wrapper of an
    // element reports NODE. Numbers as the DOM's.
    enum NodeType
    {
        NODE = 0,
        ELEMENT_NODE = 1,
        TEXT_NODE = 3,
        COMMENT_NODE = 8,
        DOCUMENT_NODE = 9,
    };

    explicit UXmlNode(xercesc::DOMNode* node);
    virtual ~UXmlNode();

    virtual NodeType GetNodeType() const;
    // A new list over the node's live child list, owned by this node.
    virtual UXmlNodeList* GetChildNodes();
    // Frees a list this node handed out before the node goes; any other
    // pointer is left alone.
    virtual void ReleaseChildNodes(UXmlNodeList* list);
    // New plain wrappers of the relatives, owned by this node; null when
    // there is none.
    virtual UXmlNode* GetFirstChildNode();
    virtual UXmlNode* GetNextSibling();
    virtual UXmlNode* GetParentNode();
    // The attribute's value on an element (empty when absent); empty for any
    // other node.
    virtual std::string GetAttribute(const char* name);
    // A new map over the node's attributes, owned by this node. A node that
    // has no attributes gives a map without a DOM map.
    virtual UXmlNameNodeMap* GetAttributes() const;

    // The tag name of an element, "#text", "#comment", "#cdata-section"...
    std::string GetNodeName() const;
    // The node's value (empty for elements).
    std::string GetNodeValue() const;
    // Appends the child's node as the last child when it is an element or a
    // text node, and then deletes the child wrapper (a wrapper that belongs
    // to another wrapper stays with its owner). True when the library
    // returned the appended node. Any other child: false, the wrapper is the
    // caller's still.
    bool AppendChild(UXmlNode* child);
    // Removes the child's node from this node; the wrapper stays with its
    // owner. True when the library returned the node.
    bool RemoveChild(UXmlNode* child);
    // Sets an attribute on the wrapped element.
    void SetAttribute(const char* name, const char* value);
    void SetNodeValue(const std::string& value);

    UXmlNode(const UXmlNode&) = delete;
    UXmlNode& operator=(const UXmlNode&) = delete;

protected:
    xercesc::DOMNode* GetDOMNode() const { return m_pNode; }

    // Makes this node the owner of a wrapper or list it hands out.
    UXmlNode* AdoptNode(UXmlNode* node) const;
    UXmlNodeList* AdoptList(UXmlNodeList* list) const;
    // Marks a wrapper that some other object owns, so that AppendChild never
    // deletes it.
    static void MarkOwnedElsewhere(UXmlNode* node);
    // Deletes a wrapper handed to an operation that consumes it, unless some
    // other object owns it.
    static void DeleteUnlessOwned(UXmlNode* node);
    static xercesc::DOMNode* DOMNodeOf(const UXmlNode* node) { return node != nullptr ? node->m_pNode : nullptr; }

    // Reports the missing node; true when the node is there.
    bool CheckNode(const char* file, int line) const;

private:
    friend class UXmlNodeList;
    friend class UXmlNameNodeMap;

    xercesc::DOMNode* m_pNode;
    // What this node handed out; made on first need.
    mutable UXmlNodeOwned* m_pOwned;
    // Set while another wrapper, list or map owns this wrapper.
    bool m_bOwnedElsewhere;
};
