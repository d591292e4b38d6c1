/*
 * Builds the tag glyph through its base and routes visitors to their condition-tag operation.
 */
#include "UConditionTagGlyph.h"

#include "UGlyphVisitor.h"

UConditionTagGlyph::UConditionTagGlyph(UGlyphContainer* parent, int tag) : UTagGlyph(parent, tag)
{
}

void UConditionTagGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitConditionTag(this);
}
