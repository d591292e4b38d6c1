#pragma once

#include "UElement.h"

#include <vector>

// A group of elements, all with the group's tag kind. It owns its children
// and keeps them in insertion order; a cursor steps through them.
//
// When a group reads itself from a file, data elements below its threshold
// are held in memory and bigger ones left in the file (storage mode
// ENTITY_ELEMENT), or all are left in the file (INDEX_ELEMENT). Nested
// groups take the reading group's mode and threshold.
class ZUF_BASE_EXPORT UGroupElement : public UElement
{
public:
    static constexpr int32_t kDefaultThreshold = 51200;
    // Groups nested deeper than this in a file fail the read, rather than
    // exhausting the stack.
    static constexpr int kMaxReadDepth = 1000;

    UGroupElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length, ELEMENT_TYPE storageMode);
    // Copies clone every child and tag: a copy never shares them.
    UGroupElement(const UGroupElement& other);
    UGroupElement& operator=(const UGroupElement& other);
    ~UGroupElement() override;

    // Header, children in order, then a group end with a copy of the tag.
    int32_t Write(UFile* file) override;
    // Sum of the children's data lengths.
    uint32_t GetDataLength() override;
    // Two headers and the children.
    uint32_t GetLength() override;
    // Reads the children up to the group end (the group's own header is
    // already read).
    int32_t Read(UFile* file) override;
    // Appends (no order, no duplicate check); 1. Takes ownership.
    int32_t InsertElement(UElement* element) override;
    // Removes and destroys the first direct child with the tag; 1 or 0.
    int32_t DeleteElement(UIDTag* tag) override;
    // The first direct child with the tag, or null; subgroups are not
    // searched.
    UElement* FindElement(UIDTag* tag) override;
    // Removes the first direct child with the tag and hands it over, or null.
    virtual UElement* PickElement(UIDTag* tag);

    UElement* HeadElement();
    UElement* NextElement();
    UElement* PreElement();
    UElement* TailElement();
    bool AtHead() const { return m_nCursor == 0; }
    bool AtTail() const { return !m_Children.empty() && m_nCursor == static_cast<int32_t>(m_Children.size()) - 1; }
    bool IsEmpty() const { return m_Children.empty(); }

    // Ignored unless n is at least MIN_INDEX_ELEMENT_SIZE.
    void SetElementThreshold(int32_t n);
    int32_t GetElementThreshold() const { return m_nThreshold; }
    ELEMENT_TYPE GetStorageMode() const { return m_nElementType; }

protected:
    // The element a header just read stands for, of this group's kind,
    // storage mode and threshold (the caller's), or null.
    UElement* CreateNewElement(const UIDTag* tag, uint32_t length) const;
    // Reads one element's body after its header; the element is handed
    // over, or null when it could not be made or read. `depth` counts the
    // groups around the element.
    UElement* ReadBody(UFile* file, UIDTag* tag, uint32_t length, int depth) const;
    // Sum of the bytes of the short in-memory data elements (1 to 4 bytes),
    // subgroups included.
    uint32_t CalcDataCheckSum();
    void DestroyChildren();

    bool m_bHasSubGroup = false;
    int32_t m_nCursor = -1;
    int32_t m_nThreshold = kDefaultThreshold;
    std::vector<UElement*> m_Children; // owned

private:
    int32_t ReadChildren(UFile* file, int depth);
    void CopyChildrenFrom(const UGroupElement& other);
    // Index of the first direct child with the tag, or -1.
    int IndexOf(const UIDTag* tag) const;
    void RemoveAt(int index);
};

// The smallest element threshold accepted.
extern ZUF_BASE_EXPORT const int32_t MIN_INDEX_ELEMENT_SIZE;
