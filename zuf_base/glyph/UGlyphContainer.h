#pragma once

#include "UGlyph.h"
#include "ZufBaseExport.h"

#include <list>

// A glyph that owns an ordered list of children. Destroying it destroys the
// children in list order; each removes its own entry while it goes.
class ZUF_BASE_EXPORT UGlyphContainer : public UGlyph
{
public:
    explicit UGlyphContainer(UGlyphContainer* parent);
    ~UGlyphContainer() override;
    void Accept(UGlyphVisitor& visitor) override;

    // Appends without checking for duplicates or the child's parent.
    void AddChild(UGlyph* child);
    // Removes the first entry equal to child without destroying it; a child
    // that is not listed is reported and the list stays as it is.
    void RemoveChild(UGlyph* child);
    std::list<UGlyph*>& ChildrenList() { return m_Children; }

private:
    std::list<UGlyph*> m_Children;
};
