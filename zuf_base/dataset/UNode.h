#pragma once

#include "UNodeAttrPair.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A node of a parameter tree: a name and a list of attribute pairs. Groups
// (UGroupParaNode) hold further nodes, leaves (USingleParaNode) one value.
class ZUF_BASE_EXPORT UNode
{
public:
    using AttrPairs = std::vector<UNodeAttrPair>;

    // A null name counts as empty.
    explicit UNode(const char* name);
    UNode(const UNode& other) = default;
    UNode& operator=(const UNode& other) = default;
    virtual ~UNode() = default;

    virtual bool IsSingleNode() const = 0;
    // Only groups take nodes.
    virtual bool AddNode(UNode* node);

    std::string GetElementItem() const { return m_strItem; }
    AttrPairs& GetDataPairs() { return m_vDataPairs; }
    const AttrPairs& GetDataPairs() const { return m_vDataPairs; }
    void SetDataPairs(const AttrPairs& pairs) { m_vDataPairs = pairs; }

    // Appends an attribute (the application XML file handler fills a loaded
    // tree's attributes this way). A null name or value is reported and
    // adds nothing.
    void AddAttrPair(const char* str_attr_name, const char* str_value);
    void AddAttrPair(const std::pair<std::string, std::string>& pair);
    // The value as its decimal text.
    void AddAttrPair(const char* str_attr_name, int32_t value);

protected:
    std::string m_strItem;
    AttrPairs m_vDataPairs;
};
