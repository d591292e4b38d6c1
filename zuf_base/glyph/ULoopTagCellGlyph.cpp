#include "ULoopTagCellGlyph.h"

ULoopTagCellGlyph::ULoopTagCellGlyph(UGlyphContainer* parent, int tag) : UTagCellGlyph(parent, tag)
{
}

std::string ULoopTagCellGlyph::CellType() const
{
    return "LoopTagCell";
}
