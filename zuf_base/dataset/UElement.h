#pragma once

#include "UIDTag.h"

#include <cstdint>

class UFile;

// How a group keeps the data elements it reads from a file.
enum ELEMENT_TYPE : int32_t
{
    ENTITY_ELEMENT = 0, // bytes held in memory (USingleElement)
    INDEX_ELEMENT = 1,  // bytes left in the file, only their offset held (UIndexElement)
};

// One element of a tagged data set: a tag and either data bytes (a data
// element) or further elements (a group). An element owns its tag.
//
// In a file an element starts with its header, the tag and a big-endian
// 32-bit length: the number of data bytes, 0xFFFFFFFF for a group, 0 for the
// end of a group.
class ZUF_BASE_EXPORT UElement
{
public:
    static constexpr uint32_t kGroupLength = 0xFFFFFFFFu;
    static constexpr uint32_t kGroupEndLength = 0;

    UElement();
    // Takes a copy of `tag`, or the default tag of the kind (0, no text, 0:0)
    // when it is null. An unknown kind is reported and leaves no tag.
    UElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length);
    UElement(const UElement& other);
    UElement& operator=(const UElement& other);
    virtual ~UElement();

    // The header only.
    virtual int32_t Write(UFile* file);
    virtual uint32_t GetDataLength();
    // Bytes the element takes when written.
    virtual uint32_t GetLength();
    // Reads a header (a tag of the element's kind and the length) into this
    // element.
    virtual int32_t Read(UFile* file);
    // Group operations: a plain element reports them and answers 0 or null.
    virtual int32_t InsertElement(UElement* element);
    virtual int32_t DeleteElement(UIDTag* tag);
    virtual UElement* FindElement(UIDTag* tag);

    UIDTag* GetIDTag() const { return mpIDTag; }
    IDTAG_TYPE GetIDTagType() const { return m_nIDTagType; }
    ELEMENT_TYPE GetElementType() const { return m_nElementType; }
    bool IsGroupElement() const { return m_nLength == kGroupLength; }
    bool IsGrpEndElement() const { return m_nLength == kGroupEndLength; }

    // Writes one header: a group head (0xFFFFFFFF) or a group end (0).
    static int32_t Write(UFile* file, UIDTag* tag, uint32_t length);

protected:
    // A new tag of the element's kind copying `tag` (the default tag when
    // null); null, after a report, for an unknown kind.
    UIDTag* CreateNewIDTag(const UIDTag* tag) const;
    // Reads a header whose tag is of `kind`: true only when the tag and all
    // four length bytes were read. `tag` is new and the caller's.
    static bool ReadHeader(UFile* file, IDTAG_TYPE kind, UIDTag*& tag, uint32_t& length);
    // Replaces the tag by a copy of `tag` (of the element's kind).
    void ReplaceTag(const UIDTag* tag);
    // A copy of any element of the family; groups copy their whole subtree.
    static UElement* CloneElement(const UElement* element);

    IDTAG_TYPE m_nIDTagType;
    UIDTag* mpIDTag; // owned
    uint32_t m_nLength;
    ELEMENT_TYPE m_nElementType;

private:
    // Elements are the same when their tags are.
    bool operator==(const UElement& other) const;
};
