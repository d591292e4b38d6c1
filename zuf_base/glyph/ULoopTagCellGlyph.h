#pragma once

#include "UTagCellGlyph.h"
#include "ZufBaseExport.h"

// Marks a loop of a report template in a table row.
class ZUF_BASE_EXPORT ULoopTagCellGlyph : public UTagCellGlyph
{
public:
    ULoopTagCellGlyph(UGlyphContainer* parent, int tag);
    std::string CellType() const override;
};
