/*
 * A row-span table adds column data to the base grid, and its Accept leads a visitor to
 * VisitRowSpanTable where the base class would lead it to VisitTable.
 */
#include "URowSpanTableGlyph.h"

#include "UGlyphVisitor.h"

URowSpanTableGlyph::URowSpanTableGlyph(UGlyphContainer* parent, int rows, int columns, int alignment)
    : UTableGlyph(parent, rows, columns, alignment), m_nColumnCount(columns)
{
}

URowSpanTableGlyph::URowSpanTableGlyph(UGlyphContainer* parent, const URowSpanTableGlyph& source)
    : UTableGlyph(parent, source), m_nColumnCount(source.m_nColumnCount), m_nNewPageStrategy(source.m_nNewPageStrategy)
{
}

void URowSpanTableGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitRowSpanTable(this);
}
