#include "USpaceCellGlyph.h"

USpaceCellGlyph::USpaceCellGlyph(UGlyphContainer* parent, const std::string& spaceValue)
    : UCellGlyph(parent, 100.0), m_strSpaceValue(spaceValue)
{
}

USpaceCellGlyph::USpaceCellGlyph(UGlyphContainer* parent, const USpaceCellGlyph& source)
    : UCellGlyph(parent, source), m_strSpaceValue(source.m_strSpaceValue)
{
}

std::string USpaceCellGlyph::CellType() const
{
    // With the word Glyph, unlike the other cell kinds: visitors compare
    // this exact text.
    return "SpaceCellGlyph";
}
