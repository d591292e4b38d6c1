#pragma once

#include "UConditionTagCellGlyph.h"
#include "ZufBaseExport.h"

// A condition of a report template that covers one cell.
class ZUF_BASE_EXPORT UTdConditionTagCellGlyph : public UConditionTagCellGlyph
{
public:
    UTdConditionTagCellGlyph(UGlyphContainer* parent, int tag);
    std::string CellType() const override;
};
