#include "UTagCellGlyph.h"

UTagCellGlyph::UTagCellGlyph(UGlyphContainer* parent, int tag) : UCellGlyph(parent, 100.0), m_nTag(tag)
{
}

void UTagCellGlyph::Accept(UGlyphVisitor& /*visitor*/)
{
    // A tag cell's content belongs to the template, not to the output.
}
