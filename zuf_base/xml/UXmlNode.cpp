/*
 * Wraps one DOM node and keeps its own ownership tree beside the DOM's: wrappers, lists and maps
 * handed out by a node are stored in its m_pOwned and freed with it, while DOM nodes are never
 * freed here. Navigation creates a wrapper and passes it through AdoptNode or AdoptList. Appending
 * consumes a free wrapper but spares an owned one, told apart by m_bOwnedElsewhere. Destruction
 * runs as a loop over a per-thread queue, which nested destructors fill.
 */
#include "UXmlNode.h"

#include "UException.h"
#include "UPerThread.h"
#include "UXercesString.h"
#include "UXmlNameNodeMap.h"
#include "UXmlNodeList.h"
#include "UXmlNodeOwned.h"
#include "XmlSupport.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XercesVersion.hpp>

#include <algorithm>
#include <type_traits>
#include <vector>

#if XERCES_VERSION_MAJOR != 3 || XERCES_VERSION_MINOR != 2
#error "UXmlForward.h names the classes of xerces-c 3.2"
#endif
// Stops the build if the forward declarations name another class than the library's own DOMNode.
static_assert(std::is_same_v<xercesc::DOMNode, XERCES_CPP_NAMESPACE::DOMNode>);

UXmlNode::UXmlNode(xercesc::DOMNode* node) : m_pNode(node), m_pOwned(nullptr), m_bOwnedElsewhere(false)
{
}

namespace
{
// What wrappers being destroyed on this thread still have to free; null
// while no teardown runs.
ZUF_STATIC_TLS thread_local std::vector<UXmlNodeOwned*>* t_pPendingTeardown = nullptr;

// Node wrappers first, then attribute maps, then lists; each frees what it
// owns in turn.
void FreeOwned(UXmlNodeOwned* owned)
{
    // Each delete ends in ~UXmlNode, which only queues while a teardown runs, so the call depth
    // does not grow with the chain.
    for (UXmlNode* n : owned->nodes)
        delete n;
    for (UXmlNameNodeMap* m : owned->maps)
        delete m;
    for (UXmlNodeList* l : owned->lists)
        delete l;
    delete owned;
}
} // namespace

UXmlNode::~UXmlNode()
{
    if (m_pOwned == nullptr)
        return;
    // A walk down a document leaves a chain of wrappers, each owning the
    // list that holds the next, as long as the document is deep. Freed
    // recursively, a deeply nested document would exhaust the stack; so a
    // wrapper destroyed inside a teardown only queues what it owns, and the
    // outermost destructor frees the queue.
    if (t_pPendingTeardown != nullptr)
    {
        t_pPendingTeardown->push_back(m_pOwned);
        return;
    }
    // Say A owns B and B owns C. The queue starts with A's set; freeing it deletes B, whose
    // destructor queues B's set and returns, and the next pass frees that set and deletes C.
    std::vector<UXmlNodeOwned*> pending{m_pOwned};
    t_pPendingTeardown = &pending;
    while (!pending.empty())
    {
        // Taken off the queue before FreeOwned runs, because that call can push new entries onto
        // it.
        UXmlNodeOwned* owned = pending.back();
        pending.pop_back();
        FreeOwned(owned);
    }
    // Must be cleared before pending goes out of scope, or the next destructor on this thread
    // would push into a dead vector.
    t_pPendingTeardown = nullptr;
}

bool UXmlNode::CheckNode(const char* file, int line) const
{
    if (m_pNode != nullptr)
        return true;
    UException::Assert("m_pNode", "", file, line);
    return false;
}

UXmlNode* UXmlNode::AdoptNode(UXmlNode* node) const
{
    if (node == nullptr)
        return nullptr;
    if (m_pOwned == nullptr)
        m_pOwned = new UXmlNodeOwned;
    // Keeps AppendChild from deleting a wrapper that is still listed in nodes, which would free it
    // twice.
    node->m_bOwnedElsewhere = true;
    m_pOwned->nodes.push_back(node);
    return node;
}

void UXmlNode::MarkOwnedElsewhere(UXmlNode* node)
{
    if (node != nullptr)
        node->m_bOwnedElsewhere = true;
}

void UXmlNode::DeleteUnlessOwned(UXmlNode* node)
{
    if (node != nullptr && !node->m_bOwnedElsewhere)
        delete node;
}

UXmlNodeList* UXmlNode::AdoptList(UXmlNodeList* list) const
{
    if (m_pOwned == nullptr)
        m_pOwned = new UXmlNodeOwned;
    m_pOwned->lists.push_back(list);
    return list;
}

UXmlNode::NodeType UXmlNode::GetNodeType() const
{
    return NODE;
}

UXmlNodeList* UXmlNode::GetChildNodes()
{
    if (!CheckNode(__FILE__, __LINE__))
        return nullptr;
    // The true marks a child list, which lets the list step to the next sibling instead of
    // counting from the first child.
    return AdoptList(new UXmlNodeList(m_pNode->getChildNodes(), true));
}

void UXmlNode::ReleaseChildNodes(UXmlNodeList* list)
{
    if (list == nullptr || m_pOwned == nullptr)
        return;
    auto& lists = m_pOwned->lists;
    // Compares addresses only, so a pointer that is not in the list is never followed.
    const auto it = std::find(lists.begin(), lists.end(), list);
    if (it == lists.end())
        return;
    // Taken out first so that the destructor does not free it again. The wrappers the list made
    // are deleted along with it.
    lists.erase(it);
    delete list;
}

UXmlNode* UXmlNode::GetFirstChildNode()
{
    if (!CheckNode(__FILE__, __LINE__))
        return nullptr;
    xercesc::DOMNode* n = m_pNode->getFirstChild();
    return n != nullptr ? AdoptNode(new UXmlNode(n)) : nullptr;
}

UXmlNode* UXmlNode::GetNextSibling()
{
    if (!CheckNode(__FILE__, __LINE__))
        return nullptr;
    xercesc::DOMNode* n = m_pNode->getNextSibling();
    return n != nullptr ? AdoptNode(new UXmlNode(n)) : nullptr;
}

UXmlNode* UXmlNode::GetParentNode()
{
    if (!CheckNode(__FILE__, __LINE__))
        return nullptr;
    xercesc::DOMNode* n = m_pNode->getParentNode();
    return n != nullptr ? AdoptNode(new UXmlNode(n)) : nullptr;
}

std::string UXmlNode::GetAttribute(const char* name)
{
    if (!CheckNode(__FILE__, __LINE__))
        return std::string();
    // The cast below holds for elements only, and the DOM is asked because a plain wrapper reports
    // NODE even for an element.
    if (m_pNode->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return std::string();
    const UXercesString xname(name);
    return zuf_xml::FromXerces(static_cast<xercesc::DOMElement*>(m_pNode)->getAttribute(xname));
}

UXmlNameNodeMap* UXmlNode::GetAttributes() const
{
    if (!CheckNode(__FILE__, __LINE__))
        return nullptr;
    // getAttributes gives null for anything but an element; the map is still made, and reports the
    // null itself when it is used.
    auto* map = new UXmlNameNodeMap(m_pNode->getAttributes());
    if (m_pOwned == nullptr)
        m_pOwned = new UXmlNodeOwned;
    m_pOwned->maps.push_back(map);
    return map;
}

std::string UXmlNode::GetNodeName() const
{
    if (!CheckNode(__FILE__, __LINE__))
        return std::string();
    return zuf_xml::FromXerces(m_pNode->getNodeName());
}

std::string UXmlNode::GetNodeValue() const
{
    if (!CheckNode(__FILE__, __LINE__))
        return std::string();
    return zuf_xml::FromXerces(m_pNode->getNodeValue());
}

bool UXmlNode::AppendChild(UXmlNode* child)
{
    if (!CheckNode(__FILE__, __LINE__) || child == nullptr || child->m_pNode == nullptr)
        return false;
    xercesc::DOMNode* childNode = child->m_pNode;
    // These refusals come before consume exists, so the caller keeps the wrapper.
    const auto kind = childNode->getNodeType();
    if (kind != xercesc::DOMNode::ELEMENT_NODE && kind != xercesc::DOMNode::TEXT_NODE)
        return false;

    // The wrapper is consumed whatever the library answers, also when it
    // throws; one that another wrapper owns is left to that owner.
    struct Consume
    {
        UXmlNode* wrapper;
        ~Consume() { DeleteUnlessOwned(wrapper); }
    } consume{child};
    // A node that already has a parent is moved, as the DOM detaches it first. Deleting the
    // wrapper afterwards leaves the appended node in place.
    return m_pNode->appendChild(childNode) == childNode;
}

bool UXmlNode::RemoveChild(UXmlNode* child)
{
    if (!CheckNode(__FILE__, __LINE__) || child == nullptr || child->m_pNode == nullptr)
        return false;
    // A node that is not a child of this one raises the library's exception instead of giving
    // false.
    return m_pNode->removeChild(child->m_pNode) != nullptr;
}

void UXmlNode::SetAttribute(const char* name, const char* value)
{
    if (!CheckNode(__FILE__, __LINE__))
        return;
    if (m_pNode->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
        return;
    const UXercesString xname(name);
    const UXercesString xvalue(value);
    static_cast<xercesc::DOMElement*>(m_pNode)->setAttribute(xname, xvalue);
}

void UXmlNode::SetNodeValue(const std::string& value)
{
    if (!CheckNode(__FILE__, __LINE__))
        return;
    // The DOM ignores a value set on an element, so this has an effect on nodes such as texts,
    // comments and attributes.
    const UXercesString xvalue(value.c_str());
    m_pNode->setNodeValue(xvalue);
}
