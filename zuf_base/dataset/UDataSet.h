#pragma once

#include "UGroupElement.h"

// The top of a tagged data set. Every tag in the tree is of the set's kind;
// the set's own tag is the default tag and is never written. In a file the
// set is its children in order, with no head and no end of its own.
class ZUF_BASE_EXPORT UDataSet : public UGroupElement
{
public:
    UDataSet(IDTAG_TYPE kind, ELEMENT_TYPE storageMode);
    UDataSet(const UDataSet& other) = default;
    UDataSet& operator=(const UDataSet& other) = default;

    // The children in order; an empty set writes nothing and answers 1.
    int32_t Write(UFile* file) override;
    // Only the children's bytes.
    uint32_t GetLength() override;
    // Appends what the file holds from its current position. Reading stops
    // at an incomplete header (the normal end), at a group end, and at the
    // first element that cannot be read. 1 when the set then holds at least
    // one element.
    int32_t Read(UFile* file) override;
    virtual void Clear();

protected:
    // Reads one top-level element and hands it over without inserting it, or
    // null.
    UElement* ReadOneElement(UFile* file);
};
