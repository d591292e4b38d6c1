#include "UGlyph.h"

#include "UException.h"
#include "UGlyphContainer.h"

UGlyph::UGlyph(UGlyphContainer* parent) : m_pParent(parent)
{
    // Appended before the derived parts are built, so that the children
    // list shows glyphs in the order of their construction.
    if (parent != nullptr)
        parent->AddChild(this);
}

UGlyph::~UGlyph()
{
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
}

void UGlyph::SetParent(UGlyphContainer* parent)
{
    if (parent == nullptr)
    {
        ZUF_ASSERT(parent != nullptr);
        return;
    }
    m_pParent = parent;
    parent->AddChild(this);
}
