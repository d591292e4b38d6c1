#include "UTdConditionTagCellGlyph.h"

UTdConditionTagCellGlyph::UTdConditionTagCellGlyph(UGlyphContainer* parent, int tag)
    : UConditionTagCellGlyph(parent, tag)
{
}

std::string UTdConditionTagCellGlyph::CellType() const
{
    return "TdConditionTagCell";
}
