#pragma once

#include "UXmlForward.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UXmlNode;

// The attributes of an element. The map owns the wrappers Item returns; each
// call makes a new one.
class ZUF_BASE_EXPORT UXmlNameNodeMap
{
public:
    explicit UXmlNameNodeMap(xercesc::DOMNamedNodeMap* map);
    ~UXmlNameNodeMap();

    uint64_t GetLength() const;
    // A plain wrapper of the attribute at the index; null past the end.
    UXmlNode* Item(uint64_t index);
    // The text of the named attribute; empty when absent.
    std::string GetItemTextContent(const char* name) const;

    UXmlNameNodeMap(const UXmlNameNodeMap&) = delete;
    UXmlNameNodeMap& operator=(const UXmlNameNodeMap&) = delete;

private:
    bool CheckMap(int line) const;

    xercesc::DOMNamedNodeMap* mNodeMap;
    std::vector<UXmlNode*>* m_pItems;
};
