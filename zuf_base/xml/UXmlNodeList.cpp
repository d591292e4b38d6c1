#include "UXmlNodeList.h"

#include "UException.h"
#include "UXmlElement.h"
#include "UXmlText.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/dom/impl/DOMDocumentImpl.hpp>

#include <unordered_map>
#include <vector>

struct UXmlNodeListPrivate
{
    xercesc::DOMNodeList* m_pNodeList = nullptr;
    // The nodes already wrapped and their wrappers, in the same order.
    std::vector<xercesc::DOMNode*> m_Nodes;
    std::vector<UXmlNode*> m_Wrappers;
    // Position of a node in the two vectors: long lists are walked by index,
    // and a search through every wrapper made so far would make a walk
    // quadratic.
    std::unordered_map<xercesc::DOMNode*, std::size_t> m_Index;
    // A child list's last position asked for: the library finds a position
    // by walking from the first child, so a walk by index would be
    // quadratic; the next position is the cursor's next sibling while the
    // document's change count says no node was added or removed since.
    bool m_bChildList = false;
    xercesc::DOMNode* m_pCursor = nullptr;
    xercesc::DOMDocumentImpl* m_pCursorDocument = nullptr;
    XMLSize_t m_nCursorIndex = 0;
    int m_nCursorChanges = 0;
};

UXmlNodeList::UXmlNodeList(xercesc::DOMNodeList* list, bool childList) : m_pPrivate(new UXmlNodeListPrivate)
{
    m_pPrivate->m_pNodeList = list;
    m_pPrivate->m_bChildList = childList;
}

UXmlNodeList::~UXmlNodeList()
{
    for (UXmlNode* n : m_pPrivate->m_Wrappers)
        delete n;
    delete m_pPrivate;
}

uint64_t UXmlNodeList::GetCount() const
{
    if (m_pPrivate->m_pNodeList == nullptr)
    {
        ZUF_ASSERT(m_pPrivate->m_pNodeList);
        return 0;
    }
    return m_pPrivate->m_pNodeList->getLength();
}

UXmlNode* UXmlNodeList::GetNode(int32_t index)
{
    if (m_pPrivate->m_pNodeList == nullptr)
    {
        ZUF_ASSERT(m_pPrivate->m_pNodeList);
        return nullptr;
    }
    UXmlNodeListPrivate& d = *m_pPrivate;
    xercesc::DOMNode* p_dom_node = nullptr;
    if (index >= 0)
    {
        const XMLSize_t at = static_cast<XMLSize_t>(index);
        const bool cursorCurrent = d.m_pCursor != nullptr && d.m_pCursorDocument->changes() == d.m_nCursorChanges;
        if (cursorCurrent && at == d.m_nCursorIndex)
            p_dom_node = d.m_pCursor;
        else if (cursorCurrent && at == d.m_nCursorIndex + 1)
            p_dom_node = d.m_pCursor->getNextSibling();
        else
            p_dom_node = d.m_pNodeList->item(at);
        // Every document the library makes is its document implementation.
        auto* document = p_dom_node != nullptr && d.m_bChildList
                             ? static_cast<xercesc::DOMDocumentImpl*>(p_dom_node->getOwnerDocument())
                             : nullptr;
        d.m_pCursor = document != nullptr ? p_dom_node : nullptr;
        d.m_pCursorDocument = document;
        d.m_nCursorIndex = at;
        d.m_nCursorChanges = document != nullptr ? document->changes() : 0;
    }
    if (p_dom_node == nullptr)
    {
        ZUF_ASSERT(p_dom_node);
        return nullptr;
    }

    const auto found = m_pPrivate->m_Index.find(p_dom_node);
    if (found != m_pPrivate->m_Index.end())
        return m_pPrivate->m_Wrappers[found->second];

    UXmlNode* wrapper = nullptr;
    switch (p_dom_node->getNodeType())
    {
    case xercesc::DOMNode::ELEMENT_NODE:
        wrapper = new UXmlElement(static_cast<xercesc::DOMElement*>(p_dom_node));
        break;
    case xercesc::DOMNode::TEXT_NODE:
        wrapper = new UXmlText(static_cast<xercesc::DOMText*>(p_dom_node));
        break;
    default:
        wrapper = new UXmlNode(p_dom_node);
        break;
    }
    wrapper->m_bOwnedElsewhere = true;
    m_pPrivate->m_Index.emplace(p_dom_node, m_pPrivate->m_Wrappers.size());
    m_pPrivate->m_Nodes.push_back(p_dom_node);
    m_pPrivate->m_Wrappers.push_back(wrapper);
    return wrapper;
}
