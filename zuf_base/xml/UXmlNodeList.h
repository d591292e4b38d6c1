#pragma once

#include "UXmlForward.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UXmlNode;
struct UXmlNodeListPrivate;

// A list of nodes over the document's live list: an index addresses whatever
// node is at that position now, while a wrapper stays bound to its node.
// The list owns the wrappers it returns and returns the same wrapper for the
// same node every time.
class ZUF_BASE_EXPORT UXmlNodeList
{
public:
    // childList: the list is a node's children, so that the node after
    // position i is the next sibling of the node at i.
    explicit UXmlNodeList(xercesc::DOMNodeList* list, bool childList = false);
    virtual ~UXmlNodeList();

    uint64_t GetCount() const;
    // The wrapper of the node at the index: a UXmlElement for an element, a
    // UXmlText for a text node, a plain UXmlNode for anything else. Null,
    // reported as "p_dom_node", past the end.
    UXmlNode* GetNode(int32_t index);

    UXmlNodeList(const UXmlNodeList&) = delete;
    UXmlNodeList& operator=(const UXmlNodeList&) = delete;

private:
    UXmlNodeListPrivate* m_pPrivate;
};
