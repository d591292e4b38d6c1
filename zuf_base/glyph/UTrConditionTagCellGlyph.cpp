#include "UTrConditionTagCellGlyph.h"

UTrConditionTagCellGlyph::UTrConditionTagCellGlyph(UGlyphContainer* parent, int tag)
    : UConditionTagCellGlyph(parent, tag)
{
}

std::string UTrConditionTagCellGlyph::CellType() const
{
    return "TrConditionTagCell";
}
