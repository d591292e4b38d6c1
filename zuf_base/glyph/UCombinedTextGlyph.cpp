/*
 * Owns two text runs and passes itself to the visitor as one unit, so the visitor has to fetch the
 * runs itself.
 */
#include "UCombinedTextGlyph.h"

#include "UGlyphVisitor.h"
#include "UTextGlyph.h"

UCombinedTextGlyph::UCombinedTextGlyph(UGlyphContainer* parent, UTextGlyph* first, UTextGlyph* second)
    : UGlyph(parent), m_pFirst(first), m_pSecond(second)
{
}

// The runs are cloned because each glyph deletes its own; shared pointers would be deleted twice.
// A null run stays null.
UCombinedTextGlyph::UCombinedTextGlyph(UGlyphContainer* parent, const UCombinedTextGlyph& source)
    : UGlyph(parent),
      m_pFirst(source.m_pFirst != nullptr ? new UTextGlyph(nullptr, *source.m_pFirst) : nullptr),
      m_pSecond(source.m_pSecond != nullptr ? new UTextGlyph(nullptr, *source.m_pSecond) : nullptr)
{
}

UCombinedTextGlyph::~UCombinedTextGlyph()
{
    delete m_pFirst;
    m_pFirst = nullptr;
    delete m_pSecond;
    m_pSecond = nullptr;
}

void UCombinedTextGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitCombinedText(this);
}
