#include "UPageBreakGlyph.h"

#include "UGlyphVisitor.h"

UPageBreakGlyph::UPageBreakGlyph(UGlyphContainer* parent) : UGlyph(parent)
{
}

void UPageBreakGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitPageBreaker(this);
}
