/*
 * Hands the parent container and the tag straight to the base class.
 */
#include "UConditionTagCellGlyph.h"

UConditionTagCellGlyph::UConditionTagCellGlyph(UGlyphContainer* parent, int tag) : UTagCellGlyph(parent, tag)
{
}
