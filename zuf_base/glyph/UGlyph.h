#pragma once

#include "ZufBaseExport.h"

class UGlyphContainer;
class UGlyphVisitor;

// A node of a report document. A glyph built with a parent container is
// appended to that container's children at once and removes itself from
// them when it is destroyed, so a child may be deleted directly. Glyphs are
// not copied; the classes that can be duplicated have clone constructors,
// which copy the attributes and none of the content.
//
// Outputs walk the tree through UGlyphVisitor: Accept calls exactly one
// visit operation with the glyph itself.
class ZUF_BASE_EXPORT UGlyph
{
public:
    // Appended to parent's children when parent is not null.
    explicit UGlyph(UGlyphContainer* parent);
    virtual ~UGlyph();
    virtual void Accept(UGlyphVisitor& visitor) = 0;

    // Null for a glyph that stands alone (a header paragraph, a table cell).
    UGlyphContainer* Parent() const { return m_pParent; }

    UGlyph(const UGlyph&) = delete;
    UGlyph& operator=(const UGlyph&) = delete;

private:
    friend class UGlyphPrivateAccess;

    // Sets the parent and appends the glyph to its children; an earlier
    // parent is not told. A null parent is reported and ignored.
    void SetParent(UGlyphContainer* parent);

    UGlyphContainer* m_pParent;
};
