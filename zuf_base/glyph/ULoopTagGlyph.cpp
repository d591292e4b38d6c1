#include "ULoopTagGlyph.h"

#include "UGlyphVisitor.h"

ULoopTagGlyph::ULoopTagGlyph(UGlyphContainer* parent, int tag) : UTagGlyph(parent, tag)
{
}

void ULoopTagGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitLoopTag(this);
}
