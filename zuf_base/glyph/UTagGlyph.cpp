#include "UTagGlyph.h"

UTagGlyph::UTagGlyph(UGlyphContainer* parent, int tag) : UGlyph(parent), m_nTag(tag)
{
}
