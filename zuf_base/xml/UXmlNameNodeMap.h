#pragma once

#include "UXmlForward.h"
#include "ZufBaseExport.h"

#include <cstddef>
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
    // The texts of several attributes in one pass over the map: texts[i] is
    // the text of the attribute named names[i] (a name in the library's
    // UTF-16 form), empty when absent. Readers that want a handful of
    // attributes of every element save a look-up and a name conversion
    // each.
    void GetItemTextContents(const char16_t* const* names, std::size_t count, std::string* texts) const;

    UXmlNameNodeMap(const UXmlNameNodeMap&) = delete;
    UXmlNameNodeMap& operator=(const UXmlNameNodeMap&) = delete;

private:
    bool CheckMap(int line) const;

    xercesc::DOMNamedNodeMap* mNodeMap;
    std::vector<UXmlNode*>* m_pItems;
};
